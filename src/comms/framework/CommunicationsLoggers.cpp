/*
 * Records communications as rows of the communication_log table or as entries in the debug file.
 * TtvnLogger turns a message or a plain string into text and passes it to WriteLogEntry, which in
 * that class raises because it has no destination. TtvnDBLogger bypasses that text and stores one
 * row per recipient from the message's fields. TtvnFileLogger forwards to a TDebugFileLog. Log
 * after sending if the rows are to hold the provider's key and status, since these are read from
 * the recipients at that moment.
 */
#include "comms/framework/CommunicationsLoggers.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/access/NoBDESession.h"
#include "db/access/TransactionScope.h"
#include "framework/genutil/GenUtilFiles.h"
#include "shell/mainwindow/DebugFileLog.h"

#include <QDateTime>

QString NoLoggingMechanismText(const QString& text) {
    return QStringLiteral("No Logging Mechinism Defined: Attempted to log the following message:\n\r") + text;
}

TtvnLogger::~TtvnLogger() = default;

QString TtvnLogger::GetMachineName() const { return GetComputerNameText().left(256); }

// The closing blank separates the header from the message text, which the caller appends directly.
// An empty user appears as "Not specified".
QString TtvnLogger::GetLogHeader(const QString& user) const {
    return QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")) + QStringLiteral(" User name: ") +
           (user.isEmpty() ? QStringLiteral("Not specified") : user) + u' ';
}

void TtvnLogger::WriteLogEntry(const QString& text, bool) { throw ECommunicationsException(NoLoggingMechanismText(text)); }

void TtvnLogger::LogMessage(TCommunicationsMessage& message) { WriteLogEntry(message.DebugMessage(), false); }

// With neither the override nor GlobalDebug set, the string is dropped silently and WriteLogEntry
// is not reached.
void TtvnLogger::LogMessage(const QString& messageString, const QString& userName, bool overrideDebug) {
    if (overrideDebug || GlobalDebug)
        WriteLogEntry(GetLogHeader(userName) + messageString, overrideDebug);
}

// --- the database logger

TtvnDBLogger::TtvnDBLogger(QString databaseName) : databaseName_(std::move(databaseName)) {}

namespace {
// The server supplies the row id from a generator and the time from its own clock; RDB$DATABASE
// serves as a one-row table for the select. The parameter names must match the ParamByName calls
// in LogMessage.
const char* const kLogInsert =
        "insert into communication_log (COMMUNICATION_LOG_ID,LOG_DATE,member_table_id,employer_code,"
        "communication_batch_id,communication_source,communication_channel,provider_key,status,status_message,"
        "communication_address,message_subject,message_body) values((SELECT GEN_ID(COMMUNICATION_LOG_ID, 1) FROM "
        "RDB$DATABASE),CURRENT_TIMESTAMP,:MemberTableId,:EmployerCode,:BatchId,:Source,:Channel,:ProviderKey,"
        ":Status,:StatusMessage,:Address,:MessageSubject,:MessageBody)";

// Picks the address field that belongs to the message's channel; a recipient without that address
// yields empty text, and the row is still written.
QString AddressFor(const TCommunicationsMessage& message, const TCommunicationsRecipient& recipient) {
    switch (message.CommunicationChannelType()) {
    case TCommunicationsChannelType::cctSMS: return recipient.SMSPhoneNumber();
    case TCommunicationsChannelType::cctPushNotification: return recipient.EntityId;
    default: return recipient.EmailAddress();
    }
}
}  // namespace

void TtvnDBLogger::LogMessage(TCommunicationsMessage& message) {
    // Looked up for each message by name, so the database has to be known to the session when
    // logging happens, not when the logger is constructed.
    TDatabase* database = Session().FindDatabase(databaseName_);
    if (!database)
        throw ECommunicationsException(QStringLiteral("The communication log cannot reach the database \"%1\".")
                                               .arg(databaseName_));
    // One transaction spans all recipients of the message.
    TTransactionScope scope(*database);
    TLiteQuery insert;
    insert.SetDatabaseName(databaseName_);
    insert.SetSQLText(QString::fromLatin1(kLogInsert));
    // The log's subject column holds 255 characters; a longer subject is recorded by its start.
    const QString subject = message.MessageSubject().left(255);
    // Subject, body and channel are the same for all recipients, so they are read once before the
    // loop.
    const QString body = message.MessageBody();
    const QString channel = CommunicationChannelTypeToText(message.CommunicationChannelType());
    for (int i = 0; i < message.RecipientCount(); ++i) {
        const TCommunicationsRecipient& recipient = message.Recipient(i);
        TParam& member = insert.ParamByName(QStringLiteral("MemberTableId"));
        TParam& employer = insert.ParamByName(QStringLiteral("EmployerCode"));
        // The query object is reused for each row. Without clearing both, an employer row
        // following a member row would still carry that member's id. An rtUnspecified recipient
        // leaves both cleared.
        member.Clear();
        employer.Clear();
        if (recipient.RecipientType() == TRecipientType::rtMember) {
            bool isNumber = false;
            const qint64 key = recipient.Id().toLongLong(&isNumber);
            // An id of "1024" is bound as the number 1024; one such as "A12", or an empty id, does
            // not convert and is bound as text.
            if (isNumber)
                member.SetAsLargeInt(key);
            else
                member.SetAsString(recipient.Id());
        } else if (recipient.RecipientType() == TRecipientType::rtEmployer) {
            // Kept as text, so a code such as "0042" retains its leading zeros.
            employer.SetAsString(recipient.Id());
        }
        TParam& batch = insert.ParamByName(QStringLiteral("BatchId"));
        // Zero is the message's default and means no batch, so the column is cleared rather than
        // given 0.
        if (message.Batch == 0)
            batch.Clear();
        else
            batch.SetAsInteger(message.Batch);
        insert.ParamByName(QStringLiteral("Source")).SetAsString(message.CommunicationSource);
        insert.ParamByName(QStringLiteral("Channel")).SetAsString(channel);
        insert.ParamByName(QStringLiteral("ProviderKey")).SetAsString(recipient.ReturnedKey());
        insert.ParamByName(QStringLiteral("Status")).SetAsString(recipient.Status());
        insert.ParamByName(QStringLiteral("StatusMessage")).SetAsMemo(recipient.StatusMessage());
        insert.ParamByName(QStringLiteral("Address")).SetAsString(AddressFor(message, recipient));
        insert.ParamByName(QStringLiteral("MessageSubject")).SetAsString(subject);
        insert.ParamByName(QStringLiteral("MessageBody")).SetAsMemo(body);
        insert.ExecSQL();
    }
    // Reached only after every insert has succeeded; an exception in the loop leaves the function
    // before the commit. A message without recipients commits no rows.
    scope.Commit();
}

// --- the debug-file face

TtvnFileLogger::TtvnFileLogger(TDebugFileLog& log) : log_(log) {}

// No user name is passed.
void TtvnFileLogger::WriteLogEntry(const QString& text, bool overrideDebug) { log_.LogMessage(text, QString(), overrideDebug); }

// The override is false, so a message entry never forces its way into the log.
void TtvnFileLogger::LogMessage(TCommunicationsMessage& message) { WriteLogEntry(message.DebugMessage(), false); }

// The user name goes to the log as a separate argument, so GetLogHeader is not used here.
// GlobalDebug is folded into the override, so either one forces the entry.
void TtvnFileLogger::LogMessage(const QString& messageString, const QString& userName, bool overrideDebug) {
    log_.LogMessage(messageString, userName, overrideDebug || GlobalDebug);
}

QString TtvnFileLogger::Logfile() const { return log_.FileName; }
