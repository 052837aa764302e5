#pragma once
// SMTP submission over libcurl (its OpenSSL build), beside the HTTP client. Certificates and host names
// are always checked, TLS is 1.2 or later, and a login travels only inside TLS: with a user name (or
// when the caller asks for encryption) a server that offers no STARTTLS is refused before anything is
// sent; otherwise STARTTLS is used when the server offers it. Logins use SASL CRAM-MD5, then LOGIN.
//
// One transport keeps its connection between sends (libcurl reuses it) until Disconnect or a change of
// server. The protocol trace never holds the login exchange.
#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>

class OSTRIVO_PLATFORM_EXPORT ESmtpError : public std::runtime_error {
public:
    enum TKind { skOther, skConnect, skTls, skLogin, skSender, skRecipients, skData };
    ESmtpError(TKind kind, const QString& message, QString enhancedStatus = {})
        : std::runtime_error(message.toStdString()), kind_(kind), enhancedStatus_(std::move(enhancedStatus)) {}
    QString Message() const { return QString::fromStdString(what()); }
    TKind Kind() const { return kind_; }
    // The server's enhanced status code of the refusal ("5.1.1"), empty when it gave none.
    const QString& EnhancedStatus() const { return enhancedStatus_; }
    // The message followed by " (detail: <enhanced status>)" when the server gave one.
    QString MessageWithDetail() const {
        return enhancedStatus_.isEmpty() ? Message() : Message() + QStringLiteral(" (detail: ") + enhancedStatus_ + u')';
    }

private:
    TKind kind_;
    QString enhancedStatus_;
};

struct OSTRIVO_PLATFORM_EXPORT TSmtpSettings {
    QString host;
    int port = 25;
    QString userName;
    QString password;
    // STARTTLS is required even without a login.
    bool requireTls = false;
    // The name announced in EHLO; empty lets libcurl choose.
    QString heloName;
    int timeoutSeconds = 12;
    // Sends on when some recipients are refused (the accepted ones get the mail); their addresses come
    // back in TSmtpResult.
    bool allowRecipientFailures = false;
    // The certificate authorities (PEM file) trusted instead of the process default.
    QString caFile;
};

struct OSTRIVO_PLATFORM_EXPORT TSmtpResult {
    QStringList refusedRecipients;
    QStringList acceptedRecipients;
};

class OSTRIVO_PLATFORM_EXPORT TSmtpTransport {
public:
    TSmtpTransport();
    ~TSmtpTransport();
    TSmtpTransport(const TSmtpTransport&) = delete;
    TSmtpTransport& operator=(const TSmtpTransport&) = delete;

    // A change of server, port or login closes a kept connection.
    void Configure(const TSmtpSettings& settings);
    const TSmtpSettings& Settings() const { return settings_; }

    // Sends one rendered message (CR LF lines, no final "." line) to the envelope given. Raises
    // ESmtpError; the message names the server's reply where there is one.
    TSmtpResult Send(const QString& from, const QStringList& recipients, const QByteArray& message);
    // Closes a kept connection (QUIT).
    void Disconnect();
    bool Connected() const { return handle_ != nullptr; }

    // The SMTP dialogue of the last send, one line per command or reply, the login left out.
    const QStringList& Trace() const { return trace_; }

    // The certificate authorities of every transport that names none (empty: the system's store). For a
    // private server whose certificate no public authority signs.
    static void SetDefaultCertificateAuthorities(const QString& pemFile);
    static QString DefaultCertificateAuthorities();

private:
    void* handle_ = nullptr;
    TSmtpSettings settings_;
    QStringList trace_;
};
