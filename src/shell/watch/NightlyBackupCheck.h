#pragma once
// The warning about failed nightly backups: when table TVN_NIGHTLY exists and its last failure is
// later than its last success, or the last success is more than three days old.
#include "shell/ShellExport.h"

#include <QDateTime>
#include <QString>

class TDatabase;

// The rule: the warning's text, or empty when the backups are in order.
OSTRIVO_SHELL_EXPORT QString NightlyBackupWarning(const QDateTime& lastGood, const QDateTime& lastFail, const QDateTime& now);

// Reads TVN_NIGHTLY (when `enabled`, the option CheckTVNNightly, and the table exists) and shows the
// warning. Returns the text shown (empty when none).
OSTRIVO_SHELL_EXPORT QString CheckNightlyBackup(TDatabase& database, bool enabled, const QDateTime& now = QDateTime::currentDateTime());
