// The payment-only activity (its address tab and the address-changed mark), the withdrawal (the
// period after the last paid one, the Activity tab kept while it is open) and the paid-thru reset base
// (a date of another month moves the required charges' paid-through dates, one of the same month
// does not).
#include "support/activities/StatusFormFixture.h"

#include "activities/forms/ActivityPaymentOnly.h"
#include "activities/forms/ActivityWithdrawal.h"
#include "activities/forms/CustORVUActivityPaidThruReset.h"
#include "dues/activity/DuesActivityHost.h"
#include "entry/payment/DuesActivityForm.h"
#include "framework/periods/tvnDBPeriodSpin.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

namespace activities::test {
namespace {

// Exercises the withdrawal, paid-through reset and payment-only forms on member 7. For the first
// two, the tests check where the effective date comes from (the last paid period, the batch or the
// date picker) and, for the reset, how it moves the paid-through date. For payment-only, they
// check which changed fields mark the transaction and what the address check asks of a corrector.
// Opening the member already brings up the payment-only form, so its tests choose no activity.
// Member rows, options, form registration and corrector have to be in place before StartOnMember7.
class WithdrawalForm : public StatusFormFixture {};

TEST_F(WithdrawalForm, TakesEffectThePeriodAfterThePaidThroughDateAndKeepsTheActivityTab) {
    StartOnMember7();
    Choose("Withdrawal");
    auto& withdrawal = FormAs<TActivityWithdrawalForm>();
    EXPECT_EQ(module->TransactionBDS.FieldByName("EFFECTIVE_DATE")->AsDate(), QDate(2024, 1, 31))
        << "paid through December: January is the first period withdrawn";
    EXPECT_EQ(withdrawal.CurrentEffectiveDuesDate(), QDate(2024, 1, 31));
    // The maximum equals the current period and the spin is read-only, so the user cannot push the
    // withdrawal past the first unpaid month.
    EXPECT_EQ(withdrawal.MasterActivityDatePeriodSpin->MaxValue(), PeriodToString(ptMonthly, QDate(2024, 1, 31)));
    EXPECT_TRUE(withdrawal.MasterActivityDatePeriodSpin->isReadOnly());
    EXPECT_TRUE(form->DenyPaymentTab()) << "no payment goes with a withdrawal";
    // Asks for the payment page in code; the form has to stay on the Activity tab and not merely
    // report that the page is denied.
    form->ShowPage("PaymentSheet");
    EXPECT_EQ(form->DuesActivityPageControl->currentWidget(), form->ActivitySheet);
    Choose("Payment Only");
    EXPECT_FALSE(form->DenyPaymentTab()) << "closing the withdrawal lets the payment page be used again";
}

TEST_F(WithdrawalForm, SavedRecordsTheOldStatusTheNewOneAndTheLastWithdrawal) {
    StartOnMember7();
    Choose("Withdrawal");
    const int trans = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    Save();
    // The save has to reach four tables: the transaction gets its code, the member the new status
    // 'W', the details the status 'A' held before, and LAST_ACTIVITY_VALUE the date 31 January,
    // which is the effective date seen in the test before.
    ASSERT_EQ(Stored(QStringLiteral("select ACTIVITY_CODE from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(trans)),
              "WD")
        << Messages().toStdString();
    EXPECT_EQ(Stored("select MEMBER_STATUS_CODE from MEMBER where MEMBER_TABLE_ID = 7"), "W");
    EXPECT_EQ(Stored(QStringLiteral("select v.PARAMETER_STRING from ACTIVITY_DETAIL_VALUE v where v.TRANSACTION_TABLE_ID = "
                                    "%1 and v.PARAMETER_CODE = 'Old_Member_Status'")
                         .arg(trans)),
              "A");
    EXPECT_EQ(db_->Scalar("select PARAMETER_DATE from LAST_ACTIVITY_VALUE where MEMBER_TABLE_ID = 7 and PARAMETER_CODE = 'WD'")
                  .toDate(),
              QDate(2024, 1, 31));
}

TEST_F(WithdrawalForm, AMemberWithoutAPaidThroughDateWithdrawsAsOfTheBatch) {
    // The items go before their charges. The paid-through row of 'D' goes as well, since the
    // January date is otherwise derived from it; without it the date falls back to 29 March 2024,
    // the last working day of the batch's month.
    Exec("delete from CHARGE_ITEM where CHARGE_TABLE_ID in (101, 102)");
    Exec("delete from CHARGE where CHARGE_TABLE_ID in (101, 102)");
    Exec("delete from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    StartOnMember7();
    Choose("Withdrawal");
    auto& withdrawal = FormAs<TActivityWithdrawalForm>();
    EXPECT_EQ(module->TransactionBDS.FieldByName("EFFECTIVE_DATE")->AsDate(), QDate(2024, 3, 29)) << Messages().toStdString();
    EXPECT_EQ(withdrawal.CurrentEffectiveDuesDate(), QDate(2024, 3, 29));
}

// The reset base under a registered name of its own, for activity "PR" requiring 'D'.
class TResetForm : public TCustORVUActivityPaidThruResetForm {
public:
    // The same name is given here, at the registration and in the activity type. The activity type
    // refers to its form by that name, so the three must match.
    explicit TResetForm(QWidget* parent) : TCustORVUActivityPaidThruResetForm(parent, QStringLiteral("TResetForm")) {}
};

class PaidThruResetForm : public StatusFormFixture {
protected:
    void SetUp() override {
        StatusFormFixture::SetUp();
        RegisterActivityFormClass("TResetForm", [](QWidget* parent) -> TCustomActivityForm* { return new TResetForm(parent); });
        AddActivityType(*db_, "PR", 30, "Reset", QString(), "TResetForm", "A");
        AddRequirement({.activity = "PR", .charge = "D", .preload = "F"});
    }
    QDate MemberDuesPaidThru() { return Chooser().Charges().GetPaidThruDate("D"); }
};

TEST_F(PaidThruResetForm, ADateOfAnotherMonthMovesThePaidThroughDatesAndOneOfTheSameMonthDoesNot) {
    StartOnMember7();
    Choose("Reset");
    auto& reset = FormAs<TResetForm>();
    const QDate before = MemberDuesPaidThru();
    // The start has to be in March, or 5 March would not be a date of the same month.
    ASSERT_EQ(reset.CurrentEffectiveDuesDate().month(), 3) << Messages().toStdString();
    reset.EffectiveDatePicker->setDate(QDate(2024, 3, 5));
    // Setting the date in code does not close the calendar, so the handler that applies the chosen
    // date is called by hand.
    reset.EffectiveDatePickerCloseUp();
    EXPECT_EQ(MemberDuesPaidThru(), before) << "the same month changes nothing";
    EXPECT_EQ(reset.CurrentEffectiveDuesDate().month(), 3);
    // Only the month of the chosen day counts for the dues: 10 May gives a paid-through date of 31
    // May.
    reset.EffectiveDatePicker->setDate(QDate(2024, 5, 10));
    reset.EffectiveDatePickerCloseUp();
    EXPECT_EQ(reset.CurrentEffectiveDuesDate().month(), 5);
    EXPECT_EQ(MemberDuesPaidThru(), QDate(2024, 5, 31)) << "the requirement's code follows the effective date";
}

class PaymentOnlyForm : public StatusFormFixture {};

TEST_F(PaymentOnlyForm, MarksTheTransactionOnlyWhenAnAddressFieldChanged) {
    // Street and city count as address; the e-mail is a change of the member too but must not set
    // the mark. A null field name means that nothing is edited.
    const struct {
        const char* name;
        const char* field;
        const char* value;
        bool marked;
    } cases[] = {
        {"the street changed", "ADDRESS_1_MIXED", "12 Elm Street", true},
        {"the city changed", "CITY_MIXED", "Springfield", true},
        {"only the e-mail changed", "HOME_E_MAIL", "anna@example.org", false},
        {"nothing changed", nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOnMember7();
        auto& payment = FormAs<TActivityPaymentForm>();
        EXPECT_TRUE(payment.MasterActivityDatePeriodSpin->isHidden());
        EXPECT_GE(payment.ActivityPageControl->indexOf(payment.AddressSheet), 0);
        if (c.field) {
            module->MemberBDS.Edit();
            module->MemberBDS.FieldByName(c.field)->SetAsString(c.value);
            module->MemberBDS.Post();
        }
        module->TransactionBDS.Edit();
        // Cleared first, so that the bit tested afterwards can only come from PostMemberChanges.
        module->TransactionBDS.FieldByName("STATUS")->SetAsInteger(0);
        ASSERT_TRUE(Chooser().PostMemberChanges());
        EXPECT_EQ((module->TransactionBDS.FieldByName("STATUS")->AsInteger() & TransactionStatus::AddressChanged) != 0,
                  c.marked);
        TearDown();
        SetUp();
    }
}

TEST_F(PaymentOnlyForm, TheCheckButtonShowsOnlyWithAnActiveCorrector) {
    StartOnMember7();
    auto& payment = FormAs<TActivityPaymentForm>();
    EXPECT_TRUE(payment.AddressButton->isHidden()) << "no corrector installed";
}

// A corrector that records what "Check" asked of it.
class TRecordingCorrector : public IDuesAddressCorrector {
public:
    int verifications = 0;
    bool verifiedOnce = false;
    bool Active() const override { return true; }
    bool AddressEnabled() const override { return true; }
    int AddressMode() const override { return 2; }
    bool DivisionEnabled() const override { return true; }
    int DivisionMode() const override { return 2; }
    bool AddressVerifiedOnce() const override { return verifiedOnce; }
    void SetAddressVerifiedOnce() override { verifiedOnce = true; }
    bool AddressOption() const override { return true; }
    bool DistrictOption(const QString&) const override { return false; }
    bool DeleteDivisionIfNoMatch() const override { return false; }
    // Counts the call and returns 31 through the comma operator. GetReturnDescription turns that
    // code into "Verified (31)", which ties the form's report to this result.
    int VerifyDatasetAddress() override { return ++verifications, 31; }
    QString GetReturnDescription(int code) const override { return QStringLiteral("Verified (%1)").arg(code); }
    bool DatasetAddressIsChanged() const override { return false; }
    bool GetUseGoogleAPI() const override { return false; }
    QString GetDistrictFromDatasetZip(const QString&, const QString&) override { return {}; }
    QString GetCounty() const override { return {}; }
};

TEST_F(PaymentOnlyForm, CheckVerifiesTheAddressOnlyWhereTheOfficeVerifiesInteractively) {
    // The two options act separately: with addresses off, nothing is verified but the divisions
    // are still updated. With both off, the button stays visible, yet a click verifies nothing and
    // leaves the report empty.
    const struct {
        const char* name;
        const char* address;
        const char* division;
        int verifications;
        QStringList report;
    } cases[] = {
        {"both on", "T", "T", 1, {"Verified (31)", "Divisions updated"}},
        {"addresses off", "F", "T", 0, {"Divisions updated"}},
        {"both off", "F", "F", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingCorrector corrector;
        // The module is lent a pointer to a local object. It must be set before the member is
        // opened, as the form decides by it whether to show the button.
        module->AddressCorrector = &corrector;
        options.insert("InteractiveAddressEnabled", c.address);
        options.insert("InteractiveDivisionEnabled", c.division);
        StartOnMember7();
        form->DuesActivityPageControl->setCurrentWidget(form->ActivitySheet);
        QApplication::processEvents();
        auto& payment = FormAs<TActivityPaymentForm>();
        EXPECT_FALSE(payment.AddressButton->isHidden()) << "an active corrector shows the button";
        payment.AddressButton->click();
        EXPECT_EQ(corrector.verifications, c.verifications);
        EXPECT_EQ(corrector.verifiedOnce, c.verifications > 0) << "saving does not verify the same address again";
        EXPECT_EQ(payment.CheckReport, c.report);
        // Cleared while the corrector still exists, because it goes out of scope at the end of the
        // pass and neither TearDown nor the next case may reach it through the module.
        module->AddressCorrector = nullptr;
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace activities::test
