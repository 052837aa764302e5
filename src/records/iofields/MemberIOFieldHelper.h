#pragma once
// The member helper's share of the international office's fields: "Change Membership Information"
// and what its run writes, the stamping of the hidden audit transaction at each audited save, the
// SSN and mock-SSN rules of the SSN edit, the consequences of an address change and the country of a
// Canadian province. One per member screen, made by its helper.
//
// The paid-through overrides of a dialog run and their audit transaction are one change with the
// member fields of the same run: when the run ends in the member screen's save they are written in
// the save's database transaction (a failed save writes neither, and they wait with the screen's
// changes for another try; revert or cancel drops them); a run that changes no member field writes
// them in one transaction of their own.
#include "records/RecordsExport.h"
#include "records/iofields/IOFieldChangePlan.h"
#include "records/iofields/MemberIORules.h"

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;
class TDataSet;
class TIOFieldChangeDlg;
class TORVUExpMemberForm;
class TCustORVUMemberHelperForm;

class OSTRIVO_RECORDS_EXPORT TMemberIOFieldHelper : public QObject {
    Q_OBJECT
public:
    TMemberIOFieldHelper(TCustORVUMemberHelperForm& helper, TORVUExpMemberForm& form);

    // Puts the commands on the screen's controls: the IO fields read-only, "Edit Read-Only Fields",
    // the card number's key press, "Generate Mock SSN", the SSN check and the state's country.
    void Wire();

    // "Change Membership Information" on the member shown (full member rights or SYSDBA only).
    void IMHMakeSpecialFieldChange();
    void IMHCardNumberEditKeyPress();
    // Runs the dialog, except on the credit/debit edit (`onCreditBalance`), which tells where the
    // credit balance comes from.
    void IMHEditReadOnlyFields1Click(bool onCreditBalance);
    // Shows the dialog made for the run; a test drives it here. Returns the dialog's result.
    std::function<int(TIOFieldChangeDlg&)> ShowDialog;

    // --- the audited save
    // Before the member's rows are written (in the save's transaction): reads what the save tells the
    // international office and carries out the address change's consequences.
    void IMHBeforeAllDatasetUpdates();
    // After the rows are written, before the audit transaction is: the stamping.
    void IMHMakeIOCompatibleActivity();
    // After the audit transaction is written, still in the save's transaction: the dialog's pending
    // overrides under their audit transaction.
    void WritePendingOverrides();
    // The save was committed (the pending overrides with it), or the changes were dropped.
    void SaveEnded() { pending_ = {}; }
    bool HasPendingOverrides() const { return !pending_.Overrides.isEmpty(); }

    // --- the SSN edit and the address
    // The check of a changed MEMBER_ID; false when it was refused (the old value is back).
    bool IMHValidateSSN();
    void IMHGenerateMockSSN1Click();
    void IMHStateLookupComboCloseUp(const QString& stateCode);
    // The calculated IO_Trigger_Date of the member's MEMBER_OTHER row.
    void IMHMemberOtherBDSCalcFields(TDataSet& DataSet);
    // The hand-over of an information change to the payment screen's "CN" activity: "A" address,
    // "P" paid-through dates, "F" financial.
    void IMHMoveToActivity(const QString& ActivityCode, const QString& MemberTab);
    // A click on the credit/debit edit or on the initiation edit: the financial page of the "CN"
    // activity.
    void IMHCreditDebitEditClick();
    void IMHInitiationEdit();
    // Typing into the credit/debit edit tells where the credit balance comes from; nothing is typed.
    void IMHCreditDebitEditKeyPress();
    // The routine that makes a mock number (member type, Canadian); the framework's by default.
    std::function<QString(const QString&, bool)> CreateMockSSNFunction;

    QAction* EditReadOnlyFields1 = nullptr;
    QAction* GenerateMockSSN1 = nullptr;
    QAction* ChangeMemberInfoToPaidThru = nullptr;

    // The facts the last audited save gathered (for the stamping).
    const MemberIORules::TIOSaveFacts& SaveFacts() const { return facts_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TSpecialFieldRow MemberRow();
    void CopyFieldIfChanged(TDataSet& target, const QString& fieldName, const QVariant& value);
    int EnsureFieldChangeAuditTransaction();
    void WriteOverrides(const TIOFieldChangePlan& plan);
    void IMHSetSnapField(const char* source, const char* target);
    void ClearPoliticalDivisions();
    void ShowCreditBalanceMessage();
    // Runs a command of an edit's event; its error is shown, never passed to the event loop.
    void RunGuarded(const std::function<void()>& command);

    TCustORVUMemberHelperForm& helper_;
    TORVUExpMemberForm& form_;
    TIOFieldChangePlan pending_;
    int runAuditTransaction_ = 0;
    MemberIORules::TIOSaveFacts facts_;
    bool checkingSSN_ = false;
    QString stateOnEntry_;
};
