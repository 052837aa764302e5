// Billing runs on a table of members priced by the dues-owed rates (IO 43.00 a month, local 15.00 for
// JRN until January 2024 and 16.00 from February, 12.00 for other classes, none for class NOLU),
// reinstatement R-IO 50.00, an assessment 'AS'; statements for March 2024.
#include "entry/billing/BillingRun.h"
#include "entry/arrears/ArrearsReports.h"
#include "entry/billing/BillingLetters.h"
#include "entry/receipts/ReceiptMailer.h"

#include "db/access/NoBDE.h"
#include "support/DuesOwedRows.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <optional>
#include <stdexcept>

namespace {

// Fills a small membership database, builds billing runs on it and checks the work rows they leave
// in AUTO_BILLING_TEMP_MASTER and AUTO_BILLING_TEMP_DETAIL, then mails letters from such rows. A
// test adjusts definition and settings, calls Build, and reads the outcome through Items, Total,
// Count or the returned result. The report number ties the steps together: Build takes a new one,
// Items selects by it, and the mailing carries it to the letter mailer. The mail tests need the
// recording report writer installed and a run built with e-mail on before Send is called. The
// closing address test needs no database.
const QDate kMarch(2024, 3, 31);

class BillingRunTest : public NoBDEFixture {
protected:
    // The base fixture goes first because the inserts below and the run use the database it sets
    // up.
    void SetUp() override {
        NoBDEFixture::SetUp();
        for (const char* sql : test_rows::kDuesOwedRates)
            Exec(QString::fromLatin1(sql));
        // The formula exists but its amount is 0. GOLD's local part therefore works out at 0.00,
        // which is the case of an item that must be left off the statement.
        Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
             "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 3, 'NOLU', '2023-01-01', 'A', 0)");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE, ACTIVE_CHARGE) values ('R-IO', "
             "'REINSTATEMENT IO', 'O', 'T')");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
             "USE_LOOKUP_VALUE) values ('R-IO', 1, 'T', 'T', 'F')");
        // The item does not use a lookup value, so its amount stands under 'DEFAULT' and not under
        // a job class. One formula dated 2020 covers the periods used in these tests.
        Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
             "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('R-IO', 1, 'DEFAULT', '2020-01-01', 'A', 50.00)");
        // key, name, class, paid thru ('D'; empty none), credit
        struct Row {
            int key;
            const char* name;
            const char* jobClass;
            // A nullptr means that no MEMBER_PAYMENT_DATE row is written for 'D'. That is not the
            // same as a very old date: Build then reports an exception instead of counting months.
            const char* paidThru;
            int credit;
        };
        // Measured to March 2024, ABEL is three months behind, FOSS four, EGAN and GOLD one; CRUZ
        // and DALE are paid up and BORG has no date. The expected amounts, selections and row
        // counts below rest on these distances, so a changed date or an added member affects
        // several tests.
        for (const Row& r : {Row{1, "ABEL", "JRN", "2023-12-31", 0}, Row{2, "BORG", "JRN", nullptr, 0},
                             Row{3, "CRUZ", "JRN", "2024-03-31", 0}, Row{4, "DALE", "JRN", "2024-03-31", 0},
                             Row{5, "EGAN", "JRN", "2024-02-29", 200}, Row{6, "FOSS", "JRN", "2023-11-30", 0},
                             Row{7, "GOLD", "NOLU", "2024-02-29", 0}}) {
            // The card number is made from the key, so key 3 gets C3. A later test recognises CRUZ
            // in an exception by that card.
            Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MEMBER_STATUS_CODE, "
                                "MEMBER_TYPE_CODE, JOB_CLASS_CODE, CARD_NUMBER, CREDIT_BALANCE, ADDRESS_1, CITY, STATE, "
                                "ZIP) values (?, ?, 'ANN', 'A', 'A', ?, ?, ?, '1 Main St', 'Tromso', 'NO', '9000')"),
                 {r.key, QString::fromLatin1(r.name), QString::fromLatin1(r.jobClass), QStringLiteral("C%1").arg(r.key),
                  r.credit});
            if (r.paidThru)
                Exec(QStringLiteral("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) "
                                    "values (?, 'D', ?)"),
                     {r.key, QDate::fromString(QString::fromLatin1(r.paidThru), Qt::ISODate)});
        }
        // DALE: an unpaid assessment of 4.00; the definition adds 6.00 of the same code.
        Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_AMOUNT, "
             "PAID_THRU_DATE, APPLIED) values (900, 4, 'AS', '2024-01-10', 4.00, '2024-01-31', 'F')");
        run = std::make_unique<TBillingRun>(*database_);
        // One date serves the different periods, so a member's distance in months is the same for
        // basic dues, reinstatement and working dues.
        settings.BasicDuesPeriod = settings.ReinstatementPeriod = settings.WorkingDuesPeriod = kMarch;
        settings.WorkingPeriod = kMarch;
    }
    // The run was made from *database_, so it is released before the base fixture takes the
    // database down.
    void TearDown() override {
        run.reset();
        NoBDEFixture::TearDown();
    }
    // code -> amount of each member's items, members by key.
    std::map<int, std::map<QString, double>> Items() {
        std::map<int, std::map<QString, double>> items;
        // Selecting by the run's current report number keeps rows of other runs out. A repeated
        // code would overwrite the earlier amount and not add to it, so DALE's expected 10.00 can
        // only come from a single merged row, not from rows of 4.00 and 6.00.
        for (const auto& row : Rows(QStringLiteral("select MEMBER_TABLE_ID, CHARGE_CODE, cast(CHARGE_AMOUNT as double precision) from "
                                                   "AUTO_BILLING_TEMP_DETAIL where REPORT_ID = ?"),
                                    {run->ReportID()}))
            items[row[0].toInt()][row[1].toString()] = row[2].toDouble();
        return items;
    }
    // This selects by member alone, without a report number. It gives a clear answer because Build
    // removes the rows of the run before, leaving one master row for a member.
    double Total(int member) {
        return Scalar(QStringLiteral("select cast(TOTAL_OWED as double precision) from AUTO_BILLING_TEMP_MASTER where MEMBER_TABLE_ID = ?"),
                      {member})
                .toDouble();
    }
    using NoBDEFixture::Exec;
    using NoBDEFixture::Scalar;
    // Functions declared here hide the base fixture's functions of the same name. The two using
    // lines above bring those back, so both the short forms and the ones with parameters can be
    // called.
    void Exec(const QString& sql, const std::vector<QVariant>& params) { db_->Exec(sql, params); }
    void Exec(const char* sql) { db_->Exec(QString::fromLatin1(sql)); }
    QVariant Scalar(const QString& sql, const std::vector<QVariant>& params) { return db_->Scalar(sql, params); }
    std::vector<std::vector<QVariant>> Rows(const QString& sql, const std::vector<QVariant>& params) {
        return db_->Rows(sql, params);
    }
    // The argument is pasted in after "from", so it may carry a where clause as well as the table
    // name.
    int Count(const char* tableAndCondition) {
        return Scalar(QStringLiteral("select count(*) from ") + QString::fromLatin1(tableAndCondition)).toInt();
    }

    std::unique_ptr<TBillingRun> run;
    // GoogleTest makes a new fixture object for each test, so definition and settings start from
    // their defaults there. Within one test they carry over from one Build to the next.
    TBillingDefinition definition;
    TBillingRunSettings settings;
};

TEST_F(BillingRunTest, EachMemberGetsTheItemsTheDefinitionAsksFor) {
    // Basic dues and unpaid charges are not switched on here. The D amounts and DALE's stored 4.00
    // in the expected items show that both are on by default.
    definition.IncludeReinstatement = true;
    definition.AdditionalCharges.push_back({QStringLiteral("AS"), TMoney::FromUnits(6)});
    const TBillingResult result = run->Build(definition, settings);
    // BORG is counted among the seven even though that member ends as an exception without a
    // statement.
    EXPECT_EQ(result.Members, 7);
    using Items_ = std::map<QString, double>;
    const std::map<int, Items_> expected = {
            // three months, the local rate changing in February
            {1, Items_{{"D", 129.00}, {"D3", 47.00}, {"AS", 6.00}}},
            // paid up: only the additional charge
            {3, Items_{{"AS", 6.00}}},
            // an unpaid and an additional charge of one code make one row
            {4, Items_{{"AS", 10.00}}},
            {5, Items_{{"D", 43.00}, {"D3", 16.00}, {"AS", 6.00}}},
            // four months behind: reinstatement
            {6, Items_{{"D", 172.00}, {"D3", 62.00}, {"R-IO", 50.00}, {"AS", 6.00}}},
            // a local part of 0 is not printed
            {7, Items_{{"D", 43.00}, {"AS", 6.00}}},
    };
    // Comparing whole maps also rules out extras: BORG must be absent, and ABEL, three months
    // behind, must have no R-IO item.
    EXPECT_EQ(Items(), expected);
    // No basic dues paid-thru date: an exception and no statement.
    ASSERT_EQ(result.Exceptions.size(), 1u) << "basic dues and reinstatement both miss it: noted once";
    EXPECT_EQ(result.Exceptions[0].Problem, QStringLiteral("No Basic Dues Paid-thru date"));
    EXPECT_EQ(result.Exceptions[0].Name, QStringLiteral("BORG, ANN"));
    // ABEL owes January to March: 3 x 43.00 = 129.00 in IO dues, 15.00 + 16.00 + 16.00 = 47.00 in
    // local dues, and 6.00 for the assessment, 182.00 together.
    EXPECT_EQ(Total(1), 182.00);
    // A credit larger than the items: a negative total.
    EXPECT_EQ(Total(5), 65.00 - 200.00);
}

TEST_F(BillingRunTest, WorkingDuesAndDeathBenefitsUpToTheCurrentCount) {
    // The charge type, its item and its formula together give working dues of a flat 25.00 a
    // month, whatever the job class.
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE, ACTIVE_CHARGE) values ('W', "
         "'WORKING DUES', 'M', 'T')");
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, USE_LOOKUP_VALUE) "
         "values ('W', 1, 'T', 'T', 'F')");
    Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
         "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('W', 1, 'DEFAULT', '2023-01-01', 'A', 25.00)");
    // ABEL: working dues paid through January, death benefits through the 2nd; CRUZ: no working dues row
    // (an exception); DALE: not in the death benefit (-999).
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (1, 'W', '2024-01-31')");
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_COUNT) values (1, 'DB', 2)");
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (4, 'W', '2024-03-31')");
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_COUNT) values (4, 'DB', -999)");
    definition.QueryMethod = QStringLiteral("S");
    // The query returns whole MEMBER rows. The selection needs the MEMBER_TABLE_ID column among
    // them and accepts the others.
    definition.SelectQuery = QStringLiteral("select * from MEMBER where MEMBER_TABLE_ID in (1, 3, 4)");
    definition.IncludeBasicDues = false;
    definition.IncludeWorkingDues = true;
    definition.IncludeDeathBenefit = true;
    // With unpaid charges left on, DALE's stored assessment of 4.00 would appear and the expected
    // map would no longer hold ABEL alone.
    definition.UseUnpaidCharges = false;
    settings.CurrentDBCount = 4;
    const TBillingResult result = run->Build(definition, settings);
    using Items_ = std::map<QString, double>;
    // ABEL owes February and March, 2 x 25.00 = 50.00, and death benefits 3 and 4, 2 x 10.00 =
    // 20.00. DALE owes neither. CRUZ has no death benefit row, which alone would count from 0, but
    // the working dues exception keeps that member's items out altogether.
    EXPECT_EQ(Items(), (std::map<int, Items_>{{1, Items_{{"W", 50.00}, {"DB", 20.00}}}}));
    ASSERT_EQ(result.Exceptions.size(), 1u);
    EXPECT_EQ(result.Exceptions[0].Problem, QStringLiteral("No Working Dues Paid-thru date"));
    EXPECT_EQ(result.Exceptions[0].CardNumber, QStringLiteral("C3"));
}

TEST_F(BillingRunTest, DeathBenefitParticipantsByCountOrByTheParticipantField) {
    // key, DB_PARTICIPANT (null: not set), "DB" paid-thru count (nullopt: no row); the current count is 5,
    // whose own rate (kept under "0005") the members before it owe.
    struct Member {
        int key;
        const char* participant;
        // An empty optional and -999 are different cases: without a row the member owes from the
        // first count, while -999 takes the member out when participation goes by count.
        std::optional<int> count;
    };
    for (const Member& m : {Member{1, nullptr, std::nullopt}, Member{3, "T", 3}, Member{4, "F", 2},
                            Member{5, "T", std::nullopt}, Member{6, "T", 5},
                            Member{7, nullptr, -999}}) {
        // For a null participant the column is left unset, so members 1 and 7 test a field nobody
        // filled in, as distinct from the 'F' of member 4.
        if (m.participant)
            Exec(QStringLiteral("update MEMBER set DB_PARTICIPANT = ? where MEMBER_TABLE_ID = ?"),
                 {QString::fromLatin1(m.participant), m.key});
        if (m.count)
            Exec(QStringLiteral("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_COUNT) "
                                "values (?, 'DB', ?)"),
                 {m.key, *m.count});
    }
    definition.QueryMethod = QStringLiteral("S");
    definition.SelectQuery = QStringLiteral("select * from MEMBER where MEMBER_TABLE_ID in (1, 3, 4, 5, 6, 7)");
    definition.IncludeBasicDues = false;
    definition.IncludeDeathBenefit = true;
    definition.UseUnpaidCharges = false;
    settings.CurrentDBCount = 5;
    using Items_ = std::map<QString, double>;
    // The same members are billed twice with one switch changed. Member 4 shows the difference
    // best: count 2 makes 10.00 + 10.00 + 12.00 = 32.00 by count, and nothing by field because the
    // field is 'F'.
    const struct {
        bool useField;
        std::map<int, Items_> expected;
    } cases[] = {
            // By count: no row counts as 0 (counts 1 to 5: 4 x 10.00 + 12.00), -999 takes no part, the
            // field is not looked at, a member at the current count owes nothing.
            {false, {{1, Items_{{"DB", 52.00}}}, {3, Items_{{"DB", 22.00}}}, {4, Items_{{"DB", 32.00}}},
                     {5, Items_{{"DB", 52.00}}}}},
            // By field: only the members ticked take part, from their own count.
            {true, {{3, Items_{{"DB", 22.00}}}, {5, Items_{{"DB", 52.00}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.useField ? "by field" : "by count");
        settings.UseNewDBParticipantField = c.useField;
        // The second pass builds on the same run object. Items then reads the new report number,
        // so the rows of the first pass cannot be mistaken for its result.
        const TBillingResult result = run->Build(definition, settings);
        EXPECT_TRUE(result.Exceptions.empty());
        EXPECT_EQ(Items(), c.expected);
    }
}

// CRUZ and DALE are paid through March, and without unpaid charges they have no items at all. They
// get a master row once CreateAllStatements is set, whereas BORG's missing date outweighs that
// setting.
TEST_F(BillingRunTest, NoStatementWithoutItemsUnlessAskedAndNeverWithAnException) {
    definition.UseUnpaidCharges = false;
    run->Build(definition, settings);
    EXPECT_EQ(Count("AUTO_BILLING_TEMP_MASTER where MEMBER_TABLE_ID in (3, 4)"), 0);
    definition.CreateAllStatements = true;
    run->Build(definition, settings);
    EXPECT_EQ(Count("AUTO_BILLING_TEMP_MASTER where MEMBER_TABLE_ID in (3, 4)"), 2);
    EXPECT_EQ(Count("AUTO_BILLING_TEMP_MASTER where MEMBER_TABLE_ID = 2"), 0);
    // Six is the seven members less BORG. This count has no report number in it, so rows left from
    // the first Build would raise it.
    EXPECT_EQ(Count("AUTO_BILLING_TEMP_MASTER"), 6) << "the first run's rows are gone";
}

TEST_F(BillingRunTest, PresetsSelectExactlyOrAtLeastNMonthsInArrears) {
    struct TCase {
        const char* method;
        int months;
        std::vector<int> members;
    };
    // 'M' takes the active members and needs no months, 'R' takes those exactly N months behind
    // and 'O' those N or more. So 'R' with 3 finds ABEL alone, while 'O' with 3 also finds FOSS at
    // four. BORG has no date to measure from and appears under 'M' only.
    for (const TCase& c : {TCase{"M", 0, {1, 2, 3, 4, 5, 6, 7}}, TCase{"R", 1, {5, 7}}, TCase{"R", 3, {1}},
                           TCase{"O", 3, {1, 6}}, TCase{"O", 1, {1, 5, 6, 7}}}) {
        definition.PresetMethod = QString::fromLatin1(c.method);
        definition.PresetMonths = c.months;
        std::vector<int> members = run->SelectMembers(definition, settings);
        // The test fixes which members are chosen, not the order in which they come back.
        std::sort(members.begin(), members.end());
        EXPECT_EQ(members, c.members) << c.method << c.months;
    }
    // Zero is accepted with 'M' above but refused with 'O', so a definition whose number of months
    // was not filled in raises an error and does not select anybody.
    definition.PresetMethod = QStringLiteral("O");
    definition.PresetMonths = 0;
    EXPECT_THROW(run->SelectMembers(definition, settings), EBillingSelection);
}

TEST_F(BillingRunTest, AStoredSqlRunsOnlyAsOneReadOnlySelect) {
    definition.QueryMethod = QStringLiteral("S");
    definition.SelectQuery = QStringLiteral("select MEMBER_TABLE_ID from MEMBER where LAST_NAME starting with 'A'");
    EXPECT_EQ(run->SelectMembers(definition, settings), (std::vector<int>{1}));
    // These cover a plain delete, a plain update, a second statement hidden behind a valid select,
    // and a block that does its work inside one statement. Checking the first word alone would let
    // the third one through.
    for (const char* sql : {"delete from MEMBER", "update MEMBER set LAST_NAME = 'X'",
                            "select MEMBER_TABLE_ID from MEMBER; delete from MEMBER",
                            "execute block as begin delete from MEMBER; end"}) {
        definition.SelectQuery = QString::fromLatin1(sql);
        EXPECT_THROW(run->SelectMembers(definition, settings), EBillingSelection) << sql;
    }
    // One count catches both kinds of damage: a delete would lower the number of rows, and the
    // update would give them the name left out here.
    EXPECT_EQ(Count("MEMBER where LAST_NAME <> 'X'"), 7);
    definition.SelectQuery = QStringLiteral("select LAST_NAME from MEMBER");
    // A try block is used because the message matters here, not just the type. Without an
    // exception the next line marks the test as failed.
    try {
        run->SelectMembers(definition, settings);
        ADD_FAILURE() << "a list without the member key";
    } catch (const EBillingSelection& e) {
        EXPECT_EQ(e.Message(), TBillingRun::kNoMemberKey);
    }
    // A valid select that finds nobody is an error too, so the caller does not go on with an empty
    // run.
    definition.SelectQuery = QStringLiteral("select MEMBER_TABLE_ID from MEMBER where MEMBER_TABLE_ID < 0");
    EXPECT_THROW(run->SelectMembers(definition, settings), EBillingSelection);
}

TEST_F(BillingRunTest, TheWorkRowsGoAtTheNextRunAndOnClosing) {
    run->Build(definition, settings);
    // The number is kept now because ReportID gives that of the latest run after the second Build.
    const int first = run->ReportID();
    EXPECT_GT(Count("AUTO_BILLING_TEMP_DETAIL"), 0);
    run->Build(definition, settings);
    EXPECT_NE(run->ReportID(), first);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from AUTO_BILLING_TEMP_MASTER where REPORT_ID = ?"), {first}).toInt(), 0);
    // This is the clean-up without a following run. Both tables must end empty, since a detail row
    // without its master would belong to no statement.
    run->DeleteWorkRows();
    EXPECT_EQ(Count("AUTO_BILLING_TEMP_MASTER"), 0);
    EXPECT_EQ(Count("AUTO_BILLING_TEMP_DETAIL"), 0);
}

TEST_F(BillingRunTest, TwoAttachmentsGetTwoReportNumbers) {
    TDatabase other;
    other.DatabaseName = QStringLiteral("BillingSecondAttachment");
    other.AliasName = QStringLiteral("OVTEST");
    other.Open();
    // The second run works on its own connection. Rows of different runs are told apart by report
    // number, so two users drawing the same number would read each other's statements.
    TBillingRun second(other);
    const int a = run->NewReportNumber();
    const int b = second.NewReportNumber();
    EXPECT_NE(a, b);
    other.Close();
}

// The letters' e-mail addresses: the home address when it passes the check and the member is not
// coded "NO EMAIL BILLING"; none unless the letters are e-mailed.
TEST_F(BillingRunTest, StatementsCarryTheAddressesTheLettersGoTo) {
    Exec("update MEMBER set HOME_E_MAIL = 'abel@example.org' where MEMBER_TABLE_ID = 1");
    Exec("update MEMBER set HOME_E_MAIL = 'not an address' where MEMBER_TABLE_ID = 3");
    Exec("update MEMBER set HOME_E_MAIL = 'dale@example.org' where MEMBER_TABLE_ID = 4");
    // DALE's address would pass the check, so this code alone keeps it out. EGAN gets a different
    // code below to show that having some code is not enough.
    Exec("insert into MEMBER_CODE (MEMBER_TABLE_ID, CATEGORY_CODE) values (4, 'NO EMAIL BILLING')");
    Exec("update MEMBER set HOME_E_MAIL = 'egan@example.org' where MEMBER_TABLE_ID = 5");
    Exec("insert into MEMBER_CODE (MEMBER_TABLE_ID, CATEGORY_CODE) values (5, 'OTHER')");
    // CRUZ is paid up and would otherwise have no statement. With one, the missing address must
    // come from the failed check and not from a missing row.
    definition.CreateAllStatements = true;
    // The check is set before Build because the addresses are stored while the statements are
    // made. This simple rule lets 'not an address' fail for want of an @.
    run->EmailAddressIsValid = [](const QString& address) { return address.contains(u'@'); };
    auto addresses = [this] {
        std::map<int, QString> found;
        for (const auto& row : Rows(QStringLiteral("select MEMBER_TABLE_ID, EMAIL_ADDRESS from AUTO_BILLING_TEMP_MASTER "
                                                   "where REPORT_ID = ? and EMAIL_ADDRESS is not null"),
                                    {run->ReportID()}))
            found[row[0].toInt()] = row[1].toString();
        return found;
    };
    run->Build(definition, settings);
    EXPECT_TRUE(addresses().empty()) << "printed letters only: no address is kept";
    settings.EmailLetters = true;
    run->Build(definition, settings);
    const std::map<int, QString> expected = {{1, QStringLiteral("abel@example.org")},
                                             {5, QStringLiteral("egan@example.org")}};
    EXPECT_EQ(addresses(), expected);
}

// The report viewer writes each letter as a small file and records what it was asked for.
class RecordingPdfReports : public IArrearsReports {
public:
    void Show(const TArrearsReportRequest& request) override { shown.push_back(request); }
    bool WritePdf(const TArrearsReportRequest& request, const QString& fileName) override {
        // The request is recorded before the failure below, so a letter that could not be made
        // still appears in the list.
        written.push_back({request, fileName});
        // The default of -1 matches none of the member keys 1 to 7, so letters succeed unless a
        // test names a member.
        if (request.MemberKeys.contains(failFor))
            return false;
        // A real file is needed because the mailer looks for the attachment on disk. It is closed
        // when the function returns, before the letter is sent.
        QFile file(fileName);
        return file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4\n") > 0;
    }
    std::vector<TArrearsReportRequest> shown;
    std::vector<std::pair<TArrearsReportRequest, QString>> written;
    int failFor = -1;
};

class RecordingMailer : public IReceiptMailer {
public:
    struct TMail {
        QString to, from, subject, body, attachment;
        bool attachmentThere;
    };
    void SendEmailWithAttachment(const QString& to, const QString& from, const QString& subject, const QString& body,
                                 const QString& attachment) override {
        // A refused address throws before anything is recorded, so mails holds just the messages
        // that went out.
        if (to == refuse)
            throw std::runtime_error("the server refused the address");
        // Whether the attachment exists must be noted during the call, because its folder is gone
        // by the time Send returns.
        mails.push_back({to, from, subject, body, attachment, QFileInfo::exists(attachment)});
    }
    bool EmailAddressIsValid(const QString& address) override { return address.contains(u'@'); }
    std::vector<TMail> mails;
    QString refuse;
};

class BillingLetterMailTest : public BillingRunTest {
protected:
    // The addresses and the e-mail setting have to come before Build, which copies them into the
    // statements. ABEL, EGAN and FOSS have both a statement and an address, hence three letters.
    // The mailing takes its report number after Build, when it is known.
    void SetUp() override {
        BillingRunTest::SetUp();
        InstallArrearsReports(&reports);
        Exec("update MEMBER set HOME_E_MAIL = 'abel@example.org' where MEMBER_TABLE_ID = 1");
        Exec("update MEMBER set HOME_E_MAIL = 'egan@example.org' where MEMBER_TABLE_ID = 5");
        Exec("update MEMBER set HOME_E_MAIL = 'foss@example.org' where MEMBER_TABLE_ID = 6");
        settings.EmailLetters = true;
        run->EmailAddressIsValid = [](const QString& address) { return address.contains(u'@'); };
        run->Build(definition, settings);
        mailing.ReportID = run->ReportID();
        mailing.Title = QStringLiteral("Dues statement");
        mailing.Text = QStringLiteral("Your dues are owed.");
        mailing.From = QStringLiteral("office@local.example.org");
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture object goes away.
        InstallArrearsReports(nullptr);
        BillingRunTest::TearDown();
    }
    RecordingPdfReports reports;
    RecordingMailer mailer;
    TBillingMailing mailing;
};

TEST_F(BillingLetterMailTest, EachAddressGetsItsOwnLetterFromAPrivateFolderThatIsRemoved) {
    // A statement file of someone else's in the temporary folder is left alone.
    const QString foreign = QDir::temp().filePath(QStringLiteral("Billing_1.pdf"));
    {
        // The braces close the file before Send runs. Its name is the one ABEL's letter gets, so a
        // mailer writing straight to the temporary folder would overwrite it and then remove it.
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TBillingLetterMailer letters(*database_, mailer);
    letters.PauseMs = 0;
    const int sent = letters.Send(mailing);
    EXPECT_TRUE(QFileInfo::exists(foreign)) << "only the run's own files are removed";
    // The file is removed before the checks below, since a failing ASSERT would leave the test and
    // the file behind.
    QFile::remove(foreign);

    EXPECT_EQ(sent, 3);
    EXPECT_EQ(TBillingLetterMailer::SentText(sent), QStringLiteral("3 emails sent"));
    ASSERT_EQ(mailer.mails.size(), 3u);
    QStringList to;
    for (const auto& mail : mailer.mails) {
        to << mail.to;
        EXPECT_EQ(mail.from, mailing.From);
        EXPECT_EQ(mail.subject, mailing.Title);
        EXPECT_EQ(mail.body, mailing.Text);
        EXPECT_TRUE(mail.attachmentThere) << "the letter exists while it is sent";
        const QFileInfo file(mail.attachment);
        EXPECT_NE(QDir::cleanPath(file.absolutePath()), QDir::cleanPath(QDir::tempPath()))
                << "written in a folder of the sending, not the shared temporary folder";
        // The path is worked out from the name, so it can still be asked for after the folder has
        // been removed.
        EXPECT_FALSE(QFileInfo::exists(file.absolutePath())) << "the folder is gone afterwards";
    }
    to.sort();
    EXPECT_EQ(to, (QStringList{"abel@example.org", "egan@example.org", "foss@example.org"}));
    // Each letter is the run's report filtered on its member.
    for (const auto& [request, fileName] : reports.written) {
        // The size is checked with ASSERT because the following lines read the first key.
        ASSERT_EQ(request.MemberKeys.size(), 1);
        EXPECT_EQ(QFileInfo(fileName).fileName(), QStringLiteral("Billing_%1.pdf").arg(request.MemberKeys[0]));
        EXPECT_TRUE(request.Filters.contains(QStringLiteral("Report_ID = %1").arg(mailing.ReportID)));
        EXPECT_TRUE(request.Filters.contains(QStringLiteral("Member_Table_ID = %1").arg(request.MemberKeys[0])));
    }
}

TEST_F(BillingLetterMailTest, ALetterThatCannotBeMadeOrSentIsToldAndTheOthersGoOn) {
    // The two failures come at different stages: EGAN's letter is not written, and FOSS's is
    // written but refused by the mailer. ABEL's is the one left to count as sent.
    reports.failFor = 5;
    mailer.refuse = QStringLiteral("foss@example.org");
    TBillingLetterMailer letters(*database_, mailer);
    letters.PauseMs = 0;
    QStringList problems;
    letters.Problem = [&problems](const QString& problem) { problems << problem; };
    QString folder;
    // The folder is known only while letters are being written. It is kept here so that its
    // removal can be checked after a sending with failures.
    letters.Written = [&folder](const QString& fileName) { folder = QFileInfo(fileName).absolutePath(); };
    EXPECT_EQ(letters.Send(mailing), 1);
    ASSERT_EQ(mailer.mails.size(), 1u);
    EXPECT_EQ(mailer.mails[0].to, QStringLiteral("abel@example.org"));
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems.contains(TBillingLetterMailer::kNoPdf + QStringLiteral("egan@example.org")));
    // The address must be in the message, followed by a colon; the wording of the cause after it
    // is left open.
    EXPECT_TRUE(problems.filter(QStringLiteral("foss@example.org: ")).size() == 1);
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(BillingLetterMailTest, WithoutAReportWriterNothingIsSent) {
    // This takes away the writer that SetUp installed. Send must then throw and not mail messages
    // without their letter.
    InstallArrearsReports(nullptr);
    TBillingLetterMailer letters(*database_, mailer);
    letters.PauseMs = 0;
    EXPECT_ANY_THROW(letters.Send(mailing));
    EXPECT_TRUE(mailer.mails.empty());
}

TEST(BillingLocalAddress, TheLocalUnionsAddressBlock) {
    struct Case {
        TLocalAddress local;
        const char* expected;
    };
    // The local number loses its leading zeros, so "0048" becomes 48 and "0000" leaves nothing. An
    // empty second address line is dropped, while an empty first one stays as a blank line. City,
    // state and zip are joined by single spaces, so three empty values leave a line of two spaces.
    for (const Case& c : {Case{{"0048", "1 Quay St", "", "Tromso", "NO", "9000"},
                               "ORVU Local Union 48\r\n1 Quay St\r\nTromso NO 9000"},
                          Case{{"1186", "1 Quay St", "Suite 4", "Bergen", "NO", "5003"},
                               "ORVU Local Union 1186\r\n1 Quay St\r\nSuite 4\r\nBergen NO 5003"},
                          Case{{"0000", "", "", "", "", ""}, "ORVU Local Union \r\n\r\n  "}})
        EXPECT_EQ(BillingLocalAddressText(c.local), QString::fromLatin1(c.expected)) << c.expected;
}

}  // namespace
