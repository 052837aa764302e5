// A banded report run and printed: 10,000 rows grouped on one column, a footer total per group and
// "Page @PAGENO of @PAGECOUNT" in the page header (so two passes), executed into the preview's page
// store and printed to a PDF file through the preview, beside the same rows read by one bare prepared
// SELECT and drawn straight onto a QPdfWriter with QPainter. Both print their time and pages.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/access/NoBDEDataSets.h"
#include "db/fb/FbAttachment.h"
#include "framework/scaling/DPIUtil.h"
#include "querywriter/QueryWriterLibrary.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/report/Report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <memory>

using namespace Firebird;

namespace {

constexpr int kRows = 10000;
// A Letter sheet in 96ths of an inch: 8.5 x 96 = 816 and 11 x 96 = 1056. The bare side draws in
// these units on a Letter page, so the sizes must change together.
constexpr int kPageWidth = 816, kPageHeight = 1056, kTop = 29, kBottom = 29;
constexpr int kPageHeader = 20, kGroupHeader = 20, kDetail = 16, kGroupFooter = 20, kPageFooter = 20;

// Member order matters. The database opens from the file before the constructor body runs its SQL,
// and pdfBase is ready before the two paths built on it. Destruction runs backwards, so the report
// goes before the preview, query and model it points to, and the database before its file.
struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database = file.Connect();
    TmpqDataModel model;
    TQuery query;
    TmrwPreview preview;
    TmrwReport report;
    // BENCH_KEEP_PDF names a folder that keeps both PDF files for a look.
    QString pdfBase = qEnvironmentVariableIsEmpty("BENCH_KEEP_PDF") ? file.Path() : qEnvironmentVariable("BENCH_KEEP_PDF") + QStringLiteral("/report");
    QString oursPdf = pdfBase + QStringLiteral(".ours.pdf");
    QString barePdf = pdfBase + QStringLiteral(".bare.pdf");

    Shared() {
        ZoomPixelsPerInch = 96;
        Exec(QStringLiteral("create table RB_ROW (ID integer not null, GRP varchar(10), NAME varchar(30), AMOUNT numeric(9,2))"));
        // Row i gets group i / 100 padded to three digits, so row 1234 is in G012. The rows make
        // 100 groups of 100, and the padding lets text order agree with number order.
        Exec(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                            "insert into RB_ROW values (:i, 'G' || lpad(cast(floor(:i / 100) as integer), 3, '0'), 'Member ' || :i, "
                            "mod(:i, 997) / 4.0); "
                            "i = i + 1; end end")
                 .arg(kRows));
        model.SetDatabaseType(mpqInterBase);
        model.AddTableWithAlias(QStringLiteral("Bench"), QStringLiteral("RB_ROW"), QStringLiteral("Rows"), false);
        query.SetDatabaseName(QStringLiteral("Bench"));
        // The report is given plain pointers to its neighbours in this struct, which must stay
        // alive as long as it uses them.
        report.DataModel = &model;
        report.DatabaseName = QStringLiteral("Bench");
        report.DataQuery = &query;
        report.DisplayParams = false;
        report.Preview = &preview;
        TmpqQuery& step = report.AddQuery();
        const QString alias = step.Table(step.AddTable(QStringLiteral("Rows"), QString(), false))->TableAlias();
        // Sorted by group, then id, like the bare SELECT's order by. A group's rows must come
        // together, or its header and total would be split. The third argument of each AddValue is
        // the name that the labels below put in square brackets.
        step.Value(step.AddValue(alias, QStringLiteral("GRP"), QStringLiteral("Group")))->Sort = mpqSortAscending;
        step.Value(step.AddValue(alias, QStringLiteral("ID"), QStringLiteral("Id")))->Sort = mpqSortAscending;
        step.AddValue(alias, QStringLiteral("NAME"), QStringLiteral("Name"));
        step.AddValue(alias, QStringLiteral("AMOUNT"), QStringLiteral("Amount"));
        // A band's lower edge counts from the top of the sheet: the first band holds the top margin.
        report.AddSection(mpqPage, mpqHeader, kTop + kPageHeader, QString());
        // The order and heights of these bands fix where the labels must lie, since y below is
        // stepped by the same constants.
        report.AddSection(mpqGroup, mpqHeader, kGroupHeader, QStringLiteral("Group"));
        report.AddSection(mpqDetail, mpqHeader, kDetail, QString());
        report.AddSection(mpqGroup, mpqFooter, kGroupFooter, QStringLiteral("Group"));
        report.AddSection(mpqPage, mpqFooter, kPageFooter, QString());
        // y walks down the bands to the top of each: page header 29, group header 49, detail 69,
        // group footer 85. A changed or added band must be stepped over here too, or the labels
        // after it land in the wrong band. The page footer has no label.
        int y = kTop;
        report.AddLabel(QStringLiteral("Page"), QStringLiteral("Page @PAGENO of @PAGECOUNT"), 600, y, 16, 200);
        y += kPageHeader;
        report.AddLabel(QStringLiteral("Head"), QStringLiteral("Group [Group]"), 40, y, 16, 300);
        y += kGroupHeader;
        report.AddLabel(QStringLiteral("Line"), QStringLiteral("[Id]  [Name]  [Amount]"), 40, y, 16, 500);
        y += kDetail;
        report.AddLabel(QStringLiteral("Total"), QStringLiteral("Total @SUM([Amount])"), 40, y, 16, 300);
        preview.Printer().setOutputFormat(QPrinter::PdfFormat);
        preview.Printer().setOutputFileName(oursPdf);
    }
    void Exec(const QString& sql) {
        TLiteQuery q;
        q.SetDatabaseName(QStringLiteral("Bench"));
        // The block's :i is a variable of its own, not a parameter to be bound, so the text must
        // not be searched for parameters.
        q.ParamCheck = false;
        q.SetSQLText(sql);
        q.ExecSQL();
    }
};

// Made on first use and freed before the application ends (the preview is a widget).
std::unique_ptr<Shared>& SharedData() {
    static std::unique_ptr<Shared> shared;
    return shared;
}

// Builds the shared data on first call. SharedData() alone never builds it, which lets main ask
// whether a benchmark ran without creating a database just to find out.
Shared& Data() {
    if (!SharedData())
        SharedData() = std::make_unique<Shared>();
    return *SharedData();
}

void RunAndPrint_ours(benchmark::State& state) {
    // Fetched before the loop, so creating and filling the table stays out of the timing.
    Shared& d = Data();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!d.report.Execute())
            state.SkipWithError("refused");
        // Time up to here is the execution; the debug line takes it from the total to get the
        // printing.
        const qint64 run = t.elapsed();
        if (!d.report.PrintReport(false, 1, 0))
            state.SkipWithError("refused");
        if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
            std::printf("run %lld ms, print %lld ms\n", run, t.elapsed() - run);
    }
    state.counters["pages"] = d.report.PageCount;
}

// Amounts are whole cents, so group totals add up exactly; Money divides only to make the text, as
// in 1230 to "12.30".
struct Row {
    int id;
    QString group, name;
    int cents;
};

QString Money(qint64 cents) { return QString::number(cents / 100.0, 'f', 2); }

// The rows drawn page by page with the same bands: a page header with the page count, a header and
// a footer total per group, and the page footer's room at the foot.
int DrawStraight(const std::vector<Row>& rows, const QString& pdf, bool draw) {
    // Declared before the painter so that it outlives it. On a counting pass it stays null and the
    // painter inactive, so each use of either must sit behind a test of draw.
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    if (draw) {
        writer = std::make_unique<QPdfWriter>(pdf);
        writer->setPageSize(QPageSize(QPageSize::Letter));
        // Without margins the window set below covers the whole sheet, and one unit stays 1/96
        // inch whatever the writer's resolution.
        writer->setPageMargins(QMarginsF(0, 0, 0, 0));
        painter.begin(writer.get());
        painter.setWindow(0, 0, kPageWidth, kPageHeight);
        painter.setFont(font);
    }
    // Kept between calls: a pass with draw false stores the count, and the next pass with draw
    // true prints it. Drawing without counting first would print 0 or the count of an earlier run.
    static int pageCount = 0;
    const int footerStart = kPageHeight - kBottom - kPageFooter;
    int page = 0, y = footerStart;
    qint64 sum = 0;
    const auto newPage = [&] {
        // The writer already starts with one page, so the first call adds none.
        if (page > 0 && draw)
            writer->newPage();
        ++page;
        y = kTop;
        if (draw)
            painter.drawText(QRect(600, y, 200, 16), Qt::AlignLeft | Qt::TextSingleLine,
                             QStringLiteral("Page %1 of %2").arg(page).arg(pageCount));
        y += kPageHeader;
    };
    // Opens page one before any row, so even an empty list gives one page.
    newPage();
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // The test for i == 0 comes first, so the row before the first is never read. The total
        // restarts only here, not on a new page, so a group that runs over a page keeps its sum.
        if (i == 0 || r.group != rows[i - 1].group) {
            if (y + kGroupHeader > footerStart) newPage();
            if (draw) painter.drawText(QRect(40, y, 300, 16), Qt::TextSingleLine, QStringLiteral("Group ") + r.group);
            y += kGroupHeader;
            sum = 0;
        }
        // Bands must end at or above 1007, the footer's start. After a group header at the top of
        // a page y is 69, so 58 details fit, ending at 997; the 59th would reach 1013 and opens a
        // new page. Group headers are not repeated there.
        if (y + kDetail > footerStart) newPage();
        if (draw)
            painter.drawText(QRect(40, y, 500, 16), Qt::TextSingleLine,
                             QStringLiteral("%1  %2  %3").arg(r.id).arg(r.name, Money(r.cents)));
        y += kDetail;
        sum += r.cents;
        // The last row closes its group without looking past the end of the list. The total may go
        // to a new page alone.
        if (i + 1 == rows.size() || rows[i + 1].group != r.group) {
            if (y + kGroupFooter > footerStart) newPage();
            if (draw) painter.drawText(QRect(40, y, 300, 16), Qt::TextSingleLine, QStringLiteral("Total ") + Money(sum));
            y += kGroupFooter;
        }
    }
    if (draw)
        painter.end();
    else
        pageCount = page;
    return page;
}

void RunAndPrint_bare(benchmark::State& state) {
    Shared& d = Data();
    IAttachment* att = d.database->Attachment().Raw();
    BareStatus st;
    // The statement is prepared in a transaction of its own and reused in each round, so preparing
    // is not timed.
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    BareStatement select(att, prep, st, "select ID, GRP, NAME, cast(AMOUNT * 100 as integer) from RB_ROW order by GRP, ID");
    prep->commit(&st.wrapper);
    int pages = 0;
    for (auto _ : state) {
        // Reading into memory is timed along with both passes, since the page count must be known
        // before page one is drawn.
        std::vector<Row> rows;
        rows.reserve(kRows);
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        select.Open(tra);
        while (select.Fetch())
            rows.push_back(Row{select.Int(0), select.Text(1), select.Text(2), select.Int(3)});
        select.Close();
        tra->commit(&st.wrapper);
        DrawStraight(rows, d.barePdf, false);  // the page count first
        pages = DrawStraight(rows, d.barePdf, true);
    }
    state.counters["pages"] = pages;
}

BENCHMARK(RunAndPrint_ours)->Name("RunAndPrint10k/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(RunAndPrint_bare)->Name("RunAndPrint10k/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform when made. A value already set
    // wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallQueryWriterLibrary();
    SetRatioGoal("RunAndPrint10k", 2.0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Empty when a filter let neither benchmark run; then there is nothing to report or remove.
    if (SharedData()) {
        std::printf("RunAndPrint10k pages: ours %d (PDF %lld bytes), bare PDF %lld bytes\n", Data().report.PageCount,
                    QFile(Data().oursPdf).size(), QFile(Data().barePdf).size());
        if (qEnvironmentVariableIsEmpty("BENCH_KEEP_PDF")) {
            QFile::remove(Data().oursPdf);
            QFile::remove(Data().barePdf);
        } else
            std::printf("kept %s and %s\n", qPrintable(Data().oursPdf), qPrintable(Data().barePdf));
        // Frees the preview, a widget, while app still exists; left to the static's own
        // destruction it would go after main returns.
        SharedData().reset();
    }
    return 0;
}
