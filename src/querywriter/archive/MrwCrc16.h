#pragma once
// CRC-16 of the report archive: reflected polynomial 0xA001, initial value 0, no final inversion,
// one table lookup per byte.
#include "querywriter/QuerywriterExport.h"

#include <array>
#include <cstddef>
#include <cstdint>

class OSTRIVO_QUERYWRITER_EXPORT TMrwCrc16Table {
public:
    TMrwCrc16Table();
    // Entry i is the CRC of the single byte i.
    std::uint16_t Entry(std::uint8_t index) const { return table_[index]; }
    std::uint16_t Update(std::uint16_t crc, const std::uint8_t* data, std::size_t size) const;

private:
    std::array<std::uint16_t, 256> table_{};
};
