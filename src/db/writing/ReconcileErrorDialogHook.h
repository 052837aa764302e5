#pragma once
// How the database layer asks the user about a row that a batch apply could not write. The dialog is
// a screen and lives above this layer: the component library installs it. Without one the apply is
// abandoned (raAbort), as when the user closes the dialog.
#include "db/DbExport.h"
#include "platform/data/ChangeRecord.h"

#include <QString>

class TClientDataSet;
class EDatabaseError;

class OSTRIVO_DB_EXPORT TReconcileErrorDialog {
public:
    virtual ~TReconcileErrorDialog() = default;
    // Called from the data set's reconcile handler, while the fields show the failing change. For
    // raCorrect the dialog has set the corrected new values.
    virtual TReconcileAction Execute(TClientDataSet& dataSet, TUpdateKind updateKind, const EDatabaseError& error,
                                     const QString& context) = 0;
};

// The installed dialog (not owned); null when none is installed.
OSTRIVO_DB_EXPORT TReconcileErrorDialog* ReconcileErrorDialog();
OSTRIVO_DB_EXPORT void SetReconcileErrorDialog(TReconcileErrorDialog* dialog);

// The installed dialog's answer; raAbort without one.
OSTRIVO_DB_EXPORT TReconcileAction HandleReconcileError(TClientDataSet& dataSet, TUpdateKind updateKind, const EDatabaseError& error,
                                      const QString& context = QString());
