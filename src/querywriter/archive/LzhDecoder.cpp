// The decoding side of the coder: block headers with their three code tables, then literals and
// matches copied through an 8192-byte circular window that starts filled with blanks.
#include "querywriter/archive/LzhDecoder.h"

#include "querywriter/archive/LzhHuffman.h"
#include "querywriter/archive/MrwArchiveErrors.h"

#include <array>

namespace lzh {

namespace {

constexpr int kWindowSize = 8192;
// A valid stream is read at most a few bytes past its end (the look-ahead of the bit reader).
constexpr int kMaxOverrun = 16;

[[noreturn]] void BadTable() { throw ELZHBADDECODETABLE(QStringLiteral("Bad decode table in archive!")); }

class TDecoder {
public:
    explicit TDecoder(TBitReader& bits) : bits_(bits) {}

    // Reads a count and then the code lengths of one table. A count of 0 is followed by a symbol
    // number instead, and the table then yields that symbol without using any bits.
    void ReadTemporaryOrPositionLengths(TDecodeTable& table, int symbols, int countBits, int special) {
        const int n = static_cast<int>(bits_.Get(countBits));
        if (n == 0) {
            const int only = static_cast<int>(bits_.Get(countBits));
            if (only >= symbols) BadTable();
            table.SetSingle(only);
            return;
        }
        if (n > symbols) BadTable();
        std::vector<std::uint8_t> lengths(static_cast<std::size_t>(symbols), 0);
        int i = 0;
        while (i < n) {
            const std::uint32_t peek = bits_.Peek16();
            int length = static_cast<int>(peek >> 13);
            // The value 7 goes on in unary, one more for each 1 bit up to a closing 0: 1110 is 7
            // and 111110 is 9. The closing 0 is skipped as well, which makes length - 3 bits in
            // all.
            if (length == 7) {
                for (std::uint32_t mask = 1u << 12; mask & peek; mask >>= 1) ++length;
                if (length > kMaxCodeLength) BadTable();
            }
            bits_.Skip(length < 7 ? 3 : length - 3);
            lengths[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(length);
            // After this many lengths a two-bit count of zero lengths follows. The position table
            // passes -1, which i cannot equal.
            if (i == special) {
                int zeros = static_cast<int>(bits_.Get(2));
                while (zeros-- > 0 && i < symbols) lengths[static_cast<std::size_t>(i++)] = 0;
            }
        }
        table.Build(lengths, 8);
    }

    void ReadLiteralLengths() {
        const int n = static_cast<int>(bits_.Get(9));
        if (n == 0) {
            const int only = static_cast<int>(bits_.Get(9));
            if (only >= kLiteralSymbols) BadTable();
            literal_.SetSingle(only);
            return;
        }
        if (n > kLiteralSymbols) BadTable();
        std::vector<std::uint8_t> lengths(kLiteralSymbols, 0);
        int i = 0;
        while (i < n) {
            // Symbols 0 to 2 are runs of 1, 3 to 18 and 20 or more zeros; a higher symbol is a
            // length plus 2. This needs the temporary table of the same block, so that one is read
            // first.
            const int t = temporary_.Decode(bits_);
            if (t <= 2) {
                const int zeros = t == 0 ? 1 : t == 1 ? static_cast<int>(bits_.Get(4)) + 3 : static_cast<int>(bits_.Get(9)) + 20;
                if (i + zeros > kLiteralSymbols) BadTable();
                i += zeros;
            } else {
                lengths[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(t - 2);
            }
        }
        literal_.Build(lengths, 12);
    }

    void ReadBlockHeader() {
        blockRemaining_ = bits_.Get(16);
        ReadTemporaryOrPositionLengths(temporary_, kTemporarySymbols, 5, 3);
        ReadLiteralLengths();
        ReadTemporaryOrPositionLengths(position_, kPositionSymbols, 4, -1);
    }

    void Run(TByteWriter& out, qint64 outCount) {
        std::array<std::uint8_t, kWindowSize> window;
        window.fill(0x20);
        unsigned at = 0;
        qint64 produced = 0;
        // Counts bytes past outCount but does not write them, so a last match that reaches too far
        // is cut at the wanted size.
        auto putByte = [&](std::uint8_t byte) {
            window[at] = byte;
            at = (at + 1) & (kWindowSize - 1);
            if (produced++ < outCount) out.Put(byte);
        };
        while (produced < outCount) {
            // A loop, because a header may announce an empty block. The reader supplies zeros
            // after its end, so without the overrun check a cut-off stream could keep giving empty
            // blocks.
            while (blockRemaining_ == 0) {
                if (bits_.Overrun() > kMaxOverrun) BadTable();
                ReadBlockHeader();
            }
            --blockRemaining_;
            const int symbol = literal_.Decode(bits_);
            if (bits_.Overrun() > kMaxOverrun) BadTable();
            if (symbol < 256) {
                putByte(static_cast<std::uint8_t>(symbol));
                continue;
            }
            const int length = symbol - 253;
            const int j = position_.Decode(bits_);
            // The symbol gives the top bit and the extra bits the rest: j = 4 with extra bits 101
            // is 8 + 5 = 13. The stored value is one less than the real distance, so the copy
            // starts 14 bytes back.
            const unsigned distance = j == 0 ? 0u : (1u << (j - 1)) + bits_.Get(j - 1);
            unsigned from = (at - distance - 1) & (kWindowSize - 1);
            // Goes byte by byte because source and target may overlap: a stored distance of 0 with
            // length 5 repeats the last byte five times.
            for (int k = 0; k < length; ++k) {
                putByte(window[from]);
                from = (from + 1) & (kWindowSize - 1);
            }
        }
    }

private:
    TBitReader& bits_;
    TDecodeTable temporary_;
    TDecodeTable literal_;
    TDecodeTable position_;
    std::uint32_t blockRemaining_ = 0;
};

}  // namespace

void Decode(TBitReader& bits, TByteWriter& out, qint64 outCount) {
    TDecoder decoder(bits);
    decoder.Run(out, outCount);
}

}  // namespace lzh
