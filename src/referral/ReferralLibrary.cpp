#include "referral/ReferralLibrary.h"

#include "framework/registry/FormClassRegistry.h"
#include "records/referral/RegistrationScreenHook.h"
#include "referral/registration/RegisterForm.h"
#include "referral/requests/Request.h"

void InstallReferralLibrary() {
    RegisterFormClass<TRegisterForm>();
    InstallRegistrationScreen([](int memberTableID) { return TRegisterForm::Run(memberTableID); });

    // The job request screen.
    RegisterFormClass<TRequestForm>();
    RegisterRequestFieldReader();
}
