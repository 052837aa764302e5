#include "comms/mail/CurlProgram.h"

#include <QMutex>
#include <QProcess>
#include <QRegularExpression>

namespace {

QMutex& ProgramMutex() {
    static QMutex mutex;
    return mutex;
}
QString& ProgramName() {
    static QString name = QStringLiteral("curl");
    return name;
}

// A value in curl's configuration syntax: quoted, with backslash and quote escaped.
QByteArray ConfigValue(const QString& text) {
    QByteArray bytes = text.toUtf8();
    bytes.replace("\\", "\\\\").replace("\"", "\\\"").replace("\r", "\\r").replace("\n", "\\n");
    return '"' + bytes + '"';
}

// The verbose trace without the login: the AUTH line keeps its mechanism only, and the exchange lines
// after it are left out until the server's final reply.
QString WithoutLogin(const QString& output) {
    QStringList kept;
    bool inLogin = false;
    for (const QString& line : output.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("> AUTH"), Qt::CaseInsensitive)) {
            kept << QStringLiteral("> AUTH ") + trimmed.section(u' ', 2, 2) + QStringLiteral(" (login data not shown)");
            inLogin = true;
            continue;
        }
        if (inLogin && trimmed.startsWith(QLatin1String("> ")))
            continue;
        if (inLogin && trimmed.startsWith(QLatin1String("< ")) && !trimmed.startsWith(QLatin1String("< 334")))
            inLogin = false;
        kept << line;
    }
    return kept.join(u'\n');
}

}  // namespace

QString CurlProgram() {
    QMutexLocker lock(&ProgramMutex());
    return ProgramName();
}

void SetCurlProgram(const QString& program) {
    QMutexLocker lock(&ProgramMutex());
    ProgramName() = program;
}

QString CurlVersion() {
    QProcess curl;
    curl.setProcessChannelMode(QProcess::MergedChannels);
    curl.start(CurlProgram(), {QStringLiteral("-V")});
    if (!curl.waitForStarted(10000))
        return {};
    if (!curl.waitForFinished(10000)) {
        curl.kill();
        curl.waitForFinished(1000);
        return {};
    }
    static const QRegularExpression pattern(QStringLiteral("^curl (\\d+\\.\\d+\\.\\d+)"),
                                            QRegularExpression::MultilineOption);
    const auto match = pattern.match(QString::fromLocal8Bit(curl.readAll()));
    return match.hasMatch() ? match.captured(1) : QString();
}

TCurlCommand CurlMailCommand(const TCurlMailRequest& request) {
    TCurlCommand command;
    QString host = request.host;
    if (host.contains(u':') && !host.startsWith(u'['))
        host = u'[' + host + u']';
    command.arguments << (request.verbose ? QStringLiteral("--verbose") : QStringLiteral("--silent"))
                      << QStringLiteral("--show-error") << QStringLiteral("--ssl-reqd") << QStringLiteral("--tlsv1.2")
                      << QStringLiteral("--proto") << QStringLiteral("=smtp")
                      << QStringLiteral("--max-time") << QString::number(request.timeLimitSeconds);
    if (!request.caFile.isEmpty())
        command.arguments << QStringLiteral("--cacert") << request.caFile;
    command.arguments << QStringLiteral("--url") << QStringLiteral("smtp://%1:%2").arg(host).arg(request.port)
                      << QStringLiteral("--mail-from") << request.from;
    for (const QString& recipient : request.recipients)
        command.arguments << QStringLiteral("--mail-rcpt") << recipient;
    command.arguments << QStringLiteral("--upload-file") << request.messageFile;
    // The login goes on standard input, out of every process listing.
    command.arguments << QStringLiteral("--config") << QStringLiteral("-");
    if (!request.userName.isEmpty())
        command.standardInput = "user = " + ConfigValue(request.userName + u':' + request.password) + "\n";
    return command;
}

TCurlRun RunCurl(const TCurlCommand& command, int timeLimitSeconds) {
    TCurlRun run;
    QProcess curl;
    curl.setProcessChannelMode(QProcess::MergedChannels);
    curl.start(CurlProgram(), command.arguments);
    if (!curl.waitForStarted(10000)) {
        run.output = QStringLiteral("The program %1 could not be started: %2").arg(CurlProgram(), curl.errorString());
        return run;
    }
    run.started = true;
    curl.write(command.standardInput);
    curl.closeWriteChannel();
    // curl's own limit comes first; this one ends a program that hangs past it.
    if (!curl.waitForFinished((timeLimitSeconds + 3) * 1000)) {
        curl.kill();
        curl.waitForFinished(5000);
        run.timedOut = true;
    }
    run.output = WithoutLogin(QString::fromLocal8Bit(curl.readAll()));
    run.exitCode = run.timedOut ? -1 : (curl.exitStatus() == QProcess::NormalExit ? curl.exitCode() : -1);
    return run;
}
