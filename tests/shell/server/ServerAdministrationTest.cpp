// Database server administration: the backup's file and log names, backups through the services
// manager (embedded) and gbak (server) that restore with their rows, a failed backup, and the
// Firebird Manager's actions, which refuse while another attachment exists.
#include "shell/administration/AdminFixture.h"
#include "shell/server/FBManagerForm.h"
#include "shell/server/FirebirdTools.h"
#include "shell/server/ServerBackup.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Restores a backup with gbak into a new file and counts a table's rows there.
int RowsAfterRestore(const QString& backupFile, const QString& table, const QString& folder) {
    // The file name is fixed and gbak's -C does not overwrite an existing database, so call this
    // once per folder.
    const QString restored = folder + QStringLiteral("/restored.fdb");
    QString output;
    const TFirebirdTools tools = LocateFirebirdTools();
    // A fatal assertion cannot be used in a function that returns a value, so this check and the
    // next record a failure and carry on.
    EXPECT_FALSE(tools.gbak.isEmpty());
    const int exit = RunFirebirdTool(tools.gbak, {QStringLiteral("-C"), backupFile, restored}, {QStringLiteral("SYSDBA"), {}, {}},
                                     output);
    EXPECT_EQ(exit, 0) << output.toStdString();
    // The temporary attachment lives to the end of this statement, long enough for the count. The
    // table name is spliced into the query and must come from the test itself.
    return SecondAttachment(restored).Scalar(QStringLiteral("select count(*) from ") + table).toInt();
}

// Gives a test database with three STAFF rows and points the backup and main folders at one
// temporary directory. The rows are what a restored copy is counted against. Connecting is left to
// the test.
class Backups : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        for (const QString& code : {QStringLiteral("ANN"), QStringLiteral("BEA"), QStringLiteral("CY")})
            db_->Exec(QStringLiteral("insert into STAFF (STAFF_CODE, USERNAME) values (?, ?)"), {code, code});
        // The seeding attachment is closed, so that during a test the one opened by Connect is
        // left.
        db_->CloseAttachment();
        context_.options[QStringLiteral("BackupFolderServerName")] = folder_.path();
        context_.options[QStringLiteral("OstrivoMainDir")] = folder_.path();
        // The log folder is chosen by what exists. Without Logs the run would fall back to another
        // folder and the expected log path would not match.
        QDir(folder_.path()).mkpath(QStringLiteral("Logs"));
    }
    QTemporaryDir folder_;
};

}  // namespace

TEST(BackupNames, FileAndLogFollowTheDatabaseTheTimeAndTheFolders) {
    // Month, day, minute and second have one digit each, to show the zero padding: 03 07 24, then
    // 14 05 09.
    const QDateTime now(QDate(2024, 3, 7), QTime(14, 5, 9));
    // The name is cut at the first dot, not the last, so OV.PRACTICE.fdb gives OV.
    EXPECT_EQ(BackupBaseName(QStringLiteral("/data/OV.PRACTICE.fdb"), now), QStringLiteral("OV_030724140509"));
    // Backslash paths have to be split on every platform, because the database path may be that of
    // a Windows server.
    EXPECT_EQ(BackupBaseName(QStringLiteral("C:\\Data\\Ostrivo.fdb"), now), QStringLiteral("Ostrivo_030724140509"));
    const TBackupFolders server{QStringLiteral("D:\\Backups"), QStringLiteral("\\\\office\\ostrivo"), QStringLiteral("\\\\office\\reports")};
    EXPECT_EQ(BackupFileName(server, QStringLiteral("OV_1"), false), QStringLiteral("D:\\Backups\\OV_1.fbk"));
    EXPECT_EQ(BackupFileName(server, QStringLiteral("OV_1"), true), QStringLiteral("D:\\Backups\\Monthly\\OV_1.fbk"));
    // A trailing separator is not doubled, and the separator follows the style of the folder
    // given.
    EXPECT_EQ(BackupFileName({QStringLiteral("/srv/backups/"), {}, {}}, QStringLiteral("OV_1"), false),
              QStringLiteral("/srv/backups/OV_1.fbk"));

    // The folders listed as existing stand in for the disk. They are compared as whole strings, so
    // each needs its trailing separator.
    struct Case {
        TBackupFolders folders;
        bool monthly;
        QStringList existing;
        QString log;
    };
    const std::vector<Case> cases = {
        {server, false, {QStringLiteral("\\\\office\\ostrivo\\Logs\\")}, QStringLiteral("\\\\office\\ostrivo\\Logs\\")},
        // The main folder's Logs is missing: the custom report folder.
        {server, false, {QStringLiteral("\\\\office\\reports\\")}, QStringLiteral("\\\\office\\reports\\")},
        // A drive letter of the workstation is no place the log can be shared from.
        {{QStringLiteral("D:\\Backups"), {}, QStringLiteral("E:\\Reports")}, false,
         {QStringLiteral("D:\\Backups\\"), QStringLiteral("E:\\Reports\\")}, QStringLiteral("/Reports/Custom/")},
        // The monthly folder exists but on a drive letter: the main folder's Reports\Custom.
        {server, true, {QStringLiteral("D:\\Backups\\Monthly\\"), QStringLiteral("\\\\office\\reports\\")},
         QStringLiteral("\\\\office\\ostrivo\\Reports\\Custom\\")},
        {{QStringLiteral("/srv/backups"), QStringLiteral("/srv/ostrivo"), {}}, false, {QStringLiteral("/srv/ostrivo/Logs/")},
         QStringLiteral("/srv/ostrivo/Logs/")},
    };
    for (const Case& c : cases) {
        // The existence check is passed in as a function, which lets network and drive paths be
        // tried on a machine that has neither.
        const QString log = BackupLogFolder(c.folders, c.monthly, [&](const QString& folder) { return c.existing.contains(folder); });
        // Only the end is compared, since the case with an empty main folder fixes just the last
        // part of the path.
        EXPECT_TRUE(log.endsWith(c.log)) << log.toStdString() << " for " << c.log.toStdString();
    }
}

TEST_F(Backups, AnEmbeddedBackupRestoresWithItsRowsAndAFailedOneSaysFail) {
    Connect();
    // A fixed time makes the file names predictable: the database "test" becomes
    // test_030724140509.
    const QDateTime now(QDate(2024, 3, 7), QTime(14, 5, 9));
    const TBackupRun run = RunCommandLineBackup(context_, false, false, false, now);
    // A successful run returns the path of its log as the result, and a failed one returns FAIL,
    // so this comparison is the test for success.
    ASSERT_EQ(run.result, run.logFile) << run.toolOutput.toStdString();
    EXPECT_EQ(run.backupFile, folder_.path() + QStringLiteral("/test_030724140509.fbk"));
    EXPECT_EQ(run.logFile, folder_.path() + QStringLiteral("/Logs/test_030724140509.txt"));
    QFile log(run.logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("STAFF"));
    // Restoring and counting shows that the file holds the data, which its presence alone would
    // not.
    EXPECT_EQ(RowsAfterRestore(run.backupFile, QStringLiteral("STAFF"), folder_.path()), 3);

    // The folder does not exist, and the failure has to come back as a result and not as an
    // exception.
    context_.options[QStringLiteral("BackupFolderServerName")] = folder_.path() + QStringLiteral("/missing/deeper");
    EXPECT_EQ(RunCommandLineBackup(context_, false, false, false, now).result, QStringLiteral("FAIL"));
}

TEST_F(Backups, TheMonitorServiceDoesNotExistHere) {
    Connect();
    context_.options[QStringLiteral("OstrivoMonitorService")] = QStringLiteral("True");
    TDialogTestHook::Push(mrOk);
    // Preset to a value that is not empty, so the check below shows that the call cleared it.
    QString result = QStringLiteral("unchanged");
    RunServerMonitorOperation(context_, false, false, false, result, false);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith(MonitorServiceNotAvailableMessage()));
    TDialogTestHook::Push(mrOk);
    TFBManagerForm manager(context_);
    // The modal call returns 0 after its one message, and the connection must still be open,
    // although a manager that does open closes it.
    EXPECT_EQ(manager.ShowModal(), 0);
    EXPECT_TRUE(Db().Connected());
}

using ServerBackups = ServerAdminFixture;

TEST_F(ServerBackups, GbakBacksUpThroughTheServerWithThePasswordOnItsInput) {
    // Checked before any server work, so a machine without gbak skips the test and does not fail
    // it.
    if (LocateFirebirdTools().gbak.isEmpty())
        GTEST_SKIP() << "gbak is not installed";
    CreateServiceAccount(ServiceUserPassword());
    AsAdministrator({QStringLiteral("insert into STAFF (STAFF_CODE, USERNAME) values ('ANN', 'ANN')")});
    ConnectAsAdministrator();
    // The log gets a folder of its own, apart from the backup in the server's data folder, and the
    // restored copy is placed there too.
    QTemporaryDir logs;
    context_.options[QStringLiteral("BackupFolderServerName")] = server_->DataFolder();
    context_.options[QStringLiteral("OstrivoMainDir")] = logs.path();
    QDir(logs.path()).mkpath(QStringLiteral("Logs"));
    // This run shows two dialogs; the second is the completion message checked below.
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::Push(mrOk);
    const TBackupRun run = RunCommandLineBackup(context_, true, true, false);
    ASSERT_EQ(run.result, run.logFile) << run.toolOutput.toStdString();
    EXPECT_EQ(TDialogTestHook::Shown().back().text, QStringLiteral("Backup is complete: ") + run.backupFile);
    QFile log(run.logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("STAFF"));
    // The log is kept on disk and may be shared, so the password given to gbak must not appear in
    // it.
    EXPECT_FALSE(text.contains(server_->SysdbaPassword().toUtf8()));
    EXPECT_EQ(RowsAfterRestore(run.backupFile, QStringLiteral("STAFF"), logs.path()), 1);

    // A wrong password: gbak fails and the run says so.
    SetValueOfName(Db().Params, QStringLiteral("Password"), QStringLiteral("not-it"));
    EXPECT_EQ(RunCommandLineBackup(context_, false, false, false).result, QStringLiteral("FAIL"));
}

// Closes the seeding attachment before connecting, because the manager refuses its actions while
// another attachment exists. A test that wants such a refusal calls OpenOther and later resets
// other_ to disconnect it.
class Manager : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        db_->CloseAttachment();
        Connect();
    }
    void OpenOther() { other_ = std::make_unique<SecondAttachment>(db_->Path()); }
    std::unique_ptr<SecondAttachment> other_;
};

TEST_F(Manager, OnlyTheDatabaseAdministratorSeesMoreThanTheBackup) {
    Connect(QStringLiteral("DIZA"), QStringLiteral("x"), QStringLiteral("OVTEST"), QStringLiteral("ANN"));
    {
        // The inner block ends the manager's life before the connection is checked again.
        TFBManagerForm manager(context_);
        EXPECT_FALSE(Db().Connected());   // closed while the manager is open
        // Qt reports children of a window that is not shown as invisible, so without this the two
        // negative checks would pass for any user.
        manager.show();
        EXPECT_TRUE(manager.BackupGroup()->isVisible());
        EXPECT_FALSE(manager.AccessGroup()->isVisible());
        EXPECT_FALSE(manager.CleanupGroup()->isVisible());
        manager.close();
    }
    EXPECT_TRUE(Db().Connected());
    // The reopened connection must carry the same program user as before, not just be open.
    EXPECT_EQ(Db().CurrentUserID(), QStringLiteral("ANN"));
}

TEST_F(Manager, ShutdownIsRefusedWhileAnotherAttachmentExistsAndTheManagerStaysWhileShutDown) {
    TFBManagerForm manager(context_);
    manager.show();
    ASSERT_TRUE(manager.IsAdministrator());
    EXPECT_TRUE(manager.ShutdownButton()->isEnabled());
    EXPECT_FALSE(manager.RestartButton()->isEnabled());

    // From here a second attachment is present, so the confirmed shutdown has to stop at the list
    // of users.
    OpenOther();
    TDialogTestHook::Push(mrOk);   // the confirmation
    TDialogTestHook::Push(mrOk);   // the list of connected users
    manager.ShutdownClick();
    EXPECT_EQ(manager.Results()->toPlainText(),
              QStringLiteral("Shutdown aborted.  Please make sure all connected users have logged out."));
    EXPECT_TRUE(TDialogTestHook::Shown()[1].text.contains(QStringLiteral("This user must disconnect before you can perform this operation")));
    EXPECT_TRUE(TDialogTestHook::Shown()[1].text.contains(QStringLiteral("    User Name\t: SYSDBA")));
    EXPECT_FALSE(manager.Status().shutdown);
    // Disconnects the other user; the same click can then go through.
    other_.reset();

    TDialogTestHook::Reset();
    // One answer is enough this time: with nobody else attached, the list of users does not
    // appear.
    TDialogTestHook::Push(mrOk);
    manager.ShutdownClick();
    EXPECT_TRUE(manager.Status().shutdown);
    EXPECT_TRUE(manager.RestartButton()->isEnabled());
    EXPECT_FALSE(manager.ShutdownButton()->isEnabled());
    // Shut down: leaving is refused unless the program ends.
    TDialogTestHook::Push(mrNo);
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(manager.CanClose());
    EXPECT_EQ(TDialogTestHook::Shown().back().text,
              QStringLiteral("You must click the \"Restart\" button to bring the database back online."));

    TDialogTestHook::Push(mrOk);
    manager.RestartClick();
    EXPECT_FALSE(manager.Status().shutdown);
    // No answer is queued here: once the database is back online, closing asks nothing.
    EXPECT_TRUE(manager.CanClose());
}

TEST_F(Manager, TheSweepIntervalAndForcedWritesChangeTheHeader) {
    TFBManagerForm manager(context_);
    manager.show();
    manager.IntervalEdit()->setText(QStringLiteral("lots"));
    EXPECT_FALSE(manager.SweepIntervalButton()->isEnabled());
    TDialogTestHook::Push(mrOk);
    // The handler is called directly although its button is disabled, to show that it checks the
    // number itself.
    manager.ChangeSweepIntervalClick();
    EXPECT_EQ(TDialogTestHook::Shown().back().text, QStringLiteral("The sweep interval requires a number."));
    // Spaces around the number are ignored, so this is stored as 5000.
    manager.IntervalEdit()->setText(QStringLiteral(" 5000 "));
    EXPECT_TRUE(manager.SweepIntervalButton()->isEnabled());
    TDialogTestHook::Push(mrOk);
    manager.ChangeSweepIntervalClick();
    EXPECT_EQ(manager.Status().sweepInterval, 5000);
    // The field now equals the stored interval, so there is nothing left to change and the button
    // goes off again.
    EXPECT_FALSE(manager.SweepIntervalButton()->isEnabled());

    const bool before = manager.Status().forcedWrites;
    // Index 0 is on and 1 is off, so this picks the opposite of the current setting, whichever the
    // test database starts with.
    manager.WriteSetting()->setCurrentIndex(before ? 1 : 0);
    EXPECT_TRUE(manager.ForcedWritesButton()->isEnabled());
    TDialogTestHook::Push(mrOk);
    manager.ForcedWritesClick();
    EXPECT_EQ(manager.Status().forcedWrites, !before);

    // Validation and sweep each open one dialog, so an answer is queued before each click.
    TDialogTestHook::Push(mrOk);
    manager.ValidateClick();
    TDialogTestHook::Push(mrOk);
    manager.SweepClick();
    EXPECT_FALSE(manager.Results()->toPlainText().isEmpty());
}
