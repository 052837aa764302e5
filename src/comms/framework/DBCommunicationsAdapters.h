#pragma once
// Adapters over a recipient data set: one recipient per row, its address from the column that fits
// the channel and the recipient kind. A data set holding only the keys is read again, key by key, from
// the table that holds the address (MEMBER for members, EMPLOYER for employers).
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsAdapter.h"

class TDataSet;

class OSTRIVO_COMMS_EXPORT TDBCommunicationsAdapter : public TCommunicationsAdapter {
public:
    TDBCommunicationsAdapter(TDataSet& recipients, TCommunicationsChannelType channel, TRecipientType recipientType,
                             QString databaseName);

    std::unique_ptr<TCommunicationsMessage> CreateMessage() const override;
    void FillRecipients(TCommunicationsMessage& message) override;
    void FillMessageContent(TCommunicationsMessage&) override {}

    TRecipientType RecipientType() const { return recipientType_; }
    QString DestinationFieldname;
    const QString& KeyFieldname() const { return keyField_; }

    // The destination and key columns for a channel and recipient kind.
    static QString DefaultDestination(TCommunicationsChannelType channel, TRecipientType type);
    static QString DefaultKey(TRecipientType type);

protected:
    TDataSet& recipients_;
    // The statement the recipients were read with (the data set's own, or the key-by-key re-read).
    QString recipientSql_;

private:
    void AddRecipient(TCommunicationsMessage& message, const QString& id, const QString& address);
    void ReadAgainByKeys(TCommunicationsMessage& message);

    TRecipientType recipientType_;
    QString keyField_;
};

// Over one AUTO_LETTER row: the letter's text, template code and query file go into the message.
class OSTRIVO_COMMS_EXPORT TAutoLetterCommunicationsAdapter : public TDBCommunicationsAdapter {
public:
    // Members when the letter's "recipients" is "M", employers otherwise; the source is the bulk
    // source of the channel.
    TAutoLetterCommunicationsAdapter(TDataSet& letter, TDataSet& recipients, TCommunicationsChannelType channel,
                                     QString databaseName, QString user);
    void FillMessageContent(TCommunicationsMessage& message) override;

private:
    TDataSet& letter_;
    QString user_;
};
