#include "querywriter/QueryWriterLibrary.h"

#include "querywriter/builder/QueryBuilderEngine.h"
#include "querywriter/model/DataModelRebuild.h"
#include "querywriter/vocabulary/WordLists.h"

void InstallQueryWriterLibrary() {
    static TQueryWriterReportWriter writer;
    SetReportWriter(&writer);
    // Every screen's query builder works through the writer.
    InstallQueryBuilderEngine();
    // The generator's keyword list is built once, at start.
    Keywords();
}
