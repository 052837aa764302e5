/*
 * Draws a batch's payment rows as a paged journal with totals, placing everything in inches. Print
 * runs Layout twice: the first pass goes to a device that only counts new pages, and the second
 * draws with that count for "n of m". Layout repeats PageHeader on each new page, passes the rows
 * to Row and adds them up for the closing block. The headings and Row work out their column
 * positions separately with a running TOffset, so a column added to one must be added to the other
 * in the same order.
 */
#include "entry/payroll/journal/PayrollJournal.h"

#include "entry/receipts/InchLinePrinter.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <cmath>

namespace {

// The office's journal font prints in this family.
const QString kFamily = QStringLiteral("Liberation Sans");

QString Dollars(TMoney amount) { return QStringLiteral("$") + amount.ToString(2); }

// Counts pages and draws nothing: the first pass.
class TPageCounter : public TLinePrinterDevice {
public:
    void Text(TPrintAlign, double, double, const QString&, const TLinePrinterFont&) override {}
    void Line(double, double, double, double) override {}
    void Picture(const QRectF&, const QImage&) override {}
    void NewPage() override { ++pages; }
    // An estimate of half the font size per character, in inches of 72 points: 10 characters at 10
    // points give 100 / 144, about 0.69. Layout breaks pages by height alone, so its page count
    // does not hang on this.
    double TextWidth(const QString& text, const TLinePrinterFont& font) override {
        return text.size() * font.Size / 144.0;
    }
    // Starts at 1 because Layout calls NewPage only between pages, not before the first.
    int pages = 1;
};

void Rule(TInchLinePrinter& printer, double y) {
    printer.MoveTo(0.5, y);
    printer.LineTo(11.0, y);
}

// The running offset of the column places.
struct TOffset {
    // Subtracted from a column's base position, so a larger value moves the column left.
    double value;
    // Shown or hidden, a column takes 0.08 inch per step off the offset, which moves the later
    // ones right. From 0.2, a hidden 0.5 column leaves 0.62 and a shown one 0.12.
    void Place(bool shown, double width, int steps = 1) {
        if (!shown)
            value += width;
        value -= 0.08 * steps;
    }
};

// A column place of the two heading lines: its text, position and alignment on each line.
struct THeadingPlace {
    bool shown;
    double width;  // added to the offset when not shown
    // Index 0 is the upper heading line, index 1 the lower; x is the place before the offset is
    // subtracted.
    QString text[2];
    double x[2];
    TPrintAlign align[2];
};

const double kChargeAt[] = {5.8, 6.45, 7.1, 7.8};

void PrintAligned(TInchLinePrinter& printer, TPrintAlign align, const QString& text, double x) {
    if (align == TPrintAlign::Left)
        printer.PrintLeft(text, x);
    else if (align == TPrintAlign::Right)
        printer.PrintRight(text, x);
    else
        printer.PrintCenter(text, x);
}

void HeadingLine(TInchLinePrinter& printer, const std::vector<THeadingPlace>& places, int line, double start) {
    TOffset off{start};
    for (const THeadingPlace& place : places) {
        if (place.shown && !place.text[line].isEmpty())
            PrintAligned(printer, place.align[line], place.text[line], place.x[line] - off.value);
        // Runs for hidden places and empty texts too, since the later columns depend on it.
        off.Place(place.shown, place.width);
    }
}

std::vector<THeadingPlace> HeadingPlaces(const TJournalBatch& batch) {
    constexpr TPrintAlign L = TPrintAlign::Left, C = TPrintAlign::Center;
    // For the dues and death benefit columns the lower line's x is 0.2 more, which cancels the 0.2
    // that PageHeader starts that line with: 3.7 - 0 and 3.9 - 0.2 are both 3.7.
    std::vector<THeadingPlace> places{
            {batch.DisplayHours, 0.5, {QString(), QStringLiteral("Hours")}, {0, 2.65}, {L, L}},
            {batch.DisplayGross, 0.5, {QString(), QStringLiteral("Gross")}, {0, 3.15}, {L, L}},
            {batch.IncludeBasicDues, 1.0, {QStringLiteral("Basic Dues"), QStringLiteral("Qty/Amt")}, {3.7, 3.9}, {C, C}},
            {batch.IncludeWorkingDues, 0.5, {QStringLiteral("Working"), QStringLiteral("Dues")}, {4.45, 4.65}, {C, C}},
            {batch.IncludeDBs, 0.5, {QStringLiteral("Dth Ben"), QStringLiteral("Qty/Amt")}, {5.05, 5.25}, {C, C}}};
    for (int n = 0; n < 4; ++n) {
        QString line1, line2;
        TPayrollJournal::SplitChargeHeading(batch.ChargeCodes[n], line1, line2);
        places.push_back({!batch.ChargeCodes[n].isEmpty(), 0.5, {line1, line2}, {kChargeAt[n], kChargeAt[n]}, {C, C}});
    }
    return places;
}

}  // namespace

const QString TPayrollJournal::kNoRecords = QStringLiteral("No records to report.");

void TPayrollJournal::SplitChargeHeading(const QString& code, QString& line1, QString& line2) {
    line1.clear();
    line2 = code;
    if (code.size() < 9)
        return;
    const int blank = code.indexOf(u' ');
    if (blank >= 0) {
        line1 = code.left(blank);
        line2 = code.mid(blank + 1);
        return;
    }
    // "ASSESSMENT" gives "ASSES-" and "SMENT". From 17 characters on, the end is cut off: half is
    // 8, which leaves 9 for a line of 8.
    const int half = int(code.size()) / 2;
    line1 = code.left(half) + u'-';
    line2 = code.mid(half).left(8);
}

TJournalBatch TPayrollJournal::BatchOf(TDataSet& batch) {
    auto text = [&](const char* name) { return batch.FieldByName(QString::fromLatin1(name))->AsString(); };
    // Only an exact "T" turns a setting on; a lower-case "t" or a blank reads as off.
    auto flag = [&](const char* name) { return text(name) == QLatin1String("T"); };
    TJournalBatch b;
    b.BatchCode = text("BATCH_CODE");
    b.CheckAmount = batch.FieldByName(QStringLiteral("CHECK_AMOUNT"))->AsCurrency();
    b.DisplayHours = flag("DISPLAY_HOURS");
    b.DisplayGross = flag("DISPLAY_GROSS");
    b.IncludeBasicDues = flag("INCLUDE_BASIC_DUES");
    b.IncludeWorkingDues = flag("INCLUDE_WORKING_DUES");
    b.IncludeDBs = flag("INCLUDE_DBS");
    // Trimming makes a code of blanks empty, and an empty code hides its column in the headings,
    // rows and totals.
    for (int n = 0; n < 4; ++n)
        b.ChargeCodes[n] = batch.FieldByName(QStringLiteral("CHARGE_%1_CODE").arg(n + 1))->AsString().trimmed();
    return b;
}

int TPayrollJournal::LinesLeft(const TInchLinePrinter& printer) {
    // Counts whole lines down to kPageBottom. The 1e-9 keeps a rounding error from losing a line:
    // 4.9999999999 counts as 5.
    return int(std::floor((kPageBottom - printer.YPos()) / printer.LineHeight() + 1e-9));
}

void TPayrollJournal::Print(TLinePrinterDevice& device, const TJournalBatch& batch, const std::vector<TJournalRow>& rows,
                            const QDate& printed) {
    // Both passes must break pages alike, so overrides of ColumnStartOffset and AfterTotals, which
    // are called in each, have to act the same both times. The page total of 0 given to the first
    // pass appears only in text that the counter discards.
    TPageCounter counter;
    {
        TInchLinePrinter first(counter);
        Layout(first, batch, rows, printed, 0);
    }
    TInchLinePrinter printer(device);
    Layout(printer, batch, rows, printed, counter.pages);
}

void TPayrollJournal::PageHeader(TInchLinePrinter& printer, const TJournalBatch& batch, const QDate& printed,
                                 int pages) {
    printer.GotoXY(0.5, 0.75);
    printer.SetFont(kFamily, 10);
    printer.PrintLeft(QStringLiteral("Print Date: ") + printed.toString(QStringLiteral("M/d/yyyy")), 0.5);
    printer.PrintRight(QStringLiteral("%1 of %2").arg(printer.PageNumber()).arg(pages), 10.5);
    printer.Lf();
    printer.Lf();
    printer.SetFont(kFamily, 14);
    printer.PrintCenter(QStringLiteral("Preliminary Journal Report for: ") + batch.BatchCode, 5.5);
    printer.Lf();
    if (batch.CheckAmount != TMoney()) {
        printer.PrintCenter(QStringLiteral("Check Amount: ") + Dollars(batch.CheckAmount), 5.5);
        printer.Lf();
    }
    Rule(printer, printer.YPos() - 0.1);
    printer.SetFont(kFamily, 10);
    printer.Lf();
    const std::vector<THeadingPlace> places = HeadingPlaces(batch);
    HeadingLine(printer, places, 0, ColumnStartOffset(0));
    printer.Lf();
    printer.PrintLeft(QStringLiteral("SSN"), 0.52);
    printer.PrintLeft(QStringLiteral("Name"), 1.1);
    HeadingLine(printer, places, 1, ColumnStartOffset(0.2));
    printer.PrintRight(QStringLiteral("Subtotal"), 8.7);
    printer.PrintRight(QStringLiteral("Deduction"), 9.5);
    printer.PrintRight(QStringLiteral("Balance"), 10.15);
    printer.Lf();
    Rule(printer, printer.YPos() - 0.1);
    printer.GotoXY(printer.XPos(), printer.YPos() - 0.1);
    printer.Lf();
    printer.SetFont(kFamily, 10);
}

void TPayrollJournal::Row(TInchLinePrinter& printer, const TJournalBatch& batch, const TJournalRow& row) {
    // Takes characters 8 to 11: an id like 000-00-1234 prints as 1234, and one of fewer than 8
    // characters prints as nothing.
    printer.PrintLeft(row.MemberID.mid(7, 4), 0.5);
    printer.PrintLeft(row.MemberName, 1.0);
    TOffset off{ColumnStartOffset(0.2)};
    if (batch.DisplayHours)
        printer.PrintCenter(QString::number(row.Hours, 'f', 2), 2.85 - off.value);
    off.Place(batch.DisplayHours, 0.5);
    if (batch.DisplayGross)
        printer.PrintCenter(Dollars(row.Gross), 3.35 - off.value);
    off.Place(batch.DisplayGross, 0.5);
    if (batch.IncludeBasicDues) {
        printer.PrintRight(QString::number(row.BasicMonths), 3.6 - off.value);
        // A negative basic amount prints as zero, and Layout adds it as zero too, so the column
        // agrees with its total.
        printer.PrintRight(Dollars(row.CalcBasic > TMoney() ? row.CalcBasic : TMoney()), 4.25 - off.value);
    }
    off.Place(batch.IncludeBasicDues, 1.0, 2);
    if (batch.IncludeWorkingDues)
        printer.PrintRight(Dollars(row.WorkingDues), 4.75 - off.value);
    off.Place(batch.IncludeWorkingDues, 0.5);
    if (batch.IncludeDBs)
        printer.PrintCenter(QString::number(row.DBQty), 4.95 - off.value);
    off.Place(batch.IncludeDBs, 0.5);
    if (batch.IncludeDBs)
        printer.PrintCenter(Dollars(row.DBAmt), 5.15 - off.value);
    // The 0.5 above already closes the gap of a hidden death benefit, so width 0 adds only the
    // second step. With every earlier column shown and a start of 0.2, the offset is now 0.2 - 7 x
    // 0.08 = -0.36, and the first charge ends at 6.16.
    off.Place(batch.IncludeDBs, 0);
    for (int n = 0; n < 4; ++n) {
        const bool shown = !batch.ChargeCodes[n].isEmpty();
        if (shown)
            printer.PrintRight(Dollars(row.Charges[n]), kChargeAt[n] - off.value);
        off.Place(shown, 0.5);
    }
    // These three columns keep fixed places. The balance is negative when the deduction falls
    // short: 50.00 against 60.00 owed gives -10.00.
    printer.PrintRight(Dollars(row.SubTotal), 8.5);
    printer.PrintRight(Dollars(row.Deduction), 9.25);
    printer.PrintRight(Dollars(row.Deduction - row.SubTotal), 9.95);
}

void TPayrollJournal::Layout(TInchLinePrinter& printer, const TJournalBatch& batch,
                             const std::vector<TJournalRow>& rows, const QDate& printed, int pages) {
    double hours = 0;
    int months = 0, dbQty = 0;
    TMoney gross, basic, working, dbAmt, subTotal, deduction;
    std::array<TMoney, 4> charges{};
    PageHeader(printer, batch, printed, pages);
    for (const TJournalRow& row : rows) {
        Row(printer, batch, row);
        hours += row.Hours;
        gross += row.Gross;
        months += row.BasicMonths;
        basic += row.CalcBasic > TMoney() ? row.CalcBasic : TMoney();
        working += row.WorkingDues;
        dbQty += row.DBQty;
        dbAmt += row.DBAmt;
        for (int n = 0; n < 4; ++n)
            charges[n] += row.Charges[n];
        subTotal += row.SubTotal;
        deduction += row.Deduction;
        // A row that leaves 4 lines or fewer ends its page, even the last row, whose totals then
        // stand under a fresh header.
        if (LinesLeft(printer) > 4) {
            printer.Lf();
        } else {
            printer.NewPage();
            PageHeader(printer, batch, printed, pages);
        }
    }
    // Needed when the last row had exactly 5 lines left: the loop moved down one line, which
    // leaves 4.
    if (LinesLeft(printer) < 5) {
        printer.NewPage();
        PageHeader(printer, batch, printed, pages);
    }
    Rule(printer, printer.YPos());
    printer.Lf();
    printer.SetFont(kFamily, 10);
    printer.Lf();
    QStringList totals;
    if (batch.DisplayHours)
        totals << QStringLiteral("Total Hours: ") + QString::number(hours, 'f', 2);
    if (batch.DisplayGross)
        totals << QStringLiteral("Total Gross: ") + Dollars(gross);
    if (batch.IncludeBasicDues) {
        totals << QStringLiteral("Basic Dues Qty: ") + QString::number(months);
        totals << QStringLiteral("Total Basic Dues: ") + Dollars(basic);
    }
    if (batch.IncludeWorkingDues)
        totals << QStringLiteral("Total Working Dues: ") + Dollars(working);
    if (batch.IncludeDBs) {
        totals << QStringLiteral("Total Death Benefit Qty: ") + QString::number(dbQty);
        totals << QStringLiteral("Total Death Benefit Amount: ") + Dollars(dbAmt);
    }
    for (int n = 0; n < 4; ++n)
        if (!batch.ChargeCodes[n].isEmpty())
            totals << QStringLiteral("Total ") + batch.ChargeCodes[n] + QStringLiteral(": ") + Dollars(charges[n]);
    totals << QStringLiteral("Total All Charges Owed: ") + Dollars(subTotal);
    totals << QStringLiteral("Total Deductions: ") + Dollars(deduction);
    totals << QStringLiteral("Total Balance: ") + Dollars(deduction - subTotal);
    totals << QStringLiteral("Check Amount: ") + Dollars(batch.CheckAmount);
    for (int i = 0; i < totals.size(); ++i) {
        if (i % 2 == 0) {
            printer.PrintLeft(totals[i], 0.5);
        } else {
            printer.PrintLeft(totals[i], 3.5);
            printer.Lf();
        }
    }
    // An odd count ends on a left-hand entry, whose line is still open: 5 totals take 3 lines.
    if (totals.size() % 2 == 1)
        printer.Lf();
    printer.Lf();
    Rule(printer, printer.YPos());
    AfterTotals(printer);
}
