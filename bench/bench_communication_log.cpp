// Recording a send to 10,000 recipients through the communications service (the batch row and one
// log row per recipient, in one transaction); beside the same rows written by one bare prepared
// insert in one transaction.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "comms/framework/CommunicationsService.h"
#include "db/access/NoBDE.h"
#include "db/fb/FbAttachment.h"

#include <memory>

using namespace Firebird;

namespace {

// Size of the message that both benchmarks record, and so the number of log rows in a pass.
constexpr int kRecipients = 10000;

// A provider that accepts everyone at once.
class TAcceptingGateway : public TCommunicationsGateway {
public:
    QString ClassName() const override { return QStringLiteral("TAcceptingGateway"); }
    QString FriendlyName() const override { return QStringLiteral("Accepting"); }
    // Matches the SMS message in Shared and the text 'SMS' that the bare insert writes as its
    // channel.
    TCommunicationsChannelType ChannelType() const override { return TCommunicationsChannelType::cctSMS; }
    QString GatewayNotes() const override { return QString(); }
    const std::vector<TGatewayProperty>& PublishedProperties() const override {
        // The function returns a reference, so the empty list has to outlive the call; a plain
        // local would leave the caller with a dangling one.
        static const std::vector<TGatewayProperty> none;
        return none;
    }
    void LoadFromXML(const TGatewaySettings&) override {}
    QString GetAsXML() const override { return QString(); }
    // Does nothing, so no delivery time enters the measurement and the recipients keep the status,
    // key and text that Shared gave them.
    void Send(TCommunicationsMessage&) override {}
};

// The message is built once, outside the timing, and both benchmarks record this same object.
struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;
    TSMSCommunicationsMessage message;

    Shared() {
        database = file.Connect();
        message.SetMessageSubject(QStringLiteral("Meeting moved to Thursday at seven"));
        message.SetMessageBody(QStringLiteral("The general meeting moves to Thursday at seven in the hall."));
        message.CommunicationSource = QStringLiteral("Bulk Text");
        for (int i = 0; i < kRecipients; ++i) {
            // Taken by reference so that the setters below reach the recipient held in the message
            // and not a copy. The first has id "1" and number 5035550000, the last "10000" and
            // 5035559999.
            auto& r = message.AddRecipient(TCommunicationsRecipient::createWithPhoneNumber(
                    QString::number(i + 1), TRecipientType::rtMember, QStringLiteral("503%1").arg(5550000 + i)));
            r.SetStatus(QStringLiteral("Queued"));
            r.SetReturnedKey(QStringLiteral("key-%1").arg(i));
            r.SetStatusMessage(QStringLiteral("accepted"));
        }
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

void RecordSend10k_ours(benchmark::State& state) {
    // Fetched before the service is made, since the logger is given just the name "Bench" and the
    // connection has to exist by then.
    Shared& data = Data();
    TCommunicationsService service(std::make_unique<TtvnDBLogger>(QStringLiteral("Bench")), QStringLiteral("Bench"));
    TAcceptingGateway gateway;
    gateway.CommunicationSource = QStringLiteral("Bulk Text");
    for (auto _ : state)
        service.Notify(data.message, gateway);
}

void RecordSend10k_bare(benchmark::State& state) {
    Shared& data = Data();
    IAttachment* att = data.database->Attachment().Raw();
    BareStatus st;
    for (auto _ : state) {
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        // Both statements are prepared inside the loop, so each pass pays for preparation once,
        // spread over 10,000 log rows.
        BareStatement batch(att, tra, st,
                            "insert into COMMUNICATION_BATCH (COMMUNICATION_BATCH_ID, COMMUNICATION_SOURCE, MESSAGE_SUBJECT, "
                            "BATCH_DATE) values (gen_id(communication_batch_id, 1), ?, ?, CURRENT_TIMESTAMP)");
        batch.SetText(0, data.message.CommunicationSource);
        batch.SetText(1, data.message.MessageSubject());
        batch.Execute(tra);
        // Eleven parameters, numbered 0 to 10 in the order of the column list after LOG_DATE; the
        // key and the date come from the server. The casts give the status message and the body a
        // varchar(2048) parameter type whatever the columns are.
        BareStatement log(att, tra, st,
                          "insert into communication_log (COMMUNICATION_LOG_ID,LOG_DATE,member_table_id,employer_code,"
                          "communication_batch_id,communication_source,communication_channel,provider_key,status,"
                          "status_message,communication_address,message_subject,message_body) values ((SELECT "
                          "GEN_ID(COMMUNICATION_LOG_ID, 1) FROM RDB$DATABASE),CURRENT_TIMESTAMP,?,?,?,?,?,?,?,"
                          "cast(? as varchar(2048)),?,?,cast(? as varchar(2048)))");
        for (int i = 0; i < data.message.RecipientCount(); ++i) {
            const TCommunicationsRecipient& r = data.message.Recipient(i);
            // Ids are held as text, and Shared made them from numbers, so the conversion gives 1
            // to 10000.
            log.SetInt(0, r.Id().toInt());
            log.SetNull(1);
            log.SetInt(2, 1);
            log.SetText(3, data.message.CommunicationSource);
            log.SetText(4, QStringLiteral("SMS"));
            log.SetText(5, r.ReturnedKey());
            log.SetText(6, r.Status());
            log.SetText(7, r.StatusMessage());
            log.SetText(8, r.SMSPhoneNumber());
            log.SetText(9, data.message.MessageSubject());
            log.SetText(10, data.message.MessageBody());
            log.Execute(tra);
        }
        // A single commit covers the batch row and all log rows, 10,001 in a pass. Nothing is
        // deleted between passes, so the log grows by 10,000 rows each time.
        tra->commit(&st.wrapper);
    }
}

}  // namespace

// Three fixed passes on each side, so both write the same number of sends into the growing tables.
BENCHMARK(RecordSend10k_ours)->Name("RecordSend10k/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RecordSend10k_bare)->Name("RecordSend10k/bare")->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    // The name must equal the part before the slash in the registrations above.
    SetRatioGoal("RecordSend10k", 1.5);
    return RunBenchmarks(argc, argv);
}
