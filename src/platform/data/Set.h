/*
 * Keeps one bit per enumerator in a 32-bit word, so membership, union and intersection are single
 * bit operations and a set copies like an integer.
 */
#pragma once
// A small set of enumeration values (options, flags), written the way the data-set code reads them:
// TLocateOptions{loCaseInsensitive}, flags.Contains(pfInKey).
#include <cstdint>
#include <initializer_list>

template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values) {
        for (E v : values)
            bits_ |= Bit(v);
    }
    constexpr bool Contains(E v) const { return (bits_ & Bit(v)) != 0; }
    constexpr TSet& Include(E v) { bits_ |= Bit(v); return *this; }
    constexpr TSet& Exclude(E v) { bits_ &= ~Bit(v); return *this; }
    constexpr bool IsEmpty() const { return bits_ == 0; }
    constexpr TSet operator|(TSet o) const { TSet r; r.bits_ = bits_ | o.bits_; return r; }
    constexpr TSet operator&(TSet o) const { TSet r; r.bits_ = bits_ & o.bits_; return r; }
    constexpr TSet operator|(E v) const { TSet r = *this; return r.Include(v); }
    constexpr bool operator==(const TSet&) const = default;
    constexpr uint32_t Bits() const { return bits_; }

private:
    // The enumerator's value is the shift count and must lie in 0 to 31: a value of 3 gives the
    // bit 8, while 32 or more would make the shift undefined.
    static constexpr uint32_t Bit(E v) { return uint32_t(1) << unsigned(v); }
    uint32_t bits_ = 0;
};
