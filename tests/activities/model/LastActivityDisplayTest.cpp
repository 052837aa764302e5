/*
 * Checks that the last-activity display gives one member a row for every tracked kind, dated from
 * that member's own values.
 */
#include "activities/model/LastActivityDisplay.h"
#include "platform/data/Field.h"
#include "support/activities/ActivityFixture.h"

#include <gtest/gtest.h>

namespace activities::test {
namespace {

class LastActivities : public ActivityFixture {};

TEST_F(LastActivities, EveryTrackedKindIsShownWithTheMembersDateInItsOrder) {
    Exec("insert into LAST_ACTIVITY_VALUE (MEMBER_TABLE_ID, PARAMETER_CODE, PARAMETER_DATE) values (7, 'RW', '2023-05-31')");
    Exec("insert into LAST_ACTIVITY_VALUE (MEMBER_TABLE_ID, PARAMETER_CODE, PARAMETER_DATE) values (8, 'I', '2022-01-31')");
    TLastActivityDisplay display;
    display.ShowMember(7);
    QStringList rows;
    for (display.First(); !display.Eof(); display.Next())
        rows << display.FieldByName("PARAMETER_CODE")->AsString() + ":" +
                    display.FieldByName("PARAMETER_DATE")->AsDate().toString(Qt::ISODate);
    EXPECT_EQ(rows, (QStringList{"I:", "RW:2023-05-31"})) << "another member's date is not this member's";
    EXPECT_EQ(display.FieldByName("DESCRIPTION")->DisplayLabel(), "Last:");
    EXPECT_EQ(display.FieldByName("PARAMETER_DATE")->DisplayLabel(), "Date");
}

}  // namespace
}  // namespace activities::test
