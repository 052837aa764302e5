#pragma once
// The client of the maker's version service: the program's own build number, the JSON request, the
// POST and the decoding of the reply. It keeps no state between calls; every failure comes back as
// result false with a message (nothing is raised except by VersionNumber).
#include "shell/ShellExport.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The build's own version, compiled in from the project's version.
struct OSTRIVO_SHELL_EXPORT TFileVersionParts {
    bool hasVersion = false;
    int major = 65535, minor = 65535, release = 65535, build = 65535;
    QString text = QStringLiteral("No version information");
};

// The roots and switches that choose the service address.
struct OSTRIVO_SHELL_EXPORT TVersionServiceChoice {
    bool testMode = false;           // the data settings file's test mode
    bool developerEndpoint = false;  // a developer run
};

struct OSTRIVO_SHELL_EXPORT TVersionCheckResult {
    bool result = false;
    QString currentVersion;
    QString releaseVersion = QStringLiteral("unknown");
    bool updateAvailable = false;
    bool autoRelease = false;
    QString requiredVersion;
    bool updateRequired = false;
    QString message = QStringLiteral("Internal API Client Error");
};

struct OSTRIVO_SHELL_EXPORT TVersionCheckRequest {
    QString programCode;     // "OVX"
    QString unionCode;       // "ORVU"
    QString localNumber;
    QString firebirdVersion;
    bool memberIdEncrypted = false;
    bool webPasswordEncrypted = false;
    // The program file in question; empty for the running program.
    QString filePath;
};

class OSTRIVO_SHELL_EXPORT VersionManager {
public:
    // The build number of the file (the running program's when the path is empty) as decimal text.
    // Only the running program carries a version here; another path raises
    // "%s does not contain version information".
    static QString VersionNumber(const QString& filePath = {});
};

// The fixed version information of a file: the running program's own version for an empty path or
// the program's own file; no version for any other file.
OSTRIVO_SHELL_EXPORT TFileVersionParts GetFileVersionParts(const QString& filePath);
// The build's version text "major.minor.release.build".
OSTRIVO_SHELL_EXPORT QString ProgramVersionText();

// The root to use: the test root in test mode, else the support root for a developer run, else the
// production root (the test root falls back to the support root when it is not set).
OSTRIVO_SHELL_EXPORT QString GetVersionServiceURL(const TVersionServiceChoice& choice);

// The request body (JSON, keys in the service's order).
OSTRIVO_SHELL_EXPORT QByteArray VersionRequestBody(const TVersionCheckRequest& request, const QString& currentVersion,
                              const QDateTime& now);

// Asks the service. The URL is the chosen root + "checkversion".
OSTRIVO_SHELL_EXPORT TVersionCheckResult CheckVersion(const TVersionCheckRequest& request, const TVersionServiceChoice& choice);
// The same against a given root (the one CheckVersion chose).
OSTRIVO_SHELL_EXPORT TVersionCheckResult CheckVersionAt(const QString& root, const TVersionCheckRequest& request);

// Decodes the reply text into `out` (fields not reached keep their values); returns the reply's result.
OSTRIVO_SHELL_EXPORT bool DecodeResponse(const QString& reply, TVersionCheckResult& out);
