/*
 * Answers questions about a search query's main table: it parses the owner's SQL for table names
 * and reads the catalog for indexes and fields. The getters load on demand, and MainTableName
 * supplies the table for both catalog reads, so SqlText and DatabaseName have to be set before the
 * first question. One index read fills the unique fields, the single-index fields and the index
 * names together. The table names stay cached until ClearAll or Resetall, so a changed statement
 * needs one of these. CountSQLRecords stands apart and runs a counting statement of its own.
 */
#include "db/sql/tvnquery.h"

#include "db/access/NoBDEDataSets.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/fb/FbColumn.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/Params.h"

void SplitToStrings(QChar separator, const QString& text, QStringList& list) {
    list.clear();
    if (text.isEmpty())
        return;
    QString segment;
    for (QChar c : text) {
        if (c != separator) {
            segment += c;
            continue;
        }
        // In "A;;B" the second separator finds the segment empty and adds nothing, so the list
        // becomes A, B.
        if (!segment.isEmpty()) {
            list << segment;
            segment.clear();
        }
    }
    list << segment;
}

QString FieldOriginName(const QString& fieldName, const TDataSet* dataSet) {
    const TField* field = dataSet ? dataSet->FindField(fieldName) : nullptr;
    if (!field)
        return fieldName;
    const QString origin = field->Origin();
    if (origin.isEmpty() || origin == QLatin1String("NONE"))
        return fieldName;
    return origin;
}

TtvnQueryTableInfo::TtvnQueryTableInfo() : ReadIndexes(ReadTableIndexDefs), ReadFieldNames(ReadTableFieldNames) {}

bool TtvnQueryTableInfo::LoadingAllowed() const {
    // Resetall overrides the owner's state through resetting_. An owner that sets no
    // StateAllowsLoading may load at any time.
    return resetting_ || !StateAllowsLoading || StateAllowsLoading();
}

const QStringList& TtvnQueryTableInfo::AllTableNames() {
    if (!allTableNames_.isEmpty() || !LoadingAllowed())
        return allTableNames_;
    const QString sql = SqlText ? SqlText() : QString();
    if (sql.trimmed().isEmpty()) {
        mainTableName_.clear();
        return allTableNames_;
    }
    parser_.FillTableList(sql, &allTableNames_, false);
    return allTableNames_;
}

QString TtvnQueryTableInfo::MainTableName() {
    const QStringList& names = AllTableNames();
    // With no table list, because loading is refused or the SQL yields no table, the earlier or
    // stored name still answers. Blank SQL is different: AllTableNames has then cleared it.
    if (!names.isEmpty())
        mainTableName_ = names.first();
    QString name = mainTableName_;
    name.remove(QLatin1Char(' '));
    return name;
}

void TtvnQueryTableInfo::LoadIndexInfo() {
    if (!LoadingAllowed())
        return;
    const QString table = MainTableName();
    const QString alias = DatabaseName ? DatabaseName() : QString();
    if (table.isEmpty() || alias.isEmpty() || !ReadIndexes)
        return;
    // Cleared only after the checks above, so a refused load leaves earlier or stored lists as
    // they were. If the reader throws, the three lists stay empty.
    uniqueFieldNames_.clear();
    indexedFields_.clear();
    indexNames_.clear();
    if (BusyCursor)
        BusyCursor(true);
    struct CursorBack {
        const std::function<void(bool)>& hook;
        ~CursorBack() {
            if (hook)
                hook(false);
        }
    } cursorBack{BusyCursor};

    const TIndexDefs defs = ReadIndexes(alias, table);
    // Example: a primary index on "ID" followed by a unique one on "A;B" leaves A, B as the unique
    // fields, while the indexed fields hold just ID.
    for (const TIndexDef& def : defs) {
        indexNames_ << def.Name;
        QStringList fields;
        SplitToStrings(QLatin1Char(';'), def.Fields, fields);
        if (def.Options.Contains(ixUnique) || def.Options.Contains(ixPrimary))
            uniqueFieldNames_ = fields;
        if (fields.size() == 1)
            indexedFields_ << fields.front();
    }
}

const QStringList& TtvnQueryTableInfo::UniqueFieldNames() {
    // A load started here replaces indexedFields_ and indexNames_ as well, including values given
    // through their setters.
    if (uniqueFieldNames_.isEmpty())
        LoadIndexInfo();
    return uniqueFieldNames_;
}

const QStringList& TtvnQueryTableInfo::IndexedFields() {
    if (indexedFields_.isEmpty())
        LoadIndexInfo();
    return indexedFields_;
}

const QStringList& TtvnQueryTableInfo::IndexNames() {
    if (indexedFields_.isEmpty())
        LoadIndexInfo();
    return indexNames_;
}

const QStringList& TtvnQueryTableInfo::TableFieldNames() {
    if (!tableFieldNames_.isEmpty() || !LoadingAllowed() || !ReadFieldNames)
        return tableFieldNames_;
    const QString table = MainTableName();
    const QString alias = DatabaseName ? DatabaseName() : QString();
    if (!table.isEmpty() && !alias.isEmpty())
        tableFieldNames_ = ReadFieldNames(alias, table);
    return tableFieldNames_;
}

void TtvnQueryTableInfo::RefreshFields() { LoadIndexInfo(); }

void TtvnQueryTableInfo::ClearAll() {
    // mainTableName_ is not cleared, so MainTableName can still answer while no table list can be
    // loaded.
    indexNames_.clear();
    tableFieldNames_.clear();
    uniqueFieldNames_.clear();
    indexedFields_.clear();
    allTableNames_.clear();
}

bool TtvnQueryTableInfo::Resetall() {
    struct ResetFlag {
        bool& flag;
        explicit ResetFlag(bool& f) : flag(f) { flag = true; }
        ~ResetFlag() { flag = false; }
    } resetFlag(resetting_);
    // Clearing comes first because the getters load only into empty lists. The flag's destructor
    // ends the override even when a reader throws.
    ClearAll();
    MainTableName();
    UniqueFieldNames();
    IndexedFields();
    IndexNames();
    TableFieldNames();
    return false;
}

TIndexDefs ReadTableIndexDefs(const QString& alias, const QString& table) {
    TTable reader;
    reader.SetDatabaseName(alias);
    reader.SetTableName(table);
    reader.UpdateIndexDefs();
    return reader.IndexDefs();
}

QStringList ReadTableFieldNames(const QString& alias, const QString& table) {
    TLiteQuery query;
    query.SetDatabaseName(alias);
    query.SetSQLText(QStringLiteral("select rdb$field_name from rdb$relation_fields "
                                    "where rdb$relation_name = :TABLE_NAME order by rdb$field_position"));
    // Firebird stores unquoted names in upper case and the comparison is exact, hence toUpper.
    query.ParamByName(QStringLiteral("TABLE_NAME")).SetAsString(table.toUpper());
    query.Open();
    QStringList names;
    while (!query.Eof()) {
        names << query.Fields()[0]->AsString().trimmed();
        query.Next();
    }
    query.Close();
    return names;
}

int CountSQLRecords(const QString& alias, const QString& sql, const TParams* params) {
    TSqlParsingService service;
    service.SetSql(sql);
    // -1 stands for a column count that was not determined; it is passed on when the service does
    // not ask for one.
    int outputColumns = -1;
    if (service.CountNeedsColumnCount()) {
        // A star under DISTINCT, GROUP BY or UNION: the prepared statement tells its columns.
        TLiteQuery probe;
        probe.SetDatabaseName(alias);
        probe.SetSQLText(sql);
        // Preparing is enough to learn the columns; the probe is never opened.
        probe.Prepare();
        outputColumns = int(probe.Columns().size());
    }
    TLiteQuery query;
    query.SetDatabaseName(alias);
    query.SetSQLText(service.GetCountSQL(outputColumns));
    if (params && params->Count() > 0)
        query.Params().AssignValues(*params);
    query.Open();
    const int count = query.Eof() ? 0 : query.Fields()[0]->AsInteger();
    query.Close();
    return count;
}
