#pragma once
// The rows an offer is made from, as the dispatch board lists them: a registrant of the out-of-work
// list, an open job request and an offer outcome. The offer rules re-read what they decide on from the
// database; these hold what the person saw.
#include "referral/ReferralExport.h"

#include <QDateTime>
#include <QString>

struct OSTRIVO_REFERRAL_EXPORT TRegistrantRow {
    int RegistrationTableID = 0;
    int MemberTableID = 0;
    QString BookName;
    int BookNumber = 0;
    double ApplicantPriority = 0;
    int RegistrationNumber = 0;
    int ActivePosition = 0;
    int AvailablePosition = 0;
    QDateTime RegistrationDate;
    QString ActiveRegistration = QStringLiteral("T");
    // The applicant's referral status and whether that status may be dispatched ("T").
    QString Status;
    QString Available;
    QString RegionCode;
    // The member's open employment as listed (0 for none).
    int LastHistoryID = 0;
    int Strikes = 0;
    int DaysWorked = 0;
    QString FirstName, LastName, MI, NameSuffix;
    QString LocalCode;
    QString HomePhone, MobilePhone, WorkPhone, TempPhone;
    QString HomeEmail;
    QString JobClassCode;
    QString EmployerCode, EmployerName;
    QString Skills, Conditions;
    QDateTime ReregistrationDate, ReregistrationDeadline;
    // From the day's availability list: "W" a web bidder; "Z" declined every web job.
    QString InterestType;
    QString InterestStatusCode;
    bool Interested = false;

    // Last name, the suffix when there is one, ", ", first name, " " and the middle initial.
    QString FullName() const;
};

struct OSTRIVO_REFERRAL_EXPORT TRequestRow {
    int JobRequestTableID = 0;
    int JobRequestID = 0;
    QString EmployerCode, EmployerName;
    QString WorksiteCode;
    QString ContractCode;
    QString BookName;
    QString JobClassCode;
    QString RegionCode;
    QString StatusCode;
    // The request status's ACTIVE_STATUS.
    QString ActiveStatus;
    int PositionsRequested = 0;
    int PositionsFilled = 0;
    QDateTime StartDate, RequestDate, ReportInTime;
    double HourlyWage = 0;
    QString ShortCall;
    QString RejectionPenalty;
    int JobDuration = 0;
    QString EmployerReqNo;
    QString Comment;
    // The member asked for by name (0 for none) and the name shown.
    int ByNameMemberTableID = 0;
    QString ByName;
    QString SkillString, ConditionString;

    int JobsOpen() const { return PositionsRequested - PositionsFilled; }
};

struct OSTRIVO_REFERRAL_EXPORT TOutcomeRow {
    QString Code;
    QString Description;
    QString ApplyPenalty;
};
