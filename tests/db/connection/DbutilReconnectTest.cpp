// Recovering a connection whose server went away: the server is killed, the database comes back on
// another server under the same alias, and the utility reconnects and reopens what was open.
#include "db/connection/Dbutil.h"
#include "db/access/NoBDE.h"
#include "platform/StringListValues.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/ini/IniFile.h"
#include "support/PrivateFirebirdServer.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Puts a copy of a database file into a server's own data folder under a fixed name and returns
// its path. QFile::copy never overwrites, so a served.fdb already there has to go first. A failed
// copy is recorded as a test failure, yet the path is still returned.
QString PlaceDatabase(const QString& from, const PrivateFirebirdServer& server) {
    QString path = server.DataFolder() + QStringLiteral("/served.fdb");
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(from, path));
    // The copy would otherwise keep the permissions of its source. Owner and group both get write
    // access, because the server has to open the file for writing.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return path;
}

TEST(DBUtilityReconnect, AKilledConnectionIsReopenedWithTheDataSetsThatWereOpen) {
    ASSERT_TRUE(PrivateFirebirdServer::IsAvailable()) << PrivateFirebirdServer::MissingReason();
    TDialogTestScope dialogs;
    QTemporaryDir dir;
    const QString dataFile = dir.path() + QStringLiteral("/ostrivo_data.ini");
    auto first = std::make_unique<PrivateFirebirdServer>();
    const QString firstPath = PlaceDatabase(TestDatabase::TemplatePath(false), *first);
    TIniFile(dataFile).WriteString(QStringLiteral("Aliases"), QStringLiteral("SERVED"),
                                   first->ConnectionString(firstPath));
    TDatabase::SetDataFilePath(dataFile);
    // The data file path is static state of TDatabase, so a destructor resets it even when an
    // ASSERT leaves the test early. Declared before db, it runs after db is destroyed.
    struct ResetDataFile {
        ~ResetDataFile() { TDatabase::SetDataFilePath(QString()); }
    } resetDataFile;

    TDatabase db;
    db.AliasName = QStringLiteral("SERVED");
    db.DatabaseName = QStringLiteral("Served");
    SetValueOfName(db.Params, QStringLiteral("User_Name"), PrivateFirebirdServer::SysdbaUser());
    SetValueOfName(db.Params, QStringLiteral("Password"), first->SysdbaPassword());
    db.Open();

    TQuery open;
    open.SetName(QStringLiteral("OpenQuery"));
    open.SetDatabaseName(QStringLiteral("Served"));
    open.SetSQLText(QStringLiteral("SELECT COUNT(*) AS N FROM RDB$GENERATORS"));
    open.Open();
    const int generatorsBefore = open.FieldByName(QStringLiteral("N"))->AsInteger();
    // This one has been open once but is closed when the server dies. It goes into the same list
    // as open, to show that being listed is not enough to be reopened.
    TQuery closed;
    closed.SetName(QStringLiteral("ClosedQuery"));
    closed.SetDatabaseName(QStringLiteral("Served"));
    closed.SetSQLText(QStringLiteral("SELECT 1 AS ONE FROM RDB$DATABASE"));
    closed.Open();
    closed.Close();

    first->Kill();
    TLiteQuery probe;
    probe.SetDatabaseName(QStringLiteral("Served"));
    probe.SetSQLText(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    // The exception object ends with its catch block, so its message is copied into a new one that
    // the reconnection can be given later.
    std::unique_ptr<EDatabaseError> failure;
    try {
        probe.Open();
    } catch (const EDatabaseError& e) {
        failure = std::make_unique<EDatabaseError>(e.Message());
    }
    ASSERT_TRUE(failure) << "a query ran on a killed server";

    // The database comes back on another server; the alias follows it.
    PrivateFirebirdServer second;
    // The file of the killed server is the source, so the second database starts with the same
    // number of generators as the first.
    const QString secondPath = PlaceDatabase(firstPath, second);
    TIniFile(dataFile).WriteString(QStringLiteral("Aliases"), QStringLiteral("SERVED"),
                                   second.ConnectionString(secondPath));
    SetValueOfName(db.Params, QStringLiteral("Password"), second.SysdbaPassword());
    {
        // Something changes meanwhile, so that a reopened data set shows it.
        TDatabase other;
        other.AliasName = QStringLiteral("SERVED");
        other.DatabaseName = QStringLiteral("ServedMeanwhile");
        other.Params = db.Params;
        other.Open();
        TLiteQuery ddl;
        ddl.SetDatabaseName(QStringLiteral("ServedMeanwhile"));
        // Adds one row to RDB$GENERATORS, the table that open counts. A count kept from the old
        // attachment would stay at generatorsBefore, while one read again is higher by one.
        ddl.SetSQLText(QStringLiteral("CREATE GENERATOR PROBE_MEANWHILE"));
        ddl.ExecSQL();
    }

    TDBUtility utility;
    utility.ApplicationMsgName = [] { return QStringLiteral("Ostrivo"); };
    // The answers are queued before the call that uses them, in the order of the dialogs: Yes to
    // the question whether to reconnect, then OK to the closing message.
    TDialogTestHook::Push(mrYes);
    TDialogTestHook::Push(mrOk);
    EXPECT_EQ(utility.CheckAndReconnectDatabase(&db, *failure, true, {&open, &closed}), 1)
        << failure->Message().toStdString();
    EXPECT_EQ(utility.FNumberofAttempts, 1u);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 2u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtError);
    EXPECT_EQ(TDialogTestHook::Shown()[1].text, "The connection was reestablised.");

    EXPECT_TRUE(db.Connected());
    EXPECT_TRUE(open.Active());
    // Read again on the new attachment, not kept from the old one.
    EXPECT_EQ(open.FieldByName(QStringLiteral("N"))->AsInteger(), generatorsBefore + 1);
    EXPECT_FALSE(closed.Active());
    // The probe was not in the list given to the utility, so the test closes and opens it itself.
    // It reaches the new server through the same database name.
    probe.Close();
    probe.Open();
    EXPECT_EQ(probe.Fields()[0]->AsInteger(), 1);
    probe.Close();
    open.Close();
    db.Close();
}

}  // namespace
