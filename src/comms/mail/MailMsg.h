#pragma once
// The one component through which the program sends e-mail. A caller fills the addresses, subject,
// body, attachments and server settings, chooses a mail method and calls MailIt: the message is
// checked, built with the program's headers and handed to the delivery path of the method (SMTP server,
// pickup folder, direct delivery to the recipients' exchangers, the curl program). Set MailMethod
// before the addresses: they are cleaned up for the method in force when they are set.
#include "comms/CommsExport.h"
#include "comms/mail/MailTypes.h"
#include "comms/mail/MimeMessage.h"
#include "platform/http/SmtpTransport.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QUuid>
#include <memory>
#include <optional>

class TBccManager;
class IMxResolver;
struct TMailShared;

class OSTRIVO_COMMS_EXPORT TtvnMailMsg : public QObject {
public:
    explicit TtvnMailMsg(QObject* owner = nullptr);
    // Waits (bounded) for the sends still running on workers; they report to no one afterwards.
    ~TtvnMailMsg() override;

    // -- addresses and content (normalised when set) --
    int MailMethod() const { return mailMethod_; }
    void SetMailMethod(int method);
    const QString& EmailTo() const { return emailTo_; }
    void SetEmailTo(const QString& value);
    const QString& BCC() const { return bcc_; }
    void SetBCC(const QString& value);
    const QString& CC() const { return cc_; }
    void SetCC(const QString& value);
    const QString& From() const { return from_; }
    void SetFrom(const QString& value);
    const QString& ReplyToEmail() const { return replyToEmail_; }
    void SetReplyToEmail(const QString& value);
    // Line breaks become CR LF.
    QString MessageBody() const;
    void SetMessageBody(const QString& value);
    // An alternative body; when set it takes the place of MessageBody.
    const std::optional<QString>& MessageBodyStream() const { return bodyStream_; }
    void SetMessageBodyStream(const std::optional<QString>& text);
    // Kept true only while UseOpenSsl is on; setting method 4 or 8 switches it off.
    bool UseThread() const { return useThread_ && UseOpenSsl(); }
    void SetUseThread(bool on);
    // A missing trailing separator is added.
    const QString& PickupDir() const { return pickupDir_; }
    void SetPickupDir(const QString& dir);
    // Made on first use and kept for all later mails of this component.
    QUuid EmailGUID();
    const QStringList& BadAddresses() const { return badAddresses_; }

    QString Subject;
    QStringList AttachmentFileList;
    QString ReadRecipient;
    bool DeliveryReceipt = false;
    int DelayBetweenDupes = 6;  // hours
    bool SuppressDupes = false;
    QString MailHost;
    QString UserName;
    QString Password;
    TContentType ContentType = ctText;
    QString HeloName;
    QString RecipientName;
    bool UseEncryption = false;
    int Port = 25;
    QString Union;
    QString LocalNum;
    QString AppAgent;
    QString SenderEmail;
    QString ReplyToName;
    QString TVNData;
    int RateLimit = 10;       // Bcc batches per second
    int MaxRecipients = 50;   // To + Cc + Bcc in one message
    QString CurlDomain, CurlUsername, CurlPassword;
    QString CurlSandbox;
    bool UseCurlCredentials = false;
    bool Verbose = false;
    bool SocketLogging = false;
    // Seconds the curl program may take before it is ended.
    int CurlTimeLimitSeconds = 120;

    TEmailStatusEvent OnEmailStatus;
    TMailStatusEvent OnMailStatus;

    // The process-wide TLS switch; it gates UseThread.
    static bool UseOpenSsl();
    static void SetUseOpenSsl(bool on);

    // The message being built (replaceable by a caller before the send).
    TMailMessage& MailMessage() { return message_; }
    TSmtpTransport& TheIDSMTP() { return smtp_; }

    // -- sending --
    void MailIt(bool keepConnection = false);
    // The same, except that the desktop-client path raises its problems instead of showing them.
    void MailItEx(bool keepConnection = false);
    void Disconnect() { smtp_.Disconnect(); }
    void ClearEmailData();
    void AddStreamAttachment(const QString& fileName, const QByteArray* stream);
    void ClearAttachmentStreamList() { streams_.clear(); }
    // The in-memory attachments, by the names they travel under.
    const QList<QPair<QString, QByteArray>>& AttachmentStreams() const { return streams_; }

    void ValidateMessage();
    QString FormatMailError(const QString& text) const;
    void PrepSendMailSMTP();
    void EmailStatus(const QString& status, TEmailLifeCycle lifeCycle, TLogType logType);
    void MailStatus(const QString& recipientAddress, const QString& message, const QString& status,
                    const QString& recipientName);

    // -- direct delivery --
    // The DNS server asked for exchangers and reverse names, and the what-is-my-address page.
    static QString PublicDnsServer();
    static void SetPublicDnsServer(const QString& address);
    static QString WhatIsMyAddressUrl();
    static void SetWhatIsMyAddressUrl(const QString& url);
    // Queries the DNS server for aDomain's exchangers: one "preference=host" entry each.
    void GetMXDNS(const QString& dns, const QString& domain, QStringList* servers);
    // This computer's public address, or its reverse name when it has one; empty when the address page
    // cannot be read.
    QString GetMyInternetDNS();
    // For tests only: the resolver of exchanger lookups and the port direct delivery connects to.
    void SetMxResolver(std::shared_ptr<IMxResolver> resolver) { resolver_ = std::move(resolver); }
    void SetDirectDeliveryPort(int port) { directPort_ = port; }

    // Waits for every mail worker of the process (bounded); false when some were still running.
    static bool WaitForMailThreads(int milliseconds);

private:
    void Send(bool keepConnection, bool showDesktopErrors);
    void MailWithDesktopClient(bool showErrors);
    void MailWithExternalSMTP(bool keepConnection);
    void SendExternalBatch(bool keepConnection);
    // The configured server and login for one SMTP client.
    TSmtpSettings ServerSettings(bool allowRecipientFailures) const;
    void MailWithSynapse();
    void MailWithPickupDir();
    void MailWithCurl();
    void MailDirect();
    void DoMailDirect(const QString& recipient);
    bool IsDuplicate(const QString& key);
    void RateLimitPause();
    QString Body() const;
    void StartThread(const QString& bcc, bool direct);
    IMxResolver& Resolver();

    int mailMethod_ = MailMethods::DesktopClientAlt;
    QString emailTo_, bcc_, cc_, from_, replyToEmail_;
    QString body_;
    std::optional<QString> bodyStream_;
    bool useThread_ = false;
    QString pickupDir_;
    QStringList badAddresses_;

    TMailMessage message_;
    TSmtpTransport smtp_;
    QList<QPair<QString, QByteArray>> streams_;
    QHash<QString, QDateTime> sentKeys_;
    TBccManager* batch_ = nullptr;  // only while a send runs
    int sentOnConnection_ = 0;
    std::shared_ptr<TMailShared> shared_;
    std::shared_ptr<IMxResolver> resolver_;
    int directPort_ = 25;
};
