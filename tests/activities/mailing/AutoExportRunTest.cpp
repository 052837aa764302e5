// Mailing exports without a window: the records made from address rows, the city-line parser and the
// ZIPVALID marks as tables; the standard and extended tables read back by python3-dbf; the
// delimited file; the read-back of corrected addresses into the columns the export read, all or
// nothing, and refused for other sources and formats.
#include "activities/mailing/AutoExportRun.h"
#include "activities/mailing/MailingRecords.h"
#include "platform/dbase/DbaseTable.h"
#include "support/NoBDEFixture.h"
#include "support/PythonDbf.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace activities::test {

namespace {

// Checks how an address is packed into the lines of a record: name, address lines and city line
// move up so that no gap is left, and unused lines stay empty at the end. The variants are copies
// of one full member with parts removed, so each case differs from another in few values.
TEST(MailingRecords, AddressRowsBecomeRecords) {
    struct Case {
        const char* what;
        TMailingAddress in;
        QStringList lines;  // ADDRESS1 to ADDRESS4
        QString zip;
    };
    TMailingAddress member;
    member.Key = QStringLiteral("17");
    member.FirstName = QStringLiteral("Ann");
    member.MiddleInitial = QStringLiteral("B");
    member.LastName = QStringLiteral("Cole");
    member.Suffix = QStringLiteral("Jr");
    member.Address1 = QStringLiteral("1 Main St");
    member.Address2 = QStringLiteral("Apt 2");
    member.City = QStringLiteral("Springfield");
    member.State = QStringLiteral("IL");
    member.Zip = QStringLiteral("62704");
    member.Plus4 = QStringLiteral("1234");
    member.DeliveryPoint = QStringLiteral("56");
    // Without plus-4 and delivery point, the city line ends in the plain ZIP and the ZIP code
    // shrinks to five characters.
    TMailingAddress oneLine = member;
    oneLine.Address2.clear();
    oneLine.Plus4.clear();
    oneLine.DeliveryPoint.clear();
    oneLine.MiddleInitial.clear();
    oneLine.Suffix.clear();
    // With first and last name both empty there is no name line at all, and the street address
    // moves up to the first line.
    TMailingAddress directory = oneLine;
    directory.FirstName.clear();
    directory.LastName.clear();
    directory.Key.clear();
    TMailingAddress directoryTwoLines = directory;
    directoryTwoLines.Address2 = QStringLiteral("Suite 9");
    // The contact's whole name is in LastName. With the first name empty, the separating blank
    // remains, hence the expected " Pat Boss".
    TMailingAddress employer = oneLine;
    employer.FirstName.clear();
    employer.LastName = QStringLiteral("Pat Boss");
    const std::vector<Case> cases{
        {"member with every part",
         member,
         {"Ann B Cole Jr", "1 Main St", "Apt 2", "Springfield, IL 62704-1234"},
         "62704123456"},
        {"one address line", oneLine, {"Ann Cole", "1 Main St", "Springfield, IL 62704", ""}, "62704"},
        {"no name line", directory, {"1 Main St", "Springfield, IL 62704", "", ""}, "62704"},
        {"no name line, two address lines", directoryTwoLines, {"1 Main St", "Suite 9", "Springfield, IL 62704", ""}, "62704"},
        {"employer: a blank and the contact", employer, {" Pat Boss", "1 Main St", "Springfield, IL 62704", ""}, "62704"},
    };
    for (const Case& c : cases) {
        // The address lines are copied into a list so that one comparison covers both their number
        // and their contents.
        const TMailingRecord r = MakeMailingRecord(c.in);
        QStringList lines;
        for (const QString& l : r.Address)
            lines << l;
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(r.ZipCode, c.zip) << c.what;
        // The key travels in SearchName; the read-back test further down finds each member again
        // by the value in that column.
        EXPECT_EQ(r.SearchName, c.in.Key) << c.what;
    }
    // Five digits of ZIP, four of plus-4 and two of delivery point make 11, within the 13
    // characters of the table's ZIPCODE column.
    EXPECT_EQ(MakeMailingRecord(member).ZipCode.size(), 11);
}

// Both functions serve the read-back, which must split a corrected city line into columns and turn
// a mark into a status.
TEST(MailingRecords, CityLinesAndZipValidMarks) {
    struct Line {
        const char* line;
        const char* city;
        const char* state;
    };
    // The comma and the ZIP are both optional. The state is taken from the end of what is left, so
    // "New York NY 10001" keeps the blank inside its city. An empty line gives an empty city and
    // state.
    for (const Line& c : std::vector<Line>{{"Springfield, IL 62704-1234", "Springfield", "IL"},
                                           {"Austin TX 78701", "Austin", "TX"},
                                           {"New York NY 10001", "New York", "NY"},
                                           {"Salem, OR", "Salem", "OR"},
                                           {"Boise ID", "Boise", "ID"},
                                           {"", "", ""}}) {
        QString city, state;
        ParseMailingCityLine(QString::fromLatin1(c.line), city, state);
        EXPECT_EQ(city, QString::fromLatin1(c.city)) << c.line;
        EXPECT_EQ(state, QString::fromLatin1(c.state)) << c.line;
    }
    // An unknown mark such as Z gives an empty status, just as no mark does; the read-back takes
    // that as leaving the member's status alone.
    const std::vector<std::pair<const char*, const char*>> marks{{"A", "31"}, {"B", "32"}, {"C", "22"}, {"E", "E"}, {"F", "10"},
                                                                 {"I", "I"},  {"N", "ND"}, {"Z", ""},   {"", ""}};
    for (const auto& [mark, status] : marks)
        EXPECT_EQ(AddressStatusOfZipValid(QString::fromLatin1(mark)), QString::fromLatin1(status)) << mark;
}

// Answers a run's dialogs from preset values and records what was asked. An empty SavePath or
// OpenPath plays a cancelled file dialog. Titles holds title and filter of each file dialog
// opened, so an empty list shows that none was reached.
struct RecordingExportHost : IAutoExportHost {
    QString SavePath, OpenPath;
    bool ConfirmOK = true;
    QStringList Confirms, Errors, Informations, Titles;
    bool Confirm(const QString& text) override {
        Confirms << text;
        return ConfirmOK;
    }
    QString ChooseSaveFile(const QString&, const QString& filter, const QString& title) override {
        Titles << title + QStringLiteral(" / ") + filter;
        return SavePath;
    }
    QString ChooseOpenFile(const QString&, const QString& filter, const QString& title) override {
        Titles << title + QStringLiteral(" / ") + filter;
        return OpenPath;
    }
    void ShowError(const QString& text) override { Errors << text; }
    void ShowInformation(const QString& text) override { Informations << text; }
};

}  // namespace

// Gives each test two members, one export definition and a temporary folder. Export and ReadBack
// build a new run each time, so two calls share only the database and host.
class AutoExportFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // Member 1 has two addresses with different ZIPs, 62704 for the residence and 62705 for
        // mailing, so a result shows which of them was used.
        Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, FIRST_NAME, MI, LAST_NAME, ADDRESS_1, CITY, STATE, ZIP, PLUS_4, "
             "DELIVERY_POINT, CARRIER_ROUTE, BOOK_NUMBER, ADDRESS_STATUS_CODE, MAILING_ADDRESS_1, MAILING_CITY, MAILING_STATE, "
             "MAILING_ZIP) values (1, 'M1', 'Ann', 'B', 'Cole', '1 Main St', 'Springfield', 'IL', '62704', '1234', '56', 'C001', "
             "'B7', 'OLD', 'PO Box 4', 'Springfield', 'IL', '62705')");
        // Member 2 has a second address line, no plus-4 and an accented name, which covers the
        // shifted city line, the short ZIP code and the character conversion.
        Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, FIRST_NAME, LAST_NAME, ADDRESS_1, ADDRESS_2, CITY, STATE, ZIP, "
             "ADDRESS_STATUS_CODE) values (2, 'M2', 'Jos\u00e9', 'Diaz', '9 Elm Rd', 'Unit 3', 'Austin', 'TX', '78701', 'KEEP')");
        // The default definition reads the residence (source M) into the standard table (format
        // E). Tests that need another source or format call Define again.
        Define("M", "E", "select MEMBER_TABLE_ID, FIRST_NAME, MI, LAST_NAME, NAME_SUFFIX, ADDRESS_1, ADDRESS_2, CITY, STATE, "
                         "ZIP, PLUS_4, CARRIER_ROUTE, DELIVERY_POINT, BOOK_NUMBER from MEMBER order by MEMBER_TABLE_ID");
    }
    // Replaces the single definition and puts its date back to 2024-03-01. UPDATE_CODE is CHG, the
    // group whose records a read-back takes from the table.
    void Define(const char* source, const char* format, const char* query) {
        Exec("delete from AUTO_EXPORT");
        db_->Exec(QStringLiteral("insert into AUTO_EXPORT (AUTO_EXPORT_CODE, DESCRIPTION, SOURCE_TYPE, EXPORT_TYPE, SELECT_QUERY, "
                                 "UPDATE_CODE, METHOD, FREQUENCY, REMINDER_DAY, NEXT_EXPORT_DATE) values ('MAIL', 'Mailing', ?, ?, ?, "
                                 "'CHG', 'A', 'M', 'First', '2024-03-01')"),
                  {QString::fromLatin1(source), QString::fromLatin1(format), QString::fromUtf8(query)});
    }
    // The day is pinned to 10 March 2024, so the next export date does not depend on the clock.
    bool Export() {
        TAutoExportRun run(*database_, host);
        run.Today = [] { return QDate(2024, 3, 10); };
        return run.Export(QStringLiteral("MAIL"));
    }
    bool ReadBack() {
        TAutoExportRun run(*database_, host);
        return run.ReadBack(QStringLiteral("MAIL"));
    }
    // A standard table as the mailing program leaves it after correcting two records of group CHG.
    void WriteCorrected(const QString& path, const std::vector<std::array<const char*, 8>>& rows) {
        TDbaseWriter w(path, StandardMailingFields());
        for (const auto& r : rows) {
            // The record gets one slot for each of the table's fields; those not assigned below
            // keep their default value.
            TDbaseRecord rec(StandardMailingFields().size());
            // Maps the eight values of a row to field positions: value 5, for example, goes to
            // field 8, ZIPCODE. The numbers must stay in step with the order of
            // StandardMailingFields, otherwise values land in the wrong columns without any error
            // here.
            const int at[] = {0, 1, 2, 3, 4, 8, 14, 17};  // SEARCHNAME ADDRESS1-4 ZIPCODE GROUP ZIPVALID
            // Empty strings are passed over, so the field stays unset instead of receiving an
            // empty value.
            for (int i = 0; i < 8; ++i)
                if (*r[std::size_t(i)])
                    rec[std::size_t(at[i])] = QByteArray(r[std::size_t(i)]);
            // Each record gets a carrier route other than the C001 stored for member 1, so a test
            // can see that the route was written back.
            rec[18] = QByteArray("C777");
            w.Append(rec);
        }
        // The table is completed here, before a test opens it for the read-back.
        w.Finish();
    }
    // Joins nine columns of a member into one string, with nulls shown as empty. The prefix is put
    // before each column name, so "MAILING_" reads the mailing address and the default reads the
    // residence.
    QString Member(int id, const char* prefix = "") {
        const QString p = QString::fromLatin1(prefix);
        return Scalar(QStringLiteral("select coalesce(%1ADDRESS_1,'') || '|' || coalesce(%1ADDRESS_2,'') || '|' || coalesce(%1CITY,'') "
                                     "|| '|' || coalesce(%1STATE,'') || '|' || coalesce(%1ZIP,'') || '|' || coalesce(%1PLUS_4,'') || "
                                     "'|' || coalesce(%1DELIVERY_POINT,'') || '|' || coalesce(%1CARRIER_ROUTE,'') || '|' || "
                                     "coalesce(%1ADDRESS_STATUS_CODE,'') from MEMBER where MEMBER_TABLE_ID = %2")
                          .arg(p)
                          .arg(id))
            .toString();
    }
    // The folder and the files in it are deleted when the fixture is destroyed, so tests do not
    // see each other's tables.
    QTemporaryDir dir;
    RecordingExportHost host;
};

TEST_F(AutoExportFixture, TheStandardTableHoldsTheRecordsAndTheDateMoves) {
    host.SavePath = dir.filePath(QStringLiteral("mail.dbf"));
    ASSERT_TRUE(Export()) << host.Errors.join(" | ").toStdString();
    EXPECT_EQ(host.Confirms, QStringList{QStringLiteral("You are about to create an export file for 2 records. Continue?")});
    EXPECT_EQ(host.Titles, QStringList{QStringLiteral("Choose file name for export table / Envelope Manager Files (*.DBF)|*.dbf")});
    // An ASSERT, because the lines below index the first message and must not run on an empty
    // list.
    ASSERT_EQ(host.Informations.size(), 1);
    EXPECT_TRUE(host.Informations[0].startsWith(QStringLiteral("Export table has been created")));
    EXPECT_TRUE(host.Informations[0].contains(QStringLiteral("Index tags are not available on this system")));
    EXPECT_EQ(Scalar("select NEXT_EXPORT_DATE from AUTO_EXPORT").toDate(), QDate(2024, 4, 1));

    // The table is first read with the project's own reader, so these checks run even where the
    // Python module is missing.
    TDbaseReader table(host.SavePath);
    ASSERT_EQ(table.Fields().size(), 25u);
    ASSERT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.Text(0, QStringLiteral("ZIPCODE")), QByteArray("62704123456"));
    // Member 1 has one address line, so the city line comes third, after name and street.
    EXPECT_EQ(table.Text(0, QStringLiteral("ADDRESS3")), QByteArray("Springfield, IL 62704-1234"));
    // The member's BOOK_NUMBER is what fills the comment column.
    EXPECT_EQ(table.Text(0, QStringLiteral("EMCOMMENT")), QByteArray("B7"));
    EXPECT_EQ(table.Text(0, QStringLiteral("CARRIER")), QByteArray("C001"));
    // Records count from 0, so this is member 2. The accented letter is stored as the single byte
    // E9, not as the two bytes it takes in UTF-8.
    EXPECT_EQ(table.Text(1, QStringLiteral("ADDRESS1")), QByteArray("Jos\xe9 Diaz"));

    // Skipping here affects only the comparison with the outside reader; the checks above have
    // already run.
    if (test_support::PythonWithDbf().isEmpty())
        GTEST_SKIP() << "python3-dbf is not installed";
    const QString out = test_support::DescribeWithDbf(
        host.SavePath, {"SEARCHNAME", "ADDRESS1", "ADDRESS2", "ADDRESS3", "ADDRESS4", "ZIPCODE", "EMCOMMENT", "CARRIER", "DATEEM", "EM2MEMO"});
    const QStringList lines = out.split(u'\n');
    // One line describes the fields and one follows for each of the two records.
    ASSERT_GE(lines.size(), 3) << out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("SEARCHNAME C(21); ADDRESS1 C(46); ADDRESS2 C(46); ADDRESS3 C(46); ADDRESS4 C(46); "
                                       "ADDRESS5 C(46); ADDRESS6 C(46); ADDRESS7 C(46); ZIPCODE C(13); PHONEWK C(10); "
                                       "PHONEEXTWK C(4); PHONEHM C(10); PHONEEXTHM C(4); FAX C(10); GROUP C(5); DATEEM D; "
                                       "EMCOMMENT C(46); ZIPVALID C(1); CARRIER C(4); SPARE1 C(1); SPARE2 C(1); SPARE3 C(1); "
                                       "SPARE4 C(1); SPARE5 C(1); EM2MEMO M"));
    EXPECT_EQ(lines[1], QStringLiteral("1|Ann B Cole|1 Main St|Springfield, IL 62704-1234||62704123456|B7|C001||"));
    // The second address line pushes the city line to ADDRESS4. With no plus-4 or delivery point
    // the ZIP code is just 78701, and the last four columns are empty.
    EXPECT_EQ(lines[2], QStringLiteral("2|Jos\u00e9 Diaz|9 Elm Rd|Unit 3|Austin, TX 78701|78701||||")) << lines[2].toStdString();
}

TEST_F(AutoExportFixture, TheExtendedTableHasItsHundredAndThreeFields) {
    if (test_support::PythonWithDbf().isEmpty())
        GTEST_SKIP() << "python3-dbf is not installed";
    // Source A takes the mailing columns, so the query selects those and leaves the residence out.
    Define("A", "X", "select MEMBER_TABLE_ID, FIRST_NAME, LAST_NAME, MAILING_ADDRESS_1, MAILING_CITY, MAILING_STATE, MAILING_ZIP "
                     "from MEMBER where MEMBER_TABLE_ID = 1");
    host.SavePath = dir.filePath(QStringLiteral("EXT.DBF"));
    ASSERT_TRUE(Export()) << host.Errors.join(" | ").toStdString();
    const QString out = test_support::DescribeWithDbf(host.SavePath, {"SEARCHNAME", "ADDRESS1", "ADDRESS2", "ADDRESS3", "AGGROUP", "BIRTHDAY"});
    const QStringList lines = out.split(u'\n');
    ASSERT_GE(lines.size(), 2) << out.toStdString();
    const QStringList fields = lines[0].split(QStringLiteral("; "));
    // Spot checks at three positions catch a field that is missing or out of place; positions
    // count from 0, so 102 is the last of 103.
    ASSERT_EQ(fields.size(), 103) << lines[0].toStdString();
    EXPECT_EQ(fields[25], QStringLiteral("NCOASTAT C(1)"));
    EXPECT_EQ(fields[62], QStringLiteral("BIRTHDAY D"));
    EXPECT_EQ(fields[102], QStringLiteral("AGGROUP C(10)"));
    // The mailing address, as source A reads it.
    EXPECT_EQ(lines[1], QStringLiteral("1|Ann Cole|PO Box 4|Springfield, IL 62705||"));
}

// Three ways for an export to end without a file: a refused count, a cancelled file dialog and a
// value that does not fit. The next export date must stay at 1 March in each, so that the export
// remains due.
TEST_F(AutoExportFixture, ValuesTooLongOrCancelledDialogsWriteNothing) {
    // Cancel at the count or at the file dialog: no file, the date stays.
    host.ConfirmOK = false;
    // The path is valid here, so the refused count alone is what stops the first export.
    host.SavePath = dir.filePath(QStringLiteral("mail.dbf"));
    EXPECT_FALSE(Export());
    host.ConfirmOK = true;
    // An empty path is what the host returns for a cancelled file dialog.
    host.SavePath.clear();
    EXPECT_FALSE(Export());
    EXPECT_EQ(Scalar("select NEXT_EXPORT_DATE from AUTO_EXPORT").toDate(), QDate(2024, 3, 1));
    // An address line longer than the table's 46 characters is refused, never cut, and leaves no table.
    Exec("update MEMBER set ADDRESS_1 = '12345 A Very Long Street Name That Goes On And On' where MEMBER_TABLE_ID = 2");
    // The street has 49 characters, three more than the column holds. It is reported as ADDRESS2
    // because the name takes ADDRESS1.
    host.SavePath = dir.filePath(QStringLiteral("mail.dbf"));
    try {
        Export();
        ADD_FAILURE() << "the long line was accepted";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ADDRESS2 is longer than 46"))) << e.what();
    }
    // Member 1 comes first and fits, yet no partial table with that one record may remain.
    EXPECT_FALSE(QFile::exists(host.SavePath));
    EXPECT_EQ(Scalar("select NEXT_EXPORT_DATE from AUTO_EXPORT").toDate(), QDate(2024, 3, 1));
}

// This format writes the query's own columns instead of building address records, so a query
// without any address line is enough.
TEST_F(AutoExportFixture, ADelimitedExportWritesTheInlineQuerysRows) {
    Define("M", "C", "select MEMBER_TABLE_ID, LAST_NAME, CITY from MEMBER order by MEMBER_TABLE_ID");
    host.SavePath = dir.filePath(QStringLiteral("mail.csv"));
    ASSERT_TRUE(Export()) << host.Errors.join(" | ").toStdString();
    EXPECT_EQ(host.Titles, QStringList{QStringLiteral("Choose name for export file / Comma-delimited Files (*.csv)|*.csv")});
    QFile f(host.SavePath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The lines end in CR LF, and skipping empty parts drops the piece after the last line end.
    // What remains is one line before the data and one for each member.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"Cole\""))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("\"Austin\""))) << lines[2].toStdString();
    EXPECT_EQ(Scalar("select NEXT_EXPORT_DATE from AUTO_EXPORT").toDate(), QDate(2024, 4, 1));
}

// Follows corrected records from the table into the member's columns, first for the residence and
// then, after the definition is changed to source A, for the mailing address.
TEST_F(AutoExportFixture, TheReadBackWritesTheMarkedRecordsIntoTheColumnsTheExportRead) {
    host.OpenPath = dir.filePath(QStringLiteral("back.dbf"));
    // Two rows are in group CHG and one in OLD. The confirmation therefore speaks of 2 records,
    // and member 99, who does not exist, is never looked for.
    WriteCorrected(host.OpenPath, {{"1", "Ann B Cole", "77 New Rd", "Chicago, IL 60601-4321", "", "606014321", "CHG", "A"},
                                   {"2", "Jose Diaz", "5 Oak Ave", "Suite 1", "Round Rock TX 78664", "7866412345", "CHG", "Q"},
                                   {"99", "Not Changed", "x", "y", "", "00000", "OLD", "A"}});
    ASSERT_TRUE(ReadBack()) << host.Errors.join(" | ").toStdString();
    EXPECT_EQ(host.Confirms, QStringList{QStringLiteral("You are about to update 2 records from an export file. Continue?")});
    EXPECT_EQ(host.Informations, QStringList{QStringLiteral("Records have been updated")});
    // A nine-character ZIPCODE: ZIP and plus-4, no delivery point; an unknown ZIPVALID keeps the status.
    EXPECT_EQ(Member(1), QStringLiteral("77 New Rd||Chicago|IL|60601|4321||C777|31"));
    // 7866412345 splits into 78664, 1234 and the one character left, 5. The last filled address
    // line is read as the city line, so Suite 1 stays an address line. Mark Q is unknown, so KEEP
    // remains.
    EXPECT_EQ(Member(2), QStringLiteral("5 Oak Ave|Suite 1|Round Rock|TX|78664|1234|5|C777|KEEP"));

    // Source A reads back into the mailing address and leaves the residence alone.
    Define("A", "E", "select MEMBER_TABLE_ID from MEMBER");
    // A plain five-digit ZIP leaves plus-4 and delivery point empty, and mark N is stored as ND in
    // the mailing status.
    WriteCorrected(host.OpenPath, {{"1", "Ann B Cole", "PO Box 8", "Peoria, IL 61602", "", "61602", "CHG", "N"}});
    ASSERT_TRUE(ReadBack()) << host.Errors.join(" | ").toStdString();
    EXPECT_EQ(Member(1, "MAILING_"), QStringLiteral("PO Box 8||Peoria|IL|61602|||C777|ND"));
    // The residence still holds what the first read-back wrote.
    EXPECT_EQ(Member(1), QStringLiteral("77 New Rd||Chicago|IL|60601|4321||C777|31"));
}

// The first record is valid by itself and the second is not, so this shows that a failure also
// undoes the updates made before it.
TEST_F(AutoExportFixture, AFailingReadBackChangesNothingAndSaysSo) {
    host.OpenPath = dir.filePath(QStringLiteral("back.dbf"));
    // Both members are captured beforehand, to be compared with their state after the failure.
    const QString before1 = Member(1), before2 = Member(2);
    // The second record's state is longer than the member's column.
    WriteCorrected(host.OpenPath, {{"1", "Ann B Cole", "77 New Rd", "Chicago, IL 60601", "", "60601", "CHG", "A"},
                                   {"2", "Jose Diaz", "5 Oak Ave", "Round Rock, TEXAS 78664", "", "78664", "CHG", "A"}});
    // Here the failure comes back as false with one message through the host, unlike the overlong
    // export line, which throws.
    EXPECT_FALSE(ReadBack());
    ASSERT_EQ(host.Errors.size(), 1);
    EXPECT_TRUE(host.Errors[0].startsWith(QStringLiteral("The records could not be updated, and none was changed")));
    EXPECT_TRUE(host.Informations.isEmpty()) << "never \"Records have been updated\"";
    EXPECT_EQ(Member(1), before1);
    EXPECT_EQ(Member(2), before2);
}

// The first two cases are refused for their source and the last two for their format; each message
// has to name the right reason.
TEST_F(AutoExportFixture, TheReadBackIsRefusedForOtherSourcesAndFormats) {
    struct Case {
        const char* source;
        const char* format;
        const char* says;
    };
    for (const Case& c : std::vector<Case>{{"E", "E", "only into member addresses"},
                                           {"D", "E", "only into member addresses"},
                                           {"M", "X", "only from the Envelope Manager Standard Table"},
                                           {"M", "C", "only from the Envelope Manager Standard Table"}}) {
        // The same query serves all four cases, because the refusal rests on source and format and
        // not on what the query reads.
        Define(c.source, c.format, "select EMPLOYER_CODE from EMPLOYER");
        // The host is shared by the cases, so its lists are emptied before each one; otherwise the
        // second case would already find two errors.
        host.Errors.clear();
        host.Titles.clear();
        // No file is written at this path in this test; the refusal has to come before the run
        // would ask for one.
        host.OpenPath = dir.filePath(QStringLiteral("back.dbf"));
        EXPECT_FALSE(ReadBack());
        ASSERT_EQ(host.Errors.size(), 1) << c.source << c.format;
        EXPECT_TRUE(host.Errors[0].contains(QString::fromLatin1(c.says))) << host.Errors[0].toStdString();
        EXPECT_TRUE(host.Titles.isEmpty()) << "refused before any file is chosen";
    }
}

}  // namespace activities::test
