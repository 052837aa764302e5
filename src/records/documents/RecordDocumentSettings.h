#pragma once
// The document settings of the record screens' document managers: the main window's, or without one
// (a screen opened on its own) the same options read through the records' option reader.
#include "records/RecordsExport.h"
#include "shell/mainwindow/edition/DocumentManagerSettings.h"

OSTRIVO_RECORDS_EXPORT TDocumentManagerSettings RecordDocumentSettings();
