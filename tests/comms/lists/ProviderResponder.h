/*
 * Serves scripted HTTPS replies to tests from a local responder and keeps the requests it
 * received. Start creates the responder with a certificate and makes that certificate's file the
 * default authority of THttpClient, and the destructor puts back an empty file name. On and
 * OnInTurn fill a table keyed by method and path, which Answer reads under the same mutex when the
 * responder hands it a request. The fixture calls Start in SetUp and skips the test when it fails,
 * so a test body runs with a started responder.
 */
#pragma once
// The list providers' tests' HTTPS responder: replies chosen by method and path (its query left off
// unless a reply names it), every request recorded, and the clients trusting the responder's own
// certificate while it runs.
#include "platform/http/HttpClient.h"
#include "support/LocalResponder.h"
#include "support/SelfSignedCertificate.h"

#include <QSslSocket>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <mutex>

class TProviderResponder {
public:
    // False (with the reason) when no TLS responder can run here.
    bool Start(std::string& why) {
        if (!certificate_.Made() || !QSslSocket::supportsSsl()) {
            why = "no certificate or TLS backend: " + certificate_.Error().toStdString();
            return false;
        }
        responder_ = std::make_unique<TLocalResponder>(&certificate_);
        THttpClient::SetDefaultCertificateAuthorities(certificate_.CertificateFile());
        responder_->Reply([this](const TRecordedRequest& request) { return Answer(request); });
        return true;
    }
    ~TProviderResponder() {
        if (responder_)
            THttpClient::SetDefaultCertificateAuthorities(QString());
    }
    // "GET /v3/marketing/lists" (or with its query, which is tried first) → the reply.
    void On(const QString& methodAndPath, const QByteArray& body, int status = 200) {
        std::lock_guard lock(mutex_);
        replies_[methodAndPath] = std::vector<TScriptedReply>{TScriptedReply(status, QStringLiteral("application/json"), body)};
        // Starting the count again makes a key that is scripted twice begin with its new first
        // reply.
        used_[methodAndPath] = 0;
    }
    // Replies given in turn; the last one repeats.
    void OnInTurn(const QString& methodAndPath, const std::vector<QByteArray>& bodies) {
        std::lock_guard lock(mutex_);
        std::vector<TScriptedReply> replies;
        for (const QByteArray& body : bodies)
            replies.emplace_back(200, QStringLiteral("application/json"), body);
        replies_[methodAndPath] = replies;
        used_[methodAndPath] = 0;
    }
    // Start must have succeeded, since responder_ is null until then. An empty method selects the
    // requests of every method.
    std::vector<TRecordedRequest> Requests(const QString& method = QString()) const {
        std::vector<TRecordedRequest> chosen;
        for (const auto& request : responder_->Requests())
            if (method.isEmpty() || request.method == method)
                chosen.push_back(request);
        return chosen;
    }
    QString Root() const { return responder_->Root(); }

private:
    TScriptedReply Answer(const TRecordedRequest& request) {
        std::lock_guard lock(mutex_);
        // "GET /lists?page=2" is looked up as it stands first, then as "GET /lists", so one reply
        // can serve every page unless a page has its own.
        for (const QString& key : {request.method + u' ' + request.path, request.method + u' ' + request.path.section(u'?', 0, 0)}) {
            auto it = replies_.find(key);
            if (it == replies_.end())
                continue;
            auto& turn = used_[key];
            // With two replies, turns 0, 1 and 2 pick entries 0, 1 and 1. OnInTurn therefore needs
            // at least one body.
            const TScriptedReply reply = it->second[std::min<size_t>(turn, it->second.size() - 1)];
            ++turn;
            return reply;
        }
        return TScriptedReply(404, QStringLiteral("text/plain"), QByteArray("no such path"));
    }

    // Declared before responder_, which is given its address, so it is destroyed after it.
    TSelfSignedCertificate certificate_;
    std::unique_ptr<TLocalResponder> responder_;
    std::mutex mutex_;
    std::map<QString, std::vector<TScriptedReply>> replies_;
    std::map<QString, size_t> used_;
};

class ProviderResponderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!responder_.Start(why))
            GTEST_SKIP() << why;
    }
    void On(const QString& methodAndPath, const QByteArray& body, int status = 200) { responder_.On(methodAndPath, body, status); }
    void OnInTurn(const QString& methodAndPath, const std::vector<QByteArray>& bodies) { responder_.OnInTurn(methodAndPath, bodies); }
    std::vector<TRecordedRequest> Requests(const QString& method = QString()) const { return responder_.Requests(method); }
    QString Root() const { return responder_.Root(); }

    TProviderResponder responder_;
};
