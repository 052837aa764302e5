#include "referral/requests/JRRequest.h"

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

namespace {

const QString kActive = QStringLiteral("ACTIVE");
const QString kNoteDateFormat = QStringLiteral("MM/dd/yyyy hh:mm AP");

QTableWidget* MakeGrid(QWidget* parent, const char* name, const QStringList& titles, bool readOnly = true) {
    auto* grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(titles);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    if (readOnly)
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

QTableWidgetItem* Cell(const QString& text, bool editable = false) {
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QString ComboCode(const QComboBox* combo) { return combo->currentData().toString(); }

QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QComboBox* Combo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(18);
    return combo;
}

QDateEdit* DateEdit(QWidget* parent, const char* name) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    edit->setCalendarPopup(true);
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setMinimumDate(QDate(1900, 1, 1));
    return edit;
}

void FillCodes(QComboBox* combo, const std::vector<TCodeRow>& rows, bool withDescription) {
    combo->clear();
    combo->addItem(QString(), QString());
    for (const TCodeRow& row : rows)
        combo->addItem(withDescription && !row.Description.isEmpty() ? row.Description + QStringLiteral(" (") + row.Code + u')' : row.Code,
                       row.Code);
}

// The dynamic property naming a plain control's field in the request screen's descriptive field set.
const char* const kRequestDataField = "RequestDataField";

// The rules ask whichever host the screen has now (a test puts its own in place after creation).
class TScreenHostRelay : public IRequestHost {
public:
    explicit TScreenHostRelay(std::unique_ptr<IRequestHost>& host) : host_(host) {}
    bool Ask(const QString& text, TMsgDlgType type) override { return host_->Ask(text, type); }
    void Tell(const QString& text, TMsgDlgType type) override { host_->Tell(text, type); }
    bool ChooseEmployer(TChosenEmployer& chosen) override { return host_->ChooseEmployer(chosen); }
    bool ChooseMember(int& memberTableID) override { return host_->ChooseMember(memberTableID); }
    bool ChooseRequest(int& key) override { return host_->ChooseRequest(key); }
    bool ChooseDateRange(QDate& start, QDate& end) override { return host_->ChooseDateRange(start, end); }
    bool EditWorksite(const QString& employerCode, const QString& employerName, QString& code, bool insert) override {
        return host_->EditWorksite(employerCode, employerName, code, insert);
    }
    bool InputText(const QString& caption, const QString& prompt, QString& value) override {
        return host_->InputText(caption, prompt, value);
    }

private:
    std::unique_ptr<IRequestHost>& host_;
};

}  // namespace

void RegisterRequestFieldReader() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterDataBindingReader([](const QObject* control, TDataBinding& binding) {
        const QVariant field = control->property(kRequestDataField);
        if (!field.isValid())
            return false;
        binding.dataField = field.toString();
        binding.dataSource = control->property("DataSource").value<TDataSource*>();
        return true;
    });
}

TJRRequestForm::TJRRequestForm(QWidget* owner, TShellContext* context)
    : TJRMainEntryForm(owner), context_(context ? context : static_cast<TShellContext*>(DataForm())) {
    setObjectName(QStringLiteral("RequestForm"));
    setWindowTitle(QStringLiteral("Request Form"));
    Host = std::make_unique<TDialogRequestHost>(context_);
    MakeTypeAheadTimer = [] { return MakeQtTypeAheadTimer(); };

    ListPage = new QWidget(MainPageControl);
    ListPage->setObjectName(QStringLiteral("ListPage"));
    auto* listLayout = new QVBoxLayout(ListPage);
    ListGrid = MakeGrid(ListPage, "ListGrid",
                        {QStringLiteral("Request ID"), QStringLiteral("Start Date"), QStringLiteral("Book Name"), QStringLiteral("Employer"),
                         QStringLiteral("Job Classification"), QStringLiteral("Worksite"), QStringLiteral("Open Positions")});
    ListGrid->setToolTip(QStringLiteral("Double-click to view Request Details"));
    ListGrid->setSortingEnabled(true);
    ListGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    listLayout->addWidget(ListGrid);
    MainPageControl->addTab(ListPage, QStringLiteral("All Open Requests"));
    ListPopup = new QMenu(this);
    ViewAllRequests1 = ListPopup->addAction(QStringLiteral("View All Requests"));
    ViewAllRequests1->setObjectName(QStringLiteral("ViewAllRequests1"));
    ViewOpenRequests1 = ListPopup->addAction(QStringLiteral("View Open Requests"));
    ViewOpenRequests1->setObjectName(QStringLiteral("ViewOpenRequests1"));
    ListLabel = new QLabel(QStringLiteral("All Open Requests"), TopPanel);
    ListLabel->setObjectName(QStringLiteral("ListLabel"));
    ListLabel->setFont(HeaderLabel->font());
    TopPanel->layout()->addWidget(ListLabel);

    BuildBasicPage();
    BuildOtherPages();
    BindFieldInfo();

    FindBtn = AddSideButton("FindBtn", QStringLiteral("&Find"));
    NewBtn = AddSideButton("NewBtn", QStringLiteral("&New "));
    SaveBtn = AddSideButton("SaveBtn", QStringLiteral("&Save"));
    RevertBtn = AddSideButton("RevertBtn", QStringLiteral("&Revert"));
    DeleteBtn = AddSideButton("DeleteBtn", QStringLiteral("&Delete"));
    CopyBtn = AddSideButton("CopyBtn", QStringLiteral("Copy"));
    CopyBtn->setToolTip(QStringLiteral("Makes a duplicate of the current Request"));
    ReportBtn = AddSideButton("ReportBtn", QStringLiteral("Re&port"));
    RefreshBtn = AddSideButton("RefreshBtn", QStringLiteral("Refres&h"));
    ToggleBtn = AddSideButton("ToggleBtn", QStringLiteral("Detail View"));

    connect(FindBtn, &QPushButton::clicked, this, Guarded([this] { FindClick(); }));
    connect(NewBtn, &QPushButton::clicked, this, Guarded([this] { NewClick(); }));
    connect(SaveBtn, &QPushButton::clicked, this, Guarded([this] { SaveClick(); }));
    connect(RevertBtn, &QPushButton::clicked, this, Guarded([this] { RevertClick(); }));
    connect(DeleteBtn, &QPushButton::clicked, this, Guarded([this] { DeleteClick(); }));
    connect(CopyBtn, &QPushButton::clicked, this, Guarded([this] { CopyClick(); }));
    connect(ReportBtn, &QPushButton::clicked, this, Guarded([this] { ReportClick(); }));
    connect(RefreshBtn, &QPushButton::clicked, this, Guarded([this] { RefreshClick(); }));
    connect(ToggleBtn, &QPushButton::clicked, this, Guarded([this] { bbToggleClick(); }));
    connect(ListGrid, &QTableWidget::cellDoubleClicked, this, Guarded([this] {
                ShowSelectedRequest();
                SetFormControlsForMode();
            }));
    connect(ListGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ListPopup->popup(ListGrid->viewport()->mapToGlobal(at)); });
    connect(ViewAllRequests1, &QAction::triggered, this, Guarded([this] { ViewAllRequestsClick(); }));
    connect(ViewOpenRequests1, &QAction::triggered, this, Guarded([this] { ViewOpenRequestsClick(); }));

    relay_ = std::make_unique<TScreenHostRelay>(Host);
    if (context_)
        rules_ = std::make_unique<TRequestScreenRules>(*context_, *relay_);
    Guarded([this] { InitializeRequestScreen(); })();
    FormMode = fmAll;
    SetFormControlsForMode();
    NewRecord = false;
    resize(980, 640);
}

TJRRequestForm::~TJRRequestForm() {
    // The documents panel follows RequestKeySource, a member that goes before the child widgets do.
    delete JobRequestDocumentManager;
}

std::function<void()> TJRRequestForm::Guarded(std::function<void()> work) {
    return [this, work = std::move(work)] {
        try {
            work();
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            Host->Tell(ExceptionMessage(e), mtError);
        }
    };
}

void TJRRequestForm::BuildBasicPage() {
    BasicPage = new QWidget(MainPageControl);
    BasicPage->setObjectName(QStringLiteral("BasicPage"));
    auto* page = new QHBoxLayout(BasicPage);
    auto* fields = new QGridLayout;
    int row = 0;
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
    BookCombo->setContextMenuPolicy(Qt::CustomContextMenu);
    BookPopup = new QMenu(this);
    SortByCode1 = BookPopup->addAction(QStringLiteral("Sort By Code"));
    SortByDescription1 = BookPopup->addAction(QStringLiteral("Sort By Description"));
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
    JobTypeEdit = Edit(BasicPage, "JobTypeEdit");
    ShiftTypeEdit = Edit(BasicPage, "ShiftTypeEdit");
    StatusCombo = Combo(BasicPage, "StatusCombo");
    ReportInTimeEdit = Edit(BasicPage, "ReportInTimeEdit");
    ReportInTimeEdit->setPlaceholderText(QStringLiteral("HH:MM:SS AM/PM"));
    RequestDateEdit = DateEdit(BasicPage, "RequestDateEdit");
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
    fields->addWidget(StrikeCB, row, 1);
    fields->addWidget(ShortCallCB, row, 3);
    ++row;
    put(QStringLiteral("Worksite Location"), WorksiteCombo);
    put(QStringLiteral("Report - To Location"), ReportToCombo, 1);
    put(QStringLiteral("Region"), RegionCombo);
    put(QStringLiteral("Rate"), RateEdit, 1);
    put(QStringLiteral("# Requested"), RequestedEdit);
    put(QStringLiteral("# Filled"), FilledEdit, 1);
    put(QStringLiteral("Job Type"), JobTypeEdit);
    put(QStringLiteral("Shift Type"), ShiftTypeEdit, 1);
    put(QStringLiteral("Status"), StatusCombo);
    put(QStringLiteral("Report - In Time"), ReportInTimeEdit, 1);
    put(QStringLiteral("Request Date"), RequestDateEdit);
    ++row;
    auto* reportTo = new QGroupBox(QStringLiteral("Report - To Details"), BasicPage);
    reportTo->setObjectName(QStringLiteral("ReportToDetails"));
    auto* reportToLayout = new QGridLayout(reportTo);
    int detailRow = 0;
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
    detail(canada ? QStringLiteral("PROVINCE") : QStringLiteral("State"), ReportToStateEdit, "ReportToStateEdit", 1);
    detail(canada ? QStringLiteral("POSTAL CODE") : QStringLiteral("Zip"), ReportToZipEdit, "ReportToZipEdit", 0);
    detail(QStringLiteral("Plus 4"), ReportToPlus4Edit, "ReportToPlus4Edit", 1);
    detail(QStringLiteral("County"), ReportToCountyEdit, "ReportToCountyEdit", 0);
    detail(QStringLiteral("Fax"), ReportToFaxEdit, "ReportToFaxEdit", 1);
    for (QLineEdit* upper : {ReportToAddress1Edit, ReportToAddress2Edit, ReportToCityEdit, ReportToStateEdit, ReportToCountyEdit})
        connect(upper, &QLineEdit::textEdited, upper, [upper](const QString& text) {
            if (text != text.toUpper()) {
                const int at = upper->cursorPosition();
                upper->setText(text.toUpper());
                upper->setCursorPosition(at);
            }
        });
    connect(ReportToCountyEdit, &QLineEdit::editingFinished, this, Guarded([this] {
                if (ReportToCountyEdit->isEnabled() && rules_ && rules_->OfferNewCounty(ReportToCountyEdit->text()))
                    FillAddressLists();
            }));
    auto* contactLine = new QHBoxLayout;
    ContactPersonEdit = Edit(reportTo, "ContactPersonEdit");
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
    ++detailRow;
    detail(QStringLiteral("Contact Phone"), ContactPhoneEdit, "ContactPhoneEdit", 0);
    detail(QStringLiteral("Contact Email"), ContactEmailEdit, "ContactEmailEdit", 1);
    ContactPopup = new QMenu(this);
    EditContactName1 = ContactPopup->addAction(QStringLiteral("Edit Contact Name"));
    EditContactName1->setObjectName(QStringLiteral("EditContactName1"));
    fields->addWidget(reportTo, row, 0, 1, 4);
    fields->setRowStretch(row + 1, 1);
    page->addLayout(fields, 3);

    auto* applicant = new QGroupBox(QStringLiteral("Applicant Details"), BasicPage);
    auto* details = new QVBoxLayout(applicant);
    auto listWithButton = [&](const QString& caption, QTableWidget*& grid, QPushButton*& button, const char* gridName,
                              const char* buttonName, const QString& title) {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(caption, applicant), 1);
        button = new QPushButton(QStringLiteral("..."), applicant);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setMaximumWidth(32);
        line->addWidget(button);
        details->addLayout(line);
        grid = MakeGrid(applicant, gridName, {title});
        grid->installEventFilter(this);
        details->addWidget(grid, 1);
    };
    listWithButton(QStringLiteral("Requested Skills"), SkillGrid, SkillEditBtn, "SkillGrid", "SkillEditBtn", QStringLiteral("Skill"));
    listWithButton(QStringLiteral("Requested Conditions"), ConditionGrid, ConditionEditBtn, "ConditionGrid", "ConditionEditBtn",
                   QStringLiteral("Condition"));
    listWithButton(QStringLiteral("Call-By-Name"), ByNameGrid, ByNameBtn, "ByNameGrid", "ByNameBtn", QStringLiteral("Name"));
    page->addWidget(applicant, 2);
    MainPageControl->addTab(BasicPage, QStringLiteral("Basic"));

    connect(BookCombo, qOverload<int>(&QComboBox::activated), this, Guarded([this] { BookChosen(); }));
    connect(BookCombo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { BookPopup->popup(BookCombo->mapToGlobal(at)); });
    connect(BookPopup, &QMenu::triggered, this, [this](QAction* item) { Guarded([this, item] { BookSortClicked(item); })(); });
    connect(JobClassCombo, qOverload<int>(&QComboBox::activated), this, Guarded([this] { JobClassChosen(); }));
    connect(WorksiteCombo, qOverload<int>(&QComboBox::activated), this, Guarded([this] { WorksiteChosen(); }));
    connect(ReportToCombo, qOverload<int>(&QComboBox::activated), this, Guarded([this] { ReportToChosen(); }));
    connect(RequestedEdit, &QLineEdit::editingFinished, this, Guarded([this] { PositionsEdited(); }));
    connect(FilledEdit, &QLineEdit::editingFinished, this, Guarded([this] { PositionsEdited(); }));
    connect(ShortCallCB, &QCheckBox::clicked, this, [this] { UserSelectedShortCall = true; });
    connect(ContactBtn, &QPushButton::clicked, this, Guarded([this] { ChooseContactClick(); }));
    WorksitePopup = new QMenu(this);
    EditWorksiteDetails1 = WorksitePopup->addAction(QStringLiteral("Edit Worksite Details"));
    NewWorksite1 = WorksitePopup->addAction(QStringLiteral("NEW"));
    ReportToPopup = new QMenu(this);
    NewReportToWorksite1 = ReportToPopup->addAction(QStringLiteral("NEW"));
    for (QComboBox* combo : {WorksiteCombo, ReportToCombo})
        combo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(WorksiteCombo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { WorksitePopup->popup(WorksiteCombo->mapToGlobal(at)); });
    connect(ReportToCombo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ReportToPopup->popup(ReportToCombo->mapToGlobal(at)); });
    connect(EditWorksiteDetails1, &QAction::triggered, this, Guarded([this] { EditWorksiteDetailsClick(); }));
    connect(NewWorksite1, &QAction::triggered, this, Guarded([this] { NewWorksiteClick(false); }));
    connect(NewReportToWorksite1, &QAction::triggered, this, Guarded([this] { NewWorksiteClick(true); }));
    // The box changes by the space bar (or a click) only, unless Alt alone is held.
    ShortCallCB->installEventFilter(this);
    // Delete clears the region.
    RegionCombo->installEventFilter(this);
    connect(ContactPersonEdit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ContactPopup->popup(ContactPersonEdit->mapToGlobal(at)); });
    connect(EditContactName1, &QAction::triggered, this, Guarded([this] { EditContactNameClick(); }));
    connect(SkillEditBtn, &QPushButton::clicked, this, Guarded([this] { EditRequestSkills(QChar()); }));
    connect(SkillGrid, &QTableWidget::cellDoubleClicked, this, Guarded([this] { EditRequestSkills(QChar()); }));
    connect(ConditionEditBtn, &QPushButton::clicked, this, Guarded([this] { EditRequestConditions(QChar()); }));
    connect(ConditionGrid, &QTableWidget::cellDoubleClicked, this, Guarded([this] { EditRequestConditions(QChar()); }));
    connect(ByNameBtn, &QPushButton::clicked, this, Guarded([this] { InsertOrUpdateNameHireRecord(true); }));
    connect(ByNameGrid, &QTableWidget::cellDoubleClicked, this, Guarded([this] { InsertOrUpdateNameHireRecord(true); }));
}

void TJRRequestForm::BuildOtherPages() {
    NotesPage = new QWidget(MainPageControl);
    NotesPage->setObjectName(QStringLiteral("NotesPage"));
    auto* notes = new QVBoxLayout(NotesPage);
    auto* comment = new QHBoxLayout;
    comment->addWidget(new QLabel(QStringLiteral("Comment"), NotesPage));
    CommentEdit = Edit(NotesPage, "CommentEdit");
    comment->addWidget(CommentEdit, 1);
    notes->addLayout(comment);
    NotesGrid = MakeGrid(NotesPage, "NotesGrid", {QStringLiteral("Date"), QStringLiteral("Source"), QStringLiteral("Note")}, false);
    NotesGrid->setToolTip(QStringLiteral("Press Insert to add a note"));
    NotesGrid->installEventFilter(this);
    notes->addWidget(NotesGrid, 1);
    MainPageControl->addTab(NotesPage, QStringLiteral("Notes"));

    DocumentsPage = new QWidget(MainPageControl);
    DocumentsPage->setObjectName(QStringLiteral("DocumentsPage"));
    auto* documents = new QVBoxLayout(DocumentsPage);
    // The documents panel follows the request's key through a one-row master of its own.
    RequestKeyDS.FieldDefs().Add(QStringLiteral("JOB_REQUEST_TABLE_ID"), TFieldType::ftInteger);
    RequestKeyDS.CreateDataSet();
    RequestKeyDS.Append();
    RequestKeyDS.FieldByName(QStringLiteral("JOB_REQUEST_TABLE_ID"))->SetAsInteger(-999);
    RequestKeyDS.Post();
    RequestKeySource = std::make_unique<TDataSource>(&RequestKeyDS);
    JobRequestDocumentManager = new TtvnDocumentManager(DocumentsPage);
    JobRequestDocumentManager->setObjectName(QStringLiteral("JobRequestDocumentManager"));
    documents->addWidget(JobRequestDocumentManager, 1);
    const TDocumentManagerSettings settings = RecordDocumentSettings();
    JobRequestDocumentManager->DatabaseName = ProgramDatabaseName();
    JobRequestDocumentManager->TableName = QStringLiteral("REQUEST_DOCUMENT");
    JobRequestDocumentManager->KeyFieldName = QStringLiteral("JOB_REQUEST_TABLE_ID");
    JobRequestDocumentManager->TypeLookupTableName = QStringLiteral("DOCUMENT_TYPE");
    JobRequestDocumentManager->SortType = dstDateAscending;
    JobRequestDocumentManager->AllowFileNameEdit = false;
    JobRequestDocumentManager->MasterSource = RequestKeySource.get();
    JobRequestDocumentManager->UserFieldName = settings.UserFieldName;
    JobRequestDocumentManager->DefaultUser = settings.DefaultUser;
    JobRequestDocumentManager->DocumentSearchDirectory = settings.DocumentSearchDirectory;
    JobRequestDocumentManager->SetDocumentStorageDirectory(settings.DocumentStorageDirectory);
    JobRequestDocumentManager->CentralDocuments = settings.CentralDocuments;
    JobRequestDocumentManager->ScanningEnabled = settings.ScanningEnabled;
    JobRequestDocumentManager->AllowColorScanning = settings.AllowColorScanning;
    JobRequestDocumentManager->SelectText = QStringLiteral(
        "Select REQUEST_DOCUMENT.* from REQUEST_DOCUMENT Where JOB_REQUEST_TABLE_ID = :JOB_REQUEST_TABLE_ID Order by DOCUMENT_DATE");
    MainPageControl->addTab(DocumentsPage, QStringLiteral("Documents"));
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
    connect(DispatchGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { Guarded([this, row] { ShowDispatchedMember(row); })(); });
}

void TJRRequestForm::BindFieldInfo() {
    struct TFieldOfControl {
        QWidget* control;
        const char* table;
        const char* column;
        TFieldType type;
        int size;
    };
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
        {JobTypeEdit, "JOB_REQUEST", "JOB_TYPE_CODE", TFieldType::ftString, 35},
        {ShiftTypeEdit, "JOB_REQUEST", "SHIFT_TYPE_CODE", TFieldType::ftString, 35},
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
    RequestFieldsDS.CreateDataSet();
    RequestFieldsSource = std::make_unique<TDataSource>(&RequestFieldsDS);
    for (const TFieldOfControl& f : fields) {
        RequestFieldsDS.FieldByName(f.control->objectName())
            ->SetOrigin(QString::fromLatin1(f.table) + u'.' + QString::fromLatin1(f.column));
        f.control->setProperty(kRequestDataField, f.control->objectName());
        SetControlDataSource(f.control, RequestFieldsSource.get());
    }
    FieldPopup = new TFieldPopup(this, [this](QWidget* control) {
        Guarded([this, control] { Host->Tell(DatabaseFieldInfoText(this, control), mtInformation); })();
    });
}

// --- set-up and modes

void TJRRequestForm::InitializeRequestScreen() {
    if (!rules_)
        return;
    showing_ = true;
    FillBooks();
    FillCodes(JobClassCombo, rules_->JobClasses(), true);
    FillCodes(StatusCombo, rules_->Statuses(), true);
    FillCodes(RegionCombo, rules_->Regions(), true);
    FillAddressLists();
    showing_ = false;
    if (saved_.TableID > 0)
        ShowRequest();
}

void TJRRequestForm::FillAddressLists() {
    for (auto [edit, values] : {std::pair{ReportToStateEdit, rules_->States()}, std::pair{ReportToCountyEdit, rules_->Counties()}}) {
        auto* completer = new QCompleter(values, edit);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        delete edit->completer();
        edit->setCompleter(completer);
    }
}

void TJRRequestForm::FillBooks() {
    BookCombo->clear();
    BookCombo->addItem(QString(), QString());
    for (const TCodeRow& book : rules_->Books(SortByCode1->isChecked()))
        BookCombo->addItem(book.Description, book.Code);
}

void TJRRequestForm::BookSortClicked(QAction* item) {
    if (!isVisible())
        return;
    // The first click only opens the choice; from the second the list is rebuilt, from the third the
    // item clicked is checked first.
    ++sortClicks_;
    if (sortClicks_ < 2)
        return;
    if (sortClicks_ >= 3) {
        SortByCode1->setChecked(item == SortByCode1);
        SortByDescription1->setChecked(item == SortByDescription1);
    }
    const QString current = ComboCode(BookCombo);
    showing_ = true;
    FillBooks();
    SelectCode(BookCombo, current);
    showing_ = false;
}

void TJRRequestForm::SetFormControlsForMode() {
    const bool individual = FormMode == fmIndividual;
    for (QPushButton* b : {RevertBtn, DeleteBtn, CopyBtn, SaveBtn})
        b->setVisible(individual);
    HeaderLabel->setVisible(individual);
    ListLabel->setVisible(!individual);
    MainPageControl->setTabVisible(0, !individual);
    for (int page = 1; page < MainPageControl->count(); ++page)
        MainPageControl->setTabVisible(page, individual);
    if (individual) {
        ToggleBtn->setText(QStringLiteral("Grid View"));
        if (MainPageControl->currentIndex() == 0)
            MainPageControl->setCurrentIndex(1);
    } else {
        MainPageControl->setEnabled(true);
        ToggleBtn->setText(QStringLiteral("Detail View"));
        MainPageControl->setCurrentIndex(0);
        if (listRows_.empty() && listIsOpenRequests_ && rules_)
            ShowList();
        ViewOpenRequests1->setVisible(FormMode == fmAllOpenAndClosed);
        ViewAllRequests1->setText(FormMode == fmAllOpenAndClosed ? QStringLiteral("Enter New Date Filter")
                                                                 : QStringLiteral("View All Requests"));
    }
}

void TJRRequestForm::ShowList() {
    if (listIsOpenRequests_)
        listRows_ = rules_->OpenRequests();
    ListGrid->setSortingEnabled(false);
    ListGrid->setRowCount(0);
    for (const TRequestListRow& r : listRows_) {
        const int row = ListGrid->rowCount();
        ListGrid->insertRow(row);
        auto* id = Cell(QString());
        id->setData(Qt::DisplayRole, r.RequestID);
        id->setData(Qt::UserRole, r.TableID);
        ListGrid->setItem(row, 0, id);
        ListGrid->setItem(row, 1, Cell(r.StartDate.toString(QStringLiteral("MM/dd/yyyy"))));
        ListGrid->setItem(row, 2, Cell(r.BookName));
        ListGrid->setItem(row, 3, Cell(r.EmployerName));
        ListGrid->setItem(row, 4, Cell(r.JobClassDescription));
        ListGrid->setItem(row, 5, Cell(r.WorksiteCode));
        auto* open = Cell(QString());
        open->setData(Qt::DisplayRole, r.PositionsOpen);
        ListGrid->setItem(row, 6, open);
    }
    ListGrid->setSortingEnabled(true);
    if (ListGrid->rowCount() > 0)
        ListGrid->setCurrentCell(0, 0);
}

void TJRRequestForm::ViewAllRequestsClick() {
    QDate start = QDate::currentDate(), end = QDate::currentDate();
    if (!Host->ChooseDateRange(start, end))
        return;
    ListGrid->setEnabled(false);
    const auto restore = qScopeGuard([this] { ListGrid->setEnabled(true); });
    listRows_ = rules_->RequestsBetween(start, end);
    listIsOpenRequests_ = false;
    ListLabel->setText(QStringLiteral("All Requests between ") + start.toString(QStringLiteral("MM/dd/yyyy")) +
                       QStringLiteral(" and ") + end.toString(QStringLiteral("MM/dd/yyyy")));
    FormMode = fmAllOpenAndClosed;
    ShowList();
    SetFormControlsForMode();
}

void TJRRequestForm::ViewOpenRequestsClick() {
    ListLabel->setText(QStringLiteral("All Open Requests"));
    listIsOpenRequests_ = true;
    FormMode = fmAll;
    ShowList();
    SetFormControlsForMode();
}

void TJRRequestForm::ShowSelectedRequest() {
    const int row = ListGrid->currentRow();
    QTableWidgetItem* id = row >= 0 ? ListGrid->item(row, 0) : nullptr;
    GetReqRecord(id ? QString::number(id->data(Qt::UserRole).toInt()) : QStringLiteral("NONE"));
    FormMode = fmIndividual;
}

void TJRRequestForm::bbToggleClick() {
    if (FormMode == fmIndividual) {
        if (RequestDataPending())
            SaveRequest();
        FormMode = listIsOpenRequests_ ? fmAll : fmAllOpenAndClosed;
        if (listIsOpenRequests_)
            ShowList();
    } else {
        ShowSelectedRequest();
    }
    SetFormControlsForMode();
}

// --- loading and showing

void TJRRequestForm::GetReqRecord(const QString& targetID) {
    if (!rules_)
        return;
    const bool search = targetID == QLatin1String("SEARCH") || targetID == QLatin1String("SEARCHANDGO");
    int key = -999;
    if (search) {
        if (!Host->ChooseRequest(key))
            return;
        if (key == IRequestHost::kNewRequest) {
            // The search's New button.
            NewClick();
            return;
        }
    } else if (targetID != QLatin1String("NONE")) {
        key = targetID.toInt();
    }
    if (!rules_->LoadRequest(key, saved_)) {
        saved_ = TJobRequest();
        NewRecord = false;
    }
    edited_ = saved_;
    RefreshNeeded = false;
    UserSelectedBook = false;
    UserSelectedShortCall = false;
    ShowRequest();
    MainPageControl->setEnabled(saved_.TableID > 0);
    if (search)
        FocusBookLookup();
}

void TJRRequestForm::SelectCode(QComboBox* combo, const QString& code) {
    int index = combo->findData(code);
    if (index < 0 && !code.isEmpty()) {
        // A code the list lacks (an inactive book, a removed worksite) is still shown as it is.
        combo->addItem(code, code);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(std::max(index, 0));
}

void TJRRequestForm::FillWorksites() {
    const auto sites = rules_->Worksites(edited_.EmployerCode);
    FillCodes(WorksiteCombo, sites, false);
    FillCodes(ReportToCombo, sites, false);
}

void TJRRequestForm::ShowRequest() {
    showing_ = true;
    const auto done = qScopeGuard([this] { showing_ = false; });
    const TJobRequest& r = edited_;
    HeaderLabel->setText(r.TableID > 0 ? r.TitleString() : QString());
    EmployerEdit->setText(r.EmployerName);
    RequestIDEdit->setText(r.TableID > 0 ? QString::number(r.RequestID) : QString());
    if (rules_)
        FillWorksites();
    SelectCode(BookCombo, r.BookName);
    SelectCode(JobClassCombo, r.JobClassCode);
    StartDateEdit->setDate(r.StartDate.isValid() ? r.StartDate : StartDateEdit->minimumDate());
    DurationEdit->setText(r.JobDuration);
    StrikeCB->setChecked(r.RejectionPenalty);
    ShortCallCB->setChecked(r.ShortCall);
    SelectCode(WorksiteCombo, r.WorksiteCode);
    SelectCode(ReportToCombo, r.ReportToLocationCode);
    SelectCode(RegionCombo, r.RegionCode);
    RateEdit->setText(r.HourlyWage);
    RequestedEdit->setText(r.TableID > 0 ? QString::number(r.PositionsRequested) : QString());
    FilledEdit->setText(r.TableID > 0 ? QString::number(r.PositionsFilled) : QString());
    JobTypeEdit->setText(r.JobTypeCode);
    ShiftTypeEdit->setText(r.ShiftTypeCode);
    SelectCode(StatusCombo, r.StatusCode);
    ReportInTimeEdit->setText(r.ReportInTime);
    RequestDateEdit->setDate(r.RequestDate.isValid() ? r.RequestDate.date() : RequestDateEdit->minimumDate());
    CommentEdit->setText(r.Comment);
    LoadReportToAndContact();
    ShowDetails();
    const int key = saved_.TableID > 0 ? saved_.TableID : -999;
    if (RequestKeyDS.FieldByName(QStringLiteral("JOB_REQUEST_TABLE_ID"))->AsInteger() != key) {
        RequestKeyDS.Edit();
        RequestKeyDS.FieldByName(QStringLiteral("JOB_REQUEST_TABLE_ID"))->SetAsInteger(key);
        RequestKeyDS.Post();
        if (JobRequestDocumentManager->Active())
            JobRequestDocumentManager->RefreshDataSet();
    }
}

void TJRRequestForm::ShowDetails() {
    const int key = saved_.TableID;
    auto fill = [](QTableWidget* grid, const std::vector<TCodeRow>& rows) {
        grid->setRowCount(0);
        for (const TCodeRow& row : rows) {
            grid->insertRow(grid->rowCount());
            grid->setItem(grid->rowCount() - 1, 0, Cell(row.Code + QStringLiteral(" - ") + row.Description));
        }
    };
    fill(SkillGrid, key > 0 ? rules_->RequestSkills(key) : std::vector<TCodeRow>{});
    fill(ConditionGrid, key > 0 ? rules_->RequestConditions(key) : std::vector<TCodeRow>{});
    byName_ = key > 0 ? rules_->CallByName(key) : std::vector<TRequestMember>{};
    ByNameGrid->setRowCount(0);
    for (const TRequestMember& m : byName_) {
        ByNameGrid->insertRow(ByNameGrid->rowCount());
        ByNameGrid->setItem(ByNameGrid->rowCount() - 1, 0, Cell(m.FullName));
    }
    if (!byName_.empty())
        ByNameGrid->setCurrentCell(0, 0);
    notes_ = key > 0 ? rules_->Notes(key) : std::vector<TRequestNote>{};
    NotesGrid->setRowCount(0);
    for (const TRequestNote& n : notes_) {
        const int row = NotesGrid->rowCount();
        NotesGrid->insertRow(row);
        NotesGrid->setItem(row, 0, Cell(n.NoteDate.toString(kNoteDateFormat), true));
        NotesGrid->setItem(row, 1, Cell(n.Source, true));
        NotesGrid->setItem(row, 2, Cell(n.Note, true));
    }
    DispatchGrid->setRowCount(0);
    dispatches_ = key > 0 ? rules_->Dispatches(key) : std::vector<TRequestMember>{};
    for (const TRequestMember& d : dispatches_) {
        const int row = DispatchGrid->rowCount();
        DispatchGrid->insertRow(row);
        DispatchGrid->setItem(row, 0, Cell(d.DispatchDate.toString(QStringLiteral("MM/dd/yyyy"))));
        DispatchGrid->setItem(row, 1, Cell(d.FullName));
    }
}

void TJRRequestForm::LoadReportToAndContact() {
    hasReportTo_ = rules_ && !edited_.ReportToLocationCode.isEmpty() &&
                   rules_->LoadReportTo(edited_.EmployerCode, edited_.ReportToLocationCode, reportTo_);
    if (!hasReportTo_)
        reportTo_ = TReportToLocation();
    reportToEdit_ = reportTo_;
    const TReportToLocation& l = reportTo_;
    const std::pair<QLineEdit*, QString> shown[] = {
        {ReportToDescriptionEdit, l.Description}, {ReportToPhoneEdit, l.Phone}, {ReportToAddress1Edit, l.Address1},
        {ReportToAddress2Edit, l.Address2},       {ReportToCityEdit, l.City},   {ReportToStateEdit, l.State},
        {ReportToZipEdit, l.Zip},                 {ReportToPlus4Edit, l.Plus4}, {ReportToCountyEdit, l.County},
        {ReportToFaxEdit, l.Fax}};
    for (const auto& [edit, text] : shown)
        edit->setText(text);
    EnableReportToDetails(hasReportTo_);
    const int contactID = edited_.ReportToContactID.trimmed().toInt();
    if (!rules_ || contactID <= 0 || !rules_->LoadContact(contactID, contact_))
        contact_ = TRequestContact();
    contactEdit_ = contact_;
    ContactPersonEdit->setText(contact_.Person);
    ContactPhoneEdit->setText(contact_.Phone);
    ContactEmailEdit->setText(contact_.Email);
    UpdateContactEditState();
}

void TJRRequestForm::EnableReportToDetails(bool enabled) {
    for (QLineEdit* edit : {ReportToDescriptionEdit, ReportToPhoneEdit, ReportToAddress1Edit, ReportToAddress2Edit, ReportToCityEdit,
                            ReportToStateEdit, ReportToZipEdit, ReportToPlus4Edit, ReportToCountyEdit, ReportToFaxEdit})
        edit->setEnabled(enabled);
}

void TJRRequestForm::UpdateContactEditState() {
    const bool hasContact = contact_.ContactID > 0;
    ContactPhoneEdit->setReadOnly(!hasContact);
    ContactEmailEdit->setReadOnly(!hasContact);
}

TReportToLocation TJRRequestForm::ReadReportTo() const {
    return {ReportToDescriptionEdit->text().trimmed(), ReportToPhoneEdit->text().trimmed(), ReportToAddress1Edit->text().trimmed(),
            ReportToAddress2Edit->text().trimmed(),    ReportToCityEdit->text().trimmed(),  ReportToStateEdit->text().trimmed(),
            ReportToZipEdit->text().trimmed(),         ReportToPlus4Edit->text().trimmed(), ReportToCountyEdit->text().trimmed(),
            ReportToFaxEdit->text().trimmed()};
}

TRequestContact TJRRequestForm::ReadContact() const {
    TRequestContact c = contactEdit_;
    c.Phone = ContactPhoneEdit->text().trimmed();
    c.Email = ContactEmailEdit->text().trimmed();
    return c;
}

void TJRRequestForm::ChooseContactClick() {
    if (saved_.TableID <= 0)
        return;
    TJobRequest r = ReadControls();
    const bool byWorksite = context_->Options().IsOn(QStringLiteral("FilterEmpContactWorksite"));
    const std::vector<TRequestContact> contacts = rules_->Contacts(r.EmployerCode, r.WorksiteCode, byWorksite);
    const int chosen = Host->ChooseContact(contacts);
    if (chosen == IRequestHost::kNewContact) {
        QString name;
        if (!Host->InputText(QStringLiteral("Create New Worksite Contact"), QStringLiteral("Contact Name:"), name) ||
            !rules_->CreateNewContact(r, name, byWorksite))
            return;
    } else if (chosen >= 0 && chosen < int(contacts.size())) {
        r.ReportToContactID = QString::number(contacts[size_t(chosen)].ContactID);
    } else {
        return;
    }
    edited_ = r;
    const int contactID = r.ReportToContactID.toInt();
    if (!rules_->LoadContact(contactID, contact_))
        contact_ = TRequestContact();
    contactEdit_ = contact_;
    ContactPersonEdit->setText(contact_.Person);
    ContactPhoneEdit->setText(contact_.Phone);
    ContactEmailEdit->setText(contact_.Email);
    UpdateContactEditState();
}

void TJRRequestForm::EditContactNameClick() {
    if (contact_.ContactID < 1)
        DatabaseError(QStringLiteral("Nothing to edit"));
    QString name = contactEdit_.Person;
    if (!Host->InputText(QStringLiteral("Contact Name"), QStringLiteral("Edit Contact Name: "), name))
        return;
    contactEdit_.Person = name.trimmed();
    ContactPersonEdit->setText(contactEdit_.Person);
}

TJobRequest TJRRequestForm::ReadControls() const {
    TJobRequest r = edited_;
    if (r.TableID <= 0)
        return r;
    bool ok = false;
    const int number = RequestIDEdit->text().trimmed().toInt(&ok);
    if (ok)
        r.RequestID = number;
    r.BookName = ComboCode(BookCombo);
    r.JobClassCode = ComboCode(JobClassCombo);
    r.StartDate = StartDateEdit->date() == StartDateEdit->minimumDate() ? QDate() : StartDateEdit->date();
    r.JobDuration = DurationEdit->text().trimmed();
    r.RejectionPenalty = StrikeCB->isChecked();
    r.ShortCall = ShortCallCB->isChecked();
    r.WorksiteCode = ComboCode(WorksiteCombo);
    r.ReportToLocationCode = ComboCode(ReportToCombo);
    r.RegionCode = ComboCode(RegionCombo);
    r.HourlyWage = RateEdit->text().trimmed();
    r.PositionsRequested = RequestedEdit->text().trimmed().toInt();
    r.PositionsFilled = FilledEdit->text().trimmed().toInt();
    r.JobTypeCode = JobTypeEdit->text().trimmed();
    r.ShiftTypeCode = ShiftTypeEdit->text().trimmed();
    r.StatusCode = ComboCode(StatusCombo);
    r.ReportInTime = ReportInTimeEdit->text().trimmed();
    if (RequestDateEdit->date() == RequestDateEdit->minimumDate())
        r.RequestDate = QDateTime();
    else if (!r.RequestDate.isValid() || r.RequestDate.date() != RequestDateEdit->date())
        r.RequestDate = QDateTime(RequestDateEdit->date(), QTime(0, 0));
    r.Comment = CommentEdit->text();
    return r;
}

std::vector<TRequestNote> TJRRequestForm::ReadNotes() const {
    std::vector<TRequestNote> notes = notes_;
    for (int row = 0; row < NotesGrid->rowCount() && row < int(notes.size()); ++row) {
        TRequestNote& n = notes[size_t(row)];
        const QString date = NotesGrid->item(row, 0) ? NotesGrid->item(row, 0)->text().trimmed() : QString();
        const QDateTime parsed = QDateTime::fromString(date, kNoteDateFormat);
        if (parsed.isValid())
            n.NoteDate = parsed;
        n.Source = NotesGrid->item(row, 1) ? NotesGrid->item(row, 1)->text() : QString();
        n.Note = NotesGrid->item(row, 2) ? NotesGrid->item(row, 2)->text() : QString();
    }
    return notes;
}

bool TJRRequestForm::NotesPending() const {
    const std::vector<TRequestNote> now = ReadNotes();
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i].NoteTableID == 0 || now[i].Source != notes_[i].Source || now[i].Note != notes_[i].Note ||
            now[i].NoteDate != notes_[i].NoteDate)
            return true;
    return false;
}

bool TJRRequestForm::RequestDataPending() const {
    // A request just created stays in edit until its first save.
    return saved_.TableID > 0 && (NewRecord || !(ReadControls() == saved_) || NotesPending() || (hasReportTo_ && !(ReadReportTo() == reportTo_)) ||
                                  (contact_.ContactID > 0 && !(ReadContact() == contact_)));
}

void TJRRequestForm::FocusBookLookup() {
    if (MainPageControl->isEnabled() && BookCombo->isEnabled() && MainPageControl->currentWidget() == BasicPage && isVisible())
        BookCombo->setFocus();
}

// --- the buttons

void TJRRequestForm::FindClick() {
    if (FormMode == fmIndividual && RequestDataPending())
        SaveRequest();
    GetReqRecord(QStringLiteral("SEARCH"));
    if (FormMode != fmIndividual) {
        FormMode = fmIndividual;
        SetFormControlsForMode();
    }
}

void TJRRequestForm::NewClick() {
    FormMode = fmIndividual;
    SetFormControlsForMode();
    CreateNewRequest(QString(), QString());
    listRows_.clear();
}

bool TJRRequestForm::CreateNewRequest(const QString& myEmployerCode, const QString& myEmployerName) {
    FormMode = fmIndividual;
    SetFormControlsForMode();
    if (RequestDataPending())
        SaveRequest();
    GetReqRecord(QStringLiteral("NONE"));
    if (!rules_ || !CanCreateNewRequest())
        return false;
    TJobRequest made;
    if (rules_->CreateNewRequest(myEmployerCode, myEmployerName, made) == 0)
        return false;
    saved_ = made;
    edited_ = made;
    UserSelectedBook = false;
    UserSelectedShortCall = false;
    ShowRequest();
    MainPageControl->setCurrentWidget(BasicPage);
    MainPageControl->setEnabled(true);
    FocusBookLookup();
    NewRecord = true;
    return true;
}

void TJRRequestForm::SaveRequest() {
    if (!rules_ || saved_.TableID <= 0) {
        NewRecord = false;
        return;
    }
    const TJobRequest now = ReadControls();
    // A note that would be refused stops the save before anything is written.
    const bool notesPending = NotesPending();
    if (notesPending)
        rules_->CheckNotes(ReadNotes());
    // The address shown belongs to the location the request named when it was loaded.
    const bool sameLocation = now.ReportToLocationCode == saved_.ReportToLocationCode;
    const TReportToLocation location = ReadReportTo();
    const bool locationChanged = hasReportTo_ && sameLocation && !(location == reportTo_);
    const TRequestContact contact = ReadContact();
    const bool contactChanged = contact_.ContactID > 0 && !(contact == contact_);
    bool saved = false;
    if (!(now == saved_) || locationChanged || contactChanged) {
        rules_->SaveRequest(now, saved_, NewRecord, locationChanged ? &location : nullptr, contactChanged ? &contact : nullptr);
        const bool reload = !(now == saved_);
        saved_ = now;
        edited_ = now;
        if (locationChanged)
            reportTo_ = reportToEdit_ = location;
        if (contactChanged)
            contact_ = contactEdit_ = contact;
        if (reload)
            LoadReportToAndContact();
        saved = true;
    }
    if (notesPending) {
        std::vector<TRequestNote> notes = ReadNotes();
        rules_->SaveNotes(saved_.TableID, notes);
        notes_ = notes;
        saved = true;
    }
    if (saved) {
        HeaderLabel->setText(saved_.TitleString());
        listRows_.clear();
    }
    NewRecord = false;
}

void TJRRequestForm::SaveClick() {
    if (RequestDataPending())
        SaveRequest();
}

void TJRRequestForm::RevertClick() {
    if (NewRecord && saved_.TableID > 0) {
        NewRecord = false;
        rules_->RevertNewRequest(saved_.TableID);
        GetReqRecord(QStringLiteral("NONE"));
        listRows_.clear();
        return;
    }
    // Pending changes are discarded.
    edited_ = saved_;
    ShowRequest();
    MainPageControl->setEnabled(saved_.TableID > 0);
}

void TJRRequestForm::DeleteClick() {
    if (saved_.TableID <= 0)
        return;
    if (!rules_->Dispatches(saved_.TableID).empty())
        DatabaseError(QStringLiteral("This request cannot be deleted because dispatches have been processed for it.  Please change "
                                     "the status to \"Closed\" instead."));
    if (!Host->Ask(QStringLiteral("Delete record?"), mtConfirmation))
        return;
    rules_->DeleteRequest(saved_.TableID);
    NewRecord = false;
    GetReqRecord(QStringLiteral("NONE"));
    listRows_.clear();
}

void TJRRequestForm::CopyClick() {
    CopyBtn->setEnabled(false);
    const auto enable = qScopeGuard([this] { CopyBtn->setEnabled(true); });
    if (RequestDataPending())
        SaveRequest();
    const int key = rules_->CopyRequest(saved_.TableID);
    if (key == 0)
        return;
    GetReqRecord(QString::number(key));
    listRows_.clear();
    Host->Tell(QStringLiteral("Previous Request was successfully copied.  You are now working on the new request."), mtInformation);
}

void TJRRequestForm::RefreshClick() {
    if (FormMode == fmIndividual) {
        if (RequestDataPending())
            SaveRequest();
        InitializeRequestScreen();
        if (saved_.TableID > 0)
            GetReqRecord(QString::number(saved_.TableID));
    } else {
        if (listIsOpenRequests_)
            ShowList();
    }
}

void TJRRequestForm::ReportClick() {
    TReportRequest request;
    request.ReportFile = QStringLiteral("Request.mrw");
    request.JobType = QStringLiteral("Reports");
    request.Labels = {{QStringLiteral("Label1"), QStringLiteral("ORVU Local ") +
                                                     context_->Options().Value(QStringLiteral("LocalNumber")).trimmed()}};
    MemberReportViewer().Run(request);
}

void TJRRequestForm::ShowDispatchedMember(int row) {
    if (row < 0 || row >= int(dispatches_.size()))
        return;
    // The member screen is a screen of the records library, reached by its class name.
    auto* member = qobject_cast<TEntryForm*>(TFormUtility::ShowForm(QStringLiteral("TMemberForm")));
    if (!member)
        return;
    if (auto* save = member->findChild<QPushButton*>(QStringLiteral("SaveButton")); save && save->isEnabled())
        save->click();
    member->GetFormRecord(QStringLiteral("SEARCH"),
                          {QStringLiteral("MEMBER_TABLE_ID=") + QString::number(dispatches_[size_t(row)].MemberTableID)});
    // The member screen's Referral page to the front.
    auto* pages = member->findChild<QTabWidget*>(QStringLiteral("MainPageControl"));
    QWidget* referral = member->findChild<QWidget*>(QStringLiteral("ReferralSheet"));
    if (pages && referral && pages->indexOf(referral) >= 0)
        pages->setCurrentWidget(referral);
}

// --- the rules of single fields

void TJRRequestForm::BookChosen() {
    if (showing_ || saved_.TableID <= 0)
        return;
    UserSelectedBook = true;
    const QString book = ComboCode(BookCombo);
    ShortCallCB->setChecked(!book.isEmpty() && rules_->BookIsShortCall(book));
}

void TJRRequestForm::JobClassChosen() {
    if (showing_ || saved_.TableID <= 0)
        return;
    const QString code = ComboCode(JobClassCombo);
    if (!code.isEmpty())
        RateEdit->setText(rules_->CurrentRateText(code));
}

void TJRRequestForm::WorksiteChosen() {
    if (showing_ || saved_.TableID <= 0)
        return;
    TJobRequest r = ReadControls();
    r.WorksiteCode = edited_.WorksiteCode;
    rules_->ChooseWorksite(r, ComboCode(WorksiteCombo));
    edited_ = r;
    showing_ = true;
    SelectCode(WorksiteCombo, r.WorksiteCode);
    SelectCode(ReportToCombo, r.ReportToLocationCode);
    showing_ = false;
    LoadReportToAndContact();
}

void TJRRequestForm::ReportToChosen() {
    if (showing_ || saved_.TableID <= 0)
        return;
    TJobRequest r = ReadControls();
    r.ReportToLocationCode = edited_.ReportToLocationCode;
    rules_->ChooseReportTo(r, ComboCode(ReportToCombo));
    edited_ = r;
    LoadReportToAndContact();
}

void TJRRequestForm::PositionsEdited() {
    if (showing_ || saved_.TableID <= 0)
        return;
    TJobRequest r = ReadControls();
    const QString before = r.StatusCode;
    rules_->PositionsChanged(r);
    if (r.StatusCode != before) {
        showing_ = true;
        SelectCode(StatusCombo, r.StatusCode);
        showing_ = false;
    }
}

void TJRRequestForm::EditWorksiteDetailsClick() {
    TJobRequest r = ReadControls();
    if (saved_.TableID <= 0 || r.WorksiteCode.isEmpty())
        return;
    QString code = r.WorksiteCode;
    if (!Host->EditWorksite(r.EmployerCode, r.EmployerName, code, false))
        return;
    edited_ = r;
    edited_.WorksiteCode = code;
    showing_ = true;
    FillWorksites();
    SelectCode(WorksiteCombo, edited_.WorksiteCode);
    SelectCode(ReportToCombo, edited_.ReportToLocationCode);
    showing_ = false;
    LoadReportToAndContact();
}

void TJRRequestForm::NewWorksiteClick(bool forReportTo) {
    TJobRequest r = ReadControls();
    if (saved_.TableID <= 0)
        return;
    QString code;
    if (!Host->EditWorksite(r.EmployerCode, r.EmployerName, code, true) || code.isEmpty())
        return;
    if (forReportTo)
        r.ReportToLocationCode = code;
    else
        r.WorksiteCode = code;
    edited_ = r;
    showing_ = true;
    FillWorksites();
    SelectCode(WorksiteCombo, edited_.WorksiteCode);
    SelectCode(ReportToCombo, edited_.ReportToLocationCode);
    showing_ = false;
    LoadReportToAndContact();
}

// --- skills and conditions

void TJRRequestForm::SetConditionDialogCaption(TSkillConditionEntryDlg& dialog) {
    dialog.setWindowTitle(QStringLiteral("Request Conditions Entry"));
}

void TJRRequestForm::EditCheckList(bool skills, QChar key) {
    if (saved_.TableID <= 0)
        return;
    TSkillConditionEntryDlg dialog(context_->Database(),
                                   skills ? TSkillConditionList::RequestSkills : TSkillConditionList::RequestConditions, saved_.TableID,
                                   this, MakeTypeAheadTimer());
    if (skills)
        dialog.setWindowTitle(QStringLiteral("Request Skills Entry"));
    else
        SetConditionDialogCaption(dialog);
    if (!key.isNull())
        dialog.TargetGridKeyPress(key);
    if (OnCheckListShown)
        OnCheckListShown(dialog);
    dialog.exec();
    // However it was closed, what was ticked is written.
    const int written = dialog.WriteChanges();
    if (!skills)
        ConditionChange = written > 0;
    ShowDetails();
}

void TJRRequestForm::EditRequestSkills(QChar key) { EditCheckList(true, key); }
void TJRRequestForm::EditRequestConditions(QChar key) { EditCheckList(false, key); }

// --- call by name

bool TJRRequestForm::InsertOrUpdateNameHireRecord(bool doInsertEdit) {
    if (saved_.TableID <= 0)
        return false;
    const int row = ByNameGrid->currentRow();
    const int current = doInsertEdit && row >= 0 && row < int(byName_.size()) ? byName_[size_t(row)].MemberTableID : 0;
    TJobRequest r = saved_;
    if (!rules_->PickByNameMember(r, current))
        return false;
    // Written with the list; the request's other pending edits stay as they are.
    saved_.MemberTableID = r.MemberTableID;
    edited_.MemberTableID = r.MemberTableID;
    ShowDetails();
    return true;
}

void TJRRequestForm::DeleteNameHireRecord() {
    const int row = ByNameGrid->currentRow();
    if (saved_.TableID <= 0 || row < 0 || row >= int(byName_.size()))
        return;
    TJobRequest r = saved_;
    rules_->RemoveByNameMember(r, byName_[size_t(row)].MemberTableID);
    saved_.MemberTableID = r.MemberTableID;
    edited_.MemberTableID = r.MemberTableID;
    ShowDetails();
}

void TJRRequestForm::AddNoteRow() {
    if (saved_.TableID <= 0)
        return;
    TRequestNote note;
    note.NoteDate = QDateTime(QDate::currentDate(), QTime::currentTime());
    notes_.push_back(note);
    const int row = NotesGrid->rowCount();
    NotesGrid->insertRow(row);
    NotesGrid->setItem(row, 0, Cell(note.NoteDate.toString(kNoteDateFormat), true));
    NotesGrid->setItem(row, 1, Cell(QString(), true));
    NotesGrid->setItem(row, 2, Cell(QString(), true));
    NotesGrid->setCurrentCell(row, 2);
}

bool TJRRequestForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return TJRMainEntryForm::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrlOrAlt = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (watched == RegionCombo && key->key() == Qt::Key_Delete) {
        RegionCombo->setCurrentIndex(0);
        return true;
    }
    if (watched == ShortCallCB) {
        const bool altAlone = key->modifiers() == Qt::AltModifier;
        if (key->key() != Qt::Key_Space && !altAlone)
            return true;
        if (key->key() == Qt::Key_Space && ShortCallCB->hasFocus())
            UserSelectedShortCall = true;
        return TJRMainEntryForm::eventFilter(watched, event);
    }
    if (watched == SkillGrid || watched == ConditionGrid) {
        const bool skills = watched == SkillGrid;
        QChar opening;
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            auto* grid = static_cast<QTableWidget*>(watched);
            const QString current = grid->currentItem() ? grid->currentItem()->text() : QString();
            opening = current.isEmpty() ? QChar(key->key() == Qt::Key_Delete ? u'\x7f' : u'\b') : current.at(0);
        } else if (key->key() == Qt::Key_Insert) {
            opening = QChar();
            Guarded([this, skills] { skills ? EditRequestSkills(QChar()) : EditRequestConditions(QChar()); })();
            return true;
        } else if (key->text().size() == 1 && key->key() >= 48 && key->key() <= 122 && !ctrlOrAlt &&
                   (skills || !(key->modifiers() & Qt::ShiftModifier))) {
            opening = key->text().at(0);
        }
        if (!opening.isNull()) {
            Guarded([this, skills, opening] { skills ? EditRequestSkills(opening) : EditRequestConditions(opening); })();
            return true;
        }
    } else if (watched == ByNameGrid) {
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            Guarded([this] { DeleteNameHireRecord(); })();
            return true;
        }
        if (key->key() == Qt::Key_Insert) {
            Guarded([this] { InsertOrUpdateNameHireRecord(false); })();
            return true;
        }
    } else if (watched == NotesGrid && key->key() == Qt::Key_Insert) {
        AddNoteRow();
        return true;
    }
    return TJRMainEntryForm::eventFilter(watched, event);
}

void TJRRequestForm::changeEvent(QEvent* event) {
    TJRMainEntryForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && RefreshNeeded) {
        RefreshNeeded = false;
        if (RefreshBtn->isEnabled())
            RefreshBtn->click();
    }
}

void TJRRequestForm::closeEvent(QCloseEvent* event) {
    try {
        if (RequestDataPending())
            SaveRequest();
    } catch (const EAbort&) {
        event->ignore();
        return;
    } catch (const std::exception& e) {
        Host->Tell(ExceptionMessage(e), mtError);
        event->ignore();
        return;
    }
    TJRMainEntryForm::closeEvent(event);
}
