/*
 * Puts the data set behind a model and a table view, then runs the framework's export on that view
 * without a user. A replaced hook supplies the file name, and a queued answer closes the message.
 * The hooks are process-wide, so the installed ones are put back on return.
 */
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
    // The component library installed its hooks when it loaded; only the file choice is the test's.
    const TScreenPrintHooks installed = ScreenPrintHooks();
    TScreenPrintHooks hooks = installed;
    hooks.ChooseExportFile = [&](QWidget*, const QString&) { return fileName; };
    SetScreenPrintHooks(hooks);
    // Restoring in a destructor covers an export that throws too. Otherwise the hook would stay
    // installed with a reference to a `fileName` that is gone.
    struct Restore {
        const TScreenPrintHooks& hooks;
        ~Restore() { SetScreenPrintHooks(hooks); }
    } restore{installed};
    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrOk);
    {
        TGenUtilsPrinting printing;
        printing.ExportTable(&view, QString());
    }
}
