#pragma once
// Quick Dues of the expanded edition's payment screen, window-free: what the Quick Entry dialog starts
// with, and the dues charges the months typed there make and pay. The screen shows the dialog and
// writes the amount, check number and payment type it returns.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class TCustDuesActivityDataForm;

struct OSTRIVO_ENTRY_EXPORT TQuickDuesSetup {
    bool monthsMode = false;  // an active member ("A") in a payment activity ("X")
    int defaultMonths = 0;
    QDate initialPaidThru;
};

// What the Quick Entry dialog returns.
struct OSTRIVO_ENTRY_EXPORT TQuickDuesEntry {
    int quantity = 0;
    TMoney payment;
    QString checkNo;  // up to the 35 characters CHECK_NUMBER holds
    QString paymentType;
};

OSTRIVO_ENTRY_EXPORT TQuickDuesSetup QuickDuesSetup(TCustDuesActivityDataForm& engine);

// The basic dues of `months` after the initial paid-through for the open member (0 for no months).
OSTRIVO_ENTRY_EXPORT TMoney QuickDuesBasicAmount(TCustDuesActivityDataForm& engine, const QDate& initialPaidThru,
                                                 int months);

// In months mode: the dues charges of this transaction are unpaid; months other than those owed replace
// them by one charge of the months (none for 0), which makeAndPayCharge adds and pays; the same months
// pay the owed charges.
OSTRIVO_ENTRY_EXPORT void ApplyQuickDuesMonths(TCustDuesActivityDataForm& engine, int months,
                                               const std::function<void(int months)>& makeAndPayCharge);
