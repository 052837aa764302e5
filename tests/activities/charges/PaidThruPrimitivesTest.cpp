/*
 * Runs TActivityCharges against the data module that ActivityFixture opens, to pin down how
 * paid-through and charged-through dates are read, changed, reset and restored. Start opens the
 * module and builds the object, and the tests then call it and look at the datasets it has
 * changed. Three places hold the state: PaidThruBDS has the member's current row per charge code,
 * ActivityDetailsPDS remembers the old and new values of the activity, and ActivityRequirementsBDS
 * supplies the methods and offsets. Because that state carries over from call to call, the order
 * of the calls within a test matters.
 */
#include "activities/charges/ActivityCharges.h"
#include "activities/model/ActivityModel.h"
#include "support/activities/ActivityFixture.h"

#include <gtest/gtest.h>

namespace activities::test {
namespace {

// Member 7: dues "D" paid through December 2023 and charged through February 2024, MO likewise
// through December 2023 / February 2024.
class PaidThru : public ActivityFixture {
protected:
    // charges is null until this has run, so a test calls it before anything else that uses the
    // object. Requirement rows that a test needs are added before it.
    void Start() {
        Open();
        NarrowRequirements(module->ActivityRequirementsBDS, QStringLiteral("I"), module->MemberBDS);
        charges = std::make_unique<TActivityCharges>(*module);
    }
    // "paid/charged" of the cached row of a code, "-" without one.
    QString Dates(const char* code) {
        TClientDataSet view;
        // The clone has a cursor of its own over the same rows, so the search below does not move
        // the record that the code under test stands on.
        view.CloneCursor(*module->PaidThruBDS);
        if (!view.Locate("CHARGE_CODE", QString::fromLatin1(code)))
            return QStringLiteral("-");
        return view.FieldByName("PAID_THRU_DATE")->AsDate().toString(Qt::ISODate) + "/" +
               view.FieldByName("CHARGE_THRU_DATE")->AsDate().toString(Qt::ISODate);
    }
    // Reads the record ActivityDetailsPDS currently stands on, without a search.
    QDate Detail(const char* field) { return module->ActivityDetailsPDS.FieldByName(QString::fromLatin1(field))->AsDate(); }
    std::unique_ptr<TActivityCharges> charges;
};

TEST_F(PaidThru, DatesAreReadSetAndDeleted) {
    Start();
    EXPECT_EQ(charges->GetPaidThruDate("D"), QDate(2023, 12, 31));
    EXPECT_EQ(charges->GetPaidThruDate("d"), QDate(2023, 12, 31)) << "codes are found ignoring case";
    EXPECT_FALSE(charges->GetPaidThruDate("NONE").isValid());
    EXPECT_EQ(charges->GetPaidThruCount("CT"), 5);
    EXPECT_EQ(charges->GetPaidThruCount("NONE"), 0);
    EXPECT_EQ(charges->GetMemberPaymentInfo("CHARGE_THRU_COUNT", "CT"), "8");
    // An unknown field name gives an empty text, not an exception.
    EXPECT_EQ(charges->GetMemberPaymentInfo("NO_SUCH_FIELD", "CT"), "");

    // The first two flags choose which of the two dates is written, so the empty charge date
    // passed here is ignored and February stays. The third asks for the earlier dates to be
    // remembered.
    charges->SetMemberPaidThru("MO", QDate(2024, 5, 31), QDate(), true, false, false);
    EXPECT_EQ(Dates("MO"), "2024-05-31/2024-02-29") << "only the paid-through date is set";
    charges->SetMemberPaidThru("NEW", QDate(2024, 6, 30), QDate(2024, 6, 30), true, true, false);
    EXPECT_EQ(Dates("NEW"), "2024-06-30/2024-06-30") << "a missing row is inserted";
    charges->SetMemberPaidThru("MO", kDeletePaidThruRow, kDeletePaidThruRow, true, true, false);
    EXPECT_EQ(Dates("MO"), "-") << "both dates -1 delete the row";

    charges->SetMemberPaidThruCounts("CT", 9, 11, true, true);
    EXPECT_EQ(charges->GetPaidThruCount("CT"), 9);
    EXPECT_EQ(charges->GetMemberPaymentInfo("CHARGE_THRU_COUNT", "CT"), "11");
    // Unlike SetMemberPaidThru, which inserted a row for NEW above, setting counts does not create
    // a row.
    charges->SetMemberPaidThruCounts("OT", 3, 3, true, true);
    EXPECT_EQ(charges->GetPaidThruCount("OT"), 0) << "a kind without a paid-through row gets no count";
}

TEST_F(PaidThru, TheOldDuesDatesAreSavedOnlyTheFirstTime) {
    Start();
    // The old dates have to be taken from the row before it is overwritten: December and February
    // are remembered although the row now holds March.
    charges->SetMemberPaidThru("D", QDate(2024, 3, 31), QDate(2024, 3, 31), true, true, true);
    EXPECT_TRUE(module->ActivityDetailsPDS.FieldByName("Saved_Old_Dates")->AsBoolean());
    EXPECT_EQ(Detail("Old_Paid_Thru_Date"), QDate(2023, 12, 31));
    EXPECT_EQ(Detail("Old_Charge_Thru_Date"), QDate(2024, 2, 29));
    // Saving again here would replace December with 2024-03-31, a date the activity itself had
    // set.
    charges->SetMemberPaidThru("D", QDate(2024, 6, 30), QDate(2024, 6, 30), true, true, true);
    EXPECT_EQ(Detail("Old_Paid_Thru_Date"), QDate(2023, 12, 31)) << "the dates from before the activity stay";
    EXPECT_EQ(Dates("D"), "2024-06-30/2024-06-30");
}

TEST_F(PaidThru, OffsetsAddUpInResetButNotInTheRequirementDates) {
    // Reset carries the offsets forward. March 10 lies in the period ending 2024-03-31; D's offset
    // of 1 gives April 30, and MO's offset of 1 is added to that, giving May 31.
    AddRequirement({.charge = "D", .order = 1, .method = 1, .offset = 1});
    AddRequirement({.charge = "MO", .order = 2, .method = 1, .offset = 1, .paidThruChargeCode = "QT"});
    AddRequirement({.charge = "W", .order = 3, .method = 4});
    // The row starts with a date so that clearing it under method 0 can be seen.
    AddRequirement({.charge = "FE", .order = 4, .method = 0, .date = "2024-01-31"});
    Start();
    charges->ResetPaidThruDate(QDate(2024, 3, 10));
    EXPECT_EQ(Dates("D"), "2024-04-30/2024-04-30");
    EXPECT_EQ(Dates("MO"), "2024-05-31/2024-05-31") << "the second row moves two periods";
    EXPECT_EQ(Dates("QT"), "2024-05-31/2024-05-31") << "the row's second code follows it";

    // The dues row already holds April 30 from the reset, so method 4 arrives at the same date as
    // the two rows of method 1.
    charges->UpdateRequirementsPaidThruDate(QDate(2024, 3, 10));
    TClientDataSet& rows = module->ActivityRequirementsBDS;
    QStringList dates;
    for (rows.First(); !rows.Eof(); rows.Next())
        dates << rows.FieldByName("PAID_THRU_DATE")->AsDate().toString(Qt::ISODate);
    EXPECT_EQ(dates, (QStringList{"2024-04-30", "2024-04-30", "2024-04-30", ""}))
        << "methods 1 take the period moved by the first offset only; 4 the dues date; 0 is cleared";
}

TEST_F(PaidThru, OldDatesComeBackOnlyWhileTheRowHoldsWhatTheActivitySet) {
    Start();
    module->TransactionBDS.Edit();
    module->TransactionBDS.FieldByName("ACTIVITY_CODE")->SetAsString("I");
    module->TransactionBDS.Post();
    charges->SetMemberPaidThru("D", QDate(2024, 3, 31), QDate(2024, 3, 31), true, true, true);
    // This is the value the restore compares the dues row with; the saved old dates alone do not
    // decide it.
    module->ActivityDetailsPDS.Edit();
    module->ActivityDetailsPDS.FieldByName("New_Paid_Thru_Date")->SetAsDate(QDate(2024, 3, 31));
    module->ActivityDetailsPDS.Post();

    // The row does match the activity's date here, so false alone is what prevents the restore.
    charges->ResetPaidThruToBeforeActivity(false);
    EXPECT_EQ(Dates("D"), "2024-03-31/2024-03-31") << "a form that does not restore keeps the dates";
    // The person moved the date: it stays.
    charges->SetMemberPaidThru("D", QDate(2024, 5, 31), QDate(2024, 5, 31), true, true, false);
    charges->ResetPaidThruToBeforeActivity(true);
    EXPECT_EQ(Dates("D"), "2024-05-31/2024-05-31");
    // Still what the activity set: the old dates come back.
    charges->SetMemberPaidThru("D", QDate(2024, 3, 31), QDate(2024, 3, 31), true, true, false);
    charges->ResetPaidThruToBeforeActivity(true);
    EXPECT_EQ(Dates("D"), "2023-12-31/2024-02-29");
}

TEST_F(PaidThru, TheNewStatusAndTheLastActivityDateGoIntoTheTransaction) {
    Start();
    charges->SetNewMemberStatus("W");
    EXPECT_EQ(module->MemberBDS.FieldByName("MEMBER_STATUS_CODE")->AsString(), "W");
    EXPECT_EQ(module->ActivityDetailsPDS.FieldByName("Old_Member_Status")->AsString(), "A");
    EXPECT_EQ(module->ActivityDetailsPDS.FieldByName("New_Member_Status")->AsString(), "W");
    charges->SetNewMemberStatus("B");
    EXPECT_EQ(module->ActivityDetailsPDS.FieldByName("Old_Member_Status")->AsString(), "A") << "set once";

    // The row is kept per parameter code and carries the transaction's key, which ties the date to
    // the transaction that set it.
    charges->SetLastActivityDate("I", QDate(2024, 3, 29));
    TClientDataSet& last = module->LastActivityBDS;
    ASSERT_TRUE(last.Locate("PARAMETER_CODE", "I"));
    EXPECT_EQ(last.FieldByName("PARAMETER_DATE")->AsDate(), QDate(2024, 3, 29));
    EXPECT_EQ(last.FieldByName("TRANSACTION_TABLE_ID")->Value(), module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->Value());
    // An invalid date empties the field but leaves the row, which the cursor located above still
    // reads.
    charges->SetLastActivityDate("I", QDate());
    EXPECT_TRUE(last.FieldByName("PARAMETER_DATE")->IsNull());
}

}  // namespace
}  // namespace activities::test
