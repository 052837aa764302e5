#pragma once
// "Adjust Registration and Job Request": after a history row was deleted, offers to give the job
// request its place back, re-activate the registration the job was dispatched from, set the
// applicant's status back to "UNEMPLOYED" and clear the member's current employer. Only the parts
// that apply are shown.
#include "records/RecordsExport.h"
#include "records/referral/ReferralHost.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class OSTRIVO_RECORDS_EXPORT TAfterDeleteEmploymentDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAfterDeleteEmploymentDlg(const TAfterDeleteChoice& choice, QWidget* parent = nullptr);

    QWidget* ReqPanel = nullptr;
    QWidget* RegPanel = nullptr;
    QWidget* StatusChangePanel = nullptr;
    QCheckBox* cbAdjustRequest = nullptr;
    QCheckBox* cbActivateRegistration = nullptr;
    QCheckBox* cbChangeAppStatus = nullptr;
    QCheckBox* cbClearCurrentEmployer = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The choice with what was ticked and typed.
    TAfterDeleteChoice Choice() const;

private:
    TAfterDeleteChoice choice_;
};
