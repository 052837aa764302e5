#include "StartUp.h"

#include "EngineLockFolder.h"
#include "PracticeDatabase.h"

#include "db/access/NoBDEDatabase.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/settings/SecretSettings.h"

QString OpenApplicationDatabase(TDatabase& database) {
    // Before anything reaches the engine: it reads its lock folder once, when it starts.
    UseOwnEngineLockFolder();
    // The office's factory settings (passwords and keys) go to a file only this user can read.
    TSecretSettings::Install(QStringLiteral(OSTRIVO_CONFIG_DIR "/secrets.defaults.ini"));
    const QString connection = EnsurePracticeDatabase();
    database.AliasName = QString::fromLatin1(kApplicationAlias);
    database.DatabaseName = ProgramDatabaseName();
    database.Open();
    return connection;
}
