#include "platform/application/GuardedApplication.h"

#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDebug>
#include <exception>

TGuardedApplication::TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        ReportUnhandled(ExceptionMessage(e));
    } catch (...) {
        ReportUnhandled(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

void TGuardedApplication::ReportUnhandled(const QString& message) {
    qCritical().noquote() << "Unhandled error:" << message;
    // The message box runs an event loop of its own; an error while it is up is only logged.
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    // A message that nobody can answer (a platform without a screen and no test hook) goes on as the
    // dialog's own error, so that a test fails at once instead of passing over the fault.
    struct Reset {
        ~Reset() { showing = false; }
    } reset;
    MessageDlg(message, mtError, mbOK);
}
