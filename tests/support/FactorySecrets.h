#pragma once
// Points the secrets file at a private one made from the shipped factory defaults, once per test run
// (so with key material of its own, as a new installation gets; the application key, once derived,
// stays for the run as it does in the program).
#include "platform/settings/SecretSettings.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QTemporaryDir>

inline QString FactoryDefaultsFile() { return TestConfigDir() + QStringLiteral("/secrets.defaults.ini"); }

inline QString FactorySecretsFile() {
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("secrets.ini"));
}

inline void UseFactorySecrets() {
    qputenv("OSTRIVO_SECRETS_FILE", QFile::encodeName(FactorySecretsFile()));
    // Writes the file the first time; every time it remembers where the factory values are.
    TSecretSettings::Install(FactoryDefaultsFile());
}

// A copy of the run's factory secrets file (the same key material) in which an office has set its own
// administrator password; the secrets file points at it until the next UseFactorySecrets.
inline void UseOfficeSecrets(const QString& administratorPassword) {
    UseFactorySecrets();
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("office-secrets.ini"));
    QFile::remove(path);
    QFile::copy(FactorySecretsFile(), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    qputenv("OSTRIVO_SECRETS_FILE", QFile::encodeName(path));
    TSecretSettings::SetValue(QStringLiteral("DatabaseAdminPassword"), administratorPassword);
}
