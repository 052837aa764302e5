/*
 * Reads the service addresses from the settings file and keeps one set for the whole program.
 * Current fills that set on first use, while SetCurrent replaces or empties it, so later calls to
 * Current see the change.
 */
#include "shell/support/ServiceEndpoints.h"

#include "db/access/NoBDE.h"
#include "platform/ini/IniFile.h"

#include <optional>

namespace {

const QString kSection = QStringLiteral("Services");

// An empty optional means "not read yet", which differs from a set whose addresses are all empty.
std::optional<TServiceEndpoints>& Cached() {
    static std::optional<TServiceEndpoints> endpoints;
    return endpoints;
}

}  // namespace

TServiceEndpoints TServiceEndpoints::Read(TIniFile& dataFile) {
    // A missing key yields an empty string, and trimming makes a value of blanks count as not set
    // too.
    const auto read = [&](const char* key) { return dataFile.ReadString(kSection, QString::fromLatin1(key), QString()).trimmed(); };
    TServiceEndpoints e;
    e.VersionProductionRoot = read("VersionProductionRoot");
    e.VersionSupportRoot = read("VersionSupportRoot");
    e.VersionTestRoot = read("VersionTestRoot");
    e.AlertUrl = read("AlertUrl");
    e.IssueTrackerRoot = read("IssueTrackerRoot");
    e.WebSite = read("WebSite");
    e.ProductPage = read("ProductPage");
    e.SupportEmail = read("SupportEmail");
    e.PerCapitaEmail = read("PerCapitaEmail");
    e.RemoteSupportSite = read("RemoteSupportSite");
    e.SupportPhone = read("SupportPhone");
    e.InternationalOfficeRoot = read("InternationalOfficeRoot");
    e.CivicInformationRoot = read("CivicInformationRoot");
    e.RemittanceServiceRoot = read("RemittanceServiceRoot");
    e.GMailSmtpHost = read("GMailSmtpHost");
    e.TvnEmailSmtpHost = read("TvnEmailSmtpHost");
    e.PlivoApiRoot = read("PlivoApiRoot");
    e.TvnSmsServiceRoot = read("TvnSmsServiceRoot");
    e.SmsRelayRoot = read("SmsRelayRoot");
    e.MessageHubRoot = read("MessageHubRoot");
    e.SendGridApiRoot = read("SendGridApiRoot");
    e.ConstantContactApiRoot = read("ConstantContactApiRoot");
    e.LabelServiceRoot = read("LabelServiceRoot");
    e.LabelServiceNamespace = read("LabelServiceNamespace");
    return e;
}

// The reference points into the shared set: copy what is needed beyond a later SetCurrent, since a
// reset destroys the object.
const TServiceEndpoints& TServiceEndpoints::Current() {
    auto& cached = Cached();
    if (!cached) {
        try {
            TIniFile data(TDatabase::DataFilePath());
            cached = Read(data);
        } catch (const std::exception&) {
            // An unreadable settings file leaves every service unconfigured; each says so when used.
            cached = TServiceEndpoints{};
        }
    }
    return *cached;
}

void TServiceEndpoints::SetCurrent(const TServiceEndpoints* endpoints) {
    // The set is copied, so the caller's object need not outlive the call.
    if (endpoints)
        Cached() = *endpoints;
    else
        Cached().reset();
}

QString EndpointNotConfiguredText(const QString& key) {
    return QStringLiteral("The address of this service is not set: add \"%1\" to section [Services] of the data settings file.")
        .arg(key);
}
