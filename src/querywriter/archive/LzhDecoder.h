#pragma once
// The decoding side of the lh5 coder.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/archive/LzhStreams.h"

namespace lzh {
// Decodes until `outCount` bytes are written; raises ELZHBADDECODETABLE on a broken stream.
OSTRIVO_QUERYWRITER_EXPORT void Decode(TBitReader& bits, TByteWriter& out, qint64 outCount);
}  // namespace lzh
