// The payment screen's operations that the activity chooser calls back through the engine's hand-over.
#include "entry/payment/CustDuesActivityForm.h"

#include "entry/payment/ActivityChooser.h"

#include <QTableWidget>

// The callbacks capture this screen by pointer, so whoever holds them must drop them before the
// screen is destroyed. SaveActivity passes on the result of SaveButtonClick, which gets no sender
// here.
IDuesPaymentScreen::TChoiceCalls TCustDuesActivityForm::ChoiceCalls() {
    TChoiceCalls calls;
    calls.RefreshBatchNGo = [this](int batchId, int transId) { RefreshBatchNGo(batchId, transId); };
    calls.SwitchToPaymentTab = [this] { SwitchToPaymentTab(); };
    calls.SaveActivity = [this] { return SaveButtonClick(nullptr); };
    calls.SetDuesFormReadOnly = [this](bool readOnly) { SetFormReadOnly(readOnly); };
    return calls;
}

// Schedules a repaint of the cells, which the viewport draws; the grid's contents are not
// reloaded.
void TCustDuesActivityForm::RepaintPaidChargeGrid() {
    if (PaidChargeGrid)
        PaidChargeGrid->viewport()->update();
}

// Without a chooser the hand-over is dropped, not kept for a later one.
void TCustDuesActivityForm::ConnectActivityChoice(const TActivityChoiceHandOver& handOver) {
    if (activityChooser_)
        activityChooser_->ConnectDataSetsAndMethods(handOver);
}
