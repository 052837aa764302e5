#include "comms/hub/MessageHubRestClient.h"

#include "comms/gateways/OrderedJson.h"
#include "comms/hub/RestJson.h"
#include "components/json/JsonUtils.h"
#include "shell/support/ServiceEndpoints.h"

#include <QJsonArray>
#include <QUrl>

namespace {
QString Text(const QJsonObject& object, const char* name) { return GetJsonPairText(object, QString::fromLatin1(name)); }
QString Str(const QString& value) { return u'"' + JsonEscape(value) + u'"'; }
QString Bool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString Array(const QStringList& jsonItems) { return u'[' + jsonItems.join(u',') + u']'; }
QString TextArray(const QStringList& values) {
    QStringList items;
    for (const QString& value : values)
        items << Str(value);
    return Array(items);
}
bool IsTrue(const QJsonObject& object, const char* name) {
    const QJsonValue value = object.value(QString::fromLatin1(name));
    return value.isBool() && value.toBool();
}
}  // namespace

QString TContactMessageDto::ToJson() const {
    QStringList fieldItems, deviceItems;
    for (const auto& field : fields)
        fieldItems << TOrderedJsonObject().Add(QStringLiteral("name"), field.name).Add(QStringLiteral("value"), field.value).Text();
    for (const auto& device : devices)
        deviceItems << TOrderedJsonObject()
                               .Add(QStringLiteral("identifier"), device.identifier)
                               .Add(QStringLiteral("token"), device.token)
                               .Text();
    return TOrderedJsonObject()
            .Add(QStringLiteral("_id"), id)
            .Add(QStringLiteral("entityId"), entityId)
            .Add(QStringLiteral("name"), name)
            .Add(QStringLiteral("description"), description)
            .Add(QStringLiteral("phone"), phone)
            .Add(QStringLiteral("cellPhone"), cellphone)
            .Add(QStringLiteral("email"), email)
            .AddRaw(QStringLiteral("approved"), Bool(approved))
            .Add(QStringLiteral("union"), union_)
            .Add(QStringLiteral("local"), local)
            .Add(QStringLiteral("contactType"), contactType)
            .Add(QStringLiteral("contactTypeId"), contactTypeId)
            .AddRaw(QStringLiteral("smsOptIn"), Bool(smsOptIn))
            .AddRaw(QStringLiteral("emailOptIn"), Bool(emailOptIn))
            .AddRaw(QStringLiteral("pushNotificationOptIn"), Bool(pushNotificationOptIn))
            .AddRaw(QStringLiteral("notifiables"), TextArray(notifiables))
            .AddRaw(QStringLiteral("fields"), Array(fieldItems))
            .AddRaw(QStringLiteral("devices"), Array(deviceItems))
            .Text();
}

std::unique_ptr<TContactMessageDto> TContactMessageDto::FromJson(const QJsonObject& object) {
    for (const char* required : {"_id", "entityId"})
        if (!object.contains(QString::fromLatin1(required)))
            throw ECommunicationsException(QStringLiteral("The hub's contact has no \"%1\".").arg(QString::fromLatin1(required)));
    auto contact = std::make_unique<TContactMessageDto>();
    contact->id = Text(object, "_id");
    contact->entityId = Text(object, "entityId");
    contact->name = Text(object, "name");
    contact->email = Text(object, "email");
    contact->cellphone = Text(object, "cellPhone");
    contact->phone = Text(object, "phone");
    contact->contactType = Text(object, "contactType");
    contact->contactTypeId = Text(object, "contactTypeId");
    contact->smsOptIn = IsTrue(object, "smsOptIn");
    contact->pushNotificationOptIn = IsTrue(object, "pushNotificationOptIn");
    contact->emailOptIn = IsTrue(object, "emailOptIn");
    contact->approved = IsTrue(object, "approved");
    for (const QJsonValue& item : object.value(QStringLiteral("devices")).toArray()) {
        const QJsonObject device = item.toObject();
        contact->devices.push_back(TDevice{Text(device, "identifier"), Text(device, "token")});
    }
    return contact;
}

QString TMessageRec::ToJson() const {
    QStringList contactItems;
    for (const auto& contact : contacts)
        contactItems << contact->ToJson();
    return TOrderedJsonObject()
            .Add(QStringLiteral("union"), union_)
            .Add(QStringLiteral("local"), local)
            .AddRaw(QStringLiteral("title"), TTvrJsonStringParser(title).JsonText())
            .AddRaw(QStringLiteral("subject"), TTvrJsonStringParser(subject).JsonText())
            .AddRaw(QStringLiteral("message"), TTvrJsonStringParser(messageBody).JsonText())
            .Add(QStringLiteral("template"), template_)
            .Add(QStringLiteral("postedAt"), QString())
            .AddRaw(QStringLiteral("contacts"), Array(contactItems))
            .AddRaw(QStringLiteral("cc"), QStringLiteral("[]"))
            .AddRaw(QStringLiteral("bcc"), QStringLiteral("[]"))
            .AddRaw(QStringLiteral("attachments"), QStringLiteral("[]"))
            .Text();
}

TMessageHubRestClient::TMessageHubRestClient(const QString& baseUrl)
    : base_(baseUrl.trimmed().isEmpty() ? TServiceEndpoints::Current().MessageHubRoot : baseUrl.trimmed()) {
    if (base_.isEmpty())
        throw ECommunicationsException(EndpointNotConfiguredText(QStringLiteral("MessageHubRoot")));
}

QString TMessageHubRestClient::BuildUrl(const QString& path) const {
    const QString url = base_ + path;
    if (OnStatus)
        OnStatus(QStringLiteral("BuldUrl: ") + url);
    return url;
}

void TMessageHubRestClient::login(const QString& userName, const QString& password) {
    const TJsonCallResult result = JsonPost(BuildUrl(QStringLiteral("/auth/login")),
                                            TOrderedJsonObject()
                                                    .Add(QStringLiteral("username"), userName)
                                                    .Add(QStringLiteral("password"), password)
                                                    .Bytes(),
                                            QString());
    const auto fail = [&] { return ECommunicationsException(QStringLiteral("Error Authenticating: %1").arg(result.text)); };
    if (!result.ok)
        throw fail();
    const QJsonObject reply = result.Object();
    const QJsonObject user = reply.value(QStringLiteral("user")).toObject();
    const QJsonObject organization = user.value(QStringLiteral("organization")).toObject();
    if (!reply.value(QStringLiteral("token")).isString() || user.isEmpty() || organization.isEmpty())
        throw fail();
    token_ = reply.value(QStringLiteral("token")).toString();
    organization_ = TOrganization{Text(organization, "_id"), Text(organization, "name"), Text(organization, "nickName"),
                                  Text(organization, "union"), Text(organization, "local")};
    user_ = TUser{Text(user, "_id"), Text(user, "name"), Text(user, "nickName"), Text(user, "email"), organization_.union_,
                  organization_.local};
    if (OnLogin)
        OnLogin();
}

std::vector<std::unique_ptr<TContactMessageDto>> TMessageHubRestClient::ListContacts(bool pendingApprovalOnly, int page,
                                                                                     int limit) {
    const QString path = pendingApprovalOnly ? QStringLiteral("/api/contact/pending-approval/list")
                                             : QStringLiteral("/api/contact/list");
    const TJsonCallResult result =
            JsonGet(BuildUrl(path + QStringLiteral("?limit=%1&page=%2").arg(limit).arg(page)), token_);
    if (!result.ok)
        throw ECommunicationsException(QStringLiteral("Error listing contacts: %1").arg(result.text));
    std::vector<std::unique_ptr<TContactMessageDto>> contacts;
    for (const QJsonValue& item : result.Object().value(QStringLiteral("objects")).toArray())
        contacts.push_back(TContactMessageDto::FromJson(item.toObject()));
    return contacts;
}

QJsonObject TMessageHubRestClient::SendMessage(const QString& senderId, const TCommunicationsMessage& message) {
    TMessageRec record;
    record.union_ = organization_.union_.trimmed();
    record.local = organization_.local.trimmed();
    record.messageBody = message.MessageBody().trimmed();
    record.subject = record.title = message.MessageSubject().trimmed();
    for (int i = 0; i < message.RecipientCount(); ++i) {
        auto contact = std::make_unique<TContactMessageDto>();
        contact->entityId = message.Recipient(i).EntityId;
        record.contacts.push_back(std::move(contact));
    }
    return SendMessage(senderId, record);
}

QJsonObject TMessageHubRestClient::SendMessage(const QString& senderId, const TMessageRec& message) {
    if (senderId.trimmed().isEmpty())
        throw ECommunicationsException(QStringLiteral("Message sender id is required to send a message."));
    const TJsonCallResult result =
            JsonPost(BuildUrl(QStringLiteral("/api/message-gateway/send/") +
                              QString::fromLatin1(QUrl::toPercentEncoding(senderId.trimmed()))),
                     message.ToJson().toUtf8(), token_);
    if (!result.ok)
        throw ECommunicationsException(QStringLiteral("Bandwidth Error Sending Message: %1").arg(result.text));
    return result.Object();
}

std::unique_ptr<TContactMessageDto> TMessageHubRestClient::UpdateContact(TContactMessageDto& contact) {
    contact.union_ = user_.union_;
    contact.local = user_.local;
    const TJsonCallResult result = JsonPost(BuildUrl(QStringLiteral("/api/public/push-notifications-app/contact")),
                                            contact.ToJson().toUtf8(), token_);
    if (!result.ok)
        throw ECommunicationsException(QStringLiteral("Error updating contact: %1").arg(result.text));
    return TContactMessageDto::FromJson(result.Object());
}
