#pragma once
// The exceptions of the dues engine. EDuesError is the engine's plain error (the message is what the
// user reads); the transaction exceptions let callers tell a refused operation from a failure.
#include "dues/DuesExport.h"

#include <QString>
#include <stdexcept>

namespace dues {

class OSTRIVO_DUES_EXPORT EDuesError : public std::runtime_error {
public:
    explicit EDuesError(const QString& message);
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// The member has no paid-through row of a charge code the computation needs (the callers decide by
// the code, never by the words of the message).
class OSTRIVO_DUES_EXPORT EMissingPaidThruRow : public EDuesError {
public:
    EMissingPaidThruRow(const QString& message, const QString& chargeCode) : EDuesError(message), chargeCode_(chargeCode) {}
    const QString& ChargeCode() const { return chargeCode_; }

private:
    QString chargeCode_;
};

// The common base of the transaction exceptions (the name keeps the system's spelling).
class OSTRIVO_DUES_EXPORT ETranactionException : public EDuesError {
public:
    using EDuesError::EDuesError;
};

class OSTRIVO_DUES_EXPORT EChargeException : public ETranactionException {
public:
    using ETranactionException::ETranactionException;
};

class OSTRIVO_DUES_EXPORT EPaidThruOrderException : public EChargeException {
public:
    using EChargeException::EChargeException;
};

class OSTRIVO_DUES_EXPORT ECantPayChargeException : public EChargeException {
public:
    using EChargeException::EChargeException;
};

class OSTRIVO_DUES_EXPORT ECantPayChargeSecurityException : public EChargeException {
public:
    using EChargeException::EChargeException;
};

class OSTRIVO_DUES_EXPORT ENewChargeException : public EChargeException {
public:
    using EChargeException::EChargeException;
};

class OSTRIVO_DUES_EXPORT EApplyChangeException : public ETranactionException {
public:
    using ETranactionException::ETranactionException;
};

// A save (or deletion) that another workstation's change refused, told to a caller that has nobody to
// ask: the message says what was not saved; the stored transaction has been read again.
class OSTRIVO_DUES_EXPORT ESaveConflict : public EDuesError {
public:
    using EDuesError::EDuesError;
};

class OSTRIVO_DUES_EXPORT EMissingTransNoException : public ETranactionException {
public:
    using ETranactionException::ETranactionException;
};

class OSTRIVO_DUES_EXPORT ENoPaidThruRecordException : public EDuesError {
public:
    using EDuesError::EDuesError;
};

enum TPayExceptionKind { pkNoAmount, pkShort };

class OSTRIVO_DUES_EXPORT PayException : public EDuesError {
public:
    PayException(const QString& message, TPayExceptionKind kind) : EDuesError(message), Kind(kind) {}
    TPayExceptionKind Kind;
};

// The messages of the engine's refusals, in one place so that raising code and callers agree.
namespace DuesMessages {
OSTRIVO_DUES_EXPORT QString NoDuplicateCharges(const QString& chargeCode, const QString& period);
OSTRIVO_DUES_EXPORT QString PeriodBeforePaidThru(const QString& chargeCode, const QString& periods, const QString& paidThru);
OSTRIVO_DUES_EXPORT QString OnlyLatestChargeDeletable();
OSTRIVO_DUES_EXPORT QString CantPayInActivity();
OSTRIVO_DUES_EXPORT QString RoleCannotPay(const QString& chargeCode);
OSTRIVO_DUES_EXPORT QString ChargeDateRequired();
OSTRIVO_DUES_EXPORT QString ChargeCodeRequired();
OSTRIVO_DUES_EXPORT QString MissingTransaction(qint64 transactionTableId);
OSTRIVO_DUES_EXPORT QString NoPaidThruRecordForCode(const QString& chargeCode);
OSTRIVO_DUES_EXPORT QString PayNoAmount();
OSTRIVO_DUES_EXPORT QString PayShort();
}  // namespace DuesMessages

}  // namespace dues
