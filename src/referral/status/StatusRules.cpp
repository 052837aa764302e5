/*
 * Loads an applicant's re-registration state and writes his re-sign, and checks and writes a
 * change of his referral status. TResignRules works in two steps: GetApplicant fills the public
 * fields and the new deadline, then Resign stores that deadline for the same member.
 * TStatusChangeRules keeps nothing between calls; Apply runs Validate and then writes everything
 * from the TStatusChange it is given. Both writers put their statements in one TTransactionScope,
 * turn an exception into a Tell and a false result, and take the time once so that related rows
 * agree.
 */
#include "referral/status/StatusRules.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "referral/offer/ReferralOptions.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/factories/WriterTables.h"
#include "shell/referral/RegistrationServices.h"

namespace {
// Relabels the date and clock time as UTC without converting: 14:30 stays 14:30. An invalid value
// becomes a null QDateTime, which RealDate rejects.
QDateTime Naive(const QDateTime& value) { return value.isValid() ? QDateTime(value.date(), value.time(), Qt::UTC) : QDateTime(); }
// Midnight in UTC, so no time zone or daylight saving shift can move a picked date to the day
// before.
QDateTime Day(const QDate& day) { return QDateTime(day, QTime(0, 0), Qt::UTC); }
// A real date: day number 10 or more (after 8 January 1900).
bool RealDate(const QDateTime& value) { return value.isValid() && QDate(1899, 12, 30).daysTo(value.date()) >= 10; }
// Compared exactly with NewStatus in Apply, so case and surrounding blanks matter; also the status
// written for the end of an "until" period.
const QString kUnemployed = QStringLiteral("UNEMPLOYED");
}  // namespace

IStatusHost::~IStatusHost() = default;
void IStatusHost::Tell(const QString&, TMsgDlgType) {}

TResignRules::TResignRules(TShellContext& context, TRegistrationServices& services, IStatusHost& host)
    : context_(context), services_(services), host_(host) {}

bool TResignRules::GetApplicant(int memberTableID) {
    // Cleared before the query so that a failed lookup leaves no earlier applicant for Resign to
    // write to.
    MemberTableID = 0;
    CanResign = false;
    LastReregText.clear();
    ReregMethodText.clear();
    WarningText.clear();
    {
        TQuery q;
        q.SetDatabaseName(context_.Database().DatabaseName);
        q.SetSQLText(QStringLiteral("select JA.REREGISTRATION_DATE, JA.REREGISTRATION_DEADLINE, M.FIRST_NAME, M.LAST_NAME from "
                                    "JOB_APPLICANT JA join MEMBER M on M.MEMBER_TABLE_ID = JA.MEMBER_TABLE_ID where "
                                    "M.MEMBER_TABLE_ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(memberTableID);
        q.Open();
        // The join is inner, so a member without a JOB_APPLICANT row counts as not found as well.
        if (q.Eof()) {
            q.Close();
            return false;
        }
        LastReregDate = q.Fields()[0]->IsNull() ? QDateTime() : Naive(q.Fields()[0]->AsDateTime());
        LastReregDeadline = q.Fields()[1]->IsNull() ? QDateTime() : Naive(q.Fields()[1]->AsDateTime());
        // The outer trim removes the joining blank when either name is empty.
        FullName = (q.Fields()[2]->AsString().trimmed() + u' ' + q.Fields()[3]->AsString().trimmed()).trimmed();
        q.Close();
    }
    MemberTableID = memberTableID;
    CanResign = true;
    // A null date and a placeholder near day 0 (30 December 1899) both read as "never re-signed";
    // 9 January 1900, day 10, is the first date that is shown.
    LastReregText = RealDate(LastReregDate)
                        ? QStringLiteral("Last Reregistration occured on ") + LastReregDate.toString(QStringLiteral("M/d/yyyy")) + u'.'
                        : QStringLiteral("This applicant has no previously recorded re-sign information.");
    // Kept in the field because Resign stores this very value; the deadline fetched further down
    // serves only the "currently open" check.
    NewReregDeadline = services_.GetResignDeadline(1, memberTableID);
    const int rule = ReferralOptionInt(context_.Options(), QStringLiteral("ReregMethod"));
    // Still returns true, since the applicant was found and the page has a text to show; CanResign
    // = false is what makes Resign refuse.
    if (rule == 1 && services_.NoResignPeriodData(false)) {
        LastReregText = QStringLiteral("The next re-registration period has not been entered.  Please have the system administrator "
                                       "correct the problem.");
        CanResign = false;
        return true;
    }
    ReregMethodText = services_.GetResignDescription(NewReregDeadline);
    // The deadline day itself still counts as in time: with a deadline of 03/31 the warning first
    // appears on 04/01.
    if (RealDate(LastReregDeadline) && QDate::currentDate() > LastReregDeadline.date())
        WarningText = QStringLiteral("Warning: This applicant did not re-register before a previous deadline of ") +
                      LastReregDeadline.toString(QStringLiteral("MM/dd/yyyy"));
    const QDateTime current = services_.GetResignDeadline(0, memberTableID);
    // Only informs: a closed period adds a warning but leaves CanResign true.
    if (services_.ResignIsCurrentlyOpen(memberTableID, current))
        ReregMethodText += QStringLiteral("\r\rRe-registration is currently open.");
    else
        WarningText += QStringLiteral("\rWarning: Re-registration is NOT currently open.");
    return true;
}

bool TResignRules::Resign(const QDate& asOf, const QString& method, const QString& comment) {
    // Refuses without a message when no applicant is loaded or GetApplicant blocked the re-sign.
    if (!CanResign || MemberTableID == 0)
        return false;
    TDatabase& db = context_.Database();
    // One stamp for the activity and the method row, so the two can be matched by time.
    const QDateTime now = NowStamp();
    try {
        // Lives inside the try: on an exception it is destroyed without Commit before the handler
        // runs, so the transaction is over by the time the person is told.
        TTransactionScope scope(db);
        ExecOne(db, QStringLiteral("update JOB_APPLICANT set REREGISTRATION_DEADLINE = :DEADLINE, REREGISTRATION_DATE = :ASOF where "
                                   "MEMBER_TABLE_ID = :KEY"),
                {{QStringLiteral("DEADLINE"), NewReregDeadline.isValid() ? QVariant(NewReregDeadline) : QVariant()},
                 {QStringLiteral("ASOF"), Day(asOf)},
                 {QStringLiteral("KEY"), MemberTableID}});
        // With method "MAIL" and 5 March 2024 the text is "via MAIL as of 03/05/2024"; without a
        // method it is just "as of 03/05/2024".
        services_.AddRegActivityRecord(QString(), QString::number(MemberTableID), QStringLiteral("RE-SIGNED"), QString(), QString(),
                                       (method.isEmpty() ? QString() : QStringLiteral("via ") + method + u' ') + QStringLiteral("as of ") +
                                           asOf.toString(QStringLiteral("MM/dd/yyyy")),
                                       comment, now);
        ExecOne(db, QStringLiteral("insert into REGISTRATION_METHOD (MEMBER_TABLE_ID, REGISTRATION_DATE, REGISTRATION_METHOD) values "
                                   "(:MEM, :WHEN, :METHOD)"),
                {{QStringLiteral("MEM"), MemberTableID},
                 {QStringLiteral("WHEN"), now},
                 {QStringLiteral("METHOD"), method.isEmpty() ? QVariant() : QVariant(method)}});
        scope.Commit();
    } catch (const std::exception& e) {
        host_.Tell(QString::fromUtf8(e.what()), mtError);
        return false;
    }
    return true;
}

TStatusChangeRules::TStatusChangeRules(TShellContext& context, TRegistrationServices& services, IStatusHost& host)
    : context_(context), services_(services), host_(host) {}

// Returns the first problem found. A date is examined only when its flag is set, so a leftover
// BeginDate or UntilDate without its flag is ignored.
QString TStatusChangeRules::Validate(const TStatusChange& c) {
    if (c.NewStatus.trimmed().isEmpty())
        return QStringLiteral("Status must be filled in.  Press Cancel to Cancel status change.");
    if (c.Beginning && !c.BeginDate.isValid())
        return QStringLiteral("Missing date: Please enter \"begin\" date");
    if (c.Until && !c.UntilDate.isValid())
        return QStringLiteral("Missing date: Please enter \"until\" date");
    // Equal dates are refused: from 5/1 until 5/1 fails, from 5/1 until 5/2 passes.
    if (c.Beginning && c.Until && !(c.BeginDate < c.UntilDate))
        return QStringLiteral("\"until\" date must be later than \"begin\" date");
    return QString();
}

bool TStatusChangeRules::Apply(const TStatusChange& c) {
    const QString problem = Validate(c);
    if (!problem.isEmpty()) {
        host_.Tell(problem, mtError);
        return false;
    }
    TDatabase& db = context_.Database();
    const QString memID = QString::number(c.MemberTableID);
    // Adds one pending row (COMPLETED 'F') dated at midnight. Must be called inside the
    // transaction below, so that the row disappears with the rest on failure.
    auto schedule = [&](const QDate& day, const QString& status) {
        ExecOne(db, QStringLiteral("insert into SCHEDULED_STATUS_CHANGE (MEMBER_TABLE_ID, COMPLETED, REFERRAL_STATUS_CODE, CHANGE_DATE) "
                                   "values (:MEM, 'F', :STATUS, :DAY)"),
                {{QStringLiteral("MEM"), c.MemberTableID}, {QStringLiteral("STATUS"), status}, {QStringLiteral("DAY"), Day(day)}});
    };
    try {
        TTransactionScope scope(db);
        const QDateTime now = NowStamp();
        // The immediate branch changes JOB_APPLICANT now; the other leaves the applicant's current
        // status alone and only records what is to happen on BeginDate.
        if (!c.Beginning) {
            services_.AddRegActivityRecord(QString(), memID, QStringLiteral("STATUS CHANGE"), c.CurrentStatus, c.NewStatus,
                                           QStringLiteral("New Status: ") + c.NewStatus, c.Comment, now);
            // An empty comment sets the note to null, so a note from an earlier status does not
            // linger.
            ExecOne(db, QStringLiteral("update JOB_APPLICANT set STATUS_NOTE = :NOTE, REFERRAL_STATUS_CODE = :STATUS where MEMBER_TABLE_ID = :KEY"),
                    {{QStringLiteral("NOTE"), c.Comment.isEmpty() ? QVariant() : QVariant(c.Comment)},
                     {QStringLiteral("STATUS"), c.NewStatus},
                     {QStringLiteral("KEY"), c.MemberTableID}});
            if (c.NewStatus == kUnemployed)
                ExecOne(db, QStringLiteral("update MEMBER set EMPLOYER_CODE = null where MEMBER_TABLE_ID = :KEY"),
                        {{QStringLiteral("KEY"), c.MemberTableID}});
        } else {
            schedule(c.BeginDate, c.NewStatus);
            services_.AddRegActivityRecord(QString(), memID, QStringLiteral("SCHED. STAT. CHG."), c.CurrentStatus, c.NewStatus,
                                           c.BeginDate.toString(QStringLiteral("M/d/yyyy")) + QStringLiteral(": ") + c.NewStatus,
                                           c.Comment, now);
        }
        // Independent of the branch above. A change at once until 6/1 gives one update and one
        // scheduled row; from 5/1 until 6/1 gives two scheduled rows.
        if (c.Until) {
            schedule(c.UntilDate, kUnemployed);
            // Stamped one second after the first record, say 10:00:01 after 10:00:00, so the two
            // keep their order when sorted by time. Its old status is NewStatus, the one he will
            // hold by then.
            services_.AddRegActivityRecord(QString(), memID, QStringLiteral("SCHED. STAT. CHG."), c.NewStatus, kUnemployed,
                                           c.UntilDate.toString(QStringLiteral("M/d/yyyy")) + QStringLiteral(": UNEMPLOYED"), c.Comment,
                                           now.addMSecs(1000));
        }
        scope.Commit();
    } catch (const std::exception& e) {
        host_.Tell(QString::fromUtf8(e.what()), mtError);
        return false;
    }
    // Told after the commit and outside the try, so success is never announced for a change that
    // was rolled back.
    host_.Tell(QStringLiteral("Status change complete."), mtInformation);
    return true;
}
