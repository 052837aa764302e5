// dBase tables: what the writer puts in the file is what the reader and python3-dbf read back
// (fields, widths, values, dates, memos); values too long for a field are refused; a table that was
// not finished leaves no file behind and an earlier table of that name untouched.
#include "platform/dbase/DbaseTable.h"
#include "support/PythonDbf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const std::vector<TDbaseField> kFields{{QStringLiteral("NAME"), 'C', 10},
                                       {QStringLiteral("BORN"), 'D', 8},
                                       {QStringLiteral("NOTE"), 'M', 10},
                                       {QStringLiteral("FLAG"), 'C', 1}};

class DbaseTable : public ::testing::Test {
protected:
    QString Path(const char* name = "people.dbf") { return dir.filePath(QString::fromLatin1(name)); }
    void WritePeople(const QString& path) {
        TDbaseWriter w(path, kFields, kDbaseWindows1252, QDate(2026, 12, 30));
        w.Append({QByteArray("Ann"), QDate(1970, 5, 17), QByteArray("first line\r\nsecond"), QByteArray("Y")});
        w.Append({QByteArray("Bob \xe9", 5), QVariant(), QVariant(), QVariant()});
        // A memo longer than a block spans blocks.
        w.Append({QByteArray("Cy"), QDate(2001, 1, 2), QByteArray(700, 'x'), QVariant()});
        w.Finish();
    }
    QTemporaryDir dir;
};

TEST_F(DbaseTable, TheReaderReadsWhatTheWriterWrote) {
    WritePeople(Path());
    TDbaseReader r(Path());
    ASSERT_EQ(r.Fields().size(), 4u);
    EXPECT_EQ(r.Fields()[0].Name, QStringLiteral("NAME"));
    EXPECT_EQ(r.Fields()[1].Type, 'D');
    EXPECT_EQ(r.Fields()[2].Width, 10);
    EXPECT_EQ(r.CodePage(), kDbaseWindows1252);
    ASSERT_EQ(r.RecordCount(), 3);
    EXPECT_EQ(r.Text(0, QStringLiteral("name")), QByteArray("Ann"));
    EXPECT_EQ(r.Value(0, 1).toDate(), QDate(1970, 5, 17));
    EXPECT_EQ(r.Text(0, QStringLiteral("NOTE")), QByteArray("first line\r\nsecond"));
    EXPECT_EQ(r.Text(1, QStringLiteral("NAME")), QByteArray("Bob \xe9", 5));
    EXPECT_TRUE(r.Value(1, 1).isNull());
    EXPECT_TRUE(r.Value(1, 2).isNull());
    EXPECT_EQ(r.Text(2, QStringLiteral("NOTE")), QByteArray(700, 'x'));
    EXPECT_EQ(r.FieldIndex(QStringLiteral("MISSING")), -1);
    EXPECT_FALSE(r.Deleted(0));
    // The file's own layout: the dBase III mark with a memo, the record count, the end mark.
    QFile f(Path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(quint8(bytes[0]), 0x83);
    EXPECT_EQ(quint8(bytes[4]), 3);
    EXPECT_EQ(bytes.back(), '\x1a');
    EXPECT_EQ(bytes.size(), 32 + 4 * 32 + 1 + 3 * (1 + 10 + 8 + 10 + 1) + 1);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("people.dbt"))));
}

TEST_F(DbaseTable, PythonDbfReadsTheTable) {
    if (test_support::PythonWithDbf().isEmpty())
        GTEST_SKIP() << "python3-dbf is not installed";
    WritePeople(Path("PEOPLE.DBF"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("PEOPLE.DBT"))));
    const QString out = test_support::DescribeWithDbf(Path("PEOPLE.DBF"), {"NAME", "BORN", "NOTE", "FLAG"});
    EXPECT_EQ(out, QStringLiteral("NAME C(10); BORN D; NOTE M; FLAG C(1)\n"
                                  "Ann|1970-05-17|first line\r\nsecond|Y\n"
                                  "Bob \u00e9|||\n"
                                  "Cy|2001-01-02|") +
                       QString(700, u'x') + QStringLiteral("|\n"))
        << out.toStdString();
}

TEST_F(DbaseTable, RefusesWhatTheFormatCannotHold) {
    struct Case {
        std::vector<TDbaseField> fields;
        TDbaseRecord record;
        const char* says;
    };
    const std::vector<Case> cases{
        {{{QStringLiteral("NAME"), 'C', 3}}, {QByteArray("Anna")}, "field NAME is longer than 3"},
        {{{QStringLiteral("TOOLONGNAME1"), 'C', 3}}, {}, "is not a dBase field name"},
        {{{QStringLiteral("N"), 'C', 300}}, {}, "1 to 254"},
        {{{QStringLiteral("N"), 'N', 5}}, {}, "does not write"},
        {{{QStringLiteral("D"), 'D', 8}}, {QVariant(QStringLiteral("soon"))}, "takes a date"},
        {{{QStringLiteral("M"), 'M', 10}}, {QByteArray("a\x1a b")}, "end-of-file"},
    };
    for (const Case& c : cases) {
        QString message;
        try {
            TDbaseWriter w(Path("refused.dbf"), c.fields);
            w.Append(c.record);
            w.Finish();
        } catch (const EDbaseError& e) {
            message = e.Message();
        }
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.says))) << c.says << " / " << message.toStdString();
        EXPECT_FALSE(QFile::exists(Path("refused.dbf")));
    }
}

TEST_F(DbaseTable, AnUnfinishedTableLeavesTheEarlierOneAsItWas) {
    WritePeople(Path());
    {
        TDbaseWriter w(Path(), kFields);
        w.Append({QByteArray("Zed")});
        // Leaving without Finish(): an error in the middle of an export.
    }
    TDbaseReader r(Path());
    EXPECT_EQ(r.RecordCount(), 3);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).join(u','), QStringLiteral("people.dbf,people.dbt"));
}

TEST_F(DbaseTable, AFileThatIsNoTableIsRefused) {
    QFile f(Path("text.dbf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("This is a letter, not a table. It is long enough to fill a header though.");
    f.close();
    EXPECT_THROW(TDbaseReader{Path("text.dbf")}, EDbaseError);
    EXPECT_THROW(TDbaseReader{Path("missing.dbf")}, EDbaseError);
}

}  // namespace
