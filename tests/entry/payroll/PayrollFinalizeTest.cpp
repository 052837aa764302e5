// Finalizing payroll-deduction batches on a real database: what each kind of row posts, the receipt
// batch, the review that stops a run, a closed report period, a failure part-way through the rows,
// and two workstations finalizing one batch.
#include "entry/payroll/PayrollFinalize.h"

#include "shell/factories/RecordFactories.h"
#include "support/entry/PayrollFixture.h"
#include "support/shell/ShellFixture.h"

using namespace payroll_test;

namespace {

// Finalizes payroll-deduction batches on a real database and checks the tables, the run's counters
// and what the user would have been shown. A test shapes the batch and its rows with SQL, then
// calls Station(), which opens a connection and reads those rows, so the SQL normally comes first.
// Finalize() reviews the rows and then posts them one at a time, each kept or undone on its own.
// The host here records messages and answers the confirmation from flags set by the test.
// Subclasses of the finalize use its hooks to pause a run, log its steps or refuse a row.
class RecordingFinalizeHost : public IPayrollFinalizeHost {
public:
    void ShowError(const QString& message) override { errors << message; }
    void ShowInformation(const QString& message) override { information << message; }
    // Captions pile up over the calls while the notes are replaced, so after several reviews
    // `notes` holds the last list only and captions.value(0) is still the first caption.
    void ShowNotes(const QString& caption, const QString&, const std::vector<TPayrollFinalizeNote>& list) override {
        captions << caption;
        notes = list;
    }
    // Keeps the totals it was shown and agrees to the run. The employer option is filled from the
    // shown totals, not from a constant, so the employer change works only when the totals carry
    // the batch's employer code. With updateEmployer off, SetEmployerTo stays as the caller passed
    // it.
    bool ConfirmFinalize(const TPayrollFinalizeTotals& shown, TPayrollFinalizeOptions& options) override {
        totals = shown;
        options.DeleteNonPayments = deleteNonPayments;
        options.UnpaidChargesOnZeroDeduction = unpaidOnly;
        if (updateEmployer)
            options.SetEmployerTo = shown.EmployerCode;
        return true;
    }
    QStringList errors, information, captions;
    std::vector<TPayrollFinalizeNote> notes;
    TPayrollFinalizeTotals totals;
    bool deleteNonPayments = false;
    bool unpaidOnly = false;
    bool updateEmployer = false;
};

// One workstation's finalize: its own connection, rows, amounts and record factories.
struct FinalizeStation {
    // Builds everything on one named connection and reads the batches and rows at the end, once
    // the row handlers are installed. Because the rows are read here and not first in Finalize(),
    // a second station built early still lists rows that the first has posted since.
    FinalizeStation(const QString& connectionName, dues::TChargeCalcForm& calc)
        : station(QStringLiteral("OVTEST"), connectionName, QStringLiteral("OVEXP")), factories(station) {
        data.Setup(connectionName);
        amounts = std::make_unique<TPayrollDeductionAmounts>(station.Database(), data, calc, amountsHost);
        amounts->LocalNumber = QStringLiteral("0123");
        amounts->InstallRowHandlers();
        finalize = std::make_unique<TPayrollFinalize>(station.Database(), data, *amounts, factories, host);
        finalize->LocalNumber = QStringLiteral("0123");
        // A fixed clock makes date results repeatable: 15 March 2024 lies in the month whose last
        // day the receipt batch test expects as BATCH_PERIOD.
        finalize->Now = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); };
        data.OpenBatches(QStringLiteral("OVEXP"), false);
        data.OpenPaymentRows(kBatch);
    }
    // The finalize goes first because it was built on the data, the amounts and the host. The data
    // sets are closed while the amounts object, which installed row handlers, still exists, and
    // only then is that object released. The connection goes last, with the members.
    ~FinalizeStation() {
        finalize.reset();
        data.WorkingFeeCloneSDS.Close();
        data.WorkingFeeSDS.Close();
        data.PayrollBatchSDS.Close();
        amounts.reset();
    }
    // Declaration order matters. The station is constructed before the factories that take it, and
    // it is destroyed after them and after the data. The two hosts stand before the pointers whose
    // objects were given them.
    TTestWorkstation station;
    TRecordFactories factories;
    TPayrollDeductionData data;
    RecordingHost amountsHost;
    RecordingFinalizeHost host;
    std::unique_ptr<TPayrollDeductionAmounts> amounts;
    std::unique_ptr<TPayrollFinalize> finalize;
};

// A run that hands over to another workstation's whole run while one of its rows is written and not
// yet committed, so that the two runs meet at a known point.
class PausingFinalize : public TPayrollFinalize {
public:
    using TPayrollFinalize::TPayrollFinalize;
    // The default of 0 matches none of the row keys used here, so a run pauses only when a test
    // names a row.
    int pauseAtRow = 0;
    std::function<void()> meanwhile;

protected:
    // Runs inside the first station's Finalize(), with that row's work written but uncommitted.
    // std::exchange empties `meanwhile` before the call, so the other run starts once at most,
    // even if this row reaches the hook again.
    void BeforeCommitPayment(int, int, int rowKey) override {
        if (rowKey == pauseAtRow && meanwhile)
            std::exchange(meanwhile, nullptr)();
    }
};

class PayrollFinalize : public PayrollFixture {
protected:
    // Leaves one stored row whose deduction equals its dues, 43.00 + 15.00 = 58.00, so a plain run
    // has no credit left over. Tests that need another outcome change the row before they ask for
    // a station.
    void SetUp() override {
        PayrollFixture::SetUp();
        // The fixture's own connection makes way for a workstation's, which the factories write through.
        data.WorkingFeeCloneSDS.Close();
        data.WorkingFeeSDS.Close();
        data.PayrollBatchSDS.Close();
        // The amounts object is released after the data sets are closed and before the connection,
        // so that it does not outlive what it was built on.
        amounts.reset();
        database_.reset();
        InstallShellLibrary();
        UseFactorySecrets();
        // The basic-dues row of the fixture: 43.00 IO and 15.00 local for January.
        Exec("update WORKING_FEE set BASIC_IO_DUES = 43, BASIC_LOCAL_DUES = 15, TOTAL_DEDUCTION_AMOUNT = 58");
    }
    void TearDown() override {
        // The stations hold open connections and use the fixture's `calc`, so they have to go
        // before the base class takes its own things down.
        stations_.clear();
        PayrollFixture::TearDown();
    }
    // Returns the n-th station, counted from 1, and builds the ones still lacking. On an empty
    // list Station(2) builds two: the first is named by TestDatabaseName(), the second
    // "Workstation2". References stay good while the list grows, since it holds pointers. A
    // station that exists is returned as it is, with the rows it has read, so a test that sets up
    // new rows has to clear `stations_` first.
    FinalizeStation& Station(int n = 1) {
        while (int(stations_.size()) < n)
            stations_.push_back(std::make_unique<FinalizeStation>(
                    stations_.empty() ? TestDatabaseName() : QStringLiteral("Workstation%1").arg(stations_.size() + 1),
                    calc));
        return *stations_[n - 1];
    }
    // The text is put straight after "from", so it may be a table name alone or a table name with
    // a where clause.
    int Count(const QString& tableAndCondition) {
        return Scalar(QStringLiteral("select count(*) from ") + tableAndCondition).toInt();
    }
    std::vector<std::vector<QVariant>> Rows(const QString& sql) { return db_->Rows(sql); }
    // Turns the driver's floating-point value into TMoney, so amounts are compared as money and
    // not as raw doubles.
    TMoney Money(const QString& sql) { return TMoney::FromDouble(Scalar(sql).toDouble()); }

    // The other workstation runs its whole finalize while this one holds row `pauseAtRow` written and not
    // yet committed: each row is posted once, and each run counts the rows the other took as skipped,
    // never a raw server message.
    void RaceTwoStations(int pauseAtRow, int firstSucceeded) {
        // Both stations are built before either runs, so each starts from the same unposted rows.
        FinalizeStation& first = Station(1);
        FinalizeStation& second = Station(2);  // has read the same rows
        // This run replaces the one the station made for itself but shares its connection, data,
        // amounts, factories and host. The local number and the clock belong to the finalize
        // object, so they have to be set again.
        auto pausing =
                std::make_unique<PausingFinalize>(first.station.Database(), first.data, *first.amounts, first.factories, first.host);
        pausing->LocalNumber = QStringLiteral("0123");
        pausing->Now = first.finalize->Now;
        pausing->pauseAtRow = pauseAtRow;
        bool secondFinished = false;
        // The whole second run happens within the first one's call, on the same thread, so it ends
        // before the first can commit the paused row. The no-throw check sits inside the lambda,
        // so an exception of the second run is reported there and does not pass through the first
        // run's posting.
        pausing->meanwhile = [&] { EXPECT_NO_THROW(secondFinished = second.finalize->Finalize()); };
        first.finalize = std::move(pausing);
        bool firstFinished = false;
        EXPECT_NO_THROW(firstFinished = first.finalize->Finalize());
        EXPECT_TRUE(firstFinished);
        EXPECT_TRUE(secondFinished);
        EXPECT_TRUE(first.host.errors.isEmpty()) << first.host.errors.join(' ').toStdString();
        EXPECT_TRUE(second.host.errors.isEmpty()) << second.host.errors.join(' ').toStdString();
        EXPECT_EQ(Count(QStringLiteral("PAYMENT")), 2);
        EXPECT_EQ(Count(QStringLiteral("MEMBER_TRANSACTION")), 2);
        EXPECT_EQ(Count(QStringLiteral("WORKING_FEE where PAYMENT_TABLE_ID is null")), 0);
        // The two runs share two rows, so their counts mirror each other. With firstSucceeded = 2
        // the first run has 2 posted and 0 skipped, and the second 0 posted and 2 skipped.
        EXPECT_EQ(first.finalize->SucceedCount, firstSucceeded);
        EXPECT_EQ(first.finalize->SkippedCount, 2 - firstSucceeded);
        EXPECT_EQ(second.finalize->SucceedCount, 2 - firstSucceeded);
        EXPECT_EQ(second.finalize->SkippedCount, firstSucceeded) << "rows taken by the other workstation count as skipped";
        EXPECT_EQ(Scalar("select FINALIZED from PAYROLL_BATCH").toString(), QStringLiteral("T"));
    }

    std::vector<std::unique_ptr<FinalizeStation>> stations_;
};

// Each table entry gives SQL for the batch and for row 11, the user's answers and the expected
// results. The loop rebuilds the data for every entry, so entries do not depend on each other. The
// checks after the loop do depend on the order: they read what the last entry, the basic-dues one,
// left behind.
TEST_F(PayrollFinalize, EachKindOfRowPostsWhatItCarries) {
    struct Case {
        const char* name;
        const char* batch;  // PAYROLL_BATCH columns set
        const char* row;    // WORKING_FEE columns set
        bool deleteNonPayments, unpaidOnly;
        int transactions;   // MEMBER_TRANSACTION rows made
        const char* activity;
        int payments;
        const char* payAmount, *credit;
        int charges;
        // An empty text means that no row is expected to remain, so there is no link to read.
        const char* link;   // PAYMENT_TABLE_ID of row 11 after the run: "P" the payment, "NULL", a number
        int rowsLeft;       // WORKING_FEE rows of the batch
        // Expected TransNotWorthyCount, PosNegCount and RemovedCount, in this order.
        int notWorthy, mixed, removed;
    };
    // A batch with one extra charge and no basic dues, so that the row's CHARGE_1_AMT and
    // deduction alone decide the result.
    const char* const extraCharge = "INCLUDE_BASIC_DUES = 'F', CHARGE_1_CODE = 'AS', DEDUCTION_METHOD_CODE = 'N'";
    // Traced for the first entry: 50 deducted against a charge of 45 gives one payment of 50, a
    // credit of 5 and one charge. With method 'W' or 'B' the same amounts make no charge, and the
    // whole 50 becomes credit. For mixed signs, 45 and -10 add up to the 35 deducted, yet the row
    // is left unposted because the two charges point in opposite directions.
    const Case cases[] = {
        {"a deduction above its charges leaves a credit", extraCharge,
         "CHARGE_1_AMT = 45, TOTAL_DEDUCTION_AMOUNT = 50", false, false, 1, "X", 1, "50", "5", 1, "P", 1, 0, 0, 0},
        {"a weekly batch books the whole deduction as credit",
         "INCLUDE_BASIC_DUES = 'F', CHARGE_1_CODE = 'AS', DEDUCTION_METHOD_CODE = 'W'",
         "CHARGE_1_AMT = 45, TOTAL_DEDUCTION_AMOUNT = 50", false, false, 1, "X", 1, "50", "50", 0, "P", 1, 0, 0, 0},
        {"a bi-weekly batch too", "INCLUDE_BASIC_DUES = 'F', CHARGE_1_CODE = 'AS', DEDUCTION_METHOD_CODE = 'B'",
         "CHARGE_1_AMT = 45, TOTAL_DEDUCTION_AMOUNT = 50", false, false, 1, "X", 1, "50", "50", 0, "P", 1, 0, 0, 0},
        {"mixed signs are skipped",
         "INCLUDE_BASIC_DUES = 'F', CHARGE_1_CODE = 'AS', CHARGE_2_CODE = 'UA', DEDUCTION_METHOD_CODE = 'N'",
         "CHARGE_1_AMT = 45, CHARGE_2_AMT = -10, TOTAL_DEDUCTION_AMOUNT = 35", false, false, 0, "", 0, "0", "0", 0,
         "NULL", 1, 0, 1, 0},
        {"a row without money is removed when asked", extraCharge, "TOTAL_DEDUCTION_AMOUNT = 0", true, false, 0, "", 0,
         "0", "0", 0, "", 0, 0, 0, 1},
        {"and left behind otherwise", extraCharge, "TOTAL_DEDUCTION_AMOUNT = 0", false, false, 0, "", 0, "0", "0", 0,
         "NULL", 1, 1, 0, 0},
        {"unpaid charges only", extraCharge, "CHARGE_1_AMT = 45, TOTAL_DEDUCTION_AMOUNT = 0", false, true, 1, "V", 0,
         "0", "0", 1, "-999999", 1, 0, 0, 0},
        {"basic dues from the month after the paid-through", "DEDUCTION_METHOD_CODE = 'A'", "", false, false, 1, "X",
         1, "58", "0", 1, "P", 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes Station() build a new one below; the old station would still hold the previous
        // entry's rows.
        stations_.clear();
        // The counts further down cover whole tables, so anything left from the previous entry
        // would be counted too.
        for (const char* table : {"AUTO_AUDIT", "CHARGE_ITEM", "CHARGE", "PAYMENT", "MEMBER_TRANSACTION",
                                  "TRANSACTION_BATCH", "WORKING_FEE"})
            Exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
        Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2023-12-31' where MEMBER_TABLE_ID = 7 and "
             "CHARGE_CODE = 'D'");
        // The columns that entries change are first put back to common values and the entry's own
        // settings are laid over them. Without this a CHARGE_2_CODE from the mixed-signs entry
        // would carry over to later ones.
        Exec("update PAYROLL_BATCH set FINALIZED = 'F', INCLUDE_BASIC_DUES = 'T', CHARGE_1_CODE = NULL, "
             "CHARGE_2_CODE = NULL, DEDUCTION_METHOD_CODE = 'A'");
        Exec(QStringLiteral("update PAYROLL_BATCH set %1").arg(QString::fromLatin1(c.batch)));
        AddStoredRow(11, 1);
        Exec("update WORKING_FEE set BASIC_IO_DUES = 43, BASIC_LOCAL_DUES = 15, TOTAL_DEDUCTION_AMOUNT = 58");
        // An entry with empty row text keeps the 58.00 basic-dues row. The others have their basic
        // dues cleared, and their own text follows in the same update and replaces the total.
        if (*c.row)
            Exec(QStringLiteral("update WORKING_FEE set BASIC_MONTHS = 0, BASIC_IO_DUES = 0, BASIC_LOCAL_DUES = 0, %1")
                         .arg(QString::fromLatin1(c.row)));
        FinalizeStation& s = Station();
        // On for every entry, but only the one whose user also picks unpaid charges expects a
        // charge without a payment.
        s.finalize->AllowUnpaidChargesOnPRD = true;
        s.host.deleteNonPayments = c.deleteNonPayments;
        s.host.unpaidOnly = c.unpaidOnly;

        ASSERT_TRUE(s.finalize->Finalize()) << s.host.errors.join(QStringLiteral("|")).toStdString();
        // Expected for every entry: the receipt batch is made even when the only row is skipped,
        // removed or left behind.
        EXPECT_EQ(Count(QStringLiteral("TRANSACTION_BATCH where BATCH_TYPE_CODE = 'PRD'")), 1);
        EXPECT_EQ(Count(QStringLiteral("MEMBER_TRANSACTION")), c.transactions);
        // With no transaction expected there is no record to take the activity code from.
        if (c.transactions) {
            EXPECT_EQ(Scalar("select ACTIVITY_CODE from MEMBER_TRANSACTION").toString(), QString::fromLatin1(c.activity));
        }
        EXPECT_EQ(Count(QStringLiteral("PAYMENT")), c.payments);
        if (c.payments) {
            EXPECT_EQ(Money(QStringLiteral("select PAYMENT_AMOUNT from PAYMENT")), M(c.payAmount));
            EXPECT_EQ(Money(QStringLiteral("select coalesce(CREDIT_AMOUNT, 0) from PAYMENT")), M(c.credit));
        }
        EXPECT_EQ(Count(QStringLiteral("CHARGE")), c.charges);
        EXPECT_EQ(Count(QStringLiteral("WORKING_FEE")), c.rowsLeft);
        const QString link = QString::fromLatin1(c.link);
        // A posted row must point at the payment just made. The ids come from the database, so the
        // two columns are compared with each other and not with a fixed number.
        if (link == QLatin1String("P")) {
            EXPECT_EQ(Scalar("select PAYMENT_TABLE_ID from WORKING_FEE").toInt(),
                      Scalar("select PAYMENT_TABLE_ID from PAYMENT").toInt());
        } else if (link == QLatin1String("NULL")) {
            EXPECT_TRUE(Scalar("select PAYMENT_TABLE_ID from WORKING_FEE").isNull());
        } else if (!link.isEmpty()) {
            EXPECT_EQ(Scalar("select PAYMENT_TABLE_ID from WORKING_FEE").toInt(), link.toInt());
        }
        EXPECT_EQ(s.finalize->TransNotWorthyCount, c.notWorthy);
        EXPECT_EQ(s.finalize->PosNegCount, c.mixed);
        EXPECT_EQ(s.finalize->RemovedCount, c.removed);
        // A batch is finalized when no unposted row is left.
        const bool rowLeft = Count(QStringLiteral("WORKING_FEE where PAYMENT_TABLE_ID is null")) > 0;
        // What counts is whether the link is null, not whether a payment exists. The
        // unpaid-charges entry ends with -999999 in the link and no payment, and its batch is
        // finalized; the skipped entries keep a null link and leave it open.
        EXPECT_EQ(Scalar("select FINALIZED from PAYROLL_BATCH").toString(),
                  rowLeft ? QStringLiteral("F") : QStringLiteral("T"));
        EXPECT_EQ(s.host.information.size(), 1);
    }
    // The basic-dues case: January was charged, and the paid-through moved to it.
    EXPECT_EQ(Scalar("select PAID_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'")
                      .toDate(),
              QDate(2024, 1, 31));
    EXPECT_EQ(Scalar("select OFFICIAL_RECEIPT from MEMBER_TRANSACTION").toString(), QStringLiteral("T"));
}

// The row carries 30.00 of working dues, one death benefit at 13.00 and an extra charge of 45.00,
// together the 88.00 deducted. Only the quantity and the start option vary. With the option off,
// three months after January are February to April, so the member is paid through 30 April. With
// it on, three months end with the February work period, so they are December to February and the
// date is 29 February.
TEST_F(PayrollFinalize, WorkingDuesStartWhereTheOptionSaysAndDeathBenefitsTakeTheNextNumber) {
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE, ACTIVE_CHARGE) values ('W', "
         "'WORKING DUES', 'M', 'T')");
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
         "USE_LOOKUP_VALUE) values ('W', 1, 'WORKING DUES', 'T', 'T', 'F')");
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (7, 'W', '2024-01-31')");
    struct Case {
        const char* name;
        bool workPeriodOption;
        int quantity;
        // Always a month's last day; February 2024 has 29 days.
        QDate workPaidThru;  // after the run
    };
    // The work period is February 2024; working dues were paid through January.
    const Case cases[] = {
        {"one month after the paid-through", false, 1, QDate(2024, 2, 29)},
        {"three months after the paid-through", false, 3, QDate(2024, 4, 30)},
        {"the work period", true, 1, QDate(2024, 2, 29)},
        {"three months ending with the work period", true, 3, QDate(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stations_.clear();
        for (const char* table : {"CHARGE_ITEM", "CHARGE", "PAYMENT", "MEMBER_TRANSACTION", "WORKING_FEE"})
            Exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
        Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2024-01-31' where CHARGE_CODE = 'W'");
        // Put back to 5 for every case, so that the benefit to charge is again the 6th, whatever
        // the previous run did to the count.
        Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_COUNT = 5 where CHARGE_CODE = 'DB'");
        Exec("update PAYROLL_BATCH set FINALIZED = 'F', INCLUDE_BASIC_DUES = 'F', INCLUDE_WORKING_DUES = 'T', "
             "INCLUDE_DBS = 'T', CHARGE_1_CODE = 'AS', CHARGE_1_QTY = 2, DEDUCTION_METHOD_CODE = 'N'");
        AddStoredRow(11, 0);
        // 13.00 is the 7th death benefit's price; the member has paid five, so the 6th (11.00) is charged.
        Exec(QStringLiteral("update WORKING_FEE set WORKING_DUES_RECEIVED = 30, WORKING_DUES_QTY = %1, DB_QTY = 1, "
                            "DB_AMT = 13, CHARGE_1_AMT = 45, TOTAL_DEDUCTION_AMOUNT = 88")
                     .arg(c.quantity));
        FinalizeStation& s = Station();
        s.finalize->UsePRDWorkPeriodForWPTD = c.workPeriodOption;
        ASSERT_TRUE(s.finalize->Finalize()) << s.host.errors.join(QStringLiteral("|")).toStdString();
        EXPECT_EQ(Scalar("select PAID_THRU_DATE from MEMBER_PAYMENT_DATE where CHARGE_CODE = 'W'").toDate(),
                  c.workPaidThru);
        // The run makes charges for working dues, the death benefit and the extra charge, but the
        // row has one CHARGE_TABLE_ID; this pins down which of them it points to.
        EXPECT_EQ(Scalar("select CHARGE_TABLE_ID from WORKING_FEE").toInt(),
                  Scalar("select CHARGE_TABLE_ID from CHARGE where CHARGE_CODE = 'W'").toInt())
                << "the working-dues charge is the row's";
        EXPECT_EQ(Money(QStringLiteral("select cast(CHARGE_AMOUNT as double precision) from CHARGE where "
                                       "CHARGE_CODE = 'DB'")),
                  M("11.00"));
        EXPECT_EQ(Money(QStringLiteral("select cast(CHARGE_AMOUNT as double precision) from CHARGE where "
                                       "CHARGE_CODE = 'AS'")),
                  M("45.00"));
        EXPECT_EQ(Scalar("select CHARGE_QUANTITY from CHARGE where CHARGE_CODE = 'AS'").toInt(), 2);
        // 88.00 deducted against 30.00 + 11.00 + 45.00 charged.
        EXPECT_EQ(Money(QStringLiteral("select CREDIT_AMOUNT from PAYMENT")), M("2.00"));
        // Only the death benefit was charged at another amount than the row stored, so there is
        // one note: 13.00 on the row against 11.00 charged. That difference is also the 2.00 of
        // credit.
        ASSERT_EQ(s.finalize->ErrorCDS.size(), 1u);
        EXPECT_EQ(s.finalize->ErrorCDS[0].ChargeCode, QStringLiteral("Death Benefits"));
        EXPECT_EQ(s.finalize->ErrorCDS[0].CalcedAmount, M("13.00"));
        EXPECT_EQ(s.finalize->ErrorCDS[0].ActualAmount, M("11.00"));
        EXPECT_EQ(s.host.captions.value(0), QStringLiteral("Finalize notes"));
        EXPECT_TRUE(s.host.information.value(0).contains(QStringLiteral("1 charge amount(s) were changed")));
    }
}

// The row carries no money, so nothing is posted and the receipt batch can be looked at alone. It
// is run with both settings of SKIP_RECEIPTS.
TEST_F(PayrollFinalize, TheReceiptBatchIsAnOpenPRDBatchOfTheReportPeriod) {
    for (const char* skip : {"F", "T"}) {
        SCOPED_TRACE(skip);
        stations_.clear();
        Exec("delete from TRANSACTION_BATCH");
        Exec(QStringLiteral("update PAYROLL_BATCH set SKIP_RECEIPTS = '%1', INCLUDE_BASIC_DUES = 'F'")
                     .arg(QString::fromLatin1(skip)));
        Exec("update WORKING_FEE set TOTAL_DEDUCTION_AMOUNT = 0, BASIC_MONTHS = 0, BASIC_IO_DUES = 0, "
             "BASIC_LOCAL_DUES = 0, PAYMENT_TABLE_ID = NULL");
        FinalizeStation& s = Station();
        ASSERT_TRUE(s.finalize->Finalize());
        const auto row = Rows(QStringLiteral("select BATCH_TYPE_CODE, RECONCILED, PRINT_BA_RECEIPTS, BATCH_PERIOD, "
                                             "BATCH_CODE, TRANSACTION_BATCH_TABLE_ID from TRANSACTION_BATCH"));
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(row[0][0].toString(), QStringLiteral("PRD"));
        EXPECT_EQ(row[0][1].toString(), QStringLiteral("F"));
        // The two flags have opposite senses: SKIP_RECEIPTS 'F' has to give PRINT_BA_RECEIPTS 'T',
        // and 'T' has to give 'F'.
        EXPECT_EQ(row[0][2].toString(), QString::fromLatin1(*skip == 'F' ? "T" : "F"));
        EXPECT_EQ(row[0][3].toDate(), QDate(2024, 3, 31));
        EXPECT_EQ(row[0][4].toString(), QStringLiteral("ACME FEB 2024"));
        // The finalize must report the id of the batch it actually stored.
        EXPECT_EQ(row[0][5].toInt(), s.finalize->TransactionBatchID);
    }
}

TEST_F(PayrollFinalize, TheMembersEmployerAndClassChangeWithTheirAuditRows) {
    // Both columns start with values other than the expected ones, because an audit row is looked
    // for only where a value changes.
    Exec("update MEMBER set EMPLOYER_CODE = 'OLD', JOB_CLASS_CODE = 'APP' where MEMBER_TABLE_ID = 7");
    Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Works')");
    Exec("update PAYROLL_BATCH set EMPLOYER_CODE = 'ACME'");
    FinalizeStation& s = Station();
    s.host.updateEmployer = true;
    ASSERT_TRUE(s.finalize->Finalize()) << s.host.errors.join(QStringLiteral("|")).toStdString();
    // The host copies the new employer from these totals, so a missing code here would explain a
    // failure of the member checks below.
    EXPECT_EQ(s.host.totals.EmployerCode, QStringLiteral("ACME"));
    const auto member = Rows(QStringLiteral("select MEMBER_STATUS_CODE, EMPLOYER_CODE, JOB_CLASS_CODE from MEMBER"));
    EXPECT_EQ(member[0][0].toString(), QStringLiteral("A"));
    EXPECT_EQ(member[0][1].toString(), QStringLiteral("ACME"));
    EXPECT_EQ(member[0][2].toString(), QStringLiteral("JRN"));
    const auto audits = Rows(QStringLiteral("select FIELD_NAME, OLD_VALUE, NEW_VALUE, TRANSACTION_TABLE_ID from "
                                            "AUTO_AUDIT order by FIELD_NAME"));
    // Exactly two: the status is checked above as well, but it must not add an audit row. Sorting
    // by field name puts the employer first and the job class second.
    ASSERT_EQ(audits.size(), 2u);
    EXPECT_EQ(audits[0][0].toString(), QStringLiteral("EMPLOYER_CODE"));
    EXPECT_EQ(audits[0][1].toString(), QStringLiteral("OLD"));
    EXPECT_EQ(audits[0][2].toString(), QStringLiteral("ACME"));
    EXPECT_EQ(audits[1][0].toString(), QStringLiteral("JOB_CLASS_CODE"));
    EXPECT_EQ(audits[1][1].toString(), QStringLiteral("APP"));
    // The audit row names the transaction that caused the change, so the two can be traced to each
    // other.
    EXPECT_EQ(audits[1][3].toInt(), Scalar("select TRANSACTION_TABLE_ID from MEMBER_TRANSACTION").toInt());
}

// A returning withdrawn member's row posts a return: 'A' as activity and display code, the work
// period as effective date, basic dues from the work period with the return's flags, and status 'A'
// with its audit row. Its basic-dues note (53 characters) is the payment's note, whole.
TEST_F(PayrollFinalize, AReturningWithdrawnMemberPostsAReturnActivityAndBecomesActive) {
    Exec("update MEMBER set MEMBER_STATUS_CODE = 'W', MEMBER_TYPE_CODE = 'BA' where MEMBER_TABLE_ID = 7");
    Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2024-01-31' where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    FinalizeStation& s = Station();
    bool posted = false;
    // Up to two runs are made. If the review changes the row, the first run stops without posting
    // and the second works on the changed row; if it changes nothing, the first run posts and the
    // loop ends.
    for (int run = 0; run < 2 && !posted; ++run) {  // the review may price the return's month first
        // Finalize() is evaluated first, so it runs on both passes; only on the first is a false
        // result accepted.
        ASSERT_TRUE(s.finalize->Finalize() || run == 0) << s.host.errors.join(QStringLiteral("|")).toStdString();
        posted = Count(QStringLiteral("MEMBER_TRANSACTION")) > 0;
    }
    ASSERT_TRUE(posted) << s.host.errors.join(QStringLiteral("|")).toStdString();

    const auto transaction = Rows(QStringLiteral("select ACTIVITY_CODE, DISPLAY_CODE, EFFECTIVE_DATE, "
                                                 "TRANSACTION_TABLE_ID from MEMBER_TRANSACTION"));
    ASSERT_EQ(transaction.size(), 1u);
    EXPECT_EQ(transaction[0][0].toString(), QStringLiteral("A"));
    EXPECT_EQ(transaction[0][1].toString(), QStringLiteral("A"));
    EXPECT_EQ(transaction[0][2].toDate(), QDate(2024, 2, 29));
    const int ttid = transaction[0][3].toInt();

    EXPECT_EQ(Scalar("select PAYMENT_NOTE from PAYMENT").toString(),
              QStringLiteral("Member on Withdrawal: Return Activity will be created"));
    const auto charge = Rows(QStringLiteral("select CHARGE_CODE, CONTROL_FLAG from CHARGE"));
    ASSERT_EQ(charge.size(), 1u);
    EXPECT_EQ(charge[0][0].toString(), QStringLiteral("D"));
    // The whole value is compared, so one flag more or one less fails the check.
    EXPECT_EQ(charge[0][1].toInt(), 65536 | 1048576 | 4);
    // Basic dues start at the work period (February), not the month after the paid-through (also February
    // here, so the paid-through tells only that one month was charged from there).
    EXPECT_EQ(Scalar("select PAID_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'")
                      .toDate(),
              QDate(2024, 2, 29));

    EXPECT_EQ(Scalar("select MEMBER_STATUS_CODE from MEMBER").toString(), QStringLiteral("A"));
    const auto audits = Rows(QStringLiteral("select FIELD_NAME, OLD_VALUE, NEW_VALUE, TRANSACTION_TABLE_ID from "
                                            "AUTO_AUDIT where FIELD_NAME = 'MEMBER_STATUS_CODE'"));
    // The filter on the field name keeps audit rows of other fields out of this count, so the test
    // speaks only for the status change.
    ASSERT_EQ(audits.size(), 1u);
    EXPECT_EQ(audits[0][1].toString(), QStringLiteral("W"));
    EXPECT_EQ(audits[0][2].toString(), QStringLiteral("A"));
    EXPECT_EQ(audits[0][3].toInt(), ttid);
    EXPECT_EQ(Scalar("select PAYMENT_TABLE_ID from WORKING_FEE").toInt(), Scalar("select PAYMENT_TABLE_ID from PAYMENT").toInt());
}

// A note longer than the payment holds (the return's 53 characters and a long pay comment) refuses
// the row whole, never cut.
TEST_F(PayrollFinalize, APaymentNoteTooLongForThePaymentRefusesTheRowWhole) {
    Exec("update MEMBER set MEMBER_STATUS_CODE = 'W', MEMBER_TYPE_CODE = 'BA' where MEMBER_TABLE_ID = 7");
    Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2024-01-31' where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    // With the 53 characters of the return note this makes at least 103, which the payment's note
    // cannot take.
    Exec(QStringLiteral("update WORKING_FEE set PAY_COMMENT = '%1'").arg(QString(50, u'c')));
    FinalizeStation& s = Station();
    bool refused = false;
    for (int run = 0; run < 2 && !refused; ++run) {  // the review may price the return's month first
        // A first run that only stops after the review returns false without an exception, and the
        // loop goes on to the second. An exception counts as the refusal only if its text says
        // "too long"; with another message `refused` stays false and the test fails.
        try {
            s.finalize->Finalize();
        } catch (const std::exception& e) {
            refused = QString::fromUtf8(e.what()).contains(QStringLiteral("too long"));
        }
    }
    EXPECT_TRUE(refused);
    // The refusal has to undo the whole row: no transaction, payment or charge is left, the member
    // is still 'W', and the unlinked row can be finalized later.
    EXPECT_EQ(Count(QStringLiteral("MEMBER_TRANSACTION")), 0);
    EXPECT_EQ(Count(QStringLiteral("PAYMENT")), 0);
    EXPECT_EQ(Count(QStringLiteral("CHARGE")), 0);
    EXPECT_EQ(Scalar("select MEMBER_STATUS_CODE from MEMBER").toString(), QStringLiteral("W"));
    EXPECT_TRUE(Scalar("select PAYMENT_TABLE_ID from WORKING_FEE").isNull());
}

TEST_F(PayrollFinalize, ANewPayRateOrGrossBecomesTheMembersFromTheWorkPeriodsMonth) {
    struct Case {
        const char* name;
        bool updateRate, updateGross;
        const char* rowRate, *rowGross;
        int rateRows;
        // A "0" stands for the value that was not updated; the query reads a null as 0, so a
        // record with only a rate shows a gross of 0.
        const char* rate, *gross;
    };
    // The member's current rate is 10.00 and his gross 900.00.
    const Case cases[] = {
        {"a new rate", true, false, "12.50", "900", 1, "12.50", "0"},
        {"a new gross", false, true, "10", "1000", 1, "0", "1000"},
        {"both", true, true, "12.50", "1000", 1, "12.50", "1000"},
        {"the same rate and gross", true, true, "10", "900", 0, "", ""},
        {"not asked", false, false, "12.50", "1000", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stations_.clear();
        for (const char* table : {"MEMBER_RATE", "CHARGE_ITEM", "CHARGE", "PAYMENT", "MEMBER_TRANSACTION", "WORKING_FEE"})
            Exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
        Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2023-12-31' where MEMBER_TABLE_ID = 7 and "
             "CHARGE_CODE = 'D'");
        Exec("update PAYROLL_BATCH set FINALIZED = 'F'");
        AddStoredRow(11, 1);
        Exec(QStringLiteral("update WORKING_FEE set BASIC_IO_DUES = 43, BASIC_LOCAL_DUES = 15, TOTAL_DEDUCTION_AMOUNT "
                            "= 58, PAY_RATE = %1, GROSS = %2")
                     .arg(QString::fromLatin1(c.rowRate), QString::fromLatin1(c.rowGross)));
        FinalizeStation& s = Station();
        s.finalize->UpdatePayrate = c.updateRate;
        s.finalize->UpdateGross = c.updateGross;
        // Stands in for the lookup of the member's current values and also checks the question: it
        // must be asked for the row's job class and for the work period's date, 29 February.
        s.finalize->CurrentRateAndGross = [](int, const QString& jobClass, const QDate& date) {
            EXPECT_EQ(jobClass, QStringLiteral("JRN"));
            EXPECT_EQ(date, QDate(2024, 2, 29));
            return std::make_pair(M("10.00"), M("900.00"));
        };
        ASSERT_TRUE(s.finalize->Finalize()) << s.host.errors.join(QStringLiteral("|")).toStdString();
        EXPECT_EQ(Count(QStringLiteral("MEMBER_RATE")), c.rateRows);
        if (c.rateRows) {
            const auto row = Rows(QStringLiteral("select EFFECTIVE_DATE, cast(coalesce(RATE, 0) as double precision), "
                                                 "cast(coalesce(GROSS, 0) as double precision) from "
                                                 "MEMBER_RATE"));
            // The work period is stored as the month's last day, but the new rate takes effect on
            // its first: 29 February becomes 1 February.
            EXPECT_EQ(row[0][0].toDate(), QDate(2024, 2, 1));
            EXPECT_EQ(TMoney::FromDouble(row[0][1].toDouble()), M(c.rate));
            EXPECT_EQ(TMoney::FromDouble(row[0][2].toDouble()), M(c.gross));
        }
    }
}

// The first run finds 40.00 + 15.00 = 55.00 on the row where the rates give 43.00 + 15.00 = 58.00.
// It shows the difference and returns false, so the user sees the changed amount before anything
// is posted. The second run on the same station finds the row in order and posts it.
TEST_F(PayrollFinalize, AReviewThatChangedBasicDuesStopsAndASecondRunPosts) {
    Exec("update WORKING_FEE set BASIC_IO_DUES = 40");  // the rate is 43.00
    FinalizeStation& s = Station();
    EXPECT_FALSE(s.finalize->Finalize());
    // The stop comes before the receipt batch is made, so an interrupted run leaves no empty batch
    // behind.
    EXPECT_EQ(Count(QStringLiteral("TRANSACTION_BATCH")), 0);
    ASSERT_EQ(s.host.notes.size(), 1u);
    EXPECT_EQ(s.host.notes[0].CalcedAmount, M("55.00"));
    EXPECT_EQ(s.host.notes[0].ActualAmount, M("58.00"));
    EXPECT_EQ(s.host.captions.value(0), QStringLiteral("Basic dues payment problems"));
    EXPECT_TRUE(s.finalize->Finalize());
    EXPECT_EQ(Count(QStringLiteral("PAYMENT")), 1);
}

// A review that finds nothing to note keeps a stored NULL note as it is: the row is not written.
TEST_F(PayrollFinalize, AReviewWithNothingToNoteLeavesAStoredEmptyNoteAlone) {
    Exec("update WORKING_FEE set BDERROR = null");
    FinalizeStation& s = Station();
    EXPECT_TRUE(s.finalize->Finalize());
    EXPECT_EQ(Count(QStringLiteral("PAYMENT")), Count(QStringLiteral("WORKING_FEE")));
    // An empty string is not null in SQL, so this count would catch one.
    EXPECT_EQ(Count(QStringLiteral("WORKING_FEE where BDERROR is not null")), 0);
}

TEST_F(PayrollFinalize, AClosedReportPeriodWritesNothing) {
    FinalizeStation& s = Station();
    // Answers "closed" for whatever date it is asked about, so the test does not depend on which
    // period the run works out.
    s.finalize->ReportPeriodOpen = [](const QDate&) { return false; };
    try {
        s.finalize->Finalize();
        // Reached only when Finalize() returns normally; without it a run that raised no error
        // would pass the catch unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), TPayrollFinalize::kClosedPeriodError);
    }
    EXPECT_EQ(Count(QStringLiteral("TRANSACTION_BATCH")), 0);
    EXPECT_EQ(Count(QStringLiteral("MEMBER_TRANSACTION")), 0);
}

// Three equal rows, each with 50 deducted and 45 charged, are posted until the third is refused.
// Rows already committed have to stay, the failing row must leave nothing, and the batch must
// remain open for another run.
TEST_F(PayrollFinalize, AFailureAtTheThirdRowLeavesTheFirstTwoPostedAndTheThirdUntouched) {
    Exec("update PAYROLL_BATCH set INCLUDE_BASIC_DUES = 'F', CHARGE_1_CODE = 'AS', DEDUCTION_METHOD_CODE = 'N'");
    AddStoredRow(12, 0);
    AddStoredRow(13, 0);
    Exec("update WORKING_FEE set BASIC_MONTHS = 0, BASIC_IO_DUES = 0, BASIC_LOCAL_DUES = 0, CHARGE_1_AMT = 45, "
         "TOTAL_DEDUCTION_AMOUNT = 50");
    // The third row's link fails, after its transaction, payment and charge were written.
    db_->ExecScript(QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test';\n"
                                   "SET TERM ^ ;\n"
                                   "CREATE TRIGGER TEST_REFUSE FOR WORKING_FEE BEFORE UPDATE AS\n"
                                   "BEGIN IF (NEW.WORKING_FEE_TABLE_ID = 13) THEN EXCEPTION E_TEST_REFUSED; END^\n"
                                   "SET TERM ; ^\n"));
    FinalizeStation& s = Station();
    EXPECT_ANY_THROW(s.finalize->Finalize());
    EXPECT_TRUE(s.host.information.isEmpty()) << "no summary";
    // The two links match the two transactions, payments and charges below, so what was written
    // for row 13 before the link failed has been rolled back.
    EXPECT_EQ(Count(QStringLiteral("WORKING_FEE where PAYMENT_TABLE_ID is not null")), 2);
    EXPECT_TRUE(Scalar("select PAYMENT_TABLE_ID from WORKING_FEE where WORKING_FEE_TABLE_ID = 13").isNull());
    EXPECT_EQ(Count(QStringLiteral("MEMBER_TRANSACTION")), 2);
    EXPECT_EQ(Count(QStringLiteral("PAYMENT")), 2);
    EXPECT_EQ(Count(QStringLiteral("CHARGE")), 2);
    EXPECT_EQ(Scalar("select FINALIZED from PAYROLL_BATCH").toString(), QStringLiteral("F"));
    // Posted rows drop out of the station's set even when the run ends in an error, so the user
    // sees just what is still to do.
    EXPECT_EQ(s.data.WorkingFeeSDS.RecordCount(), 1) << "the third row is still on the screen";

    // With the fault gone the third row posts alone, and the batch is done.
    Exec("drop trigger TEST_REFUSE");
    // The same station carries on without reading the batch anew. Three payments in all, not five,
    // show that the first two rows were not posted again.
    EXPECT_TRUE(s.finalize->Finalize());
    EXPECT_EQ(Count(QStringLiteral("PAYMENT")), 3);
    EXPECT_EQ(Scalar("select FINALIZED from PAYROLL_BATCH").toString(), QStringLiteral("T"));
}

// The runs follow one another here. The second station's list is out of date by the time it runs,
// so it has to notice for each row that it was already posted, count it as skipped and still end
// normally.
TEST_F(PayrollFinalize, TwoWorkstationsFinalizingOneBatchPostEachRowOnce) {
    AddStoredRow(12, 0);
    Exec("update WORKING_FEE set CHARGE_1_AMT = 45, TOTAL_DEDUCTION_AMOUNT = 50 where WORKING_FEE_TABLE_ID = 12");
    Exec("update PAYROLL_BATCH set CHARGE_1_CODE = 'AS'");
    FinalizeStation& first = Station(1);
    FinalizeStation& second = Station(2);  // has read the same two rows
    ASSERT_TRUE(first.finalize->Finalize());
    ASSERT_TRUE(second.finalize->Finalize());
    EXPECT_EQ(Count(QStringLiteral("PAYMENT")), 2);
    EXPECT_EQ(Count(QStringLiteral("MEMBER_TRANSACTION")), 2);
    EXPECT_EQ(first.finalize->SucceedCount, 2);
    EXPECT_EQ(second.finalize->SucceedCount, 0);
    EXPECT_EQ(second.finalize->SkippedCount, 2) << "rows taken by the other workstation count as skipped";
}


// While the first workstation holds a row's work, what the other's rows need is held (the row itself,
// or rows their work shares with it, such as the member's): the other skips them, and the first posts
// both.
TEST_F(PayrollFinalize, TwoWorkstationsFinalizingAtOnceSkipWhatTheOtherHolds) {
    AddStoredRow(12, 0);
    Exec("update WORKING_FEE set CHARGE_1_AMT = 45, TOTAL_DEDUCTION_AMOUNT = 50 where WORKING_FEE_TABLE_ID = 12");
    Exec("update PAYROLL_BATCH set CHARGE_1_CODE = 'AS'");
    // Pausing at row 11 means that nothing has been committed when the second run starts, so it
    // meets only held records and can post neither row.
    RaceTwoStations(11, 2);
}

// The other starts once the first has posted row 11 and holds row 12.
TEST_F(PayrollFinalize, TwoWorkstationsFinalizingAtOnceSkipWhatTheOtherPostedAndHolds) {
    AddStoredRow(12, 0);
    Exec("update WORKING_FEE set CHARGE_1_AMT = 45, TOTAL_DEDUCTION_AMOUNT = 50 where WORKING_FEE_TABLE_ID = 12");
    Exec("update PAYROLL_BATCH set CHARGE_1_CODE = 'AS'");
    // Pausing at row 12 gives the same counts as a pause at row 11 but by two paths: the second
    // run skips row 11 because it is posted and row 12 because it is held.
    RaceTwoStations(12, 2);
}

TEST_F(PayrollFinalize, DeletingAllRowsKeepsThePostedOnesAndMayRemoveTheBatch) {
    // Agrees to everything: it picks the deletion of all rows and answers yes to each question,
    // keeping the questions so that their order can be checked.
    class Host : public RecordingFinalizeHost {
    public:
        bool ChooseDeletion(bool, bool& all) override {
            all = true;
            return true;
        }
        bool ConfirmYesNo(const QString& question) override {
            asked << question;
            return true;
        }
        QStringList asked;
    };
    AddStoredRow(12, 0);
    // Any value in the link marks the row as posted, also this one, which stands for no payment.
    // Row 11 has no link and is therefore the one to be deleted.
    Exec("update WORKING_FEE set PAYMENT_TABLE_ID = -999999 where WORKING_FEE_TABLE_ID = 12");
    FinalizeStation& s = Station();
    Host host;
    // A separate finalize on the station's data, made only to bring in the other host; the
    // station's own object is not used.
    TPayrollFinalize deleting(s.station.Database(), s.data, *s.amounts, s.factories, host);
    deleting.DeleteRows();
    // The removal of the batch is a question of its own and comes after the one about the rows.
    EXPECT_EQ(host.asked, QStringList({TPayrollFinalize::kDeleteAllQuestion, TPayrollFinalize::kRemoveBatchQuestion}));
    // The posted row is kept although its batch record is removed.
    EXPECT_EQ(Count(QStringLiteral("WORKING_FEE")), 1);
    EXPECT_EQ(Count(QStringLiteral("PAYROLL_BATCH")), 0);
}

}  // namespace

namespace {

// An edition's finalize: it records when each hook runs, changes the payment's check number and
// note and an extra charge's amount, and refuses to commit one row.
class EditionFinalize : public TPayrollFinalize {
public:
    using TPayrollFinalize::TPayrollFinalize;
    QStringList calls;
    // The default of 0 matches no row, so nothing is refused until a test sets a key.
    int refusedRow = 0;

protected:
    void BeforeFinalizeReview() override { calls << QStringLiteral("before review"); }
    void ReviewPaymentRow() override { calls << QStringLiteral("review row"); }
    void AfterFinalizeReview() override { calls << QStringLiteral("after review"); }
    void BeforeMakeTransaction() override { calls << QStringLiteral("before transaction"); }
    void AfterChargesMade(int, int) override { calls << QStringLiteral("charges made"); }
    void AfterPaymentLinked(int) override { calls << QStringLiteral("linked"); }
    // The step is logged before the exception is thrown. A refused row therefore ends the list
    // with "before commit" and has no "committed" entry.
    void BeforeCommitPayment(int, int, int rowKey) override {
        calls << QStringLiteral("before commit %1").arg(rowKey);
        if (rowKey == refusedRow)
            throw std::runtime_error("refused by the edition");
    }
    void AfterCommitPayment(int, int, int rowKey) override { calls << QStringLiteral("committed %1").arg(rowKey); }
    QString GetPaymentCheckNumber() const override { return QStringLiteral("Remit"); }
    QString AdjustPaymentNote(const QString& note) const override { return note + QStringLiteral(" [edition]"); }
    // Raises the charge by 500 cents: a 45.00 charge becomes 50.00, which uses up the whole
    // deduction of 50.
    bool AdjustOtherCharge(TMoney& amount, const QString&, int) override {
        amount = amount + TMoney::FromCents(500);
        return true;
    }
    // The text is expected at the very end of the summary that a completed run shows.
    QString AddFinalizeNotes() const override { return QStringLiteral("\r\rEdition note."); }
};

}  // namespace

// Two equal rows go through the edition's run, and the second is refused at its last step before
// the commit. The first run shows the order of the hooks and what the refusal undoes; the second
// run, with the refusal lifted, finishes the batch.
TEST_F(PayrollFinalize, AnEditionsStepsAndHooksRunInTheRowsTransaction) {
    Exec("update PAYROLL_BATCH set INCLUDE_BASIC_DUES = 'F', CHARGE_1_CODE = 'AS', DEDUCTION_METHOD_CODE = 'N'");
    AddStoredRow(12, 0);
    Exec("update WORKING_FEE set BASIC_MONTHS = 0, BASIC_IO_DUES = 0, BASIC_LOCAL_DUES = 0, CHARGE_1_AMT = 45, "
         "TOTAL_DEDUCTION_AMOUNT = 50, PAY_COMMENT = 'March'");
    FinalizeStation& s = Station();
    auto edition = std::make_unique<EditionFinalize>(s.station.Database(), s.data, *s.amounts, s.factories, s.host);
    edition->LocalNumber = QStringLiteral("0123");
    edition->Now = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); };
    edition->refusedRow = 12;
    // The reference is taken before ownership moves to the station. The object itself does not
    // move, so `run` stays good as long as the station keeps this finalize.
    EditionFinalize& run = *edition;
    s.finalize = std::move(edition);

    EXPECT_ANY_THROW(run.Finalize());
    // Both rows are reviewed before the first transaction begins. After that each row goes through
    // its own sequence up to the commit, and row 12 starts only when row 11 is committed.
    EXPECT_EQ(run.calls, (QStringList{"before review", "review row", "review row", "after review", "before transaction",
                                      "charges made", "linked", "before commit 11", "committed 11", "before transaction",
                                      "charges made", "linked", "before commit 12"}));
    // The refused row left nothing; the first is posted with the edition's values.
    EXPECT_EQ(Count(QStringLiteral("PAYMENT")), 1);
    EXPECT_EQ(Count(QStringLiteral("MEMBER_TRANSACTION")), 1);
    // The hook for the link had already run for row 12 when the commit was refused, so a null here
    // shows that the link was rolled back as well.
    EXPECT_TRUE(Scalar("select PAYMENT_TABLE_ID from WORKING_FEE where WORKING_FEE_TABLE_ID = 12").isNull());
    EXPECT_EQ(Scalar("select CHECK_NUMBER from PAYMENT").toString(), QStringLiteral("Remit"));
    EXPECT_EQ(Scalar("select PAYMENT_NOTE from PAYMENT").toString(), QStringLiteral("March [edition]"));
    EXPECT_EQ(Money(QStringLiteral("select coalesce(CREDIT_AMOUNT, 0) from PAYMENT")), M("0")) << "50 paid and 50 charged: the charge was raised by 5.00";

    run.refusedRow = 0;
    run.calls.clear();
    // Row 11 is already posted, so this run adds only row 12 and brings the payments to two.
    EXPECT_TRUE(run.Finalize());
    EXPECT_EQ(Count(QStringLiteral("PAYMENT")), 2);
    // One message after two runs: the refused run ended without a summary, so this one comes from
    // the run that completed.
    ASSERT_EQ(s.host.information.size(), 1);
    EXPECT_TRUE(s.host.information.front().endsWith(QStringLiteral("\r\rEdition note.")));
}
