#pragma once
// The batch screens' quick reports run through the main window: the field every batch report is
// filtered on, and the main window that runs them.
#include "entry/EntryExport.h"

#include <QString>

class TCustomMainForm;

// "Transaction_Batch_Table_ID", the batch key as the batch reports name it.
OSTRIVO_ENTRY_EXPORT QString BatchReportKeyField();
// The main window that opens, adjusts and shows quick reports; raises when there is none.
OSTRIVO_ENTRY_EXPORT TCustomMainForm& BatchReportMainForm();
