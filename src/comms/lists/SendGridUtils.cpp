#include "comms/lists/SendGridUtils.h"

#include "comms/lists/EmailProviderJson.h"
#include "components/json/JsonUtils.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "shell/support/ServiceEndpoints.h"

#include <QJsonDocument>
#include <QSet>
#include <QUrl>

namespace {

QString Text(const QJsonObject& object, const char* name) { return GetJsonPairText(object, QString::fromLatin1(name)); }

// The member key's name without regard to case or underscores.
bool IsMemberKeyName(const QString& name) { return name.toLower().remove(u'_') == QLatin1String("membertableid"); }

QString QuotedIfNeeded(const QString& id) {
    if (!id.contains(u' ') && !id.contains(u',') && !id.contains(u'"'))
        return id;
    QString quoted = id;
    return u'"' + quoted.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

}  // namespace

QString EncodedIdList(const QStringList& ids) {
    QStringList parts;
    for (const QString& id : ids)
        parts << QuotedIfNeeded(id);
    QString encoded;
    for (const char byte : parts.join(u',').toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~')
            encoded += QChar(c);
        else if (c == ' ')
            encoded += u'+';
        else
            encoded += QStringLiteral("%%1").arg(int(c), 2, 16, QLatin1Char('0'));
    }
    return encoded;
}

bool FindProviderMemberFields(TDataSet& members, TEmailMemberFields& f) {
    f.Id = members.FindField(QStringLiteral("id"));
    f.MemberTableID = members.FindField(QStringLiteral("Member_Table_ID"));
    f.ListID = members.FindField(QStringLiteral("LIST_ID"));
    f.EmailAddress = members.FindField(QStringLiteral("EMAIL_ADDRESS"));
    f.LastName = members.FindField(QStringLiteral("LAST_NAME"));
    f.FirstName = members.FindField(QStringLiteral("FIRST_NAME"));
    return f.Id && f.MemberTableID && f.ListID && f.EmailAddress && f.LastName && f.FirstName;
}

bool FindProviderUpdateFields(TDataSet& updates, TEmailUpdateFields& f) {
    f.EmailAddress = updates.FindField(QStringLiteral("EmailAddress"));
    f.FirstName = updates.FindField(QStringLiteral("FirstName"));
    f.LastName = updates.FindField(QStringLiteral("LastName"));
    f.MemberTableID = updates.FindField(QStringLiteral("MemberTableID"));
    return f.EmailAddress && f.FirstName && f.LastName && f.MemberTableID;
}

QString NextPageQuery(const QString& nextLink) {
    const int at = nextLink.indexOf(QLatin1String("next="));
    return at < 0 ? QString() : nextLink.mid(at);
}

TSendGridHelper::TSendGridHelper(const QString& accessToken, const QString& apiRoot)
    : root_(apiRoot.trimmed().isEmpty() ? TServiceEndpoints::Current().SendGridApiRoot : apiRoot.trimmed()) {
    AccessToken = accessToken;
    if (root_.isEmpty())
        throw EEmailProviderError(EndpointNotConfiguredText(QStringLiteral("SendGridApiRoot")));
    while (root_.endsWith(u'/'))
        root_.chop(1);
    ReadMemberKeyField();
}

void TSendGridHelper::ReadMemberKeyField() {
    const QJsonObject reply = ProviderReplyObject(RequestGet(QStringLiteral("field_definitions")), QStringLiteral("field_definitions"));
    for (const QJsonValue& item : reply.value(QStringLiteral("custom_fields")).toArray()) {
        const QString name = Text(item.toObject(), "name").toLower();
        if (name == QLatin1String("membertableid") || name == QLatin1String("member_table_id")) {
            MTIDField = Text(item.toObject(), "id");
            return;
        }
    }
    throw EEmailProviderError(
            QStringLiteral("Please login to sendgrid admin panel and create a custom field called: member_table_id"));
}

QString TSendGridHelper::GetContactEmail(const QJsonObject& contact) {
    const QJsonArray addresses = contact.value(QStringLiteral("email_addresses")).toArray();
    return addresses.isEmpty() ? QString() : Text(addresses.first().toObject(), "email_address");
}

int TSendGridHelper::GetContactMemberTableID(const QJsonObject& contact) {
    const QJsonObject custom = contact.value(QStringLiteral("custom_fields")).toObject();
    for (auto it = custom.begin(); it != custom.end(); ++it) {
        if (!IsMemberKeyName(it.key()))
            continue;
        if (it.value().isDouble())
            return it.value().toInt();
        bool ok = false;
        const int key = it.value().toString().trimmed().toInt(&ok);
        return ok ? key : 0;
    }
    return 0;
}

QString TSendGridHelper::EmailJson(const QString& address) { return QStringLiteral("\"email\": ") + JsonQuoted(address); }

QString TSendGridHelper::CustomFieldJson(const QString& memberKey) {
    return QStringLiteral("\"custom_fields\": { ") + JsonQuoted(MTIDField) + QStringLiteral(" : ") + memberKey + QStringLiteral(" }");
}

bool TSendGridHelper::FindMemberFields(TDataSet& members, TEmailMemberFields& fields) {
    return FindProviderMemberFields(members, fields);
}

bool TSendGridHelper::FindUpdateFields(TDataSet& updates, TEmailUpdateFields& fields) {
    return FindProviderUpdateFields(updates, fields);
}

QString TSendGridHelper::BuildUrl(const QString& path) { return root_ + QStringLiteral("/v3/marketing/") + path; }

void TSendGridHelper::GetContactLists(TClientDataSet& lists) {
    const QByteArray reply = RequestGet(QStringLiteral("lists"));
    if (reply.trimmed().isEmpty())
        return;
    TJsonSendGridLists records(lists);
    records.Store(ProviderReplyObject(reply, QStringLiteral("lists")).value(QStringLiteral("result")).toArray());
}

void TSendGridHelper::GetMembersInList(const QString& listId, TClientDataSet& contacts) {
    TJsonSendGridContacts records(contacts);
    const QString path = QStringLiteral("lists/") + ProviderPathSegment(listId) + QStringLiteral("/contacts");
    QString query;
    QSet<QString> asked;
    do {
        asked.insert(query);
        const QJsonObject reply = ProviderReplyObject(RequestGet(path, query), path);
        records.Store(reply.value(QStringLiteral("results")).toArray());
        query = NextPageQuery(GetJsonPairText(GetJsonObject(GetJsonObject(reply, QStringLiteral("meta")), QStringLiteral("pagination")),
                                              QStringLiteral("next_link")));
    } while (!query.isEmpty() && !asked.contains(query));
}

void TSendGridHelper::GetAllMembers(TClientDataSet& members, const TProgress& progress) {
    TEmailMemberFields f;
    if (!FindMemberFields(members, f))
        throw EEmailProviderError(QStringLiteral("MemberCDS not configured properly; check field names"));
    members.EmptyDataSet();
    QString query;
    QSet<QString> asked;
    do {
        asked.insert(query);
        const QJsonObject reply = ProviderReplyObject(RequestGet(QStringLiteral("contacts"), query), QStringLiteral("contacts"));
        for (const QJsonValue& item : reply.value(QStringLiteral("result")).toArray()) {
            const QJsonObject contact = item.toObject();
            for (const QJsonValue& list : contact.value(QStringLiteral("list_ids")).toArray()) {
                members.Append();
                f.Id->SetValue(Text(contact, "id"));
                f.MemberTableID->SetValue(GetContactMemberTableID(contact));
                f.ListID->SetValue(JsonToStr(list).remove(u'"'));
                f.EmailAddress->SetValue(Text(contact, "email"));
                f.LastName->SetValue(Text(contact, "last_name"));
                f.FirstName->SetValue(Text(contact, "first_name"));
                members.Post();
            }
            if (progress)
                progress();
        }
        // The next page's address; only its query is asked again.
        query = GetJsonPairText(GetJsonObject(reply, QStringLiteral("_metadata")), QStringLiteral("next"));
        if (query.contains(u'?'))
            query = query.section(u'?', 1);
    } while (!query.isEmpty() && !asked.contains(query));
}

QJsonObject TSendGridHelper::CreateList(const QString& listName) {
    QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("name"), listName}}).toJson(QJsonDocument::Compact);
    RequestPost(BuildUrl(QStringLiteral("lists")), &body);
    LogReply(QStringLiteral("CREATE LIST - %1").arg(listName), body);
    return ProviderReplyObject(body, QStringLiteral("lists"));
}

void TSendGridHelper::UpdateList(const QString& listId, TDataSet& updates) {
    TEmailUpdateFields f;
    if (!FindUpdateFields(updates, f))
        throw EEmailProviderError(QStringLiteral("UpdateCDS not configured correctly; check field names."));
    if (updates.IsEmpty())
        return;
    QJsonArray contacts;
    updates.First();
    while (!updates.Eof()) {
        const QString address = f.EmailAddress->AsString();
        if (!address.isEmpty()) {
            if (f.FirstName->AsString().trimmed().isEmpty())
                throw EEmailProviderError(QStringLiteral("The contact %1 has empty first name. Please verify your query file and "
                                                         "make sure at least the fields FIRST_NAME, HOME_E_MAIL are present on "
                                                         "the fields list.")
                                                  .arg(address));
            QJsonObject contact{{QStringLiteral("email"), address},
                                {QStringLiteral("first_name"), f.FirstName->AsString()},
                                {QStringLiteral("last_name"), f.LastName->AsString()}};
            contact.insert(MTIDField, QJsonValue(f.MemberTableID->AsString().trimmed().toLongLong()));
            contacts.append(contact);
        }
        updates.Next();
    }
    if (contacts.isEmpty())
        return;
    QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("list_ids"), QJsonArray{listId}},
                                                {QStringLiteral("contacts"), contacts}})
                              .toJson(QJsonDocument::Compact);
    RequestPut(root_ + QStringLiteral("/v3/marketing/contacts"), &body);
    LogReply(QStringLiteral("UPDATE LIST - %1").arg(listId), body);
}

void TSendGridHelper::RemoveFromList(const QString& listId, const QStringList& contactIds, const TProgress& progress) {
    if (contactIds.isEmpty())
        return;
    QByteArray body;
    RequestDelete(BuildUrl(QStringLiteral("lists/") + ProviderPathSegment(listId) + QStringLiteral("/contacts?contact_ids=") + EncodedIdList(contactIds)),
                  &body);
    if (progress)
        for (qsizetype i = 0; i < contactIds.size(); ++i)
            progress();
    LogReply(QStringLiteral("DELETE CONTACTS FROM LIST - %1").arg(listId), body);
}

void TSendGridHelper::ClearList(const QString& listId) {
    QByteArray body;
    RequestDelete(BuildUrl(QStringLiteral("lists/") + ProviderPathSegment(listId)), &body);
    LogReply(QStringLiteral("DELETE LIST - %1").arg(listId), body);
}

void TSendGridHelper::ClearLists(const QStringList& listIds) {
    for (const QString& id : listIds)
        ClearList(id);
}

QJsonObject TSendGridHelper::CheckImportContactStatus(const QString& jobId) {
    const QByteArray reply = RequestGet(QStringLiteral("contacts/imports/") + ProviderPathSegment(jobId));
    LogReply(QStringLiteral("IMPORT CONTACT STATUS"), reply);
    return ProviderReplyObject(reply, QStringLiteral("contacts/imports"));
}
