// The details of a transaction on fixture rows: the subtotals by code, an override's corrections with
// their new values, the working-fee hours and gross, the audits, and the payment note stored as typed.
#include "dues/maintenance/TransactionDetails.h"
#include "dues/records/DuesExceptions.h"
#include "support/NoBDEFixture.h"

#include <gtest/gtest.h>

namespace dues::test {
namespace {

// Transaction 700 in batch 5 paid by payment 800: charges of "D" (two items), "W", "W-KDQ" and "I".
class TransactionDetails : public NoBDEFixture {
protected:
    // The charge rows hang off payment 800 and the payment off transaction 700, so a reader given
    // only 700 has to go through the payment to reach them. Codes "W", "W-KDQ" and "I" get no
    // CHARGE_TYPE row, yet their amounts must still be counted.
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD) values (5, 'MARCH', "
             "'2024-03-31')");
        Exec("insert into ACTIVITY_TYPE (ACTIVITY_CODE, DESCRIPTION) values ('P', 'Payment')");
        Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
             "TRANSACTION_DATE, ACTIVITY_CODE, USER_CODE) values (700, 7, 5, '2024-03-15', 'P', 'CLERK1')");
        // The amount equals the sum of the charge items below: 30 + 10 + 25.5 + 4.5 + 55 = 125.
        Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, RECEIPT_NUMBER, PAYMENT_AMOUNT, CREDIT_AMOUNT, "
             "PAYMENT_NOTE) values (800, 700, 'R1', 125, 0, 'first')");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION) values ('DF', 'Difference in fee')");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION) values ('D', 'Dues')");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION) values ('D', 1, 'Office')");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION) values ('D', 2, 'Local')");
        // Each string fills the first four columns: key, code, paid-through date and quantity. "I"
        // has a null date, so the reader must also accept a charge without a paid-through date.
        const char* charges[] = {"901, 'D', '2024-02-29', 2", "902, 'W', '2024-03-31', 1", "903, 'W-KDQ', '2024-03-31', 1",
                                 "904, 'I', null, 1"};
        for (const char* c : charges)
            Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_QUANTITY, "
                                "MEMBER_TABLE_ID, PAYMENT_TABLE_ID, CHARGE_DATE) values (%1, 7, 800, '2024-03-01')")
                         .arg(QString::fromLatin1(c)));
        // The item amounts are line totals. "D" has quantity 2 with 30 and 10, and its subtotal
        // below is 40, not 80, so the quantity must not be multiplied in.
        const char* items[] = {"901, 1, 'D', 2, 30", "901, 2, 'D', 2, 10", "902, 1, 'W', 1, 25.5", "903, 1, 'W-KDQ', 1, 4.5",
                               "904, 1, 'I', 1, 55"};
        for (const char* i : items)
            Exec(QStringLiteral("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, CHARGE_CODE, ITEM_QUANTITY, "
                                "ITEM_AMOUNT) values (%1)")
                         .arg(QString::fromLatin1(i)));
    }
};

TEST_F(TransactionDetails, SumsBasicWorkingAndOtherCodesWithTheirLabels) {
    const TTransactionDetails d = ReadTransactionDetails(*database_, 700);
    EXPECT_EQ(d.PaymentTableID, 800);
    EXPECT_EQ(d.BatchCode, "MARCH");
    EXPECT_EQ(d.Activity, "Payment");
    EXPECT_FALSE(d.Override);
    // Charge 901 has two items and so gives two rows; the other three charges give one each.
    EXPECT_EQ(d.Charges.size(), 5u) << "one row per code and item";
    EXPECT_EQ(d.Totals.Basic, TMoney::FromUnits(40));
    EXPECT_EQ(d.Totals.Work, TMoney::FromUnits(30)) << "W and W-KDQ are working dues";
    EXPECT_EQ(d.Totals.Other, TMoney::FromUnits(55));
    EXPECT_EQ(d.Totals.SubTotal, TMoney::FromUnits(125));
    // The label holds the quantity and the paid-through month as MM/yy. The working group has two
    // rows of quantity 1 and still shows (1), so the number is neither a row count nor a sum of
    // quantities.
    EXPECT_EQ(d.Totals.BasicLabel, "(2) 02/24");
    EXPECT_EQ(d.Totals.WorkLabel, "(1) 03/24");

    // The summing works on plain rows without a database. "X" is neither basic nor working, so its
    // 3 units land in Other and the basic group stays empty.
    const TTransDetailTotals none = SumTransDetails({{QStringLiteral("X"), {}, 1, 0, TMoney::FromUnits(3), {}}});
    EXPECT_EQ(none.Other, TMoney::FromUnits(3));
    EXPECT_EQ(none.BasicLabel, "") << "a group without rows has no label";
}

TEST_F(TransactionDetails, AnOverridesCorrectionsShowTheirNewValueByCode) {
    // This row fills the date, the count and the amount, so the expected value shows which of the
    // three columns the code "D" picks. LAST_SAVED_VALUE is text and comes back unchanged as the
    // old value.
    Exec("insert into MEMBER_PAYMENT_DATE_OVERRIDE (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, "
         "PAID_THRU_COUNT, PAID_AMOUNT, LAST_SAVED_VALUE, OVERRIDE_COMMENT) values (700, 7, 'D', '2024-06-30', 3, 12, "
         "'03/31/2024', 'moved')");
    Exec("insert into MEMBER_PAYMENT_DATE_OVERRIDE (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, "
         "PAID_THRU_COUNT, PAID_AMOUNT, LAST_SAVED_VALUE) values (700, 7, 'DF', '2024-06-30', 3, 1234.5, '0')");
    // "DB" is inserted after "DF" but expected before it, which proves that the corrections are
    // sorted by code and not returned in insertion order.
    Exec("insert into MEMBER_PAYMENT_DATE_OVERRIDE (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, "
         "PAID_THRU_COUNT, PAID_AMOUNT) values (700, 7, 'DB', '2024-06-30', 3, 9)");
    // "Q" has a date stored and must still show an empty new value: a code without a display rule
    // does not fall back to the date.
    Exec("insert into MEMBER_PAYMENT_DATE_OVERRIDE (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) "
         "values (700, 7, 'Q', '2024-06-30')");
    const TTransactionDetails d = ReadTransactionDetails(*database_, 700);
    EXPECT_TRUE(d.Override);
    // The size is asserted, not just expected, because the lines below index up to element 3.
    ASSERT_EQ(d.Corrections.size(), 4u);
    EXPECT_EQ(d.Corrections[0].Code, "D");
    EXPECT_EQ(d.Corrections[0].Description, "Dues");
    EXPECT_EQ(d.Corrections[0].NewValue, "06/30/2024");
    EXPECT_EQ(d.Corrections[0].OldValue, "03/31/2024");
    EXPECT_EQ(d.Corrections[0].Comment, "moved");
    EXPECT_EQ(d.Corrections[1].NewValue, "3") << "DB shows the count";
    EXPECT_EQ(d.Corrections[2].NewValue, "$1,234.50") << "DF shows the amount as currency";
    EXPECT_EQ(d.Corrections[3].NewValue, "") << "other codes show nothing";
}

TEST_F(TransactionDetails, ReadsTheHoursGrossAndAudits) {
    // Two fee rows belong to the same payment, so the reader must add them up: 1000.25 + 500 =
    // 1500.25 gross and 40 + 12.5 = 52.5 hours.
    Exec("insert into WORKING_FEE (WORKING_FEE_TABLE_ID, PAYMENT_TABLE_ID, GROSS, HOURS) values (1, 800, 1000.25, 40)");
    Exec("insert into WORKING_FEE (WORKING_FEE_TABLE_ID, PAYMENT_TABLE_ID, GROSS, HOURS) values (2, 800, 500, 12.5)");
    Exec("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, NEW_VALUE) values (700, 'MEMBER', "
         "'MEMBER_STATUS_CODE', 'I', 'A')");
    // This row has the same transaction key as the one above and differs in TABLE_NAME, which is
    // what keeps it out of the member changes.
    Exec("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, NEW_VALUE) values (700, "
         "'LAST_ACTIVITY_VALUE', 'X', '1', '2')");
    // The key value "D" is a charge code; the reader turns it into the description "Dues" from
    // CHARGE_TYPE.
    Exec("insert into AUTO_AUDIT_DETAIL_2 (TRANSACTION_TABLE_ID, KEY_FIELD_VALUES, FIELD_NAME, PARAMETER_STRING_OLD, "
         "PARAMETER_STRING_NEW) values (700, 'D', 'PAID_THRU_DATE', '01/31/2024', '03/31/2024')");
    const TTransactionDetails d = ReadTransactionDetails(*database_, 700);
    EXPECT_EQ(d.Gross, *TMoney::Parse(u"1500.25"));
    EXPECT_DOUBLE_EQ(d.Hours, 52.5);
    ASSERT_EQ(d.MemberChanges.size(), 1u) << "the last-activity rows are left out";
    EXPECT_EQ(d.MemberChanges[0].FieldName, "MEMBER_STATUS_CODE");
    ASSERT_EQ(d.PaidThruChanges.size(), 1u);
    EXPECT_EQ(d.PaidThruChanges[0].Description, "Dues");
    // An unknown transaction key raises instead of returning empty details. The test leaves the
    // type of the exception open.
    EXPECT_ANY_THROW(ReadTransactionDetails(*database_, 4242));
}

TEST_F(TransactionDetails, ThePaymentNoteIsStoredAsTypedQuotesAndAll) {
    // The apostrophe would end an SQL literal if the note were pasted into the statement text, and
    // the semicolon and dashes would then be read as SQL. Getting the same text back shows that it
    // travels as a value.
    const QString note = QStringLiteral("O'Neil paid \"cash\"; -- not a statement");
    EXPECT_TRUE(UpdatePaymentNote(*database_, 800, note));
    EXPECT_EQ(Scalar("select PAYMENT_NOTE from PAYMENT where PAYMENT_TABLE_ID = 800").toString(), note);
    // The result tells whether the note changed, so writing the same text again returns false
    // without an error.
    EXPECT_FALSE(UpdatePaymentNote(*database_, 800, note)) << "no change";
    // A note of 101 characters is refused by an exception and not cut to fit, so the earlier note
    // must survive.
    EXPECT_THROW(UpdatePaymentNote(*database_, 800, QString(101, u'x')), EDuesError);
    EXPECT_EQ(Scalar("select PAYMENT_NOTE from PAYMENT where PAYMENT_TABLE_ID = 800").toString(), note)
        << "a note too long changes nothing";
    // A zero payment key raises as well; it is not reported as "no change".
    EXPECT_THROW(UpdatePaymentNote(*database_, 0, QStringLiteral("x")), EDuesError);
}

}  // namespace
}  // namespace dues::test
