/*
 * Names the inherited batch dialog and gives it a title that callers may replace.
 */
#include "entry/batches/BatchNew.h"

TBatchNewForm::TBatchNewForm(TDatabase& database, QWidget* parent) : TORVUEXPBatchNewForm(database, parent) {
    setObjectName(QStringLiteral("BatchNewForm"));
    setWindowTitle(QStringLiteral("Edit Batch"));
}
