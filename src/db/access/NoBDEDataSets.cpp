/*
 * Gives a client data set its rows through an inner driver query and, when it is live, writes each
 * posted or deleted row back as one statement. A post or delete leads through ApplyChange and
 * ApplyUpdates to LiveResolver, which builds and runs the SQL; if that fails, the save point taken
 * before the change is restored and the error raised. Detail data sets read again when their
 * master moves. Tables supply statement text for the same machinery, while stored procedures first
 * describe their parameters from the catalogue and then build a call.
 */
#include "db/access/NoBDEDataSets.h"

#include "db/access/CatalogIntegerType.h"
#include "db/access/KeptQueries.h"
#include "db/access/LiteQueryRows.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/QuoteRepair.h"
#include "db/access/TransactionScope.h"
#include "db/fb/FbAttachment.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <map>

// --- rows from the inner query ---------------------------------------------------------------------


// --- writing changes back --------------------------------------------------------------------------

class TBDEDataSet::LiveResolver : public TUpdateResolver {
public:
    explicit LiveResolver(TBDEDataSet& owner) : owner_(owner) {}

    // Must run before any ResolveChange: it sets the database that Transaction and Prepared use
    // and opens the scope that EndApply ends.
    void BeginApply(TClientDataSet&) override {
        TDatabase* db = owner_.Database();
        if (!db)
            throw EDatabaseError(QStringLiteral("No database named \"%1\" is open.").arg(owner_.DatabaseName()));
        db_ = db;
        owner_.lastStatements_.clear();
        scope_ = std::make_unique<TTransactionScope>(*db);
    }

    void ResolveChange(TChangeRecord& change) override {
        try {
            Resolve(change);
        } catch (const EDBEngineError& e) {
            // The entry keeps the server's own text, which tells a key violation apart.
            Record(e.ErrorCount() > 0 ? e.Errors(0).Message() : e.Message(), e.ErrorCode());
            throw;
        } catch (const EDatabaseError& e) {
            Record(e.Message(), 0);
            throw;
        } catch (const FbError& e) {
            // A raw driver error has its text recorded with code 0 and goes on as an
            // EDBEngineError, the type ApplyChange raises too.
            Record(e.Message(), 0);
            throw EDBEngineError::FromDriver(e);
        }
    }

    void EndApply(TClientDataSet&, int errors, bool aborted) override {
        // The scope leaves the member before it is ended, so a Commit that throws leaves no
        // finished scope behind. It is empty when BeginApply failed before making one.
        std::unique_ptr<TTransactionScope> scope = std::move(scope_);
        if (!scope)
            return;
        if (errors == 0 && !aborted)
            scope->Commit();
        else
            scope->Rollback();
    }

private:
    void Record(const QString& message, int code) {
        // The first error wins; later ones do not overwrite it until ApplyChange clears the entry.
        if (!owner_.updateErrorInfo_)
            owner_.updateErrorInfo_ = std::make_unique<TUpdateErrorInfo>(TUpdateErrorInfo{message, code});
    }

    FbTransaction& Transaction() { return *db_->UserTransaction(); }

    // The column of the update table a field stands for; empty for expressions and other tables.
    QString ColumnOf(const TField& field, const QString& table) const {
        if (field.FieldKind() != fkData || field.ProviderFlags().Contains(pfHidden))
            return {};
        const auto& columns = owner_.LiteQuery().Columns();
        // Field numbers count from 1 and the columns from 0, so field 1 is column 0. A number
        // outside the list yields no column, and the field then takes no part in the statement.
        int index = field.FieldNo() - 1;
        if (index < 0 || index >= int(columns.size()))
            return {};
        const FbColumn& column = columns[size_t(index)];
        if (column.fieldName.isEmpty() || column.relationName.compare(table, Qt::CaseInsensitive) != 0)
            return {};
        return column.fieldName;
    }

    // Appends the condition that finds the row on the server. With ID as key and NAME changed from
    // A to B, upWhereKeyOnly gives " where ID = ?", while upWhereAll and upWhereChanged add " and
    // NAME = ?" with the old value A, provided NAME carries pfInWhere. Blobs serve as a condition
    // only when flagged as key.
    void Where(const std::vector<std::pair<TField*, QString>>& columns, const TChangeRecord& change,
               QString& sql, std::vector<QVariant>& values) const {
        std::vector<std::pair<TField*, QString>> keys;
        bool anyKey = false;
        // Needs a pass of its own: whether a plain column is used depends on there being a key
        // anywhere in the list.
        for (const auto& [field, column] : columns)
            anyKey = anyKey || field->ProviderFlags().Contains(pfInKey);
        for (const auto& [field, column] : columns) {
            bool key = field->ProviderFlags().Contains(pfInKey);
            bool use = false;
            switch (owner_.UpdateMode) {
            case upWhereKeyOnly:
                // Without a known key the row is found by every column it has.
                use = anyKey ? key : field->ProviderFlags().Contains(pfInWhere) && !field->IsBlob();
                break;
            case upWhereAll:
                use = key || (field->ProviderFlags().Contains(pfInWhere) && !field->IsBlob());
                break;
            case upWhereChanged:
                use = key || (field->ProviderFlags().Contains(pfInWhere) && !field->IsBlob() &&
                              change.IsModified(*field));
                break;
            }
            if (use)
                keys.emplace_back(field, column);
        }
        // Without this stop the update or delete would run with no usable condition to pick out
        // its row.
        if (keys.empty())
            throw EDatabaseError(QStringLiteral("Unable to find record. No key specified."));
        sql += QStringLiteral(" where ");
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i > 0)
                sql += QStringLiteral(" and ");
            // The server still holds the old values, so even an edited key is searched by its old
            // one. A null needs "is null", because "= ?" matches no null in SQL; it adds no marker
            // and therefore no value, which keeps the two in step.
            QVariant old = change.OldValue(*keys[i].first);
            if (!old.isValid()) {
                sql += keys[i].second + QStringLiteral(" is null");
            } else {
                sql += keys[i].second + QStringLiteral(" = ?");
                values.push_back(old);
            }
        }
    }

    // Turns one change into one insert, update or delete on the update table, runs it in the
    // apply's transaction and checks that a row was hit. Values are collected in the order of
    // their markers: for an update those of the set list first, then those of the condition.
    void Resolve(TChangeRecord& change) {
        QString table = owner_.UpdateTableName();
        if (table.isEmpty())
            throw EDatabaseError(QStringLiteral("Unable to save the changes: the statement of %1 does not read "
                                                "a single table.")
                                     .arg(owner_.Name().isEmpty() ? QStringLiteral("the data set") : owner_.Name()));
        std::vector<std::pair<TField*, QString>> columns;
        for (TField* field : owner_.DataFields()) {
            QString column = ColumnOf(*field, table);
            if (!column.isEmpty())
                columns.emplace_back(field, column);
        }
        QString sql;
        std::vector<QVariant> values;
        bool mustFindRow = true;
        switch (change.UpdateKind()) {
        case ukInsert: {
            QStringList names, markers;
            for (const auto& [field, column] : columns) {
                QVariant value = change.NewValue(*field);
                // Null fields are left out of an insert, so the server can fill them from column
                // defaults. If no field remains, the statement becomes "insert into T default
                // values".
                if (!field->ProviderFlags().Contains(pfInUpdate) || !value.isValid())
                    continue;
                names << column;
                markers << QStringLiteral("?");
                values.push_back(value);
            }
            sql = names.isEmpty() ? QStringLiteral("insert into %1 default values").arg(table)
                                  : QStringLiteral("insert into %1 (%2) values (%3)")
                                        .arg(table, names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
            mustFindRow = false;
            break;
        }
        case ukModify: {
            QStringList sets;
            for (const auto& [field, column] : columns) {
                if (!field->ProviderFlags().Contains(pfInUpdate) || !change.IsModified(*field))
                    continue;
                sets << column + QStringLiteral(" = ?");
                values.push_back(change.NewValue(*field));
            }
            // None of the modified fields may be written, so there is nothing to send and the
            // change counts as resolved.
            if (sets.isEmpty())
                return;
            sql = QStringLiteral("update %1 set %2").arg(table, sets.join(QStringLiteral(", ")));
            Where(columns, change, sql, values);
            break;
        }
        case ukDelete:
            sql = QStringLiteral("delete from %1").arg(table);
            Where(columns, change, sql, values);
            break;
        }
        // Noted before it runs, so a statement that fails is on the list as well.
        owner_.lastStatements_.append(sql);
        FbStatement& statement = Prepared(sql);
        int64_t rows = statement.Execute(Transaction(), values);
        // No row matched the old values: it was deleted, or a column in the condition has changed
        // since it was read.
        if (mustFindRow && rows == 0)
            throw EDBEngineError(QStringLiteral("Record not found or changed by another user"), 0);
    }

    // Statements are kept by their text, so posting the same columns again skips the prepare. They
    // belong to one attachment and are dropped when another is found. The weak pointer does not
    // keep an old attachment alive, and once that one is gone it yields null, so a new one at the
    // same address is not mistaken for it.
    FbStatement& Prepared(const QString& sql) {
        FbAttachment& attachment = db_->Attachment();
        if (preparedFor_.lock().get() != attachment.Core().get()) {
            statements_.clear();
            preparedFor_ = attachment.Core();
        }
        auto found = statements_.find(sql);
        if (found != statements_.end())
            return found->second;
        FbStatement statement(attachment, Transaction(), sql, db_->SqlDialect());
        return statements_.emplace(sql, std::move(statement)).first->second;
    }

    TBDEDataSet& owner_;
    TDatabase* db_ = nullptr;
    // The apply's transaction: the caller's when one is open, else one of its own.
    std::unique_ptr<TTransactionScope> scope_;
    std::map<QString, FbStatement> statements_;
    std::weak_ptr<void> preparedFor_;
};

// --- the master of a detail query ------------------------------------------------------------------

class TBDEDataSet::MasterParamsLink : public TDataLink {
public:
    explicit MasterParamsLink(TBDEDataSet& owner) : owner_(owner) {}
    bool IsDetailLink() const override { return true; }

protected:
    void ActiveChanged() override { owner_.MasterMoved(); }
    void RecordChanged(TField* field) override {
        // No field given means the record as a whole changed; a change to a single field does not
        // read the detail again.
        if (!field)
            owner_.MasterMoved();
    }
    void DataSetScrolled(int) override { owner_.MasterMoved(); }

private:
    TBDEDataSet& owner_;
};

// --- the data set ----------------------------------------------------------------------------------

TBDEDataSet::TBDEDataSet()
    : query_(std::make_unique<TLiteQuery>()), provider_(std::make_unique<TLiteQueryRows>(*query_)),
      resolver_(std::make_unique<LiveResolver>(*this)) {
    // The provider is built from the inner query, so query_ must be declared before provider_ in
    // the class: members are initialised in the order of declaration. The data set starts
    // read-only and asks for ten rows per packet.
    query_->SetName(QStringLiteral("InternalDataSet"));
    SetProvider(provider_.get());
    SetResolver(resolver_.get());
    PacketRecords = 10;
    SetRequestLive(false);
}

TBDEDataSet::~TBDEDataSet() {
    // Closing here still reaches this class's InternalClose, which a base destructor could not. An
    // error must not leave a destructor, as that would end the program.
    try {
        Close();
    } catch (...) {
    }
    masterLink_.reset();
}

void TBDEDataSet::SetRequestLive(bool live) {
    query_->RequestLive = live;
    query_->GetMetadata = true;
    SetReadOnly(!live);
}

TDataSource* TBDEDataSet::DataSource() const { return masterLink_ ? masterLink_->DataSource() : nullptr; }

void TBDEDataSet::SetDataSource(TDataSource* source) {
    if (!source) {
        masterLink_.reset();
        return;
    }
    if (!masterLink_)
        masterLink_ = std::make_unique<MasterParamsLink>(*this);
    masterLink_->SetDataSource(source);
}

// The table name is worked out again only when the statement text differs. A null updateTableOf_
// means nothing has been worked out yet, so a null text is stored as an empty, non-null one;
// otherwise it would be parsed on every call.
QString TBDEDataSet::UpdateTableName() const {
    const QString& sql = query_->CommandText();
    if (updateTableOf_.isNull() || sql != updateTableOf_) {
        updateTable_ = TableNameFromSQL(sql);
        updateTableOf_ = sql.isNull() ? QStringLiteral("") : sql;
    }
    return updateTable_;
}

void TBDEDataSet::CopyMasterValuesToParams() {
    TDataSet* master = masterLink_ ? masterLink_->DataSet() : nullptr;
    if (!master || !master->Active())
        return;
    TParams& params = query_->Params();
    // Parameters are matched with master fields by name: a parameter CUSTOMER_ID takes the
    // master's CUSTOMER_ID. Those without such a field keep their value, and a data type already
    // set is kept as well.
    for (int i = 0; i < params.Count(); ++i) {
        TField* field = master->FindField(params[i].Name);
        if (!field)
            continue;
        if (params[i].DataType() == TFieldType::ftUnknown)
            params[i].SetDataType(field->DataType());
        params[i].SetValue(field->Value());
    }
}

void TBDEDataSet::MasterMoved() {
    // A detail row being edited or inserted is left alone, as is a closed detail; neither follows
    // the master at that moment.
    if (!Active() || State() != dsBrowse)
        return;
    CopyMasterValuesToParams();
    Refresh();
}

void TBDEDataSet::DoBeforeOpen() {
    // The rows are read as the data set opens, so the master's values must be in place first.
    if (masterLink_ && masterLink_->DataSource()) {
        CopyMasterValuesToParams();
        // Parameters A and B make the master fields "A;B". Packet size 0 then asks for all rows at
        // once, and RecordCount counts such a set locally.
        SetMasterFields(query_->Params().Names().join(u';'));
        PacketRecords = 0;
    }
    TClientDataSet::DoBeforeOpen();
}

void TBDEDataSet::InternalOpen() {
    recCountValid_ = false;
    TClientDataSet::InternalOpen();
    query_->MarkOrigins(DataFields());
    if (masterLink_ && masterLink_->DataSource()) {
        QStringList names = query_->Params().Names();
        // The detail is indexed by the parameter names only if each of them is also one of its own
        // fields; one missing name, or no parameters at all, sets no index.
        bool allFields = !names.isEmpty();
        for (const QString& name : names)
            allFields = allFields && FindField(name);
        if (allFields)
            SetIndexFieldNames(names.join(u';'));
    }
}

void TBDEDataSet::InternalClose() {
    TClientDataSet::InternalClose();
    query_->CloseRowStream();
    recCountValid_ = false;
}

// The save point has to be taken before the change is logged, since ApplyChange goes back to it
// when the server refuses the change. Insert and delete do the same.
void TBDEDataSet::DoBeforeEdit() {
    savePoint_ = SavePoint();
    TClientDataSet::DoBeforeEdit();
}

void TBDEDataSet::DoBeforeInsert() {
    savePoint_ = SavePoint();
    TClientDataSet::DoBeforeInsert();
}

void TBDEDataSet::DoBeforeDelete() {
    savePoint_ = SavePoint();
    TClientDataSet::DoBeforeDelete();
}

void TBDEDataSet::DoAfterPost() {
    // The row is written before the inherited step runs; when the write fails, the exception skips
    // that step.
    if (RequestLive())
        ApplyChange();
    TClientDataSet::DoAfterPost();
}

void TBDEDataSet::DoAfterDelete() {
    if (RequestLive())
        ApplyChange();
    TClientDataSet::DoAfterDelete();
}

void TBDEDataSet::FilterChanged() {
    recCountValid_ = false;
    TClientDataSet::FilterChanged();
}

// Sends the logged change to the server. Failure can show as an exception, as a failure count or
// as a recorded error; in each case the save point is restored before the error is raised, so the
// local rows match the server's again. Success merges the log, so that the next apply does not
// send this change a second time.
void TBDEDataSet::ApplyChange() {
    updateErrorInfo_.reset();
    int failures = 0;
    try {
        failures = ApplyUpdates(0);
    } catch (...) {
        updateErrorInfo_.reset();
        SetSavePoint(savePoint_);
        throw;
    }
    if (failures > 0 || updateErrorInfo_) {
        // Copied before the entry is reset, because the message is still needed for the exception.
        TUpdateErrorInfo info = updateErrorInfo_ ? *updateErrorInfo_ : TUpdateErrorInfo{QStringLiteral("The change was not saved."), 0};
        updateErrorInfo_.reset();
        SetSavePoint(savePoint_);
        throw EDBEngineError(info.Message, uint16_t(info.ErrorCode));
    }
    MergeChangeLog();
    // The server's count now includes the change.
    recCountValid_ = false;
}

// Loads the remaining rows to count them, then returns to the row the caller was on. Controls stay
// disabled meanwhile, so bound controls do not follow the moves, and they are enabled again on the
// error path too. With a filter on, the inherited count is returned without the full fetch.
int TBDEDataSet::CountLocally() {
    if (Filtered())
        return TClientDataSet::RecordCount();
    if (Bof() && Eof())
        return 0;
    if (recCountValid_)
        return recCount_;
    // A row number below 1 is treated as 1.
    int remembered = std::max(RecNo(), 1);
    DisableControls();
    try {
        FetchAll();
        recCount_ = TClientDataSet::RecordCount();
        recCountValid_ = true;
        // Stepping back from the first row leaves the cursor there with Bof set.
        if (remembered == 1) {
            First();
            Prior();
        } else if (RecNo() != remembered) {
            SetRecNo(remembered);
        }
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
    return recCount_;
}

// Takes the cheapest way to an exact count: the loaded rows if none are outstanding, then a
// remembered count, then a count query on the server, and last a full fetch through CountLocally.
int TBDEDataSet::RecordCount() {
    // A call that arrives while a count is under way gets 0 instead of starting another.
    if (inRecCount_)
        return 0;
    if (!Active())
        return TClientDataSet::RecordCount();
    // Clears the flag on each way out, exceptions included; a flag left set would make every later
    // count 0.
    struct Guard {
        bool& flag;
        Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(inRecCount_);
    // Every row is here: the count is exact without asking anybody.
    if (!MoreRowsAvailable())
        return TClientDataSet::RecordCount();
    if (PacketRecords == 0 || LegacyRecordCount || Filtered())
        return CountLocally();
    if (recCountValid_)
        return recCount_;
    TDatabase* db = Database();
    if (!db || db->FBVersion() < 201)
        return CountLocally();
    try {
        // The statement becomes a subquery: "select * from T" turns into "select count (*) from
        // (select * from T)". It needs the same parameter values as the original to count the same
        // rows.
        const QString sql = QStringLiteral("select count (*) from (%1)").arg(query_->CommandText());
        if (!countQuery_)
            countQuery_ = std::make_unique<TLiteQuery>();
        TLiteQuery& count = *countQuery_;
        count.Close();
        if (count.DatabaseName() != DatabaseName())
            count.SetDatabaseName(DatabaseName());
        if (count.CommandText() != sql)
            count.SetSQLText(sql);
        count.Params().AssignValues(query_->Params());
        count.Open();
        recCount_ = count.Fields()[0]->AsInteger();
        count.Close();
        recCountValid_ = true;
        return recCount_;
    } catch (const std::exception&) {
        // A text the server refuses as a subquery, or any other error here, costs a full fetch but
        // still gives a count.
        return CountLocally();
    }
}

// --- TQuery, TTable --------------------------------------------------------------------------------

void TQuery::SetSQL(const QStringList& lines) {
    // The loaded rows belong to the old statement, so the data set closes first; marking the field
    // definitions as outdated has them described anew.
    if (Active())
        Close();
    LiteQuery().SetSQL(lines);
    FieldDefs().Updated = false;
}

TTable::TTable() {
    Exclusive = false;
    LiteQuery().GetMetadata = true;
}

void TTable::SetTableName(const QString& name) {
    if (Active())
        Close();
    tableName_ = name.trimmed();
    LiteQuery().SetSQLText(QStringLiteral("select * from %1").arg(tableName_));
    FieldDefs().Updated = false;
}

bool TTable::Exists() {
    TDatabase* db = Database();
    return db && db->TableNames().contains(tableName_, Qt::CaseInsensitive);
}

// Reads one row per index column, sorted by index and position, and folds the rows into one
// definition per index. An index on X and Y arrives as two rows: the first adds a definition with
// "X", the second extends it to "X;Y".
void TTable::UpdateIndexDefs() {
    TDatabase* db = Database();
    if (!db)
        throw EDatabaseError(QStringLiteral("No database named \"%1\" is open.").arg(DatabaseName()));
    TLiteQuery indexes;
    indexes.SetDatabaseName(DatabaseName());
    indexes.SetSQLText(QStringLiteral(
        "select i.rdb$index_name, s.rdb$field_name, coalesce(i.rdb$unique_flag, 0), coalesce(i.rdb$index_type, 0), "
        "(select count(*) from rdb$relation_constraints c where c.rdb$index_name = i.rdb$index_name and "
        "c.rdb$constraint_type = 'PRIMARY KEY') "
        "from rdb$indices i join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
        "where i.rdb$relation_name = :TABLE_NAME and i.rdb$expression_source is null "
        "order by i.rdb$index_name, s.rdb$field_position"));
    // The catalogue stores unquoted names in upper case, so the table name is raised to match.
    indexes.ParamByName(QStringLiteral("TABLE_NAME")).SetAsString(tableName_.toUpper());
    indexes.Open();
    // Cleared after the query has opened, so a query that fails leaves the old definitions in
    // place.
    IndexDefs().Clear();
    QString current;
    TIndexDef* def = nullptr;
    while (!indexes.Eof()) {
        QString name = indexes.Fields()[0]->AsString().trimmed();
        QString field = indexes.Fields()[1]->AsString().trimmed();
        if (name != current || !def) {
            TIndexOptions options;
            if (indexes.Fields()[2]->AsInteger() == 1)
                options.Include(ixUnique);
            if (indexes.Fields()[3]->AsInteger() == 1)
                options.Include(ixDescending);
            if (indexes.Fields()[4]->AsInteger() > 0)
                options.Include(ixPrimary);
            def = &IndexDefs().Add(name, field, options);
            current = name;
        } else {
            def->Fields += u';' + field;
        }
        indexes.Next();
    }
}

void TTable::CreateTable() { throw EDatabaseError(QStringLiteral("TTable.CreateTable not implemented")); }
void TTable::EmptyTable() { throw EDatabaseError(QStringLiteral("TTable.EmptyTable not implemented")); }

void TBatchMove::Execute() { throw EDatabaseError(QStringLiteral("TBatchMove.Execute not implemented")); }

// --- TStoredProc -----------------------------------------------------------------------------------

namespace {

// Maps a catalogue type to a field type. A negative scale marks an exact decimal: type 8 with
// scale -2 gives ftBCD, with scale 0 ftInteger. Types not listed give ftUnknown.
TFieldType ProcedureParamType(int fieldType, int scale, int subType) {
    switch (CatalogIntegerType(fieldType)) {
    case TCatalogIntegerType::SmallInt: return scale < 0 ? TFieldType::ftBCD : TFieldType::ftSmallint;
    case TCatalogIntegerType::Integer:
    case TCatalogIntegerType::BigInt: return scale < 0 ? TFieldType::ftBCD : TFieldType::ftInteger;  // large integers read as integers
    case TCatalogIntegerType::None: break;
    }
    switch (fieldType) {
    case 10: case 27: return scale < 0 ? TFieldType::ftBCD : TFieldType::ftFloat;
    case 12: case 35: return TFieldType::ftDateTime;
    case 13: return TFieldType::ftTime;
    case 14: return TFieldType::ftFixedChar;
    case 37: return TFieldType::ftString;
    case 23: return TFieldType::ftBoolean;
    case 261: return subType == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
    default: return TFieldType::ftUnknown;
    }
}

}  // namespace

void TStoredProc::SetStoredProcName(const QString& name) {
    if (Active())
        Close();
    procName_ = name.trimmed().toUpper();
    described_ = false;
}

// Fills the parameter list from the catalogue, and returns early when this name is already
// described on the same attachment. A new name or a reopened connection has it read again.
void TStoredProc::Prepare() {
    if (procName_.isEmpty())
        throw EDatabaseError(QStringLiteral("No stored procedure name is set."));
    if (!Database())
        throw EDatabaseError(QStringLiteral("No database named \"%1\" is open.").arg(DatabaseName()));
    FbAttachment& attachment = Database()->Attachment();
    const bool sameAttachment = !describedOn_.expired() && describedOn_.lock().get() == attachment.Core().get();
    if (!described_ || !sameAttachment) {
        // The description is read afresh for each procedure object, through one statement the
        // connection keeps prepared: it reads only the catalogue, so keeping it holds no lock on the
        // procedure, and a procedure changed since is described as it now is.
        static const QString describeSql = QStringLiteral(
            "select p.rdb$parameter_name, p.rdb$parameter_type, f.rdb$field_type, coalesce(f.rdb$field_scale, 0), "
            "coalesce(f.rdb$field_sub_type, 0), coalesce(f.rdb$character_length, f.rdb$field_length, 0) "
            "from rdb$procedure_parameters p join rdb$fields f on f.rdb$field_name = p.rdb$field_source "
            "where p.rdb$procedure_name = :PROC order by p.rdb$parameter_type, p.rdb$parameter_number");
        TLiteQuery own;
        TLiteQuery* kept = Database()->KeptQueries().Find(DatabaseName(), describeSql);
        // The kept query is already open elsewhere, so this call runs one of its own.
        if (!kept) {
            own.SetDatabaseName(DatabaseName());
            own.SetSQLText(describeSql);
        }
        TLiteQuery& describe = kept ? *kept : own;
        // Closes the query on every way out; a kept one left open would not be handed out again.
        // Declared after own, it is destroyed before it.
        const TKeptQueryUse use(describe);
        describe.ParamByName(QStringLiteral("PROC")).SetAsString(procName_);
        describe.Open();
        // Values the caller set before the description was read are carried over by name, so
        // parameters may be filled first and prepared later.
        TParams old = Params();
        Params().Clear();
        inputNames_.clear();
        while (!describe.Eof()) {
            QString name = describe.Fields()[0]->AsString().trimmed();
            bool output = describe.Fields()[1]->AsInteger() == 1;
            TFieldType type = ProcedureParamType(describe.Fields()[2]->AsInteger(), describe.Fields()[3]->AsInteger(),
                                                 describe.Fields()[4]->AsInteger());
            TParam& param = Params().CreateParam(type, name, output ? ptOutput : ptInput);
            param.Size = describe.Fields()[5]->AsInteger();
            if (TParam* before = old.FindParam(name); before && !before->IsNull())
                param.SetValue(before->Value());
            if (!output)
                inputNames_ << name;
            describe.Next();
        }
        // A procedure may have no parameters, so an empty list alone proves nothing; only then is
        // the name looked up.
        if (Params().Count() == 0 && !Database()->ProcedureNames().contains(procName_, Qt::CaseInsensitive))
            throw EDatabaseError(QStringLiteral("Stored procedure %1 not found.").arg(procName_));
        // Set last: if anything above raises, the next call describes the procedure again.
        described_ = true;
        describedOn_ = attachment.Core();
    }
}

// Procedure P with inputs A and B gives "execute procedure P (?, ?)", or "select * from P (?, ?)"
// when rows are wanted. The markers list holds, for each question mark, the position of its
// parameter.
void TStoredProc::BuildStatement(bool selectable) {
    std::vector<int> markers;
    QStringList marks;
    for (const QString& name : inputNames_) {
        markers.push_back(Params().IndexOf(name));
        marks << QStringLiteral("?");
    }
    QString arguments = marks.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(marks.join(QStringLiteral(", ")));
    QString shown = QStringLiteral("%1 %2%3").arg(selectable ? QStringLiteral("select * from") : QStringLiteral("execute procedure"),
                                                  procName_, arguments);
    SetStatementText(shown, shown, std::move(markers));
}

int TStoredProc::ExecProc() {
    Prepare();
    BuildStatement(false);
    std::vector<QVariant> outputs = ExecReturning();
    size_t next = 0;
    for (int i = 0; i < Params().Count(); ++i) {
        TParam& param = Params()[i];
        // Returned values are handed to the output parameters in list order; when there are fewer
        // values than parameters, the rest become null.
        if (param.ParamType == ptOutput || param.ParamType == ptInputOutput || param.ParamType == ptResult)
            param.SetValue(next < outputs.size() ? outputs[next++] : QVariant());
    }
    return RowsAffected();
}

void TStoredProc::InternalInitFieldDefs() {
    // Opening as a data set uses the select form, so the statement must be built before the
    // inherited code describes its columns.
    Prepare();
    BuildStatement(true);
    TLiteQuery::InternalInitFieldDefs();
}

// --- counting helpers ------------------------------------------------------------------------------

int RecordCountZeroOneMany(TDataSet& dataSet) {
    // Steps over two rows at most instead of counting them all: 0 for none, 1 for one, 2 for two
    // or more. The caller's position is lost, and a set with rows ends on its first.
    dataSet.First();
    if (dataSet.Eof())
        return 0;
    dataSet.Next();
    int result = dataSet.Eof() ? 1 : 2;
    dataSet.First();
    return result;
}

bool HasManyRecords(TDataSet& query) { return RecordCountZeroOneMany(query) == 2; }
