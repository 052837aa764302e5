// Mail methods 2 and 64: the message goes to the configured SMTP server, one message per Bcc batch.
#include "comms/mail/BccManager.h"
#include "comms/mail/EmailAddress.h"
#include "comms/mail/MailMsg.h"

#include <QThread>
#include <memory>

namespace {

// The manager lives only while one send runs and is released in every case.
class TBatchScope {
public:
    TBatchScope(TBccManager*& slot, std::unique_ptr<TBccManager> manager) : slot_(slot), manager_(std::move(manager)) {
        slot_ = manager_.get();
    }
    ~TBatchScope() { slot_ = nullptr; }
    TBccManager& operator*() { return *manager_; }
    TBccManager* operator->() { return manager_.get(); }

private:
    TBccManager*& slot_;
    std::unique_ptr<TBccManager> manager_;
};

std::unique_ptr<TBccManager> MakeManager(const QString& to, const QString& cc, const QString& bcc, int limit) {
    try {
        return std::make_unique<TBccManager>(to, cc, bcc, limit);
    } catch (const EBccLimit& e) {
        throw EtvnMailException(e.Message());
    }
}

}  // namespace

TSmtpSettings TtvnMailMsg::ServerSettings(bool allowRecipientFailures) const {
    TSmtpSettings settings;
    settings.host = MailHost;
    settings.port = Port;
    settings.userName = UserName;
    settings.password = UserName.isEmpty() ? QString() : Password;
    settings.requireTls = UseEncryption;
    settings.heloName = HeloName;
    settings.allowRecipientFailures = allowRecipientFailures;
    return settings;
}

void TtvnMailMsg::MailWithExternalSMTP(bool keepConnection) {
    EmailStatus(QStringLiteral("TtvnMailMsg.MailWithExternalSMTP(): Top"), elcInit, ltDebug);
    TBatchScope batch(batch_, MakeManager(emailTo_, cc_, bcc_, MaxRecipients));
    bool retried = false;
    for (;;) {
        if (UseThread() && !keepConnection) {
            StartThread(batch->BccList(), false);
        } else {
            // A failed batch is sent once more; the batches already delivered are not sent again.
            for (int attempt = 0;; ++attempt) {
                try {
                    SendExternalBatch(keepConnection);
                    break;
                } catch (const std::exception& e) {
                    smtp_.Disconnect();
                    const auto* smtpError = dynamic_cast<const ESmtpError*>(&e);
                    const QString message = smtpError ? smtpError->MessageWithDetail() : QString::fromUtf8(e.what());
                    EmailStatus(QStringLiteral("TtvnMailMsg.DoMailWithExternalSMTP(): Exception ") + message, elcSend,
                                ltError);
                    if (!retried && attempt == 0) {
                        retried = true;
                        EmailStatus(QStringLiteral("TtvnMailMsg.MailWithExternalSMTP(): Retry"), elcBeforeSend, ltInfo);
                        QThread::msleep(100);
                        continue;
                    }
                    if (!OnMailStatus)
                        throw EtvnMailException(message);
                    QString status;
                    if (UseEncryption && smtpError && smtpError->Kind() == ESmtpError::skTls)
                        status = smtpError->Message() + QStringLiteral("; ");
                    status += message + QStringLiteral("  Host: ") + MailHost + QStringLiteral("; Login as: ") + UserName +
                              QStringLiteral("; Port: ") + QString::number(Port) + QStringLiteral("; TLS: ") +
                              (UseEncryption ? QStringLiteral("True") : QStringLiteral("False"));
                    if (!RecipientName.isEmpty())
                        status += QStringLiteral(" Recipient Name: ") + RecipientName;
                    MailStatus(emailTo_, Body(), status, RecipientName);
                    break;
                }
            }
        }
        batch->Next();
        if (batch->Eof())
            break;
        RateLimitPause();
    }
}

void TtvnMailMsg::SendExternalBatch(bool keepConnection) {
    PrepSendMailSMTP();
    if (keepConnection && sentOnConnection_ > 30)
        smtp_.Disconnect();
    if (!smtp_.Connected())
        sentOnConnection_ = 0;
    smtp_.Configure(ServerSettings(false));
    EmailStatus(QStringLiteral("TtvnMailMsg.DoMailWithExternalSMTP(): Before Send"), elcBeforeSend, ltDebug);
    try {
        smtp_.Send(message_.from, message_.EnvelopeRecipients(), message_.Render());
    } catch (...) {
        smtp_.Disconnect();
        throw;
    }
    if (keepConnection)
        ++sentOnConnection_;
    else
        smtp_.Disconnect();
    EmailStatus(QStringLiteral("TtvnMailMsg.DoMailWithExternalSMTP(): Message Sent"), elcSend, ltInfo);
}

void TtvnMailMsg::MailWithSynapse() {
    const QString where = QStringLiteral("TtvnMailMsg.MailWithSynapse(): ");
    TBatchScope batch(batch_, MakeManager(emailTo_, cc_, bcc_, MaxRecipients));
    QStringList rejected;
    for (;;) {
        EmailStatus(where + QStringLiteral("before PrepSendMailSMTP"), elcInit, ltInfo);
        PrepSendMailSMTP();
        // The batch's recipients, each once (letter case aside), in order.
        QStringList recipients;
        for (const QString& entry : message_.to + message_.cc + message_.bcc) {
            const QString address = AddressPart(entry);
            if (!address.isEmpty() && !recipients.contains(address, Qt::CaseInsensitive))
                recipients << address;
        }
        std::sort(recipients.begin(), recipients.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        TSmtpTransport client;
        client.Configure(ServerSettings(true));
        if (Verbose)
            EmailStatus(where + QStringLiteral("Before SMTP.Login"), elcInit, ltInfo);
        const QString sender = AddressPart(message_.from);
        TSmtpResult result;
        bool failed = true;
        const auto endBatch = [&] {
            if (Verbose)
                for (const QString& line : client.Trace())
                    EmailStatus(QStringLiteral("TtvnMailMsg.SynapseMonitor() : %1").arg(line), elcInit, ltInfo);
            if (!badAddresses_.isEmpty()) {
                EmailStatus(where + QStringLiteral("The following bad addresses were detected"), elcSend, ltInfo);
                EmailStatus(where + badAddresses_.join(QStringLiteral("\r\n")), elcSend, ltInfo);
            }
            EmailStatus(where + QStringLiteral("Before SMTP.Logout()"), elcSend, ltInfo);
            client.Disconnect();
        };
        const auto noteRefused = [&](const QStringList& refused) {
            for (const QString& address : refused) {
                EmailStatus(where + QStringLiteral("SMTP.MailTo(%1) rejected").arg(address), elcSend, ltError);
                badAddresses_ << QStringLiteral("Rejected by SMTP server: %1").arg(address);
                rejected << address;
            }
        };
        try {
            result = client.Send(sender, recipients, message_.Render());
            failed = false;
        } catch (const ESmtpError& e) {
            endBatch();
            switch (e.Kind()) {
            case ESmtpError::skConnect:
            case ESmtpError::skTls:
            case ESmtpError::skLogin:
                EmailStatus(where + QStringLiteral("SMTP.Login() failed"), elcInit, ltError);
                throw EtvnMailException(QStringLiteral("Email not sent, SMTP.Login() failed: ") + e.MessageWithDetail());
            case ESmtpError::skSender:
                // The server would take no mail from this sender: said by name, not passed over.
                throw EtvnMailException(QStringLiteral("Email not sent: ") + e.MessageWithDetail());
            case ESmtpError::skRecipients:
                noteRefused(recipients);
                EmailStatus(where + QStringLiteral("no recipients were accepted"), elcSend, ltInfo);
                throw EtvnMailException(QStringLiteral("Email not sent, no recipients were accepted"));
            case ESmtpError::skData:
                EmailStatus(where + QStringLiteral("SMTP.MailData() rejected"), elcSend, ltError);
                throw EtvnMailException(QStringLiteral("Error in TtvnMailMsg.MailWithSynapse(): SMTP.MailData() rejected: ") +
                                        e.MessageWithDetail());
            case ESmtpError::skOther:
                throw EtvnMailException(e.MessageWithDetail());
            }
        }
        if (!failed) {
            if (Verbose)
                for (const QString& address : result.acceptedRecipients)
                    EmailStatus(where + QStringLiteral("SMTP.MailTo(%1) accepted").arg(address), elcSend, ltInfo);
            noteRefused(result.refusedRecipients);
            EmailStatus(where + QStringLiteral("SMTP.MailData() accepted"), elcSend, ltTransaction);
            EmailStatus(where + QStringLiteral("recipients: ") + result.acceptedRecipients.join(u','), elcSend, ltTransaction);
            endBatch();
        }
        batch->Next();
        if (batch->Eof())
            break;
        RateLimitPause();
    }
    if (!rejected.isEmpty())
        throw EtvnMailException(where + QStringLiteral("The following recipients were rejected [%1]").arg(rejected.join(u',')));
}
