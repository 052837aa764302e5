/*
 * Runs the posting engine's SQL through prepared statements kept per SQL text, so repeated writes
 * skip the preparing. Inserts and updates go from a TPostingRow to a write shape, which remembers
 * the statement and parameter positions for one table and column order, and then to execution.
 * Free SQL is bound by parameter name instead. Both paths draw on the same statement cache, and
 * each execution has its own transaction scope, committed after the statement succeeds.
 */
#include "dues/posting/PostingStatements.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/SqlIdentifier.h"
#include "db/access/TransactionScope.h"
#include "db/datasets/tvnClientDS.h"
#include "dues/records/DuesExceptions.h"

#include <QStringList>

namespace dues {

namespace {

// Table and column names cannot be bound as parameters and go into the SQL text itself, so
// anything but a plain identifier raises here.
const QString& Checked(const QString& name) {
    if (!IsPlainSqlIdentifier(name))
        throw EDuesError(QStringLiteral("Not a plain column or table name: ") + name);
    return name;
}

QString ParamName(const QString& column) { return QStringLiteral("V_") + column; }

}  // namespace

TPostingStatements::TPostingStatements(TDatabase& database) : database_(database) {}

TPostingStatements::~TPostingStatements() = default;

// Callers with the same SQL text share one query object, so running it again replaces the
// parameters and result of the earlier use. The map owns each query through a pointer, which keeps
// the returned reference valid as more statements are added.
TLiteQuery& TPostingStatements::Statement(const QString& sql) {
    auto& slot = statements_[sql];
    if (!slot) {
        slot = std::make_unique<TLiteQuery>();
        slot->SetDatabaseName(database_.DatabaseName);
        slot->SetSQLText(sql);
        slot->Prepare();
    }
    return *slot;
}

namespace {

// The variant's exact type picks the setter. An invalid variant matches none of the typed tests
// and binds NULL; any other type, such as a 64-bit integer, is bound as its text.
void SetParam(TParam& param, const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDate>())
        param.SetAsDate(value.toDate());
    else if (value.metaType() == QMetaType::fromType<QDateTime>())
        param.SetAsDateTime(value.toDateTime());
    else if (value.metaType() == QMetaType::fromType<TMoney>())
        param.SetAsCurrency(value.value<TMoney>());
    else if (value.metaType() == QMetaType::fromType<int>())
        param.SetAsInteger(value.toInt());
    else if (value.metaType() == QMetaType::fromType<double>())
        param.SetAsFloat(value.toDouble());
    else if (!value.isValid())
        param.SetValue(QVariant());
    else
        param.SetAsString(value.toString());
}

}  // namespace

void TPostingStatements::Bind(TLiteQuery& query, const TPostingValues& values) {
    for (const auto& [name, value] : values)
        SetParam(query.ParamByName(name), value);
}

int TPostingStatements::Exec(const QString& sql, const TPostingValues& values) {
    TLiteQuery& query = Statement(sql);
    Bind(query, values);
    TTransactionScope scope(database_);
    const int rows = query.ExecSQL();
    scope.Commit();
    return rows;
}

TLiteQuery& TPostingStatements::Open(const QString& sql, const TPostingValues& values) {
    TLiteQuery& query = Statement(sql);
    // The cached query may still be open from its previous use, so it is closed before new values
    // are bound.
    query.Close();
    Bind(query, values);
    query.Open();
    return query;
}

// Streams the rows to the callback until it returns false. The row that stopped the reading is
// counted too: a stop on the third row returns 3. One row object serves the whole loop, so the
// callback must copy what it wants to keep.
int TPostingStatements::ReadRows(const QString& sql, const TPostingValues& values,
                                 const std::function<bool(const TRowValues&)>& take) {
    TLiteQuery& query = Statement(sql);
    query.Close();
    Bind(query, values);
    int rows = 0;
    TRowValues row;
    query.OpenRowStream();
    try {
        while (query.FetchRow(row)) {
            ++rows;
            if (!take(row))
                break;
        }
    } catch (...) {
        // The query outlives this call in the cache, so its stream is closed on the error path as
        // well.
        query.CloseRowStream();
        throw;
    }
    query.CloseRowStream();
    return rows;
}

// Describes a statement's columns once and keeps them under the query's address, which stays the
// same while the statement is cached.
const TFieldDefs& TPostingStatements::ColumnDefs(const QString& sql) {
    TLiteQuery& query = Statement(sql);
    auto found = columnDefs_.find(&query);
    if (found == columnDefs_.end()) {
        TFieldDefs defs;
        query.Prepare();
        query.DescribeColumns(defs);
        found = columnDefs_.emplace(&query, std::move(defs)).first;
    }
    return found->second;
}

// Finds or builds the shape for this table, kind of write, key columns and exact column order.
// Updates keyed on ID with rows (ID, NAME) and (NAME, ID) get two shapes but the same SQL text,
// hence one shared statement.
TPostingStatements::WriteShape& TPostingStatements::ShapeFor(const QString& table, const TPostingRow& row,
                                                              const QStringList* keyColumns) {
    const auto& values = row.Values();
    const bool update = keyColumns != nullptr;
    for (const auto& shape : shapes_) {
        if (shape->update != update || shape->table != table || shape->columns.size() != qsizetype(values.size()))
            continue;
        if (update && shape->keyColumns != *keyColumns)
            continue;
        bool same = true;
        for (size_t i = 0; same && i < values.size(); ++i)
            same = shape->columns[qsizetype(i)] == values[i].first;
        if (same)
            return *shape;
    }

    auto shape = std::make_unique<WriteShape>();
    shape->table = table;
    shape->update = update;
    QString sql;
    if (!update) {
        QStringList columns, params;
        for (const auto& [column, value] : values) {
            columns << Checked(column);
            params << QLatin1Char(':') + ParamName(column);
        }
        sql = QStringLiteral("insert into %1 (%2) values (%3)")
                  .arg(Checked(table), columns.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
    } else {
        shape->keyColumns = *keyColumns;
        QStringList sets, wheres;
        for (const auto& [column, value] : values) {
            // Key columns go to the where clause and the rest to the set list: a row (ID, NAME)
            // with key ID gives "set NAME = :V_NAME where ID = :V_ID".
            const bool key = keyColumns->contains(column, Qt::CaseInsensitive);
            (key ? wheres : sets) << QStringLiteral("%1 = :%2").arg(Checked(column), ParamName(column));
        }
        // A key column missing from the row would drop its condition and widen the update to more
        // rows, so the counts must agree.
        if (sets.isEmpty() || wheres.size() != keyColumns->size())
            throw EDuesError(QStringLiteral("Nothing to update in ") + table);
        sql = QStringLiteral("update %1 set %2 where %3")
                  .arg(Checked(table), sets.join(QLatin1Char(',')), wheres.join(QStringLiteral(" and ")));
    }
    shape->query = &Statement(sql);
    for (const auto& [column, value] : values) {
        shape->columns << column;
        // Positions are looked up by name once, because an update's parameters follow the SQL's
        // order and not the row's.
        const int index = shape->query->Params().IndexOf(ParamName(column));
        if (index < 0)
            throw EDuesError(QStringLiteral("No parameter for column ") + column);
        shape->paramIndex.push_back(index);
    }
    // Stored only when complete, so a failure above leaves no half-built shape to be found later.
    shapes_.push_back(std::move(shape));
    return *shapes_.back();
}

// Binds by position, so the row must have the column order the shape was built from; ShapeFor
// ensures this.
int TPostingStatements::ExecShape(WriteShape& shape, const TPostingRow& row) {
    TLiteQuery& query = *shape.query;
    const auto& values = row.Values();
    for (size_t i = 0; i < values.size(); ++i)
        SetParam(query.Params()[shape.paramIndex[i]], values[i].second);
    TTransactionScope scope(database_);
    const int rows = query.ExecSQL();
    scope.Commit();
    return rows;
}

int TPostingStatements::Insert(const QString& table, const TPostingRow& row) {
    return ExecShape(ShapeFor(table, row, nullptr), row);
}

int TPostingStatements::Update(const QString& table, const TPostingRow& row, const QStringList& keyColumns) {
    return ExecShape(ShapeFor(table, row, &keyColumns), row);
}

void TPostingStatements::InSavePoint(const std::function<void()>& work) {
    Exec(QStringLiteral("SAVEPOINT POSTING_STEP"));
    try {
        work();
    } catch (...) {
        try {
            // Rolling back to a savepoint undoes the work but keeps the savepoint itself, so it is
            // released separately.
            Exec(QStringLiteral("ROLLBACK TO SAVEPOINT POSTING_STEP"));
            Exec(QStringLiteral("RELEASE SAVEPOINT POSTING_STEP ONLY"));
        } catch (const std::exception&) {
            // The transaction's own end decides what stays.
        }
        // The caller gets the error of the work, even when the rollback failed too.
        throw;
    }
    Exec(QStringLiteral("RELEASE SAVEPOINT POSTING_STEP ONLY"));
}

// Draws a new key after a key violation, for at most five attempts; other errors go on at once.
// The row keeps the last key tried, which on success is the one returned.
int TPostingStatements::InsertWithRandomKey(const QString& table, TPostingRow& row, const QString& keyColumn) {
    for (int attempt = 1;; ++attempt) {
        int key = RandomKey();
        // Zero is never used as a key; elsewhere it stands for none, as in
        // TApplierCharge::PaymentTableID.
        if (key == 0)
            key = 1;
        row.Set(keyColumn, key);
        try {
            Insert(table, row);
            return key;
        } catch (const std::exception& e) {
            if (attempt >= 5 || !IsKeyViolation(e))
                throw;
        }
    }
}

}  // namespace dues
