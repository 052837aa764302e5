/*
 * Turns the lines of a delimited file into inserts, or updates-else-inserts, on one table. The
 * file names, table, columns and look-up statement are settled first and the error file is opened
 * next, so trouble there ends the run before the transaction scope exists. Each line then becomes
 * statement text built from checked column names, run through a cache keyed by that text with the
 * values as parameters. Outside pivot mode a refused line goes to the error file with its reason.
 * The commit comes before the summary, so the abort that ends a run with failures is raised after
 * it.
 */
#include "integrations/imports/files/MapFileImport.h"

#include "components/importexport/DelimitedFile.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/SqlIdentifier.h"
#include "db/access/TransactionScope.h"
#include "integrations/imports/files/FileImportHost.h"
#include "integrations/imports/files/TableCatalogue.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "shell/mainwindow/TextFileImport.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <map>
#include <memory>

namespace {

// Only the part after the last dot is replaced: "dues.csv" has 8 characters and a suffix of 3, so
// the first 4 are kept and "_error.csv" gives "dues_error.csv". A path without a suffix just gets
// the replacement appended.
QString WithExtension(const QString& path, const QString& replacement) {
    const QFileInfo info(path);
    const QString base = info.suffix().isEmpty() ? path : path.left(path.size() - info.suffix().size() - 1);
    return base + replacement;
}

// The statements of a run, prepared once each and run again with new values.
class TStatementCache {
public:
    explicit TStatementCache(TDatabase& database) : database_(database) {}

    // Values bind by position, the first to P0, so the text must hold one marker for each value,
    // numbered from 0 as Markers writes them.
    int Run(const QString& sql, const std::vector<QVariant>& values) {
        TLiteQuery& query = Query(sql);
        for (std::size_t i = 0; i < values.size(); ++i)
            query.ParamByName(QStringLiteral("P%1").arg(i)).SetValue(values[i]);
        return query.ExecSQL();
    }
    // The first column of the first row, or an invalid value.
    QVariant Select(const QString& sql, const QVariant& value) {
        TLiteQuery& query = Query(sql);
        // The query is kept from the previous look-up, so it is closed before it takes a new key.
        query.Close();
        query.ParamByName(QStringLiteral("P0")).SetValue(value);
        query.Open();
        // Stays invalid both when no row is found and when the column is null; the caller treats
        // the two alike.
        QVariant result;
        if (!query.Eof() && !query.Fields()[1]->IsNull())
            result = query.Fields()[1]->Value();
        query.Close();
        return result;
    }

private:
    TLiteQuery& Query(const QString& sql) {
        // The text is the key, so lines that fill the same columns share one prepared query, while
        // a line with a different set of blanks gets its own.
        auto& slot = queries_[sql];
        if (!slot) {
            slot = std::make_unique<TLiteQuery>();
            slot->SetDatabaseName(database_.DatabaseName);
            slot->SetSQLText(sql);
        }
        return *slot;
    }

    TDatabase& database_;
    std::map<QString, std::unique_ptr<TLiteQuery>> queries_;
};

// Markers(3) gives ":P0, :P1, :P2".
QString Markers(int count) {
    QStringList markers;
    for (int i = 0; i < count; ++i)
        markers << QStringLiteral(":P%1").arg(i);
    return markers.join(QStringLiteral(", "));
}

// The CR LF pair goes first, otherwise it would leave two spaces. An error row must stay on one
// line of the error file.
QString OneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

}  // namespace

// Unless Silent is set, a run with failures never returns its result, because it ends in Abort. A
// caller that needs the counts must be silent.
TMapImportResult ImportDataFileWithMap(const QString& folder, const QString& dataFileName, TDatabase& database,
                                       const TMapImportOptions& options, IFileImportHost& host) {
    QString dataFile = folder;
    if (!dataFile.isEmpty() && !dataFile.endsWith(u'/') && !dataFile.endsWith(u'\\'))
        dataFile += u'/';
    dataFile += dataFileName;
    const QString mapFile = WithExtension(dataFile, QStringLiteral(".map"));
    TMapImportResult result;
    result.ErrorFile = WithExtension(dataFile, QStringLiteral("_error.csv"));
    if (!QFileInfo::exists(dataFile))
        DatabaseError(QStringLiteral("Data file: ") + dataFile + QStringLiteral(" not found"));

    // Names from the file become statement text only once the catalogue knows them.
    const QString tableName = options.TargetTable.isEmpty() ? QFileInfo(dataFileName).completeBaseName()
                                                            : options.TargetTable;
    const QString table = ExistingTableName(database, tableName);
    const QStringList tableColumns = TableColumnNames(database, table);

    QString lookupSql;
    if (!options.LookupTable.isEmpty()) {
        const QString lookupTable = ExistingTableName(database, options.LookupTable);
        const QString key = PlainSqlIdentifier(options.LookupKeyField);
        const QString value = PlainSqlIdentifier(options.LookupValueField);
        lookupSql = QStringLiteral("Select ") + key + u',' + value + QStringLiteral(" from ") + lookupTable +
                    QStringLiteral("\nWHERE (") + key + QStringLiteral(" = :P0)");
        // The text lands straight after the WHERE clause's closing bracket, so it has to bring its
        // own leading AND or OR.
        if (!options.ExtraLookupCondition.isEmpty())
            lookupSql += u'\n' + options.ExtraLookupCondition;
    }

    QStringList lines;
    if (!ReadDelimitedFileLines(dataFile, lines))
        DatabaseError(QStringLiteral("Data file: ") + dataFile + QStringLiteral(" cannot be read"));
    QStringList mapLines;
    const bool hasMap = QFileInfo::exists(mapFile) && ReadDelimitedFileLines(mapFile, mapLines) && !mapLines.isEmpty();
    QStringList names;
    ParseDelimitedLine(hasMap ? mapLines.front() : (lines.isEmpty() ? QString() : lines.front()), names,
                       options.Separator, true, false);
    // The comparisons with the table's columns are case sensitive.
    for (QString& name : names)
        name = name.toUpper();
    bool matched = false;
    for (const QString& name : names)
        matched = matched || tableColumns.contains(name);
    // One known name is enough to accept the whole line as names; unknown ones are then passed
    // over for each row. With none known, three names stand for the table's first three columns,
    // and this holds for a map file's line too.
    if (!matched)
        names = tableColumns.mid(0, names.size());
    // Only a heading taken from the data file itself is skipped; with a map file the first line is
    // already data.
    const int firstLine = !hasMap && matched ? 1 : 0;

    QFile errorFile(result.ErrorFile);
    // Opening empties what an earlier run left there, and the file remains, empty, when no line
    // fails.
    if (!errorFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        host.ShowMessage(QStringLiteral("Error file may be in use.  Please close file and try again."));
        Abort();
    }
    QTextStream errors(&errorFile);
    errors.setEncoding(QStringConverter::Utf8);

    TTransactionScope scope(database);
    // Declared after the scope, so the prepared queries are destroyed before the scope is.
    TStatementCache statements(database);
    const QString keyColumn = names.value(0);
    const bool copyKey = options.CopyKeyToMemberId && tableColumns.contains(QStringLiteral("MEMBER_ID"));
    QStringList values;
    for (int number = firstLine; number < lines.size(); ++number) {
        const QString& line = lines[number];
        if (line.size() < 3)
            continue;
        ParseDelimitedLine(line, values, options.Separator, false, false);
        if (options.Pivot) {
            const QString valueColumn = names.value(1);
            if (!tableColumns.contains(keyColumn) || !tableColumns.contains(valueColumn))
                continue;
            const QString sql = QStringLiteral("insert into ") + table + QStringLiteral(" (") + keyColumn +
                                QStringLiteral(", ") + valueColumn + QStringLiteral(") values (:P0, :P1)");
            // With the names ID and CODE, the line "7,A,,B" writes (7, B) and then (7, A).
            // Successes therefore counts rows here, not lines.
            for (qsizetype i = values.size() - 1; i >= 1; --i) {
                if (values[i].trimmed().isEmpty())
                    continue;
                try {
                    statements.Run(sql, {values.front(), values[i]});
                    ++result.Successes;
                } catch (const std::exception&) {
                    // A pivot row the table refuses is left out, as a cached row would be.
                }
            }
            continue;
        }
        // The columns this line gives a value to, in the order they are met (last column first).
        QStringList columns;
        std::vector<QVariant> row;
        // Keeps columns and row in step and each column listed once, since a repeated name in the
        // statement would be refused. A later call for the same column replaces its value.
        const auto set = [&](const QString& column, const QVariant& value) {
            const qsizetype at = columns.indexOf(column);
            if (at >= 0) {
                row[std::size_t(at)] = value;
            } else {
                columns << column;
                row.push_back(value);
            }
        };
        // Going from last to first, the leftmost non-blank value wins when a name occurs twice.
        // Likewise a MEMBER_ID column left of MEMBER_TABLE_ID replaces the copied key, and one to
        // its right is replaced by it. Lines shorter than the names read as blanks, and surplus
        // values are ignored.
        for (qsizetype i = names.size() - 1; i >= 0; --i) {
            if (!tableColumns.contains(names[i]))
                continue;
            const QString value = values.value(i);
            // A blank is no value: a line that ends in the separator gives its last value as one.
            if (value.trimmed().isEmpty())
                continue;
            set(names[i], value);
            if (copyKey && names[i] == QLatin1String("MEMBER_TABLE_ID"))
                set(QStringLiteral("MEMBER_ID"), value);
        }
        QString failure;
        try {
            // The looked-up value replaces one the line itself gave. A key of " 42 " is trimmed
            // and searched as 42; a missing key or one like "A42" runs no query, and the column
            // gets an empty string, as it does when nothing is found.
            if (!lookupSql.isEmpty() && tableColumns.contains(options.LookupValueField.trimmed().toUpper())) {
                const qsizetype key = columns.indexOf(options.LookupKeyField.trimmed().toUpper());
                bool integer = false;
                const qlonglong id = key >= 0 ? row[std::size_t(key)].toString().trimmed().toLongLong(&integer) : -1;
                const QVariant found = integer ? statements.Select(lookupSql, id) : QVariant();
                set(options.LookupValueField.trimmed().toUpper(), found.isValid() ? found : QVariant(QString()));
            }
            // Raised inside the try, so a line of blanks such as ",,," is recorded as a failure
            // instead of producing a statement without columns.
            if (columns.isEmpty())
                DatabaseError(QStringLiteral("The line gives no value for a column of ") + table);
            // In update mode with the names ID and NAME, the line "5,Ann" gives "update or insert
            // into T (NAME, ID) values (:P0, :P1) matching (ID)". A line whose key is blank has
            // nothing to match on and becomes a plain insert.
            QString sql = (options.Update && columns.contains(keyColumn) ? QStringLiteral("update or insert into ")
                                                                         : QStringLiteral("insert into ")) +
                          table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                          Markers(int(columns.size())) + u')';
            if (options.Update && columns.contains(keyColumn))
                sql += QStringLiteral(" matching (") + keyColumn + u')';
            statements.Run(sql, row);
            ++result.Successes;
        } catch (const EAbort&) {
            // Must stand before the general handler, so that an abort ends the run before the
            // commit and is not logged as a bad line.
            throw;
        } catch (const std::exception& e) {
            failure = OneLine(ExceptionMessage(e));
        }
        // A null text means the line went in; only the handler above fills it.
        if (!failure.isNull()) {
            ++result.Failures;
            // The line is repeated as it was read, with the message as one more quoted value; a
            // quote inside the message is doubled.
            errors << line << options.Separator << u'\'' << QString(failure).replace(u'\'', QLatin1String("''")) << u'\''
                   << '\n';
        }
    }
    // The stream buffers its text, so it is flushed before the file closes. The file is then
    // complete by the time the person may open it.
    errors.flush();
    errorFile.close();
    try {
        scope.Commit();
    } catch (const std::exception&) {
        host.ShowMessage(QStringLiteral("Commit of tranasactions failed"));
        throw;
    }

    // Silent mutes only this summary; the messages about the error file and the commit still go to
    // the host.
    if (!options.Silent) {
        QString summary = QString::number(result.Failures) + QStringLiteral(" records failed to be imported.") + u'\r' +
                          QString::number(result.Successes) + QStringLiteral(" records were successfully imported");
        if (result.Failures > 0) {
            summary += u'\r' + QStringLiteral("Display error file (") + result.ErrorFile + QStringLiteral(") now?");
            if (host.Confirm(summary))
                host.OpenDocument(result.ErrorFile);
            Abort();
        }
        host.ShowMessage(summary);
    }
    return result;
}

void InstallTextFileImport() {
    SetTextFileImport([](const QString& folder, const QString& fileName, QChar delimiter, TDatabase& database) {
        // The other options keep their defaults: the file's name chooses the table, every line is
        // an insert, and the summary is shown, so a run with failures reaches the caller as
        // EAbort.
        TMapImportOptions options;
        options.Separator = delimiter;
        ImportDataFileWithMap(folder, fileName, database, options, InteractiveFileImportHost());
    });
}
