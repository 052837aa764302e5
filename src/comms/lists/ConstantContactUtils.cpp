#include "comms/lists/ConstantContactUtils.h"

#include "comms/lists/EmailProviderJson.h"
#include "comms/lists/SendGridUtils.h"
#include "components/json/JsonUtils.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/http/HttpClient.h"
#include "shell/support/ServiceEndpoints.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QSet>
#include <QThread>
#include <QUrl>

namespace {

QString Text(const QJsonObject& object, const char* name) { return GetJsonPairText(object, QString::fromLatin1(name)); }

QString NextLink(const QJsonObject& reply) {
    return NextPageQuery(GetJsonPairText(GetJsonObject(GetJsonObject(reply, QStringLiteral("meta")), QStringLiteral("pagination")),
                                         QStringLiteral("next_link")));
}

void PauseWithEvents(int ms) {
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(20, qMax<qint64>(1, deadline.remainingTime()))));
    }
}

bool IsErrorStatus(const QString& status) {
    const QString upper = status.trimmed().toUpper();
    return upper.contains(QLatin1String("ERROR")) || upper == QLatin1String("FAILED");
}

}  // namespace

TConstantContactHelper::TConstantContactHelper(const QString& apiKey, const QString& accessToken, const QString& apiRoot)
    : Pause(PauseWithEvents),
      root_(apiRoot.trimmed().isEmpty() ? TServiceEndpoints::Current().ConstantContactApiRoot : apiRoot.trimmed()) {
    APIKey = apiKey;
    AccessToken = accessToken;
    if (root_.isEmpty())
        throw EEmailProviderError(EndpointNotConfiguredText(QStringLiteral("ConstantContactApiRoot")));
    while (root_.endsWith(u'/'))
        root_.chop(1);
}

QString TConstantContactHelper::GetContactEmail(const QJsonObject& contact) {
    const QJsonArray addresses = contact.value(QStringLiteral("email_addresses")).toArray();
    return addresses.isEmpty() ? QString() : Text(addresses.first().toObject(), "email_address");
}

int TConstantContactHelper::GetContactMemberTableID(const QJsonObject& contact) {
    const QJsonArray custom = contact.value(QStringLiteral("custom_fields")).toArray();
    if (custom.isEmpty())
        return 0;
    const QJsonValue value = custom.first().toObject().value(QStringLiteral("value"));
    if (value.isDouble())
        return value.toInt();
    return value.toString().trimmed().toInt();
}

QString TConstantContactHelper::EmailJson(const QString& address) {
    return QStringLiteral("\"email_addresses\": [ ") + JsonQuoted(address) + QStringLiteral(" ]");
}

QString TConstantContactHelper::CustomFieldJson(const QString& memberKey) {
    return QStringLiteral("\"custom_fields\": [{ \"name\": \"Custom Field 1\", \"value\": ") + JsonQuoted(memberKey) +
           QStringLiteral(" }]");
}

bool TConstantContactHelper::FindMemberFields(TDataSet& members, TEmailMemberFields& fields) {
    return FindProviderMemberFields(members, fields);
}

bool TConstantContactHelper::FindUpdateFields(TDataSet& updates, TEmailUpdateFields& fields) {
    return FindProviderUpdateFields(updates, fields);
}

QString TConstantContactHelper::BuildUrl(const QString& path) {
    return root_ + QStringLiteral("/v2/") + path + QStringLiteral("?api_key=") + ProviderPathSegment(APIKey);
}

void TConstantContactHelper::GetContactLists(TClientDataSet& lists) {
    int status = 0;
    const QByteArray reply = RequestGet(QStringLiteral("lists"), QString(), &status);
    if (status != 200)
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw EEmailProviderError(QStringLiteral("The provider's reply to lists is not a JSON array: %1")
                                          .arg(QString::fromUtf8(reply.left(500))));
    TJsonConstantContactLists records(lists);
    records.Store(document.array());
}

void TConstantContactHelper::GetMembersInList(const QString& listId, TClientDataSet& contacts) {
    TJsonConstantContactContacts records(contacts);
    const QString path = QStringLiteral("lists/") + ProviderPathSegment(listId) + QStringLiteral("/contacts");
    QString query;
    QSet<QString> asked;
    do {
        asked.insert(query);
        const QJsonObject reply = ProviderReplyObject(RequestGet(path, query), path);
        records.Store(reply.value(QStringLiteral("results")).toArray());
        query = NextLink(reply);
    } while (!query.isEmpty() && !asked.contains(query));
}

void TConstantContactHelper::GetAllMembers(TClientDataSet& members, const TProgress& progress) {
    TEmailMemberFields f;
    if (!FindMemberFields(members, f))
        throw EEmailProviderError(QStringLiteral("MemberCDS not configured properly; check field names"));
    members.EmptyDataSet();
    QString query = QStringLiteral("limit=500");
    QSet<QString> asked;
    do {
        asked.insert(query);
        const QJsonObject reply = ProviderReplyObject(RequestGet(QStringLiteral("contacts"), query), QStringLiteral("contacts"));
        for (const QJsonValue& item : reply.value(QStringLiteral("results")).toArray()) {
            const QJsonObject contact = item.toObject();
            for (const QJsonValue& list : contact.value(QStringLiteral("lists")).toArray()) {
                members.Append();
                f.Id->SetValue(Text(contact, "id"));
                f.MemberTableID->SetValue(GetContactMemberTableID(contact));
                f.ListID->SetValue(Text(list.toObject(), "id"));
                f.EmailAddress->SetValue(GetContactEmail(contact));
                f.LastName->SetValue(Text(contact, "last_name"));
                f.FirstName->SetValue(Text(contact, "first_name"));
                members.Post();
            }
            if (progress)
                progress();
        }
        query = NextLink(reply);
    } while (!query.isEmpty() && !asked.contains(query));
}

QJsonObject TConstantContactHelper::PostActivity(const QString& activity, const QByteArray& body) {
    const QString url = root_ + QStringLiteral("/v2/activities/") + activity + QStringLiteral("?api_key=") + ProviderPathSegment(APIKey);
    if (OnRequestStart)
        OnRequestStart();
    struct TEnd {
        TEmailProvider& p;
        ~TEnd() {
            if (p.OnRequestEnd)
                p.OnRequestEnd();
        }
    } end{*this};
    LogRequest(QStringLiteral("Request | %1 | %2").arg(url, QString::fromUtf8(body)));
    // The long-lived client carries the current token only for this request.
    const TEmailProviderReply reply =
            Perform(PrepareClient(LongLivedClient(), QStringLiteral("application/json")), QStringLiteral("POST"), url, url, &body);
    LongLivedClient().ClearHeaders();
    return reply.body.trimmed().isEmpty() ? QJsonObject() : ProviderReplyObject(reply.body, activity);
}

void TConstantContactHelper::WaitForActivity(const QString& activityId) {
    if (activityId.isEmpty())
        throw EEmailProviderError(QStringLiteral("The provider gave no activity id to wait for."));
    const int pollMs = qMax(1, ActivityPollMs);
    const qint64 polls = qMax<qint64>(1, (qint64(ActivityWaitSeconds) * 1000 + pollMs - 1) / pollMs);
    QString status;
    for (qint64 i = 0; i < polls; ++i) {
        if (Pause)
            Pause(pollMs);
        const QString path = QStringLiteral("activities/") + ProviderPathSegment(activityId);
        const QJsonObject reply = ProviderReplyObject(RequestGet(path), path);
        status = Text(reply, "status");
        if (status == QLatin1String("COMPLETE"))
            return;
        if (IsErrorStatus(status))
            throw EEmailProviderError(QStringLiteral("The Constant Contact activity %1 ended with the status \"%2\": %3")
                                              .arg(activityId, status, Masked(JsonToStr(reply))));
    }
    throw EEmailProviderError(QStringLiteral("The Constant Contact activity %1 did not complete within %2 seconds; its last "
                                             "status was \"%3\".")
                                      .arg(activityId)
                                      .arg(ActivityWaitSeconds)
                                      .arg(status));
}

void TConstantContactHelper::UpdateList(const QString& listId, TDataSet& updates) {
    TEmailUpdateFields f;
    if (!FindUpdateFields(updates, f))
        throw EEmailProviderError(QStringLiteral("UpdateCDS not configured correctly; check field names."));
    if (updates.IsEmpty())
        return;
    QStringList rows;
    updates.First();
    while (!updates.Eof()) {
        rows << QStringLiteral("{ ") + EmailJson(f.EmailAddress->AsString()) + u',' + QStringLiteral("\"first_name\": ") +
                        JsonQuoted(f.FirstName->AsString()) + u',' + QStringLiteral("\"last_name\": ") +
                        JsonQuoted(f.LastName->AsString()) + u',' + CustomFieldJson(f.MemberTableID->AsString()) +
                        QStringLiteral(" }");
        updates.Next();
    }
    const QString body = QStringLiteral("{ \"import_data\": [") + rows.join(u',') + QStringLiteral("], \"lists\": [") +
                         JsonQuoted(listId) +
                         QStringLiteral("], \"column_names\": [\"EMAIL\", \"FIRST NAME\", \"LAST NAME\", \"CUSTOM FIELD 1\" ] }");
    WaitForActivity(Text(PostActivity(QStringLiteral("addcontacts"), body.toUtf8()), "id"));
}

void TConstantContactHelper::RemoveFromList(const QString& listId, const QStringList& addresses, const TProgress& progress) {
    if (addresses.isEmpty())
        return;
    QStringList rows;
    for (const QString& address : addresses)
        rows << QStringLiteral("{ \"email_addresses\": [ ") + JsonQuoted(address) + QStringLiteral("] }");
    const QString body = QStringLiteral("{ \"import_data\":[ ") + rows.join(u',') + QStringLiteral("], \"lists\":[ ") +
                         JsonQuoted(listId) + QStringLiteral("] }");
    WaitForActivity(Text(PostActivity(QStringLiteral("removefromlists"), body.toUtf8()), "id"));
    if (progress)
        for (qsizetype i = 0; i < addresses.size(); ++i)
            progress();
}

void TConstantContactHelper::ClearListsByArray(const QJsonArray& listIds) {
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("lists"), listIds}}).toJson(QJsonDocument::Compact);
    try {
        PostActivity(QStringLiteral("clearlists"), body);
    } catch (const EEmailProviderError& e) {
        if (e.Status() == 201)
            return;
        throw EEmailProviderError(QStringLiteral("Could not clear list: ") + e.Message(), e.Status(), e.Reply());
    }
}

void TConstantContactHelper::ClearList(const QString& listId) { ClearListsByArray(QJsonArray{listId}); }

void TConstantContactHelper::ClearLists(const QStringList& listIds) {
    QJsonArray ids;
    for (const QString& id : listIds)
        ids.append(id);
    ClearListsByArray(ids);
}
