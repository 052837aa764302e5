// Mail method 8: the mail is written as a text file into a pickup folder, where a mail service takes it.
#include "comms/mail/EmailAddress.h"
#include "comms/mail/MailMsg.h"

#include <QFile>
#include <QRandomGenerator>

bool TtvnMailMsg::IsDuplicate(const QString& key) {
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 window = qint64(DelayBetweenDupes) * 3600;
    for (auto it = sentKeys_.begin(); it != sentKeys_.end();) {
        if (!it.value().isValid() || it.value().secsTo(now) > window)
            it = sentKeys_.erase(it);
        else
            ++it;
    }
    const auto found = sentKeys_.constFind(key);
    if (found != sentKeys_.constEnd() && found.value().secsTo(now) < window)
        return true;
    sentKeys_.insert(key, now);
    return false;
}

void TtvnMailMsg::MailWithPickupDir() {
    // The file's header lines are written as they stand: a line break in one would add headers.
    if (HoldsControlBreak(Subject))
        throw EtvnMailException(FormatMailError(QStringLiteral("The subject holds a line break; the mail is not written.")));
    if (SuppressDupes && IsDuplicate(from_ + emailTo_ + Subject + Body()))
        return;
    QString text = QStringLiteral("to: ") + emailTo_ + QStringLiteral("\r\nfrom: ") + from_ + QStringLiteral("\r\nsubject: ") +
                   Subject + QStringLiteral("\r\n\r\n") + Body();
    QString path;
    QFile file;
    // A fresh name: a file of the same name is never overwritten.
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = pickupDir_ + QString::number(QRandomGenerator::global()->bounded(16777215)) + QStringLiteral(".txt");
        file.setFileName(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
    }
    if (!file.isOpen())
        throw EtvnMailException(FormatMailError(QStringLiteral("The pickup folder %1 cannot be written: %2")
                                                    .arg(pickupDir_, file.errorString())));
    const QByteArray bytes = text.toLocal8Bit();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.close();
        file.remove();
        throw EtvnMailException(FormatMailError(QStringLiteral("The mail file %1 could not be written: %2").arg(path, error)));
    }
    file.close();
    EmailStatus(QStringLiteral("TtvnMailMsg.MailWithPickupDir(): written ") + path, elcSend, ltInfo);
}
