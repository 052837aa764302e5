// The officer checks: the number of active officers per required office, each officer's eligibility
// (dues, status, member type, local, in that order), and the month-end problem rows.
#include "shell/officers/OfficerValidation.h"

#include "platform/data/DatabaseError.h"
#include "support/shell/ShellFixture.h"

namespace {

// Prepares an office with local number 2401 and 06/30/2024 as first open period, the two values
// that the local and dues checks are measured against. The helpers below add members, offices and
// the officers who link them; Rule() then builds the object under test. A test that queues a
// dialog answer must do so before the call that shows the dialog.
class OfficerValidation : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Exec("update or insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LocalNumber', '2401') matching (OPTION_CODE)");
        Exec("update or insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('FirstOpenPeriod', '06/30/2024') "
             "matching (OPTION_CODE)");
    }
    // Each member is called Ann Lee, so the card number, C plus the id, is what tells members
    // apart in the messages. A null paidThru writes no payment row at all, and a null memberID
    // stores a database null. Both are cases of their own in the tests.
    void Member(int id, const char* status, const char* type, const char* local, const char* paidThru,
                const char* memberID = "111-22-3333") {
        Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, FIRST_NAME, LAST_NAME, CARD_NUMBER, MEMBER_STATUS_CODE, "
             "MEMBER_TYPE_CODE, LOCAL_CODE) values (?, ?, 'Ann', 'Lee', ?, ?, ?, ?)",
             {id, memberID ? QVariant(QString::fromLatin1(memberID)) : QVariant(), QStringLiteral("C%1").arg(id),
              QString::fromLatin1(status), QString::fromLatin1(type), QString::fromLatin1(local)});
        if (paidThru)
            Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (?, 'D', ?)",
                 {id, QDate::fromString(QString::fromLatin1(paidThru), Qt::ISODate)});
    }
    // SORT_ORDER is 1 for each office, so it can't put one office before another. The office is
    // required unless "F" is passed.
    void Office(const char* code, const char* description, int occupants, const char* required = "T") {
        Exec("insert into OFFICE (OFFICE_CODE, DESCRIPTION, NO_OCCUPANTS, SORT_ORDER, IO_REQUIRED) values (?, ?, ?, 1, ?)",
             {QString::fromLatin1(code), QString::fromLatin1(description), occupants, QString::fromLatin1(required)});
    }
    // The key serves as the officer's SORT_ORDER too, so keys that go up also give the officers a
    // fixed order. The member and the office are to be added first.
    void Officer(int key, int member, const char* office, const char* inactive = "F") {
        Exec("insert into MEMBER_OFFICE (MEMBER_OFFICE_TABLE_ID, MEMBER_TABLE_ID, OFFICE_CODE, SORT_ORDER, INACTIVE_OFFICER) "
             "values (?, ?, ?, ?, ?)",
             {key, member, QString::fromLatin1(office), key, QString::fromLatin1(inactive)});
    }
    // The null date stands for no open per capita screen, so the reference period comes from the
    // FirstOpenPeriod option. A test that needs the screen's period replaces this function.
    std::unique_ptr<TOfficerValidation> Rule() {
        auto rule = std::make_unique<TOfficerValidation>(Station());
        rule->OpenPerCapitaPeriod = [] { return QDate(); };
        return rule;
    }
};

TEST_F(OfficerValidation, EligibilityNamesEachProblemInOrder) {
    struct Case {
        const char* status;
        const char* type;
        const char* local;
        const char* paidThru;
        const char* problems;
    };
    // Dues are measured in whole months up to 06/30/2024. Paid through March is 3 months behind
    // and passes; paid through February is 4 months behind and is delinquent. Status M passes even
    // with a date in 2019. In the last rows several problems are joined with a comma in the order
    // dues, status, member type, local. The letter before "not a member of" is the member type, as
    // the row with status R and type J shows.
    const Case cases[] = {
        {"A", "A", "2401", "2024-03-31", ""},
        {"A", "BA", "2401", "2024-06-30", ""},
        {"A", "A", "2401", "2024-02-29", "Delinquent in Dues (4 months in arrears)"},
        {"M", "A", "2401", "2019-01-31", ""},
        {"P", "A", "2401", "2024-05-31", "Invalid Status - Probationary(D)"},
        {"A", "A", "2401", nullptr, "No Valid Paid Thru Date"},
        {"A", "J", "2401", "2024-05-31", "J member type not eligible for union office"},
        {"A", "A", "77", "2024-05-31", "A not a member of ORVU Local 2401"},
        {"Q", "A", "2401", "2024-05-31", ""},  // an unknown status counts, but has no text of its own
        {"R", "J", "77", "2023-12-31",
         "Delinquent in Dues (6 months in arrears), Invalid Status - Retired(R), J member type not eligible for union "
         "office, J not a member of ORVU Local 2401"},
        {"D", "A", "2401", nullptr, "No Valid Paid Thru Date, Invalid Status - Deceased(D)"},
    };
    auto rule = Rule();
    int id = 0;
    for (const Case& c : cases) {
        // Each case adds a new member with the next id to the same database, so the card number in
        // a failure message, such as C3, points to the third row.
        Member(++id, c.status, c.type, c.local, c.paidThru);
        const QString expected = QString::fromLatin1(c.problems);
        const QString got = rule->GetOfficerEligibilityString(QString::number(id), false);
        // An eligible officer gives a wholly empty string. Status Q gives the name and dash with
        // nothing after them, so a caller that tests for an empty string still counts it as a
        // problem.
        if (QString::fromLatin1(c.status) == QLatin1String("Q"))
            EXPECT_EQ(got, QStringLiteral("Ann Lee (C%1) - ").arg(id)) << "status Q";
        else
            EXPECT_EQ(got, expected.isEmpty() ? QString() : QStringLiteral("Ann Lee (C%1) - ").arg(id) + expected)
                << c.status << " " << c.type << " " << c.local << " " << (c.paidThru ? c.paidThru : "no date");
    }
}

TEST_F(OfficerValidation, TheOpenPerCapitaScreensPeriodIsTheReference) {
    Member(1, "A", "A", "2401", "2024-03-31");
    auto rule = Rule();
    EXPECT_EQ(rule->GetOfficerEligibilityString("1", false), QString());
    // Moves the reference one month on, from June to July: the date in March is now 4 months
    // behind instead of 3, which is enough to be delinquent. The same rule object notices the
    // change, so the function is asked again on each call.
    rule->OpenPerCapitaPeriod = [] { return QDate(2024, 7, 31); };
    EXPECT_EQ(rule->GetOfficerEligibilityString("1", false), "Ann Lee (C1) - Delinquent in Dues (4 months in arrears)");
}

TEST_F(OfficerValidation, AReferencePeriodOfZeroOrOneThatCannotBeReadIsRefused) {
    Member(1, "A", "A", "2401", "2024-03-31");
    Member(2, "A", "A", "2401", nullptr);
    auto rule = Rule();
    // A zero, an empty value, plain text and a date with month 13 must all end in the same error.
    // If any of them were taken as a date, the arrears would be counted from a wrong month.
    for (const char* stored : {"0", "", "not a period", "13/45/2024"}) {
        SCOPED_TRACE(stored);
        Exec("update OPTION_VALUE set OPTION_VALUE = ? where OPTION_CODE = 'FirstOpenPeriod'", {QString::fromLatin1(stored)});
        try {
            rule->GetOfficerEligibilityString("1", false);
            // Reached when nothing was thrown; without it, a silent pass would go unnoticed,
            // because the message is checked in the catch alone.
            ADD_FAILURE() << "the officer passed without a reference period";
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), "One of the dates in a call to periodcount was 0");
        }
        // Without a paid-through date there is nothing to measure.
        EXPECT_EQ(rule->GetOfficerEligibilityString("2", false), "Ann Lee (C2) - No Valid Paid Thru Date");
    }
}

TEST_F(OfficerValidation, OfficeCountsAreCheckedForRequiredOfficesOnly) {
    // Four outcomes in one run: PRES has 2 officers for 1 place, VP has 0 because its one officer
    // is inactive, TRUSTEE has 0 of 3 but isn't required, and FS has exactly 1. The first two must
    // be reported, the others not.
    Office("PRES", "President", 1);
    Office("VP", "Vice President", 1);
    Office("TRUSTEE", "Trustee", 3, "F");
    Office("FS", "Financial Secretary", 1);
    for (int id : {1, 2, 3})
        Member(id, "A", "A", "2401", "2024-06-30");
    Officer(1, 1, "PRES");
    Officer(2, 2, "PRES");
    Officer(3, 3, "VP", "T");  // inactive: neither counted nor tested
    Officer(4, 3, "FS");
    TDialogTestHook::Push(mrOk);
    // With these arguments the call runs as at month end: it shows the problems and also writes
    // them to OFFICER_PROBLEM. The result is false as soon as a count is wrong.
    EXPECT_FALSE(Rule()->ValidateOfficersEntered(false, true, true));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    const QString text = TDialogTestHook::Shown()[0].text;
    EXPECT_TRUE(text.startsWith(TOfficerValidation::OfficeCountMessageHead()));
    // Each problem begins with its own carriage return, so the lines follow the head of the
    // message without further separators.
    EXPECT_TRUE(text.contains("\rOffice: President - Number entered (2) is higher than number allowed (1)."));
    EXPECT_TRUE(text.contains("\rOffice: Vice President - Number entered (0) is lower than number required (1)."));
    EXPECT_FALSE(text.contains("Office: Trustee"));
    EXPECT_FALSE(text.contains("Office: Financial Secretary"));
    // A wrong count belongs to an office and not to a person, so its row has no member number.
    EXPECT_EQ(Count("OFFICER_PROBLEM where MEMBER_ID is null or MEMBER_ID = ''"), 2);
    // The table keeps the office code, VP, while the message shows the description, Vice
    // President.
    EXPECT_EQ(Scalar("select PROBLEM from OFFICER_PROBLEM where OFFICE = 'VP'").toString(),
              "Number entered (0) is lower than number required (1).");
    // The rows were written in a transaction that must be finished by the time the call returns.
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(OfficerValidation, TheSetupButtonOpensTheOfficersScreenAndItsResultDecides) {
    Office("PRES", "President", 1);
    auto rule = Rule();
    int opened = 0;
    // The comma expression counts the call and then returns 0 as the result of the screen.
    rule->OpenIOOfficerForm = [&] { return ++opened, 0; };
    TDialogTestHook::Push(mrYes);
    // PRES still has no officer when the screen closes, so a new count would fail. The true comes
    // from the 0 that the screen returned.
    EXPECT_TRUE(rule->ValidateOfficersEntered(true, true, false));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(TDialogTestHook::Shown()[0].buttons, mbYesNo);
    EXPECT_EQ(Count("OFFICER_PROBLEM"), 0) << "only month-end runs write problems";
    TDialogTestHook::Push(mrNo);
    // Answering No leaves the problem standing: the result is false and the screen isn't opened a
    // second time.
    EXPECT_FALSE(rule->ValidateOfficersEntered(true, true, false));
    EXPECT_EQ(opened, 1);
}

TEST_F(OfficerValidation, MonthEndRowsNameTheMemberOrAMissingNumber) {
    Office("PRES", "President", 1);
    Office("VP", "Vice President", 1);
    Office("RS", "Recording Secretary", 1);
    Member(1, "A", "A", "2401", "2024-06-30");
    // Three officers, three outcomes: member 1 passes and gets no row, member 2 has the inactive
    // status, and member 3 has neither a paid-through date nor a member number. Each office has
    // its one officer, so the eligibility is what fails.
    Member(2, "I", "A", "2401", "2024-06-30", "222-33-4444");
    Member(3, "A", "A", "2401", nullptr, nullptr);
    Officer(1, 1, "PRES");
    Officer(2, 2, "VP");
    Officer(3, 3, "RS");
    // An old row that the run must remove before it writes its own; otherwise problems already
    // solved would stay in the table.
    Exec("insert into OFFICER_PROBLEM (OFFICE, MEMBER_ID, PROBLEM) values ('OLD', 'x', 'from last month')");
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(Rule()->ValidateOfficerInfo(false));
    const auto rows = Rows("select OFFICE, MEMBER_ID, PROBLEM from OFFICER_PROBLEM order by OFFICE");
    ASSERT_EQ(rows.size(), 2u) << "last month's rows are gone";
    EXPECT_EQ(rows[0][0].toString(), "RS");
    // Member 3 has no number, so a marker text is stored in its place and the row can still be
    // told from an office count, whose number is empty.
    EXPECT_EQ(rows[0][1].toString(), "Missing(2)");
    EXPECT_EQ(rows[0][2].toString(), "Ann Lee (C3) - No Valid Paid Thru Date");
    EXPECT_EQ(rows[1][0].toString(), "VP");
    EXPECT_EQ(rows[1][1].toString(), "222-33-4444");
    const QString text = TDialogTestHook::Shown().back().text;
    // The message lists Vice President first and the rows above begin with RS, because the query
    // sorts by office code. Here a carriage return stands between the entries, with none after the
    // last.
    EXPECT_EQ(text, TOfficerValidation::EligibilityMessageHead() +
                        "Vice President: Ann Lee (C2) - Invalid Status - Inactive(I)\r"
                        "Recording Secretary: Ann Lee (C3) - No Valid Paid Thru Date");
}

TEST_F(OfficerValidation, AProblemRowIsWrittenWholeOrRefused) {
    auto rule = Rule();
    const QString many = QString(300, u'x');
    rule->AddOfficerProblem("PRES", "111-22-3333", many);
    EXPECT_EQ(Scalar("select PROBLEM from OFFICER_PROBLEM").toString(), many) << "a long list of problems is kept whole";
    const struct {
        QString office, memberID, problem;
        // Each row breaks the limit of one field and keeps the others short, so the field named in
        // the error is certain. The member number has 12 characters, one more than the 11 of the
        // number accepted above; the problem has 2001, far beyond the 300 kept whole.
        const char* field;
    } refused[] = {{QString(36, u'P'), "1", "p", "OFFICE"},
                   {"PRES", "111-22-33334", "p", "MEMBER_ID"},
                   {"PRES", "1", QString(2001, u'p'), "PROBLEM"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.field);
        try {
            rule->AddOfficerProblem(c.office, c.memberID, c.problem);
            ADD_FAILURE() << "not refused";
        } catch (const EDatabaseError& e) {
            // The error must name the table and the field, so that the user can tell which value
            // was too long.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("OFFICER_PROBLEM.") + c.field)) << e.what();
        }
    }
    // The one row left is the long problem written at the start.
    EXPECT_EQ(Count("OFFICER_PROBLEM"), 1) << "nothing of a refused row is written";
}

}  // namespace
