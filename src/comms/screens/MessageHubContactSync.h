#pragma once
// The work of the message-hub contact sync: the push channel's hub account, the hub's contacts of one
// page as rows, each matched to a member by entity id (else by a unique e-mail address), a member
// chosen by hand for a row, and the linked member data written back to the hub for every matched row.
// Neither the hub password nor its token is ever written to the log.
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsClasses.h"
#include "comms/hub/MessageHubRestClient.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class OSTRIVO_COMMS_EXPORT EPushChannelNotFound : public ECommunicationsException {
public:
    EPushChannelNotFound();
};

// One hub contact of the listed page, with the member it belongs to.
struct OSTRIVO_COMMS_EXPORT TContactSyncRow {
    QString Id;  // the contact's "_id"
    QString Name;
    QString EntityID;
    QString OvFirstName, OvLastName;
    int OvMtid = 0;  // MEMBER_TABLE_ID; 0 while no member is linked
    QString OvEmail;
    QString OvHomeMobilePhone;
    QString OvOptInPush, OvOptInSms, OvOptInEmail;  // "T" or "F"
    QString Approved;                               // "T" or "F"
    QString OvEntityId;
    std::vector<TDevice> Devices;
};

// The member a row is linked to.
struct OSTRIVO_COMMS_EXPORT TSyncMember {
    int MemberTableId = 0;
    QString FirstName, LastName, Email, MobilePhone, EntityId;
};

class OSTRIVO_COMMS_EXPORT TMessageHubContactSync {
public:
    static constexpr int kPageSize = 1000;

    explicit TMessageHubContactSync(QString databaseName);
    ~TMessageHubContactSync();

    // Reads the push channel and makes the hub client on its address; logs the sender, the address and
    // the user name. Raises EPushChannelNotFound when no push channel serves a job.
    void Open();
    // Signs in with the channel's account; logs that it did, never the token.
    void Login();
    // Lists a page (from 1) of the hub's contacts into Rows, each matched to a member.
    void List(bool pendingApprovalOnly, int page);
    // Links a row to the member; raises "Entity ID not found for the member table id: %d", the row
    // unchanged, for a member without entity id.
    void ChooseMember(TContactSyncRow& row, int memberTableId) const;
    // Sends every row linked to a member (OvMtid not 0), in order; stops at the first failure, after
    // the earlier ones were updated. `progress` gets the rows gone through so far.
    void Sync(const std::function<void(int done, int total)>& progress = {});

    // The member of that entity id, or of that e-mail address (without regard to case), when exactly
    // one member has it; MemberTableId 0 otherwise.
    TSyncMember MemberByEntityId(const QString& entityId) const;
    TSyncMember MemberByEmail(const QString& email) const;

    std::vector<TContactSyncRow> Rows;
    int Page() const { return page_; }
    bool IsOpen() const { return client_ != nullptr; }
    TMessageHubRestClient& Client() const { return *client_; }
    const QString& UserName() const { return userName_; }
    // "User: %s | Organization: %s - (%s/%s)" once signed in.
    QString Caption() const;

    std::function<void(const QString& line)> OnLog;

private:
    void Log(const QString& line) const;
    TSyncMember MemberWhere(const QString& column, const QString& value) const;

    QString databaseName_;
    std::unique_ptr<TMessageHubRestClient> client_;
    QString userName_, password_, senderId_, baseUrl_;
    int page_ = 1;
};
