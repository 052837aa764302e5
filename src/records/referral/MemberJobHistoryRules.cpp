/*
 * Carries out the member screen's actions on employment history: it reads what a decision needs,
 * puts the questions to the person through host_, and writes once the answers are in. The object
 * keeps nothing between calls but its three references, so the tables are the shared state.
 * GetMeAnEmployer and ChangeCurrentEmployer only hand back a choice; AddHistoryRow or
 * SetRowEmployer stores an employer on a row, and KeepLastHistory has to follow the write because
 * it judges the row as stored. The LAST_HISTORY_ID it sets is what Terminate later reads to pick
 * the job to end.
 */
#include "records/referral/MemberJobHistoryRules.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "platform/data/Field.h"
#include "shell/edition/JobClassOrganizing.h"
#include "shell/factories/TableKeys.h"
#include "shell/factories/WriterTables.h"
#include "shell/referral/RegistrationServices.h"

namespace {

// The callers below use isValid() to tell that nothing was found, or lean on an invalid QVariant
// giving 0 from toInt() and an empty string from toString().
QVariant One(TDatabase& db, const QString& sql, const TSqlParamValues& values) { return SelectOne(db, sql, values); }

// One history row as these rules read it.
struct THistoryRow {
    // 0 stands for no link; DeleteHistoryRow tests both keys against 0 before it offers a
    // follow-up or builds the activity text.
    int RegistrationTableID = 0;
    int JobRequestTableID = 0;
    QString EmployerCode, EmployerName;
};

// When the key matches no row, this returns false and leaves `row` as it was. The fields are read
// by position, so a change to the select list has to be carried into the indexes below.
bool ReadHistoryRow(TDatabase& db, int id, THistoryRow& row) {
    TQuery query;
    query.SetDatabaseName(db.DatabaseName);
    query.SetSQLText(QStringLiteral("select REGISTRATION_TABLE_ID, JOB_REQUEST_TABLE_ID, EMPLOYER_CODE, EMPLOYER_NAME "
                                    "from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = :ID"));
    query.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    query.Open();
    if (query.IsEmpty())
        return false;
    row.RegistrationTableID = query.Fields()[0]->AsInteger();
    row.JobRequestTableID = query.Fields()[1]->AsInteger();
    row.EmployerCode = query.Fields()[2]->AsString();
    row.EmployerName = query.Fields()[3]->AsString();
    return true;
}

}  // namespace

TMemberJobHistoryRules::TMemberJobHistoryRules(TDatabase& database, TRegistrationServices& services, IReferralHost& host)
    : database_(database), services_(services), host_(host) {}

// Works on copies, so Code and Name keep their old values on every way out with false.
bool TMemberJobHistoryRules::GetMeAnEmployer(QString& Code, QString& Name, bool PromptInactive) {
    QString code = Code;
    QString name = Name;
    if (!host_.ChooseEmployer(code, name) || code == Code)
        return false;
    // The && chain fixes the order: the query runs only with PromptInactive, and the question
    // comes up only for 'T'. An employer that is not found, or has no value in INACTIVE_RECORD,
    // reads as an empty string and passes without a question.
    if (PromptInactive &&
        One(database_, QStringLiteral("select INACTIVE_RECORD from EMPLOYER where EMPLOYER_CODE = :CODE"),
            {{QStringLiteral("CODE"), code}})
                .toString() == QLatin1String("T") &&
        !host_.Ask(QStringLiteral("This employer is inactive, do you want to continue?"), mtWarning))
        return false;
    Code = code;
    Name = name;
    return true;
}

// Only asks and writes nothing. With the row going from A to B, a member already at B gives false
// without a question, while a member at C gets the question.
bool TMemberJobHistoryRules::ChangeCurrentEmployer(const QString& OldEmployerCode, const QString& NewEmployerCode,
                                                   const QString& NewEmployerName, const QString& MemberEmployerCode) {
    if (OldEmployerCode == NewEmployerCode || NewEmployerCode == MemberEmployerCode)
        return false;
    return host_.Ask(QStringLiteral("Do you want to update this members current employer to be: ") + NewEmployerName +
                         QStringLiteral("?"),
                     mtConfirmation);
}

// The tests run from the applicant to the row and then to its rivals, and each way out with false
// happens before anything is written. A closed row can still be the latest: if row 12 started
// after row 10 and has ended, neither call moves the pointer, since 12 fails the open test and 10
// fails the latest test.
bool TMemberJobHistoryRules::KeepLastHistory(int memberTableID, int employmentHistoryID) {
    TTransactionScope scope(database_);
    const TSqlParamValues member{{QStringLiteral("MEM"), memberTableID}};
    const QVariant last = One(database_, QStringLiteral("select coalesce(LAST_HISTORY_ID, 0) from JOB_APPLICANT where MEMBER_TABLE_ID = :MEM"),
                              member);
    // An invalid value means the member has no applicant row to update. The coalesce turns an
    // empty pointer into 0, which keeps that case apart from the missing row.
    if (!last.isValid() || last.toInt() == employmentHistoryID)
        return false;
    const QVariant open = One(database_, QStringLiteral("select 1 from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = :ID "
                                                        "and TERMINATION_EFFECTIVE_DATE is null"),
                              {{QStringLiteral("ID"), employmentHistoryID}});
    // A missing row and a terminated one look the same here, and both leave the pointer alone.
    if (!open.isValid())
        return false;
    // The latest row by START_DATE (the later key among rows of one day).
    const int latest = One(database_, QStringLiteral("select first 1 EMPLOYMENT_HISTORY_TABLE_ID from EMPLOYMENT_HISTORY "
                                                     "where MEMBER_TABLE_ID = :MEM order by START_DATE desc nulls last, "
                                                     "EMPLOYMENT_HISTORY_TABLE_ID desc"),
                           member)
                           .toInt();
    // With rows 10 and 12 both starting on 1 March, 12 is the latest, so a call for 10 stops here.
    // A row without START_DATE wins only when no row of the member has one.
    if (latest != employmentHistoryID)
        return false;
    ExecOne(database_, QStringLiteral("update JOB_APPLICANT set LAST_HISTORY_ID = :ID where MEMBER_TABLE_ID = :MEM"),
            {{QStringLiteral("ID"), employmentHistoryID}, {QStringLiteral("MEM"), memberTableID}});
    scope.Commit();
    return true;
}

int TMemberJobHistoryRules::AddHistoryRow(int memberTableID, const QString& employerCode, const QString& employerName) {
    // The key is drawn before the insert because the statement needs it and the caller gets it
    // back to address the new row, for instance in KeepLastHistory.
    const int key = GenerateNextTableID(database_, QStringLiteral("EMPLOYMENT_HISTORY_TABLE_ID"), 1);
    ExecOne(database_, QStringLiteral("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, "
                                      "EMPLOYER_CODE, EMPLOYER_NAME, START_DATE, BY_NAME_REQUEST, SHORT_CALL) "
                                      "values (:ID, :MEM, :CODE, :NAME, :DAY, 'F', 'F')"),
            {{QStringLiteral("ID"), key}, {QStringLiteral("MEM"), memberTableID}, {QStringLiteral("CODE"), employerCode},
             {QStringLiteral("NAME"), employerName}, {QStringLiteral("DAY"), QDate::currentDate()}});
    return key;
}

// Code and name are written together because the row holds its own copy of the name;
// DeleteHistoryRow reports that copy in the activity record.
void TMemberJobHistoryRules::SetRowEmployer(int employmentHistoryID, const QString& employerCode,
                                            const QString& employerName) {
    ExecOne(database_, QStringLiteral("update EMPLOYMENT_HISTORY set EMPLOYER_CODE = :CODE, EMPLOYER_NAME = :NAME "
                                      "where EMPLOYMENT_HISTORY_TABLE_ID = :ID"),
            {{QStringLiteral("CODE"), employerCode}, {QStringLiteral("NAME"), employerName},
             {QStringLiteral("ID"), employmentHistoryID}});
}

// Works in three stages: read everything the row points to, ask the person, then delete and follow
// up. The reads have to come first, as the keys, the employer name and the member can no longer be
// found through the row once it is deleted.
bool TMemberJobHistoryRules::DeleteHistoryRow(int employmentHistoryID, const QString& memberEmployerCode) {
    THistoryRow row;
    if (!ReadHistoryRow(database_, employmentHistoryID, row))
        return false;
    const int member = One(database_, QStringLiteral("select MEMBER_TABLE_ID from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = :ID"),
                           {{QStringLiteral("ID"), employmentHistoryID}})
                           .toInt();
    TAfterDeleteChoice choice;
    choice.ShowRequest = row.JobRequestTableID != 0;
    // Re-activation is offered only for a registration that is inactive now. The test on the key
    // comes first and spares the query when the row has no registration.
    choice.ShowRegistration =
        row.RegistrationTableID != 0 &&
        One(database_, QStringLiteral("select ACTIVE_REGISTRATION from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = :REG"),
            {{QStringLiteral("REG"), row.RegistrationTableID}})
                .toString() == QLatin1String("F");
    const QVariant status = One(database_, QStringLiteral("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = :MEM"),
                                {{QStringLiteral("MEM"), member}});
    // Without an applicant row there is no status to reset, so the choice stays hidden.
    choice.ShowStatus = status.isValid() && status.toString() != QLatin1String("UNEMPLOYED");
    // Two empty codes would compare equal, so the row's code must be filled before a match counts.
    choice.ShowClearEmployer = !row.EmployerCode.isEmpty() && row.EmployerCode == memberEmployerCode;
    // ShowClearEmployer is not part of this test: clearing the employer is offered beside one of
    // the other three choices, but does not open the dialog by itself.
    const bool ask = choice.ShowRequest || choice.ShowRegistration || choice.ShowStatus;
    // A declined dialog does not stop the deletion; it only skips the whole follow-up.
    const bool adjusted = ask && host_.AdjustAfterDeletion(choice);

    // A row without a registration gives an empty text here, not "0", in the activity record.
    const QString regText = row.RegistrationTableID != 0 ? QString::number(row.RegistrationTableID) : QString();
    const QString memberText = QString::number(member);
    bool clearedEmployer = false;
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("delete from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = :ID"),
            {{QStringLiteral("ID"), employmentHistoryID}});
    services_.AddRegActivityRecord(regText, memberText, QStringLiteral("DELETE EMPLOYMENT RECORD"), QString(), QString(),
                                   QStringLiteral("Manual deletion"), row.EmployerName, NowStamp());
    if (adjusted) {
        // Each follow-up tests its Show flag as well as the answer, so an answer to a choice that
        // was not offered writes nothing. For the request, 3 filled positions become 2 and the
        // status becomes ACTIVE; 0 filled with another status stays 0 and becomes ACTIVE; 0 filled
        // and already ACTIVE is not touched.
        if (choice.ShowRequest && choice.AdjustRequest) {
            // Only a request that a dispatch filled or closed is given its place back.
            ExecOne(database_, QStringLiteral("update JOB_REQUEST set POSITIONS_FILLED = case when coalesce(POSITIONS_FILLED, 0) > 0 "
                                              "then POSITIONS_FILLED - 1 else POSITIONS_FILLED end, REQUEST_STATUS_CODE = 'ACTIVE' "
                                              "where JOB_REQUEST_TABLE_ID = :REQ and (coalesce(POSITIONS_FILLED, 0) >= 1 "
                                              "or coalesce(REQUEST_STATUS_CODE, '') <> 'ACTIVE')"),
                    {{QStringLiteral("REQ"), row.JobRequestTableID}});
        }
        if (choice.ShowRegistration && choice.ActivateRegistration) {
            ExecOne(database_, QStringLiteral("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = 'T' where REGISTRATION_TABLE_ID = :REG"),
                    {{QStringLiteral("REG"), row.RegistrationTableID}});
            services_.AddRegActivityRecord(regText, memberText, QStringLiteral("RE-ACTIVATE"), QString(), QString(),
                                           QStringLiteral("After deletion of Employment record"), choice.Comment, NowStamp());
        }
        if (choice.ShowStatus && choice.ChangeStatus)
            ExecOne(database_, QStringLiteral("update JOB_APPLICANT set REFERRAL_STATUS_CODE = 'UNEMPLOYED' where MEMBER_TABLE_ID = :MEM"),
                    {{QStringLiteral("MEM"), member}});
        if (choice.ShowClearEmployer && choice.ClearCurrentEmployer) {
            ExecOne(database_, QStringLiteral("update MEMBER set EMPLOYER_CODE = NULL where MEMBER_TABLE_ID = :MEM"),
                    {{QStringLiteral("MEM"), member}});
            // Tells the caller that the stored employer is gone, so that the value it passed in as
            // memberEmployerCode no longer holds.
            clearedEmployer = true;
        }
    }
    scope.Commit();
    return clearedEmployer;
}

// The comparison is exact, so an empty status or one in other letter case gives false.
bool TMemberJobHistoryRules::TerminateAllowed(const QString& referralStatus) {
    return referralStatus == QLatin1String("WORKING") || referralStatus == QLatin1String("SHORT CALL");
}

// The latest row is looked up first because it serves twice: it shows whether there is any
// history, and it is the fallback when LAST_HISTORY_ID cannot be used.
bool TMemberJobHistoryRules::Terminate(int memberTableID, const QString& fullName) {
    const TSqlParamValues member{{QStringLiteral("MEM"), memberTableID}};
    const int latest = One(database_, QStringLiteral("select first 1 EMPLOYMENT_HISTORY_TABLE_ID from EMPLOYMENT_HISTORY "
                                                     "where MEMBER_TABLE_ID = :MEM order by START_DATE desc nulls last, "
                                                     "EMPLOYMENT_HISTORY_TABLE_ID desc"),
                           member)
                           .toInt();
    // No row found reads as 0. There is then no job to end, and only the member and applicant rows
    // are set right.
    if (latest == 0) {
        if (!host_.Ask(QStringLiteral("This member does not have any employment records.  Do you want to change his status "
                                      "to \"UNEMPLOYED\" and clear his current listed employer?"),
                       mtConfirmation))
            return false;
        // Opened after the answer, and holds both updates, so employer and status change together
        // or not at all.
        TTransactionScope scope(database_);
        ExecOne(database_, QStringLiteral("update MEMBER set EMPLOYER_CODE = NULL, WORKSITE_CODE = NULL where MEMBER_TABLE_ID = :MEM"),
                member);
        ExecOne(database_, QStringLiteral("update JOB_APPLICANT set REFERRAL_STATUS_CODE = 'UNEMPLOYED' where MEMBER_TABLE_ID = :MEM"),
                member);
        scope.Commit();
        return true;
    }
    int job = latest;
    const int last = One(database_, QStringLiteral("select coalesce(LAST_HISTORY_ID, 0) from JOB_APPLICANT where MEMBER_TABLE_ID = :MEM"),
                         member)
                         .toInt();
    if (last != 0) {
        // The pointer counts only if its row exists and belongs to this member; DeleteHistoryRow
        // does not reset LAST_HISTORY_ID. If it says 40, row 40 is gone and the latest is 37, the
        // person is asked and a Yes ends 37.
        const QVariant found = One(database_, QStringLiteral("select 1 from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = :ID "
                                                             "and MEMBER_TABLE_ID = :MEM"),
                                   {{QStringLiteral("ID"), last}, {QStringLiteral("MEM"), memberTableID}});
        if (found.isValid())
            job = last;
        else if (!host_.Ask(QStringLiteral("This member's last dispatched employment record cannot be found.  His most recent "
                                           "employment record will be used instead. Continue? "),
                            mtConfirmation))
            return false;
    } else if (!host_.Ask(QStringLiteral("This member does not have an \"active\" employment record.  His most recent "
                                         "employment record will be used instead. Continue? "),
                          mtConfirmation)) {
        return false;
    }
    // From here the host does the work, and its answer is returned unchanged.
    return host_.TerminateJob(memberTableID, job, fullName);
}

bool TMemberJobHistoryRules::ReplicateLastJob(int memberTableID, int employmentHistoryID) {
    const QVariant ended = One(database_, QStringLiteral("select TERMINATION_EFFECTIVE_DATE from EMPLOYMENT_HISTORY "
                                                         "where EMPLOYMENT_HISTORY_TABLE_ID = :ID"),
                               {{QStringLiteral("ID"), employmentHistoryID}});
    // A job that ended on 30 June gives a start of 1 July. If the query yields no valid value, the
    // new dispatch starts today.
    const QDate start = ended.isValid() ? ended.toDate().addDays(1) : QDate::currentDate();
    return host_.RecordNewDispatch(memberTableID, employmentHistoryID, start);
}

QStringList TMemberJobHistoryRules::OrganizedChoices(const QString& jobClassCode) {
    return GetOrganizedItemsForJobClass(database_, jobClassCode);
}

namespace {
const QString kNoEmployer = QStringLiteral("Employer must be selected before a worksite can be identified.");
}  // namespace

// Changes only the caller's worksiteCode and stores nothing. Cancelling and choosing the same
// worksite again both give false.
bool TMemberJobHistoryRules::ChooseMemberWorksite(const QString& memberEmployerCode, QString& worksiteCode) {
    if (memberEmployerCode.isEmpty()) {
        host_.Tell(kNoEmployer, mtError);
        return false;
    }
    QString chosen = worksiteCode;
    if (!host_.ChooseWorksite(memberEmployerCode, chosen) || chosen == worksiteCode)
        return false;
    worksiteCode = chosen;
    return true;
}

// Hands the row's own employer to ChooseMemberWorksite, so the refusal and the rule about an
// unchanged choice are the same for both. A key that matches no row reads as an empty employer and
// ends in that refusal.
bool TMemberJobHistoryRules::ChooseRowWorksite(int employmentHistoryID) {
    const TSqlParamValues key{{QStringLiteral("ID"), employmentHistoryID}};
    const QString employer =
        One(database_, QStringLiteral("select EMPLOYER_CODE from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = :ID"), key)
            .toString();
    QString worksite =
        One(database_, QStringLiteral("select WORKSITE_CODE from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = :ID"), key)
            .toString();
    if (!ChooseMemberWorksite(employer, worksite))
        return false;
    // Reached only with a worksite that differs from the stored one, so true means that the update
    // was run.
    ExecOne(database_, QStringLiteral("update EMPLOYMENT_HISTORY set WORKSITE_CODE = :SITE where EMPLOYMENT_HISTORY_TABLE_ID = :ID"),
            {{QStringLiteral("SITE"), worksite}, {QStringLiteral("ID"), employmentHistoryID}});
    return true;
}
