#include "platform/settings/SecretSettings.h"

#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSection = QStringLiteral("Secrets");

QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Creates the missing folders of `path` one by one, each owner-only.
void MakeOwnerOnlyFolders(const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString sofar;
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        sofar += u'/' + part;
        const QByteArray native = QFile::encodeName(sofar);
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            throw ESecretSettingsError(QStringLiteral("Could not create the folder \"%1\": %2").arg(sofar, SystemError()));
    }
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
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        throw ESecretSettingsError(QStringLiteral("The secrets file \"%1\" cannot be read: %2").arg(file, SystemError()));
    if (!S_ISREG(info.st_mode))
        throw ESecretSettingsError(QStringLiteral("The secrets file \"%1\" is not a regular file").arg(file));
    if (info.st_mode & (S_IRGRP | S_IROTH))
        throw ESecretSettingsError(
            QStringLiteral("The secrets file \"%1\" may be read by other users; allow only its owner (chmod 600)").arg(file));
    QFile readable(file);
    if (!readable.open(QIODevice::ReadOnly))
        throw ESecretSettingsError(QStringLiteral("The secrets file \"%1\" cannot be read: %2").arg(file, readable.errorString()));
    readable.close();

    const TIniFile ini(file);
    if (!ini.ValueExists(kSection, name))
        throw ESecretSettingsError(QStringLiteral("The setting %1 is missing from %2").arg(name, file));
    return ini.ReadString(kSection, name, QString());
}

bool TSecretSettings::Install(const QString& fromDefaultsFile) {
    const QString target = FilePath();
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return false;
    QFile defaults(fromDefaultsFile);
    if (!defaults.open(QIODevice::ReadOnly))
        throw ESecretSettingsError(
            QStringLiteral("The secrets defaults file \"%1\" cannot be read: %2").arg(fromDefaultsFile, defaults.errorString()));
    const QByteArray content = defaults.readAll();

    MakeOwnerOnlyFolders(QFileInfo(target).absolutePath());
    // Created owner-only from the first byte, and never over a file that appeared meanwhile.
    const QByteArray native = QFile::encodeName(target);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        throw ESecretSettingsError(QStringLiteral("Could not create the secrets file \"%1\": %2").arg(target, SystemError()));
    }
    QString error;
    for (qsizetype written = 0; written < content.size();) {
        const ssize_t n = ::write(fd, content.constData() + written, size_t(content.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = SystemError();
            break;
        }
        written += n;
    }
    if (error.isEmpty() && ::fsync(fd) != 0)
        error = SystemError();
    ::close(fd);
    if (!error.isEmpty()) {
        ::unlink(native.constData());
        throw ESecretSettingsError(QStringLiteral("Could not write the secrets file \"%1\": %2").arg(target, error));
    }
    return true;
}

QString TSecretSettings::Folder() {
    return QFileInfo(FilePath()).absolutePath();
}

void TSecretSettings::MakeOwnerOnlyFile(const QString& path) {
    MakeOwnerOnlyFolders(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    // No link is followed: the file named is the file made owner-only.
    const int fd = ::open(native.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw ESecretSettingsError(QStringLiteral("Could not open the owner-only file \"%1\": %2").arg(path, SystemError()));
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const bool restricted = regular && ::fchmod(fd, 0600) == 0;
    const QString error = SystemError();
    ::close(fd);
    if (!regular)
        throw ESecretSettingsError(QStringLiteral("The owner-only file \"%1\" is not a regular file").arg(path));
    if (!restricted)
        throw ESecretSettingsError(QStringLiteral("Could not restrict the file \"%1\" to its owner: %2").arg(path, error));
}
