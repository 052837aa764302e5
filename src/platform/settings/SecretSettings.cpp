/*
 * Keeps named secrets in an INI file whose mode is checked before a value is read or changed.
 * Install records the defaults path in a process-wide string, which FactoryValue and
 * IsFactoryValue read later, so they have nothing to compare with until it has run. It then
 * creates the file, or passes an existing one to AddMissingSettings, which adds settings through
 * SetValue. The path is worked out anew and the file opened anew on each call, so an edited file
 * or a changed environment variable counts from the next call on.
 */
#include "platform/settings/SecretSettings.h"

#include "platform/crypto/Crypto.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSection = QStringLiteral("Secrets");

// Reads errno, so it has to run straight after the failing call, before a close or another library
// call can overwrite the reason.
QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

QString& DefaultsFile() {
    static QString path;
    return path;
}

// Creates the missing folders of `path` one by one, each owner-only.
void MakeOwnerOnlyFolders(const QString& path) {
    // Cleaned first, so that "/home/a/x/../b" makes "/home/a/b" and leaves no stray folder "x"
    // behind.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString sofar;
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        sofar += u'/' + part;
        const QByteArray native = QFile::encodeName(sofar);
        // EEXIST is the normal answer for the upper folders; a folder that exists keeps the mode
        // it has.
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            throw ESecretSettingsError(QStringLiteral("Could not create the folder \"%1\": %2").arg(sofar, SystemError()));
    }
}

// Writes all of `content` to an open file and flushes it to the disk; the error text, or empty.
QString WriteAll(int fd, const QByteArray& content) {
    for (qsizetype written = 0; written < content.size();) {
        // write may take fewer bytes than offered: if 600 of 1000 go through, the next round
        // offers the remaining 400 from offset 600. A call interrupted by a signal is simply
        // repeated.
        const ssize_t n = ::write(fd, content.constData() + written, size_t(content.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return SystemError();
        written += n;
    }
    return ::fsync(fd) == 0 ? QString() : SystemError();
}

// Letters and digits from the system's random source, without bias.
QString RandomText(int length) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int size = int(sizeof(alphabet) - 1);
    // 256 - 256 % 62 is 248, four full runs of the alphabet. Bytes 248 to 255 are dropped;
    // otherwise A to H would each have five byte values leading to them and the other characters
    // four.
    constexpr int limit = 256 - 256 % size;
    QString text;
    while (text.size() < length) {
        // Dropped bytes can leave the text short, so further rounds draw more until the length is
        // reached; the surplus of the last round is ignored.
        QByteArray bytes = TCrypto::RandomBytes(length);
        for (char c : bytes) {
            // char may be signed: without the cast byte 200 would become -56, pass the limit test
            // and index before the alphabet.
            const int b = static_cast<unsigned char>(c);
            if (b < limit && text.size() < length)
                text.append(QLatin1Char(alphabet[b % size]));
        }
    }
    return text;
}

// The defaults with each "{random}" value replaced; every other line as it stands.
QByteArray WithRandomKeyMaterial(const QByteArray& defaults) {
    QList<QByteArray> lines = defaults.split('\n');
    for (QByteArray& line : lines) {
        const QByteArray trimmed = line.trimmed();
        const qsizetype eq = line.indexOf('=');
        if (trimmed.startsWith(';') || trimmed.startsWith('[') || eq < 0)
            continue;
        // Only a value that is the marker and nothing else is replaced; "{random}x" stays as it
        // is.
        if (line.mid(eq + 1).trimmed() != TSecretSettings::RandomMarker)
            continue;
        // Trimming strips the carriage return as well, so it is noted here and put back: " Key =
        // {random}\r" becomes "Key=", 32 characters and "\r".
        const bool cr = line.endsWith('\r');
        line = line.left(eq).trimmed() + '=' + RandomText(TSecretSettings::RandomLength).toLatin1() + (cr ? "\r" : "");
    }
    return lines.join('\n');
}

// The secrets file, checked: a regular file that only its owner may read (and write).
void CheckOwnerOnly(const QString& file) {
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        throw ESecretSettingsError(QStringLiteral("The secrets file \"%1\" cannot be read: %2").arg(file, SystemError()));
    if (!S_ISREG(info.st_mode))
        throw ESecretSettingsError(QStringLiteral("The secrets file \"%1\" is not a regular file").arg(file));
    // The mask keeps the set-user, set-group and sticky bits too, so 04600 is refused just like
    // 0640.
    const mode_t mode = info.st_mode & 07777;
    if (mode != 0600 && mode != 0400)
        throw ESecretSettingsError(
            QStringLiteral("The secrets file \"%1\" may be used by other users (mode %2); allow only its owner (chmod 600)")
                .arg(file, QString::number(mode, 8)));
}

}  // namespace

QString TSecretSettings::FilePath() {
    const QString fromEnv = qEnvironmentVariable("OSTRIVO_SECRETS_FILE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/ostrivo/secrets.ini");
}

QString TSecretSettings::Value(const QString& name) {
    const QString file = FilePath();
    CheckOwnerOnly(file);
    QFile readable(file);
    // Opened only to report the system's reason for a failure; the value itself is read through
    // TIniFile below.
    if (!readable.open(QIODevice::ReadOnly))
        throw ESecretSettingsError(QStringLiteral("The secrets file \"%1\" cannot be read: %2").arg(file, readable.errorString()));
    readable.close();

    const TIniFile ini(file);
    // Asked separately, because ReadString with an empty default could not tell a missing setting
    // from an empty one.
    if (!ini.ValueExists(kSection, name))
        throw ESecretSettingsError(QStringLiteral("The setting %1 is missing from %2").arg(name, file));
    return ini.ReadString(kSection, name, QString());
}

// A file installed by an earlier release keeps every value it has; a setting that a later release
// added to the defaults is added to it (key material made at random, as at installation), so that
// the features needing it work. A file the program may not change is left as it is: the feature then
// names the missing setting.
void TSecretSettings::AddMissingSettings(const QString& fromDefaultsFile, const QString& target) {
    // Narrower than CheckOwnerOnly, which accepts 0400 as well: SetValue would replace such a file
    // with a 0600 copy, so the read-only case has to be stopped here.
    struct stat info {};
    if (::stat(QFile::encodeName(target).constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
        (info.st_mode & 07777) != 0600)
        return;  // missing, not a file, made read-only by the office, or open to others: not ours to change
    const TIniFile defaults(fromDefaultsFile);
    const TIniFile installed(target);
    for (const QString& name : defaults.ReadSection(kSection)) {
        if (installed.ValueExists(kSection, name))
            continue;
        // Trimmed because SetValue refuses a value with blanks around it.
        QString value = defaults.ReadString(kSection, name, QString()).trimmed();
        if (value == QLatin1String(RandomMarker))
            value = RandomText(RandomLength);
        try {
            SetValue(name, value);
        } catch (const ESecretSettingsError&) {
            // Settings added before the failure stay, since each SetValue replaces the file on its
            // own; the next Install tries the rest.
            return;
        }
    }
}

bool TSecretSettings::Install(const QString& fromDefaultsFile) {
    // Set before anything can return or throw, so FactoryValue knows the defaults whichever way
    // Install ends.
    DefaultsFile() = fromDefaultsFile;
    const QString target = FilePath();
    // exists() follows links and is false for a link that leads nowhere; the second test makes
    // such a link count as present, and it is left alone.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        AddMissingSettings(fromDefaultsFile, target);
        return false;
    }
    QFile defaults(fromDefaultsFile);
    if (!defaults.open(QIODevice::ReadOnly))
        throw ESecretSettingsError(
            QStringLiteral("The secrets defaults file \"%1\" cannot be read: %2").arg(fromDefaultsFile, defaults.errorString()));
    QByteArray content = WithRandomKeyMaterial(defaults.readAll());

    MakeOwnerOnlyFolders(QFileInfo(target).absolutePath());
    // Created owner-only from the first byte, and never over a file that appeared meanwhile.
    const QByteArray native = QFile::encodeName(target);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Another process created the file after the check above; its key material stands and the
        // content made here is not used.
        if (errno == EEXIST)
            return false;
        throw ESecretSettingsError(QStringLiteral("Could not create the secrets file \"%1\": %2").arg(target, SystemError()));
    }
    const QString error = WriteAll(fd, content);
    ::close(fd);
    content.fill('\0');
    // A partly written file must go, or the next Install would take it for an installed one.
    if (!error.isEmpty()) {
        ::unlink(native.constData());
        throw ESecretSettingsError(QStringLiteral("Could not write the secrets file \"%1\": %2").arg(target, error));
    }
    return true;
}

void TSecretSettings::SetValue(const QString& name, const QString& value) {
    if (value != value.trimmed() || value.contains(u'\n') || value.contains(u'\r'))
        throw ESecretSettingsError(
            QStringLiteral("The setting %1 cannot begin or end with a blank or hold a line break").arg(name));
    const QString target = FilePath();
    CheckOwnerOnly(target);
    QFile current(target);
    if (!current.open(QIODevice::ReadOnly))
        throw ESecretSettingsError(QStringLiteral("The secrets file \"%1\" cannot be read: %2").arg(target, current.errorString()));
    QByteArray content = current.readAll();
    current.close();

    // A copy beside the file takes the change, then replaces the file in one step.
    QByteArray pattern = QFile::encodeName(QFileInfo(target).absolutePath() + QStringLiteral("/.secrets-XXXXXX"));
    // mkstemp writes the chosen name into the pattern, which from here on is the path of the copy.
    // The copy lies in the target's own folder because rename cannot cross file systems.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw ESecretSettingsError(QStringLiteral("Could not write the secrets file \"%1\": %2").arg(target, SystemError()));
    const QString copy = QFile::decodeName(pattern);
    QString error = ::fchmod(fd, 0600) == 0 ? WriteAll(fd, content) : SystemError();
    ::close(fd);
    content.fill('\0');
    if (error.isEmpty()) {
        try {
            TIniFile(copy).WriteString(kSection, name, value);
            // WriteString works by name after the descriptor was closed, so the mode is set again:
            // whatever it did to the copy, 0600 holds before the rename.
            if (::chmod(pattern.constData(), 0600) != 0) {
                error = SystemError();
            } else {
                // The flush in WriteAll covered only the old content. This one puts the changed
                // copy on the disk before it takes the old file's place.
                const int sync = ::open(pattern.constData(), O_RDONLY | O_CLOEXEC);
                if (sync < 0 || ::fsync(sync) != 0)
                    error = SystemError();
                if (sync >= 0)
                    ::close(sync);
            }
        } catch (const EIniFileError&) {
            error = QStringLiteral("the setting could not be written");
        }
    }
    // Reached with no error only when the copy is complete; a reader opening the target finds
    // either the old file or the new one, never a mixture.
    if (error.isEmpty() && ::rename(pattern.constData(), QFile::encodeName(target).constData()) != 0)
        error = SystemError();
    if (!error.isEmpty()) {
        ::unlink(pattern.constData());
        throw ESecretSettingsError(QStringLiteral("Could not write the secrets file \"%1\": %2").arg(target, error));
    }
}

QString TSecretSettings::FactoryValue(const QString& name) {
    if (DefaultsFile().isEmpty())
        return QString();
    const QString value = TIniFile(DefaultsFile()).ReadString(kSection, name, QString());
    // Key material has no shipped value to compare with, so the marker is reported as empty.
    return value == QLatin1String(RandomMarker) ? QString() : value;
}

// With an empty default the answer is false without touching the secrets file; otherwise Value
// runs and its errors pass through to the caller.
bool TSecretSettings::IsFactoryValue(const QString& name) {
    const QString factory = FactoryValue(name);
    return !factory.isEmpty() && Value(name) == factory;
}

QString TSecretSettings::Folder() {
    return QFileInfo(FilePath()).absolutePath();
}

void TSecretSettings::MakeOwnerOnlyFile(const QString& path) {
    MakeOwnerOnlyFolders(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    // No link is followed: the file named is the file made owner-only.
    const int fd = ::open(native.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A link as the last part of the path fails here. An existing file keeps its content, as
    // nothing truncates it.
    if (fd < 0)
        throw ESecretSettingsError(QStringLiteral("Could not open the owner-only file \"%1\": %2").arg(path, SystemError()));
    struct stat info {};
    // Checked and changed through the descriptor, so both concern the same file even if the path
    // is renamed meanwhile; something other than a regular file never has its mode changed.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const bool restricted = regular && ::fchmod(fd, 0600) == 0;
    // Taken before close can alter errno; used only when fchmod failed.
    const QString error = SystemError();
    ::close(fd);
    if (!regular)
        throw ESecretSettingsError(QStringLiteral("The owner-only file \"%1\" is not a regular file").arg(path));
    if (!restricted)
        throw ESecretSettingsError(QStringLiteral("Could not restrict the file \"%1\" to its owner: %2").arg(path, error));
}
