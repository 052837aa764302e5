#pragma once
// "Create Reinstatement Waiver for Employer": the employer (through the employer search) and the
// report period of a waiver of reinstatement fees for all members working for that employer. The
// rule is TReinstatementWaiver's.
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TtvnDBLookupDlg;
class TtvnDBPeriodSpin;

class OSTRIVO_ENTRY_EXPORT TEmployerReinstateWaiverDlg : public TScaledForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TEmployerReinstateWaiverDlg(QWidget* parent = nullptr);

    // The employer the waiver is for (the search's choice).
    void SetEmployer(const QString& code);
    QString EmployerCode() const { return employerCode_; }
    void GenerateWaiver();

    QLineEdit* EmployerLookupEdit;
    QToolButton* EmployerLookupButton;
    QLabel* EmployerNameLabel;
    TtvnDBPeriodSpin* ReportPeriodSpin;
    QPushButton *bbWaiver, *CloseButton;
    TtvnDBLookupDlg* EmployerSearch;

private:
    QString employerCode_;
};
