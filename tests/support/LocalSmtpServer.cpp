/*
 * Runs a Python SMTP script as a child process and reads back what it recorded. The constructor
 * turns the options into arguments, starts the script and blocks until it announces its port or
 * fails, which leaves either a port or an error text for the caller to check. Results then come
 * through the temporary folder: Mails parses the JSON files there afresh on each call,
 * WaitForMails polls Mails, and AuthAttempts reads a log beside them. The destructor ends the
 * child before the folder goes.
 */
#include "support/LocalSmtpServer.h"
#include "support/TestPaths.h"

#include "support/SelfSignedCertificate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace {

QString ScriptPath() { return TestSupportDir() + QStringLiteral("/LocalSmtpServer.py"); }

// The system's Python carries the packaged aiosmtpd; a python3 of another installation may not.
QString Python() {
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                  : QStringLiteral("python3");
}

// Takes the header block and unfolds it: "Subject: a\r\n b" comes back as the one line "Subject: a
// b". LF and CRLF endings both work, and the first empty line ends the block, so body text cannot
// pass for a header.
QList<QByteArray> HeaderLines(const QByteArray& text) {
    QList<QByteArray> lines;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (line.isEmpty())
            break;
        if ((line.startsWith(' ') || line.startsWith('\t')) && !lines.isEmpty())
            lines.last() += line;
        else
            lines << line;
    }
    return lines;
}

}  // namespace

QString TStoredMail::Header(const QString& name) const {
    // The colon is part of the prefix, so a search for "To" does not match a longer name that
    // begins with it. The value is cut from the original line and keeps its case.
    const QByteArray prefix = name.toLatin1().toLower() + ':';
    for (const QByteArray& line : HeaderLines(text))
        if (line.toLower().startsWith(prefix))
            return QString::fromUtf8(line.mid(prefix.size())).trimmed();
    return {};
}

int TStoredMail::HeaderCount(const QString& name) const {
    const QByteArray prefix = name.toLatin1().toLower() + ':';
    int count = 0;
    for (const QByteArray& line : HeaderLines(text))
        count += line.toLower().startsWith(prefix) ? 1 : 0;
    return count;
}

TLocalSmtpServer::TLocalSmtpServer(const TSmtpServerOptions& options) {
    QStringList arguments{ScriptPath(), QStringLiteral("--store"), folder_.path()};
    if (options.certificate) {
        const QString keyFile = folder_.filePath(QStringLiteral("key.pem"));
        QFile key(keyFile);
        if (key.open(QIODevice::WriteOnly))
            key.write(options.certificate->Key());
        key.close();
        arguments << QStringLiteral("--cert") << options.certificate->CertificateFile() << QStringLiteral("--key") << keyFile;
    }
    if (!options.user.isEmpty()) {
        arguments << QStringLiteral("--user") << options.user;
        // The password travels in the environment, which keeps it off the command line. Setting an
        // environment replaces the inherited one, hence the start from a full copy.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OSTRIVO_SMTP_TEST_PASSWORD"), options.password);
        process_.setProcessEnvironment(environment);
    }
    for (const QString& sender : options.refuseSenders)
        arguments << QStringLiteral("--refuse-sender") << sender;
    for (const QString& recipient : options.refuseRecipients)
        arguments << QStringLiteral("--refuse-recipient") << recipient;
    if (!options.failDataOnceFor.isEmpty())
        arguments << QStringLiteral("--fail-data-once-for") << options.failDataOnceFor;
    if (options.loginRequired)
        arguments << QStringLiteral("--login-required");
    process_.start(Python(), arguments);
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("the SMTP script did not start: ") + process_.errorString();
        return;
    }
    QDeadlineTimer deadline(20000);
    QByteArray out;
    // Reads until a whole line is there, since output may arrive in pieces: "PORT 2525\n" gives
    // port 2525. The 200 ms waits let the loop notice the deadline, and a script that has died
    // ends it early.
    while (!deadline.hasExpired() && !out.contains('\n')) {
        if (!process_.waitForReadyRead(200) && process_.state() != QProcess::Running)
            break;
        out += process_.readAllStandardOutput();
    }
    if (out.startsWith("PORT "))
        port_ = out.mid(5).trimmed().toInt();
    else
        error_ = QStringLiteral("the SMTP script did not listen: ") + QString::fromLocal8Bit(process_.readAllStandardError());
}

TLocalSmtpServer::~TLocalSmtpServer() {
    if (process_.state() == QProcess::NotRunning)
        return;
    // Closes the script's standard input and allows five seconds for it to exit before killing it.
    // The folder is declared before the process, so it is removed after the process object is
    // gone.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

std::vector<TStoredMail> TLocalSmtpServer::Mails() const {
    std::vector<TStoredMail> mails;
    const QDir dir(folder_.path());
    for (const QString& name : dir.entryList({QStringLiteral("mail-*.json")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
        TStoredMail mail;
        mail.mailFrom = record.value(QStringLiteral("mail_from")).toString();
        for (const QJsonValue& value : record.value(QStringLiteral("rcpt_tos")).toArray())
            mail.recipients << value.toString();
        mail.text = record.value(QStringLiteral("data")).toString().toUtf8();
        mail.tls = record.value(QStringLiteral("tls")).toBool();
        mail.authenticated = record.value(QStringLiteral("auth")).toBool();
        mails.push_back(mail);
    }
    return mails;
}

// Returns whatever is stored when the time runs out, possibly fewer than asked for, so the caller
// must check the size. Events are processed between polls so that a sender living in this thread
// can make progress.
std::vector<TStoredMail> TLocalSmtpServer::WaitForMails(size_t count, int milliseconds) const {
    QDeadlineTimer deadline(milliseconds);
    std::vector<TStoredMail> mails = Mails();
    while (mails.size() < count && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
        mails = Mails();
    }
    return mails;
}

QStringList TLocalSmtpServer::AuthAttempts() const {
    QFile file(QDir(folder_.path()).filePath(QStringLiteral("auth.log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
