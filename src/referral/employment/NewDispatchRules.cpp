/*
 * Builds one employment row in memory and inserts it. The lists form a chain: the employer decides
 * the worksites and contracts, and the contract decides the classes and their rates. Each Refresh
 * method remembers the code it last read for and returns early while that code is unchanged;
 * otherwise it reads the list and, when asked, fits the row's value to it. Callers start with
 * Prepare, change the row, call Validate and then Save, which does not validate by itself.
 */
#include "referral/employment/NewDispatchRules.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/factories/TableKeys.h"

namespace {

QStringList Codes(TDatabase& db, const QString& sql, const QString& param, const QString& value) {
    QStringList codes;
    TQuery q;
    q.SetDatabaseName(db.DatabaseName);
    q.SetSQLText(sql);
    q.ParamByName(param).SetAsString(value);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        codes << q.Fields()[0]->AsString().trimmed();
    q.Close();
    return codes;
}

// One worksite, contract or class fills the field; several keep a value they hold; none clears it.
void Fill(QString& field, const QStringList& choices) {
    // A single choice replaces even a different value: the list {A1} turns B2 or an empty field
    // into A1. With {A1, A2}, A2 stays, B2 is cleared, and an empty field stays empty for the user
    // to decide.
    if (choices.size() == 1)
        field = choices.front();
    else if (!field.isEmpty() && !choices.contains(field))
        field.clear();
}

// Empty strings and invalid dates are written as null; a valid day is bound as its midnight in
// UTC.
QVariant Text(const QString& value) { return value.isEmpty() ? QVariant() : QVariant(value); }
QVariant Day(const QDate& day) { return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0), Qt::UTC)) : QVariant(); }

}  // namespace

TNewDispatchRules::TNewDispatchRules(TShellContext& context) : context_(context) {}

void TNewDispatchRules::Prepare(int memberTableID, int copiedHistoryID, const QDate& startDate) {
    Row = TNewDispatch{};
    // Without clearing these flags, a second Prepare for the same employer would return early from
    // the refreshes and leave the new row unfilled.
    worksitesRead_ = contractsRead_ = classesRead_ = false;
    // The class and rate are not copied; they are left to the contract's current class list. An ID
    // that finds no record leaves the same blank row as 0 does.
    if (copiedHistoryID != 0) {
        TQuery q;
        q.SetDatabaseName(context_.Database().DatabaseName);
        q.SetSQLText(QStringLiteral("select EMPLOYER_CODE, EMPLOYER_NAME, CONTRACT_CODE, WORKSITE_CODE, JOB_TYPE_CODE, STARTING_COMMENT "
                                    "from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(copiedHistoryID);
        q.Open();
        if (!q.Eof()) {
            Row.EmployerCode = q.Fields()[0]->AsString().trimmed();
            Row.EmployerName = q.Fields()[1]->AsString().trimmed();
            Row.ContractCode = q.Fields()[2]->AsString().trimmed();
            Row.WorksiteCode = q.Fields()[3]->AsString().trimmed();
            Row.JobTypeCode = q.Fields()[4]->AsString().trimmed();
            Row.StartingComment = q.Fields()[5]->AsString();
        }
        q.Close();
    }
    Row.MemberTableID = memberTableID;
    Row.DispatchDate = QDate::currentDate();
    Row.StartDate = startDate;
    if (!Row.EmployerCode.isEmpty()) {
        RefreshWorksiteChoices(true);
        RefreshContractChoices(true);
    }
}

void TNewDispatchRules::SetEmployer(const QString& code, const QString& name) {
    // Choosing the same employer again keeps the contract, worksite, class and rate already in the
    // row.
    if (code == Row.EmployerCode)
        return;
    Row.EmployerCode = code;
    Row.EmployerName = name;
    RefreshWorksiteChoices(true);
    RefreshContractChoices(true);
}

void TNewDispatchRules::RefreshWorksiteChoices(bool fill) {
    // The flag tells a list read for an empty code from one never read. Returning here skips the
    // fill too, so the row keeps its worksite while the employer stays the same.
    if (worksitesRead_ && worksitesFor_ == Row.EmployerCode)
        return;
    Worksites = Codes(context_.Database(),
                      QStringLiteral("Select Worksite_Code from Worksite WHERE (Employer_Code= :Employer_Code) AND "
                                     "COALESCE(INACTIVE_RECORD,'F') = 'F' ORDER BY Worksite_Code"),
                      QStringLiteral("Employer_Code"), Row.EmployerCode);
    worksitesRead_ = true;
    worksitesFor_ = Row.EmployerCode;
    if (!fill)
        return;
    Fill(Row.WorksiteCode, Worksites);
    // The hook runs when the list holds exactly one worksite, even if the row already had it.
    if (Worksites.size() == 1)
        AfterWorksiteFilled();
}

void TNewDispatchRules::RefreshContractChoices(bool fill) {
    if (contractsRead_ && contractsFor_ == Row.EmployerCode)
        return;
    // A contract without an end date counts as ending in 2999 and so is current. One that ends
    // today at midnight is already left out, as the end must be later than the start of today.
    Contracts = Codes(context_.Database(),
                      QStringLiteral("SELECT C.CONTRACT_CODE FROM EMPLOYER_CONTRACT EC JOIN CONTRACT C ON EC.CONTRACT_CODE = C.CONTRACT_CODE "
                                     "WHERE EC.EMPLOYER_CODE = :THISEMPLOYER AND (COALESCE(C.EFFECTIVE_END_DATE,cast('1/1/2999' as "
                                     "timestamp)) > cast('TODAY' as timestamp)) ORDER BY C.CONTRACT_CODE"),
                      QStringLiteral("THISEMPLOYER"), Row.EmployerCode);
    contractsRead_ = true;
    contractsFor_ = Row.EmployerCode;
    if (fill)
        Fill(Row.ContractCode, Contracts);
    // This comes after the contract is settled, because the classes are read for Row.ContractCode.
    // If the new employer shares the old contract, the call returns early and class and rate stay.
    RefreshClassChoices(fill);
}

void TNewDispatchRules::RefreshClassChoices(bool fill) {
    if (classesRead_ && classesFor_ == Row.ContractCode)
        return;
    Classes.clear();
    // Inactive and internal-members-only classes are never offered, and the rate is the latest one in
    // force today.
    TQuery q;
    q.SetDatabaseName(context_.Database().DatabaseName);
    // Open-ended rates of 20 from January and 22 from June give 22 in August; had the June rate
    // expired, the result would be 20. An expiration date of today already counts as expired. A
    // class with no rate in force is still listed, with a null rate.
    q.SetSQLText(QStringLiteral(
        "Select JCC.JOB_CLASS_CODE, JCC.JOB_CLASS_DESCRIPTION, (Select first 1 PAY_RATE FROM CONTRACT_RATE CR WHERE "
        "(CR.CONTRACT_CODE = CJC.CONTRACT_CODE) AND (CR.JOB_CLASS_CODE = JCC.JOB_CLASS_CODE) AND (CR.EFFECTIVE_DATE <= 'TODAY') AND "
        "((CR.EXPIRATION_DATE IS NULL) OR (CR.EXPIRATION_DATE > 'TODAY')) order by CR.EFFECTIVE_DATE desc) as CURRENT_RATE "
        "FROM JOB_CLASS_CODE jcc JOIN CONTRACT_JOB_CLASS CJC on CJC.JOB_CLASS_CODE = JCC.JOB_CLASS_CODE and CJC.CONTRACT_CODE = "
        ":thisContractCode WHERE COALESCE(jcc.INACTIVE_CLASS, 'F') = 'F' and COALESCE(jcc.INTERNAL_MBR_ONLY, 'F') = 'F' "
        "ORDER BY JCC.JOB_CLASS_CODE"));
    q.ParamByName(QStringLiteral("thisContractCode")).SetAsString(Row.ContractCode);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        TClassChoice c;
        c.Code = q.Fields()[0]->AsString().trimmed();
        c.Description = q.Fields()[1]->AsString().trimmed();
        c.HasRate = !q.Fields()[2]->IsNull();
        c.Rate = c.HasRate ? q.Fields()[2]->AsFloat() : 0;
        Classes.push_back(c);
    }
    q.Close();
    classesRead_ = true;
    classesFor_ = Row.ContractCode;
    if (!fill)
        return;
    QStringList codes;
    for (const TClassChoice& c : Classes)
        codes << c.Code;
    // The class has to be settled before its rate is copied, or the rate would belong to the class
    // held before.
    Fill(Row.ClassCode, codes);
    CopyClassRate();
}

// Replaces any rate in the row. A blank class, a class not in the list and a class without a rate
// in force all give 0, not null.
void TNewDispatchRules::CopyClassRate() {
    double rate = 0;
    for (const TClassChoice& c : Classes)
        if (c.Code == Row.ClassCode)
            rate = c.Rate;
    Row.StartingRate = rate;
}

QString TNewDispatchRules::Validate() const {
    // A start date of 31 December 1899 is refused and 1 January 1900 is the first accepted. A
    // blank worksite, class or rate does not stop the write.
    if (Row.EmployerCode.isEmpty() || !Row.StartDate.isValid() || Row.StartDate <= QDate(1899, 12, 31) || Row.ContractCode.isEmpty())
        return QStringLiteral("Employer Name, Contract, and Start Date are required fields");
    return QString();
}

int TNewDispatchRules::Save() {
    TDatabase& db = context_.Database();
    TTransactionScope scope(db);
    // The key is drawn after the scope is opened; an exception here or in the insert leaves the
    // method before Commit.
    const int key = GenerateNextTableID(db, QStringLiteral("EMPLOYMENT_HISTORY_TABLE_ID"), 1);
    ExecOne(db, QStringLiteral("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, EMPLOYER_CODE, EMPLOYER_NAME, "
                               "CONTRACT_CODE, WORKSITE_CODE, CLASS_CODE, JOB_TYPE_CODE, STARTING_RATE, START_DATE, DISPATCH_DATE, "
                               "TERMINATION_EFFECTIVE_DATE, TERMINATION_REASON_CODE, STARTING_COMMENT, ENTERED_BY) values (:KEY, :MEM, "
                               ":EMP, :EMPNAME, :CONTRACT, :SITE, :CLASS, :JOBTYPE, :RATE, :START_, :DISPATCHED, :TERM, :REASON, :NOTES, "
                               ":BY)"),
            {{QStringLiteral("KEY"), key},
             {QStringLiteral("MEM"), Row.MemberTableID},
             {QStringLiteral("EMP"), Row.EmployerCode},
             {QStringLiteral("EMPNAME"), Text(Row.EmployerName)},
             {QStringLiteral("CONTRACT"), Text(Row.ContractCode)},
             {QStringLiteral("SITE"), Text(Row.WorksiteCode)},
             {QStringLiteral("CLASS"), Text(Row.ClassCode)},
             {QStringLiteral("JOBTYPE"), Text(Row.JobTypeCode)},
             {QStringLiteral("RATE"), Row.StartingRate},
             {QStringLiteral("START_"), Day(Row.StartDate)},
             {QStringLiteral("DISPATCHED"), Day(Row.DispatchDate)},
             {QStringLiteral("TERM"), Day(Row.TerminationDate)},
             {QStringLiteral("REASON"), Text(Row.TerminationReasonCode)},
             {QStringLiteral("NOTES"), Text(Row.StartingComment)},
             {QStringLiteral("BY"), Text(context_.CurrentUserID())}});
    scope.Commit();
    return key;
}
