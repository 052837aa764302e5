/*
 * Shows and maintains the documents of one record, either as table rows (smTable) or as the files
 * of a folder named by the record's key (smFolder). SetActive opens the chosen mode. Buttons,
 * drops and scans copy a file with TransferFile and in table mode then write its row with
 * PostNewRow, so the file is in place before a row names it. Removing and moving first compare the
 * paths with the storage folders. The read-only flag, the record lock and the current row feed
 * ApplyLockRules and UpdateButtons, which have to run again when these change.
 */
#include "records/documents/tvnDocumentManager.h"

#include "components/assistants/MasterParamsLink.h"
#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "db/access/TransactionScope.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/documents/DocumentFiles.h"
#include "records/documents/DocumentTypeChoice.h"
#include "records/documents/DocumentFolderSelectionDlg.h"
#include "records/documents/DocumentScanSource.h"
#include "records/documents/tvnAddWebRecordForm.h"
#include "shell/mainwindow/NotInThisBuild.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

using namespace records::documents;

// --- the host --------------------------------------------------------------------------------------

QStringList IDocumentManagerHost::ChooseFiles(QWidget* parent, const QString& title, const QString& startFolder, bool many) {
    const QString filter = QStringLiteral("All Files (*)");
    if (many)
        return QFileDialog::getOpenFileNames(parent, title, startFolder, filter);
    // A cancelled dialog gives an empty name, which becomes an empty list, so callers test both
    // forms with isEmpty.
    const QString one = QFileDialog::getOpenFileName(parent, title, startFolder, filter);
    return one.isEmpty() ? QStringList() : QStringList{one};
}

bool IDocumentManagerHost::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

namespace {
// Returns a reference to the pointer itself, so the same function serves for reading and for
// setting the host.
IDocumentManagerHost*& InstalledHost() {
    static IDocumentManagerHost* host = nullptr;
    return host;
}

// Inside RunDocumentAction the exception ends as an error box with this text. Being noreturn, it
// can close a chain of cases that must otherwise set a value, as in MoveThisFile.
[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

QPushButton* Button(const QString& name, const QString& caption, const QString& hint, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setFixedSize(50, 25);
    return button;
}

// A document is written into a folder the options name, never beside the program.
void RequireFolder(const QString& folder) {
    // An empty folder would make the target a relative path, and the file would land in the
    // working folder.
    if (folder.trimmed().isEmpty())
        Fail(QStringLiteral("No document storage folder is set.  Please call support to configure this option."));
}

bool IsWebAddress(const QString& path) { return path.startsWith(QLatin1String("http"), Qt::CaseInsensitive); }

} // namespace

// Without an installed host the fallback opens real file dialogs and the desktop's own programs.
IDocumentManagerHost& DocumentManagerHost() {
    static IDocumentManagerHost fallback;
    return InstalledHost() ? *InstalledHost() : fallback;
}

// The host is not owned: it must live as long as it is installed. Passing null brings the fallback
// back.
void SetDocumentManagerHost(IDocumentManagerHost* host) { InstalledHost() = host; }

// --- creation ---------------------------------------------------------------------------------------

TtvnDocumentManager::TtvnDocumentManager(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("DocumentManager"));
    setAcceptDrops(true);
    documentTable_ = std::make_unique<TtvnSQLDataSet>();
    documentTable_->SetName(QStringLiteral("DocumentTable"));
    typeTable_ = std::make_unique<TtvnSQLDataSet>();
    typeTable_->SetName(QStringLiteral("TypeLookupTable"));
    typeTable_->SetReadOnly(true);
    // The source has to exist before BuildControls, which binds the grid and the navigator to it.
    DocumentSource = new TtvnDataSource(documentTable_.get());
    BuildControls();
    // The user field is kept read-only against typing, so the stamp lifts that for its own write.
    // The outside BeforePost handler runs last and therefore sees the stamped row.
    documentTable_->BeforePost = [this](TDataSet& table) {
        if (!UserFieldName.isEmpty() && AutoStampUserName)
            if (TField* user = table.FindField(UserFieldName)) {
                user->SetReadOnly(false);
                user->SetAsString(DefaultUser);
                user->SetReadOnly(recordLock_);
            }
        if (BeforePost)
            BeforePost(table);
    };
    // Runs for deletions from the navigator as well as from DeleteButtonClick, so the lock and the
    // handling of the file are settled here for both. An Abort stops the deletion and the row
    // stays.
    documentTable_->BeforeDelete = [this](TDataSet& table) {
        // The lock holds for every row, one added a moment ago included.
        if (recordLock_ || readOnly_) {
            MessageDlg(QStringLiteral("Documents are locked against deletion."), mtError, TMsgDlgButtons(mbOK));
            Abort();
        }
        // Read while the row is still current, since the path is put together from its fields.
        const QString file = CurrentDocumentFile();
        if (CentralDocuments && !IsWebRow() && QFileInfo(file).isFile() && !InStorage(file)) {
            // A row may name any path: only files of the storage folders are ever removed.
            MessageDlg(QStringLiteral("The file ") + file +
                           QStringLiteral(" lies outside the document storage folders. Only the document is deleted; the "
                                          "file is not removed and stays where it is."),
                       mtWarning, TMsgDlgButtons(mbOK));
        } else if (CentralDocuments && !IsWebRow() && QFileInfo(file).isFile() &&
                   MessageDlg(QStringLiteral("Remove the actual file from the document storage folder?"), mtConfirmation,
                       mbYesNo) == mrYes) {
            // The file goes first and the row after it. If the trash refuses the file, the
            // deletion is aborted, so a row is not lost while its file stays behind. Answering No
            // keeps the file and deletes only the row.
            QString why;
            if (!MoveDocumentToTrash(file, &why)) {
                MessageDlg(QStringLiteral("The file ") + file + QStringLiteral(" could not be moved to the trash (") + why +
                               QStringLiteral("). The file and its document are kept."),
                           mtError, TMsgDlgButtons(mbOK));
                Abort();
            }
        }
        // The outside handler comes last, so it hears only of deletions that have passed the
        // checks above.
        if (BeforeDelete)
            BeforeDelete(table);
    };
    documentTable_->AfterScroll = [this](TDataSet&) {
        ApplyLockRules();
        UpdateButtons();
    };
    SetupForMode();
}

TtvnDocumentManager::~TtvnDocumentManager() {
    // The master link works on the document table and goes first. The grid and the navigator are
    // child widgets that outlive this body, so they are detached before the source is deleted. The
    // datasets are members and are released afterwards.
    masterLink_.reset();
    if (DocumentGrid)
        DocumentGrid->SetDataSource(nullptr);
    if (DocumentNavigator)
        DocumentNavigator->SetDataSource(nullptr);
    delete DocumentSource;
}

void TtvnDocumentManager::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    DocumentGrid = new TtvnDBGrid(this);
    DocumentGrid->setObjectName(QStringLiteral("DocumentGrid"));
    DocumentGrid->SetDataSource(DocumentSource);
    connect(DocumentGrid, &QAbstractItemView::doubleClicked, this, [this] { ViewButtonClick(); });
    DocumentFileListBox = new QListWidget(this);
    DocumentFileListBox->setObjectName(QStringLiteral("DocumentFileListBox"));
    // In folder mode the selected list entry decides whether View and Delete can be used, so each
    // change of it refreshes the buttons.
    connect(DocumentFileListBox, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    NoDocumentsPanel = new QLabel(QStringLiteral("No documents exist for this record. Click Add (or drag and drop) to copy "
                                                 "documents to the correct folder."),
                                  this);
    NoDocumentsPanel->setObjectName(QStringLiteral("NoDocumentsPanel"));
    NoKeyPanel = new QLabel(this);
    NoKeyPanel->setObjectName(QStringLiteral("NoKeyPanel"));
    for (QLabel* panel : {NoDocumentsPanel, NoKeyPanel}) {
        panel->setWordWrap(true);
        panel->setAlignment(Qt::AlignCenter);
        panel->hide();
    }
    layout->addWidget(DocumentGrid, 1);
    layout->addWidget(DocumentFileListBox, 1);
    layout->addWidget(NoDocumentsPanel, 1);
    layout->addWidget(NoKeyPanel, 1);

    BottomPanel = new QFrame(this);
    BottomPanel->setObjectName(QStringLiteral("DocBottomPanel"));
    auto* bottom = new QHBoxLayout(BottomPanel);
    bottom->setContentsMargins(10, 5, 10, 5);
    AddButton = Button(QStringLiteral("AddButton"), QStringLiteral("Add"),
                       QStringLiteral("Insert a new document file into this list"), BottomPanel);
    ViewButton = Button(QStringLiteral("ViewButton"), QStringLiteral("View"), QStringLiteral("View this document"), BottomPanel);
    EditButton = Button(QStringLiteral("EditButton"), QStringLiteral("Edit"), QStringLiteral("Edit the document name and path"),
                        BottomPanel);
    ScanButton = Button(QStringLiteral("ScanButton"), QStringLiteral("Scan"), QStringLiteral("Scan in new document"), BottomPanel);
    DeleteButton = Button(QStringLiteral("DeleteButton"), QStringLiteral("Delete"),
                          QStringLiteral("Delete this document and store in Deleted subfolder"), BottomPanel);
    RefreshButton = Button(QStringLiteral("RefreshButton"), QStringLiteral("Refresh"),
                           QStringLiteral("Refresh the list to reflect changes in documents folder"), BottomPanel);
    for (QPushButton* b : {AddButton, ViewButton, EditButton, ScanButton, DeleteButton, RefreshButton})
        bottom->addWidget(b);
    for (QPushButton* b : {ViewButton, EditButton, DeleteButton, RefreshButton})
        b->setEnabled(false);
    DocumentNavigator = new TtvnDBNavigator(BottomPanel);
    DocumentNavigator->setObjectName(QStringLiteral("DocumentNavigator"));
    // The navigator asks nothing itself; the BeforeDelete handler puts the question about the
    // file.
    DocumentNavigator->SetConfirmDelete(false);
    DocumentNavigator->SetDataSource(DocumentSource);
    bottom->addWidget(DocumentNavigator);
    TypeFilterLabel = new QLabel(QStringLiteral("Display Type:"), BottomPanel);
    TypeFilter = new QComboBox(BottomPanel);
    TypeFilter->setObjectName(QStringLiteral("TypeFilter"));
    TypeFilter->setFixedWidth(120);
    TypeFilterLabel->hide();
    TypeFilter->hide();
    bottom->addWidget(TypeFilterLabel);
    bottom->addWidget(TypeFilter);
    WebCheckBox = new QCheckBox(QStringLiteral("Add Web Documents"), BottomPanel);
    WebCheckBox->setObjectName(QStringLiteral("WebCheckBox"));
    bottom->addWidget(WebCheckBox);
    bottom->addStretch();
    layout->addWidget(BottomPanel);

    PopupMenu = new QMenu(this);
    QAction* location = PopupMenu->addAction(QStringLiteral("Open File Location"));
    location->setObjectName(QStringLiteral("OpenFileLocationMenuItem"));
    connect(location, &QAction::triggered, this, [this] { RunDocumentAction([this] { OpenFileLocationMenuClick(); }); });
    // The position of this signal is in viewport coordinates for a scrolling view, hence the
    // mapping through the viewport.
    DocumentGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DocumentGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(DocumentGrid->viewport()->mapToGlobal(at)); });

    connect(AddButton, &QPushButton::clicked, this, [this] { RunDocumentAction([this] { AddButtonClick(); }); });
    connect(ViewButton, &QPushButton::clicked, this, [this] { RunDocumentAction([this] { ViewButtonClick(); }); });
    connect(EditButton, &QPushButton::clicked, this, [this] { RunDocumentAction([this] { EditButtonClick(); }); });
    connect(ScanButton, &QPushButton::clicked, this, [this] { RunDocumentAction([this] { ScanButtonClick(); }); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { RunDocumentAction([this] { DeleteButtonClick(); }); });
    connect(RefreshButton, &QPushButton::clicked, this, [this] { RunDocumentAction([this] { RereadFolder(); }); });
    // The activated signal comes from the user's choice and not from changes made in code, so
    // filling the combo in BindTable sets off no filtering.
    connect(TypeFilter, &QComboBox::activated, this, [this](int index) { RunDocumentAction([this, index] { TypeFilterChosen(index); }); });
    connect(WebCheckBox, &QCheckBox::toggled, this, [this](bool web) {
        AddButton->setToolTip(web ? QStringLiteral("Add a web document") : QStringLiteral("Insert a new document file into this list"));
        UpdateButtons();
    });
}

// --- properties -------------------------------------------------------------------------------------

void TtvnDocumentManager::SetDocumentStorageDirectory(const QString& folder) { storageDirectory_ = WithTrailingSeparator(folder); }

// Switches the visible controls only. The data of the new mode appears with the next
// SetActive(true).
void TtvnDocumentManager::SetStorageMode(TtvnStorageMode mode) {
    storageMode_ = mode;
    SetupForMode();
}

void TtvnDocumentManager::SetScanSnap(bool on) {
    // Order matters for callers: AllowScanSnap has to be on before this is turned on. Turning it
    // off works at any time.
    if (on && !AllowScanSnap)
        Fail(QStringLiteral("AllowScanSnap must be turned on before ScanSnap property can be set."));
    scanSnap_ = on;
}

// Blocks adding, editing and deleting. The record lock is narrower: it leaves adding possible and
// blocks changes to rows that exist.
void TtvnDocumentManager::SetReadOnly(bool on) {
    readOnly_ = on;
    documentTable_->SetReadOnly(on);
    DocumentGrid->SetReadOnly(on);
    ApplyLockRules();
    UpdateButtons();
}

void TtvnDocumentManager::SetTableRecordLock(bool on) {
    recordLock_ = on;
    ApplyLockRules();
    UpdateButtons();
}

// The grid with Edit and the navigator belongs to table mode, the file list with Delete and
// Refresh to folder mode. The two message panels are only hidden here; showing them is left to
// EvaluateRecordFolder, which knows the key and the folder.
void TtvnDocumentManager::SetupForMode() {
    const bool table = storageMode_ == smTable;
    EditButton->setVisible(table);
    DocumentGrid->setVisible(table);
    DocumentNavigator->setVisible(table);
    DocumentFileListBox->setVisible(!table);
    DeleteButton->setVisible(!table);
    RefreshButton->setVisible(!table);
    if (table) {
        NoDocumentsPanel->hide();
        NoKeyPanel->hide();
    }
}

// --- activation -------------------------------------------------------------------------------------

void TtvnDocumentManager::SetActive(bool on) {
    // Only the table is closed; the file list keeps its entries.
    if (!on) {
        documentTable_->Close();
        active_ = false;
        return;
    }
    active_ = true;
    if (storageMode_ == smTable)
        BindTable();
    else
        EvaluateRecordFolder();
    UpdateButtons();
}

// Opens the documents of the current record. The order counts: the statement is set while the
// table is closed, the key is copied from the master before opening, and indexes and field rules
// follow once the fields exist.
void TtvnDocumentManager::BindTable() {
    TtvnSQLDataSet& table = *documentTable_;
    table.Close();
    table.SetDatabaseName(DatabaseName);
    // With table DOCS, key ID and document field NAME this gives "Select * from DOCS Where ID =
    // :ID Order by NAME". A SelectText replaces the whole statement, so it has to bring its own
    // key parameter if the master link is to supply one.
    table.SetSQLText(!SelectText.isEmpty() ? SelectText
                                           : QStringLiteral("Select * from ") + TableName + QStringLiteral(" Where ") +
                                                 KeyFieldName + QStringLiteral(" = :") + KeyFieldName +
                                                 QStringLiteral(" Order by ") + DocumentFieldName);
    // Each column entry is a field name, a number and a caption, separated by tabs.
    QStringList columns;
    // With central documents the path is left out of the grid.
    if (!CentralDocuments && !PathFieldName.isEmpty())
        columns << PathFieldName + QStringLiteral("\t40\tPath");
    const std::pair<const QString*, const char*> named[] = {{&DocumentFieldName, "\t30\tFile Name"},
                                                            {&DescriptionFieldName, "\t40\tDescription"},
                                                            {&DateFieldName, "\t20\tDate"},
                                                            {&TypeFieldName, "\t10\tType"},
                                                            {&UserFieldName, "\t10\tUser"}};
    for (const auto& [field, column] : named)
        if (!field->isEmpty())
            columns << *field + QString::fromLatin1(column);
    // An entry may carry its own caption after a semicolon: "CREATED;Added on" shows field CREATED
    // under "Added on". Without a semicolon the field name is the caption too.
    for (const QString& entry : DisplayFields) {
        const qsizetype semicolon = entry.indexOf(u';');
        const QString field = semicolon < 0 ? entry : entry.left(semicolon);
        columns << field + QStringLiteral("\t10\t") + (semicolon < 0 ? entry : entry.mid(semicolon + 1));
    }
    columns << ExtraGridColumns;
    // Made once and then kept, so a later activation goes on with the source and key field the
    // link was created with.
    if (!masterLink_ && MasterSource)
        masterLink_ = std::make_unique<TMasterParamsLink>(table, MasterSource, QStringList{KeyFieldName});
    if (!TypeLookupTableName.isEmpty()) {
        typeTable_->Close();
        typeTable_->SetDatabaseName(DatabaseName);
        typeTable_->SetSQLText(QStringLiteral("Select * from ") + TypeLookupTableName + QStringLiteral(" Order by ") +
                               TypeFieldName);
        typeTable_->Open();
        TypeFilter->clear();
        // The rows are copied out and sorted by description for the filter, while the lookup table
        // itself stays ordered by code field.
        QList<QPair<QString, QString>> rows = TypeRows();
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        // The data "ALL" is what TypeFilterChosen takes as the sign for no filter, so the two
        // places must agree.
        TypeFilter->addItem(QStringLiteral("All"), QStringLiteral("ALL"));
        for (const auto& [code, description] : rows)
            TypeFilter->addItem(description.isEmpty() ? code : description, code);
        TypeFilter->setCurrentIndex(0);
        TypeFilterLabel->show();
        TypeFilter->show();
    }
    // Must come before Open: the statement's key parameter takes its value from the master here.
    if (masterLink_)
        masterLink_->CopyMasterValues();
    table.Open();
    table.InitTables();
    // Only the first table of the statement gets a generator. Further ones, such as those a
    // SelectText joins in, are marked to be ignored.
    for (int i = 0; i < table.TableList().Count(); ++i) {
        TTableListItem& item = *table.TableList().Items(i);
        if (i == 0)
            item.SetGeneratorType(gtRandomGenerator);
        else
            item.IgnoreTable = true;
    }
    // Nobody types into the user column; the BeforePost handler fills it.
    if (TField* user = UserFieldName.isEmpty() ? nullptr : table.FindField(UserFieldName))
        user->SetReadOnly(true);
    BuildIndexes();
    if (AfterOpen)
        AfterOpen(table);
    DocumentGrid->SetSelected(columns);
    DocumentGrid->Loaded();
    ApplyLockRules();
}

// Callers get null while the table is closed, so they have to test for it.
TDataSet* TtvnDocumentManager::DocumentsDataSet() const {
    return documentTable_->Active() ? documentTable_.get() : nullptr;
}

// Rebuilds the sort orders and selects the one SortType asks for. The orders start with the key
// field, so without that column nothing is built. Columns that are not set or not in the table are
// left out of the orders.
void TtvnDocumentManager::BuildIndexes() {
    TtvnSQLDataSet& table = *documentTable_;
    auto has = [&table](const QString& name) { return !name.isEmpty() && table.FindField(name); };
    if (!has(KeyFieldName))
        return;
    const QString key = KeyFieldName;
    const bool date = has(DateFieldName), type = has(TypeFieldName), user = has(UserFieldName);
    auto join = [](const QStringList& fields) { return fields.join(u';'); };
    // No index may be in use while the old ones are dropped. They are dropped because this runs at
    // each activation and would otherwise add the same names again.
    table.SetIndexName(QString());
    for (const char* name : {"DocSDSDateAscIndex", "DocSDSDateDescIndex", "DocSDSTypeDateIndex", "DocSDSTypeIndex",
                             "DocSDSUserDateIndex", "DocSDSUserIndex", "DocSDSKeyIndex"})
        if (table.IndexDefs().FindIndex(QString::fromLatin1(name)))
            table.DeleteIndex(QString::fromLatin1(name));
    if (date) {
        table.AddIndex(QStringLiteral("DocSDSDateAscIndex"), join({key, DateFieldName}));
        // Same fields as the ascending order; the last argument names the date as the one to run
        // downwards, so the key still ascends.
        table.AddIndex(QStringLiteral("DocSDSDateDescIndex"), join({key, DateFieldName}), {}, DateFieldName);
    }
    if (type) {
        // With a date column the order is key, type, date; without one it is key and type, the
        // same as the plain type order.
        table.AddIndex(QStringLiteral("DocSDSTypeDateIndex"), date ? join({key, TypeFieldName, DateFieldName}) : join({key, TypeFieldName}));
        table.AddIndex(QStringLiteral("DocSDSTypeIndex"), join({key, TypeFieldName}));
    }
    // Without a user column the user orders are the date's and the key's.
    table.AddIndex(QStringLiteral("DocSDSUserDateIndex"),
                   user ? (date ? join({key, UserFieldName, DateFieldName}) : join({key, UserFieldName}))
                        : (date ? join({key, DateFieldName}) : key));
    table.AddIndex(QStringLiteral("DocSDSUserIndex"), user ? join({key, UserFieldName}) : key);
    table.AddIndex(QStringLiteral("DocSDSKeyIndex"), key);
    // The key order is the fallback: a sort by descending date on a table without a date column,
    // for example, keeps this one.
    QString index = QStringLiteral("DocSDSKeyIndex");
    switch (SortType) {
    case dstDateAscending:
        if (date)
            index = QStringLiteral("DocSDSDateAscIndex");
        break;
    case dstDateDescending:
        if (date)
            index = QStringLiteral("DocSDSDateDescIndex");
        break;
    case dstTypeAndDate:
        if (type)
            index = QStringLiteral("DocSDSTypeDateIndex");
        break;
    case dstUserAndDate:
        if (user)
            index = QStringLiteral("DocSDSUserDateIndex");
        break;
    case dstCustom:
        // A custom sort sets field names instead of a named index and returns, so that the call at
        // the end does not put a named index in their place.
        table.SetIndexFieldNames(!IndexFieldNames.isEmpty() ? IndexFieldNames : date ? join({key, DateFieldName}) : key);
        return;
    }
    table.SetIndexName(index);
}

void TtvnDocumentManager::RefreshDataSet() {
    if (storageMode_ == smFolder) {
        EvaluateRecordFolder();
        return;
    }
    // The reopened statement must ask for the master's present record, so the key is copied first.
    if (masterLink_)
        masterLink_->CopyMasterValues();
    documentTable_->Close();
    documentTable_->Open();
    ApplyLockRules();
    UpdateButtons();
}

void TtvnDocumentManager::ApplyLockRules() {
    TtvnSQLDataSet& table = *documentTable_;
    // The user field is read-only in any case; it is recognised by the address of the member, not
    // by its text. Description and type are not in this list, so the lock leaves them as they are.
    if (table.Active())
        for (const QString* name : {&PathFieldName, &DocumentFieldName, &DateFieldName, &UserFieldName})
            if (TField* field = name->isEmpty() ? nullptr : table.FindField(*name))
                field->SetReadOnly(recordLock_ || readOnly_ || name == &UserFieldName);
    // The set has no insert button, because new rows come with a file or an address through the
    // Add, Scan and drop paths. Delete is added only when neither lock is on.
    TtvnButtonSet buttons{nbFirst, nbPrior, nbNext, nbLast, nbEdit, nbPost, nbCancel};
    if (!recordLock_ && !readOnly_)
        buttons.Include(nbDelete);
    DocumentNavigator->SetVisibleButtons(buttons);
}

// Adding stays possible under the record lock and viewing stays possible under both locks, while
// editing a row needs both off. Scanning is off while web documents are being added.
void TtvnDocumentManager::UpdateButtons() {
    const bool web = WebCheckBox->isChecked();
    if (storageMode_ == smTable) {
        const bool rows = documentTable_->Active() && !documentTable_->IsEmpty();
        AddButton->setEnabled(!readOnly_);
        ViewButton->setEnabled(rows);
        EditButton->setEnabled(rows && !readOnly_ && !recordLock_);
        ScanButton->setEnabled(!readOnly_ && !web);
        return;
    }
    // A widget counts as invisible until its window is shown, so the folder on disk is asked as
    // well. Otherwise the buttons would stay disabled when the record is evaluated before the
    // first display.
    const bool listed = DocumentFileListBox->isVisible() || (!noKey_ && QFileInfo(recordFolder_).isDir());
    const bool selected = listed && DocumentFileListBox->currentItem() != nullptr && !noKey_;
    AddButton->setEnabled(!readOnly_ && !noKey_);
    ViewButton->setEnabled(selected);
    DeleteButton->setEnabled(selected && !readOnly_);
    RefreshButton->setEnabled(true);
    ScanButton->setEnabled(!readOnly_ && !web);
}

// --- the folder of a record (smFolder) --------------------------------------------------------------

QString TtvnDocumentManager::KeyText() const {
    // No master, a closed master and a missing field all give an empty text, which
    // EvaluateRecordFolder treats as a record without a key.
    TDataSet* master = MasterSource ? MasterSource->DataSet() : nullptr;
    TField* key = master && master->Active() ? master->FindField(KeyFieldName) : nullptr;
    return key ? key->AsString().trimmed() : QString();
}

// The key is usable only if cleaning leaves it unchanged. "12/7" would become "127" and ".." would
// become empty, so both are refused; "0" is refused as a record without a number.
void TtvnDocumentManager::EvaluateRecordFolder() {
    const QString name = KeyText();
    // The value names a folder under the storage folder: one that could name a folder elsewhere is
    // refused like an empty one.
    const bool usable = !name.isEmpty() && name != QLatin1String("0") && CleanDocumentFileName(name, 255) == name;
    noKey_ = !usable;
    if (noKey_) {
        // Cleared so that the folder of the record shown before cannot be used by mistake.
        recordFolder_.clear();
        NoKeyPanel->setText(QStringLiteral("The document system is set up to store files in a folder named with the value of the ") +
                            KeyFieldName + QStringLiteral(" field. ") +
                            QStringLiteral("This record has no value for that field. Fill in a value before adding documents."));
        NoKeyPanel->show();
        DocumentFileListBox->hide();
        NoDocumentsPanel->hide();
    } else {
        NoKeyPanel->hide();
        // The slash at the end is relied on: file names are appended directly, and AddOneFile
        // takes exactly one character off to get the bare folder.
        recordFolder_ = storageDirectory_ + name + u'/';
        const bool exists = QFileInfo(recordFolder_).isDir();
        DocumentFileListBox->setVisible(exists);
        // A missing folder is only reported, not created. AddOneFile creates it with the first
        // document, so looking through records leaves no empty folders.
        NoDocumentsPanel->setVisible(!exists);
        RereadFolder();
    }
    UpdateButtons();
}

// Lists plain files only, so the Deleted subfolder does not show up. Clearing the list also drops
// the selection, hence the button update.
void TtvnDocumentManager::RereadFolder() {
    DocumentFileListBox->clear();
    if (!noKey_ && QFileInfo(recordFolder_).isDir())
        DocumentFileListBox->addItems(QDir(recordFolder_).entryList(QDir::Files, QDir::Name));
    UpdateButtons();
}

// --- the storage folders ----------------------------------------------------------------------------

bool TtvnDocumentManager::InStorage(const QString& path) const {
    // ChooseFolder can turn storageDirectory_ into the alternative folder, so the first folder is
    // tested too. Names that are not set match nothing, because an empty folder holds nothing.
    for (const QString& folder : {storageDirectory_, firstFolder_, AlternativeDocumentsFolder})
        if (LiesInsideFolder(path, folder))
            return true;
    return false;
}

void TtvnDocumentManager::RefuseOutsideFolder(const QString& path, const QString& folder, const QString& doing) const {
    // Both tests are needed: the file must be in the folder the caller means, and that place must
    // belong to the storage. Links are resolved, so an entry that leads elsewhere is refused. The
    // Abort below ends the caller's action, so code after this call runs only for accepted paths.
    if (LiesInsideFolder(path, folder) && InStorage(path))
        return;
    MessageDlg(QStringLiteral("The file ") + path + QStringLiteral(" lies outside the document storage folders: it is not ") +
                   doing + QStringLiteral(" and stays where it is."),
               mtError, TMsgDlgButtons(mbOK));
    Abort();
}

// --- rows -------------------------------------------------------------------------------------------

QString TtvnDocumentManager::FieldText(const QString& name) const {
    // An unset name, a closed table and a missing column all give an empty text, just like an
    // empty value; callers cannot tell them apart.
    TField* field = name.isEmpty() || !documentTable_->Active() ? nullptr : documentTable_->FindField(name);
    return field ? field->AsString() : QString();
}

bool TtvnDocumentManager::IsWebRow() const { return IsWebAddress(FieldText(PathFieldName)); }

// Gives the full path the current document should have, without checking that it exists. In folder
// mode it is empty when nothing is selected. In table mode an empty path field stands for the
// storage folder, and a row without a file name gives just a folder, which is why viewing and
// deleting test with isFile.
QString TtvnDocumentManager::CurrentDocumentFile() const {
    if (storageMode_ == smFolder) {
        QListWidgetItem* item = DocumentFileListBox->currentItem();
        return item ? recordFolder_ + item->text() : QString();
    }
    QString folder = FieldText(PathFieldName);
    if (folder.isEmpty())
        folder = storageDirectory_;
    return WithTrailingSeparator(folder) + FieldText(DocumentFieldName);
}

// The code is taken from the first column of the lookup table, whatever its name; the description
// is empty when that column is missing. Reading moves the table's cursor, which is put back on the
// first row.
QList<QPair<QString, QString>> TtvnDocumentManager::TypeRows() const {
    QList<QPair<QString, QString>> rows;
    TtvnSQLDataSet& types = *typeTable_;
    if (!types.Active() || types.FieldCount() == 0)
        return rows;
    TField* description = types.FindField(DescriptionFieldName);
    for (types.First(); !types.Eof(); types.Next())
        rows.append({types.Fields().Field(0)->AsString(), description ? description->AsString() : QString()});
    types.First();
    return rows;
}

// The common last step for new documents. Any file belonging to the row has to be in place before
// the call. The values are written inside one transaction, and a failure cancels the new row and
// goes on to the caller without a commit.
void TtvnDocumentManager::PostNewRow(const TAddedRow& row) {
    TtvnSQLDataSet& table = *documentTable_;
    if (!table.Active())
        Fail(QStringLiteral("The documents of this record are not open."));
    TTransactionScope scope(*table.Database());
    table.Append();
    try {
        // Path, name and date are read-only under the record lock, yet new rows are allowed then.
        // The flag is therefore lifted for this one write and put back as it was. Columns that are
        // not set or not in the table are skipped.
        auto set = [&table](const QString& name, const QVariant& value) {
            TField* field = name.isEmpty() ? nullptr : table.FindField(name);
            if (!field || !value.isValid())
                return;
            const bool readOnly = field->ReadOnly();
            field->SetReadOnly(false);
            field->SetValue(value);
            field->SetReadOnly(readOnly);
        };
        set(PathFieldName, row.folder);
        set(DocumentFieldName, row.fileName);
        set(DateFieldName, QDate::currentDate());
        if (!row.type.isEmpty())
            set(TypeFieldName, row.type);
        if (!row.description.isEmpty())
            set(DescriptionFieldName, row.description);
        // Posting runs the BeforePost handler, which adds the user stamp.
        table.Post();
    } catch (...) {
        table.Cancel();
        throw;
    }
    scope.Commit();
    // The new row is current now, so field rules and buttons are worked out again for it.
    ApplyLockRules();
    UpdateButtons();
}

// --- adding -----------------------------------------------------------------------------------------

bool TtvnDocumentManager::TransferFile(const QString& source, const QString& target, bool move) {
    // Copies with a progress window and answers whether the whole file arrived. A cancelled copy
    // is silent and a failed one is explained; both return false, and the source is untouched.
    QProgressDialog progress(QStringLiteral("Copying ") + QFileInfo(source).fileName(), QStringLiteral("Cancel"), 0, 100, this);
    progress.setWindowTitle(QStringLiteral("Copying"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    QString why;
    const TCopyOutcome outcome = CopyDocumentFile(source, target, [&progress](qint64 done, qint64 total) {
        // Multiplied before dividing to keep whole percents: 3 MiB of 4 MiB gives 75. An empty
        // file has size 0 and is shown as done, which avoids a division by zero.
        progress.setValue(total > 0 ? int(done * 100 / total) : 100);
        // The copy runs in the event loop's thread, so events must be handled here for a click on
        // Cancel to be noticed.
        QApplication::processEvents();
        return !progress.wasCanceled();
    }, &why);
    if (outcome != TCopyOutcome::Copied) {
        if (outcome == TCopyOutcome::Failed)
            MessageDlg(QStringLiteral("The file could not be copied: ") + why, mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    // Moving is copying and then removing; the source goes only after the full copy exists.
    if (move)
        QFile::remove(source);
    return true;
}

// Adds one file in whichever mode is set. False means that the copy was cancelled or failed and no
// row was written; conditions that make adding impossible are thrown instead.
bool TtvnDocumentManager::AddOneFile(const QString& source, bool move, const QString& targetFolder, bool focusDescription,
                                     const QString& description, const QString& type) {
    const QString fileName = QFileInfo(source).fileName();
    if (storageMode_ == smFolder) {
        if (noKey_)
            Fail(QStringLiteral("Error. Folder mode field value does not exist."));
        // Without its trailing slash the name can also match a plain file standing where the
        // folder should be.
        const QString folder = recordFolder_.chopped(1);
        if (!QFileInfo(folder).isDir()) {
            // A plain file in the folder's place goes to the trash, not away for good.
            QString why;
            if (QFileInfo(folder).exists())
                RefuseOutsideFolder(folder, storageDirectory_, QStringLiteral("removed"));
            if (QFileInfo(folder).exists() && !MoveDocumentToTrash(folder, &why))
                Fail(QStringLiteral("cannot delete file named: ") + folder + QStringLiteral("; Error message: ") + why);
            if (!QDir().mkpath(folder))
                Fail(QStringLiteral("cannot create folder named: ") + folder + QStringLiteral("; Error message: ") +
                     QStringLiteral("Unable to create folder.  Check folder permissions"));
            // The folder exists from here on, so the message panel is exchanged for the file list.
            EvaluateRecordFolder();
        }
        // A file of the same name in the folder makes the copy fail with a message and is not
        // replaced.
        const bool done = TransferFile(source, recordFolder_ + fileName, move);
        RereadFolder();
        return done;
    }
    TAddedRow row{QString(), fileName, description, type.isEmpty() ? DefaultTypeCode : type};
    if (CentralDocuments) {
        // An empty target means the storage folder. It stays empty if that is not set either,
        // which RequireFolder then stops.
        const QString target = WithTrailingSeparator(targetFolder.isEmpty() ? storageDirectory_ : targetFolder);
        RequireFolder(target);
        if (!TransferFile(source, target + fileName, move) || !QFileInfo::exists(target + fileName)) {
            MessageDlg(QStringLiteral("Could not add file.  Please contact Support."), mtError, TMsgDlgButtons(mbOK));
            return false;
        }
        row.folder = target;
    } else {
        // Without central storage nothing is copied: the file stays where it is and the row
        // records its folder, so targetFolder and move have no effect here.
        row.folder = WithTrailingSeparator(QFileInfo(source).absolutePath());
    }
    PostNewRow(row);
    if (focusDescription && DocumentGrid->isVisible())
        DocumentGrid->setFocus();
    return true;
}

// Does nothing without an alternative folder. Otherwise the choice replaces storageDirectory_, so
// it must be called before that folder is used for a target.
void TtvnDocumentManager::ChooseFolder() {
    if (AlternativeDocumentsFolder.isEmpty())
        return;
    // The configured folder is remembered once, before the first choice can overwrite it. The
    // dialog thus goes on offering the same two folders.
    if (firstFolder_.isEmpty()) {
        firstFolder_ = storageDirectory_;
        chosenFolder_ = storageDirectory_;
    }
    TDocumentFolderSelectionDlg dialog(firstFolder_, WithTrailingSeparator(AlternativeDocumentsFolder), chosenFolder_, this);
    // The result of exec is not needed: however the dialog is closed, the marked folder counts.
    dialog.exec();
    chosenFolder_ = dialog.ChosenFolder();
    storageDirectory_ = chosenFolder_;
}

void TtvnDocumentManager::AddButtonClick() {
    if (readOnly_)
        return;
    if (WebCheckBox->isChecked()) {
        AddMeAWebFile(QString());
        return;
    }
    // The folder is asked for first, since AddOneFile copies into whatever storageDirectory_ then
    // holds.
    ChooseFolder();
    AddFiles(DocumentManagerHost().ChooseFiles(this, QStringLiteral("Select Documents"), DocumentSearchDirectory, true));
}

void TtvnDocumentManager::AddFiles(const QStringList& files) {
    bool skipped = false;
    for (const QString& file : files) {
        // The length counts the extension. A name that is too long is passed over and the other
        // files are still added; one message at the end covers all that were skipped.
        if (QFileInfo(file).fileName().size() > FileNameLength) {
            skipped = true;
            continue;
        }
        AddOneFile(file, false, QString(), true, QString(), QString());
    }
    if (skipped)
        MessageDlg(QStringLiteral("One or more files could not be attached because the file name is too long. Please "
                                  "shorten the total length of file name to ") +
                       QString::number(FileNameLength) + QStringLiteral(" characters or less."),
                   mtError, TMsgDlgButtons(mbOK));
}

void TtvnDocumentManager::AddMeAWebFile(const QString& FileType) {
    TtvnAddWebRecordForm dialog(this);
    // The types must be filled in before a type is preselected, because filling clears the choice.
    dialog.SetTypes(TypeRows());
    if (!FileType.isEmpty())
        dialog.SetType(FileType);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString address = dialog.WebAddressEdit->text().trimmed();
    const QString name = dialog.DocumentNameEdit->text().trimmed();
    if (address.isEmpty() || name.isEmpty()) {
        MessageDlg(QStringLiteral("A web document needs a name and an address."), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    if (name.size() > FileNameLength)
        Fail(QStringLiteral("The document name is too long: at most ") + QString::number(FileNameLength) +
             QStringLiteral(" characters."));
    if (address.size() > 255)
        Fail(QStringLiteral("The web address is too long: at most 255 characters."));
    // The address goes where a file's folder would be and the given name where its file name would
    // be. IsWebRow later recognises the row by that address.
    PostNewRow({address, name, dialog.DescriptionEdit->text().trimmed(),
                dialog.ChosenType().isEmpty() ? DefaultTypeCode : dialog.ChosenType()});
}

void TtvnDocumentManager::EditButtonClick() {
    // The lock is tested here because the writes below do not lift the read-only flag of the
    // fields, unlike PostNewRow.
    if (storageMode_ != smTable || documentTable_->IsEmpty() || readOnly_ || recordLock_)
        return;
    TtvnSQLDataSet& table = *documentTable_;
    if (IsWebRow()) {
        TtvnAddWebRecordForm dialog(this);
        dialog.setWindowTitle(QStringLiteral("Edit web document record"));
        dialog.SetTypes(TypeRows());
        dialog.DocumentNameEdit->setText(FieldText(DocumentFieldName));
        dialog.DescriptionEdit->setText(FieldText(DescriptionFieldName));
        dialog.WebAddressEdit->setText(FieldText(PathFieldName));
        dialog.SetType(FieldText(TypeFieldName));
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Opened only after the dialog is closed, so no transaction waits for the user.
        TTransactionScope scope(*table.Database());
        table.Edit();
        try {
            table.FieldByName(DocumentFieldName)->SetAsString(dialog.DocumentNameEdit->text().trimmed());
            table.FieldByName(PathFieldName)->SetAsString(dialog.WebAddressEdit->text().trimmed());
            if (!DescriptionFieldName.isEmpty())
                table.FieldByName(DescriptionFieldName)->SetAsString(dialog.DescriptionEdit->text().trimmed());
            if (!TypeFieldName.isEmpty())
                table.FieldByName(TypeFieldName)->SetAsString(dialog.ChosenType());
            table.Post();
        } catch (...) {
            table.Cancel();
            throw;
        }
        scope.Commit();
        return;
    }
    const QStringList chosen =
        DocumentManagerHost().ChooseFiles(this, QStringLiteral("Edit Document Name and Path"), DocumentSearchDirectory, false);
    if (chosen.isEmpty())
        return;
    const QFileInfo file(chosen.first());
    if (file.fileName().size() > FileNameLength)
        Fail(QStringLiteral("The selected file could not be attached because the file name is too long. Please shorten "
                            "the total length of file name to ") +
             QString::number(FileNameLength) + QStringLiteral(" characters or less."));
    QString folder = WithTrailingSeparator(file.absolutePath());
    // With central storage the row has to point into the storage folder, so a file missing there
    // is copied first. If that copy is cancelled or fails, the row stays as it was.
    if (CentralDocuments) {
        folder = storageDirectory_;
        if (!QFileInfo::exists(folder + file.fileName()) && !TransferFile(file.filePath(), folder + file.fileName(), false))
            return;
    }
    TTransactionScope scope(*table.Database());
    table.Edit();
    try {
        // Path and name change in one post, so no row is stored with the folder of one file and
        // the name of another.
        table.FieldByName(PathFieldName)->SetAsString(folder);
        table.FieldByName(DocumentFieldName)->SetAsString(file.fileName());
        table.Post();
    } catch (...) {
        table.Cancel();
        throw;
    }
    scope.Commit();
}

// --- viewing ----------------------------------------------------------------------------------------

void TtvnDocumentManager::ViewButtonClick() {
    if (storageMode_ == smTable && (!documentTable_->Active() || documentTable_->IsEmpty()))
        return;
    const QString file = CurrentDocumentFile();
    // A real file is tried first and the web address after it. When neither fits, the failure
    // below names the path that was looked for.
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        DocumentManagerHost().OpenUrl(QUrl::fromLocalFile(file));
        return;
    }
    if (storageMode_ == smTable && IsWebRow()) {
        DocumentManagerHost().OpenUrl(QUrl(FieldText(PathFieldName)));
        return;
    }
    Fail(QStringLiteral("The file \"") + file + QStringLiteral("\" does not exist."));
}

void TtvnDocumentManager::OpenFileLocationMenuClick() {
    if (storageMode_ == smTable && (!documentTable_->Active() || documentTable_->IsEmpty()))
        return;
    // A web document has no folder to show, so the menu item does nothing for it.
    if (storageMode_ == smTable && IsWebRow())
        return;
    const QString file = CurrentDocumentFile();
    if (file.isEmpty())
        return;
    // Opens the containing folder, even when the file itself is no longer in it.
    DocumentManagerHost().OpenUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

void TtvnDocumentManager::TypeFilterChosen(int index) {
    const QString code = TypeFilter->itemData(index).toString();
    TtvnSQLDataSet& table = *documentTable_;
    if (code.isEmpty() || code == QLatin1String("ALL")) {
        table.SetFiltered(false);
    } else {
        QString quoted = code;
        // Quotes are doubled so that the code stays one literal in the filter: O'N on column KIND
        // becomes KIND = 'O''N'.
        quoted.replace(u'\'', QStringLiteral("''"));
        table.SetFilter(TypeFieldName + QStringLiteral(" = '") + quoted + u'\'');
        table.SetFiltered(true);
    }
    UpdateButtons();
}

// --- deleting ---------------------------------------------------------------------------------------

void TtvnDocumentManager::DeleteButtonClick() {
    // Table mode deletes the current row, and the question about its file comes from the
    // BeforeDelete handler. Folder mode has no rows and moves the file into the record's Deleted
    // subfolder instead.
    if (readOnly_)
        return;
    if (storageMode_ == smTable) {
        if (!documentTable_->Active() || documentTable_->IsEmpty())
            return;
        TTransactionScope scope(*documentTable_->Database());
        // If the handler aborts, the exception leaves this block before the commit.
        documentTable_->Delete();
        scope.Commit();
        UpdateButtons();
        return;
    }
    QListWidgetItem* item = DocumentFileListBox->currentItem();
    if (!item || noKey_)
        return;
    const QString deleted = recordFolder_ + QStringLiteral("Deleted/");
    if (!QDir().mkpath(deleted))
        Fail(QStringLiteral("cannot create folder named: ") + deleted);
    // A second "a.pdf" becomes "a_1.pdf". When all the numbered names are taken, the plain name is
    // used; QFile::rename does not overwrite, so the move then fails with the message below.
    const QString target = deleted + FreeStoredFileName(deleted, item->text()).value_or(item->text());
    // Both ends are checked before the rename, so a link among the names cannot lead the move out
    // of the storage.
    RefuseOutsideFolder(recordFolder_ + item->text(), recordFolder_, QStringLiteral("moved into the Deleted folder"));
    RefuseOutsideFolder(target, deleted, QStringLiteral("written"));
    if (!QFile::rename(recordFolder_ + item->text(), target))
        Fail(QStringLiteral("The file ") + item->text() + QStringLiteral(" could not be moved into the Deleted folder."));
    RereadFolder();
}

// --- moving -----------------------------------------------------------------------------------------

void TtvnDocumentManager::MoveThisFile() {
    // Moves the current document between the storage folder and the alternative one. The order
    // protects the content: copy first, then change the row, and send the old file to the trash
    // only after the commit. Stopping at an earlier step leaves the row with its old file.
    if (AlternativeDocumentsFolder.isEmpty())
        Fail(QStringLiteral("Alternative documents folder has not been set."));
    TtvnSQLDataSet& table = *documentTable_;
    if (!table.Active() || table.IsEmpty())
        Fail(QStringLiteral("No file present"));
    // After a ChooseFolder the storage directory may itself be the alternative folder; the
    // remembered first folder still names the real one.
    const QString storage = firstFolder_.isEmpty() ? storageDirectory_ : firstFolder_;
    const QString alternative = WithTrailingSeparator(AlternativeDocumentsFolder);
    const QString source = WithTrailingSeparator(FieldText(PathFieldName));
    const QString name = FieldText(DocumentFieldName);
    RefuseOutsideFolder(source + name, source, QStringLiteral("moved"));
    QString target;
    // The row's folder decides the direction, compared without regard to case: with "/docs/" and
    // "/archive/", a row in "/Docs/" goes to "/archive/". A row in neither folder is refused, so
    // target is set from here on.
    if (source.compare(storage, Qt::CaseInsensitive) == 0)
        target = alternative;
    else if (source.compare(alternative, Qt::CaseInsensitive) == 0)
        target = storage;
    else
        Fail(QStringLiteral("Source file location is not standard."));
    RefuseOutsideFolder(target + name, target, QStringLiteral("moved"));
    if (MessageDlg(QStringLiteral("The file named ") + name + QStringLiteral(" will be moved from ") + source +
                       QStringLiteral(" to ") + target + QStringLiteral(".  Proceed?"),
                   mtConfirmation, mbYesNo) != mrYes)
        Abort();
    if (QFileInfo::exists(target + name)) {
        // The document may point at the other file only when it holds the same bytes; anything else
        // would lose this document's content.
        if (!SameFileContents(source + name, target + name))
            Fail(QStringLiteral("A different file with this name already exists in the destination folder.  The file "
                                "was not moved."));
        MessageDlg(QStringLiteral("A file with this name already exists in the destination folder.  The link will be "
                                  "changed to this file"),
                   mtInformation, TMsgDlgButtons(mbOK));
    } else if (!TransferFile(source + name, target + name, false)) {
        return;
    }
    // A last look before the row changes: it must not point at a file that is not there.
    if (!QFileInfo::exists(target + name))
        return;
    TTransactionScope scope(*table.Database());
    table.Edit();
    try {
        TField* path = table.FieldByName(PathFieldName);
        // The path field may be read-only under the lock, so the flag is lifted for this write and
        // then put back.
        const bool readOnly = path->ReadOnly();
        path->SetReadOnly(false);
        path->SetAsString(target);
        path->SetReadOnly(readOnly);
        table.Post();
    } catch (...) {
        table.Cancel();
        throw;
    }
    scope.Commit();
    QString why;
    // The row already points at the new place, so a failure here is a warning only and leaves a
    // spare copy behind.
    if (QFileInfo::exists(source + name) && !MoveDocumentToTrash(source + name, &why))
        MessageDlg(QStringLiteral("The document now points to ") + target + name + QStringLiteral("; the file ") + source +
                       name + QStringLiteral(" could not be moved to the trash (") + why + QStringLiteral(") and stays."),
                   mtWarning, TMsgDlgButtons(mbOK));
}

// --- central copies, photos, drops -----------------------------------------------------------------

void TtvnDocumentManager::AddThisFileToCentralDocuments(const QString& CurrentFilePathAndName, const QString& NewFileName,
                                                        const QString& MyDescription, const QString& MyFileType) {
    // Comes first because it can change storageDirectory_, which the checks and the target below
    // use.
    ChooseFolder();
    if (CurrentFilePathAndName.isEmpty())
        Fail(QStringLiteral("Could not copy or rename file, no source file name provided."));
    if (!QFileInfo(CurrentFilePathAndName).isFile())
        Fail(QStringLiteral("Could not copy or rename file, source file does not exist: ") + CurrentFilePathAndName);
    RequireFolder(storageDirectory_);
    // Only the last part of the new name counts, so a folder in it is ignored: "x/y/report.pdf"
    // gives "report.pdf". Without a new name the source's own name is used.
    const QString wanted = CleanDocumentFileName(
        QFileInfo(NewFileName.isEmpty() ? CurrentFilePathAndName : NewFileName).fileName(), FileNameLength);
    if (wanted.isEmpty())
        Fail(QStringLiteral("Could not copy or rename file, no source file name provided."));
    const std::optional<QString> free = FreeStoredFileName(storageDirectory_, wanted);
    if (!free)
        Fail(QStringLiteral("Could not copy or rename file, file name conflicts."));
    // TransferFile has already explained a failure, so the action ends silently here and no row is
    // written.
    if (!TransferFile(CurrentFilePathAndName, storageDirectory_ + *free, false))
        Abort();
    // The type is passed on as given; DefaultTypeCode is not put in for an empty one, and the
    // column is then left unset.
    PostNewRow({storageDirectory_, *free, MyDescription, MyFileType});
}

bool TtvnDocumentManager::AddMeAPhotoFile(const QString& ThisFileName, const QString& PhotoDirectory) {
    const QString upper = ThisFileName.toUpper();
    if (!upper.contains(QLatin1String(".JPG")) && !upper.contains(QLatin1String(".BMP"))) {
        MessageDlg(QStringLiteral("Only image files with .JPG or .BMP extensions are excepted as photos"), mtError,
                   TMsgDlgButtons(mbOK));
        return false;
    }
    const QString folder = WithTrailingSeparator(PhotoDirectory);
    if (QFileInfo::exists(folder + QFileInfo(ThisFileName).fileName())) {
        MessageDlg(QStringLiteral("A file already exists in the photo directory with this name.  Please change the name of "
                                  "the photo to something unique."),
                   mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    TtvnSQLDataSet& table = *documentTable_;
    if (table.Active() && table.FindField(QStringLiteral("DOCUMENT_TYPE_CODE"))) {
        // The search moves the cursor through the rows, so the current row is remembered and
        // restored before any message appears.
        const TBookmark place = table.GetBookmark();
        bool recorded = false;
        for (table.First(); !table.Eof() && !recorded; table.Next())
            recorded = table.FieldByName(QStringLiteral("DOCUMENT_TYPE_CODE"))->AsString().compare(
                           QLatin1String("MEMBER PHOTO"), Qt::CaseInsensitive) == 0;
        if (table.BookmarkValid(place))
            table.GotoBookmark(place);
        if (recorded) {
            MessageDlg(QStringLiteral("A photo file for this member has already been recorded in the member documents (Type "
                                      "= \"Member Photo\").  Please review the documents tab, and remove any existing photo "
                                      "document record(s) before continuing."),
                       mtError, TMsgDlgButtons(mbOK));
            return false;
        }
    }
    // The copy does not create folders, so the photo folder has to exist before it.
    QDir().mkpath(folder);
    const bool central = CentralDocuments;
    // Turned on for this one call so that AddOneFile copies the photo into the given folder in
    // table mode, whatever the setting. It is restored on the normal path and after an exception.
    CentralDocuments = true;
    bool added = false;
    try {
        added = AddOneFile(ThisFileName, false, folder, false, QStringLiteral("Member Photo"), QStringLiteral("Member Photo"));
    } catch (...) {
        CentralDocuments = central;
        throw;
    }
    CentralDocuments = central;
    return added;
}

void TtvnDocumentManager::DropDocuments(const QMimeData& data) {
    QStringList files;
    // Links to web pages in the dropped data are passed over; only local files count.
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    if (files.isEmpty()) {
        MessageDlg(QStringLiteral("Dropped data that is not a file (such as a mail program's attachment) cannot be "
                                  "attached: that is not available on this system."),
                   mtInformation, TMsgDlgButtons(mbOK));
        return;
    }
    if (readOnly_)
        return;
    if (storageMode_ == smFolder) {
        for (const QString& file : files)
            try {
                // The first exception ends the whole drop. Files added before it stay, and a copy
                // the user cancels does not stop the rest.
                AddOneFile(file, false, QString(), false, QString(), QString());
            } catch (const std::exception& e) {
                MessageDlg(QStringLiteral("Cannot attach this document.  ") + ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
                Abort();
            }
        return;
    }
    // Asked once, so all the files of one drop go into the same folder.
    ChooseFolder();
    RequireFolder(storageDirectory_);
    for (const QString& file : files) {
        // The details are asked for file by file, each before its own copy. Giving up on one ends
        // the drop, while the documents already added remain.
        const std::optional<TDocumentDetails> details = AskDocumentDetails(this, DetailsRequest(file, false));
        if (!details) {
            MessageDlg(QStringLiteral("Cannot attach this document.  Error message from operating systems:  Operation aborted"),
                       mtError, TMsgDlgButtons(mbOK));
            Abort();
        }
        if (!TransferFile(file, storageDirectory_ + details->fileName, false)) {
            MessageDlg(QStringLiteral("Cannot attach this document.  Error message from operating systems:  Operation aborted"),
                       mtError, TMsgDlgButtons(mbOK));
            Abort();
        }
        PostNewRow({storageDirectory_, details->fileName, details->description, details->typeCode});
    }
}

TDocumentDetailsRequest TtvnDocumentManager::DetailsRequest(const QString& sourceName, bool scan) const {
    TDocumentDetailsRequest request;
    request.sourceName = sourceName;
    request.scan = scan;
    // An outside handler replaces the built-in prefix entirely; its text is used as given, without
    // the cleaning that DocumentNamePrefix does.
    if (OnGetDocumentNamePrefix) {
        OnGetDocumentNamePrefix(request.prefix);
    } else {
        request.prefix = DocumentNamePrefix(
            {MasterSource ? MasterSource->DataSet() : nullptr, KeyFieldName, Tag, SkipPrefix, FileNameLength});
    }
    request.tag = Tag;
    // The folder in which the document will end up.
    request.storagePath = storageMode_ == smFolder ? recordFolder_ : storageDirectory_;
    request.fileNameLength = FileNameLength;
    request.types = TypeRows();
    return request;
}

void TtvnDocumentManager::dragEnterEvent(QDragEnterEvent* event) {
    // Accepted whatever is dragged, so that a drop without files reaches DropDocuments and gets
    // its explanation.
    if (!readOnly_)
        event->acceptProposedAction();
}

void TtvnDocumentManager::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    RunDocumentAction([this, event] { DropDocuments(*event->mimeData()); });
}

// --- scanning ---------------------------------------------------------------------------------------

void TtvnDocumentManager::ScanButtonClick() {
    // All the conditions are checked before the scanner starts, so no pages are read for a
    // document that could not be stored.
    if (storageMode_ == smFolder && noKey_)
        Fail(QStringLiteral("This record requres a value for ") + KeyFieldName + QStringLiteral("."));
    if (!ScanningEnabled)
        Fail(QStringLiteral("Document Scanning is not enabled.  Please call support."));
    const QString target = storageMode_ == smFolder ? recordFolder_ : storageDirectory_;
    // A scan exists only as a temporary file, so it needs a folder to be copied into: the record's
    // folder or central storage. Leaving it in place, as adding does without central storage,
    // would lose it.
    if (!(CentralDocuments || storageMode_ == smFolder) || target.isEmpty()) {
        Fail(CentralDocsAlert.isEmpty()
                 ? QStringLiteral("Document Scanning requires centralized document storage.  Please call support to "
                                  "configure this option.")
                 : CentralDocsAlert.join(u'\n'));
    }
    if (scanSnap_)
        Fail(NotAvailableText(QStringLiteral("Scanning through the scanner's own manager program is")));
    IDocumentScanSource* scanner = DocumentScanSource();
    if (!scanner)
        Fail(NotAvailableText(QStringLiteral("Document scanning is")));
    TScanRequest request;
    request.silent = SilentMode;
    std::optional<TScannedDocument> scan = scanner->ScanIntoPdf(this, request);
    // Nothing was scanned or the user cancelled, which ends the action without a message.
    if (!scan || scan->pdfPath.isEmpty() || !QFileInfo(scan->pdfPath).isFile())
        return;
    TDocumentDetails details;
    if (SilentMode) {
        // Four characters are kept free for ".pdf": with a limit of 64 the name is cut to 60, and
        // the extension brings it back to 64 at most.
        QString name = CleanDocumentFileName(SilentModeFileName, FileNameLength - 4).trimmed();
        if (name.isEmpty())
            Fail(QStringLiteral("Invalid filename"));
        if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            name += QStringLiteral(".pdf");
        const std::optional<QString> free = FreeStoredFileName(target, name);
        if (!free)
            Fail(QStringLiteral("Could not copy or rename file, file name conflicts."));
        details.fileName = *free;
    } else {
        const std::optional<TDocumentDetails> asked = AskDocumentDetails(this, DetailsRequest(QString(), true));
        if (!asked)
            return;
        details = *asked;
    }
    // The scan's private folder goes with `scan`; the document is a copy under its chosen name.
    const QString named = WithTrailingSeparator(QFileInfo(scan->pdfPath).absolutePath()) + details.fileName;
    // AddOneFile takes the document's name from its source file, so the scan is renamed in its
    // private folder first. The rename is skipped when the name already fits.
    if (named != scan->pdfPath && !QFile::rename(scan->pdfPath, named))
        Fail(QStringLiteral("The scanned document could not be named ") + details.fileName + u'.');
    // The temporary folder is removed when scan goes out of scope, so the copy has to happen while
    // it is still alive.
    AddOneFile(named, true, QString(), true, details.description, details.typeCode);
}
