// The payroll-deduction import on fixture files and specifications: the columns a specification
// defines and what it switches on the batch, the member check with its error file, the normalised
// member ids, the combining of one member's lines, and the rows made from the service's records.
#include "entry/payroll/PayrollBatchRules.h"
#include "entry/payroll/remittance/JsonQeraStar.h"
#include "entry/payroll/remittance/PayrollImport.h"
#include "entry/payroll/remittance/PayrollMemberLookup.h"
#include "platform/data/DatabaseError.h"
#include "support/entry/PayrollFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace payroll_test {
namespace {

// One detail row of a specification: the zero-based column in the file, the field it feeds and an
// optional charge code. A position of -1 means that the file has no such column, and a null
// chargeCode is stored as NULL.
struct TDetail {
    int position;
    const char* target;
    const char* chargeCode;
};

// Answers the import's questions from two flags and records what was asked and opened, so a test
// can check the dialogue without a screen. By default it continues with rejected lines and
// declines to view the error file.
class RecordingImportHost : public IPayrollImportHost {
public:
    bool ContinueWithRejectedLines(const QString& question) override {
        questions << question;
        return goOn;
    }
    bool ViewErrorFileNow(const QString& question) override {
        questions << question;
        return view;
    }
    void OpenErrorFile(const QString& path) override { opened << path; }
    QStringList questions, opened;
    bool goOn = true, view = false;
};

class PayrollImportTest : public PayrollFixture {
protected:
    // The two members give the lookups something to find: 21 has an ID without leading zeros,
    // while 22 starts with 00 and so shows whether short numbers are padded. The import is built
    // last because it takes the rules, the lookup and the host.
    void SetUp() override {
        PayrollFixture::SetUp();
        Member(21, "123-45-6789", "E21", "9021");
        Member(22, "001-23-4567", "E22", "9022");
        rules = std::make_unique<TPayrollBatchRules>(*database_, data);
        lookup = std::make_unique<TPayrollMemberLookup>(*database_);
        import = std::make_unique<TPayrollImport>(*database_, data, *rules, *lookup, host);
    }
    void TearDown() override {
        import.reset();
        // Released in the reverse order of construction, and before the base fixture is torn down,
        // because these objects were built on its database.
        lookup.reset();
        rules.reset();
        PayrollFixture::TearDown();
    }
    // Every %1 is replaced by the key in the first arg call, so member 21 is also named M21. The
    // second call then fills the ID, employee ID and card number.
    void Member(int key, const char* id, const char* employeeID, const char* card) {
        Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, LAST_NAME_MIXED, "
                            "FIRST_NAME_MIXED, LOCAL_CODE, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, EMPLOYEE_ID, "
                            "CARD_NUMBER, JOB_CLASS_CODE) values (%1, '%2', 'M%1', 'M%1', 'Ann', '0123', 'A', 'A', "
                            "'%3', '%4', 'JRN')")
                     .arg(key)
                     .arg(QString::fromLatin1(id), QString::fromLatin1(employeeID), QString::fromLatin1(card)));
    }
    // A specification with its detail rows, chosen for the import.
    void Spec(const QString& name, std::initializer_list<TDetail> details, int skip = 0, const char* delimiter = "",
              const char* allowMultiple = "F") {
        Exec(QStringLiteral("insert into IMPORT_SPECIFICATION (IMPORT_NAME, SKIP_LINE_COUNT, DELIMITOR, "
                            "ALLOW_MULTIPLE_PAYMENTS) values ('%1', %2, '%3', '%4')")
                     .arg(name)
                     .arg(skip)
                     .arg(QString::fromLatin1(delimiter), QString::fromLatin1(allowMultiple)));
        for (const TDetail& d : details)
            Exec(QStringLiteral("insert into IMPORT_SPECIFICATION_DETAIL (IMPORT_NAME, FIELD_POSITION, "
                                "TARGET_FIELD_NAME, CHARGE_CODE) values ('%1', %2, '%3', %4)")
                         .arg(name)
                         .arg(d.position)
                         .arg(QString::fromLatin1(d.target),
                              d.chargeCode ? QStringLiteral("'%1'").arg(QString::fromLatin1(d.chargeCode))
                                           : QStringLiteral("NULL")));
        // A failed ASSERT here marks the test as failed but returns only from Spec, so the calling
        // test still runs on.
        ASSERT_TRUE(import->SelectSpecification(name));
    }
    // The file name matters beyond the path, since the error file is named after it: remit.csv
    // leads to remit_Error.csv. Giving another name keeps the error files of two inputs apart.
    QString File(const QByteArray& text, const QString& name = QStringLiteral("remit.csv")) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }
    QString ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<none>");
    }
    // The set's columns as "name@position".
    QStringList Layout() {
        QStringList columns;
        // The import keeps each column's position in the file in the field's Tag; MEMBER_TABLE_ID
        // has -1 because it is not read from the file.
        for (TField* field : import->ImportCDS.Fields())
            columns << field->FieldName() + u'@' + QString::number(field->Tag());
        return columns;
    }
    // The message of a run that must fail.
    QString Refusal(const QString& file) {
        try {
            import->PrepareImportCDS(file, false, QStringLiteral("F"));
        } catch (const std::exception& e) {
            return ExceptionMessage(e);
        }
        // Reached when the import succeeds, so a missing error shows up as a readable mismatch in
        // the comparison.
        return QStringLiteral("<no refusal>");
    }
    // Reads the stored row through SQL and not through the open batch set, so it sees only what
    // was really posted.
    QString Batch(const char* column) {
        return Scalar(QStringLiteral("select %1 from PAYROLL_BATCH where PAYROLL_BATCH_TABLE_ID = 1")
                              .arg(QString::fromLatin1(column)))
                .toString();
    }
    // Refers to the field of the set's current row, so its value changes as a loop moves the
    // cursor.
    TField& I(const char* name) { return *import->ImportCDS.FieldByName(QString::fromLatin1(name)); }

    // The import is given a reference to this host, which is why the host is declared ahead of it
    // and outlives it.
    RecordingImportHost host;
    QTemporaryDir folder;
    std::unique_ptr<TPayrollBatchRules> rules;
    std::unique_ptr<TPayrollMemberLookup> lookup;
    std::unique_ptr<TPayrollImport> import;
};

TEST_F(PayrollImportTest, TheSpecificationDecidesTheColumnsAndTheirPositions) {
    // The ID and amount appear at positions 0 and 1 and again at 2 and 3, so the shifted layout
    // reads the same values as the default one.
    const QString file = File("123456789,10.00,123456789,10.00,z,w\n");
    struct TCase {
        const char* name;
        std::initializer_list<TDetail> details;
        QStringList layout;
    } const cases[] = {
            // A generic name in any case reads two columns whatever its details say.
            {"Acme geNeric", {{0, "HOURS", nullptr}, {3, "AMOUNT", nullptr}, {5, "MEMBER_ID", nullptr}},
             {"MemberID@0", "Amount@1", "MEMBER_TABLE_ID@-1"}},
            {"No details", {}, {"MemberID@0", "Amount@1", "MEMBER_TABLE_ID@-1"}},
            // Only MEMBER_ID and AMOUNT: the default layout at their own positions.
            {"Id and amount", {{1, "amount", nullptr}, {0, "Member_ID", nullptr}, {4, "UNKNOWN", nullptr}},
             {"MemberID@0", "Amount@1", "MEMBER_TABLE_ID@-1"}},
            {"Shifted", {{3, "AMOUNT", nullptr}, {2, "MEMBER_ID", nullptr}},
             {"MemberID@2", "Amount@3", "MEMBER_TABLE_ID@-1"}},
            // Another target at -1 exists in the set but is never read.
            {"Hours off file", {{-1, "HOURS", nullptr}, {0, "MEMBER_ID", nullptr}, {1, "AMOUNT", nullptr}},
             {"Hours@-1", "MemberID@0", "Amount@1", "MEMBER_TABLE_ID@-1"}},
            // Working dues at -1 define no column.
            {"Working off file",
             {{-1, "WORKING_DUES_RECEIVED", nullptr}, {0, "MEMBER_ID", nullptr}, {1, "AMOUNT", nullptr}},
             {"MemberID@0", "Amount@1", "MEMBER_TABLE_ID@-1"}},
            // Basic dues received alone is not counted: the default layout besides it.
            {"Basic only", {{2, "BASIC_DUES_RECEIVED", nullptr}},
             {"BasicDuesReceived@2", "MemberID@0", "Amount@1", "MEMBER_TABLE_ID@-1"}},
    };
    for (const TCase& c : cases) {
        // Every case adds its own specification and selects it, replacing the choice made by the
        // previous case on the same import object.
        Spec(QString::fromLatin1(c.name), c.details);
        import->PrepareImportCDS(file, false, QStringLiteral("F"));
        // Comparing the complete list also proves the column order and that ignored details, such
        // as UNKNOWN, add no column.
        EXPECT_EQ(Layout(), c.layout) << c.name;
        EXPECT_EQ(import->ImportCDS.RecordCount(), 1) << c.name;
        EXPECT_EQ(I("MemberID").AsString(), QStringLiteral("123-45-6789")) << c.name;
        // FindField returns null where a layout has no Hours column, so this check applies just to
        // the case that defines Hours at -1. The column exists there but stays null.
        if (TField* hours = import->ImportCDS.FindField(QStringLiteral("Hours")))
            EXPECT_TRUE(hours->IsNull());
    }
}

TEST_F(PayrollImportTest, ANamedSpecificationSwitchesTheBatchAndPostsIt) {
    // Everything the specification should switch on is first switched off, so the values checked
    // at the end can only come from the import.
    SetBatch(QStringLiteral("INCLUDE_WORKING_DUES = 'F', INCLUDE_BASIC_DUES = 'F', BASIC_MONTHS = 0, INCLUDE_DBS = 'F', "
                            "DB_QTY = 0"));
    // Each detail has a file column except the basic dues at -1. That one defines no column, yet
    // it still switches on INCLUDE_BASIC_DUES and sets BASIC_MONTHS to 1.
    Spec(QStringLiteral("Full"), {{0, "MEMBER_ID", nullptr},
                                  {1, "AMOUNT", nullptr},
                                  {2, "PAYMENT_QUANTITY", nullptr},
                                  {3, "CHARGE_2_AMT", "UA"},
                                  {4, "DB_AMT", nullptr},
                                  {5, "NAME", nullptr},
                                  {6, "WORK_PERIOD", nullptr},
                                  {7, "WORKING_DUES_RECEIVED", nullptr},
                                  {-1, "BASIC_DUES_RECEIVED", nullptr}});
    import->PrepareImportCDS(File("123456789,\"$1,010.50\",2,4.00,11.00,\"Kane, Anna\",02/29/2024,7.25\n"), false,
                             QStringLiteral("F"));
    EXPECT_EQ(Layout(), (QStringList{"MemberID@0", "Amount@1", "Quantity@2", "Charge_2_Amt@3", "DB_Amt@4", "Name@5",
                                     "WorkPeriod@6", "WorkingDues@7", "MEMBER_TABLE_ID@-1"}));
    // The quoted "$1,010.50" is one value: the comma inside the quotes does not split it, and the
    // dollar sign and thousands separator are dropped. The comma in the quoted name is kept.
    EXPECT_EQ(I("Amount").AsCurrency(), M("1010.50"));
    EXPECT_EQ(I("Quantity").AsInteger(), 2);
    EXPECT_EQ(I("Charge_2_Amt").AsCurrency(), M("4"));
    EXPECT_EQ(I("Name").AsString(), QStringLiteral("Kane, Anna"));
    EXPECT_EQ(I("WorkPeriod").AsDateTime().date(), QDate(2024, 2, 29));
    EXPECT_EQ(I("WorkingDues").AsCurrency(), M("7.25"));
    // The batch set must not be left in edit mode; the changes have been posted by the time the
    // import returns.
    EXPECT_FALSE(data.PayrollBatchSDS.IsEditing());
    // These come from the database: working dues, basic dues and DB_AMT each turn on their switch,
    // and the charge code UA of CHARGE_2_AMT becomes the batch's CHARGE_2_CODE.
    for (const auto& [column, value] : {std::pair{"INCLUDE_WORKING_DUES", "T"}, {"INCLUDE_BASIC_DUES", "T"},
                                        {"BASIC_MONTHS", "1"}, {"INCLUDE_DBS", "T"}, {"DB_QTY", "1"},
                                        {"CHARGE_2_CODE", "UA"}})
        EXPECT_EQ(Batch(column), QString::fromLatin1(value)) << column;
    // The open set also shows the description that belongs to the new code, without being reopened
    // by the test.
    EXPECT_EQ(data.PayrollBatchSDS.FieldByName(QStringLiteral("C2_DESCRIPTION"))->AsString(),
              QStringLiteral("UNION ASSESSMENT"));
}

TEST_F(PayrollImportTest, ARefusedSpecificationSaysWhyAndLeavesTheBatchAsItWas) {
    const QString file = File("123456789,10.00,1\n");
    // Each case breaks one rule. One recognised column is too few, and neither FREE TEXT nor basic
    // dues counts as a second. A charge amount needs a charge code, and its message ends with the
    // target's name. Two or more columns must include the member ID.
    struct TCase {
        const char* name;
        std::initializer_list<TDetail> details;
        QString message;
    } const cases[] = {
            {"One column", {{1, "AMOUNT", nullptr}, {2, "FREE TEXT", nullptr}}, TPayrollImport::kOneFieldError},
            {"Member and basic", {{0, "MEMBER_ID", nullptr}, {1, "BASIC_DUES_RECEIVED", nullptr}},
             TPayrollImport::kOneFieldError},
            {"No code",
             {{0, "MEMBER_ID", nullptr}, {1, "DB_AMT", nullptr}, {2, "CHARGE_3_AMT", nullptr}},
             TPayrollImport::kNoChargeCodeError + QStringLiteral("CHARGE_3_AMT")},
            {"No member", {{0, "AMOUNT", nullptr}, {1, "HOURS", nullptr}}, TPayrollImport::kNoMemberColumnError},
    };
    for (const TCase& c : cases) {
        Spec(QString::fromLatin1(c.name), c.details);
        EXPECT_EQ(Refusal(file), c.message) << c.name;
        EXPECT_FALSE(data.PayrollBatchSDS.IsEditing()) << c.name;
        // In the "No code" case DB_AMT comes before the faulty charge column and would switch
        // INCLUDE_DBS on. The set must still show F, and so must the stored row checked after the
        // loop.
        EXPECT_EQ(data.PayrollBatchSDS.FieldByName(QStringLiteral("INCLUDE_DBS"))->AsString(), QStringLiteral("F"));
    }
    EXPECT_EQ(Batch("INCLUDE_DBS"), QStringLiteral("F"));
}

TEST_F(PayrollImportTest, TheMemberCheckWritesRejectedLinesAfterTheHeaderToANewErrorFileEachRun) {
    Spec(QStringLiteral("Checked"), {}, 1);
    // After the header come seven lines. 1234567 is padded to 001-23-4567 and found, ten digits
    // are not a valid ID, and the empty line, the blank ID and the unknown ID are rejected too.
    // That makes four rejections.
    const QString file = File("SSN,Amount\n"
                              "123456789,10.00\n"
                              "1234567,5\n"
                              "1234567890,1\n"
                              "\n"
                              " ,3\n"
                              "999-99-9999,2\n"
                              "123-45-6789,1\n");
    // Each rejected line is written as it stood in the file with its reason appended, and the
    // skipped header gains an Error column. The empty line therefore becomes a lone comma and its
    // reason.
    const QString rejected = QStringLiteral("SSN,Amount,Error\n"
                                            "1234567890,1,Not valid Member ID value\n"
                                            ",No Member ID value\n"
                                            " ,3,Blank Member ID value\n"
                                            "999-99-9999,2,No matching Member ID value\n");
    const QString base = folder.filePath(QStringLiteral("remit_Error"));
    // The same input is run three times. An existing error file is not overwritten: the next run
    // takes the suffix _1, then _2.
    for (const QString& expected : {base + ".csv", base + "_1.csv", base + "_2.csv"}) {
        // The host collects questions across runs, so it is emptied to let the count below cover
        // this run alone.
        host.questions.clear();
        import->PrepareImportCDS(file, false, QStringLiteral("F"));
        EXPECT_EQ(import->ErrorFileName, expected);
        EXPECT_EQ(ReadFile(expected), rejected);
        ASSERT_EQ(host.questions.size(), 1);
        EXPECT_EQ(host.questions[0],
                  QStringLiteral("4 records will be rejected because of no matching member ID.  These records have been "
                                 "saved to an error file : ") +
                          QDir::toNativeSeparators(expected) + QStringLiteral(".  Continue?"));
    }
    // Yes goes on with every line; the two lines of 123-45-6789 are one row.
    QStringList ids;
    for (import->ImportCDS.First(); !import->ImportCDS.Eof(); import->ImportCDS.Next())
        ids << I("MemberID").AsString() + u'=' + I("Amount").AsCurrency().ToString(2);
    // Rows come out ordered by member ID. The two known lines add up to 10.00 + 1.00 = 11.00, the
    // empty line leaves no row of its own, and the ten-digit number stays without dashes because
    // it does not have the length of an ID.
    EXPECT_EQ(ids, (QStringList{"=3.00", "001-23-4567=5.00", "123-45-6789=11.00", "1234567890=1.00", "999-99-9999=2.00"}));
    EXPECT_EQ(lookup->LookupKey(), QStringLiteral("MEMBER_TABLE_ID"));

    // A file whose every line is found writes no error file.
    const QString clean = File("Header\n123456789,1\n", QStringLiteral("clean.csv"));
    // The earlier runs left both a question and an error file name behind, so this run also proves
    // that ErrorFileName is cleared when nothing is rejected.
    host.questions.clear();
    import->PrepareImportCDS(clean, false, QStringLiteral("F"));
    EXPECT_TRUE(import->ErrorFileName.isEmpty());
    EXPECT_TRUE(host.questions.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("clean_Error.csv"))));
}

TEST_F(PayrollImportTest, NoStopsTheImportAndYesToViewingOpensTheErrorFile) {
    Spec(QStringLiteral("Plain"), {});
    const QString file = File("123456789,1\n555-55-5555,2\n");
    // Refusing to continue leads to the second question, and the import ends with EAbort whether
    // or not the file is viewed.
    host.goOn = false;
    for (const bool view : {false, true}) {
        host.view = view;
        host.questions.clear();
        host.opened.clear();
        EXPECT_THROW(import->PrepareImportCDS(file, false, QStringLiteral("F")), EAbort);
        ASSERT_EQ(host.questions.size(), 2);
        EXPECT_EQ(host.questions[1], QStringLiteral("View error file now?"));
        // Each pass writes a new error file, so the opened path is compared with the name the
        // import holds now and not with a fixed one.
        EXPECT_EQ(host.opened, view ? QStringList{import->ErrorFileName} : QStringList{});
    }
}

TEST_F(PayrollImportTest, LinesAreMatchedByEmployeeIdCardNumberOrCanadianInsuranceNumber) {
    // This member has the same digits as member 21 but is stored with blanks, so a Canadian lookup
    // succeeds only if the number is brought into the blank-separated form.
    Member(23, "123 456 789", "E23", "9023");
    Spec(QStringLiteral("Plain"), {});
    // The type T matches by employee ID, C by card number and F by member ID. Under T the card
    // number 9021 is rejected although member 21 carries it, and under C the employee ID E22 is
    // rejected in the same way.
    struct TCase {
        const char* employeeIDType;
        const char* lines;
        bool canada, forceSpaces;
        const char* rejected;  // the error file without its header
    } const cases[] = {
            {"T", "E21,1\nE99,2\n9021,3\n", false, false,
             "E99,2,No matching Member ID value\n9021,3,No matching Member ID value\n"},
            {"C", "9022,1\nE22,2\n", false, false, "E22,2,No matching Member ID value\n"},
            {"F", "123 456 789,1\n123-456-789,2\n123456789,3\n", true, true, nullptr},
            // Without the option a plain SIN gets its blanks all the same.
            {"F", "123456789,1\n", true, false, nullptr},
    };
    for (const TCase& c : cases) {
        import->Canada = c.canada;
        import->ForceNoDashSINFormat = c.forceSpaces;
        // The rejected lines of the first two cases do raise a question; the host's default answer
        // lets the run finish so that the error file can be read.
        host.questions.clear();
        const QString file = File(c.lines, QStringLiteral("case.csv"));
        // The cases share one file name. Removing the error file of the previous case lets each
        // run start again from case_Error.csv.
        QFile::remove(folder.filePath(QStringLiteral("case_Error.csv")));
        import->PrepareImportCDS(file, false, QString::fromLatin1(c.employeeIDType));
        EXPECT_EQ(import->IDFieldName, TPayrollImport::GetIDFieldName(QString::fromLatin1(c.employeeIDType)));
        if (c.rejected)
            EXPECT_EQ(ReadFile(import->ErrorFileName), QString::fromLatin1(c.rejected)) << c.lines;
        else
            EXPECT_TRUE(import->ErrorFileName.isEmpty()) << c.lines << ReadFile(import->ErrorFileName).toStdString();
    }
    // Canadian numbers are kept with blanks in the set.
    EXPECT_EQ(I("MemberID").AsString(), QStringLiteral("123 456 789"));
}

TEST_F(PayrollImportTest, OneMembersLinesAreCombinedUnlessSeveralPaymentsAreAllowed) {
    // Three lines spell one member's ID in two ways, one has no quantity and one has its amount in
    // single quotes. The last column, the pay rate, is empty throughout.
    const QByteArray lines = "123456789|10.00|1|\n"
                             "222334444|5.00|1|\n"
                             "123-45-6789|2.50||\n"
                             "123456789|'1.25'|2|\n";
    // The same lines are imported with ALLOW_MULTIPLE_PAYMENTS off and then on, each time under a
    // specification name of its own.
    for (const char* allow : {"F", "T"}) {
        Spec(QStringLiteral("Pipes %1").arg(QString::fromLatin1(allow)),
             {{0, "MEMBER_ID", nullptr}, {1, "AMOUNT", nullptr}, {2, "PAYMENT_QUANTITY", nullptr}, {3, "PAY_RATE", nullptr}},
             0, "|", allow);
        import->PrepareImportCDS(File(lines), false, QStringLiteral("F"));
        QStringList rows;
        for (import->ImportCDS.First(); !import->ImportCDS.Eof(); import->ImportCDS.Next())
            rows << QStringLiteral("%1 %2 %3 %4")
                            .arg(I("MemberID").AsString(), I("Amount").AsCurrency().ToString(2), I("Quantity").AsString(),
                                 I("Pay_Rate").IsNull() ? QStringLiteral("-") : I("Pay_Rate").AsString());
        // Combined, the member has 10.00 + 2.50 + 1.25 = 13.75 and a quantity of 1 + 2 = 3, the
        // blank counting as nothing. The pay rate stays null instead of becoming zero. With
        // several payments allowed, all four lines remain rows.
        if (*allow == 'F')
            EXPECT_EQ(rows, (QStringList{"123-45-6789 13.75 3 -", "222-33-4444 5.00 1 -"}));
        else
            EXPECT_EQ(rows.size(), 4);
    }
}

TEST_F(PayrollImportTest, ServiceRecordsBecomeImportRows) {
    Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, TAX_ID_STRING, INACTIVE_RECORD) values ('ACME', 'Acme', "
         "'11-111', 'F')");
    // OLD and NEW share a tax ID but only NEW is active, so a record with 22-222 resolves to NEW.
    Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, TAX_ID_STRING, INACTIVE_RECORD) values ('OLD', 'Old', "
         "'22-222', 'T')");
    Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, TAX_ID_STRING, INACTIVE_RECORD) values ('NEW', 'New', "
         "'22-222', 'F')");
    // B1 and B2 are both active under 33-333. The match is ambiguous, so the row's employer code
    // stays empty.
    Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, TAX_ID_STRING, INACTIVE_RECORD) values ('B1', 'B', "
         "'33-333', 'F')");
    Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, TAX_ID_STRING, INACTIVE_RECORD) values ('B2', 'B', "
         "'33-333', 'F')");
    TClientDataSet records;
    DefineQeraStarColumns(records);
    // The records leave different values blank, and one has a period that is not a month. Their
    // order differs from the order of the member IDs, which shows that the rows are sorted.
    struct TRecord {
        int id;
        const char *ssn, *lname, *fedid, *dues, *workDues, *deathFund, *months, *gross, *hours, *period;
    } const given[] = {
            {1, "123456789", "Zed", "11-111", "45", "12.50", "9", "", "1,500.00", "40", "202402"},
            {2, "001234567", "Abel", "22-222", "", "8", "", "2", "900", "7.5", "2024xx"},
            {3, "222334444", "Moss", "33-333", "30", "", "", "1", "", "", "202401"},
    };
    for (const TRecord& r : given) {
        records.Append();
        auto set = [&](const char* column, const char* value) {
            // The service's values are stored as text, so reading the numbers and dates is left to
            // the import.
            records.FieldByName(QString::fromLatin1(column))->SetAsString(QString::fromLatin1(value));
        };
        records.FieldByName(QStringLiteral("id"))->SetAsInteger(r.id);
        set("ssn", r.ssn), set("lname", r.lname), set("fedid", r.fedid), set("dues", r.dues);
        set("work_dues", r.workDues), set("death_fund", r.deathFund), set("months_credited", r.months);
        set("gross", r.gross), set("hoursclock", r.hours), set("period", r.period);
        records.Post();
    }
    import->QeraStarCDS = &records;
    // The same records are imported twice. The second run must give three rows again, which shows
    // that the import set is rebuilt and not added to.
    for (const bool overridePeriod : {false, true}) {
        import->OverrideWorkPeriod = overridePeriod;
        import->PrepareImportCDS(QString(), true, QStringLiteral("F"));
        EXPECT_EQ(import->IDFieldName, QStringLiteral("MEMBER_ID"));
        QStringList rows;
        // The amount adds dues, working dues and death fund: 45 + 12.50 + 9 = 66.50. The death
        // fund also appears by itself in DB_Amt, while the WorkingDues column stays empty. Blank
        // months, wages and hours read as 0.
        for (import->ImportCDS.First(); !import->ImportCDS.Eof(); import->ImportCDS.Next())
            rows << QStringLiteral("%1 %2 q%3 g%4 h%5 db%6 %7 %8 %9")
                            .arg(I("MemberID").AsString(), I("Amount").AsCurrency().ToString(2), I("Quantity").AsString(),
                                 I("Gross_Wages").AsCurrency().ToString(2), I("Hours").AsString(),
                                 I("DB_Amt").AsCurrency().ToString(2), I("Employer_Code").AsString(),
                                 I("WorkPeriod").IsNull() ? QStringLiteral("-")
                                                         : I("WorkPeriod").AsDateTime().date().toString(Qt::ISODate),
                                 I("Job_Class_Code").AsString() + I("WorkingDues").AsString());
        // Without the override no row gets a work period. With it, the period becomes the last day
        // of its month, 202402 giving 2024-02-29, and the unreadable 2024xx leaves the field null.
        if (!overridePeriod)
            EXPECT_EQ(rows, (QStringList{"001-23-4567 8.00 q2 g900.00 h7.5 db0.00 NEW - ",
                                         "123-45-6789 66.50 q0 g1500.00 h40 db9.00 ACME - ",
                                         "222-33-4444 30.00 q1 g0.00 h0 db0.00  - "}));
        else
            EXPECT_EQ(rows, (QStringList{"001-23-4567 8.00 q2 g900.00 h7.5 db0.00 NEW - ",
                                         "123-45-6789 66.50 q0 g1500.00 h40 db9.00 ACME 2024-02-29 ",
                                         "222-33-4444 30.00 q1 g0.00 h0 db0.00  2024-01-31 "}));
    }
    // A service number that does not read stops the import.
    records.First();
    // Only the dues value changes, so the failure that follows can be traced to this one field.
    records.Edit();
    records.FieldByName(QStringLiteral("dues"))->SetAsString(QStringLiteral("4x"));
    records.Post();
    // A blank number counts as zero, but text that is not a number must raise an error that quotes
    // the value and names its column. Any other type of exception would escape and fail the test.
    try {
        import->PrepareImportCDS(QString(), true, QStringLiteral("F"));
        ADD_FAILURE() << "a record that is not a number was imported";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"4x\" as dues"))) << e.Message().toStdString();
    }
}

TEST_F(PayrollImportTest, AnEmptyFileImportsNothingAndSaysSo) {
    // Skipping two lines uses up the whole two-line file, so no data line is left.
    Spec(QStringLiteral("Headers"), {}, 2);
    EXPECT_EQ(Refusal(File("a\nb\n")), TPayrollImport::kNothingImported);
    // A path that does not exist gets its own message with the full path, so the user can tell it
    // from a file without data.
    EXPECT_EQ(Refusal(folder.filePath(QStringLiteral("missing.csv"))),
              QStringLiteral("Source file: ") + folder.filePath(QStringLiteral("missing.csv")) +
                      QStringLiteral(" not found"));
}

}  // namespace
}  // namespace payroll_test
