#include "querywriter/preview/RecordListPrint.h"
#include "platform/printing/PrintDialog.h"

#include "db/access/NoBDEDataSets.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "querywriter/preview/MrwRounding.h"
#include "querywriter/sql/PowerQuery.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace {

bool PlatformPrintDialog(QPrinter& printer) {
    TPrintPages pages;
    return RunPrintDialog(printer, 0, false, pages);
}

TRecordListPrintDialog& PrintDialogHook() {
    static TRecordListPrintDialog hook;
    return hook;
}

// One list prints at a time: the printer and the running state are shared.
bool printing = false;

class TPrintingScope {
public:
    TPrintingScope() { printing = true; }
    ~TPrintingScope() { printing = false; }
    TPrintingScope(const TPrintingScope&) = delete;
    TPrintingScope& operator=(const TPrintingScope&) = delete;
};

class TWaitCursor {
public:
    TWaitCursor() {
        if (qApp)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TWaitCursor() {
        if (qApp)
            QApplication::restoreOverrideCursor();
    }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

class TControlsScope {
public:
    explicit TControlsScope(TDataSet& records) : records_(records) { records_.DisableControls(); }
    ~TControlsScope() {
        records_.First();
        records_.EnableControls();
    }
    TControlsScope(const TControlsScope&) = delete;
    TControlsScope& operator=(const TControlsScope&) = delete;

private:
    TDataSet& records_;
};

QFont FontOf(const TmpqPageFont& font) {
    QFont f(font.Name, font.Size > 0 ? font.Size : 10);
    f.setBold(font.Bold);
    return f;
}

QColor ColorOf(const TmpqPageFont& font) {
    // Stored as the platform's colour value: red in the low byte.
    const quint32 c = font.Color;
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

struct TColumn {
    TField* field = nullptr;
    int left = 0, width = 0;
    Qt::Alignment align = Qt::AlignLeft;
};

// The running state of one printout.
class TRecordList {
public:
    TRecordList(TDataSet& records, const TmpqPage& page, QPrinter& printer, const std::vector<TAlignment>& alignments)
        : records_(records), page_(page), printer_(printer), alignments_(alignments) {}

    bool Print();

private:
    int LineHeight(const TmpqPageFont& font) const { return QFontMetrics(FontOf(font), &printer_).height(); }
    void Text(const TmpqPageFont& font, int x, int y, int width, const QString& text, Qt::Alignment align = Qt::AlignLeft,
              bool bold = false);
    void Header();
    void Headings();
    void Rows();
    void Footer();

    TDataSet& records_;
    const TmpqPage& page_;
    QPrinter& printer_;
    const std::vector<TAlignment>& alignments_;
    QPainter painter_;
    int pixelsPerInch_ = 96;
    int pageWidth_ = 0, pageHeight_ = 0;
    int marginLeft_ = 0, marginRight_ = 0, marginTop_ = 0, marginBottom_ = 0;
    int lineHeight_ = 0, gutterWidth_ = 0, footerStart_ = 0;
    int x_ = 0, y_ = 0;
    int pageNo_ = 0;
    std::vector<TColumn> columns_;
};

void TRecordList::Text(const TmpqPageFont& font, int x, int y, int width, const QString& text, Qt::Alignment align,
                       bool bold) {
    QFont f = FontOf(font);
    if (bold)
        f.setBold(true);
    painter_.setFont(f);
    painter_.setPen(ColorOf(font));
    const int height = QFontMetrics(f, &printer_).height();
    const QRect cell(x, y, width > 0 ? width : pageWidth_ - marginRight_ - x, height);
    painter_.save();
    painter_.setClipRect(cell);
    painter_.drawText(cell, int(align | Qt::AlignTop | Qt::TextSingleLine), text);
    painter_.restore();
}

bool TRecordList::Print() {
    pixelsPerInch_ = printer_.resolution();
    if (pixelsPerInch_ <= 0) {
        MessageDlgOnTop(QStringLiteral("Error: The printer's resolution cannot be read."), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    pageWidth_ = MrwRound(page_.PageWidth * pixelsPerInch_);
    pageHeight_ = MrwRound(page_.PageHeight * pixelsPerInch_);
    marginLeft_ = MrwRound(page_.MarginLeft * pixelsPerInch_);
    marginRight_ = MrwRound(page_.MarginRight * pixelsPerInch_);
    marginTop_ = MrwRound(page_.MarginTop * pixelsPerInch_);
    marginBottom_ = MrwRound(page_.MarginBottom * pixelsPerInch_);
    gutterWidth_ = MrwRound(pixelsPerInch_ * 0.15);
    lineHeight_ = LineHeight(page_.RecordFont);
    footerStart_ = pageHeight_ - marginBottom_ - 3 * lineHeight_ - LineHeight(page_.FooterFont);

    const bool landscape = page_.PageOrientation == mpqPageLandscape;
    const QSizeF portrait = landscape ? QSizeF(page_.PageHeight, page_.PageWidth) : QSizeF(page_.PageWidth, page_.PageHeight);
    printer_.setFullPage(true);
    printer_.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    const TWaitCursor wait;
    if (!painter_.begin(&printer_))
        return false;
    {
        const TControlsScope controls(records_);
        records_.First();
        x_ = marginLeft_;
        y_ = marginTop_;
        if (!page_.TitleCaption.trimmed().isEmpty()) {
            Text(page_.TitleFont, x_, y_, 0, page_.TitleCaption);
            y_ += LineHeight(page_.TitleFont);
        }
        do {
            ++pageNo_;
            if (pageNo_ > 1)
                printer_.newPage();
            Header();
            Headings();
            Rows();
            Footer();
            x_ = marginLeft_;
            y_ = marginTop_;
        } while (!records_.Eof());
    }
    painter_.end();
    return true;
}

void TRecordList::Header() {
    if (page_.HeaderCaption.trimmed().isEmpty())
        return;
    Text(page_.HeaderFont, x_, y_, 0, page_.HeaderCaption);
    // The headings start below the header's own line, which is taller than a record line in the usual
    // fonts; the line the headings move down by then separates the two.
    y_ += std::max(0, LineHeight(page_.HeaderFont) - lineHeight_);
}

void TRecordList::Headings() {
    if (!page_.HeaderCaption.trimmed().isEmpty() || (pageNo_ == 1 && !page_.TitleCaption.trimmed().isEmpty()))
        y_ += lineHeight_;
    columns_.clear();
    const QFontMetrics metrics(FontOf(page_.RecordFont), &printer_);
    const int charWidth = metrics.horizontalAdvance(u'T');
    int left = x_;
    for (int i = 0; i < records_.FieldCount(); ++i) {
        TField* field = records_.Fields()[i];
        int width = charWidth * std::max<int>(field->DisplayWidth(), int(field->DisplayLabel().size()));
        width -= MrwRound(width / 4.0);
        if (left + width >= pageWidth_ - marginRight_)
            break;
        const TAlignment alignment = size_t(i) < alignments_.size() ? alignments_[size_t(i)] : taLeftJustify;
        columns_.push_back(TColumn{field, left, width,
                                   alignment == taRightJustify ? Qt::AlignRight
                                   : alignment == taCenter     ? Qt::AlignHCenter
                                                               : Qt::AlignLeft});
        left += width + gutterWidth_;
    }
    QPen pen(ColorOf(page_.RecordFont));
    pen.setWidth(std::max(1, pixelsPerInch_ / 96));
    for (const TColumn& column : columns_) {
        Text(page_.RecordFont, column.left, y_, column.width, column.field->DisplayLabel(), Qt::AlignLeft, true);
        painter_.setPen(pen);
        painter_.drawLine(column.left, y_ + lineHeight_, column.left + column.width, y_ + lineHeight_);
    }
    y_ += lineHeight_ + MrwRound(lineHeight_ / 3.0);
}

void TRecordList::Rows() {
    while (!records_.Eof() && y_ < footerStart_) {
        for (const TColumn& column : columns_)
            Text(page_.RecordFont, column.left, y_, column.width, column.field->DisplayText(), column.align);
        y_ += lineHeight_;
        records_.Next();
    }
}

void TRecordList::Footer() {
    const int rule = footerStart_ + lineHeight_;
    QPen pen(ColorOf(page_.FooterFont));
    pen.setWidth(std::max(1, pixelsPerInch_ / 96));
    painter_.setPen(pen);
    painter_.drawLine(marginLeft_, rule, pageWidth_ - marginRight_, rule);
    if (!page_.FooterCaption.trimmed().isEmpty())
        Text(page_.FooterFont, marginLeft_, rule + lineHeight_ / 2, 0, page_.FooterCaption);
}

}  // namespace

TRecordListPrintDialog SetRecordListPrintDialog(TRecordListPrintDialog dialog) {
    TRecordListPrintDialog previous = std::move(PrintDialogHook());
    PrintDialogHook() = std::move(dialog);
    return previous;
}

bool PrintRecordList(TDataSet& records, const TmpqPage& page, QPrinter& printer, const std::vector<TAlignment>& alignments) {
    if (printing || printer.printerState() == QPrinter::Active)
        return false;
    const TPrintingScope scope;
    TRecordList list(records, page, printer, alignments);
    return list.Print();
}

bool PrintRecordList(TmpqPowerQuery& document) {
    if (printing || !document.DataQuery)
        return false;
    // Kept for the program's life so that the person's printer choice stays; never freed, since a
    // printer must not outlive the application object.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    if (printer->printerState() == QPrinter::Active)
        return false;
    const TRecordListPrintDialog& hook = PrintDialogHook();
    if (!(hook ? hook(*printer) : PlatformPrintDialog(*printer)))
        return false;
    return PrintRecordList(*document.DataQuery, document.Page, *printer, document.FieldAlignments);
}
