#pragma once
// The settings by which a data model is rebuilt from the database: which model, on which connection,
// which tables to leave out and whom to tell about progress. The main window keeps one and reads it
// when the person asks to recreate or refresh the data model.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/builder/DataModelLink.h"
#include "querywriter/model/Model.h"

#include <QString>
#include <QStringList>

class OSTRIVO_QUERYWRITER_EXPORT TtvnDataModelHelper {
public:
    // Not owned; null again once that model is freed.
    TmpqDataModel* DataModel() const { return dataModel_.Get(); }
    void SetDataModel(TmpqDataModel* model) { dataModel_.Set(model); }
    QString DatabaseName;
    // Table names left out of the model.
    QStringList ExcludeList;
    bool ShowSystemTables = false;
    bool ShowErrors = true;
    // Called with a percentage while the model loads.
    TmpqAutoLoadEvent ProgressEvent;

private:
    TDataModelLink dataModel_;
};

// The main window's helper: the program's database, its tables but "TVN_Role_Data" and "WEB_USER",
// no system tables. Its DataModel is the main window's model once one is loaded (none before), and
// the query builders of the screens fall back on it.
OSTRIVO_QUERYWRITER_EXPORT TtvnDataModelHelper& MainDataModelHelper();
