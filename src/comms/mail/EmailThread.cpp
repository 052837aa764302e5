#include "comms/mail/EmailThread.h"

#include "comms/mail/EmailAddress.h"
#include "comms/mail/MailShared.h"
#include "comms/mail/MxResolver.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

struct TAllThreads {
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;
};
TAllThreads& AllThreads() {
    static TAllThreads all;
    return all;
}

// At the program's end the running sends are given time to finish.
void WaitAtExit() {
    if (!WaitForAllEmailThreads(30000))
        std::fprintf(stderr, "Mail sends were still running when the program ended; they may not have been delivered.\n");
}

// Runs on the main thread, in order, while the component lives.
void OnMainThread(const std::shared_ptr<TMailShared>& shared, std::function<void(TtvnMailMsg&)> call) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [shared, call = std::move(call)] {
            if (shared->owner)
                call(*shared->owner);
        },
        Qt::QueuedConnection);
}

void Status(const std::shared_ptr<TMailShared>& shared, const QString& text, TEmailLifeCycle lifeCycle, TLogType logType) {
    OnMainThread(shared, [text, lifeCycle, logType](TtvnMailMsg& owner) { owner.EmailStatus(text, lifeCycle, logType); });
}

class TWorker {
public:
    TWorker(std::shared_ptr<TMailShared> shared, TEmailThreadMail mail) : shared_(std::move(shared)), mail_(std::move(mail)) {}

    void Execute() {
        try {
            Status(shared_, QStringLiteral("TEmailThread.Execute(): Top"), elcBeforeSend, ltInfo);
            if (mail_.message.to.isEmpty())
                throw EtvnMailException(QStringLiteral("No recipient(s) specified"));
            text_ = mail_.message.Render();
            Status(shared_, QStringLiteral("TEmailThread.Execute(): before SendItNow"), elcBeforeSend, ltInfo);
            // With a login one transaction carries all recipients; without, one per address.
            if (!mail_.userName.isEmpty()) {
                SendItNow({});
            } else {
                for (const QString& address : mail_.message.to + mail_.message.bcc + mail_.message.cc)
                    SendItNow(address);
            }
            Status(shared_, QStringLiteral("TEmailThread.Execute(): sent"), elcSend, ltInfo);
        } catch (const std::exception& e) {
            ReportSendError(QString::fromUtf8(e.what()));
        }
    }

private:
    void SendItNow(const QString& address) {
        QStringList servers;
        currentHost_.clear();
        if (!mail_.host.isEmpty()) {
            servers << QStringLiteral("1=") + mail_.host;
        } else {
            try {
                QList<TMxRecord> records =
                    mail_.resolver->LookupMx(mail_.dnsServer, AddressPart(address).section(u'@', 1).left(100));
                std::stable_sort(records.begin(), records.end(),
                                 [](const TMxRecord& a, const TMxRecord& b) { return a.preference < b.preference; });
                for (const TMxRecord& record : records)
                    servers << QString::number(record.preference) + u'=' + record.host;
            } catch (const EDnsError&) {
                servers.clear();
            }
        }
        if (servers.isEmpty())
            throw EtvnMailException(QStringLiteral("No mail server found in DNS search."));
        currentHost_ = servers.first();
        TSmtpSettings settings;
        settings.host = currentHost_.section(u'=', 1).left(128);
        settings.port = mail_.port;
        settings.userName = mail_.userName;
        settings.password = mail_.password;
        settings.requireTls = mail_.useEncryption;
        settings.heloName = mail_.heloName;
        TSmtpTransport client;
        client.Configure(settings);
        const QStringList recipients = address.isEmpty() ? mail_.message.EnvelopeRecipients() : QStringList{address};
        QStringList envelope;
        for (const QString& recipient : recipients)
            envelope << AddressPart(recipient);
        try {
            client.Send(AddressPart(mail_.message.from), envelope, text_);
        } catch (const ESmtpError& e) {
            throw EtvnMailException(e.MessageWithDetail());
        }
    }

    void ReportSendError(const QString& error) {
        Status(shared_, error, elcSend, ltError);
        const QString status = error + QStringLiteral("  Host: ") + currentHost_;
        OnMainThread(shared_, [mail = mail_, status, error](TtvnMailMsg& owner) {
            owner.MailStatus(mail.emailTo, mail.body, status, mail.recipientName);
            owner.EmailStatus(error, elcSend, ltError);
        });
    }

    std::shared_ptr<TMailShared> shared_;
    TEmailThreadMail mail_;
    QByteArray text_;
    QString currentHost_;
};

}  // namespace

void StartEmailThread(std::shared_ptr<TMailShared> shared, TEmailThreadMail mail) {
    static std::once_flag exitHook;
    std::call_once(exitHook, [] { qAddPostRoutine(&WaitAtExit); });
    {
        std::lock_guard lock(shared->mutex);
        ++shared->running;
    }
    {
        std::lock_guard lock(AllThreads().mutex);
        ++AllThreads().running;
    }
    std::thread([shared, mail = std::move(mail)]() mutable {
        TWorker(shared, std::move(mail)).Execute();
        {
            std::lock_guard lock(shared->mutex);
            --shared->running;
            shared->finished.notify_all();
        }
        // Told under the lock: once a waiter at the program's end sees the count fall, this thread
        // touches nothing of the process any more.
        std::lock_guard lock(AllThreads().mutex);
        --AllThreads().running;
        AllThreads().finished.notify_all();
    }).detach();
}

bool WaitForAllEmailThreads(int milliseconds) {
    std::unique_lock lock(AllThreads().mutex);
    return AllThreads().finished.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                          [] { return AllThreads().running == 0; });
}
