// The road of a person verifying a member's address on the member screen, with the program's own
// corrector against a local https responder standing in for the label service: the member is
// opened, the address changed and saved through "Verify Address"; the corrected address is in the
// member's row, with its audit rows and one member transaction. The screen is grabbed afterwards.
#include "records/fixtures/MemberScreenFixture.h"

#include "integrations/IntegrationsLibrary.h"
#include "integrations/address/tvnAddressCorrector.h"
#include "platform/http/HttpClient.h"
#include "shell/support/ServiceEndpoints.h"
#include "support/FactorySecrets.h"
#include "support/LocalResponder.h"
#include "support/SelfSignedCertificate.h"

#include <QDir>
#include <QPushButton>
#include <QSslSocket>

namespace {

// Wraps a reply body in the SOAP 1.2 envelope. The body is inserted as it is, so it has to be
// well-formed XML already.
QByteArray Envelope(const char* body) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                      "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>") +
           body + "</soap:Body></soap:Envelope>";
}

// Everything between the button and the database is the program's own code; just the far end of
// the https connection is replaced. Several settings used for that are global, so TearDown has to
// put them back.
class MemberAddressVerificationRoad : public MemberScreenFixture {
protected:
    void SetUp() override {
        // Skipping comes before anything else is set up, so responder_ is still null then.
        // TearDown relies on this.
        if (!certificate_.Made() || !QSslSocket::supportsSsl()) GTEST_SKIP() << "no certificate or TLS backend";
        MemberScreenFixture::SetUp();
        UseFactorySecrets();
        responder_ = std::make_unique<TLocalResponder>(&certificate_);
        // One handler serves both requests and tells them apart by the body: the account check is
        // named in it, and whatever else arrives gets the corrected address.
        responder_->Reply([](const TRecordedRequest& request) {
            if (request.body.contains("GetAccountStatus"))
                return TScriptedReply{200, "application/soap+xml",
                                      Envelope("<GetAccountStatusResponse><AccountStatusResponse><Status>0</Status>"
                                               "</AccountStatusResponse></GetAccountStatusResponse>")};
            return TScriptedReply{200, "application/soap+xml",
                                  Envelope("<ValidateAddressResponse2><ValidateAddressResponse><Status>0</Status><Address>"
                                           "<Address1>12 MAIN ST STE 4</Address1><City>DENVER</City><State>CO</State>"
                                           "<PostalCode>80202</PostalCode><Zip4>1234</Zip4></Address>"
                                           "<AddressMatch>true</AddressMatch><StatusCodes><ReturnCode>31</ReturnCode>"
                                           "</StatusCodes></ValidateAddressResponse></ValidateAddressResponse2>")};
        });
        // The responder's certificate is self-signed, so it must be given to the client as an
        // authority or the https connection would be refused.
        THttpClient::SetDefaultCertificateAuthorities(certificate_.CertificateFile());
        endpoints_.LabelServiceRoot = responder_->Root();
        endpoints_.LabelServiceNamespace = QStringLiteral("urn:test:label-service");
        // Registered by address, which is why endpoints_ is a member and not a local of SetUp.
        TServiceEndpoints::SetCurrent(&endpoints_);

        options_["InteractiveAddressEnabled"] = "True";
        options_["InteractiveAddressMode"] = "0";
        // The program's corrector, with what the option accessor gives it (the pass phrase), on the
        // fixture's connection, auditing the member's changes.
        InstallIntegrationsLibrary();
        SetAddressCorrectorFactory([](TDataSource* source) -> std::unique_ptr<ItvnAddressCorrector> {
            auto corrector = std::make_unique<TtvnAddressCorrector>(source);
            // Another view of the same corrector, through the type that carries the set-up calls;
            // ownership stays with the unique_ptr that is returned.
            TtvnAddressCorrectorSetup& setup = *corrector;
            setup.SetProcessOptions(voAddress | voAudit);
            setup.SetEndiciaPassphrase(QStringLiteral("office pass phrase"));
            corrector->DistrictDatabaseName = TestDatabaseName();
            corrector->UpdateDatabaseName = TestDatabaseName();
            corrector->SourceStatusFieldName = QStringLiteral("ADDRESS_STATUS_CODE");
            return corrector;
        });
    }
    void TearDown() override {
        // googletest calls TearDown after a skipped SetUp too. With no responder the base was not
        // set up either, so there is nothing to undo.
        if (!responder_) return;
        SetAddressCorrectorFactory({});
        AddressVerification() = {};
        TServiceEndpoints::SetCurrent(nullptr);
        THttpClient::SetDefaultCertificateAuthorities(QString());
        MemberScreenFixture::TearDown();
    }

    // Declared before the responder, which keeps a pointer to it: members are destroyed in reverse
    // order, so the certificate outlives its user.
    TSelfSignedCertificate certificate_;
    std::unique_ptr<TLocalResponder> responder_;
    TServiceEndpoints endpoints_;
    TDialogTestScope dialogs_;
};

TEST_F(MemberAddressVerificationRoad, TheCorrectedAddressIsSavedWithItsAuditRowsAndOneTransaction) {
    LoginAs("clerk1");
    TMemberForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->GetMemberRecord("11");
    screen->bbEdit->click();
    Type(screen, "Address1Edit", "12 main st suite 4");
    ASSERT_TRUE(screen->VerifyAddressButton->isVisible() || screen->VerifyAddressButton->isEnabled());
    // Answers each dialog on the way with OK, since the test judges just the last message and not
    // how many there were.
    TDialogTestHook::SetHandler([](const TDialogRequest&) -> std::optional<TDialogAnswer> { return TDialogAnswer{mrOk, {}}; });
    screen->VerifyAddressButton->click();
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "Address successfully verified");

    // The value in the row comes from the reply and not from what was typed: "12 main st suite 4"
    // has become "12 MAIN ST STE 4". The status "31" below is the reply's ReturnCode.
    EXPECT_EQ(MemberValue(11, "ADDRESS_1"), "12 MAIN ST STE 4");
    EXPECT_EQ(MemberValue(11, "ADDRESS_STATUS_CODE"), "31");
    // Exactly one transaction bears the verification's user code, so the corrected fields must
    // share it.
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_TRANSACTION where MEMBER_TABLE_ID = 11 and "
                          "USER_CODE = 'Address Verification' and TRANSACTION_BATCH_TABLE_ID = -1").toInt(), 1);
    // The join ties the audit row to a transaction of this member, so an ADDRESS_1 entry belonging
    // to someone else would not count.
    EXPECT_GE(db_->Scalar("select count(*) from AUTO_AUDIT a join MEMBER_TRANSACTION t on t.TRANSACTION_TABLE_ID = "
                          "a.TRANSACTION_TABLE_ID where t.MEMBER_TABLE_ID = 11 and a.FIELD_NAME = 'ADDRESS_1'").toInt(), 1);
    ASSERT_GE(responder_->Requests().size(), 2u);  // the account check, then the address

    screen->resize(1100, 760);
    // Lets the pending resize and paint events run before the screen is grabbed.
    QApplication::processEvents();
    const QImage picture = screen->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // Goes to the directory named by the environment variable, or to the temporary directory when
    // it is not set.
    EXPECT_TRUE(picture.save(qEnvironmentVariable("OSTRIVO_SCREEN_GRAB_DIR", QDir::tempPath()) +
                             "/member-screen-address-verified.png"));
}

}  // namespace
