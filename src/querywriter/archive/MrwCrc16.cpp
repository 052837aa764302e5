/*
 * Builds the table by running each byte value through eight shift steps, then folds data in one
 * byte at a time; passing a returned CRC back in continues it over the next chunk.
 */
#include "querywriter/archive/MrwCrc16.h"

TMrwCrc16Table::TMrwCrc16Table() {
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : static_cast<std::uint16_t>(crc >> 1);
        table_[i] = crc;
    }
}

std::uint16_t TMrwCrc16Table::Update(std::uint16_t crc, const std::uint8_t* data, std::size_t size) const {
    for (std::size_t i = 0; i < size; ++i)
        crc = static_cast<std::uint16_t>(table_[(crc ^ data[i]) & 0xFF] ^ (crc >> 8));
    return crc;
}
