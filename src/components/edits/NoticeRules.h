#pragma once
// The comparison of a lookup notice: the record's value against the value looked up elsewhere, both
// as text (ordinal, exact case), and the wording of what the value should have been instead.
#include "components/ComponentsExport.h"

#include <QString>

// True when `sourceValue` stands in the relation `op` ("=", "<>", ">", "<", ">=", "<=") to
// `lookedUpValue`; an unknown operator never applies.
OSTRIVO_COMPONENTS_EXPORT bool NoticeComparisonApplies(const QString& op, const QString& sourceValue, const QString& lookedUpValue);
// The wording of the opposite condition: "=" "not equal to", "<>" "equal to", ">=" "less than",
// ">" "less than or equal to", "<" "greater than or equal to", "<=" "greater than".
OSTRIVO_COMPONENTS_EXPORT QString NoticeOppositeWording(const QString& op);
// The text of an applying lookup notice: the message, then " (should be ", the opposite wording, a
// blank, the looked-up value in double quotes and ")".
OSTRIVO_COMPONENTS_EXPORT QString NoticeLookupText(const QString& message, const QString& op, const QString& lookedUpValue);
