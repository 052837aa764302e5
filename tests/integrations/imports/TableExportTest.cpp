// The table export behind "Export Table Data", read back through the delimited filer's reader, and
// the small text routines of the imports.
#include "components/importexport/DelimitedFile.h"
#include "components/importexport/DelimitedValues.h"
#include "integrations/imports/files/TableExport.h"
#include "integrations/imports/files/TextRoutines.h"
#include "platform/data/DatabaseError.h"
#include "records/iofields/MemberIORules.h"
#include "support/NoBDEFixture.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Exports fixture tables to text files and reads them back with the splitting functions of the
// import side, then checks the small text routines on tables of cases. ScriptedExport plays the
// user: it supplies the folder, the tables picked and a queue of answers for the row count, and it
// notes what was asked. Tests fill it before calling the export, since an answer is taken at the
// moment the export asks.
struct ScriptedExport : ITableExportHost {
    QString Folder;
    QStringList Tables;
    std::vector<std::pair<TNumberAnswer, int>> Numbers;
    QStringList Asked, Messages;
    void ShowMessage(const QString& text) override { Messages << text; }
    bool ChooseFolder(QString& folder) override {
        folder = Folder;
        return !Folder.isEmpty();
    }
    QStringList ChooseTables(const QStringList& available) override {
        QStringList chosen;
        for (const QString& table : Tables)
            if (available.contains(table))
                chosen << table;
        return chosen;
    }
    TNumberAnswer AskForNumber(const QString& caption, const QString&, int& number) override {
        Asked << caption;
        // A script that has run out cancels, so a test without queued answers is a test of Cancel.
        if (Numbers.empty())
            return TNumberAnswer::Cancel;
        const auto [answer, value] = Numbers.front();
        Numbers.erase(Numbers.begin());
        number = value;
        return answer;
    }
};

class TableExport : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("create table EXPORTED (ID integer not null primary key, NOTE varchar(40))");
        Exec("create table EXPORTED_TOO (CODE varchar(5))");
        Exec("insert into EXPORTED values (1, 'plain')");
        // This value holds the separator and the quote character, the next one a line break; both
        // need quoting in the file to come back whole.
        Exec("insert into EXPORTED values (2, 'a|b \"q\"')");
        Exec("insert into EXPORTED values (3, 'two' || ascii_char(13) || ascii_char(10) || 'lines')");
        Exec("insert into EXPORTED values (4, null)");
        Exec("insert into EXPORTED_TOO values ('X')");
        host_.Folder = db_->Folder();
    }
    QString Read(const QString& table) {
        QFile file(db_->Folder() + u'/' + table + QStringLiteral(".txt"));
        // EXPECT and not ASSERT, because a fatal check cannot leave a function that returns a
        // value.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << table.toStdString();
        return QString::fromUtf8(file.readAll());
    }
    ScriptedExport host_;
};

TEST_F(TableExport, OnlyAnAdministratorMayExportAndNothingIsAskedOtherwise) {
    host_.Tables = {QStringLiteral("EXPORTED")};
    EXPECT_THROW(ExportTablesToTextFiles(*database_, QStringLiteral("*"), false, host_), EDatabaseError);
    // The right is checked before the host is asked for a number, and no file is begun.
    EXPECT_TRUE(host_.Asked.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(db_->Folder() + QStringLiteral("/EXPORTED.txt")));
}

TEST_F(TableExport, ValuesHoldingTheSeparatorOrALineBreakReadBackThroughTheFiler) {
    host_.Tables = {QStringLiteral("EXPORTED")};
    // With -1 all four rows are written; the test after this one answers 1 and gets one row per
    // table.
    host_.Numbers = {{ITableExportHost::TNumberAnswer::Ok, -1}};
    ExportTablesToTextFiles(*database_, QStringLiteral("EXP*"), true, host_);
    EXPECT_EQ(host_.Messages, QStringList{QStringLiteral("Export complete")});
    const QString text = Read(QStringLiteral("EXPORTED"));
    // One record may span lines: the filer's reader takes a qualified value's line break as its own.
    QStringList records;
    QString pending;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        // A null pending means that a new record begins; otherwise the piece is put back together
        // with the line break the split took out. Row 3 arrives as two pieces, the first ending
        // inside an open quote, and joins the records once the second closes it.
        pending = pending.isNull() ? line : pending + QStringLiteral("\r\n") + line;
        if (!EndsInsideQualifier(pending, u'|', u'"')) {
            records << pending;
            pending = QString();
        }
    }
    // A header and four rows make 5. A line break at the end of the text leaves an empty piece
    // behind, which the loop adds as one more record, so the check is for at least 5.
    ASSERT_GE(records.size(), 5);
    EXPECT_EQ(DelimitedValues(records[0], 0, u'|', u'"'), (QStringList{"ID", "NOTE"}));
    EXPECT_EQ(DelimitedValues(records[1], 0, u'|', u'"'), (QStringList{"1", "plain"}));
    EXPECT_EQ(DelimitedValues(records[2], 0, u'|', u'"'), (QStringList{"2", "a|b \"q\""}));
    EXPECT_EQ(DelimitedValues(records[3], 0, u'|', u'"'), (QStringList{"3", "two\r\nlines"}));
    // A null reads back as an empty text.
    EXPECT_EQ(DelimitedValues(records[4], 0, u'|', u'"'), (QStringList{"4", ""}));
}

TEST_F(TableExport, TheRowCountHoldsForEveryTableAfterOkToAllAndCancelStops) {
    host_.Tables = {QStringLiteral("EXPORTED"), QStringLiteral("EXPORTED_TOO")};
    // One answer for two tables: OkToAll carries the 1 over to EXPORTED_TOO without a second
    // question.
    host_.Numbers = {{ITableExportHost::TNumberAnswer::OkToAll, 1}};
    ExportTablesToTextFiles(*database_, QStringLiteral("*"), true, host_);
    EXPECT_EQ(host_.Asked.size(), 1);
    EXPECT_EQ(Read(QStringLiteral("EXPORTED")), QStringLiteral("ID|NOTE\r\n1|plain\r\n"));
    EXPECT_EQ(Read(QStringLiteral("EXPORTED_TOO")), QStringLiteral("CODE\r\nX\r\n"));

    QFile::remove(db_->Folder() + QStringLiteral("/EXPORTED.txt"));
    host_.Messages.clear();
    // The queue is empty now, so the question is cancelled: no file is written and the closing
    // message does not appear.
    ExportTablesToTextFiles(*database_, QStringLiteral("*"), true, host_);
    EXPECT_FALSE(QFileInfo::exists(db_->Folder() + QStringLiteral("/EXPORTED.txt")));
    EXPECT_TRUE(host_.Messages.isEmpty());

    // Preset to show that the list replaces what the variable held; the result begins with a bar.
    QString fields = QStringLiteral("x");
    TableFieldList(*database_, QStringLiteral("EXPORTED"), fields);
    EXPECT_EQ(fields, QStringLiteral("|ID|NOTE"));
    EXPECT_THROW(ExportTableToTextFile(*database_, QStringLiteral("EXPORTED; drop"), db_->Folder() + "/x.txt", -1),
                 EDatabaseError);
}

TEST(ImportTextRoutines, DigitsProvincesAndNumbers) {
    // Non-digits and leading zeros are dropped, so 000-12-3456 gives 123456 and 60000x0 gives
    // 600000, which is below the limit. A text without digits gives 0. The limit is strict:
    // 5999999 is not above it, 6000000 is. As provinces, on and qc pass in lower case, while ONT
    // does not.
    const struct {
        const char* text;
        const char* digits;
        bool above;
        bool province;
    } cases[] = {
            {"000-12-3456", "123456", false, false}, {"abc", "0", false, false}, {"6000000", "6000000", true, false},
            {"0600000", "600000", false, false},      {"5999999", "5999999", false, false},
            {"60000x0", "600000", false, false},      {"on", "0", false, true},   {"ONT", "0", false, false},
            {"qc", "0", false, true},                 {"", "0", false, false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(DigitsOnlyNoLeadingZeros(text), QString::fromLatin1(c.digits)) << c.text;
        EXPECT_EQ(IsNumberAbove5999999(text), c.above) << c.text;
        EXPECT_EQ(MemberIORules::IsCanadianProvince(text), c.province) << c.text;
    }
    QString text = QStringLiteral("a,b,c");
    DeleteFirstChar(u',', text);
    EXPECT_EQ(text, QStringLiteral("ab,c"));
    DeleteFirstChar(u'x', text);
    EXPECT_EQ(text, QStringLiteral("ab,c"));
}

// The one splitter the imports share, on the lines the flexible import and the wizard meet.
TEST(ImportTextRoutines, TheSharedSplitterOnTheImportsLines) {
    // What an empty value becomes depends on its place: without trimming, the one after the last
    // separator reads as a blank, while the one in x||y stays empty.
    const struct {
        const char* line;
        char separator;
        bool trim;
        QStringList values;
    } cases[] = {
            {"a,\"b,c\",d", ',', false, {"a", "b,c", "d"}},
            {"a,b,", ',', false, {"a", "b", " "}},
            {"a,b,", ',', true, {"a", "b", ""}},
            {"x||y", '|', false, {"x", "", "y"}},
    };
    for (const auto& c : cases) {
        QStringList values;
        ParseDelimitedLine(QString::fromLatin1(c.line), values, QChar::fromLatin1(c.separator), c.trim, false);
        EXPECT_EQ(values, c.values) << c.line;
    }
    // Merging sets the new values against those in the list, and the longer text remains at each
    // position: abc over ab, but def over d.
    QStringList merged{QStringLiteral("ab"), QStringLiteral("def")};
    ParseDelimitedLine(QStringLiteral("abc,d"), merged, u',', false, true);
    EXPECT_EQ(merged, (QStringList{"abc", "def"}));
}

}  // namespace
