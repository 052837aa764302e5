#pragma once
// The program's one application connection. It owns the login (through the login dialog), knows the
// current user and role, and connects every ordinary user through the service account, so that only
// the database administrator ever connects under a name of their own.
//
// The login dialog is a screen and lives above this layer: the screen library installs the factory
// that makes it (SetLoginDialogFactory). The owner of the connection (the global data module) sets the
// properties, binds the events and then calls Loaded, as a stored form would.
#include "db/DbExport.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDESession.h"
#include "db/login/tvnRoleRights.h"

#include <QDate>
#include <QFlags>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;
// Forms reach the connection only as handles: the widgets are the screen library's.
class QWidget;
class TtvnLoginDialog;

enum TApplicationType { atUnknown, atDues, atReferral, atApprentice };
enum TLoginSystem { lsFirebird, lsCustom };
enum TSecurityType { stTable, stCustom };
enum TLoginOption : unsigned { loName = 0x1, loPassword = 0x2, loRole = 0x4, loPeriod = 0x8 };
Q_DECLARE_FLAGS(TLoginOptions, TLoginOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLoginOptions)

// The custom check of a user name and password: set AllowLogin, and StatusMessage for the dialog.
using TCustomLoginEvent =
    std::function<void(const QString& userName, const QString& password, bool& allowLogin, QString& statusMessage)>;
using TCustomSetDataControlsEvent = std::function<void(QWidget* aForm, bool clearAll)>;
using TCustomResetMenuEvent = std::function<void(QObject* aMenu)>;
using TLoginDialogEvent = std::function<void(TtvnLoginDialog& passwordDlg)>;
using TLoginCompleteEvent = std::function<void(TDatabase* sender)>;
// The platform's login event: the connection and the parameters the login hands back.
using TDatabaseLoginEvent = std::function<void(TDatabase* database, QStringList& loginParams)>;
using TConnectionNotifyEvent = std::function<void(TDatabase* sender)>;

class OSTRIVO_DB_EXPORT TtvnDatabase : public TDatabase {
public:
    // Raises EDatabaseError "TtvnDatabase must have an owner component." without an owner.
    explicit TtvnDatabase(QObject* aOwner);
    ~TtvnDatabase() override;

    QObject* Owner() const { return owner_; }

    // --- the platform's connection events and login switch
    // Runs before every connect, ahead of the login.
    TConnectionNotifyEvent BeforeConnect;
    bool LoginPrompt = false;
    // Called by the connect step when LoginPrompt is on.
    TDatabaseLoginEvent OnLogin;

    // --- settings (as a stored form sets them)
    bool UseNewLogin = false;
    bool ProgrammerDBAOverride = false;
    bool AutoLogin = false;
    TApplicationType ApplicationType = atUnknown;
    TLoginSystem LoginSystem = lsFirebird;
    TSecurityType SecurityType = stTable;
    bool ReloadUserName = true;
    TLoginOptions NewLoginOptions = TLoginOptions(loName) | loPassword | loRole;
    bool InDebug = false;

    TCustomLoginEvent OnCustomLogin;
    TCustomSetDataControlsEvent OnCustomSetDataControls;
    TCustomResetMenuEvent OnCustomResetMenu;
    TLoginDialogEvent OnNewLoginShow;
    TLoginDialogEvent OnNewLoginComplete;
    TLoginCompleteEvent OnLoginComplete;

    // Repainted while the login runs (the splash form at start-up).
    QPointer<QWidget> Repaintcontrol;

    // --- state of the login
    // With UseNewLogin the user name taken at login, else the USER_NAME parameter.
    QString CurrentUserID() const;
    // With UseNewLogin the role taken at login (or set since), else the ROLE parameter.
    QString CurrentRole() const;
    void SetCurrentRole(const QString& role) { fCurrentRole = role; }
    QString CurrentPassword() const { return fCurrentPassword; }
    // The login the program works under from now on, after a switch of the connection's user (to the
    // database administrator and back): the current user id and password, without a new login.
    void SetCurrentLogin(const QString& userId, const QString& password) {
        fCurrentUserid = userId;
        fCurrentPassword = password;
    }
    QString CurrentMasterRole() const { return fCurrentMasterRole; }
    void SetCurrentMasterRole(const QString& role) { fCurrentMasterRole = role; }
    // The connection for writes: always this connection.
    TDatabase* UpdateDataBase() { return fupdateDatabase; }
    // "DUES", "REFERRAL", "APPRENTICE", or empty for atUnknown.
    QString ApplicationTypeString() const;
    // The period chosen at login (with loPeriod).
    QDate WorkingPeriod;
    // Set when the login dialog is cancelled at start-up: the next login aborts silently.
    bool DoNotAcceptConnection = false;
    // The last login completed.
    bool LoginOK() const { return loginOK_; }
    // The login dialog while a login runs; null otherwise.
    TtvnLoginDialog* LoginDialog() const { return ftvnPassworddlg.get(); }

    // The current role is the administrator role "ADM". The rights of other roles that may grant
    // administration are read with the role rights.
    bool IsAdminRole();
    // Resets ApplicationType to atUnknown when the database named lacks the application-type tables
    // or columns (TVN_APP_ROLE, TVN_ROLE_DATA.SUPEROBJECT_NAME).
    void VerifyApplicationType(const QString& myDataBaseName);
    // Loads the rights of a role after the login: the rows of the login role when it is a sub-role
    // (its master role comes back in aMasterRole), of its master role, and of "DEFAULT".
    virtual void LoadRoles(const QString& aRole, QString& aMasterRole);
    // The FLAGS of the right for an object and sub-object (compared without regard to case): the
    // login role's own row first, then the master role's, then (except for "ADM") the "DEFAULT"
    // row; -1 when there is none.
    int GetRoleProps(const QString& objectName, const QString& subObjectName) const;
    // The role, default and (when the table exists) sub-role rows are loaded.
    bool RightsLoaded() const;
    bool HasSubRoleTable() const { return FHasSubRoleTable; }
    // Applies the loaded rights to every component of a form, or with clearAll gives back every
    // value they changed. Nothing for "ADM" unless InDebug; with stCustom the custom event does it.
    void SetDataControls(QWidget* aForm, bool clearAll = false, bool setDatasetsReadOnly = false);
    // Makes every item of a menu visible again, unless its own Tag has bit 0 set; with stCustom the
    // custom event does it.
    void ResetMenu(QObject* menu);

    // After the owner has set the properties (and at the end of construction).
    virtual void Loaded();
    // Takes over the login: clears the current user and role, watches the session for this
    // connection's opening, keeps an earlier login handler (run first) and switches the prompt on.
    void PrepareForSecureLogin();
    // The login handler.
    void DatabaseLogin(TDatabase* database, QStringList& loginParams);
    bool TryToOpen() { return false; }

protected:
    void DoConnect() override;
    // Before the first connect to a server: the service account must be able to connect.
    void PreConnect() override;

private:
    void ShowLoginDialog(QStringList& loginParams);
    void SessionNotify(TDBEvent event, void* param);
    void AfterConnectionOpened();
    void RegisterCurrentUser();
    void RemoveSessionHandler();
    bool HasRightsTable();

    QObject* owner_;
    TDatabaseLoginEvent OldOnLogin;
    TDatabase* fupdateDatabase = nullptr;
    std::unique_ptr<TtvnLoginDialog> ftvnPassworddlg;
    QString fCurrentUserid, fCurrentPassword, fCurrentRole, fCurrentMasterRole;
    bool FIsAdminRole = false;
    // The rights rows of the login role (when it is a sub-role), of "DEFAULT" and of the master role.
    TtvnRoleRightRows fsubRoleSDS, fDefaultSDS, fRoleSDS;
    bool FHasSubRoleTable = false;
    bool loginOK_ = false;
    bool watchingSession_ = false;
    bool loginTakenOver_ = false;
    friend struct TtvnDatabaseSessionWatch;
};

// Makes the login dialog for a connection. Installed by the screen library; without one a login
// raises EDatabaseError.
using TLoginDialogFactory = std::function<std::unique_ptr<TtvnLoginDialog>(TtvnDatabase& owner)>;
OSTRIVO_DB_EXPORT void SetLoginDialogFactory(TLoginDialogFactory factory);
OSTRIVO_DB_EXPORT const TLoginDialogFactory& LoginDialogFactory();

// How table-driven rights reach screens and menus: the screen library installs these, because this
// layer knows no widgets. Without them SetDataControls and ResetMenu change nothing.
using TTableRightsHandler =
    std::function<void(TtvnDatabase& database, QWidget* aForm, bool clearAll, bool setDatasetsReadOnly)>;
using TTableMenuResetHandler = std::function<void(QObject* menu)>;
OSTRIVO_DB_EXPORT void SetTableRightsHandlers(TTableRightsHandler rights, TTableMenuResetHandler menuReset);

// The first connection of the session that is a TtvnDatabase; null when none.
OSTRIVO_DB_EXPORT TtvnDatabase* FindApplicationDatabase();
