#pragma once
// The database errors the program sees. Every failure of the Firebird driver that reaches program
// code is an EDBEngineError whose first entry carries the older engine's numbering, so callers can
// tell a key violation (category $26, subcode 1) or a misconfigured login (entry code 10036) apart.
#include "db/DbExport.h"
#include "platform/data/DatabaseError.h"

#include <QString>
#include <cstdint>
#include <vector>

class FbError;

// A database error with the client data set's error code.
class OSTRIVO_DB_EXPORT EDBClient : public EDatabaseError {
public:
    EDBClient(const QString& message, int errorCode) : EDatabaseError(message), errorCode_(errorCode) {}
    int ErrorCode() const { return errorCode_; }

private:
    int errorCode_;
};

class OSTRIVO_DB_EXPORT TDBError {
public:
    TDBError(uint8_t category, int32_t errorCode, const QString& message, int32_t nativeError, uint8_t subCode)
        : category_(category), errorCode_(errorCode), message_(message), nativeError_(nativeError),
          subCode_(subCode) {}
    uint8_t Category() const { return category_; }
    int32_t ErrorCode() const { return errorCode_; }
    const QString& Message() const { return message_; }
    int32_t NativeError() const { return nativeError_; }
    uint8_t SubCode() const { return subCode_; }

private:
    uint8_t category_;
    int32_t errorCode_;
    QString message_;
    int32_t nativeError_;
    uint8_t subCode_;
};

class OSTRIVO_DB_EXPORT EDBEngineError : public EDBClient {
public:
    // Error codes the layer raises with.
    static constexpr uint16_t LoginFailedCode = 12;
    static constexpr uint16_t TransactionErrorCode = 16;
    static constexpr uint16_t TransactionInProgressCode = 10256;
    static constexpr uint8_t KeyViolationCategory = 0x26;
    static constexpr uint8_t KeyViolationSubCode = 1;
    static constexpr int32_t MisconfiguredLoginEntryCode = 10036;

    EDBEngineError(const QString& message, uint16_t errorCode);
    // A driver failure: Firebird's own text, error code 0 (so a duplicate key still reads as a key
    // violation through its text). The Firebird codes stay at hand for the layer's own checks.
    static EDBEngineError FromDriver(const FbError& error, uint16_t errorCode = 0);

    int ErrorCount() const { return int(errors_.size()); }
    const TDBError& Errors(int index) const { return errors_.at(size_t(index)); }
    void AddError(const TDBError& error) { errors_.push_back(error); }

    // The first ISC code of the driver failure this came from (0 when it did not come from one).
    int64_t GdsCode() const { return gdsCode_; }

    // The same error (code, entries, driver code) with another message, e.g. with the statement
    // appended; a key violation stays recognisable.
    EDBEngineError WithMessage(const QString& message) const {
        EDBEngineError copy(message, uint16_t(ErrorCode()), KeepEntries{});
        copy.errors_ = errors_;
        copy.gdsCode_ = gdsCode_;
        return copy;
    }

private:
    struct KeepEntries {};
    EDBEngineError(const QString& message, uint16_t errorCode, KeepEntries) : EDBClient(message, errorCode) {}

    std::vector<TDBError> errors_;
    int64_t gdsCode_ = 0;
};

// True for a key violation as the program recognises it everywhere: first entry category $26, subcode 1.
OSTRIVO_DB_EXPORT bool IsKeyViolation(const std::exception& e);
// True when the server refused a write because another transaction holds or changed the row (a lock
// or update conflict), whether the error came through the engine classes or straight from the driver.
OSTRIVO_DB_EXPORT bool IsLockConflict(const std::exception& e);

// An alias that no alias file defines.
class OSTRIVO_DB_EXPORT EAliasError : public EDatabaseError {
public:
    EAliasError(const QString& message, const QString& aliasName)
        : EDatabaseError(message), aliasName_(aliasName) {}
    static EAliasError CreateAlias(const QString& message, const QString& aliasName) {
        return EAliasError(message, aliasName);
    }
    const QString& AliasName() const { return aliasName_; }

private:
    QString aliasName_;
};
