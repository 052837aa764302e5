#pragma once
// TEmployerMergeDlg ("Merge Employer"): folds the employer being eliminated into one the person
// chooses with the employer search, after a confirmation, through MERGE_EMPLOYER in one transaction.
#include "records/RecordsExport.h"

#include <QDialog>
#include <QString>

class QPushButton;
class TDatabase;
class TtvnDBLookupDlg;

class OSTRIVO_RECORDS_EXPORT TEmployerMergeDlg : public QDialog {
    Q_OBJECT
public:
    TEmployerMergeDlg(TDatabase& targetDatabase, QWidget* parent = nullptr);

    QString BadEmployer;
    QString GoodEmployer;
    TDatabase& TargetDatabase;
    TtvnDBLookupDlg* EmployerLookup;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    void SetEmployer(const QString& code, const QString& name);
    void OKButtonClick();

private:
    class QLabel* nameLabel_;
};

// Returns the surviving code, or empty when nothing was merged.
OSTRIVO_RECORDS_EXPORT QString MergeEmployer(const QString& code, const QString& name, TDatabase& database);
