/*
 * Draws new integer keys for tables, from database generators or at random, and holds small
 * helpers for field comparison, queries and text. A generator draw is looked up in the table; if
 * the value is taken, the code walks along the keys to the first gap and moves the generator
 * there. Random keys are tried against a search query, or by posting the record and drawing again
 * on a key violation. Table and column names pass through PlainSqlIdentifier before they enter SQL
 * text, since parameters can't stand for names. Frequent draws go through TDrawQuery, which
 * borrows the connection's kept statement for one scope.
 */
#include "db/datasets/tvnClientDS.h"
#include "db/datasets/GeneratorKeyBlock.h"
#include "platform/CommaText.h"

#include "db/access/KeptQueries.h"
#include "db/access/NoBDEDataSets.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/NoBDESession.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/SqlIdentifier.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"

#include <QDateTime>
#include <chrono>
#include <random>
#include <vector>

namespace {

// The unit's date and time texts (Qt patterns for "m/d/yyyy" and "hh:nn:ss").
const QString DateFormatText = QStringLiteral("M/d/yyyy");
const QString TimeFormatText = QStringLiteral("hh:mm:ss");

constexpr int RandomKeyLimit = 2147483646;
constexpr int UniqueKeyTries = 5;
constexpr int RandomKeyPostAttempts = 4;

std::mt19937& ClockSeededEngine() {
    // Seeded once, at the first draw, and then shared by the later ones; seeding per call could
    // repeat values within one clock tick.
    static std::mt19937 engine(
        uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return engine;
}

// Holds an empty function until SetRandomKeySource fills it; RandomKey then uses it in place of
// the engine.
std::function<int()>& RandomKeySource() {
    static std::function<int()> source;
    return source;
}

// A driver query on the connection with the statement set.
std::unique_ptr<TLiteQuery> QueryOn(const QString& alias, const QString& sql) {
    auto query = std::make_unique<TLiteQuery>();
    query->SetDatabaseName(alias);
    query->SetSQLText(sql);
    return query;
}

// A statement of every key draw: the connection's kept query, prepared once per connection, when it is
// free; otherwise (no such connection, or a draw within a draw) a query of its own. Closed when done.
class TDrawQuery {
public:
    TDrawQuery(const QString& alias, const QString& sql) {
        if (TDatabase* database = Session().FindDatabase(alias.trimmed()))
            query_ = database->KeptQueries().Find(alias, sql);
        if (!query_) {
            own_ = QueryOn(alias, sql);
            query_ = own_.get();
        }
    }
    ~TDrawQuery() {
        // An exception leaving a destructor would end the program, so a failed close is dropped.
        try {
            query_->Close();
        } catch (...) {
        }
    }
    TDrawQuery(const TDrawQuery&) = delete;
    TDrawQuery& operator=(const TDrawQuery&) = delete;
    TLiteQuery& operator*() { return *query_; }
    TLiteQuery* operator->() { return query_; }

private:
    // Set only when no kept query could be had; query_ then points into it, and otherwise at the
    // connection's query, which this object must not delete.
    std::unique_ptr<TLiteQuery> own_;
    TLiteQuery* query_ = nullptr;
};

void OpenWithIntegerParam(TLiteQuery& query, int value) {
    query.Params()[0].SetAsInteger(value);
    query.Open();
}

// The first column of the current row; invalid when the query has no row.
QVariant FirstColumn(TLiteQuery& query) {
    // Eof and Bof together mean an empty result; Eof alone may just mean the cursor has passed the
    // last row.
    if (query.Eof() && query.Bof())
        return QVariant();
    return query.Fields()[0]->Value();
}

// The statement that reads the keys in use from a run that starts at `value`.
std::unique_ptr<TLiteQuery> KeysFrom(const QString& alias, const QString& tableName, const QString& keyField,
                                     int value, bool above) {
    // The sort direction matters: if the value is in use it comes first, and the keys next to it
    // follow one by one, so a caller can stop at the first gap without reading the rest.
    QString key = PlainSqlIdentifier(keyField);
    QString table = PlainSqlIdentifier(tableName);
    auto query = QueryOn(alias, QStringLiteral("select %1 from %2 where %1 %3 :KEY_VALUE order by %1%4")
                                    .arg(key, table, above ? QStringLiteral(">=") : QStringLiteral("<="),
                                         above ? QString() : QStringLiteral(" desc")));
    OpenWithIntegerParam(*query, value);
    return query;
}

// The caller must set the parameter's type beforehand, as GetRandomUniqueKey does.
void CheckSearchQueryParams(const TParams& params) {
    if (params.Count() < 1 || params[0].DataType() != TFieldType::ftInteger)
        throw std::runtime_error("Code error: Bad aSearchQuery params in GuaranteeUniqueKeyValue");
}

// The tries shared by both kinds of search query: a random key for which the query finds no row.
template <class Query>
int FindUnusedRandomKey(Query& query, const QString& name) {
    // Five candidates are tried before the error. A key is only looked up, not reserved, and the
    // query is left open on the empty result that proved it free.
    for (int attempt = 0; attempt < UniqueKeyTries; ++attempt) {
        query.Close();
        int candidate = RandomKey();
        query.Params()[0].SetValue(candidate);
        query.Open();
        if (query.Eof() && query.Bof())
            return candidate;
    }
    throw std::runtime_error(("Random key error in " + name).toStdString());
}

// The connection that queries without a connection of their own use: the session's first.
QString FirstDatabaseName() {
    if (Session().DatabaseCount() == 0)
        DatabaseError(QStringLiteral("No database is open in this session."));
    return Session().Databases(0)->DatabaseName;
}

template <class Query>
int GuaranteeUniqueKeyValueWith(Query* searchQuery, const QString& tableName, const QString& keyField,
                                const QString& equalsMarker) {
    // With the caller's own query, the table and column names are not used; its statement decides
    // what counts as taken.
    if (searchQuery) {
        CheckSearchQueryParams(searchQuery->Params());
        if (searchQuery->Active())
            searchQuery->Close();
        return FindUnusedRandomKey(*searchQuery, searchQuery->Name());
    }
    QString table = PlainSqlIdentifier(tableName);
    QString key = PlainSqlIdentifier(keyField);
    auto query = std::make_unique<Query>();
    query->SetDatabaseName(FirstDatabaseName());
    // The marker ends in a colon, so the column's name also becomes the parameter's: column K
    // gives "where K = :K".
    query->SetSQLText(QStringLiteral("Select * from ") + table + QStringLiteral(" where ") + key + equalsMarker + key);
    query->Params()[0].SetDataType(TFieldType::ftInteger);
    query->Prepare();
    // Declared after the query, so it is destroyed before it, and the statement is closed and
    // unprepared both on return and when the tries run out.
    struct Cleanup {
        Query& q;
        ~Cleanup() {
            try {
                q.Close();
                if (q.Prepared())
                    q.Unprepare();
            } catch (...) {
            }
        }
    } cleanup{*query};
    return FindUnusedRandomKey(*query, tableName);
}

// What a data field held before a failed post, to put back into a record inserted anew.
struct TSavedFieldValue {
    TField* Field;
    QVariant Value;
};

// Leaves out the key field, which gets a new value per attempt, and fields that can't be written.
// It keeps pointers to the fields, so the list is good only as long as the data set keeps those
// field objects.
std::vector<TSavedFieldValue> SaveRecord(TDataSet& dataSet, const TField* except) {
    std::vector<TSavedFieldValue> saved;
    for (TField* field : dataSet.Fields()) {
        if (field != except && field->FieldKind() == fkData && !field->ReadOnly())
            saved.push_back({field, field->Value()});
    }
    return saved;
}

void RestoreRecord(const std::vector<TSavedFieldValue>& saved) {
    for (const TSavedFieldValue& entry : saved) {
        // Fields that already hold the saved value, such as defaults of the new record, are not
        // written again.
        if (entry.Field->Value() != entry.Value)
            entry.Field->SetValue(entry.Value);
    }
}

bool IsDateOrTime(const QVariant& v) {
    int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QTime || id == QMetaType::QDateTime;
}

bool IsIntegral(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool IsMoney(const QVariant& v) { return v.metaType() == QMetaType::fromType<TMoney>(); }

bool IsNumeric(const QVariant& v) {
    int id = v.metaType().id();
    return IsIntegral(v) || IsMoney(v) || id == QMetaType::Double || id == QMetaType::Float;
}

// Integers and money convert exactly; a double goes through FromDouble, which ValuesEqual avoids
// by calling this for exact pairs only.
TMoney AsMoney(const QVariant& v) {
    if (IsMoney(v))
        return v.value<TMoney>();
    if (IsIntegral(v))
        return TMoney::FromUnits(v.toLongLong());
    return TMoney::FromDouble(v.toDouble());
}

bool IsExact(const QVariant& v) { return IsIntegral(v) || IsMoney(v); }

double AsDouble(const QVariant& v) { return IsMoney(v) ? v.value<TMoney>().ToDouble() : v.toDouble(); }

// Date-time of a date, time or date-time value; a time alone stands on the platform's day zero.
QDateTime AsDateTime(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    // This lets a bare time meet a full date-time: 08:30 equals December 30, 1899 08:30.
    case QMetaType::QTime:
        return QDateTime(QDate(1899, 12, 30), v.toTime(), Qt::UTC);
    default: {
        QDateTime dt = v.toDateTime();
        // Changes the zone label without moving the clock reading, so values are compared by the
        // date and time they show.
        dt.setTimeSpec(Qt::UTC);
        return dt;
    }
    }
}

// Compares by meaning across types. An invalid (null) value equals only another invalid one. Two
// integers compare as 64-bit numbers, an integer with money as money (5 equals 5.00), and any pair
// with a floating value as doubles. A date equals a date-time at midnight of that day.
bool ValuesEqual(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    if (IsNumeric(a) && IsNumeric(b)) {
        if (IsIntegral(a) && IsIntegral(b))
            return a.toLongLong() == b.toLongLong();
        if (IsExact(a) && IsExact(b))
            return AsMoney(a) == AsMoney(b);
        return AsDouble(a) == AsDouble(b);
    }
    if (IsDateOrTime(a) && IsDateOrTime(b))
        return AsDateTime(a) == AsDateTime(b);
    if (a.metaType().id() == QMetaType::QString && b.metaType().id() == QMetaType::QString)
        return a.toString() == b.toString();
    return a == b;
}

// The entries of comma text: commas and blanks separate, double quotes group (a doubled quote inside
// stands for one).

}  // namespace

// --- generators ----------------------------------------------------------------------------------

QString GeneratorName(const QString& keyField, bool ascending) {
    // The two directions use separate generators and so keep separate positions: for MEMBER_ID,
    // ascending keys use MEMBER_ID and descending ones MEMBER_ID_GEN.
    QString key = PlainSqlIdentifier(keyField);
    return ascending ? key : QStringLiteral("%1_GEN").arg(key);
}

bool GeneratorExists(const QString& alias, const QString& generatorName) {
    // Firebird stores unquoted names in upper case, so the name is raised before the lookup; the
    // name read back may be padded with blanks and is trimmed below.
    QString name = generatorName.trimmed().toUpper();
    auto query = QueryOn(alias, QStringLiteral("select r.RDB$GENERATOR_NAME from RDB$GENERATORS r "
                                               "where r.RDB$GENERATOR_NAME = :GENERATOR_NAME"));
    query->Params()[0].SetAsString(name);
    query->Open();
    QVariant found = FirstColumn(*query);
    return found.isValid() && found.toString().trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

// Sets the position whether or not the generator existed. The next draw steps on from it: after 0,
// an ascending draw gives 1 and a descending one -1.
void SetGenerator(const QString& alias, const QString& keyField, int value, bool ascending) {
    QString name = GeneratorName(keyField, ascending);
    if (!GeneratorExists(alias, name)) {
        try {
            QueryOn(alias, QStringLiteral("CREATE GENERATOR %1").arg(name))->ExecSQL(true);
        } catch (const std::exception&) {
            // Another workstation may have created it a moment ago; setting it below tells.
        }
    }
    // DDL takes no parameters; the value is an integer and the name a checked identifier.
    QueryOn(alias, QStringLiteral("SET GENERATOR %1 TO %2").arg(name).arg(value))->ExecSQL(true);
}

namespace {

// The draw as a query of its own: a missing generator is made and started at 0; an existing one keeps
// its position whatever else went wrong, so a passing fault never sets it back.
int DrawWithOwnQuery(const QString& alias, const QString& keyField, bool ascending, const QString& sql) {
    QString name = GeneratorName(keyField, ascending);
    auto query = QueryOn(alias, sql);
    try {
        query->Open();
    } catch (const std::exception&) {
        // If the generator is there, the failure had another cause and goes to the caller;
        // resetting it to 0 would hand out old keys again.
        if (GeneratorExists(alias, name))
            throw;
        SetGenerator(alias, keyField, 0, ascending);
        query->Close();
        query->Open();
    }
    return FirstColumn(*query).toInt();
}

}  // namespace

int NextGeneratorValue(const QString& alias, const QString& keyField, bool ascending) {
    QString name = GeneratorName(keyField, ascending);
    QString sql = QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE")
                      .arg(name, ascending ? QStringLiteral("1") : QStringLiteral("-1"));
    {
        // The inner block gives the kept query back before the fallback runs. On success the value
        // is read before the destructor closes the query.
        TDrawQuery kept(alias, sql);
        try {
            kept->Open();
            return FirstColumn(*kept).toInt();
        } catch (const std::exception&) {
            // The kept statement may still hold a generator another attachment dropped: it lets go
            // of it, and the draw runs as before on a statement of its own.
            kept->Close();
            kept->Unprepare();
        }
    }
    return DrawWithOwnQuery(alias, keyField, ascending, sql);
}

// --- keys in use ----------------------------------------------------------------------------------

bool KeyExists(const QString& alias, const QString& tableName, const QString& keyField, int value) {
    QString key = PlainSqlIdentifier(keyField);
    QString table = PlainSqlIdentifier(tableName);
    TDrawQuery query(alias, QStringLiteral("select %1 from %2 where %1 = :KEY_VALUE").arg(key, table));
    OpenWithIntegerParam(*query, value);
    QVariant found = FirstColumn(*query);
    return found.isValid() && found.toLongLong() == value;
}

// Returns the value itself when it is free, leaving the generator alone. Otherwise it follows the
// unbroken run: from 7 with keys 7, 8 and 10 in use, 8 matches, 9 doesn't meet 10, and 9 is the
// answer.
int FirstFreeKeyAbove(const QString& alias, const QString& tableName, const QString& keyField, int value) {
    auto query = KeysFrom(alias, tableName, keyField, value, true);
    QVariant first = FirstColumn(*query);
    if (!first.isValid() || first.toLongLong() != value)
        return value;
    int candidate = value;
    for (;;) {
        query->Next();
        ++candidate;
        if (query->Eof() || query->Fields()[0]->Value().toLongLong() != candidate)
            break;
    }
    query->Close();
    // Moves the generator to the key handed out, so later draws start beyond the run and don't
    // walk it again.
    SetGenerator(alias, keyField, candidate, true);
    return candidate;
}

// The mirror of FirstFreeKeyAbove for descending keys: from -3 with -3, -4 and -6 in use, last
// moves to -4, the next row isn't -5, and -5 is returned.
int FirstFreeKeyBelow(const QString& alias, const QString& tableName, const QString& keyField, int value) {
    auto query = KeysFrom(alias, tableName, keyField, value, false);
    QVariant first = FirstColumn(*query);
    qint64 last = first.isValid() ? first.toLongLong() : 0;
    if (last != value)
        return value;
    for (;;) {
        query->Next();
        if (query->Eof() || query->Fields()[0]->Value().toLongLong() != last - 1)
            break;
        --last;
    }
    query->Close();
    int result = int(last - 1);
    SetGenerator(alias, keyField, result, false);
    return result;
}

int GetNextGeneratorKey(const QString& alias, const QString& tableName, const QString& keyField, bool ascending) {
    // Both names are checked before the generator moves.
    PlainSqlIdentifier(tableName);
    PlainSqlIdentifier(keyField);
    int value = NextGeneratorValue(alias, keyField, ascending);
    // A drawn value can already be in use when rows were given keys without the generator; the
    // walk then costs more reads but brings the generator past them.
    if (!KeyExists(alias, tableName, keyField, value))
        return value;
    return ascending ? FirstFreeKeyAbove(alias, tableName, keyField, value)
                     : FirstFreeKeyBelow(alias, tableName, keyField, value);
}

std::vector<int> GetNextGeneratorKeys(const QString& alias, const QString& tableName, const QString& keyField,
                                      int count) {
    const QString table = PlainSqlIdentifier(tableName);
    const QString key = PlainSqlIdentifier(keyField);
    std::vector<int> keys;
    if (count <= 0)
        return keys;
    // A single key takes the ordinary path, which also searches on past a used value.
    if (count == 1) {
        keys.push_back(GetNextGeneratorKey(alias, tableName, keyField, true));
        return keys;
    }
    qint64 last = 0;
    bool drawn = false;
    {
        // The step is a parameter, so the SQL text stays the same for any count and one kept
        // statement serves them all; the cast tells the server the parameter's type.
        TDrawQuery kept(alias, QStringLiteral("SELECT GEN_ID(%1, CAST(:STEP AS INTEGER)) FROM RDB$DATABASE")
                                   .arg(GeneratorName(keyField, true)));
        try {
            OpenWithIntegerParam(*kept, count);
            last = FirstColumn(*kept).toLongLong();
            drawn = true;
        } catch (const std::exception&) {
            // A missing generator (or one another attachment dropped): the single draws make it anew.
            kept->Close();
            kept->Unprepare();
        }
    }
    if (!drawn) {
        // Each of these draws finds a free key, so this path returns exactly count keys, while the
        // block draw below may return fewer.
        for (int i = 0; i < count; ++i)
            keys.push_back(GetNextGeneratorKey(alias, tableName, keyField, true));
        return keys;
    }
    // The generator returns the end of the block: with 110 drawn for a count of 5, the keys are
    // 106 to 110.
    const qint64 first = last - count + 1;
    std::vector<qint64> used;
    {
        // The order is needed by the merge below, which goes through both sequences once.
        TDrawQuery query(alias, QStringLiteral("select %1 from %2 where %1 between :FIRST_KEY and :LAST_KEY order by %1")
                                    .arg(key, table));
        query->Params()[0].SetAsInteger(int(first));
        query->Params()[1].SetAsInteger(int(last));
        query->Open();
        for (; !query->Eof(); query->Next())
            used.push_back(query->Fields()[0]->Value().toLongLong());
    }
    keys.reserve(size_t(count));
    auto next = used.begin();
    for (qint64 value = first; value <= last; ++value) {
        // With 107 and 109 in use out of 106 to 110, the result is 106, 108 and 110. If the whole
        // block is in use the result is empty; no further draw is made to fill it up.
        while (next != used.end() && *next < value)
            ++next;
        if (next != used.end() && *next == value)
            continue;
        keys.push_back(int(value));
    }
    return keys;
}

// --- random keys ----------------------------------------------------------------------------------

int RandomKey() {
    // A source that was set takes precedence, and its values are passed on without a range check;
    // setting an empty function brings the engine back.
    if (RandomKeySource())
        return RandomKeySource()();
    // Both ends are included, so a draw can give 0 and at most one less than the largest 32-bit
    // integer.
    std::uniform_int_distribution<int> draw(0, RandomKeyLimit);
    return draw(ClockSeededEngine());
}

void SetRandomKeySource(std::function<int()> source) { RandomKeySource() = std::move(source); }

int GetRandomUniqueKey(const QString& alias, const QString& tableName, const QString& keyField) {
    QString table = PlainSqlIdentifier(tableName);
    QString key = PlainSqlIdentifier(keyField);
    auto query = QueryOn(alias, QStringLiteral("SELECT %2 FROM %1 where %2 = :%2").arg(table, key));
    // Must be set before the call below, which refuses a first parameter that isn't an integer.
    query->Params()[0].SetDataType(TFieldType::ftInteger);
    return GuaranteeUniqueKeyValue(query.get(), tableName, keyField);
}

int GuaranteeUniqueKeyValue(TQuery* searchQuery, const QString& tableName, const QString& keyField) {
    return GuaranteeUniqueKeyValueWith(searchQuery, tableName, keyField, QStringLiteral(" = :"));
}

int GuaranteeUniqueKeyValue(TLiteQuery* searchQuery, const QString& tableName, const QString& keyField) {
    return GuaranteeUniqueKeyValueWith(searchQuery, tableName, keyField, QStringLiteral(" =:"));
}

int PostWithRandomKey(TField* field) {
    if (!field)
        throw std::runtime_error("No Field");
    TDataSet* dataSet = field->DataSet();
    if (!dataSet)
        throw std::runtime_error("Field must have Dataset");
    if (dataSet->State() != dsInsert)
        throw std::runtime_error("Record must be in Insert mode");
    // A data set that writes each post back at once drops the refused record; it is inserted anew
    // with the same values before the next attempt.
    std::vector<TSavedFieldValue> saved = SaveRecord(*dataSet, field);
    for (int attempt = 1;; ++attempt) {
        // If the data set is still inserting after the refusal, the record is intact and just
        // needs another key.
        if (dataSet->State() != dsInsert) {
            dataSet->Insert();
            RestoreRecord(saved);
        }
        // A nonzero key the caller has set is tried first as it stands; from the second attempt on
        // it is replaced by a random one.
        if (attempt > 1 || field->AsInteger() == 0)
            field->SetAsInteger(RandomKey());
        try {
            dataSet->Post();
            return field->AsInteger();
        } catch (const std::exception& e) {
            // Only a key violation is worth another key. Other errors, and the fourth violation,
            // go to the caller with the original exception.
            if (!IsKeyViolation(e) || attempt >= RandomKeyPostAttempts)
                throw;
        }
    }
}

// --- helpers --------------------------------------------------------------------------------------

bool FieldValuesEqual(const TField* field1, const TField* field2) {
    if (!field1 || !field2)
        return false;
    // Blob contents are compared only when both fields are memos; any other pair with a blob in it
    // gives true without a look at the contents.
    if (field1->IsBlob() || field2->IsBlob()) {
        if (field1->DataType() == TFieldType::ftMemo && field2->DataType() == TFieldType::ftMemo)
            return field1->AsString() == field2->AsString();
        return true;
    }
    return ValuesEqual(field1->Value(), field2->Value());
}

// The query is returned unopened and belongs to the caller.
std::unique_ptr<TQuery> CreateQuery(bool requestLive, const QString& databaseName, const QString& sqlText) {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName(databaseName);
    query->SetRequestLive(requestLive);
    query->SetSQLText(sqlText);
    return query;
}

QString DateTimeText(const QDateTime& value) {
    // Midnight is shown as a date alone: March 5, 2024 at 00:00:00 gives "3/5/2024", at 14:07:09
    // "3/5/2024 14:07:09".
    return value.toString(DateFormatText + u' ' + TimeFormatText).replace(QStringLiteral(" 00:00:00"), QString());
}

QString DateText(const QDateTime& value) { return value.toString(DateFormatText); }

QString DateText(const QDate& value) { return value.toString(DateFormatText); }

// Cuts at the first dot: "A.B.C" gives "A" here and "B.C" from TextAfterDot. Without a dot both
// return the whole text.
QString TextBeforeDot(const QString& text) {
    qsizetype dot = text.indexOf(u'.');
    return dot < 0 ? text : text.left(dot);
}

QString TextAfterDot(const QString& text) {
    qsizetype dot = text.indexOf(u'.');
    return dot < 0 ? text : text.mid(dot + 1);
}

bool IsInCommaList(const QString& text, const QString& list) {
    // Whole entries are compared, ignoring case: "ab" is found in "X,AB" but not in "ABC".
    return SplitCommaText(list).contains(text, Qt::CaseInsensitive);
}

// The range test comes before the shift, since shifting a 32-bit value by a negative count or by
// 32 or more is undefined in C++. Bits count from 0: the value 8 has bit 3 set.
bool BitIsSet(uint32_t value, int bit) { return bit >= 0 && bit < 32 && (value & (uint32_t(1) << bit)) != 0; }

void SetBit(uint32_t& value, int bit) {
    // A bit outside 0 to 31 leaves the value unchanged.
    if (bit >= 0 && bit < 32)
        value |= uint32_t(1) << bit;
}
