#pragma once
// Who hears that the request screen saved a request: the referral library installs the dispatch
// board's refresh mark here, so that the request screen needs nothing of the board itself.
#include "referral/ReferralExport.h"

#include <QString>
#include <functional>

// The book the saved request is on now, and the one it was on before the save (equal when unchanged).
using TRequestSavedHook = std::function<void(const QString& bookName, const QString& bookBefore)>;

// Replaces the hook (an empty one removes it).
OSTRIVO_REFERRAL_EXPORT void InstallRequestSavedHook(TRequestSavedHook hook);
// Runs the installed hook; nothing without one.
OSTRIVO_REFERRAL_EXPORT void NotifyRequestSaved(const QString& bookName, const QString& bookBefore);
