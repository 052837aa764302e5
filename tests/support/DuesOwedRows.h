#pragma once
// Rates of basic dues and death benefits for the dues-owed tests, as an office keeps them:
//   basic dues 'D' per month: IO per capita 22.00 (item 1, receipt code 1) and pension 21.00 (item 2,
//   receipt code 3), local dues 15.00
//   for job class JRN until January 2024 and 16.00 from February (12.00 for other classes) (item 3),
//   system council SC9 5.00 (item 4, none without a council);
//   death benefits 'DB': 10.00 each, the fifth 12.00; the office's current count is 5;
//   two other charge types, 'AS' "ASSESSMENT" and 'F' "FINE".
#include <array>

namespace test_rows {

inline constexpr std::array kDuesOwedRates = {
    "insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE, ACTIVE_CHARGE) values ('D', 'MONTHLY DUES', 'M', 'T')",
    "insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE, ACTIVE_CHARGE) values ('DB', 'DEATH BENEFITS', 'C', 'T')",
    "insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE) values ('AS', 'ASSESSMENT', 'O')",
    "insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE) values ('F', 'FINE', 'O')",
    "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, USE_LOOKUP_VALUE, IO_CODE) values ('D', 1, 'IO PER CAPITA', 'T', 'T', 'F', '1')",
    "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, USE_LOOKUP_VALUE, IO_CODE) values ('D', 2, 'IO PENSION', 'T', 'T', 'F', '3')",
    "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, USE_LOOKUP_VALUE) values ('D', 3, 'LOCAL DUES', 'T', 'T', 'T')",
    "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, USE_LOOKUP_VALUE) values ('D', 4, 'SYSTEM COUNCIL', 'T', 'T', 'T')",
    "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, USE_LOOKUP_VALUE) values ('DB', 1, 'DEATH BENEFIT', 'T', 'T', 'T')",
    "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 1, 'DEFAULT', '2023-01-01', 'A', 22.00)",
    "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 2, 'DEFAULT', '2023-01-01', 'A', 21.00)",
    "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 3, 'JRN', '2023-01-01', 'A', 15.00)",
    "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 3, 'JRN', '2024-02-01', 'A', 16.00)",
    "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 3, 'DEFAULT', '2023-01-01', 'A', 12.00)",
    "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 4, 'SC9', '2023-01-01', 'A', 5.00)",
    "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('DB', 1, 'DEFAULT', '2000-01-01', 'A', 10.00)",
    "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('DB', 1, '0005', '2000-01-01', 'A', 12.00)",
    "insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('DeathBenefitCount', '5')",
};

}  // namespace test_rows
