/*
 * Finds applicants overdue for re-registration and deactivates their registrations, one applicant
 * at a time or as a batch. Retrieve fills Applicants and also stores the date and target, which
 * DropApplicant uses again when it re-reads a single applicant under lock, so Retrieve has to run
 * first. Each applicant is a transaction of his own; a batch that rolls registrations adds one
 * more at the end to place the new ones in their books. Questions and messages go through the
 * host, and Close does a last update if something was dropped.
 */
#include "referral/processing/ReRegProcessingRules.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "referral/offer/ReferralOptions.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/factories/WriterTables.h"
#include "shell/referral/RegistrationServices.h"

#include <algorithm>
#include <exception>

namespace {

const QString kFailed = QStringLiteral("Problem updating database, please try again.");

// Relabels the same date and clock time as UTC without converting it, so 08:30 stays 08:30
// whatever the machine's time zone.
QDateTime Naive(const QDateTime& value) {
    return value.isValid() ? QDateTime(value.date(), value.time(), Qt::UTC) : QDateTime();
}

QDateTime Day(const QDate& day) { return QDateTime(day, QTime(0, 0), Qt::UTC); }

// A day number (days since 30 December 1899, the time of day as its fraction) as a moment.
QDateTime FromDayNumber(double number) {
    // One day is 86400000 milliseconds, and adding 0.5 rounds instead of cutting off. 45000.25
    // becomes 45000 days plus 21600000 ms, which is 15 March 2023, 06:00.
    const qint64 msecs = qint64(number * 86400000.0 + 0.5);
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC).addMSecs(msecs);
}

// The target's condition on the procedure's rows (values as parameters).
QString TargetWhere(const TReRegTarget& target, const QString& alias, bool first) {
    // With no book name the result is empty, and a number alone is ignored. The alias brings its
    // own dot, as in "P.". Pass first as false for a query that already has a where, so that the
    // condition starts with "and".
    QString where;
    if (!target.BookName.isEmpty()) {
        where += (first ? QStringLiteral(" where ") : QStringLiteral(" and ")) + alias + QStringLiteral("BOOK_NAME = :BOOKNAME");
        if (target.BookNumber >= 0)
            where += QStringLiteral(" and ") + alias + QStringLiteral("BOOK_PRIORITY_NUMBER = :BOOKNUMBER");
    }
    return where;
}

// Must test the same conditions as TargetWhere, so that a parameter is bound exactly when its
// marker is in the SQL text.
void BindTarget(TQuery& q, const TReRegTarget& target) {
    if (target.BookName.isEmpty())
        return;
    q.ParamByName(QStringLiteral("BOOKNAME")).SetAsString(target.BookName);
    if (target.BookNumber >= 0)
        q.ParamByName(QStringLiteral("BOOKNUMBER")).SetAsInteger(target.BookNumber);
}

}  // namespace

TReRegProcessingRules::TReRegProcessingRules(TShellContext& context, TRegistrationServices& services, IProcessingHost& host)
    : context_(context), services_(services), host_(host) {
    RollAfterNoResign = ReferralOptionOn(context_.Options(), QStringLiteral("RollAfterNoResign"));
}

QStringList TReRegProcessingRules::BookNames() {
    QStringList names;
    TQuery q;
    q.SetDatabaseName(context_.Database().DatabaseName);
    q.SetSQLText(QStringLiteral("select BOOK_NAME from BOOK_NAME where coalesce(INACTIVE_RECORD, 'F') = 'F' order by BOOK_NAME"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        names << q.Fields()[0]->AsString().trimmed();
    q.Close();
    return names;
}

std::vector<int> TReRegProcessingRules::BookNumbers(const QString& bookName) {
    std::vector<int> numbers;
    TQuery q;
    q.SetDatabaseName(context_.Database().DatabaseName);
    q.SetSQLText(QStringLiteral("select BOOK_PRIORITY_NUMBER from BOOK where BOOK_NAME = :NAME order by BOOK_PRIORITY_NUMBER"));
    q.ParamByName(QStringLiteral("NAME")).SetAsString(bookName);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        numbers.push_back(q.Fields()[0]->AsInteger());
    q.Close();
    return numbers;
}

void TReRegProcessingRules::Retrieve(const QDate& comparisonDate, const TReRegTarget& target) {
    ComparisonDate = comparisonDate;
    Target = target;
    Applicants.clear();
    TQuery q;
    q.SetDatabaseName(context_.Database().DatabaseName);
    // DropApplicant reads the same procedure for single registrations, so one applicant can bring
    // several rows; distinct merges those that agree in all the selected columns. The left join
    // keeps applicants who have no MEMBER row.
    q.SetSQLText(QStringLiteral("select distinct P.MEMBER_TABLE_ID, P.LAST_NAME, P.FIRST_NAME, P.MI, P.REREGISTRATION_DATE, "
                                "P.RESIGN_EXEMPT, P.REFERRAL_STATUS_CODE, P.REREGISTRATION_DEADLINE, M.LOCAL_CODE from "
                                "GET_DELINQUENT_REREGISTRATIONS(:targetDate) P left join MEMBER M on M.MEMBER_TABLE_ID = "
                                "P.MEMBER_TABLE_ID") +
                 TargetWhere(target, QStringLiteral("P."), true));
    q.ParamByName(QStringLiteral("targetDate")).SetAsDateTime(Day(comparisonDate));
    BindTarget(q, target);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        TReRegApplicant a;
        a.MemberTableID = q.Fields()[0]->AsInteger();
        a.LastName = q.Fields()[1]->AsString().trimmed();
        a.FirstName = q.Fields()[2]->AsString().trimmed();
        a.MI = q.Fields()[3]->AsString().trimmed();
        a.FullName = ProcessingFullName(a.LastName, a.FirstName, a.MI);
        a.ReregistrationDate = q.Fields()[4]->IsNull() ? QDateTime() : Naive(q.Fields()[4]->AsDateTime());
        a.ResignExempt = q.Fields()[5]->AsString().trimmed() == QLatin1String("T");
        a.Status = q.Fields()[6]->AsString().trimmed();
        a.ReregistrationDeadline = q.Fields()[7]->IsNull() ? QDateTime() : Naive(q.Fields()[7]->AsDateTime());
        a.LocalCode = q.Fields()[8]->AsString().trimmed();
        Applicants.push_back(a);
    }
    q.Close();
    // Orders by last name, then first name, with case counting; stable sorting leaves namesakes in
    // the order the database gave. Positions in this order are what ProcessSelected receives.
    std::stable_sort(Applicants.begin(), Applicants.end(), [](const TReRegApplicant& x, const TReRegApplicant& y) {
        return x.LastName != y.LastName ? x.LastName < y.LastName : x.FirstName < y.FirstName;
    });
}

// Drops the delinquent registrations of one applicant in one transaction and returns how many;
// with roll, each also gets a replacement. An exempt applicant returns 0 before the database is
// touched, with a message only when interactive. A failure inside the transaction is told to the
// user before it is rethrown, so callers need not show it again.
int TReRegProcessingRules::DropApplicant(const TReRegApplicant& applicant, bool interactive, bool roll) {
    if (applicant.ResignExempt) {
        if (interactive)
            host_.Tell(QStringLiteral("This Applicant is exempt from Re-registration penalties.  To change this exemption, change "
                                      "the status using the status-change procedure."),
                       mtInformation);
        return 0;
    }
    TDatabase& db = context_.Database();
    int dropped = 0;
    try {
        TTransactionScope scope(db);
        LockApplicantRow(db, applicant.MemberTableID, LockAttempts, BeforeLockRetry);
        struct TRow {
            int Registration = 0, BookNumber = 0;
            QString BookName;
            QDateTime RegistrationDate, OutOfWork;
        };
        // All rows are collected and the query closed before the first update, since the updates
        // change the table this query reads.
        std::vector<TRow> rows;
        {
            // As the applicant stands now, under his lock.
            TQuery q;
            q.SetDatabaseName(db.DatabaseName);
            q.SetSQLText(QStringLiteral("select P.REGISTRATION_TABLE_ID, P.BOOK_NAME, P.BOOK_PRIORITY_NUMBER, P.REGISTRATION_DATE, "
                                        "R.APPLICANT_PRIORITY_NUMBER from GET_DELINQUENT_REREGISTRATIONS(:targetDate) P join "
                                        "JOB_REFERRAL_REGISTRATION R on R.REGISTRATION_TABLE_ID = P.REGISTRATION_TABLE_ID where "
                                        "P.MEMBER_TABLE_ID = :Member_Table_ID and P.RESIGN_EXEMPT <> 'T'") +
                         TargetWhere(Target, QStringLiteral("P."), false));
            // The date and target are those of the last Retrieve, so the applicant loses only
            // registrations that the list was made for.
            q.ParamByName(QStringLiteral("targetDate")).SetAsDateTime(Day(ComparisonDate));
            q.ParamByName(QStringLiteral("Member_Table_ID")).SetAsInteger(applicant.MemberTableID);
            BindTarget(q, Target);
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                TRow r;
                r.Registration = q.Fields()[0]->AsInteger();
                r.BookName = q.Fields()[1]->AsString().trimmed();
                r.BookNumber = q.Fields()[2]->AsInteger();
                r.RegistrationDate = q.Fields()[3]->IsNull() ? QDateTime() : Naive(q.Fields()[3]->AsDateTime());
                if (!q.Fields()[4]->IsNull())
                    r.OutOfWork = FromDayNumber(q.Fields()[4]->AsFloat());
                rows.push_back(r);
            }
            q.Close();
        }
        const QString comment = QStringLiteral("CALCULATED AS OF ") + ComparisonDate.toString(QStringLiteral("MM/dd/yyyy"));
        const QString member = QString::number(applicant.MemberTableID);
        for (const TRow& r : rows) {
            // One stamp per registration, shared by the inactive date, the activity record and, on
            // a roll, the applicant's new REREGISTRATION_DATE, so the three agree.
            const QDateTime now = NowStamp();
            ExecOne(db, QStringLiteral("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = 'F', INACTIVE_REASON_CODE = "
                                       "'MISSED RE-SIGN', INACTIVE_DATE = :MyDateTIme where REGISTRATION_TABLE_ID = :MyRegID"),
                    {{QStringLiteral("MyDateTIme"), now}, {QStringLiteral("MyRegID"), r.Registration}});
            ++ProcessCount;
            ++dropped;
            OneRemoved = true;
            services_.AddRegActivityRecord(QString::number(r.Registration), member, QStringLiteral("DROPPED"), QString(), QString(),
                                           QStringLiteral("DELINQUENT RE-REGISTRATION"), comment, now);
            if (!roll)
                continue;
            const QDateTime deadline = services_.GetResignDeadline(1, applicant.MemberTableID);
            // The replacement keeps the old book, number, registration date and out-of-work
            // moment. RunBatch later has it put in its place in the book.
            services_.CreateNewReg(r.BookName, r.BookNumber, applicant.MemberTableID, QStringLiteral("ROLLED"), r.RegistrationDate,
                                   false, 0, 0, QStringLiteral("TMP"), r.OutOfWork, 0);
            ExecOne(db, QStringLiteral("update JOB_APPLICANT set REREGISTRATION_DATE = :NOW_, REREGISTRATION_DEADLINE = :DEADLINE "
                                       "where MEMBER_TABLE_ID = :KEY"),
                    {{QStringLiteral("NOW_"), now},
                     {QStringLiteral("DEADLINE"), deadline.isValid() ? QVariant(deadline) : QVariant()},
                     {QStringLiteral("KEY"), applicant.MemberTableID}});
        }
        // Committing per applicant means that a failure later in a batch cannot undo this one.
        scope.Commit();
    } catch (const std::exception& e) {
        // Takes back this applicant's share: if 5 were counted before him and 2 of his were
        // dropped before the error, 7 goes back to 5.
        ProcessCount -= dropped;
        host_.Tell(kFailed + QStringLiteral("\r\n") + QString::fromUtf8(e.what()), mtError);
        throw;
    }
    return dropped;
}

int TReRegProcessingRules::ProcessOne(const TReRegApplicant& applicant) {
    ProcessCount = 0;
    // roll is false here, so this path only drops registrations, whatever RollAfterNoResign says.
    const int dropped = DropApplicant(applicant, true, false);
    if (!applicant.ResignExempt)
        host_.Tell(QString::number(dropped) + QStringLiteral(" regisrations were de-activated for ") + applicant.FullName,
                   mtInformation);
    return dropped;
}

bool TReRegProcessingRules::ProcessAll() {
    return RunBatch(Applicants, QStringLiteral("This will ") + (RollAfterNoResign ? QStringLiteral("roll") : QStringLiteral("drop")) +
                                    QStringLiteral(" registrations for all non-exempt applicants.  Continue?"));
}

bool TReRegProcessingRules::ProcessSelected(const std::vector<int>& positions) {
    // Cleared here as well because an empty choice returns before RunBatch; a true left from an
    // earlier batch would make the form leave the list.
    BatchRan = false;
    std::vector<TReRegApplicant> chosen;
    // Positions outside the list are skipped: with 3 applicants, {-1, 0, 7} selects only the
    // first.
    for (int position : positions)
        if (position >= 0 && position < int(Applicants.size()))
            chosen.push_back(Applicants[size_t(position)]);
    if (chosen.empty()) {
        host_.Tell(QStringLiteral("No applicants selected"), mtError);
        return false;
    }
    return RunBatch(chosen, QStringLiteral("This will ") + (RollAfterNoResign ? QStringLiteral("roll") : QStringLiteral("drop")) +
                                QStringLiteral(" registrations for all non-exempt selected applicants.  Continue?"));
}

// Runs the whole batch after one question. Returns true only if the batch finished and the user
// wants the report; false also stands for a declined start, and BatchRan tells the two apart.
bool TReRegProcessingRules::RunBatch(const std::vector<TReRegApplicant>& applicants, const QString& question) {
    BatchRan = false;
    if (!host_.Ask(question, mtConfirmation))
        return false;
    BatchRan = true;
    ProcessCount = 0;
    RolledCount = 0;
    ReorderFailed = false;
    std::exception_ptr failure;
    for (const TReRegApplicant& applicant : applicants) {
        try {
            DropApplicant(applicant, false, RollAfterNoResign);
        } catch (...) {
            // Held back rather than thrown at once, so that the reordering below still runs. The
            // first failure ends the loop, and the applicants after it stay untouched.
            failure = std::current_exception();
            break;
        }
    }
    TDatabase& db = context_.Database();
    if (RollAfterNoResign) {
        // The rolls of the applicants done so far go to the end of their books even when a later
        // applicant failed, so no committed drop leaves its roll waiting inactive.
        try {
            TTransactionScope scope(db);
            // Selecting from REORDER_ROLLED_REG does the reordering itself and returns a count, so
            // this select changes data and needs the commit.
            RolledCount = SelectOne(db, QStringLiteral("select COUNTER from REORDER_ROLLED_REG")).toInt();
            scope.Commit();
        } catch (const std::exception& e) {
            // A failed reordering does not undo the drops, which are already committed. Unless an
            // applicant failed too, the batch goes on to its closing question with a count of 0,
            // and ReorderFailed records what happened.
            RolledCount = 0;
            ReorderFailed = true;
            host_.Tell(QStringLiteral("The rolled registrations could not be put at the end of their books; they stay waiting "
                                      "and the next run takes them up.\r\n") +
                           QString::fromUtf8(e.what()),
                       mtError);
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    QString text = QStringLiteral("Registration(s) for ") + QString::number(ProcessCount) + QStringLiteral(" applicants with ") +
                   QStringLiteral("delinquent re-registrations have been dropped.  ");
    if (RollAfterNoResign)
        text += QString::number(RolledCount) + QStringLiteral(" Registrations were rolled.");
    text += QStringLiteral("\r\rWould you like ") + QStringLiteral("to print a report?");
    return host_.Ask(text, mtConfirmation);
}

void TReRegProcessingRules::Close() {
    // The update is skipped when nothing was dropped. If it throws, OneRemoved stays set, so a
    // second Close tries again.
    if (OneRemoved)
        services_.UpdateRegistrationStuff(false);
    OneRemoved = false;
}
