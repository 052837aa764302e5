#pragma once
// The checks the new-member entry has made so far, as a set of small numbers, and the decisions
// read from it. Window-free, so each layer's reading of the set is tested on its own.
//
//   1  SSN accepted: the rest of the form may be filled in
//   3  the SSN (or its last-four key) matches an existing member
//   4 / 7   first name matches / does not match (with the key)
//   5 / 8   last name matches / does not match (with the key)
//   10 / 11 birth date matches / does not match (with the key)
//   12 card number looked up and free
//   13 card number belongs to another member
#include "records/RecordsExport.h"

#include <QString>
#include <cstdint>
#include <initializer_list>

class OSTRIVO_RECORDS_EXPORT TStatusSet {
public:
    TStatusSet() = default;
    TStatusSet(std::initializer_list<int> elements) {
        for (int e : elements)
            Include(e);
    }
    void Include(int e) { bits_ |= Bit(e); }
    void Exclude(int e) { bits_ &= ~Bit(e); }
    bool Contains(int e) const { return (bits_ & Bit(e)) != 0; }
    void Clear() { bits_ = 0; }
    bool Empty() const { return bits_ == 0; }
    bool operator==(const TStatusSet& other) const { return bits_ == other.bits_; }
    // "{1, 3}" for messages of failed tests.
    QString ToString() const;

private:
    static std::uint32_t Bit(int e) { return (e >= 1 && e <= 32) ? (std::uint32_t(1) << (e - 1)) : 0; }
    std::uint32_t bits_ = 0;
};

namespace NewMemberStatus {
constexpr int SSNAccepted = 1;
constexpr int SSNMatch = 3;
constexpr int FirstNameMatch = 4;
constexpr int LastNameMatch = 5;
constexpr int FirstNameNoMatch = 7;
constexpr int LastNameNoMatch = 8;
constexpr int BirthDateMatch = 10;
constexpr int BirthDateNoMatch = 11;
constexpr int CardFree = 12;
constexpr int CardInUse = 13;

// Generic layer: the SSN was not accepted (no look-up found it free).
OSTRIVO_RECORDS_EXPORT bool GenericNeedsConfirmation(const TStatusSet& set);
// Second edition layer: the key matched and at least two of first name, last name and birth date.
OSTRIVO_RECORDS_EXPORT bool PossibleDuplicate(const TStatusSet& set);
// The SSN (or SIN) written in full: "ddd-dd-dddd" (SIN "ddd ddd ddd" or with dashes).
OSTRIVO_RECORDS_EXPORT bool SSNMatchesPattern(const QString& text, bool sin);
// The digits of a number read above 999989999: a mock number (999-99-0000 to 999-99-9999).
OSTRIVO_RECORDS_EXPORT bool IsMockNumber(const QString& text);
// The local code left-padded with "0" to at least four characters ("48" becomes "0048").
OSTRIVO_RECORDS_EXPORT QString PadLocalCode(const QString& local);
}  // namespace NewMemberStatus
