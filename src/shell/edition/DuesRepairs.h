#pragma once
// Repairs of a member's dues rows that the member and payment screens run: the prior local's
// initiation paid set back to 0 (with the member's 'DF' amounts recomputed), and the paid-through and
// charge-through dates repaired from the charges.
//
// A repair is all or nothing: on its own it runs in one transaction that it commits, and rolls back
// when any statement fails; inside a caller's transaction it keeps a save point and goes back to it,
// so that a failure leaves nothing of the repair in the caller's work. The statement's error passes
// on; a commit that fails is reported with the repair's own message.
#include "shell/ShellExport.h"

#include <QString>

class TShellContext;

class OSTRIVO_SHELL_EXPORT TDuesRepairs {
public:
    explicit TDuesRepairs(TShellContext& context);

    void ClearPriorInitPaid(int MTID);
    void FixPaidThruChargeThruForMember(int MemberTableID);

private:
    // Runs the statements (with their member parameter) as one repair.
    void Repair(const QStringList& statements, const QString& parameterName, int memberTableID,
                const QString& commitProblem);

    TShellContext& context_;
};
