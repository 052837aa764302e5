// The express layer's creation and show, its start-up gates, its settings from the options, its title,
// and the practice, user and update commands.
#include "shell/mainwindow/edition/ORVUEXPMain.h"

#include "components/progress/PleaseWait.h"
#include "components/search/CanadaAdjustments.h"
#include "db/access/NoBDE.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "framework/forms/FormStyle.h"
#include "framework/genutil/GenUtilSQL.h"
#include "framework/options/CustMainOption.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/periods/Periods.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/registry/Formutil.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/ini/IniFile.h"
#include "db/access/TransactionScope.h"
#include "shell/administration/AdminSql.h"
#include "shell/administration/AdministrationContext.h"
#include "shell/administration/AdministrationScreens.h"
#include "shell/datamodule/CustData.h"
#include "shell/datamodule/data.h"
#include "shell/options/MainOption.h"
#include "shell/options/ShellOptions.h"
#include "components/printing/tvnPrinter.h"
#include <QMenuBar>
#include "shell/datamodule/OVEXPdata.h"
#include "shell/firsttime/FirstTimeForm.h"
#include "shell/mainwindow/CommandScopes.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/edition/DefaultPasswordChange.h"
#include "framework/login/LoginShellHandlers.h"
#include "shell/mainwindow/edition/EditionRules.h"
#include "shell/maintenance/MaintenanceRun.h"
#include "shell/officers/OfficerValidation.h"
#include "shell/options/OptionAccessor.h"
#include "shell/practice/PracticeData.h"
#include "shell/rights/StaffSecurity.h"
#include "shell/startup/StandardReports.h"
#include "shell/server/ServerBackup.h"
#include "shell/startup/DebuggerCheck.h"
#include "shell/startup/INIForm.h"
#include "shell/startup/PracticeDatabase.h"
#include "shell/startup/TestMode.h"
#include "shell/startup/VersionChecker.h"
#include "shell/support/IssueReport.h"
#include "shell/support/NewFeaturesForm.h"
#include "shell/support/ServiceEndpoints.h"
#include "shell/users/DatabaseUsers.h"
#include "shell/users/StaffUsers.h"
#include "shell/version/VersionCheckClient.h"
#include "shell/watch/ExceptionClassification.h"
#include "shell/watch/IdleShutdown.h"
#include "shell/watch/NightlyBackupCheck.h"
#include "shell/watch/TransactionIndicator.h"
#include "shell/watch/UnhandledError.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <cstdio>

namespace {

// SetApplicationTitle copies this into ApplicationTitle and ApplicationMsgName. FormCreate also
// uses it directly while ApplicationMsgName is still empty.
const QString kProductName = QStringLiteral("Ostrivo\u00AE Express");


// An empty folder stays empty instead of becoming "/", so a main directory that is not known gives
// a relative path such as "Logs/" and not one at the root of the file system.
QString WithSeparator(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder;
}

// A please-wait dialog that goes when its scope ends, also on failure.
class TPleaseWait {
public:
    // The work that follows blocks the event loop, so the pending events are handled here once;
    // without that the dialog could stay unpainted until the work is over.
    TPleaseWait(QWidget* parent, const QString& text) : dialog_(new TPleaseWaitDlg(parent)) {
        dialog_->WaitMessageLabel->setText(text);
        dialog_->show();
        QApplication::processEvents();
    }
    ~TPleaseWait() { delete dialog_; }
    // The destructor deletes the dialog, so a copy would delete it a second time.
    TPleaseWait(const TPleaseWait&) = delete;
    TPleaseWait& operator=(const TPleaseWait&) = delete;

private:
    TPleaseWaitDlg* dialog_;
};

}  // namespace

// --- the administration screens' context

class TORVUEXPMainForm::TAdminContext : public TAdministrationContext {
public:
    // Lets the administration screens act on the main window through an interface. The window owns
    // this object through adminContext_, so the reference stays valid for the object's whole life.
    explicit TAdminContext(TORVUEXPMainForm& main) : main_(main) {}
    TtvnDatabase& Database() override { return main_.DataModule().Database(); }
    QString OptionValue(const QString& name) override { return OptionText(name); }
    // With an option form loaded the value goes through the global function, otherwise straight
    // into the data module's options. The leading :: is needed because this method hides the
    // global function of the same name.
    void SetOptionValue(const QString& name, const QString& value) override {
        if (GlobalOptionForm()) {
            ::SetOptionValue(value, name, true, &Database());
            return;
        }
        main_.DataModule().Options().SetValue(name, value);
    }
    void ReloadOptions() override {
        if (TCustomMainOptionForm* form = GlobalOptionForm())
            form->Options->RefreshOptionsData();
    }
    bool HasOpenScreens() override { return MDIChildCount() > 0; }
    void CloseAllScreens() override { main_.CloseAllClick(); }
    // The order matters. ResetMenu shows what the rights allow, IsAdministrator has to be current
    // before the edition rules read it, and the toolbar buttons are set up from menu items that
    // are by then final. ChangeUser1Click follows the same order after a new login.
    void ApplyRightsAgain() override {
        Database().ResetMenu(main_.MainMenu);
        main_.IsAdministrator = main_.UserIsAdministrator();
        main_.ApplyEditionMenuRules();
        main_.SetupTBButtons();
        main_.SetTitle();
    }
    void RequestDataModelRebuild() override { main_.RebuildDataModel(); }
    // EndAtOnce sets endedAtOnce_ and returns to its caller. A screen or check working through
    // this context can therefore end the program while its caller is still running, which is why
    // StartupGates looks at the flag after the user checks.
    void EndProgram() override { main_.EndAtOnce(); }
    QMenuBar* MainMenu() override { return main_.MainMenu; }
    bool DeveloperMachine() override { return main_.DeveloperMode(); }
    bool EncryptedSSN() override { return main_.EncryptedSSN; }

private:
    TORVUEXPMainForm& main_;
};

TAdministrationContext& TORVUEXPMainForm::AdministrationContext() { return *adminContext_; }

// --- creation

TORVUEXPMainForm::TORVUEXPMainForm(QWidget* parent) : TORVUMainForm(parent) {
    // Made first, because FormCreate and StartupGates hand this object on by reference.
    adminContext_ = std::make_unique<TAdminContext>(*this);
    // Stays idle until AfterMonthEnd starts it. It is a repeating timer, so its handler has to
    // stop it.
    UpdateRequestTimer = new QTimer(this);
    UpdateRequestTimer->setObjectName(QStringLiteral("UpdateRequestTimer"));
    UpdateRequestTimer->setInterval(600);
    connect(UpdateRequestTimer, &QTimer::timeout, this, [this] { RunCommand([this] { UpdateRequestTimerTimer(); }); });
    BuildExpressMenus();
    SetupPrinterJobs();
}

// Defined here and not in the header because the unique_ptr adminContext_ needs the complete
// TAdminContext to delete it, and that class exists only in this file.
TORVUEXPMainForm::~TORVUEXPMainForm() = default;

// The list is cleared before the job types are added, so calling this again gives the same list
// and no duplicates.
void TORVUEXPMainForm::SetupPrinterJobs() {
    TtvnPrinterList& list = PrinterControl->PrinterList();
    list.Clear();
    AddMainWindowJobTypes(list);
    // These must equal the job type texts letter for letter, since the lookup is case-sensitive. A
    // job whose name does not match simply gets the ordinary fonts.
    static const QStringList matrixJobs = {QStringLiteral("Individual Misc Receipts"), QStringLiteral("Individual Alternate Receipts"),
                                           QStringLiteral("Job Slip Printer"), QStringLiteral("Batch Misc Receipts"),
                                           QStringLiteral("Batch Alternate Receipts"), QStringLiteral("Registration Card")};
    for (int i = 0; i < list.Count(); ++i) {
        TtvnPrinterListItem& item = list.Items(i);
        const bool matrix = matrixJobs.contains(item.JobType);
        // Jobs in the list above get a 13 pixel "Roman 10cpi" for dot matrix and Arial for laser
        // output. The others get a 12 pixel Segoe UI for both.
        QFont dotMatrix(matrix ? QStringLiteral("Roman 10cpi") : QStringLiteral("Segoe UI"));
        QFont laser(matrix ? QStringLiteral("Arial") : QStringLiteral("Segoe UI"));
        dotMatrix.setPixelSize(matrix ? 13 : 12);
        laser.setPixelSize(matrix ? 13 : 12);
        item.DefaultDMFont = dotMatrix;
        item.DefaultLaserFont = laser;
        item.ShowFont = false;
    }
}

void TORVUEXPMainForm::FormCreate() {
    TORVUMainForm::FormCreate();
    move(0, 0);
    // When this is on, GetOVMainDir returns the developer's directory without asking the generic
    // layer, and the folder options ignore stored folders. The Override_Debug argument lets a
    // developer run against the configured directory instead.
    OVMainDirOverride = DeveloperMode() && !HasArgument(QStringLiteral("Override_Debug"));
    IsTestApp = false;
    StrikeTerm = QStringLiteral("Strike");
    DoAutoDBMaint = false;
    // The message below is put together once with the name as it stands now; a later change of
    // ApplicationMsgName does not reach it.
    const QString app = ApplicationMsgName.isEmpty() ? kProductName : ApplicationMsgName;
    FCentralDocsMessage =
        QStringLiteral("Document Scanning requires centralized document storage. \r\rEnabling central document storage, allows ") +
        app + QStringLiteral(" to store, in a central network directory, ") + QStringLiteral("\r") +
        QStringLiteral("each new document added in ") + app + QStringLiteral(".  ") + QStringLiteral("\r\r") +
        QStringLiteral("Please Note, if your office runs ") + app +
        QStringLiteral("  on multiple computers, by enabling document scanning, ") + QStringLiteral("\r") +
        QStringLiteral("documents currently associated with member records, and stored on individual hard drives") +
        QStringLiteral("\r") +
        QStringLiteral("will need to be re-added for each member so they can be stored in the central documents location.") +
        QStringLiteral("\r") + QStringLiteral("For more information, please contact support.") + QStringLiteral("\r\r") +
        QStringLiteral("To enable Central Documents:  ") + QStringLiteral("\r") + QStringLiteral("1) You must be logged into ") + app +
        QStringLiteral(" as an Administrator") + QStringLiteral("\r") + QStringLiteral("2) From the menu, select Tools | Admin Options") +
        QStringLiteral("\r") + QStringLiteral("3) Click on the \"General\" tab") + QStringLiteral("\r") +
        QStringLiteral("4) Click the \"Use Central Documents Folder\" checkbox and close the options form");
    // The administration screens are made on this window.
    InstallAdministrationScreens(*adminContext_);
}

// --- show

void TORVUEXPMainForm::FormShow() {
    // The first part sets the title, LoginMode and IsAdministrator, which StartupGates depends on,
    // so it must run ahead of the generic show. The second part opens dialogs and fills settings,
    // so it is left out once the program has been told to end.
    FormShowFirstPart();
    TORVUMainForm::FormShow();
    if (endedAtOnce_)
        return;
    FormShowSecondPart();
}

void TORVUEXPMainForm::FormShowFirstPart() {
    TtvnDatabase& database = Database();
    database.ResetMenu(MainMenu);
    // SetApplicationTitle comes first because SetTitle builds the window title from
    // ApplicationTitle.
    SetApplicationTitle();
    SetTitle();
    if (TCustDataForm* data = DataForm()) {
        data->InitializeMenu(MainMenu);
        data->InitializeToolbar(FormsToolbar);
    }
    FirstTimeAction = QStringLiteral("NONE");
    // On an empty practice database this call also fills it, so it can take a while and show
    // dialogs.
    LoginMode = DecideLoginMode();
    // Known before the gates run, and meaning what it says: SYSDBA, the administrator role, or full
    // rights over the system area.
    IsAdministrator = UserIsAdministrator();
}

bool TORVUEXPMainForm::UserIsAdministrator() {
    if (TORVUMainForm::UserIsAdministrator())
        return true;
    if (auto* data = dynamic_cast<TOVEXPDataform*>(DataForm())) {
        TStaffSecurity& security = data->Security();
        if (!security.IsOpen())
            security.Open(Database().CurrentUserID());
        // Only the low byte of the level is compared. A level of 0x102 gives 2 and counts as an
        // administrator, while 0x101 gives 1 and does not.
        return (security.Level(TSecurityArea::System) & 0xFF) >= 2;
    }
    return false;
}

void TORVUEXPMainForm::FormShowSecondPart() {
    TtvnDatabase& database = Database();
    const bool sysdba = IsDatabaseAdminUser(database.CurrentUserID());
    Item(QStringLiteral("BulkEmail"))->setVisible(true);
    RunStartupAction();
    // RunStartupAction hides the window when the first-time dialog ends in closing the program.
    // Visibility is therefore the sign that the start goes on, and testing endedAtOnce_ alone
    // would miss that case.
    if (endedAtOnce_ || !isVisible())
        return;

    const bool practice = PracticeModeOn();
    ApplyEditionMenuRules();
    RefreshEditionSettings();
    // The test mode title and colour are for the production database; in practice mode SetTitle
    // has already set its own warning title and background.
    if (!practice)
        ApplyTestMode();
    Item(QStringLiteral("AdvancedChargeSetup1"))->setVisible(sysdba);
    // Comes after the menu rules, since the toolbar items are copied from the menu items as they
    // then stand.
    SetupTBButtons();
    StandardToolbar->setVisible(false);
    Item(QStringLiteral("OptionsTBItem"))->setVisible(false);
    ZoomToolbar->setVisible(false);
    // No recomputation is asked for, because RefreshEditionSettings has just set DoSystemCouncil
    // and NewStyleReports. Only the death benefit and working dues flags are still to be read.
    RefreshChargeFlags(false);
    StartupHook(false);
    // Asks again the user whose name DoMonthendMarketingTickler stored when that user answered No
    // on another occasion. The test for empty keeps a cleared option from matching a login that
    // has no user name.
    if (!practice && OptionText(QStringLiteral("NewFeaturesUser")).compare(database.CurrentUserID(), Qt::CaseInsensitive) == 0 &&
        !OptionText(QStringLiteral("NewFeaturesUser")).isEmpty())
        DoMonthendMarketingTickler(QStringLiteral("Startup"));
}

// Acts only on the two first-start modes. The normal modes and "Error" fall through, so a failed
// practice fill still lets the program open.
void TORVUEXPMainForm::RunStartupAction() {
    if (LoginMode == QLatin1String(kPracticeFirst)) {
        TPracticeData practice(DataModule());
        practice.SetupCardNumbers = [this] { TVNCardNumSetup(); };
        practice.UpdateSampleDates(true);
        return;
    }
    if (LoginMode != QLatin1String(kProductionFirst))
        return;
    TFirstTimeForm dialog(DataModule(), PracticeModeOn(), this);
    dialog.ApplicationMsgName = ApplicationMsgName;
    // Flips the setting only; the open database stays as it is, and the SWITCH_MODE action below
    // restarts the program to apply the change.
    dialog.TogglePracticeMode = [] {
        if (TINIForm* settings = TINIForm::Instance())
            settings->PracticeMode = !settings->PracticeMode;
    };
    // CurrentDBVersion was read before the default data existed, so it is taken again from the
    // option that now holds it.
    dialog.AfterDefaultDataLoaded = [this] { CurrentDBVersion = OptionText(QStringLiteral("DBVersion")).toDouble(); };
    // When set, this hook stands in for the modal dialog and supplies the action itself.
    if (RunFirstTimeDialog) {
        FirstTimeAction = RunFirstTimeDialog(dialog);
    } else {
        dialog.setWindowState(Qt::WindowMaximized);
        dialog.exec();
        FirstTimeAction = dialog.FirstTimeAction();
    }
    // Upper-cased so that the comparisons below ignore the letter case in which the dialog or the
    // hook gives the action.
    const QString action = FirstTimeAction.toUpper();
    if (action == QLatin1String("SWITCH_MODE"))
        SetRestartOnExit();
    if (action == QLatin1String("KDQ_IMPORT") || action == QLatin1String("CLOSE_PROGRAM") ||
        action == QLatin1String("SWITCH_MODE")) {
        // The window is still being shown, so the close is queued until control is back in the
        // event loop. Hiding it at once makes FormShowSecondPart stop at its visibility test.
        QTimer::singleShot(0, this, [this] { close(); });
        hide();
        return;
    }
    // The window stays open for this action and the import command runs at once, before the rest
    // of the second part.
    if (action == QLatin1String("MASTER_FILE"))
        RunItemCommand(QStringLiteral("IOMasterFileImport1"));
}

// The edition's rules over the menus, after every reset of the rights to them: a reset shows what the
// rights allow, these take away what the office's options and the user's standing do not.
void TORVUEXPMainForm::ApplyEditionMenuRules() {
    ApplyPracticeItems();
    ApplyMenuRules();
}

// Switching the workstation between the practice and the production database, and emptying a
// database for new data, are an administrator's to do.
void TORVUEXPMainForm::ApplyPracticeItems() {
    const bool sysdba = IsDatabaseAdminUser(Database().CurrentUserID());
    const bool practice = PracticeModeOn();
    Item(QStringLiteral("PracticeMode1"))->setVisible(IsAdministrator);
    // One menu item serves both modes, with a text to match. In practice mode an administrator may
    // use it; in production only SYSDBA may, since there it empties the office's own data.
    QAction* recreate = Item(QStringLiteral("RecreatePracticeData1"));
    recreate->setText(practice ? QStringLiteral("Start Over with New Practice Data")
                               : QStringLiteral("Delete all ") + ApplicationMsgName + QStringLiteral(" data and start over"));
    recreate->setVisible(IsAdministrator && (practice || sysdba));
    Item(QStringLiteral("UpdatePracticeDataDates1"))->setVisible(practice && sysdba);
}

void TORVUEXPMainForm::ApplyMenuRules() {
    const bool sysdba = IsDatabaseAdminUser(Database().CurrentUserID());
    // SYSDBA sees the item whatever the options say. Names without a menu item are passed over.
    auto rule = [&](const char* name, bool shown) {
        if (QAction* item = Item(QString::fromLatin1(name)))
            item->setVisible(sysdba || shown);
    };
    rule("BatchCharges1", OptionOn(QStringLiteral("BatchChargesEnabled")));
    // For grievances and referral the current visibility is part of the condition, so the rule can
    // hide an item the rights allow but cannot show one they refuse. It also means that ResetMenu
    // has to run first: an item hidden here stays hidden on a second pass even after its option is
    // switched on.
    const bool grievances = OptionOn(QStringLiteral("GrievanceEnabled"));
    rule("Grievances1", grievances && Item(QStringLiteral("Grievances1"))->isVisible());
    rule("GRievanceSummary1", grievances && Item(QStringLiteral("GRievanceSummary1"))->isVisible());
    rule("Referral1", OptionOn(QStringLiteral("ReferralEnabled")) && Item(QStringLiteral("Referral1"))->isVisible());
    rule("AddNewPayRates1", OptionInt(QStringLiteral("PayRateSource")) > 0);
    // Set directly and not through the rule, so SYSDBA too sees it only when one of the two
    // options is on.
    Item(QStringLiteral("Verification1"))
        ->setVisible(OptionOn(QStringLiteral("BatchAddressEnabled")) || OptionOn(QStringLiteral("BatchDivisionEnabled")));
}

void TORVUEXPMainForm::ApplyTestMode() {
    QString fileName;
    // Finding the main directory can raise. The start must not fail over an optional settings
    // file, so an error counts as having no file.
    try {
        fileName = GetLocalINIFileName();
    } catch (const std::exception&) {
        fileName.clear();
    }
    if (!fileName.isEmpty() && QFileInfo::exists(fileName) &&
        TIniFile(fileName).ReadBool(QStringLiteral("Settings"), QStringLiteral("TestMode"), false)) {
        TestMode = true;
        // Appended to ApplicationTitle itself and not just to the window title, so that SetTitle
        // keeps the warning when it builds the title again.
        ApplicationTitle += QStringLiteral(" ||| TEST MODE ONLY -- YOU MUST CONTINUE TO USE KDQ FOR ENTERING REAL / LIVE DATA");
        ClientArea->setBackground(QColor(0x00, 0xFF, 0xFF));
        Item(QStringLiteral("ImportKDQData1"))->setVisible(true);
    }
    // Outside the file test, so a TestMode that is already on also gets its title.
    if (TestMode)
        setWindowTitle(ApplicationTitle + QStringLiteral(" - User: ") + Database().CurrentUserID());
}

// --- the login mode

bool TORVUEXPMainForm::DatabaseIsEmpty() { return TPracticeData(DataModule()).DatabaseIsEmpty(); }

// Either sign is enough: the workstation's setting or the alias of the connected database. The
// setting can already have been switched for the next start while the old database is still open,
// so this may change before the restart.
bool TORVUEXPMainForm::PracticeModeOn() const {
    if (const TINIForm* settings = TINIForm::Instance(); settings && settings->PracticeMode)
        return true;
    TCustDataForm* data = DataForm();
    return data && data->DatabaseOV() && IsPracticeAlias(data->DatabaseOV()->AliasName);
}

QString TORVUEXPMainForm::DecideLoginMode() {
    TtvnDatabase& database = Database();
    QString fillError;
    // A practice fill cut short is done again from the start, as on an empty database.
    const bool unfinished = IsPracticeAlias(database.AliasName) && TPracticeData(DataModule()).PracticeFillUnfinished();
    // The :: selects the rule function in place of this method. The lambda runs only for a
    // practice database that is empty or unfinished; an exception from it comes back as "Error"
    // with its text in fillError.
    const QString mode = ::DecideLoginMode(unfinished || DatabaseIsEmpty(), database.AliasName, [this] {
        TPracticeData practice(DataModule());
        {
            TPleaseWait wait(this, QStringLiteral("New installation, please wait while ORVU data is being loaded into your database..."));
            // Clears first, so that rows left by a fill that was cut short do not collide with the
            // default data.
            practice.ClearAllTables(true);
            practice.AddDefaultData();
        }
        // The block above has ended by now, so its dialog is gone before this one appears.
        TPleaseWait wait(this, QStringLiteral("Please wait while new practice data is being generated..."));
        practice.InsertDataFromFile(QString::fromLatin1(kSampleDataFileName), false);
        // Filled from this release's default data: nothing of the release's modifications is due.
        DataModule().Options().SetValue(QStringLiteral("DBVersion"), QString::number(RequiredDatabaseVersion(), 'f', 2));
    }, &fillError);
    // The person is told, but the start is not stopped: "Error" matches neither of the modes that
    // RunStartupAction acts on.
    if (mode == QLatin1String(kLoginModeError))
        MessageDlg(QStringLiteral("There has been an error generating sample data. YOUR SAMPLE DATA WILL NOT WORK. \r\r"
                                  "Please call support if you wish to use sample data.\rThe programmer error is: ") +
                       fillError,
                   mtError, TMsgDlgButtons(mbOK));
    return mode;
}

bool TORVUEXPMainForm::IsPracticeFirstLogin() { return LoginMode == QLatin1String(kPracticeFirst); }

// --- the gates

void TORVUEXPMainForm::StartupGates() {
    // The gates run from the most basic to the least: data conversions, the password, the program
    // version, the database version, the data model and the officers. A gate that refuses calls
    // EndAtOnce, which only arranges the end and returns, so Abort has to follow to keep the later
    // gates from running.
    TDatabaseUsers users(*adminContext_);
    users.CheckSSNDataConversion(IsCanada);
    if (EncryptedSSN)
        users.CheckWebPasswordEncryption();
    // The checks above can end the program through the administration context. Without this test
    // the password prompt would still appear.
    if (endedAtOnce_)
        Abort();

    if (!ForceDefaultPasswordChange()) {
        EndAtOnce();
        Abort();
    }

    // Only advice for administrators: the message is shown and the start goes on. The option
    // BypassForcedUpgrade leaves out the question altogether.
    if (IsAdministrator && !OptionOn(QStringLiteral("BypassForcedUpgrade"))) {
        QString message;
        if (!CheckRequiredVersion(message))
            MessageDlgDefault(kProductName, message, mtInformation, 0, mrOk, TMsgDlgButtons(mbOK));
    }

    // With a required version of 5.2 and a database at 5.1 the program does not go on as it is. An
    // equal or newer database passes.
    if (RequiredDatabaseVersion() > CurrentDBVersion) {
        QAction* maintenance = Item(QStringLiteral("DatabaseMaintenance1"));
        // The menu item stands for the right to do maintenance, so the rights must have been
        // applied to the menus before this point. A user without it cannot update the database and
        // is turned away.
        if (maintenance->isEnabled() && maintenance->isVisible()) {
            if (MessageDlg(QStringLiteral("The ") + ApplicationMsgName +
                               QStringLiteral(" database requires modifications.  All users should be out of the system.  ") +
                               QStringLiteral("\r") + QStringLiteral("Press OK to continue. "),
                           mtWarning, mbOKCancel) != mrOk) {
                EndAtOnce();
                Abort();
            }
            DatabaseMaintenanceClick(false);
        } else {
            MessageDlg(QStringLiteral("There has been a progam update.\r\n\r\nYou cannot log in until an administrator "
                                      "updates the database."),
                       mtError, TMsgDlgButtons(mbOK));
            EndAtOnce();
            Abort();
        }
    }

    if (OptionOn(QStringLiteral("RefreshDataModelOnNextLogin"))) {
        // Rebuilt before the option is cleared: if the rebuild raises, the option stays on and the
        // next login tries again.
        RebuildDataModel();
        BeginOptionAdminWrite();
        // Ends the administrator write when the block is left, also when SetOptionValue raises, so
        // that the permission does not stay open.
        struct TEnd {
            ~TEnd() { EndOptionAdminWrite(); }
        } end;
        SetOptionValue(QStringLiteral("False"), QStringLiteral("RefreshDataModelOnNextLogin"), true, &Database());
    } else {
        BuildMissingDataModel();
    }

    // Looking for "FIRST" in the mode covers PRACTICE_FIRST and PRODUCTION_FIRST together, where
    // the officers cannot be expected to be entered yet. "PRODUCTION_NORMAL" does not contain it
    // and is checked.
    if (!LocalNumber.isEmpty() && IsAdministrator && !IsDebugMode() && !LoginMode.contains(QLatin1String("FIRST"))) {
        TOfficerValidation officers(DataModule());
        officers.ApplicationMsgName = ApplicationMsgName;
        officers.SupportPhone = TServiceEndpoints::Current().SupportPhone;
        officers.OpenIOOfficerForm = [this] {
            // Stays 1, the value of QDialog::Accepted, when the screen is not a dialog and so has
            // no result of its own.
            int result = 1;
            ShowModalScreen(QStringLiteral("TOfficersForm"), QStringLiteral("Local Union Officers"), [&result](QWidget* form) {
                if (auto* dialog = qobject_cast<QDialog*>(form)) {
                    result = dialog->exec();
                    dialog->hide();
                }
            });
            return result;
        };
        officers.ValidateOfficerInfo(true);
    }
}

bool TORVUEXPMainForm::ValidateOfficersEntered(bool showSetupButton, bool showErrorMessage, bool monthEnd) {
    TOfficerValidation officers(DataModule());
    officers.ApplicationMsgName = ApplicationMsgName;
    officers.SupportPhone = TServiceEndpoints::Current().SupportPhone;
    return officers.ValidateOfficersEntered(showSetupButton, showErrorMessage, monthEnd);
}

// Returns true when no change is needed or a new password was stored, and false when the user gave
// up, upon which StartupGates ends the program. The administrator-set case is handled first and
// returns either way, so a user is not asked twice in one start.
bool TORVUEXPMainForm::ForceDefaultPasswordChange() {
    // A password the administrator set lets its user in once, to choose an own one.
    if (LoginShellHandlers().AdministratorSetPassword) {
        TDefaultPasswordChange change;
        change.Prompt = DefaultPasswordPrompt;
        change.AdministratorSet = true;
        if (!change.Run(Database(), Database().CurrentUserID()))
            return false;
        // Cleared only after the new password is stored. If the user gives up, the flag stays set.
        LoginShellHandlers().AdministratorSetPassword = false;
        return true;
    }
    auto* data = dynamic_cast<TOVEXPDataform*>(DataForm());
    if (!data || data->DefaultUserFlag() != 1)
        return true;
    // The flag on the data form is about the default staff user, so it must not force a change on
    // someone else who logs in.
    if (Database().CurrentUserID().compare(DefaultStaffLogin(), Qt::CaseInsensitive) != 0)
        return true;
    TDefaultPasswordChange change;
    change.Prompt = DefaultPasswordPrompt;
    change.DeveloperMode = DeveloperMode();
    return change.Run(Database(), DefaultStaffLogin());
}

void TORVUEXPMainForm::EndAtOnce() {
    // Set before anything else, so that code further up the call chain sees it even when the hook
    // below returns normally.
    endedAtOnce_ = true;
    if (EndProgramAtOnce) {
        EndProgramAtOnce();
        return;
    }
    hide();
    // QCoreApplication::exit does nothing while no event loop is running, which can be the case
    // during the first show. The queued close covers that: it runs as soon as a loop does.
    QTimer::singleShot(0, this, [this] { close(); });
    QCoreApplication::exit(1);
}

// --- the version gate

TVersionCheckRequest TORVUEXPMainForm::VersionRequest() {
    TVersionCheckRequest request;
    request.programCode = QStringLiteral("OVX");
    request.unionCode = QStringLiteral("ORVU");
    request.localNumber = LocalNumber;
    request.webPasswordEncrypted = OptionOn(QStringLiteral("WebPasswordHashed"));
    request.memberIdEncrypted = OptionOn(QStringLiteral("EncryptedSSN"));
    // rdb$database is Firebird's system table with a single row, so the query gives one value: the
    // engine version of the connected server.
    request.firebirdVersion = GetSingleValue(
        QStringLiteral("SELECT rdb$get_context('SYSTEM', 'ENGINE_VERSION') as version from rdb$database"),
        ProgramDatabaseName(), QString());
    return request;
}

TVersionCheckResult TORVUEXPMainForm::AskVersionService(const QString& filePath) {
    TVersionCheckRequest request = VersionRequest();
    request.filePath = filePath;
    // When set, the hook answers in place of the service, with the same request and file path.
    if (VersionService)
        return VersionService(request, filePath);
    return CheckVersion(request, VersionServiceChoice());
}

TVersionServiceChoice TORVUEXPMainForm::VersionServiceChoice() {
    TVersionServiceChoice choice;
    choice.testMode = IsTestMode();
    choice.developerEndpoint = IsRunningUnderDebugger();
    return choice;
}

bool TORVUEXPMainForm::CheckRequiredVersion(QString& message) {
    const TINIForm* settings = TINIForm::Instance();
    // With verification switched off the service is still asked, but its answer and its errors are
    // dropped and the start goes on. No settings form counts as switched on.
    if (settings && !settings->VersionVerificationEnabled) {
        try {
            AskVersionService(QString());
        } catch (...) {
        }
        return true;
    }
    const TVersionCheckResult result = AskVersionService(QString());
    // A call that fails counts as up to date, so an unreachable service does not bring up the
    // upgrade notice. The reason is left in `message`.
    if (!result.result) {
        message = QStringLiteral("Version API Call failed. Cannot determine required version at this time.");
        return true;
    }
    if (!result.updateRequired)
        return true;
    // The server copy and its version checker are Windows programs that do not exist here: the
    // person is told plainly that the update has to be installed by hand.
    message = QStringLiteral("There is a new version of ") + kProductName +
              QStringLiteral(" available. It is recommended that you upgrade as soon as possible. ") +
              QStringLiteral("However, you won't be required to upgrade until monthend.") + QStringLiteral("\r\r") +
              QStringLiteral("Updating from the server is not available on this system; please install release ") +
              result.releaseVersion + QStringLiteral(" of the program on this workstation.");
    return false;
}

// --- settings from the options

void TORVUEXPMainForm::AfterOptionsLoaded() {
    TORVUMainForm::AfterOptionsLoaded();
    // Needed before everything below: the user settings file, the folders, the standard reports
    // and the folder overrides are all built on this directory.
    GetOVMainDir(OVMainDir);
    TCustomMainOptionForm* optionForm = GlobalOptionForm();
    if (!optionForm)
        return;
    TtvnOptions& options = *optionForm->Options;
    // Without a main directory the options keep their storage as it is, since the settings file
    // would otherwise land in a relative "Users" folder.
    if (!OVMainDir.isEmpty()) {
        options.SetUserINIFileName(UserSettingsFileName(OVMainDir, Database().CurrentUserID()));
        options.SetStorageType(stpIniFile);
    }
    // The installation's folders of reports, photos and documents that the folder options point at
    // below the main directory: made when missing, so that the folder checks find them.
    if (!OVMainDir.isEmpty() && QDir(OVMainDir).exists())
        for (const char* sub : {"Reports/Standard", "Reports/Custom", "Reports/Labels", "Reports/Queries", "Reports/Data Templates",
                                "Reports/Label Templates", "Reports/Export", "Reports/Added", "Reports/PDF",
                                "Reports/Merged Letter Templates", "Photos", "Documents", "Help", "Logs", "Users", "Admin"})
            QDir(OVMainDir).mkpath(QString::fromLatin1(sub));
    // The standard reports the program relies on (the job slip, the board's lists) come with it.
    if (!OVMainDir.isEmpty() && QDir(OVMainDir).exists())
        InstallStandardReports(WithSeparator(OVMainDir) + QStringLiteral("Reports/Standard"));
    // Read before the handler is installed, because the override for MemberIDMask chooses its mask
    // by this member.
    IsCanada = OptionOn(QStringLiteral("IsCanada"));
    options.OnGenericOverrideOption = [this](QObject* sender, QString& value, bool& overridden) {
        GenericOverrideOptionEvent(sender, value, overridden);
    };
    options.OptionsMenuName = QStringLiteral("Tools | Admin Options");
}

void TORVUEXPMainForm::GenericOverrideOptionEvent(QObject* sender, QString& stringValue, bool& overridden) {
    // Reset first, so that each early return below leaves the stored value standing.
    overridden = false;
    stringValue.clear();
    auto* item = qobject_cast<TtvnOptionItem*>(sender);
    if (!item)
        return;
    // Reading other options from inside the override must not come back here.
    static bool inside = false;
    // Reading FirstOpenPeriod below can raise this same event for that option. The guard makes the
    // inner call return at once with the stored value; without it the two would call each other
    // without end.
    if (inside)
        return;
    inside = true;
    // Clears the guard on return and on an exception alike. If it stayed set, no option would be
    // overridden for the rest of the run.
    struct TLeave {
        ~TLeave() { inside = false; }
    } leave;
    TOptionOverrideFacts facts;
    facts.isCanada = IsCanada;
    facts.deathBenefitEnabled = DeathBenefitEnabled;
    facts.workingDuesEnabled = WorkingDuesEnabled;
    if (TtvnOptionItem* first = FindOption(QStringLiteral("FirstOpenPeriod")))
        facts.firstOpenPeriod = first->AsDate();
    // With today at 02/10/2024 this is the end of February 2024. It moves on by itself as the
    // months pass, since it is worked out anew for each option read.
    facts.currentPeriodEnd = PeriodEndDate(ptMonthly, QDate::currentDate());
    facts.mainDir = OVMainDir;
    facts.mainDirOverride = OVMainDirOverride;
    const bool folder = item->ValidationType() == ovtFolder || item->ValidationType() == ovtFolderAllowBlank;
    // The stored value is read without overrides, so the rule judges what the office saved and not
    // a value this handler supplied before.
    overridden = OverrideOptionValue(facts, item->objectName(), item->AsStringNoOverride(), folder, stringValue);
}

void TORVUEXPMainForm::RefreshEditionSettings() {
    RefreshReportDirectoryOptions();
    // An option that cannot be found gives null, and the member concerned then keeps the value it
    // had.
    auto refreshed = [](const char* name) -> TtvnOptionItem* { return GetOption(QString::fromLatin1(name), true); };
    if (TtvnOptionItem* item = refreshed("DeathBenefitCount"))
        CurrentDBCount = item->AsInteger();
    if (TtvnOptionItem* item = refreshed("QuarterlyBasicDues"))
        QuarterlyBasicDues = item->AsBoolean();
    if (TtvnOptionItem* item = refreshed("ReregMethod")) {
        const int value = item->AsInteger();
        // The value must fit a signed 16-bit integer. 40000 raises an error here and leaves
        // ReregMethod as it was, along with the settings further down that have not been read yet.
        if (value < -32768 || value > 32767)
            throw EDatabaseError(QStringLiteral("Range check error: ReregMethod %1").arg(value));
        ReregMethod = value;
    }
    if (TtvnOptionItem* item = refreshed("IsCanada"))
        IsCanada = item->AsBoolean();
    if (TtvnOptionItem* item = refreshed("PrintJobSlip"))
        UseJobSlip = item->AsBoolean();
    if (TtvnOptionItem* item = refreshed("PayRateSource"))
        PayRateSource = qint16(item->AsInteger());
    if (auto* data = dynamic_cast<TOVEXPDataform*>(DataForm())) {
        DoSystemCouncil = data->ChargeTests.ChargeIsActive(QStringLiteral("D"), QStringLiteral("SC"), 0);
        // The book recomputation counts short-call days as the office's options say.
        data->Registration.ExcludeWeekends = OptionOn(QStringLiteral("Exclude_Shortcall_Weekends")) ? QStringLiteral("T") : QStringLiteral("F");
        data->Registration.ExcludeHolidays = OptionOn(QStringLiteral("Exclude_ShortCall_Holidays")) ? QStringLiteral("T") : QStringLiteral("F");
    }
    // An active system council charge turns the new reports off whatever the option says.
    // DoSystemCouncil therefore has to be determined before this line.
    NewStyleReports = OptionOn(QStringLiteral("NewStyleReports")) && !DoSystemCouncil;
    MemberLabelReport = OptionText(QStringLiteral("MemberLabelReport"));
    DefaultGrossWagesOnNewCharge = OptionOn(QStringLiteral("DefaultGrossWagesOnNewCharge"));
    DefaultPayrateOnNewCharge = OptionOn(QStringLiteral("DefaultPayrateOnNewCharge"));
    // The data module reads these of the main window.
    TMainFormSettings& settings = DataModule().MainFormSettings();
    // These are copies, taken once the members above have been refreshed, so this block has to
    // stay at the end of the method.
    settings.IsCanada = IsCanada;
    settings.DoSystemCouncil = DoSystemCouncil;
    settings.PayRateSource = PayRateSource;
    settings.DefaultPayrateOnNewCharge = DefaultPayrateOnNewCharge;
    settings.DefaultGrossWagesOnNewCharge = DefaultGrossWagesOnNewCharge;
    settings.ReregMethod = ReregMethod;
    settings.CurrentDBCount = CurrentDBCount;
    settings.MainDirectory = OVMainDir;
    settings.UseMainDirOverride = OVMainDirOverride;
}

void TORVUEXPMainForm::RefreshChargeFlags(bool recompute) {
    auto* data = dynamic_cast<TOVEXPDataform*>(DataForm());
    if (!data)
        return;
    // Callers that have just run RefreshEditionSettings pass false and save reading the system
    // council charge twice.
    if (recompute) {
        DoSystemCouncil = data->ChargeTests.ChargeIsActive(QStringLiteral("D"), QStringLiteral("SC"), 0);
        NewStyleReports = DoSystemCouncil ? false : OptionOn(QStringLiteral("NewStyleReports"));
    }
    // This and the next flag become the values of the options DeathBenefitEnabled and
    // WorkingDuesEnabled through the override handler, so the charge set-up decides them and not
    // what is stored.
    DeathBenefitEnabled = data->ChargeTests.ChargeIsActive(QStringLiteral("DB"), QString(), 1);
    WorkingDuesEnabled = data->ChargeTests.ChargeIsActive(QStringLiteral("W"), QString(), 1);
}

void TORVUEXPMainForm::OptionsClick() {
    // Has to be set before the generic command opens the form.
    if (auto* form = GlobalMainOptionForm())
        form->StartupInAdminMode = true;
    TORVUMainForm::OptionsClick();
    // Done before the menus, so that the edition's members already follow the saved options when
    // the rules and the toolbar are applied.
    RefreshEditionSettings();
    // The options decide which menus show (referral, grievances, batch charges): saved, they apply at
    // once, over the rights as they stand.
    Database().ResetMenu(MainMenu);
    ApplyEditionMenuRules();
    SetupTBButtons();
}

// --- folders and rights

bool TORVUEXPMainForm::IsDebugMode() { return tvnDebug(); }

// Works the main directory out anew instead of using OVMainDir, so it can bring up the message of
// GetOVMainDir. With "/srv/ov" the result is "/srv/ov/Admin/OVORVUEXP_local.ini".
QString TORVUEXPMainForm::GetLocalINIFileName() {
    QString folder;
    GetOVMainDir(folder);
    return WithSeparator(folder) + QStringLiteral("Admin/OVORVUEXP_local.ini");
}

void TORVUEXPMainForm::GetOVMainDir(QString& folder) {
    // The override wins and is returned without a check that the folder exists. Otherwise the
    // generic layer is asked first, and the directory from the connection string serves only when
    // that gives nothing.
    if (OVMainDirOverride) {
        folder = WithSeparator(DeveloperMainDirectory());
        return;
    }
    TORVUMainForm::GetOVMainDir(folder);
    if (folder.isEmpty())
        folder = WithSeparator(DataModule().OVMainDirFromConnectionString());
    // Only a warning: the folder is still returned, so callers that write there test for its
    // existence themselves, as AfterOptionsLoaded does. An empty folder brings no message.
    if (!folder.isEmpty() && !QDir(folder).exists())
        MessageDlg(QStringLiteral("The ") + ApplicationMsgName +
                       QStringLiteral(" Main directory is not configured correctly.  Many features will not work correctly "
                                      "until this is corrected. ") +
                       QStringLiteral("\r") +
                       QStringLiteral("Please have your system administrator correct this setting in: Main menu | Tools | "
                                      "Admin Options | General"),
                   mtError, TMsgDlgButtons(mbOK));
}

void TORVUEXPMainForm::GetDocumentDirectory(QString& folder) {
    folder = WithSeparator(OVMainDir) + QStringLiteral("Reports/Merged Letter Templates/");
}

void TORVUEXPMainForm::GetDebugLogFolder(QString& folder) { folder = WithSeparator(OVMainDir) + QStringLiteral("Logs/"); }

void TORVUEXPMainForm::GetDefaultTVNDirectoryPath(QString& path) {
    path = WithSeparator(DeveloperMainDirectory()) + QStringLiteral("reports");
}

bool TORVUEXPMainForm::GetFullSSNAuthorized() {
    // With numbers that are not encrypted there is nothing to restrict.
    if (!EncryptedSSN)
        return true;
    const bool sysdba = IsDatabaseAdminUser(Database().CurrentUserID());
    // Only a SYSDBA login lifts the restriction through the debug switch: developer mode alone grants
    // no right to data.
    if (sysdba)
        return cbDebug->isChecked();
    if (Database().IsAdminRole())
        return true;
    auto* data = dynamic_cast<TOVEXPDataform*>(DataForm());
    if (!data)
        return false;
    TStaffSecurity& security = data->Security();
    // Opened for the current user even when already open, so that the right read next belongs to
    // whoever is logged in now. A missing field counts as not authorized.
    security.Open(Database().CurrentUserID());
    return security.UNRESTRICTEDSSN && security.UNRESTRICTEDSSN->AsString() == QLatin1String("T");
}

bool TORVUEXPMainForm::OKToEditLookups(bool& readOnly) {
    const bool sysdba = IsDatabaseAdminUser(Database().CurrentUserID());
    int level = 0;
    if (auto* data = dynamic_cast<TOVEXPDataform*>(DataForm())) {
        TStaffSecurity& security = data->Security();
        if (!security.IsOpen())
            security.Open(Database().CurrentUserID());
        level = security.Level(TSecurityArea::Code);
    }
    // Level 0 refuses the edit, 1 opens the lookups read-only and anything higher allows changes.
    // SYSDBA may edit at every level. Without a data form the level stays 0, so others are
    // refused.
    readOnly = level == 1 && !sysdba;
    return !(level == 0 && !sysdba);
}

void TORVUEXPMainForm::MakeCanadaAdjustments(QLabel* ssnLabel, QLabel* stateLabel, TPictureMaskEdit* ssnEdit,
                                             TtvnDBGrid* stateGrid) {
    ::MakeCanadaAdjustments(ssnLabel, stateLabel, ssnEdit, stateGrid);
}

QString TORVUEXPMainForm::GetDatabaseServerName() {
    TtvnDatabase& database = Database();
    QString connection = database.DatabaseName;
    // A DATABASE= entry among the parameters takes precedence over DatabaseName, and the last such
    // entry counts. The prefix is nine characters long, so "DATABASE=srv:/data/ov.fdb" leaves
    // "srv:/data/ov.fdb".
    for (const QString& line : database.Params)
        if (line.startsWith(QLatin1String("DATABASE="), Qt::CaseInsensitive))
            connection = line.mid(9);
    return DatabaseServerName(connection);
}

int TORVUEXPMainForm::GetRealLocalNumber() {
    // The default "None" is not a number, so a missing entry takes the same path as a malformed
    // one.
    const QString text = TIniFile(TDatabase::DataFilePath()).ReadString(QStringLiteral("Settings"), QStringLiteral("LocalNumber"),
                                                                        QStringLiteral("None"));
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok) {
        MessageDlg(QStringLiteral("Your OVORVUExp_data.ini file contains a missing or invalid local number. Please contact support."),
                   mtError, TMsgDlgButtons(mbOK));
        // Raised after the message because no number could stand for a failure; callers must not
        // go on with a made-up local number.
        throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    return number;
}

// --- title

void TORVUEXPMainForm::SetApplicationTitle() {
    // Applied on every start: the program's file name is not the edition's old executable name here.
    ApplicationTitle = kProductName;
    ApplicationMsgName = kProductName;
    QApplication::setApplicationDisplayName(kProductName);
}

void TORVUEXPMainForm::SetTitle() {
    TORVUMainForm::SetTitle();
    QAction* switchItem = Item(QStringLiteral("PracticeMode1"));
    // The practice warning replaces the whole title, including the user name, and returns before
    // the production title is set. The menu text names the mode that a click would switch to, not
    // the present one.
    if (PracticeModeOn()) {
        setWindowTitle(QStringLiteral("PRACTICE DATABASE ONLY! PRACTICE! PRACTICE DATABASE ONLY! PRACTICE DATABASE ONLY! "
                                      "PRACTICE DATABASE ONLY! "));
        ClientArea->setBackground(QColor(0xFF, 0x80, 0x40));
        switchItem->setText(QStringLiteral("Switch to Production Mode"));
        return;
    }
    const QString title = ApplicationTitle + QStringLiteral(" - User: ") + Database().CurrentUserID();
    QApplication::setApplicationDisplayName(title);
    setWindowTitle(title);
    switchItem->setText(QStringLiteral("Switch to Practice Mode"));
}

// Run again after each change of the menu rules, since the buttons are copied from menu items and
// do not follow them by themselves.
void TORVUEXPMainForm::SetupTBButtons() {
    TORVUMainForm::SetupTBButtons();
    CopyMenuItemToToolbarItem(Item(QStringLiteral("UserOptionsTBItem")), Item(QStringLiteral("UserOptions1")),
                              Item(QStringLiteral("File1")));
    CopyMenuItemToToolbarItem(Item(QStringLiteral("EmployersTBItem")), Item(QStringLiteral("Employers1")),
                              Item(QStringLiteral("Other1")));
    CopyMenuItemToToolbarItem(Item(QStringLiteral("DispatchTBItem")), Item(QStringLiteral("Dispatch1")),
                              Item(QStringLiteral("Referral1")));
}

void TORVUEXPMainForm::AddCustomProceduresToDataModel() {
    TORVUMainForm::AddCustomProceduresToDataModel();
    RefreshTablesInDataModel(false);
}

void TORVUEXPMainForm::RefreshTablesInDataModel(bool /*spareOnly*/) {
    // The report writer's data model is rebuilt from the database as a whole (Recreate Data Model):
    // custom columns and the audit procedures come with it.
}

// --- errors

void TORVUEXPMainForm::AppException(std::exception_ptr error) {
    // What this build or system lacks is said plainly, as the generic layer says it.
    try {
        // Rethrown only to learn its type. The two kinds handled here go to the generic layer; the
        // rest fall out of the empty handler and are treated as unexpected errors below.
        std::rethrow_exception(error);
    } catch (const ENotInThisBuild&) {
        TORVUMainForm::AppException(error);
        return;
    } catch (const ENotAvailableHere&) {
        TORVUMainForm::AppException(error);
        return;
    } catch (...) {
    }
    TUnhandledErrorOutcome outcome;
    // Handling the error reads an option and may fail itself. Such a failure is written to stderr
    // and goes no further, because raising again from the error handler could bring the program
    // down.
    try {
        outcome = HandleUnhandledError(error, LocalNumber, ApplicationMsgName, OptionOn(QStringLiteral("MadExceptEnabled")));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return;
    }
    if (outcome.endProgram)
        EndAtOnce();
}

// --- the watches: idle shut-down, nightly backups, the open transaction

void TORVUEXPMainForm::SetupShutdownMonitor() {
    // Made once and then kept, so calling this again only passes on changed settings and never
    // leaves two monitors running.
    if (!idleMonitor_) {
        idleMonitor_ = new TIdleShutdownMonitor(this);
        idleMonitor_->BeforeAutoShutdown = [this] { BeforeAutoShutdown(); };
        idleMonitor_->Terminate = [this] { close(); };
    }
    TIdleShutdownSettings settings;
    // The option is in minutes and the monitor counts in seconds: 15 becomes 900. A start or end
    // time whose option is missing keeps the default of the settings struct.
    settings.delaySeconds = OptionInt(QStringLiteral("AutoShutdownMinutes")) * 60;
    if (TtvnOptionItem* start = FindOption(QStringLiteral("AutoShutdownStartTime")))
        settings.start = start->AsTime();
    if (TtvnOptionItem* end = FindOption(QStringLiteral("AutoShutdownEndTime")))
        settings.end = end->AsTime();
    idleMonitor_->Setup(settings);
}

void TORVUEXPMainForm::CheckNightlyBackup() { ::CheckNightlyBackup(Database(), OptionOn(QStringLiteral("CheckTVNNightly"))); }

void TORVUEXPMainForm::StartTransactionCheckTimer() {
    if (!TrackDatabaseTransactionState)
        return;
    // Created on first use and kept, so a further call only starts the same indicator again.
    if (!transactionIndicator_)
        transactionIndicator_ = new TTransactionIndicator(Database(), ClientArea, this);
    transactionIndicator_->Start();
}

// --- month end and the new-features prompt

void TORVUEXPMainForm::AfterMonthEnd(int modalResult) {
    TORVUMainForm::AfterMonthEnd(modalResult);
    // The question about updating is left to the timer, 600 milliseconds later, so that the month
    // end can finish first.
    if (modalResult == mrYes)
        UpdateRequestTimer->start();
}

void TORVUEXPMainForm::UpdateRequestTimerTimer() {
    // Stopped before the dialog opens: its modal loop keeps timers running, and a second prompt
    // would otherwise appear over the first every 600 milliseconds.
    UpdateRequestTimer->stop();
    if (DoMonthendMarketingTickler(QStringLiteral("Update")) == mrYes)
        RunUpdater();
}

int TORVUEXPMainForm::DoMonthendMarketingTickler(const QString& tickleTime) {
    const QString occasion = tickleTime.toUpper();
    TNewFeaturesForm form(ApplicationMsgName, this);
    // Backup, update and startup become 1, 2 and 3 whatever their letter case; other text becomes
    // 0.
    form.SetOccasion(occasion == QLatin1String("BACKUP") ? 1 : occasion == QLatin1String("UPDATE") ? 2
                                                            : occasion == QLatin1String("STARTUP") ? 3 : 0);
    form.ClearPrompt = [this] { ReSetMonthendMarketingOptions(QStringLiteral("False"), QString()); };
    const int result = form.exec();
    // No at startup clears the prompt for good. No on another occasion stores the user's name, so
    // that FormShowSecondPart asks that user once more at the next start. Other answers clear the
    // prompt too, except on "Update", which leaves the options untouched.
    if (result == mrNo) {
        if (occasion == QLatin1String("STARTUP"))
            ReSetMonthendMarketingOptions(QStringLiteral("False"), QString());
        else
            ReSetMonthendMarketingOptions(QStringLiteral("True"), Database().CurrentUserID());
    } else if (occasion != QLatin1String("UPDATE")) {
        ReSetMonthendMarketingOptions(QStringLiteral("False"), QString());
    }
    return result;
}

void TORVUEXPMainForm::ReSetMonthendMarketingOptions(const QString& prompt, const QString& userName) {
    TORVUMainForm::ReSetMonthendMarketingOptions(prompt, userName);
    // The word CURRENTUSER stands for whoever is logged in. An empty name is stored as it is and
    // so switches the startup prompt off.
    const QString user = userName.compare(QLatin1String("CURRENTUSER"), Qt::CaseInsensitive) == 0 ? Database().CurrentUserID() : userName;
    SetOptionValue(prompt, QStringLiteral("PromptNewFeatures"), false, &Database());
    SetOptionValue(user, QStringLiteral("NewFeaturesUser"), false, &Database());
}

void TORVUEXPMainForm::RunUpdater() {
    throw ENotAvailableHere(NotAvailableText(QStringLiteral("The updater (\"Updates/tvnUpdaterStarter.exe\") is")));
}

void TORVUEXPMainForm::CheckForUpdates1Click() {
    throw ENotAvailableHere(NotAvailableText(QStringLiteral("Checking for updates with the updater (\"Updates/tvnUpdaterStarter.exe\") is")));
}

void TORVUEXPMainForm::ReportBugtoZOR1Click() {
    TMakeJiraIssueForm form(LocalNumber, this);
    form.exec();
}

// --- practice and production

void TORVUEXPMainForm::PracticeMode1Click(bool fromFirstTimeDialog) {
    const bool practice = PracticeModeOn();
    const QString app = ApplicationMsgName;
    QString text;
    if (practice)
        text = QStringLiteral("This will switch ") + app + QStringLiteral(" into production mode ") +
               QStringLiteral("for conducting local union business. The program will now be ") + QStringLiteral("closed.  When ") +
               app + QStringLiteral(" is re-opened, ") + QStringLiteral("it will be in production mode. Continue?");
    else {
        text = QStringLiteral("This will switch ") + app + QStringLiteral(" into a practice mode ") +
               QStringLiteral("for training and testing new features. The program will now be") + QStringLiteral(" closed.  When ") +
               app + QStringLiteral(" is re-opened, ") + QStringLiteral("it will be in practice mode.");
        if (!fromFirstTimeDialog)
            text += QStringLiteral(" Continue?");
    }
    // Coming from the first-time dialog the choice has already been made, so the message only
    // informs and cannot be cancelled.
    if (fromFirstTimeDialog)
        MessageDlg(text, mtInformation, TMsgDlgButtons(mbOK));
    else if (MessageDlg(text, mtConfirmation, mbOKCancel) != mrOk)
        return;
    // Only the setting changes here. The open connection still belongs to the old mode, so the
    // program has to restart to reach the other database.
    if (TINIForm* settings = TINIForm::Instance())
        settings->PracticeMode = !settings->PracticeMode;
    SetRestartOnExit();
    close();
}

void TORVUEXPMainForm::RecreatePracticeData1Click() {
    // Tested before the questions, so that nobody confirms a deletion that would then be refused.
    if (!OptionOn(QStringLiteral("AllowRecreatePracticeData")))
        throw EDatabaseError(QStringLiteral("Re-creation of practice data is temporarily disabled.  Please call support."));
    const bool practice = PracticeModeOn();
    const QString app = ApplicationMsgName;
    if (practice) {
        if (MessageDlg(QStringLiteral("You have chosen to start your practice session over with a new set of practice data. This "
                                      "will make a backup of your current practice data, create an empty practice database, "
                                      "and close ") +
                           app + QStringLiteral(". When you log back in, the empty practice ") +
                           QStringLiteral("database will be filled with new, current training data. Continue?"),
                       mtConfirmation, mbOKCancel) != mrOk)
            return;
    } else if (MessageDlg(QStringLiteral("You have chosen to delete all data in your production database and start over with new "
                                         "data from an IO Master File or KDQ import. This will eliminate ALL information in ") +
                              app + QStringLiteral(" including member information, payment history, job referral history, ") +
                              QStringLiteral("employer information, grievances, etc. This will make a backup of your current ") +
                              QStringLiteral("data, create an empty database, and close ") + app +
                              QStringLiteral(". When you log back in, ") +
                              QStringLiteral("you will be presented with options for importing data. Continue?"),
                          mtWarning, mbOKCancel) != mrOk) {
        return;
    }
    if (!practice) {
        // An office's data goes only after a backup, or after the person chose to go on without one; a
        // backup refused at its own question stops here with nothing changed.
        QString result;
        RunServerMonitorOperation(*adminContext_, true, false, true, result, true);
        // An empty result means the backup was declined, and nothing has been deleted so far.
        // "FAIL" leaves the decision to the person; any other result goes on to the deletion.
        if (result.isEmpty())
            return;
        if (result == QLatin1String("FAIL") &&
            MessageDlg(QStringLiteral("Database Backup failed. If you continue without a backup, your existing data will be "
                                      "lost forever. Continue?"),
                       mtWarning, mbOKCancel) != mrOk)
            return;
    }
    {
        // In a block of its own, so that the hourglass and the dialog are gone before the closing
        // message is shown.
        THourglass hourglass;
        TPleaseWait wait(this, practice ? QStringLiteral("Creating blank database for new practice data...")
                                        : QStringLiteral("Creating blank database for new data..."));
        // An empty database is what the next start looks for: DecideLoginMode then fills a
        // practice database anew, or gives the first-time dialog for a production one.
        TPracticeData(DataModule()).ClearAllTables();
    }
    MessageDlg(practice ? QStringLiteral("Database ready. ") + app +
                              QStringLiteral(" will now close.  When you re-open the program, a new set of practice ") +
                              QStringLiteral("data will be created.")
                        : QStringLiteral("Database ready. ") + app +
                              QStringLiteral(" will now close.  When you re-open the program, you will be ") +
                              QStringLiteral("presented with options for importing new data."),
               mtInformation, TMsgDlgButtons(mbOK));
    SetRestartOnExit();
    close();
}

void TORVUEXPMainForm::UpdatePracticeDataDatesClick() {
    TPracticeData practice(DataModule());
    practice.SetupCardNumbers = [this] { TVNCardNumSetup(); };
    practice.UpdateSampleDates(PracticeModeOn());
}

void TORVUEXPMainForm::ChangeUser1Click() {
    if (MDIChildCount() > 0) {
        if (MessageDlg(QStringLiteral("You must close all forms before changing users. Close all forms and continue?"),
                       mtConfirmation, TMsgDlgButtons(mbYes) | mbCancel) != mrYes)
            return;
        CloseAllClick();
    }
    TtvnDatabase& database = Database();
    // Kept from before the close, since the new login replaces both. They are what brings the old
    // session back if that login fails or is cancelled.
    const QString previousUser = database.CurrentUserID();
    const QString previousPassword = database.CurrentPassword();
    database.Close();
    // Whatever stops the login is ignored here; the Connected test below decides which way to go
    // on.
    try {
        database.UseNewLogin = true;
        database.LoginPrompt = true;
        database.ReloadUserName = false;
        database.Open();
    } catch (...) {
    }
    if (database.Connected()) {
        database.ResetMenu(MainMenu);
        // The rights belong to the user, so everything derived from them is worked out again
        // before the rules, the toolbar and the title use it.
        FullSSNAuthorized = GetFullSSNAuthorized();
        IsAdministrator = UserIsAdministrator();
        ApplyEditionMenuRules();
        SetupTBButtons();
        SetTitle();
        // The session row is written in its own transaction and committed at once.
        // current_connection is Firebird's number of the connection just opened, so the row ties
        // the user to it.
        TTransactionScope scope(database);
        ExecOne(database, QStringLiteral("insert into TVN_USER_SESSION(USER_NAME,CONNECTION_ID,CONNECT_TIME,FLAGS) "
                                         "values (:User_Name, current_connection, 'now', 0)"),
                {{QStringLiteral("User_Name"), database.CurrentUserID()}});
        scope.Commit();
        return;
    }
    // Puts the two login flags back even if reopening raises, so that the next change of user
    // prompts again.
    struct TFlagsBack {
        TtvnDatabase& database;
        ~TFlagsBack() {
            database.UseNewLogin = true;
            database.LoginPrompt = true;
        }
    } flagsBack{database};
    // Reopens under the previous login without a prompt. An error here is passed on, because there
    // is then no connection left to work with.
    database.UseNewLogin = false;
    database.LoginPrompt = false;
    database.SetCurrentLogin(previousUser, previousPassword);
    database.Open();
}

void TORVUEXPMainForm::TVNCardNumSetup() {
    // Outside debug mode this does nothing, so the SetupCardNumbers callbacks handed to
    // TPracticeData have no effect in an ordinary run.
    if (!IsDebugMode())
        return;
    // One transaction for both, committed: the set-up leaves nothing open and lets its errors through.
    TtvnDatabase& database = Database();
    TTransactionScope scope(database);
    ExecOne(database, QStringLiteral("UPDATE GENERATOR_RANGE SET FIRST = 7000000, LAST = 7001000 WHERE RANGE_ID = 1 "
                                     "AND GENERATOR_CODE = 'CNUM'"));
    // Set to the start of the range above, so that the generator and its range row agree. Firebird
    // adds the step before it returns a value, so a step of 1 gives 7000001 next.
    ExecOne(database, QStringLiteral("SET GENERATOR CNUM_GEN1 TO 7000000"), {}, false);
    scope.Commit();
}
