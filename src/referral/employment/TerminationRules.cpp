/*
 * Ends one employment inside a single database transaction. SetupTermination fills Data from the
 * employment row and its registrations and, near its end, opens the transaction held in scope_.
 * The caller then changes Data, for instance through RecalculateDaysWorked, and Finish checks it,
 * asks about the drops, lets Write send the updates and commits. Data carries the state between
 * these steps, and a set scope_ marks the transaction as open. When scope_ is let go without a
 * commit, the writes are rolled back.
 */
#include "referral/employment/TerminationRules.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "referral/offer/ReferralOptions.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/factories/WriterTables.h"
#include "shell/referral/RegistrationServices.h"

namespace {

// Activity times around the moment of OK, so one termination's rows list in order.
constexpr qint64 kBefore = -864;   // -0.00001 day: the termination
// The offsets are milliseconds added to one common stamp. With OK at 10:00:00.000 the termination
// is recorded at 09:59:59.136, the dispatch drop at 10:00:01.296 and the other drops at
// 10:00:01.728, whatever order Write adds them in.
constexpr qint64 kDispatch = 1296; // 0.000015 day: the drop of the dispatch registration
constexpr qint64 kOthers = 1728;   // 0.00002 day: the drops of the others, and every inactive date

// Relabels the date and time as UTC without converting them, so 08:00 stays 08:00 and no time zone
// or daylight saving shift can move the day. An invalid value stays invalid.
QDateTime Naive(const QDateTime& value) { return value.isValid() ? QDateTime(value.date(), value.time(), Qt::UTC) : QDateTime(); }
// A day becomes midnight, labelled UTC like the values from Naive; an invalid day becomes an empty
// QVariant, which goes to the statement as null.
QVariant DateOrNull(const QDate& day) { return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0), Qt::UTC)) : QVariant(); }

}  // namespace

ITerminationHost::~ITerminationHost() = default;
// No stops the work at both questions put by the rules: set-up ends with BailMeOut when a
// termination date already exists, and Finish returns false when a drop is to be confirmed.
bool ITerminationHost::Ask(const QString&, TMsgDlgType) { return false; }
void ITerminationHost::Tell(const QString&, TMsgDlgType) {}

TTerminationRules::TTerminationRules(TShellContext& context, TRegistrationServices& services, ITerminationHost& host)
    : context_(context), services_(services), host_(host) {}

// Defined here because the header only forward-declares TTransactionScope, and unique_ptr needs
// the full type to delete it. Destroying the rules with scope_ still set rolls the transaction
// back.
TTerminationRules::~TTerminationRules() = default;

// There are three outcomes: false with BailMeOut set; true with Found false, which happens for
// lastHistoryID 0 and opens no transaction; and true with Found set and the transaction open. The
// third parameter is not used.
bool TTerminationRules::SetupTermination(int memberTableID, int lastHistoryID, const QString&) {
    BailMeOut = false;
    Found = false;
    Data = TTermination{};
    TDatabase& db = context_.Database();
    {
        TQuery q;
        q.SetDatabaseName(db.DatabaseName);
        // MEMBER and JOB_APPLICANT are inner joins, so an employment whose member has no applicant
        // row counts as not found. EMPLOYER is a left join: an unknown employer code still gives a
        // row, with EmployedAt empty.
        q.SetSQLText(QStringLiteral(
            "select EH.EMPLOYMENT_HISTORY_TABLE_ID, EH.MEMBER_TABLE_ID, EH.REGISTRATION_TABLE_ID, EH.JOB_REQUEST_TABLE_ID, "
            "EH.EMPLOYER_CODE, EH.EMPLOYER_NAME, EH.START_DATE, EH.TERMINATION_NOTICE_DATE, EH.TERMINATION_EFFECTIVE_DATE, "
            "EH.TERMINATION_REASON_CODE, EH.TERMINATION_COMMENT, EH.DAYS_WORKED, EH.HOURS_WORKED, EH.SHORT_CALL, EH.NO_REHIRE, "
            "E.EMPLOYER_NAME from EMPLOYMENT_HISTORY EH join MEMBER M on M.MEMBER_TABLE_ID = EH.MEMBER_TABLE_ID join JOB_APPLICANT JA "
            "on JA.MEMBER_TABLE_ID = EH.MEMBER_TABLE_ID left join EMPLOYER E on E.EMPLOYER_CODE = EH.EMPLOYER_CODE "
            "where EH.EMPLOYMENT_HISTORY_TABLE_ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(lastHistoryID);
        q.Open();
        Found = !q.Eof();
        if (Found) {
            // Fields are taken by position because two columns are called EMPLOYER_NAME: 5 is the
            // name kept in the history row, 15 the one from EMPLOYER. A change to the select list
            // must keep these numbers in step.
            auto f = [&](int i) { return q.Fields()[i]; };
            Data.EmploymentHistoryID = f(0)->AsInteger();
            Data.MemberTableID = f(1)->IsNull() ? memberTableID : f(1)->AsInteger();
            Data.RegistrationTableID = f(2)->IsNull() ? 0 : f(2)->AsInteger();
            Data.JobRequestTableID = f(3)->IsNull() ? 0 : f(3)->AsInteger();
            Data.EmployerCode = f(4)->AsString().trimmed();
            Data.EmployerName = f(5)->AsString().trimmed();
            Data.StartDate = f(6)->IsNull() ? QDateTime() : Naive(f(6)->AsDateTime());
            Data.NoticeDate = f(7)->IsNull() ? QDate() : f(7)->AsDateTime().date();
            Data.TerminationDate = f(8)->IsNull() ? QDate() : f(8)->AsDateTime().date();
            Data.ReasonCode = f(9)->AsString().trimmed();
            Data.Comment = f(10)->AsString();
            // The Set flags keep "no value" apart from 0, so a null count that nobody fills in is
            // written back as null.
            Data.DaysWorkedSet = !f(11)->IsNull();
            Data.DaysWorked = Data.DaysWorkedSet ? f(11)->AsInteger() : 0;
            Data.HoursWorkedSet = !f(12)->IsNull();
            Data.HoursWorked = Data.HoursWorkedSet ? f(12)->AsFloat() : 0;
            Data.ShortCall = f(13)->AsString().trimmed() == QLatin1String("T");
            Data.NoRehire = f(14)->AsString().trimmed() == QLatin1String("T");
            Data.EmployedAt = f(15)->AsString().trimmed();
        }
        q.Close();
    }
    if (lastHistoryID != 0 && !Found) {
        host_.Tell(QStringLiteral("No valid employment history record exists to terminate.  Use status change to change applicant "
                                  "status to UNEMPLOYED."),
                   mtError);
        BailMeOut = true;
        return false;
    }
    // scope_ is still empty on this path, so the caller must look at Found before it goes on to
    // Finish, which needs an open transaction.
    if (!Found)
        return true;  // the caller reports the missing record
    if (Data.RegistrationTableID != 0) {
        TQuery q;
        q.SetDatabaseName(db.DatabaseName);
        q.SetSQLText(QStringLiteral("select ACTIVE_REGISTRATION, BOOK_NAME, BOOK_PRIORITY_NUMBER from JOB_REFERRAL_REGISTRATION "
                                    "where REGISTRATION_TABLE_ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(Data.RegistrationTableID);
        q.Open();
        // The employment can name a registration that no longer has a row. RegistrationFound then
        // stays false, and the later steps treat the employment as having no dispatch registration
        // to update.
        Data.RegistrationFound = !q.Eof();
        if (Data.RegistrationFound) {
            Data.RegistrationActive = q.Fields()[0]->AsString().trimmed() == QLatin1String("T");
            Data.BookName = q.Fields()[1]->AsString().trimmed();
            Data.BookNumber = q.Fields()[2]->AsInteger();
        }
        q.Close();
    }
    {
        TQuery q;
        q.SetDatabaseName(db.DatabaseName);
        q.SetSQLText(QStringLiteral("Select Registration_Table_ID from Job_Referral_Registration where (Member_Table_ID = "
                                    ":Member_Table_ID) and (Active_Registration = 'T') and Registration_Table_ID <> :MyCurrentRegID "
                                    "order by Registration_Table_ID"));
        q.ParamByName(QStringLiteral("Member_Table_ID")).SetAsInteger(Data.MemberTableID);
        // The fallback keeps the parameter from being null: in SQL a <> comparison with null is
        // never true, so the list of other registrations would come back empty.
        q.ParamByName(QStringLiteral("MyCurrentRegID")).SetAsInteger(Data.RegistrationFound ? Data.RegistrationTableID : -987078);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            Data.OtherActiveRegistrations.push_back(q.Fields()[0]->AsInteger());
        q.Close();
    }
    // A drop box is enabled when there is something to drop, and the default counts only if its
    // box is enabled. Both defaults are virtual and return false here, so a derived class can
    // preset the boxes.
    Data.DropDispatchEnabled = Data.RegistrationFound && Data.RegistrationActive;
    Data.DropDispatch = Data.DropDispatchEnabled && DropFromDispatchBookDefault();
    Data.DropAllEnabled = !Data.OtherActiveRegistrations.empty();
    Data.DropAll = Data.DropAllEnabled && DropAllDefault();
    // Asked before the transaction is opened, so a No leaves nothing to roll back and no
    // transaction is held while the person thinks.
    if (Data.RegistrationTableID != 0 && Data.TerminationDate.isValid() &&
        !host_.Ask(QStringLiteral("Warning, this applicant may have been previously terminated from this job (termination date "
                                  "already exists).  Do you want to continue?"),
                   mtWarning)) {
        BailMeOut = true;
        return false;
    }
    if (db.InTransaction()) {
        // Another piece of work is open on this connection: it is not ours to commit.
        host_.Tell(QStringLiteral("A problem was encountered preparing for this termination.  Please make a note of this message, and "
                                  "your last action taken to edit information, and contact support."),
                   mtError);
        BailMeOut = true;
        return false;
    }
    // Opened after the refusals above, so each false return leaves the connection as it was. From
    // here until OK or Cancel the transaction stays open.
    scope_ = std::make_unique<TTransactionScope>(db, TTransactionScope::Mode::MustOwn);
    // Set after reading, so a notice date already in the row is kept.
    if (!Data.NoticeDate.isValid())
        Data.NoticeDate = QDate::currentDate();
    return true;
}

// Lets the database procedure count the days and then corrects the result. It also stores the
// date, the count and DaysWorkedSet in Data, so Finish writes what was last calculated here,
// replacing the value read at set-up.
int TTerminationRules::RecalculateDaysWorked(const QDate& terminationDate) {
    TShellOptions& options = context_.Options();
    const QString weekends = ReferralOptionOn(options, QStringLiteral("Exclude_Shortcall_Weekends")) ? QStringLiteral("T") : QStringLiteral("F");
    const QString holidays = ReferralOptionOn(options, QStringLiteral("Exclude_ShortCall_Holidays")) ? QStringLiteral("T") : QStringLiteral("F");
    // With no termination date the end is 30 December 1899, day zero of the TDateTime calendar.
    // That lies before any real start date, and a negative count is raised to 0 below.
    const QDateTime end = terminationDate.isValid() ? QDateTime(terminationDate, QTime(0, 0), Qt::UTC)
                                                    : QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    int days = SelectOne(context_.Database(),
                         QStringLiteral("select JOB_DAYS from CALC_DAYS_WORKED(:REQ, :WEEKENDS, :HOLIDAYS, 'T', :START_, :END_)"),
                         {{QStringLiteral("REQ"), Data.JobRequestTableID},
                          {QStringLiteral("WEEKENDS"), weekends},
                          {QStringLiteral("HOLIDAYS"), holidays},
                          {QStringLiteral("START_"), Data.StartDate.isValid() ? QVariant(Data.StartDate) : QVariant()},
                          {QStringLiteral("END_"), end}})
                   .toInt();
    // The test for more than 0 keeps the option from pushing an empty count below zero: 5 days
    // become 4, 1 becomes 0, and 0 stays 0.
    if (days > 0 && ReferralOptionOn(options, QStringLiteral("DontIncludeTermDate")))
        --days;
    if (days < 0)
        days = 0;
    // A count of 40000, say from a mistyped year, is cut to 32000 and the person is warned. The
    // date and the capped count are still stored below, so the warning does not block OK.
    if (days > 32000) {
        days = 32000;
        host_.Tell(QStringLiteral("The date entered appears to be invalid, and the number of days worked will not be calculated "
                                  "correctly.  Please re-enter the termination date."),
                   mtWarning);
    }
    Data.TerminationDate = terminationDate;
    Data.DaysWorked = days;
    Data.DaysWorkedSet = true;
    return days;
}

// Needs the transaction opened by a successful set-up. A false with Failed unset leaves it open,
// so the person can correct the data and press OK again; a false with Failed set means it is gone
// and a new set-up must come first.
bool TTerminationRules::Finish() {
    Failed = false;
    QString missing;
    // Missing entries are collected, one line each, so the person sees them in one message. Both
    // requirements are virtual and return false here, so these checks take effect when a derived
    // class asks for them.
    if (TermReasonRequired() && Data.ReasonCode.isEmpty())
        missing += QStringLiteral("Termination reason is required.\r");
    if (TermDateRequired() && !Data.TerminationDate.isValid())
        missing += QStringLiteral("Termination effective date is required.\r");
    if (!missing.isEmpty()) {
        host_.Tell(missing, mtError);
        return false;
    }
    // The question comes before the first write, so answering No needs no rollback.
    if (Data.DropDispatch || Data.DropAll) {
        const QString what = Data.DropAll ? QStringLiteral("drop any active registrations for this member on the out-of-work books.")
                                          : QStringLiteral("drop this member's registration on the ") + Data.BookName +
                                                QStringLiteral(" out-of-work book.");
        if (!host_.Ask(QStringLiteral("You have selected to ") + what + QStringLiteral("\r\rContinue?"), mtConfirmation))
            return false;
    }
    try {
        // The time is taken once and handed over, so every activity and inactive date of this
        // termination is offset from the same moment.
        Write(NowStamp());
        scope_->Commit();
        // Clearing scope_ makes InTransaction report false, and a later Cancel then finds nothing
        // to roll back.
        scope_.reset();
        return true;
    } catch (const std::exception& e) {
        // Rolled back before the message is shown, so the transaction is not kept waiting for the
        // person to read it.
        scope_.reset();  // rolls back
        Failed = true;
        host_.Tell(QStringLiteral("Problem completing transaction: (") + QString::fromUtf8(e.what()) +
                       QStringLiteral("). Please contact support with this message."),
                   mtError);
        return false;
    }
}

// Sends the statements and activity records without committing or catching anything. An exception
// from any step passes to Finish, which rolls back the steps already done, so the member,
// applicant, employment and registrations change together or not at all.
void TTerminationRules::Write(const QDateTime& stamp) {
    TDatabase& db = context_.Database();
    const bool dispatchReg = Data.RegistrationFound;
    const bool setDrop = (dispatchReg && Data.DropDispatch) || (Data.DropAll && Data.DropDispatchEnabled);
    const QString description = Data.EmployerName + QStringLiteral("Started: ") +
                                (Data.StartDate.isValid() ? Data.StartDate.toString(QStringLiteral("M/d/yyyy")) : QString());
    // A book named "A" with number 12 gives "A [12]". Both values go into one arg call, so a
    // percent sign in the book name is not taken for a place marker.
    const QString bookComment = QStringLiteral("%1 [%2]").arg(Data.BookName, dispatchReg ? QString::number(Data.BookNumber) : QString());
    // An ID of 0 means no registration and is passed on as empty text instead of "0".
    const QString regID = Data.RegistrationTableID ? QString::number(Data.RegistrationTableID) : QString();
    const QString memID = QString::number(Data.MemberTableID);
    const QDateTime inactive = stamp.addMSecs(kOthers);
    // Found and active are tested again because Data is public: a DropDispatch set from outside
    // must not record a drop for a registration that is missing or already inactive.
    const bool dropDispatch = Data.DropDispatch && dispatchReg && Data.RegistrationActive;
    if (dropDispatch)
        services_.AddRegActivityRecord(regID, memID, QStringLiteral("DROPPED"), QString(), QString(), description,
                                       dispatchReg ? bookComment : QString(), stamp.addMSecs(kDispatch));
    if (Data.DropAll) {
        for (int other : Data.OtherActiveRegistrations) {
            // INACTIVE_ID_NUMBER receives the dispatch registration of the ended employment, not
            // the ID of the row being closed; it is null when the employment has none.
            ExecOne(db, QStringLiteral("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = 'F', INACTIVE_DATE = :WHEN, "
                                       "INACTIVE_REASON_CODE = 'JOB TERMINATION', INACTIVE_ID_NUMBER = :BY where "
                                       "REGISTRATION_TABLE_ID = :KEY"),
                    {{QStringLiteral("WHEN"), inactive},
                     {QStringLiteral("BY"), Data.RegistrationTableID ? QVariant(Data.RegistrationTableID) : QVariant()},
                     {QStringLiteral("KEY"), other}});
            services_.AddRegActivityRecord(QString::number(other), memID, QStringLiteral("DROPPED"), QString(), QString(), description,
                                           QStringLiteral("%1 [%2]").arg(Data.BookName, dispatchReg ? QString::number(Data.BookNumber) : QString()),
                                           inactive);
        }
    }
    // The member, the applicant and the employment.
    ExecOne(db, QStringLiteral("update MEMBER set EMPLOYER_CODE = null, WORKSITE_CODE = null, EXPORT_FLAG = 'T' where MEMBER_TABLE_ID = :KEY"),
            {{QStringLiteral("KEY"), Data.MemberTableID}});
    // Built in pieces so that LAST_DROP_ID is named only when a drop is to be noted. Otherwise the
    // column is absent from the statement and keeps its earlier value.
    QString applicant = QStringLiteral("update JOB_APPLICANT set REFERRAL_STATUS_CODE = 'UNEMPLOYED', LAST_HISTORY_ID = null");
    TSqlParamValues applicantValues{{QStringLiteral("KEY"), Data.MemberTableID}};
    if (setDrop && Data.RegistrationTableID) {
        applicant += QStringLiteral(", LAST_DROP_ID = :DROP");
        applicantValues.push_back({QStringLiteral("DROP"), Data.RegistrationTableID});
    }
    ExecOne(db, applicant + QStringLiteral(" where MEMBER_TABLE_ID = :KEY"), applicantValues);
    // Invalid dates, empty texts and unset counts are written as null, while the two flags are
    // written as 'T' or 'F'. This mirrors the set-up, which reads anything but 'T' as false.
    ExecOne(db, QStringLiteral("update EMPLOYMENT_HISTORY set TERMINATION_NOTICE_DATE = :NOTICE, TERMINATION_EFFECTIVE_DATE = :TERM, "
                               "TERMINATION_REASON_CODE = :REASON, TERMINATION_COMMENT = :COMMENT, SHORT_CALL = :SHORT, "
                               "DAYS_WORKED = :DAYS, HOURS_WORKED = :HOURS, NO_REHIRE = :NOREHIRE where "
                               "EMPLOYMENT_HISTORY_TABLE_ID = :KEY"),
            {{QStringLiteral("NOTICE"), DateOrNull(Data.NoticeDate)},
             {QStringLiteral("TERM"), DateOrNull(Data.TerminationDate)},
             {QStringLiteral("REASON"), Data.ReasonCode.isEmpty() ? QVariant() : QVariant(Data.ReasonCode)},
             {QStringLiteral("COMMENT"), Data.Comment.isEmpty() ? QVariant() : QVariant(Data.Comment)},
             {QStringLiteral("SHORT"), Data.ShortCall ? QStringLiteral("T") : QStringLiteral("F")},
             {QStringLiteral("DAYS"), Data.DaysWorkedSet ? QVariant(Data.DaysWorked) : QVariant()},
             {QStringLiteral("HOURS"), Data.HoursWorkedSet ? QVariant(Data.HoursWorked) : QVariant()},
             {QStringLiteral("NOREHIRE"), Data.NoRehire ? QStringLiteral("T") : QStringLiteral("F")},
             {QStringLiteral("KEY"), Data.EmploymentHistoryID}});
    // The termination activity, then the dispatch registration lets go of the employment.
    services_.AddRegActivityRecord(regID, memID, QStringLiteral("TERMINATED"), QStringLiteral("WORKING"), QStringLiteral("UNEMPLOYED"),
                                   Data.EmployerName + QStringLiteral(" (") + Data.ReasonCode + u' ' +
                                       (Data.TerminationDate.isValid() ? Data.TerminationDate.toString(QStringLiteral("M/d/yyyy")) : QString()) +
                                       u')',
                                   RegActivityComment, stamp.addMSecs(kBefore));
    if (dispatchReg) {
        // The link to the employment is cleared even when the registration stays active; the drop
        // columns are added on request. :KEY then serves twice, as the row to update and as
        // INACTIVE_ID_NUMBER.
        QString sql = QStringLiteral("update JOB_REFERRAL_REGISTRATION set EMPLOYMENT_HISTORY_TABLE_ID = null");
        if (dropDispatch)
            sql += QStringLiteral(", ACTIVE_REGISTRATION = 'F', INACTIVE_DATE = :WHEN, INACTIVE_REASON_CODE = 'JOB TERMINATION', "
                                  "INACTIVE_ID_NUMBER = :KEY");
        TSqlParamValues values{{QStringLiteral("KEY"), Data.RegistrationTableID}};
        // WHEN is supplied under the same condition that puts it in the statement, so parameters
        // and values match.
        if (dropDispatch)
            values.push_back({QStringLiteral("WHEN"), inactive});
        ExecOne(db, sql + QStringLiteral(" where REGISTRATION_TABLE_ID = :KEY"), values);
    }
}

// Can be called with no transaction open, since resetting an empty scope_ does nothing; BailMeOut
// is set either way.
void TTerminationRules::Cancel() {
    scope_.reset();  // rolls back an open transaction
    BailMeOut = true;
}
