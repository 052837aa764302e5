// The generic layer's menus, toolbars and status bars, and the helpers every layer builds its menus
// with. Item names are the ones the menu rights and the option screen find items by.
#include "shell/mainwindow/CustMAIN.h"

#include "framework/genutil/tvnLibUtils.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/ToolbarGlyphs.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "shell/mainwindow/commands/ScreenTools.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

// --- helpers

QMenu* TCustomMainForm::AddMenu(QMenu* parent, const QString& name, const QString& caption, int helpContext) {
    // The object name is set twice on purpose: the QMenu gets the name with "Menu" added and its
    // action gets the plain name. For "CustomLabels1" the menu is "CustomLabels1Menu" and the
    // action "CustomLabels1", so a search by object name does not confuse the two.
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(name + QStringLiteral("Menu"));
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setProperty("HelpContext", helpContext);
    // The map holds the action that stands for the submenu in its parent, not the QMenu. Hiding or
    // disabling that action therefore takes the whole submenu with it. A second entry under the
    // same name would replace this one, so names must be unique across menus and toolbars.
    items_[name] = menu->menuAction();
    return menu;
}

// Does for the menu bar what AddMenu does for a parent menu, with the same naming and
// registration. MainMenu must exist already, which is why BuildGenericMenus creates the bar before
// its first call here.
QMenu* TCustomMainForm::AddTopMenu(const QString& name, const QString& caption, int helpContext) {
    QMenu* menu = MainMenu->addMenu(caption);
    menu->setObjectName(name + QStringLiteral("Menu"));
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setProperty("HelpContext", helpContext);
    items_[name] = menu->menuAction();
    return menu;
}

// Creates one menu command and registers it under its name. The other item helpers for menus end
// up here, so a change to how commands are wired reaches screen, modal and pending items too. The
// returned action lets the caller go on to disable it or make it checkable.
QAction* TCustomMainForm::AddItem(QMenu* menu, const QString& name, const QString& caption,
                                  const std::function<void()>& handler, const QKeySequence& shortcut, int helpContext,
                                  bool hidden) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setProperty("HelpContext", helpContext);
    // An empty key sequence, passed as {}, leaves the action without a shortcut.
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    if (hidden)
        item->setVisible(false);
    // An empty handler is allowed: the item is still created and registered, but nothing is
    // connected and handlers_ gets no entry, so RunItemCommand returns false for that name. The
    // caller can then connect the action itself, as is done for PrintScreen1.
    if (handler) {
        // The handler is captured by value because the parameter is often a reference to a
        // temporary that is gone when the user clicks. The click goes through RunCommand, while
        // the copy in handlers_ is the bare handler.
        connect(item, &QAction::triggered, this, [this, handler] { RunCommand(handler); });
        handlers_[name] = handler;
    }
    items_[name] = item;
    return item;
}

// Gives an existing item a new command, both for clicks and for RunItemCommand. An unknown name is
// ignored and leaves handlers_ untouched. Unlike AddItem it does not test for an empty handler, so
// the caller must pass a callable one.
void TCustomMainForm::SetItemCommand(const QString& name, const std::function<void()>& handler) {
    QAction* item = Item(name);
    if (!item)
        return;
    // The null slot removes every connection from this action's triggered signal to the form,
    // including one made by hand outside AddItem. Without this step a click would run the old
    // command and then the new one.
    disconnect(item, &QAction::triggered, this, nullptr);
    handlers_[name] = handler;
    connect(item, &QAction::triggered, this, [this, handler] { RunCommand(handler); });
}

// Runs a command by item name without going through its action, so a hidden or disabled item runs
// as well. The result tells whether a handler was registered, not whether the command succeeded.
bool TCustomMainForm::RunItemCommand(const QString& name) {
    const auto it = handlers_.find(name);
    if (it == handlers_.end())
        return false;
    // The handler is called directly and not through RunCommand, so an exception it throws, such
    // as ENotInThisBuild from a pending item, passes on to the caller.
    it->second();
    return true;
}

// A separator is registered just when it has a name. Those that must be shown, hidden or found
// later need one; the plain dividers between groups are left out of items_.
QAction* TCustomMainForm::AddSeparator(QMenu* menu, const QString& name) {
    QAction* separator = menu->addSeparator();
    if (!name.isEmpty()) {
        separator->setObjectName(name);
        items_[name] = separator;
    }
    return separator;
}

// Toolbar buttons share items_ with the menu items but are not entered in handlers_, so
// RunItemCommand does not find them by their toolbar names. Their names differ from the menu's for
// the same command, such as "UndoTBItem" beside "Undo1", which keeps one from replacing the other
// in the map.
QAction* TCustomMainForm::AddToolbarItem(QToolBar* toolbar, const QString& name, const QString& caption,
                                         const std::function<void()>& handler) {
    QAction* item = toolbar->addAction(caption);
    item->setObjectName(name);
    // The glyph is chosen by the item's name, so renaming a button can change its picture. The
    // text colour is read from the palette once, at creation; a later palette change does not
    // reach the icon unless it is set again.
    item->setIcon(ToolbarGlyph(name, toolbar->palette().color(QPalette::ButtonText)));
    if (handler)
        connect(item, &QAction::triggered, this, [this, handler] { RunCommand(handler); });
    items_[name] = item;
    return item;
}

// The class name and caption are copied into the handler, and the screen is asked for by class
// name at each click, so building the menu creates no screen. The help context is fixed at 0; an
// item that needs another one has to use AddItem.
QAction* TCustomMainForm::AddScreenItem(QMenu* menu, const QString& name, const QString& caption,
                                        const QString& className, const QKeySequence& shortcut, bool hidden) {
    return AddItem(menu, name, caption, [this, className, caption] { ShowScreen(className, caption); }, shortcut, 0,
                   hidden);
}

// Differs from AddScreenItem in calling ShowModalScreen and in taking no shortcut.
QAction* TCustomMainForm::AddModalScreenItem(QMenu* menu, const QString& name, const QString& caption,
                                             const QString& className, bool hidden) {
    return AddItem(menu, name, caption, [this, className, caption] { ShowModalScreen(className, caption); }, {}, 0,
                   hidden);
}

// The item looks like any other, but its handler throws ENotInThisBuild with a text made from the
// caption. On a click the exception is raised inside RunCommand; through RunItemCommand it reaches
// the caller.
QAction* TCustomMainForm::AddPendingItem(QMenu* menu, const QString& name, const QString& caption, bool hidden) {
    return AddItem(menu, name, caption, [caption] { throw ENotInThisBuild(CommandNotInThisBuildText(caption)); }, {}, 0,
                   hidden);
}

// Turns the zero-based index into the one-based item name: index 0 gives "LastReport1". The loop
// in BuildGenericMenus forms the names the same way, and the two must stay in step.
QAction* TCustomMainForm::LastReportItem(int index) const { return Item(QStringLiteral("LastReport%1").arg(index + 1)); }

// --- the generic menus

void TCustomMainForm::BuildGenericMenus() {
    // The top menus appear in the order they are added below, and the lookups by name further down
    // need their items to exist, so the order of these blocks matters. setMenuBar hands ownership
    // of the bar to the main window.
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    setMenuBar(MainMenu);

    FileMenu = AddTopMenu(QStringLiteral("File1"), QStringLiteral("&File"), 10505);
    // aboutToShow is emitted just before the menu appears, so the opening method can still change
    // items for the current state. Each top menu is wired this way. A click on a toolbar button or
    // a shortcut does not open the menu and so does not run this method.
    connect(FileMenu, &QMenu::aboutToShow, this, [this] { RunCommand([this] { FileMenuOpening(); }); });
    // The handler needs the action itself, which exists only once AddItem has returned. The item
    // is therefore added with an empty handler and connected on the next line.
    QAction* printScreen = AddItem(FileMenu, QStringLiteral("PrintScreen1"), QStringLiteral("Print Screen"), {});
    // The outer lambda captures the pointer by value because the local variable is gone once this
    // method returns.
    connect(printScreen, &QAction::triggered, this, [this, printScreen] { RunCommand([&] { PrintScreenClick(printScreen); }); });
    AddItem(FileMenu, QStringLiteral("PrintForm1"), QStringLiteral("&Print Form"), [this] { PrintFormClick(); }, {}, 10315);
    AddItem(FileMenu, QStringLiteral("PrintTable1"), QStringLiteral("Print &Table"), [this] { PrintTableClick(); }, {}, 10315);
    AddItem(FileMenu, QStringLiteral("ExportTable1"), QStringLiteral("&Export Table"), [this] { ExportTableClick(); });
    AddItem(FileMenu, QStringLiteral("CopyTable1"), QStringLiteral("Copy Table"), [this] { CopyTableClick(); });
    AddItem(FileMenu, QStringLiteral("OpenTableAsSpreadsheet1"), QStringLiteral("Open Table as Spreadsheet"),
            [this] { OpenTableAsSpreadsheetClick(); });
    AddSeparator(FileMenu);
    AddItem(FileMenu, QStringLiteral("PrintSetup1"), QStringLiteral("Print &Setup"), [this] { PrintSetupClick(); }, {}, 62310);
    // This separator and the one before Exit have names, so they can be looked up and hidden along
    // with the group of user items between them.
    AddSeparator(FileMenu, QStringLiteral("FileUserSeparator"));
    // Three of the four pending user items start hidden; Change Role stays visible, so choosing it
    // raises the exception of a pending item.
    AddPendingItem(FileMenu, QStringLiteral("AddUser1"), QStringLiteral("Add User..."), true);
    AddPendingItem(FileMenu, QStringLiteral("ChangeFBPassword1"), QStringLiteral("Change Password..."), true);
    AddPendingItem(FileMenu, QStringLiteral("ChangePasswordForUser1"), QStringLiteral("Change Password For User..."), true);
    AddPendingItem(FileMenu, QStringLiteral("ChangeRoles1"), QStringLiteral("Change &Role "));
    AddSeparator(FileMenu, QStringLiteral("FileExitSeparator"));
    // close() sends the window a close event, so the exit can still be refused there.
    AddItem(FileMenu, QStringLiteral("Exit1"), QStringLiteral("E&xit"), [this] { close(); }, QKeySequence(Qt::ALT | Qt::Key_F4));

    EditMenu = AddTopMenu(QStringLiteral("Edit1"), QStringLiteral("&Edit"), 10510);
    connect(EditMenu, &QMenu::aboutToShow, this, [this] { RunCommand([this] { EditMenuOpening(); }); });
    AddItem(EditMenu, QStringLiteral("Undo1"), QStringLiteral("&Undo"), [this] { UndoClick(); }, QKeySequence(Qt::CTRL | Qt::Key_Z));
    AddSeparator(EditMenu);
    AddItem(EditMenu, QStringLiteral("Cut1"), QStringLiteral("Cu&t"), [this] { CutClick(); }, QKeySequence(Qt::CTRL | Qt::Key_X));
    AddItem(EditMenu, QStringLiteral("Copy1"), QStringLiteral("&Copy"), [this] { CopyClick(); }, QKeySequence(Qt::CTRL | Qt::Key_C));
    AddItem(EditMenu, QStringLiteral("Paste1"), QStringLiteral("&Paste"), [this] { PasteClick(); }, QKeySequence(Qt::CTRL | Qt::Key_V));
    AddSeparator(EditMenu);
    AddItem(EditMenu, QStringLiteral("SelectColumns1"), QStringLiteral("Select Columns (Shift+Rt-Click)"),
            [this] { SelectColumnsClick(); })
        ->setEnabled(false);
    // Being checkable, the action flips its check mark before triggered is emitted, so the handler
    // runs with the new state already set.
    AddItem(EditMenu, QStringLiteral("AllowMultipleRecordSelection1"), QStringLiteral("Allow Multiple Record Selection"),
            [this] { AllowMultipleRecordSelectionClick(); })
        ->setCheckable(true);
    // The shortcuts act on the focused control themselves; the menu items stay for the menu.
    for (const char* name : {"Undo1", "Cut1", "Copy1", "Paste1"})
        Item(QString::fromLatin1(name))->setShortcutContext(Qt::WidgetShortcut);

    ReportsMenu = AddTopMenu(QStringLiteral("Reports1"), QStringLiteral("&Reports"), 10530);
    connect(ReportsMenu, &QMenu::aboutToShow, this, [this] { RunCommand([this] { ReportsMenuOpening(); }); });
    AddItem(ReportsMenu, QStringLiteral("CustomReports1"), QStringLiteral("&Custom Reports"), [this] { CustomReportsClick(); },
            {}, 62305);
    QMenu* labels = AddMenu(ReportsMenu, QStringLiteral("CustomLabels1"), QStringLiteral("Custom &Labels"), 62500);
    // Preview, print and edit pass rtUnknown, while the items under New name a concrete report
    // type, because there the submenu the user chose decides it.
    AddItem(labels, QStringLiteral("LabelPreview1"), QStringLiteral("Pre&view"),
            [this] { OpenReport(rtUnknown, raPreview, rkLabel, false); }, {}, 62505);
    AddItem(labels, QStringLiteral("LabelPrint1"), QStringLiteral("&Print"), [this] { OpenReport(rtUnknown, raPrint, rkLabel, false); });
    AddItem(labels, QStringLiteral("LabelEdit1"), QStringLiteral("&Edit"), [this] { OpenReport(rtUnknown, raEdit, rkLabel, false); });
    QMenu* labelNew = AddMenu(labels, QStringLiteral("LabelNew1"), QStringLiteral("&New"));
    QMenu* quickLabel = AddMenu(labelNew, QStringLiteral("QuickReportLabel1"), QStringLiteral("&Quick Report Label"), 83641);
    AddItem(quickLabel, QStringLiteral("QuickLabelBlank1"), QStringLiteral("&Blank Report"),
            [this] { OpenReport(rtMarlox, raNewBlank, rkLabel, false); });
    AddItem(quickLabel, QStringLiteral("QuickLabelTemplate1"), QStringLiteral("Use &Template"),
            [this] { OpenReport(rtMarlox, raNewTemplate, rkLabel, false); });
    QMenu* advancedLabel = AddMenu(labelNew, QStringLiteral("AdvancedReportLabel1"), QStringLiteral("&Advanced Report Label"));
    AddItem(advancedLabel, QStringLiteral("AdvancedLabelBlank1"), QStringLiteral("&Blank Report..."),
            [this] { OpenReport(rtReportBuilder, raNewBlank, rkLabel, false); });
    AddItem(advancedLabel, QStringLiteral("AdvancedLabelTemplate1"), QStringLiteral("Use Data &Template..."),
            [this] { OpenReport(rtReportBuilder, raNewTemplate, rkLabel, false); });
    AddItem(advancedLabel, QStringLiteral("AdvancedLabelSpecial1"), QStringLiteral("Use &Special Template..."),
            [this] { OpenReport(rtReportBuilder, raNewSpecial, rkLabel, false); })
        ->setEnabled(false);
    AddItem(labels, QStringLiteral("LabelWizard1"), QStringLiteral("Label &Wizard"), [this] { LabelWizardClick(); }, {}, 62520);
    QMenu* queries = AddMenu(ReportsMenu, QStringLiteral("Queries1"), QStringLiteral("&Queries"), 62900);
    AddItem(queries, QStringLiteral("QueryNew1"), QStringLiteral("&New"),
            [this] { OpenReport(rtMarloxPowerQuery, raNewBlank, rkQuery, false); });
    AddItem(queries, QStringLiteral("QueryEdit1"), QStringLiteral("&Edit"),
            [this] { OpenReport(rtMarloxPowerQuery, raEdit, rkQuery, false); });
    // Tax Statement, Bulk Email and Bulk Text start hidden by the last argument, and other code
    // has to show them. Bulk Push Notifications passes no such argument and starts visible.
    AddItem(ReportsMenu, QStringLiteral("TaxStatement1"), QStringLiteral("Tax Statement"), [this] { TaxStatementClick(); }, {}, 0, true);
    AddItem(ReportsMenu, QStringLiteral("BulkEmail"), QStringLiteral("Bulk Email"),
            [this] { BulkMessageClick(IBulkMessageWizard::wtEmail); }, {}, 0, true);
    AddItem(ReportsMenu, QStringLiteral("BulkSMS1"), QStringLiteral("Bulk Text"),
            [this] { BulkMessageClick(IBulkMessageWizard::wtSMS); }, {}, 0, true);
    AddItem(ReportsMenu, QStringLiteral("BulkPushNotifications1"), QStringLiteral("Bulk Push Notifications"),
            [this] { BulkMessageClick(IBulkMessageWizard::wtPushNotification); });
    // The divider is kept in a member because RefreshLastReportItems shows or hides it together
    // with the items that follow.
    lastReportDivider_ = AddSeparator(ReportsMenu, QStringLiteral("LastReportDivider"));
    lastReportDivider_->setVisible(false);
    // All the slots are created once, hidden and without a caption, and RefreshLastReportItems
    // fills them later. The index is captured by value, so each item keeps its own: the first pass
    // makes "LastReport1", which opens entry 0.
    for (int i = 0; i < TLastReportList::kCount; ++i)
        AddItem(ReportsMenu, QStringLiteral("LastReport%1").arg(i + 1), QString(), [this, i] { OpenLastReport(i); }, {}, 0, true);

    RecordsMenu = AddTopMenu(QStringLiteral("Records1"), QStringLiteral("Re&cords"), 10535);
    connect(RecordsMenu, &QMenu::aboutToShow, this, [this] { RunCommand([this] { RecordsMenuOpening(); }); });
    // F12 and F11 keep Qt's default window-wide shortcut context, so they move between records
    // wherever the focus is in the window. The three keys treated after this block do not.
    AddItem(RecordsMenu, QStringLiteral("Next1"), QStringLiteral("&Next"), [this] { RecordNextClick(); }, QKeySequence(Qt::Key_F12));
    AddItem(RecordsMenu, QStringLiteral("Previous1"), QStringLiteral("&Previous"), [this] { RecordPriorClick(); },
            QKeySequence(Qt::Key_F11));
    AddItem(RecordsMenu, QStringLiteral("First1"), QStringLiteral("&First"), [this] { RecordFirstClick(); });
    AddItem(RecordsMenu, QStringLiteral("Last1"), QStringLiteral("&Last"), [this] { RecordLastClick(); });
    AddSeparator(RecordsMenu);
    AddItem(RecordsMenu, QStringLiteral("Insert1"), QStringLiteral("&Insert"), [this] { RecordInsertClick(); },
            QKeySequence(Qt::CTRL | Qt::Key_Insert));
    AddItem(RecordsMenu, QStringLiteral("Delete1"), QStringLiteral("&Delete"), [this] { RecordDeleteClick(); },
            QKeySequence(Qt::CTRL | Qt::Key_Delete));
    AddItem(RecordsMenu, QStringLiteral("Save1"), QStringLiteral("&Save"), [this] { RecordSaveClick(); });
    AddItem(RecordsMenu, QStringLiteral("RefreshTable1"), QStringLiteral("&Refresh Table"), [this] { RefreshTableClick(); });
    AddItem(RecordsMenu, QStringLiteral("CancelChanges1"), QStringLiteral("&Cancel changes"), [this] { RecordCancelClick(); },
            QKeySequence(Qt::Key_Escape));
    AddSeparator(RecordsMenu);
    AddItem(RecordsMenu, QStringLiteral("RefreshLookupTables1"), QStringLiteral("Refresh Lookup Tables"),
            [this] { RefreshLookupTablesClick(); });
    AddItem(RecordsMenu, QStringLiteral("RefreshForm1"), QStringLiteral("Refresh Form"), [this] { RefreshFormClick(); });
    // Escape, Ctrl+Insert and Ctrl+Delete belong to the screen's own controls; the menu shows them.
    for (const char* name : {"Insert1", "Delete1", "CancelChanges1"})
        Item(QString::fromLatin1(name))->setShortcutContext(Qt::WidgetShortcut);

    ToolsMenu = AddTopMenu(QStringLiteral("Tools1"), QStringLiteral("&Tools"), 10540);
    connect(ToolsMenu, &QMenu::aboutToShow, this, [this] { RunCommand([this] { ToolsMenuOpening(); }); });
    // The screen class is given as a string, so a renamed class is not caught by the compiler
    // here.
    AddScreenItem(ToolsMenu, QStringLiteral("Security1"), QStringLiteral("&Security"), QStringLiteral("TSecurityForm"));
    AddItem(ToolsMenu, QStringLiteral("LookupTables"), QStringLiteral("&Lookup Tables"), [this] { LookupTablesClick(); }, {}, 83710);
    AddItem(ToolsMenu, QStringLiteral("Options1"), QStringLiteral("&Options"), [this] { OptionsClick(); }, {}, 83300);
    QMenu* dataModel = AddMenu(ToolsMenu, QStringLiteral("QuickReportDataModel1"), QStringLiteral("Quick Report &Data Model"), 62645);
    AddItem(dataModel, QStringLiteral("RecreateDataModel1"), QStringLiteral("&Recreate Data Model"), [this] { RebuildDataModel(); });
    AddItem(dataModel, QStringLiteral("EditDataModel1"), QStringLiteral("&Edit Data Model"), [this] { EditDataModel(); });
    AddItem(dataModel, QStringLiteral("ReloadDefaultDataModel1"), QStringLiteral("Reload Default Data Model"),
            [this] { ReloadDefaultDataModel(); });
    AddPendingItem(ToolsMenu, QStringLiteral("ConvertEncryptedSSN1"), QStringLiteral("Convert to Encrypted SSNS"), true);
    AddPendingItem(ToolsMenu, QStringLiteral("RefreshDatabasePermissions1"), QStringLiteral("Refresh Database Permissions"));
    AddItem(ToolsMenu, QStringLiteral("DataSurgery1"), QStringLiteral("Data Surgery"), [this] { DataSurgeryClick(); }, {}, 83780);
    AddItem(ToolsMenu, QStringLiteral("MenuDesigner1"), QStringLiteral("&Menu Designer"), [this] { MenuDesignerClick(); }, {}, 83410);
    AddItem(ToolsMenu, QStringLiteral("ImportTextFiles1"), QStringLiteral("Import Text Files"), [this] { ImportTextFilesClick(); });
    AddPendingItem(ToolsMenu, QStringLiteral("DatabaseMaintenance1"), QStringLiteral("Database Maintenance"), true);
    QMenu* userExport = AddMenu(ToolsMenu, QStringLiteral("UserDefinedExport1"), QStringLiteral("User Defined &Export"), 73120);
    // The entries of this submenu and those after it differ only in the action constant; the
    // report type and kind are rtMarlox and rkReport throughout.
    QMenu* exportTo = AddMenu(userExport, QStringLiteral("Export2"), QStringLiteral("&Export"));
    AddItem(exportTo, QStringLiteral("ExportComma1"), QStringLiteral("&Comma-delimited"),
            [this] { OpenReport(rtMarlox, raExportComma, rkReport, false); });
    AddItem(exportTo, QStringLiteral("ExportTab1"), QStringLiteral("&Tab-Delimited"),
            [this] { OpenReport(rtMarlox, raExportTab, rkReport, false); });
    AddItem(exportTo, QStringLiteral("ExportParadox1"), QStringLiteral("&Paradox"),
            [this] { OpenReport(rtMarlox, raExportParadox, rkReport, false); });
    AddItem(exportTo, QStringLiteral("ExportdBase1"), QStringLiteral("&dBase"),
            [this] { OpenReport(rtMarlox, raExportdBase, rkReport, false); });
    AddItem(exportTo, QStringLiteral("ExportArchive1"), QStringLiteral("&Archive"),
            [this] { OpenReport(rtMarlox, raExportArchive, rkReport, false); }, {}, 0, true);
    AddItem(exportTo, QStringLiteral("ExportFixed1"), QStringLiteral("&Fixed Format"),
            [this] { OpenReport(rtMarlox, raExportFixed, rkReport, false); });
    AddItem(userExport, QStringLiteral("ExportPreview1"), QStringLiteral("Pre&view"),
            [this] { OpenReport(rtMarlox, raExportPreview, rkReport, false); });
    AddItem(userExport, QStringLiteral("ExportPrint1"), QStringLiteral("&Print"),
            [this] { OpenReport(rtMarlox, raExportPrint, rkReport, false); });
    AddItem(userExport, QStringLiteral("ExportEdit1"), QStringLiteral("E&dit"),
            [this] { OpenReport(rtMarlox, raExportEdit, rkReport, false); });
    AddItem(userExport, QStringLiteral("ExportNew1"), QStringLiteral("&New"),
            [this] { OpenReport(rtMarlox, raExportNew, rkReport, false); });
    AddItem(userExport, QStringLiteral("ExportNewMember1"), QStringLiteral("New &Member"),
            [this] { OpenReport(rtMarlox, raExportNewMember, rkReport, false); });
    AddItem(ToolsMenu, QStringLiteral("FirebirdManager1"), QStringLiteral("Firebird Manager"), [this] { FirebirdManagerClick(); });
    AddItem(ToolsMenu, QStringLiteral("ConnectedUsers1"), QStringLiteral("Connected Users"), [this] { ConnectedUsersClick(); },
            {}, 0, true);
    QMenu* screenTools = AddMenu(ToolsMenu, QStringLiteral("Move1"), QStringLiteral("Advanced Screen Tools"));
    // This submenu has its own opening method besides the one for Tools, run each time the submenu
    // itself is about to show.
    connect(screenTools, &QMenu::aboutToShow, this, [this] { RunCommand([this] { ScreenToolsMenuOpening(); }); });
    AddItem(screenTools, QStringLiteral("MoveToTop1"), QStringLiteral("Move To Top"), [this] { MoveToClick(int(TPaneMove::ToTop)); });
    AddItem(screenTools, QStringLiteral("MoveToBottom1"), QStringLiteral("Move To Bottom"),
            [this] { MoveToClick(int(TPaneMove::ToBottom)); });
    AddItem(screenTools, QStringLiteral("MoveToLeft1"), QStringLiteral("Move To Left"), [this] { MoveToClick(int(TPaneMove::ToLeft)); });
    AddItem(screenTools, QStringLiteral("MoveToRight1"), QStringLiteral("Move To Right"),
            [this] { MoveToClick(int(TPaneMove::ToRight)); });
    AddItem(screenTools, QStringLiteral("RestoreSplitters1"), QStringLiteral("Restore Splitters"), [this] { RestoreSplittersClick(); });
    AddScreenItem(ToolsMenu, QStringLiteral("PushNotificationsContactsSync1"), QStringLiteral("Push Notifications Contacts Sync"),
                  QStringLiteral("TMessageHubContactSyncForm"));
    AddItem(ToolsMenu, QStringLiteral("CommitUnsavedData1"), QStringLiteral("Commit any Unsaved Data"),
            [this] { CommitUnsavedDataClick(); }, {}, 0, true);

    WindowMenu = AddTopMenu(QStringLiteral("Window1"), QStringLiteral("&Window"), 10545);
    connect(WindowMenu, &QMenu::aboutToShow, this, [this] { RunCommand([this] { WindowMenuOpening(); }); });
    // ClientArea is read through the form at the time of the click, so it need not exist while the
    // menus are built, but it must by the time a command is used. Tile and Arrange run the same
    // call.
    AddItem(WindowMenu, QStringLiteral("Tile1"), QStringLiteral("Tile"), [this] { ClientArea->tileSubWindows(); });
    AddItem(WindowMenu, QStringLiteral("Cascade1"), QStringLiteral("Cascade"), [this] { ClientArea->cascadeSubWindows(); });
    AddItem(WindowMenu, QStringLiteral("Arrange1"), QStringLiteral("Arrange"), [this] { ClientArea->tileSubWindows(); });
    AddItem(WindowMenu, QStringLiteral("CloseForm1"), QStringLiteral("&Close Form"), [this] { CloseFormClick(); },
            QKeySequence(Qt::CTRL | Qt::Key_F4));
    AddItem(WindowMenu, QStringLiteral("CloseAll1"), QStringLiteral("Close &All"), [this] { CloseAllClick(); });
    AddSeparator(WindowMenu, QStringLiteral("WindowListSeparator"));

    HelpMenu = AddTopMenu(QStringLiteral("Help1"), QStringLiteral("&Help"), 10600);
    connect(HelpMenu, &QMenu::aboutToShow, this, [this] { RunCommand([this] { HelpMenuOpening(); }); });
    AddItem(HelpMenu, QStringLiteral("ProgramHelp1"), QStringLiteral("Program Help"), [this] { ProgramHelpClick(); }, {}, 10610);
    AddItem(HelpMenu, QStringLiteral("SearchForHelpOn1"), QStringLiteral("&Search for Help On..."), [this] { SearchForHelpClick(); },
            {}, 10620, true);
    AddItem(HelpMenu, QStringLiteral("About1"), QStringLiteral("&About..."), [this] { AboutClick(); }, {}, 10640);
    AddItem(HelpMenu, QStringLiteral("SystemInformation1"), QStringLiteral("System &Information"),
            [this] { SystemInformationClick(); }, {}, 10650);
    AddItem(HelpMenu, QStringLiteral("DatabaseConnectionInfo1"), QStringLiteral("Database Connection Info"),
            [this] { DatabaseConnectionInfoClick(); });
    AddItem(HelpMenu, QStringLiteral("VersionHistory1"), QStringLiteral("Version History"), [this] { VersionHistoryClick(); });
    AddSeparator(HelpMenu);
    AddItem(HelpMenu, QStringLiteral("WhatisthisObject1"), QStringLiteral("What is this Object?"), [this] { WhatIsThisObjectClick(); });
    AddItem(HelpMenu, QStringLiteral("WhatisthisField1"), QStringLiteral("What is this Field?"), [this] { WhatIsThisFieldClick(); });
    AddItem(HelpMenu, QStringLiteral("ShowSpecialObjects1"), QStringLiteral("Show Special Objects"),
            [this] { ShowSpecialObjectsClick(); });
    // The separator and the item below it both start hidden and belong together: showing the item
    // alone would leave it without its divider.
    AddSeparator(HelpMenu, QStringLiteral("PDFDriverSeparator"))->setVisible(false);
    AddItem(HelpMenu, QStringLiteral("InstallPDFDriver1"), QStringLiteral("Install PDF Driver"), [this] { InstallPDFDriverClick(); },
            {}, 0, true);
    QMenu* display = AddMenu(HelpMenu, QStringLiteral("ScreenDisplayTools1"), QStringLiteral("Screen Display Tools"));
    AddItem(display, QStringLiteral("UseDefaultHeightWidth1"), QStringLiteral("Use Default Height and Width Properties"),
            [this] { UseDefaultHeightWidthClick(); });
    AddItem(HelpMenu, QStringLiteral("TVRRemoteAssistance1"), QStringLiteral("TVR Remote Assistance"),
            [this] { RemoteAssistanceClick(); });
}

// The object names of the two toolbars matter beyond lookup: QMainWindow's saveState and
// restoreState identify toolbars by them, so a renamed toolbar no longer matches a saved layout.
void TCustomMainForm::BuildToolbars() {
    StandardToolbar = addToolBar(QStringLiteral("Standard"));
    StandardToolbar->setObjectName(QStringLiteral("StandardToolbar"));
    AddToolbarItem(StandardToolbar, QStringLiteral("CloseTBItem"), QStringLiteral("Close"), [this] { CloseFormClick(); });
    AddToolbarItem(StandardToolbar, QStringLiteral("PrintFormTBItem"), QStringLiteral("Print Screen"), [this] { PrintFormClick(); });
    AddToolbarItem(StandardToolbar, QStringLiteral("PrintGridTBItem"), QStringLiteral("Print Table"), [this] { PrintTableClick(); });
    StandardToolbar->addSeparator();
    // The toolbar does not open the Edit menu, so EditMenuOpening is called by hand first, giving
    // UndoClick the same preparation as a choice from the menu. Cut, Paste and Copy below follow
    // the same order.
    AddToolbarItem(StandardToolbar, QStringLiteral("UndoTBItem"), QStringLiteral("Undo"), [this] {
        EditMenuOpening();
        UndoClick();
    });
    AddToolbarItem(StandardToolbar, QStringLiteral("CutTBItem"), QStringLiteral("Cut"), [this] {
        EditMenuOpening();
        CutClick();
    });
    AddToolbarItem(StandardToolbar, QStringLiteral("PasteTBItem"), QStringLiteral("Paste"), [this] {
        EditMenuOpening();
        PasteClick();
    });
    AddToolbarItem(StandardToolbar, QStringLiteral("CopyTBItem"), QStringLiteral("Copy"), [this] {
        EditMenuOpening();
        CopyClick();
    });
    StandardToolbar->addSeparator();
    AddToolbarItem(StandardToolbar, QStringLiteral("TileTBItem"), QStringLiteral("Tile"), [this] { ClientArea->tileSubWindows(); });
    AddToolbarItem(StandardToolbar, QStringLiteral("CascadeTBItem"), QStringLiteral("Cascade"),
                   [this] { ClientArea->cascadeSubWindows(); });
    AddToolbarItem(StandardToolbar, QStringLiteral("ArrangeTBItem"), QStringLiteral("Arrange"),
                   [this] { ClientArea->tileSubWindows(); });
    AddToolbarItem(StandardToolbar, QStringLiteral("HelpTBItem"), QStringLiteral("Program Help"), [this] { ProgramHelpClick(); });

    cbDebug = new QCheckBox(QStringLiteral("Debug"), this);
    cbDebug->setObjectName(QStringLiteral("cbDebug"));
    cbDebug->setLayoutDirection(Qt::RightToLeft);
    cbDebug->setVisible(false);
    // clicked is emitted for a click by the user but not for setChecked, so code can set the box
    // to match the current state without running DebugBoxClick.
    connect(cbDebug, &QCheckBox::clicked, this, [this](bool checked) { RunCommand([this, checked] { DebugBoxClick(checked); }); });
    // addWidget returns the action that represents the box in the toolbar. It gets an object name
    // but no entry in items_.
    QAction* debugAction = StandardToolbar->addWidget(cbDebug);
    debugAction->setObjectName(QStringLiteral("cbDebugItem"));

    ZoomToolbar = addToolBar(QStringLiteral("Zoom"));
    ZoomToolbar->setObjectName(QStringLiteral("ZoomToolbar"));
    ZoomEdit = new QSpinBox(this);
    ZoomEdit->setObjectName(QStringLiteral("ZoomEdit"));
    // The range must be set before the value. A new QSpinBox ends at 99, so setting 100 first
    // would be cut to 99; with 50 to 400 in place it stays 100 and shows as "100 %".
    ZoomEdit->setRange(50, 400);
    ZoomEdit->setSuffix(QStringLiteral(" %"));
    ZoomEdit->setValue(100);
    ZoomEdit->setToolTip(QStringLiteral("Percent of normal text size"));
    ZoomToolbar->addWidget(ZoomEdit);
    AddToolbarItem(ZoomToolbar, QStringLiteral("ZoomApplyOne1"), QStringLiteral("Apply to One"), [this] { ApplyZoomToOne(); });
    AddToolbarItem(ZoomToolbar, QStringLiteral("ZoomApplyAll1"), QStringLiteral("Apply to All "), [this] { ApplyZoomToAll(); });
    AddToolbarItem(ZoomToolbar, QStringLiteral("ZoomSave1"), QStringLiteral("Save"), [this] { SaveZoom(); })->setVisible(false);
    // The zoom bar starts hidden as a whole. Its Save button is hidden separately, so showing the
    // bar does not bring that button up.
    ZoomToolbar->setVisible(false);
}

void TCustomMainForm::BuildStatusBars() {
    fcStatusBar = new QStatusBar(this);
    fcStatusBar->setObjectName(QStringLiteral("fcStatusBar"));
    setStatusBar(fcStatusBar);
    // Creates one panel and adds it to the bar. Permanent widgets are not covered by the temporary
    // messages of a QStatusBar, and they stand in the order they are added, so the calls below fix
    // the layout from left to right. The width is a minimum: longer text can widen a panel.
    auto panel = [this](const char* name, int width) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setMinimumWidth(width);
        fcStatusBar->addPermanentWidget(label);
        return label;
    };
    HintPanel = panel("HintPanel", 300);
    PeriodPanel = panel("PeriodPanel", 150);
    PeriodPanel->setStyleSheet(QStringLiteral("background-color: #d9d9d9;"));
    OverwritePanel = panel("OverwritePanel", 75);
    CapsLockPanel = panel("CapsLockPanel", 50);
    DateTimePanel = panel("DateTimePanel", 130);
    // The timer is a child of the form and is deleted with it. It fires every 30000 ms, so what
    // the panels show can be up to 30 seconds old unless something else updates them.
    auto* clock = new QTimer(this);
    clock->setObjectName(QStringLiteral("StatusClock"));
    connect(clock, &QTimer::timeout, this, [this] { UpdateStatusPanels(); });
    clock->start(30000);
    // The first timeout comes only after 30 seconds, so the panels are filled once here. This must
    // stay after they have all been created.
    UpdateStatusPanels();
}

// --- the last-report items

void TCustomMainForm::RefreshLastReportItems() {
    // Copies the list into the fixed menu items made by BuildGenericMenus, which must have run
    // first: neither the items nor the divider are tested for null. The items are reused and not
    // rebuilt, so their handlers stay in place and go on opening by index.
    for (int i = 0; i < TLastReportList::kCount; ++i) {
        QAction* item = LastReportItem(i);
        const TLastReportEntry& entry = LastReports.Entry(i);
        item->setText(entry.Caption);
        item->setStatusTip(entry.Hint);
        item->setToolTip(entry.Hint);
        // An entry is shown only if it is marked visible and its caption has more than blanks. A
        // visible entry with the caption "  " is trimmed to nothing and stays hidden, which avoids
        // an empty line in the menu.
        item->setVisible(entry.Visible && !entry.Caption.trimmed().isEmpty());
    }
    // The list itself decides about the divider; the loop above does not count the items it has
    // shown.
    lastReportDivider_->setVisible(LastReports.DividerVisible());
}
