// Redrawing one page of 300 items from the page store onto the preview's image, beside drawing the
// same items straight onto a QImage with QPainter from values held in memory: what the store costs is
// reading the records and the strings back. Goal: within 1.5 times.
#include "ReportBenchSupport.h"

#include "querywriter/preview/MrwPageRenderer.h"
#include "querywriter/preview/MrwPageStore.h"
#include "support/querywriter/ReportStoreWriter.h"

#include <QImage>
#include <QPainter>

namespace {

// Image, window and viewport all use this size on both sides, so one logical unit is one pixel and
// no scaling enters either time.
constexpr int kWidth = 818;
constexpr int kHeight = 1058;

// The page's items as plain values: every tenth a font change, then labels, boxes and lines.
struct TItem {
    // The kind decides which fields count: text for Label, points and bold for Font. Font items
    // carry a box too, but nothing draws it.
    enum { Font, Label, Box, Line } kind;
    QRect box;
    QString text;
    int points = 10;
    bool bold = false;
};

// Built on first call and kept, so both sides draw the same values and must not change them.
const std::vector<TItem>& Items() {
    static const std::vector<TItem> items = [] {
        std::vector<TItem> made;
        for (int i = 0; i < 300; ++i) {
            const int row = i / 3;
            // Three items to a row. Rows are 10 apart but 12 high, so neighbours overlap by 2.
            // Item 299 is in row 99 with its left at 540 and top at 1010, so it still ends inside
            // the page.
            const QRect box(40 + (i % 3) * 250, 20 + row * 10, 240, 12);
            // Item 0 is a font change, so a font is set before the first label. Sizes cycle from 8
            // to 11 and odd changes are bold: item 50 gives 8 + 5 % 4 = 9 points, bold.
            if (i % 10 == 0)
                made.push_back({TItem::Font, box, QString(), 8 + (i / 10) % 4, (i / 10) % 2 == 1});
            else if (i % 10 < 8)
                made.push_back({TItem::Label, box, QStringLiteral("Member %1 of local 42, dues paid").arg(i), 0, false});
            else if (i % 10 == 8)
                made.push_back({TItem::Box, box, QString(), 0, false});
            else
                made.push_back({TItem::Line, box, QString(), 0, false});
        }
        return made;
    }();
    return items;
}

void DrawStraight(QImage& image) {
    image.fill(Qt::white);
    QPainter p(&image);
    p.setWindow(0, 0, kWidth, kHeight);
    p.setViewport(0, 0, kWidth, kHeight);
    QFont font(QStringLiteral("DejaVu Sans"));
    for (const auto& item : Items()) {
        switch (item.kind) {
            case TItem::Font:
                font.setBold(item.bold);
                // Points to pixels at 96 per inch in whole numbers, multiplied first because 96 /
                // 72 alone would give 1. 10 points become 13 pixels, 8 become 10.
                font.setPixelSize(item.points * 96 / 72);
                p.setFont(font);
                break;
            case TItem::Label:
                // Keeps the clip to this label; without the restore, later boxes and lines would
                // be cut to it. The font is set outside the pair, so it lasts.
                p.save();
                p.setClipRect(item.box);
                p.drawText(item.box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.text);
                p.restore();
                break;
            case TItem::Box:
                p.setBrush(QColor(230, 230, 250));
                // The pen's outline falls one pixel past the right and bottom of the rectangle,
                // hence the smaller size.
                p.drawRect(item.box.adjusted(0, 0, -1, -1));
                break;
            case TItem::Line:
                p.drawLine(item.box.left(), item.box.center().y(), item.box.right(), item.box.center().y());
                break;
        }
    }
}

void RedrawPage_ours(benchmark::State& state) {
    TMrwPageStore store;
    if (!store.BeginTemp()) {
        state.SkipWithError("no store");
        return;
    }
    TReportStoreWriter writer(store);
    writer.BeginPage();
    for (const auto& item : Items()) {
        switch (item.kind) {
            case TItem::Font: writer.Font(QStringLiteral("DejaVu Sans"), item.points, item.bold ? mrwFontBold : 0); break;
            case TItem::Label: writer.Label(item.box, item.text); break;
            case TItem::Box: writer.Shape('R', item.box, Qt::black, QColor(230, 230, 250)); break;
            case TItem::Line: writer.Shape('H', item.box, Qt::black, Qt::white); break;
        }
    }
    writer.EndPage();
    writer.Finish();
    // Writing, closing and reopening the store happen once, before the loop, so only the redraw is
    // timed.
    store.CloseTemp();
    store.OpenTemp();
    TMrwPageRenderer renderer(store);
    TMrwDrawTarget target;
    target.baseFont = QFont(QStringLiteral("DejaVu Sans"), 10);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        // Cleared inside the timing, as DrawStraight does, so both sides pay for it.
        image.fill(Qt::white);
        QPainter p(&image);
        p.setWindow(0, 0, kWidth, kHeight);
        p.setViewport(0, 0, kWidth, kHeight);
        renderer.DrawPage(p, 1, target);
    }
}

void RedrawPage_bare(benchmark::State& state) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) DrawStraight(image);
}

}  // namespace

BENCHMARK(RedrawPage_ours)->Name("RedrawPage300/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(RedrawPage_bare)->Name("RedrawPage300/bare")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    SetRatioGoal("RedrawPage300", 1.5);
    return RunGuiBenchmarks(argc, argv);
}
