/*
 * Prices the rows of a payroll-deduction batch: basic dues, working dues, DB amounts and four
 * extra charges, then the subtotal and the deduction taken from pay. Field handlers on the open
 * row set drive it, so writing an input such as HOURS recalculates the row, and writing an amount
 * refreshes the totals. The flags Initializing, BatchUpdating, InSetTotal and skipMonthsHandler_
 * are shared by these handlers and decide which nested reactions are suppressed. SubTotal has to
 * be written before the deduction, because some deduction methods read it. The file-wide rule of
 * one basic-dues payment per member and batch is tested on edit and again, under a lock, on save.
 */
#include "entry/payroll/PayrollDeductionAmounts.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "dues/money/DuesMoney.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "entry/payroll/PayrollDeductionData.h"
#include "framework/periods/Periods.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <limits>
#include <stdexcept>

namespace {

// The member's official payment in a batch of a later period, which refuses basic dues.
// The member's first official payment in a batch of a later period; the kept form takes "?" markers
// (the member, then the period).
QString FuturePaymentSql(bool markers = false) {
    // The comparison is strictly greater, so an official payment in the batch's own period does
    // not block basic dues. Both forms take the member first and the period second; CheckBasicDues
    // relies on that order for the "?" form.
    return QStringLiteral("Select first 1 TB.BATCH_PERIOD from member_Transaction MT JOIN TRANSACTION_BATCH TB "
                          "on TB.TRANSACTION_BATCH_TABLE_ID = MT.TRANSACTION_BATCH_TABLE_ID where "
                          "MT.MEMBER_TABLE_ID = %1 and TB.BATCH_PERIOD > %2 and MT.OFFICIAL_RECEIPT = 'T'")
            .arg(markers ? QStringLiteral("?") : QStringLiteral(":MEMBER_TABLE_ID"),
                 markers ? QStringLiteral("?") : QStringLiteral(":ThisPeriod"));
}

// Stands for the null key of a row that has no WORKING_FEE_TABLE_ID yet. CurrentRowKey and
// RowHasOtherBasic must use the same value, or a new row would count itself as another payment.
constexpr int kNewRowKey = -999998;
// Amounts closer than a tenth of a cent count as equal.
const TMoney kTolerance = TMoney::FromTicks(10);

// The limits are exclusive: a difference of exactly 10 ticks still counts as equal, 11 ticks does
// not.
bool Differs(TMoney a, TMoney b) {
    const TMoney d = a - b;
    return d > kTolerance || d < -kTolerance;
}
bool IsZero(TMoney a) { return !Differs(a, TMoney()); }

// Day n of the date scale that counts from 30 December 1899.
QDate DayOfScale(int n) { return QDate(1899, 12, 30).addDays(n); }
// An invalid date counts as below any day. Day 10 is 9 January 1900 and day 1000 is 26 September
// 1902, so both limits catch empty or near-zero dates rather than real ones.
bool BelowDay(const QDate& date, int n) { return !date.isValid() || date < DayOfScale(n); }

// The basic-dues note of a failed calculation; the reason when it fits the column.
QString FailureNote(const QString& reason) {
    // The prefix takes 24 characters, so a reason of up to 76 is kept after its white space is
    // collapsed. A longer one is replaced as a whole instead of being cut in the middle.
    const QString note = QStringLiteral("Basic dues calc failed: ") + reason.simplified();
    return note.size() <= 100 ? note : QStringLiteral("Basic dues calc failed: no basic dues charged");
}

}  // namespace

// Used in three places: the BASIC_MONTHS validation, the spinner check and the final check in
// SavePaymentRow.
const QString TPayrollDeductionAmounts::kOneBasicPaymentError = QStringLiteral(
        "Error: Basic dues cannot be added to this payment.  Another payment with basic dues for this member "
        "already exists in this batch.");
const QString TPayrollDeductionAmounts::kOneBasicPaymentNote =
        QStringLiteral("Basic dues not allowed on this payment: another payment exists in this batch");

IPayrollAmountsHost::~IPayrollAmountsHost() = default;
void IPayrollAmountsHost::ShowError(const QString&) {}
// A host that does not override this refuses the update, so JobClassChosen then leaves the MEMBER
// table alone.
bool IPayrollAmountsHost::ConfirmJobClassUpdate() { return false; }

TPayrollDeductionAmounts::TPayrollDeductionAmounts(TDatabase& database, TPayrollDeductionData& data,
                                                   dues::TChargeCalcForm& calc, IPayrollAmountsHost& host)
    : database_(database), data_(data), calc_(calc), host_(host) {}

// An exception must not leave a destructor, so a failure while releasing the statement is
// swallowed.
TPayrollDeductionAmounts::~TPayrollDeductionAmounts() {
    try {
        KeepCheckStatementPrepared(false);
    } catch (...) {
        // The statement goes with its connection in any case.
    }
}

// Meant to bracket a run over many rows: true creates the statement once and further calls with
// true reuse it, false releases it. CheckBasicDues works either way and falls back to a one-off
// query when no statement is kept.
void TPayrollDeductionAmounts::KeepCheckStatementPrepared(bool keep) {
    if (!keep) {
        futurePaymentCheck_.reset();
        return;
    }
    // Prepared at its first check; no data set is built for a row's answer.
    if (!futurePaymentCheck_)
        futurePaymentCheck_ = std::make_unique<TRunStatement>(database_, FuturePaymentSql(true));
}

// --- access ----------------------------------------------------------------------------------------

TDataSet& TPayrollDeductionAmounts::Rows() const { return data_.WorkingFeeSDS; }
TDataSet& TPayrollDeductionAmounts::Batch() const { return data_.PayrollBatchSDS; }
TField& TPayrollDeductionAmounts::Row(const char* name) const {
    return *Rows().FieldByName(QString::fromLatin1(name));
}
TField& TPayrollDeductionAmounts::Head(const char* name) const {
    return *Batch().FieldByName(QString::fromLatin1(name));
}
bool TPayrollDeductionAmounts::HeadFlag(const char* name) const { return Head(name).AsString() == QLatin1String("T"); }

void TPayrollDeductionAmounts::EditRow() {
    if (!Rows().IsEditing())
        Rows().Edit();
}

// Writes a field that is read-only for the user. SetValue can throw, for example from a validation
// handler, so the former read-only state is restored on both paths; otherwise the field would stay
// open to editing.
void TPayrollDeductionAmounts::ForceValue(TField& field, const QVariant& value) {
    const bool readOnly = field.ReadOnly();
    field.SetReadOnly(false);
    try {
        field.SetValue(value);
    } catch (...) {
        field.SetReadOnly(readOnly);
        throw;
    }
    field.SetReadOnly(readOnly);
}

// The basic-dues note; a row without one keeps its empty value as it is stored (NULL or ''), so a
// recalculation that finds nothing new leaves the row unchanged.
void TPayrollDeductionAmounts::SetNote(const QString& note) {
    TField& field = Row("BDERROR");
    if (field.AsString() != note)
        ForceValue(field, note);
}

int TPayrollDeductionAmounts::CurrentRowKey() const {
    TField& key = Row("WORKING_FEE_TABLE_ID");
    return key.IsNull() ? kNewRowKey : key.AsInteger();
}

// --- batch -----------------------------------------------------------------------------------------

bool TPayrollDeductionAmounts::SkipCharges() const {
    // With methods "W" and "B" the row shows a zero SubTotal, while the deduction is still a share
    // of the real charges; see RowSubTotal and CalcDeductionAmount.
    const QString method = Head("DEDUCTION_METHOD_CODE").AsString();
    return method == QLatin1String("W") || method == QLatin1String("B");
}

bool TPayrollDeductionAmounts::WorkingDuesIncluded() const { return HeadFlag("INCLUDE_WORKING_DUES"); }

// --- handlers --------------------------------------------------------------------------------------

void TPayrollDeductionAmounts::InstallRowHandlers() {
    // The handlers sit on the fields of the row set, so they are attached each time the rows are
    // opened, and at once when they are open already. The callback holds a plain pointer to this
    // object, which therefore has to live as long as data_ can open rows.
    data_.OnRowsOpened = [this] { SetRowHandlers(); };
    if (Rows().Active())
        SetRowHandlers();
}

// The three basic-dues parts get no handler here, so code that writes them must see to it that
// UpdateRowTotals runs afterwards, as the BASIC_MONTHS handler and RecalcPaymentRow do.
void TPayrollDeductionAmounts::SetRowHandlers() {
    auto totals = [this](TField&) { UpdateRowTotals(); };
    for (const char* name : {"WORKING_DUES_RECEIVED", "DB_AMT", "CHARGE_1_AMT", "CHARGE_2_AMT", "CHARGE_3_AMT",
                             "CHARGE_4_AMT"})
        Row(name).OnChange = totals;
    // No call for the totals is needed: CalcDBAmount writes DB_AMT, whose own handler refreshes
    // them.
    Row("DB_QTY").OnChange = [this](TField&) {
        if (!Initializing)
            CalcDBAmount();
    };
    Row("BASIC_MONTHS").OnChange = [this](TField&) {
        // skipMonthsHandler_ is set while code here puts the months to zero itself. Without it,
        // the reset inside CheckBasicDues would start CalcBasicDues again in the middle of its own
        // run.
        if (Initializing || skipMonthsHandler_)
            return;
        CalcBasicDues();
        UpdateRowTotals();
    };
    // Runs before the new months are accepted. Abort raises a silent exception that rejects the
    // value, after the host has shown the message. Null and zero pass unchecked, because they
    // can't create a second basic-dues payment.
    Row("BASIC_MONTHS").OnValidate = [this](TField& months) {
        if (skipMonthsHandler_ || months.IsNull() || months.AsInteger() == 0)
            return;
        if (!OneBasicPaymentOK(Row("MEMBER_TABLE_ID").AsInteger(), CurrentRowKey())) {
            host_.ShowError(kOneBasicPaymentError);
            Abort();
        }
    };
    // Passing false means these inputs do not reprice a row while Initializing is set, so a loader
    // can fill them in any order.
    auto recalc = [this](TField&) { RecalcPaymentRow(false); };
    for (const char* name : {"HOURS", "GROSS", "PAY_RATE", "WORK_PERIOD"})
        Row(name).OnChange = recalc;
    Row("JOB_CLASS_CODE").OnChange = [this](TField&) {
        // With this rate source, a new job class can bring a new pay rate. The rate is written
        // only when it differs; an unchanged rate falls through to the recalculation below, since
        // the class itself also affects prices.
        if (PayRateSource == 2 && CurrentPayRate && !Initializing) {
            const TMoney rate = CurrentPayRate(Row("MEMBER_TABLE_ID").AsInteger(), Row("JOB_CLASS_CODE").AsString(),
                                               Row("WORK_PERIOD").AsDate());
            if (Differs(rate, Row("PAY_RATE").AsCurrency())) {
                Row("PAY_RATE").SetAsCurrency(rate);  // its own change recalculates the row
                return;
            }
        }
        RecalcPaymentRow(false);
    };
    // InSetTotal tells the callback whether UpdateRowTotals wrote the deduction or the change came
    // from elsewhere, such as typing or an import.
    Row("TOTAL_DEDUCTION_AMOUNT").OnChange = [this](TField& field) {
        if (SafeChangeGrossAmount)
            SafeChangeGrossAmount(InSetTotal, Initializing, &field);
    };
}

// --- basic dues ------------------------------------------------------------------------------------

bool TPayrollDeductionAmounts::BasicDuesApply() const {
    // Basic dues concern only members of this local who are active, or who are type "BA" with
    // status "W" and may be returning.
    if (Row("LOCAL_CODE").AsString() != LocalNumber)
        return false;
    const QString status = Row("MEMBER_STATUS_CODE").AsString();
    return status == QLatin1String("A") ||
           (status == QLatin1String("W") && Row("MEMBER_TYPE_CODE").AsString() == QLatin1String("BA"));
}

// Decides whether basic dues may be charged and leaves its verdict on the row: ReturnW for a
// returning member and BDERROR for the note. True can come with a note, because a return is noted
// but not refused. A refusal also clears the months and dues, except for a returning member. The
// row is put into edit mode in every case.
bool TPayrollDeductionAmounts::CheckBasicDues() {
    EditRow();
    ForceValue(Row("ReturnW"), false);
    SetNote(QString());
    // Leaves with the note cleared and ReturnW false, but does not touch the months or the dues
    // amounts.
    if (!BasicDuesApply())
        return false;

    const QString status = Row("MEMBER_STATUS_CODE").AsString();
    const QDate paidThru = Row("BASIC_PAID_THRU").AsDate();
    const QDate reportPeriod = Head("REPORT_PERIOD").AsDate();
    bool returning = false;
    QString note;
    bool refused = false;

    const int member = Row("MEMBER_TABLE_ID").AsInteger();
    QVariant future;
    if (futurePaymentCheck_) {
        future = futurePaymentCheck_->SelectOne({member, reportPeriod});
    } else {
        future = SelectOne(database_, FuturePaymentSql(),
                           {{QStringLiteral("MEMBER_TABLE_ID"), member}, {QStringLiteral("ThisPeriod"), reportPeriod}});
    }
    // A valid result means a row was found, and its value is the later batch's period, shown in
    // the note. This refusal comes before the status checks, so ReturnW stays false and the months
    // are cleared below.
    if (future.isValid()) {
        note = QStringLiteral("Member has IO-related payment in future period (") +
               future.toDate().toString(QStringLiteral("MM/yy")) + QStringLiteral("):  Basic dues cannot be charged");
        refused = true;
    } else {
        if (Row("MEMBER_TYPE_CODE").AsString() == QLatin1String("BA") && status == QLatin1String("W")) {
            // A withdrawn member can only return for a work period after the paid-thru date; an
            // equal date is refused too. A missing paid-thru date passes here and is caught by the
            // day-1000 check further down.
            if (paidThru.isValid() && Row("WORK_PERIOD").AsDate() <= paidThru) {
                note = QStringLiteral("Cannot R/W: Invalid Member paid thru > work period");
                refused = true;
            } else {
                returning = true;
                note = SkipCharges() ? QStringLiteral("Note: Member on Withdrawal")
                                     : QStringLiteral("Member on Withdrawal: Return Activity will be created");
            }
        }
        if (!refused && status != QLatin1String("A") && !returning) {
            note = QStringLiteral("Non-active Status: no dues charged");
            refused = true;
        }
        if (!refused && status == QLatin1String("A") && !returning) {
            // The date has to be usable before it goes into PeriodCount, or the months behind
            // would mean nothing.
            if (BelowDay(paidThru, 10)) {
                note = QStringLiteral("Invalid Paid Thru Date: No Basic Dues will be charged");
                refused = true;
            } else {
                // Positive means behind, negative means paid ahead. A count of 3 passes and 4 asks
                // for reinstatement. With a MonthsPaidAheadLimit of 12, for example, -11 passes
                // and -12 is refused.
                const int behind = PeriodCount(ptMonthly, paidThru, reportPeriod);
                if (behind >= 4) {
                    note = QStringLiteral("Member requires reinstatement");
                    refused = true;
                } else if (-behind >= MonthsPaidAheadLimit) {
                    note = QStringLiteral("Member paid too far ahead");
                    refused = true;
                }
            }
        }
        // Applies to active and returning members alike. A returning member skipped the date
        // checks for active ones, so this is where a missing paid-thru date stops him, with
        // ReturnW still true.
        if (!refused) {
            if (Row("CARD_NUMBER").AsString().trimmed().isEmpty()) {
                note = QStringLiteral("Invalid Card Number: No Basic Dues will be charged");
                refused = true;
            } else if (BelowDay(paidThru, 1000)) {
                note = QStringLiteral("Missing/invalid basic paid thru info");
                refused = true;
            }
        }
    }
    // Written only now, when the verdict is final; CalcBasicDues reads ReturnW to choose its
    // starting date.
    ForceValue(Row("ReturnW"), returning);
    SetNote(note);
    if (!refused)
        return true;
    // A returning member keeps his months: the return activity still needs them.
    if (!returning) {
        // The months are reset with their handler switched off, so the dues parts have to be
        // cleared separately below.
        if (Row("BASIC_MONTHS").AsInteger() != 0) {
            skipMonthsHandler_ = true;
            try {
                ForceValue(Row("BASIC_MONTHS"), 0);
            } catch (...) {
                skipMonthsHandler_ = false;
                throw;
            }
            skipMonthsHandler_ = false;
        }
        bool cleared = false;
        for (const char* part : {"BASIC_IO_DUES", "BASIC_LOCAL_DUES", "BASIC_SC_DUES"})
            if (!IsZero(Row(part).AsCurrency())) {
                ForceValue(Row(part), QVariant::fromValue(TMoney()));
                cleared = true;
            }
        // Totals are refreshed only if an amount really changed. Inside RecalcPaymentRow the call
        // does nothing, because BatchUpdating is set and the totals follow at its end.
        if (cleared)
            UpdateRowTotals();
    }
    return false;
}

// Writes the three dues parts but not the totals, which the caller refreshes. Failures other than
// EAbort do not reach the caller when they derive from std::exception: they become zero dues and a
// note on the row.
void TPayrollDeductionAmounts::CalcBasicDues() {
    if (Row("MEMBER_TABLE_ID").IsNull())
        return;
    EditRow();
    const TMoney zero;
    const bool localAdjusted = HeadFlag("LOCAL_DUES_ADJUSTMENT");
    const int months = Row("BASIC_MONTHS").AsInteger();
    // Zero months is a normal state, not an error: the parts and the note are cleared without any
    // check. The local part is cleared here even when LOCAL_DUES_ADJUSTMENT is set.
    if (months == 0) {
        ForceValue(Row("BASIC_IO_DUES"), QVariant::fromValue(zero));
        SetNote(QString());
        ForceValue(Row("BASIC_LOCAL_DUES"), QVariant::fromValue(zero));
        ForceValue(Row("BASIC_SC_DUES"), QVariant::fromValue(zero));
        return;
    }
    try {
        // On refusal CheckBasicDues has already set the note and whatever amounts need clearing.
        if (!CheckBasicDues())
            return;
        // Limits the months to the 16-bit range, -32768 to 32767. A value such as 40000 throws,
        // and the handler below turns it into a failure note.
        if (months < std::numeric_limits<int16_t>::min() || months > std::numeric_limits<int16_t>::max())
            throw std::out_of_range("months out of range");
        // A returning member is priced from the end of the work period's month, not from his old
        // paid-thru date, so the months away are not charged.
        const QDate paidThru = Row("ReturnW").AsBoolean() ? PeriodEndDate(ptMonthly, Row("WORK_PERIOD").AsDate())
                                                          : Row("BASIC_PAID_THRU").AsDate();
        const dues::TBasicDuesAmountsRecord owed = calc_.GetMeBasicDuesOwed(
                paidThru, Row("JOB_CLASS_CODE").AsString(), Row("SYSTEM_COUNCIL_ID").AsString(),
                Row("MEMBER_TYPE_CODE").AsString(), Row("GROSS").AsCurrency(), Row("HOURS").AsFloat(), months,
                Row("MEMBER_TABLE_ID").AsInteger());
        // Equal amounts are not rewritten, so a recalculation that finds the same dues does not
        // alter these fields.
        if (Differs(owed.IODuesAmount, Row("BASIC_IO_DUES").AsCurrency()))
            ForceValue(Row("BASIC_IO_DUES"), QVariant::fromValue(owed.IODuesAmount));
        // For this local the local part is what the credit balance leaves after the IO dues, so
        // BASIC_IO_DUES must be written first. A balance of 50.00 with IO dues of 20.00 gives
        // 30.00. LOCAL_DUES_ADJUSTMENT has no influence in this branch.
        if (LocalNumber == QLatin1String("1260"))
            ForceValue(Row("BASIC_LOCAL_DUES"),
                       QVariant::fromValue(Row("CREDIT_BALANCE").AsCurrency() - Row("BASIC_IO_DUES").AsCurrency()));
        else if (!localAdjusted && Differs(owed.LocalDuesAmount, Row("BASIC_LOCAL_DUES").AsCurrency()))
            ForceValue(Row("BASIC_LOCAL_DUES"), QVariant::fromValue(owed.LocalDuesAmount));
        if (Differs(owed.SCDuesAmount, Row("BASIC_SC_DUES").AsCurrency()))
            ForceValue(Row("BASIC_SC_DUES"), QVariant::fromValue(owed.SCDuesAmount));
    } catch (const EAbort&) {
        // An abort is a deliberate stop, so it is passed on instead of being recorded as a failed
        // calculation.
        throw;
    } catch (const std::exception& failure) {
        // No basic dues, and the reason stays on the row for the error report and the finalize review.
        ForceValue(Row("BASIC_IO_DUES"), QVariant::fromValue(zero));
        ForceValue(Row("BASIC_SC_DUES"), QVariant::fromValue(zero));
        // A local amount adjusted by hand survives a failed calculation, just as it survives a
        // successful one above.
        if (!localAdjusted)
            ForceValue(Row("BASIC_LOCAL_DUES"), QVariant::fromValue(zero));
        SetNote(FailureNote(ExceptionMessage(failure)));
    }
}

// --- subtotal and deduction ------------------------------------------------------------------------

TMoney TPayrollDeductionAmounts::CalcChargeSubTotal() const {
    // Adds only what the batch header includes. An amount left on the row under a switched-off
    // flag or an empty charge code does not count, and neither do basic dues with zero or negative
    // months.
    TMoney sum;
    if (HeadFlag("INCLUDE_BASIC_DUES") && Row("BASIC_MONTHS").AsInteger() > 0)
        sum += Row("CALC_BASIC").AsCurrency();
    if (HeadFlag("INCLUDE_WORKING_DUES"))
        sum += Row("WORKING_DUES_RECEIVED").AsCurrency();
    if (HeadFlag("INCLUDE_DBS"))
        sum += Row("DB_AMT").AsCurrency();
    static const char* const codes[] = {"CHARGE_1_CODE", "CHARGE_2_CODE", "CHARGE_3_CODE", "CHARGE_4_CODE"};
    static const char* const amounts[] = {"CHARGE_1_AMT", "CHARGE_2_AMT", "CHARGE_3_AMT", "CHARGE_4_AMT"};
    for (int n = 0; n < 4; ++n)
        if (!Head(codes[n]).AsString().isEmpty())
            sum += Row(amounts[n]).AsCurrency();
    return sum;
}

TMoney TPayrollDeductionAmounts::RowSubTotal() const { return SkipCharges() ? TMoney() : CalcChargeSubTotal(); }

// A month's charges of 100.00 give 23.08 weekly (300 / 13 = 23.0769) and 46.15 bi-weekly (600 / 13
// = 46.1538). The shares start from CalcChargeSubTotal, since SubTotal itself is zero for these
// methods; other methods take SubTotal as stored, so it must be current.
TMoney TPayrollDeductionAmounts::CalcDeductionAmount() const {
    const QString method = Head("DEDUCTION_METHOD_CODE").AsString();
    // A weekly deduction pays 3/13 of a month's charges, a bi-weekly one 6/13 (13 weeks in 3 months).
    auto share = [this](int thirteenths) {
        const long double units =
                static_cast<long double>(CalcChargeSubTotal().Ticks()) * thirteenths / 13 / TMoney::TicksPerUnit;
        return dues::Round(units, dues::TMoneyRule::CentsAwayFromZero);
    };
    if (method == QLatin1String("W"))
        return share(3);
    if (method == QLatin1String("B"))
        return share(6);
    return Row("SubTotal").AsCurrency();
}

void TPayrollDeductionAmounts::UpdateTotalDeduction() {
    // With method "N" the deduction is not derived from the charges, so the amount on the row
    // stays.
    if (Head("DEDUCTION_METHOD_CODE").AsString() == QLatin1String("N"))
        return;
    EditRow();
    Row("TOTAL_DEDUCTION_AMOUNT").SetAsCurrency(CalcDeductionAmount());
}

// The single place that brings SubTotal and the deduction up to date. It does nothing while a row
// is being loaded or while RecalcPaymentRow is between its steps. InSetTotal is reset on failure
// too; otherwise later manual changes would look like calculated ones.
void TPayrollDeductionAmounts::UpdateRowTotals() {
    if (Initializing || BatchUpdating)
        return;
    InSetTotal = true;
    try {
        EditRow();
        ForceValue(Row("SubTotal"), QVariant::fromValue(RowSubTotal()));
        UpdateTotalDeduction();
    } catch (...) {
        InSetTotal = false;
        throw;
    }
    InSetTotal = false;
}

// --- charges ---------------------------------------------------------------------------------------

TMoney TPayrollDeductionAmounts::CalcChargeAmount(const QString& chargeCode, const QString& categoryCode,
                                                  int quantity) {
    // For this local, charge "W" takes what the credit balance leaves after the other charges.
    // With a balance of 100.00 and a SubTotal of 70.00 that includes 30.00 working dues, the
    // others are 40.00 and the result is 60.00.
    if (LocalNumber == QLatin1String("0015") && chargeCode == QLatin1String("W"))
        return Row("CREDIT_BALANCE").AsCurrency() -
               (Row("SubTotal").AsCurrency() - Row("WORKING_DUES_RECEIVED").AsCurrency());
    return calc_.GetMeOtherChargeAmount(chargeCode, Row("WORK_PERIOD").AsDate(), Row("MEMBER_TYPE_CODE").AsString(),
                                        QString(), categoryCode, Row("GROSS").AsCurrency(), Row("HOURS").AsFloat(),
                                        Row("MEMBER_TABLE_ID").AsInteger(), Row("PAY_RATE").AsCurrency(), quantity);
}

void TPayrollDeductionAmounts::SetChargeAmountFromCalc(TField& field, const QString& chargeCode, TField* sourceField,
                                                       const QString& quantityText) {
    // While loading, an amount that has its own import field is kept rather than calculated,
    // unless that field's Tag is -99.
    if (Initializing && sourceField && sourceField->Tag() != -99)
        return;
    // An empty slot is left as it is, not set to zero; CalcChargeSubTotal ignores the amounts of
    // slots without a code.
    if (chargeCode.trimmed().isEmpty())
        return;
    EditRow();
    // Quantity text that is empty or not a number becomes 0 through toInt.
    field.SetAsCurrency(CalcChargeAmount(chargeCode, Row("JOB_CLASS_CODE").AsString(), quantityText.toInt()));
}

void TPayrollDeductionAmounts::CalcDBAmount() {
    if (!HeadFlag("INCLUDE_DBS"))
        return;
    EditRow();
    const int paidCount = Row("DB_PAID_COUNT").AsInteger();
    const int quantity = Row("DB_QTY").AsInteger();
    TMoney sum;
    // The sequence number travels in the category argument, where other charges pass the job
    // class. With a paid count of 2 and a quantity of 3, the benefits are priced as numbers 3, 4
    // and 5.
    try {
        // Each benefit is priced by its own sequence number.
        for (int i = 1; i <= quantity; ++i)
            sum += CalcChargeAmount(QStringLiteral("DB"), QString::number(paidCount + i), 1);
    } catch (...) {
        // If a price fails, the sum of those already priced is stored before the error goes on.
        // With the third of three failing, DB_AMT holds the first two.
        Row("DB_AMT").SetAsCurrency(sum);
        throw;
    }
    Row("DB_AMT").SetAsCurrency(sum);
}

void TPayrollDeductionAmounts::GetUnitCostAndQty(TMoney& unitCost, int& qty) const {
    const TMoney received = Row("WORKING_DUES_RECEIVED").AsCurrency();
    if (IsZero(received) && AlwaysRecordHoursWorked && Row("HOURS").AsFloat() != 0) {
        // A token working-dues charge that carries the hours.
        unitCost = TMoney::FromTicks(10);
        qty = 1;
        return;
    }
    qty = Row("WORKING_DUES_QTY").AsInteger();
    if (qty == 0)
        qty = 1;
    unitCost = qty < 2 ? received : received / qty;
}

// Reprices all parts of the row and then totals them once. BatchUpdating holds back the totals
// that each amount's handler would otherwise compute from a half-updated row, and it must be off
// again before the final call. Force lets the amounts be priced while Initializing is set, but
// UpdateRowTotals tests that flag itself and then leaves the totals alone.
void TPayrollDeductionAmounts::RecalcPaymentRow(bool force) {
    if (Initializing && !force)
        return;
    BatchUpdating = true;
    try {
        EditRow();
        CalcBasicDues();
        CalcDBAmount();
        if (WorkingDuesIncluded())
            SetChargeAmountFromCalc(Row("WORKING_DUES_RECEIVED"), QStringLiteral("W"), Import.WorkingDues,
                                    Row("WORKING_DUES_QTY").AsString());
        static const char* const codes[] = {"CHARGE_1_CODE", "CHARGE_2_CODE", "CHARGE_3_CODE", "CHARGE_4_CODE"};
        static const char* const quantities[] = {"CHARGE_1_QTY", "CHARGE_2_QTY", "CHARGE_3_QTY", "CHARGE_4_QTY"};
        static const char* const amounts[] = {"CHARGE_1_AMT", "CHARGE_2_AMT", "CHARGE_3_AMT", "CHARGE_4_AMT"};
        for (int n = 0; n < 4; ++n)
            SetChargeAmountFromCalc(Row(amounts[n]), Head(codes[n]).AsString(), Import.Charge[size_t(n)],
                                    Head(quantities[n]).AsString());
    } catch (...) {
        BatchUpdating = false;
        throw;
    }
    BatchUpdating = false;
    UpdateRowTotals();
}

void TPayrollDeductionAmounts::AdjustImportedAmountFields(TDataSet* source, TDataSet* importSet) {
    // Only a change coming from the import set itself may adjust the row; any other source is
    // ignored.
    if (!source || source != importSet)
        return;
    EditRow();
    // The imported deduction is put in place first, because both adjustments below fit a charge to
    // it.
    if (!ChargesOnly && Import.Amount)
        Row("TOTAL_DEDUCTION_AMOUNT").SetAsCurrency(Import.Amount->AsCurrency());
    const TMoney total = Row("TOTAL_DEDUCTION_AMOUNT").AsCurrency();
    // With a deduction of 100.00 and a SubTotal of 80.00 that includes 30.00 working dues, the
    // others take 50.00 and the working dues become 50.00. They may turn negative when the other
    // charges exceed the deduction.
    if (ImportAdjustCharge == QLatin1String("W")) {
        // The working dues take what the other charges leave of the deduction.
        Row("WORKING_DUES_RECEIVED").SetAsCurrency(
                total - (Row("SubTotal").AsCurrency() - Row("WORKING_DUES_RECEIVED").AsCurrency()));
        if (Row("WORKING_DUES_QTY").AsInteger() == 0)
            Row("WORKING_DUES_QTY").SetAsInteger(1);
    } else if (ImportAdjustCharge == QLatin1String("D")) {
        if (Row("BASIC_MONTHS").AsInteger() > 0 && Row("CALC_BASIC").AsCurrency() > kTolerance) {
            // The local dues absorb the difference but never go below zero. With a SubTotal of
            // 60.00 including 15.00 local dues, a deduction of 50.00 leaves 5.00, while 40.00
            // would give -5.00 and is stored as zero.
            TMoney local = total - (Row("SubTotal").AsCurrency() - Row("BASIC_LOCAL_DUES").AsCurrency());
            if (local < TMoney())
                local = TMoney();
            ForceValue(Row("BASIC_LOCAL_DUES"), QVariant::fromValue(local));
        }
    }
}

// --- one basic-dues payment ------------------------------------------------------------------------

bool TPayrollDeductionAmounts::RowHasOtherBasic(TDataSet& rows, int memberTableID, int rowKey) const {
    // A closed set answers false, which leaves the decision to the stored rows that
    // OneBasicPaymentOK asks next.
    if (!rows.Active())
        return false;
    auto& clone = static_cast<TClientDataSet&>(rows);
    // The range works on the set's current index, which must begin with the member. It is
    // cancelled on every way out, since the clone would otherwise keep showing just this member.
    // The argument must really be a TClientDataSet, because the cast is unchecked.
    clone.SetRange({memberTableID}, {memberTableID});
    bool found = false;
    try {
        for (clone.First(); !clone.Eof(); clone.Next()) {
            TField& key = *clone.FieldByName(QStringLiteral("WORKING_FEE_TABLE_ID"));
            const int thisKey = key.IsNull() ? kNewRowKey : key.AsInteger();
            if (thisKey != rowKey && clone.FieldByName(QStringLiteral("BASIC_MONTHS"))->AsInteger() != 0) {
                found = true;
                break;
            }
        }
    } catch (...) {
        clone.CancelRange();
        throw;
    }
    clone.CancelRange();
    return found;
}

// Asks the database, so rows saved from other workstations count too. Rows that already have a
// PAYMENT_TABLE_ID are left out, and null months count as zero.
bool TPayrollDeductionAmounts::StoredRowHasOtherBasic(int memberTableID, int rowKey) {
    const QVariant count = SelectOne(
            database_,
            QStringLiteral("select count(*) from WORKING_FEE where MEMBER_TABLE_ID = :MTID and "
                           "PAYROLL_BATCH_TABLE_ID = :BATCH and PAYMENT_TABLE_ID is null and "
                           "WORKING_FEE_TABLE_ID <> :ROW_KEY and COALESCE(BASIC_MONTHS, 0) <> 0"),
            {{QStringLiteral("MTID"), memberTableID},
             {QStringLiteral("BATCH"), data_.CurrentBatchID()},
             {QStringLiteral("ROW_KEY"), rowKey}});
    return count.toInt() > 0;
}

bool TPayrollDeductionAmounts::OneBasicPaymentOK(int memberTableID, int rowKey) {
    // The local clone is searched first; the database is queried only when it shows no conflict.
    if (RowHasOtherBasic(data_.WorkingFeeCloneSDS, memberTableID, rowKey))
        return false;
    return !StoredRowHasOtherBasic(memberTableID, rowKey);
}

// On a conflict the months go back to zero with the handler off, so neither the validation nor a
// recalculation runs for the reset. The flag is restored before the message appears, and the
// caller learns of the refusal from the result.
bool TPayrollDeductionAmounts::BasicMonthsSpunToOne() {
    if (OneBasicPaymentOK(Row("MEMBER_TABLE_ID").AsInteger(), CurrentRowKey()))
        return true;
    EditRow();
    skipMonthsHandler_ = true;
    try {
        Row("BASIC_MONTHS").SetAsInteger(0);
    } catch (...) {
        skipMonthsHandler_ = false;
        throw;
    }
    skipMonthsHandler_ = false;
    host_.ShowError(kOneBasicPaymentError);
    return false;
}

void TPayrollDeductionAmounts::SavePaymentRow() {
    TDataSet& rows = Rows();
    if (!rows.IsEditing())
        return;
    // A row without basic dues can't break the one-payment rule, so it is posted without the lock
    // and the check.
    if (Row("BASIC_MONTHS").AsInteger() == 0) {
        rows.Post();
        return;
    }
    TTransactionScope scope(database_);
    // Another workstation saving a row of this batch waits here (or fails) until this one is done.
    ExecOne(database_,
            QStringLiteral("update PAYROLL_BATCH set PAYROLL_BATCH_TABLE_ID = PAYROLL_BATCH_TABLE_ID where "
                           "PAYROLL_BATCH_TABLE_ID = :BATCH"),
            {{QStringLiteral("BATCH"), data_.CurrentBatchID()}});
    // The check has to follow the lock taken above: counted earlier, two workstations could both
    // find nothing and both save. DatabaseError throws, so a conflicting row never reaches Post.
    if (StoredRowHasOtherBasic(Row("MEMBER_TABLE_ID").AsInteger(), CurrentRowKey()))
        DatabaseError(kOneBasicPaymentError);
    rows.Post();
    scope.Commit();
}

// --- grid edits ------------------------------------------------------------------------------------

void TPayrollDeductionAmounts::JobClassChosen() {
    RecalcPaymentRow(false);
    const QString chosen = Row("JOB_CLASS_CODE").AsString();
    const QString own = Row("MEMBER_CLASS_CODE").AsString();
    // The order matters: the user is asked last, only when the class really differs and the option
    // is 2.
    if (own == chosen || JobClassChangeOption != 2 || !host_.ConfirmJobClassUpdate())
        return;
    const int member = Row("MEMBER_TABLE_ID").AsInteger();
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("Update MEMBER SET JOB_CLASS_CODE = :NewClassCode where MEMBER_TABLE_ID = :MTID"),
            {{QStringLiteral("NewClassCode"), chosen}, {QStringLiteral("MTID"), member}});
    // Called inside the transaction and before its commit, so an exception from the audit prevents
    // the commit of the member's new class.
    if (AuditJobClassChange)
        AuditJobClassChange(member, own, chosen);
    scope.Commit();
    EditRow();
    // The row's copy follows the stored class only after the commit; choosing the same class again
    // then asks nothing.
    ForceValue(Row("MEMBER_CLASS_CODE"), chosen);
}

void TPayrollDeductionAmounts::WorkDuesSpinnerClicked(bool up) {
    TDataSet& rows = Rows();
    // Pending edits are posted first, so a later Cancel undoes only the spinner step. Setting
    // WORK_PERIOD then reprices the row through its handler.
    if (rows.IsEditing())
        rows.Post();
    rows.Edit();
    // WORK_PERIOD is the last month the working dues cover; the first covered month stays.
    Row("WORK_PERIOD").SetAsDate(IncPeriod(ptMonthly, up ? 1 : -1, true, Row("WORK_PERIOD").AsDate()));
}

// --- after the batch changed -----------------------------------------------------------------------

void TPayrollDeductionAmounts::RecalcAfterBatchChange(const TBatchChangeMarks& marks) {
    // Reprices only the charge slots marked as changed and clears what the header no longer
    // includes; a charge that did not change keeps its amount, even one edited by hand. Totals
    // follow through the field handlers, so these must be installed. The cursor ends behind the
    // last row.
    TDataSet& rows = Rows();
    static const char* const codes[] = {"CHARGE_1_CODE", "CHARGE_2_CODE", "CHARGE_3_CODE", "CHARGE_4_CODE"};
    static const char* const quantities[] = {"CHARGE_1_QTY", "CHARGE_2_QTY", "CHARGE_3_QTY", "CHARGE_4_QTY"};
    static const char* const amounts[] = {"CHARGE_1_AMT", "CHARGE_2_AMT", "CHARGE_3_AMT", "CHARGE_4_AMT"};
    rows.DisableControls();
    try {
        for (rows.First(); !rows.Eof(); rows.Next()) {
            rows.Edit();
            for (int n = 0; n < 4; ++n) {
                const QString code = Head(codes[n]).AsString();
                TField& amount = Row(amounts[n]);
                if (code.isEmpty()) {
                    if (!IsZero(amount.AsCurrency()))
                        amount.SetAsCurrency(TMoney());
                } else if (marks.Charge[size_t(n)]) {
                    // Priced with the row's own pay rate, as the row's recalculation prices it.
                    amount.SetAsCurrency(calc_.GetMeOtherChargeAmount(
                            code, Row("WORK_PERIOD").AsDate(), Row("MEMBER_TYPE_CODE").AsString(), QString(),
                            Row("JOB_CLASS_CODE").AsString(), Row("GROSS").AsCurrency(), Row("HOURS").AsFloat(),
                            Row("MEMBER_TABLE_ID").AsInteger(), Row("PAY_RATE").AsCurrency(),
                            Head(quantities[n]).AsInteger()));
                }
            }
            if (!WorkingDuesIncluded()) {
                Row("WORKING_DUES_RECEIVED").SetAsCurrency(TMoney());
                Row("WORKING_DUES_QTY").SetAsInteger(0);
            }
            if (!HeadFlag("INCLUDE_BASIC_DUES"))
                Row("BASIC_MONTHS").SetAsInteger(0);
            if (!HeadFlag("INCLUDE_DBS")) {
                // Setting the quantity alone would not clear the amount, because CalcDBAmount
                // returns early once INCLUDE_DBS is off.
                Row("DB_QTY").SetAsInteger(0);
                Row("DB_AMT").SetAsCurrency(TMoney());
            }
            rows.Post();
        }
    } catch (...) {
        // Only the row being edited is cancelled; rows posted earlier in the loop keep their new
        // amounts. The controls are enabled on both paths to balance DisableControls.
        if (rows.IsEditing())
            rows.Cancel();
        rows.EnableControls();
        throw;
    }
    rows.EnableControls();
}
