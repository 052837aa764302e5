#pragma once
// Scopes the main window's commands take for their time: the hourglass, a re-entry flag, and the
// MDI client's redraw lock, each given back on every way out of the command.
#include "shell/ShellExport.h"
#include "platform/FlagScope.h"

#include <QApplication>

class OSTRIVO_SHELL_EXPORT THourglass {
public:
    THourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourglass() { QApplication::restoreOverrideCursor(); }
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
};

// Locks the redraw of a main window's MDI client (anything with Lock/UnlockClientWindowUpdate).
template <class TMain>
class TRedrawLock {
public:
    explicit TRedrawLock(TMain& main) : main_(main) { main_.LockClientWindowUpdate(); }
    ~TRedrawLock() { main_.UnlockClientWindowUpdate(); }
    TRedrawLock(const TRedrawLock&) = delete;
    TRedrawLock& operator=(const TRedrawLock&) = delete;

private:
    TMain& main_;
};
