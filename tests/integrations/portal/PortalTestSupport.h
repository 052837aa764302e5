#pragma once
// What the portal tests share: options handed to the portal code by name, and an https responder
// standing in for the portal, trusted for the test's length.
#include "integrations/portal/OptionsAdapter.h"
#include "platform/http/HttpClient.h"
#include "support/LocalResponder.h"
#include "support/SelfSignedCertificate.h"

#include <QMap>
#include <gtest/gtest.h>
#include <memory>

class TMapOptions : public IOptionsAdapter {
public:
    QMap<QString, QString> values;
    bool HasOption(const QString& name) const override { return values.contains(name); }
    QVariant GetOptionValue(const QString& name) const override { return values.value(name); }
};

// The portal's answer to the authentication check.
inline TScriptedReply PortalAnswer(bool result, const QString& message = QString()) {
    return TScriptedReply(200, QStringLiteral("application/json"),
                          QStringLiteral("{\"result\": %1, \"message\": \"%2\"}").arg(result ? "true" : "false", message).toUtf8());
}

class TTrustedPortal {
public:
    TTrustedPortal() {
        EXPECT_TRUE(certificate_.Made()) << certificate_.Error().toStdString();
        THttpClient::SetDefaultCertificateAuthorities(certificate_.CertificateFile());
        responder_ = std::make_unique<TLocalResponder>(&certificate_);
    }
    ~TTrustedPortal() {
        responder_.reset();
        THttpClient::SetDefaultCertificateAuthorities(QString());
    }
    TLocalResponder& Responder() { return *responder_; }
    // "https://127.0.0.1:<port>/portal/"
    QString Url() const { return responder_->Root() + QStringLiteral("/portal/"); }

private:
    TSelfSignedCertificate certificate_;
    std::unique_ptr<TLocalResponder> responder_;
};
