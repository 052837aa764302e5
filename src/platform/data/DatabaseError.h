#pragma once
// The two exceptions of the data layer: a database error with a message for the person, and the
// silent abort that cancels an operation without any message (callers catch and swallow it).
#include "platform/PlatformExport.h"

#include <QString>
#include <stdexcept>

class OSTRIVO_PLATFORM_EXPORT EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString& message);
    const QString& Message() const { return message_; }

private:
    QString message_;
};

class OSTRIVO_PLATFORM_EXPORT EAbort : public std::runtime_error {
public:
    EAbort() : std::runtime_error("Operation aborted") {}
};

// Cancels the current operation silently.
[[noreturn]] OSTRIVO_PLATFORM_EXPORT void Abort();

// Raises EDatabaseError with the message.
[[noreturn]] OSTRIVO_PLATFORM_EXPORT void DatabaseError(const QString& message);

// The text of any exception, for error events and messages.
OSTRIVO_PLATFORM_EXPORT QString ExceptionMessage(const std::exception& e);
