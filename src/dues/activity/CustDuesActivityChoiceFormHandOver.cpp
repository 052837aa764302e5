// The activity chooser's hand-over: the record of data sets and callbacks the chooser reads, the four
// switches it flips, and the working-day arithmetic it uses for effective dates.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "framework/options/OptionLookup.h"

#include <utility>

// The flag is kept for the callback's signature only and changes nothing; the result is that of
// PayCharge.
bool TCustDuesActivityDataForm::LegacyPayCharge(bool /*refreshGrids*/) { return PayCharge(); }

// Here too the flag is ignored, so both values do the same.
void TCustDuesActivityDataForm::LegacyUnPayCharge(bool /*refreshGrids*/) { Unpaycharge(); }

// --- the switches

bool TCustDuesActivityDataForm::SetMovingCharge(bool value) {
    // Returns the earlier value, so that a caller can put it back when its work ends and nested
    // uses do not switch each other off.
    const bool previous = MovingCharge;
    MovingCharge = value;
    // The paid grid is repainted only on a real change and only if there is a screen; setting the
    // same value again costs nothing.
    if (previous != value && PaymentScreen)
        PaymentScreen->RepaintPaidChargeGrid();
    return previous;
}

// Gives back the earlier value like SetMovingCharge, but repaints nothing. The two switches that
// follow work the same way.
bool TCustDuesActivityDataForm::SetProgrammerEdit(bool value) { return std::exchange(ProgrammerEdit, value); }

bool TCustDuesActivityDataForm::SetInsideComputeCharge(bool value) {
    return std::exchange(InsideComputeChargeRoutine, value);
}

bool TCustDuesActivityDataForm::SetManualHistoryChange(bool value) {
    return std::exchange(ManuallyChangingHistory, value);
}

// --- working days

int TCustDuesActivityDataForm::ISOWeekday(const QDate& date) { return date.dayOfWeek(); }

// Counts the working days after the first of the month, so the first itself gives 0. In a month
// that begins on a Monday, Wednesday the 10th has n = 9, a = 1, b = 3 and e = 7; one Saturday and
// one Sunday come off, which leaves 7.
int TCustDuesActivityDataForm::WorkingDaysIntoMonth(const QDate& date) {
    const QDate first = PeriodStartDate(ptMonthly, date);
    const int a = ISOWeekday(first);
    int b = ISOWeekday(date);
    if (b == 6 || b == 7)
        b = 1;
    // For a weekday, e is a whole number of weeks in days, so e / 6 and e / 7 each give the number
    // of weekends passed: 14 gives 2 and 2, four days to take off.
    const int n = int(first.daysTo(date));
    const int e = n + a - b;
    return n - (e / 6 + e / 7);
}

bool TCustDuesActivityDataForm::PastHalfwayInMonth(const QDate& date) {
    const int w = WorkingDaysIntoMonth(date);
    // Low and high counts are settled at once; only those from 6 to 16 need the month's total. A
    // count of 0 matches none of the ranges and ends as false.
    if (w >= 1 && w <= 5)
        return false;
    if (w >= 17 && w <= 31)
        return true;
    if (w >= 6 && w <= 16) {
        const int total = WorkingDaysIntoMonth(NormalizePeriodDate(ptMonthly, date));
        // Exactly half is not past half, hence the margin above 0.5. In a 30-day month that begins
        // on a Monday the total is 21: Monday the 15th has 10, or 0.476, and is not past; Tuesday
        // the 16th has 11, or 0.524, and is.
        return total > 0 && double(w) / double(total) > 0.501;
    }
    return false;
}

QDate TCustDuesActivityDataForm::GetFirstOrLastWorkingDayofPeriod(bool first, const QDate& date) {
    // Without a global period type the month is used.
    const TtvnPeriodType type = PeriodTypeFromString(GlobalPeriodTypeString.isEmpty() ? QStringLiteral("M")
                                                                                      : GlobalPeriodTypeString);
    QDate day = first ? PeriodStartDate(type, date) : NormalizePeriodDate(type, date);
    // The search moves into the period, never out of it: a first day on a Saturday becomes the
    // Monday after, a last day on a Sunday the Friday before. Only weekends are skipped; holidays
    // count as working days.
    const int step = first ? 1 : -1;
    while (ISOWeekday(day) >= 6)
        day = day.addDays(step);
    return day;
}

// --- the hand-over

TActivityChoiceHandOver TCustDuesActivityDataForm::ActivityChoiceHandOver() {
    // The record owns nothing: it carries addresses of this module's data sets and callbacks that
    // hold the module's pointer. It may be used only while the module exists.
    TActivityChoiceHandOver h;
    h.TransactionDataset = &TransactionBDS;
    h.ActivityDetailDataset = &ActivityDetailsPDS;
    h.ActivityDetailValueTable = &ActivityDetailsBDS;
    h.ActivityStructureDataset = &ActivityStructureBDS;
    h.MemberDataset = &MemberBDS;
    h.ChargeTypeDataset = &ChargeTypeLookupBDS;
    h.MemberCheckDataSet = &MemberCheckBDS;
    h.MemberWorkDataset = &MemberWorkBDS;
    h.MemberUnionDataSet = &MemberUnionBDS;
    h.MemberOtherDataset = &MemberOtherBDS;
    // Two different history sets are handed over: the proxy as the history data set, and the
    // history table itself as the value data set.
    h.MemberHistoryDataSet = &ProxyMemberHistoryCDS;
    h.MemberHistoryValueDataset = &MemberHistoryBDS;
    h.MemberHistoryAuditDataSet = &HistoryAuditBDS;
    // Mind the pairing: the general activity types come from ActivityTypeBDS2, the specific one
    // from ActivityTypeBDS.
    h.ActivityTypeDataSet = &ActivityTypeBDS2;
    h.SpecificActivityTypeDataset = &ActivityTypeBDS;
    h.RequirementsCDS = &ActivityRequirementsBDS;
    h.LastActivityDataset = &LastActivityBDS;
    h.PaymentDataset = &PaymentBDS;
    h.BatchDataset = &BatchSDS;
    // This is the pointer as it stands now and it may be null. The record does not follow if the
    // module later puts another data set in its place.
    h.PaidThruDataset = PaidThruBDS.get();
    h.PaidChargeDataset = &PaidChargeBDS;
    h.UnpaidChargeDataset = &UnpaidChargeBDS;
    h.AuditDataSet = &AutoAuditBDS;
    h.StatusLookupDataSet = StatusLookupDataSet;

    h.PayChargeProcedure = [this] { return LegacyPayCharge(true); };
    h.UnpayChargeProcedure = [this] { LegacyUnPayCharge(true); };
    // The chooser gives the quantity before its change; the new one is read from the unpaid row.
    h.ComputeUnpaidChargeProcedure = [this](int oldQuantity) { ActivityComputeUnpaidCharge(oldQuantity); };
    // The switch callbacks pass the earlier value back, so the chooser can restore it after its
    // own work.
    h.SetInsideComputeChargeProcedure = [this](bool value) { return SetInsideComputeCharge(value); };
    h.SetMovingChargeFunction = [this](bool value) { return SetMovingCharge(value); };
    h.SetProgrammerEditFunction = [this](bool value) { return SetProgrammerEdit(value); };
    h.SetManualHistoryChangeProcedure = [this](bool value) { return SetManualHistoryChange(value); };
    // Without a payment screen these four callbacks are not assigned here, so whoever reads the
    // record must test them before calling.
    if (PaymentScreen) {
        IDuesPaymentScreen::TChoiceCalls calls = PaymentScreen->ChoiceCalls();
        h.RefreshBatchNGoProcedure = calls.RefreshBatchNGo;
        h.SwitchToPaymentTabProcedure = calls.SwitchToPaymentTab;
        h.SaveActivityProcedure = calls.SaveActivity;
        h.SetDuesFormReadOnlyProcedure = calls.SetDuesFormReadOnly;
    }
    h.SystemBatchPeriod = SystemBatchPeriod;
    h.UndoUsingAuditProcedure = [this](int transId) { UndoUsingAudit(transId); };
    h.GetChargeThruDateFunction = [this](const QString& code) { return GetChargeThruDate(code); };
    h.GetNewBookNumberFunction = [this](bool getNew, const QString& memberType, QString& number) {
        return GetNewBookNumber(getNew, memberType, number);
    };
    h.GetSumChargesFunction = [this](int mask, bool includePaid) { return GetSumCharges(mask, includePaid); };
    h.RecalcProcedure = [this] { Recalc(); };
    h.ChangesMadeSomewhereFunction = [this](bool revert) { return ChangesMadeSomeWhere(revert); };
    h.PayTypeFilterProcedure = [this](bool filtered) { PayTypeFilter(filtered); };
    h.ErasePaymentHistoryProcedure = [this](const QString& code, int quantity, bool applied, bool eraseValues,
                                            const QDate& periodEnd) {
        ErasePaymentHistory(code, quantity, applied, eraseValues, periodEnd);
    };
    // The only callback that does not need the module, since the answer depends on the date alone.
    h.PastHalfwayInMonthFunction = [](const QDate& date) { return PastHalfwayInMonth(date); };
    h.RevertMemberHistoryChangesProcedure = [this] { RevertMemberHistoryChanges(); };
    h.GetFirstOrLastWorkingDayofPeriodFunction = [this](bool first, const QDate& date) {
        return GetFirstOrLastWorkingDayofPeriod(first, date);
    };
    // Both names refer to the same options form.
    h.AppOptions = h.AddOptions = GlobalOptionForm();
    return h;
}

// The record is built anew at each call, so connecting again picks up a changed paid-through set
// or screen. Without a payment screen there is nobody to connect, and nothing happens.
void TCustDuesActivityDataForm::ConnectDataSetsAndMethodsToChoiceForm() {
    if (PaymentScreen)
        PaymentScreen->ConnectActivityChoice(ActivityChoiceHandOver());
}
