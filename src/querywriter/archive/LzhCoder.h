#pragma once
// The archive's coder: LZ77 with static Huffman codes per block (the lh5 method: 8192-byte window,
// matches of 3 to 256 bytes, codes of at most 16 bits), streamed through 8192-byte buffers.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/archive/MrwCrc16.h"

#include <QtGlobal>
#include <cstdint>
#include <functional>

class QIODevice;

enum class TLzhDirection { Encode, Decode };

// Progress over one archive operation: `done` grows by the bytes read; the handler gets the
// percentage and may set it to -1 to cancel.
struct OSTRIVO_QUERYWRITER_EXPORT TLzhProgress {
    qint64 done = 0;
    qint64 total = 0;
    std::function<void(int& percent)> handler;
};

struct OSTRIVO_QUERYWRITER_EXPORT TLzhResult {
    std::uint16_t crc = 0;      // CRC of the uncompressed bytes (read when encoding, written when decoding)
    qint64 bytesWritten = 0;
};

// done × 100 / total for totals up to 100000, else done / (total / 100), in integer arithmetic.
OSTRIVO_QUERYWRITER_EXPORT int ArchiveProgressPercent(qint64 done, qint64 total);

// Codes `inCount` bytes of `in` into `out`. With a non-zero key the compressed bytes are XORed with
// the key's little-endian bytes in turn (after encoding, before decoding). Decoding produces exactly
// `outCount` bytes. Raises ELZHBADDECODETABLE on a broken stream, EMRWCOMPOPERATIONABORTED when the
// progress handler cancels, EMrwArchiveWriteError when `out` refuses bytes.
OSTRIVO_QUERYWRITER_EXPORT TLzhResult LzhCodeStream(QIODevice& out, QIODevice& in, std::uint32_t key, TLzhDirection direction,
                                                    int method, qint64 outCount, qint64 inCount,
                                                    const TMrwCrc16Table& crcTable, TLzhProgress* progress);
