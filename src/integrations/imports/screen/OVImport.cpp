/*
 * Builds and runs two imports on the base import form: the master file import, fed from a file or
 * a web transfer, and the update of ID card numbers, fed from the web transfer. The constructor
 * makes data sets, controllers and pages; FormCreate ties the controllers to one shared
 * TIOMasterImport, master_. ProcessClick starts a run and picks the master import's data set and
 * file importer. BeforeProcess then copies the page's choices into master_ and binds the data, and
 * the default action handles one record at a time.
 */
#include "integrations/imports/screen/OVImport.h"

#include "db/connection/tvnDatabase.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/FileChoice.h"
#include "shell/practice/PracticeData.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// Describes one field: width is the size of a string field, and a null label sets no display
// label.
struct FileColumn {
    const char* name;
    int width;  // 0: boolean
    const char* label;
};
// The master file's fields in file order.
const FileColumn kMasterFile[] = {
    {"Local", 4, nullptr}, {"Card_Number", 7, nullptr}, {"CUSTOMER_CLASS", 2, "Member Type"},
    {"Last_Name", 42, "Last Name"}, {"First_Name", 42, "First Name"}, {"Middle_NAME", 2, "Middle Name"},
    {"Name_Suffix", 10, "Name Suffix"}, {"BirthDate", 10, "Birth Date"}, {"SSN", 11, nullptr},
    {"JOIN_DATE", 10, "Init Date"}, {"PAID_THROUGH", 10, "Dues Pd-Thru Date"}, {"LastActivity", 1, "Last Activity"},
    {"LastActivityDate", 10, "Last Activity Date"}, {"ORVUEmployerCode", 35, "ORVU Employer Code"},
    {"ORVU_OLD_LOCAL", 4, "ORVU Old Local"}, {"DUE_LU", 7, "DUE LU"}, {"PAID_LU", 7, "PAID LU"}, {"PAID_IO", 7, "PAID IO"},
    {"InitFeeBalance", 7, "Init Fee Balance"}, {"Address_1", 50, nullptr}, {"Address_2", 50, nullptr},
    {"City", 50, nullptr}, {"State", 2, nullptr}, {"Zip", 10, nullptr}, {"Country", 15, nullptr},
    {"CUSTOMER_Status", 1, "Member Status"}, {"BADADDRESS", 0, "Bad Address"},
    {"ORVUActivityPending", 0, "ORVU Activity Pending"}, {"HOME_PHONE", 20, nullptr}, {"Email", 75, nullptr},
};

// Gives an empty string when there is no option form, the option does not exist or it is not
// found, so callers need no check of their own.
QString Option(const char* name) {
    const QString n = QString::fromLatin1(name);
    if (!GlobalOptionForm() || !OptionExists(n))
        return QString();
    TtvnOptionItem* item = FindOption(n);
    return item ? item->AsString() : QString();
}

// Whether the main window's command of that name is checked.
bool CommandChecked(const QString& name) {
    // The first window that has an action of this name decides. With none the answer is false,
    // which FormCreate takes as the master import.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* action = w->findChild<QAction*>(name))
            return action->isChecked();
    return false;
}

// The hourglass while the office's data comes in; the cursor comes back however the transfer ends.
class TransferCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. A copy of this
    // object would restore twice, hence the deleted copy operations.
    TransferCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TransferCursor() { QApplication::restoreOverrideCursor(); }
    TransferCursor(const TransferCursor&) = delete;
    TransferCursor& operator=(const TransferCursor&) = delete;
};

}  // namespace

TOVImportForm::TOVImportForm(QWidget* owner) : TCustomOVImportForm(owner) {
    setObjectName(QStringLiteral("OVImportForm"));
    importData_ = std::make_unique<TClientDataSet>();
    webData_ = std::make_unique<TClientDataSet>();
    // Plain pointers to data sets that the unique_ptr members own; they must not be deleted.
    ImportData = importData_.get();
    WebData = webData_.get();
    ImportData->SetName(QStringLiteral("ImportData"));
    WebData->SetName(QStringLiteral("WebData"));
    BuildImportData();

    MasterFiler = new TtvnImportExportFiler(this);
    MasterFiler->FileFormat = iefDelimited;
    MasterFiler->Delimiter = u'|';
    MasterFiler->Separator = u'"';
    MasterFiler->CarriageReturn = true;
    MasterFiler->LineFeed = true;
    MasterFiler->IgnoreFirstRecord = true;
    MasterFiler->SetDateFormat(QStringLiteral("MM/DD/YYYY"));
    MasterFiler->SetDataset(ImportData);
    MasterFiler->SetProgressPanel(ImportProgressPanel);
    MasterImportController = new TtvnImportController(this);
    MasterImportController->SetImportExportFiler(MasterFiler);

    // Both processes are set up alike: they ask before running, show progress and manage
    // transactions. The helper objects are made with the controller as parent and the controller
    // with the form, so they go when it goes.
    auto controller = [this](const QString& title, const QString& code) {
        auto* c = new TtvnProcessController(this);
        c->Title = title;
        c->Options = {poShowProgress, poManageTransactions, poAskForConfirmation};
        c->CommitInterval = 0;
        c->ProgressDisplayInterval = 10;
        c->SetProgressPanel(ImportProgressPanel);
        c->ProcessCode = code;
        auto* creation = new TtvnProcessCreationController(c);
        creation->StandardWarnings = {ttTimeStamp};
        c->SetCreationController(creation);
        c->SetExceptionController(new TtvnProcessExceptionController(c));
        c->SetActionController(new TtvnActionController(c));
        return c;
    };
    MasterController = controller(QStringLiteral("IO Master File Import"), QStringLiteral("IO_MASTER"));
    PurlController = controller(QStringLiteral("IO PURL # Update"), QStringLiteral("PURL"));
    // This process is fixed to the web data. MasterController gets its data set in ProcessClick,
    // when the source is known.
    PurlController->SetDataset(WebData);

    // The pages come before the process items, which take MasterPage and PurlPage as their tabs.
    BuildPages();
    MasterItem = new TtvnProcessItem(this);
    MasterItem->setObjectName(QStringLiteral("MasterItem"));
    MasterItem->SetShepherd(ProcessList);
    // Index 10 against 20 puts this process first; ChooseMasterImport relies on it being row 0 and
    // the ID card update row 1.
    MasterItem->SetIndex(10);
    MasterItem->Description = QStringLiteral("IO Master FIle Import");
    MasterItem->SetTabSheet(MasterPage);
    MasterItem->SetProcessController(MasterController);
    MasterItem->FileName = QStringLiteral("KDQMaster.txt");
    PurlItem = new TtvnProcessItem(this);
    PurlItem->setObjectName(QStringLiteral("PurlItem"));
    PurlItem->SetShepherd(ProcessList);
    PurlItem->SetIndex(20);
    PurlItem->Description = QStringLiteral("Update ID card #s from IO");
    PurlItem->SetTabSheet(PurlPage);
    PurlItem->SetProcessController(PurlController);

    // One process shows: no list, no file row of the base; the run shows the progress panel.
    ProcessListBox->hide();
    // The page's own MasterFileEdit takes the place of this row, and its path is copied into the
    // hidden FileNameEdit.
    FileNameLabel->hide();
    FileNameEdit->hide();
    BrowseButton->hide();
    ImportProgressPanel->hide();
    ReportButton->hide();
    ViewFileButton->setText(QStringLiteral("View Source File"));
    ViewFileButton->hide();
    ViewTestButton->setText(QStringLiteral("Test Import"));
    InfoButton->hide();
    TestImportButton = ViewTestButton;
}

TOVImportForm::~TOVImportForm() = default;

void TOVImportForm::BuildImportData() {
    // Makes one field per table entry, in the table's order. Width 0 gives a boolean;
    // {"Last_Name", 42, "Last Name"} gives a string of size 42 labelled "Last Name". Dates such as
    // BirthDate are kept as text of 10 characters.
    for (const FileColumn& c : kMasterFile) {
        TField* f = c.width == 0 ? static_cast<TField*>(ImportData->AddField<TBooleanField>(QString::fromLatin1(c.name)))
                                 : ImportData->AddField<TStringField>(QString::fromLatin1(c.name));
        if (c.width > 0)
            f->SetSize(c.width);
        else
            f->SetTag(5);
        if (c.label)
            f->SetDisplayLabel(QString::fromLatin1(c.label));
    }
    // Added after the file's own fields and hidden, since it is not a column of the file.
    TField* key = ImportData->AddField<TIntegerField>(QStringLiteral("Member_Table_ID"));
    key->SetVisible(false);
}

// Sets the default choices before connecting the signals, so none of these handlers runs while
// widgets are still being made.
void TOVImportForm::BuildPages() {
    MasterPage = new QWidget(UserPageControl);
    MasterPage->setObjectName(QStringLiteral("MasterPage"));
    auto* master = new QVBoxLayout(MasterPage);
    master->addWidget(new QLabel(QStringLiteral("Import IO Master File "), MasterPage));
    auto* mode = new QGroupBox(QStringLiteral("Processing Mode: "), MasterPage);
    mode->setObjectName(QStringLiteral("ProcessingModeGroup"));
    ProcessingModeGroup = mode;
    auto* modeLayout = new QVBoxLayout(mode);
    AddOnlyRadio = new QRadioButton(QStringLiteral("Add new records only, ignore existing records"), mode);
    // Radio buttons exclude each other within one parent, which is why each choice has a group box
    // of its own.
    AddOnlyRadio->setChecked(true);
    AddAndUpdateRadio = new QRadioButton(QStringLiteral("Add new and update existing records"), mode);
    modeLayout->addWidget(AddOnlyRadio);
    modeLayout->addWidget(AddAndUpdateRadio);
    master->addWidget(mode);
    auto* source = new QGroupBox(QStringLiteral("Source of Import Data"), MasterPage);
    auto* sourceLayout = new QVBoxLayout(source);
    MasterFileRadio = new QRadioButton(QStringLiteral("Master File"), source);
    WebTransferRadio = new QRadioButton(QStringLiteral("Web Transfer"), source);
    WebTransferRadio->setChecked(true);
    auto* fileRow = new QHBoxLayout;
    MasterFileEdit = new QLineEdit(source);
    MasterFileEdit->setObjectName(QStringLiteral("MasterFileEdit"));
    MasterBrowseButton = new QPushButton(QStringLiteral("Browse..."), source);
    fileRow->addWidget(MasterFileEdit, 1);
    fileRow->addWidget(MasterBrowseButton);
    sourceLayout->addWidget(MasterFileRadio);
    sourceLayout->addWidget(WebTransferRadio);
    sourceLayout->addLayout(fileRow);
    master->addWidget(source);
    WebWarning = new QLabel(QStringLiteral("Before downloading member data from the International Office: Please confirm the "
                                           "last processed Report Period with the IO Per-Capita Department."),
                            MasterPage);
    WebWarning->setWordWrap(true);
    master->addWidget(WebWarning);
    master->addStretch();
    UserPageControl->addWidget(MasterPage);

    PurlPage = new QWidget(UserPageControl);
    PurlPage->setObjectName(QStringLiteral("PurlPage"));
    auto* purl = new QVBoxLayout(PurlPage);
    auto* records = new QGroupBox(QStringLiteral("Records to Update: "), PurlPage);
    auto* recordsLayout = new QVBoxLayout(records);
    AllMembersRadio = new QRadioButton(QStringLiteral("All Members"), records);
    AllMembersRadio->setChecked(true);
    NoPurlRadio = new QRadioButton(QStringLiteral("Records with no PURL #"), records);
    recordsLayout->addWidget(AllMembersRadio);
    recordsLayout->addWidget(NoPurlRadio);
    purl->addWidget(records);
    auto* report = new QGroupBox(QStringLiteral("Show Report for: "), PurlPage);
    auto* reportLayout = new QVBoxLayout(report);
    ReportAddedCheck = new QCheckBox(QStringLiteral("ID's added"), report);
    ReportChangedCheck = new QCheckBox(QStringLiteral("ID's Changed"), report);
    ReportChangedCheck->setChecked(true);
    reportLayout->addWidget(ReportAddedCheck);
    reportLayout->addWidget(ReportChangedCheck);
    purl->addWidget(report);
    purl->addStretch();
    UserPageControl->addWidget(PurlPage);

    auto sourceChanged = [this] {
        WebWarning->setVisible(WebTransferRadio->isChecked());
        UpdateImportButtons();
    };
    // Watching one button is enough: the two exclude each other, so choosing Web Transfer also
    // toggles this one.
    connect(MasterFileRadio, &QRadioButton::toggled, this, sourceChanged);
    connect(MasterFileEdit, &QLineEdit::textChanged, this, [this] { UpdateImportButtons(); });
    connect(MasterBrowseButton, &QPushButton::clicked, this, [this] {
        // The dialog starts on the desktop, or in the folder of the file already chosen.
        const QFileInfo current(MasterFileEdit->text());
        const QString folder = !MasterFileEdit->text().isEmpty() && current.isFile()
                                   ? current.absolutePath()
                                   : QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        const QString file = ChooseOpenFile(this, QStringLiteral("Enter Import File"), folder,
                                            QStringLiteral("All Files (*);;Text Files (*.txt *.csv)"));
        // A cancelled dialog leaves the file and the source as they were.
        if (file.isEmpty())
            return;
        MasterFileEdit->setText(file);
        FileNameEdit->setText(file);
        MasterFileRadio->setChecked(true);
    });
}

// Connects the two controllers to master_ after the base form is set up. Without a database that
// part is skipped, but the choice of page below still happens.
void TOVImportForm::FormCreate(QObject* sender) {
    TCustomOVImportForm::FormCreate(sender);
    if (TDatabase* db = UpdateDatabase()) {
        master_ = std::make_unique<TIOMasterImport>(*db);
        if (FindApplicationDatabase())
            master_->UserCode = FindApplicationDatabase()->CurrentUserID();
        {
            TtvnOptionItem* canada = GlobalOptionForm() && OptionExists(QStringLiteral("IsCanada"))
                                         ? FindOption(QStringLiteral("IsCanada"))
                                         : nullptr;
            master_->Canada = canada && canada->AsBoolean();
        }
        master_->Exceptions = MasterController->ExceptionController();
        // Called when a run begins, so it takes the page's choices as they stand then and not as
        // they were when the form opened.
        MasterController->BeforeProcess = [this](QObject*) {
            master_->UpdateExisting = AddAndUpdateRadio->isChecked();
            // The audit rows go under the data module's hidden audit activity, batch type and period.
            if (TDataForm* data = DataForm()) {
                // Prepared only when the batch type or the period is missing; the lines below copy
                // both into master_.
                if (data->HiddenAuditBatchType().isEmpty() || !data->BatchPeriod().isValid())
                    data->SetupHiddenAudit();
                master_->AuditActivityCode = data->HiddenAuditActivityCode();
                master_->AuditBatchTypeCode = data->HiddenAuditBatchType();
                master_->BatchPeriod = data->BatchPeriod().date();
                master_->UserCode = data->CurrentUserID();
            }
            if (MasterFileRadio->isChecked()) {
                // Clears what an earlier run or test loaded, so that its records are not imported
                // again.
                if (ImportData->Active())
                    ImportData->EmptyDataSet();
                master_->Bind(*ImportData);
            } else {
                // The transfer has to come before Bind, because this form defines no fields for
                // WebData as it does for ImportData.
                WebTransfer();
                master_->Bind(*WebData);
            }
        };
        MasterController->ActionController()->DefaultAction = [this](QObject*) {
            // Counted before the work, so a record that fails with an exception is counted as
            // well.
            ++MasterController->ActionController()->ActionCount;
            master_->ProcessRecord();
        };
        MasterController->ExceptionController()->OnGetSourceRecordDescription = [this](QString& d) {
            d = master_->SourceRecordDescription();
        };
        PurlController->BeforeProcess = [this](QObject*) {
            // The choices are set before LoadPurlMembers, so the load and the records after it
            // work with this run's settings.
            master_->OnlyWithoutPurl = NoPurlRadio->isChecked();
            master_->ReportAdded = ReportAddedCheck->isChecked();
            master_->ReportChanged = ReportChangedCheck->isChecked();
            master_->Exceptions = PurlController->ExceptionController();
            master_->LoadPurlMembers();
            WebTransfer();
            master_->Bind(*WebData);
        };
        PurlController->ActionController()->DefaultAction = [this](QObject*) {
            ++PurlController->ActionController()->ActionCount;
            master_->ProcessPurlRecord();
        };
    }
    // The main window's command decides the process: with IOMemberWebUpdate1 checked the form
    // opens on the ID card update, otherwise, also when the command is not found, on the master
    // import.
    const bool master = !CommandChecked(QStringLiteral("IOMemberWebUpdate1"));
    ChooseMasterImport(master);
    // Into an empty database every member is new: there is nothing to update.
    if (master && FindApplicationDatabase() && TPracticeData::DatabaseIsEmpty(FindApplicationDatabase()->DatabaseName)) {
        AddOnlyRadio->setChecked(true);
        ProcessingModeGroup->setEnabled(false);
    }
}

// Fills WebData before it returns, so the caller can bind it at once. The calls to processEvents
// let the panel show its text before and after the fetch. If the fetch throws, the completion text
// is not set and the error goes on to the caller.
void TOVImportForm::WebTransfer() {
    ImportProgressPanel->SetCaption(QStringLiteral("IO Data transfer"));
    ImportProgressPanel->SetComment(QStringLiteral("Transferring Data from IO..."));
    ImportProgressPanel->SetMax(1);
    ImportProgressPanel->SetPosition(0);
    QCoreApplication::processEvents();
    TransferCursor cursor;
    FetchLocalUnionData(Option("LocalNumber"), *WebData);
    ImportProgressPanel->SetComment(QStringLiteral("IO Data transfer is Complete"));
    QCoreApplication::processEvents();
}

void TOVImportForm::ChooseMasterImport(bool master) {
    // The list is hidden but kept in step with the chosen process.
    ProcessListBox->setCurrentRow(master ? 0 : 1);
    ChooseProcess(master ? 0 : 1);
    if (!master)
        setWindowTitle(QStringLiteral("IO Web Update"));
    WebWarning->setVisible(WebTransferRadio->isChecked());
}

// Only the master import from a file needs a file that exists; the web transfer and the ID card
// update can start without one. With no current process nothing can run.
bool TOVImportForm::CanProcess() {
    TtvnProcessItem* item = ProcessList->CurrentProcess();
    if (!item)
        return false;
    if (item == PurlItem || WebTransferRadio->isChecked())
        return true;
    return !MasterFileEdit->text().isEmpty() && QFileInfo::exists(MasterFileEdit->text());
}

// The base form decides first and this only narrows it: the test stays enabled just for the file
// source. The null checks cover a button or radio that has not been created yet.
void TOVImportForm::UpdateImportButtons() {
    TCustomOVImportForm::UpdateImportButtons();
    if (TestImportButton)
        TestImportButton->setEnabled(TestImportButton->isEnabled() && MasterFileRadio && MasterFileRadio->isChecked());
}

// The test reads the file whatever the last run used, so the path and the file importer are set
// before the base form's test starts.
void TOVImportForm::ViewImportTestClick() {
    FileNameEdit->setText(MasterFileEdit->text());
    MasterController->SetImportController(MasterImportController);
    TCustomOVImportForm::ViewImportTestClick();
}

// Prepares the data set and importer for the chosen source and leaves the run itself to the base
// form. An exception on the way skips the completion message.
void TOVImportForm::ProcessClick() {
    TtvnProcessItem* item = ProcessList->CurrentProcess();
    // Without the program's connection nothing would be imported; the run must not look as if it was.
    if (!master_)
        throw EDatabaseError(QStringLiteral("The import needs the program's database connection."));
    if (item == MasterItem) {
        if (MasterFileRadio->isChecked()) {
            const QString file = MasterFileEdit->text();
            // Checked again here, because the file may have been moved or deleted since the button
            // was enabled.
            if (file.isEmpty() || !QFileInfo::exists(file)) {
                MasterFileEdit->setFocus();
                throw EDatabaseError(QStringLiteral("Invalid File name"));
            }
            FileNameEdit->setText(file);
            MasterController->SetDataset(ImportData);
            MasterController->SetImportController(MasterImportController);
        } else {
            MasterController->SetDataset(WebData);
            // An importer left from an earlier file run would otherwise stay attached to the web
            // run.
            MasterController->SetImportController(nullptr);
        }
    }
    ImportProgressPanel->show();
    // Hides the panel in its destructor, so also when the run throws. On success the message box
    // comes first, and the panel goes when the method ends.
    struct HidePanel {
        TtvnProgressPanel* panel;
        ~HidePanel() { panel->hide(); }
    } hide{ImportProgressPanel};
    TCustomOVImportForm::ProcessClick();
    MessageDlg(QStringLiteral("Import completed"), mtInformation, TMsgDlgButtons(mbOK));
}
