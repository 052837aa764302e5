// The review of portal edits on a fixture database: what an accepted change writes (as a parameter,
// by the table's key), what is refused and stays undecided, a missing column that takes the whole
// apply back, discards, the employer tab's decisions, and the right to accept.
#include "integrations/portal/WebModifyEditorForm.h"
#include "integrations/portal/WebModifyPosting.h"
#include "integrations/portal/PortalRights.h"

#include "platform/dialogs/MessageDialogs.h"
#include "support/RoleRightsFixture.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

class WebModifyPosting : public RoleRightsFixture {
protected:
    void SetUp() override {
        RoleRightsFixture::SetUp();
        Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, CITY_MIXED, INACTIVE_RECORD) values (11, 'SMITH', 'JOHN', 'Denver', 'F')");
        Exec("insert into MEMBER_OTHER (MEMBER_TABLE_ID, BAD_ADDRESS) values (11, 'F')");
        Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, INACTIVE_RECORD) values ('ACME', 'Acme Co', 'F')");
        Exec("insert into WEB_USER (WEB_USER_NAME, MEMBER_TABLE_ID) values ('C1234', 11)");
        Exec("insert into WEB_USER (WEB_USER_NAME, EMPLOYER_CODE) values ('ACME', 'ACME')");
        Exec("insert into WEB_SESSION_HISTORY (WEB_SESSION_TABLE_ID, WEB_USER_NAME, LOGIN_TIME, SESSION_ID) "
             "values (1, 'C1234', current_timestamp, 'SM')");
        Exec("insert into WEB_SESSION_HISTORY (WEB_SESSION_TABLE_ID, WEB_USER_NAME, LOGIN_TIME, SESSION_ID) "
             "values (2, 'ACME', current_timestamp, 'SE')");
        TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
            messages_ << request.text;
            return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, request.value});
        });
    }
    void TearDown() override {
        TDialogTestHook::Reset();
        RoleRightsFixture::TearDown();
    }
    void Change(int id, const QString& table, const QString& keyNames, const QString& keyValues, const QString& field,
                const QString& value, const QString& session = QStringLiteral("SM")) {
        db_->Exec("insert into WEB_MODIFY (WEB_MODIFY_TABLE_ID, TABLE_NAME, KEY_FIELD_NAME, KEY_FIELD_VALUE, FIELD_NAME, "
                  "FIELD_DISPLAY_NAME, BEFORE_VALUE, NEW_VALUE, SESSION_ID, POST_STATUS) values (?, ?, ?, ?, ?, ?, 'old', ?, ?, 0)",
                  {id, table, keyNames, keyValues, field, field, value, session});
    }
    TWebModifyDecision Decision(int id, int status, const QString& table, const QString& keyNames, const QString& keyValues,
                                const QString& field, const QString& value) {
        Change(id, table, keyNames, keyValues, field, value);
        return {id, table, keyNames, keyValues, field, value, status};
    }
    int Status(int id) { return db_->Scalar("select POST_STATUS from WEB_MODIFY where WEB_MODIFY_TABLE_ID = ?", {id}).toInt(); }
    bool Stamped(int id) {
        return db_->Scalar("select POST_TIME from WEB_MODIFY where WEB_MODIFY_TABLE_ID = ?", {id}).isValid();
    }
    QVariant Scalar(const QString& sql) { return db_->Scalar(sql); }
    QString City() { return db_->Scalar("select CITY_MIXED from MEMBER where MEMBER_TABLE_ID = 11").toString(); }
    QStringList messages_;
};

TEST_F(WebModifyPosting, AcceptedChangesAreWrittenAsValuesAndRefusedOnesStayUndecided) {
    Login(QStringLiteral("ADM"));
    Exec("create table TWO_KEY_TEST (A INTEGER NOT NULL, B VARCHAR(10) NOT NULL, V VARCHAR(20), constraint PK_TWO primary key (A, B))");
    std::vector<TWebModifyDecision> decisions{
        Decision(1, wmsAccept, "MEMBER", "MEMBER_TABLE_ID", "11", "CITY_MIXED", "O'Fallon"),
        Decision(2, wmsAccept, "MEMBER", "MEMBER_TABLE_ID", "11", "ZIP", "80202"),
        Decision(3, wmsAccept, "MEMBER", "MEMBER_TABLE_ID", "11", "MEMBER_TABLE_ID", "12"),
        Decision(4, wmsAccept, "MEMBER", "MEMBER_TABLE_ID", "11", "MEMBER_TYPE_CODE", "X"),
        Decision(5, wmsAccept, "TWO_KEY_TEST", "A|B", "1|x", "V", "y"),
        Decision(6, wmsAccept, "MEMBER", "LAST_NAME", "SMITH", "CITY_MIXED", "Elsewhere"),
        Decision(7, wmsDiscard, "MEMBER", "MEMBER_TABLE_ID", "11", "FIRST_NAME", "JACK"),
        Decision(8, wmsUndecided, "MEMBER", "MEMBER_TABLE_ID", "11", "FIRST_NAME", "JIM"),
        Decision(9, wmsAccept, "MEMBER_OTHER", "MEMBER_TABLE_ID", "11", "BAD_ADDRESS", "T"),
    };
    const TWebModifyApplyResult result = TWebModifyPoster(Db()).Apply(decisions);
    EXPECT_EQ(City(), "O'Fallon") << "the quote is part of the value";
    EXPECT_EQ(db_->Scalar("select ZIP from MEMBER where MEMBER_TABLE_ID = 11").toString(), "80202");
    EXPECT_EQ(db_->Scalar("select BAD_ADDRESS from MEMBER_OTHER where MEMBER_TABLE_ID = 11").toString(), "T");
    EXPECT_EQ(db_->Scalar("select FIRST_NAME from MEMBER where MEMBER_TABLE_ID = 11").toString(), "JOHN");
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER where MEMBER_TABLE_ID = 12").toInt(), 0);
    EXPECT_EQ(result.applied, 4);
    EXPECT_EQ(result.discarded, 1);
    for (const int accepted : {1, 2, 9})
        EXPECT_EQ(Status(accepted), wmsAccept) << accepted;
    EXPECT_EQ(Status(7), wmsDiscard);
    EXPECT_TRUE(Stamped(7));
    // a key column as target, a table outside the list, a row not named by its key: undecided
    for (const int refused : {3, 5, 6, 8})
        EXPECT_EQ(Status(refused), wmsUndecided) << refused;
    EXPECT_FALSE(Stamped(3));
    EXPECT_EQ(result.problems.size(), 3) << result.problems.join(" | ").toStdString();
}

TEST_F(WebModifyPosting, AValueTheColumnDoesNotTakeChangesNothingAndAMissingColumnTakesEverythingBack) {
    Login(QStringLiteral("ADM"));
    std::vector<TWebModifyDecision> decisions{
        Decision(1, wmsAccept, "MEMBER", "MEMBER_TABLE_ID", "11", "GROUP_ID", "1, INACTIVE_RECORD='T'"),
        Decision(2, wmsAccept, "MEMBER", "MEMBER_TABLE_ID", "11", "CITY_MIXED", "Boulder"),
        Decision(3, wmsAccept, "MEMBER", "MEMBER_TABLE_ID", "11 or 1=1", "CITY_MIXED", "Everywhere"),
        Decision(4, wmsAccept, "MEMBER", "MEMBER_TABLE_ID", "11", "GROUP_ID", "letters"),
        Decision(8, wmsAccept, "MEMBER", "MEMBER_TABLE_ID", "11", "CITY_MIXED", QString(60, u'x')),
    };
    TWebModifyApplyResult result = TWebModifyPoster(Db()).Apply(decisions);
    EXPECT_EQ(City(), "Boulder");
    EXPECT_EQ(db_->Scalar("select INACTIVE_RECORD from MEMBER where MEMBER_TABLE_ID = 11").toString(), "F");
    EXPECT_FALSE(db_->Scalar("select GROUP_ID from MEMBER where MEMBER_TABLE_ID = 11").isValid());
    for (const int undecided : {1, 3, 4, 8})
        EXPECT_EQ(Status(undecided), wmsUndecided) << undecided;
    EXPECT_EQ(result.problems.size(), 4) << result.problems.join(" | ").toStdString();

    std::vector<TWebModifyDecision> missing{
        Decision(5, wmsAccept, "MEMBER", "MEMBER_TABLE_ID", "11", "CITY_MIXED", "Aurora"),
        Decision(6, wmsDiscard, "MEMBER", "MEMBER_TABLE_ID", "11", "FIRST_NAME", "X"),
        Decision(7, wmsAccept, "MEMBER", "MEMBER_TABLE_ID", "11", "NO_SUCH_COLUMN", "X"),
    };
    try {
        TWebModifyPoster(Db()).Apply(missing);
        ADD_FAILURE() << "no error";
    } catch (const EWebModifyError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Could not find field NO_SUCH_COLUMN in table named MEMBER"));
    }
    EXPECT_EQ(City(), "Boulder");
    EXPECT_EQ(Status(5), wmsUndecided);
    EXPECT_EQ(Status(6), wmsUndecided);
}

TEST_F(WebModifyPosting, ATwoPartKeyPairsItsNamesAndValuesByPosition) {
    Login(QStringLiteral("ADM"));
    // An office whose offices are keyed by employer and number.
    Exec("drop trigger EMPLOYER_DETAILS_DELETE");
    Exec("drop table EMPLOYER_OFFICE");
    Exec("create table EMPLOYER_OFFICE (EMPLOYER_CODE VARCHAR(35) NOT NULL, EMPLOYER_OFFICE_TABLE_ID INTEGER NOT NULL, "
         "CITY VARCHAR(35), constraint PK_EMPLOYER_OFFICE primary key (EMPLOYER_CODE, EMPLOYER_OFFICE_TABLE_ID))");
    Exec("insert into EMPLOYER_OFFICE values ('ACME', 1, 'Denver')");
    Exec("insert into EMPLOYER_OFFICE values ('ACME', 2, 'Denver')");
    Exec("insert into EMPLOYER_OFFICE values ('1', 2, 'Denver')");
    std::vector<TWebModifyDecision> decisions{
        Decision(1, wmsAccept, "EMPLOYER_OFFICE", "EMPLOYER_OFFICE_TABLE_ID|EMPLOYER_CODE", "2|ACME", "CITY", "Aurora"),
        Decision(2, wmsAccept, "EMPLOYER_OFFICE", "EMPLOYER_CODE", "ACME", "CITY", "Nowhere"),
    };
    const TWebModifyApplyResult result = TWebModifyPoster(Db()).Apply(decisions);
    EXPECT_EQ(Scalar("select count(*) from EMPLOYER_OFFICE where CITY = 'Aurora'").toInt(), 1);
    EXPECT_EQ(Scalar("select CITY from EMPLOYER_OFFICE where EMPLOYER_CODE = 'ACME' and EMPLOYER_OFFICE_TABLE_ID = 2").toString(), "Aurora");
    EXPECT_EQ(Status(1), wmsAccept);
    EXPECT_EQ(Status(2), wmsUndecided) << "half a key names no row";
    EXPECT_EQ(result.problems.size(), 1);
}

TEST_F(WebModifyPosting, TheScreenPostsTheTabShownAndNeedsTheRight) {
    Login(QStringLiteral("ADM"));
    Change(1, "MEMBER", "MEMBER_TABLE_ID", "11", "CITY_MIXED", "Golden");
    Change(2, "MEMBER", "MEMBER_TABLE_ID", "11", "MEMBER_TABLE_ID", "abc");
    Change(3, "EMPLOYER", "EMPLOYER_CODE", "ACME", "EMPLOYER_NAME", "Acme Company", "SE");
    TWebModifyEditorForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Accept Web Member Changes"));
    ASSERT_EQ(form.MemberGrid->rowCount(), 3) << "every undecided change";
    ASSERT_EQ(form.EmployerGrid->rowCount(), 1) << "only employers' changes to other tables";
    EXPECT_EQ(form.EmployerGrid->item(0, 0)->text(), "Acme Co");

    // Employer decisions reach the database from their own tab.
    form.PageControl->setCurrentWidget(form.EmployerGrid);
    form.SelectAllClick();
    form.PostSelectedClick();
    EXPECT_EQ(db_->Scalar("select EMPLOYER_NAME from EMPLOYER where EMPLOYER_CODE = 'ACME'").toString(), "Acme Company");
    EXPECT_EQ(form.MemberGrid->rowCount(), 2);
    EXPECT_EQ(form.EmployerGrid->rowCount(), 0);

    // Members: the edited new value goes in; a refused one stays and the message names the reasons.
    form.PageControl->setCurrentWidget(form.MemberGrid);
    for (int row = 0; row < form.MemberGrid->rowCount(); ++row) {
        const QString field = form.MemberGrid->item(row, 1)->text();
        if (field == "CITY_MIXED")
            form.SetNewValue(form.MemberGrid, row, QStringLiteral("Golden Valley"));
        auto* combo = qobject_cast<QComboBox*>(form.MemberGrid->cellWidget(row, 4));
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(1);
        emit combo->activated(1);
    }
    messages_.clear();
    form.PostButton->click();
    EXPECT_EQ(City(), "Golden Valley");
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith(QString::fromLatin1(kWebModifyUnposted))) << messages_[0].toStdString();
    EXPECT_EQ(form.MemberGrid->rowCount(), 1);
    EXPECT_EQ(Status(2), wmsUndecided);
}

TEST_F(WebModifyPosting, WithoutTheRightTheWindowAndThePostAreRefused) {
    Login(QStringLiteral("CLERK"));
    Change(1, "MEMBER", "MEMBER_TABLE_ID", "11", "CITY_MIXED", "Golden");
    TWebModifyEditorForm form;
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    ASSERT_EQ(messages_.size(), 1);
    form.SelectAllClick();
    form.PostSelectedClick();
    EXPECT_EQ(City(), "Denver");
    EXPECT_EQ(Status(1), wmsUndecided);
    EXPECT_TRUE(form.InException);
}

}  // namespace
