// "Communications Channel Configuration" through its widgets on a fresh database: the providers each
// kind offers, a new push channel saved as "PUSH" with its password protected, an Exchange channel's
// port through Apply, the job marks stored as the channel's rows (and the service's mapping after
// them), a rename and a delete with their rows, and a test mail through a channel to the SMTP server.
#include "../MailTestSupport.h"

#include "comms/framework/CommunicationsService.h"
#include "comms/gateways/PushGateway.h"
#include "comms/gateways/SmsGateways.h"
#include "comms/gateways/SmtpGateways.h"
#include "comms/screens/CommunicationChannelStore.h"
#include "comms/screens/CustTvnCommunicationsGateway.h"
#include "framework/controls/RadioGroup.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/FactorySecrets.h"
#include "support/SecondAttachment.h"
#include "support/TestDatabase.h"
#include "support/TestDatabaseName.h"
#include "db/access/NoBDE.h"
#include "platform/ini/IniFile.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

const QString kSmsJob = QStringLiteral("Bulk Text");
const QString kEmailJob = QStringLiteral("Bulk Email");

class ChannelSetup : public MailTest {
protected:
    void SetUp() override {
        MailTest::SetUp();
        UseFactorySecrets();
        db_ = std::make_unique<TestDatabase>();
        const QString dataFile = db_->Folder() + QStringLiteral("/ostrivo_data.ini");
        TIniFile(dataFile).WriteString(QStringLiteral("Aliases"), QStringLiteral("OVTEST"), db_->Path());
        TDatabase::SetDataFilePath(dataFile);
        db_->CloseAttachment();
        database_ = std::make_unique<TDatabase>();
        database_->AliasName = QStringLiteral("OVTEST");
        database_->DatabaseName = TestDatabaseName();
        database_->Open();
        TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
            shown << request.text;
            TDialogAnswer answer;
            answer.result = request.buttons.testFlag(mbOK) ? (cancelNext ? mrCancel : mrOk) : (answerNo ? mrNo : mrYes);
            cancelNext = false;
            return std::optional<TDialogAnswer>(answer);
        });
        form = std::make_unique<TCustTvnCommunicationsGateway>();
        form->SetDatabaseName(database_->DatabaseName);
    }
    void TearDown() override {
        form.reset();
        database_.reset();
        TDatabase::SetDataFilePath(QString());
        db_.reset();
        MailTest::TearDown();
    }

    void AddChannelRow(const QString& code, const TCommunicationsGateway& gateway, const QString& type) {
        db_->Exec(QStringLiteral("insert into COMMUNICATION_CHANNEL (COMMUNICATION_CHANNEL_CODE, COMMUNICATION_CHANNEL_CONFIG, "
                                 "COMMUNICATION_CHANNEL_TYPE) values (?, ?, ?)"),
                  {code, gateway.AsXML(), type});
    }
    void MapJob(const QString& job, const QString& code) {
        db_->Exec(QStringLiteral("insert into COMMUNICATION_SOURCE_CHANNEL (COMMUNICATION_SOURCE, COMMUNICATION_CHANNEL_CODE) "
                                 "values (?, ?)"),
                  {job, code});
    }
    std::vector<std::vector<QVariant>> JobRows() {
        return db_->Rows(QStringLiteral("select COMMUNICATION_SOURCE, COMMUNICATION_CHANNEL_CODE from COMMUNICATION_SOURCE_CHANNEL "
                                        "order by 1, 2"));
    }
    QString Config(const QString& code) {
        return db_->Scalar(QStringLiteral("select COMMUNICATION_CHANNEL_CONFIG from COMMUNICATION_CHANNEL "
                                          "where COMMUNICATION_CHANNEL_CODE = ?"),
                           {code})
                .toString();
    }
    void Click(const QString& code) {
        const auto found = form->ChannelList->findItems(code, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << code.toStdString();
        emit form->ChannelList->itemClicked(found.first());
    }
    void ClickJob(const QString& job) {
        QTreeWidgetItem* node = form->JobNode(job);
        ASSERT_NE(node, nullptr) << job.toStdString();
        emit form->JobsTree->itemClicked(node, 0);
    }
    void ChooseProvider(const QString& name) {
        const int index = form->ProviderCombo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        form->ProviderCombo->setCurrentIndex(index);
        emit form->ProviderCombo->activated(index);
    }
    QLineEdit* TextSetting(const QString& name) { return qobject_cast<QLineEdit*>(form->SettingEditor(name)); }
    QStringList Providers() const {
        QStringList names;
        for (int i = 0; i < form->ProviderCombo->count(); ++i)
            names << form->ProviderCombo->itemText(i);
        return names;
    }

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<TDatabase> database_;
    std::unique_ptr<TCustTvnCommunicationsGateway> form;
    TDialogTestScope dialogs;
    QStringList shown;
    bool cancelNext = false;
    bool answerNo = false;
};

TEST_F(ChannelSetup, EachKindOffersItsProvidersAndANewPushChannelIsStoredAsPushWithItsPasswordProtected) {
    form->ShowChannels();
    EXPECT_EQ(form->ChannelList->count(), 0);
    EXPECT_FALSE(form->ApplyButton->isEnabled());
    EXPECT_FALSE(form->SendTestButton->isEnabled());
    form->AddChannelButton->click();
    EXPECT_EQ(form->DescriptionEdit->text(), "-- New Gateway --");
    EXPECT_FALSE(form->TypeGroup->Button(0)->isEnabled()) << "e-mail through the service is off";
    EXPECT_FALSE(form->JobsTree->isEnabled());
    form->ProviderCombo->showPopup();
    EXPECT_EQ(shown, QStringList{"Please select a \"Type of Gateway\""});
    shown.clear();

    form->TypeGroup->Button(1)->click();
    // The program's two text providers, in their order (a test elsewhere may have registered one more).
    EXPECT_EQ(Providers(), RegisteredGatewayNames(TCommunicationsChannelType::cctSMS));
    EXPECT_EQ(Providers().mid(0, 2), (QStringList{"Plivo SMS", "Ostrivo SMS"}));
    EXPECT_EQ(form->ProviderCombo->currentIndex(), -1);
    EXPECT_EQ(form->SettingsInspector->rowCount(), 0);
    EXPECT_FALSE(form->ApplyButton->isEnabled());
    ChooseProvider(QStringLiteral("Plivo SMS"));
    ASSERT_EQ(form->SettingsInspector->rowCount(), 3);
    EXPECT_EQ(TextSetting(QStringLiteral("AuthorizationKey"))->echoMode(), QLineEdit::Password);
    EXPECT_EQ(TextSetting(QStringLiteral("AuthorizationId"))->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(form->ApplyButton->isEnabled());

    form->TypeGroup->Button(2)->click();
    EXPECT_EQ(Providers(), QStringList{"Ostrivo Push Notification"});
    EXPECT_EQ(form->ProviderCombo->currentIndex(), 0);
    ASSERT_EQ(form->SettingsInspector->rowCount(), 4);
    QStringList names;
    for (int row = 0; row < 4; ++row)
        names << form->SettingsInspector->item(row, 0)->text();
    EXPECT_EQ(names, (QStringList{"UserName", "Password", "MessageSenderId", "BaseUrl"}));
    EXPECT_EQ(TextSetting(QStringLiteral("Password"))->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(TextSetting(QStringLiteral("Password"))->text().isEmpty());
    EXPECT_FALSE(form->NotesMemo->toPlainText().isEmpty());

    form->DescriptionEdit->setText(QStringLiteral("Mobile App"));
    TextSetting(QStringLiteral("UserName"))->setText(QStringLiteral("office"));
    TextSetting(QStringLiteral("Password"))->setText(QStringLiteral("Hub-Secret-4411"));
    TextSetting(QStringLiteral("MessageSenderId"))->setText(QStringLiteral("sender-7"));
    form->ApplyButton->click();
    EXPECT_EQ(shown, QStringList());

    EXPECT_EQ(db_->Scalar(QStringLiteral("select COMMUNICATION_CHANNEL_TYPE from COMMUNICATION_CHANNEL "
                                         "where COMMUNICATION_CHANNEL_CODE = 'Mobile App'"))
                      .toString(),
              "PUSH");
    const QString xml = Config(QStringLiteral("Mobile App"));
    EXPECT_FALSE(xml.contains(QStringLiteral("Hub-Secret-4411")));
    auto stored = CreateGatewayFromXML(xml);
    auto* push = dynamic_cast<TTvrPushNotificationGateway*>(stored.get());
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->Password, "Hub-Secret-4411");
    EXPECT_EQ(push->MessageSenderId, "sender-7");

    // Saved, it is the selected channel with its jobs and its test message.
    ASSERT_EQ(form->ChannelList->count(), 1);
    EXPECT_EQ(form->ChannelList->currentItem()->text(), "Mobile App");
    EXPECT_TRUE(form->SendTestButton->isEnabled());
    EXPECT_TRUE(form->JobsTree->isEnabled());
    EXPECT_EQ(form->JobMark(QStringLiteral("Bulk Push Notification")), TCustTvnCommunicationsGateway::jmNotHandled);
    EXPECT_EQ(form->JobMark(kSmsJob), -1) << "only the jobs of the channel's kind";
    EXPECT_EQ(TextSetting(QStringLiteral("Password"))->text(), "Hub-Secret-4411");
}

TEST_F(ChannelSetup, AnExchangeChannelShowsItsPortAndApplyWithoutChangesStoresTheSamePort) {
    TExchangeGateway exchange;
    exchange.Host = QStringLiteral("mail.local-1247.example.org");
    exchange.Port = 587;
    exchange.Encryption = true;
    exchange.UserId = QStringLiteral("bulk");
    exchange.Password = QStringLiteral("Mail-Secret-9");
    AddChannelRow(QStringLiteral("Office Mail"), exchange, QStringLiteral("Email"));
    form->ShowChannels();
    Click(QStringLiteral("Office Mail"));
    EXPECT_EQ(form->TypeGroup->ItemIndex(), 0);
    EXPECT_EQ(form->ProviderCombo->currentText(), "Exchange Server");
    auto* port = qobject_cast<QSpinBox*>(form->SettingEditor(QStringLiteral("Port")));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->value(), 587);
    auto* encryption = qobject_cast<QComboBox*>(form->SettingEditor(QStringLiteral("Encryption")));
    ASSERT_NE(encryption, nullptr);
    EXPECT_EQ(encryption->currentText(), "True");
    EXPECT_EQ(TextSetting(QStringLiteral("Password"))->echoMode(), QLineEdit::Password);

    form->ApplyButton->click();
    EXPECT_EQ(shown, QStringList());
    auto again = CreateGatewayFromXML(Config(QStringLiteral("Office Mail")));
    auto* stored = dynamic_cast<TExchangeGateway*>(again.get());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Port, 587);
    EXPECT_TRUE(stored->Encryption);
    EXPECT_EQ(stored->Host, exchange.Host);
    EXPECT_EQ(stored->Password, exchange.Password);

    // A text over the setting's length is refused with a word, and the row stays as it was.
    const QString before = Config(QStringLiteral("Office Mail"));
    TextSetting(QStringLiteral("Host"))->setText(QString(2049, u'h'));
    form->ApplyButton->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "The setting Host may hold at most 2048 characters.");
    EXPECT_EQ(Config(QStringLiteral("Office Mail")), before);
    // ... and so is a description longer than the channel code holds.
    TextSetting(QStringLiteral("Host"))->setText(exchange.Host);
    form->DescriptionEdit->setText(QString(51, u'd'));
    form->ApplyButton->click();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("The Description may hold at most 50 characters"))) << shown[1].toStdString();
    EXPECT_EQ(db_->Scalar(QStringLiteral("select COMMUNICATION_CHANNEL_CODE from COMMUNICATION_CHANNEL")).toString(), "Office Mail");
}

TEST_F(ChannelSetup, JobMarksBecomeTheChannelsRowsAndAJobOfAnotherChannelKeepsItsMark) {
    TTvnSmsGateway relay;
    relay.NumberFrom = QStringLiteral("+15035550000");
    AddChannelRow(QStringLiteral("Texts"), relay, QStringLiteral("SMS"));
    TPlivoGateway plivo;
    AddChannelRow(QStringLiteral("Plivo"), plivo, QStringLiteral("SMS"));
    bool registered = false;
    for (const auto& source : RegisteredCommunicationSources())
        registered = registered || source.SourceName == QStringLiteral("Dues Reminder Text");
    if (!registered)
        RegisterCommunicationSource(QStringLiteral("Dues Reminder Text"), ChannelBit(TCommunicationsChannelType::cctSMS));
    MapJob(QStringLiteral("Dues Reminder Text"), QStringLiteral("Plivo"));
    MapJob(kEmailJob, QStringLiteral("Office Mail"));
    form->ShowChannels();
    Click(QStringLiteral("Texts"));
    EXPECT_EQ(form->JobMark(kSmsJob), TCustTvnCommunicationsGateway::jmNotHandled);
    EXPECT_EQ(form->JobMark(QStringLiteral("Dues Reminder Text")), TCustTvnCommunicationsGateway::jmOtherChannel);

    ClickJob(kSmsJob);
    EXPECT_EQ(form->JobMark(kSmsJob), TCustTvnCommunicationsGateway::jmThisChannel);
    ClickJob(QStringLiteral("Dues Reminder Text"));
    EXPECT_EQ(form->JobMark(QStringLiteral("Dues Reminder Text")), TCustTvnCommunicationsGateway::jmOtherChannel);
    EXPECT_EQ(shown, QStringList{JobOfAnotherChannelText()});
    form->ApplyButton->click();
    EXPECT_EQ(JobRows(), (std::vector<std::vector<QVariant>>{
                                 {kEmailJob, QStringLiteral("Office Mail")},
                                 {kSmsJob, QStringLiteral("Texts")},
                                 {QStringLiteral("Dues Reminder Text"), QStringLiteral("Plivo")}}));
    EXPECT_EQ(form->JobMark(kSmsJob), TCustTvnCommunicationsGateway::jmThisChannel) << "shown again from the rows";
    TCommunicationsService service(nullptr, database_->DatabaseName);
    EXPECT_EQ(service.ConfigurationFor(kSmsJob), Config(QStringLiteral("Texts")));

    // A rename carries the rows; unmarking removes them.
    form->DescriptionEdit->setText(QStringLiteral("Relay Texts"));
    form->ApplyButton->click();
    EXPECT_EQ(form->ChannelList->currentItem()->text(), "Relay Texts");
    EXPECT_EQ(db_->Scalar(QStringLiteral("select COMMUNICATION_CHANNEL_CODE from COMMUNICATION_SOURCE_CHANNEL "
                                         "where COMMUNICATION_SOURCE = ?"),
                          {kSmsJob})
                      .toString(),
              "Relay Texts");
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from COMMUNICATION_CHANNEL where COMMUNICATION_CHANNEL_CODE = 'Texts'")).toInt(), 0);
    ClickJob(kSmsJob);
    form->ApplyButton->click();
    EXPECT_EQ(JobRows().size(), 2u);

    // Renaming onto another channel's code is refused and changes nothing.
    shown.clear();
    form->DescriptionEdit->setText(QStringLiteral("Plivo"));
    form->ApplyButton->click();
    EXPECT_EQ(shown, QStringList{"A channel named \"Plivo\" already exists."});
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from COMMUNICATION_CHANNEL")).toInt(), 2);
}

TEST_F(ChannelSetup, ClosingTheDialogAndLeavingTheJobsSaveWhatIsBeingEdited) {
    AddChannelRow(QStringLiteral("Texts"), TTvnSmsGateway(), QStringLiteral("SMS"));
    form->show();
    QApplication::setActiveWindow(form.get());
    Click(QStringLiteral("Texts"));
    ClickJob(kSmsJob);
    form->JobsTree->setFocus();
    form->SendToEdit->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(JobRows(), (std::vector<std::vector<QVariant>>{{kSmsJob, QStringLiteral("Texts")}})) << "the focus left the jobs";
    // Entering a setting saves too, and the setting keeps its editor and the focus.
    QLineEdit* numberFrom = qobject_cast<QLineEdit*>(form->SettingEditor(QStringLiteral("NumberFrom")));
    numberFrom->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->SettingEditor(QStringLiteral("NumberFrom")), numberFrom);
    EXPECT_TRUE(numberFrom->hasFocus());
    numberFrom->setText(QStringLiteral("+15035550000"));
    form->DoneButton->click();
    EXPECT_FALSE(form->isVisible());
    auto stored = CreateGatewayFromXML(Config(QStringLiteral("Texts")));
    EXPECT_EQ(dynamic_cast<TTvnSmsGateway&>(*stored).NumberFrom, "+15035550000");
    EXPECT_EQ(shown, QStringList());

    // A save the database refuses at closing is shown, and the person may stay to mend it.
    form->show();
    Click(QStringLiteral("Texts"));
    form->DescriptionEdit->setText(QString(51, u'd'));
    answerNo = true;
    form->DoneButton->click();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], "The channel was not saved. Close without saving it?");
    answerNo = false;
    form->DoneButton->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(db_->Scalar(QStringLiteral("select COMMUNICATION_CHANNEL_CODE from COMMUNICATION_CHANNEL")).toString(), "Texts");
}

TEST_F(ChannelSetup, AJobAnotherWorkstationGaveToItsChannelMeanwhileIsRefused) {
    TTvnSmsGateway relay;
    AddChannelRow(QStringLiteral("Texts"), relay, QStringLiteral("SMS"));
    AddChannelRow(QStringLiteral("Plivo"), TPlivoGateway(), QStringLiteral("SMS"));
    form->ShowChannels();
    Click(QStringLiteral("Texts"));
    ClickJob(kSmsJob);
    SecondAttachment other(db_->Path());
    other.ExecuteHeld(QStringLiteral("insert into COMMUNICATION_SOURCE_CHANNEL (COMMUNICATION_SOURCE, COMMUNICATION_CHANNEL_CODE) "
                                     "values (?, ?)"),
                      {kSmsJob, QStringLiteral("Plivo")});
    other.CommitHeld();
    form->ApplyButton->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "\"Bulk Text\": " + JobOfAnotherChannelText());
    EXPECT_EQ(JobRows(), (std::vector<std::vector<QVariant>>{{kSmsJob, QStringLiteral("Plivo")}}));
}

TEST_F(ChannelSetup, DeleteAsksThenRemovesTheChannelAndItsJobRows) {
    AddChannelRow(QStringLiteral("A Texts"), TTvnSmsGateway(), QStringLiteral("SMS"));
    AddChannelRow(QStringLiteral("B Plivo"), TPlivoGateway(), QStringLiteral("SMS"));
    MapJob(kSmsJob, QStringLiteral("B Plivo"));
    form->ShowChannels();
    Click(QStringLiteral("B Plivo"));
    cancelNext = true;
    form->DeleteChannelButton->click();
    EXPECT_EQ(shown, QStringList{"Do you really want to delete the B Plivo Gateway?"});
    EXPECT_EQ(form->ChannelList->count(), 2);
    form->DeleteChannelButton->click();
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from COMMUNICATION_CHANNEL")).toInt(), 1);
    EXPECT_TRUE(JobRows().empty());
    ASSERT_EQ(form->ChannelList->count(), 1);
    EXPECT_EQ(form->ChannelList->currentItem()->text(), "A Texts") << "the channel before it is selected";
    EXPECT_EQ(form->DescriptionEdit->text(), "A Texts");
    form->DeleteChannelButton->click();
    EXPECT_EQ(form->ChannelList->count(), 0);
    EXPECT_TRUE(form->DescriptionEdit->text().isEmpty());
    EXPECT_FALSE(form->ApplyButton->isEnabled());
}

TEST_F(ChannelSetup, SendTestMailsThroughTheSelectedChannelWithoutRecordingIt) {
    auto server = Server(Options(QStringLiteral("bulk"), QStringLiteral("Mail-Secret-9")));
    TExchangeGateway exchange;
    exchange.Host = QStringLiteral("127.0.0.1");
    exchange.Port = server->Port();
    exchange.Encryption = true;
    exchange.UserId = QStringLiteral("bulk");
    exchange.Password = QStringLiteral("Mail-Secret-9");
    exchange.DefaultFrom = QStringLiteral("office@local.example.org");
    AddChannelRow(QStringLiteral("Office Mail"), exchange, QStringLiteral("Email"));
    form->ShowChannels();
    Click(QStringLiteral("Office Mail"));
    form->SendToEdit->setText(QStringLiteral("steward@members.example.org"));
    form->SendTestButton->click();
    EXPECT_EQ(shown, QStringList());
    const auto mails = server->WaitForMails(1);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Header("Subject"), "Test Message");
    EXPECT_EQ(mails[0].recipients, QStringList{"steward@members.example.org"});
    EXPECT_TRUE(mails[0].tls && mails[0].authenticated);
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from COMMUNICATION_BATCH")).toInt(), 0);
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from COMMUNICATION_LOG")).toInt(), 0);

    // A failure is the gateway's own text in a box.
    server.reset();
    form->SendTestButton->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_FALSE(shown[0].contains(QStringLiteral("Mail-Secret-9")));
}

TEST_F(ChannelSetup, AStoredConfigurationThatMakesNoGatewayStopsTheListWithItsText) {
    db_->Exec(QStringLiteral("insert into COMMUNICATION_CHANNEL (COMMUNICATION_CHANNEL_CODE, COMMUNICATION_CHANNEL_CONFIG, "
                             "COMMUNICATION_CHANNEL_TYPE) values ('Broken', '<Nothing', 'SMS')"));
    form->show();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(form->ChannelList->count(), 0);
    form->hide();
}

}  // namespace
