/*
 * Lists active members behind in dues and changes the status of those not exempt as one batch.
 * List reads the members; the caller may then set Exempt and InactiveReason on them before handing
 * them to Process. Process checks the reasons, opens one transaction, creates the batch and calls
 * ChangeMember for each remaining member, which in turn calls CleanUpEmployment when the clean-up
 * option is on. A single commit ends the run, so an exception at any member keeps that commit from
 * being reached. The settings decide the new status, the texts and which options apply.
 */
#include "entry/arrears/ArrearsRun.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/Field.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/factories/RecordFactories.h"
#include "shell/options/ShellOptions.h"
#include "shell/referral/RegistrationServices.h"

#include <stdexcept>

namespace {

// The longest reason Process accepts: 35 characters pass, 36 stop the run.
constexpr int kReasonSize = 35;

// Blank parts are dropped and the rest trimmed, so a missing middle initial leaves no double
// space: "Ann", "", "Lee " gives "Ann Lee".
QString Joined(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            kept << part.trimmed();
    return kept.join(u' ');
}

// The moment a dropped registration ends: just after midnight, so that it sorts after the day's
// other changes of the same registration.
QDateTime DropMoment(const QDate& today) { return QDateTime(today, QTime(0, 0, 1, 728)); }

}  // namespace

// Process checks only the length of a reason, not that it is in this list. The entries here are
// well within that limit.
const QStringList TArrearsRun::kInactiveReasons = {
        QStringLiteral("Left the Industry"), QStringLiteral("Left the Union"), QStringLiteral("Retired"),
        QStringLiteral("Disabled"),          QStringLiteral("Deceased"),       QStringLiteral("Other"),
        QStringLiteral("Unknown")};

// First and last name each fall back to the plain field on their own when the mixed-case one is
// empty, so one name can combine both forms. The suffix has no such fallback.
QString TArrearsMember::FullName() const {
    return Joined({FirstNameMixed.isEmpty() ? FirstName : FirstNameMixed, MI,
                   LastNameMixed.isEmpty() ? LastName : LastNameMixed, NameSuffixMixed});
}

TArrearsRun::TArrearsRun(TShellContext& context, TRecordFactories& factories, TRegistrationServices& registration,
                         TArrearsSettings settings)
    : context_(context), factories_(factories), registration_(registration), settings_(std::move(settings)) {}

// Returns active members whose paid-thru date for charge code D lies before the date
// ArrearsMonthEnd gives for the cutoff. A member without such a payment date row is not listed,
// because that join is an inner one, and a null date fails the comparison. Exempt and
// InactiveReason are not filled here.
std::vector<TArrearsMember> TArrearsRun::List(const QDate& cutoffMonth) const {
    TQuery list;
    list.SetDatabaseName(context_.Database().DatabaseName);
    // The job class is a left join so that members with no code, or an unknown one, are still
    // listed; COALESCE then shows the bare code in place of the description.
    QStringList sql{
            QStringLiteral("Select M.Last_Name_Mixed, M.Last_Name, M.First_Name, M.MI, m.credit_balance, "
                           "M.Member_Table_ID, M.CARD_NUMBER,"),
            QStringLiteral("COALESCE(JC.JOB_CLASS_DESCRIPTION, M.JOB_CLASS_CODE) as JOB_CLASSIFICATION, "
                           "M.MEMBER_TYPE_CODE, M.Member_ID,"),
            QStringLiteral("MPD.Paid_Thru_Date, M.First_Name_Mixed, M.Name_Suffix_Mixed"),
            QStringLiteral("from MEMBER M"),
            QStringLiteral("join MEMBER_PAYMENT_DATE MPD"),
            QStringLiteral("on m.member_Table_id = MPD.member_Table_ID"),
            QStringLiteral("and MPD.CHARGE_CODE = 'D'"),
            QStringLiteral("left join JOB_CLASS_CODE JC on M.JOB_CLASS_CODE = JC.JOB_CLASS_CODE"),
            QStringLiteral("where (m.member_status_code = 'A')")};
    // The parameter exists only when this clause is added, so the binding below repeats the same
    // test. An empty type lists every type.
    if (!settings_.MemberType.isEmpty())
        sql << QStringLiteral("and (M.MEMBER_TYPE_CODE = :MemberType)");
    // The comparison is strict: a member paid through exactly that date is not in arrears. The key
    // as last sort field gives members of the same name a fixed order.
    sql << QStringLiteral("and (MPD.PAID_THRU_DATE < :ThisDate)")
        << QStringLiteral("order by M.LAST_NAME, M.FIRST_NAME, M.MI, M.MEMBER_TABLE_ID");
    list.SetSQL(sql);
    if (!settings_.MemberType.isEmpty())
        list.ParamByName(QStringLiteral("MemberType")).SetAsString(settings_.MemberType);
    list.ParamByName(QStringLiteral("ThisDate")).SetAsDate(ArrearsMonthEnd(cutoffMonth));
    list.Open();
    std::vector<TArrearsMember> members;
    auto text = [&list](const char* name) { return list.FieldByName(QString::fromLatin1(name))->AsString(); };
    for (list.First(); !list.Eof(); list.Next()) {
        TArrearsMember m;
        m.MemberTableID = list.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
        m.LastName = text("LAST_NAME");
        m.LastNameMixed = text("LAST_NAME_MIXED");
        m.FirstName = text("FIRST_NAME");
        m.FirstNameMixed = text("FIRST_NAME_MIXED");
        m.MI = text("MI");
        m.NameSuffixMixed = text("NAME_SUFFIX_MIXED");
        m.CardNumber = text("CARD_NUMBER");
        m.MemberType = text("MEMBER_TYPE_CODE");
        m.MemberID = text("MEMBER_ID");
        m.JobClassification = text("JOB_CLASSIFICATION");
        m.CreditBalance = list.FieldByName(QStringLiteral("CREDIT_BALANCE"))->AsCurrency();
        m.PaidThruDate = list.FieldByName(QStringLiteral("PAID_THRU_DATE"))->AsDateTime().date();
        members.push_back(m);
    }
    return members;
}

// The option's name comes from the settings, so each kind of run can have its own switch.
bool TArrearsRun::CleanUpOn() const { return context_.Options().IsOn(settings_.ClearOption); }

// Both must hold: the new status is "I" and the option is on. Any other status leaves
// INACTIVE_RECORD untouched, whatever the option says.
bool TArrearsRun::ArchiveOn() const {
    return settings_.NewStatusCode == QStringLiteral("I") &&
           context_.Options().IsOn(QStringLiteral("ArchiveDuringBatchInactive"));
}

// Uses the same test as Process, so the question names the unregistering and the termination just
// when that option is on.
QString TArrearsRun::ConfirmationText() const {
    if (CleanUpOn())
        return QStringLiteral("You are about to change the status of all persons in this list to ") +
               settings_.NewStatusDescription +
               QStringLiteral(", unregister them from all out of work books, and terminate them from their current "
                              "employer.  Proceed?");
    return QStringLiteral("You are about to change the status of all persons listed to ") +
           settings_.NewStatusDescription + QStringLiteral(".  Proceed?");
}

// With the verb "Dropped" and 5 March 2024 this gives "Dropped from membership 03/05/2024".
QString TArrearsRun::DefaultNoteText(const QDate& today) const {
    return settings_.PastVerb + QStringLiteral(" from membership ") + today.toString(QStringLiteral("MM/dd/yyyy"));
}

// With the setting on, the date comes from the month after the paid-thru month: 15 January 2024
// becomes 1 February 2024, and ArrearsMonthEnd is applied to that. Starting from day 1 makes the
// day of the paid-thru date irrelevant. Without the setting or a valid date, the batch period is
// used.
QDate TArrearsRun::EffectiveDate(const TArrearsMember& member, const QDate& batchPeriod) const {
    if (settings_.EffectiveAfterPaidThru && member.PaidThruDate.isValid())
        return ArrearsMonthEnd(QDate(member.PaidThruDate.year(), member.PaidThruDate.month(), 1).addMonths(1));
    return batchPeriod;
}

// Applies the same exempt test as Process and keeps the list's order. The result is empty when
// everyone is exempt, and TArrearsReportRequest takes an empty MemberKeys as the report's own
// selection.
QList<int> TArrearsRun::NonExemptKeys(const std::vector<TArrearsMember>& members) {
    QList<int> keys;
    for (const TArrearsMember& m : members)
        if (!m.Exempt)
            keys << m.MemberTableID;
    return keys;
}

TArrearsRunResult TArrearsRun::Process(const std::vector<TArrearsMember>& members, const TArrearsRunInput& input) {
    // All reasons are checked before the transaction opens, so one that is too long stops the run
    // before anything is written. Exempt members are not checked because they are not changed.
    for (const TArrearsMember& m : members)
        if (!m.Exempt && m.InactiveReason.size() > kReasonSize)
            throw std::runtime_error(QStringLiteral("The inactive reason of %1 is longer than %2 characters.")
                                             .arg(m.FullName())
                                             .arg(kReasonSize)
                                             .toStdString());
    // Both options are read once, so that every member of the run is treated alike even if an
    // option changes meanwhile.
    const bool cleanUp = CleanUpOn();
    const bool archive = ArchiveOn();
    TTransactionScope scope(context_.Database());
    TArrearsRunResult result;
    // An exact text comparison: only this local number makes the flag passed to the batch maker
    // false.
    const bool keepOpen = input.LocalNumber == QStringLiteral("1186");
    // The batch comes first because each member's transaction record needs its key. It is made
    // even when all members are exempt; Changed is then 0.
    result.BatchID = factories_.MakeMeATransactionBatch(input.BatchName, settings_.ABatchType, QString(),
                                                        QDateTime(input.Today, QTime(0, 0)),
                                                        QDateTime(input.BatchPeriod, QTime(0, 0)), TMoney(), false,
                                                        true, !keepOpen, QString());
    for (const TArrearsMember& m : members) {
        if (m.Exempt)
            continue;
        ChangeMember(m, result.BatchID, input, cleanUp, archive);
        ++result.Changed;
    }
    // Reached only when each member not exempt went through; an exception from ChangeMember leaves
    // the method before it.
    scope.Commit();
    return result;
}

void TArrearsRun::ChangeMember(const TArrearsMember& m, int batchID, const TArrearsRunInput& input, bool cleanUp,
                               bool archive) {
    TDatabase& db = context_.Database();
    const QDate effective = EffectiveDate(m, input.BatchPeriod);
    // Only a member still active is changed: another workstation may have changed it since the list
    // was read, and then the whole run stops.
    const int changed = ExecOne(
            db,
            archive ? QStringLiteral("update MEMBER set MEMBER_STATUS_CODE = :S, INACTIVE_RECORD = 'T' "
                                     "where MEMBER_TABLE_ID = :M and MEMBER_STATUS_CODE = 'A'")
                    : QStringLiteral("update MEMBER set MEMBER_STATUS_CODE = :S "
                                     "where MEMBER_TABLE_ID = :M and MEMBER_STATUS_CODE = 'A'"),
            {{QStringLiteral("S"), settings_.NewStatusCode}, {QStringLiteral("M"), m.MemberTableID}});
    // The key selects one member and the status test must still match, so 0 rows means that the
    // member is gone or no longer active. This comes before the other writes for the member.
    if (changed != 1)
        throw std::runtime_error(
                QStringLiteral("%1 is no longer active: another user changed the member. Refresh the list.")
                        .arg(m.FullName())
                        .toStdString());
    // Only the status "I" carries a reason. The statement also serves members who have no
    // MEMBER_UNION row yet, and an earlier reason is overwritten, even by an empty one.
    if (settings_.NewStatusCode == QStringLiteral("I"))
        ExecOne(db,
                QStringLiteral("update or insert into MEMBER_UNION (MEMBER_TABLE_ID, INACTIVE_REASON) values (:M, :R) "
                               "matching (MEMBER_TABLE_ID)"),
                {{QStringLiteral("M"), m.MemberTableID}, {QStringLiteral("R"), m.InactiveReason}});
    if (cleanUp)
        CleanUpEmployment(m, input.Today);
    if (input.Note.Make)
        factories_.MakeMemberNote(m.MemberTableID, QDateTime(input.Note.Date, QTime(0, 0)), input.Note.Type,
                                  input.Note.Text, input.Note.Priority, input.Note.Hot);
    // The record carries two times: the moment of the run and the effective date, which can differ
    // from member to member. Its key ties the audit record below to it.
    const int ttid = factories_.MakeMeAMemberTransactionRecord(
            batchID, m.MemberTableID, false, false, settings_.ActivityCode, settings_.ActivityCode, m.MemberID,
            m.LastName, m.FirstNameMixed, m.MI, m.NameSuffixMixed, QString(), m.CardNumber, m.MemberType,
            QStringLiteral("0"), input.Now, QDateTime(effective, QTime(0, 0)));
    // The old value can be written as a constant, because the update above succeeded only for a
    // member whose status was "A".
    factories_.CreateAutoAuditRecord(ttid, QStringLiteral("MEMBER"), QStringLiteral("MEMBER_STATUS_CODE"),
                                     QStringLiteral("A"), settings_.NewStatusCode);
}

// Ends the member's current employment, clears employer and worksite, and drops the active
// registrations. The order matters: LAST_HISTORY_ID must be read before the JOB_APPLICANT update
// sets it to null, and dropID must be known before that update and the registration loop use it.
void TArrearsRun::CleanUpEmployment(const TArrearsMember& m, const QDate& today) {
    TDatabase& db = context_.Database();
    const QString name = m.FullName();
    // The employment named by the applicant's last history, else the newest.
    const QVariant last = SelectOne(db,
                                    QStringLiteral("select LAST_HISTORY_ID from JOB_APPLICANT where MEMBER_TABLE_ID = :M"),
                                    {{QStringLiteral("M"), m.MemberTableID}});
    QVariant history;
    // The stored key is looked up together with the member, so a key that belongs to another
    // member or no longer exists finds nothing and the newest employment is used instead.
    if (!last.isNull() && last.isValid())
        history = SelectOne(db,
                            QStringLiteral("select EMPLOYMENT_HISTORY_TABLE_ID from EMPLOYMENT_HISTORY "
                                           "where MEMBER_TABLE_ID = :M and EMPLOYMENT_HISTORY_TABLE_ID = :H"),
                            {{QStringLiteral("M"), m.MemberTableID}, {QStringLiteral("H"), last}});
    // Newest means the latest start date; rows without one come last, and equal dates are decided
    // by the higher key.
    if (history.isNull() || !history.isValid())
        history = SelectOne(db,
                            QStringLiteral("select first 1 EMPLOYMENT_HISTORY_TABLE_ID from EMPLOYMENT_HISTORY "
                                           "where MEMBER_TABLE_ID = :M order by START_DATE desc nulls last, "
                                           "EMPLOYMENT_HISTORY_TABLE_ID desc"),
                            {{QStringLiteral("M"), m.MemberTableID}});
    // Stays 0 when the member has no employment history, and is also 0 when the history names no
    // registration.
    int dropID = 0;
    if (history.isValid() && !history.isNull()) {
        const int historyID = history.toInt();
        dropID = SelectOne(db,
                           QStringLiteral("select coalesce(REGISTRATION_TABLE_ID, 0) from EMPLOYMENT_HISTORY "
                                          "where EMPLOYMENT_HISTORY_TABLE_ID = :H"),
                           {{QStringLiteral("H"), historyID}})
                         .toInt();
        // The test for a null termination date keeps an employment that has already ended as it
        // was recorded. No row changed is then normal, so the count is not checked.
        ExecOne(db,
                QStringLiteral("update EMPLOYMENT_HISTORY set TERMINATION_EFFECTIVE_DATE = :D, "
                               "TERMINATION_REASON_CODE = 'OTHER', TERMINATION_NOTICE_DATE = :D, "
                               "TERMINATION_COMMENT = :C "
                               "where EMPLOYMENT_HISTORY_TABLE_ID = :H and TERMINATION_EFFECTIVE_DATE is null"),
                {{QStringLiteral("D"), today},
                 {QStringLiteral("C"), name + QStringLiteral(" terminated due to batch ") +
                                               settings_.NewStatusDescription + QStringLiteral(" operation")},
                 {QStringLiteral("H"), historyID}});
    }
    ExecOne(db,
            QStringLiteral("UPDATE MEMBER SET EMPLOYER_CODE = NULL, WORKSITE_CODE = NULL, EXPORT_FLAG = 'T' "
                           "WHERE MEMBER_TABLE_ID = :member_table_id"),
            {{QStringLiteral("member_table_id"), m.MemberTableID}});
    // A member who is not a job applicant has no row here, and the statement then changes nothing.
    // The drop key is written as 0, not null, when there is none.
    ExecOne(db,
            QStringLiteral("UPDATE JOB_APPLICANT SET REFERRAL_STATUS_CODE = 'UNEMPLOYED', LAST_HISTORY_ID = NULL, "
                           "last_drop_id = :last_drop_id WHERE MEMBER_TABLE_ID = :MEMBER_TABLE_ID"),
            {{QStringLiteral("last_drop_id"), dropID}, {QStringLiteral("MEMBER_TABLE_ID"), m.MemberTableID}});

    TQuery regs;
    regs.SetDatabaseName(db.DatabaseName);
    regs.SetSQLText(QStringLiteral("Select Registration_Table_ID, Book_Name, Book_Priority_Number "
                                   "from Job_Referral_Registration where (Member_Table_ID = :Member_Table_ID) "
                                   "and (Active_Registration = 'T') order by Registration_Table_ID"));
    regs.ParamByName(QStringLiteral("Member_Table_ID")).SetAsInteger(m.MemberTableID);
    regs.Open();
    struct TReg {
        int id;
        QString book, priority;
    };
    // The registrations are copied and the query closed before the first update, because the loop
    // below changes the very column the query selects on.
    std::vector<TReg> active;
    for (regs.First(); !regs.Eof(); regs.Next())
        active.push_back({regs.FieldByName(QStringLiteral("REGISTRATION_TABLE_ID"))->AsInteger(),
                          regs.FieldByName(QStringLiteral("BOOK_NAME"))->AsString(),
                          regs.FieldByName(QStringLiteral("BOOK_PRIORITY_NUMBER"))->AsString()});
    regs.Close();
    // Taken once, so that all of the member's registrations and their activity records carry the
    // same time.
    const QDateTime moment = DropMoment(today);
    for (const TReg& reg : active) {
        // Each registration gets the same dropID that went into last_drop_id. The reason is built
        // from the status description: "Inactive" gives "BATCH Inactive".
        ExecOne(db,
                QStringLiteral("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = 'F', INACTIVE_DATE = :D, "
                               "INACTIVE_REASON_CODE = :R, INACTIVE_ID_NUMBER = :I where REGISTRATION_TABLE_ID = :K"),
                {{QStringLiteral("D"), moment},
                 {QStringLiteral("R"), QStringLiteral("BATCH ") + settings_.NewStatusDescription},
                 {QStringLiteral("I"), dropID},
                 {QStringLiteral("K"), reg.id}});
        // Every drop also leaves an activity record that names book and priority: book "A" with
        // priority "2" reads "A [2]".
        registration_.AddRegActivityRecord(QString::number(reg.id), QString::number(m.MemberTableID),
                                           QStringLiteral("DROPPED"), QString(), QString(),
                                           name + QStringLiteral(" dropped because of batch ") +
                                                   settings_.NewStatusDescription + QStringLiteral(" operation."),
                                           reg.book + QStringLiteral(" [") + reg.priority + u']', moment);
    }
}
