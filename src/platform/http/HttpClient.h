#pragma once
// One synchronous HTTP and HTTPS client over libcurl (its OpenSSL build). Certificates and host names
// are always checked against the system's trust store; there is no switch to turn that off. A call
// blocks until the reply is in, the transfer fails or the time-out passes.
//
// A transfer that fails (no connection, a refused certificate, a time-out, a reply larger than the
// caller takes) raises EHttpError; any reply the server gives, whatever its status, is returned for the
// caller to judge. A request the client cannot send safely is refused before anything is sent: a
// sign-in or any other credential over anything but https, a header holding a line break, or a check
// or limit that libcurl did not take. A credential is a sign-in, a header, query parameter or JSON or
// form body field named as one ("Authorization", "api_key", "token", "password", ...), or whatever a
// caller marks so (SetCarriesCredentials).
#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

class OSTRIVO_PLATFORM_EXPORT EHttpError : public std::runtime_error {
public:
    explicit EHttpError(const QString& message, QByteArray received = {})
        : std::runtime_error(message.toStdString()), received_(std::move(received)) {}
    QString Message() const { return QString::fromStdString(what()); }
    // The part of the reply's body that had come in when the transfer failed.
    const QByteArray& Received() const { return received_; }

private:
    QByteArray received_;
};

// What a transfer reports while it runs, each on the calling thread inside the request.
struct OSTRIVO_PLATFORM_EXPORT THttpTransferHooks {
    // The connection to the server (or its proxy) is up.
    std::function<void()> connected;
    // Body bytes sent so far of the request's body size, each time the count moves.
    std::function<void(qint64 total, qint64 sent)> uploadProgress;
};

struct OSTRIVO_PLATFORM_EXPORT THttpReply {
    int status = 0;
    // The reason phrase of the status line ("Bad Request"); empty when the server sent none (HTTP/2).
    QString statusText;
    // The Content-Type header exactly as the server sent it (empty when it sent none).
    QString contentType;
    QByteArray body;
    // The body's lines (CR LF or LF ends a line), decoded as UTF-8.
    QStringList Lines() const;
};

class OSTRIVO_PLATFORM_EXPORT THttpClient {
public:
    THttpClient();
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    // The default cap on a reply's body.
    static constexpr qint64 kDefaultMaxReplyBytes = 4 * 1024 * 1024;

    // Raises EHttpError for an agent with a line break.
    void SetUserAgent(const QString& agent);
    // Basic authentication; the password is sent only to an https address and never logged.
    void SetBasicAuthentication(const QString& user, const QString& password);
    // Adds a request header ("Name", "value") to every following request of this client. A name or
    // value with a line break (which would start a header of its own) raises EHttpError.
    void AddHeader(const QString& name, const QString& value);
    // The requests carry a secret the client cannot tell by its name (a caller's own field): they go to
    // https addresses only.
    void SetCarriesCredentials(bool on) { carriesCredentials_ = on; }
    // Forgets the headers added so far (a long-lived client between requests of different senders).
    void ClearHeaders() { headers_.clear(); }
    // Whole seconds for the transfer (default 30).
    void SetTimeoutSeconds(int seconds) { timeoutSeconds_ = seconds; }
    // The most bytes of reply body this client takes (kDefaultMaxReplyBytes unless set); a longer reply
    // fails the request with a message that says so. Raises EHttpError for a size below 1.
    void SetMaxReplyBytes(qint64 bytes);
    qint64 MaxReplyBytes() const { return maxReplyBytes_; }
    // The certificate authorities (a PEM file) that this client trusts instead of the system's store.
    void SetCertificateAuthorities(const QString& pemFile) { caFile_ = pemFile; }
    // The same for every client that sets none of its own; empty gives the system's store back. For
    // a private responder (the tests' own) whose certificate no public authority signs.
    static void SetDefaultCertificateAuthorities(const QString& pemFile);
    // The proxy for every following request: "host:port", or empty for none. Once set, the
    // environment's proxy variables are no longer consulted by the transfer itself; `bypass` is a
    // comma list of hosts reached directly. Without a call the transfer takes the environment's.
    void SetProxy(const QString& hostAndPort, const QString& bypass = QString());
    void SetTransferHooks(THttpTransferHooks hooks) { hooks_ = std::move(hooks); }

    THttpReply Get(const QString& url);
    THttpReply Post(const QString& url, const QByteArray& body, const QString& contentType);
    // A request with another verb ("PUT", "DELETE", ...), with a body when one is given. A verb that is
    // not one upper-case word raises EHttpError before anything is sent.
    THttpReply Send(const QString& verb, const QString& url, const QByteArray* body = nullptr,
                    const QString& contentType = QString());
    // POST of one file as a multipart form field.
    THttpReply PostFile(const QString& url, const QString& fieldName, const QString& filePath,
                        const QString& contentType);

private:
    THttpReply Perform(const QString& url, const QByteArray* body, const QString& contentType,
                       const QString* fileField, const QString* filePath, const QString* fileType,
                       const QString& verb = QString());

    QString userAgent_;
    QString user_;
    QString password_;
    QList<QPair<QString, QString>> headers_;
    int timeoutSeconds_ = 30;
    qint64 maxReplyBytes_ = kDefaultMaxReplyBytes;
    QString caFile_;
    std::optional<QString> proxy_;
    QString proxyBypass_;
    THttpTransferHooks hooks_;
    bool carriesCredentials_ = false;
};
