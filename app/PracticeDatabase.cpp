#include "PracticeDatabase.h"

#include "db/access/NoBDEDatabase.h"
#include "db/schema/SchemaBuilder.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString EnsurePracticeDatabase() {
    TIniFile data(TDatabase::DataFilePath());
    QString alias = QString::fromLatin1(kApplicationAlias);
    QString connection = data.ReadString(QStringLiteral("Aliases"), alias, QString()).trimmed();
    if (connection.isEmpty()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        QDir().mkpath(folder);
        connection = folder + QStringLiteral("/practice.fdb");
        data.WriteString(QStringLiteral("Aliases"), alias, connection);
    }
    // A bare path is a file of the embedded engine; make it when it is missing. A server's database
    // is the office's own and is never created here.
    bool local = !connection.contains(u':');
    if (local && !QFileInfo::exists(connection))
        TSchemaBuilder().CreateDatabase(connection, true);
    return connection;
}
