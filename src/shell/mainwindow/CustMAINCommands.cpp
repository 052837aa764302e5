// The generic layer's menu commands: what each menu does when it opens, and the edit, record, window,
// zoom, help and screen-tool commands that act on the active screen.
#include "shell/mainwindow/CustMAIN.h"

#include "components/grid/tvnDBGrid.h"
#include "components/printing/tvnPrinter.h"
#include "components/utilities/FormPrinting.h"
#include "components/utilities/SystemInfo.h"
#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/diagnostics/ScreenDiagnostics.h"
#include "framework/forms/FormDataComponents.h"
#include "framework/forms/Entry.h"
#include "framework/options/CustMainOption.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/printing/GridExport.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/registry/Formutil.h"
#include "framework/scaling/DPIUtil.h"
#include "platform/StringListValues.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/CustData.h"
#include "shell/lookup/LookupDataModule.h"
#include "shell/mainwindow/FileChoice.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "shell/mainwindow/TextFileImport.h"
#include "shell/mainwindow/commands/RefreshDataset.h"
#include "shell/mainwindow/commands/ScreenTools.h"
#include "shell/options/OptionAccessor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QUrl>
#include <cmath>

namespace {

// Builds a path beside the executable, whatever the current directory is. It does not look whether
// the file exists; HelpMenuOpening and VersionHistoryClick check that themselves.
QString ProgramFile(const QString& name) { return QDir(QCoreApplication::applicationDirPath()).filePath(name); }

// Finds the grid a control belongs to by testing the control itself and then each parent in turn.
// Focus in a cell editor thus still leads to the table around it. A null control, or one outside a
// grid, gives null, which the callers take as "no table here".
QTableView* GridOf(QWidget* control) {
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<QTableView*>(w))
            return grid;
        // The search ends at the control's own window, so a grid in a parent window is not taken
        // for this one. The test follows the cast, so a grid that is itself a window is still
        // found.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

}  // namespace

// --- menus opening

void TCustomMainForm::FileMenuOpening() {
    // The items are looked up by name and used without a null test here and in the other
    // menu-opening methods, so an item must keep its name and stay in the menus or toolbars.
    QWidget* active = ActiveChildForm();
    QAction* printForm = Item(QStringLiteral("PrintForm1"));
    QAction* printTable = Item(QStringLiteral("PrintTable1"));
    if (!active) {
        printForm->setEnabled(false);
        printForm->setText(QStringLiteral("Print Form"));
        printTable->setEnabled(false);
    } else {
        printForm->setEnabled(true);
        printForm->setText(QStringLiteral("Print Form: ") + active->windowTitle());
        // An open screen is enough to print the form, but the table commands also need the focus
        // to lie in a grid.
        printTable->setEnabled(GridOf(FocusedControl()) != nullptr);
    }
    // These three follow Print Table, so the loop has to come after both branches have settled
    // that item's state.
    for (const char* name : {"ExportTable1", "CopyTable1", "OpenTableAsSpreadsheet1"})
        Item(QString::fromLatin1(name))->setEnabled(printTable->isEnabled());
}

void TCustomMainForm::EditMenuOpening() {
    // The target is kept because UndoClick uses it later. As a QPointer it turns null when the
    // widget is destroyed. Copy, Cut and Paste look up their target again when they run.
    EditControl = EditTargetOf(FocusedControl());
    const TEditCommandState state = EditCommandStateOf(EditControl);
    Item(QStringLiteral("Undo1"))->setEnabled(state.UndoEnabled);
    Item(QStringLiteral("Copy1"))->setEnabled(state.CopyEnabled);
    Item(QStringLiteral("Cut1"))->setEnabled(state.CutEnabled);
    Item(QStringLiteral("Paste1"))->setEnabled(state.PasteEnabled);
    auto* grid = qobject_cast<TtvnDBGrid*>(EditControl.data());
    // A target that is not a TtvnDBGrid leaves grid null, which disables both grid items and
    // unchecks the second one.
    Item(QStringLiteral("SelectColumns1"))->setEnabled(grid && grid->AllowColumnEditing());
    QAction* multiple = Item(QStringLiteral("AllowMultipleRecordSelection1"));
    multiple->setEnabled(grid != nullptr);
    // Any mode other than single selection counts as multiple, the same test
    // AllowMultipleRecordSelectionClick uses to decide which way to switch.
    multiple->setChecked(grid && grid->selectionMode() != QAbstractItemView::SingleSelection);
}

void TCustomMainForm::ReportsMenuOpening() {
    // The last-report items stay at the end, below whatever the upper layers added.
    ReportsMenu->removeAction(lastReportDivider_);
    // Taking an action out and adding it again moves it to the end without deleting it. The
    // divider goes first and the loop then moves the items in index order, so the menu ends with
    // divider, item 0, item 1 and so on.
    ReportsMenu->addAction(lastReportDivider_);
    for (int i = 0; i < TLastReportList::kCount; ++i) {
        ReportsMenu->removeAction(LastReportItem(i));
        ReportsMenu->addAction(LastReportItem(i));
    }
    RefreshLastReportItems();
}

// Runs when the menu opens and also from RecordCommand when no state is known, so a shortcut works
// before the menu was ever opened. As it is virtual, an upper layer's override takes part in both
// cases.
void TCustomMainForm::RecordsMenuOpening() {
    const TRecordCommandInputs inputs = TRecordCommandInputs::Of(ActiveChildForm(), FocusedControl(), this);
    // SourceVar and RecordState come from the same inputs and must be set together: RecordCommand
    // tests the state and then acts on the data set of this source.
    SourceVar = inputs.Source;
    RecordState = TRecordCommandState::Compute(inputs);
    const TRecordCommandState& s = RecordState;
    struct TRow {
        const char* name;
        const char* caption;
        bool enabled;
    };
    for (const TRow& row : {TRow{"Next1", "&Next", s.NextEnabled}, TRow{"Previous1", "&Previous", s.PreviousEnabled},
                            TRow{"First1", "&First", s.FirstEnabled}, TRow{"Last1", "&Last", s.LastEnabled},
                            TRow{"Insert1", "&Insert", s.InsertEnabled}, TRow{"Delete1", "&Delete", s.DeleteEnabled}}) {
        QAction* item = Item(QString::fromLatin1(row.name));
        // The enabled flag set here is more than display: RecordCommand reads it back from the
        // item to decide whether Insert, Delete, Save or Cancel may run.
        item->setEnabled(row.enabled);
        item->setText(s.Caption(QString::fromLatin1(row.caption)));
    }
    Item(QStringLiteral("RefreshTable1"))->setEnabled(s.RefreshTableEnabled);
    Item(QStringLiteral("Save1"))->setEnabled(s.SaveEnabled);
    Item(QStringLiteral("CancelChanges1"))->setEnabled(s.CancelEnabled);
    Item(QStringLiteral("RefreshForm1"))->setEnabled(s.RefreshFormEnabled);
}

void TCustomMainForm::ToolsMenuOpening() {
    const bool sysdba = IsDatabaseAdminUser(Database().CurrentUserID());
    // Both conditions are needed: a server version value of at least 200 and a database
    // administrator as the current user. Otherwise the item is hidden, not greyed.
    Item(QStringLiteral("ConnectedUsers1"))->setVisible(Database().FBVersion() >= 200 && sysdba);
}

void TCustomMainForm::WindowMenuOpening() {
    Item(QStringLiteral("CloseForm1"))->setEnabled(ActiveChildForm() != nullptr);
    // The window list: one item per open screen, the active one checked.
    for (QAction* action : WindowMenu->actions())
        if (action->property("WindowListItem").toBool())
            delete action;
    for (QMdiSubWindow* sub : ClientArea->subWindowList()) {
        // A subwindow without content, or whose form already counts as freed, gets no entry.
        if (!sub->widget() || IsFormFreed(sub->widget()))
            continue;
        QAction* entry = WindowMenu->addAction(sub->windowTitle());
        // The mark lets the next opening find and delete these entries while the fixed items of
        // the menu stay. Without it the list would grow by one set of windows at each opening.
        entry->setProperty("WindowListItem", true);
        entry->setCheckable(true);
        entry->setChecked(sub == ClientArea->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, sub] { ClientArea->setActiveSubWindow(sub); });
    }
}

void TCustomMainForm::HelpMenuOpening() {
    // The item and its separator follow the same test, so no stray divider is left when the
    // installer is not beside the program.
    const bool installer = QFileInfo::exists(ProgramFile(QStringLiteral("OstrivoPDF.exe")));
    Item(QStringLiteral("InstallPDFDriver1"))->setVisible(installer);
    Item(QStringLiteral("PDFDriverSeparator"))->setVisible(installer);
}

void TCustomMainForm::ScreenToolsMenuOpening() {
    // The offers depend on the pane that holds the focus at this moment, so they are worked out at
    // each opening. Top and Bottom show or hide as a pair, and so do Left and Right.
    const TAlignedPane pane = AlignedPaneOf(FocusedControl());
    Item(QStringLiteral("MoveToTop1"))->setVisible(pane.OffersTopBottom());
    Item(QStringLiteral("MoveToBottom1"))->setVisible(pane.OffersTopBottom());
    Item(QStringLiteral("MoveToLeft1"))->setVisible(pane.OffersLeftRight());
    Item(QStringLiteral("MoveToRight1"))->setVisible(pane.OffersLeftRight());
}

// --- File

void TCustomMainForm::PrintScreenClick(QObject* sender) {
    // The sender decides what is printed: the menu item PrintScreen1 prints the whole main window,
    // any other sender the active screen. With no screen open the main window is printed in that
    // case too.
    QWidget* form = sender == Item(QStringLiteral("PrintScreen1")) ? this : ActiveChildForm();
    if (!form)
        form = this;
    if (!SelectPrinterJob(QStringLiteral("Screen Prints")))
        return;
    // The printer job is already current here; the option only picks which of the two printing
    // routines draws the form.
    if (OptionOn(QStringLiteral("SpecialFormPrinting")))
        PrintForm(form, false);
    else
        PrintFormWithReportPrinter(form, false);
}

void TCustomMainForm::PrintFormClick() {
    QWidget* form = ActiveChildForm();
    // The form is tested first, so with no screen open the printer job is left alone.
    if (!form || !SelectPrinterJob(QStringLiteral("Screen Prints")))
        return;
    PrintForm(form, false);
}

void TCustomMainForm::PrintTableClick() { PrintTable(FocusedControl()); }

void TCustomMainForm::ExportTableClick() {
    QWidget* control = FocusedControl();
    // A grid is exported directly as comma-separated text, with ExportFolder passed along. Any
    // other control is handed on to ExportTable as it is, even when it is null.
    if (QTableView* grid = GridOf(control))
        ExportGrid(grid, true, wwgetTxt, QStringLiteral(","), QString(), false, false, ExportFolder);
    else
        ExportTable(control);
}

void TCustomMainForm::CopyTableClick() {
    if (QTableView* grid = GridOf(FocusedControl()))
        ExportSelectedGridRows(grid, false, wwgetTxt, QStringLiteral(","));
}

void TCustomMainForm::OpenTableAsSpreadsheetClick() {
    if (QTableView* grid = GridOf(FocusedControl()))
        ExportGrid(grid, false, wwgetSYLK, QString(), QString(), true, false, ExportFolder);
}

void TCustomMainForm::PrintSetupClick() { PrinterControl->ShowSetupDialog(QStringLiteral("Reports"), false); }

// --- Edit

void TCustomMainForm::CopyClick() { EditCopy(EditTargetOf(FocusedControl())); }
void TCustomMainForm::CutClick() { EditCut(EditTargetOf(FocusedControl())); }
void TCustomMainForm::PasteClick() { EditPaste(EditTargetOf(FocusedControl())); }
// Undo prefers the target remembered when the Edit menu opened. When there is none, as when the
// shortcut is used before the menu has opened, it takes the focused control like the other edit
// commands.
void TCustomMainForm::UndoClick() { EditUndo(EditControl ? EditControl.data() : EditTargetOf(FocusedControl())); }

void TCustomMainForm::SelectColumnsClick() {
    if (auto* grid = qobject_cast<TtvnDBGrid*>(EditTargetOf(FocusedControl())))
        grid->EditSelectedFields(grid);
}

void TCustomMainForm::AllowMultipleRecordSelectionClick() {
    auto* grid = qobject_cast<TtvnDBGrid*>(EditTargetOf(FocusedControl()));
    if (!grid)
        return;
    QAction* item = Item(QStringLiteral("AllowMultipleRecordSelection1"));
    // Switches between two states: any multiple mode goes back to single, and single goes to
    // extended selection.
    if (grid->selectionMode() != QAbstractItemView::SingleSelection) {
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        // Changing the mode does not drop rows already selected, so they are cleared here;
        // otherwise several rows could stay selected in a grid that now allows one.
        grid->clearSelection();
        item->setChecked(false);
    } else {
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        item->setChecked(true);
    }
}

// --- Records

void TCustomMainForm::RecordCommand(const std::function<void(TDataSet& dataSet)>& act, bool needsEnabled, QAction* item) {
    // All the record commands pass through here. When navigation is not known to be on, the state
    // is computed once from the current focus and then tested again, so a command with no usable
    // data source ends quietly.
    if (!RecordState.NavigationOn)
        RecordsMenuOpening();
    if (!RecordState.NavigationOn || !SourceVar || !SourceVar->DataSet())
        return;
    // Insert, Delete, Save and Cancel pass their menu item and stop when it is disabled. The moves
    // and the table refresh pass no item and skip this test.
    if (needsEnabled && item && !item->isEnabled())
        return;
    act(*SourceVar->DataSet());
}

void TCustomMainForm::RecordFirstClick() { RecordCommand([](TDataSet& ds) { ds.First(); }, false, nullptr); }
void TCustomMainForm::RecordPriorClick() { RecordCommand([](TDataSet& ds) { ds.Prior(); }, false, nullptr); }
void TCustomMainForm::RecordNextClick() { RecordCommand([](TDataSet& ds) { ds.Next(); }, false, nullptr); }
void TCustomMainForm::RecordLastClick() { RecordCommand([](TDataSet& ds) { ds.Last(); }, false, nullptr); }

void TCustomMainForm::RecordInsertClick() {
    RecordCommand([](TDataSet& ds) { ds.Insert(); }, true, Item(QStringLiteral("Insert1")));
}

void TCustomMainForm::RecordDeleteClick() {
    RecordCommand(
        [](TDataSet& ds) {
            // The question sits inside the action, so it is asked only after RecordCommand has
            // found a data set and an enabled Delete item. Any answer but OK leaves the record.
            if (MessageDlg(QStringLiteral("Confirm deletion of this record?"), mtConfirmation, mbOKCancel) == mrOk)
                ds.Delete();
        },
        true, Item(QStringLiteral("Delete1")));
}

void TCustomMainForm::RecordSaveClick() { RecordCommand([](TDataSet& ds) { ds.Post(); }, true, Item(QStringLiteral("Save1"))); }

void TCustomMainForm::RecordCancelClick() {
    RecordCommand([](TDataSet& ds) { ds.Cancel(); }, true, Item(QStringLiteral("CancelChanges1")));
}

void TCustomMainForm::RefreshTableClick() {
    RecordCommand([](TDataSet& ds) { RefreshDataset(&ds, true); }, false, nullptr);
}

void TCustomMainForm::RefreshFormClick() {
    QWidget* form = ActiveChildForm();
    if (!form)
        return;
    // A screen with its own refresh takes over completely, and the general refresh below is
    // skipped.
    if (auto* screen = ScreenInterface<IRefreshableScreen>(form)) {
        screen->RefreshButtonClick();
        return;
    }
    // Data sets are gathered from the entry form's sources and from the form's registered
    // components before any is refreshed. The contains test keeps each one once: two sources on
    // one data set lead to one refresh.
    QList<TDataSet*> dataSets;
    if (auto* entry = qobject_cast<TEntryForm*>(form))
        for (TDataSource* source : entry->DataSources())
            if (source && source->DataSet() && !dataSets.contains(source->DataSet()))
                dataSets << source->DataSet();
    if (TFormDataComponents* components = TFormDataComponents::Find(form))
        for (const TFormDataComponents::DataSourceEntry& entry : components->DataSources())
            if (entry.source && entry.source->DataSet() && !dataSets.contains(entry.source->DataSet()))
                dataSets << entry.source->DataSet();
    for (TDataSet* dataSet : dataSets)
        if (dataSet->Active())
            RefreshDataset(dataSet, true);
}

void TCustomMainForm::RefreshLookupTablesClick() {
    TDMLookup* lookup = TDMLookup::Instance();
    if (!lookup) {
        ShowDone(QStringLiteral("No lookup tables are open."));
        return;
    }
    lookup->RefreshOpenTables();
    ShowDone(QStringLiteral("Lookup tables refreshed."));
}

// The message clears itself after 10000 milliseconds, ten seconds, and needs no answer from the
// user.
void TCustomMainForm::ShowDone(const QString& text) { fcStatusBar->showMessage(text, 10000); }

// --- Tools

void TCustomMainForm::LookupTablesClick() {
    ShowModalScreen(QStringLiteral("TLookupEntryForm"), QStringLiteral("Lookup Tables"));
    // The lookup screen is modal, so this runs after it has closed and the open lookup tables pick
    // up what was edited there.
    RefreshLookupTablesClick();
}

void TCustomMainForm::OptionsClick() {
    if (!GlobalOptionForm())
        throw EDatabaseError(QStringLiteral("The options are not loaded."));
    ShowMainOptionForm(true);
    TtvnOptions& options = *GlobalOptionForm()->Options;
    // Validation is switched off only while InitializeMarloxForm runs. The earlier value is kept
    // because it may have been off already, and must then stay off.
    const bool validation = options.ValidationOn;
    options.ValidationOn = false;
    // The destructor puts the value back on every way out, also when InitializeMarloxForm raises
    // an error.
    struct TRestore {
        TtvnOptions& options;
        bool validation;
        ~TRestore() { options.ValidationOn = validation; }
    } restore{options, validation};
    InitializeMarloxForm(true);
}

void TCustomMainForm::DataSurgeryClick() {
    // The function runs on the new screen before it is shown, so a screen that can be bound to a
    // database has its database by the time the user sees it.
    ShowModalScreen(QStringLiteral("TDataSurgeryForm"), QStringLiteral("Data Surgery"), [](QWidget* form) {
        if (auto* bound = ScreenInterface<IDatabaseBoundScreen>(form))
            bound->InitDatabase(QStringLiteral("Ostrivo32q"));
    });
}

void TCustomMainForm::MenuDesignerClick() {
    ShowModalScreen(QStringLiteral("TMenuEditForm"), QStringLiteral("Menu Designer"));
}

void TCustomMainForm::ImportTextFilesClick() {
    QString delimiter = QStringLiteral(",");
    // Cancelling the question ends the command quietly, while confirming an empty delimiter raises
    // an error.
    if (!InputQuery(QStringLiteral("Delimitor"), QStringLiteral("Enter Delimitor"), delimiter))
        return;
    if (delimiter.isEmpty())
        throw EDatabaseError(QStringLiteral("No delimitor provided, canceling process."));
    const QString fileName = ChooseOpenFile(this, QStringLiteral("Select file to be imported"), QString(),
                                            QStringLiteral("CSV Files (*.csv);;Text Files (*.txt);;All Files (*)"));
    if (fileName.isEmpty())
        return;
    {
        // The inner block limits the hourglass to the import. Its guard restores the cursor before
        // the closing message, and also when the import raises an error.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct TCursor {
            ~TCursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        const QFileInfo file(fileName);
        // The path is split into folder and file name: "/data/in.csv" is passed as "/data" and
        // "in.csv". Only the first character of the delimiter counts, so ";;" works as ";". The
        // empty test above is what makes at(0) valid.
        TextFileImport()(file.absolutePath(), file.fileName(), delimiter.at(0), Database());
    }
    ShowMessage(QStringLiteral("Import Complete."));
}

void TCustomMainForm::FirebirdManagerClick() {
    // The class is checked before the user is asked to close anything.
    RequireScreenClass(QStringLiteral("TFBManagerForm"), QStringLiteral("Firebird Manager"));
    if (MDIChildCount() > 0) {
        if (MessageDlg(QStringLiteral("You must close all forms before running the Firebird Manager. Close all forms "
                                      "and continue?"),
                       mtConfirmation, TMsgDlgButtons(mbYes) | mbCancel) != mrYes)
            return;
        CloseAllClick();
    }
    // BeforeFirebirdManager is passed as the prepare step, so an upper layer's work runs once the
    // screen exists and before it appears.
    ShowModalScreen(QStringLiteral("TFBManagerForm"), QStringLiteral("Firebird Manager"),
                    [this](QWidget*) { BeforeFirebirdManager(QString()); });
}

void TCustomMainForm::ConnectedUsersClick() {
    ShowScreen(QStringLiteral("TUserMonitorForm"), QStringLiteral("Connected Users"));
}

void TCustomMainForm::CommitUnsavedDataClick() {
    TtvnDatabase& database = Database();
    if (!database.InTransaction()) {
        ShowMessage(QStringLiteral("No unsaved data was found"));
        return;
    }
    // The scope takes over the transaction that is already open instead of starting one, and
    // commits it in the same statement. InTransaction was tested above because there must be one
    // to take over.
    TTransactionScope(database, TTransactionScope::Mode::TakeOver).Commit();
    ShowMessage(QStringLiteral("Unsaved data was committed."));
    StartTransactionCheckTimer();
}

// --- Window

void TCustomMainForm::CloseFormClick() {
    if (QMdiSubWindow* sub = ClientArea->activeSubWindow())
        sub->close();
}

void TCustomMainForm::CloseAllClick() {
    // Works on a copy of the list, since closing a window can change the area's own list. The list
    // is in creation order and is walked backwards, so the newest screen closes first.
    const QList<QMdiSubWindow*> windows = ClientArea->subWindowList();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->close();
}

// --- Help

void TCustomMainForm::ProgramHelpClick() {
    // The help file is a compiled HTML help file, which only its Windows viewer shows.
    throw ENotAvailableHere(NotAvailableText(QStringLiteral("The program's help (OVHelp.chm) is")));
}

void TCustomMainForm::SearchForHelpClick() { ProgramHelpClick(); }

void TCustomMainForm::AboutClick() { ShowModalScreen(QStringLiteral("TAboutForm"), QStringLiteral("About")); }

void TCustomMainForm::SystemInformationClick() {
    TSystemInfoForm form(this);
    form.exec();
}

void TCustomMainForm::DatabaseConnectionInfoClick() {
    TtvnDatabase& database = Database();
    // The version is asked of the server through the open connection, so it is that of the engine
    // in use, not of the client library.
    const QString version =
        SelectOne(database, QStringLiteral("SELECT rdb$get_context('SYSTEM', 'ENGINE_VERSION') as version from rdb$database"))
            .toString();
    ShowMessage(database.AliasName + QStringLiteral(" : ") + ValueOfName(database.Params, QStringLiteral("DATABASE")) +
                QStringLiteral("\r\n") + QStringLiteral("Firebird Server Version: ") + version);
}

void TCustomMainForm::VersionHistoryClick() {
    const QString history = ProgramFile(QStringLiteral("VersionHistory.RTF"));
    // The file is opened only when it exists. A missing file and one the system cannot open give
    // the same message.
    if (!QFileInfo::exists(history) || !QDesktopServices::openUrl(QUrl::fromLocalFile(history)))
        ShowMessage(QStringLiteral("Version history file is not available."));
}

void TCustomMainForm::WhatIsThisObjectClick() { ShowActiveControlInfo(); }

void TCustomMainForm::WhatIsThisFieldClick() {
    // A control already set for the field popup is kept; the focused control is only the fallback.
    if (!FieldPopupControl)
        FieldPopupControl = FocusedControl();
    ShowDatabaseFieldInfo();
}

void TCustomMainForm::ShowSpecialObjectsClick() {
    QWidget* form = ActiveChildForm();
    if (!form) {
        MessageDlg(QStringLiteral("You must select a form on the screen."), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    QStringList lines;
    // The search covers children at every depth. Controls without a data binding, or with an empty
    // field name, are passed over.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        TDataBinding binding;
        if (!ReadDataBinding(control, binding) || binding.dataField.isEmpty())
            continue;
        TDataSet* dataSet = binding.DataSet();
        // A control edName bound to field NAME of table STAFF gives "edName: STAFF.NAME". Without
        // a data set the table part is left out, giving "edName: NAME".
        lines << control->objectName() + QStringLiteral(": ") +
                     (dataSet ? TableNameOfDataSet(dataSet) + u'.' : QString()) + binding.dataField;
    }
    ShowMessage(lines.isEmpty() ? QStringLiteral("The form shows no data fields.") : lines.join(u'\n'));
}

void TCustomMainForm::InstallPDFDriverClick() {
    // The PDF output is part of the program: there is no printer driver to install.
    ShowMessage(QStringLiteral("The PDF output is built into this program; no PDF driver needs to be installed."));
}

void TCustomMainForm::UseDefaultHeightWidthClick() {
    TFormUtility* registry = FormUtility();
    if (!registry)
        return;
    // The flag is switched before the text is built, so the message names the new state.
    registry->FSkipHeightWidthProperties = !registry->FSkipHeightWidthProperties;
    ShowMessage(QStringLiteral("Skip Height and Width Properties is now turned ") +
                (registry->FSkipHeightWidthProperties ? QStringLiteral("ON") : QStringLiteral("OFF")) +
                QStringLiteral(".") + QStringLiteral("\r\r") + QStringLiteral("When this feature is ") +
                QStringLiteral("turned ON, the program will ignore the user preferences for \"height\" and \"width\" on "
                               "the next form that is opened.  ") +
                QStringLiteral("The Default values for height and with will be used instead.  ") +
                QStringLiteral("\r\r") + QStringLiteral("The option is automatically turned OFF after the next form is opened."));
}

void TCustomMainForm::RemoteAssistanceClick() {
    throw ENotAvailableHere(NotAvailableText(QStringLiteral("Remote assistance is")));
}

// --- Reports menu commands that open screens of report management and communications

void TCustomMainForm::BulkMessageClick(int wizardType) {
    const QString className = QStringLiteral("TAutoLetterChoiceWizardForm");
    // An open wizard is brought forward and reused, otherwise one is opened. Either way it is then
    // set to the requested type, so one window serves every type.
    QWidget* wizard = TFormUtility::GetForm(className);
    if (!wizard)
        wizard = ShowScreen(className, QStringLiteral("Bulk Messages"));
    else
        TFormUtility::BringThisFormToFront(className);
    if (auto* bulk = ScreenInterface<IBulkMessageWizard>(wizard)) {
        // The number is cast without a check, so callers must pass a value of TWizardType. The
        // type is set before ReCalibrate is called.
        bulk->SetWizardType(IBulkMessageWizard::TWizardType(wizardType));
        bulk->ReCalibrate();
    }
}

void TCustomMainForm::TaxStatementClick() { ShowModalScreen(QStringLiteral("TTaxForm"), QStringLiteral("Tax Statements")); }

void TCustomMainForm::LabelWizardClick() {
    // The class is checked before the printer job is changed, and refusing the job ends the
    // command before the wizard opens.
    RequireScreenClass(QStringLiteral("TLabelWizardForm"), QStringLiteral("Label Wizard"));
    if (!SelectPrinterJob(QStringLiteral("Batch Labels")))
        return;
    ShowModalScreen(QStringLiteral("TLabelWizardForm"), QStringLiteral("Label Wizard"));
}

// --- screen tools

void TCustomMainForm::MoveToClick(int move) { MovePane(AlignedPaneOf(FocusedControl()), TPaneMove(move)); }

void TCustomMainForm::RestoreSplittersClick() {
    QWidget* form = ActiveChildForm();
    if (!form) {
        ShowDone(QStringLiteral("No screen is open: there are no splitters to restore."));
        return;
    }
    RestoreSplitters(form);
    ShowDone(QStringLiteral("Splitters restored on \"") + PlainCaption(form->windowTitle()) + QStringLiteral("\"."));
}

// --- zoom

void TCustomMainForm::ApplyZoomToAll() {
    // 96 pixels per inch stand for 100 percent. 125 gives 120, and 110 gives 105.6, rounded to
    // 106. 80 gives 77 and is raised to 96, so the zoom never goes below normal size.
    // ApplyZoomToOne uses the same formula, and the two should stay alike.
    const int pixelsPerInch = qMax(96, int(std::lround(ZoomEdit->value() * 96 / 100.0)));
    ApplyZoom(pixelsPerInch);
}

void TCustomMainForm::ApplyZoomToOne() {
    const int pixelsPerInch = qMax(96, int(std::lround(ZoomEdit->value() * 96 / 100.0)));
    ZoomLastActiveForm(pixelsPerInch);
    // The box is set from the pixels per inch now in force, so a typed value that was raised or
    // rounded does not stay on display.
    ZoomEdit->setValue(PixelsPerInchToZoomPercent(ZoomPixelsPerInch));
}

void TCustomMainForm::SaveZoom() {
    // When the option does not exist, nothing is saved and nothing is said.
    if (TtvnOptionItem* item = FindOption(QStringLiteral("ZoomPercent")))
        item->SetAsInteger(ZoomEdit->value());
}

void TCustomMainForm::DebugBoxClick(bool checked) {
    SettvnDebug(checked);
    // The right is asked for again after the debug flag has changed, because an override may let
    // it depend on that flag. In the other order it would reflect the old flag.
    FullSSNAuthorized = GetFullSSNAuthorized();
}

void TCustomMainForm::GridPrintButtonClick() {
    QWidget* form = ActiveChildForm();
    if (!form) {
        MessageDlg(QStringLiteral("You must be on a form and then click on a data grid before it can be printed."),
                   mtInformation, TMsgDlgButtons(mbOK));
        return;
    }
    QTableView* grid = GridOf(FocusedControl());
    // A grid for which GetGridDataSource finds no data source is treated like no grid at all, with
    // the same message.
    if (!grid || !GetGridDataSource(grid)) {
        MessageDlg(QStringLiteral("You must click on a data grid before it can be printed."), mtInformation,
                   TMsgDlgButtons(mbOK));
        return;
    }
    // Prints at once: the two false values leave out the grid editor and the print dialog, and the
    // empty text passes no title.
    PrintTableWithOptions(grid, false, false, QString());
}
