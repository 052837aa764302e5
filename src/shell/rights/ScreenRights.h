#pragma once
// Screens of an area of the program become read-only for a user who may only look at that area
// (level 1): their data sets stop taking edits and the buttons that would change something are hidden
// or disabled. Levels 0 and 2, and screens of no area, leave the screen as it is.
#include "shell/ShellExport.h"

#include <QString>

class QWidget;
class TStaffSecurity;
class TShellContext;
enum class TSecurityArea;

// The area of a screen class; false for a class of no area.
OSTRIVO_SHELL_EXPORT bool ScreenArea(const QString& className, TSecurityArea& area);

class OSTRIVO_SHELL_EXPORT TScreenRights {
public:
    TScreenRights(TShellContext& context, TStaffSecurity& security);

    void OVXDatabaseOVCustomSetDataControls(QWidget* Form, bool ClearAll);
    // The role's per-control rights (TVN_ROLE_DATA) when option UseObjectAccessSecurity is on.
    void OVXCustomSecurity(QWidget* Form);

private:
    TShellContext& context_;
    TStaffSecurity& security_;
};
