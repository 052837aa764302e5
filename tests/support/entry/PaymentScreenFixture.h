#pragma once
// The payment screen over the dues fixture database (member 7 with unpaid dues 101 and 102 of 40.00,
// codes MO, QT, CT, OT, DI, W at 25.00 and FE at 10.00; batch 1 open, batch 2 closed), shown on the
// offscreen platform. Its quantity timer is a fake the test fires, and every message is answered
// with its first button and recorded.
#include "support/dues/DuesPayFixture.h"
#include "dues/edition/ORVUEXPDuesActivityData.h"
#include "entry/payment/DuesActivityForm.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>

namespace entry::test {

class FakeTimer : public IDebounceTimer {
public:
    bool active = false;
    int interval = 0;
    void Start(int ms) override {
        active = true;
        interval = ms;
    }
    void Stop() override { active = false; }
    bool IsActive() const override { return active; }
    void Fire() {
        active = false;
        if (OnTimeout)
            OnTimeout();
    }
};

class PaymentScreenFixture : public dues::test::DuesPayFixture {
protected:
    // The screen works on the program's engine: the union edition's layers, as the leaf makes it. A
    // fixture whose expectations are the generic engine's (a payment activity "P", a payment saved
    // without a payment type) clears leafEngine in its constructor and runs on the base engine.
    std::unique_ptr<TCustDuesActivityDataForm> MakeModule() override {
        if (!leafEngine)
            return DuesPayFixture::MakeModule();
        return std::make_unique<TORVUEXPDuesActivityDataForm>();
    }
    bool leafEngine = true;
    bool editionReceipts = false;
    void SetUp() override {
        // Member 7 is an active member of the home local, and the fixture's codes are active ones.
        options.insert(QStringLiteral("LocalNumber"), QStringLiteral("0048"));
        DuesPayFixture::SetUp();
        Exec("update MEMBER set MEMBER_STATUS_CODE = 'A', MEMBER_TYPE_CODE = 'A', LOCAL_CODE = '0048' "
             "where MEMBER_TABLE_ID = 7");
        Exec("update CHARGE_TYPE set ACTIVE_CHARGE = 'T'");
        TDialogTestHook::SetHandler([](const TDialogRequest& request) -> std::optional<TDialogAnswer> {
            if (request.buttons & mbOK)
                return TDialogAnswer{mrOk, {}};
            if (request.buttons & mbYes)
                return TDialogAnswer{mrYes, {}};
            return TDialogAnswer{mrCancel, {}};
        });
        // The member's dues are the pay fixture's stored unpaid 'D' charges, which the program's
        // engine would remove on opening.
        if (auto* edition = dynamic_cast<TORVUEXPDuesActivityDataForm*>(module.get()))
            edition->RemovesDefaultChargesOnOpen = false;
        form = std::make_unique<TDuesActivityForm>();
        // The generic screen's tests print no receipt; the edition's receipt tests keep its printing.
        if (!editionReceipts)
            form->PrintReceipt = nullptr;
        // The screen puts its batch chooser in; these tests script the batch choice instead.
        module->BatchSelectDialogFactory = [this] { return std::make_unique<dues::test::FakeBatchDialog>(batchScript); };
        auto fake = std::make_unique<FakeTimer>();
        timer = fake.get();
        form->SetQuantityTimer(std::move(fake));
        form->ChooseMember = [this](TCustDuesActivityForm&) {
            ++searches;
            return memberToChoose;
        };
        form->resize(900, 700);
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        form.reset();
        DuesPayFixture::TearDown();
    }
    // The screen on batch 1 with a new transaction of member 7, started through New.
    void StartOnMember7(int batch = 1) {
        form->OpenBatch(batch, false);
        form->StartWithNoTrans();
        memberToChoose = 7;
        form->NewTransButton->click();
        ASSERT_TRUE(module->TransactionBDS.Active()) << Messages().toStdString();
    }
    // On a new transaction of member 7, dues charge 101 paid with 40.00 in cash (the payment type
    // "Cash" is made when the database has none).
    void PayDues101InCash() {
        if (Scalar("select count(*) from PAYMENT_TYPE where PAYMENT_TYPE_CODE = 'Cash'").toInt() == 0)
            Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION, ALLOWED_FOR_MANUAL) values ('Cash', 'Cash', 'T')");
        StartOnMember7();
        ASSERT_TRUE(form->SelectUnpaidCharge(101));
        form->unpaidChargePaySB->click();
        TypeAmount("40.00");
        const int cash = form->PaymentTypeLookup->findData("Cash");
        ASSERT_GE(cash, 0);
        form->PaymentTypeLookup->setCurrentIndex(cash);
        emit form->PaymentTypeLookup->activated(cash);
    }
    QStringList UnpaidCodes() { return Column(*form->UnpaidChargeGrid, 1); }
    QStringList PaidIds() { return Ids(*form->PaidChargeGrid); }
    QStringList UnpaidIds() { return Ids(*form->UnpaidChargeGrid); }
    static QStringList Column(QTableWidget& grid, int column) {
        QStringList out;
        for (int row = 0; row < grid.rowCount(); ++row)
            out << grid.item(row, column)->text();
        return out;
    }
    static QStringList Ids(QTableWidget& grid) {
        QStringList out;
        for (int row = 0; row < grid.rowCount(); ++row)
            out << grid.item(row, 0)->data(Qt::UserRole).toString();
        return out;
    }
    QString Messages() {
        QStringList texts;
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            texts << request.text;
        return texts.join(QStringLiteral(" | "));
    }
    // The messages shown since the last call.
    QString NewMessages() {
        QStringList texts;
        const auto& shown = TDialogTestHook::Shown();
        for (size_t i = std::min(seenMessages_, shown.size()); i < shown.size(); ++i)
            texts << shown[i].text;
        seenMessages_ = shown.size();
        return texts.join(QStringLiteral(" | "));
    }
    size_t seenMessages_ = 0;
    void TypeCode(const QString& code) {
        form->ChargeTypeLookup->setText(code);
        emit form->ChargeTypeLookup->returnPressed();
    }
    void TypeAmount(const QString& amount) {
        form->PaymentAmountEdit->setText(amount);
        emit form->PaymentAmountEdit->editingFinished();
    }
    void Key(QWidget* target, int key, const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }

    std::unique_ptr<TDuesActivityForm> form;
    FakeTimer* timer = nullptr;
    int memberToChoose = 0;
    int searches = 0;
};

}  // namespace entry::test
