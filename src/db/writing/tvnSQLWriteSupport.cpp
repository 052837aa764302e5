/*
 * Local and server values are compared here, and the text pieces of conditional writes are built.
 * Values other than binaries and memos go through the field's own conversion before they are
 * compared or shown, so a difference in variant type alone is no change. KeyCondition opens the
 * where clause and UnchangedCondition adds only " And" terms, so it has to follow; the caller
 * continues the parameter numbers from one to the other.
 */
#include "db/writing/tvnSQLWriteSupport.h"

#include "db/access/SqlIdentifier.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/writing/tvnSQLStatementCache.h"

bool IsBinaryField(const TField& field) { return field.IsBlob() && field.DataType() != TFieldType::ftMemo; }

bool SameFieldValue(const TField& field, const QVariant& a, const QVariant& b) {
    // Past this test both values are valid, so the conversions below never meet a NULL.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    if (IsBinaryField(field))
        return a.toByteArray() == b.toByteArray();
    if (field.DataType() == TFieldType::ftMemo)
        return a.toString() == b.toString();
    try {
        return CompareFieldValues(field.ConvertValue(a), field.ConvertValue(b), field.DataType()) == 0;
    } catch (const EDatabaseError&) {
        // A value the field cannot convert counts as different and raises nothing.
        return false;
    }
}

QString FieldValueText(const TField& field, const QVariant& value) {
    if (!value.isValid())
        return QString();
    if (IsBinaryField(field))
        return QStringLiteral("Binary");
    QVariant v = value;
    try {
        // When the conversion raises, v still holds the raw value and its plain text is returned.
        v = field.ConvertValue(value);
    } catch (const EDatabaseError&) {
    }
    if (v.metaType() == QMetaType::fromType<TMoney>())
        return v.value<TMoney>().ToString();
    if (v.metaType().id() == QMetaType::QDateTime)
        return DateTimeText(v.toDateTime());
    if (v.metaType().id() == QMetaType::QDate)
        return DateText(v.toDate());
    return v.toString();
}

QStringList KeyColumnsOf(TtvnCustomSQLDataset& dataSet, const QString& table, const QString& missingMessage) {
    TTableInfoObject* info = TableIndexManager().GetTableInfo(table, dataSet.DatabaseName());
    if (info->PrimaryKeyFieldNames.isEmpty())
        throw EDatabaseError(missingMessage);
    return info->PrimaryKeyFieldNames;
}

QString KeyCondition(const QStringList& keyColumns, int firstParam) {
    QString text = QStringLiteral(" where ");
    // For keys ID and LINE with firstParam 3 the markers are numbered 3 and 4.
    for (int i = 0; i < keyColumns.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(" And ");
        text += PlainSqlIdentifier(keyColumns[i]) + QStringLiteral(" = ") + ParamMarker(firstParam + i);
    }
    return text;
}

QString UnchangedCondition(const QStringList& columns, int firstParam) {
    QString text;
    // An empty list gives an empty text. "is not distinct from" matches NULL with NULL, which "="
    // would not.
    for (int i = 0; i < columns.size(); ++i)
        text += QStringLiteral(" And ") + PlainSqlIdentifier(columns[i]) + QStringLiteral(" is not distinct from ") +
                ParamMarker(firstParam + i);
    return text;
}

QString LockedRowSelect(const QString& table, const QStringList& keyColumns) {
    return QStringLiteral("Select * From %1").arg(PlainSqlIdentifier(table)) + KeyCondition(keyColumns, 0) +
           QStringLiteral(" With Lock");
}

void RequireKeyValue(const QString& table, const QString& column, const QVariant& value) {
    if (!value.isValid())
        throw EDatabaseError(QStringLiteral("The key %1 of table %2 has no value, so its row cannot be found.")
                                 .arg(column, table));
}
