#pragma once
// TORVUEXPDuesActivityDataForm: the union edition's second layer, the one the program runs. It adds
// what the local office's own set-up needs over the first layer, and works in the normalised modes:
// the save writes neither the member's credit balance nor its paid-through rows (the database upkeep
// derives them inside the save's transaction).
#include "dues/DuesExport.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include <QHash>
#include <memory>

class TDatabase;
class TLiteQuery;

namespace dues {
class TORVUChargeCalcForm;
}

class OSTRIVO_DUES_EXPORT TORVUEXPDuesActivityDataForm : public TCustORVUDuesActivityDataForm {
public:
    TORVUEXPDuesActivityDataForm();
    ~TORVUEXPDuesActivityDataForm() override;

    // The edition payment screen changed the transaction date: an unsaved change.
    bool SpecialChangeMade = false;
    // Option "AlwaysRecordJobClassOnPayments".
    bool RecordJobClassOnCharges = false;
    // Option "FourDecimalRateFormula": the RATE of the unpaid and paid charges shows its four decimals
    // instead of as money.
    bool FourDecimalRateFormula = false;
    // Whether the current user may administer users (the right behind the main window's
    // user-administration item). Unset: the application connection's rights layer answers.
    std::function<bool()> UserMayAdministerUsers;
    // The rights layer's answer: the administrator role, or "SYSDBA" after the program's checked login.
    bool RightsLayerAllowsUserAdministration();

    // --- switches of this layer
    bool UsesWorkingFees() override { return false; }
    bool DoValidateJobDate() override { return false; }
    bool CashOnlyAfterNSF() override { return false; }

    // --- overrides
    bool SysdbaMayOverride() override;
    bool ValidateTransaction() override;
    bool ChangesMadeSomeWhere(bool revert) override;
    void InitializeGlobals() override;

    // Card numbers, social-security numbers and new members (ORVUEXPDuesActivityCardNumbers.cpp)
    QString GetGeneratedCodeHint() override;

    // Default charges (ORVUEXPDuesActivityDefaults.cpp): basic dues and death benefit are proposed anew
    // for every transaction and never kept unpaid.
    // An entry of the list "D,DB".
    static bool ThisIsADefaultCharge(const QString& chargeCode);
    // Deletes the unpaid charges of quantity 0 and the unpaid default charges from the open unpaid list.
    void RemoveDefaultCharges();
    // Deletes the member's unapplied default charges from the database, each with its items, in one
    // database transaction. A workstation that holds one of them in an open transaction gets the save's
    // conflict message when it saves.
    void CleanUpDefaultCharges(int memberTableId);
    // The leaf is re-reading the details because the member screen saved the member (default: never);
    // the default charges are then left alone.
    std::function<bool()> RefreshingDetailsFromMemberFormChanges;
    // Whether opening a transaction removes the member's unapplied default charges, from the database
    // and from the unpaid list (on in the program; a caller that keeps stored unpaid dues turns it off).
    bool RemovesDefaultChargesOnOpen = true;
    void OpenTransactionDetails() override;
    // The batch period is not the end of the current month: the payment screen marks its batch code and
    // period yellow and shows "Not Current" for each transaction it opens.
    bool BatchPeriodNotCurrent();
    bool PayCharge() override;
    void PublicValidateUnpaidChargeForPayment(dues::TPublicDatasetList& list, const QString& activityCode,
                                              QString& result) override;
    bool DatasetHasChanges(TClientDataSet* dataSet, bool cancel) override;
    // Saved card payments stay editable in this layer.
    bool CreditCardPaymentsLocked() override { return false; }

    // Initiation items (ORVUEXPDuesActivityRates.cpp): inside the save, after the charge items were
    // written, the items of 'I' and "DF" charges are set to the shares GET_INIT_ITEM_AMOUNT gives; a
    // charge with an odd number of corrected items gets its item 1 from the procedure as well (the
    // existing item 1 updated, a missing one inserted).
    void AfterNormalizedChargesApplied() override;

    // The death-benefit count (ORVUEXPDuesActivityRates.cpp).
    // Asks for the member's past death-benefit count and makes the member's "DB" paid-through row from
    // it; false when none was given (default: none). The layer asks once per computation.
    std::function<bool(int memberTableId)> CreateValidDBCountForMember;
    // A computation refused for want of the member's "DB" paid-through row (dues::EMissingPaidThruRow)
    // asks for the count once and computes again; a second refusal raises "Please enter this member's past DB Count on the member form before charging
    // Death Benefit charges." with the unpaid list shown again.
    int ComputeCharge(int memberId, const QString& oldChargeCode, const QString& chargeCode, int oldChargeQty,
                      int chargeQty, bool deleting, TClientDataSet* charges, TClientDataSet* chargeItems,
                      TClientDataSet* paidThru, TClientDataSet* member, TClientDataSet* memberWork) override;

    // Rate formulas (ORVUEXPDuesActivityRates.cpp): a charge whose amount comes from a rate formula
    // carries job class, employer, gross, rate and hours.
    // Whether a code's amount comes from a rate formula (default: no code's does).
    std::function<bool(const QString& chargeCode)> ChargeDependsOnFormula;
    struct TPayRateAndGross {
        TMoney Rate;
        TMoney Gross;
    };
    // The member's current pay rate and gross for a job class on a day (default: none, both zero).
    std::function<TPayRateAndGross(int memberTableId, const QString& jobClass, const QDate& day)> CurrentPayRateAndGross;
    // The calculator is the edition's (ORVUEXPDuesActivityCalculator.cpp): the module's connection and
    // clock, the member's rates above and the open transaction's paid charges for the card surcharge;
    // the program adds the main window's switches through SetUpChargeCalculator.
    std::unique_ptr<dues::TCustomChargeCalcForm> CreateChargeCalculator() override;
    std::function<void(dues::TORVUChargeCalcForm& calc)> SetUpChargeCalculator;
    // A new code chosen for the current unpaid charge takes its formula inputs first (TakeFormulaInputs).
    void ComputeUnpaidCharge(const QString& oldChargeCode, const QString& newChargeCode, int oldQuan,
                             int newQuan) override;
    // The current unpaid charge (in edit) of `chargeCode`: with RecordJobClassOnCharges the member's job
    // class; for a formula code the gross, rate, hours, job class and employer of the latest other unpaid
    // formula charge, else the member's job class and employer and the current pay rate and gross.
    void TakeFormulaInputs(const QString& chargeCode);

    // Charge templates (ORVUEXPDuesActivityTemplates.cpp): each login id keeps its own template in the
    // user's data folder, as JSON.
    // The user's data folder (default: none; the template then lives only as long as the module).
    std::function<QString()> UserDataFolder;
    // The template file of the current user: the folder + a name made from the login id so that no id
    // names a file elsewhere. Empty without a folder or a user.
    QString GetChargeTemplateFileName();
    // The file name a login id gives: letters, digits, '-' and '_' kept (upper case), every other
    // character written as "%XX" of its UTF-8 bytes; an empty id gives none.
    static QString ChargeTemplateFileNameFor(const QString& loginId);
    void OpenTemplateFile() override;
    void SaveTemplateFile() override;

private:
    // The paid charges' periods and the batch period show as "mm/yyyy".
    void SetPeriodDisplayFormats();
    // A change of HOURS, RATE or GROSS of a formula charge prices it again.
    void InstallFormulaInputHandlers();
    // The calculated EMPLOYER_NAME of an unpaid charge: its EMPLOYER_CODE's name, read once per code
    // and transaction.
    void CalcUnpaidEmployerName();
    QHash<QString, QString> employerNames_;
    // Where the unpaid charges' EMPLOYER_NAME and EMPLOYER_CODE were last found among their fields:
    // the calculation runs for every row the charges touch.
    int employerNameIndex_ = -1;
    int employerCodeIndex_ = -1;
    // Whether the member has unapplied default charges: asked at every opening of a transaction, so
    // its statement stays prepared while this module lives (on the connection it was prepared for).
    bool HasUnappliedDefaultCharges(TDatabase& database, int memberTableId);
    std::unique_ptr<TLiteQuery> defaultChargeCheck_;
    bool takingFormulaInputs_ = false;
    // The template file the template data set was last read from or written to (a change of user
    // reads the new user's file).
    QString templateFile_;
    // The old binary templates the user was told about (each once).
    QStringList oldTemplatesReported_;
};
