#pragma once
// The union edition's rules for the payment screen's transaction buttons, receipts, returned payments,
// cash-only members and supporting documents. Window-free: the screen gathers the facts from the
// engine and shows what these rules decide.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <optional>

// What the rules judge a transaction by.
struct OSTRIVO_ENTRY_EXPORT TEditionTransactionFacts {
    bool periodOpen = false;       // the batch's period is open
    bool batchOpen = false;        // the batch's RECONCILED is "F"
    bool receipted = false;        // the payment has a receipt number
    bool latest = false;           // the member's latest transaction
    bool blockedCard = false;      // a blocked credit-card payment
    bool voided = false, replacement = false, reversed = false;
    bool allowed = false;          // the role leaves the screen writable
    bool saved = false;            // the transaction has a key above 0
    bool memberAllowed = true;     // the member may have transactions
    bool readOnly = false;         // the screen is being made read-only
    bool quickDuesAllowed = false;
    bool officialReceipt = false;  // OFFICIAL_RECEIPT is "T"
    bool printBAReceipts = false;  // the batch's PRINT_BA_RECEIPTS is "T"
    TMoney paymentAmount;

    bool Flagged() const { return voided || replacement || reversed; }
};

struct OSTRIVO_ENTRY_EXPORT TEditionButtonStates {
    bool voidVisible = false;
    bool reversalVisible = false;
    bool shut = false;
    bool deleteEnabled = false;
    bool duesDialogEnabled = false;
    bool receiptAllowed = false;   // the receipt may be printed or mailed
    bool receiptEnabled = false;   // Receipt and E-Receipt (both follow it)
    bool nsfEnabled = false;
};

OSTRIVO_ENTRY_EXPORT TEditionButtonStates EditionButtonStates(const TEditionTransactionFacts& facts);

// The pink status of a flagged transaction (none for an unflagged one).
struct OSTRIVO_ENTRY_EXPORT TEditionStatus {
    QString text, hint;
    QColor colour;
};
OSTRIVO_ENTRY_EXPORT std::optional<TEditionStatus> EditionFlagStatus(bool voided, bool replacement, bool reversed);

// The NSF command's question, or its refusal (`refused` set) for an IO activity without "AllowIONSF".
struct OSTRIVO_ENTRY_EXPORT TNSFQuestion {
    bool refused = false;
    QString text;
};
OSTRIVO_ENTRY_EXPORT TNSFQuestion NSFQuestion(bool ioActivity, bool allowIONSF, bool hasCheckNumber);

// E-receipts and the alternative receipt are for these member types only ("BA,FP,SR").
OSTRIVO_ENTRY_EXPORT bool IsEReceiptMemberType(const QString& memberType);
OSTRIVO_ENTRY_EXPORT QString EReceiptRefusal();

// A cash-only member pays cash while today is before the member's CASH_ONLY_EXPIRATION.
OSTRIVO_ENTRY_EXPORT bool CashOnlyApplies(const QDate& today, const QDate& expiration);
OSTRIVO_ENTRY_EXPORT QString CashOnlyWarning(const QDate& expiration);

// Before a supporting document is added to an activity: the question to ask (a transaction that sends
// nothing to the IO), or the refusal of a second document.
struct OSTRIVO_ENTRY_EXPORT TDocumentInsertCheck {
    std::optional<QString> refusal;
    std::optional<QString> question;
};
OSTRIVO_ENTRY_EXPORT TDocumentInsertCheck DocumentInsertCheck(const QString& displayCode, int documentsOfTransaction);
