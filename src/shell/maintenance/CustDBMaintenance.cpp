/*
 * Shows the list of database modifications, runs them one by one or together, and lets their
 * records be edited. The constructor only builds the widgets; InitializeForDatabase then creates
 * the engine and the run that do the work, and needs TargetDatabase to be set. The grid is filled
 * from the engine's status rows, filtered by the radio buttons, while `list_` holds the full
 * definitions. Code that changes `list_` hands it to the engine with SetList, so that both work
 * from the same definitions. Closing the form carries out a rights update that is still due.
 */
#include "shell/maintenance/CustDBMaintenance.h"

#include "db/access/NoBDE.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/administration/AdminSql.h"
#include "shell/administration/AdministrationContext.h"
#include "shell/maintenance/ModificationList.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

bool DataModelRebuildPending = false;

TCustDBMaintenanceForm::TCustDBMaintenanceForm(TAdministrationContext& context, QWidget* parent)
    : TScaledForm(parent), context_(context) {
    setObjectName(QStringLiteral("DBMaintenanceForm"));
    setWindowTitle(QStringLiteral("Database Maintenance Form"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_);

    auto* autoPage = new QWidget(pages_);
    auto* autoLayout = new QGridLayout(autoPage);
    statusLabel_ = new QLabel(QStringLiteral("The Ostrivo Database You Are Using Needs To Be Checked and Updated."), autoPage);
    autoLayout->addWidget(statusLabel_, 0, 0, 1, 2);
    autoLayout->addWidget(new QLabel(QStringLiteral("Existing Database Version:"), autoPage), 1, 0);
    existingVersion_ = new QLabel(autoPage);
    autoLayout->addWidget(existingVersion_, 1, 1);
    autoLayout->addWidget(new QLabel(QStringLiteral("Database Version Required:"), autoPage), 2, 0);
    requiredVersion_ = new QLabel(autoPage);
    autoLayout->addWidget(requiredVersion_, 2, 1);
    autoLayout->addWidget(new QLabel(QStringLiteral("Update Procedures Count:"), autoPage), 3, 0);
    totalCount_ = new QLabel(autoPage);
    autoLayout->addWidget(totalCount_, 3, 1);
    autoLayout->addWidget(new QLabel(QStringLiteral("Incomplete Procedures Count:"), autoPage), 4, 0);
    incompleteCount_ = new QLabel(autoPage);
    autoLayout->addWidget(incompleteCount_, 4, 1);
    auto* updateNow = new QPushButton(QStringLiteral("Update Now!"), autoPage);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), autoPage);
    autoLayout->addWidget(updateNow, 5, 0);
    autoLayout->addWidget(cancel, 5, 1);
    pages_->addTab(autoPage, QStringLiteral("Auto Update"));

    advanced_ = new QWidget(pages_);
    auto* advancedLayout = new QVBoxLayout(advanced_);
    rows_ = new QTableWidget(0, 2, advanced_);
    rows_->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Modification Description")});
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
    advancedLayout->addWidget(rows_);
    details_ = new QLabel(advanced_);
    details_->setWordWrap(true);
    advancedLayout->addWidget(details_);
    messages_ = new QPlainTextEdit(advanced_);
    messages_->setReadOnly(true);
    advancedLayout->addWidget(new QLabel(QStringLiteral("Execution Messages"), advanced_));
    advancedLayout->addWidget(messages_);
    auto* filters = new QHBoxLayout;
    showAll_ = new QRadioButton(QStringLiteral("Show All"), advanced_);
    showIncomplete_ = new QRadioButton(QStringLiteral("Show Incomplete"), advanced_);
    secureSSN_ = new QRadioButton(QStringLiteral("SecureSSN Only"), advanced_);
    // Checked before the handlers are connected, so the initial choice sets off no refresh.
    showIncomplete_->setChecked(true);
    for (QRadioButton* radio : {showAll_, showIncomplete_, secureSSN_}) {
        filters->addWidget(radio);
        // Choosing another button toggles two of them, the old one off and the new one on; acting
        // only on `on` refreshes once per choice.
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                RefreshRows();
                UpdateCaptions();
            }
        });
    }
    advancedLayout->addLayout(filters);
    auto* buttons = new QHBoxLayout;
    // Creates a button and connects its handler. Buttons marked `super` are also collected in
    // `superButtons_`, which ShowSuperPowerButtons shows or hides together.
    auto add = [&](const QString& caption, bool super, std::function<void()> click) {
        auto* button = new QPushButton(caption, advanced_);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, std::move(click));
        if (super)
            superButtons_ << button;
        return button;
    };
    add(QStringLiteral("Execute One"), false, [this] { ExecuteOneButtonClick(); });
    add(QStringLiteral("Execute All"), false, [this] { ExecuteAllButtonClick(); });
    add(QStringLiteral("Update Rights"), false, [this] { UpdateRightsButtonClick(); });
    add(QStringLiteral("Special"), true, [this] { bbSpecialClick(); });
    saveToFile_ = add(QStringLiteral("Save To File"), true, [this] { SaveButtonClick(); });
    add(QStringLiteral("Synchronize"), true, [this] { SyncButtonClick(); });
    add(QStringLiteral("..."), true, [this] { EditIDButtonClick(); });
    add(QStringLiteral("Insert"), true, [this] { InsertModification(); });
    add(QStringLiteral("Delete"), true, [this] { DeleteModification(); });
    advancedLayout->addLayout(buttons);
    pages_->addTab(advanced_, QStringLiteral("Advanced"));

    gauge_ = new QProgressBar(this);
    layout->addWidget(gauge_);

    popup_ = new QMenu(this);
    QAction* powers = popup_->addAction(QStringLiteral("Engage SuperPowers!!!"));
    powers->setCheckable(true);
    powers->setChecked(true);
    connect(powers, &QAction::toggled, this, [this](bool on) { ShowSuperPowerButtons(on); });
    // With this policy Qt emits customContextMenuRequested instead of showing a menu itself. The
    // position arrives in the page's coordinates, while exec() wants screen coordinates.
    advanced_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(advanced_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->exec(advanced_->mapToGlobal(at)); });

    connect(updateNow, &QPushButton::clicked, this, [this] { AutoUpdateButtonClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(rows_, &QTableWidget::currentCellChanged, this, [this] { ShowCurrent(); });
    // Execute One leaves the counts on the first page as they are and only notes whether they are
    // out of date; they are counted again here when that page is opened.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0 && captionsNeedUpdating_)
            UpdateCaptions();
    });
}

TCustDBMaintenanceForm::~TCustDBMaintenanceForm() = default;

// The steps depend on their order: the run is built on the engine, and the modification and
// exception tables are prepared before RefreshRows reads the status rows. The counts are not
// filled in here; ShowVersions does that.
void TCustDBMaintenanceForm::InitializeForDatabase() {
    if (!TargetDatabase)
        throw EDatabaseError(QStringLiteral("The maintenance has no database."));
    list_ = ReleaseList();
    // The hooks let the engine show messages, ask yes/no questions and call UpdateIOData through
    // this form. The last one captures `this`, which owns the engine.
    engine_ = std::make_unique<TDatabaseMaintenance>(
        *TargetDatabase, TargetDBModTableName, list_,
        TMaintenanceHooks{[](const QString& text) { ShowMessage(text); },
                          [](const QString& question) { return MessageDlg(question, mtConfirmation, mbYesNo) == mrYes; },
                          [this] { UpdateIOData(); }});
    run_ = std::make_unique<TMaintenanceRun>(*engine_);
    // The maximum is set first because a progress bar ignores a value outside its range: with an
    // old maximum of 2, position 3 would not be shown.
    run_->OnProgress = [this](int position, int maximum) {
        gauge_->setMaximum(maximum);
        gauge_->setValue(position);
    };
    engine_->PrepareModificationTable();
    engine_->PrepareExceptionTable();
    RefreshRows();
}

// Versions are shown with two decimals, so 4.5 reads "4.50". The status text changes only when no
// update is needed, which includes equal versions; otherwise it keeps the wording set by the
// constructor.
void TCustDBMaintenanceForm::ShowVersions(double existing, double required) {
    existingVersion_->setText(QString::number(existing, 'f', 2));
    requiredVersion_->setText(QString::number(required, 'f', 2));
    UpdateCaptions();
    if (!(required > existing))
        statusLabel_->setText(QStringLiteral("Database is compatible with program, no update is needed."));
}

// Falls back to the incomplete modifications when neither of the other two buttons is checked.
TModificationFilter TCustDBMaintenanceForm::Filter() const {
    if (showAll_->isChecked())
        return mfShowAll;
    if (secureSSN_->isChecked())
        return mfSecureSSNOnly;
    return mfShowIncomplete;
}

// Checking a button that is not yet checked emits toggled, and its handler does the refresh. A
// button already checked emits nothing, so the refresh is done by hand.
void TCustDBMaintenanceForm::SetFilter(TModificationFilter filter) {
    QRadioButton* radio = filter == mfShowAll ? showAll_ : filter == mfSecureSSNOnly ? secureSSN_ : showIncomplete_;
    if (radio->isChecked()) {
        RefreshRows();   // selecting it again refreshes
        UpdateCaptions();
    } else {
        radio->setChecked(true);
    }
}

// Does nothing until InitializeForDatabase has made the run. The counts are made for the filter
// now chosen, so they have to be renewed when it changes.
void TCustDBMaintenanceForm::UpdateCaptions() {
    if (!run_)
        return;
    const TMaintenanceCounts counts = run_->UpdateCaptions(Filter());
    totalCount_->setText(QString::number(counts.total));
    incompleteCount_->setText(QString::number(counts.incomplete));
    captionsNeedUpdating_ = false;
}

// Fills the grid anew and tries to stay on the same modification. Signals are blocked meanwhile,
// so that clearing and filling do not call ShowCurrent for half-built rows; the call at the end
// brings the details up to date.
void TCustDBMaintenanceForm::RefreshRows() {
    if (!engine_)
        return;
    // Must be read before the rows are removed, as the id is taken from the grid itself.
    const int keep = CurrentId();
    rows_->blockSignals(true);
    rows_->setRowCount(0);
    for (const TModificationStatus& row : engine_->StatusRows()) {
        if (!PassesModificationFilter(row, Filter()))
            continue;
        const int r = rows_->rowCount();
        rows_->insertRow(r);
        rows_->setItem(r, 0, new QTableWidgetItem(QString::number(row.record.id)));
        rows_->setItem(r, 1, new QTableWidgetItem(row.record.description));
    }
    rows_->blockSignals(false);
    SelectId(keep);
    // When the former modification is gone or no longer passes the filter, SelectId finds nothing
    // and the first row is taken. An empty grid keeps no current row.
    if (rows_->currentRow() < 0 && rows_->rowCount() > 0)
        rows_->setCurrentCell(0, 0);
    ShowCurrent();
}

// Gives 0 when no row is current. Callers treat 0 and negative ids as nothing selected.
int TCustDBMaintenanceForm::CurrentId() const {
    const int row = rows_->currentRow();
    return row >= 0 && rows_->item(row, 0) ? rows_->item(row, 0)->text().toInt() : 0;
}

void TCustDBMaintenanceForm::SelectId(int id) {
    for (int r = 0; r < rows_->rowCount(); ++r)
        if (rows_->item(r, 0)->text().toInt() == id) {
            rows_->setCurrentCell(r, 0);
            return;
        }
}

// Combines two sources: the definition comes from `list_` when it has the id, otherwise from the
// status row, while the attempt date and messages are taken from the status row.
void TCustDBMaintenanceForm::ShowCurrent() {
    const int id = CurrentId();
    const std::optional<TModificationStatus> status = engine_ && id > 0 ? engine_->StatusRow(id) : std::nullopt;
    if (!status) {
        details_->clear();
        messages_->clear();
        return;
    }
    TModificationRecord record = status->record;
    for (const TModificationRecord& r : list_)
        if (r.id == id)
            record = r;
    // Passing the texts in a single arg() call replaces the placeholders in one pass, so a "%1"
    // inside the SQL text is not taken for one of them. The statement is cut to its first 2000
    // characters.
    details_->setText(QStringLiteral("Entity Type: %1   Action: %2   Replace if Exists: %3   Entity Name: %4   Attempt Date: %5\n%6")
                          .arg(record.entityType, record.action, FlagText(record.replaceIfExists), record.entityName,
                               status->attemptDate.toString(QStringLiteral("MM/dd/yyyy hh:mm")), record.sqlStatement.left(2000)));
    messages_->setPlainText(status->messages);
}

// Page 1 is the Advanced page, which only SuperMode makes visible. The buttons for editing the
// list need DeveloperMode() as well.
void TCustDBMaintenanceForm::FormShow() {
    TScaledForm::FormShow();
    pages_->setTabVisible(1, SuperMode);
    secureSSN_->setVisible(SuperMode);
    ShowSuperPowerButtons(SuperMode && DeveloperMode());
}

void TCustDBMaintenanceForm::ShowSuperPowerButtons(bool on) {
    for (QPushButton* button : superButtons_)
        button->setVisible(on);
}

// Runs the selected modification even if it is not the first one listed. The gauge only knows two
// steps here, started and finished.
void TCustDBMaintenanceForm::ExecuteOneButtonClick() {
    const int id = CurrentId();
    if (!engine_ || id <= 0)
        return;
    gauge_->setMaximum(2);
    gauge_->setValue(1);
    engine_->ProcessCurrentModification(id, true);
    gauge_->setValue(2);
    captionsNeedUpdating_ = engine_->CaptionsNeedUpdating;
    RefreshRows();
}

// Runs what the current filter selects and returns the run's summary, or an empty string while
// there is no run. Rows and counts are read again because the run may have changed them.
QString TCustDBMaintenanceForm::ExecuteAllButtonClick() {
    if (!run_)
        return {};
    const QString summary = run_->ExecuteAll(Filter(), true);
    RefreshRows();
    UpdateCaptions();
    return summary;
}

// Switches to the incomplete modifications first, so that the grid and the counts match what is
// run. The form closes with accept() once ExecuteAll returns; if that raises, the form stays open.
void TCustDBMaintenanceForm::AutoUpdateButtonClick() {
    if (!run_)
        return;
    SetFilter(mfShowIncomplete);
    run_->ExecuteAll(mfShowIncomplete, false);
    UpdateCaptions();
    accept();
}

void TCustDBMaintenanceForm::UpdateRightsButtonClick() {
    if (run_)
        run_->UpdateRights(true);
}

// Rebuilds `list_` from the records in the status rows and resets the rebuild, optional and group
// settings on the way. This changes the list in memory only; SaveButtonClick writes it to a file.
void TCustDBMaintenanceForm::bbSpecialClick() {
    ShowMessage(QStringLiteral("This Feature should only be used with assistance by TVR developer to add items in bulk to the "
                               "DBMaintCDS."));
    list_.clear();
    for (const TModificationStatus& row : engine_->StatusRows()) {
        TModificationRecord r = row.record;
        r.requiresDataModelRebuild = false;
        r.optional = false;
        r.group.clear();
        list_ << r;
    }
    engine_->SetList(list_);
    ShowMessage(QStringLiteral("Done : ") + QString::number(list_.size()));
}

// Writes `list_` as it is in memory, edits included, next to the program file. An existing file is
// emptied on opening; one that cannot be opened raises before the success message.
void TCustDBMaintenanceForm::SaveButtonClick() {
    QFile file(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("DBMaint.CDS")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EDatabaseError(QStringLiteral("The file \"%1\" cannot be written.").arg(file.fileName()));
    file.write(FormatModificationList(list_).toUtf8());
    ShowMessage(QStringLiteral("File saved!"));
}

// The old rows have to go before the new ones are made from the list. The attempt dates and
// messages stored in them are lost with them, hence the question first.
void TCustDBMaintenanceForm::SyncButtonClick() {
    if (MessageDlg(QStringLiteral("This will erase all data in the database table which holds DB maintenance procedures and  "
                                  "re-create all procedures which are currently saved in the client dataset.  Continue?"),
                   mtConfirmation, mbOKCancel) != mrOk)
        return;
    engine_->DeleteAllStatusRows();
    engine_->SynchronizeProcedureData(true);
    RefreshRows();
    UpdateCaptions();
    ShowMessage(QStringLiteral("Synchronize complete"));
}

// The id is kept in three places that must agree: `list_`, the engine's list and the status table.
// Cancelling, or text that is not a number, ends the method before one of them is changed.
void TCustDBMaintenanceForm::EditIDButtonClick() {
    const int id = CurrentId();
    if (id <= 0)
        return;
    QString text = QString::number(id);
    if (!InputQuery(QStringLiteral("Edit ID Value"), QStringLiteral("Enter a new ID Value"), text))
        return;
    // toInt() gives 0 both for "0" and for text that is not a number; only `ok` tells them apart.
    bool ok = false;
    const int newId = text.trimmed().toInt(&ok);
    if (!ok)
        throw EDatabaseError(QStringLiteral("Invalid integer value"));
    for (TModificationRecord& r : list_)
        if (r.id == id)
            r.id = newId;
    engine_->SetList(list_);
    TTransactionScope scope(*TargetDatabase);
    ExecOne(*TargetDatabase,
            QStringLiteral("update ") + engine_->StatusTable() + QStringLiteral(" set MODIFICATION_ID = :NEW_ID where MODIFICATION_ID = :ID"),
            {{QStringLiteral("NEW_ID"), newId}, {QStringLiteral("ID"), id}});
    scope.Commit();
    RefreshRows();
    // RefreshRows looks for the old id, which no longer exists, so the row has to be selected
    // again under its new id.
    SelectId(newId);
}

void TCustDBMaintenanceForm::InsertModification() {
    TModificationRecord r;
    // Continues from the last record in the list: after 412 comes 413, and an empty list starts
    // with 1.
    r.id = list_.isEmpty() ? 1 : list_.back().id + 1;
    if (Filter() == mfSecureSSNOnly) {
        r.optional = true;
        r.group = QStringLiteral("SECURE_SSN");
    }
    list_ << r;
    engine_->SetList(list_);
    // The grid shows status rows and not `list_`, so the new record has to reach the status table
    // before RefreshRows and SelectId can find it.
    engine_->SynchronizeProcedureData(false);
    RefreshRows();
    SelectId(r.id);
}

// Removes the modification from the list, the engine and the status table. With only the list
// changed, the row would still appear, since the grid reads the table. The refresh then falls back
// to the first row.
void TCustDBMaintenanceForm::DeleteModification() {
    const int id = CurrentId();
    if (id <= 0)
        return;
    list_.erase(std::remove_if(list_.begin(), list_.end(), [id](const TModificationRecord& r) { return r.id == id; }),
                list_.end());
    engine_->SetList(list_);
    TTransactionScope scope(*TargetDatabase);
    ExecOne(*TargetDatabase, QStringLiteral("delete from ") + engine_->StatusTable() + QStringLiteral(" where MODIFICATION_ID = :ID"),
            {{QStringLiteral("ID"), id}});
    scope.Commit();
    RefreshRows();
}

// Answers whether the engine knows the combination of action and entity, not whether carrying it
// out succeeded: `succeeded` is only there because the call needs it.
bool TCustDBMaintenanceForm::ValidateActionEntity(const QString& action, const QString& entity) {
    bool handled = false, succeeded = false;
    engine_->ProcessActionEntity(false, action, entity, true, handled, succeeded);
    if (!handled)
        ShowMessage(QStringLiteral("Error: this combination of action and entity is not currently handled.  Please select a "
                                   "different combination, or write some new code in CustDBMaintenance."));
    return handled;
}

// The rights update is put off until here, so several modifications run in one session share a
// single update. Testing `run_` is enough to use `engine_`, as InitializeForDatabase creates the
// engine first.
void TCustDBMaintenanceForm::FormClose() {
    if (run_) {
        UpdateCaptions();
        if (engine_->RightsUpdateNeeded)
            run_->UpdateRights(false);
    }
    TScaledForm::FormClose();
}
