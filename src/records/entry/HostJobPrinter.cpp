/*
 * The installed record screen host chooses a job type's printer, while the name comes from a newly
 * built QPrinter.
 */
#include "records/entry/HostJobPrinter.h"

#include "records/entry/RecordScreenHost.h"

#include <QPrinter>

bool THostJobPrinter::SetCurrentPrinter(const QString& jobType, bool) { return RecordScreenHost().SelectPrinterJob(jobType); }

QString THostJobPrinter::CurrentPrinterName() const { return QPrinter().printerName(); }
