#pragma once
// What the shell's services need of the global data module: its connection (the update connection
// every write goes through), the logged-in user, the main window's settings and the options. The data
// module is the one context of a running program; tests give the services a context of their own on
// another connection to play a second workstation.
#include "shell/ShellExport.h"

#include <QString>

class TtvnDatabase;
class TShellOptions;
struct TMainFormSettings;

class OSTRIVO_SHELL_EXPORT TShellContext {
public:
    virtual ~TShellContext() = default;
    virtual TtvnDatabase& Database() = 0;
    // The logged-in user's id.
    virtual QString CurrentUserID() = 0;
    virtual TMainFormSettings& MainFormSettings() = 0;
    virtual TShellOptions& Options() = 0;
};
