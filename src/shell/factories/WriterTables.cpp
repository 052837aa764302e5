/*
 * Builds one-row table writers from column lists and supplies the field lookup and date helpers
 * for filling them. DefineWriter must run before Column, which finds only fields the writer
 * already has.
 */
#include "shell/factories/WriterTables.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/TypedFields.h"

void DefineWriter(TtvnSQLWriterDataset& writer, const QString& name, const QString& table, const QString& databaseName,
                  std::initializer_list<TWriterColumn> columns) {
    writer.SetName(name);
    for (const TWriterColumn& column : columns) {
        const QString field = QString::fromLatin1(column.name);
        // There is no default branch: a kind without a case would add no field, and Column would
        // later raise for that name.
        switch (column.kind) {
        case TColumnKind::Integer:
            writer.AddField<TIntegerField>(field);
            break;
        case TColumnKind::SmallInt:
            writer.AddField<TSmallintField>(field);
            break;
        case TColumnKind::Text:
            // Only text columns use the size; for other kinds it is ignored.
            writer.AddField<TStringField>(field)->SetSize(column.size);
            break;
        case TColumnKind::DateTime:
            writer.AddField<TDateTimeField>(field);
            break;
        case TColumnKind::Money:
            writer.AddField<TCurrencyField>(field);
            break;
        case TColumnKind::Float:
            writer.AddField<TFloatField>(field);
            break;
        case TColumnKind::Memo:
            writer.AddField<TMemoField>(field);
            break;
        }
    }
    TtvnCustomSQLWriter& sql = writer.SQLWriter();
    sql.SetTableName(table);
    sql.SetDatabaseName(databaseName);
    // The factories draw the key themselves and write it as an ordinary column.
    sql.SetUseGeneratorKey(false);
    // The factories write the same columns row after row: one prepared statement per column set.
    sql.ValuesAsParameters = true;
}

TField* Column(TtvnSQLWriterDataset& writer, const char* name) {
    TField* field = writer.FindField(QString::fromLatin1(name));
    if (!field)
        throw EDatabaseError(QStringLiteral("The writer ") + writer.Name() + QStringLiteral(" has no column ") +
                             QString::fromLatin1(name));
    return field;
}

QDateTime NowStamp() {
    const QDateTime now = QDateTime::currentDateTime();
    // Relabels the local clock reading as UTC without converting it: 14:30 local stays 14:30,
    // whatever the workstation's offset.
    return QDateTime(now.date(), now.time(), Qt::UTC);
}

bool IsZeroDateTime(const QDateTime& value) {
    // Only the date is compared, so 30 December 1899 at 08:00 also counts as zero.
    return !value.isValid() || value.date() == QDate(1899, 12, 30);
}
