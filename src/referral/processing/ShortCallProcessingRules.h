#pragma once
// Short-call processing: the members whose open short-call employment has lasted longer than
// Max_Shortcall_Days plus a grace period (procedure GET_EXPIRED_SHORT_CALL_WORKERS), and the drop of
// all their active registrations with the reason "EXCEED SHORTCALL", each drop an activity.
//
// Each member is one transaction. Inside it his applicant row is locked and the short call is read
// again, so a member whose short call was ended at another workstation after the list was read keeps
// his registrations.
#include "referral/ReferralExport.h"
#include "referral/processing/ProcessingHost.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

class TRegistrationServices;
class TShellContext;

struct OSTRIVO_REFERRAL_EXPORT TShortCallWorker {
    int MemberTableID = 0;
    QString LastName, FirstName, MI, FullName;
    QString Status;
    QDateTime StartDate;
    // The short-call registration's.
    QString BookName;
    int BookNumber = 0;
    int RegistrationTableID = 0;
    int DaysWorked = 0;
};

// An empty book name: all books; BookNumber -1: every number of the book.
struct OSTRIVO_REFERRAL_EXPORT TShortCallTarget {
    QString BookName;
    int BookNumber = -1;
};

enum class TShortCallSort { ApplicantName, StartDate };

class OSTRIVO_REFERRAL_EXPORT TShortCallProcessingRules {
public:
    TShortCallProcessingRules(TShellContext& context, TRegistrationServices& services, IProcessingHost& host);
    virtual ~TShortCallProcessingRules() = default;

    int MaxShortCallDays = 0;   // option Max_Shortcall_Days
    QString WorkingDaysString;  // "Working Days" when Exclude_Shortcall_Weekends, else "Days"
    bool OneRemoved = false;
    int DropCount = 0;          // members processed in the last batch run
    bool BatchRan = false;      // the last batch run went past its question
    int LockAttempts = 40;
    std::function<void(int attempt)> BeforeLockRetry;

    int GraceDays = 0;
    TShortCallTarget Target;
    std::vector<TShortCallWorker> Workers;

    virtual int GetDefaultGraceDays();
    virtual QString GetDropComment();
    virtual QString GetDropDescription(const TShortCallWorker& worker);
    int DaysWorkedLimit() const { return GraceDays + MaxShortCallDays; }

    // Recomputes the books first when they were last recomputed before today, then reads the list.
    void Retrieve(int graceDays, const TShortCallTarget& target);
    void Sort(TShortCallSort order);

    // "Drop One": the registrations dropped; the message only when something was dropped. A failure is
    // told, rolled back and raised.
    int DropOne(const TShortCallWorker& worker);
    // "Drop All" / "Drop Selected" (list positions): the question, the core for each, and the closing
    // question; true when asked to print the report. A failure ends the run and is raised.
    bool DropAll();
    bool DropSelected(const std::vector<int>& positions);

    // Closing the screen: the books are recomputed when something was dropped.
    void Close();

    QStringList BookNames();
    // Book name and number of every book, shown as name + "  [" + number + "]".
    std::vector<std::pair<QString, int>> Books();

private:
    int DropMember(const TShortCallWorker& worker);
    bool RunBatch(const std::vector<TShortCallWorker>& workers, const QString& question);

    TShellContext& context_;
    TRegistrationServices& services_;
    IProcessingHost& host_;
};
