/*
 * Draws formatted numbers from the ranges in GENERATOR_RANGE and takes back cancelled numbers for
 * codes that reuse them. A draw looks up the code, tries a cancelled number first, then walks the
 * active ranges by RANGE_ID: it locks the range's row, steps the generator through the range's
 * stored procedure and judges the value. Firebird does not undo generator moves on rollback, so
 * the row lock has to come before them. SetNextNumber and CheckNextNumber take the same row locks
 * to keep draws away. The plain routines share one TNumberGenerator built on AppDB, which must be
 * assigned first.
 */
#include "db/writing/tvnNumberGenerator.h"

#include "db/access/KeptQueries.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/SqlIdentifier.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

#include <QDateTime>
#include <QStringList>
#include <QThread>
#include <memory>

// Needed by the plain routines alone, which throw while it is null; a TNumberGenerator works on
// the database given to its constructor.
TtvnDatabase* AppDB = nullptr;

namespace {

// Usable: the value may be handed out. UsedUp: the range's row is to be closed. Restart: the
// generator goes back to the range's first value.
enum class TRangeState { Usable, UsedUp, Restart };

bool FirstCharIsT(const QVariant& value) {
    // "T", "true" and " t" all count as set; a null or empty value counts as not set.
    const QString text = value.toString().trimmed();
    return !text.isEmpty() && text.front().toUpper() == u'T';
}

// Whether v lies beyond the range's last value, in the range's direction (an interval below 1 counts
// down).
bool PassedLast(const TNumberGenerator::TRange& range, qint64 v) {
    // The last value itself still belongs to the range: with Last 100 and interval 5, 100 is given
    // and 105 is past; with Last 10 and interval -5, 10 is given and 5 is past. A range without
    // Last has no end.
    return range.Last && (range.Interval < 1 ? v < *range.Last : v > *range.Last);
}

// Whether a range can give v, must be closed, or restarts at its first value.
TRangeState StateFor(const TNumberGenerator::TRange& range, qint64 v, const QDate& today) {
    // The disable date counts from that day on and is tested first, so a range that would restart
    // is closed as well once its date has come.
    if (range.DisableDate.isValid() && today >= range.DisableDate)
        return TRangeState::UsedUp;
    if (PassedLast(range, v))
        return range.RestartAtBlockEnd ? TRangeState::Restart : TRangeState::UsedUp;
    return TRangeState::Usable;
}

// A range that does not step would hand out one number again and again.
void RequireStep(const QString& code, const TNumberGenerator::TRange& range) {
    if (range.Interval == 0)
        throw EDatabaseError(QStringLiteral("Range %1 of generator code %2 has the interval 0, so every number it "
                                            "gave would be the same.")
                                 .arg(range.RangeID)
                                 .arg(code));
}

bool IsLockConflict(const EDBEngineError& e) {
    // EDBEngineError is what Draw catches, and its server code is classified here to tell a
    // conflict worth repeating from other failures.
    return FbError::Classify({e.GdsCode()}) == FbErrorKind::LockConflict;
}

// Every draw runs the same few statements; they stay prepared on the connection between draws.
FbStatement& KeptStatement(TDatabase& database, FbTransaction& transaction, const QString& sql) {
    return database.KeptQueries().Statement(database.Attachment(), transaction, sql);
}

// The first column of the first row of a select; invalid when there is no row.
QVariant ScalarOf(TDatabase& database, FbTransaction& transaction, const QString& sql,
                  const std::vector<QVariant>& params) {
    // Reads one row at most. The GEN_ID selects and the range procedures run through here too, so
    // a call whose result is ignored can still move a generator.
    FbCursor cursor = KeptStatement(database, transaction, sql).OpenCursor(transaction, params);
    std::vector<QVariant> row;
    if (!cursor.Fetch(row) || row.empty())
        return {};
    return row.front();
}

// Built on first use and kept for later calls, together with the database it was built for.
std::unique_ptr<TNumberGenerator> unitGenerator;
TDatabase* unitGeneratorDatabase = nullptr;

TNumberGenerator& PreparedUnitGenerator() {
    if (!AppDB)
        throw EDatabaseError(QStringLiteral("Must assign AppDB vbl in tvnNumberGenerator unit"));
    // The update database is preferred where AppDB has one. The comparison below replaces the kept
    // generator when AppDB or its update database has changed, since the old one holds a reference
    // to the former database.
    TDatabase* database = AppDB->UpdateDataBase() ? AppDB->UpdateDataBase() : AppDB;
    if (!unitGenerator || unitGeneratorDatabase != database) {
        unitGenerator = std::make_unique<TNumberGenerator>(*database);
        unitGeneratorDatabase = database;
    }
    return *unitGenerator;
}

}  // namespace

// --- formatting

QString FormatGeneratedNumberOn(const QString& Pattern, qint64 Number, bool UseDate, const QDate& today) {
    // Without a pattern the number comes out as plain digits, whatever UseDate says.
    if (Pattern.isEmpty())
        return QString::number(Number);
    static const char* const dateLetters[] = {"YYYY", "YY", "M", "D", "C", "T", "H", "N", "S"};
    // The letters are looked for in either case and also inside quoted text. A hit there merely
    // sends the pattern through the second pass, where the restored quotes keep the text literal.
    const QString upper = Pattern.toUpper();
    bool hasDateLetters = false;
    for (const char* letters : dateLetters)
        hasDateLetters = hasDateLetters || upper.contains(QLatin1String(letters));
    if (!UseDate || !hasDateLetters)
        return FormatNumberPattern(Pattern, double(Number));
    // The number formatting drops the quotes of literal text; a line feed before each quote survives it
    // and becomes a quote again, so the same text stays literal through the date formatting.
    QString marked;
    // Example: the pattern "T"000 with number 7. Each quote gets a line feed before it, the number
    // pass leaves line feed, T, line feed, 007, and the replacement makes 'T'007 of it, so the
    // date pass sees a literal T. Double quotes come back as single ones.
    for (QChar ch : Pattern) {
        if (ch == u'"' || ch == u'\'')
            marked += u'\n';
        marked += ch;
    }
    QString numbered = FormatNumberPattern(marked, double(Number));
    numbered.replace(u'\n', u'\'');
    // The day is passed with midnight as its time, so time parts of a pattern do not show the time
    // of the draw.
    return FormatDateTimePattern(numbered, QDateTime(today, QTime(0, 0), Qt::UTC));
}

QString FormatGeneratedNumber(const QString& Pattern, qint64 Number, bool UseDate) {
    // Takes the date at the moment of the call. The draws use FormatGeneratedNumberOn instead,
    // with one date read at their start, so a draw that crosses midnight does not mix two days.
    return FormatGeneratedNumberOn(Pattern, Number, UseDate, QDate::currentDate());
}

// --- the plain routines

void GetNextNumberReusingCancelled(const QString& code, bool UseDate, QString& number) {
    // If the draw throws, the caller's string keeps its earlier value.
    number = PreparedUnitGenerator().GetNextNumberReusingCancelled(code, UseDate);
}

void GetNextGeneratedNumbers(const QString& code, TDataSet& DataSet, int Count) {
    PreparedUnitGenerator().GetNextGeneratedNumbers(code, DataSet, Count);
}

void CancelGeneratedNumber(const QString& code, const QString& value) {
    PreparedUnitGenerator().CancelGeneratedNumber(code, value);
}

void CancelGeneratedNumbers(const QString& code, TDataSet& DataSet) {
    PreparedUnitGenerator().CancelGeneratedNumbers(code, DataSet);
}

// --- TNumberGenerator

TNumberGenerator::TNumberGenerator(TDatabase& database) : database_(database) {}

// Runs work in a transaction and, where the transaction is its own, starts it over after a lock
// conflict. Work may therefore run several times and must reset the variables it captured before
// it fills them.
template <class Work>
void TNumberGenerator::Draw(Work&& work) {
    // Inside a caller's transaction the work runs once: repeating it would need that transaction
    // rolled back, which is the caller's decision. A conflict goes straight to the caller.
    if (database_.InTransaction()) {
        database_.RunInTransaction(work);
        return;
    }
    // The waits grow by 10 ms: 10 after the first conflict, 20 after the second. If
    // ConflictRetries were 3, work would run at most four times with 60 ms of waiting in all.
    for (int attempt = 0;; ++attempt) {
        try {
            database_.RunInTransaction(work);
            return;
        } catch (const EDBEngineError& e) {
            // Another workstation is drawing from the same range: its transaction is short.
            if (attempt >= ConflictRetries || !IsLockConflict(e))
                throw;
            QThread::msleep(unsigned(10 + 10 * attempt));
        }
    }
}

QString TNumberGenerator::GetNextNumberReusingCancelled(const QString& code, bool useDate) {
    QString number;
    const QDate today = QDate::currentDate();
    const QString noRange = QStringLiteral("No Ranges are active for Generator Code ") + code;
    bool noRangeLeft = false;
    Draw([&](FbTransaction& transaction) {
        // Draw may repeat this work, so what a failed attempt left behind is cleared first.
        number.clear();
        noRangeLeft = false;
        if (LookUpCodeReuses(transaction, code)) {
            if (std::optional<QString> reused = TakeReusedNumber(transaction, code)) {
                // A reused number is text that was already formatted when first given; it is
                // trimmed but not put through the pattern again, and useDate has no effect on it.
                number = reused->trimmed();
                return;
            }
        }
        std::vector<TRange> ranges = ActiveRanges(transaction, code);
        if (ranges.empty())
            throw EDatabaseError(noRange);
        for (const TRange& range : ranges) {
            // False when another draw closed the range after ActiveRanges read it; the next range
            // is tried.
            if (!LockRange(transaction, code, range))
                continue;
            RequireStep(code, range);
            // The procedure is asked to step by one interval and its answer is the candidate: from
            // 10 with interval 5 it is expected to be 15. The generator has moved even if the
            // value turns out to be past the end.
            qint64 v = RunRangeProc(transaction, range, range.Interval);
            TRangeState state = StateFor(range, v, today);
            if (state == TRangeState::UsedUp) {
                try {
                    MarkUsedUp(transaction, code, range);
                } catch (const FbError&) {
                    // Not closing the range only costs the next draw the same detour.
                }
                continue;
            }
            // With First 1, Last 99 and interval 1, the step to 100 is past the end: the generator
            // is set back to 1, this draw gives 1 and the next one steps to 2.
            if (state == TRangeState::Restart) {
                RestartRange(transaction, range);
                v = range.First;
            }
            number = FormatGeneratedNumberOn(range.Pattern, v, useDate, today);
            return;
        }
        // The ranges just found used up stay closed: the failure is raised after the commit.
        noRangeLeft = true;
    });
    if (noRangeLeft)
        throw EDatabaseError(noRange);
    return number;
}

void TNumberGenerator::GetNextGeneratedNumbers(const QString& code, TDataSet& dataSet, int count) {
    // Collected here first and written to the data set only after Draw has returned.
    QStringList numbers;
    const QDate today = QDate::currentDate();
    const QString noRange = QStringLiteral("No Ranges are active for Generator_Code ") + code;
    Draw([&](FbTransaction& transaction) {
        numbers.clear();
        if (LookUpCodeReuses(transaction, code)) {
            // At most one cancelled number is used, as the first of the batch; the others come
            // from the ranges.
            if (std::optional<QString> reused = TakeReusedNumber(transaction, code))
                numbers << reused->trimmed();
        }
        std::vector<TRange> ranges = ActiveRanges(transaction, code);
        if (ranges.empty())
            throw EDatabaseError(noRange);
        // The loop stays on one range until it is closed or gives nothing more. locked remembers
        // that its row lock is already held, so the lock is taken once per range, and emptyPasses
        // starts again with each newly locked range.
        size_t index = 0;
        bool locked = false;
        int emptyPasses = 0;
        while (numbers.size() < count) {
            // Thrown inside the work when the ranges cannot fill the batch, so the data set never
            // receives part of one.
            if (index >= ranges.size())
                throw EDatabaseError(noRange);
            const TRange& range = ranges[index];
            if (!locked) {
                if (!LockRange(transaction, code, range)) {
                    ++index;
                    continue;
                }
                locked = true;
                emptyPasses = 0;
            }
            // The numbers a run of single draws would give: each one interval past the last, the
            // generator left at the last one taken. The range's lock keeps them ours in between.
            RequireStep(code, range);
            // A step of 0 reads the generator without moving it. Example: it stands at 10,
            // interval 5, Last 20, three numbers wanted. 15 and 20 are taken, 25 is past the end,
            // takenHere is 2.
            qint64 v = RunRangeProc(transaction, range, 0) + range.Interval;
            qint64 takenHere = 0;
            while (numbers.size() < count && !PassedLast(range, v)) {
                numbers << FormatGeneratedNumberOn(range.Pattern, v, false, today);
                v += range.Interval;
                ++takenHere;
            }
            // Moves the generator over the whole run in one call: in the example by 2 * 5, from 10
            // to 20, the last number taken. With nothing taken the step is 0 and it stays put.
            RunRangeProc(transaction, range, takenHere * range.Interval);
            // v is now the first value not taken, so a range whose last number was just handed out
            // is closed or restarted in this same transaction, without waiting for another draw.
            TRangeState state = StateFor(range, v, today);
            bool moveOn = false;
            if (state == TRangeState::UsedUp) {
                MarkUsedUp(transaction, code, range);
                moveOn = true;
            } else {
                // One empty pass is tolerated, because a generator already standing at its end
                // gives nothing until the restart has set it back; a second one moves on to the
                // next range.
                if (state == TRangeState::Restart)
                    RestartRange(transaction, range);
                // A range that gives nothing (even after a restart) would be asked for ever.
                if (takenHere == 0 && (state == TRangeState::Usable || ++emptyPasses > 1))
                    moveOn = true;
            }
            if (moveOn) {
                ++index;
                locked = false;
            }
        }
    });
    // Filling the data set inside the work would append rows again whenever Draw repeats it.
    TField* field = dataSet.FieldCount() > 0 ? dataSet.Fields()[0] : nullptr;
    if (!field)
        throw EDatabaseError(QStringLiteral("The data set for generated numbers has no field."));
    for (const QString& number : numbers) {
        dataSet.Append();
        dataSet.Fields()[0]->SetAsString(number);
        dataSet.Post();
    }
}

void TNumberGenerator::CancelGeneratedNumber(const QString& code, const QString& value) {
    database_.RunInTransaction([&](FbTransaction& transaction) {
        // For a code that does not reuse numbers the cancelled value is dropped silently; an
        // unknown code raises an error in the lookup.
        if (LookUpCodeReuses(transaction, code))
            InsertCancelled(transaction, code, {value});
    });
}

void TNumberGenerator::CancelGeneratedNumbers(const QString& code, TDataSet& dataSet) {
    database_.RunInTransaction([&](FbTransaction& transaction) {
        // Asked before the data set is touched, so a code without reuse leaves the data set's
        // position alone. Otherwise the loop below leaves it at the end.
        if (!LookUpCodeReuses(transaction, code))
            return;
        QStringList values;
        if (dataSet.FieldCount() > 0) {
            dataSet.First();
            while (!dataSet.Eof()) {
                values << dataSet.Fields()[0]->AsString();
                dataSet.Next();
            }
        }
        InsertCancelled(transaction, code, values);
    });
}

qint64 TNumberGenerator::CurrentValue(const QString& generatorName) {
    qint64 value = 0;
    database_.RunInTransaction([&](FbTransaction& transaction) {
        // A generator name cannot be a parameter and goes into the SQL text, so it is checked
        // against the catalog first. GEN_ID with step 0 reads without moving, and RDB$DATABASE has
        // exactly one row, which makes the select return one value.
        const QString generator = CheckedGeneratorName(transaction, generatorName);
        value = ScalarOf(database_, transaction,
                         QStringLiteral("SELECT GEN_ID(") + generator + QStringLiteral(", 0) FROM RDB$DATABASE"), {})
                    .toLongLong();
    });
    return value;
}

void TNumberGenerator::SetNextNumber(const QString& generatorName, qint64 valueWhenRead, qint64 nextNumber) {
    // The generator is left one below nextNumber, so that a draw with interval 1 gives nextNumber
    // itself. Example: at 53 with nextNumber 60 it moves by 60 - 1 - 53 = 6, to 59.
    LockCheckAndMove(generatorName, valueWhenRead, nextNumber, true);
}

void TNumberGenerator::CheckNextNumber(const QString& generatorName, qint64 valueWhenRead, qint64 nextNumber) {
    // The same test without the move. Its verdict holds while the row locks do, which is why
    // SetNextNumber tests again under its own locks.
    LockCheckAndMove(generatorName, valueWhenRead, nextNumber, false);
}

void TNumberGenerator::LockCheckAndMove(const QString& generatorName, qint64 valueWhenRead, qint64 nextNumber, bool move) {
    Draw([&](FbTransaction& transaction) {
        const QString generator = CheckedGeneratorName(transaction, generatorName);
        // The locks come before the generator is read: a draw in between would make current stale
        // and the difference computed from it wrong.
        LockGeneratorRanges(transaction, generator);
        const QString step =
            QStringLiteral("SELECT GEN_ID(") + generator + QStringLiteral(", CAST(? AS INTEGER)) FROM RDB$DATABASE");
        const qint64 current = ScalarOf(database_, transaction, step, {QVariant(qint64(0))}).toLongLong();
        // Read as 50 and now at 53: 52 is refused and the error carries 53, while 60 passes. If
        // the generator still stands where it was read, any nextNumber passes, a lower one too.
        if (current != valueWhenRead && nextNumber <= current)
            throw ENumberTakenMeanwhile(
                QStringLiteral("Numbers up to %1 have been issued since the next number was read, so %2 cannot be "
                               "the next number: it must be greater than %1.")
                    .arg(current)
                    .arg(nextNumber),
                current);
        // Moving by the difference keeps the value a parameter; the locks keep the ranges' draws away.
        if (move && nextNumber - 1 != current)
            ScalarOf(database_, transaction, step, {QVariant(nextNumber - 1 - current)});
    });
}

void TNumberGenerator::LockGeneratorRanges(FbTransaction& transaction, const QString& generator) {
    // Covers the rows of every code that uses this generator, closed ranges included. Stored names
    // are compared trimmed and in upper case. A generator that no range uses updates no row, which
    // is not an error.
    FbStatement& statement = KeptStatement(database_, transaction,
                                           QStringLiteral("UPDATE GENERATOR_RANGE SET ACTIVE_RANGE = ACTIVE_RANGE "
                                                          "WHERE UPPER(TRIM(GENERATOR_NAME)) = ?"));
    // Repeats just the statement, within the same transaction, so waiting for a draw also works
    // inside a caller's transaction, where Draw itself does not retry.
    for (int attempt = 0;; ++attempt) {
        try {
            statement.Execute(transaction, {generator});
            return;
        } catch (const FbError& e) {
            // A draw holds the range for its short transaction; read committed sees its end.
            if (attempt >= ConflictRetries || e.Kind() != FbErrorKind::LockConflict)
                throw;
            QThread::msleep(unsigned(10 + 10 * attempt));
        }
    }
}

// --- the tables

bool TNumberGenerator::LookUpCodeReuses(FbTransaction& transaction, const QString& code) {
    FbStatement& statement = KeptStatement(
        database_, transaction, QStringLiteral("SELECT REUSE_DISCARDS FROM GENERATOR_NUM WHERE GENERATOR_CODE = ?"));
    FbCursor cursor = statement.OpenCursor(transaction, {code});
    std::vector<QVariant> row;
    // Draws and cancellations both start with this lookup, so an unknown code fails here before a
    // number is taken or stored.
    if (!cursor.Fetch(row))
        throw EDatabaseError(QStringLiteral("Generator code ") + code + QStringLiteral(" not found"));
    return FirstCharIsT(row.at(0));
}

std::vector<TNumberGenerator::TRange> TNumberGenerator::ActiveRanges(FbTransaction& transaction,
                                                                     const QString& code) {
    // Takes no locks: the list is what was active when read, and LockRange tests each range again.
    // The order by RANGE_ID decides which range is used up first.
    FbStatement& statement = KeptStatement(
        database_, transaction,
        QStringLiteral("SELECT RANGE_ID, GENERATOR_PROC, GENERATOR_NAME, INTERVAL, FIRST, LAST, DISABLE_DATE, "
                       "RESTART_AT_BLOCK_END, PATTERN FROM GENERATOR_RANGE "
                       "WHERE GENERATOR_CODE = ? AND ACTIVE_RANGE = 'T' ORDER BY RANGE_ID"));
    FbCursor cursor = statement.OpenCursor(transaction, {code});
    std::vector<TRange> ranges;
    std::vector<QVariant> row;
    while (cursor.Fetch(row)) {
        // A fresh range for each row, so an end or disable date of one row cannot carry over to
        // the next.
        TRange range;
        range.RangeID = row[0].toInt();
        range.GeneratorProc = row[1].toString().trimmed();
        range.GeneratorName = row[2].toString().trimmed();
        // A null interval reads as 0, which RequireStep later refuses.
        range.Interval = row[3].toLongLong();
        range.First = row[4].toLongLong();
        // A null LAST leaves Last without a value, and PassedLast then never reports the end.
        if (row[5].isValid() && !row[5].isNull())
            range.Last = row[5].toLongLong();
        if (row[6].isValid() && !row[6].isNull())
            range.DisableDate = row[6].metaType().id() == QMetaType::QDateTime ? row[6].toDateTime().date()
                                                                               : row[6].toDate();
        range.RestartAtBlockEnd = FirstCharIsT(row[7]);
        // Unlike the two names above, the pattern is not trimmed, since blanks can be part of the
        // number's text.
        range.Pattern = row[8].toString();
        ranges.push_back(range);
    }
    return ranges;
}

bool TNumberGenerator::LockRange(FbTransaction& transaction, const QString& code, const TRange& range) {
    // An update that changes nothing takes the row's lock until the draw's transaction ends.
    FbStatement& statement =
        KeptStatement(database_, transaction,
                      QStringLiteral("UPDATE GENERATOR_RANGE SET ACTIVE_RANGE = ACTIVE_RANGE "
                                     "WHERE GENERATOR_CODE = ? AND RANGE_ID = ? AND ACTIVE_RANGE = 'T'"));
    // One row means the range is still active and now locked; none means it was closed or removed
    // since it was listed.
    return statement.Execute(transaction, {code, range.RangeID}) == 1;
}

void TNumberGenerator::MarkUsedUp(FbTransaction& transaction, const QString& code, const TRange& range) {
    FbStatement& statement = KeptStatement(
        database_, transaction,
        QStringLiteral("UPDATE GENERATOR_RANGE SET ACTIVE_RANGE = 'F' WHERE GENERATOR_CODE = ? AND RANGE_ID = ?"));
    // The row stays in the table, but ActiveRanges and LockRange both ask for 'T', so later draws
    // pass it by.
    statement.Execute(transaction, {code, range.RangeID});
}

qint64 TNumberGenerator::RunRangeProc(FbTransaction& transaction, const TRange& range, qint64 n) {
    if (range.GeneratorProc.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Generator Stored procedure is missing"));
    // The name becomes part of the SQL text, because a procedure name cannot be a parameter; only
    // n is passed as one.
    const QString procedure = PlainSqlIdentifier(range.GeneratorProc);
    QVariant value;
    try {
        value = ScalarOf(database_, transaction, QStringLiteral("SELECT * FROM ") + procedure + QStringLiteral("(?)"),
                         {QVariant(n)});
    } catch (...) {
        // The catalogue is asked only when the call fails: a procedure that is not there is named as such.
        CheckedProcedureName(transaction, range.GeneratorProc);
        // Reached when the procedure does exist: the first error goes on unchanged, so Draw can
        // still recognize a lock conflict.
        throw;
    }
    if (!value.isValid() || value.isNull())
        throw EDatabaseError(QStringLiteral("Generator Stored procedure ") + procedure +
                             QStringLiteral(" returned no value"));
    return value.toLongLong();
}

void TNumberGenerator::RestartRange(FbTransaction& transaction, const TRange& range) {
    // Moving the generator by the difference keeps the value a parameter; the range's lock keeps every
    // other draw of the range away between the two reads.
    const QString generator = CheckedGeneratorName(transaction, range.GeneratorName);
    const QString step = QStringLiteral("SELECT GEN_ID(") + generator + QStringLiteral(", CAST(? AS INTEGER)) FROM RDB$DATABASE");
    // Example: the generator stands at 100 and First is 1. The step of 0 reads 100, then a step of
    // 1 - 100 = -99 leaves it at 1.
    const qint64 current = ScalarOf(database_, transaction, step, {QVariant(qint64(0))}).toLongLong();
    ScalarOf(database_, transaction, step, {QVariant(range.First - current)});
}

std::optional<QString> TNumberGenerator::TakeReusedNumber(FbTransaction& transaction, const QString& code) {
    FbStatement& statement = KeptStatement(database_, transaction, QStringLiteral("EXECUTE PROCEDURE GET_REUSE(?)"));
    // EXECUTE PROCEDURE hands back its output values directly and not through a cursor. No output
    // or a null means that no cancelled number is available, and the draw goes on to the ranges.
    std::vector<QVariant> out = statement.ExecuteReturning(transaction, {code});
    if (out.empty() || !out.front().isValid() || out.front().isNull())
        return std::nullopt;
    return out.front().toString();
}

void TNumberGenerator::InsertCancelled(FbTransaction& transaction, const QString& code, const QStringList& values) {
    if (values.isEmpty())
        return;
    FbStatement& statement =
        KeptStatement(database_, transaction,
                      QStringLiteral("INSERT INTO GENERATOR_REUSE (GENERATOR_CODE, CANCELLED_VALUE, "
                                     "TIME_CANCELLED) VALUES (?, ?, ?)"));
    for (const QString& value : values) {
        // The time is passed as text with the month first, the order Firebird reads in a date
        // written with slashes. It is taken anew for each value, to the second, so values of one
        // batch can share a time.
        const QString time = QDateTime::currentDateTime().toString(QStringLiteral("M/d/yyyy hh:mm:ss"));
        statement.Execute(transaction, {code, value, time});
    }
}

QString TNumberGenerator::CheckedProcedureName(FbTransaction& transaction, const QString& name) {
    if (name.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Generator Stored procedure is missing"));
    const QString procedure = PlainSqlIdentifier(name);
    // COUNT(*) gives a row even when nothing matches, so a missing procedure shows as 0 and gets
    // an error with its name.
    QVariant found = ScalarOf(database_, transaction,
                              QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?"),
                              {procedure});
    if (found.toInt() == 0)
        throw EDatabaseError(QStringLiteral("Generator Stored procedure ") + procedure + QStringLiteral(" not found"));
    return procedure;
}

QString TNumberGenerator::CheckedGeneratorName(FbTransaction& transaction, const QString& name) {
    // Returns the identifier in the form that was looked up, and callers build their SQL from this
    // result, not from the name they passed in.
    const QString generator = PlainSqlIdentifier(name);
    QVariant found = ScalarOf(database_, transaction,
                              QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"),
                              {generator});
    if (found.toInt() == 0)
        throw EDatabaseError(QStringLiteral("Generator ") + generator + QStringLiteral(" not found"));
    return generator;
}
