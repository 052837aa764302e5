/*
 * Checks mails that are sent by worker threads while the test goes on. MailIt returns early, so a
 * test either waits on the server for stored mails or runs the event loop until a report reaches
 * the main thread. The fixture turns on the static switch that threading needs. Before turning it
 * off it waits for the workers, so that none is still sending when the shared settings go back.
 */
#include "MailTestSupport.h"

#include "comms/mail/MxResolver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {

// Finds no exchanger for any domain, so direct delivery fails without touching the network.
class NoExchangers : public IMxResolver {
public:
    QList<TMxRecord> LookupMx(const QString&, const QString&) override { return {}; }
    QString LookupPtr(const QString&, const QString&) override { return {}; }
};

// Waits for a condition while the main thread's events keep running. A plain sleep would not do,
// because reports from workers are delivered by that event loop. The condition can be asked again
// after it has held, so it must not change anything.
template <typename Done>
bool WaitUntil(Done done, int milliseconds = 15000) {
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    // Asked once more, so a condition that came true just as the time ran out still counts.
    return done();
}

class EmailThread : public MailTest {
protected:
    void SetUp() override {
        MailTest::SetUp();
        TtvnMailMsg::SetUseOpenSsl(true);
    }
    void TearDown() override {
        // Has to come first: the steps below withdraw the threading switch and the trusted
        // certificate, which a running send may still need.
        EXPECT_TRUE(TtvnMailMsg::WaitForMailThreads(20000));
        TtvnMailMsg::SetUseOpenSsl(false);
        MailTest::TearDown();
    }
};

TEST_F(EmailThread, AMailHandedToAWorkerIsNotChangedByClearingTheComponent) {
    auto server = Server(Options("clerk", "pw-thread-1"));
    TtvnMailMsg mail;
    Fill(mail, MailMethods::SmtpServer, server->Port(), 0);
    mail.UserName = "clerk";
    mail.Password = "pw-thread-1";
    mail.SetUseThread(true);
    ASSERT_TRUE(mail.UseThread());
    mail.MailIt();
    // Done straight after MailIt, while the worker may not even have connected. The stored mail
    // must still carry the old values, so the worker cannot be reading them from the component.
    mail.ClearEmailData();
    mail.Subject = "Something else";
    mail.SetEmailTo("other@x.org");
    const auto mails = server->WaitForMails(1);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Header("Subject"), "Meeting on Thursday");
    EXPECT_EQ(mails[0].recipients, QStringList{"steward@local.example.org"});
    // The id of the component survives the clearing and still matches the mail that went out.
    EXPECT_EQ(mails[0].Header("X-TVN-ID"), mail.EmailGUID().toString());
    EXPECT_TRUE(mails[0].tls);
}

TEST_F(EmailThread, WithoutALoginEachRecipientGetsATransactionOfItsOwnInTheOrderToBccCc) {
    auto server = Server({});
    TtvnMailMsg mail;
    Fill(mail, MailMethods::SmtpServer, server->Port(), 2);
    mail.SetCC("treasurer@local.example.org");
    mail.SetUseThread(true);
    mail.MailIt();
    const auto mails = server->WaitForMails(4);
    ASSERT_EQ(mails.size(), 4u);
    QStringList order;
    for (const TStoredMail& m : mails) {
        ASSERT_EQ(m.recipients.size(), 1);
        order << m.recipients.first();
    }
    // One To, two Bcc and one Cc make four mails with one recipient each. The Bcc copies go before
    // the Cc here.
    EXPECT_EQ(order, (QStringList{"steward@local.example.org", "bcc000@members.example.org", "bcc001@members.example.org",
                                  "treasurer@local.example.org"}));
}

TEST_F(EmailThread, AFailureReachesTheHandlerOnTheMainThreadAndIsNotRaised) {
    auto server = Server(Refusing({}, {QStringLiteral("steward@local.example.org")}));
    TtvnMailMsg mail;
    Fill(mail, MailMethods::SmtpServer, server->Port(), 0);
    mail.RecipientName = "Pat Steward";
    mail.SetUseThread(true);
    QStringList reports;
    bool onMainThread = false;
    // The sending happens on a worker, so the thread is noted here and compared after the wait.
    // Address, status and name are joined by | for the checks below.
    mail.OnMailStatus = [&](const QString& address, const QString& body, const QString& status, const QString& name) {
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        reports << address + u'|' + status + u'|' + name;
        EXPECT_TRUE(body.contains("seven"));
    };
    EXPECT_NO_THROW(mail.MailIt());
    // ASSERT, because the checks below read the first report and there may be none.
    ASSERT_TRUE(WaitUntil([&] { return !reports.isEmpty(); })) << "no failure report arrived";
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(reports[0].startsWith("steward@local.example.org|"));
    EXPECT_TRUE(reports[0].contains("  Host: 1=127.0.0.1|Pat Steward")) << reports[0].toStdString();
}

TEST_F(EmailThread, DirectDeliveryWithoutExchangersReportsThroughTheHandler) {
    TtvnMailMsg mail;
    mail.SetMailMethod(MailMethods::Direct);
    mail.SetUseThread(true);
    // The resolver must be in place before MailIt, which hands the work to a thread.
    mail.SetMxResolver(std::make_shared<NoExchangers>());
    mail.SetFrom("office@local.example.org");
    mail.SetEmailTo("a@nomx.example.org");
    mail.Subject = "s";
    QStringList reports;
    mail.OnMailStatus = [&](const QString&, const QString&, const QString& status, const QString&) { reports << status; };
    mail.MailIt();
    ASSERT_TRUE(WaitUntil([&] { return !reports.isEmpty(); }));
    EXPECT_EQ(reports[0], "No mail server found in DNS search.  Host: ");
}

TEST_F(EmailThread, DestroyingTheComponentMidSendIsSafeAndTheMailsStillGo) {
    auto server = Server(Options("clerk", "pw-thread-2"));
    // Both flags live outside the block, so the handler's references stay valid after the
    // component is gone.
    bool reportedAfterEnd = false;
    bool ended = false;
    {
        auto mail = std::make_unique<TtvnMailMsg>();
        // One To and 120 Bcc addresses with a rate limit of 100 make three mails, enough work for
        // the component to be destroyed in the middle.
        Fill(*mail, MailMethods::SmtpServer, server->Port(), 120);
        mail->UserName = "clerk";
        mail->Password = "pw-thread-2";
        mail->SetUseThread(true);
        mail->OnEmailStatus = [&](TtvnMailMsg*, const TMailMessage&, const QString&, TEmailLifeCycle, TLogType) {
            if (ended)
                reportedAfterEnd = true;
        };
        mail->MailIt();
        // Destroys the component while its workers are sending. The flag is set only afterwards,
        // so reports that arrive during the destruction are allowed.
        mail.reset();
        ended = true;
    }
    // Whatever the workers post now finds no component.
    WaitUntil([] { return false; }, 300);
    EXPECT_EQ(server->Mails().size(), 3u) << "the component's end waited for its sends";
    EXPECT_FALSE(reportedAfterEnd);
}

}  // namespace
