// The express layer's menus, toolbar items and commands: the edition's screens, the referral menu, the
// imports, the switch to the database owner around maintenance and the spare fields, and the
// commands that cannot run on this system saying so.
#include "shell/mainwindow/edition/ORVUEXPMain.h"

#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "framework/forms/FormStyle.h"
#include "framework/options/CustMainOption.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/registry/Formutil.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/administration/AdministrationContext.h"
#include "shell/datamodule/OVEXPdata.h"
#include "shell/datamodule/data.h"
#include "shell/options/MainOption.h"
#include "shell/lookup/LookupDataModule.h"
#include "shell/mainwindow/CommandScopes.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "shell/maintenance/CustDBMaintenance.h"
#include "shell/maintenance/DBMaintenance.h"
#include "framework/scaling/DPIUtil.h"
#include "shell/maintenance/MaintenanceRun.h"
#include "shell/monitor/UserMonitorForm.h"
#include "shell/options/OVXMainOption.h"
#include "shell/options/OptionAccessor.h"
#include "shell/users/ConnectionLogin.h"
#include "shell/users/DatabaseUsers.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {


}  // namespace

// Runs in two modes side by side: items that already exist are looked up by name and renamed,
// hidden, disabled or given another command, while the edition's own items are added with the
// lambdas below. Names are the only link between this method and the existing items, so a name
// changed elsewhere must change here too. Statement order matters, because added items land in the
// menu in the order they are created.
void TORVUEXPMainForm::BuildExpressMenus() {
    auto item = [this](const char* name) { return Item(QString::fromLatin1(name)); };
    // A name that finds no item is passed over silently, here and in off and caption, so a
    // misspelled name shows no error; the item simply keeps its old state.
    auto hide = [&](const char* name) {
        if (QAction* action = item(name))
            action->setVisible(false);
    };
    // Disabling is separate from hiding. A disabled QAction ignores trigger() as well, so an item
    // that is both hidden and off stays inert even if other code makes it visible again, until it
    // is also enabled.
    auto off = [&](const char* name) {
        if (QAction* action = item(name))
            action->setEnabled(false);
    };
    // Returns the action it was given so that calls can be chained around AddItem, screen or
    // modal. The action must not be null, because the property is set without a test; that matters
    // where an item is looked up by name, as in help(item("Members1"), 52420).
    auto help = [&](QAction* action, int context) {
        action->setProperty("HelpContext", context);
        return action;
    };
    auto caption = [&](const char* name, const QString& text) {
        if (QAction* action = item(name))
            action->setText(text);
    };
    // The help context is written even when the caller gives none, so such an item carries the
    // value 0 rather than lacking the property. With hidden set, the item is created but not
    // shown, and its action is still returned for further changes.
    auto screen = [this](QMenu* menu, const char* name, const char* text, const char* className, int context = 0,
                         bool hidden = false) {
        QAction* action = AddScreenItem(menu, QString::fromLatin1(name), QString::fromLatin1(text), QString::fromLatin1(className),
                                        {}, hidden);
        action->setProperty("HelpContext", context);
        return action;
    };
    auto modal = [this](QMenu* menu, const char* name, const char* text, const char* className, int context = 0,
                        bool hidden = false) {
        QAction* action =
            AddModalScreenItem(menu, QString::fromLatin1(name), QString::fromLatin1(text), QString::fromLatin1(className), hidden);
        action->setProperty("HelpContext", context);
        return action;
    };
    // Puts an item (or a separator) just before another of the same menu.
    auto before = [](QMenu* menu, QAction* moved, QAction* anchor) {
        // Without an anchor the item stays where it was added, at the end of its menu. A missing
        // separator therefore costs only the position, not the command.
        if (!anchor)
            return;
        // Taking an action out of a QMenu does not delete it, so the pointer is still good for the
        // insertion that follows.
        menu->removeAction(moved);
        menu->insertAction(anchor, moved);
    };

    // --- File
    QAction* userSeparator = item("FileUserSeparator");
    // Each File item goes directly in front of the same separator, so the items end up in the
    // order of these statements: User Options first, Change User behind it, then Change Password,
    // and so on. Reordering the statements reorders the menu.
    before(FileMenu, help(AddItem(FileMenu, QStringLiteral("UserOptions1"), QStringLiteral("&User Options"), [this] {
                               // The option form is shared with the referral Admin command, which
                               // sets StartupInAdminMode to true and does not set it back.
                               // Clearing it here, before the form is shown, keeps User Options
                               // from opening in the mode that command left behind.
                               if (auto* form = GlobalMainOptionForm())
                                   form->StartupInAdminMode = false;
                               ShowMainOptionForm(false);
                           }),
                          10507),
           userSeparator);
    before(FileMenu, help(AddItem(FileMenu, QStringLiteral("ChangeUser1"), QStringLiteral("Change User"), [this] { ChangeUser1Click(); }), 10508),
           userSeparator);
    before(FileMenu, help(modal(FileMenu, "ChangePassword1", "Change Password", "TChangePasswordForm"), 10511), userSeparator);
    // Items used directly through item(), without hide, off or caption, have to exist by now: the
    // result is dereferenced without a null test. The same holds for Grievances1, WebSite1 and
    // ConnectedUsers1 further down.
    item("ORVUCardScanSettings1")->setVisible(true);
    before(FileMenu, AddItem(FileMenu, QStringLiteral("ImportKDQData1"), QStringLiteral("Import KDQ Data"),
                             [this] { ImportKDQData1Click(); }, {}, 0, true),
           userSeparator);
    QAction* practice = AddItem(FileMenu, QStringLiteral("PracticeMode1"), QStringLiteral("Switch to Practice Mode"),
                                [this] { PracticeMode1Click(false); }, {}, 10509);
    practice->setStatusTip(QStringLiteral("Switch between 'real' and practice modes."));
    before(FileMenu, practice, userSeparator);
    before(FileMenu, AddItem(FileMenu, QStringLiteral("RecreatePracticeData1"), QStringLiteral("Start Over with New Practice Data"),
                             [this] { RecreatePracticeData1Click(); }, {}, 0, true),
           userSeparator);
    before(FileMenu, AddItem(FileMenu, QStringLiteral("UpdatePracticeDataDates1"), QStringLiteral("Update Practice Data Dates"),
                             [this] { UpdatePracticeDataDatesClick(); }, {}, 0, true),
           userSeparator);
    hide("ChangeRoles1");
    off("ChangeRoles1");

    // --- Dues
    help(screen(FinancialMenu, "PayrollDeduction1", "Payroll Deduction", "TPayrollDeductionForm"), 52380);
    caption("MonthEnd1", QStringLiteral("Month End Per-Capita Report"));
    SetItemCommand(QStringLiteral("MonthEnd1"), [this] {
        // The warning only informs. It has a single OK button and its result is not looked at, so
        // the month end goes on in test mode exactly as it does otherwise.
        if (TestMode)
            MessageDlg(ApplicationMsgName +
                           QStringLiteral(" is in test mode.  Month-end processing is limited to report periods which were "
                                          "prepared solely using ") +
                           ApplicationMsgName +
                           QStringLiteral(".  Month-end processing cannot proceed for report periods which contain any data "
                                          "prepared in KDQ, or other programs."),
                       mtWarning, TMsgDlgButtons(mbOK));
        MonthEnd1Click();
    });
    screen(FinancialMenu, "BatchTransferToInactive1", "Batch Transfer To Inactive", "TBatchInactiveProcessingDlg", 52390);
    screen(FinancialMenu, "BatchTransfertoWithdrawal1", "Batch Transfer to Withdrawal", "TBatchWithdrawalProcessingDlg", 52400);
    modal(FinancialMenu, "BillingStatments1", "Billing Statements", "TBillingStatementEditForm", 52410);
    hide("BatchProcessing1");
    caption("DeleteChargesBatches1", QStringLiteral("Delete Batch Charges"));
    off("HistoryProcessing1");
    off("ReportBatches1");
    hide("Maintenance1");
    off("Maintenance1");
    screen(FinancialMenu, "AddNewPayRates1", "Add New Pay Rates", "TAddPayRateForm");
    screen(FinancialMenu, "BatchCharges1", "Batch Charges", "TAutoChargeChoiceForm");

    // --- Member forms
    help(item("Members1"), 52420);
    caption("Merge1", QStringLiteral("Merge Member records"));
    item("Grievances1")->setVisible(true);
    SetItemCommand(QStringLiteral("Grievances1"), [this] {
        QAction* grievances = Item(QStringLiteral("Grievances1"));
        // The command checks the state itself, so a call that arrives while the window is hidden
        // or the item is disabled opens nothing.
        if (!isVisible() || !grievances->isEnabled())
            return;
        RequireScreenClass(QStringLiteral("TGrievanceForm"), QStringLiteral("Grievances"));
        TRedrawLock lock(*this);
        THourglass hourglass;
        QWidget* form = ShowForm(QStringLiteral("TGrievanceForm"));
        // The method is called by name through Qt's meta-object system, so this source needs no
        // header of the grievance form. GetGrievanceRecord must stay a slot or invokable method
        // taking one QString: with another name or signature the call fails at run time, not at
        // compile time.
        if (form)
            QMetaObject::invokeMethod(form, "GetGrievanceRecord", Q_ARG(QString, QStringLiteral("SEARCHANDGO")));
    });
    screen(MembersMenu, "GRievanceSummary1", "Grievance Summary", "TGrievanceSummaryForm");
    SetItemCommand(QStringLiteral("Officers1"), [this] { ShowModalScreen(QStringLiteral("TOfficersForm"), QStringLiteral("Officers")); });
    // The officers screen stays reachable although this item is hidden: LocalUnionOfficers in the
    // Other menu opens the same form.
    hide("Officers1");
    hide("Skills1");
    caption("Codes1", QStringLiteral("Report Co&des"));
    SetItemCommand(QStringLiteral("Codes1"), [this] { ShowScreen(QStringLiteral("TReportCodeGroupForm"), QStringLiteral("Report Codes")); });
    SetItemCommand(QStringLiteral("Committees1"),
                   [this] { ShowScreen(QStringLiteral("TCommitteeCodeGroupForm"), QStringLiteral("Committees")); });
    SetItemCommand(QStringLiteral("Events1"), [this] { ShowScreen(QStringLiteral("TMemberEventGroupForm"), QStringLiteral("Events")); });
    SetItemCommand(QStringLiteral("PoliticalDivisions1"),
                   [this] { ShowScreen(QStringLiteral("TElectionDivisionForm"), QStringLiteral("Political Divisions")); });
    hide("MemberForm21");
    off("MemberForm21");

    // --- Other
    QAction* firstOther = OtherMenu->actions().value(0);
    QAction* employers = help(AddItem(OtherMenu, QStringLiteral("Employers1"), QStringLiteral("Employers"), [this] {
                                  RequireScreenClass(QStringLiteral("TAdvancedEmployerForm"), QStringLiteral("Employers"));
                                  TRedrawLock lock(*this);
                                  THourglass hourglass;
                                  // Employers always switches to the grid view, also when the form
                                  // was already open, because ShowGridView is invoked after every
                                  // ShowForm that returns a form. It is found by name at run time,
                                  // so renaming it there breaks this item without a compile error.
                                  if (QWidget* form = ShowForm(QStringLiteral("TAdvancedEmployerForm")))
                                      QMetaObject::invokeMethod(form, "ShowGridView");
                              }),
                              52430);
    // firstOther was read before anything was added, so the four items stand in front of the
    // former first entry, in the order Employers, Job Classifications, Contracts, Local Union
    // Officers. If the menu was empty, value(0) gave null and they keep that same order as
    // appended.
    before(OtherMenu, employers, firstOther);
    before(OtherMenu, screen(OtherMenu, "LocalJobClassifications1", "Job Classifications", "TJobClassAndRateForm", 52440), firstOther);
    before(OtherMenu, screen(OtherMenu, "Contracts1", "Contracts", "TAdvancedContractForm", 52460), firstOther);
    before(OtherMenu, help(AddItem(OtherMenu, QStringLiteral("LocalUnionOfficers"), QStringLiteral("Local Union Officers"),
                                   [this] { ShowModalScreen(QStringLiteral("TOfficersForm"), QStringLiteral("Local Union Officers")); }),
                           52480),
           firstOther);
    for (const char* name : {"IOJobClassifications1", "ToDo1", "Verification1", "Reminders1", "Processes1", "ManageStewards1"})
        hide(name);
    for (const char* name : {"Reminders1", "Processes1", "ManageStewards1"})
        off(name);
    caption("Verification1", QStringLiteral("Address &Verification"));

    // --- Referral
    QMenu* referral = AddTopMenu(QStringLiteral("Referral1"), QStringLiteral("&Referral"));
    // The new top-level menu is taken out of the bar and put back directly before Reports. Only
    // its menu action moves; the QMenu and the pointer to it stay valid, so items can be added to
    // it afterwards.
    MainMenu->removeAction(referral->menuAction());
    MainMenu->insertAction(ReportsMenu->menuAction(), referral->menuAction());
    help(AddItem(referral, QStringLiteral("Dispatch1"), QStringLiteral("Dispatch"), [this] { Dispatch1Click(); }), 52500);
    help(AddItem(referral, QStringLiteral("UpdatePositions1"), QStringLiteral("Update Positions"), [this] { UpdatePositions1Click(); }),
         52510);
    screen(referral, "JobRequests1", "Job Requests", "TRequestForm", 52520);
    QMenu* lists = AddMenu(referral, QStringLiteral("ListMaintenance1"), QStringLiteral("List Maintenance"), 52530);
    modal(lists, "ResignMaintenance1", "Re-sign Maintenance", "TReRegProcessingForm", 52540);
    modal(lists, "ShortCallMaintenance1", "Short-call Maintenance", "TShortCallProcessingForm", 52550);
    help(AddItem(lists, QStringLiteral("BatchCheckmarks1"), QStringLiteral("Batch \"Strikes\""), [this] { BatchCheckmarks1Click(); }), 52560);
    help(AddItem(referral, QStringLiteral("ReferralReports"), QStringLiteral("Reports"), [this] {
             ShowScreen(QStringLiteral("TReportManagerForm"), QStringLiteral("Referral Reports"));
         }),
         52580);
    help(AddItem(referral, QStringLiteral("ReferralLookupTables"), QStringLiteral("Lookup Tables"), [this] {
             ShowModalScreen(QStringLiteral("TReferralLookupEntryForm"), QStringLiteral("Referral Lookup Tables"));
             // The refresh comes after the modal form has closed, so that lookup tables already
             // open elsewhere pick up what was edited in it. Without a lookup module there is
             // nothing to refresh and the step is skipped.
             if (TDMLookup* lookup = TDMLookup::Instance())
                 lookup->RefreshOpenTables();
         }),
         52590);
    help(AddItem(referral, QStringLiteral("Admin1"), QStringLiteral("Admin"), [this] { Admin1Click(); }), 52570);
    modal(referral, "WebBidSchedule1", "Web Bid Schedule", "TWebBidTimeDlg", 0, true);

    // --- Reports
    caption("StandardReports1", QStringLiteral("&Reports..."));
    AddItem(ReportsMenu, QStringLiteral("MergeDocuments1"), QStringLiteral("Merge Documents"), [this] { BulkMessageWizardClick(0); });
    hide("CustomReports1");
    hide("CustomLabels1");
    screen(ReportsMenu, "ConstructionSurvey1", "Construction Survey", "TConstructionSurveyForm", 52470);
    help(AddItem(ReportsMenu, QStringLiteral("Yearly1"), QStringLiteral("Yearly Financial Summary"), [this] { Yearly1Click(true); }, {},
                 0, true),
         52610);
    help(item("IOJobClassCodeReport1"), 52620)->setVisible(false);
    SetItemCommand(QStringLiteral("IOJobClassCodeReport1"), [this] {
        // The report has to be initialized before its label can be edited, and the label has to be
        // set before the output starts. If initializing fails, nothing is shown. With LocalNumber
        // "123" the label reads "Local Union: 123".
        if (!InitializeMarloxReport(QStringLiteral("IOClass.mrw"), false, QStringLiteral("Reports"), false))
            return;
        EditReportLabel(QStringLiteral("LocalLabel"), QStringLiteral("Local Union: ") + LocalNumber);
        DisplayOrPrintMRWReport(true, false, true, false, false);
    });
    off("TaxStatement1");
    hide("Queries1");
    QAction* nsf = AddPendingItem(ReportsMenu, QStringLiteral("CurrentNSFs1"), QStringLiteral("Current NSF's"), true);
    nsf->setEnabled(false);
    hide("AutoLetters1");
    // Bulk Email and Merge Documents share one wizard form; only the number passed tells them
    // apart, 1 here and 0 for MergeDocuments1.
    SetItemCommand(QStringLiteral("BulkEmail"), [this] { BulkMessageWizardClick(1); });

    // --- Records
    for (const char* name : {"Insert1", "Delete1"}) {
        hide(name);
        off(name);
    }

    // --- Tools
    caption("Options1", QStringLiteral("Admin &Options"));
    help(item("Options1"), 83301);
    // The Tools items and separators from here on are appended without the before lambda, so the
    // order of these statements is their order in the menu, and a separator falls between the
    // items added around it.
    AddItem(ToolsMenu, QStringLiteral("Test1"), QStringLiteral("Test"), [this] { Test1Click(); });
    item("WebSite1")->setVisible(true);
    off("WebSite1");
    AddSeparator(ToolsMenu);
    help(AddItem(ToolsMenu, QStringLiteral("ManageUsers1"), QStringLiteral("Manage Users"), [this] { ManageUsers1Click(); }), 83422);
    help(item("ConnectedUsers1"), 83303)->setVisible(true);
    SetItemCommand(QStringLiteral("ConnectedUsers1"), [this] { ConnectedUsers1Click(); });
    help(item("FirebirdManager1"), 83304);
    AddSeparator(ToolsMenu);
    // The two import items are checkable so that IOImportClick can tick them while the import form
    // is open. The name passed in the command must equal the item's own name, because
    // IOImportClick looks the action up again by it.
    help(AddItem(ToolsMenu, QStringLiteral("IOMemberWebUpdate1"), QStringLiteral("IO Member Web Update"),
                 [this] { IOImportClick(QStringLiteral("IOMemberWebUpdate1")); }),
         83312)
        ->setCheckable(true);
    help(AddItem(ToolsMenu, QStringLiteral("IOMasterFileImport1"), QStringLiteral("IO Master File Import"),
                 [this] { IOImportClick(QStringLiteral("IOMasterFileImport1")); }),
         83306)
        ->setCheckable(true);
    help(AddItem(ToolsMenu, QStringLiteral("ChargeSetup1"), QStringLiteral("Charge Setup"), [this] { ChargeSetup1Click(); }), 83308);
    // The calculator's own set-up ("Edit Charges"), below the everyday charge editor; only the
    // administrator sees it (the show handler makes it visible).
    AddItem(ToolsMenu, QStringLiteral("AdvancedChargeSetup1"), QStringLiteral("Advanced Charge Setup"),
            [this] { ChargesandRates1Click(); }, {}, 0, true);
    AddSeparator(ToolsMenu);
    caption("DataSurgery1", QStringLiteral("Advanced Database Query"));
    caption("ImportTextFiles1", QStringLiteral("Import Other (Generic)"));
    caption("ImportMemberInfo1", QStringLiteral("Import Member Data"));
    hide("ImportMemberInfo1");
    AddSeparator(ToolsMenu);
    screen(ToolsMenu, "AutoLetters2", "&Auto Letters", "TAutoLetterChoiceForm", 62800);
    caption("LookupTables", QStringLiteral("&Lookup Tables..."));
    help(AddItem(ToolsMenu, QStringLiteral("SpareFields1"), QStringLiteral("Spare Fields"), [this] { SpareFields1Click(); }), 83314);
    // The TDatabaseUsers object is built on each click and lives only for that call, so it works
    // with the context as it is then, not as it was when the menus were built.
    SetItemCommand(QStringLiteral("RefreshDatabasePermissions1"),
                   [this] { TDatabaseUsers(AdministrationContext()).RefreshDatabasePermissions(); });
    caption("GeneratedCodes1", QStringLiteral("Sequential Codes"));
    // Hidden by the edition; the leaf shows it.
    screen(ToolsMenu, "GrievanceSetup1", "Grievance System Setup", "TGrievanceSetupForm", 83316);
    AddItem(ToolsMenu, QStringLiteral("BatchProcessSetup1"), QStringLiteral("Batch Process Setup"), [this] {
        ShowScreen(QStringLiteral("TAutoActivityChoiceForm"), QStringLiteral("Batch Process Setup"));
    });
    off("UpdatePoliticalDistrictTables1");
    for (const char* name : {"UserDefinedExport1", "NoticeSetup1", "Security1", "ReminderSetup1", "MailingExport1", "MenuDesigner1",
                             "FlatRateChargeSetup1"})
        hide(name);
    AddPendingItem(ToolsMenu, QStringLiteral("ImportMemberPaymentData1"), QStringLiteral("&Import Member Payment Data"), true);
    off("AdvancedChargesFormulas1");
    // This opens the same form as ChargeSetup1, but as a plain screen item. The check for an open
    // Payments form and the refresh of the charge flags belong to ChargeSetup1Click, so they do
    // not happen on this path; the item is both hidden and disabled here.
    QAction* flat = screen(ToolsMenu, "OtherChargeSetup1", "Other Charge Setup (Flat Fee)", "TChargeEditForm", 83610, true);
    flat->setEnabled(false);
    caption("ManageBasicLocalDuesChargeAmounts1", QStringLiteral("Basic Local Dues Setup"));
    off("ManageBasicLocalDuesChargeAmounts1");

    // --- Help
    AddItem(HelpMenu, QStringLiteral("ReportBugtoZOR1"), QStringLiteral("Report Issue to TVR"), [this] { ReportBugtoZOR1Click(); }, {},
            0, true);
    AddItem(HelpMenu, QStringLiteral("CheckForUpdates1"), QStringLiteral("Check For Updates"), [this] { CheckForUpdates1Click(); });

    // --- toolbar and the member pop-up
    hide("OptionsTBItem");
    AddToolbarItem(FormsToolbar, QStringLiteral("UserOptionsTBItem"), QStringLiteral("User Options"), {})
        ->setStatusTip(QStringLiteral("Open the User Options form"));
    AddToolbarItem(FormsToolbar, QStringLiteral("EmployersTBItem"), QStringLiteral("Employers"), {})
        ->setStatusTip(QStringLiteral("Open the Employers form"));
    AddToolbarItem(FormsToolbar, QStringLiteral("DispatchTBItem"), QStringLiteral("Dispatch"), {})
        ->setStatusTip(QStringLiteral("Open the Dispatch form"));
    caption("StartAnotherMemberForm1", QString());
    hide("StartAnotherMemberForm1");
    hide("ShowMemberForm1");
}

// --- commands

void TORVUEXPMainForm::Dispatch1Click() {
    const QString dispatch = QStringLiteral("TRegListOfferForm");
    RequireScreenClass(dispatch, QStringLiteral("Dispatch"));
    // Has to be read before ShowForm, which would make the form exist and the answer always true.
    // It separates a first opening from a return to a form already in use.
    const bool open = TFormUtility::GetForm(dispatch) != nullptr;
    IDispatchScreen* screen = ScreenInterface<IDispatchScreen>(ShowForm(dispatch));
    if (!screen)
        return;
    // The last settings are restored only on a first opening, so a second click does not override
    // what the user has since changed. The two checks below work the same way: with the panel
    // visible and the requests open, a second click merely shows the form.
    if (!open)
        screen->GetLastFormSetting();
    if (!screen->RequestPanelVisible())
        screen->ShowRequestSide(ScaleToZoom(6));
    if (!screen->RequestsOpen()) {
        screen->OpenRequestStuff();
        screen->UpdateChoiceForm(true);
    }
}

void TORVUEXPMainForm::UpdatePositions1Click() {
    // The data module is checked before the question, so nobody confirms a recomputation that
    // cannot start. The cast gives null both when there is no data module and when it is not this
    // edition's kind.
    auto* data = dynamic_cast<TOVEXPDataform*>(DataForm());
    if (!data)
        throw EDatabaseError(QStringLiteral("The registration services are not loaded."));
    // Every book of the office is ordered anew: the person says so first.
    if (MessageDlg(QStringLiteral("This will recompute the positions of every registration on every book. Continue?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    // Created only after the question is answered, so the wait cursor covers the recomputation and
    // not the dialog. It ends with the method, also when the update raises.
    THourglass hourglass;
    data->Registration.UpdateRegistrationStuff(true);
}

void TORVUEXPMainForm::Admin1Click() {
    auto* form = dynamic_cast<TOVXMainOptionForm*>(GlobalMainOptionForm());
    if (!form)
        throw EDatabaseError(QStringLiteral("The options are not loaded."));
    // The guard stands before the flags are set, so ReferralAdminMode returns to false on every
    // way out, also when showing the form raises. StartupInAdminMode is not part of it and stays
    // true; the User Options command clears it for itself.
    struct TLeaveReferralAdmin {
        TOVXMainOptionForm* form;
        ~TLeaveReferralAdmin() { form->ReferralAdminMode = false; }
    } leave{form};
    form->StartupInAdminMode = true;
    form->ReferralAdminMode = true;
    ShowMainOptionForm(true);
}

void TORVUEXPMainForm::ChargeSetup1Click() {
    // Charges are not edited while the Payments form is open; the user has to close it, and
    // nothing has been changed up to this return.
    if (TFormUtility::GetForm(QStringLiteral("TDuesActivityForm"))) {
        MessageDlg(QStringLiteral("Please close the Payments form before you edit charges."), mtWarning, TMsgDlgButtons(mbOK));
        return;
    }
    RequireScreenClass(QStringLiteral("TChargeEditForm"), QStringLiteral("Charge Setup"));
    // The dues data form is deleted outright, not just hidden, so it does not live on beside the
    // edited charges. The class check stands before this step: if that raises, the data form is
    // still there.
    if (QWidget* dues = TFormUtility::GetForm(QStringLiteral("TDuesActivityDataForm")))
        delete dues;
    ShowModalScreen(QStringLiteral("TChargeEditForm"), QStringLiteral("Charge Setup"));
    // The modal call returns when the editor is closed, so the flags are read again and recomputed
    // from the charges as they now stand, whether or not anything was edited.
    RefreshChargeFlags(true);
}

void TORVUEXPMainForm::ManageUsers1Click() {
    // Asks even when no form is open, unlike CloseAllFormsForRoleChange, which skips its question
    // in that case.
    if (MessageDlg(QStringLiteral("You must close all forms before changing users. Close all forms and continue?"), mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    CloseAllClick();
    ShowScreen(QStringLiteral("TUserForm"), QStringLiteral("Manage Users"));
}

void TORVUEXPMainForm::ConnectedUsers1Click() {
    ConnectedUsersClick();
    auto* monitor = qobject_cast<TUserMonitorForm*>(TFormUtility::GetForm(QStringLiteral("TUserMonitorForm")));
    if (!monitor)
        return;
    // Zero remains when the data module is not this edition's kind, so the monitor is not put in
    // administrator mode by mistake of a missing module.
    int level = 0;
    if (auto* data = dynamic_cast<TOVEXPDataform*>(DataForm()))
        level = data->Security().Level(TSecurityArea::System);
    // Only level 2 selects the administrator mode; for 0, 1 or any other value the monitor keeps
    // the mode it had. ResetAdminMode is called either way, and after the assignment, so that it
    // sees the mode just chosen.
    if (level == 2)
        monitor->MonitorMode = mmAdmin;
    monitor->ResetAdminMode();
}

void TORVUEXPMainForm::IOImportClick(const QString& itemName) {
    QAction* action = Item(itemName);
    // The tick lasts exactly as long as the import form is open. The guard removes it on leaving
    // the method, also when the form cannot be opened and an exception passes through. The item
    // name must belong to an existing item, since the action is used without a null test.
    struct TUncheck {
        QAction* action;
        ~TUncheck() { action->setChecked(false); }
    } uncheck{action};
    action->setChecked(true);
    ShowModalScreen(QStringLiteral("TOVImportForm"), PlainCaption(action->text()));
}

void TORVUEXPMainForm::BatchCheckmarks1Click() {
    // The function is handed to ShowModalScreen because the call does not return until the form is
    // closed, which would be too late to change its buttons. It swaps the Cancel buttons for the
    // Close buttons; a button not found under its name is left out.
    ShowModalScreen(QStringLiteral("TRejectBatchForm"), QStringLiteral("Batch \"Strikes\""), [](QWidget* form) {
        for (const char* name : {"CloseButton", "RemoveCloseButton"})
            if (QWidget* button = form->findChild<QWidget*>(QString::fromLatin1(name)))
                button->setVisible(true);
        for (const char* name : {"CancelButton", "RemoveCancelButton"})
            if (QWidget* button = form->findChild<QWidget*>(QString::fromLatin1(name)))
                button->setVisible(false);
    });
}

void TORVUEXPMainForm::BulkMessageWizardClick(int wizardType) {
    const QString wizard = QStringLiteral("TAutoLetterChoiceWizardForm");
    QWidget* form = TFormUtility::GetForm(wizard);
    if (form)
        form->show();
    else
        form = ShowScreen(wizard, wizardType == 1 ? QStringLiteral("Bulk Email") : QStringLiteral("Merge Documents"));
    // The type is set on a reused wizard as well as on a new one, so a wizard opened for merging
    // turns to e-mail when called with 1. ReCalibrate comes second, so that it works with the new
    // type.
    if (IBulkMessageWizard* screen = ScreenInterface<IBulkMessageWizard>(form)) {
        screen->SetWizardType(IBulkMessageWizard::TWizardType(wizardType));
        screen->ReCalibrate();
    }
}

void TORVUEXPMainForm::Yearly1Click(bool asScreen) {
    // A failure is shown like any command's: nothing of it is swallowed.
    RequireScreenClass(QStringLiteral("TPerCapitaPrepForm"), QStringLiteral("Yearly Financial Summary"));
    // An existing form is taken up again rather than a second one made, and it is initialized anew
    // each time before the summary is asked for. With asScreen false, the form is prepared but not
    // shown by this method.
    QWidget* form = TFormUtility::CreateOrReadForm(QStringLiteral("TPerCapitaPrepForm"));
    if (IPerCapitaPrepScreen* screen = ScreenInterface<IPerCapitaPrepScreen>(form)) {
        screen->InitializeMonthEndForm();
        screen->ShowYearlySummary();
    }
    if (asScreen && form)
        form->show();
}

void TORVUEXPMainForm::Test1Click() {
    // Starts a transaction only to show the open-transaction indicator at work; it is committed at
    // once so that nothing is left open.
    if (!TrackDatabaseTransactionState) {
        MessageDlg(QStringLiteral("The transaction test runs only while the debug switch and the option "
                                  "TrackDatabaseTransactionState are on."),
                   mtInformation, TMsgDlgButtons(mbOK));
        return;
    }
    // The check timer is started between opening the transaction and committing it, so it starts
    // while there is an open transaction to notice.
    TTransactionScope scope(Database());
    StartTransactionCheckTimer();
    scope.Commit();
}

void TORVUEXPMainForm::Button1Click() {
    throw std::runtime_error("TEST exception");
}

bool TORVUEXPMainForm::ContractValid(const QString& /*MemberStatusCode*/, const QString& /*EmployerCode*/,
                                     const QString& /*JobClassCode*/) {
    return true;
}

void TORVUEXPMainForm::ImportKDQData1Click() {
    throw ENotAvailableHere(NotAvailableText(QStringLiteral("The KDQ import (\"Utils/ImportKDQ/ImportKDQOV.exe\") is")));
}

void TORVUEXPMainForm::CloseAllFormsForRoleChange(bool& proceed) {
    // Set first, so that the caller's value plays no part: with no child window open the answer is
    // yes without a question. Otherwise the user's choice decides, and a refusal closes nothing.
    proceed = true;
    if (MDIChildCount() == 0)
        return;
    proceed = MessageDlg(QStringLiteral("You must close all forms before changing roles. Close all forms and continue?"),
                         mtConfirmation, mbYesNo) == mrYes;
    if (proceed)
        CloseAllClick();
}

// Returns true only when the command has run to its end. It returns false when the user keeps the
// forms open or the switch to SYSDBA does not succeed; an exception from the command passes on to
// the caller after the login has been put back.
bool TORVUEXPMainForm::RunAsDatabaseOwner(const std::function<void()>& command) {
    bool proceed = true;
    CloseAllFormsForRoleChange(proceed);
    if (!proceed)
        return false;
    // The login as it stands (its parameter values, not the parameter lines), to be put back whole.
    const TConnectionLogin original = RememberLogin(Database());
    TDatabaseUsers users(AdministrationContext());
    bool switched = false;
    // Someone already logged in as the administrator is not switched, so there is nothing to undo
    // and switched stays false.
    if (!IsDatabaseAdminUser(original.currentUser)) {
        if (!users.SwitchToSYSDBA())
            return false;
        switched = true;
    }
    // Back to the login it started with in every case, also when the command raises.
    struct TSwitchBack {
        TDatabaseUsers& users;
        bool switched;
        const TConnectionLogin& login;
        ~TSwitchBack() {
            if (!switched)
                return;
            // A destructor is noexcept by default, so an exception leaving it would end the
            // program, and it may be running while the command's own exception is under way.
            try {
                users.SwitchLoginBack(login);
            } catch (...) {
            }
        }
    } back{users, switched, original};
    command();
    return true;
}

void TORVUEXPMainForm::DatabaseMaintenanceClick(bool fromMenu) {
    if (fromMenu && MessageDlg(QStringLiteral("All users should be out of the system. Continue?"), mtWarning, mbOKCancel) != mrOk)
        return;
    // Must be read before RunAsDatabaseOwner: inside the command the login may already be
    // switched, and every user would then look like one who started as SYSDBA.
    const bool startedAsSysdba = IsDatabaseAdminUser(Database().CurrentUserID());
    RunAsDatabaseOwner([&] {
        RunDatabaseMaintenance(AdministrationContext(), startedAsSysdba, Database(), QStringLiteral("OV_Database_Modifications"),
                               RequiredDatabaseVersion(), CurrentDBVersion);
        if (!DataModelRebuildPending)
            return;
        // The question is put only while the connection belongs to the administrator; under
        // another login the left side is already true and the rebuild starts without asking. After
        // a No, DataModelRebuildPending stays set, so the rebuild remains due.
        const bool rebuild = !IsDatabaseAdminUser(Database().CurrentUserID()) ||
                             MessageDlg(QStringLiteral("One or more database fields have changed.  Update marlox data model now?"),
                                        mtConfirmation, mbYesNo) == mrYes;
        if (rebuild) {
            RebuildDataModel();
            DataModelRebuildPending = false;
        }
    });
    // Read again after the switch back, and also when the maintenance was refused, so the field
    // follows the stored option. A text that is not a number gives 0.
    CurrentDBVersion = OptionText(QStringLiteral("DBVersion")).toDouble();
}

void TORVUEXPMainForm::SpareFields1Click() {
    RunAsDatabaseOwner([this] { ShowModalScreen(QStringLiteral("TAddFieldsForm"), QStringLiteral("Spare Fields")); });
}
