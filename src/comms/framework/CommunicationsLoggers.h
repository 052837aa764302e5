#pragma once
// The logger family of the communications service: the plain logger (which records nothing and says
// so), the database logger that writes one COMMUNICATION_LOG row per recipient, and the debug-file
// face of the main window's debug log.
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsClasses.h"

class TDebugFileLog;

class OSTRIVO_COMMS_EXPORT TtvnLogger {
public:
    TtvnLogger() = default;
    virtual ~TtvnLogger();
    TtvnLogger(const TtvnLogger&) = delete;
    TtvnLogger& operator=(const TtvnLogger&) = delete;

    bool GlobalDebug = false;

    // The computer's name, or the empty text when the system cannot tell.
    virtual QString GetMachineName() const;
    // Date and time, " User name: ", the user (or "Not specified"), a blank.
    virtual QString GetLogHeader(const QString& user) const;
    // The base has nowhere to write: it raises the "No Logging Mechinism Defined" text.
    virtual void WriteLogEntry(const QString& text, bool overrideDebug);
    // Records a sent message; the base writes its debug text.
    virtual void LogMessage(TCommunicationsMessage& message);
    // When debugging or forced: the header immediately followed by the text.
    virtual void LogMessage(const QString& messageString, const QString& userName, bool overrideDebug);
    // True for a logger that records sent messages; the service refuses to send without one.
    virtual bool RecordsMessages() const { return false; }
};

// The text the plain logger raises.
OSTRIVO_COMMS_EXPORT QString NoLoggingMechanismText(const QString& text);

// Writes the log rows of a recorded send on the connection of the given alias, inside the caller's
// transaction when one is open (the service's, which also holds the batch row).
class OSTRIVO_COMMS_EXPORT TtvnDBLogger : public TtvnLogger {
public:
    explicit TtvnDBLogger(QString databaseName);
    void LogMessage(TCommunicationsMessage& message) override;
    using TtvnLogger::LogMessage;
    bool RecordsMessages() const override { return true; }
    const QString& DatabaseName() const { return databaseName_; }

private:
    QString databaseName_;
};

// The debug lines of the communications framework go to the main window's one debug log.
class OSTRIVO_COMMS_EXPORT TtvnFileLogger : public TtvnLogger {
public:
    explicit TtvnFileLogger(TDebugFileLog& log);
    // The debug log writes its own header (with the machine) and keeps its own switch.
    void WriteLogEntry(const QString& text, bool overrideDebug) override;
    void LogMessage(TCommunicationsMessage& message) override;
    void LogMessage(const QString& messageString, const QString& userName, bool overrideDebug) override;
    // The debug log's file.
    QString Logfile() const;

private:
    TDebugFileLog& log_;
};
