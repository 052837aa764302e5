/*
 * Puts five set-up screens into the form registry by class, so InstallChargeSetupScreens must have
 * run before one of them can be opened through that registry.
 */
#include "entry/setup/charges/ChargeSetupInstall.h"

#include "entry/setup/charges/ChargeEditChoiceForm.h"
#include "entry/setup/charges/ChargeEditForm.h"
#include "entry/setup/charges/ChargePropertyManagerDlg.h"
#include "entry/setup/charges/ManageChargeAmountsDlg.h"
#include "entry/setup/charges/StandardChargeForm.h"
#include "framework/registry/FormClassRegistry.h"

void InstallChargeSetupScreens() {
    RegisterFormClass<TChargeEditForm>();
    RegisterFormClass<TStandardChargeForm>();
    RegisterFormClass<TManageChargeAmountsDlg>();
    RegisterFormClass<TChargePropertyManagerDlg>();
    RegisterFormClass<TChargeEditChoiceForm>();
}
