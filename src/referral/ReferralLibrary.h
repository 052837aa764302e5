#pragma once
// The referral library: registration on the out-of-work books and the employers' job requests.
#include "referral/ReferralExport.h"
OSTRIVO_REFERRAL_EXPORT void InstallReferralLibrary();
