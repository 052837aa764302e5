#pragma once
// The practice database on the local disk: where it lives, and making it on first run.
#include <QString>

// The alias the program's one application connection opens (its name is ProgramDatabaseName()).
inline const char* const kApplicationAlias = "OVORVU";

// Makes sure the data file beside the program names a database for the application alias. When it
// names none, the practice database (in the user's data folder) is named, and created from the schema
// with its sample data when the file does not exist. Returns the connection string in use. Throws
// std::exception with a message for the person when the database cannot be made.
QString EnsurePracticeDatabase();
