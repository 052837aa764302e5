#pragma once
// Hands the application shell's handlers to the layers below it and registers its forms by class
// name: the global data module, the lookup data module and the settings form. The program's main and
// each test executable's main call it once at start; calling it again changes nothing.
void InstallShellLibrary();
