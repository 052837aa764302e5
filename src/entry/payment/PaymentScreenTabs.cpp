// The payment screen's tabs beside the Payment tab: the member history of a charge code, the member's
// notes, the Activity tab with the activity chooser, and the rules of changing tabs.
#include "entry/payment/CustDuesActivityForm.h"

#include "components/edits/tvnNoticeMemo.h"
#include "components/grid/tvnDBGrid.h"
#include "db/access/NoBDELiteQuery.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/entry/RecordScreenHost.h"
#include "records/notes/tvnNotesHelper.h"
#include "shell/lookup/LookupDataModule.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The history columns after "Period": the history field code each shows.
struct THistoryColumn {
    const char* title;
    // Any of these codes fills the column, as with the two for "Pay~Type". RefreshMemberHistory
    // upper-cases the stored code before comparing, so entries here must be in upper case.
    QStringList fieldCodes;
};
const std::vector<THistoryColumn>& HistoryColumns() {
    // The order is the grid's order: entry 0 fills grid column 1, because column 0 holds the
    // period. The headings and the fill loop both read this list, so a new entry needs no change
    // in either.
    static const std::vector<THistoryColumn> columns{
        {"Mem~Type", {QStringLiteral("MEMBER_TYPE_CODE")}},
        {"Dues~Type", {QStringLiteral("DUES_TYPE_CODE")}},
        {"Pay~Type", {QStringLiteral("PAYMENT_TYPE_CODE"), QStringLiteral("PAY_TYPE_CODE")}},
        {"Mem~Status", {QStringLiteral("MEMBER_STATUS_CODE")}}};
    return columns;
}

// A column title's "~" is its line break.
QString Title(const char* title) { return QString::fromLatin1(title).replace(u'~', u'\n'); }

// The field reads that depend on this need a current row, so an open but empty data set counts as
// not open.
bool OpenRow(TDataSet& data) { return data.Active() && !data.IsEmpty(); }

}  // namespace

// Makes the widgets, menus and connections only. The notice memo gets its data sets and the
// activity chooser is made later, in InitializeDuesForm, which relies on the panels, memo and
// notes helper built here.
void TCustDuesActivityForm::BuildFrame() {
    // The notices memo above the tabs.
    NoticeMemo = new TtvnNoticeMemo(this);
    NoticeMemo->setObjectName(QStringLiteral("NoticeMemo"));
    NoticeMemo->NoticeGroup = QStringLiteral("M");
    NoticeMemo->TableName = QStringLiteral("Notice_Type");
    NoticeMemo->DatabaseName = TCustDuesActivityDataForm::DatabaseAlias();
    NoticeMemo->setMaximumHeight(60);
    // Finds the layout that holds the tabs and inserts the memo at their place, which moves them
    // down: tabs at index 2 end at 3 with the memo at 2. The search stops there, since a widget
    // sits in one layout.
    for (QBoxLayout* box : findChildren<QBoxLayout*>())
        if (const int at = box->indexOf(DuesActivityPageControl); at >= 0) {
            box->insertWidget(at, NoticeMemo);
            break;
        }

    // Activity: the chooser's panel, the panel of its activity forms, and the activity's description.
    auto* activity = new QVBoxLayout(ActivitySheet);
    ActivityDisplayPanel = new QLabel(QStringLiteral(" "), ActivitySheet);
    ActivityDisplayPanel->setObjectName(QStringLiteral("ActivityDisplayPanel"));
    activity->addWidget(ActivityDisplayPanel);
    auto* panels = new QHBoxLayout;
    ActivityChoicePanel = new QWidget(ActivitySheet);
    ActivityChoicePanel->setObjectName(QStringLiteral("ActivityChoicePanel"));
    ActivityChoicePanel->setMinimumWidth(160);
    ActivityEntryPanel = new QWidget(ActivitySheet);
    ActivityEntryPanel->setObjectName(QStringLiteral("ActivityEntryPanel"));
    // FrameEventFilter uses this to pass the panel's new size on to the activity form.
    ActivityEntryPanel->installEventFilter(this);
    panels->addWidget(ActivityChoicePanel);
    // The stretch of 1 gives the spare width to the entry panel; the chooser's panel has none.
    panels->addWidget(ActivityEntryPanel, 1);
    activity->addLayout(panels, 1);

    // History: the member's history of one charge code.
    auto* history = new QVBoxLayout(MemberSheet);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(new QLabel(QStringLiteral("Charge Code:"), MemberSheet));
    Charge_CodeCBX = new QComboBox(MemberSheet);
    Charge_CodeCBX->setObjectName(QStringLiteral("Charge_CodeCBX"));
    Charge_CodeCBX->setEditable(true);
    // Marks a text change made by code. The handler connected below tests the flag and leaves the
    // history unread while it is set.
    changingHistoryCode_ = true;
    Charge_CodeCBX->setEditText(QStringLiteral("D"));
    changingHistoryCode_ = false;
    codeRow->addWidget(Charge_CodeCBX);
    codeRow->addStretch(1);
    history->addLayout(codeRow);
    // One column for the period and one for each history column, 1 + 4 = 5 at present.
    FieldChangeGrid = new QTableWidget(0, 1 + int(HistoryColumns().size()), MemberSheet);
    FieldChangeGrid->setObjectName(QStringLiteral("FieldChangeGrid"));
    QStringList titles{QStringLiteral("Period")};
    for (const THistoryColumn& column : HistoryColumns())
        titles << Title(column.title);
    FieldChangeGrid->setHorizontalHeaderLabels(titles);
    FieldChangeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FieldChangeGrid->verticalHeader()->hide();
    // As a plain table widget, this grid has Ctrl+Delete and Ctrl+Insert swallowed by
    // FrameEventFilter.
    FieldChangeGrid->installEventFilter(this);
    history->addWidget(FieldChangeGrid, 1);
    // The signal comes for typed text as well as for a picked entry, so each change of the text
    // reads the history again.
    connect(Charge_CodeCBX, &QComboBox::currentTextChanged, this, [this] {
        if (!changingHistoryCode_)
            Guarded([this] { RefreshMemberHistory(); });
    });

    // Notes: the member's notes of the engine's note data set.
    noteSource_ = std::make_unique<TDataSource>();
    // The source is pointed at the engine's notes before the grid is attached to it.
    ConnectNoteSource();
    auto* notes = new QVBoxLayout(NotesSheet);
    NotesGrid = new TtvnDBGrid(NotesSheet);
    NotesGrid->setObjectName(QStringLiteral("NotesGrid"));
    NotesGrid->SetDataSource(noteSource_.get());
    NotesGrid->SetSelected({QStringLiteral("NOTE_DATE\t10\tDate"), QStringLiteral("NOTE_TYPE_CODE\t10\tType"),
                            QStringLiteral("NOTE\t60\tNote"), QStringLiteral("STAFF_CODE\t10\tAuthor"),
                            QStringLiteral("PRIORITY\t3\tPriority"), QStringLiteral("HOT\t3\tHot")});
    NotesGrid->Loaded();
    NotesGrid->installEventFilter(this);
    notes->addWidget(NotesGrid, 1);
    tvnNotesHelper1 = new TtvnNotesHelper(this);
    tvnNotesHelper1->setObjectName(QStringLiteral("tvnNotesHelper1"));
    tvnNotesHelper1->SetNotesGrid(NotesGrid);
    tvnNotesHelper1->DefaultType = QStringLiteral("D");
    tvnNotesHelper1->UseTimeStamp = true;

    UnpaidChargeGrid->installEventFilter(this);
    PaidChargeGrid->installEventFilter(this);

    // The e-mail popup of E-Receipt.
    EmailPopup = new QMenu(this);
    EmailPopup->setObjectName(QStringLiteral("EmailPopup"));
    // Left empty because the aboutToShow handler writes the caption at each opening; it is
    // disabled below, as it is a heading and not a command.
    EmailCaptionItem = EmailPopup->addAction(QString());
    EmailCaptionItem->setEnabled(false);
    ChangeEmailItem = EmailPopup->addAction(QStringLiteral("Change Email Address"));
    connect(ChangeEmailItem, &QAction::triggered, this, [this] { Guarded([this] { MakeEmailAddressValid(true); }); });
    connect(EmailPopup, &QMenu::aboutToShow, this, [this] { EmailCaptionItem->setText(EmailPopupCaption()); });
    // With this policy Qt emits the signal used below instead of showing a menu itself. The
    // position arrives in the button's own coordinates, hence mapToGlobal.
    EReceiptButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(EReceiptButton, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { EmailPopup->popup(EReceiptButton->mapToGlobal(at)); });

    // The payment type edit of a closed batch (offered only to a caller that allows it).
    EditPayTypeItem = new QAction(QStringLiteral("Edit Payment Type and Number"), this);
    EditPayTypeItem->setObjectName(QStringLiteral("EditPayTypeItem"));
    EditPayTypeItem->setVisible(false);
    connect(EditPayTypeItem, &QAction::triggered, this, [this] { Guarded([this] { EditPayTypeAndNumberClick(); }); });
    CheckNoEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CheckNoEdit, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Worked out at each opening, since the batch may have been closed or reopened since the
        // item was last set.
        EditPayTypeItem->setVisible(FormClosed && FAlwaysAllowPayTYpeEdit);
        // The caller owns the standard menu, so the unique_ptr deletes it after exec returns. The
        // actions added below survive that, because adding an action to a menu does not hand over
        // its ownership.
        std::unique_ptr<QMenu> menu(CheckNoEdit->createStandardContextMenu());
        if (EditPayTypeItem->isVisible()) {
            menu->addSeparator();
            menu->addAction(EditPayTypeItem);
        }
        if (!CheckNoPopupItems.isEmpty()) {
            menu->addSeparator();
            menu->addActions(CheckNoPopupItems);
        }
        menu->exec(CheckNoEdit->mapToGlobal(at));
    });

    // The batch edit's button: choose or create another open batch.
    BatchEditAction = BatchtvnEdit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    BatchEditAction->setObjectName(QStringLiteral("BatchEditAction"));
    BatchEditAction->setToolTip(QStringLiteral("Choose another batch"));
    connect(BatchEditAction, &QAction::triggered, this, [this] { Guarded([this] { BatchtvnEditButtonClick(); }); });
}

// Takes the frame apart while its widgets still exist: first the activity form and its chooser,
// then the links to the engine's data sets.
void TCustDuesActivityForm::ReleaseFrame() {
    if (activityChooser_) {
        activityChooser_->CloseAndFreeActivityForm();
        activityChooser_.reset();
    }
    // The memo keeps plain pointers to the engine's data sets: it lets them go while they live.
    if (ownEngine_ || engine_ == TCustDuesActivityDataForm::Instance())
        NoticeMemo->SetActive(false);
    // These pointers are cleared whichever engine is in use; only the deactivation above depends
    // on the engine being the screen's own or the current instance.
    NoticeMemo->SetDataset(nullptr);
    NoticeMemo->SetNotesDataset(nullptr);
    // The grid lets go of the source before the source lets go of its data set.
    NotesGrid->SetDataSource(nullptr);
    noteSource_->SetDataSet(nullptr);
}

// The source keeps the address of a data set inside the present engine, so this has to run again
// whenever engine_ is pointed at another one.
void TCustDuesActivityForm::ConnectNoteSource() { noteSource_->SetDataSet(&engine_->NoteBDS); }

// Can run more than once: the memo's data sets are set again, a living chooser is kept and only
// lookup lists that are not yet open are opened. A failure among the lookups ends in a message,
// with the memo and the chooser already in place.
void TCustDuesActivityForm::InitializeDuesForm() {
    NoticeMemo->SetDataset(&engine_->MemberBDS);
    NoticeMemo->SetNotesDataset(&engine_->NoteBDS);
    // Made at the first show and after a close; a window restored from its icon keeps its activity.
    if (!activityChooser_)
        CreateActivityChooser();
    try {
        if (TDMLookup* lookups = TDMLookup::Instance()) {
            // The payment types and the staff the screen's lists show.
            for (const char* name : {"PayTypeLookupSDS", "StaffLookupSDS"})
                if (lookups->HasLookup(QString::fromLatin1(name)))
                    if (TDataSet& list = lookups->Lookup(QString::fromLatin1(name)); !list.Active())
                        list.Open();
            if (lookups->HasLookup(QStringLiteral("NoteTypeLookupSDS")))
                tvnNotesHelper1->SetTypeDataset(&lookups->Lookup(QStringLiteral("NoteTypeLookupSDS")));
        }
        tvnNotesHelper1->DefaultUser = RecordScreenHost().StaffCode();
        // Switched on last, after the note type list and the default author have been set.
        tvnNotesHelper1->SetActive(NotesEnabled());
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

void TCustDuesActivityForm::CreateActivityChooser() {
    // An old chooser is released first, because the new one is built on the same panels.
    if (activityChooser_) {
        activityChooser_->CloseAndFreeActivityForm();
        activityChooser_.reset();
    }
    const TActivityChooserFactory& factory =
        ActivityChooserFactory ? ActivityChooserFactory : DefaultActivityChooserFactory();
    // The factory set on the screen comes first, then the default factory; if both are empty,
    // TDefaultActivityChooser is built without the entry panel. A factory may return null, which
    // is why the pointer is tested again below.
    activityChooser_ = factory ? factory(*this, ActivityChoicePanel, ActivityEntryPanel)
                               : std::make_unique<TDefaultActivityChooser>(*this, ActivityChoicePanel);
    // The engine hands the new chooser its data sets and callbacks (through ConnectActivityChoice).
    if (activityChooser_ && engine_->PaymentScreen == this)
        engine_->ConnectDataSetsAndMethodsToChoiceForm();
    // The panel may already have its final size, in which case no resize event would follow to
    // size the new chooser.
    if (activityChooser_)
        activityChooser_->ResizeToPanel(ActivityChoicePanel->contentsRect().size());
}

void TCustDuesActivityForm::ShakeFocus() {
    if (activityChooser_)
        activityChooser_->ShakeFocus();
}

void TCustDuesActivityForm::LockActivity(bool flag) {
    // A false flag changes nothing: this call can only lock.
    if (flag && activityChooser_)
        activityChooser_->SetActivityLocked(true);
}

// The open transaction changed (opened, closed or locked down): the activity, the notices and the
// history follow it.
void TCustDuesActivityForm::UpdateFrameForTransaction() {
    // This one answer steers the rest: without a transaction row the description is empty, an
    // inactive memo stays inactive and the history is cleared.
    const bool open = OpenRow(engine_->TransactionBDS);
    QString description;
    if (open && engine_->ActivityTypeBDS.Active()) {
        QString code = engine_->TransactionBDS.FieldByName(QStringLiteral("ACTIVITY_CODE"))->AsString();
        // A transaction without an activity code is described by the engine's default one.
        if (code.isEmpty())
            code = engine_->DefaultActivityCode();
        description =
            engine_->ActivityTypeBDS.Lookup(QStringLiteral("ACTIVITY_CODE"), code, QStringLiteral("DESCRIPTION")).toString();
    }
    // With no description the label shows a single space, the same text it was built with.
    ActivityDisplayPanel->setText(QStringLiteral(" ") + description);
    if (activityChooser_) {
        // Called for a closed transaction too, so the chooser can follow it. The read-only lock
        // comes afterwards and so falls on the activity as the chooser has just set it up.
        activityChooser_->TransactionOpened();
        if (FFormReadOnly)
            LockActivity(true);
    }
    // The notices are a help beside the transaction: a notice rule that cannot be read never stops it.
    try {
        // A memo already active is refreshed even when the transaction has closed, while an
        // inactive one is started only for an open transaction.
        if (NoticeMemo->Active())
            NoticeMemo->Refresh();
        else if (open)
            NoticeMemo->SetActive(true);
    } catch (const std::exception& e) {
        if (engine_->DebugLog)
            engine_->DebugLog(QStringLiteral("Notices: ") + ExceptionMessage(e));
    }
    // The history is queried only while its tab is in front; otherwise
    // DuesActivityPageControlChange reads it when the user turns to that tab.
    if (!open)
        FieldChangeGrid->setRowCount(0);
    else if (DuesActivityPageControl->currentWidget() == MemberSheet)
        RefreshMemberHistory();
}

void TCustDuesActivityForm::RefreshMemberHistory() {
    // Cleared before the checks, so that leaving early shows an empty grid and not the previous
    // member's history.
    FieldChangeGrid->setRowCount(0);
    if (!OpenRow(engine_->MemberBDS))
        return;
    TField* member = engine_->MemberBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"));
    if (member->IsNull())
        return;
    TLiteQuery query;
    query.SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
    // Rows are added in the order they are read, so the descending sort puts the newest period at
    // the top.
    query.SetSQLText(QStringLiteral("select HISTORY_DATE, FIELD_CODE, PARAMETER_STRING from MEMBER_HISTORY "
                                    "where MEMBER_TABLE_ID = :MEMBER and CHARGE_CODE = :CODE order by HISTORY_DATE desc"));
    query.Params().ParamByName(QStringLiteral("MEMBER")).SetAsInteger(member->AsInteger());
    query.Params().ParamByName(QStringLiteral("CODE")).SetAsString(Charge_CodeCBX->currentText().trimmed());
    query.Open();
    // Maps each date to its grid row, so that changes of one day share a row. Two records of 1
    // March and one of 1 February make two rows. The key is the full date although the cell shows
    // only month and year, so 1 March and 15 March get a row each.
    QMap<QDate, int> rows;
    for (; !query.Eof(); query.Next()) {
        const QDate date = query.Fields()[0]->AsDate();
        int row = rows.value(date, -1);
        if (row < 0) {
            row = FieldChangeGrid->rowCount();
            rows.insert(date, row);
            FieldChangeGrid->insertRow(row);
            FieldChangeGrid->setItem(row, 0, new QTableWidgetItem(date.toString(QStringLiteral("MM/yyyy"))));
        }
        const QString code = query.Fields()[1]->AsString().trimmed().toUpper();
        // A code found in no column leaves the cells empty, though its date already has a row. A
        // second record for the same date and column replaces the first, and the table deletes the
        // old item.
        for (size_t column = 0; column < HistoryColumns().size(); ++column)
            if (HistoryColumns()[column].fieldCodes.contains(code))
                FieldChangeGrid->setItem(row, int(column) + 1, new QTableWidgetItem(query.Fields()[2]->AsString()));
    }
    query.Close();
}

void TCustDuesActivityForm::DuesActivityPageControlChange(int index) {
    // The signal gives only the new index, so lastTab_ supplies the tab being left. An index
    // outside the range gives a null widget, which matches no sheet.
    QWidget* previous = DuesActivityPageControl->widget(lastTab_);
    QWidget* sheet = DuesActivityPageControl->widget(index);
    // The screen is switching tabs itself: only the position is noted, and none of the leaving or
    // entering work runs.
    if (changingTab_) {
        lastTab_ = index;
        return;
    }
    if (sheet == PaymentSheet && FDenyPaymentTab) {
        // Switching back raises this handler again; the flag keeps that inner call to noting the
        // index. lastTab_ is then read from the control, which holds even if no inner call came.
        changingTab_ = true;
        DuesActivityPageControl->setCurrentWidget(ActivitySheet);
        changingTab_ = false;
        lastTab_ = DuesActivityPageControl->currentIndex();
        if (isVisible())
            ShowMessage(QStringLiteral("Payments are not allowed on this activity"));
        return;
    }
    // Stored before the guarded work, because the tab has already changed even if that work fails.
    lastTab_ = index;
    Guarded([&] {
        const bool activityInvolved = previous == ActivitySheet || sheet == ActivitySheet;
        // The chooser hears of a tab change only when the Activity tab is on one side of it and
        // the screen is visible, enabled and editable.
        if (isVisible() && isEnabled() && activityInvolved && !FFormReadOnly && activityChooser_) {
            ShakeFocus();
            if (previous == ActivitySheet)
                activityChooser_->LeavingActivityTab();
            if (sheet == ActivitySheet)
                activityChooser_->EnteringActivityTab();
        }
        // The fourth visible tab (Notes) names the staff.
        int visibleIndex = 0;
        // Counts the visible tabs to the left of the new one: at index 4 with one earlier tab
        // hidden, the count is 3 and the staff list is opened.
        for (int i = 0; i < index; ++i)
            if (DuesActivityPageControl->isTabVisible(i))
                ++visibleIndex;
        if (visibleIndex == 3)
            if (TDMLookup* lookups = TDMLookup::Instance(); lookups && lookups->HasLookup(QStringLiteral("StaffLookupSDS"))) {
                TDataSet& staff = lookups->Lookup(QStringLiteral("StaffLookupSDS"));
                if (!staff.Active())
                    staff.Open();
            }
        if (sheet == PaymentSheet) {
            // Ends an unfinished edit of the unpaid charges first, so that Recalc works on settled
            // rows.
            if (engine_->UnpaidChargeBDS.Active())
                engine_->UnpaidChargeBDS.CheckBrowseMode();
            if (engine_->PaymentBDS.Active())
                engine_->Recalc();
        } else if (sheet == ActivitySheet && activityChooser_) {
            // Both sizes are passed on again because the panels may have been laid out anew when
            // the tab came to the front.
            activityChooser_->ResizeToPanel(ActivityChoicePanel->contentsRect().size());
            activityChooser_->ResizeActivityForm(ActivityEntryPanel->contentsRect().size());
        } else if (sheet == MemberSheet) {
            RefreshMemberHistory();
        }
    });
}
