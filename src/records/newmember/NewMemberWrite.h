#pragma once
// The write of a new member, in one database transaction: the caller's rows (the member and its
// satellites, written by the member screen's assistant or the dues module), then the checks made
// again inside that transaction - the SSN when duplicates are not allowed and the card number - so
// that two workstations entering one SSN or card at once cannot both succeed, then the new member's
// audit transaction with its paid-through overrides. Any failure leaves none of it.
//
// A mock number for a type "A" member is refused before anything is prepared.
#include "records/RecordsExport.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <stdexcept>

class TDatabase;

// A refusal with the message the person sees; nothing was written.
class OSTRIVO_RECORDS_EXPORT ENewMemberRefused : public std::runtime_error {
public:
    explicit ENewMemberRefused(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

struct OSTRIVO_RECORDS_EXPORT TNewMemberRequest {
    int MemberTableID = 0;
    // The value of MEMBER_ID as looked up (or of E_MEMBER_ID when `Enciphered`).
    QString SSNValue;
    bool Enciphered = false;
    // The SSN as typed, for the mock check.
    QString SSNText;
    bool DuplicatesAllowed = false;
    bool Canada = false;
    QString CardNumber;
    QString MemberTypeCode;
    // Invalid (or not after 31 Dec 1899): no override.
    QDateTime BasicPaidThru;
    QDateTime WorkingPaidThru;
};

// Writes the audit transaction of the new member (its key) and one paid-through override in it.
struct OSTRIVO_RECORDS_EXPORT TNewMemberAuditWriter {
    std::function<int(int memberTableID)> ForceAuditTransaction;
    std::function<void(int transactionTableID, int memberTableID, const QString& chargeCode, const QString& comment,
                       const QDateTime& paidThru)>
        OverridePaidThru;
    // The program's audit form of the global data module.
    static TNewMemberAuditWriter Program();
};

class OSTRIVO_RECORDS_EXPORT TNewMemberWrite {
public:
    TNewMemberWrite(TDatabase& database, TNewMemberAuditWriter audit) : database_(database), audit_(std::move(audit)) {}

    // "SSN" or "SIN".
    static QString KindWord(bool canada) { return canada ? QStringLiteral("SIN") : QStringLiteral("SSN"); }
    // Raises ENewMemberRefused for a mock number given to a type "A" member.
    static void RefuseMockForTypeA(const TNewMemberRequest& request);
    // Runs the whole write; returns the audit transaction's key (0 when no override was written).
    int Run(const TNewMemberRequest& request, const std::function<void()>& writeCallerRows);
    // The checks alone, in the caller's transaction.
    void CheckStillFree(const TNewMemberRequest& request);

private:
    TDatabase& database_;
    TNewMemberAuditWriter audit_;
};
