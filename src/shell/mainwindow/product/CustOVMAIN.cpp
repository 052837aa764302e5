/*
 * Runs the product's main window between the general framework and the edition layers. The show
 * prepares toolbars and menu items and then starts a one-shot timer, whose handler restores the
 * toolbar layout, applies resource limits, runs the period start-up and opens the screens chosen
 * in the options. Commands find screens by class name in the form registry and talk to them
 * through interfaces, so this code is not tied to the screen classes. The larger commands share
 * the flag InTBButtonClick, which drops a click that arrives while an earlier one is still at
 * work. The reconciler, which keeps the member and payment screens in step, learns of the closing
 * through its own flag.
 */
#include "shell/mainwindow/product/CustOVMAIN.h"


#include "components/printing/tvnPrinter.h"
#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "framework/options/CustMainOption.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/registry/Formutil.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "shell/datamodule/CustData.h"
#include "shell/mainwindow/AutoBatchRuns.h"
#include "shell/mainwindow/CommandScopes.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "shell/options/MainOption.h"
#include "shell/options/OptionAccessor.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <stdexcept>

namespace {

// These names are used for the registry and, for the payment screen, are also compared with the
// class name Qt reports. They must match the real class names letter for letter.
const QString kMemberForm = QStringLiteral("TMemberForm");
const QString kDuesForm = QStringLiteral("TDuesActivityForm");
const QString kDuesData = QStringLiteral("TDuesActivityDataForm");

}  // namespace

// Built once and handed out by reference. MissingProductScreens walks through it, so a screen
// opened by a new menu command goes unchecked until its class is entered here.
const QStringList& TCustomOVMainForm::ProductScreenClasses() {
    static const QStringList classes = {
        QStringLiteral("TDuesActivityForm"), QStringLiteral("TMemberForm"), QStringLiteral("TCommitteeChoiceForm"),
        QStringLiteral("TCommitteeEditForm"), QStringLiteral("TEmployerChoiceForm"), QStringLiteral("TEmployerEditForm"),
        QStringLiteral("TWorksiteEditForm"), QStringLiteral("TBuildingEditForm"), QStringLiteral("TWorkAreaEditForm"),
        QStringLiteral("TDirectoryForm"), QStringLiteral("TMemberContactForm"), QStringLiteral("TSkillChoiceForm"),
        QStringLiteral("TSkillEditForm"), QStringLiteral("TCodeChoiceForm"), QStringLiteral("TCodeEditForm"),
        QStringLiteral("TChargeEntryForm"), QStringLiteral("TAutoChargeChoiceForm"), QStringLiteral("TAutoChargeEntryForm"),
        QStringLiteral("TBatchNGoForm"), QStringLiteral("TMainOptionForm"), QStringLiteral("TApplyPaymentsForm"),
        QStringLiteral("TAutoActivityChoiceForm"), QStringLiteral("TAutoActivityEditForm"), QStringLiteral("TEventChoiceForm"),
        QStringLiteral("TEventEditForm"), QStringLiteral("TOfficeChoiceForm"), QStringLiteral("TOfficeEditForm"),
        QStringLiteral("TAutoCheckChoiceForm"), QStringLiteral("TAutoCheckEditForm"), QStringLiteral("TAutoHistoryChoiceForm"),
        QStringLiteral("TAutoHistoryEditForm"), QStringLiteral("TtvnDirectorySearchForm"), QStringLiteral("TDivisionChoiceForm"),
        QStringLiteral("TCountryEditForm"), QStringLiteral("TStateEditForm"), QStringLiteral("TDivisionTypeEditForm"),
        QStringLiteral("TDivisionEditForm"), QStringLiteral("TGeneratorChoiceForm"), QStringLiteral("TGeneratorEditForm"),
        QStringLiteral("TReminderChoiceForm"), QStringLiteral("TReminderEditForm"), QStringLiteral("TReminderForm"),
        QStringLiteral("TNoticeChoiceForm"), QStringLiteral("TNoticeEditForm"), QStringLiteral("TTaskForm"),
        QStringLiteral("TTaskEditForm"), QStringLiteral("TPhotoDisplayForm"), QStringLiteral("TReportManagerForm"),
        QStringLiteral("TAutoReportChoiceForm"), QStringLiteral("TAutoReportEditForm"), QStringLiteral("TAutoExportChoiceForm"),
        QStringLiteral("TAutoExportEditForm"), QStringLiteral("TAutoVerifyChoiceForm"), QStringLiteral("TAutoVerifyEditForm"),
        QStringLiteral("TLabelWizardForm"), QStringLiteral("TMemberForm2"), QStringLiteral("TChargesBatchesForm"),
        QStringLiteral("TDelOldHistoryForm"), QStringLiteral("TChargeEditChoiceForm"), QStringLiteral("TChargeTypeEditForm"),
        QStringLiteral("TChargeItemEditForm"), QStringLiteral("TChargeEditForm"), QStringLiteral("TAutoLetterChoiceForm"),
        QStringLiteral("TAutoLetterEditForm"), QStringLiteral("TMergeMemberForm"), QStringLiteral("TEducationTreeForm"),
        QStringLiteral("TSequenceForm"), QStringLiteral("TSessionForm"), QStringLiteral("TClassSessionForm"),
        QStringLiteral("TClassTypeForm"), QStringLiteral("TOrgEventChoiceForm"), QStringLiteral("TOrgEventEditForm"),
        // Opened by the product's menus without being in the list of classes above.
        QStringLiteral("TDuesActivityDataForm"), QStringLiteral("TProcessForm"), QStringLiteral("TFlexImportForm"),
        QStringLiteral("TEmailSyncForm"), QStringLiteral("TFormStackForm"), QStringLiteral("TUpdateDistrictDlg"),
        QStringLiteral("TChargePropertyManagerDlg"), QStringLiteral("TWebModifyEditorForm"),
    };
    return classes;
}

// Returns the unregistered classes in the order of the list; an empty result means that each
// listed screen can be created.
QStringList TCustomOVMainForm::MissingProductScreens() {
    QStringList missing;
    for (const QString& className : ProductScreenClasses())
        if (!IsFormClassRegistered(className))
            missing << className;
    return missing;
}

TCustomOVMainForm::TCustomOVMainForm(QWidget* parent) : TCustomMainForm(parent) {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One millisecond is just long enough to leave the current call: the handler runs when control
    // is back in the event loop, not during the show itself. StartupCheck starts the timer, not
    // this constructor.
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);
    // Goes through RunCommand like a menu command, so an exception from the start-up work is dealt
    // with there and does not escape into Qt's event loop.
    connect(Timer1, &QTimer::timeout, this, [this] { RunCommand([this] { Timer1Timer(); }); });
    BuildProductMenus();
    BuildFormsToolbar();
    // A default that a derived constructor may replace; the union edition does so with a handler
    // that still reaches this class's method.
    PrinterControl->OnTestPrint = [this](const QString& jobType, TField*, TField*, TtvnPrinterListItem*, TClientDataSet*) {
        RunCommand([this, jobType] { PrinterControlTestPrint(jobType); });
    };
}

TCustomOVMainForm::~TCustomOVMainForm() {
    // Set here as well as in FormClose, because a window can be destroyed without having been
    // closed. It must happen before the members and the base window are torn down.
    reconciler_.Closing = true;
}

// Only tests the flag and does not set it. A command that gets true must at once create a
// TFlagScope on InTBButtonClick, which sets the flag and clears it on leaving.
bool TCustomOVMainForm::EnterGuarded() { return !InTBButtonClick; }

// --- creation and show

void TCustomOVMainForm::FormCreate() {
    TCustomMainForm::FormCreate();
    // Starts with no command running; a flag left set would make the guarded commands return
    // without doing anything.
    InTBButtonClick = false;
}

void TCustomOVMainForm::FormShow() {
    // The base show comes first, and the steps below adjust what it has set up. StartupCheck
    // stands near the end, because it starts the timer for the rest of the start-up.
    TCustomMainForm::FormShow();
    // The handler runs although the options form is not being closed here. Without an options form
    // the step is skipped.
    if (TCustomMainOptionForm* optionForm = GlobalOptionForm())
        optionForm->RunCloseHandler();
    SetHeaderTypes();
    SetupTBButtons();
    // Looks for at least one visible item, so that an empty strip is not shown. A visible
    // separator counts as an item too.
    bool anyFormsItem = false;
    for (QAction* item : FormsToolbar->actions())
        anyFormsItem = anyFormsItem || item->isVisible();
    // Asks isVisibleTo because isVisible would also be false while the main window itself is
    // hidden. A toolbar that was switched off stays off, even when it has visible items.
    FormsToolbar->setVisible(FormsToolbar->isVisibleTo(this) && anyFormsItem);
    // Only switches the item on; with the option off it keeps the state it had.
    if (OptionOn(QStringLiteral("WebDuesEnabled"))) {
        Item(QStringLiteral("WebSite1"))->setVisible(true);
        Item(QStringLiteral("WebSite1"))->setEnabled(true);
    }
    // Works in both directions, unlike the web site item above: switching the option off hides the
    // entry at the next show.
    Item(QStringLiteral("ManageExternalEmails1"))->setVisible(OptionOn(QStringLiteral("EnableExternalEmailMgmt")));
    // Must be set before StartupCheck, which starts the timer only while it is true.
    IsFirstTime = true;
    if (auto* optionForm = GlobalMainOptionForm())
        optionForm->IsFirstTime = true;
    StartupCheck();
    // Existence is asked first, so an option list without this entry leaves the item in its
    // present state.
    if (OptionExists(QStringLiteral("FormStackEnabled")) && OptionOn(QStringLiteral("FormStackEnabled")))
        Item(QStringLiteral("FormStack1"))->setVisible(true);
}

void TCustomOVMainForm::StartupCheck() {
    // The gates run on each call, not just the first, and before the timer is started.
    StartupGates();
    if (IsFirstTime) {
        // Leaves IsFirstTime true, so a later call can still start the timer once the options form
        // is there.
        if (!GlobalOptionForm())
            return;
        // A provisional answer. The timer's handler replaces it with the result of PeriodStartup,
        // or leaves it when that step does not apply.
        PeriodStartupOK = true;
        Timer1->start();
    }
    // Cleared after the timer has started, so a second call repeats the gates but not the start-up
    // work.
    IsFirstTime = false;
}

void TCustomOVMainForm::Timer1Timer() {
    // The timer is single-shot already; the stop also covers a call that did not come from the
    // timer.
    Timer1->stop();
    {
        // Lives in a block of its own, so the registry object is gone before any message or screen
        // opens. If the key cannot be opened, the toolbars stay where the constructor and the show
        // have put them.
        TRegistry registry;
        if (registry.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\TVN\\Ostrivo\\Toolbars")))
            restoreState(registry.ReadBinaryData(QStringLiteral("State")));
    }
    // The registry's limits are 16-bit values: a value outside them is not applied, and the rest of
    // the start-up goes on.
    QStringList outOfRange;
    // Applies one option or notes it as refused. A value of 65535 is taken; 70000 for
    // MaximumMemoryLoad is listed as "MaximumMemoryLoad (70000)" and the old limit stays in force.
    auto limit = [&](const char* option, int& target) {
        const int value = OptionInt(QString::fromLatin1(option));
        if (value < 0 || value > 65535)
            outOfRange << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(option)).arg(value);
        else
            target = value;
    };
    if (TFormUtility* registry = FormUtility()) {
        limit("MinimumResources", registry->MinimumResources);
        limit("MaximumMemoryLoad", registry->MaximumMemoryLoad);
    }
    // Shown once after both limits were tried, so two bad values make one message and not two.
    if (!outOfRange.isEmpty())
        MessageDlg(QStringLiteral("These options lie outside 0 to 65535 and were not applied: ") +
                       outOfRange.join(QStringLiteral(", ")) + QStringLiteral("."),
                   mtWarning, TMsgDlgButtons(mbOK));
    TMainOptionForm* optionForm = GlobalMainOptionForm();
    // Gathers the automatic openings in one object, because they run from two places below: after
    // a normal period start-up and after a failed one.
    struct TAutoStarts {
        TCustomOVMainForm& main;
        TMainOptionForm* options;
        void Run() {
            if (options)
                options->AutoStart();
            auto open = [this](const char* option, const char* item) {
                // The option alone is not enough: the menu item must be available too, so the
                // start-up does not open a screen the user could not open from the menu.
                if (main.OptionOn(QString::fromLatin1(option)) && main.MenuItemAvailable(main.Item(QString::fromLatin1(item))))
                    main.RunItemCommand(QString::fromLatin1(item));
            };
            open("TaskStartup", "ToDo1");
            open("ReminderStartup", "Reminders1");
            open("MemberStartup", "Members1");
            // Called directly and not through the menu item, in order to pass false: at start-up
            // the user is not to be told that there is nothing to process.
            if (main.OptionOn(QStringLiteral("ProcessStartup")) && main.MenuItemAvailable(main.Item(QStringLiteral("Processes1"))))
                main.ProcessesClick(false);
        }
    } autoStarts{*this, optionForm};
    // On a practice database's first login, or without an options form, PeriodStartup is skipped
    // and PeriodStartupOK keeps the true from StartupCheck.
    try {
        if (!IsPracticeFirstLogin() && optionForm)
            PeriodStartupOK = optionForm->PeriodStartup(true);
    } catch (...) {
        // A failed period start-up does not cost the user the chosen screens: they open first, and
        // then the error goes on to RunCommand. PeriodStartupOK is not assigned in that case.
        autoStarts.Run();
        throw;
    }
    autoStarts.Run();
}

void TCustomOVMainForm::AddOptionsToValidationList() {
    // Keeps the base's own entries; the names below are added to them.
    TCustomMainForm::AddOptionsToValidationList();
    TCustomMainOptionForm* optionForm = GlobalOptionForm();
    if (!optionForm)
        return;
    // These options hold folders. A new folder option joins the validation only when its name is
    // added here.
    for (const char* name : {"StandardReportDirectory", "CustomReportDirectory", "AddedReportDirectory",
                             "BackupFolderLocalName", "DocumentSearchDirectory", "DocumentStorageDirectory",
                             "ExportFormatDirectory", "ImportExportDirectory", "LabelDirectory", "LabelTemplateDirectory",
                             "PhotoStorageDirectory", "QueryDirectory", "ReportDataTemplateDirectory"})
        optionForm->Options->AddToValidationList(QString::fromLatin1(name));
}

// Extends the base step with the product's own buttons. The show calls it after the base show, so
// the copies reflect the menu items as they are then.
void TCustomOVMainForm::SetupTBButtons() {
    TCustomMainForm::SetupTBButtons();
    struct TPair {
        const char* toolbarItem;
        const char* menuItem;
        const char* parentMenu;
    };
    // Each entry names the toolbar item, the menu item it copies from and the menu above that
    // item. The names are looked up at run time, so a misspelt one is not noticed by the compiler.
    for (const TPair& pair : {TPair{"MemberTBItem", "Members1", "MemberForms"}, TPair{"PaymentTBItem", "Payments1", "Dues1"},
                              TPair{"BatchTBItem", "Batches1", "Dues1"},
                              TPair{"StdReportsTBItem", "StandardReports1", "Reports1"},
                              TPair{"CustReportsTBItem", "CustomReports1", "Reports1"},
                              TPair{"OptionsTBItem", "Options1", "Tools1"}})
        CopyMenuItemToToolbarItem(Item(QString::fromLatin1(pair.toolbarItem)), Item(QString::fromLatin1(pair.menuItem)),
                                  Item(QString::fromLatin1(pair.parentMenu)));
}

bool TCustomOVMainForm::FormCloseQuery() {
    // The payment screen settles its pending transaction before the program ends.
    for (QMdiSubWindow* sub : ClientArea->subWindowList())
        if (sub->widget() && sub->widget()->inherits("TCustDuesActivityForm")) {
            // inherits() compares class names along the whole ancestry, so an edition's own
            // payment screen derived from TCustDuesActivityForm is found as well. The search ends
            // with the first one, and the loop is left at once because closing may change the
            // window list.
            sub->widget()->close();
            break;
        }
    return true;
}

void TCustomOVMainForm::FormClose() {
    // Set before the base closes anything, so the reconciler already knows of the closing while
    // the base does its part.
    reconciler_.Closing = true;
    TCustomMainForm::FormClose();
}

// --- the member and payment screens

void TCustomOVMainForm::MembersClick() {
    // Drops a repeated click while an earlier command is still working, for instance while its
    // search waits for the user.
    if (!EnterGuarded())
        return;
    TFlagScope guard(InTBButtonClick);
    QAction* members = Item(QStringLiteral("Members1"));
    if (!MenuItemAvailable(members))
        return;
    RequireScreenClass(kMemberForm, QStringLiteral("Members"));
    TRedrawLock lock(*this);
    // Enables the toolbar button again on each way out from here, exceptions included. The returns
    // above happen before this object exists and do not touch the button.
    struct TButtonBack {
        TCustomOVMainForm& main;
        ~TButtonBack() {
            if (QAction* button = main.Item(QStringLiteral("MemberTBItem")))
                button->setEnabled(true);
        }
    } buttonBack{*this};
    THourglass hourglass;
    // Tells whether this click created the screen. Only then may it be closed when the search
    // finds nobody; a screen the user already had open stays. Closing can free the form by itself,
    // so IsFormFreed is asked before FreeForm, or the form would be freed twice.
    bool newlyCreated = false;
    QWidget* form = TFormUtility::CreateOrShowForm(kMemberForm, Qt::WindowNoState, true, newlyCreated);
    if (auto* member = ScreenInterface<IMemberScreen>(form)) {
        // Pending changes to the member on screen are saved before the search moves to another
        // record.
        member->VerifyAddressAndApplyUpdates();
        member->GetMemberRecord(QStringLiteral("SEARCHANDGO"));
        // Comes after the search, so the buttons match the member now loaded.
        member->UpdateButtonState();
        // A member screen opened for a search that found nobody goes again.
        if (newlyCreated && !member->HasCurrentMember() && FormWindow(form)->close() && !IsFormFreed(form))
            FreeForm(form);
    }
}

void TCustomOVMainForm::MemberForm2Click() {
    // Takes the same steps as MembersClick for the second member screen, but without the click
    // flag, and the screen remains open when the search finds nobody.
    if (!MenuItemAvailable(Item(QStringLiteral("MemberForm21"))))
        return;
    RequireScreenClass(QStringLiteral("TMemberForm2"), QStringLiteral("Member Form 2"));
    TRedrawLock lock(*this);
    THourglass hourglass;
    if (auto* member = ScreenInterface<IMemberScreen>(ShowForm(QStringLiteral("TMemberForm2")))) {
        member->VerifyAddressAndApplyUpdates();
        member->GetMemberRecord(QStringLiteral("SEARCHANDGO"));
        member->UpdateButtonState();
    }
}

void TCustomOVMainForm::ShowMemberFormClick() {
    // An open member screen is only brought forward and keeps its record; without one, the full
    // command runs, search included.
    if (TFormUtility::GetForm(kMemberForm))
        ShowForm(kMemberForm);
    else
        MembersClick();
}

void TCustomOVMainForm::OpenDuesActivityForm() {
    // Raises a clear message before anything is created if the screen's class is not registered.
    RequireScreenClass(kDuesForm, QStringLiteral("Payments"));
    // The data form is created ahead of the payment screen, so it is there when that screen
    // starts. An unregistered data form is passed over without an error.
    if (!TFormUtility::GetForm(kDuesData) && IsFormClassRegistered(kDuesData))
        TFormUtility::CreateOrReadForm(kDuesData);
    // Must be read before ShowForm, which creates the screen; afterwards the answer would be true
    // in either case.
    const bool existed = TFormUtility::GetForm(kDuesForm) != nullptr;
    QAction* payments = Item(QStringLiteral("Payments1"));
    // With the main window hidden or the menu item disabled, no screen is shown, and the steps
    // below work only on one that is there.
    if (isVisible() && payments && payments->isEnabled())
        ShowForm(kDuesForm);
    // A screen that was open before keeps its batch and its position; only a new one is led to the
    // last batch.
    if (existed)
        return;
    auto* screen = ScreenInterface<IDuesActivityScreen>(TFormUtility::GetForm(kDuesForm));
    if (!screen)
        return;
    // StartWithNoTrans must follow in both cases. If the last batch cannot be opened, the screen
    // is still put into its state without a transaction before the error is passed on.
    try {
        screen->OpenBatch(DataModule().GetLastBatchID(), true);
    } catch (...) {
        screen->StartWithNoTrans();
        throw;
    }
    screen->StartWithNoTrans();
}

// Passes the call on unchanged. The screens go through the main window because the reconciler and
// its closing flag live here.
void TCustomOVMainForm::KeepMemberAndDuesReconciled(QWidget* senderForm, bool saving, int memberTableID, bool editing) {
    reconciler_.Reconcile(senderForm, saving, memberTableID, editing);
}

void TCustomOVMainForm::PaymentsClick() {
    if (!EnterGuarded())
        return;
    // The flag is held until the method returns, so it also covers the opening of the last batch.
    TFlagScope guard(InTBButtonClick);
    if (MenuItemAvailable(Item(QStringLiteral("Payments1"))))
        OpenDuesActivityForm();
}

void TCustomOVMainForm::BatchesClick() {
    if (!EnterGuarded())
        return;
    TFlagScope guard(InTBButtonClick);
    // Asks for a visible window and an enabled item, the same condition under which
    // OpenDuesActivityForm shows its screen.
    QAction* batches = Item(QStringLiteral("Batches1"));
    if (isVisible() && batches->isEnabled())
        ShowScreen(QStringLiteral("TBatchNGoForm"), QStringLiteral("Batches"));
}

// --- automatic batches by code

void TCustomOVMainForm::RunAutoBatch(QChar processCode, const QString& kindName, const QString& code,
                                     const QString& kind) {
    // Finds the run by its letter; the readable name is there for the message if none is
    // installed. The result is a reference, so there is no null to test here.
    const TAutoBatchRun& run = RequireAutoBatchRun(processCode, kindName);
    // A run that offers no check is treated like an unknown code. For the activity "X1" the
    // message begins "Batch Activity (X1) has not been properly set up".
    if (!run.HasDefinition || !run.HasDefinition(code))
        throw std::runtime_error(
            (kind + QStringLiteral(" (") + code + QStringLiteral(") has not been properly set up.  Please call for support."))
                .toStdString());
    // A run the person cancels ends quietly.
    try {
        // Only EAbort is swallowed; any other exception leaves the method and reaches the caller.
        run.Run(code);
    } catch (const EAbort&) {
    }
}

void TCustomOVMainForm::RunMeAnAutoActivity(const QString& code) {
    // The letter must be the one under which the activity run was installed; charges use the same
    // route with their own letter.
    RunAutoBatch(u'A', QStringLiteral("Automatic Activities"), code, QStringLiteral("Batch Activity"));
}

void TCustomOVMainForm::RunMeAnAutoCharge(const QString& code) {
    RunAutoBatch(u'C', QStringLiteral("Automatic Charges"), code, QStringLiteral("Batch Charge"));
}

// --- the other commands

void TCustomOVMainForm::DirectoryClick() {
    // The class is checked before the redraw lock and the hourglass are set, so a message about it
    // appears on a normal screen.
    RequireScreenClass(QStringLiteral("TDirectoryForm"), QStringLiteral("Directory"));
    TRedrawLock lock(*this);
    THourglass hourglass;
    if (auto* directory = ScreenInterface<IDirectoryScreen>(ShowForm(QStringLiteral("TDirectoryForm"))))
        directory->GetDirectoryRecord(QStringLiteral("SEARCHANDGO"));
}

void TCustomOVMainForm::ProcessesClick(bool askedByUser) {
    RequireScreenClass(QStringLiteral("TProcessForm"), QStringLiteral("Processes"));
    // The form of the last scan is removed first, so the scan starts on a new one and not on old
    // results. Deleting null on the first call does nothing.
    delete processForm_.data();
    processForm_ = TFormUtility::CreateOrReadForm(QStringLiteral("TProcessForm"));
    if (auto* scheduler = ScreenInterface<IProcessScheduler>(processForm_.data())) {
        // Set before the scan, which is when the answer is needed. At start-up the argument is
        // false and an empty scan stays silent.
        if (askedByUser)
            scheduler->SetNotifyIfNothing(true);
        scheduler->ScanProcesses();
    }
}

void TCustomOVMainForm::FlexImportClick() {
    // Counts the two tables in Firebird's system catalogue, where unquoted names are stored in
    // capitals. The feature needs both: with only one of them the count is 1, and the user gets
    // the message instead of the import.
    const int tables = SelectOne(Database(), QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME in "
                                                            "('IMPORT_SPECIFICATION', 'IMPORT_SPECIFICATION_DETAIL')"))
                           .toInt();
    if (tables < 2) {
        ShowMessage(QStringLiteral("The flex import feature has not been enabled.  Please contact TVR Support."));
        return;
    }
    ShowModalScreen(QStringLiteral("TFlexImportForm"), QStringLiteral("Flex Import"));
}

void TCustomOVMainForm::StandardReports1Click() {
    if (!MenuItemAvailable(Item(QStringLiteral("StandardReports1"))))
        return;
    RequireScreenClass(QStringLiteral("TReportManagerForm"), QStringLiteral("Standard Reports"));
    // The printer job is chosen before the screen opens, and if that fails the report manager
    // stays closed. The name must match an entry in the printer job list.
    if (SelectPrinterJob(QStringLiteral("Reports")))
        ShowForm(QStringLiteral("TReportManagerForm"));
}

void TCustomOVMainForm::OptionsClick() {
    // The options dialog runs outside the guard; only the follow-up below is held back while
    // another command is busy.
    TCustomMainForm::OptionsClick();
    if (!EnterGuarded())
        return;
    TFlagScope guard(InTBButtonClick);
    // Lets an open payment data form read its global values again after the options may have
    // changed. Without that form there is nothing to renew.
    if (auto* data = ScreenInterface<IDuesActivityData>(TFormUtility::GetForm(kDuesData)))
        data->InitializeGlobals();
}

void TCustomOVMainForm::RefreshFormClick() {
    QWidget* active = ActiveChildForm();
    // Compares the exact class name, so a derived payment screen is not exempted here. With no
    // active screen the base command decides what to do.
    if (active && QString::fromLatin1(active->metaObject()->className()) == kDuesForm)
        return;
    TCustomMainForm::RefreshFormClick();
}

void TCustomOVMainForm::RecordsMenuOpening() {
    TCustomMainForm::RecordsMenuOpening();
    QWidget* active = ActiveChildForm();
    // Mirrors the test in RefreshFormClick, so the menu does not offer what the command would
    // ignore. Change both together.
    Item(QStringLiteral("RefreshForm1"))
        ->setEnabled(active && QString::fromLatin1(active->metaObject()->className()) != kDuesForm);
}

void TCustomOVMainForm::ToolbarsMenuOpening() {
    // The ticks are taken from the toolbars themselves when the menu opens, since the restored
    // layout and the show can change them without going through the menu.
    Item(QStringLiteral("StandardToolbar1"))->setChecked(StandardToolbar->isVisible());
    Item(QStringLiteral("FormsToolbar1"))->setChecked(FormsToolbar->isVisible());
    const int zoomMode = OptionInt(QStringLiteral("ZoomMode"));
    // Only the zoom modes 3 and 4 offer the toolbar. This overrides the hidden state that an
    // edition may have set while building its menus.
    Item(QStringLiteral("Zoom1"))->setVisible(zoomMode == 3 || zoomMode == 4);
    Item(QStringLiteral("Zoom1"))->setChecked(ZoomToolbar->isVisible());
}

void TCustomOVMainForm::ToggleToolbar(QToolBar* toolbar, QAction* item) {
    // Qt has already switched the tick when the command runs, so the tick says what the user
    // wants. Reading the visibility back afterwards keeps the tick true to what really happened.
    toolbar->setVisible(item->isChecked());
    item->setChecked(toolbar->isVisible());
}

void TCustomOVMainForm::OtherMenuOpening() {
    // Either option is enough to open the menu entry; the status tip changes along with it, so the
    // user can see why it is grey.
    const bool enabled = OptionOn(QStringLiteral("BatchDivisionEnabled")) || OptionOn(QStringLiteral("BatchAddressEnabled"));
    QAction* verification = Item(QStringLiteral("Verification1"));
    verification->setEnabled(enabled);
    verification->setStatusTip(enabled ? QStringLiteral("Correction of addresses and political divisions")
                                       : QStringLiteral("Correction of addresses and political divisions. Must be "
                                                        "enabled in Options."));
}

void TCustomOVMainForm::MemberPopupOpening() {
    QAction* members = Item(QStringLiteral("Members1"));
    QAction* second = Item(QStringLiteral("MemberForm21"));
    QAction* search = Item(QStringLiteral("SearchForAMember1"));
    QAction* another = Item(QStringLiteral("StartAnotherMemberForm1"));
    // The popup entries follow their counterparts in the main menu each time it opens, so a right
    // or option that changes those items needs no second rule here.
    search->setEnabled(members->isEnabled());
    search->setVisible(members->isVisible());
    another->setEnabled(second->isEnabled());
    another->setVisible(second->isVisible());
}

void TCustomOVMainForm::PrinterControlTestPrint(const QString& jobType) {
    // Only the screen print has a test at this level; an edition calls this method first and then
    // adds its own jobs.
    if (jobType != QLatin1String("Screen Prints"))
        return;
    TtvnOptionItem* special = FindOption(QStringLiteral("SpecialFormPrinting"));
    // The test begins with the special method off. If the user confirms the first print, the
    // option stays off; otherwise it is switched on and the form printed again.
    special->SetAsBoolean(false);
    PrintScreenClick(this);
    if (MessageDlg(QStringLiteral("Did the form print correctly? (Click NO if a blank page printed!)"), mtConfirmation,
                   mbYesNo) == mrYes)
        return;
    // Remains on whatever the second answer is; a No there only adds the advice to ask for
    // support.
    special->SetAsBoolean(true);
    PrintScreenClick(this);
    if (MessageDlg(QStringLiteral("Did the form print correctly this time?"), mtConfirmation, mbYesNo) == mrNo)
        MessageDlg(QStringLiteral("Please contact your Network Administrator for Technical Support"), mtInformation,
                   TMsgDlgButtons(mbOK));
}

// Needs no click guard of its own code: ShowScreen gets the class name and the title to use for
// the screen.
void TCustomOVMainForm::Employers1Click() { ShowScreen(QStringLiteral("TEmployerChoiceForm"), QStringLiteral("Employers")); }

void TCustomOVMainForm::MemberContacts1Click() {
    ShowScreen(QStringLiteral("TMemberContactForm"), QStringLiteral("Member Contacts"));
}

void TCustomOVMainForm::ChargesandRates1Click() {
    ShowScreen(QStringLiteral("TChargeEditChoiceForm"), QStringLiteral("Charges and Rates"));
}

// Opens the report tool for editing rather than printing, as the raEdit argument says.
void TCustomOVMainForm::AdvancedReport3Click() { OpenReport(rtReportBuilder, raEdit, rkReport, false); }

// Raises instead of doing nothing, so the user learns why the command has no effect. The text
// passed ends in "is" because NotAvailableText completes the sentence.
void TCustomOVMainForm::CrystalReportsClick() {
    throw ENotAvailableHere(NotAvailableText(QStringLiteral("Crystal Reports is")));
}
