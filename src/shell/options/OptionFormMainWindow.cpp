/*
 * Hands callers the installed main window, or one shared default object while none is installed.
 */
#include "shell/options/OptionFormMainWindow.h"

namespace {
TOptionFormMainWindow* installed = nullptr;
}

TOptionFormMainWindow& OptionFormMainWindow() {
    static TOptionFormMainWindow defaults;
    return installed ? *installed : defaults;
}

void SetOptionFormMainWindow(TOptionFormMainWindow* mainWindow) {
    installed = mainWindow;
}
