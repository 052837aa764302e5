#include "querywriter/QueryWriterLibrary.h"

#include "querywriter/model/DataModelRebuild.h"
#include "querywriter/vocabulary/WordLists.h"

void InstallQueryWriterLibrary() {
    static TQueryWriterReportWriter writer;
    SetReportWriter(&writer);
    // The generator's keyword list is built once, at start.
    Keywords();
}
