#include "referral/ReferralLibrary.h"

void InstallReferralLibrary() {}
