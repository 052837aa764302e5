#pragma once
// The work permit of a dispatch (WORK_PERMIT, one row per employment): read for the slip's permit
// section, and its two deductions set when the member signs the deduction authorisation. Through the
// one-row writer, so a dispatch without a permit row gives its "SQLWriter: Record not found".
#include "referral/ReferralExport.h"

#include <QString>

class TDatabase;

struct OSTRIVO_REFERRAL_EXPORT TWorkPermit {
    QString PermitID;
    QString DuesDeduction;  // "T" or "F"
    QString PefDeduction;   // "T" or "F"
    bool BothDeductions() const { return DuesDeduction == u"T" && PefDeduction == u"T"; }
};

OSTRIVO_REFERRAL_EXPORT TWorkPermit ReadWorkPermit(TDatabase& database, int employmentHistoryID);
// Sets DUES_DEDUCTION and PEF_DEDUCTION to "T" on the employment's row, in one transaction.
OSTRIVO_REFERRAL_EXPORT void AuthoriseDeductions(TDatabase& database, int employmentHistoryID);
