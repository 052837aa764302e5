/*
 * Runs catalogue reports, singly or as a batch, and builds the window that offers them. FormCreate
 * finds the database and fills the catalogue once; FormShow then reads the folders, rights and
 * sort order at each showing. Most commands pass through Guarded, turn selected rows into
 * catalogue items by name, and hand those to the one run object that Run() keeps and gives fresh
 * settings. The batch rows hold plain pointers to catalogue items, so whatever changes the
 * catalogue must call RefindSelectedReports before the rows are used again.
 */
#include "reports/forms/CustReportManager.h"

#include "components/printing/tvnPrinter.h"
#include "db/connection/tvnDatabase.h"
#include "db/crypto/SSNUtils.h"
#include "db/login/ServiceAccount.h"
#include "framework/forms/EntryFormSecurity.h"
#include "framework/genutil/GenUtilFiles.h"
#include "framework/genutil/GenUtilSSNConversion.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/options/CustMainOption.h"
#include "framework/options/tvnOptionsNoForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "reports/batches/ReportBatchFile.h"
#include "reports/catalogue/ReportListing.h"
#include "reports/catalogue/ReportSortStore.h"
#include "reports/catalogue/ReportValueChange.h"
#include "reports/delivery/AutoHeader.h"
#include "reports/delivery/ExportNames.h"
#include "reports/delivery/MemberDocuments.h"
#include "reports/forms/ReportListingForm.h"
#include "reports/forms/ReportManagerHost.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/FileChoice.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/reports/PdfOutput.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column 0 of a batch row keeps the address of its catalogue item under this role. The row does
// not own the item.
constexpr int kReportRole = Qt::UserRole;
// The order must match the header labels set in BuildWindow and the values listed in
// AddSelectedRow.
enum TSelectedColumn { scName, scDescription, scFileName, scCopies, scArchive, scTextFile, scPrinter };

// Null for a null row and also for a row without the role's data, which reads as 0. The address is
// not checked against the catalogue, so it is only good while that item lives.
TtvnReportListItem* ReportOfRow(const QTreeWidgetItem* row) {
    return row ? reinterpret_cast<TtvnReportListItem*>(row->data(0, kReportRole).value<quintptr>()) : nullptr;
}

// A missing option reads as an empty text; the test comes first because the found option is
// dereferenced at once.
QString OptionString(const char* name) {
    const QString option = QString::fromLatin1(name);
    return OptionExists(option) ? FindOption(option)->AsString() : QString();
}

// Ends a folder with a slash so that a file name can be appended: "C:/Reports" becomes
// "C:/Reports/". An empty folder stays empty, as "/" would mean the root of the drive.
QString Folder(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

}  // namespace

TCustomReportManagerForm::TCustomReportManagerForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("CustomReportManagerForm"));
    setWindowTitle(QStringLiteral("Standard Reports"));
    setProperty("FormStyle", QStringLiteral("fsMDIChild"));
    // The host gets functions rather than values, because the folder is not read until FormShow
    // and may differ at the next showing.
    screenHost_ = std::make_unique<TReportManagerHost>([this] { return ImportExportDirectory; },
                                                      [this] { return DirectoryReportsAllowed(); });
    BuildWindow();
    // Installed on the application, since the clicks that eventFilter looks for go to the child
    // controls and not to this window.
    qApp->installEventFilter(this);
}

// The child widgets still exist here, so the button can be asked whether a number table was made.
// An exception must not leave a destructor, as it would end the program; hence the catch.
TCustomReportManagerForm::~TCustomReportManagerForm() {
    qApp->removeEventFilter(this);
    if (FullSSNButton->isChecked()) {
        try {
            SSNHelper().ClearSSNTable();
        } catch (const std::exception&) {
            // The numbers go with the transaction that read them in any case.
        }
    }
}

// Creates all the widgets before the connections at the end, because the handlers and the two
// update calls reach for buttons from several groups. A new widget that they use must be made
// above them.
void TCustomReportManagerForm::BuildWindow() {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left, 1);

    tvnReportControl1 = new TtvnReportControl(this);
    tvnReportControl1->setObjectName(QStringLiteral("tvnReportControl1"));
    left->addWidget(tvnReportControl1, 3);

    SheetCaptionLabel = new QLabel(this);
    SheetCaptionLabel->setObjectName(QStringLiteral("SheetCaptionLabel"));
    left->addWidget(SheetCaptionLabel);
    DialogPageControl = new QTabWidget(this);
    DialogPageControl->setObjectName(QStringLiteral("DialogPageControl"));
    // Without the tab bar the person cannot change the page; the code chooses it, as FormShow does
    // with DefaultSheet.
    DialogPageControl->tabBar()->hide();
    // Makes a page with one wrapped line of text. Its object name is more than a label:
    // ListingChoices offers these names as the question pages of a report.
    auto page = [this](const char* name, const char* text) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(name));
        auto* sheetLayout = new QVBoxLayout(sheet);
        auto* label = new QLabel(QString::fromLatin1(text), sheet);
        label->setWordWrap(true);
        sheetLayout->addWidget(label);
        sheetLayout->addStretch();
        DialogPageControl->addTab(sheet, QString::fromLatin1(name));
        return sheet;
    };
    DefaultSheet = page("DefaultSheet", "This report does not require user input");
    UserQuestionsSheet =
        page("UserQuestionsSheet", "This report will request input when printing, previewing, or creating export files.");
    left->addWidget(DialogPageControl, 1);
    tvnReportControl1->SetDialogControl(DialogPageControl);
    // This must be the object name of the page made above.
    tvnReportControl1->SetDialogDefaultSheetName(QStringLiteral("DefaultSheet"));
    tvnReportControl1->SetDialogLabel(SheetCaptionLabel);

    auto* selectedRow = new QHBoxLayout;
    SelectedListView = new QTreeWidget(this);
    SelectedListView->setObjectName(QStringLiteral("SelectedListView"));
    SelectedListView->setRootIsDecorated(false);
    SelectedListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SelectedListView->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("File Name"),
                                       QStringLiteral("Copies"), QStringLiteral("Archive"), QStringLiteral("Text File"),
                                       QStringLiteral("Printer")});
    // This policy makes Qt send customContextMenuRequested, which opens SelectedPopup further
    // down.
    SelectedListView->setContextMenuPolicy(Qt::CustomContextMenu);
    tvnReportControl1->SetSelectedListView(SelectedListView);
    auto* arrows = new QVBoxLayout;
    auto button = [this](const char* name, const char* caption, const char* hint = nullptr) {
        auto* made = new QPushButton(QString::fromLatin1(caption), this);
        made->setObjectName(QString::fromLatin1(name));
        if (hint)
            made->setToolTip(QString::fromLatin1(hint));
        return made;
    };
    AddButton = button("AddButton", "\u2193");
    // The helper reads captions as Latin-1, which has no arrows, so the caption is set again from
    // a UTF-16 literal.
    AddButton->setText(QStringLiteral("\u2193"));
    AddButton->setToolTip(QStringLiteral("Add to batch"));
    RemoveButton = button("RemoveButton", "");
    RemoveButton->setText(QStringLiteral("\u2191"));
    RemoveButton->setToolTip(QStringLiteral("Remove from batch"));
    ClearButton = button("ClearButton", "Clear");
    arrows->addWidget(AddButton);
    arrows->addWidget(RemoveButton);
    arrows->addWidget(ClearButton);
    arrows->addStretch();
    selectedRow->addLayout(arrows);
    selectedRow->addWidget(SelectedListView, 1);
    left->addLayout(selectedRow, 2);

    auto* right = new QVBoxLayout;
    layout->addLayout(right);
    PrintButton = button("PrintButton", "Print");
    PreviewButton = button("PreviewButton", "Pre&view");
    ArchiveButton = button("ArchiveButton", "Archive");
    TextFileButton = button("TextFileButton", "Text File");
    SheetButton = button("SheetButton", "Sheet");
    PDFButton = button("PDFButton", "P&DF");
    EMailButton = button("EMailButton", "e-mail");
    EditButton = button("EditButton", "Edit");
    ListButton = button("ListButton", "List");
    SetupButton = button("SetupButton", "Setup", "Change target printer");
    CustomButton = button("CustomButton", "Custom");
    FullSSNButton = button("FullSSNButton", "Full SSN");
    FullSSNButton->setCheckable(true);
    for (QPushButton* run : {PrintButton, PreviewButton, ArchiveButton, TextFileButton, SheetButton, PDFButton, EMailButton,
                             EditButton, ListButton, SetupButton, CustomButton, FullSSNButton})
        right->addWidget(run);
    BatchGroup = new QGroupBox(QStringLiteral("Batch"), this);
    BatchGroup->setObjectName(QStringLiteral("BatchGroup"));
    auto* batch = new QGridLayout(BatchGroup);
    BatchLoadButton = button("BatchLoadButton", "Load", "Load a saved list of reports");
    BatchSaveButton = button("BatchSaveButton", "Save", "Save a list of selected reports");
    BatchSaveAsButton = button("BatchSaveAsButton", "Save As");
    BatchPrintButton = button("BatchPrintButton", "Print", "Print selected batch");
    BatchPreviewButton = button("BatchPreviewButton", "Preview", "Preview selected batch");
    BatchArchiveButton = button("BatchArchiveButton", "Archive", "Archive selected batch");
    BatchTextFileButton = button("BatchTextFileButton", "Text File", "Send selected batch reports to text file");
    int cell = 0;
    for (QPushButton* b : {BatchLoadButton, BatchSaveButton, BatchSaveAsButton, BatchPrintButton, BatchPreviewButton,
                           BatchArchiveButton, BatchTextFileButton}) {
        // Two buttons to a row: cell 3 goes to row 1, column 1, and the seventh button, cell 6, to
        // row 3, column 0.
        batch->addWidget(b, cell / 2, cell % 2);
        ++cell;
    }
    right->addWidget(BatchGroup);
    right->addStretch();

    // The catalogue's pop-up menu.
    ReportPopup = new QMenu(this);
    ReportPopup->setObjectName(QStringLiteral("ReportPopup"));
    struct TRunEntry {
        const char* caption;
        QPushButton* button;
    };
    // Pairs a menu caption with the button it stands for, so the menu needs no rules of its own
    // about what may run.
    for (const TRunEntry& entry : {TRunEntry{"Print", PrintButton}, TRunEntry{"Preview", PreviewButton},
                                   TRunEntry{"Archive", ArchiveButton}, TRunEntry{"Text File", TextFileButton},
                                   TRunEntry{"Spreadsheet", SheetButton}, TRunEntry{"PDF", PDFButton},
                                   TRunEntry{"e-mail", EMailButton}, TRunEntry{"Edit Report", EditButton},
                                   TRunEntry{"List", ListButton}}) {
        QAction* action = ReportPopup->addAction(QString::fromLatin1(entry.caption));
        QPushButton* source = entry.button;
        // The state is copied just before the menu opens, so whatever UpdateRunButtons or FormShow
        // last did to the button holds for the entry too.
        connect(ReportPopup, &QMenu::aboutToShow, action, [action, source] {
            action->setEnabled(source->isEnabled());
            action->setVisible(source->isVisible());
        });
        // PDF calls the handler itself with false, where a click on the button passes true. The
        // entry therefore makes the file without the linking to member documents that follows in
        // PrintButtonClick.
        if (source == PDFButton)
            connect(action, &QAction::triggered, this, [this] { PrintButtonClick(pmCreatePDF, false); });
        else
            connect(action, &QAction::triggered, source, &QPushButton::click);
    }
    QAction* addToBatch = ReportPopup->addAction(QStringLiteral("Add to batch"));
    connect(addToBatch, &QAction::triggered, this, [this] { Guarded([this] { AddSelectedReports(); }); });
    SortMenu = ReportPopup->addMenu(QStringLiteral("Sort reports"));
    SortDefaultItem = SortMenu->addAction(QStringLiteral("In Default Order"));
    SortNameItem = SortMenu->addAction(QStringLiteral("By Report Name"));
    SortDescriptionItem = SortMenu->addAction(QStringLiteral("By Description"));
    SortFileNameItem = SortMenu->addAction(QStringLiteral("By File Name"));
    // Counts the four items from 0, and the number is cast to the sort mode. The items must
    // therefore stand in the order of the enum's values, here and in the loop that sets the check
    // marks.
    int mode = 0;
    for (QAction* item : {SortDefaultItem, SortNameItem, SortDescriptionItem, SortFileNameItem}) {
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, mode] { SetSortMode(TtvnReportSortMode(mode)); });
        ++mode;
    }
    // The marks are set at opening time because the mode can also change without the menu, when
    // FormShow loads the stored one.
    connect(SortMenu, &QMenu::aboutToShow, this, [this] {
        // Sorting by a column is offered only while that column is shown.
        SortNameItem->setVisible(tvnReportControl1->ShowNameColumn);
        SortFileNameItem->setVisible(tvnReportControl1->ShowFileNameColumn);
        const int current = int(tvnReportControl1->ReportSortMode);
        int index = 0;
        for (QAction* item : {SortDefaultItem, SortNameItem, SortDescriptionItem, SortFileNameItem})
            item->setChecked(index++ == current);
    });

    SelectedPopup = new QMenu(this);
    SelectedPopup->setObjectName(QStringLiteral("SelectedPopup"));
    CopiesItem = SelectedPopup->addAction(QStringLiteral("Copies"));
    ArchiveFileNameItem = SelectedPopup->addAction(QStringLiteral("Archive File Name"));
    TextFileNameItem = SelectedPopup->addAction(QStringLiteral("Text File Name"));
    PrinterNameItem = SelectedPopup->addAction(QStringLiteral("Printer Name"));
    // The four commands work on one row, the one FocusedSelectedRow finds, so they are greyed when
    // it finds none.
    connect(SelectedPopup, &QMenu::aboutToShow, this, [this] {
        const bool row = FocusedSelectedRow() != nullptr;
        for (QAction* item : {CopiesItem, ArchiveFileNameItem, TextFileNameItem, PrinterNameItem})
            item->setEnabled(row);
    });
    connect(CopiesItem, &QAction::triggered, this, [this] { Guarded([this] { EditSelectedCopies(); }); });
    connect(ArchiveFileNameItem, &QAction::triggered, this, [this] { Guarded([this] { EditSelectedArchiveName(); }); });
    connect(TextFileNameItem, &QAction::triggered, this, [this] { Guarded([this] { EditSelectedTextName(); }); });
    connect(PrinterNameItem, &QAction::triggered, this, [this] { Guarded([this] { EditSelectedPrinterName(); }); });
    // Qt gives this position relative to the viewport of a scrolling view, not to its frame, so it
    // is mapped from there.
    connect(SelectedListView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { SelectedPopup->popup(SelectedListView->viewport()->mapToGlobal(at)); });

    // Belongs to no menu here; FormShow attaches it to the line edits of the question pages.
    ChangeReportValueItem = new QAction(QStringLiteral("Change This Report Value"), this);
    connect(ChangeReportValueItem, &QAction::triggered, this, [this] { Guarded([this] { ChangeReportValue(); }); });

    // Commands.
    struct TModeButton {
        QPushButton* button;
        TtvnPrintMode mode;
    };
    for (const TModeButton& entry : {TModeButton{PrintButton, pmPrint}, TModeButton{PreviewButton, pmPreview},
                                     TModeButton{ArchiveButton, pmCreateArchive}, TModeButton{TextFileButton, pmCreateTextFile},
                                     TModeButton{SheetButton, pmCreateSpreadsheet}, TModeButton{EMailButton, pmCreateEMail},
                                     TModeButton{EditButton, pmEdit}, TModeButton{PDFButton, pmCreatePDF}}) {
        // Copied out of the entry, because the table is gone by the time a button is clicked.
        const TtvnPrintMode runMode = entry.mode;
        const bool pdf = entry.button == PDFButton;
        connect(entry.button, &QPushButton::clicked, this, [this, runMode, pdf] { PrintButtonClick(runMode, pdf); });
    }
    // A batch has only these four modes; editing, e-mail, PDF and spreadsheets work from the
    // catalogue's own selection.
    for (const TModeButton& entry : {TModeButton{BatchPrintButton, pmPrint}, TModeButton{BatchPreviewButton, pmPreview},
                                     TModeButton{BatchArchiveButton, pmCreateArchive},
                                     TModeButton{BatchTextFileButton, pmCreateTextFile}}) {
        const TtvnPrintMode runMode = entry.mode;
        connect(entry.button, &QPushButton::clicked, this, [this, runMode] { RunBatch(runMode); });
    }
    connect(ListButton, &QPushButton::clicked, this, [this] { Guarded([this] { ReportListButtonClick(); }); });
    connect(SetupButton, &QPushButton::clicked, this, [this] { Guarded([this] { SetupClick(); }); });
    connect(CustomButton, &QPushButton::clicked, this, [this] {
        // Does nothing when there is no main window.
        Guarded([] {
            if (TCustomMainForm* main = TCustomMainForm::Instance())
                main->CustomReportsClick();
        });
    });
    connect(FullSSNButton, &QPushButton::clicked, this, [this] {
        // Built once it is pressed; it stays down until the window closes, which empties the table.
        if (!FullSSNButton->isChecked()) {
            FullSSNButton->setChecked(true);
            return;
        }
        // Guarded swallows the exception, so this flag is how a failure is noticed. After one the
        // button comes up again, and the destructor has no table to clear.
        bool made = false;
        Guarded([&made] {
            MakeFullSSNTable(true);
            made = true;
        });
        FullSSNButton->setChecked(made);
    });
    connect(AddButton, &QPushButton::clicked, this, [this] { Guarded([this] { AddSelectedReports(); }); });
    connect(RemoveButton, &QPushButton::clicked, this, [this] { Guarded([this] { RemoveSelectedReports(); }); });
    // Removes the whole selection, not just the row under the mouse.
    connect(SelectedListView, &QTreeWidget::itemDoubleClicked, this, [this] { Guarded([this] { RemoveSelectedReports(); }); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { Guarded([this] { ClearSelectedReports(); }); });
    // Only the Remove button depends on the selection, but the same update covers the rest.
    connect(SelectedListView, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateBatchButtons(); });
    connect(BatchLoadButton, &QPushButton::clicked, this, [this] { Guarded([this] { BatchLoadClick(); }); });
    connect(BatchSaveButton, &QPushButton::clicked, this, [this] { Guarded([this] { BatchSaveClick(); }); });
    connect(BatchSaveAsButton, &QPushButton::clicked, this, [this] { Guarded([this] { BatchSaveAsClick(); }); });

    tvnReportControl1->OnItemChange = [this](QTreeWidget*, QTreeWidgetItem*, TItemChange) { UpdateRunButtons(); };
    // Goes through the button, so a double click gets the same mode and error handling as Preview.
    tvnReportControl1->OnDblClick = [this](QTreeWidget*) {
        if (PreviewButton->isEnabled())
            PreviewButton->click();
    };
    // Another tab means another active list, whose selection decides what may run.
    connect(tvnReportControl1, &QTabWidget::currentChanged, this, [this] { UpdateRunButtons(); });
    resize(900, 620);
    // Nothing is selected yet, so both calls start with the run and batch buttons disabled.
    UpdateRunButtons();
    UpdateBatchButtons();
}

// --- creation and showing

void TCustomReportManagerForm::FormCreate(QObject* sender) {
    TScaledForm::FormCreate(sender);
    // Must precede BuildCatalogue, which returns at once without a database.
    ApplicationDatabase = FindApplicationDatabase();
    DocStorageDirectory = Folder(OptionString("DocumentStorageDirectory"));
    // A listing that cannot be read is reported, and the window is still created.
    Guarded([this] { BuildCatalogue(); });
}

void TCustomReportManagerForm::BuildCatalogue() {
    // Without a database the flag stays unset, so a later call can still build the catalogue.
    if (built_ || !ApplicationDatabase)
        return;
    // Set before the reading: if that throws, a later call does not try again and cannot load some
    // reports twice.
    built_ = true;
    const TReportListing listing = ReadReportListing(*ApplicationDatabase, ApplicationDatabase->ApplicationTypeString());
    // Problems with the listing come back as texts instead of ending the load; they are shown
    // together in one message below.
    LoadProblems = LoadReportListing(listing, *tvnReportControl1);
    tvnReportControl1->Loaded();
    if (!LoadProblems.isEmpty())
        MessageDlg(LoadProblems.join(u'\n'), mtWarning, TMsgDlgButtons(mbOK));
    UpdateRunButtons();
}

void TCustomReportManagerForm::ReadFolders() {
    // The main window's folders win when there is one. The options are read directly only without
    // it, and then need the closing slash added here.
    if (TCustomMainForm* main = TCustomMainForm::Instance())
        main->GetReportDirectories(StandardReportDirectory, CustomReportDirectory, AddedReportDirectory);
    else {
        StandardReportDirectory = Folder(OptionString("StandardReportDirectory"));
        CustomReportDirectory = Folder(OptionString("CustomReportDirectory"));
        AddedReportDirectory = Folder(OptionString("AddedReportDirectory"));
    }
    // %NAME% references expanded; without the option the user's home folder stands in for the root of
    // the system drive, as it does for the main window.
    ImportExportDirectory = OptionExists(QStringLiteral("ImportExportDirectory"))
                                ? Folder(ExpandEnvironmentText(OptionString("ImportExportDirectory")))
                                : Folder(QDir::homePath());
}

// Only warns; the window opens even when a folder is wrong. Without an option form there is
// nothing to check and no message.
void TCustomReportManagerForm::WarnAboutFolders() {
    TCustomMainOptionForm* optionForm = GlobalOptionForm();
    if (!optionForm || !optionForm->Options)
        return;
    TtvnOptions& options = *optionForm->Options;
    // The options object is shared, so names left by another check would be tested as well. It is
    // cleared again at the end for the same reason.
    options.ClearValidationList();
    for (const char* name : {"StandardReportDirectory", "CustomReportDirectory", "AddedReportDirectory", "ImportExportDirectory"})
        options.AddToValidationList(QString::fromLatin1(name));
    if (!options.PerformValidations())
        MessageDlg(QStringLiteral("One or more options which identify a folder are missing or invalid. These are listed below: ") +
                       QStringLiteral("\n\r\n\r") + options.GetValidationMessage() + QStringLiteral("\n\r\n\r") +
                       QStringLiteral("The system administrator must correct this value in:  Main menu | ") + options.OptionsMenuName,
                   mtWarning, TMsgDlgButtons(mbOK));
    options.ClearValidationList();
}

void TCustomReportManagerForm::FormShow() {
    TScaledForm::FormShow();
    // Read before anything below refreshes the lists, and again at each showing.
    tvnReportControl1->ReportSortMode = LoadReportSortMode(*this);
    // With this off, the right to edit rests on the admin role or the main window's debug state.
    EditButtonStartsVisible = false;
    ReadFolders();
    WarnAboutFolders();
    DialogPageControl->setCurrentWidget(DefaultSheet);
    // The role's rights on the window's controls.
    ApplyEntryFormSecurity(this, false, false);
    // These lines come after the role's rights and so have the last word on whether Edit and List
    // are seen.
    EditButton->setVisible(CanEditReportList());
    ListButton->setVisible(CanEditReports());
    // A printer picked with Setup counts for one showing of the window; after this,
    // SelectReportPrinter goes back to the "Reports" job.
    printerOverride_ = false;
    TCustomMainForm* main = TCustomMainForm::Instance();
    // The button makes sense only where numbers are stored enciphered, and it also needs the
    // user's right to see them in full.
    FullSSNButton->setVisible(main && main->KeepsSSNEnciphered() && main->UserMaySeeFullSSN());
    // The policy replaces the standard cut and paste menu of the edits with their own actions.
    // Repeating this at each showing does no harm: Qt moves an action that is already there
    // instead of adding a second one.
    for (QLineEdit* edit : DialogPageControl->findChildren<QLineEdit*>()) {
        edit->setContextMenuPolicy(Qt::ActionsContextMenu);
        edit->addAction(ChangeReportValueItem);
    }
    UpdateRunButtons();
    UpdateBatchButtons();
}

bool TCustomReportManagerForm::eventFilter(QObject* watched, QEvent* event) {
    // The control last right-clicked in this window, for "Change This Report Value".
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && isAncestorOf(widget))
            TargetControl = widget;
    // The press is only noted, not used up, so the control still receives it.
    return TScaledForm::eventFilter(watched, event);
}

// Runs a command and keeps its exceptions from reaching Qt's event loop. EAbort ends the command
// without a word, and other standard exceptions are shown as a message. The caller is not told of
// the failure; one that needs to know sets a flag as the last step of its command.
void TCustomReportManagerForm::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        MessageDlg(QString::fromUtf8(error.what()), mtError, TMsgDlgButtons(mbOK));
    }
    // Reached after success and failure alike, so a wait cursor left by a command that threw is
    // taken off. Qt ignores the call when no cursor was set.
    QApplication::restoreOverrideCursor();
}

// --- the catalogue

TtvnReportListItem* TCustomReportManagerForm::GetCurrentReportItem() const {
    QTreeWidget* view = tvnReportControl1->ActiveListView();
    if (!view)
        return nullptr;
    QTreeWidgetItem* row = view->currentItem();
    // In Qt the current row need not be selected, for example after a Ctrl+click that deselects
    // it. The first selected row is used then, and none at all gives null.
    if (!row || !row->isSelected()) {
        const QList<QTreeWidgetItem*> selected = view->selectedItems();
        row = selected.isEmpty() ? nullptr : selected.first();
    }
    // The name in column 0 is the key to the catalogue. A row whose name is not found there gives
    // null.
    return row ? tvnReportControl1->ReportList().GetItemByName(row->text(0)) : nullptr;
}

bool TCustomReportManagerForm::ReportNameIs(const QString& fileName) const {
    // False before the first run, when there is no run object yet.
    return run_ && run_->ReportName.compare(fileName, Qt::CaseInsensitive) == 0;
}

void TCustomReportManagerForm::AddReportGroup(const QString& groupName, const QString& groupCaption, bool /*addListView*/) {
    // The first group of a name stays; a second call does not change its caption.
    if (tvnReportControl1->ReportGroupList().GetItemByName(groupName))
        return;
    TtvnReportGroupItem* group = tvnReportControl1->ReportGroupList().Add();
    group->Name = groupName;
    group->Caption = groupCaption;
}

// Sets and stores the mode first, so that the choice is remembered for the next showing even when
// it has no effect on the lists now.
void TCustomReportManagerForm::SetSortMode(TtvnReportSortMode mode) {
    tvnReportControl1->ReportSortMode = mode;
    StoreReportSortMode(*this, mode);
    // The lists have already been sorted and their first order is not kept, so there is nothing to
    // sort back to here.
    if (mode == rsmNone) {
        ShowMessage(QStringLiteral("Standard Reports must be closed and re-opened to restore original sort order."));
        return;
    }
    // The control sorts a tab whenever it is shown: show the active one again.
    const int index = tvnReportControl1->currentIndex();
    // Sent by hand, because setting the tab that is already active would send nothing.
    // UpdateRunButtons is connected to the same signal and runs as well.
    emit tvnReportControl1->currentChanged(index);
}

// Judges by one report, the one GetCurrentReportItem returns, even when several are selected.
// PrintButtonClick and AddSelectedReports therefore test the reports one by one again.
void TCustomReportManagerForm::UpdateRunButtons() {
    TtvnReportListItem* item = GetCurrentReportItem();
    const bool runnable = item && item->Enabled;
    for (QPushButton* button : {PrintButton, PreviewButton, ArchiveButton, TextFileButton, SheetButton, EMailButton, PDFButton})
        button->setEnabled(runnable);
    // Edit follows the kind of the selected report's file.
    const TtvnReportType kind = item ? ReportTypeOfName(item->FileName()) : rtUnknown;
    // Only these three kinds of file can be edited, and only with the right to edit. Without an
    // item the kind is unknown, so the button is off.
    EditButton->setEnabled(runnable && (kind == rtMarlox || kind == rtReportBuilder || kind == rtMarloxPowerQuery) &&
                           CanEditReportList());
    // The item is read only when runnable is true, which implies that there is one.
    AddButton->setEnabled(runnable && item->AllowBatch);
}

void TCustomReportManagerForm::UpdateBatchButtons() {
    // Running, saving and clearing take the whole list, so one row is enough for them. Remove
    // alone needs a selection.
    const bool rows = SelectedListView->topLevelItemCount() > 0;
    for (QPushButton* button : {BatchPrintButton, BatchPreviewButton, BatchArchiveButton, BatchTextFileButton, BatchSaveButton,
                                BatchSaveAsButton, ClearButton})
        button->setEnabled(rows);
    RemoveButton->setEnabled(!SelectedListView->selectedItems().isEmpty());
}

// --- hooks

bool TCustomReportManagerForm::DirectoryReportsAllowed() {
    // Follows the main window's menu: the item must be both enabled and visible. Without a main
    // window or without the item the answer is no.
    TCustomMainForm* main = TCustomMainForm::Instance();
    QAction* directory = main ? main->Item(QStringLiteral("Directory1")) : nullptr;
    return directory && directory->isEnabled() && directory->isVisible();
}

QString TCustomReportManagerForm::SetupReport(TReportRun& run, const QString& fullName) {
    // The qualified name is essential. A plain call would go to TManagerRun::SetupReport, which
    // calls this method, and the two would call each other without end.
    return run.TReportRun::SetupReport(fullName);
}

QString TCustomReportManagerForm::GetReportFileName(const QString& fileName) {
    // Uses the folders as ReadFolders last left them, so it needs a FormShow before it.
    return FindReportFile(fileName, {StandardReportDirectory, CustomReportDirectory, AddedReportDirectory});
}

bool TCustomReportManagerForm::IsAdminUser() { return ApplicationDatabase && ApplicationDatabase->IsAdminRole(); }

bool TCustomReportManagerForm::CanEditReports() {
    TCustomMainForm* main = TCustomMainForm::Instance();
    // One of the three is enough. The flag is a way for other code to grant the right, but only
    // until the next FormShow clears it.
    return IsAdminUser() || (main && main->tvnDebug()) || EditButtonStartsVisible;
}

bool TCustomReportManagerForm::CanEditReportList() { return CanEditReports(); }

// --- the listing editors

void TCustomReportManagerForm::ReportListButtonClick() { EditReportListing(); }

// Decides how much EditCustomReportList shows. The admin role is enough by itself; under the new
// login a user who is logged in and listed as database administrator counts too.
bool TCustomReportManagerForm::ListingEditorShowsAllColumns() const {
    if (!ApplicationDatabase)
        return false;
    if (ApplicationDatabase->IsAdminRole())
        return true;
    return ApplicationDatabase->UseNewLogin && ApplicationDatabase->LoginOK() &&
           IsDatabaseAdminUser(ApplicationDatabase->CurrentUserID());
}

// Collects what the listing editors may offer. The names and folders are copies, but Catalogue
// points to the live list, so the result must not outlive this window or be kept across a reload.
TReportListingChoices TCustomReportManagerForm::ListingChoices() const {
    TReportListingChoices choices;
    const TtvnReportGroupList& groups = tvnReportControl1->ReportGroupList();
    for (int i = 0; i < groups.Count(); ++i)
        choices.Groups.emplace_back(groups.Items(i)->Name, groups.Items(i)->Caption);
    const TtvnReportList& reports = tvnReportControl1->ReportList();
    for (int i = 0; i < reports.Count(); ++i)
        choices.ItemNames << reports.Items(i)->Name();
    // The pages are known by object name, not by the hidden tab text.
    for (int i = 0; i < DialogPageControl->count(); ++i)
        choices.QuestionPages << DialogPageControl->widget(i)->objectName();
    // Without a main window or its printer control the list of job types stays empty.
    if (TCustomMainForm* main = TCustomMainForm::Instance(); main && main->PrinterControl)
        for (int i = 0; i < main->PrinterControl->PrinterList().Count(); ++i)
            choices.PrinterJobTypes << main->PrinterControl->PrinterList().Items(i).JobType;
    choices.ReportFolders = {StandardReportDirectory, CustomReportDirectory, AddedReportDirectory};
    choices.ReportFolder = StandardReportDirectory;
    choices.ArchiveFolder = CustomReportDirectory;
    choices.TextFolder = ImportExportDirectory;
    choices.CustomReportFolder = CustomReportDirectory;
    choices.Catalogue = &tvnReportControl1->ReportList();
    return choices;
}

void TCustomReportManagerForm::EditReportListing() {
    if (!ApplicationDatabase)
        return;
    // Declared before the form that uses it, so it is destroyed after the form.
    TReportListingEdit edit(*ApplicationDatabase, ApplicationDatabase->ApplicationTypeString());
    TReportListingForm form(edit, ListingChoices(), this);
    RunListingEditor(edit, form);
}

void TCustomReportManagerForm::EditCustomReportList(bool showTabs) {
    if (!ApplicationDatabase)
        return;
    TReportListingEdit edit(*ApplicationDatabase, ApplicationDatabase->ApplicationTypeString());
    // Differs from EditReportListing in the form alone: this one is told whether to show all
    // columns and whether to show its tabs.
    TOVReportListingForm form(edit, ListingChoices(), ListingEditorShowsAllColumns(), showTabs, this);
    RunListingEditor(edit, form);
}

// Shared by both editors. The changes reach the catalogue only after OK; on Cancel it is left as
// it was.
void TCustomReportManagerForm::RunListingEditor(TReportListingEdit& edit, TReportListingForm& form) {
    FinishFormCreation(&form);
    if (form.exec() != QDialog::Accepted)
        return;
    const QStringList problems = edit.ApplyToCatalogue(*tvnReportControl1);
    // Must come right after the catalogue has changed, before anything reads the pointers in the
    // batch rows. The buttons follow, as a report may have been disabled or taken out.
    RefindSelectedReports();
    UpdateRunButtons();
    UpdateBatchButtons();
    if (!problems.isEmpty())
        MessageDlg(problems.join(u'\n'), mtWarning, TMsgDlgButtons(mbOK));
}

void TCustomReportManagerForm::RefindSelectedReports() {
    // Goes backwards because deleting a row moves the later ones up. With rows 0 to 2, deleting
    // row 1 turns row 2 into row 1, and that one has been dealt with already.
    for (int i = SelectedListView->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = SelectedListView->topLevelItem(i);
        // Matched by name, so a report that was renamed or removed in the editor loses its batch
        // row. For the others only the pointer is renewed; the texts in the row stay.
        if (TtvnReportListItem* report = tvnReportControl1->ReportList().GetItemByName(row->text(0)))
            row->setData(0, kReportRole, QVariant::fromValue(reinterpret_cast<quintptr>(report)));
        else
            delete row;
    }
}

// --- runs

namespace {

// The window's run: its report file comes from the window's layer.
class TManagerRun : public TReportRun {
public:
    // The settings are taken by value and moved on, so the run has its own copy. The host and the
    // form are held by reference and must outlive the run.
    TManagerRun(TReportRunSettings settings, IReportRunHost& host, TCustomReportManagerForm& form)
        : TReportRun(std::move(settings), host), form_(form) {}
    // Both overrides lead back to the form, which keeps the search for files and the preparation
    // of a report in one place.
    QString GetReportFileName(const QString& fileName) override { return form_.GetReportFileName(fileName); }
    QString SetupReport(const QString& fullName) override { return form_.SetupReport(*this, fullName); }

private:
    TCustomReportManagerForm& form_;
};

}  // namespace

// Built anew for each use, so that folders, user and options changed since the last report take
// effect without closing the window.
TReportRunSettings TCustomReportManagerForm::RunSettings() {
    TReportRunSettings settings;
    settings.Database = ApplicationDatabase;
    // Empty when there is no database.
    settings.UserId = ApplicationDatabase ? ApplicationDatabase->CurrentUserID() : QString();
    settings.Folders = {StandardReportDirectory, CustomReportDirectory, AddedReportDirectory};
    settings.ImportExportDirectory = ImportExportDirectory;
    settings.DocStorageDirectory = DocStorageDirectory;
    settings.AuditReports = AuditReports;
    settings.StandardAutoHeader = GetBooleanOption(QStringLiteral("StandardAutoHeader"), false);
    settings.Header = StandardAutoHeaderText();
    settings.PDFAvailable = PDFAvailable();
    // An empty or non-numeric option gives 0.
    settings.EmailMethod = OptionString("EMailMethod").toInt();
    settings.EmailFrom = OptionString("EMailFrom");
    // The viewer is fetched only when a run asks for it, so nothing is created for a run that does
    // not. A ViewerSource that has been set replaces the whole lookup.
    settings.Viewer = ViewerSource ? ViewerSource : std::function<TMarlViewerForm&()>([]() -> TMarlViewerForm& {
        // The main window prepares its report form before the writer is asked for; false is passed
        // on as it is.
        if (TCustomMainForm* mainForm = TCustomMainForm::Instance())
            mainForm->InitializeMarloxForm(false);
        auto* writer = dynamic_cast<TViewerReportWriter*>(&ReportWriter());
        // The function returns a reference and cannot report "none", so a writer of another kind
        // ends in an exception, which Guarded shows as a message.
        if (!writer)
            throw ENotInThisBuild(ReportWriterNotInThisBuildText());
        return writer->Viewer();
    });
    settings.SelectPrinter = [this](const QString& jobType) { SelectReportPrinter(jobType); };
    return settings;
}

// Returns the one run object, kept between reports so that ReportNameIs can still ask about the
// last one. It is replaced only when the host has changed, which ends earlier references to it;
// otherwise just its settings are renewed.
TReportRun& TCustomReportManagerForm::Run() {
    // A host set in runHost_ goes before the one that works on the screen.
    IReportRunHost& host = runHost_ ? *runHost_ : *screenHost_;
    if (!run_ || &run_->Host() != &host)
        run_ = std::make_unique<TManagerRun>(RunSettings(), host, *this);
    else
        run_->Settings() = RunSettings();
    return *run_;
}

void TCustomReportManagerForm::SelectReportPrinter(const QString& jobType) {
    TCustomMainForm* main = TCustomMainForm::Instance();
    if (!main || !main->PrinterControl)
        return;
    // A report's own job type wins even after Setup. Without one the "Reports" printer is chosen,
    // unless Setup was used in this showing; then the printer stays as it is.
    if (!jobType.isEmpty())
        main->PrinterControl->SetCurrentPrinter(jobType, false);
    else if (!printerOverride_)
        main->PrinterControl->SetCurrentPrinter(QStringLiteral("Reports"), false);
}

void TCustomReportManagerForm::SetupClick() {
    TCustomMainForm* main = TCustomMainForm::Instance();
    if (!main || !main->PrinterControl)
        return;
    main->PrinterControl->ShowSetupDialog(QStringLiteral("Reports"), false);
    // From now until the next FormShow, reports without a job type of their own no longer switch
    // back to the "Reports" printer.
    printerOverride_ = true;
}

// Runs the selected reports in the order of the list, not of the clicks. An exception in one of
// them goes straight to Guarded, so the reports after it are not run.
void TCustomReportManagerForm::PrintButtonClick(TtvnPrintMode mode, bool fromPdfButton) {
    Guarded([this, mode, fromPdfButton] {
        // Cleared first, so that a click which runs nothing does not leave the name of an earlier
        // report.
        if (TCustomMainForm* main = TCustomMainForm::Instance())
            main->LastUsedReport.clear();
        QTreeWidget* view = tvnReportControl1->ActiveListView();
        // Collected before the first run, so a selection that changes while a report is open does
        // not affect which ones follow.
        std::vector<TtvnReportListItem*> reports;
        if (view)
            for (int i = 0; i < view->topLevelItemCount(); ++i)
                if (view->topLevelItem(i)->isSelected())
                    if (TtvnReportListItem* item = tvnReportControl1->ReportList().GetItemByName(view->topLevelItem(i)->text(0)))
                        reports.push_back(item);
        // Thrown inside Guarded, so it appears as a message.
        if (reports.empty())
            throw EReportRunError(QStringLiteral("You must select reports."));
        for (TtvnReportListItem* item : reports) {
            // The buttons vouch for one report only; disabled ones elsewhere in the selection are
            // passed over without a message.
            if (!item->Enabled)
                continue;
            // Asked for again for each report, which renews the settings in between.
            TReportRun& run = Run();
            // Set before the run, so after a failure it names the report that failed.
            if (TCustomMainForm* main = TCustomMainForm::Instance())
                main->LastUsedReport = item->FileName();
            run.Run(*item, item->FileName(), mode, imManual);
            // Looked at after the run, and only for the PDF button. The links use the same file
            // name the run gives the report's text name, and the person is told the result through
            // the host.
            if (fromPdfButton && run.DoMemberDocStorage && ApplicationDatabase) {
                const QDate today = run.Settings().Today();
                const TMemberPdfLinks links =
                    LinkMemberPDFs(*ApplicationDatabase, run.GetPDFFileName(item->TextFileName), item->Name(),
                                   ApplicationDatabase->CurrentUserID(), today);
                run.Host().Inform(links.Message());
            }
        }
    });
}

// The items are gathered once, before the first report runs. Copies and file names come from the
// catalogue item, not from the row's text, which is why the editing commands below change both.
void TCustomReportManagerForm::RunBatch(TtvnPrintMode mode) {
    Guarded([this, mode] {
        // Every row, first to last; a failing row stops the rest.
        for (TtvnReportListItem* item : SelectedReports())
            Run().Run(*item, item->FileName(), mode, imBatch);
    });
}

// --- the selected list

std::vector<TtvnReportListItem*> TCustomReportManagerForm::SelectedReports() const {
    std::vector<TtvnReportListItem*> reports;
    // Goes from top to bottom, which is both the order of a run and the order in which a batch is
    // saved. Rows without an item are left out, and a report listed twice appears twice.
    for (int i = 0; i < SelectedListView->topLevelItemCount(); ++i)
        if (TtvnReportListItem* item = ReportOfRow(SelectedListView->topLevelItem(i)))
            reports.push_back(item);
    return reports;
}

// Appends a row that shows the report's values as they are now; later changes to the item do not
// reach the texts by themselves. The tree takes over the row, and the report stays with the
// catalogue.
void TCustomReportManagerForm::AddSelectedRow(TtvnReportListItem& report) {
    auto* row = new QTreeWidgetItem;
    row->setData(0, kReportRole, QVariant::fromValue(reinterpret_cast<quintptr>(&report)));
    const QStringList values{report.Name(), report.ReportName(), report.FileName(), QString::number(report.Copies()),
                             report.ArchiveFileName, report.TextFileName, report.PrinterName};
    for (int column = 0; column < values.size(); ++column)
        row->setText(column, values[column]);
    SelectedListView->addTopLevelItem(row);
}

void TCustomReportManagerForm::AddSelectedReports() {
    QTreeWidget* view = tvnReportControl1->ActiveListView();
    if (!view)
        return;
    // Adds in list order and does not look for duplicates: adding the same report again gives a
    // second row, and the batch runs it twice.
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = view->topLevelItem(i);
        TtvnReportListItem* item = tvnReportControl1->ReportList().GetItemByName(row->text(0));
        // The Add button checks only one report, so others in a larger selection that are disabled
        // or barred from batches are skipped here.
        if (row->isSelected() && item && item->Enabled && item->AllowBatch) {
            AddSelectedRow(*item);
            // The printer column stays empty until it is set here.
            SelectedListView->topLevelItem(SelectedListView->topLevelItemCount() - 1)->setText(scPrinter, QString());
        }
    }
    UpdateBatchButtons();
}

void TCustomReportManagerForm::RemoveSelectedReports() {
    // Deleting an item also takes it out of the tree. The selection comes as a separate list, so
    // it does not shrink during the deletion.
    qDeleteAll(SelectedListView->selectedItems());
    UpdateBatchButtons();
}

void TCustomReportManagerForm::ClearSelectedReports() {
    SelectedListView->clear();
    // Forgotten along with the rows, so the next Save asks for a name instead of overwriting the
    // old batch with a new one.
    CurrentBatchFile.clear();
    UpdateBatchButtons();
}

// The one row the popup commands work on: the current row if it is selected, else the first
// selected one, else null.
QTreeWidgetItem* TCustomReportManagerForm::FocusedSelectedRow() const {
    QTreeWidgetItem* row = SelectedListView->currentItem();
    if (row && row->isSelected())
        return row;
    const QList<QTreeWidgetItem*> selected = SelectedListView->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Changes only the text in the list. Callers set the catalogue item first, as that is what a run
// reads.
void TCustomReportManagerForm::ApplySelectedValue(QTreeWidgetItem* row, int column, const QString& value) {
    row->setText(column, value);
    UpdateBatchButtons();
}

void TCustomReportManagerForm::SetSelectedCopies(const QString& text) {
    QTreeWidgetItem* row = FocusedSelectedRow();
    TtvnReportListItem* item = ReportOfRow(row);
    // Also covers the case of no row, for which ReportOfRow gives null.
    if (!item)
        return;
    bool ok = false;
    const int copies = text.trimmed().toInt(&ok);
    // The count is stored in 16 bits, so 65535 is the largest. " 3 " is accepted after trimming,
    // and so is 0; "", "two", "-1" and "70000" are refused and leave the old number in place.
    if (!ok || copies < 0 || copies > 65535)
        throw EReportRunError(u'"' + text + QStringLiteral("\" is not a valid number of copies."));
    // Changes the catalogue item itself, so the number also holds when the report is run from the
    // catalogue.
    item->SetCopies(quint16(copies));
    ApplySelectedValue(row, scCopies, QString::number(copies));
}

void TCustomReportManagerForm::EditSelectedCopies() {
    QTreeWidgetItem* row = FocusedSelectedRow();
    TtvnReportListItem* item = ReportOfRow(row);
    if (!item)
        return;
    // Starts from the item's number, not the text in the row. Cancel changes nothing, and an
    // invalid entry throws in SetSelectedCopies.
    QString value = QString::number(item->Copies());
    if (!InputQuery(QStringLiteral("Copies for report \"") + row->text(scName) + u'"', QStringLiteral("Enter number of Copies:"), value))
        return;
    SetSelectedCopies(value);
}

void TCustomReportManagerForm::EditSelectedArchiveName() {
    QTreeWidgetItem* row = FocusedSelectedRow();
    TtvnReportListItem* item = ReportOfRow(row);
    if (!item)
        return;
    // With no archive name yet the report's own name is proposed.
    const QString current = item->ArchiveFileName.isEmpty() ? QFileInfo(row->text(scFileName)).completeBaseName() : item->ArchiveFileName;
    // Without an archive name, a file called "dues.2.rpt" gives "dues.2" as the current name:
    // completeBaseName drops the folder and only the last suffix.
    const QString proposed = ArchiveFileNameFor(current, row->text(scFileName));
    // Asked through the run's host, so a host set in runHost_ can answer without a dialog. An
    // empty answer keeps the old name.
    const QString name = Run().Host().AskArchiveFileName(proposed);
    if (name.isEmpty())
        return;
    item->ArchiveFileName = name;
    ApplySelectedValue(row, scArchive, name);
}

void TCustomReportManagerForm::EditSelectedTextName() {
    QTreeWidgetItem* row = FocusedSelectedRow();
    TtvnReportListItem* item = ReportOfRow(row);
    if (!item)
        return;
    // Unlike the archive name, nothing is made up when the report has no text file name; the
    // question then starts empty.
    const QString name = Run().Host().AskTextFileName(item->TextFileName);
    if (name.isEmpty())
        return;
    item->TextFileName = name;
    ApplySelectedValue(row, scTextFile, name);
}

void TCustomReportManagerForm::EditSelectedPrinterName() {
    QTreeWidgetItem* row = FocusedSelectedRow();
    TtvnReportListItem* item = ReportOfRow(row);
    if (!item)
        return;
    // The job types are read at each call, so the choices match the current set-up.
    TtvnPrinterList jobs;
    AddMainWindowJobTypes(jobs);
    QStringList names;
    for (int i = 0; i < jobs.Count(); ++i)
        names << jobs.Items(i).JobType;
    bool ok = false;
    // A printer name that is not in the list gives index -1, which becomes 0, the first entry. The
    // box can be edited, so a name outside the list is accepted too.
    const QString name = QInputDialog::getItem(this, QStringLiteral("Set Printer Name"), QStringLiteral("Printer Name:"), names,
                                               std::max(0, int(names.indexOf(item->PrinterName))), true, &ok);
    // The flag and not the text decides, so an empty name is a valid answer and takes the printer
    // off the report.
    if (!ok)
        return;
    item->PrinterName = name;
    ApplySelectedValue(row, scPrinter, name);
}

// --- batches

void TCustomReportManagerForm::LoadBatchFromFile(const QString& fileName) {
    // Replaces the list with the batch in the file, and a later Save writes to that same file.
    CurrentBatchFile = fileName;
    // Cleared directly, because ClearSelectedReports would also forget the file name just set.
    SelectedListView->clear();
    struct TUpdate {
        TCustomReportManagerForm* form;
        // The destructor updates the buttons even if the loading throws, when the rows added up to
        // then are still in the list.
        ~TUpdate() { form->UpdateBatchButtons(); }
    } update{this};
    // The reports are looked up in the catalogue, so it must be filled first. Rows from a file
    // show the report's printer name, while AddSelectedReports leaves that column empty.
    LoadReportBatch(fileName, tvnReportControl1->ReportList(), [this](TtvnReportListItem& report) { AddSelectedRow(report); });
}

void TCustomReportManagerForm::SaveBatchToFile(const QString& fileName) { SaveReportBatch(fileName, SelectedReports()); }

void TCustomReportManagerForm::BatchLoadClick() {
    const QString file = ChooseOpenFile(this, QStringLiteral("Load Report Batch File"), CustomReportDirectory,
                                        QStringLiteral("Report Batch Files (*.mrb)"));
    // An empty name means the choice was cancelled; the present batch stays.
    if (!file.isEmpty())
        LoadBatchFromFile(file);
}

void TCustomReportManagerForm::BatchSaveClick() {
    // Save is disabled without rows, but this also holds for calls that do not come from the
    // button.
    if (SelectedListView->topLevelItemCount() == 0)
        throw EReportRunError(QStringLiteral("No reports selected in batch."));
    // A file name is known after a load, until Clear forgets it; otherwise a name is asked for.
    if (!CurrentBatchFile.isEmpty())
        SaveBatchToFile(CurrentBatchFile);
    else
        BatchSaveAsClick();
}

void TCustomReportManagerForm::BatchSaveAsClick() {
    // Tested again because this method also has a button of its own.
    if (SelectedListView->topLevelItemCount() == 0)
        throw EReportRunError(QStringLiteral("No reports selected in batch."));
    QString file = ChooseSaveFile(this, QStringLiteral("Save Report Batch File"), CustomReportDirectory, QString(),
                                  QStringLiteral("Report Batch Files (*.mrb)"));
    if (file.isEmpty())
        return;
    // Only a name without a suffix gets one: "dues" becomes "dues.mrb", while "dues.old" is kept
    // as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".mrb");
    SaveBatchToFile(file);
}

// --- report values

void TCustomReportManagerForm::ChangeReportValue() {
    // The control that eventFilter noted at the last right click.
    QWidget* target = TargetControl;
    auto* edit = qobject_cast<QLineEdit*>(target);
    auto* memo = qobject_cast<QPlainTextEdit*>(target);
    // Only single-line edits and plain-text boxes have a value to change; without a target both
    // casts give null and nothing happens.
    if ((!edit && !memo) || !ApplicationDatabase)
        return;
    // One of the two is set at this point, so when edit is null memo is not.
    QString value = edit ? edit->text() : memo->toPlainText();
    if (!InputQuery(QStringLiteral("Change report value"), QStringLiteral("Change report value: "), value))
        return;
    // Kept first: a refused name leaves the control as it was.
    StoreReportValue(*ApplicationDatabase, target->objectName(), value);
    // The value was stored under the control's object name, so renaming a control on a question
    // page cuts it off from what was stored for it.
    if (edit)
        edit->setText(value);
    else
        memo->setPlainText(value);
}
