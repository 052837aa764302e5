/*
 * Runs the login dialog's checks when OK is pressed and leaves the accepted name, password and
 * role in the dialog's members. The steps share one check connection, separate from the
 * application's: step 0 opens it under the service account and reads the logon option, step 1
 * proves the user and password, and step 2 finds the user's role. Each step closes the connection
 * before changing its parameters, and its errors go through StepFailed, which either reports a
 * refusal or passes the error on. The embedded engine gets its own password check before the
 * connection opens.
 */
#include "db/login/tvnLoginDialog.h"

#include "db/login/DomainLogon.h"
#include "db/access/NoBDEErrors.h"
#include "db/login/ServiceAccount.h"
#include "db/login/StaffLogin.h"
#include "platform/StringListValues.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "platform/settings/SecretSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// The check connection is registered under this name, and both the role query and the option
// reader find it by that name, so the three must agree.
const QString CheckDatabaseName = QStringLiteral("DUMMY");
const QString AdminRole = QStringLiteral("ADM");

// Firebird's own refusal, so that the embedded engine's refusal reads like the server's.
const QString LoginRefusedText =
    QStringLiteral("Your user name and password are not defined. Ask your database administrator to set up a Firebird login.");

// Only the typed name needs upper-casing, because the constant is in upper case already.
bool IsAdministratorName(const QString& userName) {
    return userName.toUpper() == DatabaseAdminUserName();
}

// Recognises a refusal by its wording. LoginRefusedText contains the same words, so a refusal
// raised here for the embedded engine is treated like the server's; rewording it would turn a
// wrong password into an error that leaves the dialog.
bool IsLoginFailure(const std::exception& e) {
    return ExceptionMessage(e).contains(QStringLiteral("user name and password"));
}

// Removes each entry of that name, searching again after every removal because the positions
// shift.
void RemoveName(QStringList& params, const QString& name) {
    for (qsizetype i = IndexOfName(params, name); i >= 0; i = IndexOfName(params, name))
        params.removeAt(i);
}

}  // namespace

TtvnLoginDialog::TtvnLoginDialog() {
    StatusInitializing = QStringLiteral("Initializing");
    StatusValidating = QStringLiteral("Validating User and Password");
    StatusValidatingWindows = QStringLiteral("Validating User and Password with Windows");
    StatusAccepted = QStringLiteral("User validated: Connecting to Server");
    // The application's display name is read here, so it must be set before the dialog is created.
    StatusConfiguring = QStringLiteral("Configuring ") + QGuiApplication::applicationDisplayName();
    StatusRefused = QStringLiteral("ERROR - Incorrect password or user.");
    StatusNoRole = QStringLiteral("ERROR - Role Not Found.");
    StatusSelectRole = QStringLiteral("Please Select Role");
    StatusCapsLock = QStringLiteral("Warning: CAPS Lock is on.");
    FQuery.SetDatabaseName(CheckDatabaseName);
}

TtvnLoginDialog::~TtvnLoginDialog() {
    // The query's cursor lives on the check connection: it goes first.
    try {
        FQuery.Close();
        CheckDatabase.Close();
    } catch (...) {
        // The driver releases what cannot close cleanly.
    }
}

// Puts the account for the connection into the list: the administrator connects with the typed
// credentials, anyone else as the service account. With UserName "clerk1" the list gets
// USER_NAME=DIZA. An empty UserName takes the same path, and steps 0 and 2 rely on that.
void TtvnLoginDialog::AddParams(QStringList& params) {
    QString user;
    QString password;
    if (UserName.toUpper() != DatabaseAdminUserName()) {
        user = ServiceUserName();
        password = UseNT ? ServiceUserPassword() : ServiceUserPassword().toLower();
    } else {
        user = UserName;
        password = Password;
        // This also changes the dialog's own Role, not just the parameter list.
        if (Role.isEmpty())
            Role = AdminRole;
    }
    // The old entries are removed before the new ones are appended, so each name occurs once and
    // no earlier value can be found first.
    RemoveName(params, QStringLiteral("USER_NAME"));
    RemoveName(params, QStringLiteral("PASSWORD"));
    params.append(QStringLiteral("USER_NAME=") + user.toUpper());
    params.append(QStringLiteral("PASSWORD=") + password);
}

// --- the OK button ----------------------------------------------------------------------------------

void TtvnLoginDialog::OKBtnClick() {
    // The steps below use the application connection without testing it again.
    if (!MainDataBase)
        throw EDatabaseError(QStringLiteral("The login dialog has no application connection."));
    // This is the second click, after a list of roles was offered. The picked role moves into the
    // role field and all checks run again, this time with a role given.
    if (RoleListShowing()) {
        SetRoleText(RoleListText());
        HideRoleList();
    }
    SetProgress(5);
    SetStatusLabel(StatusInitializing);
    Step0Prepare();
    SetProgress(20);
    // Step 1 has already set the status text. The dialog stays open for another try.
    if (!Step1ValidateUser()) {
        SetProgress(0);
        return;
    }
    SetProgress(35);
    const QString typedUser = UserText();
    if (!IsAdministratorName(typedUser)) {
        // A custom login needs no role, so the role step is skipped for it.
        if (LoginSystem == lsCustom || Step2CheckRole()) {
            SetProgress(45);
            SetStatusLabel(StatusAccepted);
        } else {
            SetProgress(0);
            // An empty list means that no role was found for the user; otherwise the person picks
            // one and presses OK again.
            if (fRoleList.isEmpty()) {
                SetStatusLabel(StatusNoRole);
            } else {
                ShowRoleList(fRoleList);
                SetStatusLabel(StatusSelectRole);
            }
            return;
        }
    } else {
        // The administrator skips the role check and gets the role ADM unless another was typed.
        if (RoleText().isEmpty())
            SetRoleText(AdminRole);
        Role = RoleText();
    }
    CloseWithOK();
    SaveUserName(typedUser);
    // The members must be filled before the input fields are emptied below, because PasswordText
    // and RoleText read what the dialog shows. The name is remembered as typed but kept here in
    // upper case.
    UserName = typedUser.toUpper();
    Password = PasswordText();
    Role = RoleText();
    SetUserText(QString());
    SetPasswordText(QString());
    SetProgress(60);
}

// Cancelling before the application loop runs also tells the application connection to accept no
// connection. Once the loop is running, that connection is left as it is.
void TtvnLoginDialog::CancelBtnClick(bool applicationLoopRunning) {
    if (!applicationLoopRunning && MainDataBase)
        MainDataBase->DoNotAcceptConnection = true;
}

void TtvnLoginDialog::ForgetCredentials() {
    UserName.clear();
    Password.clear();
}

// Returns false for a refused login, with the status set, and throws in all other cases; it never
// returns true. It must be called inside a catch block, because the bare throw needs a current
// exception.
bool TtvnLoginDialog::StepFailed(const std::exception& error, bool serviceAccountStep) {
    if (serviceAccountStep) {
        auto* engineError = dynamic_cast<const EDBEngineError*>(&error);
        // The cast gives null for other exception types, and an engine error may hold no entries,
        // so both are tested before the first entry is read.
        if (engineError && engineError->ErrorCount() > 0 &&
            engineError->Errors(0).ErrorCode() == EDBEngineError::MisconfiguredLoginEntryCode) {
            SetStatusLabel(QStringLiteral("Security configuration problem"));
            throw EDatabaseError(QStringLiteral("Ostrivo security is misconfigured, please call Tessaline."));
        }
    }
    if (IsLoginFailure(error)) {
        SetStatusLabel(StatusRefused);
        return false;
    }
    SetStatusLabel(ExceptionMessage(error));
    throw;  // called from the step's handler: the error goes on as it came
}

// --- step 0: the check connection under the service account -----------------------------------------

bool TtvnLoginDialog::Step0Prepare() {
    try {
        CheckDatabase.Close();
        CheckDatabase.DatabaseName = CheckDatabaseName;
        // The check runs with the application connection's parameters, so it reaches the same
        // database; only the account is replaced.
        CheckDatabase.Params = MainDataBase->Params;
        SetValueOfName(CheckDatabase.Params, QStringLiteral("USER_NAME"), ServiceUserName());
        CheckDatabase.QuickConnectCheck = MainDataBase->QuickConnectCheck;
        SetValueOfName(CheckDatabase.Params, QStringLiteral("PASSWORD"), ServiceUserPassword());
        AddParams(CheckDatabase.Params);
        CheckDatabase.Open();
        // This sets UseNT, which decides in step 1 whether Windows or the database checks the
        // password.
        if (LoginSystem == lsFirebird)
            ReadOption(QStringLiteral("USE_NT_AUTHENTICATION"));
        CheckDatabase.Close();
        ForgetCredentials();
        return true;
    } catch (const std::exception& e) {
        // The cleanup comes before StepFailed because that call may throw and nothing after it
        // would run.
        FQuery.Close();
        CheckDatabase.Close();
        ForgetCredentials();
        return StepFailed(e, true);
    }
}

// --- step 1: the user and password ------------------------------------------------------------------

bool TtvnLoginDialog::Step1ValidateUser() {
    const QString typedUser = UserText();
    const QString typedPassword = PasswordText();
    // The administrator's name skips both the custom and the Windows check and goes to the
    // database.
    if (LoginSystem == lsCustom && !IsAdministratorName(typedUser))
        return CustomLoginCheck(typedUser, typedPassword);
    if (UseNT && !IsAdministratorName(typedUser) && typedUser.toUpper() != QStringLiteral("QUELMAR"))
        return WindowsLoginCheck(typedUser, typedPassword);
    return DatabaseLoginCheck(typedUser, typedPassword);
}

bool TtvnLoginDialog::CustomLoginCheck(const QString& typedUser, const QString& typedPassword) {
    if (!OnCustomLogin) {
        ShowMessage(QStringLiteral("Programmer error: Custom login requires assigning an OnCustomLogin event procedure."));
        SetStatusLabel(QStringLiteral("Programmer error."));
        return false;
    }
    try {
        // The login counts as refused unless the handler sets this to true.
        bool allowLogin = false;
        QString statusMessage;
        OnCustomLogin(typedUser, typedPassword, allowLogin, statusMessage);
        // A refused login gets a second chance: if the typed password is the administrator's, it
        // is accepted under any user name. An empty password is not tried. If this fails too, the
        // handler's message is shown.
        if (!allowLogin && !typedPassword.isEmpty())
            allowLogin = OpenAsAdministrator(typedPassword);
        if (!allowLogin) {
            SetStatusLabel(statusMessage);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        return StepFailed(e, false);
    }
}

bool TtvnLoginDialog::WindowsLoginCheck(const QString& typedUser, const QString& typedPassword) {
    SetStatusLabel(StatusValidatingWindows);
    bool accepted = false;
    QString failure;
    try {
        if (ReadOption(QStringLiteral("USE_AZ_AUTHENTICATION")))
            accepted = AuthenticateDomainUser(QStringLiteral("AzureAd"), typedUser, typedPassword, &failure) ||
                       AuthenticateDomainUser(QStringLiteral("aadds"), typedUser, typedPassword, &failure);
        else
            accepted = AuthenticateDomainUser(QString(), typedUser, typedPassword, &failure);
    } catch (const std::exception& e) {
        // An error in the domain check counts as a refusal with its text as the reason, so the
        // administrator's password can still be tried below.
        accepted = false;
        failure = ExceptionMessage(e);
    }
    if (accepted)
        return true;
    // Set before the last attempt because OpenAsAdministrator returns false without touching the
    // status, and this text then stays visible.
    SetStatusLabel(failure.isEmpty() ? StatusRefused : StatusRefused + QStringLiteral("\r\n") + failure);
    if (typedPassword.trimmed().isEmpty())
        return false;
    try {
        return OpenAsAdministrator(typedPassword);
    } catch (const std::exception& e) {
        return StepFailed(e, false);
    }
}

bool TtvnLoginDialog::DatabaseLoginCheck(const QString& typedUser, const QString& typedPassword) {
    SetStatusLabel(StatusValidating);
    UserName = typedUser.toUpper();
    // An empty password is replaced by a letter, so the attempt is always made with some password.
    Password = typedPassword.isEmpty() ? QStringLiteral("X") : typedPassword;
    try {
        CheckDatabase.Close();
        SetValueOfName(CheckDatabase.Params, QStringLiteral("USER_NAME"), UserName);
        SetValueOfName(CheckDatabase.Params, QStringLiteral("PASSWORD"), Password);
        // With no role typed, the RoleName copied from the application connection stays in place.
        if (!RoleText().isEmpty())
            SetValueOfName(CheckDatabase.Params, QStringLiteral("RoleName"), RoleText());
        try {
            OpenWithTypedCredentials(UserName, Password);
        } catch (const std::exception&) {
            // The administrator may log in under any name with the administrator's password; for the
            // administrator's own name that was the check just made.
            if (IsAdministratorName(UserName))
                throw;
            const QString typedName = UserName;
            UserName = QStringLiteral("sysdba");
            SetValueOfName(CheckDatabase.Params, QStringLiteral("USER_NAME"), UserName);
            try {
                OpenWithTypedCredentials(UserName, Password);
            } catch (const std::exception&) {
                UserName = typedName;
                throw;
            }
        }
        // Opening the connection was the whole proof, so it is closed again at once; step 2
        // reopens it under the service account.
        CheckDatabase.Close();
        ForgetCredentials();
        return true;
    } catch (const std::exception& e) {
        CheckDatabase.Close();
        ForgetCredentials();
        return StepFailed(e, false);
    }
}

// Tries the password with the administrator's account. A refusal gives false, while other errors,
// such as an unreachable server, are thrown on. Success leaves the check connection open, and the
// steps that use it next close it first.
bool TtvnLoginDialog::OpenAsAdministrator(const QString& password) {
    CheckDatabase.Close();
    SetValueOfName(CheckDatabase.Params, QStringLiteral("USER_NAME"), QStringLiteral("sysdba"));
    SetValueOfName(CheckDatabase.Params, QStringLiteral("PASSWORD"), password);
    try {
        OpenWithTypedCredentials(QStringLiteral("sysdba"), password);
    } catch (const std::exception& e) {
        CheckDatabase.Close();
        ForgetCredentials();
        if (IsLoginFailure(e))
            return false;
        throw;
    }
    ForgetCredentials();
    return true;
}

// Opens the check connection for a typed name and password. Each refusal for the embedded engine
// is thrown with the text that IsLoginFailure looks for, so callers need not tell the two engines
// apart.
void TtvnLoginDialog::OpenWithTypedCredentials(const QString& user, const QString& password) {
    if (IsEmbeddedConnection(CheckDatabase)) {
        // The embedded engine would open for any name and password: only the administrator's
        // configured password counts there, and it is checked before anything attaches.
        if (!IsAdministratorName(user) || password != DatabaseAdminPassword())
            throw EDBEngineError(LoginRefusedText, EDBEngineError::LoginFailedCode);
        // The right password is not enough while it is still the factory value: a new one must be
        // chosen first, and cancelling that counts as a refused login. For "clerk1" with the
        // factory password, the first attempt fails on the name, and the second, as sysdba, brings
        // up this request.
        if (TSecretSettings::IsFactoryValue(DatabaseAdminSettingName()) && !ReplaceFactoryAdministratorPassword())
            throw EDBEngineError(LoginRefusedText, EDBEngineError::LoginFailedCode);
    }
    CheckDatabase.Open();
}

bool TtvnLoginDialog::ReplaceFactoryAdministratorPassword() {
    const QString caption = QStringLiteral("Administrator password");
    if (MessageDlg(QStringLiteral("The administrator password of this installation is still the factory value, which "
                                  "every installation knows. Choose a new administrator password now; it is kept in "
                                  "this workstation's settings file."),
                   mtWarning, mbOKCancel) != mrOk)
        return false;
    // Repeats until a password is accepted or one of the prompts is cancelled. Nothing is stored
    // before all tests pass.
    for (;;) {
        QString chosen;
        if (!PasswordQuery(caption, QStringLiteral("New administrator password:"), chosen))
            return false;
        QString again;
        if (!PasswordQuery(caption, QStringLiteral("Type the new administrator password again:"), again))
            return false;
        QString problem;
        // Only the first problem found is shown. A password typed as "abc " is rejected for its
        // blank even when the repetition differs as well.
        if (chosen.isEmpty())
            problem = QStringLiteral("The administrator password cannot be empty.");
        else if (chosen != chosen.trimmed())
            problem = QStringLiteral("The administrator password cannot begin or end with a blank.");
        else if (chosen != again)
            problem = QStringLiteral("The two passwords differ.");
        else if (chosen == TSecretSettings::FactoryValue(DatabaseAdminSettingName()))
            problem = QStringLiteral("The new password must differ from the factory value.");
        if (problem.isEmpty()) {
            // Stored under the setting that DatabaseAdminPassword reads, so the next login is
            // compared with the new password.
            TSecretSettings::SetValue(DatabaseAdminSettingName(), chosen);
            return true;
        }
        MessageDlg(problem, mtError, mbOK);
    }
}

// --- step 2: the role -------------------------------------------------------------------------------

bool TtvnLoginDialog::Step2CheckRole() {
    try {
        CheckDatabase.Close();
        // UserName is empty at this point, since the earlier steps clear it, so this puts in the
        // service account.
        AddParams(CheckDatabase.Params);
        // The role check reads under the service account, in the application connection's role; a role
        // typed for the user's own check is not the service account's.
        SetValueOfName(CheckDatabase.Params, QStringLiteral("RoleName"),
                       ValueOfName(MainDataBase->Params, QStringLiteral("RoleName")));
        CheckDatabase.Open();
        SetProgress(50);
        MainDataBase->VerifyApplicationType(CheckDatabase.DatabaseName);
        // The type text decides which form of the query OpenRoleQuery builds. It is read after the
        // application type has been verified on the check connection.
        const QString typeText = MainDataBase->ApplicationTypeString();
        const QString typedUser = UserText();
        bool passed = false;
        // These two accounts pass without a granted role.
        if (typedUser == DatabaseAdminUserName() || typedUser == ServiceUserName()) {
            passed = true;
        } else if (!RoleText().isEmpty()) {
            // With a role given, one matching row is enough. The role list is not touched here, so
            // choices found by an earlier click can be offered again if this role fails.
            OpenRoleQuery(typedUser.toUpper(), RoleText(), typeText);
            passed = !FQuery.IsEmpty();
            FQuery.Close();
        } else {
            // Emptied first, so that roles found for a previously typed user are not offered to
            // this one.
            fRoleList.clear();
            OpenRoleQuery(typedUser.toUpper(), QString(), typeText);
            QStringList roles;
            // RDB$RELATION_NAME holds the role's name in a membership row. The column is padded
            // with blanks, hence the trimming.
            for (FQuery.First(); !FQuery.Eof(); FQuery.Next())
                roles.append(FQuery.FieldByName(QStringLiteral("RDB$RELATION_NAME"))->AsString().trimmed());
            FQuery.Close();
            // A single role is taken without asking. With none or with several the step fails, and
            // OKBtnClick uses the list to tell the two cases apart: no names gives an error, two
            // names give a choice.
            if (roles.size() == 1) {
                SetRoleText(roles.first());
                passed = true;
            } else {
                fRoleList = roles;
            }
        }
        CheckDatabase.Close();
        ForgetCredentials();
        return passed;
    } catch (const std::exception& e) {
        // The query is closed before the connection that its cursor belongs to.
        FQuery.Close();
        CheckDatabase.Close();
        ForgetCredentials();
        return StepFailed(e, true);
    }
}

void TtvnLoginDialog::OpenRoleQuery(const QString& userName, const QString& role, const QString& typeText) {
    // The user name and role are what the person typed: they travel as parameters. The application
    // type text is the program's own.
    QStringList sql;
    // With an application type, the join keeps only roles registered for that type; without one,
    // every role granted to the user counts. Privilege "M" marks membership in a role.
    if (!typeText.isEmpty()) {
        sql << QStringLiteral("Select * from RDB$USER_PRIVILEGES R") << QStringLiteral("Join TVN_APP_Role A ")
            << QStringLiteral("on A.Role_Name=R.RDB$RELATION_NAME") << QStringLiteral("WHERE R.RDB$USER = :USER_NAME")
            << QStringLiteral("and A.Application_Type='%1'").arg(typeText) << QStringLiteral("And R.RDB$PRIVILEGE =\"M\"");
        if (!role.isEmpty())
            sql << QStringLiteral("AND R.RDB$RELATION_NAME = :ROLE_NAME");
    } else {
        sql << QStringLiteral("Select * from RDB$USER_PRIVILEGES WHERE RDB$USER = :USER_NAME")
            << QStringLiteral("And RDB$PRIVILEGE =\"M\"");
        if (!role.isEmpty())
            sql << QStringLiteral("AND RDB$RELATION_NAME = :ROLE_NAME");
    }
    FQuery.Close();
    FQuery.SetSQL(sql);
    FQuery.ParamByName(QStringLiteral("USER_NAME")).SetAsString(userName);
    // Needs the same condition as the SQL above: the ROLE_NAME parameter exists only when the role
    // clause was added.
    if (!role.isEmpty())
        FQuery.ParamByName(QStringLiteral("ROLE_NAME")).SetAsString(role);
    FQuery.Open();
}

// --- options ----------------------------------------------------------------------------------------

bool TtvnLoginDialog::ReadOption(const QString& optionName) {
    UseNT = false;
    // A row in OPTION_VALUE settles the matter even if it says "False": OPTIONS is then not read.
    // Referral applications go straight to OPTIONS.
    if (MainDataBase->ApplicationType != atReferral &&
        ReadOptionFrom(optionName, QStringLiteral("OPTION_VALUE"), QStringLiteral("OPTION_CODE"),
                       QStringLiteral("OPTION_VALUE")))
        return true;
    return ReadOptionFrom(optionName, QStringLiteral("OPTIONS"), QStringLiteral("OPTIONCODE"),
                          QStringLiteral("OPTIONVALUE"));
}

bool TtvnLoginDialog::ReadOptionFrom(const QString& optionName, const QString& table, const QString& codeColumn,
                                     const QString& valueColumn) {
    QString value;
    // A missing table looks the same as a missing row, which lets ReadOption move on to its second
    // table.
    if (!ReadPreLoginOption(CheckDatabaseName, table, codeColumn, valueColumn, optionName, value))
        return false;
    // An automatic login turns the option off whatever is stored.
    UseNT = value.compare(u"True", Qt::CaseInsensitive) == 0 && !AutoLogin;
    return true;
}

// --- the saved user name ----------------------------------------------------------------------------

QString TtvnLoginDialog::SavedUserNameKey() {
    // The key contains the program file's name without its last suffix, so differently named
    // programs remember separate user names: "desk.exe" uses "desk".
    return QStringLiteral("Software\\TVN\\Ostrivo\\") + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
           QStringLiteral("\\SavedUserName\\");
}

// When this returns false, userName still holds what the caller put there.
bool TtvnLoginDialog::ReadSavedUserName(QString& userName) const {
    try {
        TRegistry registry;
        if (!registry.OpenKey(SavedUserNameKey(), false))
            return false;
        userName = registry.ReadString(QStringLiteral("SavedUserName"));
        return true;
    } catch (const ERegistryException&) {
        // An unreadable store is a missing key.
        return false;
    }
}

// Stores the name just as it was typed, creating the key if needed. The password is not written.
void TtvnLoginDialog::SaveUserName(const QString& typedName) const {
    try {
        TRegistry registry;
        if (registry.OpenKey(SavedUserNameKey(), true))
            registry.WriteString(QStringLiteral("SavedUserName"), typedName);
    } catch (const ERegistryException&) {
        // Not saved; the login goes on.
    }
}
