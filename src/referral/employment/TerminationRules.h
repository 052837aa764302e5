#pragma once
// Ending an employment: the set-up reads the employment with its member, applicant and dispatch
// registration and opens the one transaction the termination writes in; Finish ends the employment,
// makes the member unemployed for referral, clears his employer, drops the registrations asked for
// and records the activities, then commits; Cancel rolls everything back.
//
// The rules never commit a transaction they did not open: when one is already open on the connection
// at set-up, the person is told and the termination stops (BailMeOut), the caller's work untouched.
#include "referral/ReferralExport.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

class TRegistrationServices;
class TShellContext;
class TTransactionScope;

// What the termination asks of a person. A batch caller gets the defaults: every question answered
// No (so nothing is dropped or overwritten unasked) and messages go nowhere.
class OSTRIVO_REFERRAL_EXPORT ITerminationHost {
public:
    virtual ~ITerminationHost();
    virtual bool Ask(const QString& text, TMsgDlgType type);
    virtual void Tell(const QString& text, TMsgDlgType type);
};

// The employment as the set-up read it, and the dialog's answers.
struct OSTRIVO_REFERRAL_EXPORT TTermination {
    // Read.
    int EmploymentHistoryID = 0;
    int MemberTableID = 0;
    int RegistrationTableID = 0;  // 0: not dispatched from a registration
    bool RegistrationFound = false;
    bool RegistrationActive = false;
    QString BookName;
    int BookNumber = 0;
    std::vector<int> OtherActiveRegistrations;
    int JobRequestTableID = 0;
    QString EmployerCode, EmployerName, EmployedAt;
    QDateTime StartDate;
    // The check boxes' states.
    bool DropDispatchEnabled = false;
    bool DropAllEnabled = false;
    // Answers (preset from the row; the notice date today when empty).
    QDate NoticeDate;
    QDate TerminationDate;
    QString ReasonCode;
    QString Comment;
    int DaysWorked = 0;
    bool DaysWorkedSet = false;
    double HoursWorked = 0;
    bool HoursWorkedSet = false;
    bool ShortCall = false;
    bool NoRehire = false;
    bool DropDispatch = false;
    bool DropAll = false;
};

class OSTRIVO_REFERRAL_EXPORT TTerminationRules {
public:
    TTerminationRules(TShellContext& context, TRegistrationServices& services, ITerminationHost& host);
    virtual ~TTerminationRules();

    // The caller must not go on (a refused set-up, or Cancel).
    bool BailMeOut = false;
    // The employment record was found.
    bool Found = false;
    TTermination Data;
    // The comment of the termination activity (empty in this system).
    QString RegActivityComment;

    // Reads the employment and opens the transaction; false (BailMeOut) when it must stop.
    bool SetupTermination(int memberTableID, int lastHistoryID, const QString& memberName);
    // The days worked up to the termination date (none: the count to day zero), by CALC_DAYS_WORKED
    // and options DontIncludeTermDate, Exclude_Shortcall_Weekends and Exclude_ShortCall_Holidays;
    // kept between 0 and 32000 (above it the person is warned).
    int RecalculateDaysWorked(const QDate& terminationDate);
    // OK: false when it stopped silently (drops not confirmed; the transaction stays open) or failed
    // (rolled back, the person told; Failed set).
    bool Finish();
    bool Failed = false;
    // Cancel: rolls back, BailMeOut.
    void Cancel();
    bool InTransaction() const { return scope_ != nullptr; }

    virtual bool TermReasonRequired() { return false; }
    virtual bool TermDateRequired() { return false; }
    virtual bool DropFromDispatchBookDefault() { return false; }
    virtual bool DropAllDefault() { return false; }

private:
    void Write(const QDateTime& stamp);
    TShellContext& context_;
    TRegistrationServices& services_;
    ITerminationHost& host_;
    std::unique_ptr<TTransactionScope> scope_;
};
