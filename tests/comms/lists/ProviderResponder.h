#pragma once
// The list providers' tests' HTTPS responder: replies chosen by method and path (its query left off
// unless a reply names it), every request recorded, and the clients trusting the responder's own
// certificate for the test's length.
#include "platform/http/HttpClient.h"
#include "support/LocalResponder.h"
#include "support/SelfSignedCertificate.h"

#include <QSslSocket>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <memory>

class ProviderResponderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!certificate_.Made() || !QSslSocket::supportsSsl())
            GTEST_SKIP() << "no certificate or TLS backend: " << certificate_.Error().toStdString();
        responder_ = std::make_unique<TLocalResponder>(&certificate_);
        THttpClient::SetDefaultCertificateAuthorities(certificate_.CertificateFile());
        responder_->Reply([this](const TRecordedRequest& request) { return Answer(request); });
    }
    void TearDown() override {
        if (responder_)
            THttpClient::SetDefaultCertificateAuthorities(QString());
        responder_.reset();
    }
    // "GET /v3/marketing/lists" (or with its query, which is tried first) → the reply.
    void On(const QString& methodAndPath, const QByteArray& body, int status = 200) {
        replies_[methodAndPath] = std::vector<TScriptedReply>{TScriptedReply(status, QStringLiteral("application/json"), body)};
    }
    // Replies given in turn; the last one repeats.
    void OnInTurn(const QString& methodAndPath, const std::vector<QByteArray>& bodies) {
        std::vector<TScriptedReply> replies;
        for (const QByteArray& body : bodies)
            replies.emplace_back(200, QStringLiteral("application/json"), body);
        replies_[methodAndPath] = replies;
    }
    TScriptedReply Answer(const TRecordedRequest& request) {
        std::lock_guard lock(mutex_);
        for (const QString& key : {request.method + u' ' + request.path, request.method + u' ' + request.path.section(u'?', 0, 0)}) {
            auto it = replies_.find(key);
            if (it == replies_.end())
                continue;
            auto& turn = used_[key];
            const TScriptedReply reply = it->second[std::min<size_t>(turn, it->second.size() - 1)];
            ++turn;
            return reply;
        }
        return TScriptedReply(404, QStringLiteral("text/plain"), QByteArray("no such path"));
    }
    std::vector<TRecordedRequest> Requests(const QString& method = QString()) const {
        std::vector<TRecordedRequest> chosen;
        for (const auto& request : responder_->Requests())
            if (method.isEmpty() || request.method == method)
                chosen.push_back(request);
        return chosen;
    }
    QString Root() const { return responder_->Root(); }

    TSelfSignedCertificate certificate_;
    std::unique_ptr<TLocalResponder> responder_;
    std::mutex mutex_;
    std::map<QString, std::vector<TScriptedReply>> replies_;
    std::map<QString, size_t> used_;
};
