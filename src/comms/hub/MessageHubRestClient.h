#pragma once
// The REST client of the maker's message hub, which keeps the union's contacts (members who installed
// the mobile app) and sends push notifications to them: a login for a token, the contact list page by
// page, a contact's update and the send of a message.
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsClasses.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct OSTRIVO_COMMS_EXPORT TOrganization {
    QString id, name, nickName, union_, local;
};

struct OSTRIVO_COMMS_EXPORT TUser {
    QString id, name, nickName, email, union_, local;
};

struct OSTRIVO_COMMS_EXPORT TMergeField {
    QString name, value;
};

struct OSTRIVO_COMMS_EXPORT TDevice {
    QString identifier, token;
};

class OSTRIVO_COMMS_EXPORT TContactMessageDto {
public:
    QString id, entityId;
    QStringList notifiables;
    QString name, description, phone, cellphone, email;
    bool smsOptIn = false, emailOptIn = false, pushNotificationOptIn = false;
    std::vector<TMergeField> fields;
    bool approved = false;
    std::vector<TDevice> devices;
    QString contactType, contactTypeId, union_, local;

    // The members in the hub's order.
    QString ToJson() const;
    // Raises ECommunicationsException when "_id" or "entityId" is missing.
    static std::unique_ptr<TContactMessageDto> FromJson(const QJsonObject& object);
};

struct OSTRIVO_COMMS_EXPORT TMessageRec {
    QString union_, local, title, subject, messageBody, template_, postedAtIsoDate;
    std::vector<std::unique_ptr<TContactMessageDto>> contacts;
    QStringList cc, bcc, attachments;

    // The members in the hub's order; title, subject and the body escaped to plain ASCII.
    QString ToJson() const;
};

class OSTRIVO_COMMS_EXPORT TMessageHubRestClient {
public:
    // An empty address takes the [Services] setting MessageHubRoot; raises when that is not set either.
    explicit TMessageHubRestClient(const QString& baseUrl = QString());

    const TOrganization& Organization() const { return organization_; }
    const TUser& User() const { return user_; }
    const QString& BaseUrl() const { return base_; }

    std::function<void()> OnLogin;
    std::function<void(const QString& status)> OnStatus;

    void login(const QString& userName, const QString& password);
    // Pages count from 1.
    std::vector<std::unique_ptr<TContactMessageDto>> ListContacts(bool pendingApprovalOnly, int page, int limit);
    // One contact per recipient, by its entity id.
    QJsonObject SendMessage(const QString& senderId, const TCommunicationsMessage& message);
    // Raises "Message sender id is required to send a message." for a blank id, before any request.
    QJsonObject SendMessage(const QString& senderId, const TMessageRec& message);
    std::unique_ptr<TContactMessageDto> UpdateContact(TContactMessageDto& contact);

private:
    QString BuildUrl(const QString& path) const;

    QString token_;
    TOrganization organization_;
    QString base_;
    TUser user_;
};
