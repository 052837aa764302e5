// The employer's rules on a real database: a new employer, the code change that every referring row
// follows (also against a rival workstation), the delete with what it promises, and the merge.
#include "records/fixtures/EmployerFixture.h"

#include "records/employer/EmployerRecord.h"
#include "support/SecondAttachment.h"

namespace {

class EmployerRecordTest : public EmployerFixture {
protected:
    // Both employers get one row in each referring table, under different ids (1 and 2) and
    // different members (11 and 12). A count of 1 for a code therefore means untouched or fully
    // moved, and OTHER's rows reveal an update that reaches too far.
    void SetUp() override {
        EmployerFixture::SetUp();
        AddEmployer(QStringLiteral("OLD"), QStringLiteral("Old Electric"));
        AddEmployer(QStringLiteral("OTHER"), QStringLiteral("Other Electric"));
        AddEveryReferringRow(QStringLiteral("OLD"), 1, 11);
        AddEveryReferringRow(QStringLiteral("OTHER"), 2, 12);
    }
};

TEST_F(EmployerRecordTest, TheFixtureCoversEveryTableThatNamesAnEmployer) {
    QStringList tables;
    // Asks Firebird's own catalogue which tables have the column. A null RDB$VIEW_BLR leaves views
    // out, the system flag leaves system tables out, and trim removes the blanks that pad
    // catalogue names. The lists are compared position by position, so ReferringTables() has to be
    // in the alphabetical order this query returns.
    for (const auto& row : db_->Rows("select trim(f.RDB$RELATION_NAME) from RDB$RELATION_FIELDS f join RDB$RELATIONS r "
                                     "on r.RDB$RELATION_NAME = f.RDB$RELATION_NAME where f.RDB$FIELD_NAME = 'EMPLOYER_CODE' "
                                     "and r.RDB$VIEW_BLR is null and coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 "
                                     "and f.RDB$RELATION_NAME <> 'EMPLOYER' order by 1"))
        tables << row[0].toString();
    EXPECT_EQ(tables, ReferringTables()) << "a new table with EMPLOYER_CODE joins the code-change and merge tests";
}

TEST_F(EmployerRecordTest, ACodeChangeCarriesTheNewCodeToEveryReferringRowAndNothingElse) {
    TEmployerRecord record(Database());
    // The code is typed in lower case; the returned value is the code as stored, and callers need
    // it to find the employer again.
    EXPECT_EQ(record.ChangeCode(QStringLiteral("OLD"), QStringLiteral("new1")), QStringLiteral("NEW1"));
    for (const QString& table : ReferringTables()) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(Rows(table, QStringLiteral("NEW1")), 1);
        EXPECT_EQ(Rows(table, QStringLiteral("OLD")), 0);
        EXPECT_EQ(Rows(table, QStringLiteral("OTHER")), 1) << "another employer's rows stay";
    }
    EXPECT_EQ(db_->Scalar("select EMPLOYER_NAME from EMPLOYER where EMPLOYER_CODE = 'NEW1'").toString(),
              QStringLiteral("Old Electric"));
    EXPECT_EQ(db_->Scalar("select count(*) from EMPLOYER").toInt(), 2) << "NEW1 and OTHER";
}

TEST_F(EmployerRecordTest, ACodeHeldInAnyCaseOrTheEmployersOwnIsRefusedAndNothingChanges) {
    TEmployerRecord record(Database());
    // "other" differs from the stored OTHER in case alone, and "Old" and "OLD" are the employer's
    // own code, which counts as taken too. The long code has 26 letters and 10 digits, 36
    // characters, one more than the limit of 35.
    const struct {
        const char* code;
        const char* message;
    } cases[] = {
        {"other", "An employer exists with this employer code.  Please Try again!"},
        {"Old", "An employer exists with this employer code.  Please Try again!"},
        {"OLD", "An employer exists with this employer code.  Please Try again!"},
        {"", "Value required for new employer code"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "The employer code is too long: at most 35 characters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        try {
            record.ChangeCode(QStringLiteral("OLD"), QString::fromLatin1(c.code));
            // Reached only when ChangeCode returns normally, so a code that is accepted by mistake
            // fails the test instead of passing unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const EEmployerRefused& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
        // Checked after each refusal and not once at the end, so the trace names the code that
        // changed something.
        EXPECT_EQ(Rows(QStringLiteral("WORKSITE"), QStringLiteral("OLD")), 1);
        EXPECT_EQ(Rows(QStringLiteral("EMPLOYER"), QStringLiteral("OLD")), 1);
    }
}

TEST_F(EmployerRecordTest, ACodeAnotherWorkstationTakesAfterTheCheckIsRefusedAndNothingChanges) {
    // A second connection to the same database file plays the other workstation, with transactions
    // of its own.
    SecondAttachment rival(db_->Path());
    TEmployerRecord record(Database());
    // AfterCodeCheck runs between the check for a free code and the change itself. Taking the code
    // at that moment means the check has already passed, so the refusal has to come from the later
    // write, and still with the ordinary message.
    record.AfterCodeCheck = [&] {
        // The rival stores 'Taken' in mixed case while this side asks for TAKEN, so the clash must
        // be found without regard to case. The returning clause makes the insert give back a row,
        // as a call through Rows expects.
        rival.Rows("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('Taken', 'Rival') returning EMPLOYER_CODE");
    };
    try {
        record.ChangeCode(QStringLiteral("OLD"), QStringLiteral("TAKEN"));
        ADD_FAILURE() << "two employers with one code";
    } catch (const EEmployerRefused& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("An employer exists with this employer code.  Please Try again!"));
    }
    for (const QString& table : ReferringTables())
        EXPECT_EQ(Rows(table, QStringLiteral("OLD")), 1) << table.toStdString();
    EXPECT_EQ(db_->Scalar("select count(*) from EMPLOYER where upper(EMPLOYER_CODE) = 'TAKEN'").toInt(), 1);
}

TEST_F(EmployerRecordTest, TwoWorkstationsChangingOneCodeLeaveOneChangeWhole) {
    SecondAttachment rival(db_->Path());
    TEmployerRecord record(Database());
    // The rival renames the employer after OLD was found and before it is changed here. Its
    // statement touches the EMPLOYER row alone; the counts of 1 for RIVAL below therefore rely on
    // the database carrying a changed code to the referring rows.
    record.AfterCodeCheck = [&] { rival.Rows("update EMPLOYER set EMPLOYER_CODE = 'RIVAL' where EMPLOYER_CODE = 'OLD' returning EMPLOYER_CODE"); };
    try {
        record.ChangeCode(QStringLiteral("OLD"), QStringLiteral("MINE"));
        ADD_FAILURE() << "the renamed employer was renamed again";
    } catch (const EEmployerRefused& e) {
        // The message names the old code, because by then no employer holds it; the new code MINE
        // was free.
        EXPECT_EQ(e.Message(), QStringLiteral("The employer OLD no longer exists."));
    }
    for (const QString& table : ReferringTables()) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(Rows(table, QStringLiteral("RIVAL")), 1) << "the rival's change, whole";
        EXPECT_EQ(Rows(table, QStringLiteral("MINE")), 0);
    }
}

TEST_F(EmployerRecordTest, ANewEmployerIsStoredInUpperCaseWithItsNameAsTyped) {
    TEmployerRecord record(Database());
    // The typed text serves twice: in capitals as the code, and unchanged as the published name
    // read back below.
    EXPECT_EQ(record.InsertEmployer(QStringLiteral("acme")), QStringLiteral("ACME"));
    const auto row = db_->Rows("select PUBLISHED_NAME, EMPLOYER_STATUS_CODE, INACTIVE_RECORD, NON_QERA from EMPLOYER "
                               "where EMPLOYER_CODE = 'ACME'");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0].toString(), QStringLiteral("acme"));
    EXPECT_EQ(row[0][1].toString(), QStringLiteral("Active"));
    EXPECT_EQ(row[0][2].toString(), QStringLiteral("F"));
    EXPECT_EQ(row[0][3].toString(), QStringLiteral("F"));
    // "Acme" meets the stored ACME in another case, so the second insert is refused like a code
    // change would be.
    EXPECT_THROW(record.InsertEmployer(QStringLiteral("Acme")), EEmployerRefused);
}

TEST_F(EmployerRecordTest, TheCodeDescriptionMarksEmployersOfOtherLocals) {
    // 0134 and 134 are taken as the same local, with or without the leading zero, and leave the
    // code bare. An empty local and 0048 both get the (OOJ) mark.
    EXPECT_EQ(EmployerCodeDescription(QStringLiteral("ACME"), QStringLiteral("0134")), QStringLiteral("ACME"));
    EXPECT_EQ(EmployerCodeDescription(QStringLiteral("ACME"), QStringLiteral("134")), QStringLiteral("ACME"));
    EXPECT_EQ(EmployerCodeDescription(QStringLiteral("ACME"), QString()), QStringLiteral("ACME  (OOJ)"));
    EXPECT_EQ(EmployerCodeDescription(QStringLiteral("ACME"), QStringLiteral("0048")), QStringLiteral("ACME  (OOJ)"));
}

class EmployerDeleteTest : public EmployerFixture {
protected:
    // Member 11 gets the code along with the referring rows, and 12 and 13 are added by the
    // update, so the employer has three members. The setup also leaves an EMPLOYMENT_HISTORY row
    // that blocks a delete; tests that want the delete to go through remove it first.
    void SetUp() override {
        EmployerFixture::SetUp();
        AddEmployer(QStringLiteral("GONE"), QStringLiteral("Gone Electric"));
        AddEveryReferringRow(QStringLiteral("GONE"), 1, 11);
        db_->Exec("update MEMBER set EMPLOYER_CODE = 'GONE' where MEMBER_TABLE_ID in (12, 13)");
    }
    // The tables whose rows disappear with the employer. MEMBER, CHARGE, EMPLOYMENT_HISTORY and
    // WEB_USER are left out because the tests expect something different of them or check them
    // separately.
    QStringList OwnTables() {
        return {"EMPLOYER_ALIAS", "EMPLOYER_BOND", "EMPLOYER_CONTACT", "EMPLOYER_CONTRACT", "EMPLOYER_CUSTOM",
                "EMPLOYER_FLAG", "EMPLOYER_NOTE", "EMPLOYER_OFFICE", "WORKSITE"};
    }
};

TEST_F(EmployerDeleteTest, EmploymentHistoryRefusesTheDeleteAndNothingChanges) {
    TEmployerRecord record(Database());
    try {
        // Blank is asked for on purpose: had the refusal come after the members were cleared, the
        // count of 3 below would drop.
        record.DeleteEmployer(QStringLiteral("GONE"), TEmployeeDisposition::Blank);
        ADD_FAILURE() << "deleted";
    } catch (const EEmployerRefused& e) {
        EXPECT_EQ(e.Message(), QString::fromLatin1(kEmployerHistoryRefusal));
    }
    EXPECT_EQ(Rows(QStringLiteral("MEMBER"), QStringLiteral("GONE")), 3);
    EXPECT_EQ(Rows(QStringLiteral("EMPLOYER"), QStringLiteral("GONE")), 1);
}

TEST_F(EmployerDeleteTest, BlankClearsTheMembersCodeAndTheEmployerGoesWithItsOwnRows) {
    db_->Exec("delete from EMPLOYMENT_HISTORY");
    TEmployerRecord record(Database());
    ASSERT_EQ(record.MemberCount(QStringLiteral("GONE")), 3);
    record.DeleteEmployer(QStringLiteral("GONE"), TEmployeeDisposition::Blank);
    EXPECT_EQ(Rows(QStringLiteral("EMPLOYER"), QStringLiteral("GONE")), 0);
    EXPECT_EQ(Rows(QStringLiteral("MEMBER"), QStringLiteral("GONE")), 0);
    // The three members remain as rows with a null code; blanking removes the link, not the
    // person.
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER where EMPLOYER_CODE is null").toInt(), 3);
    for (const QString& table : OwnTables())
        EXPECT_EQ(Rows(table, QStringLiteral("GONE")), 0) << table.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("CHARGE"), QStringLiteral("GONE")), 1) << "charges keep the payroll employer";
}

TEST_F(EmployerDeleteTest, ThePortalAccountsOfTheEmployerAndItsContactsGoWithIt) {
    db_->Exec("delete from EMPLOYMENT_HISTORY");
    // A contact's account that names only the contact, another employer's and a member's account.
    db_->Exec("insert into WEB_USER (WEB_USER_NAME, EMPLOYER_CONTACT_TABLE_ID) values ('PAT@GONE.EXAMPLE', 1)");
    AddEmployer(QStringLiteral("STAY"), QStringLiteral("Stay Electric"));
    db_->Exec("insert into WEB_USER (WEB_USER_NAME, EMPLOYER_CODE) values ('web-STAY', 'STAY')");
    db_->Exec("insert into WEB_USER (WEB_USER_NAME, MEMBER_TABLE_ID) values ('member-11', 11)");
    TEmployerRecord(Database()).DeleteEmployer(QStringLiteral("GONE"), TEmployeeDisposition::Leave);
    QStringList left;
    for (const auto& row : db_->Rows("select WEB_USER_NAME from WEB_USER order by 1"))
        left << row[0].toString();
    // The expected names are in the order of the query. The setup's own account for GONE and the
    // contact's account are missing from them; those of STAY and of member 11 remain.
    EXPECT_EQ(left, QStringList({"member-11", "web-STAY"}));
}

TEST_F(EmployerDeleteTest, LeaveKeepsTheMembersCode) {
    db_->Exec("delete from EMPLOYMENT_HISTORY");
    TEmployerRecord(Database()).DeleteEmployer(QStringLiteral("GONE"), TEmployeeDisposition::Leave);
    EXPECT_EQ(Rows(QStringLiteral("EMPLOYER"), QStringLiteral("GONE")), 0);
    // The members keep a code that no longer has an employer row, which is what Leave means.
    EXPECT_EQ(Rows(QStringLiteral("MEMBER"), QStringLiteral("GONE")), 3);
}

TEST_F(EmployerDeleteTest, AFailingDetailDeleteLeavesEverything) {
    db_->Exec("delete from EMPLOYMENT_HISTORY");
    // The trigger makes the delete fail partway, at the worksites. SET TERM changes the script's
    // terminator to ^ so that the semicolon inside the trigger body does not end the statement
    // early, and then changes it back.
    db_->ExecScript("CREATE EXCEPTION E_TEST_NO_DELETE 'worksites are kept';\n"
                    "SET TERM ^ ;\nCREATE TRIGGER TEST_KEEP_WORKSITE FOR WORKSITE ACTIVE BEFORE DELETE POSITION 0 AS "
                    "BEGIN EXCEPTION E_TEST_NO_DELETE; END^\nSET TERM ; ^");
    // The exception comes from the database and is not a refusal by the record class, so the type
    // is left open.
    EXPECT_ANY_THROW(TEmployerRecord(Database()).DeleteEmployer(QStringLiteral("GONE"), TEmployeeDisposition::Blank));
    EXPECT_EQ(Rows(QStringLiteral("EMPLOYER"), QStringLiteral("GONE")), 1);
    // With Blank the members lose their code as part of the delete. Finding 3 again shows that
    // this step shares one transaction with the detail deletes.
    EXPECT_EQ(Rows(QStringLiteral("MEMBER"), QStringLiteral("GONE")), 3) << "the members' code came back";
    for (const QString& table : OwnTables())
        EXPECT_EQ(Rows(table, QStringLiteral("GONE")), 1) << table.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("WEB_USER"), QStringLiteral("GONE")), 1) << "the portal account came back";
}

class EmployerMergeTest : public EmployerFixture {
protected:
    // Both employers receive the same set of rows, so tables keyed by employer and code hold one
    // key twice, such as SITE1 in WORKSITE. SITE2 exists for BAD alone and has nothing to clash
    // with, so a merge must move it.
    void SetUp() override {
        EmployerFixture::SetUp();
        AddEmployer(QStringLiteral("GOOD"), QStringLiteral("Good Electric"));
        AddEmployer(QStringLiteral("BAD"), QStringLiteral("Bad Electric"));
        AddEveryReferringRow(QStringLiteral("GOOD"), 1, 11);
        AddEveryReferringRow(QStringLiteral("BAD"), 2, 12);
        db_->Exec("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE, WORKSITE_DESCRIPTION) values ('BAD', 'SITE2', 'only bad')");
    }
};

TEST_F(EmployerMergeTest, EveryRowMovesTheSurvivorKeepsItsOwnOfOneKeyAndTheNameBecomesAnAlias) {
    // The first argument survives and the second is folded into it; swapping them would remove the
    // wrong employer.
    TEmployerRecord(Database()).MergeEmployer(QStringLiteral("GOOD"), QStringLiteral("BAD"));
    EXPECT_EQ(Rows(QStringLiteral("EMPLOYER"), QStringLiteral("BAD")), 0);
    for (const QString& table : ReferringTables()) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(Rows(table, QStringLiteral("BAD")), 0);
    }
    // One key held by both: the survivor's row stays, the other goes.
    EXPECT_EQ(Rows(QStringLiteral("EMPLOYER_CONTRACT"), QStringLiteral("GOOD")), 1);
    EXPECT_EQ(Rows(QStringLiteral("EMPLOYER_CUSTOM"), QStringLiteral("GOOD")), 1);
    EXPECT_EQ(Rows(QStringLiteral("WORKSITE"), QStringLiteral("GOOD")), 2) << "SITE1 once, SITE2 moved";
    // Keyed by their own ids: all move.
    EXPECT_EQ(Rows(QStringLiteral("MEMBER"), QStringLiteral("GOOD")), 2);
    EXPECT_EQ(Rows(QStringLiteral("EMPLOYMENT_HISTORY"), QStringLiteral("GOOD")), 2);
    EXPECT_EQ(Rows(QStringLiteral("CHARGE"), QStringLiteral("GOOD")), 2);
    // The name of the employer that went stays findable as an alias of the survivor.
    EXPECT_EQ(db_->Scalar("select count(*) from EMPLOYER_ALIAS where EMPLOYER_CODE = 'GOOD' and EMPLOYER_NAME = 'Bad Electric'").toInt(), 1);
}

TEST_F(EmployerMergeTest, AMergeIntoItselfIsRefusedAndAFailureRollsEverythingBack) {
    // The codes differ in case alone and still count as one employer; carrying on would end with
    // the employer deleting itself.
    EXPECT_THROW(TEmployerRecord(Database()).MergeEmployer(QStringLiteral("BAD"), QStringLiteral("bad")), EEmployerRefused);
    db_->ExecScript("CREATE EXCEPTION E_TEST_NO_MERGE 'no notes move';\n"
                    "SET TERM ^ ;\nCREATE TRIGGER TEST_KEEP_NOTES FOR EMPLOYER_NOTE ACTIVE BEFORE UPDATE POSITION 0 AS "
                    "BEGIN EXCEPTION E_TEST_NO_MERGE; END^\nSET TERM ; ^");
    EXPECT_ANY_THROW(TEmployerRecord(Database()).MergeEmployer(QStringLiteral("GOOD"), QStringLiteral("BAD")));
    EXPECT_EQ(Rows(QStringLiteral("EMPLOYER"), QStringLiteral("BAD")), 1);
    for (const QString& table : ReferringTables())
        EXPECT_EQ(Rows(table, QStringLiteral("BAD")), table == QLatin1String("WORKSITE") ? 2 : 1) << table.toStdString();
    EXPECT_EQ(db_->Scalar("select count(*) from EMPLOYER_ALIAS where EMPLOYER_NAME = 'Bad Electric'").toInt(), 0);
}

}  // namespace
