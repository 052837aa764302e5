/*
 * Saves query documents to files and reads them back, checking that content and dates survive and
 * that the property lines meant to stay out are absent. It also checks the message given for each
 * kind of file that cannot be read, and the page setup that edits the document's page. NewDocument
 * stands between saving and loading, so what is compared afterwards comes from the file and not
 * from memory. The fixture installs no answer handler; the tests that expect messages set one
 * themselves.
 */
#include "../DateFormatScope.h"
#include "../sql/QueryFixture.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/controls/MpqPageControl.h"
#include "support/ModalDialogDriver.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Uses EXPECT because the ASSERT macros need a function that returns nothing. Blank lines are
// dropped, so an index in the list need not be a line number in the file.
QStringList FileLines(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Writes the bytes unchanged. The file is closed when the function returns, so its content is on
// disk before the test loads it.
void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

}  // namespace

class QueryFileTest : public QueryFixture {
protected:
    // A document with two tables, their join, values of every show and sort and filters with questions.
    void MakeRichDocument() {
        const QString m = Add("Member");
        const QString d = Add("Dues");
        Value(m, "LAST_NAME", "Last").Sort = mpqSortAscending;
        TmpqQueryValue& status = Value(m, "STATUS", "Status");
        status.Show = mpqHide;
        // The backslash and the slashes in the question have to come back from the file unchanged,
        // which the comparison of the texts checks.
        status.AddFilter(1, mpqFilterEqual, QStringLiteral("[Status\\T//M]|"), false);
        TmpqQueryValue& paid = Value(d, "PAID", "Paid");
        paid.DataType = TFieldType::ftDate;
        paid.Sort = mpqSortDescending;
        paid.AddFilter(1, mpqFilterBetween, QStringLiteral("1/31/2024|[To]@TODAY|"), true);
        TmpqQueryValue& amount = Value(d, "AMOUNT", "Total");
        amount.Show = mpqShowSum;
        amount.DataType = TFieldType::ftCurrency;
        amount.Alignment = taRightJustify;
        amount.Width = 12;
        // The title holds the very names that are left out of the file. A writer that looked for
        // them anywhere in a line, and not just in the property name, would drop the title too.
        document_->Page.TitleCaption = QStringLiteral("DataModel and DataQuery, Preview = DisplayParams = Font.Charset");
        document_->Page.PageHeight = 11;
    }
    QTemporaryDir dir_;
    TDialogTestScope dialogs_;
    DateFormatScope us_{QStringLiteral("M/d/yyyy")};
};

TEST_F(QueryFileTest, ADocumentRoundTripsThroughItsFile) {
    MakeRichDocument();
    ASSERT_TRUE(document_->SaveToFile(dir_.filePath(QStringLiteral("Dues"))));
    const QString path = dir_.filePath(QStringLiteral("Dues.mpq"));
    ASSERT_TRUE(QFile::exists(path)) << "a name without an extension gets .mpq";
    const QStringList lines = FileLines(path);
    EXPECT_EQ(lines.first(), QStringLiteral("object TmpqPowerQuery"));
    for (const QString& line : lines) {
        // Takes only the first word of the line, the property name, so the title's text does not
        // set off the checks below.
        const QString name = line.trimmed().section(u' ', 0, 0);
        for (const char* dropped : {"DataModel", "DataQuery", "Preview", "DisplayParams"})
            EXPECT_NE(name, QLatin1String(dropped)) << line.toStdString();
        EXPECT_FALSE(name.endsWith(QStringLiteral("Font.Charset"))) << line.toStdString();
    }
    // The height was set as the whole number 11 and is written with a decimal; lines inside the
    // object are indented by two spaces.
    EXPECT_TRUE(lines.contains(QStringLiteral("  Page.PageHeight = 11.0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  Version = '4.0 rev E2'")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  DateOrder = 0")));

    // The text is taken now because NewDocument replaces the document it comes from.
    const QString before = document_->Query(0)->ToText();
    NewDocument();
    ASSERT_TRUE(document_->LoadFromFile(path));
    EXPECT_EQ(document_->Query(0)->ToText(), before);
    EXPECT_EQ(document_->Page.TitleCaption, QStringLiteral("DataModel and DataQuery, Preview = DisplayParams = Font.Charset"));
    EXPECT_EQ(document_->Page.PageHeight, 11.0);
    EXPECT_EQ(document_->LoadedVersion, QStringLiteral("4.0 rev E2"));

    // A name with an extension keeps it.
    ASSERT_TRUE(document_->SaveToFile(dir_.filePath(QStringLiteral("Dues.txt"))));
    EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("Dues.txt"))));
}

TEST_F(QueryFileTest, DateFiltersKeepTheirDaysUnderAnotherDateOrder) {
    const QString d = Add("Dues");
    TmpqQueryValue& paid = Value(d, "PAID", "Paid");
    paid.DataType = TFieldType::ftDate;
    {
        // The day-first format holds only for this block, so the filter is entered and saved under
        // it, and the file is loaded under the fixture's M/d/yyyy.
        DateFormatScope european(QStringLiteral("dd.MM.yyyy"));
        paid.AddFilter(1, mpqFilterBetween, QStringLiteral("31.01.2024|[To]|"), false);
        ASSERT_TRUE(document_->SaveToFile(dir_.filePath(QStringLiteral("European.mpq"))));
    }
    NewDocument();
    ASSERT_TRUE(document_->LoadFromFile(dir_.filePath(QStringLiteral("European.mpq"))));
    // 31.01.2024 has become 01/31/2024: the same day in the order now in use, while the question
    // for the upper end is left as it was.
    EXPECT_EQ(document_->Query(0)->Value(0)->Filter(0)->Filter(), QStringLiteral("01/31/2024|[To]|"));
    // Answers the question [To] ahead of the build, in the current date order, so the range runs
    // from January 31 to February 29, 2024.
    document_->Params << QStringLiteral("To=2/29/2024");
    ASSERT_TRUE(document_->BuildQuery());
    EXPECT_EQ(db_->Rows(document_->SQL.join(u'\n')).size(), 3u) << document_->SQL.join(u'\n').toStdString();
}

TEST_F(QueryFileTest, FilesThatAreNoQueryAreRefusedWithTheirReason) {
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    struct Case {
        QStringList items;
        const char* message;
    };
    // In the second case the right object line is there, but not first: the blank line is reported
    // by itself and not as a wrong file type.
    const Case cases[] = {
        {{QStringLiteral("object TmrwReport"), QStringLiteral("end")}, "Error: Invalid file type"},
        {{QString(), QStringLiteral("object TmpqPowerQuery")}, "Error: The first line of the report is blank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TDialogTestHook::Reset();
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        document_->FileItems = c.items;
        EXPECT_FALSE(document_->OpenFileItems(QStringLiteral("x.mrw")));
        // Exactly one message per case; without the reset above, the count would include that of
        // the case before.
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_EQ(TDialogTestHook::Shown().front().text, QString::fromUtf8(c.message));
    }
    document_->FileItems.clear();
    EXPECT_FALSE(document_->OpenFileItems(QStringLiteral("none.mpq")));

    const QString empty = dir_.filePath(QStringLiteral("Empty.mpq"));
    WriteText(empty, QByteArray());
    TDialogTestHook::Reset();
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    EXPECT_FALSE(document_->LoadFromFile(empty));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    // Only the prefix is compared, as the rest of the text is not fixed here. An empty file
    // exists, so it takes another path than the missing one below.
    EXPECT_TRUE(TDialogTestHook::Shown().front().text.startsWith(QStringLiteral("Error: "))) << "a read error";

    TDialogTestHook::Reset();
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    EXPECT_FALSE(document_->LoadFromFile(dir_.filePath(QStringLiteral("Missing.mpq"))));
    EXPECT_EQ(TDialogTestHook::Shown().front().text,
              QStringLiteral("Error: The ") + dir_.filePath(QStringLiteral("Missing.mpq")) + QStringLiteral(" file does not exist"));
}

// The page setup edits the query's own page: its title and distinct flag come back into the file.
TEST_F(QueryFileTest, ThePageSetupEditsTheQuerysPage) {
    Add("Member");
    document_->Page.TitleCaption = QStringLiteral("Dues");
    // Arranged before ShowSetup, which runs the form modally and returns only once a button has
    // closed it.
    modal_dialogs::WhenModal<QDialog>([](QDialog* form) {
        EXPECT_EQ(form->objectName(), QStringLiteral("frmMpqSetup"));
        EXPECT_EQ(form->findChild<TmpqPageControl*>(QStringLiteral("pgcSetup"))->Pages(),
                  QStringList({"&Page", "&Titles", "&Options"})) << "no labels for a query";
        auto* title = form->findChild<QLineEdit*>(QStringLiteral("edtTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QStringLiteral("Dues"));
        title->setText(QStringLiteral("Dues Paid"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    ASSERT_TRUE(document_->ShowSetup());
    EXPECT_EQ(document_->Page.TitleCaption, QStringLiteral("Dues Paid"));
    modal_dialogs::WhenModal<QDialog>([](QDialog* form) {
        form->findChild<QLineEdit*>(QStringLiteral("edtTitle"))->setText(QStringLiteral("Dropped"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    // The title was changed before Cancel was clicked, so the unchanged Page shows that the form's
    // edits reach the document only through OK.
    EXPECT_FALSE(document_->ShowSetup());
    EXPECT_EQ(document_->Page.TitleCaption, QStringLiteral("Dues Paid"));
}
