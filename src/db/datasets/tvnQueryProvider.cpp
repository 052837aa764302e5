/*
 * Feeds a client data set with rows from a query and writes its changes back as single-table SQL.
 * Reading goes from OpenPacketStream through repeated FetchPacket calls until EndOfStream. The
 * query then stays open, because BeginApply demands it and ColumnsFor takes each field's table
 * column from it. ResolveChange turns one change into one parameterised statement, and EndApply
 * closes the round. The column list holds plain pointers to fields, so it is dropped at each
 * opening and at both ends of an apply.
 */
#include "db/datasets/tvnQueryProvider.h"

#include "db/access/NoBDE.h"
#include "db/access/SqlIdentifier.h"
#include "platform/data/ClientDataSet.h"

#include <unordered_map>
#include <memory>

// Prepared statements of the query's table, kept per statement text so that every apply of the same
// form of change runs a statement prepared once. The query's reopening keeps them: the text names
// the statement whole. A form that writes many shapes of change starts over past a bound.
class TQueryProvider::StatementCache {
public:
    // The reference lasts only until the cache is emptied, which a later call may do, so use it
    // before asking for another statement. Adding others does not move it, since each statement is
    // allocated on its own.
    TLiteQuery& Get(const QString& databaseName, const QString& sql) {
        auto found = statements_.find(Key{databaseName, sql});
        if (found != statements_.end())
            return *found->second;
        // With 64 statements held, the next new text drops them all and starts again with one; a
        // text already held never causes this.
        if (statements_.size() >= kMostStatements)
            statements_.clear();
        auto query = std::make_unique<TLiteQuery>();
        query->SetDatabaseName(databaseName);
        query->SetSQLText(sql);
        return *statements_.emplace(Key{databaseName, sql}, std::move(query)).first->second;
    }
    void Clear() { statements_.clear(); }

private:
    static constexpr size_t kMostStatements = 64;
    struct Key {
        QString Database, Sql;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        // The database name's hash seeds that of the text, so the same SQL on two databases gives
        // separate entries.
        size_t operator()(const Key& k) const noexcept { return size_t(qHash(k.Sql, qHash(k.Database))); }
    };
    std::unordered_map<Key, std::unique_ptr<TLiteQuery>, KeyHash> statements_;
};

namespace {

struct TColumn {
    TField* Field;
    QString Name;
    bool Key;
};

// The marker's number is the value's position counted from one: the first value gives :P1. Binding
// relies on this, so values must not be reordered or removed afterwards.
QString Marker(std::vector<QVariant>& values, const QVariant& value) {
    values.push_back(value);
    return QStringLiteral(":P") + QString::number(values.size());
}

}  // namespace

// The writable columns found for one data set. DataSet tells which one they belong to, and null
// means that nothing has been worked out yet.
struct TQueryProvider::TableColumns {
    const TDataSet* DataSet = nullptr;
    QString Table;
    std::vector<TColumn> Columns;
    bool AnyKey = false;
};

TQueryProvider::TQueryProvider(QObject* owner, const QString& name)
    : QObject(owner), statements_(std::make_unique<StatementCache>()), columns_(std::make_unique<TableColumns>()) {
    setObjectName(name);
}

TQueryProvider::~TQueryProvider() = default;

TQuery& TQueryProvider::RequireDataSet() const {
    if (!dataSet_)
        DatabaseError(QStringLiteral("%1: missing data set").arg(objectName()));
    return *dataSet_;
}

void TQueryProvider::OpenPacketStream(TFieldDefs& defs) {
    TQuery& query = RequireDataSet();
    // Every opening of the client data set reads the server anew.
    if (query.Active())
        query.Close();
    *columns_ = TableColumns();  // the fields it names go with the closing
    query.Open();
    query.First();
    defs = query.FieldDefs();
    streaming_ = true;
}

// Appends up to maxRows rows, or all that remain if it is zero or less. Ten rows read four at a
// time come as 4, 4, 2 and then 0.
int TQueryProvider::FetchPacket(int maxRows, std::vector<TRowValues>& rows) {
    if (!streaming_ || !dataSet_ || !dataSet_->Active())
        return 0;
    TQuery& query = *dataSet_;
    const TFieldDefs& defs = query.FieldDefs();
    std::vector<TField*> fields;
    fields.reserve(size_t(defs.Count()));
    for (int i = 0; i < defs.Count(); ++i)
        fields.push_back(query.FindField(defs[i].Name));
    int count = 0;
    while ((maxRows <= 0 || count < maxRows) && !query.Eof() && !query.IsEmpty()) {
        TRowValues row;
        row.reserve(qsizetype(fields.size()));
        // A column without a field gives an empty value rather than being left out, so values keep
        // the positions of the definitions.
        for (TField* field : fields)
            row.append(field ? field->Value() : QVariant());
        rows.push_back(std::move(row));
        ++count;
        query.Next();
    }
    return count;
}

bool TQueryProvider::EndOfStream() const {
    return !streaming_ || !dataSet_ || !dataSet_->Active() || dataSet_->Eof() || dataSet_->IsEmpty();
}

// The query stays open: its columns tell the write-back which table column each field is.
void TQueryProvider::ClosePacketStream() { streaming_ = false; }

void TQueryProvider::BeginApply(TClientDataSet&) {
    // The error kept from an earlier apply is dropped, so that firstError_ belongs to this round.
    firstError_ = nullptr;
    *columns_ = TableColumns();
    TQuery& query = RequireDataSet();
    if (!query.Active())
        DatabaseError(QStringLiteral("%1: the query %2 is not open").arg(objectName(), query.Name()));
}

// Builds, binds and runs the statement for one change. For a new PRICE in the row with key ID, the
// text is "update ITEMS set PRICE = :P1 where ID = :P2", with the new price and the old ID as
// values.
void TQueryProvider::ResolveChange(TChangeRecord& change) {
    try {
        TQuery& query = RequireDataSet();
        const TableColumns& written = ColumnsFor(change.DataSet());
        const QString& table = written.Table;
        const std::vector<TColumn>& columns = written.Columns;
        const bool anyKey = written.AnyKey;

        std::vector<QVariant> values;
        auto where = [&](QString& sql) {
            QStringList conditions;
            for (const TColumn& c : columns) {
                // Primary key columns alone identify the row if the data set has any. Otherwise
                // each column flagged for the condition is compared, except blobs.
                bool use = anyKey ? c.Key : c.Field->ProviderFlags().Contains(pfInWhere) && !c.Field->IsBlob();
                if (!use)
                    continue;
                // The old value is used because the row still holds it, even when the change
                // alters the key. A null takes "is null" and no marker, since "= null" matches
                // nothing in SQL.
                QVariant old = change.OldValue(*c.Field);
                conditions << (old.isValid() ? c.Name + QStringLiteral(" = ") + Marker(values, old)
                                             : c.Name + QStringLiteral(" is null"));
            }
            // Without this stop, the update or delete would run with no condition and hit the
            // whole table.
            if (conditions.isEmpty())
                DatabaseError(QStringLiteral("Unable to find record. No key specified."));
            sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
        };

        QString sql;
        bool mustFindRow = true;
        switch (change.UpdateKind()) {
        case ukInsert: {
            QStringList names, markers;
            for (const TColumn& c : columns) {
                QVariant value = change.NewValue(*c.Field);
                // Columns without a value are left out of the insert, so the database can apply
                // its defaults to them.
                if (!c.Field->ProviderFlags().Contains(pfInUpdate) || !value.isValid())
                    continue;
                names << c.Name;
                markers << Marker(values, value);
            }
            if (names.isEmpty())
                DatabaseError(QStringLiteral("Unable to save the new record: it has no values."));
            sql = QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(table, names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
            // The check for a missing row applies only to updates and deletes.
            mustFindRow = false;
            break;
        }
        case ukModify: {
            QStringList sets;
            for (const TColumn& c : columns) {
                if (!c.Field->ProviderFlags().Contains(pfInUpdate) || !change.IsModified(*c.Field))
                    continue;
                sets << c.Name + QStringLiteral(" = ") + Marker(values, change.NewValue(*c.Field));
            }
            // If no writable column changed, there is nothing to send, and the change counts as
            // done.
            if (sets.isEmpty())
                return;
            sql = QStringLiteral("update %1 set %2").arg(table, sets.join(QStringLiteral(", ")));
            where(sql);
            break;
        }
        case ukDelete:
            sql = QStringLiteral("delete from %1").arg(table);
            where(sql);
            break;
        }

        // The text holds markers instead of values, so later changes of the same shape find this
        // statement again.
        TLiteQuery& statement = statements_->Get(query.DatabaseName(), sql);
        for (size_t i = 0; i < values.size(); ++i) {
            TParam& param = statement.ParamByName(QLatin1Char('P') + QString::number(i + 1));
            // A reused statement still has the parameters of its last run, so the type is reset
            // before the new value goes in.
            param.SetDataType(TFieldType::ftUnknown);
            param.SetValue(values[i]);
        }
        int rows = statement.ExecSQL();
        // No matching row means that it is gone or that its compared columns no longer hold the
        // old values.
        if (mustFindRow && rows == 0)
            throw EDBEngineError(QStringLiteral("Record not found or changed by another user"), 0);
    } catch (...) {
        // Only the first failure is kept, while each one still goes on to the caller.
        if (!firstError_)
            firstError_ = std::current_exception();
        throw;
    }
}

// Works out which fields belong to the query's table, once per data set and round. Hidden fields,
// fields that are not plain data and columns from elsewhere are left out, so they are never
// written.
const TQueryProvider::TableColumns& TQueryProvider::ColumnsFor(TDataSet& dataSet) {
    if (columns_->DataSet == &dataSet)
        return *columns_;
    TQuery& query = RequireDataSet();
    QString table = query.UpdateTableName();
    if (table.isEmpty())
        DatabaseError(QStringLiteral("Unable to save the changes: the statement of %1 does not read a single "
                                     "table.")
                          .arg(query.Name().isEmpty() ? QStringLiteral("the query") : query.Name()));
    TableColumns found;
    found.Table = PlainSqlIdentifier(table);
    const QStringList keys = query.LiteQuery().PrimaryKeyOf(found.Table);
    for (TField* field : dataSet.DataFields()) {
        if (field->FieldKind() != fkData || field->ProviderFlags().Contains(pfHidden))
            continue;
        TField* source = query.FindField(field->FieldName());
        // The query's own field is asked first; the client's origin serves only when the query has
        // no field of that name.
        QString origin = source ? source->Origin() : field->Origin();
        qsizetype dot = origin.lastIndexOf(u'.');
        // For the origin ITEMS.PRICE the last dot is at 5, so the table is ITEMS and the column
        // PRICE. An origin without a table part is skipped.
        if (dot <= 0 || origin.left(dot).compare(found.Table, Qt::CaseInsensitive) != 0)
            continue;
        QString column = PlainSqlIdentifier(origin.mid(dot + 1));
        bool key = keys.contains(column, Qt::CaseInsensitive);
        found.AnyKey = found.AnyKey || key;
        found.Columns.push_back({field, column, key});
    }
    // The list is filled in a local and stored only when complete, so an error on the way leaves
    // no partial list to be reused.
    found.DataSet = &dataSet;
    *columns_ = std::move(found);
    return *columns_;
}

void TQueryProvider::EndApply(TClientDataSet&, int errors, bool aborted) {
    *columns_ = TableColumns();
    // With HoldMerge set, the round ends by throwing the error count and the abort flag, so the
    // caller does not get a normal return.
    if (HoldMerge)
        throw TApplyHeld{errors, aborted};
}
