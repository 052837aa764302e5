/*
 * Turns a filled receipt record into text, lines and a picture at inch positions on a
 * TInchLinePrinter. PrintReceiptRec divides the items over one or two receipts, has
 * SetupReceiptPage work out the margins and copies for each, and PrintReceiptLayout then prints
 * copy after copy from header to stub. The pieces share the report's current line, so the number
 * of line feeds in each branch decides where everything after it lands. The font is shared in the
 * same way: a piece that changes it must restore it, or come last in its copy. Only the signature
 * picture is kept from one receipt to the next.
 */
#include "entry/receipts/ReceiptLayout.h"

#include "entry/receipts/InchLinePrinter.h"
#include "platform/data/FormatSettings.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace {

// Dates count as days from 12/30/1899, as the receipt record's callers store them; no date is day 0.
qint64 DayNumber(const QDate& date) { return date.isValid() ? QDate(1899, 12, 30).daysTo(date) : 0; }

QString Formatted(const QString& pattern, const QDate& date) {
    return FormatDateTimePattern(pattern, QDateTime(date, QTime(0, 0)));
}

bool IsKeptOnFirstReceipt(const QString& code) {
    return code == u"1" || code == u"3" || code == u"9" || code == u"25";
}

// A balance with "-" shows as the amount and " Credit".
QString CreditForm(const QString& balance) {
    // A balance of "-25.00" becomes "25.00 Credit".
    if (!balance.contains(u'-'))
        return balance;
    QString amount = balance;
    return amount.remove(u'-') + QStringLiteral(" Credit");
}

QString FullName(const TReceiptRec& r) {
    QString name = r.FirstName + u' ';
    if (!r.Middle.isEmpty())
        name += r.Middle + u' ';
    return name + r.LastName;
}

// Negative amounts count as working dues too; the tolerance only keeps a rounding remainder near
// zero from counting.
bool HasWorkingDues(const TReceiptRec& r) { return std::abs(r.WorkingDuesAmount.ToDouble()) > 0.001; }

// The file name says which picture is held. The image is null after a failed read, and that result
// is kept as well.
struct TSignatureCache {
    QString file;
    QImage image;
};

TSignatureCache& Signature() {
    static TSignatureCache cache;
    return cache;
}

// Row runs from 1 to 3 and also prints local slot row + 3 in a second column, so row 2 shows local
// slots 2 and 5. Office slots above 3 have no row, which is why PrintReceiptRec splits such
// receipts. A receipt that is not official shows the local's slots alone.
void PrintItemRow(TInchLinePrinter& report, const TReceiptRec& r, double X, int row) {
    const int upper = row + 3;
    if (r.Official) {
        if (row <= r.IOCount) {
            report.PrintRight(r.IOPay[row], X + 0.75);
            report.PrintRight(r.IOPayCode[row], X + 1.065);
        }
        if (row <= r.LUCount) {
            report.PrintRight(r.LUPay[row], X + 1.9375);
            // Five characters at 12 an inch take about 0.42 inch. Ending at 2.3125 the double code
            // would begin near 1.896 and run into the amount, which ends at 1.9375; ending at
            // 2.5125 it begins near 2.096.
            const bool doubleCode = row == 1 && r.LUPayCode[row] == u"10&17";
            report.PrintRight(r.LUPayCode[row], X + (doubleCode ? 2.5125 : 2.3125));
        }
        if (upper <= r.LUCount) {
            report.PrintRight(r.LUPay[upper], X + 3.1875);
            report.PrintRight(r.LUPayCode[upper], X + 3.5);
        }
        return;
    }
    if (row <= r.LUCount) {
        report.PrintRight(r.LUPay[row], X + 0.745);
        report.PrintRight(r.LUPayCode[row], X + 1.0);
    }
    if (upper <= r.LUCount) {
        report.PrintRight(r.LUPay[upper], X + 1.953);
        report.PrintRight(r.LUPayCode[upper], X + 2.281);
    }
}

// Marks count from 1, with January centered at X + 0.2 and December at X + 2.4.
void PrintMonthMarks(TInchLinePrinter& report, const ReceiptCharArray& marks, double X) {
    for (int month = 1; month <= 12; ++month)
        report.PrintCenter(marks[size_t(month)], X + month * 0.2);
}

// The class in the small sans-serif font some locals print it in, then back to the receipt font.
void PrintClassInSmallFont(TInchLinePrinter& report, TPrintAlign align, const QString& text, double x) {
    report.SetFont(ReceiptFontFamily(QStringLiteral("Arial")), 8);
    align == TPrintAlign::Right ? report.PrintRight(text, x) : report.PrintCenter(text, x);
    // Courier at 10 points is what SetReceiptFont gives the locals that come here, on sheets and,
    // through the same family, on tractor forms.
    report.SetFont(ReceiptFontFamily(QStringLiteral("Courier")), 10);
}

// Each of the three forms of the header uses four line feeds, so PrintItems starts at the same
// height after any of them. A line added to one form must be taken from its other feeds.
void PrintHeader(TInchLinePrinter& report, const TReceiptRec& r, const TReceiptPage& page) {
    const double X = page.X;
    const QString& local = r.LocalNumber;
    if (r.Official) {
        report.Lf();
        report.Lf();
        if (r.PrintCashorCheck)
            PrintCashOrCheck(report, r, page);
        report.PrintRight(QStringLiteral("Ctl#") + r.ReceiptNum, X + 3.68);
        report.Lf();
        report.Lf();
        // Local 1249 shows only the new balance, with a credit spelled out. Local 1186 shows no
        // balance here, though its receipts that are not official print both.
        if (local == u"1249") {
            report.PrintCenter(QStringLiteral("N. Bal ") + CreditForm(r.NewBal), X + 2.5);
        } else if (local != u"1186") {
            report.PrintLeft(QStringLiteral("P. Bal ") + r.PreviousBal, X);
            report.PrintCenter(QStringLiteral("N. Bal ") + r.NewBal, X + 2.5);
        }
        PrintDeathFundLine(report, r, page);
        return;
    }
    // This form leaves out the cash or check entry, the previous balance and the death-fund line.
    // A D/O receipt also goes without the new balance and the "Ctl#" prefix.
    if (r.PrintAlternativeBalanceInfo) {
        report.Lf();
        if (page.DO)
            report.PrintLeft(r.ReceiptNum, X + 0.25);
        else
            report.PrintLeft(QStringLiteral("Ctl#") + r.ReceiptNum, X + 1.5);
        report.Lf();
        report.Lf();
        if (!page.DO)
            report.PrintLeft(r.NewBal, X + 0.2);
        report.Lf();
        return;
    }
    report.Lf();
    if (r.PrintCashorCheck)
        PrintCashOrCheck(report, r, page);
    report.PrintLeft(QStringLiteral("Ctl#") + r.ReceiptNum, X + 1.5);
    report.Lf();
    report.Lf();
    PrintDeathFundLine(report, r, page);
    if (local == u"1249") {
        report.PrintLeft(QStringLiteral("N. Bal ") + CreditForm(r.NewBal), X + 1.5);
    } else {
        report.PrintLeft(QStringLiteral("P. Bal ") + r.PreviousBal, X + 0.1);
        report.PrintLeft(QStringLiteral("N. Bal ") + r.NewBal, X + 1.5);
    }
    report.Lf();
}

void PrintItems(TInchLinePrinter& report, const TReceiptRec& r, double X) {
    for (int i = 0; i < 4; ++i)
        report.Lf();
    // The item rows of a receipt that is not official begin one line lower.
    if (!r.Official)
        report.Lf();
    PrintItemRow(report, r, X, 1);
    // A missing date is day 0, so it falls back to today; 12/31/1899 is day 1 and the first date
    // printed as it stands.
    const QDate printed = DayNumber(r.TransDate) < 1 ? QDate::currentDate() : r.TransDate;
    report.PrintLeft(DateToText(printed), X + 3.6875);
    report.Lf();
    report.Lf();
    PrintItemRow(report, r, X, 2);
    report.PrintRight(r.Total, X + 4.9375);
    report.Lf();
    report.Lf();
    PrintItemRow(report, r, X, 3);
    // Other official receipts give the paid-through month in the payment summary instead.
    if (r.Official && r.OldStyleReceipts && DayNumber(r.DatePaidThrough) > 1)
        report.PrintRight(Formatted(QStringLiteral("mm/yyyy"), r.DatePaidThrough), X + 4.9375);
}

// Every path prints the signature three line feeds below the starting line, whichever address
// lines are there. With both address lines that is the line after the street, before the city;
// otherwise the city comes first and the signature follows.
void PrintAddressAndSignature(TInchLinePrinter& report, const TReceiptRec& r, double nameX) {
    if (!r.PrintAddress) {
        for (int i = 0; i < 3; ++i)
            report.Lf();
        PrintSignature(report, r);
        return;
    }
    bool delivery = false, street = false;
    if (!r.DeliveryAddress.isEmpty()) {
        report.PrintLeft(r.DeliveryAddress, nameX);
        report.Lf();
        report.Lf();
        delivery = true;
    }
    if (!r.StreetAddress.isEmpty()) {
        report.PrintLeft(r.StreetAddress, nameX);
        report.Lf();
        street = true;
        if (delivery)
            PrintSignature(report, r);
        report.Lf();
    }
    report.PrintLeft(r.City + u' ' + r.State + u' ' + r.Zip, nameX);
    report.Lf();
    // The city took the first line, so two more feeds make up the three.
    if (!delivery && !street) {
        report.Lf();
        report.Lf();
    }
    if (!(delivery && street))
        PrintSignature(report, r);
}

void PrintOneCopy(TInchLinePrinter& report, const TReceiptRec& r, const TReceiptPage& page, int copy) {
    const double X = page.X;
    const QString& local = r.LocalNumber;
    // Set again for each copy, because the stub of the copy before leaves an 8 point font behind.
    SetReceiptFont(report, r);
    report.GotoXY(X, page.Y0 + copy * kReceiptCopyPitch);

    PrintHeader(report, r, page);
    PrintItems(report, r, X);

    for (int i = 0; i < 4; ++i)
        report.Lf();
    if (r.Official) {
        if (r.OldStyleReceipts)
            PrintMonthMarks(report, r.DuesMonthArray, X);
        else
            report.PrintCenter(ReceiptPaymentSummary(r), X + 1.25);
    }

    if (r.Official) {
        report.PrintCenter(r.LocalNumber, X + 2.75);
        report.Lf();
    } else {
        report.Lf();
        if (page.DO) {
            report.Lf();
            report.PrintLeft(r.OptionField, X + 0.25);
        } else if (local == u"0952") {
            // The memo prints at half the line density and moves the position. Without going back
            // to the saved point and to 12 lines an inch, everything below it would be out of
            // place.
            const double x = report.XPos(), y = report.YPos();
            report.SetLinesPerInch(6);
            report.PrintMemo(r.OptionField, X + 0.25, X + 2.6);
            report.GotoXY(x, y);
            report.SetLinesPerInch(12);
        }
        if (r.MiscReceiptWPTD && HasWorkingDues(r))
            report.PrintLeft(QStringLiteral("PERIOD COVERED ") + r.CurrentPeriod, X + 0.2);
        report.PrintCenter(r.LocalNumber, X + 2.9);
    }

    report.PrintCenter(r.CardNumber, X + 4.4375);
    // On a receipt that is not official, D/O has already used this feed above its option field, so
    // both kinds are two lines further down from here on.
    if (!page.DO)
        report.Lf();

    if (r.Official) {
        if (r.OldStyleReceipts)
            PrintMonthMarks(report, r.WorkingDuesMonthArray, X);
        else if (HasWorkingDues(r) && DayNumber(r.WorkingPaidThru) > 0 && local != u"2085")
            report.PrintCenter(u'*' + Formatted(QStringLiteral("mmmm yyyy"), r.WorkingPaidThru) + u'*', X + 1.25);
    }
    // Type A must match exactly, while any type that begins with B gets the second mark.
    if (r.MemberType == u"A")
        report.PrintCenter(QStringLiteral("X"), X + 3.1563);
    else if (r.MemberType.startsWith(u'B'))
        report.PrintCenter(QStringLiteral("X"), X + 3.625);

    report.Lf();
    // More than 10 days means 1/10/1900 or later, so a missing date or one close to day 0 prints
    // nothing.
    if (!r.Official && r.MiscReceiptWPTD && HasWorkingDues(r) && DayNumber(r.WorkingPaidThru) > 10 && local != u"2085")
        report.PrintLeft(QStringLiteral("WK DUES PD THRU ") + Formatted(QStringLiteral("mm/yy"), r.WorkingPaidThru),
                         X + 0.2);
    if (!r.AnotherPaidThruComment.isEmpty())
        report.PrintLeft(r.AnotherPaidThruComment, X + 0.2);
    report.Lf();
    report.Lf();

    // Among receipts that are not official, D/O and local 0952 have printed this field higher up,
    // and it would show twice.
    if (!page.DO && !r.OptionField.isEmpty() && !(!r.Official && local == u"0952"))
        report.PrintRight(r.OptionField, X + 3.25);

    if (r.Official) {
        if (local == u"0047" || local == u"0551")
            PrintClassInSmallFont(report, TPrintAlign::Right, r.Classst, X + 4.9375);
        else
            report.PrintRight(r.Classst, X + 4.9375);
    }
    report.Lf();
    report.Lf();

    // The address lines start at the same place as the name, so the shift for local 0001 moves
    // them together.
    const double nameX = X + (local == u"0001" ? 0.75 : 0.25);
    report.PrintLeft(FullName(r), nameX);
    if (!r.Official && r.MiscReceiptClass) {
        if (local == u"0047")
            PrintClassInSmallFont(report, TPrintAlign::Center, r.Classst, X + 4.25);
        else
            report.PrintCenter(r.Classst, X + 4.25);
    }
    report.Lf();
    report.Lf();

    // The stub has to come after the signature, since it jumps to its own position and changes the
    // font.
    PrintAddressAndSignature(report, r, nameX);
    PrintRemitStub(report, r, copy);
}

}  // namespace

QString ReceiptFontFamily(const QString& fontName) {
    if (fontName == u"Roman 12cpi" || fontName == u"Default" || fontName == u"Courier")
        return QStringLiteral("Liberation Mono");
    if (fontName == u"Arial")
        return QStringLiteral("Liberation Sans");
    return fontName;
}

void SetReceiptFont(TInchLinePrinter& report, const TReceiptRec& r) {
    if (r.TractorFeeder) {
        report.SetFont(ReceiptFontFamily(QStringLiteral("Roman 12cpi")), 10);
        return;
    }
    QString name = QStringLiteral("Courier");
    int size = 10;
    // The name and the size are overridden separately: an empty name keeps Courier and a size of 0
    // keeps 10. Tractor forms have returned above and take no override.
    if (r.LocalNumber == u"0048") {
        if (!r.ReceiptOverrideFontName.isEmpty())
            name = r.ReceiptOverrideFontName;
        if (r.ReceiptOverrideFontSize != 0)
            size = r.ReceiptOverrideFontSize;
    }
    report.SetFont(ReceiptFontFamily(name), size);
}

TReceiptPage SetupReceiptPage(TInchLinePrinter& report, const TReceiptRec& r) {
    TReceiptPage page;
    page.DO = r.ReceiptNum.startsWith(QStringLiteral("D/O"));
    SetReceiptFont(report, r);
    report.SetLinesPerInch(12);
    if (r.TractorFeeder) {
        page.X = r.fLeftMargin;
        // The threshold works as a lower limit: a margin of 0.46 gives -0.04 and anything smaller
        // stays there, while 0.75 gives 0.25. The other kind of receipt stops at 0.01 in the same
        // way.
        if (r.Official)
            page.Y0 = r.fTopMargin < 0.46 ? -0.04 : r.fTopMargin - 0.5;
        else
            page.Y0 = r.fTopMargin < 0.51 ? 0.01 : r.fTopMargin - 0.5;
        page.Copies = {0};
    } else {
        page.X = r.fLeftMargin + 0.025;
        page.Y0 = r.fTopMargin + 0.195 - 0.5;
        // Official sheets leave the top position empty. With a top margin of 0.5 the base is
        // 0.195, so their copies start at 3.86 and 7.525 inches.
        page.Copies = r.Official ? std::vector<int>{1, 2} : std::vector<int>{0, 1};
    }
    return page;
}

void PrintReceiptLayout(TInchLinePrinter& report, const TReceiptRec& receipt, const TReceiptPage& page) {
    for (int copy : page.Copies)
        PrintOneCopy(report, receipt, page, copy);
}

void PrintReceiptRec(TInchLinePrinter& report, const TReceiptRec& receipt) {
    TReceiptRec first = receipt;
    std::vector<int> moved;  // slots of the items for the second receipt
    // PrintItemRow has three rows for office items, so a fourth needs a second receipt.
    if (receipt.IOCount > 3) {
        // The codes 1, 3, 9 and 25 stay in their order, at most three of them; a fourth one leads the
        // second receipt, before the other codes.
        std::vector<int> kept, others;
        // With the codes 1, 5, 3, 9 and 25 in slots 1 to 5, slots 1, 3 and 4 are kept. Slot 5 goes
        // to the front of the moved ones and slot 2 follows, so the second receipt shows 25 and
        // then 5.
        for (int slot = 1; slot <= std::min(receipt.IOCount, 6); ++slot) {
            if (IsKeptOnFirstReceipt(receipt.IOPayCode[size_t(slot)]) && kept.size() < 3)
                kept.push_back(slot);
            else if (IsKeptOnFirstReceipt(receipt.IOPayCode[size_t(slot)]))
                moved.insert(moved.begin(), slot);
            else
                others.push_back(slot);
        }
        moved.insert(moved.end(), others.begin(), others.end());
        if (moved.size() > 3)
            moved.resize(3);
        // Slots count from 1 and the kept list from 0. Slots past the kept items are blanked so
        // that no moved item prints twice.
        for (int slot = 1; slot <= 6; ++slot) {
            const bool filled = size_t(slot) <= kept.size();
            first.IOPay[size_t(slot)] = filled ? receipt.IOPay[size_t(kept[size_t(slot - 1)])] : QString();
            first.IOPayCode[size_t(slot)] = filled ? receipt.IOPayCode[size_t(kept[size_t(slot - 1)])] : QString();
        }
        // With fewer than three kept items the remaining rows hold empty text and print blank.
        first.IOCount = 3;
    }
    PrintReceiptLayout(report, first, SetupReceiptPage(report, first));
    if (moved.empty())
        return;

    report.NewPage();
    // The copy carries over the receipt number, total, balances and member, so both receipts show
    // them. Clearing the months and the activity code leaves the payment summary empty on the
    // second one.
    TReceiptRec second = first;
    second.BasicMonthsPaid = 0;
    second.ActivityCode.clear();
    second.ActivityDate = QDate();
    for (int slot = 1; slot <= 6; ++slot) {
        // LUCount stays as it was, so the texts must be blank for the local's columns to print
        // empty.
        second.LUPay[size_t(slot)].clear();
        second.LUPayCode[size_t(slot)].clear();
        const bool filled = size_t(slot) <= moved.size() && slot <= 3;
        // Read from the original record: the moved list holds its slot numbers, and the first
        // receipt's slots have been rearranged.
        second.IOPay[size_t(slot)] = filled ? receipt.IOPay[size_t(moved[size_t(slot - 1)])] : QString();
        second.IOPayCode[size_t(slot)] = filled ? receipt.IOPayCode[size_t(moved[size_t(slot - 1)])] : QString();
    }
    second.IOCount = int(moved.size());
    PrintReceiptLayout(report, second, SetupReceiptPage(report, second));
}

QString ActivityMarkChar(const QString& activityCode) {
    const QString first = activityCode.left(1).toUpper();
    return first == u"N" || first == u"R" ? first : QStringLiteral(" ");
}

QString ReceiptPaymentSummary(const TReceiptRec& r) {
    const int n = r.BasicMonthsPaid;
    const QString through = Formatted(QStringLiteral("mmm yyyy"), r.DatePaidThrough);
    QString payments;
    // The paid-through month is itself one of the n, so the range goes back n - 1 months: 12
    // payments through Dec 2021 begin in Jan 2021.
    if (n > 1)
        payments = QString::number(n) + QStringLiteral(" Pmts. (") +
                   Formatted(QStringLiteral("mmm yyyy"), r.DatePaidThrough.addMonths(-(n - 1))) + QStringLiteral(" - ") +
                   through + u')';
    else if (n == 1)
        payments = QStringLiteral("1 Pmt. (") + through + u')';
    const QString mark = ActivityMarkChar(r.ActivityCode);
    // An activity date in March 2021 gives "N3/2021" without payments, "N3/2021 - 1 Pmt. (Mar
    // 2021)" for one, and "N3/2021 4 Pmts. thru 6/2021" for four.
    if (mark == u"N") {
        const QString start = mark + Formatted(QStringLiteral("m/yyyy"), r.ActivityDate);
        if (n < 1)
            return start;
        if (n > 1)
            return start + u' ' + QString::number(n) + QStringLiteral(" Pmts. thru ") +
                   Formatted(QStringLiteral("m/yyyy"), r.DatePaidThrough);
        return start + QStringLiteral(" - ") + payments;
    }
    if (mark == u"R")
        return QStringLiteral("R - ") + payments;
    return payments;
}

void PrintCashOrCheck(TInchLinePrinter& report, const TReceiptRec& r, const TReceiptPage& page) {
    report.PrintLeft(r.ChkNum.isEmpty() ? QStringLiteral("Cash") : r.ChkNum, page.X + (r.Official ? 1.0 : 0.1));
}

void PrintDeathFundLine(TInchLinePrinter& report, const TReceiptRec& r, const TReceiptPage& page) {
    if (!(r.DeathNumber > 0 || r.AlwaysPrintDeath))
        return;
    // On a reprint the count already includes this payment's units. A count of 10 with 2 new units
    // prints 11-12, and the reprint, with the count at 12, gives the same range.
    const int from = r.Reprint ? r.CurrentDeathCount - r.DeathNumber : r.CurrentDeathCount;
    const int to = r.Reprint ? r.CurrentDeathCount : r.CurrentDeathCount + r.DeathNumber;
    const double x = page.X + (r.Official ? 4.9375 : 3.25);
    if (r.PrintDeathCount) {
        // The range starts at the first new unit. With no units, which AlwaysPrintDeath allows,
        // both ends are the current count, as in 10-10.
        const QString text = QStringLiteral("DF# %1-%2").arg(r.DeathNumber != 0 ? from + 1 : from).arg(to);
        r.Official ? report.PrintRight(text, x) : report.PrintLeft(text, x);
    } else {
        report.PrintRight(QStringLiteral("DF# %1").arg(to), x);
    }
}

void PrintSignature(TInchLinePrinter& report, const TReceiptRec& r) {
    if (!r.AutoSigFileName.isEmpty() && QFileInfo(r.AutoSigFileName).isFile()) {
        TSignatureCache& cache = Signature();
        // The picture is looked up by file name alone, so a new picture under the same name shows
        // only after FreeSignatureBitmap or after another file has been used.
        if (cache.file != r.AutoSigFileName) {
            cache.image = QImage(r.AutoSigFileName);
            cache.file = r.AutoSigFileName;
        }
        if (!cache.image.isNull()) {
            const double y = report.YPos();
            // The box is 1.5 by 0.625 inches and reaches mostly above the current line, so the
            // line position decides where the picture sits.
            report.PrintBitmapRect(r.fLeftMargin + 3.5, y - 0.425, r.fLeftMargin + 5.0, y + 0.2, cache.image);
            return;
        }
    }
    // Centered at 4.15 and 12 characters an inch, a name of 20 would reach about 4.98; aligned
    // right, a long name ends at 4.95 and grows to the left.
    if (r.FinancialSec.size() < 17)
        report.PrintCenter(r.FinancialSec, r.fLeftMargin + 4.15);
    else
        report.PrintRight(r.FinancialSec, r.fLeftMargin + 4.95);
}

// Clears the file name along with the image, so the next signature is read from the file again.
void FreeSignatureBitmap() { Signature() = {}; }

void PrintRemitStub(TInchLinePrinter& report, const TReceiptRec& r, int copy) {
    if (r.LocalNumber != u"0048" || !r.Official)
        return;
    const double x0 = r.fLeftMargin + 5.125, width = 1.25;
    // The stub has its own top base from the margin and does not use the page's Y0, so a change in
    // SetupReceiptPage does not move it.
    const double y0 = r.fTopMargin - 0.5 + copy * kReceiptCopyPitch;
    const double center = x0 + 0.6125;
    auto rule = [&] {
        report.MoveTo(x0, report.YPos());
        report.LineTo(x0 + width, report.YPos());
    };
    auto doubleRule = [&] {
        rule();
        report.MoveTo(x0, report.YPos() + 0.04);
        report.LineTo(x0 + width, report.YPos() + 0.04);
    };
    auto shortRule = [&] {
        report.MoveTo(x0 + 0.1, report.YPos());
        report.LineTo(x0 + 1.15, report.YPos());
    };
    auto lines = [&](int count) {
        for (int i = 0; i < count; ++i)
            report.Lf();
    };
    auto text = [&](const QString& line) { report.PrintCenter(line, center); };
    const QString money = QStringLiteral("$0.00");
    // Asks for dues up to the current month, or one month beyond the paid-through date if that is
    // not behind. Paid through March, a member is asked for May in May, but for April in March.
    const QDate through = r.CurrentMonth > r.DatePaidThrough ? r.CurrentMonth : r.DatePaidThrough.addMonths(1);

    report.SetFont(ReceiptFontFamily(QStringLiteral("Courier")), 8);
    report.GotoXY(x0, y0);
    rule();
    lines(2);
    text(QStringLiteral("Detach and Remit"));
    lines(2);
    text(QStringLiteral("With Your Payment"));
    lines(1);
    doubleRule();
    lines(2);
    text(QStringLiteral("Please Remit: "));
    lines(2);
    text(FormatNumberPattern(money, r.BasicAmtOwed));
    lines(1);
    shortRule();
    lines(2);
    text(QStringLiteral("To Pay Your Dues"));
    lines(2);
    text(QStringLiteral("Through"));
    lines(2);
    text(Formatted(QStringLiteral("mmm yyyy"), through));
    lines(1);
    shortRule();
    lines(2);
    text(FullName(r));
    lines(2);
    text(QStringLiteral("Amount Due:"));
    lines(2);
    // The amount further up is the basic dues alone; this one adds the other amounts owed.
    text(FormatNumberPattern(money, r.BasicAmtOwed + r.OtherAmtOwed));
    lines(2);
    doubleRule();
    lines(2);
    text(QStringLiteral("Please call if you"));
    lines(2);
    text(QStringLiteral("have any questions"));
    lines(2);
    rule();
    // The sides are drawn last because the bottom is known only after the text. The 31 feeds make
    // about 2.58 inches, which must stay below the copy pitch of 3.665.
    const double bottom = report.YPos();
    report.MoveTo(x0 + width, bottom);
    report.LineTo(x0 + width, y0);
    report.MoveTo(x0, bottom);
    report.LineTo(x0, y0);
}
