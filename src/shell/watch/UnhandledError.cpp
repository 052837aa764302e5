/*
 * Turns a caught error into text, classifies it, optionally saves a report and shows the result.
 * HandleUnhandledError takes the text from UnhandledErrorMessage and returns what happened,
 * leaving it to the caller to act on endProgram.
 */
#include "shell/watch/UnhandledError.h"

#include "platform/data/DatabaseError.h"
#include "shell/watch/CrashReport.h"

#include <QDateTime>

QString UnhandledErrorMessage(std::exception_ptr error) {
    if (!error)
        return {};
    try {
        // Rethrowing is the way to reach the type behind an exception_ptr; the specific handlers
        // must stand before std::exception.
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return {};
    } catch (const EDatabaseError& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("An unknown error occurred.");
    }
}

TUnhandledErrorOutcome HandleUnhandledError(std::exception_ptr error, const QString& localCode, const QString& appName,
                                            bool saveCrashReport) {
    TUnhandledErrorOutcome outcome;
    const QString message = UnhandledErrorMessage(error);
    // A null pointer, an abort or an error without text ends here, with no report and endProgram
    // false.
    if (message.isEmpty()) {
        outcome.classification.kind = TExceptionKind::ZeroTimestamp;  // nothing to show
        return outcome;
    }
    outcome.classification = ClassifyException(message);
    if (saveCrashReport && outcome.classification.kind != TExceptionKind::ZeroTimestamp) {
        const QString type = ExceptionClassName(error);
        // The report is saved before the message is shown, because the shown text names its path;
        // an empty path adds nothing.
        outcome.reportPath = SaveCrashReport(
            TCrashReport{localCode, appName, QDateTime::currentDateTime(), type, message + QStringLiteral("\r\r(") + type + u')'});
        if (!outcome.reportPath.isEmpty())
            outcome.classification.text +=
                QStringLiteral("\r\rA report of this error was saved as \"%1\" for support.").arg(outcome.reportPath);
    }
    outcome.endProgram = ShowClassifiedException(outcome.classification);
    return outcome;
}
