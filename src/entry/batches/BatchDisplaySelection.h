#pragma once
// What the display-selection dialog writes when it closes, without a window: the user's batch display
// preferences into the permission record, and the personal options that keep them. A preference the
// user has no permission to change stays at its restrictive value, whatever the dialog shows.
#include "entry/EntryExport.h"
#include "framework/periods/Periods.h"
#include "shell/options/BatchPermissions.h"

#include <QDate>
#include <QString>
#include <functional>

// The dialog's controls as the person left them.
struct OSTRIVO_ENTRY_EXPORT TBatchDisplayChoice {
    bool MyBatchOnly = false;        // "Show Only My Batches"
    bool OpenBatchesOnly = false;    // "Show Only Open Batches"
    bool RestrictDates = false;      // "Show only Batches with Dates:"
    QDate FromDate, ToDate;
    TPeriodRestriction Period = prWorking;  // the period choice, as the dialog layer decided it
    QDate PreferredPeriod;           // with prSelected
};

using TSetOption = std::function<void(const QString& name, const QString& value)>;

// Refusals of the dialog's OK: an empty text when the choice may be taken.
OSTRIVO_ENTRY_EXPORT QString BatchDisplayChoiceError(const TBatchDisplayChoice& choice);

// Writes the choice into `record` and through `setOption` (may be empty).
OSTRIVO_ENTRY_EXPORT void StoreBatchDisplayChoice(const TBatchDisplayChoice& choice, TPermissionRecord& record,
                                                  TtvnPeriodType periodType, const TSetOption& setOption);
