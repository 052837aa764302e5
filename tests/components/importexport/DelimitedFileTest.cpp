// The shared delimited-file routines: how one line splits, and how a file's values land in a client
// data set's typed fields by their positions, in the fixed number form whatever the locale.
#include "components/importexport/DelimitedFile.h"

#include "components/importexport/ImportExportError.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One row of the splitting table. `line` is read as UTF-8 and `delimiter` as a Latin-1 character,
// so a delimiter outside Latin-1 cannot be put in this table.
struct TSplitCase {
    const char* line;
    char delimiter;
    bool trim;
    QStringList expected;
};

TEST(DelimitedLine, SplitsQuotedValuesTrailingDelimitersAndOtherSeparators) {
    // The trailing delimiter opens one more value, and `trim` decides what it holds: "a,b," ends
    // in a single blank with trimming off and in an empty string with it on. An empty line is
    // different, since it gives no values at all rather than one empty value.
    const TSplitCase cases[] = {
            {"a,\"b,c\",d", ',', false, {"a", "b,c", "d"}},
            {"a,b,", ',', false, {"a", "b", " "}},
            {"a,b,", ',', true, {"a", "b", ""}},
            {"", ',', false, {}},
            {"x||y", '|', false, {"x", "", "y"}},
            {"\"Smith, J\"", ',', false, {"Smith, J"}},
            // Quotes inside a value stay; doubled ones are not reduced.
            {"say \"hi\",2", ',', false, {"say \"hi\"", "2"}},
            {"\"a\"\"b\",c", ',', false, {"a\"\"b", "c"}},
            // A quote opens a value only with the comma delimiter.
            {"\"a|b\"|c", '|', false, {"\"a", "b\"", "c"}},
            {" 1 ; 2 ", ';', true, {"1", "2"}},
    };
    for (const TSplitCase& c : cases) {
        // The list starts with a stale entry so that a split which appends instead of replacing
        // shows up. The empty-line case depends on it: its expected list is empty, which an
        // untouched list would not be.
        QStringList list = {QStringLiteral("left over")};
        // The last argument selects merging; false makes the call replace the list. The call must
        // return true even for the empty line, so a true result does not mean that values were
        // found.
        EXPECT_TRUE(ParseDelimitedLine(QString::fromUtf8(c.line), list, QChar::fromLatin1(c.delimiter), c.trim, false));
        EXPECT_EQ(list, c.expected) << c.line;
    }
}

TEST(DelimitedLine, MergingKeepsTheLongerValueAndAppendsBeyondTheEnd) {
    QStringList list = {QStringLiteral("ab"), QStringLiteral("def")};
    // With merging on, each new value is compared with the one held at the same position. "abc"
    // (3) displaces "ab" (2), "d" (1) loses to "def" (3), and "e" has no counterpart, so it is
    // added at the end.
    ParseDelimitedLine(QStringLiteral("abc,d,e"), list, u',', false, true);
    EXPECT_EQ(list, (QStringList{"abc", "def", "e"}));
}

TEST(DelimitedLine, LeadingZerosAreStripped) {
    EXPECT_EQ(StripLeadingZeros(QStringLiteral("000120")), QStringLiteral("120"));
    // A value of zeros alone comes back empty, not as "0", so a caller who needs a number has to
    // handle the empty string.
    EXPECT_EQ(StripLeadingZeros(QStringLiteral("000")), QString());
    EXPECT_EQ(StripLeadingZeros(QStringLiteral("a01")), QStringLiteral("a01"));
}

class DelimitedFileImport : public ::testing::Test {
protected:
    // Builds the data set that the import fills. The file's columns are tied to the fields through
    // Tag, so the definitions and the `positions` array below must stay in the same order.
    void SetUp() override {
        // Eleven characters hold "111-22-3333" exactly. The 14-character value used in a later
        // test therefore does not fit.
        set.FieldDefs().Add(QStringLiteral("Id"), TFieldType::ftString, 11);
        set.FieldDefs().Add(QStringLiteral("Amount"), TFieldType::ftCurrency);
        set.FieldDefs().Add(QStringLiteral("Quantity"), TFieldType::ftInteger);
        set.FieldDefs().Add(QStringLiteral("Hours"), TFieldType::ftFloat);
        set.FieldDefs().Add(QStringLiteral("Period"), TFieldType::ftDateTime);
        set.FieldDefs().Add(QStringLiteral("Unread"), TFieldType::ftInteger);
        set.CreateDataSet();
        // Tag is the zero-based position of the value in the line, and -1 marks a field that takes
        // nothing from the file. A field added above needs an entry here too, as the loop runs to
        // FieldCount() and would read past the array.
        const int positions[] = {0, 1, 2, 3, 4, -1};
        for (int i = 0; i < set.FieldCount(); ++i)
            set.Fields()[i]->SetTag(positions[i]);
    }
    // Truncates and rewrites the same remit.csv on each call, so a test holds one input at a time.
    // The QFile closes on return, which puts the bytes on disk before the import opens the path.
    QString Write(const QByteArray& text) {
        const QString path = folder.filePath(QStringLiteral("remit.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }
    TField& F(const char* name) { return *set.FieldByName(QString::fromLatin1(name)); }

    QTemporaryDir folder;
    TClientDataSet set;
};

TEST_F(DelimitedFileImport, ValuesAreReadInTheFixedFormAndWhatDoesNotConvertStaysEmpty) {
    // Amounts lose a dollar sign, surrounding quotes and one comma, wherever that comma stands:
    // "12,5" becomes 125, not 12.5. A second comma or a blank between digits makes the text
    // unreadable, and a lone "-" counts as zero. The cases holding a comma are in double quotes
    // because the comma is the delimiter too.
    struct TAmountCase {
        const char* written;
        const char* amount;  // empty: the field stays empty
    } const cases[] = {
            {"\"$1,234.50\"", "1234.5000"}, {"-", "0.0000"},   {"\"1,234,567.00\"", ""},
            {"'12.25'", "12.2500"},         {"1 234.00", ""},  {"\"12,5\"", "125.0000"},
            {"$7", "7.0000"},               {"", ""},          {"abc", ""},
    };
    // The header says "Qty" while the field is called Quantity; the value still arrives, since the
    // columns are matched by position and not by name.
    QByteArray text = "Id,Amount,Qty,Hours,Period\r\n";
    for (const TAmountCase& c : cases)
        text += QByteArray("111-22-3333,") + c.written + ",2,7.5,01/31/2026\r\n";
    // The 1 makes the import pass over the header line. The files without a header in the other
    // tests are read with 0.
    ImportDelimitedFile(Write(text), set, true, 1, u',', true);
    // The loop below pairs rows with cases by order, so a header taken as a row or a dropped line
    // has to end the test here.
    ASSERT_EQ(set.RecordCount(), int(std::size(cases)));
    set.First();
    for (const TAmountCase& c : cases) {
        if (*c.amount)
            EXPECT_EQ(F("Amount").AsCurrency().ToString(4), QString::fromLatin1(c.amount)) << c.written;
        else
            EXPECT_TRUE(F("Amount").IsNull()) << c.written;
        // The neighbouring fields are checked on each row to show that an amount which does not
        // convert costs its own field and not the rest of the line.
        EXPECT_EQ(F("Id").AsString(), QStringLiteral("111-22-3333"));
        EXPECT_EQ(F("Quantity").AsInteger(), 2);
        EXPECT_DOUBLE_EQ(F("Hours").AsFloat(), 7.5);
        EXPECT_EQ(F("Period").AsDateTime().date(), QDate(2026, 1, 31));
        EXPECT_TRUE(F("Unread").IsNull());
        set.Next();
    }
}

TEST_F(DelimitedFileImport, QuotesAreStrippedOnlyWhenAskedAndShortOrBlankLinesStillMakeRows) {
    const QString path = Write("'Smith'|\"9\"|x\n\n12345678901234|5\n");
    // With "|" as the delimiter the splitter leaves quotes in the values, so here it is the last
    // argument that removes them, single and double alike.
    ImportDelimitedFile(path, set, true, 0, u'|', true);
    ASSERT_EQ(set.RecordCount(), 3);
    set.First();
    EXPECT_EQ(F("Id").AsString(), QStringLiteral("Smith"));
    EXPECT_EQ(F("Amount").AsCurrency().ToString(2), QStringLiteral("9.00"));
    EXPECT_TRUE(F("Quantity").IsNull());  // "x" is no integer
    set.Next();
    EXPECT_TRUE(F("Id").IsNull());
    set.Next();
    // Too long for its field: left empty, never cut.
    EXPECT_TRUE(F("Id").IsNull());
    EXPECT_EQ(F("Amount").AsCurrency().ToString(2), QStringLiteral("5.00"));

    // The same file again with quote stripping off. The first row now shows the new reading, so
    // the rows of the first import are not kept in front of it.
    ImportDelimitedFile(path, set, true, 0, u'|', false);
    set.First();
    EXPECT_EQ(F("Id").AsString(), QStringLiteral("'Smith'"));
    EXPECT_TRUE(F("Amount").IsNull());  // "\"9\"" is no amount
}

TEST_F(DelimitedFileImport, AnEmployersFileIsReadInUtf8OrElseInWindows1252) {
    // In the second file 0xFC is followed by a plain "l", which cannot be UTF-8, so the whole file
    // is read in the code page instead. Both files end without a line end, and the last line must
    // still make a row.
    for (const QByteArray& written : {QByteArray("M\xc3\xbcller|1\r\n\xe2\x82\xac|2"),  // UTF-8
                                      QByteArray("M\xfcller|1\r\n\x80|2")}) {       // Windows-1252
        ImportDelimitedFile(Write(written), set, true, 0, u'|', true);
        // Two rows on the second pass as well: each import replaces what the one before it left in
        // the set.
        ASSERT_EQ(set.RecordCount(), 2);
        set.First();
        EXPECT_EQ(F("Id").AsString(), QStringLiteral("M\u00fcller"));
        set.Next();
        EXPECT_EQ(F("Id").AsString(), QStringLiteral("\u20ac"));
        EXPECT_EQ(F("Amount").AsCurrency().ToString(2), QStringLiteral("2.00"));
    }
}

TEST_F(DelimitedFileImport, AMissingFileAndOneThatCannotBeOpenedAreSaidSo) {
    const QString missing = folder.filePath(QStringLiteral("none.csv"));
    try {
        ImportDelimitedFile(missing, set, true, 0, u',', true);
        // ADD_FAILURE lets the test go on, where FAIL would return and skip the folder case below.
        ADD_FAILURE() << "a missing file was read";
    } catch (const EImportExportError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Source file: ") + missing + QStringLiteral(" not found"));
    }
    // A folder exists but cannot be read as a file.
    const QString folderPath = folder.filePath(QStringLiteral("sub"));
    // The folder must really exist, or the import would report it as not found and the message
    // checked below would not be reached.
    ASSERT_TRUE(QDir().mkpath(folderPath));
    try {
        ImportDelimitedFile(folderPath, set, true, 0, u',', true);
        ADD_FAILURE() << "a folder was read";
    } catch (const EImportExportError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral(
                "Error opening source file, please check to make sure this file is not already open."));
    }
}

}  // namespace
