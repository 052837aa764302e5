#include "components/ComponentLibrary.h"

#include "components/controls/tvnDBMemo.h"
#include "components/edits/DBPictureEdit.h"
#include "components/entry/LookupEntry.h"
#include "components/filter/tvnFilterNavigatorServices.h"
#include "components/printing/ComponentPrintHooks.h"
#include "components/reconcile/ConcurrencyErrorForm.h"
#include "components/reconcile/tvnDefaultReconcileError.h"
#include "components/search/SearchFormReg.h"
#include "framework/FrameworkLibrary.h"
#include "framework/controls/DataAwareBinding.h"
#include "components/utilities/OptionStoreServices.h"
#include "framework/registry/FormClassRegistry.h"

namespace {

// The library's own data-aware edits and memos, for the framework's labels, diagnostics and menus.
void RegisterComponentDataBindings() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterDataBindingReader([](const QObject* control, TDataBinding& binding) {
        if (auto* edit = dynamic_cast<const TDBPictureEdit*>(control)) {
            binding.dataSource = edit->DataSource();
            binding.dataField = edit->DataField();
            return true;
        }
        if (auto* memo = dynamic_cast<const TtvnDBMemo*>(control)) {
            binding.dataSource = memo->DataSource();
            binding.dataField = memo->DataField();
            return true;
        }
        return false;
    });
}

}  // namespace

void InstallComponentLibrary() {
    InstallFrameworkLibrary();
    RegisterComponentDataBindings();
    InstallComponentPrintHooks();
    InstallNavigatorFilterServices();
    InstallDefaultReconcileErrorForm();
    InstallConcurrencyErrorForm();
    RegisterFormClass<TLookupEntryForm>();
    RegisterSharedSearchForms();

    // The folder and host tests of the option store's folder options.
    InstallOptionStoreServices();
}
