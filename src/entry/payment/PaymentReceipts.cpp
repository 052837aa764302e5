// The payment screen's receipts: the Receipt and E-Receipt commands, the reprint warning, the receipt
// number drawn inside the save, and the member's e-mail address for an e-receipt.
#include "entry/payment/CustDuesActivityForm.h"

#include "db/access/TransactionScope.h"
#include "db/writing/tvnNumberGenerator.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <stdexcept>

void TCustDuesActivityForm::InitializeReceipts() {
    ReceiptGenCode = engine_->OptionValue ? engine_->OptionValue(QStringLiteral("ReceiptGeneratorCode")).trimmed() : QString();
}

void TCustDuesActivityForm::SaveAndPrintReceipt(bool doEmail) {
    if (!engine_->SavePaymentRecord()) {
        ShowMessage(QStringLiteral("No payments or paid charges to receipt"));
        return;
    }
    engine_->BatchAction = true;
    try {
        SaveButtonClick(nullptr);
        if (engine_->TransactionBDS.Active())
            engine_->TransactionBDS.CheckBrowseMode();
        PrintCurrentReceipt(doEmail);
        engine_->BatchAction = false;
        SaveButtonClick(nullptr);
        SetFormReadOnly(TransactionReadOnlyAfterReceipt);
    } catch (...) {
        engine_->BatchAction = false;
        throw;
    }
    engine_->BatchAction = false;
}

void TCustDuesActivityForm::PrintCurrentReceipt(bool doEmail) {
    if (engine_->GetReceipted() && WarnBeforeReprint() && isVisible() &&
        MessageDlg(QStringLiteral("This receipt has already been printed. Continue?"), mtWarning, mbOKCancel) != mrOk)
        Abort();
    AssignReceiptNumberAndSave();
    if (PrintReceipt)
        PrintReceipt(*this, doEmail);
}

void TCustDuesActivityForm::AssignReceiptNumberAndSave() {
    TClientDataSet& payment = engine_->PaymentBDS;
    const bool numbered = !payment.Active() || payment.IsEmpty() ||
                          !payment.FieldByName(QStringLiteral("RECEIPT_NUMBER"))->AsString().trimmed().isEmpty();
    if (numbered || ReceiptGenCode.isEmpty() || FormClosed) {
        SaveButtonClick(nullptr);
        return;
    }
    // The number is drawn in the transaction that writes it: a save that fails leaves no number on the
    // payment (a reused number goes back to its list), and the range stays held until the commit.
    TDatabase& database = engine_->UpdateConnection();
    const int transaction = engine_->TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger();
    bool written = false;
    try {
        // Left by an error, the database transaction rolls back first, then the cache.
        TDuesSavePointScope points(*engine_);
        TTransactionScope scope(database);
        TNumberGenerator numbers(database);
        const QString number = numbers.GetNextNumberReusingCancelled(ReceiptGenCode, false);
        TCustDuesActivityDataForm::VerifyEdit(payment);
        payment.FieldByName(QStringLiteral("RECEIPT_NUMBER"))->SetAsString(number);
        payment.Post();
        SaveButtonClick(nullptr);
        if (payment.ChangeCount() > 0)
            throw EDatabaseError(QStringLiteral("The receipt number could not be saved with the payment."));
        written = true;
        scope.Commit();
    } catch (...) {
        // The engine took the payment as written, but the commit failed: read the transaction again.
        if (written)
            OpenTransActionAndDetails(transaction);
        throw;
    }
}

// --- e-receipts

void TCustDuesActivityForm::EReceiptButtonClick() {
    MakeEmailAddressValid(false);
    SaveAndPrintReceipt(true);
}

void TCustDuesActivityForm::MakeEmailAddressValid(bool force) {
    TClientDataSet& member = engine_->MemberBDS;
    if (!member.Active() || member.IsEmpty())
        return;
    TField* mail = member.FindField(QStringLiteral("HOME_E_MAIL"));
    if (!mail)
        return;
    if (!force && mail->AsString().contains(u'@'))
        return;
    const auto text = [&member](const char* name) {
        TField* field = member.FindField(QString::fromLatin1(name));
        return field ? field->AsString().trimmed() : QString();
    };
    QString address = mail->AsString();
    const QString prompt = QStringLiteral("Please enter a valid Email Address for %1, %2 %3")
                               .arg(text("LAST_NAME"), text("FIRST_NAME"), text("MI").left(1));
    if (!InputQuery(QStringLiteral("Email Address"), prompt, address))
        Abort();
    address = address.trimmed();
    if (!address.contains(u'@') || address.contains(u' '))
        throw std::runtime_error("Sorry, this is not a valid email address.");
    TCustDuesActivityDataForm::VerifyEdit(member);
    mail->SetAsString(address);
    member.Post();
    // The address goes to the database with the transaction, through the engine's save.
    SaveButtonClick(nullptr);
}

QString TCustDuesActivityForm::EmailPopupCaption() {
    TClientDataSet& member = engine_->MemberBDS;
    TField* mail = member.Active() ? member.FindField(QStringLiteral("HOME_E_MAIL")) : nullptr;
    EmailCaptionItem->setVisible(mail != nullptr);
    ChangeEmailItem->setVisible(mail != nullptr);
    const QString address = mail && !member.IsEmpty() ? mail->AsString().trimmed() : QString();
    return QStringLiteral("Email Address: ") + (address.isEmpty() ? QStringLiteral("None on file") : address);
}
