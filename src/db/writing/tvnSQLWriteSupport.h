#pragma once
// Small pieces the write-back engine and the batch resolver share: comparing a field's value with a
// server value, the text of a value for the conflict lists, the key columns of a table, and the
// conditions that make a write fail when the row is no longer what the user saw.
#include "db/DbExport.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class TField;
class TtvnCustomSQLDataset;

// Whether two values of the field are equal: NULL equals only NULL; memo text and binary values
// (blobs, pictures) compare exactly.
OSTRIVO_DB_EXPORT bool SameFieldValue(const TField& field, const QVariant& a, const QVariant& b);
// Blobs and pictures (not memos): their conflict lists show "Binary" instead of their bytes.
OSTRIVO_DB_EXPORT bool IsBinaryField(const TField& field);
// The text of a value as the field would show it.
OSTRIVO_DB_EXPORT QString FieldValueText(const TField& field, const QVariant& value);
// The primary-key columns (upper case) of a table of the data set; raises `missingMessage` when the
// table has none.
OSTRIVO_DB_EXPORT QStringList KeyColumnsOf(TtvnCustomSQLDataset& dataSet, const QString& table, const QString& missingMessage);
// " where K1 = :Pn And K2 = :Pn+1 ..." for the key columns, parameters numbered from `firstParam`.
OSTRIVO_DB_EXPORT QString KeyCondition(const QStringList& keyColumns, int firstParam);
// " And C1 is not distinct from :Pn And C2 ..." for the columns, parameters numbered from `firstParam`:
// a write with this condition changes nothing when another user changed one of them meanwhile.
OSTRIVO_DB_EXPORT QString UnchangedCondition(const QStringList& columns, int firstParam);
// "Select * From T where K1 = :P0 ... With Lock": reads the row and keeps others from writing it until
// the transaction ends, so that what is compared is still what is written over.
OSTRIVO_DB_EXPORT QString LockedRowSelect(const QString& table, const QStringList& keyColumns);
// Raises when a key value is NULL: such a row cannot be found by its key.
OSTRIVO_DB_EXPORT void RequireKeyValue(const QString& table, const QString& column, const QVariant& value);
