// Ostrivo: opens the shared database through the application alias, creating the practice database
// on first run.
#include "StartUp.h"

#include "db/connection/DatabaseClient.h"
#include "db/access/NoBDE.h"
#include "db/schema/SchemaBuilder.h"
#include "components/ComponentLibrary.h"
#include "platform/data/FormatSettings.h"
#include "platform/look/ScreenLook.h"
#include "platform/process/TerminationSignals.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
    // Declared first: the database client shuts down after every connection below has closed.
    TDatabaseClientShutdown databaseClient;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrivo"));
    InstallScreenLook();
    // The libraries hand their handlers (rights, printing, filters, update-error dialogs) to the layers
    // below them before anything runs.
    InstallComponentLibrary();
    // Period texts and option dates are written month/day/year with leading zeros.
    FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");

    QString connection;
    TDatabase database;
    try {
        connection = OpenApplicationDatabase(database);
    } catch (const TSchemaError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Ostrivo"),
                              QStringLiteral("The practice database could not be created.\n\n%1").arg(e.Message()));
        return 1;
    } catch (const EDatabaseError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Ostrivo"),
                              QStringLiteral("The database could not be opened.\n\n%1").arg(e.Message()));
        return 1;
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Ostrivo"),
                              QStringLiteral("The database could not be opened.\n\n%1").arg(QString::fromUtf8(e.what())));
        return 1;
    }

    // A logout or kill ends the program the ordinary way: windows close, the connection closes.
    TTerminationSignals termination([](int) {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });

    int version = database.FBVersion();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Ostrivo"),
                    QStringLiteral("Ostrivo opened the database\n%1\n(Firebird engine %2, alias %3).\n\n"
                                   "The main window is not built yet, so there is nothing more to do here.")
                        .arg(connection)
                        .arg(version)
                        .arg(database.AliasName),
                    QMessageBox::Close);
    box.exec();
    database.Close();
    return 0;
}
