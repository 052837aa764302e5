#include "comms/CommsLibrary.h"

#include "comms/forms/CustOVAutoEmail.h"
#include "comms/forms/CustOVEmail.h"
#include "comms/letters/merge/MergeProcess.h"
#include "framework/registry/FormClassRegistry.h"

void InstallCommsLibrary() {
    // The option screen's "Auto E-mail Options" "Configure" opens it by this name.
    RegisterFormClass<TCustomOVAutoEmailForm>();
    // ... and "E-mail Options" "Configure" this one; the send routines make the leaf.
    RegisterFormClass<TCustOVEmailForm>();
    RegisterFormClass<TtvnEmailForm>();
    // The main window creates the one global merge form by this name.
    RegisterFormClass<TMergeProcessForm>();
}
