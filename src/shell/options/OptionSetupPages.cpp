/*
 * Builds the controls of the option form's set-up pages and carries edits between them and the
 * four set-up objects that hold the data. The constructor only wires grids, navigators and
 * buttons; the lists are opened by OpenSystemDefaults, OpenBooks or RebuildGrievance. Number, card
 * and book rows stay pending until ApplyChanges writes them in one transaction. Grievance rows are
 * written by ApplyGrievance or at the next RebuildGrievance, and the re-sign periods by their own
 * dialog. The number displays are refilled from the set-up objects after a change, so the state
 * lives there and not in the widgets.
 */
#include "shell/options/OptionSetupPages.h"

#include "components/dialogs/GetMeANumber.h"
#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "db/access/TransactionScope.h"
#include "framework/forms/tvnScaledForm.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/options/OptionPages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An editable grid over a source with a navigator that inserts, deletes and posts.
TtvnDBGrid* EditableGrid(QWidget* parent, TDataSource* source, const QString& name) {
    auto* grid = new TtvnDBGrid(parent);
    grid->setObjectName(name);
    grid->SetDataSource(source);
    grid->SetReadOnly(false);
    grid->setMinimumHeight(120);
    return grid;
}

// Grid and navigator share one source, so the buttons act on the row the grid shows. Both end up
// as children of the returned box; the destructor of TOptionSetupPages relies on that to find a
// grid's navigator through the grid's parent.
QWidget* GridWithNavigator(QWidget* parent, TtvnDBGrid* grid, TDataSource* source) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* navigator = new TtvnDBNavigator(box);
    // The name follows the grid's, so the grid must be named before this call: "StepGrid" gives
    // "StepGridNavigator".
    navigator->setObjectName(grid->objectName() + QStringLiteral("Navigator"));
    navigator->SetDataSource(source);
    navigator->SetVisibleButtons(TtvnButtonSet{nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbPost, nbCancel});
    grid->setParent(box);
    column->addWidget(navigator);
    column->addWidget(grid, 1);
    return box;
}

// The scheduled re-sign periods in an editor of their own: OK writes them, Cancel drops them.
class TResignPeriodsDlg : public TScaledForm {
public:
    // source_ points at periods_, so periods_ must stay declared before it: members are built in
    // that order and destroyed in reverse.
    explicit TResignPeriodsDlg(TDatabase& database, QWidget* parent) : TScaledForm(parent), database_(database), source_(&periods_) {
        setObjectName(QStringLiteral("ResignPeriodsDlg"));
        setWindowTitle(QStringLiteral("Re-Sign Periods"));
        periods_.SetDatabaseName(database.DatabaseName);
        periods_.SetSQL({QStringLiteral("select * from re_sign_period_info")});
        periods_.Open();
        Grid = EditableGrid(this, &source_, QStringLiteral("ResignPeriodGrid"));
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(GridWithNavigator(this, Grid, &source_), 1);
        layout->addLayout(buttons);
        resize(520, 360);
        connect(ok, &QPushButton::clicked, this, [this] {
            try {
                // A row still being typed is posted first, so that ApplyChanges includes it.
                if (periods_.State() == dsEdit || periods_.State() == dsInsert)
                    periods_.Post();
                TTransactionScope scope(database_);
                periods_.ApplyChanges(0, false);
                scope.Commit();
                // Reached only after the commit. If posting, writing or committing throws, the
                // message is shown and the dialog stays open.
                accept();
            } catch (const std::exception& e) {
                MessageDlg(ExceptionMessage(e), mtError, mbOK);
            }
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    // Members are destroyed before the base class deletes the child widgets, so the grid must drop
    // source_ while it still exists.
    ~TResignPeriodsDlg() override { Grid->SetDataSource(nullptr); }
    TtvnBatchSQLDataset& Periods() { return periods_; }
    TtvnDBGrid* Grid;

private:
    TDatabase& database_;
    TtvnBatchSQLDataset periods_;
    TDataSource source_;
};

}  // namespace

TOptionSetupPages::TOptionSetupPages(TDatabase& database, TOptionPageBuilder& pages, QWidget* form)
    : QObject(form), database_(database), pages_(pages), form_(form), nextNumbers_(database), cardRanges_(database),
      books_(database), grievance_(database) {
    // Makes a source owned by this object and returns a plain pointer for the widgets. The pointer
    // stays valid when the vector grows, because only the unique_ptr moves and not the
    // TDataSource.
    auto source = [this](TDataSet* data) {
        sources_.push_back(std::make_unique<TDataSource>(data));
        return sources_.back().get();
    };

    // --- next numbers
    QGroupBox* numbers = pages_.Group(OptionPage::Receipts, QStringLiteral("Next Numbers"));
    for (TNextNumberKind kind : {TNextNumberKind::Receipt, TNextNumberKind::Transaction, TNextNumberKind::Grievance}) {
        // The kind doubles as the index into the label and button arrays, which have three places,
        // so its values must stay within 0 to 2.
        const size_t i = size_t(kind);
        auto* row = new QWidget(numbers);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        NextNumberLabels[i] = new QLabel(row);
        NextNumberLabels[i]->setObjectName(nextNumbers_.Number(kind).Generator + QStringLiteral("Label"));
        NextNumberButtons[i] = new QPushButton(QStringLiteral("Modify..."), row);
        NextNumberButtons[i]->setObjectName(nextNumbers_.Number(kind).Generator + QStringLiteral("Button"));
        line->addWidget(NextNumberLabels[i], 1);
        line->addWidget(NextNumberButtons[i]);
        pages_.AddRow(numbers, row, nextNumbers_.Number(kind).Title + u':');
        // The kind is captured by value because the loop variable is gone when the button is
        // clicked.
        connect(NextNumberButtons[i], &QPushButton::clicked, this, [this, kind] { ModifyNextNumber(kind); });
    }

    // --- card ranges and recycled card numbers
    QGroupBox* cards = pages_.Group(OptionPage::Receipts, QStringLiteral("Card Number Ranges"));
    TDataSource* ranges = source(&cardRanges_.Ranges());
    CardRangeGrid = EditableGrid(cards, ranges, QStringLiteral("CardRangeGrid"));
    pages_.AddRow(cards, GridWithNavigator(cards, CardRangeGrid, ranges));
    auto* next = new QWidget(cards);
    auto* nextLine = new QHBoxLayout(next);
    nextLine->setContentsMargins(0, 0, 0, 0);
    NextCardNumberEdit = new QLineEdit(next);
    NextCardNumberEdit->setObjectName(QStringLiteral("NextCardNumberEdit"));
    // Typing here is blocked so that a new number goes through ModifyNextCardNumber, where
    // SetNextCardNumber can refuse it.
    NextCardNumberEdit->setReadOnly(true);
    NextCardNumberButton = new QToolButton(next);
    NextCardNumberButton->setObjectName(QStringLiteral("NextCardNumberButton"));
    NextCardNumberButton->setText(QStringLiteral("..."));
    nextLine->addWidget(NextCardNumberEdit, 1);
    nextLine->addWidget(NextCardNumberButton);
    pages_.AddRow(cards, next, QStringLiteral("Next card number:"));
    connect(NextCardNumberButton, &QToolButton::clicked, this, [this] { ModifyNextCardNumber(); });
    // The next card number belongs to the current range row, so it is shown anew whenever the
    // cursor moves to another range.
    cardRanges_.Ranges().AfterScroll = [this](TDataSet&) { ShowNextCardNumber(); };
    QGroupBox* recycled = pages_.Group(OptionPage::Receipts, QStringLiteral("Recycled Card Numbers"));
    TDataSource* reuse = source(&cardRanges_.Recycled());
    RecycledGrid = EditableGrid(recycled, reuse, QStringLiteral("RecycledGrid"));
    pages_.AddRow(recycled, GridWithNavigator(recycled, RecycledGrid, reuse));

    // --- referral books
    QGroupBox* names = pages_.Group(OptionPage::ReferralBooks, QStringLiteral("Book Names"));
    // This source belongs to books_ and is therefore not added to sources_; the step, event and
    // article sources of grievance_ are used in the same way.
    BookNameGrid = EditableGrid(names, &books_.BookNameSource(), QStringLiteral("BookNameGrid"));
    pages_.AddRow(names, GridWithNavigator(names, BookNameGrid, &books_.BookNameSource()));
    BookFlagsButton = new QPushButton(QStringLiteral("Flags..."), names);
    BookFlagsButton->setObjectName(QStringLiteral("BookFlagsButton"));
    pages_.AddRow(names, BookFlagsButton);
    connect(BookFlagsButton, &QPushButton::clicked, this, [this] { EditBookFlags(); });
    // A new book name is typed first.
    books_.BookNames().AfterInsert = [this](TDataSet&) {
        const int column = BookNameGrid->ColumnOfFieldName(QStringLiteral("BOOK_NAME"));
        // If the grid has no BOOK_NAME column the current cell stays where it is, and the grid
        // still takes the focus.
        if (column >= 0)
            BookNameGrid->setCurrentIndex(BookNameGrid->model()->index(BookNameGrid->currentIndex().row(), column));
        BookNameGrid->setFocus();
    };
    QGroupBox* bookList = pages_.Group(OptionPage::ReferralBooks, QStringLiteral("Books"));
    TDataSource* bookSource = source(&books_.Books());
    BookGrid = EditableGrid(bookList, bookSource, QStringLiteral("BookGrid"));
    pages_.AddRow(bookList, GridWithNavigator(bookList, BookGrid, bookSource));
    QGroupBox* resign = pages_.Group(OptionPage::ReferralBooks, QStringLiteral("Re-Sign Periods"));
    ResignPeriodsButton = new QPushButton(QStringLiteral("Configure Re-Sign Periods"), resign);
    ResignPeriodsButton->setObjectName(QStringLiteral("ResignPeriodsButton"));
    pages_.AddRow(resign, ResignPeriodsButton);
    connect(ResignPeriodsButton, &QPushButton::clicked, this, [this] { ConfigureResignPeriods(); });

    // --- grievance procedures
    QGroupBox* procedures = pages_.Group(OptionPage::Grievance, QStringLiteral("Grievance Procedures"));
    auto* box = new QWidget(procedures);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    ContractPanel = new QWidget(box);
    auto* contractLine = new QHBoxLayout(ContractPanel);
    contractLine->setContentsMargins(0, 0, 0, 0);
    contractLine->addWidget(new QLabel(QStringLiteral("Contract:"), ContractPanel));
    ContractCombo = new QComboBox(ContractPanel);
    ContractCombo->setObjectName(QStringLiteral("ContractCombo"));
    contractLine->addWidget(ContractCombo, 1);
    boxLayout->addWidget(ContractPanel);
    GrievancePages = new QTabWidget(box);
    GrievancePages->setObjectName(QStringLiteral("GrievancePages"));
    auto* steps = new QWidget(GrievancePages);
    auto* stepsLayout = new QVBoxLayout(steps);
    StepGrid = EditableGrid(steps, &grievance_.StepSource(), QStringLiteral("StepGrid"));
    stepsLayout->addWidget(new QLabel(QStringLiteral("Steps"), steps));
    stepsLayout->addWidget(GridWithNavigator(steps, StepGrid, &grievance_.StepSource()));
    EventGrid = EditableGrid(steps, &grievance_.EventSource(), QStringLiteral("EventGrid"));
    stepsLayout->addWidget(new QLabel(QStringLiteral("Events of the step"), steps));
    stepsLayout->addWidget(GridWithNavigator(steps, EventGrid, &grievance_.EventSource()));
    TDataSource* details = source(&grievance_.Details());
    DetailGrid = EditableGrid(steps, details, QStringLiteral("DetailGrid"));
    stepsLayout->addWidget(new QLabel(QStringLiteral("Details of the event"), steps));
    stepsLayout->addWidget(GridWithNavigator(steps, DetailGrid, details));
    GrievancePages->addTab(steps, QStringLiteral("Procedure Set-up"));
    auto* articles = new QWidget(GrievancePages);
    auto* articlesLayout = new QVBoxLayout(articles);
    ArticleGrid = EditableGrid(articles, &grievance_.ArticleSource(), QStringLiteral("ArticleGrid"));
    articlesLayout->addWidget(new QLabel(QStringLiteral("Articles"), articles));
    articlesLayout->addWidget(GridWithNavigator(articles, ArticleGrid, &grievance_.ArticleSource()));
    TDataSource* sections = source(&grievance_.Sections());
    SectionGrid = EditableGrid(articles, sections, QStringLiteral("SectionGrid"));
    articlesLayout->addWidget(new QLabel(QStringLiteral("Sections of the article"), articles));
    articlesLayout->addWidget(GridWithNavigator(articles, SectionGrid, sections));
    GrievancePages->addTab(articles, QStringLiteral("Articles and Sections"));
    boxLayout->addWidget(GrievancePages, 1);
    pages_.AddRow(procedures, box);
    // The activated signal comes only from a choice by the user. Filling the combo or setting its
    // index in code does not emit it, so RebuildGrievance does not set the contract again by
    // accident.
    connect(ContractCombo, &QComboBox::activated, this, [this](int index) { GrievanceContractChosen(index); });
}

TOptionSetupPages::~TOptionSetupPages() {
    // The grids and navigators let go of the sources before the lists go.
    for (TtvnDBGrid* grid : {CardRangeGrid, RecycledGrid, BookNameGrid, BookGrid, StepGrid, EventGrid, DetailGrid, ArticleGrid, SectionGrid})
        grid->SetDataSource(nullptr);
    // The navigator is the grid's sibling in the box made by GridWithNavigator, hence the search
    // from the parent.
    for (TtvnDBGrid* grid : {CardRangeGrid, RecycledGrid, BookNameGrid, BookGrid, StepGrid, EventGrid, DetailGrid, ArticleGrid, SectionGrid})
        if (auto* navigator = grid->parentWidget()->findChild<TtvnDBNavigator*>())
            navigator->SetDataSource(nullptr);
    // The callback is removed before the close, so that no scroll event calls ShowNextCardNumber
    // while this object is being taken down.
    cardRanges_.Ranges().AfterScroll = nullptr;
    cardRanges_.Close();
    books_.Close();
    grievance_.Close();
}

// --- opening and closing

void TOptionSetupPages::OpenSystemDefaults(bool userIsSysdba) {
    userIsSysdba_ = userIsSysdba;
    nextNumbers_.Read();
    ShowNextNumbers();
    cardRanges_.Open();
    ShowNextCardNumber();
    OpenBooks(userIsSysdba);
}

// Can be called without OpenSystemDefaults, so it keeps the administrator flag itself;
// EditBookFlags passes that flag on later. The FLAGS field is looked up after the open and skipped
// if the dataset has none.
void TOptionSetupPages::OpenBooks(bool userIsSysdba) {
    userIsSysdba_ = userIsSysdba;
    books_.Open();
    // The flags are for the database administrator; others see the number only.
    if (TField* flags = books_.BookNames().FindField(QStringLiteral("FLAGS")))
        flags->SetReadOnly(!userIsSysdba);
    BookFlagsButton->setEnabled(userIsSysdba);
    BookFlagsButton->setToolTip(userIsSysdba ? QString() : QStringLiteral("Flags should only be set by Ostrivo Support"));
}

void TOptionSetupPages::CloseLists() {
    cardRanges_.Close();
    books_.Close();
    // With the ranges closed this empties the number and disables its button.
    ShowNextCardNumber();
}

void TOptionSetupPages::ShowNextNumbers() {
    for (TNextNumberKind kind : {TNextNumberKind::Receipt, TNextNumberKind::Transaction, TNextNumberKind::Grievance}) {
        // Shows NewNext, the value held in memory, so a number that was modified but not yet
        // written already appears here. A number that is not known cannot be modified.
        const TNextNumber& number = nextNumbers_.Number(kind);
        NextNumberLabels[size_t(kind)]->setText(number.Known ? QString::number(number.NewNext) : QStringLiteral("(not available)"));
        NextNumberButtons[size_t(kind)]->setEnabled(number.Known);
    }
}

void TOptionSetupPages::ShowNextCardNumber() {
    // NextCardNumber is asked only while the lists are active. The optional itself is tested, not
    // its value, so a next number of 0 is shown as "0" while no number leaves the field empty.
    const std::optional<qint64> next = cardRanges_.Active() ? cardRanges_.NextCardNumber() : std::nullopt;
    NextCardNumberEdit->setText(next ? QString::number(*next) : QString());
    NextCardNumberButton->setEnabled(bool(next));
}

// --- handlers

void TOptionSetupPages::ModifyNextNumber(TNextNumberKind kind) {
    TNextNumber& number = nextNumbers_.Number(kind);
    if (!number.Known)
        return;
    int value = int(number.NewNext);
    // The user may enter 0 to 99999999. A false result means the dialog was cancelled, and NewNext
    // keeps its value.
    if (!GetMeANumber(value, 0, 99999999, false, false, true, number.Prompt, number.Title, 0))
        return;
    // Changes memory only; the generator is moved by nextNumbers_.Write() in ApplyChanges.
    number.NewNext = value;
    ShowNextNumbers();
}

void TOptionSetupPages::ModifyNextCardNumber() {
    // Works on the range row the cursor is on and does nothing when that row yields no next
    // number.
    const std::optional<qint64> next = cardRanges_.NextCardNumber();
    if (!next)
        return;
    int value = int(*next);
    if (!GetMeANumber(value, 0, 9999999, false, false, true, QStringLiteral("Enter next card number to be issued in this range:"),
                      QStringLiteral("Next Card Number"), 0))
        return;
    try {
        cardRanges_.SetNextCardNumber(value);
    } catch (const EDatabaseError& e) {
        MessageDlg(e.Message(), mtError, mbOK);
    }
    // Runs after a refusal too, so the field shows the number cardRanges_ really holds and not the
    // one that was typed.
    ShowNextCardNumber();
}

// Errors end here in a message, because Qt does not support exceptions leaving a slot. The other
// handlers that catch std::exception do so for the same reason.
void TOptionSetupPages::EditBookFlags() {
    try {
        books_.EditFlags(userIsSysdba_);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

void TOptionSetupPages::ConfigureResignPeriods() {
    try {
        // Built inside the try because the constructor already opens the query. The result of
        // ShowModal is not needed: OK has saved the rows in the dialog's own transaction, so a
        // later failure of ApplyChanges does not undo them.
        TResignPeriodsDlg dialog(database_, form_);
        dialog.ShowModal();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

void TOptionSetupPages::ResignMethodChanged(bool scheduled) { ResignPeriodsButton->setEnabled(scheduled); }

void TOptionSetupPages::RebuildGrievance(int mode) {
    // Pending rows are written before Open loads the lists for the new mode. If writing them
    // throws, the old mode and its rows stay in place and the error goes to the caller.
    if (grievance_.Active() && grievance_.HasPendingRows())
        grievance_.ApplyPending();
    grievance_.Open(mode);
    // The mode is read back from grievance_ instead of using the argument, so the panel follows
    // the mode actually opened.
    ContractPanel->setVisible(grievance_.Mode() == 1);
    ContractCombo->clear();
    TQuery& contracts = grievance_.Contracts();
    for (contracts.First(); !contracts.Eof(); contracts.Next()) {
        const QString code = contracts.FieldByName(QStringLiteral("CONTRACT_CODE"))->AsString();
        // The code is both text and item data; findData and itemData work on the data.
        ContractCombo->addItem(code, code);
    }
    // The loop left the contracts at their end, so the cursor is put back on the first row.
    contracts.First();
    // If the current contract code is not in the list, findData gives -1 and the combo shows no
    // selection.
    ContractCombo->setCurrentIndex(ContractCombo->findData(grievance_.ContractCode()));
    GrievancePages->setCurrentIndex(0);
}

void TOptionSetupPages::GrievanceContractChosen(int index) {
    try {
        grievance_.SetContract(ContractCombo->itemData(index).toString());
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
        // The contract was not changed, so the combo goes back to the code grievance_ still uses.
        // Setting the index in code does not call this handler again.
        ContractCombo->setCurrentIndex(ContractCombo->findData(grievance_.ContractCode()));
    }
}

// Does nothing while the grievance set-up is closed. Errors are not caught here, so the caller
// learns that the rows were not written.
void TOptionSetupPages::ApplyGrievance() {
    if (grievance_.Active())
        grievance_.ApplyPending();
}

// --- writing

void TOptionSetupPages::ApplyChanges() {
    // Rows being edited are posted first: their own checks speak before anything is written.
    for (TtvnBatchSQLDataset* data : {&cardRanges_.Ranges(), &cardRanges_.Recycled(), &books_.BookNames(), &books_.Books()})
        if (data->Active() && (data->State() == dsEdit || data->State() == dsInsert))
            data->Post();
    // Checked after the posting, so that a row typed a moment ago counts as pending. With nothing
    // changed no transaction is started. A failed post has already left the method by now, before
    // anything was written.
    if (!nextNumbers_.AnyChanged() && !cardRanges_.CardNumberChangeMade && !cardRanges_.HasPendingRows() &&
        !books_.HasPendingRows())
        return;
    TTransactionScope scope(database_);
    try {
        // Both checks come before the first write, so a refused number stops the run while neither
        // rows nor generators have been touched.
        nextNumbers_.Check();
        cardRanges_.Check();
        cardRanges_.ApplyRows();
        books_.ApplyRows();
        // Generators move outside transactions: only once nothing can refuse any more.
        nextNumbers_.Write();
        cardRanges_.WriteGenerators();
        scope.Commit();
    } catch (...) {
        // A failing rollback is swallowed so that the caller receives the error that caused it,
        // through the rethrow below.
        try {
            scope.Rollback();
        } catch (...) {
            // the server discards what the rollback could not
        }
        // Must follow the rollback: the lists are read again and should show what the database
        // kept, not rows about to be undone.
        ReloadApplied();
        throw;
    }
    ShowNextNumbers();
    ShowNextCardNumber();
}

void TOptionSetupPages::ReloadApplied() {
    // A list whose rows were written before the failure shows again what the database kept; a list
    // that failed keeps its changes for another try.
    for (TtvnBatchSQLDataset* data : {&cardRanges_.Ranges(), &cardRanges_.Recycled(), &books_.BookNames(), &books_.Books()}) {
        // A change count above 0 marks a list whose rows are still unwritten; reopening it would
        // throw the user's edits away. For example, if the ranges were written and the book names
        // then failed, the ranges are reloaded and the book names are left alone.
        if (!data->Active() || data->ChangeCount() > 0)
            continue;
        // A list that cannot be reopened is passed over, so the remaining lists still get their
        // turn and the first error stays the one reported.
        try {
            data->Close();
            data->Open();
        } catch (const std::exception&) {
        }
    }
    ShowNextCardNumber();
}
