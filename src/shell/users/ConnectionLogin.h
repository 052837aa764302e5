#pragma once
// Switching the application connection to another database login and back. The connection is
// closed and opened again under the other login, never with the login dialog; whatever happens in
// between, the login that was in use before is put back.
#include "shell/ShellExport.h"

#include <QString>

class TtvnDatabase;

// The login of the application connection as it stands.
struct OSTRIVO_SHELL_EXPORT TConnectionLogin {
    QString userParam, passwordParam, roleParam;
    QString currentUser, currentPassword;
    bool loginPrompt = false;
    bool useNewLogin = false;
};

OSTRIVO_SHELL_EXPORT TConnectionLogin RememberLogin(const TtvnDatabase& database);
// Closes the connection and opens it as `user` with `password` and `role` (the role left as it is
// when `role` is empty); the connect error propagates with the connection closed.
OSTRIVO_SHELL_EXPORT void ReconnectAs(TtvnDatabase& database, const QString& user, const QString& password, const QString& role = {});
// Closes the connection and opens it with the remembered login; true when it is open afterwards.
// Never raises.
OSTRIVO_SHELL_EXPORT bool RestoreLogin(TtvnDatabase& database, const TConnectionLogin& login);

// Puts the remembered login back when it goes out of scope; a connection that cannot be opened again
// tells the user to log in again.
class OSTRIVO_SHELL_EXPORT TLoginRestorer {
public:
    explicit TLoginRestorer(TtvnDatabase& database);
    ~TLoginRestorer();
    TLoginRestorer(const TLoginRestorer&) = delete;
    TLoginRestorer& operator=(const TLoginRestorer&) = delete;
    const TConnectionLogin& Login() const { return login_; }

private:
    TtvnDatabase& database_;
    TConnectionLogin login_;
};

// "An error has occured that will require you to re-login to the program"
OSTRIVO_SHELL_EXPORT QString ReLoginMessage();
