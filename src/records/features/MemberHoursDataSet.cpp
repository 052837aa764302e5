/*
 * Prepares and opens the query behind a member's work hours. Setup comes first, because it
 * supplies the statement whose two parameters Open fills in; Open can then be repeated for each
 * member. The zero-hour filter is set apart from both and leaves the statement unchanged.
 */
#include "records/features/MemberHoursDataSet.h"

#include "db/datasets/tvnSQLDataset.h"
#include "db/datasets/tvnSQLTableList.h"
#include "platform/data/Field.h"

namespace MemberHours {

// The outer joins keep hours whose employer or job class has no matching row. COALESCE turns a
// null CONTROL_FLAG into 0, as the comparison would otherwise be null and drop the row.
// CHARGE_TABLE_ID gives rows of the same date a fixed order.
QStringList Select() {
    // CONTROL_FLAG bit 67108864 marks a charge the program made; it is no work record.
    return {QStringLiteral("Select C.*, E.EMPLOYER_NAME, J.JOB_CLASS_DESCRIPTION,"),
            QStringLiteral("  COALESCE(C.PAID_THRU_DATE, C.CHARGE_DATE) as SORT_DATE"),
            QStringLiteral("from CHARGE C"),
            QStringLiteral("left outer join EMPLOYER E on E.EMPLOYER_CODE = C.EMPLOYER_CODE"),
            QStringLiteral("left outer join JOB_CLASS_CODE J on J.JOB_CLASS_CODE = C.JOB_CLASS_CODE"),
            QStringLiteral("where C.MEMBER_TABLE_ID = :Member_Table_ID"),
            QStringLiteral("and C.CHARGE_CODE = :HoursRelatedChargeCode"),
            QStringLiteral("and C.APPLIED = 'T'"),
            QStringLiteral("and BIN_AND(COALESCE(C.CONTROL_FLAG, 0), 67108864) = 0"),
            QStringLiteral("order by COALESCE(C.PAID_THRU_DATE, C.CHARGE_DATE), C.CHARGE_TABLE_ID")};
}

void Setup(TtvnSQLDataSet& hours, const QString& alias) {
    hours.SetName(QStringLiteral("MemberHoursSDS"));
    hours.SetDatabaseName(alias);
    hours.SetSQL(Select());
    hours.InitTables();
    // The loop needs the table list, so the statement is set and InitTables run before it.
    // EMPLOYER and JOB_CLASS_CODE are ignored, which leaves CHARGE as the table written to.
    for (int i = 0; i < hours.TableList().Count(); ++i) {
        TTableListItem& table = *hours.TableList().Items(i);
        if (table.TableName.compare(QLatin1String("CHARGE"), Qt::CaseInsensitive) == 0)
            table.SetGeneratorType(gtPositiveGenerator);
        else
            table.IgnoreTable = true;
    }
    // Hours with their two decimals, wages in money.
    hours.AfterOpen = [](TDataSet& ds) {
        // Applied after each open, and only to fields that are present: 7.5 hours show as "7.50",
        // a GROSS of 1234.5 as "1,234.50".
        if (TField* worked = ds.FindField(QStringLiteral("HOURS")))
            worked->SetDisplayFormat(QStringLiteral("0.00"));
        if (TField* gross = ds.FindField(QStringLiteral("GROSS")))
            gross->SetDisplayFormat(QStringLiteral("#,##0.00"));
        ds.Resync();
    };
}

void Open(TtvnSQLDataSet& hours, int memberTableID, const QString& hoursChargeCode) {
    // Closed first so that Open runs the statement again with the new values instead of staying on
    // the previous member's rows.
    hours.Close();
    hours.QueryParams().ParamByName(QStringLiteral("Member_Table_ID")).SetValue(memberTableID);
    hours.QueryParams().ParamByName(QStringLiteral("HoursRelatedChargeCode")).SetValue(hoursChargeCode);
    hours.Open();
}

void HideZeroHours(TtvnSQLDataSet& hours, bool hide) {
    // Null and 0 are both hidden, while negative hours stay visible. Turning it off also empties
    // the filter text.
    hours.SetFilter(hide ? QStringLiteral("(HOURS IS NOT NULL) and (HOURS <> 0)") : QString());
    hours.SetFiltered(hide);
}

}  // namespace MemberHours
