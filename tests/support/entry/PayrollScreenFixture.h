/*
 * Adds what the screen needs to the database the base fixture has filled: the open-period options
 * and a second member. No form exists until a test calls Open, so a test can still change rows,
 * options or the registry folder's contents first. Open hands the form its user, its clock and its
 * timer before showing it. The test then acts through `screen` and `timer`, and reads the outcome
 * from the database with Rows or from the recorded dialogs with Shown.
 */
#pragma once
// The payroll-deduction screen on the fixture's batch: a private settings folder, open periods March to
// December 2024, a second member (8), the screen's start timer fired by the test, and recorded dialogs.
#include "entry/payroll/PayrollDeductionForm.h"
#include "entry/payment/DebounceTimer.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "support/entry/PayrollFixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

namespace payroll_test {

// The start timer, fired by the test.
class TestTimer : public IDebounceTimer {
public:
    void Start(int milliseconds) override { interval = milliseconds; }
    void Stop() override { interval = 0; }
    // The interval doubles as the running flag: after Start(50) the timer is active, and Stop sets
    // it back to 0. Fire does not look at it, so a test can also fire a stopped timer.
    bool IsActive() const override { return interval > 0; }
    void Fire() {
        if (OnTimeout)
            OnTimeout();
    }
    int interval = 0;
};

class PayrollScreenFixture : public PayrollFixture {
protected:
    void SetUp() override {
        PayrollFixture::SetUp();
        TRegistry::SetStoreFolder(registry.path());
        Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('FirstOpenPeriod', '2024-03-31')");
        Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LastOpenPeriod', '2024-12-31')");
        Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, LOCAL_CODE, "
             "MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, CARD_NUMBER, JOB_CLASS_CODE, CREDIT_BALANCE) values (8, 'BELL', "
             "'Bell', 'Ben', '0123', 'A', 'A', '5502', 'JRN', 0)");
        Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (8, 'D', "
             "'2023-12-31')");
    }
    // The form goes first, while the settings folder and the base fixture's database are still in
    // place for anything it does on closing.
    void TearDown() override {
        screen.reset();
        TRegistry::SetStoreFolder(QString());
        PayrollFixture::TearDown();
    }
    void Open() {
        screen = std::make_unique<TPayrollDeductionForm>();
        screen->UserCode = QStringLiteral("OVEXP");
        screen->BatchRules.UserCode = QStringLiteral("OVEXP");
        screen->Amounts.LocalNumber = QStringLiteral("0123");
        screen->MyChargeCalcForm.Today = [] { return QDate(2024, 3, 15); };
        screen->BatchRules.Today = [] { return QDate(2024, 3, 15); };
        screen->BatchRules.PeriodOption = StoredPeriodOption();
        // The form takes ownership of the timer; the raw pointer kept here is valid only while the
        // form holds it.
        auto owned = std::make_unique<TestTimer>();
        timer = owned.get();
        screen->SetAutoStartSelectBatchTimer(std::move(owned));
        // The member is read at each call, so a test can change `chosenMember` after Open.
        screen->ChooseMember = [this] { return chosenMember; };
        screen->resize(1100, 600);
        screen->show();
        QApplication::processEvents();
    }
    int Rows(const QString& where = QString()) {
        // The condition goes into the statement as written, so it must be valid SQL; without one
        // every row is counted.
        return Scalar(QStringLiteral("select count(*) from WORKING_FEE") + (where.isEmpty() ? QString() : " where " + where))
                .toInt();
    }
    QStringList Shown() {
        QStringList texts;
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            texts << request.text;
        return texts;
    }
    QTemporaryDir registry;
    TDialogTestScope dialogs;
    std::unique_ptr<TPayrollDeductionForm> screen;
    TestTimer* timer = nullptr;
    int chosenMember = 8;
};

}  // namespace payroll_test
