#include "shell/users/DatabaseUsers.h"

#include "db/access/NoBDE.h"
#include "db/access/SqlIdentifier.h"
#include "db/access/SqlLiteral.h"
#include "db/connection/tvnDatabase.h"
#include "db/crypto/HashUtils.h"
#include "db/login/ServiceAccount.h"
#include "framework/genutil/GenUtilSQL.h"
#include "framework/genutil/GenUtilSSNConversion.h"
#include "platform/StringListValues.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/settings/SecretSettings.h"
#include "shell/administration/AdminSql.h"
#include "shell/administration/AdministrationContext.h"
#include "shell/users/ConnectionLogin.h"
#include "shell/users/RoleChangeDlg.h"
#include "shell/users/SysdbaPassword.h"
#include "shell/users/UserPasswordDialog.h"
#include "shell/users/WebPasswords.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace {

const QString kAdminRole = QStringLiteral("RDB$ADMIN");

QString CreateFailure(const std::exception& e) {
    // The layer reports a duplicate key in its own words; the server's text says the same.
    if (IsKeyViolation(e) || ExceptionMessage(e).toUpper().contains(QStringLiteral("VIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT")))
        return QStringLiteral("Cannot create user: user account already exists.");
    return QStringLiteral("Error creating user.  Please contact support");
}

QString ChangeFailure() { return QStringLiteral("Error changing password.  Please contact support"); }

QString UserStatement(const QString& verb, const QString& userName, const QString& password) {
    return verb + QLatin1Char(' ') + userName.trimmed().toUpper() + QStringLiteral(" password ") +
           QuotedSqlLiteral(password);
}

// A password the statement can carry; the refusal never repeats the password.
void CheckPassword(const QString& password) {
    if (!IsLiteralSafeText(password))
        throw EDatabaseError(QStringLiteral("Passwords cannot contain control characters."));
}

}  // namespace

void CheckDatabaseUserName(const QString& userName) {
    const QString name = userName.trimmed();
    if (!IsPlainSqlIdentifier(name) || name.size() > 31)
        throw EDatabaseError(QStringLiteral("Illegal user name. User names cannot be larger than 31 characters and "
                                            "cannot contain spaces or special characters."));
}

QString UserManagementNeedsServerMessage() {
    return QStringLiteral("Database users are kept by a Firebird server. This database is opened by the embedded "
                          "engine, which has no users: connect to the office's server to manage them.");
}

TDatabaseUsers::TDatabaseUsers(TAdministrationContext& context) : context_(context) {}

void TDatabaseUsers::RequireServer() {
    if (IsEmbeddedConnection(context_.Database()))
        throw EDatabaseError(UserManagementNeedsServerMessage());
}

int TDatabaseUsers::LocalNumber() {
    QString text = context_.OptionValue(QStringLiteral("LocalNumber")).trimmed();
    while (text.startsWith(u'0'))
        text.remove(0, 1);
    return text.toInt();
}

void TDatabaseUsers::RunUserStatement(const QString& verb, const QString& userName, const QString& password,
                                      const TConnectionLogin& as, const std::function<QString(const std::exception&)>& failure) {
    CheckDatabaseUserName(userName);
    CheckPassword(password);
    RequireServer();
    const QString statement = UserStatement(verb, userName, password);
    TtvnDatabase& db = context_.Database();
    TLoginRestorer restore(db);
    try {
        ReconnectAs(db, as.userParam, as.passwordParam, as.roleParam);
        ExecOne(db, statement, {}, false);
    } catch (const std::exception& e) {
        throw EDatabaseError(failure(e));
    }
}

QString TDatabaseUsers::AddUser(const QString& userName, const QString& password) {
    TConnectionLogin service;
    service.userParam = ServiceUserName();
    service.passwordParam = ServiceUserPassword();
    service.roleParam = kAdminRole;
    RunUserStatement(QStringLiteral("create user"), userName, password, service, CreateFailure);
    return QStringLiteral("New user created.");
}

QString TDatabaseUsers::ChangeOwnPassword(const QString& oldPassword, const QString& newPassword) {
    // Connected as the user with the old password, which the server thereby checks.
    TConnectionLogin own;
    own.userParam = context_.Database().CurrentUserID();
    own.passwordParam = oldPassword;
    RunUserStatement(QStringLiteral("alter user"), own.userParam, newPassword, own,
                     [](const std::exception&) { return ChangeFailure(); });
    return QStringLiteral("Password change successful.");
}

QString TDatabaseUsers::ChangePasswordForUser(const QString& userName, const QString& newPassword) {
    TConnectionLogin administration;
    administration.userParam = ServiceUserName();
    administration.passwordParam = TSecretSettings::Value(QStringLiteral("UserAdminPassword"));
    administration.roleParam = kAdminRole;
    RunUserStatement(QStringLiteral("alter user"), userName, newPassword, administration,
                     [](const std::exception&) { return ChangeFailure(); });
    return QStringLiteral("Password change successful.");
}

QStringList TDatabaseUsers::DatabaseUserNames() {
    // Only users (type 8, PUBLIC excepted): procedures, triggers and views hold privileges too.
    return SelectTexts(context_.Database(),
                       QStringLiteral("select distinct rdb$user from rdb$user_privileges where upper(rdb$user) not in "
                                      "('SYSDBA', 'PUBLIC', :SERVICE_USER) and rdb$user_type = 8"),
                       {{QStringLiteral("SERVICE_USER"), ServiceUserName()}});
}

void TDatabaseUsers::AddUser1Click() {
    TUserPasswordDialog dialog(QStringLiteral("Add New User"));
    QLineEdit* user = dialog.AddEntry(QStringLiteral("Enter username:"), false);
    QLineEdit* password = dialog.AddEntry(QStringLiteral("Enter password:"), true);
    dialog.SetCheck([&]() -> QString {
        if (user->text().trimmed().isEmpty())
            return QStringLiteral("Username cannot be blank");
        if (password->text().isEmpty())
            return QStringLiteral("Password cannot be blank");
        return {};
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    ShowMessage(AddUser(user->text(), password->text()));
}

namespace {

QString NewPasswordRefusal(const QLineEdit* password, const QLineEdit* confirmation) {
    if (password->text() != confirmation->text())
        return QStringLiteral("Passwords do not match");
    if (password->text().isEmpty())
        return QStringLiteral("Password cannot be blank");
    return {};
}

}  // namespace

void TDatabaseUsers::ChangeFBPassword1Click() {
    TUserPasswordDialog dialog(QStringLiteral("Change password for ") + context_.Database().CurrentUserID());
    QLineEdit* old = dialog.AddEntry(QStringLiteral("Enter old password:"), true);
    QLineEdit* password = dialog.AddEntry(QStringLiteral("Enter new password:"), true);
    QLineEdit* confirmation = dialog.AddEntry(QStringLiteral("Confirm new password:"), true);
    dialog.SetCheck([&] { return NewPasswordRefusal(password, confirmation); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    ShowMessage(ChangeOwnPassword(old->text(), password->text()));
}

void TDatabaseUsers::ChangePasswordForUser1Click() {
    TUserPasswordDialog dialog(QStringLiteral("Change Password For User"));
    QComboBox* user = dialog.AddUserChoice(QStringLiteral("Enter username:"), DatabaseUserNames());
    QLineEdit* password = dialog.AddEntry(QStringLiteral("Enter new password:"), true);
    QLineEdit* confirmation = dialog.AddEntry(QStringLiteral("Confirm new password:"), true);
    dialog.SetCheck([&] { return NewPasswordRefusal(password, confirmation); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    ShowMessage(ChangePasswordForUser(user->currentText(), password->text()));
}

void TDatabaseUsers::ChangeRoles1Click() {
    if (context_.HasOpenScreens()) {
        if (MessageDlg(QStringLiteral("You must close all forms before changing roles. Close all forms and continue?"),
                       mtConfirmation, TMsgDlgButtons(mbYes) | mbCancel) != mrYes)
            return;
        context_.CloseAllScreens();
    }
    TRoleChangeDlg dialog(context_);
    dialog.ShowModal();
}

void TDatabaseUsers::ConvertEncryptedSSNClick() {
    if (context_.OptionIsOn(QStringLiteral("EncryptedSSN"))) {
        ShowMessage(QStringLiteral("SSNs have already been encrypted. Exiting process.  Please contact TVR support for "
                                   "more info."));
        return;
    }
    ConvertMemberSSNs(false, false, false, false, false);
}

void TDatabaseUsers::GetSysdbaPasswordCandidate(int attempt, const QString& storedValue, QString& password) {
    password.clear();
    if (DeveloperMode() || attempt == 2) {
        password = DatabaseAdminPassword();
        return;
    }
    if (attempt == 1) {
        if (!storedValue.isEmpty())
            password = DecryptWithAppKey(storedValue);
        else
            GetSysdbaPassword(LocalNumber(), true, password);
        return;
    }
    QString typed;
    if (PasswordQuery(QStringLiteral("This action requires a System Administrator Password"),
                      QStringLiteral("Please enter the system administrator (SYSDBA) password:"), typed))
        password = typed;
}

bool TDatabaseUsers::SwitchToSYSDBA() {
    TtvnDatabase& db = context_.Database();
    const TConnectionLogin original = RememberLogin(db);
    savedLoginPrompt_ = original.loginPrompt;
    savedUseNewLogin_ = original.useNewLogin;
    QString stored;
    try {
        stored = GetSingleValue(QStringLiteral("Select OPTION_VALUE FROM OPTION_VALUE where OPTION_CODE = 'IDEDUZDL'"),
                                db.DatabaseName, QString());
    } catch (const std::exception&) {
        stored.clear();
    }
    db.LoginPrompt = false;
    db.Close();
    SetValueOfName(db.Params, QStringLiteral("User_Name"), DatabaseAdminUserName());
    // The embedded engine accepts any password, so there the configured one is the test.
    const bool embedded = IsEmbeddedConnection(db);
    for (int attempt = 1;; ++attempt) {
        QString candidate;
        try {
            GetSysdbaPasswordCandidate(attempt, stored, candidate);
        } catch (const std::exception&) {
            candidate.clear();
            if (attempt < 3)
                continue;   // an unreadable stored value or setting: try the next source
        }
        if (candidate.isEmpty())
            break;
        try {
            if (embedded && candidate != DatabaseAdminPassword())
                throw EDatabaseError(QStringLiteral("Your user name and password are not defined."));
            SetValueOfName(db.Params, QStringLiteral("Password"), candidate);
            db.Open();
            db.SetCurrentLogin(DatabaseAdminUserName(), candidate);
            if (!DeveloperMode()) {
                QString derived;
                GetSysdbaPassword(LocalNumber(), false, derived);
                WriteProtectedIniValue(candidate != derived ? candidate : QString(), UtilitiesIniFolder(),
                                       UtilitiesIniFileName());
            }
            break;
        } catch (const std::exception&) {
            // Every attempt in developer mode uses the same value: one failure is enough.
            if (DeveloperMode())
                break;
        }
    }
    if (db.Connected())
        return true;
    // No password worked: the program goes on under the login it had.
    if (!RestoreLogin(db, original))
        MessageDlg(ReLoginMessage(), mtError, mbOK);
    return false;
}

void TDatabaseUsers::SwitchLoginBack(const QString& originalUserID, const QString& originalPassword,
                                     const QString& originalUserParam, const QString& originalPasswordParam) {
    TtvnDatabase& db = context_.Database();
    TConnectionLogin login = RememberLogin(db);
    login.currentUser = originalUserID;
    login.currentPassword = originalPassword;
    login.userParam = originalUserParam;
    login.passwordParam = originalPasswordParam;
    login.loginPrompt = savedLoginPrompt_;
    login.useNewLogin = savedUseNewLogin_;
    if (!RestoreLogin(db, login))
        MessageDlg(ReLoginMessage(), mtError, mbOK);
    context_.ReloadOptions();
}

void TDatabaseUsers::SwitchLoginBack(const TConnectionLogin& original) {
    TConnectionLogin login = original;
    login.loginPrompt = savedLoginPrompt_;
    login.useNewLogin = savedUseNewLogin_;
    if (!RestoreLogin(context_.Database(), login))
        MessageDlg(ReLoginMessage(), mtError, mbOK);
    context_.ReloadOptions();
}

void TDatabaseUsers::RefreshDatabasePermissions() {
    TtvnDatabase& db = context_.Database();
    const TConnectionLogin original = RememberLogin(db);
    if (MessageDlg(QStringLiteral("You are about to refresh permissions. \r\n\r\nAll users should be out of the system, "
                                  "and any forms you have currently open will be closed. Continue?"),
                   mtWarning, mbOKCancel) != mrOk)
        return;
    context_.CloseAllScreens();
    const bool alreadyAdministrator = original.currentUser.trimmed().toUpper() == DatabaseAdminUserName();
    struct SwitchBack {
        TDatabaseUsers& users;
        const TConnectionLogin& login;
        bool needed = false;
        ~SwitchBack() {
            if (needed)
                users.SwitchLoginBack(login);
        }
    } switchBack{*this, original};
    bool administrator = alreadyAdministrator;
    if (!administrator) {
        switchBack.needed = true;
        administrator = SwitchToSYSDBA();
    }
    if (!administrator)
        return;
    ExecuteAndCommit(QStringLiteral("EXECUTE PROCEDURE CLONE_RIGHTS"), db);
    ShowMessage(QStringLiteral("Permissions were refreshed."));
}

bool TDatabaseUsers::SSNDataConversionRequired() {
    return context_.OptionIsOn(QStringLiteral("EncryptedSSN")) &&
           context_.OptionIsOn(QStringLiteral("SSNDataConversionRequired"));
}

void TDatabaseUsers::CheckSSNDataConversion(bool isCanada) {
    if (!SSNDataConversionRequired())
        return;
    if (MessageDlg(QStringLiteral("A data conversion process is required before users can continue using this program.  "
                                  "This process will encrypt SSN data within the database as a security measure.  "
                                  "Press OK to continue, or press Cancel to close the program."),
                   mtConfirmation, mbOKCancel) != mrOk) {
        context_.EndProgram();
        return;
    }
    ConvertMemberSSNs(isCanada, false, false, context_.OptionIsOn(QStringLiteral("ShowCanadaLast3SIN")), false);
    context_.SetOptionValue(QStringLiteral("SSNDataConversionRequired"), QStringLiteral("False"));
    ShowMessage(QStringLiteral("Data conversion is complete.  Users may resume using the program"));
}

void TDatabaseUsers::CheckWebPasswordEncryption() {
    TtvnDatabase& db = context_.Database();
    if (!context_.OptionIsOn(QStringLiteral("WebPasswordEncryptionRequired")) || !TableExistsIn(db, QStringLiteral("WEB_USER")) ||
        context_.OptionIsOn(QStringLiteral("WebPasswordEncryptionValidated")))
        return;
    if (RecordExists(QStringLiteral("Select first 1 * from WEB_USER where BIN_AND(OVERRIDE_FLAGS,65536)<>65536"),
                     db.DatabaseName)) {
        if (MessageDlg(QStringLiteral("A data conversion process is required before users can continue using this "
                                      "program.  As a security measure, this process will encrypt members' web "
                                      "passwords.  Press OK to continue, or press Cancel to close the program."),
                       mtConfirmation, mbOKCancel) != mrOk) {
            context_.EndProgram();
            return;
        }
        std::unique_ptr<TPleaseWaitProgress> box = MakePleaseWait();
        box->Show(QStringLiteral("Please wait, encrypting Member web passwords..."), CountUnmigratedWebUsers(db));
        int done = 0;
        try {
            MigrateWebPasswords(db, true, true,
                                [&](const QString&, bool, bool&, const QString&) {
                                    box->SetPosition(++done);
                                    QCoreApplication::processEvents();
                                },
                                true);
        } catch (...) {
            box->Close();
            throw;
        }
        box->Close();
        ShowMessage(QStringLiteral("Web password encryption is complete.  Please be aware there may be password-related "
                                   "impacts."));
    }
    context_.SetOptionValue(QStringLiteral("WebPasswordEncryptionValidated"), QStringLiteral("True"));
}
