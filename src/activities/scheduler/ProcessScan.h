#pragma once
// TProcessScan: one scan of the process scheduler, without a window. For each kind the role may run
// (a PROCESS_ROLE row of the kind's code and the role, both matched exactly), in the order of
// kScanOrder, it walks the kind's definitions by key; a definition is due when today is on or after
// its next date (an empty next date is always due). Method "R" reminds, "A" asks whether to run it
// now; Yes runs it through the kind's installed run (AutoBatchRuns.h), Ignore sets the method to "N"
// and clears the next date, Cancel ends the scan with the silent abort (EAbort).
#include "activities/ActivitiesExport.h"
#include "activities/scheduler/ProcessKinds.h"
#include "platform/dialogs/ModalResult.h"

#include <QDate>
#include <QString>
#include <functional>

class TDatabase;

namespace activities {

class OSTRIVO_ACTIVITIES_EXPORT IProcessSchedulerHost {
public:
    virtual ~IProcessSchedulerHost();
    // The reminder (OK, Cancel, Ignore). Default: OK.
    virtual TModalResult Remind(const QString& text);
    // The question (Yes, No, Cancel, Ignore). Default: No, so that a caller without a person runs nothing.
    virtual TModalResult Ask(const QString& text);
    // Runs the definition of that code of the kind. Default: the kind's installed run; a definition it
    // does not know is "Record missing", a kind without one is not in this build yet. A silent abort of
    // the run (the person cancelled inside it) is swallowed.
    virtual void RunDefinition(const TtvnProcessInfo& kind, const QString& code);
};

class OSTRIVO_ACTIVITIES_EXPORT TProcessScan {
public:
    TProcessScan(TDatabase& database, IProcessSchedulerHost& host);

    // The role of the application connection.
    QString Role;
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    // Set when any reminder or question was shown.
    bool HasProcesses = false;

    // One scan over all kinds. EAbort when the person cancels.
    void ScanProcesses();
    // Walks the due definitions of one kind.
    void RunOneProcess(TtvnProcessType type);

    static QString ReminderText(const TtvnProcessInfo& kind, const QString& description);
    static QString QuestionText(const TtvnProcessInfo& kind, const QString& description);

private:
    void Ignore(const TtvnProcessInfo& kind, const QString& code);

    TDatabase& database_;
    IProcessSchedulerHost& host_;
};

}  // namespace activities
