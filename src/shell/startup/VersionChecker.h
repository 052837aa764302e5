#pragma once
// The hand-off to the version checker when the program ends after a switch between practice and
// production (or the like). The version checker is a Windows program that does not exist here.
#include <QString>

// Set when the program must hand over to the version checker as it ends; only ever set to true.
bool RestartOnExit();
void SetRestartOnExit();

// "The version checker is not available on this system."
QString VersionCheckerUnavailableText();
// Reports that the version checker is not available; it never pretends to have run it.
void RunVersionCheckerAtExit();
