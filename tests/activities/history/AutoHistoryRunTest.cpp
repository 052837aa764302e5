// Automatic member history without a window: the tracked fields of a kind recorded for a period, kept
// or overwritten by a second run, interactive and calculated fields left out, columns the query does
// not read from the field's own table reported, and groups of 1,000 members committed one by one.
#include "activities/history/AutoHistoryRun.h"
#include "activities/history/HistoryFields.h"
#include "support/NoBDEFixture.h"
#include "support/SecondAttachment.h"

#include <gtest/gtest.h>

namespace activities::test {

namespace {

// Plays the user for a run without a window. The run's questions are answered from the fields a
// test sets beforehand, and what the run reports is collected in lists. These lists keep growing
// over several runs unless a test clears them.
struct RecordingHistoryHost : IAutoHistoryHost {
    bool Keep = true, SkipInteractive = true, ConfirmOK = true;
    QDate Period;
    QStringList Errors, Confirms, Informations;
    std::vector<int> Groups;
    std::vector<int> CommittedSeenByOther;
    std::function<void(int)> OnGroup;
    // A valid Period replaces the one the run proposes; an invalid one, the default, leaves the
    // proposal as it is. The question itself is never cancelled here, since a refusal is played
    // through Confirm.
    bool AskPeriod(TAutoHistoryQuestion& q) override {
        if (Period.isValid())
            q.Period = Period;
        q.KeepExisting = Keep;
        q.SkipInteractive = SkipInteractive;
        return true;
    }
    bool Confirm(const QString& text) override {
        Confirms << text;
        return ConfirmOK;
    }
    void ShowError(const QString& text) override { Errors << text; }
    void ShowInformation(const QString& text) override { Informations << text; }
    // The number is the running total of members, not the size of the group: 2,500 members give
    // 1000, 2000 and 2500. It is stored before OnGroup is called.
    void GroupCommitted(int done) override {
        Groups.push_back(done);
        if (OnGroup)
            OnGroup(done);
    }
};

}  // namespace

class AutoHistoryFixture : public NoBDEFixture {
protected:
    // Sets up three fields that differ in how a run treats them, three members, and a query that
    // reads the columns of the first two fields.
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE) values ('HW', 'Work history', 'M')");
        Exec("insert into MEMBER_HISTORY_STRUCTURE (FIELD_CODE, CHARGE_CODE, FIELD_ORDER, TABLE_NAME, FIELD_NAME, CALC_FIELD, "
             "INTERACTIVE) values ('STATUS', 'HW', 1, 'MEMBER', 'MEMBER_STATUS_CODE', 'F', 'F')");
        // The lower-case names and the null CALC_FIELD are deliberate test data: the field must
        // still match the query's MEMBER.CITY and count as not calculated.
        Exec("insert into MEMBER_HISTORY_STRUCTURE (FIELD_CODE, CHARGE_CODE, FIELD_ORDER, TABLE_NAME, FIELD_NAME, CALC_FIELD, "
             "INTERACTIVE) values ('TOWN', 'HW', 2, 'member', 'city', null, 'T')");
        // HOURS is calculated, so it is left out even when interactive fields are recorded. Its
        // column is absent from the query, and that must not be reported as an error.
        Exec("insert into MEMBER_HISTORY_STRUCTURE (FIELD_CODE, CHARGE_CODE, FIELD_ORDER, TABLE_NAME, FIELD_NAME, CALC_FIELD, "
             "INTERACTIVE) values ('HOURS', 'HW', 3, 'MEMBER', 'LAST_NAME', 'T', 'F')");
        AddMembers(1, 3);
        Define("SELECT MEMBER_TABLE_ID, MEMBER_STATUS_CODE, CITY from MEMBER order by MEMBER_TABLE_ID");
    }
    // Both ends are included: 1 and 3 make members 1, 2 and 3 with the towns Town1 to Town3, all
    // with status A. The loop runs inside the database as one statement, which keeps thousands of
    // members quick to add.
    void AddMembers(int first, int last) {
        Exec(QStringLiteral("execute block as declare i integer; begin i = %1; while (i <= %2) do begin insert into MEMBER "
                            "(MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, MEMBER_STATUS_CODE, CITY, INACTIVE_RECORD) values (:i, "
                            "'ID' || :i, 'LAST' || :i, 'A', 'Town' || :i, 'F'); i = i + 1; end end")
                 .arg(first)
                 .arg(last));
    }
    // The old definition is deleted first, so the table holds one row and the tests can read
    // NEXT_CHARGE_DATE without a key. This also sets the date back to 2024-03-01. The query goes
    // in as a parameter, so quotes in it need no escaping.
    void Define(const char* query) {
        Exec("delete from AUTO_MEMBER_HISTORY");
        db_->Exec(QStringLiteral("insert into AUTO_MEMBER_HISTORY (AUTO_HISTORY_CODE, DESCRIPTION, CHARGE_CODE, SELECT_QUERY, "
                                 "METHOD, FREQUENCY, REMINDER_DAY, NEXT_CHARGE_DATE) values ('WORK', 'Monthly work', 'HW', ?, "
                                 "'A', 'M', 'First', '2024-03-01')"),
                  {QString::fromLatin1(query)});
    }
    // Each call builds a new run object, so what passes from one run to the next is held in the
    // database and in host. The current day is pinned to 10 March 2024 to keep the results
    // independent of the clock.
    bool RunOnce() {
        TAutoHistoryRun run(*database_, host);
        run.Today = [] { return QDate(2024, 3, 10); };
        return run.Run(QStringLiteral("WORK"));
    }
    // Puts the whole history into one string, such as "1:STATUS=A 2:STATUS=A", ordered by member
    // and field. A null value shows as "-", and an empty table compares equal to an empty string.
    QString Values() {
        return Scalar("select list(MEMBER_TABLE_ID || ':' || FIELD_CODE || '=' || coalesce(PARAMETER_STRING, '-'), ' ') "
                      "from (select * from MEMBER_HISTORY order by MEMBER_TABLE_ID, FIELD_CODE)")
            .toString();
    }
    RecordingHistoryHost host;
};

TEST_F(AutoHistoryFixture, RecordsTheTrackedFieldsForThePeriodAndMovesTheDate) {
    ASSERT_TRUE(RunOnce());
    EXPECT_EQ(host.Confirms, QStringList{QStringLiteral("You are about to create history records for 3 members.\r\rContinue?")});
    EXPECT_TRUE(host.Errors.isEmpty()) << host.Errors.join(" | ").toStdString();
    // The interactive town is skipped, the calculated field never recorded.
    EXPECT_EQ(Values(), QStringLiteral("1:STATUS=A 2:STATUS=A 3:STATUS=A"));
    // The host sets no period, so the proposed one is used: March 2024, recorded under its last
    // day.
    EXPECT_EQ(Scalar("select count(*) from MEMBER_HISTORY where HISTORY_DATE = '2024-03-31' and CHARGE_CODE = 'HW'").toInt(), 3);
    // The definition is monthly, so a finished run moves the date on by one month, from 1 March to
    // 1 April.
    EXPECT_EQ(Scalar("select NEXT_CHARGE_DATE from AUTO_MEMBER_HISTORY").toDate(), QDate(2024, 4, 1));
    EXPECT_EQ(host.Informations.last(), QStringLiteral("Creation of history records is complete."));
}

TEST_F(AutoHistoryFixture, ASecondRunKeepsOrOverwrites) {
    // With interactive fields included, TOWN is recorded beside STATUS, giving two rows for each
    // of the three members.
    host.SkipInteractive = false;
    ASSERT_TRUE(RunOnce());
    Exec("update MEMBER set MEMBER_STATUS_CODE = 'W', CITY = 'Elsewhere' where MEMBER_TABLE_ID = 1");
    Exec("delete from MEMBER_HISTORY where MEMBER_TABLE_ID = 2 and FIELD_CODE = 'TOWN'");
    // The first run has moved the definition's date on to April, so March must be set explicitly
    // for the second run to meet the rows already there.
    host.Period = QDate(2024, 3, 1);
    ASSERT_TRUE(RunOnce());
    // Member 1 keeps A and Town1 although the member now holds W and Elsewhere; the deleted town
    // of member 2 is filled in again.
    EXPECT_EQ(Values(), QStringLiteral("1:STATUS=A 1:TOWN=Town1 2:STATUS=A 2:TOWN=Town2 3:STATUS=A 3:TOWN=Town3"))
        << "keeping adds only the missing row";
    host.Keep = false;
    host.Period = QDate(2024, 3, 1);
    ASSERT_TRUE(RunOnce());
    // Overwriting replaces the values in place. There are still six rows, and those of members 2
    // and 3 look the same because their source data did not change.
    EXPECT_EQ(Values(), QStringLiteral("1:STATUS=W 1:TOWN=Elsewhere 2:STATUS=A 2:TOWN=Town2 3:STATUS=A 3:TOWN=Town3"));
}

// Neither column counts as read from MEMBER: the status comes through a view, and the city is the
// result of upper() under an alias. A matching column name alone is therefore not enough to record
// a field.
TEST_F(AutoHistoryFixture, ColumnsNotReadFromTheFieldsTableAreReported) {
    Exec("create view V_MEMBER_STATUS as select MEMBER_TABLE_ID, MEMBER_STATUS_CODE from MEMBER");
    Define("select V.MEMBER_TABLE_ID, V.MEMBER_STATUS_CODE, upper(M.CITY) as CITY from V_MEMBER_STATUS V join MEMBER M on "
           "M.MEMBER_TABLE_ID = V.MEMBER_TABLE_ID");
    host.SkipInteractive = false;
    // A mismatch is reported but does not fail the run, which still returns true with no field
    // left to record.
    ASSERT_TRUE(RunOnce());
    // The messages follow the field order and repeat the names as they are stored, hence the
    // lower-case city and member.
    EXPECT_EQ(host.Errors,
              (QStringList{QStringLiteral("Field list does not match query. Field MEMBER_STATUS_CODE from table MEMBER will "
                                          "not be recorded."),
                           QStringLiteral("Field list does not match query. Field city from table member will not be "
                                          "recorded.")}));
    EXPECT_EQ(Values(), QString());
}

// The two ways of stopping differ for the caller: a refused count returns false and leaves the
// date alone, while a query lacking the key throws.
TEST_F(AutoHistoryFixture, AQueryWithoutTheMemberKeyAndACancelRecordNothing) {
    host.ConfirmOK = false;
    EXPECT_FALSE(RunOnce());
    EXPECT_EQ(Scalar("select NEXT_CHARGE_DATE from AUTO_MEMBER_HISTORY").toDate(), QDate(2024, 3, 1));
    // The host agrees again, so a refusal cannot be what stops the next run.
    host.ConfirmOK = true;
    Define("select MEMBER_STATUS_CODE from MEMBER");
    try {
        RunOnce();
        ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "The query must contain the MEMBER_TABLE_ID field.");
    }
    EXPECT_EQ(Values(), QString());
}

// Interactive fields are skipped by default here, so each member gives one row, and counts of rows
// can be compared directly with counts of members.
TEST_F(AutoHistoryFixture, GroupsOfAThousandAreCommittedAndKeptWhenALaterOneFails) {
    AddMembers(4, 2500);
    // Another workstation sees each group once it is committed.
    SecondAttachment other(db_->Path());
    // The second attachment sees committed rows only. A count equal to the running total proves
    // that the commit came before the callback.
    host.OnGroup = [&](int done) {
        host.CommittedSeenByOther.push_back(
            other.Scalar(QStringLiteral("select count(*) from MEMBER_HISTORY")).toInt());
        (void)done;
    };
    ASSERT_TRUE(RunOnce());
    EXPECT_EQ(host.Groups, (std::vector<int>{1000, 2000, 2500}));
    EXPECT_EQ(host.CommittedSeenByOther, (std::vector<int>{1000, 2000, 2500}));

    // A failure in the third group keeps the first two.
    Exec("delete from MEMBER_HISTORY");
    // Member 2400 falls in the third group, 2001 to 2500. The terminator is switched to ^ because
    // the trigger body contains semicolons of its own.
    db_->ExecScript(QStringLiteral(
        "create exception E_NO_HISTORY 'no history for member 2400';\n"
        "set term ^;\n"
        "create trigger T_NO_HISTORY for MEMBER_HISTORY before insert as begin if (new.MEMBER_TABLE_ID = 2400) then "
        "exception E_NO_HISTORY; end^\n"
        "set term ;^\n"));
    host.Groups.clear();
    host.OnGroup = nullptr;
    EXPECT_ANY_THROW(RunOnce());
    EXPECT_EQ(host.Groups, (std::vector<int>{1000, 2000}));
    // The rows of members 2001 to 2399, written before the failure, are rolled back with their
    // group.
    EXPECT_EQ(Scalar("select count(*) from MEMBER_HISTORY").toInt(), 2000);
}

}  // namespace activities::test

namespace activities::test {

// The tracked fields as the definition screen's "Fields" page reads and writes them.
TEST_F(AutoHistoryFixture, TheKindsFieldsAreReadAndReplacedTogether) {
    // HistoryTableColumns gives pairs whose first part is the column name, which is what the
    // lambda below compares.
    const auto columns = HistoryTableColumns(*database_, QStringLiteral("MEMBER"));
    const auto has = [&](const char* name) {
        return std::any_of(columns.begin(), columns.end(), [&](const auto& c) { return c.first == QLatin1String(name); });
    };
    EXPECT_TRUE(has("LAST_NAME"));
    EXPECT_TRUE(has("MAILING_CITY"));
    EXPECT_TRUE(HistoryTableColumns(*database_, QStringLiteral("MEMBER_BINARY")).empty()) << "a table this database lacks";
    // Text that is not the plain name of a table gives the same empty result as an unknown table.
    EXPECT_TRUE(HistoryTableColumns(*database_, QStringLiteral("MEMBER; drop table MEMBER")).empty());

    // The fields come back by FIELD_ORDER, so index 1 is TOWN and index 2 is HOURS.
    std::vector<THistoryField> fields = LoadHistoryFields(*database_, QStringLiteral("HW"));
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1].FieldCode, QStringLiteral("TOWN"));
    EXPECT_TRUE(fields[1].Interactive);
    EXPECT_TRUE(fields[2].Calculated);
    // HOURS is dropped and BOOK takes its place as number 3, so one save has to remove, keep and
    // add fields.
    fields.erase(fields.begin() + 2);
    THistoryField book;
    book.FieldCode = QStringLiteral("BOOK");
    book.TableName = QStringLiteral("MEMBER");
    book.FieldName = QStringLiteral("BOOK_NUMBER");
    book.DataType = 1;
    book.Order = 3;
    fields.push_back(book);
    // A code twice is refused and nothing changes.
    std::vector<THistoryField> twice = fields;
    // The second BOOK makes the whole list invalid, although its other entries are fine.
    twice.push_back(book);
    EXPECT_THROW(SaveHistoryFields(*database_, QStringLiteral("HW"), twice), std::runtime_error);
    EXPECT_EQ(LoadHistoryFields(*database_, QStringLiteral("HW")).size(), 3u);
    SaveHistoryFields(*database_, QStringLiteral("HW"), fields);
    // HOURS is gone because the saved list replaces the kind's whole set. TOWN, loaded with a null
    // CALC_FIELD, is written back as F; had it stayed null, the concatenation would be null and
    // list() would leave TOWN out.
    EXPECT_EQ(Scalar("select list(FIELD_CODE || ':' || FIELD_NAME || ':' || CALC_FIELD || INTERACTIVE, ' ') from (select * from "
                     "MEMBER_HISTORY_STRUCTURE where CHARGE_CODE = 'HW' order by FIELD_ORDER)")
                  .toString(),
              QStringLiteral("STATUS:MEMBER_STATUS_CODE:FF TOWN:city:FT BOOK:BOOK_NUMBER:FF"));
}

}  // namespace activities::test
