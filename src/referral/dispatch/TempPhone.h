#pragma once
// "Add Temp Phone#" of the dispatch board: the applicant's temporary phone number
// (JOB_APPLICANT.TEMP_PHONE). A number longer than the column's 20 characters is refused with a
// word, and nothing is written.
#include "referral/ReferralExport.h"

#include <QString>

class TDatabase;

inline constexpr int kTempPhoneLength = 20;

// The refusal of a number that does not fit; empty when it fits.
OSTRIVO_REFERRAL_EXPORT QString TempPhoneProblem(const QString& phone);
// Writes the number (trimmed) for the member in one transaction; raises EDatabaseError with
// TempPhoneProblem's text for a number that does not fit.
OSTRIVO_REFERRAL_EXPORT void SetTempPhone(TDatabase& database, int memberTableID, const QString& phone);
