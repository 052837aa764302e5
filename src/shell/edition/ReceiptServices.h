#pragma once
// Reprinting a transaction's receipt and the balances a receipt shows.
//
// The receipt itself is drawn by the receipt printing of the payment subsystem, which lies above the
// shell: it installs its routine here (SetReceiptPrintRoutine). Until it has, a reprint reports that
// receipt printing is not available.
#include "shell/ShellExport.h"
#include "db/access/NoBDE.h"
#include "platform/data/Money.h"

#include <QString>
#include <functional>

class TShellContext;
class TtvnPrinter;

// What the receipt printing is given for one reprint: the transaction's receipt row, the charge-type
// items, the member's paid-through rows, the payment's charges and their items, the printer chosen for
// the job and the caller's charge calculator (opaque here).
struct OSTRIVO_SHELL_EXPORT TReceiptReprint {
    TQuery& Receipt;
    TQuery& ChargeTypeItems;
    TQuery& PaidThru;
    TQuery& Charges;
    TQuery& ChargeItems;
    TtvnPrinter& Printer;
    void* ChargeCalcForm;
};
using TReceiptPrintRoutine = std::function<void(TReceiptReprint& reprint)>;
OSTRIVO_SHELL_EXPORT void SetReceiptPrintRoutine(TReceiptPrintRoutine routine);

class OSTRIVO_SHELL_EXPORT TReceiptServices {
public:
    explicit TReceiptServices(TShellContext& context);

    // "Individual Official Receipts" for an official receipt, else "Individual Misc Receipts".
    QString GetReceiptJobType();
    // Raises "Receipt cannot be printed" for an unknown transaction and the "previously receipted"
    // message for a payment without a receipt number; prints nothing when no printer is chosen.
    void RePrintReceipt(int TTID, void* MyChargeCalcForm);
    // PriorBalance: the payment's PRIOR_BALANCE (0 without the payment); NewBalance: it plus the credit.
    void GetPriorAndNewBalanceFromPaymentRecord(int PTID, TMoney PaymentCreditAmount, TMoney& PriorBalance,
                                                TMoney& NewBalance);
    // The balances a receipt prints: the member's current credit balance for both when the credit is
    // at most half a cent and option UseOldBadBalanceCalculation is on, else from the payment.
    void GetBalanceValues(int PTID, int TTID, TMoney PaymentCreditAmount, TMoney CurrentMemberCreditBalance,
                          TMoney& PriorBalance, TMoney& NewBalance);

    TQuery MemberTransPaymentReceiptQuery;
    TQuery ChargeTypeItemBDS;
    TQuery PaidThruBDS;
    TQuery ChargeBDS;
    TQuery ChargeItemBDS;
    TQuery PaymentQuery;

private:
    TShellContext& context_;
};
