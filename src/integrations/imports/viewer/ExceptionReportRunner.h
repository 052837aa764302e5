#pragma once
// The exception viewer's report runner on the report writer. The report writer reads tables, while a
// run's exceptions are a data set in memory: the runner copies them, in the data set's order and with
// the member named from the source data, into EXCEPTION_REPORT_ROW (rows of this attachment alone) in a
// transaction of its own, then has the writer open the template and preview, print or edit it.
#include "integrations/IntegrationsExport.h"
#include "integrations/imports/viewer/tvnExceptionViewer.h"

class TDatabase;

// Replaces this attachment's rows by the request's exceptions; returns the rows written. Raises a
// database error (and leaves the earlier rows) when the writes fail.
OSTRIVO_INTEGRATIONS_EXPORT int WriteExceptionReportRows(TDatabase& database, const TExceptionReportRequest& request);

// Writes the rows on `database` (null: the program's connection) and runs the request through
// ReportWriter(): "Edit" opens the template in the designer, else it is previewed or printed. False,
// after the person was told why, when there is no connection or the report cannot run.
OSTRIVO_INTEGRATIONS_EXPORT bool RunExceptionReport(const TExceptionReportRequest& request, TDatabase* database = nullptr);

// Installs RunExceptionReport as the exception viewer's runner.
OSTRIVO_INTEGRATIONS_EXPORT void InstallExceptionReportRunner();
