// The gateways' one-line settings elements: written from their patterns, read back, and the two
// refusals of the factory.
#include "comms/framework/CommunicationsGateway.h"
#include "comms/gateways/PushGateway.h"
#include "comms/gateways/SmsGateways.h"
#include "comms/gateways/SmtpGateways.h"
#include "db/crypto/HashUtils.h"
#include "support/FactorySecrets.h"

#include <gtest/gtest.h>

namespace {
class GatewaySettings : public ::testing::Test {
protected:
    void SetUp() override { UseFactorySecrets(); }

    template <typename T>
    static std::unique_ptr<T> RoundTrip(const T& gateway) {
        auto made = CreateGatewayFromXML(gateway.AsXML());
        auto* typed = dynamic_cast<T*>(made.get());
        EXPECT_NE(typed, nullptr) << gateway.AsXML().toStdString();
        made.release();
        return std::unique_ptr<T>(typed);
    }
    static QString ProblemText(const QString& cause) { return QString::fromLatin1(kGatewayProblemText) + cause; }
    static QString FailureOf(const QString& configuration) {
        try {
            CreateGatewayFromXML(configuration);
        } catch (const ECommunicationsException& e) {
            return e.Message();
        }
        return QStringLiteral("(no failure)");
    }
};

TEST_F(GatewaySettings, PiecesEscapePlainTextAndSplitACDataEndOverTwoSections) {
    const struct {
        const char* value;
        const char* cdata;
        const char* plain;
    } cases[] = {
            {"plain", "<![CDATA[plain]]>", "plain"},
            {"a&b<c>d", "<![CDATA[a&b<c>d]]>", "a&amp;b&lt;c&gt;d"},
            {"p]]>q", "<![CDATA[p]]]]><![CDATA[>q]]>", "p]]&gt;q"},
            {"]]>]]>", "<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>", "]]&gt;]]&gt;"},
            {"", "<![CDATA[]]>", ""},
    };
    for (const auto& c : cases) {
        const QString value = QString::fromLatin1(c.value);
        EXPECT_EQ(XmlCData(value), QString::fromLatin1(c.cdata)) << c.value;
        EXPECT_EQ(XmlEscaped(value), QString::fromLatin1(c.plain)) << c.value;
        const QString element = QStringLiteral("<E type='SMS' class='X'>") + XmlCDataChild(QStringLiteral("A"), value) +
                                XmlPlainChild(QStringLiteral("B"), value) + QStringLiteral("</E>");
        const TGatewaySettings read = TGatewaySettings::Parse(element);
        EXPECT_EQ(read.Text(QStringLiteral("A")), value) << c.value;
        EXPECT_EQ(read.Text(QStringLiteral("B")), value) << c.value;
        EXPECT_FALSE(read.Has(QStringLiteral("C")));
    }
}

TEST_F(GatewaySettings, GMailIsWrittenByteForByteAndItsSwitchesReadOnlyFromOne) {
    TGMailGateway gmail;
    gmail.UserId = QStringLiteral("office");
    gmail.DefaultFrom = QStringLiteral("Dues & Records <dues@local.example>");
    gmail.UseHTML = true;
    EXPECT_EQ(gmail.AsXML(),
              QStringLiteral("<GMail type='EMail' class='TGMailGateway'><UserId><![CDATA[office]]></UserId><Password><![CDATA[]]>"
                             "</Password><DefaultFrom>Dues &amp; Records &lt;dues@local.example&gt;</DefaultFrom><UseHTML>1</UseHTML>"
                             "<ReadReceipt>0</ReadReceipt><DeliveryReceipt>0</DeliveryReceipt><BCCMode>0</BCCMode></GMail>"));
    gmail.Password = QStringLiteral("se]]>cret");
    gmail.BCCMode = true;
    auto read = RoundTrip(gmail);
    EXPECT_EQ(read->DefaultFrom, gmail.DefaultFrom);
    EXPECT_EQ(read->Password, QStringLiteral("se]]>cret"));
    EXPECT_TRUE(read->UseHTML && read->BCCMode);
    EXPECT_FALSE(read->ReadReceipt || read->DeliveryReceipt);
    EXPECT_EQ(read->Port, 587);
    EXPECT_TRUE(read->Encryption);
    // The password never stands in clear in the stored element.
    EXPECT_FALSE(gmail.AsXML().contains(QStringLiteral("se]]>cret")));
    EXPECT_FALSE(gmail.AsXML().contains(QStringLiteral("se]]]]><![CDATA[>cret")));

    for (const char* text : {"True", "yes", "", "2", " 1"}) {
        auto other = CreateGatewayFromXML(QStringLiteral("<GMail type='EMail' class='TGMailGateway'><UseHTML>%1</UseHTML></GMail>")
                                                  .arg(QString::fromLatin1(text)));
        EXPECT_FALSE(static_cast<TGMailGateway&>(*other).UseHTML) << text;
    }
}

TEST_F(GatewaySettings, TvnEmailKeepsItsPasswordAsEnteredAndDeciphersItOnlyForTheSend) {
    TAwsSmtpGateway tvn;
    tvn.UserId = QStringLiteral("u");
    tvn.Password = QStringLiteral("p]]>q");
    tvn.DefaultFrom = QStringLiteral("a&b@x");
    tvn.ReplyToEMail = QStringLiteral("reply@x");
    tvn.ReplyToName = QStringLiteral("R & D");
    tvn.ReadReceipt = true;
    EXPECT_EQ(tvn.AsXML(),
              QStringLiteral("<TvnEmail type='EMail' class='TAwsSmtpGateway'><UserId><![CDATA[u]]></UserId><Password><![CDATA[p]]]]>"
                             "<![CDATA[>q]]></Password><DefaultFrom>a&amp;b@x</DefaultFrom><UseHTML>0</UseHTML><ReadReceipt>1"
                             "</ReadReceipt><DeliveryReceipt>0</DeliveryReceipt><BCCMode>0</BCCMode><ReplyToEMail>reply@x"
                             "</ReplyToEMail><ReplyToName>R &amp; D</ReplyToName></TvnEmail>"));
    auto read = RoundTrip(tvn);
    EXPECT_EQ(read->Password, QStringLiteral("p]]>q"));
    EXPECT_EQ(read->ReplyToName, QStringLiteral("R & D"));
    EXPECT_TRUE(read->ReadReceipt);
    read->Password = EncryptWithAppKey(QStringLiteral("account secret"));
    EXPECT_EQ(read->GetPassword(), QStringLiteral("account secret"));
}

TEST_F(GatewaySettings, ExchangeKeepsItsServerAndItsMailSettingsAndReadsAnOlderElementWithDefaults) {
    TExchangeGateway exchange;
    exchange.UserId = QStringLiteral("u");
    exchange.Password = QStringLiteral("x]]>y");
    exchange.Host = QStringLiteral("mail.local");
    exchange.Port = 2525;
    exchange.Encryption = true;
    exchange.DefaultFrom = QStringLiteral("a&b@x");
    exchange.DeliveryReceipt = true;
    exchange.BCCMode = true;
    const QString xml = exchange.AsXML();
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<ExchangeServer type='EMail' class='TExchangeGateway'><UserId><![CDATA[u]]>"
                                              "</UserId><Password><![CDATA[")));
    EXPECT_TRUE(xml.endsWith(QStringLiteral("]]></Password><Host><![CDATA[mail.local]]></Host><Port>2525</Port><Encryption>True"
                                            "</Encryption><DefaultFrom>a&amp;b@x</DefaultFrom><UseHTML>0</UseHTML><ReadReceipt>0"
                                            "</ReadReceipt><DeliveryReceipt>1</DeliveryReceipt><BCCMode>1</BCCMode></ExchangeServer>")));
    // The password is not there in clear, whole or split over CDATA sections (its enciphered text is
    // random and may hold any characters).
    EXPECT_FALSE(xml.contains(QStringLiteral("x]]>y")) || xml.contains(QStringLiteral("x]]]]><![CDATA[>y")));
    auto read = RoundTrip(exchange);
    EXPECT_EQ(read->Password, QStringLiteral("x]]>y"));
    EXPECT_EQ(read->Host, QStringLiteral("mail.local"));
    EXPECT_EQ(read->Port, 2525);
    EXPECT_TRUE(read->Encryption);
    EXPECT_EQ(read->DefaultFrom, QStringLiteral("a&b@x"));
    EXPECT_TRUE(read->DeliveryReceipt && read->BCCMode);

    auto older = CreateGatewayFromXML(QStringLiteral(
            "<ExchangeServer type='EMail' class='TExchangeGateway'><UserId><![CDATA[u]]></UserId><Password><![CDATA[]]></Password>"
            "<Host><![CDATA[h]]></Host><Port>25</Port><Encryption>0</Encryption></ExchangeServer>"));
    auto& o = static_cast<TExchangeGateway&>(*older);
    EXPECT_EQ(o.Port, 25);
    EXPECT_FALSE(o.Encryption);
    EXPECT_TRUE(o.DefaultFrom.isEmpty());
    EXPECT_FALSE(o.UseHTML || o.BCCMode);
}

TEST_F(GatewaySettings, TextAndPushGatewaysStoreTheirSecretsProtectedAndReadThemBack) {
    TPlivoGateway plivo;
    plivo.AuthorizationId = QStringLiteral("id&1");
    plivo.AuthorizationKey = QStringLiteral("key]]>2");
    plivo.PlivoPhoneNumber = QStringLiteral("5035551212");
    EXPECT_TRUE(plivo.AsXML().startsWith(QStringLiteral("<PlivoSMS type='SMS' class='TPlivoGateway'><AuthId><![CDATA[id&1]]>")));
    EXPECT_FALSE(plivo.AsXML().contains(QStringLiteral("key]]>2")) ||
                 plivo.AsXML().contains(QStringLiteral("key]]]]><![CDATA[>2")));
    auto p = RoundTrip(plivo);
    EXPECT_EQ(p->AuthorizationKey, QStringLiteral("key]]>2"));
    EXPECT_EQ(p->PlivoPhoneNumber, QStringLiteral("5035551212"));

    TTvnSmsGateway sms;
    sms.AuthorizationId = QStringLiteral("a");
    sms.AuthorizationKey = QStringLiteral("b");
    sms.NumberFrom = QStringLiteral("  5035550000 ");
    EXPECT_TRUE(sms.AsXML().endsWith(QStringLiteral("<NumberFrom><![CDATA[5035550000]]></NumberFrom></OstrivoSMS>")));
    auto s = RoundTrip(sms);
    EXPECT_EQ(s->AuthorizationId, QStringLiteral("a"));
    EXPECT_EQ(s->NumberFrom, QStringLiteral("5035550000"));
    // An element from before the sender number existed.
    auto old = CreateGatewayFromXML(QStringLiteral("<OstrivoSMS type='SMS' class='TTvnSmsGateway'><AuthId><![CDATA[%1]]></AuthId>"
                                                   "<AuthKey><![CDATA[%2]]></AuthKey></OstrivoSMS>")
                                            .arg(EncryptWithAppKey(QStringLiteral("i")), EncryptWithAppKey(QStringLiteral("k"))));
    EXPECT_EQ(static_cast<TTvnSmsGateway&>(*old).AuthorizationKey, QStringLiteral("k"));
    EXPECT_TRUE(static_cast<TTvnSmsGateway&>(*old).NumberFrom.isEmpty());

    TTvrPushNotificationGateway push;
    push.UserName = QStringLiteral("hub");
    push.Password = QStringLiteral("pw]]>");
    push.MessageSenderId = QStringLiteral(" 42 ");
    push.BaseUrl = QStringLiteral(" https://hub.local/ ");
    EXPECT_EQ(push.GetXMLNodeName(), QStringLiteral("OstrivoPushNotification"));
    EXPECT_TRUE(push.AsXML().startsWith(
            QStringLiteral("<OstrivoPushNotification type='PUSH' class='TTvrPushNotificationGateway'><UserName><![CDATA[hub]]>")));
    auto u = RoundTrip(push);
    EXPECT_EQ(u->Password, QStringLiteral("pw]]>"));
    EXPECT_EQ(u->MessageSenderId, QStringLiteral("42"));
    EXPECT_EQ(u->BaseUrl, QStringLiteral("https://hub.local/"));
}

TEST_F(GatewaySettings, TheFactoryRefusesWithTheFirstTextForNothingAndTheSecondWithTheCause) {
    EXPECT_EQ(FailureOf(QString()), QString::fromLatin1(kNoGatewayConfiguredText));
    EXPECT_EQ(FailureOf(QStringLiteral("<Fax type='SMS' class='TFaxGateway'></Fax>")), ProblemText(QStringLiteral("Class TFaxGateway not found")));
    // Only gateway classes can be named, whatever else the program holds.
    EXPECT_EQ(FailureOf(QStringLiteral("<X type='SMS' class='TCommunicationsService'></X>")),
              ProblemText(QStringLiteral("Class TCommunicationsService not found")));
    EXPECT_TRUE(FailureOf(QStringLiteral("<GMail type='EMail' class='TGMailGateway'><UserId>")).startsWith(ProblemText(QString())));
    EXPECT_NE(FailureOf(QStringLiteral("<GMail type='EMail' class='TGMailGateway'><UserId>")), ProblemText(QString()));
    EXPECT_EQ(FailureOf(QStringLiteral("<ExchangeServer type='EMail' class='TExchangeGateway'><Port>25a</Port>"
                                       "<Encryption>True</Encryption></ExchangeServer>")),
              ProblemText(QStringLiteral("'25a' is not a valid integer value")));
    EXPECT_EQ(FailureOf(QStringLiteral("<ExchangeServer type='EMail' class='TExchangeGateway'><Port>25</Port>"
                                       "<Encryption>maybe</Encryption></ExchangeServer>")),
              ProblemText(QStringLiteral("'maybe' is not a valid boolean value")));
}

TEST_F(GatewaySettings, TheRegistryListsEachKindInOrderAndMakesGatewaysByFriendlyName) {
    // The library's own come first; a test's own gateway class may follow them.
    EXPECT_EQ(RegisteredGatewayNames(TCommunicationsChannelType::cctSMS).mid(0, 2), (QStringList{"Plivo SMS", "Ostrivo SMS"}));
    EXPECT_EQ(RegisteredGatewayNames(TCommunicationsChannelType::cctEmail), (QStringList{"Exchange Server", "GMail", "Tvn Email"}));
    EXPECT_EQ(RegisteredGatewayNames(TCommunicationsChannelType::cctPushNotification), (QStringList{"Ostrivo Push Notification"}));
    EXPECT_EQ(CreateGatewayByName(QStringLiteral("GMail"))->ClassName(), QStringLiteral("TGMailGateway"));
    EXPECT_THROW(CreateGatewayByName(QStringLiteral("Fax")), ECommunicationsException);

    auto exchange = CreateGatewayByName(QStringLiteral("Exchange Server"));
    QStringList names;
    for (const auto& property : exchange->PublishedProperties())
        names << property.Name;
    EXPECT_EQ(names, (QStringList{"UserId", "Password", "DefaultFrom", "UseHTML", "ReadReceipt", "DeliveryReceipt", "BCCMode",
                                  "Host", "Port", "Encryption"}));
    exchange->PublishedProperties()[8].Set(*exchange, 465);
    EXPECT_EQ(exchange->PublishedProperties()[8].Get(*exchange).toInt(), 465);
    EXPECT_TRUE(exchange->IsMaskedProperty(QStringLiteral("password")));
    EXPECT_TRUE(exchange->IsMaskedProperty(QStringLiteral("AUTHKEY")));
    EXPECT_TRUE(exchange->IsMaskedProperty(QStringLiteral("AuthorizationKey")));
    EXPECT_FALSE(exchange->IsMaskedProperty(QStringLiteral("UserId")));
    EXPECT_EQ(TTvnSmsGateway().FormatPhoneNumber(QStringLiteral("(503) 555-1212")), QStringLiteral("+15035551212"));
    EXPECT_EQ(TTvnSmsGateway().FormatPhoneNumber(QStringLiteral("555-1212")), QString());
    EXPECT_EQ(TPlivoGateway().FormatPhoneNumber(QStringLiteral("5035551212")), QStringLiteral("+15035551212"));
    EXPECT_EQ(TPlivoGateway().FormatPhoneNumber(QString()), QString());
}
}  // namespace
