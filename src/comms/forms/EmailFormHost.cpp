/*
 * Puts the form's questions on screen, with a modal compose dialog for the mail and message boxes
 * for the rest.
 */
#include "comms/forms/EmailFormHost.h"

#include "comms/forms/EMailCreation.h"
#include "platform/dialogs/MessageDialogs.h"

bool TScreenEmailFormHost::EditMail(TComposedMail& mail) {
    TEMailCreationDlg dialog;
    dialog.SetMail(mail);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The Bcc flag stays the caller's; the rest of the mail is replaced by what the dialog holds.
    const bool toIsBcc = mail.toIsBcc;
    mail = dialog.Mail();
    mail.toIsBcc = toIsBcc;
    return true;
}

bool TScreenEmailFormHost::OfferSettings(const QString& text) {
    return MessageDlg(text, mtWarning, mbYesNo) == mrYes;
}

void TScreenEmailFormHost::Inform(const QString& text) { ShowMessage(text); }

void TScreenEmailFormHost::ShowError(const QString& text) { MessageDlg(text, mtError, mbOK); }
