#pragma once
// The member screen's rules on the member's employment history: the employer of a history row (an
// inactive one asked about), the offer to make it the member's current employer, the applicant's
// last-dispatch pointer (LAST_HISTORY_ID on the latest open row), deleting a row with its follow-up
// (job request, registration, referral status, current employer), and termination.
//
// A deletion and its follow-up are one database transaction with the deletion activity; the
// follow-up dialog is answered before it starts.
#include "records/RecordsExport.h"
#include "records/referral/ReferralHost.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TDatabase;
class TRegistrationServices;

class OSTRIVO_RECORDS_EXPORT TMemberJobHistoryRules {
public:
    TMemberJobHistoryRules(TDatabase& database, TRegistrationServices& services, IReferralHost& host);

    // IMHGetMeAnEmployer: the employer search on Code; false when cancelled, when the same employer
    // was chosen, or when the person declines an inactive one. Code and Name then take the choice.
    bool GetMeAnEmployer(QString& Code, QString& Name, bool PromptInactive);
    // IMHChangeCurrentEmployer: false when the employer did not change or is the member's own; else
    // asks, and true on Yes (the screen then sets the member's EMPLOYER_CODE).
    bool ChangeCurrentEmployer(const QString& OldEmployerCode, const QString& NewEmployerCode,
                               const QString& NewEmployerName, const QString& MemberEmployerCode);
    // After a history row was written: the applicant's LAST_HISTORY_ID moves to it when it is open
    // and the member's latest by START_DATE. True when it moved.
    bool KeepLastHistory(int memberTableID, int employmentHistoryID);
    // Inserts a history row for the employer, starting today; its key.
    int AddHistoryRow(int memberTableID, const QString& employerCode, const QString& employerName);
    // Sets the row's employer (after GetMeAnEmployer chose it).
    void SetRowEmployer(int employmentHistoryID, const QString& employerCode, const QString& employerName);
    // Deletes the row with its activity and the follow-up the person chose. `memberEmployerCode` is
    // the member's current employer as the screen shows it. True when the member's employer was
    // cleared.
    bool DeleteHistoryRow(int employmentHistoryID, const QString& memberEmployerCode);
    // The terminate buttons are enabled for these statuses only.
    static bool TerminateAllowed(const QString& referralStatus);
    // "Terminate": the job to end (the applicant's LAST_HISTORY_ID, else the latest, asked), the
    // termination dialog; without any history row the question about "UNEMPLOYED" and its clearing.
    // True when something was written.
    bool Terminate(int memberTableID, const QString& fullName);
    // "Copy Job": a new dispatch like the row, starting the day after its termination.
    bool ReplicateLastJob(int memberTableID, int employmentHistoryID);
    // The worksite of a history row, chosen among its employer's; refused without an employer.
    bool ChooseRowWorksite(int employmentHistoryID);
    // The member's worksite among the worksites of the member's employer; refused without one.
    bool ChooseMemberWorksite(const QString& memberEmployerCode, QString& worksiteCode);
    // The choices of "How Organized" for the member's job class (the shell's one list).
    QStringList OrganizedChoices(const QString& jobClassCode);

private:
    TDatabase& database_;
    TRegistrationServices& services_;
    IReferralHost& host_;
};
