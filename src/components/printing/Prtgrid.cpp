/*
 * Prints the visible fields of a data source as a ruled table, or writes them as tab-separated
 * text. PrintDialog collects the page range and the target and then calls Print, which measures
 * the layout into a TRun. PrintOut walks the data set with that state, calling PageTitles at the
 * start of a page, PrintRecord for each row and NewPage when PageFull says so. Pages outside the
 * chosen range are still counted row by row but produce no output. Both targets share this loop; a
 * run has either a painter or a text stream, never both.
 */
#include "components/printing/Prtgrid.h"

#include "platform/printing/CurrentPrinter.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A file page holds this many records.
constexpr int kFilePageRecords = 66;

// Only the top positions make Print reserve a header row above the table; bottom positions and
// pnNone do not.
bool IsTopPos(TPageNumberPos pos) { return pos == pnTopLeft || pos == pnTopCenter || pos == pnTopRight; }

// Numbers stand right-aligned in their column, everything else left-aligned.
TPrintGridAlignment FieldAlignment(const TField& field) {
    const TFieldType t = field.DataType();
    if (IsIntegerType(t) || IsBcdType(t) || t == TFieldType::ftFloat)
        return pgaRight;
    return pgaLeft;
}

// The height of the letter M in the font on the device.
int TextHeight(const QFont& font, QPaintDevice* device) {
    // This is the font's line height (ascent plus descent) in device pixels, so it is the same for
    // any text.
    return QFontMetrics(font, device).height();
}

}  // namespace

// The working state of one run.
struct TPrintGrid::TRun {
    // Lives for one call of Print. The printer fields stay null or zero in a file run, and the
    // file fields stay null in a printer run.
    TDataSet* dataSet = nullptr;
    std::vector<TField*> columns;
    // Horizontal column borders measured from the left margin, one more than there are columns:
    // column i lies between edges[i] and edges[i + 1].
    std::vector<int> edges;
    int page = 1;
    int counter = 0;  // records on the current page
    // Printer output.
    QPrinter* printer = nullptr;
    std::unique_ptr<QPainter> painter;
    int pageHeight = 0;
    int tableWidth = 0;
    int lineHeight = 0;     // record lines
    int lineOffset = 0;     // text below a record line's top
    int titleHeight = 0;    // the column title row
    int titleOffset = 0;
    int headerHeight = 0;   // header, date and page number
    int firstRowY = 0;      // the first record row
    // File output.
    std::unique_ptr<QFile> file;
    // Declared after the file it writes to, so it is destroyed first, while the file still exists.
    std::unique_ptr<QTextStream> out;
};

TPrintGrid::TPrintGrid(QObject* parent) : QObject(parent) {
    connect(this, &QObject::objectNameChanged, this, &TPrintGrid::RenamedTo);
}

TPrintGrid::~TPrintGrid() = default;

// The print title follows the object name as long as the two are equal. After "PrintGrid1" is used
// for both, renaming the object renames the title too; a title set to something else stays.
void TPrintGrid::RenamedTo(const QString& name) {
    if (printMgrTitle_ == lastName_)
        printMgrTitle_ = name;
    lastName_ = name;
}

// A target printer set on the grid takes precedence over the application's current printer.
QPrinter& TPrintGrid::PrintingPrinter() const {
    return targetPrinter_ ? *targetPrinter_ : Printer().QtPrinter();
}

TPrintGridPrompts& TPrintGrid::Prompts() {
    // The platform prompts are one shared object, used by every grid that has no prompts of its
    // own.
    static TQtPrintGridPrompts platformPrompts;
    return prompts_ ? *prompts_ : platformPrompts;
}

int TPrintGrid::ClampedGapPct() const {
    return std::clamp(verticalGapPct_, 0, 100);
}

// The list follows the data set's field order and is empty without a data set. Print and
// ColumnEdges both rely on it, so that columns and edges match by index.
std::vector<TField*> TPrintGrid::Columns() const {
    std::vector<TField*> columns;
    TDataSet* ds = gridDataSource_ ? gridDataSource_->DataSet() : nullptr;
    if (!ds)
        return columns;
    for (int i = 0; i < ds->Fields().Count(); ++i)
        if (TField* f = ds->Fields()[i]; f->Visible())
            columns.push_back(f);
    return columns;
}

// A column is as wide as its title or its display width in digits, whichever is more, plus the gap
// on both sides. With a border, gap 2, a title 30 wide and 5 digits of 10 each, the edges are 1
// and 1 + 50 + 4 = 55.
std::vector<int> TPrintGrid::ColumnEdges(QPrinter& printer) const {
    const QFontMetrics titles(titleFont_, &printer);
    const int digitWidth = QFontMetrics(linesFont_, &printer).horizontalAdvance(QLatin1Char('0'));
    std::vector<int> edges{border_ ? 1 : 0};
    for (TField* f : Columns()) {
        const int width = std::max(titles.horizontalAdvance(f->DisplayLabel()), f->DisplayWidth() * digitWidth);
        edges.push_back(edges.back() + width + 2 * horizontalGap_);
    }
    return edges;
}

int TPrintGrid::AlignmentFlags(TPrintGridAlignment alignment) const {
    switch (alignment) {
    case pgaLeft: return Qt::AlignLeft;
    case pgaRight: return Qt::AlignRight;
    case pgaCenter: return Qt::AlignHCenter;
    }
    // Reached only by a value outside the enumeration.
    throw EPrintGridError(QStringLiteral("Undefined printer.canvas.align in prtgrid named: ") + objectName());
}

void TPrintGrid::Print() {
    if (!gridDataSource_ || !gridDataSource_->DataSet())
        throw EPrintGridError(QStringLiteral("PrintGrid.Datasource Property Was Not Specified."));
    TRun run;
    run.dataSet = gridDataSource_->DataSet();
    run.columns = Columns();

    if (printToFile_) {
        run.file = std::make_unique<QFile>(printFileName_);
        // An empty name and a file that cannot be opened give the same error. Opening truncates,
        // so a previous report of that name is lost here.
        if (printFileName_.isEmpty() || !run.file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            throw EPrintGridError(QStringLiteral("Error Creating Report."));
        run.out = std::make_unique<QTextStream>(run.file.get());
    } else {
        // On the PDF output the job's file is named now, as it prints.
        run.printer = targetPrinter_ ? targetPrinter_ : &Printer().JobPrinter();
        // Set before the painter begins, because begin starts the print document.
        run.printer->setDocName(printMgrTitle_);
        run.painter = std::make_unique<QPainter>();
        if (!run.painter->begin(run.printer))
            throw EPrintGridError(QStringLiteral("The printer could not start the document."));
        const int pct = ClampedGapPct();
        // The gap percentage enlarges the row and half of it goes above the text. A text height of
        // 40 at 20 percent gives 8 extra, a row of 48 and an offset of 4.
        auto measure = [&](const QFont& font, int& height, int& offset) {
            const int text = TextHeight(font, run.printer);
            const int extra = int(std::lround(text * pct / 100.0));
            height = text + extra;
            offset = extra / 2;
        };
        int unusedOffset = 0;
        measure(linesFont_, run.lineHeight, run.lineOffset);
        measure(titleFont_, run.titleHeight, run.titleOffset);
        measure(headerFont_, run.headerHeight, unusedOffset);
        run.pageHeight = run.printer->height();
        run.edges = ColumnEdges(*run.printer);
        run.tableWidth = run.edges.back();
        // Header text, date and page number share one row at the top. It is left out when there is
        // no header and neither of the other two stands at the top.
        const bool headerLine = !header_.isEmpty() || IsTopPos(datePos_) || IsTopPos(pageNumberPos_);
        // With a top margin of 40 and title and header rows of 48 each, records start at 40 + 48 +
        // 48 = 136.
        run.firstRowY = topMargin_ + run.titleHeight + (headerLine ? run.headerHeight : 0);
    }
    PrintOut(run);
}

void TPrintGrid::PrintOut(TRun& run) {
    TDataSet& ds = *run.dataSet;
    // Taken before the pass moves the cursor, so that TRestore can return to the user's record.
    const TBookmark position = ds.GetBookmark();
    // A process without a GUI application has no cursor to change, so the hourglass is skipped
    // there.
    const bool hourglass = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (hourglass)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ds.DisableControls();

    // Whatever happens, the cursor, the record, the controls and the output are put back or closed.
    struct TRestore {
        TRun& run;
        TDataSet& ds;
        const TBookmark& position;
        bool hourglass;
        // Runs on normal return and on an exception alike. The record is restored before the
        // controls are enabled, so they do not follow the pass. The catch keeps an exception from
        // leaving the destructor, which would end the program.
        ~TRestore() {
            if (hourglass)
                QGuiApplication::restoreOverrideCursor();
            try {
                if (!position.IsNull() && ds.BookmarkValid(position))
                    ds.GotoBookmark(position);
            } catch (const std::exception&) {
                // The record went away while printing; the cursor stays where printing left it.
            }
            ds.EnableControls();
            if (run.out)
                run.out->flush();
            if (run.file)
                run.file->close();
            if (run.painter && run.painter->isActive())
                run.painter->end();
        }
    } restore{run, ds, position, hourglass};

    ds.First();
    run.page = 1;
    run.counter = 0;
    // Only a warning: after the message the table is printed at its full width.
    if (run.printer && run.printer->width() - leftMargin_ - rightMargin_ < run.tableWidth)
        ShowMessage(QStringLiteral("Report Width Is Greater Than Paper Width."));

    // An empty data set never enters the loop, so not even the titles are output.
    while (!ds.Eof()) {
        if (run.counter == 0)
            PageTitles(run);
        // The record goes out before PageFull is asked, so a page takes at least one record even
        // when the paper is too short for it.
        PrintRecord(run);
        ++run.counter;
        ds.Next();
        // A full last page starts no new page, so a table that fills its pages exactly ends without
        // an empty sheet.
        if (PageFull(run) && !ds.Eof()) {
            NewPage(run);
            // Leaving here spares reading the remaining rows once the last wanted page is done.
            if (run.page > toPage_)
                break;
        }
    }
}

// On paper the question is whether one more row would cross the bottom margin. With the first row
// at 136, rows of 48, a page of 1000 and a margin of 40, the limit is 960: the 17th row ends at
// 952 and an 18th would end at 1000, so 17 fit.
bool TPrintGrid::PageFull(const TRun& run) const {
    if (!run.printer)
        return run.counter >= kFilePageRecords;
    const int nextTop = run.firstRowY + run.counter * run.lineHeight;
    return nextTop + run.lineHeight > run.pageHeight - bottomMargin_;
}

// The printer is advanced only between two pages that are both printed. For pages 2 to 3, leaving
// page 1 feeds nothing, leaving page 2 starts a new sheet, and leaving page 3 feeds nothing
// because the run ends. The zero counter makes PrintOut draw the titles of the next page.
void TPrintGrid::NewPage(TRun& run) {
    run.counter = 0;
    if (run.printer && PageInRange(run.page) && run.page < toPage_)
        run.printer->newPage();
    ++run.page;
}

void TPrintGrid::DrawAtPos(TRun& run, TPageNumberPos pos, const QString& text) {
    QPainter& p = *run.painter;
    int y = 0;
    switch (pos) {
    case pnNone: return;
    case pnTopLeft:
    case pnTopCenter:
    case pnTopRight: y = topMargin_; break;
    case pnBotLeft:
    case pnBotCenter:
    // Bottom texts start where the table area ends and are drawn down into the bottom margin.
    case pnBotRight: y = run.pageHeight - bottomMargin_; break;
    default:
        throw EPrintGridError(QStringLiteral("Undefined printer.canvas.pagepos in prtgrid named: ") + objectName());
    }
    // TextDontClip lets a long label run past the table's width instead of being cut.
    const int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    const QRect table(leftMargin_, y, run.tableWidth, run.headerHeight);
    switch (pos) {
    case pnTopLeft:
    case pnBotLeft: p.drawText(table.adjusted(horizontalGap_, 0, 0, 0), flags | Qt::AlignLeft, text); break;
    case pnTopCenter:
    case pnBotCenter: p.drawText(table, flags | Qt::AlignHCenter, text); break;
    default: p.drawText(table.adjusted(0, 0, -horizontalGap_, 0), flags | Qt::AlignRight, text); break;
    }
}

// Relies on the counter being zero, and skips pages outside the range just as PrintRecord does.
void TPrintGrid::PageTitles(TRun& run) {
    if (!PageInRange(run.page))
        return;
    if (run.out) {
        *run.out << header_ << '\n';
        // A tab follows each column, the last one included, in the title line and in the record
        // lines alike.
        for (TField* f : run.columns)
            *run.out << f->DisplayLabel() << '\t';
        *run.out << '\n';
        return;
    }
    QPainter& p = *run.painter;
    // The header font is set once here for all three texts, since DrawAtPos draws with whatever
    // font is current.
    if (!header_.isEmpty() || datePos_ != pnNone || pageNumberPos_ != pnNone) {
        p.setFont(headerFont_);
        DrawAtPos(run, datePos_, dateLabel_);
        DrawAtPos(run, pageNumberPos_, pageNumberLabel_ + QString::number(run.page));
        if (!header_.isEmpty()) {
            const int align = AlignmentFlags(headerAlignment_);
            QRect table(leftMargin_, topMargin_, run.tableWidth, run.headerHeight);
            if (align == Qt::AlignLeft)
                table.adjust(horizontalGap_, 0, 0, 0);
            else if (align == Qt::AlignRight)
                table.adjust(0, 0, -horizontalGap_, 0);
            p.drawText(table, align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, header_);
        }
    }
    const int left = leftMargin_;
    const int right = leftMargin_ + run.tableWidth;
    // The title row sits directly above the first record row, below the header row if there is
    // one.
    const int titleTop = run.firstRowY - run.titleHeight;
    const int bottom = run.pageHeight - bottomMargin_;
    if (border_)
        p.drawRect(QRect(QPoint(left, titleTop), QPoint(right, bottom)));
    // Only the inner edges are drawn, as the border draws the outer ones. Edges 1, 55 and 89 give
    // a single line, at 55, which starts below the title row.
    if (colLines_)
        for (size_t i = 1; i + 1 < run.edges.size(); ++i)
            p.drawLine(left + run.edges[i], run.firstRowY, left + run.edges[i], bottom);
    p.setFont(titleFont_);
    for (size_t i = 0; i < run.columns.size(); ++i) {
        // A QRect made from two points includes both, hence the - 1. With left margin 30, edges 1
        // and 55 and gap 2 the cell runs from 33 to 82, exactly the 50 pixels measured for the
        // column.
        const QRect cell(QPoint(left + run.edges[i] + horizontalGap_, titleTop + run.titleOffset),
                         QPoint(left + run.edges[i + 1] - horizontalGap_ - 1, run.firstRowY - 1));
        p.drawText(cell, AlignmentFlags(FieldAlignment(*run.columns[i])) | Qt::AlignTop | Qt::TextSingleLine,
                   run.columns[i]->DisplayLabel());
    }
    p.drawLine(left, run.firstRowY, right, run.firstRowY);
}

// In a file run the page range selects blocks of 66 records, so page 2 alone writes records 67 to
// 132.
void TPrintGrid::PrintRecord(TRun& run) {
    if (!PageInRange(run.page))
        return;
    if (run.out) {
        for (TField* f : run.columns)
            *run.out << f->DisplayText() << '\t';
        *run.out << '\n';
        return;
    }
    QPainter& p = *run.painter;
    const int left = leftMargin_;
    const int top = run.firstRowY + run.counter * run.lineHeight;
    // The line lies on top of its record, so the first one on a page coincides with the line under
    // the titles.
    if (rowLines_)
        p.drawLine(left, top, left + run.tableWidth, top);
    p.setFont(linesFont_);
    for (size_t i = 0; i < run.columns.size(); ++i) {
        TField& f = *run.columns[i];
        // Printed memos give their text through AsString; the file branch above uses DisplayText
        // for memos as well.
        const QString text = f.DataType() == TFieldType::ftMemo ? f.AsString() : f.DisplayText();
        const QRect cell(QPoint(left + run.edges[i] + horizontalGap_, top + run.lineOffset),
                         QPoint(left + run.edges[i + 1] - horizontalGap_ - 1, top + run.lineHeight - 1));
        // Without TextDontClip a value too long for its column is cut at the cell. TextSingleLine
        // keeps a memo with line breaks on one row.
        p.drawText(cell, AlignmentFlags(FieldAlignment(f)) | Qt::AlignTop | Qt::TextSingleLine, text);
    }
}

// Asks for the page range and the target, then prints; a refusal at any question returns without
// printing. The range goes back to 1 to 1000 first, so the choice of an earlier call does not
// carry over.
void TPrintGrid::PrintDialog() {
    fromPage_ = 1;
    toPage_ = 1000;
    TPrintGridPageChoice choice;
    if (!Prompts().AskPrintSetup(PrintingPrinter(), choice))
        return;
    if (choice.PageRange) {
        fromPage_ = choice.FromPage;
        toPage_ = choice.ToPage;
    }
    if (!choice.PrintToFile) {
        printToFile_ = false;
        Print();
        return;
    }
    printToFile_ = true;
    QStringList filters{QStringLiteral("Text files (*.TXT)"), QStringLiteral("Any file (*.*)")};
    QString selected = filters.first();
    if (!printFileName_.isEmpty()) {
        const QString suffix = QFileInfo(printFileName_).suffix();
        // A previous name "list.rpt" adds the filter "This file (*.rpt)" and preselects it; a name
        // without a suffix gives "(*)".
        const QString ext = suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix;
        filters << QStringLiteral("This file (*") + ext + QStringLiteral(")");
        selected = filters.last();
    }
    QString fileName;
    if (!Prompts().AskFileName(printFileName_, filters, selected, fileName) || fileName.isEmpty())
        return;
    // The grid has to ask this itself, because AskFileName turns off the file dialog's own
    // question and Print truncates the file.
    if (QFileInfo::exists(fileName) &&
        MessageDlg(fileName + QStringLiteral(" Already Exists. Do You Want To Overwrite This File?"), mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    // Stored only once the name is accepted, and offered as the initial name the next time.
    printFileName_ = fileName;
    Print();
}

bool TQtPrintGridPrompts::AskPrintSetup(QPrinter& printer, TPrintGridPageChoice& choice) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange);
    // The limits match the full range that PrintDialog starts with.
    dialog.setMinMax(1, 1000);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The two page numbers below count only when this is true; PrintDialog ignores them otherwise.
    choice.PageRange = dialog.printRange() == QAbstractPrintDialog::PageRange;
    choice.FromPage = dialog.fromPage();
    choice.ToPage = dialog.toPage();
    // The print system's "print to file" writes a PDF of the printer; here it means the text report,
    // so the printer goes back to printing on paper.
    choice.PrintToFile = !printer.outputFileName().isEmpty();
    if (choice.PrintToFile)
        printer.setOutputFileName(QString());
    return true;
}

bool TQtPrintGridPrompts::AskFileName(const QString& initialName, const QStringList& filters,
                                      const QString& selectedFilter, QString& fileName) {
    QString selected = selectedFilter;
    // The grid asks about overwriting itself, with its own question.
    const QString name = QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), initialName,
                                                      filters.join(QStringLiteral(";;")), &selected,
                                                      QFileDialog::DontConfirmOverwrite);
    // An empty name means that the dialog was cancelled; the caller's fileName is then left as it
    // was.
    if (name.isEmpty())
        return false;
    fileName = name;
    return true;
}
