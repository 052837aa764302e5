#pragma once
// The default staff user, logged in with its initial password, must choose another before anything
// else: the prompt comes back until a password is accepted or the user gives up (and the program
// ends). So must a user logged in with the password the administrator set. The accepted password is
// stored as the user's own digest in the user's STAFF row in one transaction.
#include "shell/ShellExport.h"

#include <QString>
#include <functional>

class TDatabase;

class OSTRIVO_SHELL_EXPORT TDefaultPasswordChange {
public:
    // Why `password` is refused as the default user's new password (with the question to try again),
    // or empty when it is accepted. `cancelled`: the prompt was cancelled. The message never holds a
    // password.
    static QString Refusal(const QString& password, bool cancelled, bool developerMode);
    // The same for a user replacing the password the administrator set (stored as `stored`): at least
    // 8 characters, and not that password again.
    static QString AdministratorSetRefusal(const QString& password, bool cancelled, const QString& stored);

    // The prompt; true with the password on OK. Unset: the two-entry password prompt.
    std::function<bool(QString& password)> Prompt;
    bool DeveloperMode = false;
    // The user logs in with a password the administrator set (not the default user's factory one).
    bool AdministratorSet = false;

    // Loops until a password is accepted (stored, "Password successfully changed." shown: true) or the
    // user answers No to trying again (false: the program must end). `user` is the STAFF user name.
    bool Run(TDatabase& database, const QString& user);
};
