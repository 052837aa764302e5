#pragma once
// New row keys, and the small helpers that the SQL data sets, the one-row writer and feature code
// share.
//
// Every transactional table has an integer surrogate key. A key comes from a Firebird generator named
// after the key column (ascending: the column name, step +1; descending: the column name followed by
// "_GEN", step -1) or is a random integer that a select proves free. None of these routines starts or
// ends a transaction: their statements run in whatever transaction the connection has open (or each
// in one of its own when none is). Table, key-column and generator names go into statement text, so
// they must be plain identifiers (letters, digits, "_", "$"); anything else raises EDatabaseError
// before a statement runs.
#include "db/DbExport.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class TField;
class TLiteQuery;
class TQuery;

// How a table or writer gets the keys of new rows.
enum TtvnGeneratorType : uint8_t { gtNoGenerator, gtPositiveGenerator, gtNegativeGenerator, gtRandomGenerator };

// --- generators (`name` is the key column; the generator's name follows from it and the direction)

// The generator's name: the key column in upper case, with "_GEN" appended for the descending one.
OSTRIVO_DB_EXPORT QString GeneratorName(const QString& keyField, bool ascending);
// True when a generator of exactly this name (trimmed, ignoring case) exists.
OSTRIVO_DB_EXPORT bool GeneratorExists(const QString& alias, const QString& generatorName);
// Creates the key column's generator when missing and sets it to `value`.
OSTRIVO_DB_EXPORT void SetGenerator(const QString& alias, const QString& keyField, int value, bool ascending);
// Steps the key column's generator once (+1 or -1) and returns its new value. A missing generator is
// created at 0 first, so a new ascending one yields 1 and a new descending one -1.
OSTRIVO_DB_EXPORT int NextGeneratorValue(const QString& alias, const QString& keyField, bool ascending);

// --- keys in use

OSTRIVO_DB_EXPORT bool KeyExists(const QString& alias, const QString& tableName, const QString& keyField, int value);
// The first key at or above `value` that no row uses; the ascending generator is set to it.
OSTRIVO_DB_EXPORT int FirstFreeKeyAbove(const QString& alias, const QString& tableName, const QString& keyField, int value);
// The first key at or below `value` that no row uses; the descending generator is set to it.
OSTRIVO_DB_EXPORT int FirstFreeKeyBelow(const QString& alias, const QString& tableName, const QString& keyField, int value);
// The next value of the key column's generator, walking past keys the table already uses.
OSTRIVO_DB_EXPORT int GetNextGeneratorKey(const QString& alias, const QString& tableName, const QString& keyField, bool ascending);

// --- random keys

// A random key from 0 to 2147483646.
OSTRIVO_DB_EXPORT int RandomKey();
// Replaces the source of RandomKey (for tests that need to know the keys drawn); an empty function
// restores the clock-seeded one.
OSTRIVO_DB_EXPORT void SetRandomKeySource(std::function<int()> source);

// A random key that no row of the table uses.
OSTRIVO_DB_EXPORT int GetRandomUniqueKey(const QString& alias, const QString& tableName, const QString& keyField);
// A random key for which the search query (its first parameter an integer) finds no row, in up to
// five tries. Without a search query, a query of the first connection of the session looks for the
// key in tableName.keyField. Raises "Random key error in " and the query's name (or the table's)
// when all five tries found a row.
OSTRIVO_DB_EXPORT int GuaranteeUniqueKeyValue(TQuery* searchQuery, const QString& tableName, const QString& keyField);
OSTRIVO_DB_EXPORT int GuaranteeUniqueKeyValue(TLiteQuery* searchQuery, const QString& tableName, const QString& keyField);

// Posts the record being inserted in the key field's data set, keeping a non-zero key on the first
// attempt and drawing a random key otherwise; a key violation leads to another attempt with a new
// random key, up to four attempts in all. Returns the key posted.
OSTRIVO_DB_EXPORT int PostWithRandomKey(TField* field);

// --- helpers

// Whether two fields hold equal values: missing fields never do; blob fields always do, except two
// memos, whose texts compare exactly; other values compare as values (NULL equals only NULL, numbers
// numerically, dates as date-times, text exactly).
OSTRIVO_DB_EXPORT bool FieldValuesEqual(const TField* field1, const TField* field2);

// MessageDlgDefault (caption, text, type, help context, default result, buttons) is the message
// dialog helper's, declared in platform/dialogs/MessageDialogs.h.

// A new query on the connection with the statement, not opened.
OSTRIVO_DB_EXPORT std::unique_ptr<TQuery> CreateQuery(bool requestLive, const QString& databaseName, const QString& sqlText);

// "m/d/yyyy hh:nn:ss", with " 00:00:00" left out, so a value without time reads "m/d/yyyy".
OSTRIVO_DB_EXPORT QString DateTimeText(const QDateTime& value);
// "m/d/yyyy".
OSTRIVO_DB_EXPORT QString DateText(const QDateTime& value);
OSTRIVO_DB_EXPORT QString DateText(const QDate& value);

// The text before / after the first "."; the whole text when it has none.
OSTRIVO_DB_EXPORT QString TextBeforeDot(const QString& text);
OSTRIVO_DB_EXPORT QString TextAfterDot(const QString& text);

// True when `text` is an entry of the comma-separated list, ignoring case. The list reads as comma
// text: commas and blanks separate entries and double quotes group ("New York",Boston).
OSTRIVO_DB_EXPORT bool IsInCommaList(const QString& text, const QString& list);

OSTRIVO_DB_EXPORT bool BitIsSet(uint32_t value, int bit);
OSTRIVO_DB_EXPORT void SetBit(uint32_t& value, int bit);
