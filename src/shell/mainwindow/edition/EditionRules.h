#pragma once
// The small decisions of the edition's main window that need no window: the Canadian province test,
// the developer reports folder, the receipt jobs' default offsets, the splitting of a ZIP code, the
// login mode of a start and the option values the edition supplies in place of the stored ones.
#include "shell/ShellExport.h"

#include <QDate>
#include <QString>
#include <functional>

// The state or province code is one of the thirteen Canadian ones (exact letter case).
OSTRIVO_SHELL_EXPORT bool AreTheyInCanada(const QString& state);

// The developer reports folder of a program file: its name upper-cased without ".EXE", "ORVU", "OV"
// and "XE" (in that order), padded on the left with "0" to four characters, below `root`, followed
// by "reports".
OSTRIVO_SHELL_EXPORT QString DeveloperReportsFolder(const QString& programFileName, const QString& root);

// The default top and left offsets (inches) of a printer job. A tractor feeder gets 0.46 and 0.25 for
// every job; the official and miscellaneous receipt jobs get their form's offsets; false (values left
// alone) for any other job.
OSTRIVO_SHELL_EXPORT bool DefaultPrinterOffsets(const QString& jobType, bool tractorFeeder, double& top, double& left);

// The four receipt jobs that print a test receipt.
OSTRIVO_SHELL_EXPORT bool IsReceiptJob(const QString& jobType);

// A ZIP as it goes into a record: with a plus-4 field and more than 8 characters, the first five
// characters are the ZIP and the last four the plus-4; otherwise the whole ZIP (and no plus-4).
struct OSTRIVO_SHELL_EXPORT TZipParts {
    QString zip;
    QString plus4;
    bool hasPlus4 = false;
};
OSTRIVO_SHELL_EXPORT TZipParts SplitZip(const QString& zip, bool plus4FieldGiven);

// --- the login mode of a start
inline const char* const kProductionNormal = "PRODUCTION_NORMAL";
inline const char* const kPracticeNormal = "PRACTICE_NORMAL";
inline const char* const kPracticeFirst = "PRACTICE_FIRST";
inline const char* const kProductionFirst = "PRODUCTION_FIRST";
inline const char* const kLoginModeError = "Error";

// The connection's alias is the practice database's (ignoring case).
OSTRIVO_SHELL_EXPORT bool IsPracticeAlias(const QString& alias);

// An empty database under the practice alias is filled (`fillPractice`); under any other alias it is
// a new production database. A fill that raises gives "Error" and its message in `fillError`.
OSTRIVO_SHELL_EXPORT QString DecideLoginMode(bool databaseIsEmpty, const QString& alias, const std::function<void()>& fillPractice,
                        QString* fillError = nullptr);

// --- option values the edition supplies
struct OSTRIVO_SHELL_EXPORT TOptionOverrideFacts {
    bool isCanada = false;
    bool deathBenefitEnabled = false;
    bool workingDuesEnabled = false;
    QDate firstOpenPeriod;
    // The end of the current monthly period.
    QDate currentPeriodEnd;
    // The main directory with a trailing separator.
    QString mainDir;
    bool mainDirOverride = false;
    // The folder exists (tests give their own).
    std::function<bool(const QString& folder)> folderExists;
};

// The value of the option `name` (ignoring case), given its own stored value and whether it is a
// folder option; true when the edition supplies the value (`value` set), false when the stored value
// stands (`value` empty).
OSTRIVO_SHELL_EXPORT bool OverrideOptionValue(const TOptionOverrideFacts& facts, const QString& name, const QString& storedValue,
                         bool folderOption, QString& value);

// The file name of the per-user settings file of a user, below the main directory.
OSTRIVO_SHELL_EXPORT QString UserSettingsFileName(const QString& mainDir, const QString& userID);
