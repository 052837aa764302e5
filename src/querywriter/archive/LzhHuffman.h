#pragma once
// Canonical Huffman codes of the lh5 method: lengths of at most 16 bits, codes handed out by length
// and then by symbol; the decoding side looks codes up by their first bits and walks on for longer ones.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/archive/LzhStreams.h"

#include <cstdint>
#include <vector>

namespace lzh {

inline constexpr int kMaxCodeLength = 16;
inline constexpr int kLiteralSymbols = 510;   // 0-255 bytes, 256-509 match lengths 3-256
inline constexpr int kPositionSymbols = 14;
inline constexpr int kTemporarySymbols = 19;

// Lengths for the frequencies, none longer than 16 and filling the code space exactly. With fewer than
// two used symbols all lengths are 0 and `single` names the one used (0 when none is).
OSTRIVO_QUERYWRITER_EXPORT std::vector<std::uint8_t> CodeLengths(const std::vector<std::uint32_t>& frequencies, int& single, int& used);

// The codes of the lengths (right-aligned, length bits each).
OSTRIVO_QUERYWRITER_EXPORT std::vector<std::uint16_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths);

class OSTRIVO_QUERYWRITER_EXPORT TDecodeTable {
public:
    // Builds from the lengths; raises ELZHBADDECODETABLE when they do not fill the code space exactly.
    void Build(const std::vector<std::uint8_t>& lengths, int lookupBits);
    // A table whose one symbol is decoded without reading any bits.
    void SetSingle(int symbol);
    int Decode(TBitReader& bits) const;
    const std::vector<std::uint8_t>& Lengths() const { return lengths_; }

private:
    std::vector<std::uint8_t> lengths_;
    int lookupBits_ = 0;
    int single_ = -1;
    std::vector<std::int16_t> lookup_;             // symbol of a short code, -1 for longer ones
    std::uint32_t first_[kMaxCodeLength + 2]{};    // first code of each length, left-aligned at its length
    int count_[kMaxCodeLength + 2]{};
    int offset_[kMaxCodeLength + 2]{};
    std::vector<std::int16_t> sorted_;             // symbols by length, then by value
};

}  // namespace lzh
