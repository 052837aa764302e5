#pragma once
// Saving with retries and the activity log. A failed write is retried at once a few times without
// asking, then the user is asked whether to retry; a failure that stays is written as a line of a
// plain-text activity log chosen by the caller. TGenUtils takes these methods over by deriving from
// this class.
#include "framework/FrameworkExport.h"

#include <QString>
#include <functional>

class TDataSet;
class TtvnSQLWriterDataset;

class OSTRIVO_FRAMEWORK_EXPORT TGenUtilsSaving {
public:
    TGenUtilsSaving() = default;
    virtual ~TGenUtilsSaving() = default;
    TGenUtilsSaving(const TGenUtilsSaving&) = delete;
    TGenUtilsSaving& operator=(const TGenUtilsSaving&) = delete;

    // Runs the writer's Update until it changes a row. The first three failures are retried at once;
    // a fourth false result shows "Problem updating information in " + table + "." (OK), a fourth
    // exception asks the same with Cancel and Retry (Cancel lets the exception through). A failure
    // that stays writes "Attempts=" + n + " - Problem saving information to " + table, and then
    // `errorDetail` when given, to the log; without success the call ends with the silent abort.
    void TryUpdating(TtvnSQLWriterDataset& targetSW, const QString& targetTableName, const QString& errorDetail,
                     const QString& myUserName, const QString& myLogFile);
    // The same around any update step (true when a row was changed).
    void TryUpdating(const std::function<bool()>& update, const QString& targetTableName, const QString& errorDetail,
                     const QString& myUserName, const QString& myLogFile);

    // Posts the data set's pending change, up to five attempts; true on success, else `errorMessage`
    // holds the last error.
    bool TryUpdatingDataset(TDataSet& targetDataset, QString& errorMessage);
    // TryUpdatingDataset, asking after each failure whether to retry (Cancel and Retry) with
    // `customErrorMessage` or "Problem updating information in " + table, and with
    // `showExceptionMessage` "Specific Error: " and the error under it. A change never posted is
    // logged as "Posting error: " + table + ".  " + the error. True when posted.
    bool TryPostingChanges(TDataSet& targetDataset, const QString& targetTableName, const QString& customErrorMessage,
                           const QString& myUserName, const QString& myLogFile, bool showExceptionMessage);

    // Appends the line date and time + " User " + user + ",  " + text to the file (made when
    // missing), in the ANSI code page, ended by CR LF. A doubled separator after the third character
    // (not the leading pair of a network path) is read as one. Never raises: a failure is shown as
    // "Problem writing debug information to filepath: " + path + ".  Error: " + reason.
    void LogActivity(const QString& myUserName, const QString& myFilepath, const QString& activityString);
};
