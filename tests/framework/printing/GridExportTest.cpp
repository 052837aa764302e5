// Exporting a grid as it is shown: quoting of delimited cells; each of the six formats written and
// read back; hidden and moved columns; selected rows against all; the file-name rules of the options
// dialog and of an export without a name (a new file, never an existing one replaced or deleted); the
// clipboard copy; and a failure that must not pass for success.
#include "framework/printing/GridExport.h"

#include "framework/controls/RadioGroup.h"
#include "framework/printing/ExportDlg.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/ModalDialogDriver.h"
#include "support/OpenedUrls.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

QString ReadFile(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QStringList SplitLines(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Reads an exported text back into rows of cells, the titles first.
QList<QStringList> ReadBack(const QString& text, int exportType, const QString& delimiter) {
    QList<QStringList> rows;
    if (exportType == wwgetXML) {
        QXmlStreamReader xml(text);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && (xml.name() == u"Columns" || xml.name() == u"Row"))
                rows << QStringList();
            if (xml.isStartElement() && (xml.name() == u"Column" || xml.name() == u"Cell"))
                rows.last() << xml.readElementText();
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return rows;
    }
    if (exportType == wwgetHTML) {
        for (const QString& line : SplitLines(text)) {
            if (!line.startsWith(QStringLiteral("<tr>")))
                continue;
            QStringList cells;
            QString inner = line.mid(4, line.size() - 9);
            for (const QString& cell : inner.split(QRegularExpression(QStringLiteral("</t[hd]>")), Qt::SkipEmptyParts))
                cells << QString(cell).remove(QRegularExpression(QStringLiteral("^<t[hd]>")))
                             .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                             .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                             .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                             .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            rows << cells;
        }
        return rows;
    }
    if (exportType == wwgetSYLK) {
        for (const QString& line : SplitLines(text)) {
            if (!line.startsWith(QStringLiteral("C;")))
                continue;
            const QStringList parts = line.split(u';');
            const int y = parts[1].mid(1).toInt(), x = parts[2].mid(1).toInt();
            QString value = line.mid(line.indexOf(QStringLiteral(";K")) + 2);
            if (value.startsWith(u'"'))
                value = value.mid(1, value.size() - 2).replace(QStringLiteral(";;"), QStringLiteral(";"));
            while (rows.size() < y)
                rows << QStringList();
            while (rows[y - 1].size() < x)
                rows[y - 1] << QString();
            rows[y - 1][x - 1] = value;
        }
        for (QStringList& row : rows)
            while (row.size() < rows.first().size())
                row << QString();
        return rows;
    }
    if (delimiter.isEmpty()) {  // fixed columns: the titles' line gives the widths
        const QStringList lines = SplitLines(text);
        QList<int> starts{0};
        const QString header = lines.first();
        for (int i = 1; i < header.size(); ++i)
            if (header[i - 1] == u' ' && header[i] != u' ')
                starts << i;
        for (const QString& line : lines) {
            QStringList cells;
            for (int c = 0; c < starts.size(); ++c) {
                const int end = c + 1 < starts.size() ? starts[c + 1] - 1 : int(line.size());
                cells << line.mid(starts[c], end - starts[c]).trimmed();
            }
            rows << cells;
        }
        return rows;
    }
    for (const QString& line : SplitLines(text)) {  // delimited, quoted cells with doubled quotes
        QStringList cells;
        QString cell;
        bool quoted = false;
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (quoted) {
                if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                    cell += c;
                    ++i;
                } else if (c == u'"') {
                    quoted = false;
                } else {
                    cell += c;
                }
            } else if (c == u'"') {
                quoted = true;
            } else if (c == delimiter[0]) {
                cells << cell;
                cell.clear();
            } else {
                cell += c;
            }
        }
        rows << (cells << cell);
    }
    return rows;
}

// Three columns (Code, Name, Amount) and three rows; the grid owns the model.
class GridExportFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* model = new QStandardItemModel(0, 3, &grid_);
        model->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Amount")});
        for (const QStringList& row : rows_) {
            QList<QStandardItem*> items;
            for (const QString& cell : row)
                items << new QStandardItem(cell);
            model->appendRow(items);
        }
        grid_.setModel(model);
    }
    const QList<QStringList> rows_ = {{"007", "Smith, Ann", "12.50"}, {"B", "O\"Neil; Pat", "-3"}, {"C", "<Lee & Co>", ""}};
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
        {"plain", ',', "plain"},  {"a,b", ',', "\"a,b\""},        {"a,b", ';', "a,b"},
        {"a;b", ';', "\"a;b\""},  {"12\" pipe", ',', "\"12\"\" pipe\""}, {"two\nlines", ',', "\"two\nlines\""},
        {" padded", ',', "\" padded\""}, {"", ',', ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DelimitedCell(QString::fromUtf8(c.text), QLatin1Char(c.delimiter)), QString::fromUtf8(c.expected))
            << c.text;
}

TEST_F(GridExportFileTest, EachFormatReadsBackAsTheGridShowsIt) {
    const struct {
        int entry;
        int type;
        const char* delimiter;
    } formats[] = {{efTabText, wwgetTxt, "\t"}, {efCommaText, wwgetTxt, ","}, {efFixedText, wwgetTxt, ""},
                   {efHtml, wwgetHTML, ""},     {efXml, wwgetXML, ""},        {efSylk, wwgetSYLK, ""}};
    QList<QStringList> expected{{"Code", "Name", "Amount"}};
    expected += rows_;
    for (const auto& f : formats) {
        SCOPED_TRACE(f.entry);
        const QString delimiter = QString::fromLatin1(f.delimiter);
        EXPECT_EQ(ExportFormatEntry(f.type, delimiter), f.entry);
        const QString file = ExportGrid(&grid_, false, f.type, delimiter, QString(), false, false, dir_.path());
        ASSERT_FALSE(file.isEmpty());
        EXPECT_EQ(QFileInfo(file).suffix(), ExportFormatExtension(f.entry));
        QList<QStringList> back = ReadBack(ReadFile(file), f.type, delimiter);
        if (f.entry == efFixedText)  // fixed columns cannot keep a value's trailing blanks or a lone empty cell apart
            for (QStringList& row : back)
                row.resize(3);
        EXPECT_EQ(back, expected);
    }
    EXPECT_EQ(ExportFormatExtension(efSylk), QStringLiteral("slk"));
}

TEST_F(GridExportFileTest, HiddenAndMovedColumnsAndSelectedRows) {
    grid_.setColumnHidden(2, true);
    grid_.horizontalHeader()->moveSection(1, 0);  // Name before Code
    TGridExportTable table = GridExportTable(&grid_);
    EXPECT_EQ(table.Titles, (QStringList{"Name", "Code"}));
    ASSERT_EQ(table.Rows.size(), 3);
    EXPECT_EQ(table.Rows[0], (QStringList{"Smith, Ann", "007"}));

    grid_.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_.setSelectionMode(QAbstractItemView::MultiSelection);
    EXPECT_EQ(GridExportTable(&grid_).Rows.size(), 3);  // nothing selected: all rows
    grid_.selectRow(2);
    table = GridExportTable(&grid_);
    ASSERT_EQ(table.Rows.size(), 1);
    EXPECT_EQ(table.Rows[0][1], QStringLiteral("C"));
    grid_.selectRow(0);
    EXPECT_EQ(GridExportTable(&grid_).Rows.size(), 2);

    // A grid of single selection always writes every row.
    grid_.setSelectionMode(QAbstractItemView::SingleSelection);
    grid_.selectRow(1);
    EXPECT_EQ(GridExportTable(&grid_).Rows.size(), 3);
}

TEST_F(GridExportFileTest, WithoutAFileNameANewFileIsMadeAndNoExistingOneIsTouched) {
    const QString existing = dir_.filePath(QStringLiteral("Export.csv"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    const QString first = ExportGrid(&grid_, false, wwgetTxt, QStringLiteral(","), QString(), false, false, dir_.path());
    const QString second = ExportGrid(&grid_, false, wwgetTxt, QStringLiteral(","), QString(), false, false, dir_.path());
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(dir_.path()).absoluteFilePath());
    EXPECT_TRUE(first.endsWith(QStringLiteral(".csv")));
    EXPECT_EQ(ReadFile(existing), QStringLiteral("keep me"));
    EXPECT_TRUE(ReadFile(first).startsWith(QStringLiteral("Code,Name,Amount\r\n")));

    // Without a folder the file goes to the temporary folder.
    const QString temporary = ExportGrid(&grid_, false, wwgetSYLK, QString(), QString(), false, false, QString());
    EXPECT_TRUE(temporary.endsWith(QStringLiteral(".slk")));
    EXPECT_TRUE(QFile::remove(temporary));
    EXPECT_TRUE(ExportGrid(nullptr, false, wwgetTxt, QStringLiteral(","), QString(), false, false, QString()).isEmpty());
}

TEST_F(GridExportFileTest, TheOptionsDialogsFileNameRules) {
    TOpenedUrls opened;
    // "Export Table": an empty name and the comma format give a new file ending in csv, then opened.
    modal_dialogs::WhenModal<TExportDialog>([](TExportDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Options"));
        EXPECT_EQ(dialog->FormatGroup->ItemIndex(), int(efCommaText));
        EXPECT_TRUE(dialog->FileNameEdit->isVisibleTo(dialog));
        dialog->DisplayAfterSave->setChecked(true);
        dialog->CreateButton->click();
    });
    const QString made = ExportGrid(&grid_, true, wwgetTxt, QStringLiteral(","), QString(), false, false, dir_.path());
    EXPECT_TRUE(made.endsWith(QStringLiteral(".csv")));
    EXPECT_EQ(QFileInfo(made).absolutePath(), QFileInfo(dir_.path()).absoluteFilePath());
    ASSERT_EQ(opened.Urls.size(), 1);
    EXPECT_EQ(opened.Urls[0].toLocalFile(), QFileInfo(made).absoluteFilePath());

    // A typed name without an extension takes the format's; another extension stays.
    const struct {
        const char* typed;
        int entry;
        const char* written;
    } cases[] = {{"members", efXml, "members.xml"}, {"members.dat", efXml, "members.dat"}, {"sheet", efSylk, "sheet.slk"},
                 {"list", efTabText, "list.txt"}};
    for (const auto& c : cases) {
        const QString typed = dir_.filePath(QString::fromLatin1(c.typed));
        const int entry = c.entry;
        modal_dialogs::WhenModal<TExportDialog>([typed, entry](TExportDialog* dialog) {
            dialog->FileNameEdit->setText(typed);
            dialog->FormatGroup->SetItemIndex(entry);
            dialog->DisplayAfterSave->setChecked(false);
            dialog->CreateButton->click();
        });
        EXPECT_EQ(ExportGrid(&grid_, true, wwgetTxt, QStringLiteral(","), QString(), false, false, QString()),
                  dir_.filePath(QString::fromLatin1(c.written)));
        EXPECT_TRUE(QFileInfo::exists(dir_.filePath(QString::fromLatin1(c.written)))) << c.written;
    }
    EXPECT_TRUE(ReadFile(dir_.filePath(QStringLiteral("list.txt"))).startsWith(QStringLiteral("Code\tName\tAmount")));
    EXPECT_EQ(opened.Urls.size(), 1);

    // Cancel writes nothing.
    modal_dialogs::WhenModal<TExportDialog>([](TExportDialog* dialog) { dialog->CancelButton->click(); });
    EXPECT_TRUE(ExportGrid(&grid_, true, wwgetTxt, QStringLiteral(","), QString(), false, false, QString()).isEmpty());
}

TEST_F(GridExportFileTest, TheClipboardCopyTakesTheFormatAndIgnoresCancel) {
    modal_dialogs::WhenModal<TExportDialog>([](TExportDialog* dialog) {
        EXPECT_FALSE(dialog->FileNameEdit->isVisibleTo(dialog));
        EXPECT_FALSE(dialog->DisplayAfterSave->isVisibleTo(dialog));
        EXPECT_EQ(dialog->FormatGroup->ItemIndex(), int(efSylk));  // the start without a file name
        dialog->FormatGroup->SetItemIndex(efTabText);
        dialog->CreateButton->click();
    });
    EXPECT_TRUE(ExportSelectedGridRows(&grid_, true, wwgetTxt, QStringLiteral(",")));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Code\tName\tAmount\r\n007\t")));
    modal_dialogs::WhenModal<TExportDialog>([](TExportDialog* dialog) { dialog->CancelButton->click(); });
    EXPECT_TRUE(ExportSelectedGridRows(&grid_, true, wwgetHTML, QString()));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("<html>")));
}

TEST_F(GridExportFileTest, AFileThatCannotBeWrittenIsReportedNotReturned) {
    TDialogTestHook::Push(mrOk);
    const QString missing = dir_.filePath(QStringLiteral("no/such/folder/out.csv"));
    EXPECT_TRUE(ExportGrid(&grid_, false, wwgetTxt, QStringLiteral(","), missing, false, false, QString()).isEmpty());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith(QStringLiteral("Error creating export: ")));
}

}  // namespace
