// The desktop login's helper on a fixture database with an https responder standing in for the
// portal: the checks of who may log in, the rows one login writes, and the wait for the portal.
#include "integrations/portal/WebLoginUtils.h"

#include "db/access/TransactionScope.h"
#include "support/NoBDEFixture.h"

#include "PortalTestSupport.h"


namespace {

class WebLogin : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into EMPLOYER (EMPLOYER_CODE, INACTIVE_RECORD) values ('ACME', 'F')");
        Exec("insert into EMPLOYER (EMPLOYER_CODE, INACTIVE_RECORD) values ('GONE', 'T')");
        Exec("insert into WEB_USER (WEB_USER_NAME, OVERRIDE_FLAGS, MEMBER_TABLE_ID, CURRENT_SESSION_ID) values ('M100', 4 + 64, 100, 'OLD')");
        Exec("insert into WEB_USER (WEB_USER_NAME, OVERRIDE_FLAGS, MEMBER_TABLE_ID) values ('OFF', 1, 101)");
        Exec("insert into WEB_USER (WEB_USER_NAME, OVERRIDE_FLAGS, EMPLOYER_CODE) values ('ACME', 0, 'ACME')");
        Exec("insert into WEB_USER (WEB_USER_NAME, OVERRIDE_FLAGS, EMPLOYER_CODE) values ('GONE', 0, 'GONE')");
        Exec("insert into WEB_USER (WEB_USER_NAME, OVERRIDE_FLAGS, EMPLOYER_CONTACT_TABLE_ID, MEMBER_TABLE_ID, EMPLOYER_CODE) "
             "values ('CONTACT', 0, 7, 0, '')");
        options_ = std::make_shared<TMapOptions>();
        helper_.SetDatabase(database_.get());
        helper_.SetOptionsAdapter(options_);
        helper_.SourceIP = QStringLiteral("10.0.0.8");
        helper_.UserAgent = QStringLiteral("/opt/o'hara/ostrivo");
    }
    QString Refusal(const std::function<void()>& run) {
        try {
            run();
        } catch (const EWebLoginException& e) {
            return e.Message();
        }
        return QStringLiteral("<none>");
    }
    std::shared_ptr<TMapOptions> options_;
    TWebLoginHelper helper_;
};

TEST_F(WebLogin, QualifiesByTheAccountsFlagsAndTheEmployersState) {
    struct TCase {
        const char* user;
        TWebUserType type;
        const char* expected;
    } cases[] = {
        {"M100", TWebUserType::wutMember, "<none>"},
        {"OFF", TWebUserType::wutMember, "Login not permitted: Your web account has been disabled"},
        {"ACME", TWebUserType::wutEmployer, "<none>"},
        {"GONE", TWebUserType::wutEmployer, "Login not permitted: Your employer record is no longer active"},
        {"CONTACT", TWebUserType::wutEmployerContact, "<none>"},
        {"M100", TWebUserType::wutStaff, "Error in TWebLoginHelper.SQLTemplate(): No SQL avialable for wutStaff"},
        {"M100", TWebUserType::wutApprentice, "Error in TWebLoginHelper.SQLTemplate(): No SQL avialable for wutApprentice"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Refusal([&] { helper_.QualifyUser(QString::fromLatin1(c.user), c.type); }), QString::fromLatin1(c.expected)) << c.user;
    Exec("update EMPLOYER set INACTIVE_RECORD = 'T' where EMPLOYER_CODE = 'ACME'");
    Exec("update WEB_USER set OVERRIDE_FLAGS = 1 where WEB_USER_NAME = 'ACME'");
    EXPECT_EQ(Refusal([&] { helper_.QualifyUser(QStringLiteral("ACME"), TWebUserType::wutEmployer); }),
              QStringLiteral("Login not permitted: Your employer record is no longer active"));
    // The database's own check, for members only when the option says so.
    options_->values[QStringLiteral("WebProcedureQualifiesUsers")] = QStringLiteral("True");
    EXPECT_EQ(Refusal([&] { helper_.QualifyUser(QStringLiteral("OFF"), TWebUserType::wutMember); }),
              QStringLiteral("Login not permitted: Your web account has been disabled"));
    EXPECT_EQ(Refusal([&] { helper_.QualifyUser(QStringLiteral("NOBODY"), TWebUserType::wutMember); }),
              QStringLiteral("Login not permitted: No such web account"));
    EXPECT_EQ(Refusal([&] { helper_.QualifyUser(QStringLiteral("M100"), TWebUserType::wutMember); }), QStringLiteral("<none>"));
    EXPECT_EQ(db_->Rows("select RESULT_CODE, RESULT_REASON from WEB_USER_STATUS('OFF')").at(0).at(1).toString(),
              QStringLiteral("Your web account has been disabled"));
    EXPECT_EQ(helper_.SQLTemplate(TWebUserType::wutMember), QStringLiteral("select * from WEB_USER_STATUS(:WEB_USER_NAME)"));
    EXPECT_NE(helper_.SQLTemplate(TWebUserType::wutEmployerContact), helper_.SQLTemplate(TWebUserType::wutMember));
}

TEST_F(WebLogin, TheKindOfAnAccountIsItsFirstOwnerColumnThatHoldsAValue) {
    QVariant id;
    EXPECT_EQ(helper_.UserNameToUserType(QStringLiteral("M100"), id), TWebUserType::wutMember);
    EXPECT_EQ(id.toInt(), 100);
    EXPECT_EQ(helper_.UserNameToUserType(QStringLiteral("CONTACT"), id), TWebUserType::wutEmployerContact);
    EXPECT_EQ(id.toInt(), 7);
    EXPECT_EQ(helper_.UserNameToUserType(QStringLiteral("ACME"), id), TWebUserType::wutEmployer);
    EXPECT_EQ(id.toString(), QStringLiteral("ACME"));
    EXPECT_EQ(Refusal([&] { helper_.UserNameToUserType(QStringLiteral("NOBODY"), id); }),
              QStringLiteral("TWebLoginHelper.UserNameToUserType(): Unable to determine the web user type"));
    TWebLoginHelper unset;
    EXPECT_EQ(Refusal([&] { unset.Database(); }),
              QStringLiteral("Error in TWebLoginHelper.GetDatabase(): A database has not been assigned"));
    EXPECT_EQ(Refusal([&] { unset.OptionsAdapter(); }),
              QStringLiteral("Error in TWebLoginHelper.GetOptionsAdapter(): The OptionsAdapter has not been assigned"));
}

TEST_F(WebLogin, OneLoginWritesTheAccountItsSessionAndItsRequest) {
    const QString sid = helper_.LoginUser(QStringLiteral("M100"));
    EXPECT_EQ(sid.size(), 32);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(sid).hasMatch()) << sid.toStdString();
    const auto user = db_->Rows("select OVERRIDE_FLAGS, CURRENT_SESSION_ID, LAST_WEB_REQUEST from WEB_USER where WEB_USER_NAME = 'M100'");
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0][0].toInt(), 64) << "bit 4 cleared, the others kept";
    EXPECT_EQ(user[0][1].toString(), sid);
    EXPECT_TRUE(user[0][2].isValid());
    const auto sessions = db_->Rows("select WEB_USER_NAME, SESSION_ID, SOURCE_IP, FLAGS, USER_AGENT, WEB_SESSION_TABLE_ID, LOGIN_TIME "
                                    "from WEB_SESSION_HISTORY");
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0][0].toString(), "M100");
    EXPECT_EQ(sessions[0][1].toString(), sid);
    EXPECT_EQ(sessions[0][2].toString(), "10.0.0.8");
    EXPECT_EQ(sessions[0][3].toInt(), 0);
    EXPECT_EQ(sessions[0][4].toString(), "/opt/o'hara/ostrivo") << "a quote in the program's path is a value like any other";
    EXPECT_GT(sessions[0][5].toInt(), 0);
    const auto requests = db_->Rows("select SESSION_ID, PATH_INFO, REQUEST_INFO, WEB_REQUEST_TABLE_ID from WEB_REQUEST");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0][0].toString(), sid);
    EXPECT_EQ(requests[0][1].toString(), "/loginhelper");
    EXPECT_EQ(requests[0][2].toString(), "Ostrivo Login by user M100");
    EXPECT_GT(requests[0][3].toInt(), 0) << "the trigger gives the key";

    // With several sessions allowed the account keeps its current session and its bits.
    options_->values[QStringLiteral("WebMultiSessionEnabled")] = QStringLiteral("True");
    Exec("update WEB_USER set OVERRIDE_FLAGS = 4 where WEB_USER_NAME = 'M100'");
    const QString second = helper_.LoginUser(QStringLiteral("M100"), TWebUserType::wutMember, 100);
    EXPECT_NE(second, sid);
    EXPECT_EQ(Scalar("select OVERRIDE_FLAGS from WEB_USER where WEB_USER_NAME = 'M100'").toInt(), 4);
    EXPECT_EQ(Scalar("select CURRENT_SESSION_ID from WEB_USER where WEB_USER_NAME = 'M100'").toString(), sid);
    EXPECT_EQ(Scalar("select count(*) from WEB_SESSION_HISTORY where SESSION_ID = '" + second + "'").toInt(), 1);
    EXPECT_EQ(Scalar("select count(*) from WEB_REQUEST where SESSION_ID = '" + second + "'").toInt(), 1);
}

TEST_F(WebLogin, AFailingRequestInsertLeavesNoRowOfTheLogin) {
    Exec("create exception NO_REQUESTS 'requests refused'");
    db_->ExecScript("SET TERM ^ ; CREATE TRIGGER WEB_REQUEST_REFUSE FOR WEB_REQUEST BEFORE INSERT POSITION 5 AS "
                    "BEGIN EXCEPTION NO_REQUESTS; END^ SET TERM ; ^");
    EXPECT_THROW(
        {
            TTransactionScope scope(*database_);
            helper_.LoginUser(QStringLiteral("M100"), TWebUserType::wutMember, 100);
            scope.Commit();
        },
        std::exception);
    EXPECT_EQ(Scalar("select count(*) from WEB_SESSION_HISTORY").toInt(), 0);
    EXPECT_EQ(Scalar("select CURRENT_SESSION_ID from WEB_USER where WEB_USER_NAME = 'M100'").toString(), "OLD");
    EXPECT_EQ(Scalar("select OVERRIDE_FLAGS from WEB_USER where WEB_USER_NAME = 'M100'").toInt(), 68);
}

class PortalWait : public ::testing::Test {
protected:
    TTrustedPortal portal_;
    TWebLoginHelper helper_;
};

TEST_F(PortalWait, TheFirstCheckIsMadeAtOnceAndAConfirmationEndsTheWait) {
    portal_.Responder().Reply(PortalAnswer(true));
    QString message = QStringLiteral("left over");
    int progressCalls = 0;
    helper_.OnCheckAuthProgress = [&](int, bool&) { ++progressCalls; };
    EXPECT_TRUE(helper_.CheckAuthenticated(portal_.Url().chopped(1), QStringLiteral("ABC"), 3, 30, message));
    EXPECT_EQ(message, QString());
    EXPECT_EQ(progressCalls, 0);
    const auto requests = portal_.Responder().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/portal/api_checkauthenticated?SID=ABC&MUON");
}

TEST_F(PortalWait, ANotYetIsAskedAgainAfterTheInterval) {
    int asked = 0;
    portal_.Responder().Reply([&asked](const TRecordedRequest&) { return PortalAnswer(++asked > 1, QStringLiteral("not yet")); });
    QString message;
    QStringList remaining;
    // Each progress call lets a tenth of a second pass on the wait's clock.
    QDateTime now(QDate(2024, 3, 15), QTime(10, 0));
    helper_.Now = [&now] { return now; };
    helper_.OnCheckAuthProgress = [&](int seconds, bool&) {
        remaining << QString::number(seconds);
        now = now.addMSecs(100);
    };
    EXPECT_TRUE(helper_.CheckAuthenticated(portal_.Url(), QStringLiteral("S1"), 1, 10, message));
    EXPECT_EQ(portal_.Responder().Requests().size(), 2u);
    EXPECT_FALSE(remaining.isEmpty());
    EXPECT_EQ(remaining.first(), "10");
}

TEST_F(PortalWait, TheWaitEndsByTimeOutCancelOrAnUnexpectedStatus) {
    portal_.Responder().Reply(PortalAnswer(false, QStringLiteral("Session unknown")));
    QString message;
    const QDateTime start(QDate(2024, 3, 15), QTime(10, 0));
    QDateTime now = start;
    helper_.Now = [&now] { return now; };
    helper_.OnCheckAuthProgress = [&now](int, bool&) { now = now.addMSecs(50); };
    EXPECT_FALSE(helper_.CheckAuthenticated(portal_.Url(), QStringLiteral("S2"), 1, 2, message));
    EXPECT_EQ(message, QStringLiteral("Attempt to log on was not successful."));
    EXPECT_GE(start.msecsTo(now), 2000) << "the wait lasts its two seconds";
    EXPECT_EQ(portal_.Responder().Requests().size(), 2u) << "one check a second";

    // One check through CheckSid alone gives the portal's reason.
    EXPECT_FALSE(helper_.CheckSid(portal_.Url(), QStringLiteral("S2"), message));
    EXPECT_EQ(message, QStringLiteral("Session unknown"));

    helper_.OnCheckAuthProgress = [](int, bool& cancel) { cancel = true; };
    EXPECT_FALSE(helper_.CheckAuthenticated(portal_.Url(), QStringLiteral("S3"), 3, 30, message));
    EXPECT_EQ(message, QStringLiteral("Logon cancelled"));

    portal_.Responder().Reply(TScriptedReply(503, QStringLiteral("text/plain"), "down"));
    try {
        helper_.CheckAuthenticated(portal_.Url(), QStringLiteral("S4"), 3, 30, message);
        ADD_FAILURE() << "no error";
    } catch (const EWebLoginException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error in CheckSid(): Unexpected Result Code 503"));
    }
}

TEST(WebUrl, GetsItsSlashesRight) {
    EXPECT_EQ(NormalizedWebUrl(QStringLiteral("https://portal.example.org\\local")), QStringLiteral("https://portal.example.org/local/"));
    EXPECT_EQ(NormalizedWebUrl(QStringLiteral("https://portal.example.org/")), QStringLiteral("https://portal.example.org/"));
    EXPECT_EQ(NormalizedWebUrl(QString()), QString());
}

}  // namespace
