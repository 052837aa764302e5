#pragma once
// Keeps a mail within a limit of recipients per message: it holds the To, Cc and Bcc lists of one mail
// and hands out the Bcc addresses in consecutive batches, each to go out with the full To and Cc lists.
#include "comms/CommsExport.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

class OSTRIVO_COMMS_EXPORT EBccLimit : public std::runtime_error {
public:
    explicit EBccLimit(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class OSTRIVO_COMMS_EXPORT TBccManager {
public:
    // Each list is comma text (";" counts as ","). Raises EBccLimit when To and Cc leave no room.
    TBccManager(const QString& toList, const QString& ccList, const QString& bccList, int maxRecipients);

    int ToCount() const { return int(to_.size()); }
    int CcCount() const { return int(cc_.size()); }
    int BccCount() const { return int(bcc_.size()); }
    const QStringList& To() const { return to_; }
    const QStringList& Cc() const { return cc_; }
    // The current batch, as comma-joined text and as a list.
    QString BccList() const;
    QStringList BccBatch() const;
    bool Eof() const { return cursor_ >= BccCount(); }
    int NumEmails() const;
    void Next() { cursor_ = NextCursor(); }
    void First() { cursor_ = 0; }

private:
    int NextCursor() const;

    QStringList to_, cc_, bcc_;
    int maxRecipients_;
    int cursor_ = 0;
};
