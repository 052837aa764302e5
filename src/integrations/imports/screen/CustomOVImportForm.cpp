/*
 * Runs the import screen, where a person picks a process from a list, gives a file name or
 * options, runs the process and views its exceptions. A choice in the list goes to ChooseProcess,
 * which sets the current item of ProcessList; the button handlers then reach the process
 * controller, import controller, filer and data set through that item. FormCreate must run before
 * anything is chosen, because it gives the controllers their database and creates generic_, the
 * member update behind the generic page. The widgets of that page hold its options until
 * ReadGenericOptions copies them into generic_, just before a run or a batch deletion.
 * ExceptionViewer is shared by all processes and is set up again before each use.
 */
#include "integrations/imports/screen/CustomOVImportForm.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "framework/options/OptionLookup.h"
#include "framework/periods/Periods.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "framework/options/tvnOptions.h"
#include "integrations/imports/screen/GenericSetupData.h"
#include "integrations/imports/screen/ProcessSetup.h"
#include "integrations/imports/support/ImportStatement.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Gives an empty string when there is no option form, when the option does not exist and when no
// item is found for it, so callers can read options without checking first. The form test comes
// first, so nothing is looked up before the options are there.
QString OptionText(const char* name) {
    const QString n = QString::fromLatin1(name);
    if (!GlobalOptionForm() || !OptionExists(n))
        return QString();
    TtvnOptionItem* item = FindOption(n);
    return item ? item->AsString() : QString();
}

QWidget* NoticePage(const QString& text, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* label = new QLabel(text, page);
    label->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(page))->addWidget(label);
    return page;
}

// Names the characters that would be hard to read in a text of specifications, such as a tab or a
// quote. A character without a name here is shown as itself, so a delimiter of | comes out as "|".
QString CharacterName(QChar c) {
    if (c == u'\t')
        return QStringLiteral("Tab");
    if (c == u'"')
        return QStringLiteral("Double quotes");
    if (c == u'\'')
        return QStringLiteral("Single quotes");
    if (c == u',')
        return QStringLiteral("Comma");
    return QString(c);
}

// Builds one padded entry per visible field, leaving out the columns that carry tag 9999, which an
// automatic layout added. Without autoLayout the position in the file matters, so each entry
// starts with its number. That number is the field's index plus one, so a skipped field leaves a
// gap: if the second of three is hidden, the list shows 1 and 3.
QString FieldList(TDataSet& ds, bool autoLayout) {
    const QString cr = QStringLiteral("\r");
    QString text = cr + QLatin1Char('\t');
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField* f = ds.Fields()[i];
        if (!f->Visible() || f->Tag() == 9999)
            continue;
        // Only string fields have their length in Size; for other types the field's Tag is shown
        // as the size. A string field FULL_NAME of size 50 at index 0 gives "1. FULL_NAME (50)",
        // or "FULL_NAME (50)" with autoLayout.
        QString entry = (autoLayout ? QString() : QString::number(i + 1) + QStringLiteral(". ")) + f->FieldName() +
                        QStringLiteral(" (") + QString::number(f->DataType() == TFieldType::ftString ? f->Size() : f->Tag()) +
                        QLatin1Char(')');
        // The 17 characters of "1. FULL_NAME (50)" are filled up with 43 spaces to 60. A longer
        // entry is not cut, since leftJustified truncates only when asked to.
        text += entry.leftJustified(60, QLatin1Char(' ')) + cr + QLatin1Char('\t');
    }
    return text;
}

}  // namespace

// Describes in words what the filer's settings expect of a file, without opening one. It accepts a
// null controller: with no import controller the text is just the "Non-import process" heading,
// and with an import controller but no filer it stops after the heading and the clean-up note.
QString ImportFileSpecifications(TtvnProcessController* controller) {
    const QString cr = QStringLiteral("\r");
    TtvnImportController* import = controller ? controller->ImportController() : nullptr;
    QString text = import ? QStringLiteral("Type of Item: Import of external file") : QStringLiteral("Type of Item: Non-import process");
    text += cr + cr;
    if (import && import->OnCleanRecord)
        text += QStringLiteral("This process has a preliminary file clean-up step.") + cr;
    TtvnImportExportFiler* filer = import ? import->ImportExportFiler() : nullptr;
    if (!filer)
        return text;
    text += QStringLiteral("Expected File Format:") + cr;
    text += (filer->AutoLayout ? QStringLiteral("\tField order does not matter, header field names must be correct.")
                               : QStringLiteral("\tField order must be correct, header field names do not matter.")) + cr;
    // The two variable formats share a branch, because both start each record with a format code
    // and differ only in how the fields after it are laid out. A format added to the filer needs a
    // branch here too, or its layout is left out of the text.
    switch (filer->FileFormat) {
    case iefFixed:
        text += QStringLiteral("\tFixed-length fields in columns.") + cr;
        text += QStringLiteral("\tRecord length: ") + QString::number(filer->RecordLength()) + cr;
        break;
    case iefDelimited:
        text += QStringLiteral("\tVariable-length fields separated by a delimiter.") + cr;
        text += QStringLiteral("\tDelimiter character: ") + CharacterName(filer->Delimiter) + cr;
        // A null separator means that values are not enclosed, so the line about surrounding
        // characters is left out.
        if (!filer->Separator.isNull())
            text += QStringLiteral("\tField values may be surrounded by: ") + CharacterName(filer->Separator) + cr;
        break;
    case iefVariableFixed:
    case iefVariableDelimited:
        text += (filer->FileFormat == iefVariableFixed ? QStringLiteral("\tFixed-length fields in columns.")
                                                       : QStringLiteral("\tVariable length fields.")) + cr;
        text += QStringLiteral("\tRecord begins with a format code of length ") + QString::number(filer->FormatTypeFieldLength) + cr;
        text += QStringLiteral("\tRecord format differs for each code.") + cr;
        break;
    }
    text += (filer->CarriageReturn ? QStringLiteral("\tCarriage return at end of record.") : QStringLiteral("\tNo carriage returns.")) + cr;
    text += (filer->LineFeed ? QStringLiteral("\tLine feed at end of record.") : QStringLiteral("\tNo line feeds.")) + cr;
    if (filer->IgnoreFirstRecord)
        text += QStringLiteral("\tHeader line is expected.") + cr;
    if (filer->IgnoreLastRecord)
        text += QStringLiteral("\tLast line will be ignored") + cr;
    text += cr + QStringLiteral("Expected Fieldnames (Size): ");
    // A file with format codes has one data set per code, so the fields are listed under each
    // code. A code without a data set still gets its heading. The other formats have a single data
    // set on the filer itself.
    if (filer->FileFormat == iefVariableFixed || filer->FileFormat == iefVariableDelimited) {
        for (int i = 0; i < filer->FormatList().Count(); ++i) {
            TFormatListItem* item = filer->FormatList().GetItem(i);
            text += cr + QStringLiteral("Format for code: ") + item->FormatCode;
            if (item->Dataset())
                text += FieldList(*item->Dataset(), filer->AutoLayout);
        }
    } else if (filer->Dataset()) {
        text += cr + FieldList(*filer->Dataset(), filer->AutoLayout);
    }
    return text;
}

// Copies the field setup of one GENERIC_UPDATE subcode to others with a single insert-select. Only
// targets that have a row in PROCESS_INFORMATION receive fields, as the target keys are selected
// from that table. With deleteExisting the targets' own fields go first, so the whole setup is
// replaced; without it only missing fields are added. Both statements share one transaction that
// is committed after the second, so a failing insert does not leave a committed delete behind.
void CopyProcessFields(TDatabase& database, const QString& fromSubcode, const QStringList& toSubcodes, bool deleteExisting) {
    if (toSubcodes.isEmpty())
        return;
    TTransactionScope scope(database);
    const QString alias = database.DatabaseName;
    std::vector<QVariant> targets;
    QStringList markers;
    for (const QString& s : toSubcodes) {
        // The markers count from P1 because P0 is kept for the single value each statement needs.
        // The size is read before the push, so two targets give "(:P1, :P2)" with their values at
        // the same positions in the parameter list.
        markers << QStringLiteral(":P%1").arg(targets.size() + 1);
        targets.push_back(s);
    }
    const QString in = QStringLiteral("(") + markers.join(QStringLiteral(", ")) + QStringLiteral(")");
    if (deleteExisting) {
        // P0 is the process code in the delete and the source subcode in the insert below. The
        // targets follow it in both lists, which is why one "in" text serves both statements.
        std::vector<QVariant> params{QStringLiteral("GENERIC_UPDATE")};
        params.insert(params.end(), targets.begin(), targets.end());
        TImportStatement(alias, QStringLiteral("delete from PROCESS_FIELD where PROCESS_CODE = :P0 and PROCESS_SUBCODE in ") + in)
            .Exec(params);
    }
    std::vector<QVariant> params{fromSubcode};
    params.insert(params.end(), targets.begin(), targets.end());
    TImportStatement(alias, QStringLiteral("insert into PROCESS_FIELD (PROCESS_CODE, PROCESS_SUBCODE, SOURCE_FIELD_NAME, "
                                           "SOURCE_FIELD_HEADER, SOURCE_FIELD_COL_NO, DESTINATION_TABLE, DESTINATION_FIELD, "
                                           "DATA_TYPE, UPDATE_ACTION, CASE_ACTION, DO_AUDIT, REPORT_CHANGES, NOTES) "
                                           "select PI.PROCESS_CODE, PI.PROCESS_SUBCODE, PF.SOURCE_FIELD_NAME, "
                                           "PF.SOURCE_FIELD_HEADER, PF.SOURCE_FIELD_COL_NO, PF.DESTINATION_TABLE, "
                                           "PF.DESTINATION_FIELD, PF.DATA_TYPE, PF.UPDATE_ACTION, PF.CASE_ACTION, PF.DO_AUDIT, "
                                           "PF.REPORT_CHANGES, PF.NOTES from PROCESS_INFORMATION PI join PROCESS_FIELD PF on "
                                           "PF.PROCESS_CODE = 'GENERIC_UPDATE' and PF.PROCESS_SUBCODE = :P0 "
                                           "where PI.PROCESS_CODE = 'GENERIC_UPDATE' and PI.PROCESS_SUBCODE in ") +
                                in +
                                // A field the target already has stays as it is.
                                QStringLiteral(" and not exists (select 1 from PROCESS_FIELD X where X.PROCESS_CODE = "
                                               "PI.PROCESS_CODE and X.PROCESS_SUBCODE = PI.PROCESS_SUBCODE and "
                                               "X.SOURCE_FIELD_NAME = PF.SOURCE_FIELD_NAME)"))
        .Exec(params);
    scope.Commit();
}

// Builds the widgets, the generic update's controllers and the signal connections, all owned by
// the form through Qt parents. Nothing here touches the database: the controllers get theirs in
// FormCreate, which also fills the process list. The signals are connected last, when the widgets
// their handlers use exist.
TCustomOVImportForm::TCustomOVImportForm(QWidget* owner) : TEntryForm(owner) {
    setObjectName(QStringLiteral("CustomOVImportForm"));
    setWindowTitle(QStringLiteral("Import files into the database"));
    resize(820, 600);
    ProcessList = new TtvnProcessList(this);
    ProcessList->setObjectName(QStringLiteral("ProcessList"));
    ExceptionViewer = new TtvnExceptionViewer(this);
    ExceptionViewer->ExecutionMode = emDialog;
    ExceptionViewer->DefaultStandardReportType = rmByException;
    ExceptionViewer->DialogOptions = {doBrowser, doStandardReports, doCustomReports, doSorting, doPeriod, doErrorNotice, doEditing};
    ExceptionViewer->PeriodMode = pmCustom;

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Choose Import Process:"), this));
    ProcessListBox = new QListWidget(this);
    ProcessListBox->setObjectName(QStringLiteral("ProcessListBox"));
    left->addWidget(ProcessListBox);
    top->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("User Input:"), this));
    UserPageControl = new QStackedWidget(this);
    NoProcessPage = NoticePage(QStringLiteral("(No process selected. Choose an Import Process to begin.)"), UserPageControl);
    NoUserInputPage = NoticePage(QStringLiteral("(No user input needed for this process)"), UserPageControl);
    GenericUpdatePage = new QWidget(UserPageControl);
    UserPageControl->addWidget(NoProcessPage);
    UserPageControl->addWidget(NoUserInputPage);
    UserPageControl->addWidget(GenericUpdatePage);
    right->addWidget(UserPageControl);
    top->addLayout(right, 2);
    layout->addLayout(top, 1);

    auto* fileRow = new QHBoxLayout;
    FileNameLabel = new QLabel(QStringLiteral("File Name:"), this);
    FileNameEdit = new QLineEdit(this);
    FileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
    BrowseButton = new QPushButton(QStringLiteral("Browse..."), this);
    fileRow->addWidget(FileNameLabel);
    fileRow->addWidget(FileNameEdit, 1);
    fileRow->addWidget(BrowseButton);
    layout->addLayout(fileRow);
    ImportProgressPanel = new TtvnProgressPanel(this);
    ImportProgressPanel->SetCaption(QStringLiteral("Progress:"));
    layout->addWidget(ImportProgressPanel);

    ButtonRow = new QWidget(this);
    auto* buttons = new QHBoxLayout(ButtonRow);
    // Adds buttons to the row in the order of the calls, so the stretch added between two calls
    // pushes Close to the far end. The lambda captures locals by reference and is therefore used
    // only inside this constructor. The object names let a button be found by name.
    auto button = [&](const QString& caption, const QString& hint, const char* name) {
        auto* b = new QPushButton(caption, ButtonRow);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        buttons->addWidget(b);
        return b;
    };
    ProcessButton = button(QStringLiteral("Process"), QStringLiteral("Begin import process"), "ProcessButton");
    ReportButton = button(QStringLiteral("Report"), QStringLiteral("Print report or browse exceptions"), "ReportButton");
    ViewFileButton = button(QStringLiteral("View Import File"), QStringLiteral("View import data file"), "ViewFileButton");
    ViewTestButton = button(QStringLiteral("View Import Test"), QStringLiteral("View imported data"), "ViewTestButton");
    InfoButton = button(QStringLiteral("Info"), QStringLiteral("Show information on selected import item"), "InfoButton");
    // An outside duplicate finder is not part of this system: the button stays hidden.
    DuplicateButton = button(QStringLiteral("Find Duplicates"), QString(), "DuplicateButton");
    DuplicateButton->hide();
    DuplicateButton->setEnabled(false);
    buttons->addStretch();
    CloseButton = button(QStringLiteral("Close"), QString(), "CloseButton");
    layout->addWidget(ButtonRow);

    GenericUpdateProcessController = new TtvnProcessController(this);
    GenericUpdateProcessController->setObjectName(QStringLiteral("GenericUpdateProcessController"));
    GenericUpdateProcessController->Title = QStringLiteral("Member Update");
    GenericUpdateProcessController->Options = {poShowProgress, poManageTransactions, poAskForConfirmation, poShowCompletion};
    // With 0 the run commits once at its end, so a failed run leaves no part of its updates
    // committed. A positive interval would commit the earlier records separately.
    GenericUpdateProcessController->CommitInterval = 0;
    GenericUpdateProcessController->SetProgressPanel(ImportProgressPanel);
    // The progress text changes at record 1 and then at every tenth record, which spares the
    // screen a repaint for each record.
    GenericUpdateProcessController->ProgressDisplayInterval = 10;
    GenericUpdateProcessController->ProcessCode = QStringLiteral("GENERIC_UPDATE");
    GenericCreationController = new TtvnProcessCreationController(this);
    GenericExceptionController = new TtvnProcessExceptionController(this);
    GenericActionController = new TtvnActionController(this);
    GenericUpdateProcessController->SetCreationController(GenericCreationController);
    GenericUpdateProcessController->SetExceptionController(GenericExceptionController);
    GenericUpdateProcessController->SetActionController(GenericActionController);
    BuildGenericPage();

    connect(ProcessListBox, &QListWidget::currentRowChanged, this, [this](int row) { ChooseProcess(row); });
    connect(FileNameEdit, &QLineEdit::textChanged, this, [this] { UpdateImportButtons(); });
    connect(BrowseButton, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Enter Import File"), FileNameEdit->text(),
                                                          QStringLiteral("All Files (*);;Text Files (*.txt *.csv)"));
        // A cancelled dialog returns an empty name, and the name already typed is then kept.
        // Setting a new text fires textChanged, which brings the buttons up to date.
        if (!file.isEmpty())
            FileNameEdit->setText(file);
    });
    connect(ProcessButton, &QPushButton::clicked, this, [this] {
        // A refusal by the user or the run guard arrives as the silent abort and ends here without
        // a message. Other errors are shown. Both must be caught inside the slot, because Qt does
        // not support exceptions that leave a signal handler.
        try {
            ProcessClick();
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        }
    });
    connect(ReportButton, &QPushButton::clicked, this, [this] { ReportClick(); });
    connect(ViewFileButton, &QPushButton::clicked, this, [this] { ViewImportFileClick(); });
    connect(InfoButton, &QPushButton::clicked, this, [this] { InfoClick(); });
    connect(ViewTestButton, &QPushButton::clicked, this, [this] { ViewImportTestClick(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
}

// UnbindSetupPages is called in the destructor body, while the form's members and child widgets
// still exist. C++ destroys the members only after the body, and QWidget deletes the children
// after that.
TCustomOVImportForm::~TCustomOVImportForm() { UnbindSetupPages(); }

// Prefers the application database's separate update connection and falls back to the application
// database itself when there is none. The result is null only when there is no application
// database, and callers test for that.
TDatabase* TCustomOVImportForm::UpdateDatabase() const {
    if (!FindApplicationDatabase())
        return nullptr;
    TDatabase* update = FindApplicationDatabase()->UpdateDataBase();
    return update ? update : FindApplicationDatabase();
}

// Completes what the constructor could not do without a database. generic_ is created only when
// UpdateDatabase finds one, which is why other methods test it for null before using it. The
// process list is filled last, when the controllers are ready to be chosen.
void TCustomOVImportForm::FormCreate(QObject* sender) {
    TEntryForm::FormCreate(sender);
    if (TDatabase* db = UpdateDatabase()) {
        // findChildren searches the whole tree of children, so controllers that a derived form
        // created before this call get the connection as well. A controller added later has to be
        // given its database separately.
        for (TtvnProcessController* c : findChildren<TtvnProcessController*>()) {
            c->Database = db;
            if (c->CreationController())
                c->CreationController()->Database = db;
        }
        generic_ = std::make_unique<TGenericMemberUpdate>(*db);
        generic_->Attach(*GenericUpdateProcessController, *GenericActionController, GenericExceptionController);
        generic_->OnPrintReport = [this](TGenericMemberUpdate&) { PrintGenericExceptionReport(); };
    }
    // Only the option value "1" switches the storage of the runs' data sets to files, and the
    // folder is set along with it. ReportClick and ShowProcessExceptions copy both settings to the
    // viewer, so that it looks where the run stored its data.
    if (OptionText("ProcessDataStorage") == QLatin1String("1"))
        for (TtvnProcessCreationController* c : findChildren<TtvnProcessCreationController*>()) {
            c->DatasetStorageMode = dsmFile;
            c->SetDatasetStorageFolder(OptionText("CustomReportDirectory"));
        }
    ExceptionViewer->StandardReportDirectory = OptionText("StandardReportDirectory");
    ExceptionViewer->Database = FindApplicationDatabase();
    FillProcessList();
}

// Each row carries a pointer to its process item under Qt::UserRole, so ChooseProcess does not
// depend on the row order matching the order in ProcessList. An item without a description is
// listed by its object name. The final ChooseProcess(-1) clears the current process and switches
// the buttons off.
void TCustomOVImportForm::FillProcessList() {
    ProcessListBox->clear();
    for (TtvnProcessItem* item : ProcessList->SheepInOrder<TtvnProcessItem>()) {
        auto* line = new QListWidgetItem(item->Description.isEmpty() ? item->objectName() : item->Description, ProcessListBox);
        line->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(item)));
    }
    UserPageControl->setCurrentWidget(NoProcessPage);
    ChooseProcess(-1);
}

// Makes the item of the given row current and sets the screen up for it. Row -1, or a row without
// an item, makes the current process null and shows NoProcessPage. The current process is set
// first because PrepareGenericSheet and UpdateImportButtons both work from it.
void TCustomOVImportForm::ChooseProcess(int row) {
    QListWidgetItem* line = row >= 0 ? ProcessListBox->item(row) : nullptr;
    auto* item = line ? qobject_cast<TtvnProcessItem*>(line->data(Qt::UserRole).value<QObject*>()) : nullptr;
    ProcessList->SetCurrentProcess(item);
    UserPageControl->setCurrentWidget(NoProcessPage);
    if (item && item->TabSheet())
        UserPageControl->setCurrentWidget(item->TabSheet());
    if (item && item->ProcessController()) {
        TtvnProcessController* c = item->ProcessController();
        // Closes the data set of the chosen process so that records of an earlier run or test do
        // not stay open. The generic update's ImportRecords is the exception and is left as it is.
        if (c->Dataset() && c->Dataset() != &generic_->ImportRecords())
            c->Dataset()->Close();
        // A handler the process already has is kept; the viewer is only the default. It is
        // installed only when a creation controller exists too.
        if (c->ExceptionController() && c->CreationController() && !c->ExceptionController()->OnDisplay)
            c->ExceptionController()->OnDisplay = [this](QObject* sender) { ShowProcessExceptions(sender); };
        ImportProgressPanel->SetComment(QString());
        ImportProgressPanel->SetPosition(0);
        ImportProgressPanel->SetCaption(QStringLiteral("Progress:"));
        FileNameEdit->setText(item->ShowFilenameDefault ? OptionText("ImportExportDirectory") + item->FileName : QString());
        if (c == GenericUpdateProcessController)
            PrepareGenericSheet();
    }
    // Setting the file name above already triggers this when the text changes. The explicit call
    // covers a new choice that leaves the text the same, for example empty both before and after.
    UpdateImportButtons();
}

// A process without an import controller can run as soon as it is chosen. One with an import
// controller also needs an existing path in an enabled file name box, so clearing or mistyping the
// name disables Process at once.
bool TCustomOVImportForm::CanProcess() {
    TtvnProcessItem* item = ProcessList->CurrentProcess();
    if (!item || !item->ProcessController())
        return false;
    if (!item->ProcessController()->ImportController())
        return true;
    return FileNameEdit->isEnabled() && QFileInfo::exists(FileNameEdit->text());
}

// The order matters: CanProcess looks at whether FileNameEdit is enabled, so the box is set before
// the Process button. The two view buttons then follow the state of the Process button and also
// need an import controller, as they have no file to show otherwise.
void TCustomOVImportForm::UpdateImportButtons() {
    TtvnProcessItem* item = ProcessList->CurrentProcess();
    const bool chosen = item != nullptr;
    const bool controller = chosen && item->ProcessController();
    FileNameLabel->setEnabled(chosen);
    FileNameEdit->setEnabled(chosen);
    BrowseButton->setEnabled(chosen && controller);
    ReportButton->setEnabled(chosen);
    ProcessButton->setEnabled(CanProcess());
    const bool importing = ProcessButton->isEnabled() && controller && item->ProcessController()->ImportController();
    ViewFileButton->setEnabled(importing);
    ViewTestButton->setEnabled(importing);
    InfoButton->setEnabled(controller);
}

// Passes the screen's input to the process and runs it. The options of the generic update have to
// be read before Execute, because the run works from generic_ and not from the widgets. When
// Execute raises, the rest is skipped: ExecuteDone keeps its value and the batch list is not read
// again.
void TCustomOVImportForm::ProcessClick() {
    TtvnProcessItem* item = ProcessList->CurrentProcess();
    TtvnProcessController* c = item ? item->ProcessController() : nullptr;
    if (!c) {
        MessageDlg(QStringLiteral("No process controller is available."), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    if (c->ImportController() && c->ImportController()->ImportExportFiler()) {
        c->ImportController()->ImportExportFiler()->FileName = FileNameEdit->text();
        item->FileName = FileNameEdit->text();
    }
    if (c == GenericUpdateProcessController)
        ReadGenericOptions();
    c->Execute();
    ExecuteDone = true;
    // A run can change the import records, for instance by clearing them, so the counts and the
    // list of batches are read again.
    if (c == GenericUpdateProcessController)
        RefreshBatchList();
}

// The generic update prints directly when its last run left exception rows open in memory. In all
// other cases, including a generic update without such rows, the viewer opens on the stored data
// of the process. Without a creation controller there is nothing stored to show, so only the
// message appears.
void TCustomOVImportForm::ReportClick() {
    TtvnProcessItem* item = ProcessList->CurrentProcess();
    TtvnProcessController* c = item ? item->ProcessController() : nullptr;
    if (c == GenericUpdateProcessController && generic_ && generic_->ExceptionDetail().Active() &&
        !generic_->ExceptionDetail().IsEmpty()) {
        PrintGenericExceptionReport();
        return;
    }
    if (c && c->CreationController()) {
        ExceptionViewer->DatasetStorageMode = c->CreationController()->DatasetStorageMode;
        ExceptionViewer->DatasetStorageFolder = c->CreationController()->DatasetStorageFolder();
        ExceptionViewer->ProcessCode = c->ProcessCode;
        ExceptionViewer->ProcessSubcode = c->ProcessSubcode;
        ExceptionViewer->PeriodMode = pmCurrent;
        // Set each time because ShowProcessExceptions leaves the shared viewer in
        // emStandardReport, which would otherwise still apply here.
        ExceptionViewer->ExecutionMode = emDialog;
        ExceptionViewer->Execute();
        return;
    }
    MessageDlg(QStringLiteral("No report is available."), mtError, TMsgDlgButtons(mbOK));
}

// Lends three data sets of the last run to the report writer, sets the page and label, and shows
// the report. It is called both from the Report button and through OnPrintReport of generic_, so
// errors end in a message here and do not reach the run.
void TCustomOVImportForm::PrintGenericExceptionReport() {
    if (!generic_)
        return;
    TReportWriter& writer = ReportWriter();
    const std::pair<QString, TDataSet*> pipelines[] = {
        {QStringLiteral("MemberInfoPL"), &generic_->MemberInfo()},
        {QStringLiteral("ImportInfoPL"), &generic_->ImportInfo()},
        {QStringLiteral("ExceptionDetailPL"), &generic_->ExceptionDetail()},
    };
    // The report keeps no hold on the run's data sets once it has been shown.
    struct TakeBack {
        TReportWriter& writer;
        const std::pair<QString, TDataSet*> (&pipelines)[3];
        // Runs on every way out once the report is open, including the early return and an
        // exception. The catch is needed because an exception leaving a destructor ends the
        // program.
        ~TakeBack() {
            try {
                for (const auto& p : pipelines)
                    writer.SetQuickReportPipeline(p.first, nullptr);
            } catch (const std::exception&) {
            }
        }
    };
    // The report follows a finished run: whatever goes wrong is said, never passed on.
    try {
        // The viewer was given the folder of option "StandardReportDirectory" when the screen was made.
        const QString file =
            QDir(ExceptionViewer->StandardReportDirectory).filePath(QStringLiteral("Generic Exception Report.mrw"));
        if (!writer.OpenQuickReport(file, true, false))
            return;
        TakeBack takeBack{writer, pipelines};
        for (const auto& [name, data] : pipelines)
            if (!writer.SetQuickReportPipeline(name, data)) {
                MessageDlg(QStringLiteral("No report is available."), mtError, TMsgDlgButtons(mbOK));
                return;
            }
        // Sorts the rows by exception number, then by name and field, so that rows of the same
        // exception stand together in the report.
        generic_->ExceptionDetail().SetIndexFieldNames(QStringLiteral("ExceptionNumber;FullName;FieldName"));
        // Letter paper with margins of 6.35 mm.
        writer.SetQuickReportPage(QStringLiteral("Exception Report"), 8.5, 11.0, 6.35 / 25.4);
        QStringList subcodes;
        for (const TProcessSelection& p : generic_->Selection)
            subcodes << p.Subcode;
        // With subcodes A1 and B2 the label reads "Process: GENERIC_UPDATE A1, B2". With nothing
        // selected, trimmed() removes the space left at the end.
        writer.EditQuickReportLabel(QStringLiteral("ProcessLabel"),
                                    (QStringLiteral("Process: GENERIC_UPDATE ") + subcodes.join(QStringLiteral(", "))).trimmed());
        writer.DisplayOrPrintQuickReport(true, true, true, true, false, false, false);
    } catch (const std::exception& error) {
        MessageDlg(QStringLiteral("Report is not available. ") + QString::fromUtf8(error.what()), mtError,
                   TMsgDlgButtons(mbOK));
    }
}

// The handler ChooseProcess installs as OnDisplay. It ignores the sender and shows the process
// that is current in the list. It asks for the standard report directly, where ReportClick opens
// the viewer's dialog.
void TCustomOVImportForm::ShowProcessExceptions(QObject*) {
    TtvnProcessItem* item = ProcessList->CurrentProcess();
    TtvnProcessController* c = item ? item->ProcessController() : nullptr;
    if (!c)
        return;
    ExceptionViewer->ProcessCode = c->ProcessCode;
    ExceptionViewer->ProcessSubcode = c->ProcessSubcode;
    ExceptionViewer->PeriodMode = pmCurrent;
    ExceptionViewer->ExecutionMode = emStandardReport;
    if (c->CreationController()) {
        ExceptionViewer->DatasetStorageMode = c->CreationController()->DatasetStorageMode;
        ExceptionViewer->DatasetStorageFolder = c->CreationController()->DatasetStorageFolder();
    }
    ExceptionViewer->Execute();
}

void TCustomOVImportForm::InfoClick() {
    TtvnProcessItem* item = ProcessList->CurrentProcess();
    QDialog popup(this);
    popup.setObjectName(QStringLiteral("ImportFileSpecifications"));
    popup.setWindowTitle(QStringLiteral("Import File Specifications"));
    auto* memo = new QPlainTextEdit(&popup);
    memo->setObjectName(QStringLiteral("SpecificationMemo"));
    memo->setReadOnly(true);
    memo->setPlainText(ImportFileSpecifications(item ? item->ProcessController() : nullptr));
    memo->setMinimumSize(550, 450);
    auto* ok = new QPushButton(QStringLiteral("OK"), &popup);
    connect(ok, &QPushButton::clicked, &popup, &QDialog::accept);
    auto* layout = new QVBoxLayout(&popup);
    layout->addWidget(memo);
    layout->addWidget(ok);
    popup.exec();
}

void TCustomOVImportForm::ViewImportFileClick() {
    const QString name = FileNameEdit->text();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageDlg(QStringLiteral("Cannot open file \"%1\". %2").arg(name, file.errorString()), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    QByteArray bytes = file.readAll();
    // Null bytes become spaces so that each keeps its column and the text can be displayed.
    // Together with the Latin-1 conversion below, which turns each byte into one character, this
    // keeps the columns of fixed-length records in line.
    bytes.replace('\0', ' ');
    QDialog view(this);
    // The title shows the size with thousands separators, so 1234567 bytes appear as "1,234,567
    // bytes".
    view.setObjectName(QStringLiteral("ImportFileView"));
    view.setWindowTitle(name + QStringLiteral(" (") + FormatNumberPattern(QStringLiteral("#,##0"), double(file.size())) +
                        QStringLiteral(" bytes)"));
    auto* memo = new QPlainTextEdit(&view);
    memo->setReadOnly(true);
    memo->setFont(QFont(QStringLiteral("Courier New")));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setPlainText(QString::fromLatin1(bytes));
    (new QVBoxLayout(&view))->addWidget(memo);
    if (QWidget* w = window())
        view.resize(w->width() / 2, w->height() / 2);
    view.exec();
}

// Loads the file into the filer's data set without running the process, so no actions or exception
// checks take place. It returns true only after a complete load; every false has already shown its
// own message, so the caller just stops.
bool TCustomOVImportForm::RunImportTest() {
    TtvnProcessItem* item = ProcessList->CurrentProcess();
    TtvnProcessController* c = item ? item->ProcessController() : nullptr;
    TtvnImportController* import = c ? c->ImportController() : nullptr;
    // Shows the message and returns false, so each check can fail in a single return statement.
    auto error = [](const QString& text) {
        MessageDlg(text, mtError, TMsgDlgButtons(mbOK));
        return false;
    };
    if (!import)
        return error(QStringLiteral("Test is not possible with this process"));
    TtvnImportExportFiler* filer = import->ImportExportFiler();
    if (!filer)
        return error(QStringLiteral("Test cannot be completed. IEF is missing."));
    TDataSet* data = filer->Dataset();
    if (!data)
        return error(QStringLiteral("Test is not possible with this process"));
    filer->FileName = FileNameEdit->text();
    data->Close();
    if (filer->AutoLayout) {
        // Columns an earlier automatic layout added go before the file lays them out again.
        std::vector<TField*> added;
        // The columns are collected first and removed in a second loop, because removing them here
        // would change the field list while it is being walked.
        for (TField* f : data->Fields())
            if (f->Tag() == 9999)
                added.push_back(f);
        for (TField* f : added)
            data->Fields().Remove(f);
    }
    // Clears the filer's file name on every way out, after success as well as after an error. This
    // also drops the name of the cleaned copy that CleanFile may have put there, such as
    // data.txtCleaned.txt for data.txt. ProcessClick sets the name again before a run.
    struct ClearName {
        TtvnImportExportFiler* filer;
        ~ClearName() { filer->FileName.clear(); }
    } clear{filer};
    try {
        import->CleanFile();
        filer->ImportData();
    } catch (const std::exception& e) {
        // An error can strike while a record is half filled. Cancel drops that record, so the data
        // set does not stay in edit mode.
        if (data->IsEditing())
            data->Cancel();
        return error(QStringLiteral("All records were not imported. ") + ExceptionMessage(e));
    }
    return true;
}

// Shows the imported rows in a window that blocks until it is closed.
void TCustomOVImportForm::ViewImportTestClick() {
    if (!RunImportTest())
        return;
    // These pointers need no checks: RunImportTest returned true, which means that the item, its
    // controllers, the filer and the data set exist.
    TtvnProcessItem* item = ProcessList->CurrentProcess();
    auto* data = dynamic_cast<TClientDataSet*>(item->ProcessController()->ImportController()->ImportExportFiler()->Dataset());
    QDialog view(this);
    view.setObjectName(QStringLiteral("ImportTestView"));
    view.setWindowTitle(QStringLiteral("Test: ") + item->Description);
    auto* grid = new QTableView(&view);
    TDataSource source(data);
    TDataSetModel model;
    model.SetDataSource(&source);
    grid->setModel(&model);
    (new QVBoxLayout(&view))->addWidget(grid);
    view.setWindowState(Qt::WindowMaximized);
    view.exec();
    // The grid belongs to the dialog, which was declared before the model and the source and so is
    // destroyed after them. Taking the model away first keeps the grid from holding one that is
    // already gone.
    grid->setModel(nullptr);
}

// Builds the batch tab and has BuildSetupPages add its pages to the same tab control. BatchGrid
// must exist before BuildBatchInformation is called, since that method connects to its itemChanged
// signal.
void TCustomOVImportForm::BuildGenericPage() {
    auto* tabs = new QTabWidget(GenericUpdatePage);
    tabs->setObjectName(QStringLiteral("GenericPageControl"));
    (new QVBoxLayout(GenericUpdatePage))->addWidget(tabs);
    auto* batches = new QWidget(tabs);
    tabs->addTab(batches, QStringLiteral("Batches and Processing"));
    BuildSetupPages(tabs);
    auto* layout = new QVBoxLayout(batches);
    auto* options = new QGroupBox(QStringLiteral("Options:"), GenericUpdatePage);
    auto* grid = new QVBoxLayout(options);
    MakeAuditCheck = new QCheckBox(QStringLiteral("Make Audit records"), options);
    MakeAuditCheck->setChecked(true);
    // Starts unticked, so a run changes the database only after the person has asked for it.
    MakeChangesCheck = new QCheckBox(QStringLiteral("Make Database Changes"), options);
    auto* type = new QGroupBox(QStringLiteral("UpdateType: "), options);
    auto* typeRow = new QHBoxLayout(type);
    SingleRecordsRadio = new QRadioButton(QStringLiteral("Single records"), type);
    SingleRecordsRadio->setChecked(true);
    BatchRadio = new QRadioButton(QStringLiteral("Batch"), type);
    typeRow->addWidget(SingleRecordsRadio);
    typeRow->addWidget(BatchRadio);
    ShowExceptionsCheck = new QCheckBox(QStringLiteral("Show Exceptions"), options);
    ShowExceptionsCheck->setChecked(true);
    ClearImportCheck = new QCheckBox(QStringLiteral("Clear Import Data after Processing"), options);
    ClearImportCheck->setEnabled(false);
    // The casts give the list one element type; without them the compiler could not deduce it from
    // check boxes and a group box. The order is the order on the screen.
    for (QWidget* w : {static_cast<QWidget*>(MakeAuditCheck), static_cast<QWidget*>(MakeChangesCheck),
                       static_cast<QWidget*>(type), static_cast<QWidget*>(ShowExceptionsCheck),
                       static_cast<QWidget*>(ClearImportCheck)})
        grid->addWidget(w);
    layout->addWidget(options);
    // Disabling the clear box does not untick it. ReadGenericOptions therefore also requires
    // MakeChanges before it accepts the tick.
    connect(MakeChangesCheck, &QCheckBox::toggled, ClearImportCheck, &QWidget::setEnabled);

    auto* select = new QGroupBox(QStringLiteral("Select Processes:"), GenericUpdatePage);
    auto* selectLayout = new QVBoxLayout(select);
    BatchGrid = new QTableWidget(0, 5, select);
    BatchGrid->setObjectName(QStringLiteral("BatchGrid"));
    BatchGrid->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Staff Name"),
                                          QStringLiteral("Recs"), QStringLiteral("Include")});
    BatchGrid->verticalHeader()->hide();
    selectLayout->addWidget(BatchGrid);
    OnlyMyProcessesCheck = new QCheckBox(QStringLiteral("Only Show My Processes"), select);
    auto* refresh = new QPushButton(QStringLiteral("Refresh"), select);
    refresh->setToolTip(QStringLiteral("Refresh batch list"));
    auto* selectAll = new QPushButton(QStringLiteral("Select All"), select);
    auto* clearAll = new QPushButton(QStringLiteral("Clear Selections"), select);
    DeleteBatchesButton = new QPushButton(QStringLiteral("Delete"), select);
    DeleteBatchesButton->setToolTip(QStringLiteral("Delete imported records in selected batches"));
    auto* row = new QHBoxLayout;
    row->addWidget(OnlyMyProcessesCheck);
    row->addWidget(refresh);
    row->addWidget(selectAll);
    row->addWidget(clearAll);
    row->addWidget(DeleteBatchesButton);
    selectLayout->addLayout(row);
    layout->addWidget(select);
    connect(refresh, &QPushButton::clicked, this, [this] { RefreshBatchList(); });
    // The connections below copy this lambda because it is a local that ends with this method.
    // Each changed tick fires itemChanged, so the batch name is kept up to date along the way.
    auto tickAll = [this](Qt::CheckState state) {
        for (int r = 0; r < BatchGrid->rowCount(); ++r)
            BatchGrid->item(r, 4)->setCheckState(state);
    };
    connect(selectAll, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Checked); });
    connect(clearAll, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Unchecked); });
    connect(DeleteBatchesButton, &QPushButton::clicked, this, [this] {
        try {
            DeleteSelectedBatches();
        } catch (const std::exception& e) {
            MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        }
    });

    BuildBatchInformation(layout, GenericUpdatePage);

    auto* reports = new QGroupBox(QStringLiteral("Exception Reports: "), GenericUpdatePage);
    ExceptionKindGrid = new QTableWidget(0, 2, reports);
    ExceptionKindGrid->setObjectName(QStringLiteral("ExceptionKindGrid"));
    ExceptionKindGrid->setHorizontalHeaderLabels({QStringLiteral("Include"), QStringLiteral("Report")});
    ExceptionKindGrid->verticalHeader()->hide();
    (new QVBoxLayout(reports))->addWidget(ExceptionKindGrid);
    layout->addWidget(reports);
    connect(OnlyMyProcessesCheck, &QCheckBox::toggled, this, [this] { RefreshBatchList(); });
}

void TCustomOVImportForm::BuildBatchInformation(QBoxLayout* layout, QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("Batch Information: "), parent);
    auto* form = new QFormLayout(box);
    BatchNameEdit = new QLineEdit(box);
    BatchNameEdit->setObjectName(QStringLiteral("BatchNameEdit"));
    BatchPeriodSpin = new TtvnDBPeriodSpin(box);
    BatchPeriodSpin->setObjectName(QStringLiteral("BatchPeriodSpin"));
    BatchDateEdit = new QDateEdit(box);
    BatchOwnerCombo = new QComboBox(box);
    BatchOwnerCombo->setObjectName(QStringLiteral("BatchOwnerCombo"));
    BatchTypeCombo = new QComboBox(box);
    BatchTypeCombo->setObjectName(QStringLiteral("BatchTypeCombo"));
    ChargePeriodSpin = new TtvnDBPeriodSpin(box);
    ChargePeriodSpin->setObjectName(QStringLiteral("ChargePeriodSpin"));
    ChargePeriodSpin->setToolTip(QStringLiteral("This is the period that payments are intended for."));
    ChargeDateEdit = new QDateEdit(box);
    form->addRow(QStringLiteral("Batch Name"), BatchNameEdit);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Period"), box));
    dates->addWidget(BatchPeriodSpin);
    dates->addWidget(new QLabel(QStringLiteral("Date"), box));
    dates->addWidget(BatchDateEdit);
    form->addRow(dates);
    auto* who = new QHBoxLayout;
    who->addWidget(new QLabel(QStringLiteral("Owner"), box));
    who->addWidget(BatchOwnerCombo, 1);
    who->addWidget(new QLabel(QStringLiteral("Type"), box));
    who->addWidget(BatchTypeCombo, 1);
    form->addRow(who);
    auto* charge = new QHBoxLayout;
    charge->addWidget(new QLabel(QStringLiteral("Charge Period"), box));
    charge->addWidget(ChargePeriodSpin);
    charge->addWidget(new QLabel(QStringLiteral("Charge Date"), box));
    charge->addWidget(ChargeDateEdit);
    form->addRow(charge);
    layout->addWidget(box);
    // Only column 4, the Include tick, affects the proposed batch name. Changes in the other
    // columns, as when the list is filled, are ignored.
    connect(BatchGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 4)
            ShowGenericBatchName();
    });
}

// Proposes a batch name from today's date, the description of the current process and the ticked
// subcodes. For an item described as "Member Update" with A1 and B2 ticked, the name ends in
// "Member Update A1,B2". It replaces whatever the box held. A row that has no Include cell counts
// as not ticked.
void TCustomOVImportForm::ShowGenericBatchName() {
    QStringList subcodes;
    for (int r = 0; r < BatchGrid->rowCount(); ++r)
        if (BatchGrid->item(r, 4) && BatchGrid->item(r, 4)->checkState() == Qt::Checked)
            subcodes << BatchGrid->item(r, 0)->text();
    BatchNameEdit->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ') +
                           (ProcessList->CurrentProcess() ? ProcessList->CurrentProcess()->Description : QString()) +
                           QLatin1Char(' ') + subcodes.join(QLatin1Char(',')));
}

// Sets the batch fields to their starting values and refills the two lists from the database. The
// dates are set even without a database; the lists then stay empty.
void TCustomOVImportForm::ResetBatchInformation() {
    const QDate today = QDate::currentDate();
    BatchDateEdit->setDate(today);
    BatchPeriodSpin->SetPeriodDate(today);
    // The charge period starts one month before the batch period, so a batch period in March
    // proposes February. The batch period has to be set first, because it is read back here.
    ChargePeriodSpin->SetPeriodDate(IncPeriod(ptMonthly, -1, true, BatchPeriodSpin->PeriodDate()));
    ChargeDateEdit->setDate(today);
    BatchOwnerCombo->clear();
    BatchTypeCombo->clear();
    TDatabase* db = UpdateDatabase();
    if (!db)
        return;
    // The name is what the person sees, and the code is kept as the entry's data, which
    // ReadGenericOptions reads. Qt makes the first entry added to an empty combo box current, so
    // the batch type starts as the first by description.
    auto fill = [db](QComboBox* combo, const QString& sql) {
        TImportStatement s(db->DatabaseName, sql);
        for (TLiteQuery& q = s.Open({}); !q.Eof(); q.Next())
            combo->addItem(q.Fields()[1]->AsString(), q.Fields()[0]->AsString());
    };
    fill(BatchOwnerCombo, QStringLiteral("select STAFF_CODE, STAFF_NAME from STAFF order by STAFF_NAME"));
    fill(BatchTypeCombo, QStringLiteral("select BATCH_TYPE_CODE, DESCRIPTION from TRANSACTION_BATCH_TYPE order by DESCRIPTION"));
    if (FindApplicationDatabase()) {
        // findData gives -1 when the user has no staff entry, and the box then shows no owner.
        // ReadGenericOptions reads that as an empty owner and uses the user's ID instead.
        const int me = BatchOwnerCombo->findData(FindApplicationDatabase()->CurrentUserID().toUpper());
        BatchOwnerCombo->setCurrentIndex(me);
    }
}

// Lists each process that has import records, with their number. The inner join to IMPORT_RECORD
// hides a process without any, while the outer join to STAFF keeps one whose staff code is unknown
// and leaves its name blank. The rows are built anew, so every refresh clears the ticks.
void TCustomOVImportForm::RefreshBatchList() {
    BatchGrid->setRowCount(0);
    TDatabase* db = UpdateDatabase();
    if (!db)
        return;
    QString sql = QStringLiteral("select PI.PROCESS_CODE, PI.PROCESS_SUBCODE, PI.DESCRIPTION, S.STAFF_NAME, count(*) "
                                 "from PROCESS_INFORMATION PI join IMPORT_RECORD R on R.PROCESS_CODE = PI.PROCESS_CODE and "
                                 "R.PROCESS_SUBCODE = PI.PROCESS_SUBCODE left outer join STAFF S on S.STAFF_CODE = PI.STAFF_CODE");
    std::vector<QVariant> params;
    if (OnlyMyProcessesCheck->isChecked() && FindApplicationDatabase()) {
        sql += QStringLiteral(" where PI.STAFF_CODE = :P0");
        params.push_back(FindApplicationDatabase()->CurrentUserID());
    }
    sql += QStringLiteral(" group by PI.PROCESS_CODE, PI.PROCESS_SUBCODE, PI.DESCRIPTION, S.STAFF_NAME "
                          "order by PI.PROCESS_CODE, PI.PROCESS_SUBCODE");
    TImportStatement s(db->DatabaseName, sql);
    for (TLiteQuery& q = s.Open(params); !q.Eof(); q.Next()) {
        const int r = BatchGrid->rowCount();
        BatchGrid->insertRow(r);
        // The grid shows the subcode, and the process code is kept behind it under Qt::UserRole.
        // ReadGenericOptions needs both from this cell to build a selection.
        auto* code = new QTableWidgetItem(q.Fields()[1]->AsString());
        code->setData(Qt::UserRole, q.Fields()[0]->AsString());
        BatchGrid->setItem(r, 0, code);
        BatchGrid->setItem(r, 1, new QTableWidgetItem(q.Fields()[2]->AsString()));
        BatchGrid->setItem(r, 2, new QTableWidgetItem(q.Fields()[3]->AsString()));
        BatchGrid->setItem(r, 3, new QTableWidgetItem(FormatNumberPattern(QStringLiteral("#,##0"), double(q.Fields()[4]->AsInteger()))));
        auto* include = new QTableWidgetItem;
        include->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        include->setCheckState(Qt::Unchecked);
        BatchGrid->setItem(r, 4, include);
    }
}

// ReadGenericOptions comes first because it turns the ticks into the Selection that is tested and
// then cleared. With nothing ticked the method returns without asking. The transaction starts only
// after the person has confirmed, so none stays open while the question is on the screen, and the
// list is read again after the commit.
void TCustomOVImportForm::DeleteSelectedBatches() {
    ReadGenericOptions();
    if (!generic_ || generic_->Selection.empty())
        return;
    if (MessageDlg(QStringLiteral("You are about to clear imported records from all selected batches. Continue?"),
                   mtConfirmation, mbOKCancel) != mrOk)
        return;
    TTransactionScope scope(*UpdateDatabase());
    generic_->ClearSelectedImportRecords();
    scope.Commit();
    RefreshBatchList();
}

void TCustomOVImportForm::ShowExceptionKinds() {
    ExceptionKindGrid->setRowCount(0);
    if (!generic_)
        return;
    // The list holds pointers to the entries in ExceptionKinds, so sorting by number leaves the
    // collection itself alone. The pointers are used only inside this method.
    std::vector<std::pair<QString, TGenericException*>> kinds;
    for (auto& [key, kind] : generic_->ExceptionKinds())
        kinds.emplace_back(key, &kind);
    std::sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.second->Number < b.second->Number; });
    for (const auto& [key, kind] : kinds) {
        const int r = ExceptionKindGrid->rowCount();
        ExceptionKindGrid->insertRow(r);
        auto* include = new QTableWidgetItem;
        include->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        include->setCheckState(kind->Active ? Qt::Checked : Qt::Unchecked);
        // The key travels with the tick box so that ReadGenericOptions can find the same kind
        // again, whatever its place in the sorted list.
        include->setData(Qt::UserRole, key);
        ExceptionKindGrid->setItem(r, 0, include);
        ExceptionKindGrid->setItem(r, 1, new QTableWidgetItem(kind->Code));
    }
}

// Runs each time the generic update is chosen. The kinds are rebuilt before they are listed, so
// the list shows their current Active flags. Batch ticks and batch fields go back to their
// starting values, so input from an earlier visit is not kept.
void TCustomOVImportForm::PrepareGenericSheet() {
    if (generic_)
        generic_->BuildExceptionKinds();
    ShowExceptionKinds();
    ClearImportCheck->setEnabled(MakeChangesCheck->isChecked());
    RefreshBatchList();
    ResetBatchInformation();
}

// Copies the whole generic page into generic_. The widgets are the source: Selection is emptied
// and built again from the ticks, so a batch unticked since the last call is gone. Without a
// database there is no generic_, and nothing is read.
void TCustomOVImportForm::ReadGenericOptions() {
    if (!generic_)
        return;
    TGenericMemberUpdate& g = *generic_;
    g.MakeAudit = MakeAuditCheck->isChecked();
    g.MakeChanges = MakeChangesCheck->isChecked();
    g.UpdateType = BatchRadio->isChecked() ? gutBatch : gutIndividual;
    g.ShowExceptions = ShowExceptionsCheck->isChecked();
    g.ClearImportData = ClearImportCheck->isChecked() && g.MakeChanges;
    for (int r = 0; r < ExceptionKindGrid->rowCount(); ++r) {
        auto kind = g.ExceptionKinds().find(ExceptionKindGrid->item(r, 0)->data(Qt::UserRole).toString());
        // A key that is no longer among the kinds is passed over, and a kind that is not in the
        // grid keeps its Active flag.
        if (kind != g.ExceptionKinds().end())
            kind->second.Active = ExceptionKindGrid->item(r, 0)->checkState() == Qt::Checked;
    }
    g.Selection.clear();
    for (int r = 0; r < BatchGrid->rowCount(); ++r)
        if (BatchGrid->item(r, 4)->checkState() == Qt::Checked)
            g.Selection.push_back({BatchGrid->item(r, 0)->data(Qt::UserRole).toString(), BatchGrid->item(r, 0)->text()});
    g.Batch.TransactionDate = BatchDateEdit->date();
    g.Batch.TransactionPeriod = BatchPeriodSpin->PeriodDate();
    g.Batch.ChargePeriod = ChargePeriodSpin->PeriodDate();
    g.Batch.ChargeDate = ChargeDateEdit->date();
    // A name of only spaces counts as empty and is replaced by the proposed one, so the batch gets
    // a name even when the box was cleared.
    if (BatchNameEdit->text().trimmed().isEmpty())
        ShowGenericBatchName();
    g.Batch.BatchName = BatchNameEdit->text();
    g.Batch.BatchTypeCode = BatchTypeCombo->currentData().toString();
    g.Batch.Owner = BatchOwnerCombo->currentData().toString();
    if (g.Batch.Owner.isEmpty() && FindApplicationDatabase())
        g.Batch.Owner = FindApplicationDatabase()->CurrentUserID();
}
