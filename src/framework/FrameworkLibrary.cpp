/*
 * Passes the start-up call on to the installer of table role rights.
 */
#include "framework/FrameworkLibrary.h"

#include "framework/rights/TableRoleRights.h"

void InstallFrameworkLibrary() { InstallTableRoleRights(); }
