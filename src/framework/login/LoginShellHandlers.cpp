/*
 * Supplies the default answers to the application connection's login events and binds them to that
 * connection. Control runs from the database's callbacks through the handlers in use: the role
 * line before a connect, the staff check, then the dialog's period before typing and the working
 * period after success. The reads made here go to the check connection, not to the connection
 * being logged in. A function-local pointer holds the installed handlers.
 */
#include "framework/login/LoginShellHandlers.h"

#include "db/access/NoBDEDataSets.h"
#include "db/login/StaffLogin.h"
#include "db/connection/tvnDatabase.h"
#include "framework/periods/Periods.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "framework/login/tvnPasswrdDlg.h"
#include "platform/StringListValues.h"

#include <QDate>

namespace {

TLoginShellHandlers*& Installed() {
    static TLoginShellHandlers* handlers = nullptr;
    return handlers;
}

// The login dialog's check connection, on which everything before the login reads.
const QString PreLoginDatabase = QStringLiteral("DUMMY");

}  // namespace

TLoginShellHandlers& LoginShellHandlers() {
    static TLoginShellHandlers defaults;
    // Without installed handlers the one static default object answers, so its two password flags
    // outlast a single login.
    return Installed() ? *Installed() : defaults;
}

void SetLoginShellHandlers(TLoginShellHandlers* handlers) { Installed() = handlers; }

void TLoginShellHandlers::BeforeDatabaseConnect(TDatabase& database) {
    SetValueOfName(database.Params, QStringLiteral("RoleName"), QStringLiteral("RDB$ADMIN"));
}

void TLoginShellHandlers::CustomLogin(TtvnDatabase& database, const QString& userName, const QString& password,
                                      bool& allowLogin, QString& statusMessage) {
    TStaffLoginResult result = StaffCustomLogin(PreLoginDatabase, userName, password, database.AutoLogin);
    allowLogin = result.AllowLogin;
    statusMessage = result.StatusMessage;
    // A refused attempt leaves both flags as the last accepted login set them.
    if (result.AllowLogin) {
        DefaultUserWithInitialPassword = result.DefaultUserWithInitialPassword;
        AdministratorSetPassword = result.AdministratorSetPassword;
    }
}

void TLoginShellHandlers::NewLoginShow(TtvnDatabase&, TtvnPasswordDlg& passwordDlg) {
    const QDate today = QDate::currentDate();
    passwordDlg.LoginPeriodSpin->SetPeriodType(ptMonthly);
    // The upper limit is text in the monthly form, matching the period type set just before.
    passwordDlg.LoginPeriodSpin->SetMaxValue(PeriodToString(ptMonthly, today));
    passwordDlg.LoginPeriodSpin->SetPeriodDate(LastDayOfMonth(today));
}

void TLoginShellHandlers::NewLoginComplete(TtvnDatabase& database, TtvnPasswordDlg&) {
    TQuery firstOpenPeriodQuery;
    firstOpenPeriodQuery.SetDatabaseName(PreLoginDatabase);
    firstOpenPeriodQuery.SetSQLText(QStringLiteral("Select * from Option_Value where Option_code = 'FirstOpenPeriod'"));
    firstOpenPeriodQuery.Open();
    QString value;
    if (!firstOpenPeriodQuery.IsEmpty())
        value = firstOpenPeriodQuery.FieldByName(QStringLiteral("OPTION_VALUE"))->AsString().trimmed();
    firstOpenPeriodQuery.Close();
    // A missing option row or text in another form gives an invalid date, and the working period
    // then stays as it is.
    const QDate firstOpenPeriod = QDate::fromString(value, QStringLiteral("MM/dd/yyyy"));
    // The period only moves forward: with 01/31 in force a stored 03/01 of that year replaces it,
    // while a stored 01/01 does not.
    if (firstOpenPeriod.isValid() && (!database.WorkingPeriod.isValid() || firstOpenPeriod > database.WorkingPeriod))
        database.WorkingPeriod = firstOpenPeriod;
    database.SetCurrentRole(database.CurrentUserID());
}

void ConnectLoginShellHandlers(TtvnDatabase& database) {
    InstallPasswordDialog();
    database.BeforeConnect = [](TDatabase* sender) { LoginShellHandlers().BeforeDatabaseConnect(*sender); };
    // The callback keeps a reference to the database that also stores it, so both belong to the
    // same object.
    database.OnCustomLogin = [&database](const QString& userName, const QString& password, bool& allowLogin,
                                         QString& statusMessage) {
        LoginShellHandlers().CustomLogin(database, userName, password, allowLogin, statusMessage);
    };
    database.OnNewLoginShow = [&database](TtvnLoginDialog& dialog) {
        // A login dialog of another class has no period control and is passed over.
        if (auto* passwordDlg = dynamic_cast<TtvnPasswordDlg*>(&dialog))
            LoginShellHandlers().NewLoginShow(database, *passwordDlg);
    };
    database.OnNewLoginComplete = [&database](TtvnLoginDialog& dialog) {
        if (auto* passwordDlg = dynamic_cast<TtvnPasswordDlg*>(&dialog))
            LoginShellHandlers().NewLoginComplete(database, *passwordDlg);
    };
}
