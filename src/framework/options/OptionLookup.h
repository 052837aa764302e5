#pragma once
// The program-wide option lookup. Every part of the system reads an option by name through the
// global options form (the one instance of the program's options dialog, registered by the shell at
// start-up). A name that no option bears is a programmer's mistake: it shows "Programmer error:
// TtvnOption named <name> was not found." once for that lookup and yields a harmless free-standing
// item, whose value is empty and whose changes touch only itself. The lookup never fails.
#include "framework/FrameworkExport.h"

#include <QString>

class TCustomMainOptionForm;
class TtvnOptionItem;

// The global options form (not owned; null until the shell registers it, and after it is destroyed).
OSTRIVO_FRAMEWORK_EXPORT void SetGlobalOptionForm(TCustomMainOptionForm* form);
OSTRIVO_FRAMEWORK_EXPORT TCustomMainOptionForm* GlobalOptionForm();

// The item of that name; with `refresh` its administrator value is read again first.
OSTRIVO_FRAMEWORK_EXPORT TtvnOptionItem* GetOption(const QString& name, bool refresh);
// GetOption without refresh.
OSTRIVO_FRAMEWORK_EXPORT TtvnOptionItem* FindOption(const QString& name);
// Whether the global options form knows the name (no message).
OSTRIVO_FRAMEWORK_EXPORT bool OptionExists(const QString& name);
// The option's AsBoolean, or `defaultValue` when no option bears the name (no message).
OSTRIVO_FRAMEWORK_EXPORT bool GetBooleanOption(const QString& name, bool defaultValue);
