/*
 * Keeps the per-table write settings of a data set and caches the key and index columns read from
 * the database. An item works out its generator type together with its random-key flag and with
 * the loading and designing flags of the list that owns it, and reports generator changes through
 * that list's callback. The index manager runs catalog queries the first time a table is asked for
 * and answers later requests from memory until it is cleared.
 */
#include "db/datasets/tvnSQLTableList.h"

#include "db/access/NoBDE.h"
#include "db/access/SqlIdentifier.h"

TTableListItem::TTableListItem(bool loading) : random_(loading) {
    if (random_)
        generatorType_ = gtRandomGenerator;
}

TTableList* TTableListItem::List() const { return static_cast<TTableList*>(Collection()); }

// Passing false clears the flag alone: the generator type keeps the value it had.
void TTableListItem::SetRandomIntegerKey(bool random) {
    random_ = random;
    if (random)
        generatorType_ = gtRandomGenerator;
}

void TTableListItem::SetGeneratorType(TtvnGeneratorType type) {
    generatorType_ = type;
    TTableList* list = List();
    // While loading, a random-key item keeps the random generator whatever type is being set: with
    // the flag true, setting gtNoGenerator still ends as gtRandomGenerator. While designing,
    // choosing another type clears the flag instead. Outside both states the type is stored and
    // the flag is left alone.
    if (list && list->Loading && random_)
        generatorType_ = gtRandomGenerator;
    else if (list && list->Designing && type != gtRandomGenerator)
        random_ = false;
    // Runs on every call, even when the type ends up unchanged.
    if (list && list->GeneratorChanged)
        list->GeneratorChanged();
}

// Writes the fields directly, so neither the loading and designing rules of SetGeneratorType nor
// the GeneratorChanged callback take part.
void TTableListItem::Assign(const TTableListItem& source) {
    ReturnDBValues = source.ReturnDBValues;
    random_ = source.random_;
    IgnoreTable = source.IgnoreTable;
    TableName = source.TableName;
    DeleteRules = source.DeleteRules;
    InsertRules = source.InsertRules;
    UpdateRules = source.UpdateRules;
    InsertOnJoinUpdate = source.InsertOnJoinUpdate;
    generatorType_ = source.generatorType_;
}

QString TTableListItem::DisplayName() const {
    return TableName.isEmpty() ? QStringLiteral("TTableListItem") : TableName;
}

TTableListItem* TTableList::Add(const QString& tableName) {
    auto* item = TOwnedCollection::Add<TTableListItem>(Loading);
    if (Loading)
        LoadedFlag = true;
    item->TableName = tableName;
    return item;
}

// Scans in list order, so with two items of the same name the first one wins.
TTableListItem* TTableList::Find(const QString& tableName) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->TableName.compare(tableName, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

TTableListItem* TTableList::IndexOf(const QString& tableName) const {
    if (TTableListItem* item = Find(tableName))
        return item;
    // The two-argument arg() fills both places in one pass, so a percent sign followed by a digit
    // inside the table name is not taken for a placeholder.
    throw EDatabaseError(QStringLiteral("Could not find table named %1 in tablelist in %2")
                             .arg(tableName, OwnerName ? OwnerName() : QString()));
}

// --- the index manager ----------------------------------------------------------------------------

namespace {

// Grouping by index and keeping groups of one segment leaves the one-column indexes, and max()
// merely picks that single name. An index on (A) yields A, an index on (A, B) yields nothing, and
// two indexes on (A) yield A twice.
QStringList OneColumnIndexColumns(const QString& databaseName, const QString& table) {
    TLiteQuery query;
    query.SetDatabaseName(databaseName);
    query.SetSQLText(QStringLiteral(
        "select max(s.RDB$FIELD_NAME) from RDB$INDICES i join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = "
        "i.RDB$INDEX_NAME where i.RDB$RELATION_NAME = :TABLE_NAME group by i.RDB$INDEX_NAME having count(*) = 1"));
    query.ParamByName(QStringLiteral("TABLE_NAME")).SetAsString(table);
    QStringList columns;
    query.OpenRowStream();
    TRowValues row;
    while (query.FetchRow(row))
        if (!row.isEmpty())
            columns << row[0].toString().trimmed();
    query.CloseRowStream();
    return columns;
}

}  // namespace

TTableInfoObject* TTableIndexManager::GetTableInfo(const QString& tableName, const QString& databaseName) {
    // The list holds pointers to separately allocated objects, so a returned pointer stays valid
    // while more tables are added. Clear ends its life.
    for (const auto& object : objects_)
        if (object->TableName.compare(tableName, Qt::CaseInsensitive) == 0)
            return object.get();
    QString table = PlainSqlIdentifier(tableName);
    TDatabase* db = Session().FindDatabase(databaseName);
    if (!db)
        throw EDatabaseError(QStringLiteral("Database: %1 not Found").arg(databaseName));
    auto object = std::make_unique<TTableInfoObject>();
    object->TableName = tableName;
    object->PrimaryKeyFieldNames = db->PrimaryKeyFields(table);
    for (QString& name : object->PrimaryKeyFieldNames)
        name = name.trimmed().toUpper();
    object->AllIndexFieldNames = OneColumnIndexColumns(databaseName, table);
    for (const QString& column : db->FieldNames(table))
        object->ColumnNames << column.trimmed().toUpper();
    // Stored only once everything has been read: if a query above throws, no half-filled entry
    // stays behind and the next call reads the table again.
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

void TTableIndexManager::Clear() {
    while (!objects_.empty())
        objects_.pop_back();
}

TTableIndexManager::~TTableIndexManager() { Clear(); }

TTableIndexManager& TableIndexManager() {
    static TTableIndexManager manager;
    return manager;
}
