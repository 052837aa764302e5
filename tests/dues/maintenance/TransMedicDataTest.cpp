// The repair tool's rows on fixture transactions: Save All writes every changed set in one transaction
// or none, Revert throws the edits away, the control flags toggle, an override stays in its own table,
// the primary keys are read from the system tables, and the FP repair on purpose-built rows.
#include "dues/maintenance/ListTableColumns.h"
#include "dues/maintenance/TransMedicData.h"
#include "support/NoBDEFixture.h"

#include <gtest/gtest.h>

namespace dues::test {
namespace {

// Member 7's transaction 700 with payment 800, which paid charge 901 (made by 700) with one item; a
// paid-thru row and an override of "D", an audit row, an audit detail and an activity detail.
class TransMedicData : public NoBDEFixture {
protected:
    // Every set the tests edit starts with a single row, which is why they address row 0
    // throughout. The keys 7, 700, 800 and 901 are repeated as literals in the tests.
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, MEMBER_TYPE_CODE) values (7, 'ALBA', 'A')");
        Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE, ACTIVITY_CODE) values "
             "(700, 7, '2024-03-15', 'P')");
        Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT) values (800, 700, 25)");
        // The charge carries both transaction 700 and payment 800, so the same row shows up in the
        // ChargeMade and the ChargePaid set.
        Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TABLE_ID, CHARGE_CODE, "
             "CHARGE_DATE, CHARGE_AMOUNT, CONTROL_FLAG) values (901, 7, 700, 800, 'D', '2024-03-01', 25, 0)");
        Exec("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, CHARGE_CODE, ITEM_AMOUNT) values (901, 1, 'D', 25)");
        // The amounts are left NULL here; the test of the normalised modes fills them in first.
        Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (7, 'D', '2024-03-31')");
        // Holds the same member, code and date as the row above but is also keyed by the
        // transaction, so a write to the wrong table would be noticed.
        Exec("insert into MEMBER_PAYMENT_DATE_OVERRIDE (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) "
             "values (700, 7, 'D', '2024-03-31')");
        Exec("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE) values (700, 'MEMBER', 'X', '1')");
        Exec("insert into AUTO_AUDIT_DETAIL_2 (TRANSACTION_TABLE_ID, KEY_FIELD_VALUES, FIELD_NAME, PARAMETER_STRING_NEW) values "
             "(700, 'D', 'PAID_THRU_DATE', '03/31/2024')");
        Exec("insert into ACTIVITY_DETAIL_VALUE (TRANSACTION_TABLE_ID, PARAMETER_CODE, PARAMETER_STRING) values (700, 'N', 'x')");
    }
    QString Text(const char* sql) { return Scalar(QString::fromLatin1(sql)).toString(); }
    // The database's state of the rows the tests edit.
    QString State() {
        // Each inner select must find at most one row, or the statement fails; tests using this
        // must not add audit rows to transaction 700. A NULL would blank the whole string, hence
        // the coalesce on the one value that may be missing.
        return Text("select (select CHARGE_AMOUNT from CHARGE where CHARGE_TABLE_ID = 901) || '|' || "
                    "(select OLD_VALUE from AUTO_AUDIT where TRANSACTION_TABLE_ID = 700) || '|' || "
                    "(select coalesce(PARAMETER_STRING_NEW, '') from AUTO_AUDIT_DETAIL_2 where TRANSACTION_TABLE_ID = 700) || '|' || "
                    "(select PAYMENT_AMOUNT from PAYMENT where PAYMENT_TABLE_ID = 800) from RDB$DATABASE");
    }
};

TEST_F(TransMedicData, ReadsThePrimaryKeysFromTheSystemTables) {
    // Despite the name, only the primary key columns are returned, in key order. An unknown table
    // gives an empty list instead of an error.
    EXPECT_EQ(ListTableColumns(*database_, QStringLiteral("CHARGE_ITEM")), (QStringList{"CHARGE_TABLE_ID", "ITEM_NUMBER"}));
    EXPECT_EQ(ListTableColumns(*database_, QStringLiteral("MEMBER_PAYMENT_DATE_OVERRIDE")),
              (QStringList{"TRANSACTION_TABLE_ID", "MEMBER_TABLE_ID", "CHARGE_CODE"}));
    EXPECT_TRUE(ListTableColumns(*database_, QStringLiteral("NO_SUCH_TABLE")).isEmpty());
}

TEST_F(TransMedicData, SaveAllWritesEveryChangedSetTogether) {
    dues::TTransMedicData medic(*database_);
    medic.Fetch(700);
    // The member is found through the transaction; Fetch is given only the transaction's key.
    EXPECT_EQ(medic.MemberTableID(), 7);
    TMedicSet& paid = medic.Set(dues::TTransMedicData::ChargePaid);
    ASSERT_EQ(paid.Rows.size(), 1u);
    paid.SetValue(0, QStringLiteral("CHARGE_AMOUNT"), 30);
    // The apostrophe has to reach the column unchanged.
    medic.Set(dues::TTransMedicData::Audit).SetValue(0, QStringLiteral("OLD_VALUE"), QStringLiteral("O'Neil"));
    medic.Set(dues::TTransMedicData::Payment).SetValue(0, QStringLiteral("PAYMENT_AMOUNT"), 30);
    // A deletion waits for SaveAll just like an edited value.
    medic.Set(dues::TTransMedicData::ActivityDetail).Delete(0);
    EXPECT_TRUE(medic.AnyChangesPending());
    medic.SaveAll();
    EXPECT_FALSE(medic.AnyChangesPending());
    // The third part keeps its fixture value because the audit detail set was not edited.
    EXPECT_EQ(State(), "30.00|O'Neil|03/31/2024|30.00");
    EXPECT_EQ(Scalar("select count(*) from ACTIVITY_DETAIL_VALUE").toInt(), 0);
}

// Five sets are edited and the trigger rejects one of them. Comparing the state before and after
// shows that neither the earlier writes nor the payment were kept.
TEST_F(TransMedicData, AFailureInTheSixthSetLeavesTheDatabaseUnchangedAndTheEditsPending) {
    Exec("create exception E_TEST_MEDIC 'injected failure'");
    // Firing before update, the trigger leaves Fetch alone and fails only when SaveAll writes this
    // row.
    Exec("create trigger TEST_FAIL_AUDIT_DETAIL for AUTO_AUDIT_DETAIL_2 before update as begin exception E_TEST_MEDIC; end");
    const QString before = State();
    dues::TTransMedicData medic(*database_);
    medic.Fetch(700);
    medic.Set(dues::TTransMedicData::PaidThruOverride).SetValue(0, QStringLiteral("OVERRIDE_COMMENT"), QStringLiteral("fixed"));
    medic.Set(dues::TTransMedicData::ChargePaid).SetValue(0, QStringLiteral("CHARGE_AMOUNT"), 30);
    medic.Set(dues::TTransMedicData::Audit).SetValue(0, QStringLiteral("OLD_VALUE"), QStringLiteral("2"));
    medic.Set(dues::TTransMedicData::AutoAuditDetail).SetValue(0, QStringLiteral("PARAMETER_STRING_NEW"), QStringLiteral("x"));
    medic.Set(dues::TTransMedicData::Payment).SetValue(0, QStringLiteral("PAYMENT_AMOUNT"), 30);
    EXPECT_ANY_THROW(medic.SaveAll());
    EXPECT_EQ(State(), before) << "the sets before the failing one were rolled back too";
    // State does not include the override's comment, so its rollback is checked separately: the
    // column must still be NULL.
    EXPECT_FALSE(Scalar("select OVERRIDE_COMMENT from MEMBER_PAYMENT_DATE_OVERRIDE").isValid());
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_TRUE(medic.AnyChangesPending()) << "the edits wait for another try";
}

TEST_F(TransMedicData, InTheNormalisedModesSaveAllDerivesThePaidThruRowsAndTheCreditFromWhatItWrote) {
    // Gives the stored totals a consistent start: charge 901 is applied, 25 is both charged and
    // paid, and there is no credit.
    Exec("update CHARGE set APPLIED = 'T'");
    Exec("update PAYMENT set CREDIT_AMOUNT = 0");
    Exec("update MEMBER set CREDIT_BALANCE = 0");
    Exec("update MEMBER_PAYMENT_DATE set PAID_AMOUNT = 25, CHARGE_AMOUNT = 25");
    // Both halves of the test make the same edits through this lambda, so only the Normalised
    // setting can explain different results. It returns the new charge's key so that the first
    // half can delete it again.
    const auto edit = [](dues::TTransMedicData& medic) {
        medic.Fetch(700);
        medic.Set(dues::TTransMedicData::ChargePaid).SetValue(0, QStringLiteral("CHARGE_AMOUNT"), 30);
        medic.Set(dues::TTransMedicData::Payment).SetValue(0, QStringLiteral("CREDIT_AMOUNT"), 5);
        // A direct edit of the paid-thru row, which the caption warns is overwritten.
        medic.Set(dues::TTransMedicData::PaidThru).SetValue(0, QStringLiteral("PAID_AMOUNT"), 999);
        // A charge of a code the member has no paid-thru row of yet.
        const int key = medic.AppendCharge(dues::TTransMedicData::ChargeMade);
        TMedicSet& made = medic.Set(dues::TTransMedicData::ChargeMade);
        // AppendCharge returns the charge's key, not its position; the new row is the last one in
        // the set.
        const int row = int(made.Rows.size()) - 1;
        made.SetValue(row, QStringLiteral("CHARGE_CODE"), QStringLiteral("X"));
        made.SetValue(row, QStringLiteral("CHARGE_DATE"), QDate(2024, 3, 2));
        made.SetValue(row, QStringLiteral("CHARGE_AMOUNT"), 10);
        return key;
    };
    // Prints code:paid/charged for each row. The dash stands in for a NULL amount, which would
    // otherwise drop the row from the list.
    const char* paidThru = "select list(CHARGE_CODE || ':' || coalesce(PAID_AMOUNT, '-') || '/' || coalesce(CHARGE_AMOUNT, "
                           "'-')) from (select * from MEMBER_PAYMENT_DATE order by CHARGE_CODE)";
    {
        // Outside the normalised modes the edits are written as they stand.
        dues::TTransMedicData medic(*database_);
        const int key = edit(medic);
        medic.SaveAll();
        // The direct edit of 999 stays, the charge of 25 is not raised to 30, and no row appears
        // for code X.
        EXPECT_EQ(Text(paidThru), "D:999.00/25.00");
        EXPECT_EQ(Scalar("select cast(CREDIT_BALANCE * 100 as integer) from MEMBER").toInt(), 0);
        // Puts the rows back for the second half. The member's credit balance needs no reset
        // because it never left zero.
        Exec(QStringLiteral("delete from CHARGE where CHARGE_TABLE_ID = %1").arg(key));
        Exec("update MEMBER_PAYMENT_DATE set PAID_AMOUNT = 25");
        Exec("update CHARGE set CHARGE_AMOUNT = 25");
        Exec("update PAYMENT set CREDIT_AMOUNT = 0");
    }
    dues::TTransMedicData medic(*database_);
    // Has to be set before SaveAll, which otherwise writes the sets without deriving anything.
    medic.Normalised = {true, true};
    edit(medic);
    medic.SaveAll();
    // The applied charge 901 of 30 gives D 30 paid and 30 charged, replacing the 999. The new X
    // charge of 10, which the test does not mark as applied, gives 0 paid and 10 charged.
    EXPECT_EQ(Text(paidThru), "D:30.00/30.00,X:0.00/10.00");
    // The payment's credit of 5 becomes the member's balance; times 100 as an integer it reads
    // 500, with no decimals to format.
    EXPECT_EQ(Scalar("select cast(CREDIT_BALANCE * 100 as integer) from MEMBER").toInt(), 500);
    EXPECT_EQ(medic.Set(dues::TTransMedicData::PaidThru).Rows.size(), 2u) << "read again after the save";
}

TEST_F(TransMedicData, AFailureOfTheNormalisedUpkeepLeavesTheDatabaseUnchangedAndTheEditsPending) {
    Exec("create exception E_TEST_MEDIC 'injected failure'");
    // The test edits no member field, so this trigger can fire only when the upkeep writes to the
    // member's row.
    Exec("create trigger TEST_FAIL_MEMBER for MEMBER before update as begin exception E_TEST_MEDIC; end");
    const QString before = State();
    const char* paidThru = "select list(CHARGE_CODE || ':' || coalesce(PAID_AMOUNT, '-') || '/' || coalesce(CHARGE_AMOUNT, "
                           "'-')) from MEMBER_PAYMENT_DATE";
    // Kept apart from State, which does not cover the paid-thru rows. Both amounts are NULL at
    // this point and print as dashes.
    const QString paidThruBefore = Text(paidThru);
    dues::TTransMedicData medic(*database_);
    medic.Normalised = {true, true};
    medic.Fetch(700);
    medic.Set(dues::TTransMedicData::ChargePaid).SetValue(0, QStringLiteral("CHARGE_AMOUNT"), 30);
    medic.Set(dues::TTransMedicData::Payment).SetValue(0, QStringLiteral("PAYMENT_AMOUNT"), 30);
    EXPECT_ANY_THROW(medic.SaveAll()) << "the credit balance is written last";
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Text(paidThru), paidThruBefore) << "the paid-thru rows derived before the failure were rolled back";
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_TRUE(medic.AnyChangesPending());
}

// Covers changed values in two sets and an appended row in a third; all have to vanish from memory
// without a write.
TEST_F(TransMedicData, RevertAfterThreeEditsLeavesTheDatabase) {
    const QString before = State();
    dues::TTransMedicData medic(*database_);
    medic.Fetch(700);
    medic.Set(dues::TTransMedicData::ChargeMade).SetValue(0, QStringLiteral("CHARGE_AMOUNT"), 99);
    medic.Set(dues::TTransMedicData::Member).SetValue(0, QStringLiteral("LAST_NAME"), QStringLiteral("ZED"));
    medic.Set(dues::TTransMedicData::ChargeItem).Append({{QStringLiteral("CHARGE_TABLE_ID"), 901}, {QStringLiteral("ITEM_NUMBER"), 2}});
    medic.RevertAll();
    EXPECT_FALSE(medic.AnyChangesPending());
    // Compared as money, so the check does not depend on how the amount is written out.
    EXPECT_EQ(medic.Set(dues::TTransMedicData::ChargeMade).Value(0, QStringLiteral("CHARGE_AMOUNT")).value<TMoney>(),
              TMoney::FromUnits(25));
    // The appended item is gone and only the fixture's item remains.
    EXPECT_EQ(medic.Set(dues::TTransMedicData::ChargeItem).Rows.size(), 1u);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Text("select LAST_NAME from MEMBER"), "ALBA");
}

TEST_F(TransMedicData, CannotDeleteTogglesBitFourAndAnOverrideStaysInItsOwnTable) {
    dues::TTransMedicData medic(*database_);
    medic.Fetch(700);
    TMedicSet& charges = medic.Set(dues::TTransMedicData::ChargePaid);
    // Toggling flips the bit: 0 becomes 4, and the second toggle takes 4 back to 0.
    dues::TTransMedicData::ToggleControlFlag(charges, 0, 4);
    medic.SaveAll();
    EXPECT_EQ(Scalar("select CONTROL_FLAG from CHARGE").toInt(), 4);
    // The set is asked for again after the save, so the second toggle does not depend on the
    // earlier reference.
    dues::TTransMedicData::ToggleControlFlag(medic.Set(dues::TTransMedicData::ChargePaid), 0, 4);
    medic.SaveAll();
    EXPECT_EQ(Scalar("select CONTROL_FLAG from CHARGE").toInt(), 0);

    // The fixture gives both tables the date 31 March, so moving only the override to 30 June
    // shows that the member's own row is left alone.
    medic.Set(dues::TTransMedicData::PaidThruOverride).SetValue(0, QStringLiteral("PAID_THRU_DATE"), QDate(2024, 6, 30));
    medic.SaveAll();
    EXPECT_EQ(Scalar("select PAID_THRU_DATE from MEMBER_PAYMENT_DATE_OVERRIDE").toDate(), QDate(2024, 6, 30));
    EXPECT_EQ(Scalar("select PAID_THRU_DATE from MEMBER_PAYMENT_DATE").toDate(), QDate(2024, 3, 31));
}

TEST_F(TransMedicData, ANewChargeTakesTheNextKeyTheMemberAndTheTransaction) {
    // A generator returns its value after the increment, so the next key is 5001.
    Exec("set generator CHARGE_TABLE_ID to 5000");
    dues::TTransMedicData medic(*database_);
    medic.Fetch(700);
    const int key = medic.AppendCharge(dues::TTransMedicData::ChargeMade);
    EXPECT_EQ(key, 5001);
    TMedicSet& made = medic.Set(dues::TTransMedicData::ChargeMade);
    // Row 0 is charge 901, so the appended charge is row 1. The test fills in only code and date;
    // member 7 and transaction 700 must come from AppendCharge.
    made.SetValue(1, QStringLiteral("CHARGE_CODE"), QStringLiteral("D"));
    made.SetValue(1, QStringLiteral("CHARGE_DATE"), QDate(2024, 3, 2));
    medic.SaveAll();
    EXPECT_EQ(Text("select MEMBER_TABLE_ID || '|' || TRANSACTION_TABLE_ID from CHARGE where CHARGE_TABLE_ID = 5001"), "7|700");
}

TEST_F(TransMedicData, FixChangeMemberForFPsEmptiesTheActivityOfTransactionsMadeWhileTheMemberWasFP) {
    // Member 7 (type "A" now) was FP until transaction 711 changed it; 710 came before, 712 after.
    Exec("update MEMBER_TRANSACTION set DISPLAY_CODE = 'F' where TRANSACTION_TABLE_ID = 700");
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE, ACTIVITY_CODE, "
         "DISPLAY_CODE) values (710, 7, '2024-01-10', 'P', 'F')");
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE, ACTIVITY_CODE) values "
         "(711, 7, '2024-02-10', 'C')");
    // This row is the only record of the change. With the old type FP, member 7 counts as FP
    // before 10 February: transaction 710 of January qualifies, while 700 of March does not.
    Exec("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, NEW_VALUE) values (711, 'MEMBER', "
         "'MEMBER_TYPE_CODE', 'FP', 'A')");
    // Member 8 is FP now, with no change recorded; member 9 was never FP.
    Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_TYPE_CODE) values (8, 'FP')");
    // Transaction 730 of this member matches 720 in date, activity and display code, so only the
    // member's type can keep it from being changed.
    Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_TYPE_CODE) values (9, 'A')");
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE, ACTIVITY_CODE, "
         "DISPLAY_CODE) values (720, 8, '2024-01-10', 'P', 'F')");
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE, ACTIVITY_CODE, "
         "DISPLAY_CODE) values (730, 9, '2024-01-10', 'P', 'F')");
    // The result is the number of transactions changed, here 710 and 720.
    EXPECT_EQ(dues::TTransMedicData::FixChangeMemberForFPs(*database_), 2);
    // The dash marks a NULL, so "710:" and "720:" show that the code was set to an empty string,
    // not to NULL.
    EXPECT_EQ(Text("select list(TRANSACTION_TABLE_ID || ':' || coalesce(ACTIVITY_CODE, '-')) from (select * from "
                   "MEMBER_TRANSACTION order by TRANSACTION_TABLE_ID)"),
              "700:P,710:,711:C,720:,730:P")
        << "700 came after the change to A";
}

}  // namespace
}  // namespace dues::test
