#pragma once
// The practice database on the local disk: where it lives, and making it on first run.
#include <QString>

// The alias and connection name the program's one application connection uses, and the alias of
// the practice database.
inline const char* const kApplicationAlias = "OVORVU";
inline const char* const kPracticeAlias = "PRACTICE_OVORVU";
inline const char* const kApplicationDatabaseName = "Ostrivo32Q";

// Makes sure the data file beside the program names the practice database (alias "PRACTICE_OVORVU",
// a file in the user's data folder) and, when it names no production database yet, names the
// practice database for the application alias too. The practice database is created from the schema
// with its sample data when its file does not exist, with the default staff user and its initial
// password (both from the settings file). Returns the application alias's connection string. Throws
// std::exception with a message for the person when the database cannot be made.
QString EnsurePracticeDatabase();
