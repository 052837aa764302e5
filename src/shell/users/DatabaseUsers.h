#pragma once
// The database users of the main window's File menu and the administrator (SYSDBA) switch: adding
// Firebird users and changing their passwords through SQL user management, the switch of the
// application connection to SYSDBA and back, the permission refresh, and the two one-time
// conversions of the start-up gate (enciphered SSNs, hashed web passwords).
//
// Database users exist only on a Firebird server: on the embedded engine the user commands say so
// and change nothing. User names must be plain identifiers (the database speaks dialect 1, where
// names cannot be quoted); passwords become the statement's quoted literal with every quote doubled.
// A name that is refused is refused before any statement runs and before the connection is touched.
#include "shell/ShellExport.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class TAdministrationContext;
class TtvnDatabase;

// "Illegal user name. ..." unless the name is a plain identifier of at most 31 characters.
OSTRIVO_SHELL_EXPORT void CheckDatabaseUserName(const QString& userName);
// The message of every user command on the embedded engine.
OSTRIVO_SHELL_EXPORT QString UserManagementNeedsServerMessage();

class OSTRIVO_SHELL_EXPORT TDatabaseUsers {
public:
    explicit TDatabaseUsers(TAdministrationContext& context);

    // --- the statements (no dialogs); each returns its success message or raises EDatabaseError
    // with the command's fixed failure message. The login in use before is always put back.
    // "create user": as the service account with the role RDB$ADMIN.
    QString AddUser(const QString& userName, const QString& password);
    // "alter user" of the current user, connected as that user with the old password (which the
    // server thereby checks).
    QString ChangeOwnPassword(const QString& oldPassword, const QString& newPassword);
    // "alter user" of another user, as the service account with the user-administration password.
    QString ChangePasswordForUser(const QString& userName, const QString& newPassword);
    // The database users that hold a privilege, except SYSDBA and the service account.
    QStringList DatabaseUserNames();

    // --- the menu commands with their dialogs
    void AddUser1Click();
    void ChangeFBPassword1Click();
    void ChangePasswordForUser1Click();
    void ChangeRoles1Click();
    void RefreshDatabasePermissions1Click() { RefreshDatabasePermissions(); }
    void ConvertEncryptedSSNClick();

    // --- the administrator switch
    // Reconnects as SYSDBA, trying the stored, derived and built-in passwords and then asking; true
    // when connected as SYSDBA afterwards. When no password works the login in use before is put
    // back (so a failed switch never leaves the program without its connection).
    bool SwitchToSYSDBA();
    // Reconnects with the login in use before the switch.
    void SwitchLoginBack(const QString& originalUserID, const QString& originalPassword,
                         const QString& originalUserParam, const QString& originalPasswordParam);
    // Reconnects with the login remembered before the switch, its role with it.
    void SwitchLoginBack(const struct TConnectionLogin& original);
    // The password to try at `attempt` (from 1); empty ends the attempts.
    void GetSysdbaPasswordCandidate(int attempt, const QString& storedValue, QString& password);

    // Runs CLONE_RIGHTS as SYSDBA (switching there and back when needed) after asking.
    void RefreshDatabasePermissions();

    // --- the start-up conversions
    bool SSNDataConversionRequired();
    void CheckSSNDataConversion(bool isCanada);
    void CheckWebPasswordEncryption();

private:
    int LocalNumber();
    void RequireServer();
    // Checks the name and password, then runs "<verb> USER password '...'" connected as `as`, the
    // login in use before put back afterwards; a failure raises the text `failure` gives.
    void RunUserStatement(const QString& verb, const QString& userName, const QString& password,
                          const struct TConnectionLogin& as, const std::function<QString(const std::exception&)>& failure);

    TAdministrationContext& context_;
    bool savedLoginPrompt_ = true;
    bool savedUseNewLogin_ = true;
};
