#pragma once
// An amount as the maintenance and detail screens show it, and as the database's GET_CURRENCY_STRING
// writes it: rounded to cents (half away from zero), "$1,234.50", a negative one "-$5.00".
#include "dues/DuesExport.h"
#include "platform/data/Money.h"

#include <QString>

namespace dues {

OSTRIVO_DUES_EXPORT QString CurrencyText(TMoney amount);

}  // namespace dues
