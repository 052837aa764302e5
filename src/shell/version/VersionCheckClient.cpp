/*
 * Asks the version service whether a newer program is available. CheckVersion picks the root and
 * passes it to CheckVersionAt, which reads the build number, posts the JSON body and gives the
 * reply to DecodeResponse. One result structure travels through these steps; it starts as a
 * failure with a default message, so an early return still reports a failed check.
 */
#include "shell/version/VersionCheckClient.h"

#include "framework/genutil/GenUtilNumbers.h"
#include "platform/http/HttpClient.h"
#include "shell/support/ServiceEndpoints.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The version parts come from CMake with a "0" appended, so that a part CMake leaves empty is 0 and
// a set one is ten times itself.
constexpr int kMajor = OSTRIVO_VERSION_MAJOR / 10;
// A minor version of 7 arrives here as 70 and gives 7; an empty one arrives as 0 and gives 0.
constexpr int kMinor = OSTRIVO_VERSION_MINOR / 10;
constexpr int kRelease = OSTRIVO_VERSION_PATCH / 10;
constexpr int kBuild = OSTRIVO_VERSION_TWEAK / 10;

// QJsonDocument serialises only arrays and objects, so the text is wrapped in a one-element array
// and the two brackets are cut off again. What remains is the quoted string with its quotes,
// backslashes and control characters escaped.
QString JsonString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Canonical paths are compared so that a symbolic link or a relative path to the executable still
// counts as the running program. Without an application object Qt returns an empty program path,
// and then only the empty filePath matches.
bool IsRunningProgram(const QString& filePath) {
    if (filePath.isEmpty())
        return true;
    const QString program = QCoreApplication::applicationFilePath();
    return !program.isEmpty() && QFileInfo(filePath).canonicalFilePath() == QFileInfo(program).canonicalFilePath();
}

// The media type of a Content-Type value, without its parameters, in lower case.
QString MediaType(const QString& contentType) { return contentType.section(u';', 0, 0).trimmed().toLower(); }

}  // namespace

// For another file the defaults come back untouched: hasVersion false, each number 65535 and a
// text saying there is no version. Check hasVersion before using the numbers.
TFileVersionParts GetFileVersionParts(const QString& filePath) {
    TFileVersionParts parts;
    if (!IsRunningProgram(filePath))
        return parts;
    parts.hasVersion = true;
    parts.major = kMajor;
    parts.minor = kMinor;
    parts.release = kRelease;
    parts.build = kBuild;
    parts.text = QStringLiteral("Version %1.%2.%3.%4").arg(kMajor).arg(kMinor).arg(kRelease).arg(kBuild);
    return parts;
}

QString ProgramVersionText() { return QStringLiteral("%1.%2.%3.%4").arg(kMajor).arg(kMinor).arg(kRelease).arg(kBuild); }

QString VersionManager::VersionNumber(const QString& filePath) {
    const TFileVersionParts parts = GetFileVersionParts(filePath);
    if (!parts.hasVersion)
        throw std::runtime_error(QStringLiteral("%1 does not contain version information").arg(filePath).toStdString());
    return QString::number(parts.build);
}

// Test mode is examined first, so it wins when both switches are set. The result can be empty when
// the chosen endpoint is not configured; CheckVersionAt handles that.
QString GetVersionServiceURL(const TVersionServiceChoice& choice) {
    const TServiceEndpoints& endpoints = TServiceEndpoints::Current();
    if (choice.testMode)
        return endpoints.VersionTestRoot.isEmpty() ? endpoints.VersionSupportRoot : endpoints.VersionTestRoot;
    if (choice.developerEndpoint)
        return endpoints.VersionSupportRoot;
    return endpoints.VersionProductionRoot;
}

// The time is a parameter, so equal inputs give an equal body. currentVersion is sent twice, as
// BUILD and as CURRENT_VERSION.
QByteArray VersionRequestBody(const TVersionCheckRequest& request, const QString& currentVersion, const QDateTime& now) {
    const std::pair<const char*, QString> values[] = {
        {"UNION_CODE", request.unionCode},
        {"LOCAL_NUMBER", request.localNumber},
        {"PROGRAM_CODE", request.programCode},
        {"VERSION_DATE", now.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"))},
        {"BUILD", currentVersion},
        {"FIREBIRD_VERSION", request.firebirdVersion},
        {"MEMBER_ID_ENCRYPTED", BoolToTF(request.memberIdEncrypted)},
        {"WEB_PWD_ENCRYPTED", BoolToTF(request.webPasswordEncrypted)},
        {"CURRENT_VERSION", currentVersion},
    };
    // Written by hand so that the keys keep the service's order.
    QString text = QStringLiteral("{");
    // Keys are plain constants and go in unescaped, while each value passes through JsonString, so
    // a quote in a local number cannot break the JSON. Each pair ends with a comma, which the
    // fixed FORCED_WRITES member after the loop needs before it.
    for (const auto& [key, value] : values)
        text += u'"' + QString::fromLatin1(key) + QStringLiteral("\":") + JsonString(value) + u',';
    text += QStringLiteral("\"FORCED_WRITES\":null}");
    return text.toUtf8();
}

TVersionCheckResult CheckVersion(const TVersionCheckRequest& request, const TVersionServiceChoice& choice) {
    return CheckVersionAt(GetVersionServiceURL(choice), request);
}

// VersionNumber is called outside the try block, so its exception reaches the caller, whereas
// errors raised inside the block become a result with a message.
TVersionCheckResult CheckVersionAt(const QString& root, const TVersionCheckRequest& request) {
    TVersionCheckResult out;
    // Raised before any traffic for a file without a version.
    out.currentVersion = VersionManager::VersionNumber(request.filePath);
    if (root.isEmpty()) {
        out.message = EndpointNotConfiguredText(QStringLiteral("VersionProductionRoot"));
        return out;
    }
    try {
        THttpClient http;
        http.SetMaxReplyBytes(64 * 1024);  // a few version numbers
        const QByteArray body = VersionRequestBody(request, out.currentVersion, QDateTime::currentDateTime());
        THttpReply reply;
        // Transport errors get their own short message here; other exceptions fall to the outer
        // handler, which passes on their text.
        try {
            // The path is appended as it stands, with no slash inserted between root and
            // "checkversion".
            reply = http.Post(root + QStringLiteral("checkversion"), body, QStringLiteral("application/json"));
        } catch (const EHttpError&) {
            out.result = false;
            out.message = QStringLiteral("Communication failure");
            return out;
        }
        // "application/json; charset=utf-8" is JSON as much as the bare type is.
        if (reply.status != 200 || MediaType(reply.contentType) != QLatin1String("application/json")) {
            out.result = false;
            out.message = QStringLiteral("Unexpected API response, Result Code = %1 and Content-Type = %2")
                              .arg(reply.status)
                              .arg(reply.contentType);
            return out;
        }
        out.result = DecodeResponse(QString::fromUtf8(reply.body), out);
    } catch (const std::exception& e) {
        out.result = false;
        out.message = QString::fromUtf8(e.what());
    }
    return out;
}

// The two helpers throw on a bad field, and the try block below turns the first such error into a
// message and false. Fields are decoded in a fixed order, so if REQUIRED_VERSION is missing, the
// release version and the two flags before it are already set in out.
bool DecodeResponse(const QString& reply, TVersionCheckResult& out) {
    const auto fail = [&](const QString& why) {
        out.message = QStringLiteral("Error in VersionCheckClient DecodeResponse(): %1").arg(why);
        return false;
    };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8(), &error);
    // A valid JSON array parses without error, so it needs a message of its own.
    if (!document.isObject())
        return fail(error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("the reply is not an object"));
    const QJsonObject object = document.object();
    const auto text = [&](const char* key, QString& target) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isString())
            throw std::runtime_error(QStringLiteral("\"%1\" is missing or not a text").arg(QLatin1String(key)).toStdString());
        target = value.toString();
    };
    // Only an absent key is an error; a present null or number is accepted and counts as false.
    const auto flag = [&](const char* key, bool& target) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined())
            throw std::runtime_error(QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)).toStdString());
        // Only a JSON true is true; the text "true" is not.
        target = value.isBool() && value.toBool();
    };
    try {
        text("RELEASE_VERSION", out.releaseVersion);
        flag("UPDATE_AVAILABLE", out.updateAvailable);
        flag("AUTO_RELEASE", out.autoRelease);
        text("REQUIRED_VERSION", out.requiredVersion);
        flag("UPDATE_REQUIRED", out.updateRequired);
        text("message", out.message);
        // Read last, after the service's message is stored, so a reply that says false still
        // carries its explanation. If "result" itself is missing, fail() replaces that message.
        bool result = false;
        flag("result", result);
        return result;
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
}
