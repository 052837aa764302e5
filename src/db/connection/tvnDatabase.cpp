/*
 * Opens the application connection behind a login dialog and does the work that follows the
 * opening. PrepareForSecureLogin puts DatabaseLogin into OnLogin and registers the object with the
 * session watch; DoConnect runs the login before the base class connects. When the session reports
 * this connection open, AfterConnectionOpened loads the roles, runs UpdateDataBase and records the
 * user. The dialog is shared through ftvnPassworddlg and freed when DatabaseLogin ends, while
 * loginOK_ decides whether the object stops watching. PreConnect stands apart and tests the server
 * with a connection of its own.
 */
#include "db/connection/tvnDatabase.h"

#include "db/access/NoBDEDataSets.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/login/ServiceAccount.h"
#include "db/fb/FbAttachment.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/login/tvnLoginDialog.h"
#include "platform/StringListValues.h"

#include <QWidget>
#include <QObject>

namespace {

// A local static is created at first use, so a factory can be set from other start-up code without
// depending on the order of globals.
TLoginDialogFactory& Factory() {
    static TLoginDialogFactory factory;
    return factory;
}

const QString AdminRole = QStringLiteral("ADM");

}  // namespace

// The session has one notification handler. While any application connection waits for its opening,
// one dispatcher holds it, passing every event on to the handler it replaced.
struct TtvnDatabaseSessionWatch {
    std::vector<TtvnDatabase*> watchers;
    std::function<void(TDBEvent, void*)> previous;

    static TtvnDatabaseSessionWatch& Instance() {
        static TtvnDatabaseSessionWatch watch;
        return watch;
    }
    void Add(TtvnDatabase* database) {
        // Only the first watcher swaps the handler. Doing it again would store the dispatcher as
        // its own predecessor, and Dispatch would then call itself without end.
        if (watchers.empty()) {
            previous = Session().OnDBNotify;
            Session().OnDBNotify = [](TDBEvent event, void* param) { Instance().Dispatch(event, param); };
        }
        watchers.push_back(database);
    }
    void Remove(TtvnDatabase* database) {
        std::erase(watchers, database);
        // The last one to leave puts the earlier handler back; until then the dispatcher must stay
        // for the others.
        if (watchers.empty()) {
            Session().OnDBNotify = previous;
            previous = nullptr;
        }
    }
    void Dispatch(TDBEvent event, void* param) {
        if (previous)
            previous(event, param);
        // Works on a copy, because SessionNotify can lead to Remove, which changes watchers during
        // the loop.
        std::vector<TtvnDatabase*> current = watchers;
        for (TtvnDatabase* database : current)
            database->SessionNotify(event, param);
    }
};

void SetLoginDialogFactory(TLoginDialogFactory factory) { Factory() = std::move(factory); }

const TLoginDialogFactory& LoginDialogFactory() { return Factory(); }

TtvnDatabase* FindApplicationDatabase() {
    TSession& session = Session();
    // With several application connections in the session, the first in its order is returned.
    for (int i = 0; i < session.DatabaseCount(); ++i)
        if (auto* database = dynamic_cast<TtvnDatabase*>(session.Databases(i)))
            return database;
    return nullptr;
}

TtvnDatabase::TtvnDatabase(QObject* aOwner) : owner_(aOwner) {
    if (!aOwner)
        throw EDatabaseError(QStringLiteral("TtvnDatabase must have an owner component."));
    fupdateDatabase = this;
    Loaded();
}

TtvnDatabase::~TtvnDatabase() {
    // Leaves the watch before closing, so that the session's dispatcher holds no pointer to an
    // object being destroyed.
    RemoveSessionHandler();
    try {
        Close();
    } catch (...) {
        // The driver releases a connection that cannot close cleanly.
    }
    fupdateDatabase = nullptr;
}

QString TtvnDatabase::CurrentUserID() const {
    // The new login keeps the user in a field filled by the dialog; otherwise the name in the
    // connection parameters counts.
    return UseNewLogin ? fCurrentUserid : ValueOfName(Params, QStringLiteral("User_Name"));
}

QString TtvnDatabase::CurrentRole() const {
    return UseNewLogin ? fCurrentRole : ValueOfName(Params, QStringLiteral("RoleName"));
}

QString TtvnDatabase::ApplicationTypeString() const {
    switch (ApplicationType) {
    case atDues:
        return QStringLiteral("DUES");
    case atReferral:
        return QStringLiteral("REFERRAL");
    case atApprentice:
        return QStringLiteral("APPRENTICE");
    case atUnknown:
        break;
    }
    return QString();
}

// Lowers ApplicationType to atUnknown when the database lacks the tables of the role system. A
// count of 0 for the first table ends the check; the second query looks for one column of another
// table. A type that is already atUnknown costs no query.
void TtvnDatabase::VerifyApplicationType(const QString& myDataBaseName) {
    if (ApplicationType == atUnknown)
        return;
    auto count = [&myDataBaseName](const QString& sql) { return SelectOne(myDataBaseName, sql).toInt(); };
    if (count(QStringLiteral("Select Count(*) from RDB$Relation_Fields  where RDB$RELATION_NAME=\"TVN_APP_ROLE\"")) == 0) {
        ApplicationType = atUnknown;
        return;
    }
    if (count(QStringLiteral("Select Count(*) from RDB$Relation_Fields where RDB$Field_Name=\"SUPEROBJECT_NAME\"\n"
                             " and RDB$RELATION_NAME=\"TVN_ROLE_DATA\"")) == 0)
        ApplicationType = atUnknown;
}

void TtvnDatabase::Loaded() {
    // The override skips the dialog altogether: the user comes from the parameters and the role is
    // fixed.
    if (ProgrammerDBAOverride) {
        LoginPrompt = false;
        fCurrentUserid = ValueOfName(Params, QStringLiteral("User_Name"));
        fCurrentRole = AdminRole;
        return;
    }
    Close();
    if (UseNewLogin)
        PrepareForSecureLogin();
}

void TtvnDatabase::PrepareForSecureLogin() {
    fCurrentUserid.clear();
    fCurrentRole.clear();
    // The flag keeps the object in the watch list once, however often the login is prepared.
    if (!watchingSession_) {
        TtvnDatabaseSessionWatch::Instance().Add(this);
        watchingSession_ = true;
    }
    // Taken over once: a second call must not keep the connection's own handler as the earlier one.
    if (!loginTakenOver_) {
        OldOnLogin = OnLogin;
        loginTakenOver_ = true;
    }
    OnLogin = [this](TDatabase* database, QStringList& loginParams) { DatabaseLogin(database, loginParams); };
    // DoConnect asks OnLogin only while this is set.
    LoginPrompt = true;
}

void TtvnDatabase::RemoveSessionHandler() {
    if (!watchingSession_)
        return;
    TtvnDatabaseSessionWatch::Instance().Remove(this);
    watchingSession_ = false;
}

void TtvnDatabase::DoConnect() {
    if (BeforeConnect)
        BeforeConnect(this);
    if (LoginPrompt && OnLogin) {
        QStringList loginParams;
        // Runs before the base class connects, so an exception from the login prevents the
        // connection. The list is local; DatabaseLogin also hands Params to the dialog, and those
        // outlast this call.
        OnLogin(this, loginParams);
    }
    TDatabase::DoConnect();
}

void TtvnDatabase::DatabaseLogin(TDatabase*, QStringList& loginParams) {
    // Cleared for each login, so a result from an earlier opening cannot count for this one.
    loginOK_ = false;
    if (!Factory())
        throw EDatabaseError(QStringLiteral("No login dialog is installed for the application connection."));
    ftvnPassworddlg = Factory()(*this);
    // Frees the dialog on every way out, exceptions included. The reference declared next is
    // therefore valid just until this function ends.
    struct FreeDialog {
        std::unique_ptr<TtvnLoginDialog>& dialog;
        ~FreeDialog() { dialog.reset(); }
    } freeDialog{ftvnPassworddlg};
    TtvnLoginDialog& dialog = *ftvnPassworddlg;
    dialog.CheckDatabase.AliasName = AliasName;
    // The handler that was installed before the takeover still gets its turn, ahead of the dialog.
    if (OldOnLogin)
        OldOnLogin(this, loginParams);
    dialog.LoginSystem = LoginSystem;
    dialog.OnCustomLogin = OnCustomLogin;
    dialog.ReloadUserName = ReloadUserName;
    dialog.NewLoginOptions = NewLoginOptions;
    ShowLoginDialog(loginParams);
    if (UseNewLogin) {
        dialog.AddParams(loginParams);
        dialog.AddParams(Params);
        if (NewLoginOptions.testFlag(loPeriod))
            WorkingPeriod = dialog.LoginPeriodDate();
        if (OnNewLoginComplete)
            OnNewLoginComplete(dialog);
    }
}

void TtvnDatabase::ShowLoginDialog(QStringList& loginParams) {
    TtvnLoginDialog& dialog = *ftvnPassworddlg;
    dialog.MainDataBase = this;
    if (DoNotAcceptConnection)
        Abort();
    // Starts from a copy of the connection's parameters, so clearing the list after a cancelled
    // dialog leaves Params as they were.
    loginParams = Params;
    if (AutoLogin) {
        QString user = ValueOfName(loginParams, QStringLiteral("AUTO USER NAME"));
        QString password = ValueOfName(loginParams, QStringLiteral("AUTO PASSWORD"));
        dialog.SetUserText(user);
        dialog.SetPasswordText(password);
        dialog.SetRoleText(ValueOfName(loginParams, QStringLiteral("AUTO ROLE")));
        dialog.SetRoleListText(AdminRole);
        // The dialog is told to log in by itself only with both a user and a password; with one of
        // them empty, the texts are merely filled in.
        if (!user.isEmpty() && !password.isEmpty())
            dialog.AutoLogin = true;
    }
    if (OnNewLoginShow)
        OnNewLoginShow(dialog);
    if (!dialog.ShowModal()) {
        loginParams.clear();
        Abort();
    }
    // Copied now because the dialog is freed when DatabaseLogin ends, while the user and role are
    // still asked for later.
    fCurrentUserid = dialog.UserName;
    fCurrentPassword = dialog.Password;
    fCurrentRole = dialog.Role;
    dialog.SetStatusLabel(dialog.StatusAccepted);
    if (Repaintcontrol)
        Repaintcontrol->repaint();
}

void TtvnDatabase::SessionNotify(TDBEvent event, void* param) {
    // The dispatcher passes on the events of all connections, so the pointer is compared to pick
    // out this one. The cast gives the address of the TDatabase part, which may differ from that
    // of the whole object.
    if (event == TDBEvent::dbOpen && param == static_cast<TDatabase*>(this))
        AfterConnectionOpened();
}

void TtvnDatabase::AfterConnectionOpened() {
    // The destructor runs after the roles, the update and the registration, and also when one of
    // them throws. With loginOK_ still false, the object stays in the watch and the next opening
    // is handled again.
    struct Finish {
        TtvnDatabase& db;
        ~Finish() {
            if (db.Repaintcontrol)
                db.Repaintcontrol->repaint();
            if (db.loginOK_) {
                if (db.OnLoginComplete)
                    db.OnLoginComplete(&db);
                db.RemoveSessionHandler();
            }
        }
    } finish{*this};
    // The dialog exists just during DatabaseLogin, so each use is guarded for openings that happen
    // without it.
    if (ftvnPassworddlg) {
        ftvnPassworddlg->SetStatusLabel(ftvnPassworddlg->StatusConfiguring);
        ftvnPassworddlg->SetProgress(70);
    }
    if (UseNewLogin)
        LoadRoles(fCurrentRole, fCurrentMasterRole);
    if (ftvnPassworddlg)
        ftvnPassworddlg->SetProgress(90);
    // A null result from UpdateDataBase means that the login is not complete: OnLoginComplete is
    // not called.
    loginOK_ = UpdateDataBase() != nullptr;
    RegisterCurrentUser();
}

void TtvnDatabase::RegisterCurrentUser() {
    // Recording who is connected helps the office's user monitor; a server without the procedure (or
    // one that refuses it) must not stop anybody from working.
    try {
        if (FBVersion() <= 199)
            return;
        TStoredProc proc;
        proc.SetDatabaseName(DatabaseName);
        proc.SetStoredProcName(QStringLiteral("Register_Current_User"));
        // Declared after proc, so on an error its rollback runs before proc is destroyed. If a
        // transaction is already open, the call joins it and Commit leaves the ending to its
        // owner.
        TTransactionScope scope(*this);
        proc.Prepare();
        // The count is tested first, so that Params()[0] is read only when it exists. A procedure
        // with another first parameter is not run; the exception goes to the handler below.
        if (proc.Params().Count() < 1 ||
            proc.Params()[0].Name.compare(QStringLiteral("LOCAL_USER_NAME"), Qt::CaseInsensitive) != 0)
            throw EDatabaseError(QStringLiteral("wrong param name: ") +
                                 (proc.Params().Count() > 0 ? proc.Params()[0].Name : QString()));
        proc.Params()[0].SetAsString(CurrentUserID());
        proc.ExecProc();
        scope.Commit();
    } catch (const std::exception&) {
        // Ignored on purpose (see above).
    }
}

void TtvnDatabase::PreConnect() {
    TDatabase check;
    check.AliasName = AliasName;
    check.QuickConnectCheck = false;
    // The service account is written into this copy, so the user's own parameters stay unchanged.
    check.Params = Params;
    SetValueOfName(check.Params, QStringLiteral("User_Name"), ServiceUserName());
    SetValueOfName(check.Params, QStringLiteral("Password"), ServiceUserPassword());
    try {
        check.Open();
    } catch (const EDatabaseError& e) {
        // Recognised by the server's wording; every other error is passed on as it came.
        if (e.Message().contains(QStringLiteral("Your user name and password are not defined")))
            throw EDatabaseError(QStringLiteral(
                "Configuration Error. You have connected to the database but the firebird database has an error. "
                "Please contact Tessaline with this specific error: Alien user issue"));
        throw;
    }
    auto transaction = check.ReadTransaction();
    try {
        // Reading one row shows that the connection can run a statement, not merely be opened. The
        // row itself is discarded.
        FbStatement statement(check.Attachment(), *transaction, QStringLiteral("select current_timestamp from RDB$Database"));
        FbCursor cursor = statement.OpenCursor(*transaction);
        std::vector<QVariant> row;
        cursor.Fetch(row);
    } catch (const FbError& e) {
        // Turns the driver's error into the type that the data layer raises, so callers need not
        // know FbError.
        throw EDBEngineError::FromDriver(e);
    }
}
