#pragma once
// The Constant Contact list provider (its API, version 2). The member key lives in "Custom Field 1".
// Adding, removing and clearing members are bulk activities posted through the provider's own
// long-lived client and then waited for: the wait polls the activity until it reports "COMPLETE",
// ends at once on an error status and gives up after ActivityWaitSeconds. The API address is the
// "ConstantContactApiRoot" service setting.
#include "comms/CommsExport.h"
#include "comms/lists/ExternalEmailProvider.h"

class OSTRIVO_COMMS_EXPORT TConstantContactHelper : public TEmailProvider {
public:
    TConstantContactHelper(const QString& apiKey, const QString& accessToken, const QString& apiRoot = QString());

    // The pause between two polls of an activity, and the longest wait for one.
    int ActivityPollMs = 5000;
    int ActivityWaitSeconds = 600;
    // Waits `ms` milliseconds; by default letting the window messages run meanwhile. Tests put their own.
    std::function<void(int ms)> Pause;

    void ClearListsByArray(const QJsonArray& listIds) override;
    QString GetContactEmail(const QJsonObject& contact) override;
    int GetContactMemberTableID(const QJsonObject& contact) override;
    QString EmailJson(const QString& address) override;
    QString CustomFieldJson(const QString& memberKey) override;
    bool FindMemberFields(TDataSet& members, TEmailMemberFields& fields) override;
    bool FindUpdateFields(TDataSet& updates, TEmailUpdateFields& fields) override;
    QString BuildUrl(const QString& path) override;
    void GetContactLists(TClientDataSet& lists) override;
    void GetMembersInList(const QString& listId, TClientDataSet& contacts) override;
    void GetAllMembers(TClientDataSet& members, const TProgress& progress) override;
    void ClearList(const QString& listId) override;
    void ClearLists(const QStringList& listIds) override;
    // The entries are plain e-mail addresses; the provider writes them into its body itself.
    void RemoveFromList(const QString& listId, const QStringList& addresses, const TProgress& progress) override;
    void UpdateList(const QString& listId, TDataSet& updates) override;

    // Polls the activity until it completes (see above).
    void WaitForActivity(const QString& activityId);

private:
    // POSTs a bulk activity's body through the long-lived client; the reply as an object.
    QJsonObject PostActivity(const QString& activity, const QByteArray& body);
    QString root_;
};
