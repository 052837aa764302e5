// SET_FIELD and CALCULATE_HISTORY_FIELD on rows built for them, through the engine's routines.
#include "support/dues/PostingFixture.h"

#include <gtest/gtest.h>

namespace dues::test {

// Charge code W lists three MEMBER fields, and a history row is found by member, charge code,
// month end and field code. The tests call an engine from MakeEngine and read the tables back with
// SQL, so they check what was stored and not what the engine reports.
class HistoryProcedures : public PostingFixture {
protected:
    void SetUp() override {
        // The base fixture goes first: the update at the end needs member 7 to be there, and an
        // SQL update that matches no row is not an error.
        PostingFixture::SetUp();
        Exec("insert into MEMBER_HISTORY_STRUCTURE (FIELD_CODE, CHARGE_CODE, FIELD_ORDER, TABLE_NAME, FIELD_NAME) "
             "values ('EMPLOYER', 'W', 1, 'MEMBER', 'EMPLOYER_CODE')");
        // Listed in lower case, while the first test asks for MEMBER and LAST_NAME and still
        // expects a LASTNAME row, so the lookup has to ignore case on the listed side.
        Exec("insert into MEMBER_HISTORY_STRUCTURE (FIELD_CODE, CHARGE_CODE, FIELD_ORDER, TABLE_NAME, FIELD_NAME) "
             "values ('LASTNAME', 'W', 2, 'member', 'last_name')");
        // Listed, but not a column of its table.
        Exec("insert into MEMBER_HISTORY_STRUCTURE (FIELD_CODE, CHARGE_CODE, FIELD_ORDER, TABLE_NAME, FIELD_NAME) "
             "values ('GHOST', 'W', 3, 'MEMBER', 'NO_SUCH_COLUMN')");
        // ACME is the old value in the audit's ACME>BOLT, and also the answer for a period before
        // any history.
        Exec("update MEMBER set EMPLOYER_CODE = 'ACME' where MEMBER_TABLE_ID = 7");
    }
    // Gives the message of the exception that work throws, or a null string when it returns
    // normally. A call that is wrongly accepted therefore fails the later contains check, because
    // the expected text is never empty.
    QString Refusal(const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
};

TEST_F(HistoryProcedures, SetFieldWritesTheCurrentValueTheHistoryAndBothAudits) {
    auto engine = MakeEngine(0);
    // The audit rows are stored under this transaction number, and the queries below pick them out
    // by it.
    engine->TransTableID = 555;
    EXPECT_TRUE(engine->IsHistoryField(QStringLiteral("MEMBER"), QStringLiteral("EMPLOYER_CODE")));
    EXPECT_FALSE(engine->IsHistoryField(QStringLiteral("MEMBER"), QStringLiteral("CARD_NUMBER")));

    // With all four flags true, one call changes the member row, writes the history row and adds a
    // row to each audit table.
    engine->SetFieldValues(QStringLiteral("MEMBER"), QStringLiteral("EMPLOYER_CODE"), QStringLiteral("BOLT"), true, true,
                           true, true, 7, QDate(2024, 3, 10));
    EXPECT_EQ(Text("select EMPLOYER_CODE from MEMBER where MEMBER_TABLE_ID = 7"), "BOLT");
    EXPECT_EQ(Text("select OLD_VALUE || '>' || NEW_VALUE from AUTO_AUDIT where TRANSACTION_TABLE_ID = 555 "
                   "and TABLE_NAME = 'MEMBER' and FIELD_NAME = 'EMPLOYER_CODE'"),
              "ACME>BOLT");
    // The call named 10 March, but the history row carries day 31: dates are moved to the end of
    // their month.
    EXPECT_EQ(Text("select CHARGE_CODE || '|' || extract(day from HISTORY_DATE) || '|' || FIELD_CODE || '|' || "
                   "PARAMETER_STRING from MEMBER_HISTORY where MEMBER_TABLE_ID = 7"),
              "W|31|EMPLOYER|BOLT");
    // No history row existed before, so the old value is null. Without coalesce that null would
    // turn the whole concatenated text into null.
    EXPECT_EQ(Text("select KEY_FIELD_VALUES || '|' || FIELD_NAME || '|' || coalesce(PARAMETER_STRING_OLD, '<none>') || '|' "
                   "|| PARAMETER_STRING_NEW from AUTO_AUDIT_DETAIL_2 where TRANSACTION_TABLE_ID = 555"),
              "W,03/31/2024|EMPLOYER|<none>|BOLT");

    // Again in the same transaction and month: the history row is replaced, the audits keep the first old value.
    engine->SetFieldValues(QStringLiteral("member"), QStringLiteral("employer_code"), QStringLiteral("CORE"), true, true,
                           true, true, 7, QDate(2024, 3, 31));
    // 10 March and 31 March both become 31 March, so the second call meets the first call's row
    // and the count stays at 1.
    EXPECT_EQ(Count("select count(*) from MEMBER_HISTORY"), 1);
    EXPECT_EQ(Text("select PARAMETER_STRING from MEMBER_HISTORY"), "CORE");
    EXPECT_EQ(Text("select coalesce(PARAMETER_STRING_OLD, '<none>') || '>' || PARAMETER_STRING_NEW from AUTO_AUDIT_DETAIL_2"),
              "<none>>CORE");

    // Only what is asked for is written.
    engine->SetFieldValues(QStringLiteral("MEMBER"), QStringLiteral("LAST_NAME"), QStringLiteral("SMYTHE"), false, true,
                           false, false, 7, QDate(2024, 4, 2));
    EXPECT_EQ(Text("select LAST_NAME from MEMBER where MEMBER_TABLE_ID = 7"), "SMITH");
    // 2 April is stored as 30 April. The flags false, true, false, false leave the member row
    // alone and still write this history row.
    EXPECT_EQ(Count("select count(*) from MEMBER_HISTORY where FIELD_CODE = 'LASTNAME' and HISTORY_DATE = '2024-04-30'"), 1);
}

TEST_F(HistoryProcedures, CalculateHistoryFieldAnswersTheValueOfThePeriod) {
    // February has no row, so 15 February must reach back to 31 January, while 1 March already
    // takes the row of 31 March. Both follow from comparing with the end of the period's month.
    Exec("insert into MEMBER_HISTORY (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, FIELD_CODE, PARAMETER_STRING) "
         "values (7, 'W', '2024-01-31', 'EMPLOYER', 'JANCO')");
    Exec("insert into MEMBER_HISTORY (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, FIELD_CODE, PARAMETER_STRING) "
         "values (7, 'W', '2024-03-31', 'EMPLOYER', 'MARCO')");
    auto engine = MakeEngine(0);
    struct TCase {
        int member;
        QDate period;
        const char* expected;
    } cases[] = {
        {7, QDate(2024, 2, 15), "JANCO"},  // the latest on or before February's end
        {7, QDate(2024, 3, 1), "MARCO"},   // March's row counts from the month's first day
        {7, QDate(2023, 12, 1), "ACME"},   // before any history: the current value
        {8, QDate(2024, 3, 1), "NONE"},    // no history, no value: the default
    };
    for (const TCase& c : cases)
        EXPECT_EQ(engine->CalculateHistoryField(c.member, c.period, QStringLiteral("MEMBER"), QStringLiteral("EMPLOYER_CODE"),
                                                QStringLiteral("NONE")),
                  c.expected)
            << c.member << " " << c.period.toString().toStdString();
}

TEST_F(HistoryProcedures, APairThatIsNotAListedMemberColumnIsRefusedByName) {
    auto engine = MakeEngine(0);
    const std::pair<const char*, const char*> refused[] = {
        {"MEMBER", "CARD_NUMBER"},           // a column, but not listed
        {"MEMBER", "NO_SUCH_COLUMN"},        // listed, but no column
        {"CHARGE", "CHARGE_AMOUNT"},         // not a member table
        {"MEMBER", "EMPLOYER_CODE = 'X' --"},  // not a plain name
    };
    // Writing and reading must refuse the same pairs with the same text, so each pair goes through
    // both calls on one engine.
    for (const auto& [table, field] : refused) {
        const QString setError = Refusal([&] {
            engine->SetFieldValues(QString::fromLatin1(table), QString::fromLatin1(field), QStringLiteral("X"), true, true,
                                   true, true, 7, QDate(2024, 3, 1));
        });
        const QString expected =
            QStringLiteral("Not a member history field: ") + QString::fromLatin1(table) + "." + QString::fromLatin1(field);
        EXPECT_TRUE(setError.contains(expected)) << setError.toStdString();
        const QString readError = Refusal([&] {
            engine->CalculateHistoryField(7, QDate(2024, 3, 1), QString::fromLatin1(table), QString::fromLatin1(field),
                                          QString());
        });
        EXPECT_TRUE(readError.contains(expected)) << readError.toStdString();
    }
    // C700 and ACME are the values from before the loop. Together with the empty history table
    // they show that a refused write left nothing behind, not even its first step.
    EXPECT_EQ(Text("select CARD_NUMBER || EMPLOYER_CODE from MEMBER where MEMBER_TABLE_ID = 7"), "C700ACME");
    EXPECT_EQ(Count("select count(*) from MEMBER_HISTORY"), 0);
}

}  // namespace dues::test
