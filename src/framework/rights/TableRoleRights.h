#pragma once
// The table-driven role rights on screens and menus: what the application connection's
// SetDataControls and ResetMenu do with the security type stTable. InstallTableRoleRights (part of
// InstallFrameworkLibrary) installs these into the connection.
//
// A form's components are its child objects (controls and menu items, by objectName) and the data
// sources and SQL data sets listed in its TFormDataComponents. Each is handled from the last to the
// first: data sources and data sets first, then menu items and controls.
#include "framework/FrameworkExport.h"

#include <QString>
#include <functional>

class QObject;
class QWidget;
class TtvnDatabase;

// The form's class name as rights name it (without a namespace).
OSTRIVO_FRAMEWORK_EXPORT QString FormClassName(const QWidget* form);

OSTRIVO_FRAMEWORK_EXPORT void ApplyTableRoleRights(TtvnDatabase& database, QWidget* aForm, bool clearAll, bool setDatasetsReadOnly);
// Every item of the menu (a menu, a menu bar or any widget with actions), at every depth, becomes
// visible unless bit 0 of its own Tag is set.
OSTRIVO_FRAMEWORK_EXPORT void ResetMenuItems(QObject* menu);

OSTRIVO_FRAMEWORK_EXPORT void InstallTableRoleRights();

// Called when the person chooses to end the program after an error in applying rights; by default
// it asks the application to quit. The rights stop being applied either way.
using TRightsTerminateHook = std::function<void()>;
OSTRIVO_FRAMEWORK_EXPORT void SetRightsTerminateHook(TRightsTerminateHook hook);
