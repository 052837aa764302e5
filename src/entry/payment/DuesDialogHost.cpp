/*
 * Puts the dues engine's questions, notes and charge-items window on screen as modal dialogs.
 */
#include "entry/payment/DuesDialogHost.h"

#include "components/dialogs/DetailEditForm.h"
#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "db/datasets/tvnDataSource.h"
#include "dues/activity/DuesQuestionStyle.h"
#include "platform/data/ClientDataSet.h"

bool TDuesDialogHost::Confirm(TDuesQuestion question, const QString& text) { return ConfirmByDialog(question, text); }

void TDuesDialogHost::Tell(TDuesNote kind, const QString& text) { TellByDialog(kind, text); }

// The window works directly on the caller's dataset, so posted edits stay in it whatever the
// answer; true means only that the window closed with mrOk.
bool TDuesDialogHost::ShowChargeItems(TClientDataSet& items, bool editable) {
    TDetailEditForm window;
    window.DetailSource().SetDataSet(&items);
    if (editable) {
        // Editing allows changing and deleting rows, but the navigator offers no insert button.
        window.DetailNavigator()->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast, nbDelete, nbEdit, nbPost, nbCancel});
        window.DetailGrid()->SetReadOnly(false);
    } else {
        window.DetailNavigator()->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast});
        window.DetailGrid()->SetReadOnly(true);
    }
    window.setWindowTitle(QStringLiteral("View Charge Details"));
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.resize(450, 250);
    // Declared after window, so it runs first on leaving, even by an exception, and unlinks the
    // caller's dataset before the window is destroyed.
    struct Detach {
        TDetailEditForm& window;
        ~Detach() { window.DetailSource().SetDataSet(nullptr); }
    } detach{window};
    const TModalResult result = ShowChargeItemsWindow ? ShowChargeItemsWindow(window) : window.ShowModal();
    return result == mrOk;
}
