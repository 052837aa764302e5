#pragma once
// The program's application object. A screen's handler that throws must not end the program: every
// exception that reaches the event loop is logged, shown as an error message, and the loop goes on.
// The silent abort (EAbort) cancels its operation without a word, as everywhere else. Tests run under
// the same object, so a handler's error shows there as the message a person would see.
#include "platform/PlatformExport.h"

#include <QApplication>
#include <QString>

class OSTRIVO_PLATFORM_EXPORT TGuardedApplication : public QApplication {
public:
    TGuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Logs the message of an exception that nothing else caught and shows it as an error.
    static void ReportUnhandled(const QString& message);
};
