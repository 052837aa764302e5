/*
 * Keeps one process-wide pointer to the report adapter, replaced by each install. The pointer is
 * not owned, so the installer must keep the adapter alive until it is uninstalled.
 */
#include "entry/maintenance/TaxStatementReport.h"

namespace {
ITaxStatementReport* installed = nullptr;
}

void InstallTaxStatementReport(ITaxStatementReport* report) { installed = report; }

ITaxStatementReport* TaxStatementReport() { return installed; }

QString TaxStatementReportFile() { return QStringLiteral("TaxStatement.mrw"); }

QString TaxReportOutOfDateText() {
    return QStringLiteral("Your tax summary report (TaxStatement.mrw) is out of date. Please contact Tessaline for an "
                          "updated version of the tax report file.");
}
