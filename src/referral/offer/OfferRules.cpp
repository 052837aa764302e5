#include "referral/offer/OfferRules.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "framework/genutil/GenUtil.h"
#include "platform/data/DatabaseError.h"
#include "referral/offer/OfferLists.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/factories/TableKeys.h"
#include "shell/factories/WriterTables.h"
#include "shell/referral/BookLock.h"
#include "shell/referral/RegistrationServices.h"

#include <QDir>
#include <QThread>

namespace {

const QString kWorking = QStringLiteral("WORKING");
const QString kBreak = QStringLiteral("\r\n");

// Activity times a step apart, so that one offer's events list in the order they happened.
constexpr qint64 kStep2 = 1728;  // 0.00002 day
constexpr qint64 kStep3 = 2592;  // 0.00003 day


// A new key from the generator named after the key column, passing over keys that rows entered by
// other roads already hold.
int NewKey(TDatabase& db, const QString& table, const QString& column) {
    for (;;) {
        const int key = GenerateNextTableID(db, column, 1);
        if (!SelectOne(db, QStringLiteral("select 1 from ") + table + QStringLiteral(" where ") + column + QStringLiteral(" = :KEY"),
                       {{QStringLiteral("KEY"), key}})
                 .isValid())
            return key;
    }
}

QString RequestRefreshText() {
    return QStringLiteral("The job request chosen is no longer active, or no jobs are still available.  ") + kBreak +
           QStringLiteral("Your open job requests will now be refreshed to provide the most recent information.") + kBreak +
           QStringLiteral("Please re-make the offer using a different request.");
}

QString RegistrantRefreshText() {
    return QStringLiteral("The applicant chosen is no longer available on the out-of-work list.  ") + kBreak +
           QStringLiteral("Your book has been refreshed to provide the most recent information.");
}

}  // namespace

TOfferRules::TOfferRules(TShellContext& context, TRegistrationServices& services, IOfferHost& host, TOfferSettings settings)
    : Settings(std::move(settings)), context_(context), services_(services), host_(host) {}

QString TOfferRules::LogFile() const {
    QString folder = context_.MainFormSettings().CustomReportPath;
    if (folder.isEmpty())
        folder = QDir::tempPath();
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder + QStringLiteral("reflog.txt");
}

void TOfferRules::Log(const QString& text) { GenUtils().LogActivity(context_.CurrentUserID(), LogFile(), text); }

QDate TOfferRules::RequestStartDate(const TRequestRow& request) {
    const QDate today = QDate::currentDate();
    return request.StartDate.isValid() && request.StartDate.date() > today ? request.StartDate.date() : today;
}

QString TOfferRules::OfferRate(const TRequestRow& request) {
    return request.HourlyWage > 0.001 ? QString::number(request.HourlyWage, 'f', 2) : QString();
}

std::vector<TOutcomeRow> TOfferRules::Outcomes() { return LoadOutcomes(context_.Database()); }

namespace {

struct TRequestState {
    bool Found = false;
    QString Status;
    int Requested = 0, Filled = 0;
};

TRequestState ReadRequestState(TDatabase& db, int requestTableID) {
    TQuery q;
    q.SetDatabaseName(db.DatabaseName);
    q.SetSQLText(QStringLiteral("Select JR.Request_Status_Code, JR.POSITIONS_REQUESTED, JR.POSITIONS_FILLED from JOB_REQUEST JR "
                                "where JR.JOB_REQUEST_TABLE_ID = :MyRequestTblID"));
    q.ParamByName(QStringLiteral("MyRequestTblID")).SetAsInteger(requestTableID);
    q.Open();
    TRequestState state;
    if (!q.Eof()) {
        state.Found = true;
        state.Status = q.Fields()[0]->AsString().trimmed();
        state.Requested = q.Fields()[1]->IsNull() ? 0 : q.Fields()[1]->AsInteger();
        state.Filled = q.Fields()[2]->IsNull() ? 0 : q.Fields()[2]->AsInteger();
    }
    q.Close();
    return state;
}

}  // namespace

bool TOfferRules::RequestStillOpen(const TRequestRow& request) {
    const TRequestState now = ReadRequestState(context_.Database(), request.JobRequestTableID);
    return now.Found && now.Status == QLatin1String("ACTIVE") && now.Filled < now.Requested;
}

bool TOfferRules::CheckEmployerExclusion(const TRegistrantRow& registrant, const TRequestRow& request) {
    clearNoRehire_ = false;
    if (!Settings.UseExclusionList)
        return true;
    const int marks = SelectOne(context_.Database(),
                                QStringLiteral("Select Count(*) from Employment_History where Employer_Code = :Employer_Code "
                                               "and MEmber_Table_ID = :Member_Table_ID and NO_REHIRE = 'T'"),
                                {{QStringLiteral("Employer_Code"), request.EmployerCode},
                                 {QStringLiteral("Member_Table_ID"), registrant.MemberTableID}})
                          .toInt();
    if (marks == 0)
        return true;
    if (!host_.Ask(QStringLiteral("This applicant has a \"no-rehire\" checkmark listed for ") + request.EmployerName +
                       QStringLiteral(" in employment history.  Do you still want to Dispatch this applicant?"),
                   mtConfirmation))
        return false;
    clearNoRehire_ = host_.Ask(QStringLiteral("Do you want to remove the \"no rehire\" indication  for ") + request.EmployerName +
                                   QStringLiteral(" in this members employment history?"),
                               mtConfirmation);
    return true;
}

bool TOfferRules::CheckApplicantStillListed(const TRegistrantRow& registrant, TOfferResult& result) {
    TQuery q;
    q.SetDatabaseName(context_.Database().DatabaseName);
    q.SetSQLText(QStringLiteral(
        "Select JR.Active_Registration, JA.Referral_Status_Code, Coalesce(Available,'T') as AVAIL_STATUS from "
        "Job_Referral_Registration JR LEFT join job_Applicant JA on JR.Member_Table_ID = JA.Member_Table_ID LEFT JOIN "
        "REFERRAL_STATUS_CODE RS on JA.REFERRAL_STATUS_CODE = RS.REFERRAL_STATUS_CODE where JR.Registration_Table_ID = :MyJRTID"));
    q.ParamByName(QStringLiteral("MyJRTID")).SetAsInteger(registrant.RegistrationTableID);
    q.Open();
    const bool found = !q.Eof();
    const QString active = found ? q.Fields()[0]->AsString().trimmed() : QString();
    const QString status = found ? q.Fields()[1]->AsString().trimmed() : QString();
    const QString avail = found ? q.Fields()[2]->AsString().trimmed() : QString();
    q.Close();
    if (found && active == QLatin1String("T") && avail == QLatin1String("T"))
        return true;
    if (!found || active != QLatin1String("T")) {
        result.Kind = TOfferResult::RefreshRegistrants;
        host_.Tell(RegistrantRefreshText(), mtError);
        return false;
    }
    if (status != registrant.Status &&
        !host_.Ask(QStringLiteral("The status of the applicant chosen has been changed  (") + status +
                       QStringLiteral(") since you last refreshed this screen.  ") + kBreak +
                       QStringLiteral("Do you want to continue anyway?"),
                   mtConfirmation)) {
        result.Kind = TOfferResult::RefreshRegistrants;
        return false;
    }
    // The status as listed decides whether to warn.
    if (registrant.Available != QLatin1String("T") &&
        !host_.Ask(QStringLiteral("The status of this applicant indicates they are not available to work at this time.  "
                                  "Continue with offer anyway?"),
                   mtConfirmation))
        return false;
    return true;
}

bool TOfferRules::CheckDues(const TRegistrantRow& registrant) {
    if (!Settings.VerifyDues || registrant.LocalCode != Settings.LocalNumber)
        return true;
    const QVariant paid = SelectOne(context_.Database(),
                                    QStringLiteral("Select PAID_THRU_DATE from Member_Payment_Date where Member_Table_ID = "
                                                   ":Member_Table_ID and Charge_Code = 'D'"),
                                    {{QStringLiteral("Member_Table_ID"), registrant.MemberTableID}});
    QString text;
    if (!paid.isValid())
        text = QStringLiteral("This member is missing Basic Dues Paid Thru information.");
    else if (paid.toDateTime().date() <= Settings.DelinquentDuesCutoffDate)
        text = QStringLiteral("This member's Basic Dues is in arrears (paid thru: ") +
               paid.toDateTime().date().toString(QStringLiteral("MM/yy")) + QStringLiteral(").");
    if (text.isEmpty())
        return true;
    return host_.Ask(QStringLiteral("Warning: ") + text + QStringLiteral("  Do you still want to Dispatch this applicant?"),
                     mtWarning);
}

void TOfferRules::ShowDispatchNotes(const TRegistrantRow& registrant) {
    TQuery q;
    q.SetDatabaseName(context_.Database().DatabaseName);
    q.SetSQLText(QStringLiteral("Select APPLICANT_NOTE from Applicant_Note A where A.MEMBER_TABLE_ID = :MEMBER_TABLE_ID and "
                                "(COALESCE(A.SHOW_AT_DISPATCH,'F') = 'T') ORDER BY NOTE_DATE DESC"));
    q.ParamByName(QStringLiteral("MEMBER_TABLE_ID")).SetAsInteger(registrant.MemberTableID);
    q.Open();
    QStringList notes;
    for (q.First(); !q.Eof(); q.Next())
        notes << q.Fields()[0]->AsString();
    q.Close();
    if (!notes.isEmpty())
        host_.Tell(QStringLiteral("Note(s) for Applicant: ") + registrant.FullName() + kBreak + kBreak + notes.join(kBreak),
                   mtWarning);
}

bool TOfferRules::CheckRequestedSkills(const TRegistrantRow& registrant, const TRequestRow& request) {
    // A skill that expires today is missing.
    const int missing =
        SelectOne(context_.Database(),
                  QStringLiteral("select count(*) from REQUEST_SKILL RS where RS.JOB_REQUEST_TABLE_ID = :REQ and not exists "
                                 "(select 1 from APPLICANT_SKILL A where A.MEMBER_TABLE_ID = :MEM and A.JOB_SKILL_CODE = "
                                 "RS.JOB_SKILL_CODE and (A.EXPIRATION_DATE is null or A.EXPIRATION_DATE >= :TOMORROW))"),
                  {{QStringLiteral("REQ"), request.JobRequestTableID},
                   {QStringLiteral("MEM"), registrant.MemberTableID},
                   {QStringLiteral("TOMORROW"), QDateTime(QDate::currentDate().addDays(1), QTime(0, 0))}})
            .toInt();
    if (missing == 0)
        return true;
    return host_.Ask(QStringLiteral("This applicant is missing at least one of the requested skills.  Continue with offer anyway?"),
                     mtWarning);
}

bool TOfferRules::CheckRequestBook(const TRegistrantRow& registrant, const TRequestRow& request) {
    if (request.BookName.isEmpty() || request.BookName == registrant.BookName)
        return true;
    return host_.Ask(QStringLiteral("The Book listed for this request does not match the currently displayed applicant book.  "
                                    "Continue with offer anyway?"),
                     mtConfirmation);
}

void TOfferRules::Activity(const QString& regID, const TRegistrantRow& registrant, const QString& action,
                           const QString& newStatus, const QString& description, const QString& comment,
                           const QDateTime& when) {
    services_.AddRegActivityRecord(regID, QString::number(registrant.MemberTableID), action, registrant.Status, newStatus,
                                   description, comment, when);
}

void TOfferRules::UpdateRow(const QString& recordName, const QString& sql,
                            const std::vector<std::pair<QString, QVariant>>& values) {
    TDatabase& db = context_.Database();
    GenUtils().TryUpdating([&] { return ExecOne(db, sql, values) > 0; }, recordName, logDetail_, context_.CurrentUserID(),
                           LogFile());
}

TOfferResult TOfferRules::RecordNoJobs(const TRegistrantRow& registrant) {
    TOfferResult result;
    if (!host_.Ask(QStringLiteral("Record offer when no jobs are available?"), mtConfirmation))
        return result;
    try {
        TTransactionScope scope(context_.Database());
        const QDateTime now = NowStamp();
        result.OfferTableID =
            AddOfferResponse(registrant, QStringLiteral("No qualified jobs available"), QStringLiteral("No Jobs"), now, 0);
        Activity(QString::number(registrant.RegistrationTableID), registrant, QStringLiteral("OFFERED"), registrant.Status,
                 QStringLiteral("No jobs available"), QStringLiteral("No Penalty"), now);
        scope.Commit();
    } catch (const EAbort&) {
        return TOfferResult();
    } catch (const std::exception& e) {
        if (Settings.DebugLog)
            Log(QStringLiteral("Offer failed: ") + ExceptionMessage(e));
        host_.Tell(QStringLiteral("There was a problem updating the database.") + kBreak + kBreak + ExceptionMessage(e) + kBreak +
                       kBreak + QStringLiteral("Please remake this offer."),
                   mtError);
        result.Kind = TOfferResult::Failed;
        return result;
    }
    result.Kind = TOfferResult::NoJobs;
    result.OutcomeCode = QStringLiteral("No Jobs");
    return result;
}

int TOfferRules::AddOfferResponse(const TRegistrantRow& registrant, const QString& comment, const QString& outcome,
                                  const QDateTime& when, int) {
    TDatabase& db = context_.Database();
    const int key = NewKey(db, QStringLiteral("OFFER_HISTORY"), QStringLiteral("OFFER_TABLE_ID"));
    ExecOne(db, QStringLiteral("insert into OFFER_HISTORY (OFFER_TABLE_ID, REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, "
                               "OFFER_DATE_TIME, RECORDED_BY, OFFER_COMMENT, OFFER_OUTCOME_CODE) values (:KEY, :REG, :MEM, "
                               ":WHEN, :BY, :COMMENT, :OUTCOME)"),
            {{QStringLiteral("KEY"), key}, {QStringLiteral("REG"), registrant.RegistrationTableID},
             {QStringLiteral("MEM"), registrant.MemberTableID}, {QStringLiteral("WHEN"), when},
             {QStringLiteral("BY"), context_.CurrentUserID()},
             {QStringLiteral("COMMENT"), comment.isEmpty() ? QVariant() : QVariant(comment)},
             {QStringLiteral("OUTCOME"), outcome}});
    return key;
}

void TOfferRules::LockRow(const QString& sql, int key, const QString& what) {
    TDatabase& db = context_.Database();
    for (int attempt = 1;; ++attempt) {
        try {
            ExecOne(db, sql, {{QStringLiteral("KEY"), key}});
            return;
        } catch (const EDBEngineError& e) {
            if (!TBookLock::IsConflict(e))
                throw;
            if (attempt >= LockAttempts)
                DatabaseError(what + QStringLiteral(" is being changed at another workstation. Please try again."));
        }
        if (BeforeLockRetry)
            BeforeLockRetry(attempt);
        else
            QThread::msleep(unsigned(25 * std::min(attempt, 8)));
    }
}

bool TOfferRules::LockAndRecheck(const TRegistrantRow& registrant, const TRequestRow& request, TOfferResult& result) {
    TDatabase& db = context_.Database();
    // Request first, then applicant, on every workstation, so two offers never wait on each other.
    LockRow(QStringLiteral("update JOB_REQUEST set POSITIONS_FILLED = POSITIONS_FILLED where JOB_REQUEST_TABLE_ID = :KEY"),
            request.JobRequestTableID, QStringLiteral("The job request"));
    LockRow(QStringLiteral("update JOB_APPLICANT set LAST_HISTORY_ID = LAST_HISTORY_ID where MEMBER_TABLE_ID = :KEY"),
            registrant.MemberTableID, QStringLiteral("The applicant"));
    if (!RequestStillOpen(request)) {
        result.Kind = TOfferResult::RefreshRequests;
        host_.Tell(RequestRefreshText(), mtError);
        return false;
    }
    TQuery q;
    q.SetDatabaseName(db.DatabaseName);
    q.SetSQLText(QStringLiteral("select J.ACTIVE_REGISTRATION, A.LAST_HISTORY_ID from JOB_REFERRAL_REGISTRATION J join "
                                "JOB_APPLICANT A on A.MEMBER_TABLE_ID = J.MEMBER_TABLE_ID where J.REGISTRATION_TABLE_ID = :REG"));
    q.ParamByName(QStringLiteral("REG")).SetAsInteger(registrant.RegistrationTableID);
    q.Open();
    const bool found = !q.Eof();
    const bool active = found && q.Fields()[0]->AsString().trimmed() == QLatin1String("T");
    const int lastHistory = found && !q.Fields()[1]->IsNull() ? q.Fields()[1]->AsInteger() : 0;
    q.Close();
    if (!active || lastHistory != registrant.LastHistoryID) {
        result.Kind = TOfferResult::RefreshRegistrants;
        host_.Tell(RegistrantRefreshText(), mtError);
        return false;
    }
    return true;
}

TOfferResult TOfferRules::MakeOffer(const TRegistrantRow* registrant, const TRequestRow* requestIn, bool viaCall) {
    TOfferResult result;
    offerComment_.clear();
    clearNoRehire_ = false;
    if (!registrant) {
        host_.Tell(QStringLiteral("No applicant to make offer to."), mtError);
        return result;
    }
    if (!requestIn)
        return Settings.TrackOffers ? RecordNoJobs(*registrant) : result;
    TRequestRow request = *requestIn;
    // A web bidder's choice among his bids (or any open request after an override).
    if (Settings.UseAppAvailability && (Settings.EnableWebJobBidding || Settings.EnableManualBidding) &&
        registrant->InterestType == QLatin1String("W")) {
        int chosen = request.JobRequestTableID;
        if (!host_.ChooseBid(*registrant, chosen))
            return result;
        if (chosen != request.JobRequestTableID && !ReadRequest(context_.Database(), chosen, request))
            return result;
    }
    if (Settings.SimultaneousDispatching && !RequestStillOpen(request)) {
        result.Kind = TOfferResult::RefreshRequests;
        host_.Tell(RequestRefreshText(), mtError);
        return result;
    }
    BeforeOfferChecks();
    if (!CheckEmployerExclusion(*registrant, request))
        return result;
    if (!CheckApplicantStillListed(*registrant, result))
        return result;
    if (registrant->InterestStatusCode == QLatin1String("Z") &&
        !host_.Ask(QStringLiteral("This applicant has indicated they are not interested in any of the jobs available on the "
                                  "website.  Continue with offer anyway?"),
                   mtConfirmation))
        return result;
    if (!CheckDues(*registrant))
        return result;
    AfterDuesCheck();
    ShowDispatchNotes(*registrant);
    if (!CheckRequestedSkills(*registrant, request))
        return result;
    AfterSkillCheck();
    if (!CheckRequestBook(*registrant, request))
        return result;
    bool requestByName = false;
    if (request.ByNameMemberTableID) {
        requestByName = SelectOne(context_.Database(),
                                  QStringLiteral("select 1 from REQUEST_APPLICANT where JOB_REQUEST_TABLE_ID = :REQ and "
                                                 "MEMBER_TABLE_ID = :MEM"),
                                  {{QStringLiteral("REQ"), request.JobRequestTableID},
                                   {QStringLiteral("MEM"), registrant->MemberTableID}})
                            .isValid();
        if (!requestByName &&
            !host_.Ask(QStringLiteral("The applicant being offered (") + registrant->FullName() +
                           QStringLiteral(") does not match any of the requested applicant(s).  ") +
                           QStringLiteral("Continue with offer anyway?"),
                       mtWarning))
            return result;
    }
    if (viaCall)
        host_.Dial(registrant->HomePhone, registrant->MobilePhone);

    TOfferDialogData dialog;
    dialog.Outcomes = Outcomes();
    for (const TOutcomeRow& outcome : dialog.Outcomes)
        if (TOfferDialogData::IsAccepted(outcome.Code)) {
            dialog.PresetOutcome = outcome.Code;
            break;
        }
    dialog.RequestRejectionPenalty = request.RejectionPenalty;
    dialog.OutcomeCode = dialog.PresetOutcome;
    dialog.ApplyStrike = !dialog.PresetOutcome.isEmpty() && dialog.StrikeFor(dialog.PresetOutcome);
    dialog.ApplicantName = registrant->FullName();
    dialog.EmployerName = request.EmployerName;
    dialog.WorksiteCode = request.WorksiteCode;
    dialog.StartDate = RequestStartDate(request);
    dialog.Rate = OfferRate(request);
    if (!host_.RecordOffer(dialog) || dialog.OutcomeCode.trimmed().isEmpty())
        return result;
    const QString first = dialog.Comment1.trimmed();
    const QString second = dialog.Comment2.trimmed();
    offerComment_ = first.isEmpty() ? second : (second.isEmpty() ? first : first + QStringLiteral(" ") + kBreak + second);
    referralTime_ = NowStamp();
    const bool accepted = TOfferDialogData::IsAccepted(dialog.OutcomeCode);
    result.OutcomeCode = dialog.OutcomeCode;
    logDetail_ = QStringLiteral("   Applicant: ") + registrant->FullName() + QStringLiteral(", Job Request ID: ") +
                 QString::number(request.JobRequestID);

    TDatabase& db = context_.Database();
    try {
        TTransactionScope scope(db);
        if (!LockAndRecheck(*registrant, request, result))
            return result;
        if (clearNoRehire_)
            ExecOne(db, QStringLiteral("UPDATE EMPLOYMENT_HISTORY SET NO_REHIRE = 'F' WHERE MEMBER_TABLE_ID = :MEM AND "
                                       "EMPLOYER_CODE = :EMP"),
                    {{QStringLiteral("MEM"), registrant->MemberTableID}, {QStringLiteral("EMP"), request.EmployerCode}});
        result.OfferTableID = AddOfferResponse(*registrant, offerComment_, dialog.OutcomeCode, referralTime_,
                                               request.JobRequestTableID);
        if (accepted) {
            result.RequestClosed = false;
            RecordAccepted(*registrant, request, dialog, result);
        } else {
            RecordRefused(*registrant, request, dialog, result);
        }
        scope.Commit();
    } catch (const EAbort&) {
        return TOfferResult();
    } catch (const std::exception& e) {
        if (Settings.DebugLog)
            Log(QStringLiteral("Offer failed: ") + ExceptionMessage(e));
        host_.Tell(QStringLiteral("There was a problem updating the database.") + kBreak + kBreak + ExceptionMessage(e) + kBreak +
                       kBreak + QStringLiteral("Please remake this offer."),
                   mtError);
        TOfferResult failed;
        failed.Kind = TOfferResult::Failed;
        return failed;
    }
    result.Kind = accepted ? TOfferResult::Accepted : TOfferResult::Refused;
    if (result.RequestClosed)
        host_.Tell(QStringLiteral("The number of positions filled for this request is equal or greater than the number "
                                  "requested.  Request status will be changed to closed."),
                   mtInformation);
    return result;
}

void TOfferRules::RecordAccepted(const TRegistrantRow& registrant, const TRequestRow& request, const TOfferDialogData& dialog,
                                 TOfferResult& result) {
    TDatabase& db = context_.Database();
    const QString regID = QString::number(registrant.RegistrationTableID);
    const QString memID = QString::number(registrant.MemberTableID);
    // The day's web bids: the member's other bids lapse, the one dispatched is marked.
    if (Settings.UseAppAvailability && Settings.EnableWebJobBidding && registrant.InterestType == QLatin1String("W")) {
        const QDateTime day(Settings.AvailabilityDate, QTime(0, 0));
        ExecOne(db, QStringLiteral("update APPLICANT_AVAILABILITY set RESULT_CODE = 'N' where MEMBER_TABLE_ID = :MEM and "
                                   "AVAILABILITY_DATE = :DAY"),
                {{QStringLiteral("MEM"), registrant.MemberTableID}, {QStringLiteral("DAY"), day}});
        ExecOne(db, QStringLiteral("update APPLICANT_AVAILABILITY set RESULT_CODE = 'D' where MEMBER_TABLE_ID = :MEM and "
                                   "AVAILABILITY_DATE = :DAY and JOB_REQUEST_TABLE_ID = :REQ"),
                {{QStringLiteral("MEM"), registrant.MemberTableID}, {QStringLiteral("DAY"), day},
                 {QStringLiteral("REQ"), request.JobRequestTableID}});
    }
    // The employment.
    QString startingComment;
    if (Settings.DefaultStartComment)
        startingComment = registrant.BookName + QStringLiteral(" (") + QString::number(registrant.BookNumber) + u')' + kBreak;
    if (!offerComment_.isEmpty())
        startingComment += QStringLiteral("Dispatch Note: ") + offerComment_;
    const bool requestByName =
        request.ByNameMemberTableID &&
        SelectOne(db, QStringLiteral("select 1 from REQUEST_APPLICANT where JOB_REQUEST_TABLE_ID = :REQ and MEMBER_TABLE_ID = :MEM"),
                  {{QStringLiteral("REQ"), request.JobRequestTableID}, {QStringLiteral("MEM"), registrant.MemberTableID}})
            .isValid();
    const int empHisID = NewKey(db, QStringLiteral("EMPLOYMENT_HISTORY"), QStringLiteral("EMPLOYMENT_HISTORY_TABLE_ID"));
    bool rateOk = false;
    const double rate = dialog.Rate.trimmed().toDouble(&rateOk);
    ExecOne(db, QStringLiteral("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, OFFER_TABLE_ID, EMPLOYER_NAME, "
                               "MEMBER_TABLE_ID, REGISTRATION_TABLE_ID, JOB_REQUEST_TABLE_ID, EMPLOYER_CODE, WORKSITE_CODE, "
                               "START_DATE, STARTING_RATE, STARTING_COMMENT, SHORT_CALL, CLASS_CODE, DISPATCH_DATE, "
                               "BY_NAME_REQUEST) values (:KEY, :OFFER, :EMPNAME, :MEM, :REG, :REQ, :EMP, :SITE, :START, "
                               ":RATE, :COMMENT, :SHORT, :CLASS, :DISPATCHED, :BYNAME)"),
            {{QStringLiteral("KEY"), empHisID},
             {QStringLiteral("OFFER"), result.OfferTableID},
             {QStringLiteral("EMPNAME"), request.EmployerName.isEmpty() ? QVariant() : QVariant(request.EmployerName)},
             {QStringLiteral("MEM"), registrant.MemberTableID},
             {QStringLiteral("REG"), registrant.RegistrationTableID},
             {QStringLiteral("REQ"), request.JobRequestTableID},
             {QStringLiteral("EMP"), request.EmployerCode},
             {QStringLiteral("SITE"), request.WorksiteCode.isEmpty() ? QVariant() : QVariant(request.WorksiteCode)},
             {QStringLiteral("START"), QDateTime(dialog.StartDate, QTime(0, 0))},
             {QStringLiteral("RATE"), rateOk && !dialog.Rate.trimmed().isEmpty() ? QVariant(rate) : QVariant()},
             {QStringLiteral("COMMENT"), startingComment.isEmpty() ? QVariant() : QVariant(startingComment)},
             {QStringLiteral("SHORT"), request.ShortCall.isEmpty() ? QVariant() : QVariant(request.ShortCall)},
             {QStringLiteral("CLASS"), request.JobClassCode.isEmpty() ? QVariant() : QVariant(request.JobClassCode)},
             {QStringLiteral("DISPATCHED"), referralTime_},
             {QStringLiteral("BYNAME"), requestByName ? QStringLiteral("T") : QStringLiteral("F")}});
    result.EmpHisID = empHisID;
    ExecOne(db, QStringLiteral("update OFFER_HISTORY set EMPLOYMENT_HISTORY_TABLE_ID = :EMP where OFFER_TABLE_ID = :KEY"),
            {{QStringLiteral("EMP"), empHisID}, {QStringLiteral("KEY"), result.OfferTableID}});
    const bool shortCall = request.ShortCall == QLatin1String("T");
    Activity(QString(), registrant, Settings.DispatchTerm, kWorking,
             request.EmployerCode + (shortCall ? QStringLiteral(" [SHORT CALL]") : QString()), offerComment_, referralTime_);

    // The registration and the applicant.
    std::vector<std::pair<QString, QVariant>> regColumns{{QStringLiteral("EMPLOYMENT_HISTORY_TABLE_ID"), empHisID}};
    result.Strikes = registrant.Strikes;
    if (Settings.ClearStrikesUponAcceptedOffer) {
        const int strikes = services_.GetPenaltySum(registrant.RegistrationTableID, true);
        if (strikes > 0) {
            services_.AddPenalty(memID, regID, QStringLiteral("REJ"), NowStamp().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")),
                                 QStringLiteral("Clear upon accepted offer"), QString::number(-strikes));
            Activity(regID, registrant, QStringLiteral("PENALTY"), registrant.Status,
                     QStringLiteral("Clear Strikes (Offer Accepted)"),
                     QString::number(-strikes) + u' ' + Settings.StrikeTerm, referralTime_.addMSecs(kStep2));
        }
        regColumns.push_back({QStringLiteral("CHECKMARK_TOTAL"), 0});
        result.Strikes = 0;
    }
    if (!shortCall && Settings.DeactivateRegAfterReferral) {
        result.Dropped = true;
        regColumns.push_back({QStringLiteral("ACTIVE_REGISTRATION"), QStringLiteral("F")});
        regColumns.push_back({QStringLiteral("INACTIVE_DATE"), NowStamp().addMSecs(kStep3)});
        regColumns.push_back({QStringLiteral("INACTIVE_REASON_CODE"), QStringLiteral("DAL")});
        Activity(regID, registrant, QStringLiteral("DEACTIVATED"), registrant.Status, Settings.DispatchTerm + QStringLiteral(" OUT"),
                 QString(), referralTime_.addMSecs(kStep2));
        if (Settings.DeactivateAllAfterLong)
            DeactivateAllOtherRegistrations(registrant, 0);
    }
    QStringList sets;
    for (const auto& [column, value] : regColumns)
        sets << column + QStringLiteral(" = :") + column;
    auto regValues = regColumns;
    regValues.push_back({QStringLiteral("KEY"), registrant.RegistrationTableID});
    UpdateRow(QStringLiteral("Registration record"),
              QStringLiteral("update JOB_REFERRAL_REGISTRATION set ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" where REGISTRATION_TABLE_ID = :KEY"),
              regValues);
    UpdateRow(QStringLiteral("Applicant record"),
              QStringLiteral("update JOB_APPLICANT set SUPERVISOR_ID = null, REFERRAL_STATUS_CODE = :STATUS, LAST_HISTORY_ID = "
                             ":EMP, WORKING_JOB_CLASS_CODE = :CLASS where MEMBER_TABLE_ID = :KEY"),
              {{QStringLiteral("STATUS"), kWorking}, {QStringLiteral("EMP"), empHisID},
               {QStringLiteral("CLASS"), request.JobClassCode.isEmpty() ? QVariant() : QVariant(request.JobClassCode)},
               {QStringLiteral("KEY"), registrant.MemberTableID}});
    UpdateRow(QStringLiteral("Member record"),
              QStringLiteral("update MEMBER set EMPLOYER_CODE = :EMP, WORKSITE_CODE = :SITE, EXPORT_FLAG = 'T' where "
                             "MEMBER_TABLE_ID = :KEY"),
              {{QStringLiteral("EMP"), request.EmployerCode},
               {QStringLiteral("SITE"), request.WorksiteCode.isEmpty() ? QVariant() : QVariant(request.WorksiteCode)},
               {QStringLiteral("KEY"), registrant.MemberTableID}});
    // The filled count is raised where it is kept, under the request's lock.
    UpdateRow(QStringLiteral("Job Request record"),
              QStringLiteral("update JOB_REQUEST set POSITIONS_FILLED = coalesce(POSITIONS_FILLED, 0) + 1, REQUEST_STATUS_CODE = "
                             "case when coalesce(POSITIONS_FILLED, 0) + 1 >= POSITIONS_REQUESTED then 'CLOSED' else "
                             "REQUEST_STATUS_CODE end where JOB_REQUEST_TABLE_ID = :KEY"),
              {{QStringLiteral("KEY"), request.JobRequestTableID}});
    const TRequestState now = ReadRequestState(db, request.JobRequestTableID);
    result.PositionsFilled = now.Filled;
    result.RequestClosed = now.Status == QLatin1String("CLOSED");
    result.NewStatus = kWorking;
}

void TOfferRules::DeactivateAllOtherRegistrations(const TRegistrantRow& registrant, int dropShortBooks) {
    TDatabase& db = context_.Database();
    std::vector<int> others;
    {
        TQuery q;
        q.SetDatabaseName(db.DatabaseName);
        q.SetSQLText(QStringLiteral("SELECT jr.REGISTRATION_TABLE_ID, jr.Book_Name FROM JOB_REFERRAL_REGISTRATION jr INNER JOIN "
                                    "BOOK_NAME bn ON bn.BOOK_NAME = jr.BOOK_NAME WHERE (MEMBER_TABLE_ID = :MEM_TABLE_ID) and "
                                    "(ACTIVE_REGISTRATION = 'T') and (REGISTRATION_TABLE_ID <> :REG_TABLE_ID) AND "
                                    "Bin_And(coalesce(Flags, 0), :FLAG_VALUE) = :FLAG_VALUE"));
        q.ParamByName(QStringLiteral("MEM_TABLE_ID")).SetAsInteger(registrant.MemberTableID);
        q.ParamByName(QStringLiteral("REG_TABLE_ID")).SetAsInteger(registrant.RegistrationTableID);
        q.ParamByName(QStringLiteral("FLAG_VALUE")).SetAsInteger(dropShortBooks);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            others.push_back(q.Fields()[0]->AsInteger());
        q.Close();
    }
    const QString reason = dropShortBooks < 1 ? QStringLiteral("LONG CALL") : QStringLiteral("SHORT CALL");
    for (int other : others) {
        ExecOne(db, QStringLiteral("UPDATE JOB_REFERRAL_REGISTRATION SET INACTIVE_REASON_CODE = :INACTIVE_REASON_CODE, "
                                   "INACTIVE_DATE = 'NOW', INACTIVE_ID_NUMBER = :REF_ID, ACTIVE_REGISTRATION = :RegValue "
                                   "WHERE (REGISTRATION_TABLE_ID = :TARGET_ID)"),
                {{QStringLiteral("INACTIVE_REASON_CODE"), reason},
                 {QStringLiteral("REF_ID"), registrant.RegistrationTableID},
                 {QStringLiteral("RegValue"), QStringLiteral("F")},
                 {QStringLiteral("TARGET_ID"), other}});
        Activity(QString::number(other), registrant, QStringLiteral("DEACTIVATED"), registrant.Status,
                 Settings.DispatchTerm + QStringLiteral(" OUT"), QString(), referralTime_.addMSecs(kStep2));
    }
}

void TOfferRules::RecordRefused(const TRegistrantRow& registrant, const TRequestRow& request, const TOfferDialogData& dialog,
                                TOfferResult& result) {
    const QString regID = QString::number(registrant.RegistrationTableID);
    const QString memID = QString::number(registrant.MemberTableID);
    offerComment_ += request.EmployerName + QStringLiteral("(RQST #") + QString::number(request.JobRequestID) + u')';
    result.Strikes = registrant.Strikes;
    if (!Settings.UseOfferRelatedPenalty || !dialog.ApplyStrike) {
        Activity(regID, registrant, QStringLiteral("OFFER/NO PENALTY"), registrant.Status, dialog.OutcomeCode, offerComment_,
                 referralTime_);
        return;
    }
    const int strikes = services_.GetPenaltySum(registrant.RegistrationTableID, true) + 1;
    const bool dropped = strikes > Settings.MaxNumberRejections;
    services_.AddPenalty(memID, regID, QStringLiteral("REJ"), NowStamp().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")),
                         QStringLiteral("Available job"), QStringLiteral("1"));
    Activity(regID, registrant, QStringLiteral("OFFER/PENALTY"), registrant.Status, dialog.OutcomeCode,
             QStringLiteral("Strike  ") + QString::number(strikes) +
                 (offerComment_.isEmpty() ? QString() : QStringLiteral(": ") + offerComment_),
             referralTime_);
    std::vector<std::pair<QString, QVariant>> values{{QStringLiteral("STRIKES"), strikes},
                                                     {QStringLiteral("KEY"), registrant.RegistrationTableID}};
    QString sql = QStringLiteral("update JOB_REFERRAL_REGISTRATION set CHECKMARK_TOTAL = :STRIKES");
    if (dropped) {
        Activity(regID, registrant, QStringLiteral("DROPPED"), registrant.Status, QStringLiteral("EXCEED PENALTY LIMIT"), QString(),
                 referralTime_.addMSecs(kStep3));
        sql += QStringLiteral(", ACTIVE_REGISTRATION = 'F', INACTIVE_DATE = :TODAY, INACTIVE_REASON_CODE = 'REJ'");
        values.push_back({QStringLiteral("TODAY"), QDateTime(QDate::currentDate(), QTime(0, 0))});
    }
    UpdateRow(QStringLiteral("Registration record"), sql + QStringLiteral(" where REGISTRATION_TABLE_ID = :KEY"), values);
    result.Strikes = strikes;
    result.Dropped = dropped;
    if (dropped && Settings.AutoRoll &&
        host_.Ask(QStringLiteral("Applicant has been dropped from current book, Create new registration?"), mtConfirmation))
        result.RolledRegistrationID = services_.CreateNewReg(registrant.BookName, registrant.BookNumber, registrant.MemberTableID,
                                                             QStringLiteral("ROLLED"), NowStamp(), true, 0, 0, QString(),
                                                             QDateTime(), 0);
}
