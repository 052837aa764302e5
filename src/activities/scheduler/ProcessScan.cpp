/*
 * Walks the scheduled definitions that the current role may run and puts each due one to the host.
 * ScanProcesses picks the kinds by role, RunOneProcess collects and handles the due rows of one
 * kind, and Ignore switches off a row the person no longer wants to hear about. Role must be set
 * before the scan, since it is compared with the role rows. Both levels read their query to the
 * end and close it before acting on the rows, so no cursor is open while a dialog waits or a batch
 * runs.
 */
#include "activities/scheduler/ProcessScan.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "shell/mainwindow/AutoBatchRuns.h"

#include <stdexcept>
#include <vector>

namespace activities {

namespace {

// The open bracket is closed by ReminderText and QuestionText, which add the kind's menu path and
// ")" after it.
const QString kHint = QStringLiteral("\r\rCancel -- End process reminders.\rIgnore -- Do not remind me again.\r"
                                     "(Hint: Change reminder settings in ");

// A copy of what one due row needs later, as the query is closed by then.
struct TDueRow {
    QString Code, Method, Description;
};

}  // namespace

IProcessSchedulerHost::~IProcessSchedulerHost() = default;

TModalResult IProcessSchedulerHost::Remind(const QString&) { return mrOk; }
TModalResult IProcessSchedulerHost::Ask(const QString&) { return mrNo; }

void IProcessSchedulerHost::RunDefinition(const TtvnProcessInfo& kind, const QString& code) {
    const TAutoBatchRun& run = RequireAutoBatchRun(kind.RoleCode, kind.KindName());
    if (!run.HasDefinition || !run.HasDefinition(code))
        throw std::runtime_error("Record missing");
    // Only the silent abort stops here, so the scan goes on with the next definition. Other
    // exceptions pass through and end the scan.
    try {
        run.Run(code);
    } catch (const EAbort&) {
    }
}

TProcessScan::TProcessScan(TDatabase& database, IProcessSchedulerHost& host) : database_(database), host_(host) {}

QString TProcessScan::ReminderText(const TtvnProcessInfo& kind, const QString& description) {
    return QStringLiteral("Processing Reminder:\r\rIt is time to ") + kind.ReminderText + QStringLiteral(" \"") +
           description + QStringLiteral("\".") + kHint + kind.SourceMenuItem + u')';
}

QString TProcessScan::QuestionText(const TtvnProcessInfo& kind, const QString& description) {
    return QStringLiteral("Scheduled Process:\r\r") + kind.RunText + QStringLiteral(" \"") + description +
           QStringLiteral("\" now?") + kHint + kind.SourceMenuItem + u')';
}

void TProcessScan::ScanProcesses() {
    std::vector<std::pair<QString, QString>> roles;
    {
        TLiteQuery q;
        q.SetDatabaseName(database_.DatabaseName);
        q.SetSQLText(QStringLiteral("select PROCESS_CODE, USER_ROLE from PROCESS_ROLE order by PROCESS_CODE, USER_ROLE"));
        q.Open();
        for (; !q.Eof(); q.Next())
            roles.emplace_back(q.Fields().Field(0)->AsString(), q.Fields().Field(1)->AsString());
        q.Close();
    }
    for (TtvnProcessType type : kScanOrder) {
        const QString code(ProcessInfo(type).RoleCode);
        for (const auto& [process, role] : roles)
            if (process == code && role == Role) {
                RunOneProcess(type);
                // One matching row is enough; without the break, a duplicate role row would offer
                // the same definitions twice.
                break;
            }
    }
}

void TProcessScan::RunOneProcess(TtvnProcessType type) {
    const TtvnProcessInfo& kind = ProcessInfo(type);
    std::vector<TDueRow> due;
    {
        // Table and column names are the kinds' own.
        TLiteQuery q;
        q.SetDatabaseName(database_.DatabaseName);
        // The rows are read by position: 0 is the key, 1 the method, 2 the next date, 3 the
        // description. The names are put into the text because SQL parameters can stand for values
        // but not for tables or columns.
        q.SetSQLText(QStringLiteral("select %1, %2, %3, %4 from %5 order by %1")
                         .arg(kind.KeyFieldName, kind.MethodFieldName, kind.NextDateFieldName, kind.DescriptionFieldName,
                              kind.TableName));
        q.Open();
        // Read once, so that a scan running over midnight judges the rows of a kind by the same
        // day.
        const QDate today = Today();
        for (; !q.Eof(); q.Next()) {
            TField* next = q.Fields().Field(2);
            // A next date of 10 May is skipped on 9 May and due from 10 May on.
            if (!next->IsNull() && today < next->AsDate())
                continue;
            due.push_back({q.Fields().Field(0)->AsString(), q.Fields().Field(1)->AsString(), q.Fields().Field(3)->AsString()});
        }
        q.Close();
    }
    for (const TDueRow& row : due) {
        // Rows with a method other than "R" or "A" are passed over without a word, which is how an
        // ignored definition stays quiet.
        if (row.Method == QLatin1String("R")) {
            HasProcesses = true;
            const TModalResult answer = host_.Remind(ReminderText(kind, row.Description));
            // Abort raises EAbort, which leaves this loop and the whole scan, so the remaining
            // kinds are not visited either.
            if (answer == mrCancel)
                Abort();
            if (answer == mrIgnore)
                Ignore(kind, row.Code);
        } else if (row.Method == QLatin1String("A")) {
            HasProcesses = true;
            const TModalResult answer = host_.Ask(QuestionText(kind, row.Description));
            if (answer == mrCancel)
                Abort();
            if (answer == mrIgnore)
                Ignore(kind, row.Code);
            else if (answer == mrYes)
                host_.RunDefinition(kind, row.Code);
        }
    }
}

// The "N" is what silences the definition; the cleared date alone would not, as an empty next date
// counts as due.
void TProcessScan::Ignore(const TtvnProcessInfo& kind, const QString& code) {
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("update %1 set %2 = 'N', %3 = NULL where %4 = :CODE")
                           .arg(kind.TableName, kind.MethodFieldName, kind.NextDateFieldName, kind.KeyFieldName),
            {{QStringLiteral("CODE"), code}});
    scope.Commit();
}

}  // namespace activities
