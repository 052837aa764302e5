#pragma once
// Dialling a phone number from the phone edits. There is no telephony interface here: the number goes
// to the desktop as a "tel:" link, which a softphone or phone app can take; when nothing takes it the
// person is told plainly that dialling is not available on this system.
#include "components/ComponentsExport.h"

#include <QString>
#include <QUrl>
#include <functional>

class OSTRIVO_COMPONENTS_EXPORT TPhoneDialer {
public:
    // Asks the person to confirm, then hands the number to the desktop. Returns true when a program
    // took the link.
    bool Dial(const QString& number);

    // The link made of a phone number: "tel:" and its digits (an extension after ";ext=").
    static QUrl TelephoneLink(const QString& number);

    // Opens a link on the desktop; replaceable so that tests and other desktops can take the call.
    using TUrlOpener = std::function<bool(const QUrl&)>;
    static void SetUrlOpener(TUrlOpener opener);
};
