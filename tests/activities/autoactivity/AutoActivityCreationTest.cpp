// The creation of a prepared automatic activity batch on the posting fixture: a member transaction per
// row, the payment and the charges of the charge method, error rows for the rows that fail, groups of
// 100, and a failure outside the rows that keeps the prepared batch.
#include "activities/autoactivity/AutoActivityCreation.h"
#include "dues/money/DuesMoney.h"
#include "dues/posting/CustomPaymentApplier.h"
#include "support/SecondAttachment.h"
#include "support/dues/PostingFixture.h"

#include <gtest/gtest.h>

namespace activities::test {

namespace {

using dues::test::kPostingCalcs;

// Runs prepared member rows through the automatic activity creation and checks what is left in the
// database. A test writes a definition with Define, may add the prepared batch's record, fills the
// shared row set and calls Create, which builds a creation with fixed dates and returns its counts
// of done and failed rows. This host records the progress and the closing message. OnGroup is
// called while the run is still going, so a test can look at the database between groups; it may
// stay empty.
struct RecordingActivityHost : IAutoActivityHost {
    std::vector<int> Groups;
    std::function<void(int)> OnGroup;
    QStringList Informations;
    void GroupWritten(int done) override {
        Groups.push_back(done);
        if (OnGroup)
            OnGroup(done);
    }
    void ShowInformation(const QString& text) override { Informations << text; }
};

class AutoActivityCreationTest : public dues::test::PostingFixture {
protected:
    void SetUp() override {
        PostingFixture::SetUp();
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PRIORITY, USER_INPUTS_COST) "
             "values ('FEE', 'T', 'N', 3, 'T')");
        // One item: the amount typed (here: given by the run) prices it.
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
             "values ('FEE', 1, 'T', 'PostIOCalc', 'N')");
    }
    // The definition is always 'RUN', the code that Create passes. Its next date, 2024-03-01, lies
    // before the fixed today of 2024-03-15, so a completed monthly run has a date to move on. The
    // three texts go into one arg call, which keeps a percent sign in one of them from being taken
    // for a placeholder; the quantity then fills %4.
    void Define(const char* includePayment, const char* chargeMethod, const char* chargeCode = "FEE", int quantity = 0) {
        Exec(QStringLiteral("insert into AUTO_ACTIVITY (AUTO_ACTIVITY_CODE, ACTIVITY_CODE, DESCRIPTION, METHOD, FREQUENCY, "
                            "REMINDER_DAY, NEXT_ACTIVITY_DATE, INCLUDE_PAYMENT, CHARGE_METHOD, CHARGE_CODE, CHARGE_QUANTITY) "
                            "values ('RUN', 'X', 'Batch payments', 'A', 'M', 'First', '2024-03-01', '%1', '%2', '%3', %4)")
                 .arg(QString::fromLatin1(includePayment), QString::fromLatin1(chargeMethod), QString::fromLatin1(chargeCode))
                 .arg(quantity));
    }
    // Prepared rows: member and amount.
    void Rows(std::initializer_list<std::pair<int, const char*>> members) {
        // Closed and cleared first because a test may call Rows twice on the same data set, and
        // the field definitions would otherwise be added again. The amount must be text that Parse
        // accepts, since its result is dereferenced unchecked.
        rows.Close();
        rows.FieldDefs().Clear();
        rows.FieldDefs().Add(QStringLiteral("Member_Table_ID"), TFieldType::ftInteger);
        rows.FieldDefs().Add(QStringLiteral("Last_Name"), TFieldType::ftString, 35);
        rows.FieldDefs().Add(QStringLiteral("Amount"), TFieldType::ftCurrency);
        rows.CreateDataSet();
        for (const auto& [member, amount] : members)
            rows.AppendRecord({member, QStringLiteral("LAST%1").arg(member), QVariant::fromValue(*TMoney::Parse(QString::fromLatin1(amount)))});
    }
    // The last argument, 2024-03-14 09:00, is the save time AddPrepared writes, so the two must be
    // changed together. Batch name and charge quantity are what the tests vary.
    TAutoActivityResult Create(int chargeQuantity = 0, const char* batch = "RUN1") {
        TAutoActivityCreation creation(*database_, host);
        creation.UserCode = QStringLiteral("TESTER");
        creation.Today = [] { return QDate(2024, 3, 15); };
        // Gives the run's engine the test price calculations and the same fixed day as the
        // creation, so that prices do not depend on the real date.
        creation.PrepareEngine = [](dues::TTransMakerForm& engine) {
            engine.MyChargeCalcForm->LoadCalcDefinitions(kPostingCalcs);
            engine.MyChargeCalcForm->Today = [] { return QDate(2024, 3, 15); };
        };
        TAutoActivityAnswers answers;
        answers.BatchName = QString::fromLatin1(batch);
        answers.BatchPeriod = QDate(2024, 3, 31);
        answers.TransDate = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
        answers.ChargeQuantity = chargeQuantity;
        return creation.Create(QStringLiteral("RUN"), rows, answers, QDateTime(QDate(2024, 3, 14), QTime(9, 0)));
    }
    void AddPrepared() {
        Exec("insert into AUTO_ACTIVITY_PREPARE (AUTO_ACTIVITY_CODE, SAVE_DATE, BATCH_NAME) values ('RUN', "
             "'2024-03-14 09:00:00', 'RUN1')");
    }

    TClientDataSet rows;
    RecordingActivityHost host;
};

}  // namespace

// 100.00 in 3 parts is 33.333..., cut to 33.33; the last part takes 100.00 - 66.66 = 33.34.
// Negative amounts are cut toward zero, so -10.00 gives -3.33 twice and then -3.34. When a share
// would be cut to 0.00, as with 0.02 in 3 parts, or when there are no parts, the list is empty.
TEST(AutoActivitySplit, AnAmountSharedByChargesIsCutToCentsAndTheRestGoesToTheLast) {
    struct TCase {
        const char* amount;
        int parts;
        QStringList shares;
    } cases[] = {
        {"100.00", 3, {"33.33", "33.33", "33.34"}},
        {"10.00", 1, {"10.00"}},
        {"0.02", 3, {}},
        {"1.00", 0, {}},
        {"-10.00", 3, {"-3.33", "-3.33", "-3.34"}},
    };
    for (const TCase& c : cases) {
        QStringList got;
        for (const TMoney& share : dues::SplitCutToCents(*TMoney::Parse(QString::fromLatin1(c.amount)), c.parts))
            got << share.ToString(2);
        EXPECT_EQ(got, c.shares) << c.amount << " / " << c.parts;
    }
}

TEST_F(AutoActivityCreationTest, MethodASplitsTheRowsAmountIntoThePreparedNumberOfCharges) {
    Define("T", "A");
    AddPrepared();
    Rows({{7, "100.00"}});
    const TAutoActivityResult result = Create(3);
    EXPECT_EQ(result.Done, 1);
    EXPECT_EQ(result.Errors, 0) << Text("select list(ERROR_MESSAGE) from AUTO_ACTIVITY_ERROR").toStdString();
    // Amounts are compared as whole cents, which avoids depending on how the database prints
    // decimals. The inner select orders them so that the list has a fixed order.
    EXPECT_EQ(Text("select list(cast(CHARGE_AMOUNT * 100 as integer)) from (select * from CHARGE where MEMBER_TABLE_ID = 7 "
                   "order by CHARGE_AMOUNT)"),
              "3333,3333,3334");
    EXPECT_EQ(Count("select count(*) from MEMBER_TRANSACTION where ACTIVITY_CODE = 'X'"), 1);
    EXPECT_EQ(Count("select count(*) from PAYMENT"), 1);
    // The run reached its end: the next date moved past today and the prepared batch is gone.
    EXPECT_EQ(Scalar("select NEXT_ACTIVITY_DATE from AUTO_ACTIVITY").toDate(), QDate(2024, 4, 1));
    EXPECT_EQ(Count("select count(*) from AUTO_ACTIVITY_PREPARE"), 0);
    EXPECT_EQ(host.Informations, QStringList{"Process complete. 1 Members were affected"});
}

TEST_F(AutoActivityCreationTest, AFailingRowLeavesOnlyItsErrorRow) {
    Define("T", "N");
    // The failing member 404 stands between two good ones, so the transaction for 8 shows that the
    // run goes on after an error.
    Rows({{7, "10.00"}, {404, "10.00"}, {8, "10.00"}});
    const TAutoActivityResult result = Create();
    EXPECT_EQ(result.Done, 2);
    EXPECT_EQ(result.Errors, 1);
    EXPECT_EQ(Text("select list(MEMBER_TABLE_ID) from (select MEMBER_TABLE_ID from MEMBER_TRANSACTION order by 1)"), "7,8");
    EXPECT_EQ(Count("select count(*) from PAYMENT"), 2);
    EXPECT_EQ(Text("select AUTO_ACTIVITY_ERROR_ID || '|' || ERROR_INDEX || '|' || MEMBER_TABLE_ID from AUTO_ACTIVITY_ERROR"),
              "1|1|404");
    // LAST404 is the last name that Rows made up from the member number, so the message was built
    // from the prepared row.
    EXPECT_TRUE(Text("select ERROR_MESSAGE from AUTO_ACTIVITY_ERROR").startsWith(" / LAST404, "));
    // A definition without a payment makes no charges, whatever its charge method.
    Exec("delete from AUTO_ACTIVITY");
    Define("F", "A");
    Rows({{7, "10.00"}});
    // The quantity of 3 and method 'A' would give three charges if a payment were included, as in
    // the splitting test above.
    EXPECT_EQ(Create(3, "RUN2").Done, 1);
    EXPECT_EQ(Count("select count(*) from CHARGE"), 0);
    EXPECT_EQ(Count("select count(*) from AUTO_ACTIVITY_ERROR"), 0) << "a run starts without the last run's errors";
}

TEST_F(AutoActivityCreationTest, RowsAreCommittedInGroupsOf100) {
    Define("F", "N");
    // Creates 230 members, 1000 to 1229, with their work, union and other rows. That is two full
    // groups and a rest of 30.
    Exec("execute block as declare i integer; begin i = 1000; while (i < 1230) do begin "
         "insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, INACTIVE_RECORD) values "
         "(:i, 'MANY', 'A', 'A', 'F'); insert into MEMBER_WORK (MEMBER_TABLE_ID) values (:i); "
         "insert into MEMBER_UNION (MEMBER_TABLE_ID) values (:i); insert into MEMBER_OTHER (MEMBER_TABLE_ID) values (:i); "
         "i = i + 1; end end");
    // Puts the generator above the keys written by hand here.
    Exec("set generator T_GEN1 to 5000");
    // The rows are built without Rows because they carry the member's key alone; the definition
    // includes no payment, so no amount is needed.
    rows.Close();
    rows.FieldDefs().Clear();
    rows.FieldDefs().Add(QStringLiteral("Member_Table_ID"), TFieldType::ftInteger);
    rows.CreateDataSet();
    for (int member = 1000; member < 1230; ++member)
        rows.AppendRecord({member});
    // A second connection sees committed rows only. Counting through it shows that a group is
    // committed by the time the host is told, not merely written in the run's own transaction.
    SecondAttachment other(db_->Path());
    std::vector<int> committed;
    host.OnGroup = [&](int) { committed.push_back(other.Scalar("select count(*) from MEMBER_TRANSACTION").toInt()); };
    const TAutoActivityResult result = Create();
    EXPECT_EQ(result.Done, 230);
    EXPECT_EQ(host.Groups, (std::vector<int>{100, 200, 230}));
    // The last group is reported although it is not full: 200 + 30 = 230.
    EXPECT_EQ(committed, (std::vector<int>{100, 200, 230}));
}

TEST_F(AutoActivityCreationTest, AnErrorCreatingTheBatchKeepsThePreparedBatchAndTheDate) {
    Define("T", "N");
    AddPrepared();
    Rows({{7, "10.00"}});
    // A batch name of blanks makes the run fail before it handles a row, so the checks below
    // expect no transaction and no batch.
    EXPECT_THROW(Create(0, "   "), std::exception);
    EXPECT_EQ(Count("select count(*) from AUTO_ACTIVITY_PREPARE"), 1);
    EXPECT_EQ(Scalar("select NEXT_ACTIVITY_DATE from AUTO_ACTIVITY").toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(Count("select count(*) from MEMBER_TRANSACTION"), 0);
    EXPECT_EQ(Count("select count(*) from TRANSACTION_BATCH"), 0);
}

namespace {

// An edition's say on the payment applier: it sees the leaf applier's choices before the run, may
// force the run or skip the payments, and its failure ends the run.
class ApplierChoicesCreation : public TAutoActivityCreation {
public:
    using TAutoActivityCreation::TAutoActivityCreation;
    // Set by the test before Create; BeforeCreateRun hands the first two on to the base class, and
    // Fail is read when the applier is about to run.
    bool Force = false, Skip = false, Fail = false;
    int Seen = 0;
    // Starts as true so that the later check for false proves the value was taken from the
    // applier.
    bool ShortForChargeOK = true;
    QStringList Codes;

protected:
    void BeforeCreateRun(dues::TTransMakerForm&, const TAutoActivityAnswers&) override {
        ForceApplyPayment = Force;
        SkipPayment = Skip;
    }
    void BeforeApplyPayments(dues::TCustomPaymentApplier& applier) override {
        // Counted before the possible throw, so a failing run still shows one call.
        ++Seen;
        ShortForChargeOK = applier.Rules.ShortForChargeOK;
        Codes = applier.ChargeCodesConsidered();
        if (Fail)
            throw std::runtime_error("no applier today");
    }
};

}  // namespace

// The last two columns are the expected calls of BeforeApplyPayments and the payments added.
// Without charges the applier is left out unless forced, while the payment is still made. Skipping
// drops both. In the failing case the payment count still rises by 1, because the error comes
// after the payment was written.
TEST_F(AutoActivityCreationTest, TheApplierSeesItsChoicesRunsWhenForcedAndAFailureKeepsTheBatch) {
    struct TCase {
        const char* name;
        const char* chargeMethod;
        bool force, skip, fail;
        int applierRuns;
        int payments;
    } cases[] = {
        {"charges made", "A", false, false, false, 1, 1},
        {"no charges", "N", false, false, false, 0, 1},
        {"no charges, forced", "N", true, false, false, 1, 1},
        {"payments skipped", "A", false, true, false, 0, 0},
        {"applier fails", "A", false, false, true, 1, 1},
    };
    int run = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Payments of earlier cases stay in the table, so a case is judged by the difference.
        const int paymentsBefore = Count("select count(*) from PAYMENT");
        // Define and AddPrepared insert the same 'RUN' records again for the next case, so the old
        // ones are removed first.
        for (const char* table : {"AUTO_ACTIVITY_ERROR", "AUTO_ACTIVITY_PREPARE", "AUTO_ACTIVITY"})
            Exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
        Define("T", c.chargeMethod);
        AddPrepared();
        Rows({{7, "30.00"}});
        ApplierChoicesCreation creation(*database_, host);
        creation.UserCode = QStringLiteral("TESTER");
        creation.Today = [] { return QDate(2024, 3, 15); };
        creation.PrepareEngine = [](dues::TTransMakerForm& engine) {
            engine.MyChargeCalcForm->LoadCalcDefinitions(kPostingCalcs);
            engine.MyChargeCalcForm->Today = [] { return QDate(2024, 3, 15); };
        };
        QStringList logged;
        creation.DebugLog = [&](const QString& line) { logged << line; };
        creation.Force = c.force;
        creation.Skip = c.skip;
        creation.Fail = c.fail;
        TAutoActivityAnswers answers;
        // The running number gives each case its own batch name and transaction time: APPLY1 at
        // 10:01, APPLY2 at 10:02 and so on.
        answers.BatchName = QStringLiteral("APPLY%1").arg(++run);
        answers.BatchPeriod = QDate(2024, 3, 31);
        answers.TransDate = QDateTime(QDate(2024, 3, 15), QTime(10, run));
        answers.ChargeQuantity = 3;
        const QDateTime savedAt(QDate(2024, 3, 14), QTime(9, 0));
        if (c.fail) {
            EXPECT_THROW(creation.Create(QStringLiteral("RUN"), rows, answers, savedAt), std::exception);
            // The exception's own text must reach the debug log behind the fixed prefix, besides
            // ending the run.
            EXPECT_TRUE(logged.contains("Problem applying payment to charges: no applier today")) << logged.join(" | ").toStdString();
            EXPECT_EQ(Count("select count(*) from AUTO_ACTIVITY_PREPARE"), 1) << "the prepared batch is kept";
            EXPECT_EQ(Scalar("select NEXT_ACTIVITY_DATE from AUTO_ACTIVITY").toDate(), QDate(2024, 3, 1));
        } else {
            EXPECT_EQ(creation.Create(QStringLiteral("RUN"), rows, answers, savedAt).Done, 1);
            EXPECT_EQ(Count("select count(*) from AUTO_ACTIVITY_PREPARE"), 0);
        }
        EXPECT_EQ(creation.Seen, c.applierRuns);
        if (creation.Seen > 0) {
            EXPECT_FALSE(creation.ShortForChargeOK) << "the leaf applier's rule";
            EXPECT_EQ(creation.Codes, (QStringList{"D", "PAC", "GLIM"}));
        }
        EXPECT_EQ(Count("select count(*) from PAYMENT") - paymentsBefore, c.payments);
    }
}

}  // namespace activities::test
