// The product layer's menus and its forms toolbar. The feature menus sit between Edit and Reports;
// the product's report, tool, file and help items join the generic menus.
#include "shell/mainwindow/product/CustOVMAIN.h"

#include "shell/mainwindow/NotInThisBuild.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

// Builds the product's share of the main window's commands: three menus of its own in the menu
// bar, further entries in the Reports, Tools, File and Help menus, and a forms toolbar whose
// Members button carries a drop-down. Plain screens are wired by passing the form class as a
// string, while commands with logic of their own go through a lambda to a method of the window, so
// the Members menu and the toolbar's drop-down end in the same methods. The generic menus must
// exist before BuildProductMenus runs, because it adds to them directly. Menus that need adjusting
// on each opening do it from aboutToShow.
void TCustomOVMainForm::BuildProductMenus() {
    // The fixed insertion point for all three feature menus. Each goes directly in front of
    // Reports, so the bar reads in the order of the topMenu calls: Members, Financial, Other,
    // Reports.
    QAction* before = ReportsMenu->menuAction();
    // Creates the menu through AddTopMenu and then moves its entry in the bar. Removing the action
    // only detaches it and destroys nothing, so the returned menu can be filled as usual. The
    // lambda captures locals by reference and must not outlive this method.
    auto topMenu = [&](const QString& name, const QString& caption) {
        QMenu* menu = AddTopMenu(name, caption);
        MainMenu->removeAction(menu->menuAction());
        MainMenu->insertAction(before, menu->menuAction());
        return menu;
    };

    MembersMenu = topMenu(QStringLiteral("MemberForms"), QStringLiteral("&Members"));
    // Qt fires neither action when two enabled ones in the same window share a shortcut. Ctrl+M,
    // Ctrl+Shift+M, Ctrl+P and Ctrl+R are taken in this method, so another item must not reuse
    // them.
    AddItem(MembersMenu, QStringLiteral("Members1"), QStringLiteral("Members"), [this] { MembersClick(); },
            QKeySequence(Qt::CTRL | Qt::Key_M));
    AddItem(MembersMenu, QStringLiteral("MemberForm21"), QStringLiteral("Member Form 2..."), [this] { MemberForm2Click(); },
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    AddModalScreenItem(MembersMenu, QStringLiteral("Merge1"), QStringLiteral("Merge..."), QStringLiteral("TMergeMemberForm"));
    AddSeparator(MembersMenu, QStringLiteral("N17"));
    // The form class is a plain string that the compiler cannot check; a misspelt one shows up
    // only when the item is chosen. A new screen item here also needs its class in
    // ProductScreenClasses, or MissingProductScreens cannot report it.
    AddScreenItem(MembersMenu, QStringLiteral("Committees1"), QStringLiteral("&Committees..."),
                  QStringLiteral("TCommitteeChoiceForm"));
    // Uses ShowScreen directly because the returned form is also made visible here. A null result
    // means there is no form to show, and the command ends quietly.
    AddItem(MembersMenu, QStringLiteral("Officers1"), QStringLiteral("&Officers..."), [this] {
        if (QWidget* form = ShowScreen(QStringLiteral("TOfficeChoiceForm"), QStringLiteral("Officers")))
            form->setVisible(true);
    });
    AddScreenItem(MembersMenu, QStringLiteral("PoliticalDivisions1"), QStringLiteral("&Political Divisions..."),
                  QStringLiteral("TDivisionChoiceForm"));
    AddScreenItem(MembersMenu, QStringLiteral("Education1"), QStringLiteral("&Education"), QStringLiteral("TEducationTreeForm"),
                  {}, true);
    AddScreenItem(MembersMenu, QStringLiteral("Events1"), QStringLiteral("E&vents..."), QStringLiteral("TEventChoiceForm"));
    AddScreenItem(MembersMenu, QStringLiteral("Skills1"), QStringLiteral("&Skills..."), QStringLiteral("TSkillChoiceForm"));
    AddSeparator(MembersMenu, QStringLiteral("N14"));
    // The ampersand marks the access key, which should be unique within one menu. Codes uses D
    // because Committees already has C, just as Events uses V because Education has E.
    AddScreenItem(MembersMenu, QStringLiteral("Codes1"), QStringLiteral("Co&des..."), QStringLiteral("TCodeChoiceForm"));
    AddScreenItem(MembersMenu, QStringLiteral("EventOrganizing1"), QStringLiteral("Event Organizing..."),
                  QStringLiteral("TOrgEventChoiceForm"), {}, true);

    // The first string is the item's internal name and the second the caption the user sees. They
    // may differ, as here, so a lookup by name needs "Dues1" and not the caption.
    FinancialMenu = topMenu(QStringLiteral("Dues1"), QStringLiteral("F&inancial"));
    AddItem(FinancialMenu, QStringLiteral("Payments1"), QStringLiteral("Payments"), [this] { PaymentsClick(); },
            QKeySequence(Qt::CTRL | Qt::Key_P));
    // T is the access key because B belongs to Bulk Processing in this same menu.
    AddItem(FinancialMenu, QStringLiteral("Batches1"), QStringLiteral("Ba&tches"), [this] { BatchesClick(); });
    AddSeparator(FinancialMenu);
    // AddMenu returns the nested menu, and the items that follow are added to it rather than to
    // FinancialMenu. Access keys count per menu, so P can serve Apply Payments here without regard
    // to the parent.
    QMenu* bulk = AddMenu(FinancialMenu, QStringLiteral("BatchProcessing1"), QStringLiteral("&Bulk Processing"));
    AddScreenItem(bulk, QStringLiteral("AutomaticActivities1"), QStringLiteral("Automatic &Activities..."),
                  QStringLiteral("TAutoActivityChoiceForm"));
    AddScreenItem(bulk, QStringLiteral("AutomaticCharges1"), QStringLiteral("Automatic &Charges..."),
                  QStringLiteral("TAutoChargeChoiceForm"));
    AddScreenItem(bulk, QStringLiteral("DeleteChargesBatches1"), QStringLiteral("Delete Charges/Batches"),
                  QStringLiteral("TChargesBatchesForm"));
    AddScreenItem(bulk, QStringLiteral("AutomaticChecks1"), QStringLiteral("Automatic C&hecks..."),
                  QStringLiteral("TAutoCheckChoiceForm"));
    AddModalScreenItem(bulk, QStringLiteral("ApplyPayments1"), QStringLiteral("Apply &Payments..."),
                       QStringLiteral("TApplyPaymentsForm"));
    AddScreenItem(bulk, QStringLiteral("HistoryProcessing1"), QStringLiteral("&History Processing..."),
                  QStringLiteral("TAutoHistoryChoiceForm"));
    AddScreenItem(bulk, QStringLiteral("ReportBatches1"), QStringLiteral("&Report Batches..."),
                  QStringLiteral("TAutoReportChoiceForm"));
    QMenu* maintenance = AddMenu(FinancialMenu, QStringLiteral("Maintenance1"), QStringLiteral("&Maintenance"));
    AddScreenItem(maintenance, QStringLiteral("DeleteOldHistory1"), QStringLiteral("&Delete Old History"),
                  QStringLiteral("TDelOldHistoryForm"));

    OtherMenu = topMenu(QStringLiteral("Other1"), QStringLiteral("&Other"));
    // aboutToShow is emitted just before the menu appears, on every opening, so changes
    // OtherMenuOpening makes to the items are already in place when the user sees them.
    connect(OtherMenu, &QMenu::aboutToShow, this, [this] { RunCommand([this] { OtherMenuOpening(); }); });
    AddItem(OtherMenu, QStringLiteral("Directory1"), QStringLiteral("&Directory..."), [this] { DirectoryClick(); });
    AddScreenItem(OtherMenu, QStringLiteral("Reminders1"), QStringLiteral("&Reminders..."), QStringLiteral("TReminderForm"));
    AddScreenItem(OtherMenu, QStringLiteral("ToDo1"), QStringLiteral("&To Do..."), QStringLiteral("TTaskForm"));
    // Passing true marks the call as the user's own request, so choosing the item gets an answer
    // even when nothing is due.
    AddItem(OtherMenu, QStringLiteral("Processes1"), QStringLiteral("Processes..."), [this] { ProcessesClick(true); });
    AddScreenItem(OtherMenu, QStringLiteral("Verification1"), QStringLiteral("&Verification..."),
                  QStringLiteral("TAutoVerifyChoiceForm"));
    AddItem(OtherMenu, QStringLiteral("FlexImport1"), QStringLiteral("Flex Import"), [this] { FlexImportClick(); }, {}, 0, true);
    AddScreenItem(OtherMenu, QStringLiteral("ManageExternalEmails1"), QStringLiteral("Manage External Emails"),
                  QStringLiteral("TEmailSyncForm"), {}, true);
    AddScreenItem(OtherMenu, QStringLiteral("FormStack1"), QStringLiteral("FormStack"), QStringLiteral("TFormStackForm"), {}, true);

    // The product's reports, above the last-report items.
    QAction* firstGeneric = ReportsMenu->actions().value(0);
    // The first existing entry was read before this call, so it cannot be the new item itself. If
    // the menu was empty, value(0) gives null, and insertAction with a null position appends.
    QAction* standard = AddItem(ReportsMenu, QStringLiteral("StandardReports1"), QStringLiteral("Standard &Reports..."),
                                [this] { StandardReports1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_R));
    // Moves the item to the top of the menu. It remains the same QAction, so its name, shortcut
    // and handler survive the move.
    ReportsMenu->removeAction(standard);
    ReportsMenu->insertAction(firstGeneric, standard);
    AddScreenItem(ReportsMenu, QStringLiteral("AutoLetters1"), QStringLiteral("&Auto Letters"),
                  QStringLiteral("TAutoLetterChoiceForm"));

    AddSeparator(ToolsMenu);
    AddScreenItem(ToolsMenu, QStringLiteral("ReminderSetup1"), QStringLiteral("&Reminder Setup..."),
                  QStringLiteral("TReminderChoiceForm"));
    AddScreenItem(ToolsMenu, QStringLiteral("NoticeSetup1"), QStringLiteral("&Notice Setup..."),
                  QStringLiteral("TNoticeChoiceForm"));
    AddScreenItem(ToolsMenu, QStringLiteral("GeneratedCodes1"), QStringLiteral("&Generated Codes..."),
                  QStringLiteral("TGeneratorChoiceForm"));
    AddScreenItem(ToolsMenu, QStringLiteral("FlatRateChargeSetup1"), QStringLiteral("Flat Rate Charge Setup"),
                  QStringLiteral("TChargeEditForm"));
    // The edition layers fill the import menu; without items it stays hidden.
    QMenu* import = AddMenu(ToolsMenu, QStringLiteral("Import1"), QStringLiteral("&Import"));
    import->menuAction()->setVisible(false);
    // Handled like Officers: the form is shown explicitly, and a null result is skipped.
    AddItem(ToolsMenu, QStringLiteral("MailingExport1"), QStringLiteral("Mailing &Export..."), [this] {
        if (QWidget* form = ShowScreen(QStringLiteral("TAutoExportChoiceForm"), QStringLiteral("Mailing Export")))
            form->setVisible(true);
    });
    AddModalScreenItem(ToolsMenu, QStringLiteral("UpdatePoliticalDistrictTables1"),
                       QStringLiteral("Update Political District Tables"), QStringLiteral("TUpdateDistrictDlg"), true);
    AddModalScreenItem(ToolsMenu, QStringLiteral("ChargePropertyManager1"), QStringLiteral("Charge Property Manager"),
                       QStringLiteral("TChargePropertyManagerDlg"));
    QMenu* webSite = AddMenu(ToolsMenu, QStringLiteral("WebSite1"), QStringLiteral("Web Site"));
    // Hiding the menu's action hides the whole submenu in Tools. User Edits is still created
    // beneath it, and it becomes reachable once this action is made visible.
    webSite->menuAction()->setVisible(false);
    AddModalScreenItem(webSite, QStringLiteral("UserEdits1"), QStringLiteral("User Edits"), QStringLiteral("TWebModifyEditorForm"),
                       true);

    QMenu* toolbars = AddMenu(FileMenu, QStringLiteral("ToolBars1"), QStringLiteral("&ToolBars"));
    // Moves the submenu from where AddMenu put it to just above the separator. FileUserSeparator
    // is found by name, so it must have been added to the File menu before this method runs.
    FileMenu->removeAction(toolbars->menuAction());
    FileMenu->insertAction(Item(QStringLiteral("FileUserSeparator")), toolbars->menuAction());
    connect(toolbars, &QMenu::aboutToShow, this, [this] { RunCommand([this] { ToolbarsMenuOpening(); }); });
    // The lambda captures only the window and reads the toolbar pointer and the item when the user
    // clicks. The toolbars therefore need not exist yet while the menus are being built, which
    // matters for FormsToolbar in the next item too.
    QAction* standardBar = AddItem(toolbars, QStringLiteral("StandardToolbar1"), QStringLiteral("Standard"),
                                   [this] { ToggleToolbar(StandardToolbar, Item(QStringLiteral("StandardToolbar1"))); });
    // Qt flips the mark of a checkable action before it emits triggered, so a handler sees the new
    // state and not the old one.
    standardBar->setCheckable(true);
    QAction* formsBar = AddItem(toolbars, QStringLiteral("FormsToolbar1"), QStringLiteral("Forms"),
                                [this] { ToggleToolbar(FormsToolbar, Item(QStringLiteral("FormsToolbar1"))); });
    formsBar->setCheckable(true);
    QAction* zoomBar = AddItem(toolbars, QStringLiteral("Zoom1"), QStringLiteral("Zoom"),
                               [this] { ToggleToolbar(ZoomToolbar, Item(QStringLiteral("Zoom1"))); });
    zoomBar->setCheckable(true);
    // The Zoom entry is created and wired like the other two but starts hidden; it can still be
    // found by its name and shown later.
    zoomBar->setVisible(false);

    QMenu* legacy = AddMenu(HelpMenu, QStringLiteral("LegacyRemoteAssistance1"), QStringLiteral("Legacy TVR Remote Assistance"));
    AddItem(legacy, QStringLiteral("RemoteAsAdmin1"), QStringLiteral("As Admin(Recommended)"), [this] { RemoteAssistanceClick(); });
    AddItem(legacy, QStringLiteral("RemoteAsCurrentUser1"), QStringLiteral("As Current User"), [this] { RemoteAssistanceClick(); });
}

void TCustomOVMainForm::BuildFormsToolbar() {
    FormsToolbar = addToolBar(QStringLiteral("Forms"));
    // QMainWindow identifies toolbars by object name when it saves and restores their layout, so
    // changing this name would detach the toolbar from a saved state.
    FormsToolbar->setObjectName(QStringLiteral("FormsToolbar"));
    // The only toolbar action kept in a local, because the drop-down is attached to it further
    // down.
    QAction* members = AddToolbarItem(FormsToolbar, QStringLiteral("MemberTBItem"), QStringLiteral("Members"), {});
    AddToolbarItem(FormsToolbar, QStringLiteral("BatchTBItem"), QStringLiteral("Batches"), {});
    AddToolbarItem(FormsToolbar, QStringLiteral("PaymentTBItem"), QStringLiteral("Payments"), {});
    AddToolbarItem(FormsToolbar, QStringLiteral("StdReportsTBItem"), QStringLiteral("Std Reports"), {});
    AddToolbarItem(FormsToolbar, QStringLiteral("CustReportsTBItem"), QStringLiteral("Custom Reports"), {});
    AddToolbarItem(FormsToolbar, QStringLiteral("OptionsTBItem"), QStringLiteral("Options"), {});

    // The window is the parent and so deletes the menu; attaching it to the action below does not
    // transfer ownership.
    MemberButtonPopup = new QMenu(this);
    MemberButtonPopup->setObjectName(QStringLiteral("MemberButtonPopup"));
    connect(MemberButtonPopup, &QMenu::aboutToShow, this, [this] { RunCommand([this] { MemberPopupOpening(); }); });
    // Calls the same method as the Members menu item, so a change to MembersClick affects both
    // places. The next entry shares MemberForm2Click in the same way.
    AddItem(MemberButtonPopup, QStringLiteral("SearchForAMember1"), QStringLiteral("Search for a member"),
            [this] { MembersClick(); });
    AddItem(MemberButtonPopup, QStringLiteral("StartAnotherMemberForm1"), QStringLiteral("Start another member form"),
            [this] { MemberForm2Click(); });
    AddItem(MemberButtonPopup, QStringLiteral("ShowMemberForm1"), QStringLiteral("Show member form"),
            [this] { ShowMemberFormClick(); });
    QAction* group = AddPendingItem(MemberButtonPopup, QStringLiteral("ViewAGroupOfMembers1"),
                                    QStringLiteral("View a group of members"), true);
    // The entry stays visible but greyed out, so the user cannot trigger it.
    group->setEnabled(false);
    members->setMenu(MemberButtonPopup);
    // The button exists only once the action is in the toolbar, so this has to follow
    // AddToolbarItem. MenuButtonPopup splits it: the main part triggers the Members action and the
    // arrow opens the menu. If the widget is not a QToolButton, the cast gives null and the popup
    // mode is left alone.
    if (auto* button = qobject_cast<QToolButton*>(FormsToolbar->widgetForAction(members)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
}
