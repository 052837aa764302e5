#pragma once
// The REST client of the maker's SMS relay, which forwards text messages to the carrier: a login for a
// token, then one send of a text to a list of numbers. The relay's address is the [Services] setting
// SmsRelayRoot; a build never talks to a development address.
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsClasses.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

struct OSTRIVO_COMMS_EXPORT TBandwidthServiceResponse {
    QString TransactionHash;
    QString TransactionString;
    QString TransactionDate;
    QString MessageText;
    QJsonObject Reply;
};

class OSTRIVO_COMMS_EXPORT TBandwidthRestClient {
public:
    // Raises ECommunicationsException when the relay's address is not set.
    TBandwidthRestClient();

    struct User {
        QString id, name, nickName, union_, local;
    };
    const User& LoggedInUser() const { return user_; }
    const QString& BaseUrl() const { return base_; }

    std::function<void(const QString& status)> OnStatus;

    void login(const QString& userName, const QString& password);
    // The numbers are each recipient's normalized number (those that give none left out); the text is
    // the body trimmed, or the subject trimmed when the body is empty.
    TBandwidthServiceResponse sendSms(const QString& userName, const QString& password, const QString& numberFrom,
                                      const TCommunicationsMessage& message);
    // Refuses a text over 2048 characters before anything is sent; logs in, then sends.
    TBandwidthServiceResponse sendSms(const QString& userName, const QString& password, const QString& numberFrom,
                                      const QString& text, const QStringList& numbers);

private:
    void Status(const QString& text) const {
        if (OnStatus)
            OnStatus(text);
    }
    QString token_;
    User user_;
    QString base_;
};
