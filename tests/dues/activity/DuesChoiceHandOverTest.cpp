// The activity chooser's hand-over: every data set by the chooser's property name, the callbacks, the
// four switches with their previous values, and the working-day arithmetic of effective dates.
#include "support/dues/DuesPayFixture.h"

namespace dues::test {
namespace {

// Attaches a recording payment screen to the dues module and checks what passes between the two.
// The module pushes a filled hand-over into the screen, which counts the call and keeps a copy. In
// return the module asks the screen for its own calls and puts them among the callbacks it hands
// over. The tests then read the copy slot by slot, call some callbacks to see that they arrive,
// and compare the counters. The last test needs no screen and checks date arithmetic alone.
class RecordingChoiceScreen : public FakePaymentScreen {
public:
    int repaints = 0, handOvers = 0, refreshes = 0;
    TActivityChoiceHandOver last;
    void ConnectActivityChoice(const TActivityChoiceHandOver& handOver) override {
        ++handOvers;
        last = handOver;
    }
    TChoiceCalls ChoiceCalls() override {
        TChoiceCalls calls;
        // The two arguments are dropped and only the count is kept. The lambda captures the screen
        // itself, so the screen must outlive every hand-over that carries this call.
        calls.RefreshBatchNGo = [this](int, int) { ++refreshes; };
        calls.SwitchToPaymentTab = [] {};
        calls.SaveActivity = [] { return true; };
        calls.SetDuesFormReadOnly = [](bool) {};
        return calls;
    }
    void RepaintPaidChargeGrid() override { ++repaints; }
};

class DuesChoiceHandOver : public DuesPayFixture {
protected:
    // Held by the fixture because the module gets its bare address. Each test builds a new
    // fixture, so the counters start at zero.
    RecordingChoiceScreen choiceScreen;
};

TEST_F(DuesChoiceHandOver, EverySlotOfTheHandOverIsFilledWithItsDataSetOrOperation) {
    // Attached before the batch is opened, so a hand-over made by any later step would be counted.
    module->PaymentScreen = &choiceScreen;
    module->OpenBatch(1, false);
    ASSERT_TRUE(module->CreateATransaction(7));
    TClientDataSet statusLookup;
    statusLookup.SetName(QStringLiteral("StatusLookup"));
    // Must be set before the connect call below: the screen keeps what it was given at that
    // moment. The name set above is what the table's last entry looks for.
    module->StatusLookupDataSet = &statusLookup;
    module->ConnectDataSetsAndMethodsToChoiceForm();
    // Exactly one also shows that opening the batch and creating the transaction hand nothing over
    // by themselves.
    ASSERT_EQ(choiceScreen.handOvers, 1);
    const TActivityChoiceHandOver& h = choiceScreen.last;

    // Each entry pairs a property with the pointer found in it and the component name expected
    // there. All slots are compared as plain TDataSet pointers, so only the name reveals two
    // swapped ones: ActivityTypeDataSet must hold ActivityTypeBDS2, while
    // SpecificActivityTypeDataset holds ActivityTypeBDS.
    const std::pair<const char*, std::pair<TDataSet*, const char*>> dataSets[] = {
        {"TransactionDataset", {h.TransactionDataset, "TransactionBDS"}},
        {"ActivityDetailDataset", {h.ActivityDetailDataset, "ActivityDetailsPDS"}},
        {"ActivityDetailValueTable", {h.ActivityDetailValueTable, "ActivityDetailsBDS"}},
        {"ActivityStructureDataset", {h.ActivityStructureDataset, "ActivityStructureBDS"}},
        {"MemberDataset", {h.MemberDataset, "MemberBDS"}},
        {"ChargeTypeDataset", {h.ChargeTypeDataset, "ChargeTypeLookupBDS"}},
        {"MemberCheckDataSet", {h.MemberCheckDataSet, "MemberCheckBDS"}},
        {"MemberWorkDataset", {h.MemberWorkDataset, "MemberWorkBDS"}},
        {"MemberUnionDataSet", {h.MemberUnionDataSet, "MemberUnionBDS"}},
        {"MemberOtherDataset", {h.MemberOtherDataset, "MemberOtherBDS"}},
        {"MemberHistoryDataSet", {h.MemberHistoryDataSet, "ProxyMemberHistoryCDS"}},
        {"MemberHistoryValueDataset", {h.MemberHistoryValueDataset, "MemberHistoryBDS"}},
        {"MemberHistoryAuditDataSet", {h.MemberHistoryAuditDataSet, "HistoryAuditBDS"}},
        {"ActivityTypeDataSet", {h.ActivityTypeDataSet, "ActivityTypeBDS2"}},
        {"SpecificActivityTypeDataset", {h.SpecificActivityTypeDataset, "ActivityTypeBDS"}},
        {"RequirementsCDS", {h.RequirementsCDS, "ActivityRequirementsBDS"}},
        {"LastActivityDataset", {h.LastActivityDataset, "LastActivityBDS"}},
        {"PaymentDataset", {h.PaymentDataset, "PaymentBDS"}},
        {"BatchDataset", {h.BatchDataset, "BatchSDS"}},
        {"PaidThruDataset", {h.PaidThruDataset, "PaidThruBDS"}},
        {"PaidChargeDataset", {h.PaidChargeDataset, "PaidChargeBDS"}},
        {"UnpaidChargeDataset", {h.UnpaidChargeDataset, "UnpaidChargeBDS"}},
        {"AuditDataSet", {h.AuditDataSet, "AutoAuditBDS"}},
        {"StatusLookupDataSet", {h.StatusLookupDataSet, "StatusLookup"}},
    };
    for (const auto& [property, slot] : dataSets) {
        SCOPED_TRACE(property);
        // An assertion rather than an expectation, because the next line dereferences the pointer.
        // An empty slot ends the whole test here, and the trace names the property.
        ASSERT_NE(slot.first, nullptr);
        EXPECT_EQ(slot.first->Name().toStdString(), slot.second);
    }

    // The conversion to bool only asks whether a callback is filled; none is called here.
    const std::pair<const char*, bool> callbacks[] = {
        {"PayChargeProcedure", bool(h.PayChargeProcedure)},
        {"UnpayChargeProcedure", bool(h.UnpayChargeProcedure)},
        {"ComputeUnpaidChargeProcedure", bool(h.ComputeUnpaidChargeProcedure)},
        {"SetInsideComputeChargeProcedure", bool(h.SetInsideComputeChargeProcedure)},
        {"SetMovingChargeFunction", bool(h.SetMovingChargeFunction)},
        {"SetProgrammerEditFunction", bool(h.SetProgrammerEditFunction)},
        {"SetManualHistoryChangeProcedure", bool(h.SetManualHistoryChangeProcedure)},
        {"RefreshBatchNGoProcedure", bool(h.RefreshBatchNGoProcedure)},
        {"SwitchToPaymentTabProcedure", bool(h.SwitchToPaymentTabProcedure)},
        {"SaveActivityProcedure", bool(h.SaveActivityProcedure)},
        {"SetDuesFormReadOnlyProcedure", bool(h.SetDuesFormReadOnlyProcedure)},
        {"UndoUsingAuditProcedure", bool(h.UndoUsingAuditProcedure)},
        {"GetChargeThruDateFunction", bool(h.GetChargeThruDateFunction)},
        {"GetNewBookNumberFunction", bool(h.GetNewBookNumberFunction)},
        {"GetSumChargesFunction", bool(h.GetSumChargesFunction)},
        {"RecalcProcedure", bool(h.RecalcProcedure)},
        {"ChangesMadeSomewhereFunction", bool(h.ChangesMadeSomewhereFunction)},
        {"PayTypeFilterProcedure", bool(h.PayTypeFilterProcedure)},
        {"ErasePaymentHistoryProcedure", bool(h.ErasePaymentHistoryProcedure)},
        {"PastHalfwayInMonthFunction", bool(h.PastHalfwayInMonthFunction)},
        {"RevertMemberHistoryChangesProcedure", bool(h.RevertMemberHistoryChangesProcedure)},
        {"GetFirstOrLastWorkingDayofPeriodFunction", bool(h.GetFirstOrLastWorkingDayofPeriodFunction)},
    };
    // An expectation, so one run reports every empty callback by name.
    for (const auto& [property, filled] : callbacks)
        EXPECT_TRUE(filled) << property;
    EXPECT_EQ(h.SystemBatchPeriod, module->SystemBatchPeriod);

    // The callbacks reach the module and the screen.
    EXPECT_EQ(h.GetChargeThruDateFunction("D"), QDate(2024, 2, 29));
    EXPECT_EQ(h.GetSumChargesFunction(0, false), module->GetSumCharges(0, false));
    // PayChargeProcedure takes no key, so the cursor is put on charge 101 first. Finding the same
    // key among the paid charges shows that this row was the one moved.
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 101));
    EXPECT_TRUE(h.PayChargeProcedure());
    EXPECT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 101));
    h.RefreshBatchNGoProcedure(1, 2);
    EXPECT_EQ(choiceScreen.refreshes, 1);
}

TEST_F(DuesChoiceHandOver, WithoutAPaymentScreenNothingIsHandedOverAndTheScreensCallbacksStayEmpty) {
    Open(false);
    module->ConnectDataSetsAndMethodsToChoiceForm();
    EXPECT_EQ(choiceScreen.handOvers, 0);
    // Asked for directly, as there is no screen to receive it. The slots fed by the screen's
    // ChoiceCalls are empty, while those served by the module stay filled.
    const TActivityChoiceHandOver h = module->ActivityChoiceHandOver();
    EXPECT_FALSE(h.RefreshBatchNGoProcedure);
    EXPECT_FALSE(h.SaveActivityProcedure);
    EXPECT_TRUE(h.RecalcProcedure);
    EXPECT_TRUE(h.GetNewBookNumberFunction) << "the card numbers are drawn through the module";
}

TEST_F(DuesChoiceHandOver, TheSwitchesAnswerTheirPreviousValuesAndAMovedChargeRepaintsTheGrid) {
    module->PaymentScreen = &choiceScreen;
    struct Case {
        const char* name;
        // A pointer to the stored flag lets the loop check the state itself, apart from what the
        // setter returns.
        bool TCustDuesActivityDataForm::*flag;
        bool (TCustDuesActivityDataForm::*set)(bool);
    };
    const Case cases[] = {
        {"SetMovingCharge", &TCustDuesActivityDataForm::MovingCharge, &TCustDuesActivityDataForm::SetMovingCharge},
        {"SetProgrammerEdit", &TCustDuesActivityDataForm::ProgrammerEdit, &TCustDuesActivityDataForm::SetProgrammerEdit},
        {"SetInsideComputeCharge", &TCustDuesActivityDataForm::InsideComputeChargeRoutine,
         &TCustDuesActivityDataForm::SetInsideComputeCharge},
        {"SetManualHistoryChange", &TCustDuesActivityDataForm::ManuallyChangingHistory,
         &TCustDuesActivityDataForm::SetManualHistoryChange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCustDuesActivityDataForm& m = *module;
        // Written directly, not through the setter, so this reset cannot add to the repaint count.
        m.*c.flag = false;
        EXPECT_FALSE((m.*c.set)(true));
        EXPECT_TRUE(m.*c.flag);
        // Setting true over true answers true and changes nothing, so it must not repaint either.
        EXPECT_TRUE((m.*c.set)(true));
        EXPECT_TRUE((m.*c.set)(false));
        EXPECT_FALSE(m.*c.flag);
    }
    // MovingCharge goes false to true, true to true, true to false: two changes in three calls.
    // The nine calls for the other flags add none.
    EXPECT_EQ(choiceScreen.repaints, 2) << "only the two changes of MovingCharge repaint";
}

TEST_F(DuesChoiceHandOver, WorkingDaysOfAMonth) {
    EXPECT_EQ(TCustDuesActivityDataForm::ISOWeekday(QDate(2024, 3, 3)), 7) << "a Sunday";
    EXPECT_EQ(TCustDuesActivityDataForm::ISOWeekday(QDate(2024, 3, 4)), 1) << "a Monday";
    struct Case {
        QDate date;
        const char* what;
        bool pastHalfway;
    };
    // The months have 20, 23 and 20 weekdays, so the 3rd lies before the middle and the 17th after
    // it. In June 2024 the count starts on Monday the 3rd, which makes the 5th the 3rd working day
    // and the 25th the 17th.
    const Case cases[] = {
        // February 2021 has 28 days and starts on a Monday; March 2021 has 31 and starts on a Monday.
        {QDate(2021, 2, 3), "3rd working day of a 28-day month", false},
        {QDate(2021, 2, 23), "17th working day of a 28-day month", true},
        {QDate(2021, 3, 3), "3rd working day of a 31-day month", false},
        {QDate(2021, 3, 23), "17th working day of a 31-day month", true},
        {QDate(2024, 6, 5), "3rd working day of a month starting on a Saturday", false},
        {QDate(2024, 6, 25), "17th working day of a month starting on a Saturday", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCustDuesActivityDataForm::PastHalfwayInMonth(c.date), c.pastHalfway) << c.what;

    // The period type is read from the module, not passed, so it must be set before the calls
    // below. With it, any day of a month stands for that calendar month.
    module->GlobalPeriodTypeString = QStringLiteral("M");
    // June 2024 begins on a Saturday; March 2024 ends on a Sunday.
    EXPECT_EQ(module->GetFirstOrLastWorkingDayofPeriod(true, QDate(2024, 6, 14)), QDate(2024, 6, 3));
    // The 31st is a Sunday and the 30th a Saturday, so the answer steps back to Friday the 29th.
    // That day was Good Friday and still counts as a working day.
    EXPECT_EQ(module->GetFirstOrLastWorkingDayofPeriod(false, QDate(2024, 3, 10)), QDate(2024, 3, 29));
    // 1 March 2024 is a Friday, so the first day is itself the answer and nothing is shifted.
    EXPECT_EQ(module->GetFirstOrLastWorkingDayofPeriod(true, QDate(2024, 3, 10)), QDate(2024, 3, 1));
}

}  // namespace
}  // namespace dues::test
