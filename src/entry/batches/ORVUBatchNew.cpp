/*
 * Adds a receipt checkbox to the generic batch dialog and hands its state back to the batch
 * values.
 */
#include "entry/batches/ORVUBatchNew.h"

#include <QCheckBox>
#include <QFormLayout>

TORVUBatchNewForm::TORVUBatchNewForm(TDatabase& database, QWidget* parent) : TCustomBatchNewForm(database, parent) {
    setObjectName(QStringLiteral("ORVUBatchNewForm"));
    BAReceiptCB = new QCheckBox(this);
    BAReceiptCB->setObjectName(QStringLiteral("BAReceiptCB"));
    BAReceiptCB->setToolTip(QStringLiteral("Check to print receipts for BA and FP members"));
    BAReceiptCB->setChecked(true);
    FieldsLayout->addRow(QStringLiteral("Print BA Receipts:"), BAReceiptCB);
    SetBAReceiptRowVisible(false);
}

void TORVUBatchNewForm::SetBAReceiptRowVisible(bool visible) { FieldsLayout->setRowVisible(BAReceiptCB, visible); }

void TORVUBatchNewForm::StoreReceiptOption(TBatchValues& values) const {
    // isVisibleTo ignores whether the dialog itself is on screen, so the choice can be stored
    // after closing. With the row hidden, the batch keeps its value.
    if (BAReceiptCB->isVisibleTo(this))
        values.PrintBAReceipts = BAReceiptCB->isChecked();
}
