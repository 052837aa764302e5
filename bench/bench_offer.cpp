// An accepted offer through the offer rules: the checks before the record-offer dialog (the request
// and the registration read again, the no-rehire count, the paid-through date, the dispatch notes,
// the missing skills, the outcomes) and the writes after its OK (both rows locked and read again, the
// offer, the employment, the dispatch activity, the registration, applicant, member and request rows)
// in one transaction; beside the same statements prepared and run with bare Firebird client calls.
// Goal: within 2x bare, and under 30 ms.
#include "BareFirebird.h"
#include "BenchSupport.h"
#include "ShellBenchSupport.h"

#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "db/fb/FbAttachment.h"
#include "referral/offer/OfferHost.h"
#include "referral/offer/OfferLists.h"
#include "referral/offer/OfferRules.h"
#include "shell/referral/RegistrationServices.h"

#include <memory>

using namespace Firebird;

namespace {

// Answers the record-offer dialog with its preset, OK.
class TAcceptingHost : public IOfferHost {
public:
    // Every question the rules raise is answered yes, so no prompt can stop the offer.
    bool Ask(const QString&, TMsgDlgType) override { return true; }
    // Leaves the dialog's data untouched, so what gets recorded is what the rules filled in
    // beforehand.
    bool RecordOffer(TOfferDialogData&) override { return true; }
};

// The rows that stay the same for the whole run are written here; those an offer changes are put
// back by Reset. The shell is declared last and so is destroyed before the connection.
struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;
    std::unique_ptr<BenchShell> shell;

    Shared() {
        database = file.Connect();
        TDatabase& db = *database;
        db.StartTransaction();
        // Member 1 is set up to pass the checks: dues paid through 2099 and the one skill the
        // request asks for, WELD, on file with no expiry date. The bare missing-skills count is
        // therefore 0.
        for (const char* sql : {
                 "insert into REFERRAL_STATUS_CODE (REFERRAL_STATUS_CODE, AVAILABLE) values ('UNEMPLOYED', 'T')",
                 "insert into REFERRAL_STATUS_CODE (REFERRAL_STATUS_CODE, AVAILABLE) values ('WORKING', 'F')",
                 "insert into REQUEST_STATUS (REQUEST_STATUS_CODE, ACTIVE_STATUS) values ('ACTIVE', 'T')",
                 "insert into OFFER_OUTCOME (OFFER_OUTCOME_CODE, APPLY_PENALTY) values ('ACCEPTED', 'F')",
                 "insert into OFFER_OUTCOME (OFFER_OUTCOME_CODE, APPLY_PENALTY) values ('REFUSED', 'T')",
                 "insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Electric')",
                 "insert into BOOK_NAME (BOOK_NAME) values ('WIRE')",
                 "insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('WIRE', 1)",
                 "insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LOCAL_CODE) values (1, 'LEE', 'PAT', '0046')",
                 "insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (1, 'D', '2099-01-31')",
                 "insert into REQUEST_SKILL (JOB_REQUEST_TABLE_ID, JOB_SKILL_CODE) values (1, 'WELD')",
                 "insert into APPLICANT_SKILL (MEMBER_TABLE_ID, JOB_SKILL_CODE) values (1, 'WELD')"})
            ExecOne(db, QString::fromLatin1(sql));
        // The member's history and the book around him, as an office has them.
        ExecOne(db,
                QStringLiteral("execute block as declare i integer = 0; begin while (i < 2000) do begin insert into "
                               "JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
                               "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER) values (1000 + :i, 1000 + "
                               ":i, 'WIRE', 1, 'T', 46000 + :i); insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, "
                               "MEMBER_TABLE_ID, EMPLOYER_CODE) values (-1 - :i, 1000 + :i, 'ACME'); i = i + 1; end end"),
                {}, false);
        // The block above adds 2,000 registrations, numbered 1000 to 2999, and as many employment
        // rows numbered -1 to -2000. The negative numbers stay clear of the positive ones that
        // member 1's employment rows get. The commit makes them visible to the transactions that
        // the bare run starts directly on the attachment.
        db.Commit();
        shell = std::make_unique<BenchShell>();
        // The same local number as the LOCAL_CODE of member 1, so he belongs to the shell's own
        // local.
        shell->Options().SetValue(QStringLiteral("LocalNumber"), QStringLiteral("0046"));
    }
};

// Both benchmarks call this before their loops, so the set-up is done once and is not timed.
Shared& Data() {
    static Shared shared;
    return shared;
}

// Puts the member back on the book and the request back to open.
void Reset() {
    TDatabase& db = *Data().database;
    db.StartTransaction();
    // Each delete comes before the insert of the same row, so the list works on the first call,
    // when the rows do not exist yet, as well as after an offer. Only member 1's employment rows
    // go; the 2,000 seeded ones stay. Emptying the offer and activity tables keeps them from
    // growing with the iterations. With five positions and none filled, one offer leaves the
    // request open.
    for (const char* sql : {"delete from OFFER_HISTORY", "delete from EMPLOYMENT_HISTORY where MEMBER_TABLE_ID = 1",
                            "delete from REGISTRATION_ACTIVITY", "delete from JOB_APPLICANT where MEMBER_TABLE_ID = 1",
                            "insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (1, 'UNEMPLOYED')",
                            "delete from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 1",
                            "insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
                            "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER) values (1, 1, 'WIRE', 1, "
                            "'T', 45000)",
                            "delete from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 1",
                            "insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, WORKSITE_CODE, "
                            "BOOK_NAME, JOB_CLASS_CODE, POSITIONS_REQUESTED, POSITIONS_FILLED, REQUEST_STATUS_CODE, SHORT_CALL, "
                            "REJECTION_PENALTY, HOURLY_WAGE) values (1, 1001, 'ACME', 'PLANT', 'WIRE', 'JW', 5, 0, 'ACTIVE', 'F', "
                            "'T', 41.5)"})
        ExecOne(db, QString::fromLatin1(sql));
    // Committed before the timed part, which reads these rows in transactions of its own.
    db.Commit();
}

// Times MakeOffer alone. The services, the host and the rules are made once and reused, while the
// rows it works on are made anew for every iteration.
void Offer_ours(benchmark::State& state) {
    Shared& shared = Data();
    TRegistrationServices services(*shared.shell);
    TAcceptingHost host;
    TOfferRules rules(*shared.shell, services, host, TOfferSettings::FromOptions(*shared.shell, {}));
    // Set after the settings have been read from the options, so it is on whatever they say.
    rules.Settings.UseExclusionList = true;
    // Stays false after the first refusal. The && below then skips MakeOffer, so the later
    // iterations measure nothing and the run is reported as an error after the loop.
    bool accepted = true;
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        // Loaded after Reset, as the rows of the previous iteration describe a state that is gone.
        // The first registrant has to be member 1, the only one Reset restores; his priority
        // number 45000 lies below the 46000 to 47999 of the seeded ones. Reset also guarantees
        // that neither list is empty.
        TRegistrantRow registrant = LoadRegistrants(shared.shell->Database(), QStringLiteral("WIRE"), 1).front();
        TRequestRow request = LoadOpenRequests(shared.shell->Database()).front();
        state.ResumeTiming();
        // The rules get pointers to this iteration's own two rows, so nothing they change in them
        // carries over to the next offer.
        accepted = accepted && rules.MakeOffer(&registrant, &request).Kind == TOfferResult::Accepted;
    }
    if (!accepted)
        state.SkipWithError("the offer was not accepted");
}

// Runs fixed SQL with the values written in as literals, in the order of the offer: a transaction
// that only reads, then one holding all the writes. Each statement is prepared anew in every
// iteration and its preparation is timed.
void Offer_bare(benchmark::State& state) {
    Shared& shared = Data();
    IAttachment* att = shared.database->Attachment().Raw();
    BareStatus st;
    int64_t checksum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        state.ResumeTiming();
        // The checks get a transaction of their own, ended before the writes begin. That is why
        // the write transaction has to read the request and the registration again: another user
        // could have changed them in between.
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        // The checks.
        for (const char* sql : {
                 "Select JR.Request_Status_Code, JR.POSITIONS_REQUESTED, JR.POSITIONS_FILLED from JOB_REQUEST JR where "
                 "JR.JOB_REQUEST_TABLE_ID = 1",
                 "Select Count(*) from Employment_History where Employer_Code = 'ACME' and MEmber_Table_ID = 1 and NO_REHIRE = 'T'",
                 "Select JR.Active_Registration, JA.Referral_Status_Code, Coalesce(Available,'T') as AVAIL_STATUS from "
                 "Job_Referral_Registration JR LEFT join job_Applicant JA on JR.Member_Table_ID = JA.Member_Table_ID LEFT JOIN "
                 "REFERRAL_STATUS_CODE RS on JA.REFERRAL_STATUS_CODE = RS.REFERRAL_STATUS_CODE where JR.Registration_Table_ID = 1",
                 "Select PAID_THRU_DATE from Member_Payment_Date where Member_Table_ID = 1 and Charge_Code = 'D'",
                 "Select APPLICANT_NOTE from Applicant_Note A where A.MEMBER_TABLE_ID = 1 and (COALESCE(A.SHOW_AT_DISPATCH,'F') = "
                 "'T') ORDER BY NOTE_DATE DESC",
                 "select count(*) from REQUEST_SKILL RS where RS.JOB_REQUEST_TABLE_ID = 1 and not exists (select 1 from "
                 "APPLICANT_SKILL A where A.MEMBER_TABLE_ID = 1 and A.JOB_SKILL_CODE = RS.JOB_SKILL_CODE and (A.EXPIRATION_DATE is "
                 "null or A.EXPIRATION_DATE >= 'TOMORROW'))",
                 "select OFFER_OUTCOME_CODE, OFFER_OUTCOME_DESCRIPTION, APPLY_PENALTY from Offer_outcome Order by Offer_outcome_code"}) {
            // The statement lives for one pass of the loop, so each one is gone before the commit
            // that follows the loop.
            BareStatement s(att, tra, st, sql);
            // Reads every row, as a list shown to the user would be; the values go into the
            // checksum so that the reading has a use.
            s.ReadAll(tra, checksum);
        }
        tra->commit(&st.wrapper);
        // The writes, in one transaction.
        tra = att->startTransaction(&st.wrapper, 0, nullptr);
        // The first two updates set a column to itself. They change no value, but they lock the
        // request and applicant rows until the commit, so the reads after them cannot be
        // overtaken. gen_id with 1 draws a new number and gen_id with 0 reads it again: after
        // drawing 7, the later statements also get 7, as long as nobody else draws in between. The
        // offer and the employment row refer to each other, so the offer goes in first and gets
        // its employment number by a later update.
        for (const char* sql : {
                 "update JOB_REQUEST set POSITIONS_FILLED = POSITIONS_FILLED where JOB_REQUEST_TABLE_ID = 1",
                 "update JOB_APPLICANT set LAST_HISTORY_ID = LAST_HISTORY_ID where MEMBER_TABLE_ID = 1",
                 "Select JR.Request_Status_Code, JR.POSITIONS_REQUESTED, JR.POSITIONS_FILLED from JOB_REQUEST JR where "
                 "JR.JOB_REQUEST_TABLE_ID = 1",
                 "select J.ACTIVE_REGISTRATION, A.LAST_HISTORY_ID from JOB_REFERRAL_REGISTRATION J join JOB_APPLICANT A on "
                 "A.MEMBER_TABLE_ID = J.MEMBER_TABLE_ID where J.REGISTRATION_TABLE_ID = 1",
                 "select gen_id(OFFER_TABLE_ID, 1) from RDB$DATABASE",
                 "insert into OFFER_HISTORY (OFFER_TABLE_ID, REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, OFFER_DATE_TIME, RECORDED_BY, "
                 "OFFER_OUTCOME_CODE) values (gen_id(OFFER_TABLE_ID, 0), 1, 1, 'NOW', 'BENCH', 'ACCEPTED')",
                 "select gen_id(EMPLOYMENT_HISTORY_TABLE_ID, 1) from RDB$DATABASE",
                 "insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, OFFER_TABLE_ID, EMPLOYER_NAME, MEMBER_TABLE_ID, "
                 "REGISTRATION_TABLE_ID, JOB_REQUEST_TABLE_ID, EMPLOYER_CODE, WORKSITE_CODE, START_DATE, STARTING_RATE, "
                 "STARTING_COMMENT, SHORT_CALL, CLASS_CODE, DISPATCH_DATE, BY_NAME_REQUEST) values "
                 "(gen_id(EMPLOYMENT_HISTORY_TABLE_ID, 0), gen_id(OFFER_TABLE_ID, 0), 'Acme Electric', 1, 1, 1, 'ACME', 'PLANT', "
                 "'TODAY', 41.5, 'WIRE (1)', 'F', 'JW', 'NOW', 'F')",
                 "update OFFER_HISTORY set EMPLOYMENT_HISTORY_TABLE_ID = gen_id(EMPLOYMENT_HISTORY_TABLE_ID, 0) where "
                 "OFFER_TABLE_ID = gen_id(OFFER_TABLE_ID, 0)",
                 "insert into REGISTRATION_ACTIVITY (MEMBER_TABLE_ID, REGISTRATION_ACTION_CODE, ACTIVITY_DATE, DESCRIPTION, "
                 "PRIOR_STATUS, NEW_STATUS, PROCESSED_BY) values (1, 'REFERRED', 'NOW', 'ACME', 'UNEMPLOYED', 'WORKING', 'BENCH')",
                 "update JOB_REFERRAL_REGISTRATION set EMPLOYMENT_HISTORY_TABLE_ID = gen_id(EMPLOYMENT_HISTORY_TABLE_ID, 0) where "
                 "REGISTRATION_TABLE_ID = 1",
                 "update JOB_APPLICANT set SUPERVISOR_ID = null, REFERRAL_STATUS_CODE = 'WORKING', LAST_HISTORY_ID = "
                 "gen_id(EMPLOYMENT_HISTORY_TABLE_ID, 0), WORKING_JOB_CLASS_CODE = 'JW' where MEMBER_TABLE_ID = 1",
                 "update MEMBER set EMPLOYER_CODE = 'ACME', WORKSITE_CODE = 'PLANT', EXPORT_FLAG = 'T' where MEMBER_TABLE_ID = 1",
                 "update JOB_REQUEST set POSITIONS_FILLED = coalesce(POSITIONS_FILLED, 0) + 1, REQUEST_STATUS_CODE = case when "
                 "coalesce(POSITIONS_FILLED, 0) + 1 >= POSITIONS_REQUESTED then 'CLOSED' else REQUEST_STATUS_CODE end where "
                 "JOB_REQUEST_TABLE_ID = 1",
                 "Select JR.Request_Status_Code, JR.POSITIONS_REQUESTED, JR.POSITIONS_FILLED from JOB_REQUEST JR where "
                 "JR.JOB_REQUEST_TABLE_ID = 1"}) {
            // The order of the list has to be kept, because later statements use the numbers drawn
            // and the rows written by earlier ones.
            BareStatement s(att, tra, st, sql);
            // The first letter tells a query from a change; both cases are tested because the list
            // mixes Select and select. Queries must be read to the end here, not just opened:
            // fetching the row of a gen_id query is what draws the number.
            if (sql[0] == 'S' || sql[0] == 's')
                s.ReadAll(tra, checksum);
            else
                s.Execute(tra);
        }
        // One commit covers the locks and all the writes, so the offer is stored whole or not at
        // all. After it the request shows 1 position filled of 5: as 0 + 1 is less than 5, the
        // case expression keeps the status ACTIVE.
        tra->commit(&st.wrapper);
    }
    // Keeps the compiler from treating the values read as unused.
    benchmark::DoNotOptimize(checksum);
}

// Both names share the part before the slash, which is the one main sets the goal for.
BENCHMARK(Offer_ours)->Name("AcceptedOffer/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Offer_bare)->Name("AcceptedOffer/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The goal is a ratio between the two benchmarks, so it needs both of them in the same run.
    SetRatioGoal("AcceptedOffer", 2.0);
    return RunBenchmarks(argc, argv);
}
