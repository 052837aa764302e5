/*
 * Turns a typed phone number into a "tel:" link and, once the person has confirmed, passes it to a
 * replaceable opener.
 */
#include "components/edits/PhoneDialer.h"

#include "platform/dialogs/MessageDialogs.h"

#include <QDesktopServices>

namespace {

TPhoneDialer::TUrlOpener& UrlOpener() {
    // One opener serves every dialer; while it is empty, Dial falls back to QDesktopServices.
    static TPhoneDialer::TUrlOpener opener;
    return opener;
}

}  // namespace

void TPhoneDialer::SetUrlOpener(TUrlOpener opener) {
    UrlOpener() = std::move(opener);
}

// Digits before the first "x" form the number and those after it the extension; other characters
// are dropped. "(212) 555-1234 x56" becomes "tel:2125551234;ext=56".
QUrl TPhoneDialer::TelephoneLink(const QString& number) {
    QString digits, extension;
    bool inExtension = false;
    for (QChar c : number) {
        if (c == u'x' || c == u'X')
            inExtension = true;
        else if (c.isDigit())
            (inExtension ? extension : digits) += c;
    }
    QString link = QStringLiteral("tel:") + digits;
    if (!extension.isEmpty())
        link += QStringLiteral(";ext=") + extension;
    return QUrl(link);
}

bool TPhoneDialer::Dial(const QString& number) {
    const QUrl link = TelephoneLink(number);
    if (link.path().isEmpty()) {
        ShowMessage(QStringLiteral("There is no phone number to dial."));
        return false;
    }
    if (MessageDlg(QStringLiteral("Dial ") + number + QStringLiteral("?"), mtConfirmation, mbYesNo) != mrYes)
        return false;
    const bool taken = UrlOpener() ? UrlOpener()(link) : QDesktopServices::openUrl(link);
    if (!taken)
        ShowMessage(QStringLiteral("Dialling is not available on this system."));
    return taken;
}
