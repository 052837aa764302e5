/*
 * Turns positions in inches into painter calls and keeps a print position that moves as text is
 * printed. TInchLinePrinter holds the font, line spacing, text position, pen position and page
 * count, and passes the drawing to a TLinePrinterDevice. TPainterLinePrinterDevice multiplies the
 * inches by the device's resolution and owns the painter for one job, from its constructor to
 * Finish or the destructor. Finish is the way to learn that a job failed at its end, since the
 * destructor ends it silently.
 */
#include "entry/receipts/InchLinePrinter.h"

#include "platform/printing/CurrentPrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QStringList>

TLinePrinterDevice::~TLinePrinterDevice() = default;

// --- painter device

TPainterLinePrinterDevice::TPainterLinePrinterDevice(QPagedPaintDevice& device) : device_(device) {
    // Inches count from the paper's edge, as the printer offsets of the job setup assume; the
    // device gets its own page setting back when the job ends.
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
        // A QPrinter is switched by its full-page flag, other devices by zero margins. Only one of
        // printer_ and layout_ is therefore set, and RestorePageSetting uses that to tell which
        // setting to put back.
        printer_ = printer;
        wasFullPage_ = printer->fullPage();
        printer->setFullPage(true);
    } else {
        layout_ = device.pageLayout();
        device.setPageMargins(QMarginsF(0, 0, 0, 0));
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&device))
        throw EPrinterError(QStringLiteral("The printer could not start the print job."));
    dpiX_ = device.logicalDpiX();
    dpiY_ = device.logicalDpiY();
}

TPainterLinePrinterDevice::~TPainterLinePrinterDevice() {
    if (painter_ && painter_->isActive())
        painter_->end();
    RestorePageSetting();
}

// Clears what it has restored, so the destructor's call after Finish changes nothing.
void TPainterLinePrinterDevice::RestorePageSetting() {
    if (printer_)
        printer_->setFullPage(wasFullPage_);
    else if (layout_)
        device_.setPageLayout(*layout_);
    printer_ = nullptr;
    layout_.reset();
}

// The page setting is restored before the exception, so a failed job does not leave the device on
// full-page coordinates. A painter that is no longer active counts as ended.
void TPainterLinePrinterDevice::Finish() {
    const bool ended = !painter_->isActive() || painter_->end();
    RestorePageSetting();
    if (!ended)
        throw EPrinterError(QStringLiteral("The printer could not finish the print job."));
}

void TPainterLinePrinterDevice::Use(const TLinePrinterFont& font) {
    QFont qfont(font.Family);
    qfont.setPointSizeF(font.Size);
    qfont.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
    painter_->setFont(qfont);
}

void TPainterLinePrinterDevice::Text(TPrintAlign align, double x, double y, const QString& text,
                                     const TLinePrinterFont& font) {
    Use(font);
    double left = x * dpiX_;
    const double width = painter_->fontMetrics().horizontalAdvance(text);
    // drawText starts at the left end of the baseline, so the other alignments shift by the
    // measured width. With x at 500 units and text 80 wide, right starts at 420 and centre at 460.
    if (align == TPrintAlign::Right)
        left -= width;
    else if (align == TPrintAlign::Center)
        left -= width / 2;
    painter_->drawText(QPointF(left, y * dpiY_), text);
}

void TPainterLinePrinterDevice::Line(double x1, double y1, double x2, double y2) {
    QPen pen(Qt::black);
    pen.setWidthF(dpiX_ / 100);  // a hundredth of an inch
    painter_->setPen(pen);
    painter_->drawLine(QPointF(x1 * dpiX_, y1 * dpiY_), QPointF(x2 * dpiX_, y2 * dpiY_));
}

void TPainterLinePrinterDevice::Picture(const QRectF& inches, const QImage& image) {
    const QRectF target(inches.left() * dpiX_, inches.top() * dpiY_, inches.width() * dpiX_, inches.height() * dpiY_);
    painter_->drawImage(target, image);
}

void TPainterLinePrinterDevice::NewPage() {
    if (!device_.newPage())
        throw EPrinterError(QStringLiteral("The printer could not start a new page."));
}

double TPainterLinePrinterDevice::TextWidth(const QString& text, const TLinePrinterFont& font) {
    // The metrics follow the painter's current font, so the font must be set before measuring.
    Use(font);
    return painter_->fontMetrics().horizontalAdvance(text) / dpiX_;
}

// --- line printer

TInchLinePrinter::TInchLinePrinter(TLinePrinterDevice& device) : device_(device) {}

void TInchLinePrinter::SetFont(const QString& family, double size) { font_ = {family, size}; }

void TInchLinePrinter::SetLinesPerInch(double linesPerInch) {
    // Zero and negative values are ignored, because LineHeight divides by this number. A setting
    // of 8 makes each feed 0.125 inch.
    if (linesPerInch > 0)
        linesPerInch_ = linesPerInch;
}

void TInchLinePrinter::GotoXY(double x, double y) {
    x_ = x;
    y_ = y;
}

void TInchLinePrinter::Lf() {
    x_ = 0;
    y_ += LineHeight();
}

void TInchLinePrinter::Print(TPrintAlign align, const QString& text, double x) {
    if (text.isEmpty())
        return;
    device_.Text(align, x, y_, text, font_);
    const double width = device_.TextWidth(text, font_);
    x_ = align == TPrintAlign::Left ? x + width : align == TPrintAlign::Center ? x + width / 2 : x;
}

void TInchLinePrinter::PrintLeft(const QString& text, double x) { Print(TPrintAlign::Left, text, x); }
void TInchLinePrinter::PrintRight(const QString& text, double x) { Print(TPrintAlign::Right, text, x); }
void TInchLinePrinter::PrintCenter(const QString& text, double x) { Print(TPrintAlign::Center, text, x); }

void TInchLinePrinter::MoveTo(double x, double y) {
    penX_ = x;
    penY_ = y;
}

void TInchLinePrinter::LineTo(double x, double y) {
    device_.Line(penX_, penY_, x, y);
    // The pen moves to the end point, so successive calls draw a connected line. It is separate
    // from the text position.
    MoveTo(x, y);
}

void TInchLinePrinter::PrintBitmapRect(double x1, double y1, double x2, double y2, const QImage& image) {
    // Normalizing lets the two corners come in either order.
    device_.Picture(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), image);
}

// Breaks the text into lines first, then prints them. Line breaks in the text are kept, while runs
// of other white space shrink to one space. If ten characters fit, "one three fourteen" becomes
// "one three" and "fourteen".
void TInchLinePrinter::PrintMemo(const QString& text, double left, double right) {
    const double width = right - left;
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (QString word : paragraph.simplified().split(u' ', Qt::SkipEmptyParts)) {
            const QString joined = line.isEmpty() ? word : line + u' ' + word;
            if (device_.TextWidth(joined, font_) <= width) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            // A word wider than the memo is broken where it reaches the right edge.
            while (word.size() > 1 && device_.TextWidth(word, font_) > width) {
                // At least one character is taken on each pass, so the loop ends even when the
                // width is zero. If ten fit, a word of 23 gives pieces of 10, 10 and 3, and the
                // last piece starts the next line.
                qsizetype fits = word.size() - 1;
                while (fits > 1 && device_.TextWidth(word.left(fits), font_) > width)
                    --fits;
                lines << word.left(fits);
                word = word.mid(fits);
            }
            line = word;
        }
        // An empty paragraph adds an empty line, which prints nothing but still feeds, so blank
        // lines survive.
        lines << line;
    }
    for (const QString& line : lines) {
        PrintLeft(line, left);
        Lf();
    }
}

void TInchLinePrinter::NewPage() {
    // The device goes first: if it throws, the page number and the position are unchanged.
    device_.NewPage();
    ++page_;
    x_ = y_ = 0;
}
