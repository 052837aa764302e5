#pragma once
// TDispatchSlipDlg ("Dispatch Slip Options"): whether the slip is e-mailed, to whom, with the slip
// attached, and whether it is printed.
#include "referral/ReferralExport.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The choices of the dialog, with the addresses that were found.
struct OSTRIVO_REFERRAL_EXPORT TDispatchSlipChoices {
    bool HasEmployer = false, HasApplicant = false;
    bool SendEmail = false, IncludeEmployer = false, IncludeApplicant = false, Attach = false, Print = false;
};

class OSTRIVO_REFERRAL_EXPORT TDispatchSlipDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDispatchSlipDlg(QWidget* parent = nullptr);
    void Fill(const TDispatchSlipChoices& choices);
    void Read(TDispatchSlipChoices& choices) const;

    QCheckBox* SendEmailCB;
    QCheckBox* EmployerCB;
    QLabel* EmployerStatusLabel;
    QCheckBox* ApplicantCB;
    QLabel* ApplicantStatusLabel;
    QCheckBox* AttachCB;
    QCheckBox* PrintCB;
    QPushButton* OKBtn;
};
