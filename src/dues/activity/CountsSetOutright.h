#pragma once
// Counts an activity sets outright. A paid-through or charge-through count of a count code that an
// activity sets outright (the entrance's death-benefit count, a name change's carried counts) has no
// charge behind it, so in the normalised mode, where the save leaves the paid-through rows to the
// database, nothing would carry it there. The module notes such codes for its open transaction, and
// its save writes their cached counts after the counts that the charges moved.
#include "dues/DuesExport.h"

#include <QHash>
#include <QString>
#include <utility>

class TCustDuesActivityDataForm;

namespace dues {

// Code (upper case) -> (paid-through count set, charge-through count set).
using TCountsSetOutright = QHash<QString, std::pair<bool, bool>>;

// Notes that an activity set the counts of the code outright in the module's open transaction;
// nothing outside the normalised mode, where the save writes the cached rows themselves.
OSTRIVO_DUES_EXPORT void NoteCountSetOutright(TCustDuesActivityDataForm& module, const QString& chargeCode,
                                              bool paidThruCount, bool chargeThruCount);
// The codes noted for the module's open transaction, forgotten as they are handed over.
TCountsSetOutright TakeCountsSetOutright(const TCustDuesActivityDataForm& module);
// Forgets the module's codes (a transaction opens, the module goes).
void ForgetCountsSetOutright(const TCustDuesActivityDataForm& module);

}  // namespace dues
