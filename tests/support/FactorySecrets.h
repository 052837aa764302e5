#pragma once
// Points the secrets file at a private copy of the shipped factory defaults, once per test run (the
// application key, once derived, stays for the run as it does in the program).
#include "platform/settings/SecretSettings.h"

#include <QFile>
#include <QTemporaryDir>

inline void UseFactorySecrets() {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("secrets.ini"));
    qputenv("OSTRIVO_SECRETS_FILE", QFile::encodeName(path));
    if (!QFile::exists(path))
        TSecretSettings::Install(QStringLiteral(OSTRIVO_TEST_DATA_DIR "/../../config/secrets.defaults.ini"));
}
