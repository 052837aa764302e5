#pragma once
// Gives the navigator's Filter and Clear Filter buttons the program's filter dialog and the
// filter-list manager. The program calls this once at start-up (before any navigator is pressed).
void InstallNavigatorFilterServices();
