/*
 * Builds the edition's charge calculator and wires it to the module through callbacks, so pay
 * rates, clock and paid charges are read when the calculator asks, not when it is made. The
 * callbacks capture this module, so it must outlive the calculator.
 */
#include "dues/edition/ORVUEXPDuesActivityData.h"

#include "dues/pricing/ChargeCalcForm.h"
#include "platform/data/Field.h"

std::unique_ptr<dues::TCustomChargeCalcForm> TORVUEXPDuesActivityDataForm::CreateChargeCalculator() {
    auto calc = std::make_unique<dues::TChargeCalcForm>();
    calc->DatabaseName = DatabaseAlias();
    calc->Today = [this] { return Today(); };
    calc->DebugLog = [this](const QString& line) { Log(line); };
    calc->CurrentPayRateAndGross = [this](int memberTableId, const QString& jobClass, const QDate& day) {
        dues::TORVUEXPChargeCalcForm::TPayRateAndGross result;
        // Tested on each call, so a rate source assigned after creation still counts.
        if (CurrentPayRateAndGross) {
            const TPayRateAndGross current = CurrentPayRateAndGross(memberTableId, jobClass, day);
            result.Rate = current.Rate;
            result.Gross = current.Gross;
        }
        return result;
    };
    // The paid charges walked on a cursor of their own: the screen's position stays where it is.
    calc->PaidChargeAmounts = [this] {
        std::vector<TMoney> amounts;
        if (!PaidChargeBDS.Active())
            return amounts;
        TClientDataSet walk;
        // Unlike ForEachCharge, this clears no filter or range the clone may take over from the
        // paid list.
        walk.CloneCursor(PaidChargeBDS);
        for (walk.First(); !walk.Eof(); walk.Next())
            amounts.push_back(walk.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency());
        return amounts;
    };
    // Runs last, so the program's hook can replace any setting made above.
    if (SetUpChargeCalculator)
        SetUpChargeCalculator(*calc);
    return calc;
}
