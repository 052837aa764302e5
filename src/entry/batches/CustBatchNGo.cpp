/*
 * Runs the batch screen: a list of batches above the transactions of the current one, with buttons
 * acting on both. LoadPeriodSettings fetches periods and preferences, ResetBatches turns them into
 * a filter and fills batches_, and DisplayTransactions loads trans_ for the current row. Actions
 * that change data go through these steps again, with LocateBatch between them to return to the
 * same batch. The grid models are handed the addresses of batches_ and trans_. Button handlers run
 * inside ShowErrors and report a failure by throwing; virtual hooks let derived screens add rules.
 */
#include "entry/batches/CustBatchNGo.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDESession.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesBatchSelection.h"
#include "components/search/tvnDBLookupDlg.h"
#include "entry/batches/BatchDelete.h"
#include "entry/batches/BatchDetails.h"
#include "entry/batches/BatchGridModels.h"
#include "entry/batches/BatchNameRules.h"
#include "entry/batches/BatchNew.h"
#include "entry/batches/BatchSelection.h"
#include "entry/payment/CustDuesActivityForm.h"
#include "entry/payment/DebounceTimer.h"
#include "entry/search/SearchTrans.h"
#include "framework/forms/FormStyle.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "framework/registry/Formutil.h"
#include "framework/scaling/DPIUtil.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/options/MainOption.h"
#include "shell/options/OptionAccessor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The screen constructed last, or null once that one is destroyed. The payment screen's refresh
// callback finds its target through it.
TCustomBatchNGoForm* gCurrent = nullptr;
const char* const kDatabaseName = "Ostrivo32Q";

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QTableView* Grid(QWidget* parent, const char* name, QAbstractItemModel* model) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // Leaves room for two lines of text: a font 16 pixels high gives rows of 36.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() * 2 + 4);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QString ShortDate(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

}  // namespace

TCustomBatchNGoForm* TCustomBatchNGoForm::Current() { return gCurrent; }

TCustomBatchNGoForm::TCustomBatchNGoForm(QWidget* parent) : TEntryForm(parent) {
    setObjectName(QStringLiteral("CustomBatchNGoForm"));
    setWindowTitle(QStringLiteral("Payments and Activities / Batches"));
    SetMDIChildForm(this, true);
    gCurrent = this;
    // An engine of its own is created only when none is alive. Engine() repeats the test at each
    // call, so the screen follows a shared engine that appears or goes away later.
    if (!TCustDuesActivityDataForm::Instance())
        ownEngine_ = std::make_unique<TCustDuesActivityDataForm>();

    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("BatchSplitter"));
    BatchSplitter = splitter;
    outer->addWidget(splitter);

    auto* batchPanel = new QWidget(splitter);
    auto* batchLayout = new QHBoxLayout(batchPanel);
    BatchModel = new TBatchRowsModel(this);
    BatchGRD = Grid(batchPanel, "BatchGRD", BatchModel);
    BatchGRD->setSelectionMode(QAbstractItemView::ExtendedSelection);
    batchLayout->addWidget(BatchGRD, 1);
    auto* batchButtons = new QVBoxLayout;
    BatchSelectionMemo = new QPlainTextEdit(batchPanel);
    BatchSelectionMemo->setObjectName(QStringLiteral("BatchSelectionMemo"));
    BatchSelectionMemo->setReadOnly(true);
    BatchSelectionMemo->setMaximumHeight(80);
    ModifyButton = Button(batchPanel, "ModifyButton", QStringLiteral("Modify"));
    NewBatchBTN = Button(batchPanel, "NewBatchBTN", QStringLiteral("&New Batch"));
    EditBatchBtn = Button(batchPanel, "EditBatchBtn", QStringLiteral("Edit Batch"));
    FindBatchBTN = Button(batchPanel, "FindBatchBTN", QStringLiteral("Find &Batch"));
    BatchDetailsBTN = Button(batchPanel, "BatchDetailsBTN", QStringLiteral("Batch &Details"));
    DeleteBatchBTN = Button(batchPanel, "DeleteBatchBTN", QStringLiteral("De&lete Batch"));
    ReconcileBTN = Button(batchPanel, "ReconcileBTN", QStringLiteral("Close Batch"));
    // The hidden buttons are created and connected like the others, and bbRefreshClick also runs
    // directly after a transaction was moved.
    bbRefresh = Button(batchPanel, "bbRefresh", QStringLiteral("Refres&h"));
    bbRefresh->hide();  // not offered in this layer
    TransListBtn = Button(batchPanel, "TransListBtn", QStringLiteral("Trans List"));
    TransListBtn->hide();  // not offered in this layer
    LabelBtn = Button(batchPanel, "LabelBtn", QStringLiteral("Label/Env"));
    LabelBtn->hide();  // not offered in this layer
    for (QWidget* w : std::initializer_list<QWidget*>{BatchSelectionMemo, ModifyButton, NewBatchBTN, EditBatchBtn,
                                                      FindBatchBTN, BatchDetailsBTN, DeleteBatchBTN, ReconcileBTN,
                                                      bbRefresh, TransListBtn, LabelBtn})
        batchButtons->addWidget(w);
    batchButtons->addStretch(1);
    batchLayout->addLayout(batchButtons);

    auto* transPanel = new QWidget(splitter);
    // The splitter keeps at least 100 pixels of batches and 50 of transactions (at 96 dpi, scaled to
    // the zoom): neither part can be dragged out of sight.
    splitter->setChildrenCollapsible(false);
    batchPanel->setMinimumHeight(ScaleToZoom(100));
    transPanel->setMinimumHeight(ScaleToZoom(50));
    auto* transLayout = new QHBoxLayout(transPanel);
    TransPages = new QStackedWidget(transPanel);
    TransPages->setObjectName(QStringLiteral("TransPages"));
    BlankSheet = new QWidget(TransPages);
    BlankSheet->setObjectName(QStringLiteral("BlankSheet"));
    GridSheet = new QWidget(TransPages);
    GridSheet->setObjectName(QStringLiteral("GridSheet"));
    auto* gridLayout = new QVBoxLayout(GridSheet);
    TransModel = new TBatchTransModel(this);
    TransactionGrid = Grid(GridSheet, "TransactionGrid", TransModel);
    TransactionGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    gridLayout->addWidget(TransactionGrid);
    LargeSheet = new QWidget(TransPages);
    LargeSheet->setObjectName(QStringLiteral("LargeSheet"));
    auto* largeLayout = new QVBoxLayout(LargeSheet);
    LargeLabel = new QLabel(QStringLiteral(
        "This batch has a large number of transactions so individual transaction will not be displayed. \n"
        "The number of transactions which triggers this message can be changed in user options.\n"
        "Use Insert Trans to add transactions.\n"
        "Use Find Trans to locate and edit transactions.\n"
        "Use the button below to force transactions to be displayed anyway, but this could take some time."),
        LargeSheet);
    LargeLabel->setObjectName(QStringLiteral("LargeLabel"));
    LargeLabel->setAlignment(Qt::AlignCenter);
    LargeLabel->setWordWrap(true);
    bbDisplay = Button(LargeSheet, "bbDisplay", QStringLiteral("Display "));
    largeLayout->addStretch(1);
    largeLayout->addWidget(LargeLabel);
    largeLayout->addWidget(bbDisplay, 0, Qt::AlignHCenter);
    largeLayout->addStretch(1);
    // A QStackedWidget shows the first page added, so the blank sheet stands until
    // DisplayTransactions picks a page for the transaction mode.
    TransPages->addWidget(BlankSheet);
    TransPages->addWidget(GridSheet);
    TransPages->addWidget(LargeSheet);
    transLayout->addWidget(TransPages, 1);
    auto* transButtons = new QVBoxLayout;
    InsertTransBTN = Button(transPanel, "InsertTransBTN", QStringLiteral("&Insert Trans"));
    InsertTransBTN->setDefault(true);
    LastMemberBtn = Button(transPanel, "LastMemberBtn", QStringLiteral("Repea&t Insert"));
    EditTransBTN = Button(transPanel, "EditTransBTN", QStringLiteral("&Edit Trans"));
    MoveTransBtn = Button(transPanel, "MoveTransBtn", QStringLiteral("&Move Trans"));
    FindTransBtn = Button(transPanel, "FindTransBtn", QStringLiteral("Find Trans"));
    NewMemberBtn = Button(transPanel, "NewMemberBtn", QStringLiteral("Add Person"));
    for (QWidget* w : std::initializer_list<QWidget*>{InsertTransBTN, LastMemberBtn, EditTransBTN, MoveTransBtn, FindTransBtn,
                                                      NewMemberBtn})
        transButtons->addWidget(w);
    transButtons->addStretch(1);
    transLayout->addLayout(transButtons);
    resize(900, 600);

    // Must exist before the first loading below, because LoadPeriodSettings hands it the period
    // type and the working period.
    FBatchSelectionDlg = new TBatchSelectionDlg(this);
    SetScrollDelayTimer(std::make_unique<TQtDebounceTimer>());

    // Grid has already set the model, which matters here: setModel installs a new selection model,
    // and a connection made to an earlier one would be lost.
    connect(BatchGRD->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // filling_ mutes the handler while code moves the current row. A move to another
                // column of the same row needs no reload either.
                if (filling_ || current.row() == previous.row())
                    return;
                // Transactions are loaded when the delay of 400 milliseconds has run out, so
                // passing quickly over many batches does not query each of them. The buttons
                // follow at once.
                scrollDelay_->Start(400);
                SetBtnStates();
            });
    connect(BatchGRD, &QTableView::doubleClicked, this, [this] { ShowErrors([this] { NewBatchBTNClick(false); }); });
    // A double click does not pass through the button, so the button's enabled state has to be
    // asked here.
    connect(TransactionGrid, &QTableView::doubleClicked, this, [this] {
        if (EditTransBTN->isEnabled())
            ShowErrors([this] { EditTransBTNClick(); });
    });
    connect(TransactionGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { SetBtnStates(); });
    connect(NewBatchBTN, &QPushButton::clicked, this, [this] { ShowErrors([this] { NewBatchBTNClick(true); }); });
    connect(EditBatchBtn, &QPushButton::clicked, this, [this] { ShowErrors([this] { NewBatchBTNClick(false); }); });
    FindBatchDlg = new TtvnDBLookupDlg(this);
    FindBatchDlg->SearchFormClassName = QStringLiteral("TtvnBatchSearchForm");
    FindBatchDlg->DataBaseName = QString::fromLatin1(kDatabaseName);
    FindBatchDlg->DataField = QStringLiteral("TRANSACTION_BATCH_TABLE_ID");
    FindBatchDlg->Caption = QStringLiteral("Search for transaction batch");
    FindBatchDlg->SearchAction = saDoNothing;
    connect(FindBatchBTN, &QPushButton::clicked, this, [this] { ShowErrors([this] { FindBatchBTNClick(); }); });
    connect(NewMemberBtn, &QPushButton::clicked, this, [this] { ShowErrors([this] { NewMemberBtnClick(); }); });
    connect(BatchDetailsBTN, &QPushButton::clicked, this, [this] { ShowErrors([this] { BatchDetailsBTNClick(); }); });
    connect(DeleteBatchBTN, &QPushButton::clicked, this, [this] { ShowErrors([this] { DeleteBatchBTNClick(); }); });
    connect(ReconcileBTN, &QPushButton::clicked, this, [this] { ShowErrors([this] { ReconcileBTNClick(); }); });
    connect(ModifyButton, &QPushButton::clicked, this, [this] { ShowErrors([this] { ModifyButtonClick(); }); });
    connect(bbRefresh, &QPushButton::clicked, this, [this] { ShowErrors([this] { bbRefreshClick(); }); });
    connect(TransListBtn, &QPushButton::clicked, this, [this] { ShowErrors([this] { TransListBtnClick(); }); });
    connect(LabelBtn, &QPushButton::clicked, this, [this] { ShowErrors([this] { LabelBtnClick(); }); });
    connect(InsertTransBTN, &QPushButton::clicked, this, [this] { ShowErrors([this] { InsertTransBTNClick(false); }); });
    connect(LastMemberBtn, &QPushButton::clicked, this, [this] { ShowErrors([this] { InsertTransBTNClick(true); }); });
    connect(EditTransBTN, &QPushButton::clicked, this, [this] { ShowErrors([this] { EditTransBTNClick(); }); });
    connect(MoveTransBtn, &QPushButton::clicked, this, [this] { ShowErrors([this] { MoveTransBtnClick(); }); });
    connect(FindTransBtn, &QPushButton::clicked, this, [this] { ShowErrors([this] { FindTransBtnClick(); }); });
    connect(bbDisplay, &QPushButton::clicked, this, [this] { ShowErrors([this] { bbDisplayClick(); }); });

    // The payment screen keeps this screen current after each save.
    TCustDuesActivityForm::RefreshBatchScreen = [](int batchId, int transId) {
        // The screen is looked up at each call instead of being captured, so a call made while no
        // screen is alive does nothing.
        if (TCustomBatchNGoForm* screen = Current()) {
            // The order matters: the list is reloaded, the batch made current, and only then are
            // its transactions read, among which the saved one is selected.
            screen->ResetBatches();
            screen->LocateBatch(batchId);
            screen->DisplayTransactions(true);
            for (int row = 0; row < screen->trans_.size(); ++row)
                if (screen->trans_[row].ID == transId)
                    screen->TransactionGrid->selectRow(row);
        }
    };

    // Comes last because loading touches the grids, the selection dialog and the pages built
    // above. An error is shown and ends the loading, but the window still opens.
    ShowErrors([this] {
        LoadPeriodSettings();
        ShowBatchSelection();
        ResetBatches();
        // The result is not needed: if the default batch is not in the list, the first row chosen
        // by FillBatchGrid stays current.
        LocateBatch(DefaultBatchID);
        DisplayTransactions(true);
    });
}

TCustomBatchNGoForm::~TCustomBatchNGoForm() {
    // Only the screen registered last detaches the callback; an older one that is destroyed later
    // must not cut off its successor.
    if (gCurrent == this) {
        gCurrent = nullptr;
        TCustDuesActivityForm::RefreshBatchScreen = nullptr;
    }
}

// Takes ownership of the timer and replaces the previous one. The callback is attached here, so
// whatever timer is passed in drives the same loading, with errors shown to the user.
void TCustomBatchNGoForm::SetScrollDelayTimer(std::unique_ptr<IDebounceTimer> timer) {
    scrollDelay_ = std::move(timer);
    scrollDelay_->OnTimeout = [this] { ShowErrors([this] { ScrollDelayFired(); }); };
}

// Looked up at each call and not kept, so a database closed in the meantime is reported with a
// message instead of being used through an old pointer.
TDatabase& TCustomBatchNGoForm::Database() {
    TDatabase* database = Session().FindDatabase(QString::fromLatin1(kDatabaseName));
    if (!database)
        throw EDatabaseError(QStringLiteral("The database is not open."));
    return *database;
}

// A living shared engine goes before the screen's own. The reference is meant for immediate use,
// since a later call may return another engine.
TCustDuesActivityDataForm& TCustomBatchNGoForm::Engine() {
    if (TCustDuesActivityDataForm* living = TCustDuesActivityDataForm::Instance())
        return *living;
    if (!ownEngine_)
        ownEngine_ = std::make_unique<TCustDuesActivityDataForm>();
    return *ownEngine_;
}

// EAbort ends an action without a message, while any other std::exception is shown in a dialog.
// Handlers can therefore throw for "nothing selected" just as for a database error.
void TCustomBatchNGoForm::ShowErrors(const std::function<void()>& action) {
    try {
        action();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

void TCustomBatchNGoForm::LoadPeriodSettings() {
    TCustDuesActivityDataForm& engine = Engine();
    const TBatchSelectionSettings settings = engine.BatchSelectionSettings();
    UserId = settings.Owner;
    PeriodType = settings.PeriodType;
    DefaultBatchID = settings.DefaultBatchID;
    StoreDefaultBatch = settings.StoreDefaultBatch;
    FirstOpenPeriodDate = engine.OptionPeriod(QStringLiteral("FirstOpenPeriod"));
    WorkingPeriodDate = settings.WorkingPeriod;
    LastOpenPeriodDate = engine.OptionPeriod(QStringLiteral("LastOpenPeriod"));
    // A missing bound falls back to the working period. With neither bound set, the range of open
    // periods is the working period alone.
    if (!LastOpenPeriodDate.isValid())
        LastOpenPeriodDate = WorkingPeriodDate;
    if (!FirstOpenPeriodDate.isValid())
        FirstOpenPeriodDate = WorkingPeriodDate;
    // Without an option reader each option reads as empty, and the defaults below apply.
    const auto option = [&engine](const char* name) {
        return engine.OptionValue ? engine.OptionValue(QString::fromLatin1(name)).trimmed() : QString();
    };
    // toInt gives 0 for empty or unreadable text, so "", "abc" and "-5" all lead to the limit of
    // 1000, while "250" is taken as it is.
    const int limit = option("TransactionDisplayLimit").toInt();
    TransactionDisplayLimit = limit > 0 ? limit : 1000;
    const QString unique = option("ForceUniqueBatchName");
    ForceUniqueBatchName = unique.startsWith(u'T', Qt::CaseInsensitive) || unique == u"1";
    if (TMainOptionForm* options = GlobalMainOptionForm()) {
        // This points into the option form's own record, so a choice made through the Modify
        // button changes the record that the option form holds. The permissions are worked out
        // only if that has not happened yet.
        Preferences = &options->PermissionRecord;
        if (!Preferences->Initialized)
            options->SetBatchPermissionVariables();
    } else if (!Preferences) {
        // Without the option form: the narrowest view, the user's own open batches of the working period.
        ownPreferences_.MyBatchesOnlyPreference = true;
        // This fallback is filled in once. Later calls find Preferences set and leave it alone, so
        // choices made in the selection dialog survive a reload of the settings.
        ownPreferences_.OpenBatchesOnlyPreference = true;
        ownPreferences_.UserPeriodPermission = prWorking;
        ownPreferences_.UserPeriodPreference = prWorking;
        ownPreferences_.PreferredPeriod = WorkingPeriodDate;
        Preferences = &ownPreferences_;
    }
    FBatchSelectionDlg->PeriodType = PeriodType;
    FBatchSelectionDlg->WorkingPeriod = WorkingPeriodDate;
}

// Reloads the settings and the list when the first open period differs from the one loaded, or
// when `force` is set. Only that period is compared; the other settings are read anew along with
// it. `verbose` decides whether the user is told.
void TCustomBatchNGoForm::CheckForFirstOpenPeriodChange(bool verbose, bool force) {
    // Values other users saved are seen: the option is read from the store again.
    if (TMainOptionForm* options = GlobalMainOptionForm())
        if (options->Options)
            options->Options->RefreshOptionsData();
    const QDate firstOpen = Engine().OptionPeriod(QStringLiteral("FirstOpenPeriod"));
    if (!force && firstOpen == FirstOpenPeriodDate)
        return;
    // Remembered before the reload, which refills the grid.
    const int keep = CurrentBatchID();
    LoadPeriodSettings();
    ResetBatches();
    LocateBatch(keep);
    ShowBatchSelection();
    SetBtnStates();
    if (verbose)
        MessageDlg(QStringLiteral("The default period settings have been changed since this form was last opened.  The "
                                  "period settings on this form will now be updated accordingly."),
                   mtInformation, mbOK);
}

// Describes the active filter in the memo. A period preference outside the three cases adds no
// line. For the user's own open batches of the working period the memo reads, from the top: my
// batches, open batches, working period.
void TCustomBatchNGoForm::ShowBatchSelection() {
    QStringList lines;
    const TPermissionRecord& p = *Preferences;
    if (p.BatchDateRestriction)
        lines << QStringLiteral("Batches dated from: ") + ShortDate(p.FromBatchDate) + QStringLiteral(" to ") +
                     ShortDate(p.TobatchDate);
    switch (p.UserPeriodPreference) {
    case prWorking: lines << QStringLiteral("Batches in Working Period: ") + ShortDate(WorkingPeriodDate); break;
    case prSelected: lines << QStringLiteral("Batches in Period: ") + ShortDate(p.PreferredPeriod); break;
    case prOpen: lines << QStringLiteral("Batches within Open Periods: "); break;
    default: break;
    }
    if (p.OpenBatchesOnlyPreference)
        lines << QStringLiteral("Open batches only.");
    if (p.MyBatchesOnlyPreference)
        lines << QStringLiteral("My batches only.");
    // Each line goes on top of the ones before.
    std::reverse(lines.begin(), lines.end());
    BatchSelectionMemo->setPlainText(lines.join(u'\n'));
}

void TCustomBatchNGoForm::ResetBatches() {
    TBatchListFilter filter;
    filter.Preferences = *Preferences;
    filter.User = UserId;
    filter.WorkingPeriod = WorkingPeriodDate;
    filter.FirstOpenPeriod = FirstOpenPeriodDate;
    filter.LastOpenPeriod = LastOpenPeriodDate;
    filter.WithTotals = ListWithTotals;
    // Must be read before batches_ is replaced: the key is found by the grid's row number, which
    // in the new list may belong to another batch.
    const int keep = CurrentBatchID();
    // If the query throws, the assignment does not take place and the old list stays.
    batches_ = TBatchList(Database()).Batches(filter);
    FillBatchGrid(keep);
    SetBtnStates();
}

// Hands the rows to the model and makes the batch `keepId` current again. With filling_ set, no
// delayed loading starts, so the caller has to refresh the transactions itself.
void TCustomBatchNGoForm::FillBatchGrid(int keepId) {
    filling_ = true;
    BatchModel->SetRows(&batches_, DefaultBatchID, PeriodType);
    // The first row is the fallback when the wanted batch is gone; -1 stands for an empty list and
    // leaves the grid without a current row.
    int keepRow = batches_.isEmpty() ? -1 : 0;
    for (int row = 0; row < batches_.size(); ++row)
        if (batches_[row].ID == keepId)
            keepRow = row;
    if (keepRow >= 0) {
        BatchGRD->setCurrentIndex(BatchModel->index(keepRow, 0));
        BatchGRD->selectRow(keepRow);
    }
    filling_ = false;
}

// Returns -1 when there is no current batch, which callers test before acting.
int TCustomBatchNGoForm::CurrentBatchID() const {
    const TBatchRow* row = CurrentBatch();
    return row ? row->ID : -1;
}

// The pointer leads into batches_ and must not be used after ResetBatches; handlers copy the key
// or the values they need beforehand.
const TBatchRow* TCustomBatchNGoForm::CurrentBatch() const {
    const int row = BatchGRD->currentIndex().row();
    return row >= 0 && row < batches_.size() ? &batches_[row] : nullptr;
}

// Follows the selected rows, which may be several, whereas CurrentBatch follows the one current
// row.
QList<int> TCustomBatchNGoForm::SelectedBatchIDs() const {
    QList<int> ids;
    for (const QModelIndex& index : BatchGRD->selectionModel()->selectedRows())
        if (index.row() < batches_.size())
            ids << batches_[index.row()].ID;
    return ids;
}

// Gives -1 unless the transaction grid is the page in use, because trans_ is empty in the other
// modes.
int TCustomBatchNGoForm::CurrentTransID() const {
    const int row = TransactionGrid->currentIndex().row();
    return TransMode == tmNormal && row >= 0 && row < trans_.size() ? trans_[row].ID : -1;
}

// Makes a listed batch current without starting the delayed loading. It searches only the rows
// already loaded, and when it returns false the current row is unchanged. Callers follow up with
// DisplayTransactions or ScrollDelayFired.
bool TCustomBatchNGoForm::LocateBatch(int batchId) {
    for (int row = 0; row < batches_.size(); ++row)
        if (batches_[row].ID == batchId) {
            filling_ = true;
            BatchGRD->setCurrentIndex(BatchModel->index(row, 0));
            filling_ = false;
            return true;
        }
    return false;
}

// Loads the transactions of the row on which the user came to rest. The search functions call it
// directly to have them without the delay.
void TCustomBatchNGoForm::ScrollDelayFired() {
    scrollDelay_->Stop();
    DisplayTransactions(false);
    const int current = BatchGRD->currentIndex().row();
    // A selection of two or more batches is kept, since it may be meant for closing them together.
    // Otherwise the selection is brought back to the current row.
    if (BatchGRD->selectionModel()->selectedRows().size() <= 1 && current >= 0) {
        BatchGRD->clearSelection();
        BatchGRD->selectRow(current);
    }
}

TtvnTransMode TCustomBatchNGoForm::DisplayTransactions(bool) {
    const TBatchRow* batch = CurrentBatch();
    TBatchList list(Database());
    // Counting comes first, so the rows of a batch too large for display are not read at all.
    // Without a batch the count is 0, and the code relies on ModeFor not answering tmNormal for
    // it, as `batch` is null then.
    const int count = batch ? list.TransactionCount(batch->ID) : 0;
    TransMode = TBatchList::ModeFor(count, TransactionDisplayLimit);
    trans_ = TransMode == tmNormal ? list.Transactions(batch->ID) : QList<TBatchTransRow>();
    FillTransactionGrid();
    TransPages->setCurrentWidget(TransMode == tmNormal ? GridSheet : TransMode == tmLarge ? LargeSheet : BlankSheet);
    SetBtnStates();
    return TransMode;
}

void TCustomBatchNGoForm::FillTransactionGrid() { TransModel->SetRows(&trans_); }

// The Find button stands in for "the list is not empty". SetBtnStates has to set that button
// before it calls this.
bool TCustomBatchNGoForm::CanReopenBatch() const {
    const TBatchRow* batch = CurrentBatch();
    return FindBatchBTN->isEnabled() && batch && !(batch->Period < FirstOpenPeriodDate);
}

// Derives the buttons from three facts: whether batches are listed, whether the current one is
// open, and the transaction mode. It must run after a change to any of them.
void TCustomBatchNGoForm::SetBtnStates() {
    const TBatchRow* batch = CurrentBatch();
    const bool any = !batches_.isEmpty();
    const bool open = batch && !batch->Closed;
    NewBatchBTN->setEnabled(true);
    FindBatchBTN->setEnabled(any);
    BatchDetailsBTN->setEnabled(any);
    EditBatchBtn->setEnabled(any);
    TransListBtn->setEnabled(any);
    LabelBtn->setEnabled(any);
    // Stays enabled for a large batch whose rows are not displayed; MoveTransBtnClick then
    // explains what to do first.
    MoveTransBtn->setEnabled(any && open && (TransMode != tmNone));
    DeleteBatchBTN->setEnabled(open);
    // The caption follows the current batch, and ReconcileBTNClick takes its direction from the
    // same flag, so the two agree.
    if (batch && batch->Closed) {
        ReconcileBTN->setText(QStringLiteral("Open Batch"));
        ReconcileBTN->setToolTip(QStringLiteral("Press to reopen batch and allow editing of transactions"));
        ReconcileBTN->setEnabled(CanReopenBatch());
    } else {
        ReconcileBTN->setText(QStringLiteral("Close Batch"));
        ReconcileBTN->setToolTip(QStringLiteral("Press to close batch and prevent editing of transactions"));
        ReconcileBTN->setEnabled(any);
    }
    InsertTransBTN->setEnabled(any && open);
    LastMemberBtn->setEnabled(any && open);
    NewMemberBtn->setEnabled(any && open);
    // Also enabled for a closed batch, whose transactions can be viewed; only the caption differs.
    EditTransBTN->setEnabled(any && TransMode == tmNormal);
    EditTransBTN->setText(batch && batch->Closed ? QStringLiteral("Vi&ew Trans") : QStringLiteral("&Edit Trans"));
}

// Marks the current batch as the default, so the intended batch must have been located before.
// Taking the mark away stores -5, which differs from the -1 that stands for "no batch".
void TCustomBatchNGoForm::SetDefaultBatch(bool make) {
    DefaultBatchID = make ? CurrentBatchID() : -5;
    if (StoreDefaultBatch)
        StoreDefaultBatch(DefaultBatchID);
    BatchModel->SetDefaultBatchID(DefaultBatchID);
}

void TCustomBatchNGoForm::NewBatchBTNClick(bool newBatch) {
    // This may reload the list, so the pointer to the current batch is taken only afterwards.
    CheckForFirstOpenPeriodChange(false, false);
    NewBatchCreated = false;
    const TBatchRow* current = CurrentBatch();
    TBatchValues values;
    if (newBatch) {
        TBatchSelectionSettings settings = Engine().BatchSelectionSettings();
        // Put into upper case before the search for a free name, because TBatchStore::Save stores
        // names that way.
        values.Code = TDuesBatchSelection(Database(), settings).ProposedBatchName().toUpper();
        // An empty proposal stays empty for the user to fill in; UniqueName could otherwise turn
        // it into a bare suffix such as "_1".
        if (ForceUniqueBatchName && !values.Code.isEmpty())
            values.Code = TBatchNameRules(Database()).UniqueName(values.Code, WorkingPeriodDate);
        values.Date = QDateTime::currentDateTime();
        values.Period = WorkingPeriodDate;
        values.Owner = UserId;
    } else {
        if (!current)
            throw EDatabaseError(QStringLiteral("No batch selected to edit"));
        // A batch of a period before the first open one is not opened for editing; the user is
        // told why.
        if (current->Period.isValid() && current->Period < FirstOpenPeriodDate) {
            MessageDlg(TBatchList::ClosedPeriodMessage(current->Period), mtInformation, mbOK);
            return;
        }
        values.ID = current->ID;
        values.Code = current->Code;
        values.Date = current->Date;
        values.Period = current->Period;
        values.TypeCode = current->TypeCode;
        values.CheckNumber = current->CheckNumber;
        values.ReferenceDate = current->ReferenceDate;
        values.ChargeDate = current->ChargeDate;
        values.Owner = current->Owner;
        values.PrintBAReceipts = current->PrintBAReceipts;
    }
    TBatchNewForm dialog(Database(), this);
    dialog.BatchOwner = values.Owner;
    dialog.ForceUniqueBatchName = ForceUniqueBatchName;
    dialog.NewBatch = newBatch;
    dialog.setWindowTitle(newBatch ? QStringLiteral("Start New Batch") : QStringLiteral("Edit Batch"));
    dialog.LoadBatch(values, PeriodType);
    // The period is chosen among the open periods, by users who may post to several.
    TtvnDBPeriodSpin& period = *dialog.PeriodDTP;
    // The old bounds are cleared first, so that the new ones are not measured against them. The
    // upper bound is left out when it would lie below the lower one.
    period.SetMinValue(QString());
    period.SetMaxValue(QString());
    if (FirstOpenPeriodDate.isValid())
        period.SetMinValue(PeriodToString(PeriodType, FirstOpenPeriodDate));
    if (LastOpenPeriodDate.isValid() && !(LastOpenPeriodDate < FirstOpenPeriodDate))
        period.SetMaxValue(PeriodToString(PeriodType, LastOpenPeriodDate));
    const auto optionOn = [this](const char* name) {
        const QString value = Engine().OptionValue ? Engine().OptionValue(QString::fromLatin1(name)).trimmed() : QString();
        return value.startsWith(u'T', Qt::CaseInsensitive) || value == u"1";
    };
    // Both options must be on before the user may choose another period; otherwise the loaded one
    // stands.
    period.setEnabled(optionOn("AllowMultiplePeriods") && optionOn("UserIsMultiple"));
    // Remembered so that after saving, only a real change of the check box touches the default
    // batch. For a new batch the box starts ticked.
    const bool wasDefault = !newBatch && values.ID == DefaultBatchID;
    dialog.cbBatchDefault->setChecked(newBatch || wasDefault);
    BeforeShowBatchEditForm(dialog, values, newBatch);
    // Runs on the edited values before they are saved. `stored` is a copy of the period as loaded,
    // so ChangeBatchPeriod is asked only when an existing batch moves to another period; if it
    // refuses, the extras are not taken over either.
    dialog.BeforeSave = [this, &dialog, newBatch, stored = values.Period](TBatchValues& edited) {
        if (!newBatch && edited.Period != stored && !ChangeBatchPeriod(edited.Period))
            return false;
        StoreBatchEditExtras(dialog, edited);
        return true;
    };
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int id = dialog.SavedBatchID();
    ResetBatches();
    LocateBatch(id);
    // For a new batch an unticked box leaves the present default alone. For an edited batch only a
    // change counts: ticking makes it the default, unticking removes the default.
    if (newBatch ? dialog.cbBatchDefault->isChecked() : dialog.cbBatchDefault->isChecked() != wasDefault)
        SetDefaultBatch(dialog.cbBatchDefault->isChecked());
    if (newBatch) {
        NewBatchCreated = true;
        // Reduces the selection to the new batch, so that a following action on the selected
        // batches does not include earlier ones.
        BatchGRD->clearSelection();
        LocateBatch(id);
        BatchGRD->selectRow(BatchGRD->currentIndex().row());
    }
    DisplayTransactions(true);
}

// Closes or reopens all selected batches. The state of the current batch decides the direction for
// the whole selection: if it is open, the selected batches are closed.
void TCustomBatchNGoForm::ReconcileBTNClick() {
    const TBatchRow* current = CurrentBatch();
    const QList<int> ids = SelectedBatchIDs();
    if (!current || ids.isEmpty())
        throw EDatabaseError(QStringLiteral("No batch(es) selected"));
    const bool closing = !current->Closed;
    // Handed to BeforeReopenBatch, which may set it to allow a batch of a closed period to be
    // reopened.
    bool allowClosedPeriod = false;
    if (!closing && !BeforeReopenBatch(*current, allowClosedPeriod))
        return;
    if (ids.size() > 1 &&
        MessageDlg((closing ? QStringLiteral("Close ") : QStringLiteral("Open ")) + QString::number(ids.size()) +
                       QStringLiteral(" selected batches?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    // The payment screen's pending, unsaved transaction keeps its batch open.
    int pendingBatch = 0;
    TCustDuesActivityForm* payment = TCustDuesActivityForm::FindDuesActivityForm();
    int paymentBatch = 0;
    if (payment) {
        // An inactive dataset or a missing field gives batch 0, which stands for "none" below.
        TField* field = Engine().TransactionBDS.Active()
                            ? Engine().TransactionBDS.FindField(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))
                            : nullptr;
        paymentBatch = field ? field->AsInteger() : 0;
        // Counts as pending only when closing, with the Save button enabled and changes present in
        // the engine.
        if (closing && payment->SaveButton->isEnabled() && Engine().ChangesMade())
            pendingBatch = paymentBatch;
    }
    // Copied now because `current` points into batches_, which both the error path and the normal
    // path reload.
    const int keep = current->ID;
    int changed = 0;
    try {
        // The edition's closing rules: a batch that may not close yet stays open.
        QList<int> allowed;
        // CanCloseBatch is asked for each batch when closing; reopening takes the selection over
        // unfiltered.
        for (int id : ids)
            if (!closing || CanCloseBatch(id))
                allowed << id;
        // An invalid date takes the place of the first open period when the hook has allowed a
        // closed period.
        changed = TBatchList(Database()).SetClosed(allowed, closing, allowClosedPeriod ? QDate() : FirstOpenPeriodDate,
                                                   pendingBatch, QDateTime::currentDateTime());
    } catch (...) {
        // The list is read again before the error goes on to ShowErrors, so the grid shows what
        // the database holds and not the state before the attempt.
        ResetBatches();
        LocateBatch(keep);
        throw;
    }
    ResetBatches();
    LocateBatch(keep);
    DisplayTransactions(false);
    // The payment screen is touched only when at least one batch was closed and the batch it shows
    // was among those selected.
    if (changed > 0 && closing && payment && paymentBatch != 0 && ids.contains(paymentBatch))
        payment->OpenTransActionAndDetails(-2);
}

// Moves the current transaction to a batch chosen from MoveTargets. In large mode there is no row
// to point at, so the user is first sent to the Display button.
void TCustomBatchNGoForm::MoveTransBtnClick() {
    if (TransMode == tmLarge) {
        MessageDlg(QStringLiteral("No transactions are visible.  Please use the display button to force display of "
                                  "transactions.  Select the transaction to be moved, and then press the \"Move Trans\" "
                                  "button."),
                   mtInformation, mbOK);
        return;
    }
    const int row = TransactionGrid->currentIndex().row();
    if (trans_.isEmpty() || row < 0)
        throw EDatabaseError(QStringLiteral("No Transaction to move"));
    if (batches_.size() < 2)
        throw EDatabaseError(QStringLiteral("No Batch to move transaction to"));
    const int source = CurrentBatchID();
    TBatchList list(Database());
    const QList<TBatchRow> targets = MoveTargets(source);
    int target = -1;
    // When set, this function replaces the input dialog. Both ways leave -1 if nothing was chosen,
    // which ends the move.
    if (ChooseMoveTarget) {
        target = ChooseMoveTarget(targets);
    } else {
        QStringList names;
        for (const TBatchRow& t : targets)
            names << t.Code + QStringLiteral("  (") + t.Owner + u')';
        bool ok = false;
        const QString picked = QInputDialog::getItem(this, QStringLiteral("Select New Batch for Transaction"),
                                                     QStringLiteral("Batch Name:"), names, 0, false, &ok);
        // The names were built in the order of `targets`, so the position of the picked text is
        // also the position of its batch.
        if (ok && names.contains(picked))
            target = targets[names.indexOf(picked)].ID;
    }
    if (target == -1)
        return;
    // The choice is only a key, while ValidateTransactionMove needs the whole row of the target
    // batch.
    const auto picked = std::find_if(targets.begin(), targets.end(), [target](const TBatchRow& t) { return t.ID == target; });
    if (picked != targets.end() && CurrentBatch() && !ValidateTransactionMove(trans_[row], *CurrentBatch(), *picked))
        return;
    list.MoveTransaction(trans_[row], source, target);
    // Reloads both lists, since source and target batch have changed.
    bbRefreshClick();
}

void TCustomBatchNGoForm::DeleteBatchBTNClick() {
    const TBatchRow* current = CurrentBatch();
    if (!current)
        return;
    const int id = current->ID;
    TBatchList list(Database());
    // Counted in the database rather than taken from trans_, which is empty for a large batch
    // although it has transactions.
    const int count = list.TransactionCount(id);
    if (count == 0) {
        if (MessageDlg(QStringLiteral("Are you sure you want to delete this Batch?"), mtConfirmation, mbYesNo) != mrYes)
            return;
    } else {
        // Only Yes deletes: closing the warning is not a yes.
        if (MessageDlg(QStringLiteral("You have chosen to delete a batch that contains transactions.\rIf you proceed, "
                                      "all transactions that can be deleted wil be. \rHowever, it is likely that some "
                                      "transactions can not be deleted because they are blocked by more recent "
                                      "transactions\r\rProceed with deleting as many transactions as possible?"),
                       mtWarning, mbYesNo) != mrYes)
            return;
        // A second question from 501 transactions on; a batch of exactly 500 gets only the first.
        if (count > 500 &&
            MessageDlg(QStringLiteral("You are attempting to delete ") + QString::number(count) +
                           QStringLiteral(" transactions.  This could take a long time.  Proceed?"),
                       mtWarning, mbYesNo) != mrYes)
            return;
        // A visible payment screen is closed first; the run needs none.
        if (TCustDuesActivityForm* payment = TCustDuesActivityForm::FindDuesActivityForm())
            payment->close();
        TBatchDeleteForm run(Engine(), Database(), id, this);
        run.exec();
    }
    // Reached on both paths: directly for a batch without transactions, and after the deletion run
    // for one that had some.
    list.DeleteEmptyBatch(id);
    // If the batch is gone, FillBatchGrid falls back to the first row, and the next line loads the
    // transactions of that one.
    ResetBatches();
    DisplayTransactions(true);
}

void TCustomBatchNGoForm::InsertTransBTNClick(bool repeat) {
    // A second click that arrives while the payment screen is still being opened is dropped.
    if (antiInsertRace_)
        return;
    antiInsertRace_ = true;
    // The destructor clears the flag on every way out, exceptions included; otherwise one failure
    // would leave the insert buttons without effect.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{antiInsertRace_};
    const int id = CurrentBatchID();
    if (id == -1)
        return;
    // The cast gives null both when no form came back and when it is of another type, so one test
    // covers both.
    auto* payment = qobject_cast<TCustDuesActivityForm*>(TFormUtility::ShowForm(QStringLiteral("TDuesActivityForm")));
    if (!payment)
        throw EDatabaseError(QStringLiteral("The payment screen is not in this build."));
    // For an insert this option decides the second argument of OpenBatch; EditTransBTNClick passes
    // true.
    const QString reset_ = Engine().OptionValue ? Engine().OptionValue(QStringLiteral("ResetLastBatchOnTransInsert")) : QString();
    payment->OpenBatch(id, reset_.startsWith(u'T', Qt::CaseInsensitive));
    // The batch is open by now, so the transaction started by either call belongs to it.
    if (repeat)
        payment->PriorMemberBtnClick();
    else
        payment->NewTransButtonClick(InsertTransBTN);
}

void TCustomBatchNGoForm::EditTransBTNClick() {
    const int trans = CurrentTransID();
    if (trans == -1)
        return;
    const int row = TransactionGrid->currentIndex().row();
    // The hook can veto the display; it has the row as loaded in the grid.
    if (row >= 0 && row < trans_.size() && !BeforeShowTransaction(trans_[row]))
        return;
    auto* payment = qobject_cast<TCustDuesActivityForm*>(TFormUtility::ShowForm(QStringLiteral("TDuesActivityForm")));
    if (!payment)
        throw EDatabaseError(QStringLiteral("The payment screen is not in this build."));
    // The batch is opened first, then the transaction within it.
    payment->OpenBatch(CurrentBatchID(), true);
    payment->OpenTransActionAndDetails(trans);
}

void TCustomBatchNGoForm::bbDisplayClick() {
    if (MessageDlg(QStringLiteral("This could take some time, continue?"), mtWarning, mbYesNo) != mrYes)
        return;
    // The raised limit is not tied to this batch: it holds for the others too, until
    // LoadPeriodSettings reads the option again.
    TransactionDisplayLimit = 999999;
    DisplayTransactions(true);
}

void TCustomBatchNGoForm::ModifyButtonClick() {
    // The dialog works on the record this screen filters by, so the ResetBatches call below sees
    // the new choice.
    FBatchSelectionDlg->Record = Preferences;
    // Installed once. The option form is looked up at each call, so without one the value is not
    // passed on and no error arises.
    if (!FBatchSelectionDlg->SetOption)
        FBatchSelectionDlg->SetOption = [](const QString& name, const QString& value) {
            if (TMainOptionForm* options = GlobalMainOptionForm())
                if (TtvnNoFormOptionItem* item = options->Options ? options->Options->OptionByName(name) : nullptr)
                    item->SetAsString(value);
        };
    FBatchSelectionDlg->LoadFromRecord(*Preferences, FirstOpenPeriodDate, LastOpenPeriodDate);
    FBatchSelectionDlg->exec();
    // Runs whatever the dialog's result was; after a cancelled dialog it amounts to a refresh.
    ResetBatches();
    ShowBatchSelection();
    DisplayTransactions(true);
}

void TCustomBatchNGoForm::bbRefreshClick() {
    // Both keys are read before the reload, while the row numbers still match the lists. A
    // transaction that is no longer present is simply not selected again.
    const int keep = CurrentBatchID();
    const int keepTrans = CurrentTransID();
    ResetBatches();
    LocateBatch(keep);
    DisplayTransactions(true);
    for (int row = 0; row < trans_.size(); ++row)
        if (trans_[row].ID == keepTrans)
            TransactionGrid->selectRow(row);
}

// Puts the filter of the batch list into the lookup dialog's criteria: a field name, then "=" for
// an exact value, "+" for the lower and "-" for the upper bound. The restriction to the user's own
// batches is missing here because FindBatchBTNClick passes it as a parameter.
QStringList TCustomBatchNGoForm::FindBatchCriteria() const {
    const TPermissionRecord& p = *Preferences;
    QStringList lines;
    if (p.OpenBatchesOnlyPreference)
        lines << QStringLiteral("RECONCILED=F");
    if (p.BatchDateRestriction)
        lines << QStringLiteral("Batch_Date+") + ShortDate(p.FromBatchDate) << QStringLiteral("Batch_Date-") + ShortDate(p.TobatchDate);
    switch (p.UserPeriodPreference) {
    case prWorking: lines << QStringLiteral("Batch_Period=") + ShortDate(WorkingPeriodDate); break;
    case prSelected: lines << QStringLiteral("Batch_Period=") + ShortDate(p.PreferredPeriod); break;
    case prOpen:
        lines << QStringLiteral("Batch_Period+") + ShortDate(FirstOpenPeriodDate)
              << QStringLiteral("Batch_Period-") + ShortDate(LastOpenPeriodDate);
        break;
    default: break;
    }
    return lines;
}

void TCustomBatchNGoForm::NewMemberBtnClick() { Engine().CreateANewMemberWithMemberEnterForm(false, false); }

void TCustomBatchNGoForm::BatchDetailsBTNClick() {
    const TBatchRow* batch = CurrentBatch();
    if (!batch)
        throw EDatabaseError(QStringLiteral("No batch present"));
    MessageDlg(TBatchDetails::Read(Database(), batch->ID).Message(batch->Code), mtInformation, mbOK);
}

void TCustomBatchNGoForm::FindBatchBTNClick() {
    FindBatchDlg->SetExtraFieldValues(FindBatchCriteria());
    const bool mine = Preferences->MyBatchesOnlyPreference;
    // Installed anew for each search, so the present preference counts. DoSubQuery receives T or F
    // and the two others the user id; a name the query does not have is skipped.
    FindBatchDlg->OnBeforeSearch = [this, mine](QObject*, TDataSet&, QStringList&, TParams& params, bool&) {
        for (const char* name : {"DoSubQuery", "CURRENT_USER", "OWNER_USER"})
            if (TParam* param = params.FindParam(QString::fromLatin1(name)))
                param->SetAsString(QString::fromLatin1(name) == u"DoSubQuery" ? (mine ? QStringLiteral("T") : QStringLiteral("F"))
                                                                              : UserId);
    };
    // Stays -1 when no record is chosen or the record lacks the key field, and then nothing
    // happens.
    int chosen = -1;
    FindBatchDlg->OnAfterRecordSelection = [&chosen](QObject*, TDataSet& row) {
        if (TField* key = row.FindField(QStringLiteral("TRANSACTION_BATCH_TABLE_ID")))
            chosen = key->AsInteger();
    };
    if (FindBatchDlg->Execute() && chosen != -1)
        FindBatchFound(chosen);
}

void TCustomBatchNGoForm::FindBatchFound(int batchId) {
    // Only listed batches can be found, so a batch outside the present filter ends in this
    // message.
    if (!LocateBatch(batchId))
        throw EDatabaseError(QStringLiteral("Unable to find batch"));
    ScrollDelayFired();
    BatchGRD->setFocus();
    // Clears a multiple selection that ScrollDelayFired has kept, so that only the found batch
    // remains selected.
    BatchGRD->clearSelection();
    BatchGRD->selectRow(BatchGRD->currentIndex().row());
}

// Asked for each selected batch before closing. A derived screen returns false to keep that batch
// open while the others close.
bool TCustomBatchNGoForm::CanCloseBatch(int) { return true; }

// Called for the current batch only, before any question is asked. An override can accept a closed
// period by setting the second parameter and returning true.
bool TCustomBatchNGoForm::BeforeReopenBatch(const TBatchRow& batch, bool&) {
    if (batch.Period.isValid() && batch.Period < FirstOpenPeriodDate) {
        MessageDlg(TBatchList::ClosedPeriodMessage(batch.Period), mtInformation, mbOK);
        return false;
    }
    return true;
}

QList<TBatchRow> TCustomBatchNGoForm::MoveTargets(int sourceId) { return TBatchList(Database()).MoveTargets(sourceId); }

// Asked after the target was chosen and before anything is written; false ends the move without a
// message from this screen.
bool TCustomBatchNGoForm::ValidateTransactionMove(const TBatchTransRow&, const TBatchRow&, const TBatchRow&) { return true; }

bool TCustomBatchNGoForm::BeforeShowTransaction(const TBatchTransRow&) { return true; }

// The counterpart of StoreBatchEditExtras: this hook prepares extra controls before the dialog
// opens, and the other carries their values into the batch before it is saved.
void TCustomBatchNGoForm::BeforeShowBatchEditForm(TCustomBatchNewForm&, const TBatchValues&, bool) {}

void TCustomBatchNGoForm::StoreBatchEditExtras(TCustomBatchNewForm&, TBatchValues&) {}

// Asked only when an existing batch was given another period; false stops the BeforeSave step.
bool TCustomBatchNGoForm::ChangeBatchPeriod(const QDate&) { return true; }

// Hands the search the keys of the listed batches together with the filter that produced them, so
// it can work within the same view. Without a current batch the fields for it keep their defaults.
void TCustomBatchNGoForm::FindTransBtnClick() {
    TTransSearchBatches batches;
    for (const TBatchRow& row : batches_)
        batches.IDs << row.ID;
    if (const TBatchRow* current = CurrentBatch()) {
        batches.CurrentID = current->ID;
        batches.CurrentCode = current->Code;
    }
    TTransSearchScope scope;
    scope.Preferences = *Preferences;
    scope.User = UserId;
    scope.WorkingPeriod = WorkingPeriodDate;
    scope.FirstOpenPeriod = FirstOpenPeriodDate;
    scope.LastOpenPeriod = LastOpenPeriodDate;
    scope.EncodeMemberID = ProgramTransSearchScope(Engine()).EncodeMemberID;
    FindTransaction(batches, scope, [this](int trans, int batch, bool show) { DoOnTransactionFound(trans, batch, show); },
                    this);
}

void TCustomBatchNGoForm::DoOnTransactionFound(int transId, int batchId, bool showTransaction) {
    if (!LocateBatch(batchId))
        throw EDatabaseError(QStringLiteral("Unable to find batch"));
    // Loads the transactions at once, since the loop below needs them. For a large batch trans_
    // stays empty and no row is selected, but the transaction can still be shown by its key.
    ScrollDelayFired();
    for (int row = 0; row < trans_.size(); ++row)
        if (trans_[row].ID == transId)
            TransactionGrid->selectRow(row);
    if (showTransaction)
        GetFormRecord(QStringLiteral("SEARCH"), {QStringLiteral("TRANSACTION_BATCH_TABLE_ID=%1").arg(batchId),
                                                 QStringLiteral("TRANSACTION_TABLE_ID=%1").arg(transId)});
}

void TCustomBatchNGoForm::GetFormRecord(const QString& action, const QStringList& valueList) {
    // Finds a number in "NAME=value" pairs, ignoring case and surrounding blanks:
    // "Transaction_Table_ID = 42" gives 42. A matching pair without a readable number is passed
    // over, and the error is thrown only when no pair fits.
    const auto value = [&valueList](const QString& name) {
        for (const QString& pair : valueList)
            if (pair.section(u'=', 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                bool ok = false;
                const int number = pair.section(u'=', 1).trimmed().toInt(&ok);
                if (ok)
                    return number;
            }
        throw EDatabaseError(QStringLiteral("Invalid search value"));
    };
    const QString upper = action.toUpper();
    if (upper == u"RECEIPT") {
        if (LocateBatch(value(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))))
            DisplayTransactions(true);
    } else if (upper == u"SEARCH") {
        // Both numbers are read before anything moves, so a missing one leaves the screen as it
        // was.
        const int batch = value(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"));
        const int trans = value(QStringLiteral("TRANSACTION_TABLE_ID"));
        // A batch that is not listed is passed over without a message, unlike in
        // DoOnTransactionFound.
        if (LocateBatch(batch)) {
            auto* payment =
                qobject_cast<TCustDuesActivityForm*>(TFormUtility::ShowForm(QStringLiteral("TDuesActivityForm")));
            if (payment) {
                payment->OpenBatch(batch, true);
                payment->OpenTransActionAndDetails(trans);
            }
        }
    } else {
        MessageDlg(QStringLiteral("Missing correct search field information."), mtError, mbOK);
    }
}
