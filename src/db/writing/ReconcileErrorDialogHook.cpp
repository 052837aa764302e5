/*
 * Keeps one pointer to the dialog for the whole process and passes failed rows on to it; the
 * installer must reset it to null before destroying the dialog.
 */
#include "db/writing/ReconcileErrorDialogHook.h"

namespace {
TReconcileErrorDialog* installedDialog = nullptr;
}

TReconcileErrorDialog* ReconcileErrorDialog() { return installedDialog; }

void SetReconcileErrorDialog(TReconcileErrorDialog* dialog) { installedDialog = dialog; }

TReconcileAction HandleReconcileError(TClientDataSet& dataSet, TUpdateKind updateKind, const EDatabaseError& error,
                                      const QString& context) {
    if (!installedDialog)
        return raAbort;
    return installedDialog->Execute(dataSet, updateKind, error, context);
}
