#pragma once
// The outside e-mail list provider as the list sync sees it: the provider's lists and contacts read
// into client data sets, and list members added, removed and cleared. Each request goes through a
// client of its own (content type JSON, "Accept: */*", the bearer token when there is one); the start
// and end events frame every request, also a failed one.
//
// A reply with an HTTP error status raises EEmailProviderError carrying the status and the reply,
// rather than being handed on as if it were data. Logged texts never hold the API key or the access
// token: an "api_key" value in a logged address shows as "(secret)".
#include "comms/CommsExport.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

class TClientDataSet;
class TDataSet;
class TField;
class THttpClient;

class OSTRIVO_COMMS_EXPORT EEmailProviderError : public std::runtime_error {
public:
    explicit EEmailProviderError(const QString& message, int status = 0, QByteArray reply = {})
        : std::runtime_error(message.toStdString()), message_(message), status_(status), reply_(std::move(reply)) {}
    const QString& Message() const { return message_; }
    // The HTTP status of an error reply; 0 for other failures.
    int Status() const { return status_; }
    const QByteArray& Reply() const { return reply_; }

private:
    QString message_;
    int status_;
    QByteArray reply_;
};

// The fields of a member row (GetAllMembers) and of an update row (UpdateList), found by name.
struct OSTRIVO_COMMS_EXPORT TEmailMemberFields {
    TField *Id = nullptr, *MemberTableID = nullptr, *ListID = nullptr, *EmailAddress = nullptr, *LastName = nullptr,
           *FirstName = nullptr;
};
struct OSTRIVO_COMMS_EXPORT TEmailUpdateFields {
    TField *EmailAddress = nullptr, *FirstName = nullptr, *LastName = nullptr, *MemberTableID = nullptr;
};

// What one request gave back.
struct OSTRIVO_COMMS_EXPORT TEmailProviderReply {
    int status = 0;
    QString statusText;
    QByteArray body;
};

class OSTRIVO_COMMS_EXPORT TEmailProvider {
public:
    using TProgress = std::function<void()>;

    TEmailProvider();
    virtual ~TEmailProvider();
    TEmailProvider(const TEmailProvider&) = delete;
    TEmailProvider& operator=(const TEmailProvider&) = delete;

    QString APIKey;
    QString AccessToken;
    // Log and status texts.
    std::function<void(const QString&)> OnStatus;
    // Also pass every request and reply to OnStatus.
    bool IsLogAllRequests = false;
    std::function<void()> OnRequestStart, OnRequestEnd;

    virtual void ClearListsByArray(const QJsonArray& listIds);
    virtual QString GetContactEmail(const QJsonObject& contact);
    // -1 unless the provider keeps member keys.
    virtual int GetContactMemberTableID(const QJsonObject& contact);
    virtual QString EmailJson(const QString& address);
    virtual QString CustomFieldJson(const QString& memberKey);
    virtual bool FindMemberFields(TDataSet& members, TEmailMemberFields& fields);
    virtual bool FindUpdateFields(TDataSet& updates, TEmailUpdateFields& fields);
    virtual QString BuildUrl(const QString& path);
    virtual void GetContactLists(TClientDataSet& lists);
    virtual void GetMembersInList(const QString& listId, TClientDataSet& contacts);
    virtual void GetAllMembers(TClientDataSet& members, const TProgress& progress);
    virtual void ClearList(const QString& listId);
    virtual void ClearLists(const QStringList& listIds);
    // The entries are what the provider removes by: contact ids, or e-mail addresses.
    virtual void RemoveFromList(const QString& listId, const QStringList& entries, const TProgress& progress);
    virtual void UpdateList(const QString& listId, TDataSet& updates);
    virtual QJsonObject CheckImportContactStatus(const QString& jobId);
    virtual QJsonObject CreateList(const QString& listName);

    // The text as it may be logged: the key and the token replaced by "(secret)".
    QString Masked(const QString& text) const;

protected:
    // GET of BuildUrl(path), with the query after "?" (or "&" when the address has a query already).
    QByteArray RequestGet(const QString& path, const QString& query = QString(), int* status = nullptr);
    // The verb's request with the body; the reply's body, when it has one, replaces `body`.
    TEmailProviderReply RequestSend(const QString& url, const QString& verb, QByteArray* body);
    void RequestPost(const QString& url, QByteArray* body) { RequestSend(url, QStringLiteral("POST"), body); }
    void RequestPut(const QString& url, QByteArray* body) { RequestSend(url, QStringLiteral("PUT"), body); }
    void RequestDelete(const QString& url, QByteArray* body) { RequestSend(url, QStringLiteral("DELETE"), body); }
    void DoStatus(const QString& text);
    void LogRequest(const QString& text);
    // The reply's block in the status log: a blank line, the title between stars, the reply, stars.
    void LogReply(const QString& title, const QByteArray& reply);
    // A client with the shared headers; `longLived` gives the provider's own client, reset first.
    THttpClient& PrepareClient(THttpClient& client, const QString& contentType);
    THttpClient& LongLivedClient() { return *http_; }
    // Raises for a failed transfer or an error status; logs the reply.
    TEmailProviderReply Perform(THttpClient& client, const QString& verb, const QString& url, const QString& logName,
                                const QByteArray* body);

private:
    std::unique_ptr<THttpClient> http_;
};

// Raises EEmailProviderError unless `text` parses as a JSON object; `what` names the reply.
OSTRIVO_COMMS_EXPORT QJsonObject ProviderReplyObject(const QByteArray& text, const QString& what);
// The text in JSON double quotes, escaped by the JSON writer.
OSTRIVO_COMMS_EXPORT QString JsonQuoted(const QString& text);
// A list or job id as one segment of a request path, whatever it holds (percent-encoded).
OSTRIVO_COMMS_EXPORT QString ProviderPathSegment(const QString& id);
