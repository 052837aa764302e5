// The data module's staff login against a Firebird server of the test's own, which checks the
// service account's password: the staff check decides who is let in, the name in any case, the two
// rows that refuse a login, and the default user's flag.
#include "support/shell/DataModuleFixture.h"

#include "db/login/ServiceAccount.h"
#include "support/TestDatabase.h"
#include "support/PrivateFirebirdServer.h"
#include "support/TestDatabaseName.h"

#include <QFile>

namespace {

// Repeats the staff login against a real Firebird server, where the service account has to pass
// the server's own password check. SetUp starts the server, puts a copy of the template database
// in its data folder, points the alias at that copy, creates the account and then makes the data
// module. Rows and users are written as the administrator through AsAdministrator, apart from the
// connection under test.
class DataModuleServerLogin : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        ASSERT_TRUE(PrivateFirebirdServer::IsAvailable()) << PrivateFirebirdServer::MissingReason();
        server_ = std::make_unique<PrivateFirebirdServer>();
        const QString path = server_->DataFolder() + QStringLiteral("/served.fdb");
        QFile::copy(TestDatabase::TemplatePath(false), path);
        // A copy takes over the template's permissions, so write access is granted here. The group
        // is included because the server process, not the test, opens the file.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        connection_ = server_->ConnectionString(path);
        WriteAlias(QStringLiteral("OVORVU"), connection_);
        // The server compares this password exactly, case included, so the account must be created
        // with the spelling the login sends, which is the lower-case one.
        AsAdministrator({QStringLiteral("create user DIZA password '%1' using plugin Srp").arg(ServiceUserPassword().toLower())});
        form_ = std::make_unique<TDataForm>();
    }
    void TearDown() override {
        // The module is freed while its server still runs, so its connection can close in order;
        // the server goes last.
        form_.reset();
        DataModuleFixture::TearDown();
        server_.reset();
    }
    void AsAdministrator(const QStringList& statements, const std::vector<std::vector<QVariant>>& params = {}) {
        TestDatabase::ExecAs(connection_, PrivateFirebirdServer::SysdbaUser(), server_->SysdbaPassword(), statements,
                             params);
    }
    void Staff(const QString& code, const QString& userName, const QString& password) {
        AsAdministrator({QStringLiteral("insert into STAFF (STAFF_CODE, USERNAME, LOGIN_PASSWORD) values (?, ?, ?)")},
                        {{code, userName, EncryptWithAppKey(password)}});
    }

    std::unique_ptr<PrivateFirebirdServer> server_;
    QString connection_;
};

TEST_F(DataModuleServerLogin, TheStaffCheckDecidesOnTheServerToo) {
    Staff("BOB", "BOB", "Secret1");
    Staff("TWIN", "TWIN", "Twin-pw");
    Staff("TWIN2", "TWIN", "Twin-pw");
    Staff("OVEXP", "OVEXP", "QZRAN");
    struct Case {
        const char* user;
        const char* password;
        bool accepted;
        int defaultFlag;
    };
    for (const Case& c : {Case{"bob", "wrong", false, 0}, Case{"bob", "SECRET1", false, 0},
                          Case{"twin", "Twin-pw", false, 0}, Case{"bOb", "Secret1", true, 0},
                          Case{"ovexp", "QZRAN", true, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.user << "/" << c.password);
        form_->Database().Close();
        EXPECT_EQ(Login(c.user, c.password), c.accepted) << status_.toStdString();
        if (!c.accepted) {
            EXPECT_EQ(status_, "ERROR - Incorrect password or user.");
            // After a refusal there is no attached connection for the checks below to ask.
            continue;
        }
        EXPECT_EQ(AttachedUser(), "DIZA");
        EXPECT_EQ(form_->DefaultUserFlag(), c.defaultFlag);
        TLiteQuery staff;
        staff.SetDatabaseName(TestDatabaseName());
        // One query shows both that the session holds the service account's role and that this
        // role can read STAFF: the count is the four rows inserted above.
        staff.SetSQLText(QStringLiteral("select current_role, count(*) from STAFF"));
        staff.Open();
        EXPECT_EQ(staff.Fields()[0]->AsString().trimmed(), "RDB$ADMIN");
        EXPECT_EQ(staff.Fields()[1]->AsInteger(), 4);
    }
}

}  // namespace
