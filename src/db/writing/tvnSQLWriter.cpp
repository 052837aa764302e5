/*
 * Marks on the fields of a data set are turned into one statement for one table, which is then
 * run. The setters ready the record, flag the field and store its value; BuildStatement reads the
 * flags in field order, and BindParameters finds the field of each parameter by name. Run carries
 * the writes, with a passing switch to the update connection and a transaction scope, while Select
 * opens the query on the alias and copies the row back into the record. Keyed inserts place a key
 * in the field and then go through Insert. Marks outlive a successful statement, so they have to
 * be cleared before a different set of columns is written.
 */
#include "db/writing/tvnSQLWriter.h"

#include "db/access/NoBDE.h"
#include "db/access/SqlIdentifier.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnDefaults.h"

#include <QLocale>
#include <cmath>

namespace {

const QDateTime& ZeroDateTime() {
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return zero;
}

// Values before this are out of any range the program keeps (a date-time serial below -600000).
bool IsBeforeEarliestDate(const QDateTime& value) {
    // daysTo is negative for earlier dates. Day -600000 at midnight is still in range, but the
    // same day at 06:00 is serial -600000.25 and so lies before the limit; this is why the time is
    // tested on the boundary day.
    qint64 days = ZeroDateTime().date().daysTo(value.date());
    return days < -600000 || (days == -600000 && value.time() != QTime(0, 0));
}

bool IsStringField(const TField& field) {
    return field.DataType() == TFieldType::ftString || field.DataType() == TFieldType::ftWideString;
}

bool IsStringOrFixedField(const TField& field) {
    return IsStringField(field) || field.DataType() == TFieldType::ftFixedChar;
}

// Values that go to the server as parameters: anything holding text or bytes. Only values the writer
// renders itself from a typed number, boolean, date or time become statement text.
bool TravelsAsParameter(const TField& field) {
    return IsTextType(field.DataType()) || IsBlobType(field.DataType());
}

bool IsMarked(const TField& field) { return !field.ProviderFlags().IsEmpty(); }
bool IsKey(const TField& field) { return field.ProviderFlags().Contains(pfInWhere); }
// A field that carries both flags counts as a key: SetList leaves it out and WhereClause tests it.
bool IsValueOnly(const TField& field) {
    return field.ProviderFlags().Contains(pfInUpdate) && !field.ProviderFlags().Contains(pfInWhere);
}

QString NumberLiteral(const QVariant& value, TFieldType type) {
    if (IsIntegerType(type))
        return QString::number(value.toLongLong());
    // Trailing zeros go first and then a bare point: "12.5000" becomes "12.5" and "100.0000"
    // becomes "100". The point stops the loop, so zeros of the whole part are kept.
    if (IsBcdType(type)) {
        QString text = value.value<TMoney>().ToString(4);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text;
    }
    // The shortest form has just enough digits to read back as the same double, so 0.1 is written
    // as "0.1". QString::number ignores the user's locale, which keeps the decimal separator a
    // point.
    return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
}

// Quotes inside the text are not doubled. Literal passes in only dates and times it has rendered;
// text values go through parameters instead.
QString Quoted(const QString& text) { return u'\'' + text + u'\''; }

// Throws an engine error or a client error again as its own kind, so a handler can still catch it
// by type and read the client's error code. Anything else becomes an EDatabaseError.
[[noreturn]] void RaiseWithStatement(const std::exception& error, const QString& statement) {
    QString message = ExceptionMessage(error) + QStringLiteral("\n\rSQL Text: ") + statement;
    if (auto* engine = dynamic_cast<const EDBEngineError*>(&error))
        throw engine->WithMessage(message);
    if (auto* client = dynamic_cast<const EDBClient*>(&error))
        throw EDBClient(message, client->ErrorCode());
    throw EDatabaseError(message);
}

// The name of the update connection of an application connection; a null text for any other kind
// of connection (or none).
QString UpdateConnectionOf(TDatabase* database) {
    // A cast of a null pointer gives null, so an alias the session does not know takes the same
    // way out as a connection of another kind.
    auto* application = dynamic_cast<TtvnDatabase*>(database);
    if (!application || !application->UpdateDataBase())
        return QString();
    return application->UpdateDataBase()->DatabaseName;
}

// Engine errors are judged by IsKeyViolation; for other errors only the message can tell, and it
// is compared in upper case.
bool IsKeyConflict(const std::exception& error) {
    if (dynamic_cast<const EDBEngineError*>(&error))
        return IsKeyViolation(error);
    return ExceptionMessage(error).toUpper().contains(QStringLiteral("PRIMARY OR UNIQUE KEY"));
}

}  // namespace

// --- construction and binding

TtvnCustomSQLWriter::TtvnCustomSQLWriter() = default;

TtvnCustomSQLWriter::~TtvnCustomSQLWriter() = default;

TLiteQuery& TtvnCustomSQLWriter::WriteQuery() {
    if (!writeQuery_)
        writeQuery_ = std::make_unique<TLiteQuery>();
    return *writeQuery_;
}

void TtvnCustomSQLWriter::SetWriteQuery(std::unique_ptr<TLiteQuery> query) { writeQuery_ = std::move(query); }

void TtvnCustomSQLWriter::SetDatabaseName(const QString& name) {
    dbName_ = name;
    // The remembered name belongs to the old alias and must go first. Without a data set nothing
    // is looked up here; UpdateConnectionName does it when a statement first needs the name.
    updateDatabaseName_.clear();
    if (dataset_ && !name.isEmpty()) {
        QString updateName = UpdateConnectionOf(Session().FindDatabase(name));
        if (!updateName.isNull())
            updateDatabaseName_ = updateName;
    }
}

TDatabase* TtvnCustomSQLWriter::Database() { return Session().FindDatabase(StatementAlias()); }

void TtvnCustomSQLWriter::SetGeneratorType(TtvnGeneratorType type) {
    // The type passed in is dropped by this one call. With the switch on, passing
    // gtPositiveGenerator stores gtNegativeGenerator; the same call made again stores
    // gtPositiveGenerator.
    if (useGeneratorKey_) {
        generatorType_ = gtNegativeGenerator;
        useGeneratorKey_ = false;
        return;
    }
    generatorType_ = type;
}

QString TtvnCustomSQLWriter::UpdateConnectionName(const QString& alias) {
    // Only a name that was found is remembered; an empty result is looked up again at the next
    // call, so a connection opened later is still noticed. Once found, the name is returned
    // whatever alias is passed, until SetDatabaseName clears it.
    if (updateDatabaseName_.isEmpty())
        updateDatabaseName_ = UpdateConnectionOf(Session().FindDatabase(alias));
    return updateDatabaseName_;
}

QString TtvnCustomSQLWriter::StatementAlias() {
    if (!useUpdateDatabaseOnly_)
        return dbName_;
    QString updateName = UpdateConnectionName(dbName_);
    if (updateName.isEmpty()) {
        // The switch is turned off before the error is raised, so a caller who catches it and runs
        // again works on the plain alias. Database() asks for the alias here too and can raise the
        // same error.
        useUpdateDatabaseOnly_ = false;
        DatabaseError(QStringLiteral(
            "The database in a TSQLWriter must be a TtvnDatabase for UseUpdateDatabaseOnly to be true."));
    }
    return updateName;
}

// --- marking

void TtvnCustomSQLWriter::PrepareRecord() {
    if (!dataset_)
        DatabaseError(QStringLiteral("Must set TtvnCustomSQLWriter.Dataset"));
    if (!dataset_->Active()) {
        if (auto* client = dynamic_cast<TClientDataSet*>(dataset_))
            client->CreateDataSet();
        else
            dataset_->Open();
    }
    // The state is read only after the opening above, because a data set that was just opened has
    // to be put into edit as well.
    TDataSetState state = dataset_->State();
    if (state != dsEdit && state != dsInsert && state != dsSetKey)
        dataset_->Edit();
}

// Replaces the whole flag set, so the last setter decides: SetField on a key column makes it a
// value column and takes it out of the WHERE clause.
void TtvnCustomSQLWriter::MarkValue(TField* field) { field->SetProviderFlags({pfInUpdate}); }

void TtvnCustomSQLWriter::MarkKey(TField* field) { field->SetProviderFlags({pfInWhere}); }

void TtvnCustomSQLWriter::SetField(TField* listField, TField* valueField) {
    if (!BeginSetting(listField))
        return;
    if (!valueField)
        listField->Clear();
    else if (IsStringOrFixedField(*listField))
        listField->SetValue(valueField->AsString());
    else
        listField->SetValue(valueField->Value());
}

// Preparing comes before marking and before the setter stores its value, because the value goes
// into the record that PrepareRecord puts into edit.
bool TtvnCustomSQLWriter::BeginSetting(TField* listField) {
    if (!listField)
        return false;
    PrepareRecord();
    MarkValue(listField);
    return true;
}

// The surname exception covers only "NULL": the text "0/0/0000" clears a LAST_NAME field like any
// other.
void TtvnCustomSQLWriter::SetField(TField* listField, const QString& value) {
    if (!BeginSetting(listField))
        return;
    // "NULL" is a real surname, so last-name columns keep the text.
    if (value.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0 &&
        !listField->FieldName().toUpper().contains(QStringLiteral("LAST_NAME")))
        listField->Clear();
    else if (value.compare(QStringLiteral("0/0/0000"), Qt::CaseInsensitive) == 0)
        listField->Clear();
    else
        listField->SetAsString(value);
}

void TtvnCustomSQLWriter::SetField(TField* listField, const QDateTime& value) {
    if (!BeginSetting(listField))
        return;
    // Only the exact zero is cleared: 30 December 1899 at 08:00 is stored as it is.
    if (!value.isValid() || value == ZeroDateTime() || IsBeforeEarliestDate(value))
        listField->Clear();
    else
        listField->SetValue(value);
}

void TtvnCustomSQLWriter::SetField(TField* listField, const QDate& value) {
    // Midnight is built in UTC like ZeroDateTime, so the date 30 December 1899 equals it and gives
    // NULL. An invalid date is handed on as an invalid date-time, which gives NULL too.
    SetField(listField, value.isValid() ? QDateTime(value, QTime(0, 0), Qt::UTC) : QDateTime());
}

void TtvnCustomSQLWriter::SetField(TField* listField, int value, bool clearZeroValue) {
    if (!BeginSetting(listField))
        return;
    if (value == 0 && clearZeroValue)
        listField->Clear();
    else
        listField->SetValue(value);
}

void TtvnCustomSQLWriter::SetField(TField* listField, bool value) {
    if (!BeginSetting(listField))
        return;
    listField->SetAsString(value ? QStringLiteral("T") : QStringLiteral("F"));
}

// Ten ticks make 0.001, so 9 ticks (0.0009) are stored as 0 and 10 ticks are kept. The result is a
// zero amount, not NULL.
void TtvnCustomSQLWriter::SetCurrencyField(TField* listField, TMoney value) {
    if (!BeginSetting(listField))
        return;
    // Below a tenth of a cent is rounding noise.
    if (std::llabs(value.Ticks()) < 10)
        value = TMoney();
    listField->SetAsCurrency(value);
}

void TtvnCustomSQLWriter::SetFloatField(TField* listField, double value) {
    if (!BeginSetting(listField))
        return;
    // The limit itself is kept: 0.001 is stored unchanged, while -0.0005 becomes 0.
    if (std::fabs(value) < 0.001)
        value = 0;
    listField->SetAsFloat(value);
}

void TtvnCustomSQLWriter::SetMemoBlobField(TField* listField, const QString& value) {
    if (!BeginSetting(listField))
        return;
    // The tag is read, gains one bit and is written back, so whatever else it holds stays in
    // place. The bit is not removed again when the marks are cleared.
    uint32_t tag = uint32_t(listField->Tag());
    SetBit(tag, 2);
    listField->SetTag(int(tag));
    if (value.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0)
        listField->Clear();
    else
        listField->SetAsString(value);
}

void TtvnCustomSQLWriter::SetMemoBlobField(TField* listField, TField* valueField) {
    if (!BeginSetting(listField))
        return;
    uint32_t tag = uint32_t(listField->Tag());
    SetBit(tag, 2);
    listField->SetTag(int(tag));
    listField->SetValue(valueField ? valueField->Value() : QVariant());
}

void TtvnCustomSQLWriter::SetKeyField(TField* whereField, TField* valueField) {
    if (!whereField)
        return;
    // SetField marks the field as a value column, so MarkKey has to come second. In the other
    // order the field would end up in the SET list and be missing from the WHERE clause.
    SetField(whereField, valueField);
    MarkKey(whereField);
}

void TtvnCustomSQLWriter::SetKeyField(TField* whereField, int value) {
    if (!whereField)
        return;
    // The record is prepared directly here, without BeginSetting, which would mark the field as a
    // value. A key of 0 is stored as 0.
    PrepareRecord();
    MarkKey(whereField);
    whereField->SetValue(value);
}

void TtvnCustomSQLWriter::SetKeyField(TField* whereField, const QDateTime& value) {
    if (!whereField)
        return;
    PrepareRecord();
    MarkKey(whereField);
    whereField->SetValue(value.isValid() ? QVariant(value) : QVariant());
}

void TtvnCustomSQLWriter::SetKeyField(TField* whereField, const QString& value) {
    if (!whereField)
        return;
    PrepareRecord();
    MarkKey(whereField);
    // A key cleared here makes ValueText raise as soon as a WHERE clause is built; an INSERT
    // writes it as NULL.
    if (value.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0)
        whereField->Clear();
    else
        whereField->SetAsString(value);
}

void TtvnCustomSQLWriter::Clear() {
    if (!dataset_)
        return;
    // Only the marks go; the field values stay in the record.
    for (int i = 0; i < dataset_->FieldCount(); ++i)
        dataset_->Fields()[i]->SetProviderFlags({});
}

void TtvnCustomSQLWriter::IncludeAllFields() {
    if (!dataset_)
        return;
    // With every field a key, SetList has nothing to list. An Update therefore needs at least one
    // field marked as a value afterwards; inserts, selects and deletes work with keys alone.
    for (int i = 0; i < dataset_->FieldCount(); ++i)
        dataset_->Fields()[i]->SetProviderFlags({pfInWhere});
}

void TtvnCustomSQLWriter::ClearAllFieldValues() {
    PrepareRecord();
    for (TField* field : dataset_->DataFields())
        field->Clear();
}

void TtvnCustomSQLWriter::SaveProviderFlags() {
    if (!dataset_)
        return;
    // Checked before anything is copied, because the array has a fixed size and a further field
    // would be written past its end. There is one set of saved marks, so a second save replaces
    // the first.
    if (dataset_->FieldCount() > SavedFlagPositions)
        DatabaseError(QStringLiteral("SQLWriter can save the marks of at most %1 fields").arg(SavedFlagPositions));
    for (int i = 0; i < dataset_->FieldCount(); ++i)
        savedFlags_[size_t(i)] = dataset_->Fields()[i]->ProviderFlags();
}

void TtvnCustomSQLWriter::RestoreProviderFlags() {
    if (!dataset_)
        return;
    // The field count may have grown since the save, so the loop is held to the array's size.
    // Marks return by position, which is right only if the fields have kept their order.
    int count = std::min(dataset_->FieldCount(), SavedFlagPositions);
    for (int i = 0; i < count; ++i)
        dataset_->Fields()[i]->SetProviderFlags(savedFlags_[size_t(i)]);
}

// --- statement texts

void TtvnCustomSQLWriter::PrepareStatement(TswState kind) {
    // Set before the checks, so State names the statement last attempted even when it could not be
    // prepared.
    state_ = kind;
    if (dbName_.isEmpty())
        DatabaseError(QStringLiteral("SQLWriter needs a DatabaseName"));
    QString alias = StatementAlias();
    TLiteQuery& query = WriteQuery();
    // The query is touched only when its alias really differs, ignoring case, and an open one is
    // closed before the alias changes.
    if (query.DatabaseName().compare(alias, Qt::CaseInsensitive) != 0) {
        if (query.Active())
            query.Close();
        query.SetDatabaseName(alias);
    }
}

void TtvnCustomSQLWriter::CheckCanBuild(TswState kind) const {
    if (!dataset_)
        DatabaseError(QStringLiteral("Must set TtvnCustomSQLWriter.Dataset"));
    if (dataset_->FieldCount() == 0)
        DatabaseError(QStringLiteral("TtvnCustomSQLWriter.Dataset must have fields"));
    // An insert may do without a key. Each of the other kinds picks its row by the WHERE clause,
    // which would have no condition after it.
    if (kind != swInsert) {
        bool hasKey = false;
        for (int i = 0; i < dataset_->FieldCount() && !hasKey; ++i)
            hasKey = IsKey(*dataset_->Fields()[i]);
        if (!hasKey)
            DatabaseError(QStringLiteral("Must provide PrimaryKeys for TtvnCustomSQLWriter"));
    }
    if (tableName_.trimmed().isEmpty())
        DatabaseError(QStringLiteral("Must set TableName for TtvnCustomSQLWriter"));
}

QString TtvnCustomSQLWriter::ValueText(const TField& field, bool inWhere) const {
    if (field.IsNull()) {
        // "= NULL" matches no row: a key without a value would make the statement a silent no-op.
        if (inWhere)
            DatabaseError(QStringLiteral("SQLWriter: the key field %1 of %2 has no value")
                              .arg(field.FieldName(), tableName_));
        // With every value as a parameter a NULL gets a marker like any other value, so the
        // statement text stays the same from row to row; BindParameters clears the parameter
        // instead.
        if (!ValuesAsParameters)
            return QStringLiteral("NULL");
    }
    // The marker carries the column's own name, by which BindParameters finds the field again.
    if (ValuesAsParameters || TravelsAsParameter(field))
        return u':' + PlainSqlIdentifier(field.FieldName());
    return Literal(field);
}

QVariant TtvnCustomSQLWriter::LiteralValue(const TField& field) const {
    if (field.IsNull() || !field.Value().isValid())
        return QVariant();
    // These cases have to stay in step with those in Literal. A change to only one of them would
    // make the stored value depend on ValuesAsParameters.
    switch (field.DataType()) {
    case TFieldType::ftDate: {
        const QDate date = field.AsDate();
        if (Nullify && date == ZeroDateTime().date())
            return QVariant();
        return date;
    }
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp: {
        const QDateTime dateTime = field.AsDateTime();
        if (Nullify && dateTime == ZeroDateTime())
            return QVariant();
        // The literal's text carries whole seconds.
        const QTime time = dateTime.time();
        // 14:05:09.750 travels as 14:05:09, the same value a literal would store.
        return QDateTime(dateTime.date(), QTime(time.hour(), time.minute(), time.second()), dateTime.timeSpec());
    }
    case TFieldType::ftTime: {
        const QTime time = field.AsTime();
        return QTime(time.hour(), time.minute(), time.second());
    }
    default:
        return field.Value();
    }
}

QString TtvnCustomSQLWriter::Literal(const TField& field) const {
    QVariant value = field.Value();
    if (!value.isValid())
        return QStringLiteral("NULL");
    switch (field.DataType()) {
    case TFieldType::ftDate: {
        QDate date = field.AsDate();
        if (Nullify && date == ZeroDateTime().date())
            return QStringLiteral("NULL");
        return Quoted(DateText(date));
    }
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp: {
        QDateTime dateTime = field.AsDateTime();
        if (Nullify && dateTime == ZeroDateTime())
            return QStringLiteral("NULL");
        return Quoted(DateTimeText(dateTime));
    }
    case TFieldType::ftTime:
        return Quoted(field.AsTime().toString(QStringLiteral("HH:mm:ss")));
    case TFieldType::ftBoolean:
        return field.AsBoolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    // Text and blob fields do not get this far, because ValueText and SetList test
    // TravelsAsParameter first.
    default:
        return NumberLiteral(value, field.DataType());
    }
}

QString TtvnCustomSQLWriter::ColumnList() const {
    QStringList names;
    for (int i = 0; i < dataset_->FieldCount(); ++i) {
        const TField& field = *dataset_->Fields()[i];
        if (IsMarked(field))
            names << PlainSqlIdentifier(field.FieldName());
    }
    return u' ' + names.join(QStringLiteral(", "));
}

// Uses the same loop and the same test as ColumnList. An insert pairs columns and values by
// position, so a field skipped in only one of them would shift the values into the wrong columns.
QString TtvnCustomSQLWriter::ValuesList() const {
    QStringList values;
    for (int i = 0; i < dataset_->FieldCount(); ++i) {
        const TField& field = *dataset_->Fields()[i];
        if (IsMarked(field))
            values << ValueText(field, false);
    }
    return u' ' + values.join(QStringLiteral(", "));
}

QString TtvnCustomSQLWriter::SetList() const {
    QStringList items;
    for (int i = 0; i < dataset_->FieldCount(); ++i) {
        const TField& field = *dataset_->Fields()[i];
        // Key columns are left out, since they locate the row. A text NOTE and an amount of 12.5
        // give " SET NOTE= :NOTE, AMOUNT=12.5"; an empty NOTE gives "NOTE=NULL" and no parameter.
        if (!IsValueOnly(field))
            continue;
        QString name = PlainSqlIdentifier(field.FieldName());
        if (ValuesAsParameters)
            items << name + QStringLiteral("= :") + name;
        else if (field.IsNull())
            items << name + QStringLiteral("=NULL");
        else if (TravelsAsParameter(field))
            items << name + QStringLiteral("= :") + name;
        else
            items << name + u'=' + Literal(field);
    }
    return QStringLiteral(" SET ") + items.join(QStringLiteral(", "));
}

QString TtvnCustomSQLWriter::WhereClause() const {
    QStringList conditions;
    for (int i = 0; i < dataset_->FieldCount(); ++i) {
        const TField& field = *dataset_->Fields()[i];
        if (!IsKey(field))
            continue;
        QString name = PlainSqlIdentifier(field.FieldName());
        QString value = ValueText(field, true);
        // A leading colon tells a marker from a literal, which starts with a digit, a sign, a
        // quote or a letter. The results look like "CODE = :CODE" and "ID=42".
        conditions << (value.startsWith(u':') ? name + QStringLiteral(" = ") + value : name + u'=' + value);
    }
    return QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// With ID 42 as key and a text NOTE as value in table NOTES, an insert reads "INSERT INTO NOTES (
// ID, NOTE) VALUES( 42, :NOTE)" and an update "UPDATE NOTES SET NOTE= :NOTE WHERE ID=42". The
// checks run first, so a missing table name or key raises before any text is made.
QString TtvnCustomSQLWriter::BuildStatement(TswState kind) {
    CheckCanBuild(kind);
    QString table = PlainSqlIdentifier(tableName_);
    switch (kind) {
    case swInsert:
        return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + ColumnList() +
               QStringLiteral(") VALUES(") + ValuesList() + u')';
    case swUpdate:
        return QStringLiteral("UPDATE ") + table + SetList() + WhereClause();
    case swDelete:
        return QStringLiteral("DELETE FROM ") + table + WhereClause();
    case swSelect:
        return QStringLiteral("SELECT ") + ColumnList() + QStringLiteral(" FROM ") + table + WhereClause();
    }
    return QString();
}

// These four only build text from the present marks and values: State, the write query and the
// stored statement text are left alone, and no database name is needed.
QString TtvnCustomSQLWriter::InsertSQL() { return BuildStatement(swInsert); }
QString TtvnCustomSQLWriter::UpdateSQL() { return BuildStatement(swUpdate); }
QString TtvnCustomSQLWriter::DeleteSQL() { return BuildStatement(swDelete); }
QString TtvnCustomSQLWriter::SelectSQL() { return BuildStatement(swSelect); }

void TtvnCustomSQLWriter::BindParameters() {
    TParams& params = WriteQuery().Params();
    for (int i = 0; i < params.Count(); ++i) {
        TParam& param = params[i];
        TField* field = dataset_->FindField(param.Name);
        if (!field)
            DatabaseError(QStringLiteral("Field '%1' not found").arg(param.Name));
        param.AssignField(*field);
        param.ParamType = ptInput;
        // Text and blobs keep what AssignField gave them. Other values are replaced by what their
        // literal would carry, so both modes store the same dates and whole seconds.
        if (ValuesAsParameters && !TravelsAsParameter(*field)) {
            const QVariant value = LiteralValue(*field);
            if (value.isValid())
                param.SetValue(value);
            else
                param.Clear();
        }
    }
}

// --- running

int TtvnCustomSQLWriter::Run(TswState kind, bool* keyConflict) {
    // Reset before anything can raise, so an error from the checks or the binding is not taken for
    // a key violation.
    if (keyConflict)
        *keyConflict = false;
    PrepareStatement(kind);
    statementText_ = BuildStatement(kind);
    TLiteQuery& query = WriteQuery();
    // The same text again (values as parameters) keeps its parameters and its prepared statement;
    // every parameter is bound afresh below.
    if (query.Active() || query.CommandText() != statementText_)
        query.SetSQLText(statementText_);
    // Has to follow the setting of the text, which decides the parameters there are to fill.
    BindParameters();

    // Writes go to the update connection of the alias's connection unless told otherwise.
    QString alias = query.DatabaseName();
    bool switched = false;
    // With UseUpdateDatabaseOnly the alias is already that of the update connection, so there is
    // nothing to switch.
    if (!IgnoreUpdateDatabase && !useUpdateDatabaseOnly_) {
        QString updateName = UpdateConnectionName(alias);
        if (!updateName.isEmpty() && updateName.compare(alias, Qt::CaseInsensitive) != 0) {
            query.SetDatabaseName(updateName);
            switched = true;
        }
    }
    // Puts the alias back on every way out, errors included. The transaction scope lives in the
    // inner block and so ends first, while the query still names the connection it ran on.
    struct SwitchBack {
        TLiteQuery& query;
        const QString& alias;
        bool active;
        ~SwitchBack() {
            if (active)
                query.SetDatabaseName(alias);
        }
    } switchBack{query, alias, switched};

    TDatabase* db = query.Database();
    if (!db)
        DatabaseError(QStringLiteral("SQLWriter: no database named \"%1\" is open").arg(query.DatabaseName()));
    int rows = 0;
    try {
        TTransactionScope scope(*db);
        rows = query.ExecSQL();
        scope.Commit();
    } catch (const EAbort&) {
        // An abort passes through unchanged, without the statement text. This handler has to stand
        // before the general one to be reached.
        throw;
    } catch (const std::exception& e) {
        // The scope has rolled back its own transaction; the statement's error is the one to report.
        if (keyConflict)
            *keyConflict = IsKeyConflict(e);
        // The key test above needs the original message; from here on the message also holds the
        // statement text.
        RaiseWithStatement(e, statementText_);
    }
    return rows;
}

bool TtvnCustomSQLWriter::Insert() { return Run(swInsert) > 0; }

bool TtvnCustomSQLWriter::Update() { return Run(swUpdate) > 0; }

void TtvnCustomSQLWriter::Delete() { Run(swDelete); }

void TtvnCustomSQLWriter::Select() {
    PrepareStatement(swSelect);
    statementText_ = BuildStatement(swSelect);
    TLiteQuery& query = WriteQuery();
    if (query.Active())
        query.Close();
    query.SetSQLText(statementText_);
    BindParameters();

    bool wasLive = query.RequestLive;
    // Switched off for this read only; Restore closes the query and puts the caller's setting
    // back, also when the row is missing or there are too many.
    query.RequestLive = false;
    struct Restore {
        TLiteQuery& query;
        bool live;
        ~Restore() {
            // The destructor may run while another exception is on its way, and a second one
            // leaving it would end the program, so an error from closing is dropped here.
            try {
                query.Close();
            } catch (...) {
            }
            query.RequestLive = live;
        }
    } restore{query, wasLive};

    query.Open();
    if (query.Eof())
        throw EtvnRecordNotFoundException(QStringLiteral("SQLWriter: Record not found"));
    // The values are held aside until it is certain that there is exactly one row. The record is
    // changed only after that, so a failed Select leaves it as it was.
    std::vector<std::pair<TField*, QVariant>> values;
    for (int i = 0; i < dataset_->FieldCount(); ++i) {
        TField* field = dataset_->Fields()[i];
        TProviderFlags flags = field->ProviderFlags();
        if (!flags.Contains(pfInUpdate) && !flags.Contains(pfInWhere))
            continue;
        TField* column = query.FindField(field->FieldName());
        if (column)
            values.emplace_back(field, column->Value());
    }
    // The values of the first row are already copied, so moving on loses nothing; a second row
    // means the marked key does not identify one record.
    query.Next();
    if (!query.Eof())
        DatabaseError(QStringLiteral("SQLWriter: Too many records found"));

    // In these states the data set is left as it is; in any other it is put into edit before the
    // values are stored.
    switch (dataset_->State()) {
    case dsEdit:
    case dsInsert:
    case dsSetKey:
    case dsCalcFields:
    case dsFilter:
    case dsNewValue:
    case dsInternalCalc:
        break;
    default:
        dataset_->Edit();
    }
    for (auto& [field, value] : values)
        field->SetValue(value);
}

bool TtvnCustomSQLWriter::InsertElseUpdate() {
    bool keyConflict = false;
    try {
        Run(swInsert, &keyConflict);
        return true;
    } catch (const std::exception&) {
        // Only a key violation leads on to the update; any other failure is raised again as it
        // came, with its statement text.
        if (!keyConflict)
            throw;
    }
    return Update();
}

// The same marks serve both statements: the key columns select the row in the update and are
// written as columns in the insert. Each runs in a transaction of its own unless the caller has
// one open.
bool TtvnCustomSQLWriter::UpdateElseInsert() {
    if (Update())
        return true;
    return Insert();
}

// --- keyed inserts

TtvnGeneratorType TtvnCustomSQLWriter::EffectiveType() const {
    return UseTVNDefaults ? EffectiveGeneratorType(generatorType_) : generatorType_;
}

int TtvnCustomSQLWriter::InsertRandomInteger(TField* field, bool allowNegatives) {
    if (!field)
        DatabaseError(QStringLiteral("SQLWriter: no key field for the insert"));
    PrepareRecord();
    int current = field->IsNull() ? 0 : field->AsInteger();
    // A key of -7 is tried only with allowNegatives; without it the insert goes straight to a
    // newly made key. A NULL field reads as 0 and is tried in neither case.
    if (allowNegatives ? current != 0 : current > 0) {
        TProviderFlags flags = field->ProviderFlags();
        // The key must be a column of the insert for the key tried to be the key written.
        field->SetProviderFlags({pfInWhere, pfInKey});
        try {
            Insert();
            return current;
        } catch (const std::exception&) {
            // Most likely the key is taken: a fresh key is made below.
            field->SetProviderFlags(flags);
        }
    }
    return KeyedInsert(field, EffectiveType());
}

int TtvnCustomSQLWriter::KeyedInsert(TField* field, TtvnGeneratorType type) {
    if (!field)
        DatabaseError(QStringLiteral("SQLWriter: no key field for the insert"));
    PrepareRecord();
    TProviderFlags flags = field->ProviderFlags();
    QVariant previous = field->Value();
    field->SetProviderFlags({pfInWhere, pfInKey});
    // UseGeneratorKey overrides a random key for this insert only; the stored generator type does
    // not change. It applies to InsertRandomKey as well.
    if (type == gtRandomGenerator && useGeneratorKey_)
        type = gtNegativeGenerator;
    // Making the key is inside the block too, so a failure there also brings back the old value
    // and marks.
    try {
        int key = -1;
        switch (type) {
        case gtNoGenerator:
            key = -1;
            break;
        case gtPositiveGenerator:
            key = GetNextGeneratorKey(dbName_, tableName_, field->FieldName(), true);
            break;
        case gtNegativeGenerator:
            key = GetNextGeneratorKey(dbName_, tableName_, field->FieldName(), false);
            break;
        case gtRandomGenerator:
            key = GetRandomUniqueKey(dbName_, tableName_, field->FieldName());
            break;
        }
        field->SetValue(key);
        Insert();
        // On success the new key and its marks stay in the record, so an Update that follows
        // addresses the row just inserted.
        return field->AsInteger();
    } catch (...) {
        // A failed insert leaves the record as the caller had it, ready to correct and run again.
        field->SetValue(previous);
        field->SetProviderFlags(flags);
        throw;
    }
}

// This one follows GeneratorType and, with UseTVNDefaults, the application defaults. The three
// below name their kind themselves and bypass both.
int TtvnCustomSQLWriter::InsertIntegerKey(TField* field) { return KeyedInsert(field, EffectiveType()); }
int TtvnCustomSQLWriter::InsertRandomKey(TField* field) { return KeyedInsert(field, gtRandomGenerator); }
int TtvnCustomSQLWriter::InsertNegativeKey(TField* field) { return KeyedInsert(field, gtNegativeGenerator); }
int TtvnCustomSQLWriter::InsertPositiveKey(TField* field) { return KeyedInsert(field, gtPositiveGenerator); }

// --- the writer data set

TtvnSQLWriterDataset::TtvnSQLWriterDataset() : writer_(std::make_unique<TtvnCustomSQLWriter>()) {
    // The writer holds a plain pointer back to the data set that owns it, so its marks and values
    // are those of this object's fields.
    writer_->SetDataset(this);
}

TtvnSQLWriterDataset::~TtvnSQLWriterDataset() {
    // The writer goes first, because it points at this data set and must not be left while the
    // data set is taken down.
    writer_.reset();
    DestroyingDataSet();
}

// Logging is turned off at each opening, so a caller who switches it on beforehand does not keep
// it on.
void TtvnSQLWriterDataset::DoBeforeOpen() {
    // The writer's rows are scratch records; no change of them is ever applied.
    SetLogChanges(false);
    TClientDataSet::DoBeforeOpen();
}
