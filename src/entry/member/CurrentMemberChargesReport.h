#pragma once
// "Current Member Charges": the outstanding dues and fees list of a member as a printed report: the
// title, the member, a line per charge (code, description, period "mm/yyyy", quantity, amount) and
// the total owed, continued on further pages when it is long.
#include "entry/EntryExport.h"
#include "dues/pricing/ORVUChargeCalcForm.h"

#include <QString>
#include <vector>

class QPagedPaintDevice;

OSTRIVO_ENTRY_EXPORT void DrawCurrentMemberCharges(QPagedPaintDevice& device, const QString& memberLine,
                                                   const std::vector<dues::TDuesOwedDetailRow>& rows);
// On the printer of the job "Screen Prints"; nothing is printed when no printer is chosen.
OSTRIVO_ENTRY_EXPORT void PrintCurrentMemberCharges(const QString& memberLine,
                                                    const std::vector<dues::TDuesOwedDetailRow>& rows);
