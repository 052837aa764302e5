/*
 * Runs the employer record screen: one employer with its offices, personnel, contracts, notes,
 * worksites and other details on tabs, or a grid of employers. EmployerSDS feeds
 * PrimaryDataSource, and each detail set follows it by EMPLOYER_CODE through a link in
 * detailLinks_. LoadEmployer is where a single employer comes in: it posts pending edits, opens
 * the row, requeries the details and enables the pages. Handlers call PostDetails before they move
 * to another record or change one, so typed work is written first. Data sets must be built before
 * the pages that bind to them, and the controls must be detached before the sets are destroyed.
 */
#include "records/employer/ORVUEXPAdvancedEmployerForm.h"

#include "components/assistants/MasterParamsLink.h"
#include "components/edits/DBPictureEdit.h"
#include "components/edits/tvnNoticeMemo.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/connection/ProgramDatabaseName.h"
#include "framework/printing/ReportPrinting.h"
#include "records/entry/HostJobPrinter.h"
#include "records/controls/SpareFieldBoxes.h"
#include "records/controls/FieldPopup.h"
#include "records/controls/DefaultSizeSplitters.h"
#include "framework/properties/csPropertySaver.h"
#include "records/controls/DBLookupCombo.h"
#include "records/controls/LookupCellDelegate.h"
#include "components/search/tvnSortComboBox.h"
#include "components/prompts/EditLookupDlg.h"
#include "framework/genutil/GenUtilSQL.h"
#include "framework/diagnostics/ScreenDiagnostics.h"
#include "shell/datamodule/data.h"
#include "framework/forms/FormStyle.h"
#include "framework/registry/Formutil.h"
#include "platform/StringListValues.h"
#include "framework/scaling/DPIUtil.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/controls/ClickGuard.h"
#include "records/controls/DBControls.h"
#include "records/dialogs/MemberDialogs.h"
#include "records/documents/RecordDocumentSettings.h"
#include "records/documents/tvnDocumentManager.h"
#include "records/employer/ContactEntryDlg.h"
#include "records/employer/CustWebUserEditorForm.h"
#include "records/options/RecordsOptions.h"
#include "records/outputs/MemberReportViewer.h"
#include "db/access/NoBDE.h"
#include "records/employer/ContractNotifyForm.h"
#include "records/employer/EmployerDeleteDlg.h"
#include "records/employer/EmployerMergeDlg.h"
#include "records/employer/EmployeeList.h"
#include "records/employer/EmployerRecord.h"
#include "records/entry/RecordScreenHost.h"
#include "shell/mainwindow/NotInThisBuild.h"

#include <QSignalBlocker>
#include <QSplitter>
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The active contractors, headed by the local's referral and the first open period; shown in the
// preview with the choice of printer.
TReportRequest ActiveContractorReport() {
    TReportRequest request;
    // The labels are filled from options. With LocalNumber 12 the heading ends in "LOCAL 12
    // REFERRAL".
    request.ReportFile = QStringLiteral("ActiveContractorList.mrw");
    request.Action = TReportRequest::TAction::Preview;
    // The option is parsed strictly as MM/dd/yyyy and printed as MM/yyyy. Text in another form
    // gives an invalid date, and the period label is then left empty instead of showing a wrong
    // month.
    const QDate period =
        QDate::fromString(RecordsOption(QStringLiteral("FirstOpenPeriod")).trimmed(), QStringLiteral("MM/dd/yyyy"));
    request.Labels = {{QStringLiteral("LocalLabel"),
                       QStringLiteral("ORVU LOCAL ") + RecordsOption(QStringLiteral("LocalNumber")) + QStringLiteral(" REFERRAL")},
                      {QStringLiteral("PeriodLabel"), period.isValid() ? period.toString(QStringLiteral("MM/yyyy")) : QString()}};
    return request;
}


// The same name serves as field, as query parameter, as master link key and as the key in the
// value lists given to GetFormRecord, so all of these have to change together.
const QString kCode = QStringLiteral("EMPLOYER_CODE");
// Has to equal the literal in the where clauses of MainOfficeSDS and OtherOfficeSDS, since it
// decides which of the two finds a newly written office row.
const QString kMainOffice = QStringLiteral("MAIN OFFICE");

// True while the current row holds changes not yet posted, either as a new row or as an edited
// one. PostDetails and CancelDetails use it to skip sets that are merely open.
bool Editing(const TDataSet& ds) { return ds.State() == dsInsert || ds.State() == dsEdit; }

// A self-writing data set over one table of the employer, new keys from the table's generator.
std::unique_ptr<TtvnSQLDataSet> DetailSet(const QString& name, const QString& sql, const QString& writtenTable) {
    // The SQL text is set before InitTables, and the table list is walked after it. Tables other
    // than writtenTable are marked to be ignored, so a join writes back to one table at most.
    auto ds = std::make_unique<TtvnSQLDataSet>();
    ds->SetName(name);
    ds->SetDatabaseName(ProgramDatabaseName());
    ds->SetSQLText(sql);
    ds->InitTables();
    for (int i = 0; i < ds->TableList().Count(); ++i) {
        TTableListItem& table = *ds->TableList().Items(i);
        // An empty writtenTable makes the test true for each table, so nothing is written; the
        // read-only lists use that. The name is compared without regard to case because SQL may
        // spell a table either way.
        if (writtenTable.isEmpty() || table.TableName.compare(writtenTable, Qt::CaseInsensitive) != 0)
            table.IgnoreTable = true;
        else
            table.SetGeneratorType(gtPositiveGenerator);
    }
    return ds;
}

// Makes an edit bound to one field and adds it as a captioned row. The parent widget owns it, so
// callers that have no later use for the pointer drop it; the destructor still reaches such edits
// through findChildren.
TDBPictureEdit* Edit(QWidget* parent, QFormLayout* form, TDataSource* source, const QString& caption, const QString& field,
                     const QString& name) {
    auto* edit = new TDBPictureEdit(parent);
    edit->setObjectName(name);
    edit->SetDataSource(source);
    edit->SetDataField(field);
    form->addRow(caption, edit);
    return edit;
}

// A page filled by a vertical splitter.
QSplitter* PageSplitter(QWidget* page, const QString& name) {
    // The splitter becomes the sole item of a new layout on the page, so the page must not have a
    // layout yet: Qt refuses to install a second one.
    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(name);
    (new QVBoxLayout(page))->addWidget(splitter);
    return splitter;
}

// A pane of a splitter with its column of controls.
QVBoxLayout* Pane(QSplitter* splitter, const QString& name = QString()) {
    // Creating the widget with the splitter as parent already adds it as the next pane, so the
    // order of the calls is the order from top to bottom. Callers get the pane itself back with
    // parentWidget() of the returned column.
    auto* pane = new QWidget(splitter);
    pane->setObjectName(name);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

// Each entry of columns is one line with tabs between its parts: field name, width, title.
// "CITY\t14\tCity" shows the field CITY, 14 wide, under the title City. The object name matters
// too, because the layout saver addresses grids by it.
TtvnDBGrid* Grid(QWidget* parent, const QString& name, TDataSource* source, const QStringList& columns) {
    auto* grid = new TtvnDBGrid(parent);
    grid->setObjectName(name);
    grid->SetDataSource(source);
    grid->SetSelected(columns);
    grid->Loaded();
    return grid;
}

// The parent owns the button. The hint is optional, and without one no tooltip is set.
QPushButton* Button(QWidget* parent, const QString& name, const QString& caption, const QString& hint = {}) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

}  // namespace

// Builds the screen in a fixed order: data sets, then the pages bound to them, then the
// connections to the buttons those pages made. The web, document and spare field pages follow, and
// the tab change handler is connected last.
TORVUEXPAdvancedEmployerForm::TORVUEXPAdvancedEmployerForm(QWidget* owner) : TMainEntryForm(owner) {
    setObjectName(QStringLiteral("ORVUEXPAdvancedEmployerForm"));
    // A record screen of the main window, in its client area as the member screen is (never a loose
    // window over the main window's menu bar).
    SetMDIChildForm(this, true);
    // BuildPages takes the addresses of the data sources made here, so this call has to stay
    // first.
    BuildDataSets();
    BuildPages();

    EmployerSearchDialog = new TtvnDBLookupDlg(this);
    EmployerSearchDialog->SearchFormClassName = QStringLiteral("TtvnEmployerSearchForm");
    EmployerSearchDialog->DataBaseName = ProgramDatabaseName();
    EmployerSearchDialog->SearchAction = saDoNothing;
    // The dialog's choice comes back through chosenCode_. Callers clear that field before they run
    // the dialog and test it afterwards, so a code left from an earlier search is not taken for a
    // new choice.
    EmployerSearchDialog->OnAfterRecordSelection = [this](QObject*, TDataSet& chosen) {
        chosenCode_ = chosen.FieldByName(kCode)->AsString();
    };

    // The base's record buttons act on the employer and its pages here.
    for (QPushButton* button : {FindButton, InsertButton, DeleteButton, SaveButton, CancelButton})
        disconnect(button, &QPushButton::clicked, this, nullptr);
    // Turns a member function into a slot run inside ShowingErrors. The handlers report refusals
    // by throwing, and Qt does not support exceptions that leave a slot through its signal
    // delivery, so a handler connected without this wrapper could end the program.
    const auto guarded = [this](void (TORVUEXPAdvancedEmployerForm::*click)()) {
        return ShowingErrors([this, click] { (this->*click)(); });
    };
    connect(FindButton, &QPushButton::clicked, this, guarded(&TORVUEXPAdvancedEmployerForm::FindButtonClickEmployer));
    connect(InsertButton, &QPushButton::clicked, this, guarded(&TORVUEXPAdvancedEmployerForm::InsertEmployerClick));
    connect(DeleteButton, &QPushButton::clicked, this, guarded(&TORVUEXPAdvancedEmployerForm::DeleteEmployerClick));
    connect(SaveButton, &QPushButton::clicked, this, guarded(&TORVUEXPAdvancedEmployerForm::SaveEmployerClick));
    connect(CancelButton, &QPushButton::clicked, this, guarded(&TORVUEXPAdvancedEmployerForm::RevertEmployerClick));
    connect(CodeButton, &QPushButton::clicked, this, guarded(&TORVUEXPAdvancedEmployerForm::CodeButtonClick));
    connect(ContactButton, &QPushButton::clicked, this, guarded(&TORVUEXPAdvancedEmployerForm::ContactButtonClick));
    connect(MergeButton, &QPushButton::clicked, this, guarded(&TORVUEXPAdvancedEmployerForm::MergeButtonClick));
    connect(NotificationButton, &QPushButton::clicked, this, guarded(&TORVUEXPAdvancedEmployerForm::NotificationButtonClick));
    connect(GridViewCB, &QCheckBox::clicked, this, guarded(&TORVUEXPAdvancedEmployerForm::GridViewCBClick));
    connect(ActiveOnlyCB, &QCheckBox::clicked, this, guarded(&TORVUEXPAdvancedEmployerForm::ActiveOnlyCBClick));
    connect(EnvelopeButton, &QPushButton::clicked, this, guarded(&TORVUEXPAdvancedEmployerForm::EnvelopeButtonClick));
    connect(EmployeeGrid, &QAbstractItemView::doubleClicked, this, guarded(&TORVUEXPAdvancedEmployerForm::EmployeeGridDblClick));
    connect(EmployeeCountButton, &QPushButton::clicked, this, guarded(&TORVUEXPAdvancedEmployerForm::EmployeeCountClick));
    connect(LetterButton, &QPushButton::clicked, this, ShowingErrors([this] { SetLetterSelection(); }));
    connect(ReportButton, &QPushButton::clicked, this, ShowingErrors([] { MemberReportViewer().Run(ActiveContractorReport()); }));
    connect(NewRequestButton, &QPushButton::clicked, this, ShowingErrors([this] { NewRequestButtonClick(); }));
    connect(RequestGrid, &QAbstractItemView::doubleClicked, this, ShowingErrors([this] { RequestGridDblClick(); }));
    // The five Add buttons differ just in their data set, grid and first column to fill, so one
    // helper connects them all to AddDetailRow. The raw data set pointer stays valid because the
    // form owns both the set and the connection.
    const auto add = [this](QPushButton* button, TtvnSQLDataSet* detail, TtvnDBGrid* grid, const char* focus) {
        connect(button, &QPushButton::clicked, this, ShowingErrors([this, detail, grid, focus] {
                    AddDetailRow(*detail, grid, QString::fromLatin1(focus));
                }));
    };
    // The last argument is the field whose cell gets the focus in the new row. It should name a
    // column the grid shows; for one it does not show, AddDetailRow focuses the grid without
    // choosing a cell.
    add(AddPersonnelButton, PersonnelSDS.get(), PersonnelGrid, "CONTACT_PERSON");
    add(AddContractButton, ContractSDS.get(), ContractGrid, "CONTRACT_CODE");
    add(AddNoteButton, NoteSDS.get(), NoteGrid, "EMPLOYER_NOTE");
    add(AddWorksiteButton, WorksiteSDS.get(), WorksiteGrid, "WORKSITE_CODE");
    add(AddFlagButton, FlagSDS.get(), FlagGrid, "EMPLOYER_FLAG");
    connect(EmployeeReportButton, &QPushButton::clicked, this, ShowingErrors([this] {
                if (!HasEmployer() || !RecordScreenHost().SelectPrinterJob(QStringLiteral("Reports")))
                    return;
                // The printer is set up after the person has confirmed the "Reports" job. Full
                // page mode puts the painter's origin at the corner of the paper and not inside
                // the printer's margins.
                QPrinter printer;
                printer.setPageSize(QPageSize(QPageSize::Letter));
                printer.setFullPage(true);
                PrintEmployeeReport(printer);
            }));
    // ShowingErrors returns a callable, and the trailing parentheses run it at once. An error
    // while this page is set up is thus kept from leaving the constructor, and the rest of the
    // screen is still built.
    ShowingErrors([this] { SetUpWebAccountPage(); })();
    SetUpDocuments();
    ShowingErrors([this] { BuildSpareFields(); })();
    FieldPopup = new TFieldPopup(this, [this](QWidget* control) {
        ShowingErrors([this, control] { ShowMessage(DatabaseFieldInfoText(this, control)); })();
    });
    // Connected after all the pages have been inserted, since inserting tabs can change the
    // current index and would run PageChanged on a half-built screen.
    connect(MainPageControl, &QTabWidget::currentChanged, this, ShowingErrors([this] { PageChanged(); }));
    resize(900, 620);
}

// Members are destroyed after this body but before the QWidget base deletes its child controls.
// Grids and edits therefore outlive the data sets and sources the form owns, and each has to be
// detached here.
TORVUEXPAdvancedEmployerForm::~TORVUEXPAdvancedEmployerForm() {
    // While the grids and splitters still stand.
    LayoutPropertySaver->OwnerDestroying();
    // Null when SetUpDocuments failed. It is stopped before its master source is taken away.
    if (DocumentManager) {
        DocumentManager->SetActive(false);
        DocumentManager->MasterSource = nullptr;
    }
    NoticeMemo->SetActive(false);
    NoticeMemo->SetDataset(nullptr);
    NoticeMemo->SetNotesDataset(nullptr);
    // The controls let go of the screen's sources before the data sets go.
    for (TtvnDBGrid* grid : {OtherOfficeGrid, PersonnelGrid, ContractGrid, BondGrid, NoteGrid, WorksiteGrid, WorksiteContactGrid,
                             EmployeeGrid, FlagGrid, RequestGrid, NoRehireGrid})
        grid->SetDataSource(nullptr);
    // Found by type because several of the edits made in BuildPages are not kept in a member. A
    // new kind of data-bound control needs a loop like these three.
    for (TDBPictureEdit* edit : findChildren<TDBPictureEdit*>())
        edit->SetDataSource(nullptr);
    for (TDBCheckBox* check : findChildren<TDBCheckBox*>())
        check->SetDataSource(nullptr);
    for (TDBComboBox* combo : findChildren<TDBComboBox*>())
        combo->SetDataSource(nullptr);
    // The links hold references to the detail sets and to PrimaryDataSource, so they go while both
    // still exist.
    detailLinks_.clear();
    // PrimaryDataSource comes from the base class and outlives EmployerSDS, so it must not keep
    // pointing at it.
    PrimaryDataSource->SetDataSet(nullptr);
}

// Creates the employer set, its thirteen detail sets, a source for ten or more grids and pages,
// and the links that tie them to the employer. Nothing is opened here; LoadEmployer does that. The
// event handlers are attached last, in an order that matters.
void TORVUEXPAdvancedEmployerForm::BuildDataSets() {
    EmployerSDS = DetailSet(QStringLiteral("EmployerSDS"),
                            QStringLiteral("Select * from EMPLOYER\nwhere EMPLOYER_CODE = :EMPLOYER_CODE\nORDER BY EMPLOYER_CODE"),
                            QStringLiteral("EMPLOYER"));
    // The key of an employer is the code a person chooses, not a number, so the generator that
    // DetailSet turned on is switched off again. The contract, worksite and custom sets below do
    // the same.
    EmployerSDS->TableList().Items(0)->SetGeneratorType(gtNoGenerator);
    PrimaryDataSource->SetDataSet(EmployerSDS.get());
    // A changed code goes through the code button only; the field is never typed.
    EmployerSDS->AfterOpen = [](TDataSet& ds) {
        // Done after each opening because the fields are looked up in the opened set. The same
        // data set serves the single record and the grid view, so the code is read-only in both.
        if (TField* code = ds.FindField(kCode))
            code->SetReadOnly(true);
    };

    // The main office is an ordinary EMPLOYER_OFFICE row told apart by its type. It is edited on
    // the Basic Info page, while OtherOfficeSDS lists the rows of other types on the offices page.
    MainOfficeSDS = DetailSet(QStringLiteral("MainOfficeSDS"),
                              QStringLiteral("Select * from EMPLOYER_OFFICE\nwhere EMPLOYER_CODE = :EMPLOYER_CODE\n"
                                             "and OFFICE_TYPE_CODE = 'MAIN OFFICE'"),
                              QStringLiteral("EMPLOYER_OFFICE"));
    OtherOfficeSDS = DetailSet(QStringLiteral("OtherOfficeSDS"),
                               QStringLiteral("Select * from EMPLOYER_OFFICE\nwhere EMPLOYER_CODE = :EMPLOYER_CODE\n"
                                              "and OFFICE_TYPE_CODE <> 'MAIN OFFICE'\nORDER BY OFFICE_TYPE_CODE"),
                               QStringLiteral("EMPLOYER_OFFICE"));
    // EMPLOYER_CONTACT feeds two lists. A contact whose WORKSITE_CODE is null or empty is
    // personnel of the employer; one with a code such as W1 appears among the worksite contacts
    // instead. COALESCE is needed because comparing a null with '' is never true in SQL.
    PersonnelSDS = DetailSet(QStringLiteral("PersonnelSDS"),
                             QStringLiteral("Select * from EMPLOYER_CONTACT\nwhere EMPLOYER_CODE = :EMPLOYER_CODE\n"
                                            "and COALESCE(WORKSITE_CODE,'') = ''\nORDER BY CONTACT_PERSON"),
                             QStringLiteral("EMPLOYER_CONTACT"));
    ContractSDS = DetailSet(QStringLiteral("ContractSDS"),
                            QStringLiteral("Select * from EMPLOYER_CONTRACT\nwhere EMPLOYER_CODE = :EMPLOYER_CODE\nORDER BY CONTRACT_CODE"),
                            QStringLiteral("EMPLOYER_CONTRACT"));
    ContractSDS->TableList().Items(0)->SetGeneratorType(gtNoGenerator);
    BondSDS = DetailSet(QStringLiteral("BondSDS"),
                        QStringLiteral("Select * from EMPLOYER_BOND\nwhere EMPLOYER_CODE = :EMPLOYER_CODE\nORDER BY BOND_TABLE_ID"),
                        QStringLiteral("EMPLOYER_BOND"));
    NoteSDS = DetailSet(QStringLiteral("NoteSDS"),
                        QStringLiteral("Select * from EMPLOYER_NOTE\nwhere EMPLOYER_CODE = :EMPLOYER_CODE\n"
                                       "ORDER BY NOTE_DATE DESC, EMPLOYER_NOTE_TABLE_ID DESC"),
                        QStringLiteral("EMPLOYER_NOTE"));
    WorksiteSDS = DetailSet(QStringLiteral("WorksiteSDS"),
                            QStringLiteral("Select * from WORKSITE\nwhere EMPLOYER_CODE = :EMPLOYER_CODE\nORDER BY WORKSITE_CODE"),
                            QStringLiteral("WORKSITE"));
    WorksiteSDS->TableList().Items(0)->SetGeneratorType(gtNoGenerator);
    WorksiteContactSDS = DetailSet(QStringLiteral("WorksiteContactSDS"),
                                   QStringLiteral("Select * from EMPLOYER_CONTACT\nwhere EMPLOYER_CODE = :EMPLOYER_CODE\n"
                                                  "and COALESCE(Worksite_Code,'') <> ''\nORDER BY WORKSITE_CODE, CONTACT_PERSON"),
                                   QStringLiteral("EMPLOYER_CONTACT"));
    // With no table named for writing, DetailSet marks MEMBER as ignored, and the set is also made
    // read-only. Members are changed on their own screen, which EmployeeGridDblClick opens.
    EmployeesSDS = DetailSet(QStringLiteral("EmployeesSDS"),
                             QStringLiteral("Select M.MEMBER_TABLE_ID, M.LAST_NAME, M.FIRST_NAME, M.MI, M.JOB_CLASS_CODE, M.CITY\n"
                                            "from MEMBER M\nwhere M.EMPLOYER_CODE = :EMPLOYER_CODE\n"
                                            "ORDER BY M.LAST_NAME, M.FIRST_NAME, M.MI"),
                             QString());
    EmployeesSDS->SetReadOnly(true);
    FlagSDS = DetailSet(QStringLiteral("FlagSDS"),
                        QStringLiteral("Select * from EMPLOYER_FLAG\nwhere EMPLOYER_CODE = :EMPLOYER_CODE\nORDER BY EMPLOYER_FLAG"),
                        QStringLiteral("EMPLOYER_FLAG"));
    RequestsSDS = DetailSet(QStringLiteral("RequestsSDS"),
                            QStringLiteral("Select R.JOB_REQUEST_TABLE_ID, R.JOB_REQUEST_ID, R.REQUEST_DATE, R.REQUEST_STATUS_CODE, R.JOB_CLASS_CODE, R.BOOK_NAME,\n"
                                           "R.POSITIONS_REQUESTED, R.POSITIONS_FILLED\nfrom JOB_REQUEST R\n"
                                           "where R.EMPLOYER_CODE = :EMPLOYER_CODE\nORDER BY Request_Date DESC"),
                            QString());
    RequestsSDS->SetReadOnly(true);
    // Lists past employments with this employer that carry NO_REHIRE = 'T'. The join supplies the
    // member's name, and a person with two such employments appears twice, once for each history
    // row.
    NoRehireSDS = DetailSet(QStringLiteral("NoRehireSDS"),
                            QStringLiteral("Select H.EMPLOYMENT_HISTORY_TABLE_ID, M.LAST_NAME, M.FIRST_NAME, H.START_DATE,\n"
                                           "H.TERMINATION_EFFECTIVE_DATE, H.TERMINATION_REASON_CODE, H.TERMINATION_COMMENT\n"
                                           "from EMPLOYMENT_HISTORY H\njoin MEMBER M on M.MEMBER_TABLE_ID = H.MEMBER_TABLE_ID\n"
                                           "where H.EMPLOYER_CODE = :EMPLOYER_CODE and H.NO_REHIRE = 'T'\nORDER BY M.LAST_NAME, M.FIRST_NAME"),
                            QString());
    NoRehireSDS->SetReadOnly(true);
    CustomSDS = DetailSet(QStringLiteral("EmployerCustomSDS"),
                          QStringLiteral("Select * from EMPLOYER_CUSTOM\nwhere EMPLOYER_CODE = :EMPLOYER_CODE"),
                          QStringLiteral("EMPLOYER_CUSTOM"));
    CustomSDS->TableList().Items(0)->SetGeneratorType(gtNoGenerator);

    const auto source = [](TtvnSQLDataSet& ds) { return std::make_unique<TDataSource>(&ds); };
    MainOfficeSource = source(*MainOfficeSDS);
    OtherOfficeSource = source(*OtherOfficeSDS);
    PersonnelSource = source(*PersonnelSDS);
    ContractSource = source(*ContractSDS);
    BondSource = source(*BondSDS);
    NoteSource = source(*NoteSDS);
    WorksiteSource = source(*WorksiteSDS);
    WorksiteContactSource = source(*WorksiteContactSDS);
    EmployeesSource = source(*EmployeesSDS);
    FlagSource = source(*FlagSDS);
    RequestsSource = source(*RequestsSDS);
    NoRehireSource = source(*NoRehireSDS);
    CustomSource = source(*CustomSDS);

    // Each link feeds the employer's code to the :EMPLOYER_CODE parameter of its detail set.
    // CustomSDS has to stay last: PageChanged requeries it as detailLinks_.back(). A new detail
    // set goes before it, and if it can be edited also into EditableDetails.
    for (TtvnSQLDataSet* detail : {MainOfficeSDS.get(), OtherOfficeSDS.get(), PersonnelSDS.get(), ContractSDS.get(),
                                   BondSDS.get(), NoteSDS.get(), WorksiteSDS.get(), WorksiteContactSDS.get(), FlagSDS.get(),
                                   EmployeesSDS.get(), RequestsSDS.get(), NoRehireSDS.get(), CustomSDS.get()})
        detailLinks_.push_back(std::make_unique<TMasterParamsLink>(*detail, PrimaryDataSource, QStringList{kCode}));

    // Without this type a main office entered on the Basic Info page would not match the where
    // clause of MainOfficeSDS and would be missing there at the next load.
    MainOfficeSDS->OnNewRecord = [](TDataSet& ds) { ds.FieldByName(QStringLiteral("OFFICE_TYPE_CODE"))->SetAsString(kMainOffice); };
    NoteSDS->OnNewRecord = [](TDataSet& ds) {
        // A new note starts with today's date and with both notice flags off, stored as 'F' and
        // not left null.
        ds.FieldByName(QStringLiteral("NOTE_DATE"))->SetAsDate(QDate::currentDate());
        ds.FieldByName(QStringLiteral("HOT"))->SetAsString(QStringLiteral("F"));
        ds.FieldByName(QStringLiteral("PRIORITY"))->SetAsString(QStringLiteral("F"));
    };
    WorksiteSDS->OnNewRecord = [](TDataSet& ds) { ds.FieldByName(QStringLiteral("INACTIVE_RECORD"))->SetAsString(QStringLiteral("F")); };
    // Throwing from BeforePost stops the post, wherever it was started from: the grid, Save or a
    // move to another employer. WorksiteMayPost has already told the person why, hence the silent
    // EAbort.
    WorksiteSDS->BeforePost = [this](TDataSet&) {
        if (!WorksiteMayPost())
            throw EAbort();
    };
    // Every new detail row belongs to the employer shown.
    for (TtvnSQLDataSet* detail : EditableDetails()) {
        // Wraps the handlers assigned above: the capture copies the old handler before the
        // assignment replaces it, and sets without one hold an empty function, hence the test. A
        // handler assigned to one of these sets after this loop would replace the wrapper, and its
        // new rows would lose the employer's code.
        detail->OnNewRecord = [this, own = detail->OnNewRecord](TDataSet& ds) {
            ds.FieldByName(kCode)->SetAsString(CurrentEmployerCode());
            if (own)
                own(ds);
        };
    }
    // The notice line follows the notes as they are written.
    NoteSDS->AfterPost = [this](TDataSet&) { NoticeMemo->Refresh(); };
}

// Makes the pages and their bound controls, then the side buttons, the columns of the grid view,
// the layout saver and the notice line. Object names given here are part of the saved layout,
// because the saver's items refer to controls by name.
void TORVUEXPAdvancedEmployerForm::BuildPages() {
    MainPageControl->setTabText(MainPageControl->indexOf(TabSheet1), QStringLiteral("Basic Info"));
    auto* basic = new QHBoxLayout(TabSheet1);
    auto* employerBox = new QGroupBox(QStringLiteral("Employer"), TabSheet1);
    auto* employerForm = new QFormLayout(employerBox);
    auto* codeRow = new QWidget(employerBox);
    auto* codeLayout = new QHBoxLayout(codeRow);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    EmployerCodeEdit = new TDBPictureEdit(codeRow);
    EmployerCodeEdit->setObjectName(QStringLiteral("EmployerCodeEdit"));
    EmployerCodeEdit->SetDataSource(PrimaryDataSource);
    EmployerCodeEdit->SetDataField(kCode);
    // The code is shown but not typed here. CodeButton beside it leads to CodeButtonClick, which
    // has TEmployerRecord change the code and then loads the employer again.
    EmployerCodeEdit->SetReadOnly(true);
    CodeButton = Button(codeRow, QStringLiteral("CodeButton"), QStringLiteral("..."), QStringLiteral("Change the employer code"));
    CodeButton->setFixedWidth(28);
    codeLayout->addWidget(EmployerCodeEdit, 1);
    codeLayout->addWidget(CodeButton);
    employerForm->addRow(QStringLiteral("Employer Code"), codeRow);
    PublishedNameEdit = Edit(employerBox, employerForm, PrimaryDataSource, QStringLiteral("Employer Name"),
                             QStringLiteral("PUBLISHED_NAME"), QStringLiteral("PublishedNameEdit"));
    auto* status = new TDBComboBox(employerBox);
    status->setObjectName(QStringLiteral("StatusCombo"));
    status->addItems({QStringLiteral("Active"), QStringLiteral("Inactive"), QStringLiteral("Pending")});
    status->SetDataSource(PrimaryDataSource);
    status->SetDataField(QStringLiteral("EMPLOYER_STATUS_CODE"));
    StatusCombo = status;
    employerForm->addRow(QStringLiteral("Status"), status);
    Edit(employerBox, employerForm, PrimaryDataSource, QStringLiteral("Owner"), QStringLiteral("OWNER"), QStringLiteral("OwnerEdit"));
    Edit(employerBox, employerForm, PrimaryDataSource, QStringLiteral("Union Rep."), QStringLiteral("UNION_REPRESENTATIVE"),
         QStringLiteral("UnionRepEdit"));
    Edit(employerBox, employerForm, PrimaryDataSource, QStringLiteral("Home Local"), QStringLiteral("HOME_LOCAL_NUMBER"),
         QStringLiteral("HomeLocalEdit"));
    Edit(employerBox, employerForm, PrimaryDataSource, QStringLiteral("Fed. Tax ID"), QStringLiteral("TAX_ID_STRING"),
         QStringLiteral("TaxIdEdit"));
    Edit(employerBox, employerForm, PrimaryDataSource, QStringLiteral("License #"), QStringLiteral("LICENSE_NUMBER"),
         QStringLiteral("LicenseEdit"));
    Edit(employerBox, employerForm, PrimaryDataSource, QStringLiteral("E-mail"), QStringLiteral("EMAIL_ADDRESS"),
         QStringLiteral("EmailEdit"));
    Edit(employerBox, employerForm, PrimaryDataSource, QStringLiteral("Website"), QStringLiteral("EMPLOYER_WEBSITE"),
         QStringLiteral("WebsiteEdit"));
    auto* archived = new TDBCheckBox(QStringLiteral("Archived"), employerBox);
    archived->setObjectName(QStringLiteral("InactiveCheck"));
    archived->SetDataSource(PrimaryDataSource);
    archived->SetDataField(QStringLiteral("INACTIVE_RECORD"));
    employerForm->addRow(QString(), archived);
    auto* nonContract = new TDBCheckBox(QStringLiteral("Non-union (non-contract) employer"), employerBox);
    nonContract->setObjectName(QStringLiteral("NonContractCheck"));
    nonContract->SetDataSource(PrimaryDataSource);
    nonContract->SetDataField(QStringLiteral("NON_CONTRACT"));
    employerForm->addRow(QString(), nonContract);
    basic->addWidget(employerBox, 1);

    auto* officeBox = new QGroupBox(QStringLiteral("Main Office"), TabSheet1);
    auto* officeForm = new QFormLayout(officeBox);
    TDataSource* office = MainOfficeSource.get();
    Address1Edit = Edit(officeBox, officeForm, office, QStringLiteral("Address"), QStringLiteral("ADDRESS_1"), QStringLiteral("Address1Edit"));
    Address2Edit = Edit(officeBox, officeForm, office, QString(), QStringLiteral("ADDRESS_2"), QStringLiteral("Address2Edit"));
    CityEdit = Edit(officeBox, officeForm, office, QStringLiteral("City"), QStringLiteral("CITY"), QStringLiteral("CityEdit"));
    // The state is looked up in STATE; a code not in the list may still be typed.
    StateLookup = new TDBLookupCombo(QStringLiteral("STATE"), QStringLiteral("STATE_CODE"), QString(), officeBox);
    StateLookup->setObjectName(QStringLiteral("StateLookup"));
    StateEdit = StateLookup->Edit();
    StateEdit->setObjectName(QStringLiteral("StateEdit"));
    StateEdit->SetDataSource(office);
    StateEdit->SetDataField(QStringLiteral("STATE_PROV"));
    officeForm->addRow(QStringLiteral("State"), StateLookup);
    ZipEdit = Edit(officeBox, officeForm, office, QStringLiteral("Zip"), QStringLiteral("ZIP"), QStringLiteral("ZipEdit"));
    PhoneEdit = Edit(officeBox, officeForm, office, QStringLiteral("Phone"), QStringLiteral("PHONE"), QStringLiteral("PhoneEdit"));
    FaxEdit = Edit(officeBox, officeForm, office, QStringLiteral("Fax"), QStringLiteral("OFFICE_FAX"), QStringLiteral("FaxEdit"));
    basic->addWidget(officeBox, 1);

    const auto page = [this](const QString& caption, const QString& name) {
        auto* widget = new QWidget();
        widget->setObjectName(name);
        // New pages go in just before TableView, so tabs appear in the order they are made and the
        // base's table page stays behind them. The web and documents pages are inserted the same
        // way later.
        MainPageControl->insertTab(MainPageControl->indexOf(TableView), widget, caption);
        return widget;
    };
    OfficesPage = page(QStringLiteral("Offices && Personnel"), QStringLiteral("OfficesPage"));
    // "Other Offices" above the personnel, on a splitter with the designed height to return to.
    OfficesSplitter = PageSplitter(OfficesPage, QStringLiteral("OfficesSplitter"));
    QVBoxLayout* otherOffices = Pane(OfficesSplitter, QStringLiteral("OtherOfficesPanel"));
    QWidget* otherOfficesPane = otherOffices->parentWidget();
    otherOffices->addWidget(new QLabel(QStringLiteral("Other Offices"), otherOfficesPane));
    OtherOfficeGrid = Grid(otherOfficesPane, QStringLiteral("OtherOfficeGrid"), OtherOfficeSource.get(),
                           {"OFFICE_TYPE_CODE\t14\tOffice Type", "ADDRESS_1\t22\tAddress", "CITY\t14\tCity",
                            "STATE_PROV\t4\tState", "ZIP\t8\tZip", "PHONE\t12\tPhone"});
    otherOffices->addWidget(OtherOfficeGrid, 1);
    QVBoxLayout* offices = Pane(OfficesSplitter);
    QWidget* personnelPane = offices->parentWidget();
    offices->addWidget(new QLabel(QStringLiteral("Personnel"), personnelPane));
    PersonnelGrid = Grid(personnelPane, QStringLiteral("PersonnelGrid"), PersonnelSource.get(),
                         {"CONTACT_PERSON\t22\tName", "TITLE_POSITION_CODE\t14\tTitle", "CONTACT_PHONE\t12\tPhone",
                          "CONTACT_CELL\t12\tCell", "EMAIL\t22\tE-mail"});
    offices->addWidget(PersonnelGrid, 1);
    auto* personnelButtons = new QHBoxLayout;
    AddPersonnelButton = Button(personnelPane, QStringLiteral("AddPersonnelButton"), QStringLiteral("Add"));
    ContactButton = Button(personnelPane, QStringLiteral("ContactButton"), QStringLiteral("Contact..."),
                           QStringLiteral("Name the contact, from the membership or by hand"));
    personnelButtons->addWidget(AddPersonnelButton);
    personnelButtons->addWidget(ContactButton);
    personnelButtons->addStretch();
    offices->addLayout(personnelButtons);

    ContractsPage = page(QStringLiteral("Contracts"), QStringLiteral("ContractsPage"));
    // The contracts above the bonds, on a splitter with the designed height to return to.
    ContractsSplitter = PageSplitter(ContractsPage, QStringLiteral("ContractsSplitter"));
    QVBoxLayout* contracts = Pane(ContractsSplitter, QStringLiteral("ContractsPanel"));
    QWidget* contractsPane = contracts->parentWidget();
    ContractGrid = Grid(contractsPane, QStringLiteral("ContractGrid"), ContractSource.get(),
                        {"CONTRACT_CODE\t12\tContract", "VARIANT_CODE\t10\tVariant", "INACTIVE_CONTRACT\t6\tInactive",
                         "CONTRACT_EXPIRE_DATE\t10\tExpires", "NOTIFY_DATE\t10\tNotify", "REP_NAME\t16\tRep."});
    contracts->addWidget(ContractGrid, 1);
    AddContractButton = Button(contractsPane, QStringLiteral("AddContractButton"), QStringLiteral("Add"));
    contracts->addWidget(AddContractButton, 0, Qt::AlignLeft);
    QVBoxLayout* bonds = Pane(ContractsSplitter);
    QWidget* bondsPane = bonds->parentWidget();
    bonds->addWidget(new QLabel(QStringLiteral("Bonds"), bondsPane));
    BondGrid = Grid(bondsPane, QStringLiteral("BondGrid"), BondSource.get(),
                    {"CONTRACT_CODE\t12\tContract", "BOND_TYPE_CODE\t10\tType", "BOND_NUMBER\t12\tNumber",
                     "BOND_AMOUNT\t10\tAmount", "BOND_EXPIRATION_DATE\t10\tExpires"});
    bonds->addWidget(BondGrid, 1);
    SizeSplitters = new TDefaultSizeSplitters(this);
    // The numbers are the designed heights of the upper panes, the other offices and the
    // contracts. The saver keeps the heights a person has chosen under SizeSplitters.UpperHeights.
    SizeSplitters->Add(OfficesSplitter, 219);
    SizeSplitters->Add(ContractsSplitter, 269);
    SizeSplitters->setObjectName(QStringLiteral("SizeSplitters"));

    NotesPage = page(QStringLiteral("Notes"), QStringLiteral("NotesPage"));
    auto* notes = new QVBoxLayout(NotesPage);
    NoteGrid = Grid(NotesPage, QStringLiteral("NoteGrid"), NoteSource.get(),
                    {"NOTE_DATE\t10\tDate", "EMPLOYER_NOTE\t40\tNote", "PRIORITY\t6\tNotice", "HOT\t4\tHot",
                     "CONTRACT_CODE\t10\tContract", "WORKSITE_CODE\t10\tWorksite"});
    notes->addWidget(NoteGrid, 1);
    AddNoteButton = Button(NotesPage, QStringLiteral("AddNoteButton"), QStringLiteral("Add"));
    notes->addWidget(AddNoteButton, 0, Qt::AlignLeft);

    WorksitesPage = page(QStringLiteral("Worksites"), QStringLiteral("WorksitesPage"));
    auto* sites = new QVBoxLayout(WorksitesPage);
    WorksiteGrid = Grid(WorksitesPage, QStringLiteral("WorksiteGrid"), WorksiteSource.get(),
                        {"WORKSITE_CODE\t12\tWorksite", "WORKSITE_DESCRIPTION\t22\tDescription", "ADDRESS_1\t20\tAddress",
                         "CITY\t12\tCity", "STATE_PROV\t4\tState", "INACTIVE_RECORD\t6\tInactive"});
    sites->addWidget(WorksiteGrid, 1);
    auto* siteButtons = new QHBoxLayout;
    AddWorksiteButton = Button(WorksitesPage, QStringLiteral("AddWorksiteButton"), QStringLiteral("Add"));
    siteButtons->addWidget(AddWorksiteButton);
    siteButtons->addStretch();
    sites->addLayout(siteButtons);
    sites->addWidget(new QLabel(QStringLiteral("Worksite Contacts"), WorksitesPage));
    WorksiteContactGrid = Grid(WorksitesPage, QStringLiteral("WorksiteContactGrid"), WorksiteContactSource.get(),
                               {"WORKSITE_CODE\t12\tWorksite", "CONTACT_PERSON\t22\tName", "CONTACT_PHONE\t12\tPhone",
                                "EMAIL\t22\tE-mail"});
    sites->addWidget(WorksiteContactGrid, 1);

    EmployeesPage = page(QStringLiteral("Employees"), QStringLiteral("EmployeesPage"));
    auto* employees = new QVBoxLayout(EmployeesPage);
    EmployeeGrid = Grid(EmployeesPage, QStringLiteral("EmployeeGrid"), EmployeesSource.get(),
                        {"LAST_NAME\t18\tLast Name", "FIRST_NAME\t14\tFirst Name", "MI\t3\tMI", "JOB_CLASS_CODE\t10\tClass",
                         "CITY\t14\tCity"});
    EmployeeGrid->SetReadOnly(true);
    employees->addWidget(EmployeeGrid, 1);
    auto* employeeButtons = new QHBoxLayout;
    EmployeeReportButton = Button(EmployeesPage, QStringLiteral("EmployeeReportButton"), QStringLiteral("Report"));
    EmployeeCountButton = Button(EmployeesPage, QStringLiteral("EmployeeCountButton"), QStringLiteral("Count"));
    EmployeeSortCombo = new QComboBox(EmployeesPage);
    EmployeeSortCombo->setObjectName(QStringLiteral("EmployeeSortCombo"));
    // The order counts: PrintEmployeeReport sorts by name when index 1 is chosen and by start date
    // otherwise.
    EmployeeSortCombo->addItems({QStringLiteral("Start Date"), QStringLiteral("Name")});
    employeeButtons->addWidget(EmployeeReportButton);
    employeeButtons->addWidget(EmployeeCountButton);
    employeeButtons->addWidget(new QLabel(QStringLiteral("Sort By:"), EmployeesPage));
    employeeButtons->addWidget(EmployeeSortCombo);
    employeeButtons->addStretch();
    employees->addLayout(employeeButtons);

    FlagsPage = page(QStringLiteral("Type Flags"), QStringLiteral("FlagsPage"));
    auto* flags = new QVBoxLayout(FlagsPage);
    FlagGrid = Grid(FlagsPage, QStringLiteral("FlagGrid"), FlagSource.get(), {"EMPLOYER_FLAG\t20\tType Flag"});
    // Called once FlagGrid exists, as it is the last of the six grids that get lookup columns.
    // Called any earlier, it would reach a grid that has not been made.
    InstallLookupColumns();
    flags->addWidget(FlagGrid, 1);
    AddFlagButton = Button(FlagsPage, QStringLiteral("AddFlagButton"), QStringLiteral("Add"));
    flags->addWidget(AddFlagButton, 0, Qt::AlignLeft);

    SparePage = page(QStringLiteral("Custom Local Fields"), QStringLiteral("SparePage"));
    auto* spare = new QHBoxLayout(SparePage);
    spare->setContentsMargins(6, 3, 6, 3);
    spare->setSpacing(6);
    // The boxes of custom fields are only created here. BuildSpareFields fills them at the end of
    // the constructor, and CustomSource supplies their values.
    SpareBoxes = new TSpareFieldBoxes(SparePage, QStringLiteral("EMPLOYER_CUSTOM"), CustomSource.get(), 11);
    for (QGroupBox* box : SpareBoxes->Boxes) {
        box->setFixedSize(180, 564);
        spare->addWidget(box, 0, Qt::AlignTop);
    }
    spare->addStretch(1);
    // The fields are dressed again after each opening, which happens with each employer loaded and
    // each time this page is entered.
    CustomSDS->AfterOpen = [this](TDataSet&) { SpareBoxes->DressFields(); };

    // The caption follows the spelling of the country the program is set up for.
    RequestsPage = page(RecordScreenHost().IsCanada() ? QStringLiteral("Labour Requests") : QStringLiteral("Labor Requests"),
                        QStringLiteral("RequestsPage"));
    auto* requests = new QVBoxLayout(RequestsPage);
    RequestGrid = Grid(RequestsPage, QStringLiteral("RequestGrid"), RequestsSource.get(),
                       {"JOB_REQUEST_ID\t10\tRequest", "REQUEST_DATE\t10\tDate", "REQUEST_STATUS_CODE\t10\tStatus",
                        "JOB_CLASS_CODE\t10\tClass", "BOOK_NAME\t10\tBook", "POSITIONS_REQUESTED\t8\tWanted",
                        "POSITIONS_FILLED\t8\tFilled"});
    RequestGrid->SetReadOnly(true);
    requests->addWidget(RequestGrid, 1);

    NoRehirePage = page(QStringLiteral("No Rehires"), QStringLiteral("NoRehirePage"));
    auto* noRehire = new QVBoxLayout(NoRehirePage);
    NoRehireGrid = Grid(NoRehirePage, QStringLiteral("NoRehireGrid"), NoRehireSource.get(),
                        {"LAST_NAME\t16\tLast Name", "FIRST_NAME\t12\tFirst Name", "START_DATE\t10\tStarted",
                         "TERMINATION_EFFECTIVE_DATE\t10\tTerminated", "TERMINATION_REASON_CODE\t10\tReason",
                         "TERMINATION_COMMENT\t24\tComment"});
    NoRehireGrid->SetReadOnly(true);
    noRehire->addWidget(NoRehireGrid, 1);

    // The screen's own buttons under the base's.
    auto* right = static_cast<QVBoxLayout*>(RightPanel->layout());
    // The screen's own controls are put where QueryPanel stood and push it down. If it was at
    // index 5, the six buttons take 5 to 10, the two check boxes 11 and 12, and the panel ends at
    // 13, where it is hidden.
    const int at = right->indexOf(QueryPanel);
    int position = at;
    const auto side = [&](const QString& name, const QString& caption, const QString& hint = {}) {
        QPushButton* button = Button(RightPanel, name, caption, hint);
        right->insertWidget(position++, button);
        return button;
    };
    LetterButton = side(QStringLiteral("LetterButton"), QStringLiteral("Lette&r"), QStringLiteral("Print a form letter for this record"));
    MergeButton = side(QStringLiteral("MergeButton"), QStringLiteral("Merge"));
    NotificationButton = side(QStringLiteral("NotificationButton"), QStringLiteral("Notification"));
    ReportButton = side(QStringLiteral("ReportButton"), QStringLiteral("Report"));
    NewRequestButton = side(QStringLiteral("NewRequestButton"), QStringLiteral("New Rqst"));
    EnvelopeButton = side(QStringLiteral("EnvelopeButton"), QStringLiteral("Envelope"));
    GridViewCB = new QCheckBox(QStringLiteral("Grid View"), RightPanel);
    GridViewCB->setObjectName(QStringLiteral("GridViewCB"));
    GridViewCB->setToolTip(QStringLiteral("Check here to allow viewing of multiple records"));
    right->insertWidget(position++, GridViewCB);
    ActiveOnlyCB = new QCheckBox(QStringLiteral("Active Only"), RightPanel);
    ActiveOnlyCB->setObjectName(QStringLiteral("ActiveOnlyCB"));
    right->insertWidget(position++, ActiveOnlyCB);
    QueryPanel->hide();
    // Room for the captions of the screen's own buttons and switches.
    RightPanel->setFixedWidth(ScaleToZoom(104));

    // The grid view lists the employers by the fields of the Basic Info page; the person chooses
    // among them, and a title click lists the employers by that column.
    MainGrid->setObjectName(QStringLiteral("MainGrid"));
    // These columns are also the list of allowed sort fields: EmployerListColumn looks names up
    // among them, and the match goes into an ORDER BY. A column added here must therefore be a
    // real field of EMPLOYER.
    MainGrid->SetSelected({"EMPLOYER_CODE\t12\tEmployer Code", "PUBLISHED_NAME\t24\tEmployer Name",
                           "EMPLOYER_STATUS_CODE\t8\tStatus", "OWNER\t16\tOwner", "UNION_REPRESENTATIVE\t16\tUnion Rep.",
                           "HOME_LOCAL_NUMBER\t6\tHome Local", "TAX_ID_STRING\t12\tFed. Tax ID",
                           "LICENSE_NUMBER\t12\tLicense #", "EMAIL_ADDRESS\t20\tE-mail", "EMPLOYER_WEBSITE\t20\tWebsite",
                           "INACTIVE_RECORD\t6\tArchived", "NON_CONTRACT\t6\tNon-union"});
    MainGrid->Loaded();
    MainGrid->OnTitleButtonClick = [this](QObject*, const QString& fieldName) {
        ShowingErrors([this, fieldName] { MainGridTitleClick(fieldName); })();
    };

    LayoutPropertySaver = new TNoSecurityPropertySaver(this);
    LayoutPropertySaver->setObjectName(QStringLiteral("LayoutPropertySaver"));
    // The grids of pages not shown, or disabled while no employer is loaded, are kept as well.
    LayoutPropertySaver->SetDoVisibleObjectsOnly(false);
    // Each item is an object name and a property, so renaming a control or leaving it out here
    // loses its saved setting. EmployerSortOrder has no object name because it belongs to the form
    // itself.
    LayoutPropertySaver->SetItems({QStringLiteral("MainGrid.Selected"), QStringLiteral("OtherOfficeGrid.Selected"),
                                   QStringLiteral("PersonnelGrid.Selected"), QStringLiteral("ContractGrid.Selected"),
                                   QStringLiteral("BondGrid.Selected"), QStringLiteral("NoteGrid.Selected"),
                                   QStringLiteral("EmployeeGrid.Selected"), QStringLiteral("FlagGrid.Selected"),
                                   QStringLiteral("ActiveOnlyCB.Checked"), QStringLiteral("EmployerSortOrder"),
                                   QStringLiteral("SizeSplitters.UpperHeights")});
    LayoutPropertySaver->SetAutoLoad(alOnShow);
    // Storing at destruction reads the grids and splitters, which is why the destructor calls
    // OwnerDestroying before it detaches anything.
    LayoutPropertySaver->SetAutoStore(asOnDestroy);

    NoticeMemo->NoticeGroup = QStringLiteral("E");
    NoticeMemo->DatabaseName = ProgramDatabaseName();
    NoticeMemo->SetHotNoteFieldName(QStringLiteral("HOT"));
    NoticeMemo->SetPriorityNoteFieldName(QStringLiteral("PRIORITY"));
    NoticeMemo->SetNoteTextFieldName(QStringLiteral("EMPLOYER_NOTE"));
    // The notice line reads the employer's notes from NoteSDS, using the HOT and PRIORITY flags
    // named above. It is activated by LoadEmployer when an employer was found and refreshed after
    // each posted note.
    NoticeMemo->SetDataset(EmployerSDS.get());
    NoticeMemo->SetNotesDataset(NoteSDS.get());
    NoticeMemo->SetUseNotes(true);
    NoticeMemo->PreventAllNotePopups = true;
}

// --- loading -----------------------------------------------------------------------------------------

QString TORVUEXPAdvancedEmployerForm::CurrentEmployerCode() const {
    // An empty code means that no employer is loaded, either because the set is closed or because
    // the query found nothing. In the grid view the result is the code of the current row, which
    // GridViewCBClick relies on when it returns to the single record.
    if (!EmployerSDS->Active() || EmployerSDS->IsEmpty())
        return {};
    return EmployerSDS->FieldByName(kCode)->AsString();
}

// Guards the handlers that need an employer. It also holds in the grid view when a row is current,
// so UpdateButtonState tests the check box separately.
bool TORVUEXPAdvancedEmployerForm::HasEmployer() const { return !CurrentEmployerCode().isEmpty(); }

// The target is an employer's code or one of three words in capitals. SEARCH and SEARCHANDGO run
// the search dialog and leave the screen unchanged when nothing is chosen; NONE empties the
// screen. Other text is taken as a code.
void TORVUEXPAdvancedEmployerForm::GetEmpRecord(const QString& target) {
    QString code = target;
    if (target == QLatin1String("SEARCH") || target == QLatin1String("SEARCHANDGO")) {
        chosenCode_.clear();
        const bool chosen = target == QLatin1String("SEARCH") ? EmployerSearchDialog->Execute() : EmployerSearchDialog->SearchAndGo();
        if (!chosen || chosenCode_.isEmpty())
            return;
        code = chosenCode_;
    } else if (target == QLatin1String("NONE")) {
        // NONE takes the same path as a real load. As long as no employer has this code, the query
        // returns no row, and LoadEmployer then clears the details and disables the pages.
        code = QStringLiteral("-999");
    }
    LoadEmployer(code);
}

void TORVUEXPAdvancedEmployerForm::GetFormRecord(const QString& action, const QStringList& valueList) {
    // The way in for other screens. A list holding "EMPLOYER_CODE=AB12" loads AB12 whatever the
    // action says. Without a code the action has to be one of the two searches, in upper or lower
    // case; otherwise nothing happens.
    const QString code = ValueOfName(valueList, kCode).trimmed();
    if (!code.isEmpty())
        GetEmpRecord(code);
    else if (action.toUpper() == QLatin1String("SEARCH") || action.toUpper() == QLatin1String("SEARCHANDGO"))
        GetEmpRecord(action.toUpper());
}

void TORVUEXPAdvancedEmployerForm::EmployeeGridDblClick() {
    if (!EmployeesSDS->Active() || EmployeesSDS->IsEmpty())
        return;
    // The member is passed to the other screen as a name and value pair, for example
    // "MEMBER_TABLE_ID=57". The cast gives null when the screen was not opened or is no
    // TEntryForm, and the double click then does nothing more.
    const QString member = EmployeesSDS->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsString();
    if (auto* form = qobject_cast<TEntryForm*>(TFormUtility::ShowForm(QStringLiteral("TMemberForm"))))
        form->GetFormRecord(QStringLiteral("SEARCH"), {QStringLiteral("MEMBER_TABLE_ID=") + member});
}

// The job request screen belongs to the referral library above this one: it is reached by its class
// name and its operations by name.
void TORVUEXPAdvancedEmployerForm::NewRequestButtonClick() {
    if (!HasEmployer())
        return;
    QWidget* form = TFormUtility::ShowForm(QStringLiteral("TRequestForm"));
    // Stays false when the screen could not be opened, when it has no such method or when the
    // method reports that no request was made. In these cases this screen is brought back to the
    // front.
    bool made = false;
    if (form)
        QMetaObject::invokeMethod(form, "CreateNewRequest", Q_RETURN_ARG(bool, made), Q_ARG(QString, CurrentEmployerCode()),
                                  Q_ARG(QString, EmployerSDS->FieldByName(QStringLiteral("EMPLOYER_NAME"))->AsString()));
    if (!made) {
        raise();
        activateWindow();
    }
}

void TORVUEXPAdvancedEmployerForm::RequestGridDblClick() {
    if (!RequestsSDS->Active() || RequestsSDS->IsEmpty())
        return;
    // The key is read from the current row before the other screen is shown and handed to it as
    // text.
    const QString key = RequestsSDS->FieldByName(QStringLiteral("JOB_REQUEST_TABLE_ID"))->AsString();
    QWidget* form = TFormUtility::ShowForm(QStringLiteral("TRequestForm"));
    if (!form)
        return;
    // If the request screen is showing its list, it is switched away from it before the request is
    // loaded. A screen without the ListPageShowing method leaves the flag false, and the switch is
    // skipped.
    bool listShowing = false;
    QMetaObject::invokeMethod(form, "ListPageShowing", Q_RETURN_ARG(bool, listShowing));
    if (listShowing)
        QMetaObject::invokeMethod(form, "bbToggleClick");
    QMetaObject::invokeMethod(form, "GetReqRecord", Q_ARG(QString, key));
}

// Puts one employer on the screen, or none when the code is not found. Searching, inserting,
// merging, changing the code and leaving the grid view all end here, so a control that depends on
// the current employer has to be refreshed in this method.
void TORVUEXPAdvancedEmployerForm::LoadEmployer(const QString& code) {
    // Comes first: a post that fails throws, and the old employer then stays on the screen with
    // the edits still open.
    PostDetails();
    // Setting the box in code does not emit clicked, so GridViewCBClick does not run and the
    // switch back to the form has to be made here.
    if (GridViewCB->isChecked()) {
        GridViewCB->setChecked(false);
        FormBtnClick();
    }
    EmployerSDS->Close();
    // The grid view replaces the SQL of this same data set with a list of employers, so the single
    // record query is put back at each load, before its parameter is set.
    EmployerSDS->SetSQLText(QStringLiteral("Select * from EMPLOYER\nwhere EMPLOYER_CODE = :EMPLOYER_CODE\nORDER BY EMPLOYER_CODE"));
    EmployerSDS->QueryParams().ParamByName(kCode).SetAsString(code);
    EmployerSDS->Open();
    // The links take the code from the row just opened, so the details can be read only after the
    // employer.
    OpenDetails();
    const bool loaded = HasEmployer();
    for (QWidget* page : {TabSheet1, OfficesPage, ContractsPage, NotesPage, WorksitesPage, EmployeesPage, FlagsPage, SparePage,
                          RequestsPage, NoRehirePage})
        page->setEnabled(loaded);
    if (WebPage)
        WebPage->setEnabled(loaded);
    // With no manager the documents page was disabled for good in SetUpDocuments, and this test
    // keeps it so. A manager not yet started is left alone; PageChanged starts it when its page is
    // first shown.
    if (DocumentManager) {
        DocumentsPage->setEnabled(loaded);
        if (DocumentManager->Active())
            DocumentManager->RefreshDataSet();
    }
    NoticeMemo->SetActive(loaded);
    if (loaded)
        NoticeMemo->Refresh();
    if (WebEditorForm)
        WebEditorForm->Reload();
    // The contact shown belonged to the former employer, so the editor is emptied before the list
    // is filled with the new employer's contacts.
    if (EmployerContactWebUserEditorForm) {
        EmployerContactWebUserEditorForm->LoadEmployerContact(QVariant(), QString());
        FillWebPersonnelList();
    }
    UpdateButtonState();
}

// Runs each detail query again for the current employer, the read-only lists included.
void TORVUEXPAdvancedEmployerForm::OpenDetails() {
    for (const std::unique_ptr<TMasterParamsLink>& link : detailLinks_)
        link->Requery();
}

// The sets that can hold unsaved rows. PostDetails and CancelDetails walk this list, and
// BuildDataSets uses it to stamp the employer's code on new rows. The employee, request and no
// rehire lists are left out because they are read-only.
std::vector<TtvnSQLDataSet*> TORVUEXPAdvancedEmployerForm::EditableDetails() const {
    return {MainOfficeSDS.get(), OtherOfficeSDS.get(), PersonnelSDS.get(),        ContractSDS.get(), BondSDS.get(),
            NoteSDS.get(),       WorksiteSDS.get(),    WorksiteContactSDS.get(), FlagSDS.get(),   CustomSDS.get()};
}

// Writes the pending rows, the details first and the employer last. The first failure throws and
// ends the loop: sets before it are already written, while the failing one and those after it keep
// their edits. Callers rely on the throw to stop before they change records.
void TORVUEXPAdvancedEmployerForm::PostDetails() {
    for (TtvnSQLDataSet* ds : EditableDetails())
        if (ds->Active() && Editing(*ds))
            ds->Post();
    if (EmployerSDS->Active() && Editing(*EmployerSDS))
        EmployerSDS->Post();
}

void TORVUEXPAdvancedEmployerForm::CancelDetails() {
    // Drops only what is still being edited. Rows posted earlier, for instance by a page change or
    // an Add button, stay in the database.
    std::vector<TtvnSQLDataSet*> sets = EditableDetails();
    sets.push_back(EmployerSDS.get());
    for (TtvnSQLDataSet* ds : sets)
        if (ds->Active() && Editing(*ds))
            ds->Cancel();
}

bool TORVUEXPAdvancedEmployerForm::WorksiteMayPost() {
    // A code of blanks counts as missing. The method returns true only for a worksite with a code;
    // both answers to the question below return false, so the post is stopped either way.
    if (!WorksiteSDS->FieldByName(QStringLiteral("WORKSITE_CODE"))->AsString().trimmed().isEmpty())
        return true;
    const TModalResult answer =
        MessageDlg(QStringLiteral("Cannot save Worksite - no worksite code entered. Press 'OK' to edit the worksite information and "
                                  "save, 'Cancel' to exit."),
                   mtWarning, TMsgDlgButtons{mbOK, mbCancel});
    // OK leaves the row open for the code to be typed. With another answer the row's changes are
    // dropped here, so the next PostDetails finds nothing pending and does not ask again.
    if (answer != mrOk)
        WorksiteSDS->Cancel();
    return false;
}

void TORVUEXPAdvancedEmployerForm::InstallLookupColumns() {
    // The code columns of the detail grids are chosen from their code tables.
    const auto lookups = [](TtvnDBGrid* grid) { return new TLookupCellDelegate(grid); };
    // Each AddLookup names the grid column, the code table, its code field and, where there is
    // one, a field that describes the code. OFFICE_TYPE_CODE, for example, is chosen from
    // OFFICE_TYPE with OFFICE_DESCRIPTION beside it.
    TLookupCellDelegate* offices = lookups(OtherOfficeGrid);
    offices->AddLookup(QStringLiteral("OFFICE_TYPE_CODE"), QStringLiteral("OFFICE_TYPE"), QStringLiteral("OFFICE_TYPE_CODE"),
                       QStringLiteral("OFFICE_DESCRIPTION"));
    offices->AddLookup(QStringLiteral("STATE_PROV"), QStringLiteral("STATE"), QStringLiteral("STATE_CODE"));
    lookups(PersonnelGrid)->AddLookup(QStringLiteral("TITLE_POSITION_CODE"), QStringLiteral("OFFICE_TITLE"),
                                      QStringLiteral("TITLE_POSITION_CODE"), QStringLiteral("DESCRIPTION"));
    TLookupCellDelegate* contracts = lookups(ContractGrid);
    contracts->AddLookup(QStringLiteral("CONTRACT_CODE"), QStringLiteral("CONTRACT"), QStringLiteral("CONTRACT_CODE"),
                         QStringLiteral("DESCRIPTION"));
    contracts->AddLookup(QStringLiteral("REP_NAME"), QStringLiteral("BUSINESS_REP"), QStringLiteral("REP_NAME"),
                         QStringLiteral("REP_CODE"));
    TLookupCellDelegate* bonds = lookups(BondGrid);
    bonds->AddLookup(QStringLiteral("CONTRACT_CODE"), QStringLiteral("CONTRACT"), QStringLiteral("CONTRACT_CODE"),
                     QStringLiteral("DESCRIPTION"));
    bonds->AddLookup(QStringLiteral("BOND_TYPE_CODE"), QStringLiteral("BOND_TYPE_CODE"), QStringLiteral("BOND_TYPE_CODE"),
                     QStringLiteral("BOND_TYPE_DESCRIPTION"));
    lookups(FlagGrid)->AddLookup(QStringLiteral("EMPLOYER_FLAG"), QStringLiteral("EMPLOYER_FLAG_CODE"),
                                 QStringLiteral("EMPLOYER_FLAG"), QStringLiteral("DESCRIPTION"));
    // A note names one of this employer's own contracts and worksites.
    TLookupCellDelegate* notes = lookups(NoteGrid);
    // The choices depend on the employer, and none is loaded when the grids are built. A callback
    // is installed instead of a finished list, so the query uses the employer current at the time
    // it is called.
    notes->AddChoices(QStringLiteral("CONTRACT_CODE"), [this] {
        return EmployerChoices(QStringLiteral("select EC.CONTRACT_CODE, C.DESCRIPTION from EMPLOYER_CONTRACT EC\n"
                                              "left join CONTRACT C on C.CONTRACT_CODE = EC.CONTRACT_CODE\n"
                                              "where EC.EMPLOYER_CODE = :EMPLOYER_CODE order by EC.CONTRACT_CODE"));
    });
    notes->AddChoices(QStringLiteral("WORKSITE_CODE"), [this] {
        return EmployerChoices(QStringLiteral("select WORKSITE_CODE, WORKSITE_DESCRIPTION from WORKSITE\n"
                                              "where EMPLOYER_CODE = :EMPLOYER_CODE order by WORKSITE_CODE"));
    });
}

// Runs a query whose first column is the value to store and whose second describes it; the SQL
// needs both columns and the :EMPLOYER_CODE parameter. Without an employer the list is empty. The
// contract query uses a left join, so a contract with no row in CONTRACT is still offered, with an
// empty description.
std::vector<TLookupCellDelegate::TChoice> TORVUEXPAdvancedEmployerForm::EmployerChoices(const QString& sql) const {
    std::vector<TLookupCellDelegate::TChoice> choices;
    if (!HasEmployer())
        return choices;
    TQuery rows;
    rows.SetDatabaseName(ProgramDatabaseName());
    rows.SetSQLText(sql);
    rows.ParamByName(kCode).SetAsString(CurrentEmployerCode());
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next())
        choices.push_back({rows.Fields()[0]->AsString(), rows.Fields()[1]->AsString()});
    return choices;
}

void TORVUEXPAdvancedEmployerForm::UpdateButtonState() {
    // While the employer set does not exist yet, the base's own rules apply; the code below needs
    // both the set and the grid view box.
    if (!EmployerSDS) {
        TMainEntryForm::UpdateButtonState();
        return;
    }
    // False throughout the grid view, even with a row selected, so the buttons that act on one
    // employer work only on the single record.
    const bool loaded = !GridViewCB->isChecked() && HasEmployer();
    // Save and Revert stay enabled: the detail pages and the main office write their own rows.
    InsertButton->setEnabled(true);
    DeleteButton->setEnabled(loaded);
    DeleteButton->setVisible(!GridViewCB->isChecked());
    SaveButton->setEnabled(true);
    CancelButton->setEnabled(true);
    for (QPushButton* button : {MergeButton, LetterButton, CodeButton, ContactButton, NewRequestButton, EnvelopeButton})
        button->setEnabled(loaded);
}

// --- buttons -----------------------------------------------------------------------------------------

void TORVUEXPAdvancedEmployerForm::FindButtonClickEmployer() {
    // In the single record view a search simply loads the chosen employer. In the grid view the
    // chosen one must be among the listed rows; the screen then moves to that row and opens it as
    // a single record.
    PostDetails();
    if (!GridViewCB->isChecked()) {
        GetEmpRecord(QStringLiteral("SEARCH"));
        return;
    }
    chosenCode_.clear();
    if (!EmployerSearchDialog->Execute() || chosenCode_.isEmpty())
        return;
    // Locate searches only the open list. With Active Only checked, an archived employer can be
    // chosen in the dialog yet be absent from the list; the message says so, and the grid stays as
    // it was.
    if (!EmployerSDS->Locate(kCode, chosenCode_))
        throw EDatabaseError(QStringLiteral("This employer is not part of the currently selected group of records. Please check any "
                                            "filters you may have set."));
    GridViewCB->setChecked(false);
    // Called by hand because setChecked does not emit clicked. It takes the code from the row
    // Locate has just made current and loads that employer.
    GridViewCBClick();
}

void TORVUEXPAdvancedEmployerForm::InsertEmployerClick() {
    PostDetails();
    // The default code is a proposal for the dialog, which may change it. Cancelling or leaving it
    // empty ends the method before anything on the screen or in the database has changed.
    QString code = GetDefaultEmployerCode();
    if (!GetNewEmployerCode(code, false) || code.isEmpty())
        return;
    GetEmpRecord(QStringLiteral("NONE"));
    // The code returned by InsertEmployer is the one loaded, so the screen shows the row as stored
    // even if that differs from what was typed.
    const QString stored = TEmployerRecord(*EmployerSDS->Database()).InsertEmployer(code);
    LoadEmployer(stored);
    MainPageControl->setCurrentWidget(TabSheet1);
}

// Deletes in stages: employment history refuses the deletion outright, members of the employer
// need a decision, and a last confirmation follows. The order spares the person questions about an
// employer that cannot be deleted at all.
void TORVUEXPAdvancedEmployerForm::DeleteEmployerClick() {
    if (!HasEmployer())
        return;
    PostDetails();
    const QString code = CurrentEmployerCode();
    TEmployerRecord record(*EmployerSDS->Database());
    if (record.HistoryCount(code) > 0)
        throw EEmployerRefused(QString::fromLatin1(kEmployerHistoryRefusal));
    TEmployeeDisposition members = TEmployeeDisposition::Leave;
    if (record.MemberCount(code) > 0) {
        const int choice = AskEmployeeDisposition(this);
        // A negative answer means the question was cancelled. Other answers are cast straight to
        // TEmployeeDisposition, so the choices of the dialog must keep the numbers of that
        // enumeration.
        if (choice < 0)
            return;
        members = TEmployeeDisposition(choice);
        // Merging replaces the deletion: MergeButtonClick takes over with its own dialog, and
        // nothing is deleted by this method.
        if (members == TEmployeeDisposition::Merge) {
            MergeButtonClick();
            return;
        }
    }
    if (MessageDlg(QStringLiteral("This will delete this Employer record and all associated records (Contacts, Worksites, Offices, "
                                  "etc).  Press OK to continue."),
                   mtConfirmation, TMsgDlgButtons{mbOK, mbCancel}) != mrOk)
        return;
    record.DeleteEmployer(code, members);
    // The deleted employer is still on the screen at this point, so it is emptied instead of
    // showing a row that is gone.
    GetEmpRecord(QStringLiteral("NONE"));
}

// Posts the pending rows of all pages, not just the one in view.
void TORVUEXPAdvancedEmployerForm::SaveEmployerClick() {
    PostDetails();
    UpdateButtonState();
}

void TORVUEXPAdvancedEmployerForm::RevertEmployerClick() {
    CancelDetails();
    UpdateButtonState();
}

void TORVUEXPAdvancedEmployerForm::CodeButtonClick() {
    if (!HasEmployer())
        return;
    // Pending rows still carry the old code. They are posted before ChangeCode runs, so that it
    // finds them in the database and no edit is later written under a code that has been replaced.
    PostDetails();
    if (MessageDlg(QStringLiteral("You are about to change an existing employer code, Are you sure?"), mtConfirmation,
                   TMsgDlgButtons{mbYes, mbNo}) != mrYes)
        return;
    QString code = CurrentEmployerCode();
    if (!GetNewEmployerCode(code, true) || code.isEmpty())
        return;
    // CurrentEmployerCode still gives the old code here, because the screen is reloaded only
    // afterwards, with the code that ChangeCode returns.
    const QString stored = TEmployerRecord(*EmployerSDS->Database()).ChangeCode(CurrentEmployerCode(), code);
    LoadEmployer(stored);
}

// Names the contact on the current personnel row, or makes the first row when the employer has
// none. The dialog starts from the member and name already on the row, and nothing is touched
// unless it is accepted.
void TORVUEXPAdvancedEmployerForm::ContactButtonClick() {
    if (!HasEmployer())
        return;
    PostDetails();
    TContactEntryDlg dialog(this);
    dialog.DatabaseName = ProgramDatabaseName();
    const bool empty = !PersonnelSDS->Active() || PersonnelSDS->IsEmpty();
    const QVariant member = empty ? QVariant() : PersonnelSDS->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->Value();
    dialog.Setup(member, empty ? QString() : PersonnelSDS->FieldByName(QStringLiteral("CONTACT_PERSON"))->AsString());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (empty)
        PersonnelSDS->Insert();
    else
        PersonnelSDS->Edit();
    PersonnelSDS->FieldByName(kCode)->SetAsString(CurrentEmployerCode());
    // A contact taken from the membership keeps the member's key. For a name entered by hand the
    // key is cleared, or the row would stay tied to the member it named before.
    if (dialog.MemberChosen())
        PersonnelSDS->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetAsInteger(dialog.MemberLookupID);
    else
        PersonnelSDS->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->Clear();
    PersonnelSDS->FieldByName(QStringLiteral("CONTACT_PERSON"))->SetAsString(dialog.NameText());
    PersonnelSDS->Post();
}

void TORVUEXPAdvancedEmployerForm::AddDetailRow(TtvnSQLDataSet& detail, TtvnDBGrid* grid, const QString& focusField) {
    if (!HasEmployer())
        return;
    // Posts first, so that a new row is not begun while another one is unfinished. If that row is
    // refused, the exception ends the method and no row is added.
    PostDetails();
    if (!detail.Active())
        detail.Open();
    detail.Append();
    detail.FieldByName(kCode)->SetAsString(CurrentEmployerCode());
    grid->setFocus();
    // Puts the cursor in the cell to fill first. A negative column means the grid does not show
    // the field, and a model of another type gives a null pointer; the new row is then kept
    // without choosing a cell.
    const int column = grid->ColumnOfFieldName(focusField);
    auto* model = dynamic_cast<TDataSetModel*>(grid->model());
    if (column >= 0 && model && model->CurrentRow() >= 0)
        grid->setCurrentIndex(model->index(model->CurrentRow(), column));
}

void TORVUEXPAdvancedEmployerForm::MergeButtonClick() {
    if (!HasEmployer())
        return;
    PostDetails();
    // MergeEmployer returns the code of the employer to show afterwards. An empty result means
    // that there is none to load, and the screen keeps the present one.
    const QString good = MergeEmployer(CurrentEmployerCode(), EmployerSDS->FieldByName(QStringLiteral("EMPLOYER_NAME"))->AsString(),
                                       *EmployerSDS->Database());
    if (!good.isEmpty())
        LoadEmployer(good);
}

void TORVUEXPAdvancedEmployerForm::NotificationButtonClick() {
    TContractNotifyForm form(*EmployerSDS->Database(), this);
    form.exec();
}

void TORVUEXPAdvancedEmployerForm::SetLetterSelection() {
    throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("Letters of types \"E\" and \"EC\"")));
}

void TORVUEXPAdvancedEmployerForm::RefreshRequestList(bool) {}

void TORVUEXPAdvancedEmployerForm::SetUpDocuments() {
    DocumentsPage = new QWidget();
    DocumentsPage->setObjectName(QStringLiteral("DocumentsPage"));
    MainPageControl->insertTab(MainPageControl->indexOf(TableView), DocumentsPage, QStringLiteral("Documents"));
    auto* layout = new QVBoxLayout(DocumentsPage);
    // An error in setting up the manager costs only this page: the catch below reports it,
    // disables the page and leaves a null pointer, which the other methods test before they use
    // the manager.
    try {
        DocumentManager = new TtvnDocumentManager(DocumentsPage);
        layout->addWidget(DocumentManager, 1);
        const TDocumentManagerSettings settings = RecordDocumentSettings();
        DocumentManager->DatabaseName = ProgramDatabaseName();
        DocumentManager->TableName = QStringLiteral("DOCUMENT");
        DocumentManager->KeyFieldName = kCode;
        DocumentManager->TypeLookupTableName = QStringLiteral("DOCUMENT_TYPE");
        // The manager follows the employer through the same source as the rest of the screen, with
        // EMPLOYER_CODE as its key. The parameter in SelectText has the same name in other letter
        // case.
        DocumentManager->MasterSource = PrimaryDataSource;
        DocumentManager->UserFieldName = settings.UserFieldName;
        DocumentManager->DefaultUser = settings.DefaultUser;
        DocumentManager->DocumentSearchDirectory = settings.DocumentSearchDirectory;
        DocumentManager->SetDocumentStorageDirectory(settings.DocumentStorageDirectory);
        DocumentManager->CentralDocuments = settings.CentralDocuments;
        DocumentManager->ScanningEnabled = settings.ScanningEnabled;
        DocumentManager->AllowColorScanning = settings.AllowColorScanning;
        DocumentManager->SetTableRecordLock(settings.TableRecordLock);
        DocumentManager->SelectText =
            QStringLiteral("Select Document.* from Document Where Employer_Code = :Employer_Code Order by File_Name");
        // The document types are edited behind their list.
        LookupTablePopup = new QMenu(this);
        LookupTablePopup->setObjectName(QStringLiteral("LookupTablePopup"));
        EnterEditLookupValues1 = LookupTablePopup->addAction(QStringLiteral("Enter/Edit Lookup Values"));
        EnterEditLookupValues1->setObjectName(QStringLiteral("EnterEditLookupValues1"));
        QComboBox* typeList = DocumentManager->TypeFilter;
        // Replaces the list's own context menu by the signal handled below. The position arrives
        // relative to the list and is mapped to the screen, because a popup menu is placed in
        // screen coordinates.
        typeList->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(typeList, &QWidget::customContextMenuRequested, this,
                [this, typeList](const QPoint& at) { LookupTablePopup->popup(typeList->mapToGlobal(at)); });
        connect(EnterEditLookupValues1, &QAction::triggered, this, ShowingErrors([this] {
                    // The set is built anew at each use and destroyed when the handler ends, so
                    // the table and field names are read from the manager at that moment.
                    std::unique_ptr<TtvnSQLDataSet> types =
                        BuildSelectStatement(ProgramDatabaseName(), DocumentManager->TypeLookupTableName, QStringLiteral("*"),
                                             DocumentManager->TypeFieldName, QString());
                    EditLookupValues(nullptr, types.get());
                }));
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()) + QStringLiteral("\n\nDocument Manager is not available."), mtError, TMsgDlgButtons{mbOK});
        DocumentsPage->setEnabled(false);
        // Deleting the widget also takes it out of the page's layout. The pointer is cleared next,
        // so that LoadEmployer, PageChanged and the destructor skip it.
        delete DocumentManager;
        DocumentManager = nullptr;
    }
}

void TORVUEXPAdvancedEmployerForm::PageChanged() {
    if (MainPageControl->currentWidget() == SparePage && HasEmployer()) {
        // Requerying reads the custom row again, so pending edits are posted first or they would
        // be lost.
        PostDetails();
        // The last link is that of CustomSDS, by the order in which BuildDataSets fills the list.
        detailLinks_.back()->Requery();
    }
    // The document manager starts the first time its page shows.
    if (DocumentManager && MainPageControl->currentWidget() == DocumentsPage && HasEmployer() && !DocumentManager->Active())
        DocumentManager->SetActive(true);
    else if (DocumentManager && DocumentManager->Active() && MainPageControl->currentWidget() == DocumentsPage)
        DocumentManager->RefreshDataSet();
}

void TORVUEXPAdvancedEmployerForm::BuildSpareFields() {
    // Without a data form no spare fields are built, and the boxes stay as they were made.
    if (TDataForm* data = DataForm()) {
        QFont font = SparePage->font();
        SpareBoxes->Build(*data, font);
    }
}

void TORVUEXPAdvancedEmployerForm::SetUpWebAccountPage() {
    // The option decides which of two editors is made. Employer gives one account editor tied to
    // the employer; the contact kind gives a list of contacts with an editor beside it. For
    // another value no page is made, so code elsewhere tests WebPage and each editor before using
    // them.
    TWebAccountKind kind{};
    if (!WebAccountKindFromOption(RecordsOption(QStringLiteral("WebEmployerAccountType")), kind))
        return;
    WebPage = new QWidget();
    WebPage->setObjectName(QStringLiteral("WebPage"));
    MainPageControl->insertTab(MainPageControl->indexOf(TableView), WebPage, QStringLiteral("Web"));
    auto* layout = new QHBoxLayout(WebPage);
    TDatabase& database = *EmployerSDS->Database();
    if (kind == TWebAccountKind::Employer) {
        WebEditorForm = new TEmployerWebUserEditorForm(WebPage, PrimaryDataSource, database);
        layout->addWidget(WebEditorForm, 1);
        WebEditorForm->HookUpDetails();
        return;
    }
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Personnel"), WebPage));
    WebPersonnelList = new QListWidget(WebPage);
    WebPersonnelList->setObjectName(QStringLiteral("WebPersonnelList"));
    left->addWidget(WebPersonnelList, 1);
    layout->addLayout(left);
    // This editor works from the personnel rows, whereas the employer's editor above is bound to
    // PrimaryDataSource. Both use the database of EmployerSDS.
    EmployerContactWebUserEditorForm = new TEmployerContactWebUserEditorForm(WebPage, PersonnelSource.get(), database);
    // The callback fills the list again after an account is made, so that the contact shows its
    // "[web account]" mark.
    EmployerContactWebUserEditorForm->OnAccountCreated = [this] { AfterContactAccountCreated(); };
    layout->addWidget(EmployerContactWebUserEditorForm, 1);
    EmployerContactWebUserEditorForm->HookUpDetails();
    connect(WebPersonnelList, &QListWidget::currentRowChanged, this, ShowingErrors([this] { WebPersonnelChosen(); }));
}

void TORVUEXPAdvancedEmployerForm::FillWebPersonnelList() {
    if (!WebPersonnelList)
        return;
    // The contact's key is remembered before the list is cleared, and the row with the same key is
    // selected again below. Its row number would not do, since the refilled list may differ in
    // order or length.
    const QVariant chosen = WebPersonnelList->currentItem() ? WebPersonnelList->currentItem()->data(Qt::UserRole) : QVariant();
    // Clearing and selecting would otherwise emit currentRowChanged and load contacts into the
    // editor while the list is half filled. Callers that need the editor to follow the selection
    // must load it themselves, as AfterContactAccountCreated does.
    const QSignalBlocker quiet(WebPersonnelList);
    WebPersonnelList->clear();
    if (!HasEmployer())
        return;
    TQuery contacts;
    contacts.SetDatabaseName(ProgramDatabaseName());
    // The left join keeps contacts without an account. Their WEB_USER_NAME comes back null and
    // reads as empty text, which is how the mark is decided below.
    contacts.SetSQLText(QStringLiteral("select P.EMPLOYER_CONTACT_TABLE_ID, P.EMPLOYER_CODE, P.CONTACT_PERSON, P.EMAIL, WU.WEB_USER_NAME\n"
                                       "from PRIMARY_EMPLOYER_CONTACTS(:EMPLOYER_CODE) P\n"
                                       "left join WEB_USER WU on WU.EMPLOYER_CONTACT_TABLE_ID = P.EMPLOYER_CONTACT_TABLE_ID"));
    contacts.ParamByName(kCode).SetAsString(CurrentEmployerCode());
    contacts.Open();
    for (contacts.First(); !contacts.Eof(); contacts.Next()) {
        const QString name = contacts.FieldByName(QStringLiteral("CONTACT_PERSON"))->AsString();
        const bool account = !contacts.FieldByName(QStringLiteral("WEB_USER_NAME"))->AsString().isEmpty();
        auto* item = new QListWidgetItem(account ? QStringLiteral("%1 [web account]").arg(name) : name, WebPersonnelList);
        // Each item carries the contact's key under UserRole and the e-mail under the next role.
        // WebPersonnelChosen reads both from there, so it needs no query.
        item->setData(Qt::UserRole, contacts.FieldByName(QStringLiteral("EMPLOYER_CONTACT_TABLE_ID"))->AsInteger());
        item->setData(Qt::UserRole + 1, contacts.FieldByName(QStringLiteral("EMAIL"))->AsString());
        if (chosen.isValid() && item->data(Qt::UserRole) == chosen)
            WebPersonnelList->setCurrentItem(item);
    }
}

void TORVUEXPAdvancedEmployerForm::WebPersonnelChosen() {
    // No current item, as after the list was emptied, gives an invalid key and an empty e-mail,
    // the same values LoadEmployer passes to clear the editor.
    QListWidgetItem* item = WebPersonnelList->currentItem();
    EmployerContactWebUserEditorForm->LoadEmployerContact(item ? item->data(Qt::UserRole) : QVariant(),
                                                          item ? item->data(Qt::UserRole + 1).toString() : QString());
}

void TORVUEXPAdvancedEmployerForm::AfterContactAccountCreated() {
    // The list is filled with its signals blocked, so the editor is told about the selected
    // contact by the second call.
    FillWebPersonnelList();
    WebPersonnelChosen();
}

QString TORVUEXPAdvancedEmployerForm::AllEmployersSQL() const {
    // Builds the query of the grid view. With Active Only checked and OWNER as the sort column it
    // selects the rows not archived and ends in "ORDER BY OWNER, EMPLOYER_CODE"; the code as
    // second key gives employers with the same owner a fixed order.
    QString sql = QStringLiteral("Select * from EMPLOYER\n");
    // A null INACTIVE_RECORD counts as active. Compared directly, a null would be neither equal
    // nor unequal to 'T', and such employers would drop out of the list.
    if (ActiveOnlyCB->isChecked())
        sql += QStringLiteral("where COALESCE(INACTIVE_RECORD,'') <> 'T'\n");
    // The sort column is always one of the grid's designed columns (SetEmployerSortOrder).
    if (employerSortField_.isEmpty() || employerSortField_ == kCode)
        return sql + QStringLiteral("ORDER BY EMPLOYER_CODE");
    return sql + QStringLiteral("ORDER BY ") + employerSortField_ + QStringLiteral(", EMPLOYER_CODE");
}

QString TORVUEXPAdvancedEmployerForm::EmployerListColumn(const QString& fieldName) const {
    // Returns the field name as the grid spells it, so " owner " gives OWNER, or empty text for a
    // name that is no column of the grid. A column name cannot be passed as a query parameter, so
    // this match is what limits the text AllEmployersSQL appends.
    for (const QString& line : MainGrid->OriginalSelected()) {
        const QString column = TtvnDBGrid::ColumnLineField(line);
        if (column.compare(fieldName.trimmed(), Qt::CaseInsensitive) == 0)
            return column;
    }
    return {};
}

void TORVUEXPAdvancedEmployerForm::SetEmployerSortOrder(const QString& fieldName) {
    // A name that is not a column leaves the field empty, which AllEmployersSQL reads as order by
    // code. The list is read again only while the grid view is on; otherwise the order applies the
    // next time it is shown.
    employerSortField_ = EmployerListColumn(fieldName);
    if (GridViewCB->isChecked())
        GridViewCBClick();
}

void TORVUEXPAdvancedEmployerForm::MainGridTitleClick(const QString& fieldName) {
    // The grid has put its rows in that order already; the list is read in it from now on.
    const QString column = EmployerListColumn(fieldName);
    // Unlike SetEmployerSortOrder, a title that matches no column keeps the former order.
    if (column.isEmpty())
        return;
    employerSortField_ = column;
    ShowSortInCombo();
}

void TORVUEXPAdvancedEmployerForm::ShowSortInCombo() {
    if (!EmployerSDS->Active())
        return;
    // The combo fills itself on first use, which needs the open employer set tested above. Signals
    // are blocked only after that.
    if (tvnSortComboBox1->count() == 0)
        tvnSortComboBox1->InitCombo();
    // Shown only: the list is in that order already, and choosing would read it again.
    const QSignalBlocker quiet(tvnSortComboBox1);
    // An empty sort field stands for the order by code and selects the first entry. A field the
    // combo does not list gives -1, and the shown choice is then left alone.
    const int at = employerSortField_.isEmpty() ? 0 : tvnSortComboBox1->findText(employerSortField_);
    if (at >= 0)
        tvnSortComboBox1->setCurrentIndex(at);
}

void TORVUEXPAdvancedEmployerForm::ActiveOnlyCBClick() {
    // The switch filters the list, not the single record. Outside the grid view nothing is read
    // now; AllEmployersSQL looks at the box when the grid is next shown.
    if (GridViewCB->isChecked())
        GridViewCBClick();
}

void TORVUEXPAdvancedEmployerForm::ShowGridView() {
    // Checking the box in code does not emit clicked, so the handler is called directly.
    GridViewCB->setChecked(true);
    GridViewCBClick();
}

// Brings the screen in line with the state of the box, whoever set it: checked opens the list of
// employers, unchecked loads the current row as a single record. Changing the filter or the sort
// order calls it again with the box still checked to reread the list.
void TORVUEXPAdvancedEmployerForm::GridViewCBClick() {
    PostDetails();
    // Read before the set is closed, since the code is lost with it. It brings the list back to
    // the same employer, or names the row to open when the grid is left.
    const QString loaded = CurrentEmployerCode();
    if (GridViewCB->isChecked()) {
        EmployerSDS->Close();
        EmployerSDS->SetSQLText(AllEmployersSQL());
        EmployerSDS->Open();
        ShowSortInCombo();
        // If Active Only has filtered this employer out, Locate does not find it and the list is
        // shown without returning to it.
        if (!loaded.isEmpty())
            EmployerSDS->Locate(kCode, loaded);
        NoticePanel->hide();
        TopPanel->hide();
        TableBtnClick();
    } else {
        FormBtnClick();
        // The box is already unchecked here, so LoadEmployer does not switch the view a second
        // time. Leaving an empty list uses the same code as NONE and gives an empty screen.
        LoadEmployer(loaded.isEmpty() ? QStringLiteral("-999") : loaded);
    }
    UpdateButtonState();
}

// Draws on the device it is given, so the caller chooses and sets up the printer. The members are
// read afresh by EmployeesOf in the chosen order, not taken from the employee grid.
void TORVUEXPAdvancedEmployerForm::PrintEmployeeReport(QPagedPaintDevice& device) {
    BeforeEmployeeReport();
    const bool byName = EmployeeSortCombo->currentIndex() == 1;
    PrintEmployeeList(device, EmployerSDS->FieldByName(QStringLiteral("EMPLOYER_NAME"))->AsString(),
                      EmployeesOf(*EmployerSDS->Database(), CurrentEmployerCode(), byName), RecordScreenHost().LocalNumber(),
                      RecordScreenHost().FullSSNAuthorized(), QDate::currentDate());
}

void TORVUEXPAdvancedEmployerForm::EnvelopeButtonClick() {
    if (!HasEmployer())
        return;
    PostDetails();
    // Gives the trimmed text of a main office field, or empty text when the employer has no main
    // office row or the field does not exist, so the label can be printed with whatever is known.
    const auto office = [this](const char* field) {
        TField* f = MainOfficeSDS->Active() && !MainOfficeSDS->IsEmpty() ? MainOfficeSDS->FindField(QString::fromLatin1(field)) : nullptr;
        return f ? f->AsString().trimmed() : QString();
    };
    // Empty parts are left out before joining, so no double blanks appear: city "Elm", no state
    // and zip "00000" give "Elm 00000".
    QStringList place;
    for (const char* field : {"CITY", "STATE_PROV", "ZIP"})
        if (const QString text = office(field); !text.isEmpty())
            place << text;
    THostJobPrinter printer;
    PrintQuickAddressLabel(printer, EmployerSDS->FieldByName(QStringLiteral("EMPLOYER_NAME"))->AsString(), office("ADDRESS_1"),
                           office("ADDRESS_2"), place.join(u' '), false, QString(), QString(), QStringLiteral("Individual Labels"),
                           false, QStringLiteral("Times"), 12, false);
}

void TORVUEXPAdvancedEmployerForm::EmployeeCountClick() {
    // Counts the rows of the employee list on this screen; a list that is not open counts as 0.
    ShowMessage(QStringLiteral("Total employees: ") + QString::number(EmployeesSDS->Active() ? EmployeesSDS->RecordCount() : 0));
}

void TORVUEXPAdvancedEmployerForm::FormShow(QObject* sender) {
    TMainEntryForm::FormShow(sender);
    // Runs after the base has handled the event, so that this screen's button states have the last
    // word.
    UpdateButtonState();
}

bool TORVUEXPAdvancedEmployerForm::CloseQuery() {
    // Closing posts pending edits first. If a post fails, the message is shown and false keeps the
    // screen open with the edits still there; otherwise the base makes the decision.
    try {
        PostDetails();
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons{mbOK});
        return false;
    }
    return TMainEntryForm::CloseQuery();
}
