/*
 * Shows the batches that the selection rules offer and reports the user's pick back to those
 * rules, which the engine then reads. ShowFormIfNeeded fills the grid and runs the dialog, or goes
 * straight to a new batch when the grid stays empty. Each cell carries its batch ID, so the
 * current row alone tells which batch is meant. A new batch is written by its own dialog; the grid
 * is then refilled with that batch as the current row.
 */
#include "entry/payment/BatchSelect.h"

#include "entry/batches/BatchNameRules.h"
#include "entry/batches/BatchNew.h"
#include "entry/batches/BatchPreferencesGuard.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "shell/options/MainOption.h"
#include "shell/options/OptionAccessor.h"


#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The settings are moved into the rules, so later code reads them through rules_.Settings() and
// not from the parameter.
TBatchSelectform::TBatchSelectform(TDatabase& database, TBatchSelectionSettings settings, QWidget* parent)
    : QDialog(parent), database_(database), rules_(database, std::move(settings)) {
    setObjectName(QStringLiteral("BatchSelectform"));
    // Without a global option form Preferences stays null and no preferences are forced. The
    // caller may replace the pointer until ShowFormIfNeeded runs.
    if (TMainOptionForm* options = GlobalMainOptionForm())
        Preferences = &options->PermissionRecord;
    setWindowTitle(QStringLiteral("Select Batch"));
    setModal(true);
    // No border icons: the chooser ends with OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* outer = new QHBoxLayout(this);
    BatchGRD = new QTableWidget(0, 5, this);
    BatchGRD->setObjectName(QStringLiteral("BatchGRD"));
    BatchGRD->setHorizontalHeaderLabels({QStringLiteral("Batch Name"), QStringLiteral("Type"),
                                         QStringLiteral("Creation Date"), QStringLiteral("Batch Period"),
                                         QStringLiteral("Owner")});
    BatchGRD->setSelectionBehavior(QAbstractItemView::SelectRows);
    BatchGRD->setSelectionMode(QAbstractItemView::SingleSelection);
    BatchGRD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BatchGRD->verticalHeader()->hide();
    BatchGRD->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    BatchGRD->horizontalHeader()->setStretchLastSection(true);
    outer->addWidget(BatchGRD, 1);

    auto* buttons = new QVBoxLayout;
    OKBitBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBitBtn->setObjectName(QStringLiteral("OKBitBtn"));
    OKBitBtn->setDefault(true);
    CancelBitBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBitBtn->setObjectName(QStringLiteral("CancelBitBtn"));
    NewBatchBTN = new QPushButton(QStringLiteral("&New Batch"), this);
    NewBatchBTN->setObjectName(QStringLiteral("NewBatchBTN"));
    buttons->addWidget(OKBitBtn);
    buttons->addWidget(CancelBitBtn);
    buttons->addSpacing(12);
    buttons->addWidget(NewBatchBTN);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    resize(640, 300);

    connect(OKBitBtn, &QPushButton::clicked, this, [this] { OKBitBtnClick(); });
    connect(CancelBitBtn, &QPushButton::clicked, this, [this] { CancelBitBtnClick(); });
    connect(NewBatchBTN, &QPushButton::clicked, this, [this] { NewBatchBTNClick(); });
    connect(BatchGRD, &QTableWidget::cellDoubleClicked, this, [this](int, int) { OKBitBtnClick(); });
}

// Rebuilds the whole grid, so an earlier current row is lost unless its ID is passed as current.
void TBatchSelectform::ResetBatches(int current) {
    const TBatchSelectionSettings& settings = rules_.Settings();
    const QList<TBatchChoice> choices = rules_.Choices();
    BatchGRD->setRowCount(0);
    for (const TBatchChoice& choice : choices) {
        const int row = BatchGRD->rowCount();
        BatchGRD->insertRow(row);
        // The order must match the five header labels set in the constructor.
        const QStringList texts{choice.Code, choice.TypeDescription, choice.Date.toString(QStringLiteral("MM/dd/yyyy")),
                                PeriodToString(settings.PeriodType, choice.Period), choice.Owner};
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setData(Qt::UserRole, choice.ID);
            BatchGRD->setItem(row, column, item);
        }
        if (choice.ID == current)
            BatchGRD->selectRow(row);
    }
    // When the wanted batch is not listed, for example with -1 as its ID, the first row becomes
    // current, so OK has a batch to work on.
    if (BatchGRD->currentRow() < 0 && BatchGRD->rowCount() > 0)
        BatchGRD->selectRow(0);
    OKBitBtn->setEnabled(BatchGRD->rowCount() > 0);
}

// Returns -1 when there is no current row, which OKBitBtnClick takes as nothing chosen.
int TBatchSelectform::CurrentBatchID() const {
    const int row = BatchGRD->currentRow();
    QTableWidgetItem* item = row >= 0 ? BatchGRD->item(row, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

TModalResult TBatchSelectform::ShowFormIfNeeded() {
    // Lives until the function returns, so the forced preferences also cover the new-batch dialog
    // and are put back on each way out.
    const TBatchPreferencesGuard forced(Preferences);
    ResetBatches(rules_.Settings().DefaultBatchID);
    // Nothing to choose: a new batch is asked for first; when none is made the (empty) list is shown.
    if (BatchGRD->rowCount() == 0 && NewBatchBTNClick()) {
        OKBitBtnClick();
        return mrOk;
    }
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

bool TBatchSelectform::NewBatchBTNClick() {
    const TBatchSelectionSettings& settings = rules_.Settings();
    TBatchValues values;
    values.Code = rules_.ProposedBatchName().toUpper();
    // Runs on the upper-case name, so uniqueness is checked for the text the dialog will show. An
    // empty proposal is left empty for the user to fill in.
    if (ForceUniqueBatchName && !values.Code.isEmpty())
        values.Code = TBatchNameRules(database_).UniqueName(values.Code, settings.WorkingPeriod);
    // The caller's clock takes precedence; the local time serves only when the settings carry no
    // valid time.
    values.Date = settings.Now.isValid() ? settings.Now : QDateTime::currentDateTime();
    values.Period = settings.WorkingPeriod;
    values.Owner = settings.Owner;

    TBatchNewForm dialog(database_, this);
    dialog.BatchOwner = values.Owner;
    dialog.ForceUniqueBatchName = ForceUniqueBatchName;
    dialog.NewBatch = true;
    dialog.setWindowTitle(QStringLiteral("Start New Batch"));
    dialog.LoadBatch(values, settings.PeriodType);
    // The chosen batch becomes the default on OK of the chooser (unless the engine says otherwise).
    dialog.cbBatchDefault->setChecked(true);
    // Called after LoadBatch, so the period adjustments have the last word over the loaded values.
    // Being virtual, it lets a derived chooser adapt the dialog as well.
    BeforeShowBatchEditForm(dialog, true);
    // The receipt option the office's dialog shows goes with the new batch.
    dialog.BeforeSave = [&dialog](TBatchValues& edited) {
        dialog.StoreReceiptOption(edited);
        return true;
    };
    // The dialog writes the batch and its sharing rows itself, and shows its own refusals.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const int created = dialog.SavedBatchID();
    rules_.SetBatchTableID(created);
    // Stays set even if the chooser itself is cancelled later, because the batch has already been
    // written by then.
    insertedNewBatch_ = true;
    // The new batch is passed as current, so a following OKBitBtnClick picks it up from the grid,
    // as the empty-list path of ShowFormIfNeeded does.
    ResetBatches(created);
    return true;
}

void TBatchSelectform::BeforeShowBatchEditForm(TCustomBatchNewForm& dialog, bool newBatch) {
    TtvnDBPeriodSpin& period = *dialog.PeriodDTP;
    period.setEnabled(newBatch);
    // An existing batch keeps its own period, which is shown but cannot be edited.
    if (!newBatch)
        return;
    period.SetPeriodDate(rules_.Settings().WorkingPeriod);
    // Different limits mean the user has a real choice of period. With January to March the field
    // turns yellow; with January as both limits it keeps its normal colour.
    if (period.MinValue() != period.MaxValue())
        period.setStyleSheet(QStringLiteral("background-color: yellow;"));
}

void TBatchSelectform::OKBitBtnClick() {
    const int chosen = CurrentBatchID();
    // With no current row the chooser stays open. The check is needed because a double click and
    // ShowFormIfNeeded come here without going through the OK button's enabled state.
    if (chosen == -1)
        return;
    // The choice is recorded before accept() ends the modal loop, so the caller finds it in the
    // rules as soon as mrOk comes back.
    rules_.Choose(chosen);
    accept();
}

void TBatchSelectform::CancelBitBtnClick() {
    // Clears the ID that NewBatchBTNClick may have set, so BatchTableID() does not report a batch
    // after Cancel. The new batch itself is not removed here.
    rules_.SetBatchTableID(-1);
    reject();
}
