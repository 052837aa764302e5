#pragma once
// The registration screen lives in the referral library, above this one: that library installs how
// the member screen's "Add" opens it for a member (true when it was left with registrations saved).
#include "records/RecordsExport.h"

#include <functional>

OSTRIVO_RECORDS_EXPORT void InstallRegistrationScreen(std::function<bool(int memberTableID)> open);
OSTRIVO_RECORDS_EXPORT const std::function<bool(int memberTableID)>& RegistrationScreen();
