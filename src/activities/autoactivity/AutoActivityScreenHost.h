#pragma once
// The automatic activity run with a person, on the program's update connection: the batch chooser
// (a prepared batch to continue, or a new one with its questions and the count to confirm), the
// edition's preparation, the review screen, and on "Finish" the creation's questions and the
// transactions, with the error report offered when rows failed.
#include "activities/ActivitiesExport.h"

#include <QString>

class QWidget;

namespace activities {

OSTRIVO_ACTIVITIES_EXPORT void RunAutoActivityWithScreens(const QString& code, QWidget* owner = nullptr);
OSTRIVO_ACTIVITIES_EXPORT bool AutoActivityExists(const QString& code);

}  // namespace activities
