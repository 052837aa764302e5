/*
 * Runs the request screen: a list of requests and the detail pages of a single one, switched by
 * FormMode. A request comes from rules_ into saved_, the last stored state, and edited_, the state
 * put on the controls; ReadControls builds the current state from the controls, and its difference
 * from saved_ makes a save pending. showing_ is raised while code fills the controls, so that the
 * field rules do not take this for the person's input. Clearing listRows_ marks the open list as
 * stale, to be read again when it is next shown. The button handlers run through Guarded, which
 * turns exceptions into messages.
 */
#include "referral/requests/JRRequest.h"
#include "referral/requests/JRRequestControls.h"
#include "referral/requests/RequestSavedHook.h"

#include "db/connection/tvnDatabase.h"
#include "framework/forms/FormStyle.h"
#include "framework/registry/Formutil.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/DataSource.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/diagnostics/ScreenDiagnostics.h"
#include "framework/properties/csPropertySaver.h"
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

using namespace request_screen;

namespace {

// The rules ask whichever host the screen has now (a test puts its own in place after creation).
class TScreenHostRelay : public IRequestHost {
public:
    // Refers to the screen's unique_ptr and not to the host in it, so a call reaches whatever host
    // is there at that moment. The pointer must not be empty during a call, and the screen's Host
    // member must outlive the relay.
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

// The static flag lets several callers ask for the registration while the reader is added only
// once.
void RegisterRequestFieldReader() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterDataBindingReader([](const QObject* control, TDataBinding& binding) {
        // A property that was not set reads as an invalid QVariant. Such a control is declined
        // with false and the binding is left untouched.
        const QVariant field = control->property(kRequestDataField);
        if (!field.isValid())
            return false;
        binding.dataField = field.toString();
        binding.dataSource = control->property("DataSource").value<TDataSource*>();
        return true;
    });
}

// The order of the steps matters: the pages exist before their lists are filled, the relay before
// the rules built on it, and the kept settings are loaded before the book list is read. When no
// context is passed the program's data form serves as one; if that is null too, no rules are made
// and the lists stay empty.
TJRRequestForm::TJRRequestForm(QWidget* owner, TShellContext* context)
    : TJRMainEntryForm(owner), context_(context ? context : static_cast<TShellContext*>(DataForm())) {
    setObjectName(QStringLiteral("RequestForm"));
    setWindowTitle(QStringLiteral("Request Form"));
    // A window of the main window's work area, freed when it closes.
    SetMDIChildForm(this, true);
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

    // AddSideButton inserts just above the stretch, so the order of these calls is the order of
    // the buttons from top to bottom.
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
    PrintBtn = AddSideButton("PrintBtn", QStringLiteral("Print"));
    PrintBtn->hide();
    DispatchBtn = AddSideButton("DispatchBtn", QStringLiteral("Dispatch"));
    DispatchBtn->setToolTip(QStringLiteral("Quick Dispatch: bypass normal rules and checks"));
    DispatchBtn->hide();

    // The handlers are wrapped because an exception must not escape from a slot into Qt's event
    // loop.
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
    MakePropertySaver();
    // Wrapped and called at once: if reading the lists fails, the error is told and the
    // construction of the window still goes on.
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

void TJRRequestForm::MakePropertySaver() {
    RequestPropertySaver = new TNoSecurityPropertySaver(this);
    RequestPropertySaver->setObjectName(QStringLiteral("RequestPropertySaver"));
    RequestPropertySaver->SetPropertySaverType(pstUserMachine);
    // The grids of pages not showing are kept too; a restored menu item is not clicked.
    RequestPropertySaver->SetDoVisibleObjectsOnly(false);
    RequestPropertySaver->SetAutoExec(false);
    // Automatic loading is off because the explicit Load below has to happen at a known point,
    // before FillBooks reads the sort choice.
    RequestPropertySaver->SetAutoLoad(alNone);
    RequestPropertySaver->SetAutoStore(asOnClose);
    QStringList items;
    for (const TRequestGrid* grid : {ConditionGrid, DispatchGrid, NotesGrid, ListGrid, ByNameGrid, SkillGrid})
        items << grid->objectName() + QStringLiteral(".Columns");
    items << QStringLiteral("SortByCode1.Checked") << QStringLiteral("SortByDescription1.Checked");
    RequestPropertySaver->SetItems(items);
    // Restored before the book list is first filled, so that it comes in the sort kept.
    Guarded([this] { RequestPropertySaver->Load(); })();
    // Exactly one of the two sorts should be checked. If the restored settings leave both on or
    // both off, the description sort is taken, and FillBooks sees SortByCode1 unchecked.
    if (SortByCode1->isChecked() == SortByDescription1->isChecked()) {
        SortByCode1->setChecked(false);
        SortByDescription1->setChecked(true);
    }
}

// Makes a function that can be connected to a signal and called repeatedly. EAbort ends the work
// silently, and other standard exceptions are told through the host. What the work did before it
// threw stays done, so handlers have to order their steps with that in mind. The form is captured
// by pointer and must still exist when the function runs.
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

// --- set-up and modes

void TJRRequestForm::InitializeRequestScreen() {
    if (!rules_)
        return;
    // Raised so that refilling the combos is not taken for a choice by BookChosen, JobClassChosen
    // or PositionsEdited.
    showing_ = true;
    FillBooks();
    FillCodes(JobClassCombo, rules_->JobClasses(), true);
    FillCodes(StatusCombo, rules_->Statuses(), true);
    FillCodes(RegionCombo, rules_->Regions(), true);
    FillCodes(JobTypeCombo, rules_->JobTypes(), true);
    FillCodes(ShiftTypeCombo, rules_->ShiftTypes(), true);
    FillAddressLists();
    showing_ = false;
    // RefreshClick runs this with a request on the screen. Refilling the lists loses the
    // selections, so they are set again from edited_.
    if (saved_.TableID > 0)
        ShowRequest();
}

void TJRRequestForm::FillAddressLists() {
    for (auto [edit, values] : {std::pair{ReportToStateEdit, rules_->States()}, std::pair{ReportToCountyEdit, rules_->Counties()}}) {
        auto* completer = new QCompleter(values, edit);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        // On a refresh the edit still has its earlier completer, which goes before the new one is
        // set. On the first run there is none, and deleting a null pointer does nothing.
        delete edit->completer();
        edit->setCompleter(completer);
    }
}

void TJRRequestForm::FillBooks() {
    BookCombo->clear();
    // The empty entry stands for no book. It has to stay first, because SelectCode falls back to
    // index 0 for an empty code.
    BookCombo->addItem(QString(), QString());
    for (const TCodeRow& book : rules_->Books(SortByCode1->isChecked()))
        BookCombo->addItem(book.Description, book.Code);
}

void TJRRequestForm::BookSortClicked(QAction* item) {
    // Clicks count only while the form is visible, so changes made to the menu items during
    // construction do not advance sortClicks_.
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
    // FillBooks clears the combo, so the chosen code is remembered and selected again. This
    // happens under showing_, because otherwise the rebuild would pass for a new book choice and
    // set the short-call box anew.
    const QString current = ComboCode(BookCombo);
    showing_ = true;
    FillBooks();
    SelectCode(BookCombo, current);
    showing_ = false;
}

void TJRRequestForm::SetFormControlsForMode() {
    // Brings the controls into line with FormMode, which callers set beforehand; setting the mode
    // alone changes nothing on the screen.
    const bool individual = FormMode == fmIndividual;
    for (QPushButton* b : {RevertBtn, DeleteBtn, CopyBtn, SaveBtn})
        b->setVisible(individual);
    HeaderLabel->setVisible(individual);
    ListLabel->setVisible(!individual);
    // Page 0 is the list and the pages from 1 on are the details, so the list tab must remain the
    // first one added.
    MainPageControl->setTabVisible(0, !individual);
    for (int page = 1; page < MainPageControl->count(); ++page)
        MainPageControl->setTabVisible(page, individual);
    if (individual) {
        ToggleBtn->setText(QStringLiteral("Grid View"));
        // Only the list page is left for page 1. A detail page that is already in front stays
        // there.
        if (MainPageControl->currentIndex() == 0)
            MainPageControl->setCurrentIndex(1);
    } else {
        // GetReqRecord disables the page control when no request is loaded. The list sits in the
        // same control and has to stay usable.
        MainPageControl->setEnabled(true);
        ToggleBtn->setText(QStringLiteral("Detail View"));
        MainPageControl->setCurrentIndex(0);
        // Empty rows also mean stale ones: saving, deleting and copying clear them, and the open
        // list is read again here. A list for a date range is not read again at this point, since
        // ShowList queries only the open requests.
        if (listRows_.empty() && listIsOpenRequests_ && rules_)
            ShowList();
        ViewOpenRequests1->setVisible(FormMode == fmAllOpenAndClosed);
        ViewAllRequests1->setText(FormMode == fmAllOpenAndClosed ? QStringLiteral("Enter New Date Filter")
                                                                 : QStringLiteral("View All Requests"));
    }
}

void TJRRequestForm::ShowList() {
    // Open requests are read afresh on each call. The rows of a date range were put into listRows_
    // by ViewAllRequestsClick and are only drawn here.
    if (listIsOpenRequests_)
        listRows_ = rules_->OpenRequests();
    // With sorting on, the table would move a row as soon as its sort column is set, and the
    // remaining cells would land in another row.
    ListGrid->setSortingEnabled(false);
    ListGrid->setRowCount(0);
    for (const TRequestListRow& r : listRows_) {
        const int row = ListGrid->rowCount();
        ListGrid->insertRow(row);
        auto* id = Cell(QString());
        // Stored as a number, not as text, so that 9 sorts before 10; the open positions below are
        // treated the same way. The table key goes under UserRole because after a sort the grid's
        // row number no longer matches the index in listRows_.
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
    // Enables the grid again on every way out, including a query that throws.
    const auto restore = qScopeGuard([this] { ListGrid->setEnabled(true); });
    listRows_ = rules_->RequestsBetween(start, end);
    // Changed only once the query has returned: if it throws, the list and the mode stay as they
    // were.
    listIsOpenRequests_ = false;
    ListLabel->setText(QStringLiteral("All Requests between ") + start.toString(QStringLiteral("MM/dd/yyyy")) +
                       QStringLiteral(" and ") + end.toString(QStringLiteral("MM/dd/yyyy")));
    FormMode = fmAllOpenAndClosed;
    ShowList();
    SetFormControlsForMode();
}

void TJRRequestForm::ViewOpenRequestsClick() {
    ListLabel->setText(QStringLiteral("All Open Requests"));
    // Set before ShowList, which would otherwise draw the rows of the last date range again.
    listIsOpenRequests_ = true;
    FormMode = fmAll;
    ShowList();
    SetFormControlsForMode();
}

void TJRRequestForm::ShowSelectedRequest() {
    // The key comes from the cell's UserRole value and not from the row number, as the grid may be
    // sorted. With no current row, NONE shows an empty request. FormMode is only set here, so the
    // caller has to run SetFormControlsForMode afterwards.
    const int row = ListGrid->currentRow();
    QTableWidgetItem* id = row >= 0 ? ListGrid->item(row, 0) : nullptr;
    GetReqRecord(id ? QString::number(id->data(Qt::UserRole).toInt()) : QStringLiteral("NONE"));
    FormMode = fmIndividual;
}

void TJRRequestForm::bbToggleClick() {
    if (FormMode == fmIndividual) {
        // Saved before the mode changes: if the save throws, the detail view stays in front with
        // the edits still in it.
        if (RequestDataPending())
            SaveRequest();
        // Goes back to the kind of list that was shown last, open requests or a date range.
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
    // The target is SEARCH or SEARCHANDGO to let the person choose, NONE for an empty screen, or a
    // table key as text. Text that is not a number becomes key 0.
    const bool search = targetID == QLatin1String("SEARCH") || targetID == QLatin1String("SEARCHANDGO");
    int key = -999;
    if (search) {
        // A cancelled search leaves the request on the screen as it is.
        if (!Host->ChooseRequest(key))
            return;
        // NewClick comes back through this method with NONE and shows the new request itself, so
        // nothing remains to be done after it.
        if (key == IRequestHost::kNewRequest) {
            // The search's New button.
            NewClick();
            return;
        }
    } else if (targetID != QLatin1String("NONE")) {
        key = targetID.toInt();
    }
    // A key that cannot be loaded, which is how -999 from NONE is meant to end, gives an empty
    // request instead of leaving the former one in saved_.
    if (!rules_->LoadRequest(key, saved_)) {
        saved_ = TJobRequest();
        NewRecord = false;
    }
    // Both copies start out equal, so a request just loaded has no field changes pending.
    edited_ = saved_;
    RefreshNeeded = false;
    UserSelectedBook = false;
    UserSelectedShortCall = false;
    ShowRequest();
    // Without a request the pages are disabled, so nothing can be typed that has no record to go
    // to.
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
    // An empty code that the list lacks gives -1 and falls back to the first entry.
    combo->setCurrentIndex(std::max(index, 0));
}

void TJRRequestForm::FillWorksites() {
    // The worksites depend on the employer in edited_, which must therefore be set first. The
    // refill also replaces the items of both combos, so ShowRequest selects their codes only after
    // this call.
    const auto sites = rules_->Worksites(edited_.EmployerCode);
    FillCodes(WorksiteCombo, sites, false);
    FillCodes(ReportToCombo, sites, false);
}

void TJRRequestForm::ShowRequest() {
    // While this is up the field rules keep still. Without it, selecting the book and the job
    // classification would overwrite the request's own short-call flag and wage. The guard lowers
    // it again even if a query throws.
    showing_ = true;
    const auto done = qScopeGuard([this] { showing_ = false; });
    // The controls show edited_, whereas the detail lists and the documents go by the key in
    // saved_.
    const TJobRequest& r = edited_;
    HeaderLabel->setText(r.TableID > 0 ? r.TitleString() : QString());
    EmployerEdit->setText(r.EmployerName);
    RequestIDEdit->setText(r.TableID > 0 ? QString::number(r.RequestID) : QString());
    if (rules_)
        FillWorksites();
    SelectCode(BookCombo, r.BookName);
    SelectCode(JobClassCombo, r.JobClassCode);
    // The date control cannot be empty, so its minimum date stands for no date, and ReadControls
    // turns it back into an invalid one.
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
    SelectCode(JobTypeCombo, r.JobTypeCode);
    SelectCode(ShiftTypeCombo, r.ShiftTypeCode);
    SelectCode(StatusCombo, r.StatusCode);
    ReportInTimeEdit->setText(r.ReportInTime);
    RequestDateEdit->setDate(r.RequestDate.isValid() ? r.RequestDate.date() : RequestDateEdit->minimumDate());
    CommentEdit->setText(r.Comment);
    LoadReportToAndContact();
    ShowDetails();
    // The key row is what the documents panel follows, with -999 for no request. It is posted only
    // when the key differs, so showing the same request again does not reload the documents.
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
    // The detail lists are read from the database each time. byName_, notes_ and dispatches_ keep
    // the row order of their grids; ReadNotes and ShowDispatchedMember find a record by its row
    // number, so reordering a grid without its vector would pick the wrong one.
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
    // Reading the notes again drops edits that were not saved, which is how RevertClick undoes
    // them.
    notes_ = key > 0 ? rules_->Notes(key) : std::vector<TRequestNote>{};
    NotesGrid->setRowCount(0);
    for (const TRequestNote& n : notes_) {
        const int row = NotesGrid->rowCount();
        NotesGrid->insertRow(row);
        NotesGrid->setItem(row, 0, Cell(n.NoteDate.toString(kNoteDateFormat), true));
        NotesGrid->setItem(row, 1, Cell(n.Source, true));
        NotesGrid->setItem(row, 2, Cell(n.Note, true));
        NotesGrid->setItem(row, kPrintOnSlipColumn, CheckCell(n.PrintOnSlip));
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

TJobRequest TJRRequestForm::ReadControls() const {
    // Starts from edited_, so that values without a control to read, such as the employer code,
    // are carried over unchanged. Without a loaded request the controls mean nothing and the copy
    // is returned as it is.
    TJobRequest r = edited_;
    if (r.TableID <= 0)
        return r;
    bool ok = false;
    // Text that is not a number keeps the former request ID. The two position counts below become
    // 0 in that case.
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
    r.JobTypeCode = ComboCode(JobTypeCombo);
    r.ShiftTypeCode = ComboCode(ShiftTypeCombo);
    r.StatusCode = ComboCode(StatusCombo);
    r.ReportInTime = ReportInTimeEdit->text().trimmed();
    // The control holds only the day. While the day is unchanged the stored moment is kept with
    // its time, so a request taken at 14:20 stays at 14:20; a newly chosen day starts at 00:00.
    // Rebuilding the moment each time would make an untouched request look changed.
    if (RequestDateEdit->date() == RequestDateEdit->minimumDate())
        r.RequestDate = QDateTime();
    else if (!r.RequestDate.isValid() || r.RequestDate.date() != RequestDateEdit->date())
        r.RequestDate = QDateTime(RequestDateEdit->date(), QTime(0, 0));
    r.Comment = CommentEdit->text();
    return r;
}

std::vector<TRequestNote> TJRRequestForm::ReadNotes() const {
    // Works on a copy of notes_, so keys and other values not shown in the grid are kept. The loop
    // stops at the shorter of grid and vector.
    std::vector<TRequestNote> notes = notes_;
    for (int row = 0; row < NotesGrid->rowCount() && row < int(notes.size()); ++row) {
        TRequestNote& n = notes[size_t(row)];
        const QString date = NotesGrid->item(row, 0) ? NotesGrid->item(row, 0)->text().trimmed() : QString();
        // Text that does not fit the note date format leaves the note's former date in place.
        const QDateTime parsed = QDateTime::fromString(date, kNoteDateFormat);
        if (parsed.isValid())
            n.NoteDate = parsed;
        n.Source = NotesGrid->item(row, 1) ? NotesGrid->item(row, 1)->text() : QString();
        n.Note = NotesGrid->item(row, 2) ? NotesGrid->item(row, 2)->text() : QString();
        if (QTableWidgetItem* slip = NotesGrid->item(row, kPrintOnSlipColumn))
            n.PrintOnSlip = slip->checkState() == Qt::Checked;
    }
    return notes;
}

bool TJRRequestForm::NotesPending() const {
    // ReadNotes returns as many notes as notes_ has, so the two can be compared by index. A key of
    // 0 marks a note that is not stored yet, which is pending even when nothing in it was typed.
    const std::vector<TRequestNote> now = ReadNotes();
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i].NoteTableID == 0 || now[i].Source != notes_[i].Source || now[i].Note != notes_[i].Note ||
            now[i].NoteDate != notes_[i].NoteDate || now[i].PrintOnSlip != notes_[i].PrintOnSlip)
            return true;
    return false;
}

bool TJRRequestForm::RequestDataPending() const {
    // A request just created stays in edit until its first save.
    return saved_.TableID > 0 && (NewRecord || RequestDataChanged());
}

bool TJRRequestForm::RequestDataChanged() const {
    // Covers the request's fields, its notes, the report-to address and the contact. The last two
    // count only when one was loaded, as there is nothing to compare with otherwise.
    return saved_.TableID > 0 && (!(ReadControls() == saved_) || NotesPending() || (hasReportTo_ && !(ReadReportTo() == reportTo_)) ||
                                  (contact_.ContactID > 0 && !(ReadContact() == contact_)));
}

void TJRRequestForm::LeaveRequest() {
    // Skills, conditions and named applicants are written as they are chosen: a request that has any
    // was worked on.
    if (NewRecord && rules_ && !RequestDataChanged() && !rules_->HasDetailRows(saved_.TableID)) {
        // CreateNewRequest has already made this request through the rules, so leaving it
        // untouched takes it back; otherwise empty requests would stay behind. The key is needed
        // from saved_ before GetReqRecord replaces it.
        NewRecord = false;
        rules_->RevertNewRequest(saved_.TableID);
        GetReqRecord(QStringLiteral("NONE"));
        listRows_.clear();
        return;
    }
    // An error in the save goes up to the caller: closeEvent then keeps the window open, and
    // FindClick does not reach its search.
    if (RequestDataPending())
        SaveRequest();
}

void TJRRequestForm::FocusBookLookup() {
    // Focus is moved only when the combo can take it, on the page in front of a visible form.
    if (MainPageControl->isEnabled() && BookCombo->isEnabled() && MainPageControl->currentWidget() == BasicPage && isVisible())
        BookCombo->setFocus();
}

// --- the buttons

void TJRRequestForm::FindClick() {
    // The request is saved or taken back before the search, because GetReqRecord replaces both
    // saved_ and edited_.
    if (FormMode == fmIndividual)
        LeaveRequest();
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
    // The current request is settled first and then replaced by an empty one. A refusal below,
    // from CanCreateNewRequest or as a key of 0, therefore leaves an empty screen and not the
    // former request.
    LeaveRequest();
    GetReqRecord(QStringLiteral("NONE"));
    if (!rules_ || !CanCreateNewRequest())
        return false;
    TJobRequest made;
    if (rules_->CreateNewRequest(myEmployerCode, myEmployerName, made, NewRequestRequireContract) == 0)
        return false;
    saved_ = made;
    edited_ = made;
    UserSelectedBook = false;
    UserSelectedShortCall = false;
    ShowRequest();
    MainPageControl->setCurrentWidget(BasicPage);
    MainPageControl->setEnabled(true);
    FocusBookLookup();
    // Raised only when the request is complete on the screen. From here on a save counts as
    // pending, and leaving the request untouched removes it.
    NewRecord = true;
    return true;
}

void TJRRequestForm::SaveRequest() {
    if (!rules_ || saved_.TableID <= 0) {
        NewRecord = false;
        return;
    }
    // The controls are read and compared before the first write, since saved_, reportTo_ and
    // contact_ take the new values further down.
    const TJobRequest now = ReadControls();
    // A note that would be refused stops the save before anything is written.
    const bool notesPending = NotesPending();
    if (notesPending)
        rules_->CheckNotes(ReadNotes());
    // The address shown belongs to the location the request named when it was loaded.
    const bool sameLocation = now.ReportToLocationCode == saved_.ReportToLocationCode;
    const TReportToLocation location = ReadReportTo();
    // When another location was chosen, edits to the address are not written, as they would land
    // on the wrong location. The reload further down then shows the address of the new one.
    const bool locationChanged = hasReportTo_ && sameLocation && !(location == reportTo_);
    const TRequestContact contact = ReadContact();
    const bool contactChanged = contact_.ContactID > 0 && !(contact == contact_);
    bool saved = false;
    // Kept because saved_ is overwritten below. The hook is given both names, since moving a
    // request from book A to book B concerns both.
    const QString bookBefore = saved_.BookName;
    if (!(now == saved_) || locationChanged || contactChanged) {
        // A null pointer tells the rules that the address or the contact has not changed.
        rules_->SaveRequest(now, saved_, NewRecord, locationChanged ? &location : nullptr, contactChanged ? &contact : nullptr);
        // Has to be worked out before saved_ takes the new values, after which the two would be
        // equal. It is false when only the address or the contact changed, and those are already
        // on the screen.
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
        // Taken over only after SaveNotes has returned, so notes whose save failed still count as
        // pending.
        notes_ = notes;
        saved = true;
    }
    if (saved) {
        HeaderLabel->setText(saved_.TitleString());
        listRows_.clear();
        // The dispatch board lists the open requests of its book.
        NotifyRequestSaved(saved_.BookName, bookBefore);
    }
    // Not reached when a write throws, so a request whose first save failed is still treated as
    // new.
    NewRecord = false;
}

void TJRRequestForm::SaveClick() {
    if (RequestDataPending())
        SaveRequest();
}

void TJRRequestForm::RevertClick() {
    // A new request has no stored state to go back to, so reverting it removes it and empties the
    // screen.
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
    // The dispatches are read from the database again, because dispatches_ may be older than one
    // processed at another workstation. The error raised here is shown by Guarded.
    if (!rules_->Dispatches(saved_.TableID).empty())
        DatabaseError(QStringLiteral("This request cannot be deleted because dispatches have been processed for it.  Please change "
                                     "the status to \"Closed\" instead."));
    if (!Host->Ask(QStringLiteral("Delete record?"), mtConfirmation))
        return;
    rules_->DeleteRequest(saved_.TableID);
    // Lowered along with the deletion, so that leaving the screen later does not try to revert or
    // save the deleted request.
    NewRecord = false;
    GetReqRecord(QStringLiteral("NONE"));
    listRows_.clear();
}

void TJRRequestForm::CopyClick() {
    // Disabled during the work so that a second click cannot make a second copy. The guard enables
    // it again on an error too.
    CopyBtn->setEnabled(false);
    const auto enable = qScopeGuard([this] { CopyBtn->setEnabled(true); });
    // CopyRequest is given only the key, so edits that were not saved would be missing from the
    // copy.
    if (RequestDataPending())
        SaveRequest();
    const int key = rules_->CopyRequest(saved_.TableID);
    // A key of 0 means that no copy was made, and the present request stays on the screen.
    if (key == 0)
        return;
    GetReqRecord(QString::number(key));
    listRows_.clear();
    Host->Tell(QStringLiteral("Previous Request was successfully copied.  You are now working on the new request."), mtInformation);
}

void TJRRequestForm::RefreshClick() {
    if (FormMode == fmIndividual) {
        // Saved first, because reading the lists and the request again would overwrite what was
        // typed.
        if (RequestDataPending())
            SaveRequest();
        InitializeRequestScreen();
        if (saved_.TableID > 0)
            GetReqRecord(QString::number(saved_.TableID));
    } else {
        // A list for a date range is left as it is; the person gets a new one by entering the
        // dates again.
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
    // The row is an index into dispatches_, which ShowDetails filled in the order of the grid.
    if (row < 0 || row >= int(dispatches_.size()))
        return;
    // The member screen is a screen of the records library, reached by its class name.
    auto* member = qobject_cast<TEntryForm*>(TFormUtility::ShowForm(QStringLiteral("TMemberForm")));
    if (!member)
        return;
    // An enabled save button is taken as a sign of unsaved edits on the member screen. They are
    // saved before another member is loaded over them.
    if (auto* save = member->findChild<QPushButton*>(QStringLiteral("SaveButton")); save && save->isEnabled())
        save->click();
    member->GetFormRecord(QStringLiteral("SEARCH"),
                          {QStringLiteral("MEMBER_TABLE_ID=") + QString::number(dispatches_[size_t(row)].MemberTableID)});
    // The member screen's Referral page to the front.
    auto* pages = member->findChild<QTabWidget*>(QStringLiteral("MainPageControl"));
    QWidget* referral = member->findChild<QWidget*>(QStringLiteral("ReferralSheet"));
    // If the member screen has no such page, it simply stays on the one it shows.
    if (pages && referral && pages->indexOf(referral) >= 0)
        pages->setCurrentWidget(referral);
}

// --- the rules of single fields

void TJRRequestForm::BookChosen() {
    // Leaves early when code is filling the controls or no request is loaded. Otherwise the
    // short-call box follows the chosen book: checked for a short-call book, cleared for another
    // one or for none.
    if (showing_ || saved_.TableID <= 0)
        return;
    UserSelectedBook = true;
    const QString book = ComboCode(BookCombo);
    ShortCallCB->setChecked(!book.isEmpty() && rules_->BookIsShortCall(book));
}

void TJRRequestForm::JobClassChosen() {
    if (showing_ || saved_.TableID <= 0)
        return;
    // A chosen classification replaces the wage with its current rate, even one typed by hand.
    // Clearing the classification leaves the wage alone.
    const QString code = ComboCode(JobClassCombo);
    if (!code.isEmpty())
        RateEdit->setText(rules_->CurrentRateText(code));
}

void TJRRequestForm::PositionsEdited() {
    if (showing_ || saved_.TableID <= 0)
        return;
    // The rules work on a snapshot of the controls, and only a changed status goes back to the
    // screen. saved_ is not touched, so the new status is pending until the next save.
    TJobRequest r = ReadControls();
    const QString before = r.StatusCode;
    rules_->PositionsChanged(r);
    if (r.StatusCode != before) {
        showing_ = true;
        SelectCode(StatusCombo, r.StatusCode);
        showing_ = false;
    }
}

void TJRRequestForm::changeEvent(QEvent* event) {
    TJRMainEntryForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && RefreshNeeded) {
        // Lowered before the click: a message shown during the refresh activates this window again
        // when it closes, which would otherwise start a second refresh.
        RefreshNeeded = false;
        if (RefreshBtn->isEnabled())
            RefreshBtn->click();
    }
}

void TJRRequestForm::closeEvent(QCloseEvent* event) {
    // Does not go through Guarded, because a failure must also stop the closing. If the request
    // cannot be saved or taken back, the event is ignored and the window stays open with the
    // edits; EAbort does this without a message.
    try {
        LeaveRequest();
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
