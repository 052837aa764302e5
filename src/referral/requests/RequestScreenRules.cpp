/*
 * Backs the job request screen with SQL: it fills the lists and one request's details, and writes
 * back what the screen changed. Reads pass through ForEachRow, whose callback turns rows into
 * plain structs. LoadRequest or CreateNewRequest fills a TJobRequest, the single-field methods
 * adjust it in memory, and SaveRequest compares it with the copy loaded earlier before writing.
 * Writes of several statements run in a TTransactionScope that has to reach Commit, and results
 * kept in memory are set after that. Questions to the user go through the host, while request
 * numbers, start dates, rates and copies come from TRequestRecords.
 */
#include "referral/requests/RequestScreenRules.h"

#include "db/access/NoBDE.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnClientDS.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "referral/requests/RequestRecords.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/options/ShellOptions.h"
#include "shell/referral/BookLock.h"

#include <functional>

namespace {

// Must match the 'ACTIVE' literal in the SQL of OpenRequests and CreateNewRequest; a change to one
// of them needs the others changed too.
const QString kActive = QStringLiteral("ACTIVE");
// The day the database counts time from: a time of day alone is stored on it.
const QDate kTimeBase(1899, 12, 30);

// Blank text is bound as an invalid QVariant, so the column becomes null and not an empty or
// space-filled string. Other text is stored without its outer spaces: "  A1 " is written as "A1".
QVariant TextOrNull(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

// Flag columns hold the letters T and F. The readers below compare with "T", so a null flag loads
// as off and is written back as F by the next save.
QVariant FlagOf(bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); }

// Runs the select with its parameters and hands each row to `row`.
void ForEachRow(TDatabase& db, const QString& sql, const TSqlParamValues& values, const std::function<void(TDataSet&)>& row) {
    TQuery query;
    query.SetDatabaseName(db.DatabaseName);
    query.SetSQLText(sql);
    // Parameters are bound by name before Open, so the order of the pairs in `values` does not
    // matter, but each name has to occur in the statement.
    for (const auto& [name, value] : values)
        query.ParamByName(name).SetValue(value);
    query.Open();
    // An empty result never enters the loop. LoadRequest, LoadReportTo and LoadContact rely on
    // this: their `found` flag is set inside the callback and stays false without a row.
    for (query.First(); !query.Eof(); query.Next())
        row(query);
    query.Close();
}

// Columns are addressed by their position in the select list. Adding or moving a column in one of
// the selects below means renumbering the calls that read it.
QString Text(TDataSet& row, int column) { return row.Fields()[column]->AsString(); }
// A null reads as 0, which the callers use as "none", for example for a request without a member
// or a note without a key.
int Int(TDataSet& row, int column) { return row.Fields()[column]->IsNull() ? 0 : row.Fields()[column]->AsInteger(); }

// Builds "LAST, FIRST MI" and leaves out the blank parts with their separators: DOE, JANE and Q
// give "DOE, JANE Q", while DOE and Q without a first name give "DOE Q".
QString FullName(const QString& last, const QString& first, const QString& mi) {
    QString name = last.trimmed();
    if (!first.trimmed().isEmpty())
        name += QStringLiteral(", ") + first.trimmed();
    if (!mi.trimmed().isEmpty())
        name += u' ' + mi.trimmed();
    return name;
}

// Expects a select whose first column is the code and whose second is the text shown for it;
// further columns are ignored. The default for `values` suits selects without parameters.
std::vector<TCodeRow> CodeRows(TDatabase& db, const QString& sql, const TSqlParamValues& values = {}) {
    std::vector<TCodeRow> rows;
    ForEachRow(db, sql, values, [&](TDataSet& row) { rows.push_back({Text(row, 0), Text(row, 1)}); });
    return rows;
}

// Measures the trimmed text, because TextOrNull trims before storing: 35 letters followed by three
// spaces pass a limit of 35, and 36 letters do not. Refusing here names the field and both lengths
// to the user before any statement is run.
void CheckLength(const QString& text, int limit, const QString& label) {
    if (text.trimmed().size() > limit)
        DatabaseError(TextTooLongMessage(label, text.trimmed().size(), limit));
}

}  // namespace

// Two spaces stand between the number and the employer, so request 1201 reads "Request # 1201
// EMPLOYER: SITE". A TJobRequest that was only reset shows its default number and empty names.
QString TJobRequest::TitleString() const {
    return QStringLiteral("Request # ") + QString::number(RequestID) + QStringLiteral("  ") + EmployerName + QStringLiteral(": ") +
           WorksiteCode;
}

// The record rules get the same context as this class, so the number drawn by records_ in
// CreateNewRequest belongs to the transaction that is open there.
TRequestScreenRules::TRequestScreenRules(TShellContext& context, IRequestHost& host)
    : context_(context), host_(host), records_(std::make_unique<TRequestRecords>(context)) {}

// Defined here, where RequestRecords.h is included, because destroying the unique_ptr needs the
// complete TRequestRecords type.
TRequestScreenRules::~TRequestScreenRules() = default;

// --- lists

std::vector<TRequestListRow> TRequestScreenRules::ListRows(const QString& where, const QString& order, const TSqlParamValues& values) {
    std::vector<TRequestListRow> rows;
    // `where` and `order` are SQL text of this class and are joined into the statement, so
    // anything that varies belongs in `values` as a parameter. The outer joins keep a request in
    // the list even when its employer or classification has no matching row; the name is then
    // blank.
    ForEachRow(context_.Database(),
               QStringLiteral("select JOB_REQUEST.JOB_REQUEST_TABLE_ID, JOB_REQUEST.JOB_REQUEST_ID, JOB_REQUEST.START_DATE, "
                              "JOB_REQUEST.BOOK_NAME, EMPLOYER.EMPLOYER_NAME, JOB_CLASS_CODE.JOB_CLASS_DESCRIPTION, "
                              "JOB_REQUEST.WORKSITE_CODE, "
                              "coalesce(JOB_REQUEST.POSITIONS_REQUESTED, 0) - coalesce(JOB_REQUEST.POSITIONS_FILLED, 0) "
                              "from JOB_REQUEST left outer join EMPLOYER on JOB_REQUEST.EMPLOYER_CODE = EMPLOYER.EMPLOYER_CODE "
                              "left outer join JOB_CLASS_CODE on JOB_REQUEST.JOB_CLASS_CODE = JOB_CLASS_CODE.JOB_CLASS_CODE ") +
                   where + u' ' + order,
               values, [&](TDataSet& row) {
                   TRequestListRow r;
                   r.TableID = Int(row, 0);
                   r.RequestID = Int(row, 1);
                   // A request without a start date gets an invalid QDate, which the reader of the
                   // list has to expect.
                   r.StartDate = row.Fields()[2]->IsNull() ? QDate() : row.Fields()[2]->AsDateTime().date();
                   r.BookName = Text(row, 3);
                   r.EmployerName = Text(row, 4);
                   r.JobClassDescription = Text(row, 5);
                   r.WorksiteCode = Text(row, 6);
                   // Requested less filled, each null counted as 0: 5 requested and 2 filled give
                   // 3. More filled than requested gives a negative number, which is passed on as
                   // it is.
                   r.PositionsOpen = Int(row, 7);
                   rows.push_back(r);
               });
    return rows;
}

// Open means the ACTIVE status alone. The count of open positions plays no part, so a fully filled
// request stays listed until its status is changed.
std::vector<TRequestListRow> TRequestScreenRules::OpenRequests() {
    return ListRows(QStringLiteral("where JOB_REQUEST.REQUEST_STATUS_CODE = 'ACTIVE'"),
                    QStringLiteral("order by JOB_REQUEST.START_DATE, EMPLOYER.EMPLOYER_NAME"));
}

// Lists requests of any status whose request date lies between the two days, both included.
std::vector<TRequestListRow> TRequestScreenRules::RequestsBetween(const QDate& start, const QDate& end) {
    // Equal dates are allowed and select a single day; only a start later than the end is refused.
    if (start > end)
        DatabaseError(QStringLiteral("Start Date must be before End Date"));
    // Both limits are bound as midnight, which fits the midnight REQUEST_DATE that
    // CreateNewRequest stores.
    return ListRows(QStringLiteral("where JOB_REQUEST.REQUEST_DATE between :StartDate and :EndDate"),
                    QStringLiteral("order by JOB_REQUEST.JOB_REQUEST_ID"),
                    {{QStringLiteral("StartDate"), QDateTime(start, QTime(0, 0))}, {QStringLiteral("EndDate"), QDateTime(end, QTime(0, 0))}});
}

// The label is composed in SQL as "name - description" or "description - name", and "order by 2"
// sorts on that label, so `byCode` changes the order of the list as well as its text. The coalesce
// on the description is needed because joining a null would make the whole label null; the one on
// INACTIVE_RECORD keeps books whose flag was never set.
std::vector<TCodeRow> TRequestScreenRules::Books(bool byCode) {
    std::vector<TCodeRow> rows = CodeRows(
        context_.Database(),
        byCode ? QStringLiteral("select B.BOOK_NAME, B.BOOK_NAME || ' - ' || coalesce(B.BOOK_DESCRIPTION, '') from BOOK_NAME B "
                                "where coalesce(B.INACTIVE_RECORD, 'F') <> 'T' order by 2")
               : QStringLiteral("select B.BOOK_NAME, coalesce(B.BOOK_DESCRIPTION, '') || ' - ' || B.BOOK_NAME from BOOK_NAME B "
                                "where coalesce(B.INACTIVE_RECORD, 'F') <> 'T' order by 2"));
    return rows;
}

// Sorted by the description, whereas the status, region, job type and shift lists below are sorted
// by their codes.
std::vector<TCodeRow> TRequestScreenRules::JobClasses() {
    return CodeRows(context_.Database(),
                    QStringLiteral("select J.JOB_CLASS_CODE, J.JOB_CLASS_DESCRIPTION from JOB_CLASS_CODE J order by 2"));
}

std::vector<TCodeRow> TRequestScreenRules::Statuses() {
    return CodeRows(context_.Database(),
                    QStringLiteral("select REQUEST_STATUS_CODE, DESCRIPTION from REQUEST_STATUS order by REQUEST_STATUS_CODE"));
}

std::vector<TCodeRow> TRequestScreenRules::Regions() {
    return CodeRows(context_.Database(), QStringLiteral("select REGION_CODE, REGION_DESCRIPTION from REGION order by REGION_CODE"));
}

std::vector<TCodeRow> TRequestScreenRules::JobTypes() {
    return CodeRows(context_.Database(),
                    QStringLiteral("select JOB_TYPE_CODE, JOB_TYPE_DESCRIPTION from JOB_TYPE_CODE order by JOB_TYPE_CODE"));
}

std::vector<TCodeRow> TRequestScreenRules::ShiftTypes() {
    return CodeRows(context_.Database(), QStringLiteral("select SHIFT_CODE, SHIFT_DESCRIPTION from SHIFT_CODE order by SHIFT_CODE"));
}

// Sorting by country first keeps the codes of one country together. The country itself is not
// returned, so a code used in two countries appears twice.
QStringList TRequestScreenRules::States() {
    QStringList states;
    ForEachRow(context_.Database(), QStringLiteral("select STATE_CODE from STATE order by COUNTRY_CODE, STATE_CODE"), {},
               [&](TDataSet& row) { states << Text(row, 0); });
    return states;
}

QStringList TRequestScreenRules::Counties() {
    QStringList counties;
    ForEachRow(context_.Database(), QStringLiteral("select COUNTY from COUNTY order by COUNTY"), {},
               [&](TDataSet& row) { counties << Text(row, 0); });
    return counties;
}

// Returns true only after a new county was added, which is when a list filled from Counties is out
// of date. Blank input, a known county and a declined question all give false without a write.
bool TRequestScreenRules::OfferNewCounty(const QString& typed) {
    // New counties are stored in capitals. The lookup raises the column to capitals as well, so an
    // existing "Kings" is recognised when "kings" is typed, and no second row is offered.
    const QString county = typed.trimmed().toUpper();
    if (county.isEmpty() ||
        SelectOne(context_.Database(), QStringLiteral("select 1 from COUNTY where upper(COUNTY) = :COUNTY"), {{QStringLiteral("COUNTY"), county}})
            .isValid())
        return false;
    // Comes before the question, so the user is not asked to add a value that would then be
    // refused for its length.
    CheckLength(county, 35, QStringLiteral("County"));
    if (!host_.Ask(QStringLiteral("The value \"") + county + QStringLiteral("\" is not currently in the ") +
                       QStringLiteral("County code table") + QStringLiteral(" would you like to add it now?"),
                   mtConfirmation))
        return false;
    ExecOne(context_.Database(), QStringLiteral("insert into COUNTY (COUNTY) values (:COUNTY)"), {{QStringLiteral("COUNTY"), county}});
    return true;
}

// Inactive worksites are listed too; ChooseWorksite and ChooseReportTo ask about re-activating one
// when it is picked.
std::vector<TCodeRow> TRequestScreenRules::Worksites(const QString& employerCode) {
    return CodeRows(context_.Database(),
                    QStringLiteral("select WORKSITE_CODE, WORKSITE_DESCRIPTION from WORKSITE where EMPLOYER_CODE = :EMPLOYER_CODE "
                                   "order by WORKSITE_CODE"),
                    {{QStringLiteral("EMPLOYER_CODE"), employerCode}});
}

// --- one request

bool TRequestScreenRules::LoadRequest(int tableID, TJobRequest& request) {
    // The caller's struct is cleared first, so a key that is not found leaves an empty request and
    // not the values of the one shown before.
    request = TJobRequest();
    bool found = false;
    // The wage is cast to double precision so that it can be read with AsFloat below. The employer
    // is joined from outside, so a request whose employer row is absent still loads, with a blank
    // name.
    ForEachRow(context_.Database(),
               QStringLiteral("select R.JOB_REQUEST_TABLE_ID, R.JOB_REQUEST_ID, R.EMPLOYER_CODE, E.EMPLOYER_NAME, R.WORKSITE_CODE, "
                              "R.REPORT_TO_LOCATION_CODE, R.REPORT_TO_CONTACT_TABLE_ID, R.REQUEST_DATE, R.START_DATE, "
                              "R.REPORT_IN_TIME, R.JOB_DURATION, R.JOB_CLASS_CODE, cast(R.HOURLY_WAGE as double precision), "
                              "R.POSITIONS_REQUESTED, R.POSITIONS_FILLED, R.BOOK_NAME, R.REQUEST_STATUS_CODE, R.SHORT_CALL, "
                              "R.REJECTION_PENALTY, R.REGION_CODE, R.JOB_TYPE_CODE, R.SHIFT_TYPE_CODE, R.MEMBER_TABLE_ID, "
                              "R.COMMENT from JOB_REQUEST R left outer join EMPLOYER E on R.EMPLOYER_CODE = E.EMPLOYER_CODE "
                              "where R.JOB_REQUEST_TABLE_ID = :KEY"),
               {{QStringLiteral("KEY"), tableID}}, [&](TDataSet& row) {
                   found = true;
                   TJobRequest& r = request;
                   r.TableID = Int(row, 0);
                   r.RequestID = Int(row, 1);
                   r.EmployerCode = Text(row, 2);
                   r.EmployerName = Text(row, 3);
                   r.WorksiteCode = Text(row, 4);
                   r.ReportToLocationCode = Text(row, 5);
                   r.ReportToContactID = Text(row, 6);
                   // Null dates and times leave the cleared default in place. SaveRequest turns an
                   // invalid date or an empty time back into null, so loading and saving does not
                   // invent a value.
                   if (!row.Fields()[7]->IsNull())
                       r.RequestDate = row.Fields()[7]->AsDateTime();
                   if (!row.Fields()[8]->IsNull())
                       r.StartDate = row.Fields()[8]->AsDateTime().date();
                   // The column holds a date and a time, of which only the time counts. The text
                   // has the first format that SaveRequest tries, so an untouched field can be
                   // read back unchanged.
                   if (!row.Fields()[9]->IsNull())
                       r.ReportInTime = row.Fields()[9]->AsDateTime().time().toString(QStringLiteral("hh:mm:ss AP"));
                   r.JobDuration = Text(row, 10);
                   r.JobClassCode = Text(row, 11);
                   // Kept as text with two decimals, so 18.5 shows as "18.50", and an empty field
                   // can mean "no rate" as distinct from "0.00".
                   if (!row.Fields()[12]->IsNull())
                       r.HourlyWage = QString::number(row.Fields()[12]->AsFloat(), 'f', 2);
                   r.PositionsRequested = Int(row, 13);
                   r.PositionsFilled = Int(row, 14);
                   r.BookName = Text(row, 15);
                   r.StatusCode = Text(row, 16);
                   r.ShortCall = Text(row, 17) == QLatin1String("T");
                   r.RejectionPenalty = Text(row, 18) == QLatin1String("T");
                   r.RegionCode = Text(row, 19);
                   r.JobTypeCode = Text(row, 20);
                   r.ShiftTypeCode = Text(row, 21);
                   r.MemberTableID = Int(row, 22);
                   r.Comment = Text(row, 23);
               });
    return found;
}

// One row per employment record that points to the request, oldest dispatch first. DeleteRequest
// refuses to delete while such records exist. The outer join keeps a dispatch whose member row is
// absent, with a blank name.
std::vector<TRequestMember> TRequestScreenRules::Dispatches(int tableID) {
    std::vector<TRequestMember> rows;
    ForEachRow(context_.Database(),
               QStringLiteral("select EH.MEMBER_TABLE_ID, M.LAST_NAME, M.FIRST_NAME, M.MI, EH.DISPATCH_DATE from EMPLOYMENT_HISTORY EH "
                              "left outer join MEMBER M on EH.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID "
                              "where EH.JOB_REQUEST_TABLE_ID = :KEY order by EH.DISPATCH_DATE"),
               {{QStringLiteral("KEY"), tableID}}, [&](TDataSet& row) {
                   TRequestMember m;
                   m.MemberTableID = Int(row, 0);
                   m.FullName = FullName(Text(row, 1), Text(row, 2), Text(row, 3));
                   if (!row.Fields()[4]->IsNull())
                       m.DispatchDate = row.Fields()[4]->AsDateTime().date();
                   rows.push_back(m);
               });
    return rows;
}

// Unlike Dispatches this is an inner join, so an applicant without a member row is left out. The
// dispatch date is left invalid because these members are only asked for by name.
std::vector<TRequestMember> TRequestScreenRules::CallByName(int tableID) {
    std::vector<TRequestMember> rows;
    ForEachRow(context_.Database(),
               QStringLiteral("select RA.MEMBER_TABLE_ID, M.LAST_NAME, M.FIRST_NAME, M.MI from MEMBER M, REQUEST_APPLICANT RA "
                              "where M.MEMBER_TABLE_ID = RA.MEMBER_TABLE_ID and RA.JOB_REQUEST_TABLE_ID = :KEY "
                              "order by M.LAST_NAME, M.FIRST_NAME"),
               {{QStringLiteral("KEY"), tableID}}, [&](TDataSet& row) {
                   rows.push_back({Int(row, 0), FullName(Text(row, 1), Text(row, 2), Text(row, 3)), QDate()});
               });
    return rows;
}

// The key put into NoteTableID is what later makes SaveNotes update the row instead of inserting a
// new one, so the screen has to keep it with the note.
std::vector<TRequestNote> TRequestScreenRules::Notes(int tableID) {
    std::vector<TRequestNote> rows;
    ForEachRow(context_.Database(),
               QStringLiteral("select REQUEST_NOTE_TABLE_ID, NOTE_DATE, NOTE_SOURCE, REQUEST_NOTE, PRINT_ON_SLIP from REQUEST_NOTE "
                              "where JOB_REQUEST_TABLE_ID = :KEY order by NOTE_DATE"),
               {{QStringLiteral("KEY"), tableID}}, [&](TDataSet& row) {
                   TRequestNote n;
                   n.NoteTableID = Int(row, 0);
                   if (!row.Fields()[1]->IsNull())
                       n.NoteDate = row.Fields()[1]->AsDateTime();
                   n.Source = Text(row, 2);
                   n.Note = Text(row, 3);
                   n.PrintOnSlip = Text(row, 4) == QLatin1String("T");
                   rows.push_back(n);
               });
    return rows;
}

// "1" in the order clause is the first selected column, so skills with equal SORT_CODE follow
// their code. A skill code absent from JOB_SKILL has no match in the join and is not shown.
std::vector<TCodeRow> TRequestScreenRules::RequestSkills(int tableID) {
    return CodeRows(context_.Database(),
                    QStringLiteral("select R.JOB_SKILL_CODE, J.JOB_SKILL_DESCRIPTION from REQUEST_SKILL R, JOB_SKILL J "
                                   "where R.JOB_REQUEST_TABLE_ID = :KEY and R.JOB_SKILL_CODE = J.JOB_SKILL_CODE order by J.SORT_CODE, 1"),
                    {{QStringLiteral("KEY"), tableID}});
}

// Sorted and joined as in RequestSkills, with the same effect: a condition that is absent from its
// code table does not appear.
std::vector<TCodeRow> TRequestScreenRules::RequestConditions(int tableID) {
    return CodeRows(context_.Database(),
                    QStringLiteral("select R.JOB_CONDITION_CODE, J.JOB_CONDITION_DESCRIPTION from REQUEST_CONDITION R, JOB_CONDITION J "
                                   "where R.JOB_REQUEST_TABLE_ID = :KEY and R.JOB_CONDITION_CODE = J.JOB_CONDITION_CODE "
                                   "order by J.SORT_CODE, 1"),
                    {{QStringLiteral("KEY"), tableID}});
}

// --- writing

int TRequestScreenRules::CreateNewRequest(const QString& employerCode, const QString& employerName, TJobRequest& request,
                                          bool requireContract) {
    // Returns the key of the new row, or 0 when the user backs out. The row is inserted before the
    // user has filled it in, which is why RevertNewRequest exists to take it away again.
    TChosenEmployer employer{employerCode, employerName, false, requireContract};
    // A caller that already knows the employer passes its code and skips both the choice and the
    // question about an inactive one; Inactive is then still the false given above.
    if (employer.Code.isEmpty()) {
        if (!host_.ChooseEmployer(employer) || employer.Code.isEmpty())
            return 0;
        if (employer.Inactive &&
            !host_.Ask(QStringLiteral("You have selected an employer whose status is inactive.  Do you want to continue?"),
                       mtConfirmation))
            return 0;
    }
    TDatabase& db = context_.Database();
    // Opened after the questions, so no transaction waits while a dialog is on the screen. The
    // number drawn by GetNextRequestID runs inside it and is committed together with the row that
    // uses it.
    TTransactionScope scope(db);
    const int key = GetNextGeneratorKey(db.DatabaseName, QStringLiteral("JOB_REQUEST"), QStringLiteral("JOB_REQUEST_TABLE_ID"), true);
    const QDate today = QDate::currentDate();
    // The columns left out, among them the book, the classification and the worksite, are not
    // given a value here. The start date follows NextWorkingDay: on a Friday, local 1186 gets that
    // Friday, while another local starts from Saturday and is moved on to Monday, or later if
    // Monday is a holiday.
    ExecOne(db,
            QStringLiteral("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, REQUEST_STATUS_CODE, "
                           "REQUEST_DATE, START_DATE, SHORT_CALL, POSITIONS_FILLED, REJECTION_PENALTY) values (:KEY, :NUM, :EMP, "
                           "'ACTIVE', :REQ_DATE, :START_DATE, 'F', 0, 'F')"),
            {{QStringLiteral("KEY"), key},
             {QStringLiteral("NUM"), records_->GetNextRequestID()},
             {QStringLiteral("EMP"), employer.Code},
             {QStringLiteral("REQ_DATE"), QDateTime(today, QTime(0, 0))},
             {QStringLiteral("START_DATE"),
              QDateTime(records_->NextWorkingDay(today, context_.Options().Value(QStringLiteral("LocalNumber"))), QTime(0, 0))}});
    scope.Commit();
    // Reads the row back, so the caller holds what the database stored and can use the result as
    // the loaded copy that SaveRequest compares with.
    LoadRequest(key, request);
    // Covers an employer code for which the join found no name; the name that was passed in or
    // chosen is shown instead.
    if (request.EmployerName.isEmpty())
        request.EmployerName = employer.Name;
    return key;
}

// Covers the texts of the request row itself. SaveRequest checks the worksite and contact texts on
// its own, because those come in separate structs that may be absent.
void TRequestScreenRules::CheckLengths(const TJobRequest& r) {
    CheckLength(r.Comment, 100, QStringLiteral("Comment"));
    CheckLength(r.WorksiteCode, 35, QStringLiteral("Worksite Location"));
    CheckLength(r.ReportToLocationCode, 35, QStringLiteral("Report - To Location"));
    CheckLength(r.JobTypeCode, 35, QStringLiteral("Job Type"));
    CheckLength(r.ShiftTypeCode, 35, QStringLiteral("Shift Type"));
}

void TRequestScreenRules::CheckCodes(const TJobRequest& r, const TJobRequest& loaded) {
    // A code kept as it was loaded is not judged again: a type removed from its table later does not
    // stop the request from being saved.
    struct TCodeColumn {
        // The struct holds references into `r` and `loaded`, which is sound only because the array
        // does not outlive this call.
        const QString& value;
        const QString& before;
        const char* sql;
        const char* label;
    };
    const TCodeColumn columns[] = {
        {r.JobTypeCode, loaded.JobTypeCode, "select 1 from JOB_TYPE_CODE where JOB_TYPE_CODE = :CODE", "Job Type"},
        {r.ShiftTypeCode, loaded.ShiftTypeCode, "select 1 from SHIFT_CODE where SHIFT_CODE = :CODE", "Shift Type"},
    };
    for (const TCodeColumn& c : columns) {
        const QString code = c.value.trimmed();
        // Compares trimmed values, so added spaces do not count as a change. With NIGHT loaded and
        // since removed from the table, NIGHT passes unread, a blank passes too, and DAY is looked
        // up.
        if (code.isEmpty() || code == c.before.trimmed())
            continue;
        if (!SelectOne(context_.Database(), QString::fromLatin1(c.sql), {{QStringLiteral("CODE"), code}}).isValid())
            DatabaseError(QStringLiteral("'%1' is not a valid %2").arg(code, QString::fromLatin1(c.label)));
    }
}

// Opens no transaction of its own: SaveRequest calls it inside its scope, so the stamp is
// committed or dropped together with the request. A worksite code without a row updates nothing
// and raises no error here.
void TRequestScreenRules::StampLastReferral(const QString& employerCode, const QString& worksiteCode) {
    ExecOne(context_.Database(),
            QStringLiteral("update WORKSITE set LAST_REFERRAL_DATE = :TODAY where EMPLOYER_CODE = :EMP and WORKSITE_CODE = :SITE"),
            {{QStringLiteral("TODAY"), QDate::currentDate()}, {QStringLiteral("EMP"), employerCode}, {QStringLiteral("SITE"), worksiteCode}});
}

// Clears `location` before reading, so false comes with empty fields and not with those of the
// previous worksite.
bool TRequestScreenRules::LoadReportTo(const QString& employerCode, const QString& worksiteCode, TReportToLocation& location) {
    location = TReportToLocation();
    bool found = false;
    ForEachRow(context_.Database(),
               QStringLiteral("select WORKSITE_DESCRIPTION, PHONE, ADDRESS_1, ADDRESS_2, CITY, STATE_PROV, ZIP_POSTAL_CODE, PLUS_4, "
                              "COUNTY, FAX from WORKSITE where EMPLOYER_CODE = :EMP and WORKSITE_CODE = :SITE"),
               {{QStringLiteral("EMP"), employerCode}, {QStringLiteral("SITE"), worksiteCode}}, [&](TDataSet& row) {
                   found = true;
                   // Filled by position: the ten columns of the select have to stay in the order
                   // of the members of TReportToLocation. Most of them are plain strings, so a
                   // swap would compile and put, say, the city into the state.
                   location = {Text(row, 0), Text(row, 1), Text(row, 2), Text(row, 3), Text(row, 4),
                               Text(row, 5), Text(row, 6), Text(row, 7), Text(row, 8), Text(row, 9)};
               });
    return found;
}

// Works like LoadReportTo, also by position. The ContactID it fills is what SaveRequest uses to
// find the row to update.
bool TRequestScreenRules::LoadContact(int contactID, TRequestContact& contact) {
    contact = TRequestContact();
    bool found = false;
    ForEachRow(context_.Database(),
               QStringLiteral("select EMPLOYER_CONTACT_TABLE_ID, CONTACT_PERSON, CONTACT_PHONE, EMAIL, WORKSITE_CODE from "
                              "EMPLOYER_CONTACT where EMPLOYER_CONTACT_TABLE_ID = :KEY"),
               {{QStringLiteral("KEY"), contactID}}, [&](TDataSet& row) {
                   found = true;
                   contact = {Int(row, 0), Text(row, 1), Text(row, 2), Text(row, 3), Text(row, 4)};
               });
    return found;
}

// With `byWorksite` the contacts of one worksite are listed, otherwise those of the whole
// employer. The parameter set is chosen by the same flag as the SQL text, since :SITE exists only
// in the narrower statement.
std::vector<TRequestContact> TRequestScreenRules::Contacts(const QString& employerCode, const QString& worksiteCode, bool byWorksite) {
    std::vector<TRequestContact> rows;
    ForEachRow(context_.Database(),
               QStringLiteral("select EMPLOYER_CONTACT_TABLE_ID, CONTACT_PERSON, CONTACT_PHONE, EMAIL, WORKSITE_CODE from "
                              "EMPLOYER_CONTACT where EMPLOYER_CODE = :EMP ") +
                   (byWorksite ? QStringLiteral("and WORKSITE_CODE = :SITE ") : QString()) +
                   QStringLiteral("order by CONTACT_PERSON"),
               byWorksite ? TSqlParamValues{{QStringLiteral("EMP"), employerCode}, {QStringLiteral("SITE"), worksiteCode}}
                          : TSqlParamValues{{QStringLiteral("EMP"), employerCode}},
               [&](TDataSet& row) {
                   // Office personnel (no worksite) are not contacts to report to.
                   if (!Text(row, 4).trimmed().isEmpty())
                       rows.push_back({Int(row, 0), Text(row, 1), Text(row, 2), Text(row, 3), Text(row, 4)});
               });
    return rows;
}

// Adds the contact to the employer at once and selects it on the request in memory; the request
// row itself takes the new contact with the next SaveRequest. A blank name is only reported, with
// false, whereas one that is too long raises an error.
bool TRequestScreenRules::CreateNewContact(TJobRequest& request, const QString& name, bool byWorksite) {
    if (name.trimmed().isEmpty()) {
        host_.Tell(QStringLiteral("New Contact Name is required"), mtInformation);
        return false;
    }
    CheckLength(name, 50, QStringLiteral("Contact Person"));
    TDatabase& db = context_.Database();
    TTransactionScope scope(db);
    const int key = GetRandomUniqueKey(db.DatabaseName, QStringLiteral("EMPLOYER_CONTACT"), QStringLiteral("EMPLOYER_CONTACT_TABLE_ID"));
    // A contact not tied to one site gets the literal WORKSITE as its worksite code. Contacts
    // leaves out rows without a worksite code as office personnel, so a null here would hide the
    // new contact from that list.
    ExecOne(db,
            QStringLiteral("insert into EMPLOYER_CONTACT (EMPLOYER_CONTACT_TABLE_ID, CONTACT_PERSON, WORKSITE_CODE, EMPLOYER_CODE) "
                           "values (:KEY, :NAME, :SITE, :EMP)"),
            {{QStringLiteral("KEY"), key},
             {QStringLiteral("NAME"), name.trimmed()},
             {QStringLiteral("SITE"), byWorksite ? TextOrNull(request.WorksiteCode) : QVariant(QStringLiteral("WORKSITE"))},
             {QStringLiteral("EMP"), request.EmployerCode}});
    scope.Commit();
    // Set after the commit, so a failed insert does not leave the request pointing to a contact
    // that does not exist.
    request.ReportToContactID = QString::number(key);
    return true;
}

// `loaded` is the request as it was read before editing and decides which codes are checked and
// which worksites are stamped. `reportTo` and `contact` may be null, and then those tables are
// left alone. The checks come before the transaction, so refused input has written nothing.
void TRequestScreenRules::SaveRequest(const TJobRequest& r, const TJobRequest& loaded, bool newRecord,
                                      const TReportToLocation* reportTo, const TRequestContact* contact) {
    // An open request needs a book. A new record is let through without one, as CreateNewRequest
    // inserts it with the ACTIVE status and no book; requests in another status may also go
    // without.
    if (!newRecord && r.StatusCode == kActive && r.BookName.trimmed().isEmpty())
        DatabaseError(QStringLiteral("The Book for this request is required."));
    CheckLengths(r);
    CheckCodes(r, loaded);
    if (reportTo) {
        CheckLength(reportTo->Description, 50, QStringLiteral("Description"));
        CheckLength(reportTo->Phone, 20, QStringLiteral("Phone"));
        CheckLength(reportTo->Address1, 50, QStringLiteral("Physical Address - PO Box"));
        CheckLength(reportTo->Address2, 50, QStringLiteral("Apt. / Suite / Bldg #"));
        CheckLength(reportTo->City, 35, QStringLiteral("City"));
        CheckLength(reportTo->State, 2, QStringLiteral("State"));
        CheckLength(reportTo->Zip, 10, QStringLiteral("Zip"));
        CheckLength(reportTo->Plus4, 4, QStringLiteral("Plus 4"));
        CheckLength(reportTo->County, 35, QStringLiteral("County"));
        CheckLength(reportTo->Fax, 20, QStringLiteral("Fax"));
    }
    if (contact) {
        CheckLength(contact->Person, 50, QStringLiteral("Contact Person"));
        CheckLength(contact->Phone, 20, QStringLiteral("Contact Phone"));
        CheckLength(contact->Email, 64, QStringLiteral("Contact Email"));
    }
    // These stay invalid for blank fields, which stores null. That keeps "not given" apart from a
    // typed 0.
    QVariant duration, wage, reportIn;
    if (!r.JobDuration.trimmed().isEmpty()) {
        bool ok = false;
        // Whole numbers only: "12" is accepted, "1.5" and "2 weeks" are refused with the text the
        // user typed.
        duration = r.JobDuration.trimmed().toInt(&ok);
        if (!ok)
            DatabaseError(QStringLiteral("'%1' is not a valid Job Duration").arg(r.JobDuration.trimmed()));
    }
    if (!r.HourlyWage.trimmed().isEmpty()) {
        bool ok = false;
        wage = r.HourlyWage.trimmed().toDouble(&ok);
        if (!ok)
            DatabaseError(QStringLiteral("'%1' is not a valid Rate").arg(r.HourlyWage.trimmed()));
    }
    if (!r.ReportInTime.trimmed().isEmpty()) {
        // Seconds may be left out: "07:30:00 AM" matches the first format, "07:30 AM" only the
        // second. Both are stored as 1899-12-30 07:30, and LoadRequest shows either one with
        // seconds.
        QTime time = QTime::fromString(r.ReportInTime.trimmed(), QStringLiteral("hh:mm:ss AP"));
        if (!time.isValid())
            time = QTime::fromString(r.ReportInTime.trimmed(), QStringLiteral("hh:mm AP"));
        if (!time.isValid())
            DatabaseError(QStringLiteral("'%1' is not a valid Report - In Time").arg(r.ReportInTime.trimmed()));
        reportIn = QDateTime(kTimeBase, time);
    }
    // Which worksites this save names anew; one row named by both is stamped once.
    const bool reportToChange = !r.ReportToLocationCode.isEmpty() && r.ReportToLocationCode != loaded.ReportToLocationCode;
    // If both fields change to A, reportToChange is true and this is false, so A is stamped once.
    // If the report-to location was already A and only the worksite becomes A, this is true and A
    // is still stamped.
    const bool worksiteChange = !r.WorksiteCode.isEmpty() && r.WorksiteCode != loaded.WorksiteCode &&
                                (r.WorksiteCode != r.ReportToLocationCode || !reportToChange);
    TDatabase& db = context_.Database();
    TTransactionScope scope(db);
    // ExecOne gives the number of rows changed, which is used below. EMPLOYER_CODE is not in the
    // list, so a save does not move a request to another employer, although the code is used to
    // find the worksite rows.
    const int changed = ExecOne(
        db,
        QStringLiteral("update JOB_REQUEST set JOB_REQUEST_ID = :NUM, WORKSITE_CODE = :SITE, REPORT_TO_LOCATION_CODE = :REPORT_TO, "
                       "REPORT_TO_CONTACT_TABLE_ID = :CONTACT, REQUEST_DATE = :REQ_DATE, START_DATE = :START_DATE, "
                       "REPORT_IN_TIME = :REPORT_IN, JOB_DURATION = :DURATION, JOB_CLASS_CODE = :CLASS, HOURLY_WAGE = :WAGE, "
                       "POSITIONS_REQUESTED = :REQUESTED, POSITIONS_FILLED = :FILLED, BOOK_NAME = :BOOK, "
                       "REQUEST_STATUS_CODE = :STATUS, SHORT_CALL = :SHORT_CALL, REJECTION_PENALTY = :PENALTY, "
                       "REGION_CODE = :REGION, JOB_TYPE_CODE = :JOB_TYPE, SHIFT_TYPE_CODE = :SHIFT, MEMBER_TABLE_ID = :MEMBER, "
                       "COMMENT = :COMMENT where JOB_REQUEST_TABLE_ID = :KEY"),
        {{QStringLiteral("NUM"), r.RequestID},
         {QStringLiteral("SITE"), TextOrNull(r.WorksiteCode)},
         {QStringLiteral("REPORT_TO"), TextOrNull(r.ReportToLocationCode)},
         {QStringLiteral("CONTACT"), TextOrNull(r.ReportToContactID)},
         {QStringLiteral("REQ_DATE"), r.RequestDate.isValid() ? QVariant(r.RequestDate) : QVariant()},
         {QStringLiteral("START_DATE"), r.StartDate.isValid() ? QVariant(QDateTime(r.StartDate, QTime(0, 0))) : QVariant()},
         {QStringLiteral("REPORT_IN"), reportIn},
         {QStringLiteral("DURATION"), duration},
         {QStringLiteral("CLASS"), TextOrNull(r.JobClassCode)},
         {QStringLiteral("WAGE"), wage},
         {QStringLiteral("REQUESTED"), r.PositionsRequested},
         {QStringLiteral("FILLED"), r.PositionsFilled},
         {QStringLiteral("BOOK"), TextOrNull(r.BookName)},
         {QStringLiteral("STATUS"), TextOrNull(r.StatusCode)},
         {QStringLiteral("SHORT_CALL"), FlagOf(r.ShortCall)},
         {QStringLiteral("PENALTY"), FlagOf(r.RejectionPenalty)},
         {QStringLiteral("REGION"), TextOrNull(r.RegionCode)},
         {QStringLiteral("JOB_TYPE"), TextOrNull(r.JobTypeCode)},
         {QStringLiteral("SHIFT"), TextOrNull(r.ShiftTypeCode)},
         {QStringLiteral("MEMBER"), r.MemberTableID > 0 ? QVariant(r.MemberTableID) : QVariant()},
         {QStringLiteral("COMMENT"), TextOrNull(r.Comment)},
         {QStringLiteral("KEY"), r.TableID}});
    // No row with this key means that the request has gone since it was loaded. Raising the error
    // here, before Commit, also keeps the worksite and contact changes below from being written
    // for it.
    if (changed == 0)
        DatabaseError(QStringLiteral("The request was deleted at another workstation."));
    // Needs a location code as well as the struct, because the code is half of the key of the
    // WORKSITE row. These edits change the worksite itself, so other requests that name it show
    // them too. Address, city, state and county are stored in capitals; the description and the
    // numbers stay as typed.
    if (reportTo && !r.ReportToLocationCode.isEmpty())
        ExecOne(db,
                QStringLiteral("update WORKSITE set WORKSITE_DESCRIPTION = :DESCR, PHONE = :PHONE, ADDRESS_1 = :A1, ADDRESS_2 = :A2, "
                               "CITY = :CITY, STATE_PROV = :STATE, ZIP_POSTAL_CODE = :ZIP, PLUS_4 = :PLUS4, COUNTY = :COUNTY, "
                               "FAX = :FAX where EMPLOYER_CODE = :EMP and WORKSITE_CODE = :SITE"),
                {{QStringLiteral("DESCR"), TextOrNull(reportTo->Description)},
                 {QStringLiteral("PHONE"), TextOrNull(reportTo->Phone)},
                 {QStringLiteral("A1"), TextOrNull(reportTo->Address1.toUpper())},
                 {QStringLiteral("A2"), TextOrNull(reportTo->Address2.toUpper())},
                 {QStringLiteral("CITY"), TextOrNull(reportTo->City.toUpper())},
                 {QStringLiteral("STATE"), TextOrNull(reportTo->State.toUpper())},
                 {QStringLiteral("ZIP"), TextOrNull(reportTo->Zip)},
                 {QStringLiteral("PLUS4"), TextOrNull(reportTo->Plus4)},
                 {QStringLiteral("COUNTY"), TextOrNull(reportTo->County.toUpper())},
                 {QStringLiteral("FAX"), TextOrNull(reportTo->Fax)},
                 {QStringLiteral("EMP"), r.EmployerCode},
                 {QStringLiteral("SITE"), r.ReportToLocationCode}});
    // A ContactID of 0 means that no contact row was loaded, so there is nothing to update. New
    // contacts are inserted by CreateNewContact and not here.
    if (contact && contact->ContactID > 0)
        ExecOne(db,
                QStringLiteral("update EMPLOYER_CONTACT set CONTACT_PERSON = :NAME, CONTACT_PHONE = :PHONE, EMAIL = :EMAIL "
                               "where EMPLOYER_CONTACT_TABLE_ID = :KEY"),
                {{QStringLiteral("NAME"), TextOrNull(contact->Person)},
                 {QStringLiteral("PHONE"), TextOrNull(contact->Phone)},
                 {QStringLiteral("EMAIL"), TextOrNull(contact->Email)},
                 {QStringLiteral("KEY"), contact->ContactID}});
    // The stamps are set only for a worksite named anew, so saving a request again without
    // changing its sites leaves their last referral dates as they were.
    if (reportToChange)
        StampLastReferral(r.EmployerCode, r.ReportToLocationCode);
    if (worksiteChange)
        StampLastReferral(r.EmployerCode, r.WorksiteCode);
    scope.Commit();
}

// Writes nothing and stops at the first text that is too long, so the notes can be tested on their
// own before any other part of a save is written.
void TRequestScreenRules::CheckNotes(const std::vector<TRequestNote>& notes) {
    for (const TRequestNote& n : notes) {
        CheckLength(n.Source, 50, QStringLiteral("Source"));
        CheckLength(n.Note, 200, QStringLiteral("Note"));
    }
}

// Inserts the notes without a key and updates the others, all in one transaction. Notes missing
// from the vector are not deleted.
void TRequestScreenRules::SaveNotes(int tableID, std::vector<TRequestNote>& notes) {
    CheckNotes(notes);
    TDatabase& db = context_.Database();
    TTransactionScope scope(db);
    std::vector<int> keys;
    for (TRequestNote& n : notes) {
        // KEY has to stay the last pair: the insert branch below replaces it through back().
        const TSqlParamValues values{{QStringLiteral("REQ"), tableID},
                                     {QStringLiteral("NOTE_DATE"), n.NoteDate.isValid() ? QVariant(n.NoteDate) : QVariant()},
                                     {QStringLiteral("SOURCE"), TextOrNull(n.Source)},
                                     {QStringLiteral("NOTE"), TextOrNull(n.Note)},
                                     {QStringLiteral("SLIP"), FlagOf(n.PrintOnSlip)},
                                     {QStringLiteral("KEY"), n.NoteTableID ? n.NoteTableID : 0}};
        int key = n.NoteTableID;
        if (key == 0) {
            // The new key is kept apart in `keys` while the transaction is open, and the note
            // still shows 0.
            key = GetRandomUniqueKey(db.DatabaseName, QStringLiteral("REQUEST_NOTE"), QStringLiteral("REQUEST_NOTE_TABLE_ID"));
            TSqlParamValues insert = values;
            insert.back().second = key;
            ExecOne(db,
                    QStringLiteral("insert into REQUEST_NOTE (REQUEST_NOTE_TABLE_ID, JOB_REQUEST_TABLE_ID, NOTE_DATE, NOTE_SOURCE, "
                                   "REQUEST_NOTE, PRINT_ON_SLIP) values (:KEY, :REQ, :NOTE_DATE, :SOURCE, :NOTE, :SLIP)"),
                    insert);
        } else {
            // The request's key is part of the condition too, so a note key that belongs to
            // another request changes nothing.
            ExecOne(db,
                    QStringLiteral("update REQUEST_NOTE set NOTE_DATE = :NOTE_DATE, NOTE_SOURCE = :SOURCE, REQUEST_NOTE = :NOTE, "
                                   "PRINT_ON_SLIP = :SLIP where REQUEST_NOTE_TABLE_ID = :KEY and JOB_REQUEST_TABLE_ID = :REQ"),
                    values);
        }
        keys.push_back(key);
    }
    scope.Commit();
    // Runs only after the commit. If a statement fails, the new notes still have key 0 and the
    // next try inserts them again; with keys already set it would try to update rows that were
    // never stored.
    for (size_t i = 0; i < notes.size(); ++i)
        notes[i].NoteTableID = keys[i];
}

// Undoes CreateNewRequest when the user gives the new request up. The request number that was
// drawn is not handed back here.
void TRequestScreenRules::RevertNewRequest(int tableID) {
    TDatabase& db = context_.Database();
    TTransactionScope scope(db);
    const TSqlParamValues key{{QStringLiteral("KEY"), tableID}};
    // The detail tables come first and JOB_REQUEST last, so no detail row refers to a request that
    // is already gone. A table name cannot be bound as a parameter, so it is put into the text
    // from this fixed list.
    for (const char* table : {"REQUEST_SKILL", "REQUEST_NOTE", "REQUEST_CONDITION", "REQUEST_APPLICANT", "JOB_REQUEST"})
        ExecOne(db, QStringLiteral("delete from %1 where JOB_REQUEST_TABLE_ID = :KEY").arg(QLatin1String(table)), key);
    scope.Commit();
}

// Tells whether skills, notes, conditions or call-by-name members hang on the request, stopping at
// the first table with a row. Dispatches are not counted; DeleteRequest looks for those itself.
bool TRequestScreenRules::HasDetailRows(int tableID) {
    TDatabase& db = context_.Database();
    const TSqlParamValues key{{QStringLiteral("KEY"), tableID}};
    // In "select first 1 1" the first 1 limits the result to one row and the second is the value
    // selected, so a valid result means that a row exists.
    for (const char* table : {"REQUEST_SKILL", "REQUEST_NOTE", "REQUEST_CONDITION", "REQUEST_APPLICANT"})
        if (SelectOne(db, QStringLiteral("select first 1 1 from %1 where JOB_REQUEST_TABLE_ID = :KEY").arg(QLatin1String(table)), key)
                .isValid())
            return true;
    return false;
}

// Takes the row, looks for dispatches and deletes, in this order and in one transaction. Looking
// before the row is held would leave time for a dispatch to be written between the look and the
// delete.
void TRequestScreenRules::DeleteRequest(int tableID) {
    TDatabase& db = context_.Database();
    TTransactionScope scope(db);
    const TSqlParamValues key{{QStringLiteral("KEY"), tableID}};
    // The request's row is taken first: a dispatch being written at another workstation changes the
    // row too, so it is either seen below or makes this delete wait for another try.
    try {
        // Sets the number to itself: no value changes, but the update takes hold of the row until
        // the transaction ends.
        ExecOne(db, QStringLiteral("update JOB_REQUEST set JOB_REQUEST_ID = JOB_REQUEST_ID where JOB_REQUEST_TABLE_ID = :KEY"), key);
    } catch (const EDBEngineError& e) {
        // Only a conflict with another workstation becomes the "try again" message. Other database
        // errors are passed on unchanged, so their cause is not hidden.
        if (TBookLock::IsConflict(e))
            DatabaseError(QStringLiteral("The request is being changed at another workstation. Please try again."));
        throw;
    }
    if (SelectOne(db, QStringLiteral("select first 1 1 from EMPLOYMENT_HISTORY where JOB_REQUEST_TABLE_ID = :KEY"), key).isValid())
        DatabaseError(QStringLiteral("This request cannot be deleted because dispatches have been processed for it.  Please change "
                                     "the status to \"Closed\" instead."));
    ExecOne(db, QStringLiteral("delete from JOB_REQUEST where JOB_REQUEST_TABLE_ID = :KEY"), key);
    scope.Commit();
}

// Returns 0 only when the user declines; a missing key and a failed copy raise errors, so the
// caller can treat 0 as a silent cancel.
int TRequestScreenRules::CopyRequest(int tableID) {
    if (tableID <= 0)
        DatabaseError(QStringLiteral("Nothing to copy!"));
    if (!host_.Ask(QStringLiteral("This will make an identical duplicate copy of the current request, with an active status, and 0 "
                                  "positions filled.  Proceed?"),
                   mtConfirmation))
        return 0;
    const int key = records_->CopyRequestRecord(tableID);
    // CopyRequestRecord gives 0 when the source does not exist, for instance because it was
    // deleted after the screen loaded it.
    if (key < 1)
        DatabaseError(QStringLiteral("Copy request procedure failed"));
    return key;
}

// --- single fields

bool TRequestScreenRules::BookIsShortCall(const QString& bookName) {
    const QVariant flags = SelectOne(context_.Database(), QStringLiteral("select FLAGS from BOOK_NAME where BOOK_NAME = :BOOK"),
                                     {{QStringLiteral("BOOK"), bookName}});
    // Tests the lowest bit of FLAGS alone: 5 (binary 101) is a short call book, 4 (binary 100) is
    // not. An unknown book gives no valid value and counts as not short call; a null reads as 0
    // with the same result.
    return flags.isValid() && (flags.toInt() & 1) != 0;
}

// Gives the text form that the HourlyWage field uses. A classification without a current rate
// gives "0.00" and not an empty text, so it would be saved as 0 and not as null.
QString TRequestScreenRules::CurrentRateText(const QString& jobClassCode) {
    return QString::number(records_->CurrentRate(jobClassCode), 'f', 2);
}

// The question comes only when positions are open and the status is something else: 4 requested
// and 3 filled on a closed request asks, 4 of 4 does not. The new status stays in memory until
// SaveRequest, which then demands a book for it.
void TRequestScreenRules::PositionsChanged(TJobRequest& request) {
    if (request.PositionsFilled < request.PositionsRequested && request.StatusCode != kActive &&
        host_.Ask(QStringLiteral("Change request status to ACTIVE?"), mtConfirmation))
        request.StatusCode = kActive;
}

bool TRequestScreenRules::ChooseWorksite(TJobRequest& request, const QString& worksiteCode) {
    // Has to be taken before the next line overwrites the old code.
    const bool changed = request.WorksiteCode != worksiteCode;
    request.WorksiteCode = worksiteCode;
    const TSqlParamValues key{{QStringLiteral("EMP"), request.EmployerCode}, {QStringLiteral("SITE"), worksiteCode}};
    // A worksite counts as ended when its end date has passed. A null end date fails the
    // comparison, so it finds no row and no question is asked.
    const QVariant ended = SelectOne(context_.Database(),
                                     QStringLiteral("select WORKSITE_END_DATE from WORKSITE where EMPLOYER_CODE = :EMP and "
                                                    "WORKSITE_CODE = :SITE and WORKSITE_END_DATE < current_timestamp"),
                                     key);
    if (ended.isValid()) {
        if (!host_.Ask(QStringLiteral("You have selected a worksite that is inactive.\r\rDo you want to re-activate this worksite?"),
                       mtConfirmation))
            return false;
        // Written to WORKSITE right away and not with the next SaveRequest, so the worksite stays
        // re-activated even if the request is not saved.
        ExecOne(context_.Database(),
                QStringLiteral("update WORKSITE set WORKSITE_END_DATE = null where EMPLOYER_CODE = :EMP and WORKSITE_CODE = :SITE"), key);
    }
    // The report-to location follows the worksite only while it is empty. One that is already
    // filled in, by hand or by an earlier choice, is kept.
    if (changed && request.ReportToLocationCode.isEmpty())
        request.ReportToLocationCode = worksiteCode;
    return true;
}

// Judges by the INACTIVE_RECORD flag, where ChooseWorksite judges by the end date. Re-activating
// therefore resets both, so that ChooseWorksite does not ask about the same worksite again.
bool TRequestScreenRules::ChooseReportTo(TJobRequest& request, const QString& worksiteCode) {
    const bool changed = request.ReportToLocationCode != worksiteCode;
    request.ReportToLocationCode = worksiteCode;
    const TSqlParamValues key{{QStringLiteral("EMP"), request.EmployerCode}, {QStringLiteral("SITE"), worksiteCode}};
    if (SelectOne(context_.Database(),
                  QStringLiteral("select 1 from WORKSITE where EMPLOYER_CODE = :EMP and WORKSITE_CODE = :SITE and INACTIVE_RECORD = 'T'"),
                  key)
            .isValid()) {
        if (!host_.Ask(QStringLiteral("You have selected a worksite that is inactive.\r\rDo you want to re-activate this worksite?"),
                       mtConfirmation))
            return false;
        ExecOne(context_.Database(),
                QStringLiteral("update WORKSITE set INACTIVE_RECORD = 'F', WORKSITE_END_DATE = null where EMPLOYER_CODE = :EMP and "
                               "WORKSITE_CODE = :SITE"),
                key);
    }
    // The contact was picked for the previous location, so a different one clears it. Picking the
    // same location again keeps the contact.
    if (changed)
        request.ReportToContactID.clear();
    return true;
}

// --- call by name

bool TRequestScreenRules::PickByNameMember(TJobRequest& request, int current) {
    int chosen = 0;
    // Choosing the member that is already in this place counts as no change and ends quietly;
    // without this test it would be reported below as a duplicate.
    if (!host_.ChooseMember(chosen) || chosen <= 0 || chosen == current)
        return false;
    TDatabase& db = context_.Database();
    TTransactionScope scope(db);
    const TSqlParamValues pair{{QStringLiteral("REQ"), request.TableID}, {QStringLiteral("MEMBER"), chosen}};
    // Looks for the pair before writing, so a member appears once in a request's list. The
    // duplicate case leaves before any row is written.
    if (SelectOne(db, QStringLiteral("select 1 from REQUEST_APPLICANT where JOB_REQUEST_TABLE_ID = :REQ and MEMBER_TABLE_ID = :MEMBER"),
                  pair)
            .isValid()) {
        host_.Tell(QStringLiteral("This member has already been selected for the call-by-name list."), mtInformation);
        return false;
    }
    if (current > 0)
        ExecOne(db,
                QStringLiteral("update REQUEST_APPLICANT set MEMBER_TABLE_ID = :MEMBER where JOB_REQUEST_TABLE_ID = :REQ and "
                               "MEMBER_TABLE_ID = :CURRENT"),
                {{QStringLiteral("MEMBER"), chosen}, {QStringLiteral("REQ"), request.TableID}, {QStringLiteral("CURRENT"), current}});
    else
        ExecOne(db, QStringLiteral("insert into REQUEST_APPLICANT (JOB_REQUEST_TABLE_ID, MEMBER_TABLE_ID) values (:REQ, :MEMBER)"), pair);
    // The request row also carries a member key, which takes the member picked last: after
    // choosing 10 and then 20, the list holds both and the row holds 20.
    ExecOne(db, QStringLiteral("update JOB_REQUEST set MEMBER_TABLE_ID = :MEMBER where JOB_REQUEST_TABLE_ID = :REQ"), pair);
    scope.Commit();
    // Follows the commit, so the struct matches the row and the next SaveRequest, which writes
    // MemberTableID too, does not put the old member back.
    request.MemberTableID = chosen;
    return true;
}

// Takes one member off the list and clears the request's own member key once no name is left.
void TRequestScreenRules::RemoveByNameMember(TJobRequest& request, int memberTableID) {
    TDatabase& db = context_.Database();
    TTransactionScope scope(db);
    const TSqlParamValues req{{QStringLiteral("REQ"), request.TableID}};
    ExecOne(db, QStringLiteral("delete from REQUEST_APPLICANT where JOB_REQUEST_TABLE_ID = :REQ and MEMBER_TABLE_ID = :MEMBER"),
            {{QStringLiteral("REQ"), request.TableID}, {QStringLiteral("MEMBER"), memberTableID}});
    // Asked after the delete and in the same transaction, so the row just removed no longer
    // counts.
    const bool empty =
        !SelectOne(db, QStringLiteral("select first 1 1 from REQUEST_APPLICANT where JOB_REQUEST_TABLE_ID = :REQ"), req).isValid();
    if (empty)
        ExecOne(db, QStringLiteral("update JOB_REQUEST set MEMBER_TABLE_ID = null where JOB_REQUEST_TABLE_ID = :REQ"), req);
    scope.Commit();
    // Keeps the struct in step with the null written above; SaveRequest stores a MemberTableID of
    // 0 as null as well.
    if (empty)
        request.MemberTableID = 0;
}
