#pragma once
// The termination dialog and the new-dispatch screen live in the referral library, above this one:
// that library installs how the member screen's "Terminate" opens the dialog for an employment (true
// when the employment was ended) and how its replicate-last-job opens the new-dispatch screen.
#include "records/RecordsExport.h"

#include <QDate>
#include <QString>
#include <functional>

using TTerminationScreen = std::function<bool(int memberTableID, int employmentHistoryID, const QString& fullName)>;

OSTRIVO_RECORDS_EXPORT void InstallTerminationScreen(TTerminationScreen open);
OSTRIVO_RECORDS_EXPORT const TTerminationScreen& TerminationScreen();

// The new-dispatch screen (an employment recorded by hand, copying `copiedHistoryID` when not 0),
// also installed by the referral library; true when a row was written.
using TNewDispatchScreen = std::function<bool(int memberTableID, int copiedHistoryID, const QDate& startDate)>;
OSTRIVO_RECORDS_EXPORT void InstallNewDispatchScreen(TNewDispatchScreen open);
OSTRIVO_RECORDS_EXPORT const TNewDispatchScreen& NewDispatchScreen();

// The re-sign dialog and the status change dialog, also installed by the referral library; true when
// something was written.
using TMemberScreen = std::function<bool(int memberTableID)>;
OSTRIVO_RECORDS_EXPORT void InstallResignScreen(TMemberScreen open);
OSTRIVO_RECORDS_EXPORT const TMemberScreen& ResignScreen();
OSTRIVO_RECORDS_EXPORT void InstallStatusChangeScreen(TMemberScreen open);
OSTRIVO_RECORDS_EXPORT const TMemberScreen& StatusChangeScreen();
