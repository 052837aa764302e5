// Every record factory in the two situations a caller meets: inside the caller's open transaction
// (nothing is committed until the caller commits; a failure leaves the caller's transaction open and
// usable, with nothing of the factory's in it) and with no transaction open (committed at once; a
// failure leaves nothing). The failure is the database refusing the factory's last write.
#include "shell/factories/RecordFactories.h"

#include "support/shell/ShellFixture.h"

#include <functional>

namespace {

// One factory call together with what is needed to make it fail and to see its effect. Each test
// below runs once per case.
struct TFactoryCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // The table whose write is refused to make the factory fail (its last write).
    const char* refusedTable;
    // A value a third party reads that changes when the factory's work is committed.
    const char* probe;
    // Receives the factories as an argument because the table of cases is shared, while each test
    // builds its own factories.
    std::function<void(TRecordFactories&)> call;
};

QDateTime Day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0), Qt::UTC); }

// Built on first use and kept until the program ends, so the returned reference stays valid. In
// ChargeAndItems and PaidAmountAdjustment the refused table is not the probed one: the probe
// counts rows the factory writes before the refused write, so those cases show that earlier work
// is undone too.
const std::vector<TFactoryCase>& Cases() {
    static const std::vector<TFactoryCase> cases = {
        {"TransactionBatch", "TRANSACTION_BATCH", "select count(*) from TRANSACTION_BATCH",
         [](TRecordFactories& f) {
             f.MakeMeATransactionBatch("PRD 03/24", "PRD", "", Day(2024, 3, 5), Day(2024, 3, 31), TMoney(), false,
                                       true, false, "");
         }},
        {"MemberTransaction", "MEMBER_TRANSACTION", "select count(*) from MEMBER_TRANSACTION",
         [](TRecordFactories& f) {
             // A transaction number is given, so this case does not depend on the number
             // generator.
             f.MakeMeAMemberTransactionRecord(0, 7, false, false, "", "X", "12345", "Kane", "Ada", "", "", "", "C7",
                                              "A", "T-100", Day(2024, 3, 5), Day(2024, 3, 31));
         }},
        {"Payment", "PAYMENT", "select count(*) from PAYMENT",
         [](TRecordFactories& f) {
             f.MakeMeAPaymentRecord(0, 0, 0, "PRD", "PRD", "Payroll", "", TMoney::FromUnits(40), TMoney(), false,
                                    true, false);
         }},
        {"PaymentCredit", "PAYMENT", "select CREDIT_AMOUNT from PAYMENT where PAYMENT_TABLE_ID = 500",
         [](TRecordFactories& f) { f.UpdatePaymentCreditAmount(500, TMoney::FromUnits(3), false, "over"); }},
        {"ChargeAndItems", "CHARGE_ITEM", "select count(*) from CHARGE",
         [](TRecordFactories& f) {
             // The item write is refused but charges are counted, so a failure must also take back
             // the charge row.
             TMoney amount;
             f.MakeMeAChargeAndItems("FEE", "", "", "A", false, QDateTime(), QDateTime(), TMoney(), TMoney(),
                                     TMoney::FromUnits(25), 0, 1, 7, 0, 0, 0, false, amount, "", 0, QDateTime());
         }},
        {"Charge", "CHARGE", "select count(*) from CHARGE",
         [](TRecordFactories& f) {
             f.MakeMeACharge(7, 0, 0, 1, 0, "FEE", TMoney(), TMoney::FromUnits(25), QDateTime(), Day(2024, 3, 31),
                             Day(2024, 3, 5), false, false);
         }},
        {"ChargeItem", "CHARGE_ITEM", "select count(*) from CHARGE_ITEM",
         [](TRecordFactories& f) {
             f.MakeMeAChargeItem(900, 7, 0, 1, 1, TMoney::FromUnits(25), TMoney::FromUnits(25), "FEE", false);
         }},
        {"MemberNote", "MEMBER_NOTE", "select count(*) from MEMBER_NOTE",
         [](TRecordFactories& f) { f.MakeMemberNote(7, Day(2024, 3, 5), "SYS", "Card mailed", false, true); }},
        {"AutoAudit", "AUTO_AUDIT", "select count(*) from AUTO_AUDIT",
         [](TRecordFactories& f) { f.CreateAutoAuditRecord(41, "MEMBER", "CITY", "Oslo", "Bergen"); }},
        {"ActivityDetailValue", "ACTIVITY_DETAIL_VALUE", "select count(*) from ACTIVITY_DETAIL_VALUE",
         [](TRecordFactories& f) { f.MakeMeAnActivityDetailValueRecord(41, "Prior_Lodge", "212", false); }},
        {"PaidThruDateOverride", "MEMBER_PAYMENT_DATE_OVERRIDE", "select count(*) from MEMBER_PAYMENT_DATE_OVERRIDE",
         [](TRecordFactories& f) { f.OverrideMPDRecord(41, 7, "D", "", Day(2024, 6, 30)); }},
        {"PaidAmountAdjustment", "MEMBER_PAYMENT_DATE", "select count(*) from MEMBER_PAYMENT_DATE_OVERRIDE",
         [](TRecordFactories& f) { f.OverrideMPDRecord(41, 7, "DF", "fix", TMoney::FromUnits(80)); }},
        {"PaidThruCountOverride", "MEMBER_PAYMENT_DATE_OVERRIDE", "select count(*) from MEMBER_PAYMENT_DATE_OVERRIDE",
         [](TRecordFactories& f) { f.OverrideMPDRecord(41, 7, "DB", "Initial Value", 12); }},
        {"PayRate", "MEMBER_RATE", "select count(*) from MEMBER_RATE",
         [](TRecordFactories& f) {
             f.AddNewMemberGrossPayRateRecord(7, TMoney::FromUnits(900), TMoney::FromUnits(31), Day(2024, 3, 1));
         }},
    };
    return cases;
}

// WithParamInterface adds the case parameter to the ordinary shell fixture. The tests compare
// Probe() before and after the call, and differ in whether the caller has a transaction open and
// whether the write is refused.
class FactoryTransactions : public ShellFixture, public ::testing::WithParamInterface<TFactoryCase> {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The PaymentCredit case needs an existing payment to update: its probe reads this row's
        // credit, which goes from 0 to 3.
        Exec(QStringLiteral("insert into PAYMENT (PAYMENT_TABLE_ID, PAYMENT_AMOUNT, CREDIT_AMOUNT) values (500, 10, 0)"));
        factories_ = std::make_unique<TRecordFactories>(Station());
    }
    void TearDown() override {
        factories_.reset();
        ShellFixture::TearDown();
    }
    // Must see committed data only. If it read through the caller's open transaction, the
    // uncommitted row would show and the first test below would fail.
    QVariant Probe() { return Scalar(QString::fromLatin1(GetParam().probe)); }
    // A write of the caller's own in its transaction.
    void CallerWrites(const QString& code) {
        // Bound to Db() by name so that the insert joins the transaction the test has opened
        // there, unlike Probe().
        TQuery insert;
        insert.SetDatabaseName(Db().DatabaseName);
        insert.SetSQLText(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (:C, 'x')"));
        insert.ParamByName(QStringLiteral("C")).SetAsString(code);
        insert.ExecSQL();
    }
    // The prefix matches both CALLER1 and CALLER2.
    int CallerRows() { return Count(QStringLiteral("OPTION_VALUE where OPTION_CODE starting with 'CALLER'")); }

    std::unique_ptr<TRecordFactories> factories_;
};

TEST_P(FactoryTransactions, InsideTheCallersTransactionNothingIsCommittedUntilTheCallerCommits) {
    const QVariant before = Probe();
    Db().StartTransaction();
    GetParam().call(*factories_);
    EXPECT_TRUE(Db().InTransaction()) << "the caller's transaction stays open";
    EXPECT_EQ(Probe(), before) << "nothing is committed for the caller";
    Db().Commit();
    // Shows that the factory did write something; without this, a factory that did nothing would
    // pass the check above.
    EXPECT_NE(Probe(), before);
}

TEST_P(FactoryTransactions, AloneItCommitsItsOwnTransaction) {
    const QVariant before = Probe();
    GetParam().call(*factories_);
    // Checked apart from the probe, since a factory could commit its work and still leave a new
    // transaction open.
    EXPECT_FALSE(Db().InTransaction()) << "no transaction of its own is left open";
    EXPECT_NE(Probe(), before);
}

TEST_P(FactoryTransactions, AFailureInsideTheCallersTransactionLeavesItUsable) {
    // Comes after SetUp, whose own insert into PAYMENT has to succeed even in the cases that
    // refuse PAYMENT.
    RefuseWritesTo(GetParam().refusedTable);
    const QVariant before = Probe();
    Db().StartTransaction();
    CallerWrites(QStringLiteral("CALLER1"));
    EXPECT_ANY_THROW(GetParam().call(*factories_));
    // Stops here on failure, because the write and the commit that follow need the caller's
    // transaction.
    ASSERT_TRUE(Db().InTransaction()) << "the factory neither commits nor rolls back the caller's work";
    // A second write shows that the transaction still accepts work and is not merely flagged as
    // open.
    CallerWrites(QStringLiteral("CALLER2"));
    Db().Commit();
    // If the factory had rolled back the whole transaction, CALLER1 would be gone and the count
    // would fall short of 2.
    EXPECT_EQ(CallerRows(), 2) << "the caller's own writes, before and after the failure, are kept";
    EXPECT_EQ(Probe(), before) << "nothing of the failed factory remains";
}

// With no caller to clean up, the factory has to end its own transaction on failure: none may stay
// open and the probe must be unchanged.
TEST_P(FactoryTransactions, AFailureAloneLeavesNothing) {
    RefuseWritesTo(GetParam().refusedTable);
    const QVariant before = Probe();
    EXPECT_ANY_THROW(GetParam().call(*factories_));
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Probe(), before);
}

// Runs the four tests over the 14 cases, 56 in all. A case added to Cases() gets all four without
// further code.
INSTANTIATE_TEST_SUITE_P(EachFactory, FactoryTransactions, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TFactoryCase>& info) {
                             // Puts the case name in place of an index, as in
                             // AloneItCommitsItsOwnTransaction/Payment, so a failure names its
                             // factory.
                             return std::string(info.param.name);
                         });

}  // namespace
