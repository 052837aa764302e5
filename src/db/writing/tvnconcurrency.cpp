/*
 * Turns a conflict into a reconcile action by testing cases in order, falling back on one
 * file-level dialog pointer that is held but not owned.
 */
#include "db/writing/tvnconcurrency.h"

#include "platform/dialogs/MessageDialogs.h"

namespace {
TConcurrencyErrorDialog* installedDialog = nullptr;
}

TConcurrencyErrorDialog* ConcurrencyErrorDialog() { return installedDialog; }

void SetConcurrencyErrorDialog(TConcurrencyErrorDialog* dialog) { installedDialog = dialog; }

QString RecordDeletedMessage() {
    return QStringLiteral("The record you edited was deleted by someone else while you were looking at it.\r"
                          "The record will be erased.");
}

TReconcileAction ShowConcurrencyError(const TConcurrencyConflict& conflict) {
    // Comes before the rules are read, so even rrMergeAlways does not skip a deleted row.
    if (conflict.PostError.Contains(peRecordDeleted))
        return MessageDlg(RecordDeletedMessage(), mtError, mbOKCancel) == mrOk ? raRefresh : raAbort;
    if (conflict.ReconcileRules == rrMergeAlways)
        return raSkip;
    // With only peDiffFieldChange this merges; adding peCurrentFieldChange falls through to the
    // dialog.
    if (conflict.ReconcileRules == rrAlertConflictOnly && !conflict.PostError.Contains(peCurrentFieldChange))
        return raMerge;
    if (!installedDialog)
        return raAbort;
    return installedDialog->Execute(conflict);
}
