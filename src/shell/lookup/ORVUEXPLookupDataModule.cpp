/*
 * Adds three code tables to the lookups of the base class and gives two existing ones, the job
 * classes and the political divisions, statements of their own.
 */
#include "shell/lookup/ORVUEXPLookupDataModule.h"

// The base constructor has already added the lookups changed here, so Lookup() finds them. With
// rates effective in January, March and December, a job class read in June shows the March rate;
// one without a rate in effect is still listed, with RATE null.
TORVUExpDMLookup::TORVUExpDMLookup(const QString& databaseName, QObject* owner) : TCustDMLookup(databaseName, owner) {
    AddTableLookup(QStringLiteral("TreeNodeCategorySDS"), QStringLiteral("TREE_NODE_CATEGORY"));
    AddTableLookup(QStringLiteral("TreeNodeStatusSDS"), QStringLiteral("TREE_NODE_STATUS"));
    AddTableLookup(QStringLiteral("SystemCouncilSDS"), QStringLiteral("SYSTEM_COUNCIL"));
    // The job class's newest rate in effect now rides along (it is not written back).
    Lookup(QStringLiteral("JobClassLookupSDS"))
        .SetSQLText(QStringLiteral(
            "Select J.*, (select first 1 R.RATE from JOB_CLASS_RATE R where R.JOB_CLASS_CODE = J.JOB_CLASS_CODE\n"
            "and R.EFFECTIVE_DATE <= CURRENT_TIMESTAMP order by R.EFFECTIVE_DATE desc) RATE\n"
            "from JOB_CLASS_CODE J where COALESCE(J.INACTIVE_CLASS, 'F') in ('F', '') order by J.JOB_CLASS_CODE"));
    Lookup(QStringLiteral("DivisionLookupSDS"))
        .SetSQLText(QStringLiteral(
            "Select * from POLITICAL_DIVISION where DIVISION_TYPE_CODE = :DIVISION_TYPE_CODE and\n"
            "COUNTRY_CODE = :COUNTRY_CODE and STATE_CODE = :STATE_CODE order by DIVISION_TYPE_CODE, DIVISION_CODE"));
}
