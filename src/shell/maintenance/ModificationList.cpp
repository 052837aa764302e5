/*
 * Reads and writes the release's list of schema modifications and works out which records the
 * schema scripts still call for. ReleaseModifications reads the file, parses it and insists on
 * unbroken numbering. MissingModifications first replays a list into lookup tables (newest
 * statement per object, columns per table, parts per column), then walks the schema scripts
 * against them. Each record it adds is also entered in those tables, so a later script is compared
 * with the state after it. Object and column keys are upper case, and the comparison of statements
 * ignores differences in spacing but not in letter case. Unreadable files and malformed headers
 * raise EModificationListError.
 */
#include "shell/maintenance/ModificationList.h"

#include "db/schema/SchemaBuilder.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// The trailing space belongs to the mark. No line of a statement may begin with it, since the
// parser would start a new record there.
const QString kHeader = QStringLiteral("== ");

struct TStatementObject {
    QString type;    // TABLE, INDEX, VIEW, PROCEDURE, TRIGGER, FUNCTION, GENERATOR, DOMAIN, EXCEPTION, SCRIPT
    QString name;
};

// What a schema statement creates; SCRIPT for anything else (grants, comments).
TStatementObject ObjectOf(const QString& statement) {
    // Group 1 is the type and group 2 the name, with the words between CREATE and the type
    // skipped: "CREATE UNIQUE DESCENDING INDEX IX_A ON T" gives INDEX and IX_A. The name ends at
    // the first character other than a letter, digit, _ or $.
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+(?:OR\\s+ALTER\\s+)?(?:GLOBAL\\s+TEMPORARY\\s+)?(?:UNIQUE\\s+)?(?:ASC(?:ENDING)?\\s+|DESC(?:ENDING)?\\s+)?"
                       "(TABLE|INDEX|VIEW|PROCEDURE|TRIGGER|FUNCTION|GENERATOR|SEQUENCE|DOMAIN|EXCEPTION)\\s+"
                       "\"?([A-Za-z][A-Za-z0-9_$]*)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = create.match(statement);
    if (!match.hasMatch())
        return {QStringLiteral("SCRIPT"), {}};
    QString type = match.captured(1).toUpper();
    // Both words create the same kind of object, so they must end up under one key in
    // MissingModifications.
    if (type == QStringLiteral("SEQUENCE"))
        type = QStringLiteral("GENERATOR");
    return {type, match.captured(2).toUpper()};
}

// TABLE and NOTES give "Table NOTES", cut to 50 characters. The type must not be empty, because
// its first letter is changed in place.
QString Description(const QString& type, const QString& name) {
    QString kind = type.toLower();
    kind[0] = kind[0].toUpper();
    return (kind + u' ' + name).left(50);
}

QString Normalized(const QString& statement) { return statement.simplified(); }

// "CREATE [OR ALTER] PROCEDURE ..." as "ALTER PROCEDURE ...".
QString AlterStatement(const QString& statement) {
    // Anchored to the start of the text, so a CREATE inside the body of a procedure stays as it
    // is.
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+(?:OR\\s+ALTER\\s+)?"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString text = statement;
    return text.replace(create, QStringLiteral("ALTER "));
}

// A column definition in parts: "NAME TYPE [DEFAULT value] [NOT NULL] ...".
struct TColumnParts {
    // An empty name marks a definition that could not be taken apart; an empty defaultValue means
    // no DEFAULT was found.
    QString name, type, defaultValue;
};

TColumnParts PartsOf(const QString& definition) {
    // The type is matched lazily, so it ends at DEFAULT or at the first constraint word: "AMOUNT
    // NUMERIC(9, 2) DEFAULT 0 NOT NULL" gives AMOUNT, NUMERIC(9, 2) and 0. A quoted default is
    // taken whole, with its spaces and doubled quotes. A name without a type does not match and
    // gives empty parts.
    static const QRegularExpression parts(
        QStringLiteral("^(\\S+)\\s+(.*?)(?:\\s+DEFAULT\\s+('(?:[^']|'')*'|\\S+))?(?:\\s+(?:NOT\\s+NULL|NULL|CHECK|COLLATE|"
                       "REFERENCES|PRIMARY|UNIQUE)\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = parts.match(definition.simplified());
    if (!match.hasMatch())
        return {};
    return {match.captured(1), match.captured(2).trimmed(), match.captured(3)};
}

// The statements that turn a column as it was into the column as it is now: its type, its default.
QStringList ColumnChanges(const QString& table, const TColumnParts& was, const TColumnParts& now) {
    QStringList changes;
    if (was.name.isEmpty() || now.name.isEmpty())
        return changes;
    const QString alter = QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ALTER COLUMN ") + now.name;
    // Letter case is ignored in types, but defaults are compared exactly because case counts in a
    // string literal. VARCHAR(20) becoming VARCHAR(40) DEFAULT 'N' gives two statements, TYPE
    // first.
    if (was.type.compare(now.type, Qt::CaseInsensitive) != 0)
        changes << alter + QStringLiteral(" TYPE ") + now.type;
    if (was.defaultValue != now.defaultValue)
        changes << alter + (now.defaultValue.isEmpty() ? QStringLiteral(" DROP DEFAULT")
                                                       : QStringLiteral(" SET DEFAULT ") + now.defaultValue);
    return changes;
}

// A FIELD record applied to what the list gave the column before.
void ApplyFieldRecord(const TModificationRecord& r, TColumnParts& column) {
    static const QRegularExpression add(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\\S+\\s+ADD\\s+(.*)$"),
                                        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression alter(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\\S+\\s+ALTER\\s+(?:COLUMN\\s+)?\\S+\\s+(TYPE|SET\\s+DEFAULT|DROP\\s+DEFAULT)\\s*(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const QRegularExpressionMatch match = add.match(r.sqlStatement); match.hasMatch()) {
        column = PartsOf(match.captured(1));
        return;
    }
    // An ALTER changes one part and leaves the others: after TYPE VARCHAR(40) a default of 'N'
    // still stands. A statement that matches neither pattern leaves the column unchanged.
    if (const QRegularExpressionMatch match = alter.match(r.sqlStatement); match.hasMatch()) {
        const QString what = match.captured(1).simplified().toUpper();
        if (what == QStringLiteral("TYPE"))
            column.type = match.captured(2).simplified();
        else if (what == QStringLiteral("SET DEFAULT"))
            column.defaultValue = match.captured(2).simplified();
        else
            column.defaultValue.clear();
    }
}

// The identifier stays 0 here; MissingModifications numbers its records once all of them are
// known.
TModificationRecord Record(const QString& type, const QString& name, const QString& action, const QString& statement) {
    TModificationRecord r;
    r.entityType = type;
    r.entityName = name;
    r.action = action;
    r.sqlStatement = statement.trimmed();
    r.description = Description(type, name);
    return r;
}

}  // namespace

// Cuts the text between the first and the last parenthesis at the commas that separate columns.
// "CREATE TABLE T (A NUMERIC(9, 2), B CHAR(1) DEFAULT ',')" gives two items, since the other
// commas lie inside parentheses or quotes. A text without such a pair gives an empty list.
QList<QPair<QString, QString>> TableColumnDefinitions(const QString& createTable) {
    QList<QPair<QString, QString>> columns;
    const qsizetype open = createTable.indexOf(u'(');
    const qsizetype close = createTable.lastIndexOf(u')');
    if (open < 0 || close <= open)
        return columns;
    const QString body = createTable.mid(open + 1, close - open - 1);
    QStringList items;
    int depth = 0;
    bool quoted = false;
    QString current;
    for (QChar c : body) {
        // A doubled quote inside a literal flips this twice and so leaves it as it was.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted) {
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            else if (c == u',' && depth == 0) {
                items << current.trimmed();
                current.clear();
                continue;
            }
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        items << current.trimmed();
    // Table constraints stand among the columns and are left out. The \b lets a column such as
    // CHECK_NO through.
    static const QRegularExpression constraint(QStringLiteral("^(CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|CHECK)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (const QString& item : items) {
        const QString simplified = item.simplified();
        if (simplified.isEmpty() || constraint.match(simplified).hasMatch())
            continue;
        const qsizetype space = simplified.indexOf(u' ');
        QString name = space < 0 ? simplified : simplified.left(space);
        name = name.remove(u'"').toUpper();
        columns << qMakePair(name, simplified);
    }
    return columns;
}

// A statement has no end mark of its own: its lines are collected until the next header or the end
// of the text, and finish() then gives them to the newest record.
QList<TModificationRecord> ParseModificationList(const QString& text) {
    QList<TModificationRecord> records;
    QStringList statement;
    auto finish = [&] {
        if (!records.isEmpty())
            records.back().sqlStatement = statement.join(u'\n').trimmed();
        statement.clear();
    };
    int lineNumber = 0;
    for (const QString& line : text.split(u'\n')) {
        ++lineNumber;
        if (!line.startsWith(kHeader)) {
            if (!records.isEmpty())
                statement << line;
            continue;
        }
        finish();
        const QStringList parts = line.mid(kHeader.size()).split(u'|');
        // Eight separators make nine fields. More are allowed, because a description may itself
        // contain the separator and is joined again from the ninth field on.
        if (parts.size() < 9)
            throw EModificationListError(QStringLiteral("Line %1 of the modification list is not a record header.").arg(lineNumber));
        bool ok = false;
        TModificationRecord r;
        r.id = parts[0].trimmed().toInt(&ok);
        if (!ok)
            throw EModificationListError(QStringLiteral("Line %1 of the modification list has no identifier.").arg(lineNumber));
        // Type and action are put in upper case here, so later code can compare them directly; the
        // name keeps its case.
        r.entityType = parts[1].trimmed().toUpper();
        r.entityName = parts[2].trimmed();
        r.action = parts[3].trimmed().toUpper();
        r.replaceIfExists = FlagOf(parts[4]);
        r.requiresDataModelRebuild = FlagOf(parts[5]);
        r.group = parts[6].trimmed();
        r.optional = FlagOf(parts[7]);
        r.description = parts.mid(8).join(u'|').trimmed();
        records << r;
    }
    finish();
    return records;
}

QString FormatModificationList(const QList<TModificationRecord>& records) {
    QString text;
    for (const TModificationRecord& r : records) {
        // The texts go in through a single arg() call, so a %1 inside a name or description is not
        // taken for a place marker.
        text += kHeader + QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9\n")
                              .arg(r.id)
                              .arg(r.entityType, r.entityName, r.action, FlagText(r.replaceIfExists),
                                   FlagText(r.requiresDataModelRebuild), r.group, FlagText(r.optional), r.description);
        if (!r.sqlStatement.isEmpty())
            text += r.sqlStatement + u'\n';
    }
    return text;
}

QString ReleaseModificationListPath(const QString& schemaDir) {
    const QString dir = schemaDir.isEmpty() ? TSchemaBuilder::DefaultSchemaDir() : schemaDir;
    return QDir(dir).filePath(QStringLiteral("DATABASE_MODIFICATIONS.txt"));
}

QList<TModificationRecord> ReleaseModifications(const QString& schemaDir) {
    const QString path = ReleaseModificationListPath(schemaDir);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EModificationListError(QStringLiteral("The modification list \"%1\" cannot be read.").arg(path));
    const QList<TModificationRecord> records = ParseModificationList(QString::fromUtf8(file.readAll()));
    for (int i = 0; i < records.size(); ++i)
        if (records[i].id != i + 1)
            throw EModificationListError(QStringLiteral("The modification list must number its records 1, 2, 3 ... in "
                                                        "order; record %1 has the identifier %2.")
                                             .arg(i + 1)
                                             .arg(records[i].id));
    return records;
}

// The list must be in the order its records are applied, as a later record for an object replaces
// what an earlier one set, and its last identifier must be the highest for the new numbers to be
// free.
QList<TModificationRecord> MissingModifications(const QList<TModificationRecord>& list, const QString& schemaDir) {
    // What the list already does, object by object.
    QHash<QString, QString> latest;   // TYPE:NAME -> the newest statement that creates or alters it
    QHash<QString, QSet<QString>> columns;   // table -> columns the list gives it
    QHash<QString, TColumnParts> definitions;   // TABLE.COLUMN -> the column as the list leaves it
    QSet<QString> scripts;
    for (const TModificationRecord& r : list) {
        const QString type = r.entityType.toUpper();
        const QString name = r.entityName.toUpper();
        if (type == QStringLiteral("FIELD")) {
            if (r.action == QStringLiteral("ADD"))
                columns[name.section(u'.', 0, 0)].insert(name.section(u'.', 1));
            if (r.action == QStringLiteral("ADD") || r.action == QStringLiteral("ALTER"))
                ApplyFieldRecord(r, definitions[name]);
            continue;
        }
        if (type == QStringLiteral("SCRIPT")) {
            scripts.insert(name);
            continue;
        }
        if (r.action == QStringLiteral("ADD") || r.action == QStringLiteral("ALTER"))
            latest.insert(type + u':' + name, r.sqlStatement);
        if (type == QStringLiteral("TABLE") && r.action == QStringLiteral("ADD"))
            for (const auto& column : TableColumnDefinitions(r.sqlStatement)) {
                columns[name].insert(column.first);
                definitions.insert(name + u'.' + column.first, PartsOf(column.second));
            }
    }

    QList<TModificationRecord> missing;
    const TSchemaBuilder builder(schemaDir);
    for (const TSchemaScript& script : builder.OrderedScripts()) {
        QFile file(script.filePath);
        if (!file.open(QIODevice::ReadOnly))
            throw EModificationListError(QStringLiteral("The schema script \"%1\" cannot be read.").arg(script.filePath));
        // Grants, comments and the like have no object of their own, so those of one script are
        // gathered into one SCRIPT record.
        QStringList otherStatements;
        for (const TSchemaStatement& part : TSchemaBuilder::SplitStatements(QString::fromUtf8(file.readAll()))) {
            const TStatementObject object = ObjectOf(part.text);
            if (object.type == QStringLiteral("SCRIPT")) {
                otherStatements << part.text.trimmed();
                continue;
            }
            const QString key = object.type + u':' + object.name;
            // Unknown to the list, so the statement is recorded as it stands. A new table brings
            // its columns with it and needs no FIELD records.
            if (!latest.contains(key)) {
                missing << Record(object.type, object.name, QStringLiteral("ADD"), part.text);
                latest.insert(key, part.text.trimmed());
                if (object.type == QStringLiteral("TABLE"))
                    for (const auto& column : TableColumnDefinitions(part.text)) {
                        columns[object.name].insert(column.first);
                        definitions.insert(object.name + u'.' + column.first, PartsOf(column.second));
                    }
                continue;
            }
            // A table that exists is compared column by column, since its CREATE statement cannot
            // be run over it again.
            if (object.type == QStringLiteral("TABLE")) {
                for (const auto& [column, definition] : TableColumnDefinitions(part.text)) {
                    const QString field = object.name + u'.' + column;
                    if (columns[object.name].contains(column)) {
                        // A column whose type or default changed since the list gave it.
                        const TColumnParts now = PartsOf(definition);
                        for (const QString& change : ColumnChanges(object.name, definitions.value(field), now))
                            missing << Record(QStringLiteral("FIELD"), field, QStringLiteral("ALTER"), change);
                        definitions.insert(field, now);
                        continue;
                    }
                    definitions.insert(field, PartsOf(definition));
                    missing << Record(QStringLiteral("FIELD"), object.name + u'.' + column, QStringLiteral("ADD"),
                                      QStringLiteral("ALTER TABLE ") + object.name + QStringLiteral(" ADD ") + definition);
                    columns[object.name].insert(column);
                }
                continue;
            }
            // The newest statement in the list may be the CREATE of an ADD record or the ALTER of
            // a later one, so the script's text counts as unchanged in either form.
            if (Normalized(latest.value(key)) == Normalized(AlterStatement(part.text)) ||
                Normalized(latest.value(key)) == Normalized(part.text))
                continue;
            // The object's text changed since the list created it.
            if (object.type == QStringLiteral("PROCEDURE") || object.type == QStringLiteral("TRIGGER")) {
                missing << Record(object.type, object.name, QStringLiteral("ALTER"), AlterStatement(part.text));
                latest.insert(key, AlterStatement(part.text).trimmed());
            } else if (object.type == QStringLiteral("VIEW") || object.type == QStringLiteral("FUNCTION")) {
                // Views and functions are recorded as an ADD of the full text; replaceIfExists
                // marks that the object may already be there.
                TModificationRecord r = Record(object.type, object.name, QStringLiteral("ADD"), part.text);
                r.replaceIfExists = true;
                missing << r;
                latest.insert(key, part.text.trimmed());
            }
        }
        // A script already in the list is not compared again: its name alone decides.
        if (!otherStatements.isEmpty() && !scripts.contains(script.objectName)) {
            missing << Record(QStringLiteral("SCRIPT"), script.objectName, QStringLiteral("EXECUTE"),
                              otherStatements.join(QStringLiteral("\n^\n")));
            scripts.insert(script.objectName);
        }
    }
    // A list ending in 12 goes on with 13; an empty one starts at 1.
    int next = list.isEmpty() ? 1 : list.back().id + 1;
    for (TModificationRecord& r : missing)
        r.id = next++;
    return missing;
}
