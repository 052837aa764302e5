#pragma once
// The local unions whose offices keep their own variant of an activity rule, by their number (option
// "LocalNumber"), and the other fixed codes of the activity rules.
#include <QString>

// Initiation dates are the first of the month; an "FP" type moves it to the month before.
inline constexpr const char* kLocalFirstOfMonthInitiation = "0018";
// Offers the member type "ASSOC" in the international-office field change.
inline constexpr const char* kLocalWithAssociateType = "0048";
// Pre-initiates applicants as type "A" (all others as "BA").
inline constexpr const char* kLocalPreInitiatesAsA = "0134";
// May take a payment with a transfer out.
inline constexpr const char* kLocalPaysWithTransferOut = "1186";
// Asks no organizing questions of new members.
inline constexpr const char* kLocalWithoutOrganizing = "1245";

// The old local numbers the international office gives members coming back from PWC and pension.
inline constexpr const char* kOldLocalOfPWC = "9999";
inline constexpr const char* kOldLocalOfPension = "9998";

// Text padded on the left with "0" to four characters (a local union number); empty stays empty.
inline QString PadLocalNumber(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? t : t.rightJustified(4, u'0');
}
