// Mail method 32: the message is saved to a file and the external curl program submits it.
#include "comms/mail/BccManager.h"
#include "comms/mail/CurlProgram.h"
#include "comms/mail/EmailAddress.h"
#include "comms/mail/MailMsg.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryFile>

void TtvnMailMsg::MailWithCurl() {
    const QString where = QStringLiteral("TtvnMailMsg.MailWithCurl(): ");
    const QString version = CurlVersion();
    if (version.isEmpty()) {
        const QString machine = QSysInfo::machineHostName();
        EmailStatus(where + QStringLiteral("Curl Missing on %1").arg(machine), elcInit, ltError);
        throw EtvnMailException(QStringLiteral("Curl not found on %1").arg(machine));
    }
    if (UseCurlCredentials) {
        EmailStatus(where + QStringLiteral("Using Curl Credentials"), elcInit, ltInfo);
        for (const auto& [value, name] : {std::pair{CurlDomain, QStringLiteral("CurlDomain")},
                                          std::pair{CurlUsername, QStringLiteral("CurlUsername")},
                                          std::pair{CurlPassword, QStringLiteral("CurlPassword")}}) {
            if (value.trimmed().isEmpty()) {
                EmailStatus(where + name + QStringLiteral(" not specified"), elcInit, ltError);
                throw EtvnMailException(name + QStringLiteral(" not specified"));
            }
        }
        throw EtvnMailException(QStringLiteral("Running curl under another account (UseCurlCredentials) is not available "
                                               "on this system."));
    }
    EmailStatus(where + QStringLiteral("Using parent process privileges"), elcInit, ltInfo);
    EmailStatus(where + QStringLiteral("Curl Version %1").arg(version), elcInit, ltInfo);
    std::unique_ptr<TBccManager> manager;
    try {
        manager = std::make_unique<TBccManager>(emailTo_, cc_, bcc_, MaxRecipients);
    } catch (const EBccLimit& e) {
        throw EtvnMailException(e.Message());
    }
    batch_ = manager.get();
    struct TRelease {
        TBccManager*& slot;
        ~TRelease() { slot = nullptr; }
    } release{batch_};
    EmailStatus(where + QStringLiteral("before curlResponse Create()"), elcInit, ltInfo);

    // Every To, Cc and Bcc address is a recipient: one run per Bcc batch.
    for (;;) {
        PrepSendMailSMTP();
        const QString folder = CurlSandbox.trimmed().isEmpty() ? QDir::tempPath() : CurlSandbox.trimmed();
        QTemporaryFile file(QDir(folder).filePath(QStringLiteral("ostrivo-mail-XXXXXX.eml")));
        file.setAutoRemove(false);
        if (!file.open())
            throw EtvnMailException(QStringLiteral("The message file cannot be made in %1: %2").arg(folder, file.errorString()));
        const QString fileName = file.fileName();
        EmailStatus(where + QStringLiteral("fileName = ") + fileName, elcBeforeSend, ltInfo);
        struct TRemove {
            TtvnMailMsg* owner;
            QString path;
            ~TRemove() {
                if (QFile::exists(path) && !QFile::remove(path))
                    owner->EmailStatus(QStringLiteral("TtvnMailMsg.MailWithCurl(): Delete TempFile %1 failed").arg(path),
                                       elcException, ltError);
            }
        } remove{this, fileName};
        const QByteArray text = message_.Render();
        if (file.write(text) != text.size() || !file.flush())
            throw EtvnMailException(QStringLiteral("The message file %1 could not be written.").arg(fileName));
        file.close();
        EmailStatus(where + QStringLiteral("SaveToFile()"), elcBeforeSend, ltInfo);

        TCurlMailRequest request;
        request.host = MailHost;
        request.port = Port;
        request.from = AddressPart(from_);
        for (const QString& address : message_.EnvelopeRecipients())
            request.recipients << AddressPart(address);
        request.messageFile = fileName;
        request.userName = UserName;
        request.password = UserName.isEmpty() ? QString() : Password;
        request.verbose = Verbose;
        request.timeLimitSeconds = CurlTimeLimitSeconds;
        request.caFile = TSmtpTransport::DefaultCertificateAuthorities();
        const TCurlCommand command = CurlMailCommand(request);
        EmailStatus(where + QStringLiteral("Curl command = ") + CurlProgram() + u' ' + command.arguments.join(u' '),
                    elcBeforeSend, ltInfo);
        const TCurlRun run = RunCurl(command, CurlTimeLimitSeconds);
        if (Verbose || run.exitCode != 0) {
            for (const QString& line : run.output.split(u'\n'))
                if (!line.trimmed().isEmpty())
                    EmailStatus(where + QStringLiteral("Curl Response = ") + line.trimmed(), elcSend, ltInfo);
        }
        if (!run.started)
            throw EtvnMailException(run.output);
        if (run.timedOut) {
            EmailStatus(where + QStringLiteral("Curl timed out"), elcException, ltError);
            throw EtvnMailException(QStringLiteral("Error sending email with Curl.  Curl took longer than %1 seconds and "
                                                   "was ended.")
                                        .arg(CurlTimeLimitSeconds));
        }
        if (run.exitCode != 0) {
            EmailStatus(where + QStringLiteral("Curl ExitCode = %1").arg(run.exitCode), elcException, ltError);
            throw EtvnMailException(QStringLiteral("Error sending email with Curl.  ExitCode: %1").arg(run.exitCode));
        }
        EmailStatus(where + QStringLiteral("Curl ExitCode = 0"), elcSend, ltInfo);
        batch_->Next();
        if (batch_->Eof())
            break;
        RateLimitPause();
    }
}
