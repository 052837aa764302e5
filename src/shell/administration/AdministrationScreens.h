#pragma once
// Registers the administration screens with the form registry under their class names, each made on
// the given context (which the main window provides and keeps alive while the screens exist):
// TUserForm, TChangePasswordForm, TRoleChangeDlg, TSecurityForm, TMenuEditForm, TUserMonitorForm,
// TFBManagerForm, TDBMaintenanceForm and TAddFieldsForm. Calling it again replaces the context.
#include "shell/ShellExport.h"
class TAdministrationContext;

OSTRIVO_SHELL_EXPORT void InstallAdministrationScreens(TAdministrationContext& context);
