#pragma once
// The program's host of the dues engine: its questions and messages as message dialogs, and the
// charge-items window.
#include "entry/EntryExport.h"
#include "dues/activity/DuesActivityHost.h"
#include "platform/dialogs/ModalResult.h"

#include <functional>

class TDetailEditForm;

class OSTRIVO_ENTRY_EXPORT TDuesDialogHost : public IDuesActivityHost {
public:
    bool Confirm(TDuesQuestion question, const QString& text) override;
    void Tell(TDuesNote kind, const QString& text) override;
    bool ShowChargeItems(TClientDataSet& items, bool editable) override;

    // Shows the prepared charge-items window modally and answers its modal result (replaceable for
    // tests).
    std::function<TModalResult(TDetailEditForm& window)> ShowChargeItemsWindow;
};
