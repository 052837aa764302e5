// The review screen's "Summary" and "Report": the row count with the visible aggregates, and the rows
// printed through the grid printer under the screen's caption.
#include "activities/autoactivity/AutoActivityPrepare.h"
#include "components/printing/Prtgrid.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace activities::test {

namespace {

// Answers the printer's two prompts without a dialog: the page choice becomes print-to-file, and
// the file name is whatever File holds when it is asked for.
struct ToFilePrompts : TPrintGridPrompts {
    QString File;
    bool AskPrintSetup(QPrinter&, TPrintGridPageChoice& choice) override {
        choice.PrintToFile = true;
        return true;
    }
    bool AskFileName(const QString&, const QStringList&, const QString&, QString& fileName) override {
        fileName = File;
        return true;
    }
};

void MakeRows(TClientDataSet& rows) {
    rows.FieldDefs().Add(QStringLiteral("MEMBER_TABLE_ID"), TFieldType::ftInteger);
    rows.FieldDefs().Add(QStringLiteral("LAST_NAME"), TFieldType::ftString, 35);
    rows.FieldDefs().Add(QStringLiteral("AMOUNT"), TFieldType::ftCurrency);
    rows.CreateDataSet();
    rows.AppendRecord({41, QStringLiteral("ADAMS"), QVariant::fromValue(*TMoney::Parse(u"12.50"))});
    // The null amount still makes a row, so it counts toward the three records but adds nothing to
    // the total: 12.50 + 7.25 = 19.75.
    rows.AppendRecord({42, QStringLiteral("BAKER"), QVariant()});
    rows.AppendRecord({43, QStringLiteral("CRUZ"), QVariant::fromValue(*TMoney::Parse(u"7.25"))});
}

}  // namespace

TEST(AutoActivityReview, TheSummaryListsTheVisibleAggregatesAndTheReportPrintsTheRows) {
    TDialogTestScope dialogs;
    TClientDataSet rows;
    MakeRows(rows);
    TAutoActivityPrepareForm form(rows, QStringLiteral("Prepare Automatic Activities: Dues/APRIL"));
    // Three cases for the summary: a visible sum, the same sum hidden, and a visible "Avg"
    // expression, which comes out as 0.00 rather than being left out.
    form.Aggregates = {{QStringLiteral("Total Amount"), QStringLiteral("Sum(Amount)"), true},
                       {QStringLiteral("Hidden"), QStringLiteral("Sum(Amount)"), false},
                       {QStringLiteral("Unknown"), QStringLiteral("Avg(Amount)"), true}};
    // Queued before the click, because the summary's message is raised and answered while click()
    // is still running.
    TDialogTestHook::Push(mrOk);
    form.SummaryButton->click();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "Total Records: 3\r\nTotal Amount: 19.75\r\nUnknown: 0.00");

    QTemporaryDir folder;
    ToFilePrompts prompts;
    prompts.File = folder.filePath(QStringLiteral("review.txt"));
    // The form gets a pointer, not a copy, so prompts has to live until the report is printed.
    form.PrintPrompts = &prompts;
    form.ReportButton->click();
    QFile printed(prompts.File);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(printed.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Caption, header and three rows make five lines; the split drops empty pieces, so a newline
    // after the last row adds none.
    ASSERT_EQ(lines.size(), 5) << lines.join(" | ").toStdString();
    EXPECT_EQ(lines[0], "Prepare Automatic Activities: Dues/APRIL");
    EXPECT_FALSE(lines[1].contains("MEMBER_TABLE_ID")) << "the member's key stays hidden: " << lines[1].toStdString();
    // The row begins with the name because the key column is not printed; the amount carries a
    // dollar sign here, unlike in the summary.
    EXPECT_TRUE(lines[2].startsWith("ADAMS\t$12.50")) << lines[2].toStdString();
    EXPECT_TRUE(lines[4].startsWith("CRUZ\t$7.25")) << lines[4].toStdString();
}

}  // namespace activities::test
