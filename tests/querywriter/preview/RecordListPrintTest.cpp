// The record list printout on a PDF printer, read back with pdftotext (texts) and pdftoppm (the
// footer rule).
#include "../sql/QueryFixture.h"
#include "db/access/NoBDEDataSets.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/preview/RecordListPrint.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// If pdftotext cannot be started or prints nothing, the result is an empty string, and the callers
// fail on their content checks.
QString PdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages of a PDF as grey images at 100 pixels per inch.
std::vector<QImage> PdfPages(const QString& pdf, const QString& folder) {
    QProcess process;
    const QString stem = QDir(folder).filePath(QStringLiteral("page"));
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("100"), pdf, stem});
    process.waitForFinished(60000);
    std::vector<QImage> pages;
    // pdftoppm writes one file per page and pads the page numbers to equal length, so sorting by
    // name gives page order. The pattern keeps other files in the folder, such as the PDF itself,
    // out of the list.
    const QStringList files = QDir(folder).entryList({QStringLiteral("page*.pgm")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        pages.push_back(QImage(QDir(folder).filePath(file)));
    return pages;
}

// The longest unbroken dark run of a row in the lower third of the page, in pixels.
int LongestRuleInFooter(const QImage& page) {
    int longest = 0;
    for (int y = page.height() * 2 / 3; y < page.height(); ++y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) {
            // A light pixel resets the run. Dark, dark, light, dark counts 1, 2, 0, 1 and gives 2,
            // so lines of text with gaps between letters stay far below a drawn rule.
            run = qGray(page.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// Prints a table of 150 numbered rows through a document with title, header and footer. The print
// dialog is replaced by a function that sends the printer to a PDF and returns answer_, which a
// test sets to false to play the user who cancels.
class RecordListPrintTest : public QueryFixture {
protected:
    void SetUp() override {
        // The base part runs first because the statements and the document used below rely on what
        // it prepares.
        QueryFixture::SetUp();
        Exec(QStringLiteral("create table QW_LIST (ID integer, NAME varchar(30), CITY varchar(30), NOTE varchar(80))"));
        for (int i = 1; i <= kRows; ++i)
            Exec(QStringLiteral("insert into QW_LIST values (%1, 'Name%1', 'City%1', 'NoteTooWide%1')").arg(i));
        model_.AddTableWithAlias(TestDatabaseName(), QStringLiteral("QW_LIST"), QStringLiteral("List"), false);
        query_.SetDatabaseName(TestDatabaseName());
        document_->DataQuery = &query_;
        const QString list = Add("List");
        TmpqQueryValue& id = Value(list, "ID", "Number");
        id.Width = 8;
        id.Sort = mpqSortAscending;
        id.Alignment = taRightJustify;
        Value(list, "NAME", "Name").Width = 30;
        Value(list, "CITY", "City").Width = 30;
        // At 80 this column is the widest by far. Next to the 8, 30 and 30 of the others it no
        // longer fits across the page, which is the case the first test looks at.
        Value(list, "NOTE", "Note").Width = 80;
        document_->Page.TitleCaption = QStringLiteral("Members by Number");
        document_->Page.HeaderCaption = QStringLiteral("Dues Office");
        document_->Page.FooterCaption = QStringLiteral("Printed for the office");
        pdf_ = scratch_.filePath(QStringLiteral("list.pdf"));
        // The replacement captures this and writes to members of the fixture, so it must not stay
        // installed after the test. The former dialog is kept for TearDown to put back.
        previous_ = SetRecordListPrintDialog([this](QPrinter& printer) {
            ++asked_;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf_);
            return answer_;
        });
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    }
    // The query is closed before the base part takes its own things down, so that no rows are open
    // at that point.
    void TearDown() override {
        SetRecordListPrintDialog(previous_);
        query_.Close();
        QueryFixture::TearDown();
    }
    // Enough rows to fill more than one page, which the checks on repeated headings need.
    static constexpr int kRows = 150;
    TQuery query_;
    QTemporaryDir scratch_;
    QString pdf_;
    bool answer_ = true;
    int asked_ = 0;
    TRecordListPrintDialog previous_;
    TDialogTestScope dialogs_;
};

TEST_F(RecordListPrintTest, PagesCarryHeadingsAndFooterAndLeaveOutWhatDoesNotFit) {
    ASSERT_TRUE(document_->Execute());
    // The upper bound lies beyond the 150 rows; printing has to stop at the last record without
    // failing.
    ASSERT_TRUE(document_->PrintRecords(1, 999));
    EXPECT_EQ(asked_, 1);
    const QString text = PdfText(pdf_);
    QStringList pages = text.split(u'\f');
    // A form feed follows each page, so splitting three pages gives four pieces. The empty last
    // piece is dropped, or it would be checked as a page without headings.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    for (qsizetype p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QString& page = pages[p];
        // Comparing with p == 0 asks for two things at once: the title is on the first page, and
        // it is absent from the later ones.
        EXPECT_EQ(page.contains(QStringLiteral("Members by Number")), p == 0) << "the title on the first page only";
        EXPECT_TRUE(page.contains(QStringLiteral("Dues Office")));
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Number\\s+Name\\s+City")))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Printed for the office")));
        // The row values of that column begin with the same four letters, so this catches its data
        // as well as its heading.
        EXPECT_FALSE(page.contains(QStringLiteral("Note"))) << "the column that does not fit is left out";
    }
    // The word boundaries keep Name1 from matching inside Name10 or Name150. A count of exactly
    // one shows that no row is lost or printed twice at a page break.
    for (int i = 1; i <= kRows; ++i)
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\bName%1\\b").arg(i))), 1) << i;
    // Every page ends with the rule across the page above the footer (7.9 inches between the margins).
    const std::vector<QImage> images = PdfPages(pdf_, scratch_.path());
    ASSERT_EQ(images.size(), size_t(pages.size()));
    // At 100 pixels per inch the 7.9 inches make about 790 pixels. The bound of 750 leaves some
    // room for how the ends of the rule are rendered.
    for (const QImage& image : images)
        EXPECT_GE(LongestRuleInFooter(image), 750);
    EXPECT_EQ(query_.Fields()[0]->DisplayText(), QStringLiteral("1")) << "the data set is back on its first row";
}

TEST_F(RecordListPrintTest, NoTitleLineWithoutATitleAndNothingWhenCancelled) {
    ASSERT_TRUE(document_->Execute());
    // The replaced dialog still sets the file name but returns false, so a file at that path would
    // mean that printing had begun in spite of the refusal.
    answer_ = false;
    EXPECT_FALSE(document_->PrintRecords(1, 999));
    EXPECT_FALSE(QFile::exists(pdf_));
    answer_ = true;
    document_->Page.TitleCaption.clear();
    document_->Page.HeaderCaption.clear();
    ASSERT_TRUE(document_->PrintRecords(1, 999));
    const QStringList lines = PdfText(pdf_).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // With title and header empty, no other text may come before the column headings. Blank lines
    // were skipped in the split, and trimmed() takes off the indent that the layout mode of
    // pdftotext keeps.
    EXPECT_TRUE(lines.first().trimmed().startsWith(QStringLiteral("Number"))) << lines.first().toStdString();
    query_.Close();
    EXPECT_FALSE(document_->PrintRecords(1, 999)) << "no open rows, nothing to print";
}

}  // namespace
