#include "platform/http/HttpClient.h"

#include <QStringList>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t CollectBody(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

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
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

THttpClient::THttpClient() { GlobalInit(); }
THttpClient::~THttpClient() = default;

void THttpClient::SetBasicAuthentication(const QString& user, const QString& password) {
    user_ = user;
    password_ = password;
}

void THttpClient::AddHeader(const QString& name, const QString& value) { headers_.append({name, value}); }

THttpReply THttpClient::Get(const QString& url) { return Perform(url, nullptr, {}, nullptr, nullptr, nullptr); }

THttpReply THttpClient::Post(const QString& url, const QByteArray& body, const QString& contentType) {
    return Perform(url, &body, contentType, nullptr, nullptr, nullptr);
}

THttpReply THttpClient::PostFile(const QString& url, const QString& fieldName, const QString& filePath,
                                 const QString& contentType) {
    return Perform(url, nullptr, {}, &fieldName, &filePath, &contentType);
}

THttpReply THttpClient::Perform(const QString& url, const QByteArray* body, const QString& contentType,
                                const QString* fileField, const QString* filePath, const QString* fileType) {
    if (url.isEmpty())
        throw EHttpError(QStringLiteral("No address was given for the request."));
    std::unique_ptr<CURL, TCurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw EHttpError(QStringLiteral("The HTTP client could not be started."));
    CURL* h = curl.get();
    const QByteArray urlBytes = url.toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, long(timeoutSeconds_));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(timeoutSeconds_));
    const QByteArray agent = userAgent_.toUtf8();
    if (!agent.isEmpty())
        curl_easy_setopt(h, CURLOPT_USERAGENT, agent.constData());
    const QByteArray user = user_.toUtf8();
    const QByteArray password = password_.toUtf8();
    if (!user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }

    curl_slist* rawHeaders = nullptr;
    std::vector<QByteArray> headerTexts;
    for (const auto& [name, value] : headers_)
        headerTexts.push_back((name + QStringLiteral(": ") + value).toUtf8());
    if (body)
        headerTexts.push_back((QStringLiteral("Content-Type: ") + contentType).toUtf8());
    // No "Expect: 100-continue" pause before the body.
    headerTexts.push_back(QByteArrayLiteral("Expect:"));
    for (const QByteArray& text : headerTexts)
        rawHeaders = curl_slist_append(rawHeaders, text.constData());
    std::unique_ptr<curl_slist, TSlistDeleter> headers(rawHeaders);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, TMimeDeleter> mime;
    const QByteArray fieldBytes = fileField ? fileField->toUtf8() : QByteArray();
    const QByteArray pathBytes = filePath ? filePath->toLocal8Bit() : QByteArray();
    const QByteArray typeBytes = fileType ? fileType->toUtf8() : QByteArray();
    if (body) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->constData());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size()));
    } else if (fileField) {
        mime.reset(curl_mime_init(h));
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_name(part, fieldBytes.constData());
        if (curl_mime_filedata(part, pathBytes.constData()) != CURLE_OK)
            throw EHttpError(QStringLiteral("The file \"%1\" cannot be read.").arg(*filePath));
        curl_mime_type(part, typeBytes.constData());
        curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
    }

    THttpReply reply;
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply.body);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        const QString detail = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
        throw EHttpError(QStringLiteral("The request to %1 failed: %2").arg(QString::fromUtf8(urlBytes).section(u'?', 0, 0), detail));
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    reply.status = int(status);
    char* type = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        reply.contentType = QString::fromUtf8(type);
    return reply;
}
