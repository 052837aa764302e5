// The switches of the edition's layers, each with the value of the first layer and of the second.
#include "dues/edition/ORVUEXPDuesActivityData.h"

#include <gtest/gtest.h>

namespace {

// Answers of one layer, copied out as plain values so that they can still be compared after the
// layer object is gone. Read fills one field per switch; chargeAllowed holds only for the single
// set of arguments Read passes.
struct Switches {
    bool usesWorkingFees, doValidateJobDate, cashOnlyAfterNSF, checkUnvoidedDues, forbidMixedSigns, skipRefundRules,
        doExtraInputCharge, chargeAllowed;
    int nsfFlags;
    QString paymentCode, mappedIO, nsfNoteType, ruleText;
};

// Takes the first layer's type by reference, yet reports the second layer's own answers when given
// one, because the calls dispatch on the real object.
Switches Read(TCustORVUDuesActivityDataForm& layer) {
    // Value-initialised, so flags start false, nsfFlags 0 and the texts empty before the layer is
    // asked.
    Switches s{};
    s.usesWorkingFees = layer.UsesWorkingFees();
    s.doValidateJobDate = layer.DoValidateJobDate();
    s.cashOnlyAfterNSF = layer.CashOnlyAfterNSF();
    s.checkUnvoidedDues = layer.CheckUnvoidedDuesBeforeRefund();
    s.forbidMixedSigns = layer.ForbidMixedChargeSigns();
    s.skipRefundRules = layer.SkipRefundRules();
    s.doExtraInputCharge = layer.DoExtraInputCharge();
    s.chargeAllowed = layer.ChargeAllowedInActivity(QStringLiteral("T"), QStringLiteral("D"), false, false);
    s.nsfFlags = layer.GetNSFChargeControlFlags();
    s.paymentCode = layer.GetPaymentTransactionCode();
    // This call and the next answer through their last argument instead of a return value.
    layer.MapReceiptIOCode(QStringLiteral("25"), s.mappedIO);
    layer.GetNSFNoteTypeCode(s.nsfNoteType);
    s.ruleText = layer.RuleExceptionMessage();
    return s;
}

TEST(EditionSwitches, EachLayerAnswersItsOwnValue) {
    Switches first, second;
    {
        // Each layer lives in its own block, so the first is destroyed before the second is built
        // and cannot influence it.
        TCustORVUDuesActivityDataForm layer;
        first = Read(layer);
    }
    {
        TORVUEXPDuesActivityDataForm layer;
        second = Read(layer);
    }
    // Switches the second layer changes.
    EXPECT_TRUE(first.doValidateJobDate);
    EXPECT_FALSE(second.doValidateJobDate);
    EXPECT_TRUE(first.cashOnlyAfterNSF);
    EXPECT_FALSE(second.cashOnlyAfterNSF);
    // The working-fee path is off in both.
    EXPECT_FALSE(first.usesWorkingFees);
    EXPECT_FALSE(second.usesWorkingFees);
    // Switches both layers share.
    for (const Switches* s : {&first, &second}) {
        EXPECT_TRUE(s->checkUnvoidedDues);
        EXPECT_TRUE(s->forbidMixedSigns);
        EXPECT_FALSE(s->skipRefundRules);
        EXPECT_FALSE(s->doExtraInputCharge);
        EXPECT_FALSE(s->chargeAllowed);
        // The whole mask is compared, so one bit more or less in either layer fails.
        EXPECT_EQ(s->nsfFlags, 0x48050006);
        EXPECT_EQ(s->paymentCode, QStringLiteral("X"));
        // The receipt code "25" comes back unchanged.
        EXPECT_EQ(s->mappedIO, QStringLiteral("25"));
        EXPECT_TRUE(s->nsfNoteType.isEmpty());
        EXPECT_EQ(s->ruleText, QStringLiteral("\rDues charges are allowed for any member with a paid thru date\rand no "
                                              "rules are enforced about arrears and dues payments."));
    }
}

TEST(EditionSwitches, OnlyTheSecondLayerNormalisesAndNoLayerIsTheBasesPaymentCode) {
    TCustDuesActivityDataForm base;
    // The base answers "P" and 0 where the first layer answers "X" (tested above) and 0x4000,
    // which proves that the layer overrides both.
    EXPECT_EQ(base.GetPaymentTransactionCode(), QStringLiteral("P"));
    EXPECT_EQ(base.PaidThruHistoryExcludedStatus(), 0);
    TCustORVUDuesActivityDataForm first;
    EXPECT_EQ(first.PaidThruHistoryExcludedStatus(), 0x4000);
    EXPECT_TRUE(first.KeepOutOfHighestPaidThru(QStringLiteral("D")));
    EXPECT_FALSE(first.KeepOutOfHighestPaidThru(QStringLiteral("W")));
}

TEST(EditionSwitches, ReceiptAndLockedIOCodes) {
    // Code "2" is why there are two columns: it is locked without being a receipt code. The
    // receipt codes listed here are all locked too.
    const struct {
        const char* code;
        bool receipt, locked;
    } cases[] = {{"1", true, true}, {"2", false, true}, {"3", true, true}, {"7", true, true}, {"8", false, false},
                 {"9", true, true}, {"11", true, true}, {"25", true, true}, {"12", false, false}, {"-99", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(TCustORVUDuesActivityDataForm::IsReceiptIOCode(QString::fromLatin1(c.code)), c.receipt) << c.code;
        EXPECT_EQ(TCustORVUDuesActivityDataForm::IsLockedIOCode(QString::fromLatin1(c.code)), c.locked) << c.code;
    }
    // Negative for the rules: below -0.001, or dues of negative quantity; never the codes kept out.
    EXPECT_TRUE(TCustORVUDuesActivityDataForm::IsNegativeCharge(TMoney::FromCents(-1), QStringLiteral("OT"), 1));
    // With a zero amount the quantity decides, and only for dues: "D" with -1 is negative, "OT"
    // with -1 is not.
    EXPECT_TRUE(TCustORVUDuesActivityDataForm::IsNegativeCharge(TMoney(), QStringLiteral("D"), -1));
    EXPECT_FALSE(TCustORVUDuesActivityDataForm::IsNegativeCharge(TMoney(), QStringLiteral("OT"), -1));
    // At -5.00 the amount is far below the threshold, so only the code can make the answer false.
    for (const char* kept : {"cdp", "WDA", "CWDP", "CINIT", "MOA", "CPRE", "D-R", "X-RFND"})
        EXPECT_FALSE(TCustORVUDuesActivityDataForm::IsNegativeCharge(TMoney::FromCents(-500), QString::fromLatin1(kept), 1))
            << kept;
}

}  // namespace
