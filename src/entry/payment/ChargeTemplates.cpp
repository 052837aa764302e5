// Charge templates: the pay-now charges saved for a member, and repeating them into the open payment.
#include "entry/payment/CustDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Keeps a widget laid exactly over another as that one moves and resizes.
class TOverlayFollower : public QObject {
public:
    TOverlayFollower(QWidget& under, QWidget& over) : QObject(&over), under_(under), over_(over) {
        under_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            over_.setGeometry(under_.geometry());
        return false;
    }

private:
    QWidget& under_;
    QWidget& over_;
};

}  // namespace

void TCustDuesActivityForm::SaveTemplateButtonClick() {
    if (FFormReadOnly)
        return;
    TCustDuesActivityDataForm& e = *engine_;
    if (e.UnpaidChargeBDS.IsEditing())
        e.UnpaidChargeBDS.Post();
    e.OpenTemplateFile();
    // The engine fills the template row by row and refuses at a charge of quantity 0, with the rows
    // before it already in: a refused save keeps the template that was there before.
    TClientDataSet& templ = e.TemplateCDS;
    std::vector<QVariantList> earlier;
    for (int i = 1; i <= templ.ViewCount(); ++i)
        templ.PeekRecord(i, [&] {
            QVariantList values;
            for (int f = 0; f < templ.FieldCount(); ++f)
                values << templ.Fields()[f]->Value();
            earlier.push_back(values);
        });
    try {
        e.SaveChargeTemplate();
    } catch (...) {
        if (templ.IsEditing())
            templ.Cancel();
        templ.EmptyDataSet();
        for (const QVariantList& values : earlier) {
            templ.Append();
            for (int f = 0; f < templ.FieldCount() && f < values.size(); ++f)
                templ.Fields()[f]->SetValue(values[f]);
            templ.Post();
        }
        SetBtnStates();
        throw;
    }
    SetBtnStates();
}

void TCustDuesActivityForm::RepeatTemplateButtonClick() {
    TCustDuesActivityDataForm& e = *engine_;
    TClientDataSet& templ = e.TemplateCDS;
    if (FFormReadOnly || !templ.Active() || templ.IsEmpty())
        return;
    if (!e.TemplateCharges().empty())
        SwitchToPaymentTab();
    // The unpaid grid is repainted once at the end, also after a failure.
    UnpaidChargeGrid->setUpdatesEnabled(false);
    struct Resume {
        QWidget* grid;
        ~Resume() { grid->setUpdatesEnabled(true); }
    } resume{UnpaidChargeGrid};
    const bool programmerQuantity = ProgrammerChangingQuantity;
    std::optional<std::vector<int>> made;
    try {
        made = e.ApplyChargeTemplate(KeyboardChargeSteps());
    } catch (...) {
        appendingUnpaid_ = false;
        ProgrammerChangingQuantity = programmerQuantity;
        if (e.PaymentBDS.Active())
            e.Recalc();
        throw;
    }
    ProgrammerChangingQuantity = programmerQuantity;
    if (e.PaymentBDS.Active())
        e.Recalc();
    RefreshCharges();
    if (made && !made->empty() && !SelectUnpaidCharge(made->back()))
        SelectPaidCharge(made->back());
}

void TCustDuesActivityForm::SetTemplateButtonStates() {
    TCustDuesActivityDataForm& e = *engine_;
    if (!e.TemplateCDS.Active())
        e.OpenTemplateFile();
    const bool member = e.MemberBDS.Active() && !e.MemberBDS.IsEmpty() &&
                        !e.MemberBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->IsNull();
    const bool hasTemplate = e.TemplateCDS.Active() && !e.TemplateCDS.IsEmpty();
    TField* activity = e.TransactionBDS.Active() && !e.TransactionBDS.IsEmpty()
                           ? e.TransactionBDS.FindField(QStringLiteral("ACTIVITY_CODE"))
                           : nullptr;
    // A new transaction without an activity yet is a payment.
    const bool payment = e.TransactionBDS.Active() && !e.TransactionBDS.IsEmpty() &&
                         (!activity || activity->AsString().isEmpty() || activity->AsString() == e.GetPaymentTransactionCode());
    QString hint;
    if (FFormReadOnly)
        hint = QStringLiteral("Form is read only");
    else if (!hasTemplate)
        hint = QStringLiteral("No template exists");
    else if (!member)
        hint = QStringLiteral("No member payment present");
    else if (!payment)
        hint = QStringLiteral("Template can only be applied to regular payments");
    const bool repeat = hint.isEmpty();
    RepeatTemplateButton->setEnabled(repeat);
    RepeatTemplateHintLabel->setToolTip(repeat ? QStringLiteral("Pay charges from the saved template") : hint);
    SaveTemplateButton->setEnabled(PayAllButton->isEnabled() && payment);
    // The label covers the button exactly and explains why it is disabled.
    if (!RepeatTemplateHintLabel->property("follows").toBool()) {
        RepeatTemplateHintLabel->setProperty("follows", true);
        new TOverlayFollower(*RepeatTemplateButton, *RepeatTemplateHintLabel);
    }
    RepeatTemplateHintLabel->setGeometry(RepeatTemplateButton->geometry());
    RepeatTemplateHintLabel->setVisible(RepeatTemplateButton->isVisible() && !repeat);
    RepeatTemplateHintLabel->raise();
}
