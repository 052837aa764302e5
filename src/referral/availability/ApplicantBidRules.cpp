/*
 * Holds one member's bids for one day in Rows and writes them back as a unit. Load fills Rows and
 * records member and day for Save; the form then changes Priority in place, while StoredPriority
 * keeps the value last read or saved. Comparing the two decides whether bids are written at all.
 * Save does not check ranks itself, so CheckPriorities has to be asked first. Visible gives out
 * positions in Rows, which a later Load or Sort makes stale.
 */
#include "referral/availability/ApplicantBidRules.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "shell/datamodule/ShellContext.h"

#include <algorithm>

namespace {
// Load and Save both bind the day through this, as midnight UTC, so they address the same rows.
QDateTime Day(const QDate& day) { return QDateTime(day, QTime(0, 0), Qt::UTC); }
// Callers trim first, so a text of blanks is also passed as an empty QVariant and not as an empty
// string.
QVariant TextOrNull(const QString& value) { return value.isEmpty() ? QVariant() : QVariant(value); }
}  // namespace

TApplicantBidRules::TApplicantBidRules(TShellContext& context) : context_(context) {}

void TApplicantBidRules::SetExtraAppAvailabilityFields(const TBidEntryRow&) {}

// The left join on the member's bid gives a request without one the rank 0. The where clause keeps
// active requests and also those bid on that day, so a bid stays listed after its request has
// closed. Open positions are requested less filled: 5 and 2 give 3. The last column tells whether
// the member has an active registration on the request's book, which Visible filters by.
void TApplicantBidRules::Load(int memberTableID, const QDate& day) {
    TargetMTID = memberTableID;
    TargetAvailableDate = day;
    Rows.clear();
    TQuery q;
    q.SetDatabaseName(context_.Database().DatabaseName);
    // The member's bids of the day and every active request: one row per request.
    q.SetSQLText(QStringLiteral(
        "select cast(coalesce(A.PRIORITY, 0) as integer), R.JOB_REQUEST_TABLE_ID, R.JOB_REQUEST_ID, E.EMPLOYER_NAME, "
        "R.WORKSITE_CODE, R.COMMENT, R.JOB_CLASS_CODE, R.BOOK_NAME, cast(coalesce(R.POSITIONS_REQUESTED, 0) - "
        "coalesce(R.POSITIONS_FILLED, 0) as smallint), R.SHORT_CALL, R.REQUEST_STATUS_CODE, case when exists(select 1 from "
        "JOB_REFERRAL_REGISTRATION G where G.MEMBER_TABLE_ID = :MTID1 and G.BOOK_NAME = R.BOOK_NAME and "
        "G.ACTIVE_REGISTRATION = 'T') then 'T' else 'F' end from JOB_REQUEST R left join EMPLOYER E on E.EMPLOYER_CODE = "
        "R.EMPLOYER_CODE left join APPLICANT_AVAILABILITY A on A.JOB_REQUEST_TABLE_ID = R.JOB_REQUEST_TABLE_ID and "
        "A.MEMBER_TABLE_ID = :MTID2 and A.AVAILABILITY_DATE = :TargetAvailableDate where R.REQUEST_STATUS_CODE = 'ACTIVE' or "
        "exists(select 1 from APPLICANT_AVAILABILITY B where B.JOB_REQUEST_TABLE_ID = R.JOB_REQUEST_TABLE_ID and "
        "B.MEMBER_TABLE_ID = :MTID3 and B.AVAILABILITY_DATE = :TargetAvailableDate1) order by 1, 2"));
    // The member and the day appear several times in the statement under separate names, and each
    // name needs its own value.
    for (const char* name : {"MTID1", "MTID2", "MTID3"})
        q.ParamByName(QString::fromLatin1(name)).SetAsInteger(memberTableID);
    q.ParamByName(QStringLiteral("TargetAvailableDate")).SetAsDateTime(Day(day));
    q.ParamByName(QStringLiteral("TargetAvailableDate1")).SetAsDateTime(Day(day));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        TBidEntryRow r;
        // Both start equal, so a freshly loaded list counts as unchanged.
        r.Priority = r.StoredPriority = q.Fields()[0]->AsInteger();
        r.MemberTableID = memberTableID;
        r.JobRequestTableID = q.Fields()[1]->AsInteger();
        r.JobRequestID = q.Fields()[2]->AsInteger();
        r.EmployerName = q.Fields()[3]->AsString().trimmed();
        r.WorksiteCode = q.Fields()[4]->AsString().trimmed();
        r.Comment = q.Fields()[5]->AsString().trimmed();
        r.JobClassCode = q.Fields()[6]->AsString().trimmed();
        r.BookName = q.Fields()[7]->AsString().trimmed();
        r.PositionsOpen = q.Fields()[8]->AsInteger();
        r.ShortCall = q.Fields()[9]->AsString().trimmed() == QLatin1String("T");
        r.RequestStatus = q.Fields()[10]->AsString().trimmed();
        r.ActiveReg = q.Fields()[11]->AsString().trimmed() == QLatin1String("T");
        Rows.push_back(r);
    }
    q.Close();
    // Replaces the query's order, which survives just between rows that compare equal.
    Sort(TBidSort::PriorityBookEmployer);
}

// The sort is stable: rows equal in priority, employer and, where it counts, book keep their
// earlier order instead of jumping about.
void TApplicantBidRules::Sort(TBidSort order) {
    std::stable_sort(Rows.begin(), Rows.end(), [order](const TBidEntryRow& a, const TBidEntryRow& b) {
        if (a.CalcedPriority() != b.CalcedPriority())
            return a.CalcedPriority() < b.CalcedPriority();
        if (order == TBidSort::PriorityBookEmployer && a.BookName != b.BookName)
            return a.BookName < b.BookName;
        return a.EmployerName < b.EmployerName;
    });
}

// Returns positions and not copies, so that the caller can write ranks back into Rows. They come
// in the current order of Rows.
std::vector<int> TApplicantBidRules::Visible(bool ownBooksOnly) const {
    std::vector<int> rows;
    for (size_t i = 0; i < Rows.size(); ++i)
        if (!ownBooksOnly || Rows[i].ActiveReg)
            rows.push_back(int(i));
    return rows;
}

// Clearing a rank counts as a change as well, since 0 then differs from the stored value.
bool TApplicantBidRules::BidsNeedUpdating() const {
    return std::any_of(Rows.begin(), Rows.end(), [](const TBidEntryRow& r) { return r.Priority != r.StoredPriority; });
}

// Returns an empty string when the ranks can be saved. Ranks must be unique within a book: 1 on
// book A and 1 on book B pass, 1, 2, 2 on A is refused. Gaps such as 1, 3 pass.
QString TApplicantBidRules::CheckPriorities() const {
    std::vector<const TBidEntryRow*> bids;
    for (const TBidEntryRow& r : Rows)
        if (r.Priority > 0)
            bids.push_back(&r);
    // Pointers are sorted and not Rows itself, because the grid's positions depend on the order of
    // Rows. Sorting by book and rank puts duplicates next to each other, so comparing neighbours
    // finds them.
    std::sort(bids.begin(), bids.end(), [](const TBidEntryRow* a, const TBidEntryRow* b) {
        if (a->BookName != b->BookName)
            return a->BookName < b->BookName;
        if (a->Priority != b->Priority)
            return a->Priority < b->Priority;
        return a->JobRequestTableID < b->JobRequestTableID;
    });
    for (size_t i = 1; i < bids.size(); ++i)
        if (bids[i]->BookName == bids[i - 1]->BookName && bids[i]->Priority == bids[i - 1]->Priority)
            return QStringLiteral("The priority of bids entered are not correct.  Please edit the bid priority or press cancel.");
    // Ranks below zero, such as the -1 ReadGrid stores for unreadable text, were left out of the
    // list above and need their own pass.
    for (const TBidEntryRow& r : Rows)
        if (r.Priority < 0)
            return QStringLiteral("The priority of bids entered are not correct.  Please edit the bid priority or press cancel.");
    return QString();
}

// The applicant row and the bids share one transaction, so an exception before Commit leaves
// neither changed.
TBidSaveResult TApplicantBidRules::Save(const QString& passedPhone, const QString& phone, bool phoneEditable,
                                        const QString& passedNote, const QString& note) {
    TBidSaveResult result;
    TDatabase& db = context_.Database();
    TTransactionScope scope(db);
    // Compared as typed, before trimming, so an added trailing blank counts as a change. A phone
    // that can't be edited never does.
    const bool phoneChanged = phoneEditable && phone != passedPhone;
    if (phoneChanged || note != passedNote) {
        result.ApplicantUpdated = true;
        // With the phone out of the person's reach the stored one stays as it is.
        if (phoneEditable)
            ExecOne(db, QStringLiteral("update JOB_APPLICANT set TEMP_PHONE = :PHONE, STATUS_NOTE = :NOTE where MEMBER_TABLE_ID = :KEY"),
                    {{QStringLiteral("PHONE"), TextOrNull(phone.trimmed())},
                     {QStringLiteral("NOTE"), TextOrNull(note.trimmed())},
                     {QStringLiteral("KEY"), TargetMTID}});
        else
            ExecOne(db, QStringLiteral("update JOB_APPLICANT set STATUS_NOTE = :NOTE where MEMBER_TABLE_ID = :KEY"),
                    {{QStringLiteral("NOTE"), TextOrNull(note.trimmed())}, {QStringLiteral("KEY"), TargetMTID}});
    }
    // One changed rank rewrites the whole day: the bids are copied aside, deleted and entered
    // again.
    if (BidsNeedUpdating()) {
        result.BidsWritten = true;
        const TSqlParamValues key{{QStringLiteral("Memid"), TargetMTID}, {QStringLiteral("TargetAvailDate"), Day(TargetAvailableDate)}};
        // The copy's statement has a :NOTE that the delete lacks, so it gets its own parameter
        // list.
        TSqlParamValues copy = key;
        copy.push_back({QStringLiteral("NOTE"), QStringLiteral("Member bids updated by ") + context_.CurrentUserID()});
        // Has to run before the delete, while the old rows are still there to be selected. Rows
        // without a request are not copied.
        ExecOne(db, QStringLiteral("insert into APPLICANT_AVAIL_DELETED (AVAILABILITY_DATE, MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID, "
                                   "COPY_TIMESTAMP, PRIORITY, STATUS_CODE, RESULT_CODE, DELETE_NOTE) select AVAILABILITY_DATE, "
                                   "MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID, current_timestamp, PRIORITY, STATUS_CODE, RESULT_CODE, "
                                   ":NOTE from APPLICANT_AVAILABILITY where MEMBER_TABLE_ID = :Memid and AVAILABILITY_DATE = "
                                   ":TargetAvailDate and JOB_REQUEST_TABLE_ID is not null and JOB_REQUEST_TABLE_ID <> 0"),
                copy);
        ExecOne(db, QStringLiteral("delete from APPLICANT_AVAILABILITY where MEMBER_TABLE_ID = :Memid and AVAILABILITY_DATE = "
                                   ":TargetAvailDate"),
                key);
        // Unchanged bids are entered again too, since the delete took them. With stored ranks 1
        // and 2, clearing the first and making the second 1 deletes both and writes one, so
        // NewBidCount is 1.
        for (const TBidEntryRow& r : Rows) {
            if (r.Priority <= 0)
                continue;
            SetExtraAppAvailabilityFields(r);
            ExecOne(db, QStringLiteral("update or insert into APPLICANT_AVAILABILITY (MEMBER_TABLE_ID, AVAILABILITY_DATE, "
                                       "JOB_REQUEST_TABLE_ID, PRIORITY) values (:MEM, :DAY, :REQ, :PRIORITY) matching "
                                       "(AVAILABILITY_DATE, MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID)"),
                    {{QStringLiteral("MEM"), TargetMTID},
                     {QStringLiteral("DAY"), Day(TargetAvailableDate)},
                     {QStringLiteral("REQ"), r.JobRequestTableID},
                     {QStringLiteral("PRIORITY"), r.Priority}});
            ++result.NewBidCount;
        }
    }
    scope.Commit();
    // Done after the commit: if that throws, the ranks still differ from the stored ones and
    // another Save would write them again.
    for (TBidEntryRow& r : Rows)
        r.StoredPriority = r.Priority;
    return result;
}
