#pragma once
// The Edit menu's copy, cut, paste and undo on the focused control of the active screen. A grid is
// put into editing first (as the key F2 would) and its cell editor takes the command on its whole
// text; a read-only grid copies its current cell's text. Any other control takes the command as its
// own clipboard operation. Failures are ignored, as a clipboard command never reports errors.
class QWidget;

struct TEditCommandState {
    bool CopyEnabled = false;
    bool CutEnabled = false;
    bool PasteEnabled = false;
    bool UndoEnabled = false;
};

// What the Edit menu offers for the control (none for a null control).
TEditCommandState EditCommandStateOf(QWidget* control);

void EditCopy(QWidget* control);
void EditCut(QWidget* control);
void EditPaste(QWidget* control);
void EditUndo(QWidget* control);

// The control that the edit commands take as their target: the text editor itself, or the grid that
// a cell editor belongs to; null when the focused control is neither.
QWidget* EditTargetOf(QWidget* focused);
