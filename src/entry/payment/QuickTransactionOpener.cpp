#include "entry/payment/QuickTransactionOpener.h"

#include "entry/payment/CustDuesActivityForm.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "framework/registry/Formutil.h"
#include "records/features/QuickTransaction.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/CommandScopes.h"
#include "shell/mainwindow/product/CustOVMAIN.h"

#include <optional>

namespace {

const QString kDuesForm = QStringLiteral("TDuesActivityForm");

int TransactionMember(TCustDuesActivityDataForm& engine) {
    TtvnBatchSQLDataset& trans = engine.TransactionBDS;
    if (!trans.Active() || trans.IsEmpty())
        return 0;
    TField* member = trans.FieldByName(QStringLiteral("MEMBER_TABLE_ID"));
    return member->IsNull() ? 0 : member->AsInteger();
}

}  // namespace

void TCustDuesActivityForm::StartQuickTransaction(int memberTableID) {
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
    return TCustDuesActivityForm::FindDuesActivityForm();
}

void OpenPaymentScreenOnMember(int memberTableID) {
    if (TCustDuesActivityForm* screen = OpenPaymentScreen())
        screen->StartQuickTransaction(memberTableID);
}

void InstallQuickTransactionOpener() { SetQuickTransactionOpener(&OpenPaymentScreenOnMember); }
