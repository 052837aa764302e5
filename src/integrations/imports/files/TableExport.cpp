#include "integrations/imports/files/TableExport.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "integrations/imports/files/TableCatalogue.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

constexpr int kMostTables = 256;

QString ExportedValue(const QString& value) {
    const bool qualify = value.contains(u'|') || value.contains(u'\r') || value.contains(u'\n') ||
                         value.startsWith(u'"') || value.endsWith(u' ');
    if (!qualify)
        return value;
    return u'"' + QString(value).replace(u'"', QLatin1String("\"\"")) + u'"';
}

}  // namespace

void ExportTableToTextFile(TDatabase& database, const QString& table, const QString& fileName, int rowLimit) {
    const QString name = ExistingTableName(database, table);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        DatabaseError(QStringLiteral("Cannot write ") + fileName + QStringLiteral(": ") + file.errorString());
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    TLiteQuery query;
    query.SetDatabaseName(database.DatabaseName);
    query.SetSQLText(QStringLiteral("Select * from ") + name);
    query.OwnReadOnlyTransaction = true;
    query.Open();
    QStringList cells;
    for (int i = 0; i < query.FieldCount(); ++i)
        cells << query.Fields()[i]->FieldName();
    out << cells.join(u'|') << "\r\n";
    for (int written = 0; !query.Eof() && (rowLimit < 0 || written < rowLimit); query.Next(), ++written) {
        cells.clear();
        for (int i = 0; i < query.FieldCount(); ++i)
            cells << ExportedValue(query.Fields()[i]->AsString());
        out << cells.join(u'|') << "\r\n";
    }
    query.Close();
    out.flush();
    if (file.error() != QFile::NoError)
        DatabaseError(QStringLiteral("Cannot write ") + fileName + QStringLiteral(": ") + file.errorString());
}

void ExportTablesToTextFiles(TDatabase& database, const QString& pattern, bool administrator, ITableExportHost& host) {
    if (!administrator)
        DatabaseError(QStringLiteral("Only an administrator may export table data."));
    QString folder;
    if (!host.ChooseFolder(folder))
        return;
    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(pattern.isEmpty() ? QStringLiteral("*")
                                                                                                     : pattern),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList available;
    for (const QString& table : UserTableNames(database))
        if (match.match(table).hasMatch())
            available << table;
    const QStringList chosen = host.ChooseTables(available).mid(0, kMostTables);
    int number = 40;
    bool toAll = false;
    for (const QString& table : chosen) {
        if (!available.contains(table))
            continue;
        if (!toAll) {
            const auto answer = host.AskForNumber(QStringLiteral("Export ") + table,
                                                  QStringLiteral("Enter the number of records to export:"), number);
            if (answer == ITableExportHost::TNumberAnswer::Cancel)
                return;
            toAll = answer == ITableExportHost::TNumberAnswer::OkToAll;
        }
        ExportTableToTextFile(database, table, folder + u'/' + table + QStringLiteral(".txt"), number);
    }
    host.ShowMessage(QStringLiteral("Export complete"));
}

void TableFieldList(TDatabase& database, const QString& table, QString& text) {
    for (const QString& column : TableColumnNames(database, table))
        text += u'|' + column;
    text.remove(0, 1);
}
