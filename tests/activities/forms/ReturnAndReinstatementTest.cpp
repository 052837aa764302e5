// Return from withdrawal (the first period to pay and its minimum, the return as the other type that
// drops the charges, the "PBF" charge added and paid once) and reinstatement (earlier reinstatement
// fees deleted, every required charge payable now, the death-benefit charge kept out of the save).
#include "support/activities/StatusFormFixture.h"

#include "activities/forms/ActivityReturnWithdrawal.h"
#include "activities/forms/ORVUActivityReinstatement.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "records/controls/DBControls.h"

#include <QDateEdit>

namespace activities::test {
namespace {

// Tests two ways back into membership, with member 7 given status 'W' for the return and 'I' for
// the reinstatement before the form is opened. The setup adds the charge types, items and
// requirements the forms work from. Choosing the activity then fills the charge lists, which the
// tests read through Paid() and Unpaid() as entries of the form "code:quantity". Unless a test
// changes them, the expected dates follow from dues paid through December 2023 and a batch period
// of March 2024.
class ReturnFromWithdrawal : public StatusFormFixture {
protected:
    void SetUp() override {
        StatusFormFixture::SetUp();
        // The office's return activity "A" (the one "PBF" may be paid in), for withdrawn members.
        AddActivityType(*db_, "A", 30, "Return", "MEMBER_STATUS_CODE = 'W'", "TActivityReturnWithdrawalForm", "A");
        // Matching on code and item number lets this run whether or not item 1 of 'D' is already
        // there.
        Exec("update or insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, "
             "DATE_VARIABLE_TYPE) values ('D', 1, 'T', 'WorkCalc', 'M') matching (CHARGE_CODE, ITEM_NUMBER)");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, ACTIVE_CHARGE) values ('PBF', NULL, 6, 'T')");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME) values ('PBF', 1, 'T', 'WorkCalc')");
        // The items go before the charges they point to. With these gone, the dues in the unpaid
        // list come from the activity.
        Exec("delete from CHARGE_ITEM where CHARGE_TABLE_ID in (101, 102)");
        Exec("delete from CHARGE where CHARGE_TABLE_ID in (101, 102)");
        Exec("update MEMBER set MEMBER_STATUS_CODE = 'W' where MEMBER_TABLE_ID = 7");
        AddRequirement({.activity = "A", .charge = "D", .method = 1, .offset = 1});
    }
    TActivityReturnWithdrawalForm& Form() { return FormAs<TActivityReturnWithdrawalForm>(); }
    void Start() {
        StartOnMember7();
        Choose("Return");
    }
    void CheckReturnAsOtherType(bool on) {
        // click() toggles the box, so the argument is the state expected afterwards, not one that
        // is set; calls must alternate between true and false. A failed ASSERT leaves only this
        // helper, not the test.
        Form().ReturnAsDiffTypeCheck->click();
        ASSERT_EQ(module->ActivityDetailsPDS.FieldByName("RETURN_AS_A_TYPE")->AsBoolean(), on);
    }
    QStringList CodesOf(const QStringList& charges) {
        QStringList out;
        for (const QString& c : charges)
            out << c.section(u':', 0, 0);
        return out;
    }
};

TEST_F(ReturnFromWithdrawal, DuesRestartAfterTheLastPaidPeriodAndPBFIsAddedAndPaid) {
    Start();
    TActivityReturnWithdrawalForm& form = Form();
    EXPECT_EQ(form.MasterActivityDatePeriodSpin->MinValue(), PeriodToString(ptMonthly, QDate(2024, 1, 31)))
        << "paid through December: January is the earliest first period";
    EXPECT_TRUE(form.MasterActivityDatePeriodSpin->isEnabled());
    // 31 March 2024 is a Sunday, so the working days end on Friday the 29th. Dues restart with
    // March, so 'D' is set as paid through 29 February, while the real last paid period, December,
    // is kept in the details.
    EXPECT_EQ(form.CurrentEffectiveDuesDate(), QDate(2024, 3, 29)) << "the batch period's last working day";
    EXPECT_EQ(Chooser().Charges().GetPaidThruDate("D"), QDate(2024, 2, 29)) << "the period before the first one to pay";
    EXPECT_EQ(module->ActivityDetailsPDS.FieldByName("Old_Paid_Thru_Date")->AsDate(), QDate(2023, 12, 31));
    EXPECT_EQ(Paid(), QStringList{"PBF:1"}) << Messages().toStdString();
    EXPECT_TRUE(CodesOf(Unpaid()).contains("D")) << Unpaid().join(",").toStdString();
}

TEST_F(ReturnFromWithdrawal, ADefaultBeforeThePeriodAfterTheLastPaidOneMovesForward) {
    // Paid through April puts the earliest first period at May, later than the March default of
    // the batch. The date moves to 31 May, itself a working day, and 'D' stays at 30 April, the
    // period before it.
    Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2024-04-30', CHARGE_THRU_DATE = '2024-04-30' "
         "where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    Start();
    EXPECT_EQ(Form().CurrentEffectiveDuesDate(), QDate(2024, 5, 31));
    EXPECT_EQ(module->TransactionBDS.FieldByName("EFFECTIVE_DATE")->AsDate(), QDate(2024, 5, 31));
    EXPECT_EQ(Form().MasterActivityDatePeriodSpin->MinValue(), PeriodToString(ptMonthly, QDate(2024, 5, 31)));
    EXPECT_EQ(Chooser().Charges().GetPaidThruDate("D"), QDate(2024, 4, 30));
}

TEST_F(ReturnFromWithdrawal, ReturningAsTheOtherTypeDropsTheChargesAndClearingItBringsThemBackWithOnePBF) {
    Start();
    // Start has already added and paid one PBF. Checking the box must take it away, so that
    // clearing the box can add it again without ending at two; the later comparison is with the
    // whole list, so a second entry would fail it.
    CheckReturnAsOtherType(true);
    EXPECT_TRUE(Unpaid().isEmpty()) << Unpaid().join(",").toStdString();
    EXPECT_TRUE(Paid().isEmpty()) << "no PBF while returning as the other type";
    CheckReturnAsOtherType(false);
    EXPECT_TRUE(CodesOf(Unpaid()).contains("D")) << Unpaid().join(",").toStdString();
    EXPECT_EQ(Paid(), QStringList{"PBF:1"}) << "added and paid once, never twice";
    EXPECT_EQ(Form().ReturnAsDiffTypeLabel->text(), "This member will return as an \"BA\" member");
}

TEST_F(ReturnFromWithdrawal, AMemberWhoHadAPBFGetsNoSecond) {
    // The charge is added as unpaid and then marked as applied to a payment, before the member is
    // opened, so the form meets a PBF already settled in the past.
    AddUnpaid(150, "PBF", nullptr, 1, "25", 0);
    Exec("update CHARGE set APPLIED = 'T', PAYMENT_TABLE_ID = 600 where CHARGE_TABLE_ID = 150");
    Start();
    EXPECT_FALSE(CodesOf(Paid()).contains("PBF")) << Paid().join(",").toStdString();
    EXPECT_FALSE(CodesOf(Unpaid()).contains("PBF")) << Unpaid().join(",").toStdString();
}

class Reinstatement : public StatusFormFixture {
protected:
    void SetUp() override {
        StatusFormFixture::SetUp();
        for (const char* code : {"R-IO", "R-LU"}) {
            Exec(QStringLiteral("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, ACTIVE_CHARGE) values "
                                "('%1', NULL, 7, 'T')")
                     .arg(QString::fromLatin1(code)));
            Exec(QStringLiteral("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME) values "
                                "('%1', 1, 'T', 'WorkCalc')")
                     .arg(QString::fromLatin1(code)));
        }
        Exec("update CHARGE_TYPE set DATE_VARIABLE_TYPE = 'C' where CHARGE_CODE = 'DB'");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
             "values ('DB', 1, 'T', 'WorkCalc', 'C')");
        // Fees left unpaid by an earlier attempt, of another transaction.
        AddUnpaid(160, "R-IO", nullptr, 1, "50", 0);
        AddUnpaid(161, "R-LU", nullptr, 1, "30", 0);
        // The requirement carries bit 32; the first test below expects the bit to be cleared once
        // the activity is chosen.
        AddRequirement({.activity = "RI", .charge = "MO", .controlFlag = 32});
        Exec("update MEMBER set MEMBER_STATUS_CODE = 'I' where MEMBER_TABLE_ID = 7");
    }
    int FlagOf(const char* code) {
        TClientDataSet view;
        view.CloneCursor(module->UnpaidChargeBDS);
        // -1 stands for no such charge. It has all bits set, so -1 & 32 gives 32 and not 0: check
        // for a value of at least 0 before testing a bit.
        return view.Locate("CHARGE_CODE", code) ? view.FieldByName("CONTROL_FLAG")->AsInteger() : -1;
    }
};

TEST_F(Reinstatement, MakesTheMemberActiveDeletesEarlierFeesAndLetsTheRequiredChargesBePaid) {
    StartOnMember7();
    Choose("Reinstatement");
    EXPECT_EQ(MemberText("MEMBER_STATUS_CODE"), "A");
    const QStringList unpaid = Unpaid();
    EXPECT_FALSE(unpaid.join(",").contains("R-IO")) << unpaid.join(",").toStdString();
    EXPECT_FALSE(unpaid.join(",").contains("R-LU"));
    ASSERT_GE(FlagOf("MO"), 0) << unpaid.join(",").toStdString() << Messages().toStdString();
    EXPECT_EQ(FlagOf("MO") & 32, 0) << "a required charge may be paid in the reinstatement";
    EXPECT_TRUE(unpaid.join(",").contains("DB")) << "the death benefit is offered";
}

TEST_F(Reinstatement, TheDeathBenefitIsKeptOutOfTheSaveAndComesBackWithItsQuantity) {
    StartOnMember7();
    Choose("Reinstatement");
    auto& form = FormAs<TActivityReinstatementForm>();
    ASSERT_TRUE(Unpaid().contains("DB:2")) << Unpaid().join(",").toStdString() << Messages().toStdString();
    // The two hooks are called directly, without a save in between. BeforeSave takes DB out of the
    // unpaid list, and AfterSave must put it back with the same quantity of 2, not merely the
    // code.
    form.BeforeSave();
    EXPECT_FALSE(Unpaid().join(",").contains("DB"));
    form.AfterSave();
    EXPECT_TRUE(Unpaid().contains("DB:2")) << Unpaid().join(",").toStdString();
}

}  // namespace
}  // namespace activities::test
