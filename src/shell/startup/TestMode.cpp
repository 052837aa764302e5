/*
 * Reads the flag from the settings file and keeps the first answer for the process.
 */
#include "shell/startup/TestMode.h"

#include "db/access/NoBDEDatabase.h"
#include "platform/ini/IniFile.h"

bool ReadTestModeSetting(const QString& dataIniPath) {
    const QString value =
        TIniFile(dataIniPath).ReadString(QStringLiteral("Environment"), QStringLiteral("TestMode"), QStringLiteral("False"));
    for (const char* yes : {"True", "T", "Yes", "Y", "1", "-1"})
        if (value.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsTestMode() {
    // Initialised once, so a later change of the file needs a restart.
    static const bool testMode = ReadTestModeSetting(TDatabase::DataFilePath());
    return testMode;
}
