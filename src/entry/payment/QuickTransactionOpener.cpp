/*
 * Brings the payment screen up for callers elsewhere in the program, then starts a transaction for
 * a member or shows a stored one. Both entry points go through OnPaymentScreen, which gets the
 * screen first and then runs the caller's step on it; when no screen could be made, the step is
 * skipped. InstallQuickTransactionOpener registers the two functions with the records features,
 * which can then start payment entry through them.
 */
#include "entry/payment/QuickTransactionOpener.h"

#include "entry/payment/CustDuesActivityForm.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "framework/registry/Formutil.h"
#include "records/features/QuickTransaction.h"
#include "records/features/TransactionOpener.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/CommandScopes.h"
#include "shell/mainwindow/product/CustOVMAIN.h"

#include <functional>
#include <optional>

namespace {

const QString kDuesForm = QStringLiteral("TDuesActivityForm");

int TransactionMember(TCustDuesActivityDataForm& engine) {
    TtvnBatchSQLDataset& trans = engine.TransactionBDS;
    // 0 stands both for no open transaction and for a transaction without a member.
    if (!trans.Active() || trans.IsEmpty())
        return 0;
    TField* member = trans.FieldByName(QStringLiteral("MEMBER_TABLE_ID"));
    return member->IsNull() ? 0 : member->AsInteger();
}

}  // namespace

void TCustDuesActivityForm::StartQuickTransaction(int memberTableID) {
    // A transaction already open for this member is kept, so a repeated request does not start a
    // second one.
    if (TransactionMember(*engine_) == memberTableID)
        return;
    if (TDataForm* data = DataForm())
        OpenBatch(data->GetLastBatchID(), true);
    if (engine_->CreateATransaction(memberTableID)) {
        KeepMemberAndDuesReconciled();
        FocusChargeEntry();
    }
}

TCustDuesActivityForm* OpenPaymentScreen() {
    auto* main = qobject_cast<TCustomOVMainForm*>(TCustomMainForm::Instance());
    std::optional<TRedrawLock<TCustomOVMainForm>> lock;
    // Held until the function returns, so it covers the making and showing of the screen.
    if (main)
        lock.emplace(*main);
    THourglass hourglass;
    TCustDuesActivityForm* screen = TCustDuesActivityForm::FindDuesActivityForm();
    if (screen)
        TFormUtility::ShowForm(kDuesForm);
    else if (main)
        main->OpenDuesActivityForm();
    else
        TFormUtility::ShowForm(kDuesForm);
    // Looked up again, because the screen may have been created after the first lookup.
    return TCustDuesActivityForm::FindDuesActivityForm();
}

namespace {

// Shows the payment screen (made through the main window, or the form registry without one) and runs
// `then` on it.
void OnPaymentScreen(const std::function<void(TCustDuesActivityForm&)>& then) {
    if (TCustDuesActivityForm* screen = OpenPaymentScreen())
        then(*screen);
}

}  // namespace

void OpenPaymentScreenOnMember(int memberTableID) {
    OnPaymentScreen([memberTableID](TCustDuesActivityForm& screen) { screen.StartQuickTransaction(memberTableID); });
}

void OpenPaymentScreenOnTransaction(int batchID, int transactionID, bool rememberBatch) {
    OnPaymentScreen([=](TCustDuesActivityForm& screen) {
        screen.OpenBatch(batchID, rememberBatch);
        screen.OpenTransActionAndDetails(transactionID);
    });
}

void InstallQuickTransactionOpener() {
    SetQuickTransactionOpener(&OpenPaymentScreenOnMember);
    SetTransactionOpener(&OpenPaymentScreenOnTransaction);
}
