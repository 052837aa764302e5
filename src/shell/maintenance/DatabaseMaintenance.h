#pragma once
// The schema modifications of a release applied to one database: the status table that records which
// modifications were done there (created or completed when missing), the synchronisation of the
// release's list into it, the office's local exceptions, and the application of one record by its
// action and entity type. The screen and the runs of all records build on it.
//
// Every record runs in a transaction of its own on the target connection (a column replacement in
// several), and its status row is written after it: completed or not, when it was attempted and the
// messages of the attempt.
#include "shell/ShellExport.h"
#include "shell/maintenance/ModificationRecord.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class TDatabase;
class TTransactionScope;

enum TLocalExceptions { leUnknown, leNo, leYes };

// What the program around the maintenance is told or asked: messages to show (with JustDoingOne),
// a yes/no question, and the code-table update of the international office.
struct OSTRIVO_SHELL_EXPORT TMaintenanceHooks {
    std::function<void(const QString& text)> inform;
    std::function<bool(const QString& question)> ask;
    // Raises when the update fails.
    std::function<void()> updateIOData;
};

class OSTRIVO_SHELL_EXPORT TDatabaseMaintenance {
public:
    // `statusTable` is the status table's name (a plain identifier); `list` the release's records.
    TDatabaseMaintenance(TDatabase& target, const QString& statusTable, QList<TModificationRecord> list,
                         TMaintenanceHooks hooks = {});

    TDatabase& Target() { return target_; }
    const QString& StatusTable() const { return statusTable_; }
    const QList<TModificationRecord>& List() const { return list_; }
    void SetList(QList<TModificationRecord> list) { list_ = std::move(list); }

    // --- the tables
    QString GetCreateModTableSQL() const;
    // Creates the status table when it is missing and adds the columns an older table lacks.
    void PrepareModificationTable();
    // Adds PREVENT_DB_MAINT_UPDATE to the exception table when it lacks it.
    void PrepareExceptionTable();

    // --- the status rows
    QList<TModificationStatus> StatusRows();
    std::optional<TModificationStatus> StatusRow(int id);
    // Writes every record of the list that the status table lacks (with `force`, every record, the
    // existing rows rewritten). Each record is looked up by its identifier, so a gap anywhere is
    // filled. True when it wrote rows. Completion, attempt date and messages of existing rows are
    // never touched.
    bool SynchronizeProcedureData(bool force);
    // Removes every status row (the list stays).
    void DeleteAllStatusRows();

    // --- one record
    // Runs the status row's record; true when it succeeded. "Entity Type and Action must be
    // completed" and "Statement must be completed" are raised before the row is touched.
    bool ProcessCurrentModification(int id, bool justDoingOne);
    // Dispatches by action and entity (nothing runs with `validateHandledOnly`).
    void ProcessActionEntity(bool justDoingOne, const QString& action, const QString& entity, bool validateHandledOnly,
                             bool& processHandled, bool& succeeded);
    bool LocalExceptionApplies(const TModificationRecord& record);

    // --- existence tests (names compared in upper case)
    bool TableExists(const QString& table);
    bool ColumnExists(const QString& table, const QString& column, QString* domain = nullptr);
    bool ObjectExists(const QString& entityType, const QString& name);

    // --- state of the runs
    QString CommitErrorMessage;
    bool CaptionsNeedUpdating = false;
    bool RightsUpdateNeeded = false;
    TLocalExceptions LocalExceptions = leUnknown;
    int LocalExceptionCount = 0;
    // The MESSAGE and README texts met during a run of all records.
    QString OneLongHairyMessage;
    // A successful record asked for the report writer's data model to be rebuilt.
    bool DataModelRebuildNeeded = false;

    // The longest text the status table's MESSAGES holds; longer messages are cut with a mark.
    static constexpr int MessagesLength = 500;
    static QString CutMessages(const QString& messages);

private:
    // The record being processed and its messages.
    struct TCurrent {
        TModificationRecord record;
        QString messages;
    };
    void UpdateMessages(const QString& message);
    void SetMessages(const QString& message);
    void Execute(const QString& statement, const QString& message, bool doCommit);
    // The running record's transaction scope (raises outside ProcessCurrentModification).
    TTransactionScope& Run();
    // Commits the record's work; with `goOn` the record goes on in a new transaction. A failed commit
    // is rolled back and recorded in CommitErrorMessage and the messages (false).
    bool CommitChanges(bool goOn);
    void CommitOrThrow();
    // Starts the record's next transaction when the last one has ended.
    void EnsureTransaction();
    void Inform(const QString& text);
    void AddCase(const QString& entity, bool& handled, bool& succeeded);
    void DropCase(const QString& entity, bool& handled, bool& succeeded);
    void ReplaceColumn(const QString& table, const QString& column, const QString& domain, bool& succeeded);
    void WriteStatus(int id, bool completed, const QString& messages);

    TDatabase& target_;
    QString statusTable_;
    QList<TModificationRecord> list_;
    TMaintenanceHooks hooks_;
    TCurrent current_;
    TTransactionScope* run_ = nullptr;
    bool justDoingOne_ = false;
};

// The international office's code-table update of the per-capita reporting; it does not exist in this
// program and always raises "IOData.GlobalUpdatePhysicalIODataTables not implemented with NoBDE".
OSTRIVO_SHELL_EXPORT void GlobalUpdatePhysicalIODataTables(const QString& databaseName, const QString& codesTable, const QString& jobClassTable);
