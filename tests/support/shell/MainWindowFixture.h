#pragma once
// The program as a person starts it, on a fresh database under the application alias "OVORVU": the
// splash, the data module, the main window made before the login, the login dialog answered by a
// test driver, then the main window shown and its start-up timer run. Message dialogs are recorded
// and answered (OK, else Yes, else the first button) unless a test queues its own answers; file
// dialogs are recorded and cancelled unless a test answers them.
#include "db/crypto/HashUtils.h"
#include "db/connection/tvnDatabase.h"
#include "framework/forms/FormStyle.h"
#include "framework/login/tvnPasswrdDlg.h"
#include "framework/properties/MasterPropertySaver.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/registry/Formutil.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/RegistryStore.h"
#include "shell/ShellLibrary.h"
#include "shell/datamodule/CustData.h"
#include "shell/mainwindow/FileChoice.h"
#include "shell/mainwindow/MAIN.h"
#include "shell/maintenance/MaintenanceRun.h"
#include "shell/startup/ProgramStartup.h"
#include "shell/startup/VersionChecker.h"
#include "shell/rights/StaffSecurity.h"
#include "support/FactorySecrets.h"
#include "support/TestDatabase.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QToolBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <memory>

class MainWindowFixture : public ::testing::Test {
    // A bound on the rounds of Settle, for a timer that is due again at once.
    static constexpr int kMaxSettleRounds = 1000;

protected:
    void SetUp() override {
        InstallShellLibrary();
        UseFactorySecrets();
        savedDateFormat_ = FormatSettings().ShortDateFormat;
        TRegistry::SetStoreFolder(home_.filePath(QStringLiteral("registry")));
        dataFile_ = home_.filePath(QStringLiteral("ostrivo_data.ini"));
        TDatabase::SetDataFilePath(dataFile_);
        // The user's own data file, where the first start names the practice database.
        TDatabase::SetUserDataFilePath(home_.filePath(QStringLiteral("config/ostrivo_data.ini")));
        MasterProperties().Active = false;
        db_ = std::make_unique<TestDatabase>();
        TIniFile(dataFile_).WriteString(QStringLiteral("Aliases"), QStringLiteral("OVORVU"), db_->Path());
        // An office's database in use: it holds an employer (so it is not a new, empty one) and is at
        // the release's version (no modifications due).
        db_->Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE) values ('SEED')"));
        db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('DBVersion', ?)"),
                  {QString::number(RequiredDatabaseVersion(), 'f', 2)});
        TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
            messages_ << request.text;
            TDialogAnswer answer;
            answer.result = request.buttons.testFlag(mbOK)    ? mrOk
                            : request.buttons.testFlag(mbYes) ? mrYes
                                                              : mrCancel;
            answer.value = request.value;
            return std::optional<TDialogAnswer>(answer);
        });
        TFileChoiceTestHook::SetHandler([this](const TFileChoiceRequest& request) {
            fileRequests_ << request.Title;
            return fileAnswer_;
        });
    }

    void TearDown() override {
        Stop();
        TtvnPasswordDlg::SetTestDriver({});
        TFileChoiceTestHook::Reset();
        TDatabase::SetDataFilePath(QString());
        TDatabase::SetUserDataFilePath(QString());
        TRegistry::SetStoreFolder(QString());
        QFile::remove(MasterProperties().IniFileName(pstMachine));
        MasterProperties().Active = false;
        FormatSettings().ShortDateFormat = savedDateFormat_;
        db_.reset();
    }

    // A staff login with the levels by area word ("REPORTS", ...); the areas not named get `others`.
    void AddStaff(const QString& user, const QString& password, const std::map<QString, int>& levels, int others = 2) {
        QStringList columns{QStringLiteral("STAFF_CODE"), QStringLiteral("STAFF_NAME"), QStringLiteral("USERNAME"),
                            QStringLiteral("LOGIN_PASSWORD")};
        std::vector<QVariant> values{user, user + QStringLiteral(" Staff"), user, EncryptWithAppKey(password)};
        for (const char* word : {"MEMBER", "BALANCE", "SYSTEM", "CODE", "GRIEVANCE", "REPORTS", "REFERRAL", "ACTIVITY",
                                 "EMPLOYER", "COMMUNICATIONS"}) {
            TSecurityArea area;
            ASSERT_TRUE(TStaffSecurity::AreaOfWord(QString::fromLatin1(word), area));
            columns << TStaffSecurity::ColumnOf(area);
            const auto it = levels.find(QString::fromLatin1(word));
            values.push_back(it == levels.end() ? others : it->second);
        }
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        db_->Exec(QStringLiteral("insert into STAFF (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                      marks.join(QStringLiteral(", ")) + u')',
                  values);
    }

    // Starts the program and logs the user in; true when the main window came up and its start-up
    // timer ran.
    bool Start(const QString& user, const QString& password) {
        TtvnPasswordDlg::SetTestDriver([user, password](TtvnPasswordDlg& dlg) {
            dlg.UserEdit->setText(user);
            dlg.PasswordEdit->setText(password);
            dlg.BitBtn1->click();
            if (dlg.isVisible())
                dlg.Cancelbitbtn->click();
        });
        db_->CloseAttachment();
        startup_ = std::make_unique<TProgramStartup>();
        startup_->MainFormClass = QStringLiteral("TMainForm");
        if (!startup_->Start())
            return false;
        main_ = qobject_cast<TMainForm*>(startup_->MainForm());
        if (!main_)
            return false;
        if (beforeShow_)
            beforeShow_(*main_);
        main_->show();
        Settle();
        // The start-up's one-shot timer fires once the loop gets to it; on a busy machine that can take
        // longer than the settling above, so wait for its signal (bounded) rather than read it too early.
        QElapsedTimer waited;
        waited.start();
        while (main_ && main_->isVisible() && main_->Timer1->isActive() && waited.elapsed() < 10000) {
            QEventLoop loop;
            QObject::connect(main_->Timer1, &QTimer::timeout, &loop, &QEventLoop::quit, Qt::QueuedConnection);
            QTimer::singleShot(100, &loop, &QEventLoop::quit);
            loop.exec();
        }
        Settle();
        return main_ && main_->isVisible() && !main_->Timer1->isActive();
    }

    // Lets the event loop run until it has nothing left to do: the posted events and every timer that
    // is due have been handled. A timer due later is waited for by its own state (the start-up's
    // Timer1 above) or replaced by a fake the test fires, never by the clock.
    static void Settle() {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        for (int round = 0; round < kMaxSettleRounds && dispatcher->processEvents(QEventLoop::AllEvents); ++round) {
        }
    }

    void Stop() {
        if (!startup_)
            return;
        if (main_ && main_->isVisible())
            main_->close();
        Settle();
        startup_->ShutDown();
        startup_.reset();
        main_ = nullptr;
    }

    TMainForm& Main() { return *main_; }
    QAction* Item(const char* name) { return main_->Item(QString::fromLatin1(name)); }
    // Chooses the menu item and gives the screen of that class it opened; a test failure when none did.
    QWidget* OpenScreen(const char* item, const char* className) {
        Item(item)->trigger();
        Settle();
        QWidget* screen = TFormUtility::GetForm(QString::fromLatin1(className));
        EXPECT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
        return screen;
    }
    TtvnDatabase& Database() { return startup_->DataModule()->Database(); }
    // The messages shown since the last call.
    QStringList TakeMessages() {
        QStringList taken = messages_;
        messages_.clear();
        return taken;
    }

    // Runs on the main window after the login, before it shows (hooks of the start-up).
    std::function<void(TMainForm&)> beforeShow_;
    QTemporaryDir home_;
    QString dataFile_;
    QString savedDateFormat_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<TProgramStartup> startup_;
    QPointer<TMainForm> main_;
    QStringList messages_;
    QStringList fileRequests_;
    QString fileAnswer_;
    TDialogTestScope dialogScope_;
    // A start that switches mode asks for the hand-off at exit; the next test starts without it.
    TRestartOnExitScope restartOnExit_;
};
