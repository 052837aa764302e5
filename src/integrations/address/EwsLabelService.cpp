/*
 * Talks SOAP to the postage-label service: a request struct is written as an envelope and posted,
 * and the reply is parsed into a small tree from which the answer struct is filled. Both
 * operations of the port share Call for the transfer and ReadAnswer for telling an answer from a
 * fault. Failures surface as exceptions: ESOAPFault when the service explains itself in a fault,
 * ESOAPHTTPException when the transfer failed or the body is unusable. The status inside a
 * well-formed answer is not judged here but handed to the caller. The factories check endpoint and
 * namespace before a port exists.
 */
#include "integrations/address/EwsLabelService.h"

#include "platform/http/HttpClient.h"
#include "platform/settings/SecretSettings.h"
#include "shell/support/ServiceEndpoints.h"

#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <vector>

namespace {

const QString kSoapEnvelopeNamespace = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString kSoap11EnvelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// --- writing

class TEnvelopeWriter {
public:
    // Leaves Envelope and Body open, so whatever the caller writes next lands inside Body. The
    // prefix is declared before the first element, which puts the declaration onto Envelope.
    explicit TEnvelopeWriter(const QString& targetNamespace) : xml_(&body_), namespace_(targetNamespace) {
        xml_.writeStartDocument();
        xml_.writeNamespace(kSoapEnvelopeNamespace, QStringLiteral("soap12"));
        xml_.writeStartElement(kSoapEnvelopeNamespace, QStringLiteral("Envelope"));
        xml_.writeStartElement(kSoapEnvelopeNamespace, QStringLiteral("Body"));
    }
    QXmlStreamWriter& Xml() { return xml_; }
    void Start(const QString& name) { xml_.writeStartElement(namespace_, name); }
    void End() { xml_.writeEndElement(); }
    // Belongs before the first Start: Body's start tag is still open then, so the declaration goes
    // onto Body and the elements below it need no prefix. Without it the stream writer would make
    // up a prefix for the namespace.
    void DefaultNamespace() { xml_.writeDefaultNamespace(namespace_); }
    // An unset value writes no element, while a set but empty one writes an empty element, so the
    // two stay distinct in the message.
    void Optional(const QString& name, const std::optional<QString>& value) {
        if (value) xml_.writeTextElement(namespace_, name, *value);
    }
    void Optional(const QString& name, const std::optional<int>& value) {
        if (value) xml_.writeTextElement(namespace_, name, QString::number(*value));
    }
    // An unset intermediary leaves out the whole element; a set one writes the element even if all
    // its parts are unset.
    void Intermediary(const std::optional<CertifiedIntermediary>& value) {
        if (!value) return;
        Start(QStringLiteral("CertifiedIntermediary"));
        Optional(QStringLiteral("AccountID"), value->AccountID);
        Optional(QStringLiteral("PassPhrase"), value->PassPhrase);
        Optional(QStringLiteral("Token"), value->Token);
        Optional(QStringLiteral("TokenTimeStamp"), value->TokenTimeStamp);
        End();
    }
    // Closes every element still open, Body and Envelope included, so it has to be the last call
    // on the writer.
    QByteArray Finish() {
        xml_.writeEndDocument();
        return body_;
    }

private:
    // Declared before xml_, which is constructed on its address and writes into it.
    QByteArray body_;
    QXmlStreamWriter xml_;
    QString namespace_;
};

// --- reading: the answer element as a small tree, names without their prefixes

struct TXmlNode {
    // The local name, so lookups do not depend on the prefixes the service chooses.
    QString name;
    QString ns;
    // Character data directly inside this element; the text of nested elements stays with them.
    QString text;
    std::vector<TXmlNode> children;

    // Finds the first direct child of that name, or null. The pointer leads into this node's own
    // vector and is good only while the node lives and its children stay unchanged.
    const TXmlNode* Child(const QString& childName) const {
        for (const TXmlNode& child : children)
            if (child.name == childName) return &child;
        return nullptr;
    }
    // Keeps a missing element (unset) apart from an empty one (set, but blank).
    std::optional<QString> Text(const QString& childName) const {
        const TXmlNode* child = Child(childName);
        return child ? std::optional<QString>(child->text) : std::nullopt;
    }
    QString TextOr(const QString& childName) const { return Text(childName).value_or(QString()); }
    // A missing, blank or non-numeric element gives 0. Surrounding white space is dropped first,
    // so " 31 " reads as 31.
    int Integer(const QString& childName) const { return TextOr(childName).trimmed().toInt(); }
    // Takes both XML Schema spellings of true, the word (in any case) and "1"; everything else, a
    // missing element included, is false.
    bool Boolean(const QString& childName) const {
        const QString value = TextOr(childName).trimmed();
        return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1");
    }
};

// Expects the reader on a start element and returns once the matching end element is consumed, so
// a nested call hands the reader back at the right place for its parent. If element a holds x,
// then an element b with y, then z, node a gets the text "xz" and one child b with the text "y".
// Malformed or cut-off XML ends the loops through atEnd; ReadAnswer then asks the reader for its
// error.
TXmlNode ReadNode(QXmlStreamReader& xml) {
    TXmlNode node;
    node.name = xml.name().toString();
    node.ns = xml.namespaceUri().toString();
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) node.children.push_back(ReadNode(xml));
        else if (token == QXmlStreamReader::Characters) node.text += xml.text();
        else if (token == QXmlStreamReader::EndElement) break;
    }
    return node;
}

// Searches depth first, starting with the node itself, and returns the first match or null. The
// answer can thus sit at any depth below Body, inside whatever wrapper element the operation uses.
// The name must match in full, so a longer name that merely ends in it is passed over.
const TXmlNode* FindDeep(const TXmlNode& node, const QString& name) {
    if (node.name == name) return &node;
    for (const TXmlNode& child : node.children)
        if (const TXmlNode* found = FindDeep(child, name)) return found;
    return nullptr;
}

// The body's tree; raises ESOAPFault for a fault and ESOAPHTTPException for a body that is no
// envelope or lacks the answer.
TXmlNode ReadAnswer(const QByteArray& body, const QString& returnElement) {
    QXmlStreamReader xml(body);
    std::optional<TXmlNode> envelope;
    while (!xml.atEnd()) {
        // Skips the XML declaration and anything else before the root element; reading stops at
        // the root's end.
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            envelope = ReadNode(xml);
            break;
        }
    }
    // The error check also catches a body cut off in the middle, for which a tree exists but is
    // incomplete.
    if (xml.hasError() || !envelope || envelope->name != QLatin1String("Envelope"))
        throw ESOAPHTTPException(QStringLiteral("The label service's answer is no SOAP envelope"));
    const TXmlNode* bodyNode = envelope->Child(QStringLiteral("Body"));
    if (!bodyNode) throw ESOAPHTTPException(QStringLiteral("The label service's answer has no body"));
    // Checked before the answer is looked for, so a fault is reported as such and not as a lacking
    // answer.
    if (const TXmlNode* fault = bodyNode->Child(QStringLiteral("Fault"))) {
        QString code, reason;
        // SOAP 1.2 nests the code in Code/Value and the reason in Reason/Text, while SOAP 1.1 has
        // flat faultcode and faultstring elements. The older names are tried for whichever of the
        // two is still blank, so either version's fault is understood.
        if (const TXmlNode* codeNode = fault->Child(QStringLiteral("Code"))) code = codeNode->TextOr(QStringLiteral("Value")).trimmed();
        if (const TXmlNode* reasonNode = fault->Child(QStringLiteral("Reason"))) reason = reasonNode->TextOr(QStringLiteral("Text")).trimmed();
        if (code.isEmpty()) code = fault->TextOr(QStringLiteral("faultcode")).trimmed();
        if (reason.isEmpty()) reason = fault->TextOr(QStringLiteral("faultstring")).trimmed();
        throw ESOAPFault(code, reason.isEmpty() ? QStringLiteral("The label service answered with a fault") : reason);
    }
    const TXmlNode* answer = FindDeep(*bodyNode, returnElement);
    if (!answer) throw ESOAPHTTPException(QStringLiteral("The label service's answer lacks %1").arg(returnElement));
    // Returned as a copy, because the pointer leads into envelope, which ends with this function.
    return *answer;
}

// Elements the service left out stay unset, so the caller can tell "not returned" from "returned
// blank".
ValidateAddressInfo ReadAddressInfo(const TXmlNode& node) {
    ValidateAddressInfo info;
    info.Name = node.Text(QStringLiteral("Name"));
    info.Company = node.Text(QStringLiteral("Company"));
    info.Address1 = node.Text(QStringLiteral("Address1"));
    info.Address2 = node.Text(QStringLiteral("Address2"));
    info.Address3 = node.Text(QStringLiteral("Address3"));
    info.City = node.Text(QStringLiteral("City"));
    info.State = node.Text(QStringLiteral("State"));
    info.Zip4 = node.Text(QStringLiteral("Zip4"));
    // Set whenever the element is present; text that is no number then gives 0.
    if (const auto point = node.Text(QStringLiteral("DeliveryPoint"))) info.DeliveryPoint = point->trimmed().toInt();
    info.PostalCode = node.Text(QStringLiteral("PostalCode"));
    info.CountryCode = node.Text(QStringLiteral("CountryCode"));
    info.Urbanization = node.Text(QStringLiteral("Urbanization"));
    info.FullAddress = node.Text(QStringLiteral("FullAddress"));
    return info;
}

// --- the port

class TEwsLabelServicePort : public EwsLabelServiceSoap {
public:
    TEwsLabelServicePort(QString endpoint, QString targetNamespace)
        : endpoint_(std::move(endpoint)), namespace_(std::move(targetNamespace)) {}

    // Writing, transfer and reading are nested in one expression; an exception from any of the
    // three reaches the caller directly.
    AccountStatusResponse2 GetAccountStatus(const AccountStatusRequest& request) override {
        return ReadAccountStatusEnvelope(Call(QStringLiteral("GetAccountStatus"), WriteAccountStatusEnvelope(request, namespace_)));
    }
    ValidateAddressInfoResponse2 ValidateAddress(const ValidateAddressInfoRequest& request) override {
        return ReadValidateAddressEnvelope(Call(QStringLiteral("ValidateAddress"), WriteValidateAddressEnvelope(request, namespace_)));
    }

private:
    // Posts one envelope and returns the raw body of a 200 reply; any other outcome leaves through
    // an exception. A transfer that got no reply carries status code 0, an HTTP error its real
    // code.
    QByteArray Call(const QString& operation, const QByteArray& envelope) {
        const QString action = namespace_ + QLatin1Char('/') + operation;
        THttpClient client;
        THttpReply reply;
        try {
            // SOAP 1.2 carries the action as a parameter of the content type, not in a header of
            // its own. It is the namespace, a slash and the operation, so it ends in
            // "/ValidateAddress" for an address check.
            reply = client.Post(endpoint_, envelope,
                                QStringLiteral("application/soap+xml; charset=utf-8; action=\"%1\"").arg(action));
        } catch (const EHttpError& error) {
            throw ESOAPHTTPException(error.Message());
        }
        // A fault comes with an error status; its envelope says more than the status does.
        if (reply.status != 200) {
            // Called only for its exceptions. ESOAPFault is no subclass of ESOAPHTTPException, so
            // it passes this handler and reaches the caller; a 500 with a fault inside gives the
            // fault's reason, a 503 with an HTML page gives "HTTP 503" and the status text.
            try {
                ReadAnswer(reply.body, QStringLiteral("Fault"));
            } catch (const ESOAPHTTPException&) {
                // no envelope: the status is all there is to tell
            }
            // Trimming removes the blank left at the end when the reply has no status text.
            throw ESOAPHTTPException(QStringLiteral("HTTP %1 %2").arg(reply.status).arg(reply.statusText).trimmed(), reply.status);
        }
        return reply.body;
    }

    QString endpoint_;
    QString namespace_;
};

}  // namespace

QByteArray WriteAccountStatusEnvelope(const AccountStatusRequest& request, const QString& targetNamespace) {
    TEnvelopeWriter writer(targetNamespace);
    writer.DefaultNamespace();
    writer.Start(QStringLiteral("GetAccountStatus"));
    writer.Start(QStringLiteral("AccountStatusRequest"));
    // An attribute can be written only while the start tag is open, so this precedes the child
    // elements.
    writer.Xml().writeAttribute(QStringLiteral("ResponseVersion"), request.ResponseVersion);
    writer.Optional(QStringLiteral("RequestID"), request.RequestID);
    writer.Optional(QStringLiteral("RequesterID"), request.RequesterID);
    writer.Intermediary(request.Intermediary);
    writer.End();
    writer.End();
    return writer.Finish();
}

QByteArray WriteValidateAddressEnvelope(const ValidateAddressInfoRequest& request, const QString& targetNamespace) {
    TEnvelopeWriter writer(targetNamespace);
    writer.DefaultNamespace();
    writer.Start(QStringLiteral("ValidateAddress"));
    writer.Start(QStringLiteral("ValidateAddressRequest"));
    writer.Optional(QStringLiteral("RequesterID"), request.RequesterID);
    writer.Intermediary(request.Intermediary);
    // Without an address the Address element is left out altogether; inside it, each unset part is
    // skipped on its own.
    if (request.Address) {
        const ValidateAddressInfo& a = *request.Address;
        writer.Start(QStringLiteral("Address"));
        writer.Optional(QStringLiteral("Name"), a.Name);
        writer.Optional(QStringLiteral("Company"), a.Company);
        writer.Optional(QStringLiteral("Address1"), a.Address1);
        writer.Optional(QStringLiteral("Address2"), a.Address2);
        writer.Optional(QStringLiteral("Address3"), a.Address3);
        writer.Optional(QStringLiteral("City"), a.City);
        writer.Optional(QStringLiteral("State"), a.State);
        writer.Optional(QStringLiteral("Zip4"), a.Zip4);
        writer.Optional(QStringLiteral("DeliveryPoint"), a.DeliveryPoint);
        writer.Optional(QStringLiteral("PostalCode"), a.PostalCode);
        writer.Optional(QStringLiteral("CountryCode"), a.CountryCode);
        writer.Optional(QStringLiteral("Urbanization"), a.Urbanization);
        writer.Optional(QStringLiteral("FullAddress"), a.FullAddress);
        writer.End();
    }
    writer.End();
    writer.End();
    return writer.Finish();
}

AccountStatusResponse2 ReadAccountStatusEnvelope(const QByteArray& body) {
    const TXmlNode answer = ReadAnswer(body, QStringLiteral("AccountStatusResponse"));
    AccountStatusResponse2 response;
    response.Status = answer.Integer(QStringLiteral("Status"));
    response.ErrorMessage = answer.TextOr(QStringLiteral("ErrorMessage"));
    response.RequesterID = answer.TextOr(QStringLiteral("RequesterID"));
    response.RequestID = answer.TextOr(QStringLiteral("RequestID"));
    // Without the intermediary element AccountStatus stays blank; no exception is raised for it.
    if (const TXmlNode* intermediary = answer.Child(QStringLiteral("CertifiedIntermediary")))
        response.AccountStatus = intermediary->TextOr(QStringLiteral("AccountStatus"));
    return response;
}

ValidateAddressInfoResponse2 ReadValidateAddressEnvelope(const QByteArray& body) {
    const TXmlNode answer = ReadAnswer(body, QStringLiteral("ValidateAddressResponse"));
    ValidateAddressInfoResponse2 response;
    response.Status = answer.Integer(QStringLiteral("Status"));
    response.ErrorMessage = answer.TextOr(QStringLiteral("ErrorMessage"));
    response.RequesterID = answer.TextOr(QStringLiteral("RequesterID"));
    if (const TXmlNode* address = answer.Child(QStringLiteral("Address"))) response.Address = ReadAddressInfo(*address);
    response.AddressMatch = answer.Boolean(QStringLiteral("AddressMatch"));
    response.CityStateZipOK = answer.Boolean(QStringLiteral("CityStateZipOK"));
    response.ResidentialDeliveryIndicator = answer.Boolean(QStringLiteral("ResidentialDeliveryIndicator"));
    response.IsPOBox = answer.Boolean(QStringLiteral("IsPOBox"));
    // Codes stays unset when the element is missing, and ReturnCode() then gives 0, which is none
    // of the codes that count as verified.
    if (const TXmlNode* codes = answer.Child(QStringLiteral("StatusCodes")))
        response.Codes = StatusCodes{codes->Integer(QStringLiteral("ReturnCode"))};
    return response;
}

// Checks the endpoint, then the namespace, then the scheme, and raises on the first that fails, so
// a port exists only with all three in order. Blanks around either setting are tolerated and
// trimmed off for the port.
std::unique_ptr<EwsLabelServiceSoap> NewEwsLabelServiceSoap(const QString& endpoint, const QString& targetNamespace) {
    if (endpoint.trimmed().isEmpty()) throw ELabelServiceError(EndpointNotConfiguredText(QStringLiteral("LabelServiceRoot")));
    if (targetNamespace.trimmed().isEmpty())
        throw ELabelServiceError(EndpointNotConfiguredText(QStringLiteral("LabelServiceNamespace")));
    // The pass phrase is in every body: nothing goes out in clear.
    if (QUrl(endpoint.trimmed()).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        throw ELabelServiceError(QStringLiteral("The label service must be reached over https; its address is refused."));
    return std::make_unique<TEwsLabelServicePort>(endpoint.trimmed(), targetNamespace.trimmed());
}

std::unique_ptr<EwsLabelServiceSoap> GetEwsLabelServiceSoap(bool useWsdl, const QString& address) {
    const TServiceEndpoints& endpoints = TServiceEndpoints::Current();
    QString endpoint = address;
    // A given address wins and is used as it stands, without the path or the WSDL suffix. With
    // neither an address nor a configured root the endpoint stays empty, and the call below raises
    // the error for a service that is not configured.
    if (endpoint.isEmpty() && !endpoints.LabelServiceRoot.isEmpty()) {
        // Slashes at the end of the root are cut because the path begins with one; otherwise the
        // joined address would hold a double slash.
        QString root = endpoints.LabelServiceRoot;
        while (root.endsWith(QLatin1Char('/'))) root.chop(1);
        endpoint = root + QLatin1String(kLabelServicePath);
        if (useWsdl) endpoint += QStringLiteral("?wsdl");
    }
    return NewEwsLabelServiceSoap(endpoint, endpoints.LabelServiceNamespace);
}

// Token and TokenTimeStamp stay unset, so the envelope identifies the account by id and pass
// phrase alone.
CertifiedIntermediary LabelServiceIntermediary(const QString& passPhrase) {
    CertifiedIntermediary intermediary;
    intermediary.AccountID = TSecretSettings::Value(QStringLiteral("LabelServiceAccountID"));
    intermediary.PassPhrase = passPhrase;
    return intermediary;
}

QString LabelServiceRequesterID() { return TSecretSettings::Value(QStringLiteral("LabelServiceRequesterID")); }
