/*
 * Pairs contacts held by the message hub with rows of the MEMBER table and sends the paired data
 * back to the hub. Open must succeed first, because it reads the account and makes the client that
 * Login, List and Sync call through. List replaces Rows with one hub page, ChooseMember can link a
 * single row by hand, and Sync walks the same Rows, so edits made to them in between are what the
 * hub receives. Failures leave as exceptions for the caller to show.
 */
#include "comms/screens/MessageHubContactSync.h"

#include "comms/framework/CommunicationsGateway.h"
#include "comms/gateways/PushGateway.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "platform/data/Field.h"

namespace {
// Rows keep yes/no values as text. Sync compares them with "T", so any other text, an empty one
// included, goes out as false.
QString Flag(bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); }

// MemberWhere and ChooseMember read these columns by position, so a change of order here must be
// made in both. Each query using the list must give MEMBER the alias m.
const char* const kMemberColumns = "m.MEMBER_TABLE_ID, m.FIRST_NAME, m.LAST_NAME, m.HOME_E_MAIL, m.HOME_MOBILE_PHONE, m.ENTITY_ID";
}  // namespace

EPushChannelNotFound::EPushChannelNotFound()
    : ECommunicationsException(QStringLiteral("Xml configuration not found on: COMMUNICATION_CHANNEL table.")) {}

TMessageHubContactSync::TMessageHubContactSync(QString databaseName) : databaseName_(std::move(databaseName)) {}

TMessageHubContactSync::~TMessageHubContactSync() = default;

// Log lines are dropped while no listener is set, so OnLog has to be assigned before Open for its
// lines to be seen.
void TMessageHubContactSync::Log(const QString& line) const {
    if (OnLog)
        OnLog(line);
}

void TMessageHubContactSync::Open() {
    TLiteQuery query;
    query.SetDatabaseName(databaseName_);
    // The inner join leaves out a push channel that no communication source uses; such a channel
    // counts as not found.
    query.SetSQLText(QStringLiteral(
            "select first 1 csc.COMMUNICATION_SOURCE,cc.COMMUNICATION_CHANNEL_CONFIG , cc.COMMUNICATION_CHANNEL_TYPE "
            "from COMMUNICATION_SOURCE_CHANNEL csc inner join COMMUNICATION_CHANNEL cc "
            "on csc.COMMUNICATION_CHANNEL_CODE = cc.COMMUNICATION_CHANNEL_CODE where cc.COMMUNICATION_CHANNEL_TYPE = 'PUSH'"));
    query.Open();
    const bool found = !query.Eof();
    const QString configuration = found ? query.Fields()[1]->AsString() : QString();
    query.Close();
    // A missing channel and a blank configuration end in the same exception, before any field of
    // this object is changed.
    if (!found || configuration.trimmed().isEmpty())
        throw EPushChannelNotFound();
    std::unique_ptr<TCommunicationsGateway> gateway = CreateGatewayFromXML(configuration);
    // The configuration may describe another kind of gateway, which makes the cast null. The
    // pointer is only borrowed from `gateway`, which dies with this method, so the settings are
    // copied into fields below.
    auto* push = dynamic_cast<TTvrPushNotificationGateway*>(gateway.get());
    if (!push)
        throw EPushChannelNotFound();
    userName_ = push->UserName;
    password_ = push->Password;
    senderId_ = push->MessageSenderId;
    baseUrl_ = push->BaseUrl;
    Log(QStringLiteral("%1: %2").arg(QStringLiteral("Message Sender"), senderId_));
    Log(QStringLiteral("%1: %2").arg(QStringLiteral("Base Url"), baseUrl_));
    Log(QStringLiteral("%1: %2").arg(QStringLiteral("Username"), userName_));
    // Made last, from the address just read: on a first Open, IsOpen stays false if any earlier
    // step raised.
    client_ = std::make_unique<TMessageHubRestClient>(baseUrl_);
    page_ = 1;
}

// Needs the client made by Open; there is no check for it here.
void TMessageHubContactSync::Login() {
    client_->login(userName_, password_);
    Log(QStringLiteral("Signed in to %1.").arg(client_->BaseUrl()));
}

// Empty until Open has made the client. The four values go in with one arg call, so a name that
// happens to contain "%2" is not replaced again.
QString TMessageHubContactSync::Caption() const {
    if (!client_)
        return QString();
    return QStringLiteral("User: %1 | Organization: %2 - (%3/%4)")
            .arg(client_->User().name, client_->Organization().name, client_->Organization().union_,
                 client_->Organization().local);
}

// Finds a member only when the value is unique. The inner count compares without regard to case:
// if two members have "Ann@x" and "ann@x", the count is 2, no row comes back and MemberTableId
// stays 0.
TSyncMember TMessageHubContactSync::MemberWhere(const QString& column, const QString& value) const {
    TSyncMember member;
    // A blank value never reaches the database and gives the unmatched member.
    if (value.trimmed().isEmpty())
        return member;
    // `column` is one of the two the class names, never a caller's text.
    TLiteQuery query;
    query.SetDatabaseName(databaseName_);
    query.SetSQLText(QStringLiteral("select %1 from MEMBER m where lower(m.%2) = lower(:VALUE) and m.%2 <> '' "
                                    "and (select count(*) from MEMBER c where lower(c.%2) = lower(m.%2)) = 1")
                             .arg(QString::fromLatin1(kMemberColumns), column));
    query.ParamByName(QStringLiteral("VALUE")).SetAsString(value.trimmed());
    query.Open();
    if (!query.Eof()) {
        member.MemberTableId = query.Fields()[0]->AsInteger();
        member.FirstName = query.Fields()[1]->AsString();
        member.LastName = query.Fields()[2]->AsString();
        member.Email = query.Fields()[3]->AsString();
        member.MobilePhone = query.Fields()[4]->AsString();
        member.EntityId = query.Fields()[5]->AsString();
    }
    query.Close();
    return member;
}

TSyncMember TMessageHubContactSync::MemberByEntityId(const QString& entityId) const {
    return MemberWhere(QStringLiteral("ENTITY_ID"), entityId);
}

TSyncMember TMessageHubContactSync::MemberByEmail(const QString& email) const {
    return MemberWhere(QStringLiteral("HOME_E_MAIL"), email);
}

void TMessageHubContactSync::List(bool pendingApprovalOnly, int page) {
    // Fetched before anything is changed: if the hub call raises, Rows and the page number still
    // describe the page listed before.
    auto contacts = client_->ListContacts(pendingApprovalOnly, page, kPageSize);
    page_ = page;
    Rows.clear();
    for (const auto& contact : contacts) {
        TContactSyncRow row;
        row.Id = contact->id;
        row.Name = contact->name;
        row.EntityID = contact->entityId;
        // Despite their prefix, the three opt-in fields start with the hub's values, not with
        // member data.
        row.OvOptInPush = Flag(contact->pushNotificationOptIn);
        row.OvOptInSms = Flag(contact->smsOptIn);
        row.OvOptInEmail = Flag(contact->emailOptIn);
        row.Approved = Flag(contact->approved);
        // An entity id decides alone: one that matches no member leaves the row unmatched.
        const TSyncMember member = contact->entityId.trimmed().isEmpty() ? MemberByEmail(contact->email)
                                                                          : MemberByEntityId(contact->entityId.trimmed());
        // An unmatched row keeps OvMtid 0 and blank member fields. It is still listed, so that a
        // member can be chosen for it, and Sync passes over it.
        if (member.MemberTableId != 0) {
            row.OvFirstName = member.FirstName;
            row.OvLastName = member.LastName;
            row.OvMtid = member.MemberTableId;
            row.OvEmail = member.Email;
            row.OvHomeMobilePhone = member.MobilePhone;
            row.OvEntityId = member.EntityId;
        }
        // Kept with the row because Sync builds a new contact from it and puts the devices back
        // in.
        row.Devices = contact->devices;
        Rows.push_back(std::move(row));
    }
}

void TMessageHubContactSync::ChooseMember(TContactSyncRow& row, int memberTableId) const {
    TLiteQuery query;
    query.SetDatabaseName(databaseName_);
    query.SetSQLText(QStringLiteral("select %1 from MEMBER m where m.MEMBER_TABLE_ID = :MEMBER_TABLE_ID")
                             .arg(QString::fromLatin1(kMemberColumns)));
    query.ParamByName(QStringLiteral("MEMBER_TABLE_ID")).SetAsInteger(memberTableId);
    query.Open();
    TSyncMember member;
    if (!query.Eof()) {
        member.MemberTableId = query.Fields()[0]->AsInteger();
        member.FirstName = query.Fields()[1]->AsString();
        member.LastName = query.Fields()[2]->AsString();
        member.Email = query.Fields()[3]->AsString();
        member.MobilePhone = query.Fields()[4]->AsString();
    }
    query.Close();
    const QString entityId =
            SelectOne(databaseName_, QStringLiteral("select entity_id from member where MEMBER_TABLE_ID = :MEMBER_TABLE_ID"),
                      {{QStringLiteral("MEMBER_TABLE_ID"), memberTableId}})
                    .toString()
                    .trimmed();
    // Both checks come before the first write to `row`, so a refused member leaves the earlier
    // link whole.
    if (member.MemberTableId == 0 || entityId.isEmpty())
        throw ECommunicationsException(QStringLiteral("Entity ID not found for the member table id: %1").arg(memberTableId));
    row.OvMtid = member.MemberTableId;
    row.OvFirstName = member.FirstName;
    row.OvLastName = member.LastName;
    row.OvEmail = member.Email;
    row.OvHomeMobilePhone = member.MobilePhone;
    // The member's entity id replaces the hub's one, since this is the field Sync sends.
    row.EntityID = entityId;
    row.OvEntityId = entityId;
    // Linking a member by hand also approves the contact.
    row.Approved = QStringLiteral("T");
    // Only blank opt-ins become "T". A row filled by List already holds "T" or "F", so a refusal
    // recorded at the hub survives the choice.
    for (QString* optIn : {&row.OvOptInPush, &row.OvOptInSms, &row.OvOptInEmail})
        if (optIn->isEmpty())
            *optIn = QStringLiteral("T");
}

void TMessageHubContactSync::Sync(const std::function<void(int done, int total)>& progress) {
    const int total = int(Rows.size());
    int done = 0;
    for (const TContactSyncRow& row : Rows) {
        if (row.OvMtid != 0) {
            TContactMessageDto contact;
            contact.id = row.Id;
            // Trimmed because either part may be blank: no first name and "Lee" gives "Lee", not "
            // Lee".
            contact.name = (row.OvFirstName + u' ' + row.OvLastName).trimmed();
            contact.entityId = row.EntityID;
            contact.pushNotificationOptIn = row.OvOptInPush == QLatin1String("T");
            contact.smsOptIn = row.OvOptInSms == QLatin1String("T");
            contact.emailOptIn = row.OvOptInEmail == QLatin1String("T");
            contact.approved = row.Approved == QLatin1String("T");
            // The member's one mobile number fills both of the contact's phone fields.
            contact.cellphone = row.OvHomeMobilePhone;
            contact.phone = row.OvHomeMobilePhone;
            contact.email = row.OvEmail;
            contact.contactType = QStringLiteral("MEMBER");
            contact.contactTypeId = QString::number(row.OvMtid);
            contact.devices = row.Devices;
            client_->UpdateContact(contact);
        }
        // Skipped rows are counted too, so the count reaches the total: three rows with one
        // unlinked still report 1, 2 and 3 of 3.
        if (progress)
            progress(++done, total);
    }
}
