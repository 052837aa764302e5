/*
 * Posts an alert as a form body to the configured address and checks the enciphered
 * acknowledgement. SendAlert builds the body through AlertBody and FormEncode, posts it, then
 * decodes and deciphers the first reply line. The shorter overload keeps the reply lines in the
 * object for ResultStrings, and SendClientAlert does the whole job with an alerter of its own.
 */
#include "shell/support/ClientAlert.h"

#include "db/crypto/HashUtils.h"
#include "platform/http/HttpClient.h"
#include "platform/settings/SecretSettings.h"
#include "shell/support/ServiceEndpoints.h"

namespace {

const char* const kUserAgent = "Mozilla/4.0+(compatible;+MSIE+6.0;+Windows+NT+5.1;+SV1)";

// "%" and "+" must stay out of this set: FormDecode gives them a meaning, so they have to be
// escaped when they occur in a value.
bool StaysAsItIs(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           QByteArrayView("!$'()*-.@_").contains(c);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // No digit has this value, so FormDecode can test for it before it combines two digits.
    return -1;
}

QString FirewallMessage(const QString& appName, const QString& detail) {
    return appName +
           QStringLiteral(" (a Tessaline application) cannot send a message to Tessaline Servers to pass a message about "
                          "your application.  If you have a firewall, please allow this application to communicate "
                          "with the internet.") +
           u'\r' + QStringLiteral("The specific error message is: ") + detail;
}

}  // namespace

QByteArray FormEncode(const QString& value) {
    static const char* const hex = "0123456789abcdef";
    QByteArray out;
    for (const char c : value.toLatin1()) {
        if (StaysAsItIs(c))
            out += c;
        else if (c == ' ')
            out += '+';
        else {
            // char may be signed, and a byte from 0x80 up would then give a negative index. "é" is
            // byte 0xE9 and becomes "%e9".
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

QString FormDecode(const QByteArray& text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+')
            out += ' ';
        else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%2b" gives 2 * 16 + 11 = 43, a plus sign. A "%" without two hexadecimal digits
            // after it is kept as it stands, so "50%" stays "50%".
            out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else
            out += c;
    }
    return QString::fromLatin1(out);
}

QByteArray TTVNAlerter::AlertBody(const QString& code, const QString& subCode, const QString& data,
                                  const QDateTime& localTime) const {
    const QString valid = EncryptWithAppKey(TSecretSettings::Value(QStringLiteral("ClientAlertValidation")));
    // An array keeps the fields in the order written; a map would sort them by name.
    const std::pair<const char*, QString> fields[] = {
        {"Local_Time", localTime.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"))},
        {"Union_Code", UnionCode},
        {"Local_Code", Localcode},
        {"App_Name", AppName},
        {"Client_Alert_Code", code},
        {"Client_Alert_Sub_Code", subCode},
        {"Valid", valid},
        {"Client_Alert_Data", data},
    };
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += name;
        body += '=';
        body += FormEncode(value);
    }
    return body;
}

void TTVNAlerter::SendAlert(const QString& code, const QString& subCode, const QString& data, QStringList& replyLines) {
    // The outer try covers the missing address, the transfer and the acknowledgement alike, so
    // callers have one exception type to catch for them.
    try {
        const QString url = TServiceEndpoints::Current().AlertUrl;
        if (url.isEmpty())
            throw std::runtime_error(EndpointNotConfiguredText(QStringLiteral("AlertUrl")).toStdString());
        THttpClient http;
        http.SetUserAgent(QString::fromLatin1(kUserAgent));
        http.SetMaxReplyBytes(64 * 1024);  // an acknowledgement line
        const THttpReply reply = http.Post(url, AlertBody(code, subCode, data, QDateTime::currentDateTime()),
                                           QStringLiteral("application/x-www-form-urlencoded"));
        QString acknowledgement;
        // Whether the line is missing, or decoding or deciphering throws, the caller sees the one
        // message below; "empty reply" does not get out.
        try {
            const QStringList lines = reply.Lines();
            if (lines.isEmpty())
                throw std::runtime_error("empty reply");
            acknowledgement = DecryptWithAppKey(FormDecode(lines.first().trimmed().toLatin1()));
        } catch (const std::exception&) {
            throw std::runtime_error("Acknowledgement (decryption) failure from host.");
        }
        // Filled before the check, so the caller can read the host's answer even when it is
        // refused. An earlier failure leaves the list untouched.
        replyLines = acknowledgement.split(u'\n');
        if (!acknowledgement.contains(QLatin1String("GOT IT")))
            throw std::runtime_error("Acknowledgement failure from host.");
    } catch (const std::exception& e) {
        throw EClientAlertError(FirewallMessage(AppName, QString::fromUtf8(e.what())));
    }
}

void TTVNAlerter::SendAlert(const QString& code, const QString& subCode, const QString& data) {
    // A send that fails early does not touch the list, so the lines of the previous alert would
    // otherwise remain.
    resultStrings_.clear();
    SendAlert(code, subCode, data, resultStrings_);
}

void SendClientAlert(const QString& appName, const QString& localCode, const QString& unionCode, const QString& code,
                     const QString& subCode, const QString& data, QStringList* replyLines) {
    TTVNAlerter alerter;
    alerter.AppName = appName;
    alerter.Localcode = localCode;
    alerter.UnionCode = unionCode;
    // Without a list from the caller the reply goes into the local alerter and is lost with it.
    if (replyLines)
        alerter.SendAlert(code, subCode, data, *replyLines);
    else
        alerter.SendAlert(code, subCode, data);
}
