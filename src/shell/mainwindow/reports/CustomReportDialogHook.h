#pragma once
// Report management's custom report dialog, which the report writer's RunCustomReportDialog shows
// unless a writer overrides it. Report management installs it at start; null removes it.
#include "shell/ShellExport.h"

struct TCustomReportChoice;

using TCustomReportDialogRunner = bool (*)(TCustomReportChoice& choice);
OSTRIVO_SHELL_EXPORT void SetCustomReportDialogRunner(TCustomReportDialogRunner runner);
