/*
 * Probes TRANSACTION_BATCH for rows that already carry a batch name and derives a free name from
 * the answer. The probes select the constant 1, so a valid result means that a matching row exists
 * and an invalid one that there is none. Nothing is reserved here: an answer holds for the moment
 * of its query, and TBatchStore therefore asks the owner question again inside its own
 * transaction.
 */
#include "entry/batches/BatchNameRules.h"

#include "db/access/OneStatement.h"

bool TBatchNameRules::NameUsedInPeriod(const QString& name, const QDate& period, int exceptBatchId) {
    return SelectOne(database_,
                     QStringLiteral("select first 1 1 from TRANSACTION_BATCH where BATCH_PERIOD = :PERIOD "
                                    "and BATCH_CODE = :CODE and TRANSACTION_BATCH_TABLE_ID <> :EXCEPT_ID"),
                     {{QStringLiteral("PERIOD"), period},
                      {QStringLiteral("CODE"), name},
                      {QStringLiteral("EXCEPT_ID"), exceptBatchId}})
        .isValid();
}

QString TBatchNameRules::UniqueName(const QString& name, const QDate& period, int exceptBatchId) {
    QString candidate = name;
    // The number is appended to the original name, not to the last candidate: with DUES and DUES_1
    // taken, the loop tries both and returns DUES_2.
    for (int n = 1; NameUsedInPeriod(candidate, period, exceptBatchId); ++n)
        candidate = name + u'_' + QString::number(n);
    return candidate;
}

QString TBatchNameRules::RenamedMessage(const QString& typed, const QDate& period, const QString& changed) {
    return QStringLiteral("Batch ") + typed + QStringLiteral(" already exists in period ") +
           period.toString(QStringLiteral("MM/yy")) + QStringLiteral(". Batch Name is being changed to ") + changed +
           QStringLiteral(".");
}

// The period plays no part here, and the name of a closed batch is free again because only rows
// with RECONCILED = 'F' count.
bool TBatchNameRules::OwnerHasOpenBatchNamed(const QString& name, const QString& owner, int exceptBatchId) {
    return SelectOne(database_,
                     QStringLiteral("select first 1 1 from TRANSACTION_BATCH where BATCH_CODE = :CODE "
                                    "and BATCH_OWNER = :OWNER and RECONCILED = 'F' "
                                    "and TRANSACTION_BATCH_TABLE_ID <> :EXCEPT_ID"),
                     {{QStringLiteral("CODE"), name},
                      {QStringLiteral("OWNER"), owner},
                      {QStringLiteral("EXCEPT_ID"), exceptBatchId}})
        .isValid();
}
