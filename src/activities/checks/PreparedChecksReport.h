#pragma once
// "Prepared Checks": the pending checks of a batch as a landscape table (name, code, dates, mail,
// amount and address), previewed on the screen for review before the batch is posted.
#include "activities/ActivitiesExport.h"
#include "activities/checks/MemberCheck.h"

#include <vector>

class QWidget;
class TClientDataSet;

namespace activities {

// The report's rows, one per check, in the batch's order.
OSTRIVO_ACTIVITIES_EXPORT void FillPreparedChecks(const std::vector<TMemberCheck>& checks, TClientDataSet& rows);
// Shows the report in the print preview (the printer of the screens' print hooks, landscape).
OSTRIVO_ACTIVITIES_EXPORT void PreviewPreparedChecks(const std::vector<TMemberCheck>& checks, QWidget* parent);

}  // namespace activities
