#include "components/dialogs/WindowsDialogs.h"

#include <QCoreApplication>

namespace {
bool useWindowsDialogs = false;
}  // namespace

bool UseWindowsDialogs() { return useWindowsDialogs; }

void SetUseWindowsDialogs(bool on) {
    useWindowsDialogs = on;
    // Qt's file, colour and font dialogs follow this attribute: its own widgets, or the platform's.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, !on);
}
