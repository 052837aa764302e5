/*
 * Runs one SQL statement on a connection found by name, either as a forward-only stream of rows or
 * as a single execution. Setting the text yields the server's SQL and a list saying which
 * parameter fills each marker. A run then collects the values in that order, gets a transaction,
 * prepares if the attachment or the text has changed, and executes. Fetched rows are converted to
 * the program's types on their way out. `ReleaseCursor` ends a stream at the end of the data, on
 * closing and when the user transaction ends.
 */
#include "db/access/NoBDELiteQuery.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/NoBDEFields.h"
#include "db/access/NoBDESession.h"
#include "db/access/QuoteRepair.h"
#include "db/fb/FbAttachment.h"
#include "db/fb/FbColumn.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "platform/data/Field.h"
#include "platform/data/RowCell.h"

#include <QSet>

namespace {

// For driver calls made outside `RunInTransaction`, which translates its own failures. Exceptions
// other than `FbError` pass through unchanged.
template <class Work>
auto Translated(Work&& work) {
    try {
        return work();
    } catch (const FbError& e) {
        throw EDBEngineError::FromDriver(e);
    }
}

// The type a column has for the program: large integers as integers, exact numerics (and the
// dialect-1 numerics the server keeps as doubles) as four-decimal BCD, time stamps as date-times.
TFieldType ProgramTypeOf(const FbColumn& column, bool& doubleAsBcd) {
    doubleAsBcd = false;
    switch (column.fieldType) {
    case TFieldType::ftLargeint:
        return TFieldType::ftInteger;
    case TFieldType::ftFMTBcd:
    case TFieldType::ftBCD:
        return TFieldType::ftBCD;
    case TFieldType::ftTimeStamp:
        return TFieldType::ftDateTime;
    case TFieldType::ftFloat:
        // A negative scale marks a numeric delivered as a double: scale -2 gives BCD, scale 0
        // stays a float. The flag tells the converters to round the double back to its decimals.
        if (column.scale < 0) {
            doubleAsBcd = true;
            return TFieldType::ftBCD;
        }
        return TFieldType::ftFloat;
    default:
        return column.fieldType;
    }
}

}  // namespace

TLiteQuery::TLiteQuery() : statement_(std::make_unique<FbStatement>()), cursor_(std::make_unique<FbCursor>()) {}

// A failure while closing must not leave the destructor, so it is dropped. `ReleaseCursor` still
// runs afterwards, because a transaction listener left on the database would call into a destroyed
// query.
TLiteQuery::~TLiteQuery() {
    try {
        Close();
    } catch (...) {
    }
    ReleaseCursor();
}

void TLiteQuery::SetDatabaseName(const QString& name) {
    QString trimmed = name.trimmed();
    if (trimmed == databaseName_)
        return;
    // Setting the same name again returns above, even on an open query. A different name has to
    // pass this check before anything changes, since the statement prepared on the old connection
    // is given up below.
    CheckInactive();
    databaseName_ = trimmed;
    database_ = nullptr;
    statement_->Unprepare();
    Bind();
}

void TLiteQuery::Bind() {
    // Connections come and go by name; the session always knows the live one.
    database_ = databaseName_.isEmpty() ? nullptr : Session().FindDatabase(databaseName_);
}

TDatabase* TLiteQuery::Database() {
    Bind();
    return database_;
}

TDatabase& TLiteQuery::RequireDatabase() {
    Bind();
    if (!database_)
        throw EDatabaseError(QStringLiteral("%1: no database named \"%2\" is open in this session.")
                                 .arg(Name().isEmpty() ? QStringLiteral("Query") : Name(), databaseName_));
    return *database_;
}

QString TLiteQuery::SessionName() {
    TDatabase* db = Database();
    return db ? db->SessionName : QString();
}

void TLiteQuery::SetSQL(const QStringList& lines) {
    if (Active())
        Close();
    QString repaired = ::FixQuoteProblem(lines.join(u'\n'));
    sql_ = repaired.split(u'\n');
    commandText_ = repaired;
    // With `ParamCheck` off the text goes to the server as it stands and the marker list is empty,
    // so a run sends no values even if `params_` still holds some.
    serverSql_ = ParamCheck ? params_.ParseSQL(commandText_, true) : commandText_;
    markerParams_ = ParamCheck ? params_.MarkerParams() : std::vector<int>();
    FieldDefs().Updated = false;
}

bool TLiteQuery::HasQuoteProblem(const QString& value) { return ::HasQuoteProblem(value); }
QString TLiteQuery::FixQuoteProblem(const QString& value) { return ::FixQuoteProblem(value); }

void TLiteQuery::NotImplemented() { throw EDatabaseError(QStringLiteral("Not implemented")); }

bool TLiteQuery::Prepared() const { return statement_->IsPrepared(); }

void TLiteQuery::EnsurePrepared(FbTransaction& transaction) { EnsurePreparedOn(RequireDatabase(), transaction); }

// Prepares only when needed: a statement already prepared on this attachment from the same server
// text is kept, so repeated runs skip the preparation. `columns_` and `doubleAsBcd_` are refilled
// together here and share their index, which the converters rely on.
void TLiteQuery::EnsurePreparedOn(TDatabase& db, FbTransaction& transaction) {
    FbAttachment& attachment = db.Attachment();
    // The attachment is remembered through a weak reference, so one that has closed counts as a
    // different attachment even if a new one happens to get the same address.
    bool sameAttachment = !preparedOn_.expired() && preparedOn_.lock().get() == attachment.Core().get();
    if (statement_->IsPrepared() && sameAttachment && preparedSql_ == serverSql_)
        return;
    if (serverSql_.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: no SQL statement to run.").arg(Name().isEmpty() ? QStringLiteral("Query") : Name()));
    if (!sameAttachment)
        *statement_ = FbStatement();  // the old attachment is gone; its statement went with it
    Translated([&] { statement_->Prepare(attachment, transaction, serverSql_, db.SqlDialect()); });
    // Recorded only after `Prepare` has succeeded, so a failed attempt is never noted as the text
    // or attachment in use.
    preparedOn_ = attachment.Core();
    preparedSql_ = serverSql_;
    columns_ = statement_->Columns();
    doubleAsBcd_.assign(columns_.size(), false);
    for (size_t i = 0; i < columns_.size(); ++i) {
        bool asBcd = false;
        ProgramTypeOf(columns_[i], asBcd);
        doubleAsBcd_[i] = asBcd;
    }
}

void TLiteQuery::Prepare() {
    TDatabase& db = RequireDatabase();
    auto transaction = db.ReadTransaction();
    EnsurePrepared(*transaction);
}

void TLiteQuery::Unprepare() {
    // The cursor goes first because it reads from the statement that is given up next.
    ReleaseCursor();
    statement_->Unprepare();
    preparedSql_.clear();
}

std::vector<QVariant> TLiteQuery::ParameterValues() const {
    std::vector<QVariant> values;
    ParameterValuesInto(values);
    return values;
}

// Gives one value per marker, not per parameter: markers 0, 1, 0 yield the first value, the second
// and the first again. An index outside `params_` throws before anything reaches the server.
void TLiteQuery::ParameterValuesInto(std::vector<QVariant>& values) const {
    values.clear();
    values.reserve(markerParams_.size());
    for (int index : markerParams_) {
        if (index < 0 || index >= params_.Count())
            throw EDatabaseError(QStringLiteral("A parameter of the statement has no value."));
        values.push_back(params_[index].Value());
    }
}

int TLiteQuery::ExecSQL(bool) {
    TDatabase& db = RequireDatabase();
    // The values go into a vector kept between runs, and the work captures only this query (small
    // enough for the function object to hold without allocating): a statement run many times makes
    // no allocation of its own per run.
    ParameterValuesInto(execValues_);
    // Empties the kept vector on every way out, including a throw, so parameter values do not
    // linger in the query after the run while the vector's capacity stays for the next one.
    struct ValuesReleased {
        std::vector<QVariant>& values;
        ~ValuesReleased() { values.clear(); }
    } released{execValues_};
    int64_t rows = 0;
    // Points at a local of this call, so only the work below may use it. If the run throws,
    // `rowsAffected_` keeps its earlier count.
    execRows_ = &rows;
    db.RunInTransaction([this](FbTransaction& transaction) {
        EnsurePreparedOn(*database_, transaction);
        *execRows_ = statement_->Execute(transaction, execValues_);
    });
    rowsAffected_ = int(rows);
    return rowsAffected_;
}

QString TLiteQuery::ColumnOrigin(size_t column) const {
    if (column >= columns_.size() || columns_[column].relationName.isEmpty())
        return {};
    return columns_[column].relationName + u'.' + columns_[column].fieldName;
}

// Brings a driver value to the type `ProgramTypeOf` announced for its column. Null passes through
// untouched. `ConvertColumnCell` repeats these rules in place, so a change here has to be made
// there too.
QVariant TLiteQuery::ConvertColumnValue(size_t column, QVariant value) const {
    if (!value.isValid())
        return value;
    const FbColumn& c = columns_[column];
    switch (c.fieldType) {
    case TFieldType::ftLargeint:
        // The program's integer columns and keys fit in 32 bits.
        return int(int32_t(uint32_t(uint64_t(value.toLongLong()))));
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
        // Ties go to the even digit: 2.345 becomes 2.34 and 2.355 becomes 2.36.
        if (BCDRounding)
            return QVariant::fromValue(value.value<TMoney>().RoundedHalfEven(2));
        return value;
    case TFieldType::ftFloat:
        if (doubleAsBcd_[column]) {
            // Rounds to the column's own decimals, four at the most: scale -2 gives two, scale -6
            // gives four. `BCDRounding` then cuts a longer result to two, so 1.235 at scale -3
            // ends as 1.24.
            TMoney exact = TMoney::FromDouble(value.toDouble()).RoundedHalfEven(std::min(-c.scale, 4));
            return QVariant::fromValue(BCDRounding ? exact.RoundedHalfEven(2) : exact);
        }
        return value;
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        // A value that already is a `QDateTime` is checked in place, without a copy; anything else
        // is converted for the check. An invalid time stamp comes out as null.
        if (value.typeId() == QMetaType::QDateTime ? !static_cast<const QDateTime*>(value.constData())->isValid()
                                                    : !value.toDateTime().isValid())
            return QVariant();
        return value;
    default:
        return value;
    }
}

void TLiteQuery::DescribeColumns(TFieldDefs& defs) {
    defs.Clear();
    // Names are compared without regard to case, and a suffix is tried until one is free: columns
    // ID, ID, id become ID, ID_1, id_2. The loop starts again from the base name, so suffixes do
    // not pile up.
    QSet<QString> used;
    for (const FbColumn& column : columns_) {
        QString base = column.alias.isEmpty() ? column.fieldName : column.alias;
        if (base.isEmpty())
            base = QStringLiteral("COLUMN");
        QString name = base;
        for (int n = 1; used.contains(name.toUpper()); ++n)
            name = base + u'_' + QString::number(n);
        used.insert(name.toUpper());
        bool asBcd = false;
        TFieldType type = ProgramTypeOf(column, asBcd);
        // The names are unique already (`used`): appending skips the list's own search for a duplicate,
        // which made describing a statement quadratic in its columns on every opening.
        TFieldDef& def = defs.AddFieldDef();
        def.Name = name;
        def.DataType = type;
        // Text columns other than memos carry their length, and the rest get 0. BCD columns then
        // get a fixed precision and four decimals, whatever scale the server reports.
        def.Size = IsTextType(type) && type != TFieldType::ftMemo ? column.size : 0;
        if (type == TFieldType::ftBCD) {
            def.Precision = 32;
            def.Size = 4;
        }
        if (type == TFieldType::ftDateTime)
            def.FieldClass = [] { return std::make_unique<TNoBDEDateTimeField>(); };
    }
    defs.Updated = true;
}

QStringList TLiteQuery::PrimaryKeyOf(const QString& tableName) { return RequireDatabase().PrimaryKeyFields(tableName); }

void TLiteQuery::OpenRowStream() {
    TDatabase& db = RequireDatabase();
    ReleaseCursor();
    // Read before a transaction is obtained, so a marker without a parameter fails early.
    std::vector<QVariant> values = ParameterValues();
    // A transaction of its own keeps the stream independent of the user transaction: a commit
    // there does not end it, and changes not yet committed there stay invisible to it.
    if (OwnReadOnlyTransaction) {
        FbAttachment& attachment = db.Attachment();
        cursorTransaction_ = Translated([&] {
            return std::make_shared<FbTransaction>(attachment, FbTransactionOptions{FbIsolation::ReadCommitted, false, true});
        });
    } else {
        cursorTransaction_ = db.ReadTransaction();
    }
    EnsurePrepared(*cursorTransaction_);
    Translated([&] { *cursor_ = statement_->OpenCursor(*cursorTransaction_, values); });
    // Cleared only once the cursor is open. If preparing or opening throws, the flag stays true
    // from `ReleaseCursor` and a later fetch reports the end instead of using an empty cursor.
    streamAtEnd_ = false;
    if (!OwnReadOnlyTransaction && db.InTransaction()) {
        // The user transaction ends the cursor; what was read stays readable.
        transactionListener_ = db.AddTransactionEndListener([this] { ReleaseCursor(); });
    }
}

bool TLiteQuery::FetchRow(TRowValues& row) {
    if (streamAtEnd_)
        return false;
    bool more = Translated([&] { return cursor_->Fetch(fetchBuffer_); });
    if (!more) {
        // Releasing at the last row lets go of the transaction at once, without waiting for the
        // query to close. Later fetches stop at the flag above.
        ReleaseCursor();
        return false;
    }
    row.resize(qsizetype(fetchBuffer_.size()));
    for (size_t i = 0; i < fetchBuffer_.size(); ++i)
        row[qsizetype(i)] = ConvertColumnValue(i, std::move(fetchBuffer_[i]));
    return true;
}

// Like `FetchRow`, but without building a variant for each value. Cells of kind `Value` point into
// `spill_`, which the next fetch uses again, so they must be read before then.
bool TLiteQuery::FetchCells(std::vector<TRowCell>& cells) {
    if (streamAtEnd_)
        return false;
    bool more = Translated([&] { return cursor_->FetchCells(cells, spill_); });
    if (!more) {
        ReleaseCursor();
        return false;
    }
    for (size_t i = 0; i < cells.size(); ++i)
        ConvertColumnCell(i, cells[i]);
    return true;
}

// ConvertColumnValue on a cell: in place where the cell's kind allows it, else through its value.
void TLiteQuery::ConvertColumnCell(size_t column, TRowCell& cell) {
    switch (cell.kind) {
    case TRowCell::Null:
        return;
    case TRowCell::Value:
        spill_[column] = ConvertColumnValue(column, std::move(spill_[column]));
        cell.value = &spill_[column];
        return;
    default:
        break;
    }
    const FbColumn& c = columns_[column];
    switch (c.fieldType) {
    case TFieldType::ftLargeint:
        if (cell.kind == TRowCell::Int || cell.kind == TRowCell::LargeInt) {
            cell.kind = TRowCell::Int;
            cell.i = int(int32_t(uint32_t(uint64_t(cell.i))));
            return;
        }
        break;
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
        if (cell.kind == TRowCell::Money) {
            if (BCDRounding)
                cell.i = TMoney::FromTicks(cell.i).RoundedHalfEven(2).Ticks();
            return;
        }
        break;
    case TFieldType::ftFloat:
        // A true floating-point column needs no conversion, whatever kind the cell has.
        if (!doubleAsBcd_[column])
            return;
        if (cell.kind == TRowCell::Double) {
            TMoney exact = TMoney::FromDouble(cell.d).RoundedHalfEven(std::min(-c.scale, 4));
            cell.kind = TRowCell::Money;
            cell.i = (BCDRounding ? exact.RoundedHalfEven(2) : exact).Ticks();
            return;
        }
        break;
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        if (cell.kind == TRowCell::DateTime)
            return;  // the driver hands over valid date-times only
        break;
    default:
        return;
    }
    // Reached when the cell's kind does not suit the in-place conversion for its column. The cell
    // must be read before its kind and pointer are overwritten.
    spill_[column] = ConvertColumnValue(column, RowCellValue(cell));
    cell.kind = TRowCell::Value;
    cell.value = &spill_[column];
}

void TLiteQuery::CloseRowStream() { ReleaseCursor(); }

// Can be called repeatedly, and also serves as the transaction-end listener. The cursor is dropped
// before the transaction it reads in.
void TLiteQuery::ReleaseCursor() {
    streamAtEnd_ = true;
    *cursor_ = FbCursor();
    if (transactionListener_ && database_) {
        // The connection is looked up by name again because the stored pointer may be out of date;
        // when none is found there is nothing to unregister from.
        if (TDatabase* db = Session().FindDatabase(databaseName_))
            db->RemoveTransactionEndListener(transactionListener_);
    }
    transactionListener_ = 0;
    cursorTransaction_.reset();
}

void TLiteQuery::InternalInitFieldDefs() {
    // Preparing is enough to learn the columns, so the fields can be described without running the
    // statement.
    Prepare();
    DescribeColumns(FieldDefs());
}

void TLiteQuery::InternalOpen() {
    OpenRowStream();
    hasRecord_ = false;
    // Tells `InternalFirst` that the new stream is still at its start, so opening and then moving
    // to the first row runs the statement once, not twice.
    moved_ = false;
    MarkOrigins(DataFields());
}

void TLiteQuery::InternalClose() {
    ReleaseCursor();
    hasRecord_ = false;
    current_.clear();
    FieldDefs().Updated = false;
}

bool TLiteQuery::InternalFirst() {
    if (moved_)
        OpenRowStream();  // forward-only: going back to the start runs the statement again
    moved_ = true;
    hasRecord_ = FetchRow(current_);
    return hasRecord_;
}

bool TLiteQuery::InternalNext() {
    if (!moved_)
        return InternalFirst();
    // Fetched into a separate row so that `current_` still holds the last record when the end is
    // reached.
    TRowValues next;
    if (!FetchRow(next))
        return false;
    current_ = std::move(next);
    hasRecord_ = true;
    return true;
}

bool TLiteQuery::InternalHasRecord() const { return hasRecord_; }

QVariant TLiteQuery::GetFieldData(const TField& field) const {
    // Field numbers start at 1. A field without a column, or a query with no current row, reads as
    // null.
    int column = field.FieldNo() - 1;
    if (column < 0 || column >= current_.size())
        return QVariant();
    return current_[column];
}

// Notes on each field the table column it comes from and, with `GetMetadata` on, marks primary-key
// columns with `pfInKey`. Computed columns have no table and are skipped, and an origin already
// set is kept. It needs `columns_`, so it runs after the statement is prepared.
void TLiteQuery::MarkOrigins(const std::vector<TField*>& fields) {
    QHash<QString, QStringList> keys;
    for (TField* field : fields) {
        int column = field->FieldNo() - 1;
        if (column < 0 || column >= int(columns_.size()))
            continue;
        const FbColumn& c = columns_[size_t(column)];
        if (c.relationName.isEmpty())
            continue;
        if (field->Origin().isEmpty())
            field->SetOrigin(c.relationName + u'.' + c.fieldName);
        if (!GetMetadata)
            continue;
        // Asked once per table in this pass, so ten columns of one table cost one lookup.
        if (!keys.contains(c.relationName))
            keys.insert(c.relationName, PrimaryKeyOf(c.relationName));
        if (keys.value(c.relationName).contains(c.fieldName, Qt::CaseInsensitive)) {
            TProviderFlags flags = field->ProviderFlags();
            field->SetProviderFlags(flags.Include(pfInKey));
        }
    }
}

// Takes text that is already in the server's form, bypassing quote repair and parameter parsing.
// The markers index `params_`, which is left alone here, so the caller has to keep the two in
// step.
void TLiteQuery::SetStatementText(const QString& commandText, const QString& serverSql, std::vector<int> markers) {
    if (Active())
        Close();
    commandText_ = commandText;
    sql_ = commandText.split(u'\n');
    serverSql_ = serverSql;
    markerParams_ = std::move(markers);
    FieldDefs().Updated = false;
}

std::vector<QVariant> TLiteQuery::ExecReturning() {
    TDatabase& db = RequireDatabase();
    std::vector<QVariant> values = ParameterValues();
    std::vector<QVariant> result;
    db.RunInTransaction([&](FbTransaction& transaction) {
        EnsurePrepared(transaction);
        result = statement_->ExecuteReturning(transaction, values);
        rowsAffected_ = int(statement_->RowsAffected());
    });
    // Converted by the same rules as fetched rows, once the transaction's work is done. Both
    // bounds are checked, so an empty result stays empty.
    for (size_t i = 0; i < result.size() && i < columns_.size(); ++i)
        result[i] = ConvertColumnValue(i, std::move(result[i]));
    return result;
}
