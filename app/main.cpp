// Ostrivo: opens the shared database through the application alias, creating the practice database
// on first run.
#include "PracticeDatabase.h"

#include "components/ComponentLibrary.h"
#include "db/access/NoBDE.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/schema/SchemaBuilder.h"
#include "platform/data/FormatSettings.h"
#include "platform/process/TerminationSignals.h"
#include "platform/settings/SecretSettings.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrivo"));
    // The libraries hand their handlers (rights, printing, filters, update-error dialogs) to the layers
    // below them before anything runs.
    InstallComponentLibrary();
    // Period texts and option dates are written month/day/year with leading zeros.
    FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");

    QString connection;
    TDatabase database;
    database.AliasName = QString::fromLatin1(kApplicationAlias);
    database.DatabaseName = ProgramDatabaseName();
    try {
        // The office's factory settings (passwords and keys) go to a file only this user can read.
        TSecretSettings::Install(QStringLiteral(OSTRIVO_CONFIG_DIR "/secrets.defaults.ini"));
        connection = EnsurePracticeDatabase();
        database.Open();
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
                              QStringLiteral("The database could not be opened.\n\n%1").arg(QString::fromLocal8Bit(e.what())));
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
