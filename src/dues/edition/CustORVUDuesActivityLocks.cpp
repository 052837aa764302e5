// The edition's edit locks of a saved transaction: receipted, voided, reversed and replacement
// transactions, members with a transaction in a later IO report period, initiations followed by a
// reported transaction, audited credit balances that changed since; the deletion rights of the
// administrator; and the international office's items of a charge, locked in the charge-items window.
#include "dues/edition/CustORVUDuesActivityData.h"

#include "dues/activity/DuesFields.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "platform/data/Field.h"

using namespace dues;

// Adds four locks to the base engine's answer. Each condition is read from the open transaction,
// and the first one that holds supplies the message the user sees; later ones only keep the form
// read-only.
bool TCustORVUDuesActivityDataForm::ShouldFormBeReadOnly() {
    bool readOnly = TCustDuesActivityDataForm::ShouldFormBeReadOnly();
    auto lock = [&](bool locked, const char* message) {
        if (!locked)
            return;
        // A message is set only when the form was still editable and no message is waiting, so a
        // reason already given by the base or an earlier lock is not overwritten. A transaction
        // both receipted and voided reports the receipt.
        if (!readOnly && BlockMessage.isEmpty())
            BlockMessage = QString::fromLatin1(message);
        readOnly = true;
    };
    try {
        lock(GetReceipted(), "This transaction has been receipted and cannot be changed.");
        lock(Voided(), "This transaction has been voided and cannot be changed.");
        lock(Reversed(), "This transaction has been reversed and cannot be changed.");
        lock(IsReplacement(), "This transaction replaces a reversed transaction and cannot be changed.");
    } catch (const std::exception& e) {
        // A state that cannot be read counts as locked: the error is logged and the form opens
        // read-only instead of letting an unchecked transaction be edited.
        Log(QStringLiteral("Error in ShouldFormBeReadONly: ") + QString::fromUtf8(e.what()));
        return true;
    }
    return readOnly;
}

// Each test that fails to find a reason to lock returns true, and the search for future
// transactions comes last, so it runs only when the others leave the question open. With batch
// period January, today in March and "LastOpenPeriod" February, the search decides; with
// "LastOpenPeriod" January the transaction stays editable. A rule exception skips the search.
bool TCustORVUDuesActivityDataForm::EditableInLaterPeriod() {
    if (IsNewTransaction())
        return true;
    const QDate batchPeriod = BatchPeriod();
    if (!batchPeriod.isValid() || !(Today() > batchPeriod))
        return true;
    const QDate lastOpen = OptionPeriod(QStringLiteral("LastOpenPeriod"));
    if (!lastOpen.isValid() || !(lastOpen > batchPeriod))
        return true;
    if (FRuleException || !HasFutureTransactions(F(MemberBDS, "MEMBER_TABLE_ID")->AsInteger()))
        return true;
    BlockMessage = QStringLiteral("This member has a transaction in a future IO report period and cannot be edited.");
    return false;
}

// An 'N' activity is refused once the member has a later reported transaction that stands; other
// activities go straight to the paid-through audit test.
bool TCustORVUDuesActivityDataForm::TransactionModifiable() {
    if (TransactionText("ACTIVITY_CODE") == QStringLiteral("N")) {
        // Closed before the parameters are set so that Open runs for this member and date, not
        // with rows left from an earlier call.
        LatestTransactionQuery.Close();
        TParams& params = LatestTransactionQuery.QueryParams();
        params.ParamByName(QStringLiteral("MemID")).SetValue(F(TransactionBDS, "MEMBER_TABLE_ID")->Value());
        params.ParamByName(QStringLiteral("TransDate")).SetValue(F(TransactionBDS, "TRANSACTION_DATE")->Value());
        LatestTransactionQuery.Open();
        const bool later = !LatestTransactionQuery.IsEmpty();
        LatestTransactionQuery.Close();
        if (later) {
            BlockMessage = QStringLiteral("Initiation activities cannot be modified.");
            return false;
        }
    }
    return PaidThruAuditStillCurrent();
}

bool TCustORVUDuesActivityDataForm::CheckAuditDetailFor() {
    const QString activity = TransactionText("ACTIVITY_CODE");
    return activity == QStringLiteral("CN") || activity == QStringLiteral("I");
}

bool TCustORVUDuesActivityDataForm::OfficialReceiptJustSet() {
    if (!TransactionBDS.Active() || TransactionBDS.IsEmpty())
        return false;
    TField* official = F(TransactionBDS, "OFFICIAL_RECEIPT");
    // Only a change from 'F' to 'T' counts. A row whose old value is null gives false, even when
    // the field now holds 'T'.
    const QVariant before = official->OldValue();
    if (!before.isValid() || before.isNull())
        return false;
    return official->AsString() == QStringLiteral("T") && before.toString() == QStringLiteral("F");
}

bool TCustORVUDuesActivityDataForm::AuditValuesStillCurrent() {
    if (!TCustDuesActivityDataForm::AuditValuesStillCurrent())
        return false;
    if (TransactionText("ACTIVITY_CODE") != QStringLiteral("CN") || !AutoAuditBDS.Active())
        return true;
    const QVariant audited = AutoAuditBDS.Lookup(QStringLiteral("TABLE_NAME;FIELD_NAME"),
                                                 QVariantList{QStringLiteral("MEMBER"), QStringLiteral("CREDIT_BALANCE")},
                                                 QStringLiteral("NEW_VALUE"));
    if (!audited.isValid() || audited.isNull())
        return true;
    // Audited text that cannot be parsed is compared as a default TMoney value.
    const TMoney then = TMoney::Parse(audited.toString().trimmed()).value_or(TMoney());
    const TMoney now = F(MemberBDS, "CREDIT_BALANCE")->AsCurrency();
    const TMoney difference = now - then;
    const TMoney tolerance = TMoney::FromTicks(50);
    // The difference is tested in both directions because it may be negative: -30 ticks passes
    // both tests, while -80 passes the first and fails the second, since 80 exceeds 50.
    if (difference <= tolerance && TMoney() - difference <= tolerance)
        return true;
    BlockMessage = QStringLiteral("The value for %1 is now %2, but when this transaction was completed it was %3")
                       .arg(QStringLiteral("Credit Balance"), now.ToString(), audited.toString().trimmed());
    return false;
}

bool TCustORVUDuesActivityDataForm::SysdbaMayDelete() {
    if (!UnpaidChargeBDS.Active() || UnpaidChargeBDS.IsEmpty())
        return false;
    const QString code = F(UnpaidChargeBDS, "CHARGE_CODE")->AsString();
    // The charge code is tested first, so the administrator's override is asked for only with "I"
    // and "PBF"; for other codes the answer is false whoever is logged in.
    return (code == QStringLiteral("I") || code == QStringLiteral("PBF")) && SysdbaMayOverride();
}

// --- the international office's items in the charge-items window

void TCustORVUDuesActivityDataForm::InstallIOItemLock() {
    for (TDataSetNotifyEvent* event : {&AllChargeItemsBDS.BeforeEdit, &AllChargeItemsBDS.BeforeDelete}) {
        // The handler already installed is copied and run first, so its work is kept and the lock
        // is added behind it. If it raises, the lock is not reached.
        TDataSetNotifyEvent earlier = *event;
        *event = [this, earlier](TDataSet& ds) {
            if (earlier)
                earlier(ds);
            LockIOItem();
        };
    }
}

void TCustORVUDuesActivityDataForm::LockIOItem() {
    // The lock applies only while the user edits in the charge-items window; changes the program
    // makes to the same data set at other times must pass.
    if (!EditingChargeItemsInGrid)
        return;
    QString ioCode;
    GetChargeItemIOCode(F(AllChargeItemsBDS, "CHARGE_CODE")->AsString(), F(AllChargeItemsBDS, "ITEM_NUMBER")->AsInteger(),
                        ioCode);
    // Raising from the before-event stops the edit or delete before the row changes.
    if (IsLockedIOCode(ioCode))
        throw EDuesError(QStringLiteral("You can not edit this IO charge item."));
}
