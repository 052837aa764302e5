#pragma once
// The program's small HTTP client on THttpClient: GET of text, bytes or files, POST of url-encoded
// form data and of multipart/form-data file posts, through the proxy the system names for the
// address's protocol (read once per protocol by each client).
//
// Every request returns true when a reply came and it was no failure: a 4xx or 5xx reply returns false
// (its status is in ResultCode and ResultString, a message in LastError). A transfer that fails
// raises EHttpError, except where a call says otherwise.
#include "platform/PlatformExport.h"
#include "platform/http/HttpClient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

class OSTRIVO_PLATFORM_EXPORT TtvnHttpSend : public THttpClient {
public:
    TtvnHttpSend();
    virtual ~TtvnHttpSend();

    using TConnectEvent = std::function<void(TtvnHttpSend* sender, const QString& value)>;
    using TSocketError = std::function<void(TtvnHttpSend* sender, const QString& value)>;
    using TCloseSocketEvent = std::function<void(TtvnHttpSend* sender, const QString& value)>;
    // The connection is up (value: the server's address), a transfer failed (value: the error's
    // text), a connection that was up is closed.
    TConnectEvent OnConnect;
    TSocketError OnSocketError;
    TCloseSocketEvent OnCloseSocket;

    // Kept for callers that set them; they change nothing.
    bool DoTimeOuts = false;
    bool Debug = false;
    // PostURL takes a connection the server reset as the end of its reply.
    bool IgnoreConnectionReset = false;

    // The request body of the next HTTPMethod and, after it, the reply's body.
    QByteArray Document;
    // The request body's content type.
    QString MimeType;

    // Counts the request, takes the proxy for the address's protocol and performs "GET" or "POST"
    // (with Document as body); the reply's body replaces Document.
    bool HTTPMethod(const QString& method, const QString& url);

    bool GetText(const QString& url, QStringList& dataStrings);
    bool GetBinary(const QString& url, QByteArray& response);
    bool GetBinary(const QString& url, QIODevice& response);
    // Creates (or empties) the file and fills it with the reply; a failed request leaves no file.
    bool GetFile(const QString& url, const QString& fileLocation);
    // POST of `urlData` (reduced to Latin-1) as "application/x-www-form-urlencoded".
    bool PostURL(const QString& url, const QString& urlData, QByteArray& data);
    bool PostURL(const QString& url, const QString& urlData, QStringList& dataStrings);
    // Multipart POST of `data` under `fieldName`, named as `fileName` without its folder (see
    // MultipartFileBody); the reply becomes the lines of `resultData`.
    bool PostFile(const QString& url, const QString& fieldName, const QString& fileName, const QByteArray& data,
                  QStringList& resultData);
    // One-shot multipart POST of the file at `fileName` (named as given) through a fresh client of its
    // own: no proxy, no events. A transfer failure or a failure reply is returned in `errMsg` with
    // false; a file that cannot be read raises EHttpError before anything is sent.
    bool PostFile(const QString& url, const QString& fieldName, const QString& fileName, QStringList& resultData,
                  QString& errMsg);

    // The multipart/form-data body of one file: "--" boundary CR LF, the content-disposition line with
    // the field and file names in double quotes, "Content-Type: Application/octet-string", an empty
    // line, the data, CR LF "--" boundary "--" CR LF.
    static QByteArray MultipartFileBody(const QString& boundary, const QString& fieldName, const QString& fileName,
                                        const QByteArray& data);
    // Eight upper-case hex digits of a random number below `below`, then "_Synapse_boundary".
    static QString MakeBoundary(quint32 below);
    // `text` with every character outside Latin-1 made "?", written as UTF-8.
    static void ConvertToAnsiandStuffInStream(QIODevice& target, const QString& text);

    int ResultCode() const { return resultCode_; }
    const QString& ResultString() const { return resultString_; }
    const QString& LastError() const { return lastError_; }
    bool TryingConnection() const { return tryingConnection_; }
    int CurrentConnectionNumber() const { return currentConnectionNumber_; }
    int StartingConnectionNumber() const { return startingConnectionNumber_; }

protected:
    // Takes the system's proxy for `protocol` unless it was taken for it last.
    void CheckProxy(const QString& protocol);
    // Body bytes sent of `total` during a request (nothing here; the uploader counts them).
    virtual void UploadProgressed(qint64 total, qint64 sent);

private:
    // Judges a reply: true for a status below 400, else false with the failure noted.
    bool Judge(const THttpReply& reply, const QString& url);

    bool tryingConnection_ = false;
    int currentConnectionNumber_ = 0;
    int startingConnectionNumber_ = 0;
    bool checkedForProxy_ = false;
    QString currentProt_;
    QString proxyHost_, proxyPort_, proxyBypass_;
    int resultCode_ = 0;
    QString resultString_;
    QString lastError_;
};
