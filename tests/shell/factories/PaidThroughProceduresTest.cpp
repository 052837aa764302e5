// The database's paid-through procedures on purpose-built rows: a paid amount set by hand
// (ADJUST_MPD_AMOUNT), the member's cumulative amounts of a code recomputed from the charges
// (RECALC_CUMULATIVE_CHARGE_DATA), and the paid-through and charge-through dates repaired from the
// charges and manual overrides (FIX_PAID_THRU_CHARGE_THRU).
#include "shell/factories/RecordFactories.h"

#include "shell/fixtures/DuesRows.h"

namespace {

// Sets up charges, overrides and transactions for member 7, lets a database procedure work on
// them, and reads the outcome back from the member's paid-through row. SetUp lays down the charge
// types and the transactions 10 to 13, of which 10 and 13 count while 11 and 12 do not. Charges
// and overrides in the tests hang on these numbers, so the same transaction states serve all four
// tests. The adjustment goes through the record factories, and the two recomputations run as SQL
// text.
class PaidThroughProcedures : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The base set-up has to come first, because db_ and Station() are taken from it here.
        rows_ = std::make_unique<TDuesRows>(TDuesRows{*db_});
        factories_ = std::make_unique<TRecordFactories>(Station());
        // D, with type M, is the code whose dates the repair cases expect to change. DB, with type
        // C, is expected to stay as it is.
        rows_->ChargeType("D", "M");
        rows_->ChargeType("DF", "Z");
        rows_->ChargeType("DB", "C");
        // Both number and date rise from 10 to 13, so an override under 13 is later than one under
        // 10 by either measure.
        rows_->Transaction(10, 7, 0, 0, "F", QDate(2024, 1, 10));
        rows_->Transaction(11, 7, 0, 4096, "F", QDate(2024, 2, 10));  // reversed
        rows_->Transaction(12, 7, 0, 0, "T", QDate(2024, 3, 10));     // voided
        rows_->Transaction(13, 7, 0, 0, "F", QDate(2024, 4, 10));
    }
    void TearDown() override {
        // The factories were built on the station, so they are released before the base fixture is
        // torn down.
        factories_.reset();
        ShellFixture::TearDown();
    }
    // Reads member 7 alone; checks on another member call PaidThruColumn directly.
    TMoney Paid(const char* code) { return TDuesRows::AsMoney(rows_->PaidThruColumn(7, code, "PAID_AMOUNT")); }
    // A column without a date yields an invalid QDate, which equals no real date, so a missing
    // value fails the comparison.
    QDate Date(const char* code, const char* column) { return rows_->PaidThruColumn(7, code, column).toDate(); }

    std::unique_ptr<TDuesRows> rows_;
    std::unique_ptr<TRecordFactories> factories_;
};

TEST_F(PaidThroughProcedures, AnAdjustmentSetsThePaidAmountAndRecordsWhatItReplaced) {
    // Starts with 100 paid and no dates. Setting 80 must store the difference 80 - 100 = -20
    // beside the new amount, and the old amount as the text 100.00.
    rows_->PaidThru(7, "DF", {}, {}, 100.0);
    factories_->OverrideMPDRecord(13, 7, "DF", "  agreed  ", TDuesRows::Units("80"));
    EXPECT_EQ(Paid("DF"), TDuesRows::Units("80"));
    auto row = Rows(QStringLiteral("select PAID_AMOUNT, PAID_AMOUNT_OTHER1, LAST_SAVED_VALUE, OVERRIDE_COMMENT "
                                   "from MEMBER_PAYMENT_DATE_OVERRIDE where TRANSACTION_TABLE_ID = 13"));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(TDuesRows::AsMoney(row[0][0]), TDuesRows::Units("80"));
    EXPECT_EQ(TDuesRows::AsMoney(row[0][1]), TDuesRows::Units("-20"));
    EXPECT_EQ(row[0][2].toString(), "100.00");
    EXPECT_EQ(row[0][3].toString(), "  agreed  ") << "the comment is kept as given";

    // A second adjustment under the same transaction replaces the first.
    factories_->OverrideMPDRecord(13, 7, "DF", "again", TDuesRows::Units("90"));
    EXPECT_EQ(Paid("DF"), TDuesRows::Units("90"));
    // The difference is again measured from the 100 before the first adjustment: 90 - 100 = -10,
    // not 90 - 80 = 10. The query names no transaction, so it has to run while the table holds
    // this one row, before member 8 gets an override.
    EXPECT_EQ(TDuesRows::AsMoney(Scalar("select PAID_AMOUNT_OTHER1 from MEMBER_PAYMENT_DATE_OVERRIDE")),
              TDuesRows::Units("-10"));

    // A member without a row of the code gets one.
    factories_->OverrideMPDRecord(13, 8, "DF", "", TDuesRows::Units("15"));
    EXPECT_EQ(TDuesRows::AsMoney(rows_->PaidThruColumn(8, "DF", "PAID_AMOUNT")), TDuesRows::Units("15"));
}

TEST_F(PaidThroughProcedures, CumulativeAmountsComeFromTheChargesTheAdjustmentsAndThePriorLocal) {
    // The last argument marks a charge as paid. Charges 1 and 2 give 100 + 50 = 150 charged and
    // 100 paid. The rows of 1000 must all be left out, and each is large enough to show in the
    // totals if it were counted.
    rows_->Charge(1, 7, 10, "DF", 100, {}, true);
    rows_->Charge(2, 7, 10, "DF", 50, {}, false);
    rows_->Charge(3, 7, 11, "DF", 1000, {}, true);  // reversed transaction
    rows_->Charge(4, 7, 12, "DF", 1000, {}, true);  // voided transaction
    rows_->Charge(5, 8, 10, "DF", 1000, {}, true);  // another member
    rows_->Charge(6, 7, 10, "D", 1000, QDate(2024, 1, 31), true);  // another code
    Exec(QStringLiteral("insert into MEMBER_UNION (MEMBER_TABLE_ID, PRIOR_LOCAL_INIT_PAID) values (7, 25)"));
    Exec(QStringLiteral("execute procedure RECALC_CUMULATIVE_CHARGE_DATA(7, 'DF')"));
    EXPECT_EQ(TDuesRows::AsMoney(rows_->PaidThruColumn(7, "DF", "CHARGE_AMOUNT")), TDuesRows::Units("150"));
    EXPECT_EQ(Paid("DF"), TDuesRows::Units("125")) << "100 paid and 25 paid at the prior local";

    // An adjustment survives the recomputation.
    factories_->OverrideMPDRecord(13, 7, "DF", "", TDuesRows::Units("100"));
    Exec(QStringLiteral("execute procedure RECALC_CUMULATIVE_CHARGE_DATA(7, 'DF')"));
    EXPECT_EQ(Paid("DF"), TDuesRows::Units("100"));

    // The prior local's initiation counts only for the code DF.
    rows_->Charge(7, 7, 10, "I", 60, {}, true);
    Exec(QStringLiteral("execute procedure RECALC_CUMULATIVE_CHARGE_DATA(7, 'I')"));
    EXPECT_EQ(TDuesRows::AsMoney(rows_->PaidThruColumn(7, "I", "PAID_AMOUNT")), TDuesRows::Units("60"));
}

TEST_F(PaidThroughProcedures, RepairedDatesFollowTheChargesAndTheLatestOverride) {
    struct Case {
        const char* name;
        // Fills the tables for one case. It is handed the row helper as an argument, so the table
        // of cases needs no capture of the fixture.
        std::function<void(TDuesRows&)> rows;
        QDate paidThru, chargeThru;
    };
    const std::vector<Case> cases = {
        {"a paid-through date past the paid charges moves back",
         [](TDuesRows& r) {
             // The paid charge ends in June and the unpaid one in September. Paid-through
             // therefore falls back from December to June, while charge-through follows the later
             // charge whether paid or not.
             r.PaidThru(7, "D", QDate(2024, 12, 31), QDate(2024, 12, 31));
             r.Charge(1, 7, 10, "D", 30, QDate(2024, 6, 30), true);
             r.Charge(2, 7, 13, "D", 30, QDate(2024, 9, 30), false);
         },
         QDate(2024, 6, 30), QDate(2024, 9, 30)},
        {"charges of reversed and voided transactions do not count",
         [](TDuesRows& r) {
             r.PaidThru(7, "D", QDate(2024, 1, 31), QDate(2024, 1, 31));
             r.Charge(1, 7, 10, "D", 30, QDate(2024, 2, 29), true);
             // Counting this charge or the next would carry the dates into 2025; the paid charge
             // of transaction 10 leaves them at the end of February 2024.
             r.Charge(2, 7, 11, "D", 30, QDate(2025, 1, 31), true);
             r.Charge(3, 7, 12, "D", 30, QDate(2025, 2, 28), true);
         },
         QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"a later override wins over the charges, and the charge-through date follows it",
         [](TDuesRows& r) {
             r.PaidThru(7, "D", QDate(2024, 1, 31), QDate(2024, 1, 31));
             r.Charge(1, 7, 10, "D", 30, QDate(2024, 2, 29), true);
             // Two overrides compete: the one under 10 would set the date back to December 2023,
             // the one under 13 moves it on to August 2024. The later one wins, and charge-through
             // rises from the charge's February to August with it.
             r.db.Exec(QStringLiteral("insert into MEMBER_PAYMENT_DATE_OVERRIDE (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                                      "CHARGE_CODE, PAID_THRU_DATE) values (10, 7, 'D', '2023-12-31')"));
             r.db.Exec(QStringLiteral("insert into MEMBER_PAYMENT_DATE_OVERRIDE (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                                      "CHARGE_CODE, PAID_THRU_DATE) values (13, 7, 'D', '2024-08-31')"));
         },
         QDate(2024, 8, 31), QDate(2024, 8, 31)},
        // The practice members' dates come with no charges behind them: their only payment, voided or
        // reversed, leaves nothing that counts, and the dates go back to before it.
        {"a voided only payment gives back the month before it",
         [](TDuesRows& r) {
             r.PaidThru(7, "D", QDate(2024, 4, 30), QDate(2024, 4, 30));
             // One month is taken off the voided charge's end, and the result is again a month's
             // end: April 30 becomes March 31, not March 30.
             r.Charge(1, 7, 12, "D", 30, QDate(2024, 4, 30), true);
         },
         QDate(2024, 3, 31), QDate(2024, 3, 31)},
        {"a reversed only payment of three months gives back the month before the first",
         [](TDuesRows& r) {
             r.PaidThru(7, "D", QDate(2024, 6, 30), QDate(2024, 6, 30));
             r.Charge(1, 7, 11, "D", 90, QDate(2024, 6, 30), true);
             // The quantity is the number of months the charge covers. Three months ending June 30
             // are April to June, so the dates return to March 31.
             r.db.Exec(QStringLiteral("update CHARGE set CHARGE_QUANTITY = 3 where CHARGE_TABLE_ID = 1"));
         },
         QDate(2024, 3, 31), QDate(2024, 3, 31)},
        {"an unpaid charge after a voided only payment keeps the charge-through date",
         [](TDuesRows& r) {
             r.PaidThru(7, "D", QDate(2024, 2, 29), QDate(2024, 3, 31));
             r.Charge(1, 7, 12, "D", 30, QDate(2024, 2, 29), true);
             // The two dates part here: paid-through goes back from February to January 31, while
             // this unpaid charge still holds charge-through at March 31.
             r.Charge(2, 7, 13, "D", 30, QDate(2024, 3, 31), false);
         },
         QDate(2024, 1, 31), QDate(2024, 3, 31)},
        {"without charges or overrides the dates stay",
         [](TDuesRows& r) { r.PaidThru(7, "D", QDate(2024, 5, 31), QDate(2024, 7, 31)); },
         QDate(2024, 5, 31), QDate(2024, 7, 31)},
        {"a charge-through date before the paid-through date is brought up to it",
         [](TDuesRows& r) { r.PaidThru(7, "D", QDate(2024, 5, 31), QDate(2024, 3, 31)); },
         QDate(2024, 5, 31), QDate(2024, 5, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same charge numbers and the same row of member 7 and code D, so what
        // one case leaves behind must go before the next. The transactions of SetUp stay, since
        // the cases refer to them.
        Exec(QStringLiteral("delete from CHARGE"));
        Exec(QStringLiteral("delete from MEMBER_PAYMENT_DATE"));
        Exec(QStringLiteral("delete from MEMBER_PAYMENT_DATE_OVERRIDE"));
        c.rows(*rows_);
        Exec(QStringLiteral("execute procedure FIX_PAID_THRU_CHARGE_THRU(7)"));
        EXPECT_EQ(Date("D", "PAID_THRU_DATE"), c.paidThru);
        EXPECT_EQ(Date("D", "CHARGE_THRU_DATE"), c.chargeThru);
    }
}

TEST_F(PaidThroughProcedures, RepairsTouchOnlyPeriodicCodes) {
    // The row is out of step in both ways the repair would correct: paid-through lies past the
    // paid charge of February, and charge-through lies before paid-through. Unchanged dates
    // therefore show that the code was skipped.
    rows_->PaidThru(7, "DB", QDate(2024, 12, 31), QDate(2024, 1, 31));
    rows_->Charge(1, 7, 10, "DB", 5, QDate(2024, 2, 29), true);
    Exec(QStringLiteral("execute procedure FIX_PAID_THRU_CHARGE_THRU(7)"));
    EXPECT_EQ(Date("DB", "PAID_THRU_DATE"), QDate(2024, 12, 31));
    EXPECT_EQ(Date("DB", "CHARGE_THRU_DATE"), QDate(2024, 1, 31));
}

}  // namespace
