// The postage-label service's two operations against a local https responder: what the requests
// carry, how answers, HTTP failures and SOAP faults come back, and that a plain http address is
// refused before anything is sent.
#include "integrations/address/EwsLabelService.h"

#include "platform/http/HttpClient.h"
#include "shell/support/ServiceEndpoints.h"
#include "support/LocalResponder.h"
#include "support/SelfSignedCertificate.h"

#include <QSslSocket>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

const QString kNamespace = QStringLiteral("urn:test:label-service");
const QString kPassPhrase = QStringLiteral("correct horse battery");

// Inserts the body unescaped, so callers pass finished XML. A body may use the soap prefix, which
// is bound here; the fault answer depends on that.
QByteArray Envelope(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>" +
           body + "</soap:Body></soap:Envelope>";
}

// Only the status varies. The other values are fixed so the account test can compare them with
// what the client read, such as ErrorMessage none and AccountStatus A.
QByteArray AccountAnswer(int status) {
    return Envelope("<GetAccountStatusResponse xmlns=\"urn:test:label-service\"><AccountStatusResponse><Status>" +
                    QByteArray::number(status) +
                    "</Status><ErrorMessage>none</ErrorMessage><RequesterID>qbtz</RequesterID>"
                    "<CertifiedIntermediary><AccountID>tessaline</AccountID><AccountStatus>A</AccountStatus>"
                    "</CertifiedIntermediary><AccountType>Retail</AccountType></AccountStatusResponse>"
                    "</GetAccountStatusResponse>");
}

// The text of every element of a body with that local name, in order.
QStringList ElementTexts(const QByteArray& xml, const QString& name) {
    QStringList texts;
    QXmlStreamReader reader(xml);
    // Compares local names, so prefixes and namespaces play no part. readElementText moves past
    // the matching element's end, so a same-named element nested inside it is not listed
    // separately. On malformed XML the reader reports an error, atEnd turns true and the loop ends
    // with the texts found so far.
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements);
    return texts;
}

class LabelService : public ::testing::Test {
protected:
    void SetUp() override {
        // Leaves responder_ null when skipping, and TearDown tests for exactly that.
        if (!certificate_.Made() || !QSslSocket::supportsSsl())
            GTEST_SKIP() << "no certificate or TLS backend: " << certificate_.Error().toStdString();
        responder_ = std::make_unique<TLocalResponder>(&certificate_);
        THttpClient::SetDefaultCertificateAuthorities(certificate_.CertificateFile());
        // The root is given a trailing slash on purpose. The account test expects the path
        // /LabelService/EwsLabelService.asmx, so the slash must not be doubled when the service
        // path is joined on.
        endpoints_.LabelServiceRoot = responder_->Root() + QStringLiteral("/");
        endpoints_.LabelServiceNamespace = kNamespace;
        // Hands over the address of a fixture member, so it has to be withdrawn in TearDown before
        // the fixture is destroyed.
        TServiceEndpoints::SetCurrent(&endpoints_);
    }
    void TearDown() override {
        if (!responder_) return;
        TServiceEndpoints::SetCurrent(nullptr);
        THttpClient::SetDefaultCertificateAuthorities(QString());
    }

    // Builds the account request from the application's own helpers for the requester and
    // intermediary. The literal values qbtz and tessaline are checked only in the recorded body,
    // so a change in those helpers shows up there.
    AccountStatusRequest SystemsAccountRequest() const {
        AccountStatusRequest request;
        request.RequestID = QStringLiteral("x");
        request.RequesterID = LabelServiceRequesterID();
        request.Intermediary = LabelServiceIntermediary(kPassPhrase);
        return request;
    }

    // Must outlive responder_, which keeps a pointer to it; members are destroyed in reverse order
    // of declaration.
    TSelfSignedCertificate certificate_;
    std::unique_ptr<TLocalResponder> responder_;
    TServiceEndpoints endpoints_;
};

TEST_F(LabelService, TheAccountCheckCarriesTheVersionTheIdsAndThePassPhraseButNoToken) {
    responder_->Reply(TScriptedReply{200, QStringLiteral("application/soap+xml; charset=utf-8"), AccountAnswer(0)});
    const AccountStatusResponse2 answer = GetEwsLabelServiceSoap()->GetAccountStatus(SystemsAccountRequest());
    EXPECT_EQ(answer.Status, 0);
    EXPECT_EQ(answer.ErrorMessage, "none");
    EXPECT_EQ(answer.AccountStatus, "A");

    const auto requests = responder_->Requests();
    // Ends the test when the count is wrong, which also guards the index on the next line. Exactly
    // one request means the client neither retried nor sent anything beforehand.
    ASSERT_EQ(requests.size(), 1u);
    const TRecordedRequest& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/LabelService/EwsLabelService.asmx");
    // SOAP 1.2 carries the action as a parameter of the content type, not in a separate SOAPAction
    // header, so both are checked in this one value.
    const QString contentType = request.headers.value("content-type");
    EXPECT_TRUE(contentType.startsWith("application/soap+xml")) << contentType.toStdString();
    EXPECT_TRUE(contentType.contains("action=\"urn:test:label-service/GetAccountStatus\"")) << contentType.toStdString();

    QXmlStreamReader reader(request.body);
    // Both stay empty if no AccountStatusRequest element is found, and then the comparisons with 0
    // and the namespace fail.
    QString version, operationNamespace;
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::Invalid) {
        if (reader.isStartElement() && reader.name() == u"AccountStatusRequest") {
            version = reader.attributes().value("ResponseVersion").toString();
            operationNamespace = reader.namespaceUri().toString();
        }
    }
    EXPECT_EQ(version, "0");
    EXPECT_EQ(operationNamespace, kNamespace);
    // Comparing with a one-item list checks the text and also that the element was written only
    // once.
    EXPECT_EQ(ElementTexts(request.body, "RequestID"), QStringList{"x"});
    EXPECT_EQ(ElementTexts(request.body, "RequesterID"), QStringList{"qbtz"});
    EXPECT_EQ(ElementTexts(request.body, "AccountID"), QStringList{"tessaline"});
    EXPECT_EQ(ElementTexts(request.body, "PassPhrase"), QStringList{kPassPhrase});
    // An empty list means the element is absent. An element written without text would give a list
    // holding one empty string and fail here.
    EXPECT_TRUE(ElementTexts(request.body, "Token").isEmpty());
    EXPECT_TRUE(ElementTexts(request.body, "TokenTimeStamp").isEmpty());
}

TEST_F(LabelService, AValidationAnswerIsReadWithOrWithoutItsStatusCodes) {
    // Both cases share this address. It has no Address3, which must be read back as an unset
    // optional and not as an empty string.
    const QByteArray address =
        "<Address><Company>Hall Local</Company><Address1>12 MAIN ST</Address1><Address2>APT 4</Address2>"
        "<City>RALEIGH</City><State>NC</State><PostalCode>27601</PostalCode><Zip4>1234</Zip4>"
        "<CountryCode>US</CountryCode></Address>";
    struct Case {
        const char* name;
        QByteArray codes;
        int returnCode;
    };
    // When the StatusCodes block is missing, ReturnCode() gives 0 and the rest of the answer is
    // still read. With the block it gives the 31 inside it, past the nested footnotes.
    const Case cases[] = {
        {"with codes", "<StatusCodes><footnotes><Footnote><Value>A</Value></Footnote></footnotes><ReturnCode>31</ReturnCode></StatusCodes>", 31},
        {"without codes", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        responder_->Reply(TScriptedReply{200, QStringLiteral("application/soap+xml"),
                                         Envelope("<ValidateAddressResponse2 xmlns=\"urn:test:label-service\"><ValidateAddressResponse>"
                                                  "<Status>0</Status>" + address +
                                                  "<AddressMatch>true</AddressMatch><CityStateZipOK>true</CityStateZipOK>" +
                                                  c.codes + "</ValidateAddressResponse></ValidateAddressResponse2>")});
        ValidateAddressInfoRequest request;
        request.RequesterID = QStringLiteral("qbtz");
        request.Intermediary = LabelServiceIntermediary(kPassPhrase);
        // Address2 is left unset here although the answer contains one, so an Address2 in the
        // recorded body could only come from the request being written wrongly.
        ValidateAddressInfo sent;
        sent.Name = QStringLiteral("Ada Hall");
        sent.Address1 = QStringLiteral("12 Main Street");
        sent.City = QStringLiteral("Raleigh");
        sent.State = QStringLiteral("NC");
        sent.PostalCode = QStringLiteral("27601");
        request.Address = sent;
        const ValidateAddressInfoResponse2 answer = GetEwsLabelServiceSoap()->ValidateAddress(request);
        EXPECT_EQ(answer.Status, 0);
        EXPECT_TRUE(answer.AddressMatch);
        EXPECT_EQ(answer.ReturnCode(), c.returnCode);
        // Stops the test when there is no address, since the lines below dereference the optional.
        ASSERT_TRUE(answer.Address.has_value());
        EXPECT_EQ(answer.Address->Address1.value_or(""), "12 MAIN ST");
        EXPECT_EQ(answer.Address->Zip4.value_or(""), "1234");
        EXPECT_FALSE(answer.Address->Address3.has_value());

        // The last request is the one from this pass, whatever earlier passes have left in the
        // record.
        const TRecordedRequest recorded = responder_->Requests().back();
        EXPECT_TRUE(recorded.headers.value("content-type").contains("action=\"urn:test:label-service/ValidateAddress\""));
        EXPECT_EQ(ElementTexts(recorded.body, "Name"), QStringList{"Ada Hall"});
        EXPECT_TRUE(ElementTexts(recorded.body, "Address2").isEmpty());  // not set, not written
        // Only the count is compared, because the text of this container would be the texts of all
        // its children run together.
        EXPECT_EQ(ElementTexts(recorded.body, "ValidateAddressRequest").size(), 1);
    }
}

TEST_F(LabelService, AnHttpFailureAndASoapFaultRaiseDifferentErrors) {
    // The fourth value is the reason phrase of the status line. It has to reach the error message,
    // while the pass phrase sent with the request must not.
    responder_->Reply(TScriptedReply{503, QStringLiteral("text/html"), "<html>busy</html>", "Service Unavailable"});
    try {
        GetEwsLabelServiceSoap()->GetAccountStatus(SystemsAccountRequest());
        FAIL() << "a 503 must raise";
    } catch (const ESOAPHTTPException& error) {
        EXPECT_EQ(error.StatusCode(), 503);
        EXPECT_TRUE(error.Message().contains("Service Unavailable")) << error.what();
        EXPECT_FALSE(error.Message().contains(kPassPhrase));
    }

    // A 500 is also an HTTP error status, yet this one has a SOAP fault as its body. The fault
    // must win: its code and reason text are raised as ESOAPFault, not as a status error.
    responder_->Reply(TScriptedReply{500, QStringLiteral("application/soap+xml"),
                                     Envelope("<soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code>"
                                              "<soap:Reason><soap:Text xml:lang=\"en\">Server was unable to process request.</soap:Text>"
                                              "</soap:Reason></soap:Fault>")});
    try {
        GetEwsLabelServiceSoap()->GetAccountStatus(SystemsAccountRequest());
        FAIL() << "a fault must raise";
    } catch (const ESOAPFault& fault) {
        EXPECT_EQ(fault.FaultCode(), "soap:Receiver");
        EXPECT_EQ(fault.Message(), "Server was unable to process request.");
    } catch (const ESOAPHTTPException&) {
        FAIL() << "a fault is no HTTP failure";
    }

    // A transfer that does not happen at all (the responder's certificate is not trusted).
    THttpClient::SetDefaultCertificateAuthorities(QString());
    // The responder would still answer with the scripted fault, so an ESOAPFault here would mean
    // that the transfer had gone through. With the authority removed, the connection fails first
    // and is reported as the HTTP exception.
    EXPECT_THROW(GetEwsLabelServiceSoap()->GetAccountStatus(SystemsAccountRequest()), ESOAPHTTPException);
}

TEST_F(LabelService, APlainHttpOrMissingAddressIsRefusedAndNothingIsSent) {
    // Same host and port as the responder with only the scheme changed, so the scheme is the sole
    // reason for the refusal.
    QString plain = responder_->Root();
    plain.replace("https://", "http://");
    EXPECT_THROW(NewEwsLabelServiceSoap(plain + QLatin1String(kLabelServicePath), kNamespace), ELabelServiceError);
    // Each call sets both values, so a case does not inherit the fault of the one before it.
    const auto configure = [&](const QString& root, const QString& ns) {
        endpoints_.LabelServiceRoot = root;
        endpoints_.LabelServiceNamespace = ns;
        TServiceEndpoints::SetCurrent(&endpoints_);
    };
    configure(plain, kNamespace);
    EXPECT_THROW(GetEwsLabelServiceSoap()->GetAccountStatus(SystemsAccountRequest()), ELabelServiceError);
    configure(QString(), kNamespace);
    // With no root, the error comes from obtaining the service, before any operation is called.
    EXPECT_THROW(GetEwsLabelServiceSoap(), ELabelServiceError);
    // The root is a valid https address again, which leaves the empty namespace as the only cause.
    configure(responder_->Root(), QString());
    EXPECT_THROW(GetEwsLabelServiceSoap(), ELabelServiceError);
    EXPECT_TRUE(responder_->Requests().empty());
}

}  // namespace
