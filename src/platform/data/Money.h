#pragma once
// Fixed-point money: a 64-bit count of ten-thousandths. The program's own arithmetic on amounts never
// goes through a double.
#include "platform/PlatformExport.h"

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

class OSTRIVO_PLATFORM_EXPORT TMoney {
public:
    static constexpr int64_t TicksPerUnit = 10000;
    static constexpr int64_t TicksPerCent = 100;

    constexpr TMoney() = default;
    static constexpr TMoney FromTicks(int64_t ticks) { return TMoney(ticks); }
    static constexpr TMoney FromCents(int64_t cents) { return TMoney(cents * TicksPerCent); }
    static constexpr TMoney FromUnits(int64_t units) { return TMoney(units * TicksPerUnit); }
    // Nearest ten-thousandth, halves away from zero.
    static TMoney FromDouble(double value);
    // Reads "12", "-12.5", "1,234.5678", " 3.10 "; more than four decimals round half away from zero.
    // Returns nothing for text that is not a number.
    static std::optional<TMoney> Parse(QStringView text);

    constexpr int64_t Ticks() const { return ticks_; }
    double ToDouble() const { return double(ticks_) / TicksPerUnit; }

    // The system's rounding to whole cents: add 0.5001 cent to the magnitude, truncate, keep the sign.
    // On a four-decimal value that rounds an exact half cent away from zero.
    TMoney RoundedToCents() const;
    // Half-to-even rounding at `decimals` places (0..4); the driver's exact-numeric reads use it.
    TMoney RoundedHalfEven(int decimals) const;

    // "1234.50" with `decimals` places (0..4), rounded half away from zero; no thousands separators.
    QString ToString(int decimals = 2) const;
    // "1,234.50" with thousands separators.
    QString ToDisplayString(int decimals = 2) const;

    constexpr TMoney operator-() const { return TMoney(-ticks_); }
    constexpr TMoney operator+(TMoney o) const { return TMoney(ticks_ + o.ticks_); }
    constexpr TMoney operator-(TMoney o) const { return TMoney(ticks_ - o.ticks_); }
    constexpr TMoney& operator+=(TMoney o) { ticks_ += o.ticks_; return *this; }
    constexpr TMoney& operator-=(TMoney o) { ticks_ -= o.ticks_; return *this; }
    constexpr TMoney operator*(int64_t n) const { return TMoney(ticks_ * n); }
    // Product of two amounts (rate times amount), rounded half away from zero to four decimals.
    TMoney operator*(TMoney o) const;
    // Quotient rounded half away from zero to four decimals; throws std::domain_error on zero.
    TMoney operator/(int64_t n) const;
    constexpr auto operator<=>(const TMoney&) const = default;
    constexpr bool IsZero() const { return ticks_ == 0; }

private:
    constexpr explicit TMoney(int64_t ticks) : ticks_(ticks) {}
    int64_t ticks_ = 0;
};

Q_DECLARE_METATYPE(TMoney)
