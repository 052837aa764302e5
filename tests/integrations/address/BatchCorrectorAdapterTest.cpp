// The verification run with the corrector the integrations install, against a local https responder
// standing in for the label service: a member's address is corrected in MEMBER by its key, and a
// refused account stops the run before any row changes, and a failed service call reaches the run as
// the transport failure it knows.
#include "activities/verify/AutoVerifyRun.h"
#include "activities/verify/BatchAddressCorrector.h"
#include "platform/http/HttpClient.h"
#include "shell/support/ServiceEndpoints.h"
#include "support/LocalResponder.h"
#include "support/NoBDEFixture.h"
#include "support/SelfSignedCertificate.h"

#include <QSslSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Wraps an answer body, inserted as it stands, in a SOAP 1.2 envelope. The text is joined as
// QString, so the status can be put in with arg, and becomes UTF-8 bytes last.
QByteArray Envelope(const QString& body) {
    return ("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
            "<soap:Body>" + body + "</soap:Body></soap:Envelope>").toUtf8();
}

// Keeps only the error texts, so that a failed address comparison can print what the run reported.
// Information and progress calls are dropped.
struct QuietHost : activities::IAutoVerifyHost {
    QStringList Errors;
    void ShowError(const QString& text) override { Errors << text; }
    void ShowInformation(const QString&) override {}
    void Progress(const QString&, int, int) override {}
    void CloseProgress() override {}
};

class BatchCorrector : public NoBDEFixture {
protected:
    void SetUp() override {
        // The skip returns from SetUp before responder_ is made. TearDown relies on that null
        // pointer to know that nothing was set up.
        if (!certificate_.Made() || !QSslSocket::supportsSsl()) GTEST_SKIP() << "no certificate or TLS backend";
        NoBDEFixture::SetUp();
        responder_ = std::make_unique<TLocalResponder>(&certificate_);
        // The callback runs for each request and reads accountStatus_ and validationFails_ at that
        // moment, so a test can still set them after SetUp and before Run. The account branch
        // comes first, so validationFails_ never affects the account check.
        responder_->Reply([this](const TRecordedRequest& request) {
            if (request.body.contains("GetAccountStatus"))
                return TScriptedReply{200, QStringLiteral("application/soap+xml"),
                                      Envelope(QStringLiteral("<GetAccountStatusResponse><AccountStatusResponse><Status>%1</Status>"
                                                              "</AccountStatusResponse></GetAccountStatusResponse>")
                                                   .arg(accountStatus_))};
            if (validationFails_) return TScriptedReply{503, QStringLiteral("text/plain"), QByteArray("busy")};
            // The answer differs from the stored row in the street (12 MAIN ST for 12 main
            // street), the case of the city and the added plus-4 5678. State and ZIP are the same.
            return TScriptedReply{200, QStringLiteral("application/soap+xml"),
                                  Envelope(QStringLiteral(
                                      "<ValidateAddressResponse2><ValidateAddressResponse><Status>0</Status><Address>"
                                      "<Address1>12 MAIN ST</Address1><City>RALEIGH</City><State>NC</State>"
                                      "<PostalCode>27601</PostalCode><Zip4>5678</Zip4></Address><AddressMatch>true</AddressMatch>"
                                      "<StatusCodes><ReturnCode>31</ReturnCode></StatusCodes>"
                                      "</ValidateAddressResponse></ValidateAddressResponse2>"))};
        });
        // The responder presents a self-signed certificate, so that certificate has to be
        // installed as an authority before a client will accept the connection.
        THttpClient::SetDefaultCertificateAuthorities(certificate_.CertificateFile());
        endpoints_.LabelServiceRoot = responder_->Root();
        endpoints_.LabelServiceNamespace = QStringLiteral("urn:test:label-service");
        TServiceEndpoints::SetCurrent(&endpoints_);

        // PLUS_4 starts as null, so a 5678 found in the row later can only have come from the
        // service's answer.
        Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, FIRST_NAME, LAST_NAME, ADDRESS_1, CITY, STATE, ZIP, PLUS_4) values "
             "(1, 'M1', 'Ada', 'Hall', '12 main street', 'Raleigh', 'NC', '27601', null)");
        // The query selects MEMBER_TABLE_ID along with the address columns, which gives the run
        // the key it needs to write a correction back to the right row.
        Exec("insert into AUTO_VERIFY (AUTO_VERIFY_CODE, DESCRIPTION, TARGET_TYPE, VERIFY_ADDRESS, NAME_OPTION, ADDRESS_OPTION, "
             "ZIP_OPTION, STANDARDIZE_OPTION, VERIFY_DISTRICT, CONG_OPTION, STATE_LEG_OPTION, FIPS_OPTION, SELECT_QUERY, METHOD, "
             "FREQUENCY, REMINDER_DAY, NEXT_VERIFY_DATE) values ('V', 'Verify', 'M', 'T', 'F', 'T', 'T', 'T', 'F', 'F', 'F', 'F', "
             "'select MEMBER_TABLE_ID, FIRST_NAME, LAST_NAME, ADDRESS_1, CITY, STATE, ZIP, PLUS_4 from MEMBER', 'A', 'M', "
             "'First', '2024-03-01')");
    }
    // Takes the endpoints and the certificate authority out of their process-wide places, so later
    // tests do not see this fixture's. The endpoints must go first of all because they are a
    // member that dies with the fixture.
    void TearDown() override {
        if (!responder_) return;
        TServiceEndpoints::SetCurrent(nullptr);
        THttpClient::SetDefaultCertificateAuthorities(QString());
        NoBDEFixture::TearDown();
    }
    bool Run() {
        auto corrector = activities::CreateBatchAddressCorrector();
        if (!corrector) throw std::runtime_error("no corrector installed");
        activities::TAutoVerifyRun run(*database_, host_, *corrector);
        run.EndiciaPassphrase = QStringLiteral("pass phrase");
        // A fixed date keeps the run independent of the clock. It lies after the NEXT_VERIFY_DATE
        // of 2024-03-01 stored in SetUp.
        run.Today = [] { return QDate(2024, 3, 10); };
        run.LogFolder = dir_.path();
        return run.Run(QStringLiteral("V"));
    }
    // Joins the row into one string for comparison. A null PLUS_4 would make the whole
    // concatenation null, hence the coalesce: the untouched row reads 12 main
    // street/Raleigh/27601/-.
    QString Address() {
        return Scalar("select ADDRESS_1 || '/' || CITY || '/' || ZIP || '/' || coalesce(PLUS_4, '-') from MEMBER "
                      "where MEMBER_TABLE_ID = 1").toString();
    }

    // Declared before responder_, which holds a pointer to it, so it is destroyed after the
    // responder.
    TSelfSignedCertificate certificate_;
    std::unique_ptr<TLocalResponder> responder_;
    TServiceEndpoints endpoints_;
    int accountStatus_ = 0;
    bool validationFails_ = false;
    QuietHost host_;
    QTemporaryDir dir_;
};

TEST_F(BatchCorrector, TheInstalledCorrectorCorrectsAMembersAddressByItsKey) {
    ASSERT_TRUE(activities::CreateBatchAddressCorrector());
    EXPECT_TRUE(Run());
    // The street and the plus-4 are written by key (the run joins the ZIP again); the city differs only
    // in case, which the corrector leaves as it is.
    EXPECT_EQ(Address(), QStringLiteral("12 MAIN ST/Raleigh/27601-5678/-")) << host_.Errors.join(QStringLiteral(" | ")).toStdString();
    // The account check went out before the address, with the run's pass phrase.
    const auto requests = responder_->Requests();
    // An assertion that ends the test, since front() on an empty list is undefined.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_TRUE(requests.front().body.contains("GetAccountStatus"));
    EXPECT_TRUE(requests.front().body.contains("pass phrase"));
}

TEST_F(BatchCorrector, ARefusedAccountStopsTheRunBeforeAnyRowChanges) {
    accountStatus_ = 1;
    EXPECT_ANY_THROW(Run());
    EXPECT_EQ(Address(), QStringLiteral("12 main street/Raleigh/27601/-"));
    // The unchanged row alone would not show where the run stopped. This shows that no address was
    // sent after the refused account check.
    for (const auto& request : responder_->Requests()) EXPECT_FALSE(request.body.contains("ValidateAddress"));
}

TEST_F(BatchCorrector, AFailedServiceCallReachesTheRunAsATransportFailure) {
    // The account check still answers 200 with status 0, so the failure comes from the address
    // call with its 503.
    validationFails_ = true;
    EXPECT_THROW(Run(), activities::ECorrectorTransportError);
    EXPECT_EQ(Address(), QStringLiteral("12 main street/Raleigh/27601/-"));
}

}  // namespace
