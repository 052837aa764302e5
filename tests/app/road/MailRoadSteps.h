#pragma once
// The steps of the mail roads through the built program: a local SMTP server started by the test that
// offers STARTTLS with the test's own certificate and asks for a login, as an office's relay does; the
// program trusting that certificate through the system's usual setting (SSL_CERT_FILE), never through
// a switch that turns the check off; and the way to "Set Email Values" by the keyboard (File › User
// Options, "E-mail settings", Configure), whose fields each have a key of their own.
#include "ProgramRoadFixture.h"
#include "support/LocalSmtpServer.h"
#include "support/SelfSignedCertificate.h"

#include <memory>

const QString kMailUser = QStringLiteral("clerk");
const QString kMailPassword = QStringLiteral("relay-4711-pass");
const QString kOfficeAddress = QStringLiteral("office@local-1247.example.org");
const QString kStewardAddress = QStringLiteral("steward@local-1247.example.org");
const QString kOptionsTitle = QStringLiteral("Options");
const QString kMailSettingsTitle = QStringLiteral("^Set Email Values");

class MailRoad : public ProgramRoad {
protected:
    void SetUp() override {
        ProgramRoad::SetUp();
        ASSERT_TRUE(certificate_.Made()) << certificate_.Error().toStdString();
        extraEnvironment_.insert(QStringLiteral("SSL_CERT_FILE"), certificate_.CertificateFile());
        relay_ = StartServer(true);
        ASSERT_TRUE(relay_ && relay_->Started());
    }

    // A server that asks for a login over TLS; without `tls`, one that offers no STARTTLS at all.
    std::unique_ptr<TLocalSmtpServer> StartServer(bool tls) {
        TSmtpServerOptions options;
        options.certificate = tls ? &certificate_ : nullptr;
        options.user = kMailUser;
        options.password = kMailPassword;
        options.loginRequired = true;
        auto server = std::make_unique<TLocalSmtpServer>(options);
        EXPECT_TRUE(server->Started()) << server->Error().toStdString();
        return server;
    }

    // File › User Options, then "E-mail settings" (its Configure button): "Set Email Values". The
    // option screen's id goes to `options`; empty when a window does not come.
    QString OpenMailSettings(const QString& main, QString& options) {
        desktop_->Focus(main);
        QStringList before = desktop_->WindowIds();
        desktop_->Keys({QStringLiteral("alt+f"), QStringLiteral("u")});
        options = AwaitNew(QStringLiteral("user-options"), kOptionsTitle, kScreenSeconds, before);
        if (options.isEmpty())
            return {};
        before = desktop_->WindowIds();
        // The label's key presses its button, or (where another label shares the key) reaches it.
        desktop_->Keys({QStringLiteral("alt+e")});
        if (desktop_->WaitForNewWindow(before, 3000).isEmpty())
            desktop_->Keys({QStringLiteral("space")});
        return AwaitNew(QStringLiteral("mail-settings"), kMailSettingsTitle, kScreenSeconds, before);
    }

    // The field of `key` ("alt+v") gets `text` in place of its own.
    void Fill(const QString& key, const QString& text) {
        desktop_->Keys({key, QStringLiteral("ctrl+a")});
        desktop_->Type(text);
    }

    TSelfSignedCertificate certificate_;
    std::unique_ptr<TLocalSmtpServer> relay_;
};
