/*
 * Finds the short-call workers over the limit and drops their registrations. Retrieve fills
 * Workers for a target, Sort orders it, and DropOne, DropAll and DropSelected all lead to
 * DropMember, which handles one worker in one transaction. Since the list can be old by then,
 * DropMember locks the applicant and checks the short call again before it writes. OneRemoved
 * remembers that something was dropped until Close runs the registration update. Messages and
 * questions go through host_, so the rules need no window of their own.
 */
#include "referral/processing/ShortCallProcessingRules.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "referral/offer/ReferralOptions.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/factories/WriterTables.h"
#include "shell/options/ShellOptions.h"
#include "shell/referral/RegistrationServices.h"

#include <algorithm>

namespace {

// DropMember puts this line before the text of the exception.
const QString kFailed = QStringLiteral("Problem completing transaction, please try again.");
// 0.00001 day: a drop is dated this much after its activity.
constexpr qint64 kStep = 864;

// Keeps the date and clock time as they stand and only labels them UTC, with no conversion: 08:00
// stays 08:00. An invalid value stays invalid.
QDateTime Naive(const QDateTime& value) {
    return value.isValid() ? QDateTime(value.date(), value.time(), Qt::UTC) : QDateTime();
}

// ReadWorker takes these columns by position, 0 to 9, so a change of order here has to be made
// there too. Retrieve adds its conditions straight after the alias P.
const QString kColumns = QStringLiteral(
    "select P.MEMBER_TABLE_ID, P.LAST_NAME, P.FIRST_NAME, P.MI, P.REFERRAL_STATUS_CODE, P.START_DATE, P.BOOK_NAME, "
    "P.BOOK_PRIORITY_NUMBER, P.REGISTRATION_TABLE_ID, P.DAYS_WORKED from GET_EXPIRED_SHORT_CALL_WORKERS(:DAYS_WORKED_LIMIT) P");

// Text is trimmed so that padding affects neither sorting nor the full name. A blank status
// becomes empty, which DropMember then writes as null.
TShortCallWorker ReadWorker(TQuery& q) {
    TShortCallWorker w;
    w.MemberTableID = q.Fields()[0]->AsInteger();
    w.LastName = q.Fields()[1]->AsString().trimmed();
    w.FirstName = q.Fields()[2]->AsString().trimmed();
    w.MI = q.Fields()[3]->AsString().trimmed();
    w.FullName = ProcessingFullName(w.LastName, w.FirstName, w.MI);
    w.Status = q.Fields()[4]->AsString().trimmed();
    w.StartDate = q.Fields()[5]->IsNull() ? QDateTime() : Naive(q.Fields()[5]->AsDateTime());
    w.BookName = q.Fields()[6]->AsString().trimmed();
    w.BookNumber = q.Fields()[7]->AsInteger();
    w.RegistrationTableID = q.Fields()[8]->AsInteger();
    w.DaysWorked = q.Fields()[9]->AsInteger();
    return w;
}

}  // namespace

// These options are read once; a change made while the object lives is not seen, unlike the
// default grace days, which are read at each call.
TShortCallProcessingRules::TShortCallProcessingRules(TShellContext& context, TRegistrationServices& services,
                                                     IProcessingHost& host)
    : context_(context), services_(services), host_(host) {
    MaxShortCallDays = ReferralOptionInt(context_.Options(), QStringLiteral("Max_Shortcall_Days"));
    WorkingDaysString = ReferralOptionOn(context_.Options(), QStringLiteral("Exclude_Shortcall_Weekends"))
                            ? QStringLiteral("Working Days")
                            : QStringLiteral("Days");
}

int TShortCallProcessingRules::GetDefaultGraceDays() {
    return ReferralOptionInt(context_.Options(), QStringLiteral("ShortcallGraceDays"));
}

QString TShortCallProcessingRules::GetDropComment() {
    return QStringLiteral("CALCULATED AS OF ") + QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
}

// Names the book of the short call, also on the activity of registrations that are on other books.
// Book A with number 1 gives "EXCEEDED SHORTCALL (A[1])".
QString TShortCallProcessingRules::GetDropDescription(const TShortCallWorker& worker) {
    return QStringLiteral("EXCEEDED SHORTCALL (") + worker.BookName + u'[' + QString::number(worker.BookNumber) +
           QStringLiteral("])");
}

QStringList TShortCallProcessingRules::BookNames() {
    QStringList names;
    TQuery q;
    q.SetDatabaseName(context_.Database().DatabaseName);
    q.SetSQLText(QStringLiteral("select BOOK_NAME from BOOK_NAME order by BOOK_NAME"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        names << q.Fields()[0]->AsString().trimmed();
    q.Close();
    return names;
}

// The order of this result counts: the form fills its number list from it and finds the chosen
// book again by position.
std::vector<std::pair<QString, int>> TShortCallProcessingRules::Books() {
    std::vector<std::pair<QString, int>> books;
    TQuery q;
    q.SetDatabaseName(context_.Database().DatabaseName);
    q.SetSQLText(QStringLiteral("select BOOK_NAME, BOOK_PRIORITY_NUMBER from BOOK order by BOOK_NAME, BOOK_PRIORITY_NUMBER"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        books.emplace_back(q.Fields()[0]->AsString().trimmed(), q.Fields()[1]->AsInteger());
    q.Close();
    return books;
}

// Replaces Workers with the list for the given target and leaves it in name order. An error is not
// caught here but goes to the caller.
void TShortCallProcessingRules::Retrieve(int graceDays, const TShortCallTarget& target) {
    const QDateTime last = context_.Options().DateTimeValue(QStringLiteral("LastBookReorder"));
    // Runs the registration update before the list is read if the last book reorder was on an
    // earlier day or has no valid date. If it was today, the update is skipped.
    if (!last.isValid() || QDate::currentDate() > last.date())
        services_.UpdateRegistrationStuff(false);
    // Kept so that the form can read the same list again and limit its report to the same books.
    // The form passes Target itself when it refreshes, so the assignment below may be to itself.
    GraceDays = graceDays;
    Target = target;
    Workers.clear();
    QString sql = kColumns;
    // A book number counts only together with a name, and only from 0 up. The same two tests guard
    // the parameter values further down; change both together, so that each placeholder in the
    // text gets its value.
    if (!target.BookName.isEmpty()) {
        sql += QStringLiteral(" where P.BOOK_NAME = :BOOKNAME");
        if (target.BookNumber >= 0)
            sql += QStringLiteral(" and P.BOOK_PRIORITY_NUMBER = :BOOKNUMBER");
    }
    TQuery q;
    q.SetDatabaseName(context_.Database().DatabaseName);
    q.SetSQLText(sql);
    q.ParamByName(QStringLiteral("DAYS_WORKED_LIMIT")).SetAsInteger(DaysWorkedLimit());
    if (!target.BookName.isEmpty()) {
        q.ParamByName(QStringLiteral("BOOKNAME")).SetAsString(target.BookName);
        if (target.BookNumber >= 0)
            q.ParamByName(QStringLiteral("BOOKNUMBER")).SetAsInteger(target.BookNumber);
    }
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        Workers.push_back(ReadWorker(q));
    q.Close();
    Sort(TShortCallSort::ApplicantName);
}

void TShortCallProcessingRules::Sort(TShortCallSort order) {
    auto byName = [](const TShortCallWorker& a, const TShortCallWorker& b) {
        if (a.LastName != b.LastName)
            return a.LastName < b.LastName;
        if (a.FirstName != b.FirstName)
            return a.FirstName < b.FirstName;
        return a.MI < b.MI;
    };
    // Sorting is stable, so workers with equal names keep the order they had.
    if (order == TShortCallSort::ApplicantName)
        std::stable_sort(Workers.begin(), Workers.end(), byName);
    else
        std::stable_sort(Workers.begin(), Workers.end(), [&](const TShortCallWorker& a, const TShortCallWorker& b) {
            // Equal start dates fall back to the name: Adams and Baker with the same start come
            // out as Adams, Baker.
            return a.StartDate != b.StartDate ? a.StartDate < b.StartDate : byName(a, b);
        });
}

// Drops all active registrations of the worker, not only the short call and not only those on the
// target books, and returns how many. With 11, 12 and 15 active and 12 the short call, all three
// become inactive, each pointing to 12 as its cause, and the result is 3. The result is 0 when the
// short call is no longer over the limit.
int TShortCallProcessingRules::DropMember(const TShortCallWorker& worker) {
    TDatabase& db = context_.Database();
    int dropped = 0;
    try {
        TTransactionScope scope(db);
        // The lock comes before the check below, so that the answer still holds when the rows are
        // written.
        LockApplicantRow(db, worker.MemberTableID, LockAttempts, BeforeLockRetry);
        // The short call as it stands now: ended elsewhere meanwhile, it drops nothing.
        const bool stillOver =
            SelectOne(db, QStringLiteral("select first 1 1 from GET_EXPIRED_SHORT_CALL_WORKERS(:DAYS_WORKED_LIMIT) P where "
                                         "P.REGISTRATION_TABLE_ID = :REG"),
                      {{QStringLiteral("DAYS_WORKED_LIMIT"), DaysWorkedLimit()}, {QStringLiteral("REG"), worker.RegistrationTableID}})
                .isValid();
        // The numbers are collected and the query closed before the first update, so the loop does
        // not change rows it is still reading.
        std::vector<int> registrations;
        if (stillOver) {
            TQuery q;
            q.SetDatabaseName(db.DatabaseName);
            q.SetSQLText(QStringLiteral("Select   JR.Member_Table_ID, JR.Registration_Table_ID, JR.Book_Name from "
                                        "JOB_REFERRAL_REGISTRATION JR where JR.ACTIVE_REGISTRATION = 'T' and JR.MEMBER_TABLE_ID = "
                                        ":Member_Table_ID order by JR.REGISTRATION_TABLE_ID"));
            q.ParamByName(QStringLiteral("Member_Table_ID")).SetAsInteger(worker.MemberTableID);
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
                registrations.push_back(q.Fields()[1]->AsInteger());
            q.Close();
        }
        const QString user = context_.CurrentUserID();
        const QString comment = GetDropComment();
        const QString description = GetDropDescription(worker);
        for (int reg : registrations) {
            // Taken anew for each registration; its activity and its inactive date both come from
            // this one value.
            const QDateTime now = NowStamp();
            // Written here rather than through the activity writer, which keeps whole seconds: the
            // activity must stay 0.00001 day before the drop.
            ExecOne(db, QStringLiteral("insert into REGISTRATION_ACTIVITY (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, "
                                       "REGISTRATION_ACTION_CODE, ACTIVITY_DATE, DESCRIPTION, PRIOR_STATUS, NEW_STATUS, COMMENT, "
                                       "PROCESSED_BY) values (:REG, :MEM, 'DROPPED', :WHEN, :DESCRIPTION, :STATUS, :STATUS2, "
                                       ":COMMENT, :BY)"),
                    {{QStringLiteral("REG"), reg},
                     {QStringLiteral("MEM"), worker.MemberTableID},
                     {QStringLiteral("WHEN"), now},
                     {QStringLiteral("DESCRIPTION"), description},
                     {QStringLiteral("STATUS"), worker.Status.isEmpty() ? QVariant() : QVariant(worker.Status)},
                     {QStringLiteral("STATUS2"), worker.Status.isEmpty() ? QVariant() : QVariant(worker.Status)},
                     {QStringLiteral("COMMENT"), comment},
                     {QStringLiteral("BY"), user.isEmpty() ? QVariant() : QVariant(user)}});
            // A day has 86,400,000 ms, and 0.00001 of it is the 864 ms added here.
            // INACTIVE_ID_NUMBER gets the short call's registration, while the row changed is reg.
            ExecOne(db, QStringLiteral("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = 'F', INACTIVE_REASON_CODE = "
                                       "'EXCEED SHORTCALL', INACTIVE_DATE = :Inactive_Time, INACTIVE_ID_NUMBER = "
                                       ":REGISTRATION_TABLE_ID where REGISTRATION_TABLE_ID = :TargetRegTabID"),
                    {{QStringLiteral("Inactive_Time"), now.addMSecs(kStep)},
                     {QStringLiteral("REGISTRATION_TABLE_ID"), worker.RegistrationTableID},
                     {QStringLiteral("TargetRegTabID"), reg}});
            ++dropped;
        }
        // An applicant with nothing dropped keeps his earlier LAST_DROP_ID.
        if (dropped > 0)
            ExecOne(db, QStringLiteral("update JOB_APPLICANT set LAST_DROP_ID = :LastDropID where MEMBER_TABLE_ID = :MemTabID"),
                    {{QStringLiteral("LastDropID"), worker.RegistrationTableID}, {QStringLiteral("MemTabID"), worker.MemberTableID}});
        // Also reached when nothing was dropped, which ends the transaction and with it the row
        // lock.
        scope.Commit();
    } catch (const std::exception& e) {
        // The scope has already been left when this handler runs, so the transaction does not wait
        // for the user to answer the message. The exception is raised again so that a batch stops
        // and callers know it was told.
        host_.Tell(kFailed + QStringLiteral("\r\n") + QString::fromUtf8(e.what()), mtError);
        throw;
    }
    // Set only once the commit has succeeded, so a failed drop does not cause an update in Close.
    if (dropped > 0)
        OneRemoved = true;
    return dropped;
}

// With nothing dropped it tells nothing and returns 0; a failure has been told by DropMember
// already.
int TShortCallProcessingRules::DropOne(const TShortCallWorker& worker) {
    const int dropped = DropMember(worker);
    if (dropped > 0)
        host_.Tell(QStringLiteral("Regisration(s) were dropped for ") + worker.FullName, mtInformation);
    return dropped;
}

bool TShortCallProcessingRules::DropAll() {
    // Workers is passed by reference and not copied, so nothing in the batch may read or sort the
    // list again.
    return RunBatch(Workers, QStringLiteral("This will drop registrations for all listed applicants.  Continue?"));
}

bool TShortCallProcessingRules::DropSelected(const std::vector<int>& positions) {
    // Cleared here as well as in RunBatch, which is not reached when nothing is chosen.
    BatchRan = false;
    std::vector<TShortCallWorker> chosen;
    // Positions outside the list are skipped: 0, 2 and 9 with 5 workers choose two, and the
    // question then says 2.
    for (int position : positions)
        if (position >= 0 && position < int(Workers.size()))
            chosen.push_back(Workers[size_t(position)]);
    if (chosen.empty()) {
        host_.Tell(QStringLiteral("No applicants selected"), mtError);
        return false;
    }
    return RunBatch(chosen, QStringLiteral("This will drop registrations for ") + QString::number(chosen.size()) +
                                QStringLiteral(" selected applicants.  Continue?"));
}

// Each worker is his own transaction. If the third fails, the first two stay dropped, DropCount is
// 2, BatchRan stays true and the exception leaves before the closing question.
bool TShortCallProcessingRules::RunBatch(const std::vector<TShortCallWorker>& workers, const QString& question) {
    BatchRan = false;
    if (!host_.Ask(question, mtConfirmation))
        return false;
    BatchRan = true;
    DropCount = 0;
    for (const TShortCallWorker& worker : workers) {
        DropMember(worker);
        // Counts the workers gone through, not their registrations.
        ++DropCount;
    }
    // The answer is the return value: true means that the report is wanted.
    return host_.Ask(QStringLiteral("Registration(s) for ") + QString::number(DropCount) + QStringLiteral(" applicants have been ") +
                         QStringLiteral("de-activated.   Would you like to print a report?"),
                     mtConfirmation);
}

// A second call does nothing. If the update fails, OneRemoved is still set, so the next call tries
// again.
void TShortCallProcessingRules::Close() {
    if (OneRemoved)
        services_.UpdateRegistrationStuff(false);
    OneRemoved = false;
}
