#include "components/ComponentLibrary.h"

#include "components/entry/LookupEntry.h"
#include "components/filter/tvnFilterNavigatorServices.h"
#include "components/printing/ComponentPrintHooks.h"
#include "components/reconcile/ConcurrencyErrorForm.h"
#include "components/reconcile/tvnDefaultReconcileError.h"
#include "framework/FrameworkLibrary.h"
#include "framework/registry/FormClassRegistry.h"

// The batch-process and web-service toolkit.
#include "components/utilities/OptionStoreServices.h"

void InstallComponentLibrary() {
    InstallFrameworkLibrary();
    InstallComponentPrintHooks();
    InstallNavigatorFilterServices();
    InstallDefaultReconcileErrorForm();
    InstallConcurrencyErrorForm();
    RegisterFormClass<TLookupEntryForm>();

    // The folder and host tests of the option store's folder options.
    InstallOptionStoreServices();
}
