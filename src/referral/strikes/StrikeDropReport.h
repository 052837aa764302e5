#pragma once
// The drop report of a batch strike run: the applicants the run dropped (or rolled to the bottom of
// the book), with their book number, registration date and strikes, printed in the screen's own
// layout (Arial, printed as its metric twin Liberation Sans).
#include "referral/ReferralExport.h"
#include "referral/strikes/StrikeRules.h"

#include <QString>
#include <vector>

class QPrinter;

struct OSTRIVO_REFERRAL_EXPORT TStrikeDropReportData {
    QString UnionName = QStringLiteral("The Union");
    QString LocalNum;
    QString BookName;
    bool Rolled = false;
    std::vector<TStrikeEligibleRow> Rows;
};

// The report as HTML (what the printer paints).
OSTRIVO_REFERRAL_EXPORT QString StrikeDropReportHtml(const TStrikeDropReportData& data);
// Paints the report on the printer as one job.
OSTRIVO_REFERRAL_EXPORT void PrintStrikeDropReport(QPrinter& printer, const TStrikeDropReportData& data);
