/*
 * Lays the union edition over the generic main window: the constructor adds menu items and fills
 * the printer job list once the base has built its own, and FormCreate and FormShow run the base
 * step before their own. Screens are reached by class name through the form registry, so this code
 * needs none of their headers; where it must talk to one, it asks for an interface. The ZIP
 * look-up keeps one data set for the window's lifetime, and the current record of that set carries
 * the chosen row from the search to the copying. Work that belongs to other layers or subsystems
 * is left to virtual methods and to an installable test receipt function.
 */
#include "shell/mainwindow/edition/ORVUMain.h"

#include "components/printing/tvnPrinter.h"
#include "db/access/NoBDE.h"
#include "db/access/NoBDEErrors.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/login/ServiceAccount.h"
#include "framework/dialogs/ZipLookupForm.h"
#include "framework/options/OptionLookup.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/registry/Formutil.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/http/HttpClient.h"
#include "shell/datamodule/CustData.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/CommandScopes.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "shell/mainwindow/TextFileImport.h"
#include "shell/mainwindow/edition/EditionRules.h"
#include "shell/support/ServiceEndpoints.h"
#include "shell/maintenance/MaintenanceRun.h"
#include "shell/startup/INIForm.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>
#include <exception>

namespace {

// The function sits in a local static, so it is built on first use and can be installed before any
// window exists. The reference lets the setter and the test print share the one copy.
std::function<void(const QString&)>& TestReceiptPrinter() {
    static std::function<void(const QString&)> printer;
    return printer;
}

// Adds a slash only where neither kind of separator ends the text: "C:\data" becomes "C:\data/",
// while "C:\data\" stays. An empty folder stays empty, since a lone "/" would turn an unset option
// into the root directory.
QString WithSeparator(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder;
}

// Recognises a duplicate row by the wording of the error, for exceptions that IsKeyViolation does
// not know by themselves. A new wording in the data layer must be added here, or the ZIP look-up
// will report a duplicate as a failed save.
bool MentionsKeyViolation(const QString& message) {
    // The data layer tells a key violation as a "conflicting ID".
    return message.contains(QLatin1String("Key violation"), Qt::CaseInsensitive) ||
           message.contains(QLatin1String("conflicting ID"), Qt::CaseInsensitive) ||
           message.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive);
}

}  // namespace

// Each step that does not fit the expected shape ends in false, so a caller cannot tell "not live"
// from a garbled reply.
bool ImdLiveFromReply(int status, const QByteArray& body) {
    if (status != 200)
        return false;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonValue data = document.object().value(QStringLiteral("data"));
    // A key that is absent gives an undefined value, which is no object either, so this one test
    // covers both cases.
    if (!data.isObject())
        return false;
    const QJsonValue live = data.toObject().value(QStringLiteral("isImdLive"));
    // The type is tested as well as the value: {"data":{"isImdLive":"true"}} holds a string and
    // counts as not live.
    return live.isBool() && live.toBool();
}

// The base constructor has already built the menus, toolbars and PrinterControl that the calls
// below extend. SetupPrinterJobs is virtual, but a call from a constructor stops at this class, so
// a derived layer that overrides it must call its own version again.
TORVUMainForm::TORVUMainForm(QWidget* parent) : TCustomOVMainForm(parent) {
    BuildEditionMenus();
    SetupPrinterJobs();
    PrinterControl->OnDefaultAdjust = [this](const QString& jobType, TField* top, TField* left, TtvnPrinterListItem*,
                                             TClientDataSet*) {
        // The job type and the field pointers are captured by value, so the command does not lean
        // on the handler's reference parameter.
        RunCommand([=, this] { PrinterControlDefaultAdjust(jobType, top, left); });
    };
    // Takes the place of the handler the base constructor assigned. The base's own test is not
    // lost, because this layer's PrinterControlTestPrint calls it first.
    PrinterControl->OnTestPrint = [this](const QString& jobType, TField*, TField*, TtvnPrinterListItem*, TClientDataSet*) {
        RunCommand([this, jobType] { PrinterControlTestPrint(jobType); });
    };
}

TORVUMainForm::~TORVUMainForm() = default;

// Static, so one function serves the whole program. An empty function uninstalls the printer,
// after which the test print of a receipt job raises ENotInThisBuild.
void TORVUMainForm::SetTestReceiptPrinter(std::function<void(const QString& jobType)> printer) {
    TestReceiptPrinter() = std::move(printer);
}

// --- menus and printer jobs

void TORVUMainForm::BuildEditionMenus() {
    // The items are added in the order in which they are written here. Further down, Item() looks
    // up entries by name and uses the result at once, so those names must already have been
    // created by the base or by a line above.
    AddItem(FileMenu, QStringLiteral("ORVUCardScanSettings1"), QStringLiteral("ORVU Card Scan Settings"),
            [this] { CardScanSettingsClick(); }, {}, 0, true);

    AddItem(FinancialMenu, QStringLiteral("MonthEnd1"), QStringLiteral("Month End"), [this] { MonthEnd1Click(); }, {}, 100096);
    AddScreenItem(FinancialMenu, QStringLiteral("AdvancedTransSearch"), QStringLiteral("Transaction Search"),
                  QStringLiteral("TAdvancedSearchTransDlg"), {}, true);
    AddModalScreenItem(FinancialMenu, QStringLiteral("PC_Receipt_Corr_Rept"),
                       QStringLiteral("Retrieve Per Capita Official Receipt/Correction Report"),
                       QStringLiteral("TPerCapOfficialRcpt_CorrRept"));

    // Grievances do nothing in this layer; the express layer gives the command.
    AddItem(MembersMenu, QStringLiteral("Grievances1"), QStringLiteral("&Grievances"), [] {}, {}, 31310, true);

    AddScreenItem(OtherMenu, QStringLiteral("IOJobClassifications1"), QStringLiteral("IO Job Classifications"),
                  QStringLiteral("TIOJobClassCodesForm"));
    Item(QStringLiteral("IOJobClassifications1"))->setProperty("HelpContext", 52450);
    AddScreenItem(OtherMenu, QStringLiteral("ManageStewards1"), QStringLiteral("Manage &Stewards"),
                  QStringLiteral("TStewardForm"));

    // The report is shown or printed only when its initialisation succeeds; otherwise the command
    // ends there.
    AddItem(ReportsMenu, QStringLiteral("IOJobClassCodeReport1"), QStringLiteral("IO Job Class Code Report"), [this] {
        if (InitializeMarloxReport(QStringLiteral("IOClass.mrw"), false, QStringLiteral("Reports"), false))
            DisplayOrPrintMRWReport(true, false, true, false, false);
    });

    AddModalScreenItem(ToolsMenu, QStringLiteral("WaiveReinstatementFees1"), QStringLiteral("Waive Reinstatement Fees"),
                       QStringLiteral("TEmployerReinstateWaiverDlg"));
    AddScreenItem(ToolsMenu, QStringLiteral("VerifyMonthEnd1"), QStringLiteral("Verify Month End"),
                  QStringLiteral("TVerifyMonthEndForm"));
    AddScreenItem(ToolsMenu, QStringLiteral("AdvancedChargesFormulas1"), QStringLiteral("Advanced Charges (Formulas)"),
                  QStringLiteral("TChargeEditForm"), {}, true);
    AddScreenItem(ToolsMenu, QStringLiteral("ChargesandRates2"), QStringLiteral("Charges and Rates"),
                  QStringLiteral("TStandardChargeForm"));
    AddModalScreenItem(ToolsMenu, QStringLiteral("ImportMemberInfo1"), QStringLiteral("Import Member Info"),
                       QStringLiteral("TImportWizardDlg"));
    // The database and the administrator right are asked for at the click, not when the menu is
    // built, because nobody need be logged in during construction.
    AddItem(ToolsMenu, QStringLiteral("ExportTableData1"), QStringLiteral("Export Table Data"),
            [this] { TableDataExport()(Database(), UserIsAdministrator()); });
    AddModalScreenItem(ToolsMenu, QStringLiteral("ManageBasicLocalDuesChargeAmounts1"),
                       QStringLiteral("Manage Basic Local Dues Charge Amounts"), QStringLiteral("TManageChargeAmountsDlg"),
                       true);
    // Calls the virtual method at the click, so a derived layer's version is reached even though
    // the command is bound in this constructor. The value true marks a call from the menu;
    // FormShow passes false.
    SetItemCommand(QStringLiteral("DatabaseMaintenance1"), [this] { DatabaseMaintenanceClick(true); });
    Item(QStringLiteral("DatabaseMaintenance1"))->setVisible(true);

    // From here on, items the base created are renamed or hidden for this edition. The ampersand
    // marks the letter that works as the keyboard shortcut in the menu.
    Item(QStringLiteral("AutomaticActivities1"))->setText(QStringLiteral("Automatic &Activities"));
    Item(QStringLiteral("AutomaticCharges1"))->setText(QStringLiteral("Automatic &Charges"));
    Item(QStringLiteral("AutomaticChecks1"))->setText(QStringLiteral("Automatic C&hecks"));
    Item(QStringLiteral("AutomaticChecks1"))->setVisible(false);
    Item(QStringLiteral("ApplyPayments1"))->setText(QStringLiteral("Apply &Payments"));
    Item(QStringLiteral("ApplyPayments1"))->setVisible(false);
    Item(QStringLiteral("HistoryProcessing1"))->setText(QStringLiteral("&History Processing"));
    Item(QStringLiteral("HistoryProcessing1"))->setVisible(false);
    Item(QStringLiteral("ReportBatches1"))->setText(QStringLiteral("&Report Batches"));
    // Only the starting state: ToolbarsMenuOpening in the base sets the visibility again from the
    // ZoomMode option each time it runs.
    Item(QStringLiteral("Zoom1"))->setVisible(false);
    Item(QStringLiteral("About1"))->setText(QStringLiteral("&About"));

    // The forms toolbar starts with Close, Print Form and Print Grid.
    QAction* first = FormsToolbar->actions().value(0);
    QAction* close = AddToolbarItem(FormsToolbar, QStringLiteral("FormsCloseTBItem"), QStringLiteral("Close"),
                                    [this] { CloseFormClick(); });
    close->setToolTip(QStringLiteral("Exit"));
    close->setStatusTip(QStringLiteral("Leave this program"));
    QAction* printForm = AddToolbarItem(FormsToolbar, QStringLiteral("FormsPrintFormTBItem"), QStringLiteral("Print Form"),
                                        [this] { PrintFormClick(); });
    printForm->setToolTip(QStringLiteral("Print"));
    printForm->setStatusTip(QStringLiteral("Print a copy of this form"));
    QAction* printGrid = AddToolbarItem(FormsToolbar, QStringLiteral("FormsPrintGridTBItem"), QStringLiteral("Print Grid"),
                                        [this] { GridPrintButtonClick(); });
    printGrid->setToolTip(QStringLiteral("Print Grid"));
    printGrid->setStatusTip(QStringLiteral("Print a copy of the data in a screen grid"));
    // Moves the three new items to the front. Each is inserted before the same old first item, so
    // they end up in the order of this list. On a toolbar that was empty, that item is null and Qt
    // appends instead, which gives the same order.
    for (QAction* item : {close, printForm, printGrid}) {
        FormsToolbar->removeAction(item);
        FormsToolbar->insertAction(first, item);
    }
    // Goes in before the old first item, and so between Print Grid and the items the base had put
    // there.
    FormsToolbar->insertSeparator(first);
    FormsToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Item(QStringLiteral("StdReportsTBItem"))->setText(QStringLiteral("Reports"));
    Item(QStringLiteral("CustReportsTBItem"))->setVisible(false);
}

// The list is cleared first, so a second call does not double the jobs. The job names serve as
// keys: the base picks "Reports" for the report manager and compares with "Screen Prints" in its
// test print, so a renamed job must be renamed there too.
void TORVUMainForm::SetupPrinterJobs() {
    TtvnPrinterList& list = PrinterControl->PrinterList();
    list.Clear();
    //        job type                                 orient copies adjust test  duplex
    list.Add(QStringLiteral("Individual Official Receipts"), false, true, true, true, false);
    list.Add(QStringLiteral("Individual Misc Receipts"), true, true, true, true, false);
    list.Add(QStringLiteral("Reports"), true, true, false, false, true);
    list.Add(QStringLiteral("Form Letters"), true, false, false, false, false);
    list.Add(QStringLiteral("Job Slip Printer"), true, true, false, false, true);
    list.Add(QStringLiteral("Batch Official Receipts"), false, false, true, true, true);
    list.Add(QStringLiteral("Batch Misc Receipts"), false, true, true, true, false);
    list.Add(QStringLiteral("Individual Labels"), true, true, false, false, false);
    list.Add(QStringLiteral("Batch Labels"), true, false, false, false, false);
    list.Add(QStringLiteral("Checks"), true, false, false, false, false);
    list.Add(QStringLiteral("Screen Prints"), true, true, false, false, false);
    list.Add(QStringLiteral("Batch Alternate Receipts"), false, false, false, false, false);
    list.Add(QStringLiteral("Individual Alternate Receipts"), true, true, false, false, false);
    // Fonts are set in a second pass, because the rule depends on the job name alone and not on
    // the flags above.
    for (int i = 0; i < list.Count(); ++i) {
        TtvnPrinterListItem& item = list.Items(i);
        // True for "Batch Alternate Receipts" and "Individual Alternate Receipts". These get a
        // printer font for dot matrix and Arial for laser, while the other jobs use Segoe UI for
        // both.
        const bool alternate = item.JobType.contains(QLatin1String("Alternate"));
        QFont dotMatrix(alternate ? QStringLiteral("Roman 10cpi") : QStringLiteral("Segoe UI"));
        QFont laser(alternate ? QStringLiteral("Arial") : QStringLiteral("Segoe UI"));
        // The size is given in pixels, so pointSize() of these fonts returns -1 and code that
        // reads them must ask for pixelSize().
        dotMatrix.setPixelSize(13);
        laser.setPixelSize(13);
        item.DefaultDMFont = dotMatrix;
        item.DefaultLaserFont = laser;
    }
}

// --- creation and show

void TORVUMainForm::FormCreate() {
    // The base goes first, so the title and flags set below have the last word.
    TCustomOVMainForm::FormCreate();
    setWindowTitle(QStringLiteral("ORVU Ostrivo"));
    ATLSecurity = false;
    // Must be set before the window is shown, since FormShow reads it to decide on the maintenance
    // run.
    DoAutoDBMaint = true;
}

void TORVUMainForm::FormShow() {
    TCustomOVMainForm::FormShow();
    // Runs only when the database is behind: equal versions, or a database newer than the program,
    // open no maintenance screen.
    if (DoAutoDBMaint && RequiredDatabaseVersion() > CurrentDBVersion)
        DatabaseMaintenanceClick(false);
    // A single letter decides: "T", "true" and "TRUE" switch the item on, while "F", "False" and
    // an empty option do not. There is no branch that hides it, because the base may already have
    // shown it for WebDuesEnabled.
    if (OptionText(QStringLiteral("UseWebReferral")).toUpper().contains(u'T')) {
        Item(QStringLiteral("WebSite1"))->setVisible(true);
        Item(QStringLiteral("WebSite1"))->setEnabled(true);
    }
    // Keeps the answer as it stands at the show; the virtual call lets a derived layer's rule
    // decide. Code that needs the current state calls UserIsAdministrator instead of reading the
    // field.
    IsAdministrator = UserIsAdministrator();
}

bool TORVUMainForm::UserIsAdministrator() {
    TtvnDatabase& database = Database();
    // The role is asked only when the user name alone does not settle the matter.
    return IsDatabaseAdminUser(database.CurrentUserID()) || database.IsAdminRole();
}

// Both callers get the same modal screen here; the argument matters only to an override that
// treats a start from the menu differently.
void TORVUMainForm::DatabaseMaintenanceClick(bool /*fromMenu*/) {
    ShowModalScreen(QStringLiteral("TDBMaintenanceForm"), QStringLiteral("Database Maintenance"));
}

// --- the virtual operations

void TORVUMainForm::GetOVMainDir(QString& folder) { folder = WithSeparator(OptionText(QStringLiteral("OstrivoMainDir"))); }

// The panel receives two reader functions and looks up its options by name. The lambdas capture
// nothing, so they do not depend on this window staying alive.
void TORVUMainForm::SetDocumentManagerOptions(TDocumentManagerSettings& panel) {
    panel.UserFieldName = QStringLiteral("USER_ID");
    panel.DefaultUser = Database().CurrentUserID();
    panel.ReadOptions([](const QString& name) { return OptionText(name); }, [](const QString& name) { return OptionOn(name); },
                      UserDocumentDeleteAuthorized);
}

// The leading :: is needed: inside the class the bare name finds this method, which takes no
// argument, and not the free function that judges the State option.
bool TORVUMainForm::AreTheyInCanada() { return ::AreTheyInCanada(OptionText(QStringLiteral("State"))); }

void TORVUMainForm::GetDefaultTVNDirectoryPath(QString& path) {
    path = DeveloperReportsFolder(QCoreApplication::applicationFilePath(), QDir::homePath() + QStringLiteral("/tvn-dev"));
}

// Without an options form there are no settings to read, and scanning counts as off. Any
// CardScanAction other than 0 switches it on.
bool TORVUMainForm::BarCodeScanningEnabled() {
    const TINIForm* settings = TINIForm::Instance();
    return settings && settings->CardScanAction != 0;
}

// --- services

QString TORVUMainForm::PayRateSourceLetter() const { return ::PayRateSourceLetter(PayRateSource); }

QString TORVUMainForm::ImdStatusUrl() {
    QString root = TServiceEndpoints::Current().InternationalOfficeRoot;
    if (root.isEmpty())
        return {};
    // Strips however many slashes end the root, so "root//" and "root" both give
    // "root/OVX/ImdStatus". The test for an empty root comes before this, so an unset root does
    // not turn into a bare path.
    while (root.endsWith(u'/'))
        root.chop(1);
    return root + QStringLiteral("/OVX/ImdStatus");
}

// The try block covers the client's construction as well as the request, because the caller is
// promised an answer and no exception.
bool TORVUMainForm::IMDIsLiveAt(const QString& url) {
    try {
        if (url.isEmpty())
            return false;
        THttpClient client;
        // The caller waits for Get to return, so this limits how long a silent service can hold it
        // up.
        client.SetTimeoutSeconds(15);
        client.SetMaxReplyBytes(64 * 1024);  // a status word
        const THttpReply reply = client.Get(url);
        return ImdLiveFromReply(reply.status, reply.body);
    } catch (...) {
        return false;
    }
}

// Creates the data set on the first call and keeps it; the window owns it, and callers must not
// free the reference.
TClientDataSet& TORVUMainForm::CityStateZipBDS() {
    if (!cityStateZip_) {
        cityStateZip_ = std::make_unique<TtvnSQLDataSet>();
        cityStateZip_->SetDatabaseName(ProgramDatabaseName());
        cityStateZip_->SetSQL({QStringLiteral("SELECT CITY, STATE, ZIP, COUNTRY, ZIP5, PLUS_4, ISLAND_CODE"),
                               QStringLiteral("FROM CITY_STATE_ZIP")});
        // SetRange, FindKey and FindNearest in the look-up pass their values in this order, ZIP
        // first and then city. Changing the index means changing those calls.
        cityStateZip_->SetIndexFieldNames(QStringLiteral("ZIP;CITY"));
    }
    // Tested apart from the creation, so a set that was closed in the meantime is opened again.
    if (!cityStateZip_->Active())
        cityStateZip_->Open();
    return *cityStateZip_;
}

// Works in two stages: the first leaves the data set on the chosen row, the second copies that row
// into the target. Whoever changes a branch must keep the row current at its end, since the
// copying reads nothing else. A false result leaves the target untouched.
bool TORVUMainForm::GetZipLookupValue(const QString& zipValue, const QString& cityValue, TDataSet* targetDataset,
                                      TField* zipField, TField* plus4Field, TField* cityField, TField* stateField,
                                      TField* countryField, TField* islandField, bool forceDialog) {
    TClientDataSet& zips = CityStateZipBDS();
    bool result = false;
    if (!forceDialog) {
        // Limits the set to rows with exactly this ZIP. A ZIP shared by two cities counts 2 and an
        // unknown one counts 0; both give false, and the caller may ask again with the dialog.
        zips.SetRange({zipValue}, {zipValue});
        result = zips.RecordCount() == 1;
        // The city must be read while the range still holds the cursor on the single row, because
        // the current record need not survive lifting the range.
        const QString city = result ? zips.FieldByName(QStringLiteral("CITY"))->AsString() : QString();
        // Lifted on failure too, since the set is shared and the next search would otherwise see
        // only this ZIP.
        zips.CancelRange();
        // Goes back to the found row by its full key, so that the copying below reads the right
        // record.
        if (result)
            zips.FindKey({zipValue, city});
    } else {
        auto dialog = std::make_unique<TZipLookupDlg>(zips, this);
        if (dialog->PageControl1())
            dialog->PageControl1()->setCurrentWidget(dialog->GridTab());
        // Places the cursor on the typed ZIP and city or, failing that, on the next row in index
        // order, so the user starts near the place sought.
        zips.FindNearest({zipValue, cityValue});
        if (OnZipDialogShown)
            OnZipDialogShown(*dialog);
        result = dialog->exec() == QDialog::Accepted;
        // The dialog works on the same data set, so it is destroyed before the record is cancelled
        // or posted below.
        dialog.reset();
        // A dismissed dialog can leave a half-entered row behind. Cancelling it keeps the shared
        // set from staying in insert state.
        if (!result && zips.State() == dsInsert)
            zips.Cancel();
        // Only a newly added row needs saving; a row that was merely picked is already current and
        // goes straight to the copying.
        if (result && zips.State() == dsInsert) {
            // ZIP and city are noted before the post, because the duplicate branch throws the new
            // row away and then needs both to find the existing one.
            const QString zip = zips.FieldByName(QStringLiteral("ZIP"))->AsString();
            const QString city = zips.FieldByName(QStringLiteral("CITY"))->AsString();
            try {
                // Post completes the row in the local set, and ApplyChanges sends it to the
                // database. A duplicate can come to light in either step, so one handler covers
                // both.
                zips.Post();
                if (auto* sql = dynamic_cast<TtvnSQLDataSet*>(&zips))
                    sql->ApplyChanges(0, false);
            } catch (const std::exception& e) {
                const QString message = QString::fromUtf8(e.what());
                // A duplicate passes on to the recovery below; any other failure is raised with
                // its original text attached.
                if (!IsKeyViolation(e) && !MentionsKeyViolation(message))
                    throw EDatabaseError(QStringLiteral("New Zip information could not be saved: ") + message);
                // The ZIP and city are there already: that row is the one chosen.
                if (zips.State() == dsInsert)
                    zips.Cancel();
                // If the post went through and the database then refused the row, the set has left
                // insert state but still holds the change. Dropping it prevents the same row from
                // being sent again with the next save.
                if (auto* sql = dynamic_cast<TtvnSQLDataSet*>(&zips))
                    sql->CancelUpdates();
                // The existing row must also be in the loaded set, for the copying reads from
                // there. If it is not, the look-up ends in an error rather than with some other
                // row.
                if (!zips.FindKey({zip, city}))
                    throw EDatabaseError(QStringLiteral("New Zip information could not be saved (Dup not found): ") + message);
                // For information only: the result stays true and the existing row is copied.
                MessageDlg(QStringLiteral("This Zip and City combination already existed"), mtInformation, TMsgDlgButtons(mbOK));
            }
        }
    }
    // Without a target the call is a pure search; the row found stays current in CityStateZipBDS.
    if (!result || !targetDataset)
        return result;
    // An edit or insert the caller has already begun is carried on, not started anew.
    if (!targetDataset->IsEditing())
        targetDataset->Edit();
    const QString zip = zips.FieldByName(QStringLiteral("ZIP"))->AsString();
    if (zipField) {
        // The second argument tells the split whether there is a field of its own for the
        // extension. The extension is written only along with a ZIP field; a plus-4 field passed
        // alone stays as it was.
        const TZipParts parts = SplitZip(zip, plus4Field != nullptr);
        zipField->SetAsString(parts.zip);
        if (parts.hasPlus4)
            plus4Field->SetAsString(parts.plus4);
    }
    // Each target field is optional, and a null pointer leaves that value out.
    if (cityField)
        cityField->SetAsString(zips.FieldByName(QStringLiteral("CITY"))->AsString());
    if (stateField)
        stateField->SetAsString(zips.FieldByName(QStringLiteral("STATE"))->AsString());
    if (countryField)
        countryField->SetAsString(zips.FieldByName(QStringLiteral("COUNTRY"))->AsString());
    // Uses FindField, which gives null for an absent column where FieldByName would raise, so a
    // set without ISLAND_CODE still serves the rest.
    if (islandField)
        if (TField* island = zips.FindField(QStringLiteral("ISLAND_CODE")))
            islandField->SetAsString(island->AsString());
    return result;
}

// Gives 0 when no form appears and also when the form has not set the property, since an invalid
// value converts to 0.
int TORVUMainForm::OpenOfficerForm() {
    QApplication::processEvents();
    THourglass hourglass;
    RequireScreenClass(QStringLiteral("TOfficeChoiceForm"), QStringLiteral("Officers"));
    QWidget* form = ShowForm(QStringLiteral("TOfficeChoiceForm"));
    return form ? form->property("OfficeChoiceFormResult").toInt() : 0;
}

// Hands the insert to a member screen that is already open and does not create one. Without such a
// screen, or with one that lacks the interface, the user gets the message.
void TORVUMainForm::MemberSearchDlgInsertBtnClick() {
    if (QWidget* member = TFormUtility::GetForm(QStringLiteral("TMemberForm")))
        if (IMemberScreen* screen = ScreenInterface<IMemberScreen>(member)) {
            screen->InsertButtonClick();
            return;
        }
    MessageDlg(QStringLiteral("Feature is temporarily unavailable"), mtInformation, TMsgDlgButtons(mbOK));
}

void TORVUMainForm::PrinterControlDefaultAdjust(const QString& jobType, TField* top, TField* left) {
    double topValue = 0, leftValue = 0;
    // The offsets depend on the job and on whether the printer feeds by tractor. A job without
    // defaults leaves both fields as they are.
    if (!DefaultPrinterOffsets(jobType, PrinterControl->PrinterHelper().TractorFeeder(), topValue, leftValue))
        return;
    if (top)
        top->SetAsFloat(topValue);
    if (left)
        left->SetAsFloat(leftValue);
}

void TORVUMainForm::PrinterControlTestPrint(const QString& jobType) {
    // The base handles "Screen Prints" and returns for other jobs, so at most the receipt jobs go
    // on below.
    TCustomOVMainForm::PrinterControlTestPrint(jobType);
    if (!IsReceiptJob(jobType))
        return;
    THourglass hourglass;
    // Raised instead of returning quietly, so the person does not wait for paper that will not
    // come.
    if (!TestReceiptPrinter())
        throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("Receipt printing (the test receipt of \"") + jobType +
                                                 QStringLiteral("\")")));
    TestReceiptPrinter()(jobType);
}

// --- commands

void TORVUMainForm::CardScanSettingsClick() {
    // Asked through a virtual method that answers false here, so the message appears only when a
    // derived layer detects a session.
    if (InRemoteSession()) {
        MessageDlg(QStringLiteral("Card Scanning features are disabled when ") + ApplicationMsgName +
                       QStringLiteral(" is running in a remote session."),
                   mtWarning, TMsgDlgButtons(mbOK));
        return;
    }
    ShowModalScreen(QStringLiteral("TCardScanOptionsForm"), QStringLiteral("ORVU Card Scan Settings"));
}

void TORVUMainForm::MonthEnd1Click() {
    RequireScreenClass(QStringLiteral("TPerCapitaPrepForm"), QStringLiteral("Month End"));
    // A guarded pointer, because the form may be deleted while its dialog runs; the pointer then
    // becomes null and the clean-up below has nothing to do.
    QPointer<QWidget> form = TFormUtility::CreateOrReadForm(QStringLiteral("TPerCapitaPrepForm"));
    // Frees the form on each way out, exceptions included. It holds a reference to the pointer
    // above and must therefore be declared after it. The destructor runs at the end of the method,
    // so AfterMonthEnd is called before this clean-up.
    struct TFree {
        QPointer<QWidget>& form;
        ~TFree() { delete form.data(); }
    } freeAfter{form};
    if (IPerCapitaPrepScreen* screen = ScreenInterface<IPerCapitaPrepScreen>(form)) {
        // The version is handed over first, so it is in place when the form initialises.
        screen->SetVersionNumber(QStringLiteral("4.1"));
        screen->InitializeMonthEndForm();
    }
    // Takes off one override cursor, so the dialog does not open under an hourglass; Qt ignores
    // the call when none is set.
    QApplication::restoreOverrideCursor();
    // Stays 0, the same value as a rejected dialog, if the form is gone or is not a dialog.
    int result = 0;
    if (auto* dialog = qobject_cast<QDialog*>(form.data()))
        result = dialog->exec();
    // Does nothing in this layer; it is the place where a derived one reacts to the outcome.
    AfterMonthEnd(result);
}
