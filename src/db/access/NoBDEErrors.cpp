/*
 * Gives database failures the numbering the program tests for, and tests caught exceptions for two
 * kinds of failure. The constructor chooses the first entry from the message text and then from
 * the error code; `FromDriver` goes through it and adds the driver's own code. `IsKeyViolation`
 * looks at that first entry, while `IsLockConflict` goes by the driver's code or kind.
 */
#include "db/access/NoBDEErrors.h"

#include "db/fb/FbError.h"

EDBEngineError::EDBEngineError(const QString& message, uint16_t errorCode)
    : EDBClient(message.contains(QStringLiteral("PRIMARY or UNIQUE KEY"))
                    ? QStringLiteral("The attempt to save your data was not successful due to a conflicting "
                                     "ID.  Please try to save again.")
                    : message,
                errorCode) {
    // The text is tested before the code, so a duplicate key raised with code 12 still reads as a
    // key violation. The entry keeps the server's text, which the exception's own message has
    // replaced.
    if (message.contains(QStringLiteral("PRIMARY or UNIQUE KEY")))
        AddError(TDBError(0x26, 0x2601, message, 65, 1));
    else if (errorCode == LoginFailedCode)
        AddError(TDBError(0x27, 0x2734, message, -902, 0x34));
    else if (errorCode == TransactionErrorCode)
        AddError(TDBError(0x11, 0x2811, message, 0, 0));
    else
        AddError(TDBError(0, 0, message, 0, 0));
}

EDBEngineError EDBEngineError::FromDriver(const FbError& error, uint16_t errorCode) {
    EDBEngineError result(error.Message(), errorCode);
    result.gdsCode_ = error.GdsCode();
    return result;
}

bool IsKeyViolation(const std::exception& e) {
    auto* engineError = dynamic_cast<const EDBEngineError*>(&e);
    return engineError && engineError->ErrorCount() > 0 &&
           engineError->Errors(0).Category() == EDBEngineError::KeyViolationCategory &&
           engineError->Errors(0).SubCode() == EDBEngineError::KeyViolationSubCode;
}

bool IsLockConflict(const std::exception& e) {
    if (const auto* engine = dynamic_cast<const EDBEngineError*>(&e))
        return FbError::Classify({engine->GdsCode()}) == FbErrorKind::LockConflict;
    if (const auto* driver = dynamic_cast<const FbError*>(&e))
        return driver->Kind() == FbErrorKind::LockConflict;
    return false;
}
