#pragma once
// Re-registration processing: the applicants whose re-sign lapsed as of a comparison date (procedure
// GET_DELINQUENT_REREGISTRATIONS), and the drop of their registrations with the reason "MISSED
// RE-SIGN"; in a batch run with RollAfterNoResign each dropped registration is also rolled (a "TMP"
// registration on the same book that REORDER_ROLLED_REG puts at its end after the run).
//
// Each applicant is one transaction. Inside it his applicant row is locked and his delinquent
// registrations are read again, so one who re-signed at another workstation after the list was read,
// or whose status became exempt meanwhile, is left alone.
//
// With one book (and number) chosen, only the registrations on that book (and number) are processed,
// as the list and the report show.
#include "referral/ReferralExport.h"
#include "referral/processing/ProcessingHost.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

class TRegistrationServices;
class TShellContext;

struct OSTRIVO_REFERRAL_EXPORT TReRegApplicant {
    int MemberTableID = 0;
    QString LastName, FirstName, MI, FullName;
    QDateTime ReregistrationDate, ReregistrationDeadline;
    bool ResignExempt = false;
    QString Status;
    QString LocalCode;
};

// The set-up page's choices. An empty book name: all books; BookNumber -1: all numbers of the book.
struct OSTRIVO_REFERRAL_EXPORT TReRegTarget {
    QString BookName;
    int BookNumber = -1;
};

class OSTRIVO_REFERRAL_EXPORT TReRegProcessingRules {
public:
    TReRegProcessingRules(TShellContext& context, TRegistrationServices& services, IProcessingHost& host);

    bool RollAfterNoResign = false;  // option RollAfterNoResign
    bool OneRemoved = false;         // something was dropped since the screen opened
    int ProcessCount = 0;            // registrations dropped in the last batch run
    int RolledCount = 0;             // COUNTER of the last re-ordering
    bool ReorderFailed = false;      // the last batch run's re-ordering was rolled back
    bool BatchRan = false;           // the last batch run went past its question
    int LockAttempts = 40;
    std::function<void(int attempt)> BeforeLockRetry;

    QDate ComparisonDate;
    TReRegTarget Target;
    std::vector<TReRegApplicant> Applicants;

    // Reads the list for the date and target, ordered by last and first name.
    void Retrieve(const QDate& comparisonDate, const TReRegTarget& target);

    // "Process One": never rolls. Interactively an exempt applicant is told so; the count dropped is
    // told. Returns the registrations dropped; a failure is told, rolled back and raised.
    int ProcessOne(const TReRegApplicant& applicant);
    // "Process All" / "Process Selected" (list positions): the question, the core for each non-exempt
    // applicant, the roll re-ordering, the closing message. True when asked to print the report; a
    // failure stops the run after the re-ordering of what was rolled, and is raised.
    bool ProcessAll();
    bool ProcessSelected(const std::vector<int>& positions);

    // Closing the screen: the books are recomputed when something was dropped.
    void Close();

    // The book names that are not inactive, and the numbers of one name.
    QStringList BookNames();
    std::vector<int> BookNumbers(const QString& bookName);

private:
    // The core: drops (and in a batch with `roll`, rolls) the applicant's delinquent registrations of
    // the target in one transaction; the number dropped.
    int DropApplicant(const TReRegApplicant& applicant, bool interactive, bool roll);
    bool RunBatch(const std::vector<TReRegApplicant>& applicants, const QString& question);

    TShellContext& context_;
    TRegistrationServices& services_;
    IProcessingHost& host_;
};
