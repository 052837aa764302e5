#pragma once
// TActivityNameChangeForm: corrects a member's identity and record outside the dues flow: names, SSN,
// card, type, local, dates, job class, address, the paid-through dates, counts and money rows per
// charge code and the account balance. The old names and SSN go into the activity details, and an
// active home-local member's changed name or SSN marks the transaction for the international office.
#include "activities/ActivitiesExport.h"
#include "activities/forms/CustORVUActivityMemberDetail.h"
#include "platform/data/ClientDataSet.h"

class QPushButton;
class TActivityDBDateEdit;
class TtvnDBGrid;

class OSTRIVO_ACTIVITIES_EXPORT TActivityNameChangeForm : public TCustORVUActivityMemberDetailForm {
    Q_OBJECT
public:
    explicit TActivityNameChangeForm(QWidget* parent);

    TDBComboBox* SuffixCombo;
    TDBPictureEdit *LocalNumberEdit, *CreditBalanceEdit;
    TActivityDBDateEdit *InitiationDateEdit, *JobClassDateEdit;
    TDBComboBox* JobCodeLookupDlg;
    QPushButton* SSNEditButton;
    QWidget *AddressSheet, *PaidThruSheet, *FinancialSheet;
    TtvnDBGrid *PaidThruGrid, *FinancialGrid;
    // One row per charge type: the member's paid-through date, count or money of the code.
    TClientDataSet LocalPaidThruCDS;
    TDataSource LocalPaidThruSource;

    // The role's restrictions on the activity's charges stay in force.
    int GetClearSecurity() override { return 0; }
    void AfterCreate() override;
    void DeletingActivity() override;
    bool PostMemberChanges() override;
    void RevertingActivity() override;
    void ShakeFocus() override;
    bool ValidateActivity() override;

    void SSNEditButtonClick();
    void CreditBalanceEditExit();
    // Shows the date rows ("Pd Thru Dates") or the money rows ("Financial").
    void ShowRowsFor(bool paidThruDates);
    // Writes the edited rows into the member's paid-through rows (only when something changed).
    void ApplyLocalPaidThru();

protected:
    void FormShow() override;

private:
    void BuildLocalPaidThru();
    void ApplyRowRules();
    void MarkChangedNamesAndSSN();
    int FStartPoints = 0;
    bool FDoneSettingUp = false, FIgnoreFilter = false, FfilterForPaidthru = true;
};
