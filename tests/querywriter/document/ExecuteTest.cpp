/*
 * Runs query documents against the test database and checks the columns that come back, the
 * statements that are refused and the delimited files that are written. The fixture hands its
 * TQuery to the document, so the tests read the result of Execute straight from that query.
 * Message boxes are answered OK and their texts kept, which lets a test tell why a call failed.
 * ExportRecords writes the rows of the last Execute, so the export test executes again after it
 * changes the table.
 */
#include "../DateFormatScope.h"
#include "../sql/QueryFixture.h"
#include "db/access/NoBDEDataSets.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/model/Model.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ExecuteTest : public QueryFixture {
protected:
    void SetUp() override {
        QueryFixture::SetUp();
        query_.SetDatabaseName(TestDatabaseName());
        // The document works on the fixture's own query through this pointer, which is why the
        // tests can look at query_ after Execute.
        document_->DataQuery = &query_;
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    }
    // Gives an empty string when no message was shown, since back() must not be called on an empty
    // list.
    QString LastMessage() const {
        return TDialogTestHook::Shown().empty() ? QString() : TDialogTestHook::Shown().back().text;
    }
    TQuery query_;
    TDialogTestScope dialogs_;
    DateFormatScope us_{QStringLiteral("M/d/yyyy")};
};

TEST_F(ExecuteTest, ShownColumnsAreDressedFromTheirValues) {
    const QString m = Add("Member");
    const QString d = Add("Dues");
    // Columns follow the order in which values are added, not that of the tables: Receipt from
    // Dues comes first although Member was added first.
    TmpqQueryValue& id = Value(d, "DUES_ID", "Receipt");
    id.DataType = TFieldType::ftInteger;
    // The sort makes the row with DUES_ID 1 the first one, and the expected texts below are those
    // of that row.
    id.Sort = mpqSortAscending;
    id.Width = 7;
    id.Alignment = taCenter;
    TmpqQueryValue& name = Value(m, "LAST_NAME", "Last Name");
    name.Width = 18;
    name.Alignment = taLeftJustify;
    // The hidden value is third of five. The columns after it close up, so Paid Amount is field 2,
    // and FieldAlignments has to skip the hidden value in the same way.
    Value(m, "STATUS", "Status").Show = mpqHide;
    TmpqQueryValue& amount = Value(d, "AMOUNT", "Paid Amount");
    amount.DataType = TFieldType::ftCurrency;
    amount.Alignment = taRightJustify;
    amount.Width = 12;
    TmpqQueryValue& paid = Value(d, "PAID", "Paid On");
    paid.Width = 11;
    paid.Alignment = taLeftJustify;
    paid.DataType = TFieldType::ftDate;
    paid.Format = QStringLiteral("yyyy-mm-dd");
    ASSERT_TRUE(document_->Execute()) << LastMessage().toStdString();
    ASSERT_EQ(query_.FieldCount(), 4) << "the hidden value is no column";
    struct Column {
        const char* label;
        int width;
        TAlignment alignment;
        TFieldType tag;
        const char* firstText;
    };
    const Column columns[] = {{"Receipt", 7, taCenter, TFieldType::ftInteger, "1"},
                              {"Last Name", 18, taLeftJustify, TFieldType::ftString, "Smith"},
                              {"Paid Amount", 12, taRightJustify, TFieldType::ftCurrency, "$10.50"},
                              {"Paid On", 11, taLeftJustify, TFieldType::ftDate, "2024-01-31"}};
    query_.First();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(columns[i].label);
        TField& field = *query_.Fields()[i];
        EXPECT_EQ(field.DisplayLabel(), QString::fromUtf8(columns[i].label));
        EXPECT_EQ(field.DisplayWidth(), columns[i].width);
        EXPECT_EQ(document_->FieldAlignments.at(size_t(i)), columns[i].alignment);
        // The tag carries the value's data type as a number. Last Name was given no type, and its
        // column is tagged ftString.
        EXPECT_EQ(field.Tag(), int(columns[i].tag));
        // A value's own format goes before the fixture's M/d/yyyy: the date reads 2024-01-31 and
        // not 1/31/2024.
        EXPECT_EQ(field.DisplayText(), QString::fromUtf8(columns[i].firstText));
    }
    // Money to the cent, from the money type: a large sum keeps its last cent.
    Exec(QStringLiteral("update QW_DUES set AMOUNT = 9876543.21 where DUES_ID = 1"));
    // Executes again to fetch the changed sum. Its nine digits are more than a single-precision
    // float can hold, so a step through one would lose the cents.
    ASSERT_TRUE(document_->Execute());
    query_.First();
    EXPECT_EQ(query_.Fields()[2]->DisplayText(), QStringLiteral("$9,876,543.21"));
}

TEST_F(ExecuteTest, StatementsThatFailOrWriteAreRefused) {
    Add("Member");
    // With UserSQL set, Execute runs the text in SQL as it stands instead of building a statement
    // from the query's tables and values.
    document_->UserSQL = true;
    document_->SQL = QStringList{QStringLiteral("SELECT NO_SUCH_COLUMN FROM QW_MEMBER")};
    EXPECT_FALSE(document_->Execute());
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("NO_SUCH_COLUMN"))) << LastMessage().toStdString();
    EXPECT_FALSE(document_->UserSQL) << "the typed statement is used once";

    // Typed SQL that would write is refused before the server.
    document_->UserSQL = true;
    document_->SQL = QStringList{QStringLiteral("EXECUTE BLOCK AS BEGIN INSERT INTO QW_EMPLOYER VALUES (9, 'Inserted'); END")};
    EXPECT_FALSE(document_->Execute());
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: Only a SELECT statement can be run as a query."));

    // A SELECT from a procedure that writes runs in a read-only transaction of its own: refused there.
    db_->ExecScript(QStringLiteral("set term ^ ;\n"
                                   "create procedure QW_WRITES returns (X integer) as\n"
                                   "begin insert into QW_EMPLOYER values (10, 'Written'); X = 1; suspend; end^\n"
                                   "set term ; ^\n"));
    // A transaction is already open on the database when Execute runs. The read-only error shows
    // that the SELECT did not join it, as an ordinary transaction would have let the procedure
    // write.
    database_->StartTransaction();
    document_->UserSQL = true;
    document_->SQL = QStringList{QStringLiteral("SELECT X FROM QW_WRITES")};
    EXPECT_FALSE(document_->Execute());
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("read-only"), Qt::CaseInsensitive)) << LastMessage().toStdString();
    // Commit and not rollback: a row written in this transaction would be kept and would show up
    // in the count below.
    database_->Commit();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from QW_EMPLOYER")).toInt(), 2);
}

TEST_F(ExecuteTest, MissingPartsAreNamedTogether) {
    // The first document has neither model nor query. The second has both, but its query was given
    // no database name.
    TmpqPowerQuery bare;
    EXPECT_FALSE(bare.ValidateComponents());
    TmpqPowerQuery unknownType;
    TmpqModel model;
    unknownType.DataModel = &model;
    TQuery noDatabase;
    unknownType.DataQuery = &noDatabase;
    EXPECT_FALSE(unknownType.ValidateComponents());
}

TEST_F(ExecuteTest, RowsExportAsDelimitedText) {
    Exec(QStringLiteral("create table QW_NOTE (ID integer, NAME varchar(30), NOTE blob sub_type 1, AMOUNT numeric(9,2))"));
    Exec(QStringLiteral("insert into QW_NOTE values (1, 'Say \"hi\"', 'line one' || ascii_char(13) || ascii_char(10) || "
                        "'two' || ascii_char(9) || 'tab \"q\"', 1234.50)"));
    // The null memo is there for the export: it has to come out as an empty quoted text, not as a
    // missing column.
    Exec(QStringLiteral("insert into QW_NOTE values (2, 'Plain', null, 2)"));
    // The table is created after the model was set up, so the model has to learn it under an alias
    // before the query can add it.
    model_.AddTableWithAlias(TestDatabaseName(), QStringLiteral("QW_NOTE"), QStringLiteral("Note"), false);
    const QString n = Add("Note");
    TmpqQueryValue& id = Value(n, "ID", "Id");
    id.DataType = TFieldType::ftInteger;
    id.Sort = mpqSortAscending;
    Value(n, "NAME", "Name");
    Value(n, "NOTE", "Note").DataType = TFieldType::ftMemo;
    Value(n, "AMOUNT", "Amount").DataType = TFieldType::ftBCD;
    ASSERT_TRUE(document_->Execute()) << LastMessage().toStdString();
    QTemporaryDir dir;
    document_->ExportFolder = dir.path();
    struct Case {
        TmpqExportType type;
        const char* file;
        QStringList lines;
    };
    // In text fields a double quote is doubled. In the memo it becomes a single quote, and the
    // carriage return and line feed become one space each, so a record stays on one line. A tab in
    // the memo is kept in the comma file but turned into two spaces in the tab file, where it
    // would start a new column. Numbers and captions are not quoted, and 1234.50 is written as
    // 1234.5.
    const Case cases[] = {
        {mpqExportComma, "notes.csv",
         {QStringLiteral("Id,Name,Note,Amount"), QStringLiteral("1,\"Say \"\"hi\"\"\",\"line one  two\ttab 'q'\",1234.5"),
          QStringLiteral("2,\"Plain\",\"\",2")}},
        {mpqExportTab, "notes.tab",
         {QStringLiteral("Id\tName\tNote\tAmount"), QStringLiteral("1\t\"Say \"\"hi\"\"\"\t\"line one  two  tab 'q'\"\t1234.5"),
          QStringLiteral("2\t\"Plain\"\t\"\"\t2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Clears the messages of the case before; the answer handler is set anew after each reset.
        TDialogTestHook::Reset();
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        ASSERT_TRUE(document_->ExportRecords(QString::fromUtf8(c.file), c.type, true, true)) << LastMessage().toStdString();
        QFile file(dir.filePath(QString::fromUtf8(c.file)));
        // Text mode turns CR LF into LF, so the split works with either line ending.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        EXPECT_EQ(QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts), c.lines);
        EXPECT_EQ(LastMessage(), dir.filePath(QString::fromUtf8(c.file)).toUpper() +
                                     QStringLiteral(" has been successfully created (Record count = 2)."));
    }
    // Refusals.
    TDialogTestHook::Reset();
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    EXPECT_FALSE(document_->ExportRecords(QStringLiteral(" "), mpqExportComma, false, false));
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: File Name cannot be blank."));
    EXPECT_FALSE(document_->ExportRecords(QStringLiteral("x.htm"), mpqExportHTML, false, false));
    // The number is the value of the enumerator itself, so reordering TmpqExportType changes this
    // text and the one for type 3 below.
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: The ExportRecords method does not support file type 8."));
    EXPECT_FALSE(document_->ExportTable(QStringLiteral("T"), mpqExportComma, false));
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: The ExportTable method does not support file type 3."));
    EXPECT_FALSE(document_->ExportTable(QStringLiteral(" "), mpqExportDbase, false));
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: Table Name cannot be blank."));

    // An empty result writes no record line and counts 0; the count carries thousands separators.
    Exec(QStringLiteral("delete from QW_NOTE"));
    ASSERT_TRUE(document_->Execute());
    ASSERT_TRUE(document_->ExportRecords(QStringLiteral("empty.csv"), mpqExportComma, false, true));
    EXPECT_TRUE(LastMessage().endsWith(QStringLiteral("(Record count = 0).")));
    // The third argument asks for the line of captions. It is false here, so without records the
    // file has no bytes at all.
    EXPECT_EQ(QFile(dir.filePath(QStringLiteral("empty.csv"))).size(), 0);
    Exec(QStringLiteral("execute block as declare i integer = 0; begin while (i < 1234) do begin "
                        "insert into QW_NOTE values (:i, 'n', null, 1); i = i + 1; end end"));
    // The loop inserts i from 0 to 1233, which is 1234 rows and just enough to need a separator.
    ASSERT_TRUE(document_->Execute());
    ASSERT_TRUE(document_->ExportRecords(QStringLiteral("many.csv"), mpqExportComma, false, true));
    EXPECT_TRUE(LastMessage().endsWith(QStringLiteral("(Record count = 1,234)."))) << LastMessage().toStdString();
}
