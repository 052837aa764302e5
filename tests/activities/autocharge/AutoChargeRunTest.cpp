// The automatic charge run on a fixture database: the charges, items, charge-through dates and the
// charge batch it writes, its groups of 100 members, its error rows and its cancellations.
#include "activities/autocharge/AutoChargeFixture.h"
#include "activities/autocharge/AutoChargeSQL.h"
#include "activities/autocharge/AutoChargeScreenHost.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/SecondAttachment.h"

#include <gtest/gtest.h>

namespace activities::test {

namespace {

// Runs the work and turns its outcome into a string a test can compare: "<abort>" for an EAbort,
// the message for another std::exception, and an empty string when nothing was thrown. The EAbort
// handler has to stand first, so that a silent abort is told apart from an error with a message
// even if EAbort shares the base class. An exception of another kind passes through to the test.
QString ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const EAbort&) {
        return QStringLiteral("<abort>");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// The condition on 'DQ' keeps the join to the payment dates of one charge code, so a member with
// dates for several codes does not come back once per code.
const char* kQuarterQuery =
    "select MEMBER.MEMBER_TABLE_ID, MEMBER_PAYMENT_DATE.CHARGE_THRU_DATE, MEMBER_PAYMENT_DATE.PAID_THRU_DATE "
    "from MEMBER join MEMBER_PAYMENT_DATE on MEMBER_PAYMENT_DATE.MEMBER_TABLE_ID = MEMBER.MEMBER_TABLE_ID "
    "where MEMBER_PAYMENT_DATE.CHARGE_CODE = 'DQ'";

}  // namespace

using AutoChargeRunTest = AutoChargeFixture;

// The words from, where and order by also stand inside a subselect and inside literals here, so a
// cut at the first match of a keyword would fail the four comparisons. The alias MEMBER_1 is still
// in the parts after the split; BuildMemberQuery is what turns it into MEMBER.
TEST(AutoChargeSQL, TheQueryIsCutAtItsOwnClausesAndKeepsItsLiterals) {
    const TMemberQueryParts parts = SplitMemberQuery(
        "select MEMBER_1.MEMBER_TABLE_ID, (select max(X) from Y where Z = 'from') as M from MEMBER MEMBER_1 "
        "where MEMBER_1.LAST_NAME = 'Where' or MEMBER_1.FIRST_NAME = 'order by' order by MEMBER_1.LAST_NAME");
    EXPECT_EQ(parts.Columns, "MEMBER_1.MEMBER_TABLE_ID, (select max(X) from Y where Z = 'from') as M");
    EXPECT_EQ(parts.Tables, "MEMBER MEMBER_1");
    EXPECT_EQ(parts.Where, "MEMBER_1.LAST_NAME = 'Where' or MEMBER_1.FIRST_NAME = 'order by'");
    EXPECT_EQ(parts.Tail, "order by MEMBER_1.LAST_NAME");
    // The query's own condition stays whole beside the run's: an OR never swallows it.
    EXPECT_EQ(BuildMemberQuery(parts, "MEMBER_PAYMENT_DATE.Charge_Thru_Date <= :P"),
              "Select MEMBER.MEMBER_TABLE_ID, (select max(X) from Y where Z = 'from') as M FROM MEMBER MEMBER "
              "WHERE (MEMBER.LAST_NAME = 'Where' or MEMBER.FIRST_NAME = 'order by') AND "
              "(MEMBER_PAYMENT_DATE.Charge_Thru_Date <= :P) order by MEMBER.LAST_NAME");
    // With an empty condition there is no second pair of parentheses and no AND. The third
    // argument takes the place of the query's own columns, and the order by is dropped from this
    // count.
    EXPECT_EQ(BuildMemberQuery(parts, QString(), "Count(MEMBER.MEMBER_TABLE_ID)"),
              "Select Count(MEMBER.MEMBER_TABLE_ID) FROM MEMBER MEMBER WHERE (MEMBER.LAST_NAME = 'Where' or "
              "MEMBER.FIRST_NAME = 'order by')");
    // A statement that is not a select is reported through empty Columns, not through an
    // exception.
    EXPECT_TRUE(SplitMemberQuery("update MEMBER set X = 1").Columns.isEmpty());
}

TEST_F(AutoChargeRunTest, AMonthlyChargeRestrictedToQuartersIsCutAtTheQuarter) {
    AddMembers(1, 1, "2024-01-31", {"DQ"});
    AddDefinition("QDUES", "DQ", kQuarterQuery);
    UpToJune();
    const TAutoChargeResult result = MakeRun()->Run(QStringLiteral("QDUES"));
    // The message is built only when the assertion fails, which is when Errors has an entry, so
    // front() is not reached on an empty list.
    ASSERT_TRUE(result.Errors.empty()) << result.Errors.front().ErrorMessage.toStdString();
    // February to March, then April to June, one second apart, in the run's batch.
    EXPECT_EQ(Text("select list(CHARGE_QUANTITY || ':' || extract(month from PAID_THRU_DATE) || ':' || "
                   "cast(CHARGE_AMOUNT * 100 as integer), ' ') from (select * from CHARGE order by CHARGE_DATE)"),
              "2:3:3500 3:6:5250");
    EXPECT_EQ(Count("select count(distinct CHARGE_DATE) from CHARGE"), 2);
    // Together with the two distinct dates above, this fixes the stamps: one charge at 10:00:00
    // and the other at 10:00:01.
    EXPECT_EQ(Count("select count(*) from CHARGE where datediff(second from cast('2024-06-15 10:00:00' as timestamp) "
                    "to CHARGE_DATE) in (0, 1)"),
              2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where CHARGE_BATCH_TABLE_ID = %1 and APPLIED = 'F'")
                        .arg(result.ChargeBatchTableID)),
              2);
    EXPECT_EQ(Count("select count(*) from CHARGE_ITEM"), 6);
    // Charging moves CHARGE_THRU_DATE to June 30 but leaves PAID_THRU_DATE at January 31. The
    // stored amount is that of the last charge, 52.50, not the 87.50 of both. The expected dates
    // are cast by the database too, so both sides have the same text format.
    EXPECT_EQ(Text("select CHARGE_THRU_DATE || '|' || PAID_THRU_DATE || '|' || cast(CHARGE_AMOUNT * 100 as integer) "
                   "from MEMBER_PAYMENT_DATE where CHARGE_CODE = 'DQ'"),
              Text("select cast('2024-06-30' as date) || '|' || cast('2024-01-31' as date) || '|5250' from RDB$DATABASE"));
    EXPECT_EQ(Text("select BATCH_CODE || '|' || BATCH_OWNER || '|' || RECONCILED || '|' || extract(month from BATCH_PERIOD) "
                   "from CHARGE_BATCH"),
              "Monthly DQ 6/15/2024 10:00:00 AM|TESTER|F|6");
    // The dialog proposed the period of the next date; the next date moved past today.
    EXPECT_EQ(host.Shown.Period, QDate(2024, 6, 30));
    EXPECT_EQ(host.Shown.Page, TAutoChargeDialog::pgContinuous);
    EXPECT_EQ(host.Confirms, QStringList{"1 members will be affected.  Continue?"});
    EXPECT_EQ(host.Informations, QStringList{"Process complete. 1 Members were affected"});
    // The definition's date was June 10; a completed run is what moves it, as the cancelled runs
    // further down leave it alone.
    EXPECT_EQ(Scalar("select NEXT_CHARGE_DATE from AUTO_CHARGE").toDate(), QDate(2024, 7, 1));
}

TEST_F(AutoChargeRunTest, MembersAreWrittenInGroupsOf100) {
    AddMembers(1, 250, "2024-05-31");
    AddDefinition("DUES", "D", kDuesQuery);
    UpToJune();
    // A second connection does not see uncommitted rows of the run, which is what makes its counts
    // a proof of the commit.
    SecondAttachment other(db_->Path());
    std::vector<int> committed;
    // The handler holds references to locals of this test, so it must not be called once the test
    // body has ended.
    host.OnGroup = [&](int) { committed.push_back(other.Scalar("select count(*) from CHARGE").toInt()); };
    const TAutoChargeResult result = MakeRun()->Run(QStringLiteral("DUES"));
    EXPECT_EQ(result.MembersRead, 250);
    // 250 members make two full groups and a last one of 50, which has to be written although it
    // is not full.
    EXPECT_EQ(host.Groups, (std::vector<int>{100, 200, 250}));
    // What another workstation sees after each group: the group is committed.
    EXPECT_EQ(committed, (std::vector<int>{100, 200, 250}));
    // One text for every tenth member gives 25, with "250 of 250" at index 24; one further entry
    // follows, which makes 26. The size is asserted first because index 24 is read below.
    ASSERT_EQ(host.Progress.size(), 26);
    EXPECT_EQ(host.Progress.front(), "Creating automatic charges - 10 of 250");
    EXPECT_EQ(host.Progress[24], "Creating automatic charges - 250 of 250");
    EXPECT_EQ(host.Confirms, QStringList{"250 members will be affected.  Continue?"});
    // The charge stamps stay distinct across the group boundaries as well, not just within one
    // group.
    EXPECT_EQ(Count("select count(distinct CHARGE_DATE) from CHARGE"), 250);
    EXPECT_EQ(Count("select count(*) from MEMBER_PAYMENT_DATE where CHARGE_THRU_DATE = '2024-06-30'"), 250);
}

TEST_F(AutoChargeRunTest, AChargeKeyInUseIsDrawnAgainFromTheGenerator) {
    AddMembers(1, 2, "2024-05-31");
    AddDefinition("DUES", "D", kDuesQuery);
    // The next value drawn is 501, the key the row inserted below already holds. Member 1
    // therefore has to draw again and gets 502, and member 2 gets 503.
    Exec("set generator CHARGE_TABLE_ID to 500");
    Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_AMOUNT) "
         "values (501, 2, 'X', '2020-01-01', 1)");
    UpToJune();
    const TAutoChargeResult result = MakeRun()->Run(QStringLiteral("DUES"));
    EXPECT_TRUE(result.Errors.empty());
    EXPECT_EQ(Text("select list(CHARGE_TABLE_ID || ':' || MEMBER_TABLE_ID) from (select * from CHARGE where "
                   "CHARGE_CODE = 'D' order by CHARGE_TABLE_ID)"),
              "502:1,503:2");
    // The attempt with the used key must not leave items behind, since they would hang on the
    // other charge.
    EXPECT_EQ(Count("select count(*) from CHARGE_ITEM where CHARGE_TABLE_ID = 501"), 0);
    EXPECT_EQ(Count("select count(*) from CHARGE where CHARGE_TABLE_ID = 501 and CHARGE_CODE = 'X'"), 1);
}

TEST_F(AutoChargeRunTest, AVariableQuantityWithoutItsColumnMakesEveryMemberAnErrorRow) {
    AddMembers(1, 3);
    AddDefinition("FEES", "FEE", "select MEMBER.MEMBER_TABLE_ID from MEMBER", "N", "2024-06-10", "T");
    // Replaces the host's answer to the dialog; it works on the dialog the run passes in, so what
    // is set here is what the run goes on with.
    host.Answer = [](TAutoChargeDialog& d) { d.VariableQuantity = true; };
    const TAutoChargeResult result = MakeRun()->Run(QStringLiteral("FEES"));
    // The query has no payment dates, yet the run accepts it for this charge code and opens the
    // page without dates. For code D the same query is refused, as the case NOMPD below shows.
    EXPECT_EQ(host.Shown.Page, TAutoChargeDialog::pgNonDate);
    EXPECT_TRUE(host.Shown.VariableQuantity) << "the stored choice is proposed";
    // The count is asserted because entries 0 to 2 are read below. The missing column is a fault
    // of the query, but it is reported once per member, while the host shows a single summary
    // message.
    ASSERT_EQ(result.Errors.size(), 3u);
    for (const TAutoChargeError& e : result.Errors)
        EXPECT_EQ(e.ErrorMessage, "Variable quantity selected  but field CHARGE_QUANTITY is not present in query");
    EXPECT_EQ(result.Errors[0].MemberName, "LAST1, First1");
    EXPECT_EQ(result.Errors[0].MemberID, "ID1");
    EXPECT_EQ(host.ErrorRows.size(), 3u);
    EXPECT_EQ(host.Errors, QStringList{"Errors were encountered during the creation of charges.  Please review the errors "
                                       "to resolve any problems."});
    EXPECT_EQ(Count("select count(*) from CHARGE"), 0);
    // The batch remains although no charge was made: a failing member does not take the batch
    // back.
    EXPECT_EQ(Count("select count(*) from CHARGE_BATCH"), 1);
    // "N": the next date stays.
    EXPECT_EQ(Scalar("select NEXT_CHARGE_DATE from AUTO_CHARGE").toDate(), QDate(2024, 6, 10));

    // With the column, each member gets his own number of charges.
    Exec("update AUTO_CHARGE set CHARGE_QUERY = 'select MEMBER.MEMBER_TABLE_ID, MEMBER.MEMBER_TABLE_ID as "
         "CHARGE_QUANTITY from MEMBER'");
    // The query now gives each member's own id as his quantity, so at 25.00 a piece member 3 gets
    // one charge row with quantity 3 and amount 75.
    const TAutoChargeResult counted = MakeRun()->Run(QStringLiteral("FEES"));
    EXPECT_TRUE(counted.Errors.empty());
    EXPECT_EQ(Text("select list(MEMBER_TABLE_ID || ':' || CHARGE_QUANTITY || ':' || cast(CHARGE_AMOUNT as integer)) "
                   "from (select * from CHARGE order by MEMBER_TABLE_ID)"),
              "1:1:25,2:2:50,3:3:75");
}

TEST_F(AutoChargeRunTest, AMemberWhoseChargesDoNotAllSucceedKeepsNoneOfThem) {
    AddMembers(1, 3, "2024-01-31", {"DQ"});
    AddDefinition("QDUES", "DQ", kQuarterQuery);
    // Member 2's second charge (April to June) is refused by the database.
    Exec("create exception E_TEST_REFUSED 'refused by the test'");
    // The trigger lets member 2's first charge, February and March with quantity 2, go in and
    // refuses the second with quantity 3. Something is therefore already written for him when the
    // failure comes, and has to be undone. The exception must exist before the trigger that names
    // it.
    Exec("create trigger TEST_REFUSE for CHARGE before insert as begin if (new.MEMBER_TABLE_ID = 2 and "
         "new.CHARGE_QUANTITY = 3) then exception E_TEST_REFUSED; end");
    UpToJune();
    const TAutoChargeResult result = MakeRun()->Run(QStringLiteral("QDUES"));
    ASSERT_EQ(result.Errors.size(), 1u);
    EXPECT_EQ(result.Errors[0].MemberName, "LAST2, First2");
    // The text is searched for, not compared whole, because the database may put its own words
    // around it.
    EXPECT_TRUE(result.Errors[0].ErrorMessage.contains("refused by the test")) << result.Errors[0].ErrorMessage.toStdString();
    EXPECT_EQ(Count("select count(*) from CHARGE where MEMBER_TABLE_ID = 2"), 0);
    EXPECT_EQ(Count("select count(*) from CHARGE_ITEM where MEMBER_TABLE_ID = 2"), 0);
    // The date has to go back together with the charges. Were it left at March or June, a later
    // run would skip months for which no charge exists.
    EXPECT_EQ(Scalar("select CHARGE_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 2").toDate(),
              QDate(2024, 1, 31));
    // Two charges each for members 1 and 3: the failure in between undoes neither the member
    // before nor stops the one after.
    EXPECT_EQ(Count("select count(*) from CHARGE where MEMBER_TABLE_ID in (1, 3)"), 4);
    // The closing message counts the members handled, so the one who failed is among the three.
    EXPECT_EQ(host.Informations, QStringList{"Process complete. 3 Members were affected"});
}

// Another workstation charges member 2 while the run is on member 1: the run charges him from what
// is stored then, never again for the same months.
TEST_F(AutoChargeRunTest, AChargeMadeMeanwhileAtAnotherWorkstationIsNotChargedAgain) {
    AddMembers(1, 3, "2024-03-31");
    AddDefinition("DUES", "D", kDuesQuery);
    // The inherited constructors let MakeRun build this type like the plain run. The override is
    // the point where the other workstation steps in.
    struct TInterleavedRun : TAutoChargeRun {
        using TAutoChargeRun::TAutoChargeRun;
        QString Path;
        bool Done = false;
        void BeforeMemberCharges() override {
            TAutoChargeRun::BeforeMemberCharges();
            // The hook is entered again for later members; the flag keeps the change to the first
            // entry, while member 1 is being charged.
            if (Done)
                return;
            Done = true;
            SecondAttachment other(Path);
            other.Rows("update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = '2024-05-31' where MEMBER_TABLE_ID = 2");
        }
    };
    UpToJune();
    auto run = MakeRun<TInterleavedRun>();
    // The path must be set before Run, because the hook opens its second connection with it.
    run->Path = db_->Path();
    const TAutoChargeResult result = run->Run(QStringLiteral("DUES"));
    EXPECT_TRUE(result.Errors.empty());
    // Members 1 and 3 are charged for April to June, three months. Member 2 stood at March when
    // the run began but at May 31 when his turn came, so only June is left. A run working from the
    // rows it read at the start would give 2:3.
    EXPECT_EQ(Text("select list(MEMBER_TABLE_ID || ':' || CHARGE_QUANTITY) from (select * from CHARGE order by "
                   "MEMBER_TABLE_ID)"),
              "1:3,2:1,3:3");
    EXPECT_EQ(Count("select count(*) from MEMBER_PAYMENT_DATE where CHARGE_THRU_DATE = '2024-06-30'"), 3);
}

TEST_F(AutoChargeRunTest, CancellationsAndFaultyQueriesLeaveNothingBehind) {
    AddMembers(1, 2, "2024-05-31");
    AddDefinition("DUES", "D", kDuesQuery);
    AddDefinition("NOKEY", "D", "select MEMBER.LAST_NAME, MEMBER_PAYMENT_DATE.CHARGE_THRU_DATE, "
                                "MEMBER_PAYMENT_DATE.PAID_THRU_DATE from MEMBER, MEMBER_PAYMENT_DATE");
    AddDefinition("NOMPD", "D", "select MEMBER.MEMBER_TABLE_ID from MEMBER");
    AddDefinition("BROKEN", "D", "select MEMBER.MEMBER_TABLE_ID, MEMBER_PAYMENT_DATE.CHARGE_THRU_DATE, "
                                 "MEMBER_PAYMENT_DATE.PAID_THRU_DATE from MEMBER, MEMBER_PAYMENT_DATE where NO_SUCH = 1");
    UpToJune();
    // The carriage return is part of the message the run gives, so the comparison needs it.
    const QString hint = "  \rPlease refer to support for exact specifications of this query.";
    // One attempt: the definition to run, how the dialog and the confirmation are answered, and
    // the outcome as ErrorOf spells it. In the first two the person declines; in the others both
    // answers are yes and the definition itself ends the run.
    struct TCase {
        const char* code;
        bool dialogOK, confirm;
        QString error;
    } cases[] = {
        {"DUES", false, true, "<abort>"},
        {"DUES", true, false, "<abort>"},
        {"NOKEY", true, true, "The member_table_id field must be included in this query." + hint},
        {"NOMPD", true, true, "The member_payment_date table must be included in this query." + hint},
        {"BROKEN", true, true, "<abort>"},
        {"MISSING", true, true, "Record missing"},
    };
    for (const TCase& c : cases) {
        host.DialogOK = c.dialogOK;
        host.ConfirmYes = c.confirm;
        EXPECT_EQ(ErrorOf([&] { MakeRun()->Run(QString::fromLatin1(c.code)); }), c.error) << c.code;
    }
    // The host is shared by the whole loop, so this counts the messages of all six cases. The one
    // shown belongs to BROKEN, whose text goes to the host before the run aborts; the other faults
    // reach the caller as exceptions.
    EXPECT_EQ(host.Errors.size(), 1u);
    // value(0) gives an empty string if the list is empty, so a failed count above does not lead
    // to a read past the end.
    EXPECT_TRUE(host.Errors.value(0).startsWith("Your SQL Query is not correct. \n\r"));
    // Nobody left to charge.
    Exec("update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = '2024-06-30'");
    host.DialogOK = host.ConfirmYes = true;
    EXPECT_EQ(ErrorOf([&] { MakeRun()->Run(QStringLiteral("DUES")); }), "No Members will be affected by this charge");
    // The confirmed run without members leaves no batch either, so the batch must not be created
    // before the members are counted.
    EXPECT_EQ(Count("select count(*) from CHARGE_BATCH"), 0);
    EXPECT_EQ(Count("select count(*) from CHARGE"), 0);
    EXPECT_EQ(Scalar("select NEXT_CHARGE_DATE from AUTO_CHARGE where AUTO_CHARGE_CODE = 'DUES'").toDate(),
              QDate(2024, 6, 10));
}

// The query's bracketed questions are asked and their answers bound as parameters: an answer can
// select members, never change the statement. Without a person such a query is refused.
TEST_F(AutoChargeRunTest, AQuerysQuestionsAreAnsweredAsParameters) {
    AddMembers(1, 3, "2024-05-31");
    // The replacement depends on kDuesQuery holding exactly this text. If it did not match, the
    // query would keep no question and the refusal below would not come.
    const QString query = QString::fromLatin1(kDuesQuery).replace(
        QStringLiteral("CHARGE_CODE = 'D'"), QStringLiteral("CHARGE_CODE = 'D' and MEMBER.LAST_NAME = [Last name]"));
    AddDefinition("ONE", "D", query.toUtf8().constData());
    UpToJune();
    // The fixture's recording host has nobody to ask, so the run stops before any charge.
    EXPECT_EQ(ErrorOf([&] { MakeRun()->Run(QStringLiteral("ONE")); }),
              "The query asks questions; it can only be run with a person to answer them.");

    // The same recording host, except that the questions go through the person's dialogs, which
    // the test feeds with prepared input.
    struct TAskingHost : RecordingChargeHost {
        TQueryPromptAnswers MemberQuery(const QString& text, const QString& file) override {
            return PersonsMemberQuery(text, file);
        }
    } asking;
    asking.Answer = host.Answer;
    TDialogTestScope dialogs;
    // Builds the run by hand because it has to talk to this host and not to the fixture's. The
    // calculations, the owner and the fixed date therefore have to be set here.
    auto run = [&] {
        TAutoChargeRun charge(*database_, asking);
        charge.Calculator().LoadCalcDefinitions(kAutoChargeCalcs);
        charge.BatchOwner = QStringLiteral("TESTER");
        charge.Today = [] { return QDate(2024, 6, 15); };
        charge.Run(QStringLiteral("ONE"));
    };
    // Input has to be queued before the run that asks for it; each run below uses up one entry.
    TDialogTestHook::PushInput(QStringLiteral("LAST2"));
    run();
    EXPECT_EQ(Text("select list(MEMBER_TABLE_ID) from CHARGE"), "2");
    // Spliced into the text, this answer would make the condition true for everyone. Bound as a
    // parameter it is one odd last name that nobody has. Members 1 and 3 are still charged only
    // through May, so the empty result comes from the name and not from the dates.
    TDialogTestHook::PushInput(QStringLiteral("LAST1' or '1'='1"));
    EXPECT_EQ(ErrorOf(run), "No Members will be affected by this charge");
    TDialogTestHook::PushInputCancel();
    EXPECT_EQ(ErrorOf(run), "<abort>");
    // Still the single charge of member 2 from the first answer.
    EXPECT_EQ(Count("select count(*) from CHARGE"), 1);
}

}  // namespace activities::test
