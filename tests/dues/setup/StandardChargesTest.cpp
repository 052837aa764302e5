// Standard charges over their three tables, the basic local dues amounts and the calculation-name
// repair, on a fixture database.
#include "dues/setup/charges/ChargeTypeEditor.h"
#include "dues/setup/charges/StandardCharges.h"
#include "support/NoBDEFixture.h"
#include "support/SecondAttachment.h"

using namespace dues;

namespace {

// Exercises the setup of charges by changing objects and then reading the stored columns back
// through SQL. A standard charge is spread over three tables, and Row joins them so that one
// string shows whether they still agree. Insert and Save share a TStandardChargeLast that carries
// the last amount into the next new charge, while Delete and ChangeCode depend on no charge using
// the code. Further tests cover the local dues amounts, the spelling of calculation names, and the
// flags and calculations of charge items.
class StandardChargeRules : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // The name given here comes back in the text that refuses an existing code.
        charges = std::make_unique<TStandardCharges>(*database_, QStringLiteral("Ostrivo Express"));
    }
    QString Row(const QString& code) {
        // Inner joins give no row, and so an empty string, if any of the three tables lacks the
        // code. CALC_NAME is replaced by '-' when null because one null would make the whole
        // concatenation null; the amount is shown in hundredths, so 5.00 reads 500.
        return Scalar(QStringLiteral("select C.DESCRIPTION || '|' || CI.DESCRIPTION || '|' || CI.LOCAL_CODE || '|' || "
                                     "coalesce(CI.CALC_NAME, '-') || '|' || cast(CF.CONSTANT_AMOUNT * 100 as integer) from CHARGE_TYPE C join CHARGE_TYPE_ITEM CI "
                                     "on CI.CHARGE_CODE = C.CHARGE_CODE join CHARGE_TYPE_ITEM_FORMULA CF on CF.CHARGE_CODE = C.CHARGE_CODE "
                                     "where C.CHARGE_CODE = '%1'")
                          .arg(code))
            .toString();
    }
    std::unique_ptr<TStandardCharges> charges;
};

TEST_F(StandardChargeRules, AFlatAmountOfNothingIsTheClerksToTypeAndALargerOneIsFixed) {
    TStandardChargeLast last;
    // No last amount has been set yet, so the new charge starts at 0 and takes UserSetCalc. The
    // code typed in small letters is stored in capitals.
    TStandardCharge row = charges->Insert(QStringLiteral("key"), last, QDate(2024, 3, 15));
    EXPECT_EQ(row.ChargeCode, "KEY");
    EXPECT_EQ(Row("KEY"), "Your description here.|Your description here.|KEY|UserSetCalc|0");
    EXPECT_EQ(Scalar("select IO_CODE from CHARGE_TYPE_ITEM where CHARGE_CODE = 'KEY'").toString(), "99");
    row.Description = QStringLiteral("Key deposit");
    row.ConstantAmount = QStringLiteral("5.00");
    // Save does three things checked below: it copies the description to both tables, drops
    // UserSetCalc now that the amount is above zero, and leaves 5.00 in last.
    charges->Save(row, last);
    EXPECT_EQ(Row("KEY"), "Key deposit|Key deposit|KEY|-|500");
    EXPECT_EQ(last.Amount, "5.00") << "the next new charge starts from it";
    EXPECT_EQ(charges->Insert(QStringLiteral("FOB"), last, QDate(2024, 3, 15)).ConstantAmount, "5.00");
    // Insert stores its row at once; FOB counts here although Save was not called for it.
    EXPECT_EQ(charges->Rows().size(), 2);
    try {
        charges->CheckNewCode(QStringLiteral("key"));
        // Reached only when nothing was thrown; without it, an accepted code would pass the test
        // silently.
        ADD_FAILURE() << "an existing code was accepted";
    } catch (const EChargeSetupError& e) {
        EXPECT_EQ(e.Message(), "Charge code KEY already exists.  If you feel this is in error, please call Ostrivo Express support.");
    }
    // Only the item table knows this code, and the check below spells it in mixed case, so both
    // the search of that table and the disregard for case are needed to refuse it.
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER) values ('ONLYITEM', 1)");
    EXPECT_THROW(charges->CheckNewCode(QStringLiteral("OnlyItem")), EChargeSetupError) << "any of the three tables";
}

TEST_F(StandardChargeRules, DeleteAndCodeChangeAreRefusedWhileChargesUseTheCode) {
    TStandardChargeLast last;
    // A starting amount above zero makes the charge fixed from the beginning, which is why Row
    // later shows '-' and 200 instead of UserSetCalc and 0.
    last.Amount = QStringLiteral("2.00");
    TStandardCharge row = charges->Insert(QStringLiteral("KEY"), last, QDate(2024, 3, 15));
    Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE) values (1, 1, 'KEY', '3/15/2024')");
    // The unary plus turns each lambda into a plain function pointer. Two lambdas have different
    // types, and the braced list needs a single one.
    for (auto attempt : {+[](TStandardCharges& c, TStandardCharge& r) { c.Delete(r); },
                         +[](TStandardCharges& c, TStandardCharge& r) { c.ChangeCode(r, QStringLiteral("NEWKEY")); }}) {
        try {
            attempt(*charges, row);
            ADD_FAILURE() << "a code in use was changed or deleted";
        } catch (const EChargeSetupError& e) {
            EXPECT_EQ(e.Message(), charges->InUseMessage());
            EXPECT_TRUE(e.Message().startsWith("Charges have already been created using this charge code, so it cannot be deleted."));
        }
    }
    // The refused change must leave the caller's object alone too, since the calls below go on
    // using its code.
    EXPECT_EQ(row.ChargeCode, "KEY");
    EXPECT_FALSE(Row("KEY").isEmpty()) << "nothing changed";

    // With the charge gone, the same row can be renamed and deleted, which shows that its use was
    // the only obstacle.
    Exec("delete from CHARGE");
    EXPECT_THROW(charges->ChangeCode(row, QStringLiteral("key")), EChargeSetupError) << "its own code";
    charges->ChangeCode(row, QStringLiteral("newkey"));
    EXPECT_EQ(row.ChargeCode, "NEWKEY");
    EXPECT_EQ(Row("NEWKEY"), "Your description here.|Your description here.|NEWKEY|-|200") << "the three tables together";
    EXPECT_EQ(Scalar("select count(*) from CHARGE_TYPE_ITEM_FORMULA where CHARGE_CODE = 'KEY'").toInt(), 0);
    // ChangeCode has put NEWKEY into row, so this deletes the renamed charge, not the old code.
    charges->Delete(row);
    // Counts cannot be negative, so a sum of zero means both tables are empty for the code.
    EXPECT_EQ(Scalar("select count(*) from CHARGE_TYPE where CHARGE_CODE = 'NEWKEY'").toInt() +
                  Scalar("select count(*) from CHARGE_TYPE_ITEM where CHARGE_CODE = 'NEWKEY'").toInt(),
              0);
}

TEST_F(StandardChargeRules, BasicLocalDuesRowsNeedAJobClassOrDefault) {
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION) values ('JRN', 'Journeyman')");
    TBasicLocalDuesAmounts amounts(*database_);
    TBasicLocalDuesRow row = TBasicLocalDuesAmounts::NewRow();
    EXPECT_EQ(row.EffectiveDate, QDate(1900, 1, 1));
    try {
        amounts.Save(row);
        ADD_FAILURE() << "a row without a class was saved";
    } catch (const EChargeSetupError& e) {
        EXPECT_EQ(e.Message(), "Job Classification code or \"DEFAULT\" is required");
    }
    // The refusal comes before anything is stored.
    EXPECT_EQ(Scalar("select count(*) from CALC_FORMULA").toInt(), 0);
    row.FormulaLookupValue = QStringLiteral("DEFAULT");
    row.ConstantAmount = QStringLiteral("30.00");
    amounts.Save(row);
    TBasicLocalDuesRow jrn = TBasicLocalDuesAmounts::NewRow();
    jrn.FormulaLookupValue = QStringLiteral("JRN");
    jrn.ConstantAmount = QStringLiteral("35.00");
    amounts.Save(jrn);
    const QList<TBasicLocalDuesRow> rows = amounts.Rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].JobClassDescription, "DEFAULT");
    EXPECT_EQ(rows[1].JobClassDescription, "Journeyman");
    // Neither column was set by the test: saving a new row supplies category BLD, type A and
    // multiplier 1, giving "A1" for each of the two rows.
    EXPECT_EQ(Scalar("select list(CALCULATION_TYPE_CODE || cast(MULTIPLIER as integer)) from CALC_FORMULA where FORMULA_CATEGORY_CODE = 'BLD'")
                  .toString(),
              "A1,A1");
    // Changed, the row is rewritten under its new key, not doubled.
    TBasicLocalDuesRow changed = rows[1];
    // Starts from a row returned by Rows, not from NewRow. The effective date is part of the key,
    // so a Save that only looked for the new date would leave the 1900 row behind and make three.
    changed.EffectiveDate = QDate(2024, 1, 1);
    amounts.Save(changed);
    EXPECT_EQ(Scalar("select count(*) from CALC_FORMULA").toInt(), 2);
    EXPECT_EQ(amounts.JobClasses().front().first, "DEFAULT");
}

TEST_F(StandardChargeRules, CalcNamesTakeTheObjectsExactLettersAndLeaveUnknownNames) {
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, CALC_NAME) values ('A', 1, 'pcrangecalc')");
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, CALC_NAME) values ('A', 2, 'PCRANGECALC')");
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, CALC_NAME) values ('B', 1, 'NoSuchCalc')");
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, CALC_NAME) values ('C', 1, 'PCRangeCalc')");
    // Names match without regard to case, and only rows actually rewritten are counted: the two
    // misspelled ones. The name already exact and the unknown one add nothing.
    EXPECT_EQ(RepairCalcNames(*database_, {QStringLiteral("PCRangeCalc"), QStringLiteral("LocalCalc")}), 2);
    // The inner select fixes the order, so that each name in the list can be told apart by its
    // position.
    EXPECT_EQ(Scalar("select list(CALC_NAME) from (select CALC_NAME from CHARGE_TYPE_ITEM order by CHARGE_CODE, ITEM_NUMBER)").toString(),
              "PCRangeCalc,PCRangeCalc,NoSuchCalc,PCRangeCalc");
}

}  // namespace

#include "dues/setup/charges/ChargeProperties.h"

namespace {

class ChargePropertyRules : public NoBDEFixture {};

TEST_F(ChargePropertyRules, TheFlagManagersValueAndTheItemsCalculationsAreStored) {
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION) values ('W', 'Working dues')");
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, CALC_NAME) values ('W', 1, 'OldCalc')");
    TChargeProperties props(*database_);
    // The two sets go to separate columns of the same row; the second call must not disturb the 5
    // stored by the first.
    props.SetFlags(QStringLiteral("W"), TChargeFlagSet::PaidThru, 5);
    props.SetFlags(QStringLiteral("W"), TChargeFlagSet::Split, 12);
    EXPECT_EQ(Scalar("select PAID_THRU_FLAGS || '|' || SPLIT_CHARGE_FLAGS from CHARGE_TYPE").toString(), "5|12");
    ASSERT_EQ(props.Types().size(), 1);
    EXPECT_EQ(props.Types()[0].PaidThruFlags, 5);
    TChargeItemProps item = props.Items(QStringLiteral("W")).at(0);
    // Clearing the name has to remove OldCalc from the table, where it is then read as null.
    item.CalcName.clear();
    item.DateVariableCalcName = QStringLiteral("LocalCalc");
    item.TaxRelated = QStringLiteral("T");
    props.SetItemCalcs(item);
    EXPECT_EQ(Scalar("select coalesce(CALC_NAME, '-') || '|' || DATE_VARIABLE_CALC_NAME || '|' || TAX_RELATED from CHARGE_TYPE_ITEM")
                  .toString(),
              "-|LocalCalc|T");
    EXPECT_EQ(TChargeProperties::FlagFilter(TChargeFlagSet::Split), "FLAGTYPECODE = 'SPLIT'");
}

}  // namespace

namespace {

// A charge another workstation is still saving under the code is not seen by the look for charges;
// the database refuses the change all the same, and nothing of it is kept.
TEST_F(StandardChargeRules, ACodeChangeIsRefusedWhileAnotherWorkstationSavesAChargeUnderTheCode) {
    TStandardChargeLast last;
    TStandardCharge row = charges->Insert(QStringLiteral("KEY"), last, QDate(2024, 3, 15));
    SecondAttachment other(db_->Path());
    // The insert stays uncommitted until CommitHeld, so the code change meets it as a pending row
    // of another transaction.
    other.ExecuteHeld(QStringLiteral(
        "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE) values (1, 1, 'KEY', '3/15/2024')"));
    try {
        charges->ChangeCode(row, QStringLiteral("NEWKEY"));
        ADD_FAILURE() << "the code changed under a pending charge";
    } catch (const EChargeSetupError& e) {
        // The clerk gets the same message as for a charge that is already visible, not the
        // database's own error.
        EXPECT_EQ(e.Message(), charges->InUseMessage());
    }
    EXPECT_EQ(row.ChargeCode, "KEY");
    EXPECT_EQ(Scalar("select count(*) from CHARGE_TYPE_ITEM_FORMULA where CHARGE_CODE = 'KEY'").toInt(), 1) << "the three tables kept";
    // Committed only after the checks, so the charge was pending during the whole attempt.
    other.CommitHeld();
}

}  // namespace
