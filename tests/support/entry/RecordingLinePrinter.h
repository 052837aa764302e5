/*
 * Stores each drawing call as one record in a single list, in the order the layout made it and
 * stamped with the page current at that moment. The reading methods filter that list: Find,
 * Starting and Strings all work on what Texts returns, so lines, pictures and page breaks never
 * show up in them. Results are copies and stay valid while more calls are recorded. Measuring text
 * records nothing, but it uses Qt fonts and so needs a running QGuiApplication.
 */
#pragma once
// A line printer device that draws nothing and keeps every call: its kind, page, position, font and
// text, so that a test reads back what a layout printed and where. Widths are those of the font on
// the screen, enough for right-aligned and centred placement and for memo wrapping.
#include "entry/receipts/InchLinePrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <cmath>
#include <ostream>
#include <vector>

// GoogleTest calls this to show a font in a failed comparison. It is found through the argument's
// type, so it must stay in the font's namespace.
inline void PrintTo(const TLinePrinterFont& font, std::ostream* out) {
    *out << font.Family.toStdString() << ' ' << font.Size << "pt";
}

struct TRecordedPrint {
    // Text is the default kind, which is why the Text call does not set it. X2 and Y2 stay 0 for
    // texts and page breaks.
    enum TKind { Text, Line, Picture, NewPage } Kind = Text;
    TPrintAlign Align = TPrintAlign::Left;
    int Page = 1;
    double X = 0, Y = 0, X2 = 0, Y2 = 0;
    QString Str;
    TLinePrinterFont Font;
};

class TRecordingLinePrinterDevice : public TLinePrinterDevice {
public:
    std::vector<TRecordedPrint> Calls;
    int Page = 1;

    void Text(TPrintAlign align, double x, double y, const QString& text, const TLinePrinterFont& font) override {
        TRecordedPrint call;
        call.Align = align;
        call.Page = Page;
        call.X = x;
        call.Y = y;
        call.Str = text;
        call.Font = font;
        Calls.push_back(call);
    }
    void Line(double x1, double y1, double x2, double y2) override {
        TRecordedPrint call;
        call.Kind = TRecordedPrint::Line;
        call.Page = Page;
        call.X = x1;
        call.Y = y1;
        call.X2 = x2;
        call.Y2 = y2;
        Calls.push_back(call);
    }
    // Only the rectangle is kept, as edges rather than as a size: left 1 and width 2 give X2 = 3.
    // The image itself is dropped.
    void Picture(const QRectF& inches, const QImage&) override {
        TRecordedPrint call;
        call.Kind = TRecordedPrint::Picture;
        call.Page = Page;
        call.X = inches.left();
        call.Y = inches.top();
        call.X2 = inches.right();
        call.Y2 = inches.bottom();
        Calls.push_back(call);
    }
    void NewPage() override {
        TRecordedPrint call;
        call.Kind = TRecordedPrint::NewPage;
        // The break is recorded on the page it ends, and the count goes up afterwards: the first
        // break carries page 1, and the texts after it page 2.
        call.Page = Page;
        Calls.push_back(call);
        ++Page;
    }
    double TextWidth(const QString& text, const TLinePrinterFont& font) override {
        QFont qfont(font.Family);
        qfont.setPointSizeF(font.Size);
        // The advance comes in pixels and is divided by the screen's logical resolution to give
        // inches: 120 pixels at 96 dpi are 1.25 inches. Without a screen 96 is assumed.
        const double dpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchX() : 96;
        return QFontMetricsF(qfont).horizontalAdvance(text) / dpi;
    }

    // --- reading back
    std::vector<TRecordedPrint> Texts() const {
        std::vector<TRecordedPrint> texts;
        for (const TRecordedPrint& call : Calls)
            if (call.Kind == TRecordedPrint::Text)
                texts.push_back(call);
        return texts;
    }
    // The texts equal to `text`.
    std::vector<TRecordedPrint> Find(const QString& text) const {
        std::vector<TRecordedPrint> found;
        for (const TRecordedPrint& call : Texts())
            if (call.Str == text)
                found.push_back(call);
        return found;
    }
    // The texts that begin with `prefix`.
    std::vector<TRecordedPrint> Starting(const QString& prefix) const {
        // The comparison respects case, and an empty prefix matches every text.
        std::vector<TRecordedPrint> found;
        for (const TRecordedPrint& call : Texts())
            if (call.Str.startsWith(prefix))
                found.push_back(call);
        return found;
    }
    // Page 0 stands for all pages, which is free to use because recorded pages start at 1.
    QStringList Strings(int page = 0) const {
        QStringList strings;
        for (const TRecordedPrint& call : Texts())
            if (page == 0 || call.Page == page)
                strings << call.Str;
        return strings;
    }
};

// Positions are sums of binary fractions, so 0.1 + 0.2 is not exactly 0.3; comparing with a small
// tolerance hides that rounding.
inline bool SameInches(double a, double b) { return std::abs(a - b) < 1e-6; }
