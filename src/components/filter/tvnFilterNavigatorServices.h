#pragma once
// Gives the navigator's Filter and Clear Filter buttons the program's filter dialog and the
// filter-list manager (part of InstallComponentLibrary); calling it again changes nothing.
void InstallNavigatorFilterServices();
