/*
 * Wires the reader and writer of one coding run together and hands back the CRC and byte count
 * they gathered. Encoding takes the CRC in the reader and gives the key to the writer; decoding
 * swaps both, so the CRC covers plain bytes and the key covers compressed ones. The writer buffers
 * its output, so both branches flush before they ask for the results.
 */
#include "querywriter/archive/LzhCoder.h"

#include "querywriter/archive/LzhDecoder.h"
#include "querywriter/archive/LzhEncoder.h"

int ArchiveProgressPercent(qint64 done, qint64 total) {
    if (total <= 0) return 0;
    if (total <= 100000) return static_cast<int>(done * 100 / total);
    // Dividing the total first keeps the multiplication away from large sizes: 125000 of 250000
    // gives 125000 / 2500 = 50.
    return static_cast<int>(done / (total / 100));
}

TLzhResult LzhCodeStream(QIODevice& out, QIODevice& in, std::uint32_t key, TLzhDirection direction, int /*method*/,
                         qint64 outCount, qint64 inCount, const TMrwCrc16Table& crcTable, TLzhProgress* progress) {
    lzh::TKeyStream keyStream(key);
    lzh::TKeyStream* activeKey = keyStream.Active() ? &keyStream : nullptr;
    TLzhResult result;
    if (direction == TLzhDirection::Encode) {
        lzh::TChunkReader reader(in, inCount, true, nullptr, crcTable, progress);
        lzh::TByteWriter writer(out, false, activeKey, crcTable);
        lzh::TBitWriter bits(writer);
        lzh::Encode(reader, bits);
        writer.Flush();
        result.crc = reader.Crc();
        result.bytesWritten = writer.Written();
    } else {
        lzh::TChunkReader reader(in, inCount, false, activeKey, crcTable, progress);
        lzh::TByteWriter writer(out, true, nullptr, crcTable);
        lzh::TBitReader bits(reader);
        if (outCount > 0) lzh::Decode(bits, writer, outCount);
        writer.Flush();
        result.crc = writer.Crc();
        result.bytesWritten = writer.Written();
    }
    return result;
}
