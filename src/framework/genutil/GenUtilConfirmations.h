#pragma once
// Confirmations of destructive actions: the user must type the word YES in capitals. Anything else,
// "yes" in small letters included, refuses the action with a message saying so. The question goes
// through the general routines' text prompt (GenUtilPrompts.h).
#include "framework/FrameworkExport.h"

#include <QString>

// Asks `prompt` + " (YES to confirm)" under the caption "Confirmation". True only for the answer
// "YES"; cancel shows "Action was canceled.", any other answer "You must type uppercase YES to
// confirm.".
OSTRIVO_FRAMEWORK_EXPORT bool ConfirmWithYes(const QString& prompt);

// The same for deleting `name`: the prompt "Delete " + name + " (YES to confirm)", the messages
// "Delete was canceled." and "You must type uppercase YES to delete this record.".
OSTRIVO_FRAMEWORK_EXPORT bool ConfirmDeleteWithYes(const QString& name);
