/*
 * Reads and writes the channel rows and the rows that tie jobs to channels. The object keeps only
 * the database name, so each call goes to the database anew and can see what other workstations
 * have written. Save and Delete each put all their statements into one transaction scope and
 * commit as the last step; Save refuses by throwing before that point. The channel code links the
 * two tables, so a rename has to reach both.
 */
#include "comms/screens/CommunicationChannelStore.h"

#include "comms/framework/CommunicationsClasses.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/NoBDESession.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "platform/data/Field.h"

namespace {
// Looks the database up by name in the session. Callers get a reference and need no null check,
// because an unknown name throws.
TDatabase& DatabaseOf(const QString& databaseName) {
    TDatabase* database = Session().FindDatabase(databaseName);
    if (!database)
        throw ECommunicationsException(QStringLiteral("The database \"%1\" cannot be reached.").arg(databaseName));
    return *database;
}

// The values are padded by no column (VARCHAR), but a hand-made row may carry blanks.
QString Trimmed(TField* field) { return field->AsString().trimmed(); }
}  // namespace

QString JobOfAnotherChannelText() {
    return QStringLiteral("This job is handled by another channel. Only one channel can be the default for each job.");
}

TCommunicationChannelStore::TCommunicationChannelStore(QString databaseName) : databaseName_(std::move(databaseName)) {}

std::vector<TCommunicationChannelRow> TCommunicationChannelStore::Channels() const {
    TLiteQuery query;
    query.SetDatabaseName(databaseName_);
    query.SetSQLText(QStringLiteral("Select COMMUNICATION_CHANNEL_CODE,COMMUNICATION_CHANNEL_CONFIG,COMMUNICATION_CHANNEL_TYPE "
                                    "From communication_channel Order by COMMUNICATION_CHANNEL_CODE"));
    query.Open();
    std::vector<TCommunicationChannelRow> rows;
    // The braces follow both the column order of the select and the field order of the row struct.
    // The code is kept exactly as stored, blanks included, because Save and Delete find the row by
    // it; only the type is trimmed.
    for (; !query.Eof(); query.Next())
        rows.push_back({query.Fields()[0]->AsString(), query.Fields()[1]->AsString(), Trimmed(query.Fields()[2])});
    query.Close();
    return rows;
}

// Each job row lands in one of the two lists, by exact comparison of its channel code. Both lists
// are emptied first, so a caller can pass the same ones again.
void TCommunicationChannelStore::LoadJobs(const QString& code, QStringList& thisChannel, QStringList& otherChannels) const {
    thisChannel.clear();
    otherChannels.clear();
    TLiteQuery query;
    query.SetDatabaseName(databaseName_);
    query.SetSQLText(QStringLiteral("select communication_source, communication_channel_code from communication_source_channel"));
    query.Open();
    for (; !query.Eof(); query.Next()) {
        const QString source = Trimmed(query.Fields()[0]);
        (query.Fields()[1]->AsString() == code ? thisChannel : otherChannels) << source;
    }
    query.Close();
}

void TCommunicationChannelStore::Save(const QString& oldCode, const QString& code, const QString& type,
                                      const QString& configuration, const QStringList* jobs) const {
    // Blanks alone are refused, but a code that passes is stored as given, without trimming.
    if (code.trimmed().isEmpty())
        throw ECommunicationsException(QStringLiteral("Please enter a Description for the channel."));
    // size() counts UTF-16 units: 50 pass, 51 are refused.
    if (code.size() > kCodeLength)
        throw ECommunicationsException(
                QStringLiteral("The Description may hold at most %1 characters; \"%2\" has %3.").arg(kCodeLength).arg(code).arg(code.size()));
    TDatabase& database = DatabaseOf(databaseName_);
    TTransactionScope scope(database);
    const bool isNew = oldCode.isEmpty();
    // An unchanged code is not looked up, since the channel would find its own row and be refused.
    if (isNew || oldCode != code) {
        if (SelectOne(database, QStringLiteral("select count(*) from communication_channel where communication_channel_code = :CODE"),
                      {{QStringLiteral("CODE"), code}})
                    .toInt() > 0)
            throw ECommunicationsException(QStringLiteral("A channel named \"%1\" already exists.").arg(code));
    }
    if (isNew) {
        ExecOne(database,
                QStringLiteral("insert into communication_channel (COMMUNICATION_CHANNEL_CODE, COMMUNICATION_CHANNEL_CONFIG, "
                               "COMMUNICATION_CHANNEL_TYPE) values (:CODE, :CONFIG, :KIND)"),
                {{QStringLiteral("CODE"), code}, {QStringLiteral("CONFIG"), configuration}, {QStringLiteral("KIND"), type}});
    } else {
        // The row is found by its old code, so one statement serves both a rename and a plain
        // edit. A count of zero shows that the row has vanished in the meantime.
        const int changed = ExecOne(
                database,
                QStringLiteral("update communication_channel set COMMUNICATION_CHANNEL_CODE = :CODE, COMMUNICATION_CHANNEL_CONFIG = "
                               ":CONFIG, COMMUNICATION_CHANNEL_TYPE = :KIND where COMMUNICATION_CHANNEL_CODE = :OLD"),
                {{QStringLiteral("CODE"), code},
                 {QStringLiteral("CONFIG"), configuration},
                 {QStringLiteral("KIND"), type},
                 {QStringLiteral("OLD"), oldCode}});
        if (changed == 0)
            throw ECommunicationsException(
                    QStringLiteral("The channel \"%1\" is no longer in the database; another workstation may have deleted it.")
                            .arg(oldCode));
    }
    // Null and empty differ here. Null leaves the job rows alone apart from a rename, while an
    // empty list removes them all.
    if (jobs) {
        // The old rows must go before the check below. In a rename from "Mail" to "Office", a row
        // still under "Mail" would count as another channel's, and the channel would block itself.
        if (!isNew)
            ExecOne(database, QStringLiteral("delete from communication_source_channel where communication_channel_code = :OLD"),
                    {{QStringLiteral("OLD"), oldCode}});
        for (const QString& job : *jobs) {
            // Read in this transaction, so that a job another workstation gave to its channel since the
            // screen loaded is refused rather than served twice.
            if (SelectOne(database,
                          QStringLiteral("select count(*) from communication_source_channel where communication_source = :SOURCE "
                                         "and communication_channel_code <> :CODE"),
                          {{QStringLiteral("SOURCE"), job}, {QStringLiteral("CODE"), code}})
                        .toInt() > 0)
                throw ECommunicationsException(QStringLiteral("\"%1\": ").arg(job) + JobOfAnotherChannelText());
            ExecOne(database,
                    QStringLiteral("insert into communication_source_channel (COMMUNICATION_SOURCE, COMMUNICATION_CHANNEL_CODE) "
                                   "values (:SOURCE, :CODE)"),
                    {{QStringLiteral("SOURCE"), job}, {QStringLiteral("CODE"), code}});
        }
    } else if (!isNew && oldCode != code) {
        // The job rows only change their code, so the renamed channel goes on serving the same
        // jobs.
        ExecOne(database,
                QStringLiteral("update communication_source_channel set communication_channel_code = :CODE "
                               "where communication_channel_code = :OLD"),
                {{QStringLiteral("CODE"), code}, {QStringLiteral("OLD"), oldCode}});
    }
    scope.Commit();
}

void TCommunicationChannelStore::Delete(const QString& code) const {
    TDatabase& database = DatabaseOf(databaseName_);
    TTransactionScope scope(database);
    // The job rows go before the channel they name, so none is left pointing at a missing channel.
    // The row counts are not looked at: a code that is no longer there raises nothing here.
    ExecOne(database, QStringLiteral("delete from communication_source_channel where communication_channel_code = :CODE"),
            {{QStringLiteral("CODE"), code}});
    ExecOne(database, QStringLiteral("Delete From communication_channel Where Communication_Channel_Code = :CODE"),
            {{QStringLiteral("CODE"), code}});
    scope.Commit();
}
