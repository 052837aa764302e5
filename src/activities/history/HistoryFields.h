#pragma once
// The tracked fields of a member history kind (MEMBER_HISTORY_STRUCTURE rows of one charge code) as
// the definition screen's "Fields" page edits them: read, the column lists of the tables a field may
// come from, and written back all together in one transaction.
#include "activities/ActivitiesExport.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TDatabase;

namespace activities {

struct OSTRIVO_ACTIVITIES_EXPORT THistoryField {
    QString FieldCode, TableName, FieldName, Description;
    int DataType = 0;  // the column's data type code, set from the column list
    bool Interactive = false, Calculated = false;
    int Order = 0;
};

// "MEMBER", "MEMBER_WORK", "MEMBER_OTHER", "MEMBER_BINARY" and "PAYMENT".
OSTRIVO_ACTIVITIES_EXPORT const QStringList& HistoryFieldTables();
// The table's columns with their data type codes, read by opening it with a condition that matches
// no row; empty when it cannot be read (or is not one of the tables above).
OSTRIVO_ACTIVITIES_EXPORT std::vector<std::pair<QString, int>> HistoryTableColumns(TDatabase& database, const QString& table);

OSTRIVO_ACTIVITIES_EXPORT std::vector<THistoryField> LoadHistoryFields(TDatabase& database, const QString& chargeCode);
// Replaces the kind's rows with these; a field without a code, or a code twice, is refused and
// nothing is written.
OSTRIVO_ACTIVITIES_EXPORT void SaveHistoryFields(TDatabase& database, const QString& chargeCode,
                                                 const std::vector<THistoryField>& fields);

}  // namespace activities
