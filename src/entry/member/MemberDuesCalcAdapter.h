#pragma once
// The member screen's calculator: the dues engine's edition calculator behind the record screens'
// IMemberDuesCalc, with the main window's local number, council switch and pay-rate source and the
// option "QuarterlyBasicDues". The dues-and-fees detail is shown as a grid (the banded report of the
// list is not available here).
#include "entry/EntryExport.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "records/helper/MemberDuesCalc.h"

class OSTRIVO_ENTRY_EXPORT TMemberDuesCalcAdapter : public IMemberDuesCalc {
public:
    TMemberDuesCalcAdapter();

    TMemberOwed DuesOwed(const TMemberDuesFacts& member) override;
    TMoney BasicDuesOf(const TMemberDuesFacts& member, int months) override;
    TMemberOwed DeathBenefitsOwed(int paidCount) override;
    TMoney DeathBenefitsAmount(int paidCount, int quantity) override;
    void ShowDuesOwedDetail(const TMemberDuesFacts& member, int monthsOwed, int dbCount, bool doDBs,
                            TMoney creditBalance, const QString& caption) override;

    dues::TChargeCalcForm& Calc() { return calc_; }

private:
    dues::TChargeCalcForm calc_;
};

// Installs the adapter as the member screen's calculator.
OSTRIVO_ENTRY_EXPORT void InstallMemberDuesCalc();
