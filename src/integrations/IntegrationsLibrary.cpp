#include "integrations/IntegrationsLibrary.h"

#include "activities/verify/BatchAddressCorrector.h"
#include "framework/options/OptionLookup.h"
#include "integrations/address/BatchCorrectorAdapter.h"
#include "integrations/address/tvnAddressCorrector.h"
#include "integrations/imports/screen/OVImport.h"
#include "framework/registry/FormClassRegistry.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/entry/AddressCorrector.h"
#include "shell/options/OptionAccessor.h"

void InstallIntegrationsLibrary() {
    // The record screens' corrector, configured from the options (pass phrase, district service);
    // its messages are shown to the person at the screen.
    SetAddressCorrectorFactory([](TDataSource* source) -> std::unique_ptr<ItvnAddressCorrector> {
        auto corrector = std::make_unique<TtvnAddressCorrector>(source);
        corrector->ShowMessage = [](const QString& message) { MessageDlg(message, mtError, mbOK); };
        if (GlobalOptionForm())
            SetupAddressCorrector(static_cast<TtvnAddressCorrectorSetup&>(*corrector));
        return corrector;
    });
    // The batch address and district verification's corrector; the run configures it itself.
    activities::SetBatchAddressCorrectorFactory([] { return NewBatchAddressCorrector(); });
    // The imports' screens.
    RegisterFormClass<TCustomOVImportForm>();
    RegisterFormClass<TOVImportForm>();
}
