/*
 * Holds the one installed viewer as a plain pointer that is never deleted here.
 */
#include "entry/payroll/journal/PayrollReports.h"

namespace {
IPayrollReports* installed = nullptr;
}  // namespace

void InstallPayrollReports(IPayrollReports* reports) { installed = reports; }

IPayrollReports* InstalledPayrollReports() { return installed; }
