#pragma once
// The tests' own SMTP server (a small script over aiosmtpd) on a free port of 127.0.0.1: STARTTLS with
// the given certificate (none: no STARTTLS offered), a login, chosen senders and recipients refused,
// a message to one recipient refused once, and (as an office's relay) no mail without a login over
// TLS. It stores every accepted message with its envelope and notes each AUTH attempt with whether TLS
// was on.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

class TSelfSignedCertificate;

struct TStoredMail {
    QString mailFrom;
    QStringList recipients;
    QByteArray text;
    bool tls = false;
    bool authenticated = false;
    // The value of a header of the text ("" when absent); the first of that name.
    QString Header(const QString& name) const;
    int HeaderCount(const QString& name) const;
};

struct TSmtpServerOptions {
    const TSelfSignedCertificate* certificate = nullptr;
    QString user, password;
    QStringList refuseSenders, refuseRecipients;
    QString failDataOnceFor;
    // As an office's relay: MAIL is refused before a login, and AUTH is offered only after STARTTLS.
    bool loginRequired = false;
};

class TLocalSmtpServer {
public:
    explicit TLocalSmtpServer(const TSmtpServerOptions& options);
    ~TLocalSmtpServer();

    bool Started() const { return port_ > 0; }
    const QString& Error() const { return error_; }
    int Port() const { return port_; }
    std::vector<TStoredMail> Mails() const;
    // Waits (processing events) until at least `count` mails are stored or the time is up.
    std::vector<TStoredMail> WaitForMails(size_t count, int milliseconds = 15000) const;
    // One line per AUTH attempt: "<mechanism> tls=<0|1> user=<name> ok=<0|1>".
    QStringList AuthAttempts() const;

private:
    QTemporaryDir folder_;
    QProcess process_;
    int port_ = 0;
    QString error_;
};
