#pragma once
// The two schedules of an automatic check definition: creating checks (METHOD, FREQUENCY,
// REMINDER_DAY, NEXT_CHECK_DATE) and exporting them (METHOD_EXPORT, FREQUENCY_EXPORT, DAY_EXPORT,
// NEXT_CHECK_DATE_EXPORT). Each moves on only after its own work was done.
#include "activities/ActivitiesExport.h"

#include <QDate>
#include <QString>

class TDatabase;

namespace activities {

enum class TCheckSchedule { Creation, Export };

// Moves the schedule of the definition to its next date after today, when its method is "R" or "A".
OSTRIVO_ACTIVITIES_EXPORT void MoveCheckSchedule(TDatabase& database, const QString& code, TCheckSchedule schedule,
                                                 const QDate& today = QDate::currentDate());
// The date a run of that schedule proposes: its next date when the method is "R" or "A" and the date
// is set, otherwise today.
OSTRIVO_ACTIVITIES_EXPORT QDate ProposedCheckDate(TDatabase& database, const QString& code, TCheckSchedule schedule,
                                                  const QDate& today = QDate::currentDate());
OSTRIVO_ACTIVITIES_EXPORT bool AutoCheckExists(TDatabase& database, const QString& code);

}  // namespace activities
