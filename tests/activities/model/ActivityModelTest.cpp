/*
 * Checks the rules behind the activity screens: which button numbers are offered, how a member
 * query gets its local number, and which requirement rows apply to a member. The first two tests
 * call plain functions with text and numbers. The others open the fixture's module and work on its
 * live data sets, adding their requirement rows before Open. RequirementMemberFilter turns a
 * stored status into a filter and MemberPasses evaluates it; the narrowing test then sees such
 * statuses keep or drop whole rows.
 */
#include "activities/model/ActivityModel.h"
#include "platform/data/DatabaseError.h"
#include "support/activities/ActivityFixture.h"

#include <gtest/gtest.h>

namespace activities::test {
namespace {

TEST(ActivityModel, OnlyButtonsOneToHundredAreOffered) {
    // Both limits are tried from each side: 0 and 101 fail, 1 and 100 pass. Only the first pair
    // names its type, and the list takes its element type from it.
    for (auto [number, offered] : {std::pair{0, false}, {1, true}, {100, true}, {101, false}, {-1, false}})
        EXPECT_EQ(ButtonNumberOffered(number), offered) << number;
}

TEST(ActivityModel, TheLocalCodeMarkerBecomesTheQuotedLocalNumberInAnyCase) {
    struct Case { const char* query; const char* filter; };
    // Every marker in a query is replaced, not just the first, while an empty query and one
    // without a marker come back unchanged.
    const Case cases[] = {
        {"LOCAL_CODE = :Local_Code", "LOCAL_CODE = '0048'"},
        {"LOCAL_CODE = :LOCAL_CODE or LOCAL_CODE = :local_code", "LOCAL_CODE = '0048' or LOCAL_CODE = '0048'"},
        {"", ""},
        {"MEMBER_STATUS_CODE = 'A'", "MEMBER_STATUS_CODE = 'A'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemberQueryFilter(QString::fromLatin1(c.query), QStringLiteral("0048")), QString::fromLatin1(c.filter))
            << c.query;
    // A local number holding a quote stays one literal.
    EXPECT_EQ(MemberQueryFilter(QStringLiteral("LOCAL_CODE = :Local_Code"), QStringLiteral("4'8")),
              QStringLiteral("LOCAL_CODE = '4''8'"));
}

class ActivityRows : public ActivityFixture {};

TEST_F(ActivityRows, TheRequirementStatusSelectsMembers) {
    Open();
    TClientDataSet& member = module->MemberBDS;
    struct Case { const char* status; const char* filter; bool passes; };
    // Empty and "ALL" mean no filter, a bare code becomes a comparison with MEMBER_STATUS_CODE,
    // and a full condition is taken as it stands. The results fit a member of status A and type A:
    // the "or" condition passes through its first half, and the IN list without 'A' fails.
    const Case cases[] = {
        {"", "", true},
        {"ALL", "", true},
        {"A", "MEMBER_STATUS_CODE = 'A'", true},
        {"W", "MEMBER_STATUS_CODE = 'W'", false},
        {"MEMBER_TYPE_CODE =('A') or MEMBER_TYPE_CODE =('BA')", "MEMBER_TYPE_CODE =('A') or MEMBER_TYPE_CODE =('BA')", true},
        {"MEMBER_TYPE_CODE IN ('BA', 'AP')", "MEMBER_TYPE_CODE IN ('BA', 'AP')", false},
    };
    for (const Case& c : cases) {
        const QString filter = RequirementMemberFilter(QString::fromLatin1(c.status));
        EXPECT_EQ(filter, QString::fromLatin1(c.filter)) << c.status;
        EXPECT_EQ(MemberPasses(member, filter), c.passes) << c.status;
    }
    // "all" in lower case is a filter, not "all members": one the data layer cannot read.
    EXPECT_EQ(RequirementMemberFilter(QStringLiteral("all")), QStringLiteral("all"));
    EXPECT_THROW(MemberPasses(member, QStringLiteral("all")), EDatabaseError);
    EXPECT_FALSE(member.Filtered()) << "the member data set keeps its own filter";
}

TEST_F(ActivityRows, RequirementsAreNarrowedToTheActivityAndMemberAndComeBack) {
    AddRequirement({.activity = "I", .charge = "MO", .status = "W", .order = 1});
    AddRequirement({.activity = "I", .charge = "QT", .status = "ALL", .order = 3});
    AddRequirement({.activity = "I", .charge = "FE", .status = "A", .order = 2});
    AddRequirement({.activity = "P", .charge = "FE", .status = "", .order = 1});
    Open();
    TClientDataSet& requirements = module->ActivityRequirementsBDS;
    // For the active member, MO falls out because it asks for status W, and the P row because of
    // its activity. FE with order 2 then comes before QT with order 3, although QT was added
    // first.
    NarrowRequirements(requirements, QStringLiteral("I"), module->MemberBDS);
    EXPECT_EQ(Ids(requirements, "CHARGE_CODE"), (QStringList{"FE", "QT"}));
    // A withdrawn member keeps the other row; the rows dropped before come back first.
    requirements.CancelUpdates();
    module->MemberBDS.Edit();
    module->MemberBDS.FieldByName("MEMBER_STATUS_CODE")->SetAsString("W");
    module->MemberBDS.Post();
    NarrowRequirements(requirements, QStringLiteral("I"), module->MemberBDS);
    EXPECT_EQ(Ids(requirements, "CHARGE_CODE"), (QStringList{"MO", "QT"}));
}

}  // namespace
}  // namespace activities::test
