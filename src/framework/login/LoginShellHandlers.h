#pragma once
// What the application connection's login asks of the application shell: the global data module's
// custom login, its preparation of the login dialog and what it records once the login succeeded,
// and the role line it adds before every connect. The shell installs its own handlers when its data
// module exists; until then the defaults below do what the data module does, which is also what a
// test without a shell gets.
#include "framework/FrameworkExport.h"

#include <QString>

class TDatabase;
class TtvnDatabase;
class TtvnPasswordDlg;

class OSTRIVO_FRAMEWORK_EXPORT TLoginShellHandlers {
public:
    virtual ~TLoginShellHandlers() = default;
    // Before every connect of the application connection: "ROLE=RDB$ADMIN" (the driver's RoleName),
    // the role under which the service account reads and writes.
    virtual void BeforeDatabaseConnect(TDatabase& database);
    // The staff check of the typed name and password, on the login's check connection.
    virtual void CustomLogin(TtvnDatabase& database, const QString& userName, const QString& password,
                             bool& allowLogin, QString& statusMessage);
    // The period control: monthly, at most the current month, showing the current month.
    virtual void NewLoginShow(TtvnDatabase& database, TtvnPasswordDlg& passwordDlg);
    // After the login: a later first open period (option "FirstOpenPeriod") becomes the working
    // period; the current role becomes the user's name.
    virtual void NewLoginComplete(TtvnDatabase& database, TtvnPasswordDlg& passwordDlg);

    // Whether the default staff user logged in with its initial password at the last staff login.
    bool DefaultUserWithInitialPassword = false;
    // Whether the user logged in with the password the administrator set, to replace it now.
    bool AdministratorSetPassword = false;
};

// The handlers in use: the installed ones, else the defaults. Never null.
OSTRIVO_FRAMEWORK_EXPORT TLoginShellHandlers& LoginShellHandlers();
// Installs handlers (not owned); null restores the defaults.
OSTRIVO_FRAMEWORK_EXPORT void SetLoginShellHandlers(TLoginShellHandlers* handlers);

// Binds the connection's login events to the handlers in use (looked up at each call, so handlers
// installed later take over) and makes its logins use the login dialog.
OSTRIVO_FRAMEWORK_EXPORT void ConnectLoginShellHandlers(TtvnDatabase& database);
