#include "comms/lists/ExternalEmailProvider.h"

#include "components/json/JsonUtils.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/http/HttpClient.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kSecret = QStringLiteral("(secret)");

// Calls the end event however the request ends.
struct TRequestFrame {
    explicit TRequestFrame(TEmailProvider& provider) : provider_(provider) {
        if (provider_.OnRequestStart)
            provider_.OnRequestStart();
    }
    ~TRequestFrame() {
        if (provider_.OnRequestEnd) {
            try {
                provider_.OnRequestEnd();
            } catch (...) {
            }
        }
    }
    TEmailProvider& provider_;
};

}  // namespace

TEmailProvider::TEmailProvider() : http_(std::make_unique<THttpClient>()) {}

TEmailProvider::~TEmailProvider() = default;

void TEmailProvider::ClearListsByArray(const QJsonArray&) {}
QString TEmailProvider::GetContactEmail(const QJsonObject&) { return {}; }
int TEmailProvider::GetContactMemberTableID(const QJsonObject&) { return -1; }
QString TEmailProvider::EmailJson(const QString&) { return {}; }
QString TEmailProvider::CustomFieldJson(const QString&) { return {}; }
bool TEmailProvider::FindMemberFields(TDataSet&, TEmailMemberFields&) { return false; }
bool TEmailProvider::FindUpdateFields(TDataSet&, TEmailUpdateFields&) { return false; }
QString TEmailProvider::BuildUrl(const QString&) { return {}; }
void TEmailProvider::GetContactLists(TClientDataSet&) {}
void TEmailProvider::GetMembersInList(const QString&, TClientDataSet&) {}
void TEmailProvider::GetAllMembers(TClientDataSet&, const TProgress&) {}
void TEmailProvider::ClearList(const QString&) {}
void TEmailProvider::ClearLists(const QStringList&) {}
void TEmailProvider::RemoveFromList(const QString&, const QStringList&, const TProgress&) {}
void TEmailProvider::UpdateList(const QString&, TDataSet&) {}

QJsonObject TEmailProvider::CheckImportContactStatus(const QString&) {
    throw EEmailProviderError(QStringLiteral("CheckImportContactStatus: Not Implemented"));
}

QJsonObject TEmailProvider::CreateList(const QString&) {
    throw EEmailProviderError(QStringLiteral("CreateList: Not Implemented"));
}

QString TEmailProvider::Masked(const QString& text) const {
    static const QRegularExpression apiKeyParameter(QStringLiteral("(api_key=)[^&\\s\"]*"),
                                                    QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(apiKeyParameter, QStringLiteral("\\1") + kSecret);
    for (const QString& secret : {APIKey, AccessToken})
        if (!secret.isEmpty())
            masked.replace(secret, kSecret);
    return masked;
}

void TEmailProvider::DoStatus(const QString& text) {
    if (OnStatus)
        OnStatus(Masked(text));
}

void TEmailProvider::LogRequest(const QString& text) {
    if (IsLogAllRequests)
        DoStatus(text);
}

void TEmailProvider::LogReply(const QString& title, const QByteArray& reply) {
    DoStatus(QString());
    DoStatus(QStringLiteral("********** %1 **********").arg(title));
    DoStatus(QString::fromUtf8(reply));
    DoStatus(QStringLiteral("*******************************************"));
}

THttpClient& TEmailProvider::PrepareClient(THttpClient& client, const QString&) {
    client.ClearHeaders();
    client.AddHeader(QStringLiteral("Accept"), QStringLiteral("*/*"));
    if (!AccessToken.trimmed().isEmpty())
        client.AddHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + AccessToken.trimmed());
    return client;
}

TEmailProviderReply TEmailProvider::Perform(THttpClient& client, const QString& verb, const QString& url,
                                            const QString& logName, const QByteArray* body) {
    THttpReply reply;
    try {
        reply = verb == QLatin1String("GET") ? client.Get(url)
                                              : client.Send(verb, url, body, QStringLiteral("application/json"));
    } catch (const EHttpError& e) {
        throw EEmailProviderError(QStringLiteral("Cannot connect to Provider: ") + Masked(e.Message()));
    }
    const QString statusText = (QString::number(reply.status) + u' ' + reply.statusText).trimmed();
    if (!reply.body.isEmpty() || verb == QLatin1String("GET"))
        LogRequest(QStringLiteral("Response(%1) | %2 | %3 | Last Error: %4")
                           .arg(statusText, logName, QString::fromUtf8(reply.body), QString()));
    if (reply.status >= 400 || reply.status < 100)
        throw EEmailProviderError(QStringLiteral("The provider answered %1 to %2: %3")
                                          .arg(statusText, Masked(verb + u' ' + logName), Masked(QString::fromUtf8(reply.body))),
                                  reply.status, reply.body);
    return TEmailProviderReply{reply.status, statusText, reply.body};
}

QByteArray TEmailProvider::RequestGet(const QString& path, const QString& query, int* status) {
    TRequestFrame frame(*this);
    LogRequest(QStringLiteral("Request - %1 : %2").arg(path, query));
    QString url = BuildUrl(path);
    if (!query.isEmpty())
        url += (url.contains(u'?') ? u'&' : u'?') + query;
    THttpClient client;
    const TEmailProviderReply reply =
            Perform(PrepareClient(client, QStringLiteral("application/json")), QStringLiteral("GET"), url, path, nullptr);
    if (status)
        *status = reply.status;
    return reply.body;
}

TEmailProviderReply TEmailProvider::RequestSend(const QString& url, const QString& verb, QByteArray* body) {
    TRequestFrame frame(*this);
    LogRequest(QStringLiteral("Request | %1 | %2").arg(url, body ? QString::fromUtf8(*body) : QString()));
    THttpClient client;
    const QByteArray sent = body ? *body : QByteArray();
    TEmailProviderReply reply = Perform(PrepareClient(client, QStringLiteral("application/json")), verb, url, url,
                                        body ? &sent : nullptr);
    if (body && !reply.body.isEmpty())
        *body = reply.body;
    return reply;
}

QJsonObject ProviderReplyObject(const QByteArray& text, const QString& what) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw EEmailProviderError(QStringLiteral("The provider's reply to %1 is not a JSON object: %2")
                                          .arg(what, QString::fromUtf8(text.left(500))));
    return document.object();
}

QString JsonQuoted(const QString& text) { return u'"' + JsonEscape(text) + u'"'; }

QString ProviderPathSegment(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }
