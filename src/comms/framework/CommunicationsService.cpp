/*
 * Keeps a process-wide list of communication sources, maps source names to channel configurations
 * read from the database, and sends messages through a gateway built from the matching
 * configuration. The three Notify overloads form a chain: the adapter supplies a message and its
 * source, the source selects a gateway, and the last overload sends and records. Recording inserts
 * the batch row first and then hands the message, now carrying the batch number, to the logger
 * within the same transaction. The mapping is read at construction and stays as it was until
 * RefreshChannels runs.
 */
#include "comms/framework/CommunicationsService.h"

#include "comms/framework/CommunicationsAdapter.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/NoBDESession.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "platform/data/Field.h"

#include <QDateTime>
#include <QSet>

namespace {
// A function-local static is built on first use, so a registration made during static
// initialisation of another unit still finds a constructed list. Adding a source can reallocate
// the vector, so keep no references to its elements across registrations.
std::vector<TCommunicationSource>& Sources() {
    static std::vector<TCommunicationSource> sources;
    return sources;
}

// RefreshChannels reads these columns by position: source name first, configuration second. Keep
// that order when changing the statement. The inner join drops a source whose channel code has no
// COMMUNICATION_CHANNEL row.
const char* const kChannelMapping =
        "select csc.COMMUNICATION_SOURCE,cc.COMMUNICATION_CHANNEL_CONFIG from COMMUNICATION_SOURCE_CHANNEL  csc inner "
        "join COMMUNICATION_CHANNEL cc on csc.COMMUNICATION_CHANNEL_CODE = CC.COMMUNICATION_CHANNEL_CODE";

TDatabase& DatabaseOf(const QString& databaseName) {
    TDatabase* database = Session().FindDatabase(databaseName);
    if (!database)
        throw ECommunicationsException(
                QStringLiteral("The communications service cannot reach the database \"%1\".").arg(databaseName));
    return *database;
}

// Reads the batch table's actual column names in upper case, so RecordBatch can leave out optional
// columns this database does not have. Names are trimmed because the system tables pad them with
// blanks.
QSet<QString> BatchColumns(const QString& databaseName) {
    TLiteQuery query;
    query.SetDatabaseName(databaseName);
    query.SetSQLText(QStringLiteral("select trim(rdb$field_name) as NAME from rdb$relation_fields "
                                    "where rdb$relation_name = 'COMMUNICATION_BATCH'"));
    query.Open();
    QSet<QString> names;
    for (; !query.Eof(); query.Next())
        names.insert(query.FieldByName(QStringLiteral("NAME"))->AsString().trimmed().toUpper());
    query.Close();
    return names;
}
}  // namespace

// The duplicate test is exact, while ConfigurationFor ignores case: "Bulk Email" and "bulk email"
// can both be registered, yet both get the same configuration.
void RegisterCommunicationSource(const QString& name, TCommunicationsChannelTypes channels) {
    for (const auto& source : Sources())
        if (source.SourceName == name)
            throw ECommunicationsException(name + QStringLiteral(" has already been registered."));
    Sources().emplace_back(name, channels);
}

const std::vector<TCommunicationSource>& RegisteredCommunicationSources() { return Sources(); }

// Queries the mapping table straight away, so the named database must be reachable before the
// service is created.
TCommunicationsService::TCommunicationsService(std::unique_ptr<TtvnLogger> logger, QString databaseName)
    : logger_(logger ? std::move(logger) : std::make_unique<TtvnLogger>()), databaseName_(std::move(databaseName)) {
    RefreshChannels();
}

TCommunicationsService::~TCommunicationsService() = default;

void TCommunicationsService::LoadRegisteredSources(QStringList& list, TCommunicationsChannelTypes channels) const {
    ::LoadRegisteredSources(list, channels);
}

void LoadRegisteredSources(QStringList& list, TCommunicationsChannelTypes channels) {
    // Order is by registration, then by kind. A source allowing e-mail and text appears twice when
    // both are asked for and once when only one is.
    for (const auto& source : Sources())
        for (auto kind : {TCommunicationsChannelType::cctEmail, TCommunicationsChannelType::cctSMS,
                          TCommunicationsChannelType::cctPushNotification})
            if ((source.Channels & ChannelBit(kind)) && (channels & ChannelBit(kind)))
                list << source.SourceName;
}

void TCommunicationsService::RefreshChannels() {
    channels_.clear();
    TLiteQuery query;
    query.SetDatabaseName(databaseName_);
    query.SetSQLText(QString::fromLatin1(kChannelMapping));
    query.Open();
    for (; !query.Eof(); query.Next())
        channels_.emplace_back(query.Fields()[0]->AsString(), query.Fields()[1]->AsString());
    query.Close();
}

QString TCommunicationsService::ConfigurationFor(const QString& source) const {
    for (const auto& [name, configuration] : channels_)
        if (name.compare(source, Qt::CaseInsensitive) == 0)
            return configuration;
    // An unmapped source is no error here: Notify passes the empty text on to
    // CreateGatewayFromXML.
    return QString();
}

void TCommunicationsService::Notify(TCommunicationsAdapter& adapter) {
    const QString source = adapter.CommunicationSource();
    std::unique_ptr<TCommunicationsMessage> message = adapter.GetMessage();
    Notify(*message, source);
}

// The gateway lives for this one call and takes the service's event handlers as they are now, so
// set them before calling. The overload that receives a ready gateway leaves that gateway's
// handlers alone.
void TCommunicationsService::Notify(TCommunicationsMessage& message, const QString& source) {
    std::unique_ptr<TCommunicationsGateway> gateway = CreateGatewayFromXML(ConfigurationFor(source));
    gateway->CommunicationSource = source;
    gateway->OnSendProgress = OnSendProgress;
    gateway->OnSendStart = OnSendStart;
    gateway->OnSendEnd = OnSendEnd;
    Notify(message, *gateway);
}

void TCommunicationsService::Notify(TCommunicationsMessage& message, TCommunicationsGateway& gateway) {
    // Refused before anything leaves: a send that cannot be recorded must not happen.
    if (!logger_->RecordsMessages())
        throw ECommunicationsException(NoLoggingMechanismText(message.DebugMessage()));
    // The log rows name the message's source; one sent for a source without its own names that one.
    if (message.CommunicationSource.isEmpty())
        message.CommunicationSource = gateway.CommunicationSource;
    try {
        gateway.Send(message);
    } catch (const ECommunicationsCancelled&) {
        // Cancelling ends the call normally: no batch or log row is written and the caller sees no
        // exception.
        return;
    } catch (const std::exception& error) {
        // A status on at least one recipient shows that there is something to record. With three
        // recipients and an error after the first got its status, the first keeps it and the other
        // two become "Unsent"; with no status at all, the error goes on without a batch row.
        bool anyStatus = false;
        for (int i = 0; i < message.RecipientCount(); ++i)
            anyStatus = anyStatus || !message.Recipient(i).Status().isEmpty();
        if (anyStatus) {
            // What the provider accepted stays on record; the rest is marked as not sent.
            const QString reason = QString::fromUtf8(error.what());
            for (int i = 0; i < message.RecipientCount(); ++i) {
                TCommunicationsRecipient& recipient = message.Recipient(i);
                if (recipient.Status().isEmpty()) {
                    recipient.SetStatus(QStringLiteral("Unsent"));
                    recipient.SetStatusMessage(reason);
                }
            }
            RecordBatch(message, gateway.CommunicationSource);
        }
        throw;
    }
    RecordBatch(message, gateway.CommunicationSource);
}

void TCommunicationsService::RecordBatch(TCommunicationsMessage& message, const QString& source) {
    // A message without recipients gets no batch row, and Batch 0 tells the caller so.
    if (message.RecipientCount() == 0) {
        message.Batch = 0;
        return;
    }
    TDatabase& database = DatabaseOf(databaseName_);
    const QSet<QString> columns = BatchColumns(databaseName_);
    TTransactionScope scope(database);
    // A Firebird generator does not roll back with the transaction, so a failed recording leaves a
    // gap in the batch numbers.
    const int batch = SelectOne(database, QStringLiteral("select gen_id(communication_batch_id,1) from rdb$database")).toInt();

    QStringList names{QStringLiteral("COMMUNICATION_BATCH_ID"), QStringLiteral("COMMUNICATION_SOURCE"),
                      QStringLiteral("MESSAGE_SUBJECT"), QStringLiteral("BATCH_DATE")};
    TSqlParamValues values{{QStringLiteral("COMMUNICATION_BATCH_ID"), batch},
                           {QStringLiteral("COMMUNICATION_SOURCE"), source},
                           // Stored as typed: its first 225 characters.
                           {QStringLiteral("MESSAGE_SUBJECT"), message.MessageSubject().left(225)},
                           {QStringLiteral("BATCH_DATE"), QDateTime::currentDateTime()}};
    // Column names here must be in upper case to match the set from BatchColumns. A column the
    // table lacks is skipped in both names and values, which must stay in step.
    const std::pair<const char*, QString> optional[] = {{"TEMPLATE_NAME", message.CommunicationsTemplate},
                                                        {"QUERY_FILE", message.QueryFile},
                                                        {"QUERY_SQL", message.QuerySQL},
                                                        {"USER_CODE", message.User}};
    for (const auto& [column, value] : optional) {
        const QString name = QString::fromLatin1(column);
        if (!columns.contains(name))
            continue;
        names << name;
        values.emplace_back(name, value);
    }
    // Each column's parameter bears the column's own name: BATCH_DATE gets the marker :BATCH_DATE,
    // which is also its key in values.
    QStringList markers;
    for (const QString& name : names)
        markers << u':' + name;
    ExecOne(database,
            QStringLiteral("insert into COMMUNICATION_BATCH (%1) values (%2)").arg(names.join(u','), markers.join(u',')),
            values);
    // Set before logging, because the message is all the logger receives and so is what brings it
    // the batch number.
    message.Batch = batch;
    try {
        logger_->LogMessage(message);
        scope.Commit();
    } catch (...) {
        // Leaving without Commit gives up the batch row, so the message must not keep naming it.
        message.Batch = 0;
        throw;
    }
}
