#pragma once
// The Edit menu's copy, cut, paste and undo on the focused control of the active screen. A grid is
// put into editing first (as the key F2 would) and its cell editor takes the command on its whole
// text; a read-only grid copies its current cell's text. Any other control takes the command as its
// own clipboard operation. Failures are ignored, as a clipboard command never reports errors.
#include "shell/ShellExport.h"
class QWidget;

struct OSTRIVO_SHELL_EXPORT TEditCommandState {
    bool CopyEnabled = false;
    bool CutEnabled = false;
    bool PasteEnabled = false;
    bool UndoEnabled = false;
};

// What the Edit menu offers for the control (none for a null control).
OSTRIVO_SHELL_EXPORT TEditCommandState EditCommandStateOf(QWidget* control);

OSTRIVO_SHELL_EXPORT void EditCopy(QWidget* control);
OSTRIVO_SHELL_EXPORT void EditCut(QWidget* control);
OSTRIVO_SHELL_EXPORT void EditPaste(QWidget* control);
OSTRIVO_SHELL_EXPORT void EditUndo(QWidget* control);

// The control that the edit commands take as their target: the text editor itself, or the grid that
// a cell editor belongs to; null when the focused control is neither.
OSTRIVO_SHELL_EXPORT QWidget* EditTargetOf(QWidget* focused);
