#pragma once
// Tables written to "|"-separated text files: the column names on the first line, then one line per
// row. A value that holds "|", a line break, a leading double quote or trailing blanks is written
// in double quotes with its quotes doubled (the delimited filer's qualifier rule), so that every file
// reads back as it was written; every other value is written as it stands.
#include "integrations/IntegrationsExport.h"
#include "integrations/imports/files/FileImportHost.h"

#include <QString>
#include <QStringList>

class TDatabase;

// The prompts of "Export Table Data". The defaults (a batch caller) choose nothing.
class OSTRIVO_INTEGRATIONS_EXPORT ITableExportHost : public IFileImportHost {
public:
    enum class TNumberAnswer { Cancel, Ok, OkToAll };
    // The folder the files go to (in/out); false when cancelled.
    virtual bool ChooseFolder(QString& /*folder*/) { return false; }
    // The tables to export, picked from `available`.
    virtual QStringList ChooseTables(const QStringList& /*available*/) { return {}; }
    // How many rows of the next table to write (in/out, -1 for all).
    virtual TNumberAnswer AskForNumber(const QString& /*caption*/, const QString& /*message*/, int& /*number*/) {
        return TNumberAnswer::Cancel;
    }
};

// Writes the table (a plain identifier naming a table of the database) to the file: at most
// `rowLimit` rows, or all of them for -1. Raises EDatabaseError when the table name is refused or the
// file cannot be written.
OSTRIVO_INTEGRATIONS_EXPORT void ExportTableToTextFile(TDatabase& database, const QString& table, const QString& fileName,
                                                       int rowLimit);

// "Export Table Data": writes any of the database's tables whose names match the pattern (a
// wildcard pattern, "*" for all) into "<folder>/<table>.txt", at most 256, asking for a row count
// before each table until the person answers "OK to All". Only an administrator may write tables out:
// anyone else gets EDatabaseError "Only an administrator may export table data." and nothing is
// asked or written. Ends with "Export complete".
OSTRIVO_INTEGRATIONS_EXPORT void ExportTablesToTextFiles(TDatabase& database, const QString& pattern, bool administrator,
                                                         ITableExportHost& host);

// Appends "|" and each column name of the table to the text, then deletes its first character.
OSTRIVO_INTEGRATIONS_EXPORT void TableFieldList(TDatabase& database, const QString& table, QString& text);
