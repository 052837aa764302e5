/*
 * Checks that a detail data set shows just the rows belonging to the current master record.
 * Payments are indexed by member and date and linked through a data source to the member table, so
 * moving, closing or emptying the master changes what the detail shows.
 */
#include "platform/data/MemberTable.h"
#include "platform/data/DataSource.h"

#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order, so payments goes before the source it points to, and the
// source before its data set.
struct MasterDetail : ::testing::Test {
    std::unique_ptr<TClientDataSet> members = MakeMembers();
    TDataSource memberSource{members.get()};
    TClientDataSet payments;

    void SetUp() override {
        payments.SetName("Payments");
        payments.FieldDefs().Add("MEMBER_ID", TFieldType::ftInteger);
        payments.FieldDefs().Add("PAID", TFieldType::ftDate);
        payments.FieldDefs().Add("AMOUNT", TFieldType::ftBCD, 4);
        payments.CreateDataSet();
        struct P { int member; int day; const char* amount; };
        for (P p : {P{2, 3, "5"}, P{1, 2, "10"}, P{2, 1, "7"}, P{1, 1, "3"}, P{4, 9, "1"}})
            payments.AppendRecord({p.member, QDate(2024, 1, p.day), QString::fromLatin1(p.amount)});
        // Folding the loaded rows into the base data lets a later ChangeCount of 1 mean exactly
        // one edit.
        payments.MergeChangeLog();
        payments.SetIndexFieldNames("MEMBER_ID;PAID");
        // The master's ID pairs with the leading index field, MEMBER_ID; PAID then orders the rows
        // within one member, so member 2 gives 7 before 5 although 5 arrived first.
        payments.SetMasterFields("ID");
        payments.SetMasterSource(&memberSource);
    }
};

TEST_F(MasterDetail, DetailFollowsTheMaster) {
    EXPECT_EQ(Column(payments, "AMOUNT"), (QStringList{"3", "10"}));
    members->Next();
    EXPECT_EQ(Column(payments, "AMOUNT"), (QStringList{"7", "5"}));
    members->Next();
    EXPECT_TRUE(payments.IsEmpty());
    ASSERT_TRUE(members->Locate("ID", 4));
    EXPECT_EQ(payments.RecordCount(), 1);
    // Following does not depend on the master's controls being enabled.
    members->DisableControls();
    members->First();
    members->EnableControls();
    EXPECT_EQ(payments.RecordCount(), 2);
}

TEST_F(MasterDetail, DetailInsertTakesTheMasterValues) {
    ASSERT_TRUE(members->Locate("ID", 3));
    payments.Append();
    EXPECT_EQ(payments.FieldByName("MEMBER_ID")->AsInteger(), 3);
    payments.FieldByName("PAID")->SetAsDate(QDate(2024, 2, 1));
    payments.Post();
    EXPECT_EQ(payments.RecordCount(), 1);
    // Leaving member 3 and coming back shows that the posted row really belongs to that member.
    members->First();
    members->Next();
    members->Next();
    EXPECT_EQ(Column(payments, "PAID"), QStringList{"2/1/2024"});
}

TEST_F(MasterDetail, MasterMovePostsThePendingDetailEdit) {
    payments.Edit();
    payments.FieldByName("AMOUNT")->SetAsString("99");
    members->Next();
    EXPECT_EQ(payments.State(), dsBrowse);
    EXPECT_EQ(payments.ChangeCount(), 1);
}

TEST_F(MasterDetail, ClosedOrEmptyMasterShowsNoDetailRows) {
    members->Close();
    EXPECT_TRUE(payments.IsEmpty());
    members->Open();
    members->EmptyDataSet();
    EXPECT_TRUE(payments.IsEmpty());
    // Without a master the limit is gone, and all five payments show again.
    payments.SetMasterSource(nullptr);
    EXPECT_EQ(payments.RecordCount(), 5);
}

TEST_F(MasterDetail, CircularLinksAreRefused) {
    TDataSource paymentSource(&payments);
    EXPECT_THROW(members->SetMasterSource(&paymentSource), EDatabaseError);
}

}  // namespace
