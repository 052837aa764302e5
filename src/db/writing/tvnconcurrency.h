#pragma once
// What happens when a record being written differs from the server's row: the kinds of difference the
// write-back engine finds, the data set's rules for them, and ShowConcurrencyError, which answers with
// a reconcile action, asking the user through the conflict dialog only when the rules say so.
//
// The dialog itself is a screen and lives above this layer: the component library installs it
// (SetConcurrencyErrorDialog). Without one, a conflict that needs the user is abandoned (raAbort).
#include "db/DbExport.h"
#include "platform/data/ChangeRecord.h"
#include "platform/data/Set.h"

#include <QString>
#include <QStringList>
#include <vector>

class TDataSet;

// How a data set reconciles an edit that differs from the server's row.
enum TReconcileRules { rrAlertConflictOnly, rrMergeAlways, rrAlertAlways };

// The row was deleted meanwhile; a field the user did not change differs on the server; a field the
// user changed was changed on the server since the edit began.
enum TPostError { peRecordDeleted, peDiffFieldChange, peCurrentFieldChange };
using TPostErrorSet = TSet<TPostError>;

// One conflicting field of an edit.
struct OSTRIVO_DB_EXPORT TBadField {
    QString FieldName;
    TPostError PostError = peDiffFieldChange;
};
using TBadFieldList = std::vector<TBadField>;

// One conflict, as the engine found it.
struct OSTRIVO_DB_EXPORT TConcurrencyConflict {
    // The data set being written (it is editing the record).
    TDataSet* LocalDataSet = nullptr;
    // The text of every field when the edit began, in field order.
    QStringList OldFieldValues;
    TPostErrorSet PostError;
    TBadFieldList BadFields;
    // One "name=server text" line per conflicting field.
    QStringList ServerFieldValues;
    TReconcileRules ReconcileRules = rrAlertConflictOnly;
};

// The conflict dialog: shows the conflict modally and returns the action chosen (raAbort when closed
// other than with OK); for raCorrect it has written the corrected texts into the fields.
class OSTRIVO_DB_EXPORT TConcurrencyErrorDialog {
public:
    virtual ~TConcurrencyErrorDialog() = default;
    virtual TReconcileAction Execute(const TConcurrencyConflict& conflict) = 0;
};

// The installed dialog (not owned); null when none is installed.
OSTRIVO_DB_EXPORT TConcurrencyErrorDialog* ConcurrencyErrorDialog();
OSTRIVO_DB_EXPORT void SetConcurrencyErrorDialog(TConcurrencyErrorDialog* dialog);

// The action for a conflict:
// - the row was deleted: a message box (OK: raRefresh, anything else raAbort);
// - rrMergeAlways: raSkip;
// - rrAlertConflictOnly without a field changed on both sides: raMerge, without asking;
// - otherwise the conflict dialog's answer.
OSTRIVO_DB_EXPORT TReconcileAction ShowConcurrencyError(const TConcurrencyConflict& conflict);

// The message shown when the row was deleted by someone else.
OSTRIVO_DB_EXPORT QString RecordDeletedMessage();
