#pragma once
// The application's data model rebuilt from its database: every table but the excluded ones, saved
// as the model file the query writer reads ("DataModel.txt" in the report template folder).
#include "querywriter/QuerywriterExport.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QStringList>

// The tables the application's model leaves out.
OSTRIVO_QUERYWRITER_EXPORT QStringList DataModelExcludeList();

// Loads the model of the named connection (with a progress window unless `quiet`) and saves it to
// the file; raises EmpqError when nothing was loaded or the file cannot be written.
OSTRIVO_QUERYWRITER_EXPORT void RebuildApplicationDataModel(const QString& databaseName, const QString& dataModelFile,
                                                            bool quiet = false);

// What the query writer does for the main window; the rest still says it is not in this build.
class OSTRIVO_QUERYWRITER_EXPORT TQueryWriterReportWriter : public TReportWriter {
public:
    void RebuildDataModel(const QString& dataModelFile) override;
};
