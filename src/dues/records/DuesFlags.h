#pragma once
// The flag words of the dues records: CHARGE.CONTROL_FLAG, MEMBER_TRANSACTION.STATUS and the charge
// type's PAID_THRU_FLAGS / SPLIT_CHARGE_FLAGS. A test requires every bit of its mask.
//
// These helpers take a mask (TFlagMask), while the database layer's IsFlagSet/SetFlag of the role
// rights take a bit number. The mask is its own type, so an integer bit number never passes for a
// mask here, and a mask never reaches the bit-number helpers.
#include "dues/DuesExport.h"

#include <QtGlobal>

class TField;

namespace dues {

struct OSTRIVO_DUES_EXPORT TFlagMask {
    quint32 Bits = 0;
    constexpr TFlagMask operator|(TFlagMask o) const { return TFlagMask{Bits | o.Bits}; }
    constexpr bool operator==(const TFlagMask&) const = default;
};

// Every bit of the mask is set in the value.
constexpr bool IsFlagSet(qint64 value, TFlagMask mask) {
    return (quint64(value) & mask.Bits) == mask.Bits;
}
constexpr void SetFlag(qint32& value, TFlagMask mask) { value = qint32(quint32(value) | mask.Bits); }
constexpr void ClearFlag(qint32& value, TFlagMask mask) { value = qint32(quint32(value) & ~mask.Bits); }
// The same on the integer value of a data-set field (NULL counts as 0); the data set must be editing.
OSTRIVO_DUES_EXPORT void SetFieldFlag(TField* field, TFlagMask mask);
OSTRIVO_DUES_EXPORT void ClearFieldFlag(TField* field, TFlagMask mask);
// The field's integer value, 0 for NULL or no field.
OSTRIVO_DUES_EXPORT qint32 FlagValue(const TField* field);

// CHARGE.CONTROL_FLAG
namespace ControlFlag {
inline constexpr TFlagMask MayNotUnpay{0x1};
inline constexpr TFlagMask MayNotEdit{0x2};
inline constexpr TFlagMask MayNotDelete{0x4};
inline constexpr TFlagMask QuantityFixed{0x8};
inline constexpr TFlagMask NotCounted{0x20};
inline constexpr TFlagMask OrderTest{0x80};
inline constexpr TFlagMask NoDuplicate{0x100};
inline constexpr TFlagMask Split{0x400};
inline constexpr TFlagMask Discontinuous{0x1000};
inline constexpr TFlagMask ItemsEditable{0x4000};
inline constexpr TFlagMask MustBePaid{0x8000};
inline constexpr TFlagMask CodeFixed{0x10000};
inline constexpr TFlagMask UnitCostGiven{0x20000};
inline constexpr TFlagMask Priority{0x40000};
inline constexpr TFlagMask ReversalCopy{0x400000};
inline constexpr TFlagMask WorkingFee{0x1000000};
inline constexpr TFlagMask Voided{0x4000000};
inline constexpr TFlagMask PriorityMark{0x8000000};
inline constexpr TFlagMask ReturnedPaymentMustBePaid{0x40000000};
}  // namespace ControlFlag

// MEMBER_TRANSACTION.STATUS
namespace TransStatus {
inline constexpr TFlagMask Reversed{0x1000};
inline constexpr TFlagMask Voided{0x2000};
inline constexpr TFlagMask Replacement{0x4000};
inline constexpr TFlagMask NegativePayment{0x8000};
inline constexpr TFlagMask AddressChanged{0x10000};
inline constexpr TFlagMask MemberIdChanged{0x20000};
inline constexpr TFlagMask SavedAgain{0x40000};
// The dues paid on the transaction do not follow the member's paid-through months (a member of type
// "FP"): the charge's period does not continue the paid-through date, and the transaction's
// EFFECTIVE_DATE was moved by the dues paid. Set when such a dues charge is inserted and kept equal to
// that test when the transaction is validated.
inline constexpr TFlagMask DuesOffPaidThru{0x80000};
inline constexpr TFlagMask ReinstatementRemoved{0x1000000};
}  // namespace TransStatus

// CHARGE_TYPE.PAID_THRU_FLAGS and SPLIT_CHARGE_FLAGS as the charge calculator reads them.
namespace ChargeTypeFlag {
inline constexpr TFlagMask PreserveZeroItem{0x200};
inline constexpr TFlagMask Discontinuous{0x1000};
inline constexpr TFlagMask Priority{0x40000};
inline constexpr TFlagMask DeleteZeroCharge{0x80000};
inline constexpr TFlagMask AllowMultipleCumulative{0x800};  // in SPLIT_CHARGE_FLAGS
}  // namespace ChargeTypeFlag

}  // namespace dues
