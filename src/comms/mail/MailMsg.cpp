#include "comms/mail/MailMsg.h"

#include "comms/mail/BccManager.h"
#include "comms/mail/EmailAddress.h"
#include "comms/mail/MailShared.h"
#include "comms/mail/MxResolver.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QBuffer>
#include <QDir>
#include <QThread>
#include <atomic>

namespace {

std::atomic<bool>& OpenSslSwitch() {
    static std::atomic<bool> on{false};
    return on;
}

QString WithCrLf(const QString& text) {
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return normal.replace(u'\n', QStringLiteral("\r\n"));
}

}  // namespace

TtvnMailMsg::TtvnMailMsg(QObject* owner) : QObject(owner), shared_(std::make_shared<TMailShared>()) {
    shared_->owner = this;
    TSmtpSettings settings;
    settings.timeoutSeconds = 12;
    smtp_.Configure(settings);
    SetUseThread(true);
}

bool TtvnMailMsg::UseOpenSsl() { return OpenSslSwitch().load(); }
void TtvnMailMsg::SetUseOpenSsl(bool on) { OpenSslSwitch().store(on); }

void TtvnMailMsg::SetMailMethod(int method) {
    mailMethod_ = method;
    if (method == MailMethods::DesktopClientAlt || method == MailMethods::PickupFolder)
        useThread_ = false;
}

void TtvnMailMsg::SetEmailTo(const QString& value) {
    emailTo_ = NormaliseAddressList(value, QStringLiteral("To"), false, mailMethod_, badAddresses_);
}
void TtvnMailMsg::SetBCC(const QString& value) {
    bcc_ = NormaliseAddressList(value, QStringLiteral("Bcc"), false, mailMethod_, badAddresses_);
}
void TtvnMailMsg::SetCC(const QString& value) {
    cc_ = NormaliseAddressList(value, QStringLiteral("Cc"), false, mailMethod_, badAddresses_);
}
void TtvnMailMsg::SetFrom(const QString& value) {
    from_ = NormaliseAddressList(value, QStringLiteral("From"), true, mailMethod_, badAddresses_);
}
void TtvnMailMsg::SetReplyToEmail(const QString& value) {
    replyToEmail_ = value.isEmpty() ? QString()
                                    : NormaliseAddressList(value, QStringLiteral("ReplyTo"), true, mailMethod_, badAddresses_);
}

QString TtvnMailMsg::MessageBody() const { return WithCrLf(body_); }
void TtvnMailMsg::SetMessageBody(const QString& value) { body_ = WithCrLf(value); }

void TtvnMailMsg::SetMessageBodyStream(const std::optional<QString>& text) {
    bodyStream_ = text ? std::optional<QString>(WithCrLf(*text)) : std::nullopt;
}

QString TtvnMailMsg::Body() const { return bodyStream_ ? *bodyStream_ : MessageBody(); }

void TtvnMailMsg::SetUseThread(bool on) { useThread_ = on && UseOpenSsl(); }

void TtvnMailMsg::SetPickupDir(const QString& dir) {
    pickupDir_ = dir;
    if (!pickupDir_.isEmpty() && !pickupDir_.endsWith(u'/') && !pickupDir_.endsWith(QDir::separator()))
        pickupDir_ += u'/';
}

QUuid TtvnMailMsg::EmailGUID() { return shared_->Guid(); }

void TtvnMailMsg::ClearEmailData() {
    message_.Clear();
    emailTo_.clear();
    bcc_.clear();
    cc_.clear();
    from_.clear();
    Subject.clear();
    body_.clear();
    RecipientName.clear();
    AttachmentFileList.clear();
    SenderEmail.clear();
    ReplyToName.clear();
    replyToEmail_.clear();
    TVNData.clear();
}

void TtvnMailMsg::AddStreamAttachment(const QString& fileName, const QByteArray* stream) {
    message_.contentType = QStringLiteral("multipart/mixed");
    if (stream)
        streams_.append({fileName, *stream});
}

void TtvnMailMsg::EmailStatus(const QString& status, TEmailLifeCycle lifeCycle, TLogType logType) {
    if (OnEmailStatus)
        OnEmailStatus(this, message_, status, lifeCycle, logType);
}

void TtvnMailMsg::MailStatus(const QString& recipientAddress, const QString& message, const QString& status,
                             const QString& recipientName) {
    if (OnMailStatus)
        OnMailStatus(recipientAddress, message, status, recipientName);
}

QString TtvnMailMsg::FormatMailError(const QString& text) const {
    QString result = QStringLiteral("Email Sending Failure: \r") + text + QStringLiteral("\rProgrammer info: ") +
                     objectName() + QStringLiteral(" (TtvnMailMsg)");
    if (parent())
        result += QStringLiteral(" on owner ") + parent()->objectName();
    return result;
}

void TtvnMailMsg::ValidateMessage() {
    const auto fail = [this](const QString& text) { throw EtvnMailException(FormatMailError(text)); };
    const int method = mailMethod_;
    if (method != MailMethods::DesktopClientAlt) {
        if (emailTo_.isEmpty())
            fail(QStringLiteral("Recipients is not assigned."));
        if (from_.isEmpty())
            fail(QStringLiteral("Sender is not assigned."));
        if (Body().isEmpty() && Subject.isEmpty() && AttachmentFileList.isEmpty())
            fail(QStringLiteral("Message or Subject or Attachments need to be assigned."));
    }
    // A line break in an address would forge headers of its own (the setters drop such entries; this
    // holds for values put in place some other way too).
    for (const QString& address : {emailTo_, cc_, bcc_, from_, replyToEmail_, SenderEmail, ReadRecipient})
        if (HoldsControlBreak(address))
            fail(QStringLiteral("An address holds a line break or NUL character; the mail is not sent."));
    if (method == MailMethods::SmtpServer && MailHost.isEmpty())
        fail(QStringLiteral("For external SMTP (mail server) connection you must assign a host and possibly a username "
                            "and password."));
    if (method == MailMethods::PickupFolder && pickupDir_.isEmpty())
        fail(QStringLiteral("For IIS connections you must assign a pickup directory in PickupDir."));
    if (method == MailMethods::PickupFolder && !AttachmentFileList.isEmpty())
        fail(QStringLiteral("IIS email connections cannot send attachments."));
    if (UseThread() && (method == MailMethods::DesktopClientAlt || method == MailMethods::PickupFolder))
        fail(QStringLiteral("Threaded email cannot be sent to Mapi or IIS."));
    if (method == MailMethods::DesktopClientAlt && ContentType == ctRTF)
        fail(QStringLiteral("MAPI-based email (Outlook) cannot send RTF in the message body.  Send as an attachment."));
}

void TtvnMailMsg::PrepSendMailSMTP() {
    const QString contentType = message_.contentType;
    message_ = TMailMessage();
    message_.body = Body();
    message_.date = QDateTime::currentDateTime();
    message_.from = from_;
    message_.to = SplitAddressList(emailTo_);
    message_.bcc = batch_ ? batch_->BccBatch() : SplitAddressList(bcc_);
    message_.cc = SplitAddressList(cc_);
    message_.subject = Subject;
    message_.readReceiptTo = ReadRecipient;
    // A stream attachment made the message multipart before the build.
    message_.contentType = contentType == QLatin1String("multipart/mixed") ? contentType : ContentTypeText(ContentType);
    message_.sender = SenderEmail;
    if (!replyToEmail_.isEmpty()) {
        message_.replyTo = replyToEmail_;
        message_.replyToName = ReplyToName;
    }
    if (!ReplyToName.isEmpty())
        message_.fromName = ReplyToName;
    if (!TVNData.isEmpty())
        message_.extraHeaders.append({QStringLiteral("X-TVN-Data"), TVNData});
    message_.extraHeaders.append({QStringLiteral("X-TVN-ID"), EmailGUID().toString()});
    if (!Union.isEmpty())
        message_.extraHeaders.append({QStringLiteral("X-Union-Code"), Union});
    if (!LocalNum.isEmpty())
        message_.extraHeaders.append({QStringLiteral("X-Local-Num"), LocalNum});
    message_.mailer = AppAgent.isEmpty() ? QStringLiteral("Tessaline_Application") : AppAgent;
    // Files, then streams.
    message_.attachmentFiles = AttachmentFileList;
    if (!AttachmentFileList.isEmpty())
        message_.contentType = QStringLiteral("multipart/mixed");
    for (const auto& [name, data] : streams_) {
        if (message_.contentType == QLatin1String("text/plain")) {
            message_.parts.append({{}, message_.contentType, message_.body.toUtf8(), true});
            message_.body.clear();
        }
        message_.contentType = QStringLiteral("multipart/mixed");
        message_.parts.append({name, {}, data, false});
    }
    // An HTML or RTF body keeps its own type when attachments make the message multipart.
    if (message_.contentType == QLatin1String("multipart/mixed") && ContentType != ctText && !message_.body.isEmpty()) {
        message_.parts.prepend({{}, ContentTypeText(ContentType), message_.body.toUtf8(), true});
        message_.body.clear();
    }
}

void TtvnMailMsg::MailIt(bool keepConnection) { Send(keepConnection, true); }
void TtvnMailMsg::MailItEx(bool keepConnection) { Send(keepConnection, false); }

void TtvnMailMsg::Send(bool keepConnection, bool showDesktopErrors) {
    ValidateMessage();
    switch (mailMethod_) {
    case MailMethods::DesktopClient:
    case MailMethods::DesktopClientAlt:
        MailWithDesktopClient(showDesktopErrors);
        break;
    case MailMethods::SmtpServer:
        MailWithExternalSMTP(keepConnection);
        break;
    case MailMethods::PickupFolder:
        MailWithPickupDir();
        break;
    case MailMethods::Direct:
        MailDirect();
        break;
    case MailMethods::Curl:
        MailWithCurl();
        break;
    case MailMethods::SmtpServerPerBatch:
        MailWithSynapse();
        break;
    default:
        break;
    }
}

void TtvnMailMsg::MailWithDesktopClient(bool showErrors) {
    const QString text = QStringLiteral("Sending through the desktop mail client (mail methods 1 and 4) is not available "
                                        "on this system. Choose the mail server or another mail method.");
    EmailStatus(QStringLiteral("TtvnMailMsg.MailWithMAPI(): ") + text, elcException, ltError);
    if (!showErrors)
        throw EtvnMailException(text);
    ShowMessage(text);
}

void TtvnMailMsg::RateLimitPause() {
    if (RateLimit > 0)
        QThread::msleep(1000 / RateLimit);
}
