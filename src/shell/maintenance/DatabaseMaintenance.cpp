/*
 * Brings a database to the release's schema one modification record at a time and keeps the
 * outcome of the last attempt in a status table. PrepareModificationTable has to come first,
 * because the other methods use the columns it adds; SynchronizeProcedureData then creates rows
 * for the records in list_. ProcessCurrentModification puts the record into current_, opens the
 * transaction that run_ points at and calls ProcessActionEntity, which branches by action and
 * entity. The branches send their statements through Execute and collect their log in
 * current_.messages. Once the record's work is committed or rolled back, WriteStatus stores result
 * and log in a separate transaction.
 */
#include "shell/maintenance/DatabaseMaintenance.h"

#include "db/access/NoBDE.h"
#include "db/access/SqlIdentifier.h"
#include "platform/data/DatabaseError.h"
#include "shell/administration/AdminSql.h"

#include <QDateTime>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <optional>
#include <stdexcept>

namespace {

// Several statements below spell this table name out again, so a change here has to be made there
// too.
const QString kExceptionTable = QStringLiteral("OV_DATABASE_MOD_EXCEPTION");
const QString kCutMark = QStringLiteral(" ...(cut)");

// Firebird stores unquoted names in upper case, so names are brought to this form before they are
// compared with the system tables.
QString Upper(const QString& text) { return text.trimmed().toUpper(); }

// Splits "TABLE.COLUMN" at its first point.
void SplitFieldName(const QString& entityName, QString& table, QString& column) {
    // "jobs.title" gives JOBS and TITLE. Only the first point splits: "a.b.c" gives A and B.C, and
    // the second part then goes to PlainSqlIdentifier as it is.
    const qsizetype dot = entityName.indexOf(u'.');
    table = dot < 0 ? QString() : Upper(entityName.left(dot));
    column = dot < 0 ? QString() : Upper(entityName.mid(dot + 1));
    // A missing point, an empty table (".TITLE") and an empty column ("JOBS.") all end here, so
    // callers get two non-empty names or an exception.
    if (dot < 0 || table.isEmpty() || column.isEmpty())
        throw EDatabaseError(QStringLiteral("Invalid Entity Name: TableName.FieldName format is required."));
    // The names become statement text.
    table = PlainSqlIdentifier(table);
    column = PlainSqlIdentifier(column);
}

// The column's type as a statement can name it: its own domain, or the type of the implicit domain.
QString ColumnType(TDatabase& db, const QString& table, const QString& column) {
    // The names are compared exactly, so callers pass them in upper case as SplitFieldName returns
    // them. The character set is a left join because numbers and dates have none, and an inner
    // join would lose their rows.
    const QList<QVariantMap> rows = SelectRows(
        db,
        QStringLiteral("select rf.RDB$FIELD_SOURCE, f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH, "
                       "f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_SCALE, f.RDB$FIELD_PRECISION, cs.RDB$CHARACTER_SET_NAME "
                       "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                       "left join RDB$CHARACTER_SETS cs on cs.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
                       "where rf.RDB$RELATION_NAME = :T and rf.RDB$FIELD_NAME = :C"),
        {{QStringLiteral("T"), table}, {QStringLiteral("C"), column}});
    // An empty result means the type is unknown; ReplaceColumn refuses to start on it.
    if (rows.isEmpty())
        return {};
    const QVariantMap& r = rows.front();
    const QString source = r.value(QStringLiteral("RDB$FIELD_SOURCE")).toString().trimmed();
    // Firebird gives a column declared with a plain type an implicit domain whose name starts with
    // RDB$. Any other name is a domain that a statement can use directly, such as CODE_STRING, and
    // using it keeps the domain's own rules.
    if (!source.startsWith(QStringLiteral("RDB$")))
        return source;
    const int type = r.value(QStringLiteral("RDB$FIELD_TYPE")).toInt();
    const int subType = r.value(QStringLiteral("RDB$FIELD_SUB_TYPE")).toInt();
    // The system table holds the scale as a negative number: NUMERIC(9,2) has -2 there, which
    // becomes 2 here.
    const int scale = -r.value(QStringLiteral("RDB$FIELD_SCALE")).toInt();
    const int precision = r.value(QStringLiteral("RDB$FIELD_PRECISION")).toInt();
    // RDB$FIELD_LENGTH counts bytes and RDB$CHARACTER_LENGTH counts characters. A VARCHAR(50) in
    // UTF8 has 200 and 50, so the byte count serves only where no character count is stored.
    const int length = r.value(QStringLiteral("RDB$CHARACTER_LENGTH")).isNull() ? r.value(QStringLiteral("RDB$FIELD_LENGTH")).toInt()
                                                                                : r.value(QStringLiteral("RDB$CHARACTER_LENGTH")).toInt();
    const QString charset = r.value(QStringLiteral("RDB$CHARACTER_SET_NAME")).toString().trimmed();
    // Named explicitly, since a column added without it would take the database's default
    // character set instead of the one the old column had.
    const QString withCharset = charset.isEmpty() ? QString() : QStringLiteral(" CHARACTER SET ") + charset;
    // Firebird keeps NUMERIC and DECIMAL columns in integer types and tells them apart by sub type
    // and scale. Type 8 with sub type 1, precision 9 and scale 2 gives NUMERIC(9,2); with sub type
    // 0 and scale 0 it gives INTEGER.
    auto exact = [&](const QString& integer) {
        // The sub type is tested as well because NUMERIC(9,0) has no scale and would otherwise be
        // taken for a plain integer.
        if (scale > 0 || subType > 0)
            return QStringLiteral("%1(%2,%3)").arg(subType == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC"))
                .arg(precision > 0 ? precision : 18)
                .arg(scale);
        return integer;
    };
    switch (type) {
    case 7: return exact(QStringLiteral("SMALLINT"));
    case 8: return exact(QStringLiteral("INTEGER"));
    case 16: return exact(QStringLiteral("BIGINT"));
    case 10: return QStringLiteral("FLOAT");
    // A floating type with a scale is a NUMERIC kept as a double, so it is written back as
    // NUMERIC, with 15 digits when no precision is stored.
    case 27: return scale > 0 ? QStringLiteral("NUMERIC(%1,%2)").arg(precision > 0 ? precision : 15).arg(scale)
                              : QStringLiteral("DOUBLE PRECISION");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    case 14: return QStringLiteral("CHAR(%1)").arg(length) + withCharset;
    case 37: return QStringLiteral("VARCHAR(%1)").arg(length) + withCharset;
    case 23: return QStringLiteral("BOOLEAN");
    case 261: return QStringLiteral("BLOB SUB_TYPE %1").arg(subType);
    // A type not listed gives an empty text, which stops a column replacement before its first
    // statement.
    default: return {};
    }
}

}  // namespace

void GlobalUpdatePhysicalIODataTables(const QString&, const QString&, const QString&) {
    // Throws on each call, so every caller has to handle the exception: the IO_DATA action logs it
    // and the form's button shows it.
    throw EDatabaseError(QStringLiteral("IOData.GlobalUpdatePhysicalIODataTables not implemented with NoBDE"));
}

// The engine keeps a reference to the target, so the database object must outlive it. The table
// name is checked once here because the later statements join it into their text.
TDatabaseMaintenance::TDatabaseMaintenance(TDatabase& target, const QString& statusTable, QList<TModificationRecord> list,
                                           TMaintenanceHooks hooks)
    : target_(target), statusTable_(PlainSqlIdentifier(statusTable)), list_(std::move(list)), hooks_(std::move(hooks)) {
    // With this default, ProcessActionEntity can call updateIOData without testing it; inform and
    // ask may stay empty and are tested where they are used. The lambda holds this, so it must not
    // be called after the engine is gone.
    if (!hooks_.updateIOData)
        hooks_.updateIOData = [this] {
            GlobalUpdatePhysicalIODataTables(target_.DatabaseName, QStringLiteral("IO_CODES"), QStringLiteral("IO_JOB_CLASS_CODE"));
        };
}

// The mark counts towards the limit, so the result never exceeds MessagesLength. With a limit of
// 500, a text of 500 characters stays whole, while one of 600 keeps its first 491 followed by the
// 9 characters of the mark.
QString TDatabaseMaintenance::CutMessages(const QString& messages) {
    if (messages.size() <= MessagesLength)
        return messages;
    return messages.left(MessagesLength - kCutMark.size()) + kCutMark;
}

// ---- the tables

QString TDatabaseMaintenance::GetCreateModTableSQL() const {
    // The statement text is kept as the long text the table holds; in a UTF8 database a VARCHAR(10000)
    // would exceed the column limit, so it is stored in a single-byte character set.
    return QStringLiteral("CREATE TABLE ") + statusTable_ +
           QStringLiteral(" (MODIFICATION_ID INTEGER_KEY NOT NULL, MODIFICATION_DESCRIPTION DESCRIPTION, "
                          "ENTITY_TYPE DESCRIPTION, ENTITY_NAME DESCRIPTION, MAINTENANCE_ACTION CODE_STRING, "
                          "REPLACE_IF_EXISTS PSEUDO_LOG DEFAULT \"T\", SQL_STATEMENT VARCHAR(10000) CHARACTER SET WIN1252, "
                          "COMPLETED PSEUDO_LOG DEFAULT \"F\", ATTEMPT_DATE DATE, MESSAGES VARCHAR(500), "
                          "REQUIRES_MARL_DB_MODEL_REBUILD PSEUDO_LOG DEFAULT \"F\", MODIFICATION_GROUP CODE_STRING, "
                          "MANUAL_ONLY PSEUDO_LOG DEFAULT \"F\", CONSTRAINT PK_") +
           statusTable_ + QStringLiteral(" PRIMARY KEY (MODIFICATION_ID))");
}

// Brings the status table to the layout the rest of the class expects, whether it is new or was
// made with fewer columns. Each step tests first, so the method can run on every start.
void TDatabaseMaintenance::PrepareModificationTable() {
    // Every statement gets its own committed transaction, because Firebird lets later statements
    // use a new table or column only after the commit that created it.
    auto runCommitted = [this](const QString& sql) {
        TTransactionScope scope(target_);
        ExecOne(target_, sql, {}, false);
        scope.Commit();
    };
    if (!TableExists(statusTable_))
        runCommitted(GetCreateModTableSQL());
    // Adding a nullable column with a default leaves null in the rows already there, so the update
    // that follows gives them "F".
    if (!ColumnExists(statusTable_, QStringLiteral("REQUIRES_MARL_DB_MODEL_REBUILD"))) {
        runCommitted(QStringLiteral("alter table ") + statusTable_ +
                     QStringLiteral(" add REQUIRES_MARL_DB_MODEL_REBUILD PSEUDO_LOG DEFAULT \"F\""));
        runCommitted(QStringLiteral("update ") + statusTable_ +
                     QStringLiteral(" set REQUIRES_MARL_DB_MODEL_REBUILD = \"F\" where REQUIRES_MARL_DB_MODEL_REBUILD is null"));
    }
    if (!ColumnExists(statusTable_, QStringLiteral("MODIFICATION_GROUP")))
        runCommitted(QStringLiteral("alter table ") + statusTable_ + QStringLiteral(" add MODIFICATION_GROUP CODE_STRING"));
    // A table just made by GetCreateModTableSQL passes through here as well, since its CREATE
    // statement has no OPTIONAL column.
    if (!ColumnExists(statusTable_, QStringLiteral("OPTIONAL"))) {
        runCommitted(QStringLiteral("alter table ") + statusTable_ + QStringLiteral(" add OPTIONAL PSEUDO_LOG DEFAULT \"F\""));
        runCommitted(QStringLiteral("update ") + statusTable_ + QStringLiteral(" set OPTIONAL = \"F\" where OPTIONAL is null"));
    }
}

void TDatabaseMaintenance::PrepareExceptionTable() {
    // The exception table is optional and is not created here: without it there are no local
    // exceptions, and with the column in place there is nothing to add.
    if (!TableExists(kExceptionTable) || ColumnExists(kExceptionTable, QStringLiteral("PREVENT_DB_MAINT_UPDATE")))
        return;
    try {
        // What was pending on the connection is committed first; the new column is committed before
        // the update can use it.
        TTransactionScope scope(target_, TTransactionScope::Mode::TakeOver);
        scope.Restart();
        ExecOne(target_, QStringLiteral("alter table OV_DATABASE_MOD_EXCEPTION add PREVENT_DB_MAINT_UPDATE varchar(1) "
                                        "DEFAULT 'T'"));
        scope.Restart();
        // Older rows have no value in the new column. They become 'T', the same meaning
        // LocalExceptionApplies gives to null, so an exception entered before the column existed
        // still blocks its entity.
        ExecOne(target_, QStringLiteral("UPDATE OV_DATABASE_MOD_EXCEPTION set PREVENT_DB_MAINT_UPDATE = 'T' where "
                                        "PREVENT_DB_MAINT_UPDATE is null"));
        scope.Commit();
    } catch (...) {
        // The scope has already been destroyed when this handler runs. The exception goes on to
        // the caller after the message, so preparation does not look successful.
        Inform(QStringLiteral("Something could not be saved, rolling back database changes."));
        throw;
    }
}

// ---- the status rows

QList<TModificationStatus> TDatabaseMaintenance::StatusRows() {
    QList<TModificationStatus> rows;
    for (const QVariantMap& row :
         SelectRows(target_, QStringLiteral("Select * From ") + statusTable_ + QStringLiteral(" Order By Modification_ID"))) {
        TModificationStatus s;
        s.record.id = row.value(QStringLiteral("MODIFICATION_ID")).toInt();
        s.record.description = row.value(QStringLiteral("MODIFICATION_DESCRIPTION")).toString().trimmed();
        s.record.entityType = row.value(QStringLiteral("ENTITY_TYPE")).toString().trimmed();
        s.record.entityName = row.value(QStringLiteral("ENTITY_NAME")).toString().trimmed();
        s.record.action = row.value(QStringLiteral("MAINTENANCE_ACTION")).toString().trimmed();
        s.record.replaceIfExists = FlagOf(row.value(QStringLiteral("REPLACE_IF_EXISTS")).toString());
        // Empty for most kinds of record, because SynchronizeProcedureData stores the text only
        // for MESSAGE and README. It is left untrimmed, unlike the names above.
        s.record.sqlStatement = row.value(QStringLiteral("SQL_STATEMENT")).toString();
        s.record.requiresDataModelRebuild = FlagOf(row.value(QStringLiteral("REQUIRES_MARL_DB_MODEL_REBUILD")).toString());
        s.record.group = row.value(QStringLiteral("MODIFICATION_GROUP")).toString().trimmed();
        s.record.optional = FlagOf(row.value(QStringLiteral("OPTIONAL")).toString());
        s.completed = FlagOf(row.value(QStringLiteral("COMPLETED")).toString());
        s.attemptDate = row.value(QStringLiteral("ATTEMPT_DATE")).toDateTime();
        s.messages = row.value(QStringLiteral("MESSAGES")).toString();
        rows << s;
    }
    return rows;
}

// Reads the whole status table for each lookup and returns a copy, so a later WriteStatus does not
// show in a row fetched earlier.
std::optional<TModificationStatus> TDatabaseMaintenance::StatusRow(int id) {
    for (const TModificationStatus& row : StatusRows())
        if (row.record.id == id)
            return row;
    return std::nullopt;
}

// Copies list_ into the status table and returns whether a row was written. Without force only
// missing identifiers are inserted; with force existing rows are refreshed too. Rows whose
// identifier is not in the list are left alone.
bool TDatabaseMaintenance::SynchronizeProcedureData(bool force) {
    // Read once before the loop and not extended in it. Identifiers in list_ must therefore be
    // unique: a second new record with the same one would be inserted again and break the primary
    // key.
    QSet<int> present;
    for (const TModificationStatus& row : StatusRows())
        present.insert(row.record.id);
    bool wrote = false;
    // One transaction covers the whole list, so a failing record does not leave the table half
    // synchronized.
    TTransactionScope scope(target_);
    for (const TModificationRecord& r : list_) {
        const bool exists = present.contains(r.id);
        if (exists && !force)
            continue;
        // Other records get null as their statement, and ProcessCurrentModification takes the text
        // from list_ when it runs them. A forced update also replaces a statement stored earlier
        // with null.
        const bool keepsText = Upper(r.entityType) == QStringLiteral("MESSAGE") || Upper(r.entityType) == QStringLiteral("README");
        const TSqlParamValues values{{QStringLiteral("ID"), r.id},
                                     {QStringLiteral("DESCRIPTION"), r.description.left(50)},
                                     {QStringLiteral("ENTITY_TYPE"), r.entityType},
                                     {QStringLiteral("ENTITY_NAME"), r.entityName.left(50)},
                                     {QStringLiteral("STATEMENT"), keepsText ? QVariant(r.sqlStatement) : QVariant()},
                                     {QStringLiteral("ACTION"), r.action},
                                     {QStringLiteral("REPLACE"), FlagText(r.replaceIfExists)},
                                     {QStringLiteral("REBUILD"), FlagText(r.requiresDataModelRebuild)},
                                     {QStringLiteral("GROUP_NAME"), r.group.isEmpty() ? QVariant() : QVariant(r.group)},
                                     {QStringLiteral("OPTIONAL"), FlagText(r.optional)}};
        // COMPLETED, ATTEMPT_DATE and MESSAGES are left out of the update on purpose of keeping
        // the history: a forced synchronization does not make finished work incomplete. A new row
        // starts with 'F'.
        if (exists)
            ExecOne(target_,
                    QStringLiteral("update ") + statusTable_ +
                        QStringLiteral(" set MODIFICATION_DESCRIPTION = :DESCRIPTION, ENTITY_TYPE = :ENTITY_TYPE, "
                                       "ENTITY_NAME = :ENTITY_NAME, SQL_STATEMENT = :STATEMENT, MAINTENANCE_ACTION = :ACTION, "
                                       "REPLACE_IF_EXISTS = :REPLACE, REQUIRES_MARL_DB_MODEL_REBUILD = :REBUILD, "
                                       "MODIFICATION_GROUP = :GROUP_NAME, OPTIONAL = :OPTIONAL where MODIFICATION_ID = :ID"),
                    values);
        else
            ExecOne(target_,
                    QStringLiteral("insert into ") + statusTable_ +
                        QStringLiteral(" (MODIFICATION_ID, MODIFICATION_DESCRIPTION, ENTITY_TYPE, ENTITY_NAME, SQL_STATEMENT, "
                                       "MAINTENANCE_ACTION, REPLACE_IF_EXISTS, REQUIRES_MARL_DB_MODEL_REBUILD, "
                                       "MODIFICATION_GROUP, OPTIONAL, COMPLETED) values (:ID, :DESCRIPTION, :ENTITY_TYPE, "
                                       ":ENTITY_NAME, :STATEMENT, :ACTION, :REPLACE, :REBUILD, :GROUP_NAME, :OPTIONAL, 'F')"),
                    values);
        wrote = true;
    }
    scope.Commit();
    return wrote;
}

// The completion history goes with the rows. The next SynchronizeProcedureData inserts every
// listed record again with COMPLETED 'F', so all of them count as still to be run.
void TDatabaseMaintenance::DeleteAllStatusRows() {
    TTransactionScope scope(target_);
    ExecOne(target_, QStringLiteral("delete from ") + statusTable_);
    scope.Commit();
}

// Uses a transaction of its own, after the caller has ended the record's. A failed modification is
// rolled back, but its messages and attempt date are still stored.
void TDatabaseMaintenance::WriteStatus(int id, bool completed, const QString& messages) {
    TTransactionScope scope(target_);
    ExecOne(target_,
            QStringLiteral("update ") + statusTable_ +
                QStringLiteral(" set COMPLETED = :COMPLETED, ATTEMPT_DATE = :ATTEMPT, MESSAGES = :MESSAGES where "
                               "MODIFICATION_ID = :ID"),
            {{QStringLiteral("COMPLETED"), FlagText(completed)},
             {QStringLiteral("ATTEMPT"), QDateTime::currentDateTime()},
             {QStringLiteral("MESSAGES"), CutMessages(messages)},
             {QStringLiteral("ID"), id}});
    scope.Commit();
}

// ---- existence tests

bool TDatabaseMaintenance::TableExists(const QString& table) { return TableExistsIn(target_, table); }

// Optionally hands back the column's domain, which is empty when there is no such column. Both
// names are trimmed and put in upper case here, so callers may pass them as typed.
bool TDatabaseMaintenance::ColumnExists(const QString& table, const QString& column, QString* domain) {
    const QVariant source = SelectOne(target_,
                                      QStringLiteral("select RDB$FIELD_SOURCE from RDB$RELATION_FIELDS where RDB$RELATION_NAME = "
                                                     ":TableName and RDB$FIELD_NAME = :FieldName"),
                                      {{QStringLiteral("TableName"), Upper(table)}, {QStringLiteral("FieldName"), Upper(column)}});
    // Written even when the column is missing, so the caller's variable does not keep an older
    // value.
    if (domain)
        *domain = source.toString().trimmed();
    return source.isValid();
}

bool TDatabaseMaintenance::ObjectExists(const QString& entityType, const QString& name) {
    // Maps an entity type to its system table and name column. FIELD is absent because a column
    // needs its table's name too; the callers use ColumnExists for it.
    static const QHash<QString, QPair<QString, QString>> catalogue = {
        {QStringLiteral("CONSTRAINT"), {QStringLiteral("RDB$RELATION_CONSTRAINTS"), QStringLiteral("RDB$CONSTRAINT_NAME")}},
        {QStringLiteral("VIEW"), {QStringLiteral("RDB$VIEW_RELATIONS"), QStringLiteral("RDB$VIEW_NAME")}},
        {QStringLiteral("FUNCTION"), {QStringLiteral("RDB$FUNCTIONS"), QStringLiteral("RDB$FUNCTION_NAME")}},
        {QStringLiteral("PROCEDURE"), {QStringLiteral("RDB$PROCEDURES"), QStringLiteral("RDB$PROCEDURE_NAME")}},
        {QStringLiteral("TRIGGER"), {QStringLiteral("RDB$TRIGGERS"), QStringLiteral("RDB$TRIGGER_NAME")}},
        {QStringLiteral("INDEX"), {QStringLiteral("RDB$INDICES"), QStringLiteral("RDB$INDEX_NAME")}},
        {QStringLiteral("EXCEPTION"), {QStringLiteral("RDB$EXCEPTIONS"), QStringLiteral("RDB$EXCEPTION_NAME")}},
        {QStringLiteral("DOMAIN"), {QStringLiteral("RDB$FIELDS"), QStringLiteral("RDB$FIELD_NAME")}},
        {QStringLiteral("GENERATOR"), {QStringLiteral("RDB$GENERATORS"), QStringLiteral("RDB$GENERATOR_NAME")}},
    };
    const QString type = Upper(entityType);
    if (type == QStringLiteral("TABLE"))
        return TableExists(name);
    const auto it = catalogue.constFind(type);
    // An unknown type gives the same answer as a missing object, so callers check the entity type
    // before relying on false.
    if (it == catalogue.constEnd())
        return false;
    // The table and column come from the fixed map above and go into the text, while the object's
    // name is a parameter. "first 1" is needed because RDB$VIEW_RELATIONS has a row for each table
    // a view reads.
    return SelectOne(target_, QStringLiteral("select first 1 1 from %1 where %2 = :NAME").arg(it->first, it->second),
                     {{QStringLiteral("NAME"), Upper(name)}})
        .isValid();
}

// ---- statements and messages

void TDatabaseMaintenance::Inform(const QString& text) {
    if (hooks_.inform)
        hooks_.inform(text);
}

void TDatabaseMaintenance::UpdateMessages(const QString& message) {
    // Each message ends with a carriage return, so the log reads as lines. Empty text adds
    // nothing, which lets ReplaceColumn run its restoring steps without reporting them one by one.
    if (!message.isEmpty())
        current_.messages += message + u'\r';
}

// Replaces everything logged so far for the record, unlike UpdateMessages, which appends.
void TDatabaseMaintenance::SetMessages(const QString& message) { current_.messages = message; }

// Gives access to the transaction of the record being run. The scope belongs to
// ProcessCurrentModification, and run_ is only a borrowed pointer to it.
TTransactionScope& TDatabaseMaintenance::Run() {
    // A call outside a run is a programming error, hence a logic_error and not a database error.
    if (!run_)
        throw std::logic_error("the statements of a modification run only while ProcessCurrentModification runs it");
    return *run_;
}

void TDatabaseMaintenance::EnsureTransaction() {
    // An open transaction is kept with its pending work. Run() is reached only when none is open,
    // for example after a rollback inside ReplaceColumn.
    if (!target_.InTransaction())
        Run().Restart();
}

// With goOn the work is committed and a new transaction is opened for the next statement; without
// it the record's transaction ends. Failure is reported by false and CommitErrorMessage, not by an
// exception, so callers must look at the result.
bool TDatabaseMaintenance::CommitChanges(bool goOn) {
    // Fetched outside the try, so a call without a running record is not logged as a commit
    // problem.
    TTransactionScope& run = Run();
    try {
        if (goOn)
            run.Restart();
        else
            run.Commit();
        return true;
    } catch (const std::exception& e) {
        CommitErrorMessage = QStringLiteral("Problem committing change: ") + ExceptionMessage(e);
        UpdateMessages(CommitErrorMessage);
        try {
            // Ends the failed transaction so that its changes cannot be carried into the next
            // commit.
            run.Rollback();
        } catch (const std::exception&) {
            // The failed transaction is gone with its connection's state; nothing stays.
        }
        return false;
    }
}

// For steps in the middle of a record: later statements depend on the commit, so a failure must
// stop the sequence instead of being returned.
void TDatabaseMaintenance::CommitOrThrow() {
    if (!CommitChanges(true))
        throw EDatabaseError(CommitErrorMessage);
}

// Runs one statement for the current record. The message is added last, so the log names a step as
// done only if the statement, and the commit where one was asked for, went through.
void TDatabaseMaintenance::Execute(const QString& statement, const QString& message, bool doCommit) {
    EnsureTransaction();
    ExecOne(target_, statement, {}, false);
    // Without doCommit the change stays pending until the record ends, where it is committed or
    // rolled back together with the other pending steps.
    if (doCommit)
        CommitOrThrow();
    UpdateMessages(message);
}

// ---- local exceptions

bool TDatabaseMaintenance::LocalExceptionApplies(const TModificationRecord& record) {
    // The table is examined for the first record that gets here and the answer is kept. Setting
    // leNo first covers both a missing table and one without active rows, so later records skip
    // the queries.
    if (LocalExceptions == leUnknown) {
        LocalExceptions = leNo;
        if (TableExists(kExceptionTable)) {
            if (ColumnExists(kExceptionTable, QStringLiteral("PREVENT_DB_MAINT_UPDATE"))) {
                // A null flag counts as 'T', so only rows explicitly set to another value are
                // inactive.
                if (SelectOne(target_, QStringLiteral("Select first 1 1 from OV_DATABASE_MOD_EXCEPTION WHERE "
                                                      "COALESCE(PREVENT_DB_MAINT_UPDATE,'T') = 'T'"))
                        .isValid())
                    LocalExceptions = leYes;
            } else {
                // The column is committed at once, with the run's work so far, and the run goes on.
                std::optional<TTransactionScope> alone;
                // Inside a run the record's own transaction is reused; outside one, alone provides
                // a scope that lives to the end of this block.
                TTransactionScope& scope = run_ ? *run_ : alone.emplace(target_, TTransactionScope::Mode::TakeOver);
                scope.Restart();
                ExecOne(target_, QStringLiteral("ALTER TABLE OV_DATABASE_MOD_EXCEPTION ADD PREVENT_DB_MAINT_UPDATE PSEUDO_LOG"));
                // Within a run a transaction must stay open for the record's statements, so the
                // scope is restarted; a scope of its own is simply finished.
                if (run_)
                    scope.Restart();
                else
                    scope.Commit();
            }
        }
    }
    if (LocalExceptions != leYes)
        return false;
    // Name and type must both match, regardless of case. A row with "Jobs.Title" and "Field"
    // blocks a FIELD record for JOBS.TITLE but not a TABLE record for JOBS.
    const bool blocked = SelectOne(target_,
                                   QStringLiteral("Select first 1 1 from OV_DATABASE_MOD_EXCEPTION WHERE "
                                                  "COALESCE(PREVENT_DB_MAINT_UPDATE,'T') = 'T' AND upper(ENTITY_NAME) = :NAME "
                                                  "AND upper(ENTITY_TYPE) = :TYPE"),
                                   {{QStringLiteral("NAME"), Upper(record.entityName)}, {QStringLiteral("TYPE"), Upper(record.entityType)}})
                             .isValid();
    // Counts blocked records over the life of the engine, not per record.
    if (blocked)
        ++LocalExceptionCount;
    return blocked;
}

// ---- one record

bool TDatabaseMaintenance::ProcessCurrentModification(int id, bool justDoingOne) {
    // A single run asks for the captions to be refreshed; a run over many records does not.
    CaptionsNeedUpdating = justDoingOne;
    const std::optional<TModificationStatus> status = StatusRow(id);
    // This check and the ones before the try block throw to the caller and write nothing to the
    // status table. Errors raised inside the try block are stored in the row instead, and the
    // method returns false.
    if (!status)
        throw EDatabaseError(QStringLiteral("There is no modification %1 in the status table.").arg(id));
    TModificationRecord record = status->record;
    // The statements stay in the program: the list's record with the same identifier has them.
    for (const TModificationRecord& r : list_)
        if (r.id == id) {
            // The list's record replaces the row completely, including action and flags, so edits
            // in the table have no effect on a listed record. Only the row's statement is kept,
            // for a list record that has none. A row without a list record runs from its own data.
            const QString text = record.sqlStatement;
            record = r;
            if (record.sqlStatement.isEmpty())
                record.sqlStatement = text;
        }
    const QString action = Upper(record.action);
    const QString entity = Upper(record.entityType);

    // Asked only for a single run. With no ask hook, or a refusal, the method returns false and
    // the row stays completed. A run over many records gets no question, so the caller decides
    // whether to pass completed ones.
    if (status->completed && justDoingOne &&
        !(hooks_.ask && hooks_.ask(QStringLiteral("This statement has already been completed, continue anyway?"))))
        return false;
    const bool textOnly = entity == QStringLiteral("MESSAGE") || entity == QStringLiteral("README");
    // IGNORE needs no entity and a MESSAGE or README needs no action, since those branches are
    // decided without it.
    if (action != QStringLiteral("IGNORE") && !textOnly && (entity.isEmpty() || action.isEmpty()))
        throw EDatabaseError(QStringLiteral("Entity Type and Action must be completed"));
    // This also holds for DROP and IO_DATA, whose branches do not execute the text: their records
    // need some statement as well.
    if (record.sqlStatement.trimmed().isEmpty() && action != QStringLiteral("IGNORE"))
        throw EDatabaseError(QStringLiteral("Statement must be completed"));

    // Starts the record with an empty log, so messages of the previous record cannot end up in
    // this row.
    current_ = TCurrent{record, QString()};
    justDoingOne_ = justDoingOne;
    bool result = false;
    // The record's transaction: what was pending on the connection becomes part of it, and a column
    // replacement restarts it on the way.
    std::optional<TTransactionScope> run;
    // Declared after run, so it is destroyed first: run_ is cleared before the scope it points to
    // disappears, on every way out.
    const auto endRun = qScopeGuard([this] { run_ = nullptr; });
    try {
        // Created inside the try, so a transaction that cannot be started is stored as this
        // record's failure too.
        run_ = &run.emplace(target_, TTransactionScope::Mode::TakeOver);
        bool handled = false, succeeded = false;
        ProcessActionEntity(justDoingOne, action, entity, false, handled, succeeded);
        // The commit is attempted only for a record that succeeded, and a failing commit turns the
        // result to false, with the reason already in the log.
        result = succeeded && CommitChanges(false);
        // Undoes what is still pending. Steps that committed on the way, such as a committed drop,
        // are not undone by this.
        if (!succeeded)
            run->Rollback();
        if (justDoingOne && action != QStringLiteral("IGNORE") && !textOnly) {
            Inform(result ? QStringLiteral("Upgrade procedure successful!")
                          : QStringLiteral("Upgrade procedure did not complete: please check execution messages."));
            // Set after a failed attempt too, since parts of it may already have been committed.
            // Only a single run sets it here.
            RightsUpdateNeeded = true;
        }
        // Comes after the commit or rollback above, so the row tells what really happened to the
        // database.
        WriteStatus(id, result, current_.messages);
        // Only raised, never lowered, in this method: one completed record that needs a rebuild is
        // enough for the whole session.
        if (result && record.requiresDataModelRebuild)
            DataModelRebuildNeeded = true;
        return result;
    } catch (const std::exception& e) {
        try {
            // The scope is empty when starting it was what failed.
            if (run)
                run->Rollback();
        } catch (const std::exception&) {
        }
        const QString error = ExceptionMessage(e);
        // CommitChanges logs its error before CommitOrThrow throws the same text, so this test
        // keeps it from appearing twice.
        if (!current_.messages.contains(error))
            current_.messages += error;
        WriteStatus(id, false, current_.messages);
        // In a run over many records the error is kept in the row without a dialog, and false lets
        // the caller go on to the next record.
        if (justDoingOne)
            Inform(QStringLiteral("Upgrade procedure failed: ") + error);
        return false;
    }
}

// Chooses the branch for an action and entity pair. processHandled tells whether the pair is
// known, and succeeded whether the record may be committed and marked completed. A record with
// nothing left to do counts as succeeded.
void TDatabaseMaintenance::ProcessActionEntity(bool justDoingOne, const QString& actionText, const QString& entityText,
                                               bool validateHandledOnly, bool& processHandled, bool& succeeded) {
    const QString action = Upper(actionText);
    const QString entity = Upper(entityText);
    // These two lists repeat what AddCase and DropCase can do: their rule tables plus the entities
    // they treat separately. A new entity has to be entered in both places, or validation and
    // execution will disagree.
    static const QStringList addEntities = {QStringLiteral("PROCEDURE"), QStringLiteral("VIEW"), QStringLiteral("INDEX"),
                                            QStringLiteral("TABLE"), QStringLiteral("TRIGGER"), QStringLiteral("GENERATOR"),
                                            QStringLiteral("DOMAIN"), QStringLiteral("FUNCTION"), QStringLiteral("CONSTRAINT"),
                                            QStringLiteral("EXCEPTION"), QStringLiteral("FIELD")};
    static const QStringList dropEntities = {QStringLiteral("EXCEPTION"), QStringLiteral("INDEX"), QStringLiteral("TRIGGER"),
                                             QStringLiteral("PROCEDURE"), QStringLiteral("DOMAIN"), QStringLiteral("VIEW"),
                                             QStringLiteral("TABLE"), QStringLiteral("FIELD"), QStringLiteral("GENERATOR")};
    succeeded = false;
    const bool textOnly = entity == QStringLiteral("MESSAGE") || entity == QStringLiteral("README");
    // Checks the pair without running anything or reading current_, so it needs no transaction.
    // ADD with FUNCTION is accepted, while DROP with FUNCTION is not.
    if (validateHandledOnly) {
        processHandled = action == QStringLiteral("IGNORE") || textOnly || action == QStringLiteral("IO_DATA") ||
                         (action == QStringLiteral("ADD") && addEntities.contains(entity)) ||
                         (action == QStringLiteral("DROP") && dropEntities.contains(entity)) ||
                         (action == QStringLiteral("EXECUTE") && (entity == QStringLiteral("PROCEDURE") || entity == QStringLiteral("SCRIPT"))) ||
                         (action == QStringLiteral("UPDATE") && (entity == QStringLiteral("TABLE") || entity == QStringLiteral("SCRIPT"))) ||
                         (action == QStringLiteral("ALTER") && (entity == QStringLiteral("PROCEDURE") || entity == QStringLiteral("TRIGGER") ||
                                                                entity == QStringLiteral("FIELD")));
        return;
    }
    justDoingOne_ = justDoingOne;
    const TModificationRecord& r = current_.record;
    processHandled = true;
    // Tested before everything else, so an ignored record touches neither the exception table nor
    // the database. It counts as succeeded, which marks the row completed.
    if (action == QStringLiteral("IGNORE")) {
        if (justDoingOne)
            Inform(QStringLiteral("This item is listed as \"IGNORE\".  No action will be taken."));
        UpdateMessages(QStringLiteral("Action listed as IGNORE.  Statement is no longer necessary or valid"));
        succeeded = true;
        return;
    }
    // A single run shows the text at once. A run over many records gathers the texts in
    // OneLongHairyMessage, so it is not interrupted for each one.
    if (textOnly) {
        if (justDoingOne)
            Inform(QStringLiteral("Please note: \r\r") + r.sqlStatement);
        else
            OneLongHairyMessage += r.sqlStatement + QStringLiteral("\r\r");
        UpdateMessages(QStringLiteral("Message given."));
        succeeded = true;
        return;
    }
    // Comes before every action that changes the database. A blocked record counts as succeeded,
    // so it is marked completed and does not hold back the upgrade.
    if (entity != QStringLiteral("IGNORE") && LocalExceptionApplies(r)) {
        if (justDoingOne)
            Inform(QStringLiteral("Local has exception listed for this entity.  No action will be taken."));
        UpdateMessages(QStringLiteral("Local has exception listed for this entity (OV_DATABASE_MOD_EXCEPTION).  Statement will "
                                      "not be run."));
        succeeded = true;
        return;
    }
    const QString name = Upper(r.entityName);
    if (action == QStringLiteral("ADD")) {
        AddCase(entity, processHandled, succeeded);
    } else if (action == QStringLiteral("DROP")) {
        DropCase(entity, processHandled, succeeded);
    } else if (action == QStringLiteral("EXECUTE")) {
        if (entity == QStringLiteral("PROCEDURE")) {
            // A missing procedure is logged but not treated as an error, so the record still
            // completes.
            if (ObjectExists(entity, name))
                Execute(r.sqlStatement, QStringLiteral("Procedure Executed"), false);
            else
                UpdateMessages(QStringLiteral("No procedure found by this name."));
            succeeded = true;
        } else if (entity == QStringLiteral("SCRIPT")) {
            // The caret separates the statements of a script: "A ^ ^ B" runs A and B and skips the
            // empty piece. A caret inside a quoted text would split there too, so scripts must not
            // contain one.
            QString rest = r.sqlStatement.trimmed();
            while (!rest.isEmpty()) {
                const qsizetype caret = rest.indexOf(u'^');
                if (caret < 0) {
                    // Reached for the last piece when the script does not end with a caret. No
                    // piece is committed by itself, so a failing one takes the earlier ones back
                    // with it.
                    Execute(rest, QStringLiteral("Script Statement Executed"), false);
                    break;
                }
                const QString piece = rest.left(caret).trimmed();
                if (!piece.isEmpty())
                    Execute(piece, QStringLiteral("Script Statement Executed"), false);
                rest = rest.mid(caret + 1).trimmed();
            }
            succeeded = true;
        } else {
            processHandled = false;
            SetMessages(QStringLiteral("EXECUTE action is only available for entities: \"Procedure\" or \"Script\"."));
        }
    } else if (action == QStringLiteral("UPDATE")) {
        if (entity == QStringLiteral("TABLE")) {
            EnsureTransaction();
            // The entity name may carry a column: "JOBS.TITLE" is checked as table JOBS.
            const QString table = name.section(u'.', 0, 0);
            if (table.isEmpty())
                throw EDatabaseError(QStringLiteral("Invalid TableName : Table Name is required in \"Entity Name\" field."));
            // Unlike a missing procedure above, a missing table fails the record, which then stays
            // incomplete.
            if (!TableExists(table))
                throw EDatabaseError(QStringLiteral("Invalid Table Name: Table does not exist"));
            Execute(r.sqlStatement, QStringLiteral("TABLE UPDATED"), false);
            succeeded = true;
        } else if (entity == QStringLiteral("SCRIPT")) {
            // The text is sent as a single statement; only EXECUTE with SCRIPT splits at carets.
            EnsureTransaction();
            Execute(r.sqlStatement, QStringLiteral("SCRIPT EXECUTED"), false);
            succeeded = true;
        } else {
            processHandled = false;
            SetMessages(QStringLiteral("UPDATE action is only available for entities: \"Table\" or \"Script\"."));
        }
    } else if (action == QStringLiteral("ALTER")) {
        // ALTER leaves a missing object missing: it is logged and the record completes without
        // running the statement.
        if (entity == QStringLiteral("PROCEDURE") || entity == QStringLiteral("TRIGGER")) {
            const bool procedure = entity == QStringLiteral("PROCEDURE");
            if (ObjectExists(entity, name))
                Execute(r.sqlStatement, procedure ? QStringLiteral("Procedure Altered") : QStringLiteral("Trigger Altered"), false);
            else
                UpdateMessages(procedure ? QStringLiteral("No procedure found by this name.")
                                         : QStringLiteral("No Trigger found by this name."));
            succeeded = true;
        } else if (entity == QStringLiteral("FIELD")) {
            QString table, column;
            SplitFieldName(r.entityName, table, column);
            // A missing table is an error, while a missing column in an existing table is only
            // noted.
            if (!TableExists(table))
                throw EDatabaseError(QStringLiteral("Cannot add field: Table does not exist"));
            if (ColumnExists(table, column))
                Execute(r.sqlStatement, QStringLiteral("Field Altered"), false);
            else
                UpdateMessages(QStringLiteral("No field found by this name."));
            succeeded = true;
        } else {
            // Leaves succeeded false, so ProcessCurrentModification rolls back and the row stays
            // incomplete with this explanation.
            processHandled = false;
            SetMessages(QStringLiteral("ALTER action is only available for entities: \"Procedure\" or \"Field\" or \"Trigger\"."));
        }
    } else if (action == QStringLiteral("IO_DATA")) {
        // Caught here so that the log names the failing step. Because succeeded stays false, the
        // record is still rolled back and kept incomplete.
        try {
            hooks_.updateIOData();
            UpdateMessages(QStringLiteral("IO Data successfully updated"));
            succeeded = true;
        } catch (const std::exception& e) {
            UpdateMessages(QStringLiteral("IO Data update failed: ") + ExceptionMessage(e));
        }
    } else {
        processHandled = false;
    }
}

// Handles the ADD action. Constraints and fields have their own rules; the other entities share
// one path: drop the old object if replacement is allowed, then run the record's statement.
void TDatabaseMaintenance::AddCase(const QString& entity, bool& handled, bool& succeeded) {
    struct TAddRule {
        QString noun;          // "Procedure"
        bool commitDrop;       // the drop before a replacement is committed
        QString addedMessage;  // "Procedure Added"
    };
    // Decides for each entity whether the drop is committed before the new object is created. The
    // keys also limit which words can follow DROP in the statement below.
    static const QHash<QString, TAddRule> rules = {
        {QStringLiteral("PROCEDURE"), {QStringLiteral("Procedure"), false, QStringLiteral("Procedure Added")}},
        {QStringLiteral("VIEW"), {QStringLiteral("View"), true, QStringLiteral("View Added")}},
        {QStringLiteral("INDEX"), {QStringLiteral("Index"), false, QStringLiteral("Index Added")}},
        {QStringLiteral("TABLE"), {QStringLiteral("Table"), true, QStringLiteral("Table Added")}},
        {QStringLiteral("TRIGGER"), {QStringLiteral("Trigger"), true, QStringLiteral("TRIGGER Added")}},
        {QStringLiteral("GENERATOR"), {QStringLiteral("Generator"), true, QStringLiteral("Generator Added")}},
        {QStringLiteral("DOMAIN"), {QStringLiteral("Domain"), true, QStringLiteral("DOMAIN Added")}},
        {QStringLiteral("FUNCTION"), {QStringLiteral("Function"), false, QStringLiteral("Function Added")}},
        {QStringLiteral("EXCEPTION"), {QStringLiteral("Exception"), false, QStringLiteral("Exception Added")}},
    };
    const TModificationRecord& r = current_.record;
    const QString name = Upper(r.entityName);
    if (entity == QStringLiteral("CONSTRAINT")) {
        // replaceIfExists is not consulted for constraints: an existing one is kept and the record
        // counts as completed.
        if (ObjectExists(entity, name))
            SetMessages(QStringLiteral("Constraint already exists and cannot be replaced."));
        else
            Execute(r.sqlStatement, QStringLiteral("Constraint Added"), false);
        succeeded = true;
        return;
    }
    if (entity == QStringLiteral("FIELD")) {
        QString table, column, domain;
        SplitFieldName(r.entityName, table, column);
        if (!TableExists(table))
            throw EDatabaseError(QStringLiteral("Cannot add field: Table does not exist"));
        const bool present = ColumnExists(table, column, &domain);
        EnsureTransaction();
        if (!present) {
            // Committed at once, so the new column can be used by whatever comes next.
            Execute(r.sqlStatement, QStringLiteral("Field Added"), true);
            succeeded = true;
        } else if (!r.replaceIfExists) {
            SetMessages(QStringLiteral("Field already exists, No Replacement indicated."));
            succeeded = true;
        } else {
            // The type is read before the replacement starts, since the column it describes is
            // dropped on the way.
            ReplaceColumn(table, column, ColumnType(target_, table, column), succeeded);
        }
        return;
    }
    const auto it = rules.constFind(entity);
    if (it == rules.constEnd()) {
        handled = false;
        UpdateMessages(QStringLiteral("Capability has not been coded yet.  Please call Tessaline support for assistance."));
        return;
    }
    // The old object is dropped only here, after the replacement flag has been checked.
    if (ObjectExists(entity, name)) {
        if (!r.replaceIfExists) {
            SetMessages(it->noun + QStringLiteral(" already exists, No Replacement indicated."));
            succeeded = true;
            return;
        }
        // For a procedure the drop stays pending, so a failing new statement rolls it back and the
        // old procedure remains. For a view it is committed first and is final before the new
        // statement runs.
        Execute(QStringLiteral("DROP ") + entity + u' ' + PlainSqlIdentifier(name), it->noun + QStringLiteral(" Dropped"),
                it->commitDrop);
    }
    // Left uncommitted here; ProcessCurrentModification commits it when the record ends.
    Execute(r.sqlStatement, it->addedMessage, false);
    succeeded = true;
}

// Handles the DROP action. The statement is built from the entity type and name, and the text
// stored in the record is not executed.
void TDatabaseMaintenance::DropCase(const QString& entity, bool& handled, bool& succeeded) {
    struct TDropRule {
        QString droppedMessage;
        bool commit;
        QString missingMessage;
    };
    static const QHash<QString, TDropRule> rules = {
        {QStringLiteral("EXCEPTION"), {QStringLiteral("Exception Dropped"), true, QStringLiteral("No exception found by this name.")}},
        {QStringLiteral("INDEX"), {QStringLiteral("Index Dropped"), true, QStringLiteral("No Index found by this name.")}},
        {QStringLiteral("TRIGGER"), {QStringLiteral("TRIGGER Dropped"), true, QStringLiteral("No Trigger found by this name.")}},
        {QStringLiteral("PROCEDURE"), {QStringLiteral("Procedure Dropped"), false, QStringLiteral("No procedure found by this name.")}},
        {QStringLiteral("DOMAIN"), {QStringLiteral("Domain Dropped"), false, QStringLiteral("No Domain found by this name.")}},
        {QStringLiteral("VIEW"), {QStringLiteral("View Dropped"), false, QStringLiteral("No View found by this name.")}},
        {QStringLiteral("TABLE"), {QStringLiteral("Table Dropped"), false, QStringLiteral("No Table found by this name.")}},
        {QStringLiteral("GENERATOR"), {QStringLiteral("Generator Dropped"), true, QStringLiteral("No generator found by this name.")}},
    };
    EnsureTransaction();
    const TModificationRecord& r = current_.record;
    if (entity == QStringLiteral("FIELD")) {
        QString table, column;
        SplitFieldName(r.entityName, table, column);
        const bool tableThere = TableExists(table);
        // The column is looked up only if the table exists. A missing table therefore logs both
        // messages below and drops nothing.
        const bool columnThere = tableThere && ColumnExists(table, column);
        if (!tableThere)
            UpdateMessages(QStringLiteral("No Table found by this name."));
        if (!columnThere)
            UpdateMessages(QStringLiteral("No field found by this name."));
        if (columnThere)
            Execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DROP ") + column, QStringLiteral("Field Dropped"), false);
        // An absent column is what the record wanted, so it completes with or without a drop.
        succeeded = true;
        return;
    }
    const auto it = rules.constFind(entity);
    if (it == rules.constEnd()) {
        handled = false;
        UpdateMessages(QStringLiteral("Capability has not been coded yet.  Take a look in CustDBMaintenance!"));
        return;
    }
    const QString name = PlainSqlIdentifier(r.entityName);
    // Dropping something that is not there counts as done, so a record can be repeated without
    // failing.
    if (ObjectExists(entity, name))
        Execute(QStringLiteral("DROP ") + entity + u' ' + name, it->droppedMessage, it->commit);
    else
        UpdateMessages(it->missingMessage);
    succeeded = true;
}

// Changes a column's definition by way of a temporary copy. To widen JOBS.TITLE from VARCHAR(20)
// to VARCHAR(40), the values go to TITLE_TEMP, TITLE is dropped and added again by the record's
// statement, and the values are copied back. Table and column must be checked names, since they
// are joined into the statements.
void TDatabaseMaintenance::ReplaceColumn(const QString& table, const QString& column, const QString& type, bool& succeeded) {
    const TModificationRecord& r = current_.record;
    const QString temp = column + QStringLiteral("_TEMP");
    // Checked before any statement runs, because without the type no temporary column can be made.
    if (type.isEmpty())
        throw EDatabaseError(QStringLiteral("The type of the column %1.%2 cannot be read.").arg(table, column));
    bool originalDropped = false;
    try {
        // (a) a left-over temporary column goes first
        if (ColumnExists(table, temp)) {
            // A failure here is tolerated: the rollback clears the broken transaction and
            // EnsureTransaction opens a new one for the steps that follow.
            try {
                ExecOne(target_, QStringLiteral("ALTER TABLE ") + table + QStringLiteral("\nDROP ") + temp, {}, false);
                CommitOrThrow();
            } catch (const std::exception&) {
                UpdateMessages(QStringLiteral("Field not dropped, but procedure is continuing."));
                Run().Rollback();
                EnsureTransaction();
            }
        }
        // (b) and (c) the data into a temporary column of the old type
        Execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral("\nADD ") + temp + u' ' + type,
                QStringLiteral("Temp Field Added"), true);
        // Committed before the old column is dropped, so the copy is already stored when the
        // original goes.
        Execute(QStringLiteral("UPDATE ") + table + QStringLiteral("\nSet ") + temp + QStringLiteral(" = ") + column,
                QStringLiteral("Data moved to Temp Field"), true);
        // (d) the old column goes
        Execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral("\nDROP ") + column,
                QStringLiteral("Existing Field Dropped"), true);
        // Set only after the drop has been committed. If the drop itself failed, the original
        // column is still there and the handler must not add it again.
        originalDropped = true;
        // (e) the new column, (f) the data back; the final commit is the record's
        Execute(r.sqlStatement, QStringLiteral("Field Added"), true);
        // The copy back and the removal of the temporary column share the pending transaction, so
        // the temporary data is not given up unless the copy is committed with it.
        Execute(QStringLiteral("UPDATE ") + table + QStringLiteral("\nSet ") + column + QStringLiteral(" = ") + temp,
                QStringLiteral("Data moved to New Field from Temp Field"), false);
        Execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral("\nDROP ") + temp, QStringLiteral("Temp Field dropped"), false);
        succeeded = true;
    } catch (...) {
        // The data never stays behind in the temporary column: the old column is put back with it.
        try {
            // Pending work of the failed step goes first; the next Execute then opens a new
            // transaction through EnsureTransaction.
            Run().Rollback();
            if (originalDropped && !ColumnExists(table, column)) {
                Execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral("\nADD ") + column + u' ' + type,
                        QString(), true);
                Execute(QStringLiteral("UPDATE ") + table + QStringLiteral("\nSet ") + column + QStringLiteral(" = ") + temp,
                        QString(), true);
            }
            if (ColumnExists(table, temp))
                Execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral("\nDROP ") + temp, QString(), true);
            UpdateMessages(QStringLiteral("The column was put back as it was, with its data."));
        } catch (const std::exception& e) {
            // A failure while restoring is only logged, so it does not hide the error that started
            // it.
            UpdateMessages(QStringLiteral("The column could not be put back: ") + ExceptionMessage(e));
        }
        // Passes on the first error, and ProcessCurrentModification stores the record as failed
        // even when the restoring steps went through.
        throw;
    }
}
