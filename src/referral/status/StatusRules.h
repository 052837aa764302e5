#pragma once
// An applicant's re-sign and his referral status change, each written in one transaction (a failure
// leaves nothing of it and the person is told).
//
// Re-sign: the last re-sign and the rule's next deadline; "Resign!" stores the deadline and the
// picked date on the applicant, a "RE-SIGNED" activity and the method row, the last two at the
// current time. Status change: at once (with the applicant's status, note and, for "UNEMPLOYED", the
// member's employer cleared), or from a later date as a scheduled row, and optionally until a date
// after which a second scheduled row returns him to "UNEMPLOYED".
#include "referral/ReferralExport.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class TRegistrationServices;
class TShellContext;

// What these rules tell a person. A batch caller gets the default: messages go nowhere.
class OSTRIVO_REFERRAL_EXPORT IStatusHost {
public:
    virtual ~IStatusHost();
    virtual void Tell(const QString& text, TMsgDlgType type);
};

class OSTRIVO_REFERRAL_EXPORT TResignRules {
public:
    TResignRules(TShellContext& context, TRegistrationServices& services, IStatusHost& host);

    int MemberTableID = 0;
    QString FullName;
    QDateTime LastReregDate, LastReregDeadline, NewReregDeadline;
    // The page's texts and whether "Resign!" may be pressed.
    QString LastReregText, ReregMethodText, WarningText;
    bool CanResign = false;

    // The applicant and his re-sign information; false when he is not found.
    bool GetApplicant(int memberTableID);
    // "Resign!": false when it failed (rolled back, told).
    bool Resign(const QDate& asOf, const QString& method, const QString& comment);

private:
    TShellContext& context_;
    TRegistrationServices& services_;
    IStatusHost& host_;
};

struct OSTRIVO_REFERRAL_EXPORT TStatusChange {
    int MemberTableID = 0;
    QString CurrentStatus;
    QString NewStatus;
    QString Comment;
    bool Beginning = false;  // from BeginDate instead of at once
    QDate BeginDate;
    bool Until = false;  // back to "UNEMPLOYED" on UntilDate
    QDate UntilDate;
};

class OSTRIVO_REFERRAL_EXPORT TStatusChangeRules {
public:
    TStatusChangeRules(TShellContext& context, TRegistrationServices& services, IStatusHost& host);
    // Empty when the change may be applied, else the message.
    static QString Validate(const TStatusChange& change);
    // Validates and writes; true when written ("Status change complete." told).
    bool Apply(const TStatusChange& change);

private:
    TShellContext& context_;
    TRegistrationServices& services_;
    IStatusHost& host_;
};
