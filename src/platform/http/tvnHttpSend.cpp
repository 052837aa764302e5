/*
 * Performs GET and POST requests and turns their replies into text lines, bytes, files or a
 * verdict. The calls, except the one-shot PostFile, go through HTTPMethod, which picks the proxy,
 * sets the transfer hooks, runs the transfer and raises the events. Document carries data both
 * ways: the POST calls fill it and MimeType beforehand, and the reply's body replaces it, so a
 * caller must take the reply before the next request. Judge then records the status and decides
 * between true and false, while transfer failures travel as EHttpError.
 */
#include "platform/http/tvnHttpSend.h"

#include "platform/FlagScope.h"
#include "platform/http/SystemProxy.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

namespace {

// Files and pages fetched whole into memory; larger than the services' replies of THttpClient.
constexpr qint64 kMaxDocumentBytes = 256LL * 1024 * 1024;

// Works on UTF-16 units: "é" (U+00E9) stays, "€" (U+20AC) becomes "?", and a character beyond
// U+FFFF becomes two of them.
QString Reduced(const QString& text) {
    QString reduced = text;
    for (QChar& c : reduced)
        if (c.unicode() > 0xFF)
            c = u'?';
    return reduced;
}

QByteArray AnsiBytes(const QString& text) { return Reduced(text).toLatin1(); }

// Wraps the bytes in a reply just to borrow its line splitting, so both PostFile calls split
// alike.
QStringList LinesOf(const QByteArray& body) {
    THttpReply reply;
    reply.body = body;
    return reply.Lines();
}

QString ServerOf(const QString& url) {
    const QUrl parsed(url);
    return parsed.host() + (parsed.port() > 0 ? QStringLiteral(":%1").arg(parsed.port()) : QString());
}

}  // namespace

TtvnHttpSend::TtvnHttpSend() { SetMaxReplyBytes(kMaxDocumentBytes); }
TtvnHttpSend::~TtvnHttpSend() = default;

void TtvnHttpSend::CheckProxy(const QString& protocol) {
    // Only the last protocol is remembered, so requests to http, https and http again read the
    // environment three times.
    if (checkedForProxy_ && currentProt_ == protocol)
        return;
    checkedForProxy_ = true;
    currentProt_ = protocol;
    const TSystemProxy proxy = GetSystemProxy(protocol);
    if (!proxy.host.isEmpty() && !proxy.port.isEmpty()) {
        proxyHost_ = proxy.host;
        proxyPort_ = proxy.port;
        proxyBypass_ = proxy.bypass;
    }
}

void TtvnHttpSend::UploadProgressed(qint64, qint64) {}

bool TtvnHttpSend::Judge(const THttpReply& reply, const QString& url) {
    resultCode_ = reply.status;
    resultString_ = reply.statusText;
    // A 3xx reply that reaches this point counts as success.
    if (reply.status < 400) {
        lastError_.clear();
        return true;
    }
    // The query and sign-in are cut from the address, which keeps them out of messages that may be
    // shown or logged.
    lastError_ = QStringLiteral("The server at %1 answered %2 %3.")
                     .arg(QUrl(url).toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo))
                     .arg(reply.status)
                     .arg(reply.statusText)
                     .trimmed();
    return false;
}

bool TtvnHttpSend::HTTPMethod(const QString& method, const QString& url) {
    const QString verb = method.toUpper();
    if (verb != QLatin1String("GET") && verb != QLatin1String("POST"))
        throw EHttpError(QStringLiteral("The HTTP method \"%1\" is not one this client sends.").arg(method));
    TFlagScope trying(tryingConnection_);
    // Counted before the transfer, so a failed one has a number too; a refused verb has thrown
    // already and has none.
    startingConnectionNumber_ = ++currentConnectionNumber_;
    CheckProxy(QUrl(url).scheme().toLower());
    SetProxy(proxyHost_.isEmpty() ? QString() : proxyHost_ + u':' + proxyPort_, proxyBypass_);

    bool connected = false;
    THttpTransferHooks hooks;
    // This hook refers to locals of this call, so the hooks must be taken off on both ways out,
    // before those locals are gone.
    hooks.connected = [this, &connected, &url] {
        connected = true;
        if (OnConnect)
            OnConnect(this, ServerOf(url));
    };
    hooks.uploadProgress = [this](qint64 total, qint64 sent) { UploadProgressed(total, sent); };
    SetTransferHooks(std::move(hooks));
    // Reports a close only after a reported connect, so a request that never got through raises
    // OnSocketError alone.
    const auto closed = [&] {
        if (connected && OnCloseSocket)
            OnCloseSocket(this, QString());
    };
    THttpReply reply;
    try {
        reply = verb == QLatin1String("GET") ? Get(url) : Post(url, Document, MimeType);
    } catch (const EHttpError& e) {
        SetTransferHooks({});
        // Set before the event, so that a handler can already read LastError. Document still holds
        // the request body here.
        lastError_ = e.Message();
        if (OnSocketError)
            OnSocketError(this, e.Message());
        closed();
        throw;
    }
    SetTransferHooks({});
    closed();
    // Replaced for failure replies as well, so the server's error page can be read after a false
    // result.
    Document = reply.body;
    return Judge(reply, url);
}

bool TtvnHttpSend::GetText(const QString& url, QStringList& dataStrings) {
    if (!HTTPMethod(QStringLiteral("GET"), url))
        return false;
    dataStrings = LinesOf(Document);
    return true;
}

bool TtvnHttpSend::GetBinary(const QString& url, QByteArray& response) {
    if (!HTTPMethod(QStringLiteral("GET"), url))
        return false;
    response = Document;
    return true;
}

bool TtvnHttpSend::GetBinary(const QString& url, QIODevice& response) {
    if (!HTTPMethod(QStringLiteral("GET"), url))
        return false;
    response.seek(0);
    if (response.write(Document) != Document.size())
        throw EHttpError(QStringLiteral("The reply from %1 could not be written: %2").arg(ServerOf(url), response.errorString()));
    return true;
}

bool TtvnHttpSend::GetFile(const QString& url, const QString& fileLocation) {
    // Opened before the request, so a path that cannot be written fails without any traffic.
    QFile file(fileLocation);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EHttpError(QStringLiteral("The file \"%1\" cannot be written: %2").arg(fileLocation, file.errorString()));
    bool fetched = false;
    try {
        fetched = GetBinary(url, file);
    } catch (...) {
        // Also reached when writing the reply fails, so no partly written file stays behind.
        file.remove();
        throw;
    }
    // A file left behind empty would look like the download.
    if (!fetched)
        file.remove();
    return fetched;
}

bool TtvnHttpSend::PostURL(const QString& url, const QString& urlData, QByteArray& data) {
    Document = AnsiBytes(urlData);
    MimeType = QStringLiteral("application/x-www-form-urlencoded");
    try {
        if (!HTTPMethod(QStringLiteral("POST"), url))
            return false;
    } catch (const EHttpError& e) {
        // The reset is recognised by the error's text. The bytes received so far then become the
        // result, though OnSocketError has already been raised and LastError keeps the message.
        if (!IgnoreConnectionReset || !e.Message().contains(QLatin1String("Connection reset by peer")))
            throw;
        data = e.Received();
        return true;
    }
    data = Document;
    return true;
}

bool TtvnHttpSend::PostURL(const QString& url, const QString& urlData, QStringList& dataStrings) {
    QByteArray data;
    if (!PostURL(url, urlData, data))
        return false;
    dataStrings = LinesOf(data);
    return true;
}

QString TtvnHttpSend::MakeBoundary(quint32 below) {
    // A random 0x1A2B gives "00001A2B_Synapse_boundary": padded with zeros to eight digits, and
    // toUpper touches the digits alone.
    return QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(below), 8, 16, QLatin1Char('0')).toUpper() +
           QStringLiteral("_Synapse_boundary");
}

QByteArray TtvnHttpSend::MultipartFileBody(const QString& boundary, const QString& fieldName, const QString& fileName,
                                           const QByteArray& data) {
    QByteArray body;
    body += "--" + AnsiBytes(boundary) + "\r\n";
    body += "content-disposition: form-data; name=\"" + AnsiBytes(fieldName) + "\"; filename=\"" + AnsiBytes(fileName) +
            "\"\r\n";
    body += "Content-Type: Application/octet-string\r\n\r\n";
    body += data;
    // The CR LF ahead of the closing boundary belongs to the delimiter, not to the file, so the
    // data need no line end of their own.
    body += "\r\n--" + AnsiBytes(boundary) + "--\r\n";
    return body;
}

bool TtvnHttpSend::PostFile(const QString& url, const QString& fieldName, const QString& fileName,
                            const QByteArray& data, QStringList& resultData) {
    const QString boundary = MakeBoundary(268435447u);
    Document = MultipartFileBody(boundary, fieldName, QFileInfo(fileName).fileName(), data);
    // The header must name the same boundary as the body, or the server cannot find the parts.
    MimeType = QStringLiteral("multipart/form-data; boundary=") + boundary;
    if (!HTTPMethod(QStringLiteral("POST"), url))
        return false;
    resultData = LinesOf(Document);
    return true;
}

bool TtvnHttpSend::PostFile(const QString& url, const QString& fieldName, const QString& fileName,
                            QStringList& resultData, QString& errMsg) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EHttpError(QStringLiteral("The file \"%1\" cannot be read: %2").arg(fileName, file.errorString()));
    const QByteArray data = file.readAll();
    file.close();
    const QString boundary = MakeBoundary(2147483647u);
    // A plain THttpClient has neither this object's settings nor the larger reply limit from the
    // constructor. Document, MimeType and the request counter stay untouched, but Judge still
    // updates this object's ResultCode, ResultString and LastError once a reply comes.
    THttpClient oneShot;
    oneShot.SetProxy(QString());
    try {
        const THttpReply reply =
            oneShot.Post(url, MultipartFileBody(boundary, fieldName, fileName, data),
                         QStringLiteral("multipart/form-data; boundary=") + boundary);
        if (!Judge(reply, url)) {
            errMsg = lastError_;
            return false;
        }
        resultData = reply.Lines();
        return true;
    } catch (const EHttpError& e) {
        errMsg = e.Message();
        return false;
    }
}

void TtvnHttpSend::ConvertToAnsiandStuffInStream(QIODevice& target, const QString& text) {
    // Characters from U+0080 to U+00FF survive the reduction and take two bytes each: "é" is
    // written as C3 A9.
    target.write(Reduced(text).toUtf8());
}
