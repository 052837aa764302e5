#pragma once
// TPrintGrid prints the records of a data set as a ruled table: a page header with the date label,
// the title and the page number, a row of column titles, then one line per record, page after page.
// Or it writes the same table as tab-separated text into a file. Every visible field of the data
// source's data set is a column.
//
// All measures are printer pixels of the printer the grid prints on: the process's current printer
// unless a printer was given with SetTargetPrinter.
#include "components/ComponentsExport.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

class QPainter;
class QPrinter;
class QTextStream;
class TDataSet;
class TDataSource;
class TField;

class OSTRIVO_COMPONENTS_EXPORT EPrintGridError : public std::runtime_error {
public:
    explicit EPrintGridError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

enum TPrintGridAlignment : int { pgaLeft, pgaRight, pgaCenter };

enum TPageNumberPos : int { pnNone, pnTopLeft, pnTopCenter, pnTopRight, pnBotLeft, pnBotCenter, pnBotRight };

// What the person chose in the print dialog.
struct OSTRIVO_COMPONENTS_EXPORT TPrintGridPageChoice {
    bool PageRange = false;  // a range of pages instead of all
    int FromPage = 1;
    int ToPage = 1000;
    bool PrintToFile = false;
};

// The two dialogs of PrintDialog, replaceable so that code can run without a person.
class OSTRIVO_COMPONENTS_EXPORT TPrintGridPrompts {
public:
    virtual ~TPrintGridPrompts() = default;
    // The print dialog on `printer` for pages 1 to 1000, with page ranges and printing to a file
    // allowed; false when cancelled.
    virtual bool AskPrintSetup(QPrinter& printer, TPrintGridPageChoice& choice) = 0;
    // The save dialog starting at `initialName` with the filters (in the form "Text files (*.TXT)")
    // and `selectedFilter` chosen; false when cancelled, else `fileName` holds the name.
    virtual bool AskFileName(const QString& initialName, const QStringList& filters, const QString& selectedFilter,
                             QString& fileName) = 0;
};

// The platform's print dialog and save dialog.
class OSTRIVO_COMPONENTS_EXPORT TQtPrintGridPrompts : public TPrintGridPrompts {
public:
    bool AskPrintSetup(QPrinter& printer, TPrintGridPageChoice& choice) override;
    bool AskFileName(const QString& initialName, const QStringList& filters, const QString& selectedFilter,
                     QString& fileName) override;
};

class OSTRIVO_COMPONENTS_EXPORT TPrintGrid : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Header READ Header WRITE SetHeader)
    Q_PROPERTY(QFont TitleFont READ TitleFont WRITE SetTitleFont)
    Q_PROPERTY(QFont HeaderFont READ HeaderFont WRITE SetHeaderFont)
    Q_PROPERTY(QFont LinesFont READ LinesFont WRITE SetLinesFont)
    Q_PROPERTY(QString PrintMgrTitle READ PrintMgrTitle WRITE SetPrintMgrTitle)
    Q_PROPERTY(int LeftMargin READ LeftMargin WRITE SetLeftMargin)
    Q_PROPERTY(int TopMargin READ TopMargin WRITE SetTopMargin)
    Q_PROPERTY(int RightMargin READ RightMargin WRITE SetRightMargin)
    Q_PROPERTY(int BottomMargin READ BottomMargin WRITE SetBottomMargin)
    Q_PROPERTY(int HorizontalGap READ HorizontalGap WRITE SetHorizontalGap)
    Q_PROPERTY(int VerticalGapPct READ VerticalGapPct WRITE SetVerticalGapPct)
    Q_PROPERTY(bool Border READ Border WRITE SetBorder)
    Q_PROPERTY(bool ColLines READ ColLines WRITE SetColLines)
    Q_PROPERTY(bool RowLines READ RowLines WRITE SetRowLines)
    Q_PROPERTY(QString PageNumberLabel READ PageNumberLabel WRITE SetPageNumberLabel)
    Q_PROPERTY(QString DateLabel READ DateLabel WRITE SetDateLabel)
    Q_PROPERTY(bool PrintToFile READ PrintToFile WRITE SetPrintToFile)
    Q_PROPERTY(QString PrintFileName READ PrintFileName WRITE SetPrintFileName)
    Q_PROPERTY(int FromPage READ FromPage WRITE SetFromPage)
    Q_PROPERTY(int ToPage READ ToPage WRITE SetToPage)
public:
    explicit TPrintGrid(QObject* parent = nullptr);
    ~TPrintGrid() override;

    // The records to print.
    TDataSource* GridDataSource() const { return gridDataSource_; }
    void SetGridDataSource(TDataSource* source) { gridDataSource_ = source; }
    // The title line of every page.
    const QString& Header() const { return header_; }
    void SetHeader(const QString& header) { header_ = header; }
    // Alignment of the title across the table width; centred at creation.
    TPrintGridAlignment HeaderAlignment() const { return headerAlignment_; }
    void SetHeaderAlignment(TPrintGridAlignment alignment) { headerAlignment_ = alignment; }
    const QFont& TitleFont() const { return titleFont_; }
    void SetTitleFont(const QFont& font) { titleFont_ = font; }
    const QFont& HeaderFont() const { return headerFont_; }
    void SetHeaderFont(const QFont& font) { headerFont_ = font; }
    const QFont& LinesFont() const { return linesFont_; }
    void SetLinesFont(const QFont& font) { linesFont_ = font; }
    // The document name in the print queue; the component's name at creation, and renamed with the
    // component while it equals the name.
    const QString& PrintMgrTitle() const { return printMgrTitle_; }
    void SetPrintMgrTitle(const QString& title) { printMgrTitle_ = title; }
    int LeftMargin() const { return leftMargin_; }
    void SetLeftMargin(int v) { leftMargin_ = v; }
    int TopMargin() const { return topMargin_; }
    void SetTopMargin(int v) { topMargin_ = v; }
    int RightMargin() const { return rightMargin_; }
    void SetRightMargin(int v) { rightMargin_ = v; }
    int BottomMargin() const { return bottomMargin_; }
    void SetBottomMargin(int v) { bottomMargin_ = v; }
    // Space left and right of each cell's text.
    int HorizontalGap() const { return horizontalGap_; }
    void SetHorizontalGap(int v) { horizontalGap_ = v; }
    // Extra line height in percent of the text height; values outside 0 to 100 count as 0 or 100.
    int VerticalGapPct() const { return verticalGapPct_; }
    void SetVerticalGapPct(int v) { verticalGapPct_ = v; }
    // A rectangle round the table, vertical lines between columns, a line above every record.
    bool Border() const { return border_; }
    void SetBorder(bool v) { border_ = v; }
    bool ColLines() const { return colLines_; }
    void SetColLines(bool v) { colLines_ = v; }
    bool RowLines() const { return rowLines_; }
    void SetRowLines(bool v) { rowLines_ = v; }
    TPageNumberPos PageNumberPos() const { return pageNumberPos_; }
    void SetPageNumberPos(TPageNumberPos pos) { pageNumberPos_ = pos; }
    TPageNumberPos DatePos() const { return datePos_; }
    void SetDatePos(TPageNumberPos pos) { datePos_ = pos; }
    // Text before the page number; "Page: " at creation.
    const QString& PageNumberLabel() const { return pageNumberLabel_; }
    void SetPageNumberLabel(const QString& label) { pageNumberLabel_ = label; }
    // The text printed at DatePos; the caller puts the date into it.
    const QString& DateLabel() const { return dateLabel_; }
    void SetDateLabel(const QString& label) { dateLabel_ = label; }
    // Write the text file PrintFileName instead of printing.
    bool PrintToFile() const { return printToFile_; }
    void SetPrintToFile(bool v) { printToFile_ = v; }
    // The text file written; offered first by the print dialog's file question.
    const QString& PrintFileName() const { return printFileName_; }
    void SetPrintFileName(const QString& name) { printFileName_ = name; }
    // The pages that are output; 1 and 1000 at creation.
    int FromPage() const { return fromPage_; }
    void SetFromPage(int page) { fromPage_ = page; }
    int ToPage() const { return toPage_; }
    void SetToPage(int page) { toPage_ = page; }

    // The printer printed on; nullptr (the default) is the process's current printer.
    QPrinter* TargetPrinter() const { return targetPrinter_; }
    void SetTargetPrinter(QPrinter* printer) { targetPrinter_ = printer; }
    // The dialogs PrintDialog asks with (not owned); nullptr (the default) is the platform's.
    void SetPrompts(TPrintGridPrompts* prompts) { prompts_ = prompts; }

    // Outputs the whole data set, to the printer or to the file. Raises EPrintGridError when there
    // is no data source, the file cannot be created or the printer cannot start the document.
    void Print();
    // Asks for the printer and its pages, or for a file, then prints.
    void PrintDialog();

    // The column edges of the data set's visible fields, in printer pixels from the left margin:
    // the first is 1 with a border and 0 without, each next one adds the column's width and twice
    // HorizontalGap. The last is the table width.
    std::vector<int> ColumnEdges(QPrinter& printer) const;

private:
    struct TRun;
    QPrinter& PrintingPrinter() const;
    TPrintGridPrompts& Prompts();
    int ClampedGapPct() const;
    std::vector<TField*> Columns() const;
    void PrintOut(TRun& run);
    void PageTitles(TRun& run);
    void PrintRecord(TRun& run);
    void NewPage(TRun& run);
    bool PageFull(const TRun& run) const;
    bool PageInRange(int page) const { return page >= fromPage_ && page <= toPage_; }
    void DrawAtPos(TRun& run, TPageNumberPos pos, const QString& text);
    int AlignmentFlags(TPrintGridAlignment alignment) const;
    void RenamedTo(const QString& name);

    TDataSource* gridDataSource_ = nullptr;
    QString header_;
    TPrintGridAlignment headerAlignment_ = pgaCenter;
    QFont titleFont_, headerFont_, linesFont_;
    QString printMgrTitle_;
    QString lastName_;
    int leftMargin_ = 30, topMargin_ = 40, rightMargin_ = 30, bottomMargin_ = 40;
    int horizontalGap_ = 2;
    int verticalGapPct_ = 20;
    bool border_ = true, colLines_ = true, rowLines_ = false;
    TPageNumberPos pageNumberPos_ = pnTopRight;
    TPageNumberPos datePos_ = pnTopLeft;
    QString pageNumberLabel_ = QStringLiteral("Page: ");
    QString dateLabel_;
    bool printToFile_ = false;
    QString printFileName_;
    int fromPage_ = 1, toPage_ = 1000;
    QPrinter* targetPrinter_ = nullptr;
    TPrintGridPrompts* prompts_ = nullptr;
};
