// The drawn journal through a recording line printer: where its columns go by the batch's settings,
// the charge headings over two lines, the totals block kept off a page's last lines, and the balance.
#include "entry/payroll/journal/PayrollJournal.h"
#include "support/entry/RecordingLinePrinter.h"

#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced without a check, so the text must be a valid amount.
TMoney M(const char* text) { return *TMoney::Parse(QString::fromLatin1(text)); }

// Baseline batch with each optional column switched on. Tests change a copy of it, so a shift in
// the output comes from the one setting they touched.
TJournalBatch AllShown() {
    TJournalBatch batch;
    batch.BatchCode = QStringLiteral("ACME FEB 2024");
    batch.CheckAmount = M("100.00");
    batch.DisplayHours = batch.DisplayGross = true;
    batch.IncludeBasicDues = batch.IncludeWorkingDues = batch.IncludeDBs = true;
    // Only the first of the four charge slots has a code. It lines up with the first of the four
    // amounts in a row's Charges, which is 4.00.
    batch.ChargeCodes = {QStringLiteral("AS"), QString(), QString(), QString()};
    return batch;
}

// SubTotal and Deduction are passed in and need not agree with the other amounts, which are fixed:
// 58 + 12.50 + 11 + 4 makes 85.50, yet tests pass sub totals such as 10. A test can thus set the
// balance without reworking the dues.
TJournalRow Row(const char* id, const char* subTotal, const char* deduction) {
    TJournalRow row;
    row.MemberID = QString::fromLatin1(id);
    row.MemberName = QStringLiteral("Kane, Anna");
    row.Hours = 10;
    row.Gross = M("500");
    row.BasicMonths = 1;
    row.CalcBasic = M("58");
    row.WorkingDues = M("12.50");
    row.DBQty = 1;
    row.DBAmt = M("11");
    row.Charges = {M("4"), TMoney(), TMoney(), TMoney()};
    row.SubTotal = M(subTotal);
    row.Deduction = M(deduction);
    return row;
}

// X of the first match, in inches. Text that was not printed gives -99 instead of reading an empty
// result, which puts any comparison with a real position far out of tolerance.
double XOf(const TRecordingLinePrinterDevice& device, const QString& text) {
    const auto found = device.Find(text);
    return found.empty() ? -99 : found.front().X;
}

TEST(PayrollJournal, ColumnsMoveLeftByTheWidthOfEveryColumnNotShown) {
    struct TCase {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(TJournalBatch&);
        const char* heading;  // a heading after the change
        double moved;         // inches to the left
    } cases[] = {
            {"no basic dues: working dues heading 1", [](TJournalBatch& b) { b.IncludeBasicDues = false; }, "Working", 1.0},
            {"no basic dues: working dues heading 2", [](TJournalBatch& b) { b.IncludeBasicDues = false; }, "Dues", 1.0},
            {"no basic dues: the charge", [](TJournalBatch& b) { b.IncludeBasicDues = false; }, "AS", 1.0},
            {"no hours: gross", [](TJournalBatch& b) { b.DisplayHours = false; }, "Gross", 0.5},
            {"no hours nor gross", [](TJournalBatch& b) { b.DisplayHours = b.DisplayGross = false; }, "Qty/Amt", 1.0},
            {"no death benefits: the charge", [](TJournalBatch& b) { b.IncludeDBs = false; }, "AS", 0.5},
    };
    const std::vector<TJournalRow> rows{Row("123-45-6789", "10", "10")};
    TRecordingLinePrinterDevice all;
    // Printed once with everything shown; each case below is measured against this one output.
    TPayrollJournal().Print(all, AllShown(), rows, QDate(2024, 3, 15));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TJournalBatch batch = AllShown();
        c.change(batch);
        TRecordingLinePrinterDevice device;
        TPayrollJournal().Print(device, batch, rows, QDate(2024, 3, 15));
        // The full layout comes first in the subtraction, so a move to the left is positive: Gross
        // stands at 3.03 with all columns and must stand at 2.53 without hours, which is 0.5. If
        // the heading were missing from both outputs the difference would be 0, and the case would
        // still fail because no case expects 0.
        EXPECT_NEAR(XOf(all, QString::fromLatin1(c.heading)) - XOf(device, QString::fromLatin1(c.heading)), c.moved,
                    1e-6);
    }
    // The 0.08 steps: with everything shown each place moves 0.08 further right of its nominal spot.
    EXPECT_NEAR(XOf(all, QStringLiteral("Hours")), 2.65 - 0.2, 1e-6);
    // Second place, one step: 3.15 - 0.2 + 0.08 = 3.03.
    EXPECT_NEAR(XOf(all, QStringLiteral("Gross")), 3.15 - 0.2 + 0.08, 1e-6);
    // Two steps, and no 0.2 taken off for this heading: 3.86.
    EXPECT_NEAR(XOf(all, QStringLiteral("Basic Dues")), 3.7 + 0.16, 1e-6);
    // The first charge amount, seven steps along: 5.8 - 0.2 + 0.56 = 6.16.
    EXPECT_NEAR(XOf(all, QStringLiteral("$4.00")), 5.8 - 0.2 + 0.08 * 7, 1e-6);
    // SSN and name keep their places.
    EXPECT_NEAR(XOf(all, QStringLiteral("SSN")), 0.52, 1e-6);
    // The member ID 123-45-6789 is looked up by its last four digits.
    EXPECT_NEAR(XOf(all, QStringLiteral("6789")), 0.5, 1e-6);
}

TEST(PayrollJournal, ChargeCodesHeadTheirColumnsOverTwoLines) {
    struct TCase {
        const char* code;
        const char* line1;
        const char* line2;
    } cases[] = {{"UAS", "", "UAS"},
                 {"DUES FUND", "DUES", "FUND"},
                 {"ASSESSMENTS", "ASSES-", "SMENTS"},
                 {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJ-", "KLMNOPQR"},
                 {"ABCDEFGH", "", "ABCDEFGH"}};
    for (const TCase& c : cases) {
        QString line1, line2;
        TPayrollJournal::SplitChargeHeading(QString::fromLatin1(c.code), line1, line2);
        EXPECT_EQ(line1, QString::fromLatin1(c.line1)) << c.code;
        EXPECT_EQ(line2, QString::fromLatin1(c.line2)) << c.code;
    }
    TJournalBatch batch = AllShown();
    batch.ChargeCodes[0] = QStringLiteral("DUES FUND");
    TRecordingLinePrinterDevice device;
    TPayrollJournal().Print(device, batch, {Row("123-45-6789", "1", "1")}, QDate(2024, 3, 15));
    const auto first = device.Find(QStringLiteral("DUES"));
    const auto second = device.Find(QStringLiteral("FUND"));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Y grows down the page, so the smaller value is the upper line.
    EXPECT_LT(first[0].Y, second[0].Y);
    EXPECT_NEAR(first[0].X, second[0].X + 0.2, 1e-6) << "line 2 starts its offsets at 0.2";
}

// The row counts run from a single row to several pages, with 27 to 31 taken one by one so that
// the totals block meets a page's end at different distances.
TEST(PayrollJournal, TotalsNeverStartNearAPagesEndAndBalanceDeductionsAgainstCharges) {
    for (int count : {1, 20, 27, 28, 29, 30, 31, 60}) {
        SCOPED_TRACE(count);
        std::vector<TJournalRow> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back(Row("123-45-6789", "10.00", "12.50"));
        TRecordingLinePrinterDevice device;
        TPayrollJournal().Print(device, TJournalBatch{}, rows, QDate(2024, 3, 15));
        const auto totals = device.Starting(QStringLiteral("Total All Charges Owed: "));
        ASSERT_EQ(totals.size(), 1u);
        // The rule above the totals is 2 lines above them, and at least 5 lines were left for it.
        EXPECT_GE((TPayrollJournal::kPageBottom - (totals[0].Y - 2.0 / 6)) * 6 + 1e-6, 5.0);
        // Each row owes 10.00, so 28 rows give $280.00. The largest count gives $600.00, which
        // keeps the expected text clear of any thousands separator.
        EXPECT_EQ(device.Find(QStringLiteral("Total All Charges Owed: $%1").arg(10 * count) + QStringLiteral(".00")).size(),
                  1u);
        // Each row deducts 12.50 against 10.00 owed, leaving 2.50: 28 rows balance at $70.00.
        EXPECT_EQ(device.Starting(QStringLiteral("Total Balance: $")).front().Str,
                  QStringLiteral("Total Balance: $") + M("2.50").operator*(count).ToString(2));
        // "n of N" is right on every page.
        const int pages = device.Page;
        // One arg call fills both markers, so for two pages this looks for "2 of 2", which belongs
        // on the last page alone.
        EXPECT_EQ(device.Find(QStringLiteral("%1 of %1").arg(pages)).size(), 1u);
        // With no optional column the four closing lines still print.
        for (const char* closing : {"Total All Charges Owed: ", "Total Deductions: ", "Total Balance: ", "Check Amount: "})
            EXPECT_EQ(device.Starting(QString::fromLatin1(closing)).size(), 1u) << closing;
    }
}

// 100.00 less 90.00 is 10.00, which equals none of the row's other money amounts, so the position
// found is that of the balance.
TEST(PayrollJournal, ARowsBalanceIsItsDeductionLessItsCharges) {
    TRecordingLinePrinterDevice device;
    TPayrollJournal().Print(device, AllShown(), {Row("123-45-6789", "90.00", "100.00")}, QDate(2024, 3, 15));
    EXPECT_NEAR(XOf(device, QStringLiteral("$10.00")), 9.95, 1e-6);
    EXPECT_EQ(device.Find(QStringLiteral("Print Date: 3/15/2024")).size(), 1u);
    EXPECT_EQ(device.Find(QStringLiteral("Check Amount: $100.00")).size(), 2u) << "header and totals";
}

}  // namespace
