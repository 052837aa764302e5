/*
 * Answers the login and rights events of the module's database component. FormCreate installs one
 * handler object for the whole program; a custom login reaches it and is passed to
 * OVXDatabaseOVCustomLogin if it comes from this module's component. Menu resets and screen set-up
 * go to two rights objects that share one security object. The destructor withdraws the handlers
 * again.
 */
#include "shell/datamodule/OVEXPdata.h"
#include "db/connection/ProgramDatabaseName.h"

#include "db/connection/tvnDatabase.h"
#include "db/login/StaffLogin.h"
#include "framework/login/LoginShellHandlers.h"
#include "framework/login/tvnPasswrdDlg.h"
#include "platform/settings/SecretSettings.h"
#include "shell/options/ShellOptions.h"

namespace {

// The login dialog's check connection, on which everything before the login reads.
const QString kPreLoginDatabase = QStringLiteral("DUMMY");

}  // namespace

// The data module's answers to the login of its database component.
class TOVEXPDataform::TLoginHandlers : public TLoginShellHandlers {
public:
    explicit TLoginHandlers(TOVEXPDataform& form) : form_(form) {}
    void BeforeDatabaseConnect(TDatabase& database) override { TLoginShellHandlers::BeforeDatabaseConnect(database); }
    void CustomLogin(TtvnDatabase& database, const QString& userName, const QString& password, bool& allowLogin,
                     QString& statusMessage) override {
        // These handlers serve the whole program, so another database component can arrive here
        // too; the address tells this module's own from the rest, which get the inherited answer.
        if (&database != form_.DatabaseOV()) {
            TLoginShellHandlers::CustomLogin(database, userName, password, allowLogin, statusMessage);
            return;
        }
        form_.OVXDatabaseOVCustomLogin(userName, password, allowLogin, statusMessage);
    }
    void NewLoginShow(TtvnDatabase& database, TtvnPasswordDlg& dialog) override {
        TLoginShellHandlers::NewLoginShow(database, dialog);
    }
    void NewLoginComplete(TtvnDatabase& database, TtvnPasswordDlg& dialog) override {
        TLoginShellHandlers::NewLoginComplete(database, dialog);
    }

private:
    TOVEXPDataform& form_;
};

// The base constructors have run by now, so Database() already answers, but the leaf sets the
// alias only later, in its own body. security_ has to be declared before the two rights objects
// that take it, because members are built in declaration order.
TOVEXPDataform::TOVEXPDataform(QWidget* parent)
    : TORVUDataForm(parent),
      RecordFactories(*this),
      PayRates(*this),
      ChargeTests(*this),
      Registration(*this),
      security_(ProgramDatabaseName()),
      menuRights_(*this, security_),
      screenRights_(*this, security_) {}

TOVEXPDataform::~TOVEXPDataform() {
    // Withdraws the handlers only if they are still the installed ones, so a successor's are not
    // removed. It must happen here, before loginHandlers_ is freed with the members.
    if (&LoginShellHandlers() == loginHandlers_.get())
        SetLoginShellHandlers(nullptr);
}

void TOVEXPDataform::FormCreate() {
    TORVUDataForm::FormCreate();
    loginHandlers_ = std::make_unique<TLoginHandlers>(*this);
    SetLoginShellHandlers(loginHandlers_.get());
    TtvnDatabase& db = Database();
    ConnectLoginShellHandlers(db);
    // Set after ConnectLoginShellHandlers so that the module's own answers to these events are the
    // ones that stay.
    db.BeforeConnect = [this](TDatabase* sender) { BeforeDatabaseConnect(sender); };
    db.OnCustomSetDataControls = [this](QWidget* form, bool clearAll) { OVXDatabaseOVCustomSetDataControls(form, clearAll); };
    db.OnCustomResetMenu = [this](QObject* menu) { OVXDatabaseOVCustomResetMenu(menu); };
}

// SetupHiddenAuditSteps reaches this through the virtual call, so the batch period becomes
// midnight UTC of FirstOpenPeriod instead of WorkingPeriod.
QDateTime TOVEXPDataform::HiddenAuditPeriod() {
    return QDateTime(Options().DateValue(QStringLiteral("FirstOpenPeriod")), QTime(0, 0), Qt::UTC);
}

void TOVEXPDataform::OVXDatabaseOVCustomLogin(const QString& UserName, const QString& Password, bool& AllowLogin,
                                              QString& StatusMessage) {
    const TStaffLoginResult result = StaffCustomLogin(kPreLoginDatabase, UserName, Password, Database().AutoLogin);
    AllowLogin = result.AllowLogin;
    StatusMessage = result.StatusMessage;
    if (!result.AllowLogin)
        return;
    // The default user and its initial password are the installation's settings, like every built-in
    // password.
    const bool defaultUser =
        UserName.toUpper() == TSecretSettings::Value(QStringLiteral("DefaultStaffUserName")).toUpper() &&
        Password.toUpper() == TSecretSettings::Value(QStringLiteral("DefaultStaffUserPassword")).toUpper();
    defaultUserFlag_ = defaultUser ? 1 : 0;
    LoginShellHandlers().DefaultUserWithInitialPassword = defaultUser;
    LoginShellHandlers().AdministratorSetPassword = result.AdministratorSetPassword;
}

void TOVEXPDataform::OVXDatabaseOVNewLoginShow(TtvnPasswordDlg& dialog) {
    loginHandlers_->TLoginShellHandlers::NewLoginShow(Database(), dialog);
}

void TOVEXPDataform::OVXDatabaseOVNewLoginComplete(TtvnPasswordDlg& dialog) {
    loginHandlers_->TLoginShellHandlers::NewLoginComplete(Database(), dialog);
}

bool TOVEXPDataform::PreLoginOptionIsOn(const QString& OptionCode) {
    return ::PreLoginOptionIsOn(kPreLoginDatabase, OptionCode, Database().AutoLogin);
}

void TOVEXPDataform::OVXDatabaseOVCustomResetMenu(QObject* Menu) { menuRights_.OVXDatabaseOVCustomResetMenu(Menu); }

void TOVEXPDataform::OVXDatabaseOVCustomSetDataControls(QWidget* Form, bool ClearAll) {
    screenRights_.OVXDatabaseOVCustomSetDataControls(Form, ClearAll);
}

void TOVEXPDataform::OVXCustomSecurity(QWidget* Form) { screenRights_.OVXCustomSecurity(Form); }

void TOVEXPDataform::ResetMenuForSYSDBA(QWidget* MainMenu) {
    // The leaf sets SecurityType to stCustom, so the second argument is false unless that setting
    // is changed.
    menuRights_.ResetMenuForSYSDBA(MainMenu, Database().SecurityType == stTable);
}

// Runs inside the transaction CreateValidDBCountForMember opened; TTID is the audit transaction it
// has just made.
void TOVEXPDataform::OverrideDBCount(int TTID, int MTID, int count) {
    RecordFactories.OverrideMPDRecord(TTID, MTID, QStringLiteral("DB"), QStringLiteral("Initial Value"), count);
}
