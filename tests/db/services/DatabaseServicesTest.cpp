// The services manager on a real database: on the embedded engine for a bare path, and through a
// server of the test's own, which checks the administrator's password.
#include "db/access/NoBDEErrors.h"
#include "db/services/DatabaseServices.h"
#include "support/PrivateFirebirdServer.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// The part before the first colon is the host, with its port if it has one, and goes in front of
// service_mgr. A single letter there is a drive, so "C:\Data\OV.FDB" is a local file, while
// "srv:C:\Data\OV.FDB" splits after srv and keeps the drive in the file.
TEST(DatabaseServicesNames, ServiceManagerAndFileComeFromTheConnectionString) {
    struct Case {
        QString connection, manager, file;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("/data/ov.fdb"), QStringLiteral("service_mgr"), QStringLiteral("/data/ov.fdb")},
        {QStringLiteral("office:/data/ov.fdb"), QStringLiteral("office:service_mgr"), QStringLiteral("/data/ov.fdb")},
        {QStringLiteral("127.0.0.1/3051:/data/ov.fdb"), QStringLiteral("127.0.0.1/3051:service_mgr"), QStringLiteral("/data/ov.fdb")},
        {QStringLiteral("srv:C:\\Data\\OV.FDB"), QStringLiteral("srv:service_mgr"), QStringLiteral("C:\\Data\\OV.FDB")},
        {QStringLiteral("C:\\Data\\OV.FDB"), QStringLiteral("service_mgr"), QStringLiteral("C:\\Data\\OV.FDB")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TDatabaseServices::ServiceManagerOf(c.connection), c.manager) << c.connection.toStdString();
        EXPECT_EQ(TDatabaseServices::DatabaseFileOf(c.connection), c.file) << c.connection.toStdString();
    }
}

TEST(DatabaseServicesNames, TheHeaderPageGivesSweepIntervalForcedWritesAndShutdown) {
    struct Case {
        QString text;
        int sweep;
        bool forced, shutdown;
    };
    // A sweep interval that is missing or not a number reads as 0. Attributes are found within a
    // list, so "force write, multi-user maintenance" sets both flags, and either maintenance or
    // full shutdown counts as shut down.
    const std::vector<Case> cases = {
        {QStringLiteral("\tSweep interval:\t\t20000\n\tAttributes\t\tforce write"), 20000, true, false},
        {QStringLiteral("\tSweep interval:\t\t0\n\tAttributes\t\t"), 0, false, false},
        {QStringLiteral("\tSweep interval:\t\tabc\n\tAttributes\t\tforce write, multi-user maintenance"), 0, true, true},
        {QStringLiteral("\tAttributes\t\tfull shutdown"), 0, false, true},
    };
    for (const Case& c : cases) {
        const TDatabaseServerStatus status = TDatabaseServerStatus::FromHeaderText(c.text);
        EXPECT_EQ(status.sweepInterval, c.sweep) << c.text.toStdString();
        EXPECT_EQ(status.forcedWrites, c.forced) << c.text.toStdString();
        EXPECT_EQ(status.shutdown, c.shutdown) << c.text.toStdString();
    }
}

namespace {

// Properties, a backup, a sweep and a validation, then shutdown and online, on one database.
void ExerciseServices(TDatabaseServices& services, const QString& backupFile) {
    // An unusual number, so that reading it back proves it was set. Forced writes are switched
    // both ways below for the same reason.
    services.SetSweepInterval(12345);
    services.SetForcedWrites(true);
    TDatabaseServerStatus status = services.Status();
    EXPECT_EQ(status.sweepInterval, 12345);
    EXPECT_TRUE(status.forcedWrites);
    EXPECT_FALSE(status.shutdown);
    services.SetForcedWrites(false);
    EXPECT_FALSE(services.Status().forcedWrites);

    const QStringList backupLines = services.Backup(backupFile);
    EXPECT_TRUE(QFileInfo(backupFile).size() > 0);
    // The name of a table in the returned lines shows that the backup's progress report is passed
    // on, not just its success.
    EXPECT_TRUE(backupLines.join(u'\n').contains(QStringLiteral("STAFF"))) << backupLines.join(u'\n').toStdString();
    services.Sweep();

    // Validation needs the database to itself, so it runs between shutdown and online. BringOnline
    // must follow, or the database would stay closed to ordinary connections.
    services.Shutdown(0);
    EXPECT_TRUE(services.Status().shutdown);
    services.Validate();
    services.BringOnline();
    EXPECT_FALSE(services.Status().shutdown);
}

}  // namespace

TEST(DatabaseServicesEmbedded, RunEveryActionOnALocalFile) {
    TestDatabase db;
    // The fixture's own connection has to go first, since shutdown and validation want nobody else
    // attached.
    db.CloseAttachment();
    TDatabaseServices services(db.Path(), QStringLiteral("SYSDBA"), QString());
    ExerciseServices(services, db.Folder() + QStringLiteral("/local.fbk"));
}

TEST(DatabaseServicesServer, RunEveryActionThroughTheServerAndRefuseAWrongPassword) {
    ASSERT_TRUE(PrivateFirebirdServer::IsAvailable()) << PrivateFirebirdServer::MissingReason();
    PrivateFirebirdServer server;
    const QString path = server.DataFolder() + QStringLiteral("/served.fdb");
    ASSERT_TRUE(QFile::copy(TestDatabase::TemplatePath(false), path));
    // A copy takes over the permissions of its source, and the services have to write to this
    // file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    // Made outside the try block: the refusal is expected from the first call, Status(), and not
    // from the constructor.
    TDatabaseServices wrong(server.ConnectionString(path), server.SysdbaUser(), QStringLiteral("not-it"));
    try {
        wrong.Status();
        FAIL() << "a wrong password was accepted";
    } catch (const EDBEngineError& e) {
        // The error text may reach a screen or a log, so it must not repeat the password that was
        // tried.
        EXPECT_FALSE(e.Message().contains(QStringLiteral("not-it")));
    }

    TDatabaseServices services(server.ConnectionString(path), server.SysdbaUser(), server.SysdbaPassword());
    ExerciseServices(services, server.DataFolder() + QStringLiteral("/served.fbk"));
}
