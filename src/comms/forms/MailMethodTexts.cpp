/*
 * Supplies the fixed explanation texts of the mail methods, chosen by method number.
 */
#include "comms/forms/MailMethodTexts.h"

QString DesktopClientUnavailableText() {
    return QStringLiteral("Sending through a desktop mail client is not available on this system. Please choose "
                          "\"Server \" and enter your mail server's settings.");
}

// The numbers are matched exactly, so 2, 4 and 16 have a text and a value such as 3 falls to the
// default. A new method needs its own case here to be explained.
QString MailMethodExplanation(int method) {
    switch (method) {
    case kMailMethodServer:
        // The two carriage returns set the opening sentence apart from the details that follow.
        return QStringLiteral("This method connects to an external mail server to send your mail.") + u'\r' + u'\r' +
               QStringLiteral("This is the preferred method. The server may be on the internet or in your office.  This is "
                              "the most reliable way to send email because your server will be recognized on the internet "
                              "as legitimate and it will match your return email address.  You must add information to "
                              "log on to the server. Please ask your network administrator for this information if you do "
                              "not know it.");
    case kMailMethodDesktopClient:
        // The desktop client's own explanation would promise a program this system does not have.
        return DesktopClientUnavailableText();
    case kMailMethodInternalEngine:
        return QStringLiteral("This method uses a mail engine inside this application to send your mail. ") + u'\r' + u'\r' +
               QStringLiteral("It ignores all your regular email programs and servers and is most appropriate if you only "
                              "have web-based email (eg gmail, yahoo).  To keep from being identified as spam by by some "
                              "recipients, you will have to fill in your current location on the internet. ");
    default:
        // An unknown number gives an empty string and no error, so a caller can pass on whatever
        // method value is stored.
        return {};
    }
}
