/*
 * Runs the transaction search dialog: it collects the criteria, searches, asks the user when the
 * matches call for it, and lets one row be chosen. The caller sets the scope and batch code, calls
 * Initialize, and after the dialog closes reads the chosen ids. A search goes from the fields
 * through the virtual AddCustomSQL to TTransactionSearch, whose verdict decides whether the form
 * closes at once or shows the list. The grid and rows_ are filled in the same order, so the grid's
 * current row is an index into rows_. Searches are also kept in a history that the two arrow
 * buttons step through.
 */
#include "entry/search/CustSearchTrans.h"

#include "db/access/NoBDESession.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Buttons in a QDialog are auto-default unless told otherwise, and one with the focus would then
// take the Enter key. Switching that off leaves Enter to the button set as default, which this
// form moves between Search and GoTo.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// The order has to match the cells built in ShowRows, and the constructor hides the key column by
// its index, 13. Inserting a column before it means changing all three places.
const QStringList& ResultColumns() {
    static const QStringList columns{
        QStringLiteral("Date"),      QStringLiteral("Last"),     QStringLiteral("First"),  QStringLiteral("MI"),
        QStringLiteral("Act Code"),  QStringLiteral("Empl. ID"), QStringLiteral("Batch"),  QStringLiteral("IO Code"),
        QStringLiteral("Trans. #"),  QStringLiteral("Receipt #"), QStringLiteral("Amount"), QStringLiteral("Card #"),
        QStringLiteral("SSN"),       QStringLiteral("MEMBER_TABLE_ID"), QStringLiteral("Check #")};
    return columns;
}

// Upper-cases what is typed, as the criteria are stored.
void UpperCase(QLineEdit* edit) {
    // textEdited fires for typing but not for setText, so the setText below does not call this
    // handler again. Text set by LoadCriteria does not pass through here either.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText moves the cursor to the end, so its place is put back. Typing "i" after "SM"
            // in "SMTH" leaves the cursor at 3, not at 5.
            const int pos = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(pos);
        }
    });
}

}  // namespace

TCustomSearchTransForm::TCustomSearchTransForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CustomSearchTransForm"));
    setWindowTitle(QStringLiteral("Search for a Transaction"));
    auto* outer = new QVBoxLayout(this);
    // The panel and its form layout have to exist before the first AddEdit call, which inserts
    // into that layout.
    FieldPanel = new QWidget(this);
    auto* form = new QFormLayout(FieldPanel);
    form->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(FieldPanel);
    QuickEdit = AddEdit("QuickEdit", QStringLiteral("SSN, Last Name or Card #"), 35);
    FirstnameEdit = AddEdit("FirstnameEdit", QStringLiteral("First Name"), 35);
    TransNumEdit = AddEdit("TransNumEdit", QStringLiteral("Transaction Number"), 35);
    ReceiptNumEdit = AddEdit("ReceiptNumEdit", QStringLiteral("Receipt Number"), 35);
    CheckNoEdit = AddEdit("CheckNoEdit", QStringLiteral("Check Number"), 35);

    rgBatchSelect = new QGroupBox(QStringLiteral("Search in:"), this);
    rgBatchSelect->setObjectName(QStringLiteral("rgBatchSelect"));
    auto* radios = new QVBoxLayout(rgBatchSelect);
    rbThisBatch = new QRadioButton(QStringLiteral("Batch: "), rgBatchSelect);
    rbThisBatch->setObjectName(QStringLiteral("rbThisBatch"));
    rbAllBatches = new QRadioButton(QStringLiteral("All Available Batches"), rgBatchSelect);
    rbAllBatches->setObjectName(QStringLiteral("rbAllBatches"));
    rbThisBatch->setChecked(true);
    radios->addWidget(rbThisBatch);
    radios->addWidget(rbAllBatches);
    outer->addWidget(rgBatchSelect);

    auto* history = new QHBoxLayout;
    history->addWidget(new QLabel(QStringLiteral("Use a previous search"), this));
    PriorSearchBtn = Button(this, "PriorSearchBtn", QStringLiteral("<"));
    NextSearchBtn = Button(this, "NextSearchBtn", QStringLiteral(">"));
    history->addWidget(PriorSearchBtn);
    history->addWidget(NextSearchBtn);
    history->addStretch(1);
    outer->addLayout(history);

    auto* checks = new QHBoxLayout;
    StayOpencbx = new QCheckBox(QStringLiteral("Stay Open"), this);
    StayOpencbx->setObjectName(QStringLiteral("StayOpencbx"));
    ShowTransCB = new QCheckBox(QStringLiteral("Edit Payment"), this);
    ShowTransCB->setObjectName(QStringLiteral("ShowTransCB"));
    ShowTransCB->setChecked(true);
    checks->addWidget(StayOpencbx);
    checks->addWidget(ShowTransCB);
    checks->addStretch(1);
    outer->addLayout(checks);

    auto* buttons = new QHBoxLayout;
    SearchBtn = Button(this, "SearchBtn", QStringLiteral("&Search"));
    SearchBtn->setDefault(true);
    ClearSearchBitBtn = Button(this, "ClearSearchBitBtn", QStringLiteral("Clea&r"));
    OKBitBtn = Button(this, "OKBitBtn", QStringLiteral("&GoTo"));
    BitBtn1 = Button(this, "BitBtn1", QStringLiteral("Ca&ncel"));
    for (QPushButton* b : {SearchBtn, ClearSearchBitBtn, OKBitBtn, BitBtn1})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    MessagePanel = new QLabel(this);
    MessagePanel->setObjectName(QStringLiteral("MessagePanel"));
    outer->addWidget(MessagePanel);

    ResultGrid = new QTableWidget(0, int(ResultColumns().size()), this);
    ResultGrid->setObjectName(QStringLiteral("ResultGrid"));
    ResultGrid->setHorizontalHeaderLabels(ResultColumns());
    ResultGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ResultGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ResultGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultGrid->verticalHeader()->hide();
    ResultGrid->setColumnHidden(13, true);  // the member key travels, it is not read
    ResultGrid->hide();
    outer->addWidget(ResultGrid, 1);

    // SearchBtnClick disables the button and lets exceptions out, so the button is enabled again
    // here. Otherwise a failed search, such as one with the database not open, would leave no way
    // to try again.
    connect(SearchBtn, &QPushButton::clicked, this, [this] {
        try {
            SearchBtnClick();
        } catch (const std::exception& e) {
            SearchBtn->setEnabled(true);
            MessageDlg(ExceptionMessage(e), mtError, mbOK);
        }
    });
    connect(ClearSearchBitBtn, &QPushButton::clicked, this, [this] { ClearEdits(); });
    connect(OKBitBtn, &QPushButton::clicked, this, [this] {
        if (ChosenTransactionID() == -1)
            return;
        // Set before accept, because accept runs done, which reads the flag to decide whether Stay
        // Open is kept.
        closedByGoTo_ = true;
        accept();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    // Goes through the button, not straight to accept, so a double click does nothing while GoTo
    // is disabled.
    connect(ResultGrid, &QTableWidget::cellDoubleClicked, this, [this] { OKBitBtn->click(); });
    connect(PriorSearchBtn, &QPushButton::clicked, this, [this] { RecallSearch(-1); });
    connect(NextSearchBtn, &QPushButton::clicked, this, [this] { RecallSearch(1); });
    OKBitBtn->setEnabled(false);
}

// Adds an upper-casing field to the panel. A row of -1 appends it; a derived form can pass a
// position to put its field between the others. The object name matters, because LoadCriteria
// finds fields by it, and so does the parent, because ClearEdits empties the line edits it finds
// under FieldPanel.
QLineEdit* TCustomSearchTransForm::AddEdit(const char* name, const QString& label, int maxLength, int row) {
    auto* edit = new QLineEdit(FieldPanel);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    UpperCase(edit);
    // Typing criteria makes Search the default button again.
    connect(edit, &QLineEdit::textEdited, this, [this] {
        OKBitBtn->setDefault(false);
        SearchBtn->setDefault(true);
    });
    static_cast<QFormLayout*>(FieldPanel->layout())->insertRow(row, label, edit);
    return edit;
}

// Prepares the form for another use. The rows and the grid are emptied together so that no old row
// can be chosen. The search history is left alone, so earlier searches can still be recalled after
// reopening.
void TCustomSearchTransForm::Initialize() {
    ResultGrid->hide();
    ResultGrid->setRowCount(0);
    rows_.clear();
    ClearEdits();
    OKBitBtn->setEnabled(false);
    QuickSearchType = qsNone;
    MessagePanel->clear();
    closedByGoTo_ = false;
    // isHidden tells whether the group itself was hidden, also while the dialog is not yet on
    // screen; isVisible would be false then for every control.
    if (!rgBatchSelect->isHidden()) {
        rbThisBatch->setText(QStringLiteral("Batch: ") + OriginalBatchCode);
        rbThisBatch->setChecked(true);
    }
    adjustSize();
}

void TCustomSearchTransForm::ClearEdits() {
    for (QLineEdit* edit : FieldPanel->findChildren<QLineEdit*>())
        edit->clear();
}

// Reads the fields trimmed. Text in a hidden quick field is ignored, so it cannot narrow a search
// unseen. AddCustomSQL comes last because it classifies the criteria filled in above it.
TTransSearchCriteria TCustomSearchTransForm::CurrentCriteria() const {
    TTransSearchCriteria c;
    c.QuickEdit = QuickEdit->isHidden() ? QString() : QuickEdit->text().trimmed();
    c.FirstName = FirstnameEdit->text().trimmed();
    c.TransactionNumber = TransNumEdit->text().trimmed();
    c.ReceiptNumber = ReceiptNumEdit->text().trimmed();
    c.CheckNumber = CheckNoEdit->text().trimmed();
    AddCustomSQL(c);
    return c;
}

// Writes criteria back by field name and skips names the panel does not have. That lets one table
// serve this form, which creates only the first five, and derived forms that add the member
// fields.
void TCustomSearchTransForm::LoadCriteria(const TTransSearchCriteria& c) {
    const QList<std::pair<QString, QString>> values{
        {QStringLiteral("QuickEdit"), c.QuickEdit},           {QStringLiteral("FirstnameEdit"), c.FirstName},
        {QStringLiteral("TransNumEdit"), c.TransactionNumber}, {QStringLiteral("ReceiptNumEdit"), c.ReceiptNumber},
        {QStringLiteral("CheckNoEdit"), c.CheckNumber},       {QStringLiteral("LastNameEdit"), c.LastName},
        {QStringLiteral("IDEdit"), c.MemberID},               {QStringLiteral("CardNumberEdit"), c.CardNumber},
        {QStringLiteral("EmployeeIDEdit"), c.EmployeeID}};
    for (const auto& [name, value] : values)
        if (auto* edit = FieldPanel->findChild<QLineEdit*>(name))
            edit->setText(value);
}

// Steps through the history and stops at either end: with three searches and position 2, a step of
// 1 stays at 2 and a step of -1 goes to 1. The empty check is needed, since the upper bound would
// otherwise be -1, below the lower one. What stands in the fields is overwritten.
void TCustomSearchTransForm::RecallSearch(int step) {
    if (history_.isEmpty())
        return;
    historyPos_ = std::clamp(historyPos_ + step, 0, int(history_.size()) - 1);
    LoadCriteria(history_[historyPos_]);
}

// Runs one search from the fields to the chosen row. Errors leave as exceptions with SearchBtn
// still disabled; the clicked handler deals with that, and a direct caller has to do the same.
void TCustomSearchTransForm::SearchBtnClick() {
    SearchBtn->setEnabled(false);
    OKBitBtn->setEnabled(false);
    ResultGrid->show();
    TTransSearchCriteria criteria = CurrentCriteria();
    criteria.DropNamesForNumbers();
    // The fields are rewritten so that they show the criteria really used after
    // DropNamesForNumbers, and the history stores that same form.
    LoadCriteria(criteria);
    // Recorded before the search runs, so a search that fails can be recalled too. The position
    // moves to this newest entry, which makes the first "<" show the search before it.
    history_.append(criteria);
    historyPos_ = int(history_.size()) - 1;
    QuickSearchType = GetQuickSearchType(criteria);
    // A copy, so the caller's Scope is not changed by the radio buttons. With the batch group
    // hidden the search is never limited to the caller's batch.
    TTransSearchScope scope = Scope;
    scope.InCallersBatch = rbThisBatch->isChecked() && !rgBatchSelect->isHidden();
    MessagePanel->setText(QStringLiteral("Searching for matching transactions..."));
    TDatabase* database = Session().FindDatabase(TCustDuesActivityDataForm::DatabaseAlias());
    if (!database)
        throw EDatabaseError(QStringLiteral("The database is not open."));
    rows_ = TTransactionSearch(*database).Search(criteria, scope);
    int chosen = -1;
    TTransSearchOutcome outcome = TTransactionSearch::Decide(rows_, !scope.InCallersBatch, scope.OriginalBatchID, chosen);
    // Both questions are settled before the grid is filled. A yes turns one match into ChooseOne,
    // or several into the list with the radio moved to all batches. A no empties rows_, so the
    // grid ends up empty as well.
    if (outcome == TTransSearchOutcome::AskOneElsewhere) {
        if (MessageDlg(TTransactionSearch::OneElsewhereQuestion(), mtConfirmation, mbYesNo) == mrYes) {
            outcome = TTransSearchOutcome::ChooseOne;
        } else {
            rows_.clear();
            outcome = TTransSearchOutcome::NoneFound;
            MessagePanel->clear();
        }
    } else if (outcome == TTransSearchOutcome::AskManyElsewhere) {
        if (MessageDlg(TTransactionSearch::ManyElsewhereQuestion(), mtConfirmation, mbYesNo) == mrYes) {
            rbAllBatches->setChecked(true);
            outcome = TTransSearchOutcome::ShowList;
        } else {
            rows_.clear();
            outcome = TTransSearchOutcome::NoneFound;
            MessagePanel->clear();
        }
    }
    // The grid has to be filled before the switch, because Choose selects a row in it and GoTo
    // reads the current row back.
    ShowRows();
    // Enabled before the switch, since the single-match case closes the dialog from inside it.
    SearchBtn->setEnabled(true);
    switch (outcome) {
    case TTransSearchOutcome::NoneFound:
        // The text still begins with "Searching" when no question was asked. After a declined
        // question the panel was cleared and stays blank, as there were matches and the user
        // turned them down.
        if (MessagePanel->text().startsWith(u"Searching"))
            MessagePanel->setText(QStringLiteral("No matching Transactions"));
        break;
    case TTransSearchOutcome::ChooseOne:
        // Choose also enables GoTo, without which the click below would do nothing. The click then
        // closes the form exactly as the user's own would.
        Choose(0);
        MessagePanel->setText(QStringLiteral("Transaction Found!"));
        OKBitBtn->click();
        break;
    default:
        Choose(0);
        MessagePanel->setText(QStringLiteral("More than one record matches criteria"));
        ResultGrid->setMinimumHeight(112);
        // With the focus in the grid the arrow keys move the current row, and Enter now means
        // GoTo. Typing in a criteria field hands the default back to Search.
        ResultGrid->setFocus();
        SearchBtn->setDefault(false);
        OKBitBtn->setDefault(true);
        break;
    }
}

// Copies rows_ into the grid, row for row. An empty list leaves no grid rows. The table owns the
// items and deletes those it replaces, so repeated searches need no cleanup here.
void TCustomSearchTransForm::ShowRows() {
    ResultGrid->setRowCount(int(rows_.size()));
    for (int row = 0; row < rows_.size(); ++row) {
        const TFoundTransaction& r = rows_[row];
        const QStringList cells{r.TransactionDate.toString(QStringLiteral("MM/dd/yyyy")),
                                r.LastName,
                                r.FirstName,
                                r.MI,
                                r.ActivityCode,
                                r.EmployeeID,
                                r.BatchCode,
                                r.DisplayCode,
                                r.TransactionNumber,
                                r.ReceiptNumber,
                                r.Amount,
                                r.CardNumber,
                                r.MemberID,
                                QString::number(r.MemberTableID),
                                r.CheckNumber};
        for (int col = 0; col < cells.size(); ++col)
            ResultGrid->setItem(row, col, new QTableWidgetItem(cells[col]));
    }
    ResultGrid->resizeColumnsToContents();
}

// Makes a row current and allows GoTo. A row out of range, such as 0 in an empty list, changes
// nothing, so GoTo stays disabled as SearchBtnClick left it.
void TCustomSearchTransForm::Choose(int row) {
    if (row < 0 || row >= rows_.size())
        return;
    ResultGrid->setCurrentCell(row, 0);
    ResultGrid->selectRow(row);
    OKBitBtn->setEnabled(true);
}

// Maps the grid's current row straight to rows_. This holds only while the grid keeps the order
// ShowRows gave it; sorting the grid would need another link between the two.
int TCustomSearchTransForm::ChosenTransactionID() const {
    const int row = ResultGrid->currentRow();
    return row >= 0 && row < rows_.size() ? rows_[row].TransactionID : -1;
}

int TCustomSearchTransForm::ChosenBatchID() const {
    const int row = ResultGrid->currentRow();
    return row >= 0 && row < rows_.size() ? rows_[row].BatchID : -1;
}

// Accept and reject both end here, and so do Escape and the window's close box, which Qt turns
// into reject. Leaving by anything but GoTo clears Stay Open. The focus is set first, so the form
// comes back with the cursor in the field last searched by.
void TCustomSearchTransForm::done(int result) {
    FocusUsedSearchField();
    if (!closedByGoTo_)
        StayOpencbx->setChecked(false);
    QDialog::done(result);
}

void TCustomSearchTransForm::FocusFirstSearchField() {
    if (!QuickEdit->isHidden())
        QuickEdit->setFocus();
}

// A name search may have come from either name field, so an empty quick field points to the first
// name. Card and SSN searches take the default branch, which leads to the quick field they were
// typed in.
void TCustomSearchTransForm::FocusUsedSearchField() {
    switch (QuickSearchType) {
    case qsTransNum: TransNumEdit->setFocus(); break;
    case qsReceiptNum: ReceiptNumEdit->setFocus(); break;
    case qsCheckNo: CheckNoEdit->setFocus(); break;
    case qsName:
        if (QuickEdit->text().isEmpty())
            FirstnameEdit->setFocus();
        else
            QuickEdit->setFocus();
        break;
    default: FocusFirstSearchField(); break;
    }
}

bool TCustomSearchTransForm::SearchCriteriaMissing() const { return true; }

// A layer can override this to classify its own fields. SearchBtnClick keeps the result for
// FocusUsedSearchField.
TQuickSearchType TCustomSearchTransForm::GetQuickSearchType(const TTransSearchCriteria& criteria) const {
    return TTransactionSearch::QuickSearchType(criteria);
}

// Despite its name it writes no SQL; it fills the member fields of the criteria. If "SMITH" is
// classed as a name it is copied to LastName, and QuickEdit keeps it too. The other kinds have
// fields of their own and leave the criteria unchanged.
void TCustomSearchTransForm::AddCustomSQL(TTransSearchCriteria& criteria) const {
    // The generic layer searches the quick field as the kind of value it holds.
    switch (TTransactionSearch::QuickSearchType(criteria)) {
    case qsName: criteria.LastName = criteria.QuickEdit; break;
    case qsCard: criteria.CardNumber = criteria.QuickEdit; break;
    case qsSSN: criteria.MemberID = criteria.QuickEdit; break;
    default: break;
    }
}
