#pragma once
// What the new-member entry offers while a person types: the codes of the state, job-class, employer
// and ethnic-code tables as the completions of their edits, the contractors and employers of the
// "Contractor" choice, and its phone edits set up from the office's phone options.
#include "records/RecordsExport.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class TDatabase;
class TtvnDBPhoneMaskEdit;

namespace NewMemberLists {

OSTRIVO_RECORDS_EXPORT QString StateSelect();
OSTRIVO_RECORDS_EXPORT QString JobClassSelect();
OSTRIVO_RECORDS_EXPORT QString EmployerSelect();
OSTRIVO_RECORDS_EXPORT QString EthnicCodeSelect();
// Employers' names and the contractors named before ("select employer_name from EMPLOYER" / "union
// select contractor_name from organized_contractor").
OSTRIVO_RECORDS_EXPORT QString ContractorAndEmployerSelect();

// The first column of every row of a statement; empty when the table cannot be read.
OSTRIVO_RECORDS_EXPORT QStringList FirstColumn(TDatabase& database, const QString& sql);
// The codes of a statement offered as the edit's completions, whatever their case.
OSTRIVO_RECORDS_EXPORT void OfferCodes(QLineEdit& edit, TDatabase& database, const QString& sql);
// "AreaCodeMode", "DefaultAreaCode" and "DialingEnabled" of the options applied to a phone edit.
OSTRIVO_RECORDS_EXPORT void SetupPhoneEditFromOptions(TtvnDBPhoneMaskEdit& edit);

}  // namespace NewMemberLists
