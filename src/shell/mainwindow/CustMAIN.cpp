/*
 * Runs the program's main window: its frame, start-up, rights, opening of screens, zoom and
 * closing. The first show event calls FinishCreation and then FormShow, which loads the options
 * from the database and afterwards applies what depends on them: menu rights, debug logging, SSN
 * access, folders and zoom. FormShow relies on the arguments, debug log and title that FormCreate
 * has set. Menu items are found by name through Item, and a name that is not there is skipped.
 * Show and close handlers run through RunCommand, which turns an exception into a message by way
 * of AppException.
 */
#include "shell/mainwindow/CustMAIN.h"
#include "db/access/OneStatement.h"
#include "shell/mainwindow/ChildMnemonics.h"

#include "components/dialogs/WindowsDialogs.h"
#include "components/printing/tvnPrinter.h"
#include "components/prompts/EditLookupDlg.h"
#include "db/connection/tvnDatabase.h"
#include "db/access/NoBDE.h"
#include "db/crypto/SSNUtils.h"
#include "db/login/ServiceAccount.h"
#include "framework/forms/ShellServices.h"
#include "framework/forms/TreeChoiceEntry.h"
#include "framework/forms/CustListChoiceEntry.h"
#include "framework/controls/tvnDBTreeView.h"
#include "framework/genutil/GenUtilFiles.h"
#include "framework/genutil/tvnLibUtils.h"
#include "framework/options/CustMainOption.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/registry/Formutil.h"
#include "framework/scaling/DPIUtil.h"
#include "platform/application/WorkstationSettings.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "shell/datamodule/CustData.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/CommandScopes.h"
#include "shell/mainwindow/CommunicationsStart.h"
#include "shell/mainwindow/DebugFileLog.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/reports/PdfOutput.h"
#include "shell/options/MainOption.h"
#include "shell/options/OptionAccessor.h"
#include "shell/rights/MenuRights.h"
#include "shell/startup/INIForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <cmath>
#include <cstdio>

namespace {

// Set by the constructor and cleared by the destructor if it still names that window, so
// Instance() is null before the first window exists and after it is gone.
TCustomMainForm* instance = nullptr;

const QString kToolbarsKey = QStringLiteral("SOFTWARE\\TVN\\Ostrivo\\Toolbars");

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

// An empty folder stays empty, which lets FormShow still recognise a missing log folder after
// GetDebugLogFolder has passed the option through here. "C:\Logs" gains a separator, while
// "C:\Logs\" and "C:/Logs/" come back unchanged.
QString WithTrailingSeparator(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += QDir::separator();
    return folder;
}


}  // namespace

// What the framework and the option screen ask of the main window while it exists.
class TCustomMainForm::TServices : public TShellServices, public TMainOptionFormShell {
public:
    // Holds a plain reference to the window that owns it. The window's destructor withdraws the
    // registered pointers before this object is destroyed.
    explicit TServices(TCustomMainForm& main) : main_(main) {}
    QWidget* MainForm() const override { return &main_; }
    void HandleException(std::exception_ptr error) override { main_.AppException(error); }
    // Answers from the command line alone; the DebugMode option and the debug check box do not
    // change it.
    bool DebugSwitch() const override { return main_.HasArgument(QStringLiteral("Debug")); }
    void LogDebugMessage(const QString& message) override { main_.LogDebugMessage(message); }
    void RefreshReportDirectoryOptions() override { main_.RefreshReportDirectoryOptions(); }
    void SetLowResourcesThreshold(int threshold) override {
        if (TFormUtility* registry = FormUtility())
            registry->MinimumResources = threshold;
    }
    void PlaceFormFirstTime(QWidget* form) override {
        if (TFormUtility* registry = FormUtility())
            registry->SetFormSizeAndPos(form);
    }

private:
    TCustomMainForm& main_;
};

TCustomMainForm* TCustomMainForm::Instance() { return instance; }

TCustomMainForm::TCustomMainForm(QWidget* parent) : QMainWindow(parent) {
    instance = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Main Form"));
    setProperty("HelpContext", 10000);
    resize(1276, 773);
    ClientArea = new QMdiArea(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(ClientArea);
    new TChildMnemonics(*ClientArea);

    // Registered ahead of the printer control, menus and toolbars, so that code run while those
    // are built can already reach the shell services.
    services_ = std::make_unique<TServices>(*this);
    SetShellServices(services_.get());
    SetMainOptionFormShell(services_.get());
    SetOptionFormMainWindow(this);

    PrinterControl = new TtvnPrinter(this);
    PrinterControl->setObjectName(QStringLiteral("PrinterControl"));
    AddMainWindowJobTypes(PrinterControl->PrinterList());
    PrinterControl->Loaded();

    ShutDownTimer = new QTimer(this);
    ShutDownTimer->setObjectName(QStringLiteral("ShutDownTimer"));
    // These lines set the intervals, five seconds and 50 milliseconds, and start neither timer.
    ShutDownTimer->setInterval(5000);
    OnMessageExceptionTimer = new QTimer(this);
    OnMessageExceptionTimer->setObjectName(QStringLiteral("OnMessageExceptionTimer"));
    OnMessageExceptionTimer->setInterval(50);

    BuildGenericMenus();
    BuildToolbars();
    BuildStatusBars();
}

// Withdraws what the constructor, FormCreate and FormShow handed to longer-lived code. Each of the
// three shell pointers is reset only if it still points to this window or its services, so a
// registration made by another window in the meantime survives.
TCustomMainForm::~TCustomMainForm() {
    closing_ = true;
    // The callback captured this window in FormCreate. Left in place, a log line written by the
    // data module later on would call into a destroyed object. The same holds for the lookup
    // rights callback replaced below.
    if (TCustDataForm* data = DataForm())
        data->MainFormSettings().LogDebugMessage = nullptr;
    SetLookupEditRights({});
    if (&OptionFormMainWindow() == this)
        SetOptionFormMainWindow(nullptr);
    if (&MainOptionFormShell() == services_.get())
        SetMainOptionFormShell(nullptr);
    if (&ShellServices() == services_.get())
        SetShellServices(nullptr);
    FreeMergeForm();
    if (instance == this)
        instance = nullptr;
}

// --- program-wide state

bool TCustomMainForm::tvnDebug() const { return debugLog_ && debugLog_->GlobalDebug; }

// Keeps two copies of the switch in step, one in the log and one in the data module's settings.
// Either object may be absent, and then its copy is left out; without a log tvnDebug() reports
// false whatever was passed here.
void TCustomMainForm::SettvnDebug(bool on) {
    if (debugLog_)
        debugLog_->GlobalDebug = on;
    if (TCustDataForm* data = DataForm())
        data->MainFormSettings().DebugLogOn = on;
}

QString TCustomMainForm::tvnDebugFileName() const { return debugLog_ ? debugLog_->FileName : QString(); }

void TCustomMainForm::SettvnDebugFileName(const QString& fileName) {
    if (!debugLog_ || debugLog_->FileName == fileName)
        return;
    // Written while FileName still holds the old name, so the log that is being left tells where
    // the following lines go.
    if (tvnDebug())
        LogDebugMessage(QStringLiteral("Changing debug file to ") + fileName);
    debugLog_->FileName = fileName;
}

void TCustomMainForm::LogDebugMessage(const QString& message, bool overrideDebug) {
    if (!debugLog_)
        return;
    // Database() would throw without a data module, and logging has to work before there is one.
    // FindApplicationDatabase can give null, and the line is then logged with an empty user ID.
    TtvnDatabase* database = FindApplicationDatabase();
    debugLog_->LogMessage(message, database ? database->CurrentUserID() : QString(), overrideDebug);
}

static bool ArgumentGiven(const QStringList& params, const QString& argument) {
    // The first entry is the program itself, so the search starts at the second. The whole
    // argument must match, apart from case: "debug" is found for "Debug", but "/Debug" is not,
    // which is why WindowsDialogsRequested asks for both of its spellings.
    for (const QString& given : params.mid(1))
        if (given.compare(argument, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TCustomMainForm::HasArgument(const QString& argument) const { return ArgumentGiven(ParamsList, argument); }

bool TCustomMainForm::WindowsDialogsRequested(const QStringList& params) {
    return ArgumentGiven(params, QStringLiteral("/WindowsDialogs")) || ArgumentGiven(params, QStringLiteral("-WindowsDialogs"));
}

// Override_Debug beats both sources. With "Debug Override_Debug" on the command line the first
// part is true, the second false, and debugging stays off even when the option asks for it.
bool TCustomMainForm::DebugRequested(const QStringList& params, bool debugModeOption) {
    return (ArgumentGiven(params, QStringLiteral("Debug")) || debugModeOption) &&
           !ArgumentGiven(params, QStringLiteral("Override_Debug"));
}

// Throws rather than returning null, so callers, Database() among them, use the result without a
// test. Code that may run without a data module asks DataForm() instead.
TCustDataForm& TCustomMainForm::DataModule() const {
    TCustDataForm* data = DataForm();
    if (!data)
        throw EDatabaseError(QStringLiteral("The data module does not exist."));
    return *data;
}

TtvnDatabase& TCustomMainForm::Database() const { return DataModule().Database(); }

// This and the two readers below treat an unknown option, and the time before the option form
// exists, as empty text, false or 0. A caller therefore cannot tell a missing option from one that
// holds that value.
QString TCustomMainForm::OptionText(const QString& name) {
    TtvnOptionItem* item = GlobalOptionForm() ? FindOption(name) : nullptr;
    return item ? item->AsString() : QString();
}

bool TCustomMainForm::OptionOn(const QString& name) {
    TtvnOptionItem* item = GlobalOptionForm() ? FindOption(name) : nullptr;
    return item && item->AsBoolean();
}

int TCustomMainForm::OptionInt(const QString& name) {
    TtvnOptionItem* item = GlobalOptionForm() ? FindOption(name) : nullptr;
    return item ? item->AsInteger() : 0;
}

// --- creation and show

void TCustomMainForm::FormCreate() {
    // Comes first because HasArgument and WindowsDialogsRequested read this list further down.
    ParamsList = QCoreApplication::arguments();
    ShowCanadaLast3SIN = CountyFipsLookupFailed = CountyLookupFailed = false;
    // The mere presence of the variable counts; its value is not read. Developer mode shows the
    // debug check box, skips the admin folder check and hooks the directory override.
    developerMode_ = qEnvironmentVariableIsSet("TVNLIBROOT150");
    debugLog_ = std::make_unique<TDebugFileLog>(ProgramFolder());
    // The log object must exist by now, since both setters pass over a missing one. The setting is
    // provisional: the options are not loaded yet, and FormShow decides again with the DebugMode
    // option and the configured log folder.
    SettvnDebug(HasArgument(QStringLiteral("Debug")));
    SettvnDebugFileName(QDir(ProgramFolder()).filePath(QStringLiteral("TVN_Debug_Log.txt")));
    // Items hidden now were hidden at design time: rights never show them.
    if (TCustDataForm* data = DataForm()) {
        data->InitializeMenu(MainMenu);
        for (QToolBar* toolbar : findChildren<QToolBar*>())
            data->InitializeToolbar(toolbar);
        data->MainFormSettings().Printer = PrinterControl;
        data->MainFormSettings().LogDebugMessage = [this](const QString& message) { LogDebugMessage(message); };
    }
    IsFirstTime = true;
    // Reaches the items that exist at this moment; an item added to the menus later needs its own
    // connection to show its hint.
    for (QAction* item : AllMenuItems())
        connect(item, &QAction::hovered, this, [this, item] { HintPanel->setText(item->statusTip()); });
    if (!developerMode_)
        CheckNotRunFromAdminFolder();
    {
        TRegistry registry;
        // QMainWindow matches saved toolbars by object name, so they must be built and named
        // before this. Without the key the layout stays as it was built.
        if (registry.OpenKeyReadOnly(kToolbarsKey))
            restoreState(registry.ReadBinaryData(QStringLiteral("State")));
    }
    // The printer setup of the jobs is the user's, kept with the workstation's own settings.
    PrinterControl->SetDirectoryName(WorkstationFilesFolder());
    ApplicationTitle = QApplication::applicationDisplayName();
    fCancelFormSizing = true;
    SetUseWindowsDialogs(WindowsDialogsRequested(ParamsList));
    // The system's format has to be saved before the next line replaces it for the whole program;
    // in the other order it would be lost.
    SystemShortDateFormat = FormatSettings().ShortDateFormat;
    FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    // The version checker's hand-off: a newer "VerCheckNew.exe" beside the program takes the place of
    // "VerCheck.exe" (a missing one counts as older).
    const QDir folder(ProgramFolder());
    const QFileInfo fresh(folder.filePath(QStringLiteral("VerCheckNew.exe")));
    const QFileInfo current(folder.filePath(QStringLiteral("VerCheck.exe")));
    if (fresh.exists() && (!current.exists() || fresh.lastModified() > current.lastModified())) {
        // QFile::copy does not overwrite an existing file, so the old one has to go first.
        QFile::remove(current.filePath());
        QFile::copy(fresh.filePath(), current.filePath());
    }
    QFile::remove(folder.filePath(QStringLiteral("VerCheck.exe.old")));
    LastReports.UseLastReportFeature = true;
    LastReports.RememberLastReportItems = true;
}

// The order matters: the option form comes first, because rights, title, debug state, folders and
// zoom are read from it. The call runs inside RunCommand, so an exception outside the inner try
// block shows a message and skips the remaining steps, while the window stays open.
void TCustomMainForm::FormShow() {
    // Fetched before the override is hooked, since OverrideDirectoryOptionEvent builds its folders
    // on this path and does nothing while it is empty.
    GetDefaultTVNDirectoryPath(DefaultTVNDirectoryPath);
    if (TFormUtility* registry = FormUtility())
        registry->SetIgnoreStreamForms(HasArgument(QStringLiteral("Noforms")));
    TtvnDatabase& database = Database();
    if (!GlobalOptionForm()) {
        TMainOptionForm* form = CreateGlobalOptionForm(database);
        // Setting a parent without the Qt::Dialog flag would embed the form in the main window's
        // surface; with it the form stays a window of its own that belongs to this one.
        form->setParent(this, form->windowFlags() | Qt::Dialog);
    }
    TCustomMainOptionForm* optionForm = GlobalOptionForm();
    // Remembered because AfterOptionsLoaded may lead to another user INI file. If the name differs
    // afterwards, the options are read again so that they come from the file now in force.
    loadedIniFileName_ = optionForm->Options->GetUserINIFileName();
    HookDirectoryOverride();
    AfterOptionsLoaded();
    if (optionForm->Options->GetUserINIFileName() != loadedIniFileName_)
        optionForm->Options->RefreshOptionsData();

    // The role's rights over the menus, now that the options they consult are loaded.
    database.ResetMenu(MainMenu);
    SetTitle();

    // The text must be exactly "True"; "true" or "1" leaves the service off. The SMS and e-mail
    // items are only ever shown by these lines and otherwise keep the state ResetMenu gave them,
    // while the two push items are set both ways.
    if (OptionText(QStringLiteral("UseCommunicationsService")) == QLatin1String("True")) {
        InitCommunications();
        if (QAction* item = Item(QStringLiteral("BulkSMS1")))
            item->setVisible(true);
    }
    if (OptionText(QStringLiteral("UseCommunicationsServiceForEmail")) == QLatin1String("True"))
        if (QAction* item = Item(QStringLiteral("BulkEmail")))
            item->setVisible(true);
    const bool push = OptionText(QStringLiteral("UseCommunicationsServiceForPush")) == QLatin1String("True");
    for (const char* name : {"BulkPushNotifications1", "PushNotificationsContactsSync1"})
        if (QAction* item = Item(QString::fromLatin1(name)))
            item->setVisible(push);
    InitSqlParsing();

    // Replaces the provisional choice of FormCreate. The check box is set from the same result,
    // and the rights checks below read the check box, so this block has to stay ahead of them.
    const bool debugOn = DebugRequested(ParamsList, OptionOn(QStringLiteral("DebugMode")));
    SettvnDebug(debugOn);
    cbDebug->setVisible(developerMode_ || IsDatabaseAdminUser(database.CurrentUserID()) || debugOn);
    cbDebug->setChecked(debugOn);

    EncryptedSSN = OptionOn(QStringLiteral("EncryptedSSN"));
    UseCountyLookupFromZip = OptionOn(QStringLiteral("UseCountyLookupFromZip"));
    // Needs EncryptedSSN and the check box to be set already. With EncryptedSSN still false,
    // GetFullSSNAuthorized would grant full access without looking at the role.
    FullSSNAuthorized = GetFullSSNAuthorized();
    UserDocumentDeleteAuthorized = GetDocumentDeleteAuthorized();
    PrinterControl->ShowDebugButton = debugOn;
    CurrentDBVersion = OptionText(QStringLiteral("DBVersion")).toDouble();
    LocalNumber = OptionText(QStringLiteral("LocalNumber"));

    // Folder trouble should not end the start. A standard exception in this block is shown and the
    // steps after it go on, where outside the block it would leave FormShow altogether.
    try {
        RefreshReportDirectoryOptions();
        QString logFolder;
        GetDebugLogFolder(logFolder);
        // An unset option and a folder that cannot be found both send the log to the program
        // folder, so there is a definite file name either way.
        if (logFolder.isEmpty() || !QDir(logFolder).exists())
            logFolder = WithTrailingSeparator(ProgramFolder());
        SettvnDebugFileName(QDir(logFolder).filePath(QStringLiteral("TVN_Debug_Log.txt")));
        LogDebugMessage(QStringLiteral("tvn debug file:  ") + tvnDebugFileName());
        LogDebugMessage(QStringLiteral("NEW APPLICATION INSTANCE STARTED ") + database.CurrentUserID());
        RefreshExportFolder();
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons(mbOK));
    }

    // Fetched here because the SSN helper is initialised with the initials together with
    // LocalNumber, which was read above.
    GetUnionInitials(UnionInits);
    if (EncryptedSSN)
        SSNHelper().Initialize(UnionInits, LocalNumber, &database);
    GetStaffInfo(database.CurrentUserID());
    SetupShutdownMonitor();
    // Creates the form when scanning is on, its class is registered and no instance exists yet; an
    // existing one is left as it is.
    if (BarCodeScanningEnabled() && IsFormClassRegistered(QStringLiteral("TBarCodeForm")) &&
        !TFormUtility::GetForm(QStringLiteral("TBarCodeForm")))
        TFormUtility::CreateOrReadForm(QStringLiteral("TBarCodeForm"));
    if (QWidget* splash = TFormUtility::GetForm(QStringLiteral("TSplashForm")))
        FreeForm(splash);

    if (LastReports.UseLastReportFeature && LastReports.RememberLastReportItems) {
        LastReports.Load();
        SetupLastReportItems();
    } else {
        ClearLastReportItems();
    }
    ShowZoom();
    if (OptionOn(QStringLiteral("SaveMainSize")) && FormUtility())
        FormUtility()->SetMainFormSizeAndPos(this);
    else
        setWindowState(windowState() | Qt::WindowMaximized);
    RestoreOptionFormPosition();
    DataModule().SetupHiddenAudit();
    MakeTopMenuRespond();
    // The signal also arrives with a null pointer when no child window is active any more, hence
    // the test before the widget is used.
    connect(ClientArea, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* sub) {
        if (sub && sub->widget())
            ScreenDummy().ZoomActiveFormChange(sub->widget());
    });
    cbDebug->setFixedWidth(ScaleToZoom(60));

    // The database-user commands: the Firebird login on a server that manages users.
    const bool firebirdUsers = OptionOn(QStringLiteral("AllowFBUserManagement")) &&
                               !OptionOn(QStringLiteral("USE_NT_AUTHENTICATION")) && database.FBVersion() >= 250 &&
                               database.LoginSystem == lsFirebird;
    if (QAction* item = Item(QStringLiteral("ChangeFBPassword1")))
        item->setVisible(firebirdUsers);
    // Runs after ResetMenu, so these two items end up hidden even where the role's rights had just
    // shown them.
    for (const char* name : {"ExportParadox1", "ExportdBase1"})
        if (QAction* item = Item(QString::fromLatin1(name)))
            item->setVisible(false);
    CheckNightlyBackup();
    if (QAction* item = Item(QStringLiteral("ConvertEncryptedSSN1")))
        item->setVisible(IsDatabaseAdminUser(database.CurrentUserID()));
    ApplyOptionValidation();
    PrinterControl->HideUseDefaultPrinterOption = OptionOn(QStringLiteral("HideDefaultPrinterOptionOnPrintSetup"));
    // Requires the check box as well as the option; the option alone does not start the timer.
    TrackDatabaseTransactionState = cbDebug->isChecked() && OptionOn(QStringLiteral("TrackDatabaseTransactionState"));
    if (TrackDatabaseTransactionState)
        StartTransactionCheckTimer();
    // The connection's password is never kept in the database: the administrator switch keeps what it
    // needs in memory for the session.

    SetLookupEditRights([this](bool& viewOnly) { return OKToEditLookups(viewOnly); });
    DataModule().MainFormSettings().CustomReportPath = CustomReportPath;
}

// Warns about bad folder options without stopping the start. The list is emptied before and after,
// so that entries from an earlier run are not checked twice and none are left for the next user of
// the list. PerformValidations is not called when AddOptionsToValidationList adds nothing.
void TCustomMainForm::ApplyOptionValidation() {
    TCustomMainOptionForm* optionForm = GlobalOptionForm();
    if (!optionForm)
        return;
    TtvnOptions& options = *optionForm->Options;
    options.ClearValidationList();
    AddOptionsToValidationList();
    if (!options.ValidationList().isEmpty() && !options.PerformValidations())
        MessageDlg(QStringLiteral("One or more options which identify a folder are missing or invalid. These are "
                                  "listed below: \n\r\n\r") +
                       options.GetValidationMessage() + QStringLiteral("\n\r") + QStringLiteral("\n\r") +
                       QStringLiteral("The system administrator must correct this value in:  Main menu | ") +
                       options.OptionsMenuName,
                   mtWarning, TMsgDlgButtons(mbOK));
    options.ClearValidationList();
}

bool TCustomMainForm::FormCloseQuery() { return true; }

// Sets closing_ before anything else, so code that runs while the screens close can see that the
// window is going. The main window's size and the toolbar layout are saved first, while the
// screens are still open.
void TCustomMainForm::FormClose() {
    closing_ = true;
    if (TINIForm* settings = TINIForm::Instance())
        for (QString& open : settings->Forms().FormOpenList)
            open = QStringLiteral("False");
    if (TFormUtility* registry = FormUtility())
        registry->SaveMainFormSizeandPos(this);
    try {
        TRegistry registry;
        registry.OpenKey(kToolbarsKey, true);
        registry.WriteBinaryData(QStringLiteral("State"), saveState());
        LastReports.Save();
    } catch (const ERegistryException&) {
        // The layout is a convenience; a store that cannot be written keeps the last one.
    }
    ClientArea->closeAllSubWindows();
}

void TCustomMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again after being hidden, but start-up
    // must happen once. The flag is set before the work begins, because FormShow itself opens
    // dialogs and changes the window state, which could bring in another show event.
    if (shown_)
        return;
    shown_ = true;
    FinishCreation();
    RunCommand([this] { FormShow(); });
}

void TCustomMainForm::closeEvent(QCloseEvent* event) {
    // Starts as true because RunCommand swallows an exception from FormCloseQuery: the user sees
    // the message and the close still goes ahead. A failure in FormClose likewise does not keep
    // the window open.
    bool canClose = true;
    RunCommand([&] { canClose = FormCloseQuery(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    RunCommand([this] { FormClose(); });
    event->accept();
}

// --- errors

void TCustomMainForm::RunCommand(const std::function<void()>& command) {
    // Exceptions must not travel through Qt's event loop, so event code that may throw is wrapped
    // here. The caller gets no sign of a failure; one that needs it has to set a variable inside
    // the command, as closeEvent does.
    try {
        command();
    } catch (...) {
        AppException(std::current_exception());
    }
}

// Rethrows the stored exception to sort it by type. The pointer must not be null, since rethrowing
// a null one is undefined. The named types stand before std::exception, because the first matching
// handler is taken and a general one placed earlier could hide a specific text or icon.
void TCustomMainForm::AppException(std::exception_ptr error) {
    QString message;
    TMsgDlgType type = mtError;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        // EAbort ends a command silently, so code can throw it to cancel without a message box.
        return;
    } catch (const ENotInThisBuild& e) {
        message = e.Message();
        type = mtInformation;
    } catch (const ENotAvailableHere& e) {
        message = e.Message();
        type = mtInformation;
    } catch (const EFormClassNotFound& e) {
        message = e.Message();
    } catch (const EDatabaseError& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("An unknown error occurred.");
    }
    // Where no dialog can be shown the message goes to the error output; it never escapes into the
    // event loop.
    try {
        MessageDlg(message, type, TMsgDlgButtons(mbOK));
    } catch (const std::exception&) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

// --- items

QAction* TCustomMainForm::Item(const QString& name) const {
    // The map is asked first and the menu tree is searched only for a name it does not hold. The
    // result can be null, which callers must test.
    if (auto it = items_.find(name); it != items_.end())
        return it->second;
    return FindMenuItem(MainMenu, name);
}

QList<QAction*> TCustomMainForm::AllMenuItems() const {
    QList<QAction*> all;
    // A std::function, because the lambda calls itself through its own name. A parent is listed
    // before the items of its submenu: File with Open and Exit, followed by Edit, gives File,
    // Open, Exit, Edit.
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            all << action;
            if (QMenu* sub = action->menu())
                walk(sub->actions());
        }
    };
    walk(MainMenu->actions());
    return all;
}

bool TCustomMainForm::HasMenuItem(const QString& name) const { return Item(name) != nullptr; }

void TCustomMainForm::SetMenuItemEnabled(const QString& name, bool enabled) {
    if (QAction* item = Item(name))
        item->setEnabled(enabled);
}

void TCustomMainForm::SetMenuItemVisible(const QString& name, bool visible) {
    if (QAction* item = Item(name))
        item->setVisible(visible);
}

QList<QAction*> TCustomMainForm::MainMenuItems() const { return MainMenu->actions(); }

// --- opening screens

QWidget* TCustomMainForm::ShowForm(const QString& className, Qt::WindowState state, bool showAction,
                                   bool makeVisibleIfNotAlready) {
    // Both scopes end when the function returns or throws, in reverse order: the cursor is
    // restored first, then redraw is released. The lock is counted, so opening a screen from
    // within another locked command is fine.
    TRedrawLock lock(*this);
    THourglass hourglass;
    return TFormUtility::ShowForm(className, state, showAction, makeVisibleIfNotAlready);
}

QWidget* TCustomMainForm::ShowScreen(const QString& className, const QString& caption) {
    // The caption serves this check alone and is not passed on to the screen. The check comes
    // before ShowForm, so a refusal leaves neither a lock nor an hourglass behind.
    RequireScreenClass(className, caption);
    return ShowForm(className);
}

void TCustomMainForm::ShowModalScreen(const QString& className, const QString& caption,
                                      const std::function<void(QWidget* form)>& prepare) {
    RequireScreenClass(className, caption);
    // A QPointer, because a screen may be deleted while it is being prepared or shown. It then
    // turns null, and neither the display code nor the clean-up below touches the dead object.
    QPointer<QWidget> form = TFormUtility::CreateOrReadForm(className);
    struct TFree {
        QPointer<QWidget>& form;
        // Runs on every way out, including an exception from prepare or from the dialog, and
        // deletes the screen only if it still exists.
        ~TFree() {
            if (form)
                delete form.data();
        }
    } freeAfter{form};
    if (prepare)
        prepare(form);
    // A QDialog can run its own modal loop; other widgets are shown modally by class name. If
    // prepare led to the form's deletion, both branches are skipped.
    if (auto* dialog = qobject_cast<QDialog*>(form.data()))
        dialog->exec();
    else if (form)
        TFormUtility::ShowFormModally(className);
}

// Opens the tree screen and selects the node with the given key and description at the given
// level. When no node matches it throws, and the screen that was just opened stays open.
void TCustomMainForm::ShowTreeForm(const QString& className, const QString& keyValue, const QString& descriptionValue,
                                   int searchLevel, bool openDetailForm) {
    auto* form = qobject_cast<TTreeChoiceEntryForm*>(ShowScreen(className, className));
    if (!form || !form->TreeViewVar)
        return;
    // Must repeat the text of the tree's nodes character by character: key "12" and description
    // "North" give 12, a tab, a space and (North). A change to how the nodes are labelled has to
    // be made here too.
    const QString text = keyValue + u'\t' + QStringLiteral(" (") + descriptionValue + u')';
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItemIterator it(form->TreeViewVar); *it && !found; ++it)
        if ((*it)->text(0) == text && TtvnDBTreeView::NodeLevel(*it) == searchLevel)
            found = *it;
    if (!found)
        throw EDatabaseError(QStringLiteral("Record not found."));
    form->TreeViewVar->setCurrentItem(found);
    if (openDetailForm)
        form->TreeViewVar->NewDblClick();
}

void TCustomMainForm::ShowListChoiceForm(const QString& className, const QString& fieldName, const QString& value) {
    // Without a value there is nothing to search for, so the screen is not even opened. Otherwise
    // field CODE and value 7 become the search term "CODE=7".
    if (value.isEmpty())
        return;
    auto* form = qobject_cast<TEntryForm*>(ShowScreen(className, className));
    if (form)
        form->GetFormRecord(QStringLiteral("SEARCH"), {fieldName + u'=' + value});
}

void TCustomMainForm::LockClientWindowUpdate() {
    // Locks are counted, and only the step from 0 to 1 switches redraw off. Each call needs a
    // matching UnlockClientWindowUpdate, which TRedrawLock provides.
    if (fLockClientWindowUpdateCount++ == 0)
        ClientArea->setUpdatesEnabled(false);
}

void TCustomMainForm::UnlockClientWindowUpdate() {
    // A surplus unlock is ignored, so the count cannot fall below zero. After two locks the first
    // unlock leaves 1 and redraw stays off; the second reaches 0, switches it on and repaints the
    // area and its child windows.
    if (fLockClientWindowUpdateCount == 0)
        return;
    if (--fLockClientWindowUpdateCount == 0) {
        ClientArea->setUpdatesEnabled(true);
        ClientArea->update();
        for (QMdiSubWindow* sub : ClientArea->subWindowList())
            sub->update();
    }
}

// Returns 33 when the file was started or an open window was brought forward, 2 when the file does
// not exist and 0 when it could not be started. Messages for the last two are shown here, so the
// caller need not add its own.
unsigned TCustomMainForm::ExecuteFile(const QString& programName, const QString& fileName, const QString& params,
                                      const QString& defaultDir, bool elevate) {
    // Looks through this process's own top-level windows by exact title; a window of another
    // program is not found this way. An empty programName skips the search. Since the elevation
    // test comes later, an open window is brought forward even when elevate is set.
    if (!programName.isEmpty())
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == programName) {
                window->showNormal();
                window->raise();
                window->activateWindow();
                return 33;
            }
    if (elevate)
        throw ENotAvailableHere(NotAvailableText(QStringLiteral("Running a program as administrator is")));
    // A relative name is resolved against defaultDir: "letter.pdf" with "C:\Out" becomes
    // "C:/Out/letter.pdf" or its equivalent. An absolute name ignores the folder here.
    const QString path = QFileInfo(fileName).isAbsolute() ? fileName : QDir(defaultDir).filePath(fileName);
    if (!QFileInfo::exists(path)) {
        MessageDlg(QStringLiteral("The file ") + fileName + QStringLiteral(" could not be run because") +
                       QStringLiteral(" it did not exist or the path did not exist."),
                   mtError, TMsgDlgButtons(mbOK));
        return 2;
    }
    bool started = false;
    // Folders can count as executable too, hence the second test. Programs receive the split
    // parameters and the working folder; anything else is opened by the application the desktop
    // associates with it, and params is not used.
    if (QFileInfo(path).isExecutable() && !QFileInfo(path).isDir())
        started = QProcess::startDetached(path, QProcess::splitCommand(params), defaultDir);
    else
        started = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (!started) {
        MessageDlg(QStringLiteral("The file ") + fileName + QStringLiteral(" could not be run."), mtError,
                   TMsgDlgButtons(mbOK));
        return 0;
    }
    return 33;
}

// Delivers its result in StaffCode, StaffName and StaffOfficeCode; the returned string is empty in
// every case. Without a matching row, or with an empty column, code and name fall back to the
// current user's ID, while the office code stays empty.
QString TCustomMainForm::GetStaffInfo(const QString& userName) {
    TQuery query;
    query.SetDatabaseName(Database().DatabaseName);
    query.SetSQLText(QStringLiteral(
        "Select Staff_Code, Staff_Name, Office_Code from Staff where Upper(UserName) = Upper(:UserName)"));
    query.ParamByName(QStringLiteral("UserName")).SetAsString(userName);
    query.Open();
    StaffCode = query.Eof() ? QString() : query.FieldByName(QStringLiteral("STAFF_CODE"))->AsString();
    StaffName = query.Eof() ? QString() : query.FieldByName(QStringLiteral("STAFF_NAME"))->AsString();
    StaffOfficeCode = query.Eof() ? QString() : query.FieldByName(QStringLiteral("OFFICE_CODE"))->AsString();
    query.Close();
    if (StaffCode.isEmpty())
        StaffCode = Database().CurrentUserID();
    if (StaffName.isEmpty())
        StaffName = Database().CurrentUserID();
    return {};
}

QDate TCustomMainForm::GetTargetAvailDate() const { return QDate::currentDate(); }

void TCustomMainForm::CopyMenuItemToToolbarItem(QAction* toolbarItem, QAction* menuItem, QAction* parentMenu) {
    if (!toolbarItem || !menuItem)
        return;
    // Drops earlier triggered connections of the button. Without this a second call would add
    // another one, and a single click would run the menu command twice.
    QObject::disconnect(toolbarItem, &QAction::triggered, nullptr, nullptr);
    connect(toolbarItem, &QAction::triggered, menuItem, &QAction::trigger);
    toolbarItem->setStatusTip(menuItem->statusTip());
    toolbarItem->setToolTip(menuItem->toolTip());
    toolbarItem->setProperty("HelpContext", menuItem->property("HelpContext"));
    // A button tagged 1 stays hidden and disabled whatever the menu item says. Otherwise the
    // button needs both the item and its parent: an enabled item under a hidden parent gives a
    // hidden button. The state is copied once, so a later change in the menu needs another call.
    const bool designHidden = ComponentTag(toolbarItem) == 1;
    const bool parentEnabled = !parentMenu || parentMenu->isEnabled();
    const bool parentVisible = !parentMenu || parentMenu->isVisible();
    toolbarItem->setEnabled(menuItem->isEnabled() && parentEnabled && !designHidden);
    toolbarItem->setVisible(menuItem->isVisible() && parentVisible && !designHidden);
}

// Only the menu directly holding the item is asked, not the levels above it. An item on the menu
// bar itself has no such parent, so its own state decides. While the main window is hidden the
// answer is false.
bool TCustomMainForm::MenuItemAvailable(QAction* menuItem) const {
    if (!isVisible() || !menuItem || !menuItem->isVisible() || !menuItem->isEnabled())
        return false;
    // The parent item is the menu action of the menu the item sits in.
    for (QAction* candidate : AllMenuItems())
        if (QMenu* sub = candidate->menu(); sub && sub->actions().contains(menuItem))
            return candidate->isVisible() && candidate->isEnabled();
    return true;
}

void TCustomMainForm::MakeTopMenuRespond() {
    for (QMenu* menu : {EditMenu, ToolsMenu}) {
        // QAction ignores a setEnabled call that changes nothing. Setting the opposite value first
        // forces two real changes, so the menu bar is notified, and the final state equals the one
        // found here.
        const bool enabled = menu->menuAction()->isEnabled();
        menu->menuAction()->setEnabled(!enabled);
        menu->menuAction()->setEnabled(enabled);
    }
}

void TCustomMainForm::SetHeaderTypes() {
    // Starts again from an empty set, so a type whose option has been turned off since the last
    // call disappears.
    HeaderTypes = TtvnHeaderTypes();
    if (OptionOn(QStringLiteral("ShowMemberName")))
        HeaderTypes.Include(htName);
    if (OptionOn(QStringLiteral("ShowMemberID")))
        HeaderTypes.Include(htID);
    if (OptionOn(QStringLiteral("ShowMemberBook")))
        HeaderTypes.Include(htBook);
    if (OptionOn(QStringLiteral("ShowMemberStatus")))
        HeaderTypes.Include(htStatus);
    if (OptionOn(QStringLiteral("ShowMemberType")))
        HeaderTypes.Include(htType);
}

// --- the virtual operations

void TCustomMainForm::GetUnionInitials(QString& initials) { initials = QStringLiteral("XXXX"); }

// Whether the role grants the right of the sub-object: an administrator role, or a row of the role
// (or of the user) for "OPTION" and the sub-object without flags.
static bool RoleGrants(TtvnDatabase& database, const QString& subObject) {
    // Administrator roles pass without a query, so they need no rows of their own.
    if (database.IsAdminRole())
        return true;
    TQuery query;
    query.SetDatabaseName(database.DatabaseName);
    query.SetSQLText(QStringLiteral("select ROLE_NAME from TVN_ROLE_DATA where (ROLE_NAME = :RoleName or ROLE_NAME = "
                                    ":UserName) and OBJECT_NAME = 'OPTION' and SUBOBJECT_NAME = :SubObject and FLAGS "
                                    "is null"));
    // Role and user names are passed in upper case, so they are meant to meet rows stored that
    // way. The subObject text is passed as it is.
    query.ParamByName(QStringLiteral("RoleName")).SetAsString(database.CurrentRole().toUpper());
    query.ParamByName(QStringLiteral("UserName")).SetAsString(database.CurrentUserID().toUpper());
    query.ParamByName(QStringLiteral("SubObject")).SetAsString(subObject);
    query.Open();
    // The existence of a row is the grant; its contents are not read.
    const bool granted = !query.Eof();
    query.Close();
    return granted;
}

bool TCustomMainForm::GetFullSSNAuthorized() {
    // The restriction exists only while numbers are stored encrypted. Otherwise everyone gets the
    // full number, without a look at role or login.
    if (!EncryptedSSN)
        return true;
    TtvnDatabase& database = Database();
    // Only a SYSDBA login, whose password the connection checked, may lift the restriction through the
    // debug switch; developer mode alone grants no right to data.
    if (IsDatabaseAdminUser(database.CurrentUserID()) && cbDebug->isChecked())
        return true;
    return RoleGrants(database, QStringLiteral("$MEMBER_ID"));
}

// Has no shortcut for an option that is off: the user needs an administrator role, a granted row,
// or a database administrator login with the debug box checked.
bool TCustomMainForm::GetDocumentDeleteAuthorized() {
    TtvnDatabase& database = Database();
    if (IsDatabaseAdminUser(database.CurrentUserID()) && cbDebug->isChecked())
        return true;
    return RoleGrants(database, QStringLiteral("$DOCUMENT_DELETE"));
}

void TCustomMainForm::GetDebugLogFolder(QString& folder) {
    folder = WithTrailingSeparator(OptionText(QStringLiteral("AddedReportDirectory")));
}

// The base version leaves the path empty, which makes OverrideDirectoryOptionEvent leave each
// folder option as it is.
void TCustomMainForm::GetDefaultTVNDirectoryPath(QString& path) { path.clear(); }

void TCustomMainForm::RestoreOptionFormPosition() {
    if (TFormUtility* registry = FormUtility(); registry && GlobalOptionForm())
        registry->SetFormSizeAndPos(GlobalOptionForm());
}

void TCustomMainForm::HookDirectoryOverride() {
    TCustomMainOptionForm* optionForm = GlobalOptionForm();
    // Installed in developer mode only, so elsewhere folder options keep their stored values. It
    // is hooked before AfterOptionsLoaded, which lets that step already work with redirected
    // folders.
    if (developerMode_ && optionForm)
        optionForm->Options->OnOverideDirectoryOption = [this](QObject* sender, QString& value) {
            OverrideDirectoryOptionEvent(sender, value);
        };
}

// Redirects a folder option to the default path and keeps the part below it. An empty option
// becomes the path itself, and a value containing none of the known folder names is left
// unchanged.
void TCustomMainForm::OverrideDirectoryOptionEvent(QObject* /*sender*/, QString& value) {
    if (DefaultTVNDirectoryPath.isEmpty())
        return;
    QString path = DefaultTVNDirectoryPath;
    if (!path.endsWith(u'\\'))
        path += u'\\';
    if (value.isEmpty()) {
        value = path;
        return;
    }
    // Used for searching only. The new value is cut from the original text, so its upper and lower
    // case is kept.
    const QString upper = value.toUpper();
    if (const qsizetype at = upper.indexOf(QLatin1String("REPORTS")); at >= 0) {
        // Skips the seven letters of REPORTS and the separator after them. With the default path
        // "D:\Dev\", the value "C:\App\Reports\Member" has REPORTS at 7, so the text from 15 on is
        // kept and the result is "D:\Dev\Member".
        value = path + value.mid(at + 7 + 1);
        return;
    }
    for (const char* folder : {"\\EXPORT", "\\PHOTOS", "\\DOCUMENTS"})
        if (const qsizetype at = upper.indexOf(QLatin1String(folder)); at >= 0) {
            // Skips only the leading backslash, so here the folder name is kept:
            // "C:\App\Export\Out" matches at 6 and becomes "D:\Dev\Export\Out".
            value = path + value.mid(at + 1);
            return;
        }
}

QString TCustomMainForm::GetCountyFromLookupTable(const QString& fipsCode, const QString& stateCode) {
    // One failed query, for instance because the table is absent, is remembered, and later calls
    // return empty text without asking the database again. FormCreate resets the flag.
    // GetCountyFromZip has a flag of its own, so a failure of one lookup does not switch off the
    // other.
    if (CountyFipsLookupFailed)
        return {};
    try {
        return SelectOne(Database(),
                         QStringLiteral("select county_name from county_fips where state = :State and county_fips = :CountyFips"),
                         {{QStringLiteral("State"), stateCode}, {QStringLiteral("CountyFips"), fipsCode}})
            .toString()
            .toUpper();
    } catch (const std::exception&) {
        CountyFipsLookupFailed = true;
        return {};
    }
}

QString TCustomMainForm::GetCountyFromZip(const QString& zipCode) {
    if (zipCode.isEmpty() || CountyLookupFailed)
        return {};
    try {
        return SelectOne(Database(), QStringLiteral("Select first 1 COUNTY_NAME from CITY_STATE_ZIP WHERE ZIP = :Zip"),
                         {{QStringLiteral("Zip"), zipCode.left(5)}})
            .toString();
    } catch (const std::exception&) {
        CountyLookupFailed = true;
        return {};
    }
}

// Ties the right to edit lookups to the menu: both Tools and its LookupTables item must be visible
// and enabled. The argument is left untouched, so a caller's own initial value stands.
bool TCustomMainForm::OKToEditLookups(bool& /*readOnly*/) {
    QAction* tools = ToolsMenu->menuAction();
    QAction* lookups = Item(QStringLiteral("LookupTables"));
    return tools->isVisible() && tools->isEnabled() && lookups && lookups->isVisible() && lookups->isEnabled();
}

void TCustomMainForm::InitCommunications() {
    // Without an installed start function nothing happens. The log is handed over as a plain
    // pointer and remains the property of this window.
    if (const auto& start = CommunicationsStart())
        start(debugLog_.get());
}

void TCustomMainForm::SetTitle() {
    ApplicationMsgName = ApplicationTitle;
    TtvnDatabase& database = Database();
    QString title = ApplicationTitle + QStringLiteral(" - User: ") + database.CurrentUserID() + u'/' + database.CurrentRole();
    if (database.IsAdminRole())
        title += QStringLiteral(" *** ADMIN ROLE ***");
    QApplication::setApplicationDisplayName(ApplicationTitle);
    setWindowTitle(title);
    // The test and practice banners replace the title with user and role instead of adding to it,
    // and a TEST_ alias takes precedence. PRACTICE must be the first argument and in capitals,
    // unlike the arguments checked through HasArgument.
    if (database.AliasName.startsWith(QLatin1String("TEST_"))) {
        setWindowTitle(QStringLiteral("TEST VERSION ONLY! TEST VERSION ONLY! TEST VERSION ONLY! TEST VERSION ONLY! "));
        ClientArea->setBackground(palette().window());
    } else if (ParamsList.size() > 1 && ParamsList.at(1) == QLatin1String("PRACTICE")) {
        setWindowTitle(QStringLiteral("PRACTICE DATABASE ONLY! PRACTICE! PRACTICE DATABASE ONLY! PRACTICE DATABASE "
                                      "ONLY! PRACTICE DATABASE ONLY! "));
        ClientArea->setBackground(palette().window());
    }
}

void TCustomMainForm::GetDocumentDirectory(QString& folder) {
    folder = OptionText(QStringLiteral("DocumentStorageDirectory"));
}

bool TCustomMainForm::BarCodeScanningEnabled() { return OptionOn(QStringLiteral("BarCodeEnabled")); }

bool TCustomMainForm::SelectPrinterJob(const QString& jobType) {
    return PrinterControl->SetCurrentPrinter(jobType, false);
}

// The leading :: selects the free function; without it the method would call itself without end.
bool TCustomMainForm::PDFAvailable() const { return ::PDFAvailable(); }

// --- zoom

void TCustomMainForm::ShowZoom() {
    const int stored = OptionInt(QStringLiteral("ZoomMode"));
    // Modes above 2 scale like mode 2. The original number is kept in stored, because 3 and 4 also
    // show the zoom toolbar further down.
    int mode = qMin(stored, 2);
    if (mode == 2 && ScreenPixelsPerInch() > 96 && OptionOn(QStringLiteral("ZoomOverride")) &&
        !OptionOn(QStringLiteral("ZoomSetByUser"))) {
        // On a screen above 96 pixels per inch, with ZoomOverride on and no choice by the user,
        // the percentage gives way to the screen's own scale. The option is changed too, so later
        // readers see mode 1.
        mode = 1;
        if (TtvnOptionItem* item = FindOption(QStringLiteral("ZoomMode")))
            item->SetAsInteger(1);
    }
    TCustomMainOptionForm* optionForm = GlobalOptionForm();
    if (mode <= 0) {
        SetZoomPixelsPerInch(96);
    } else if (mode == 1) {
        SetZoomPixelsPerInch(ScreenPixelsPerInch());
        if (optionForm)
            ScaleFormTo(optionForm, ScreenPixelsPerInch(), 96);
    } else {
        const int percent = OptionInt(QStringLiteral("ZoomPercent"));
        ZoomEdit->setValue(percent);
        // At 125 percent on a 96 pixel screen this gives 120, at 150 percent on a 120 pixel screen
        // 180. A missing percentage reads as 0 and gives 0, and the test below then leaves the
        // forms unscaled.
        const int pixelsPerInch = int(std::lround(percent * ScreenPixelsPerInch() / 100.0));
        if (pixelsPerInch > 0) {
            ScaleFormTo(this, pixelsPerInch, 96);
            if (optionForm)
                ScaleFormTo(optionForm, pixelsPerInch, 96);
            SetZoomPixelsPerInch(pixelsPerInch);
        }
    }
    const int shownMode = OptionInt(QStringLiteral("ZoomMode"));
    // Looks at the stored mode as well as the present one, because the override above may have
    // changed a 3 or 4 into 1; the toolbar then still appears.
    ZoomToolbar->setVisible(stored == 3 || stored == 4 || shownMode == 3 || shownMode == 4);
    if (QAction* save = Item(QStringLiteral("ZoomSave1")))
        save->setVisible(false);
}

void TCustomMainForm::SetScaling(int mode, int percent) {
    if (mode <= 0)
        ApplyZoom(96);
    else if (mode == 1)
        ApplyZoom(ScreenPixelsPerInch());
    else
        ApplyZoom(qMax(96, ZoomPercentToPixelsPerInch(percent)));
    ZoomEdit->setValue(percent);
}

void TCustomMainForm::SetZoomControlsVisible(bool zoomMenus, bool zoomSave) {
    ZoomToolbar->setVisible(zoomMenus);
    if (QAction* save = Item(QStringLiteral("ZoomSave1")))
        save->setVisible(zoomSave);
}

void TCustomMainForm::ResetSavedFormSizes() {
    if (TINIForm* settings = TINIForm::Instance())
        settings->ResetFormData();
}

// Gives empty text without a data module, where DataModule() would throw.
QString TCustomMainForm::MainDirectory() const {
    TCustDataForm* data = DataForm();
    return data ? data->MainFormSettings().MainDirectory : QString();
}

QString TCustomMainForm::MemberLabelReportName() const { return OptionText(QStringLiteral("MemberLabelReport")); }

// --- status bar

void TCustomMainForm::ShowWorkingPeriod(const QString& text) {
    PeriodPanel->setText(text);
    // No timeout is passed, so the message stays until another one replaces it or it is cleared.
    statusBar()->showMessage(text);
}

void TCustomMainForm::ClearWorkingPeriodPanel() { PeriodPanel->clear(); }

void TCustomMainForm::UpdateStatusPanels() {
    DateTimePanel->setText(QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm AP")));
}

QWidget* TCustomMainForm::ActiveChildForm() const {
    QMdiSubWindow* sub = ClientArea->activeSubWindow();
    // While the main window is not the active one, Qt reports no active child window; the current
    // one still names the screen the user was working in. The result is null without a screen or
    // when that screen is already being freed.
    if (!sub)
        sub = ClientArea->currentSubWindow();
    return sub && sub->widget() && !IsFormFreed(sub->widget()) ? sub->widget() : nullptr;
}

QWidget* TCustomMainForm::FocusedControl() const {
    QWidget* child = ActiveChildForm();
    if (!child)
        return nullptr;
    // focusWidget gives the control that last had the focus within the screen, even if the
    // keyboard is elsewhere now, for example in a menu. isAncestorOf is false for the screen
    // itself, so the result is a control inside it or null.
    QWidget* focused = child->focusWidget();
    return focused && child->isAncestorOf(focused) ? focused : nullptr;
}
