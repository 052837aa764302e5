/*
 * Keeps one process-wide pointer to the installed services and falls back to a static default
 * object while it is null, so callers always get a usable reference.
 */
#include "framework/forms/ShellServices.h"

#include <QApplication>
#include <QDebug>
#include <stdexcept>

namespace {
TShellServices defaultServices;
TShellServices* installedServices = nullptr;
}  // namespace

void TShellServices::HandleException(std::exception_ptr error) {
    // Rethrowing is how the stored error's type is recovered; a null pointer logs nothing.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning().noquote() << "Unhandled error:" << QString::fromUtf8(e.what());
    } catch (...) {
        qWarning() << "Unhandled error of an unknown kind";
    }
}

void TShellServices::Beep() {
    QApplication::beep();
}

TShellServices& ShellServices() {
    return installedServices ? *installedServices : defaultServices;
}

void SetShellServices(TShellServices* services) {
    installedServices = services;
}
