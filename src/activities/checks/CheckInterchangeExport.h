#pragma once
// The members' checks of a date range written to the accounting program's tab-separated interchange
// file ("IIF"): two header lines, then per check its check line (TRNS), its split line (SPL) and
// ENDTRNS; Windows-1252 text, CR LF line ends, dates "mm/dd/yy", the check line's amount negated.
// The file is written under a temporary name and takes its own name only when complete; exactly the
// checks written are marked exported, by key, in one transaction, and a failure marks none.
#include "activities/ActivitiesExport.h"
#include "activities/checks/MemberCheck.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class TDatabase;

namespace activities {

// Which checks a load or an export takes.
struct OSTRIVO_ACTIVITIES_EXPORT TCheckSelection {
    bool OneType = false;  // "One Type": only Code's checks; otherwise "All"
    QString Code;
    QDate Start, End;  // check dates, both days included
    bool IncludeExported = false;
};

// A check with its definition's accounts (empty for a check without a definition).
struct OSTRIVO_ACTIVITIES_EXPORT TExportCheck : TMemberCheck {
    QString CheckingAccount;
    QString ExpenseAccount;
};

// The checks of the selection, by last name, first name and middle initial. Checks without a
// definition are listed as well.
OSTRIVO_ACTIVITIES_EXPORT std::vector<TExportCheck> LoadChecks(TDatabase& database, const TCheckSelection& selection);

// "Last Suffix, First MI" without inner trailing blanks.
OSTRIVO_ACTIVITIES_EXPORT QString CheckName(const TMemberCheck& check);
// ADDR1 to ADDR4: the payee's name, then the address lines with the city line last.
OSTRIVO_ACTIVITIES_EXPORT std::array<QString, 4> CheckAddress(const TMemberCheck& check);
// An amount with only the decimals needed, no thousands separators ("25", "-12.5").
OSTRIVO_ACTIVITIES_EXPORT QString InterchangeAmount(TMoney amount);
// The whole file's text.
OSTRIVO_ACTIVITIES_EXPORT QString InterchangeText(const std::vector<TExportCheck>& checks);

// Writes the checks to the file and marks them exported; returns how many were written. Raises on
// any failure, leaving no file of that name written by this call and no check marked.
OSTRIVO_ACTIVITIES_EXPORT int ExportChecks(TDatabase& database, const std::vector<TExportCheck>& checks,
                                           const QString& fileName);

}  // namespace activities
