#pragma once
// "Enter/Edit Lookup Values" behind the member screen's controls: a right click on a lookup combo
// edits that combo's table, on the skill edit the skill codes (JOB_SKILL), on the report codes the
// report codes (CATEGORY_CODE, "REPORT CODES"); the lists shown are read again afterwards.
#include "records/RecordsExport.h"

#include <QObject>

class QAction;
class QMenu;
class QWidget;
class TORVUExpMemberForm;

class OSTRIVO_RECORDS_EXPORT TMemberLookupValues : public QObject {
    Q_OBJECT
public:
    explicit TMemberLookupValues(TORVUExpMemberForm& form);

    QMenu* LookupTablePopup = nullptr;
    QAction* AddLookupValues1 = nullptr;
    // Offers the pop-up on the control; a right click makes it the screen's target control.
    void Attach(QWidget* control);
    // Edits the lookup values behind the control; false when it has none.
    bool AddLookupValuesForTarget(QWidget* target);

private:
    TORVUExpMemberForm& form_;
};
