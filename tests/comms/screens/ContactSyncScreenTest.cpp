// "Message Hub Contact Sync" against a local https responder on a fresh database: no push channel, the
// matching of contacts to members, a member picked by hand, "Sync Contacts" sending only linked rows,
// the pages, and a log that holds neither the hub password nor its token.
#include "comms/gateways/PushGateway.h"
#include "comms/screens/MessageHubContactSyncForm.h"
#include "framework/controls/RadioGroup.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/http/HttpClient.h"
#include "shell/support/ServiceEndpoints.h"
#include "support/LocalResponder.h"
#include "support/FactorySecrets.h"
#include "support/NoBDEFixture.h"
#include "support/SelfSignedCertificate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSslSocket>
#include <QTableWidget>
#include <QUrlQuery>

namespace {

const QString kHubPassword = QStringLiteral("Hub-Secret-4411");
const QByteArray kToken = "tok-9f8e7d6c5b4a";

QJsonObject Contact(const char* id, const char* entityId, const char* email, bool withDevice = false) {
    QJsonObject contact{{QStringLiteral("_id"), QString::fromLatin1(id)},
                        {QStringLiteral("entityId"), QString::fromLatin1(entityId)},
                        {QStringLiteral("name"), QStringLiteral("Hub ") + QString::fromLatin1(id)},
                        {QStringLiteral("email"), QString::fromLatin1(email)},
                        {QStringLiteral("approved"), false},
                        {QStringLiteral("smsOptIn"), true}};
    if (withDevice)
        contact.insert(QStringLiteral("devices"),
                       QJsonArray{QJsonObject{{QStringLiteral("identifier"), QStringLiteral("phone-1")},
                                              {QStringLiteral("token"), QStringLiteral("device-token-1")}}});
    return contact;
}

class ContactSync : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        UseFactorySecrets();
        if (!certificate.Made() || !QSslSocket::supportsSsl())
            GTEST_SKIP() << "no certificate or TLS backend: " << certificate.Error().toStdString();
        responder = std::make_unique<TLocalResponder>(&certificate);
        THttpClient::SetDefaultCertificateAuthorities(certificate.CertificateFile());
        endpoints.MessageHubRoot = responder->Root() + QStringLiteral("/hub");
        TServiceEndpoints::SetCurrent(&endpoints);
        responder->Reply([this](const TRecordedRequest& request) { return Answer(request); });
        TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
            shown << request.text;
            return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}});
        });
        // Members: 1 by entity id; 2 alone at its address; 3 and 4 share one; 5 has no entity id.
        const std::vector<std::vector<QVariant>> members = {
                {1, "Ann", "Able", "ann@members.example.org", "5035550001", "ENT-1"},
                {2, "Bo", "Baker", "Bo.Baker@Members.example.org", "5035550002", "ENT-2"},
                {3, "Cy", "Cole", "shared@members.example.org", "5035550003", "ENT-3"},
                {4, "Di", "Cole", "SHARED@members.example.org", "5035550004", "ENT-4"},
                {5, "Ed", "Dunn", "ed@members.example.org", "5035550005", QVariant()}};
        for (const auto& m : members)
            Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, FIRST_NAME, LAST_NAME, HOME_E_MAIL, HOME_MOBILE_PHONE, "
                                "ENTITY_ID) values (?, ?, ?, ?, ?, ?)"),
                 m);
    }
    void TearDown() override {
        form.reset();
        if (responder) {
            THttpClient::SetDefaultCertificateAuthorities(QString());
            TServiceEndpoints::SetCurrent(nullptr);
        }
        NoBDEFixture::TearDown();
    }
    void Exec(const QString& sql, const std::vector<QVariant>& values) { db_->Exec(sql, values); }

    TScriptedReply Answer(const TRecordedRequest& request) {
        if (request.path == QStringLiteral("/hub/auth/login"))
            return TScriptedReply(200, QStringLiteral("application/json"),
                                  QByteArray(R"({"token": ")") + kToken +
                                          R"(", "user": {"_id": "u1", "name": "Ann Admin", "organization": {"_id": "o1", "name": "Local 1247", "union": "UA", "local": "1247"}}})");
        if (request.path.startsWith(QStringLiteral("/hub/api/contact/"))) {
            const bool second = request.path.contains(QStringLiteral("page=2"));
            QJsonArray objects;
            if (second)
                objects.append(Contact("c9", "", "nobody@members.example.org"));
            else
                for (const QJsonObject& c : page1)
                    objects.append(c);
            return TScriptedReply(200, QStringLiteral("application/json"),
                                  QJsonDocument(QJsonObject{{QStringLiteral("objects"), objects}}).toJson(QJsonDocument::Compact));
        }
        if (request.path == QStringLiteral("/hub/api/public/push-notifications-app/contact")) {
            if (failUpdates)
                return TScriptedReply(500, QStringLiteral("application/json"), QByteArray(R"({"message": "hub down"})"));
            return TScriptedReply(200, QStringLiteral("application/json"), request.body);
        }
        return TScriptedReply(404, QStringLiteral("text/plain"), QByteArray("no such path"));
    }
    void AddPushChannel(bool withJob = true) {
        TTvrPushNotificationGateway push;
        push.UserName = QStringLiteral("office");
        push.Password = kHubPassword;
        push.MessageSenderId = QStringLiteral("sender-7");
        Exec(QStringLiteral("insert into COMMUNICATION_CHANNEL (COMMUNICATION_CHANNEL_CODE, COMMUNICATION_CHANNEL_CONFIG, "
                            "COMMUNICATION_CHANNEL_TYPE) values (?, ?, ?)"),
             {QStringLiteral("Mobile App"), push.AsXML(), QStringLiteral("PUSH")});
        if (withJob)
            Exec(QStringLiteral("insert into COMMUNICATION_SOURCE_CHANNEL (COMMUNICATION_SOURCE, COMMUNICATION_CHANNEL_CODE) "
                                "values (?, ?)"),
                 {QStringLiteral("Bulk Push Notification"), QStringLiteral("Mobile App")});
    }
    void Open() {
        form = std::make_unique<TMessageHubContactSyncForm>();
        form->show();
    }
    std::vector<TRecordedRequest> Updates() const {
        std::vector<TRecordedRequest> found;
        for (const auto& request : responder->Requests())
            if (request.path.endsWith(QStringLiteral("/contact")))
                found.push_back(request);
        return found;
    }

    TSelfSignedCertificate certificate;
    std::unique_ptr<TLocalResponder> responder;
    TServiceEndpoints endpoints;
    TDialogTestScope dialogs;
    QStringList shown;
    std::vector<QJsonObject> page1 = {
            Contact("c1", "ENT-1", "other@members.example.org", true),  // entity id wins over the address
            Contact("c2", "", "bo.baker@members.example.org"),          // address without regard to case
            Contact("c3", "", "shared@members.example.org"),            // two members: none
            Contact("c4", "ENT-404", "ann@members.example.org"),        // unknown entity id: none
            Contact("c5", "", "")};
    bool failUpdates = false;
    std::unique_ptr<TMessageHubContactSyncForm> form;
};

TEST_F(ContactSync, WithoutAPushChannelTheScreenSaysSoAndDoesNotOpen) {
    AddPushChannel(false);  // a push channel that serves no job is not found either
    Open();
    EXPECT_FALSE(form->Opened());
    EXPECT_EQ(shown, QStringList{"Xml configuration not found on: COMMUNICATION_CHANNEL table."});
    EXPECT_TRUE(responder->Requests().empty());
}

TEST_F(ContactSync, OpeningSignsInListsThePendingPageAndMatchesMembersByEntityIdElseByAUniqueAddress) {
    AddPushChannel();
    Open();
    ASSERT_TRUE(form->Opened());
    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(form->windowTitle(), "User: Ann Admin | Organization: Local 1247 - (UA/1247)");
    EXPECT_EQ(responder->Requests().back().path, "/hub/api/contact/pending-approval/list?limit=1000&page=1");
    EXPECT_FALSE(form->LoginButton->isVisibleTo(form.get())) << "not the administrator";
    EXPECT_FALSE(form->ListButton->isVisibleTo(form.get()));

    const auto& rows = form->Sync().Rows;
    ASSERT_EQ(rows.size(), 5u);
    std::vector<int> matched;
    for (const auto& row : rows)
        matched.push_back(row.OvMtid);
    EXPECT_EQ(matched, (std::vector<int>{1, 2, 0, 0, 0}));
    EXPECT_EQ(rows[1].OvEmail, "Bo.Baker@Members.example.org");
    EXPECT_EQ(rows[1].OvEntityId, "ENT-2");
    EXPECT_EQ(form->ContactGrid->rowCount(), 5);
    EXPECT_EQ(form->ContactGrid->item(0, TMessageHubContactSyncForm::colMtid)->text(), "1");
    EXPECT_EQ(form->ContactGrid->item(0, TMessageHubContactSyncForm::colOptInSms)->checkState(), Qt::Checked);
    EXPECT_EQ(form->ContactGrid->item(0, TMessageHubContactSyncForm::colApproved)->checkState(), Qt::Unchecked);
    ASSERT_EQ(form->DevicesGrid->rowCount(), 1) << "the first contact's devices";
    EXPECT_EQ(form->DevicesGrid->item(0, 0)->text(), "phone-1");
    form->ContactGrid->setCurrentCell(1, 0);
    EXPECT_EQ(form->DevicesGrid->rowCount(), 0);
    EXPECT_EQ(form->PageLabel->text(), "Current Page: 1");
    EXPECT_FALSE(form->PriorButton->isEnabled());

    // The pages: ">" the next, "<" back; "All" lists every contact.
    form->NextButton->click();
    EXPECT_EQ(form->PageLabel->text(), "Current Page: 2");
    EXPECT_TRUE(form->PriorButton->isEnabled());
    ASSERT_EQ(form->Sync().Rows.size(), 1u);
    form->PriorButton->click();
    EXPECT_EQ(form->Sync().Page(), 1);
    form->ListOptionsGroup->Button(1)->click();
    EXPECT_EQ(responder->Requests().back().path, "/hub/api/contact/list?limit=1000&page=1");

    const QString log = form->LogMemo->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Message Sender: sender-7"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Username: office")));
    EXPECT_FALSE(log.contains(kHubPassword));
    EXPECT_FALSE(log.contains(QString::fromLatin1(kToken)));
    EXPECT_FALSE(form->windowTitle().contains(QString::fromLatin1(kToken)));
}

TEST_F(ContactSync, AMemberPickedByHandLinksTheRowAndOneWithoutEntityIdIsRefused) {
    AddPushChannel();
    Open();
    ASSERT_EQ(form->Sync().Rows.size(), 5u);
    form->OnChooseMember = [] { return 5; };
    form->SearchButton(4)->click();
    ASSERT_EQ(shown, QStringList{"Entity ID not found for the member table id: 5"});
    EXPECT_EQ(form->Sync().Rows[4].OvMtid, 0);
    EXPECT_TRUE(form->ContactGrid->item(4, TMessageHubContactSyncForm::colFirstName)->text().isEmpty());

    form->OnChooseMember = [] { return 3; };
    form->SearchButton(4)->click();
    const auto& row = form->Sync().Rows[4];
    EXPECT_EQ(row.OvMtid, 3);
    EXPECT_EQ(row.EntityID, "ENT-3");
    EXPECT_EQ(row.Approved, "T");
    EXPECT_EQ(row.OvOptInPush, "F") << "a flag the hub gave stays";
    EXPECT_EQ(form->ContactGrid->item(4, TMessageHubContactSyncForm::colFirstName)->text(), "Cy");
    EXPECT_EQ(form->ContactGrid->item(4, TMessageHubContactSyncForm::colApproved)->checkState(), Qt::Checked);
}

TEST_F(ContactSync, SyncContactsSendsOnlyLinkedRowsWithTheMembersDataAndListsAgain) {
    AddPushChannel();
    Open();
    ASSERT_EQ(form->Sync().Rows.size(), 5u);
    // A person ticks "Approved" on the first row.
    form->ContactGrid->item(0, TMessageHubContactSyncForm::colApproved)->setCheckState(Qt::Checked);
    EXPECT_EQ(form->Sync().Rows[0].Approved, "T");
    const size_t before = responder->Requests().size();
    form->SyncContactsButton->click();
    EXPECT_EQ(shown, QStringList{"Contact information synchronized!"});
    const auto updates = Updates();
    ASSERT_EQ(updates.size(), 2u);
    const QJsonObject first = QJsonDocument::fromJson(updates[0].body).object();
    EXPECT_EQ(first.value(QStringLiteral("_id")).toString(), "c1");
    EXPECT_EQ(first.value(QStringLiteral("name")).toString(), "Ann Able");
    EXPECT_EQ(first.value(QStringLiteral("entityId")).toString(), "ENT-1");
    EXPECT_EQ(first.value(QStringLiteral("email")).toString(), "ann@members.example.org");
    EXPECT_EQ(first.value(QStringLiteral("cellPhone")).toString(), "5035550001");
    EXPECT_EQ(first.value(QStringLiteral("phone")).toString(), "5035550001");
    EXPECT_EQ(first.value(QStringLiteral("contactType")).toString(), "MEMBER");
    EXPECT_EQ(first.value(QStringLiteral("contactTypeId")).toString(), "1");
    EXPECT_TRUE(first.value(QStringLiteral("approved")).toBool());
    EXPECT_EQ(first.value(QStringLiteral("devices")).toArray().size(), 1);
    EXPECT_EQ(updates[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer ") + QString::fromLatin1(kToken));
    EXPECT_EQ(QJsonDocument::fromJson(updates[1].body).object().value(QStringLiteral("_id")).toString(), "c2");
    EXPECT_EQ(responder->Requests().back().path, "/hub/api/contact/pending-approval/list?limit=1000&page=1") << "listed again";
    EXPECT_GT(responder->Requests().size(), before + 2);

    // A failing update stops the run with the client's text.
    shown.clear();
    failUpdates = true;
    form->SyncContactsButton->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error updating contact: "))) << shown[0].toStdString();
    EXPECT_EQ(Updates().size(), 3u);
    EXPECT_FALSE(form->LogMemo->toPlainText().contains(kHubPassword));
}

}  // namespace
