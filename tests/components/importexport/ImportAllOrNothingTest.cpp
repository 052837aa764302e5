// An import into a table is all or nothing: a refused line leaves the table and the data set as they
// were, in a transaction of the import's own or under a save point in the caller's.
#include "components/importexport/tvnImportExportFiler.h"

#include "components/progress/tvnProgressPanel.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/datasets/tvnSQLTableList.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <QFile>

namespace {

// The table holds one row before each import, and the tests compare two views of it: a count by
// SQL and the rows the open data set shows. Both must be as before when a line is refused.
class ImportIntoTable : public NoBDEFixture {
protected:
    void SetUp() override {
        // The base class goes first because the lines below already use its Exec and db_.
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table IMPORT_ROW (ROW_ID integer not null primary key, NAME varchar(20), N integer)"));
        // Key 100 lies outside the keys 1 to 6 of the files, so a key clash comes from the file's
        // own lines and not from this row.
        Exec(QStringLiteral("insert into IMPORT_ROW values (100, 'Kept', 1)"));
        table.SetDatabaseName(TestDatabaseName());
        table.SetTableName(QStringLiteral("IMPORT_ROW"));
        table.SetRequestLive(true);
        table.Open();
        filer.FileName = db_->Folder() + QStringLiteral("/rows.txt");
        filer.FileFormat = iefDelimited;
        filer.SetDataset(&table);
        filer.SetProgressPanel(&panel);
    }
    void TearDown() override {
        table.Close();
        NoBDEFixture::TearDown();
    }
    // Five good lines, then `sixth`.
    void WriteFile(const QByteArray& sixth) {
        QFile f(filer.FileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 1; i <= 5; ++i)
            f.write(QByteArray::number(i) + ",Name" + QByteArray::number(i) + "," + QByteArray::number(i) + "\r\n");
        f.write(sixth);
    }
    // Returns the message of a refused line, or an empty string when the import went through.
    // Errors of other kinds are not caught and fail the test by themselves.
    QString ImportError() {
        try {
            filer.ImportData();
        } catch (const EImportLineError& e) {
            return e.Message();
        }
        return {};
    }
    int TableRows() { return Scalar(QStringLiteral("select count(*) from IMPORT_ROW")).toInt(); }
    // Walks the data set itself rather than asking the database, and leaves its cursor at the end.
    QStringList Names() {
        QStringList names;
        for (table.First(); !table.Eof(); table.Next())
            names << table.FieldByName(QStringLiteral("NAME"))->AsString();
        return names;
    }

    TTable table;
    TtvnImportExportFiler filer;
    TtvnProgressPanel panel;
};

TEST_F(ImportIntoTable, ARefusedLineLeavesTheTableAndTheDataSetAsBefore) {
    // The four lines fail at different stages: in converting a value, on the key, in counting the
    // values, and on a character of the text. Only the start of each message is compared, so the
    // wording after the line number is open in the first two.
    const struct {
        const char* name;
        // A QByteArray built from a plain literal stops at the first NUL, so that case states its
        // length: nine bytes, the NUL and the line end included.
        QByteArray sixth;
        const char* start;
    } cases[] = {
        {"a value the field refuses", "6,Name6,six\r\n", "Line 6 of rows.txt: "},
        {"a key already taken", "1,Again,6\r\n", "Line 6 of rows.txt: "},
        {"too few values", "6,Name6\r\n", "Line 6 of rows.txt: has 2 values where the data set takes 3"},
        {"a NUL in a value", QByteArray("6,b\0c,6\r\n", 9), "Line 6 of rows.txt holds a NUL character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.sixth);
        const QString message = ImportError();
        EXPECT_TRUE(message.startsWith(QString::fromLatin1(c.start))) << message.toStdString();
        EXPECT_EQ(TableRows(), 1) << "lines 1 to 5 were not committed";
        EXPECT_FALSE(database_->InTransaction());
        EXPECT_EQ(Names(), QStringList({"Kept"})) << "the data set shows the table as it was";
    }

    // The same filer and table take a good file after four refusals, so no state is left behind by
    // a failure. The kept row and six lines make 7.
    WriteFile("6,Name6,6\r\n");
    filer.ImportData();
    EXPECT_EQ(TableRows(), 7);
    EXPECT_FALSE(database_->InTransaction());
}

TEST_F(ImportIntoTable, InTheCallersTransactionOnlyTheImportIsUndone) {
    // With a transaction already open the import cannot roll everything back, as that would take
    // the caller's row 200 with it.
    database_->StartTransaction();
    table.Append();
    table.FieldByName(QStringLiteral("ROW_ID"))->SetAsInteger(200);
    table.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Caller's"));
    table.Post();

    WriteFile("6,Name6,six\r\n");
    EXPECT_TRUE(ImportError().startsWith(QStringLiteral("Line 6 of rows.txt: ")));
    ASSERT_TRUE(database_->InTransaction()) << "the caller's transaction is the caller's to end";
    // Committing makes the caller's row lasting and would do the same for any imported row that
    // was still there. The count after it, the kept row and row 200, is therefore a real test.
    database_->Commit();
    EXPECT_EQ(TableRows(), 2) << "the caller's row stays, the five imported ones went back with the save point";
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from IMPORT_ROW where ROW_ID = 200")).toInt(), 1);
}

// A self-writing SQL data set writes each posted row at once: the import's save point takes them back.
class ImportThroughSelfWritingDataSet : public ImportIntoTable {
protected:
    // Reuses the base set-up and then points the filer at `rows`. The inherited `table` stays open
    // but is no longer what the import fills.
    void SetUp() override {
        ImportIntoTable::SetUp();
        TableIndexManager().Clear();
        rows.SetName(QStringLiteral("ImportRows"));
        rows.SetDatabaseName(TestDatabaseName());
        rows.SetSQLText(QStringLiteral("select ROW_ID, NAME, N from IMPORT_ROW order by ROW_ID"));
        rows.Open();
        filer.SetDataset(&rows);
    }
    void TearDown() override {
        // Closed before the base class takes the database down.
        rows.Close();
        ImportIntoTable::TearDown();
    }
    TtvnSQLDataSet rows;
};

TEST_F(ImportThroughSelfWritingDataSet, ARefusedLineTakesBackTheRowsAlreadyWritten) {
    WriteFile("6,Name6,six\r\n");
    EXPECT_TRUE(ImportError().startsWith(QStringLiteral("Line 6 of rows.txt: ")));
    EXPECT_EQ(TableRows(), 1) << "the five rows written before line 6 went back";
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(rows.RecordCount(), 1) << "the data set shows the table as it was";

    WriteFile(QByteArray("6,b\0c,6\r\n", 9));
    EXPECT_TRUE(ImportError().startsWith(QStringLiteral("Line 6 of rows.txt holds a NUL character")));
    EXPECT_EQ(TableRows(), 1);
    // Looks for the name with its NUL dropped, which is how a silent repair of the value would
    // show.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from IMPORT_ROW where NAME = 'bc'")).toInt(), 0) << "never stored without it";

    // The data set must still be usable after two refused imports: one row held before and six
    // from the file make 7.
    WriteFile("6,Name6,6\r\n");
    filer.ImportData();
    EXPECT_EQ(TableRows(), 7) << "the six lines are written beside the row that was there";
}

}  // namespace
