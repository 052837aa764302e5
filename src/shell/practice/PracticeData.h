#pragma once
// The practice and standard data: loading a file of INSERT statements, filling an empty database with
// the default and practice data, and moving the practice data's dates to the present. All of it works
// on the shell's connection; every write runs in a transaction that commits or rolls back as a whole
// (per statement for the loader, per table for the date shift).
#include "shell/ShellExport.h"

#include <QDate>
#include <QString>
#include <functional>
#include <stdexcept>

class TShellContext;

// The statement files' names.
inline const char* const kSampleDataFileName = "Sample_Data_Insert_Statements.txt";
inline const char* const kStandardDataFileName = "Standard_Data_Insert_Statements.txt";

// The folder that holds the statement files (the schema folder of the build, or OSTRIVO_SCHEMA_DIR).
OSTRIVO_SHELL_EXPORT QString StatementFilesFolder();

struct OSTRIVO_SHELL_EXPORT TInsertCounts {
    int inserts = 0;
    int errors = 0;
    // The closing message, empty for a file that is neither the practice nor the standard file.
    QString message;
};

// A refusal of a practice-only command outside practice mode.
class OSTRIVO_SHELL_EXPORT EPracticeModeOnly : public std::runtime_error {
public:
    explicit EPracticeModeOnly(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class OSTRIVO_SHELL_EXPORT TPracticeData {
public:
    explicit TPracticeData(TShellContext& context);

    // True when AM_I_Empty says the database holds no data of its own.
    bool DatabaseIsEmpty();
    // The same for the connection of that database name (a screen without the shell's context).
    static bool DatabaseIsEmpty(const QString& databaseName);

    // Loads a statement file: `fileName` in the statement files' folder (a path is taken as it is).
    // Each statement runs in its own transaction; a key violation or "attempt to store" counts as
    // neither insert nor error; any other failure is written to the file's error table. Returns the
    // counts and the closing message (shown when `showMessage`). A file that cannot be opened raises.
    TInsertCounts InsertDataFromFile(const QString& fileName, bool showMessage = true);

    // The marker row and CLEAR_ALL_TABLES('T'): empties every table of the database. With
    // `startsPracticeFill` the same transaction marks a practice fill as under way (see below).
    void ClearAllTables(bool startsPracticeFill = false);
    // A practice fill was started and not finished: the mark set by the clearing that starts it stays
    // until UpdateSampleDates has moved the dates, so a fill cut short (the program killed, the
    // machine down) is found at the next start and done again from the beginning.
    bool PracticeFillUnfinished();
    // ADD_DEFAULT_DATA_ALL.
    void AddDefaultData();
    // The whole practice fill of an empty practice database: clear, default data, the standard and
    // the practice files. Returns the practice file's counts.
    TInsertCounts FillPracticeDatabase();

    // The number of months the dates move: from FirstOpenPeriod to `today`'s month, minus one.
    int SampleDateShift(const QDate& today);
    // Moves every date of the practice tables by SampleDateShift (periods stay month ends), then the
    // generators, the card numbers (hook) and the period options, and ends an unfinished practice fill. Refuses (EPracticeModeOnly) unless
    // `practiceMode`: it would move an office's real dates.
    void UpdateSampleDates(bool practiceMode, const QDate& today = QDate::currentDate());
    // The card-number set-up run after the generators (the main window's); may be unset.
    std::function<void()> SetupCardNumbers;

    // The spare-field column caption: its description, trimmed; the field name when blank.
    QString GetCustomFieldDescription(const QString& TargetTableName, const QString& TargetFieldName);
    // Writes a column's caption through COMMENT ON COLUMN with the text intact.
    void SetCustomFieldDescription(const QString& TableName, const QString& FieldName, const QString& Caption);
    // ALTER TABLE ... ALTER field POSITION position (1-based, the key column is 1).
    void SetCustomFieldPosition(const QString& TableName, const QString& FieldName, int Position);

private:
    TShellContext& context_;
};
