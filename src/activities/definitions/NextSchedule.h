#pragma once
// The schedule of an automatic batch definition after a completed run.
#include "activities/ActivitiesExport.h"

#include <QDate>
#include <QString>

struct OSTRIVO_ACTIVITIES_EXPORT TNextSchedule {
    QString frequency;
    QString day;
    QDate next;  // invalid when the schedule has no date
};

// The frequency, day and next date that ResetNextProcessDate gives the schedule (method, frequency,
// day, next date) on `today`.
OSTRIVO_ACTIVITIES_EXPORT TNextSchedule NextSchedule(const QString& method, const QString& frequency, const QString& day, const QDate& next,
                           const QDate& today);
