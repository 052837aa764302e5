#pragma once
// What the transaction data module asks of the screens around it: the payment screen, the batch
// selection dialog, the new-member dialog, the main window's member search and the member screen.
// Those screens belong to other subsystems; the module reaches them only through these interfaces,
// so that it runs without any of them (a batch process, a test) and each screen plugs in when it
// exists.
#include "dues/DuesExport.h"
#include "dues/activity/DuesPaymentTypes.h"
#include "platform/dialogs/ModalResult.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TClientDataSet;
class TDataSet;
class TCustomMainOptionForm;
struct TActivityChoiceHandOver;

// The payment screen, as the module sees it.
class OSTRIVO_DUES_EXPORT IDuesPaymentScreen {
public:
    virtual ~IDuesPaymentScreen() = default;
    virtual bool IsVisible() const = 0;
    // The screen is the active form (a scanned card reaches it only then).
    virtual bool IsActiveForm() const = 0;
    virtual bool ReadOnly() const = 0;
    virtual void LockDownForm(bool switchToPayment) = 0;
    virtual void TransactionDetailsOpened() = 0;
    virtual void SetDenyPaymentTab(bool deny) = 0;
    virtual void ShowPage(const QString& pageName) = 0;
    // The module recalculated the payment (after every change of the payment row or a paid charge):
    // the screen shows the balances it is given; it asks nothing back. The credit choices are the
    // module's own state (TCreditChoices), which the screen's check boxes set.
    virtual void PaymentBalancesChanged(const TPaymentBalances& balances) = 0;
    // The caption of the screen's check-number label (the save's check-number warning names the field
    // by it) and the focus moved to the check-number box with that warning.
    virtual QString CheckNumberCaption() const { return QStringLiteral("Check #"); }
    virtual void FocusCheckNumber() {}
    // The screen refuses its payment page for the open transaction (SetDenyPaymentTab).
    virtual bool DeniesPaymentTab() const { return false; }
    // The screen's payment-type lookup is visible and enabled (the edition requires a payment type
    // then), and the focus moved to it.
    virtual bool PaymentTypeLookupAvailable() const { return false; }
    virtual void FocusPaymentType() {}
    // Makes a keyboard charge of a quick-pay row and pays it (the screen's own steps: its quantity box,
    // its checks); the new charge's key. None (the default): the screen leaves it to the module, which
    // makes and pays the charge itself as for a batch caller.
    virtual std::optional<int> MakeAKeyboardCharge(const TProgramCharge& /*charge*/) { return std::nullopt; }
    // The activity chooser's side of the screen. The module hands the chooser its data sets and
    // callbacks through the screen, which gives them to its current chooser with its entry panel as the
    // chooser's parent and lets the chooser make its module (default: the screen has no chooser).
    virtual void ConnectActivityChoice(const TActivityChoiceHandOver& /*handOver*/) {}
    // The screen's own operations the chooser calls (empty members: the screen offers none).
    struct TChoiceCalls {
        std::function<void(int batchId, int transId)> RefreshBatchNGo;
        std::function<void()> SwitchToPaymentTab;
        std::function<bool()> SaveActivity;
        std::function<void(bool readOnly)> SetDuesFormReadOnly;
    };
    virtual TChoiceCalls ChoiceCalls() { return {}; }
    // The paid charges' grid is drawn again (a charge moved between the lists).
    virtual void RepaintPaidChargeGrid() {}
};

// The questions the module puts to a person. Beside each: what it answers itself when nobody is there
// to ask (no host: a batch process, an import, a test of the rules).
enum class TDuesQuestion {
    // "An unknown error has prevented the current transaction from being saved. ..." Yes keeps the
    // transaction to fix it (the batch is not changed). Default: No, the changes are dropped.
    FixUnsavedTransaction,
    // "The last batch you worked on is no longer available. Create or select another batch now?"
    // Default: No, the batch stays closed.
    ChooseAnotherBatch,
    // "The batch ... is closed ... add this transaction to a different batch?" Default: No, no
    // transaction is started.
    UseAnotherBatch,
    // "This member has transactions in a future batch period. ... go the the member record ...?"
    // Default: No (the transaction is refused either way).
    ShowMemberWithFutureTransactions,
    // "Delete this transaction and any payment and activity information?" Default: Yes: the caller
    // asked for the deletion.
    DeleteTransaction,
    // "Total charges to pay: ... Continue?" before paying all. Default: Yes: the caller asked to pay.
    VerifyPayAll,
    // A save refused by another workstation's change: "Reload the member's charges and payment now?"
    // Default: Yes, the stored transaction is read again.
    ReloadAfterConflict,
    // "Removal of this charge is normally prevented. Do you want to continue anyway?" asked of the
    // checked administrator. Default: No, the protected charge stays.
    RemoveProtectedCharge,
    // "Uncheck Bad Address?" after an address change that left every required part filled in, of a
    // member marked bad-address. Default: No, the mark stays (a person clears it knowingly).
    UncheckBadAddress,
    // "A possible duplicate charge was found for charge code "D" ... Continue anyway?" (basic dues of a
    // period already paid). Default: No, the charge stays unpaid, as the refusal of other codes.
    PossibleDuplicateCharge,
    // "You are attempting to pay an initiation fee for a person who is not an active member. ...
    // Continue anyway?" Default: No, the fee stays unpaid.
    InitiationFeeForInactiveMember,
    // "This charge is flagged as "NSF: Must be paid". Do you want to continue anyway?" asked of the
    // checked administrator deleting it. Default: No, the charge stays.
    DeleteNSFCharge,
    // "You are about to void a transaction.  Proceed?" Default: Yes: the caller asked for the void.
    VoidTransaction,
    // "Charges required for this activity have not been paid. Pay these charges now?" at a save.
    // Default: No, the save ends silently (nobody decided to spend the payment on them).
    PayRequiredCharges,
    // "The changes you made in this transaction will be lost if you change the activity type. Proceed?"
    // Default: Yes: the caller asked for the other activity.
    DiscardActivityChanges,
    // "All activities will be available... Even if they don't make sense. Continue?" Default: No, the
    // activity rules stand.
    BreakActivityRules,
    // "Save the previous auto-issued card number for later reissue?" after the clerk typed another
    // card number than the one the activity drew. Default: Yes, the drawn number goes back to its
    // generator (no number is lost).
    SaveIssuedCardNumber,
};

// How a message is meant: it changes nothing of what the module does next.
enum class TDuesNote { Information, Warning, Error };

// The person around the module: the payment screen's side answers its questions and shows its
// messages (as dialogs). Without a host the module takes each question's default and keeps each
// message in UntoldMessages for its caller to record; it never opens a window itself.
class OSTRIVO_DUES_EXPORT IDuesActivityHost {
public:
    virtual ~IDuesActivityHost() = default;
    // True for Yes (or OK). `text` is the question as the module words it.
    virtual bool Confirm(TDuesQuestion question, const QString& text) = 0;
    virtual void Tell(TDuesNote kind, const QString& text) = 0;
    // Shows the items of one charge (`items`, ranged to the charge) for viewing or, with editable, for
    // editing; true when the person confirmed (OK). Without a host nothing is shown and nothing changes.
    virtual bool ShowChargeItems(TClientDataSet& items, bool editable) = 0;
};

// The answer a question gets when there is no host to ask.
constexpr bool DefaultAnswer(TDuesQuestion question) {
    switch (question) {
    case TDuesQuestion::DeleteTransaction:
    case TDuesQuestion::VerifyPayAll:
    case TDuesQuestion::VoidTransaction:
    case TDuesQuestion::DiscardActivityChanges:
    case TDuesQuestion::ReloadAfterConflict:
    case TDuesQuestion::SaveIssuedCardNumber: return true;
    case TDuesQuestion::PayRequiredCharges:
    case TDuesQuestion::FixUnsavedTransaction:
    case TDuesQuestion::ChooseAnotherBatch:
    case TDuesQuestion::UseAnotherBatch:
    case TDuesQuestion::ShowMemberWithFutureTransactions:
    case TDuesQuestion::RemoveProtectedCharge:
    case TDuesQuestion::UncheckBadAddress:
    case TDuesQuestion::PossibleDuplicateCharge:
    case TDuesQuestion::InitiationFeeForInactiveMember:
    case TDuesQuestion::DeleteNSFCharge:
    case TDuesQuestion::BreakActivityRules: return false;
    }
    return false;
}

// The batch selection dialog of the receipt batches.
class OSTRIVO_DUES_EXPORT IBatchSelectDialog {
public:
    virtual ~IBatchSelectDialog() = default;
    virtual void SetDoNotChangeDefaultBatch(bool doNotChange) = 0;
    // In: the current batch; out: the chosen batch or -1.
    virtual int BatchTableID() const = 0;
    virtual void SetBatchTableID(int id) = 0;
    // The last choice created a new batch.
    virtual bool InsertedNewBatch() const = 0;
    // The dialog lists no batch that accepts transactions.
    virtual bool OffersNoBatch() = 0;
    // Creates a batch without showing anything; its key.
    virtual int CreateBatch() = 0;
    // Shows the dialog when a choice is needed; its modal result.
    virtual TModalResult ShowFormIfNeeded() = 0;
};

// The new-member dialog: it writes nothing until OK; its member rows are the module's data sets.
class OSTRIVO_DUES_EXPORT INewMemberDialog {
public:
    virtual ~INewMemberDialog() = default;
    virtual void SetNoSSNRequired(bool noSSN) = 0;
    virtual void SetActivityChoiceEnabled(bool enabled) = 0;
    // The module's member data set (closed) and its satellites; null pointers clear them.
    virtual void SetDatasets(TClientDataSet* member, TClientDataSet* memberOther, TClientDataSet* memberWork,
                             TClientDataSet* memberUnion) = 0;
    virtual TModalResult ShowModal() = 0;
    // The new member's key after OK.
    virtual int NewMemberTableID() const = 0;
    // The activity the person asked to start for the new member ("N", "X", ...); "XX" for none.
    virtual QString NewRequestedActivity() const { return QStringLiteral("XX"); }
    // Inside the transaction that writes the new member's rows, after them: the dialog's checks made
    // again and its own rows (the audit transaction and paid-through overrides).
    virtual void WriteFollowingRows() {}
};

using TBatchSelectDialogFactory = std::function<std::unique_ptr<IBatchSelectDialog>()>;
using TNewMemberDialogFactory = std::function<std::unique_ptr<INewMemberDialog>()>;
// The factory of modules that were given none (installed once by the program); empty restores none.
OSTRIVO_DUES_EXPORT void SetDefaultNewMemberDialogFactory(TNewMemberDialogFactory factory);
OSTRIVO_DUES_EXPORT const TNewMemberDialogFactory& DefaultNewMemberDialogFactory();

// Another workstation changed the member's charges or payment before this workstation's save could
// write them, so nothing of the save was kept. The message says so in plain words and what was not
// saved; the answer is whether to read the member's stored transaction again (false closes the
// transaction). Unset, the module asks through a message box while the payment screen is visible, and
// otherwise - a batch process, which has nobody to ask - reads the stored transaction again without
// asking and raises dues::ESaveConflict with what was not saved; the debug log has the conflict either
// way.
using TSaveConflictPrompt = std::function<bool(const QString& message)>;

// What the activity chooser is given of the transaction module: its data sets and the operations it
// calls back, by the chooser's property names. The dues library never sees the chooser's library: the
// chooser reads this record (ConnectDataSetsAndMethodsToChoiceForm). A callback left empty is one the
// module or the screen does not offer.
struct OSTRIVO_DUES_EXPORT TActivityChoiceHandOver {
    TDataSet *TransactionDataset = nullptr, *ActivityDetailDataset = nullptr, *ActivityDetailValueTable = nullptr,
             *ActivityStructureDataset = nullptr, *MemberDataset = nullptr, *ChargeTypeDataset = nullptr;
    TDataSet *MemberCheckDataSet = nullptr, *MemberWorkDataset = nullptr, *MemberUnionDataSet = nullptr,
             *MemberOtherDataset = nullptr;
    TDataSet *MemberHistoryDataSet = nullptr, *MemberHistoryValueDataset = nullptr, *MemberHistoryAuditDataSet = nullptr;
    TDataSet *ActivityTypeDataSet = nullptr, *SpecificActivityTypeDataset = nullptr, *RequirementsCDS = nullptr;
    TDataSet *LastActivityDataset = nullptr, *PaymentDataset = nullptr, *BatchDataset = nullptr;
    TDataSet *PaidThruDataset = nullptr, *PaidChargeDataset = nullptr, *UnpaidChargeDataset = nullptr;
    TDataSet *AuditDataSet = nullptr, *StatusLookupDataSet = nullptr;

    std::function<bool()> PayChargeProcedure;
    std::function<void()> UnpayChargeProcedure;
    std::function<void(int oldQuantity)> ComputeUnpaidChargeProcedure;
    // The four switches: each sets its flag and answers the value it had.
    std::function<bool(bool)> SetInsideComputeChargeProcedure, SetMovingChargeFunction, SetProgrammerEditFunction,
        SetManualHistoryChangeProcedure;
    // The payment screen's (only when there is one).
    std::function<void(int batchId, int transId)> RefreshBatchNGoProcedure;
    std::function<void()> SwitchToPaymentTabProcedure;
    std::function<bool()> SaveActivityProcedure;
    std::function<void(bool readOnly)> SetDuesFormReadOnlyProcedure;
    QDate SystemBatchPeriod;
    std::function<void(int transId)> UndoUsingAuditProcedure;
    std::function<QDate(const QString& chargeCode)> GetChargeThruDateFunction;
    // A card number drawn (getNew) or given back for a member type.
    std::function<bool(bool getNew, const QString& memberType, QString& number)> GetNewBookNumberFunction;
    std::function<TMoney(int mask, bool includePaid)> GetSumChargesFunction;
    std::function<void()> RecalcProcedure;
    std::function<bool(bool revert)> ChangesMadeSomewhereFunction;
    std::function<void(bool filtered)> PayTypeFilterProcedure;
    std::function<void(const QString& chargeCode, int quantity, bool applied, bool eraseValues, const QDate& periodEnd)>
        ErasePaymentHistoryProcedure;
    std::function<bool(const QDate& date)> PastHalfwayInMonthFunction;
    std::function<void()> RevertMemberHistoryChangesProcedure;
    std::function<QDate(bool first, const QDate& date)> GetFirstOrLastWorkingDayofPeriodFunction;
    TCustomMainOptionForm *AppOptions = nullptr, *AddOptions = nullptr;
};

// The activity chooser as the module drives it: the activity a new transaction starts with, setting
// up an activity, and the activity's steps around a save and a deletion. The module works without one
// (a batch process): its transactions are payments and its saves have no activity steps.
class OSTRIVO_DUES_EXPORT IDuesActivityChoice {
public:
    virtual ~IDuesActivityChoice() = default;
    // Empty when the member's status names none.
    virtual QString GetDefaultActivity() = 0;
    virtual void SetupActivity(const QString& activityCode, bool readOnly) = 0;
    // Inside the save's save points, before anything is written: the activity prepares and checks
    // itself and posts its member changes. False (or EAbort) ends the save quietly; an error stops it.
    virtual bool BeforeWrite() = 0;
    // After the transaction was written.
    virtual void AfterWrite() = 0;
    // Before the transaction is deleted (saved: it was written before).
    virtual void BeforeDelete(bool saved) = 0;
};

// The address corrector the module verifies the member's address and districts with after a save
// (the records library's corrector, wired by the leaf), with the program-wide verification switches
// it is set up with. Without one (the address service is not part of every build) the checks stay off.
class OSTRIVO_DUES_EXPORT IDuesAddressCorrector {
public:
    virtual ~IDuesAddressCorrector() = default;
    virtual bool Active() const = 0;
    // The options "InteractiveAddressEnabled", "InteractiveAddressMode", "InteractiveDivisionEnabled"
    // and "InteractiveDivisionMode" (modes: 0 always, 1 when the address changed, 2 never).
    virtual bool AddressEnabled() const = 0;
    virtual int AddressMode() const = 0;
    virtual bool DivisionEnabled() const = 0;
    virtual int DivisionMode() const = 0;
    // The program-wide flag: an address was verified interactively since the program started.
    virtual bool AddressVerifiedOnce() const = 0;
    virtual void SetAddressVerifiedOnce() = 0;
    // The process options include address verification; a district kind ("C", "H", "S") or the
    // FIPS look-up ("F") is enabled.
    virtual bool AddressOption() const = 0;
    virtual bool DistrictOption(const QString& kind) const = 0;
    virtual bool DeleteDivisionIfNoMatch() const = 0;
    // Verifies and corrects the member row's address; the result code and its description.
    virtual int VerifyDatasetAddress() = 0;
    virtual QString GetReturnDescription(int code) const = 0;
    // The member row's address fields changed since it was read.
    virtual bool DatasetAddressIsChanged() const = 0;
    // Districts come from the web service.
    virtual bool GetUseGoogleAPI() const = 0;
    // The district of a kind for a ZIP (with its PLUS_4 when the member has one); empty when none.
    virtual QString GetDistrictFromDatasetZip(const QString& kind, const QString& zip) = 0;
    // The county name or FIPS code of the last verification.
    virtual QString GetCounty() const = 0;
    // The main window's county look-ups (by FIPS code and state, by ZIP).
    virtual QString CountyFromFips(const QString& /*fips*/, const QString& /*state*/) { return {}; }
    virtual bool UseCountyLookupFromZip() const { return false; }
    virtual QString CountyFromZip(const QString& /*zip*/) { return {}; }
    // The member row's state field.
    virtual QString StateFieldName() const { return QStringLiteral("STATE"); }
};
