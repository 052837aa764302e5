#include "comms/hub/BandwidthRestClient.h"

#include "comms/gateways/OrderedJson.h"
#include "comms/hub/RestJson.h"
#include "components/json/JsonUtils.h"
#include "shell/support/ServiceEndpoints.h"

namespace {
QString Text(const QJsonObject& object, const char* name) { return GetJsonPairText(object, QString::fromLatin1(name)); }
}  // namespace

TBandwidthRestClient::TBandwidthRestClient() : base_(TServiceEndpoints::Current().SmsRelayRoot) {
    if (base_.isEmpty())
        throw ECommunicationsException(EndpointNotConfiguredText(QStringLiteral("SmsRelayRoot")));
}

void TBandwidthRestClient::login(const QString& userName, const QString& password) {
    try {
        Status(QStringLiteral("Authorizing..."));
        const TJsonCallResult result = JsonPost(base_ + QStringLiteral("/Authentication/Login"),
                                                TOrderedJsonObject()
                                                        .Add(QStringLiteral("username"), userName)
                                                        .Add(QStringLiteral("password"), password)
                                                        .Bytes(),
                                                QString());
        if (!result.ok)
            throw ECommunicationsException(QStringLiteral("Bandwidth Error Authenticating: %1").arg(result.text));
        const QJsonObject reply = result.Object();
        if (!reply.value(QStringLiteral("token")).isString() || !reply.value(QStringLiteral("user")).isObject())
            throw ECommunicationsException(QStringLiteral("Bandwidth Error Authenticating: %1").arg(result.text));
        token_ = reply.value(QStringLiteral("token")).toString();
        const QJsonObject user = reply.value(QStringLiteral("user")).toObject();
        user_.id = Text(user, "webUserName");
        user_.name = user_.nickName = Text(user, "clientName");
        user_.union_ = Text(user, "union");
        user_.local = Text(user, "local");
        Status(QStringLiteral("Authorized"));
    } catch (const std::exception& e) {
        throw ECommunicationsException(QStringLiteral("Bandwidth provider: Error authenticating: %1").arg(QString::fromUtf8(e.what())));
    }
}

TBandwidthServiceResponse TBandwidthRestClient::sendSms(const QString& userName, const QString& password,
                                                        const QString& numberFrom, const TCommunicationsMessage& message) {
    QStringList numbers;
    for (int i = 0; i < message.RecipientCount(); ++i) {
        const QString number = NormalizeUsPhoneNumber(message.Recipient(i).SMSPhoneNumber());
        if (!number.isEmpty())
            numbers << number;
    }
    const QString body = message.MessageBody().trimmed();
    return sendSms(userName, password, numberFrom, body.isEmpty() ? message.MessageSubject().trimmed() : body, numbers);
}

TBandwidthServiceResponse TBandwidthRestClient::sendSms(const QString& userName, const QString& password,
                                                        const QString& numberFrom, const QString& text,
                                                        const QStringList& numbers) {
    if (text.size() > 2048)
        throw ECommunicationsException(QStringLiteral("Message body must not have more than 2048 characters"));
    const QByteArray request = TOrderedJsonObject()
                                       .Add(QStringLiteral("phoneNumberFrom"), numberFrom)
                                       .Add(QStringLiteral("phoneNumbersTo"), numbers)
                                       .AddRaw(QStringLiteral("messageBody"), TTvrJsonStringParser(text.trimmed()).JsonText())
                                       .Bytes();
    login(userName, password);
    try {
        Status(QStringLiteral("Sending SMS..."));
        const TJsonCallResult result = JsonPost(base_ + QStringLiteral("/Bandwidth/SendSms"), request, token_);
        if (!result.ok)
            throw ECommunicationsException(QStringLiteral("%1 - %2").arg(result.status).arg(result.text));
        TBandwidthServiceResponse response;
        response.Reply = result.Object();
        response.TransactionHash = Text(response.Reply, "transactionHash");
        response.TransactionString = Text(response.Reply, "transactionString");
        response.TransactionDate = Text(response.Reply, "transactionDate");
        response.MessageText = Text(response.Reply, "message");
        Status(QStringLiteral("SMS Sent."));
        return response;
    } catch (const std::exception& e) {
        throw ECommunicationsException(QStringLiteral("Bandwidth provider: Error sending sms: %1").arg(QString::fromUtf8(e.what())));
    }
}
