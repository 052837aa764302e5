#include "referral/ReferralLibrary.h"

#include "framework/registry/FormClassRegistry.h"
#include "referral/registration/RegisterForm.h"

void InstallReferralLibrary() { RegisterFormClass<TRegisterForm>(); }
