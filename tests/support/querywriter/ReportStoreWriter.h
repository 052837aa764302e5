/*
 * Keeps the running state a page store needs while it is written: the page count, the object count
 * of the current page and the last font name. A caller brackets the items of each page with
 * BeginPage and EndPage and calls Finish once after the last page, because the global record
 * carries the final page count. Each item method fills a typed item, saves any text or image first
 * to learn where it lies in the byte store, and then passes the finished record to Add.
 */
#pragma once
// Writes a page store through the store operations, in the order the report writer uses them: page
// records, font, label, shape and image items, the byte store, and the global record at the end.
#include "querywriter/preview/MrwPageStore.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class TReportStoreWriter {
public:
    explicit TReportStoreWriter(TMrwPageStore& store) : store_(store) {}

    void BeginPage() {
        // A fresh record keeps the objects counted for the previous page from being carried over.
        page_ = {};
        page_.PageType = mrwPagePage;
        // The count is raised before use, so the first page has number 1.
        page_.PageNumber = ++pageCount_;
        store_.BeginPage(page_);
    }
    // The font name goes into the byte store only when it changed.
    void Font(const QString& name, int points, std::uint8_t style = 0, const QColor& color = Qt::black) {
        TMrwFontItem font;
        font.FontColor = MrwColorValue(color);
        font.FontSize = static_cast<std::int16_t>(points);
        font.FontStyle = style;
        // The last name is kept across pages, so a new page with the same font does not save it
        // again. For a repeated name FontStart and FontLength keep their defaults. An empty name
        // given first equals the initial value and is not saved either.
        if (name != lastFontName_) {
            store_.SaveString(name, font.FontStart);
            font.FontLength = static_cast<std::uint32_t>(name.size());
            lastFontName_ = name;
        }
        Add(font.ToRecord());
    }
    void Label(const QRect& box, const QString& text, std::uint8_t alignment = mrwAlignLeft,
               std::uint8_t lineWrap = mrwSingleLine, std::uint32_t background = kMrwNoColor) {
        TMrwLabelItem label;
        label.LabelTop = static_cast<std::int16_t>(box.top());
        label.LabelLeft = static_cast<std::int16_t>(box.left());
        // The right and bottom edges lie one past the last pixel: left 10 and width 50 give 60,
        // where QRect::right() would give 59. Shapes and images follow the same rule.
        label.LabelRight = static_cast<std::int16_t>(box.left() + box.width());
        label.LabelBottom = static_cast<std::int16_t>(box.top() + box.height());
        label.Alignment = alignment;
        label.LineWrap = lineWrap;
        label.BackgroundColor = background;
        // SaveString fills in LabelStart, so it has to run before the item is turned into a
        // record. The length counts QString's UTF-16 units, not bytes.
        store_.SaveString(text, label.LabelStart);
        label.LabelLength = static_cast<std::uint32_t>(text.size());
        Add(label.ToRecord());
    }
    void Shape(char kind, const QRect& box, const QColor& pen, const QColor& brush, int penWidth = 1,
               std::uint8_t brushStyle = 0) {
        TMrwShapeItem shape;
        shape.ShapeTop = static_cast<std::int16_t>(box.top());
        shape.ShapeLeft = static_cast<std::int16_t>(box.left());
        shape.ShapeRight = static_cast<std::int16_t>(box.left() + box.width());
        shape.ShapeBottom = static_cast<std::int16_t>(box.top() + box.height());
        shape.ShapeType = static_cast<std::uint16_t>(kind);
        shape.PenColor = MrwColorValue(pen);
        shape.BrushColor = MrwColorValue(brush);
        shape.BrushStyle = brushStyle;
        shape.PenWidth = static_cast<std::int16_t>(penWidth);
        Add(shape.ToRecord());
    }
    void Image(const QRect& box, const QImage& image) {
        TMrwImageItem item;
        item.ImageTop = static_cast<std::int16_t>(box.top());
        item.ImageLeft = static_cast<std::int16_t>(box.left());
        item.ImageRight = static_cast<std::int16_t>(box.left() + box.width());
        item.ImageBottom = static_cast<std::int16_t>(box.top() + box.height());
        // Both the start and the length are set by this call, so the record can only be built
        // after it.
        store_.SaveImage(image, item.ImageStart, item.ImageLength);
        Add(item.ToRecord());
    }
    // The page record is handed over again here because its object count is complete only now.
    void EndPage() { store_.EndPage(page_); }
    // The global record: paper 1 (Letter) portrait 11 × 8.5 inches unless told otherwise.
    void Finish(int pixelsPerInch = 96, std::uint8_t paperType = 1, std::uint8_t orientation = 0, float height = 11,
                float width = 8.5f) {
        TMrwPageRecord global;
        global.PaperType = paperType;
        global.PaperOrientation = orientation;
        global.PaperHeight = height;
        global.PaperWidth = width;
        global.PageCount = pageCount_;
        global.PixelsPerInch = static_cast<std::int16_t>(pixelsPerInch);
        store_.SaveGlobalData(global);
    }
    int PageCount() const { return pageCount_; }

private:
    void Add(const TMrwItemRecord& record) {
        // Every item must pass through here: a reader such as StoredLabelTexts reads just as many
        // items as NumberOfObjects says, so an uncounted one would be left unread.
        store_.SaveItem(record);
        ++page_.NumberOfObjects;
    }

    // Held by reference, so the store must outlive the writer.
    TMrwPageStore& store_;
    TMrwPageRecord page_;
    int pageCount_ = 0;
    QString lastFontName_;
};
