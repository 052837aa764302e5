/*
 * Builds the screen's tabs and describes the database column behind each bound control.
 * BuildBasicPage creates its controls, lays them out, and then connects them to the handlers that
 * edit the request. BuildOtherPages adds notes, documents and dispatches, with the documents panel
 * tied to a one-row dataset that carries the request's key. BindFieldInfo needs both builders to
 * have run, because it uses controls from both. Slots that do real work are wrapped in Guarded.
 */
#include "referral/requests/JRRequest.h"
#include "referral/requests/JRRequestControls.h"

#include "db/connection/tvnDatabase.h"
#include "framework/registry/Formutil.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/DataSource.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/diagnostics/ScreenDiagnostics.h"
#include "records/controls/FieldPopup.h"
#include "records/dialogs/TypeAheadSearch.h"
#include "records/documents/RecordDocumentSettings.h"
#include "records/documents/tvnDocumentManager.h"
#include "records/outputs/MemberReportViewer.h"
#include "shell/options/ShellOptions.h"
#include "records/referral/SkillConditionEntryDlg.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/NotInThisBuild.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// The request screen's pages and controls, and what "What is this Field?" reads of them.

using namespace request_screen;

// Needs MainPageControl to exist already. The controls are created before they are placed, so
// unless another order is set, Tab follows the order of creation and not the grid. rules_ is not
// needed yet: the slot that uses it directly tests it when it runs.
void TJRRequestForm::BuildBasicPage() {
    BasicPage = new QWidget(MainPageControl);
    BasicPage->setObjectName(QStringLiteral("BasicPage"));
    auto* page = new QHBoxLayout(BasicPage);
    auto* fields = new QGridLayout;
    int row = 0;
    // Lays out caption and control pairs, two to a row. Column 0 uses grid columns 0 and 1, column
    // 1 uses 2 and 3, and only the right half moves on to the next row. Employer thus lands in row
    // 0 at 0 and 1, and Request ID in row 0 at 2 and 3, after which row is 1. A row with only a
    // left half must advance row itself.
    auto put = [&](const QString& caption, QWidget* control, int column = 0) {
        auto* label = new QLabel(caption, BasicPage);
        label->setBuddy(control);
        fields->addWidget(label, row, column * 2);
        fields->addWidget(control, row, column * 2 + 1);
        if (column == 1)
            ++row;
    };
    EmployerEdit = Edit(BasicPage, "EmployerEdit");
    EmployerEdit->setReadOnly(true);
    RequestIDEdit = Edit(BasicPage, "RequestIDEdit");
    BookCombo = Combo(BasicPage, "BookCombo");
    // Makes Qt send customContextMenuRequested, which the connection below answers with BookPopup.
    BookCombo->setContextMenuPolicy(Qt::CustomContextMenu);
    BookPopup = new QMenu(this);
    SortByCode1 = BookPopup->addAction(QStringLiteral("Sort By Code"));
    SortByCode1->setObjectName(QStringLiteral("SortByCode1"));
    SortByDescription1 = BookPopup->addAction(QStringLiteral("Sort By Description"));
    SortByDescription1->setObjectName(QStringLiteral("SortByDescription1"));
    // No QActionGroup joins the two, so Qt does not clear one tick when the other is set; that is
    // up to the code that handles the click.
    for (QAction* a : {SortByCode1, SortByDescription1})
        a->setCheckable(true);
    SortByDescription1->setChecked(true);
    JobClassCombo = Combo(BasicPage, "JobClassCombo");
    StartDateEdit = DateEdit(BasicPage, "StartDateEdit");
    DurationEdit = Edit(BasicPage, "DurationEdit");
    StrikeCB = new QCheckBox(QStringLiteral("Strike"), BasicPage);
    StrikeCB->setObjectName(QStringLiteral("StrikeCB"));
    ShortCallCB = new QCheckBox(QStringLiteral("Short Call"), BasicPage);
    ShortCallCB->setObjectName(QStringLiteral("ShortCallCB"));
    WorksiteCombo = Combo(BasicPage, "WorksiteCombo");
    ReportToCombo = Combo(BasicPage, "ReportToCombo");
    RegionCombo = Combo(BasicPage, "RegionCombo");
    RateEdit = Edit(BasicPage, "RateEdit");
    RequestedEdit = Edit(BasicPage, "RequestedEdit");
    FilledEdit = Edit(BasicPage, "FilledEdit");
    JobTypeCombo = Combo(BasicPage, "JobTypeCombo");
    ShiftTypeCombo = Combo(BasicPage, "ShiftTypeCombo");
    StatusCombo = Combo(BasicPage, "StatusCombo");
    ReportInTimeEdit = Edit(BasicPage, "ReportInTimeEdit");
    ReportInTimeEdit->setPlaceholderText(QStringLiteral("HH:MM:SS AM/PM"));
    RequestDateEdit = DateEdit(BasicPage, "RequestDateEdit");
    // textEdited is sent for typing and not for setText, so writing the capitals back does not
    // call this slot again. The edit is also the connection's context, so the captured pointer
    // cannot outlive it.
    for (QLineEdit* upper : {RequestedEdit, FilledEdit})
        connect(upper, &QLineEdit::textEdited, upper, [upper](const QString& text) {
            if (text != text.toUpper())
                upper->setText(text.toUpper());
        });

    put(QStringLiteral("Employer"), EmployerEdit);
    put(QStringLiteral("Request ID"), RequestIDEdit, 1);
    put(QStringLiteral("Book Name"), BookCombo);
    put(QStringLiteral("Job Classification"), JobClassCombo, 1);
    put(QStringLiteral("Start Date"), StartDateEdit);
    put(QStringLiteral("Job Duration"), DurationEdit, 1);
    // The boxes carry their own text, so they go straight into the control columns 1 and 3 without
    // a label, and the row is advanced by hand.
    fields->addWidget(StrikeCB, row, 1);
    fields->addWidget(ShortCallCB, row, 3);
    ++row;
    put(QStringLiteral("Worksite Location"), WorksiteCombo);
    put(QStringLiteral("Report - To Location"), ReportToCombo, 1);
    put(QStringLiteral("Region"), RegionCombo);
    put(QStringLiteral("Rate"), RateEdit, 1);
    put(QStringLiteral("# Requested"), RequestedEdit);
    put(QStringLiteral("# Filled"), FilledEdit, 1);
    put(QStringLiteral("Job Type"), JobTypeCombo);
    put(QStringLiteral("Shift Type"), ShiftTypeCombo, 1);
    put(QStringLiteral("Status"), StatusCombo);
    put(QStringLiteral("Report - In Time"), ReportInTimeEdit, 1);
    put(QStringLiteral("Request Date"), RequestDateEdit);
    // Request Date fills only the left half of row 9, so put has not moved on. Without this step
    // the group box would be laid over it; with it, the box goes to row 10.
    ++row;
    auto* reportTo = new QGroupBox(QStringLiteral("Report - To Details"), BasicPage);
    reportTo->setObjectName(QStringLiteral("ReportToDetails"));
    auto* reportToLayout = new QGridLayout(reportTo);
    int detailRow = 0;
    // Does what put does for the group box, but also creates the edit and stores it through the
    // reference in the form's member. A member is therefore usable only after its detail call, and
    // the connections to these edits have to follow.
    auto detail = [&](const QString& caption, QLineEdit*& edit, const char* name, int column) {
        edit = Edit(reportTo, name);
        auto* label = new QLabel(caption, reportTo);
        label->setBuddy(edit);
        reportToLayout->addWidget(label, detailRow, column * 2);
        reportToLayout->addWidget(edit, detailRow, column * 2 + 1);
        if (column == 1)
            ++detailRow;
    };
    detail(QStringLiteral("Description"), ReportToDescriptionEdit, "ReportToDescriptionEdit", 0);
    detail(QStringLiteral("Phone"), ReportToPhoneEdit, "ReportToPhoneEdit", 1);
    detail(QStringLiteral("Physical Address - PO Box"), ReportToAddress1Edit, "ReportToAddress1Edit", 0);
    detail(QStringLiteral("Apt. / Suite / Bldg #"), ReportToAddress2Edit, "ReportToAddress2Edit", 1);
    detail(QStringLiteral("City"), ReportToCityEdit, "ReportToCityEdit", 0);
    // Canadian offices write provinces and postal codes.
    const bool canada = context_ && context_->MainFormSettings().IsCanada;
    // Only the caption depends on the country. The control, its object name and the column
    // BindFieldInfo gives it stay the same, and without a context the State and Zip captions are
    // used.
    detail(canada ? QStringLiteral("PROVINCE") : QStringLiteral("State"), ReportToStateEdit, "ReportToStateEdit", 1);
    detail(canada ? QStringLiteral("POSTAL CODE") : QStringLiteral("Zip"), ReportToZipEdit, "ReportToZipEdit", 0);
    detail(QStringLiteral("Plus 4"), ReportToPlus4Edit, "ReportToPlus4Edit", 1);
    detail(QStringLiteral("County"), ReportToCountyEdit, "ReportToCountyEdit", 0);
    detail(QStringLiteral("Fax"), ReportToFaxEdit, "ReportToFaxEdit", 1);
    // setText moves the cursor to the end, so its place is put back for typing in the middle of a
    // text. Adding i to "MAN ST" after the A gives "MAiN ST" with the cursor at 3; after the
    // change to capitals it is at 3 again and not at 7.
    for (QLineEdit* upper : {ReportToAddress1Edit, ReportToAddress2Edit, ReportToCityEdit, ReportToStateEdit, ReportToCountyEdit})
        connect(upper, &QLineEdit::textEdited, upper, [upper](const QString& text) {
            if (text != text.toUpper()) {
                const int at = upper->cursorPosition();
                upper->setText(text.toUpper());
                upper->setCursorPosition(at);
            }
        });
    // Sent on Enter or when the box loses focus. The address lists are refilled only when
    // OfferNewCounty reports true, and rules_ is tested here because the slot is connected before
    // it is known to be set.
    connect(ReportToCountyEdit, &QLineEdit::editingFinished, this, Guarded([this] {
                if (ReportToCountyEdit->isEnabled() && rules_ && rules_->OfferNewCounty(ReportToCountyEdit->text()))
                    FillAddressLists();
            }));
    // The name and its button share one grid cell through this inner layout, which is why the
    // contact person is not added with detail.
    auto* contactLine = new QHBoxLayout;
    ContactPersonEdit = Edit(reportTo, "ContactPersonEdit");
    // The name changes through the button or the context menu, not by typing.
    ContactPersonEdit->setReadOnly(true);
    ContactPersonEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    ContactBtn = new QPushButton(QStringLiteral("..."), reportTo);
    ContactBtn->setObjectName(QStringLiteral("ContactBtn"));
    ContactBtn->setMaximumWidth(32);
    contactLine->addWidget(ContactPersonEdit, 1);
    contactLine->addWidget(ContactBtn);
    auto* contactLabel = new QLabel(QStringLiteral("Contact Person"), reportTo);
    contactLabel->setBuddy(ContactPersonEdit);
    reportToLayout->addWidget(contactLabel, detailRow, 0);
    reportToLayout->addLayout(contactLine, detailRow, 1);
    // The contact person stands alone in row 5, so the row is advanced by hand to put phone and
    // email in row 6.
    ++detailRow;
    detail(QStringLiteral("Contact Phone"), ContactPhoneEdit, "ContactPhoneEdit", 0);
    detail(QStringLiteral("Contact Email"), ContactEmailEdit, "ContactEmailEdit", 1);
    ContactPopup = new QMenu(this);
    EditContactName1 = ContactPopup->addAction(QStringLiteral("Edit Contact Name"));
    EditContactName1->setObjectName(QStringLiteral("EditContactName1"));
    // Spans all four columns, that is, both caption and control pairs.
    fields->addWidget(reportTo, row, 0, 1, 4);
    // Gives spare height to the empty row 11 below the group box, so the rows above stay together
    // at the top.
    fields->setRowStretch(row + 1, 1);
    // With the 2 given to the applicant group below, the fields take three fifths of the
    // stretchable width.
    page->addLayout(fields, 3);

    auto* applicant = new QGroupBox(QStringLiteral("Applicant Details"), BasicPage);
    auto* details = new QVBoxLayout(applicant);
    // Builds a captioned list with a small button above it and hands both back through the
    // references. The grids keep MakeGrid's read-only default, so a double click opens the list's
    // dialog and not a cell editor.
    auto listWithButton = [&](const QString& caption, TRequestGrid*& grid, QPushButton*& button, const char* gridName,
                              const char* buttonName, const QString& title) {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(caption, applicant), 1);
        button = new QPushButton(QStringLiteral("..."), applicant);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setMaximumWidth(32);
        line->addWidget(button);
        details->addLayout(line);
        grid = MakeGrid(applicant, gridName, {title});
        // eventFilter tells the lists apart by comparing the watched object with the form's grid
        // members, so each grid has to be stored in its member, as the reference does here.
        grid->installEventFilter(this);
        details->addWidget(grid, 1);
    };
    listWithButton(QStringLiteral("Requested Skills"), SkillGrid, SkillEditBtn, "SkillGrid", "SkillEditBtn", QStringLiteral("Skill"));
    listWithButton(QStringLiteral("Requested Conditions"), ConditionGrid, ConditionEditBtn, "ConditionGrid", "ConditionEditBtn",
                   QStringLiteral("Condition"));
    listWithButton(QStringLiteral("Call-By-Name"), ByNameGrid, ByNameBtn, "ByNameGrid", "ByNameBtn", QStringLiteral("Name"));
    page->addWidget(applicant, 2);
    MainPageControl->addTab(BasicPage, QStringLiteral("Basic"));

    // activated is sent when a person picks an entry, not when code fills the list or sets its
    // index, so loading a request does not run the choice handlers. The other combos below use it
    // for the same reason.
    connect(BookCombo, qOverload<int>(&QComboBox::activated), this, Guarded([this] { BookChosen(); }));
    // The signal gives the point in the combo's own coordinates, while a menu is placed in screen
    // coordinates. The other context menus on this page convert it the same way.
    connect(BookCombo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { BookPopup->popup(BookCombo->mapToGlobal(at)); });
    // The handler needs the action that was picked, so the guarded call is made inside the slot,
    // where it can capture it.
    connect(BookPopup, &QMenu::triggered, this, [this](QAction* item) { Guarded([this, item] { BookSortClicked(item); })(); });
    connect(JobClassCombo, qOverload<int>(&QComboBox::activated), this, Guarded([this] { JobClassChosen(); }));
    connect(WorksiteCombo, qOverload<int>(&QComboBox::activated), this, Guarded([this] { WorksiteChosen(); }));
    connect(ReportToCombo, qOverload<int>(&QComboBox::activated), this, Guarded([this] { ReportToChosen(); }));
    // Both counts share one handler, which runs when editing ends and not at each key.
    connect(RequestedEdit, &QLineEdit::editingFinished, this, Guarded([this] { PositionsEdited(); }));
    connect(FilledEdit, &QLineEdit::editingFinished, this, Guarded([this] { PositionsEdited(); }));
    // clicked is not sent by setChecked, so filling the box from a request does not mark it as the
    // person's own choice.
    connect(ShortCallCB, &QCheckBox::clicked, this, [this] { UserSelectedShortCall = true; });
    connect(ContactBtn, &QPushButton::clicked, this, Guarded([this] { ChooseContactClick(); }));
    WorksitePopup = new QMenu(this);
    EditWorksiteDetails1 = WorksitePopup->addAction(QStringLiteral("Edit Worksite Details"));
    NewWorksite1 = WorksitePopup->addAction(QStringLiteral("NEW"));
    ReportToPopup = new QMenu(this);
    NewReportToWorksite1 = ReportToPopup->addAction(QStringLiteral("NEW"));
    // Replaces the combos' standard context menu with the worksite menus connected below.
    for (QComboBox* combo : {WorksiteCombo, ReportToCombo})
        combo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(WorksiteCombo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { WorksitePopup->popup(WorksiteCombo->mapToGlobal(at)); });
    connect(ReportToCombo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ReportToPopup->popup(ReportToCombo->mapToGlobal(at)); });
    connect(EditWorksiteDetails1, &QAction::triggered, this, Guarded([this] { EditWorksiteDetailsClick(); }));
    // The two NEW entries differ only in this flag: false sets the worksite, true the report-to
    // location.
    connect(NewWorksite1, &QAction::triggered, this, Guarded([this] { NewWorksiteClick(false); }));
    connect(NewReportToWorksite1, &QAction::triggered, this, Guarded([this] { NewWorksiteClick(true); }));
    // The box changes by the space bar (or a click) only, unless Alt alone is held.
    ShortCallCB->installEventFilter(this);
    // Delete clears the region.
    RegionCombo->installEventFilter(this);
    connect(ContactPersonEdit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ContactPopup->popup(ContactPersonEdit->mapToGlobal(at)); });
    connect(EditContactName1, &QAction::triggered, this, Guarded([this] { EditContactNameClick(); }));
    // The button and the double click pass a null character, so the dialog opens without a first
    // key.
    connect(SkillEditBtn, &QPushButton::clicked, this, Guarded([this] { EditRequestSkills(QChar()); }));
    connect(SkillGrid, &QTableWidget::cellDoubleClicked, this, Guarded([this] { EditRequestSkills(QChar()); }));
    connect(ConditionEditBtn, &QPushButton::clicked, this, Guarded([this] { EditRequestConditions(QChar()); }));
    connect(ConditionGrid, &QTableWidget::cellDoubleClicked, this, Guarded([this] { EditRequestConditions(QChar()); }));
    // True replaces the member in the current row, or adds one when no row is current.
    connect(ByNameBtn, &QPushButton::clicked, this, Guarded([this] { InsertOrUpdateNameHireRecord(true); }));
    connect(ByNameGrid, &QTableWidget::cellDoubleClicked, this, Guarded([this] { InsertOrUpdateNameHireRecord(true); }));
}

// Adds its tabs after those already present, so calling it after BuildBasicPage gives the order
// Basic, Notes, Documents, Dispatches.
void TJRRequestForm::BuildOtherPages() {
    NotesPage = new QWidget(MainPageControl);
    NotesPage->setObjectName(QStringLiteral("NotesPage"));
    auto* notes = new QVBoxLayout(NotesPage);
    auto* comment = new QHBoxLayout;
    comment->addWidget(new QLabel(QStringLiteral("Comment"), NotesPage));
    CommentEdit = Edit(NotesPage, "CommentEdit");
    comment->addWidget(CommentEdit, 1);
    notes->addLayout(comment);
    // The one grid here made without the read-only setting; its cells decide by their flags. The
    // order of the titles fixes the column numbers AddNoteRow writes to, so a new column in
    // between means changing those as well.
    NotesGrid = MakeGrid(NotesPage, "NotesGrid",
                         {QStringLiteral("Date"), QStringLiteral("Source"), QStringLiteral("Note"), kPrintOnSlipTitle}, false);
    // Shown when the person adds it through the titles' menu.
    NotesGrid->SetColumnShown(kPrintOnSlipTitle, false);
    NotesGrid->setToolTip(QStringLiteral("Press Insert to add a note"));
    // Lets eventFilter see the Insert key that the tip above mentions.
    NotesGrid->installEventFilter(this);
    notes->addWidget(NotesGrid, 1);
    MainPageControl->addTab(NotesPage, QStringLiteral("Notes"));

    DocumentsPage = new QWidget(MainPageControl);
    DocumentsPage->setObjectName(QStringLiteral("DocumentsPage"));
    auto* documents = new QVBoxLayout(DocumentsPage);
    // The documents panel follows the request's key through a one-row master of its own.
    RequestKeyDS.FieldDefs().Add(QStringLiteral("JOB_REQUEST_TABLE_ID"), TFieldType::ftInteger);
    // Builds the dataset from the field definition, so the definition has to be added first and
    // the row can come only after it.
    RequestKeyDS.CreateDataSet();
    RequestKeyDS.Append();
    RequestKeyDS.FieldByName(QStringLiteral("JOB_REQUEST_TABLE_ID"))->SetAsInteger(-999);
    // Completes the row, so the panel's master already has a current record when it is attached
    // below.
    RequestKeyDS.Post();
    // The source points at RequestKeyDS and the panel gets only a bare pointer to the source, so
    // both have to live as long as the panel uses them.
    RequestKeySource = std::make_unique<TDataSource>(&RequestKeyDS);
    JobRequestDocumentManager = new TtvnDocumentManager(DocumentsPage);
    JobRequestDocumentManager->setObjectName(QStringLiteral("JobRequestDocumentManager"));
    documents->addWidget(JobRequestDocumentManager, 1);
    const TDocumentManagerSettings settings = RecordDocumentSettings();
    JobRequestDocumentManager->DatabaseName = ProgramDatabaseName();
    JobRequestDocumentManager->TableName = QStringLiteral("REQUEST_DOCUMENT");
    // This name has to agree with the field in RequestKeyDS and with the parameter in SelectText,
    // since the key is what links the documents to the request.
    JobRequestDocumentManager->KeyFieldName = QStringLiteral("JOB_REQUEST_TABLE_ID");
    JobRequestDocumentManager->TypeLookupTableName = QStringLiteral("DOCUMENT_TYPE");
    JobRequestDocumentManager->SortType = dstDateAscending;
    JobRequestDocumentManager->AllowFileNameEdit = false;
    JobRequestDocumentManager->MasterSource = RequestKeySource.get();
    JobRequestDocumentManager->UserFieldName = settings.UserFieldName;
    JobRequestDocumentManager->DefaultUser = settings.DefaultUser;
    JobRequestDocumentManager->DocumentSearchDirectory = settings.DocumentSearchDirectory;
    // The directories, user and scanning options come from the settings read once above, so a
    // later change to them does not reach a panel already built.
    JobRequestDocumentManager->SetDocumentStorageDirectory(settings.DocumentStorageDirectory);
    JobRequestDocumentManager->CentralDocuments = settings.CentralDocuments;
    JobRequestDocumentManager->ScanningEnabled = settings.ScanningEnabled;
    JobRequestDocumentManager->AllowColorScanning = settings.AllowColorScanning;
    // The parameter has the same name as the master's key field, which is how the current
    // request's key gets into the query. The rows come in date order, in line with SortType.
    JobRequestDocumentManager->SelectText = QStringLiteral(
        "Select REQUEST_DOCUMENT.* from REQUEST_DOCUMENT Where JOB_REQUEST_TABLE_ID = :JOB_REQUEST_TABLE_ID Order by DOCUMENT_DATE");
    MainPageControl->addTab(DocumentsPage, QStringLiteral("Documents"));
    // The panel is opened the first time its tab is shown, so a request whose documents nobody
    // looks at does not load them. The Active test keeps later visits from opening it again.
    connect(MainPageControl, &QTabWidget::currentChanged, this, Guarded([this] {
                if (MainPageControl->currentWidget() == DocumentsPage && !JobRequestDocumentManager->Active())
                    JobRequestDocumentManager->SetActive(true);
            }));

    DispatchesPage = new QWidget(MainPageControl);
    DispatchesPage->setObjectName(QStringLiteral("DispatchesPage"));
    auto* dispatches = new QVBoxLayout(DispatchesPage);
    DispatchGrid = MakeGrid(DispatchesPage, "DispatchGrid", {QStringLiteral("Dispatched"), QStringLiteral("Name")});
    dispatches->addWidget(DispatchGrid, 1);
    MainPageControl->addTab(DispatchesPage, QStringLiteral("Dispatches"));
    // The signal also carries the column, which Qt drops because the slot takes only the row. The
    // row is captured so that the guarded call can pass it on.
    connect(DispatchGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { Guarded([this, row] { ShowDispatchedMember(row); })(); });
}

// Sets up a dataset that only describes columns: each bound control gets a field whose origin
// names its table and column, and no rows are added here. The controls are dereferenced for their
// names, so the pages must be built first; CommentEdit comes from BuildOtherPages. The object
// names must also be unique, since they become field names.
void TJRRequestForm::BindFieldInfo() {
    // One row of the table below. The size is the length of a text column; the other types use 0.
    struct TFieldOfControl {
        QWidget* control;
        const char* table;
        const char* column;
        TFieldType type;
        int size;
    };
    // A control added to the pages needs a row here to be described. The table is that of the
    // value shown and not always the request's own: the employer's name comes from EMPLOYER, the
    // report-to boxes from WORKSITE and the contact boxes from EMPLOYER_CONTACT.
    const TFieldOfControl fields[] = {
        {EmployerEdit, "EMPLOYER", "EMPLOYER_NAME", TFieldType::ftString, 50},
        {RequestIDEdit, "JOB_REQUEST", "JOB_REQUEST_ID", TFieldType::ftInteger, 0},
        {BookCombo, "JOB_REQUEST", "BOOK_NAME", TFieldType::ftString, 35},
        {JobClassCombo, "JOB_REQUEST", "JOB_CLASS_CODE", TFieldType::ftString, 35},
        {StartDateEdit, "JOB_REQUEST", "START_DATE", TFieldType::ftDateTime, 0},
        {DurationEdit, "JOB_REQUEST", "JOB_DURATION", TFieldType::ftInteger, 0},
        {StrikeCB, "JOB_REQUEST", "REJECTION_PENALTY", TFieldType::ftString, 1},
        {ShortCallCB, "JOB_REQUEST", "SHORT_CALL", TFieldType::ftString, 1},
        {WorksiteCombo, "JOB_REQUEST", "WORKSITE_CODE", TFieldType::ftString, 35},
        {ReportToCombo, "JOB_REQUEST", "REPORT_TO_LOCATION_CODE", TFieldType::ftString, 35},
        {RegionCombo, "JOB_REQUEST", "REGION_CODE", TFieldType::ftString, 35},
        {RateEdit, "JOB_REQUEST", "HOURLY_WAGE", TFieldType::ftFloat, 0},
        {RequestedEdit, "JOB_REQUEST", "POSITIONS_REQUESTED", TFieldType::ftInteger, 0},
        {FilledEdit, "JOB_REQUEST", "POSITIONS_FILLED", TFieldType::ftInteger, 0},
        {JobTypeCombo, "JOB_REQUEST", "JOB_TYPE_CODE", TFieldType::ftString, 35},
        {ShiftTypeCombo, "JOB_REQUEST", "SHIFT_TYPE_CODE", TFieldType::ftString, 35},
        {StatusCombo, "JOB_REQUEST", "REQUEST_STATUS_CODE", TFieldType::ftString, 35},
        {ReportInTimeEdit, "JOB_REQUEST", "REPORT_IN_TIME", TFieldType::ftDateTime, 0},
        {RequestDateEdit, "JOB_REQUEST", "REQUEST_DATE", TFieldType::ftDateTime, 0},
        {CommentEdit, "JOB_REQUEST", "COMMENT", TFieldType::ftString, 100},
        {ReportToDescriptionEdit, "WORKSITE", "WORKSITE_DESCRIPTION", TFieldType::ftString, 50},
        {ReportToPhoneEdit, "WORKSITE", "PHONE", TFieldType::ftString, 20},
        {ReportToAddress1Edit, "WORKSITE", "ADDRESS_1", TFieldType::ftString, 50},
        {ReportToAddress2Edit, "WORKSITE", "ADDRESS_2", TFieldType::ftString, 50},
        {ReportToCityEdit, "WORKSITE", "CITY", TFieldType::ftString, 35},
        {ReportToStateEdit, "WORKSITE", "STATE_PROV", TFieldType::ftString, 2},
        {ReportToZipEdit, "WORKSITE", "ZIP_POSTAL_CODE", TFieldType::ftString, 10},
        {ReportToPlus4Edit, "WORKSITE", "PLUS_4", TFieldType::ftString, 4},
        {ReportToCountyEdit, "WORKSITE", "COUNTY", TFieldType::ftString, 35},
        {ReportToFaxEdit, "WORKSITE", "FAX", TFieldType::ftString, 20},
        {ContactPersonEdit, "EMPLOYER_CONTACT", "CONTACT_PERSON", TFieldType::ftString, 50},
        {ContactPhoneEdit, "EMPLOYER_CONTACT", "CONTACT_PHONE", TFieldType::ftString, 20},
        {ContactEmailEdit, "EMPLOYER_CONTACT", "EMAIL", TFieldType::ftString, 64},
    };
    // The captions are the screen's own: the descriptive fields below carry no display labels.
    CancelAssignCaptions = true;
    // One field per control, named after the control so that columns of two tables never meet.
    for (const TFieldOfControl& f : fields)
        RequestFieldsDS.FieldDefs().Add(f.control->objectName(), f.type, f.size);
    // The fields exist only from here on, so the loop that looks them up by name has to follow.
    RequestFieldsDS.CreateDataSet();
    RequestFieldsSource = std::make_unique<TDataSource>(&RequestFieldsDS);
    // Links both directions: the field learns its column and the control learns its field. For
    // RequestIDEdit the origin becomes JOB_REQUEST.JOB_REQUEST_ID, and the control's property
    // holds the field name "RequestIDEdit".
    for (const TFieldOfControl& f : fields) {
        RequestFieldsDS.FieldByName(f.control->objectName())
            ->SetOrigin(QString::fromLatin1(f.table) + u'.' + QString::fromLatin1(f.column));
        f.control->setProperty(kRequestDataField, f.control->objectName());
        // The control gets a bare pointer, so RequestFieldsSource has to stay alive while the
        // controls can be asked about their fields.
        SetControlDataSource(f.control, RequestFieldsSource.get());
    }
    // The popup passes in the control that was asked about, and the answer is looked up at that
    // moment through the property and source set above.
    FieldPopup = new TFieldPopup(this, [this](QWidget* control) {
        Guarded([this, control] { Host->Tell(DatabaseFieldInfoText(this, control), mtInformation); })();
    });
}
