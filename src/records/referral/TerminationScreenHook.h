#pragma once
// The termination dialog lives in the referral library, above this one: that library installs how the
// member screen's "Terminate" opens it for an employment (true when the employment was ended).
#include "records/RecordsExport.h"

#include <QString>
#include <functional>

using TTerminationScreen = std::function<bool(int memberTableID, int employmentHistoryID, const QString& fullName)>;

OSTRIVO_RECORDS_EXPORT void InstallTerminationScreen(TTerminationScreen open);
OSTRIVO_RECORDS_EXPORT const TTerminationScreen& TerminationScreen();
