// The generic member update run by the process controller over staged rows of a fixture database:
// matching and the insert rules, the update rules, what counts as a change, the modify stamp, the audit
// rows under one batch, failing writes and applies, and a selection whose subcode holds a quote.
#include "components/process/tvnActionController.h"
#include "components/process/tvnProcessExceptionController.h"
#include "integrations/imports/engine/GenericMemberUpdate.h"
#include "integrations/imports/process/tvnProcessController.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/NoBDEFixture.h"
#include "support/SecondAttachment.h"

#include <gtest/gtest.h>

namespace {

// Each test builds a small catalogue and some members, stages import rows, calls
// controller_.Execute() and then reads back both the exception rows and the tables. SetUp leaves
// MakeChanges alone, so a test that wants data written has to switch it on itself.
class GenericUpdateTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // The number after the column is the update action and the optional last one the case
        // action. CITY is the one field with case action 1, which is why a staged "Reno" is
        // expected back as "RENO" in the tests below.
        Catalogue("SSN", "MEMBER", "MEMBER_ID", 3);
        Catalogue("LAST_NAME", "MEMBER", "LAST_NAME", 0);
        Catalogue("CITY", "MEMBER", "CITY", 0, 1);
        Catalogue("BALANCE", "MEMBER", "CREDIT_BALANCE", 0);
        Catalogue("RATE", "MEMBER_WORK", "RATE", 0);
        // This entry points on purpose at a column MEMBER does not have, so that a staged NOWHERE
        // value ends as a 40 row and not as a write.
        Catalogue("NOWHERE", "MEMBER", "NO_SUCH_COLUMN", 0);
        // Insert rule 1 lets an unmatched record become a new member. Tests that expect an insert,
        // or expect none in spite of this rule, rely on it.
        Process("B1", 1);
        // The transaction numbers of code "T" (the numbering every database starts with) go on from 5000.
        Exec("set generator T_GEN1 to 4999");
        // The update is built on *database_, so the base SetUp has to run first.
        update_ = std::make_unique<TGenericMemberUpdate>(*database_);
        // A selection entry is a pair of process code and subcode. It has to agree with the rows
        // that Process and Staged write, or the run finds nothing to work on.
        update_->Selection = {{QStringLiteral("GENERIC_UPDATE"), QStringLiteral("B1")}};
        update_->Batch.BatchName = QStringLiteral("Import batch");
        update_->Batch.Owner = QStringLiteral("CLERK");
        update_->Batch.TransactionDate = QDate(2026, 12, 1);
        update_->Batch.TransactionPeriod = QDate(2026, 12, 1);
        update_->ExceptionKinds()[QStringLiteral("FieldChange")].Active = true;
        controller_.Title = QStringLiteral("Member Update");
        controller_.Options = {poManageTransactions};
        controller_.Database = database_.get();
        controller_.SetActionController(&actions_);
        // No exception controller is attached here. The test that needs the run's own exception
        // rows attaches the update again with one.
        update_->Attach(controller_, actions_, nullptr);
    }
    void TearDown() override {
        // The update works on the fixture's database and is attached to controller_ and actions_,
        // so it is released while these still exist and before the base class tears down.
        update_.reset();
        NoBDEFixture::TearDown();
    }
    // Adds one catalogue entry that maps a staged field name to a table and column. DO_AUDIT is
    // 'T' for each entry, so a test that counts audit rows can count one per changed field.
    void Catalogue(const char* source, const char* table, const char* field, int updateAction, int caseAction = 0) {
        db_->Exec("insert into PROCESS_FIELD_LOOKUP (SOURCE_FIELD_NAME, DEFAULT_DESTINATION_TABLE, DEFAULT_DESTINATION_FIELD, "
                  "UPDATE_ACTION, CASE_ACTION, DO_AUDIT) values (?, ?, ?, ?, ?, 'T')",
                  {QString::fromLatin1(source), QString::fromLatin1(table), QString::fromLatin1(field), updateAction, caseAction});
    }
    void Process(const QString& subcode, int insertRule) {
        db_->Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE, DESCRIPTION, INSERT_RULE) "
                  "values ('GENERIC_UPDATE', ?, 'Staged members', ?)",
                  {subcode, insertRule});
    }
    // Inserts a member with fixed first name 'Ann' and credit balance 1; the money test compares
    // against that 1. An empty city is stored as NULL, which gives the update rules a truly blank
    // destination.
    void Member(int key, const QString& memberId, const QString& lastName, const QString& city = QString()) {
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME, CITY, CREDIT_BALANCE) "
                  "values (?, ?, ?, 'Ann', ?, 1)",
                  {key, memberId, lastName, city.isEmpty() ? QVariant() : QVariant(city)});
    }
    // Stages one record and one IMPORT_FIELD row per name and value pair. With memberKey the
    // record names its member directly; without it the key stays NULL and the member has to be
    // found through a staged SSN.
    void Staged(int importKey, const std::vector<std::pair<const char*, QString>>& values,
                const QString& subcode = QStringLiteral("B1"), const QVariant& memberKey = QVariant()) {
        db_->Exec("insert into IMPORT_RECORD (IMPORT_KEY, PROCESS_CODE, PROCESS_SUBCODE, DESTINATION_INTEGER_KEY, "
                  "QMR_FULL_NAME) values (?, 'GENERIC_UPDATE', ?, ?, 'Staged Person')",
                  {importKey, subcode, memberKey});
        for (const auto& [name, value] : values)
            db_->Exec("insert into IMPORT_FIELD (IMPORT_KEY, SOURCE_FIELD_NAME, SOURCE_FIELD_VALUE) values (?, ?, ?)",
                      {importKey, QString::fromLatin1(name), value});
    }
    // The exception rows as "number:action" (with the field for field changes), sorted.
    QStringList Exceptions() {
        // Builds each row as number, colon, action, then field name and additional info, each
        // after a space if filled. A row without an action therefore reads like "40: UNMAPPED",
        // with the space straight after the colon. The loop starts with First, so the method can
        // be called again on the same report.
        QStringList rows;
        TClientDataSet& d = update_->ExceptionDetail();
        for (d.First(); !d.Eof(); d.Next()) {
            QString row = d.FieldByName(QStringLiteral("ExceptionNumber"))->AsString() + QLatin1Char(':') +
                          d.FieldByName(QStringLiteral("Action"))->AsString();
            if (!d.FieldByName(QStringLiteral("FieldName"))->AsString().isEmpty())
                row += QLatin1Char(' ') + d.FieldByName(QStringLiteral("FieldName"))->AsString();
            if (!d.FieldByName(QStringLiteral("AdditionalInfo"))->AsString().isEmpty())
                row += QLatin1Char(' ') + d.FieldByName(QStringLiteral("AdditionalInfo"))->AsString();
            rows << row;
        }
        // Sorting makes comparisons independent of the order in which rows were reported. It is a
        // text sort, so a row starting "999:" comes after one starting "30:".
        rows.sort();
        return rows;
    }
    QVariant Value(const QString& sql) { return Scalar(sql); }
    // The argument is appended after "from", so it may carry a condition as well, as in "MEMBER
    // where LAST_NAME = 'NEW'".
    int Count(const QString& table) { return Scalar(QStringLiteral("select count(*) from ") + table).toInt(); }

    TDialogTestScope dialogs_;
    std::unique_ptr<TGenericMemberUpdate> update_;
    TtvnProcessController controller_;
    TtvnActionController actions_;
};

// MakeChanges stays off, so the report speaks of what "will be" done. With no match the insert
// rule decides: 0 refuses, 1 and 2 announce an insert. With one match the field change is
// reported, and with two the record is passed over under either rule tried.
TEST_F(GenericUpdateTest, MatchesAndInsertRulesWithoutChangesTellWhatWouldBeDone) {
    struct Case {
        int members;  // with the staged MEMBER_ID
        int insertRule;
        QStringList expected;
    } cases[] = {
        {0, 0, {QStringLiteral("10:No record will be inserted")}},
        {0, 1, {QStringLiteral("15:Record will be inserted")}},
        {0, 2, {QStringLiteral("15:Record will be inserted")}},
        {1, 0, {QStringLiteral("30:Field will be changed MEMBER.LAST_NAME")}},
        {1, 1, {QStringLiteral("30:Field will be changed MEMBER.LAST_NAME")}},
        {2, 1, {QStringLiteral("20:No action will be taken")}},
        {2, 2, {QStringLiteral("20:No action will be taken")}},
    };
    // The seven cases run once per update type, since both types must give the same report.
    for (TGenericUpdateType type : {gutIndividual, gutBatch})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", members " << c.members << ", rule " << c.insertRule);
            // Import key 1 is staged anew on each pass, and members left from the case before
            // would change the number of matches, so both sides are emptied first.
            Exec("delete from MEMBER");
            Exec("delete from IMPORT_RECORD");
        Exec("delete from IMPORT_FIELD");
            Exec("delete from IMPORT_FIELD");
            Exec(QStringLiteral("update PROCESS_INFORMATION set INSERT_RULE = %1").arg(c.insertRule));
            // The members get the same MEMBER_ID under different keys, so c.members is exactly the
            // number of matches; with 0 the loop adds none.
            for (int m = 1; m <= c.members; ++m)
                Member(m, QStringLiteral("123-45-6789"), QStringLiteral("OLD"));
            // No member key is given, so the SSN value alone has to find the member.
            Staged(1, {{"SSN", QStringLiteral("123-45-6789")}, {"LAST_NAME", QStringLiteral("NEW")}});
            update_->UpdateType = type;
            EXPECT_TRUE(controller_.Execute());
            // Comparing the joined list also proves that no further rows exist. With one match,
            // for example, only LAST_NAME is reported and the SSN used for matching is not.
            EXPECT_EQ(Exceptions().join(u'|').toStdString(), c.expected.join(u'|').toStdString());
            // The count stays at c.members even where the report says a record will be inserted.
            EXPECT_EQ(Count(QStringLiteral("MEMBER")), c.members);
            EXPECT_EQ(Count(QStringLiteral("MEMBER where LAST_NAME = 'NEW'")), 0);
            EXPECT_EQ(Count(QStringLiteral("AUTO_AUDIT")), 0);
        }
}

// Insert rule 1 from SetUp is in force and changes are on, so this shows that two matches are not
// treated like no match. The action now reads "was taken" where the trial run says "will be
// taken".
TEST_F(GenericUpdateTest, TwoMembersWithOneIdAreLeftAloneAndNothingIsInserted) {
    Member(1, QStringLiteral("123-45-6789"), QStringLiteral("ONE"));
    Member(2, QStringLiteral("123-45-6789"), QStringLiteral("TWO"));
    update_->MakeChanges = true;
    // The two members are not rebuilt between the passes, because neither pass may touch them.
    for (TGenericUpdateType type : {gutIndividual, gutBatch}) {
        SCOPED_TRACE(type);
        Exec("delete from IMPORT_RECORD");
        Exec("delete from IMPORT_FIELD");
        Staged(1, {{"SSN", QStringLiteral("123-45-6789")}, {"LAST_NAME", QStringLiteral("NEW")}});
        update_->UpdateType = type;
        EXPECT_TRUE(controller_.Execute());
        EXPECT_EQ(Exceptions().join(u'|').toStdString(), "20:No action was taken");
        EXPECT_EQ(Count(QStringLiteral("MEMBER")), 2);
        EXPECT_EQ(Count(QStringLiteral("MEMBER where LAST_NAME = 'NEW'")), 0);
    }
}

// Rule 0 writes a filled value over a blank or filled city but ignores an empty one. Rule 1 fills
// only a blank city. Rule 2 also lets an empty value clear "ELKO". Under rule 3 the blank city
// stays blank, and under rule 4 the filled one stays as it is.
TEST_F(GenericUpdateTest, UpdateRulesAgainstABlankAndAFilledDestination) {
    struct Case {
        int rule;
        bool blankDestination;
        QString value;
        QString expected;
    } cases[] = {
        {0, true, QStringLiteral("Reno"), QStringLiteral("RENO")},
        {0, false, QString(), QStringLiteral("ELKO")},
        {0, false, QStringLiteral("Reno"), QStringLiteral("RENO")},
        {1, true, QStringLiteral("Reno"), QStringLiteral("RENO")},
        {1, false, QStringLiteral("Reno"), QStringLiteral("ELKO")},
        {2, false, QString(), QString()},
        {2, true, QStringLiteral("Reno"), QStringLiteral("RENO")},
        {3, true, QStringLiteral("Reno"), QString()},
        {4, false, QStringLiteral("Reno"), QStringLiteral("ELKO")},
    };
    update_->MakeChanges = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.rule << (c.blankDestination ? " blank" : " filled") << " '"
                                        << c.value.toStdString() << "'");
        Exec("delete from MEMBER");
        Exec("delete from IMPORT_RECORD");
        Exec("delete from IMPORT_FIELD");
        // Only CITY changes its rule from case to case; the other catalogue entries keep the
        // actions from SetUp.
        Exec(QStringLiteral("update PROCESS_FIELD_LOOKUP set UPDATE_ACTION = %1 where SOURCE_FIELD_NAME = 'CITY'").arg(c.rule));
        Member(1, QStringLiteral("111-11-1111"), QStringLiteral("SAME"), c.blankDestination ? QString() : QStringLiteral("ELKO"));
        // The record names member 1 by key, so no SSN has to be staged and CITY is the only field
        // in play.
        Staged(1, {{"CITY", c.value}}, QStringLiteral("B1"), 1);
        EXPECT_TRUE(controller_.Execute());
        // A NULL city reads as an empty string here, so an expected QString() stands for a blank
        // column whether it holds NULL or an empty text.
        EXPECT_EQ(Value(QStringLiteral("select CITY from MEMBER")).toString().toStdString(), c.expected.toStdString());
    }
}

// The stored balance is 1. A staged 1.0004 differs by 0.0004, below a tenth of a cent (0.001), and
// counts as equal; 1.002 differs by 0.002 and counts as a change.
TEST_F(GenericUpdateTest, MoneyComparesWithinATenthOfACentAndLongTextsAfterCutting) {
    const QString fifty(50, QLatin1Char('L'));
    struct Case {
        const char* field;
        QString value;
        bool changed;
    } cases[] = {
        {"BALANCE", QStringLiteral("1.0004"), false},
        {"BALANCE", QStringLiteral("1.002"), true},
        {"LAST_NAME", fifty + QStringLiteral("XYZ"), false},  // equal in its first fifty characters
    };
    // The member is created once for the whole loop. That works because changes are still off, so
    // each case compares with the same stored values.
    Member(1, QStringLiteral("111-11-1111"), fifty);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Exec("delete from IMPORT_RECORD");
        Exec("delete from IMPORT_FIELD");
        Staged(1, {{c.field, c.value}}, QStringLiteral("B1"), 1);
        EXPECT_TRUE(controller_.Execute());
        // The number of exception rows tells whether a difference was seen: one row for a change,
        // none for values taken as equal.
        EXPECT_EQ(Exceptions().size(), c.changed ? 1 : 0) << Exceptions().join(u'|').toStdString();
    }
    // An over-long text that differs is refused with a word, never cut.
    update_->MakeChanges = true;
    Exec("delete from IMPORT_RECORD");
    Exec("delete from IMPORT_FIELD");
    // Fifty-one letters are one too many, and they differ from the stored name within the first
    // fifty, so the comparison after cutting cannot hide the change.
    Staged(1, {{"LAST_NAME", QString(51, QLatin1Char('M'))}}, QStringLiteral("B1"), 1);
    EXPECT_TRUE(controller_.Execute());
    const QStringList rows = Exceptions();
    ASSERT_EQ(rows.size(), 2) << rows.join(u'|').toStdString();
    // The refusal is the second row because the rows are sorted as text. Its action is empty,
    // hence the space after "999:".
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("999: MEMBER.LAST_NAME: "))) << rows[1].toStdString();
    EXPECT_EQ(Value(QStringLiteral("select LAST_NAME from MEMBER")).toString(), fifty);
}

TEST_F(GenericUpdateTest, ChangesAreAuditedUnderOneBatchWithOneTransactionPerRecord) {
    // MODIFY_DATE is not part of the fixture's MEMBER table. Only this test adds it, so the other
    // tests also show that the update runs without such a column.
    Exec("alter table MEMBER add MODIFY_DATE timestamp");
    Member(1, QStringLiteral("111-11-1111"), QStringLiteral("ONE"), QStringLiteral("ELKO"));
    Member(2, QStringLiteral("222-22-2222"), QStringLiteral("TWO"));
    Exec("insert into MEMBER_WORK (MEMBER_TABLE_ID, RATE) values (2, 10)");
    // Record 1 changes MEMBER first: stamped. Record 2 changes MEMBER_WORK first: not stamped.
    Staged(1, {{"SSN", QStringLiteral("111-11-1111")}, {"LAST_NAME", QStringLiteral("UNO")}, {"CITY", QStringLiteral("Reno")}});
    // The staging order matters here: RATE comes before LAST_NAME so that MEMBER_WORK is the first
    // table changed. NOWHERE and UNMAPPED lead to 40 rows and add nothing to the audit.
    Staged(2, {{"SSN", QStringLiteral("222-22-2222")}, {"RATE", QStringLiteral("12.5")}, {"LAST_NAME", QStringLiteral("DOS")},
               {"NOWHERE", QStringLiteral("x")}, {"UNMAPPED", QStringLiteral("y")}});
    update_->MakeChanges = true;
    EXPECT_TRUE(controller_.Execute());
    EXPECT_EQ(Value(QStringLiteral("select LAST_NAME || '/' || CITY from MEMBER where MEMBER_TABLE_ID = 1")).toString(),
              QStringLiteral("UNO/RENO"));
    EXPECT_FALSE(Value(QStringLiteral("select MODIFY_DATE from MEMBER where MEMBER_TABLE_ID = 1")).isNull());
    EXPECT_TRUE(Value(QStringLiteral("select MODIFY_DATE from MEMBER where MEMBER_TABLE_ID = 2")).isNull());
    // The rate is scaled to a whole number in SQL, 12.5 * 100 = 1250, so the check does not depend
    // on how the fraction is read or printed.
    EXPECT_EQ(Value(QStringLiteral("select cast(RATE * 100 as integer) from MEMBER_WORK")).toInt(), 1250);

    // Two records were changed, yet both transactions have to share a single batch row.
    EXPECT_EQ(Count(QStringLiteral("TRANSACTION_BATCH")), 1);
    EXPECT_EQ(Value(QStringLiteral("select BATCH_CODE || '/' || BATCH_OWNER || '/' || RECONCILED from TRANSACTION_BATCH")).toString(),
              QStringLiteral("Import batch/CLERK/F"));
    const auto transactions = db_->Rows("select MEMBER_TABLE_ID, ACTIVITY_CODE, TRANSACTION_NUMBER, USER_CODE from "
                                        "MEMBER_TRANSACTION order by MEMBER_TABLE_ID");
    // The size is asserted, not just expected, because the lines below index into the rows and
    // must not run on a shorter list.
    ASSERT_EQ(transactions.size(), 2u);
    EXPECT_EQ(transactions[0][1].toString(), QStringLiteral("CI"));
    // The generator was set to 4999, so the first number drawn is 5000 and the second record gets
    // 5001.
    EXPECT_EQ(transactions[0][2].toString(), QStringLiteral("5000"));
    EXPECT_EQ(transactions[1][2].toString(), QStringLiteral("5001"));
    EXPECT_EQ(transactions[1][3].toString(), QStringLiteral("CLERK"));
    const auto audit = db_->Rows("select A.TABLE_NAME, A.FIELD_NAME, A.OLD_VALUE, A.NEW_VALUE from AUTO_AUDIT A join "
                                 "MEMBER_TRANSACTION T on T.TRANSACTION_TABLE_ID = A.TRANSACTION_TABLE_ID "
                                 "order by T.MEMBER_TABLE_ID, A.FIELD_NAME");
    // Two changed fields for each of the two records make four rows. Sorted by member and then
    // field they are CITY and LAST_NAME for member 1, LAST_NAME and RATE for member 2, which is
    // why RATE is at index 3.
    ASSERT_EQ(audit.size(), 4u);
    EXPECT_EQ(audit[0][1].toString() + '=' + audit[0][3].toString(), QStringLiteral("CITY=RENO"));
    EXPECT_EQ(audit[1][1].toString() + ':' + audit[1][2].toString() + '>' + audit[1][3].toString(), QStringLiteral("LAST_NAME:ONE>UNO"));
    EXPECT_EQ(audit[3][0].toString() + '.' + audit[3][1].toString(), QStringLiteral("MEMBER_WORK.RATE"));
    // A catalogued field whose column does not exist and a name missing from the catalogue are
    // both reported under 40, and neither stops the remaining fields from being written.
    EXPECT_TRUE(Exceptions().contains(QStringLiteral("40: NO_SUCH_COLUMN")));
    EXPECT_TRUE(Exceptions().contains(QStringLiteral("40: UNMAPPED")));
}

// MEMBER starts empty and insert rule 1 applies, so the unmatched SSN creates a member. The report
// must hold the single 15 row, without a 30 row for LAST_NAME.
TEST_F(GenericUpdateTest, AnInsertedMemberTakesItsValuesWithoutFieldChangeRows) {
    Staged(1, {{"SSN", QStringLiteral("333-33-3333")}, {"LAST_NAME", QStringLiteral("NEWCOMER")}});
    update_->MakeChanges = true;
    EXPECT_TRUE(controller_.Execute());
    EXPECT_EQ(Exceptions().join(u'|').toStdString(), "15:Record was inserted");
    EXPECT_EQ(Value(QStringLiteral("select LAST_NAME from MEMBER")).toString(), QStringLiteral("NEWCOMER"));
    // Inserting a member also has to create its companion row in MEMBER_OTHER.
    EXPECT_EQ(Count(QStringLiteral("MEMBER_OTHER")), 1);
}

TEST_F(GenericUpdateTest, AFailingWriteIsAnExceptionAndAFailingApplyRollsTheRunBack) {
    Exec("create exception CITY_REFUSED 'City refused'");
    // "set term" changes the statement terminator to ^ so that the semicolons inside the trigger
    // body do not end the statement early; it is set back afterwards. The trigger tests for 'BOOM'
    // in capitals because CITY is upper-cased before it is written, so the staged "Boom" sets it
    // off.
    db_->ExecScript("set term ^; create trigger MEMBER_NO_BOOM for MEMBER before update as begin "
                    "if (new.CITY = 'BOOM') then exception CITY_REFUSED; end^ set term ;^");
    Member(1, QStringLiteral("111-11-1111"), QStringLiteral("ONE"));
    // CITY is staged ahead of LAST_NAME, so the refused field comes first and the test shows that
    // the record goes on after it.
    Staged(1, {{"CITY", QStringLiteral("Boom")}, {"LAST_NAME", QStringLiteral("UNO")}}, QStringLiteral("B1"), 1);
    update_->MakeChanges = true;
    // Single records: the refused field is an exception row; the other field is written.
    EXPECT_TRUE(controller_.Execute());
    const QStringList rows = Exceptions();
    // The database's own message has to appear in the row, after the table and field name.
    // Searching with any_of leaves room for the other rows of the run.
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const QString& r) {
        return r.startsWith(QStringLiteral("999: MEMBER.CITY: ")) && r.contains(QStringLiteral("City refused"));
    })) << rows.join(u'|').toStdString();
    EXPECT_EQ(Value(QStringLiteral("select LAST_NAME from MEMBER")).toString(), QStringLiteral("UNO"));

    // Batch: the final apply fails as a whole and nothing of the run stays.
    Exec("update MEMBER set LAST_NAME = 'ONE'");
    // The second run uses the same staged values, so it meets the same trigger, this time when the
    // collected changes are applied.
    update_->UpdateType = gutBatch;
    try {
        controller_.Execute();
        // Reached only if Execute returns normally; without it the test would pass when no
        // exception is thrown.
        ADD_FAILURE() << "the apply did not fail";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Error applying changes to MEMBER: "))) << e.Message().toStdString();
    }
    // "UNO" would have been accepted by itself, but it belongs to the same apply as the refused
    // city and has to be undone with it.
    EXPECT_EQ(Value(QStringLiteral("select LAST_NAME from MEMBER")).toString(), QStringLiteral("ONE"));
    // The exception must not leave a transaction open, or later work on this connection would land
    // inside it.
    EXPECT_FALSE(database_->InTransaction());
}

TEST_F(GenericUpdateTest, ARecordWhoseAuditFailsAfterItsMemberChangedLeavesNothingAndTheNextGetsABatch) {
    // The audit row is written after the member row: refusing it fails the record after its change.
    Exec("create exception AUDIT_REFUSED 'Audit refused'");
    // The trigger refuses only an audit row whose new value is 'REFUSED'. LAST_NAME has case
    // action 0, so the staged text arrives unchanged and just record 1 is hit.
    db_->ExecScript("set term ^; create trigger AUDIT_NO_REFUSED for AUTO_AUDIT before insert as begin "
                    "if (new.NEW_VALUE = 'REFUSED') then exception AUDIT_REFUSED; end^ set term ;^");
    Member(1, QStringLiteral("111-11-1111"), QStringLiteral("ONE"));
    Member(2, QStringLiteral("222-22-2222"), QStringLiteral("TWO"));
    // Record 1 is the first to audit, so it also writes the run's batch, which goes back with it.
    Staged(1, {{"LAST_NAME", QStringLiteral("REFUSED")}}, QStringLiteral("B1"), 1);
    Staged(2, {{"LAST_NAME", QStringLiteral("DOS")}}, QStringLiteral("B1"), 2);
    TtvnProcessExceptionController exceptions;
    controller_.SetExceptionController(&exceptions);
    // SetUp attached the update without an exception controller, so it is attached again with the
    // one the process controller now has.
    update_->Attach(controller_, actions_, &exceptions);
    update_->MakeChanges = true;
    // A failed record does not make the run fail: Execute still returns true and goes on to record
    // 2.
    EXPECT_TRUE(controller_.Execute());
    EXPECT_FALSE(database_->InTransaction());

    // A second attachment sees only committed data, so these checks prove what really stayed in
    // the database and not what the first connection has pending.
    SecondAttachment other(db_->Path());
    const auto members = other.Rows(QStringLiteral("select LAST_NAME from MEMBER order by MEMBER_TABLE_ID"));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0][0].toString(), QStringLiteral("ONE"));
    EXPECT_EQ(members[1][0].toString(), QStringLiteral("DOS"));
    // Only record 2's transaction and audit, under a batch that exists.
    const auto audit = other.Rows(QStringLiteral(
        "select T.MEMBER_TABLE_ID, A.NEW_VALUE, B.BATCH_CODE from AUTO_AUDIT A join MEMBER_TRANSACTION T on "
        "T.TRANSACTION_TABLE_ID = A.TRANSACTION_TABLE_ID join TRANSACTION_BATCH B on "
        "B.TRANSACTION_BATCH_TABLE_ID = T.TRANSACTION_BATCH_TABLE_ID"));
    // The inner joins drop an audit row whose transaction or batch is gone. If record 2 had
    // pointed to the batch that was rolled back with record 1, the result would be empty.
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0][0].toInt(), 2);
    EXPECT_EQ(audit[0][1].toString(), QStringLiteral("DOS"));
    EXPECT_EQ(audit[0][2].toString(), QStringLiteral("Import batch"));
    // Counted without joins, since a transaction or batch left over from record 1 would not show
    // up in the joined query above.
    EXPECT_EQ(other.Scalar(QStringLiteral("select count(*) from MEMBER_TRANSACTION")).toInt(), 1);
    EXPECT_EQ(other.Scalar(QStringLiteral("select count(*) from TRANSACTION_BATCH")).toInt(), 1);

    // The failed record is an exception row of the run, and the report tells of its failure, not of a
    // change that was taken back.
    TClientDataSet* runRows = exceptions.Dataset();
    // The run's own exception set holds the failed record alone; record 2's successful change adds
    // no row to it.
    ASSERT_EQ(runRows->RecordCount(), 1);
    runRows->First();
    EXPECT_EQ(runRows->FieldByName(QStringLiteral("Exception_Code"))->AsInteger(), 999);
    EXPECT_TRUE(runRows->FieldByName(QStringLiteral("Exception_Details"))->AsString().contains(QStringLiteral("Audit refused")));
    const QStringList rows = Exceptions();
    // Only record 2 may be reported as changed. A second such row would mean that record 1's
    // change, which was rolled back, is still being claimed.
    EXPECT_EQ(rows.filter(QStringLiteral("Field was changed")).size(), 1) << rows.join(u'|').toStdString();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const QString& r) {
        return r.startsWith(QStringLiteral("999:")) && r.contains(QStringLiteral("Audit refused"));
    })) << rows.join(u'|').toStdString();
}

// The quote in the subcode would break a statement put together from text. The empty selection at
// the end must stop the run with an error, so that it is not taken as "everything".
TEST_F(GenericUpdateTest, ASelectionTravelsAsParametersAndAnEmptyOneStopsTheRun) {
    Process(QStringLiteral("O'Brien"), 0);
    Member(1, QStringLiteral("111-11-1111"), QStringLiteral("ONE"));
    Staged(1, {{"LAST_NAME", QStringLiteral("UNO")}}, QStringLiteral("O'Brien"), 1);
    // Both staged records aim at member 1 under different subcodes. If the unselected B1 row were
    // processed as well, its "OTHER" would be a second change to the same name.
    Staged(2, {{"LAST_NAME", QStringLiteral("OTHER")}}, QStringLiteral("B1"), 1);
    update_->Selection = {{QStringLiteral("GENERIC_UPDATE"), QStringLiteral("O'Brien")}};
    update_->MakeChanges = true;
    // Clearing has to follow the selection too: of the two staged records and their fields only
    // those of the selected subcode may go, so one of each remains below.
    update_->ClearImportData = true;
    EXPECT_TRUE(controller_.Execute());
    EXPECT_EQ(Value(QStringLiteral("select LAST_NAME from MEMBER")).toString(), QStringLiteral("UNO"));
    EXPECT_EQ(Count(QStringLiteral("IMPORT_RECORD")), 1);
    EXPECT_EQ(Count(QStringLiteral("IMPORT_FIELD")), 1);

    // With no pairs left there is nothing to run on, and Execute has to throw instead of returning
    // quietly.
    update_->Selection.clear();
    try {
        controller_.Execute();
        ADD_FAILURE() << "an empty selection ran";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No import batches or records selected."));
    }
}

}  // namespace
