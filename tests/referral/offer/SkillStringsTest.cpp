// The skill and condition texts of the board's lists (GET_APPLICANT_SKILLS, GET_APPLICANT_CONDS,
// GET_REQUESTED_SKILLS, GET_REQUESTED_CONDS): the codes in code order joined by ", ", empty for none.
#include "referral/offer/OfferFixture.h"

namespace {

using SkillStrings = OfferFixture;

// The codes are inserted out of order, so WELD, CRANE, BOOM must come back sorted and not in order
// of entry.
TEST_F(SkillStrings, JoinTheCodesInCodeOrder) {
    for (const char* code : {"WELD", "CRANE", "BOOM"})
        Exec("insert into APPLICANT_SKILL (MEMBER_TABLE_ID, JOB_SKILL_CODE) values (7, ?)", {QString::fromLatin1(code)});
    // A skill of another member: it has to show up for registration 80 and stay out of member 7's
    // text.
    Exec("insert into APPLICANT_SKILL (MEMBER_TABLE_ID, JOB_SKILL_CODE) values (8, 'OTHER')");
    for (const char* code : {"NIGHTS", "HEIGHTS"})
        Exec("insert into APPLICANT_CONDITION (MEMBER_TABLE_ID, JOB_CONDITION_CODE) values (7, ?)", {QString::fromLatin1(code)});
    Exec("insert into REQUEST_SKILL (JOB_REQUEST_TABLE_ID, JOB_SKILL_CODE) values (500, 'WELD')");
    Exec("insert into REQUEST_CONDITION (JOB_REQUEST_TABLE_ID, JOB_CONDITION_CODE) values (500, 'TRAVEL')");
    // Entered after TRAVEL but expected before it, so the request's conditions are tested for
    // order too.
    Exec("insert into REQUEST_CONDITION (JOB_REQUEST_TABLE_ID, JOB_CONDITION_CODE) values (500, 'BADGE')");

    const TRegistrantRow ann = Registrant(70);
    EXPECT_EQ(ann.Skills, "BOOM, CRANE, WELD");
    EXPECT_EQ(ann.Conditions, "HEIGHTS, NIGHTS");
    EXPECT_EQ(Registrant(80).Skills, "OTHER");
    // Registration 90 was given no skills or conditions, so its texts are empty, with no stray
    // separator.
    EXPECT_EQ(Registrant(90).Skills, "") << "none gives an empty text";
    EXPECT_EQ(Registrant(90).Conditions, "");
    EXPECT_EQ(OpenRequest(500).SkillString, "WELD");
    EXPECT_EQ(OpenRequest(500).ConditionString, "BADGE, TRAVEL");
    EXPECT_EQ(OpenRequest(501).SkillString, "");
    // Asks the procedure directly, with a member ID that has no skills.
    EXPECT_EQ(Scalar("select SKILLS_STRING from GET_APPLICANT_SKILLS(12345)").toString(), "") << "one row even for nobody";
}

}  // namespace
