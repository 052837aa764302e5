// Generating payment rows on fixtures: the member lookup by each key with the employer rule, the
// rows made from a member list and from an import set, members created from an import, the death
// benefits an imported amount pays for, the service's records checked before they are imported, and
// the batch's record of how its rows were generated.
#include "db/access/TransactionScope.h"
#include "db/access/OneStatement.h"
#include "entry/payroll/generate/GenPaymentsRules.h"
#include "entry/payroll/generate/PayrollGeneratePayments.h"
#include "entry/payroll/remittance/JsonQeraStar.h"
#include "entry/payroll/remittance/PayrollImport.h"
#include "entry/payroll/remittance/PayrollMemberLookup.h"
#include "entry/payroll/PayrollBatchRules.h"
#include "support/SecondAttachment.h"
#include "support/entry/PayrollFixture.h"

#include <gtest/gtest.h>

namespace payroll_test {
namespace {

// Answers for the user and keeps what was asked. Both kinds of message go into one list in call
// order, so a test on messages cannot tell a review question from a plain notice. The answer to
// the question is yes unless a test clears review, which is why an error file counts as opened by
// default.
class RecordingGenerateHost : public IPayrollGenerateHost {
public:
    bool ReviewErrorFile(const QString& message) override {
        messages << message;
        return review;
    }
    void OpenFile(const QString& path) override { opened << path; }
    void ShowNotGenerated(const QString& message) override { messages << message; }
    QStringList messages, opened;
    bool review = true;
};

// Rows are written through the fixture's own connection and mostly checked through a second
// attachment, which sees committed work only. The generator, the import and the tests share one
// lookup object, so a key or flag left on it by one call is seen by the next.
class PayrollGenerateTest : public PayrollFixture {
protected:
    void SetUp() override {
        // The base goes first: the inserts below and the objects built at the end need its
        // database, its data module and its amounts.
        PayrollFixture::SetUp();
        // The tax IDs set up four situations for the service's records: 11-1 has one employer,
        // 22-2 has two with only OTHER active, 33-3 has two active ones and so no single answer,
        // and 44-4 is left without an employer.
        Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, TAX_ID_STRING, INACTIVE_RECORD) values ('ACME', "
             "'Acme', '11-1', 'F')");
        Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, TAX_ID_STRING, INACTIVE_RECORD) values ('OTHER', "
             "'Other', '22-2', 'F')");
        Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, TAX_ID_STRING, INACTIVE_RECORD) values ('ELSE', "
             "'Else', '22-2', 'T')");
        Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, TAX_ID_STRING, INACTIVE_RECORD) values ('TWIN', "
             "'Twin', '33-3', 'F')");
        Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, TAX_ID_STRING, INACTIVE_RECORD) values ('TWIN2', "
             "'Twin 2', '33-3', 'F')");
        // Employee IDs repeat on purpose. E5 is held at OTHER and at ACME, E6 at OTHER and at
        // ELSE, and E7 by member 25 alone. Changing an employer here changes which of them the
        // lookup may accept.
        Member(21, "123-45-6789", "E5", "9021", "OTHER");
        Member(22, "001-23-4567", "E5", "9022", "ACME");
        Member(23, "111-11-1111", "E6", "9023", "OTHER");
        Member(24, "222-22-2222", "E6", "9024", "ELSE");
        Member(25, "333-33-3333", "E7", "9025", "OTHER");
        // The batch belongs to ACME, where only member 22 of the five works. The others show what
        // happens to members employed elsewhere.
        SetBatch(QStringLiteral("EMPLOYER_CODE = 'ACME'"));
        // The rules and the lookup come first because the import is handed both by dereferencing
        // their pointers, and the generator is handed the lookup.
        rules = std::make_unique<TPayrollBatchRules>(*database_, data);
        lookup = std::make_unique<TPayrollMemberLookup>(*database_);
        import = std::make_unique<TPayrollImport>(*database_, data, *rules, *lookup, importHost);
        generate = std::make_unique<TPayrollGeneratePayments>(*database_, data, *amounts, *lookup, genHost);
        // This name is expected later as CREATED_BY of a member made from an import.
        generate->CurrentUser = QStringLiteral("OVEXP");
    }
    void TearDown() override {
        // The source is closed and the generator and import are destroyed before the lookup and
        // rules they were given. The base, which supplied the database to all of them, is torn
        // down last.
        source.Close();
        generate.reset();
        import.reset();
        lookup.reset();
        rules.reset();
        PayrollFixture::TearDown();
    }
    void Member(int key, const char* id, const char* employeeID, const char* card, const char* employer) {
        // The key also makes the last name, so member 21 is M21. The first arg call fills every
        // %1, and the second then fills %2 to %5 in a single pass, so the order of its four
        // strings must follow the numbers.
        Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, LAST_NAME_MIXED, "
                            "FIRST_NAME_MIXED, LOCAL_CODE, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, EMPLOYEE_ID, "
                            "CARD_NUMBER, JOB_CLASS_CODE, EMPLOYER_CODE) values (%1, '%2', 'M%1', 'M%1', 'Ann', "
                            "'0123', 'A', 'A', '%3', '%4', 'JRN', '%5')")
                     .arg(key)
                     .arg(QString::fromLatin1(id), QString::fromLatin1(employeeID), QString::fromLatin1(card),
                          QString::fromLatin1(employer)));
    }
    // An in-memory source with the named text (or integer, for MEMBER_TABLE_ID) columns.
    void Source(const QStringList& columns, const std::vector<QStringList>& records) {
        // A test may call this several times with other columns, so the old records and field
        // definitions have to go before new ones are added.
        source.Close();
        source.FieldDefs().Clear();
        for (const QString& column : columns) {
            // The type follows from the exact column name. A new numeric or money column that is
            // not named here becomes a 40-character string.
            if (column == QLatin1String("MEMBER_TABLE_ID") || column == QLatin1String("Quantity"))
                source.FieldDefs().Add(column, TFieldType::ftInteger);
            else if (column == QLatin1String("Amount") || column == QLatin1String("DB_Amt") ||
                     column == QLatin1String("Gross_Wages") || column == QLatin1String("Pay_Rate"))
                source.FieldDefs().Add(column, TFieldType::ftCurrency);
            else
                source.FieldDefs().Add(column, TFieldType::ftString, 40);
        }
        source.CreateDataSet();
        for (const QStringList& values : records) {
            source.Append();
            // An empty value leaves the field unset, which is how a test gives a record a blank
            // cell. Each record needs a value for every column, since the values are indexed by
            // column position.
            for (int i = 0; i < columns.size(); ++i)
                if (!values[i].isEmpty())
                    source.FieldByName(columns[i])->SetAsString(values[i]);
            source.Post();
        }
    }
    // The members of the batch's stored rows other than the fixture's own, in key order.
    QList<int> RowMembers() {
        QList<int> members;
        // Read through its own attachment, so a row counts only once its insert was committed. Row
        // 11 is the one the fixture stores beforehand.
        SecondAttachment other(db_->Path());
        for (const auto& row : other.Rows(QStringLiteral(
                     "select MEMBER_TABLE_ID from WORKING_FEE where PAYROLL_BATCH_TABLE_ID = 1 and "
                     "WORKING_FEE_TABLE_ID <> 11 order by WORKING_FEE_TABLE_ID")))
            members << row[0].toInt();
        return members;
    }
    int Count(const QString& sql) {
        // Sees committed data only. The transaction test relies on this to tell pending work from
        // saved work.
        SecondAttachment other(db_->Path());
        return other.Scalar(sql).toInt();
    }

    RecordingGenerateHost genHost;
    IPayrollImportHost importHost;
    TClientDataSet source;
    // Kept apart from source because its columns come from DefineQeraStarColumns and not from a
    // list of names in the test.
    TClientDataSet QeraStar;
    std::unique_ptr<TPayrollBatchRules> rules;
    std::unique_ptr<TPayrollMemberLookup> lookup;
    std::unique_ptr<TPayrollImport> import;
    std::unique_ptr<TPayrollGeneratePayments> generate;
};

TEST_F(PayrollGenerateTest, TheLookupFindsMembersByEachKeyAndKeepsEmployeeIDsToTheRightEmployer) {
    struct TCase {
        const char* key;
        const char* id;
        const char* restrictTo;
        int member;  // 0: not found
    } cases[] = {
            {"EMPLOYEE_ID", "E5", "", 22},     // two hold it: the one at the batch's employer
            {"EMPLOYEE_ID", "E6", "", 0},      // two hold it, both elsewhere: neither
            {"EMPLOYEE_ID", "E7", "", 25},     // one holds it, elsewhere: that one
            {"EMPLOYEE_ID", "E7", "ACME", 0},  // ... but not when the match must be at the employer
            {"EMPLOYEE_ID", "E5", "OTHER", 21},
            {"CARD_NUMBER", "9025", "", 25},
            {"MEMBER_ID", "111-11-1111", "", 23},
            {"MEMBER_TABLE_ID", "24", "", 24},
            {"MEMBER_ID", "999-99-9999", "", 0},
    };
    // BatchEmployer only decides between several holders of an ID, while RestrictToEmployer rules
    // out everyone else. Member 25, the one holder of E7, works at OTHER: found with no
    // restriction although the batch is ACME's, and not found once the restriction is ACME.
    lookup->BatchEmployer = QStringLiteral("ACME");
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.id + " " + c.restrictTo);
        // Both settings stay on the lookup between cases, so each case sets them again, the empty
        // restriction included. Without that, the ACME restriction of the fourth case would carry
        // over into the later ones.
        lookup->RestrictToEmployer = QString::fromLatin1(c.restrictTo);
        lookup->SwitchLookupKey(QString::fromLatin1(c.key));
        const bool found = lookup->LocateMember(QString::fromLatin1(c.id));
        EXPECT_EQ(found, c.member != 0);
        // The query is read only after a hit, when it is expected to stand on the member found.
        if (found && c.member != 0)
            EXPECT_EQ(lookup->MemberQuery().FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger(), c.member);
    }
}

TEST_F(PayrollGenerateTest, AMemberListMakesARowPerMemberFoundByItsTableKeyFirst) {
    // The MEMBER_ID column names another member: the table key wins.
    Source({QStringLiteral("MEMBER_TABLE_ID"), QStringLiteral("MEMBER_ID")},
           {{QStringLiteral("21"), QStringLiteral("111-11-1111")},
            {QStringLiteral("25"), QStringLiteral("")},
            {QStringLiteral("999"), QStringLiteral("")}});
    // With both columns present the table key has to be chosen. The first record would give member
    // 23 by its MEMBER_ID and gives 21 by its key, and the second has no MEMBER_ID to be found by.
    const QString column = TPayrollGeneratePayments::SourceIDColumn(source);
    ASSERT_EQ(column, QStringLiteral("MEMBER_TABLE_ID"));
    data.OpenPaymentRows(kBatch);
    // The result counts the records that got no row, not the rows made. Key 999 belongs to no
    // member, so it is 1, and the records before it still get their rows.
    EXPECT_EQ(generate->GeneratePaymentRows(source, column, column, TGenerationSource::AllMembers), 1);
    EXPECT_EQ(RowMembers(), (QList<int>{21, 25}));
    // No ErrorFileName was set, so the message is the count alone and no file is offered.
    EXPECT_EQ(genHost.messages, QStringList{QStringLiteral("1 record(s) could not be generated.  ")});
    EXPECT_EQ(lookup->LookupKey(), QStringLiteral("MEMBER_TABLE_ID"));
    // The row carries the member and the batch.
    ASSERT_TRUE(data.WorkingFeeSDS.Locate(QStringLiteral("MEMBER_TABLE_ID"), 21));
    EXPECT_EQ(F("MEMBER_ID").AsString(), QStringLiteral("123-45-6789"));
    // The row keeps two employers apart: MEMBER_EMPLOYER is the member's own, OTHER, and
    // EMPLOYER_CODE is the batch's, ACME.
    EXPECT_EQ(F("MEMBER_EMPLOYER").AsString(), QStringLiteral("OTHER"));
    EXPECT_EQ(F("EMPLOYER_CODE").AsString(), QStringLiteral("ACME"));
    EXPECT_EQ(F("JOB_CLASS_CODE").AsString(), QStringLiteral("JRN"));
}

TEST_F(PayrollGenerateTest, ASecondRowOfAMemberGetsTheBasicDuesNoteInsteadOfMonths) {
    // The fixture's row 11 already stands for this member in the batch, so the row generated here
    // is the second one.
    Source({QStringLiteral("MEMBER_TABLE_ID")}, {{QString::number(kMember)}});
    data.OpenPaymentRows(kBatch);
    EXPECT_EQ(generate->GeneratePaymentRows(source, QStringLiteral("MEMBER_TABLE_ID"), QStringLiteral("MEMBER_TABLE_ID"),
                                            TGenerationSource::CurrentEmployees),
              0);
    // Opened again so that the months and the note are read from the stored row and not from what
    // the run left in memory.
    data.OpenPaymentRows(kBatch);
    // Without this flag the loop would pass when no second row was made at all.
    bool seen = false;
    for (data.WorkingFeeSDS.First(); !data.WorkingFeeSDS.Eof(); data.WorkingFeeSDS.Next()) {
        if (F("WORKING_FEE_TABLE_ID").AsInteger() == 11)
            continue;
        seen = true;
        EXPECT_EQ(F("BASIC_MONTHS").AsInteger(), 0);
        EXPECT_EQ(F("BDERROR").AsString(), TPayrollDeductionAmounts::kOneBasicPaymentNote);
    }
    EXPECT_TRUE(seen);
}

TEST_F(PayrollGenerateTest, AnImportSetMakesItsRowsWithTheirAmountsAndPointsToTheErrorFile) {
    Source({QStringLiteral("MemberID"), QStringLiteral("Amount"), QStringLiteral("Quantity"),
            QStringLiteral("MEMBER_TABLE_ID")},
           {{QStringLiteral("123-45-6789"), QStringLiteral("80"), QStringLiteral("1"), QString()},
            {QStringLiteral("999-99-9999"), QStringLiteral("10"), QStringLiteral("1"), QString()}});
    generate->ErrorFileName = QStringLiteral("/tmp/remit_Error.csv");
    data.OpenPaymentRows(kBatch);
    // The source's column and the lookup's key have different names here: values are read from
    // MemberID and searched for as MEMBER_ID. The source also has an empty MEMBER_TABLE_ID column,
    // which must not stop the record from being found.
    EXPECT_EQ(generate->GeneratePaymentRows(source, QStringLiteral("MemberID"), QStringLiteral("MEMBER_ID"),
                                            TGenerationSource::ImportFile),
              1);
    EXPECT_EQ(RowMembers(), QList<int>{21});
    ASSERT_EQ(genHost.messages.size(), 1);
    // Only the beginning is compared. The text after the file's path is left open.
    EXPECT_TRUE(genHost.messages[0].startsWith(QStringLiteral("1 record(s) could not be generated.  \rAn error file is "
                                                              "located at :/tmp/remit_Error.csv.")));
    // The host answered yes to the review, so the path is handed on for opening, once and
    // unchanged.
    EXPECT_EQ(genHost.opened, QStringList{QStringLiteral("/tmp/remit_Error.csv")});
    ASSERT_TRUE(data.WorkingFeeSDS.Locate(QStringLiteral("MEMBER_TABLE_ID"), 21));
    EXPECT_EQ(Amount("TOTAL_DEDUCTION_AMOUNT"), M("80"));
    // The run's import columns are let go.
    EXPECT_EQ(amounts->Import.Amount, nullptr);
}

TEST_F(PayrollGenerateTest, TheMembersCurrentRateAndGrossFillTheColumnsTheSourceLacks) {
    QStringList asked;
    // Each call is noted, so the test can check how often the member's values were asked for as
    // well as what for. Every member gets the same rate and gross.
    generate->CurrentRateAndGross = [&](int member, const QString& jobClass, const QDate& day) {
        asked << QStringLiteral("%1 %2 %3").arg(member).arg(jobClass, day.toString(Qt::ISODate));
        return std::make_pair(M("31.25"), M("1200.00"));
    };
    // A member list gives neither: both come from the member, for the row's job class and work period.
    Source({QStringLiteral("MEMBER_TABLE_ID")}, {{QStringLiteral("21")}});
    data.OpenPaymentRows(kBatch);
    generate->GeneratePaymentRows(source, QStringLiteral("MEMBER_TABLE_ID"), QStringLiteral("MEMBER_TABLE_ID"),
                                  TGenerationSource::AllMembers);
    ASSERT_TRUE(data.WorkingFeeSDS.Locate(QStringLiteral("MEMBER_TABLE_ID"), 21));
    EXPECT_EQ(Amount("PAY_RATE"), M("31.25"));
    EXPECT_EQ(Amount("GROSS"), M("1200.00"));
    // One call supplies both values. A second entry would mean that the rate and the gross were
    // asked for separately.
    ASSERT_EQ(asked.size(), 1);
    // The day is checked only as far as its month, February 2024, the row's work period.
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("21 JRN 2024-02-"))) << asked[0].toStdString();

    // An import with a gross column keeps the file's gross, even an empty one, and takes the rate.
    Source({QStringLiteral("MemberID"), QStringLiteral("Amount"), QStringLiteral("Gross_Wages")},
           {{QStringLiteral("001-23-4567"), QStringLiteral("80"), QStringLiteral("900")},
            {QStringLiteral("111-11-1111"), QStringLiteral("80"), QString()}});
    // The rows are not reopened, so these are added to the batch that already holds member 21.
    // Both records name other members, which lets Locate find each new row by its member alone.
    generate->GeneratePaymentRows(source, QStringLiteral("MemberID"), QStringLiteral("MEMBER_ID"),
                                  TGenerationSource::ImportFile);
    ASSERT_TRUE(data.WorkingFeeSDS.Locate(QStringLiteral("MEMBER_TABLE_ID"), 22));
    EXPECT_EQ(Amount("GROSS"), M("900"));
    EXPECT_EQ(Amount("PAY_RATE"), M("31.25"));
    ASSERT_TRUE(data.WorkingFeeSDS.Locate(QStringLiteral("MEMBER_TABLE_ID"), 23));
    // The column's presence decides, not the cell. Member 23's gross is blank in the file and
    // reads as zero; taking the member's gross would have given 1200.00.
    EXPECT_EQ(Amount("GROSS"), TMoney());

    // Both columns given: the member's are not asked for; without a rate the row's is 0, never null.
    asked.clear();
    Source({QStringLiteral("MemberID"), QStringLiteral("Gross_Wages"), QStringLiteral("Pay_Rate")},
           {{QStringLiteral("333-33-3333"), QStringLiteral("700"), QString()}});
    generate->GeneratePaymentRows(source, QStringLiteral("MemberID"), QStringLiteral("MEMBER_ID"),
                                  TGenerationSource::ImportFile);
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_TRUE(data.WorkingFeeSDS.Locate(QStringLiteral("MEMBER_TABLE_ID"), 25));
    // Checked apart from the amount, because a comparison with zero money alone would not prove
    // that the column holds a value.
    EXPECT_FALSE(F("PAY_RATE").IsNull());
    EXPECT_EQ(Amount("PAY_RATE"), TMoney());
    EXPECT_EQ(Amount("GROSS"), M("700"));
}

TEST_F(PayrollGenerateTest, ADeathBenefitAmountPaysForWholeBenefitsOnly) {
    struct TCase {
        const char* amount;
        const char* price;
        int quantity;
    } cases[] = {{"33.00", "11.00", 3}, {"31.90", "11.00", 2}, {"10.99", "11.00", 0}, {"12.00", "0", 0}};
    // Only benefits paid in full count: 31.90 at 11.00 would be 2.9, so 2, and 10.99 falls a cent
    // short of one, so 0. A price of 0 gives 0 instead of a division by zero.
    for (const TCase& c : cases)
        EXPECT_EQ(TPayrollGeneratePayments::DeathBenefitQuantity(M(c.amount), M(c.price)), c.quantity)
                << c.amount << " at " << c.price;
}

TEST_F(PayrollGenerateTest, AnImportedDeathBenefitAmountIsKeptWhenTheBatchChargesNone) {
    Source({QStringLiteral("MemberID"), QStringLiteral("DB_Amt"), QStringLiteral("MEMBER_TABLE_ID")},
           {{QStringLiteral("123-45-6789"), QStringLiteral("29.00"), QString()}});
    data.OpenPaymentRows(kBatch);
    generate->GeneratePaymentRows(source, QStringLiteral("MemberID"), QStringLiteral("MEMBER_ID"),
                                  TGenerationSource::ImportFile);
    ASSERT_TRUE(data.WorkingFeeSDS.Locate(QStringLiteral("MEMBER_TABLE_ID"), 21));
    // The amount is stored as the file gives it, although the member lookup and the row's pricing
    // run in between.
    EXPECT_EQ(Amount("DB_AMT"), M("29.00"));
}

TEST_F(PayrollGenerateTest, AMissingMemberIsCreatedOnlyFromAFileImportThatMayCreateOne) {
    // Each refused case differs from the allowed one in a single respect: the option, the basic
    // dues, the name's comma or the kind of source. A failure therefore points at one condition.
    struct TCase {
        const char* what;
        bool option;
        const char* basicDues;
        TGenerationSource kind;
        const char* name;
        bool created;
    } cases[] = {
            {"allowed", true, "F", TGenerationSource::ImportFile, "Doe, Jane", true},
            {"option off", false, "F", TGenerationSource::ImportFile, "Doe, Jane", false},
            {"basic dues charged", true, "T", TGenerationSource::ImportFile, "Doe, Jane", false},
            {"no comma", true, "F", TGenerationSource::ImportFile, "Jane Doe", false},
            {"not a file", true, "F", TGenerationSource::QeraStar, "Doe, Jane", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use the same member ID, so what an earlier case created must go or the member
        // would no longer be missing. The three companion tables are cleared before MEMBER because
        // their deletes find the key through it; the other way round they would match nothing and
        // leave their rows behind.
        Exec("delete from WORKING_FEE where WORKING_FEE_TABLE_ID <> 11");
        for (const char* table : {"JOB_APPLICANT", "MEMBER_OTHER", "MEMBER_UNION"})
            Exec(QStringLiteral("delete from %1 where MEMBER_TABLE_ID in (select MEMBER_TABLE_ID from MEMBER where "
                                "MEMBER_ID = '555-55-5555')")
                         .arg(QString::fromLatin1(table)));
        Exec("delete from MEMBER where MEMBER_ID = '555-55-5555'");
        // Set in every case because the value stays in the batch. Without it the cases after
        // "basic dues charged" would be refused for the wrong reason.
        SetBatch(QStringLiteral("INCLUDE_BASIC_DUES = '%1'").arg(QString::fromLatin1(c.basicDues)));
        generate->CreateMemberRecordIfMissing = c.option;
        Source({QStringLiteral("MemberID"), QStringLiteral("Name"), QStringLiteral("MEMBER_TABLE_ID")},
               {{QStringLiteral("555-55-5555"), QString::fromLatin1(c.name), QString()}});
        data.OpenPaymentRows(kBatch);
        const int missed = generate->GeneratePaymentRows(source, QStringLiteral("MemberID"), QStringLiteral("MEMBER_ID"),
                                                         c.kind);
        // A record whose member was created is not counted as missed.
        EXPECT_EQ(missed, c.created ? 0 : 1);
        // The name is split at its comma and ends up in capitals, "Doe, Jane" as DOE and JANE. The
        // member has status Z and the current user as its creator.
        EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER where MEMBER_ID = '555-55-5555' and LAST_NAME = "
                                       "'DOE' and FIRST_NAME = 'JANE' and MEMBER_STATUS_CODE = 'Z' and CREATED_BY = "
                                       "'OVEXP'")),
                  c.created ? 1 : 0);
        // Inner joins make this count 1 only if each of the three companion tables holds exactly
        // one row for the member. A missing row gives 0 and a doubled one gives 2.
        EXPECT_EQ(Count(QStringLiteral(
                          "select count(*) from MEMBER M join JOB_APPLICANT J on J.MEMBER_TABLE_ID = "
                          "M.MEMBER_TABLE_ID and J.REFERRAL_STATUS_CODE = 'UNEMPLOYED' join MEMBER_OTHER O on "
                          "O.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID join MEMBER_UNION U on U.MEMBER_TABLE_ID = "
                          "M.MEMBER_TABLE_ID where M.MEMBER_ID = '555-55-5555'")),
                  c.created ? 1 : 0);
        // The permission to create must not outlast the run. The lookup is shared, so a flag left
        // on could let a later search create members.
        EXPECT_FALSE(lookup->CreateMissingMember);
    }
}

TEST_F(PayrollGenerateTest, ACreatedMemberNeverCommitsTheCallersPendingWork) {
    // The scope is opened before the member is created, so CreateMemberFromImport runs inside
    // somebody else's transaction. The PEND row is the test piece: a real commit in there would
    // make it visible too early.
    TTransactionScope caller(*database_);
    ExecOne(*database_, QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('PEND', 'Pending')"));
    ASSERT_TRUE(generate->CreateMemberFromImport(QStringLiteral("555-55-5555"), QStringLiteral("Doe, Jane")));
    // Neither the caller's row nor the member is seen by another attachment until the caller commits.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EMPLOYER where EMPLOYER_CODE = 'PEND'")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER where MEMBER_ID = '555-55-5555'")), 0);
    // Both rows have to appear now, which shows that the member was held back with the caller's
    // work and not dropped.
    caller.Commit();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EMPLOYER where EMPLOYER_CODE = 'PEND'")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER where MEMBER_ID = '555-55-5555'")), 1);
}

TEST_F(PayrollGenerateTest, TheServicesRecordsNeedAMemberAndOneEmployerEach) {
    DefineQeraStarColumns(QeraStar);
    struct TCase {
        const char* ssn;
        const char* fedid;
        const char* error;
    } cases[] = {
            {"123456789", "11-1", ""},
            {"123456789", "22-2", ""},  // two employers, one active
            {"123456789", "33-3", "No matching Employer Tax ID value. "},
            {"123456789", "44-4", "No matching Employer Tax ID value. "},
            {"999999999", "11-1", "No matching Member ID value. "},
            {"999999999", "", "No matching Member ID value. No matching Employer Tax ID value. "},
    };
    // Ids start at 1 and follow the cases, so id - 1 is a record's case. The check below works by
    // id and does not depend on the order in which the validation leaves the records.
    int id = 0;
    for (const TCase& c : cases) {
        QeraStar.Append();
        QeraStar.FieldByName(QStringLiteral("id"))->SetAsInteger(++id);
        QeraStar.FieldByName(QStringLiteral("lname"))->SetAsString(QStringLiteral("L%1").arg(id));
        // The number comes without dashes while the members are stored with them: 123456789 has to
        // match 123-45-6789.
        QeraStar.FieldByName(QStringLiteral("ssn"))->SetAsString(QString::fromLatin1(c.ssn));
        QeraStar.FieldByName(QStringLiteral("fedid"))->SetAsString(QString::fromLatin1(c.fedid));
        QeraStar.Post();
    }
    // One bad record makes the result false, but the check goes on: the records after the first
    // bad one carry their own errors, and the last collects both, the member's first.
    EXPECT_FALSE(generate->ValidateRemittance(QeraStar, *import));
    for (QeraStar.First(); !QeraStar.Eof(); QeraStar.Next())
        EXPECT_EQ(QeraStar.FieldByName(QStringLiteral("error"))->AsString(),
                  QString::fromLatin1(cases[QeraStar.FieldByName(QStringLiteral("id"))->AsInteger() - 1].error))
                << QeraStar.FieldByName(QStringLiteral("id"))->AsInteger();
    // The validation searches by other values and has to put the shared lookup back to the table
    // key.
    EXPECT_EQ(lookup->LookupKey(), QStringLiteral("MEMBER_TABLE_ID"));

    // Only valid records: true.
    for (QeraStar.First(); !QeraStar.Eof();)
        if (QeraStar.FieldByName(QStringLiteral("error"))->AsString().isEmpty())
            QeraStar.Next();
        else
            QeraStar.Delete();
    // The first two cases are left, one employer by itself and one that is the only active of two.
    EXPECT_TRUE(generate->ValidateRemittance(QeraStar, *import));
    QeraStar.Close();
}

TEST_F(PayrollGenerateTest, TheBatchRecordsHowItsRowsWereGenerated) {
    // The cases share one batch and build on each other. QeraStar writes no method, so its
    // expected text is what AllMembers left just before, and it has to stay behind that case.
    struct TCase {
        TGenerationSource kind;
        const char* method;
    } cases[] = {{TGenerationSource::BankCode, "BANK CODE"},
                 {TGenerationSource::CurrentEmployees, "EMPLOYER CODE"},
                 {TGenerationSource::LastBatch, "LAST PRD BATCH"},
                 {TGenerationSource::CustomQuery, "CUSTOM QUERY"},
                 {TGenerationSource::ImportFile, "IMPORT"},
                 {TGenerationSource::AllMembers, "ALL MEMBERS"},
                 {TGenerationSource::QeraStar, "ALL MEMBERS"}};  // the service leaves it as it was
    for (const TCase& c : cases) {
        generate->RecordAutogenMethod(c.kind, QStringLiteral("B1"));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYROLL_BATCH where PAYROLL_BATCH_TABLE_ID = 1 and "
                                       "LAST_AUTOGEN_METHOD = '%1'")
                                .arg(QString::fromLatin1(c.method))),
                  1)
                << c.method;
    }
    // Every call passes B1, so this shows that the code was stored and outlasted the later calls,
    // not which method stored it.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYROLL_BATCH where BANK_CODE = 'B1'")), 1);
}

TEST_F(PayrollGenerateTest, TheWizardsMemberListsFindTheirMembers) {
    // Member 23 is the one that the lists of active members must leave out.
    Exec("update MEMBER set MEMBER_STATUS_CODE = 'I' where MEMBER_TABLE_ID = 23");
    // The doubled quote is SQL's escape, so the stored code is B'1. Such a value would break a
    // statement built by pasting it in, so the list has to pass it as a parameter.
    Exec("update MEMBER set BANK_CODE = 'B''1' where MEMBER_TABLE_ID in (22, 24)");
    // Two finalized batches of one employer: member 25 is only in the older, 21 and 23 are in the
    // later. If 25 shows up in the result, batches before the last were read too.
    Exec("insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, EMPLOYER_CODE) values (5, 'T', "
         "'OLD', 'OTHER')");
    Exec("insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, EMPLOYER_CODE) values (6, 'T', "
         "'LAST', 'OTHER')");
    Exec("insert into WORKING_FEE (WORKING_FEE_TABLE_ID, MEMBER_TABLE_ID, PAYROLL_BATCH_TABLE_ID) values (50, 25, 5)");
    Exec("insert into WORKING_FEE (WORKING_FEE_TABLE_ID, MEMBER_TABLE_ID, PAYROLL_BATCH_TABLE_ID) values (51, 21, 6)");
    Exec("insert into WORKING_FEE (WORKING_FEE_TABLE_ID, MEMBER_TABLE_ID, PAYROLL_BATCH_TABLE_ID) values (52, 23, 6)");
    auto members = [this](const TMemberListStatement& list) {
        TQuery query;
        query.SetDatabaseName(TestDatabaseName());
        // The order is added here to make the results comparable. It sorts by the statement's
        // first column, which must be the member key, and the statement may not end in an order of
        // its own.
        query.SetSQLText(list.Sql + QStringLiteral("\norder by 1"));
        for (const auto& [name, value] : list.Params)
            query.ParamByName(name).SetAsString(value.toString());
        query.Open();
        QList<int> keys;
        for (; !query.Eof(); query.Next())
            keys << query.Fields()[0]->AsInteger();
        return keys;
    };
    using namespace gen_payments;
    // The flag limits the list to active members: 23 is in the first result and gone from the
    // second. Members 22 and 24 work elsewhere and are in neither.
    EXPECT_EQ(members(CurrentEmployees(QStringLiteral("OTHER"), false)), (QList<int>{21, 23, 25}));
    EXPECT_EQ(members(CurrentEmployees(QStringLiteral("OTHER"), true)), (QList<int>{21, 25}));
    EXPECT_EQ(members(MembersWithBankCode(QStringLiteral("B'1"), false)), (QList<int>{22, 24}));
    EXPECT_EQ(members(LastBatchMembers(QStringLiteral("OTHER"), false)), (QList<int>{21, 23}));
    EXPECT_EQ(members(LastBatchMembers(QStringLiteral("OTHER"), true)), (QList<int>{21}));
    EXPECT_EQ(members(AllActiveMembers()), (QList<int>{kMember, 21, 22, 24, 25}));
}

TEST_F(PayrollGenerateTest, AnEmployeeIDLookupMakesItsIndexWhenTheDatabaseLacksIt) {
    // Finds any index on MEMBER that contains EMPLOYEE_ID, whatever its name, so a duplicate made
    // under another name would show. The exists clause counts each index once, however many
    // columns it has.
    const QString indices = QStringLiteral(
            "select count(*) from RDB$INDICES where RDB$RELATION_NAME = 'MEMBER' and exists (select 1 from "
            "RDB$INDEX_SEGMENTS s where s.RDB$INDEX_NAME = RDB$INDICES.RDB$INDEX_NAME and s.RDB$FIELD_NAME = "
            "'EMPLOYEE_ID')");
    // The schema's index is the one the lookup looks for: nothing more is made.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'IDX_EMPLOYEE_ID'")), 1);
    generate->EnsureEmployeeIDIndex();
    EXPECT_EQ(Count(indices), 1);
    // A database without it gets it, once.
    Exec("drop index IDX_EMPLOYEE_ID");
    // The new index has to carry the same name, since that is what the lookup goes by. The
    // repeated call must then find it, because Firebird refuses a second index of the same name.
    generate->EnsureEmployeeIDIndex();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'IDX_EMPLOYEE_ID'")), 1);
    generate->EnsureEmployeeIDIndex();
    EXPECT_EQ(Count(indices), 1);
}

}  // namespace
}  // namespace payroll_test
