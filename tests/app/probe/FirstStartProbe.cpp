// The program's start without its window, for the start-up tests: first_start_probe DATA_INI runs the
// program's start-up steps with DATA_INI as the data file beside the program, prints
// "opened <connection>" and "lock <engine lock folder>" and ends 0; on an error it prints the message
// and ends 1.
#include "shell/startup/StartUp.h"

#include "db/connection/DatabaseClient.h"
#include "db/access/NoBDEDatabase.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    TDatabaseClientShutdown databaseClient;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Ostrivo"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: first_start_probe DATA_INI\n");
        return 2;
    }
    TDatabase::SetDataFilePath(QString::fromLocal8Bit(argv[1]));
    try {
        TDatabase database;
        const QString connection = OpenApplicationDatabase(database, QStringLiteral(OSTRIVO_CONFIG_DIR "/secrets.defaults.ini"));
        std::printf("opened %s\nlock %s\n", connection.toLocal8Bit().constData(), qgetenv("FIREBIRD_LOCK").constData());
        database.Close();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
