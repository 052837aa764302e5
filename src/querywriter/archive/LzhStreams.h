#pragma once
// The byte and bit streams under the coder: input read in chunks of at most 8192 bytes and never past
// its count, output gathered in an 8192-byte buffer, the key stream applied to the compressed side.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/archive/LzhCoder.h"

#include <array>
#include <cstdint>

class QIODevice;

namespace lzh {

inline constexpr int kBufferSize = 8192;

// The four key bytes, little-endian, used in turn from the start of a part.
class OSTRIVO_QUERYWRITER_EXPORT TKeyStream {
public:
    explicit TKeyStream(std::uint32_t key) : key_(key) {}
    bool Active() const { return key_ != 0; }
    std::uint8_t Apply(std::uint8_t byte) {
        const std::uint8_t k = static_cast<std::uint8_t>(key_ >> (8 * (position_++ & 3)));
        return byte ^ k;
    }

private:
    std::uint32_t key_;
    std::uint64_t position_ = 0;
};

class OSTRIVO_QUERYWRITER_EXPORT TChunkReader {
public:
    // `crcOfInput`: keep the CRC of the bytes read (encoding); `key`: XOR them first (decoding).
    TChunkReader(QIODevice& in, qint64 count, bool crcOfInput, TKeyStream* key, const TMrwCrc16Table& crcTable,
                 TLzhProgress* progress);
    // Reads the next chunk (at most 8192 bytes); 0 at the end of the count.
    int Read(std::uint8_t* target);
    std::uint16_t Crc() const { return crc_; }

private:
    QIODevice& in_;
    qint64 remaining_;
    bool crcOfInput_;
    TKeyStream* key_;
    const TMrwCrc16Table& crcTable_;
    TLzhProgress* progress_;
    std::uint16_t crc_ = 0;
};

class OSTRIVO_QUERYWRITER_EXPORT TByteWriter {
public:
    TByteWriter(QIODevice& out, bool crcOfOutput, TKeyStream* key, const TMrwCrc16Table& crcTable);
    void Put(std::uint8_t byte) {
        if (key_) byte = key_->Apply(byte);
        buffer_[used_++] = byte;
        if (used_ == kBufferSize) Flush();
    }
    void Flush();
    qint64 Written() const { return written_; }
    std::uint16_t Crc() const { return crc_; }

private:
    QIODevice& out_;
    bool crcOfOutput_;
    TKeyStream* key_;
    const TMrwCrc16Table& crcTable_;
    std::array<std::uint8_t, kBufferSize> buffer_{};
    int used_ = 0;
    qint64 written_ = 0;
    std::uint16_t crc_ = 0;
};

// Bits packed most significant first.
class OSTRIVO_QUERYWRITER_EXPORT TBitWriter {
public:
    explicit TBitWriter(TByteWriter& out) : out_(out) {}
    void Put(int count, std::uint32_t value) {
        for (int i = count - 1; i >= 0; --i) {
            bits_ = static_cast<std::uint8_t>((bits_ << 1) | ((value >> i) & 1));
            if (++used_ == 8) {
                out_.Put(bits_);
                bits_ = 0;
                used_ = 0;
            }
        }
    }
    // Completes the last byte with zero bits.
    void FinishByte() {
        if (used_ > 0) Put(8 - used_, 0);
    }

private:
    TByteWriter& out_;
    std::uint8_t bits_ = 0;
    int used_ = 0;
};

class OSTRIVO_QUERYWRITER_EXPORT TBitReader {
public:
    explicit TBitReader(TChunkReader& in) : in_(in) {}
    // The next 16 bits without taking them; past the end the stream reads as zero bits.
    std::uint32_t Peek16() {
        while (count_ <= 48) {
            bits_ = (bits_ << 8) | NextByte();
            count_ += 8;
        }
        return static_cast<std::uint32_t>(bits_ >> (count_ - 16)) & 0xFFFF;
    }
    void Skip(int count) { count_ -= count; }
    std::uint32_t Get(int count) {
        if (count == 0) return 0;
        const std::uint32_t value = Peek16() >> (16 - count);
        Skip(count);
        return value;
    }
    // Zero bytes fed after the end of the input; a stream that runs far past it is broken.
    int Overrun() const { return overrun_; }

private:
    std::uint8_t NextByte();

    TChunkReader& in_;
    std::array<std::uint8_t, kBufferSize> chunk_{};
    int chunkSize_ = 0;
    int chunkPos_ = 0;
    bool ended_ = false;
    int overrun_ = 0;
    std::uint64_t bits_ = 0;
    int count_ = 0;
};

}  // namespace lzh
