#pragma once
// Conversion between QVariant values and Firebird's message buffers, by the message's own field types.
#include "db/fb/FbCore.h"
#include <QVariant>

struct TRowCell;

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

// The same slot as a row cell (RowCell.h): numbers, dates and times typed, text of one byte per
// character pointing into `buffer` (valid until the buffer is filled again). Any other value (a blob,
// text with other characters) is decoded by DecodeValue into `spill`, which the cell then points to.
// RowCellValue of the cell equals what DecodeValue gives.
void DecodeCell(const FieldSlot& slot, const unsigned char* buffer, const BlobContext& blobs, bool trimFixedChar,
                TRowCell& out, QVariant& spill);

// Exposed for tests of the rounding rules.
// Scaled integer (value * 10^scale) to ten-thousandths; beyond four decimals rounds half to even.
bool ScaledToTicks(int64_t value, int scale, int64_t& ticks);
// Decimal text to an integer with `decimals` places, rounding half away from zero.
bool ParseDecimal(QStringView text, int decimals, int64_t& out);

}  // namespace ostrivo::fb
