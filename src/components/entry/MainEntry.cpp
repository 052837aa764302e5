/*
 * Builds the common frame of an entry screen (notice band, form pages, grid, command buttons and
 * query bar) and runs its record commands. The side buttons hold no editing logic: they press
 * buttons of the one navigator, whose state changes come back to enable or disable them.
 * Everything works through a single primary data source, which is created before the layout and
 * deleted after the controls bound to it. One grid serves both views by moving between two
 * parents, and the query check box decides whether the bar for sorting, browsing and switching
 * views is shown.
 */
#include "components/entry/MainEntry.h"

#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "components/edits/tvnNoticeMemo.h"
#include "components/search/tvnSortComboBox.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/CommandButton.h"
#include "framework/scaling/DPIUtil.h"
#include "framework/controls/FieldTitlesFromLabels.h"
#include "platform/data/DataSet.h"

#include <QButtonGroup>
#include <cmath>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QFont ScreenFont() { return QFont(QStringLiteral("Segoe UI"), 10); }

} // namespace

// The data source must exist before BuildLayout, which binds the grid, the navigator and the sort
// box to it.
TMainEntryForm::TMainEntryForm(QWidget* owner) : TEntryForm(owner) {
    PrimaryDataSource = new TtvnDataSource();
    AddDataSource(PrimaryDataSource);
    BuildLayout();
}

// Qt would delete the child widgets only in the base destructor, after this body has already
// deleted the data source. The three bound controls are therefore detached and deleted by hand
// first. Deleting a child also removes it from its parent, so it is not deleted twice.
TMainEntryForm::~TMainEntryForm() {
    MainNavigator->SetDataSource(nullptr);
    MainGrid->SetDataSource(nullptr);
    tvnSortComboBox1->SetDataSource(nullptr);
    delete MainGrid;
    MainGrid = nullptr;
    delete MainNavigator;
    MainNavigator = nullptr;
    delete tvnSortComboBox1;
    tvnSortComboBox1 = nullptr;
    delete PrimaryDataSource;
}

void TMainEntryForm::BuildLayout() {
    setFont(ScreenFont());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The notice band shows only while the memo has notices, as tall as they need (up to three
    // lines; more scroll): a record without notices leaves no empty band.
    TopPanel = new QWidget(this);
    auto* top = new QHBoxLayout(TopPanel);
    top->setContentsMargins(2, 2, 2, 2);
    NoticePanel = new QWidget(TopPanel);
    auto* notice = new QHBoxLayout(NoticePanel);
    notice->setContentsMargins(0, 0, 0, 0);
    NoticeMemo = new TtvnNoticeMemo(NoticePanel);
    NoticeMemo->NoticeGroup = QStringLiteral("M");
    NoticeMemo->AutoHide = true;
    QFont bold = ScreenFont();
    bold.setBold(true);
    NoticeMemo->setFont(bold);
    NoticeMemo->setStyleSheet(QStringLiteral("color: red;"));
    // The filter lets the form hear when the memo is shown, hidden or given another font, and
    // refit the band.
    NoticeMemo->installEventFilter(this);
    // Three lines at first, so that the first notices shown find room without a scroll bar; the
    // band then fits the lines it shows.
    NoticeMemo->setFixedHeight(NoticeHeight(3));
    notice->addWidget(NoticeMemo);
    NoticePanel->hide();
    top->addWidget(NoticePanel);
    TopPanel->hide();
    outer->addWidget(TopPanel);

    auto* middle = new QHBoxLayout();
    NotebookPanel = new QWidget(this);
    auto* notebook = new QVBoxLayout(NotebookPanel);
    notebook->setContentsMargins(0, 0, 0, 0);
    MainPageControl = new QTabWidget(NotebookPanel);
    TabSheet1 = new QWidget();
    TableView = new QWidget();
    MainPageControl->addTab(TabSheet1, QStringLiteral("TabSheet1"));
    const int tableTab = MainPageControl->addTab(TableView, QStringLiteral("TableView"));
    // The page stays in the tab control without a tab the user can pick: it is where the grid is
    // kept while the form view is on.
    MainPageControl->setTabVisible(tableTab, false);
    auto* tableLayout = new QVBoxLayout(TableView);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    MainGrid = new TtvnDBGrid(TableView);
    MainGrid->SetSortButtons(true);
    MainGrid->SetDataSource(PrimaryDataSource);
    MainGrid->OnTitleButtonClick = [this](QObject* sender, const QString& field) { MainGridTitleButtonClick(sender, field); };
    connect(MainGrid, &QAbstractItemView::doubleClicked, this, [this] { MainGridDblClick(); });
    tableLayout->addWidget(MainGrid);
    notebook->addWidget(MainPageControl);
    middle->addWidget(NotebookPanel, 1);

    RightPanel = new QWidget(this);
    RightPanel->setFixedWidth(84);
    auto* right = new QVBoxLayout(RightPanel);
    right->setContentsMargins(2, 2, 2, 2);
    FindButton = CommandButton(RightPanel, right, QString(), QStringLiteral("&Search"));
    InsertButton = CommandButton(RightPanel, right, QString(), QStringLiteral("Insert"));
    DeleteButton = CommandButton(RightPanel, right, QString(), QStringLiteral("Delete"));
    SaveButton = CommandButton(RightPanel, right, QString(), QStringLiteral("Save"), QStringLiteral("Save changes now"));
    CancelButton = CommandButton(RightPanel, right, QString(), QStringLiteral("Re&vert"), QStringLiteral("Cancel unsaved changes to this record"));
    QueryPanel = new QWidget(RightPanel);
    auto* query = new QVBoxLayout(QueryPanel);
    query->setContentsMargins(0, 0, 0, 0);
    QueryCB = new QCheckBox(QStringLiteral("Query"), QueryPanel);
    QueryCB->setToolTip(QStringLiteral("Check here to allow viewing of multiple records"));
    query->addWidget(QueryCB);
    QuerySubPanel = new QWidget(QueryPanel);
    auto* sub = new QVBoxLayout(QuerySubPanel);
    sub->setContentsMargins(0, 0, 0, 0);
    SetFilterButton = CommandButton(QuerySubPanel, sub, QString(), QStringLiteral("&Set"), QStringLiteral("Click to set a filter to view specific records"));
    ClearFilterButton = CommandButton(QuerySubPanel, sub, QString(), QStringLiteral("&Clear"), QStringLiteral("Clear out the filter and view all records"));
    CountRecordsButton = CommandButton(QuerySubPanel, sub, QString(), QStringLiteral("Count"), QStringLiteral("Count records in current group"));
    // These buttons are disabled one by one, so enabling QuerySubPanel later does not wake them by
    // itself; UpdateButtonState has to do it.
    SetFilterButton->setEnabled(false);
    ClearFilterButton->setEnabled(false);
    CountRecordsButton->setEnabled(false);
    QuerySubPanel->setEnabled(false);
    query->addWidget(QuerySubPanel);
    right->addWidget(QueryPanel);
    right->addStretch();
    CloseBtn = CommandButton(RightPanel, right, QString(), QStringLiteral("Close"));
    middle->addWidget(RightPanel);
    outer->addLayout(middle, 1);

    BottomPanel = new QWidget(this);
    // The bar starts with no height and hidden; QueryCBClick gives it its height and takes it away
    // again.
    BottomPanel->setFixedHeight(0);
    BottomPanel->hide();
    auto* bottom = new QHBoxLayout(BottomPanel);
    bottom->setContentsMargins(2, 0, 2, 0);
    MainNavigator = new TtvnDBNavigator(BottomPanel);
    // Only the four record buttons are shown, but the same navigator also carries out insert,
    // delete, post, cancel, filter and count when the side buttons ask it to.
    MainNavigator->SetVisibleButtons(TtvnButtonSet{nbFirst, nbPrior, nbNext, nbLast});
    MainNavigator->SetDataSource(PrimaryDataSource);
    // This is what keeps the side buttons in step with the record's editing state.
    MainNavigator->OnStateChange = [this](QObject* sender) { MainNavigatorStateChange(sender); };
    bottom->addWidget(MainNavigator);
    SortByLabel = new QLabel(QStringLiteral("Sort by:"), BottomPanel);
    bottom->addWidget(SortByLabel);
    tvnSortComboBox1 = new TtvnSortComboBox(BottomPanel);
    tvnSortComboBox1->SetDataSource(PrimaryDataSource);
    // Needed so that pending changes are saved when the user presses the mouse on the sort box.
    tvnSortComboBox1->installEventFilter(this);
    bottom->addWidget(tvnSortComboBox1);
    FormBtn = new QToolButton(BottomPanel);
    FormBtn->setText(QStringLiteral("&Form"));
    FormBtn->setToolTip(QStringLiteral("Click to show form view"));
    TableBtn = new QToolButton(BottomPanel);
    TableBtn->setText(QStringLiteral("&Table"));
    TableBtn->setToolTip(QStringLiteral("Click to show table view"));
    FormBtn->setCheckable(true);
    TableBtn->setCheckable(true);
    auto* views = new QButtonGroup(BottomPanel);
    // Checking one of the two buttons unchecks the other, so the view methods set only their own.
    views->setExclusive(true);
    views->addButton(FormBtn);
    views->addButton(TableBtn);
    FormBtn->setChecked(true);
    bottom->addWidget(FormBtn);
    bottom->addWidget(TableBtn);
    bottom->addStretch(1);
    outer->addWidget(BottomPanel);

    connect(InsertButton, &QPushButton::clicked, this, [this] { InsertButtonClick(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteButtonClick(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
    connect(SetFilterButton, &QPushButton::clicked, this, [this] { SetFilterButtonClick(); });
    connect(ClearFilterButton, &QPushButton::clicked, this, [this] { ClearFilterButtonClick(); });
    connect(CountRecordsButton, &QPushButton::clicked, this, [this] { CountRecordsButtonClick(); });
    // The clicked signal comes from the user or from click(), not from setChecked(). Code that
    // changes the box must call QueryCBClick itself, as CloseQuery does.
    connect(QueryCB, &QCheckBox::clicked, this, [this] { QueryCBClick(); });
    connect(FormBtn, &QToolButton::clicked, this, [this] { FormBtnClick(); });
    connect(TableBtn, &QToolButton::clicked, this, [this] { TableBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
}

// Null while the data source has no data set; many callers here test for that.
TDataSet* TMainEntryForm::PrimaryDataSet() const { return PrimaryDataSource->DataSet(); }

// isVisibleTo asks whether the pages would show if the form did, so the answer is also right
// before the form is on screen.
bool TMainEntryForm::InTableView() const { return !MainPageControl->isVisibleTo(this) || TableBtn->isChecked(); }
bool TMainEntryForm::InQueryMode() const { return QueryCB->isChecked(); }

// Editing buttons copy the navigator's state, while the query buttons follow QuerySubPanel. Count
// needs both: with the query panel off it stays disabled even if the navigator could count.
void TMainEntryForm::UpdateButtonState() {
    InsertButton->setEnabled(MainNavigator->ButtonEnabled(nbInsert));
    CancelButton->setEnabled(MainNavigator->ButtonEnabled(nbCancel));
    DeleteButton->setEnabled(MainNavigator->ButtonEnabled(nbDelete));
    SaveButton->setEnabled(MainNavigator->ButtonEnabled(nbPost));
    const bool query = QuerySubPanel->isEnabled();
    SetFilterButton->setEnabled(query);
    ClearFilterButton->setEnabled(query);
    CountRecordsButton->setEnabled(query && MainNavigator->ButtonEnabled(nbCount));
}

void TMainEntryForm::SetFormActive() {
    FormActive = true;
    UpdateButtonState();
}

// The data set is closed before the buttons are updated, so that they reflect the closed state.
void TMainEntryForm::SetFormInactive() {
    if (TDataSet* ds = PrimaryDataSet())
        ds->Close();
    FormActive = false;
    UpdateButtonState();
}

// A data set that is missing, closed or empty makes the form inactive, and an open but empty one
// is closed on the way.
void TMainEntryForm::SetActiveFromRecords() {
    TDataSet* ds = PrimaryDataSet();
    if (ds && ds->Active() && !ds->IsEmpty())
        SetFormActive();
    else
        SetFormInactive();
}

void TMainEntryForm::MainNavigatorStateChange(QObject*) { UpdateButtonState(); }

void TMainEntryForm::SaveButtonClick() { MainNavigator->BtnClick(nbPost); }
void TMainEntryForm::CancelButtonClick() { MainNavigator->BtnClick(nbCancel); }
void TMainEntryForm::CountRecordsButtonClick() { MainNavigator->BtnClick(nbCount); }

// Changes to the current record are posted before the new one is started, provided Save is
// enabled. In query mode the form view is brought back first, so that the page chosen at the end
// is visible; DefaultPage wins over TabSheet1 when it is set.
void TMainEntryForm::InsertButtonClick() {
    TDataSet* ds = PrimaryDataSet();
    if (ds && ds->Active() && SaveButton->isEnabled())
        SaveButtonClick();
    MainNavigator->BtnClick(nbInsert);
    if (InQueryMode())
        FormBtnClick();
    MainPageControl->setCurrentWidget(DefaultPage ? DefaultPage : TabSheet1);
}

// Posts if Save is still enabled after the delete. In query mode with records left, say two of
// three, the screen stays on them. Outside query mode, or when the last record is gone, the data
// set is closed.
void TMainEntryForm::DeleteButtonClick() {
    MainNavigator->BtnClick(nbDelete);
    if (SaveButton->isEnabled())
        SaveButtonClick();
    TDataSet* ds = PrimaryDataSet();
    if (InQueryMode() && ds && ds->Active() && !ds->IsEmpty())
        return;
    SetFormInactive();
}

// Needs a data set on the data source. It is opened before pending changes are saved and the
// filter is set.
void TMainEntryForm::SetFilterButtonClick() {
    PrimaryDataSet()->Open();
    SaveButtonClick();
    try {
        MainNavigator->BtnClick(nbFilter);
    } catch (...) {
        // Even when the filter fails, the form state is matched to the records at hand before the
        // error goes on to the caller.
        SetActiveFromRecords();
        throw;
    }
    SetActiveFromRecords();
}

void TMainEntryForm::ClearFilterButtonClick() {
    // Runs on success and on failure alike: it applies the chosen sort again, if there is one, and
    // then sets the form state from the records.
    auto after = [this] {
        if (tvnSortComboBox1->currentIndex() >= 0 && !tvnSortComboBox1->currentText().isEmpty())
            tvnSortComboBox1->Sort(tvnSortComboBox1->currentText());
        SetActiveFromRecords();
    };
    try {
        SaveButtonClick();
        TDataSet* ds = PrimaryDataSet();
        if (auto* sql = dynamic_cast<TtvnCustomSQLDataset*>(ds)) {
            const QStringList original = sql->OriginalSQL();
            // An empty original statement means there is nothing to go back to, so the current one
            // is kept.
            if (!original.isEmpty())
                sql->SetSQL(original);
        }
        // With no filter to clear, the navigator's button is disabled; the data set is then opened
        // and refreshed directly, so that the user still gets current records.
        if (MainNavigator->ButtonEnabled(nbClearFilter)) {
            MainNavigator->BtnClick(nbClearFilter);
        } else {
            ds->Open();
            ds->Refresh();
        }
    } catch (...) {
        after();
        throw;
    }
    after();
}

// The panel must be enabled first, because UpdateButtonState at the end reads it to set the query
// buttons. The window grows by the height of the bar and shrinks by it again, so the pages keep
// their size; a maximised window is not resized.
void TMainEntryForm::QueryCBClick() {
    const bool checked = QueryCB->isChecked();
    QuerySubPanel->setEnabled(checked);
    const bool maximised = isMaximized();
    if (checked) {
        const int grow = ScaleToZoom(34);
        BottomPanel->setFixedHeight(grow);
        BottomPanel->show();
        if (!maximised)
            resize(width(), height() + grow);
        // The records are loaded before the switch to the table view, because TitleGridFromLabels
        // does nothing on a closed data set.
        ClearFilterButtonClick();
        if (!TableBtn->isChecked())
            TableBtnClick();
    } else {
        if (TableBtn->isChecked())
            FormBtnClick();
        // Must be read before the height is set to zero. setFixedHeight also sets the maximum, so
        // this is the height given when the bar was shown: with a bar of 34, a window of 600 grows
        // to 634 and returns to 600.
        const int former = BottomPanel->height() > 0 ? BottomPanel->maximumHeight() : 0;
        BottomPanel->setFixedHeight(0);
        BottomPanel->hide();
        if (!maximised)
            resize(width(), height() - former);
    }
    UpdateButtonState();
}

// Column widths are fitted after the fields have taken their titles from the labels, so that the
// new titles count. A missing or closed data set is left alone.
void TMainEntryForm::TitleGridFromLabels() {
    if (TDataSet* ds = PrimaryDataSet(); ds && ds->Active()) {
        TitleFieldsFromLabels(this, *ds);
        MainGrid->FitColumns();
    }
}

// Tests isHidden rather than isVisible: while the panels around the memo are hidden, isVisible
// would be false even for a memo that wants to show, and the band could never appear.
void TMainEntryForm::FitNoticeBand() {
    const bool notices = !NoticeMemo->isHidden() && !NoticeMemo->toPlainText().isEmpty();
    NoticePanel->setVisible(notices);
    TopPanel->setVisible(notices);
    if (!notices)
        return;
    // The count is of text blocks, not wrapped lines, and is held between one and three: two
    // notices get two lines, five get three.
    NoticeMemo->setFixedHeight(NoticeHeight(qBound(1, NoticeMemo->document()->blockCount(), 3)));
}

int TMainEntryForm::NoticeHeight(int lines) const {
    // The memo wants 1.4 font heights a line before it scrolls.
    const int frame = 2 * NoticeMemo->frameWidth() + 2 * int(NoticeMemo->document()->documentMargin());
    // Rounded up so that no part of a line is lost. With a font height of 17, three lines need
    // 71.4, so 72; a frame width of 1 and a margin of 4 add 10, which makes 82.
    return int(std::ceil(lines * 1.4 * NoticeMemo->fontMetrics().height())) + frame;
}

// Takes the grid out of its page and puts it in place of the whole page control. setParent hides a
// widget, so the show() after it is required. Checking the button here does not emit clicked, so
// the method does not call itself.
void TMainEntryForm::TableBtnClick() {
    TitleGridFromLabels();
    MainPageControl->hide();
    MainGrid->setParent(NotebookPanel);
    NotebookPanel->layout()->addWidget(MainGrid);
    MainGrid->show();
    TableBtn->setChecked(true);
}

// The reverse of TableBtnClick: the grid goes back to its page without a tab, and the page control
// shows again.
void TMainEntryForm::FormBtnClick() {
    MainGrid->setParent(TableView);
    TableView->layout()->addWidget(MainGrid);
    MainGrid->show();
    MainPageControl->show();
    FormBtn->setChecked(true);
}

// click() goes through the button's signal and so ends in FormBtnClick.
void TMainEntryForm::MainGridDblClick() { FormBtn->click(); }

// Saves first, then sorts by the clicked column and shows it in the sort box. The box is filled if
// still empty, as findText would find nothing otherwise. The name is looked up in capitals
// ("Last_Name" as "LAST_NAME"); if it is not listed, the index is -1 and the box shows no choice,
// but the sort still runs.
void TMainEntryForm::MainGridTitleButtonClick(QObject*, const QString& fieldName) {
    SaveButtonClick();
    if (tvnSortComboBox1->count() == 0)
        tvnSortComboBox1->InitCombo();
    tvnSortComboBox1->setCurrentIndex(tvnSortComboBox1->findText(fieldName.toUpper()));
    tvnSortComboBox1->Sort(fieldName);
}

void TMainEntryForm::tvnSortComboBox1DropDown() { SaveButtonClick(); }

bool TMainEntryForm::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the box handles the press, so the save happens before its list opens.
    // The event is passed on afterwards.
    if (watched == tvnSortComboBox1 && event->type() == QEvent::MouseButtonPress)
        tvnSortComboBox1DropDown();
    // These two show and hide events reach the memo even while its parent is hidden, which is the
    // normal state of the band. The fitting is queued so that it runs after the memo has finished
    // its own change, and not from inside it.
    if (watched == NoticeMemo &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent ||
         event->type() == QEvent::FontChange))
        QMetaObject::invokeMethod(this, [this] { FitNoticeBand(); }, Qt::QueuedConnection);
    return TEntryForm::eventFilter(watched, event);
}

// The titles and the band are set after the base has done its part. TitleGridFromLabels has an
// effect only if the data set is open by then.
void TMainEntryForm::FormShow(QObject* sender) {
    TEntryForm::FormShow(sender);
    SetFormActive();
    TitleGridFromLabels();
    FitNoticeBand();
}

// Query mode is left only once the base has agreed to the close; a refused close keeps the user's
// view as it was. The box is unchecked first because QueryCBClick reads it to choose its
// direction.
bool TMainEntryForm::CloseQuery() {
    const bool allowed = TEntryForm::CloseQuery();
    if (allowed && InQueryMode()) {
        QueryCB->setChecked(false);
        QueryCBClick();
    }
    return allowed;
}

// The base handles the close first, while the data set is still as it was; the set is then closed
// whatever action the base has chosen.
void TMainEntryForm::FormClose(QObject* sender, TCloseAction& action) {
    TEntryForm::FormClose(sender, action);
    if (TDataSet* ds = PrimaryDataSet())
        ds->Close();
}
