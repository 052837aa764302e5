#pragma once
// The configured channels as the set-up screen keeps them: the COMMUNICATION_CHANNEL rows, and which
// jobs (communication sources) each serves in COMMUNICATION_SOURCE_CHANNEL. A save writes the channel
// and its job marks in one transaction; a rename carries the channel's job rows, a delete removes them.
// Codes are parameters of every statement.
#include "comms/CommsExport.h"

#include <QString>
#include <QStringList>
#include <vector>

struct OSTRIVO_COMMS_EXPORT TCommunicationChannelRow {
    QString Code;
    QString Configuration;
    QString Type;
};

class OSTRIVO_COMMS_EXPORT TCommunicationChannelStore {
public:
    explicit TCommunicationChannelStore(QString databaseName);

    const QString& DatabaseName() const { return databaseName_; }

    // Every channel, by code.
    std::vector<TCommunicationChannelRow> Channels() const;
    // The jobs the channel `code` serves, and those other channels serve.
    void LoadJobs(const QString& code, QStringList& thisChannel, QStringList& otherChannels) const;

    // Writes the channel `code` (a new row when `oldCode` is empty, else the row of `oldCode`, renamed
    // when the codes differ). With `jobs`, those become the channel's job rows; without, a renamed
    // channel keeps the rows it had. Raises ECommunicationsException, and changes nothing, for an empty
    // or over-long code, a code another channel has, a channel that is no longer there, or a job
    // another channel took meanwhile.
    void Save(const QString& oldCode, const QString& code, const QString& type, const QString& configuration,
              const QStringList* jobs) const;
    // Removes the channel and its job rows.
    void Delete(const QString& code) const;

    // The longest code COMMUNICATION_CHANNEL_CODE holds.
    static constexpr int kCodeLength = 50;

private:
    QString databaseName_;
};

// "This job is handled by another channel. Only one channel can be the default for each job."
OSTRIVO_COMMS_EXPORT QString JobOfAnotherChannelText();
