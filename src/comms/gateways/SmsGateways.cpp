/*
 * Sends a message to its recipients as SMS through two gateways, each with its own settings, phone
 * format and reply handling. Both cut the recipient list into batches, post each batch as JSON and
 * write the outcome back into the recipients. The Plivo path authenticates on each post, while the
 * other logs in first, carries a session id in its URLs and logs out at the end. When NumberFrom
 * is set, that second gateway uses neither session nor batches and hands the whole message to
 * TBandwidthRestClient.
 */
#include "comms/gateways/SmsGateways.h"

#include "comms/gateways/PushGateway.h"
#include "comms/hub/BandwidthRestClient.h"
#include "comms/gateways/OrderedJson.h"
#include "components/json/JsonUtils.h"
#include "db/crypto/HashUtils.h"
#include "platform/http/HttpClient.h"
#include "shell/support/ServiceEndpoints.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <algorithm>

namespace {
// An empty secret is stored as empty text instead of an encrypted form; the Plivo load matches
// this by decrypting only when the stored text isn't empty.
QString Protected(const QString& secret) { return secret.isEmpty() ? QString() : EncryptWithAppKey(secret); }
}  // namespace

// --- Plivo

QString TPlivoGateway::FormatPhoneNumber(const QString& number) const {
    // Puts the country code before the number as given: 5551234567 becomes +15551234567. Empty
    // stays empty, so that a missing number never turns into a bare +1.
    return number.isEmpty() ? QString() : QStringLiteral("+1") + number;
}

QString TPlivoGateway::GatewayNotes() const {
    return QStringLiteral("Plivo is an SMS provider. You need a Plivo account to get an Authorization Id and an "
                          "Authorization Key for this gateway.");
}

const std::vector<TGatewayProperty>& TPlivoGateway::PublishedProperties() const {
    // These names are separate from the XML child names: AuthorizationId here is AuthId in the
    // saved settings. Renaming one doesn't change the other.
    static const std::vector<TGatewayProperty> properties = {
            TextProperty<TPlivoGateway>("AuthorizationId", &TPlivoGateway::AuthorizationId),
            TextProperty<TPlivoGateway>("AuthorizationKey", &TPlivoGateway::AuthorizationKey),
            TextProperty<TPlivoGateway>("PlivoPhoneNumber", &TPlivoGateway::PlivoPhoneNumber)};
    return properties;
}

// Only the key is encrypted; the id and the phone number are written as they are. LoadFromXML
// reads the same three child names, so a change to one needs the same change in the other.
QString TPlivoGateway::GetAsXML() const {
    return XmlGatewayElement(GetXMLNodeName(), QStringLiteral("SMS"), ClassName(),
                             XmlCDataChild(QStringLiteral("AuthId"), AuthorizationId) +
                                     XmlCDataChild(QStringLiteral("AuthKey"), Protected(AuthorizationKey)) +
                                     XmlCDataChild(QStringLiteral("SourcePhone"), PlivoPhoneNumber));
}

void TPlivoGateway::LoadFromXML(const TGatewaySettings& settings) {
    AuthorizationId = settings.Text(QStringLiteral("AuthId"));
    AuthorizationKey = DecryptWithAppKeyIfNotEmpty(settings.Text(QStringLiteral("AuthKey")));
    PlivoPhoneNumber = settings.Text(QStringLiteral("SourcePhone"));
}

// Works through the recipients in batches of 100 and gathers the trouble of each batch in one
// text, shown at the end with the count sent. A refusal in a reply lets the next batch go on, but
// a failed HTTP call throws and ends the send; recipients of earlier batches keep the status they
// got.
void TPlivoGateway::Send(TCommunicationsMessage& message) {
    constexpr int kBatchSize = 100;
    message.DebugMessagePrefix = QStringLiteral(" SMS message sent via Plivo to: ");
    const QString root = TServiceEndpoints::Current().PlivoApiRoot;
    if (root.isEmpty())
        throw ESMSCommunicationsException(EndpointNotConfiguredText(QStringLiteral("PlivoApiRoot")));
    // The id travels in the path: encoded, so that it can only ever name the account.
    const QString url = root + QStringLiteral("/v1/Account/") +
                        QString::fromLatin1(QUrl::toPercentEncoding(AuthorizationId)) + QStringLiteral("/Message/");
    int queued = 0;
    QString problems;
    const int count = message.RecipientCount();
    for (int start = 0; start < count; start += kBatchSize) {
        // The end is exclusive and the last batch may be short: 250 recipients give 0-100, 100-200
        // and 200-250.
        const int end = std::min(start + kBatchSize, count);
        std::vector<TCommunicationsRecipient*> sent;
        QStringList numbers;
        for (int i = start; i < end; ++i) {
            auto& recipient = message.Recipient(i);
            // A recipient that already has a status was handled before, so sending the same
            // message again doesn't text it twice.
            if (!recipient.Status().isEmpty())
                continue;
            if (recipient.SMSPhoneNumber().isEmpty()) {
                recipient.SetStatus(QStringLiteral("Unsent"));
                recipient.SetStatusMessage(QStringLiteral("No Mobile Phone Number found."));
                continue;
            }
            // Both lists grow together, so position i in one belongs to position i in the other.
            // The reply's keys are matched to recipients by that position.
            numbers << FormatPhoneNumber(recipient.SMSPhoneNumber());
            sent.push_back(&recipient);
        }
        // With nobody left in the batch there is nothing to post. The note still counts as a
        // problem, so the closing text starts with the problems heading even when other batches
        // went out.
        if (numbers.isEmpty()) {
            problems += QStringLiteral("\r\nNo recipients found - if this seems incorrect, check the log to see the "
                                       "status of unsent recipients.");
            continue;
        }
        // Plivo takes several destinations in one field, separated by a less-than sign, so one
        // post covers the whole batch. The text sent is the message subject.
        const QByteArray body = TOrderedJsonObject()
                                        .Add(QStringLiteral("src"), PlivoPhoneNumber)
                                        .Add(QStringLiteral("dst"), numbers.join(u'<'))
                                        .Add(QStringLiteral("text"), message.MessageSubject())
                                        .Bytes();
        THttpReply reply;
        try {
            THttpClient client;
            client.SetBasicAuthentication(AuthorizationId, AuthorizationKey);
            reply = client.Post(url, body, QStringLiteral("application/json;charset=UTF-8"));
        } catch (const EHttpError& e) {
            // Callers of the gateway get the SMS exception type here, not the HTTP client's own.
            throw ESMSCommunicationsException(e.Message());
        }
        const QString text = QString::fromUtf8(reply.body);
        const QJsonObject answer = StrToJsonObject(text);
        const QStringList names = JsonMemberNamesInOrder(text);
        // The outcome is read from the second member as the server wrote it, which the parsed
        // object can't tell. A reply {"api_id":"x","error":"bad"} gives error and its text; with
        // fewer than two members the name is empty and the reply isn't taken as an error.
        const QString second = names.size() > 1 ? names.at(1) : QString();
        const QJsonValue value = answer.value(second);
        const QString note = JsonToStr(value);
        if (second != QStringLiteral("error")) {
            const QJsonArray keys = answer.value(QStringLiteral("message_uuid")).toArray();
            // Stops at the shorter of the two lists, so a reply with fewer keys than recipients is
            // never read past its end.
            for (size_t i = 0; i < sent.size() && i < static_cast<size_t>(keys.size()); ++i) {
                sent[i]->SetReturnedKey(keys.at(static_cast<qsizetype>(i)).toVariant().toString());
                sent[i]->SetStatus(QStringLiteral("Queued"));
            }
        } else {
            // The reply has one error text for the whole batch, so every recipient that was posted
            // gets it.
            for (auto* recipient : sent) {
                recipient->SetStatusMessage(value.isString() ? value.toString() : note);
                recipient->SetStatus(QStringLiteral("Error"));
            }
        }
        // Only the numbers this batch actually sent count as queued, not the recipients it skipped.
        if (second != QStringLiteral("error") && note.contains(QStringLiteral("QUEUED"), Qt::CaseInsensitive))
            queued += static_cast<int>(sent.size());
        else
            problems += QStringLiteral("\r\n%1(%2-%3)").arg(note).arg(start).arg(end);
    }
    const QString sentText = QStringLiteral("%1 message(s) sent through Plivo.").arg(queued);
    Inform(problems.isEmpty() ? sentText : QStringLiteral("Problems were encountered:\r\n") + problems + QStringLiteral("\r\n") + sentText);
}

// --- the maker's SMS service

QString TTvnSmsGateway::FormatPhoneNumber(const QString& number) const {
    // Keeps the digits and accepts exactly ten of them: (555) 123-4567 becomes +15551234567, while
    // 1-555-123-4567 has eleven and gives an empty text. Empty means unusable to the batch code.
    // Transmit formats with this method too when it looks up a reply's number, so both sides must
    // keep the same form.
    QString digits;
    for (QChar c : number)
        if (c.isDigit())
            digits += c;
    return digits.size() == 10 ? QStringLiteral("+1") + digits : QString();
}

QString TTvnSmsGateway::GatewayNotes() const {
    return QStringLiteral("This gateway uses the Ostrivo SMS service. Please contact us to set up an SMS account.");
}

const std::vector<TGatewayProperty>& TTvnSmsGateway::PublishedProperties() const {
    static const std::vector<TGatewayProperty> properties = {
            TextProperty<TTvnSmsGateway>("AuthorizationId", &TTvnSmsGateway::AuthorizationId),
            TextProperty<TTvnSmsGateway>("AuthorizationKey", &TTvnSmsGateway::AuthorizationKey),
            TextProperty<TTvnSmsGateway>("NumberFrom", &TTvnSmsGateway::NumberFrom)};
    return properties;
}

// Here both the id and the key are encrypted, and LoadFromXML decrypts both.
QString TTvnSmsGateway::GetAsXML() const {
    return XmlGatewayElement(GetXMLNodeName(), QStringLiteral("SMS"), ClassName(),
                             XmlCDataChild(QStringLiteral("AuthId"), EncryptWithAppKey(AuthorizationId)) +
                                     XmlCDataChild(QStringLiteral("AuthKey"), EncryptWithAppKey(AuthorizationKey)) +
                                     XmlCDataChild(QStringLiteral("NumberFrom"), NumberFrom.trimmed()));
}

void TTvnSmsGateway::LoadFromXML(const TGatewaySettings& settings) {
    AuthorizationId = DecryptWithAppKey(settings.Text(QStringLiteral("AuthId")));
    AuthorizationKey = DecryptWithAppKey(settings.Text(QStringLiteral("AuthKey")));
    // Settings without this child load as an empty number, which makes Send use the login and
    // batches instead of the relay.
    NumberFrom = settings.Has(QStringLiteral("NumberFrom")) ? settings.Text(QStringLiteral("NumberFrom")).trimmed()
                                                            : QString();
}

namespace {
constexpr int kTvnBatchSize = 50;
constexpr int kTvnAttempts = 24;
const QString kJsonType = QStringLiteral("application/json;charset=UTF-8");

QString Encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QString ResultText(const THttpReply& reply) {
    // Gives a text such as 200 OK; when the server sends no status text, trimming drops the space
    // left after the number.
    return QStringLiteral("%1 %2").arg(reply.status).arg(reply.statusText).trimmed();
}

// A CSV text: in double quotes, with inner double quotes doubled.
QString CsvText(const QString& value) {
    // For example, a"b becomes "a""b". The outer quotes keep commas and line breaks inside the one
    // field.
    QString doubled = value;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}
}  // namespace

// A Pause callback replaces the real sleep, so a caller can wait in its own way. Without one, the
// calling thread is blocked for the whole time.
void TTvnSmsGateway::Wait(int milliseconds) const {
    if (Pause)
        Pause(milliseconds);
    else
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

// Checks the endpoint and asks the user before OnSendStart, so a send refused at that stage raises
// neither the start nor the end event. After the start, each route reports the end itself.
void TTvnSmsGateway::Send(TCommunicationsMessage& message) {
    IsSilent = message.IsSilent;
    const int total = message.RecipientCount();
    // A number of blanks alone counts as not set. The relay doesn't use the service root, so a
    // missing root matters only for the other route.
    const bool relay = !NumberFrom.trimmed().isEmpty();
    const QString root = TServiceEndpoints::Current().TvnSmsServiceRoot;
    if (!relay && root.isEmpty())
        throw ESMSCommunicationsException(EndpointNotConfiguredText(QStringLiteral("TvnSmsServiceRoot")));
    if (!IsSilent &&
        !Confirm(QStringLiteral("You are about to send %1 message(s), Would you like to continue ?").arg(total)))
        throw ECommunicationsCancelled(QStringLiteral("The send was cancelled."));
    if (OnSendStart)
        OnSendStart(this);
    if (relay) {
        try {
            TBandwidthRestClient client;
            client.OnStatus = [this](const QString& text) {
                if (OnSendProgress)
                    OnSendProgress(this, 1, 1, text);
            };
            client.sendSms(AuthorizationId, AuthorizationKey, NumberFrom.trimmed(), message);
        } catch (...) {
            if (OnSendEnd)
                OnSendEnd(this);
            throw;
        }
        if (OnSendEnd)
            OnSendEnd(this);
        if (!IsSilent)
            Inform(QStringLiteral("Your text messages were queued with the %1 service.").arg(FriendlyName()));
        return;
    }
    try {
        Login(root);
    } catch (...) {
        // SendInBatches reports the end of a send, but after a failed login it never runs, so the
        // end is reported here.
        if (OnSendEnd)
            OnSendEnd(this);
        throw;
    }
    try {
        SendInBatches(message, root);
    } catch (...) {
        // The session is open by now and has to be closed on failure as well. OnSendEnd isn't
        // raised here because SendInBatches has done that before its exception arrives.
        Logout(root);
        throw;
    }
    Logout(root);
}

// Posts the credentials and keeps the session id from the reply. It must succeed before
// SendInBatches, which builds its URL from that id. An HTTP error, a status other than 200 and a
// reply without a true result all end in an exception.
void TTvnSmsGateway::Login(const QString& root) {
    THttpReply reply;
    QString failure;
    try {
        THttpClient client;
        client.SetBasicAuthentication(AuthorizationId, AuthorizationKey);
        reply = client.Post(root + QStringLiteral("/sms_login/"),
                            TOrderedJsonObject()
                                    .Add(QStringLiteral("USER_NAME"), AuthorizationId)
                                    .Add(QStringLiteral("PASSWORD"), AuthorizationKey)
                                    .Bytes(),
                            kJsonType);
        if (reply.status != 200)
            failure = ResultText(reply);
    } catch (const EHttpError& e) {
        failure = e.Message();
    }
    // Null means that no failure was recorded. The text from ResultText is never null, because it
    // holds at least the status number.
    if (!failure.isNull())
        throw ESMSCommunicationsException(
                QStringLiteral("Unable to connect to %1, reason: %2").arg(FriendlyName(), failure));
    const QString text = QString::fromUtf8(reply.body);
    const QJsonObject answer = StrToJsonObject(text);
    // Searches the raw text, so the name may stand in single or double quotes. "result" : true
    // passes, but "result":"true" doesn't, since the value must be bare.
    static const QRegularExpression resultTrue(QStringLiteral("[\"']result[\"']\\s*:\\s*true"));
    if (!resultTrue.match(text).hasMatch())
        throw ESMSCommunicationsException(QStringLiteral("Login to %1 failed, reason: %2")
                                                  .arg(FriendlyName(), GetJsonPairText(answer, QStringLiteral("message"))));
    const QJsonValue sid = answer.value(QStringLiteral("SID"));
    // The service may send the id as a string or as another JSON value such as a number. A missing
    // or null id becomes an empty text.
    sid_ = sid.isString() ? sid.toString() : (sid.isNull() || sid.isUndefined() ? QString() : JsonToStr(sid));
}

void TTvnSmsGateway::Logout(const QString& root) {
    try {
        THttpClient client;
        client.SetBasicAuthentication(AuthorizationId, AuthorizationKey);
        client.Get(root + QStringLiteral("/sms_logout?SID=") + Encoded(sid_));
    } catch (const EHttpError&) {
        // The reply of the logout is not read; a service that is gone ends the session itself.
    }
    // Cleared even when the logout call failed with an HTTP error, so the old id isn't used again.
    sid_.clear();
}

// Builds one request per batch, posts it with retries, and writes a log file for the batch whether
// it succeeds or fails. A failure ends the whole send, so later batches are not posted.
void TTvnSmsGateway::SendInBatches(TCommunicationsMessage& message, const QString& root) {
    const int count = message.RecipientCount();
    // Rounds up: 120 recipients give 169 / 50 = 3 batches, the last running from 100 to 120. With
    // no recipients there are 0 batches, and the loop is skipped.
    const int batches = (count + kTvnBatchSize - 1) / kTvnBatchSize;
    const QString url = root + QStringLiteral("/sms_transmsg?SID=") + Encoded(sid_);
    for (int batch = 1; batch <= batches; ++batch) {
        const int first = (batch - 1) * kTvnBatchSize;
        const int end = std::min(first + kTvnBatchSize, count);
        // Declared outside the try block so that the failure log below can still write the last
        // HTTP result. It stays empty if the batch fails before a post.
        QString resultText;
        try {
            const QString& subject = message.MessageSubject();
            const QString body = message.MessageBody();
            // Subject Hi and body Lunch give "Hi> Lunch"; if one of them is empty, the other goes
            // out alone.
            const QString text = !subject.isEmpty() && !body.isEmpty() ? subject + QStringLiteral("> ") + body
                                                                       : (subject.isEmpty() ? body : subject);
            if (text.isEmpty())
                throw ESMSCommunicationsException(QStringLiteral("There is no message subject or text to send"));
            message.DebugMessagePrefix = QStringLiteral(" SMS message sent via Ostrivo SMS to: ");
            QStringList numbers;
            for (int i = first; i < end; ++i) {
                const QString number = FormatPhoneNumber(message.Recipient(i).SMSPhoneNumber());
                if (!number.isEmpty())
                    numbers << number;
            }
            // Numbers that can't be used are left out quietly, but a batch with none left stops
            // the send. Being thrown inside the outer try block, this also reaches the batch log.
            if (numbers.isEmpty())
                throw ESMSCommunicationsException(
                        QStringLiteral("There are no valid phone numbers in the list of recipients.  Recipients must have "
                                       "a phone number including area code."));
            const QByteArray request = TOrderedJsonObject()
                                               .Add(QStringLiteral("messageText"), text)
                                               .Add(QStringLiteral("phoneNumbers"), numbers)
                                               .Bytes();
            if (OnSendProgress)
                OnSendProgress(this, batch, batches, QStringLiteral("Processing Batch: %1 of %2").arg(batch).arg(batches));
            // The attempts are counted per batch; a batch whose every attempt fails ends the send.
            for (int failed = 0;;) {
                // Only an exception leads to another attempt. A reply in which the service refuses
                // the batch returns normally from Transmit, so that batch isn't posted again.
                try {
                    Transmit(message, first, end, url, request, resultText);
                    break;
                } catch (const std::exception& e) {
                    // The 24th failure gives up without another wait, so a dead service costs 23
                    // waits of 5 seconds, 115 seconds in all, besides the time of the calls.
                    if (++failed == kTvnAttempts) {
                        const QString reason = QString::fromUtf8(e.what());
                        for (int i = first; i < end; ++i) {
                            message.Recipient(i).SetStatus(QStringLiteral("Error"));
                            message.Recipient(i).SetStatusMessage(reason);
                        }
                        throw ESMSCommunicationsException(reason);
                    }
                    if (OnSendProgress)
                        OnSendProgress(this, batch, batches,
                                       QStringLiteral("Server is busy waiting... Batch: %1 of %2 - Attempt: %3")
                                               .arg(batch)
                                               .arg(batches)
                                               .arg(failed));
                    Wait(5000);
                }
            }
            if (OnSendProgress)
                OnSendProgress(this, batch, batches, QStringLiteral("Processed Batch: %1 of %2").arg(batch).arg(batches));
            // A pause follows every batch, the last one included.
            Wait(500);
            WriteBatchLog(message, batch, first, end, resultText, QStringLiteral("SUCCESS"), QStringLiteral("SUCCESS"));
        } catch (const std::exception& e) {
            // This is the end event for a failed send; the one after the loop is reached only when
            // no batch threw.
            if (OnSendEnd)
                OnSendEnd(this);
            WriteBatchLog(message, batch, first, end, resultText, QStringLiteral("Exception: ") + QString::fromUtf8(e.what()),
                          QStringLiteral("FAIL"));
            throw;
        }
    }
    if (OnSendEnd)
        OnSendEnd(this);
    if (!IsSilent)
        Inform(QStringLiteral("%1 message(s) sent through %2.").arg(count).arg(FriendlyName()));
}

// Posts one batch and copies the service's answer into the recipients from first up to, but not
// including, end. HTTP errors are thrown on to the retry loop.
void TTvnSmsGateway::Transmit(TCommunicationsMessage& message, int first, int end, const QString& url,
                              const QByteArray& body, QString& resultText) {
    THttpReply reply;
    try {
        THttpClient client;
        client.SetBasicAuthentication(AuthorizationId, AuthorizationKey);
        reply = client.Post(url, body, kJsonType);
        // Set before the body is read, so the batch log has the HTTP result whatever the answer
        // holds.
        resultText = ResultText(reply);
    } catch (const EHttpError& e) {
        resultText = e.Message();
        if (!IsSilent)
            Inform(QStringLiteral("Error encountered posting SMS Message via HTTP:  ") + resultText);
        throw;
    }
    const QJsonObject answer = StrToJsonObject(QString::fromUtf8(reply.body));
    const QJsonValue result = answer.value(QStringLiteral("result"));
    const QJsonValue results = answer.value(QStringLiteral("messageResults"));
    // Results per number are read only when the overall result is a real JSON true and the list is
    // an array; a text "true" doesn't count.
    if (result.isBool() && result.toBool() && results.isArray()) {
        for (const QJsonValue& item : results.toArray()) {
            const QJsonObject element = item.toObject();
            const QString phone = GetJsonPairText(element, QStringLiteral("phoneNumber"));
            TCommunicationsRecipient* recipient = nullptr;
            // The search stays inside this batch and stops at the first recipient whose formatted
            // number equals the reply's. A number that matches nobody is skipped.
            for (int i = first; i < end && !recipient; ++i)
                if (FormatPhoneNumber(message.Recipient(i).SMSPhoneNumber()) == phone)
                    recipient = &message.Recipient(i);
            if (!recipient)
                continue;
            const QJsonValue itemResult = element.value(QStringLiteral("result"));
            // A missing result is tested apart from a false one, because there is no service
            // message to show; the returned key then holds a note instead of an id.
            if (itemResult.isUndefined()) {
                recipient->SetStatus(QStringLiteral("Error"));
                recipient->SetReturnedKey(QStringLiteral("No SNS_MESSAGE_TABLE_ID"));
            } else if (itemResult.isBool() && itemResult.toBool()) {
                recipient->SetStatus(QStringLiteral("Queued"));
                const QJsonValue key = element.value(QStringLiteral("SNS_MESSAGE_TABLE_ID"));
                recipient->SetReturnedKey(key.isString() ? key.toString() : JsonToStr(key));
            } else {
                recipient->SetStatus(QStringLiteral("Error"));
                recipient->SetStatusMessage(GetJsonPairText(element, QStringLiteral("message")));
            }
        }
        return;
    }
    QString problem;
    // Reached when the reply has no usable list of results. A true result without a list is
    // treated like a missing one, since it says nothing about single numbers.
    if (result.isUndefined() || (result.isBool() && result.toBool()))
        problem = QStringLiteral("unable to determine message status, missing result code in response");
    else if (answer.contains(QStringLiteral("message")))
        problem = GetJsonPairText(answer, QStringLiteral("message"));
    else
        problem = QStringLiteral("unable to determine message status, missing message value in response");
    if (!IsSilent)
        Inform(QStringLiteral("Problems were encountered:\r\n%1\r\n%2 message(s) sent through %3")
                       .arg(problem)
                       .arg(0)
                       .arg(FriendlyName()));
}

// Writes one CSV file per batch, with a row for each recipient in it, including those whose number
// was left out of the request.
void TTvnSmsGateway::WriteBatchLog(const TCommunicationsMessage& message, int batch, int first, int end,
                                   const QString& resultText, const QString& debugText, const QString& outcome) const {
    // The log is a help for support: a folder or file that cannot be written leaves the send as it is.
    const QString folder = LogFolder.isEmpty()
                                   ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                                             QStringLiteral("/sms_log")
                                   : LogFolder;
    if (!QDir().mkpath(folder))
        return;
    // The time goes down to the second only, so the batch number at the end keeps apart two
    // batches logged within the same second.
    const QString name = QStringLiteral("%1/%2_%3_%4.csv")
                                 .arg(folder, QDateTime::currentDateTime().toString(QStringLiteral("MM_dd_yyyy_hh_mm_ss")),
                                      outcome)
                                 .arg(batch);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QString text = QStringLiteral(
            "batch,phone_number,query_name,identifier,status,status_message,returned_key,result_string,debug_message\r\n");
    for (int i = first; i < end; ++i) {
        const auto& r = message.Recipient(i);
        // The batch number and the eight quoted fields must stay in the order of the header's nine
        // columns. The last two fields are the same in every row because they describe the batch.
        text += QString::number(batch) + u',' +
                QStringList{CsvText(r.SMSPhoneNumber()), CsvText(message.QueryFile), CsvText(r.Identifier),
                            CsvText(r.Status()), CsvText(r.StatusMessage()), CsvText(r.ReturnedKey()),
                            CsvText(resultText), CsvText(debugText)}
                        .join(u',') +
                QStringLiteral("\r\n");
    }
    file.write(text.toUtf8());
}
