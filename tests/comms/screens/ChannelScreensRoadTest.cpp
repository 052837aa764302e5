// The channel screens from the running main window: Tools › Options, communications "Configure",
// a new "Ostrivo SMS" channel through the relay serving "Bulk Text", then a text for that job through
// the program's service to the local relay, recorded; and "Push Notifications Contacts Sync" listing
// the hub's contacts. Both screens are grabbed when OSTRIVO_SCREEN_PNG_DIR is set.
#include "../forms/OptionScreenRoad.h"

#include "comms/framework/ProgramCommunications.h"
#include "comms/gateways/PushGateway.h"
#include "comms/gateways/SmsGateways.h"
#include "comms/screens/CustTvnCommunicationsGateway.h"
#include "comms/screens/MessageHubContactSyncForm.h"
#include "framework/controls/RadioGroup.h"
#include "framework/registry/Formutil.h"
#include "db/login/ServiceAccount.h"
#include "platform/http/HttpClient.h"
#include "platform/settings/SecretSettings.h"
#include "shell/support/ServiceEndpoints.h"
#include "support/FactorySecrets.h"
#include "support/LocalResponder.h"
#include "support/SelfSignedCertificate.h"
#include "support/screens/ScreenLayoutCheck.h"
#include "support/shell/MainWindowFixture.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSslSocket>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// Canned login answers for the two services. Values in them come back in later checks, so change
// both together: the hub's name, organization, union and local make up the expected window title,
// and "hub-token" is the text the log must not show.
const QByteArray kRelayLogin = R"({"token": "relay-token", "user": {"webUserName": "w1", "clientName": "Local 1247", "union": "UA", "local": "1247"}})";
const QByteArray kHubLogin =
        R"({"token": "hub-token", "user": {"_id": "u1", "name": "Ann Admin", "organization": {"_id": "o1", "name": "Local 1247", "union": "UA", "local": "1247"}}})";

// One local TLS responder plays both services, told apart by the /relay and /hub path prefixes.
// Each test gets its own responder, endpoints and rows, so recorded requests never carry over.
class ChannelScreensRoad : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Skipping here returns before responder_ exists, and TearDown still runs afterwards,
        // which is why it checks that pointer.
        if (!certificate_.Made() || !QSslSocket::supportsSsl())
            GTEST_SKIP() << "no certificate or TLS backend: " << certificate_.Error().toStdString();
        responder_ = std::make_unique<TLocalResponder>(&certificate_);
        // The responder's certificate is self-signed, so the client has to be told to accept it or
        // the TLS handshake would fail. The setting is static and outlives the fixture, so
        // TearDown resets it.
        THttpClient::SetDefaultCertificateAuthorities(certificate_.CertificateFile());
        endpoints_.SmsRelayRoot = responder_->Root() + QStringLiteral("/relay");
        endpoints_.MessageHubRoot = responder_->Root() + QStringLiteral("/hub");
        // Hands over a pointer to a fixture member, not to something the callee could own alone.
        // TearDown sets it back to null before endpoints_ is destroyed.
        TServiceEndpoints::SetCurrent(&endpoints_);
        responder_->Reply([](const TRecordedRequest& request) {
            const auto json = [](const QByteArray& body) { return TScriptedReply(200, QStringLiteral("application/json"), body); };
            if (request.path == QStringLiteral("/relay/Authentication/Login"))
                return json(kRelayLogin);
            if (request.path == QStringLiteral("/relay/Bandwidth/SendSms"))
                return json(R"({"transactionHash": "h1", "transactionString": "s", "transactionDate": "2026-12-30", "message": "ok"})");
            if (request.path == QStringLiteral("/hub/auth/login"))
                return json(kHubLogin);
            // Matched by prefix because request.path includes the query string, as in
            // "/hub/api/contact/pending-approval/list?limit=1000&page=1". The exact comparisons
            // above only suit requests sent without a query.
            if (request.path.startsWith(QStringLiteral("/hub/api/contact/")))
                return json(R"({"objects": [{"_id": "c1", "entityId": "ENT-1", "name": "Ann", "email": "ann@members.example.org"}]})");
            // A request to an unexpected path gets a 404 instead of a plausible answer, so a wrong
            // URL shows up as a failure.
            return TScriptedReply(404, QStringLiteral("text/plain"), QByteArray("no such path"));
        });
        for (const char* option : {"UseCommunicationsService", "UseCommunicationsServiceForPush"})
            db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (?, 'True')"),
                      {QString::fromLatin1(option)});
        // Member 1 shares both ENT-1 and the e-mail address with the hub's contact c1, which lets
        // the sync screen pair the two. The mobile number differs on purpose-visible digits from
        // the one texted later: 5550001 here, 5551001 there.
        db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, FIRST_NAME, LAST_NAME, HOME_E_MAIL, HOME_MOBILE_PHONE, "
                                 "ENTITY_ID) values (1, 'Ann', 'Able', 'ann@members.example.org', '5035550001', 'ENT-1')"));
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"), {});
    }
    void TearDown() override {
        if (responder_) {
            THttpClient::SetDefaultCertificateAuthorities(QString());
            TServiceEndpoints::SetCurrent(nullptr);
        }
        StopProgramCommunications();
        MainWindowFixture::TearDown();
    }
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the signal
    // is emitted by hand for the form to react as it would to a click. findText gives -1 for an
    // unknown name, and the assertion stops before that index is used.
    static void ChooseProvider(TCustTvnCommunicationsGateway& form, const QString& name) {
        const int index = form.ProviderCombo->findText(name);
        ASSERT_GE(index, 0);
        form.ProviderCombo->setCurrentIndex(index);
        emit form.ProviderCombo->activated(index);
    }
    // Gives null when the setting's editor is not a line edit. Callers use the result directly, so
    // the name must be a setting edited in a QLineEdit.
    static QLineEdit* Setting(TCustTvnCommunicationsGateway& form, const char* name) {
        return qobject_cast<QLineEdit*>(form.SettingEditor(QString::fromLatin1(name)));
    }

    // Declared before responder_, which holds a pointer to it: members are destroyed in reverse
    // order, so the certificate outlasts the responder.
    TSelfSignedCertificate certificate_;
    std::unique_ptr<TLocalResponder> responder_;
    TServiceEndpoints endpoints_;
};

TEST_F(ChannelScreensRoad, AnAdministratorSetsUpARelayChannelForBulkTextAndATextForThatJobGoesOutAndIsRecorded) {
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"))) << messages_.join(" | ").toStdString();
    // Drops whatever was collected during start-up, so the later check for an empty list speaks
    // only for the screen.
    TakeMessages();
    ASSERT_NE(ProgramCommunicationsService(), nullptr);

    ASSERT_TRUE(ThroughOptionScreenButton<TCustTvnCommunicationsGateway>(
            Main(), *Item("Options1"), QStringLiteral("CommunicationsConfigureButton"),
            [&](TCustTvnCommunicationsGateway& form) {
                EXPECT_EQ(form.windowTitle(), "Communications Channel Configuration");
                form.AddChannelButton->click();
                form.DescriptionEdit->setText(QStringLiteral("Member Texts"));
                form.TypeGroup->Button(1)->click();
                ChooseProvider(form, QStringLiteral("Ostrivo SMS"));
                Setting(form, "AuthorizationId")->setText(QStringLiteral("office"));
                Setting(form, "AuthorizationKey")->setText(QStringLiteral("Relay-Key-5150"));
                Setting(form, "NumberFrom")->setText(QStringLiteral("+15035550000"));
                // Applied twice. This first one has to put the channel in the list before a job
                // can be tied to it; the second, after the click on the job, saves that tie.
                form.ApplyButton->click();
                ASSERT_EQ(form.ChannelList->count(), 1);
                QTreeWidgetItem* job = form.JobNode(QStringLiteral("Bulk Text"));
                ASSERT_NE(job, nullptr);
                // Stands in for a mouse click on the job's first column, since no real mouse event
                // reaches the tree.
                emit form.JobsTree->itemClicked(job, 0);
                form.ApplyButton->click();
                EXPECT_EQ(form.JobMark(QStringLiteral("Bulk Text")), TCustTvnCommunicationsGateway::jmThisChannel);
                SaveScreenPng(&form, QStringLiteral("CommunicationsChannelsRoad"));
                form.DoneButton->click();
            },
            [] { Settle(); }))
            << messages_.join(" | ").toStdString();
    EXPECT_EQ(TakeMessages(), QStringList());
    // The description typed on the screen, "Member Texts", serves as the channel's code and is
    // what the job's row points to.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select COMMUNICATION_CHANNEL_CODE from COMMUNICATION_SOURCE_CHANNEL "
                                         "where COMMUNICATION_SOURCE = 'Bulk Text'"))
                      .toString(),
              "Member Texts");
    // Firebird's "containing" looks for a substring in any letter case, so zero rows means the key
    // is not readable in the stored configuration.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from COMMUNICATION_CHANNEL where COMMUNICATION_CHANNEL_CONFIG "
                                         "containing 'Relay-Key-5150'"))
                      .toInt(),
              0);

    TSMSCommunicationsMessage message;
    message.IsSilent = true;
    message.SetMessageSubject(QStringLiteral("Meeting"));
    message.SetMessageBody(QStringLiteral("The meeting moved to Thursday."));
    message.AddRecipient(TCommunicationsRecipient::createWithPhoneNumber(QStringLiteral("1"), TRecipientType::rtMember,
                                                                         QStringLiteral("503-555-1001")));
    // The program has not been restarted since the channel was added, so the running service must
    // pick it up. The checks below follow without waiting and rely on the request and rows being
    // complete when Notify returns.
    ProgramCommunicationsService()->Notify(message, QStringLiteral("Bulk Text"));

    // Keeps the last matching request, as other paths are recorded too. If none was sent, the body
    // parses to an empty object and the value checks fail.
    TRecordedRequest sent;
    for (const auto& request : responder_->Requests())
        if (request.path == QStringLiteral("/relay/Bandwidth/SendSms"))
            sent = request;
    const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
    EXPECT_EQ(body.value(QStringLiteral("phoneNumberFrom")).toString(), "+15035550000");
    // The recipient's own number is used, put into international form: 503-555-1001 becomes
    // +15035551001.
    EXPECT_EQ(body.value(QStringLiteral("phoneNumbersTo")).toArray(), QJsonArray{QStringLiteral("+15035551001")});
    EXPECT_EQ(body.value(QStringLiteral("messageBody")).toString(), "The meeting moved to Thursday.");
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from COMMUNICATION_BATCH")).toInt(), 1);
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from COMMUNICATION_LOG where MEMBER_TABLE_ID = 1")).toInt(), 1);
    Stop();
}

// Writes the channel and its job straight to the tables, bypassing the configuration screen. Both
// callers do this before Start, so the rows are there when the program comes up.
void AddPushChannel(TestDatabase& db) {
    TTvrPushNotificationGateway push;
    push.UserName = QStringLiteral("office");
    push.Password = QStringLiteral("Hub-Secret-4411");
    push.MessageSenderId = QStringLiteral("sender-7");
    db.Exec(QStringLiteral("insert into COMMUNICATION_CHANNEL (COMMUNICATION_CHANNEL_CODE, COMMUNICATION_CHANNEL_CONFIG, "
                           "COMMUNICATION_CHANNEL_TYPE) values ('Mobile App', ?, 'PUSH')"),
            {push.AsXML()});
    // No column list, so the values depend on the table's column order: the job first, then the
    // channel code.
    db.Exec(QStringLiteral("insert into COMMUNICATION_SOURCE_CHANNEL values ('Bulk Push Notification', 'Mobile App')"));
}

TEST_F(ChannelScreensRoad, TheContactSyncOpensFromTheMainWindowOnThePushChannelAndListsTheHubsContacts) {
    AddPushChannel(*db_);
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"))) << messages_.join(" | ").toStdString();
    TakeMessages();
    EXPECT_TRUE(Item("PushNotificationsContactsSync1")->isVisible());
    auto* form = qobject_cast<TMessageHubContactSyncForm*>(OpenScreen("PushNotificationsContactsSync1", "TMessageHubContactSyncForm"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TakeMessages(), QStringList());
    // Built from kHubLogin, so a full title shows that opening the screen has already logged in
    // without a button press.
    EXPECT_EQ(form->windowTitle(), "User: Ann Admin | Organization: Local 1247 - (UA/1247)");
    ASSERT_EQ(form->ContactGrid->rowCount(), 1);
    // The member's table id, not the hub's "c1", which shows the contact was paired with the local
    // row.
    EXPECT_EQ(form->ContactGrid->item(0, TMessageHubContactSyncForm::colMtid)->text(), "1");
    SaveScreenPng(form, QStringLiteral("MessageHubContactSyncRoad"));
    Stop();
}

TEST_F(ChannelScreensRoad, TheDatabaseAdministratorAlsoGetsLoginAndListAndTheLogShowsNoSecret) {
    AddPushChannel(*db_);
    // Comes first because the next statement reads the login password from the secret settings.
    UseOfficeSecrets(QStringLiteral("Office-admin-1"));
    ASSERT_TRUE(Start(DatabaseAdminUserName(), TSecretSettings::Value(QStringLiteral("DatabaseAdminPassword"))))
            << messages_.join(" | ").toStdString();
    TakeMessages();
    auto* form = qobject_cast<TMessageHubContactSyncForm*>(OpenScreen("PushNotificationsContactsSync1", "TMessageHubContactSyncForm"));
    ASSERT_NE(form, nullptr);
    // isVisibleTo asks whether the button would show along with the form, so the answer does not
    // depend on the form being on screen.
    EXPECT_TRUE(form->LoginButton->isVisibleTo(form));
    EXPECT_TRUE(form->ListButton->isVisibleTo(form));
    // Opening the screen has already made requests, so the clicks are counted from here: one for
    // the login and one for the list.
    const size_t before = responder_->Requests().size();
    form->LoginButton->click();
    form->ListButton->click();
    ASSERT_EQ(responder_->Requests().size(), before + 2);
    EXPECT_EQ(responder_->Requests().back().path, "/hub/api/contact/pending-approval/list?limit=1000&page=1");
    // Read after both clicks, so it covers the login, which involves the password and token, as
    // well as the list call.
    const QString log = form->LogMemo->toPlainText();
    EXPECT_FALSE(log.contains(QStringLiteral("Hub-Secret-4411"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("hub-token"))) << log.toStdString();
    EXPECT_EQ(TakeMessages(), QStringList());
    Stop();
}

}  // namespace
