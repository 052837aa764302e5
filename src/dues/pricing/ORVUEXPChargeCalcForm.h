#pragma once
// TORVUEXPChargeCalcForm: the expanded edition's layer of the charge calculator. It prices charge
// items by the CALC_FORMULA row of their code, item and lookup value (job class, council, count or
// "DEFAULT") in effect on the date: a percentage of gross or of the pay rate, an amount per hour, or a
// constant, with the row's own limits and rounding. The charge row's job class, gross, hours and rate
// feed the base's item procedure.
#include "dues/DuesExport.h"
#include "dues/pricing/ORVUChargeCalcForm.h"

#include <QDate>
#include <QString>
#include <functional>

namespace dues {

class OSTRIVO_DUES_EXPORT TORVUEXPChargeCalcForm : public TORVUChargeCalcForm {
public:
    TORVUEXPChargeCalcForm();

    // The member's current pay rate and gross wages (the main window's rates); none installed: zero.
    struct TPayRateAndGross {
        TMoney Rate;
        TMoney Gross;
    };
    std::function<TPayRateAndGross(int memberTableId, const QString& jobClass, const QDate& day)> CurrentPayRateAndGross;

    // The amount of the formula in effect for the code, item and category on the date; 0 without one.
    TMoney GetCalcFormulaResult(const QString& ChargeCode, int ItemNumber, const QString& category,
                                const QDate& TargetDate, TDataSet* memberDataset);
    TMoney GetDefaultInitFee(TDataSet* memberDataSet) override;

    QString GetChargeCategoryCode() override;
    QString GetPayRateSource() override { return PayRateSourceLetter; }
    TMoney GetChargeGross() override;
    double GetChargeHours() override;
    TMoney GetChargePayRate() override;

protected:
    void GeneralMethodCalcGetValue(TtvnMethodCalc& sender, TMoney& value) override;
    // Positions the rate table on the row in effect for (code, item, category), falling back to
    // "DEFAULT"; false when neither has a row.
    bool FindCalcFormula(const QString& ChargeCode, int ItemNumber, const QDate& TargetDate, const QString& category);

private:
    void PCMethodCalcGetValue(TtvnMethodCalc& sender, TMoney& value);
    void PensionMethodCalcGetValue(TtvnMethodCalc& sender, TMoney& value);
    TMoney ChargeFieldMoney(const QString& name) const;
    // The last CALC_FORMULA row found's limits and rounding, applied to the item's value.
    struct TFoundLimits {
        bool UseMin = false, UseMax = false;
        TMoney Min, Max;
        TtvnRoundOffMethod Method = rmNone;
        int Places = 0;
    };
    TFoundLimits foundLimits_;
};

}  // namespace dues
