#pragma once
// What the administration screens need of the running program: the application connection, the
// options by name, and the few services of the main window (closing its screens, applying the role's
// rights again, rebuilding the report writer's data model, ending the program). The main window is
// the one context of a running program; tests give the screens a context of their own.
#include "shell/ShellExport.h"

#include <QString>

class QMenuBar;
class TtvnDatabase;

class OSTRIVO_SHELL_EXPORT TAdministrationContext {
public:
    virtual ~TAdministrationContext() = default;

    virtual TtvnDatabase& Database() = 0;

    // --- options, read and written by name (administrator values)
    virtual QString OptionValue(const QString& name) = 0;
    virtual void SetOptionValue(const QString& name, const QString& value) = 0;
    // The option store reads its values again (after the connection's user changed).
    virtual void ReloadOptions() {}
    // The value's first letter is T, t, Y or y.
    bool OptionIsOn(const QString& name);

    // --- the main window
    // True when screens other than the main window are open.
    virtual bool HasOpenScreens() { return false; }
    virtual void CloseAllScreens() {}
    // The role's rights changed: menus, toolbar, title and the options form's administrator flag are
    // set again.
    virtual void ApplyRightsAgain() {}
    // The report writer's data model must be rebuilt (a column or table changed).
    virtual void RequestDataModelRebuild() {}
    // Ends the program at once (a conversion the user refused).
    virtual void EndProgram() {}
    // The main window's menu, which the menu designer copies; null without a main window.
    virtual QMenuBar* MainMenu() { return nullptr; }
    // The main window's developer-machine switch, which lifts the rules on the default staff user's
    // password.
    virtual bool DeveloperMachine() { return false; }
    // The main window's switch for enciphered social-security numbers.
    virtual bool EncryptedSSN() { return false; }
};

// Developer mode: the environment variable "TVNLIBROOT150" exists.
OSTRIVO_SHELL_EXPORT bool DeveloperMode();
