/*
 * Holds one process-wide printer callback, empty until installed; each installation replaces the
 * previous one.
 */
#include "records/referral/JobSlipPrinterHook.h"

namespace {
TJobSlipPrinter& Installed() {
    static TJobSlipPrinter print;
    return print;
}
}  // namespace

void InstallJobSlipPrinter(TJobSlipPrinter print) { Installed() = std::move(print); }
const TJobSlipPrinter& JobSlipPrinter() { return Installed(); }
