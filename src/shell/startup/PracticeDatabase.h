#pragma once
// The practice database on the local disk: where it lives, and making it on first run.
#include "shell/ShellExport.h"

#include <QString>
#include <stdexcept>

class TIniFile;

// The alias and connection name the program's one application connection uses, and the alias of
// the practice database.
inline const char* const kApplicationAlias = "OVORVU";
inline const char* const kPracticeAlias = "PRACTICE_OVORVU";

// A database the program will not make or cannot find, said for the person.
class OSTRIVO_SHELL_EXPORT EPracticeDatabaseError : public std::runtime_error {
public:
    explicit EPracticeDatabaseError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The practice database's file in the user's data folder.
OSTRIVO_SHELL_EXPORT QString PracticeDatabasePath();

// Makes sure this user's data file (TDatabase::UserDataFilePath) names the practice database (alias
// "PRACTICE_OVORVU", a file in the user's data folder), unless the shared data file beside the program
// names a practice database on a server for the office. The shared file is only read: its application
// alias "OVORVU" names the office's production database, and without one (or with one that names the
// shared file's own practice file, as earlier starts wrote it) the workstation works on the practice
// database. The practice database is created from the schema with its sample data, the default staff
// user and its initial password (both from the settings file) when its file does not exist. Any other
// missing database file is an error (EPracticeDatabaseError): it is an office's database whose folder
// is not reachable. Returns the connection string the program opens. A data file that cannot be read
// raises EIniFileError and is left as it is; a failed creation raises TSchemaError or the engine's
// error.
OSTRIVO_SHELL_EXPORT QString EnsurePracticeDatabase();
OSTRIVO_SHELL_EXPORT QString EnsurePracticeDatabase(TIniFile& dataFile, TIniFile& userFile, const QString& practicePath);

// The workstation has no production database of its own: no data file names one apart from the
// practice database. False when a data file cannot be read.
OSTRIVO_SHELL_EXPORT bool ApplicationAliasIsPracticeDatabase();

// Creates the practice database at `path`. It is built under a name of its own beside `path` and
// renamed when complete, so that a start that is killed while building leaves no file at `path`;
// what such a start left is removed by the next creation.
OSTRIVO_SHELL_EXPORT void CreatePracticeDatabase(const QString& path);
