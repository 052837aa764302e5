#pragma once
// The client of the postage-label service's two operations that the address corrector calls: the
// account check (GetAccountStatus) and the check of one address (ValidateAddress). Each is one SOAP
// 1.2 document-literal message over https; the SOAP action is the service's namespace, "/" and the
// operation's name. The service's root and namespace are the [Services] settings LabelServiceRoot and
// LabelServiceNamespace; the requester and account ids are owner-only settings. The pass phrase
// travels in the body, so the service is reached over https only, and neither a request's body nor
// the pass phrase is ever logged or put into a message.
//
// Optional elements are written only when set (std::optional); the others in every message.
#include "integrations/IntegrationsExport.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

// A call that could not be made as asked (the service is not configured, or not over https); nothing
// was sent.
class OSTRIVO_INTEGRATIONS_EXPORT ELabelServiceError : public std::runtime_error {
public:
    explicit ELabelServiceError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};
// The transfer failed or the service answered with an HTTP error that is no SOAP fault.
class OSTRIVO_INTEGRATIONS_EXPORT ESOAPHTTPException : public ELabelServiceError {
public:
    ESOAPHTTPException(const QString& message, int statusCode = 0) : ELabelServiceError(message), statusCode_(statusCode) {}
    int StatusCode() const { return statusCode_; }

private:
    int statusCode_;
};
// The service answered with a SOAP fault.
class OSTRIVO_INTEGRATIONS_EXPORT ESOAPFault : public ELabelServiceError {
public:
    ESOAPFault(const QString& faultCode, const QString& reason) : ELabelServiceError(reason), faultCode_(faultCode) {}
    const QString& FaultCode() const { return faultCode_; }

private:
    QString faultCode_;
};

struct OSTRIVO_INTEGRATIONS_EXPORT CertifiedIntermediary {
    std::optional<QString> AccountID;
    std::optional<QString> PassPhrase;
    std::optional<QString> Token;
    std::optional<QString> TokenTimeStamp;
};

struct OSTRIVO_INTEGRATIONS_EXPORT AccountStatusRequest {
    QString ResponseVersion = QStringLiteral("0");  // an attribute, always written: "0" or "1"
    std::optional<QString> RequestID;
    std::optional<QString> RequesterID;
    std::optional<CertifiedIntermediary> Intermediary;  // element "CertifiedIntermediary"
};

struct OSTRIVO_INTEGRATIONS_EXPORT AccountStatusResponse2 {
    int Status = 0;  // 0: success
    QString ErrorMessage;
    QString RequesterID;
    QString RequestID;
    QString AccountStatus;  // CertifiedIntermediary/AccountStatus
};

struct OSTRIVO_INTEGRATIONS_EXPORT ValidateAddressInfo {
    std::optional<QString> Name;  // element "Name"
    std::optional<QString> Company;
    std::optional<QString> Address1;
    std::optional<QString> Address2;
    std::optional<QString> Address3;
    std::optional<QString> City;
    std::optional<QString> State;
    std::optional<QString> Zip4;
    std::optional<int> DeliveryPoint;
    std::optional<QString> PostalCode;
    std::optional<QString> CountryCode;
    std::optional<QString> Urbanization;
    std::optional<QString> FullAddress;
};

struct OSTRIVO_INTEGRATIONS_EXPORT ValidateAddressInfoRequest {
    std::optional<QString> RequesterID;
    std::optional<CertifiedIntermediary> Intermediary;
    std::optional<ValidateAddressInfo> Address;
};

struct OSTRIVO_INTEGRATIONS_EXPORT StatusCodes {
    int ReturnCode = 0;
};

struct OSTRIVO_INTEGRATIONS_EXPORT ValidateAddressInfoResponse2 {
    int Status = 0;
    QString ErrorMessage;
    QString RequesterID;
    std::optional<ValidateAddressInfo> Address;
    bool AddressMatch = false;
    bool CityStateZipOK = false;
    bool ResidentialDeliveryIndicator = false;
    bool IsPOBox = false;
    std::optional<StatusCodes> Codes;  // element "StatusCodes"
    // The return code of StatusCodes, 0 when the answer has none.
    int ReturnCode() const { return Codes ? Codes->ReturnCode : 0; }
};

class OSTRIVO_INTEGRATIONS_EXPORT EwsLabelServiceSoap {
public:
    virtual ~EwsLabelServiceSoap() = default;
    virtual AccountStatusResponse2 GetAccountStatus(const AccountStatusRequest& request) = 0;
    virtual ValidateAddressInfoResponse2 ValidateAddress(const ValidateAddressInfoRequest& request) = 0;
};

// The path of the service under its root.
inline constexpr const char* kLabelServicePath = "/LabelService/EwsLabelService.asmx";

// A port bound to an endpoint and namespace; a fresh HTTP client per call. Raises ELabelServiceError
// when the endpoint is empty or not https, or the namespace is empty (before anything is sent).
OSTRIVO_INTEGRATIONS_EXPORT std::unique_ptr<EwsLabelServiceSoap> NewEwsLabelServiceSoap(const QString& endpoint,
                                                                                       const QString& targetNamespace);
// The port at the given address, or at the configured one (root + kLabelServicePath) when empty; the
// WSDL form is that address with "?wsdl".
OSTRIVO_INTEGRATIONS_EXPORT std::unique_ptr<EwsLabelServiceSoap> GetEwsLabelServiceSoap(bool useWsdl = false,
                                                                                       const QString& address = QString());

// The envelopes as sent (for the port and its tests).
OSTRIVO_INTEGRATIONS_EXPORT QByteArray WriteAccountStatusEnvelope(const AccountStatusRequest& request,
                                                                  const QString& targetNamespace);
OSTRIVO_INTEGRATIONS_EXPORT QByteArray WriteValidateAddressEnvelope(const ValidateAddressInfoRequest& request,
                                                                    const QString& targetNamespace);
// The answers read from a reply's body; a SOAP fault raises ESOAPFault, a body without the answer
// ESOAPHTTPException.
OSTRIVO_INTEGRATIONS_EXPORT AccountStatusResponse2 ReadAccountStatusEnvelope(const QByteArray& body);
OSTRIVO_INTEGRATIONS_EXPORT ValidateAddressInfoResponse2 ReadValidateAddressEnvelope(const QByteArray& body);

// The credentials the system sends: the owner-only settings' account id with the pass phrase; and the
// requester id. Raise the settings' error when the secrets file lacks them.
OSTRIVO_INTEGRATIONS_EXPORT CertifiedIntermediary LabelServiceIntermediary(const QString& passPhrase);
OSTRIVO_INTEGRATIONS_EXPORT QString LabelServiceRequesterID();
