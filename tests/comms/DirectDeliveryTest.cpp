/*
 * Checks delivery straight to the mail exchangers of each recipient's domain, and how the
 * component finds its own public name. Stub resolvers replace DNS, so exchangers, missing records
 * and lookup errors are all fixed by the test. The delivery tests map domains to loopback
 * addresses, one with the local SMTP server behind it and one that refuses, and then compare the
 * stored mails with the reported failures. The name test feeds an address page from a local
 * responder into a reverse lookup. The page's address and the DNS server are static settings, set
 * before the cases and cleared after them.
 */
#include "MailTestSupport.h"

#include "comms/mail/MxResolver.h"

#include <QHash>
#include <QMutex>

namespace {

// The test's own answers for the exchangers of each domain.
class TStubResolver : public IMxResolver {
public:
    explicit TStubResolver(QHash<QString, QList<TMxRecord>> answers) : answers_(std::move(answers)) {}
    QList<TMxRecord> LookupMx(const QString&, const QString& domain) override {
        // The lock guards the list of asked domains, which the mail code may extend while the test
        // reads it. The answers are not changed after construction.
        QMutexLocker lock(&mutex_);
        asked_ << domain;
        // This domain stands for a lookup that fails, as against one that succeeds and finds no
        // exchanger. The domain is noted before the throw, so a failed lookup is recorded too.
        if (domain == "broken.example.org")
            throw EDnsError("SERVFAIL");
        // A domain that is not in the table gives an empty list, the same answer as
        // nomx.example.org.
        return answers_.value(domain);
    }
    QString LookupPtr(const QString&, const QString&) override { return {}; }
    QStringList Asked() {
        QMutexLocker lock(&mutex_);
        return asked_;
    }

private:
    QHash<QString, QList<TMxRecord>> answers_;
    QMutex mutex_;
    QStringList asked_;
};

// 127.0.0.3 is loopback too, but nothing listens there: a connection is refused at once.
const QString kServer = QStringLiteral("127.0.0.1");
const QString kNobody = QStringLiteral("127.0.0.3");

class DirectDelivery : public MailTest {
protected:
    std::shared_ptr<TStubResolver> Resolver() {
        // The records of members.example.org are listed with preference 10 before 5, so taking
        // them in list order would try the dead address first. For local.example.org the preferred
        // exchanger is the dead one, which forces a step to the next.
        return std::make_shared<TStubResolver>(QHash<QString, QList<TMxRecord>>{
            {"members.example.org", {{10, kNobody}, {5, kServer}}},
            {"local.example.org", {{5, kNobody}, {10, kServer}}},
            {"nomx.example.org", {}},
        });
    }
    // Hides the base fixture's Fill, as these tests set their own recipients. The method comes
    // first because addresses are cleaned up for the method in force, and the port leads delivery
    // to the test server.
    void Fill(TtvnMailMsg& mail, int port) {
        mail.SetMailMethod(MailMethods::Direct);
        mail.SetDirectDeliveryPort(port);
        mail.HeloName = "office.local.example.org";
        mail.SetFrom("office@local.example.org");
        mail.Subject = "Direct";
        mail.SetMessageBody("Straight to the exchanger.");
    }
};

TEST_F(DirectDelivery, TriesTheExchangersByPreferenceOneCopyPerRecipient) {
    auto server = Server({});
    TtvnMailMsg mail;
    Fill(mail, server->Port());
    auto resolver = Resolver();
    mail.SetMxResolver(resolver);
    mail.SetEmailTo("a@members.example.org, b@members.example.org");
    mail.SetCC("c@local.example.org");
    QStringList tried;
    mail.OnEmailStatus = [&](TtvnMailMsg*, const TMailMessage&, const QString& status, TEmailLifeCycle, TLogType) {
        // Keeps what follows the marker, so an attempt is noted as preference=address, for example
        // 5=127.0.0.1.
        if (status.contains("trying "))
            tried << status.section("trying ", 1);
    };
    mail.MailIt();
    const auto mails = server->Mails();
    ASSERT_EQ(mails.size(), 3u);
    EXPECT_EQ(mails[0].recipients, QStringList{"a@members.example.org"});
    EXPECT_EQ(mails[1].recipients, QStringList{"b@members.example.org"});
    EXPECT_EQ(mails[2].recipients, QStringList{"c@local.example.org"});
    for (const TStoredMail& m : mails) {
        // The envelope names one recipient, but the headers of each copy still show the full To
        // and Cc lists.
        EXPECT_EQ(m.Header("To"), "a@members.example.org, b@members.example.org");
        EXPECT_EQ(m.Header("Cc"), "c@local.example.org");
        EXPECT_TRUE(m.tls) << "STARTTLS is used when the exchanger offers it";
    }
    // Preference 5 first; the dead exchanger of the Cc's domain gives way to the next.
    EXPECT_EQ(tried, (QStringList{"5=" + kServer, "5=" + kServer, "5=" + kNobody, "10=" + kServer}));
}

TEST_F(DirectDelivery, ADomainWithoutExchangersIsReportedAndTheOthersStillGetTheirCopies) {
    auto server = Server({});
    TtvnMailMsg mail;
    Fill(mail, server->Port());
    mail.SetMxResolver(Resolver());
    mail.SetEmailTo("x@nomx.example.org, a@members.example.org");
    mail.SetBCC("y@broken.example.org");
    mail.UserName = "";
    QStringList reports;
    // With this handler set, failures come here and MailIt does not throw.
    mail.OnMailStatus = [&](const QString& address, const QString&, const QString& status, const QString&) {
        reports << address + u'|' + status;
    };
    mail.MailIt();
    EXPECT_EQ(server->Mails().size(), 1u);
    // Two reports for three recipients: the delivered copy makes none. The To failure comes before
    // the Bcc failure.
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0], "x@nomx.example.org|No mail server found in DNS search.  Host:   ");
    EXPECT_TRUE(reports[1].startsWith("y@broken.example.org|Could not find mail server address through DNS."));
}

TEST_F(DirectDelivery, WithoutAHandlerTheFailuresAreRaisedByName) {
    auto server = Server({});
    TtvnMailMsg mail;
    Fill(mail, server->Port());
    mail.SetMxResolver(Resolver());
    // The good address stands between two bad ones, so the test also shows that the first failure
    // does not stop the rest and that a later one is added to the same error.
    mail.SetEmailTo("x@nomx.example.org, a@members.example.org, z@nomx.example.org");
    try {
        mail.MailIt();
        FAIL() << "failures of direct delivery passed in silence";
    } catch (const EtvnMailException& e) {
        EXPECT_TRUE(e.Message().contains("x@nomx.example.org: No mail server found in DNS search.")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("z@nomx.example.org")) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains("a@members.example.org"));
    }
    EXPECT_EQ(server->Mails().size(), 1u) << "the others were tried all the same";
}

}  // namespace

#include "support/LocalResponder.h"

namespace {

// Answers reverse lookups for a single address and can be told to fail instead. It keeps the last
// question as "server|address", so a test can see which DNS server was asked.
class ReverseNames : public IMxResolver {
public:
    explicit ReverseNames(bool fail) : fail_(fail) {}
    QList<TMxRecord> LookupMx(const QString&, const QString&) override { return {}; }
    QString LookupPtr(const QString& dns, const QString& address) override {
        // Noted before the throw, so the question can be checked in the failing case as well.
        asked = dns + u'|' + address;
        if (fail_)
            throw EDnsError("timed out");
        return address == "203.0.113.7" ? QStringLiteral("mail.local.example.org") : QString();
    }
    QString asked;

private:
    bool fail_;
};

// One reply of the address page, whether the reverse lookup throws, and the name expected from the
// two together.
struct TAddressPageCase {
    QByteArray page;
    bool dnsFails;
    QString expected;
};

TEST(MyInternetName, ThePublicAddressOrItsReverseName) {
    TLocalResponder responder;
    TtvnMailMsg::SetWhatIsMyAddressUrl(responder.Root() + "/ip");
    TtvnMailMsg::SetPublicDnsServer("192.0.2.53");
    // The first row shows that only the first line of the page counts. The second address has no
    // reverse name and the third lookup fails; both fall back to the address itself.
    const std::vector<TAddressPageCase> cases{
        {"203.0.113.7\nmore text\n", false, "mail.local.example.org"},
        {"198.51.100.4\n", false, "198.51.100.4"},
        {"203.0.113.7\n", true, "203.0.113.7"},
    };
    for (const TAddressPageCase& c : cases) {
        responder.Reply(TScriptedReply(200, "text/plain", c.page));
        TtvnMailMsg mail;
        auto resolver = std::make_shared<ReverseNames>(c.dnsFails);
        mail.SetMxResolver(resolver);
        EXPECT_EQ(mail.GetMyInternetDNS(), c.expected) << c.page.constData();
        EXPECT_TRUE(resolver->asked.startsWith("192.0.2.53|"));
    }
    // No page: no name.
    responder.Reply(TScriptedReply(500, "text/plain", "down"));
    TtvnMailMsg mail;
    mail.SetMxResolver(std::make_shared<ReverseNames>(false));
    // A reply with status 500 gives an empty name, not an exception and not the text of the page.
    EXPECT_EQ(mail.GetMyInternetDNS(), "");
    TtvnMailMsg::SetWhatIsMyAddressUrl({});
    EXPECT_EQ(mail.GetMyInternetDNS(), "");
    TtvnMailMsg::SetPublicDnsServer({});
}

}  // namespace
