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

struct TTemplateRow {
    QString code;
    int quantity;
    double hours, rate;
    TMoney gross, unitCost;
};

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

double FloatOf(TDataSet& data, const char* name) {
    TField* field = data.FindField(QString::fromLatin1(name));
    return field && !field->IsNull() ? field->AsFloat() : 0.0;
}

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

bool TCustDuesActivityForm::DeleteUnpaidChargesOfCode(const QString& chargeCode, bool showRefusal) {
    TClientDataSet& unpaid = engine_->UnpaidChargeBDS;
    if (!unpaid.Active())
        return true;
    if (unpaid.IsEditing())
        unpaid.Post();
    for (int recNo = unpaid.ViewCount(); recNo >= 1; --recNo) {
        if (recNo > unpaid.ViewCount())
            continue;
        unpaid.SetRecNo(recNo);
        if (unpaid.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString().compare(chargeCode, Qt::CaseInsensitive) != 0)
            continue;
        try {
            unpaid.Delete();
        } catch (const std::exception& e) {
            if (unpaid.IsEditing())
                unpaid.Cancel();
            if (showRefusal)
                MessageDlg(QString::fromLocal8Bit(e.what()), mtError, mbOK);
            return false;
        }
    }
    return true;
}

void TCustDuesActivityForm::RepeatTemplateButtonClick() {
    TCustDuesActivityDataForm& e = *engine_;
    TClientDataSet& templ = e.TemplateCDS;
    if (FFormReadOnly || !templ.Active() || templ.IsEmpty())
        return;
    // The template is read first: paying charges moves the engine's data sets under it.
    std::vector<TTemplateRow> rows;
    for (int i = 1; i <= templ.ViewCount(); ++i)
        templ.PeekRecord(i, [&] {
            const int quantity = templ.FieldByName(QStringLiteral("ToPayQuantity"))->AsInteger();
            if (quantity != 0)
                rows.push_back({templ.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString(), quantity,
                                FloatOf(templ, "Hours"), FloatOf(templ, "Rate"), dues::Money(templ, "Gross"),
                                dues::Money(templ, "UnitCost")});
        });
    if (e.UnpaidChargeBDS.IsEditing())
        e.UnpaidChargeBDS.Post();
    // The unpaid grid is repainted once at the end, also after a failure.
    UnpaidChargeGrid->setUpdatesEnabled(false);
    struct Resume {
        QWidget* grid;
        ~Resume() { grid->setUpdatesEnabled(true); }
    } resume{UnpaidChargeGrid};
    bool stopped = false;
    try {
        // One save point over the whole repetition: when it stops, the payment is as it was before.
        TDuesSavePointScope points(e);
        e.UnpayAll();
        for (const TTemplateRow& row : rows) {
            if (!DeleteUnpaidChargesOfCode(row.code)) {
                points.Rollback();
                stopped = true;
                break;
            }
            MakeAKeyboardCharge(row.code, true, row.hours, row.rate, row.gross, QDate(), row.unitCost, row.quantity);
        }
    } catch (...) {
        if (e.PaymentBDS.Active())
            e.Recalc();
        throw;
    }
    if (stopped && e.PaymentBDS.Active())
        e.Recalc();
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
