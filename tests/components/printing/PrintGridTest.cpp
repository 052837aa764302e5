// Grid printing: a small client data set printed to a PDF file (pages and text read back with the
// PDF tools) and written as a text report, page ranges, the page breaks, the errors and the dialog
// steps.
#include "platform/printing/CurrentPrinter.h"
#include "components/printing/Prtgrid.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs a command line tool and returns its standard output. A tool that does not start, runs past
// 30 seconds or exits with an error gives a "<... failed: ...>" text instead, so the cause appears
// in the message of the failing check rather than as an empty result.
QString Tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPages(const QString& path) {
    // MultilineOption lets ^ match at the start of any line, since the page count is one line
    // among others in the pdfinfo output. A line "Pages:   3" gives 3. Without such a line the
    // result is -1, which cannot be mistaken for a real count.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(Tool(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString PdfTitle(const QString& path) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption)
            .match(Tool(QStringLiteral("pdfinfo"), {path}));
    // An untitled document and a failed tool run both end as an empty string here, so a check for
    // a particular title fails in either case.
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The text of one page (0: all pages), laid out as printed.
QString PdfText(const QString& path, int page = 0) {
    QStringList args{QStringLiteral("-layout")};
    // The same number serves as first and last page: page 3 becomes "-layout -f 3 -l 3 file -",
    // where the final "-" sends the text to standard output.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return Tool(QStringLiteral("pdftotext"), args << path << QStringLiteral("-"));
}

// The member IDs printed on a page, in order: the record lines begin with "M" and the ID.
QStringList PrintedIds(const QString& text) {
    QStringList ids;
    // The word boundaries demand exactly four digits, so "M0001" yields "0001" while "Members" or
    // "M00012" yields nothing. Repeated IDs are kept, which lets the callers notice a record
    // printed twice.
    const QRegularExpression id(QStringLiteral("\\bM(\\d{4})\\b"));
    for (auto it = id.globalMatch(text); it.hasNext();)
        ids << it.next().captured(1);
    return ids;
}

QString ReadFile(const QString& path) {
    QFile f(path);
    // The marker tells a file that cannot be opened from one that is empty. The empty report test
    // depends on that difference.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<unreadable>");
}

// Fixture with a grid wired to its own data source and PDF printer. The grid is declared last and
// so destroyed first, while the source and printer it was given pointers to still exist.
class PrintGridTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // This name turns up in the expected error texts and, when no queue title is set, as the
        // title of the PDF document.
        grid_.setObjectName(QStringLiteral("Grid1"));
        grid_.SetGridDataSource(&source_);
        grid_.SetTargetPrinter(&printer_);
        const QFont font(QStringLiteral("DejaVu Sans"), 9);
        grid_.SetTitleFont(font);
        grid_.SetHeaderFont(font);
        grid_.SetLinesFont(font);
        // At 1200 pixels per inch the default gap of 2 pixels would run the columns together in the
        // text read back.
        grid_.SetHorizontalGap(60);
        printer_.setOutputFormat(QPrinter::PdfFormat);
        // A fixed paper size keeps the number of records per page from following the default paper
        // of the machine.
        printer_.setPageSize(QPageSize(QPageSize::Letter));
        printer_.setOutputFileName(Path("grid.pdf"));
    }

    // CODE ("M0001"...), NAME, DUES, NOTES (memo): `count` members.
    void Fill(int count) {
        // Fill may be called several times in one test, so the old data set is closed and its
        // field definitions are cleared first. Otherwise the four fields would be added again to
        // those already there.
        ds_.Close();
        ds_.FieldDefs().Clear();
        ds_.FieldDefs().Add(QStringLiteral("CODE"), TFieldType::ftString, 8);
        ds_.FieldDefs().Add(QStringLiteral("NAME"), TFieldType::ftString, 20);
        ds_.FieldDefs().Add(QStringLiteral("DUES"), TFieldType::ftInteger);
        ds_.FieldDefs().Add(QStringLiteral("NOTES"), TFieldType::ftMemo);
        ds_.CreateDataSet();
        for (int i = 1; i <= count; ++i)
            ds_.AppendRecord({QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Name %1").arg(i),
                              i * 5, QStringLiteral("note %1").arg(i)});
        // Appending leaves the last record current. Tests that edit the first record or count
        // steps with Next rely on starting from the top.
        ds_.First();
        source_.SetDataSet(&ds_);
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    void PrintToFile(const QString& name) {
        // The flag stays on after the call. A test that wants a PDF afterwards has to switch it
        // off before PrintPdf, or the grid would write text again.
        grid_.SetPrintToFile(true);
        grid_.SetPrintFileName(Path(name));
        grid_.Print();
    }

    // Prints to a fresh PDF and returns its path.
    QString PrintPdf(const QString& name) {
        const QString path = Path(name);
        printer_.setOutputFileName(path);
        grid_.Print();
        return path;
    }

    // The records one printed page holds with the current settings.
    int RecordsPerPage() {
        // Measures by really printing and counting the IDs on page 1. The data set must hold more
        // records than fit on one page, otherwise the result is just the record count. Settings
        // that affect the layout have to be made before the call.
        return int(PrintedIds(PdfText(PrintPdf(QStringLiteral("measure.pdf")), 1)).size());
    }

    std::string ErrorOf(const std::function<void()>& action) {
        // Other exception types pass through to the test framework and fail the test there. The
        // text "no error" makes a missing exception visible in the comparison.
        try {
            action();
        } catch (const EPrintGridError& e) {
            return e.what();
        }
        return "no error";
    }

    QTemporaryDir dir_;
    TDialogTestScope dialogs_;
    TClientDataSet ds_;
    TDataSource source_;
    // HighResolution gives the PDF 1200 pixels per inch, the unit in which the grid's gap is felt:
    // 60 pixels are a twentieth of an inch.
    QPrinter printer_{QPrinter::HighResolution};
    TPrintGrid grid_;
};

TEST_F(PrintGridTest, TextReportHasTheHeaderTitlesAndOneTabbedLinePerRecord) {
    Fill(3);
    // The label has to be set after Fill, which defines the fields anew. In the expected text it
    // replaces the field name, the memo appears as a placeholder, and each value, including the
    // last on a line, is followed by a tab.
    ds_.FieldByName(QStringLiteral("NAME"))->SetDisplayLabel(QStringLiteral("Member name"));
    grid_.SetHeader(QStringLiteral("Members"));
    PrintToFile(QStringLiteral("report.txt"));
    EXPECT_EQ(ReadFile(Path("report.txt")), QStringLiteral("Members\n"
                                                           "CODE\tMember name\tDUES\tNOTES\t\n"
                                                           "M0001\tName 1\t5\t(MEMO)\t\n"
                                                           "M0002\tName 2\t10\t(MEMO)\t\n"
                                                           "M0003\tName 3\t15\t(MEMO)\t\n"));
}

TEST_F(PrintGridTest, TextReportRepeatsTheTitlesEverySixtySixRecordsAndHonoursThePageRange) {
    Fill(140);
    ds_.FieldByName(QStringLiteral("NOTES"))->SetVisible(false);
    ds_.FieldByName(QStringLiteral("DUES"))->SetVisible(false);
    grid_.SetHeader(QStringLiteral("Roll"));
    PrintToFile(QStringLiteral("all.txt"));
    const QStringList lines = ReadFile(Path("all.txt")).split('\n', Qt::SkipEmptyParts);
    // The 140 records split into 66, 66 and 8, and each of the three pages adds a header and a
    // title line, giving 146 lines. The ASSERT also protects the indexes used below.
    ASSERT_EQ(lines.size(), 140 + 3 * 2);
    for (int at : {0, 68, 136}) {
        EXPECT_EQ(lines[at], "Roll") << at;
        EXPECT_EQ(lines[at + 1], "CODE\tNAME\t") << at;
    }
    EXPECT_EQ(lines[2], "M0001\tName 1\t");
    EXPECT_EQ(lines[67], "M0066\tName 66\t");
    EXPECT_EQ(lines[70], "M0067\tName 67\t");
    EXPECT_EQ(lines.last(), "M0140\tName 140\t");

    // Page 2 covers records 67 to 132. The records of page 1 must be passed over without output,
    // yet still count towards the page number.
    grid_.SetFromPage(2);
    grid_.SetToPage(2);
    PrintToFile(QStringLiteral("page2.txt"));
    const QStringList page2 = ReadFile(Path("page2.txt")).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(page2.size(), 66 + 2);
    EXPECT_EQ(page2[0], "Roll");
    EXPECT_EQ(page2[2], "M0067\tName 67\t");
    EXPECT_EQ(page2.last(), "M0132\tName 132\t");
}

// With no records even the header is left out, in the text file as well as on paper, although one
// is set.
TEST_F(PrintGridTest, EmptyDataSetGivesAnEmptyFileAndOneBlankPage) {
    Fill(0);
    grid_.SetHeader(QStringLiteral("Nothing"));
    PrintToFile(QStringLiteral("empty.txt"));
    // ReadFile returns its marker for a missing file, so an empty string here shows that the file
    // was created.
    EXPECT_EQ(ReadFile(Path("empty.txt")), QString());

    grid_.SetPrintToFile(false);
    const QString pdf = PrintPdf(QStringLiteral("empty.pdf"));
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_EQ(PdfText(pdf).trimmed(), QString());
}

TEST_F(PrintGridTest, PrintedTableShowsHeaderDatePageNumberTitlesAndRecords) {
    Fill(4);
    // Fill left the first record current, so this edit lands on M0001. On paper the memo is
    // printed in full, unlike the placeholder in the text report.
    ds_.Edit();  // the first record's memo
    ds_.FieldByName(QStringLiteral("NOTES"))->SetAsString(QStringLiteral("whole memo text"));
    ds_.Post();
    ds_.FieldByName(QStringLiteral("DUES"))->SetVisible(false);
    // Moving to M0003 makes a restored position distinguishable from both the first and the last
    // record once printing has gone through them.
    ds_.Next();
    ds_.Next();  // the third record is current
    grid_.SetHeader(QStringLiteral("Member Roll"));
    grid_.SetDateLabel(QStringLiteral("03/15/2024"));
    grid_.SetPrintMgrTitle(QStringLiteral("Roll job"));
    const QString pdf = PrintPdf(QStringLiteral("table.pdf"));

    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_EQ(PdfTitle(pdf), "Roll job");
    const QString text = PdfText(pdf);
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    // Six lines are the least possible: the date and header line, the column titles and four
    // records. The checks by index below need them.
    ASSERT_GE(lines.size(), 6) << text.toStdString();
    // Date left, header centred, page number right, on one line.
    EXPECT_TRUE(lines[0].contains(QRegularExpression("03/15/2024\\s+Member Roll\\s+Page: 1"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QRegularExpression("CODE\\s+NAME\\s+NOTES"))) << lines[1].toStdString();
    EXPECT_FALSE(text.contains("DUES"));
    EXPECT_TRUE(lines[2].contains(QRegularExpression("M0001\\s+Name 1\\s+whole memo text"))) << lines[2].toStdString();
    EXPECT_EQ(PrintedIds(text), QStringList({"0001", "0002", "0003", "0004"}));
    // The data set is back on its record and its controls are attached again.
    EXPECT_EQ(ds_.FieldByName(QStringLiteral("CODE"))->AsString(), "M0003");
    EXPECT_FALSE(ds_.ControlsDisabled());
}

TEST_F(PrintGridTest, PagesBreakWhereTheBottomMarginIsReachedWithoutATrailingBlankPage) {
    Fill(300);
    // Set before measuring, so that the measured page and the pages tested later share one layout.
    grid_.SetPageNumberPos(pnBotCenter);
    const int perPage = RecordsPerPage();
    ASSERT_GT(perPage, 10);

    // Exactly two pages' worth of records fill two pages.
    Fill(2 * perPage);
    // An exact multiple is the critical case: a page opened as soon as the previous one is full,
    // rather than when another record needs it, would leave an empty third page.
    const QString two = PrintPdf(QStringLiteral("two.pdf"));
    EXPECT_EQ(PdfPages(two), 2);
    EXPECT_TRUE(PdfText(two, 2).contains("Page: 2"));

    // One more record opens a third page that repeats the titles.
    Fill(2 * perPage + 1);
    const QString three = PrintPdf(QStringLiteral("three.pdf"));
    ASSERT_EQ(PdfPages(three), 3);
    const QString last = PdfText(three, 3);
    // The expected ID is padded as Fill pads it: with 50 records per page the third page holds
    // just "0101".
    EXPECT_EQ(PrintedIds(last), QStringList({QStringLiteral("%1").arg(2 * perPage + 1, 4, 10, QLatin1Char('0'))}));
    EXPECT_TRUE(last.contains(QRegularExpression("CODE\\s+NAME\\s+DUES")));
    EXPECT_TRUE(last.contains("Page: 3"));
    // Collecting the IDs across the breaks shows that none went missing or was printed twice
    // there, since either would change the total.
    QStringList all;
    for (int page = 1; page <= 3; ++page)
        all << PrintedIds(PdfText(three, page));
    EXPECT_EQ(all.size(), 2 * perPage + 1);
    EXPECT_EQ(all.first(), "0001");
    EXPECT_EQ(all.last(), QStringLiteral("%1").arg(2 * perPage + 1, 4, 10, QLatin1Char('0')));
}

TEST_F(PrintGridTest, PageRangeOutputsOnlyThosePagesAndStopsReadingAfterTheLast) {
    Fill(1000);
    const int perPage = RecordsPerPage();
    ASSERT_GT(perPage, 10);
    int moves = 0;
    // The counter is attached after measuring, so the moves of that extra print are not included.
    // With 50 records per page the limit checked below is 203 moves, far below the thousand a full
    // read would take.
    ds_.AfterScroll = [&](TDataSet&) { ++moves; };
    grid_.SetFromPage(3);
    grid_.SetToPage(4);
    const QString pdf = PrintPdf(QStringLiteral("range.pdf"));
    // Two sheets come out, but they keep the numbers 3 and 4 they would have in a complete print.
    // With 50 records per page they hold records 101 to 200.
    ASSERT_EQ(PdfPages(pdf), 2);
    const QString first = PdfText(pdf, 1), second = PdfText(pdf, 2);
    EXPECT_TRUE(first.contains("Page: 3"));
    EXPECT_TRUE(second.contains("Page: 4"));
    EXPECT_FALSE(PdfText(pdf).contains("Page: 5"));
    const QStringList ids = PrintedIds(first);
    ASSERT_FALSE(ids.isEmpty());
    EXPECT_EQ(ids.first().toInt(), 2 * perPage + 1);
    EXPECT_EQ(PrintedIds(second).last().toInt(), 4 * perPage);
    // Four pages of records were read (plus the moves to the first and back), not all thousand.
    EXPECT_LE(moves, 4 * perPage + 3);
}

TEST_F(PrintGridTest, VerticalGapAboveOneHundredCountsAsOneHundred) {
    // There must be enough records to overfill a page even with no gap at all, or the measurements
    // would all equal the record count and prove nothing.
    Fill(400);
    grid_.SetVerticalGapPct(100);
    const int at100 = RecordsPerPage();
    grid_.SetVerticalGapPct(150);
    EXPECT_EQ(RecordsPerPage(), at100);
    // The lower end is checked in the same way: a gap of 0 fits more records than 100, and a
    // negative gap has to measure the same as 0.
    grid_.SetVerticalGapPct(0);
    const int at0 = RecordsPerPage();
    EXPECT_GT(at0, at100);
    grid_.SetVerticalGapPct(-20);
    EXPECT_EQ(RecordsPerPage(), at0);
}

TEST_F(PrintGridTest, WithoutAPrinterOfItsOwnItPrintsOnTheProcessPrinter) {
    Fill(2);
    grid_.SetTargetPrinter(nullptr);
    Printer().SelectPdfOutput();
    // The file name is set once PDF output is selected, and is cleared again before the default
    // printer returns, as the process printer outlives this test.
    Printer().QtPrinter().setOutputFileName(Path("current.pdf"));
    grid_.Print();
    Printer().QtPrinter().setOutputFileName(QString());
    Printer().SelectDefaultPrinter();
    EXPECT_EQ(PdfPages(Path("current.pdf")), 1);
    // No queue title was given, so the document takes the object name from SetUp.
    EXPECT_EQ(PdfTitle(Path("current.pdf")), "Grid1");
    EXPECT_EQ(PrintedIds(PdfText(Path("current.pdf"))), QStringList({"0001", "0002"}));
}

TEST_F(PrintGridTest, TableWiderThanThePaperIsReportedAndPrintedAllTheSame) {
    Fill(2);
    ds_.FieldByName(QStringLiteral("NAME"))->SetDisplayWidth(400);
    // The answer is queued beforehand because the message appears in the middle of Print. The
    // warning does not stop the job, and both records are still printed.
    TDialogTestHook::Push(mrOk);
    const QString pdf = PrintPdf(QStringLiteral("wide.pdf"));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "Report Width Is Greater Than Paper Width.");
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_EQ(PrintedIds(PdfText(pdf)), QStringList({"0001", "0002"}));

    // A table that fits says nothing.
    ds_.FieldByName(QStringLiteral("NAME"))->SetDisplayWidth(20);
    PrintPdf(QStringLiteral("narrow.pdf"));
    // The list of shown messages accumulates within the test, so a count still at 1 means that the
    // second print added none.
    EXPECT_EQ(TDialogTestHook::Shown().size(), 1u);
}

TEST_F(PrintGridTest, ErrorsNameTheProblemAndLeaveTheDataSetAsItWas) {
    TPrintGrid bare;
    EXPECT_EQ(ErrorOf([&] { bare.Print(); }), "PrintGrid.Datasource Property Was Not Specified.");
    TDataSource empty;
    bare.SetGridDataSource(&empty);
    // A source without a data set is reported with the same text as no source at all.
    EXPECT_EQ(ErrorOf([&] { bare.Print(); }), "PrintGrid.Datasource Property Was Not Specified.");

    Fill(5);
    // Leaves M0002 current, so the later checks can tell a restored position from a data set
    // simply left at its start.
    ds_.Next();
    grid_.SetPrintToFile(true);
    grid_.SetPrintFileName(Path("no/such/folder/report.txt"));
    EXPECT_EQ(ErrorOf([&] { grid_.Print(); }), "Error Creating Report.");
    grid_.SetPrintFileName(QString());
    EXPECT_EQ(ErrorOf([&] { grid_.Print(); }), "Error Creating Report.");

    grid_.SetPrintToFile(false);
    grid_.SetHeader(QStringLiteral("Members"));
    // The setter is called outside ErrorOf, so it has to accept the odd value. The error comes
    // while printing, and the record and the attached controls must be restored even then.
    grid_.SetHeaderAlignment(static_cast<TPrintGridAlignment>(7));
    EXPECT_EQ(ErrorOf([&] { PrintPdf(QStringLiteral("align.pdf")); }),
              "Undefined printer.canvas.align in prtgrid named: Grid1");
    EXPECT_EQ(ds_.FieldByName(QStringLiteral("CODE"))->AsString(), "M0002");
    EXPECT_FALSE(ds_.ControlsDisabled());

    // The alignment is made valid again, otherwise its error would come up instead of the one for
    // the page number position.
    grid_.SetHeaderAlignment(pgaLeft);
    grid_.SetPageNumberPos(static_cast<TPageNumberPos>(9));
    EXPECT_EQ(ErrorOf([&] { PrintPdf(QStringLiteral("pos.pdf")); }),
              "Undefined printer.canvas.pagepos in prtgrid named: Grid1");
    EXPECT_EQ(ds_.FieldByName(QStringLiteral("CODE"))->AsString(), "M0002");
    EXPECT_FALSE(ds_.ControlsDisabled());
}

// The queue title follows the object name through each renaming until a title is set explicitly.
// From then on a new name leaves it alone.
TEST(PrintGrid, DefaultsAndTheQueueTitleFollowingTheName) {
    TPrintGrid grid;
    EXPECT_EQ(grid.PrintMgrTitle(), QString());
    grid.setObjectName(QStringLiteral("PrintGrid1"));
    EXPECT_EQ(grid.PrintMgrTitle(), "PrintGrid1");
    grid.setObjectName(QStringLiteral("TablePrinter"));
    EXPECT_EQ(grid.PrintMgrTitle(), "TablePrinter");
    grid.SetPrintMgrTitle(QStringLiteral("Dues table"));
    grid.setObjectName(QStringLiteral("Other"));
    EXPECT_EQ(grid.PrintMgrTitle(), "Dues table");

    EXPECT_EQ(grid.HeaderAlignment(), pgaCenter);
    EXPECT_EQ(std::tuple(grid.LeftMargin(), grid.TopMargin(), grid.RightMargin(), grid.BottomMargin()),
              std::tuple(30, 40, 30, 40));
    EXPECT_EQ(grid.HorizontalGap(), 2);
    EXPECT_EQ(grid.VerticalGapPct(), 20);
    EXPECT_TRUE(grid.Border());
    EXPECT_TRUE(grid.ColLines());
    EXPECT_FALSE(grid.RowLines());
    EXPECT_EQ(grid.PageNumberPos(), pnTopRight);
    EXPECT_EQ(grid.DatePos(), pnTopLeft);
    EXPECT_EQ(grid.PageNumberLabel(), "Page: ");
    EXPECT_FALSE(grid.PrintToFile());
    // The range 1 to 1000 stands for all pages, and a cancelled print dialog returns to it.
    EXPECT_EQ(std::pair(grid.FromPage(), grid.ToPage()), std::pair(1, 1000));
}

// Answers the print dialog and the file question as a person would.
class TScriptedPrompts : public TPrintGridPrompts {
public:
    // The test sets these answers before calling PrintDialog. The asked... strings and the two
    // counters record what the grid requested, for checking afterwards.
    bool setupOk = true;
    TPrintGridPageChoice choice;
    bool fileOk = true;
    QString fileName;
    QString askedInitial, askedSelected;
    QStringList askedFilters;
    int setups = 0, files = 0;

    bool AskPrintSetup(QPrinter&, TPrintGridPageChoice& c) override {
        ++setups;
        // The choice is handed over even when the answer is Cancel, so the grid has to go by the
        // return value.
        c = choice;
        return setupOk;
    }
    bool AskFileName(const QString& initialName, const QStringList& filters, const QString& selectedFilter,
                     QString& name) override {
        ++files;
        askedInitial = initialName;
        askedFilters = filters;
        askedSelected = selectedFilter;
        // The name is filled in on Cancel too, which lets the last step of the dialog test show
        // that a refused name is not used.
        name = fileName;
        return fileOk;
    }
};

TEST_F(PrintGridTest, PrintDialogChoosesPagesOrAFile) {
    Fill(140);
    TScriptedPrompts prompts;
    grid_.SetPrompts(&prompts);

    // Cancel: nothing is output, and the page range is back to all pages.
    grid_.SetFromPage(5);
    grid_.SetToPage(6);
    prompts.setupOk = false;
    // The file does not exist yet, so its absence after the dialog shows that nothing was printed.
    printer_.setOutputFileName(Path("cancelled.pdf"));
    grid_.PrintDialog();
    EXPECT_FALSE(QFile::exists(Path("cancelled.pdf")));
    EXPECT_EQ(std::pair(grid_.FromPage(), grid_.ToPage()), std::pair(1, 1000));

    // Pages 2 to 2 on the printer.
    prompts.setupOk = true;
    prompts.choice = {true, 2, 2, false};
    // Switched on beforehand to show that the choice of the printer in the dialog overrules the
    // earlier setting.
    grid_.SetPrintToFile(true);
    printer_.setOutputFileName(Path("dialog.pdf"));
    grid_.PrintDialog();
    EXPECT_FALSE(grid_.PrintToFile());
    EXPECT_EQ(PdfPages(Path("dialog.pdf")), 1);
    EXPECT_TRUE(PdfText(Path("dialog.pdf")).contains("Page: 2"));
    EXPECT_EQ(prompts.files, 0);

    // All pages to a new file, without a file name given before.
    prompts.choice = {false, 1, 1000, true};
    prompts.fileName = Path("chosen.txt");
    grid_.PrintDialog();
    EXPECT_TRUE(grid_.PrintToFile());
    EXPECT_EQ(prompts.askedFilters, QStringList({"Text files (*.TXT)", "Any file (*.*)"}));
    EXPECT_EQ(prompts.askedSelected, "Text files (*.TXT)");
    EXPECT_EQ(grid_.PrintFileName(), Path("chosen.txt"));
    // Three pages of header and titles plus 140 records make 146 lines, each ended by a line
    // break, the last one too.
    EXPECT_EQ(ReadFile(Path("chosen.txt")).count('\n'), 140 + 3 * 2);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());

    // The same file again: the file name is offered with its own filter, and No keeps the file.
    QFile::resize(Path("chosen.txt"), 3);
    // A name with another extension adds a filter built from it, "This file (*.csv)", and
    // preselects it. The existing report was cut to 3 bytes just before, so its size reveals
    // whether it is written again.
    grid_.SetPrintFileName(Path("chosen.csv"));
    prompts.fileName = Path("chosen.txt");
    // Queued before the dialog, since the overwrite question is asked during the call. It concerns
    // chosen.txt, the name picked, and not the .csv name offered.
    TDialogTestHook::Push(mrNo);
    grid_.PrintDialog();
    EXPECT_EQ(prompts.askedInitial, Path("chosen.csv"));
    EXPECT_EQ(prompts.askedFilters.last(), "This file (*.csv)");
    EXPECT_EQ(prompts.askedSelected, "This file (*.csv)");
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              Path("chosen.txt") + " Already Exists. Do You Want To Overwrite This File?");
    EXPECT_EQ(TDialogTestHook::Shown()[0].buttons, mbYesNo);
    EXPECT_EQ(QFileInfo(Path("chosen.txt")).size(), 3);

    // Yes overwrites it.
    TDialogTestHook::Push(mrYes);
    grid_.PrintDialog();
    // The line count is back at 146, so the 3 leftover bytes were replaced by a complete report.
    EXPECT_EQ(ReadFile(Path("chosen.txt")).count('\n'), 140 + 3 * 2);

    // Cancelling the file question outputs nothing.
    QFile::remove(Path("chosen.txt"));
    // The old file was removed first, so any output would show up as a new file. The prompt still
    // supplies a name, which must be ignored.
    prompts.fileOk = false;
    grid_.PrintDialog();
    EXPECT_FALSE(QFile::exists(Path("chosen.txt")));
}

}  // namespace
