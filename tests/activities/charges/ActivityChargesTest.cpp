#include "activities/charges/ActivityCharges.h"
#include "activities/model/ActivityModel.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/DatabaseError.h"
#include "support/activities/ActivityFixture.h"

#include <gtest/gtest.h>

namespace activities::test {
namespace {

// The module whose payments can be told not to take (answering as if they had).
class TStubbornModule : public TCustDuesActivityDataForm {
public:
    bool PaymentsDoNotTake = false;
    bool PayCharge() override { return PaymentsDoNotTake ? true : TCustDuesActivityDataForm::PayCharge(); }
};

// Member 7's work charge W (25.00 a month) is paid and charged through February 2024; the batch is
// March 2024 and the activity's effective date its last working day.
class RequiredCharges : public ActivityFixture {
protected:
    void SetUp() override {
        ActivityFixture::SetUp();
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('FX', 'M', 20)");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
             "values ('FX', 1, 'T', 'NoSuchCalc', 'M')");
        Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
             "values (7, 'FX', '2024-02-29', '2024-02-29')");
    }
    // A new fixture database for the next case of a table.
    void Fresh() {
        charges.reset();
        TearDown();
        SetUp();
    }
    // Opens member 7's new transaction with the requirements of activity I narrowed to the member.
    void Start() {
        Open();
        NarrowRequirements(module->ActivityRequirementsBDS, QStringLiteral("I"), module->MemberBDS);
        charges = std::make_unique<TActivityCharges>(*module);
        charges->CurrentActivityCode = QStringLiteral("I");
        charges->CurrentBatchPeriod = QDate(2024, 3, 31);
        charges->CurrentEffectiveDuesDate = QDate(2024, 3, 29);
    }
    // The unpaid charges of a code the activity made: "quantity@period" each, oldest period first.
    QStringList Made(const char* code) {
        QStringList out;
        TClientDataSet view;
        view.CloneCursor(module->UnpaidChargeBDS);
        view.SetIndexFieldNames("PAID_THRU_DATE");
        for (view.First(); !view.Eof(); view.Next())
            if (view.FieldByName("CHARGE_CODE")->AsString() == QString::fromLatin1(code) &&
                (view.FieldByName("CONTROL_FLAG")->AsInteger() & ActivityFlag::CreatedByActivity))
                out << QStringLiteral("%1@%2").arg(view.FieldByName("CHARGE_QUANTITY")->AsInteger())
                           .arg(view.FieldByName("PAID_THRU_DATE")->AsDate().toString("yyyy-MM"));
        return out;
    }
    int Flags(int nth, const char* code) {
        TClientDataSet view;
        view.CloneCursor(module->UnpaidChargeBDS);
        view.SetIndexFieldNames("PAID_THRU_DATE");
        int seen = 0;
        for (view.First(); !view.Eof(); view.Next())
            if (view.FieldByName("CHARGE_CODE")->AsString() == QString::fromLatin1(code) && seen++ == nth)
                return view.FieldByName("CONTROL_FLAG")->AsInteger();
        return -1;
    }
    std::unique_ptr<TCustDuesActivityDataForm> MakeModule() override { return std::make_unique<TStubbornModule>(); }
    TStubbornModule& Stubborn() { return static_cast<TStubbornModule&>(*module); }
    std::unique_ptr<TActivityCharges> charges;
};

TEST_F(RequiredCharges, EachPaidThroughMethodFindsItsTargetAndCount) {
    struct Case { int method; const char* date; QStringList made; };
    const Case cases[] = {
        {0, "2024-05-31", {"3@2024-05"}},
        {1, "2024-05-31", {"3@2024-05"}},
        {2, "2024-05-31", {"3@2024-05"}},
        {3, "2024-05-31", {"1@2024-03"}},        // the batch period
        {4, "2024-01-31", {}},                   // two passes, each already charged through January
        {4, "1980-01-31", {"1@2024-03"}},        // no known target: one charge
        {5, "2024-05-31", {"4@2024-06"}},        // the period after the date
        {6, "2024-05-31", {"4@2024-06"}},        // one period to the end of the period
        {6, nullptr, {"1@2024-03"}},             // from the batch period moved by offset - 1
        {7, "2024-05-31", {"3@2024-05"}},        // three passes; the first charges through the target
        {8, "2024-05-31", {"4@2024-06"}},
        {0, nullptr, {"1@2024-03"}},             // no target: one charge of one
    };
    for (const Case& c : cases) {
        Fresh();
        AddRequirement({.charge = "W", .method = c.method, .date = c.date});
        Start();
        charges->CreateRequiredCharges(true);
        EXPECT_EQ(Made("W"), c.made) << "method " << c.method << " " << (c.date ? c.date : "none");
    }
}

TEST_F(RequiredCharges, PreloadDecidesWhichRowsAreMadeWithThePreloadCheck) {
    struct Case { const char* preload; bool check; bool hasCharge; int made; };
    const Case cases[] = {
        {"T", true, false, 1}, {"X", true, false, 1}, {"X", true, true, 0},
        {"F", true, false, 0}, {"F", false, false, 1}, {"", true, false, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        AddRequirement({.charge = "FE", .preload = c.preload});
        if (c.hasCharge)
            AddUnpaid(310, "FE", nullptr, 1, "10");
        Start();
        charges->CreateRequiredCharges(c.check);
        EXPECT_EQ(Made("FE").size(), c.made) << c.preload << " check " << c.check;
    }
}

TEST_F(RequiredCharges, APrepaidRequirementIsMadeOnlyWhenNotMetAndPaidAtOnce) {
    // The member's unpaid March charge of W is charged through.
    const char* chargedThroughMarch =
        "update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = '2024-03-31' where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'W'";
    Exec(chargedThroughMarch);
    // Met: the member is paid through the target and has an unpaid charge of the code (offset 0).
    AddRequirement({.charge = "W", .method = 0, .date = "2024-02-29", .prepay = "T"});
    AddUnpaid(311, "W", "2024-03-31", 1, "25");
    Start();
    charges->CreateRequiredCharges(true);
    EXPECT_TRUE(Made("W").isEmpty());
    // Not met: the target is later, so the earlier unpaid charge is paid off and a new one paid too.
    Fresh();
    Exec(chargedThroughMarch);
    AddRequirement({.charge = "W", .method = 0, .date = "2024-04-30", .prepay = "T"});
    AddUnpaid(311, "W", "2024-03-31", 1, "25");
    Start();
    charges->CreateRequiredCharges(true);
    EXPECT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 311)) << "the charge up to the target is paid off";
    int paidByActivity = 0;
    for (module->PaidChargeBDS.First(); !module->PaidChargeBDS.Eof(); module->PaidChargeBDS.Next())
        if (module->PaidChargeBDS.FieldByName("CONTROL_FLAG")->AsInteger() & ActivityFlag::CreatedByActivity)
            ++paidByActivity;
    EXPECT_EQ(paidByActivity, 1) << "the new charge is paid at once";
}

TEST_F(RequiredCharges, ARefusedCodeAndAnExemptActivityMakeNothing) {
    AddRequirement({.charge = "FE"});
    AddRequirement({.charge = "W", .order = 2});
    Start();
    charges->PermitThisCharge = [](const QString& code) { return code != "FE"; };
    charges->CreateRequiredCharges(true);
    EXPECT_TRUE(Made("FE").isEmpty());
    EXPECT_EQ(Made("W"), QStringList{"1@2024-03"});
    charges->ChargeIsExempt = [] { return true; };
    charges->CreateRequiredCharges(true);
    EXPECT_EQ(Made("W"), QStringList{"1@2024-03"}) << "an exempt activity skips every row";
}

TEST_F(RequiredCharges, ARestrictionPeriodSplitsTheChargesAndOnlyTheFirstKeepsItsRights) {
    Exec("update CHARGE_TYPE set RESTRICTION_PERIOD = 'Y' where CHARGE_CODE = 'W'");
    Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2024-03-31', CHARGE_THRU_DATE = '2024-03-31' "
         "where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'W'");
    AddRequirement({.charge = "W", .method = 0, .date = "2025-09-30", .mustBePaid = "T",
                    .controlFlag = ActivityFlag::FirstChargeOnly | ActivityFlag::CannotDelete});
    Start();
    charges->CreateRequiredCharges(true);
    EXPECT_EQ(Made("W"), (QStringList{"9@2024-12", "9@2025-09"}));
    const int rights = ActivityFlag::CannotDelete | ActivityFlag::MustBePaidNow;
    EXPECT_EQ(Flags(0, "W") & rights, rights);
    EXPECT_EQ(Flags(1, "W") & rights, 0);
}

TEST_F(RequiredCharges, AFailedComputationIsAWarningOnlyWhenItsFlagSaysSo) {
    AddRequirement({.charge = "W", .order = 1});
    AddRequirement({.charge = "FX", .order = 2, .controlFlag = ActivityFlag::FailureIsWarning});
    Start();
    module->Host = nullptr;
    charges->CreateRequiredCharges(true);
    EXPECT_EQ(Made("W"), QStringList{"1@2024-03"});
    EXPECT_TRUE(Made("FX").isEmpty());
    ASSERT_FALSE(module->UntoldMessages.isEmpty());
    EXPECT_TRUE(module->UntoldMessages.last().startsWith("A charge of type FX could not be made.\rThe problem was: "))
        << module->UntoldMessages.last().toStdString();
}

TEST_F(RequiredCharges, AFailureRollsEveryChargeOfTheCallBack) {
    AddRequirement({.charge = "W", .order = 1});
    AddRequirement({.charge = "FX", .order = 2});
    Start();
    const int before = module->UnpaidChargeBDS.RecordCount();
    EXPECT_ANY_THROW(charges->CreateRequiredCharges(true));
    EXPECT_EQ(module->UnpaidChargeBDS.RecordCount(), before);
    EXPECT_TRUE(Made("W").isEmpty());
}

TEST_F(RequiredCharges, UnknownDatesRefuseWithTheirMessages) {
    struct Case { int method; const char* message; };
    for (const Case& c : {Case{0, "Invalid Paid Thru Date"}, Case{2, "Missing or Invalid Charge Thru Date"}}) {
        Fresh();
        AddRequirement({.charge = "DI", .method = c.method, .date = "2024-05-31"});
        Start();
        try {
            charges->CreateRequiredCharges(true);
            ADD_FAILURE() << "method " << c.method << " made a charge without dates";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(RequiredCharges, MustBePaidChargesAskAndAreTheirTransactionsOwnOnThePaymentActivity) {
    AddUnpaid(312, "FE", nullptr, 1, "10", ActivityFlag::MustBePaidNow);
    Start();
    // Nobody to ask: the save ends silently.
    module->Host = nullptr;
    EXPECT_THROW(charges->CheckUnpaidChargesForFlags(), EAbort);
    // Asked and answered yes: the charge is paid and the save is told to look again.
    module->Host = &host;
    TDialogTestHook::Push(mrYes);
    EXPECT_FALSE(charges->CheckUnpaidChargesForFlags());
    EXPECT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 312));
    EXPECT_TRUE(charges->CheckUnpaidChargesForFlags());
}

TEST_F(RequiredCharges, PaymentsThatDoNotTakeStopTheLoopsWithAWord) {
    AddUnpaid(313, "FE", nullptr, 1, "10", ActivityFlag::MustBePaidNow);
    AddUnpaid(314, "W", "2024-03-31", 1, "25");
    Start();
    Stubborn().PaymentsDoNotTake = true;
    TDialogTestHook::Push(mrYes);
    EXPECT_THROW(charges->CheckUnpaidChargesForFlags(), dues::EDuesError);
    EXPECT_THROW(charges->PayOffAnyUnpaidCharges("W", QDate(2024, 4, 30)), dues::EDuesError);
}

}  // namespace
}  // namespace activities::test
