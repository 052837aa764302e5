// The receipt printer's layout read back through a recording line printer: the split of many
// international-office items over two receipts, the copies per page, the header variants, the
// death-fund range, the remittance stub of local "0048", the month marks and the signature.
#include "entry/receipts/InchLinePrinter.h"
#include "entry/receipts/ReceiptLayout.h"
#include "entry/receipts/ReceiptMonths.h"
#include "platform/data/FormatSettings.h"
#include "support/entry/RecordingLinePrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One line at twelve to the inch, about 0.0833. The item rows checked below lie two of these
// apart, which is a sixth of an inch.
constexpr double kLine = 1.0 / 12;

// An official receipt on a tractor-fed form: X 0.25, Y0 -0.04.
TReceiptRec OfficialReceipt() {
    // Tests change single fields of this record and rely on the rest. A tractor-fed form carries
    // one copy, which is what lets One() look up a text that a sheet would print twice.
    TReceiptRec r;
    r.Official = true;
    r.TractorFeeder = true;
    r.fLeftMargin = 0.25;
    r.fTopMargin = 0.3;
    r.ReceiptNum = QStringLiteral("1001");
    r.PreviousBal = QStringLiteral("$0.00");
    r.NewBal = QStringLiteral("$10.00");
    r.Total = QStringLiteral("40.00");
    r.LocalNumber = QStringLiteral("0100");
    r.CardNumber = QStringLiteral("C77");
    r.FirstName = QStringLiteral("ANNA");
    r.LastName = QStringLiteral("KANE");
    // The pay arrays are filled from slot 1, and the count is also the last slot in use.
    r.IOCount = 2;
    r.IOPay[1] = QStringLiteral("11.00");
    r.IOPayCode[1] = QStringLiteral("1");
    r.IOPay[2] = QStringLiteral("13.00");
    r.IOPayCode[2] = QStringLiteral("3");
    r.LUCount = 2;
    r.LUPay[1] = QStringLiteral("5.00");
    r.LUPayCode[1] = QStringLiteral("L1");
    r.LUPay[2] = QStringLiteral("6.00");
    r.LUPayCode[2] = QStringLiteral("L2");
    // Three months paid through March 2026 make January to March 2026 the paid months, which the
    // summary and month-mark tests expect.
    r.DatePaidThrough = QDate(2026, 3, 31);
    r.BasicMonthsPaid = 3;
    r.ActivityCode = QStringLiteral("N");
    r.ActivityDate = QDate(2025, 5, 2);
    r.TransDate = QDate(2026, 3, 15);
    r.FinancialSec = QStringLiteral("J. SECRETARY");
    return r;
}

// Replaces the international-office items, with the list's first entry going to slot 1. Each
// amount is made from its code, "5" giving "5.00", so a printed amount tells which item it belongs
// to.
void SetIOItems(TReceiptRec& r, const QStringList& codes) {
    r.IOCount = int(codes.size());
    for (int i = 0; i < codes.size(); ++i) {
        r.IOPayCode[size_t(i + 1)] = codes[i];
        r.IOPay[size_t(i + 1)] = QStringLiteral("%1.00").arg(codes[i]);
    }
}

class ReceiptLayoutTest : public ::testing::Test {
protected:
    void Print(const TReceiptRec& r) { PrintReceiptRec(*report, r); }
    // The texts right-aligned at x on a page, top to bottom.
    QStringList Column(int page, double x) const {
        // Matches on the X position alone, whatever the alignment, so the stub test can read its
        // centre column with it too. Nothing is sorted here: the order is that of the recording.
        QStringList column;
        for (const TRecordedPrint& call : device.Texts())
            if (call.Page == page && SameInches(call.X, x))
                column << call.Str;
        return column;
    }
    // The one text equal to `text` (a failure when there is not exactly one).
    TRecordedPrint One(const QString& text) const {
        // An EXPECT is used because an ASSERT cannot stand in a function that returns a value. On
        // failure the caller gets a default record and goes on, so its position checks may fail as
        // well.
        const auto found = device.Find(text);
        EXPECT_EQ(found.size(), 1u) << text.toStdString() << " in " << device.Strings().join(" | ").toStdString();
        return found.size() == 1 ? found.front() : TRecordedPrint{};
    }
    // Needed between two prints in one test. The recording is emptied and put back on page 1, and
    // a new line printer replaces the old one so that no position or font is carried over.
    void Reset() {
        device.Calls.clear();
        device.Page = 1;
        report = std::make_unique<TInchLinePrinter>(device);
    }
    // Counts page breaks, not pages: 0 means that everything went on the first page, 1 that there
    // are two.
    int NewPages() const {
        int pages = 0;
        for (const TRecordedPrint& call : device.Calls)
            pages += call.Kind == TRecordedPrint::NewPage;
        return pages;
    }

    // Declared before the line printer that is built on it: members are initialised in this order
    // and destroyed in reverse, so the device is there for the printer's whole life.
    TRecordingLinePrinterDevice device;
    std::unique_ptr<TInchLinePrinter> report = std::make_unique<TInchLinePrinter>(device);
};

TEST_F(ReceiptLayoutTest, MoreThanThreeIOItemsSplitOverTwoReceipts) {
    const double X = 0.25, ioCode = X + 1.065, ioAmount = X + 0.75;
    // In these cases codes 1, 3, 9 and 25 are the ones that stay on the first receipt, in their
    // given order, up to its three rows. Codes 5 and 7 move to the second. With 5, 1, 7, 3 the
    // first receipt therefore gets 1 and 3 and leaves a row unused, although a third item was
    // there to fill it.
    struct TCase {
        QStringList codes, first, second;
    } cases[] = {
        {{"1", "3", "5", "9"}, {"1", "3", "9"}, {"5"}},
        {{"5", "1", "7", "3"}, {"1", "3"}, {"5", "7"}},
        // All four codes that stay on the first receipt: the fourth leads the second one.
        {{"1", "3", "5", "9", "25"}, {"1", "3", "9"}, {"25", "5"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.codes.join(',').toStdString());
        Reset();
        TReceiptRec r = OfficialReceipt();
        SetIOItems(r, c.codes);
        Print(r);

        // Without a second page the column checks below mean nothing, so a wrong count ends the
        // whole test here, the remaining cases included.
        ASSERT_EQ(NewPages(), 1);
        EXPECT_EQ(Column(1, ioCode), c.first);
        EXPECT_EQ(Column(2, ioCode), c.second);
        // SetIOItems made each amount from its code, so the expected amounts follow from the
        // expected codes: 25 and 5 give "25.00" and "5.00". This shows that an amount moves to the
        // second receipt together with its code.
        QStringList amounts;
        for (const QString& code : c.second)
            amounts << code + QStringLiteral(".00");
        EXPECT_EQ(Column(2, ioAmount), amounts);
        // The first receipt keeps the locals, the months and the activity; the second has none.
        EXPECT_EQ(Column(1, X + 2.3125), (QStringList{"L1", "L2"}));
        EXPECT_TRUE(Column(2, X + 2.3125).isEmpty());
        EXPECT_TRUE(Column(2, X + 1.9375).isEmpty());
        // Built from the fixture's activity "N" of May 2025 and its three months paid through
        // March 2026.
        EXPECT_EQ(Column(1, X + 1.25), QStringList{"N5/2025 3 Pmts. thru 3/2026"});
        EXPECT_TRUE(Column(2, X + 1.25).isEmpty()) << Column(2, X + 1.25).join('|').toStdString();
        // Both are whole receipts: number, name, total.
        for (int page : {1, 2}) {
            EXPECT_EQ(Column(page, X + 3.68), QStringList{"Ctl#1001"});
            EXPECT_EQ(Column(page, X + 4.9375), QStringList{"40.00"});
            EXPECT_TRUE(device.Strings(page).contains("ANNA KANE"));
        }
    }
}

TEST_F(ReceiptLayoutTest, ThreeIOItemsPrintOnOneReceiptInTheirRows) {
    TReceiptRec r = OfficialReceipt();
    // None of these codes belongs to those kept on the first receipt in the split cases. With
    // three items that makes no difference: nothing moves and the given order stands.
    SetIOItems(r, {"5", "7", "11"});
    Print(r);
    EXPECT_EQ(NewPages(), 0);
    EXPECT_EQ(Column(1, 0.25 + 1.065), (QStringList{"5", "7", "11"}));
    // One item row each, two lines apart; the date beside the first, the total beside the second.
    const double row1 = One("5").Y, row2 = One("7").Y, row3 = One("11").Y;
    EXPECT_NEAR(row2 - row1, 2 * kLine, 1e-9);
    EXPECT_NEAR(row3 - row2, 2 * kLine, 1e-9);
    EXPECT_NEAR(One("3/15/2026").Y, row1, 1e-9);
    EXPECT_NEAR(One("40.00").Y, row2, 1e-9);
    // Header: two lines down from the top base -0.04, then the balances two lines further.
    EXPECT_NEAR(One("Ctl#1001").Y, -0.04 + 2 * kLine, 1e-9);
    EXPECT_NEAR(One("P. Bal $0.00").Y, -0.04 + 4 * kLine, 1e-9);
    EXPECT_NEAR(One("N. Bal $10.00").X, 0.25 + 2.5, 1e-9);
    // The first item row is eight lines below the top base: -0.04 + 8/12 is about 0.627, and the
    // other two follow at about 0.793 and 0.96.
    EXPECT_NEAR(row1, -0.04 + 8 * kLine, 1e-9);
}

TEST_F(ReceiptLayoutTest, CopiesAndBasesFollowThePrinterAndTheReceiptKind) {
    // On tractor forms the expected top base is the top margin less 0.5, with a lower limit of
    // -0.04 for official and 0.01 for miscellaneous receipts: 0.8 gives 0.3, while 0.45 would give
    // -0.05 and is held at -0.04. On sheets a margin of 0.305 gives a base of 0, and the copies
    // follow at steps of 3.665. Official receipts take the second and third places, miscellaneous
    // ones the first and second.
    struct TCase {
        const char* name;
        bool tractor, official;
        double top, left;
        std::vector<double> copyTops;  // Y0 + k * 3.665 of each copy
        // The left base expected: a margin of 0.2 is used as it is on tractor forms, while 0.1 on
        // a sheet comes out as 0.125.
        double x;
    } cases[] = {
        {"sheet official", false, true, 0.305, 0.1, {3.665, 7.33}, 0.125},
        {"sheet misc", false, false, 0.305, 0.1, {0, 3.665}, 0.125},
        {"tractor official, low top", true, true, 0.45, 0.2, {-0.04}, 0.2},
        {"tractor official, top 0.8", true, true, 0.8, 0.2, {0.3}, 0.2},
        {"tractor misc, low top", true, false, 0.5, 0.2, {0.01}, 0.2},
        {"tractor misc, top 0.7", true, false, 0.7, 0.2, {0.2}, 0.2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        TReceiptRec r = OfficialReceipt();
        r.TractorFeeder = c.tractor;
        r.Official = c.official;
        r.fTopMargin = c.top;
        r.fLeftMargin = c.left;
        Print(r);
        const auto numbers = device.Find(QStringLiteral("Ctl#1001"));
        // The loop below indexes copyTops by the numbers found, so a differing count must stop the
        // test first.
        ASSERT_EQ(numbers.size(), c.copyTops.size());
        // The number is two lines down on an official receipt, one on a miscellaneous one.
        const double down = (c.official ? 2 : 1) * kLine;
        for (size_t i = 0; i < numbers.size(); ++i) {
            // For the official sheet this means 3.665 + 2/12, about 3.832, for the first copy and
            // about 7.497 for the second.
            EXPECT_NEAR(numbers[i].Y, c.copyTops[i] + down, 1e-9) << i;
            EXPECT_NEAR(numbers[i].X, c.x + (c.official ? 3.68 : 1.5), 1e-9);
            EXPECT_EQ(numbers[i].Align, c.official ? TPrintAlign::Right : TPrintAlign::Left);
        }
        // Both copies of a sheet belong to one page, so no case may ask for a new one.
        EXPECT_EQ(NewPages(), 0);
    }
}

TEST_F(ReceiptLayoutTest, ADeliveryOrderNumberPrintsWithoutControlNumberAndBalances) {
    TReceiptRec r = OfficialReceipt();
    r.Official = false;
    r.PrintAlternativeBalanceInfo = true;
    r.OptionField = QStringLiteral("JOB 42");
    // A receipt number beginning with "D/O" is printed as it stands. It takes the place of the
    // control number, and the balances are left out although the record still holds them.
    r.ReceiptNum = QStringLiteral("D/O 5521");
    Print(r);
    const double X = 0.25;
    EXPECT_NEAR(One("D/O 5521").X, X + 0.25, 1e-9);
    EXPECT_TRUE(device.Starting(QStringLiteral("Ctl#")).empty());
    // The alternative balance style prints the new balance as a bare amount, so the amount has to
    // be looked for as well as the "N. Bal" and "P. Bal" captions.
    EXPECT_TRUE(device.Find(QStringLiteral("$10.00")).empty());
    EXPECT_TRUE(device.Starting(QStringLiteral("N. Bal")).empty());
    EXPECT_TRUE(device.Starting(QStringLiteral("P. Bal")).empty());
    TRecordedPrint option = One("JOB 42");
    // With a delivery order number the option field starts at the left, 0.5 inch from the edge.
    // With an ordinary number it ends at 3.5 inches instead.
    EXPECT_NEAR(option.X, X + 0.25, 1e-9);
    EXPECT_EQ(option.Align, TPrintAlign::Left);

    // The same receipt with an ordinary number: control number, new balance, option at the right.
    Reset();
    // Only the number differs from the first print, so the changes checked below come from its
    // prefix.
    r.ReceiptNum = QStringLiteral("5521");
    Print(r);
    EXPECT_NEAR(One("Ctl#5521").X, X + 1.5, 1e-9);
    EXPECT_NEAR(One("$10.00").X, X + 0.2, 1e-9);
    option = One("JOB 42");
    EXPECT_NEAR(option.X, X + 3.25, 1e-9);
    EXPECT_EQ(option.Align, TPrintAlign::Right);
}

TEST_F(ReceiptLayoutTest, NoTransactionDatePrintsToday) {
    TReceiptRec r = OfficialReceipt();
    // A default QDate is invalid, which is how a record without a transaction date looks.
    r.TransDate = QDate();
    Print(r);
    TRecordedPrint date = One(DateToText(QDate::currentDate()));
    EXPECT_NEAR(date.X, 0.25 + 3.6875, 1e-9);
    EXPECT_TRUE(device.Find(QStringLiteral("3/15/2026")).empty());
}

TEST_F(ReceiptLayoutTest, DeathFundLineShowsTheRangeOfThisPaymentOrOfTheReprintedOne) {
    // The count before the payment is 20. A new payment of 2 covers the numbers after it, 20 + 1
    // to 20 + 2, hence 21-22. A reprint finds the payment already counted and goes back from it,
    // 20 - 2 + 1 to 20, hence 19-20. Without the count style the last number of the range stands
    // alone, 22 or 20. A payment of 0 prints no line unless the always flag is set, and then gives
    // 20-20.
    struct TCase {
        bool reprint, countStyle, always;
        int number;
        QString text;  // empty: no line
    } cases[] = {
        {false, true, false, 2, "DF# 21-22"},
        {true, true, false, 2, "DF# 19-20"},
        {false, false, false, 2, "DF# 22"},
        {true, false, false, 2, "DF# 20"},
        {false, true, true, 0, "DF# 20-20"},
        {false, true, false, 0, ""},
    };
    for (bool official : {true, false})
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.text.toStdString() + (official ? " official" : " misc"));
            Reset();
            TReceiptRec r = OfficialReceipt();
            r.Official = official;
            r.CurrentDeathCount = 20;
            r.DeathNumber = c.number;
            r.Reprint = c.reprint;
            r.PrintDeathCount = c.countStyle;
            r.AlwaysPrintDeath = c.always;
            Print(r);
            const auto lines = device.Starting(QStringLiteral("DF# "));
            if (c.text.isEmpty()) {
                EXPECT_TRUE(lines.empty());
                // There is no line to examine in this case, and lines[0] below would read from an
                // empty list.
                continue;
            }
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].Str, c.text);
            EXPECT_NEAR(lines[0].X, 0.25 + (official ? 4.9375 : 3.25), 1e-9);
            // The two receipt kinds differ in more than position: a miscellaneous receipt starts
            // its range at X, while the other combinations end there.
            const bool left = !official && c.countStyle;
            EXPECT_EQ(lines[0].Align, left ? TPrintAlign::Left : TPrintAlign::Right);
        }
}

TEST_F(ReceiptLayoutTest, Local0048OfficialReceiptsCarryTheRemittanceStub) {
    TReceiptRec r = OfficialReceipt();
    r.LocalNumber = QStringLiteral("0048");
    r.Middle = QStringLiteral("Q");
    // The stub asks for the basic amount first, $25.00, and its amount due adds the other: 25.00 +
    // 10.50 = $35.50.
    r.BasicAmtOwed = TMoney::FromUnits(25);
    r.OtherAmtOwed = TMoney::FromCents(1050);
    // Later than the fixture's paid-through month of March 2026, so the dues are asked for through
    // this month, "Dec 2026".
    r.CurrentMonth = QDate(2026, 12, 31);
    Print(r);
    // The stub stands to the right of the receipt, its box starting at 5.375 inches. Its top is
    // the plain margin less 0.5, here -0.2, and does not stop at the -0.04 of the receipt's own
    // base.
    const double x0 = 0.25 + 5.125, center = x0 + 0.6125, y0 = 0.3 - 0.5;
    const QStringList stub = Column(1, center);
    EXPECT_EQ(stub, (QStringList{"Detach and Remit", "With Your Payment", "Please Remit: ", "$25.00", "To Pay Your Dues",
                                 "Through", "Dec 2026", "ANNA Q KANE", "Amount Due:", "$35.50", "Please call if you",
                                 "have any questions"}));
    for (const TRecordedPrint& call : device.Texts())
        if (SameInches(call.X, center))
            EXPECT_EQ(call.Font, (TLinePrinterFont{QStringLiteral("Liberation Mono"), 8})) << call.Str.toStdString();
    EXPECT_NEAR(One("Detach and Remit").Y, y0 + 2 * kLine, 1e-9);
    // The box: its top rule at y0 and both sides from the bottom rule up to y0.
    int sides = 0;
    bool top = false;
    for (const TRecordedPrint& call : device.Calls) {
        if (call.Kind != TRecordedPrint::Line)
            continue;
        if (SameInches(call.Y, y0) && SameInches(call.X, x0) && SameInches(call.X2, x0 + 1.25))
            top = true;
        // A side counts when its X stays the same, it ends at the top rule and it starts more than
        // two inches below it. The condition depends on the direction of drawing, from the bottom
        // upwards.
        if (SameInches(call.X, call.X2) && SameInches(call.Y2, y0) && call.Y > y0 + 2)
            ++sides;
    }
    EXPECT_TRUE(top);
    EXPECT_EQ(sides, 2);

    // Paid beyond the current month: the month after the paid-thru date.
    Reset();
    // The member is now paid through March, past the current month of February. The stub then
    // names the first month not yet paid, April.
    r.CurrentMonth = QDate(2026, 2, 28);
    Print(r);
    EXPECT_EQ(device.Find(QStringLiteral("Apr 2026")).size(), 1u);

    // Not on miscellaneous receipts, nor for other locals.
    for (auto change : {+[](TReceiptRec& x) { x.Official = false; }, +[](TReceiptRec& x) { x.LocalNumber = "0047"; }}) {
        Reset();
        // Each change works on a copy, so the second case is again an official receipt and differs
        // in its local number alone.
        TReceiptRec other = r;
        change(other);
        Print(other);
        EXPECT_TRUE(device.Find(QStringLiteral("Detach and Remit")).empty());
    }
}

TEST_F(ReceiptLayoutTest, OldStyleReceiptsPrintMonthMarksAndThePaidThruMonth) {
    TReceiptRec r = OfficialReceipt();
    r.OldStyleReceipts = true;
    r.WorkingDuesAmount = TMoney::FromUnits(9);
    // The record is both source and target: its activity code and date are read for the new
    // member's mark while its own month array is filled. The layout prints the array as the caller
    // left it, so this must come before Print.
    FillMonthArray(r.DuesMonthArray, QStringLiteral("X"), 3, r, r.DatePaidThrough);
    // The blanks are real one-space strings here, not empty ones, which is why the search below
    // skips texts equal to a space.
    for (int month = 1; month <= 12; ++month)
        r.WorkingDuesMonthArray[size_t(month)] = month == 2 ? QStringLiteral("*") : QStringLiteral(" ");
    Print(r);
    const double X = 0.25;
    EXPECT_NEAR(One("03/2026").X, X + 4.9375, 1e-9);
    QStringList marks;
    std::vector<double> rows;
    for (const TRecordedPrint& call : device.Texts())
        for (int month = 1; month <= 12; ++month)
            if (SameInches(call.X, X + month * 0.2) && call.Str != u" ") {
                marks << QStringLiteral("%1%2").arg(call.Str).arg(month);
                rows.push_back(call.Y);
            }
    // The new member's mark at May, the paid months January to March, the working month February.
    EXPECT_EQ(marks, (QStringList{"X1", "X2", "X3", "N5", "*2"}));
    // The first mark found belongs to the dues row and the last to the working-dues row, so the
    // difference is the distance between the two rows.
    EXPECT_NEAR(rows.back() - rows.front(), 2 * kLine, 1e-9);
    EXPECT_TRUE(device.Starting(QStringLiteral("N5/2025")).empty()) << "no payment summary on old-style receipts";
}

TEST_F(ReceiptLayoutTest, MonthArraysMarkThePaidMonthsOrTheirYears) {
    // Months are counted back from the paid-through month and wrap at January: 3 through February
    // 2026 marks February, January and December, whose year digits are 6, 6 and 5. Thirteen
    // through April would cover the whole row, so just January to April are marked, whereas
    // exactly twelve fill every month.
    struct TCase {
        const char* name;
        QString mark;
        int count;
        QDate paidThru;
        bool years;
        QString activity;
        QDate activityDate;
        QString expected;  // months 1..12, "." for a blank
    } cases[] = {
        {"three months over the year's end", "X", 3, QDate(2026, 2, 28), false, "", {}, "XX.........X"},
        {"with the years' last digits", "X", 3, QDate(2026, 2, 28), true, "", {}, "66.........5"},
        {"more than twelve: the year so far", "X", 13, QDate(2026, 4, 30), false, "", {}, "XXXX........"},
        {"a new member's month", "X", 2, QDate(2026, 4, 30), false, "N", QDate(2026, 1, 10), "N.XX........"},
        {"a reinstatement at the first month", "X", 2, QDate(2026, 4, 30), false, "r", QDate(2026, 1, 10),
         "..RX........"},
        {"working dues get no activity mark", "*", 2, QDate(2026, 4, 30), false, "N", QDate(2026, 1, 10),
         "..**........"},
        {"no count leaves the marks", "X", 0, QDate(2026, 4, 30), false, "", {}, "............"},
        {"twelve months", "*", 12, QDate(2026, 6, 30), false, "", {}, "************"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty record instead of the fixture's, so that no activity reaches the marks except
        // the one the case sets. "N" goes to the month of its date, "r" to the first paid month
        // whatever its date, and the "*" of working dues takes neither.
        TReceiptRec r;
        r.PrintYearinBasicMonthArray = c.years;
        r.ActivityCode = c.activity;
        r.ActivityDate = c.activityDate;
        ReceiptCharArray months;
        FillMonthArray(months, c.mark, c.count, r, c.paidThru);
        QString got;
        // A month may be blank as an empty string or as a space. Both become a dot, which keeps
        // the result at one character per month and comparable by position.
        for (int month = 1; month <= 12; ++month)
            got += months[size_t(month)].isEmpty() || months[size_t(month)] == u" " ? QStringLiteral(".") : months[size_t(month)];
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(ReceiptLayoutTest, PaymentSummaryNamesThePaidMonthsAndTheActivity) {
    // A new member's summary shortens with the number of months: several are given as "thru
    // 3/2026", one keeps its month in brackets, none leaves the activity alone. Lower case counts
    // as upper case, and of "RI" just the first letter is shown. "A" adds nothing to the payments.
    struct TCase {
        int months;
        QString activity, expected;
    } cases[] = {
        {3, "", "3 Pmts. (Jan 2026 - Mar 2026)"},
        {1, "A", "1 Pmt. (Mar 2026)"},
        {0, "", ""},
        {0, "N", "N5/2025"},
        {3, "n", "N5/2025 3 Pmts. thru 3/2026"},
        {1, "N", "N5/2025 - 1 Pmt. (Mar 2026)"},
        {2, "RI", "R - 2 Pmts. (Feb 2026 - Mar 2026)"},
    };
    for (const TCase& c : cases) {
        TReceiptRec r = OfficialReceipt();
        r.BasicMonthsPaid = c.months;
        r.ActivityCode = c.activity;
        EXPECT_EQ(ReceiptPaymentSummary(r), c.expected) << c.months << " " << c.activity.toStdString();
    }
    // An empty or unmarked code yields one space rather than an empty string, so a caller still
    // gets a character to put in a month's place.
    EXPECT_EQ(ActivityMarkChar(QStringLiteral("")), " ");
    EXPECT_EQ(ActivityMarkChar(QStringLiteral("W")), " ");
}

TEST_F(ReceiptLayoutTest, SignaturePictureIsReadOnceElseTheFinancialSecretarySigns) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sig.png"));
    QImage picture(60, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(file));
    // The picture is kept outside the fixture and the line printer, so one loaded earlier in the
    // same process would be printed instead of this file's.
    FreeSignatureBitmap();

    TReceiptRec r = OfficialReceipt();
    r.AutoSigFileName = file;
    Print(r);
    // Reads the recording anew at each call, so the same lambda serves after every Reset. It
    // returns copies, which stay valid when the recording is emptied.
    auto pictures = [this] {
        std::vector<TRecordedPrint> found;
        for (const TRecordedPrint& call : device.Calls)
            if (call.Kind == TRecordedPrint::Picture)
                found.push_back(call);
        return found;
    };
    ASSERT_EQ(pictures().size(), 1u);
    const TRecordedPrint sig = pictures()[0];
    // The picture goes into a fixed box of 1.5 by 0.625 inches from 3.75 inches on. The box does
    // not take over the 3 to 1 shape of the 60 by 20 picture.
    EXPECT_NEAR(sig.X, 0.25 + 3.5, 1e-9);
    EXPECT_NEAR(sig.X2, 0.25 + 5.0, 1e-9);
    EXPECT_NEAR(sig.Y2 - sig.Y, 0.625, 1e-9);
    EXPECT_TRUE(device.Find(QStringLiteral("J. SECRETARY")).empty());

    // The picture is kept: a file that no longer holds one still prints it, until it is freed.
    Reset();
    // The file stays in place but is now empty. A second reading would find no picture, so the one
    // printed below must be the one kept from the first print.
    ASSERT_TRUE(QFile::resize(file, 0));
    Print(r);
    EXPECT_EQ(pictures().size(), 1u);
    // With the kept picture gone the next print has to read the emptied file, gets nothing and
    // falls back to the secretary's name.
    FreeSignatureBitmap();
    Reset();
    Print(r);
    EXPECT_TRUE(pictures().empty());
    EXPECT_NEAR(One("J. SECRETARY").X, 0.25 + 4.15, 1e-9);

    // A missing file, and a long name right-aligned.
    r.AutoSigFileName = dir.filePath(QStringLiteral("missing.png"));
    r.FinancialSec = QStringLiteral("JOHANNA M. SECRETARYSON");
    Reset();
    Print(r);
    TRecordedPrint name = One("JOHANNA M. SECRETARYSON");
    // The longer name ends at 5.2 inches, whereas the short one above was placed at 4.4.
    EXPECT_NEAR(name.X, 0.25 + 4.95, 1e-9);
    EXPECT_EQ(name.Align, TPrintAlign::Right);
    // Leaves no picture behind for another test in the same process.
    FreeSignatureBitmap();
}

TEST_F(ReceiptLayoutTest, FontsFollowThePrinterAndLocalOverrides) {
    // The override applies to local "0048" on sheets; a tractor form or another local keeps the
    // ten-point monospaced font. The parts of the override work separately: size 0 means the usual
    // 10, and an empty name keeps the monospaced font at the given size. "Arial" is expected back
    // as Liberation Sans.
    struct TCase {
        const char* name;
        bool tractor;
        QString local, overrideName;
        int overrideSize;
        TLinePrinterFont expected;
    } cases[] = {
        {"tractor feed", true, "0048", "Arial", 12, {"Liberation Mono", 10}},
        {"sheets", false, "0100", "Arial", 12, {"Liberation Mono", 10}},
        {"0048 override", false, "0048", "Arial", 12, {"Liberation Sans", 12}},
        {"0048 override size 0", false, "0048", "Arial", 0, {"Liberation Sans", 10}},
        {"0048 no override name", false, "0048", "", 9, {"Liberation Mono", 9}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        TReceiptRec r = OfficialReceipt();
        r.TractorFeeder = c.tractor;
        r.LocalNumber = c.local;
        r.ReceiptOverrideFontName = c.overrideName;
        r.ReceiptOverrideFontSize = c.overrideSize;
        Print(r);
        // Sheets print the number twice, so each copy's font is checked and One() cannot be used
        // here.
        const auto numbers = device.Find(QStringLiteral("Ctl#1001"));
        ASSERT_FALSE(numbers.empty());
        for (const TRecordedPrint& number : numbers)
            EXPECT_EQ(number.Font, c.expected);
    }
    // The class of locals "0047" and "0551" in the small sans-serif font.
    Reset();
    TReceiptRec r = OfficialReceipt();
    r.LocalNumber = QStringLiteral("0551");
    r.Classst = QStringLiteral("JOURNEYMAN");
    Print(r);
    EXPECT_EQ(One("JOURNEYMAN").Font, (TLinePrinterFont{"Liberation Sans", 8}));
    // The small font must not spill over: the name on the same receipt still has the usual one.
    EXPECT_EQ(One("ANNA KANE").Font, (TLinePrinterFont{"Liberation Mono", 10}));
}

TEST_F(ReceiptLayoutTest, MemoWrapsBetweenItsEdgesAtItsLineSpacing) {
    report->SetFont(QStringLiteral("Liberation Mono"), 10);
    report->SetLinesPerInch(6);
    // Starts at X 0 on purpose, although the memo's left edge is 0.25: the edges come from the
    // call's arguments, and from the position just the height is taken.
    report->GotoXY(0, 1);
    report->PrintMemo(QStringLiteral("ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE TEN ELEVEN"), 0.25, 1.5);
    const auto texts = device.Texts();
    ASSERT_GE(texts.size(), 3u);
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_NEAR(texts[i].X, 0.25, 1e-9);
        EXPECT_NEAR(texts[i].Y, 1 + i / 6.0, 1e-9);
        // The two edges leave 1.25 inches for a line. The tiny allowance is for floating-point
        // rounding.
        EXPECT_LE(device.TextWidth(texts[i].Str, texts[i].Font), 1.25 + 1e-9) << texts[i].Str.toStdString();
    }
    // Joining the lines with single spaces gives the input back, so no word was cut, lost or
    // repeated at a break.
    EXPECT_EQ(device.Strings().join(' '), "ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE TEN ELEVEN");
    // The position ends one line below the last text: after three lines, at 1 + 3/6 = 1.5.
    EXPECT_NEAR(report->YPos(), 1 + texts.size() / 6.0, 1e-9);
}

TEST_F(ReceiptLayoutTest, Local0952MiscReceiptsPrintTheOptionalFieldAsAMemoAndGoOnWhereTheyWere) {
    TReceiptRec r = OfficialReceipt();
    r.Official = false;
    r.LocalNumber = QStringLiteral("0952");
    r.OptionField = QStringLiteral("APPRENTICE SCHOOL FEES FOR THE SPRING TERM OF THE YEAR");
    Print(r);
    std::vector<TRecordedPrint> memo;
    // The member's name is printed at the same 0.5 inch as the memo's left edge and has to be
    // taken out to leave the memo's own lines.
    for (const TRecordedPrint& call : device.Texts())
        if (SameInches(call.X, 0.25 + 0.25) && call.Str != u"ANNA KANE")
            memo.push_back(call);
    ASSERT_GE(memo.size(), 2u);
    EXPECT_NEAR(memo[1].Y - memo[0].Y, 1.0 / 6, 1e-9);
    // The local number prints on the memo's first line, the option field nowhere else.
    EXPECT_NEAR(One("0952").Y, memo[0].Y, 1e-9);
    // This is the column where a miscellaneous receipt otherwise puts the option field, so it must
    // stay empty here.
    EXPECT_TRUE(Column(1, 0.25 + 3.25).isEmpty());
}

}  // namespace
