#pragma once
// Tests of the office's charge set-up: whether a charge code is active (as a whole code, or its item
// of an IO code or number) and whether charges depend on rate formulas.
#include "shell/ShellExport.h"
#include "db/access/NoBDE.h"

#include <QString>

class TShellContext;

class OSTRIVO_SHELL_EXPORT TChargeTests {
public:
    explicit TChargeTests(TShellContext& context);

    // True when an active item of the active charge code has the IO code or the item number. An empty
    // IO code, and the item number 0, match nothing.
    bool ChargeIsActive(const QString& ChargeCode, const QString& IOCode, int ItemNumber);
    // The code is among the charge codes whose active items use dated formulas of calculation type
    // 'H', 'R' or 'G'.
    bool ChargeDependsOnFormula(const QString& ChargeCode);
    // Some charge code depends on such a formula.
    bool FormulasExist();

    TQuery ActiveChargeQuery;
    TQuery FormulaBasedChargeBDS;

private:
    void OpenFormulaCharges();
};
