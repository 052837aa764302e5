// Errors come through with Firebird's own text and codes, classified so that callers need not parse
// text: key violations, failed logins and lost connections.
#include "db/fb/FbAttachment.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "support/PrivateFirebirdServer.h"
#include "support/TestDatabase.h"
#include <QDir>
#include <gtest/gtest.h>
#include <ibase.h>

namespace {

// Checks the errors from the inside out: first the classification alone, on bare lists of codes,
// then duplicate keys refused by a real table, then a server that rejects a login, dies or is not
// listening. The tests that provoke an error call FAIL or ADD_FAILURE right after the statement
// that must throw, so a missing exception is reported too. The server tests share a fixture that
// starts a new server for each test, which is why a test may kill or stop it.
TEST(FbErrorKinds, AreDerivedFromTheCodesOfTheVector) {
    struct Case {
        // A list stands for the codes of one error in their order. The empty list must come out as
        // Other, so classifying may not assume a first code.
        std::vector<int64_t> codes;
        FbErrorKind kind;
    } cases[] = {
        {{isc_unique_key_violation}, FbErrorKind::KeyViolation},
        {{isc_no_dup}, FbErrorKind::KeyViolation},
        {{isc_login}, FbErrorKind::LoginFailed},
        {{isc_network_error, isc_net_read_err}, FbErrorKind::Network},
        {{isc_lost_db_connection}, FbErrorKind::Network},
        {{isc_lock_conflict, isc_concurrent_transaction}, FbErrorKind::LockConflict},
        {{isc_deadlock, isc_update_conflict}, FbErrorKind::LockConflict},
        {{isc_convert_error}, FbErrorKind::Other},
        {{}, FbErrorKind::Other},
    };
    // The message shows the first code of a failing case, and 0 for the empty list, where front()
    // would be undefined.
    for (const Case& c : cases)
        EXPECT_EQ(FbError::Classify(c.codes), c.kind) << (c.codes.empty() ? 0 : c.codes.front());
}

TEST(FbErrors, DuplicateKeysAreKeyViolationsInFirebirdsWords) {
    TestDatabase db;
    // PK_K is a constraint and K_CODE a bare unique index, and the engine reports the two with
    // different codes and texts.
    db.ExecScript(QStringLiteral("CREATE TABLE K (ID INTEGER NOT NULL, CODE VARCHAR(5), CONSTRAINT PK_K PRIMARY KEY (ID));\n"
                                 "CREATE UNIQUE INDEX K_CODE ON K (CODE);"));
    // The cases each collide with this row in one column only: (1, 'B') repeats the ID and breaks
    // PK_K, (2, 'A') repeats the code and breaks K_CODE.
    db.Exec(QStringLiteral("INSERT INTO K (ID, CODE) VALUES (1, 'A')"));
    struct Case {
        std::vector<QVariant> values;
        int64_t code;
        const char* text;
    } cases[] = {
        {{1, QStringLiteral("B")}, isc_unique_key_violation, "violation of PRIMARY or UNIQUE KEY constraint \"PK_K\" on table \"K\""},
        {{2, QStringLiteral("A")}, isc_no_dup, "attempt to store duplicate value (visible to active transactions) in unique index \"K_CODE\""},
    };
    for (const Case& c : cases) {
        try {
            db.Exec(QStringLiteral("INSERT INTO K (ID, CODE) VALUES (?, ?)"), c.values);
            // Unlike FAIL, this does not leave the test, so the second case still runs.
            ADD_FAILURE() << "stored a duplicate";
        } catch (const FbError& e) {
            EXPECT_EQ(e.Kind(), FbErrorKind::KeyViolation);
            EXPECT_EQ(e.GdsCode(), c.code);
            // SQLCODE and SQLSTATE are the same for both cases; only the code checked above tells
            // constraint and index apart.
            EXPECT_EQ(e.SqlCode(), -803);
            EXPECT_EQ(e.SqlState(), QStringLiteral("23000"));
            EXPECT_TRUE(e.Message().startsWith(QLatin1String(c.text))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String("\n-Problematic key value is"))) << e.Message().toStdString();
            EXPECT_STREQ(e.what(), e.Message().toStdString().c_str());
        }
    }
}

class FbServerErrors : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, so no test runs with a
        // null server.
        ASSERT_TRUE(PrivateFirebirdServer::IsAvailable()) << PrivateFirebirdServer::MissingReason();
        server = std::make_unique<PrivateFirebirdServer>();
        // Only names the database; a test that needs the file creates it.
        path = server->ConnectionString(QDir(server->DataFolder()).filePath(QStringLiteral("remote.fdb")));
    }
    FbConnectParams Sysdba(const QString& password) const {
        FbConnectParams params;
        params.userName = PrivateFirebirdServer::SysdbaUser();
        params.password = password;
        return params;
    }
    std::unique_ptr<PrivateFirebirdServer> server;
    QString path;
};

TEST_F(FbServerErrors, WrongPasswordIsALoginFailureTheRightOneConnects) {
    FbAttachment created;
    // The database has to exist first, so that the password is the only thing that can make the
    // next Open fail.
    created.Create(path, Sysdba(server->SysdbaPassword()));
    EXPECT_TRUE(created.IsAlive());
    created.Close();

    FbAttachment attachment;
    try {
        attachment.Open(path, Sysdba(QStringLiteral("wrong")));
        FAIL() << "logged in with a wrong password";
    } catch (const FbError& e) {
        EXPECT_EQ(e.Kind(), FbErrorKind::LoginFailed);
        EXPECT_EQ(e.GdsCode(), isc_login);
        EXPECT_EQ(e.SqlCode(), -902);
        EXPECT_TRUE(e.Message().startsWith(QLatin1String("Your user name and password are not defined")))
            << e.Message().toStdString();
    }
    EXPECT_FALSE(attachment.IsOpen());
    // Opened on the object that just failed: a refused login must leave it closed and usable.
    attachment.Open(path, Sysdba(server->SysdbaPassword()));
    EXPECT_TRUE(attachment.IsAlive());
    EXPECT_TRUE(attachment.ServerVersionText().startsWith(QLatin1String("3.0.")));
}

TEST_F(FbServerErrors, LostServerIsANetworkErrorAndTheAttachmentStillCloses) {
    FbAttachment attachment;
    attachment.Create(path, Sysdba(server->SysdbaPassword()));
    FbTransaction transaction(attachment);
    // Made while the server still answers, so that the try block below tests only opening the
    // cursor and fetching.
    FbStatement select(attachment, transaction, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    server->Kill();

    EXPECT_FALSE(attachment.IsAlive());
    try {
        // Either this or the fetch may be the call that notices the loss; both lead to the same
        // checks.
        FbCursor cursor = select.OpenCursor(transaction);
        std::vector<QVariant> row;
        cursor.Fetch(row);
        FAIL() << "ran a statement on a dead server";
    } catch (const FbError& e) {
        EXPECT_EQ(e.Kind(), FbErrorKind::Network) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().startsWith(QLatin1String("Unable to complete network request to host \"127.0.0.1\".\n-")))
            << e.Message().toStdString();
        EXPECT_TRUE(e.HasCode(isc_network_error));
    }
    // Closing can no longer reach the server, yet it must neither throw nor leave the transaction
    // marked active.
    EXPECT_NO_THROW(attachment.Close());
    EXPECT_FALSE(transaction.IsActive());
}

TEST_F(FbServerErrors, NoServerListeningIsANetworkError) {
    const QString nowhere = server->ConnectionString(QStringLiteral("/nowhere.fdb"));
    server->Stop();
    FbAttachment attachment;
    try {
        // Neither the file nor the password needs to be valid, as the connection fails before
        // either is looked at.
        attachment.Open(nowhere, Sysdba(QStringLiteral("x")));
        FAIL() << "connected to a stopped server";
    } catch (const FbError& e) {
        EXPECT_EQ(e.Kind(), FbErrorKind::Network) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().startsWith(QLatin1String("Unable to complete network request to host \"127.0.0.1\"")))
            << e.Message().toStdString();
    }
}

}  // namespace
