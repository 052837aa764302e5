#pragma once
// Whether the program's connection is the database administrator's after the program's own checked
// login: the audit panel, the repair tool and the raw-data tool open only then.
#include "entry/EntryExport.h"

OSTRIVO_ENTRY_EXPORT bool ProgramLoginIsCheckedSysdba();
