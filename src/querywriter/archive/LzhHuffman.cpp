/*
 * Turns symbol counts into code lengths, lengths into codes, and lengths into a table that decodes
 * them. The encoder calls CodeLengths and then CanonicalCodes; the decoder gets only the lengths
 * from the stream and gives them to TDecodeTable. Both sides number the codes by the same rule, so
 * the codes themselves need not be stored. A table with a single symbol goes round all this and
 * uses no bits.
 */
#include "querywriter/archive/LzhHuffman.h"

#include "querywriter/archive/MrwArchiveErrors.h"

#include <algorithm>
#include <numeric>
#include <queue>

namespace lzh {

namespace {

[[noreturn]] void BadTable() { throw ELZHBADDECODETABLE(QStringLiteral("Bad decode table in archive!")); }

struct TNode {
    std::uint64_t weight;
    int left;
    int right;
};

}  // namespace

// Builds a Huffman tree and takes the depth of each leaf as its length: frequencies 5, 2, 1, 1
// give lengths 1, 2, 3, 3.
std::vector<std::uint8_t> CodeLengths(const std::vector<std::uint32_t>& frequencies, int& single, int& used) {
    const int n = static_cast<int>(frequencies.size());
    std::vector<std::uint8_t> lengths(static_cast<std::size_t>(n), 0);
    single = 0;
    used = 0;
    for (int i = 0; i < n; ++i)
        if (frequencies[static_cast<std::size_t>(i)] > 0) {
            if (used == 0) single = i;
            ++used;
        }
    if (used < 2) return lengths;

    // The tree, built from a heap of the lightest nodes; leaves are 0..n-1.
    std::vector<TNode> nodes;
    nodes.reserve(static_cast<std::size_t>(2 * n));
    for (int i = 0; i < n; ++i) nodes.push_back({frequencies[static_cast<std::size_t>(i)], -1, -1});
    using TEntry = std::pair<std::uint64_t, int>;
    // Equal weights are ordered by node index, so the same frequencies give the same tree.
    std::priority_queue<TEntry, std::vector<TEntry>, std::greater<>> heap;
    for (int i = 0; i < n; ++i)
        if (frequencies[static_cast<std::size_t>(i)] > 0) heap.emplace(frequencies[static_cast<std::size_t>(i)], i);
    while (heap.size() > 1) {
        const auto a = heap.top();
        heap.pop();
        const auto b = heap.top();
        heap.pop();
        nodes.push_back({a.first + b.first, a.second, b.second});
        heap.emplace(a.first + b.first, static_cast<int>(nodes.size()) - 1);
    }
    // Depth of each leaf.
    std::vector<int> depthCount(64, 0);
    std::vector<std::pair<int, int>> stack{{heap.top().second, 0}};
    std::vector<int> leafDepth(static_cast<std::size_t>(n), 0);
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        if (node < n) {
            leafDepth[static_cast<std::size_t>(node)] = depth;
            ++depthCount[static_cast<std::size_t>(std::min(depth, 63))];
        } else {
            stack.push_back({nodes[static_cast<std::size_t>(node)].left, depth + 1});
            stack.push_back({nodes[static_cast<std::size_t>(node)].right, depth + 1});
        }
    }
    // Depths beyond 16 are cut to 16; the counts are then repaired until the code space is exactly full.
    int lengthCount[kMaxCodeLength + 1] = {};
    for (int d = 1; d < 64; ++d) lengthCount[std::min(d, kMaxCodeLength)] += depthCount[static_cast<std::size_t>(d)];
    std::uint32_t space = 0;
    for (int l = 1; l <= kMaxCodeLength; ++l) space += static_cast<std::uint32_t>(lengthCount[l]) << (kMaxCodeLength - l);
    // Space is counted in units of one 16-bit code, 65536 when full. Each round drops a 16-bit
    // code and splits a shorter one into two that are a bit longer. The split leaves the space as
    // it was, so the round frees one unit, and the number of codes stays equal to the number of
    // used symbols.
    while (space > (1u << kMaxCodeLength)) {
        --lengthCount[kMaxCodeLength];
        for (int l = kMaxCodeLength - 1; l >= 1; --l)
            if (lengthCount[l] != 0) {
                --lengthCount[l];
                lengthCount[l + 1] += 2;
                break;
            }
        --space;
    }
    // Shorter codes to the more frequent symbols.
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
        if (frequencies[static_cast<std::size_t>(i)] > 0) order.push_back(i);
    // Only the order of the depths counts here, as the repair may have changed the lengths.
    // Symbols of equal depth stay in symbol order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return leafDepth[static_cast<std::size_t>(a)] < leafDepth[static_cast<std::size_t>(b)];
    });
    std::size_t next = 0;
    for (int l = 1; l <= kMaxCodeLength; ++l)
        for (int k = 0; k < lengthCount[l]; ++k) lengths[static_cast<std::size_t>(order[next++])] = static_cast<std::uint8_t>(l);
    return lengths;
}

// Codes of one length are consecutive, and the first of the next length is the following code with
// a 0 added. Lengths 1, 2, 3, 3 give 0, 10, 110 and 111.
std::vector<std::uint16_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths) {
    int count[kMaxCodeLength + 1] = {};
    for (const auto l : lengths)
        if (l) ++count[l];
    std::uint32_t next[kMaxCodeLength + 2] = {};
    std::uint32_t code = 0;
    for (int l = 1; l <= kMaxCodeLength; ++l) {
        next[l] = code;
        code = (code + static_cast<std::uint32_t>(count[l])) << 1;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s]) codes[s] = static_cast<std::uint16_t>(next[lengths[s]]++);
    return codes;
}

void TDecodeTable::SetSingle(int symbol) {
    single_ = symbol;
    lengths_.clear();
}

void TDecodeTable::Build(const std::vector<std::uint8_t>& lengths, int lookupBits) {
    // Ends an earlier SetSingle; Decode looks at single_ first and would go on returning the old
    // symbol.
    single_ = -1;
    lengths_ = lengths;
    lookupBits_ = lookupBits;
    std::fill(std::begin(count_), std::end(count_), 0);
    std::uint32_t space = 0;
    for (const auto l : lengths) {
        if (l > kMaxCodeLength) BadTable();
        if (l) {
            ++count_[l];
            space += 1u << (kMaxCodeLength - l);
        }
    }
    // Lengths 1, 2, 3, 3 add up to 32768 + 16384 + 8192 + 8192 = 65536 and pass. A larger sum
    // would make codes collide and a smaller one would leave bit patterns without a symbol.
    if (space != (1u << kMaxCodeLength)) BadTable();

    std::uint32_t code = 0;
    int offset = 0;
    for (int l = 1; l <= kMaxCodeLength; ++l) {
        first_[l] = code;
        offset_[l] = offset;
        offset += count_[l];
        code = (code + static_cast<std::uint32_t>(count_[l])) << 1;
    }
    sorted_.assign(static_cast<std::size_t>(offset), 0);
    int fill[kMaxCodeLength + 1] = {};
    for (std::size_t s = 0; s < lengths.size(); ++s)
        if (const int l = lengths[s]) sorted_[static_cast<std::size_t>(offset_[l] + fill[l]++)] = static_cast<std::int16_t>(s);

    lookup_.assign(std::size_t{1} << lookupBits, -1);
    const auto codes = CanonicalCodes(lengths);
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        const int l = lengths[s];
        if (l == 0 || l > lookupBits) continue;
        // A short code owns every entry that begins with it: 110 with 8 lookup bits fills the 32
        // entries from 192 to 223.
        const std::size_t start = static_cast<std::size_t>(codes[s]) << (lookupBits - l);
        const std::size_t span = std::size_t{1} << (lookupBits - l);
        std::fill_n(lookup_.begin() + static_cast<std::ptrdiff_t>(start), span, static_cast<std::int16_t>(s));
    }
}

int TDecodeTable::Decode(TBitReader& bits) const {
    if (single_ >= 0) return single_;
    const std::uint32_t peek = bits.Peek16();
    const int direct = lookup_[peek >> (kMaxCodeLength - lookupBits_)];
    if (direct >= 0) {
        bits.Skip(lengths_[static_cast<std::size_t>(direct)]);
        return direct;
    }
    // A longer code: walk on one bit at a time.
    for (int l = lookupBits_ + 1; l <= kMaxCodeLength; ++l) {
        const std::uint32_t code = peek >> (kMaxCodeLength - l);
        // The subtraction is unsigned, so a code below the first of its length wraps to a huge
        // value and fails the same comparison as one above the last.
        if (code - first_[l] < static_cast<std::uint32_t>(count_[l])) {
            bits.Skip(l);
            return sorted_[static_cast<std::size_t>(offset_[l] + static_cast<int>(code - first_[l]))];
        }
    }
    BadTable();
}

}  // namespace lzh
