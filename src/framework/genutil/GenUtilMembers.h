#pragma once
// How a member is written as one line of text everywhere: the name (last name and suffix, a comma,
// first name and middle initial), the identifier (MEMBER_ID as stored), the book or card number,
// the status, the type and the addresses, built from whatever data set holds the member's columns.
// Columns are found by name without regard to case. In the name, identifier, book, status and type
// texts a column the data set lacks counts as empty; the address texts need every column they name
// (a missing one raises the data set's "Field ... not found" error). The Calc... methods fill a
// calculated field from a data set's calculated-fields handler and do nothing when the data set has
// no field of their target's name. TGenUtils takes these methods over by deriving from this class.
#include "framework/FrameworkExport.h"

#include <QDate>
#include <QString>
#include <initializer_list>

class TDataSet;
class TField;

enum TtvnHeaderType { htName, htBook, htID, htStatus, htType };

// A set of header types, one bit per type's ordinal.
class OSTRIVO_FRAMEWORK_EXPORT TtvnHeaderTypes {
public:
    constexpr TtvnHeaderTypes() = default;
    constexpr TtvnHeaderTypes(std::initializer_list<TtvnHeaderType> types) {
        for (TtvnHeaderType type : types)
            bits_ |= Bit(type);
    }
    constexpr bool Contains(TtvnHeaderType type) const { return (bits_ & Bit(type)) != 0; }
    constexpr TtvnHeaderTypes& Include(TtvnHeaderType type) { bits_ |= Bit(type); return *this; }
    constexpr TtvnHeaderTypes& Exclude(TtvnHeaderType type) { bits_ &= quint8(~Bit(type)); return *this; }
    constexpr quint8 Bits() const { return bits_; }

private:
    static constexpr quint8 Bit(TtvnHeaderType type) { return quint8(1u << unsigned(type)); }
    quint8 bits_ = 0;
};

class OSTRIVO_FRAMEWORK_EXPORT TGenUtilsMembers {
public:
    // When true, GetStatus reports an active member whose paid-through date is old as "Suspended".
    bool UseCustomSuspendedStatus = false;
    // The cut-off of that test: the end of the month four months before today, computed on first
    // use and kept. A null date means "not computed yet".
    QDate SuspendedCutoffDate;

    // Last name and suffix, ", " when there was either, first name and middle initial, right-trimmed;
    // the _Mixed twins of the names when `mixedCase` (the middle initial has none).
    QString GetFullName(const TDataSet& dataSet, bool mixedCase) const;
    // MEMBER_ID.
    QString GetID(const TDataSet& dataSet) const;
    // BOOK_NUMBER, or CARD_NUMBER when that is empty.
    QString GetBook(const TDataSet& dataSet) const;
    // The full name, a blank and the identifier, right-trimmed.
    QString GetFullNameandID(const TDataSet& dataSet) const;
    // The full name, a blank and the book, right-trimmed.
    QString GetFullNameandBook(const TDataSet& dataSet) const;
    // "(" identifier " / " book ")", leaving out the separator when either is empty; empty when both are.
    QString GetIDAndBook(const TDataSet& dataSet) const;
    // The full name, a blank and GetIDAndBook, right-trimmed.
    QString GetFullNameAndIDandBook(const TDataSet& dataSet) const;
    // DESCRIPTION, or MEMBER_STATUS_CODE when that is empty ("Suspended" for an active member paid
    // through the cut-off or earlier, when UseCustomSuspendedStatus is on), then " / " and
    // MEMBER_SUBSTATUS_CODE when there is one.
    QString GetStatus(const TDataSet& dataSet);
    // MEMBER_TYPE_CODE.
    QString GetType(const TDataSet& dataSet) const;
    // The chosen parts in the order name, identifier, book, status, type, joined by " / " (an empty
    // part keeps its separators).
    QString GetHeaderValue(const TDataSet& dataSet, TtvnHeaderTypes headerTypes);
    // Address_1, " " Address_2, ", " City ", " State "  " Zip, "-" Plus_4 (the optional parts only
    // when not empty).
    QString GetFullAddressStr(const TDataSet& dataSet) const;
    // The same from the Mailing_ columns.
    QString GetFullMailingAddressStr(const TDataSet& dataSet) const;

    // FullName: the full name (not mixed case).
    void CalcFullMemberName(TDataSet& dataSet) const;
    // FullNameAndID: the full name, then " (" MEMBER_ID ")" when there is one.
    void CalcFullMemberNameandID(TDataSet& dataSet) const;
    // FullNameAndBook: the full name, then " (" BOOK_NUMBER ")" when there is one.
    void CalcFullMemberNameandBook(TDataSet& dataSet) const;
    // FullNameAndIDandBook: the full name, then " (" identifier "/" BOOK_NUMBER ")" when either is
    // present (the "/" only when both are).
    void CalcFullMemberNameandIDandBook(TDataSet& dataSet) const;
    // IDandBook: " (" identifier "/" BOOK_NUMBER ")" as above, beginning with a blank; empty when
    // neither is present.
    void CalcMemberIDAndBook(TDataSet& dataSet) const;
    // FullAddress: the address lines that are not empty, each followed by a carriage return, then
    // City ", " State "  " Zip and "-" Plus_4 when not empty.
    void CalcFullMemberAddress(TDataSet& dataSet) const;
    // FullAddress: the same on one line, " / " in place of each carriage return.
    void CalcFullMemberAddressField(TDataSet& dataSet) const;
    // The given field: GetHeaderValue. Nothing when no field is given.
    void CalcHeaderField(TDataSet& dataSet, TtvnHeaderTypes headerTypes, TField* field);

private:
    // The field's text, or empty when the data set has no such field.
    QString GetFieldText(const TDataSet& dataSet, const QString& fieldName) const;
};

// Splits a typed name "Last [suffix], First [MI]" into its parts: the suffixes "Jr.", "Sr.", "III",
// "II", "IV" and their short forms are removed from the last name (their first occurrence, wherever
// it stands, letter case as written), "Jr., " and "Sr., " from the rest; the middle initial is the
// character after the first blank of the rest. Without a comma the whole text is the first name
// part and the last name is empty. All three are trimmed.
OSTRIVO_FRAMEWORK_EXPORT void SplitNameAndSuffix(const QString& text, QString& lastName, QString& firstName, QString& middleInitial);
