// The encoding side of the coder: longest earlier matches within the 8192-byte window found through
// hash chains, lazy by one position, gathered into blocks that each get Huffman codes of their own.
#include "querywriter/archive/LzhEncoder.h"

#include "querywriter/archive/LzhHuffman.h"

#include <array>
#include <vector>

namespace lzh {

namespace {

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 256;
constexpr qint64 kMaxDistance = 8191;  // the decoder's window holds 8192 bytes
constexpr int kRingSize = 32768;        // window behind the position plus read-ahead
constexpr int kRingMask = kRingSize - 1;
// A link is kept at its position modulo 8192 and overwritten 8192 positions later, so a candidate
// within kMaxDistance still has its own link.
constexpr int kChainSize = 8192;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 96;
// A block's symbols take a flag byte per group of eight, one byte per literal and three per match;
// the block goes out when a new group would start with this much in use.
constexpr int kBlockBytes = 16360;

struct TMatch {
    int length = 0;
    qint64 distance = 0;
};

struct TSymbol {
    std::uint16_t code;      // literal byte or 253 + match length
    std::uint16_t distance;  // match distance − 1
};

// The number of significant bits: 0 gives 0, 1 gives 1 and 13 (binary 1101) gives 4. The largest
// stored distance, 8190, gives 13, which is the last position symbol.
int PositionSymbol(unsigned distance) {
    int j = 0;
    while (distance) {
        ++j;
        distance >>= 1;
    }
    return j;
}

class TBlockWriter {
public:
    explicit TBlockWriter(TBitWriter& bits) : bits_(bits) {}

    void Add(TSymbol symbol) {
        if (symbols_.size() % 8 == 0) {
            // Checked only where a group starts, so a block may end slightly above the limit.
            // Literals alone close it after 1818 groups of 9 bytes (16362 in use), which makes
            // 14544 symbols and fits the 16-bit count of the header.
            if (bytesUsed_ >= kBlockBytes) Flush();
            ++bytesUsed_;
        }
        bytesUsed_ += symbol.code < 256 ? 1 : 3;
        symbols_.push_back(symbol);
    }

    // Counts the collected symbols, makes codes from the counts and writes the block in the order
    // ReadBlockHeader expects: symbol count, temporary, literal and position lengths, then the
    // symbols themselves.
    void Flush() {
        if (symbols_.empty()) return;
        std::vector<std::uint32_t> literalFreq(kLiteralSymbols, 0), positionFreq(kPositionSymbols, 0);
        for (const auto& s : symbols_) {
            ++literalFreq[s.code];
            if (s.code >= 256) ++positionFreq[static_cast<std::size_t>(PositionSymbol(s.distance))];
        }
        int literalSingle = 0, literalUsed = 0, positionSingle = 0, positionUsed = 0;
        const auto literalLengths = CodeLengths(literalFreq, literalSingle, literalUsed);
        const auto positionLengths = CodeLengths(positionFreq, positionSingle, positionUsed);

        bits_.Put(16, static_cast<std::uint32_t>(symbols_.size()));
        // With one literal symbol its number replaces the lengths, and its code takes no bits. The
        // temporary table has no use here, but the decoder still reads its two fields, so they are
        // written as zeros.
        if (literalUsed < 2) {
            bits_.Put(5, 0);
            bits_.Put(5, 0);
            bits_.Put(9, 0);
            bits_.Put(9, static_cast<std::uint32_t>(literalSingle));
        } else {
            WriteLiteralLengths(literalLengths);
        }
        // A block without matches comes here too and names position symbol 0.
        if (positionUsed < 2) {
            bits_.Put(4, 0);
            bits_.Put(4, static_cast<std::uint32_t>(positionSingle));
        } else {
            WriteLengths(positionLengths, 4, -1);
        }
        const auto literalCodes = CanonicalCodes(literalLengths);
        const auto positionCodes = CanonicalCodes(positionLengths);
        for (const auto& s : symbols_) {
            bits_.Put(literalLengths[s.code], literalCodes[s.code]);
            if (s.code < 256) continue;
            const int j = PositionSymbol(s.distance);
            bits_.Put(positionLengths[static_cast<std::size_t>(j)], positionCodes[static_cast<std::size_t>(j)]);
            // The position symbol already tells the highest set bit, so only the bits below it
            // follow: 13 is symbol 4 and then 101. Symbols 0 and 1 each stand for a single value
            // and need no more.
            if (j > 1) bits_.Put(j - 1, s.distance & ((1u << (j - 1)) - 1));
        }
        symbols_.clear();
        bytesUsed_ = 0;
    }

private:
    // The lengths of the temporary and position codes: 3 bits each, 7 and more as 7 plus unary.
    void WriteLengths(const std::vector<std::uint8_t>& lengths, int countBits, int special) {
        int n = static_cast<int>(lengths.size());
        while (n > 0 && lengths[static_cast<std::size_t>(n - 1)] == 0) --n;
        bits_.Put(countBits, static_cast<std::uint32_t>(n));
        int i = 0;
        while (i < n) {
            const int k = lengths[static_cast<std::size_t>(i++)];
            if (k <= 6)
                bits_.Put(3, static_cast<std::uint32_t>(k));
            else
                bits_.Put(k - 3, (1u << (k - 3)) - 2);
            if (i == special) {
                // Stopping at index 6 keeps the count at 3 or less when special is 3, so it fits
                // the two bits.
                int j = i;
                while (j < 6 && j < n && lengths[static_cast<std::size_t>(j)] == 0) ++j;
                bits_.Put(2, static_cast<std::uint32_t>(j - i));
                i = j;
            }
        }
    }

    // Runs of zero lengths become temporary symbols 0, 1 (with 4 bits) or 2 (with 9 bits).
    template <class Visit>
    static void VisitLiteralLengths(const std::vector<std::uint8_t>& lengths, int n, Visit visit) {
        int i = 0;
        while (i < n) {
            const int k = lengths[static_cast<std::size_t>(i++)];
            // The zero runs take symbols 0 to 2, so a length is shifted up by 2; length 16 becomes
            // 18, the last temporary symbol.
            if (k != 0) {
                visit(k + 2, 0, 0);
                continue;
            }
            int run = 1;
            while (i < n && lengths[static_cast<std::size_t>(i)] == 0) {
                ++i;
                ++run;
            }
            if (run <= 2) {
                for (int r = 0; r < run; ++r) visit(0, 0, 0);
            } else if (run <= 18) {
                visit(1, 4, run - 3);
            } else if (run == 19) {
                // Symbol 1 ends at 18 zeros and symbol 2 starts at 20, so 19 zeros go out as one
                // zero and a run of 15 + 3.
                visit(0, 0, 0);
                visit(1, 4, 15);
            } else {
                visit(2, 9, run - 20);
            }
        }
    }

    void WriteLiteralLengths(const std::vector<std::uint8_t>& lengths) {
        int n = kLiteralSymbols;
        while (n > 0 && lengths[static_cast<std::size_t>(n - 1)] == 0) --n;
        std::vector<std::uint32_t> tempFreq(kTemporarySymbols, 0);
        // This pass only counts the temporary symbols; the one below writes them. Both must walk
        // the same lengths, or a symbol could be written that was not counted when the codes were
        // made.
        VisitLiteralLengths(lengths, n, [&](int t, int, int) { ++tempFreq[static_cast<std::size_t>(t)]; });
        int tempSingle = 0, tempUsed = 0;
        const auto tempLengths = CodeLengths(tempFreq, tempSingle, tempUsed);
        if (tempUsed < 2) {
            bits_.Put(5, 0);
            bits_.Put(5, static_cast<std::uint32_t>(tempSingle));
        } else {
            WriteLengths(tempLengths, 5, 3);
        }
        const auto tempCodes = CanonicalCodes(tempLengths);
        bits_.Put(9, static_cast<std::uint32_t>(n));
        VisitLiteralLengths(lengths, n, [&](int t, int extraBits, int extra) {
            bits_.Put(tempLengths[static_cast<std::size_t>(t)], tempCodes[static_cast<std::size_t>(t)]);
            if (extraBits) bits_.Put(extraBits, static_cast<std::uint32_t>(extra));
        });
    }

    TBitWriter& bits_;
    std::vector<TSymbol> symbols_;
    int bytesUsed_ = 0;
};

class TMatcher {
public:
    explicit TMatcher(TChunkReader& in) : in_(in), ring_(kRingSize), head_(1 << kHashBits, -1), chain_(kChainSize, -1) {}

    // Keeps at least 8192 bytes read ahead of `position` while input remains.
    void Fill(qint64 position) {
        std::array<std::uint8_t, kBufferSize> chunk;
        // A read starts with at most 8191 bytes ahead and adds at most 8192. With the 8191 bytes a
        // match may reach back that is 24574, below the ring's 32768, so no byte still in use is
        // overwritten.
        while (!ended_ && filled_ - position < kBufferSize) {
            const int got = in_.Read(chunk.data());
            if (got == 0) {
                ended_ = true;
                break;
            }
            for (int k = 0; k < got; ++k) ring_[static_cast<std::size_t>((filled_ + k) & kRingMask)] = chunk[static_cast<std::size_t>(k)];
            filled_ += got;
        }
    }

    qint64 Filled() const { return filled_; }
    std::uint8_t At(qint64 position) const { return ring_[static_cast<std::size_t>(position & kRingMask)]; }

    // The longest earlier match at `position`; the position then joins its hash chain.
    TMatch Find(qint64 position) {
        TMatch best;
        const int available = static_cast<int>(std::min<qint64>(kMaxMatch, filled_ - position));
        if (available < kMinMatch) return best;
        const unsigned h = Hash(position);
        qint64 candidate = head_[h];
        // Links lead to earlier and earlier positions, so the first candidate out of reach ends
        // the walk. The step limit bounds the time on repetitive input, where a longer match
        // further down the chain may be passed over.
        for (int steps = 0; candidate >= 0 && position - candidate <= kMaxDistance && steps < kMaxChain; ++steps) {
            // A candidate can only beat the best so far if it also agrees at index best.length, so
            // this one comparison spares many full ones.
            if (At(candidate + best.length) == At(position + best.length)) {
                int length = 0;
                while (length < available && At(candidate + length) == At(position + length)) ++length;
                if (length > best.length) {
                    best = {length, position - candidate};
                    if (length == available) break;
                }
            }
            candidate = chain_[static_cast<std::size_t>(candidate & (kChainSize - 1))];
        }
        // Linked only after the search; otherwise the position would find itself at distance 0.
        Link(position, h);
        if (best.length < kMinMatch) best = {};
        return best;
    }

    void Insert(qint64 position) {
        // The hash reads three bytes, so the last two positions of the input stay out of the
        // chains.
        if (filled_ - position >= kMinMatch) Link(position, Hash(position));
    }

private:
    unsigned Hash(qint64 p) const {
        return ((static_cast<unsigned>(At(p)) << 10) ^ (static_cast<unsigned>(At(p + 1)) << 5) ^ At(p + 2)) &
               ((1u << kHashBits) - 1);
    }
    void Link(qint64 position, unsigned h) {
        chain_[static_cast<std::size_t>(position & (kChainSize - 1))] = head_[h];
        head_[h] = position;
    }

    TChunkReader& in_;
    std::vector<std::uint8_t> ring_;
    std::vector<qint64> head_;
    std::vector<qint64> chain_;
    qint64 filled_ = 0;
    bool ended_ = false;
};

}  // namespace

void Encode(TChunkReader& in, TBitWriter& bits) {
    TMatcher matcher(in);
    TBlockWriter block(bits);
    qint64 position = 0;
    matcher.Fill(position);
    if (matcher.Filled() == 0) return;

    auto literal = [&](qint64 p) { block.Add({matcher.At(p), 0}); };
    TMatch current = matcher.Find(position);
    while (position < matcher.Filled()) {
        if (current.length < kMinMatch) {
            literal(position++);
            matcher.Fill(position);
            current = matcher.Find(position);
            continue;
        }
        // Looks one position ahead before taking a match. With length 4 here and 5 at the next
        // position, one literal goes out and the longer match becomes the current one; on equal
        // lengths the earlier match is kept.
        const TMatch next = matcher.Find(position + 1);
        if (next.length > current.length) {
            literal(position++);
            current = next;
            matcher.Fill(position);
            continue;
        }
        block.Add({static_cast<std::uint16_t>(253 + current.length), static_cast<std::uint16_t>(current.distance - 1)});
        // The two Find calls have already linked position and position + 1, so insertion starts at
        // + 2. Linking a position twice would make its chain entry point to itself.
        for (qint64 q = position + 2; q < position + current.length; ++q) matcher.Insert(q);
        position += current.length;
        matcher.Fill(position);
        current = matcher.Find(position);
    }
    block.Flush();
    bits.FinishByte();
}

}  // namespace lzh
