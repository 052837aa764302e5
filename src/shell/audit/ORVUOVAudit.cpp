/*
 * Supplies audit keys from database generators through the connection of the shell context, which
 * is held by reference and must outlive the form.
 */
#include "shell/audit/ORVUOVAudit.h"

#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnClientDS.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/factories/TableKeys.h"

TORVUOstrivoAuditForm::TORVUOstrivoAuditForm(TShellContext& context) : context_(context) {}

int TORVUOstrivoAuditForm::NewTransactionBatchID() {
    return GenerateNextTableID(context_.Database(), QStringLiteral("TRANSACTION_BATCH_TABLE_ID"), 1);
}

// Passes the connection by its name, where the batch key passes the database object.
int TORVUOstrivoAuditForm::NewMemberTransactionID() {
    return GetNextGeneratorKey(context_.Database().DatabaseName, QStringLiteral("MEMBER_TRANSACTION"),
                               QStringLiteral("TRANSACTION_TABLE_ID"), true);
}
