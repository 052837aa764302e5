// The edition's transaction buttons, receipt eligibility, returned-payment questions, cash-only members
// and supporting documents, as tables over the facts the screen gathers from the engine.
#include "entry/payment/edition/EditionButtonRules.h"

#include <gtest/gtest.h>

namespace {

// A saved, latest, allowed transaction with a payment of 40.00; each row changes what it names.
TEditionTransactionFacts Base() {
    // The four flags set here are the ones most rules ask for; period, batch and the rest keep the
    // struct's own defaults, so a test that depends on one of those sets it itself.
    TEditionTransactionFacts f;
    f.latest = f.allowed = f.saved = f.memberAllowed = true;
    f.paymentAmount = TMoney::FromUnits(40);
    return f;
}

// One row of the table: five facts to apply, then the four button states expected from them. Rows
// are filled by position, so a bool added or moved here shifts the meaning of the values after it
// without a compile error.
struct ButtonRow {
    const char* name;
    bool periodOpen, batchOpen, receipted, latest, flagged;
    bool deleteEnabled, voidVisible, reversalVisible, nsfEnabled;
};

TEST(EditionButtons, DeleteVoidReversalAndNSFFollowPeriodBatchReceiptLatestAndFlags) {
    // Read down the columns, the rows give the rules. Delete needs an open batch and no receipt.
    // In an open period a receipt or a closed batch brings Void instead; with period and batch
    // both closed, Reversal takes Void's place. NSF comes with a receipt or a closed period. A
    // transaction that is flagged or not the latest gets none of the four.
    const ButtonRow rows[] = {
        // name                          period batch  rcpt   latest flag   delete void   revers nsf
        {"unreceipted in open batch", true, true, false, true, false, true, false, false, false},
        {"receipted in open batch", true, true, true, true, false, false, true, false, true},
        {"closed batch, open period", true, false, false, true, false, false, true, false, false},
        {"closed batch, closed period", false, false, false, true, false, false, false, true, true},
        {"receipted, closed period", false, false, true, true, false, false, false, true, true},
        {"open batch, closed period", false, true, false, true, false, true, false, false, true},
        {"not the latest", true, true, true, false, false, false, false, false, false},
        {"not the latest, closed", false, false, true, false, false, false, false, false, false},
        {"flagged, open period", true, true, true, true, true, false, false, false, false},
        {"flagged, closed period", false, false, true, true, true, false, false, false, false},
    };
    // Each row starts from a fresh Base(), so no fact set for one row carries over into the next.
    for (const ButtonRow& row : rows) {
        TEditionTransactionFacts f = Base();
        f.periodOpen = row.periodOpen;
        f.batchOpen = row.batchOpen;
        f.receipted = row.receipted;
        f.latest = row.latest;
        // The flagged column is applied through voided; reversed keeps its default in this table
        // and is set by the receipt table further down.
        f.voided = row.flagged;
        const TEditionButtonStates s = EditionButtonStates(f);
        // The expectations do not stop the loop, so one run reports each row that is off,
        // identified by its name.
        EXPECT_EQ(s.deleteEnabled, row.deleteEnabled) << row.name;
        EXPECT_EQ(s.voidVisible, row.voidVisible) << row.name;
        EXPECT_EQ(s.reversalVisible, row.reversalVisible) << row.name;
        EXPECT_EQ(s.nsfEnabled, row.nsfEnabled) << row.name;
    }
}

TEST(EditionButtons, ARoleWithoutWriteRightsOrABlockedCardPaymentGetsNoneOfThem) {
    for (int which = 0; which < 2; ++which) {
        // Receipted with period and batch closed is the case in which the table above shows
        // Reversal and NSF. Their absence here therefore comes from the one fact changed below:
        // the role on the first pass, the blocked card on the second.
        TEditionTransactionFacts f = Base();
        f.receipted = true;
        f.periodOpen = false;
        f.batchOpen = false;
        if (which == 0)
            f.allowed = false;
        else
            f.blockedCard = true;
        const TEditionButtonStates s = EditionButtonStates(f);
        EXPECT_FALSE(s.reversalVisible || s.nsfEnabled || s.deleteEnabled || s.voidVisible) << which;
    }
}

TEST(EditionButtons, NSFNeedsASavedPaymentAboveATenthOfACent) {
    TEditionTransactionFacts f = Base();
    // In the table above a receipted payment has NSF enabled with the period open and with it
    // closed, so this test leaves the period unset.
    f.receipted = true;
    // Ten ticks must still count as no payment, while the one cent tried next must count as one;
    // the limit lies between the two.
    f.paymentAmount = TMoney::FromTicks(10);
    EXPECT_FALSE(EditionButtonStates(f).nsfEnabled);
    f.paymentAmount = TMoney::FromCents(1);
    EXPECT_TRUE(EditionButtonStates(f).nsfEnabled);
    // The amount stays at one cent, which has just been accepted, so it is the missing save that
    // turns NSF off.
    f.saved = false;
    EXPECT_FALSE(EditionButtonStates(f).nsfEnabled);
}

TEST(EditionButtons, AMemberWithoutTransactionsRightsShutsOnlyANewTransaction) {
    // The steps below build on each other in the same facts, so their order matters: from the
    // unsaved step on, the transaction stays new for the dues dialog checks too.
    TEditionTransactionFacts f = Base();
    f.batchOpen = f.periodOpen = true;
    f.memberAllowed = false;
    EXPECT_FALSE(EditionButtonStates(f).shut);
    f.saved = false;
    EXPECT_TRUE(EditionButtonStates(f).shut);
    // Being allowed quick dues is not enough for the dialog: it stays off until the member right
    // returns, and goes off again once the screen is read-only.
    f.quickDuesAllowed = true;
    EXPECT_FALSE(EditionButtonStates(f).duesDialogEnabled);
    f.memberAllowed = true;
    EXPECT_TRUE(EditionButtonStates(f).duesDialogEnabled);
    f.readOnly = true;
    EXPECT_FALSE(EditionButtonStates(f).duesDialogEnabled);
}

// Seven facts followed by the one expected answer, again filled by position.
struct ReceiptRow {
    const char* name;
    bool periodOpen, receipted, official, printBA, voided, reversed, replacement;
    bool allowed;
};

TEST(EditionReceipts, EligibilityFollowsThePeriodTheFlagsAndPrintBAReceipts) {
    // The third and fourth rows differ in printBA alone and give opposite answers: an unreceipted
    // official receipt in a closed period is refused while BA receipts are printed and allowed
    // when they are not. The second row shows that a payment already receipted can be receipted
    // again in the closed period.
    const ReceiptRow rows[] = {
        {"open period", true, false, true, true, false, false, false, true},
        {"receipted in closed period", false, true, true, true, false, false, false, true},
        {"closed period, official, BA receipts", false, false, true, true, false, false, false, false},
        {"closed period, official, no BA receipts", false, false, true, false, false, false, false, true},
        {"closed period, misc receipt", false, false, false, true, false, false, false, true},
        {"voided", true, true, false, false, true, false, false, false},
        {"reversed", true, true, false, false, false, true, false, false},
        {"a replacement may be receipted", true, true, false, false, false, false, true, true},
    };
    for (const ReceiptRow& row : rows) {
        TEditionTransactionFacts f = Base();
        f.periodOpen = row.periodOpen;
        // The table has no batch column; the batch is simply open or closed together with the
        // period.
        f.batchOpen = row.periodOpen;
        f.receipted = row.receipted;
        f.officialReceipt = row.official;
        f.printBAReceipts = row.printBA;
        f.voided = row.voided;
        f.reversed = row.reversed;
        f.replacement = row.replacement;
        EXPECT_EQ(EditionButtonStates(f).receiptEnabled, row.allowed) << row.name;
        // Each right is taken away alone, with the member right restored before the role is
        // dropped, so a row that was allowed shows that either one is enough to refuse the
        // receipt.
        f.memberAllowed = false;
        EXPECT_FALSE(EditionButtonStates(f).receiptEnabled) << row.name << " without member rights";
        f.memberAllowed = true;
        f.allowed = false;
        EXPECT_FALSE(EditionButtonStates(f).receiptEnabled) << row.name << " without the role";
    }
}

TEST(EditionReceipts, OnlyBAFPAndSRMembersGetTheAlternativeAndEReceipt) {
    // Surrounding blanks are ignored, but the rest must match a whole code in capitals: " BA "
    // passes, while "ba" and "BAFP" do not.
    for (const char* type : {"BA", "FP", "SR", " BA "})
        EXPECT_TRUE(IsEReceiptMemberType(QString::fromLatin1(type))) << type;
    for (const char* type : {"A", "ba", "", "BAFP", "RT"})
        EXPECT_FALSE(IsEReceiptMemberType(QString::fromLatin1(type))) << type;
}

TEST(EditionNSF, TheQuestionFollowsTheCheckNumberAndAnIOActivityIsRefusedUnlessAllowed) {
    // The arguments are, in order, whether it is an IO activity, whether NSF of such an activity
    // is allowed, and whether the payment has a check number.
    const TNSFQuestion withCheck = NSFQuestion(false, false, true);
    EXPECT_FALSE(withCheck.refused);
    EXPECT_EQ(withCheck.text, "The NSF transaction cannot be undone.\nProceed?");
    const TNSFQuestion noCheck = NSFQuestion(false, false, false);
    EXPECT_TRUE(noCheck.text.startsWith("You are about to NSF a transaction that does not appear to have been paid by check."));
    EXPECT_TRUE(noCheck.text.contains("This transaction cannot be undone."));
    // The check number does not help here: the IO refusal comes first, and its text explains the
    // refusal instead of asking a question.
    const TNSFQuestion io = NSFQuestion(true, false, true);
    EXPECT_TRUE(io.refused);
    EXPECT_TRUE(io.text.startsWith("This transaction cannot be NSF'ed automatically because it is an IO activity."));
    // An allowed IO activity gets the status warning as a line of its own, followed by the usual
    // question; without a check number that is the "You are about" wording.
    const TNSFQuestion ioAllowed = NSFQuestion(true, true, false);
    EXPECT_FALSE(ioAllowed.refused);
    EXPECT_TRUE(ioAllowed.text.startsWith("If you proceed, you could change this member's current status\nYou are about"));
}

TEST(EditionStatus, ReversedComesBeforeReversalAndVoidedAllInPink) {
    // With no flag set the result is empty, so a caller has to test it before reading the text.
    EXPECT_FALSE(EditionFlagStatus(false, false, false));
    // The arguments are voided, reversal and reversed, and the last one that is set decides: all
    // three give "Reversed", the first two give "Reversal", and voided alone gives "Voided".
    EXPECT_EQ(EditionFlagStatus(true, true, true)->text, "Reversed");
    EXPECT_EQ(EditionFlagStatus(true, true, false)->text, "Reversal");
    const auto voided = EditionFlagStatus(true, false, false);
    EXPECT_EQ(voided->text, "Voided");
    EXPECT_EQ(voided->hint, "This payment was voided");
    EXPECT_EQ(voided->colour, QColor(255, 64, 128));
}

TEST(EditionCashOnly, CashIsRequiredUntilTheExpiryDay) {
    const QDate expiry(2026, 3, 1);
    // The expiry day itself is already free: with an expiry of March 1, February 28 still requires
    // cash and March 1 does not. A null expiry means no restriction.
    EXPECT_TRUE(CashOnlyApplies(QDate(2026, 2, 28), expiry));
    EXPECT_FALSE(CashOnlyApplies(expiry, expiry));
    EXPECT_FALSE(CashOnlyApplies(QDate(2026, 2, 28), QDate()));
    // The date is written month first, so March 1 reads 03/01.
    EXPECT_EQ(CashOnlyWarning(expiry), "This member can only pay cash until 03/01/2026.");
}

TEST(EditionDocuments, ASecondDocumentIsRefusedAndANonIOActivityAsksFirst) {
    // The second argument is the number of documents already attached. One is enough for the
    // refusal, whatever the code, even "N", which passes without a question when nothing is
    // attached.
    EXPECT_TRUE(DocumentInsertCheck(QStringLiteral("N"), 1).refusal);
    EXPECT_TRUE(DocumentInsertCheck(QString(), 1).refusal);
    // An empty code, a blank and "R" are treated alike: the insert is not refused, but the clerk
    // has to confirm it.
    for (const char* code : {"", "R", " "}) {
        const TDocumentInsertCheck c = DocumentInsertCheck(QString::fromLatin1(code), 0);
        EXPECT_FALSE(c.refusal) << code;
        EXPECT_TRUE(c.question) << code;
    }
    const TDocumentInsertCheck io = DocumentInsertCheck(QStringLiteral("N"), 0);
    EXPECT_FALSE(io.refusal || io.question);
}

}  // namespace
