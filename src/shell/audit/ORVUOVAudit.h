#pragma once
// The union edition's audit form: the keys of hidden audit batches and audit transactions come from
// the tables' generators instead of random keys.
#include "shell/ShellExport.h"
#include "framework/audit/custOVAudit.h"

class TShellContext;

class OSTRIVO_SHELL_EXPORT TORVUOstrivoAuditForm : public TCustOstrivoAuditForm {
public:
    explicit TORVUOstrivoAuditForm(TShellContext& context);

    // The next value of the generator TRANSACTION_BATCH_TABLE_ID.
    int NewTransactionBatchID() override;
    // The next ascending key of MEMBER_TRANSACTION.TRANSACTION_TABLE_ID (its generator, walking past
    // keys already in use).
    int NewMemberTransactionID() override;

protected:
    TShellContext& context_;
};
