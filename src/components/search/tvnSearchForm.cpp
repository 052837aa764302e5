/*
 * Turns the values typed into a search dialog into criteria lines, has lookupDlg_ apply them as an
 * SQL search, and lets the user choose among the rows found. SearchBtnClick builds the lines, then
 * RunSearch applies them and decides by row count whether to choose, list or retry. Handlers
 * record their outcome through SetModalResult, and ShowModal returns it once its loop has ended.
 * LocalSearchQuery holds the found rows, while wwClientDataSet1 keeps the entries of earlier
 * searches. CreateHistoryDataSet has to run after the search edits exist, because it takes its
 * columns from them.
 */
#include "components/search/tvnSearchForm.h"

#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/tvnDBLookupDlg.h"
#include "components/search/tvnSearchGridDelegate.h"
#include "components/search/tvnSearchRules.h"
#include "db/sql/SqlParsingService.h"
#include "db/sql/tvnQueryComponent.h"
#include "framework/scaling/DPIUtil.h"
#include "framework/controls/FieldTitlesFromLabels.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSizePolicy>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
bool IsMemberId(const QString& fieldName) { return fieldName.compare(QLatin1String("MEMBER_ID"), Qt::CaseInsensitive) == 0; }
} // namespace

// The comparison ignores case, and with duplicate field names the first one added wins. An empty
// list or an unknown name gives -1, so callers must test the result before using it as an index.
int TQuickSearches::IndexOf(const QString& fieldName) const {
    for (int i = 0; i < items_.size(); ++i)
        if (items_[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The owner is kept in lookupDlg_ but is not made the Qt parent, so Qt's parent and child deletion
// does not tie the two together. Building and showing the form works with a null owner, whereas
// searching and choosing a row need a real one.
TtvnSearchForm::TtvnSearchForm(TtvnDBLookupDlg* owner)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint), lookupDlg_(owner) {
    LocalSearchQuery = new TtvnQuery(this);
    LocalQueryDataSource = new TDataSource(LocalSearchQuery);
    wwClientDataSet1 = new TClientDataSet();
    LocalSearchDataSource = new TDataSource(wwClientDataSet1);
    BuildLayout();
    BuildMatchMenu();
    // This size is in unscaled pixels, so it has to be set before ScaleFormTo adapts the form to
    // the zoom.
    resize(675, 469);
    ScaleFormTo(this, ZoomPixelsPerInch, 96);
    if (lookupDlg_ && lookupDlg_->ShowSortFeature) {
        tvndbGrid1->SetSortButtons(true);
        tvndbGrid1->SetHint(tvndbGrid1->Hint() +
                            QStringLiteral(" Click on title button to sort. Click again to reverse the sort."));
    }
    sqlParsingService_ = std::make_unique<TSqlParsingService>(false);
}

// Teardown runs from the widgets to the data they show. The grid goes first, while the query and
// the data source it reads through still exist.
TtvnSearchForm::~TtvnSearchForm() {
    delete tvndbGrid1;
    tvndbGrid1 = nullptr;
    // The search controls go before the history they are bound to.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    // By now no widget refers to the data sources any more. LocalSearchDataSource goes before
    // wwClientDataSet1, the data set it points to.
    delete LocalSearchDataSource;
    delete wwClientDataSet1;
    delete LocalQueryDataSource;
}

void TtvnSearchForm::BuildLayout() {
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);

    SearchArea = new QWidget(this);
    auto* area = new QHBoxLayout(SearchArea);
    area->setContentsMargins(0, 0, 0, 0);

    auto* fieldsColumn = new QVBoxLayout();
    QuickSearchGroupBox = new QGroupBox(QStringLiteral("&Quick Search"), SearchArea);
    // Constructing the layout with the group box installs it there, and the box owns it, so no
    // pointer is kept. Both field boxes start empty. Edits placed in them later are found by
    // QuickSearchControls and SearchControls through findChildren, at whatever depth they sit.
    new QFormLayout(QuickSearchGroupBox);
    QuickSearchGroupBox->hide();
    SearchGroupBox = new QGroupBox(QStringLiteral("Search &Fields"), SearchArea);
    new QFormLayout(SearchGroupBox);
    fieldsColumn->addWidget(QuickSearchGroupBox);
    fieldsColumn->addWidget(SearchGroupBox, 1);
    area->addLayout(fieldsColumn, 1);

    auto* searchBox = new QGroupBox(QStringLiteral("Search"), SearchArea);
    auto* searchLayout = new QVBoxLayout(searchBox);
    SearchBtn = new QPushButton(QStringLiteral("&Search"), searchBox);
    SearchBtn->setToolTip(QStringLiteral("Search using indicated search fields"));
    ClearSearchBitBtn = new QPushButton(QStringLiteral("Clea&r"), searchBox);
    ClearSearchBitBtn->setToolTip(QStringLiteral("Clear search fields"));
    OKBitBtn = new QPushButton(QStringLiteral("&GoTo"), searchBox);
    OKBitBtn->setToolTip(QStringLiteral("Choose the highlighted record"));
    SearchNavigator = new QWidget(searchBox);
    SearchNavigator->setToolTip(QStringLiteral("Use a previous search"));
    auto* navLayout = new QHBoxLayout(SearchNavigator);
    navLayout->setContentsMargins(0, 0, 0, 0);
    SearchPriorBtn = new QToolButton(SearchNavigator);
    SearchPriorBtn->setArrowType(Qt::LeftArrow);
    SearchNextBtn = new QToolButton(SearchNavigator);
    SearchNextBtn->setArrowType(Qt::RightArrow);
    navLayout->addWidget(SearchPriorBtn);
    navLayout->addWidget(SearchNextBtn);
    SearchNavigator->hide();
    auto* counts = new QHBoxLayout();
    CountLabel = new QLabel(QStringLiteral("0"), searchBox);
    ofLabel = new QLabel(QStringLiteral("of"), searchBox);
    TotCountLabel = new QLabel(QStringLiteral("0"), searchBox);
    counts->addWidget(CountLabel);
    counts->addWidget(ofLabel);
    counts->addWidget(TotCountLabel);
    StayOpencbx = new QCheckBox(QStringLiteral("Stay Open"), searchBox);
    StayOpencbx->setToolTip(QStringLiteral("Check to keep search form open after search"));
    searchLayout->addWidget(SearchBtn);
    searchLayout->addWidget(ClearSearchBitBtn);
    searchLayout->addWidget(OKBitBtn);
    searchLayout->addWidget(SearchNavigator);
    searchLayout->addLayout(counts);
    searchLayout->addWidget(StayOpencbx);
    searchLayout->addStretch();
    area->addWidget(searchBox);

    FilterPanel = new QWidget(SearchArea);
    auto* filterLayout = new QVBoxLayout(FilterPanel);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    FilterGroupBox = new QGroupBox(QStringLiteral("Query/Filter"), FilterPanel);
    auto* fg = new QVBoxLayout(FilterGroupBox);
    NewFilterBtn = new QPushButton(QStringLiteral("S&et"), FilterGroupBox);
    NewFilterBtn->setToolTip(QStringLiteral("Set a filter to choose a group of records"));
    OpenFilterBtn = new QPushButton(QStringLiteral("Ta&ble"), FilterGroupBox);
    OpenFilterBtn->setToolTip(QStringLiteral("View all records"));
    fg->addWidget(NewFilterBtn);
    fg->addWidget(OpenFilterBtn);
    NewRecordGroupBox = new QGroupBox(QStringLiteral("New Record"), FilterPanel);
    auto* ng = new QVBoxLayout(NewRecordGroupBox);
    InsertBtn = new QPushButton(QStringLiteral("&Insert"), NewRecordGroupBox);
    InsertBtn->setToolTip(QStringLiteral("Insert a new record"));
    FieldMatchTypeListLabel = new QLabel(NewRecordGroupBox);
    FieldMatchTypeListLabel->hide();
    DefaultMatchTypeLabel = new QLabel(NewRecordGroupBox);
    DefaultMatchTypeLabel->hide();
    ng->addWidget(InsertBtn);
    filterLayout->addWidget(FilterGroupBox);
    filterLayout->addWidget(NewRecordGroupBox);
    filterLayout->addStretch();
    area->addWidget(FilterPanel);
    main->addWidget(SearchArea);

    // The result message and Cancel close the form like a dialog's button row: the message takes
    // the room left of the button.
    MessagePanel = new QWidget(this);
    auto* msg = new QHBoxLayout(MessagePanel);
    msg->setContentsMargins(0, 0, 0, 0);
    msg->setSpacing(8);
    SearchMessagePanel = new QLabel(MessagePanel);
    SearchMessagePanel->setMinimumWidth(0);
    // With the Ignored policy the label's text width plays no part in the layout, so a long
    // message is cut off instead of widening the form.
    SearchMessagePanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    BitBtn1 = new QPushButton(QStringLiteral("Ca&ncel"), MessagePanel);
    BitBtn1->setToolTip(QStringLiteral("Cancel search form"));
    BitBtn1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    msg->addWidget(SearchMessagePanel, 1);
    msg->addWidget(BitBtn1);

    tvndbGrid1 = new TtvnDBGrid(this);
    tvndbGrid1->SetDataSource(LocalQueryDataSource);
    tvndbGrid1->SetReadOnly(true);
    tvndbGrid1->setItemDelegate(new TtvnSearchGridDelegate(this, tvndbGrid1));
    // Through this filter eventFilter sees Return and the loss of focus on the grid, which it uses
    // to choose a row and to make Search the default button again.
    tvndbGrid1->installEventFilter(this);
    tvndbGrid1->OnTitleButtonClick = [this](QObject*, const QString& fieldName) {
        Guarded([&] { TitleButtonClick(fieldName); });
    };
    // Handlers that can throw are wrapped in Guarded, because an exception must not travel through
    // Qt's signal and event code. A new handler that touches the database needs the same wrapper.
    connect(tvndbGrid1, &QAbstractItemView::doubleClicked, this, [this] { Guarded([this] { GoToClick(); }); });
    main->addWidget(tvndbGrid1, 1);
    main->addWidget(MessagePanel);

    connect(SearchBtn, &QPushButton::clicked, this, [this] { Guarded([this] { SearchBtnClick(); }); });
    connect(ClearSearchBitBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ClearClick(); }); });
    connect(OKBitBtn, &QPushButton::clicked, this, [this] { Guarded([this] { GoToClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(InsertBtn, &QPushButton::clicked, this, [this] { Guarded([this] { InsertBtnClick(); }); });
    connect(NewFilterBtn, &QPushButton::clicked, this, [this] { Guarded([this] { NewFilterBtnClick(); }); });
    connect(OpenFilterBtn, &QPushButton::clicked, this, [this] { Guarded([this] { OpenFilterBtnClick(); }); });
    connect(StayOpencbx, &QCheckBox::clicked, this, [this] { StayOpenClick(); });
    connect(SearchPriorBtn, &QToolButton::clicked, this, [this] { Guarded([this] { SearchNavigatorClick(false); }); });
    connect(SearchNextBtn, &QToolButton::clicked, this, [this] { Guarded([this] { SearchNavigatorClick(true); }); });
}

// Builds one menu with two independent sets of choices: the match type of the focused field and
// the default match type. PrepareMatchChoiceMenu later hides, enables and checks the items for the
// control that was clicked, so the state set here is only a starting point. It finds the
// separators N1 and N2 by their object names, which therefore have to stay as they are.
void TtvnSearchForm::BuildMatchMenu() {
    MatchChoicePopupMenu = new QMenu(this);
    MatchTypeForThisField1 = MatchChoicePopupMenu->addAction(QStringLiteral("Match Type For This Field:"));
    MatchTypeForThisField1->setEnabled(false);
    MatchChoicePopupMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
    auto* fieldGroup = new QActionGroup(MatchChoicePopupMenu);
    const struct { const char* caption; const char* hint; } fieldItems[] = {
        {"Match From Beginning", "Text entered must match field value at the beginning."},
        {"Match Exactly", "Text entered must match field value exactly."},
        {"Match Anywhere", "Text entered must match somewhere in field value in any position."},
        {"Match a Pattern (allow % as wildcard character)",
         "Text entered includes wildcards ( _ is any character, % is a string of any characters of any length)"},
        {"Match XXX-XX-_ _ _ _", "Field value is last 4 of SSN/SIN"},
    };
    // The row number in fieldItems becomes both the item's position in FieldMatchItems and the tag
    // that MatchChoiceItemClick casts to TFieldMatchType. The order of the rows must therefore
    // follow the values of that enum, and a new row also needs a higher loop limit.
    for (int tag = 0; tag < 5; ++tag) {
        QAction* item = MatchChoicePopupMenu->addAction(QString::fromLatin1(fieldItems[tag].caption));
        item->setToolTip(QString::fromLatin1(fieldItems[tag].hint));
        item->setCheckable(true);
        item->setData(tag);
        // Tags repeat across the two sets, for example tag 1 is Match Exactly in both. MatchGroup
        // tells them apart: 1 stands for the field's own type, 2 for the default.
        item->setProperty("MatchGroup", 1);
        fieldGroup->addAction(item);
        FieldMatchItems.append(item);
    }
    FieldMatchItems[fmtSSN]->setVisible(false);
    QAction* n1 = MatchChoicePopupMenu->addSeparator();
    n1->setObjectName(QStringLiteral("N1"));
    DefaultMatchType1 = MatchChoicePopupMenu->addAction(QStringLiteral("Default Match Type:"));
    DefaultMatchType1->setEnabled(false);
    QAction* n3 = MatchChoicePopupMenu->addSeparator();
    n3->setObjectName(QStringLiteral("N3"));
    // An action group is exclusive by default, so a separate group lets one default item stay
    // checked beside one field item.
    auto* defaultGroup = new QActionGroup(MatchChoicePopupMenu);
    const struct { const char* caption; const char* hint; } defaultItems[] = {
        {"Match From Beginning", "Default is text entered must match field value at the beginning."},
        {"Match Exactly", "Default is text entered must match field value exactly."},
        {"Match Anywhere", "Default is text entered must match somewhere in field value in any position."},
        {"Match a Pattern (allow % as wildcard character)",
         "Default is text entered includes wildcards ( _ is any character, %is a string of any characters of any length)"},
    };
    // As above, the row number is the value cast to TDefaultMatchType. The default set has four
    // rows, without the choice for the last digits of a number.
    for (int tag = 0; tag < 4; ++tag) {
        QAction* item = MatchChoicePopupMenu->addAction(QString::fromLatin1(defaultItems[tag].caption));
        item->setToolTip(QString::fromLatin1(defaultItems[tag].hint));
        item->setCheckable(true);
        item->setData(tag);
        item->setProperty("MatchGroup", 2);
        defaultGroup->addAction(item);
        DefaultMatchItems.append(item);
    }
    connect(MatchChoicePopupMenu, &QMenu::triggered, this, [this](QAction* item) { MatchChoiceItemClick(item); });
}

// Adds without looking for duplicates. The order of the calls matters, because GetQuickSearchType
// stops at the first mask that fits: a broad mask added early hides a narrower one added after it.
bool TtvnSearchForm::AddQuickSearch(const QString& fieldName, const QString& fieldMask) {
    TQuickSearch& item = quickSearches_.Add();
    item.FieldName = fieldName;
    item.FieldMask = fieldMask;
    return true;
}

int TtvnSearchForm::GetQuickSearchType(QString& searchString) const {
    for (int i = 0; i < quickSearches_.Count(); ++i) {
        // Each mask is tried on a fresh copy, so changes made to the text during a failed try
        // reach neither the next mask nor the caller. searchString is replaced only when a mask
        // fits, and stays untouched when -1 is returned.
        QString text = searchString;
        if (QuickSearchFits(quickSearches_.Item(i).FieldMask, text)) {
            searchString = text;
            return i;
        }
    }
    return -1;
}

// The result is gathered anew at each call, so edits added later are included. Callers cast the
// widgets back to TDBPictureEdit without a check, which holds because this search admits no other
// type.
QList<QWidget*> TtvnSearchForm::SearchControls() const {
    QList<QWidget*> controls;
    for (auto* edit : SearchGroupBox->findChildren<TDBPictureEdit*>())
        controls.append(edit);
    return controls;
}

QList<QWidget*> TtvnSearchForm::QuickSearchControls() const {
    QList<QWidget*> controls;
    for (auto* edit : QuickSearchGroupBox->findChildren<QLineEdit*>())
        controls.append(edit);
    return controls;
}

// Sets up the history as a data set in memory, with one text column for each distinct field name
// among the search edits. Each search then becomes one record, and moving through the records
// refills the edits bound to it. An active data set is left alone, so repeated calls do no harm,
// but edits added after the first call get no column.
void TtvnSearchForm::CreateHistoryDataSet() {
    if (wwClientDataSet1->Active())
        return;
    QStringList names;
    for (QWidget* control : SearchControls()) {
        const QString name = static_cast<TDBPictureEdit*>(control)->DataField();
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    if (names.isEmpty())
        names.append(QStringLiteral("SEARCH_ENTRY"));
    for (const QString& name : names)
        wwClientDataSet1->FieldDefs().Add(name, TFieldType::ftString, 256);
    wwClientDataSet1->CreateDataSet();
    // Binding waits until the data set is created, so that the edits find their columns. An edit
    // that already has a data source keeps it.
    for (QWidget* control : SearchControls()) {
        auto* edit = static_cast<TDBPictureEdit*>(control);
        if (!edit->DataSource())
            edit->SetDataSource(LocalSearchDataSource);
    }
}

// Ends the pending edit of the current history entry and does nothing when none is pending. Moving
// away or appending calls this first, so that what the user typed is stored. An existing entry
// that was emptied by hand is still posted; just a new, blank one is dropped.
void TtvnSearchForm::PostSearchEntry() {
    if (!wwClientDataSet1->Active())
        return;
    const TDataSetState state = wwClientDataSet1->State();
    if (state != dsEdit && state != dsInsert)
        return;
    bool empty = true;
    for (int i = 0; i < wwClientDataSet1->FieldCount(); ++i)
        if (!wwClientDataSet1->Fields()[i]->AsString().isEmpty())
            empty = false;
    // An untouched new entry is not a search worth keeping.
    if (empty && state == dsInsert)
        wwClientDataSet1->Cancel();
    else
        wwClientDataSet1->Post();
}

QString TtvnSearchForm::SearchMessage() const { return SearchMessagePanel->text(); }

// The 8 equals the margins BuildLayout puts around the main layout, 4 above and 4 below. A size
// hint of 150 thus gives 158. The hint is used rather than the current height, so the result does
// not depend on how far the form is stretched.
int TtvnSearchForm::SearchAreaHeight() const { return SearchArea->sizeHint().height() + 8; }

// Decides which button Return presses: Search while criteria are being typed, GoTo while a result
// is listed. Search also loses its autoDefault flag in the second case, since an autoDefault
// button would become the default again as soon as it got the focus.
void TtvnSearchForm::SetDefaultSearch(bool searchIsDefault) {
    SearchBtn->setDefault(searchIsDefault);
    SearchBtn->setAutoDefault(searchIsDefault);
    OKBitBtn->setDefault(!searchIsDefault);
}

// ---------------------------------------------------------------- showing and the modal loop

void TtvnSearchForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Runs at each showing that the program starts, but not when the window system restores the form,
// because showEvent filters those out. As it can run many times on the same widgets, its
// connections are guarded against being made twice.
void TtvnSearchForm::FormShow() {
    for (QWidget* control : SearchControls()) {
        // The custom policy doubles as the mark that this control is already connected. Without
        // the test, each further showing would add another connection and open the menu several
        // times for one click.
        if (control->contextMenuPolicy() != Qt::CustomContextMenu) {
            control->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint& at) {
                if (PrepareMatchChoiceMenu(control))
                    MatchChoicePopupMenu->popup(control->mapToGlobal(at));
            });
        }
        control->removeEventFilter(this);
        control->installEventFilter(this);
    }
    // Before scaling, the full width is 691 and the side panel takes 108 of it, which leaves 583
    // for the form without the panel. The width tests below switch between these two sizes.
    fullWidth_ = ScaleToZoom(691);
    panelWidth_ = ScaleToZoom(108);
    firstScroll_ = true;
    OKBitBtn->setEnabled(false);
    SetDefaultSearch(true);
    SearchMessagePanel->clear();
    ResetControls(true);
    // This is read after ResetControls, which has just posted or dropped the pending entry and
    // begun a new one. The navigator and its counts appear from two stored searches on.
    const bool hasHistory = wwClientDataSet1->Active() && wwClientDataSet1->RecordCount() > 1;
    SearchNavigator->setVisible(hasHistory);
    CountLabel->setVisible(hasHistory);
    ofLabel->setVisible(hasHistory);
    TotCountLabel->setVisible(hasHistory);
    // Names are searched in upper case, as they are stored.
    QList<QLineEdit*> upperEdits = SearchGroupBox->findChildren<QLineEdit*>();
    upperEdits += QuickSearchGroupBox->findChildren<QLineEdit*>();
    for (QLineEdit* edit : upperEdits) {
        // The property marks edits that are already connected, for the same reason as the policy
        // test above.
        if (edit->property("UpperCaseSet").toBool())
            continue;
        edit->setProperty("UpperCaseSet", true);
        connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
            // Setting the upper-case text fires textChanged again, and the comparison ends that
            // second round because the text no longer differs. The cursor is saved and put back
            // because setText moves it to the end, which would disturb typing in the middle of a
            // word.
            const QString upper = text.toUpper();
            if (upper != text) {
                const int at = edit->cursorPosition();
                edit->setText(upper);
                edit->setCursorPosition(at);
            }
        });
    }
    if (lookupDlg_) {
        NewFilterBtn->setVisible(bool(lookupDlg_->OnNewFilterBtnClick));
        OpenFilterBtn->setVisible(bool(lookupDlg_->OnOpenFilterBtnClick));
        const bool filters = lookupDlg_->OnNewFilterBtnClick || lookupDlg_->OnOpenFilterBtnClick;
        StayOpencbx->setVisible(lookupDlg_->ShowStyleChoice());
        if (lookupDlg_->fSearchAndGo) {
            FilterPanel->setFixedWidth(panelWidth_);
            FilterPanel->show();
            FilterGroupBox->setVisible(filters);
            // The form is widened only when it is no wider than the size without the panel, so a
            // width the user has chosen above that is kept.
            if (width() <= fullWidth_ - panelWidth_)
                resize(fullWidth_, height());
        } else {
            FilterPanel->setFixedWidth(1);
            FilterGroupBox->hide();
            NewRecordGroupBox->hide();
            // Only the exact full width is taken back to the narrower size; any other width is
            // left as it is.
            if (width() == fullWidth_)
                resize(fullWidth_ - panelWidth_, height());
        }
        if (lookupDlg_->fSearchAndGo)
            NewRecordGroupBox->show();
    }
    if (OnShow)
        OnShow(this, this);
}

namespace {
// Name of the dynamic property that counts the runs of ShowModal. SetModalResult compares it to
// tell a late timer of one run from the current run.
const char* const kModalRun = "modalRun";
}  // namespace

// Shows the form, waits for a result and returns it. The values set here are 1 for a choice or
// command, 2 for cancel or an error, and 5 for a form that closed without a result. A form already
// on the screen is not run a second time and gives 5 at once. An exception caught during the run
// is thrown again from here, after the loop has ended.
int TtvnSearchForm::ShowModal() {
    if (isVisible())
        return 5;
    modalResult_ = 0;
    pendingError_ = nullptr;
    closing_ = false;
    if (!FirstSearchControl)
        FirstSearchControl = focusWidget();
    bool selfTest = false;
    for (const QString& argument : QCoreApplication::arguments())
        if (argument.compare(QLatin1String("selftest"), Qt::CaseInsensitive) == 0)
            selfTest = true;
    // The timer fires once exec() is running. After the test handler has had its turn, the form is
    // cancelled unless a result was set, so that such a run ends without a user.
    if (selfTest)
        QTimer::singleShot(0, this, [this] {
            if (OnSelfTest)
                OnSelfTest(this);
            if (modalResult_ == 0)
                CancelClick();
        });
    // The dialog's own modal loop: it takes the keyboard and the mouse above any modal window that
    // opened it (a batch dialog's), and ends when the form hides.
    QPointer<QWidget> previousActive = QApplication::activeWindow();
    // Modality has to be set before the window is shown, since Qt applies no change to a visible
    // one.
    setWindowModality(Qt::ApplicationModal);
    // Each run is counted: an end asked for in one run never ends the next.
    setProperty(kModalRun, property(kModalRun).toInt() + 1);
    inModalLoop_ = true;
    exec();
    inModalLoop_ = false;
    // Reset before the form may be shown again below: a form that stays on top must not block the
    // other windows.
    setWindowModality(Qt::NonModal);
    // A form that stays on top after a choice is on the screen again once its loop ended; a form
    // that went gives the keyboard back to the window that had it.
    if (!closing_ && modalResult_ != 0 && modalResult_ != 2)
        show();
    else if (previousActive && previousActive != this && QApplication::activeWindow() != previousActive)
        previousActive->activateWindow();
    // The error is moved to a local and the member cleared first, because rethrowing leaves the
    // function at once and the next run must not start with an old error.
    if (pendingError_) {
        std::exception_ptr error = pendingError_;
        pendingError_ = nullptr;
        std::rethrow_exception(error);
    }
    return modalResult_;
}

// Stores the result and, inside the modal loop, schedules its end. The zero timer lets the calling
// handler finish first: GoToClick, for example, can still reset the controls before the form is
// hidden. Outside the loop, or with a result of 0, the value is just stored.
void TtvnSearchForm::SetModalResult(int result) {
    modalResult_ = result;
    // The loop ends once the command that gave the result is over (a form that closes itself has
    // ended it already).
    if (inModalLoop_ && result != 0)
        QTimer::singleShot(0, this, [this, run = property(kModalRun).toInt()] {
            // If run 4 sets this timer, closes itself and is followed by run 5 before the timer
            // fires, the captured 4 does not match 5 and the new run goes on. The current
            // modalResult_ is used, so a later result set by the same handler wins.
            if (inModalLoop_ && run == property(kModalRun).toInt() && isVisible())
                done(modalResult_);
        });
}

// Runs a handler so that no exception derived from std::exception escapes into Qt. Inside the
// modal loop the error is kept for ShowModal to rethrow to its caller, and result 2 ends the loop
// unless a result is already set. Outside the loop there is no caller waiting, so the message is
// shown directly.
void TtvnSearchForm::Guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        if (inModalLoop_) {
            pendingError_ = std::current_exception();
            if (modalResult_ == 0)
                SetModalResult(2);
        } else {
            ShowMessage(ExceptionMessage(e));
        }
    }
}

// closing_ tells ShowModal that the form is meant to stay away, so it is not shown again after the
// loop. Callers set their result first, because closeEvent turns a result of 0 into 5. Hiding also
// ends exec(), but that returns only after the running handler is done.
void TtvnSearchForm::CloseAndHide() {
    closing_ = true;
    close();
    hide();
}

// Handles both the window's own close button and CloseAndHide. A spontaneous event comes from the
// window system and counts as a cancel. The base method is not called, so closing does not pass
// through reject() and cannot replace a result of 1 with a cancel.
void TtvnSearchForm::closeEvent(QCloseEvent* event) {
    closing_ = true;
    if (event->spontaneous()) {
        ShowResult = 2;
        SetModalResult(2);
    }
    if (isEnabled() && FirstSearchControl)
        FirstSearchControl->setFocus();
    if (modalResult_ == 0)
        SetModalResult(5);
    event->accept();
    hide();
}

// Puts the focus back on the first control used in the last search, so that the next showing
// starts there rather than in the grid.
void TtvnSearchForm::hideEvent(QHideEvent* event) {
    if (FirstSearchControl)
        FirstSearchControl->setFocus();
    QDialog::hideEvent(event);
}

// QDialog calls this on Escape, so that key takes the same path as the Cancel button, with result
// 2.
void TtvnSearchForm::reject() { CancelClick(); }

// Return in the grid chooses the row and is consumed here, otherwise the dialog would also press
// its default button. When the grid loses the focus, Search becomes the default again. For the
// other watched widgets, gaining the focus refreshes the match type hint.
bool TtvnSearchForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tvndbGrid1) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Guarded([this] { GoToClick(); });
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            SetDefaultSearch(true);
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (auto* control = qobject_cast<QWidget*>(watched); control && SearchControls().contains(control))
            SearchControlEnter(control);
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- searching

bool TtvnSearchForm::GetSearchFieldInfo(QWidget* control, TSearchFieldInfo& info) const {
    // Starting from a fresh struct keeps values of an earlier control out of the result. The
    // method returns false for a widget that is not a TDBPictureEdit or is bound to no field; an
    // empty search value still returns true, and the caller has to test for it.
    info = TSearchFieldInfo{};
    auto* edit = qobject_cast<TDBPictureEdit*>(control);
    if (!edit)
        return false;
    info.FieldName = edit->DataField();
    if (info.FieldName.isEmpty())
        return false;
    info.SearchValue = edit->text();
    if (lookupDlg_)
        info.MatchType = lookupDlg_->GetMatchType(info.FieldName);
    // The fixed rules come last, so they have the final say over the match type taken from
    // lookupDlg_.
    ApplyFixedFieldMatchRules(info, SearchPartialSSNAnywhere);
    return true;
}

// To be called right after a line is appended, with that line's index. It remembers where the name
// criterion stands, so that a sound search can replace it later. The first criterion also becomes
// the sort field, unless the dialog has an ordering that this form did not add: fAddedOrderBy
// marks the form's own, which may be overwritten and later removed.
void TtvnSearchForm::NoteCriterion(const QString& fieldName, const QString& typed, int lineIndex) {
    if ((MetaphoneManual || MetaphoneAuto) && fieldName.compare(NameDataField, Qt::CaseInsensitive) == 0) {
        nameLine_ = lineIndex;
        nameValue_ = typed;
    }
    ++criteriaCount_;
    if (criteriaCount_ == 1 && (lookupDlg_->OrderByFieldName().isEmpty() || lookupDlg_->fAddedOrderBy)) {
        lookupDlg_->SetOrderByFieldName(fieldName);
        lookupDlg_->fAddedOrderBy = true;
    }
}

// An ordering the form added by itself is dropped when several criteria were given, unless it is
// on LAST_NAME. Searching by CITY and then LAST_NAME first adds CITY and removes it here; with
// LAST_NAME first, the ordering stays. One set by the dialog's owner is not touched.
void TtvnSearchForm::AdjustOrderByForMultipleCriteria(bool multiple) {
    if (multiple && lookupDlg_->fAddedOrderBy &&
        lookupDlg_->OrderByFieldName().toUpper() != QLatin1String("LAST_NAME")) {
        lookupDlg_->fAddedOrderBy = false;
        lookupDlg_->SetOrderByFieldName(QString());
    }
}

void TtvnSearchForm::EncodeSSNSearchValue(const QString&, QString& encoded) const { encoded.clear(); }

void TtvnSearchForm::CalcRowColors(int, bool, QColor&, QColor&) const {}

// The row counts from 0 as in the grid, while PeekRecord counts from 1, hence row + 1: the top row
// reads record 1. An inactive query, an unknown field or a row outside the rows held gives an
// empty string.
QString TtvnSearchForm::RowFieldText(int row, const QString& fieldName) const {
    TField* field = LocalSearchQuery->Active() ? LocalSearchQuery->FindField(fieldName) : nullptr;
    if (!field || row < 0 || row >= LocalSearchQuery->ViewCount())
        return {};
    QString text;
    LocalSearchQuery->PeekRecord(row + 1, [&] { text = field->AsString(); });
    return text;
}

// Gathers the criteria, hands them to lookupDlg_ and starts the search. Quick search entries come
// first: as soon as one fits a mask, the ordinary search fields are ignored. Entries that fit no
// mask are skipped, and if none fits the fields are used. The per-search state is reset up front,
// since NoteCriterion builds on it.
void TtvnSearchForm::SearchBtnClick() {
    if (lookupDlg_->DialogType == dtStayOnTop)
        lookupDlg_->SetDataSet(LocalSearchQuery);
    ShowResult = 0;
    FirstSearchControl = nullptr;
    criteriaCount_ = 0;
    nameLine_ = -1;
    nameValue_.clear();
    QStringList lines;
    bool quickUsed = false;
    if (QuickSearchGroupBox->isVisible() && quickSearches_.Count() > 0) {
        for (QWidget* control : QuickSearchControls()) {
            auto* edit = static_cast<QLineEdit*>(control);
            if (edit->text().isEmpty())
                continue;
            if (!FirstSearchControl)
                FirstSearchControl = edit;
            QString text = edit->text();
            const int k = GetQuickSearchType(text);
            if (k == -1)
                continue;
            const QString& field = quickSearches_.Item(k).FieldName;
            QString line;
            if (EncryptedSSN && IsMemberId(field)) {
                QString encoded;
                EncodeSSNSearchValue(text, encoded);
                line = QStringLiteral("E_MEMBER_ID=") + encoded;
            } else {
                line = field + u'=' + text;
            }
            lines.append(line);
            NoteCriterion(field, text, int(lines.size()) - 1);
            quickUsed = true;
        }
    }
    if (!quickUsed) {
        TSearchLineOptions options;
        options.EncryptedSSN = EncryptedSSN;
        options.SearchPartialSSNAnywhere = SearchPartialSSNAnywhere;
        options.EncodeSSN = [this](const QString& value) {
            QString encoded;
            EncodeSSNSearchValue(value, encoded);
            return encoded;
        };
        for (QWidget* control : SearchControls()) {
            TSearchFieldInfo info;
            if (!GetSearchFieldInfo(control, info) || info.SearchValue.isEmpty())
                continue;
            // Hidden controls still add their criteria, but only a visible one can receive the
            // focus afterwards.
            if (control->isVisible() && !FirstSearchControl)
                FirstSearchControl = control;
            lines.append(SearchFieldCriteriaLine(info.FieldName, info.SearchValue, info.MatchType, options));
            NoteCriterion(info.FieldName, info.SearchValue, int(lines.size()) - 1);
        }
        AdjustOrderByForMultipleCriteria(criteriaCount_ > 1);
    }
    // The extra values go behind the typed criteria, which keeps the index in nameLine_ valid.
    // Without criteria they are left out unless empty searches are allowed, so that the list stays
    // empty and RunSearch does not start a search.
    if (!lines.isEmpty() || AllowEmptySearch)
        lines += lookupDlg_->ExtraFieldValues();
    if (MetaphoneManual && nameLine_ >= 0)
        ReplaceNameCriterion(lines);
    lookupDlg_->SetFieldValuesList(lines);
    RunSearch();
}

// Swaps the typed name for a sound-alike criterion. The new line goes to the end, so nameLine_ is
// set to its new place. It needs a valid nameLine_ that belongs to the list passed in.
void TtvnSearchForm::ReplaceNameCriterion(QStringList& lines) {
    lines.removeAt(nameLine_);
    lines.append(SoundAlikeCriteriaLine(MetaphoneDataField, nameValue_, MetaphoneExact));
    nameLine_ = int(lines.size()) - 1;
}

// Applies the criteria and acts on the number of rows: one is chosen at once, several are listed,
// and none leads to a sound search or the no-match message. The loop runs at most twice, since a
// retried search always leaves it in the sound search branch. An ordering added by the form is
// removed on each way out, so that it does not linger in the dialog as if the owner had set it.
void TtvnSearchForm::RunSearch() {
    TtvnDBLookupDlg* dlg = lookupDlg_;
    auto clearAddedOrderBy = [dlg] {
        if (dlg->fAddedOrderBy) {
            dlg->fAddedOrderBy = false;
            dlg->SetOrderByFieldName(QString());
        }
    };
    try {
        bool retry = false;
        for (;;) {
            // No criteria and no leave to search without them: the form goes back to its bare
            // search area.
            if (dlg->FieldValuesList().isEmpty() && !AllowEmptySearch) {
                SearchMessagePanel->clear();
                ShrinkToSearchArea();
                OKBitBtn->setEnabled(false);
                SetDefaultSearch(true);
                break;
            }
            bool applied = false;
            {
                // The grid hears of the new rows and of the columns it does not show in one go,
                // instead of rebuilding and measuring itself once for each.
                TControlsDisabled frozen(*LocalSearchQuery);
                applied = dlg->ApplySQLSearch();
                if (applied && LocalSearchQuery->Active())
                    HideInternalColumns();
            }
            if (!applied)
                break;
            const int rows = CountRowsUpTo3();
            // A sound search is a loose match, so even a single hit is listed for the user to
            // confirm instead of being chosen at once.
            if (nameLine_ >= 0 && (MetaphoneManual || retry)) {
                if (rows > 0)
                    ShowResults(QStringLiteral("Sound Search in use. Records found: ") + QString::number(CountRows()));
                else
                    ShowNoMatch();
                break;
            }
            // The row is applied while the query still stands on it. A form that stays on top then
            // resets its entry fields and lists the row; otherwise the form closes with result 1.
            if (rows == 1) {
                dlg->ApplyChosenRow();
                ShowResult = 1;
                SetModalResult(1);
                SearchMessagePanel->clear();
                if (dlg->DialogType == dtStayOnTop) {
                    ResetControls(false);
                    ShowResults(QString());
                } else {
                    CloseAndHide();
                }
                break;
            }
            if (rows > 1) {
                ShowResults(QStringLiteral("More than one record matches criteria"));
                break;
            }
            // Reached when the exact name found nothing and automatic sound search is on. The
            // stored lines are read back and changed by index, so they must still be in the order
            // SearchBtnClick gave them.
            if (nameLine_ >= 0 && MetaphoneAuto) {
                clearAddedOrderBy();
                QStringList lines = dlg->FieldValuesList();
                ReplaceNameCriterion(lines);
                dlg->SetFieldValuesList(lines);
                retry = true;
                continue;
            }
            ShowNoMatch();
            break;
        }
    } catch (...) {
        // After the cleanup the error goes on to Guarded. Inside the modal loop it is kept there,
        // and ShowModal throws it to its caller once the loop has ended.
        clearAddedOrderBy();
        CloseAndHide();
        throw;
    }
    clearAddedOrderBy();
}

int TtvnSearchForm::CountRowsUpTo3() {
    // Only "none, one or more" matters here: the rows fetched so far tell it, reading at most the
    // next packet. Counting them all would run the search a second time on the server.
    if (!LocalSearchQuery->Active())
        return 0;
    // The condition does the work by fetching packets. It matters most with a single row held so
    // far: more could follow, and RunSearch would otherwise choose that row as the only match. A
    // packet without rows ends the loop.
    while (LocalSearchQuery->ViewCount() < 3 && LocalSearchQuery->MoreRowsAvailable() &&
           LocalSearchQuery->GetNextPacket() > 0) {
    }
    return qMin(LocalSearchQuery->ViewCount(), 3);
}

int TtvnSearchForm::CountRows() {
    // A result that ends within a few packets is counted by reading it: cheaper than the server
    // running the search a second time to count it. A longer one is still counted by the server.
    // The grid hears of the rows read here once, as rows added after those it shows.
    if (LocalSearchQuery->Active() && LocalSearchQuery->MoreRowsAvailable()) {
        constexpr int kRowsReadToCount = 1000;
        TControlsDisabled frozen(*LocalSearchQuery);
        // With 200 rows held and packets of 300, the count goes to 500, 800 and 1100 and then
        // stops, so the limit can be passed by part of a packet.
        for (int read = LocalSearchQuery->ViewCount(); read < kRowsReadToCount && LocalSearchQuery->MoreRowsAvailable();) {
            const int fetched = LocalSearchQuery->GetNextPacket();
            if (fetched <= 0)
                break;
            read += fetched;
        }
    }
    // A negative count means the number is not known. In that case the rows are walked one by one,
    // and the cursor returns to the first row.
    const int known = LocalSearchQuery->RecordCount();
    if (known >= 0)
        return known;
    int rows = 0;
    for (LocalSearchQuery->First(); !LocalSearchQuery->Eof(); LocalSearchQuery->Next())
        ++rows;
    LocalSearchQuery->First();
    return rows;
}

// Lists the current result and prepares the form for choosing from it: the grid gets the focus,
// GoTo is enabled and becomes the default button, and the first row is selected. The height is
// made up of 200 scaled pixels for the grid, the search area and the message row.
void TtvnSearchForm::ShowResults(const QString& message) {
    SearchMessagePanel->setText(message);
    HideInternalColumns();
    tvndbGrid1->show();
    resize(width(), ScaleToZoom(200) + SearchAreaHeight() + MessagePanel->sizeHint().height());
    tvndbGrid1->setFocus();
    if (LocalSearchQuery->Active() && LocalSearchQuery->RecNo() != 1)
        LocalSearchQuery->First();
    OKBitBtn->setEnabled(true);
    SetDefaultSearch(false);
}

void TtvnSearchForm::ShowNoMatch() {
    SearchMessagePanel->setText(NoRecordFoundString);
    // Nothing is listed, so there is nothing to go to.
    OKBitBtn->setEnabled(false);
    SetDefaultSearch(true);
}

void TtvnSearchForm::HideInternalColumns() {
    // What only the form uses: the inactive flag (it greys rows), the sound-alike code and the
    // encrypted number; surrogate keys (..._TABLE_ID) mean nothing to the person choosing.
    for (TField* field : LocalSearchQuery->Fields()) {
        const QString name = field->FieldName().toUpper();
        if (name == QLatin1String("INACTIVE_RECORD") || name == QLatin1String("E_MEMBER_ID") ||
            name.endsWith(QLatin1String("_TABLE_ID")) ||
            (!MetaphoneDataField.isEmpty() && name == MetaphoneDataField.toUpper()))
            field->SetVisible(false);
    }
    TitleFieldsFromLabels(this, *LocalSearchQuery);
}

void TtvnSearchForm::ShrinkToSearchArea() {
    tvndbGrid1->hide();
    resize(width(), SearchAreaHeight() + MessagePanel->sizeHint().height());
}

// ---------------------------------------------------------------- buttons and history

void TtvnSearchForm::GoToClick() {
    // The chosen row is applied before the query may be closed below. When the form stays, the
    // query is kept open and passed on as the data set; ResetControls(false) then acts only if
    // ResetControlsAfterSelection is set.
    lookupDlg_->ApplyChosenRow();
    ShowResult = 1;
    SetModalResult(1);
    if (lookupDlg_->DialogType == dtStayOnTop || ResetControlsAfterSelection) {
        lookupDlg_->SetDataSet(LocalSearchQuery);
        ResetControls(false);
    } else {
        LocalSearchQuery->Close();
        CloseAndHide();
    }
}

// The result is set before closing, because closeEvent would otherwise record 5 instead of 2.
void TtvnSearchForm::CancelClick() {
    ShowResult = 2;
    SetModalResult(2);
    CloseAndHide();
}

// Clearing does not erase anything: it moves to a new blank history entry, which empties the bound
// edits, and the previous entry remains available through the navigator.
void TtvnSearchForm::ClearClick() {
    if (!wwClientDataSet1->Active())
        return;
    wwClientDataSet1->Last();
    PostSearchEntry();
    wwClientDataSet1->Append();
    firstScroll_ = true;
    UpdateCounts();
}

// Starts a new search entry and hides the result grid. With force false it acts only when
// ResetControlsAfterSelection is set; FormShow forces it so that each showing starts blank.
void TtvnSearchForm::ResetControls(bool force) {
    if (!force && !ResetControlsAfterSelection)
        return;
    if (wwClientDataSet1->Active()) {
        wwClientDataSet1->Last();
        PostSearchEntry();
        wwClientDataSet1->Append();
        firstScroll_ = true;
    }
    UpdateCounts();
    ShrinkToSearchArea();
    if (FirstSearchControl && FirstSearchControl->isVisible())
        FirstSearchControl->setFocus();
}

// The new entry counts as one beyond the stored ones. With 3 stored searches it shows 4 of 4 while
// a new one is being typed, and 2 of 4 on the second stored one.
void TtvnSearchForm::UpdateCounts() {
    if (!wwClientDataSet1->Active())
        return;
    const int stored = wwClientDataSet1->RecordCount();
    const bool adding = wwClientDataSet1->State() == dsInsert;
    CountLabel->setText(QString::number(adding ? stored + 1 : wwClientDataSet1->RecNo()));
    TotCountLabel->setText(QString::number(stored + 1));
}

// firstScroll_ is true while the form stands on the new entry. From there, the first step in
// either direction goes to the last stored search. With 3 stored, stepping back shows 3 and then
// 2; stepping forward shows 3 again and then opens a new blank entry, where Next is disabled.
void TtvnSearchForm::SearchNavigatorClick(bool next) {
    if (!wwClientDataSet1->Active())
        return;
    PostSearchEntry();
    if (firstScroll_) {
        wwClientDataSet1->First();
        wwClientDataSet1->Last();
        firstScroll_ = false;
        SearchNextBtn->setEnabled(true);
    } else if (next && wwClientDataSet1->RecNo() >= wwClientDataSet1->RecordCount()) {
        wwClientDataSet1->Append();
        firstScroll_ = true;
        SearchNextBtn->setEnabled(false);
    } else {
        if (next)
            wwClientDataSet1->Next();
        else
            wwClientDataSet1->Prior();
        SearchNextBtn->setEnabled(true);
    }
    UpdateCounts();
}

// Connected to clicked, so it reacts to the user and not to a state set by the program. The choice
// takes effect at the next search or GoTo, which read DialogType to decide whether the form
// closes.
void TtvnSearchForm::StayOpenClick() {
    if (!StayOpencbx->isVisible())
        return;
    if (StayOpencbx->isChecked()) {
        lookupDlg_->DialogType = dtStayOnTop;
        ShowResult = 2;
    } else {
        lookupDlg_->DialogType = dtModal;
        ShowResult = 1;
    }
}

// Without a handler, the dialog's data set is opened and put into insert mode before the form
// goes. If there is neither, the exception ends a modal run with result 2 and reaches the caller
// of ShowModal.
void TtvnSearchForm::InsertBtnClick() {
    if (!lookupDlg_->OnInsertBtnClick) {
        TDataSet* target = lookupDlg_->DataSource() ? lookupDlg_->DataSource()->DataSet() : nullptr;
        if (!target)
            throw EDatabaseError(QStringLiteral("Insert needs event or Datasource"));
        target->Open();
        target->Insert();
    }
    ShowResult = 1;
    SetModalResult(1);
    LocalSearchQuery->Close();
    CloseAndHide();
    // The handler is called after the form has been hidden, so a window it opens is not covered by
    // this one, which stays on top.
    if (lookupDlg_->OnInsertBtnClick)
        lookupDlg_->OnInsertBtnClick(InsertBtn);
}

void TtvnSearchForm::NewFilterBtnClick() {
    ShowResult = 1;
    SetModalResult(1);
    // Pending events can include the timer from SetModalResult, which may already hide the form
    // here. CloseAndHide is still needed, because it sets closing_ and thereby keeps ShowModal
    // from showing the form again.
    QCoreApplication::processEvents();
    CloseAndHide();
    if (lookupDlg_->OnNewFilterBtnClick)
        lookupDlg_->OnNewFilterBtnClick(NewFilterBtn);
}

void TtvnSearchForm::OpenFilterBtnClick() {
    ShowResult = 1;
    SetModalResult(1);
    CloseAndHide();
    if (lookupDlg_->OnOpenFilterBtnClick)
        lookupDlg_->OnOpenFilterBtnClick(OpenFilterBtn);
}

// ---------------------------------------------------------------- sorting, hints and match types

void TtvnSearchForm::TitleButtonClick(const QString& fieldName) {
    if (!lookupDlg_->ShowSortFeature)
        return;
    // The statement as it stands is kept, so that the result can be restored if the database
    // refuses to sort by the new column.
    const QString previous = LocalSearchQuery->SQL().join(u'\n');
    QString sql = previous;
    // When another column is clicked, the sort on the previous one is taken out first, so that
    // clicks on different titles do not pile up.
    if (!CurrentSortFieldName.isEmpty() && CurrentSortFieldName.compare(fieldName, Qt::CaseInsensitive) != 0)
        sql = sqlParsingService_->AlterSortfield(sql, CurrentSortFieldName, orderNone);
    TOrderByInstruction instruction = obPromoteAndSwapOrAddAscending;
    sql = sqlParsingService_->AlterSortfield(sql, fieldName, instruction);
    try {
        LocalSearchQuery->DisableControls();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        LocalSearchQuery->Close();
        LocalSearchQuery->SetSQLText(sql);
        LocalSearchQuery->Open();
        QApplication::restoreOverrideCursor();
        LocalSearchQuery->EnableControls();
        // Recorded after the query has opened, so a refused column never counts as the current
        // sort.
        CurrentSortFieldName = fieldName;
        CurrentSortOrder = instruction == obDescending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    } catch (const std::exception&) {
        // Cursor and controls were changed before the failure, so both are put back before the
        // message waits for the user. The saved statement is then opened again to bring the former
        // rows back.
        QApplication::restoreOverrideCursor();
        LocalSearchQuery->EnableControls();
        ShowMessage(QStringLiteral("This field does not allow sorting."));
        LocalSearchQuery->Close();
        LocalSearchQuery->SetSQLText(previous);
        LocalSearchQuery->Open();
    }
}

// Adds the match type in force to the control's tool tip. It runs when the control gains the focus
// and after a menu choice, so from the second time on the tip passed in is one this method has set
// before. MEMBER_ID fields are left out.
void TtvnSearchForm::SearchControlEnter(QWidget* control) {
    TSearchFieldInfo info;
    if (!GetSearchFieldInfo(control, info) || IsMemberId(info.FieldName))
        return;
    control->setToolTip(SearchControlHint(control->toolTip(), info.FieldName, MatchCaptionOf(info.MatchType)));
}

// Sets up the menu for one control and returns false when the dialog offers neither choice, in
// which case no menu is opened. The field part is shown only for a search control bound to a
// field; the default part depends on the dialog alone.
bool TtvnSearchForm::PrepareMatchChoiceMenu(QWidget* control) {
    const bool fieldChoice = lookupDlg_->ShowFieldMatchChoice();
    const bool defaultChoice = lookupDlg_->ShowDefaultMatchChoice();
    if (!fieldChoice && !defaultChoice)
        return false;
    // MatchChoiceItemClick finds its field through the focused widget, so the control must have
    // the focus before the menu opens.
    if (control)
        control->setFocus();
    for (QAction* item : DefaultMatchItems) {
        item->setVisible(defaultChoice);
        item->setChecked(defaultChoice && item->data().toInt() == int(lookupDlg_->DefaultMatchType));
    }
    DefaultMatchType1->setVisible(defaultChoice);
    for (QAction* action : MatchChoicePopupMenu->actions())
        if (action->objectName() == QLatin1String("N1"))
            action->setVisible(defaultChoice);
    TSearchFieldInfo info;
    const bool hasField = fieldChoice && control && SearchControls().contains(control) &&
                          GetSearchFieldInfo(control, info);
    if (hasField) {
        for (QAction* item : FieldMatchItems)
            item->setChecked(item->data().toInt() == int(info.MatchType));
    }
    // A type the user may not change is still shown with its check mark, but disabled, and the
    // caption says so.
    for (int tag = 0; tag < 4; ++tag) {
        FieldMatchItems[tag]->setVisible(hasField);
        FieldMatchItems[tag]->setEnabled(hasField && info.UserCanChange);
    }
    FieldMatchItems[fmtSSN]->setVisible(false);
    MatchTypeForThisField1->setVisible(hasField);
    for (QAction* action : MatchChoicePopupMenu->actions())
        if (action->objectName() == QLatin1String("N2"))
            action->setVisible(hasField);
    if (hasField)
        MatchTypeForThisField1->setText(QStringLiteral("Match Type for Field ") + info.FieldName +
                                        (info.UserCanChange ? QStringLiteral(":") : QStringLiteral(" (User cannot change)")));
    return true;
}

// The field choice is stored in lookupDlg_ under the field's name, so edits bound to the same
// field share it. If the focus is not on a search control, a field choice has no effect.
void TtvnSearchForm::MatchChoiceItemClick(QAction* item) {
    const int group = item->property("MatchGroup").toInt();
    const int tag = item->data().toInt();
    QWidget* focused = QApplication::focusWidget();
    if (group == 2 && lookupDlg_->ShowDefaultMatchChoice())
        lookupDlg_->DefaultMatchType = TDefaultMatchType(tag);
    else if (group == 1 && lookupDlg_->ShowFieldMatchChoice() && focused && SearchControls().contains(focused)) {
        const QString field = static_cast<TDBPictureEdit*>(focused)->DataField();
        if (!field.isEmpty())
            lookupDlg_->SetMatchType(field, TFieldMatchType(tag));
    }
    // Either kind of choice can change the match type in force, so the tip of the focused control
    // is refreshed at once instead of at its next focus.
    if (focused && SearchControls().contains(focused))
        SearchControlEnter(focused);
}
