// The lh5 coder and the archive's CRC: round trips over the inputs that exercise blocks, the window
// and the tables, and a stream made by hand bit by bit, decoded as the format says.
#include "querywriter/archive/LzhCoder.h"
#include "querywriter/archive/MrwArchiveErrors.h"
#include "querywriter/archive/MrwCrc16.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QByteArray Code(const QByteArray& input, TLzhDirection direction, qint64 outCount, std::uint32_t key = 0,
                TLzhResult* result = nullptr) {
    const TMrwCrc16Table table;
    QByteArray source = input;
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QByteArray target;
    QBuffer out(&target);
    out.open(QIODevice::WriteOnly);
    const TLzhResult coded = LzhCodeStream(out, in, key, direction, 0, outCount, input.size(), table, nullptr);
    if (result) *result = coded;
    return target;
}

// Bits written most significant first, as the format packs them.
class TBits {
public:
    TBits& Put(int count, unsigned value) {
        for (int i = count - 1; i >= 0; --i) bits_.push_back((value >> i) & 1);
        return *this;
    }
    QByteArray Bytes() const {
        QByteArray bytes((static_cast<int>(bits_.size()) + 7) / 8, '\0');
        for (std::size_t i = 0; i < bits_.size(); ++i)
            if (bits_[i]) bytes[static_cast<int>(i / 8)] = static_cast<char>(bytes[static_cast<int>(i / 8)] | (0x80 >> (i % 8)));
        return bytes;
    }

private:
    std::vector<int> bits_;
};

struct TRoundTrip {
    const char* name;
    QByteArray data;
};

QByteArray RandomBytes(int size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (auto& b : bytes) b = static_cast<char>(random.bounded(256));
    return bytes;
}

QByteArray TextLike(int size) {
    static const QByteArray words[] = {"Local ", "union ", "dues ", "paid ", "member ", "report ", "page\r\n", "42 "};
    QRandomGenerator random(7);
    QByteArray text;
    while (text.size() < size) text += words[random.bounded(8)];
    return text.left(size);
}

// A random block repeated further back than the window reaches, so matches must be found anew.
QByteArray BeyondTheWindow() {
    const QByteArray block = RandomBytes(3000, 11);
    return block + RandomBytes(9000, 12) + block + block;
}

}  // namespace

TEST(MrwCrc16, TableEntriesAndTheArcCheckValue) {
    const TMrwCrc16Table table;
    EXPECT_EQ(table.Entry(0), 0x0000);
    EXPECT_EQ(table.Entry(1), 0xC0C1);
    EXPECT_EQ(table.Entry(2), 0xC181);
    EXPECT_EQ(table.Entry(255), 0x4040);
    const QByteArray check = "123456789";
    EXPECT_EQ(table.Update(0, reinterpret_cast<const std::uint8_t*>(check.constData()), 9), 0xBB3D);
}

TEST(LzhCoder, RoundTripsEveryKindOfInput) {
    const std::vector<TRoundTrip> cases = {
        {"empty", QByteArray()},
        {"one byte", QByteArray("x")},
        {"over one buffer", TextLike(8193)},
        {"beyond the window", BeyondTheWindow()},
        {"random", RandomBytes(70000, 3)},
        {"repetitive", QByteArray(100000, 'a')},
        {"two bytes repeated", QByteArray("ab").repeated(40000)},
        {"all byte values", [] {
             QByteArray all;
             for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
             return all.repeated(3);
         }()},
    };
    const TMrwCrc16Table table;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLzhResult encoded;
        const QByteArray packed = Code(c.data, TLzhDirection::Encode, 0, 0, &encoded);
        EXPECT_EQ(encoded.bytesWritten, packed.size());
        EXPECT_EQ(encoded.crc, table.Update(0, reinterpret_cast<const std::uint8_t*>(c.data.constData()),
                                            static_cast<std::size_t>(c.data.size())));
        if (c.data.isEmpty()) {
            EXPECT_TRUE(packed.isEmpty());
        }
        TLzhResult decoded;
        EXPECT_EQ(Code(packed, TLzhDirection::Decode, c.data.size(), 0, &decoded), c.data);
        EXPECT_EQ(decoded.crc, encoded.crc);
        // The same through the key stream.
        const QByteArray keyed = Code(c.data, TLzhDirection::Encode, 0, 0x01020304);
        EXPECT_EQ(Code(keyed, TLzhDirection::Decode, c.data.size(), 0x01020304), c.data);
    }
    // Repetitive data really compresses.
    EXPECT_LT(Code(QByteArray(100000, 'a'), TLzhDirection::Encode, 0).size(), 2000);
}

TEST(LzhCoder, KeyStreamXorsTheCompressedBytesWithTheKeyBytesInTurn) {
    const QByteArray data = TextLike(5000);
    const QByteArray plain = Code(data, TLzhDirection::Encode, 0);
    const std::uint32_t key = 0xA1B2C3D4;
    const QByteArray keyed = Code(data, TLzhDirection::Encode, 0, key);
    ASSERT_EQ(plain.size(), keyed.size());
    for (int i = 0; i < plain.size(); ++i)
        ASSERT_EQ(static_cast<quint8>(plain[i] ^ keyed[i]), static_cast<quint8>(key >> (8 * (i % 4)))) << i;
}

TEST(LzhCoder, DecodesAStreamMadeByHand) {
    // One block of three symbols whose three tables each hold a single symbol: "AAA" without code bits.
    TBits single;
    single.Put(16, 3).Put(5, 0).Put(5, 0).Put(9, 0).Put(9, 'A').Put(4, 0).Put(4, 0);
    EXPECT_EQ(Code(single.Bytes(), TLzhDirection::Decode, 3), QByteArray("AAA"));

    // Literal "a" then a match of 3 at distance 1: "aaaa". Temporary code: symbols 2 and 3, one bit each
    // (lengths 0, 0, 1, zero count 0, 1). Literal lengths 'a' and 256 one bit each: a run of 97 zeros
    // (symbol 2, 9 bits 77), length 1 (symbol 3), 158 zeros (symbol 2, 138), length 1.
    TBits match;
    match.Put(16, 2);
    match.Put(5, 4).Put(3, 0).Put(3, 0).Put(3, 1).Put(2, 0).Put(3, 1);
    match.Put(9, 257).Put(1, 0).Put(9, 77).Put(1, 1).Put(1, 0).Put(9, 138).Put(1, 1);
    match.Put(4, 0).Put(4, 0);
    match.Put(1, 0).Put(1, 1);
    EXPECT_EQ(Code(match.Bytes(), TLzhDirection::Decode, 4), QByteArray("aaaa"));

    // The window starts filled with blanks: a match at once copies them.
    TBits blanks;
    blanks.Put(16, 1).Put(5, 0).Put(5, 0).Put(9, 0).Put(9, 256 + 2).Put(4, 0).Put(4, 0);
    EXPECT_EQ(Code(blanks.Bytes(), TLzhDirection::Decode, 5), QByteArray("     "));
}

TEST(LzhCoder, LengthsThatDoNotFillTheCodeSpaceAreRefused) {
    // Temporary code with two lengths of 2: half the code space is left over.
    TBits bad;
    bad.Put(16, 1).Put(5, 2).Put(3, 2).Put(3, 2);
    EXPECT_THROW(Code(bad.Bytes(), TLzhDirection::Decode, 1), ELZHBADDECODETABLE);
    try {
        Code(bad.Bytes(), TLzhDirection::Decode, 1);
    } catch (const ELZHBADDECODETABLE& e) {
        EXPECT_EQ(e.Message(), "Bad decode table in archive!");
    }
    // A stream that ends before its output does not run for ever.
    EXPECT_THROW(Code(QByteArray(), TLzhDirection::Decode, 10), ELZHBADDECODETABLE);
}

TEST(LzhCoder, ProgressCountsTheBytesReadAndCancels) {
    const TMrwCrc16Table table;
    QByteArray source = RandomBytes(20000, 5);
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QByteArray target;
    QBuffer out(&target);
    out.open(QIODevice::WriteOnly);
    TLzhProgress progress;
    progress.total = source.size();
    std::vector<int> seen;
    progress.handler = [&](int& percent) {
        seen.push_back(percent);
        if (seen.size() == 2) percent = -1;
    };
    try {
        LzhCodeStream(out, in, 0, TLzhDirection::Encode, 0, 0, source.size(), table, &progress);
        FAIL() << "not cancelled";
    } catch (const EMRWCOMPOPERATIONABORTED& e) {
        EXPECT_EQ(e.Message(), "Operation cancelled");
    }
    EXPECT_EQ(seen, (std::vector<int>{40, 81}));
    EXPECT_EQ(ArchiveProgressPercent(50, 200), 25);
    EXPECT_EQ(ArchiveProgressPercent(150000, 300000), 50);
}
