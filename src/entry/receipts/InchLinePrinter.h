#pragma once
// TInchLinePrinter: code-driven printing in inches, line by line. Text is placed left-aligned,
// right-aligned or centred at an X position on the current line (its baseline), Lf moves one line
// down at the lines-per-inch setting, and GotoXY, MoveTo/LineTo, pictures and word-wrapped memos
// place the rest. It draws through a device: the painter device paints on a printer or PDF writer,
// and tests put a recording device in its place to read back every call.
#include "entry/EntryExport.h"

#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

struct OSTRIVO_ENTRY_EXPORT TLinePrinterFont {
    QString Family;
    double Size = 10;  // points
    bool operator==(const TLinePrinterFont&) const = default;
};

enum class TPrintAlign { Left, Right, Center };

// Where the line printer's calls end up. Positions are inches from the paper's top left corner.
class OSTRIVO_ENTRY_EXPORT TLinePrinterDevice {
public:
    virtual ~TLinePrinterDevice();
    // Text with its baseline at y, anchored at x as the alignment says.
    virtual void Text(TPrintAlign align, double x, double y, const QString& text, const TLinePrinterFont& font) = 0;
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    virtual void Picture(const QRectF& inches, const QImage& image) = 0;
    virtual void NewPage() = 0;
    // The printed width of the text in inches.
    virtual double TextWidth(const QString& text, const TLinePrinterFont& font) = 0;
};

// Paints on a printer (QPrinter) or a PDF writer, measured from the paper's edge (the device is put
// on full-page coordinates for the job, then given its own setting back). Raises EPrinterError when the device cannot start the job.
class OSTRIVO_ENTRY_EXPORT TPainterLinePrinterDevice : public TLinePrinterDevice {
public:
    explicit TPainterLinePrinterDevice(QPagedPaintDevice& device);
    ~TPainterLinePrinterDevice() override;
    TPainterLinePrinterDevice(const TPainterLinePrinterDevice&) = delete;
    TPainterLinePrinterDevice& operator=(const TPainterLinePrinterDevice&) = delete;

    void Text(TPrintAlign align, double x, double y, const QString& text, const TLinePrinterFont& font) override;
    void Line(double x1, double y1, double x2, double y2) override;
    void Picture(const QRectF& inches, const QImage& image) override;
    void NewPage() override;
    double TextWidth(const QString& text, const TLinePrinterFont& font) override;
    // Ends the job; raises EPrinterError when the device reports a failure.
    void Finish();

private:
    void Use(const TLinePrinterFont& font);
    void RestorePageSetting();

    QPagedPaintDevice& device_;
    QPrinter* printer_ = nullptr;
    bool wasFullPage_ = false;
    std::optional<QPageLayout> layout_;
    std::unique_ptr<QPainter> painter_;
    double dpiX_ = 72, dpiY_ = 72;
};

class OSTRIVO_ENTRY_EXPORT TInchLinePrinter {
public:
    explicit TInchLinePrinter(TLinePrinterDevice& device);

    void SetFont(const QString& family, double size);
    const TLinePrinterFont& Font() const { return font_; }
    void SetLinesPerInch(double linesPerInch);
    double LinesPerInch() const { return linesPerInch_; }
    double LineHeight() const { return 1.0 / linesPerInch_; }

    // The current position: X moves past printed text, Y is the current line's baseline.
    double XPos() const { return x_; }
    double YPos() const { return y_; }
    void GotoXY(double x, double y);
    // One line down, back to the left edge.
    void Lf();

    // Empty text prints nothing.
    void PrintLeft(const QString& text, double x);
    void PrintRight(const QString& text, double x);
    void PrintCenter(const QString& text, double x);

    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void PrintBitmapRect(double x1, double y1, double x2, double y2, const QImage& image);
    // Word-wraps the text between left and right (a word too long for the width is broken), one
    // line per line feed from the current line; ends on the line after the last.
    void PrintMemo(const QString& text, double left, double right);
    void NewPage();
    // Pages begun so far, counting from 1.
    int PageNumber() const { return page_; }

private:
    void Print(TPrintAlign align, const QString& text, double x);

    TLinePrinterDevice& device_;
    TLinePrinterFont font_{QStringLiteral("Liberation Mono"), 10};
    double linesPerInch_ = 6;
    double x_ = 0, y_ = 0;
    double penX_ = 0, penY_ = 0;
    int page_ = 1;
};
