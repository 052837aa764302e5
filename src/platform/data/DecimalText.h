#pragma once
// Decimal text to a scaled integer, exactly: "-12.345" with 2 decimals gives -1235. The one reader of
// decimal digits under the money type and the database driver's exact numerics, so that both round
// alike: half away from zero on the first digit beyond `decimals`, the later ones ignored.
#include "platform/PlatformExport.h"

#include <QStringView>
#include <cstdint>

enum class TDecimalTextResult { Ok, NotANumber, Overflow };

struct OSTRIVO_PLATFORM_EXPORT TDecimalTextRules {
    // Commas between the digits before the point are passed over ("1,234.50").
    bool groupingCommas = false;
};

// Reads an optional sign, digits (ASCII) and at most one point, blanks around allowed; `out` is the
// value times 10^decimals (0 <= decimals <= 18). Nothing else is a number: no exponent, no currency
// sign, no digit at all. Overflow when the scaled value does not fit in 64 bits.
OSTRIVO_PLATFORM_EXPORT TDecimalTextResult ParseDecimalText(QStringView text, int decimals, int64_t& out, TDecimalTextRules rules = {});
