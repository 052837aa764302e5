#pragma once
// The values a caller of the transaction module hands in and reads back for the open payment: the
// credit choices, what is entered for the payment, and the payment's balances. All money is TMoney.
#include "dues/DuesExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// The cashier's credit choices for the open payment. They are the module's own state: the payment
// screen sets them from its check boxes, a batch caller sets them itself. All off (the state without a
// screen) uses no credit.
struct OSTRIVO_DUES_EXPORT TCreditChoices {
    // The member's credit pays charges; a debt is taken up by an overpayment.
    bool UseCredit = false;
    // The member's restricted credit pays charges.
    bool UseRestricted = false;
    // The transaction's own surplus becomes restricted credit.
    bool Restrict = false;
    bool operator==(const TCreditChoices&) const = default;
};

// What is entered for the payment; a member left unset leaves its field as it is. Texts are trimmed;
// an empty text clears the field; a text longer than its field is refused and changes nothing.
struct OSTRIVO_DUES_EXPORT TPaymentEntry {
    std::optional<QString> PaymentType, PaymentSource, CheckNumber, Note;
    // The amount received.
    std::optional<TMoney> AmountReceived;
};

// A charge the program makes (a row of the charge template, a batch caller's line): its code and
// quantity, the values given for it (zero or an invalid date: none given; a value the charge's rules
// keep read-only stays as priced), and whether it is paid at once.
struct OSTRIVO_DUES_EXPORT TProgramCharge {
    QString Code;
    int Quantity = 1;
    double Hours = 0, Rate = 0;
    TMoney Gross, UnitCost;
    QDate PaidThruDate;
    bool Pay = false;
};

// What a screen does while the module makes a program charge; every step is optional.
struct OSTRIVO_DUES_EXPORT TProgramChargeSteps {
    // The quantity a new charge of the code starts with (unset: the module's).
    std::function<int(const QString& code)> DefaultQuantity;
    // The new row is being made (true) and has been priced with its first quantity (false).
    std::function<void(bool making)> Making;
    // The quantity the charge is about to take.
    std::function<void(int quantity)> ShowQuantity;
    // The given quantity was set, before the charge is priced again.
    std::function<void()> CheckQuantity;
    // Every value is in, before the row is posted.
    std::function<void()> BeforePost;
};

// The open payment's balances (its calculated fields) after the module's last recalculation.
struct OSTRIVO_DUES_EXPORT TPaymentBalances {
    bool HasPayment = false;
    TMoney AmountReceived;
    TMoney AvailableCredit;
    // The paid charges' total.
    TMoney AppliedAmount;
    // The part of the charges paid from credit; none when no credit is used.
    std::optional<TMoney> UsedCredit;
    TMoney TransBalance;
    // The member's credit balance and restricted credit after this transaction.
    TMoney NewBalance;
    TMoney NewRestrictedBalance;
    // The unpaid charges' total less the new balance.
    TMoney BalanceOwed;
    TMoney UnpaidTotal;
    // The transaction leaves a surplus (New Balance above a tenth of a cent) that may be restricted.
    bool SurplusToRestrict = false;
};
