// What other screens ask of the payment screen beyond its commands: re-reading the engine's option
// settings, opening the user's last batch, and keeping the receipt-batch screen current.
#include "entry/payment/CustDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"

std::function<void(int batchID, int transID)> TCustDuesActivityForm::RefreshBatchScreen;

void TCustDuesActivityForm::ReinitializeDuesActivityGlobals() {
    if (TCustDuesActivityDataForm* engine = TCustDuesActivityDataForm::Instance())
        engine->InitializeGlobals();
}

void TCustDuesActivityForm::SearchTransAndGo() {
    OpenBatch(engine_->OptionValue ? engine_->OptionValue(QStringLiteral("LastBatchID")).toInt() : 0, true);
}

void TCustDuesActivityForm::RefreshBatchNGo(int batchID, int transID) {
    if (!RefreshBatchScreen)
        return;
    // The batch screen only follows this one; its trouble must not stop the payment in hand.
    try {
        RefreshBatchScreen(batchID, transID);
    } catch (...) {
    }
}
