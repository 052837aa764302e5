#pragma once
// A one-purpose HTTP responder on 127.0.0.1 for the client's tests: plain, or https with a certificate
// made for the fixture. It runs its own event loop in a thread (the client blocks while it waits),
// records the head of each request, answers each with one scripted reply, and stops by itself after a
// minute or a few dozen connections, whichever comes first.
#include <QByteArray>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <atomic>

class TSelfSignedCertificate;

class TTestResponder : public QThread {
public:
    // Plain HTTP without a certificate, https with one.
    explicit TTestResponder(const TSelfSignedCertificate* certificate = nullptr);
    ~TTestResponder() override;

    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>"
    QString Root() const;
    // The body of every reply, sent with its Content-Length or (when not) up to the connection's end.
    void ReplyBody(const QByteArray& body, bool withLength = true);
    // The heads of the requests seen, one after another.
    QByteArray Heads() const;
    int Requests() const { return requests_; }

protected:
    void run() override;

private:
    QByteArray certificate_, key_;
    bool tls_ = false;
    mutable QMutex mutex_;
    QByteArray body_ = "ok", heads_;
    bool withLength_ = true;
    std::atomic<int> requests_{0};
    std::atomic<quint16> port_{0};
    QSemaphore ready_;  // released once the server listens
};
