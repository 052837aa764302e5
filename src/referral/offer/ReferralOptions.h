#pragma once
// The referral options as the option screen has them: the value in force, or the catalogue's
// factory default while none is set (the shell's own store knows only its own options' defaults).
#include "referral/ReferralExport.h"

#include <QString>

class TShellOptions;

OSTRIVO_REFERRAL_EXPORT QString ReferralOption(TShellOptions& options, const QString& name);
// The value's first letter is T, t, Y or y.
OSTRIVO_REFERRAL_EXPORT bool ReferralOptionOn(TShellOptions& options, const QString& name);
// 0 when the value is not a number.
OSTRIVO_REFERRAL_EXPORT int ReferralOptionInt(TShellOptions& options, const QString& name);
