/*
 * Names the batch search form and leaves everything else to its base class.
 */
#include "entry/batches/tvnSearchBatch.h"

TtvnBatchSearchForm::TtvnBatchSearchForm(TtvnDBLookupDlg* owner) : TCustomtvnBatchSearchForm(owner) {
    setObjectName(QStringLiteral("tvnBatchSearchForm"));
}
