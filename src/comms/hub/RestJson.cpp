#include "comms/hub/RestJson.h"

#include "components/json/JsonUtils.h"
#include "platform/http/HttpClient.h"

TTvrJsonStringParser::TTvrJsonStringParser(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case 8: out += QStringLiteral("\\b"); break;
        case 9: out += QStringLiteral("\\t"); break;
        case 10: out += QStringLiteral("\\n"); break;
        case 12: out += QStringLiteral("\\f"); break;
        case 13: out += QStringLiteral("\\r"); break;
        case u'"':
        case u'/':
        case u'\\':
            out += u'\\';
            out += c;
            break;
        default:
            if (u < 32 || u >= 128)
                out += JsonUnicodeEscape(u);
            else
                out += c;
        }
    }
    out += u'"';
    json_ = out;
}

QString NormalizeUsPhoneNumber(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits.size() == 10 ? QStringLiteral("+1") + digits : QString();
}

QJsonObject TJsonCallResult::Object() const { return StrToJsonObject(text); }

namespace {
TJsonCallResult Call(const QString& url, const QByteArray* body, const QString& token) {
    TJsonCallResult result;
    try {
        THttpClient client;
        client.AddHeader(QStringLiteral("Accept"), QStringLiteral("*/*"));
        if (!token.trimmed().isEmpty())
            client.AddHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
        const THttpReply reply = body ? client.Post(url, *body, QStringLiteral("application/json;charset=UTF-8"))
                                      : client.Get(url);
        result.status = reply.status;
        result.ok = reply.status < 300;
        result.text = QString::fromUtf8(reply.body);
    } catch (const EHttpError& e) {
        result.text = e.Message();
    }
    return result;
}
}  // namespace

TJsonCallResult JsonPost(const QString& url, const QByteArray& body, const QString& token) { return Call(url, &body, token); }

TJsonCallResult JsonGet(const QString& url, const QString& token) { return Call(url, nullptr, token); }
