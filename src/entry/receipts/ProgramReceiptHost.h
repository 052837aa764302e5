#pragma once
// The running program's answers to the receipt fill: the balances of the data module, the main
// window's check-value switch, the option screen's member-code test and the duplicate question asked
// of the user.
#include "entry/EntryExport.h"
#include "entry/receipts/ReceiptFill.h"

class OSTRIVO_ENTRY_EXPORT TProgramReceiptHost : public TReceiptHost {
public:
    bool ConfirmDuplicateMark() override;
    void GetBalanceValues(int paymentId, int transactionId, TMoney paymentCredit, TMoney memberCredit, TMoney& prior,
                          TMoney& next) override;
    bool ATLSecurity() override;
    bool MemberHasCodeFlag(int memberId, const QString& code) override;
};
