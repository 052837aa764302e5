// What a run writes into the preview's page store: pages, and per object its font, text lines,
// shape or picture, at the band's place on the page.
#include "db/access/NoBDEDataSets.h"
#include "platform/data/Field.h"
#include "querywriter/preview/MrwPageRecords.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/preview/MrwRounding.h"
#include "querywriter/report/Report.h"
#include "querywriter/templates/WordWrap.h"
#include "querywriter/vocabulary/MessageBoxes.h"

namespace {

void ErrorBox(const QString& message) { MessageDlgOnTop(message, mtError, TMsgDlgButtons(mbOK)); }

// Page records hold 16-bit coordinates. 40000 becomes 32767, where a plain cast would wrap to
// -25536 and put the item on the other side of the page.
qint16 Px(int value) { return qint16(std::clamp(value, -32768, 32767)); }

std::uint8_t ItemAlignment(TAlignment alignment) {
    return alignment == taCenter ? mrwAlignCenter : alignment == taRightJustify ? mrwAlignRight : mrwAlignLeft;
}

}  // namespace

// FinishPage writes itemCount_ into the page record, so an item saved past this method would be
// missing from the count.
void TmrwReport::SaveItem(const TMrwItemRecord& item) {
    Preview->Store().SaveItem(item);
    ++itemCount_;
}

// Writes a font record only when the font differs from the last one or the page is new, so it has
// to be called before the text lines it applies to. The name is stored only when it changed or on
// a new page.
void TmrwReport::WriteFont(const TmpqFont& font) {
    if (font == lastFont_ && !IsNewFont)
        return;
    TMrwFontItem item;
    item.FontColor = ResolveColor(font.Color);
    item.FontSize = qint16(font.Size);
    item.FontStyle = font.Style;
    // Each page is drawn on its own, so its first font names itself.
    if (font.Name != lastFont_.Name || IsNewFont) {
        Preview->Store().SaveString(font.Name, item.FontStart);
        item.FontLength = std::uint32_t(font.Name.size());
    }
    SaveItem(item.ToRecord());
    lastFont_ = font;
    IsNewFont = false;
}

void TmrwReport::DrawObject(TmpqObject& object) {
    // Memos are labels too, so this branch takes both. With IsDrawNormal off, only memos are
    // drawn.
    if (auto* label = dynamic_cast<TmpqLabel*>(&object)) {
        if (IsDrawNormal || dynamic_cast<TmpqMemo*>(label))
            DrawText(*label);
        return;
    }
    if (!IsDrawNormal)
        return;
    // Object coordinates belong to the layout; DeltaPoint shifts them to the place on the page.
    const int left = object.Left + DeltaPoint.x(), top = object.Top + DeltaPoint.y();
    if (auto* shape = dynamic_cast<TmpqShape*>(&object)) {
        TMrwShapeItem item;
        item.ShapeLeft = Px(left);
        item.ShapeTop = Px(top);
        item.ShapeRight = Px(left + object.Width);
        item.ShapeBottom = Px(top + object.Height);
        const bool line = shape->ObjectType == mpqObjectHorzLine || shape->ObjectType == mpqObjectVertLine;
        item.ShapeType = shape->ObjectType == mpqObjectCircle ? 'C'
                         : shape->ObjectType == mpqObjectHorzLine ? 'H'
                         : shape->ObjectType == mpqObjectVertLine ? 'V'
                                                                  : 'R';
        // A line has no inside to fill, so its brush fields are zero.
        item.BrushColor = line ? 0 : ResolveColor(shape->Brush.Color);
        item.BrushStyle = line ? 0 : shape->Brush.Style;
        item.PenColor = ResolveColor(shape->Pen.Color);
        item.PenMode = shape->Pen.Mode;
        item.PenStyle = shape->Pen.Style;
        item.PenWidth = qint16(shape->Pen.Width);
        SaveItem(item.ToRecord());
    } else if (auto* image = dynamic_cast<TmpqImage*>(&object)) {
        if (image->Image.isNull())
            return;
        TMrwImageItem item;
        item.ImageLeft = Px(left);
        item.ImageTop = Px(top);
        item.ImageRight = Px(left + object.Width);
        item.ImageBottom = Px(top + object.Height);
        // SaveImage fills in the start and length, so it must run before ToRecord packs the item.
        Preview->Store().SaveImage(image->Image, item.ImageStart, item.ImageLength);
        SaveItem(item.ToRecord());
    }
}

void TmrwReport::DrawPicture(TField& field, TmpqObject& object) {
    // Qt recognises the picture format from the data. A field without bytes also gives a null
    // image and so throws, whereas DrawObject passes over an image object that is empty.
    const QImage picture = QImage::fromData(field.AsBytes());
    if (picture.isNull())
        throw EmpqError(QStringLiteral("Error: The picture of ") + field.DisplayLabel() + QStringLiteral(" cannot be read"));
    const int left = object.Left + DeltaPoint.x(), top = object.Top + DeltaPoint.y();
    TMrwImageItem item;
    item.ImageLeft = Px(left);
    item.ImageTop = Px(top);
    item.ImageRight = Px(left + object.Width);
    item.ImageBottom = Px(top + object.Height);
    Preview->Store().SaveImage(picture, item.ImageStart, item.ImageLength);
    SaveItem(item.ToRecord());
}

void TmrwReport::DrawText(TmpqLabel& object) {
    auto* memo = dynamic_cast<TmpqMemo*>(&object);
    // A memo is judged by its Memo and a plain label by its Caption. An empty one writes neither a
    // font nor a line.
    if (memo ? memo->Memo.isEmpty() : object.Caption.trimmed().isEmpty())
        return;
    WriteFont(object.Font);
    QStringList lines;
    // EvaluateTokens fills the lines, and its result picks the path: WriteTextLines sets wrapped
    // lines below each other and can carry them over, while the rest are written at the object's
    // own place.
    const bool wrapped = EvaluateTokens(object, lines);
    if (!wrapped) {
        const int left = object.Left + DeltaPoint.x(), top = object.Top + DeltaPoint.y();
        for (const QString& line : lines)
            if (!labelMode_ || !line.trimmed().isEmpty())
                WriteLine(object, line, left, top, 16);
        return;
    }
    WriteTextLines(object, lines, 0);
}

void TmrwReport::WriteLine(const TmpqLabel& object, const QString& line, int left, int top, std::uint8_t lineWrap) {
    TMrwLabelItem item;
    item.LabelTop = Px(top);
    item.LabelLeft = Px(left);
    item.LabelRight = Px(left + object.Width);
    item.LabelBottom = Px(top + object.Height);
    item.Alignment = ItemAlignment(object.Alignment);
    item.BackgroundColor = ResolveColor(object.Color);
    item.LineWrap = lineWrap;
    // Fills in LabelStart, so it has to come before ToRecord.
    Preview->Store().SaveString(line, item.LabelStart);
    item.LabelLength = std::uint32_t(line.size());
    SaveItem(item.ToRecord());
}

// Prints the lines from index first downwards until the space ends, then reports the height used
// through dynamicHeight_. With top 100, line height 16 and FooterStart 150, lines go to 100, 116
// and 132; a fourth would end at 164, so it waits with MemoStart 3.
void TmrwReport::WriteTextLines(TmpqLabel& object, const QStringList& lines, int first) {
    const int lineHeight = std::max(1, TextLineHeight(object.Font.ToQFont()));
    const int left = object.Left + DeltaPoint.x(), top = object.Top + DeltaPoint.y();
    // -1 means nothing is left over; PrintPendingMemos skips such labels.
    object.MemoStart = -1;
    object.PendingLines.clear();
    int printed = 0;
    for (int i = first; i < lines.size(); ++i) {
        const int y = top + printed * lineHeight;
        // A line may end exactly on labelBottom_ but must end above FooterStart. In label mode the
        // lines that don't fit are dropped, as a label has no next page to continue on.
        if (labelMode_ ? y + lineHeight > labelBottom_ : y + lineHeight >= FooterStart) {
            if (!labelMode_) {
                // The rest continues at the top of the next page.
                IsPageEnd = true;
                object.MemoStart = i;
                // The whole list is kept, because MemoStart is an index into it.
                object.PendingLines = lines;
            }
            break;
        }
        const QString& line = lines.at(i);
        ++printed;
        if (labelMode_ && line.trimmed().isEmpty()) {
            // Takes the count back, so the next line moves up and closes the gap.
            --printed;
            continue;
        }
        WriteLine(object, line, left, y, 32);
    }
    const int block = printed * lineHeight;
    if (pendingMemos_) {
        // Several memos can share the space, so the tallest one counts. A continued text has no
        // band around it and its full height is taken.
        dynamicHeight_ = std::max(dynamicHeight_, block);
        return;
    }
    const int bandTop = sectionPosition_ - sectionHeight_;
    // Only what sticks out below the band makes it taller. In a band 40 high, a text 50 high that
    // starts 10 below the band's top has room for 30, so the height becomes 40 + 20 = 60.
    const int room = sectionHeight_ - (object.Top - bandTop);
    if (block > room)
        dynamicHeight_ = std::max(dynamicHeight_, sectionHeight_ + (block - room));
}

// Prints the rest of the texts that WriteTextLines cut off at the end of a page, then moves
// PagePoint below the tallest of them. A text that is still too long stays pending with a new
// MemoStart.
void TmrwReport::PrintPendingMemos() {
    dynamicHeight_ = 0;
    sectionHeight_ = 0;
    pendingMemos_ = true;
    for (auto& o : objects_) {
        auto* label = dynamic_cast<TmpqLabel*>(o.get());
        if (!label || label->MemoStart < 0)
            continue;
        // A copy is needed: WriteTextLines clears PendingLines before it prints, and a reference
        // would leave it with no lines.
        const QStringList lines = label->PendingLines;
        const int first = label->MemoStart;
        // The rest of the text starts where the page's body starts.
        const QPoint saved = DeltaPoint;
        // With PagePoint 96 and a Top of 300 the shift is -204, so the first line lands at 96.
        DeltaPoint.setY(PagePoint - label->Top);
        WriteFont(label->Font);
        WriteTextLines(*label, lines, first);
        DeltaPoint = saved;
    }
    pendingMemos_ = false;
    // Lines carried over count as the page's body: a row that no longer fits below them is no band
    // too tall for a page.
    if (dynamicHeight_ > 0)
        detailOnPage_ = true;
    PagePoint += dynamicHeight_;
    // Reset, so that the height of the carried-over lines is not added to the next band.
    dynamicHeight_ = 0;
}

// Shows only multiples of 5, and none twice in a row: 12 of 48 is 25% and is shown, 13 of 48
// rounds to 27% and is not. A total of 0 counts as 0%.
void TmrwReport::Progress(int done, int total) {
    const int p = total > 0 ? MrwRound(double(done) / total * 100) : 0;
    if (p == lastProgress_ || p % 5 != 0 || !Preview)
        return;
    lastProgress_ = p;
    Preview->UpdateStatus(QStringLiteral("Processing %1%").arg(p), 0, 0, p);
}

// Opens the preview's temporary store and resets the counters, so it must run before the first
// BeginPage. Preview has to be assigned by then.
void TmrwReport::BeginReport() {
    Preview->IsPrinting = true;
    Preview->BeginTemp();
    PageNo = ActualPageNo = 0;
    TotalLevel = DisplayLevel = 1;
    lastFont_ = TmpqFont();
    // No longer equal to a default TmpqFont, so even a first object with the default font gets a
    // font record.
    lastFont_.Size = 1;
    DeltaPoint = QPoint(0, 0);
    Preview->SetStatusMode(mrwStatusPreview);
    // -1 equals no percentage, so the 0% of the next line is shown.
    lastProgress_ = -1;
    Progress(0, 0);
}

void TmrwReport::BeginPage() {
    ++PageNo;
    ++ActualPageNo;
    // PageCount grows only while the pages are not yet counted; a run with the count already known
    // leaves it alone.
    if (!IsPageCounted)
        ++PageCount;
    // The margin is in inches: 0.5 at 96 pixels per inch starts the body at 48.
    PagePoint = MrwRound(pixelsPerInch_ * Page.MarginTop);
    IsNewPage = true;
    IsPageEnd = false;
    IsNewFont = true;
    detailOnPage_ = false;
    itemCount_ = 0;
    *page_ = TMrwPageRecord();
    page_->PageType = mrwPagePage;
    page_->PageNumber = ActualPageNo;
    Preview->Store().BeginPage(*page_);
    if (OnBeforePage) {
        OnBeforePage(*this);
        // The handler gets the report itself and can change its texts, so they are parsed again
        // afterwards.
        ParseObjectTexts();
    }
}

void TmrwReport::FinishPage() {
    // The number of items is known only now, so it is entered just before the page record is
    // closed.
    page_->NumberOfObjects = itemCount_;
    Preview->Store().EndPage(*page_);
    if (OnAfterPage) {
        OnAfterPage(*this);
        ParseObjectTexts();
    }
}

// Runs after the last page, since the global record carries the final PageCount. The record must
// be saved before CloseTemp.
void TmrwReport::FinishReport() {
    TMrwPageRecord global;
    global.PageType = mrwPageGlobal;
    global.PaperType = std::uint8_t(Page.PageSize);
    global.PaperOrientation = std::uint8_t(Page.PageOrientation);
    global.PaperHeight = float(Page.PageHeight);
    global.PaperWidth = float(Page.PageWidth);
    global.PageCount = PageCount;
    global.PixelsPerInch = std::int16_t(pixelsPerInch_);
    global.Options = 0;
    Preview->Store().SaveGlobalData(global);
    Preview->IsPrinting = false;
    Preview->CloseTemp();
    Preview->OpenTemp();
}

bool TmrwReport::PrintReport(bool showDialog, int firstPage, int lastPage) {
    if (!Preview) {
        ErrorBox(QStringLiteral("Error: The TmrwReport.Preview property must be assigned to print a report."));
        return false;
    }
    // Without a DocumentName the printer keeps the name it has.
    if (!DocumentName.isEmpty())
        Preview->Printer().setDocName(DocumentName);
    return Preview->PrintReport(showDialog, firstPage, lastPage);
}

// Needs an assigned Preview, as PrintReport does; without one it shows the error and returns
// false. Otherwise the result is the preview's own.
bool TmrwReport::ExportReport(const QString& fileName, const QString& password) {
    if (!Preview) {
        ErrorBox(QStringLiteral("Error: The TmrwReport.Preview property must be assigned to export a report."));
        return false;
    }
    return Preview->ExportReport(fileName, password);
}
