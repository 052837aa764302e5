// The payment screen's side of the quick-pay panel: preparing it at the first show when the mode is
// on, keeping the user's choice of rows, and recomputing the rows when the transaction changes.
#include "entry/payment/CustDuesActivityForm.h"
#include "entry/payment/quickpay/QuickPayPanel.h"

#include "framework/properties/csPropertySaver.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

TcsPropertySaver* QuickPaySaver(TCustDuesActivityForm& form) {
    auto* saver = form.findChild<TcsPropertySaver*>(QStringLiteral("QuickPaySaver"), Qt::FindDirectChildrenOnly);
    if (saver)
        return saver;
    saver = new TcsPropertySaver(&form);
    saver->setObjectName(QStringLiteral("QuickPaySaver"));
    saver->SetAutoLoad(alNone);
    saver->SetAutoStore(asNone);
    saver->SetItems({QStringLiteral("QuickPayFieldList")});
    return saver;
}

// A store that cannot be read or written keeps the list the screen has; it is no reason to stop.
template <typename F> void Quietly(F&& work) {
    try {
        work();
    } catch (...) {
    }
}

}  // namespace

void TCustDuesActivityForm::SetQuickPayFieldList(const QString& list) {
    quickPayFieldList_ = list;
    if (QuickPayPanel)
        QuickPayPanel->Rows().ApplyUserList(list);
}

void TCustDuesActivityForm::PrepareQuickPay() {
    if (!UseQuickPay || QuickPayPanel)
        return;
    QuickPayPanel = new TQuickPayPanel(*this, PaymentSheet);
    if (auto* layout = qobject_cast<QBoxLayout*>(PaymentSheet->layout()))
        layout->insertWidget(0, QuickPayPanel);
    TcsPropertySaver* saver = QuickPaySaver(*this);
    Quietly([saver] { saver->Load(); });
    QuickPayPanel->ListChanged = [this, saver](const QString& list) {
        quickPayFieldList_ = list;
        Quietly([saver] { saver->Store(); });
    };
    QuickPayPanel->Rows().ApplyUserList(quickPayFieldList_);
    QuickPayPanel->Rows().Open();
    QuickPayPanel->show();
    RecalcQuickPayPaidThru();
}

void TCustDuesActivityForm::LocateAndRecalcQuickPaidThru(const QString& /*chargeCode*/) {
    if (!UseQuickPay || !QuickPayPanel)
        return;
    QuickPayPanel->FollowGrid();
    QuickPayPanel->Rows().RecalcRow();
    QuickPayPanel->RefreshGrid();
}

void TCustDuesActivityForm::RecalcQuickPayPaidThru() {
    if (!UseQuickPay || !QuickPayPanel)
        return;
    QuickPayPanel->Rows().RecalcAllRows();
    QuickPayPanel->RefreshGrid();
}
