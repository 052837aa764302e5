/*
 * Turns the rows of a data set into message recipients and, for a letter, fills in the message's
 * text and origin. FillRecipients takes the address from the data set when its column is there,
 * otherwise looks it up by key, and failing both adds recipients already marked "Unsent". Each way
 * yields one recipient per row, so the count matches the data set. It also leaves the statement
 * used in recipientSql_, which the letter adapter copies into the message; recipients must
 * therefore be filled before the content.
 */
#include "comms/framework/DBCommunicationsAdapters.h"

#include "comms/framework/EmailCommunicationsMessage.h"
#include "db/access/NoBDEDataSets.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/SqlIdentifier.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

// The data set is held by reference and must outlive the adapter. DestinationFieldname starts with
// the default and may be replaced before FillRecipients runs; the key column is fixed by the
// recipient type.
TDBCommunicationsAdapter::TDBCommunicationsAdapter(TDataSet& recipients, TCommunicationsChannelType channel,
                                                   TRecipientType recipientType, QString databaseName)
    : TCommunicationsAdapter(channel, std::move(databaseName)),
      DestinationFieldname(DefaultDestination(channel, recipientType)),
      recipients_(recipients),
      recipientType_(recipientType),
      keyField_(DefaultKey(recipientType)) {}

// A text to a member gives home_mobile_phone. An unspecified type gives an empty name and, from
// DefaultKey, an empty key, so its rows end as "Unsent" unless the caller sets
// DestinationFieldname to a column the data set has.
QString TDBCommunicationsAdapter::DefaultDestination(TCommunicationsChannelType channel, TRecipientType type) {
    const bool member = type == TRecipientType::rtMember;
    if (type == TRecipientType::rtUnspecified)
        return QString();
    switch (channel) {
    case TCommunicationsChannelType::cctEmail:
        return member ? QStringLiteral("home_e_mail") : QStringLiteral("EMAIL_ADDRESS");
    case TCommunicationsChannelType::cctSMS:
        return member ? QStringLiteral("home_mobile_phone") : QStringLiteral("EmployerOffice.Phone");
    case TCommunicationsChannelType::cctPushNotification:
        return member ? QStringLiteral("entity_id") : QStringLiteral("employer.employer_code");
    }
    return QString();
}

QString TDBCommunicationsAdapter::DefaultKey(TRecipientType type) {
    switch (type) {
    case TRecipientType::rtMember: return QStringLiteral("member_table_id");
    case TRecipientType::rtEmployer: return QStringLiteral("employer_code");
    default: return QString();
    }
}

// The channel choice here must agree with AddRecipient, which gives the recipients the matching
// kind of address. In both, e-mail is the fallback.
std::unique_ptr<TCommunicationsMessage> TDBCommunicationsAdapter::CreateMessage() const {
    switch (ChannelType()) {
    case TCommunicationsChannelType::cctSMS: return std::make_unique<TSMSCommunicationsMessage>();
    case TCommunicationsChannelType::cctPushNotification: return std::make_unique<TPushCommunicationsMessage>();
    default: return std::make_unique<TEmailCommunicationsMessage>();
    }
}

// What address holds depends on the channel: a phone number for text, an entity id for push,
// otherwise an e-mail address.
void TDBCommunicationsAdapter::AddRecipient(TCommunicationsMessage& message, const QString& id, const QString& address) {
    switch (ChannelType()) {
    case TCommunicationsChannelType::cctSMS:
        message.AddRecipient(TCommunicationsRecipient::createWithPhoneNumber(id, recipientType_, address));
        break;
    case TCommunicationsChannelType::cctPushNotification:
        message.AddRecipient(TCommunicationsRecipient::createWithEntityId(id, recipientType_, address));
        break;
    default:
        message.AddRecipient(TCommunicationsRecipient::createWithEmail(id, recipientType_, address));
        break;
    }
}

namespace {
// Knows the two query classes; another kind of data set gives the empty text.
QString SqlOf(TDataSet& data) {
    if (auto* query = dynamic_cast<TLiteQuery*>(&data))
        return query->SQL().join(u'\n');
    if (auto* query = dynamic_cast<TQuery*>(&data))
        return query->SQL().join(u'\n');
    return QString();
}

// Gives the empty text for a column that is not there, so a data set with addresses but no key
// column still yields recipients, with empty ids.
QString FieldText(TDataSet& data, const QString& name) {
    TField* field = data.FindField(name);
    return field ? field->AsString() : QString();
}

// The table that holds a recipient kind's addresses, and its key column.
struct TAddressTable {
    // Both names go into the statement text itself, since a parameter cannot stand for a table or
    // column. They come from literals in ReadAgainByKeys.
    const char* table;
    const char* key;
};
}  // namespace

// For e-mail to members, a data set with home_e_mail is used directly, one with just
// member_table_id goes to ReadAgainByKeys, and one with neither gives "Unsent" recipients.
// Clearing first keeps a second call from doubling the list.
void TDBCommunicationsAdapter::FillRecipients(TCommunicationsMessage& message) {
    message.ClearRecipients();
    recipientSql_ = SqlOf(recipients_);
    if (!DestinationFieldname.isEmpty() && recipients_.FindField(DestinationFieldname)) {
        // A row with a blank address still becomes a recipient. The loop rewinds the data set and
        // leaves it at its end, so a caller's row position is lost.
        for (recipients_.First(); !recipients_.Eof(); recipients_.Next())
            AddRecipient(message, FieldText(recipients_, keyField_), FieldText(recipients_, DestinationFieldname));
        return;
    }
    if (!keyField_.isEmpty() && recipients_.FindField(keyField_)) {
        ReadAgainByKeys(message);
        return;
    }
    const QString missing = QStringLiteral("Field %1 was missing from the query.").arg(DestinationFieldname);
    for (recipients_.First(); !recipients_.Eof(); recipients_.Next()) {
        // The id stays empty because the key column is missing too.
        auto& recipient = message.AddRecipient(std::make_unique<TCommunicationsRecipient>(QString(), recipientType_));
        recipient.SetStatus(QStringLiteral("Unsent"));
        recipient.SetStatusMessage(missing);
    }
}

void TDBCommunicationsAdapter::ReadAgainByKeys(TCommunicationsMessage& message) {
    std::optional<TAddressTable> holder;
    if (recipientType_ == TRecipientType::rtMember)
        holder = TAddressTable{"MEMBER", "MEMBER_TABLE_ID"};
    else if (recipientType_ == TRecipientType::rtEmployer)
        holder = TAddressTable{"EMPLOYER", "EMPLOYER_CODE"};
    // True once the destination column is known to exist in the holder table. The name is checked
    // first because it later becomes part of the SQL text.
    bool held = false;
    if (holder && IsPlainSqlIdentifier(DestinationFieldname)) {
        TLiteQuery columns;
        columns.SetDatabaseName(DatabaseName());
        columns.SetSQLText(QStringLiteral("select count(*) from rdb$relation_fields where rdb$relation_name = :T "
                                          "and rdb$field_name = :F"));
        columns.ParamByName(QStringLiteral("T")).SetAsString(QString::fromLatin1(holder->table));
        // Firebird stores unquoted names in upper case, so home_e_mail has to be looked up as
        // HOME_E_MAIL.
        columns.ParamByName(QStringLiteral("F")).SetAsString(DestinationFieldname.toUpper());
        columns.Open();
        held = columns.Fields()[0]->AsInteger() > 0;
        columns.Close();
    }
    const bool member = recipientType_ == TRecipientType::rtMember;
    if (!held) {
        const QString missing = QStringLiteral("Field %1 was missing from the query.").arg(DestinationFieldname);
        for (recipients_.First(); !recipients_.Eof(); recipients_.Next()) {
            // Unlike the fallback in FillRecipients, the key column is present here, so the
            // recipient keeps its id.
            auto& recipient = message.AddRecipient(
                    std::make_unique<TCommunicationsRecipient>(FieldText(recipients_, keyField_), recipientType_));
            recipient.SetStatus(QStringLiteral("Unsent"));
            recipient.SetStatusMessage(missing);
        }
        return;
    }
    // One statement, prepared once, run with each row's key in row order.
    TLiteQuery address;
    address.SetDatabaseName(DatabaseName());
    address.SetSQLText(QStringLiteral("select %1 from %2 where %3 = :RECIPIENT_KEY")
                               .arg(PlainSqlIdentifier(DestinationFieldname), QString::fromLatin1(holder->table),
                                    QString::fromLatin1(holder->key)));
    // Replaces the data set's own statement. The text keeps the :RECIPIENT_KEY marker, not the
    // individual keys.
    recipientSql_ = address.SQL().join(u'\n');
    for (recipients_.First(); !recipients_.Eof(); recipients_.Next()) {
        const QString key = FieldText(recipients_, keyField_);
        TParam& param = address.ParamByName(QStringLiteral("RECIPIENT_KEY"));
        bool isNumber = false;
        const qint64 number = key.toLongLong(&isNumber);
        // Member keys are bound as integers when they parse as such. Employer codes are bound as
        // text even when all digits, so "00123" keeps its leading zeros.
        if (member && isNumber)
            param.SetAsLargeInt(number);
        else
            param.SetAsString(key);
        address.Open();
        // A key without a row gives an empty address, and the recipient is still added.
        const QString value = address.Eof() ? QString() : address.Fields()[0]->AsString();
        address.Close();
        AddRecipient(message, key, value);
    }
}

namespace {
// The comparison is exact: "m" or an empty value means employers. The constructor calls this for
// its base class, so the letter must already stand on its row.
TRecipientType RecipientsOf(TDataSet& letter) {
    return letter.FieldByName(QStringLiteral("recipients"))->AsString() == QStringLiteral("M") ? TRecipientType::rtMember
                                                                                              : TRecipientType::rtEmployer;
}

// These names are what the channel mapping must contain for a bulk send to find its configuration.
QString BulkSourceOf(TCommunicationsChannelType channel) {
    switch (channel) {
    case TCommunicationsChannelType::cctSMS: return QStringLiteral("Bulk Text");
    case TCommunicationsChannelType::cctPushNotification: return QStringLiteral("Bulk Push Notification");
    default: return QStringLiteral("Bulk Email");
    }
}
}  // namespace

TAutoLetterCommunicationsAdapter::TAutoLetterCommunicationsAdapter(TDataSet& letter, TDataSet& recipients,
                                                                   TCommunicationsChannelType channel,
                                                                   QString databaseName, QString user)
    : TDBCommunicationsAdapter(recipients, channel, RecipientsOf(letter), std::move(databaseName)),
      letter_(letter),
      user_(std::move(user)) {
    source_ = BulkSourceOf(channel);
}

// A text message carries the letter's text as its subject. Push uses the subject line and the text
// as body, and e-mail takes the text as its body.
void TAutoLetterCommunicationsAdapter::FillMessageContent(TCommunicationsMessage& message) {
    const QString text = letter_.FieldByName(QStringLiteral("message_text"))->AsString();
    switch (ChannelType()) {
    case TCommunicationsChannelType::cctSMS:
        message.SetMessageSubject(text);
        break;
    case TCommunicationsChannelType::cctPushNotification:
        message.SetMessageSubject(letter_.FieldByName(QStringLiteral("EMAIL_SUBJECT_LINE"))->AsString());
        message.SetMessageBody(text);
        break;
    default:
        message.SetMessageBody(text);
        break;
    }
    // These two columns are optional: when the letter lacks one, the message's value is left as it
    // was.
    if (TField* code = letter_.FindField(QStringLiteral("AUTO_LETTER_CODE")))
        message.CommunicationsTemplate = code->AsString();
    if (TField* file = letter_.FindField(QStringLiteral("QUERY_FILE")))
        message.QueryFile = file->AsString();
    message.User = user_;
    message.QuerySQL = recipientSql_;
}
