/*
 * Switches a database connection to another login for a while and then brings the earlier one
 * back. TLoginRestorer takes a snapshot when constructed and restores it when destroyed, so it has
 * to be created before ReconnectAs changes the connection.
 */
#include "shell/users/ConnectionLogin.h"

#include "db/connection/tvnDatabase.h"
#include "platform/StringListValues.h"
#include "platform/dialogs/MessageDialogs.h"

namespace {

const QString kUser = QStringLiteral("User_Name");
const QString kPassword = QStringLiteral("Password");
const QString kRole = QStringLiteral("RoleName");

}  // namespace

QString ReLoginMessage() { return QStringLiteral("An error has occured that will require you to re-login to the program"); }

TConnectionLogin RememberLogin(const TtvnDatabase& database) {
    TConnectionLogin login;
    login.userParam = ValueOfName(database.Params, kUser);
    login.passwordParam = ValueOfName(database.Params, kPassword);
    login.roleParam = ValueOfName(database.Params, kRole);
    // The current user and password are kept apart from the three parameters, because RestoreLogin
    // sets them back by a separate call.
    login.currentUser = database.CurrentUserID();
    login.currentPassword = database.CurrentPassword();
    login.loginPrompt = database.LoginPrompt;
    login.useNewLogin = database.UseNewLogin;
    return login;
}

// An empty role leaves the role already in Params in force. An exception from Close or Open
// reaches the caller, and LoginPrompt stays off until RestoreLogin puts it back.
void ReconnectAs(TtvnDatabase& database, const QString& user, const QString& password, const QString& role) {
    database.LoginPrompt = false;
    database.Close();
    SetValueOfName(database.Params, kUser, user);
    SetValueOfName(database.Params, kPassword, password);
    if (!role.isEmpty())
        SetValueOfName(database.Params, kRole, role);
    database.Open();
}

bool RestoreLogin(TtvnDatabase& database, const TConnectionLogin& login) {
    try {
        database.LoginPrompt = false;
        database.Close();
    } catch (const std::exception&) {
        // A connection that cannot close cleanly is released by the driver.
    }
    // The parameters go back before Open, which connects with them. Unlike in ReconnectAs, the
    // role is written even when empty, so a role set in between does not remain.
    SetValueOfName(database.Params, kUser, login.userParam);
    SetValueOfName(database.Params, kPassword, login.passwordParam);
    SetValueOfName(database.Params, kRole, login.roleParam);
    database.SetCurrentLogin(login.currentUser, login.currentPassword);
    bool open = false;
    try {
        database.Open();
        open = database.Connected();
    } catch (const std::exception&) {
        open = false;
    }
    // Reached after a failed Open too, so both flags regain their remembered values either way.
    database.LoginPrompt = login.loginPrompt;
    database.UseNewLogin = login.useNewLogin;
    return open;
}

TLoginRestorer::TLoginRestorer(TtvnDatabase& database) : database_(database), login_(RememberLogin(database)) {}

// Runs during stack unwinding as well. An exception leaving a destructor would end the program,
// hence the catch around the message.
TLoginRestorer::~TLoginRestorer() {
    if (!RestoreLogin(database_, login_)) {
        try {
            MessageDlg(ReLoginMessage(), mtError, mbOK);
        } catch (const std::exception&) {
            // Nothing can be shown (no person to answer); the connection stays closed.
        }
    }
}
