/*
 * Answers the receipt fill from the running program by casting the current data, main or option
 * form to the class that has the answer; where the cast fails, balances and member codes fall back
 * to the base class's own queries.
 */
#include "entry/receipts/ProgramReceiptHost.h"

#include "framework/options/OptionLookup.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/ORVUData.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/edition/ORVUMain.h"
#include "shell/options/CustOVMainOption.h"

// Any answer but Yes leaves the receipt number unmarked.
bool TProgramReceiptHost::ConfirmDuplicateMark() {
    return MessageDlg(QStringLiteral("Print ***Duplicate*** on receipt?"), mtConfirmation, mbYesNo) == mrYes;
}

void TProgramReceiptHost::GetBalanceValues(int paymentId, int transactionId, TMoney paymentCredit, TMoney memberCredit,
                                           TMoney& prior, TMoney& next) {
    if (auto* data = dynamic_cast<TORVUDataForm*>(DataForm())) {
        data->GetBalanceValues(paymentId, transactionId, paymentCredit, memberCredit, prior, next);
        return;
    }
    TReceiptHost::GetBalanceValues(paymentId, transactionId, paymentCredit, memberCredit, prior, next);
}

bool TProgramReceiptHost::ATLSecurity() {
    auto* main = dynamic_cast<TORVUMainForm*>(TCustomMainForm::Instance());
    // The pointer is tested first, so without a main window of this class the switch reads as off
    // instead of being read through null.
    return main && main->ATLSecurity;
}

bool TProgramReceiptHost::MemberHasCodeFlag(int memberId, const QString& code) {
    if (auto* options = dynamic_cast<TCustomOVMainOptionForm*>(GlobalOptionForm()))
        return options->MemberHasCodeFlag(memberId, code);
    return TReceiptHost::MemberHasCodeFlag(memberId, code);
}
