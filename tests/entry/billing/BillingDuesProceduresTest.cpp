// The procedures billing prices its dues with, on the dues-owed rates: IO 43.00 a month, local 15.00
// for JRN until January 2024 and 16.00 from February (12.00 for other classes), council SC9 5.00;
// working dues 'W' 25.00 a month until January 2024 and 30.00 from February.
#include "support/DuesOwedRows.h"
#include "support/NoBDEFixture.h"

namespace {

// Prices dues through the database's own procedures and compares the answers with amounts worked
// out by hand from fixed rates. SetUp loads the shared dues-owed rates and adds a working-dues
// charge whose rate changes, and Amount runs one select and returns its number. The first test
// asks the part procedures one at a time, the second holds GET_BASIC_DUES against the sum of its
// three parts. The tests themselves only read, so the order of their queries does not matter.
class BillingDuesProcedures : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        for (const char* sql : test_rows::kDuesOwedRates)
            Exec(QString::fromLatin1(sql));
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE, ACTIVE_CHARGE) values ('W', "
             "'WORKING DUES', 'M', 'T')");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
             "USE_LOOKUP_VALUE) values ('W', 1, 'WORKING DUES', 'T', 'T', 'F')");
        Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
             "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('W', 1, 'DEFAULT', '2023-01-01', 'A', 25.00)");
        // Differs from the row above in date and amount only. January 2024 still falls under
        // 25.00, so the three months after December 2023 cost 25 + 30 + 30 = 85.
        Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
             "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('W', 1, 'DEFAULT', '2024-02-01', 'A', 30.00)");
    }
    // A null converts to 0 here, so a case that expects 0 accepts a null answer too.
    double Amount(const QString& sql) { return Scalar(sql).toDouble(); }
};

struct TProcedureCase {
    const char* what;
    const char* sql;
    double amount;
};

// The month of the date argument is not charged: the span begins with the next month. Three local
// months for JRN from 2023-12-31 are January to March 2024, 15 + 16 + 16 = 47; one month from
// 2024-01-15 is February at 16, not January at 15.
TEST_F(BillingDuesProcedures, AnswerTheirPartOfTheMonthsAfterTheInputMonth) {
    const TProcedureCase cases[] = {
            {"IO, three months", "select IO_DUES_AMOUNT from GET_IO_DUES('2023-12-31', 'A', 3)", 129.00},
            {"IO, no months", "select IO_DUES_AMOUNT from GET_IO_DUES('2023-12-31', 'A', 0)", 0},
            {"local, a rate change inside the span",
             "select LU_DUES_AMOUNT from GET_LU_DUES('2023-12-31', 'JRN', null, null, null, 3, 7, null, 'A')", 47.00},
            {"local, the default class",
             "select LU_DUES_AMOUNT from GET_LU_DUES('2023-12-31', 'APP', null, null, null, 2, 7, null, 'A')", 24.00},
            {"local, the input month's own day does not count",
             "select LU_DUES_AMOUNT from GET_LU_DUES('2024-01-15', 'JRN', null, null, null, 1, 7, null, 'A')", 16.00},
            {"council", "select SC_DUES_AMOUNT from GET_SC_DUES('2023-12-31', 'SC9', null, null, null, 2, 7)", 10.00},
            {"no council", "select SC_DUES_AMOUNT from GET_SC_DUES('2023-12-31', null, null, null, null, 2, 7)", 0},
            {"a council without a rate",
             "select SC_DUES_AMOUNT from GET_SC_DUES('2023-12-31', 'SC1', null, null, null, 2, 7)", 0},
            {"working dues, a rate change inside the span",
             "select WORK_DUES_AMOUNT from GET_WORK_DUES('2023-12-31', 'W', 'A', null, 'JRN', null, null, 7, null, 3)",
             85.00},
            {"working dues, no rate",
             "select WORK_DUES_AMOUNT from GET_WORK_DUES('2023-12-31', 'X', 'A', null, 'JRN', null, null, 7, null, 3)", 0},
            {"working dues, no months",
             "select WORK_DUES_AMOUNT from GET_WORK_DUES('2023-12-31', 'W', 'A', null, 'JRN', null, null, 7, null, 0)", 0},
    };
    // The checks do not stop the loop, so one wrong amount still lets the remaining cases run.
    for (const TProcedureCase& c : cases)
        EXPECT_DOUBLE_EQ(Amount(QString::fromLatin1(c.sql)), c.amount) << c.what;
}

// For January to March 2024 the parts are 3 x 43 = 129, 15 + 16 + 16 = 47 and 3 x 5 = 15, so both
// sides come to 191. Date, class, council and month count must stay the same in all the calls, or
// the two sides no longer compare.
TEST_F(BillingDuesProcedures, ThePartsAddUpToTheBasicDues) {
    const double total = Amount("select BASIC_DUES_TOTAL_AMOUNT from GET_BASIC_DUES('2023-12-31', 'JRN', 'SC9', 'A', "
                                "null, null, null, 3, 7, null)");
    EXPECT_DOUBLE_EQ(Amount("select IO_DUES_AMOUNT from GET_IO_DUES('2023-12-31', 'A', 3)") +
                             Amount("select LU_DUES_AMOUNT from GET_LU_DUES('2023-12-31', 'JRN', null, null, null, 3, 7, "
                                    "null, 'A')") +
                             Amount("select SC_DUES_AMOUNT from GET_SC_DUES('2023-12-31', 'SC9', null, null, null, 3, 7)"),
                     total);
}

}  // namespace
