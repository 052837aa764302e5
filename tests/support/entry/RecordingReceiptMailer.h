#pragma once
// A receipt mailer for tests: records each mail with its attachment's text (read with pdftotext while
// the file still exists) and the permissions of the folder it lay in; fails with a given reason when
// asked to.
#include "entry/receipts/ReceiptMailer.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>
#include <vector>

namespace entry::test {

struct TSentMail {
    QString to, from, subject, body, attachmentName, attachmentText;
    QFile::Permissions folderPermissions;
    QString folder;
};

class RecordingMailer : public IReceiptMailer {
public:
    std::vector<TSentMail> sent;
    QString failWith;
    void SendEmailWithAttachment(const QString& to, const QString& from, const QString& subject, const QString& body,
                                 const QString& attachment) override {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), attachment, QStringLiteral("-")});
        text.waitForFinished(30000);
        sent.push_back({to, from, subject, body, QFileInfo(attachment).fileName(),
                        QString::fromUtf8(text.readAllStandardOutput()).simplified(),
                        QFileInfo(QFileInfo(attachment).path()).permissions(), QFileInfo(attachment).path()});
        if (!failWith.isEmpty())
            throw std::runtime_error(failWith.toStdString());
    }
    bool EmailAddressIsValid(const QString& address) override {
        return address.contains(u'@') && !address.contains(u' ');
    }
};

}  // namespace entry::test
