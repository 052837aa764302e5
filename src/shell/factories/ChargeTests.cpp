/*
 * Answers yes-or-no questions about charge codes from two prepared queries. The active test runs
 * its count anew on each call, while the two formula tests share one list that is opened on first
 * need and then kept open.
 */
#include "shell/factories/ChargeTests.h"

#include "db/connection/tvnDatabase.h"
#include "shell/datamodule/ShellContext.h"

namespace {

// Texts and numbers that no IO code and no item number bear, so that only the other test matches.
const QString kNoIOCode = QStringLiteral("~NO IO CODE~");
constexpr int kNoItemNumber = -998;

}  // namespace

TChargeTests::TChargeTests(TShellContext& context) {
    const QString alias = context.Database().DatabaseName;
    ActiveChargeQuery.SetName(QStringLiteral("ActiveChargeQuery"));
    ActiveChargeQuery.SetDatabaseName(alias);
    // An item counts when it and its charge code are both active. A count without grouping returns
    // one row even when nothing matches, so ChargeIsActive reads the first field without testing
    // for an empty result.
    ActiveChargeQuery.SetSQLText(QStringLiteral(
        "select count(*) from CHARGE_TYPE_ITEM CTI\n"
        "join CHARGE_TYPE CT on CT.CHARGE_CODE = CTI.CHARGE_CODE\n"
        "where CTI.CHARGE_CODE = :CHARGE_CODE and (CTI.IO_CODE = :IO_CODE or CTI.ITEM_NUMBER = :ITEM_NUMBER)\n"
        "and CTI.ACTIVE_CHARGE = 'T' and CT.ACTIVE_CHARGE = 'T'"));
    FormulaBasedChargeBDS.SetName(QStringLiteral("FormulaBasedChargeBDS"));
    FormulaBasedChargeBDS.SetDatabaseName(alias);
    // Distinct is needed because a code repeats for each matching item and formula.
    FormulaBasedChargeBDS.SetSQLText(QStringLiteral(
        "select distinct CTI.CHARGE_CODE from CHARGE_TYPE_ITEM CTI\n"
        "join CHARGE_TYPE CT on CT.CHARGE_CODE = CTI.CHARGE_CODE\n"
        "join CALC_FORMULA CF on CF.CHARGE_CODE = CTI.CHARGE_CODE and CF.ITEM_NUMBER = CTI.ITEM_NUMBER\n"
        "where CT.ACTIVE_CHARGE = 'T' and CTI.ACTIVE_CHARGE = 'T' and CTI.USE_FORMULA = 'T'\n"
        "and CTI.USE_EFFECTIVE_DATE = 'T' and CF.CALCULATION_TYPE_CODE in ('H', 'R', 'G')\n"
        "order by CTI.CHARGE_CODE"));
}

// The two tests are joined by "or", so a blank one is bound to a value that matches nothing. With
// an empty IO code and item 3, item 3 alone decides; with an empty code and 0 the result is false.
bool TChargeTests::ChargeIsActive(const QString& ChargeCode, const QString& IOCode, int ItemNumber) {
    TQuery& query = ActiveChargeQuery;
    query.Close();
    query.ParamByName(QStringLiteral("CHARGE_CODE")).SetAsString(ChargeCode);
    query.ParamByName(QStringLiteral("IO_CODE")).SetAsString(IOCode.isEmpty() ? kNoIOCode : IOCode);
    query.ParamByName(QStringLiteral("ITEM_NUMBER")).SetAsInteger(ItemNumber == 0 ? kNoItemNumber : ItemNumber);
    query.Open();
    const int count = query.Fields()[0]->AsInteger();
    query.Close();
    return count > 0;
}

// A formula set up after the first call is not seen until the public query is closed.
void TChargeTests::OpenFormulaCharges() {
    if (!FormulaBasedChargeBDS.Active())
        FormulaBasedChargeBDS.Open();
}

bool TChargeTests::ChargeDependsOnFormula(const QString& ChargeCode) {
    OpenFormulaCharges();
    // Locate moves the query's current row when it finds the code, which matters to a caller that
    // is walking through FormulaBasedChargeBDS.
    return FormulaBasedChargeBDS.Locate(QStringLiteral("CHARGE_CODE"), ChargeCode);
}

bool TChargeTests::FormulasExist() {
    OpenFormulaCharges();
    return !FormulaBasedChargeBDS.IsEmpty();
}
