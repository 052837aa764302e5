#pragma once
// Conversion between QVariant values and Firebird's message buffers, by the message's own field types.
#include "db/fb/FbCore.h"
#include <QVariant>

namespace ostrivo::fb {

struct BlobContext {
    Firebird::IAttachment* attachment = nullptr;
    Firebird::ITransaction* transaction = nullptr;
};

// Writes `value` (invalid = NULL) into its slot of `buffer`. Text longer than a VARCHAR slot returns
// false with the bytes it needs in `neededBytes`, so the caller can widen the message and retry; the
// server then judges the length against the column. Throws FbError on a value of the wrong kind.
bool EncodeValue(const FieldSlot& slot, const QVariant& value, unsigned char* buffer, const BlobContext& blobs,
                 unsigned& neededBytes);

// Reads a slot of `buffer` into `out` (invalid for NULL). Blobs are read whole.
void DecodeValue(const FieldSlot& slot, const unsigned char* buffer, const BlobContext& blobs, bool trimFixedChar,
                 QVariant& out);

// Exposed for tests of the rounding rules.
// Scaled integer (value * 10^scale) to ten-thousandths; beyond four decimals rounds half to even.
bool ScaledToTicks(int64_t value, int scale, int64_t& ticks);
// Decimal text to an integer with `decimals` places, rounding half away from zero.
bool ParseDecimal(QStringView text, int decimals, int64_t& out);

}  // namespace ostrivo::fb
