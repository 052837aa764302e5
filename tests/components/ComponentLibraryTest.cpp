// The component library's one installation call (made by this executable's main, as by the
// program's): every handler it owes the layers below is in place, and a second call leaves the same
// ones in place.
#include "components/ComponentLibrary.h"

#include "components/controls/tvnDBMemo.h"
#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBNav.h"
#include "components/reconcile/ConcurrencyErrorForm.h"
#include "components/reconcile/tvnDefaultReconcileError.h"
#include "db/writing/ReconcileErrorDialogHook.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "framework/registry/FormClassRegistry.h"

#include <gtest/gtest.h>

TEST(ComponentLibrary, InstallsEveryHandlerOnceAndForAll) {
    // Run before and after the second installation. The casts check the concrete dialog classes,
    // so a different dialog in either place fails even though it is not null.
    auto check = [] {
        EXPECT_NE(dynamic_cast<TtvnDefaultReconcileErrorDialog*>(ReconcileErrorDialog()), nullptr);
        EXPECT_NE(dynamic_cast<TConcurrencyErrorFormDialog*>(ConcurrencyErrorDialog()), nullptr);
        EXPECT_TRUE(bool(TNavigatorFilterServices::CreateDialog));
        EXPECT_TRUE(bool(TNavigatorFilterServices::HasFilter));
        const TScreenPrintHooks hooks = ScreenPrintHooks();
        EXPECT_TRUE(bool(hooks.ComponentGridDataSource));
        EXPECT_TRUE(bool(hooks.PrintComponentGrid));
        EXPECT_TRUE(bool(hooks.PrintDataSource));
        EXPECT_TRUE(IsFormClassRegistered(QStringLiteral("TLookupEntryForm")));
        // Neither control has a data source; the field name alone must come back through the
        // binding reader. The same binding is read twice, so NOTES replacing CITY shows that the
        // second read really filled it.
        TDBPictureEdit edit;
        edit.SetDataField(QStringLiteral("CITY"));
        TtvnDBMemo memo;
        memo.SetDataField(QStringLiteral("NOTES"));
        TDataBinding binding;
        EXPECT_TRUE(ReadDataBinding(&edit, binding));
        EXPECT_EQ(binding.dataField, QStringLiteral("CITY"));
        EXPECT_TRUE(ReadDataBinding(&memo, binding));
        EXPECT_EQ(binding.dataField, QStringLiteral("NOTES"));
    };
    check();
    // Taken between the two checks because check() looks only at the class: a second installation
    // that built new dialogs of the same class would pass it and fail only on these pointers.
    TReconcileErrorDialog* reconcile = ReconcileErrorDialog();
    TConcurrencyErrorDialog* concurrency = ConcurrencyErrorDialog();
    InstallComponentLibrary();
    check();
    EXPECT_EQ(ReconcileErrorDialog(), reconcile);
    EXPECT_EQ(ConcurrencyErrorDialog(), concurrency);
}
