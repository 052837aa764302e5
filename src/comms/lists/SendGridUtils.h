#pragma once
// The SendGrid list provider (its marketing API, version 3). The member key lives in a custom field
// that the union creates in SendGrid's admin panel ("member_table_id" or "membertableid", any case);
// making the provider reads that field's id and raises when there is none. The API address is the
// "SendGridApiRoot" service setting; the key is the caller's (the sync screen's options).
#include "comms/CommsExport.h"
#include "comms/lists/ExternalEmailProvider.h"

class OSTRIVO_COMMS_EXPORT TSendGridHelper : public TEmailProvider {
public:
    // `apiRoot` empty: the installation's setting. `accessToken` is the API key sent as bearer token.
    explicit TSendGridHelper(const QString& accessToken, const QString& apiRoot = QString());

    QString MTIDField;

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
    // The entries are SendGrid contact ids.
    void RemoveFromList(const QString& listId, const QStringList& contactIds, const TProgress& progress) override;
    void UpdateList(const QString& listId, TDataSet& updates) override;
    QJsonObject CheckImportContactStatus(const QString& jobId) override;
    QJsonObject CreateList(const QString& listName) override;

private:
    void ReadMemberKeyField();
    QString root_;
};

// The ids as one comma text, an id with a blank, comma or quote in double quotes (quotes doubled),
// then URL-encoded: letters, digits and "-._~" kept, a blank as "+", every other byte "%hh".
OSTRIVO_COMMS_EXPORT QString EncodedIdList(const QStringList& ids);
// The fields the member rows and update rows of both providers carry.
OSTRIVO_COMMS_EXPORT bool FindProviderMemberFields(TDataSet& members, TEmailMemberFields& fields);
OSTRIVO_COMMS_EXPORT bool FindProviderUpdateFields(TDataSet& updates, TEmailUpdateFields& fields);
// The part of a paging address from "next=" on; empty when it has none.
OSTRIVO_COMMS_EXPORT QString NextPageQuery(const QString& nextLink);
