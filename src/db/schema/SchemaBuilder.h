#pragma once
// Builds a new database file from the schema folder: every object's script in dependency order, then,
// for the practice database, the sample data.
//
// Order: by object kind (domains, generators, sequences, exceptions and roles; then tables; then views;
// then procedures, functions and triggers; anything else last), then by subsystem folder, then by file
// name. A script may hold lines "-- requires: OTHER_OBJECT[, ...]" to run after another object of the
// same kind. Sample scripts (schema/sample/) run afterwards, by file name and their own requires lines.
#include "db/DbExport.h"
#include <QString>
#include <QVariant>
#include <QStringList>
#include <stdexcept>
#include <vector>

// The driver's classes stay inside the db library: its headers are not on the include path above it.
class FbAttachment;
struct FbConnectParams;

// One statement of a script, with the line it starts on (1-based).
struct OSTRIVO_DB_EXPORT TSchemaStatement {
    QString text;
    int line = 0;
};

enum class TSchemaObjectKind { Support = 0, Table = 1, View = 2, Code = 3, Other = 4 };

struct OSTRIVO_DB_EXPORT TSchemaScript {
    QString filePath;
    QString objectName;         // the file name without ".sql", upper case
    QString folder;             // the subsystem folder name ("01_db")
    TSchemaObjectKind kind = TSchemaObjectKind::Other;
    QStringList requiredObjects; // object names from the requires lines, upper case
};

// A script that could not be read, ordered or run. The message names the file and, for a failing
// statement, its line and first line of text, followed by Firebird's own message.
class OSTRIVO_DB_EXPORT TSchemaError : public std::runtime_error {
public:
    TSchemaError(const QString& message, const QString& filePath = {}, int line = 0);
    QString Message() const { return message_; }
    const QString& FilePath() const { return filePath_; }
    int Line() const { return line_; }

private:
    QString message_;
    QString filePath_;
    int line_ = 0;
};

// A row that a new database gets after its scripts, with values the program makes at creation (the
// default staff user's enciphered password, say); the values travel as parameters.
struct OSTRIVO_DB_EXPORT TSchemaSeedRow {
    QString sql;
    std::vector<QVariant> values;
};

class OSTRIVO_DB_EXPORT TSchemaBuilder {
public:
    // `schemaDir` empty: the environment variable OSTRIVO_SCHEMA_DIR, else the build's schema folder.
    explicit TSchemaBuilder(const QString& schemaDir = {});

    static QString DefaultSchemaDir();
    const QString& SchemaDir() const { return schemaDir_; }

    // Creates `path` (a bare file path, or host:path through a server) as a dialect-1 database with page
    // size 8192 and default character set UTF8, and runs every script. On any failure the new file is
    // dropped and TSchemaError (or FbError for the creation itself) is thrown. An existing file is never
    // touched: its creation fails. Without `params`, SYSDBA (DefaultParams).
    void CreateDatabase(const QString& path, bool withSampleData, bool forcedWrites = true) const;
    void CreateDatabase(const QString& path, bool withSampleData, const FbConnectParams& params,
                        bool forcedWrites = true) const;

    // Rows that CreateDatabase writes after the scripts, in the same attachment: a database that fails
    // to get them is dropped like one whose script failed.
    void SetSeedRows(std::vector<TSchemaSeedRow> rows) { seeds_ = std::move(rows); }

    // Runs the scripts on an open, empty database, in as few transactions as the definitions' needs of
    // one another allow (the database ends as one that committed after every definition would).
    void RunScripts(FbAttachment& attachment, bool withSampleData) const;

    // The object scripts in the order they run (sample scripts excluded); throws TSchemaError on an
    // unknown or circular requirement.
    std::vector<TSchemaScript> OrderedScripts() const;
    std::vector<TSchemaScript> OrderedSampleScripts() const;

    // Splits a script as isql does: ";" ends a statement unless SET TERM chose another terminator;
    // quotes and comments are honoured. SET TERM itself and isql's session commands (SET SQL DIALECT,
    // SET NAMES, SET AUTODDL, SET ECHO, SET BAIL, SET LIST, SET WARNINGS) are not returned.
    static std::vector<TSchemaStatement> SplitStatements(const QString& scriptText);

    // The kind of object a script creates, from its first statement.
    static TSchemaObjectKind KindOfStatement(const QString& statement);

    // SYSDBA, UTF8, dialect 1.
    static FbConnectParams DefaultParams();

private:
    std::vector<TSchemaSeedRow> seeds_;
    std::vector<TSchemaScript> ScanFolder(const QString& dir, bool sample) const;

    QString schemaDir_;
};
