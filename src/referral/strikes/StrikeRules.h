#pragma once
// Batch strikes: one strike to every eligible applicant of a book, with the drops of those who pass the
// limit (rolled to the end of the book when AutoRollRejects is on), and the taking back of every strike
// given in a period, re-activating the registrations those strikes had dropped.
//
// Two workstations at once: each registration's row is locked inside the run's transaction and its
// active flag, strike total and today's strikes are read again under the lock before it is struck or
// restored, so a strike given elsewhere between the list and the write is counted (and can drop), and
// a registration dropped or dispatched meanwhile is passed over.
//
// Each run is one transaction: a failure leaves nothing of it, and the person is told.
#include "referral/ReferralExport.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

class TRegistrationServices;
class TShellContext;

// What the strike runs ask of a person. A batch caller gets the defaults: every question answered No
// (so nothing is written unasked) and messages go nowhere.
class OSTRIVO_REFERRAL_EXPORT IStrikeHost {
public:
    virtual ~IStrikeHost();
    virtual bool Ask(const QString& text, TMsgDlgType type);
    virtual void Tell(const QString& text, TMsgDlgType type);
};

// One row of the eligible list.
struct OSTRIVO_REFERRAL_EXPORT TStrikeEligibleRow {
    int RegistrationTableID = 0;
    int MemberTableID = 0;
    QString BookName;
    int BookNumber = 0;
    double ApplicantPriority = 0;
    QDateTime RegistrationDate;
    QString Status;
    int CurrentRejectionCount = 0;
    QString LastNameMixed, FirstNameMixed, MI;
    // "Last, First M" as the drop report prints it.
    QString ReportName() const;
};

// The Add page's choices.
struct OSTRIVO_REFERRAL_EXPORT TStrikeCriteria {
    QString BookName;
    // -1: every book number.
    int BookNumber = -1;
    // Only applicants of higher or equal priority to the target (who is struck himself).
    bool UpToTarget = false;
    bool TargetSelected = false;
    int TargetBookNumber = 0;
    double TargetPriority = 0;
    bool OnlyRegion = false;
    QString Region;
    QString Comment;
    // The requests dispatched from the book today, named in the activities.
    QString LastDispatchDetails;
};

struct OSTRIVO_REFERRAL_EXPORT TStrikeRunResult {
    bool Done = false;    // the run was written
    bool Failed = false;  // the writes failed and were rolled back (the person was told)
    int RejectCount = 0, AlreadyCount = 0, DropCount = 0;
    std::vector<int> Struck, Dropped, Rolled;
    // The drop report's rows: the eligible list at or over the limit.
    std::vector<TStrikeEligibleRow> DropReport;
    QString SpecifierString;
};

struct OSTRIVO_REFERRAL_EXPORT TStrikeRemovalResult {
    bool Done = false;
    bool Failed = false;
    int Removed = 0, Reactivated = 0;
    // Dropped registrations left inactive because the member holds the roll made from them.
    int KeptBesideRoll = 0;
};

// The target applicant picked by default: the last one dispatched from the book today.
struct OSTRIVO_REFERRAL_EXPORT TLastDispatched {
    int RegistrationTableID = 0;  // 0: nobody today
    int BookNumber = 0;
    double ApplicantPriority = 0;
    QString FullName;
    QString Details;  // the day's requests from the book, empty when none
};

class OSTRIVO_REFERRAL_EXPORT TStrikeRules {
public:
    TStrikeRules(TShellContext& context, TRegistrationServices& services, IStrikeHost& host);
    virtual ~TStrikeRules() = default;

    QString StrikeTerm = QStringLiteral("Strike");
    bool AutoRoll = false;      // option AutoRollRejects
    bool MaxOnePerDay = false;  // option MaxOneBatchStrikePerRegPerDay
    // How often a row held by another workstation is tried again, and what runs before each try.
    int LockAttempts = 40;
    std::function<void(int attempt)> BeforeLockRetry;
    // Runs after the eligible list is read and before the run's transaction starts (tests put another
    // workstation's write there).
    std::function<void()> AfterEligibleRead;

    // Max_Number_Rejections as the options hold it now.
    int RejectionMax() const;

    TLastDispatched LastDispatched(const QString& bookName, const QDate& day = QDate::currentDate());
    // The eligible list for the criteria, sorted by book number and then applicant priority.
    std::vector<TStrikeEligibleRow> EligibleList(const TStrikeCriteria& criteria);

    // The Add page's OK after its checks: validation and questions through the host.
    TStrikeRunResult AddStrikes(const TStrikeCriteria& criteria);
    // The Remove page's OK.
    TStrikeRemovalResult RemoveStrikes(const QDateTime& start, const QDateTime& end, const QString& comment);
    // The Remove page's default start: today 00:00, or the newest positive penalty when there is one.
    QDateTime DefaultRemovalStart();

    // The per-applicant decision (`already` set when the reason is a strike today).
    virtual bool EligibleForCheckMark(const TStrikeEligibleRow& row, int strikesToday, bool& already);

private:
    // `prepared` (optional): the lock statement prepared once for a run.
    void LockRegistration(int key, class TLiteQuery* prepared = nullptr);
    TShellContext& context_;
    TRegistrationServices& services_;
    IStrikeHost& host_;
};
