// The worked cases of pricing a charge's items: inactive items, the period walk and its dates,
// quarterly items of monthly charges, reversals, override periods, zero items and charges, the
// user's unit cost, member-history values, and what an error leaves behind.
#include "dues/pricing/PricingFixture.h"

#include "dues/records/DuesFlags.h"

using namespace dues;
using namespace dues::test;

// The last argument F marks an item inactive. A2 has two items and loses the inactive one; A1 has
// a single item, which is priced although it is inactive.
TEST_F(PricingFixture, OnlyActiveItemsArePricedUnlessTheTypeHasOne) {
    AddType("A2", "");
    AddTypeItem("A2", 1, "LocalCalc", "N");
    AddTypeItem("A2", 2, "LocalCalc", "N", {}, "F");
    AddType("A1", "");
    AddTypeItem("A1", 1, "LocalCalc", "N", {}, "F");
    NewCharge("A2");
    Compute("A2", 1);
    EXPECT_EQ(Items().size(), 1u);
    charges->Post();
    NewCharge("A1", 0, 2001);
    Compute("A1", 1);
    EXPECT_EQ(Items(2001).size(), 1u);
}

TEST_F(PricingFixture, APeriodWalkAsksEachPeriodAndRoundsTheSumOnce) {
    auto* probe = Probe("ThirdCalc", "0");
    // Without rounding in the component, 3.3333 reaches the sum with its four decimals. Any
    // rounding to cents here would give 3 x 3.33 = 9.99 and hide what the test is about.
    probe->RoundOffMethod = rmNone;
    probe->OnGetValue = [this](TtvnMethodCalc&, TMoney& v) {
        // The date is read from the calculator at the moment of the call, which shows that
        // EffectiveDate is moved to each period before the item's component is evaluated.
        asked << calc.EffectiveDate.toString("M/d/yyyy");
        v = M("3.3333");
    };
    AddType("D", "M");
    AddTypeItem("D", 1, "ThirdCalc", "M", "DuesRangeCalc");
    SetPaidThru("D", QDate(2024, 3, 31));
    NewCharge("D");
    Compute("D", 3);
    EXPECT_EQ(asked, (QStringList{"4/30/2024", "5/31/2024", "6/30/2024"}));
    EXPECT_EQ(Items().at(1).second, M("10.00"));  // 9.9999 once, not 3.33 three times
    // The date component is left on the last period walked, not put back to the first.
    EXPECT_EQ(static_cast<TtvnCustomLookupCalc*>(calc.FindComponent("DuesRangeCalc"))->LookUpValue(), "6/30/2024");
}

TEST_F(PricingFixture, AQuarterlyItemOfAMonthlyChargeIsPricedEveryThirdMonth) {
    Probe("IOCalc", "9.00");
    AddType("MQ", "M");
    AddTypeItem("MQ", 1, "IOCalc", "Q", "DuesRangeCalc");
    struct Case { int qty; int asked; int itemQty; const char* amount; };
    // Four months from 12/31/2023 hold two priced months, the first and the fourth, so 2 x 9.00 =
    // 18.00. Two months hold only the first, so 9.00. The item quantities, 1 and 2, are not the
    // number of priced months, so amount divided by quantity does not give the price here.
    const Case cases[] = {{4, 2, 1, "18.00"}, {2, 1, 2, "9.00"}};
    for (const Case& c : cases) {
        paidThru->EmptyDataSet();
        items->EmptyDataSet();
        charges->EmptyDataSet();
        // asked would otherwise add up over the cases, since emptying the data sets does not touch
        // it.
        asked.clear();
        log.clear();
        SetPaidThru("MQ", QDate(2023, 12, 31));
        NewCharge("MQ");
        Compute("MQ", c.qty);
        EXPECT_EQ(asked.size(), c.asked) << c.qty;
        EXPECT_EQ(Items().at(1), std::make_pair(c.itemQty, M(c.amount))) << c.qty;
    }
    // One item whose quantity differs from the charge's is written to the debug log.
    charges->EmptyDataSet();
    items->EmptyDataSet();
    NewCharge("MQ");
    // The paid-through row is not reset for this part and stands where the last case moved it.
    // That does not matter, because only the mismatch line is checked, and it depends on the
    // quantities.
    log.clear();
    Compute("MQ", 4);
    EXPECT_EQ(log, QStringList{"Charge / item mismatch: Deleting = false; InChargeCode: MQ; InChargeQty: 4"});
}

// A walk forward begins one period after the charge-through date, but a walk back begins with that
// date's own period, since that is the last one charged. From 6/30/2024 with quantity -2 it prices
// June and May, and the row ends at 4/30/2024.
TEST_F(PricingFixture, AReversalWalksBackOverThePeriodsItUndoes) {
    Probe("DuesProbe", "25.00");
    AddType("D", "M");
    AddTypeItem("D", 1, "DuesProbe", "M", "DuesRangeCalc");
    SetPaidThru("D", QDate(2024, 6, 30));
    NewCharge("D");
    Compute("D", -2);
    EXPECT_EQ(asked, (QStringList{"6/30/2024", "5/31/2024"}));
    EXPECT_EQ(ChargeAmount(), M("-50.00"));
    EXPECT_EQ(ChargeThru("D"), QDate(2024, 4, 30));
}

TEST_F(PricingFixture, AnOverridePeriodEndsTheWalkOfADiscontinuousCharge) {
    Probe("DuesProbe", "1.00");
    AddType("DD", "M", 0x1000);
    AddTypeItem("DD", 1, "DuesProbe", "M", "DuesRangeCalc");
    SetPaidThru("DD", QDate(2024, 2, 29));
    NewCharge("DD");
    // The last argument is the override period. It fixes the end of the walk, and the quantity
    // counts back from it: three months ending 9/30/2024 are July, August and September. Counting
    // on from the row's 2/29/2024 would have given March to May.
    Compute("DD", 3, {}, 0, QDate(2024, 9, 30));
    EXPECT_EQ(asked, (QStringList{"7/31/2024", "8/31/2024", "9/30/2024"}));
}

TEST_F(PricingFixture, ZeroItemsAndZeroChargesFollowTheirFlags) {
    auto* zero = calc.Components().Add<TtvnConstantCalc>("ZeroCalc");
    // The value is not zero itself but comes to 0.00 in cents, so the flags are tested against the
    // rounded amount.
    zero->ConstantValue = M("0.004");
    AddType("Z0", "");
    AddTypeItem("Z0", 1, "ZeroCalc", "N");
    AddType("Z1", "", 0x200);  // keeps zero items
    AddTypeItem("Z1", 1, "ZeroCalc", "N");
    AddType("ZD", "", 0x80000);  // drops zero charges
    AddTypeItem("ZD", 1, "ZeroCalc", "N");
    NewCharge("Z0", 0, 1);
    Compute("Z0", 1);
    EXPECT_TRUE(Items(1).empty());
    charges->Post();
    NewCharge("Z1", 0, 2);
    Compute("Z1", 1);
    EXPECT_EQ(Items(2).size(), 1u);
    charges->Post();
    // The charge carries flags of its own besides those of its type. With 0x10000 alone the zero
    // charge is removed by Compute itself, which is why no Post follows; with 0x400000 added the
    // same charge survives with an amount of 0.00.
    NewCharge("ZD", 0x10000, 3);
    Compute("ZD", 1);
    EXPECT_FALSE(charges->Locate("CHARGE_TABLE_ID", 3));  // deleted
    NewCharge("ZD", 0x10000 | 0x400000, 4);  // a reversal copy stays
    Compute("ZD", 1);
    EXPECT_EQ(ChargeAmount(), M("0"));
    charges->Post();
    EXPECT_TRUE(charges->Locate("CHARGE_TABLE_ID", 4));
}

TEST_F(PricingFixture, ItemAmountsGoToTheEvenCentAndTheUsersCostPricesTheOnlyItem) {
    auto* exact = calc.Components().Add<TtvnConstantCalc>("ExactCalc");
    // The component must hand on the half cent unrounded, or the rounding of the item would have
    // nothing left to decide. 2.125 lies midway between 2.12 and 2.13 and goes to the even 2.12.
    exact->RoundOffMethod = rmNone;
    exact->ConstantValue = M("2.125");
    AddType("HE", "");
    AddTypeItem("HE", 1, "ExactCalc", "N");
    NewCharge("HE", 0, 1);
    Compute("HE", 1);
    EXPECT_EQ(ChargeAmount(), M("2.12"));
    charges->Post();
    AddType("U", "", 0, {}, "T");
    AddTypeItem("U", 1, "LocalCalc", "N");
    NewCharge("U", 0, 2);
    // The cost is set before Compute and takes the place of LocalCalc's 5.00: 3 x 7.77 = 23.31
    // instead of 15.00.
    F(*charges, "CHARGE_UNIT_COST")->SetAsCurrency(M("7.77"));
    Compute("U", 3);
    EXPECT_EQ(ChargeAmount(), M("23.31"));
    // Without a typed cost the item's constant becomes the charge's unit cost.
    charges->Post();
    NewCharge("U", 0, 3);
    Compute("U", 2);
    // The unit cost is now an output: LocalCalc's 5.00 is written to the charge, and 2 x 5.00
    // makes the amount.
    EXPECT_EQ(F(*charges, "CHARGE_UNIT_COST")->AsCurrency(), M("5.00"));
    EXPECT_EQ(ChargeAmount(), M("10.00"));
}

TEST_F(PricingFixture, MemberHistoryShowsEachPeriodAndValuesAreRecorded) {
    using enum TFieldType;
    history = MakeSet("History", {{"MEMBER_TABLE_ID", ftInteger}, {"HISTORY_DATE", ftDate}, {"JOB_CLASS_CODE", ftString}});
    // The two history rows carry the month ends the walk will ask for, with a different job class
    // in each, so a price taken from the wrong month shows in the total.
    history->AppendRecord({kMember, QDate(2024, 1, 31), "JRN"});
    history->AppendRecord({kMember, QDate(2024, 2, 29), "APP"});
    historyValues = MakeSet("HistoryValues", {{"CHARGE_CODE", ftString}, {"HISTORY_DATE", ftDate},
                                              {"MEMBER_TABLE_ID", ftInteger}, {"FIELD_CODE", ftString},
                                              {"CHARGE_TABLE_ID", ftInteger}, {"PARAMETER_STRING", ftString}});
    historyStructure = MakeSet("HistoryStructure", {{"FIELD_CODE", ftString}, {"TABLE_NAME", ftString}, {"FIELD_NAME", ftString}});
    // This row ties the field code JC to a column of the member table. The type below names JC in
    // its own record, and that is what makes Compute record a value for each period.
    historyStructure->AppendRecord({"JC", "member", "JOB_CLASS_CODE"});
    // The case component reads the job class through the member history source rather than from
    // the member row. Its price therefore follows the period being walked: 20.00 for JRN and 10.00
    // for APP.
    calc.LoadCalcDefinitions(R"({ "Format": "OstrivoCalcDefinitions", "Version": 1, "Components": [
      { "Class": "TtvnCaseCalc", "Name": "ClassDuesCalc", "LookupDatasource1": "MEMBER_HISTORYDS",
        "LookupFieldName1": "JOB_CLASS_CODE",
        "List": [ { "CaseValue": "JRN", "Constant": "20.00" }, { "CaseValue": "APP", "Constant": "10.00" } ] } ] })");
    // The record is appended directly because it needs the JC column filled.
    types->AppendRecord({"D", "M", 0, 0, "F", QVariant(), "JC", QVariant()});
    AddTypeItem("D", 1, "ClassDuesCalc", "M", "DuesRangeCalc");
    SetPaidThru("D", QDate(2023, 12, 31));
    NewCharge("D");
    Compute("D", 2);
    EXPECT_EQ(ChargeAmount(), M("30.00"));  // January as a journeyman, February as an apprentice
    // One value is recorded per period charged, so a quantity of 2 gives two rows.
    ASSERT_EQ(historyValues->RecordCount(), 2);
    for (historyValues->First(); !historyValues->Eof(); historyValues->Next()) {
        EXPECT_EQ(F(*historyValues, "PARAMETER_STRING")->AsString(), "JRN");  // the member's own column
        EXPECT_EQ(F(*historyValues, "CHARGE_TABLE_ID")->AsInteger(), kCharge);
    }
    EXPECT_EQ(F(*charges, "CHARGE_SUBCODE")->AsString(), "JRN");
    // Recomputing replaces the values rather than adding to them.
    Compute("D", 1, "D", 2);
    // Two rows existed before. Replacing them for a quantity of 1 leaves one; adding would have
    // left three.
    EXPECT_EQ(historyValues->RecordCount(), 1);
}

TEST_F(PricingFixture, AnErrorPutsTheMemberSideBackAndNamesTheCause) {
    AddType("PI", "M", 0x1000);
    // The component name is deliberately unknown. The failure comes after the paid-through row has
    // been created for this type, so there is something to undo.
    AddTypeItem("PI", 1, "NoSuchCalc", "M");
    NewCharge("PI");
    try {
        Compute("PI", 1);
        FAIL();
    } catch (const EDuesError& e) {
        EXPECT_EQ(e.Message(), "Calc Object in Table not found on Form: NoSuchCalc");
    }
    // The paid-through row created for the discontinuous code is gone again.
    EXPECT_EQ(paidThru->RecordCount(), 0);
    // The count of pending changes matters as well as the count of rows: an insert and a delete
    // left in the log would still be sent to the database when the set is applied.
    EXPECT_EQ(paidThru->ChangeCount(), 0);
    // The member and charge checks.
    EXPECT_THROW(calc.ComputeCharge(8, {}, "PI", 0, 1, false, charges.get(), items.get(), types.get(), typeItems.get(),
                                    paidThru.get(), member.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr),
                 EDuesError);
    // Posting takes the charge set out of its editing state, which is the condition the next call
    // is refused for.
    charges->Post();
    try {
        calc.ComputeCharge(kMember, {}, "PI", 0, 1, false, charges.get(), items.get(), types.get(), typeItems.get(),
                           paidThru.get(), member.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        FAIL();
    } catch (const EDuesError& e) {
        EXPECT_EQ(e.Message(), "Must be editing Charge Dataset to compute charges");
    }
    try {
        AddType("D", "M");
        // This item names a component that exists and Edit reopens the charge, so the earlier
        // checks pass and the absent paid-through set is what stops the call.
        AddTypeItem("D", 1, "LocalCalc", "M");
        charges->Edit();
        calc.ComputeCharge(kMember, {}, "D", 0, 1, false, charges.get(), items.get(), types.get(), typeItems.get(),
                           nullptr, member.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        FAIL();
    } catch (const EDuesError& e) {
        EXPECT_EQ(e.Message(), "PaidThruDataset cannot be missing here");
    }
}

TEST_F(PricingFixture, TheCallersCursorsStayWhereTheyWere) {
    AddType("D", "M");
    AddTypeItem("D", 1, "LocalCalc", "M");
    AddType("W", "M");
    SetPaidThru("W", QDate(2023, 12, 31));
    SetPaidThru("D", QDate(2023, 12, 31));
    // Both cursors are parked on W while the charge is for D. Compute has to visit the D rows to
    // price it, so the cursors can read W afterwards only if they were put back.
    paidThru->First();
    types->Last();
    NewCharge("D");
    Compute("D", 1);
    EXPECT_EQ(F(*paidThru, "CHARGE_CODE")->AsString(), "W");
    EXPECT_EQ(F(*types, "CHARGE_CODE")->AsString(), "W");
    EXPECT_EQ(calc.TotalChargeItemCount, 1);
    EXPECT_EQ(calc.GetTableFieldListNeeded("DuesRangeCalc"), QStringList{});
    EXPECT_THROW(calc.GetTableFieldListNeeded("Nope"), EDuesError);
    // The table name is matched without regard to case but as a whole: member_work.B is left out
    // although it begins with member. The fields kept stay in order, joined by commas.
    EXPECT_EQ(TCustomChargeCalcForm::MakeFieldListForTable({"MEMBER.A", "member_work.B", "MEMBER.C"}, "member"),
              "MEMBER.A,MEMBER.C");
}

TEST_F(PricingFixture, ThePaidThruRowIsTheMembersOwnEvenInASharedSet) {
    AddType("D", "M");
    AddTypeItem("D", 1, "DuesRangeCalc", "M", "DuesRangeCalc");
    // The other member's row has the same code and comes first, so a search by code alone would
    // stop here and start the walk at 12/31/2022.
    paidThru->AppendRecord({kMember + 1, "D", QDate(2022, 12, 31), QDate(2022, 12, 31), 0, 0});
    SetPaidThru("D", QDate(2023, 12, 31));
    NewCharge("D");
    Compute("D", 1);
    EXPECT_EQ(ChargeAmount(), M("25.00"));  // January 2024, not January 2023 of the other member
    ASSERT_TRUE(paidThru->Locate("MEMBER_TABLE_ID", kMember + 1));
    // The other member's date must not have moved either, since the same wrong match would also
    // write to this row.
    EXPECT_EQ(F(*paidThru, "CHARGE_THRU_DATE")->AsDateTime().date(), QDate(2022, 12, 31));
}

TEST_F(PricingFixture, APeriodItemOfAChargeWithoutAPaidThruRowIsRefused) {
    // A one-time charge whose item is priced per month has no charge-through date to start from.
    AddType("O", "");
    // The type has no period kind, so the requirement comes from the item's own kind M. The
    // refusal is the same one a monthly type gets, and no item row is left behind.
    AddTypeItem("O", 1, "LocalCalc", "M", "DuesRangeCalc");
    NewCharge("O");
    try {
        Compute("O", 2);
        FAIL();
    } catch (const EDuesError& e) {
        EXPECT_EQ(e.Message(), "No PaidThru record present for member \"7\" for Charge Code \"O\"");
    }
    EXPECT_TRUE(Items().empty());
}
