// Starting a transaction: for a member found by the member search, by a scanned card or entered new,
// or an existing transaction chosen elsewhere; and choosing or creating the receipt batch it goes to.
#include "components/assistants/HeldApply.h"
#include "db/access/TransactionScope.h"
#include "db/writing/tvnNumberGenerator.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/Field.h"
#include "platform/FlagScope.h"

namespace {

// The key of no batch: opening it takes OpenBatch's way of choosing or creating another.
constexpr int kNoSuchBatch = -1048575;

}  // namespace

// Answers for the period of the batch that is open now, so the batch has to be settled before this
// is asked. With no batch open, or an empty one, there is no period to compare with and the answer
// is false.
bool TCustDuesActivityDataForm::HasFutureTransactions(int memberTableId) {
    TDataSet* batch = GetBatchDataset();
    if (!batch->Active() || batch->IsEmpty())
        return false;
    FutureTransProc.Prepare();
    FutureTransProc.ParamByName(QStringLiteral("MEMBER_TABLE_ID")).SetValue(memberTableId);
    FutureTransProc.ParamByName(QStringLiteral("BATCH_PERIOD"))
        .SetValue(batch->FieldByName(QStringLiteral("BATCH_PERIOD"))->Value());
    FutureTransProc.ExecProc();
    return FutureTransProc.ParamByName(QStringLiteral("FUTURE_TRANS_COUNT")).AsInteger() > 0;
}

// Runs the same procedure as HasFutureTransactions but needs no open batch. Both methods set both
// parameters before executing, so neither sees a value left by the other.
int TCustDuesActivityDataForm::FutureTransactionCount(int memberTableId) {
    FutureTransProc.Prepare();
    FutureTransProc.ParamByName(QStringLiteral("MEMBER_TABLE_ID")).SetValue(memberTableId);
    // The zero date: every transaction of the member.
    FutureTransProc.ParamByName(QStringLiteral("BATCH_PERIOD")).SetAsDate(QDate(1899, 12, 30));
    FutureTransProc.ExecProc();
    return FutureTransProc.ParamByName(QStringLiteral("FUTURE_TRANS_COUNT")).AsInteger();
}

// Returns true once the new transaction and its details are open. It returns false, with the form
// locked, when the batch is refused; other failures leave as exceptions.
bool TCustDuesActivityDataForm::CreateATransaction(int memberTableId) {
    TFlagScope starting(StartingToInsertNewMember);
    if (memberTableId == -1)
        throw std::runtime_error("Invalid member number");
    // Comes before anything is opened: if it throws, there is no half-started transaction to undo.
    ValidatePayment(false);
    TDataSet* batch = GetBatchDataset();
    // The flag is compared without regard to blanks or case, so "t " also counts as closed.
    if (batch->Active() && !batch->IsEmpty() &&
        batch->FieldByName(QStringLiteral("RECONCILED"))->AsString().trimmed().toUpper() == "T") {
        const bool other = Ask(TDuesQuestion::UseAnotherBatch,
                               QStringLiteral("The batch %1 is closed and no new transactions can be added to it.\r"
                                              "Would you like to add this transaction to a different batch?")
                                   .arg(batch->FieldByName(QStringLiteral("BATCH_CODE"))->AsString()));
        // The batch choice runs only after a yes. It may replace the open batch, and the checks
        // below then apply to the new one.
        if (!other || !SelectNewBatch(true)) {
            SetBAtchOpenStatus();
            LockDownForm(true);
            return false;
        }
    }
    if (!ValidateBatch()) {
        LockDownForm(true);
        SetBAtchOpenStatus();
        return false;
    }
    // Asked only after the batch is final, because the count depends on its period.
    // CheckFutureTransactions is consulted only when there are such transactions.
    if (HasFutureTransactions(memberTableId) && CheckFutureTransactions()) {
        // Cleared by hand: the scope above is still alive while the question and the member screen
        // run.
        StartingToInsertNewMember = false;
        if (PaymentScreen &&
            Ask(TDuesQuestion::ShowMemberWithFutureTransactions,
                QStringLiteral("This member has transactions in a future batch period.\r"
                               "No activities are allowed for this member in the current batch period.\r\r"
                               "Would you like to go the the member record to view transaction history?")) &&
            OpenMemberScreen)
            OpenMemberScreen(memberTableId);
        // Reached whatever the answer was. It stands before the try block, so the cleanup below
        // does not run for a transaction that was never started.
        Abort();
    }
    // Declared outside the try block so that the handler can see it. Still empty there means that
    // no number was read, and none is handed back.
    QString drawnNumber;
    try {
        OpenTransaction(-1);
        // Read straight after opening, so that a failure in any later step can still return the
        // number.
        drawnNumber = TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_NUMBER"))->AsString();
        TransactionBDS.Edit();
        TransactionBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetAsInteger(memberTableId);
        TransactionBDS.Post();
        OpenTransactionDetails();
        OpenPaymentDetails();
        // The screen's part of the start (the activity chooser) belongs to it: its refusal undoes
        // the start too.
        if (PaymentScreen && PaymentScreen->IsVisible())
            PaymentScreen->TransactionDetailsOpened();
    } catch (const std::exception& e) {
        // Nothing of the half-started transaction stays: its cached rows go and its number is
        // handed back; the failure goes on to the caller.
        Log(QStringLiteral("Starting a transaction for member %1 failed: %2").arg(memberTableId).arg(ExceptionMessage(e)));
        for (TClientDataSet* ds : TransactionDatasets())
            if (ds->Active()) {
                // The pending edit is cancelled first, then the cached changes, and both while the
                // data set is still open; closing follows.
                if (ds->IsEditing())
                    ds->Cancel();
                ds->CancelUpdates();
            }
        CloseFormDatasets();
        if (TransactionBDS.Active())
            TransactionBDS.Close();
        if (!drawnNumber.isEmpty()) {
            // A failure here is only logged, so that the rethrow below still carries the error
            // that stopped the start.
            try {
                TNumberGenerator(UpdateConnection()).CancelGeneratedNumber(QStringLiteral("T"), drawnNumber);
            } catch (const std::exception& cancel) {
                Log(QStringLiteral("The transaction number %1 could not be handed back: %2")
                        .arg(drawnNumber, ExceptionMessage(cancel)));
            }
        }
        LockDownForm(true);
        throw;
    }
    return true;
}

// Starts no transaction itself: it readies the batch, runs the search and passes on its answer.
// Without a search hook the answer is false.
bool TCustDuesActivityDataForm::SearchForMemberAndCreateATransaction() {
    InitializeDataSets();
    ValidatePayment(false);
    if (!BatchSDS.Active() || !BatchIsOpen()) {
        BatchOpen = false;
        OpenBatch(kNoSuchBatch, true);
    }
    const bool chosen = RunMemberSearch ? RunMemberSearch() : false;
    // A search without a choice locks the form only when no transaction is open; one that is still
    // open stays usable.
    if (!TransactionBDS.Active() && !chosen)
        LockDownForm(true);
    return chosen;
}

// The result can be dropped, because CreateATransaction has already locked the form when it
// returns false.
void TCustDuesActivityDataForm::MemberSearchChose(int memberTableId) { CreateATransaction(memberTableId); }

// The called method also starts the transaction for the new member. Zero means that no member was
// made; a failure arrives as an exception and passes by the lock.
void TCustDuesActivityDataForm::MemberSearchInsert() {
    if (CreateANewMemberWithMemberEnterForm(true, false) <= 0)
        LockDownForm(true);
}

void TCustDuesActivityDataForm::CardScanned(const QString& text) {
    // A scan is ignored unless the payment screen is visible and is the active form.
    if (!PaymentScreen || !PaymentScreen->IsVisible() || !PaymentScreen->IsActiveForm())
        return;
    MemberCardQuery.QueryParams().ParamByName(QStringLiteral("CardNum")).SetAsString(MapScannedCardText(text).toUpper());
    ReopenDataset(MemberCardQuery);
    if (MemberCardQuery.IsEmpty())
        throw std::runtime_error("No current member matches the bar code data.");
    CreateATransaction(MemberCardQuery.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger());
}

namespace {
TNewMemberDialogFactory& DefaultFactory() {
    // Built at first use, so a factory can be registered during static initialisation, whatever
    // order the source files are initialised in.
    static TNewMemberDialogFactory factory;
    return factory;
}
}  // namespace

// The fallback shared by all forms: a form's own NewMemberDialogFactory, when set, is used
// instead.
void SetDefaultNewMemberDialogFactory(TNewMemberDialogFactory factory) { DefaultFactory() = std::move(factory); }
const TNewMemberDialogFactory& DefaultNewMemberDialogFactory() { return DefaultFactory(); }

void TCustDuesActivityDataForm::WriteNewMemberRows(INewMemberDialog& dialog) {
    // One database transaction: the member is written whole or not at all.
    THeldApply held;
    TTransactionScope scope(UpdateConnection());
    for (TtvnBatchSQLDataset* ds : {&MemberBDS, &MemberOtherBDS, &MemberWorkBDS, &MemberUnionBDS})
        if (ds->Active())
            held.Write(*ds);
    dialog.WriteFollowingRows();
    scope.Commit();
    // Accepted only after the commit: an exception in any earlier step leaves before both. On the
    // way out the database scope ends before the held writes do.
    held.Accept();
}

// Lends the member data sets to the dialog, writes what was entered and puts MemberBDS back before
// any failure is thrown on. Returns the new member's key, or 0 when none was created.
int TCustDuesActivityDataForm::CreateANewMemberWithMemberEnterForm(bool createTransaction, bool noSSNRequired) {
    ValidatePayment(false);
    TFlagScope starting(StartingToInsertNewMember);
    const TNewMemberDialogFactory& factory =
        NewMemberDialogFactory ? NewMemberDialogFactory : DefaultNewMemberDialogFactory();
    if (!factory)
        throw std::runtime_error("The new-member dialog is not available.");
    const QStringList keptSQL = MemberBDS.SQL();
    TParams keptParams;
    keptParams.Assign(MemberBDS.QueryParams());
    const QVariant oldKey = keptParams.Count() > 0 ? keptParams[0].Value() : QVariant();

    std::unique_ptr<INewMemberDialog> dialog = factory();
    // Reset before the dialog, so that a cancelled one does not leave the activity chosen in an
    // earlier run.
    NewRequestedActivity = QStringLiteral("XX");
    int newKey = 0;
    bool created = false;
    // Held back until the data sets are restored and the dialog is gone. The first failure wins:
    // an error while restoring is kept only if nothing failed before it.
    std::exception_ptr failure;
    {
        TControlsDisabled disabled(MemberBDS);
        // Stays on through the restore as well. Both try blocks catch everything, so the line that
        // turns it off is reached.
        StopAudits = true;
        try {
            dialog->SetNoSSNRequired(noSSNRequired);
            MemberBDS.Close();
            dialog->SetDatasets(&MemberBDS, &MemberOtherBDS, &MemberWorkBDS, &MemberUnionBDS);
            if (!createTransaction)
                dialog->SetActivityChoiceEnabled(false);
            BeforeNewMemberDialog();
            if (dialog->ShowModal() == mrOk) {
                newKey = dialog->NewMemberTableID();
                // OK alone is not enough: a key of zero or below counts as no member, and nothing
                // is written.
                created = newKey > 0;
                NewRequestedActivity = dialog->NewRequestedActivity();
                AfterNewMemberDialog();
            }
            if (created) {
                // Pending edits are posted before the database transaction begins, so a row that
                // is refused here stops the write before it starts.
                for (TtvnBatchSQLDataset* ds : {&MemberBDS, &MemberOtherBDS, &MemberWorkBDS, &MemberUnionBDS})
                    if (ds->Active())
                        ds->CheckBrowseMode();
                WriteNewMemberRows(*dialog);
            }
        } catch (...) {
            // The failure is reported; no transaction is started for a member that was not written.
            failure = std::current_exception();
            created = false;
        }
        // Whatever happened, the member data set is itself again.
        try {
            for (TtvnBatchSQLDataset* ds : {&MemberBDS, &MemberOtherBDS, &MemberWorkBDS, &MemberUnionBDS})
                if (ds->Active()) {
                    if (ds->IsEditing())
                        ds->Cancel();
                    ds->CancelUpdates();
                }
            MemberBDS.Close();
            MemberBDS.SetSQL(keptSQL);
            MemberBDS.SetQueryParams(keptParams);
            // If member 120 was loaded and 458 has just been written, the query now asks for 458;
            // after a cancel or a failure it asks for 120 again.
            if (MemberBDS.QueryParams().Count() > 0)
                MemberBDS.QueryParams()[0].SetValue(created ? QVariant(newKey) : oldKey);
            // The dialog lets go of the data sets before MemberBDS is reopened and before it is
            // destroyed itself.
            dialog->SetDatasets(nullptr, nullptr, nullptr, nullptr);
            if (MemberBDS.QueryParams().Count() > 0 && MemberBDS.QueryParams()[0].AsInteger() > 0)
                MemberBDS.Open();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        StopAudits = false;
    }
    AfterNewMemberDialogClosed();
    dialog.reset();
    if (failure)
        std::rethrow_exception(failure);
    if (created && PaymentScreen && createTransaction)
        CreateATransaction(newKey);
    // Set after the transaction is started, so code running inside CreateATransaction still sees
    // the earlier value.
    MakingANewMember = created;
    // The details belong to the transaction that added the member: with none open there is nothing to mark.
    if (created && TransactionBDS.Active() && !TransactionBDS.IsEmpty() && ActivityDetailsPDS.Active()) {
        VerifyEdit(ActivityDetailsPDS);
        // A details row that is only now being inserted has no link to its transaction yet; an
        // existing row keeps the one it has.
        if (ActivityDetailsPDS.State() == dsInsert)
            ActivityDetailsPDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))
                ->SetValue(TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->Value());
        if (TField* added = ActivityDetailsPDS.FindField(QStringLiteral("MEMBER_RECORD_ADDED")))
            added->SetAsString(QStringLiteral("True"));
        // Into the value rows now, so that the transaction's changes show it.
        ActivityDetailsPDS.Post();
    }
    return created ? newKey : 0;
}

// Opens from the outside in: batch, transaction, then details and payment. Nothing is cleaned up
// here on failure; HandleSaveConflict, for one, catches the exception for a transaction that is
// gone.
void TCustDuesActivityDataForm::EditTransaction(int batchId, int transId) {
    OpenBatch(batchId, true);
    OpenTransaction(transId);
    OpenTransactionDetails();
    OpenPaymentDetails();
    if (PaymentScreen && PaymentScreen->IsVisible())
        PaymentScreen->TransactionDetailsOpened();
}

// Only returns a key and opens nothing, unlike SelectNewBatch. On -1 NewBatchCreated keeps its
// former value.
int TCustDuesActivityDataForm::GetMeAnOpenBatch() {
    if (!BatchSelectDialogFactory)
        return -1;
    std::unique_ptr<IBatchSelectDialog> dialog = BatchSelectDialogFactory();
    dialog->SetDoNotChangeDefaultBatch(true);
    dialog->SetBatchTableID(BatchSDS.Active() && !BatchSDS.IsEmpty()
                                ? BatchSDS.FieldByName(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))->AsInteger()
                                : -1);
    if (dialog->ShowFormIfNeeded() != mrOk)
        return -1;
    NewBatchCreated = dialog->InsertedNewBatch();
    return dialog->BatchTableID();
}

bool TCustDuesActivityDataForm::SelectNewBatch(bool moveDefault) {
    NewBatchCreated = false;
    if (!BatchSelectDialogFactory)
        return false;
    std::unique_ptr<IBatchSelectDialog> dialog = BatchSelectDialogFactory();
    dialog->SetDoNotChangeDefaultBatch(!moveDefault);
    const int current = BatchSDS.Active() && !BatchSDS.IsEmpty()
                            ? BatchSDS.FieldByName(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))->AsInteger()
                            : -1;
    dialog->SetBatchTableID(current);
    // With no batch to offer, the option on and a single open period, there is nothing to ask, so
    // a batch is created without showing the dialog.
    if (dialog->OffersNoBatch() && OptionIsOn(QStringLiteral("AutoCreateBatch")) && SingleOpenPeriod()) {
        const int created = dialog->CreateBatch();
        NewBatchCreated = true;
        dialog.reset();
        OpenBatch(created, true);
        // Success means that the new batch really is the open one, not merely that it was created.
        return BatchSDS.Active() && !BatchSDS.IsEmpty() &&
               BatchSDS.FieldByName(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))->AsInteger() == created;
    }
    if (dialog->ShowFormIfNeeded() != mrOk)
        return false;
    const int chosen = dialog->BatchTableID();
    if (chosen != -1) {
        // Checked before anything is closed: if it throws, the current batch and transaction stay
        // open.
        ValidatePayment(false);
        NewBatchCreated = dialog->InsertedNewBatch();
        dialog.reset();
        CloseFormDatasets();
        OpenBatch(chosen, moveDefault);
        if (!AvoidLockingDownFormInSelectNewBatch)
            LockDownForm(true);
    }
    return true;
}

// A new transaction, or one whose official receipt was just set, copies every value. Otherwise
// only a changed value is copied: 12 still at 12 leaves the target alone, 12 changed to 15 writes
// "15", and a value cleared to null is not carried over.
void TCustDuesActivityDataForm::CopySnapshotValue(TField& source, TField& target) {
    if (!IsNewTransaction() && !OfficialReceiptJustSet()) {
        const QVariant now = source.Value();
        if (now.isNull() || now == source.OldValue())
            return;
    }
    target.SetAsString(source.AsString());
}
