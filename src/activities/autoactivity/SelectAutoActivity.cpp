/*
 * Reads the batches once, in the constructor, so the list shows them as they stood when the dialog
 * was built. Each row read adds one date to saveDates_ and one line to BatchList; the two stay in
 * step by index, and ChosenSaveDate uses the list's current row to find the date. New Batch sets a
 * flag and accepts, so a caller tells a new batch from an old one by the validity of the date.
 */
#include "activities/autoactivity/SelectAutoActivity.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "platform/data/Field.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSelectAutoActivityBatchDlg::TSelectAutoActivityBatchDlg(TDatabase& database, const QString& code, QWidget* parent)
    : TScaledForm(parent) {
    setObjectName(QStringLiteral("SelectAutoActivityBatchDlg"));
    setWindowTitle(QStringLiteral("Choose a batch"));
    auto* layout = new QVBoxLayout(this);
    BatchList = new QListWidget(this);
    BatchList->setObjectName(QStringLiteral("BatchList"));
    layout->addWidget(BatchList);
    auto* buttons = new QDialogButtonBox(this);
    OpenButton = buttons->addButton(QStringLiteral("&Open"), QDialogButtonBox::AcceptRole);
    OpenButton->setObjectName(QStringLiteral("OpenButton"));
    NewButton = buttons->addButton(QStringLiteral("&New Batch"), QDialogButtonBox::ActionRole);
    NewButton->setObjectName(QStringLiteral("NewButton"));
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // An ActionRole button does not close the dialog by itself, so the flag is set and the dialog
    // accepted here.
    connect(NewButton, &QPushButton::clicked, this, [this] {
        newBatch_ = true;
        accept();
    });
    TLiteQuery q;
    q.SetDatabaseName(database.DatabaseName);
    // Without the coalesce a batch with a null INDEX_FIELD_NAMES would be left out, since a
    // comparison with null is not true.
    q.SetSQLText(QStringLiteral("Select SAVE_DATE, BATCH_NAME from Auto_Activity_Prepare where Auto_Activity_Code=:C "
                                "and coalesce(INDEX_FIELD_NAMES, '')<>'T' order by Save_Date"));
    q.ParamByName(QStringLiteral("C")).SetAsString(code);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const QDateTime saved = q.Fields().Field(0)->AsDateTime();
        saveDates_.push_back(saved);
        // The line shows minutes only; saveDates_ keeps the value as it was read.
        BatchList->addItem(saved.toString(QStringLiteral("MM/dd/yyyy hh:mm")) + QStringLiteral("  ") +
                           q.Fields().Field(1)->AsString());
    }
    q.Close();
    if (BatchList->count() > 0)
        BatchList->setCurrentRow(0);
    resize(420, 260);
}

QDateTime TSelectAutoActivityBatchDlg::ChosenSaveDate() const {
    const int row = BatchList->currentRow();
    // In an empty list the current row is -1, so Open gives the same invalid date as New Batch.
    if (newBatch_ || row < 0 || row >= static_cast<int>(saveDates_.size()))
        return QDateTime();
    return saveDates_[static_cast<size_t>(row)];
}
