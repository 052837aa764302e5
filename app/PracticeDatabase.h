#pragma once
// The practice database on the local disk: where it lives, and making it on first run.
#include <QString>
#include <stdexcept>

class TIniFile;

// The alias the program's one application connection opens (its name is ProgramDatabaseName()).
inline const char* const kApplicationAlias = "OVORVU";

// A database the program will not make or cannot find, said for the person.
class EPracticeDatabaseError : public std::runtime_error {
public:
    explicit EPracticeDatabaseError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The practice database's file in the user's data folder.
QString PracticeDatabasePath();

// Makes sure the data file beside the program names a database for the application alias. When it
// names none, the practice database is named. The practice database is created from the schema with
// its sample data when its file does not exist; any other missing database file is an error
// (EPracticeDatabaseError), since it is an office's database whose folder is not reachable. Returns
// the connection string in use. A data file that cannot be read raises EIniFileError and is left as
// it is; a failed creation raises TSchemaError or the engine's error.
QString EnsurePracticeDatabase();
QString EnsurePracticeDatabase(TIniFile& dataFile, const QString& practicePath);

// Creates the practice database at `path`. It is built under a name of its own beside `path` and
// renamed when complete, so that a start that is killed while building leaves no file at `path`;
// what such a start left is removed by the next creation.
void CreatePracticeDatabase(const QString& path);
