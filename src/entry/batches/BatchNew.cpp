#include "entry/batches/BatchNew.h"

TBatchNewForm::TBatchNewForm(TDatabase& database, QWidget* parent) : TCustomBatchNewForm(database, parent) {
    setObjectName(QStringLiteral("BatchNewForm"));
    setWindowTitle(QStringLiteral("Edit Batch"));
}
