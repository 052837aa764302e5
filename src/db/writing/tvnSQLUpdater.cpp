#include "db/writing/tvnSQLUpdater.h"

#include "db/access/SqlIdentifier.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/writing/tvnSQLWriteSupport.h"

namespace {

constexpr int RandomKeyAttempts = 4;

QString DataSetName(const TDataSet& dataSet) { return dataSet.Name(); }

QString DeletedRowMessage() {
    return QStringLiteral("The record you edited was deleted by someone else while you were looking at it.");
}

// Sets a field from the engine (a server value coming back, a drawn key): not a change of the user's.
void WriteBack(TtvnCustomSQLDataset& dataSet, TField& field, const QVariant& value) {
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

// One table of an edit: its row as the server holds it now, and what the record writes into it.
struct TSQLUpdater::TableWrite {
    TTableListItem* Item = nullptr;
    QString Table;
    QStringList KeyColumns;
    std::vector<QVariant> KeyValues;
    QStringList Columns;
    std::vector<QVariant> Row;
    bool Found = false;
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

void TSQLUpdater::Bind(TtvnSQLDataSet& dataSet) {
    alias_ = dataSet.DatabaseName();
    TDatabase* db = alias_.isEmpty() ? nullptr : Session().FindDatabase(alias_);
    if (!db)
        throw EDatabaseError(QStringLiteral("Database for %1 must be assigned").arg(DataSetName(dataSet)));
    if (auto* app = dynamic_cast<TtvnDatabase*>(db); app && app->UpdateDataBase())
        db = app->UpdateDataBase();
    updateDataBase_ = db;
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
        bool any = false;
        TTableList& tables = dataSet.TableList();
        for (int i = 0; i < tables.Count(); ++i)
            any = any || (!tables.Items(i)->IgnoreTable && tables.Items(i)->UpdateRules != urNever);
        if (!any)
            return;
    }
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
            scope.Commit();
            return;
        } catch (const std::exception& e) {
            // The scope has rolled back its own transaction by now.
            const TDataSetErrorEvent& handler = mode == Mode::Insert ? dataSet.OnPostError
                                                : mode == Mode::Edit ? dataSet.OnEditError
                                                                     : dataSet.OnDeleteError;
            auto* dbError = dynamic_cast<const EDatabaseError*>(&e);
            if (dbError && handler) {
                TDataAction action = daFail;
                handler(dataSet, *dbError, action);
                if (action == daAbort)
                    Abort();
                // The write was rolled back: "retry" writes it again rather than reporting it done.
                if (action == daRetry)
                    continue;
            }
            throw EDatabaseError(ExceptionMessage(e));
        }
    }
}

// --- insert ----------------------------------------------------------------------------------------

void TSQLUpdater::DoInsert(TtvnSQLDataSet& dataSet) {
    dataSet.InitTables();
    TTableList& tables = dataSet.TableList();
    for (int i = 0; i < tables.Count(); ++i) {
        TTableListItem& item = *tables.Items(i);
        if (item.IgnoreTable || item.InsertRules == irNever)
            continue;
        InsertRow(dataSet, item);
    }
}

void TSQLUpdater::InsertRow(TtvnSQLDataSet& dataSet, TTableListItem& item) {
    QString table = PlainSqlIdentifier(item.TableName);
    QStringList keys = KeyColumnsOf(dataSet, table, QStringLiteral("No primary key on Table:") + item.TableName);
    TTableInfoObject* info = TableIndexManager().GetTableInfo(table, dataSet.DatabaseName());
    QStringList names;
    std::vector<QVariant> values;
    int keyColumn = -1;
    TField* randomKeyField = nullptr;
    if (item.RandomIntegerKey()) {
        if (keys.size() != 1 || !dataSet.FindField(keys[0]))
            throw EDatabaseError(QStringLiteral("Error in programming of RandomInteger Key Field"));
        randomKeyField = dataSet.FindField(keys[0]);
    }
    for (const QString& column : info->ColumnNames) {
        TField* field = dataSet.FindField(column);
        if (!field || field->FieldKind() != fkData)
            continue;
        bool isRandomKey = field == randomKeyField;
        if (!isRandomKey && (!dataSet.FieldWasSet(field->FieldName()) || field->IsNull()))
            continue;
        if (isRandomKey)
            keyColumn = int(names.size());
        names << PlainSqlIdentifier(column);
        values.push_back(field->Value());
    }
    QStringList markers;
    for (int i = 0; i < names.size(); ++i)
        markers << ParamMarker(i);
    QString sql = QStringLiteral("Insert into %1 (%2) values (%3)")
                      .arg(table, names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
    TSqlStatementCache& statements = dataSet.Statements();
    if (!randomKeyField) {
        statements.Exec(alias_, sql, values);
    } else {
        // A non-zero key from the record is tried first; key violations draw new random keys, and
        // the key that was written goes back into the record.
        QVariant key = values[size_t(keyColumn)];
        for (int attempt = 1;; ++attempt) {
            if (attempt > 1 || !key.isValid() || key.toLongLong() == 0)
                key = RandomKey();
            values[size_t(keyColumn)] = key;
            try {
                statements.Exec(alias_, sql, values);
                break;
            } catch (const std::exception& e) {
                if (!IsKeyViolation(e) || attempt >= RandomKeyAttempts)
                    throw;
            }
        }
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
        if (item.IgnoreTable || item.DeleteRules != drAlways)
            continue;
        QString table = PlainSqlIdentifier(item.TableName);
        QStringList keys = KeyColumnsOf(dataSet, table, QStringLiteral("Table %1 must have a unique index").arg(table));
        std::vector<QVariant> values;
        for (const QString& column : keys) {
            TField* field = dataSet.FindField(column);
            if (!field)
                throw EDatabaseError(QStringLiteral("Field %1 must be in the Select part of the SQL Statement").arg(column));
            RequireKeyValue(table, column, field->Value());
            values.push_back(field->Value());
        }
        QString condition = KeyCondition(keys, 0);
        auto rows = statements.Select(alias_, QStringLiteral("Select count(*) From %1").arg(table) + condition, values);
        int count = rows.empty() ? 0 : rows[0][0].toInt();
        if (count == 0)
            continue;  // someone else deleted it already
        if (count > 1)
            throw EDatabaseError(QStringLiteral("Call support. There is more than one record to delete in Table ") + table);
        statements.Exec(alias_, QStringLiteral("Delete From %1").arg(table) + condition, values);
    }
}

// --- edit ------------------------------------------------------------------------------------------

void TSQLUpdater::DoEdit(TtvnSQLDataSet& dataSet) {
    ClearConflicts();
    std::vector<TableWrite> tables;
    TTableList& list = dataSet.TableList();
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
    ReadRows(dataSet, tables);
    ProcessFields(dataSet, tables, false);

    reconcileAction_ = raSkip;
    if (!postErrorSet_.IsEmpty()) {
        if (dataSet.OnConcurrencyError) {
            dataSet.OnConcurrencyError(dataSet, postErrorSet_, badFields_, serverFieldValues_, reconcileAction_);
        } else {
            TConcurrencyConflict conflict;
            conflict.LocalDataSet = &dataSet;
            conflict.OldFieldValues = dataSet.OldFieldValues();
            conflict.PostError = postErrorSet_;
            conflict.BadFields = badFields_;
            conflict.ServerFieldValues = serverFieldValues_;
            conflict.ReconcileRules = dataSet.ReconcileRules();
            reconcileAction_ = ShowConcurrencyError(conflict);
        }
    }
    switch (reconcileAction_) {
    case raAbort:
        Abort();
    case raMerge:
    case raCorrect:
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
    if (dataSet.State() == dsEdit)
        WriteRows(dataSet, tables);
}

// Updates the row only when every column the record shows still holds what the user saw when the
// edit began; a row that changed (or went away) updates nothing, and the full check follows.
bool TSQLUpdater::TryUnchangedRowUpdate(TtvnSQLDataSet& dataSet, TableWrite& t) {
    t.Item->IsInserting = false;
    TTableInfoObject* info = TableIndexManager().GetTableInfo(t.Table, dataSet.DatabaseName());
    if (info->PrimaryKeyFieldNames.isEmpty())
        return false;
    QStringList sets, checks;
    std::vector<QVariant> setValues, checkValues;
    const TFields& fields = dataSet.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        TField& field = *fields[i];
        if (field.FieldKind() != fkData || field.Origin().compare(QStringLiteral("NONE"), Qt::CaseInsensitive) == 0)
            continue;
        QString tableName, column;
        if (!dataSet.FieldOrigin(field, tableName, column) || tableName.compare(t.Table, Qt::CaseInsensitive) != 0 ||
            !field.ProviderFlags().Contains(pfInUpdate))
            continue;
        column = column.toUpper();
        if (!info->ColumnNames.contains(column))
            return false;  // the full check reports it
        if (field.DataType() == TFieldType::ftMemo)
            return false;  // memo text is compared by the full check
        bool changed = dataSet.FieldWasSet(field.FieldName());
        if (IsBinaryField(field)) {
            if (changed) {
                sets << PlainSqlIdentifier(column);
                setValues.push_back(field.Value());
            }
            continue;
        }
        QVariant seen = changed ? dataSet.OldFieldValue(i) : field.Value();
        checks << PlainSqlIdentifier(column);
        checkValues.push_back(seen);
        if (changed && !SameFieldValue(field, field.Value(), seen)) {
            sets << PlainSqlIdentifier(column);
            setValues.push_back(field.Value());
        }
    }
    if (sets.isEmpty())
        return false;
    std::vector<QVariant> keyValues;
    for (const QString& key : info->PrimaryKeyFieldNames) {
        TField* field = dataSet.FindField(key);
        if (!field)
            return false;
        QVariant original = dataSet.OriginalKeyValue(field->FieldName());
        if (!original.isValid())
            return false;
        keyValues.push_back(original);
    }
    QString sql = QStringLiteral("Update %1 set ").arg(t.Table);
    int n = 0;
    for (int i = 0; i < sets.size(); ++i)
        sql += (i > 0 ? QStringLiteral(", ") : QString()) + sets[i] + QStringLiteral(" = ") + ParamMarker(n++);
    sql += KeyCondition(info->PrimaryKeyFieldNames, n);
    n += int(info->PrimaryKeyFieldNames.size());
    for (const QString& check : checks)
        sql += QStringLiteral(" And ") + check + QStringLiteral(" is not distinct from ") + ParamMarker(n++);
    std::vector<QVariant> values = setValues;
    values.insert(values.end(), keyValues.begin(), keyValues.end());
    values.insert(values.end(), checkValues.begin(), checkValues.end());
    return dataSet.Statements().Exec(alias_, sql, values) == 1;
}

void TSQLUpdater::ReadRows(TtvnSQLDataSet& dataSet, std::vector<TableWrite>& tables) {
    TSqlStatementCache& statements = dataSet.Statements();
    for (size_t i = 0; i < tables.size(); ++i) {
        TableWrite& t = tables[i];
        t.Item->IsInserting = false;
        t.KeyColumns = KeyColumnsOf(dataSet, t.Table, QStringLiteral("Table %1 must have a unique index").arg(t.Table));
        for (const QString& column : t.KeyColumns) {
            TField* field = dataSet.FindField(column);
            if (!field)
                throw EDatabaseError(QStringLiteral("Field %1 must be in the Select part of the SQL Statement").arg(column));
            QVariant original = dataSet.OriginalKeyValue(field->FieldName());
            RequireKeyValue(t.Table, column, original);
            t.KeyValues.push_back(original);
        }
        QString sql = QStringLiteral("Select * From %1").arg(t.Table) + KeyCondition(t.KeyColumns, 0);
        auto rows = statements.Select(alias_, sql, t.KeyValues, 1);
        t.Columns = statements.Columns(alias_, sql);
        if (rows.size() > 1)
            throw EDatabaseError(QStringLiteral("Call support. There is more than one record to edit in Table ") + t.Table);
        if (rows.size() == 1) {
            t.Row = std::move(rows[0]);
            t.Found = true;
        } else if (i > 0 && t.Item->InsertOnJoinUpdate) {
            t.Item->IsInserting = true;
        } else {
            // Never re-create a row someone else deleted: the deletion is reported instead.
            postErrorSet_.Include(peRecordDeleted);
        }
    }
}

void TSQLUpdater::ProcessFields(TtvnSQLDataSet& dataSet, std::vector<TableWrite>& tables, bool mergePass) {
    for (TableWrite& t : tables) {
        t.SetColumns.clear();
        t.SetValues.clear();
    }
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
        if (t->Item->IsInserting || !t->Found)
            continue;
        int c = t->Columns.indexOf(column.toUpper());
        if (c < 0)
            throw EDatabaseError(QStringLiteral("Origin FieldName %1 not found in %2 in %3")
                                     .arg(column, t->Table, DataSetName(dataSet)));
        const QVariant& server = t->Row[size_t(c)];
        bool changed = dataSet.FieldWasSet(field.FieldName());
        bool merge = mergePass || mergeAlways || IsBinaryField(field);
        QString writeColumn = PlainSqlIdentifier(t->Columns[c]);
        if (merge) {
            if (changed) {
                if (IsBinaryField(field) || !SameFieldValue(field, field.Value(), server))
                    t->Assign(writeColumn, field.Value());
            } else if (t->Item->ReturnDBValues && !SameFieldValue(field, field.Value(), server)) {
                WriteBack(dataSet, field, server);
            }
        } else if (!changed) {
            if (!SameFieldValue(field, field.Value(), server)) {
                badFields_.push_back({field.FieldName(), peDiffFieldChange});
                serverFieldValues_ << field.FieldName() + u'=' + FieldValueText(field, server);
                postErrorSet_.Include(peDiffFieldChange);
            }
        } else if (!SameFieldValue(field, dataSet.OldFieldValue(i), server)) {
            badFields_.push_back({field.FieldName(), peCurrentFieldChange});
            serverFieldValues_ << field.FieldName() + u'=' + FieldValueText(field, server);
            postErrorSet_.Include(peCurrentFieldChange);
        } else if (!SameFieldValue(field, field.Value(), server)) {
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
        if (!t.Found)
            throw EDatabaseError(DeletedRowMessage());
        if (t.SetColumns.isEmpty())
            continue;
        QString sql = QStringLiteral("Update %1 set ").arg(t.Table);
        for (int i = 0; i < t.SetColumns.size(); ++i)
            sql += (i > 0 ? QStringLiteral(", ") : QString()) + t.SetColumns[i] + QStringLiteral(" = ") + ParamMarker(i);
        sql += KeyCondition(t.KeyColumns, int(t.SetColumns.size()));
        std::vector<QVariant> values = t.SetValues;
        values.insert(values.end(), t.KeyValues.begin(), t.KeyValues.end());
        if (statements.Exec(alias_, sql, values) != 1)
            throw EDatabaseError(DeletedRowMessage());
    }
}
