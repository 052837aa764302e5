#pragma once
// What the layout surface shows of a report: its objects (labels, memos, shapes, images), its band
// lines and its guides. They are items that the page owns, paints and hit-tests in child order, not
// widgets; positions are page pixels. Each object paints as the report will print it, followed by
// its selection marks.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/report/ReportGraphics.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QImage>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>

class QPainter;
class TmpqObject;

enum TMrwSelectedMode { mrwSelectedNone, mrwSelectedSingle, mrwSelectedMultiple };

class OSTRIVO_QUERYWRITER_EXPORT TMrwItem {
public:
    enum TKind { kindObject, kindSection, kindGuide };
    virtual ~TMrwItem() = default;
    virtual TKind Kind() const = 0;
    int Left = 0, Top = 0, Width = 60, Height = 20;
    QRect Bounds() const { return QRect(Left, Top, Width, Height); }
    void SetBounds(const QRect& r);
    // Paints at the item's place; the painter is in page coordinates.
    virtual void Paint(QPainter& painter) = 0;
    // Asks the page for a repaint; counted so that needless repaints show.
    void Invalidate();
    int RepaintRequests = 0;
    std::function<void()> OnInvalidate;
};

class OSTRIVO_QUERYWRITER_EXPORT TMrwControl : public TMrwItem {
public:
    TKind Kind() const override { return kindObject; }
    QString ObjectName;
    TMrwLayoutObject ObjectType = mrwLayoutLabel;
    TMrwSelectedMode Selected() const { return selected_; }
    // A new value repaints; the same value does nothing.
    void SetSelected(TMrwSelectedMode mode);
    bool IsSelected() const { return selected_ != mrwSelectedNone; }
    bool IsLabelOrMemo() const { return ObjectType == mrwLayoutLabel || ObjectType == mrwLayoutMemo; }
    // Takes over the look of a report object of the matching class; others are ignored.
    virtual void Assign(const TmpqObject& source) = 0;
    // A copy with every property, the picture included, unselected.
    virtual std::unique_ptr<TMrwControl> Clone() const = 0;

protected:
    // The marks drawn last; `frame` adds the button-face outline of objects without border.
    void PaintSelection(QPainter& painter, bool frame) const;
    void CopyBase(TMrwControl& to) const;

private:
    TMrwSelectedMode selected_ = mrwSelectedNone;
};

class OSTRIVO_QUERYWRITER_EXPORT TMrwCustomLabel : public TMrwControl {
public:
    TMrwCustomLabel();
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    QString Caption;
    quint32 Color = kColorWhite;
    TmpqFont Font;
    void Assign(const TmpqObject& source) override;

protected:
    // The font at the zoom, the background and the text in the client area.
    void PaintText(QPainter& painter, const QString& text) const;
    void CopyLabel(TMrwCustomLabel& to) const;

private:
    TAlignment alignment_ = taLeftJustify;
};

class OSTRIVO_QUERYWRITER_EXPORT TMrwLabel : public TMrwCustomLabel {
public:
    TMrwLabel() { ObjectType = mrwLayoutLabel; }
    // A label lower than its text grows to 1.2 × the text height.
    void Paint(QPainter& painter) override;
    std::unique_ptr<TMrwControl> Clone() const override;
};

class OSTRIVO_QUERYWRITER_EXPORT TMrwMemo : public TMrwCustomLabel {
public:
    TMrwMemo() { ObjectType = mrwLayoutMemo; }
    // The lines joined without separator: line breaks live inside the text.
    const QStringList& Memo() const { return memo_; }
    void SetMemo(const QStringList& lines);
    QString Text() const { return memo_.join(QString()); }
    void Paint(QPainter& painter) override;
    void Assign(const TmpqObject& source) override;
    std::unique_ptr<TMrwControl> Clone() const override;

private:
    QStringList memo_{QString()};
};

// Rectangles, circles and both lines; ObjectType tells them apart.
class OSTRIVO_QUERYWRITER_EXPORT TMrwShape : public TMrwControl {
public:
    TMrwShape() { ObjectType = mrwLayoutRectangle; }
    TmpqPen Pen;
    TmpqBrush Brush;
    void Paint(QPainter& painter) override;
    void Assign(const TmpqObject& source) override;
    std::unique_ptr<TMrwControl> Clone() const override;
};

class OSTRIVO_QUERYWRITER_EXPORT TMrwImage : public TMrwControl {
public:
    TMrwImage() { ObjectType = mrwLayoutImage; }
    QImage Bitmap;
    const QString& FileName() const { return fileName_; }
    // A new name loads the picture and takes its size; a file that cannot be read throws EmpqError.
    void SetFileName(const QString& fileName);
    void Paint(QPainter& painter) override;
    void Assign(const TmpqObject& source) override;
    std::unique_ptr<TMrwControl> Clone() const override;

private:
    QString fileName_;
};

// A band line: one pixel high, page wide; its Top is the section's lower edge.
class OSTRIVO_QUERYWRITER_EXPORT TMrwSection : public TMrwItem {
public:
    TMrwSection() { Height = 1; }
    TKind Kind() const override { return kindSection; }
    void Paint(QPainter& painter) override;
};

class OSTRIVO_QUERYWRITER_EXPORT TMrwGuide : public TMrwItem {
public:
    TKind Kind() const override { return kindGuide; }
    TMrwGuideMode Mode = mrwGuideHorizontal;
    void Paint(QPainter& painter) override;
};
