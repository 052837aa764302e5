#pragma once
// What the payment applier asks of the one who runs it: whether to go on once it knows how many
// members it will touch, and where its progress goes. A run without a host (a batch caller such as
// the automatic-activities run) asks nothing and goes on, and reports its progress nowhere.
#include "dues/DuesExport.h"

#include <QString>

namespace dues {

class OSTRIVO_DUES_EXPORT IPaymentApplierHost {
public:
    virtual ~IPaymentApplierHost() = default;
    // "Transactions from <count> member(s) may be affected.  Continue?"; false: nothing is written.
    virtual bool ConfirmRun(const QString& question) = 0;
    // The progress of the run: `position` of `maximum`, with its text.
    virtual void Progress(int position, int maximum, const QString& text) = 0;
};

}  // namespace dues
