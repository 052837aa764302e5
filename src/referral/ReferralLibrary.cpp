#include "referral/ReferralLibrary.h"

#include "framework/registry/FormClassRegistry.h"
#include "records/referral/RegistrationScreenHook.h"
#include "referral/registration/RegisterForm.h"

// The dispatch board and its offers.
#include "referral/dispatch/RegistOffer.h"

void InstallReferralLibrary() {
    RegisterFormClass<TRegisterForm>();
    InstallRegistrationScreen([](int memberTableID) { return TRegisterForm::Run(memberTableID); });

    // The dispatch board and its offers.
    RegisterFormClass<TRegListOfferForm>();
}
