/*
 * A query that lists the activity kinds with one member's dates; ShowMember binds the member and
 * runs it.
 */
#include "activities/model/LastActivityDisplay.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/Field.h"

TLastActivityDisplay::TLastActivityDisplay() {
    SetName(QStringLiteral("LastActivityDisplayDataset"));
    SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
    // The member test belongs to the join condition: in a where clause it would drop the kinds for
    // which the member has no date.
    SetSQLText(QStringLiteral("select s.PARAMETER_CODE, s.DESCRIPTION, v.PARAMETER_DATE, s.FIELD_ORDER\n"
                              "from LAST_ACTIVITY_STRUCTURE s\n"
                              "left outer join LAST_ACTIVITY_VALUE v\n"
                              "  on v.PARAMETER_CODE = s.PARAMETER_CODE and v.MEMBER_TABLE_ID = :MEMBER_TABLE_ID\n"
                              "order by s.FIELD_ORDER"));
}

void TLastActivityDisplay::ShowMember(int memberTableId) {
    // Closing first makes Open run the query again with the new member.
    Close();
    ParamByName(QStringLiteral("MEMBER_TABLE_ID")).SetValue(memberTableId);
    Open();
    FieldByName(QStringLiteral("DESCRIPTION"))->SetDisplayLabel(QStringLiteral("Last:"));
    FieldByName(QStringLiteral("PARAMETER_DATE"))->SetDisplayLabel(QStringLiteral("Date"));
}
