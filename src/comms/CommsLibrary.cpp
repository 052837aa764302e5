#include "comms/CommsLibrary.h"

#include "comms/forms/CustOVAutoEmail.h"
#include "framework/registry/FormClassRegistry.h"

void InstallCommsLibrary() {
    // The option screen's "Auto E-mail Options" "Configure" opens it by this name.
    RegisterFormClass<TCustomOVAutoEmailForm>();
}
