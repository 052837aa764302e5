#pragma once
// Small pieces the write-back engine and the batch resolver share: comparing a field's value with a
// server value, the text of a value for the conflict lists, and the key columns of a table.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class TField;
class TtvnCustomSQLDataset;

// Whether two values of the field are equal: NULL equals only NULL; memo text compares exactly;
// other binary values count as equal (they are never merged or checked).
bool SameFieldValue(const TField& field, const QVariant& a, const QVariant& b);
// Binary columns (blobs and pictures, not memos) take no part in conflict checks.
bool IsBinaryField(const TField& field);
// The text of a value as the field would show it.
QString FieldValueText(const TField& field, const QVariant& value);
// The primary-key columns (upper case) of a table of the data set; raises `missingMessage` when the
// table has none.
QStringList KeyColumnsOf(TtvnCustomSQLDataset& dataSet, const QString& table, const QString& missingMessage);
// " where K1 = :Pn And K2 = :Pn+1 ..." for the key columns, parameters numbered from `firstParam`.
QString KeyCondition(const QStringList& keyColumns, int firstParam);
// Raises when a key value is NULL: such a row cannot be found by its key.
void RequireKeyValue(const QString& table, const QString& column, const QVariant& value);
