#pragma once
// Mapping a query step's names back onto the data model: the tables whose model table is gone, or the
// values whose field is gone, each with the replacement a person picks. No window: the document asks
// through its AskSync hook, or the " Data Model Synchronization" dialog when none is set.
#include "querywriter/QuerywriterExport.h"

#include <QString>
#include <QStringList>
#include <vector>

class TmpqModel;
class TmpqQuery;

enum class TmpqSyncMode { Tables, Fields };

struct OSTRIVO_QUERYWRITER_EXPORT TmpqSyncRow {
    // Table mode: the model alias the query tables name; field mode: table alias + "." + expression.
    QString Name;
    QString Replacement;
    // Field mode only: the value's table alias and the value's own alias.
    QString TableAlias;
    QString ValueAlias;
};

struct OSTRIVO_QUERYWRITER_EXPORT TmpqSyncRequest {
    TmpqSyncMode Mode = TmpqSyncMode::Tables;
    std::vector<TmpqSyncRow> Rows;
    TmpqModel* Model = nullptr;
    TmpqQuery* Query = nullptr;

    // The names a row may be given: the model's table aliases, or the fields of the row's table.
    QStringList Choices(int row) const;
    // The message of the first row with a name and no replacement ("Error: The new name for [name]
    // has not been assigned"), with its index in `row`; empty when every row has its replacement.
    QString Unassigned(int* row = nullptr) const;
};

// The step's tables whose model table the model does not know, each name once (letter case aside).
OSTRIVO_QUERYWRITER_EXPORT TmpqSyncRequest UnmatchedTables(TmpqQuery& step, TmpqModel& model);
// The step's field values whose expression is no field of the model table behind their table.
OSTRIVO_QUERYWRITER_EXPORT TmpqSyncRequest UnmatchedFields(TmpqQuery& step, TmpqModel& model);
// Puts the replacements in place: every query table of an unmatched name gets its replacement as
// table name, or the value of each row's alias gets its replacement as expression. False (and
// nothing changed) when a row is unassigned or names what the model does not hold.
OSTRIVO_QUERYWRITER_EXPORT bool ApplySync(TmpqQuery& step, const TmpqSyncRequest& request);
