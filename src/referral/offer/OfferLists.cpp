/*
 * Reads registrations, job requests and offer outcomes from the database into plain row
 * structures. Each loader runs one query, copies its rows in the order the database returns them
 * and closes it, so the results no longer depend on the query. Both request loaders share one
 * select text and one row mapper, so a column added to one must be added to the other. Small
 * helpers settle nulls, padding and time zones the same way for the fields read through them.
 */
#include "referral/offer/OfferLists.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"

namespace {

// Relabels the stored date and time as UTC without converting them: 08:00 stays 08:00 whatever
// zone the field's value carried, so later comparisons and arithmetic meet no daylight-saving
// shifts. A null field gives an invalid QDateTime, which callers must expect.
QDateTime Naive(TField* field) {
    if (field->IsNull())
        return QDateTime();
    QDateTime moment = field->AsDateTime();
    if (moment.isValid())
        moment = QDateTime(moment.date(), moment.time(), Qt::UTC);
    return moment;
}

QString Text(TQuery& q, const char* name) { return q.FieldByName(QString::fromLatin1(name))->AsString().trimmed(); }
// A null becomes 0, so callers cannot tell the two apart. For key columns such as MEMBER_TABLE_ID
// and LAST_HISTORY_ID, 0 therefore stands for no reference.
int Int(TQuery& q, const char* name) {
    TField* f = q.FieldByName(QString::fromLatin1(name));
    return f->IsNull() ? 0 : f->AsInteger();
}

// Shared by LoadOpenRequests and ReadRequest, which append their own where clause; the trailing
// space keeps that clause apart from the last join. ReadRequest also replaces the from clause by
// its exact text, so an edit there must be made in both places. The left join keeps requests whose
// employer code has no EMPLOYER row, with an empty name.
const char* kRequestSelect =
    "Select E.Employer_Name, RS.Active_Status, JR.JOB_REQUEST_TABLE_ID, JR.JOB_REQUEST_ID, JR.EMPLOYER_CODE, "
    "JR.WORKSITE_CODE, JR.CONTRACT_CODE, JR.BOOK_NAME, JR.JOB_CLASS_CODE, JR.POSITIONS_REQUESTED, JR.POSITIONS_FILLED, "
    "JR.START_DATE, JR.REQUEST_DATE, cast(JR.HOURLY_WAGE * 100 as integer) as WAGE_CENTS, JR.SHORT_CALL, "
    "JR.REJECTION_PENALTY, JR.REGION_CODE, JR.MEMBER_TABLE_ID, JR.REQUEST_STATUS_CODE, JR.REPORT_IN_TIME, "
    "JR.JOB_DURATION, JR.EMPLOYER_REQ_NO, JR.COMMENT, "
    "(Select Request_Skill_String from Get_Requested_Skills(JR.Job_Request_Table_ID)) as Request_Skill_String, "
    "(Select Request_Cond_String from Get_Requested_CondS(JR.Job_Request_Table_ID)) Request_Cond_String, "
    "(Select TRIM(trailing from COALESCE(Last_Name,'') || ' ' || COALESCE(Name_Suffix, '')) || ', ' || "
    "COALESCE(First_Name,'') || ' ' || Coalesce(MI,'') from member m where M.member_Table_ID = jr.MEMBER_TABLE_ID) "
    "as fullname from REQUEST_STATUS RS JOIN JOB_ReQUEST JR on JR.REQUEST_STATUS_CODE = RS.REQUEST_STATUS_CODE "
    "LEFT OUTER JOIN Employer E on (E.Employer_Code = JR.Employer_Code) ";

// Maps the row the query stands on and does not move it, so the caller must have checked Eof
// first. The query must come from kRequestSelect, as the aliases WAGE_CENTS, FULLNAME and the two
// string columns exist only there.
TRequestRow RequestOf(TQuery& q) {
    TRequestRow r;
    r.EmployerName = Text(q, "EMPLOYER_NAME");
    r.ActiveStatus = Text(q, "ACTIVE_STATUS");
    r.JobRequestTableID = Int(q, "JOB_REQUEST_TABLE_ID");
    r.JobRequestID = Int(q, "JOB_REQUEST_ID");
    r.EmployerCode = Text(q, "EMPLOYER_CODE");
    r.WorksiteCode = Text(q, "WORKSITE_CODE");
    r.ContractCode = Text(q, "CONTRACT_CODE");
    r.BookName = Text(q, "BOOK_NAME");
    r.JobClassCode = Text(q, "JOB_CLASS_CODE");
    r.PositionsRequested = Int(q, "POSITIONS_REQUESTED");
    r.PositionsFilled = Int(q, "POSITIONS_FILLED");
    r.StartDate = Naive(q.FieldByName(QStringLiteral("START_DATE")));
    r.RequestDate = Naive(q.FieldByName(QStringLiteral("REQUEST_DATE")));
    // The select delivers the wage as whole cents in an integer, and the division brings it back:
    // 27.50 travels as 2750 and becomes 27.5. A null wage becomes 0.
    r.HourlyWage = Int(q, "WAGE_CENTS") / 100.0;
    r.ShortCall = Text(q, "SHORT_CALL");
    r.RejectionPenalty = Text(q, "REJECTION_PENALTY");
    r.RegionCode = Text(q, "REGION_CODE");
    r.ByNameMemberTableID = Int(q, "MEMBER_TABLE_ID");
    r.StatusCode = Text(q, "REQUEST_STATUS_CODE");
    r.ReportInTime = Naive(q.FieldByName(QStringLiteral("REPORT_IN_TIME")));
    r.JobDuration = Int(q, "JOB_DURATION");
    r.EmployerReqNo = Text(q, "EMPLOYER_REQ_NO");
    r.Comment = Text(q, "COMMENT");
    r.SkillString = Text(q, "REQUEST_SKILL_STRING");
    r.ConditionString = Text(q, "REQUEST_COND_STRING");
    r.ByName = Text(q, "FULLNAME");
    // The select joins the name parts around a fixed ", ", so a member row with every part blank
    // yields a lone comma once trimmed. That is cleared, as is any name when the request holds no
    // member key, so an empty ByName means that no name can be shown.
    if (r.ByName == QLatin1String(",") || !r.ByNameMemberTableID)
        r.ByName.clear();
    return r;
}

}  // namespace

// Builds the name in the order the request select uses: last name and suffix, a comma, then the
// rest, as in "Smith Jr, Ann B". The suffix brings its own space, so without one the comma follows
// the last name directly. An empty MI leaves a space at the end, which matters when names are
// compared.
QString TRegistrantRow::FullName() const {
    QString name = LastName;
    if (!NameSuffix.isEmpty())
        name += u' ' + NameSuffix;
    return name + QStringLiteral(", ") + FirstName + u' ' + MI;
}

std::vector<TRegistrantRow> LoadRegistrants(TDatabase& database, const QString& bookName, int bookNumber) {
    TQuery q;
    q.SetDatabaseName(database.DatabaseName);
    // The joins to applicant, member and referral status are inner joins, so a registration
    // lacking any of these rows is not listed. The employer name, skills and conditions come from
    // subselects instead, and a missing one leaves the text empty without dropping the row.
    q.SetSQLText(QStringLiteral(
        "Select A.Region_Code, A.Referral_Status_Code, A.Last_History_ID, A.ReRegistration_Date, "
        "A.ReRegistration_Deadline, J.Registration_Table_ID, J.Member_Table_ID, J.Book_Name, J.Book_Priority_Number, "
        "J.Applicant_Priority_Number, J.Registration_Number, J.Registration_Date, J.Active_Position_Number, "
        "J.Available_Position_Number, J.Active_Registration, J.Checkmark_Total, RS.Available, M.First_Name, "
        "M.Last_Name, M.MI, M.Name_Suffix, M.Local_Code, M.HOME_PHONE, M.WORK_PHONE, M.Employer_Code, "
        "M.Home_Mobile_Phone, M.Job_Class_Code, M.HOME_E_MAIL, J.DAYS_WORKED, "
        "(Select Skills_String from GET_APPLICANT_SKILLS(J.MEMBER_TABLE_ID)) as Skills, "
        "(Select Condition_String from GET_APPLICANT_CONDS(J.MEMBER_TABLE_ID)) as Conditions, A.Temp_Phone, "
        "(Select Employer_Name from Employer where employer_code = M.Employer_Code) EmpName "
        "FROM JOB_REFERRAL_REGISTRATION J JOIN JOB_APPLICANT A ON (J.Member_Table_ID=A.Member_Table_ID) "
        "JOIN MEMBER M ON (J.Member_Table_ID = M.Member_Table_ID) "
        "JOIN REFERRAL_STATUS_CODE RS ON (A.Referral_Status_Code = RS.Referral_Status_Code) "
        "WHERE (J.Active_Registration='T') and (J.Book_Name = :Book_Name) and "
        "((J.Book_Priority_Number = :Book_Priority_Number) or (:ShowAllBooks = 'T')) "
        "ORDER BY J.Book_Priority_Number, J.Applicant_Priority_Number, J.Registration_Table_ID"));
    q.ParamByName(QStringLiteral("Book_Name")).SetAsString(bookName);
    q.ParamByName(QStringLiteral("Book_Priority_Number")).SetAsInteger(bookNumber);
    // With book number 0 this is 'T', which makes the number test in the where clause true for
    // every row; with 2 it is 'F' and just the rows numbered 2 remain. The book name must match in
    // both cases.
    q.ParamByName(QStringLiteral("ShowAllBooks")).SetAsString(bookNumber == 0 ? QStringLiteral("T") : QStringLiteral("F"));
    q.Open();
    std::vector<TRegistrantRow> rows;
    for (q.First(); !q.Eof(); q.Next()) {
        TRegistrantRow r;
        r.RegionCode = Text(q, "REGION_CODE");
        r.Status = Text(q, "REFERRAL_STATUS_CODE");
        r.LastHistoryID = Int(q, "LAST_HISTORY_ID");
        r.ReregistrationDate = Naive(q.FieldByName(QStringLiteral("REREGISTRATION_DATE")));
        r.ReregistrationDeadline = Naive(q.FieldByName(QStringLiteral("REREGISTRATION_DEADLINE")));
        r.RegistrationTableID = Int(q, "REGISTRATION_TABLE_ID");
        r.MemberTableID = Int(q, "MEMBER_TABLE_ID");
        r.BookName = Text(q, "BOOK_NAME");
        r.BookNumber = Int(q, "BOOK_PRIORITY_NUMBER");
        // Read as a floating-point number, unlike the other numbers here, so a fractional priority
        // keeps its place between two whole ones.
        r.ApplicantPriority = q.FieldByName(QStringLiteral("APPLICANT_PRIORITY_NUMBER"))->AsFloat();
        r.RegistrationNumber = Int(q, "REGISTRATION_NUMBER");
        r.RegistrationDate = Naive(q.FieldByName(QStringLiteral("REGISTRATION_DATE")));
        r.ActivePosition = Int(q, "ACTIVE_POSITION_NUMBER");
        r.AvailablePosition = Int(q, "AVAILABLE_POSITION_NUMBER");
        r.ActiveRegistration = Text(q, "ACTIVE_REGISTRATION");
        r.Strikes = Int(q, "CHECKMARK_TOTAL");
        r.Available = Text(q, "AVAILABLE");
        r.FirstName = Text(q, "FIRST_NAME");
        r.LastName = Text(q, "LAST_NAME");
        r.MI = Text(q, "MI");
        r.NameSuffix = Text(q, "NAME_SUFFIX");
        r.LocalCode = Text(q, "LOCAL_CODE");
        r.HomePhone = Text(q, "HOME_PHONE");
        r.WorkPhone = Text(q, "WORK_PHONE");
        r.EmployerCode = Text(q, "EMPLOYER_CODE");
        r.MobilePhone = Text(q, "HOME_MOBILE_PHONE");
        r.JobClassCode = Text(q, "JOB_CLASS_CODE");
        r.HomeEmail = Text(q, "HOME_E_MAIL");
        r.DaysWorked = Int(q, "DAYS_WORKED");
        r.Skills = Text(q, "SKILLS");
        r.Conditions = Text(q, "CONDITIONS");
        r.TempPhone = Text(q, "TEMP_PHONE");
        r.EmployerName = Text(q, "EMPNAME");
        rows.push_back(r);
    }
    q.Close();
    return rows;
}

std::vector<TRequestRow> LoadOpenRequests(TDatabase& database) {
    TQuery q;
    q.SetDatabaseName(database.DatabaseName);
    // Tests the request's own status code, not the ACTIVE_STATUS of the joined status row. The
    // table key settles the order of requests that share a JOB_REQUEST_ID.
    q.SetSQLText(QString::fromLatin1(kRequestSelect) +
                 QStringLiteral("where JR.REQUEST_STATUS_CODE = 'ACTIVE' order by JR.JOB_REQUEST_ID, JR.JOB_REQUEST_TABLE_ID"));
    q.Open();
    std::vector<TRequestRow> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows.push_back(RequestOf(q));
    q.Close();
    return rows;
}

bool ReadRequest(TDatabase& database, int jobRequestTableID, TRequestRow& row) {
    TQuery q;
    q.SetDatabaseName(database.DatabaseName);
    // A request whose status has no REQUEST_STATUS row is still read (with an empty ACTIVE_STATUS).
    QString sql = QString::fromLatin1(kRequestSelect);
    // Turns the inner join round so that the request leads and its status becomes optional. The
    // replacement is case-sensitive and needs the exact text, including the odd capitals in
    // JOB_ReQUEST; if kRequestSelect changes there, nothing is replaced, no error is raised and
    // the inner join stays.
    sql.replace(QStringLiteral("from REQUEST_STATUS RS JOIN JOB_ReQUEST JR on JR.REQUEST_STATUS_CODE = RS.REQUEST_STATUS_CODE"),
                QStringLiteral("from JOB_ReQUEST JR LEFT JOIN REQUEST_STATUS RS on JR.REQUEST_STATUS_CODE = RS.REQUEST_STATUS_CODE"));
    q.SetSQLText(sql + QStringLiteral("where JR.JOB_REQUEST_TABLE_ID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(jobRequestTableID);
    q.Open();
    const bool found = !q.Eof();
    // The caller's row is overwritten only when a request was found; otherwise it keeps its former
    // contents, so the result must be checked before the row is used.
    if (found)
        row = RequestOf(q);
    q.Close();
    return found;
}

std::vector<TOutcomeRow> LoadOutcomes(TDatabase& database) {
    TQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(QStringLiteral("select OFFER_OUTCOME_CODE, OFFER_OUTCOME_DESCRIPTION, APPLY_PENALTY from Offer_outcome "
                                "Order by Offer_outcome_code"));
    q.Open();
    std::vector<TOutcomeRow> rows;
    // Fields are taken by position, so the select's column order must match the member order of
    // TOutcomeRow. Trimming the code matters because StrikeFor looks it up by exact equality.
    for (q.First(); !q.Eof(); q.Next())
        rows.push_back({q.Fields()[0]->AsString().trimmed(), q.Fields()[1]->AsString().trimmed(),
                        q.Fields()[2]->AsString().trimmed()});
    q.Close();
    return rows;
}
