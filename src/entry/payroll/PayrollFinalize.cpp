/*
 * Turns the unposted payment rows of the current payroll batch into member transactions, payments
 * and charges, and deletes a row or the batch's rows on request. Finalize recalculates and totals
 * the rows, has the host confirm, makes one transaction batch and then posts row by row, each row
 * in its own database transaction. The helpers read whichever row the shared cursor stands on, so
 * code called from a row loop must leave the cursor in place. Counters and notes start afresh with
 * a run and feed the closing summary. Once posting has begun, FinishRun has to follow, after
 * success and after an exception alike.
 */
#include "entry/payroll/PayrollFinalize.h"

#include "db/access/NoBDE.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "entry/payroll/PayrollDeductionAmounts.h"
#include "entry/payroll/PayrollDeductionData.h"
#include "framework/periods/Periods.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "shell/factories/RecordFactories.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

// One tick is 0.0001. The sign limits decide when an amount counts as positive or negative;
// kChangeTolerance is how far basic dues or a payment's charges may stray before a note or a
// credit is made.
const TMoney kSignTolerance = TMoney::FromTicks(10);     // 0.001
const TMoney kBasicSignTolerance = TMoney::FromTicks(1); // 0.0001
const TMoney kChangeTolerance = TMoney::FromTicks(50);   // 0.005
// Written to PAYMENT_TABLE_ID for a row whose charges were posted without a payment record. As it
// is not null, the row no longer counts as unposted, just as with a real payment key.
constexpr int kUnpaidChargesOnly = -999999;
// A returning member's basic dues: the procedure's flags for a return.
constexpr int kReturnFlags = 65536 | 1048576 | 4;

bool Above(TMoney value, TMoney limit) { return value > limit; }
// Works in both directions and excludes the limit itself: with a tolerance of 0.005, 10.00 and
// 10.005 do not differ, while 10.00 and 10.0051 do.
bool Differ(TMoney a, TMoney b, TMoney tolerance) {
    const TMoney d = a - b;
    return d > tolerance || -d > tolerance;
}

QString Count(int n) { return QString::number(n); }

}  // namespace

// The row loop's own statements, prepared once for the run.
struct TPayrollFinalize::TRowStatements {
    // Finalize creates this set before the first row and FinishRun drops it, so PostRow can be
    // used only between the two.
    TRunStatement PaidThruDate, ClaimRow, LinkRow;
    explicit TRowStatements(TDatabase& database)
        : PaidThruDate(database, QStringLiteral("Select MPD.PAID_THRU_DATE from MEMBER_PAYMENT_DATE MPD WHERE "
                                                "mpd.MEMBER_TABLE_ID = ? and mpd.Charge_Code = 'D'")),
          // Still unposted, and locked against another workstation's run until this row's work ends.
          ClaimRow(database, QStringLiteral("select WORKING_FEE_TABLE_ID from WORKING_FEE where WORKING_FEE_TABLE_ID "
                                            "= ? and PAYMENT_TABLE_ID is null with lock")),
          LinkRow(database, QStringLiteral("update WORKING_FEE set PAYMENT_TABLE_ID = ?, CHARGE_TABLE_ID = ? where "
                                           "WORKING_FEE_TABLE_ID = ?")) {}
};

// A host that overrides nothing lets a run go through, because both finalize questions default to
// yes, but deletes nothing, because ChooseDeletion and ConfirmYesNo default to no.
IPayrollFinalizeHost::~IPayrollFinalizeHost() = default;
void IPayrollFinalizeHost::ShowError(const QString&) {}
void IPayrollFinalizeHost::ShowInformation(const QString&) {}
void IPayrollFinalizeHost::ShowNotes(const QString&, const QString&, const std::vector<TPayrollFinalizeNote>&) {}
bool IPayrollFinalizeHost::ConfirmMixedSigns(const QString&) { return true; }
bool IPayrollFinalizeHost::ConfirmFinalize(const TPayrollFinalizeTotals&, TPayrollFinalizeOptions&) { return true; }
void IPayrollFinalizeHost::ShowProgress(int) {}
bool IPayrollFinalizeHost::ChooseDeletion(bool, bool&) { return false; }
bool IPayrollFinalizeHost::ConfirmYesNo(const QString&) { return false; }

const QString TPayrollFinalize::kClosedPeriodError = QStringLiteral(
        "This batch cannot be finalized because the IO Report period is no longer open.  To correct this, press the "
        "details button and change the Report Period.");
const QString TPayrollFinalize::kBasicDuesChanged = QStringLiteral(
        "Basic dues payments in this batch were reviewed.  %1 of these payments had to be changed.  \rA list of these "
        "payments which were changed (and reasons) will appear next.");
const QString TPayrollFinalize::kMixedSignsQuestion = QStringLiteral(
        "%1 record(s) contained a mix of positive and negative charges.  These records will be skipped during the "
        "finalize process.  If you are unsure of what this will affect, please contact support.  \rContinue anyway?");
const QString TPayrollFinalize::kDeleteAllQuestion = QStringLiteral("This will delete ALL payments in this batch, Continue?");
const QString TPayrollFinalize::kRemoveBatchQuestion = QStringLiteral("Remove this batch from list of available batches?");

TPayrollFinalize::TPayrollFinalize(TDatabase& database, TPayrollDeductionData& data, TPayrollDeductionAmounts& amounts,
                                   TRecordFactories& factories, IPayrollFinalizeHost& host)
    : database_(database), data_(data), amounts_(amounts), factories_(factories), host_(host) {
    // The receipt batch, the member transactions and GetFirstChargePeriod take their time from
    // Now, so replacing it moves them together.
    Now = [] { return QDateTime::currentDateTime(); };
}

// Defaulted here, where TRowStatements is a complete type, because the owning pointer in
// statements_ must be able to destroy it.
TPayrollFinalize::~TPayrollFinalize() = default;

TDataSet& TPayrollFinalize::Rows() const { return data_.WorkingFeeSDS; }
TDataSet& TPayrollFinalize::Batch() const { return data_.PayrollBatchSDS; }
QString TPayrollFinalize::RowText(const char* name) const {
    return Rows().FieldByName(QString::fromLatin1(name))->AsString();
}
TMoney TPayrollFinalize::RowMoney(const char* name) const {
    return Rows().FieldByName(QString::fromLatin1(name))->AsCurrency();
}
// A flag is on for the exact text T; other text, a lower-case t included, counts as off.
bool TPayrollFinalize::BatchFlag(const char* name) const {
    return Batch().FieldByName(QString::fromLatin1(name))->AsString() == QLatin1String("T");
}

// The subtotal from the row's amounts: the stored rows do not carry it.
TMoney TPayrollFinalize::SubTotal() const {
    return amounts_.RowSubTotal();
}

// --- row predicates --------------------------------------------------------------------------------

bool TPayrollFinalize::HoursToRecord() const {
    // With the option on, hours alone are reason enough to post a row. The test is for non-zero,
    // so negative hours count as well.
    return Options.AlwaysRecordHoursWorked && Rows().FieldByName(QStringLiteral("HOURS"))->AsFloat() != 0.0;
}

// A deduction of 0 with a subtotal of 25 is not a row without money: charges are still due on it.
// Finalize deletes by this test and PaymentIsWorthy skips by it, so a change here affects both.
bool TPayrollFinalize::NoMoney() const {
    return RowMoney("TOTAL_DEDUCTION_AMOUNT").IsZero() && SubTotal().IsZero() && !HoursToRecord();
}

// Such a row gets charges but no payment record. With the option off, a row with no deduction and
// a subtotal of 25 is posted with a payment of 0 instead.
bool TPayrollFinalize::UnpaidChargesOnly() const {
    return Options.UnpaidChargesOnZeroDeduction && RowMoney("TOTAL_DEDUCTION_AMOUNT").IsZero() &&
           !SubTotal().IsZero();
}

// The first amount that is not near zero sets the sign, and a later one of the other sign makes
// the row mixed: 25 and -5 are mixed, 25 and 0.0005 are not. Amounts whose kind the batch does not
// include are left out, so a stray value in an unused column cannot block the row.
bool TPayrollFinalize::MixedSigns() const {
    int sign = 0;
    bool mixed = false;
    auto look = [&](TMoney value, TMoney tolerance) {
        const int s = value > tolerance ? 1 : value < -tolerance ? -1 : 0;
        if (s == 0)
            return;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            mixed = true;
    };
    if (BatchFlag("INCLUDE_BASIC_DUES") && !UnpaidChargesOnly() &&
        Rows().FieldByName(QStringLiteral("BASIC_MONTHS"))->AsInteger() >= 1) {
        // Basic dues count as negative from a ten-thousandth on.
        const TMoney basic = RowMoney("CALC_BASIC");
        // The two limits differ here, so the value is filtered first and look gets a zero
        // tolerance: 0.0005 goes in as zero and is ignored, while -0.0005 goes in as it is and
        // counts as negative.
        look(basic < -kBasicSignTolerance ? basic : (basic > kSignTolerance ? basic : TMoney()), TMoney());
    }
    if (BatchFlag("INCLUDE_WORKING_DUES"))
        look(RowMoney("WORKING_DUES_RECEIVED"), kSignTolerance);
    if (BatchFlag("INCLUDE_DBS"))
        look(RowMoney("DB_AMT"), kSignTolerance);
    for (int n = 1; n <= 4; ++n) {
        const QString code = Batch().FieldByName(QStringLiteral("CHARGE_%1_CODE").arg(n))->AsString();
        if (!code.isEmpty())
            look(Rows().FieldByName(QStringLiteral("CHARGE_%1_AMT").arg(n))->AsCurrency(), kSignTolerance);
    }
    return mixed;
}

// --- the run ---------------------------------------------------------------------------------------

bool TPayrollFinalize::Finalize() {
    // A pending edit is posted first, since the review below moves the cursor and has to read what
    // the user last typed.
    if (Rows().State() == dsEdit || Rows().State() == dsInsert)
        Rows().Post();
    ErrorCDS.clear();
    SucceedCount = TransNotWorthyCount = PosNegCount = RemovedCount = SkippedCount = 0;
    TransactionBatchID = 0;
    const QDate reportPeriod = Batch().FieldByName(QStringLiteral("REPORT_PERIOD"))->AsDate();
    // Checked before the review and before a transaction batch exists. Without a ReportPeriodOpen
    // function the period is not checked.
    if (ReportPeriodOpen && !ReportPeriodOpen(reportPeriod))
        throw std::runtime_error(kClosedPeriodError.toStdString());
    if (!ReviewAndConfirm())
        return false;

    // Kept from here on because FinishRun puts this order back. The earlier returns leave the sort
    // untouched and so do not need FinishRun.
    previousSort_ = data_.WorkingFeeSDS.IndexFieldNames();
    try {
        statements_ = std::make_unique<TRowStatements>(database_);
        TransactionBatchID = MakePRDTransactionBatch();
        // The rows in their current order, the key last; the order the person had comes back afterwards.
        TClientDataSet& rows = data_.WorkingFeeSDS;
        // The key as last field gives rows with equal sort values a fixed order, so both loops
        // below walk them alike.
        rows.SetIndexFieldNames(previousSort_.isEmpty() ? QStringLiteral("WORKING_FEE_TABLE_ID")
                                                        : previousSort_ + QStringLiteral(";WORKING_FEE_TABLE_ID"));
        std::set<int> removed;
        int count = 0;
        if (Options.DeleteNonPayments)
            for (rows.First(); !rows.Eof(); rows.Next()) {
                if (!NoMoney())
                    continue;
                const int key = rows.FieldByName(QStringLiteral("WORKING_FEE_TABLE_ID"))->AsInteger();
                TTransactionScope scope(database_);
                // The delete goes straight to the table, and the row stays in the open data set;
                // the keys in removed keep the second loop from posting it. A row posted elsewhere
                // in the meantime matches nothing, so it adds nothing to RemovedCount but is
                // passed over all the same.
                RemovedCount += ExecOne(database_,
                                        QStringLiteral("delete from WORKING_FEE where WORKING_FEE_TABLE_ID = :ID and "
                                                       "PAYMENT_TABLE_ID is null"),
                                        {{QStringLiteral("ID"), key}});
                scope.Commit();
                removed.insert(key);
            }
        // Removed rows are taken off so that progress ends at 100: with 10 rows and 2 removed, the
        // third posted row shows 3 * 100 / 8 = 37.
        const int total = rows.RecordCount() - int(removed.size());
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (removed.count(rows.FieldByName(QStringLiteral("WORKING_FEE_TABLE_ID"))->AsInteger()))
                continue;
            PostRow();
            ++count;
            host_.ShowProgress(total > 0 ? count * 100 / total : 100);
        }
    } catch (...) {
        // Rows posted before the failure are already committed. Reopening the rows makes the
        // screen show what is still unposted before the exception goes on to the caller.
        FinishRun();
        throw;
    }
    host_.ShowInformation(Summary());
    if (!ErrorCDS.empty())
        host_.ShowNotes(QStringLiteral("Finalize notes"),
                        QStringLiteral("The following charge amounts changed during the finalize process: "), ErrorCDS);
    FinishRun();
    return true;
}

bool TPayrollFinalize::ReviewAndConfirm() {
    // Emptied so that an employer or bank code chosen in an earlier run is not written to the
    // members of this batch.
    Options.SetEmployerTo.clear();
    Options.SetBankCodeTo.clear();
    BeforeFinalizeReview();
    // Cleared again after BeforeFinalizeReview, because a single note left in the list would stop
    // the run below.
    ErrorCDS.clear();
    TPayrollFinalizeTotals totals;
    int mixedCount = 0;
    amounts_.KeepCheckStatementPrepared(true);
    // Lets go of the check statement on each way out: the early returns, the normal end and an
    // exception. The destructor swallows errors because one thrown while another exception unwinds
    // would end the program.
    struct LetGo {
        TPayrollDeductionAmounts& amounts;
        ~LetGo() {
            try {
                amounts.KeepCheckStatementPrepared(false);
            } catch (...) {
                // The statement goes with its connection in any case.
            }
        }
    } letGo{amounts_};
    for (Rows().First(); !Rows().Eof(); Rows().Next()) {
        // Comes first in the loop because it may change and post the row; the totals and both
        // counts below must see the amounts as they are afterwards.
        ReviewBasicDues();
        ReviewPaymentRow();
        ++totals.RowCount;
        totals.DeductionTotal += RowMoney("TOTAL_DEDUCTION_AMOUNT");
        totals.ChargeTotal += SubTotal();
        if (NoMoney())
            ++totals.NoMoneyCount;
        if (MixedSigns())
            ++mixedCount;
    }
    if (!ErrorCDS.empty()) {
        // A single changed row ends the attempt, so the user can look at the new amounts before
        // posting them. They are already in the rows, so the next run compares against them and
        // goes on if the calculation gives the same result again.
        host_.ShowError(kBasicDuesChanged.arg(ErrorCDS.size()));
        host_.ShowNotes(QStringLiteral("Basic dues payment problems"),
                        QStringLiteral("The following basic dues payments had to be changed: "), ErrorCDS);
        return false;
    }
    AfterFinalizeReview();
    if (mixedCount > 0 && !host_.ConfirmMixedSigns(kMixedSignsQuestion.arg(mixedCount)))
        return false;
    totals.EmployerCode = Batch().FieldByName(QStringLiteral("EMPLOYER_CODE"))->AsString();
    totals.EmployerName = Batch().FieldByName(QStringLiteral("EMPLOYER_NAME"))->AsString();
    totals.BankCode = Batch().FieldByName(QStringLiteral("BANK_CODE"))->AsString();
    totals.OfferUnpaidChargesOnly = AllowUnpaidChargesOnPRD;
    // The host works on a copy, so declining leaves Options as they were. The unpaid-charges
    // choice is cleared before the dialog and again after it, so a host cannot turn it on where
    // AllowUnpaidChargesOnPRD is off.
    TPayrollFinalizeOptions chosen = Options;
    if (!AllowUnpaidChargesOnPRD)
        chosen.UnpaidChargesOnZeroDeduction = false;
    if (!host_.ConfirmFinalize(totals, chosen))
        return false;
    if (!AllowUnpaidChargesOnPRD)
        chosen.UnpaidChargesOnZeroDeduction = false;
    Options = chosen;
    return true;
}

// Recalculates the basic dues and notes a row whose amount or note came out differently. The old
// values are read first because CalcBasicDues overwrites the same fields. With 30.00 kept and
// 32.50 calculated, the row now holds 32.50 and the note carries both amounts. Rows with basic
// dues of 0.005 or less are not recalculated.
void TPayrollFinalize::ReviewBasicDues() {
    const TMoney kept = RowMoney("CALC_BASIC");
    if (!Above(kept, kChangeTolerance))
        return;
    const QString keptNote = RowText("BDERROR");
    amounts_.CalcBasicDues();
    const TMoney now = RowMoney("CALC_BASIC");
    const QString note = RowText("BDERROR");
    if (Rows().State() == dsEdit)
        Rows().Post();
    // The amounts are compared exactly, without a tolerance, and a changed note alone is enough to
    // report the row.
    if (now == kept && note == keptNote)
        return;
    QString message = note;
    if (now != kept) {
        if (!message.isEmpty())
            message += QStringLiteral(";  ");
        message += QStringLiteral("Basic dues amount calculation differs from amount entered in spreadsheet");
    }
    NoteChange(QStringLiteral("Basic Dues"), kept, now, message);
}

// Callers pass the worksheet's amount as calced and the amount that replaced it as actual. The
// member is taken from the current row, so the call has to come before the cursor moves.
void TPayrollFinalize::NoteChange(const QString& chargeCode, TMoney calced, TMoney actual, const QString& message) {
    TPayrollFinalizeNote note;
    note.MemberTableID = Rows().FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
    note.MemberName = RowText("MEMBER_NAME");
    note.ChargeCode = chargeCode;
    note.ErrorMessage = message;
    note.CalcedAmount = calced;
    note.ActualAmount = actual;
    ErrorCDS.push_back(note);
}

// Ends a run after success and after failure: drops the statements, restores the user's sort and
// reads the rows again, which leaves just the unposted ones. The batch key is read once at the
// start because reopening the batch list can change the current batch.
void TPayrollFinalize::FinishRun() {
    statements_.reset();
    const int batchId = data_.CurrentBatchID();
    if (data_.WorkingFeeSDS.IndexFieldNames() != previousSort_)
        data_.WorkingFeeSDS.SetIndexFieldNames(previousSort_);
    data_.OpenPaymentRows(batchId);
    if (batchId != 0 && Rows().IsEmpty()) {
        TTransactionScope scope(database_);
        // The empty data set is a first hint; the not exists clause asks the table itself, so a
        // row added by another workstation since the rows were read keeps the batch open.
        ExecOne(database_,
                QStringLiteral("update PAYROLL_BATCH set FINALIZED = 'T' where PAYROLL_BATCH_TABLE_ID = :ID and not "
                               "exists (select 1 from WORKING_FEE W where W.PAYROLL_BATCH_TABLE_ID = :ID and "
                               "W.PAYMENT_TABLE_ID is null)"),
                {{QStringLiteral("ID"), batchId}});
        scope.Commit();
        // The batch list again, with its parameters as they stand: the finalized batch leaves it.
        Batch().Close();
        Batch().Open();
    }
}

// Builds the closing message from the counters; a warning appears only if its counter is above
// zero. Rows without money show up as removed when the user chose to delete them and as skipped
// otherwise.
QString TPayrollFinalize::Summary() const {
    QString text = QStringLiteral("The batch creation has been completed: \r") + Count(SucceedCount) +
                   QStringLiteral(" transactions were created.  ") + QStringLiteral("\r\r");
    if (!ErrorCDS.empty())
        text += QStringLiteral("During the finalization process, ") + Count(int(ErrorCDS.size())) +
                QStringLiteral(" charge amount(s) were changed from the amount displayed in the worksheet.  A list of "
                               "any charges which changed will appear next.");
    if (TransNotWorthyCount > 0)
        text += QStringLiteral("\r\rWarning: ") + Count(TransNotWorthyCount) +
                QStringLiteral(" payment records were skipped because they contained no deduction or charge amounts: "
                               "user opted not to delete these payments. ");
    if (PosNegCount > 0)
        text += QStringLiteral("\r\rWarning: ") + Count(PosNegCount) +
                QStringLiteral(" payment records were skipped because they contained a mix of positive and negative "
                               "charges: This condition is not allowed. ");
    if (RemovedCount > 0)
        text += QStringLiteral("\r\rWarning: ") + Count(RemovedCount) +
                QStringLiteral(" payment records were removed because they contained no deduction or charge amounts. ");
    if (SkippedCount > 0)
        text += QStringLiteral("\r\rWarning: ") + Count(SkippedCount) +
                QStringLiteral(" payments were skipped. Please contact support and inform them of this error.");
    return text + AddFinalizeNotes();
}

// --- the receipt batch and the rows ----------------------------------------------------------------

int TPayrollFinalize::MakePRDTransactionBatch() {
    // Made before the first row because each member transaction carries the key returned here.
    // SKIP_RECEIPTS is passed inverted.
    const QDateTime now = Now();
    return factories_.MakeMeATransactionBatch(
            Batch().FieldByName(QStringLiteral("BATCH_CODE"))->AsString(), QStringLiteral("PRD"), QString(), now,
            Batch().FieldByName(QStringLiteral("REPORT_PERIOD"))->AsDateTime(),
            Batch().FieldByName(QStringLiteral("CHECK_AMOUNT"))->AsCurrency(), true, !BatchFlag("SKIP_RECEIPTS"), false,
            QString());
}

// Run for each row again after the review, because the options chosen in the confirmation can
// change both tests. The tests are independent: if charges of 25 and -25 bring the subtotal to
// zero and there is no deduction or hours to record, the row is counted under both.
bool TPayrollFinalize::PaymentIsWorthy() {
    bool worthy = true;
    if (NoMoney()) {
        ++TransNotWorthyCount;
        worthy = false;
    }
    if (MixedSigns()) {
        ++PosNegCount;
        worthy = false;
    }
    return worthy;
}

// Used for the four extra charges; basic dues, working dues and death benefits work out their own
// first period.
QDate TPayrollFinalize::GetFirstChargePeriod() const { return Now().date(); }

// Turns what the charges did not use up into credit: a deduction of 100 with 85 charged gives 15,
// and one of 80 with 85 charged gives -5. A difference of up to 0.005 is taken as rounding and
// writes nothing.
void TPayrollFinalize::SetPaymentCredit(int paymentKey, TMoney chargedTotal) {
    const TMoney deduction = RowMoney("TOTAL_DEDUCTION_AMOUNT");
    if (Differ(deduction, chargedTotal, kChangeTolerance))
        factories_.UpdatePaymentCreditAmount(paymentKey, deduction - chargedTotal, false, QString());
}

void TPayrollFinalize::PostRow() {
    // The data set may already show a payment key for the row. ClaimRow repeats this test on the
    // table later, since the data set can be out of date.
    if (!Rows().FieldByName(QStringLiteral("PAYMENT_TABLE_ID"))->IsNull()) {
        ++SkippedCount;
        return;
    }
    if (!PaymentIsWorthy())
        return;
    // Another workstation finalizing the same batch holds this row, or rows of its member (his
    // paid-through dates, his credit) in its own row's work: this row's work has gone back whole, and
    // the row counts as skipped, as one the other has already posted does; the other posts it.
    try {
        MakeTransactionForPayment();
    } catch (const std::exception& e) {
        // Other errors go up to Finalize and end the run; a lock conflict costs just this row.
        if (!IsLockConflict(e))
            throw;
        ++SkippedCount;
    }
}

// Makes one charge for the current row, adds the amount the factory reports to charged and returns
// the charge's key. The basic-dues and death-benefit calls pass a fresh variable, so that they can
// compare the result with the worksheet before adding it to the total; the others pass the running
// total directly.
int TPayrollFinalize::MakeCharge(const QString& code, const QString& lookup, int quantity, TMoney unitCost,
                                 const QDate& firstPeriod, bool calculate, int otherFlags, int ptid, int ttid,
                                 TMoney& charged) {
    TMoney amount;
    const int ctid = factories_.MakeMeAChargeAndItems(
            code, lookup, RowText("SYSTEM_COUNCIL_ID"), RowText("MEMBER_TYPE_CODE"), calculate,
            Batch().FieldByName(QStringLiteral("REPORT_PERIOD"))->AsDateTime(), QDateTime(firstPeriod, QTime()),
            RowMoney("GROSS"), RowMoney("PAY_RATE"), unitCost, Rows().FieldByName(QStringLiteral("HOURS"))->AsFloat(),
            quantity, Rows().FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger(), ptid, ttid, otherFlags, false,
            amount, RowText("EMPLOYER_CODE"), data_.CurrentBatchID(), QDateTime());
    charged += amount;
    return ctid;
}

void TPayrollFinalize::MakeTransactionForPayment() {
    TDataSet& rows = Rows();
    auto field = [&](const char* name) { return rows.FieldByName(QString::fromLatin1(name)); };
    const int rowKey = field("WORKING_FEE_TABLE_ID")->AsInteger();
    const int member = field("MEMBER_TABLE_ID")->AsInteger();
    const bool returning = field("ReturnW")->AsBoolean();
    const bool skipCharges = amounts_.SkipCharges();
    const bool unpaidOnly = UnpaidChargesOnly();
    const QDate workPeriod = field("WORK_PERIOD")->AsDate();
    const QDate reportPeriod = Batch().FieldByName(QStringLiteral("REPORT_PERIOD"))->AsDate();
    const TMoney deduction = RowMoney("TOTAL_DEDUCTION_AMOUNT");
    const TMoney basic = RowMoney("CALC_BASIC");
    const QString jobClass = RowText("JOB_CLASS_CODE");

    // From here to Commit the row's work stands or falls together: the transaction, payment,
    // charges, credit, link and member changes. An exception or early return before Commit leaves
    // none of it behind.
    TTransactionScope scope(database_);
    BeforeMakeTransaction();
    // The row is claimed first: still unposted, and locked against another workstation's run.
    const bool claimed = statements_->ClaimRow.SelectOne({rowKey}).isValid();
    if (!claimed) {
        ++SkippedCount;
        return;
    }

    // A pay rate or gross unlike the member's current one is his new one from the work period's month.
    if ((UpdatePayrate || UpdateGross) && CurrentRateAndGross) {
        const auto [rate, gross] = CurrentRateAndGross(member, jobClass, workPeriod);
        const TMoney rowRate = RowMoney("PAY_RATE");
        const TMoney rowGross = RowMoney("GROSS");
        // Zero stands for no new value, so a rate of 21.50 against a current 20.00 with an
        // unchanged gross makes a record with the new rate and a zero gross. Row values of 0.001
        // or less are taken as not entered. A work period on the 17th dates the record from the
        // 1st.
        const TMoney newRate = UpdatePayrate && Above(rowRate, kSignTolerance) && rowRate != rate ? rowRate : TMoney();
        const TMoney newGross = UpdateGross && Above(rowGross, kSignTolerance) && rowGross != gross ? rowGross : TMoney();
        if (!newRate.IsZero() || !newGross.IsZero())
            factories_.AddNewMemberGrossPayRateRecord(
                    member, newGross, newRate, QDateTime(QDate(workPeriod.year(), workPeriod.month(), 1), QTime()));
    }

    const bool returnActivity = returning && !skipCharges;
    // unpaidOnly is tested first, so a returning member with nothing but unpaid charges gets
    // activity V, while the status argument before it is still A.
    const QString activity = unpaidOnly ? QStringLiteral("V") : returnActivity ? QStringLiteral("A") : QStringLiteral("X");
    const int ttid = factories_.MakeMeAMemberTransactionRecord(
            TransactionBatchID, member, Above(basic, kSignTolerance), false,
            returnActivity ? QStringLiteral("A") : QString(), activity, RowText("MEMBER_ID"), RowText("LAST_NAME_MIXED"),
            RowText("FIRST_NAME_MIXED"), RowText("MI"), RowText("NAME_SUFFIX_MIXED"), QString(), RowText("CARD_NUMBER"),
            RowText("MEMBER_TYPE_CODE"), QStringLiteral("0"), Now(),
            QDateTime(returning ? workPeriod : reportPeriod, QTime()));

    int ptid = 0;
    // Without a payment, ptid stays 0. The charges are then made with payment key 0, and the later
    // steps use that 0 to leave out the credit and choose the link value.
    if (!unpaidOnly) {
        // Joins both texts for the payment: a note "Late" and a comment "Paid twice" become "Late;
        // Paid twice", and if one is empty the other stands alone.
        QString note = RowText("BDERROR");
        const QString comment = RowText("PAY_COMMENT");
        if (!comment.isEmpty())
            note = note.isEmpty() ? comment : note + QStringLiteral("; ") + comment;
        ptid = factories_.MakeMeAPaymentRecord(0, ttid, GetReceiptNumber(), GetPaymentType(), GetPaymentSource(),
                                               GetPaymentCheckNumber(), AdjustPaymentNote(note), deduction, TMoney(),
                                               false, true, false);
    }

    // Sums the charges as made, not as shown in the worksheet; SetPaymentCredit later sets this
    // sum against the deduction.
    TMoney charged;
    int workingCharge = 0;
    bool returnedToActive = false;
    if (!skipCharges) {
        const int months = field("BASIC_MONTHS")->AsInteger();
        // months > 0 also protects the division by months below.
        if (BatchFlag("INCLUDE_BASIC_DUES") && !unpaidOnly && months > 0 && Above(basic, TMoney())) {
            QDate first;
            int flags = 0;
            if (returning) {
                first = workPeriod;
                flags = kReturnFlags;
            } else {
                // The paid-through date as it stands now, not as the rows were read.
                const QVariant paid = statements_->PaidThruDate.SelectOne({member});
                const QDate date = paid.metaType().id() == QMetaType::QDateTime ? paid.toDateTime().date() : paid.toDate();
                // Dues start one monthly period after the paid-through date, so a member paid
                // through June is charged from July. A returning member starts at the work period
                // instead, as his old date lies before the gap.
                first = IncPeriod(ptMonthly, 1, true, date);
            }
            const bool perMonthLocal = LocalNumber == QLatin1String("1260") || BatchFlag("LOCAL_DUES_ADJUSTMENT");
            // The row holds the local dues for the whole span, while the charge wants them per
            // month: 60 over 3 months gives 20. In the other case the unit cost goes in as zero.
            const TMoney unitCost = perMonthLocal ? RowMoney("BASIC_LOCAL_DUES") / months : TMoney();
            TMoney amount;
            MakeCharge(QStringLiteral("D"), jobClass, months, unitCost, first, true, flags, ptid, ttid, amount);
            charged += amount;
            if (Differ(amount, basic, kChangeTolerance))
                NoteChange(QStringLiteral("Basic Dues"), basic, amount, QStringLiteral("Charge amount changed"));
            // The status change below depends on the amount really charged, so a returning member
            // whose charge came out at zero is not made active.
            returnedToActive = returning && Above(amount, kSignTolerance);
        }
        const TMoney working = RowMoney("WORKING_DUES_RECEIVED");
        // A row with hours but no working dues still gets a charge here when the option asks for
        // hours to be recorded.
        if (BatchFlag("INCLUDE_WORKING_DUES") && (!working.IsZero() || HoursToRecord())) {
            TMoney unitCost;
            int quantity = 0;
            amounts_.GetUnitCostAndQty(unitCost, quantity);
            QDate first;
            // Counts back so that the last period charged is the work period: a quantity of 3 for
            // March starts in January. A quantity of 0 or 1 starts in the work period itself.
            // Without the setting, the charge follows on from WORK_PAID_THRU.
            if (UsePRDWorkPeriodForWPTD)
                first = quantity < 2 ? workPeriod : IncPeriod(ptMonthly, -(quantity - 1), true, workPeriod);
            else
                first = IncPeriod(ptMonthly, 1, true, field("WORK_PAID_THRU")->AsDate());
            workingCharge = MakeCharge(QStringLiteral("W"), jobClass, quantity, unitCost, first, false, 0, ptid, ttid,
                                       charged);
        }
        const TMoney db = RowMoney("DB_AMT");
        if (BatchFlag("INCLUDE_DBS") && Above(db, TMoney())) {
            TMoney amount;
            // The lookup is the number of the next benefit: with 2 already paid, the text passed
            // is 3.
            MakeCharge(QStringLiteral("DB"), QString::number(field("DB_PAID_COUNT")->AsInteger() + 1),
                       field("DB_QTY")->AsInteger(), TMoney(), workPeriod, true, 0, ptid, ttid, amount);
            charged += amount;
            // Compared exactly, so even a difference of 0.0001 is noted here, unlike the 0.005
            // allowed for basic dues.
            if (amount != db)
                NoteChange(QStringLiteral("Death Benefits"), db, amount, QStringLiteral("Charge amount changed"));
        }
        // SkipOtherCharge alone decides whether a slot is charged, and it judges by the unit cost,
        // so AdjustOtherCharge has to run first. An amount of 50 with a quantity of 2 costs 25 a
        // unit; with a quantity of 0 or 1 the full amount is the unit cost, which also avoids
        // dividing by zero.
        for (int n = 1; n <= 4; ++n) {
            const QString code = Batch().FieldByName(QStringLiteral("CHARGE_%1_CODE").arg(n))->AsString();
            const int quantity = Batch().FieldByName(QStringLiteral("CHARGE_%1_QTY").arg(n))->AsInteger();
            TMoney amount = rows.FieldByName(QStringLiteral("CHARGE_%1_AMT").arg(n))->AsCurrency();
            AdjustOtherCharge(amount, code, quantity);
            const TMoney unitCost = quantity > 1 ? amount / quantity : amount;
            if (SkipOtherCharge(code, unitCost))
                continue;
            MakeCharge(code, jobClass, quantity, unitCost, GetFirstChargePeriod(), false, 0, ptid, ttid, charged);
        }
    }

    if (!skipCharges)
        AfterChargesMade(ttid, ptid);
    // When charges are skipped, charged is still zero and the full deduction becomes credit: 40
    // deducted gives a credit of 40.
    if (ptid != 0)
        SetPaymentCredit(ptid, charged);

    // The link is part of the row's own work: a row rolled back stays unposted, a posted one is linked.
    if (ptid != 0 || unpaidOnly) {
        // PostRow and ClaimRow test PAYMENT_TABLE_ID for null, so this update is what keeps a row
        // from being posted twice. CHARGE_TABLE_ID takes the working-dues charge, or null if none
        // was made.
        statements_->LinkRow.Exec({ptid != 0 ? ptid : kUnpaidChargesOnly,
                                   workingCharge != 0 ? QVariant(workingCharge) : QVariant(), rowKey});
        AfterPaymentLinked(ptid != 0 ? ptid : kUnpaidChargesOnly);
    }

    // The member's changes, each written only when due, then audited.
    const QString oldEmployer = RowText("MEMBER_EMPLOYER");
    const QString oldClass = RowText("MEMBER_CLASS_CODE");
    // Compared with the values read with the row, so a member who already has the chosen employer,
    // class or bank code gets no update. An empty choice means leave as it is, not clear.
    const bool employerDue = !Options.SetEmployerTo.isEmpty() && Options.SetEmployerTo != oldEmployer;
    const bool classDue = JobClassChangeOption == 0 && !jobClass.isEmpty() && oldClass != jobClass;
    const bool bankDue = !Options.SetBankCodeTo.isEmpty() && Options.SetBankCodeTo != RowText("BANK_CODE");
    QStringList sets;
    TSqlParamValues values;
    if (employerDue) {
        sets << QStringLiteral("EMPLOYER_CODE = :EMPLOYER_CODE");
        values.push_back({QStringLiteral("EMPLOYER_CODE"), Options.SetEmployerTo});
    }
    if (returnedToActive)
        sets << QStringLiteral("MEMBER_STATUS_CODE = 'A'");
    if (classDue) {
        sets << QStringLiteral("JOB_CLASS_CODE = :JOB_CLASS_CODE");
        values.push_back({QStringLiteral("JOB_CLASS_CODE"), jobClass});
    }
    if (bankDue) {
        sets << QStringLiteral("BANK_CODE = :BANK_CODE");
        values.push_back({QStringLiteral("BANK_CODE"), Options.SetBankCodeTo});
    }
    // With nothing due the statement would have an empty set list, so it is left out. The SQL text
    // is joined from fixed column names, and the new values go in as parameters.
    if (!sets.isEmpty()) {
        values.push_back({QStringLiteral("MEMBER_TABLE_ID"), member});
        ExecOne(database_,
                QStringLiteral("update MEMBER set ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" where MEMBER_TABLE_ID = :MEMBER_TABLE_ID"),
                values);
        const QString table = QStringLiteral("MEMBER");
        if (classDue)
            factories_.CreateAutoAuditRecord(ttid, table, QStringLiteral("JOB_CLASS_CODE"), oldClass, jobClass);
        if (employerDue)
            factories_.CreateAutoAuditRecord(ttid, table, QStringLiteral("EMPLOYER_CODE"), oldEmployer,
                                             Options.SetEmployerTo);
        if (returnedToActive)
            factories_.CreateAutoAuditRecord(ttid, table, QStringLiteral("MEMBER_STATUS_CODE"), QStringLiteral("W"),
                                             QStringLiteral("A"));
    }
    // Still inside the transaction, so an exception here takes the row's work back.
    // AfterCommitPayment runs when the row is already posted and can no longer undo it.
    BeforeCommitPayment(ttid, TransactionBatchID, rowKey);
    scope.Commit();
    AfterCommitPayment(ttid, TransactionBatchID, rowKey);
    ++SucceedCount;
}

// --- deleting --------------------------------------------------------------------------------------

void TPayrollFinalize::DeleteRows() {
    // A row being inserted counts as current even in an empty data set. Without a current row the
    // choice starts out as all rows.
    const bool rowCurrent = Rows().Active() && (!Rows().IsEmpty() || Rows().State() == dsInsert);
    bool all = !rowCurrent;
    if (!host_.ChooseDeletion(rowCurrent, all))
        return;
    if (!all) {
        // A row still being inserted is not stored yet, so cancelling the insert is all it takes
        // to remove it.
        if (Rows().State() == dsInsert) {
            Rows().Cancel();
            return;
        }
        Rows().Delete();
        return;
    }
    // An open edit or insert is dropped before the rows go, so that it cannot be posted afterwards
    // to a batch that was just emptied.
    if (Rows().State() == dsEdit || Rows().State() == dsInsert)
        Rows().Cancel();
    if (!host_.ConfirmYesNo(kDeleteAllQuestion))
        return;
    // Read once and used for both deletes, so they hit the same batch whatever happens to the
    // list's cursor in between.
    const int batchId = data_.CurrentBatchID();
    {
        TTransactionScope scope(database_);
        // Rows that already have a payment key stay in the table. The delete is committed before
        // the next question, so answering no there keeps the batch but does not bring its rows
        // back.
        ExecOne(database_,
                QStringLiteral("Delete from WORKING_FEE WHERE PAYROLL_BATCH_TABLE_ID = :THIS_TABLE_ID and "
                               "PAYMENT_TABLE_ID is null"),
                {{QStringLiteral("THIS_TABLE_ID"), batchId}});
        scope.Commit();
    }
    data_.OpenPaymentRows(batchId);
    if (!host_.ConfirmYesNo(kRemoveBatchQuestion))
        return;
    {
        TTransactionScope scope(database_);
        ExecOne(database_, QStringLiteral("delete from PAYROLL_BATCH where PAYROLL_BATCH_TABLE_ID = :ID"),
                {{QStringLiteral("ID"), batchId}});
        scope.Commit();
    }
    // Key 0 opens no rows, so the screen lets go of the deleted batch before the list is read
    // again.
    data_.OpenPaymentRows(0);
    Batch().Close();
    Batch().Open();
}
