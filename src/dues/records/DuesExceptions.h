#pragma once
// The exceptions of the dues engine. EDuesError is the engine's plain error (the message is what the
// user reads); the transaction exceptions let callers tell a refused operation from a failure.
#include <QString>
#include <stdexcept>

namespace dues {

class EDuesError : public std::runtime_error {
public:
    explicit EDuesError(const QString& message);
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// The common base of the transaction exceptions (the name keeps the system's spelling).
class ETranactionException : public EDuesError {
public:
    using EDuesError::EDuesError;
};

class EChargeException : public ETranactionException {
public:
    using ETranactionException::ETranactionException;
};

class EPaidThruOrderException : public EChargeException {
public:
    using EChargeException::EChargeException;
};

class ECantPayChargeException : public EChargeException {
public:
    using EChargeException::EChargeException;
};

class ECantPayChargeSecurityException : public EChargeException {
public:
    using EChargeException::EChargeException;
};

class ENewChargeException : public EChargeException {
public:
    using EChargeException::EChargeException;
};

class EApplyChangeException : public ETranactionException {
public:
    using ETranactionException::ETranactionException;
};

class EMissingTransNoException : public ETranactionException {
public:
    using ETranactionException::ETranactionException;
};

class ENoPaidThruRecordException : public EDuesError {
public:
    using EDuesError::EDuesError;
};

enum TPayExceptionKind { pkNoAmount, pkShort };

class PayException : public EDuesError {
public:
    PayException(const QString& message, TPayExceptionKind kind) : EDuesError(message), Kind(kind) {}
    TPayExceptionKind Kind;
};

// The messages of the engine's refusals, in one place so that raising code and callers agree.
namespace DuesMessages {
QString NoDuplicateCharges(const QString& chargeCode, const QString& period);
QString PeriodBeforePaidThru(const QString& chargeCode, const QString& periods, const QString& paidThru);
QString OnlyLatestChargeDeletable();
QString CantPayInActivity();
QString RoleCannotPay(const QString& chargeCode);
QString ChargeDateRequired();
QString ChargeCodeRequired();
QString MissingTransaction(qint64 transactionTableId);
QString NoPaidThruRecordForCode(const QString& chargeCode);
QString PayNoAmount();
QString PayShort();
}  // namespace DuesMessages

}  // namespace dues
