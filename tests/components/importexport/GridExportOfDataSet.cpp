#include "GridExportOfDataSet.h"

#include "framework/genutil/GenUtilPrinting.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QTableView>

void ExportGridOfDataSet(TDataSet& data, const QString& fileName) {
    TDataSource source(&data);
    TDataSetModel model;
    model.SetDataSource(&source);
    QTableView view;
    view.setModel(&model);
    TScreenPrintHooks hooks;
    hooks.ChooseExportFile = [&](QWidget*, const QString&) { return fileName; };
    SetScreenPrintHooks(hooks);
    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrOk);
    {
        TGenUtilsPrinting printing;
        printing.ExportTable(&view, QString());
    }
    SetScreenPrintHooks({});
}
