#pragma once
// TActivityTransferOutForm: sends a member to another status (travel card, military, pension, PWC,
// inactive, deceased, retired). The member's union row (inactive reason, pension date) changes with
// the open transaction and is written by its save alone: closing the form unsaved leaves it as it was.
#include "activities/ActivitiesExport.h"
#include "activities/edition/CustORVUActivityForm.h"

class TActivityDBDateEdit;
class TDBComboBox;
class TDBPictureEdit;

class OSTRIVO_ACTIVITIES_EXPORT TActivityTransferOutForm : public TCustORVUActivityForm {
    Q_OBJECT
public:
    explicit TActivityTransferOutForm(QWidget* parent);

    TDBComboBox *NewstatusDBComboBox, *InactiveReasonCombo;
    TActivityDBDateEdit* TravelCardExpiresEdit;
    TDBPictureEdit* NewLocalNumberEdit;
    QLabel *InactiveReasonLabel, *TravelCardExpiresLabel, *NewLocalNumberLabel;
    // The member's 'D' paid-through date at creation, and the inactive reason when the form was shown.
    QDate LocalPaidThruDate;
    QString OrigInactiveReason;

    void AfterCreate() override;
    void LoadDefaults() override;
    bool PostMemberChanges() override;
    // A new status chosen (also from LoadDefaults).
    void NewstatusDBComboBoxCloseUp();
    // The choices "New Status" offers, as their codes.
    QStringList StatusChoices() const;

protected:
    void FormShow() override;

private:
    bool reasonRemembered_ = false;
    void RememberReason();
};
