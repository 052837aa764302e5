#include "integrations/IntegrationsLibrary.h"

#include "activities/verify/BatchAddressCorrector.h"
#include "components/utilities/tvnQueryFactory.h"
#include "db/sql/tvnQueryComponent.h"
#include "framework/options/OptionLookup.h"
#include "framework/registry/FormClassRegistry.h"
#include "integrations/address/BatchCorrectorAdapter.h"
#include "integrations/address/tvnAddressCorrector.h"
#include "integrations/imports/districts/UpdateDistrict.h"
#include "integrations/imports/files/MapFileImport.h"
#include "integrations/imports/files/TableExportPrompts.h"
#include "integrations/imports/flex/CustFlexImport.h"
#include "integrations/imports/flex/CustManageFlexImport.h"
#include "integrations/imports/formstack/FormStack.h"
#include "integrations/imports/wizard/CustImportMemberDataWizard.h"
#include "integrations/imports/screen/OVImport.h"
#include "integrations/imports/viewer/ExceptionReportRunner.h"
#include "integrations/portal/PortalLibrary.h"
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
    // The imports from files and the table export the main window's menus reach.
    InstallTextFileImport();
    // A run's exception reports preview through the report writer.
    InstallExceptionReportRunner();
    InstallTableDataExport();
    RegisterFormClass<TUpdateDistrictDlg>();
    RegisterFormClass<TFormStackForm>();
    RegisterFormClass<TFlexImportForm>();
    RegisterFormClass<TManageFlexImportForm>();
    RegisterFormClass<TImportWizardDlg>();
    // The program's query factory: a query with live results, which its caller points at a connection.
    SetQueryFactory([](QObject* owner) { return std::make_unique<TtvnQuery>(owner); });
    InstallPortal();
    // The imports' screens.
    RegisterFormClass<TCustomOVImportForm>();
    RegisterFormClass<TOVImportForm>();
}
