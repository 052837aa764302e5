/*
 * Writes one record of a data set back to its tables within a transaction on the update
 * connection. The three Post methods enter Write, which binds the connection, opens the
 * transaction, calls the events and runs the insert, edit or delete. An edit of a single table
 * first tries one statement that checks and writes; failing that, ReadRows, ProcessFields and
 * WriteRows hand a TableWrite per table along and compare the record, its old values and the
 * server's row. Conflicts gather in three members that ClearConflicts empties before each check.
 * Statements run on alias_, so Bind has to come first.
 */
#include "db/writing/tvnSQLUpdater.h"

#include "db/access/SqlIdentifier.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/writing/tvnSQLWriteSupport.h"

namespace {

// Counts every insert tried, the first included, so at most three follow a first key violation.
constexpr int RandomKeyAttempts = 4;

QString DataSetName(const TDataSet& dataSet) { return dataSet.Name(); }

QString DeletedRowMessage() {
    return QStringLiteral("The record you edited was deleted by someone else while you were looking at it.");
}

// Sets a field from the engine (a server value coming back, a drawn key): not a change of the user's.
void WriteBack(TtvnCustomSQLDataset& dataSet, TField& field, const QVariant& value) {
    // The earlier value is restored, not false, so a call made while the flag is already set
    // leaves it set; the catch does the same when SetValue throws.
    bool saved = dataSet.WritingBack;
    dataSet.WritingBack = true;
    try {
        field.SetValue(value);
    } catch (...) {
        dataSet.WritingBack = saved;
        throw;
    }
    dataSet.WritingBack = saved;
}

}  // namespace

QString ChangedRowNotDeletedMessage() {
    return QStringLiteral("The record was changed by someone else while you were looking at it, so it was not "
                          "deleted. Refresh it to see the changes.");
}

// One table of an edit: its row as the server holds it now, and what the record writes into it.
struct TSQLUpdater::TableWrite {
    TTableListItem* Item = nullptr;
    QString Table;
    QStringList KeyColumns;
    std::vector<QVariant> KeyValues;
    // Columns[i] names Row[i]. Row is empty while Found is false, so test Found before indexing
    // it.
    QStringList Columns;
    std::vector<QVariant> Row;
    bool Found = false;
    // SetColumns[i] receives SetValues[i]; Assign extends both together. WriteRows numbers its
    // parameters in this order and puts the key values after them.
    QStringList SetColumns;
    std::vector<QVariant> SetValues;

    void Assign(const QString& column, const QVariant& value) {
        SetColumns << column;
        SetValues.push_back(value);
    }
};

TSQLUpdater::TSQLUpdater(TtvnSQLDataSet& owner) : owner_(owner) {}
TSQLUpdater::~TSQLUpdater() = default;

void TSQLUpdater::PostInsert(TtvnSQLDataSet& dataSet) { Write(dataSet, Mode::Insert); }
void TSQLUpdater::PostEdit(TtvnSQLDataSet& dataSet) { Write(dataSet, Mode::Edit); }
void TSQLUpdater::PostDelete(TtvnSQLDataSet& dataSet) { Write(dataSet, Mode::Delete); }

// Finds the connection by the data set's database name and moves on to its update connection when
// it has one. An empty name and an unknown name end in the same error.
void TSQLUpdater::Bind(TtvnSQLDataSet& dataSet) {
    alias_ = dataSet.DatabaseName();
    TDatabase* db = alias_.isEmpty() ? nullptr : Session().FindDatabase(alias_);
    if (!db)
        throw EDatabaseError(QStringLiteral("Database for %1 must be assigned").arg(DataSetName(dataSet)));
    if (auto* app = dynamic_cast<TtvnDatabase*>(db); app && app->UpdateDataBase())
        db = app->UpdateDataBase();
    updateDataBase_ = db;
    // The statement cache finds connections by name, so alias_ must name the connection on which
    // Write opens its transaction; otherwise the statements would run on a different one. A
    // difference in case alone keeps the data set's spelling.
    if (db->DatabaseName.compare(alias_, Qt::CaseInsensitive) != 0)
        alias_ = db->DatabaseName;
}

void TSQLUpdater::ClearConflicts() {
    badFields_.clear();
    serverFieldValues_.clear();
    postErrorSet_ = {};
}

void TSQLUpdater::Write(TtvnSQLDataSet& dataSet, Mode mode) {
    Bind(dataSet);
    TDatabase& db = *updateDataBase_;
    if (mode == Mode::Edit) {
        // An edit that writes no table starts no transaction and calls no event.
        dataSet.InitTables();
        // The table list must be filled before this loop. DoEdit relies on the InitTables call
        // above and makes none itself, while DoInsert and DoDelete make their own.
        bool any = false;
        TTableList& tables = dataSet.TableList();
        for (int i = 0; i < tables.Count(); ++i)
            any = any || (!tables.Items(i)->IgnoreTable && tables.Items(i)->UpdateRules != urNever);
        if (!any)
            return;
    }
    // Each round opens a new scope and calls the events again. The loop ends by the return after
    // Commit, by an early exception, or goes round when a handler answers daRetry.
    for (;;) {
        try {
            TTransactionScope scope(db);
            const bool wasInTransaction = !scope.OwnsTransaction();
            TtvnSQLTransactionMode transMode = mode == Mode::Insert ? tmInsert : mode == Mode::Edit ? tmEdit : tmDelete;
            if (dataSet.AfterTransStarted)
                dataSet.AfterTransStarted(dataSet, transMode, wasInTransaction);
            switch (mode) {
            case Mode::Insert: DoInsert(dataSet); break;
            case Mode::Edit: DoEdit(dataSet); break;
            case Mode::Delete: DoDelete(dataSet); break;
            }
            if (dataSet.BeforeTransCommitted)
                dataSet.BeforeTransCommitted(dataSet, transMode, wasInTransaction);
            // Reached only when the write and both events came through without an exception; an
            // exception from BeforeTransCommitted is handled like a failed write.
            scope.Commit();
            return;
        } catch (const std::exception& e) {
            // The scope has rolled back its own transaction by now.
            const TDataSetErrorEvent& handler = mode == Mode::Insert ? dataSet.OnPostError
                                                : mode == Mode::Edit ? dataSet.OnEditError
                                                                     : dataSet.OnDeleteError;
            // Only database errors are offered to the handler. Other exceptions skip it and go
            // straight to the throw at the end.
            auto* dbError = dynamic_cast<const EDatabaseError*>(&e);
            if (dbError && handler) {
                // A handler that leaves the action alone gets daFail, and the error is raised.
                TDataAction action = daFail;
                handler(dataSet, *dbError, action);
                if (action == daAbort)
                    Abort();
                // The write was rolled back: "retry" writes it again rather than reporting it done.
                if (action == daRetry)
                    continue;
            }
            // Whatever type was caught leaves as EDatabaseError with its message, so code above
            // the Post methods has one type to catch and cannot tell the original one.
            throw EDatabaseError(ExceptionMessage(e));
        }
    }
}

// --- insert ----------------------------------------------------------------------------------------

void TSQLUpdater::DoInsert(TtvnSQLDataSet& dataSet) {
    dataSet.InitTables();
    TTableList& tables = dataSet.TableList();
    // Tables are written in list order from the same record. An exception leaves the loop, so the
    // tables after the failing one are not tried.
    for (int i = 0; i < tables.Count(); ++i) {
        TTableListItem& item = *tables.Items(i);
        if (item.IgnoreTable || item.InsertRules == irNever)
            continue;
        InsertRow(dataSet, item);
    }
}

// Builds the statement from the columns the record has set, runs it, and with ReturnDBValues reads
// the new row back by its key. A table without a usable key is refused before anything is written,
// even when no read back is wanted.
void TSQLUpdater::InsertRow(TtvnSQLDataSet& dataSet, TTableListItem& item) {
    QString table = PlainSqlIdentifier(item.TableName);
    QStringList keys = KeyColumnsOf(dataSet, table, QStringLiteral("No primary key on Table:") + item.TableName);
    TTableInfoObject* info = TableIndexManager().GetTableInfo(table, dataSet.DatabaseName());
    QStringList names;
    std::vector<QVariant> values;
    int keyColumn = -1;
    TField* randomKeyField = nullptr;
    if (item.RandomIntegerKey()) {
        // A drawn number can fill only one field, so the table needs exactly one key column and
        // the data set must hold it.
        if (keys.size() != 1 || !dataSet.FindField(keys[0]))
            throw EDatabaseError(QStringLiteral("Error in programming of RandomInteger Key Field"));
        randomKeyField = dataSet.FindField(keys[0]);
    }
    for (const QString& column : info->ColumnNames) {
        TField* field = dataSet.FindField(column);
        if (!field || field->FieldKind() != fkData)
            continue;
        bool isRandomKey = field == randomKeyField;
        // Unset and null fields are left out of the statement, which lets the server's defaults
        // apply to them. The random key is taken even when it is empty, because the loop below
        // needs its place in the list.
        if (!isRandomKey && (!dataSet.FieldWasSet(field->FieldName()) || field->IsNull()))
            continue;
        // Taken before the name is added, so it is the index of the key in names, in values and
        // among the markers alike.
        if (isRandomKey)
            keyColumn = int(names.size());
        names << PlainSqlIdentifier(column);
        values.push_back(field->Value());
    }
    QStringList markers;
    for (int i = 0; i < names.size(); ++i)
        markers << ParamMarker(i);
    // With ID and NAME set this gives "Insert into T (ID, NAME) values (:P0, :P1)", and values
    // holds the two in the same order.
    QString sql = QStringLiteral("Insert into %1 (%2) values (%3)")
                      .arg(table, names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
    TSqlStatementCache& statements = dataSet.Statements();
    if (!randomKeyField) {
        statements.Exec(alias_, sql, values);
    } else {
        // A non-zero key from the record is tried first; key violations draw new random keys, and
        // the key that was written goes back into the record.
        QVariant key = values[size_t(keyColumn)];
        // A null or zero key is replaced before the first insert. A key such as 17 is tried as it
        // is, and a random one is drawn only from the second attempt on.
        for (int attempt = 1;; ++attempt) {
            if (attempt > 1 || !key.isValid() || key.toLongLong() == 0)
                key = RandomKey();
            values[size_t(keyColumn)] = key;
            try {
                statements.Exec(alias_, sql, values);
                break;
            } catch (const std::exception& e) {
                // Only a key violation is worth another key; any other error leaves at once. The
                // violation of the fourth attempt is passed on as well.
                if (!IsKeyViolation(e) || attempt >= RandomKeyAttempts)
                    throw;
            }
        }
        // The record is touched only when the key differs from the one it held, so a first key
        // that was accepted causes no field change.
        if (!SameFieldValue(*randomKeyField, randomKeyField->Value(), key))
            WriteBack(dataSet, *randomKeyField, key);
    }
    if (!item.ReturnDBValues)
        return;
    // Defaults and values set by the server's triggers come back into the record.
    std::vector<QVariant> keyValues;
    for (const QString& column : keys) {
        TField* field = dataSet.FindField(column);
        if (!field || field->IsNull())
            return;  // the row cannot be found by a key the record does not hold
        keyValues.push_back(field->Value());
    }
    QString reread = QStringLiteral("Select * From %1").arg(table) + KeyCondition(keys, 0);
    auto rows = statements.Select(alias_, reread, keyValues);
    if (rows.empty())
        return;
    const auto& row = rows.back();
    QStringList columns = statements.Columns(alias_, reread);
    for (int c = 0; c < columns.size() && c < int(row.size()); ++c) {
        TField* field = dataSet.FindField(columns[c]);
        // Binary fields are not brought back, and equal values are not set again. Columns are
        // matched by name, so those the data set does not show are passed over.
        if (field && field->FieldKind() == fkData && !IsBinaryField(*field) &&
            !SameFieldValue(*field, field->Value(), row[size_t(c)]))
            WriteBack(dataSet, *field, row[size_t(c)]);
    }
}

// --- delete ----------------------------------------------------------------------------------------

void TSQLUpdater::DoDelete(TtvnSQLDataSet& dataSet) {
    dataSet.InitTables();
    TTableList& tables = dataSet.TableList();
    TSqlStatementCache& statements = dataSet.Statements();
    for (int i = 0; i < tables.Count(); ++i) {
        TTableListItem& item = *tables.Items(i);
        // Only drAlways deletes from a table; any other rule leaves its row alone.
        if (item.IgnoreTable || item.DeleteRules != drAlways)
            continue;
        QString table = PlainSqlIdentifier(item.TableName);
        QStringList keys = KeyColumnsOf(dataSet, table, QStringLiteral("Table %1 must have a unique index").arg(table));
        std::vector<QVariant> keyValues;
        for (const QString& column : keys) {
            TField* field = dataSet.FindField(column);
            if (!field)
                throw EDatabaseError(QStringLiteral("Field %1 must be in the Select part of the SQL Statement").arg(column));
            // The key comes from the field's present value, whereas an edit uses the original key
            // value, since there the user may have changed it.
            RequireKeyValue(table, column, field->Value());
            keyValues.push_back(field->Value());
        }
        // The row goes only while it still holds what the record shows.
        std::vector<ShownColumn> shown = ShownColumns(dataSet, table, nullptr);
        QStringList checks;
        // Key values come first and the shown columns after them, in the order of the conditions.
        // With one key column the key is at position 0 and the checks start at 1, which is why
        // keys.size() is passed to UnchangedCondition.
        std::vector<QVariant> values = keyValues;
        for (const ShownColumn& c : shown) {
            checks << c.Column;
            values.push_back(c.Field->Value());
        }
        QString condition = KeyCondition(keys, 0);
        if (statements.Exec(alias_, QStringLiteral("Delete From %1").arg(table) + condition +
                                        UnchangedCondition(checks, int(keys.size())),
                            values) == 1)
            continue;
        // Nothing deleted: the row is gone already, or it changed, or only its stored form differs from
        // the record's (a rounded number); locked, it is compared field by field.
        QString select = LockedRowSelect(table, keys);
        // The limit of 1 still lets a second row through, so the test for more than one record
        // below can work.
        auto rows = statements.Select(alias_, select, keyValues, 1);
        if (rows.empty())
            continue;  // someone else deleted it already
        if (rows.size() > 1)
            throw EDatabaseError(QStringLiteral("Call support. There is more than one record to delete in Table ") + table);
        QStringList columns = statements.Columns(alias_, select);
        // A column missing from the row read is not compared. The first real difference throws, so
        // the delete further down is not reached and Write takes the error path.
        for (const ShownColumn& c : shown) {
            qsizetype at = columns.indexOf(c.Column);
            if (at >= 0 && !SameFieldValue(*c.Field, c.Field->Value(), rows[0][size_t(at)]))
                throw EDatabaseError(ChangedRowNotDeletedMessage());
        }
        // The key alone is enough here: the row is locked and was just compared, so it cannot
        // change before this statement.
        statements.Exec(alias_, QStringLiteral("Delete From %1").arg(table) + condition, keyValues);
    }
}

// --- edit ------------------------------------------------------------------------------------------

void TSQLUpdater::DoEdit(TtvnSQLDataSet& dataSet) {
    ClearConflicts();
    std::vector<TableWrite> tables;
    TTableList& list = dataSet.TableList();
    // Collects the tables this edit may write. The order of the list is kept, and ReadRows depends
    // on it, because it treats the first table differently from the joined ones.
    for (int i = 0; i < list.Count(); ++i) {
        TTableListItem* item = list.Items(i);
        if (item->IgnoreTable || item->UpdateRules == urNever)
            continue;
        TableWrite table;
        table.Item = item;
        table.Table = PlainSqlIdentifier(item->TableName);
        tables.push_back(std::move(table));
    }
    // The usual edit of one table that nobody else touched: one statement checks and writes.
    if (tables.size() == 1 && TryUnchangedRowUpdate(dataSet, tables[0]))
        return;
    // The full check. The conflicts are decided on the rows as read; then the rows are read again
    // under lock, so nobody can write them between the check and the write. When someone did write
    // them while the user was deciding, the decision is taken again on what they hold now.
    ReadRows(dataSet, tables, false);
    // Runs at most twice. The first round decides on rows read without a lock, so a question to
    // the user normally holds no lock. The second runs only when the locked read shows something
    // different. Example: the price was read as 10 and the user chose to merge; if the locked read
    // gives 12, the conflicts are collected and asked about again.
    for (bool locked = false;;) {
        ClearConflicts();
        for (const TableWrite& t : tables)
            if (!t.Found && !t.Item->IsInserting)
                postErrorSet_.Include(peRecordDeleted);  // never re-create a row someone else deleted
        ProcessFields(dataSet, tables, false);
        // Without conflicts nobody is asked, and raSkip means that the assignments ProcessFields
        // has just collected are written as they are.
        reconcileAction_ = postErrorSet_.IsEmpty() ? raSkip : AskConcurrency(dataSet);
        // These three answers write nothing, so the locked read would serve no purpose.
        bool endsTheEdit = reconcileAction_ == raAbort || reconcileAction_ == raCancel || reconcileAction_ == raRefresh;
        if (locked || endsTheEdit)
            break;
        // Copied now, because ReadRows clears Found and Row of each table before it reads.
        std::vector<std::pair<bool, std::vector<QVariant>>> decidedOn;
        for (const TableWrite& t : tables)
            decidedOn.emplace_back(t.Found, t.Row);
        ReadRows(dataSet, tables, true);
        locked = true;
        bool unchanged = true;
        // Both the presence of the row and its values must match. If they do, the assignments from
        // the unlocked round still hold, since ReadRows leaves SetColumns and SetValues alone.
        for (size_t i = 0; i < tables.size(); ++i)
            unchanged = unchanged && decidedOn[i].first == tables[i].Found && decidedOn[i].second == tables[i].Row;
        if (unchanged)
            break;
    }
    switch (reconcileAction_) {
    case raAbort:
        Abort();
    case raMerge:
    case raCorrect:
        // Rebuilds the assignments so that the user's changes are written over the server's
        // values. With raSkip this pass is not made: the columns in conflict stay unwritten, and
        // only changes without a conflict go out.
        ProcessFields(dataSet, tables, true);
        break;
    case raCancel:
        dataSet.Cancel();
        break;
    case raRefresh:
        dataSet.Cancel();
        dataSet.Refresh();
        break;
    case raSkip:
        break;
    }
    // raCancel and raRefresh have called Cancel, so there is no longer an edit whose values could
    // be written.
    if (dataSet.State() == dsEdit)
        WriteRows(dataSet, tables);
}

TReconcileAction TSQLUpdater::AskConcurrency(TtvnSQLDataSet& dataSet) {
    // An assigned OnConcurrencyError replaces the dialog completely, and the data set's
    // ReconcileRules are then not passed on. A handler that sets no action gets raSkip.
    TReconcileAction action = raSkip;
    if (dataSet.OnConcurrencyError) {
        dataSet.OnConcurrencyError(dataSet, postErrorSet_, badFields_, serverFieldValues_, action);
        return action;
    }
    TConcurrencyConflict conflict;
    conflict.LocalDataSet = &dataSet;
    conflict.OldFieldValues = dataSet.OldFieldValues();
    conflict.PostError = postErrorSet_;
    conflict.BadFields = badFields_;
    conflict.ServerFieldValues = serverFieldValues_;
    conflict.ReconcileRules = dataSet.ReconcileRules();
    return ShowConcurrencyError(conflict);
}

// The data set's fields that show columns of the table (upper case), in field order. A field whose
// column the table lacks sets `unknownColumn` (the full check reports it) and is left out.
std::vector<TSQLUpdater::ShownColumn> TSQLUpdater::ShownColumns(TtvnSQLDataSet& dataSet, const QString& table,
                                                                bool* unknownColumn) {
    TTableInfoObject* info = TableIndexManager().GetTableInfo(table, dataSet.DatabaseName());
    std::vector<ShownColumn> shown;
    const TFields& fields = dataSet.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        TField& field = *fields[i];
        if (field.FieldKind() != fkData || field.Origin().compare(QStringLiteral("NONE"), Qt::CaseInsensitive) == 0)
            continue;
        QString tableName, column;
        // Fields of other tables and fields without pfInUpdate are left out, so they are neither
        // written nor part of the "unchanged" check.
        if (!dataSet.FieldOrigin(field, tableName, column) || tableName.compare(table, Qt::CaseInsensitive) != 0 ||
            !field.ProviderFlags().Contains(pfInUpdate))
            continue;
        // The list of column names is searched with regard to case, so the name is brought to
        // upper case first.
        column = column.toUpper();
        if (!info->ColumnNames.contains(column)) {
            if (unknownColumn)
                *unknownColumn = true;
            continue;
        }
        // The index in the data set is kept because OldFieldValue is asked by index, and the
        // position in this list differs from it as soon as one field was skipped.
        shown.push_back({&field, i, PlainSqlIdentifier(column)});
    }
    return shown;
}

// The fields of the data set as the plan of a table's checked update was made from them: the plan
// holds while each is the same field with the same name, kind, origin and flags, the data set's table
// list names the same first table of the same count, and the table's columns and key are the same.
struct TSQLUpdater::UnchangedPlan {
    // The address is only compared, never followed, so a mark may outlive its field. The other
    // members are compared too, because a new field can be created at the address of an old one.
    struct FieldMark {
        TField* Field;
        TFieldKind Kind;
        TProviderFlags Flags;
        QString Name, Origin;
    };
    std::vector<FieldMark> Fields;
    int TableCount = 0;
    QString FirstTable;
    QStringList ColumnNames, PrimaryKeys;

    // Kept in the plan, so such a table goes to the full check on each edit without the columns
    // being collected again.
    bool UnknownColumn = false;
    std::vector<ShownColumn> Shown;
    std::vector<TField*> KeyFields;  // null where the data set lacks a key column
    // The statement by which of the shown columns it writes; writing none, the read of the row. Its
    // query is kept while the cache that made it keeps it, on the alias it was made for.
    struct Statement {
        QString Sql;
        // Owned by the statement cache, not by the plan.
        TLiteQuery* Query = nullptr;
        const TSqlStatementCache* Cache = nullptr;
        quint64 Generation = 0;
        QString Alias;

        TLiteQuery& QueryOn(TSqlStatementCache& cache, const QString& alias) {
            // Clear destroys the queries and raises the generation, so the kept pointer is used
            // only while cache, generation and alias all match. Otherwise the query is looked up
            // again by its text; the empty list binds nothing, as the caller binds its values at
            // the run.
            if (!Query || Cache != &cache || Generation != cache.Generation() || Alias != alias) {
                Query = &cache.Query(alias, Sql, {});
                Cache = &cache;
                Generation = cache.Generation();
                Alias = alias;
            }
            return *Query;
        }
    };
    // One flag per entry of Shown. With three shown columns of which the second is written the key
    // is {false, true, false}; the same set of columns in a later edit finds its finished text
    // here.
    std::map<std::vector<bool>, Statement> Sql;

    // Records what Holds compares later. Anything new that the plan is made to depend on has to be
    // added to both, or an outdated plan would stay in use.
    static void Mark(TtvnSQLDataSet& dataSet, const TTableInfoObject& info, UnchangedPlan& plan) {
        const TFields& fields = dataSet.Fields();
        plan.Fields.clear();
        plan.Fields.reserve(size_t(fields.Count()));
        for (int i = 0; i < fields.Count(); ++i) {
            TField& f = *fields[i];
            plan.Fields.push_back({&f, f.FieldKind(), f.ProviderFlags(), f.FieldName(), f.Origin()});
        }
        const TTableList& tables = dataSet.TableList();
        plan.TableCount = tables.Count();
        plan.FirstTable = tables.Count() > 0 ? tables.Items(0)->TableName : QString();
        plan.ColumnNames = info.ColumnNames;
        plan.PrimaryKeys = info.PrimaryKeyFieldNames;
    }
    bool Holds(TtvnSQLDataSet& dataSet, const TTableInfoObject& info) const {
        const TFields& fields = dataSet.Fields();
        const TTableList& tables = dataSet.TableList();
        // The counts are compared first, because the loop below indexes Fields by the data set's
        // field number.
        if (size_t(fields.Count()) != Fields.size() || tables.Count() != TableCount ||
            (TableCount > 0 && tables.Items(0)->TableName != FirstTable) || info.ColumnNames != ColumnNames ||
            info.PrimaryKeyFieldNames != PrimaryKeys)
            return false;
        for (int i = 0; i < fields.Count(); ++i) {
            const TField& f = *fields[i];
            const FieldMark& m = Fields[size_t(i)];
            if (&f != m.Field || f.FieldKind() != m.Kind || !(f.ProviderFlags() == m.Flags) || f.FieldName() != m.Name ||
                f.Origin() != m.Origin)
                return false;
        }
        return true;
    }
};

// Updates the row only when every column the record shows, memos and pictures included, still holds
// what the user saw when the edit began; a row that changed (or went away) updates nothing, and the
// full check follows. One statement, prepared once per set of columns; an edit that changed no value
// only reads the row under the same condition.
bool TSQLUpdater::TryUnchangedRowUpdate(TtvnSQLDataSet& dataSet, TableWrite& t) {
    // The flag sits on the shared table list and may still be set from an earlier edit. In this
    // method false means "not settled here" and sends DoEdit to the full check.
    t.Item->IsInserting = false;
    TTableInfoObject* info = TableIndexManager().GetTableInfo(t.Table, dataSet.DatabaseName());
    if (info->PrimaryKeyFieldNames.isEmpty())
        return false;
    std::shared_ptr<UnchangedPlan>& slot = unchangedPlans_[t.Table];
    // The plan stays from edit to edit of the same table and is made anew when Holds finds a
    // difference. Its statements go with it, since their texts name the old columns.
    if (!slot || !slot->Holds(dataSet, *info)) {
        auto plan = std::make_shared<UnchangedPlan>();
        UnchangedPlan::Mark(dataSet, *info, *plan);
        plan->Shown = ShownColumns(dataSet, t.Table, &plan->UnknownColumn);
        for (const QString& key : info->PrimaryKeyFieldNames)
            plan->KeyFields.push_back(dataSet.FindField(key));
        slot = std::move(plan);
    }
    UnchangedPlan& plan = *slot;
    if (plan.UnknownColumn)
        return false;
    std::vector<bool> written(plan.Shown.size(), false);
    std::vector<QVariant> setValues, checkValues;
    checkValues.reserve(plan.Shown.size());
    bool anyWritten = false;
    for (size_t i = 0; i < plan.Shown.size(); ++i) {
        const ShownColumn& c = plan.Shown[i];
        TField& field = *c.Field;
        bool changed = dataSet.FieldWasSet(field.FieldName());
        // What the user saw is the old value of a field that was set, else the present one.
        // Example: a field showed 5 and 7 was typed, so 7 is written and 5 is checked. If 5 was
        // typed again, nothing is written for it, but 5 is still checked.
        QVariant seen = changed ? dataSet.OldFieldValue(c.FieldIndex) : field.Value();
        if (changed) {
            QVariant now = field.Value();
            if (!SameFieldValue(field, now, seen)) {
                written[i] = true;
                anyWritten = true;
                setValues.push_back(std::move(now));
            }
        }
        checkValues.push_back(std::move(seen));
    }
    std::vector<QVariant> keyValues;
    keyValues.reserve(plan.KeyFields.size());
    for (TField* field : plan.KeyFields) {
        if (!field)
            return false;
        // The original key finds the row even when the user has changed the key field. Without a
        // valid one the row cannot be addressed here, so the full check takes over.
        QVariant original = dataSet.OriginalKeyValue(field->FieldName());
        if (!original.isValid())
            return false;
        keyValues.push_back(std::move(original));
    }
    // The written columns name the statement; none written is the read below.
    UnchangedPlan::Statement& statement = plan.Sql[written];
    QString& sql = statement.Sql;
    if (!anyWritten) {
        // Nothing to write: the edit is done when the row still holds what the record shows, which is
        // all the full check would find before writing nothing.
        if (sql.isEmpty()) {
            QStringList checks;
            for (const ShownColumn& c : plan.Shown)
                checks << c.Column;
            sql = QStringLiteral("Select 1 From %1").arg(t.Table) + KeyCondition(plan.PrimaryKeys, 0) +
                  UnchangedCondition(checks, int(plan.PrimaryKeys.size()));
        }
        // The same order as in the statement: first the key, then one value per shown column.
        std::vector<QVariant> values = std::move(keyValues);
        values.insert(values.end(), std::make_move_iterator(checkValues.begin()),
                      std::make_move_iterator(checkValues.end()));
        // Exactly one row means the record is unchanged and the edit is done. None, or the second
        // row that the limit of 1 lets through, gives false.
        return TSqlStatementCache::Select(statement.QueryOn(dataSet.Statements(), alias_), values, 1).size() == 1;
    }
    if (sql.isEmpty()) {
        QStringList sets, checks;
        for (size_t i = 0; i < plan.Shown.size(); ++i) {
            checks << plan.Shown[i].Column;
            if (written[i])
                sets << plan.Shown[i].Column;
        }
        // Parameters are numbered in the order set, key, checks. With two written columns and one
        // key column the set part takes :P0 and :P1, the key starts at 2 and the checks start at
        // 3. The values further down are joined in the same order; change one and the other must
        // follow.
        sql = QStringLiteral("Update %1 set ").arg(t.Table);
        int n = 0;
        for (int i = 0; i < sets.size(); ++i)
            sql += (i > 0 ? QStringLiteral(", ") : QString()) + sets[i] + QStringLiteral(" = ") + ParamMarker(n++);
        sql += KeyCondition(plan.PrimaryKeys, n);
        n += int(plan.PrimaryKeys.size());
        sql += UnchangedCondition(checks, n);
    }
    std::vector<QVariant> values = std::move(setValues);
    values.reserve(values.size() + keyValues.size() + checkValues.size());
    values.insert(values.end(), std::make_move_iterator(keyValues.begin()), std::make_move_iterator(keyValues.end()));
    values.insert(values.end(), std::make_move_iterator(checkValues.begin()), std::make_move_iterator(checkValues.end()));
    // A count of 0 means that a condition failed or the row is gone. Nothing was written then, so
    // the full check can start from the beginning.
    return TSqlStatementCache::Exec(statement.QueryOn(dataSet.Statements(), alias_), values) == 1;
}

void TSQLUpdater::ReadRows(TtvnSQLDataSet& dataSet, std::vector<TableWrite>& tables, bool lock) {
    TSqlStatementCache& statements = dataSet.Statements();
    for (size_t i = 0; i < tables.size(); ++i) {
        TableWrite& t = tables[i];
        t.Item->IsInserting = false;
        t.Found = false;
        t.Row.clear();
        // Keys are worked out on the first read only. The locked read uses the same columns and
        // original values and so addresses the same row.
        if (t.KeyColumns.isEmpty()) {
            t.KeyColumns = KeyColumnsOf(dataSet, t.Table, QStringLiteral("Table %1 must have a unique index").arg(t.Table));
            for (const QString& column : t.KeyColumns) {
                TField* field = dataSet.FindField(column);
                if (!field)
                    throw EDatabaseError(QStringLiteral("Field %1 must be in the Select part of the SQL Statement").arg(column));
                QVariant original = dataSet.OriginalKeyValue(field->FieldName());
                RequireKeyValue(t.Table, column, original);
                t.KeyValues.push_back(original);
            }
        }
        QString sql = lock ? LockedRowSelect(t.Table, t.KeyColumns)
                           : QStringLiteral("Select * From %1").arg(t.Table) + KeyCondition(t.KeyColumns, 0);
        // A limit of 1 returns two rows when the key is not unique, which the test below turns
        // into an error instead of editing an arbitrary row.
        auto rows = statements.Select(alias_, sql, t.KeyValues, 1);
        t.Columns = statements.Columns(alias_, sql);
        if (rows.size() > 1)
            throw EDatabaseError(QStringLiteral("Call support. There is more than one record to edit in Table ") + t.Table);
        if (rows.size() == 1) {
            t.Row = std::move(rows[0]);
            t.Found = true;
        } else if (i > 0 && t.Item->InsertOnJoinUpdate) {
            // Only a table after the first can have its missing row created. A missing row of the
            // first table leaves Found false, and DoEdit records it as deleted.
            t.Item->IsInserting = true;
        }
    }
}

void TSQLUpdater::ProcessFields(TtvnSQLDataSet& dataSet, std::vector<TableWrite>& tables, bool mergePass) {
    for (TableWrite& t : tables) {
        // The method can run several times in one edit, and assignments left from an earlier pass
        // would write columns twice.
        t.SetColumns.clear();
        t.SetValues.clear();
    }
    // The rule to merge always counts only while no event is assigned; with one, the conflicts are
    // collected so that the event can decide.
    bool mergeAlways = !dataSet.OnConcurrencyError && dataSet.ReconcileRules() == rrMergeAlways;
    const TFields& fields = dataSet.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        TField& field = *fields[i];
        if (field.FieldKind() != fkData || field.Origin().compare(QStringLiteral("NONE"), Qt::CaseInsensitive) == 0)
            continue;
        QString tableName, column;
        if (!dataSet.FieldOrigin(field, tableName, column))
            continue;
        TableWrite* t = nullptr;
        for (TableWrite& candidate : tables)
            if (candidate.Table.compare(tableName, Qt::CaseInsensitive) == 0)
                t = &candidate;
        if (!t || !field.ProviderFlags().Contains(pfInUpdate))
            continue;
        // Without a server row there is nothing to compare. WriteRows either inserts the row or
        // reports it as deleted.
        if (t->Item->IsInserting || !t->Found)
            continue;
        int c = t->Columns.indexOf(column.toUpper());
        if (c < 0)
            throw EDatabaseError(QStringLiteral("Origin FieldName %1 not found in %2 in %3")
                                     .arg(column, t->Table, DataSetName(dataSet)));
        const QVariant& server = t->Row[size_t(c)];
        bool changed = dataSet.FieldWasSet(field.FieldName());
        bool merge = mergePass || mergeAlways;
        QString writeColumn = PlainSqlIdentifier(t->Columns[c]);
        if (merge) {
            // Merging compares with the server's value, not with the old one: the user's 7 is
            // written over another user's 6, and if the server already holds 7 there is nothing to
            // write.
            if (changed) {
                if (!SameFieldValue(field, field.Value(), server))
                    t->Assign(writeColumn, field.Value());
            } else if (t->Item->ReturnDBValues && !SameFieldValue(field, field.Value(), server)) {
                // A field the user left alone takes the server's newer value, and WriteBack keeps
                // this from counting as the user's change.
                WriteBack(dataSet, field, server);
            }
        } else if (!changed) {
            // The user did not touch this field, but the server no longer holds what it shows.
            // This is reported apart from a clash over a field that both have changed.
            if (!SameFieldValue(field, field.Value(), server)) {
                badFields_.push_back({field.FieldName(), peDiffFieldChange});
                serverFieldValues_ << field.FieldName() + u'=' + FieldValueText(field, server);
                postErrorSet_.Include(peDiffFieldChange);
            }
        } else if (!SameFieldValue(field, dataSet.OldFieldValue(i), server)) {
            // Both sides changed the field. Example: it showed 5, the user typed 7 and the server
            // now holds 6. No assignment is made, so the column is written only if a merge pass
            // follows.
            badFields_.push_back({field.FieldName(), peCurrentFieldChange});
            serverFieldValues_ << field.FieldName() + u'=' + FieldValueText(field, server);
            postErrorSet_.Include(peCurrentFieldChange);
        } else if (!SameFieldValue(field, field.Value(), server)) {
            // The server still holds the old value, so the change can go out. A field set back to
            // its old value is not assigned.
            t->Assign(writeColumn, field.Value());
        }
    }
}

void TSQLUpdater::WriteRows(TtvnSQLDataSet& dataSet, std::vector<TableWrite>& tables) {
    TSqlStatementCache& statements = dataSet.Statements();
    for (TableWrite& t : tables) {
        if (t.Item->IsInserting) {
            // The missing row of a joined table takes the record's values of its columns.
            TTableInfoObject* info = TableIndexManager().GetTableInfo(t.Table, dataSet.DatabaseName());
            QStringList names, markers;
            std::vector<QVariant> values;
            // Unlike InsertRow, this takes non-null fields even when the user did not set them,
            // because the new row also needs values the record already held, such as a key column.
            for (const QString& column : info->ColumnNames) {
                TField* field = dataSet.FindField(column);
                if (!field || field->FieldKind() != fkData || field->IsNull())
                    continue;
                markers << ParamMarker(int(names.size()));
                names << PlainSqlIdentifier(column);
                values.push_back(field->Value());
            }
            statements.Exec(alias_, QStringLiteral("Insert into %1 (%2) values (%3)")
                                        .arg(t.Table, names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))),
                            values);
            continue;
        }
        // Reached when the answer to a deleted row was to skip or to merge: the write ends with an
        // error rather than bringing the row back.
        if (!t.Found)
            throw EDatabaseError(DeletedRowMessage());
        if (t.SetColumns.isEmpty())
            continue;
        QString sql = QStringLiteral("Update %1 set ").arg(t.Table);
        // Two assignments use :P0 and :P1, so the key condition starts at 2, matching the key
        // values appended behind the set values.
        for (int i = 0; i < t.SetColumns.size(); ++i)
            sql += (i > 0 ? QStringLiteral(", ") : QString()) + t.SetColumns[i] + QStringLiteral(" = ") + ParamMarker(i);
        sql += KeyCondition(t.KeyColumns, int(t.SetColumns.size()));
        std::vector<QVariant> values = t.SetValues;
        values.insert(values.end(), t.KeyValues.begin(), t.KeyValues.end());
        // The key alone addresses the row, since its content was compared under lock. Any count
        // but 1 throws, which also keeps Write from committing the tables written before.
        if (statements.Exec(alias_, sql, values) != 1)
            throw EDatabaseError(DeletedRowMessage());
    }
}
