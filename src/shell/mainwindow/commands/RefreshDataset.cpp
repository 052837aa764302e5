#include "shell/mainwindow/commands/RefreshDataset.h"

#include "db/datasets/tvnParmDataset.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/dialogs/MessageDialogs.h"

#include <exception>

bool RefreshDataset(TDataSet* dataSet, bool showExceptions) {
    if (!dataSet)
        return false;
    try {
        if (dynamic_cast<TtvnParmDataset*>(dataSet)) {
            dataSet->Close();
            dataSet->Open();
            return true;
        }
        if (auto* batch = dynamic_cast<TtvnBatchSQLDataset*>(dataSet)) {
            if (batch->ChangeCount() > 0 || batch->IsEditing()) {
                if (showExceptions)
                    MessageDlg(QStringLiteral("Cancel or Save changes before Refresh"), mtError, TMsgDlgButtons(mbOK));
                return false;
            }
        }
        dataSet->Refresh();
        return true;
    } catch (const std::exception& e) {
        if (showExceptions)
            MessageDlg(QStringLiteral("Refresh not available.\n\r\n\r") + QString::fromUtf8(e.what()), mtError,
                       TMsgDlgButtons(mbOK));
        return false;
    }
}
