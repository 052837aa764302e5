// Exporting a grid as it is shown: quoting of delimited cells, the three file kinds, hidden and moved
// columns, a multi-selection, the export dialog and a failure that must not pass for success.
#include "framework/printing/GridExport.h"

#include "platform/dialogs/MessageDialogs.h"
#include "support/ModalDialogDriver.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString ReadFile(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Three columns (Code, Name, Amount) and three rows; the grid owns the model.
class GridExportFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* model = new QStandardItemModel(0, 3, &grid_);
        model->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Amount")});
        const QList<QStringList> rows = {{QStringLiteral("007"), QStringLiteral("Smith, Ann"), QStringLiteral("12.50")},
                                         {QStringLiteral("B"), QStringLiteral("O\"Neil; Pat"), QStringLiteral("-3")},
                                         {QStringLiteral("C"), QStringLiteral("<Lee & Co>"), QString()}};
        for (const QStringList& row : rows) {
            QList<QStandardItem*> items;
            for (const QString& cell : row)
                items << new QStandardItem(cell);
            model->appendRow(items);
        }
        grid_.setModel(model);
    }
    QTableView grid_;
    QTemporaryDir dir_;
    TDialogTestScope dialogs_;
};

TEST(GridExportCellTest, QuotesOnlyWhatADelimitedReaderWouldMisread) {
    const struct {
        const char* text;
        char delimiter;
        const char* expected;
    } cases[] = {
        {"plain", ',', "plain"},
        {"a,b", ',', "\"a,b\""},
        {"a,b", ';', "a,b"},
        {"a;b", ';', "\"a;b\""},
        {"12\" pipe", ',', "\"12\"\" pipe\""},
        {"two\nlines", ',', "\"two\nlines\""},
        {" padded", ',', "\" padded\""},
        {"", ',', ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DelimitedCell(QString::fromUtf8(c.text), QLatin1Char(c.delimiter)), QString::fromUtf8(c.expected))
            << c.text;
}

TEST_F(GridExportFileTest, EachKindWritesTitlesAndRowsInShownOrder) {
    grid_.setColumnHidden(2, true);
    grid_.horizontalHeader()->moveSection(1, 0);  // Name before Code
    const TGridExportTable table = GridExportTable(&grid_);
    EXPECT_EQ(table.Titles, (QStringList{QStringLiteral("Name"), QStringLiteral("Code")}));
    ASSERT_EQ(table.Rows.size(), 3);
    EXPECT_EQ(table.Rows[0], (QStringList{QStringLiteral("Smith, Ann"), QStringLiteral("007")}));

    EXPECT_EQ(GridExportText(table, gekDelimited, u','),
              QStringLiteral("Name,Code\r\n\"Smith, Ann\",007\r\n\"O\"\"Neil; Pat\",B\r\n<Lee & Co>,C\r\n"));

    const QString html = GridExportText(table, gekHtml, u',');
    EXPECT_TRUE(html.contains(QStringLiteral("<th>Name</th><th>Code</th>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>&lt;Lee &amp; Co&gt;</td>")));

    const QStringList sylk = GridExportText(table, gekSylk, u',').split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_TRUE(sylk.first().startsWith(QStringLiteral("ID;")));
    EXPECT_EQ(sylk.last(), QStringLiteral("E"));
    EXPECT_TRUE(sylk.contains(QStringLiteral("C;Y1;X1;K\"Name\"")));
    EXPECT_TRUE(sylk.contains(QStringLiteral("C;Y3;X1;K\"O\"Neil;; Pat\"")));  // a semicolon is doubled
    EXPECT_TRUE(sylk.contains(QStringLiteral("C;Y2;X2;K\"007\"")));  // a code with a leading zero stays text
}

TEST_F(GridExportFileTest, NumbersBecomeSpreadsheetNumbers) {
    const QStringList sylk = GridExportText(GridExportTable(&grid_), gekSylk, u',').split(QStringLiteral("\r\n"));
    EXPECT_TRUE(sylk.contains(QStringLiteral("C;Y2;X3;K12.50")));
    EXPECT_TRUE(sylk.contains(QStringLiteral("C;Y3;X3;K-3")));
}

TEST_F(GridExportFileTest, AMultiSelectionExportsOnlyTheSelectedRows) {
    grid_.setSelectionMode(QAbstractItemView::MultiSelection);
    grid_.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_.selectRow(0);
    grid_.selectRow(2);
    const TGridExportTable table = GridExportTable(&grid_);
    ASSERT_EQ(table.Rows.size(), 2);
    EXPECT_EQ(table.Rows[1][0], QStringLiteral("C"));
}

TEST_F(GridExportFileTest, WithoutAFileNameANewFileIsMadeInTheFolder) {
    const QString file = ExportGrid(&grid_, false, gekSylk, TGridExportOptions{dir_.path()}, false, false);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(dir_.path()).absoluteFilePath());
    EXPECT_TRUE(file.endsWith(QStringLiteral(".slk")));
    EXPECT_TRUE(ReadFile(file).startsWith(QStringLiteral("ID;")));
    // a second export never overwrites the first
    EXPECT_NE(ExportGrid(&grid_, false, gekSylk, TGridExportOptions{dir_.path()}, false, false), file);
}

TEST_F(GridExportFileTest, TheDialogConfirmsKindDelimiterAndFile) {
    const QString target = dir_.filePath(QStringLiteral("chosen.txt"));
    modal_dialogs::WhenModal<QDialog>([target](QDialog* dialog) {
        EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("KindCombo"))->currentIndex(), int(gekDelimited));
        dialog->findChild<QComboBox*>(QStringLiteral("DelimiterCombo"))->setCurrentText(QStringLiteral("Tab"));
        dialog->findChild<QLineEdit*>(QStringLiteral("FileNameEdit"))->setText(target);
        dialog->accept();
    });
    EXPECT_EQ(ExportGrid(&grid_, true, gekDelimited, TGridExportOptions{dir_.path()}, false, false), target);
    EXPECT_TRUE(ReadFile(target).startsWith(QStringLiteral("Code\tName\tAmount\r\n007\tSmith, Ann\t12.50\r\n")));

    modal_dialogs::WhenModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
    EXPECT_TRUE(ExportGrid(&grid_, true, gekDelimited, TGridExportOptions{dir_.path()}, false, false).isEmpty());
}

TEST_F(GridExportFileTest, AFileThatCannotBeWrittenIsReportedNotReturned) {
    TDialogTestHook::Push(mrOk);
    const QString missing = dir_.filePath(QStringLiteral("no/such/folder/out.csv"));
    EXPECT_TRUE(ExportGrid(&grid_, false, gekDelimited, TGridExportOptions{}, false, false, missing).isEmpty());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith(QStringLiteral("Error creating export: ")));
}

}  // namespace
