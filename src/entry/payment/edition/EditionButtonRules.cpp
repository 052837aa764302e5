/*
 * Decides, from plain facts about one transaction, which payment buttons show or work, and words
 * the questions and refusals that go with them. The functions share no changing state and do not
 * call one another, so the caller may ask them in any sequence. The screen collects the facts,
 * asks for a decision, then shows the states or raises the message itself. A refusal or question
 * comes back as data, never as an exception.
 */
#include "entry/payment/edition/EditionButtonRules.h"

#include <QStringList>

TEditionButtonStates EditionButtonStates(const TEditionTransactionFacts& f) {
    TEditionButtonStates s;
    const bool flagged = f.Flagged();
    // Void needs an open period and Reversal a closed one, so the two never show together. A
    // latest payment without a receipt in a still open batch offers neither.
    s.voidVisible = f.periodOpen && f.latest && (f.receipted || !f.batchOpen) && !f.blockedCard && !flagged && f.allowed;
    s.reversalVisible = !f.periodOpen && !f.batchOpen && !f.blockedCard && f.latest && f.saved && !flagged && f.allowed;
    // The last case shuts a new transaction of a member who may not have any, while one already
    // saved stays open.
    if (!f.batchOpen || !f.latest || f.blockedCard || f.receipted || flagged)
        s.shut = true;
    else
        s.shut = !f.memberAllowed && !f.saved;
    s.deleteEnabled = !s.shut && f.allowed;
    s.duesDialogEnabled = !s.shut && f.allowed && !f.readOnly && f.quickDuesAllowed;
    // A replacement is not refused here, although it counts as flagged for the other buttons. In a
    // closed period, a payment without a receipt is refused when both receipt settings are on.
    if (f.voided || f.reversed)
        s.receiptAllowed = false;
    else if (f.periodOpen || f.receipted)
        s.receiptAllowed = f.memberAllowed;
    else
        s.receiptAllowed = (!f.officialReceipt || !f.printBAReceipts) && f.memberAllowed;
    s.receiptEnabled = s.receiptAllowed && f.allowed;
    // Ten ticks make 0.001, so 0.0010 leaves the button off and 0.0011 turns it on.
    s.nsfEnabled = f.allowed && f.latest && !f.blockedCard && !flagged && (f.receipted || !f.periodOpen) && f.saved &&
                   f.paymentAmount.Ticks() > 10;  // beyond 0.001
    return s;
}

std::optional<TEditionStatus> EditionFlagStatus(bool voided, bool replacement, bool reversed) {
    const QColor pink(255, 64, 128);
    // When several flags are set, reversed wins over replacement, and replacement over voided.
    if (reversed)
        return TEditionStatus{QStringLiteral("Reversed"), QStringLiteral("This payment was reversed by a later transaction"), pink};
    if (replacement)
        return TEditionStatus{QStringLiteral("Reversal"), QStringLiteral("This payment reverses an earlier paid transaction"), pink};
    if (voided)
        return TEditionStatus{QStringLiteral("Voided"), QStringLiteral("This payment was voided"), pink};
    return std::nullopt;
}

TNSFQuestion NSFQuestion(bool ioActivity, bool allowIONSF, bool hasCheckNumber) {
    QString prefix;
    if (ioActivity) {
        if (!allowIONSF)
            return {true, QStringLiteral("This transaction cannot be NSF'ed automatically because it is an IO activity.  "
                                         "Please make the necessary changes manually")};
        // An allowed IO activity carries this warning in front of either question below.
        prefix = QStringLiteral("If you proceed, you could change this member's current status\n");
    }
    if (!hasCheckNumber)
        return {false, prefix + QStringLiteral("You are about to NSF a transaction that does not appear to have been paid "
                                               "by check.\nThis transaction cannot be undone.\nProceed?")};
    return {false, prefix + QStringLiteral("The NSF transaction cannot be undone.\nProceed?")};
}

bool IsEReceiptMemberType(const QString& memberType) {
    static const QStringList types{QStringLiteral("BA"), QStringLiteral("FP"), QStringLiteral("SR")};
    // Blanks around the code are ignored but case counts: " BA " passes, "ba" does not.
    return types.contains(memberType.trimmed());
}

QString EReceiptRefusal() { return QStringLiteral("E-receipts are only available for 'BA' members at this time."); }

// The expiration day itself is already free: with 06/15 the rule holds on 06/14 and ends on 06/15.
bool CashOnlyApplies(const QDate& today, const QDate& expiration) { return expiration.isValid() && today < expiration; }

QString CashOnlyWarning(const QDate& expiration) {
    return QStringLiteral("This member can only pay cash until ") + expiration.toString(QStringLiteral("MM/dd/yyyy")) +
           QStringLiteral(".");
}

TDocumentInsertCheck DocumentInsertCheck(const QString& displayCode, int documentsOfTransaction) {
    TDocumentInsertCheck check;
    if (documentsOfTransaction > 0) {
        check.refusal = QStringLiteral(
            "There is already one document attached to this activity.  Only one document can be attached for each "
            "activity.  If you want to link this document to this activity, you must first remove the link on the "
            "existing document (right-click popup option), or remove/delete the other document.");
        // Returning here means a refusal and a question are never both set.
        return check;
    }
    const QString code = displayCode.trimmed();
    if (code.isEmpty() || code == QStringLiteral("R"))
        check.question = QStringLiteral(
            "This transaction is not a membership activity which requires a supporting document.  As such, it will not "
            "be transmitted to the IO during the month-end process. Proceed anyway?");
    return check;
}
