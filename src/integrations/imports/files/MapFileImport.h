#pragma once
// A delimited data file imported into a table, by the column names of its ".map" file (its first
// line) or of its own first line.
//
// The data file "<folder>/<name>.<ext>" goes into the table named by the options or, without one,
// by the file's name without its extension. The column names come from the first line of
// "<name>.map" beside it, else from the data file's first line (which is then skipped); when none of
// them is a column of the table, the table's first columns in their stored order are taken and the
// first line is data. A line shorter than 3 characters is skipped.
//
// Table and column names from the file are only ever used after they have been found in the
// database's catalogue; every value is a parameter. The run is one transaction (joined when the
// connection already has one open): a line whose row the database refuses goes to
// "<name>_error.csv" with the database's message and the run goes on; anything else that ends the
// run rolls back what it wrote.
#include "integrations/IntegrationsExport.h"

#include <QChar>
#include <QString>

class IFileImportHost;
class TDatabase;

struct OSTRIVO_INTEGRATIONS_EXPORT TMapImportOptions {
    QString TargetTable;  // empty: the data file's name without its extension
    QChar Separator = u',';
    // Quiet: no summary and no question.
    bool Silent = false;
    // A MEMBER_TABLE_ID column also fills MEMBER_ID with the same text.
    bool CopyKeyToMemberId = false;
    // The first column is the key of an update-else-insert; otherwise every line is an insert.
    bool Update = false;
    // Lines of a key and several values: the first column name is the key column, the second the
    // value column, and each non-empty value after the first makes one row.
    bool Pivot = false;
    // An integer look-up that fills one column of each row: the row's value of LookupKeyField finds
    // LookupValueField in LookupTable (the columns of the same names), narrowed by the program's own
    // further condition (never text from a file or a person).
    QString LookupTable;
    QString LookupKeyField;
    QString LookupValueField;
    QString ExtraLookupCondition;
};

struct OSTRIVO_INTEGRATIONS_EXPORT TMapImportResult {
    int Successes = 0;
    int Failures = 0;
    QString ErrorFile;
};

// Raises EDatabaseError "Data file: <path> not found" for a missing file, and when the table name is
// not a table of the database. Unless silent, the summary is shown; with failures the person is
// asked whether to see the error file, and the run then ends with EAbort (its summary was the
// message). A run whose error file cannot be made shows "Error file may be in use.  Please close file
// and try again." and ends with EAbort, having written nothing.
OSTRIVO_INTEGRATIONS_EXPORT TMapImportResult ImportDataFileWithMap(const QString& folder, const QString& dataFileName,
                                                                   TDatabase& database, const TMapImportOptions& options,
                                                                   IFileImportHost& host);

// Installs the import behind the main window's "Import Text Files".
OSTRIVO_INTEGRATIONS_EXPORT void InstallTextFileImport();
