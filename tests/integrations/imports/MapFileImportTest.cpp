// The map-driven import of a text file into a table, on a fixture database: where the column names
// come from, what a refused line leaves behind, and names from a file that never reach a statement.
#include "integrations/imports/files/FileImportHost.h"
#include "integrations/imports/files/MapFileImport.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/NoBDEFixture.h"

#include <QFile>
#include <QFileInfo>

namespace {

struct RecordingHost : IFileImportHost {
    QStringList Messages, Questions, Opened;
    bool Answer = false;
    void ShowMessage(const QString& text) override { Messages << text; }
    bool Confirm(const QString& question) override {
        Questions << question;
        return Answer;
    }
    void OpenDocument(const QString& path) override { Opened << path; }
};

class MapFileImport : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("create table DUES (DUES_ID integer not null primary key, MEMBER_TABLE_ID integer, MEMBER_ID varchar(11), "
             "AMOUNT numeric(9,2), NOTE varchar(5))");
        Exec("create table DUES_CODES (KEY_ID integer not null, CODE varchar(5) not null)");
    }
    void Write(const QString& name, const QByteArray& text) {
        QFile file(db_->Folder() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    TMapImportResult Run(const QString& name, TMapImportOptions options = {}) {
        return ImportDataFileWithMap(db_->Folder(), name, *database_, options, host_);
    }
    // Flattens a result set so that it compares as a single string: cells joined by a bar, rows by
    // a semicolon, and a database null spelled out. Two rows of two columns read 1|ok;3|it's.
    QString Rows(const QString& sql) {
        QStringList out;
        for (const auto& row : db_->Rows(sql)) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << (v.isValid() ? v.toString() : QStringLiteral("null"));
            out << cells.join(u'|');
        }
        return out.join(u';');
    }
    RecordingHost host_;
};

TEST_F(MapFileImport, ColumnNamesComeFromTheMapFileTheHeaderOrTheTablesOrder) {
    struct Case {
        const char* what;
        QByteArray data;
        QByteArray map;  // empty: no map file
        const char* rows;
    } const cases[] = {
            // Header names in any order and case; a name that is no column is passed over.
            {"header", "note,Dues_ID,BOGUS,AMOUNT\r\nab,1,zz,12.50\r\n\"c,d\",2,,3\r\n", "",
             "1|null|null|12.50|ab;2|null|null|3.00|c,d"},
            // No header name is a column: the table's order, and the first line is data.
            {"no header", "1,7,111-22-3333\n2,8,\n", "", "1|7|111-22-3333|null|null;2|8|null|null|null"},
            // The map file names the columns; the data file's first line is data.
            {"map", "5,x\n6,y\n", "DUES_ID,NOTE\n", "5|null|null|null|x;6|null|null|null|y"},
    };
    for (const Case& c : cases) {
        Exec("delete from DUES");
        // A dues.map left in the folder would name the columns for a case that means to have none,
        // so it goes before the next data file is tried.
        QFile::remove(db_->Folder() + "/dues.map");
        Write("dues.csv", c.data);
        if (!c.map.isEmpty())
            Write("dues.map", c.map);
        const TMapImportResult result = Run("dues.csv");
        EXPECT_EQ(result.Failures, 0) << c.what;
        EXPECT_EQ(Rows("select DUES_ID, MEMBER_TABLE_ID, MEMBER_ID, cast(AMOUNT as varchar(12)), NOTE from DUES order by DUES_ID"),
                  QString::fromLatin1(c.rows))
                << c.what << " " << Rows("select DUES_ID, NOTE from DUES").toStdString();
        // The host is shared by the cases and its list grows, so the last entry is the one that
        // belongs to this run.
        EXPECT_EQ(host_.Messages.value(host_.Messages.size() - 1),
                  QStringLiteral("0 records failed to be imported.\r%1 records were successfully imported").arg(result.Successes))
                << c.what;
    }
}

TEST_F(MapFileImport, RefusedLinesGoToTheErrorFileWithTheirMessagesAndTheOthersStay) {
    Exec("insert into DUES (DUES_ID) values (9)");
    // Five data lines: 1 and 3 go in, 9 clashes with the row inserted above, and toolong has 7
    // characters for a varchar(5). The line holding just x appears in neither count nor in the
    // error file. The apostrophe of it's arrives in the table unchanged.
    Write("dues.csv", "DUES_ID,NOTE\n1,ok\n9,dup\n2,toolong\nx\n3,it's\n");
    host_.Answer = true;
    // With refused lines the run ends in EAbort and returns no result, so the counts are read from
    // the question's text further down.
    EXPECT_THROW(Run("dues.csv"), EAbort);
    EXPECT_EQ(Rows("select DUES_ID, NOTE from DUES order by DUES_ID"), QStringLiteral("1|ok;3|it's;9|null"));
    QFile errors(db_->Folder() + "/dues_error.csv");
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(errors.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // This opening is 7 characters long, so a line of more than 9 that ends in a quote holds at
    // least two characters of message.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("9,dup,'"))) << lines[0].toStdString();
    // The database's own word for the refusal, in quotes.
    EXPECT_TRUE(lines[0].size() > 9 && lines[0].endsWith(u'\'')) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2,toolong,'"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(u'\''));
    ASSERT_EQ(host_.Questions.size(), 1);
    EXPECT_EQ(host_.Questions[0], QStringLiteral("2 records failed to be imported.\r2 records were successfully imported\r"
                                                 "Display error file (") +
                                          errors.fileName() + QStringLiteral(") now?"));
    EXPECT_EQ(host_.Opened, QStringList{errors.fileName()});
}

// Where the desktop has no program for the error file (as here, on the offscreen platform with no
// handler), Yes to "Display error file" says where the file is instead of showing nothing.
TEST_F(MapFileImport, AnErrorFileNoProgramOpensIsNamedWithItsPlace) {
    Write("dues_error.csv", "9,dup,'refused'\n");
    const QString path = QFileInfo(db_->Folder() + "/dues_error.csv").absoluteFilePath();
    TDialogTestScope dialogs;
    // The answer is queued ahead, since the dialog comes up inside OpenDocument.
    TDialogTestHook::Push(mrOk);
    InteractiveFileImportHost().OpenDocument(path);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "No program on this desktop opens \"dues_error.csv\". The file is at " + path);
}

TEST_F(MapFileImport, AFileNamedAfterNoTableOrHoldingAQuoteIsRefusedBeforeAnyStatement) {
    for (const char* name : {"nosuch.csv", "dues'x.csv", "rdb$x; drop.csv"}) {
        Write(QString::fromLatin1(name), "DUES_ID\n1\n");
        EXPECT_THROW(Run(QString::fromLatin1(name)), EDatabaseError) << name;
        // No error file may appear: it would mean that the lines had been tried against a table.
        EXPECT_FALSE(QFileInfo::exists(db_->Folder() + u'/' + QFileInfo(QString::fromLatin1(name)).completeBaseName() +
                                       QStringLiteral("_error.csv")))
                << name;
    }
    EXPECT_THROW(Run(QStringLiteral("absent.csv")), EDatabaseError);
    EXPECT_EQ(db_->Scalar("select count(*) from DUES").toInt(), 0);
}

TEST_F(MapFileImport, PivotLinesMakeOneRowPerValueAndTheKeyFlagsCopyAndUpdate) {
    // The first line pairs key 1 with A and B and makes two rows; the empty value between them
    // makes none. The header names two columns although that line has four values, and the table
    // comes from TargetTable because the file is called codes.
    Write("codes.csv", "KEY_ID,CODE\n1,A,,B\n2,C\n");
    TMapImportOptions pivot;
    pivot.TargetTable = QStringLiteral("DUES_CODES");
    pivot.Pivot = true;
    pivot.Silent = true;
    Run("codes.csv", pivot);
    EXPECT_EQ(Rows("select KEY_ID, CODE from DUES_CODES order by KEY_ID, CODE"), QStringLiteral("1|A;1|B;2|C"));

    // DUES_ID is 1 and MEMBER_TABLE_ID 77, and it is the 77 that lands in MEMBER_ID, a column the
    // file does not mention.
    Write("dues.csv", "DUES_ID,MEMBER_TABLE_ID,NOTE\n1,77,a\n");
    TMapImportOptions copy;
    copy.CopyKeyToMemberId = true;
    copy.Silent = true;
    Run("dues.csv", copy);
    EXPECT_EQ(Rows("select DUES_ID, MEMBER_TABLE_ID, MEMBER_ID, NOTE from DUES"), QStringLiteral("1|77|77|a"));

    // Row 1 exists from the run before: its note changes from a to b and its 77 stays, as the file
    // has no such column. Row 2 does not exist and is inserted, with null there.
    Write("dues.csv", "DUES_ID,NOTE\n1,b\n2,c\n");
    TMapImportOptions update;
    update.Update = true;
    update.Silent = true;
    const TMapImportResult result = Run("dues.csv", update);
    EXPECT_EQ(result.Failures, 0);
    EXPECT_EQ(Rows("select DUES_ID, MEMBER_TABLE_ID, NOTE from DUES order by DUES_ID"), QStringLiteral("1|77|b;2|null|c"));
    EXPECT_TRUE(host_.Messages.isEmpty());
}

}  // namespace
