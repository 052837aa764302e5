// The layout check of the shell's screens (see support/screens/ScreenLayoutCheck.h): each row builds
// one screen over the stage's sample rows, shows it at its default size and hands it to the check. A
// new screen of the shell joins by adding a row to kShellScreens.
#include "support/screens/ScreenLayoutCheck.h"

#include "db/crypto/HashUtils.h"
#include "framework/login/tvnPasswrdDlg.h"
#include "framework/properties/MasterPropertySaver.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/RegistryStore.h"
#include "shell/mainwindow/MAIN.h"
#include "shell/startup/ProgramStartup.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The program's start on the stage's database as a clerk with every level, through to the main window.
void RunMainWindow(TScreenStage& stage, const TInspectScreen& inspect) {
    TDialogTestScope dialogs;
    QTemporaryDir registry;
    TRegistry::SetStoreFolder(registry.path());
    stage.Db().Exec(QStringLiteral(
                        "insert into STAFF (STAFF_CODE, STAFF_NAME, USERNAME, LOGIN_PASSWORD, MEMBER_SECURITY_LEVEL, "
                        "SYSTEM_SECURITY_LEVEL, CODE_SECURITY_LEVEL, REPORTS_SECURITY_LEVEL, ACTIVITY_SECURITY_LEVEL, "
                        "EMPLOYER_SECURITY_LEVEL, REFERRAL_SECURITY_LEVEL, GRIEVANCE_SECURITY_LEVEL, "
                        "COMMUNICATIONS_SECURITY_LEVEL) values ('LAYOUT', 'Layout Clerk', 'LAYOUT', ?, 2, 2, 2, 2, 2, 2, 2, 2, 2)"),
                    {EncryptWithAppKey(QStringLiteral("tern-Column-5"))});
    TIniFile(TDatabase::DataFilePath()).WriteString(QStringLiteral("Aliases"), QStringLiteral("OVORVU"), stage.Db().Path());
    TtvnPasswordDlg::SetTestDriver([](TtvnPasswordDlg& dlg) {
        dlg.UserEdit->setText(QStringLiteral("LAYOUT"));
        dlg.PasswordEdit->setText(QStringLiteral("tern-Column-5"));
        dlg.BitBtn1->click();
    });
    {
        TProgramStartup startup;
        startup.MainFormClass = QStringLiteral("TMainForm");
        ASSERT_TRUE(startup.Start());
        QWidget* main = startup.MainForm();
        ASSERT_NE(main, nullptr);
        main->resize(1276, 773);
        main->show();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        inspect(main);
        main->close();
        startup.ShutDown();
    }
    TtvnPasswordDlg::SetTestDriver({});
    TRegistry::SetStoreFolder(QString());
    QFile::remove(ReplaceFileExt(RunningProgramPath(), QStringLiteral("_local.ini")));
    MasterProperties().Active = false;
}

const TScreenCase kShellScreens[] = {
    {"MainWindow", {}, RunMainWindow},
};

class ShellScreens : public TScreenStage, public ::testing::WithParamInterface<TScreenCase> {};

TEST_P(ShellScreens, FitTheirTextAndRights) { RunScreenCase(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, ShellScreens, ::testing::ValuesIn(kShellScreens), ScreenCaseName());

}  // namespace
