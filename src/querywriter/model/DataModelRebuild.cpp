/*
 * Builds a new model in memory from the database and writes it to a file only when at least one
 * table was loaded. The main window's settings choose the tables and the error display, and
 * progress goes to an optional window and an optional event. Failures leave as EmpqError.
 */
#include "querywriter/model/DataModelRebuild.h"

#include "querywriter/builder/tvnDataModelHelper.h"

#include "components/progress/tvnProgressForm.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDESession.h"
#include "db/connection/ProgramDatabaseName.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QDir>
#include <QFileInfo>

QStringList DataModelExcludeList() { return MainDataModelHelper().ExcludeList; }

void RebuildApplicationDataModel(const QString& databaseName, const QString& dataModelFile, bool quiet) {
    std::unique_ptr<TfrmProgress> progress;
    if (!quiet) {
        progress = std::make_unique<TfrmProgress>();
        progress->setWindowTitle(QStringLiteral("Updating Quick Report Data Model..."));
        progress->SetMax(100);
        progress->show();
    }
    TmpqDataModel model;
    // Must come before the load: it sets the quoting that reading columns may use, and these
    // settings are saved with the model.
    model.SetDatabaseType(mpqInterBase);
    if (TDatabase* database = Session().FindDatabase(databaseName))
        model.EngineVersion = database->FBVersion();
    // The main window's settings decide what the model holds.
    const TtvnDataModelHelper& settings = MainDataModelHelper();
    const bool loaded = model.AutoLoad(databaseName, settings.ShowSystemTables, settings.ShowErrors, settings.ExcludeList,
                                       [&](int percent) {
                                           // The window is absent in a quiet run, but the
                                           // settings' event is still told the percentage.
                                           if (progress)
                                               progress->SetPosition(percent);
                                           if (settings.ProgressEvent)
                                               settings.ProgressEvent(percent);
                                       });
    // Closes the window before an error can be raised below.
    progress.reset();
    if (!loaded)
        throw EmpqError(QStringLiteral("Error: The data model was not updated: no table could be loaded"));
    // Saving does not create folders, so the target folder has to exist first.
    QDir().mkpath(QFileInfo(dataModelFile).absolutePath());
    if (!model.SaveToFile(dataModelFile))
        throw EmpqError(QStringLiteral("Error: Cannot write the data model file ") + dataModelFile);
}

void TQueryWriterReportWriter::RebuildDataModel(const QString& dataModelFile) {
    RebuildApplicationDataModel(ProgramDatabaseName(), dataModelFile);
}
