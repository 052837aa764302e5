/*
 * Maps an error message to a kind, a text, a dialog type and a set of buttons by searching it for
 * known phrases, then shows the outcome. ClassifyException only decides and has no side effects;
 * ShowClassifiedException asks the person and reports whether the program should end. Ending it is
 * left to the caller.
 */
#include "shell/watch/ExceptionClassification.h"

// The order of the tests matters, as a message can contain several phrases: "connection lost to
// database, shutdown" becomes ConnectionLost, not Shutdown. A new, broader phrase placed early
// would take messages from the rows below it.
TExceptionClassification ClassifyException(const QString& message) {
    TExceptionClassification c;
    // Only the last three phrases are searched in this upper-case copy, so they match in any
    // capitalisation and must be written in capitals. The earlier ones are matched exactly: "No
    // permission" with a capital N falls through to Other.
    const QString upper = message.toUpper();
    const TMsgDlgButtons yesNo = mbYesNo;
    const TMsgDlgButtons yesRetry = TMsgDlgButtons(mbYes) | mbRetry;
    if (message.contains(QLatin1String("no permission"))) {
        // Told, never acted on: an error text is no reason to reconnect as the database administrator.
        c = {TExceptionKind::NoPermission,
             QStringLiteral("A permissions update to the program is needed to continue: \r\nPlease ask an administrator "
                            "to refresh the program's permissions.\r\rThe error was : ") +
                 message,
             mtWarning, TMsgDlgButtons(mbOK), false};
    } else if (message.contains(QLatin1String("connection lost to database"))) {
        // The original message is left out of this text, while the other rows that show a dialog
        // include it.
        c = {TExceptionKind::ConnectionLost,
             QStringLiteral("The connection has been lost to the database. \rThe server may have been shut down. \rAny "
                            "unsaved changes are lost.\rLeave this program?"),
             mtError, yesNo, true};
    } else if (message.contains(QLatin1String("Could not find object"))) {
        c = {TExceptionKind::ObjectNotFound,
             QStringLiteral("The connection to the database may have been lost. \r\rThe error was : ") + message +
                 QStringLiteral("\r\r") + QStringLiteral("Exit program?"),
             mtError, yesNo, true};
    } else if (message.contains(QLatin1String("shutdown"))) {
        c = {TExceptionKind::Shutdown,
             QStringLiteral("The database may be locked to allow maintenance. \rThe full error message to report to "
                            "Tessaline is : ") +
                 message + QStringLiteral("\r\r") + QStringLiteral("Leave this program?"),
             mtError, yesNo, true};
    } else if (message.contains(QLatin1String("complete network request to host"))) {
        c = {TExceptionKind::NetworkRequest,
             QStringLiteral("The connection has been lost to the database. \r\rThe error was : ") + message +
                 QStringLiteral("\r\r") + QStringLiteral("Any unsaved changes are lost.") + QStringLiteral("\r") +
                 QStringLiteral("Leave this program?"),
             mtError, yesNo, true};
    } else if (upper.contains(QLatin1String("CANNOT PERFORM THIS OPERATION ON A CLOSED DATASET"))) {
        // Retry is offered in place of No; as it is not mrYes, it lets the program carry on.
        c = {TExceptionKind::ClosedDataset,
             QStringLiteral("A minor error occurred, however it could form an endless loop\rThe error was : ") + message +
                 QStringLiteral("\r\r") + QStringLiteral("Leave this program (Yes) or Try Again (Retry)?"),
             mtWarning, yesRetry, true};
    } else if (upper.contains(QLatin1String("ACCESS VIOLATION"))) {
        c = {TExceptionKind::AccessViolation,
             QStringLiteral("An unexpected error occurred. \rThe error was : ") + message + QStringLiteral("\r\r") +
                 QStringLiteral("Leave this program (Yes) or Continue (Retry)?"),
             mtError, yesRetry, true};
    } else if (upper.contains(QLatin1String("'0.0' IS NOT A VALID TIMESTAMP"))) {
        // Text and buttons stay empty because ShowClassifiedException returns before it would open
        // a dialog for this kind.
        c = {TExceptionKind::ZeroTimestamp, QString(), mtError, TMsgDlgButtons(), false};
    } else {
        c = {TExceptionKind::Other, message, mtError, TMsgDlgButtons(mbOK), false};
    }
    return c;
}

bool ShowClassifiedException(const TExceptionClassification& classification) {
    if (classification.kind == TExceptionKind::ZeroTimestamp)
        return false;
    const TModalResult answer = MessageDlg(classification.text, classification.type, classification.buttons);
    // Both conditions are needed: a kind that does not offer an exit never ends the program,
    // whatever the answer.
    return classification.yesEndsProgram && answer == mrYes;
}
