/*
 * Pins down the small helpers for flags, charge kinds, periods and refusals. The mask-type rule is
 * checked at compile time and the rest at run time, on plain values or on a one-row in-memory set;
 * the tests share no state.
 */
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "dues/records/DuesKinds.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

#include <gtest/gtest.h>

using namespace dues;

namespace {
// The flag helpers take a mask type: a plain integer (a bit number, as the role-rights helpers take)
// must not compile here.
template <class T>
concept TakesAsMask = requires(T mask) { dues::IsFlagSet(qint64{}, mask); };
// If a plain integer ever converts to the mask type, the build stops here, before any test runs.
static_assert(TakesAsMask<TFlagMask>);
static_assert(!TakesAsMask<int>);
static_assert(!TakesAsMask<unsigned>);
}  // namespace

TEST(DuesFlags, AMaskTestRequiresEveryBit) {
    const qint32 word = 0x1400;
    EXPECT_TRUE(IsFlagSet(word, ControlFlag::Split));
    EXPECT_TRUE(IsFlagSet(word, ControlFlag::Discontinuous));
    EXPECT_TRUE(IsFlagSet(word, ControlFlag::Split | ControlFlag::Discontinuous));
    // Split alone is present in the word, so a helper that accepted any matching bit would wrongly
    // return true here.
    EXPECT_FALSE(IsFlagSet(word, ControlFlag::Split | ControlFlag::MayNotUnpay));
    EXPECT_TRUE(IsFlagSet(0x48050006, ControlFlag::ReturnedPaymentMustBePaid | ControlFlag::PriorityMark));
    qint32 status = 0;
    SetFlag(status, TransStatus::Reversed | TransStatus::DuesOffPaidThru);
    EXPECT_EQ(status, 0x81000);
    // Clearing takes away 0x1000 and leaves 0x80000, so the other flag set in the same call must
    // survive.
    ClearFlag(status, TransStatus::Reversed);
    EXPECT_EQ(status, 0x80000);
}

TEST(DuesFlags, FieldFlagsTreatNullAsZero) {
    TClientDataSet ds;
    ds.FieldDefs().Add("CONTROL_FLAG", TFieldType::ftInteger);
    ds.CreateDataSet();
    ds.Append();
    TField* flag = ds.FieldByName("CONTROL_FLAG");
    // The appended row's flag field is still null, so the first call has to start from 0. After
    // the second flag is added and the first removed, 0x20000 remains.
    SetFieldFlag(flag, ControlFlag::Discontinuous);
    SetFieldFlag(flag, ControlFlag::UnitCostGiven);
    ClearFieldFlag(flag, ControlFlag::Discontinuous);
    EXPECT_EQ(flag->AsInteger(), 0x20000);
}

TEST(DuesKinds, KindLettersSayWhatPayingMoves) {
    struct Case { const char* letters; TChargeKind kind; bool keepsRow; bool dated; };
    // Keeping a paid-through row and being dated are separate properties: the letters 4, F and H
    // are periodic and keep a row but are not dated, and C keeps a row for a count.
    const Case cases[] = {
        {"MQYWBS", TChargeKind::Periodic, true, true}, {"4FH", TChargeKind::Periodic, true, false},
        {"C", TChargeKind::Count, true, false},         {"Z", TChargeKind::Money, false, false},
        {" XEN", TChargeKind::None, false, false},
    };
    for (const Case& c : cases) {
        for (const char* p = c.letters; *p; ++p) {
            const QChar letter = QChar::fromLatin1(*p);
            EXPECT_EQ(ChargeKindOf(letter), c.kind) << *p;
            EXPECT_EQ(KeepsPaidThruRow(letter), c.keepsRow) << *p;
            EXPECT_EQ(IsDatedKind(letter), c.dated) << *p;
        }
    }
    // An empty charge kind becomes a blank, while a blank item kind becomes the null character.
    // Item letters are also trimmed and put in upper case.
    EXPECT_EQ(ChargeKindLetter(""), QChar(u' '));
    EXPECT_EQ(ItemKindLetter("  "), QChar());
    EXPECT_EQ(ItemKindLetter(" q"), QChar(u'Q'));
}

TEST(DuesKinds, AZeroDateIsNoPeriod) {
    TClientDataSet ds;
    ds.FieldDefs().Add("D", TFieldType::ftDate);
    ds.FieldDefs().Add("T", TFieldType::ftDateTime);
    ds.CreateDataSet();
    ds.Append();
    // 12/31/1899 is written as null by SetPeriod. The day before, the zero of TDateTime, is stored
    // directly further down to show that PeriodOf also reads it as no period.
    SetPeriod(ds.FieldByName("D"), QDate(1899, 12, 31));
    EXPECT_TRUE(ds.FieldByName("D")->IsNull());
    SetPeriod(ds.FieldByName("T"), QDate(2024, 2, 29));
    EXPECT_EQ(PeriodOf(ds.FieldByName("T")), QDate(2024, 2, 29));
    ds.FieldByName("D")->SetAsDate(QDate(1899, 12, 30));
    EXPECT_FALSE(PeriodOf(ds.FieldByName("D")).isValid());
    EXPECT_EQ(PeriodMessageText(QDate(2024, 3, 31)), "03/2024");
}

TEST(DuesExceptions, RefusalsKeepTheirClassAndMessage) {
    try {
        // Thrown as the most specific class and caught by a base, so the handler also proves the
        // inheritance; the cast checks a further base.
        throw EPaidThruOrderException(DuesMessages::OnlyLatestChargeDeletable());
    } catch (const EChargeException& e) {
        EXPECT_EQ(e.Message(), "You can only delete the latest charge of this type");
        EXPECT_TRUE(dynamic_cast<const ETranactionException*>(&e));
    }
    EXPECT_EQ(DuesMessages::RoleCannotPay("D"), "Your current role cannot pay this charge (\"D\")");
    EXPECT_EQ(DuesMessages::MissingTransaction(42), "Transaction key # 42 not found in Open Transaction");
    const PayException short_(DuesMessages::PayShort(), pkShort);
    EXPECT_EQ(short_.Kind, pkShort);
}
