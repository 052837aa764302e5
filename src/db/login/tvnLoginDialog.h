#pragma once
// The rules of the login dialog, without its window: the three checks that run when the person
// presses OK (prepare the check connection, validate the user, find the role), the credentials that
// the application connection then uses, and the texts the dialog shows. The dialog screen derives
// from this class and supplies the controls through the virtual operations below.
//
// The checks run on a connection of their own (CheckDatabase, "DUMMY"), before the real connection
// opens. The embedded engine lets any password in, so there a connection that opened proves nothing:
// the program checks the administrator's password itself, before attaching, and refuses every other
// database login; while that password is still the factory value, an administrator login first has
// to choose a new one.
#include "db/DbExport.h"
#include "db/access/NoBDEDataSets.h"
#include "db/access/NoBDEDatabase.h"
#include "db/connection/tvnDatabase.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <exception>

class OSTRIVO_DB_EXPORT TtvnLoginDialog {
public:
    TtvnLoginDialog();
    virtual ~TtvnLoginDialog();
    TtvnLoginDialog(const TtvnLoginDialog&) = delete;
    TtvnLoginDialog& operator=(const TtvnLoginDialog&) = delete;

    // --- the texts of the status line, set when the dialog is made
    QString StatusInitializing;
    QString StatusValidating;
    QString StatusValidatingWindows;
    QString StatusAccepted;
    QString StatusConfiguring;  // followed by the application's title
    QString StatusRefused;
    QString StatusNoRole;
    QString StatusSelectRole;
    QString StatusCapsLock;

    // --- public state
    TQuery FQuery;
    QStringList fRoleList;
    bool UseNT = false;
    TLoginSystem LoginSystem = lsFirebird;
    TCustomLoginEvent OnCustomLogin;
    bool ReloadUserName = true;
    TLoginOptions NewLoginOptions = TLoginOptions(loName) | loPassword;
    QString UserName;
    bool AutoLogin = false;
    QString Password;
    QString Role;
    TtvnDatabase* MainDataBase = nullptr;
    TDatabase CheckDatabase;

    // Writes the credentials the application connection uses into a parameter list: the service
    // account for everyone but "SYSDBA", who connects as themselves (an empty Role becomes "ADM").
    void AddParams(QStringList& params);

    // --- what the connection asks of the dialog's controls
    virtual void SetStatusLabel(const QString& labelStr) = 0;
    virtual void SetProgress(int position) = 0;
    virtual QString UserText() const = 0;
    virtual void SetUserText(const QString& text) = 0;
    virtual QString PasswordText() const = 0;
    virtual void SetPasswordText(const QString& text) = 0;
    virtual QString RoleText() const = 0;
    virtual void SetRoleText(const QString& text) = 0;
    // Puts a text into the role list (which stays hidden).
    virtual void SetRoleListText(const QString& text) = 0;
    // The end date of the period chosen in the period control.
    virtual QDate LoginPeriodDate() const = 0;
    // Shows the dialog modally; true when it closed with OK. A failure that ended the login is raised
    // from here.
    virtual bool ShowModal() = 0;

protected:
    // --- the controls the OK step drives
    virtual bool RoleListShowing() const = 0;
    virtual QString RoleListText() const = 0;
    virtual void HideRoleList() = 0;
    // Fills the list, selects its first entry, shows and focuses it.
    virtual void ShowRoleList(const QStringList& roles) = 0;
    // Closes the dialog with OK.
    virtual void CloseWithOK() = 0;

    // The OK button: runs the checks and, when they pass, closes the dialog with OK. A failure that
    // ends the login (a misconfigured security set-up, an unexpected error) is raised.
    void OKBtnClick();
    // Cancel: at start-up the application connection refuses its next login.
    void CancelBtnClick(bool applicationLoopRunning);

    // The registry key of the saved user name.
    static QString SavedUserNameKey();
    // False when the key does not exist.
    bool ReadSavedUserName(QString& userName) const;
    void SaveUserName(const QString& typedName) const;

private:
    bool Step0Prepare();
    bool Step1ValidateUser();
    bool Step2CheckRole();
    bool CustomLoginCheck(const QString& typedUser, const QString& typedPassword);
    bool WindowsLoginCheck(const QString& typedUser, const QString& typedPassword);
    bool DatabaseLoginCheck(const QString& typedUser, const QString& typedPassword);
    // Opens the check connection as the database administrator with a typed password; false when
    // the password is wrong.
    bool OpenAsAdministrator(const QString& password);
    // Opens the check connection with a person's credentials, as the server would judge them; on the
    // embedded engine they are judged first and nothing attaches for refused ones.
    void OpenWithTypedCredentials(const QString& user, const QString& password);
    // The configured administrator password is still the factory value: says so and asks for a new
    // one, which goes to the settings file. False when the person does not choose one.
    bool ReplaceFactoryAdministratorPassword();
    // Reads an administrator option on the check connection; true when it has a row.
    bool ReadOption(const QString& optionName);
    bool ReadOptionFrom(const QString& optionName, const QString& table, const QString& codeColumn,
                        const QString& valueColumn);
    // The role query for the user (and the role when one was typed).
    void OpenRoleQuery(const QString& userName, const QString& role, const QString& typeText);
    // Sorts out an error of a step: false for refused credentials, raised otherwise.
    bool StepFailed(const std::exception& error, bool serviceAccountStep);
    void ForgetCredentials();
};
