// The alternative receipt of BA, FP and SR members: printed on its own job, or written as a PDF and
// mailed as the e-receipt. The PDF lies in a folder only this user can read, made for the one mail and
// removed after it, so that no member's receipt is left in the shared temporary folder.
#include "entry/payment/edition/CustORVUDuesActivityForm.h"

#include "components/printing/tvnPrinter.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "entry/receipts/ReceiptMailer.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/printing/CurrentPrinter.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QPrinter>

TEReceiptData TCustORVUDuesActivityForm::AlternativeReceiptData() {
    TCustDuesActivityDataForm& e = Engine();
    TEReceiptData data;
    TCustomMainForm* main = TCustomMainForm::Instance();
    data.LocalNumber = main ? main->LocalNumber : (e.OptionValue ? e.OptionValue(QStringLiteral("LocalNumber")) : QString());
    data.Address = QStringList{LocalAddress1, LocalAddress2, LocalCity, LocalState, LocalZip}.join(u' ');
    data.PhoneNumber = LocalPhone;
    // The job class's text from the field the receipt options name; empty when the class is not found.
    if (TCustORVUDuesActivityDataForm* ed = EditionEngine()) {
        TDataSet& classes = ed->JobClassSDS;
        if (!classes.Active())
            classes.Open();
        QString fieldName = e.OptionValue ? e.OptionValue(QStringLiteral("ReceiptClassField")).trimmed() : QString();
        if (fieldName.isEmpty())
            fieldName = QStringLiteral("JOB_CLASS_DESCRIPTION");
        const QString code = MemberText("JOB_CLASS_CODE");
        if (!code.isEmpty() && classes.Locate(QStringLiteral("JOB_CLASS_CODE"), code))
            if (TField* field = classes.FindField(fieldName))
                data.JobClassDescription = field->AsString().trimmed();
    }
    ReadEReceiptRows(data, e.TransactionBDS, e.PaymentBDS, e.MemberBDS, e.PaidChargeBDS);
    return data;
}

void TCustORVUDuesActivityForm::PrintAlternativeReceipt(bool doEmail) {
    const TEReceiptData data = AlternativeReceiptData();
    if (doEmail) {
        IReceiptMailer* mailer = ReceiptMailer();
        if (!mailer)
            throw EDatabaseError(QStringLiteral("E-receipts cannot be sent: no mail routine is installed in this program."));
        // The sender is read with the alternative receipt's options; without it no mail can go.
        if (EmailFrom.trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("No sender is set for e-receipts (options \"ReceiptAltFormat\" and "
                                                "\"EMailFrom\"); the e-receipt was not sent."));
        const QString sendTo = MemberText("HOME_E_MAIL");
        if (!mailer->EmailAddressIsValid(sendTo))
            throw EDatabaseError(QStringLiteral("The member's e-mail address \"%1\" is not valid; the e-receipt was not sent.")
                                     .arg(sendTo));
        if (TCustomMainForm* main = TCustomMainForm::Instance())
            main->lower();
        MailEReceipt(*mailer, sendTo, EmailFrom, data, &LastEReceiptFolder);
        return;
    }
    if (!ChooseReceiptPrinter(QStringLiteral("Individual Alternate Receipts")))
        return;
    QPrinter& printer = Printer().JobPrinter();
    printer.setDocName(QStringLiteral("Receipt ") + data.receiptNumber);
    DrawEReceipt(printer, data);
}
