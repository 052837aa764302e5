/*
 * Holds the screens that create, edit and export automatic checks, and the functions that run
 * them. The creation screen takes a TAutoCheckCreation batch through prepare, review and post, and
 * its grid edits the batch's pending rows directly. The export screen edits its own copy of the
 * stored checks and saves the changes together on closing or before an export. Both set filling_
 * while they fill a grid, so that their cellChanged handlers do not take it for typing. After a
 * screen closes, its result flags decide which schedule moves on.
 */
#include "activities/checks/AutoCheckScreens.h"

#include "activities/autocharge/AutoChargeScreenHost.h"
#include "activities/checks/AutoCheckSchedule.h"
#include "activities/checks/CheckEdits.h"
#include "activities/checks/PreparedChecksReport.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/connection/tvnDatabase.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/data.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace activities {

TQueryPromptAnswers TAutoCheckScreenHost::MemberQuery(const QString& checkQuery, const QString& queryFile) {
    return PersonsMemberQuery(checkQuery, queryFile);
}
// Any answer other than OK counts as a refusal.
bool TAutoCheckScreenHost::Confirm(const QString& text) { return MessageDlg(text, mtConfirmation, mbOKCancel) == mrOk; }
void TAutoCheckScreenHost::ShowInformation(const QString& text) { MessageDlg(text, mtInformation, mbOK); }
void TAutoCheckScreenHost::ShowError(const QString& text) { MessageDlg(text, mtError, mbOK); }

}  // namespace activities

namespace {

using activities::TMemberCheck;

// Every button's work ends in a message, never in the event loop.
template <class F>
void Guarded(F&& f) {
    // EAbort ends the work silently, so it has a handler of its own ahead of the general one.
    // Other standard exceptions are shown with their text. Code that must restore something, such
    // as the wait cursor, has to do so before the exception gets here.
    try {
        f();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(QString::fromStdString(e.what()), mtError, mbOK);
    }
}

QDateEdit* DatePicker(QWidget* parent, const char* name) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return picker;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, const QString& hint = {}) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of them by accident.
    b->setAutoDefault(false);
    return b;
}

QTableWidgetItem* ReadOnly(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// The creation grid's editable text columns: header, field of the check, longest value.
struct TTextColumn {
    const char* header;
    QString TMemberCheck::*field;
    int size;
};
// The order here is the column order of the grid, starting at kFirstTextColumn. The headers,
// ShowPending and GridEdited all walk or index this table, so one new entry adds a column in all
// three places. The sizes are enforced in GridEdited.
const TTextColumn kTextColumns[] = {
    {"Last Name", &TMemberCheck::LastName, 50}, {"S", &TMemberCheck::NameSuffix, 10},
    {"First Name", &TMemberCheck::FirstName, 35}, {"MI", &TMemberCheck::MI, 2},
    {"Address 1", &TMemberCheck::Address1, 50}, {"Address2", &TMemberCheck::Address2, 50},
    {"City", &TMemberCheck::City, 35}, {"ST", &TMemberCheck::State, 2},
    {"ZIP", &TMemberCheck::Zip, 10}, {"Plus 4", &TMemberCheck::Plus4, 4},
    {"Notes", &TMemberCheck::Notes, 50},
};
// These positions must agree with the fixed headers set in the creation form: name, code and two
// dates fill columns 0 to 3, then come the mail box, the amount and the text columns.
constexpr int kMailColumn = 4;
constexpr int kAmountColumn = 5;
constexpr int kFirstTextColumn = 6;

QString ShownDate(const QDateTime& d) { return d.date().toString(QStringLiteral("MM/dd/yyyy")); }

}  // namespace

// --- Edit/Export Automatic Checks

TCustomAutoCheckExportForm::TCustomAutoCheckExportForm(TDatabase& database, QWidget* parent)
    : TScaledForm(parent), database_(database) {
    setObjectName(QStringLiteral("AutoCheckExportForm"));
    setWindowTitle(QStringLiteral("Edit/Export Automatic Checks"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* typeGroup = new QGroupBox(QStringLiteral("Check Type:"), this);
    auto* typeLayout = new QHBoxLayout(typeGroup);
    AllRadio = new QRadioButton(QStringLiteral("All"), typeGroup);
    AllRadio->setObjectName(QStringLiteral("AllRadio"));
    OneTypeRadio = new QRadioButton(QStringLiteral("One Type"), typeGroup);
    OneTypeRadio->setObjectName(QStringLiteral("OneTypeRadio"));
    TypeCombo = new QComboBox(typeGroup);
    TypeCombo->setObjectName(QStringLiteral("TypeCombo"));
    typeLayout->addWidget(AllRadio);
    typeLayout->addWidget(OneTypeRadio);
    typeLayout->addWidget(TypeCombo);
    // The starting state is set before any signal is connected, so building the form loads no
    // checks. The caller makes the first load with PrepareMemberCheckDataset.
    AllRadio->setChecked(true);
    TypeCombo->setVisible(false);
    auto* dateGroup = new QGroupBox(QStringLiteral("Check Date Range:"), this);
    auto* dateLayout = new QHBoxLayout(dateGroup);
    StartPicker = DatePicker(dateGroup, "StartPicker");
    EndPicker = DatePicker(dateGroup, "EndPicker");
    dateLayout->addWidget(new QLabel(QStringLiteral("Start:"), dateGroup));
    dateLayout->addWidget(StartPicker);
    dateLayout->addWidget(new QLabel(QStringLiteral("End:"), dateGroup));
    dateLayout->addWidget(EndPicker);
    StartPicker->setDate(QDate::currentDate());
    EndPicker->setDate(QDate::currentDate());
    top->addWidget(typeGroup);
    top->addWidget(dateGroup);
    layout->addLayout(top);
    IncludeExportedCheck = new QCheckBox(QStringLiteral("Include Previously Exported Checks"), this);
    IncludeExportedCheck->setObjectName(QStringLiteral("IncludeExportedCheck"));
    layout->addWidget(IncludeExportedCheck);
    Grid = new QTableWidget(0, 10, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Date"),
                                     QStringLiteral("Checking"), QStringLiteral("Expense"), QStringLiteral("Code"),
                                     QStringLiteral("Exported"), QStringLiteral("Address 1"), QStringLiteral("Address 2"),
                                     QStringLiteral("Address 3")});
    // These triggers apply to the whole grid; which cells really open for editing is decided by
    // the item flags set in ShowChecks.
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    AddButton = Button(this, "AddButton", QStringLiteral("Add"));
    AddButton->setToolTip(QStringLiteral("Add a check for a member"));
    DeleteButton = Button(this, "DeleteButton", QStringLiteral("Delete"));
    DeleteButton->setToolTip(QStringLiteral("Delete the selected check"));
    buttons->addWidget(AddButton);
    buttons->addWidget(DeleteButton);
    ExportButton = Button(this, "ExportButton", QStringLiteral("Export"));
    ExportButton->setDefault(true);
    CloseButton = Button(this, "CloseButton", QStringLiteral("Close"));
    CancelButton = Button(this, "CancelButton", QStringLiteral("Cancel"));
    buttons->addStretch();
    buttons->addWidget(ExportButton);
    buttons->addWidget(CloseButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    // Held as a function member so that a caller can replace the dialog. An empty result means the
    // person cancelled. A name without a suffix gets one: "checks" becomes "checks.iif", while
    // "checks.txt" stays as typed.
    AskFileName = [this] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Save export file"), folder,
                                                    QStringLiteral("QuickBooks Import Files (*.iif)"));
        if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".iif");
        return name;
    };

    // Filled before the connections below, because the first addItem changes the current text and
    // would start a load. If the query fails, the message is shown and the form still opens with
    // the codes read so far.
    Guarded([this] {
        TLiteQuery codes;
        codes.SetDatabaseName(database_.DatabaseName);
        codes.SetSQLText(QStringLiteral("select AUTO_CHECK_CODE from AUTO_CHECK order by AUTO_CHECK_CODE"));
        codes.Open();
        for (; !codes.Eof(); codes.Next())
            TypeCombo->addItem(codes.Fields().Field(0)->AsString());
    });
    // Skipped while loading_ is set, so that SetOneType and SetDates can change several controls
    // without a query for each of them.
    auto reload = [this] {
        if (!loading_)
            Guarded([this] { PrepareMemberCheckDataset(); });
    };
    connect(OneTypeRadio, &QRadioButton::toggled, this, [this, reload](bool on) {
        TypeCombo->setVisible(on);
        reload();
    });
    connect(TypeCombo, &QComboBox::currentTextChanged, this, reload);
    connect(StartPicker, &QDateEdit::dateChanged, this, reload);
    connect(EndPicker, &QDateEdit::dateChanged, this, reload);
    connect(IncludeExportedCheck, &QCheckBox::toggled, this, reload);
    connect(ExportButton, &QPushButton::clicked, this, [this] { ExportClick(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseClick(); });
    // Cancel leaves without SaveEdits, so additions, changes and deletions still held in memory
    // are dropped. Close saves them first.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(AddButton, &QPushButton::clicked, this, [this] { Guarded([this] { AddClick(); }); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteClick(); }); });
    connect(Grid, &QTableWidget::cellChanged, this, [this](int row, int column) { CellEdited(row, column); });
    ChooseMember = [this] {
        TtvnDBLookupDlg search(this);
        search.SearchFormClassName = QStringLiteral("TtvnMemberSearchForm");
        search.Caption = QStringLiteral("Search for member name for check");
        search.SearchAction = saDoNothing;
        search.DataBaseName = database_.DatabaseName;
        search.DefaultMatchType = dmtBeginning;
        int chosen = 0;
        // The callback writes to a local variable by reference. That works because Execute is
        // called while this function is still running.
        search.OnAfterRecordSelection = [&](QObject*, TDataSet& row) {
            chosen = row.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
        };
        const bool ok = search.Execute();
        // A chosen record counts even when Execute returns false. Without a choice the result is
        // 0, which AddClick takes as nothing to add.
        return ok || chosen > 0 ? chosen : 0;
    };
    resize(900, 480);
}

// Switches to one code without loading; the caller follows with PrepareMemberCheckDataset.
void TCustomAutoCheckExportForm::SetOneType(const QString& code) {
    loading_ = true;
    OneTypeRadio->setChecked(true);
    TypeCombo->setVisible(true);
    int index = TypeCombo->findText(code);
    // A code that the list lacks is appended, so the selection works even when the list could not
    // be filled.
    if (index < 0) {
        TypeCombo->addItem(code);
        index = TypeCombo->count() - 1;
    }
    TypeCombo->setCurrentIndex(index);
    loading_ = false;
}

// Both dates change under loading_, because the range between the two calls may be meaningless.
// Going from 1-5 May to 1-5 June, the first call alone would leave 1 June to 5 May.
void TCustomAutoCheckExportForm::SetDates(const QDate& start, const QDate& end) {
    loading_ = true;
    StartPicker->setDate(start);
    EndPicker->setDate(end);
    loading_ = false;
}

activities::TCheckSelection TCustomAutoCheckExportForm::Selection() const {
    activities::TCheckSelection s;
    s.OneType = OneTypeRadio->isChecked();
    s.Code = TypeCombo->currentText();
    s.Start = StartPicker->date();
    s.End = EndPicker->date();
    s.IncludeExported = IncludeExportedCheck->isChecked();
    return s;
}

// Starts over from the database. checks_ and states_ must keep the same length and order, since
// grid row i stands for element i of both. Edits held in memory are replaced here, so those to be
// kept go through SaveEdits first, as in ExportClick.
void TCustomAutoCheckExportForm::PrepareMemberCheckDataset() {
    checks_ = activities::LoadChecks(database_, Selection());
    states_.assign(checks_.size(), rsLoaded);
    deleted_.clear();
    ShowChecks();
}

void TCustomAutoCheckExportForm::ShowChecks() {
    // setItem emits cellChanged. Without the flag, filling the grid would mark loaded rows as
    // changed.
    filling_ = true;
    Grid->setRowCount(int(checks_.size()));
    int row = 0;
    for (const activities::TExportCheck& c : checks_) {
        // The three address columns take elements 1 to 3; element 0 is not shown in them.
        const auto addr = activities::CheckAddress(c);
        const QStringList cells{activities::CheckName(c), c.CheckAmount.ToString(2), ShownDate(c.CheckDate),
                                c.CheckingAccount, c.ExpenseAccount, c.AutoCheckCode,
                                c.Exported == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("F"),
                                addr[1], addr[2], addr[3]};
        for (int col = 0; col < cells.size(); ++col)
            // The amount and the date are edited in the grid.
            Grid->setItem(row, col, col == 1 || col == 2 ? new QTableWidgetItem(cells[col]) : ReadOnly(cells[col]));
        ++row;
    }
    filling_ = false;
}

// Takes a typed amount or date into checks_. Nothing is stored until SaveEdits runs. Columns 1 and
// 2 are the two that ShowChecks leaves editable, so the column numbers in both places must agree.
void TCustomAutoCheckExportForm::CellEdited(int row, int column) {
    if (filling_ || row < 0 || row >= int(checks_.size()) || (column != 1 && column != 2))
        return;
    activities::TExportCheck& check = checks_[std::size_t(row)];
    const QString text = Grid->item(row, column)->text().trimmed();
    bool ok = true;
    if (column == 1) {
        const std::optional<TMoney> amount = TMoney::Parse(text);
        ok = amount.has_value();
        if (ok)
            check.CheckAmount = *amount;
    } else {
        const QDate date = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
        ok = date.isValid();
        if (ok)
            check.CheckDate = QDateTime(date, QTime());
    }
    if (!ok) {
        MessageDlg(QStringLiteral("\"") + text + (column == 1 ? QStringLiteral("\" is not an amount.")
                                                             : QStringLiteral("\" is not a date (mm/dd/yyyy).")),
                   mtError, mbOK);
        // checks_ still holds the last valid value, so filling the grid again removes the rejected
        // text.
        ShowChecks();
        return;
    }
    // An added row stays rsAdded however often it is edited, because it must be saved as a new
    // check and not as a change to a stored one.
    if (states_[std::size_t(row)] == rsLoaded)
        states_[std::size_t(row)] = rsChanged;
}

void TCustomAutoCheckExportForm::AddClick() {
    const int member = ChooseMember ? ChooseMember() : 0;
    if (member <= 0)
        return;
    // With All selected there is no single type to take, so the new check is requested with an
    // empty code.
    const QString code = OneTypeRadio->isChecked() ? TypeCombo->currentText() : QString();
    checks_.push_back(activities::NewCheckForMember(database_, member, code, QDate::currentDate()));
    states_.push_back(rsAdded);
    ShowChecks();
    // Puts the cursor on the amount of the new last row: with three checks that is row 2, column
    // 1.
    Grid->setCurrentCell(int(checks_.size()) - 1, 1);
}

void TCustomAutoCheckExportForm::DeleteClick() {
    const int row = Grid->currentRow();
    if (row < 0 || row >= int(checks_.size()))
        return;
    // A row that was added here and not yet saved has nothing stored to delete, so it just
    // disappears. For the others the id is remembered until SaveEdits.
    if (states_[std::size_t(row)] != rsAdded)
        deleted_.push_back(checks_[std::size_t(row)].CheckTableID);
    // Both vectors lose the same row, or the later states would belong to the wrong checks.
    checks_.erase(checks_.begin() + row);
    states_.erase(states_.begin() + row);
    ShowChecks();
}

// A check added and deleted again before saving leaves no trace, so it does not count as an edit.
bool TCustomAutoCheckExportForm::HasEdits() const {
    return !deleted_.empty() || std::any_of(states_.begin(), states_.end(), [](TRowState s) { return s != rsLoaded; });
}

// Returns true when the screen may go on, which includes having nothing to save. On a failed save
// the edits stay in memory and false keeps the caller from closing or exporting, so the person can
// correct them and try again.
bool TCustomAutoCheckExportForm::SaveEdits() {
    if (!HasEdits())
        return true;
    activities::TCheckEdits edits;
    edits.Deleted = deleted_;
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        if (states_[i] == rsAdded)
            edits.Added.push_back(checks_[i]);
        else if (states_[i] == rsChanged)
            edits.Changed.push_back(checks_[i]);
    }
    try {
        activities::SaveCheckEdits(database_, edits);
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("The changes to the checks could not be saved, and none was: ") +
                       QString::fromStdString(e.what()),
                   mtError, mbOK);
        return false;
    }
    // Reloading turns the saved rows into rsLoaded, so a second save does not write them again. A
    // check whose new date falls outside the selected range can drop out of the grid here.
    PrepareMemberCheckDataset();
    return true;
}

void TCustomAutoCheckExportForm::CloseClick() {
    if (SaveEdits())
        accept();
}

void TCustomAutoCheckExportForm::ExportClick() {
    Guarded([this] {
        // Checks added or changed on the screen are exported as they now are.
        if (!SaveEdits())
            return;
        // SaveEdits returns early when there is nothing to save, so this load makes sure the
        // export starts from the rows now stored.
        PrepareMemberCheckDataset();
        if (checks_.empty()) {
            MessageDlg(QStringLiteral("No check records meet these conditions."), mtInformation, mbOK);
            return;
        }
        const QString fileName = AskFileName ? AskFileName() : QString();
        if (fileName.isEmpty())
            return;
        try {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            activities::ExportChecks(database_, checks_, fileName);
            QApplication::restoreOverrideCursor();
        } catch (...) {
            // The cursor goes back first, because the exception thrown on from here ends in a
            // message box shown by Guarded. The reload brings the grid in line with the database
            // before that.
            QApplication::restoreOverrideCursor();
            PrepareMemberCheckDataset();
            throw;
        }
        PrepareMemberCheckDataset();
        MessageDlg(QStringLiteral("Export is complete."), mtInformation, mbOK);
        // Set after an export ran to its end, and not taken back if a later one in the same dialog
        // fails. The callers read it to decide whether the export schedule moves.
        ProcessResult = 1;
    });
}

// --- Create Automatic Check Batch

TCustomAutoCheckCreateForm::TCustomAutoCheckCreateForm(TDatabase& database, QWidget* parent)
    : TScaledForm(parent), database_(database), batch_(std::make_unique<activities::TAutoCheckCreation>(database, host_)) {
    setObjectName(QStringLiteral("AutoCheckCreateForm"));
    setWindowTitle(QStringLiteral("Create Automatic Check Batch"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    BatchDatePicker = DatePicker(this, "BatchDatePicker");
    CheckDatePicker = DatePicker(this, "CheckDatePicker");
    CodeLabel = new QLabel(this);
    CodeLabel->setObjectName(QStringLiteral("CodeLabel"));
    top->addWidget(new QLabel(QStringLiteral("Batch Date"), this), 0, 0);
    top->addWidget(BatchDatePicker, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Check Date"), this), 0, 2);
    top->addWidget(CheckDatePicker, 0, 3);
    top->addWidget(CodeLabel, 0, 4);
    layout->addLayout(top);
    auto* buttons = new QHBoxLayout;
    PrepareButton = Button(this, "PrepareButton", QStringLiteral("Prepare"), QStringLiteral("Prepare tentative batch for review"));
    ReviewButton = Button(this, "ReviewButton", QStringLiteral("Review"), QStringLiteral("Review batch before posting"));
    PostButton = Button(this, "PostButton", QStringLiteral("Post"), QStringLiteral("Post prepared batch to database"));
    ExportButton = Button(this, "ExportButton", QStringLiteral("Export"));
    ResetButton = Button(this, "ResetButton", QStringLiteral("Reset"));
    CloseButton = Button(this, "CloseButton", QStringLiteral("&Close"));
    for (QPushButton* b : {PrepareButton, ReviewButton, PostButton, ExportButton, ResetButton})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    QStringList headers{QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("Creation Date"),
                        QStringLiteral("Check Date"), QStringLiteral("Mail?"), QStringLiteral("Amount")};
    // The text headers follow the six fixed ones in table order, which keeps them above the cells
    // that ShowPending writes.
    for (const TTextColumn& c : kTextColumns)
        headers << QString::fromLatin1(c.header);
    Grid = new QTableWidget(0, int(headers.size()), this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels(headers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(Grid, 1);
    auto* deleteRow = Button(this, "DeleteRowButton", QStringLiteral("Delete"), QStringLiteral("Delete the selected check"));
    layout->addWidget(deleteRow, 0, Qt::AlignLeft);

    connect(PrepareButton, &QPushButton::clicked, this, [this] { PrepareClick(); });
    connect(ReviewButton, &QPushButton::clicked, this, [this] { ReviewClick(); });
    connect(PostButton, &QPushButton::clicked, this, [this] { PostClick(); });
    connect(ExportButton, &QPushButton::clicked, this, [this] { ExportClick(); });
    connect(ResetButton, &QPushButton::clicked, this, [this] { ResetClick(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(Grid, &QTableWidget::cellChanged, this, [this](int row, int column) { GridEdited(row, column); });
    // Pending() gives access to the batch's own rows, so the check is removed from the batch and
    // not just from the grid. The row number is valid as an index because ShowPending keeps the
    // same order.
    connect(deleteRow, &QPushButton::clicked, this, [this] {
        const int row = Grid->currentRow();
        if (row < 0 || row >= int(batch_->Pending().size()))
            return;
        batch_->Pending().erase(batch_->Pending().begin() + row);
        ShowPending();
    });
    resize(1000, 520);
    UpdateButtons();
}

TCustomAutoCheckCreateForm::~TCustomAutoCheckCreateForm() = default;

// One date serves as the start value of both pickers; the person can then set them apart.
void TCustomAutoCheckCreateForm::SetDefinition(const QString& code, const QDate& batchAndCheckDate) {
    batch_->Code = code;
    CodeLabel->setText(code);
    BatchDatePicker->setDate(batchAndCheckDate);
    CheckDatePicker->setDate(batchAndCheckDate);
}

void TCustomAutoCheckCreateForm::showEvent(QShowEvent* event) {
    TScaledForm::showEvent(event);
    // A window can be shown more than once. The test keeps a batch that is already prepared or
    // posted from being reset when that happens.
    if (batch_->State() == activities::TAutoCheckCreation::csNothing)
        ResetClick();
}

// Review and Post need a prepared batch, Export a posted one. Prepare, Reset and Close stay
// enabled throughout. Call this after every step that can change the batch's state, including one
// that failed.
void TCustomAutoCheckCreateForm::UpdateButtons() {
    const auto state = batch_->State();
    ReviewButton->setEnabled(state == activities::TAutoCheckCreation::csPrepared);
    PostButton->setEnabled(state == activities::TAutoCheckCreation::csPrepared);
    ExportButton->setEnabled(state == activities::TAutoCheckCreation::csPosted);
}

// Rebuilds the whole grid from the batch, one row for each pending check in the same order.
// GridEdited and the delete button rely on that order.
void TCustomAutoCheckCreateForm::ShowPending() {
    filling_ = true;
    Grid->setUpdatesEnabled(false);
    const auto& pending = batch_->Pending();
    Grid->setRowCount(int(pending.size()));
    int row = 0;
    for (const TMemberCheck& c : pending) {
        Grid->setItem(row, 0, ReadOnly(activities::CheckName(c)));
        Grid->setItem(row, 1, ReadOnly(c.AutoCheckCode));
        Grid->setItem(row, 2, ReadOnly(ShownDate(c.CreationDate)));
        Grid->setItem(row, 3, ReadOnly(ShownDate(c.CheckDate)));
        auto* mail = new QTableWidgetItem;
        // The mail cell can be ticked but not typed into. Its tick arrives in GridEdited through
        // cellChanged, like an edited text.
        mail->setFlags((mail->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        mail->setCheckState(c.Mail == QLatin1String("T") ? Qt::Checked : Qt::Unchecked);
        Grid->setItem(row, kMailColumn, mail);
        Grid->setItem(row, kAmountColumn, new QTableWidgetItem(c.CheckAmount.ToString(2)));
        int col = kFirstTextColumn;
        for (const TTextColumn& t : kTextColumns)
            Grid->setItem(row, col++, new QTableWidgetItem(c.*(t.field)));
        ++row;
    }
    Grid->setUpdatesEnabled(true);
    filling_ = false;
}

// Writes an accepted value straight into the batch's pending check. Columns before the mail column
// are read-only and match no branch.
void TCustomAutoCheckCreateForm::GridEdited(int row, int column) {
    if (filling_ || row < 0 || row >= int(batch_->Pending().size()))
        return;
    TMemberCheck& check = batch_->Pending()[std::size_t(row)];
    const QString text = Grid->item(row, column)->text();
    if (column == kMailColumn) {
        check.Mail = Grid->item(row, column)->checkState() == Qt::Checked ? QStringLiteral("T") : QStringLiteral("F");
    } else if (column == kAmountColumn) {
        const auto amount = TMoney::Parse(text.trimmed());
        // The amount must be in whole cents and lie strictly between minus and plus ten million:
        // 9,999,999.99 is accepted, 10,000,000 is not. Zero and negative amounts within the range
        // pass.
        if (amount && amount->Ticks() % TMoney::TicksPerCent == 0 && amount->Ticks() < 10'000'000 * TMoney::TicksPerUnit &&
            amount->Ticks() > -10'000'000 * TMoney::TicksPerUnit)
            check.CheckAmount = *amount;
        else
            MessageDlg(QStringLiteral("\"") + text + QStringLiteral("\" is not a valid amount."), mtError, mbOK);
    } else if (column >= kFirstTextColumn) {
        // Column 12, for example, gives entry 6, which is City with at most 35 characters. A text
        // of exactly the longest size still fits.
        const TTextColumn& t = kTextColumns[column - kFirstTextColumn];
        if (text.size() <= t.size)
            check.*(t.field) = text;
        else
            MessageDlg(QString::fromLatin1(t.header) + QStringLiteral(" holds at most ") + QString::number(t.size) +
                           QStringLiteral(" characters."),
                       mtError, mbOK);
    }
    // Runs after accepted and refused input alike. A refused value was not stored, so the refill
    // puts the old one back.
    ShowPending();
}

void TCustomAutoCheckCreateForm::PrepareClick() {
    Guarded([this] {
        // The pickers are read at this point, so a date changed after Prepare reaches the batch
        // with the next Prepare.
        batch_->BatchDate = QDateTime(BatchDatePicker->date(), QTime());
        batch_->CheckDate = QDateTime(CheckDatePicker->date(), QTime());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            batch_->Prepare();
        } catch (...) {
            // Prepare may have changed the batch before it failed, so the grid and the buttons are
            // brought in line with it before the exception goes on to Guarded. The cursor is
            // restored before the message box opens.
            QApplication::restoreOverrideCursor();
            ShowPending();
            UpdateButtons();
            throw;
        }
        QApplication::restoreOverrideCursor();
        ShowPending();
        UpdateButtons();
    });
}

void TCustomAutoCheckCreateForm::ReviewClick() {
    // Shows the pending rows as they are now, with the edits and deletions made in the grid.
    Guarded([this] { activities::PreviewPreparedChecks(batch_->Pending(), this); });
}

void TCustomAutoCheckCreateForm::PostClick() {
    // Handled here and not through Guarded, which would show a second message for the same
    // failure.
    try {
        if (batch_->Post())
            Posted = true;
    } catch (const std::exception&) {
        // The person was told "Check records have not been posted."; the rows stay for another try.
    }
    ShowPending();
    UpdateButtons();
}

void TCustomAutoCheckCreateForm::ExportClick() {
    Guarded([this] {
        TAutoCheckExportForm form(database_, this);
        // The export form opens limited to this code and to the single day in the check date
        // picker. SetOneType and SetDates suppress loading, so the load has to be requested after
        // them.
        form.SetOneType(batch_->Code);
        form.SetDates(CheckDatePicker->date(), CheckDatePicker->date());
        form.PrepareMemberCheckDataset();
        // Runs after the checks were loaded, so the hook sees a filled form.
        if (PrepareExportForm)
            PrepareExportForm(form);
        form.ShowModal();
        if (form.ProcessResult == 1)
            Exported = true;
    });
    // Runs whether the export was finished, cancelled or failed, so the screen is ready for a new
    // batch. Posted and Exported keep their values.
    ResetClick();
}

void TCustomAutoCheckCreateForm::ResetClick() {
    batch_->Reset();
    ShowPending();
    UpdateButtons();
}

// QDialog sends accept, reject and the window's close button through done, so the question is
// asked in this one place. It concerns a prepared batch only; any answer other than Yes keeps the
// dialog open.
void TCustomAutoCheckCreateForm::done(int result) {
    if (batch_->State() == activities::TAutoCheckCreation::csPrepared &&
        MessageDlg(QStringLiteral("Prepared records have not been posted. Close anyway and lose records?"), mtConfirmation,
                   TMsgDlgButtons(mbYes) | mbCancel) != mrYes)
        return;
    TScaledForm::done(result);
}

// --- the runs

namespace activities {

namespace {

// Throws when there is no data module, so the functions below need not test for a missing
// database.
TDatabase& ProgramDatabase() {
    TDataForm* data = DataForm();
    if (!data)
        throw std::runtime_error("The data module is not open.");
    return data->Database();
}

}  // namespace

bool AutoCheckExistsInProgram(const QString& code) { return AutoCheckExists(ProgramDatabase(), code); }

void RunAutoCheckCreationWithScreens(const QString& code, QWidget* owner,
                                     const std::function<void(TCustomAutoCheckCreateForm&)>& prepare) {
    TDatabase& database = ProgramDatabase();
    TAutoCheckCreateForm form(database, owner ? owner->window() : nullptr);
    // Set before the prepare hook, so that the hook can still change the dates.
    form.SetDefinition(code, ProposedCheckDate(database, code, TCheckSchedule::Creation));
    if (prepare)
        prepare(form);
    form.ShowModal();
    // The two schedules move independently, after the dialog has closed. A batch that was posted
    // but not exported moves the creation schedule and leaves the export schedule waiting. Several
    // batches posted in one dialog still move it by a single call.
    if (form.Posted)
        MoveCheckSchedule(database, code, TCheckSchedule::Creation);
    if (form.Exported)
        MoveCheckSchedule(database, code, TCheckSchedule::Export);
}

void RunAutoCheckExportWithScreens(const QString& code, QWidget* owner,
                                   const std::function<void(TCustomAutoCheckExportForm&)>& prepare) {
    TDatabase& database = ProgramDatabase();
    TAutoCheckExportForm form(database, owner ? owner->window() : nullptr);
    // Without a code the screen covers all types for today. No single definition is concerned
    // then, so no schedule moves afterwards either.
    const QDate date = code.isEmpty() ? QDate::currentDate() : ProposedCheckDate(database, code, TCheckSchedule::Export);
    if (!code.isEmpty())
        form.SetOneType(code);
    form.SetDates(date, date);
    form.PrepareMemberCheckDataset();
    if (prepare)
        prepare(form);
    form.ShowModal();
    // Closing the screen without a completed export leaves the schedule where it was, and the same
    // date is proposed next time.
    if (form.ProcessResult == 1 && !code.isEmpty())
        MoveCheckSchedule(database, code, TCheckSchedule::Export);
}

}  // namespace activities
