#pragma once
// The processing screens' quick reports ("ReReg.mrw", "ShortCall.mrw") and printed lists, through the
// main window's report road and the printer of job type "Reports".
#include "referral/ReferralExport.h"
#include "shell/mainwindow/reports/QuickReportOperators.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TProcessingListData;

struct OSTRIVO_REFERRAL_EXPORT TProcessingReportFilter {
    QString Field;
    int Number = 1;
    TOldMarlOperator Operator = mrwIsEqual;
    QStringList Values;
};

// Opens the report with the local-number label, sets the filters and previews it, asking for the
// printer. Failures are shown; false when nothing was shown.
OSTRIVO_REFERRAL_EXPORT bool RunProcessingReport(const QString& fileName, const std::vector<TProcessingReportFilter>& filters);
// Prints the list on the printer of job type "Reports"; failures are shown.
OSTRIVO_REFERRAL_EXPORT void PrintProcessingListOnReportsPrinter(const TProcessingListData& data, const QString& title);
