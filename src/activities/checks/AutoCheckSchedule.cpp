/*
 * Reads and advances the two schedules kept in an AUTO_CHECK row. ColumnsOf turns the schedule
 * into column names, so the same statements serve creation and export. Methods other than "R" and
 * "A" have no dates to follow: MoveCheckSchedule leaves them as they are and ProposedCheckDate
 * answers with today. Whether the work was done is for the caller to know before it moves a
 * schedule.
 */
#include "activities/checks/AutoCheckSchedule.h"

#include "activities/definitions/NextSchedule.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "framework/periods/Periods.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

namespace activities {

namespace {

struct TColumns {
    const char *method, *frequency, *day, *next;
};

TColumns ColumnsOf(TCheckSchedule schedule) {
    if (schedule == TCheckSchedule::Creation)
        return {"METHOD", "FREQUENCY", "REMINDER_DAY", "NEXT_CHECK_DATE"};
    return {"METHOD_EXPORT", "FREQUENCY_EXPORT", "DAY_EXPORT", "NEXT_CHECK_DATE_EXPORT"};
}

}  // namespace

void MoveCheckSchedule(TDatabase& database, const QString& code, TCheckSchedule schedule, const QDate& today) {
    const TColumns c = ColumnsOf(schedule);
    TLiteQuery q;
    q.SetDatabaseName(database.DatabaseName);
    // The column names are this file's own constants.
    q.SetSQLText(QStringLiteral("select %1, %2, %3, %4 from AUTO_CHECK where AUTO_CHECK_CODE = :C")
                     .arg(QString::fromLatin1(c.method), QString::fromLatin1(c.frequency), QString::fromLatin1(c.day),
                          QString::fromLatin1(c.next)));
    q.ParamByName(QStringLiteral("C")).SetAsString(code);
    q.Open();
    // An unknown code ends quietly, without an exception.
    if (q.Eof())
        return;
    const QString method = q.Fields().Field(0)->AsString();
    const QString frequency = q.Fields().Field(1)->AsString();
    const QString day = q.Fields().Field(2)->AsString();
    // A null date is handed on as an invalid QDate, so NextSchedule can tell a missing date from a
    // real one.
    const QDate next = q.Fields().Field(3)->IsNull() ? QDate() : q.Fields().Field(3)->AsDate();
    q.Close();
    if (method != QLatin1String("R") && method != QLatin1String("A"))
        return;
    // The method is read but not written back; the step changes the frequency, the day and the
    // next date.
    const TNextSchedule step = NextSchedule(method, frequency, day, next, today);
    TTransactionScope scope(database);
    ExecOne(database,
            QStringLiteral("update AUTO_CHECK set %1 = :F, %2 = :D, %3 = :N where AUTO_CHECK_CODE = :C")
                .arg(QString::fromLatin1(c.frequency), QString::fromLatin1(c.day), QString::fromLatin1(c.next)),
            {{QStringLiteral("F"), step.frequency},
             {QStringLiteral("D"), step.day},
             {QStringLiteral("N"), QDateTime(step.next, QTime())},
             {QStringLiteral("C"), code}});
    // Not reached when the update throws, so the change is committed just after it succeeded.
    scope.Commit();
}

// Changes nothing. A stored date is returned even when it has passed: with 3 March stored and
// today 10 March, the answer is 3 March. An unknown code gives today.
QDate ProposedCheckDate(TDatabase& database, const QString& code, TCheckSchedule schedule, const QDate& today) {
    const TColumns c = ColumnsOf(schedule);
    TLiteQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(QStringLiteral("select %1, %2 from AUTO_CHECK where AUTO_CHECK_CODE = :C")
                     .arg(QString::fromLatin1(c.method), QString::fromLatin1(c.next)));
    q.ParamByName(QStringLiteral("C")).SetAsString(code);
    q.Open();
    if (q.Eof())
        return today;
    const QString method = q.Fields().Field(0)->AsString();
    if ((method == QLatin1String("R") || method == QLatin1String("A")) && !q.Fields().Field(1)->IsNull())
        return q.Fields().Field(1)->AsDate();
    return today;
}

bool AutoCheckExists(TDatabase& database, const QString& code) {
    // count(*) yields a row even when nothing matches, so an unknown code gives 0 and the answer
    // false.
    return SelectOne(database, QStringLiteral("select count(*) from AUTO_CHECK where AUTO_CHECK_CODE = :C"),
                     {{QStringLiteral("C"), code}})
               .toInt() > 0;
}

}  // namespace activities
