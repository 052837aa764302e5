#include "comms/mail/BccManager.h"

#include "comms/mail/EmailAddress.h"

TBccManager::TBccManager(const QString& toList, const QString& ccList, const QString& bccList, int maxRecipients)
    : to_(SplitAddressList(toList)), cc_(SplitAddressList(ccList)), bcc_(SplitAddressList(bccList)), maxRecipients_(maxRecipients) {
    const int openCount = ToCount() + CcCount();
    if (openCount > maxRecipients)
        throw EBccLimit(QStringLiteral("Too many To and Cc recipients.  The maximum allowed is %1").arg(maxRecipients));
    if (openCount == maxRecipients && BccCount() > 0)
        throw EBccLimit(QStringLiteral("To many To and Cc recipients.  The maximum allowed is %1 due to the inclusion "
                                       "of %2 bcc recipients")
                            .arg(maxRecipients - 1)
                            .arg(BccCount()));
}

int TBccManager::NextCursor() const { return std::min(cursor_ + maxRecipients_ - ToCount() - CcCount(), BccCount()); }

QStringList TBccManager::BccBatch() const { return bcc_.mid(cursor_, NextCursor() - cursor_); }

QString TBccManager::BccList() const { return BccBatch().join(u','); }

int TBccManager::NumEmails() const {
    const int room = maxRecipients_ - ToCount() - CcCount();
    if (room == 0)
        return 1;
    return (BccCount() + room - 1) / room;
}
