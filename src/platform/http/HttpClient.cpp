/*
 * Sends HTTP requests through libcurl and returns status, headers of interest and body as a
 * THttpReply. The setters only store settings on the client; Get, Post, Send and PostFile all end
 * in Perform, which makes a fresh curl handle, applies those settings, runs the transfer and
 * blocks until it ends. Before anything is sent, Perform looks for a sign-in or credential in the
 * settings, address, headers and body, and refuses to send one over anything but https. Callbacks
 * fill the reply and report progress during the transfer. Failures are thrown as EHttpError, while
 * an HTTP error status is an ordinary reply.
 */
#include "platform/http/HttpClient.h"

#include "platform/http/TrustedAuthorities.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>
#include <QUrl>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

// libcurl's global set-up has to run before the first handle is made; call_once keeps clients
// built on several threads from running it twice or at the same time.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lives on Perform's stack for one transfer. `exceeded` lets Perform tell a reply over the cap
// from other write errors, which libcurl reports with the same code.
struct TBodySink {
    QByteArray* body;
    qint64 limit;
    bool exceeded = false;
};

// A reply past the caller's cap stops the transfer (libcurl takes a short count as a write error).
size_t CollectBody(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<TBodySink*>(target);
    const qint64 bytes = qint64(size * count);
    // The test comes before the append, so the body never outgrows the limit. With a limit of 100
    // and 90 bytes held, a chunk of 10 is taken, while one of 20 is dropped whole and ends the
    // transfer.
    if (sink->body->size() + bytes > sink->limit) {
        sink->exceeded = true;
        return 0;
    }
    sink->body->append(data, qsizetype(bytes));
    return size * count;
}

// Keeps the reason phrase of the last status line (a redirect or "100 Continue" comes before the final one).
size_t CollectStatusLine(char* data, size_t size, size_t count, void* target) {
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    // libcurl calls this once for each header line, so the other headers pass through here unused.
    // Each new status line overwrites the one before it.
    if (line.startsWith("HTTP/")) {
        // For "HTTP/1.1 404 Not Found" the search starts at 9, finds the space at 12 and keeps
        // "Not Found" from 13 on. "HTTP/2 200" has only two parts and gives an empty text.
        const QList<QByteArray> parts = line.split(' ');
        *static_cast<QString*>(target) = parts.size() > 2 ? QString::fromLatin1(line.mid(line.indexOf(' ', parts[0].size() + 1) + 1)).trimmed()
                                                          : QString();
    }
    // The full count must be returned for every line, as a smaller one would make libcurl abort
    // the transfer.
    return size * count;
}

// A zero character counts too: libcurl takes C strings, so the text would end there without
// notice.
bool HasLineBreak(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

// The message names the place but does not repeat the text, which may be a secret such as a token.
void RefuseLineBreak(const QString& what, const QString& text) {
    if (HasLineBreak(text))
        throw EHttpError(QStringLiteral("The %1 holds a line break, which would start another header; the request "
                                        "is not sent.")
                             .arg(what));
}

// A name under which requests carry a secret: a header, a query parameter or a body field. The
// names the services use and the words such names are made of.
bool IsCredentialName(const QString& name) {
    // Case and dashes are levelled first, so that "X-Api-Key" becomes "x_api_key" and matches
    // "api_key" below.
    QString n = name.trimmed().toLower();
    n.replace(u'-', u'_');
    // These short words count only as the whole name: "key" is a credential, but "keyword" and
    // "monkey" are not.
    static const QStringList exact = {QStringLiteral("authorization"), QStringLiteral("proxy_authorization"),
                                      QStringLiteral("cookie"),        QStringLiteral("key"),
                                      QStringLiteral("auth"),          QStringLiteral("pass"),
                                      QStringLiteral("pwd"),           QStringLiteral("passwd")};
    // These count anywhere in the name. The underscore in "auth_" and "_auth" keeps "author" from
    // matching.
    static const QStringList parts = {QStringLiteral("token"), QStringLiteral("secret"), QStringLiteral("password"),
                                      QStringLiteral("apikey"), QStringLiteral("api_key"), QStringLiteral("auth_"),
                                      QStringLiteral("_auth"), QStringLiteral("credential")};
    if (exact.contains(n))
        return true;
    for (const QString& part : parts)
        if (n.contains(part))
            return true;
    return false;
}

bool JsonHoldsCredential(const QJsonValue& value, int depth = 0) {
    if (depth > 32)
        return false;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // A field that is null or an empty string carries nothing and does not count, but any
        // other value under such a name does, a number or an object included. Values under other
        // names are searched in turn.
        for (auto it = object.begin(); it != object.end(); ++it)
            if ((IsCredentialName(it.key()) && !it.value().isNull() && it.value() != QJsonValue(QString())) ||
                JsonHoldsCredential(it.value(), depth + 1))
                return true;
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            if (JsonHoldsCredential(item, depth + 1))
                return true;
    }
    return false;
}

// A JSON or form body with a field named as a credential.
bool BodyHoldsCredential(const QByteArray& body, const QString& contentType) {
    const QString type = contentType.toLower();
    if (type.contains(QLatin1String("x-www-form-urlencoded"))) {
        for (const QByteArray& pair : body.split('&')) {
            const qsizetype equals = pair.indexOf('=');
            // A pair without "=" or with nothing after it has no value to protect, so "token="
            // alone does not count.
            if (equals < 0 || equals + 1 == pair.size())
                continue;
            // The plus signs are turned into blanks before the percent codes are decoded, so that
            // a "%2B" stays a real plus. "api%5Fkey=x1" gives the name "api_key" and is found.
            const QByteArray name = QByteArray::fromPercentEncoding(pair.left(equals).replace('+', ' '));
            if (IsCredentialName(QString::fromUtf8(name)))
                return true;
        }
        return false;
    }
    const QByteArray trimmed = body.trimmed();
    // The body is looked at as JSON when its type says so or when it opens like JSON, so a JSON
    // body sent under another content type is still searched.
    if (!type.contains(QLatin1String("json")) && !trimmed.startsWith('{') && !trimmed.startsWith('['))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(trimmed);
    // A text that does not parse gives an empty array here, and so counts as holding no
    // credential.
    return JsonHoldsCredential(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
}

// Shared by all clients of the process; read or write it only while holding DefaultCaMutex().
QString& DefaultCaFile() {
    static QString file;
    return file;
}
std::mutex& DefaultCaMutex() {
    static std::mutex mutex;
    return mutex;
}

struct TProgressState {
    const THttpTransferHooks* hooks;
    CURL* handle;
    bool connected = false;
    // Starts at -1 so that a first report of 0 bytes sent still differs from it and is passed on.
    curl_off_t lastSent = -1;
};

int ReportProgress(void* target, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded) {
    auto* state = static_cast<TProgressState*>(target);
    // libcurl calls this many times in a transfer. The connect time stays 0 until the connection
    // stands, so the first value above 0 marks that moment and the flag keeps the hook from being
    // called again.
    if (!state->connected) {
        curl_off_t connectTime = 0;
        if (curl_easy_getinfo(state->handle, CURLINFO_CONNECT_TIME_T, &connectTime) == CURLE_OK && connectTime > 0) {
            state->connected = true;
            if (state->hooks->connected)
                state->hooks->connected();
        }
    }
    // Only a changed count is reported. For an upload of 500 bytes the hook gets (500, 0) first; a
    // request without a body has both numbers at 0 and reports nothing.
    if (state->hooks->uploadProgress && uploaded != state->lastSent && (uploaded > 0 || uploadTotal > 0)) {
        state->lastSent = uploaded;
        state->hooks->uploadProgress(qint64(uploadTotal), qint64(uploaded));
    }
    // Any other value would make libcurl abort the transfer.
    return 0;
}

// This and the two deleters below let unique_ptr free what libcurl allocated, which matters
// because Perform can throw at many points.
struct TCurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct TSlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct TMimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

}  // namespace

QStringList THttpReply::Lines() const {
    QString text = QString::fromUtf8(body);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // Drops the empty piece that a final line break leaves: "a\r\nb\r\n" gives "a" and "b", and an
    // empty body gives no lines. Only one is dropped, so a blank line before the end is kept.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

THttpClient::THttpClient() { GlobalInit(); }
THttpClient::~THttpClient() = default;

void THttpClient::SetUserAgent(const QString& agent) {
    RefuseLineBreak(QStringLiteral("user agent"), agent);
    userAgent_ = agent;
}

// Nothing is checked here: Perform refuses a sign-in without https, and uses the password only
// when the user name is not empty.
void THttpClient::SetBasicAuthentication(const QString& user, const QString& password) {
    user_ = user;
    password_ = password;
}

void THttpClient::AddHeader(const QString& name, const QString& value) {
    // Perform joins name and value with ": ", so a colon inside the name would move the point
    // where the value begins.
    if (name.trimmed().isEmpty() || name.contains(u':'))
        throw EHttpError(QStringLiteral("\"%1\" is no header name; the request is not sent.").arg(name));
    RefuseLineBreak(QStringLiteral("header \"%1\"").arg(name), name + value);
    // Headers stay with the client and go out with each later request; adding a name twice sends
    // two lines.
    headers_.append({name, value});
}

void THttpClient::SetMaxReplyBytes(qint64 bytes) {
    if (bytes < 1)
        throw EHttpError(QStringLiteral("A reply cap of %1 bytes takes no reply at all.").arg(bytes));
    maxReplyBytes_ = bytes;
}

// Perform reads this for each request, so a change also reaches existing clients that have no file
// of their own.
void THttpClient::SetDefaultCertificateAuthorities(const QString& pemFile) {
    std::lock_guard lock(DefaultCaMutex());
    DefaultCaFile() = pemFile;
}

void THttpClient::SetProxy(const QString& hostAndPort, const QString& bypass) {
    RefuseLineBreak(QStringLiteral("proxy"), hostAndPort + bypass);
    // Storing even an empty text gives the optional a value, which Perform treats differently from
    // a proxy that was never set: the first turns proxies off, the second leaves the choice to
    // libcurl.
    proxy_ = hostAndPort;
    proxyBypass_ = bypass;
}

THttpReply THttpClient::Get(const QString& url) { return Perform(url, nullptr, {}, nullptr, nullptr, nullptr); }

THttpReply THttpClient::Post(const QString& url, const QByteArray& body, const QString& contentType) {
    return Perform(url, &body, contentType, nullptr, nullptr, nullptr);
}

THttpReply THttpClient::Send(const QString& verb, const QString& url, const QByteArray* body, const QString& contentType) {
    // Capitals only, because the verb goes into the request line as given: "PUT" passes, "put" and
    // an empty verb are refused.
    static const QRegularExpression word(QStringLiteral("^[A-Z]+$"));
    if (!word.match(verb).hasMatch())
        throw EHttpError(QStringLiteral("\"%1\" is no HTTP verb; nothing was sent.").arg(verb));
    return Perform(url, body, contentType, nullptr, nullptr, nullptr, verb);
}

THttpReply THttpClient::PostFile(const QString& url, const QString& fieldName, const QString& filePath,
                                 const QString& contentType) {
    // The three pointers go together: Perform picks the upload form by `fileField` and then reads
    // the path, so neither may be null without the other.
    return Perform(url, nullptr, {}, &fieldName, &filePath, &contentType);
}

THttpReply THttpClient::Perform(const QString& url, const QByteArray* body, const QString& contentType,
                                const QString* fileField, const QString* filePath, const QString* fileType,
                                const QString& verb) {
    if (url.isEmpty())
        throw EHttpError(QStringLiteral("No address was given for the request."));
    std::unique_ptr<CURL, TCurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw EHttpError(QStringLiteral("The HTTP client could not be started."));
    CURL* h = curl.get();
    const QUrl parsed(url);
    // The address as messages name it: without its query, and without a sign-in written into it.
    const QString address = parsed.isValid() ? parsed.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)
                                             : url.section(u'?', 0, 0);
    // A sign-in in the clear would give the password to anyone on the way.
    const bool signedIn = !user_.isEmpty() || !parsed.userInfo().isEmpty();
    const bool https = url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    if (signedIn && !https)
        throw EHttpError(QStringLiteral("The sign-in for %1 is sent over https only; the address does not begin with "
                                        "https://, so nothing was sent.")
                             .arg(address));
    // So would any other credential: a token or key in a header, the address or the body.
    QString credential;
    // Here and below the first find wins, and only its name goes into the message, never its
    // value. A header with a blank value does not count.
    for (const auto& [name, value] : headers_)
        if (credential.isEmpty() && IsCredentialName(name) && !value.trimmed().isEmpty())
            credential = QStringLiteral("the header \"%1\"").arg(name);
    for (const auto& [name, value] : QUrlQuery(parsed).queryItems())
        if (credential.isEmpty() && IsCredentialName(name) && !value.isEmpty())
            credential = QStringLiteral("the parameter \"%1\" of the address").arg(name);
    if (credential.isEmpty() && body && BodyHoldsCredential(*body, contentType))
        credential = QStringLiteral("a field of the body");
    // This flag makes the request count as carrying a credential even when none of the searches by
    // name found one.
    if (credential.isEmpty() && carriesCredentials_)
        credential = QStringLiteral("the request");
    if (!credential.isEmpty() && !https)
        throw EHttpError(QStringLiteral("A credential (%1) for %2 is sent over https only; the address does not begin "
                                        "with https://, so nothing was sent.")
                             .arg(credential, address));
    // From here on a request with a sign-in or credential is known to go to an https address; the
    // flag narrows the protocols allowed below to match.
    const bool secure = signedIn || !credential.isEmpty();
    // The content types come in as arguments and do not pass through AddHeader, so they are
    // checked here before they become part of a header.
    RefuseLineBreak(QStringLiteral("content type"), contentType);
    if (fileType)
        RefuseLineBreak(QStringLiteral("content type"), *fileType);

    // Each check and limit must be in force, or the request is not made.
    const auto require = [&](CURLcode code, const char* what) {
        // Without this test a refused option would be ignored and the transfer would run with
        // libcurl's default in its place.
        if (code != CURLE_OK)
            throw EHttpError(QStringLiteral("The HTTP client could not set %1 (%2); the request to %3 was not sent.")
                                 .arg(QString::fromLatin1(what), QString::fromUtf8(curl_easy_strerror(code)), address));
    };
    const QByteArray urlBytes = url.toUtf8();
    require(curl_easy_setopt(h, CURLOPT_URL, urlBytes.constData()), "the address");
    require(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, secure ? "https" : "http,https"), "the protocols allowed");
    // Holds for every request: one that began with plain http may be redirected to https, but none
    // is followed to plain http.
    require(curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https"), "the protocols allowed on a redirect");
    require(curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L), "redirects");
    require(curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L), "the redirect limit");
    require(curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L), "the certificate check");
    // The value 2 asks that the certificate be issued for the host in the address; the option
    // above only checks who signed it.
    require(curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L), "the host name check");
    require(curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2)), "TLS 1.2 or later");
    // The client's own file goes before the process-wide one. The lock covers just the copy, so no
    // thread waits on it during a transfer.
    QString caFile = caFile_;
    if (caFile.isEmpty()) {
        std::lock_guard lock(DefaultCaMutex());
        caFile = DefaultCaFile();
    }
    const TTrustedAuthorities trusted = TrustedAuthorities(caFile);
    // An empty file or folder sets nothing, which leaves libcurl's built-in choice in place.
    if (!trusted.file.isEmpty())
        require(curl_easy_setopt(h, CURLOPT_CAINFO, trusted.file.constData()), "the certificate authorities");
    if (!trusted.folder.isEmpty())
        require(curl_easy_setopt(h, CURLOPT_CAPATH, trusted.folder.constData()), "the certificate authorities' folder");
    // On Unix libcurl may otherwise time name lookups with a signal, which does not go with a
    // program of several threads.
    require(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L), "signal-free time-outs");
    // This limit covers the whole transfer, from the name lookup to the last byte of the reply, so
    // a large upload over a slow line needs a longer one. The connect limit below uses the same
    // number of seconds.
    require(curl_easy_setopt(h, CURLOPT_TIMEOUT, long(timeoutSeconds_)), "the time-out");
    require(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(timeoutSeconds_)), "the connect time-out");
    // Lets libcurl refuse a reply by its announced length before reading the body; CollectBody
    // enforces the same cap on replies that announce none.
    require(curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxReplyBytes_)), "the reply size limit");
    const QByteArray proxyBytes = proxy_.value_or(QString()).toUtf8();
    const QByteArray bypassBytes = proxyBypass_.toUtf8();
    if (proxy_) {
        // An empty text turns the proxy off, the environment's included.
        require(curl_easy_setopt(h, CURLOPT_PROXY, proxyBytes.constData()), "the proxy");
        require(curl_easy_setopt(h, CURLOPT_NOPROXY, bypassBytes.isEmpty() ? nullptr : bypassBytes.constData()),
                "the proxy's exceptions");
    }
    const QByteArray agent = userAgent_.toUtf8();
    if (!agent.isEmpty())
        curl_easy_setopt(h, CURLOPT_USERAGENT, agent.constData());
    const QByteArray user = user_.toUtf8();
    const QByteArray password = password_.toUtf8();
    // Basic sign-in sends the password merely encoded, not encrypted, which is why the https check
    // above has to come first.
    if (!user.isEmpty()) {
        require(curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC)), "the sign-in");
        require(curl_easy_setopt(h, CURLOPT_USERNAME, user.constData()), "the sign-in");
        require(curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData()), "the sign-in");
    }

    curl_slist* rawHeaders = nullptr;
    std::vector<QByteArray> headerTexts;
    for (const auto& [name, value] : headers_)
        headerTexts.push_back((name + QStringLiteral(": ") + value).toUtf8());
    if (body)
        headerTexts.push_back((QStringLiteral("Content-Type: ") + contentType).toUtf8());
    // No "Expect: 100-continue" pause before the body.
    headerTexts.push_back(QByteArrayLiteral("Expect:"));
    // curl_slist_append copies each text, but the list itself is not copied by the handle, so
    // `headers` must live until the transfer is over.
    for (const QByteArray& text : headerTexts)
        rawHeaders = curl_slist_append(rawHeaders, text.constData());
    std::unique_ptr<curl_slist, TSlistDeleter> headers(rawHeaders);
    require(curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get()), "the request headers");

    std::unique_ptr<curl_mime, TMimeDeleter> mime;
    const QByteArray fieldBytes = fileField ? fileField->toUtf8() : QByteArray();
    // The path is in the system's local encoding because libcurl opens the file by that name;
    // field name and type are sent to the server and go as UTF-8.
    const QByteArray pathBytes = filePath ? filePath->toLocal8Bit() : QByteArray();
    const QByteArray typeBytes = fileType ? fileType->toUtf8() : QByteArray();
    // A body that is present but empty still makes a POST; with neither body nor file the request
    // stays a GET.
    if (body) {
        require(curl_easy_setopt(h, CURLOPT_POST, 1L), "the request body");
        // The size is given outright because libcurl would otherwise measure the body as a C
        // string and stop at its first zero byte.
        require(curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size())), "the request body");
        // libcurl keeps only the pointer here, so the caller's `body` must stay unchanged until
        // Perform returns.
        require(curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->constData()), "the request body");
    } else if (fileField) {
        // The parts are read during the transfer, the file included, so `mime` has to outlive
        // curl_easy_perform.
        mime.reset(curl_mime_init(h));
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_name(part, fieldBytes.constData());
        if (curl_mime_filedata(part, pathBytes.constData()) != CURLE_OK)
            throw EHttpError(QStringLiteral("The file \"%1\" cannot be read.").arg(*filePath));
        curl_mime_type(part, typeBytes.constData());
        require(curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get()), "the request body");
    }

    // Replaces only the word in the request line: "PUT" with a body is still transferred the way a
    // POST is. An empty verb keeps the method that follows from the options above.
    const QByteArray verbBytes = verb.toLatin1();
    if (!verbBytes.isEmpty())
        require(curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, verbBytes.constData()), "the request verb");

    THttpReply reply;
    TBodySink sink{&reply.body, maxReplyBytes_};
    require(curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CollectBody), "the reply reader");
    require(curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink), "the reply reader");
    require(curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &CollectStatusLine), "the reply reader");
    require(curl_easy_setopt(h, CURLOPT_HEADERDATA, &reply.statusText), "the reply reader");
    TProgressState progress{&hooks_, h};
    // libcurl does not call a progress function unless NOPROGRESS is 0, so without hooks the
    // callback is not installed at all.
    if (hooks_.connected || hooks_.uploadProgress) {
        require(curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &ReportProgress), "the progress report");
        require(curl_easy_setopt(h, CURLOPT_XFERINFODATA, &progress), "the progress report");
        require(curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L), "the progress report");
    }
    // Cleared first, so that a first character other than zero shows that libcurl wrote a detail;
    // otherwise the general text of the code is used.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode code = curl_easy_perform(h);
    // Must come before the general test: a stop by CollectBody arrives as a plain write error, and
    // the message would not mention the size.
    if (sink.exceeded || code == CURLE_FILESIZE_EXCEEDED)
        throw EHttpError(QStringLiteral("The reply from %1 is larger than the %2 bytes this request takes; it was not "
                                        "read.")
                             .arg(address)
                             .arg(maxReplyBytes_));
    if (code != CURLE_OK) {
        const QString detail = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
        // The part of the reply that had arrived goes along with the error.
        throw EHttpError(QStringLiteral("The request to %1 failed: %2").arg(address, detail), reply.body);
    }
    // Codes such as 404 or 500 end up here too, since libcurl counts them as completed transfers;
    // the caller has to look at `status`.
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    reply.status = int(status);
    // The text belongs to the handle and goes away with it, so it is copied into the reply. It is
    // null when the server sent no content type.
    char* type = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        reply.contentType = QString::fromUtf8(type);
    return reply;
}
