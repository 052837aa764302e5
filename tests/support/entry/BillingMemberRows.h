#pragma once
// The billing screens' member: HOLM, ANN (41), active journeyman paid through January 2024 on the
// dues-owed rates, with the working period of March 2024.
#include "support/DuesOwedRows.h"

#include <QString>
#include <array>

namespace billing_rows {

inline constexpr std::array kHolm = {
    "insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('WorkingPeriod', '03/31/2024')",
    "insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, JOB_CLASS_CODE, "
    "CARD_NUMBER, CREDIT_BALANCE) values (41, 'HOLM', 'ANN', 'A', 'A', 'JRN', 'C41', 0)",
    "insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (41, 'D', '2024-01-31')",
};

// The dues-owed rates and HOLM, as the billing screens' tests start from them.
template <class Database>
void InsertHolmOnDuesOwedRates(Database& db) {
    for (const char* sql : test_rows::kDuesOwedRates)
        db.Exec(QString::fromLatin1(sql));
    for (const char* sql : kHolm)
        db.Exec(QString::fromLatin1(sql));
}

}  // namespace billing_rows
