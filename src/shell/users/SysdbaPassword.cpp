#include "shell/users/SysdbaPassword.h"

#include "db/crypto/HashUtils.h"
#include "platform/ini/IniFile.h"
#include "platform/settings/SecretSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSection = QStringLiteral("Custom");
const QString kKey = QStringLiteral("Data");

QString UtilitiesFile(const QString& folder, const QString& fileName) {
    QString dir = folder;
    while (dir.endsWith(u'/') || dir.endsWith(u'\\'))
        dir.chop(1);
    return dir + u'/' + QFileInfo(fileName).fileName();
}

// The file exists and only its owner may read or write it.
void MakeOwnerOnly(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    ::chmod(native.constData(), 0600);
}

}  // namespace

QString UtilitiesIniFolder() { return QFileInfo(TSecretSettings::FilePath()).absolutePath(); }

QString UtilitiesIniFileName() { return QStringLiteral("OstrivoUtils_.ini"); }

void ReadProtectedIniValue(const QString& folder, const QString& fileName, QString& value) {
    const TIniFile ini(UtilitiesFile(folder, fileName));
    value = ini.ReadString(kSection, kKey, QString());
    if (!value.isEmpty())
        value = DecryptWithAppKey(value);
}

void WriteProtectedIniValue(const QString& value, const QString& folder, const QString& fileName) {
    const QString path = UtilitiesFile(folder, fileName);
    QDir().mkpath(QFileInfo(path).absolutePath());
    MakeOwnerOnly(path);
    TIniFile ini(path);
    ini.WriteString(kSection, kKey, value.isEmpty() ? QString() : EncryptWithAppKey(value));
}

void GetSysdbaPassword(int number, bool fromIni, QString& password) {
    password.clear();
    if (fromIni) {
        ReadProtectedIniValue(UtilitiesIniFolder(), UtilitiesIniFileName(), password);
        if (!password.isEmpty())
            return;
    }
    if (number == 0) {
        password = TSecretSettings::Value(QStringLiteral("DatabaseAdminPassword"));
        return;
    }
    // Eight characters picked from the table by positions that the number decides; the same number
    // always gives the same password.
    const QString table = TSecretSettings::Value(QStringLiteral("SysdbaPasswordTable"));
    if (table.isEmpty())
        throw ESecretSettingsError(QStringLiteral("The setting SysdbaPasswordTable is empty"));
    const qint64 n = number < 0 ? -qint64(number) : qint64(number);
    qint64 state = n;
    for (int i = 0; i < 8; ++i) {
        state = (state * 31 + n % (i + 7) + 17 * i + 5) % 1000003;
        password += table[int(state % table.size())].toLower();
    }
}
