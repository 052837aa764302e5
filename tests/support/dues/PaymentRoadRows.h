#pragma once
// The payment road as the office takes it, through the payment screen or through the engine alone:
// the rows it starts from (batch 1 of March 2024, member 7 KANE without credit, paid through February
// 2024 for the monthly W of 25.00) and the stored rows it leaves, which both roads must leave alike.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace payment_road {

// Everything but the member row (the screen road gives it a search key of its own).
inline const char* const kStartRows[] = {
    // Transaction numbers come from the database's own numbering ("T").
    "set generator T_GEN1 to 700",
    "insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
    "values (1, 'B1', '2024-03-31', 'F')",
    "insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LastBatchID', '1')",
    "insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('FirstOpenPeriod', '03/31/2024')",
    "insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LastOpenPeriod', '03/31/2024')",
    "insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('PeriodTypeStr', 'M')",
    "insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, DESCRIPTION) "
    "values ('W', 'M', 1, 'Working dues')",
    "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
    "values ('W', 1, 'T', 'WorkCalc', 'M')",
    "insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
    "values (7, 'W', '2024-02-29', '2024-02-29')",
    "insert into MEMBER_OTHER (MEMBER_TABLE_ID) values (7)",
    "insert into MEMBER_UNION (MEMBER_TABLE_ID) values (7)",
};

// The office's dues formula: W costs 25.00 a month.
inline const char* const kCalcDefinitions = R"({ "Format": "OstrivoCalcDefinitions", "Version": 1,
    "Components": [ { "Class": "TtvnConstantCalc", "Name": "WorkCalc", "ConstantValue": "25.00" } ] })";

// The member's stored rows after the road, one line per table (keys, users and times left out).
inline QStringList StoredRows(const std::function<QVariant(const QString&)>& scalar) {
    QStringList out;
    for (const char* sql : {
             "select count(*) || ' ' || coalesce(list(ACTIVITY_CODE), '-') from MEMBER_TRANSACTION where MEMBER_TABLE_ID = 7",
             "select list(CHARGE_CODE || ':' || CHARGE_QUANTITY || ':' || CHARGE_AMOUNT || ':' || "
             "coalesce(cast(PAID_THRU_DATE as varchar(24)), '') || ':' || APPLIED, ' ') from CHARGE where MEMBER_TABLE_ID = 7",
             "select count(*) || ' items ' || coalesce(cast(sum(ITEM_AMOUNT) as numeric(9,2)), 0) from CHARGE_ITEM "
             "where MEMBER_TABLE_ID = 7",
             "select list(p.PAYMENT_AMOUNT || ' ' || coalesce(p.CREDIT_AMOUNT, '-') || ' ' || p.APPLIED) from PAYMENT p "
             "join MEMBER_TRANSACTION t on t.TRANSACTION_TABLE_ID = p.TRANSACTION_TABLE_ID where t.MEMBER_TABLE_ID = 7",
             "select coalesce(cast(CREDIT_BALANCE as varchar(20)), '-') from MEMBER where MEMBER_TABLE_ID = 7",
             "select cast(PAID_THRU_DATE as varchar(24)) || '/' || cast(CHARGE_THRU_DATE as varchar(24)) from "
             "MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'W'",
         })
        out << scalar(QString::fromLatin1(sql)).toString();
    return out;
}

// What the road leaves: one transaction, the charge of three months paid, its item, the payment of
// 75.00 without credit, the member's credit untouched and W paid through May.
inline constexpr const char* kRowsAfterRoad =
    "1 - | W:3:75.00:31-MAY-2024:T | 1 items 75.00 | 75.00 0.00 T | 0.00 | 31-MAY-2024/31-MAY-2024";

}  // namespace payment_road
