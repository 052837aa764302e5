#pragma once
// The numbers that people see (grievance, book, receipt, transaction and import numbers) follow an
// office's own numbering, kept in GENERATOR_NUM, GENERATOR_RANGE and GENERATOR_REUSE: per generator
// code one or more ranges, each drawn from a Firebird generator through a stored procedure, stepped
// by an interval, limited by a last value or a date, optionally restarted when used up, and shown
// through a pattern. Numbers drawn and then not used can be cancelled and, where the code says so,
// are handed out again before new ones.
//
// Two workstations never get the same number: a draw is one transaction (the caller's when one is
// open, else its own) that locks the range row it draws from, so a concurrent draw from the same range
// waits its turn (its own transaction is tried again), and the generators themselves only move forward
// atomically. Procedure and generator names from the tables are plain identifiers that must exist in
// the database; values travel as parameters.
#include "db/DbExport.h"
#include "db/access/NoBDEDatabase.h"
#include "platform/data/DatabaseError.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

class TDataSet;
class TtvnDatabase;
class FbTransaction;

// The program's application connection; the main window assigns it when it is first shown. The plain
// routines below draw through its update connection.
extern OSTRIVO_DB_EXPORT TtvnDatabase* AppDB;

// The next number of the code: a cancelled one first when the code reuses numbers, else the next of
// its first usable range, formatted by the range's pattern (with today's date when UseDate).
OSTRIVO_DB_EXPORT void GetNextNumberReusingCancelled(const QString& code, bool UseDate, QString& number);
// Appends Count numbers of the code to DataSet (a client data set with one text field), one row each:
// the numbers Count single draws would give, each range's generator advanced by its interval per
// number. A range whose interval is 0 is refused by both draws.
OSTRIVO_DB_EXPORT void GetNextGeneratedNumbers(const QString& code, TDataSet& DataSet, int Count);
// Records the value as cancelled when the code reuses numbers; otherwise nothing.
OSTRIVO_DB_EXPORT void CancelGeneratedNumber(const QString& code, const QString& value);
// Records the first field of every row of DataSet as cancelled when the code reuses numbers.
OSTRIVO_DB_EXPORT void CancelGeneratedNumbers(const QString& code, TDataSet& DataSet);
// The number through a pattern: empty gives the plain number; with UseDate a pattern holding date or
// time letters is applied as a number pattern and then as a date pattern with today's date (quoted
// text stays literal through both); otherwise as a number pattern only.
OSTRIVO_DB_EXPORT QString FormatGeneratedNumber(const QString& Pattern, qint64 Number, bool UseDate);
// The same on a given date (for the generator editor's sample and for tests).
OSTRIVO_DB_EXPORT QString FormatGeneratedNumberOn(const QString& Pattern, qint64 Number, bool UseDate, const QDate& today);

// Setting a next number found that another workstation drew numbers since it was read, up to and
// beyond the number asked for.
class OSTRIVO_DB_EXPORT ENumberTakenMeanwhile : public EDatabaseError {
public:
    ENumberTakenMeanwhile(const QString& message, qint64 lastDrawn) : EDatabaseError(message), LastDrawn(lastDrawn) {}
    qint64 LastDrawn;
};

// The routines above, bound to one connection. The plain routines use one bound to AppDB; code that
// works on another connection makes its own.
class OSTRIVO_DB_EXPORT TNumberGenerator {
public:
    explicit TNumberGenerator(TDatabase& database);

    TDatabase& Database() const { return database_; }

    QString GetNextNumberReusingCancelled(const QString& code, bool useDate);
    void GetNextGeneratedNumbers(const QString& code, TDataSet& dataSet, int count);
    void CancelGeneratedNumber(const QString& code, const QString& value);
    void CancelGeneratedNumbers(const QString& code, TDataSet& dataSet);

    // The generator's current value (the last number drawn from it).
    qint64 CurrentValue(const QString& generatorName);
    // Moves the generator so that the next number drawn from it is `nextNumber`. Every number range
    // that draws from the generator is locked first, so no draw runs between the check and the move.
    // When the generator no longer holds `valueWhenRead` (numbers were drawn since the next number
    // was read) and `nextNumber` is not past the last number drawn, nothing changes and
    // ENumberTakenMeanwhile is raised: moving back there would hand those numbers out again. Runs in
    // the connection's open transaction, else in one of its own.
    void SetNextNumber(const QString& generatorName, qint64 valueWhenRead, qint64 nextNumber);
    // The locks and the check of SetNextNumber without the move: inside the caller's open
    // transaction the ranges stay locked until it ends, so a SetNextNumber later in it cannot be
    // refused. Lets a rule check every number before it writes anything.
    void CheckNextNumber(const QString& generatorName, qint64 valueWhenRead, qint64 nextNumber);

    // How often a draw that met a concurrent draw's lock is tried again in a transaction of its own
    // (inside the caller's transaction the conflict goes to the caller at once).
    int ConflictRetries = 20;

    struct TRange {
        int RangeID = 0;
        QString GeneratorProc;
        QString GeneratorName;
        qint64 Interval = 1;
        qint64 First = 0;
        std::optional<qint64> Last;
        QDate DisableDate;
        bool RestartAtBlockEnd = false;
        QString Pattern;
    };

private:
    bool LookUpCodeReuses(FbTransaction& transaction, const QString& code);
    std::vector<TRange> ActiveRanges(FbTransaction& transaction, const QString& code);
    // Takes the range row's lock; false when the range is no longer active.
    bool LockRange(FbTransaction& transaction, const QString& code, const TRange& range);
    qint64 RunRangeProc(FbTransaction& transaction, const TRange& range, qint64 n);
    void RestartRange(FbTransaction& transaction, const TRange& range);
    void MarkUsedUp(FbTransaction& transaction, const QString& code, const TRange& range);
    std::optional<QString> TakeReusedNumber(FbTransaction& transaction, const QString& code);
    void InsertCancelled(FbTransaction& transaction, const QString& code, const QStringList& values);
    QString CheckedProcedureName(FbTransaction& transaction, const QString& name);
    QString CheckedGeneratorName(FbTransaction& transaction, const QString& name);
    void LockCheckAndMove(const QString& generatorName, qint64 valueWhenRead, qint64 nextNumber, bool move);
    // Locks every range row that draws from the generator, waiting out a concurrent draw.
    void LockGeneratorRanges(FbTransaction& transaction, const QString& generator);
    // Runs work in the connection's transaction or in its own, trying again on lock conflicts.
    template <class Work>
    void Draw(Work&& work);

    TDatabase& database_;
};
