#include "querywriter/QueryWriterLibrary.h"

#include "querywriter/builder/QueryBuilderEngine.h"
#include "querywriter/designer/MpqValueEditor.h"
#include "querywriter/model/DataModelRebuild.h"
#include "querywriter/report/ReportRegistrations.h"
#include "querywriter/viewer/ViewerReportWriter.h"

void InstallQueryWriterLibrary() {
    static TViewerReportWriter writer;
    SetReportWriter(&writer);
    // Every screen's query builder works through the writer.
    InstallQueryBuilderEngine();
    // The stored classes, the keyword list and the report words, once, at start.
    StartQueryWriter();
    // The designer's floating property window.
    InstallMpqValueEditor();
}
