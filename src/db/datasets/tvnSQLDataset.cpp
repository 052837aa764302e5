/*
 * Fills a client data set from a SELECT and turns its edits into insert, update and delete
 * statements on the tables that SELECT reads. Opening lists the tables first and then gives the
 * fields their origins, and both later decide which field is written to which table. Starting an
 * edit keeps the key values and the old row, and their texts are built only when asked for. In a
 * batch apply, ApplyChanges opens a transaction and the resolver writes the logged changes one by
 * one. TtvnSQLDataSet keeps no log and hands a post or delete to its updater before the local row
 * changes.
 */
#include "db/datasets/tvnSQLDataset.h"
#include "db/access/LiteQueryRows.h"
#include "db/access/TransactionScope.h"

#include "db/writing/ReconcileErrorDialogHook.h"
#include "db/access/SqlIdentifier.h"
#include "db/sql/SqlParsingService.h"
#include "db/datasets/tvnDefaults.h"
#include "db/writing/tvnSQLUpdater.h"
#include "db/writing/tvnSQLWriteSupport.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QSet>

namespace {

constexpr int MoveToLastWarningRows = 500;

// Fields of these types appear as the word "Binary" in the old-value texts instead of their
// content.
bool IsBinaryType(TFieldType type) {
    return type == TFieldType::ftBlob || type == TFieldType::ftGraphic;
}

}  // namespace

// --- rows of the SELECT ----------------------------------------------------------------------------


// --- the batch apply: each cached change written to its origin tables -------------------------------

class TtvnCustomSQLDataset::BatchResolver : public TUpdateResolver {
public:
    explicit BatchResolver(TtvnCustomSQLDataset& owner) : owner_(owner) {}

    // Both handlers record the error and raise it again, so the caller still learns that this
    // change failed. An engine error brings the server's code with it; other database errors are
    // recorded with code 0.
    void ResolveChange(TChangeRecord& change) override {
        try {
            Resolve(change);
        } catch (const EDBEngineError& e) {
            // The server's own text tells a key violation apart when the error is raised again.
            Record(change, e.ErrorCount() > 0 ? e.Errors(0).Message() : e.Message(), e.ErrorCode());
            throw;
        } catch (const EDatabaseError& e) {
            Record(change, e.Message(), 0);
            throw;
        }
        // Written after all (a corrected or merged change tried again): its error is settled.
        if (recordedFor_ == &change) {
            // Only the change that left the record may clear it. If A fails and B is then written,
            // A's error stays; if A is tried again and written, it goes.
            owner_.updateErrorInfo_.reset();
            recordedFor_ = nullptr;
        }
    }

    // A pointer left from an earlier apply could match a new change that happens to lie at the
    // same address.
    void BeginApply(TClientDataSet&) override { recordedFor_ = nullptr; }

private:
    // Only the first error of an apply is kept: it is the one raised.
    void Record(const TChangeRecord& change, const QString& message, int code) {
        if (!owner_.updateErrorInfo_) {
            owner_.updateErrorInfo_ = std::make_unique<TUpdateErrorInfo>(TUpdateErrorInfo{message, code});
            recordedFor_ = &change;
        }
    }

    // One change may write several tables of a join, in the order of the table list.
    void Resolve(TChangeRecord& change) {
        owner_.InitTables();
        TTableList& tables = owner_.TableList();
        for (int i = 0; i < tables.Count(); ++i) {
            TTableListItem& item = *tables.Items(i);
            if (item.IgnoreTable)
                continue;
            // The rules are not symmetrical: inserts and updates run unless set to never, while a
            // delete runs only when the table's rule is drAlways.
            if ((change.UpdateKind() == ukInsert && item.InsertRules == irNever) ||
                (change.UpdateKind() == ukModify && item.UpdateRules == urNever) ||
                (change.UpdateKind() == ukDelete && item.DeleteRules != drAlways))
                continue;
            ResolveTable(change, item);
        }
    }

    // Collects the fields that belong to this table, then writes an insert directly. A modify or
    // delete is first tried with a check on the old values; if that writes no row, the server's
    // row is locked and compared, and the statement is repeated by key alone when the checked
    // columns prove equal.
    void ResolveTable(TChangeRecord& change, TTableListItem& item) {
        QString table = PlainSqlIdentifier(item.TableName);
        TTableInfoObject* info = TableIndexManager().GetTableInfo(table, owner_.DatabaseName());
        std::vector<std::pair<TField*, QString>> columns;
        for (TField* field : owner_.DataFields()) {
            // Fields without a column behind them are passed over here, before FieldOrigin is
            // asked about them.
            if (field->FieldKind() != fkData || field->Origin().compare(QStringLiteral("NONE"), Qt::CaseInsensitive) == 0)
                continue;
            QString fieldTable, column;
            if (!owner_.FieldOrigin(*field, fieldTable, column) || fieldTable.compare(table, Qt::CaseInsensitive) != 0)
                continue;
            column = column.toUpper();
            // With a single table the field's own name is taken as the column, so a computed or
            // renamed column ends here unless its origin is NONE.
            if (!info->ColumnNames.contains(column))
                throw EDatabaseError(QStringLiteral("Origin FieldName %1 not found in %2 in %3")
                                         .arg(column, table, owner_.Name()));
            columns.emplace_back(field, PlainSqlIdentifier(column));
        }
        QString alias = owner_.DatabaseName();
        TSqlStatementCache& statements = owner_.Statements();
        if (change.UpdateKind() == ukInsert) {
            QStringList names, markers;
            std::vector<QVariant> values;
            for (const auto& [field, column] : columns) {
                // A column without a value is left out of the insert altogether, so the table's
                // own default can apply instead of an explicit NULL.
                QVariant value = change.NewValue(*field);
                if (!field->ProviderFlags().Contains(pfInUpdate) || !value.isValid())
                    continue;
                // The marker is made before the name is added, so the first one gets number 0 and
                // marker n always belongs to values[n].
                markers << ParamMarker(int(names.size()));
                names << column;
                values.push_back(value);
            }
            statements.Exec(alias, QStringLiteral("Insert into %1 (%2) values (%3)")
                                       .arg(table, names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))),
                            values);
            return;
        }
        QStringList keys = KeyColumnsOf(owner_, table, QStringLiteral("Table %1 must have a unique index").arg(table));
        std::vector<QVariant> keyValues;
        for (const QString& key : keys) {
            TField* keyField = nullptr;
            // The key is looked for among this table's own columns first. The fallback takes any
            // field of that name, whichever table its origin names.
            for (const auto& [field, column] : columns)
                if (column == key)
                    keyField = field;
            if (!keyField)
                keyField = owner_.FindField(key);
            if (!keyField)
                throw EDatabaseError(QStringLiteral("Field %1 must be in the Select part of the SQL Statement").arg(key));
            // The old value is used because the server's row still carries the key as it was read,
            // even when this change alters the key.
            QVariant old = change.OldValue(*keyField);
            RequireKeyValue(table, key, old);
            keyValues.push_back(old);
        }
        // A modify writes only while the columns it changes still hold what it read (another user's
        // change to other columns is merged); a delete only while the whole row the user saw is there.
        QString sql;
        QStringList checks;
        std::vector<QVariant> values, checkValues;
        std::vector<std::pair<TField*, QString>> checked;
        if (change.UpdateKind() == ukModify) {
            QStringList sets;
            for (const auto& [field, column] : columns) {
                if (!field->ProviderFlags().Contains(pfInUpdate) || !change.IsModified(*field))
                    continue;
                sets << column + QStringLiteral(" = ") + ParamMarker(int(values.size()));
                values.push_back(change.NewValue(*field));
                checked.emplace_back(field, column);
            }
            // In a join the edit may have touched only columns of another table; this one then
            // needs no statement.
            if (sets.isEmpty())
                return;
            sql = QStringLiteral("Update %1 set %2").arg(table, sets.join(QStringLiteral(", ")));
        } else {
            sql = QStringLiteral("Delete From %1").arg(table);
            for (const auto& [field, column] : columns)
                if (field->ProviderFlags().Contains(pfInUpdate))
                    checked.emplace_back(field, column);
        }
        // Names and old values are added together, so the condition and its parameters keep the
        // same order.
        for (const auto& [field, column] : checked) {
            checks << column;
            checkValues.push_back(change.OldValue(*field));
        }
        // Markers continue across the parts of the statement. With two changed columns and one
        // key, the new values take 0 and 1, the key takes 2 and the old-value checks take 3 and 4.
        // A delete has no new values, so its key starts at 0.
        QString byKey = sql + KeyCondition(keys, int(values.size()));
        values.insert(values.end(), keyValues.begin(), keyValues.end());
        // Copied before the check values are added: the statement by key alone must be run with
        // exactly the parameters it has markers for.
        std::vector<QVariant> byKeyValues = values;
        values.insert(values.end(), checkValues.begin(), checkValues.end());
        if (statements.Exec(alias, byKey + UnchangedCondition(checks, int(byKeyValues.size())), values) == 1)
            return;
        // Nothing written: the row is gone, or changed, or only its stored form differs from what was
        // read (a rounded number). Locked, it is compared field by field; the server's values that
        // differ from the old ones go to the reconcile handler.
        QString select = LockedRowSelect(table, keys);
        auto rows = statements.Select(alias, select, keyValues, 1);
        if (rows.size() != 1)
            throw EDatabaseError(QStringLiteral("Record not found or changed by another user"));
        QStringList serverColumns = statements.Columns(alias, select);
        auto serverValue = [&](const QString& column) {
            qsizetype at = serverColumns.indexOf(column.toUpper());
            // A column the locked row does not have counts as NULL.
            return at < 0 ? QVariant() : rows[0][size_t(at)];
        };
        // This runs over all the table's columns, not just the checked ones, and before the throw
        // below, so the reconcile handler can see every server value that differs.
        for (const auto& [field, column] : columns) {
            QVariant server = serverValue(column);
            if (!SameFieldValue(*field, change.OldValue(*field), server))
                change.SetCurValue(*field, server);
        }
        // Only the checked columns decide on a conflict. For a modify these are the columns being
        // changed, so a difference elsewhere in the row does not stop the write.
        for (const auto& [field, column] : checked)
            if (!SameFieldValue(*field, change.OldValue(*field), serverValue(column)))
                throw EDatabaseError(QStringLiteral("Record not found or changed by another user"));
        // The row is locked and its checked columns have just been compared, so the key is enough
        // to find it now.
        statements.Exec(alias, byKey, byKeyValues);
    }

    TtvnCustomSQLDataset& owner_;
    // The change whose error is held in updateErrorInfo_, or null. It is only compared by address
    // and never read through.
    const TChangeRecord* recordedFor_ = nullptr;
};

// --- the base --------------------------------------------------------------------------------------

TtvnCustomSQLDataset::TtvnCustomSQLDataset()
    : provider_(std::make_unique<TLiteQueryRows>(sourceQuery_)), resolver_(std::make_unique<BatchResolver>(*this)),
      statements_(std::make_unique<TSqlStatementCache>()) {
    // The query only delivers rows, once and forward; changes go back through the resolver or an
    // updater, so it need not be live.
    sourceQuery_.OwnertvnClientDataset = this;
    sourceQuery_.SetName(QStringLiteral("SourceQuery"));
    sourceQuery_.Unidirectional = true;
    sourceQuery_.RequestLive = false;
    sourceQuery_.GetMetadata = true;
    SetProvider(provider_.get());
    SetResolver(resolver_.get());
    tables_.OwnerName = [this] { return Name(); };
    // Cached statements are dropped when a table's generator setting changes, so none made under
    // the old setting is used again.
    tables_.GeneratorChanged = [this] { statements_->Clear(); };
}

// Closing here happens while the provider, resolver and query still exist. An exception must not
// leave a destructor, since that would end the program.
TtvnCustomSQLDataset::~TtvnCustomSQLDataset() {
    try {
        Close();
    } catch (...) {
    }
}

// Statements cached for the previous alias are dropped with it.
void TtvnCustomSQLDataset::SetDatabaseName(const QString& alias) {
    sourceQuery_.SetDatabaseName(alias);
    statements_->Clear();
}

// Does not return null: an empty alias and an unknown one each raise their own error, so callers
// can use the result directly.
TDatabase* TtvnCustomSQLDataset::Database() {
    if (DatabaseName().isEmpty())
        throw EDatabaseError(QStringLiteral("Must set DatabaseName in ") + Name());
    TDatabase* db = Session().FindDatabase(DatabaseName());
    if (!db)
        throw EDatabaseError(QStringLiteral("Database: ") + DatabaseName() + QStringLiteral(" not Found"));
    return db;
}

void TtvnCustomSQLDataset::SetSQL(const QStringList& lines) {
    sourceQuery_.Close();
    sourceQuery_.SetSQL(lines);
}

// An invalid value has two meanings here: the field was not kept as a key, or its key value was
// NULL when the edit began.
QVariant TtvnCustomSQLDataset::OriginalKeyValue(const QString& fieldName) const {
    for (const auto& [name, value] : originalKeys_)
        if (name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return value;
    return QVariant();
}

// The old value has two possible homes: the kept row, read through the field's slot, or
// oldValues_, read by field index. An index out of range or a field without a slot gives an
// invalid value.
QVariant TtvnCustomSQLDataset::OldFieldValue(int fieldIndex) const {
    if (oldFromRow_) {
        if (fieldIndex < 0 || fieldIndex >= Fields().Count())
            return QVariant();
        int slot = RowSlotOf(*Fields()[fieldIndex]);
        return slot >= 0 ? oldRow_.Value(slot) : QVariant();
    }
    return fieldIndex >= 0 && fieldIndex < oldValues_.size() ? oldValues_[fieldIndex] : QVariant();
}

// Lines have the form NAME=MODIFIED or NAME=NEWRECORD; only the part before the equals sign is
// compared, without regard to case.
bool TtvnCustomSQLDataset::FieldWasSet(const QString& fieldName) const {
    for (const QString& line : fieldModifiedList_) {
        qsizetype eq = line.indexOf(u'=');
        if (QStringView(line).left(eq).compare(fieldName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void TtvnCustomSQLDataset::InitTables() {
    // A list that already has tables is kept, together with the rules set on its items, so this
    // can be called before any use of the list.
    if (tables_.Count() > 0)
        return;
    QString sql = SQL().join(u'\n');
    if (sql.trimmed().isEmpty())
        return;
    QStringList names;
    try {
        TSqlParsingService service;
        service.FillTableList(sql, &names, false);
    } catch (const std::exception&) {
        return;  // a statement the parser cannot read lists no table: the data set writes nothing
    }
    for (const QString& name : names)
        tables_.Add(name);
}

// Names are appended table by table, so a name indexed in two tables appears twice.
QStringList TtvnCustomSQLDataset::IndexedFieldNames() {
    InitTables();
    QStringList indexed;
    for (int i = 0; i < tables_.Count(); ++i)
        if (TTableInfoObject* info = TableIndexManager().GetTableInfo(tables_.Items(i)->TableName, DatabaseName()))
            indexed += info->AllIndexFieldNames;
    return indexed;
}

// Gives each field without an origin the first listed table that has its column. With tables A(ID,
// NAME) and B(ID, CITY) and fields ID, NAME, ID_1 and CITY, table A takes ID and NAME but refuses
// ID_1, because its ID is already given out. Table B then takes ID_1 as B.ID, and CITY as B.CITY.
void TtvnCustomSQLDataset::CompleteFieldOrigins() {
    std::vector<TField*> fields = DataFields();
    bool missing = false;
    for (TField* field : fields)
        missing = missing || field->Origin().isEmpty();
    if (!missing)
        return;
    for (int i = 0; i < tables_.Count(); ++i) {
        QString table = tables_.Items(i)->TableName;
        if (!IsPlainSqlIdentifier(table))
            continue;
        TTableInfoObject* info = TableIndexManager().GetTableInfo(table, DatabaseName());
        // Started anew for each table: it stops a suffixed field from claiming a column that
        // another field already got from the same table.
        QSet<QString> givenOut;
        for (TField* field : fields) {
            if (!field->Origin().isEmpty())
                continue;
            QString name = field->FieldName().toUpper();
            if (info->ColumnNames.contains(name)) {
                field->SetOrigin(table + u'.' + field->FieldName());
                givenOut.insert(name);
                continue;
            }
            // The driver names a repeated column with a suffix such as "_1".
            if (name.size() > 2 && name.back() >= u'1' && name.back() <= u'9') {
                // Cutting two characters turns ID_1 into ID; the length test above leaves at least
                // one character of the name.
                QString base = name.left(name.size() - 2);
                if (info->ColumnNames.contains(base) && !givenOut.contains(base)) {
                    field->SetOrigin(table + u'.' + base);
                    givenOut.insert(base);
                }
            }
        }
    }
    // What no table claimed is marked NONE, which keeps it out of the statements and keeps
    // FieldOrigin from raising an error for an empty origin.
    for (TField* field : fields)
        if (field->Origin().isEmpty())
            field->SetOrigin(QStringLiteral("NONE"));
}

// With one table the answer is that table and the field's own name, whatever the origin says. Only
// with two or more tables is the origin needed, and an empty one is an error. False means that no
// table is listed.
bool TtvnCustomSQLDataset::FieldOrigin(const TField& field, QString& table, QString& column) const {
    if (tables_.Count() < 2) {
        if (tables_.Count() == 0)
            return false;
        table = tables_.Items(0)->TableName;
        column = field.FieldName();
        return true;
    }
    if (field.Origin().isEmpty())
        throw EDatabaseError(QStringLiteral("No origin in field %1 in %2\rOrigins must be included in joined SQL in SQL Datasets")
                                 .arg(field.FieldName(), Name()));
    table = TextBeforeDot(field.Origin());
    column = TextAfterDot(field.Origin());
    return true;
}

// A random integer key overrides the type set on the item, and UseGeneratorKey then chooses
// between a negative generator and a random key. Only after that may the general defaults change
// the result.
TtvnGeneratorType TtvnCustomSQLDataset::EffectiveTableGeneratorType(int tableIndex) const {
    if (tableIndex < 0 || tableIndex >= tables_.Count())
        throw EDatabaseError(QStringLiteral("Programmer error for generator."));
    const TTableListItem& item = *tables_.Items(tableIndex);
    TtvnGeneratorType type = item.GeneratorType();
    if (item.RandomIntegerKey())
        type = UseGeneratorKey ? gtNegativeGenerator : gtRandomGenerator;
    return UseTVNDefaults ? EffectiveGeneratorType(type) : type;
}

// A field flagged as key wins over the table's index information. Without one, only a primary key
// of a single column is accepted; a composite key gives null, and DoAfterInsert then generates
// nothing for that table.
TField* TtvnCustomSQLDataset::KeyFieldForTable(const TTableListItem& item) {
    QString table = item.TableName.toUpper();
    for (TField* field : DataFields())
        if (field->ProviderFlags().Contains(pfInKey) && field->Origin().toUpper().contains(table))
            return field;
    if (!IsPlainSqlIdentifier(item.TableName))
        return nullptr;
    TTableInfoObject* info = TableIndexManager().GetTableInfo(item.TableName, DatabaseName());
    return info->PrimaryKeyFieldNames.size() == 1 ? FindField(info->PrimaryKeyFieldNames[0]) : nullptr;
}

// --- opening ---------------------------------------------------------------------------------------

void TtvnCustomSQLDataset::DoBeforeOpen() {
    // The list must be filled before the open, because CompleteFieldOrigins looks through it for
    // the fields' columns.
    InitTables();
    // A positive packet size set by the program is kept. The value 0, used under a master source,
    // also makes GetSQLRecordCount count by fetching.
    if (PacketRecords <= 0)
        PacketRecords = MasterSource() ? 0 : -1;
    TQuarlinClientDataset::DoBeforeOpen();
}

void TtvnCustomSQLDataset::InternalOpen() {
    recCountValid_ = false;
    TQuarlinClientDataset::InternalOpen();
    // The query marks the origins it knows first; CompleteFieldOrigins fills only those still
    // empty, so the order decides which source wins.
    sourceQuery_.MarkOrigins(DataFields());
    CompleteFieldOrigins();
}

void TtvnCustomSQLDataset::InternalClose() {
    // Must come before the base closes: the kept values and their texts are still read through the
    // fields and the row.
    KeepEditSnapshot();
    TQuarlinClientDataset::InternalClose();
}

void TtvnCustomSQLDataset::KeepEditSnapshot() {
    // Called for its side effect: it builds the key texts that are still pending. The call to
    // OldFieldValues below does the same for the old values.
    OriginalKeyValues();
    if (!oldFromRow_)
        return;
    OldFieldValues();
    const TFields& fields = Fields();
    oldValues_.clear();
    // oldFromRow_ must still be set during this loop. If it were cleared first, OldFieldValue
    // would read the very list being filled and return invalid values.
    for (int i = 0; i < fields.Count(); ++i)
        oldValues_ << OldFieldValue(i);
    oldFromRow_ = false;
    oldRow_.clear();
}

void TtvnCustomSQLDataset::DoAfterOpen() {
    recCountValid_ = false;
    // Only the first open stores the text and parameters, so later changes to the SQL do not
    // replace the originals.
    if (originalSQL_.isEmpty())
        originalSQL_ = SQL();
    if (originalParams_.Count() == 0 && sourceQuery_.Params().Count() > 0)
        originalParams_.Assign(sourceQuery_.Params());
    TQuarlinClientDataset::DoAfterOpen();
}

// --- editing ---------------------------------------------------------------------------------------

void TtvnCustomSQLDataset::DoBeforeEdit() {
    TQuarlinClientDataset::DoBeforeEdit();
    originalKeyValues_.clear();
    originalKeyFields_.clear();
    originalKeys_.clear();
    // Every key gets an entry in originalKeys_, NULL or not, while the text list leaves NULL keys
    // out.
    auto keep = [this](TField* field) {
        QVariant value = field->Value();
        originalKeys_[field->FieldName()] = value;
        if (value.isValid())
            originalKeyFields_.push_back(field);  // a NULL key has no line
    };
    bool anyKey = false;
    const TFields& all = Fields();
    for (int i = 0; i < all.Count(); ++i) {
        TField* field = all[i];
        if ((field->FieldKind() == fkData || field->FieldKind() == fkInternalCalc) &&
            field->ProviderFlags().Contains(pfInKey)) {
            keep(field);
            anyKey = true;
        }
    }
    if (!anyKey) {
        // Only when no field is flagged as key are primary keys looked up, and then only those of
        // the first table that is not ignored and has a plain name.
        for (int i = 0; i < tables_.Count(); ++i) {
            if (tables_.Items(i)->IgnoreTable || !IsPlainSqlIdentifier(tables_.Items(i)->TableName))
                continue;
            for (const QString& column : TableIndexManager().GetTableInfo(tables_.Items(i)->TableName, DatabaseName())->PrimaryKeyFieldNames)
                if (TField* field = FindField(column))
                    keep(field);
            break;
        }
    }
    // Making texts at every edit would cost time for values that may not be read, so
    // OriginalKeyValues makes them on first use.
    keyTextsPending_ = !originalKeyFields_.empty();
    fieldModifiedList_.clear();
    oldValues_.clear();
    oldFieldValues_.clear();
    oldRow_.clear();
    oldTextsPending_ = false;
    // Row-held values are read from the row's block as it stands now; InternalEdit swaps in the edit
    // buffer's copy of it, which outlives the fetched blocks.
    const TRowData* row = CalcFieldCount() == 0 ? CurrentRowData() : nullptr;
    // With calculated fields or without a current row there is no block to read from, and the
    // values are copied field by field below.
    oldFromRow_ = row != nullptr;
    if (oldFromRow_) {
        oldRow_ = *row;
        oldTextsPending_ = saveOldFieldValues_;
        return;
    }
    const TFields& fields = Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        TField& field = *fields[i];
        // Every field adds an entry, whatever its kind, so the position in the list equals the
        // field index that OldFieldValue expects.
        oldValues_ << field.Value();
        if (saveOldFieldValues_)
            oldFieldValues_ << (IsBinaryType(field.DataType()) ? QStringLiteral("Binary") : field.AsString());
    }
}

void TtvnCustomSQLDataset::InternalEdit() {
    try {
        TQuarlinClientDataset::InternalEdit();
    } catch (...) {
        if (oldFromRow_)
            oldRow_ = oldRow_.Detached();  // the fetched block may go before the next edit
        throw;
    }
    // Taken before the caller can change a field, so the buffer still equals the row as it was
    // read.
    if (oldFromRow_)
        oldRow_ = EditBuffer();
}

// Builds the NAME=text lines on the first call after an edit began. A date is written in a fixed
// form: 3 February 2024, 14:05 becomes 2/3/2024 14:05:00. The returned list is the member itself,
// and the next edit empties it.
const QStringList& TtvnCustomSQLDataset::OriginalKeyValues() const {
    if (keyTextsPending_) {
        keyTextsPending_ = false;
        for (TField* field : originalKeyFields_) {
            const QVariant& value = originalKeys_.at(field->FieldName());
            QString text = value.metaType().id() == QMetaType::QDateTime
                               ? value.toDateTime().toString(QStringLiteral("M/d/yyyy hh:mm:ss"))
                               : field->TextOf(value);
            originalKeyValues_ << field->FieldName() + u'=' + text;
        }
    }
    return originalKeyValues_;
}

// Works like OriginalKeyValues, with one text per field in field order, and only if saving old
// values was switched on when the edit began.
const QStringList& TtvnCustomSQLDataset::OldFieldValues() const {
    if (oldTextsPending_) {
        oldTextsPending_ = false;
        const TFields& fields = Fields();
        for (int i = 0; i < fields.Count(); ++i) {
            const TField& field = *fields[i];
            oldFieldValues_ << (IsBinaryType(field.DataType()) ? QStringLiteral("Binary") : field.TextOf(OldFieldValue(i)));
        }
    }
    return oldFieldValues_;
}

void TtvnCustomSQLDataset::DoBeforeInsert() {
    // Cleared before the base runs, so marks of the previous record are not taken for the new one.
    fieldModifiedList_.clear();
    TQuarlinClientDataset::DoBeforeInsert();
}

void TtvnCustomSQLDataset::DoOnNewRecord() {
    // While this is set, DataEvent marks fields as NEWRECORD instead of MODIFIED. It has to be
    // reset on an exception too, or later edits by the user would carry the wrong mark.
    inDoNewRecord_ = true;
    try {
        TQuarlinClientDataset::DoOnNewRecord();
    } catch (...) {
        inDoNewRecord_ = false;
        throw;
    }
    inDoNewRecord_ = false;
}

// Fills in a generated key for every table this insert will write, skipping tables that are
// ignored, never inserted into, without a generator or without a single key field.
void TtvnCustomSQLDataset::DoAfterInsert() {
    InitTables();
    for (int i = 0; i < tables_.Count(); ++i) {
        TTableListItem& item = *tables_.Items(i);
        if (item.IgnoreTable || item.InsertRules == irNever)
            continue;
        TtvnGeneratorType type = EffectiveTableGeneratorType(i);
        if (type == gtNoGenerator)
            continue;
        TField* key = KeyFieldForTable(item);
        if (!key)
            continue;
        // The field may have been renamed in the SELECT, so the column part of its origin is
        // preferred when it has one.
        QString column = key->FieldName();
        if (!key->Origin().isEmpty() && key->Origin() != QStringLiteral("NONE"))
            column = TextAfterDot(key->Origin());
        if (type == gtRandomGenerator)
            key->SetValue(GetRandomUniqueKey(DatabaseName(), item.TableName, column));
        else
            key->SetValue(GetNextGeneratorKey(DatabaseName(), item.TableName, column, type == gtPositiveGenerator));
    }
    // The base comes last, so that after-insert handlers find the keys already set.
    TQuarlinClientDataset::DoAfterInsert();
}

void TtvnCustomSQLDataset::DataEvent(TDataEvent event, TField* field, int info) {
    TQuarlinClientDataset::DataEvent(event, field, info);
    // Values typed as search keys and values written back by the data set itself are not changes
    // by the user.
    if (event != deFieldChange || !field || State() == dsSetKey || WritingBack)
        return;
    if (field->FieldKind() != fkData && field->FieldKind() != fkInternalCalc)
        return;
    const QString& name = field->FieldName();
    // A field has one line at most. Set by a new-record handler it reads Name=NEWRECORD; when the
    // user then changes it, the same line becomes Name=MODIFIED.
    const QLatin1String mark = inDoNewRecord_ ? QLatin1String("=NEWRECORD") : QLatin1String("=MODIFIED");
    QString* existing = nullptr;
    for (QString& line : fieldModifiedList_) {
        if (QStringView(line).left(line.indexOf(u'=')).compare(name, Qt::CaseInsensitive) == 0) {
            existing = &line;
            break;
        }
    }
    // A field set again in the same way keeps its line as it is.
    if (!existing)
        fieldModifiedList_ << name + mark;
    else if (!(QStringView(*existing).startsWith(name) && QStringView(*existing).mid(name.size()) == mark))
        *existing = name + mark;
    if (OnFieldModified)
        OnFieldModified(*this, field->FieldName());
}

// --- counting and moving ---------------------------------------------------------------------------

int TtvnCustomSQLDataset::CountByFetching() {
    // A filtered count depends on the filter, so it is neither taken from the stored count nor
    // kept in it.
    if (Filtered())
        return RecordCount();
    if (IsEmpty())
        return 0;
    if (recCountValid_)
        return recCount_;
    FetchAll();
    recCount_ = RowsHeld();
    recCountValid_ = true;
    return recCount_;
}

int TtvnCustomSQLDataset::GetSQLRecordCount() {
    // Counting can lead back into this method; the inner call gets 0 instead of starting another
    // count.
    if (inRecCount_)
        return 0;
    inRecCount_ = true;
    // Resets the flag on every way out, including the early returns and exceptions.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{inRecCount_};
    if (PacketRecords == 0 || LegacyRecordCount || Filtered())
        return CountByFetching();
    if (recCountValid_)
        return recCount_;
    try {
        TLiteQuery count;
        count.SetDatabaseName(DatabaseName());
        count.SetSQLText(QStringLiteral("select count (*) from (%1)").arg(sourceQuery_.CommandText()));
        // The wrapped statement contains the same parameters in the same order, so they are
        // matched by position.
        for (int i = 0; i < count.Params().Count() && i < sourceQuery_.Params().Count(); ++i)
            count.Params()[i].SetValue(sourceQuery_.Params()[i].Value());
        count.OpenRowStream();
        TRowValues row;
        int result = count.FetchRow(row) && !row.isEmpty() ? row[0].toInt() : 0;
        count.CloseRowStream();
        recCount_ = result;
        recCountValid_ = true;
        return result;
    } catch (const std::exception&) {
        // A server may refuse the SELECT as a subquery, for example over repeated column names;
        // the rows are then fetched and counted.
        return CountByFetching();
    }
}

bool TtvnCustomSQLDataset::InternalLast() {
    // Exactly 500 held rows pass without a question; from 501 on the user is asked, provided the
    // server has more rows to give.
    if (MoreRowsAvailable() && !IgnoreScrollCheck && RowsHeld() > MoveToLastWarningRows) {
        QString text = QStringLiteral(
                           "POSSIBLE SLOW OPERATION AHEAD!\rYou have requested to move to the end of %1 records\r"
                           "Depending on the network, this could take a long time (minutes to hours)\r"
                           "    Rapid alternatives to this scroll include\r"
                           "       1)  search for a specific record\r"
                           "       2)  limit number of records you are browsing with a filter\r\r"
                           "---  Continue with move to end of table?  ---")
                           .arg(RowsHeld());
        if (MessageDlgDefault(QStringLiteral("Warning"), text, mtWarning, 0, mrNo, TMsgDlgButtons(mbYes | mbNo)) != mrYes)
            Abort();  // declined: the current record stays current
    }
    return TQuarlinClientDataset::InternalLast();
}

// --- other operations ------------------------------------------------------------------------------

void TtvnCustomSQLDataset::RunSQL(const QString& sql) {
    // A query of its own is used, so the rows being read through sourceQuery_ are not disturbed.
    TLiteQuery query;
    query.SetDatabaseName(DatabaseName());
    query.SetSQLText(sql);
    query.ExecSQL();
}

// Reads one row again by its key and puts the server's values into the current record. The key
// values must come in the order of the table's key columns; missing ones at the end are passed as
// invalid values.
void TtvnCustomSQLDataset::ReSyncTableValues(const QString& tableName, const QVariantList& keyValues) {
    QString table = PlainSqlIdentifier(tableName);
    QStringList keys = KeyColumnsOf(*this, table, QStringLiteral("Table ") + tableName + QStringLiteral(" must have a unique index"));
    std::vector<QVariant> values;
    for (int i = 0; i < keys.size(); ++i) {
        if (!FindField(keys[i]))
            throw EDatabaseError(QStringLiteral("Field ") + keys[i] + QStringLiteral(" must be in the Select part of the SQL Statement"));
        values.push_back(i < keyValues.size() ? keyValues[i] : QVariant());
    }
    QString sql = QStringLiteral("Select * from %1").arg(table) + KeyCondition(keys, 0);
    auto rows = statements_->Select(DatabaseName(), sql, values, 1);
    QStringList columns = statements_->Columns(DatabaseName(), sql);
    for (int c = 0; c < columns.size(); ++c) {
        TField* field = FindField(columns[c]);
        if (!field || field->FieldKind() != fkData)
            continue;
        // If the row no longer exists, every column counts as NULL and the matching fields are
        // emptied.
        QVariant server = rows.empty() ? QVariant() : rows[0][size_t(c)];
        // Equal values are not set again, so they cause no field change event.
        if (!SameFieldValue(*field, field->Value(), server))
            field->SetValue(server);
    }
}

int TtvnCustomSQLDataset::ApplyChanges(int maxErrors, bool reopen) {
    Q_UNUSED(reopen);  // statements are prepared again when next run
    if (!Active())
        return 0;
    // Settles a record still being edited, and must come before the count so that its change is
    // included.
    CheckBrowseMode();
    if (ChangeCount() == 0)
        return 0;
    // Ends a SELECT that may be only partly read before anything is written.
    sourceQuery_.CloseRowStream();
    if (DatabaseName().isEmpty())
        throw EDatabaseError(QStringLiteral("No DataBase for ") + sourceQuery_.Name());
    TDatabase* db = Session().FindDatabase(DatabaseName());
    if (!db)
        throw EDatabaseError(QStringLiteral("Database ") + DatabaseName() + QStringLiteral(" Not Found: ") + Name());
    PriorReconcileHandler = nullptr;
    reconcileErrorList_.clear();
    updateErrorInfo_.reset();
    TTransactionScope scope(*db);
    CurrentErrorCode = 0;
    int failed = 0;
    // With maxErrors 0, one failure gives 1 > 0 and everything is undone. With maxErrors 2, two
    // failures still commit the other changes. A negative maxErrors never rolls back here.
    auto finish = [&] {
        // Too many failures: the platform accepted none of the changes, so none may stay written.
        // Within the allowed number the written changes were accepted and must be kept.
        if (maxErrors >= 0 && failed > maxErrors)
            scope.Rollback();
        else
            scope.Commit();
    };
    try {
        failed = ApplyUpdates(maxErrors);
    } catch (...) {
        updateErrorInfo_.reset();
        throw;
    }
    if (updateErrorInfo_) {
        // Copied before the member is cleared. The transaction is finished before the error is
        // raised, so this exception can also reach the caller after a commit, when the failures
        // were within the allowed number.
        TUpdateErrorInfo info = *updateErrorInfo_;
        updateErrorInfo_.reset();
        reconcileErrorList_ << info.Message;
        finish();
        throw EtvnDBEngineError(info.Message, uint16_t(info.ErrorCode));
    }
    finish();
    return failed;
}

// --- TtvnSQLDataSet --------------------------------------------------------------------------------

TtvnSQLDataSet::TtvnSQLDataSet() : updater_(std::make_unique<TSQLUpdater>(*this)) {
    // The updater works with one record at a time, so old texts are saved for it and no change log
    // is kept.
    SetSaveOldFieldValues(true);
    SetLogChanges(false);
}

// Closes here as well as in the base, because the overrides of this class and its updater are gone
// once the base destructor runs.
TtvnSQLDataSet::~TtvnSQLDataSet() {
    try {
        Close();
    } catch (...) {
    }
}

void TtvnSQLDataSet::SetReconcileRules(TReconcileRules rules) {
    reconcileRules_ = rules;
    // Every rule except merging always needs the old values for comparison. Choosing rrMergeAlways
    // leaves the setting as it is.
    if (rules != rrMergeAlways)
        SetSaveOldFieldValues(true);
}

void TtvnSQLDataSet::DoAfterOpen() {
    // Each post and delete is written at once, so the client data set keeps no changes of its own.
    SetLogChanges(false);
    TtvnCustomSQLDataset::DoAfterOpen();
}

void TtvnSQLDataSet::DoBeforeDelete() {
    TtvnCustomSQLDataset::DoBeforeDelete();
    // The server row goes first; an error raised here stops the delete, and the local row stays.
    updater_->PostDelete(*this);
}

void TtvnSQLDataSet::DoBeforePost() {
    TtvnCustomSQLDataset::DoBeforePost();
    if (InternalInserting())
        return;  // union rows stay local
    // As with a delete, the server is written before the local post, so an error leaves the record
    // in edit with the user's values.
    if (State() == dsInsert)
        updater_->PostInsert(*this);
    else if (State() == dsEdit)
        updater_->PostEdit(*this);
    // The conflict answer cancelled or refreshed the record: the post ends here, silently.
    if (!IsEditing())
        Abort();
}

// --- TtvnBatchSQLDataset ---------------------------------------------------------------------------

TtvnBatchSQLDataset::TtvnBatchSQLDataset() = default;

// Installs or removes the built-in reconcile handler. genericInstalled_ tells it apart from one
// set by the program, which is neither replaced when switching on nor removed when switching off.
void TtvnBatchSQLDataset::SetUseGenericReconcile(bool use) {
    genericReconcile_ = use;
    if (!use) {
        if (genericInstalled_) {
            OnReconcileError = nullptr;
            genericInstalled_ = false;
        }
        return;
    }
    if (OnReconcileError)
        return;
    OnReconcileError = [this](TClientDataSet& dataSet, const EDatabaseError& error, TUpdateKind kind,
                              TReconcileAction& action) {
        // During a nested apply the action stays as the caller set it, so the handler does not
        // start a second round of reconciling.
        if (inApplyChangeRecurse_)
            return;
        action = HandleReconcileError(dataSet, kind, error);
        if (action == raMerge)
            ++mergeCount_;
    };
    genericInstalled_ = true;
}

int TtvnBatchSQLDataset::ApplyChanges(int maxErrors, bool reopen) {
    // The count covers one apply, so it starts again from zero before the base runs and the
    // handler adds to it.
    mergeCount_ = 0;
    return TtvnCustomSQLDataset::ApplyChanges(maxErrors, reopen);
}
