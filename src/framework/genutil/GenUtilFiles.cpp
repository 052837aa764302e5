/*
 * Answers Windows-style requests for folders, paths, environment references and the host name from
 * Qt's standard paths and the process environment. Free functions do most of the work, and the
 * short TGenUtilsFiles members pass their calls on to them. ExpandEnvironmentText scans the text
 * and asks ReferenceValue about the names it finds. The administrator's password comes from one
 * routine shared by the whole process, which must be installed before the first request.
 */
#include "framework/genutil/GenUtilFiles.h"

#include "framework/genutil/tvnLibUtils.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <optional>
#include <utility>

namespace {

// A static inside the function is built at first use, so the routine can be installed even during
// static initialisation. Later replacement is not locked, so install it before other threads ask
// for it.
TDatabaseAdminPasswordRoutine& AdminPasswordRoutine() {
    static TDatabaseAdminPasswordRoutine routine;
    return routine;
}

QString WithSeparator(const QString& folder) {
    return EnsureTrailingBackslash(folder);
}

QString UserName() {
    QString name = qEnvironmentVariable("USER");
    return name.isEmpty() ? qEnvironmentVariable("LOGNAME") : name;
}

// The value of a %NAME% reference: the environment's variable of that name, else the equivalent of
// a Windows name; nothing when neither exists.
std::optional<QString> ReferenceValue(const QString& name) {
    // A variable that is set wins over the equivalents below, even when its value is empty. This
    // lookup takes the name as written, while the equivalents ignore case, so "%temp%" still finds
    // the temporary folder.
    if (qEnvironmentVariableIsSet(name.toLocal8Bit().constData()))
        return qEnvironmentVariable(name.toLocal8Bit().constData());
    const QString upper = name.toUpper();
    if (upper == QLatin1String("USERPROFILE") || upper == QLatin1String("HOMEPATH"))
        return QDir::homePath();
    if (upper == QLatin1String("APPDATA") || upper == QLatin1String("LOCALAPPDATA"))
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (upper == QLatin1String("TEMP") || upper == QLatin1String("TMP"))
        return QDir::tempPath();
    if (upper == QLatin1String("USERNAME")) {
        const QString user = UserName();
        // No value rather than an empty one, so that "%USERNAME%" stays visible in the text
        // instead of vanishing.
        return user.isEmpty() ? std::nullopt : std::optional<QString>(user);
    }
    if (upper == QLatin1String("COMPUTERNAME")) {
        const QString host = GetComputerNameText();
        return host.isEmpty() ? std::nullopt : std::optional<QString>(host);
    }
    return std::nullopt;
}

}  // namespace

QString GetTempDirectory() {
    return GetTempFolderPath();
}

bool EndsWithBackslash(const QString& text) {
    return !text.isEmpty() && text.back() == u'/';
}

QString EnsureTrailingBackslash(const QString& path) {
    return AddTrailingBackslash(path);
}

// Case is ignored only for the comparison; the rest keeps its own spelling. One leading separator
// is dropped, so `base` may come with or without its ending one: "/data" and "/DATA/a.txt" give
// "a.txt". Equal paths give an empty text.
QString MakeRelativePath(const QString& base, const QString& path) {
    if (base.isEmpty() || !path.toUpper().startsWith(base.toUpper()))
        return path;
    QString rest = path.mid(base.size());
    if (rest.startsWith(u'/'))
        rest.remove(0, 1);
    return rest;
}

QString ReadFileVersion(const QString& fileName, quint16&, quint16&, quint16&, quint16&) {
    // No version information at all reads as an empty version, as for a file without a resource.
    if (!QFileInfo::exists(fileName))
        return QString();
    throw EFileVersionError(QStringLiteral("File version information is not available on this system - %1").arg(fileName));
}

// With A set to 1 and B unknown, "x%A%y%B%" becomes "x1y%B%". Values put in are not scanned again,
// so a "%" inside one is not taken as a reference. An empty name counts as unknown: "%%A%" gives
// "%1".
QString ExpandEnvironmentText(const QString& text) {
    QString result;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'%', i);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'%', open + 1);
        if (close < 0) {
            result += text.mid(i);
            break;
        }
        result += text.mid(i, open - i);
        const QString name = text.mid(open + 1, close - open - 1);
        if (const auto value = name.isEmpty() ? std::nullopt : ReferenceValue(name)) {
            result += *value;
            i = close + 1;
        } else {
            // Left as it stands; its closing "%" may open the next reference.
            result += text.mid(open, close - open);
            // `close` lies beyond the old `i`, so the loop moves on even when nothing was
            // replaced.
            i = close;
        }
    }
    return result;
}

QString GetComputerNameText() {
    return QSysInfo::machineHostName().left(256);
}

// Looks for "ADMIN/" followed by the program's own name: "/opt/Admin/ledger" matches through
// "ADMIN/LEDGER". Without the test for an empty name, a path ending in "admin/" would match by its
// folder alone.
bool IsRunFromAdminFolder(const QString& programFilePath) {
    const QString upper = QDir::fromNativeSeparators(programFilePath).toUpper();
    const QString name = QFileInfo(programFilePath).fileName().toUpper();
    return !name.isEmpty() && upper.contains(QStringLiteral("ADMIN/") + name);
}

// True means the program may go on. The quit is only queued, so on false the caller must itself
// stop starting up.
bool CheckNotRunFromAdminFolder() {
    if (!IsRunFromAdminFolder(QCoreApplication::applicationFilePath()))
        return true;
    MessageDlg(QStringLiteral("This program cannot be executed from the admin directory."), mtError, mbOK);
    // Queued, so that the application also ends when this runs before its event loop has started.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    return false;
}

void SetDatabaseAdminPasswordRoutine(TDatabaseAdminPasswordRoutine routine) {
    AdminPasswordRoutine() = std::move(routine);
}

QString GetDatabaseAdminPassword(int number) {
    const auto& routine = AdminPasswordRoutine();
    if (!routine)
        throw std::runtime_error("The database administrator's password cannot be read: the application has not "
                                 "installed its password routine.");
    return routine(number, true);
}

TGenUtilsFiles::TGenUtilsFiles() = default;

// Both application data numbers give the same folder. It is the general one, without the
// application's name, so callers add their own subfolder. The folder is only named here, not
// created, and may not exist yet.
QString TGenUtilsFiles::GetWindowsSpecialFolders(int folderType) const {
    QStandardPaths::StandardLocation location;
    switch (folderType) {
    case sfoDesktop:
    case sfoDesktopDirectory: location = QStandardPaths::DesktopLocation; break;
    case sfoPersonal: location = QStandardPaths::DocumentsLocation; break;
    case sfoMyMusic: location = QStandardPaths::MusicLocation; break;
    case sfoMyVideo: location = QStandardPaths::MoviesLocation; break;
    case sfoFonts: location = QStandardPaths::FontsLocation; break;
    case sfoAppData:
    case sfoLocalAppData: location = QStandardPaths::GenericDataLocation; break;
    case sfoInternetCache: location = QStandardPaths::GenericCacheLocation; break;
    case sfoMyPictures: location = QStandardPaths::PicturesLocation; break;
    case sfoProfile: location = QStandardPaths::HomeLocation; break;
    default: return QString();
    }
    return WithSeparator(QStandardPaths::writableLocation(location));
}

QString TGenUtilsFiles::GetUserApplicationFolder() const {
    return GetWindowsSpecialFolders(sfoAppData);
}

QString TGenUtilsFiles::GetUserMydocumentsFolder() const {
    return GetWindowsSpecialFolders(sfoPersonal);
}

QString TGenUtilsFiles::GrabTempPath() const {
    return GetTempFolderPath();
}

QString TGenUtilsFiles::GetFileVersion(const QString& fileName, quint16& major, quint16& minor, quint16& release,
                                       quint16& build) const {
    return ReadFileVersion(fileName, major, minor, release, build);
}
