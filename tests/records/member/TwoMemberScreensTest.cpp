// Two member screens open at once edit two members without sharing anything: each has its own
// helper, lock, data sets and hidden audit transaction.
#include "records/fixtures/MemberScreenFixture.h"

#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/Field.h"
#include "records/helper/ORVUMemberHelperForm.h"

#include <QGroupBox>
#include <QPushButton>

namespace {

// Edits member 11 and member 12 in two open member forms of different classes, then reads back
// both the forms and the database. The second form is saved while the first still holds unsaved
// typing, and only then is the first saved. A data set, lock or transaction shared between them
// would show up as a wrong address, a disabled Save button or a wrong audit count.
class TwoMemberScreens : public MemberScreenFixture {};

TEST_F(TwoMemberScreens, EditTwoMembersWithoutSharingState) {
    LoginAs("clerk1");
    TMemberForm* first = OpenScreen<TMemberForm>();
    TMemberForm2* second = OpenScreen<TMemberForm2>();
    ASSERT_NE(static_cast<QWidget*>(first), static_cast<QWidget*>(second));
    EXPECT_EQ(second->windowTitle(), "Member Information 2");
    ASSERT_NE(first->Helper.get(), second->Helper.get());
    EXPECT_EQ(first->Helper->MemberForm(), first);
    EXPECT_EQ(second->Helper->MemberForm(), second) << "the second screen has its own helper";

    first->GetMemberRecord("11");
    second->GetMemberRecord("12");
    first->bbEdit->click();
    EXPECT_TRUE(first->gbContact->isEnabled());
    EXPECT_FALSE(second->gbContact->isEnabled()) << "the lock of one screen is not the other's";

    Type(first, "Address1Edit", "1 First St");
    second->bbEdit->click();
    Type(second, "Address1Edit", "2 Second St");
    Type(second, "CityEdit", "Lakewood");
    second->SaveButton->click();
    EXPECT_EQ(MemberValue(12, "ADDRESS_1_MIXED"), "2 Second St");
    EXPECT_EQ(MemberValue(11, "ADDRESS_1_MIXED"), "12 Main St") << "the first screen's change waits for its own save";
    EXPECT_TRUE(first->SaveButton->isEnabled());
    EXPECT_EQ(first->MemberSDS->FieldByName("ADDRESS_1_MIXED")->AsString(), "1 First St");
    first->SaveButton->click();
    EXPECT_EQ(MemberValue(11, "ADDRESS_1_MIXED"), "1 First St");
    EXPECT_EQ(MemberValue(12, "CITY_MIXED"), "Lakewood");
    // One save makes one transaction row for its member, so a count of 1 also shows that the other
    // screen's save added nothing here.
    EXPECT_EQ(Count("MEMBER_TRANSACTION where MEMBER_TABLE_ID = 11"), 1);
    EXPECT_EQ(Count("MEMBER_TRANSACTION where MEMBER_TABLE_ID = 12"), 1);
    // Member 12 had two fields changed, address and city, which gives the 2. The audit rows are
    // found through the transaction's key, so rows filed under member 11's transaction would not
    // be counted.
    EXPECT_EQ(Count("AUTO_AUDIT A join MEMBER_TRANSACTION T on T.TRANSACTION_TABLE_ID = A.TRANSACTION_TABLE_ID "
                    "where T.MEMBER_TABLE_ID = 12"),
              2)
        << "each member's audit rows under its own transaction";
}

}  // namespace
