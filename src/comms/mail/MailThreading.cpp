// The component's side of threaded sending: what a worker is given, and the wait for workers when the
// component goes.
#include "comms/mail/EmailAddress.h"
#include "comms/mail/EmailThread.h"
#include "comms/mail/MailShared.h"
#include "comms/mail/MxResolver.h"

#include <chrono>
#include <cstdio>

namespace {
// How long a component's end waits for its running sends.
constexpr int kOwnerWaitMs = 30000;
}  // namespace

void TtvnMailMsg::StartThread(const QString& bcc, bool direct) {
    EmailStatus(QStringLiteral("TMailThread.Create(): Top"), elcBeforeSend, ltInfo);
    TEmailThreadMail mail;
    // Built now, so that the component may change or be cleared as soon as this returns.
    PrepSendMailSMTP();
    mail.message = message_;
    mail.message.bcc = SplitAddressList(bcc);
    if (direct) {
        mail.message.sender.clear();
        mail.message.replyTo.clear();
        mail.message.replyToName.clear();
        mail.message.fromName.clear();
        mail.message.parts.clear();
        mail.message.extraHeaders.clear();
        mail.message.extraHeaders.append({QStringLiteral("X-TVN-ID"), EmailGUID().toString()});
        if (mail.message.contentType == QLatin1String("multipart/mixed") && mail.message.attachmentFiles.isEmpty())
            mail.message.contentType = ContentTypeText(ContentType);
    }
    if (mail.message.mailer == QLatin1String("Tessaline_Application"))
        mail.message.mailer = QStringLiteral("TVNApplication");
    mail.emailTo = emailTo_;
    mail.body = Body();
    mail.recipientName = RecipientName;
    mail.heloName = HeloName;
    if (direct) {
        mail.port = directPort_;
        mail.dnsServer = PublicDnsServer();
        mail.resolver = resolver_ ? resolver_ : std::make_shared<TDnsMxResolver>();
    } else {
        mail.host = MailHost;
        mail.port = Port;
        mail.userName = UserName;
        mail.password = UserName.isEmpty() ? QString() : Password;
        mail.useEncryption = UseEncryption;
    }
    EmailStatus(QStringLiteral("TMailThread.Create(): before inherited"), elcBeforeSend, ltInfo);
    StartEmailThread(shared_, std::move(mail));
    EmailStatus(QStringLiteral("TMailThread.Create(): after inherited"), elcBeforeSend, ltInfo);
}

bool TtvnMailMsg::WaitForMailThreads(int milliseconds) { return WaitForAllEmailThreads(milliseconds); }

TtvnMailMsg::~TtvnMailMsg() {
    std::unique_lock lock(shared_->mutex);
    shared_->owner = nullptr;
    if (!shared_->finished.wait_for(lock, std::chrono::milliseconds(kOwnerWaitMs), [this] { return shared_->running == 0; }))
        std::fprintf(stderr, "%d mail send(s) of %s were still running when it was closed.\n", shared_->running,
                     qPrintable(objectName()));
}
