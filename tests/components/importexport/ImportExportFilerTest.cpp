// Data sets to and from fixed-width, delimited and mixed text files in the Windows-1252 code page.
#include "components/importexport/tvnImportExportFiler.h"

#include "components/importexport/Windows1252.h"
#include "components/progress/tvnProgressForm.h"
#include "components/progress/tvnProgressPanel.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/FormatSettings.h"
#include "platform/data/Money.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct FieldSpec {
    const char* name;
    TFieldType type;
    int size;
};

// Creates an empty data set from a short field list. `name` matters only where a test shows it, as
// in the display name of a record type.
std::unique_ptr<TClientDataSet> MakeSet(std::initializer_list<FieldSpec> fields, const char* name = "Rows") {
    auto ds = std::make_unique<TClientDataSet>();
    ds->SetName(name);
    for (const FieldSpec& f : fields)
        ds->FieldDefs().Add(f.name, f.type, f.size);
    ds->CreateDataSet();
    return ds;
}

// Gives each test a temporary folder, a default file name and a panel, so that filers made by
// Delimited report their progress there instead of opening a window.
class FilerTest : public ::testing::Test {
protected:
    QString Path(const char* name = "file.txt") const { return dir.filePath(QString::fromLatin1(name)); }
    void WriteBytes(const QByteArray& bytes, const char* name = "file.txt") const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadBytes(const char* name = "file.txt") const {
        QFile f(Path(name));
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns one. After a failed open the bytes are empty.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // A filer on the file, delimited by `delimiter` with `qualifier` (QChar(0): none).
    std::unique_ptr<TtvnImportExportFiler> Delimited(TDataSet* ds, QChar delimiter, QChar qualifier) {
        auto filer = std::make_unique<TtvnImportExportFiler>();
        filer->FileName = Path();
        filer->FileFormat = iefDelimited;
        filer->SetDataset(ds);
        filer->Delimiter = delimiter;
        filer->Separator = qualifier;
        filer->SetProgressPanel(&panel);
        return filer;
    }
    // Collects one field over all visible rows and writes "<null>" for a null, which keeps it
    // apart from an empty text. It leaves the cursor at the end and skips rows that a filter
    // hides.
    static QStringList Column(TDataSet& ds, const char* field) {
        QStringList values;
        for (ds.First(); !ds.Eof(); ds.Next())
            values << (ds.FieldByName(field)->IsNull() ? QStringLiteral("<null>") : ds.FieldByName(field)->AsString());
        return values;
    }

    QTemporaryDir dir;
    TtvnProgressPanel panel;
};

TEST_F(FilerTest, DelimitedValuesReadBackUnchanged) {
    // The values hold each delimiter tried below, the qualifier alone and doubled up with a
    // delimiter, accents, leading blanks and a null. The null may come back as an empty text, as
    // the two compare equal here.
    const QString values[] = {
        QStringLiteral("say \"hi\""), QStringLiteral("Smith, Jr."), QStringLiteral("a|b"), QStringLiteral("tab\there"),
        QStringLiteral("\"quoted\""), QStringLiteral("\""),         QStringLiteral("\",\""), QStringLiteral("José Ñúñez €5"),
        QStringLiteral("  leading"), QString(),
    };
    for (QChar delimiter : {QChar(u','), QChar(u'|'), QChar(u'\t')}) {
        SCOPED_TRACE(delimiter == u'\t' ? "tab" : QString(delimiter).toStdString());
        auto out = MakeSet({{"ID", TFieldType::ftInteger, 0}, {"TEXT", TFieldType::ftString, 40}});
        int id = 0;
        for (const QString& v : values)
            out->AppendRecord({++id, v});
        Delimited(out.get(), delimiter, u'"')->ExportData();

        auto in = MakeSet({{"ID", TFieldType::ftInteger, 0}, {"TEXT", TFieldType::ftString, 40}});
        Delimited(in.get(), delimiter, u'"')->ImportData();
        // A value that was split or joined wrongly could shift the rows, so the count is checked
        // before the values are matched by order.
        ASSERT_EQ(in->RecordCount(), int(std::size(values)));
        in->First();
        for (const QString& v : values) {
            EXPECT_EQ(in->FieldByName("TEXT")->AsString(), v);
            in->Next();
        }
    }
}

TEST_F(FilerTest, ExportWritesQualifiedValuesWithTheirLineBreaks) {
    auto ds = MakeSet({{"A", TFieldType::ftString, 10}, {"B", TFieldType::ftString, 10}});
    ds->AppendRecord({"A", "B"});
    ds->AppendRecord({"ab\r\nc", "x\"y"});
    Delimited(ds.get(), u',', u'"')->ExportData(QStringLiteral("HEAD"), QStringLiteral("FOOT"));
    // The qualifier inside a value is doubled, so x"y is written as "x""y". The line break inside
    // the second row stays as it is, and the header and footer lines go out without qualifiers.
    EXPECT_EQ(ReadBytes(), "HEAD\r\n\"A\",\"B\"\r\n\"ab\r\nc\",\"x\"\"y\"\r\nFOOT\r\n");

    ds->Last();
    ds->Edit();
    // The value with a line break has to go first, because a fixed-width record cannot carry one
    // and the export below would be refused.
    ds->FieldByName("A")->SetAsString("abc");
    ds->Post();
    // No format is set, so this filer works in its default, fixed width.
    TtvnImportExportFiler fixed;
    fixed.FileName = Path();
    fixed.SetDataset(ds.get());
    // Records now end in a carriage return alone, which the bytes and the record length below both
    // show.
    fixed.LineFeed = false;
    fixed.ExportData();
    EXPECT_EQ(ReadBytes(), "A         B         \rabc       x\"y       \r");
    // Two columns of 10 and one carriage return make 21. A length of 5 could not hold them and is
    // refused.
    EXPECT_EQ(fixed.RecordLength(), 21);
    EXPECT_THROW(fixed.SetRecordLength(5), EImportExportError);
    // The names are put in quotes although this filer has no qualifier set.
    EXPECT_EQ(fixed.FieldHeader(), "\"A\",\"B\"");
}

TEST_F(FilerTest, AValueHoldingTheDelimiterWithoutQualifierIsRefusedAndTheOldFileStays) {
    WriteBytes("earlier export\r\n");
    auto ds = MakeSet({{"NAME", TFieldType::ftString, 20}, {"HIDDEN", TFieldType::ftString, 5}});
    ds->AppendRecord({"Local 12", "x"});
    // The delimiter stands inside the name and no qualifier is set, so a reader would see one
    // value more than was written.
    ds->AppendRecord({"Pipe | Fitters", "x"});
    auto filer = Delimited(ds.get(), u'|', QChar());
    try {
        filer->ExportData();
        FAIL() << "a value that would split was written";
    } catch (const EImportExportError& e) {
        EXPECT_EQ(e.Message(), "The value of NAME in record 2 holds the delimiter \"|\". Set a text qualifier to export it.");
    }
    EXPECT_EQ(ReadBytes(), "earlier export\r\n");

    // Removes the refused row, so that the rest of the test shows the same filer exporting once
    // the data allows it.
    ds->Last();
    ds->Delete();
    // A hidden field is left out of the header and its value is not written, but its place in the
    // row remains. Hence the delimiter after "Local 12" with nothing behind it.
    ds->FieldByName("HIDDEN")->SetVisible(false);
    filer->ExportData(filer->FieldHeader());
    EXPECT_EQ(ReadBytes(), "\"NAME\"\r\nLocal 12|\r\n") << "a hidden last field leaves the delimiter at the end";
}

TEST_F(FilerTest, ReadingDelimitedLines) {
    // Each case lists the expected rows by column: `firsts` for NAME, `seconds` for N and `thirds`
    // for X. Unqualified values lose trailing blanks but keep leading ones, so "  a  " is read as
    // "  a", while " b " in qualifiers stays whole.
    const struct {
        const char* name;
        QByteArray bytes;
        QChar delimiter;
        QStringList firsts, seconds, thirds;
    } cases[] = {
        {"comma inside qualifiers", "\"Smith, Jr.\",42,\r\n", u',', {"Smith, Jr."}, {"42"}, {""}},
        {"pipe delimiter", "\"Smith, Jr.\"|42|\r\n", u'|', {"Smith, Jr."}, {"42"}, {""}},
        {"trailing delimiter", "a,1,\r\n", u',', {"a"}, {"1"}, {""}},
        {"empty qualified value", "\"\",2,\"z\"\r\n", u',', {""}, {"2"}, {"z"}},
        {"blank lines store nothing", "a,1,\r\n\r\nb,2,\r\n", u',', {"a", "b"}, {"1", "2"}, {"", ""}},
        {"last line without line end", "a,1,\r\nb,,", u',', {"a", "b"}, {"1", "<null>"}, {"", ""}},
        {"last line without line end or values", "a,1,\r\nb,2,\r\nc,,", u',', {"a", "b", "c"}, {"1", "2", "<null>"}, {"", "", ""}},
        {"line feeds only", "a,1,\nb,2,\n", u',', {"a", "b"}, {"1", "2"}, {"", ""}},
        {"lone carriage returns", "a,1,\rb,2,", u',', {"a", "b"}, {"1", "2"}, {"", ""}},
        {"line break inside a qualified value", "\"two\r\nlines\",1,\"a\nb\"\r\nc,2,\r\n", u',', {"two\r\nlines", "c"}, {"1", "2"}, {"a\nb", ""}},
        {"lenient inner qualifier", "\"say \"hi\" now\",3,\r\n", u',', {"say \"hi\" now"}, {"3"}, {""}},
        {"trailing blanks dropped unless qualified", "  a  ,7,\" b \"  \r\n", u',', {"  a"}, {"7"}, {" b "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(c.bytes);
        // Three fields, so each line must supply three values. That is why many of the lines end
        // in a delimiter: "a,1," has an empty third value.
        auto ds = MakeSet({{"NAME", TFieldType::ftString, 20}, {"N", TFieldType::ftInteger, 0}, {"X", TFieldType::ftString, 5}});
        Delimited(ds.get(), c.delimiter, u'"')->ImportData();
        EXPECT_EQ(Column(*ds, "NAME"), c.firsts);
        EXPECT_EQ(Column(*ds, "N"), c.seconds);
        QStringList thirds = Column(*ds, "X");
        // For the text field X the test accepts a null as an empty value. Column N is compared
        // without this step, so there an empty value has to arrive as a null.
        thirds.replaceInStrings(QStringLiteral("<null>"), QString());
        EXPECT_EQ(thirds, c.thirds);
    }
}

TEST_F(FilerTest, ARecordWithTheWrongNumberOfValuesOrAnOpenQualifierIsRefusedAndNothingIsTaken) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"too few values", "a,1,x\r\nb,2\r\n", "Line 2 of file.txt: has 2 values where the data set takes 3"},
        {"one value", "a,1,x\r\nb,2,y\r\nc\r\n", "Line 3 of file.txt: has 1 value where the data set takes 3"},
        {"too many values", "a,1,x,y\r\n", "Line 1 of file.txt: has 4 values where the data set takes 3"},
        {"a qualifier never closed", "a,1,x\r\n\"open,5,x\r\nb,2,y\r\n",
         "Line 2 of file.txt holds a text qualifier \" that is never closed"},
        {"lines inside a value are counted", "\"two\r\nlines\",1,x\r\nb,2\r\n",
         "Line 3 of file.txt: has 2 values where the data set takes 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(c.bytes);
        auto ds = MakeSet({{"NAME", TFieldType::ftString, 20}, {"N", TFieldType::ftInteger, 0}, {"X", TFieldType::ftString, 5}});
        try {
            Delimited(ds.get(), u',', u'"')->ImportData();
            ADD_FAILURE() << "imported";
        } catch (const EImportLineError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // Browse state shows that the row being filled was cancelled and not left half edited.
        EXPECT_EQ(ds->State(), dsBrowse);
        EXPECT_EQ(ds->RecordCount(), 0) << "the lines before the refused one are not kept";
    }
}

TEST_F(FilerTest, AFailedImportLeavesTheRowsHeldBefore) {
    auto ds = MakeSet({{"NAME", TFieldType::ftString, 20}, {"N", TFieldType::ftInteger, 0}});
    ds->AppendRecord({"Ann", 1});
    ds->AppendRecord({"Bob", 2});
    ds->AppendRecord({"Cy", 3});
    // The filter hides Ann, so restoring only the visible rows would lose her.
    ds->SetFilter(QStringLiteral("N > 1"));
    ds->SetFiltered(true);
    ds->Last();
    // The first line is good and the second fails on "five", so a row has already been taken when
    // the import has to go back.
    WriteBytes("Dee,4\r\nEd,five\r\n");
    EXPECT_THROW(Delimited(ds.get(), u',', QChar())->ImportData(), EImportLineError);
    // Checked before Column is called, since Column moves the cursor to the end.
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "Cy") << "the cursor stays where it was";
    EXPECT_EQ(Column(*ds, "NAME"), QStringList({"Bob", "Cy"}));
    ds->SetFiltered(false);
    EXPECT_EQ(Column(*ds, "NAME"), QStringList({"Ann", "Bob", "Cy"})) << "rows the filter hid are back too";
}

TEST_F(FilerTest, FixedRecordsReadByPositionAndTheLastWithoutLineEnd) {
    auto ds = MakeSet({{"CODE", TFieldType::ftString, 4}, {"NAME", TFieldType::ftString, 6}, {"N", TFieldType::ftInteger, 0}});
    // The text fields take their widths from their sizes, 4 and 6, but a number has no size and
    // needs one here. "AB  Jones   7" then splits into 4, 6 and 3 characters.
    ds->FieldByName("N")->SetTag(3);
    // The last record has neither a line end nor its full length: 12 characters instead of 13. Its
    // number is cut from the two that are left and still reads as 12.
    WriteBytes("HDR\r\nAB  Jones   7\r\nCD  Ng    12");
    TtvnImportExportFiler filer;
    filer.FileName = Path();
    filer.SetDataset(ds.get());
    filer.CustomHeaderCharCount = true;
    // "HDR" and its line end make five characters. The header is shorter than a record, so
    // skipping a full record's length would cut into the first row.
    filer.HeaderCharCount = 5;
    filer.IgnoreFirstRecord = true;
    filer.SetProgressPanel(&panel);
    filer.ImportData();
    // The padding of the four-character column is gone here. The mixed fixed format, tested
    // further down, keeps it.
    EXPECT_EQ(Column(*ds, "CODE"), QStringList({"AB", "CD"}));
    EXPECT_EQ(Column(*ds, "NAME"), QStringList({"Jones", "Ng"}));
    EXPECT_EQ(Column(*ds, "N"), QStringList({"7", "12"}));
    EXPECT_EQ(filer.LastRecordText(), "CD  Ng    12");

    // Without a width the positions in the record cannot be worked out, so the import is refused
    // before any record can be split.
    ds->FieldByName("N")->SetTag(0);
    EXPECT_THROW(filer.ImportData(), EImportExportError) << "a number field needs its width in Tag";
}

TEST_F(FilerTest, DatesByTheFilersFormat) {
    // The meaning of a two-digit year moves with the current year. For 85 the expected date is
    // therefore worked out with the same function and not written down.
    const int thisYear = QDate::currentDate().year();
    // An invalid QDate as the expected value stands for a date field left empty. An impossible
    // date, a word and an empty value all end that way, and none of them refuses the line.
    const struct {
        const char* format;
        QChar separator;
        const char* text;
        QDate expected;
    } cases[] = {
        {"MM/DD/YY", u'/', "1/2/85", QDate(ExpandTwoDigitYear(85, thisYear), 1, 2)},
        {"MM/DD/YY", u'/', "12/31/05", QDate(2005, 12, 31)},
        {"MM/DD/YYYY", u'/', "13/45/2020", QDate()},
        {"MM/DD/YYYY", u'/', "2/30/2020", QDate()},
        {"MM/DD/YYYY", u'/', "02/29/2020", QDate(2020, 2, 29)},
        {"DD.MM.YYYY", u'.', "31.01.2021", QDate(2021, 1, 31)},
        {"YYYY-MM-DD", u'-', "2021-03-04", QDate(2021, 3, 4)},
        {"YYYYMMDD", QChar(), "20200131", QDate(2020, 1, 31)},
        {"MMDDYY", QChar(), "070499", QDate(1999, 7, 4)},
        {"MM/DD/YYYY", u'/', "", QDate()},
        {"MM/DD/YYYY", u'/', "soon", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.text);
        WriteBytes(QByteArray("x,") + c.text + "\r\n");
        auto ds = MakeSet({{"ID", TFieldType::ftString, 2}, {"SINCE", TFieldType::ftDate, 0}});
        auto filer = Delimited(ds.get(), u',', QChar());
        // The format is passed in lower case to show that its letters are read without regard to
        // case.
        filer->SetDateFormat(QString::fromLatin1(c.format).toLower());
        filer->DateSeparator = c.separator;
        filer->ImportData();
        // The row must be stored even when its date could not be read.
        ASSERT_EQ(ds->RecordCount(), 1);
        EXPECT_EQ(ds->FieldByName("SINCE")->AsDate(), c.expected);
    }
}

TEST_F(FilerTest, Windows1252TextAndBytesThatAreNot) {
    // In the code page 0xE9 is é, 0xF1 is ñ and 0x80 is the euro sign.
    QByteArray bytes = "Jos\xE9,1\r\nMu\xF1oz \x80 5,2\r\n";
    WriteBytes(bytes);
    auto ds = MakeSet({{"NAME", TFieldType::ftString, 20}, {"N", TFieldType::ftInteger, 0}});
    Delimited(ds.get(), u',', QChar())->ImportData();
    EXPECT_EQ(Column(*ds, "NAME"), QStringList({"José", "Muñoz € 5"}));

    ds->EmptyDataSet();
    ds->AppendRecord({"Ñandú €", 3});
    Delimited(ds.get(), u',', QChar())->ExportData();
    // The literal is split after "\xD1" because the "a" that follows is a hex digit and would be
    // read as part of the escape.
    EXPECT_EQ(ReadBytes(), "\xD1" "and\xFA \x80,3\r\n");

    // 0x81 has no character in the code page. The bytes 0xC3 0xA9 both have one and would pass as
    // "Ã©", so a file in UTF-8 has to be recognised from the sequence they form.
    const struct {
        QByteArray bytes;
        const char* message;
    } bad[] = {
        {"ok,1\r\nbad \x81 byte,2\r\n", "Line 2 of file.txt holds the byte 0x81, which is no character of the Windows-1252 code page"},
        {"ok,1\r\nok,2\r\nJos\xC3\xA9,3\r\n", "Line 3 of file.txt holds UTF-8 text (\"é\"); the file must be written in the Windows-1252 code page"},
    };
    for (const auto& c : bad) {
        WriteBytes(c.bytes);
        try {
            Delimited(ds.get(), u',', QChar())->ImportData();
            ADD_FAILURE() << "imported " << c.message;
        } catch (const EImportExportError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST_F(FilerTest, ConversionErrorsNameTheLineAndCancelTheRow) {
    WriteBytes("a,1\r\nb,two\r\n");
    auto ds = MakeSet({{"NAME", TFieldType::ftString, 20}, {"N", TFieldType::ftInteger, 0}});
    try {
        Delimited(ds.get(), u',', QChar())->ImportData();
        FAIL() << "a word went into a number";
    } catch (const EImportLineError& e) {
        // Only the start is compared; the rest is the text of the conversion error.
        EXPECT_TRUE(e.Message().startsWith("Line 2 of file.txt: ")) << e.Message().toStdString();
    }
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->RecordCount(), 0) << "an import is taken whole or not at all";
}

TEST_F(FilerTest, HeaderLayoutCurrencyAndDroppedTrailingRows) {
    // The middle heading is empty, so that column needs a made-up name. The last line is a total,
    // which must not become a row.
    WriteBytes("Name,,Dues\r\nAnn,x,\"$1,234.50\"\r\nBob,y,$7\r\nTOTAL,,0\r\n");
    // Has no field definitions: the import builds them from the header because AutoLayout is set.
    TClientDataSet ds;
    auto filer = Delimited(&ds, u',', u'"');
    filer->AutoLayout = true;
    filer->IgnoreFirstRecord = true;
    filer->IgnoreLastRecord = true;
    filer->ImportData();
    ASSERT_EQ(ds.FieldCount(), 3);
    EXPECT_EQ(ds.Fields()[0]->FieldName(), "Name");
    EXPECT_EQ(ds.Fields()[1]->FieldName(), "Temp1");
    EXPECT_EQ(ds.Fields()[2]->FieldName(), "Dues");
    // The column without a heading can be told by this Tag as well as by its made-up name.
    EXPECT_EQ(ds.Fields()[1]->Tag(), 9999);
    EXPECT_EQ(Column(ds, "Dues"), QStringList({"$1,234.50", "$7"})) << "header-named columns are text";
    EXPECT_EQ(Column(ds, "Name"), QStringList({"Ann", "Bob"})) << "the header is no row and the total is dropped";

    WriteBytes("Ann,\"$1,234.50\"\r\nBob,$7\r\n");
    // The same amounts go into a real currency field this time. The dollar sign and the thousands
    // comma are dropped, so "$1,234.50" becomes 123450 cents.
    auto money = MakeSet({{"NAME", TFieldType::ftString, 10}, {"DUES", TFieldType::ftCurrency, 0}});
    Delimited(money.get(), u',', u'"')->ImportData();
    money->First();
    EXPECT_EQ(money->FieldByName("DUES")->AsCurrency(), TMoney::FromCents(123450));
    money->Next();
    EXPECT_EQ(money->FieldByName("DUES")->AsCurrency(), TMoney::FromUnits(7));
}

TEST_F(FilerTest, EachFilerKeepsTheRecordItReadLast) {
    WriteBytes("one,1\r\ntwo,2\r\n", "a.txt");
    WriteBytes("uno,1\r\n", "b.txt");
    auto ds1 = MakeSet({{"NAME", TFieldType::ftString, 10}, {"N", TFieldType::ftInteger, 0}});
    auto ds2 = MakeSet({{"NAME", TFieldType::ftString, 10}, {"N", TFieldType::ftInteger, 0}});
    auto first = Delimited(ds1.get(), u',', QChar());
    first->FileName = Path("a.txt");
    auto second = Delimited(ds2.get(), u',', QChar());
    second->FileName = Path("b.txt");
    // Both files are opened before either is read, and the reads then alternate. A record buffer
    // shared between filers would show the other file's text in LastRecordText. Reading record by
    // record needs OpenImportFile first.
    first->OpenImportFile();
    second->OpenImportFile();
    first->ImportOneRecord();
    second->ImportOneRecord();
    first->ImportOneRecord();
    EXPECT_EQ(first->LastRecordText(), "two,2");
    EXPECT_EQ(second->LastRecordText(), "uno,1");
    // The end is reported as soon as the last record has been read, without a further attempt to
    // read, and the position then equals the file's size.
    EXPECT_TRUE(first->EOFImportFile());
    EXPECT_EQ(first->ImportFilePosition(), first->ImportFileSize());
}

TEST_F(FilerTest, MixedRecordTypesGoToTheirDataSets) {
    auto members = MakeSet({{"NAME", TFieldType::ftString, 10}}, "Members");
    auto dues = MakeSet({{"AMOUNT", TFieldType::ftCurrency, 0}}, "Dues");
    // The width is used by the fixed part of this test: in "D 12.50" one character of code is
    // followed by six of amount. The delimited part works without it.
    dues->FieldByName("AMOUNT")->SetTag(6);
    TtvnImportExportFiler filer;
    filer.FileName = Path();
    filer.FileFormat = iefVariableDelimited;
    // The first character of each record is its code, which picks the entry of FormatList and with
    // it the data set to fill.
    filer.FormatTypeFieldLength = 1;
    filer.SetProgressPanel(&panel);
    auto* m = filer.FormatList().Add();
    m->FormatCode = "M";
    m->SetDataset(members.get());
    auto* d = filer.FormatList().Add();
    d->FormatCode = "D";
    d->SetDataset(dues.get());
    EXPECT_EQ(m->DisplayName(), "M(Members)");

    WriteBytes("M,Ann\r\nD,12.50\r\nM,Bob\r\n");
    filer.ImportData();
    EXPECT_EQ(Column(*members, "NAME"), QStringList({"Ann", "Bob"}));
    ASSERT_EQ(dues->RecordCount(), 1);
    EXPECT_EQ(dues->FieldByName("AMOUNT")->AsCurrency(), TMoney::FromCents(1250));

    // In the delimited form a code that no entry has refuses the import. The fixed form below
    // passes over such a record.
    WriteBytes("X,what\r\n");
    EXPECT_THROW(filer.ImportData(), EImportExportError);

    filer.FileFormat = iefVariableFixed;
    // The record "X?" has an unlisted code and is skipped, while the ones around it are imported.
    // The name is padded to the field's full 10 characters.
    WriteBytes("MAnn       \r\nX?\r\nD 12.50\r\n");
    filer.ImportData();
    // Ann and Bob from the delimited import are gone, so this import replaced the rows and did not
    // add to them.
    EXPECT_EQ(Column(*members, "NAME"), QStringList({"Ann       "})) << "fixed texts keep their blanks";
    ASSERT_EQ(dues->RecordCount(), 1);
    EXPECT_EQ(dues->FieldByName("AMOUNT")->AsCurrency(), TMoney::FromCents(1250));

    // Frees the data set while the filer's entry still refers to it; the entry must drop its
    // pointer and not keep a dangling one.
    members.reset();
    EXPECT_EQ(m->Dataset(), nullptr) << "a freed data set is forgotten";
}

TEST_F(FilerTest, ProgressIsShownOnThePanel) {
    QByteArray bytes;
    for (int i = 0; i < 25; ++i)
        bytes += "row" + QByteArray::number(i) + ",1\r\n";
    WriteBytes(bytes);
    auto ds = MakeSet({{"NAME", TFieldType::ftString, 10}, {"N", TFieldType::ftInteger, 0}});
    Delimited(ds.get(), u',', QChar())->ImportData();
    EXPECT_EQ(panel.Caption(), "Importing records");
    // Progress is measured in bytes of the file, not in records. The 25 lines make 215 bytes: ten
    // of 8 and fifteen of 9.
    EXPECT_EQ(panel.Max(), bytes.size());
    EXPECT_EQ(panel.Position(), bytes.size());
    // Both places of %1 are filled by the one arg call, so bytes read and total have to be equal
    // at the end.
    EXPECT_EQ(panel.Comment(), QStringLiteral("Reading 25 records, %1 bytes of %1 total").arg(bytes.size()));
}

TEST_F(FilerTest, WithoutAPanelAProgressWindowShowsAndGoesAway) {
    WriteBytes("a,1\r\nb,2\r\n");
    auto ds = MakeSet({{"NAME", TFieldType::ftString, 10}, {"N", TFieldType::ftInteger, 0}});
    auto filer = Delimited(ds.get(), u',', QChar());
    // Takes away the panel that Delimited set, which makes the filer open a window of its own.
    filer->SetProgressPanel(nullptr);
    // Counts the progress windows among all top-level widgets of the application, hidden ones
    // included. A window that was only hidden and not destroyed would thus still be found.
    auto progressWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<TfrmProgress*>(w) != nullptr;
        return n;
    };
    filer->ImportData();
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(progressWindows(), 0);
    WriteBytes("a,1\r\nb,x\r\n");
    EXPECT_THROW(filer->ImportData(), EImportLineError);
    EXPECT_EQ(progressWindows(), 0) << "freed after a failed import as well";
}

TEST_F(FilerTest, AnalysisCorrectsLineEndsAndDelimiter) {
    // Tabs and lone carriage returns, while the filer is set to commas and left with its default
    // line ends. Read as set, the file would not give three values to a line.
    WriteBytes("a\tb\tc\rd\te\tf\r");
    auto ds = MakeSet({{"A", TFieldType::ftString, 5}, {"B", TFieldType::ftString, 5}, {"C", TFieldType::ftString, 5}});
    auto filer = Delimited(ds.get(), u',', QChar());
    // Called with false, the analysis reports what it found and leaves the filer's own settings
    // alone, as the comma checked below shows. FormatChanged stays false because the file is still
    // a delimited one.
    const TtvnIEFAnalysis found = filer->AnalyzeFile(false);
    EXPECT_TRUE(found.FormatOK);
    EXPECT_FALSE(found.FormatChanged);
    EXPECT_FALSE(found.LineFeed);
    EXPECT_EQ(found.Delimiter, u'\t');
    EXPECT_EQ(filer->Delimiter, u',');
    // With AutoFormat set the import runs the analysis itself and takes over its result, so the
    // filer's Delimiter is the tab afterwards.
    filer->AutoFormat = true;
    filer->ImportData();
    EXPECT_EQ(filer->Delimiter, u'\t');
    EXPECT_EQ(Column(*ds, "C"), QStringList({"c", "f"}));
}

TEST_F(FilerTest, MissingSettingsAreReported) {
    // The settings are supplied one at a time, since the missing file name is reported before the
    // missing data set.
    TtvnImportExportFiler filer;
    try {
        filer.ExportData();
        FAIL();
    } catch (const EImportExportError& e) {
        EXPECT_EQ(e.Message(), "Must set Filename property first");
    }
    filer.FileName = Path();
    try {
        filer.ImportData();
        FAIL();
    } catch (const EImportExportError& e) {
        EXPECT_EQ(e.Message(), "Must set Dataset property first");
    }
    auto ds = MakeSet({{"A", TFieldType::ftString, 5}});
    filer.SetDataset(ds.get());
    filer.FileFormat = iefDelimited;
    // A delimited import needs the carriage return setting, so turning it off is refused even
    // though the file name and data set are now in place.
    filer.CarriageReturn = false;
    EXPECT_THROW(filer.ImportData(), EImportExportError);
    EXPECT_THROW(filer.WriteExportHeader("x"), EImportExportError);
    ds.reset();
    EXPECT_EQ(filer.Dataset(), nullptr);
}

TEST(Windows1252, EveryDefinedByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        // Bytes without a character in the code page are left out, as there is no text for them to
        // come back from.
        if (!IsWindows1252Byte(byte))
            continue;
        QString text;
        const char c = char(byte);
        // A result of -1 says that the text was converted in full.
        ASSERT_EQ(FromWindows1252(&c, 1, text), -1);
        bool lossy = false;
        EXPECT_EQ(ToWindows1252(text, &lossy), QByteArray(1, c)) << b;
        EXPECT_FALSE(lossy);
    }
    bool lossy = false;
    // A character outside the code page is written as "?", which is also a valid byte of its own.
    // Only the `lossy` flag tells the two apart, so a caller has to look at it.
    EXPECT_EQ(ToWindows1252(u"Ω", &lossy), "?");
    EXPECT_TRUE(lossy);
}

}  // namespace
