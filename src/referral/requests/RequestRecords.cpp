/*
 * Draws request numbers, works out start dates and rates, and copies requests in the database.
 * GetNextRequestID opens a transaction and takes the number either from a database generator or,
 * through NextCounterNumber, from a counter row in OPTION_VALUE. CopyRequestRecord draws its
 * number inside its own transaction scope, so the copy and its number are written together. The
 * remaining methods only read.
 */
#include "referral/requests/RequestRecords.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DatabaseError.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/options/ShellOptions.h"
#include "shell/referral/BookLock.h"

#include <QThread>

namespace {

// This code names both the counter row and the option from which the generator is seeded.
const QString kLastRequestID = QStringLiteral("LastRequestID");

}  // namespace

TRequestRecords::TRequestRecords(TShellContext& context) : context_(context) {}

// Must run inside a transaction, which GetNextRequestID opens. The row is locked first and read
// afterwards; read the other way round, two workstations could get the same number.
int TRequestRecords::NextCounterNumber() {
    TDatabase& db = context_.Database();
    const TSqlParamValues code{{QStringLiteral("CODE"), kLastRequestID}};
    // An update that changes nothing takes the counter row's lock until the request's transaction ends.
    for (int attempt = 1;; ++attempt) {
        try {
            // An update count of 0 means the counter row does not exist yet, so it is created with
            // '0' and the first number drawn is 1.
            if (ExecOne(db, QStringLiteral("update OPTION_VALUE set OPTION_VALUE = OPTION_VALUE where OPTION_CODE = :CODE"), code) == 0)
                ExecOne(db, QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (:CODE, '0')"), code);
            break;
        } catch (const EDBEngineError& e) {
            // Only a lock conflict is worth another attempt; other database errors go straight to
            // the caller.
            if (!TBookLock::IsConflict(e))
                throw;
            if (attempt >= Attempts)
                DatabaseError(QStringLiteral("The request number is being drawn at another workstation. Please try again."));
        }
        // BeforeRetry, when set, replaces the pause. Otherwise the wait grows by 25 ms per
        // attempt, from 25 ms up to 200 ms from the eighth on.
        if (BeforeRetry)
            BeforeRetry(attempt);
        else
            QThread::msleep(unsigned(25 * std::min(attempt, 8)));
    }
    const int last = SelectOne(db, QStringLiteral("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = :CODE"), code)
                         .toString().trimmed().toInt();
    int number = last + 1;
    // Reached when the stored value is -1: numbering then goes on from the highest request. With a
    // maximum of 7300 the number is 7301, and with no requests it is 1.
    if (number == 0)
        number = SelectOne(db, QStringLiteral("select max(JOB_REQUEST_ID) from JOB_REQUEST")).toInt() + 1;
    ExecOne(db, QStringLiteral("update OPTION_VALUE set OPTION_VALUE = :VALUE where OPTION_CODE = :CODE"),
            {{QStringLiteral("VALUE"), QString::number(number)}, {QStringLiteral("CODE"), kLastRequestID}});
    return number;
}

int TRequestRecords::GetNextRequestID() {
    TDatabase& db = context_.Database();
    TTransactionScope scope(db);
    int number = 0;
    if (context_.Options().IsOn(QStringLiteral("UseRequestIDGenerator"))) {
        // A generator still at 0 is seeded one past LastRequestID, as a newly made one would be.
        if (SelectOne(db, QStringLiteral("select gen_id(JOB_REQUEST_ID, 0) from RDB$DATABASE")).toLongLong() == 0) {
            const int seed = context_.Options().IntValue(kLastRequestID) + 1;
            // The step is a number of our own; the server takes no parameter for it.
            SelectOne(db, QStringLiteral("select gen_id(JOB_REQUEST_ID, %1) from RDB$DATABASE").arg(seed));
        }
        // Generators stand outside transactions, so a number drawn here is not given back by a
        // rollback and may leave a gap.
        number = SelectOne(db, QStringLiteral("select gen_id(JOB_REQUEST_ID, 1) from RDB$DATABASE")).toInt();
    } else {
        number = NextCounterNumber();
    }
    scope.Commit();
    return number;
}

bool TRequestRecords::IsDefaultHoliday(const QDate& date) {
    // Only the existence of a row matters: no row gives an invalid QVariant.
    return SelectOne(context_.Database(), QStringLiteral("select 1 from DEFAULT_HOLIDAY where HOLIDAY_DATE = :DAY"),
                     {{QStringLiteral("DAY"), date}})
        .isValid();
}

QDate TRequestRecords::NextWorkingDay(const QDate& today, const QString& localNumber) {
    // Local 1186 may start on the same day, the others on the next day at the earliest.
    QDate day = localNumber.trimmed() == QLatin1String("1186") ? today : today.addDays(1);
    // Qt counts Monday as 1, so 6 and 7 are the weekend. From a Friday the usual result is Monday,
    // or Tuesday if Monday is a holiday.
    while (day.dayOfWeek() >= 6 || IsDefaultHoliday(day))
        day = day.addDays(1);
    return day;
}

double TRequestRecords::CurrentRate(const QString& jobClassCode) {
    // Takes the newest rate already in effect: with rates from January 1 and July 1, a call in
    // March gets the January one. A class without such a rate gives 0.
    const QVariant rate = SelectOne(
        context_.Database(),
        QStringLiteral("select cast(rate as double precision) from JOB_CLASS_RATE jcr where job_class_code = :JOB_CLASS_CODE and effective_date = "
                       "(select max(effective_date) from job_class_rate where job_class_code = jcr.job_class_Code and "
                       "effective_date <= current_timestamp)"),
        {{QStringLiteral("JOB_CLASS_CODE"), jobClassCode}});
    return rate.isValid() ? rate.toDouble() : 0.0;
}

int TRequestRecords::CopyRequestRecord(int sourceTableID) {
    TDatabase& db = context_.Database();
    TTransactionScope scope(db);
    const int key = SelectOne(db, QStringLiteral("select NEW_REQUEST_TABLE_ID from COPY_JOB_REQUEST(:SRC)"),
                              {{QStringLiteral("SRC"), sourceTableID}})
                        .toInt();
    // No new key means nothing was copied; the method leaves without Commit and before a request
    // number is drawn.
    if (key <= 0)
        return 0;
    // The copy starts as an unfilled request: active, with its own number, no positions filled and
    // no member. JOB_REQUEST_TABLE_ID is the row's key, which is returned, while JOB_REQUEST_ID is
    // the drawn number.
    ExecOne(db, QStringLiteral("update JOB_REQUEST set REQUEST_STATUS_CODE = 'ACTIVE', JOB_REQUEST_ID = :NUM, "
                               "POSITIONS_FILLED = 0, MEMBER_TABLE_ID = null where JOB_REQUEST_TABLE_ID = :KEY"),
            {{QStringLiteral("NUM"), GetNextRequestID()}, {QStringLiteral("KEY"), key}});
    scope.Commit();
    return key;
}
