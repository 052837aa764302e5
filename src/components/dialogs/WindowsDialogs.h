#pragma once
// The program-wide choice between the program's own dialogs and the platform's standard ones (the
// desktop's own file dialogs where it has them). The main window sets it from the start switch
// "/WindowsDialogs"; without it the program's own dialogs are used.
bool UseWindowsDialogs();
void SetUseWindowsDialogs(bool on);
