#pragma once
// The display choices of the member screen's employer and job-class lookups. Each combo's pop-up
// holds two exclusive items; the checked one sets the drop-down's column order (employer: name or
// code first; job class: description or code first) and reads the list again. The items do nothing
// until the screen was first shown.
#include "records/RecordsExport.h"

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;
class TDBLookupCombo;

class OSTRIVO_RECORDS_EXPORT TMemberLookupDisplay : public QObject {
    Q_OBJECT
public:
    TMemberLookupDisplay(TDBLookupCombo* employer, TDBLookupCombo* jobClass, QWidget* owner);

    // The screen was shown: the choices take effect from now on.
    void Shown();

    static QStringList EmployerColumns(bool nameFirst);
    static QStringList JobClassColumns(bool descriptionFirst);

    QMenu* EmployerPopup = nullptr;
    QAction* DisplayName1 = nullptr;
    QAction* DisplayCode1 = nullptr;
    QMenu* JobClassPopup = nullptr;
    QAction* DisplayJobClassName = nullptr;
    QAction* DisplayJobClassCode = nullptr;

private:
    void Choose(QAction* item);
    TDBLookupCombo* employer_;
    TDBLookupCombo* jobClass_;
    bool shown_ = false;
};
