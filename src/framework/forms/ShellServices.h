#pragma once
// What the framework asks of the application shell: the main window, and where an error that no caller
// can catch (one raised inside a timer or an event handler) goes. The shell installs its own services
// when the main window exists; until then the defaults below answer harmlessly, which is also what a
// test without a main window gets.
#include "framework/FrameworkExport.h"

#include <QString>
#include <exception>

class QWidget;

class OSTRIVO_FRAMEWORK_EXPORT TShellServices {
public:
    virtual ~TShellServices() = default;
    // The application's main form; none by default.
    virtual QWidget* MainForm() const { return nullptr; }
    // An error raised where no caller can catch it (a repeat timer, an event). By default it is
    // written to the debug output and otherwise dropped.
    virtual void HandleException(std::exception_ptr error);
    // The refusal sound of a control (a key or a step it does not accept).
    virtual void Beep();
};

// The services in use: the installed ones, else the defaults. Never null.
OSTRIVO_FRAMEWORK_EXPORT TShellServices& ShellServices();
// Installs services (not owned; the installer keeps them alive while installed); null restores the
// defaults.
OSTRIVO_FRAMEWORK_EXPORT void SetShellServices(TShellServices* services);
