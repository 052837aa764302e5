#pragma once
// The member's work hours as the member screen reads them (MemberHoursSDS): the applied CHARGE rows
// of the hours charge code that no program charge made, with the employer's name, the job class's
// description and SORT_DATE (the work period, else the date entered). Each posted row is written to
// CHARGE at once, and CHARGE alone: the joined names are only shown.
#include "records/RecordsExport.h"

#include <QString>
#include <QStringList>

class TtvnSQLDataSet;

namespace MemberHours {

// The statement, with the parameters Member_Table_ID and HoursRelatedChargeCode.
OSTRIVO_RECORDS_EXPORT QStringList Select();
// Binds the data set to the statement on the alias; new rows take their CHARGE_TABLE_ID from its
// generator.
OSTRIVO_RECORDS_EXPORT void Setup(TtvnSQLDataSet& hours, const QString& alias);
// (Re)opens it for a member and the hours charge code (option "HoursTrackingChargeCode").
OSTRIVO_RECORDS_EXPORT void Open(TtvnSQLDataSet& hours, int memberTableID, const QString& hoursChargeCode);
// "Hide Zero Hour records": the filter "(HOURS IS NOT NULL) and (HOURS <> 0)" on or off.
OSTRIVO_RECORDS_EXPORT void HideZeroHours(TtvnSQLDataSet& hours, bool hide);

}  // namespace MemberHours
