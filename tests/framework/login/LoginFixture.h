#pragma once
// The application connection's login against a real database: a data INI that names the database by
// alias, the factory secrets, a private registry, and a login dialog answered by a script of attempts
// (type, press OK, note the status; Cancel when the dialog is still open after the last attempt).
#include "db/access/OneStatement.h"
#include "support/FactorySecrets.h"
#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "framework/login/LoginShellHandlers.h"
#include "framework/login/tvnPasswrdDlg.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/RegistryStore.h"
#include "support/TestDatabaseName.h"

#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct TLoginAttempt {
    TLoginAttempt(const QString& user = {}, const QString& password = {}, const QString& role = {})
        : user(user), password(password), role(role) {}
    // Chooses an entry of the role list instead of typing.
    static TLoginAttempt ChooseRole(int index) {
        TLoginAttempt attempt;
        attempt.roleListIndex = index;
        return attempt;
    }
    QString user;
    QString password;
    QString role;
    int roleListIndex = -1;
};

struct TLoginOutcome {
    QString status;
    bool stillOpen = false;
    bool roleListShowing = false;
    QStringList roleList;
};

class LoginFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UseFactorySecrets();
        savedDateFormat_ = FormatSettings().ShortDateFormat;
        FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
        TRegistry::SetStoreFolder(registryDir_.path());
        dataFile_ = registryDir_.filePath(QStringLiteral("ostrivo_data.ini"));
        TDatabase::SetDataFilePath(dataFile_);
    }
    void TearDown() override {
        TtvnPasswordDlg::SetTestDriver({});
        connection_.reset();
        TDatabase::SetDataFilePath(QString());
        TRegistry::SetStoreFolder(QString());
        FormatSettings().ShortDateFormat = savedDateFormat_;
    }

    void WriteAlias(const QString& alias, const QString& connectionString, int dialect = 1) {
        TIniFile ini(dataFile_);
        ini.WriteString(QStringLiteral("Aliases"), alias, connectionString);
        ini.WriteString(QStringLiteral("Dialect"), alias, QString::number(dialect));
    }

    // Which of the shell's handlers the connection gets: all of them, only the role line added before
    // each connect (without which the service account reads nothing), or none.
    enum TShell { AllHandlers, RoleLineOnly, NoHandlers };

    // The application connection as the data module sets it up.
    TtvnDatabase& MakeConnection(const QString& alias, TLoginSystem loginSystem, TShell shell,
                                 TLoginOptions options = TLoginOptions(loName) | loPassword) {
        connection_.reset();
        connection_ = std::make_unique<TtvnDatabase>(&owner_);
        TtvnDatabase& db = *connection_;
        db.AliasName = alias;
        db.DatabaseName = TestDatabaseName();
        db.UseNewLogin = true;
        db.ApplicationType = atDues;
        db.LoginSystem = loginSystem;
        db.NewLoginOptions = options;
        ConnectLoginShellHandlers(db);
        if (shell != AllHandlers) {
            db.OnCustomLogin = nullptr;
            db.OnNewLoginShow = nullptr;
            db.OnNewLoginComplete = nullptr;
        }
        if (shell == NoHandlers)
            db.BeforeConnect = nullptr;
        db.Loaded();
        return db;
    }

    // Runs the attempts in the dialog the next login shows.
    void Script(std::vector<TLoginAttempt> attempts) {
        outcomes_.clear();
        dialogsShown_ = 0;
        TtvnPasswordDlg::SetTestDriver([this, attempts](TtvnPasswordDlg& dlg) {
            ++dialogsShown_;
            for (const TLoginAttempt& attempt : attempts) {
                if (!dlg.isVisible())
                    break;
                if (attempt.roleListIndex >= 0 && !dlg.RoleComboBox->isHidden()) {
                    dlg.RoleComboBox->setCurrentIndex(attempt.roleListIndex);
                } else {
                    dlg.UserEdit->setText(attempt.user);
                    dlg.PasswordEdit->setText(attempt.password);
                    dlg.RoleEdit->setText(attempt.role);
                }
                dlg.BitBtn1->click();
                TLoginOutcome outcome;
                outcome.status = dlg.StatusLabel->toPlainText();
                outcome.stillOpen = dlg.isVisible();
                outcome.roleListShowing = !dlg.RoleComboBox->isHidden();
                for (int i = 0; i < dlg.RoleComboBox->count(); ++i)
                    outcome.roleList << dlg.RoleComboBox->itemText(i);
                outcomes_.push_back(outcome);
            }
            if (dlg.isVisible())
                dlg.Cancelbitbtn->click();
        });
    }

    // The user the application connection is attached as.
    QString AttachedUser() {
        return SelectOne(TestDatabaseName(), QStringLiteral("select current_user from rdb$database")).toString().trimmed();
    }

    QString savedDateFormat_;
    QTemporaryDir registryDir_;
    QString dataFile_;
    QObject owner_;
    std::unique_ptr<TtvnDatabase> connection_;
    std::vector<TLoginOutcome> outcomes_;
    int dialogsShown_ = 0;
};
