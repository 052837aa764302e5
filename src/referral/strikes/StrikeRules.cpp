/*
 * Issues strikes to a book's eligible applicants and takes them back, both as REGISTRATION_PENALTY
 * rows whose values add up to a registration's count. AddStrikes checks the criteria, lists
 * candidates through EligibleList, asks the host, then writes the run in one transaction, reading
 * each registration again under a lock before deciding. RemoveStrikes writes opposing rows for a
 * period, recomputes the totals and reactivates registrations back within the limit. Both ask
 * their questions outside the transaction. An exception during the writes replaces the result with
 * an empty one marked Failed; Done is set after the commit.
 */
#include "referral/strikes/StrikeRules.h"

#include "db/access/NoBDE.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "referral/offer/ReferralOptions.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/factories/WriterTables.h"
#include "shell/referral/BookLock.h"
#include "shell/referral/RegistrationServices.h"

#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <map>
#include <set>

namespace {

const QString kBreak = QStringLiteral("\r\n");
const QString kFailed = QStringLiteral("Problem updating database, please try again.");
// 0.00001 day: the step between one applicant's events, and between rolled applicants.
constexpr qint64 kStep = 864;


// Trims the column, so padding from fixed-width fields can't upset comparisons or the joined
// names.
QString Text(TQuery& q, const char* column) { return q.FieldByName(QString::fromLatin1(column))->AsString().trimmed(); }

// Keeps the clock reading and only relabels it as UTC: 14:30 stays 14:30, with no zone conversion.
// The times passed to the database here are labelled the same way, so values read and values
// written compare without a shift. An invalid time stays invalid.
QDateTime Naive(const QDateTime& value) {
    return value.isValid() ? QDateTime(value.date(), value.time(), Qt::UTC) : QDateTime();
}

// Penalty rows have random keys (no generator): one that no row holds yet.
int FreePenaltyKey(TDatabase& db) {
    // The range is 1 to 2147483646, since bounded leaves out its upper end; 0 and negative keys
    // can't come up. The key is only looked up, not reserved, so the caller must insert it
    // straight away. RemoveStrikes uses this lookup, while AddStrikes inserts first and draws
    // again when the table refuses the key.
    for (;;) {
        const int key = int(QRandomGenerator::global()->bounded(1, 2147483647));
        if (!SelectOne(db, QStringLiteral("select 1 from REGISTRATION_PENALTY where PENALTY_TABLE_ID = :K"), {{QStringLiteral("K"), key}})
                 .isValid())
            return key;
    }
}

}  // namespace

IStrikeHost::~IStrikeHost() = default;
// A host that doesn't override Ask declines everything, so both runs end at their confirmation,
// before a transaction is opened.
bool IStrikeHost::Ask(const QString&, TMsgDlgType) { return false; }
void IStrikeHost::Tell(const QString&, TMsgDlgType) {}

// Gives "Last, First M". The space before the initial is added even when MI is empty, so the name
// then ends in a blank.
QString TStrikeEligibleRow::ReportName() const {
    return LastNameMixed + QStringLiteral(", ") + FirstNameMixed + u' ' + MI;
}

TStrikeRules::TStrikeRules(TShellContext& context, TRegistrationServices& services, IStrikeHost& host)
    : context_(context), services_(services), host_(host) {
    // Both switches are read once, when the rules object is built; a later change of these options
    // doesn't reach it. RejectionMax is different: it asks the options on each call, and each run
    // fetches it once so that one limit holds for the whole run.
    AutoRoll = ReferralOptionOn(context_.Options(), QStringLiteral("AutoRollRejects"));
    MaxOnePerDay = ReferralOptionOn(context_.Options(), QStringLiteral("MaxOneBatchStrikePerRegPerDay"));
}

int TStrikeRules::RejectionMax() const { return ReferralOptionInt(context_.Options(), QStringLiteral("Max_Number_Rejections")); }

// Finds the last applicant dispatched from the book on the given day, then the text describing
// that dispatch. The day is passed as its 00:00.
TLastDispatched TStrikeRules::LastDispatched(const QString& bookName, const QDate& day) {
    TLastDispatched last;
    TDatabase& db = context_.Database();
    TQuery q;
    q.SetDatabaseName(db.DatabaseName);
    q.SetSQLText(QStringLiteral("select REGID, BOOKNUMBER, FULLNAME, APPPRINUMBER from GET_LAST_PERSON_DISPATCHED(:MYDATE, :MYBOOK)"));
    q.ParamByName(QStringLiteral("MYDATE")).SetAsDateTime(QDateTime(day, QTime(0, 0), Qt::UTC));
    q.ParamByName(QStringLiteral("MYBOOK")).SetAsString(bookName);
    q.Open();
    // The procedure may answer with no row, a null or a 0 key; each counts as nobody dispatched.
    // The key then stays 0, which ends the method below before the details are asked for.
    if (!q.Eof() && !q.Fields()[0]->IsNull() && q.Fields()[0]->AsInteger() != 0) {
        last.RegistrationTableID = q.Fields()[0]->AsInteger();
        last.BookNumber = q.Fields()[1]->AsInteger();
        last.FullName = q.Fields()[2]->AsString().trimmed();
        last.ApplicantPriority = q.Fields()[3]->AsFloat();
    }
    q.Close();
    if (last.RegistrationTableID == 0)
        return last;
    last.Details = SelectOne(db, QStringLiteral("select REG_DETAILS_STRING from GET_DISPATCHED_REQUEST_DETAILS(:MYDATE, :MYBOOK)"),
                             {{QStringLiteral("MYDATE"), QDateTime(day, QTime(0, 0), Qt::UTC)}, {QStringLiteral("MYBOOK"), bookName}})
                       .toString()
                       .trimmed();
    return last;
}

// Turns the criteria into the procedure's arguments and returns its rows sorted. A negative
// BookNumber stands for all numbers of the book. The -1 defaults are passed for a number or
// priority that the criteria don't limit.
std::vector<TStrikeEligibleRow> TStrikeRules::EligibleList(const TStrikeCriteria& c) {
    int number = -1;
    double priority = -1;
    QString higher = QStringLiteral("F");
    if (c.BookNumber < 0) {
        if (c.UpToTarget) {
            // With all book numbers chosen, the target's own number is the limit, and "T" asks for
            // the higher priority books as well. A target on book 2 thus sends number 2, his
            // priority and "T".
            number = c.TargetBookNumber;
            // About 4 microseconds, so that the target himself is eligible.
            priority = c.TargetPriority + 0.00000000005;
            higher = QStringLiteral("T");
        }
    } else {
        // One number was chosen, so that number is sent and not the target's, and higher stays
        // "F". Only the priority is taken from the target.
        number = c.BookNumber;
        if (c.UpToTarget)
            priority = c.TargetPriority + 0.00000000005;
    }
    std::vector<TStrikeEligibleRow> rows;
    TQuery q;
    q.SetDatabaseName(context_.Database().DatabaseName);
    q.SetSQLText(QStringLiteral(
        "select P.REGISTRATION_TABLE_ID, P.MEMBER_TABLE_ID, P.BOOK_NAME, P.BOOK_PRIORITY_NUMBER, P.APPLICANT_PRIORITY_NUMBER, "
        "P.REGISTRATION_DATE, P.REFERRAL_STATUS_CODE, P.CURRENT_REJECTION_COUNT, M.LAST_NAME_MIXED, M.FIRST_NAME_MIXED, M.MI "
        "from GET_STRIKE_ELIGIBLE_APPLICANTS(:ThisBookName, :ThisBookNumber, :ThisRegion, :ThisPriority, "
        ":IncludeHigherPriorityBooks) P left join MEMBER M on M.MEMBER_TABLE_ID = P.MEMBER_TABLE_ID"));
    q.ParamByName(QStringLiteral("ThisBookName")).SetAsString(c.BookName);
    q.ParamByName(QStringLiteral("ThisBookNumber")).SetAsInteger(number);
    // The region counts only while OnlyRegion is set; a region left over in the criteria is
    // otherwise sent as an empty string.
    q.ParamByName(QStringLiteral("ThisRegion")).SetAsString(c.OnlyRegion ? c.Region : QString());
    q.ParamByName(QStringLiteral("ThisPriority")).SetAsFloat(priority);
    q.ParamByName(QStringLiteral("IncludeHigherPriorityBooks")).SetAsString(higher);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        TStrikeEligibleRow r;
        r.RegistrationTableID = q.Fields()[0]->AsInteger();
        r.MemberTableID = q.Fields()[1]->AsInteger();
        r.BookName = Text(q, "BOOK_NAME");
        r.BookNumber = q.Fields()[3]->AsInteger();
        r.ApplicantPriority = q.Fields()[4]->AsFloat();
        // A null date stays an invalid QDateTime, so the report can leave its cell empty.
        r.RegistrationDate = q.Fields()[5]->IsNull() ? QDateTime() : Naive(q.Fields()[5]->AsDateTime());
        r.Status = Text(q, "REFERRAL_STATUS_CODE");
        r.CurrentRejectionCount = q.Fields()[7]->AsInteger();
        r.LastNameMixed = Text(q, "LAST_NAME_MIXED");
        r.FirstNameMixed = Text(q, "FIRST_NAME_MIXED");
        r.MI = Text(q, "MI");
        rows.push_back(r);
    }
    q.Close();
    // Lowest book number first, then lowest priority value. AddStrikes locks and strikes in this
    // order, spaces rolled applicants by it and prints the drop report in it, so a different sort
    // changes all of these. Rows equal in both keep the procedure's order.
    std::stable_sort(rows.begin(), rows.end(), [](const TStrikeEligibleRow& a, const TStrikeEligibleRow& b) {
        return a.BookNumber != b.BookNumber ? a.BookNumber < b.BookNumber : a.ApplicantPriority < b.ApplicantPriority;
    });
    return rows;
}

// Applies the one-strike-a-day rule; the row itself plays no part. With the option on, a
// strikesToday of 1 returns false and sets already, which AddStrikes counts for its closing
// message. With the option off everyone passes. strikesToday is a sum of penalty values, so a
// strike issued and taken back on the same day nets to 0 and doesn't block a new one.
bool TStrikeRules::EligibleForCheckMark(const TStrikeEligibleRow&, int strikesToday, bool& already) {
    already = MaxOnePerDay && strikesToday > 0;
    return !already;
}

// Sets the total to itself: no value changes, but the update takes the row's write lock, which is
// held until the transaction ends.
const QString kLockSql = QStringLiteral("update JOB_REFERRAL_REGISTRATION set CHECKMARK_TOTAL = CHECKMARK_TOTAL "
                                        "where REGISTRATION_TABLE_ID = :KEY");

// Call this inside an open transaction, or the lock has nothing to hold it until the caller's
// writes. A caller with many rows can pass a query already prepared with kLockSql; without one,
// the statement is run on its own.
void TStrikeRules::LockRegistration(int key, TLiteQuery* prepared) {
    TDatabase& db = context_.Database();
    for (int attempt = 1;; ++attempt) {
        try {
            if (prepared) {
                prepared->ParamByName(QStringLiteral("KEY")).SetAsInteger(key);
                prepared->ExecSQL();
            } else {
                ExecOne(db, kLockSql, {{QStringLiteral("KEY"), key}});
            }
            return;
        } catch (const EDBEngineError& e) {
            // Only a conflict with another transaction is worth repeating. Other errors, and the
            // conflict on attempt number LockAttempts, go to the caller, whose catch gives up the
            // whole run.
            if (!TBookLock::IsConflict(e) || attempt >= LockAttempts)
                throw;
        }
        // The hook, when set, replaces the wait. Otherwise the pause grows by 25 ms per attempt
        // and stops growing at the eighth: 25, 50, 75, up to 200 ms.
        if (BeforeLockRetry)
            BeforeLockRetry(attempt);
        else
            QThread::msleep(unsigned(25 * std::min(attempt, 8)));
    }
}

// Runs in four stages: check the criteria, list and confirm, write in one transaction, report.
// Returns before the transaction leave Done unset, whether a check failed or the user declined,
// and nothing has been written by then.
TStrikeRunResult TStrikeRules::AddStrikes(const TStrikeCriteria& c) {
    TStrikeRunResult result;
    // Shows the message and hands back the result as filled so far, so that each check can leave
    // with a single return.
    auto stop = [&](const QString& text, TMsgDlgType type = mtError) {
        host_.Tell(text, type);
        return result;
    };
    if (c.BookName.trimmed().isEmpty())
        return stop(QStringLiteral("Book Name must be entered."));
    if (c.UpToTarget && !c.TargetSelected)
        return stop(QStringLiteral("Applicant must be Selected."));
    if (c.OnlyRegion && c.Region.trimmed().isEmpty())
        return stop(QStringLiteral("Region must be entered."));
    const int rejectionMax = RejectionMax();
    result.SpecifierString = c.BookName;
    // A lower number is a higher priority book. With book 2 chosen, a target on book 1 is refused,
    // while one on book 3 only brings a warning the user may accept. With all numbers chosen there
    // is nothing to compare, and the specifier stays the bare book name.
    if (c.BookNumber >= 0) {
        result.SpecifierString = c.BookName + QStringLiteral(" [") + QString::number(c.BookNumber) + u']';
        if (c.UpToTarget && c.TargetBookNumber < c.BookNumber)
            return stop(QStringLiteral("The Applicant selected to receive the last ") + StrikeTerm +
                        QStringLiteral(" is on a higher priority book (") + QString::number(c.TargetBookNumber) +
                        QStringLiteral(") than the Book number Selected (") + QString::number(c.BookNumber) +
                        QStringLiteral(").  Please select a different book or applicant."));
        if (c.UpToTarget && c.TargetBookNumber > c.BookNumber &&
            !host_.Ask(QStringLiteral("The Applicant selected to receive the last ") + StrikeTerm +
                           QStringLiteral(" is on a lower priority book (") + QString::number(c.TargetBookNumber) +
                           QStringLiteral(") than the Book number Selected (") + QString::number(c.BookNumber) +
                           QStringLiteral(").  In effect, all eligible applicants on book (") + QString::number(c.BookNumber) +
                           QStringLiteral(") will receive a ") + StrikeTerm + u'.',
                       mtWarning))
            return result;
    }
    const std::vector<TStrikeEligibleRow> rows = EligibleList(c);
    if (rows.empty())
        return stop(QStringLiteral("There are no applicants which qualify for a ") + StrikeTerm + u'.', mtInformation);
    // Asked before the transaction opens, so no registration stays locked while the question waits
    // for an answer.
    if (!host_.Ask(QStringLiteral("This will add a ") + StrikeTerm + QStringLiteral(" for all eligible, registered applicants on ") +
                       result.SpecifierString + u'.' + u'\r' + QStringLiteral("Do you want to continue?"),
                   mtWarning))
        return result;
    // Runs between the reading of the list and the first write. The list may be out of date from
    // here on, which is why the loop below reads each registration again.
    if (AfterEligibleRead)
        AfterEligibleRead();

    TDatabase& db = context_.Database();
    // One stamp serves the whole run, so its strikes share a single PENALTY_DATE and
    // DefaultRemovalStart can point at all of them. Midnight is derived from the same stamp, so a
    // run that passes 00:00 still counts "today" by the day it began.
    const QDateTime stamp = NowStamp();
    const QDateTime midnight(stamp.date(), QTime(0, 0), Qt::UTC);
    const QString upperTerm = StrikeTerm.toUpper();
    std::map<int, int> countAfter;
    try {
        TTransactionScope scope(db);
        // Prepared once for the whole run.
        auto prepared = [&](TLiteQuery& q, const QString& sql) {
            q.SetDatabaseName(db.DatabaseName);
            q.SetSQLText(sql);
            q.Prepare();
        };
        // Declared after the scope, so they are destroyed before it, also when an exception leaves
        // the block.
        TLiteQuery read, update, drop, penalty, activity;
        prepared(penalty, QStringLiteral("insert into REGISTRATION_PENALTY (PENALTY_TABLE_ID, REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, "
                                         "PENALTY_TYPE_CODE, PENALTY_DATE, PENALTY_VALUE, PENALTY_COMMENT) values (:KEY, :REG, :MEM, "
                                         "'REJ', :WHEN, 1, :COMMENT)"));
        prepared(activity, QStringLiteral("insert into REGISTRATION_ACTIVITY (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, "
                                          "REGISTRATION_ACTION_CODE, ACTIVITY_DATE, DESCRIPTION, PRIOR_STATUS, NEW_STATUS, COMMENT, "
                                          "PROCESSED_BY) values (:REG, :MEM, :ACTION, :WHEN, :DESCRIPTION, :STATUS, :STATUS2, :COMMENT, "
                                          ":BY)"));
        const QString user = context_.CurrentUserID();
        // Empty text is passed as an invalid QVariant and not as an empty string, so a blank
        // comment or description is told apart from entered text.
        auto text = [](const QString& value) { return value.isEmpty() ? QVariant() : QVariant(value); };
        // Fills every parameter on each call, because the prepared statement is shared by strikes
        // and drops and would otherwise carry values over from the previous event. The same status
        // goes in as prior and new.
        auto addActivity = [&](int reg, int mem, const QString& action, const QString& status, const QString& description,
                               const QString& comment, const QDateTime& when) {
            activity.ParamByName(QStringLiteral("REG")).SetAsInteger(reg);
            activity.ParamByName(QStringLiteral("MEM")).SetAsInteger(mem);
            activity.ParamByName(QStringLiteral("ACTION")).SetAsString(action);
            activity.ParamByName(QStringLiteral("WHEN")).SetAsDateTime(when);
            activity.ParamByName(QStringLiteral("DESCRIPTION")).SetValue(text(description));
            activity.ParamByName(QStringLiteral("STATUS")).SetValue(text(status));
            activity.ParamByName(QStringLiteral("STATUS2")).SetValue(text(status));
            activity.ParamByName(QStringLiteral("COMMENT")).SetValue(text(comment));
            activity.ParamByName(QStringLiteral("BY")).SetValue(text(user));
            activity.ExecSQL();
        };
        // The fields are read by position below: active flag, sum of all penalty values, sum since
        // midnight. The count comes from the penalty rows and not from CHECKMARK_TOTAL, so strikes
        // taken back by negative rows are already deducted.
        prepared(read, QStringLiteral("select R.ACTIVE_REGISTRATION, coalesce((select sum(P.PENALTY_VALUE) from REGISTRATION_PENALTY P "
                                      "where P.REGISTRATION_TABLE_ID = R.REGISTRATION_TABLE_ID), 0), coalesce((select "
                                      "sum(P.PENALTY_VALUE) from REGISTRATION_PENALTY P where P.REGISTRATION_TABLE_ID = "
                                      "R.REGISTRATION_TABLE_ID and P.PENALTY_DATE >= :MIDNIGHT), 0) from JOB_REFERRAL_REGISTRATION R "
                                      "where R.REGISTRATION_TABLE_ID = :K with lock"));
        prepared(update, QStringLiteral("update JOB_REFERRAL_REGISTRATION set CHECKMARK_TOTAL = :TOTAL where REGISTRATION_TABLE_ID = :KEY"));
        prepared(drop, QStringLiteral("update JOB_REFERRAL_REGISTRATION set CHECKMARK_TOTAL = :TOTAL, ACTIVE_REGISTRATION = 'F', "
                                      "INACTIVE_REASON_CODE = 'REJ', INACTIVE_DATE = :WHEN where REGISTRATION_TABLE_ID = :KEY"));
        for (const TStrikeEligibleRow& row : rows) {
            // Locked and read in one statement: the registration as it stands now, whatever another
            // workstation did (its strike updates this row too, so it committed before or waits).
            for (int attempt = 1;; ++attempt) {
                try {
                    read.ParamByName(QStringLiteral("K")).SetAsInteger(row.RegistrationTableID);
                    read.ParamByName(QStringLiteral("MIDNIGHT")).SetAsDateTime(midnight);
                    read.Open();
                    break;
                } catch (const EDBEngineError& e) {
                    // Same rule as in LockRegistration: conflicts are repeated up to LockAttempts,
                    // and anything else ends the run through the outer catch.
                    if (!TBookLock::IsConflict(e) || attempt >= LockAttempts)
                        throw;
                }
                if (BeforeLockRetry)
                    BeforeLockRetry(attempt);
                else
                    QThread::msleep(unsigned(25 * std::min(attempt, 8)));
            }
            // A registration that no longer exists or went inactive since the list was read is
            // passed over without being counted.
            const bool active = !read.Eof() && read.Fields()[0]->AsString().trimmed() == QLatin1String("T");
            const int current = read.Eof() ? 0 : read.Fields()[1]->AsInteger();
            const int today = read.Eof() ? 0 : read.Fields()[2]->AsInteger();
            read.Close();
            if (!active)
                continue;
            bool already = false;
            if (!EligibleForCheckMark(row, today, already)) {
                if (already)
                    ++result.AlreadyCount;
                continue;
            }
            ++result.RejectCount;
            // Penalty rows have random keys: a key some row holds already is refused by the table and
            // another is drawn (a refused statement leaves nothing behind in the transaction).
            for (int draw = 1;; ++draw) {
                penalty.ParamByName(QStringLiteral("KEY")).SetAsInteger(int(QRandomGenerator::global()->bounded(1, 2147483647)));
                penalty.ParamByName(QStringLiteral("REG")).SetAsInteger(row.RegistrationTableID);
                penalty.ParamByName(QStringLiteral("MEM")).SetAsInteger(row.MemberTableID);
                penalty.ParamByName(QStringLiteral("WHEN")).SetAsDateTime(stamp);
                penalty.ParamByName(QStringLiteral("COMMENT")).SetValue(text(c.Comment));
                try {
                    penalty.ExecSQL();
                    break;
                } catch (const std::exception& e) {
                    // Only a key collision leads to a new draw. The twentieth refusal, or any
                    // other error, is thrown on and cancels the run.
                    if (!IsKeyViolation(e) || draw >= 20)
                        throw;
                }
            }
            addActivity(row.RegistrationTableID, row.MemberTableID, StrikeTerm, row.Status,
                        QStringLiteral("BATCH ") + upperTerm + QStringLiteral(" (") + c.LastDispatchDetails + QStringLiteral(") "),
                        c.Comment, stamp);
            result.Struck.push_back(row.RegistrationTableID);
            // Remembers the count after this strike. An entry here also marks the row as struck,
            // which the report loop after the commit relies on.
            countAfter[row.RegistrationTableID] = current + 1;
            TLiteQuery* write = &update;
            // The limit itself is still allowed. With a maximum of 3, a count going from 2 to 3
            // keeps the registration; going from 3 to 4 drops it. The drop statement has one
            // parameter more, the inactive date, which is why it is set here and the two common
            // ones after the branch.
            if (rejectionMax < current + 1) {
                write = &drop;
                drop.ParamByName(QStringLiteral("WHEN")).SetAsDateTime(stamp);
                ++result.DropCount;
                result.Dropped.push_back(row.RegistrationTableID);
                // Dated 864 ms after the strike, so that the drop sorts behind the strike that
                // caused it.
                addActivity(row.RegistrationTableID, row.MemberTableID, QStringLiteral("DROPPED"), row.Status,
                            QStringLiteral("EXCEED ") + upperTerm + QStringLiteral(" LIMIT"), QString(), stamp.addMSecs(kStep));
                // DropCount was raised above, so the first rolled applicant gets the stamp plus
                // 864 ms, the second plus 1728 ms, and so on: distinct times in the order of the
                // list. The new registration is created before the statement below makes the old
                // one inactive.
                if (AutoRoll)
                    result.Rolled.push_back(services_.CreateNewReg(row.BookName, row.BookNumber, row.MemberTableID,
                                                                   QStringLiteral("ROLLED"),
                                                                   stamp.addMSecs(kStep * result.DropCount), true, 0, 0,
                                                                   QString(), QDateTime(), 0));
            }
            write->ParamByName(QStringLiteral("TOTAL")).SetAsInteger(current + 1);
            write->ParamByName(QStringLiteral("KEY")).SetAsInteger(row.RegistrationTableID);
            write->ExecSQL();
        }
        scope.Commit();
    } catch (const std::exception& e) {
        // The scope is left without Commit, so counts and keys gathered so far describe nothing
        // that was stored; a fresh result keeps them from the caller.
        result = TStrikeRunResult{};
        result.Failed = true;
        host_.Tell(kFailed + kBreak + QString::fromUtf8(e.what()), mtError);
        return result;
    }
    result.Done = true;
    // Works on a copy, because the list still holds the counts from before the run. The test
    // matches the drop test above: with a maximum of 3, a row struck to 4 is reported with 4
    // strikes. Rows that were skipped have no entry in the map and stay out, whatever their listed
    // count.
    for (TStrikeEligibleRow row : rows) {
        const auto it = countAfter.find(row.RegistrationTableID);
        if (it != countAfter.end())
            row.CurrentRejectionCount = it->second;
        if (row.CurrentRejectionCount > rejectionMax && it != countAfter.end())
            result.DropReport.push_back(row);
    }
    QString text = result.RejectCount > 0
                       ? QString::number(result.RejectCount) + u' ' + StrikeTerm + QStringLiteral("(s) successfully added to ") +
                             result.SpecifierString
                       : QStringLiteral("No eligible applicants were found matching the selected criteria for issuing ") + StrikeTerm +
                             QStringLiteral("s.");
    if (result.AlreadyCount > 0)
        text += u'\r' + QString::number(result.AlreadyCount) +
                QStringLiteral(" applicant(s) were not eligible because they already received a ") + StrikeTerm +
                QStringLiteral(" for this day.");
    if (result.DropCount == 0) {
        host_.Tell(text, mtInformation);
    } else {
        text += u'\r' + QString::number(result.DropCount) + QStringLiteral(" registrations were consequently ") +
                (AutoRoll ? QStringLiteral("rolled") : QStringLiteral("de-activated")) +
                QStringLiteral(" due to exceeding the maximum number of allowable ") + StrikeTerm +
                QStringLiteral("s.  Would you like to print a report?");
        // The strikes are committed by now; declining only empties the report. A caller can
        // therefore take a filled DropReport as the request to print.
        if (!host_.Ask(text, mtConfirmation))
            result.DropReport.clear();
    }
    return result;
}

// max over no rows still returns one row holding null, so the null test is needed beside the
// validity test. Only positive values are looked at, so the time of a removal is never offered as
// the start.
QDateTime TStrikeRules::DefaultRemovalStart() {
    const QVariant newest = SelectOne(context_.Database(),
                                      QStringLiteral("select max(PENALTY_DATE) from REGISTRATION_PENALTY where PENALTY_VALUE > 0"));
    if (newest.isValid() && !newest.isNull())
        return Naive(newest.toDateTime());
    return QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC);
}

// Takes strikes back without deleting them: each one found gets a row with the opposite value, so
// the history stays and the sums come out lower. Equal start and end times are accepted.
TStrikeRemovalResult TStrikeRules::RemoveStrikes(const QDateTime& start, const QDateTime& end, const QString& comment) {
    TStrikeRemovalResult result;
    if (start > end) {
        host_.Tell(QStringLiteral("\"Start date\" must be earlier than \"End Date\""), mtError);
        return result;
    }
    const int rejectionMax = RejectionMax();
    TDatabase& db = context_.Database();
    struct TPenalty {
        int Registration = 0, Member = 0, Value = 0;
        // A QVariant, so that a strike without an offer passes null on to its opposing row instead
        // of 0.
        QVariant Offer;
        QString Type;
    };
    std::vector<TPenalty> penalties;
    {
        TQuery q;
        q.SetDatabaseName(db.DatabaseName);
        q.SetSQLText(QStringLiteral("select P.REGISTRATION_TABLE_ID, P.MEMBER_TABLE_ID, P.PENALTY_VALUE, P.OFFER_TABLE_ID, "
                                    "P.PENALTY_TYPE_CODE from REGISTRATION_PENALTY P where P.PENALTY_VALUE > 0 and "
                                    "P.PENALTY_DATE between :FROM_ and :TO_ order by P.PENALTY_DATE, P.PENALTY_TABLE_ID"));
        // The period is widened by 864 ms at both ends, so a strike just outside a bound still
        // counts. A start of 10:00:00.000 searches from 09:59:59.136.
        q.ParamByName(QStringLiteral("FROM_")).SetAsDateTime(start.addMSecs(-kStep));
        q.ParamByName(QStringLiteral("TO_")).SetAsDateTime(end.addMSecs(kStep));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            TPenalty p;
            p.Registration = q.Fields()[0]->AsInteger();
            p.Member = q.Fields()[1]->AsInteger();
            p.Value = q.Fields()[2]->AsInteger();
            if (!q.Fields()[3]->IsNull())
                p.Offer = q.Fields()[3]->AsInteger();
            p.Type = q.Fields()[4]->AsString().trimmed();
            penalties.push_back(p);
        }
        q.Close();
    }
    if (penalties.empty()) {
        host_.Tell(QStringLiteral("No ") + StrikeTerm + QStringLiteral("s were issued during this time period."), mtInformation);
        return result;
    }
    // The list is complete and its query closed before this question, so the number shown is the
    // number of rows the loop below works through.
    if (!host_.Ask(QString::number(penalties.size()) + QStringLiteral(" previously issued ") + StrikeTerm +
                       QStringLiteral("(s) will be removed, and any registrations which were consequently deactivated will be "
                                      "restored.  Do you want to continue?"),
                   mtConfirmation))
        return result;
    const QDateTime stamp = NowStamp();
    const QString upperTerm = StrikeTerm.toUpper();
    try {
        TTransactionScope scope(db);
        std::vector<int> touched;
        std::set<int> locked;
        for (const TPenalty& p : penalties) {
            // The set tells whether a registration is new to the run; the vector keeps them in
            // order of first appearance. A registration with three strikes in the period is locked
            // once, gets three opposing rows and is recalculated once. The lock comes before its
            // first insert, so a concurrent AddStrikes on it has to wait.
            if (locked.insert(p.Registration).second) {
                LockRegistration(p.Registration);
                touched.push_back(p.Registration);
            }
            ExecOne(db, QStringLiteral("insert into REGISTRATION_PENALTY (PENALTY_TABLE_ID, REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, "
                                       "OFFER_TABLE_ID, PENALTY_TYPE_CODE, PENALTY_DATE, PENALTY_VALUE, PENALTY_COMMENT) values "
                                       "(:KEY, :REG, :MEM, :OFFER, :TYPE, :WHEN, :VALUE, :COMMENT)"),
                    {{QStringLiteral("KEY"), FreePenaltyKey(db)},
                     {QStringLiteral("REG"), p.Registration},
                     {QStringLiteral("MEM"), p.Member},
                     {QStringLiteral("OFFER"), p.Offer},
                     {QStringLiteral("TYPE"), p.Type.isEmpty() ? QVariant() : QVariant(p.Type)},
                     {QStringLiteral("WHEN"), stamp},
                     {QStringLiteral("VALUE"), -p.Value},
                     {QStringLiteral("COMMENT"), comment.isEmpty() ? QVariant() : QVariant(comment)}});
            services_.AddRegActivityRecord(QString::number(p.Registration), QString::number(p.Member),
                                           QStringLiteral("NEG. ") + upperTerm, QString(), QString(),
                                           QStringLiteral("REMOVE BATCH ") + upperTerm, comment, stamp);
            ++result.Removed;
        }
        // Each registration once, with its total after every removal of the run.
        for (int reg : touched) {
            // Read in the same transaction, so it includes the negative rows just written. Doing
            // this inside the first loop would give in-between totals for registrations with
            // several strikes.
            const int sum = SelectOne(db, QStringLiteral("select coalesce(sum(PENALTY_VALUE), 0) from REGISTRATION_PENALTY where "
                                                         "REGISTRATION_TABLE_ID = :K"),
                                      {{QStringLiteral("K"), reg}})
                                .toInt();
            TQuery q;
            q.SetDatabaseName(db.DatabaseName);
            q.SetSQLText(QStringLiteral("select ACTIVE_REGISTRATION, INACTIVE_REASON_CODE, MEMBER_TABLE_ID, BOOK_NAME, "
                                        "INACTIVE_DATE from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = :K"));
            q.ParamByName(QStringLiteral("K")).SetAsInteger(reg);
            q.Open();
            const bool active = q.Fields()[0]->AsString().trimmed() == QLatin1String("T");
            const QString reason = q.Fields()[1]->AsString().trimmed();
            const int member = q.Fields()[2]->AsInteger();
            const QString book = q.Fields()[3]->AsString().trimmed();
            q.Close();
            // The counterpart of the drop test in AddStrikes. With a maximum of 3, a registration
            // dropped at 4 comes back once its sum is 3 or less. One made inactive for a reason
            // other than "REJ" stays inactive however low its sum falls.
            bool reactivate = !active && reason == QLatin1String("REJ") && rejectionMax >= sum;
            // One active registration per member and book name: a roll made from the drop stands.
            if (reactivate &&
                SelectOne(db, QStringLiteral("select first 1 1 from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = :M and "
                                             "BOOK_NAME = :B and ACTIVE_REGISTRATION = 'T' and REGISTRATION_TABLE_ID <> :K"),
                          {{QStringLiteral("M"), member}, {QStringLiteral("B"), book}, {QStringLiteral("K"), reg}})
                    .isValid()) {
                // Only the reactivation is given up; the lower total is still written below.
                reactivate = false;
                ++result.KeptBesideRoll;
            }
            // The total is replaced by the computed sum, not reduced step by step, so it matches
            // the penalty rows even if it differed before.
            QString sql = QStringLiteral("update JOB_REFERRAL_REGISTRATION set CHECKMARK_TOTAL = :TOTAL");
            if (reactivate)
                sql += QStringLiteral(", ACTIVE_REGISTRATION = 'T', INACTIVE_REASON_CODE = null, INACTIVE_DATE = null");
            ExecOne(db, sql + QStringLiteral(" where REGISTRATION_TABLE_ID = :K"), {{QStringLiteral("TOTAL"), sum}, {QStringLiteral("K"), reg}});
            if (reactivate) {
                // Dated 864 ms after the removal entries, so the reactivation follows them in the
                // activity list.
                services_.AddRegActivityRecord(QString::number(reg), QString::number(member), QStringLiteral("RE-ACTIVATE"), QString(),
                                               QString(), QStringLiteral("BATCH ") + upperTerm + QStringLiteral(" REMOVED"), comment,
                                               stamp.addMSecs(kStep));
                ++result.Reactivated;
            }
        }
        scope.Commit();
    } catch (const std::exception& e) {
        // As in AddStrikes, the counters belong to work that was not committed and must not reach
        // the caller.
        result = TStrikeRemovalResult{};
        result.Failed = true;
        host_.Tell(kFailed + kBreak + QString::fromUtf8(e.what()), mtError);
        return result;
    }
    result.Done = true;
    QString text = StrikeTerm + QStringLiteral("s were removed for ") + QString::number(result.Removed) +
                   QStringLiteral(" applicants, and ") + QString::number(result.Reactivated) +
                   QStringLiteral(" applicant registrations were re-activated.");
    if (result.KeptBesideRoll > 0)
        text += u'\r' + QString::number(result.KeptBesideRoll) +
                QStringLiteral(" registration(s) stay inactive because the applicant holds the registration rolled from them.");
    host_.Tell(text, mtInformation);
    return result;
}
