#pragma once
// The two exceptions of the data layer: a database error with a message for the person, and the
// silent abort that cancels an operation without any message (callers catch and swallow it).
#include <QString>
#include <stdexcept>

class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString& message);
    const QString& Message() const { return message_; }

private:
    QString message_;
};

class EAbort : public std::runtime_error {
public:
    EAbort() : std::runtime_error("Operation aborted") {}
};

// Cancels the current operation silently.
[[noreturn]] void Abort();

// Raises EDatabaseError with the message.
[[noreturn]] void DatabaseError(const QString& message);

// The text of any exception, for error events and messages.
QString ExceptionMessage(const std::exception& e);
