#include "querywriter/QueryWriterLibrary.h"

#include "querywriter/model/DataModelRebuild.h"
#include "querywriter/report/ReportRegistrations.h"

void InstallQueryWriterLibrary() {
    static TQueryWriterReportWriter writer;
    SetReportWriter(&writer);
    // The stored classes, the keyword list and the report words, once, at start.
    StartQueryWriter();
}
