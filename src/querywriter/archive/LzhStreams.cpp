/*
 * Moves bytes between the devices and the coder in chunks, taking the CRC and reporting progress
 * on the way. TChunkReader feeds the encoder directly and the decoder through TBitReader, which
 * hands out its chunks byte by byte. Device errors and a cancelled operation leave as exceptions.
 */
#include "querywriter/archive/LzhStreams.h"

#include "querywriter/archive/MrwArchiveErrors.h"

#include <QIODevice>
#include <QThread>

namespace lzh {

TChunkReader::TChunkReader(QIODevice& in, qint64 count, bool crcOfInput, TKeyStream* key,
                           const TMrwCrc16Table& crcTable, TLzhProgress* progress)
    : in_(in), remaining_(count), crcOfInput_(crcOfInput), key_(key), crcTable_(crcTable), progress_(progress) {}

int TChunkReader::Read(std::uint8_t* target) {
    if (remaining_ <= 0) return 0;
    const qint64 wanted = std::min<qint64>(kBufferSize, remaining_);
    const qint64 got = in_.read(reinterpret_cast<char*>(target), wanted);
    if (got < 0) throw EMrwArchiveFileError(QStringLiteral("Cannot read %1").arg(in_.errorString()));
    // The device may end before the announced count; clearing the rest makes later calls return 0
    // as well.
    if (got == 0) {
        remaining_ = 0;
        return 0;
    }
    remaining_ -= got;
    // The key comes before the CRC, so a CRC taken here would cover the bytes after the XOR.
    if (key_)
        for (qint64 i = 0; i < got; ++i) target[i] = key_->Apply(target[i]);
    if (crcOfInput_) crc_ = crcTable_.Update(crc_, target, static_cast<std::size_t>(got));
    // Lets other threads run between chunks, as long archive work always has.
    QThread::yieldCurrentThread();
    if (progress_) {
        progress_->done += got;
        if (progress_->handler) {
            int percent = ArchiveProgressPercent(progress_->done, progress_->total);
            // The handler gets the percentage by reference, so its -1 is seen right after the
            // call.
            progress_->handler(percent);
            if (percent == -1) throw EMRWCOMPOPERATIONABORTED(QStringLiteral("Operation cancelled"));
        }
    }
    return static_cast<int>(got);
}

TByteWriter::TByteWriter(QIODevice& out, bool crcOfOutput, TKeyStream* key, const TMrwCrc16Table& crcTable)
    : out_(out), crcOfOutput_(crcOfOutput), key_(key), crcTable_(crcTable) {}

void TByteWriter::Flush() {
    if (used_ == 0) return;
    if (crcOfOutput_) crc_ = crcTable_.Update(crc_, buffer_.data(), static_cast<std::size_t>(used_));
    if (out_.write(reinterpret_cast<const char*>(buffer_.data()), used_) != used_)
        throw EMrwArchiveWriteError(out_.errorString());
    written_ += used_;
    used_ = 0;
}

std::uint8_t TBitReader::NextByte() {
    if (chunkPos_ == chunkSize_) {
        chunkSize_ = ended_ ? 0 : in_.Read(chunk_.data());
        chunkPos_ = 0;
        if (chunkSize_ == 0) {
            ended_ = true;
            // Past the end the reader gives zeros and counts them; the decoder uses that count to
            // stop on a stream that is cut off.
            ++overrun_;
            return 0;
        }
    }
    return chunk_[chunkPos_++];
}

}  // namespace lzh
