#pragma once
// The encoding side of the lh5 coder.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/archive/LzhStreams.h"

namespace lzh {
// Encodes everything the reader gives; an empty input writes nothing.
OSTRIVO_QUERYWRITER_EXPORT void Encode(TChunkReader& in, TBitWriter& bits);
}  // namespace lzh
