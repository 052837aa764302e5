/*
 * Reads and updates single WORK_PERMIT rows through a writer that both functions set up from the
 * same column definition and key by employment. Each call builds its own writer, so no state
 * passes between them.
 */
#include "referral/jobslip/WorkPermit.h"

#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "shell/factories/WriterTables.h"

namespace {

void DefinePermitWriter(TtvnSQLWriterDataset& writer, TDatabase& database) {
    DefineWriter(writer, QStringLiteral("swWorkPermit"), QStringLiteral("WORK_PERMIT"), database.DatabaseName,
                 {{"EMPLOYMENT_HISTORY_TABLE_ID", TColumnKind::Integer},
                  {"PERMIT_ID", TColumnKind::Text, 35},
                  {"DUES_DEDUCTION", TColumnKind::Text, 1},
                  {"PEF_DEDUCTION", TColumnKind::Text, 1}});
}

}  // namespace

TWorkPermit ReadWorkPermit(TDatabase& database, int employmentHistoryID) {
    TtvnSQLWriterDataset permit;
    DefinePermitWriter(permit, database);
    TtvnCustomSQLWriter& writer = permit.SQLWriter();
    writer.Clear();
    writer.ClearAllFieldValues();
    writer.SetKeyField(Column(permit, "EMPLOYMENT_HISTORY_TABLE_ID"), employmentHistoryID);
    // Names the columns the Select fetches; the NULL text is not stored, since no Update follows
    // here.
    for (const char* name : {"PERMIT_ID", "DUES_DEDUCTION", "PEF_DEDUCTION"})
        writer.SetField(Column(permit, name), QStringLiteral("NULL"));
    writer.Select();
    TWorkPermit row;
    row.PermitID = Column(permit, "PERMIT_ID")->AsString();
    // Trimmed and upper-cased because BothDeductions compares exactly with "T": a stored "t "
    // still counts as authorised.
    row.DuesDeduction = Column(permit, "DUES_DEDUCTION")->AsString().trimmed().toUpper();
    row.PefDeduction = Column(permit, "PEF_DEDUCTION")->AsString().trimmed().toUpper();
    return row;
}

void AuthoriseDeductions(TDatabase& database, int employmentHistoryID) {
    TtvnSQLWriterDataset permit;
    DefinePermitWriter(permit, database);
    TtvnCustomSQLWriter& writer = permit.SQLWriter();
    // Commit comes last, so an Update that throws leaves the scope uncommitted. PERMIT_ID is given
    // no value here, so the update names just the two deductions.
    TTransactionScope scope(database);
    writer.Clear();
    writer.ClearAllFieldValues();
    writer.SetKeyField(Column(permit, "EMPLOYMENT_HISTORY_TABLE_ID"), employmentHistoryID);
    writer.SetField(Column(permit, "DUES_DEDUCTION"), QStringLiteral("T"));
    writer.SetField(Column(permit, "PEF_DEDUCTION"), QStringLiteral("T"));
    writer.Update();
    scope.Commit();
}
