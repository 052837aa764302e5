#pragma once
// The program-wide audit form ("Ostrivo Audit Form"): the audit transaction's member snapshot, and its
// key taken from the generator as soon as a new audit transaction is prepared.
//
// The key is drawn (the generator moves) when the transaction is prepared and is the key the row is
// written with, so two workstations preparing audit transactions at the same moment never share a
// key, and the rows gathered for one never meet another's. (Reading the generator's current value
// plus one without moving it would give both workstations the same key.)
#include "shell/ShellExport.h"
#include "shell/audit/ORVUOVAudit.h"

class OSTRIVO_SHELL_EXPORT TOstrivoAuditForm : public TORVUOstrivoAuditForm {
public:
    explicit TOstrivoAuditForm(TShellContext& context);

    QString Caption() const { return QStringLiteral("Ostrivo Audit Form"); }

    // The key held for the prepared transaction; a new key otherwise.
    int NewMemberTransactionID() override;
    // Draws the prepared transaction's key and sets it in the writer.
    void InitializeAudit() override;
    // Copies the member's identity into the transaction's snapshot columns (nothing without a member).
    void PrepareAuditDataset(TDataSet* sourceMemberDataset) override;

    // The key drawn for the transaction being prepared; 0 when none is held.
    int PreparedTransactionID() const { return preparedKey_; }

private:
    int preparedKey_ = 0;
};
