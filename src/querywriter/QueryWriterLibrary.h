#pragma once
// The query and report writer library: the query engine, its documents and the report pages, installed for the screens that run queries and reports.
#include "querywriter/QueryWriterExport.h"
OSTRIVO_QUERYWRITER_EXPORT void InstallQueryWriterLibrary();
