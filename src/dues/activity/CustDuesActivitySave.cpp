// Saving and deleting the open transaction: whether there is anything to save, the checks that refuse
// a save, the payment / miscellaneous decision, the writes in their fixed order inside one database
// transaction, the conflict with another workstation's edit of the same charges, and the deletion with
// the member values restored from the transaction's audit rows.
#include "components/assistants/HeldApply.h"
#include "db/access/NoBDEDataSets.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/writing/tvnSQLStatementCache.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "dues/records/DuesKinds.h"
#include "platform/data/ChangeRecord.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <optional>

using namespace dues;

// --- is there anything to save

bool TCustDuesActivityDataForm::DatasetHasChanges(TClientDataSet* dataSet, bool cancel) {
    // A null or closed data set counts as unchanged, so callers can pass held pointers such as
    // AllChargesCDS.get() without testing them first.
    if (!dataSet || !dataSet->Active())
        return false;
    // With NormalizeCumulativeCharges on, pending paid-through rows are neither counted nor
    // cancelled here. ApplyDatasetChanges skips the same set, and the two tests must stay in step.
    if (NormalizeCumulativeCharges && dataSet == PaidThruBDS.get())
        return false;
    if (cancel) {
        if (dataSet->IsEditing())
            dataSet->Cancel();
    } else {
        try {
            // Brings a row still being edited out of edit mode so that the change count below
            // includes it. Any exception other than ENewChargeException goes on to the caller and
            // stops the save.
            dataSet->CheckBrowseMode();
        } catch (const ENewChargeException&) {
            // An incomplete new charge is dropped, not saved.
            dataSet->Cancel();
        }
    }
    // Counted before CancelUpdates empties the change log, so with cancel set the answer still
    // tells whether posted changes were thrown away. An edit that was only open and got cancelled
    // above does not count.
    const bool changed = dataSet->ChangeCount() > 0;
    if (cancel && changed)
        dataSet->CancelUpdates();
    return changed;
}

namespace {

// Whether the payment row holds a change worth writing (the row the balances keep in place does not
// count by itself).
bool PaymentChanged(TCustDuesActivityDataForm& module) {
    // A new transaction with a real amount is settled at once. Otherwise each pending change is
    // walked field by field, and the first modified field that none of the exemptions below covers
    // makes the answer true.
    TClientDataSet& payment = module.PaymentBDS;
    if (!payment.Active() || payment.ChangeCount() == 0)
        return false;
    const bool isNew = module.IsNewTransaction();
    if (isNew && Magnitude(Money(payment, "PAYMENT_AMOUNT")) > kMoneyTolerance)
        return true;
    for (TChangeRecord& change : payment.PendingChanges()) {
        for (TField* field : payment.DataFields()) {
            const QString name = field->FieldName().toUpper();
            if (name == "PAYMENT_TABLE_ID" || name == "TRANSACTION_TABLE_ID")
                continue;
            const QVariant oldValue = change.OldValue(*field);
            const QVariant newValue = change.NewValue(*field);
            const bool hadValue = oldValue.isValid() && !oldValue.isNull();
            if (!change.IsModified(*field))
                continue;
            // Filling an empty type or source code on a new transaction is not an entry. The same
            // fill on a stored transaction counts, and so does replacing a code that was already
            // there.
            if ((name == "PAYMENT_TYPE_CODE" || name == "PAYMENT_SOURCE_CODE") && isNew && !hadValue)
                continue;
            // Filling an empty APPLIED does not count. Changing T to F is passed over on a new
            // transaction but counts on a stored one.
            if (name == "APPLIED" && (!hadValue || (isNew && newValue.toString() == "F")))
                continue;
            if (name == "RESTRICTED" && !hadValue)
                continue;
            // A new transaction's zero amount is the row's default, not an entry.
            if (name == "PAYMENT_AMOUNT" && isNew && !hadValue)
                continue;
            // A field can be marked as modified and still be empty both before and after, which
            // leaves nothing to write.
            if (!hadValue && (!newValue.isValid() || newValue.isNull()))
                continue;
            return true;
        }
    }
    return false;
}

}  // namespace

// Does two jobs in one pass. With revert false it finishes open edits and tells whether anything
// needs saving; with revert true it throws the cached edits away. Even the plain question
// therefore has side effects, since it can post rows and run their checks.
bool TCustDuesActivityDataForm::ChangesMadeSomeWhere(bool revert) {
    bool result = false;
    // The call stands to the left of || on purpose, here and below. With the operands swapped, the
    // first changed set would short-circuit the rest, leaving their edits neither posted nor
    // cancelled.
    for (TClientDataSet* ds : std::initializer_list<TClientDataSet*>{&MemberBDS, &MemberWorkBDS, &NoteBDS,
                                                                      &MemberOtherBDS, &MemberUnionBDS})
        result = DatasetHasChanges(ds, revert) || result;
    // The comma expression finishes the open payment edit first, so PaymentChanged sees it. The
    // plain count taken on the next statement is ignored, because default values alone would make
    // it true. With revert set, payment changes are dropped without being reported.
    const bool paymentChanged = !revert && PaymentBDS.Active() && (PaymentBDS.CheckBrowseMode(), PaymentChanged(*this));
    DatasetHasChanges(&PaymentBDS, revert);
    result = paymentChanged || result;
    // The activity-detail view writes its pending edit into the value rows first.
    if (ActivityDetailsPDS.Active() && ActivityDetailsPDS.IsEditing()) {
        if (revert)
            ActivityDetailsPDS.Cancel();
        else
            ActivityDetailsPDS.Post();
    }
    result = DatasetHasChanges(&ActivityDetailsBDS, revert) || result;
    // The view is opened again only after the value rows beneath it have been put back, so that it
    // does not go on showing the abandoned edit.
    if (revert && ActivityDetailsPDS.Active())
        OpenActivityDetailsView();
    result = DatasetHasChanges(&AllChargeItemsBDS, revert) || result;
    // The two lists are only taken out of edit mode, and their own counts are ignored. Charges are
    // counted and saved through AllChargesCDS, so an edit open in a list has to be finished before
    // that set is looked at.
    for (TClientDataSet* list : {&UnpaidChargeBDS, &PaidChargeBDS})
        if (list->Active() && list->IsEditing()) {
            if (revert)
                list->Cancel();
            else
                DatasetHasChanges(list, false);
        }
    result = DatasetHasChanges(AllChargesCDS.get(), revert) || result;
    result = DatasetHasChanges(PaidThruBDS.get(), revert) || result;
    // Audit rows are posted or cancelled along with the rest, but they do not by themselves make a
    // save necessary.
    DatasetHasChanges(&AutoAuditBDS, revert);
    DatasetHasChanges(&AutoAuditDetailBDS, revert);
    result = DatasetHasChanges(&MemberCheckBDS, revert) || result;
    result = DatasetHasChanges(&LastActivityBDS, revert) || result;
    result = DatasetHasChanges(&MemberHistoryBDS, revert) || result;
    if (result && revert)
        ResetUnpaidFieldAccess();
    return result;
}

// --- the checks

bool TCustDuesActivityDataForm::ValidateTransaction() {
    // Answers in three ways: an exception carries a message for the user, false makes
    // ValidatePayment stop through Abort, and true lets the save go on.
    if (!PaymentBDS.Active())
        throw EDuesError(QStringLiteral("Payment file not active"));
    const QString activity = F(TransactionBDS, "ACTIVITY_CODE")->AsString();
    PaymentBDS.CalculateFields();
    // ChangesMadeSomeWhere stands last because it posts open edits; it runs only when the amounts,
    // the charges and the new-transaction test already say the payment is empty.
    if (activity == GetPaymentTransactionCode() && Money(PaymentBDS, "Used Credit").IsZero() &&
        Money(PaymentBDS, "PAYMENT_AMOUNT").IsZero() && (!AllChargesCDS || AllChargesCDS->ChangeCount() == 0) &&
        IsNewTransaction() && !ChangesMadeSomeWhere(false)) {
        // An empty payment transaction is dropped.
        ProgrammerEdit = true;
        // Deleting a transaction that was never saved takes the early branch of
        // ApplyThisPaymentToDatabase, which clears the cache and closes the data sets without
        // writing. ProgrammerEdit is lowered on both ways out.
        try {
            UnpayAll();
            ApplyThisPaymentToDatabase(true, false, false);
        } catch (...) {
            ProgrammerEdit = false;
            throw;
        }
        ProgrammerEdit = false;
        return false;
    }
    // While the program itself is editing, the balance and check number tests below are skipped.
    if (ProgrammerEdit)
        return true;
    // The activity chooser's own requirement checks belong to the chooser; the payment checks hold for
    // every caller.
    if (!AllowShort) {
        // Both balance tests allow a shortfall up to kMoneyTolerance, so a rounding remainder does
        // not block a save. AllowShort turns off both of them, but not the check number test
        // further down.
        if (Money(PaymentBDS, "New Balance") < -kMoneyTolerance)
            throw EDuesError(QStringLiteral("You cannot save a transaction that leaves a negative member credit "
                                            "balance. You must increase the payment amount or reduce the charges "
                                            "paid."));
        if (PaymentBDS.RecordCount() == 1 && Money(PaymentBDS, "TransBalance") < -kMoneyTolerance)
            throw EDuesError(QStringLiteral("The amount received is too small to pay these charges.\r\rYou must "
                                            "increase the amount received and/or use available credits"));
    }
    const QString payType = F(PaymentBDS, "PAYMENT_TYPE_CODE")->AsString();
    // A number is demanded only when a screen exists to enter it, the lookup table knows the type
    // and marks it T, and SavePaymentRecord says there is a payment to write. A caller without a
    // screen is not held up here.
    if (!payType.isEmpty() && PaymentScreen && PaymentTypeBDS.Active() &&
        PaymentTypeBDS.Locate(QStringLiteral("Payment_Type_Code"), payType) &&
        F(PaymentTypeBDS, "REQUIRES_NUMBER")->AsString().trimmed().toUpper() == "T" &&
        F(PaymentBDS, "CHECK_NUMBER")->AsString().isEmpty() && SavePaymentRecord()) {
        PaymentScreen->ShowPage(QStringLiteral("PaymentSheet"));
        if (PaymentScreen)
            PaymentScreen->FocusCheckNumber();
        Tell(TDuesNote::Warning,
             QStringLiteral("The payment type \"%1\" requires a value in the %2 field.")
                 .arg(F(PaymentTypeBDS, "DESCRIPTION")->AsString(),
                      PaymentScreen ? PaymentScreen->CheckNumberCaption() : QStringLiteral("Check #")));
        return false;
    }
    return true;
}

// --- saving

bool TCustDuesActivityDataForm::ValidatePayment(bool fromSaveButton) {
    // True means either that the save went through or that there was nothing to save. A refusal
    // leaves through Abort or another exception, so callers cannot tell the two true cases apart
    // by the result; LastSaveWrites, emptied here, lists what was written.
    LastSaveWrites.clear();
    if (!TransactionBDS.Active() || TransactionBDS.IsEmpty())
        return true;
    // A transaction whose activity was never set up (no chooser) counts as a payment: untouched, it
    // is not written.
    const QString activity = F(TransactionBDS, "ACTIVITY_CODE")->AsString();
    // A new transaction of any other activity is saved even when nothing else was entered, because
    // recording the activity is itself the entry. Stored transactions, payments and those without
    // an activity need a change.
    if ((!IsNewTransaction() || activity == GetPaymentTransactionCode() || activity.isEmpty()) &&
        !ChangesMadeSomeWhere(false))
        return true;
    TransactionBDS.CheckBrowseMode();
    if (!PaymentBDS.Active())
        return true;
    PaymentBDS.CheckBrowseMode();
    // Open edits are finished before the checks read the balances. ActivityDetailsPDS comes ahead
    // of ActivityDetailsBDS because posting the view writes into those value rows.
    for (TClientDataSet* ds :
         std::initializer_list<TClientDataSet*>{&ActivityDetailsPDS, &ActivityDetailsBDS, &UnpaidChargeBDS, &PaidChargeBDS})
        if (ds->Active())
            ds->CheckBrowseMode();
    if (SaveRefused(fromSaveButton) || !ValidateTransaction())
        Abort();
    if (!TransactionBDS.Active())
        return true;
    // A save that fails leaves the cache as it was; one whose failure closed the transaction (the
    // conflict's reload declined) leaves the closed data sets alone.
    {
        TDuesSavePointScope points(*this);
        points.RollBackOnlyIf([this] { return TransactionBDS.Active(); });
        // The activity's own steps before the write; a refusal ends the save quietly.
        if (ActivityChoice && !ActivityChoice->BeforeWrite())
            Abort();
        VerifyEdit(TransactionBDS);
        SetTransactionUser();
        bool force = false;
        const QString code = F(TransactionBDS, "ACTIVITY_CODE")->AsString();
        if (code == GetPaymentTransactionCode() || code == GetMiscTransactionCode()) {
            PaymentBDS.CheckBrowseMode();
            TField* amount = F(PaymentBDS, "PAYMENT_AMOUNT");
            const QVariant stored = amount->OldValue();
            // True when a stored amount has been brought to zero: 25.00 changed to 0.00 forces the
            // save, while 0.00 left alone or an amount that was empty does not.
            // ApplyThisPaymentToDatabase then writes even if its own search finds no change.
            force = stored.isValid() && !stored.isNull() && Magnitude(amount->AsCurrency()) < kMoneyTolerance &&
                    stored.value<TMoney>() != amount->AsCurrency();
            // The activity code follows whether there is a payment to write. A miscellaneous
            // transaction that gained one becomes a payment, and a payment that has none becomes
            // miscellaneous. The other two combinations keep their code.
            const bool save = SavePaymentRecord();
            if (save && code == GetMiscTransactionCode()) {
                F(TransactionBDS, "ACTIVITY_CODE")->SetAsString(GetPaymentTransactionCode());
            } else if (!save && code == GetPaymentTransactionCode()) {
                F(TransactionBDS, "ACTIVITY_CODE")->SetAsString(GetMiscTransactionCode());
                // The payment row stays in the cache, but its type, source and amount are emptied,
                // so the miscellaneous transaction carries no payment details.
                VerifyEdit(PaymentBDS);
                F(PaymentBDS, "PAYMENT_TYPE_CODE")->Clear();
                F(PaymentBDS, "PAYMENT_SOURCE_CODE")->Clear();
                F(PaymentBDS, "PAYMENT_AMOUNT")->Clear();
                F(PaymentBDS, "APPLIED")->SetAsString(QStringLiteral("T"));
                // The flag is up only around this post and is lowered on both ways out, so a
                // refused post cannot leave it on for later edits.
                FInProgrammerBalanceCalc = true;
                try {
                    PaymentBDS.Post();
                } catch (...) {
                    FInProgrammerBalanceCalc = false;
                    throw;
                }
                FInProgrammerBalanceCalc = false;
            }
        }
        ApplyThisPaymentToDatabase(false, fromSaveButton, force);
        UnPayChargeCodeList.clear();
    }
    // Runs after the save point scope has ended, so a failure in AfterWrite no longer rolls the
    // cache back to before the save. A conflict may have closed the transaction, in which case
    // there is nothing for the activity to finish.
    if (ActivityChoice && TransactionBDS.Active())
        ActivityChoice->AfterWrite();
    return true;
}

namespace {

// Compares by kind, in a fixed order: dates first, then amounts, then text. The two values may
// come from different sources, one from a fresh query and one from the cache, so their variant
// types need not match.
bool SameStoredValue(const QVariant& a, const QVariant& b) {
    const auto isDate = [](const QVariant& v) {
        return v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime;
    };
    // One date among the two is enough to compare by day. A date and a date-time at midnight of
    // the same day are equal, and a time of day is ignored.
    if (isDate(a) || isDate(b))
        return a.toDate() == b.toDate();
    const auto money = [](const QVariant& v) -> std::optional<TMoney> {
        if (v.canConvert<TMoney>() && v.metaType() == QMetaType::fromType<TMoney>())
            return v.value<TMoney>();
        return TMoney::Parse(v.toString());
    };
    const std::optional<TMoney> ma = money(a), mb = money(b);
    // Numbers are compared as amounts when both sides parse, so 25.5 and 25.50 are equal although
    // their texts differ. If either side does not parse, the text comparison below decides, and
    // padding blanks do not matter there.
    if (ma && mb)
        return *ma == *mb;
    return a.toString().trimmed() == b.toString().trimmed();
}

// The charges this save changes must still be as they were read: another workstation's change of
// one of them since is a conflict.
void CheckChargesUnchanged(TClientDataSet& charges) {
    if (!charges.Active() || charges.ChangeCount() == 0)
        return;
    // Only these columns decide. Another workstation's change to any other column of the charge
    // does not stop this save. The list also builds the select, so position i in the query result
    // is always compared[i].
    const QStringList compared{QStringLiteral("APPLIED"), QStringLiteral("PAYMENT_TABLE_ID"),
                               QStringLiteral("CHARGE_AMOUNT"), QStringLiteral("CHARGE_QUANTITY"),
                               QStringLiteral("PAID_THRU_DATE"), QStringLiteral("CONTROL_FLAG")};
    for (TChangeRecord& change : charges.PendingChanges()) {
        // A charge added in this session has no stored row to compare with.
        if (change.UpdateKind() == ukInsert)
            continue;
        TField* key = charges.FieldByName(QStringLiteral("CHARGE_TABLE_ID"));
        // Locked until the save ends: what was checked stays so until the charge is written.
        TLiteQuery query;
        query.SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
        query.SetSQLText(QStringLiteral("select ") + compared.join(QStringLiteral(", ")) +
                         QStringLiteral(" from CHARGE where CHARGE_TABLE_ID = :P1 with lock"));
        // The key and the values compared below are the originals from when the row was read. The
        // current ones may already hold this workstation's own edits and would look like a
        // conflict.
        query.Params()[0].SetValue(change.OldValue(*key));
        query.Open();
        // A charge that is no longer in the table counts as changed, so a deletion elsewhere is a
        // conflict too.
        bool same = !query.Eof();
        for (int i = 0; same && i < compared.size(); ++i) {
            const QVariant stored = query.Fields()[i]->Value();
            const QVariant read = change.OldValue(*charges.FieldByName(compared[i]));
            // Null is settled before values are compared: two nulls match, and null against a
            // value is a conflict. SameStoredValue alone would take null and an empty text for the
            // same.
            const bool storedNull = !stored.isValid() || stored.isNull();
            const bool readNull = !read.isValid() || read.isNull();
            if (storedNull != readNull)
                same = false;
            else if (!storedNull)
                same = SameStoredValue(stored, read);
        }
        query.Close();
        // The text "2" is a marker rather than a message. The handler in
        // ApplyThisPaymentToDatabase compares against it to know that there is no server text to
        // pass on, so both places must change together.
        if (!same)
            throw EApplyChangeException(QStringLiteral("2"));
    }
}

// The value a field of the current row had when it was read (its original while the row has a
// pending change; none when it was empty).
QVariant ReadValue(const TField& field) { return field.OldValue(); }

// A stored transaction is saved only from what was last stored: its transaction row and payment are
// read again at the start of the save, locked for the rest of it, and must still be as this
// workstation read them. Another workstation's save committed since then flipped the transaction's
// "saved again" status bit (every save writes it) or changed the payment; one still under way holds
// the rows, and the lock refuses at once. Either is the same conflict as a changed charge, and
// nothing of this save is written.
void RequireStoredTransactionAsRead(TClientDataSet& transaction, TClientDataSet& payment) {
    // Returns the column values of the one row, or an empty vector when the row is gone. Callers
    // must test for empty before indexing.
    auto locked = [](const QString& sql, const QVariant& key) {
        TLiteQuery query;
        query.SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
        query.SetSQLText(sql);
        query.Params()[0].SetValue(key);
        query.Open();
        std::vector<QVariant> row;
        if (!query.Eof())
            for (int i = 0; i < query.FieldCount(); ++i)
                row.push_back(query.Fields()[i]->Value());
        query.Close();
        return row;
    };
    const QVariant transKey = ReadValue(*transaction.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID")));
    const std::vector<QVariant> stored = locked(
        QStringLiteral("select coalesce(STATUS, 0) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = :P1 with lock"),
        transKey);
    const qint64 savedAgain = TransStatus::SavedAgain.Bits;
    const QVariant readStatus = ReadValue(*transaction.FieldByName(QStringLiteral("STATUS")));
    // Only the saved-again bit is compared; differences in other status bits are no conflict. If
    // it was clear when read and is set now, another save came in between. A null status reads as
    // 0 on both sides, through coalesce here and toLongLong on the cached value.
    if (stored.empty() || (stored[0].toLongLong() & savedAgain) != (readStatus.toLongLong() & savedAgain))
        throw EApplyChangeException(QStringLiteral("2"));
    if (!payment.Active() || payment.IsEmpty())
        return;
    const QVariant paymentKey = ReadValue(*payment.FieldByName(QStringLiteral("PAYMENT_TABLE_ID")));
    // A payment added in this session is not in the table yet, so the check of the transaction row
    // has to be enough.
    if (!paymentKey.isValid() || paymentKey.isNull() || payment.UpdateStatus() == usInserted)
        return;
    // Only columns the payment set really has are selected, so the list can be shorter than the
    // names given. The comparison below relies on the select keeping this order.
    QStringList compared;
    for (const char* name : {"PAYMENT_AMOUNT", "APPLIED", "PAYMENT_TYPE_CODE", "CHECK_NUMBER", "PAYMENT_NOTE"})
        if (payment.FindField(QString::fromLatin1(name)))
            compared << QString::fromLatin1(name);
    const std::vector<QVariant> paid =
        locked(QStringLiteral("select ") + compared.join(QStringLiteral(", ")) +
                   QStringLiteral(" from PAYMENT where PAYMENT_TABLE_ID = :P1 with lock"),
               paymentKey);
    if (paid.empty())
        throw EApplyChangeException(QStringLiteral("2"));
    // An empty text and none are the same entry.
    const auto none = [](const QVariant& v) {
        return !v.isValid() || v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
    };
    for (qsizetype i = 0; i < compared.size(); ++i) {
        const QVariant read = ReadValue(*payment.FieldByName(compared[i]));
        const bool storedNull = none(paid[size_t(i)]);
        const bool readNull = none(read);
        if (storedNull && readNull)
            continue;
        if (storedNull != readNull || !SameStoredValue(paid[size_t(i)], read))
            throw EApplyChangeException(QStringLiteral("2"));
    }
}

// Passes each change to the data set's own resolver and notes when the server refused one because
// another transaction changed or holds its row: a data set's apply reports only the text of a
// failed change.
class TConflictSpotter : public TUpdateResolver {
public:
    // Keeps only a reference, so the wrapped resolver must outlive this object.
    explicit TConflictSpotter(TUpdateResolver& inner) : inner_(inner) {}
    void BeginApply(TClientDataSet& dataSet) override { inner_.BeginApply(dataSet); }
    void ResolveChange(TChangeRecord& change) override {
        try {
            inner_.ResolveChange(change);
        } catch (const std::exception& e) {
            // The first conflict's text is kept and later ones do not replace it. The exception is
            // always passed on, so the data set treats the change as failed just as it would
            // without the wrapper.
            if (ServerText.isEmpty() && TCustDuesActivityDataForm::IsWriteConflict(e))
                ServerText = ExceptionMessage(e);
            throw;
        }
    }
    void EndApply(TClientDataSet& dataSet, int errors, bool aborted) override {
        inner_.EndApply(dataSet, errors, aborted);
    }
    QString ServerText;

private:
    TUpdateResolver& inner_;
};

}  // namespace

void TCustDuesActivityDataForm::ApplyDatasetChanges(TClientDataSet& dataSet) {
    if (NormalizeCumulativeCharges && &dataSet == PaidThruBDS.get())
        return;
    // Set only while ApplyThisPaymentToDatabase is running and null at other times. This method
    // and ApplyMember must therefore be called only from within that save or deletion.
    THeldApply* held = heldApply_;
    std::optional<TConflictSpotter> spotter;
    TUpdateResolver* resolver = dataSet.Resolver();
    if (resolver)
        spotter.emplace(*resolver);
    // Declared after the spotter, so it is destroyed first: the data set gets its own resolver
    // back before the wrapper goes away, also when the write throws.
    struct Restore {
        TClientDataSet& dataSet;
        TUpdateResolver* resolver;
        ~Restore() {
            if (resolver)
                dataSet.SetResolver(resolver);
        }
    } restore{dataSet, resolver};
    if (spotter)
        dataSet.SetResolver(&*spotter);
    try {
        // Counted before the write, for the record in LastSaveWrites. A set with 3 pending changes
        // adds its name followed by ":3"; one without changes adds nothing.
        const int before = dataSet.Active() ? dataSet.ChangeCount() : 0;
        held->Write(dataSet);
        if (before > 0)
            LastSaveWrites << QStringLiteral("%1:%2").arg(dataSet.Name()).arg(before);
    } catch (const std::exception& e) {
        // Conflicts must reach the caller in a form it can recognise. One that arrives as itself
        // is passed on, and one the data set reduced to text is rebuilt from what the spotter
        // noted. Other failures are logged and become an EDuesError that names the data set.
        if (IsWriteConflict(e))
            throw;
        if (spotter && !spotter->ServerText.isEmpty())
            throw EApplyChangeException(spotter->ServerText);
        const QString message = ExceptionMessage(e);
        Log(QStringLiteral("Error Applying Changes to %1: %2").arg(dataSet.Name(), message));
        throw EDuesError(message + QStringLiteral("\rProgrammer Info: Dataset: ") + dataSet.Name() +
                         QStringLiteral("\r\rYour changes were not saved to the database."));
    }
}

TSqlStatementCache& TCustDuesActivityDataForm::SaveStatements() {
    if (!saveStatements_)
        saveStatements_ = std::make_unique<TSqlStatementCache>();
    return *saveStatements_;
}

void TCustDuesActivityDataForm::ApplyMember() {
    TField* credit = MemberBDS.FindField(QStringLiteral("CREDIT_BALANCE"));
    // Without normalized balances, or without the field, the member row is written like any other
    // set and CreditBalanceChanged stays false.
    if (!NormalizeCreditBalance || !credit) {
        ApplyDatasetChanges(MemberBDS);
        return;
    }
    MemberBDS.CheckBrowseMode();
    const std::vector<std::vector<QVariant>> rows =
        SaveStatements().Select(DatabaseAlias(), QStringLiteral("select CREDIT_BALANCE from MEMBER where MEMBER_TABLE_ID = :MEMBER"),
                                {F(MemberBDS, "MEMBER_TABLE_ID")->Value()}, 1);
    const QVariant stored = rows.empty() ? QVariant() : rows.front().front();
    const TMoney cached = credit->IsNull() ? TMoney() : credit->AsCurrency();
    const TMoney before = stored.isNull() ? TMoney() : MoneyValue(stored);
    // The cached balance is compared with the one in the table now, and null counts as zero on
    // both sides. A cached 40.00 against a stored 25.00 sets the flag; an empty balance against
    // 0.00 does not.
    CreditBalanceChanged = cached != before;
    // The database recomputes the balance before the commit; the row is written without it.
    const TProviderFlags flags = credit->ProviderFlags();
    TProviderFlags without = flags;
    without.Exclude(pfInUpdate);
    credit->SetProviderFlags(without);
    // Puts the update flag back even when the write throws. Otherwise the balance column would
    // stay out of later updates made through this field.
    struct Restore {
        TField* f;
        TProviderFlags flags;
        ~Restore() { f->SetProviderFlags(flags); }
    } restore{credit, flags};
    ApplyDatasetChanges(MemberBDS);
}

void TCustDuesActivityDataForm::RemovePaymentCreditFromMember() {
    VerifyEdit(MemberBDS);
    // Takes back the credit this payment gave: a balance of 50.00 with a payment credit of 20.00
    // becomes 30.00. This changes only the cache; the deletion writes it later through
    // ApplyMember.
    F(MemberBDS, "CREDIT_BALANCE")->SetAsCurrency(Money(MemberBDS, "CREDIT_BALANCE") - GetPaymentCreditAmount());
    MemberBDS.Post();
}

// Drops a transaction that was never saved, or saves or deletes one inside a single database
// transaction. It returns quietly when there is nothing to save, and it hands a conflict to
// HandleSaveConflict instead of throwing it on. Other failures are rethrown.
void TCustDuesActivityDataForm::ApplyThisPaymentToDatabase(bool deleting, bool fromSaveButton, bool force) {
    Q_UNUSED(fromSaveButton);
    CreditBalanceChanged = false;
    const QVariant transKey = F(TransactionBDS, "TRANSACTION_TABLE_ID")->Value();
    const QVariant memberKey = F(TransactionBDS, "MEMBER_TABLE_ID")->Value();
    // The keys and this answer are taken before any write, because the steps below set SavedTrans
    // and may delete the transaction row, while the later steps and the error handler still need
    // them.
    const bool firstSave = IsNewTransaction();
    if (deleting && firstSave) {
        // Never written: the cache is dropped.
        ChangesMadeSomeWhere(true);
        // ChangesMadeSomeWhere does not touch the transaction's own data set, so its row is
        // removed separately.
        if (TransactionBDS.IsEditing() || !TransactionBDS.IsEmpty())
            TransactionBDS.Delete();
        TransactionBDS.CancelUpdates();
        CloseFormDatasets();
        MakingANewMember = false;
        return;
    }
    if (!deleting && !force && !ChangesMadeSomeWhere(false))
        return;
    // A closed batch still accepts a save when SaveToClosedBatches is set, or when
    // SysdbaOverrideRules is on and SysdbaMayOverride agrees. A deletion does not use these
    // exceptions; it needs an open batch.
    if (!deleting && !SaveToClosedBatches && !BatchIsOpen() && !(SysdbaOverrideRules && SysdbaMayOverride()))
        // The cashier's entries stay in the cache: the screen shows why nothing was written.
        throw EDuesError(QStringLiteral("The current batch is closed and this transaction cannot be saved. Your "
                                        "changes are kept; choose an open batch or cancel them."));
    FindAutoAuditDetail();
    // The detail rows must be this transaction's: a set left open for the previous one is read again.
    TParam& detailKey = AutoAuditDetailBDS.QueryParams().ParamByName(QStringLiteral("TRANSACTION_TABLE_ID"));
    if (FUseAutoAuditDetail && (!AutoAuditDetailBDS.Active() || detailKey.Value() != transKey)) {
        detailKey.SetValue(transKey);
        ReopenDataset(AutoAuditDetailBDS);
    }
    LastSaveWrites.clear();
    THeldApply held;
    heldApply_ = &held;
    // Clears the pointer on every way out. It is declared after held, so heldApply_ is null before
    // the object it points to is destroyed.
    struct Reset {
        THeldApply*& p;
        ~Reset() { p = nullptr; }
    } reset{heldApply_};
    // A deletion switches auditing off for its own edits. The former value is put back both in the
    // handler and after the commit.
    const bool wasDoNotAudit = DoNotAuditChanges;
    if (deleting)
        DoNotAuditChanges = true;
    CountedBeforeSave.reset();
    try {
        TTransactionScope scope(UpdateConnection());
        // Done before the first write, so a stale copy is refused with nothing written. A first
        // save has no stored rows to compare.
        if (!firstSave)
            RequireStoredTransactionAsRead(TransactionBDS, PaymentBDS);
        if (!deleting) {
            RecordAuditRows();
            ApplyDatasetChanges(ActivityDetailsBDS);
            // The payment's place depends on the mode: here, ahead of the member, or after the
            // transaction row when cumulative charges are normalized. In both modes it is written
            // before the charges, which refer to it through PAYMENT_TABLE_ID.
            if (!NormalizeCumulativeCharges) {
                BeforePaymentApplied();
                ApplyDatasetChanges(PaymentBDS);
            }
            // The member row is written on every save. It carries the export mark: a dues save sets it
            // and never clears one that another part of the program has set.
            if (F(MemberBDS, "EXPORT_FLAG")->AsString() != "T") {
                VerifyEdit(MemberBDS);
                F(MemberBDS, "EXPORT_FLAG")->SetAsString(QStringLiteral("T"));
                MemberBDS.Post();
            }
            // Taken before the member row is applied. If the mark was already T and nothing else
            // had changed, there is no pending change to write, and the direct update below
            // touches the row instead.
            const bool memberChanged = MemberBDS.ChangeCount() > 0;
            FillSnapshotFields();
            BeforeMemberApplied();
            ApplyMember();
            if (!memberChanged)
                SaveStatements().Exec(DatabaseAlias(), QStringLiteral("update MEMBER set EXPORT_FLAG = 'T' where MEMBER_TABLE_ID = :P1"),
                                      {memberKey});
            NoteCountedQuantitiesBeforeSave(memberKey);
            for (TClientDataSet* ds : std::initializer_list<TClientDataSet*>{&MemberWorkBDS, &MemberOtherBDS,
                                                                                   &MemberUnionBDS, &MemberCheckBDS, &NoteBDS})
                ApplyDatasetChanges(*ds);
            if (PaidThruBDS)
                ApplyDatasetChanges(*PaidThruBDS);
            ApplyAllChanges(true);
            // A clone shares the rows but has its own position and index, so charges can be looked
            // up by key without moving UnpaidChargeBDS. It is closed again in whichever mode
            // branch writes the charges.
            UnPaidChargeCloneCDS.CloneCursor(UnpaidChargeBDS);
            UnPaidChargeCloneCDS.SetIndexFieldNames(QStringLiteral("Charge_Table_ID"));
            if (!NormalizeCumulativeCharges) {
                CheckChargesUnchanged(*AllChargesCDS);
                ApplyDatasetChanges(*AllChargesCDS);
                MarkChargeItemsWithTheirPayment();
                ApplyDatasetChanges(AllChargeItemsBDS);
                UnPaidChargeCloneCDS.Close();
            }
            ApplyDatasetChanges(LastActivityBDS);
            ApplyDatasetChanges(MemberHistoryBDS);
            ApplyDatasetChanges(AutoAuditBDS);
            if (FUseAutoAuditDetail)
                ApplyDatasetChanges(AutoAuditDetailBDS);
            ApplyDatasetChanges(AuditMainBDS);
            VerifyEdit(TransactionBDS);
            if (firstSave) {
                F(TransactionBDS, "SavedTrans")->SetAsBoolean(true);
                LoadOldMemberTypeAndStatus();
            } else {
                TField* status = F(TransactionBDS, "STATUS");
                // The exclusive or flips just this one bit and keeps the others: clear becomes set
                // on one save and clear again on the next. RequireStoredTransactionAsRead on
                // another workstation relies on every later save flipping it.
                status->SetAsInteger(FlagValue(status) ^ qint32(TransStatus::SavedAgain.Bits));
            }
            TransactionBDS.Post();
            ApplyDatasetChanges(TransactionBDS);
            if (NormalizeCumulativeCharges) {
                // An empty amount is written as zero, but only when the payment row has something
                // to write anyway; an untouched row is left alone.
                if (PaymentBDS.ChangeCount() > 0 && F(PaymentBDS, "PAYMENT_AMOUNT")->IsNull()) {
                    VerifyEdit(PaymentBDS);
                    F(PaymentBDS, "PAYMENT_AMOUNT")->SetAsCurrency(TMoney());
                    PaymentBDS.Post();
                }
                BeforePaymentApplied();
                ApplyDatasetChanges(PaymentBDS);
                CheckChargesUnchanged(*AllChargesCDS);
                ApplyDatasetChanges(*AllChargesCDS);
                MarkChargeItemsWithTheirPayment();
                ApplyDatasetChanges(AllChargeItemsBDS);
                AfterNormalizedChargesApplied();
                UnPaidChargeCloneCDS.Close();
            }
        } else {
            if (!BatchIsOpen())
                throw EDuesError(QStringLiteral("The current batch is closed and this transaction cannot be deleted"));
            // A deletion writes the member row last: the counted quantities are read before any write.
            NoteCountedQuantitiesBeforeSave(memberKey);
            RemovePaymentCreditFromMember();
            ApplyAllChanges(false);
            // The values from before the transaction must be back in the cache before the member
            // sets are applied further down, or those writes would not carry them.
            UndoUsingAudit(transKey.toInt());
            if (CheckAuditDetailValues())
                RestorePaidThruFromAuditDetail();
            ApplyDatasetChanges(AutoAuditBDS);
            if (FUseAutoAuditDetail)
                ApplyDatasetChanges(AutoAuditDetailBDS);
            // The items are written ahead of the charges here, the reverse of a save, so that
            // items belonging to a removed charge go before the charge itself.
            MarkChargeItemsWithTheirPayment();
            ApplyDatasetChanges(AllChargeItemsBDS);
            CheckChargesUnchanged(*AllChargesCDS);
            ApplyDatasetChanges(*AllChargesCDS);
            ApplyDatasetChanges(AuditMainBDS);
            for (TClientDataSet* ds : std::initializer_list<TClientDataSet*>{&LastActivityBDS, &MemberWorkBDS, &MemberUnionBDS,
                                                                                   &MemberOtherBDS})
                ApplyDatasetChanges(*ds);
            ApplyMember();
            for (TClientDataSet* ds : std::initializer_list<TClientDataSet*>{&NoteBDS, &MemberCheckBDS})
                ApplyDatasetChanges(*ds);
            if (PaidThruBDS)
                ApplyDatasetChanges(*PaidThruBDS);
            // The payment goes with its transaction, with the audit rows that describe it.
            PaymentBDS.CheckBrowseMode();
            // The row is deleted by statement, so pending edits to it are discarded first; applied
            // afterwards, they would look for a row that no longer exists.
            PaymentBDS.CancelUpdates();
            ExecOne(DatabaseAlias(), QStringLiteral("delete from PAYMENT where TRANSACTION_TABLE_ID = :P1"),
                    {{QStringLiteral("P1"), transKey}});
            // So do the activity's detail values.
            if (ActivityDetailsBDS.Active())
                ActivityDetailsBDS.CancelUpdates();
            ExecOne(DatabaseAlias(), QStringLiteral("delete from ACTIVITY_DETAIL_VALUE where TRANSACTION_TABLE_ID = :P1"),
                    {{QStringLiteral("P1"), transKey}});
            // The number is kept because the row it is read from goes next. The transaction row is
            // the last one deleted, after the rows that carry its key.
            TransNumSave = F(TransactionBDS, "TRANSACTION_NUMBER")->AsInteger();
            TransactionBDS.Delete();
            ApplyDatasetChanges(TransactionBDS);
        }
        BeforeCommitTransaction();
        scope.Commit();
    } catch (...) {
        DoNotAuditChanges = wasDoNotAudit;
        // Another workstation changed the charges or payment since they were read, or holds them.
        bool conflict = false;
        QString serverText;
        // Throws the current exception again to sort it by type in one place.
        // EApplyChangeException is caught ahead of the general case because it is a conflict by
        // definition, while others are asked through IsWriteConflict. Something that is no
        // std::exception stays a plain failure.
        try {
            throw;
        } catch (const EApplyChangeException& e) {
            conflict = true;
            // The charge check's own refusal carries no server text.
            if (e.Message() != QLatin1String("2"))
                serverText = e.Message();
        } catch (const std::exception& e) {
            conflict = IsWriteConflict(e);
            serverText = ExceptionMessage(e);
        } catch (...) {
        }
        // Nothing of a failed first save is in the database, so the mark set during the attempt is
        // taken back and the next attempt is again a first save.
        if (!deleting && firstSave && TransactionBDS.Active() && !TransactionBDS.IsEmpty() &&
            (conflict || F(TransactionBDS, "SavedTrans")->AsBoolean())) {
            VerifyEdit(TransactionBDS);
            F(TransactionBDS, "SavedTrans")->SetAsBoolean(false);
            TransactionBDS.Post();
        }
        if (conflict) {
            HandleSaveConflict(deleting, firstSave, transKey.toInt(), memberKey, serverText);
            MakingANewMember = false;
            return;
        }
        if (deleting)
            Log(QStringLiteral("Non update error during delete in ApplyThisPaymentToDatabase"));
        throw;
    }
    DoNotAuditChanges = wasDoNotAudit;
    // Comes only after the commit has succeeded. On a failure held goes out of scope without being
    // accepted.
    held.Accept();
    if (deleting)
        CloseFormDatasets();
    else
        CheckAddressAfterSave();
    MakingANewMember = false;
}

namespace {

// Judges the current row of UnpaidChargeBDS, so the caller must be positioned on the charge it is
// about to delete. Returning without an exception means the charge may go.
void RequireLatestOwnCharge(TCustDuesActivityDataForm& module) {
    TClientDataSet& charge = module.UnpaidChargeBDS;
    if (module.IgnorePaidThruIssues ||
        IsFlagSet(FlagValue(F(charge, "CONTROL_FLAG")), ControlFlag::Discontinuous))
        return;
    const QString code = F(charge, "CHARGE_CODE")->AsString();
    const QDate period = PeriodOf(F(charge, "PAID_THRU_DATE"));
    const QVariant kind =
        module.ChargeTypeLookupBDS.Lookup(QStringLiteral("CHARGE_CODE"), code, QStringLiteral("DATE_VARIABLE_TYPE"));
    const QChar letter = ChargeKindLetter(kind.toString());
    // The order matters only for kinds that keep a paid-through row and are not counted by
    // quantity. A charge without a usable period has nothing to compare.
    if (!period.isValid() || !KeepsPaidThruRow(letter) || IsCountKind(letter))
        return;
    const QDate chargeThru = module.GetChargeThruDate(code);
    // If the charge runs through March and the member is charged through April, deleting it would
    // leave a gap, so it is refused. Equal dates, or no known charge-through date, let it pass.
    if (chargeThru.isValid() && chargeThru != period)
        throw EPaidThruOrderException(DuesMessages::OnlyLatestChargeDeletable());
}

}  // namespace

bool TCustDuesActivityDataForm::DeleteTrans(bool ask) {
    if (!TransactionBDS.Active() || TransactionBDS.IsEmpty())
        return false;
    // The question is asked only when the payment screen is visible and the caller wants it.
    // Saying no returns false, as does having no open transaction; a deletion that fails throws
    // instead.
    if (PaymentScreen && PaymentScreen->IsVisible() && ask &&
        !Ask(TDuesQuestion::DeleteTransaction,
             QStringLiteral("Delete this transaction and any payment and activity information?")))
        return false;
    try {
        TDuesSavePointScope points(*this, [this] { ProgrammerEdit = false; });
        points.RollBackOnlyIf([this] { return TransactionBDS.Active(); });
        // The activity cleans up its charges and puts the dates from before it back.
        if (ActivityChoice)
            ActivityChoice->BeforeDelete(!IsNewTransaction());
        ProgrammerEdit = true;
        TControlsDisabled unpaidOff(UnpaidChargeBDS), paidOff(PaidChargeBDS);
        for (TClientDataSet* list : {&UnpaidChargeBDS, &PaidChargeBDS})
            if (list->IsEditing())
                list->Cancel();
        const QString index = QStringLiteral("APPLIED; CHARGE_DATE; Paid_thru_date");
        SafeFilter(UnpaidChargeBDS, index, QStringLiteral("F"), QStringLiteral("F"));
        // Unpaying moves the transaction's paid charges among the unpaid ones, where the loop
        // below looks for them. The F filter is set again afterwards so that the list is in its
        // date order with those charges included.
        UnpayAll();
        UnpaidChargeBDS.CheckBrowseMode();
        SafeFilter(UnpaidChargeBDS, index, QStringLiteral("F"), QStringLiteral("F"));
        const QVariant transaction = F(TransactionBDS, "TRANSACTION_TABLE_ID")->Value();
        UnpaidChargeBDS.Last();
        // Each pass searches from the last row backwards, deletes one charge of this transaction
        // and starts over, since a deletion moves the position. Going from the latest back is what
        // lets a run pass the check: of January, February and March, March goes first and leaves
        // February as the latest. A pass that finds none ends the loop.
        while (!UnpaidChargeBDS.IsEmpty()) {
            bool deleted = false;
            for (UnpaidChargeBDS.Last();; UnpaidChargeBDS.Prior()) {
                if (F(UnpaidChargeBDS, "TRANSACTION_TABLE_ID")->Value() == transaction) {
                    // A continuous charge the transaction made may go only while it is still the
                    // member's latest of its code: a later charge would be left above a gap.
                    RequireLatestOwnCharge(*this);
                    UnpaidChargeBDS.Delete();
                    deleted = true;
                    break;
                }
                if (UnpaidChargeBDS.Bof() || UnpaidChargeBDS.RecNo() <= 1)
                    break;
            }
            if (!deleted)
                break;
        }
        ApplyThisPaymentToDatabase(true, false, false);
    } catch (const EPaidThruOrderException&) {
        // The check speaks of a single charge, so its exception is replaced by one that explains
        // what blocks the whole deletion. By then the save point scope has been left, and with it
        // the deletions already made in the cache.
        throw EDuesError(QStringLiteral("You are trying to delete a transaction that created charges that are no longer "
                                        "the most recent.\rIf you want to delete this transaction and all its charges, "
                                        "you must delete the additional charges created later first."));
    }
    ProgrammerEdit = false;
    return true;
}
