#pragma once
// Messages and value rules the charge set-up rules share.
#include "dues/DuesExport.h"

#include <QDate>
#include <QString>
#include <exception>

namespace dues {

// "The Receipt code "<code>" is reserved. Please enter a different code."
OSTRIVO_DUES_EXPORT QString ReservedCodeMessage(const QString& code);
// "<field> is too long: at most <size> characters."
OSTRIVO_DUES_EXPORT QString TooLongMessage(const QString& field, int size);
// Raises EChargeSetupError with TooLongMessage when the trimmed value exceeds the size.
OSTRIVO_DUES_EXPORT void RequireFits(const QString& field, const QString& value, int size);
// A rate without an effective date is stored under day 0 (12/30/1899); any date before 1950 reads as none.
OSTRIVO_DUES_EXPORT QDate StoredEffectiveDate(const QDate& date);
OSTRIVO_DUES_EXPORT bool IsNoEffectiveDate(const QDate& date);
// Whether the database refused a change of a charge type's code (or its delete) because charges, saved
// or still pending on another workstation, were made under the code.
OSTRIVO_DUES_EXPORT bool IsChargeTypeInUseRefusal(const std::exception& error);

}  // namespace dues
