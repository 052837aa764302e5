/*
 * Runs a record screen around one primary data set: it builds the controls, finds a record by
 * dialog or key, and passes inserting, deleting, cancelling and saving to MainDatasetAssistant.
 * FormCreate needs the data set already attached to PrimaryDataSource; FormShow then closes it and
 * sets up the address corrector and the district rows, so the screen stays blank until
 * GetMainRecord or the table mode loads something. FormActive tells whether a record is on screen,
 * and UpdateButtonState derives the buttons from it and from the assistant. Guarded turns the
 * exceptions of the handlers it wraps into message boxes.
 */
#include "records/entry/CustomOVMainEntryForm.h"
#include "db/access/OneStatement.h"
#include "db/connection/ProgramDatabaseName.h"

#include "components/edits/DBPictureEdit.h"
#include "components/edits/tvnNoticeMemo.h"
#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "components/search/tvnDBLookupDlg.h"
#include "components/search/tvnSortComboBox.h"
#include "db/access/NoBDE.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/CommandButton.h"
#include "framework/scaling/DPIUtil.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "components/assistants/MasterParamsLink.h"
#include "records/controls/DBControls.h"
#include "records/entry/AddressCorrector.h"
#include "records/entry/RecordScreenHost.h"
#include "records/options/RecordsOptions.h"
#include "records/photos/DBImage.h"
#include "records/photos/PhotoDisplayForm.h"
#include "records/photos/tvnImageDisplayHelper.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kNoPrimary = QStringLiteral("MainEntryForm must have a PrimaryDataset");
// Country code of the district rows: StoreDivision both searches by it and writes it, so a row
// stored under another country is not found there.
const QString kCountry = QStringLiteral("USA");

// The name after the first "." ("MEMBER.Member_Table_ID" gives "Member_Table_ID").
QString BareFieldName(const QString& name) {
    // Cuts at the first dot only, so "A.B.C" gives "B.C"; a name without a dot comes back whole.
    const int dot = name.indexOf(u'.');
    return dot >= 0 ? name.mid(dot + 1) : name;
}

// Tests the form of the text, not its range: after trimming, "42" and "-999" pass, while "12a",
// "+5", an empty text and an eleven-digit number fail. GetMainRecord joins the text into its
// search condition and therefore lets nothing else through.
bool IsRecordKey(const QString& text) {
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]{1,10}$"));
    return wholeNumber.match(text.trimmed()).hasMatch();
}
}  // namespace

// Returns a reference to the one set of intervals all screens share. A change takes effect the
// next time a flash timer is started, also in the middle of a running flash.
TCustomOVMainEntryForm::TFlashIntervals& TCustomOVMainEntryForm::FlashIntervals() {
    static TFlashIntervals intervals;
    return intervals;
}

TCustomOVMainEntryForm::TCustomOVMainEntryForm(QWidget* owner) : TEntryForm(owner) {
    AutoAddScrollBoxes = false;
    setProperty("FormStyle", QStringLiteral("fsMDIChild"));
    // Made without an owner, so no parent widget deletes it; the destructor does, once the
    // controls bound to it have let go.
    PrimaryDataSource = new TtvnDataSource();
    PrimaryDataSource->SetName(QStringLiteral("PrimaryDataSource"));
    AddDataSource(PrimaryDataSource);
    MainSearchDlg = new TtvnDBLookupDlg(this);
    MainSearchDlg->setObjectName(QStringLiteral("MainSearchDlg"));
    MainSearchDlg->DialogType = dtModal;
    MainSearchDlg->SearchFormType = sfMember;
    MainSearchDlg->SearchAction = saQuery;
    MainSearchDlg->DataBaseName = ProgramDatabaseName();
    MainSearchDlg->DiscardOldWhereClause = true;
    MainQueryController = new TtvnSQLSearchComponent(this);
    MainQueryController->setObjectName(QStringLiteral("MainQueryController"));
    MainQueryController->DiscardOldWhereClause = true;
    PhotoImageHelper = new TtvnImageDisplayHelper(this);
    PhotoImageHelper->setObjectName(QStringLiteral("PhotoImageHelper"));
    PhotoImageHelper->SetDisplayMode(dmManual);
    PhotoImageHelper->DataField = QStringLiteral("MEMBER_ID");
    PhotoImageHelper->Caption = QStringLiteral("Member Photo");
    PhotoImageHelper->DefaultExtension = QStringLiteral("bmp");
    PhotoImageHelper->DataSource = PrimaryDataSource;
    MemberDivisionBDS = std::make_unique<TtvnBatchSQLDataset>();
    MemberDivisionBDS->SetName(QStringLiteral("MemberDivisionBDS"));
    MemberDivisionBDS->SetDatabaseName(ProgramDatabaseName());
    // The parameter is tied to the primary record by divisionLink_, which FormShow makes only for
    // records that have a member key.
    MemberDivisionBDS->SetSQL({QStringLiteral("Select * from Member_Division"),
                               QStringLiteral("where Member_Table_ID=:Member_Table_ID")});
    FlashTimer = new QTimer(this);
    FlashTimer->setObjectName(QStringLiteral("FlashTimer"));
    // Fires once per start, because the phases of a flash differ in length; FlashTimerTimer starts
    // it again with the interval of the next phase.
    FlashTimer->setSingleShot(true);
    connect(FlashTimer, &QTimer::timeout, this, [this] { FlashTimerTimer(); });
    BuildLayout();
    // Has to follow BuildLayout, which creates bbPhoto.
    PhotoImageHelper->SetDisplayButton(bbPhoto);
}

// The order matters. The timer stops first so that no tick reaches a form being taken down, and
// the link goes while the data set and the source it was made from still exist. The child widgets
// are destroyed only later, by the base class, so they must give up PrimaryDataSource before it is
// deleted here.
TCustomOVMainEntryForm::~TCustomOVMainEntryForm() {
    FlashTimer->stop();
    divisionLink_.reset();
    DetachDataControls();
    DropGrids();
    delete PrimaryDataSource;
}

// Finds the bound controls by type at any depth, including those a derived screen added to its
// pages. A data control of a type not listed here has to be detached by the screen that made it.
void TCustomOVMainEntryForm::DetachDataControls() {
    for (TDBPictureEdit* edit : findChildren<TDBPictureEdit*>())
        edit->SetDataSource(nullptr);
    for (TDBCheckBox* box : findChildren<TDBCheckBox*>())
        box->SetDataSource(nullptr);
    for (TDBComboBox* combo : findChildren<TDBComboBox*>())
        combo->SetDataSource(nullptr);
    for (TDBMemo* memo : findChildren<TDBMemo*>())
        memo->SetDataSource(nullptr);
    for (TDBImage* image : findChildren<TDBImage*>())
        image->SetDataSource(nullptr);
    for (TtvnDBGrid* grid : findChildren<TtvnDBGrid*>())
        grid->SetDataSource(nullptr);
    for (TtvnDBNavigator* navigator : findChildren<TtvnDBNavigator*>())
        navigator->SetDataSource(nullptr);
    // FormCreate points DefaultSearchDialog at MainSearchDlg, so the same dialog may be told
    // twice; a null entry is skipped.
    for (TtvnDBLookupDlg* dialog : {MainSearchDlg, DefaultSearchDialog})
        if (dialog)
            dialog->DataSourceRemoved(PrimaryDataSource);
    PhotoImageHelper->SetActive(false);
    PhotoImageHelper->DataSource = nullptr;
}

// Can be called again, since the pointers are cleared after each delete. The view and filter
// handlers use these pointers without a check, so none of them may run afterwards.
void TCustomOVMainEntryForm::DropGrids() {
    if (MainNavigator)
        MainNavigator->SetDataSource(nullptr);
    if (MainGrid)
        MainGrid->SetDataSource(nullptr);
    if (tvnSortComboBox1)
        tvnSortComboBox1->SetDataSource(nullptr);
    delete MainGrid;
    MainGrid = nullptr;
    delete MainNavigator;
    MainNavigator = nullptr;
    delete tvnSortComboBox1;
    tvnSortComboBox1 = nullptr;
}

// Lays out the notice at the top, the pages with a fixed column of buttons to their right, and the
// query bar at the bottom. The wiring comes last because it needs the finished buttons.
void TCustomOVMainEntryForm::BuildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    TopPanel = new QWidget(this);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    auto* top = new QHBoxLayout(TopPanel);
    top->setContentsMargins(2, 2, 2, 2);
    NoticePanel = new QWidget(TopPanel);
    NoticePanel->setObjectName(QStringLiteral("NoticePanel"));
    auto* notice = new QHBoxLayout(NoticePanel);
    notice->setContentsMargins(0, 0, 0, 0);
    NoticeMemo = new TtvnNoticeMemo(NoticePanel);
    NoticeMemo->setObjectName(QStringLiteral("NoticeMemo"));
    NoticeMemo->NoticeGroup = QStringLiteral("M");
    NoticeMemo->setFixedHeight(40);
    QFont bold = font();
    bold.setBold(true);
    NoticeMemo->setFont(bold);
    NoticeMemo->setStyleSheet(QStringLiteral("color: red;"));
    notice->addWidget(NoticeMemo);
    top->addWidget(NoticePanel, 1);
    Button1 = new QPushButton(QStringLiteral("State"), TopPanel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->hide();
    top->addWidget(Button1);
    outer->addWidget(TopPanel);

    auto* middle = new QHBoxLayout();
    NotebookPanel = new QWidget(this);
    NotebookPanel->setObjectName(QStringLiteral("NotebookPanel"));
    auto* notebook = new QVBoxLayout(NotebookPanel);
    notebook->setContentsMargins(0, 0, 0, 0);
    MainPageControl = new QTabWidget(NotebookPanel);
    MainPageControl->setObjectName(QStringLiteral("MainPageControl"));
    TabSheet1 = new QWidget();
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TableView = new QWidget();
    TableView->setObjectName(QStringLiteral("TableView"));
    MainPageControl->addTab(TabSheet1, QStringLiteral("TabSheet1"));
    // This tab is never shown to the person: the page is only the resting place of MainGrid in
    // form view. TableBtnClick moves the grid out of it and FormBtnClick brings it back.
    MainPageControl->setTabVisible(MainPageControl->addTab(TableView, QStringLiteral("TableView")), false);
    auto* tableLayout = new QVBoxLayout(TableView);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    MainGrid = new TtvnDBGrid(TableView);
    MainGrid->setObjectName(QStringLiteral("MainGrid"));
    MainGrid->SetSortButtons(true);
    MainGrid->SetDataSource(PrimaryDataSource);
    MainGrid->setToolTip(QStringLiteral("Show record in Form View (Dbl-Click)\nDisplay Field Editor (Shift + Rt-Click)"));
    MainGrid->OnTitleButtonClick = [this](QObject*, const QString& field) {
        Guarded([&] { MainGridTitleButtonClick(field); });
    };
    connect(MainGrid, &QAbstractItemView::doubleClicked, this, [this] { Guarded([this] { MainGridDblClick(); }); });
    tableLayout->addWidget(MainGrid);
    notebook->addWidget(MainPageControl);
    middle->addWidget(NotebookPanel, 1);

    RightPanel = new QWidget(this);
    RightPanel->setObjectName(QStringLiteral("RightPanel"));
    RightPanel->setFixedWidth(164);
    auto* right = new QVBoxLayout(RightPanel);
    right->setContentsMargins(2, 2, 2, 2);
    Panel1 = new QWidget(RightPanel);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QVBoxLayout(Panel1);
    buttons->setContentsMargins(0, 0, 0, 0);
    FindButton = CommandButton(Panel1, buttons, QStringLiteral("FindButton"), QStringLiteral("&Search"));
    InsertButton = CommandButton(Panel1, buttons, QStringLiteral("InsertButton"), QStringLiteral("Insert"));
    DeleteButton = CommandButton(Panel1, buttons, QStringLiteral("DeleteButton"), QStringLiteral("Delete"));
    SaveButton = CommandButton(Panel1, buttons, QStringLiteral("SaveButton"), QStringLiteral("Save"),
                        QStringLiteral("Save changes now"));
    CancelButton = CommandButton(Panel1, buttons, QStringLiteral("CancelButton"), QStringLiteral("&Cancel"),
                          QStringLiteral("Cancel the edit of this record"));
    RevertButton = CommandButton(Panel1, buttons, QStringLiteral("RevertButton"), QStringLiteral("Re&vert"),
                          QStringLiteral("Cancel unsaved changes to this record"));
    LabelButton = CommandButton(Panel1, buttons, QStringLiteral("LabelButton"), QStringLiteral("&Label"));
    VerifyAddressButton = CommandButton(Panel1, buttons, QStringLiteral("VerifyAddressButton"), QStringLiteral("Address"));
    RefreshButton = CommandButton(Panel1, buttons, QStringLiteral("RefreshButton"), QStringLiteral("Refresh"));
    RefreshButton->hide();
    PhotoButton = CommandButton(Panel1, buttons, QStringLiteral("PhotoButton"), QStringLiteral("Not Used"));
    PhotoButton->hide();
    bbPhoto = CommandButton(Panel1, buttons, QStringLiteral("bbPhoto"), QStringLiteral("Photo"));
    bbPhoto->hide();
    right->addWidget(Panel1);
    QueryPanel = new QWidget(RightPanel);
    QueryPanel->setObjectName(QStringLiteral("QueryPanel"));
    auto* query = new QVBoxLayout(QueryPanel);
    query->setContentsMargins(0, 0, 0, 0);
    QueryCB = new QCheckBox(QStringLiteral("Table"), QueryPanel);
    QueryCB->setObjectName(QStringLiteral("QueryCB"));
    QueryCB->setToolTip(QStringLiteral("Check here to allow viewing of multiple records"));
    query->addWidget(QueryCB);
    QuerySubPanel = new QWidget(QueryPanel);
    QuerySubPanel->setObjectName(QStringLiteral("QuerySubPanel"));
    auto* sub = new QVBoxLayout(QuerySubPanel);
    sub->setContentsMargins(0, 0, 0, 0);
    SetFilterButton = CommandButton(QuerySubPanel, sub, QStringLiteral("SetFilterButton"), QStringLiteral("&Set"),
                             QStringLiteral("Click to set a filter to view specific records"));
    ClearFilterButton = CommandButton(QuerySubPanel, sub, QStringLiteral("ClearFilterButton"), QStringLiteral("&Clear"),
                               QStringLiteral("Clear out the filter and view all records"));
    CountRecordsButton = CommandButton(QuerySubPanel, sub, QStringLiteral("CountRecordsButton"), QStringLiteral("Count"),
                                QStringLiteral("Count records in current group"));
    // The enabled state of this panel doubles as the mark of table mode: QueryCBClick switches it
    // and UpdateButtonState reads it for the three filter buttons.
    QuerySubPanel->setEnabled(false);
    query->addWidget(QuerySubPanel);
    right->addWidget(QueryPanel);
    right->addStretch();
    CloseBtn = CommandButton(RightPanel, right, QStringLiteral("CloseBtn"), QStringLiteral("Close"));
    middle->addWidget(RightPanel);
    outer->addLayout(middle, 1);

    BottomPanel = new QWidget(this);
    BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
    // The query bar is hidden, not only flattened, so that Tab never lands on its controls.
    BottomPanel->setFixedHeight(0);
    BottomPanel->hide();
    auto* bottom = new QHBoxLayout(BottomPanel);
    bottom->setContentsMargins(2, 0, 2, 0);
    MainNavigator = new TtvnDBNavigator(BottomPanel);
    MainNavigator->setObjectName(QStringLiteral("MainNavigator"));
    // Only the four moves are offered on the bar. The filter, clear-filter and count operations of
    // the navigator are triggered from code with BtnClick.
    MainNavigator->SetVisibleButtons(TtvnButtonSet{nbFirst, nbPrior, nbNext, nbLast});
    MainNavigator->OnStateChange = [this](QObject*) { UpdateButtonState(); };
    bottom->addWidget(MainNavigator);
    FormBtn = new QToolButton(BottomPanel);
    FormBtn->setObjectName(QStringLiteral("FormBtn"));
    FormBtn->setText(QStringLiteral("Form"));
    TableBtn = new QToolButton(BottomPanel);
    TableBtn->setObjectName(QStringLiteral("TableBtn"));
    TableBtn->setText(QStringLiteral("Table"));
    FormBtn->setCheckable(true);
    TableBtn->setCheckable(true);
    // A button group is exclusive by default, so checking one button unchecks the other.
    // InTableView relies on this when it looks at TableBtn alone.
    auto* views = new QButtonGroup(BottomPanel);
    views->addButton(FormBtn);
    views->addButton(TableBtn);
    FormBtn->setChecked(true);
    bottom->addWidget(FormBtn);
    bottom->addWidget(TableBtn);
    tvnSortComboBox1 = new TtvnSortComboBox(BottomPanel);
    tvnSortComboBox1->setObjectName(QStringLiteral("tvnSortComboBox1"));
    tvnSortComboBox1->hide();
    bottom->addWidget(tvnSortComboBox1);
    bottom->addStretch();
    outer->addWidget(BottomPanel);

    // The handler is captured by value, because the connection outlives this function and its
    // parameters.
    auto on = [this](QAbstractButton* button, std::function<void()> handler) {
        connect(button, &QAbstractButton::clicked, this, [this, handler] { Guarded(handler); });
    };
    on(FindButton, [this] { FindButtonClick(); });
    on(InsertButton, [this] { InsertButtonClick(); });
    on(DeleteButton, [this] { DeleteButtonClick(); });
    // Passing the button marks the save as the person's own. The filter and sort handlers pass
    // null instead, which lets ApplyPrimaryChanges ask first.
    on(SaveButton, [this] { SaveButtonClick(SaveButton); });
    on(CancelButton, [this] { CancelButtonClick(); });
    on(RevertButton, [this] { RevertButtonClick(); });
    on(RefreshButton, [this] { RefreshButtonClick(); });
    on(LabelButton, [this] { LabelButtonClick(); });
    on(VerifyAddressButton, [this] { VerifyAddressButtonClick(); });
    on(bbPhoto, [this] { bbPhotoClick(); });
    on(Button1, [this] { UpdateButtonState(); });
    on(QueryCB, [this] { QueryCBClick(); });
    on(SetFilterButton, [this] { SetFilterButtonClick(); });
    on(ClearFilterButton, [this] { ClearFilterButtonClick(); });
    on(CountRecordsButton, [this] { CountRecordsButtonClick(); });
    on(FormBtn, [this] { FormBtnClick(); });
    on(TableBtn, [this] { TableBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(MainPageControl, &QTabWidget::currentChanged, this, [this] { Guarded([this] { MainPageControlChange(); }); });
}

// Qt does not support exceptions that leave a slot and pass through its event loop, so they end
// here. EAbort is a deliberate stop and stays silent; other standard exceptions are shown. The
// caller goes on normally in both cases and cannot tell that the handler stopped early.
void TCustomOVMainEntryForm::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}

// --- creation, show and close ------------------------------------------------------------------------

void TCustomOVMainEntryForm::FormCreate(QObject* sender) {
    TEntryForm::FormCreate(sender);
    NoAddressVerificationWarningGIven = false;
    if (AutoAddScrollBoxes) {
        // The table page, a page without a layout and a page marked as boxed are left alone. The
        // flag is cleared after the loop, so a second pass does nothing.
        for (int i = 0; i < MainPageControl->count(); ++i) {
            QWidget* page = MainPageControl->widget(i);
            if (page == TableView || !page->layout() || page->property("HasScrollBox").toBool())
                continue;
            // The page's content moves into a scroll box that fills the page.
            auto* content = new QWidget();
            // Setting the layout on another widget takes it away from the page, together with the
            // widgets it manages. Only then can the page receive the new layout below, since a
            // widget holds one layout at a time.
            content->setLayout(page->layout());
            auto* scroll = new QScrollArea(page);
            scroll->setObjectName(page->objectName() + QStringLiteral("ScrollBox"));
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidget(content);
            auto* pageLayout = new QVBoxLayout(page);
            pageLayout->setContentsMargins(0, 0, 0, 0);
            pageLayout->addWidget(scroll);
            page->setProperty("HasScrollBox", true);
        }
        AutoAddScrollBoxes = false;
    }
    DefaultSearchAction = QStringLiteral("SEARCH");
    UserPressedSave = false;
    // A derived screen must have put its data set on PrimaryDataSource before this point;
    // otherwise the exception below stops the creation before the navigator and the sort box are
    // connected.
    PrimaryDataset = PrimaryDataSource->DataSet();
    DefaultSearchDialog = MainSearchDlg;
    if (!PrimaryDataset)
        throw EDatabaseError(kNoPrimary);
    MainQueryController->SetDataSet(PrimaryDataset);
    MainNavigator->SetDataSource(PrimaryDataSource);
    tvnSortComboBox1->SetDataSource(PrimaryDataSource);
}

void TCustomOVMainEntryForm::FormShow(QObject* sender) {
    TEntryForm::FormShow(sender);
    // Closes the primary data set and the details, so showing the screen starts without a record.
    // The member key test further down therefore works on a closed data set.
    SetFormInactive();
    // The corrector is made once and kept for later shows. Without an installed factory it stays
    // null, and the setup call below then switches both kinds of verification off.
    if (!MainAddressCorrector)
        MainAddressCorrector = CreateAddressCorrector(PrimaryDataSource);
    SetupAddressCorrector(MainAddressCorrector.get());
    if (RecordHasMemberKey()) {
        DivisionDataset = MemberDivisionBDS.get();
        // Link and registration are made once only; showing the form a second time must not
        // register the districts with the assistant again.
        if (!divisionLink_) {
            divisionLink_ = std::make_unique<TMasterParamsLink>(*MemberDivisionBDS, PrimaryDataSource,
                                                                QStringList{QStringLiteral("Member_Table_ID")});
            // Districts updated before a save are written with the record, in its transaction.
            MainDatasetAssistant.AddDetail(MemberDivisionBDS.get(),
                                           TtvnDatasetActions{daPost, daCancel, daApplyUpdates, daCancelUpdates});
        }
    }
    const TAddressVerificationSettings& settings = AddressVerification();
    VerifyAddressButton->setEnabled(settings.AddressEnabled || (settings.DivisionEnabled && DivisionDataset));
    const QString photoFolder = RecordsOption(QStringLiteral("PhotoStorageDirectory")).trimmed();
    // bbPhoto starts hidden, so this applies to a screen that has shown the button itself.
    // isHidden reports the button's own setting, whereas isVisible would also be false while a
    // parent window is not shown yet.
    if (!bbPhoto->isHidden() && !photoFolder.isEmpty() && QDir(photoFolder).exists()) {
        PhotoImageHelper->Folder = photoFolder;
        PhotoImageHelper->SetActive(true);
    }
}

// Leaves table mode once closing is allowed, which gives the window its former height and the
// pages their place again. Unchecking from code does not emit clicked, so the handler is called by
// hand. An error in it is shown but does not change the answer.
bool TCustomOVMainEntryForm::CloseQuery() {
    const bool allowed = TEntryForm::CloseQuery();
    if (allowed && QueryCB->isChecked()) {
        QueryCB->setChecked(false);
        Guarded([this] { QueryCBClick(); });
    }
    return allowed;
}

// The base class may already have refused. Otherwise pending changes are offered as Yes, No or
// Cancel, and the data set is closed only after they were written or dropped. Cancel, an abort or
// an error sets caNone, which keeps the form open.
void TCustomOVMainEntryForm::FormClose(QObject* sender, TCloseAction& action) {
    TEntryForm::FormClose(sender, action);
    if (action == caNone)
        return;
    // Unsaved changes are the person's to keep or drop: they are never written without asking.
    try {
        if (PrimaryDataset && PrimaryDataset->Active() && MainDatasetAssistant.CanApplyUpdates()) {
            const TModalResult answer =
                MessageDlg(QStringLiteral("Save changes?"), mtConfirmation, mbYesNoCancel);
            if (answer == mrYes) {
                // The question was just answered, so this keeps ApplyPrimaryChanges from asking a
                // second time; the guard clears the flag even when the save throws.
                UserPressedSave = true;
                struct Clear {
                    bool& flag;
                    ~Clear() { flag = false; }
                } clear{UserPressedSave};
                SaveChanges();
            } else if (answer == mrNo) {
                MainDatasetAssistant.CancelUpdates();
            } else {
                action = caNone;
                return;
            }
        }
        if (PrimaryDataset)
            PrimaryDataset->Close();
    } catch (const EAbort&) {
        action = caNone;
    } catch (const std::exception& e) {
        action = caNone;
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}

bool TCustomOVMainEntryForm::RecordHasMemberKey() const {
    // A closed data set may have no field objects yet, so the field definitions are looked at as
    // well.
    return PrimaryDataset && (PrimaryDataset->FindField(QStringLiteral("MEMBER_TABLE_ID")) ||
                              PrimaryDataset->FieldDefs().IndexOf(QStringLiteral("MEMBER_TABLE_ID")) >= 0);
}

// --- state ------------------------------------------------------------------------------------------

bool TCustomOVMainEntryForm::HasRecords() const {
    return PrimaryDataset && PrimaryDataset->Active() && !PrimaryDataset->IsEmpty();
}

bool TCustomOVMainEntryForm::InTableView() const { return QueryCB->isChecked() && TableBtn->isChecked(); }

// The filter, clear and count handlers call this from a local destructor, so the screen matches
// the rows left even when the handler was aborted. With no rows the data set is closed as well.
void TCustomOVMainEntryForm::SetActiveFromRecords() {
    if (HasRecords())
        SetFormActive();
    else
        SetFormInactive();
}

// False means that changes are written without a question. Where the answer is true,
// ApplyPrimaryChanges asks before a save that the Save button did not start.
bool TCustomOVMainEntryForm::AskToSaveChanges() { return false; }

void TCustomOVMainEntryForm::SetFormActive() {
    MainPageControl->setEnabled(true);
    FormActive = true;
    UpdateButtonState();
}

// Blanks the screen by closing the primary data set and then the details of the pages. FormActive
// is cleared before the buttons are updated, because most of their states depend on it.
void TCustomOVMainEntryForm::SetFormInactive() {
    MainPageControl->setEnabled(false);
    if (PrimaryDataset)
        PrimaryDataset->Close();
    MainPageAssistant.CloseAllDetailDatasets();
    FormActive = false;
    UpdateButtonState();
}

void TCustomOVMainEntryForm::UpdateButtonState() {
    // Insert does not depend on FormActive: a new record can be started on a blank screen.
    InsertButton->setEnabled(MainDatasetAssistant.CanInsert());
    CancelButton->setEnabled(FormActive && MainDatasetAssistant.CanCancel());
    RevertButton->setEnabled(FormActive && MainDatasetAssistant.CanCancelUpdates());
    // For an SQL data set only ReadOnly decides about Delete; the assistant's CanDelete is asked
    // for other kinds of data set.
    if (auto* sql = dynamic_cast<TtvnCustomSQLDataset*>(MainDatasetAssistant.Dataset()))
        DeleteButton->setEnabled(FormActive && !sql->ReadOnly());
    else
        DeleteButton->setEnabled(FormActive && MainDatasetAssistant.CanDelete());
    SaveButton->setEnabled(FormActive && MainDatasetAssistant.CanApplyUpdates());
    LabelButton->setEnabled(FormActive);
    RefreshButton->setEnabled(FormActive);
    PhotoButton->setEnabled(FormActive);
    const TAddressVerificationSettings& settings = AddressVerification();
    VerifyAddressButton->setEnabled(FormActive && (settings.AddressEnabled || settings.DivisionEnabled));
    const bool query = QuerySubPanel->isEnabled();
    SetFilterButton->setEnabled(query);
    ClearFilterButton->setEnabled(query);
    CountRecordsButton->setEnabled(query && MainNavigator->ButtonEnabled(nbCount));
}

// --- loading a record -------------------------------------------------------------------------------

void TCustomOVMainEntryForm::BeforeSearch() {
    // Only the page in view keeps its details active through the search. The details of another
    // page come back when MainPageControlChange activates it.
    MainPageAssistant.DeactivateAllDetailsExcept(MainPageControl->currentWidget());
}

void TCustomOVMainEntryForm::AfterSearch() {
    SetFormActive();
    // Guarded on its own, so that a detail which fails to open shows its message while the caption
    // is still refreshed and the client updates are still unlocked.
    Guarded([this] { MainPageAssistant.ActivatePage(MainPageControl->currentWidget()); });
    RefreshCaption();
    RecordScreenHost().UnlockClientUpdates();
}

// Loads a record in one of four ways: "SEARCH" shows the dialog, "SEARCHANDGO" or an empty action
// uses its SearchAndGo, "NONE" leaves the data set without a record, and a whole number is a key.
// With the field MEMBER.Member_Table_ID and the action " 42 " the condition becomes
// "MEMBER.Member_Table_ID=42". A null dialog finds nothing and leaves the present record in place.
void TCustomOVMainEntryForm::GetMainRecord(TtvnDBLookupDlg* SearchDialog, const QString& FieldName,
                                           const QString& SearchAction) {
    const QString action = SearchAction.trimmed().toUpper();
    // The actions are compared trimmed and in upper case, so " search " is still an action and not
    // a bad key.
    const bool byKey = !action.isEmpty() && action != QLatin1String("SEARCH") &&
                       action != QLatin1String("SEARCHANDGO") && action != QLatin1String("NONE");
    // Anything else than the actions is a record key; a text that is neither is refused.
    if (byKey && !IsRecordKey(SearchAction))
        throw EDatabaseError(QStringLiteral("\"%1\" is neither a search action nor a record key.").arg(SearchAction));
    IsSearching = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{IsSearching};
    BeforeSearch();
    bool found = false;
    if (action == QLatin1String("SEARCH") || action.isEmpty() || action == QLatin1String("SEARCHANDGO")) {
        if (SearchDialog) {
            // The chosen row replaces the record shown: the primary data set closes first, so that every
            // control bound to it takes the fields of the new statement.
            const TAfterSearchEvent earlier = SearchDialog->OnAfterRecordSelection;
            struct Restore {
                TtvnDBLookupDlg* dialog;
                TAfterSearchEvent earlier;
                ~Restore() { dialog->OnAfterRecordSelection = earlier; }
            } restore{SearchDialog, earlier};
            // An event the dialog already had runs first and is put back by the guard above, even
            // when the search throws. The present record is closed only when a row is chosen, so a
            // cancelled dialog leaves it on screen.
            SearchDialog->OnAfterRecordSelection = [this, earlier](QObject* sender, TDataSet& chosen) {
                if (earlier)
                    earlier(sender, chosen);
                CloseForRequery();
            };
            found = action == QLatin1String("SEARCH") ? SearchDialog->Execute() : SearchDialog->SearchAndGo();
        }
    } else {
        CloseForRequery();
        MainQueryController->SetDataSet(PrimaryDataset);
        // "NONE" queries the key -999 instead of leaving the data set closed, so that it is open
        // with its fields and a new row can be inserted. Found stays false in this case, which
        // skips AfterSearch.
        MainQueryController->SetFieldValuesList(
            {FieldName + u'=' + (action == QLatin1String("NONE") ? QStringLiteral("-999") : SearchAction.trimmed())});
        MainQueryController->ApplySQLSearch();
        found = action != QLatin1String("NONE") && HasRecords();
    }
    if (found)
        AfterSearch();
    // Independent of found: after a cancelled dialog the earlier record is still loaded and the
    // screen must stay usable.
    if (HasRecords())
        SetFormActive();
    AfterGetMainRecord();
}

void TCustomOVMainEntryForm::FindButtonClick() {
    // Runs first because the search replaces the record. If the person declines the save, the
    // abort leaves this method before anything is searched.
    VerifyAddressAndApplyUpdates();
    // In table mode the filter is dropped before the search, which restores the original statement
    // and reads the records again.
    if (QueryCB->isChecked())
        ClearFilterButtonClick();
    GetMainRecord(DefaultSearchDialog, PrimaryKeyField, DefaultSearchAction);
    IsInserting = false;
    // A search may leave the data set open without a row; it is closed then and the pages are
    // disabled.
    if (!HasRecords())
        SetFormInactive();
}

// --- saving -----------------------------------------------------------------------------------------

void TCustomOVMainEntryForm::VerifyAddressAndApplyUpdates() {
    // Only a row in browse state is verified, while changes are saved in whatever state the open
    // data set is. The data set is tested again afterwards because verification can wait in
    // FlashMessage, which ends by refreshing the screen.
    if (PrimaryDataset && PrimaryDataset->Active() && PrimaryDataset->State() == dsBrowse)
        VerifyAddressBeforeSave();
    if (PrimaryDataset && PrimaryDataset->Active())
        SaveChanges();
}

void TCustomOVMainEntryForm::SaveChanges() { ApplyPrimaryChanges(nullptr); }

void TCustomOVMainEntryForm::ApplyPrimaryChanges(THeldApply* written) {
    // The conditions are tested from left to right, so the question appears only when the save is
    // not the person's own, the screen wants to ask and there is something to write. Any answer
    // but OK aborts, which also stops the operation that needed the save, such as a search or a
    // new filter.
    if (!UserPressedSave && AskToSaveChanges() && MainDatasetAssistant.CanApplyUpdates() &&
        MessageDlgDefault(QString(), QStringLiteral("Save changes?"), mtConfirmation, 0, mrCancel, mbOKCancel) != mrOk)
        Abort();
    if (written)
        MainDatasetAssistant.ApplyUpdates(*written);
    else
        MainDatasetAssistant.ApplyUpdates();
}

// A row being edited or inserted keeps the data set open, so that unposted input is not lost. A
// caller cannot take it as closed afterwards.
void TCustomOVMainEntryForm::CloseForRequery() {
    if (PrimaryDataset && PrimaryDataset->Active() && !PrimaryDataset->IsEditing())
        PrimaryDataset->Close();
}

// Saving comes first: if it throws, nothing has been closed yet. Reopening then shows the row as
// the database holds it, and the open details are read again to match.
void TCustomOVMainEntryForm::SaveAndRequery() {
    SaveChanges();
    PrimaryDataset->Close();
    PrimaryDataset->Open();
    MainPageAssistant.RefreshAllOpenDetailDatasets();
}

void TCustomOVMainEntryForm::SaveButtonClick(QObject* sender) {
    TDataSet* master = MainDatasetAssistant.Dataset();
    // A new row is saved without a requery, because the statement may still select by the -999 of
    // the "NONE" search and would not return it. IsInserting stays set after the save;
    // FindButtonClick clears it.
    if (master && master->State() == dsInsert)
        IsInserting = true;
    UserPressedSave = sender == SaveButton;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{UserPressedSave};
    if (PrimaryDataset && PrimaryDataset->Active() && !IsInserting) {
        // After a key change the old condition would no longer find the record, and in table mode
        // reopening would lose the place in the list, so both cases only save.
        if (QueryCB->isChecked() || KeyChanged)
            SaveChanges();
        else
            SaveAndRequery();
    } else {
        SaveChanges();
    }
    UserPressedSave = false;
    UpdateButtonState();
}

// --- insert, delete, cancel, revert ---------------------------------------------------------------------

void TCustomOVMainEntryForm::InsertButtonClick() {
    IsInserting = true;
    // An open data set only has its changes saved; a closed one is opened without a record, since
    // Insert needs its fields.
    if (PrimaryDataset->Active())
        SaveChanges();
    else
        GetMainRecord(DefaultSearchDialog, PrimaryKeyField, QStringLiteral("NONE"));
    MainDatasetAssistant.Insert();
    // The pages are hidden in table view, so the form has to come back for the new record to be
    // filled in.
    if (QueryCB->isChecked())
        FormBtnClick();
    MainPageControl->setCurrentWidget(DefaultActivePage ? DefaultActivePage : TabSheet1);
    FormActive = true;
    MainPageControl->setEnabled(true);
    UpdateButtonState();
}

void TCustomOVMainEntryForm::DeleteButtonClick() {
    IsDeleting = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{IsDeleting};
    // Delete acts on the data set, and the save that follows writes it to the database. IsDeleting
    // is cleared by the guard also when either step throws.
    MainDatasetAssistant.Delete();
    SaveChanges();
    if (!InTableView())
        GetMainRecord(DefaultSearchDialog, PrimaryKeyField, QStringLiteral("NONE"));
    // In table view with rows left the screen goes on with the remaining ones. In form view the
    // deleted record leaves nothing to show, so the screen is blanked.
    if (!(InTableView() && HasRecords()))
        SetFormInactive();
}

void TCustomOVMainEntryForm::CancelButtonClick() {
    // Read before Cancel, which ends the insert state. A cancelled insert blanks the screen even
    // if other rows are loaded, because the record being entered is gone.
    const bool wasInserting = PrimaryDataset && PrimaryDataset->State() == dsInsert;
    MainDatasetAssistant.Cancel();
    if (!HasRecords() || wasInserting)
        SetFormInactive();
    UpdateButtonState();
}

void TCustomOVMainEntryForm::RevertButtonClick() {
    // As in CancelButtonClick the state is read first. CancelUpdates drops the saved-up changes
    // too, not only the edit in progress.
    const bool wasInserting = PrimaryDataset && PrimaryDataset->State() == dsInsert;
    MainDatasetAssistant.CancelUpdates();
    if (!HasRecords() || wasInserting)
        SetFormInactive();
    UpdateButtonState();
}

// --- refresh, label, photo ----------------------------------------------------------------------------

void TCustomOVMainEntryForm::RefreshButtonClick() {
    TDataSet* master = MainDatasetAssistant.Dataset();
    if (master && master->Active() && !PrimaryKeyField.isEmpty()) {
        // PrimaryKeyField may carry a table name, which the field lookup does not take. A record
        // whose key is still empty is neither saved nor read again.
        TField* key = master->FindField(BareFieldName(PrimaryKeyField));
        if (key && !key->AsString().isEmpty()) {
            // The buttons may not have heard of a detail's change yet (a district stored meanwhile).
            UpdateButtonState();
            if (SaveButton->isEnabled())
                SaveButtonClick(SaveButton);
            // Gathers the open SQL sets of all pages, the primary one first and each only once,
            // since several pages may list the same set. The list is complete before anything
            // closes, so a detail that closes along with its master is still opened again.
            std::vector<TtvnCustomSQLDataset*> open;
            if (auto* sql = dynamic_cast<TtvnCustomSQLDataset*>(PrimaryDataset); sql && sql->Active())
                open.push_back(sql);
            for (const auto& item : MainPageAssistant.Pages())
                for (const auto* list : {&item->DetailDatasets, &item->LookupDatasets})
                    for (TDataSet* dataSet : *list)
                        if (auto* sql = dynamic_cast<TtvnCustomSQLDataset*>(dataSet);
                            sql && sql->Active() && std::find(open.begin(), open.end(), sql) == open.end())
                            open.push_back(sql);
            for (TtvnCustomSQLDataset* sql : open) {
                sql->Close();
                sql->Open();
            }
        }
    }
    AfterSearch();
}

void TCustomOVMainEntryForm::LabelButtonClick() {
    if (PrimaryDataset)
        RecordScreenHost().PrintIndividualLabel(*PrimaryDataset);
}

void TCustomOVMainEntryForm::bbPhotoClick() {
    // Both are needed to show a picture, so without them the button does nothing.
    if (!PhotoDataset || PhotoDataField.isEmpty())
        return;
    TPhotoDisplayForm form(this);
    form.SetPhotoMode(pmDBImage);
    form.AutoClose = true;
    auto source = std::make_unique<TDataSource>(PhotoDataset);
    form.SetPhotoSource(source.get());
    form.DBImage->SetDataField(PhotoDataField);
    PhotoDataset->Open();
    form.ShowModal();
    // The source is declared after the form and is therefore destroyed before it, so the form has
    // to let go of it here.
    form.SetPhotoSource(nullptr);
}

// --- table mode, filter, sort and count -----------------------------------------------------------------

void TCustomOVMainEntryForm::QueryCBClick() {
    const bool checked = QueryCB->isChecked();
    QuerySubPanel->setEnabled(checked);
    // The bar is 34 pixels high at 96 pixels per inch and scales with the zoom, for instance 51 at
    // 144. The window grows by the same amount, so the pages keep their height; a maximized window
    // is not resized.
    const int grow = qRound(34.0 * ZoomPixelsPerInch / 96);
    if (checked) {
        BottomPanel->setFixedHeight(grow);
        BottomPanel->show();
        if (!isMaximized())
            resize(width(), height() + grow);
        // Has to come before the grid is shown: it saves pending changes, goes back to the
        // original statement and reads the records the table will list.
        ClearFilterButtonClick();
        TableBtnClick();
    } else {
        FormBtnClick();
        // The height is taken from the bar and not calculated again, so the window shrinks by
        // exactly what was added even if the zoom has changed meanwhile.
        const int former = BottomPanel->height();
        BottomPanel->setFixedHeight(0);
        BottomPanel->hide();
        if (!isMaximized())
            resize(width(), height() - former);
    }
    UpdateButtonState();
}

void TCustomOVMainEntryForm::TableBtnClick() {
    MainPageControl->hide();
    // Moves the one grid out of the hidden tab instead of keeping a second one. Qt hides a widget
    // when its parent changes, hence the call of show afterwards.
    MainGrid->setParent(NotebookPanel);
    NotebookPanel->layout()->addWidget(MainGrid);
    MainGrid->show();
    TableBtn->setChecked(true);
}

void TCustomOVMainEntryForm::FormBtnClick() {
    MainGrid->setParent(TableView);
    TableView->layout()->addWidget(MainGrid);
    MainGrid->show();
    MainPageControl->show();
    FormBtn->setChecked(true);
}

void TCustomOVMainEntryForm::MainGridDblClick() { FormBtnClick(); }

void TCustomOVMainEntryForm::SetFilterButtonClick() {
    // The destructor runs after a normal end and after an abort or error alike, so the form and
    // its buttons match the rows in every case.
    struct After {
        TCustomOVMainEntryForm& form;
        ~After() { form.SetActiveFromRecords(); }
    } after{*this};
    if (!PrimaryDataset->Active())
        PrimaryDataset->Open();
    // A null sender means the save is not the person's own, so a screen that wants to ask can do
    // so. Declining aborts before the filter opens.
    SaveButtonClick(nullptr);
    MainNavigator->BtnClick(nbFilter);
}

void TCustomOVMainEntryForm::ClearFilterButtonClick() {
    struct After {
        TCustomOVMainEntryForm& form;
        ~After() { form.SetActiveFromRecords(); }
    } after{*this};
    SaveButtonClick(nullptr);
    // Puts back the statement from before the searches replaced its condition. When no original
    // was kept, the present statement stays.
    if (auto* sql = dynamic_cast<TtvnCustomSQLDataset*>(PrimaryDataset); sql && !sql->OriginalSQL().isEmpty())
        sql->SetSQL(sql->OriginalSQL());
    if (MainNavigator->ButtonEnabled(nbClearFilter)) {
        MainNavigator->BtnClick(nbClearFilter);
    } else {
        PrimaryDataset->Close();
        PrimaryDataset->Open();
    }
    // The records have just been read without the chosen order, so the sort is applied again.
    // Index 0, and -1 for no choice, leave the order of the statement.
    if (tvnSortComboBox1->currentIndex() > 0) {
        CloseForRequery();
        tvnSortComboBox1->Sort(tvnSortComboBox1->currentText());
    }
}

void TCustomOVMainEntryForm::CountRecordsButtonClick() {
    struct After {
        TCustomOVMainEntryForm& form;
        ~After() { form.SetActiveFromRecords(); }
    } after{*this};
    MainNavigator->BtnClick(nbCount);
}

void TCustomOVMainEntryForm::MainGridTitleButtonClick(const QString& fieldName) {
    SaveButtonClick(nullptr);
    // The combo is filled at the first title click only.
    if (tvnSortComboBox1->count() == 0)
        tvnSortComboBox1->InitCombo();
    // findText compares with case by default, so the name is put in upper case first: "City" is
    // looked up as "CITY". If it is missing the index becomes -1; the grid is still sorted now,
    // but ClearFilterButtonClick will not repeat that order.
    tvnSortComboBox1->setCurrentIndex(tvnSortComboBox1->findText(fieldName.toUpper()));
    CloseForRequery();
    tvnSortComboBox1->Sort(fieldName);
}

void TCustomOVMainEntryForm::MainPageControlChange() {
    MainPageAssistant.ActivatePage(MainPageControl->currentWidget());
}

// --- address and divisions --------------------------------------------------------------------------

void TCustomOVMainEntryForm::VerifyAddressBeforeSave() {
    // Verifies the address and then brings the districts up to date, each by its own switch and
    // mode. Without an active corrector nothing happens and the save goes on.
    ItvnAddressCorrector* corrector = MainAddressCorrector.get();
    if (!corrector || !corrector->Active())
        return;
    TAddressVerificationSettings& settings = AddressVerification();
    // Read once before verifying, because VerifyDatasetAddress corrects the row while the district
    // rule below still needs to know what the person had changed.
    const bool changed = corrector->DatasetAddressIsChanged();
    if (settings.AddressEnabled && corrector->AddressOption()) {
        // In mode 0 an unchanged address is verified only while none has been verified since the
        // program started; after that, mode 0 and mode 1 both verify changed addresses only. In
        // mode 2 neither condition holds.
        const bool verify = (settings.AddressMode == 0 && (changed || !settings.AddressVerifiedOnce)) ||
                            (settings.AddressMode == 1 && changed);
        if (verify) {
            corrector->VerifyDatasetAddress();
            settings.AddressVerifiedOnce = true;
        }
    }
    if (settings.DivisionEnabled && DivisionDataset) {
        // Unlike the address, mode 0 updates the districts at every save. Mode 1 does so for a
        // changed address, and mode 2 never.
        const bool update = settings.DivisionMode == 0 || (settings.DivisionMode == 1 && changed);
        if (!update)
            return;
        if (!DivisionDataset->Active())
            DivisionDataset->Open();
        // Lets the client data set fetch further rows by itself when the search or the delete loop
        // needs them.
        if (auto* client = dynamic_cast<TClientDataSet*>(DivisionDataset))
            client->FetchOnDemand = true;
        TField* plus4 = PrimaryDataset->FindField(corrector->SourcePlus4Field);
        // Without the civic-information service the districts depend on the PLUS_4 part of the
        // ZIP. When that is empty the stored districts can no longer be confirmed, so they are
        // removed.
        if (!corrector->GetUseGoogleAPI() && (!plus4 || plus4->AsString().trimmed().isEmpty()))
            DeleteDivisions();
        else
            UpdateDivisions();
    }
}

// Keeps one row per member, country, state and division type. With type "C", state "OH" and
// district "03", a row holding "02" is changed to "03", a row holding "03" is left alone, and a
// missing row is inserted. An empty district means that no match was found: the old row may be
// deleted and a notice flashes.
void TCustomOVMainEntryForm::StoreDivision(const QString& divisionType, const QString& district, const QString& state) {
    TDataSet& divisions = *DivisionDataset;
    // A flashed message ends in a refresh of the screen, which may have read the districts again.
    if (!divisions.Active())
        divisions.Open();
    const QVariant member = PrimaryDataset->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->Value();
    if (!district.isEmpty()) {
        if (divisions.Locate(QStringLiteral("MEMBER_TABLE_ID;COUNTRY_CODE;STATE_CODE;DIVISION_TYPE_CODE"),
                             QVariantList{member, kCountry, state, divisionType})) {
            // Skipping an equal value avoids an edit that would count as a change to be saved.
            if (divisions.FieldByName(QStringLiteral("DIVISION_CODE"))->AsString() != district) {
                divisions.Edit();
                divisions.FieldByName(QStringLiteral("DIVISION_CODE"))->SetAsString(district);
                divisions.Post();
            }
        } else {
            divisions.Insert();
            // A key already filled in at the insert is kept; only a null one is set from the
            // primary record.
            if (divisions.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->IsNull())
                divisions.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetValue(member);
            divisions.FieldByName(QStringLiteral("COUNTRY_CODE"))->SetAsString(kCountry);
            divisions.FieldByName(QStringLiteral("STATE_CODE"))->SetAsString(state);
            divisions.FieldByName(QStringLiteral("DIVISION_TYPE_CODE"))->SetAsString(divisionType);
            divisions.FieldByName(QStringLiteral("DIVISION_CODE"))->SetAsString(district);
            divisions.Post();
        }
        return;
    }
    // The search leaves out the state on purpose of the key list here, so the row found may belong
    // to the state of a former address.
    if (MainAddressCorrector->DeleteDivisionIfNoMatch() &&
        divisions.Locate(QStringLiteral("MEMBER_TABLE_ID;COUNTRY_CODE;DIVISION_TYPE_CODE"),
                         QVariantList{member, kCountry, divisionType}))
        divisions.Delete();
    const QString text = SelectOne(ProgramDatabaseName(),
                                   QStringLiteral("select description from political_division_type "
                                                  "where state_code = :STATE_CODE and division_type_code = :DIVISION_TYPE_CODE"),
                                   {{QStringLiteral("STATE_CODE"), state}, {QStringLiteral("DIVISION_TYPE_CODE"), divisionType}})
                             .toString();
    // Returns only when the flashing is over, so several missing districts are announced one after
    // another.
    FlashMessage(QStringLiteral("No political division info was found for Division ") + divisionType +
                 QStringLiteral(" (") + text + u')');
}

void TCustomOVMainEntryForm::UpdateDivisions() {
    if (!DivisionDataset || !MainAddressCorrector)
        return;
    // A closed set is opened and an ordinary one is read again. A batch set is left as it is,
    // because it may hold district changes that wait for the record's save.
    if (!DivisionDataset->Active())
        DivisionDataset->Open();
    else if (!dynamic_cast<TtvnBatchSQLDataset*>(DivisionDataset))
        DivisionDataset->Refresh();
    ItvnAddressCorrector& corrector = *MainAddressCorrector;
    TField* stateField = PrimaryDataset->FindField(corrector.SourceStateFieldName);
    TField* zipField = PrimaryDataset->FindField(corrector.SourceZipFieldName);
    TField* plus4Field = PrimaryDataset->FindField(corrector.SourcePlus4Field);
    const QString state = stateField ? stateField->AsString() : QString();
    QString zip = zipField ? zipField->AsString() : QString();
    const QString plus4 = plus4Field ? plus4Field->AsString().trimmed() : QString();
    // ZIP "43215" with PLUS_4 "1234" becomes "43215-1234"; a ZIP of any other length is not
    // extended. The result serves the county lookup below, while the districts are found by the
    // corrector from the row itself.
    if (zip.length() == 5 && !plus4.isEmpty())
        zip += u'-' + plus4;
    // The letter serves twice, as the kind asked of the corrector and as the DIVISION_TYPE_CODE of
    // the stored row. A kind whose option is off keeps whatever is stored for it.
    const struct {
        TtvnDistrictOption option;
        const char* kind;
    } kinds[] = {{doCongDist, "C"}, {doStateHouse, "H"}, {doStateSenate, "S"}};
    for (const auto& kind : kinds) {
        if (!corrector.DistrictOption(kind.option))
            continue;
        const QString type = QString::fromLatin1(kind.kind);
        StoreDivision(type, corrector.GetDistrictFromDatasetZip(type), state);
    }
    if (!corrector.DistrictOption(doFIPS))
        return;
    QString county = corrector.GetCounty();
    QString fips;
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // GetCounty can return a name or a code. Digits only, such as "39049", are taken as the FIPS
    // code and the name is looked up from it; other text is used as the name.
    if (digits.match(county).hasMatch()) {
        fips = county;
        county = RecordScreenHost().GetCountyFromLookupTable(fips, state);
    }
    // The ZIP is the last resort, used only while no county name is known and the host allows that
    // lookup.
    if (county.isEmpty() && !zip.isEmpty() && RecordScreenHost().UseCountyLookupFromZip())
        county = RecordScreenHost().GetCountyFromZip(zip);
    // Touches the record only for a field that exists and differs, so an unchanged row is not put
    // into edit state. A changed row is left in edit state for the caller's save to post.
    auto set = [&](const QString& name, const QString& value) {
        TField* field = PrimaryDataset->FindField(name);
        if (!field || field->AsString() == value)
            return;
        if (!PrimaryDataset->IsEditing())
            PrimaryDataset->Edit();
        field->SetAsString(value);
    };
    set(corrector.SourceCountyFieldName, county);
    set(corrector.SourceFIPSFieldName, fips);
}

void TCustomOVMainEntryForm::DeleteDivisions() {
    if (!DivisionDataset)
        return;
    // Bound controls stay quiet while the rows go one by one, and the guard below restores the
    // cursor even if a delete fails.
    TControlsDisabled quiet(DivisionDataset);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    if (!DivisionDataset->Active())
        DivisionDataset->Open();
    DivisionDataset->First();
    // Each delete moves to a neighbouring row, so the loop needs no Next and ends when the set is
    // empty.
    while (!DivisionDataset->IsEmpty())
        DivisionDataset->Delete();
}

void TCustomOVMainEntryForm::VerifyAddressButtonClick() {
    ItvnAddressCorrector* corrector = MainAddressCorrector.get();
    if (!corrector)
        return;
    // After a failure the person decides whether the service is tried again; if there is merely no
    // result yet, it is activated without asking. A corrector that is still inactive after this
    // ends the method.
    if (corrector->LastServiceFailed()) {
        if (MessageDlg(QStringLiteral("There was a problem with the address verification server the last time "
                                      "the process was run.  Try again?"),
                       mtConfirmation, mbYesNo) == mrYes)
            corrector->SetActive(true);
    } else if (!corrector->HasServiceResult()) {
        corrector->SetActive(true);
    }
    if (!corrector->Active())
        return;
    TAddressVerificationSettings& settings = AddressVerification();
    QString description;
    // The button verifies whatever AddressMode says; the modes only steer the verification before
    // a save.
    if (settings.AddressEnabled && corrector->AddressOption()) {
        const int code = corrector->VerifyDatasetAddress();
        settings.AddressVerifiedOnce = true;
        description = corrector->GetReturnDescription(code);
    }
    if (settings.DivisionEnabled) {
        TField* plus4 = PrimaryDataset->FindField(corrector->SourcePlus4Field);
        if (corrector->GetUseGoogleAPI() || (plus4 && !plus4->AsString().trimmed().isEmpty()))
            UpdateDivisions();
        else
            DeleteDivisions();
        // Districts changed through the button are written at once, whereas those found during a
        // save wait for the record's own save.
        if (auto* batch = dynamic_cast<TtvnBatchSQLDataset*>(DivisionDataset); batch && batch->Active())
            batch->ApplyChanges(0, true);
        description += QStringLiteral("\nDivisions updated");
    }
    if (!description.trimmed().isEmpty())
        ShowMessage(description);
}

// --- the flashing notice ----------------------------------------------------------------------------

void TCustomOVMainEntryForm::FlashMessage(const QString& message) {
    // The text is kept only when no flash is running; otherwise the flashing message itself would
    // be saved and later put back as the notice.
    if (!flashLoop_)
        NoticeMemoSaved = NoticeMemo->toPlainText().split(u'\n');
    NoticeMemo->setPlainText(message);
    FlashCount = 0;
    FlashTimer->start(FlashIntervals().Visible);
    // A second message while one flashes takes its place; only the first one waits.
    if (flashLoop_)
        return;
    // The nested loop holds the caller here while timers and input are still handled, so the
    // record may have changed when this returns. FlashTimerTimer ends the loop.
    QEventLoop wait;
    flashLoop_ = &wait;
    // flashLoop_ points to a local object and must be cleared before that goes, also when an
    // exception passes through.
    struct Clear {
        QEventLoop*& loop;
        ~Clear() { loop = nullptr; }
    } clear{flashLoop_};
    wait.exec();
}

void TCustomOVMainEntryForm::FlashTimerTimer() {
    // Each tick toggles the memo. Starting visible, ticks 1, 3, 5, 7 and 9 hide it and the even
    // ones show it; tick 10 leaves it showing for the Last interval, and tick 11 ends the flash. A
    // whole run takes five Visible, five Hidden and one Last interval.
    NoticeMemo->setVisible(!NoticeMemo->isVisible());
    ++FlashCount;
    if (FlashCount <= 10) {
        const TFlashIntervals& intervals = FlashIntervals();
        int next = FlashCount == 10 ? intervals.Last : (NoticeMemo->isVisible() ? intervals.Visible : intervals.Hidden);
        FlashTimer->start(next);
        return;
    }
    FlashTimer->stop();
    // The eleventh tick has just hidden the memo, so it is shown again before the saved notice
    // returns.
    NoticeMemo->setVisible(true);
    NoticeMemo->setPlainText(NoticeMemoSaved.join(u'\n'));
    if (flashLoop_)
        flashLoop_->quit();
    // Asking the loop to quit does not return to FlashMessage yet: the refresh runs first, inside
    // this tick, and only then does the waiting caller go on. The hidden button still reacts to
    // click, but a disabled one ignores it, so nothing is refreshed while no record is active.
    RefreshButton->click();
}
