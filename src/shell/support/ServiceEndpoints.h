#pragma once
// The addresses of the maker's services. None is built in: each is a setting of the data settings
// file beside the program (section "Services"), so that an installation points at its own servers and
// tests at a responder of their own. An address that is not set is empty, and the service that needs
// it reports that it is not configured.
#include "shell/ShellExport.h"

#include <QString>

class TIniFile;

struct OSTRIVO_SHELL_EXPORT TServiceEndpoints {
    // Roots of the version service, each ending in "/" ("checkversion" is appended).
    QString VersionProductionRoot;   // key VersionProductionRoot
    QString VersionSupportRoot;      // key VersionSupportRoot
    QString VersionTestRoot;         // key VersionTestRoot (the support root when not set)
    // The full address of the client-alert script ("/scripts/tvnisapi.dll/alert" on the support service).
    QString AlertUrl;                // key AlertUrl
    // The issue tracker's root ("/rest/api/2/..." is appended).
    QString IssueTrackerRoot;        // key IssueTrackerRoot
    // The maker's web site (new-features page, about box link).
    QString WebSite;                 // key WebSite
    QString ProductPage;             // key ProductPage
    QString SupportEmail;            // key SupportEmail
    QString PerCapitaEmail;          // key PerCapitaEmail
    QString RemoteSupportSite;       // key RemoteSupportSite
    // The support telephone number named in the officer messages.
    QString SupportPhone;            // key SupportPhone
    // The international office's root ("/OVX/ImdStatus" is appended for its status service).
    QString InternationalOfficeRoot; // key InternationalOfficeRoot
    // The civic-information service's root ("/civicinfo/v2/representatives" is appended), which the
    // address corrector asks for the political districts of an address.
    QString CivicInformationRoot;    // key CivicInformationRoot
    // The contractors' association remittance service's root ("/api/ovx.asp" is appended), from which
    // the payroll-deduction screen downloads a contractor's remittance.
    QString RemittanceServiceRoot;   // key RemittanceServiceRoot
    // The SMTP hosts that the "GMail" and "Tvn Email" bulk e-mail gateways send through (port 587, TLS).
    QString GMailSmtpHost;           // key GMailSmtpHost
    QString TvnEmailSmtpHost;        // key TvnEmailSmtpHost
    // The text-message providers: Plivo's API root ("/v1/Account/<id>/Message/" is appended) and the
    // maker's SMS service root of its older batch protocol ("/sms_login/" and the rest are appended).
    QString PlivoApiRoot;            // key PlivoApiRoot
    QString TvnSmsServiceRoot;       // key TvnSmsServiceRoot
    // The maker's SMS relay ("/Authentication/Login", "/Bandwidth/SendSms") and message hub ("/auth/login",
    // "/api/..."); a hub client given no address of its own takes this one.
    QString SmsRelayRoot;            // key SmsRelayRoot
    QString MessageHubRoot;          // key MessageHubRoot
    // The outside e-mail list providers' API addresses ("/v3/marketing/..." and "/v2/..." are appended).
    QString SendGridApiRoot;         // key SendGridApiRoot
    QString ConstantContactApiRoot;  // key ConstantContactApiRoot
    // The postage-label service: its https root ("/LabelService/EwsLabelService.asmx" is appended),
    // and the namespace of its messages, from which each operation's SOAP action is made.
    QString LabelServiceRoot;        // key LabelServiceRoot
    QString LabelServiceNamespace;   // key LabelServiceNamespace

    static TServiceEndpoints Read(TIniFile& dataFile);
    // The running program's endpoints: those set by SetCurrent, else read from the data settings file
    // (once; read again after SetCurrent(nullptr)).
    static const TServiceEndpoints& Current();
    // Replaces the endpoints of the running program (tests point them at their responder); null goes
    // back to the settings file.
    static void SetCurrent(const TServiceEndpoints* endpoints);
};

// The text of the error raised for an endpoint that is not set.
OSTRIVO_SHELL_EXPORT QString EndpointNotConfiguredText(const QString& key);
