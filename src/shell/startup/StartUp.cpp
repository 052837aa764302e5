#include "shell/startup/StartUp.h"

#include "db/access/NoBDEDatabase.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/settings/SecretSettings.h"
#include "shell/startup/EngineLockFolder.h"
#include "shell/startup/PracticeDatabase.h"

QString PrepareProgramFiles(const QString& defaultsFile) {
    // Before anything reaches the engine: it reads its lock folder once, when it starts.
    UseOwnEngineLockFolder();
    // The office's factory settings (passwords and keys) go to a file only this user can read.
    TSecretSettings::Install(defaultsFile);
    return EnsurePracticeDatabase();
}

QString OpenApplicationDatabase(TDatabase& database, const QString& defaultsFile) {
    const QString connection = PrepareProgramFiles(defaultsFile);
    // Without a production database the application connection is the practice database's.
    database.AliasName = QString::fromLatin1(ApplicationAliasIsPracticeDatabase() ? kPracticeAlias : kApplicationAlias);
    database.DatabaseName = ProgramDatabaseName();
    database.Open();
    return connection;
}
