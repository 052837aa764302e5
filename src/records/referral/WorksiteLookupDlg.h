#pragma once
// The worksites of one employer to choose from: each shown by its description (trimmed) when it has
// one, else by its code; the employer travels as a parameter of the query.
#include "records/RecordsExport.h"

#include <QDialog>

class QListWidget;
class QPushButton;

class OSTRIVO_RECORDS_EXPORT TWorksiteLookupDlg : public QDialog {
    Q_OBJECT
public:
    TWorksiteLookupDlg(const QString& employerCode, const QString& currentWorksite, QWidget* parent = nullptr);

    QListWidget* WorksiteList = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    // The code of the worksite chosen (empty when none).
    QString ChosenWorksite() const;
    // What the list shows for a worksite.
    static QString WorksiteDisplay(const QString& code, const QString& description, bool showName = true);
};
