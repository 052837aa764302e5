// A save that another workstation's change refused: the cashier is told in plain words what happened
// and what was not saved (never the server's text), the cached changes go, and the member's stored
// transaction is read again when the cashier (or, without anybody to ask, the batch default) agrees.
#include "db/access/NoBDEErrors.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

using namespace dues;

bool TCustDuesActivityDataForm::IsWriteConflict(const std::exception& e) {
    if (dynamic_cast<const EApplyChangeException*>(&e))
        return true;
    return IsLockConflict(e);
}

namespace {

// What the refused save would have written, in the cashier's terms.
QString NotSaved(TCustDuesActivityDataForm& module, bool deleting) {
    if (deleting)
        return QStringLiteral("The transaction was not deleted.");
    QString text = QStringLiteral("Your entries in this transaction were not saved");
    TClientDataSet& payment = module.PaymentBDS;
    if (payment.Active() && !payment.IsEmpty()) {
        TField* amount = payment.FieldByName(QStringLiteral("PAYMENT_AMOUNT"));
        if (!amount->IsNull() && !amount->AsCurrency().IsZero())
            text += QStringLiteral(": the payment of ") + amount->AsCurrency().ToString(2);
    }
    const int paid = module.PaidChargeBDS.Active() ? module.PaidChargeBDS.RecordCount() : 0;
    if (paid > 0)
        text += (text.contains(QLatin1Char(':')) ? QStringLiteral(" and ") : QStringLiteral(": ")) +
                (paid == 1 ? QStringLiteral("1 paid charge") : QStringLiteral("%1 paid charges").arg(paid));
    return text + QLatin1Char('.');
}

}  // namespace

void TCustDuesActivityDataForm::HandleSaveConflict(bool deleting, bool firstSave, int transKey,
                                                   const QVariant& memberKey, const QString& serverText) {
    Log(QStringLiteral("Apply Update Error in AllChargesCDS;  TID:%1, MID:%2")
            .arg(TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_NUMBER"))->AsString(), memberKey.toString()) +
        (serverText.isEmpty() ? QString() : QStringLiteral("; ") + serverText));
    const QString remedy =
        firstSave ? QStringLiteral("Because the allowed transactions for this person may have changed, a new empty "
                                   "transaction will be created for this person.")
                  : QStringLiteral("This transaction will be reverted back to the state before your current changes.");
    const QString changed =
        QStringLiteral("Another workstation changed this member's charges or payment while you were working on this "
                       "transaction.\r\r") +
        NotSaved(*this, deleting);
    const QString message =
        changed + QStringLiteral("\r\rReload the member's charges and payment now? ") + remedy +
        QStringLiteral("\rNo closes this transaction without saving it.\rDetails of this conflict have been recorded to "
                       "a debug log.");
    // Nobody to ask (a batch caller): the stored transaction is read again, and the caller is told that
    // its save was refused, so that a lost race never looks like a save that was done.
    const bool asked = OfferReloadAfterConflict || (PaymentScreen && PaymentScreen->IsVisible());
    const QString untold = changed + QStringLiteral("\r\rThe member's stored charges and payment were read again.");
    bool reload = true;
    if (OfferReloadAfterConflict)
        reload = OfferReloadAfterConflict(message);
    else if (asked)
        reload = Ask(TDuesQuestion::ReloadAfterConflict, message);

    // Nothing of the refused save is kept: a later save (or the next transaction) must not try it again.
    ChangesMadeSomeWhere(true);
    if (!reload) {
        CloseFormDatasets();
        if (PaymentScreen)
            LockDownForm(true);
        Abort();
    }
    if (firstSave) {
        ReopenDataset(MemberBDS);
        if (!asked)
            throw ESaveConflict(untold);
        Abort();
    }
    const int batch = TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))->AsInteger();
    try {
        EditTransaction(batch, transKey);
    } catch (const EMissingTransNoException&) {
        Tell(TDuesNote::Information, QStringLiteral("This transaction was deleted by another user."));
        if (!deleting) {
            CloseFormDatasets();
            LockDownForm(true);
            Abort();
        }
    }
    if (!asked)
        throw ESaveConflict(untold);
}
