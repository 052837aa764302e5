// The payment applier on fixture databases: the charge tests, paying in part with history and
// paid-through rows, the credit-balance placeholder, the edition's bookkeeping, the run's own
// transaction (failures, pending work, the confirmation, a bad batch key) and a second workstation.
#include "db/access/TransactionScope.h"
#include "dues/posting/PaymentApplier.h"
#include "dues/records/DuesExceptions.h"
#include "support/NoBDEFixture.h"
#include "support/SecondAttachment.h"

#include <gtest/gtest.h>

#include <map>

namespace dues::test {
namespace {

// Charge types: "D" (monthly, priority 1), "H" (monthly, history field HIST, priority 2), "I"
// (monthly), "X" (kind "X": no paid-through date). Batch 50 is of period March 2024. Members 7, 8 and
// 9 start with no credit; each has paid-through rows of every code through December 2023.
class PaymentApplier : public NoBDEFixture {
protected:
    // The batches, members and paid-through rows written here are the common start of each test.
    // Charges, payments and credit are added by the tests through the helpers below.
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PRIORITY) values ('D', 'T', 'M', 1)");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PRIORITY, FIELD_CODE_2) "
             "values ('H', 'T', 'M', 2, 'HIST')");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PRIORITY) values ('I', 'T', 'M', 3)");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PRIORITY) values ('X', 'T', 'X', 4)");
        Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
             "values (50, 'MARCH', '2024-03-31', 'F')");
        // No payment is put in this batch, but it counts as the second of the two batches that the
        // test of a refused new payment batch expects.
        Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
             "values (51, 'APRIL', '2024-04-30', 'F')");
        // A single arg call fills every %1 in the text, so member 7 gets the number 000-00-0007,
        // the card C7 and the first name M7.
        for (int member : {7, 8, 9}) {
            Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, CARD_NUMBER, MEMBER_STATUS_CODE, "
                                "MEMBER_TYPE_CODE, LAST_NAME, FIRST_NAME, INACTIVE_RECORD, CREDIT_BALANCE, "
                                "RESTRICTED_CREDIT_BALANCE) values (%1, '000-00-000%1', 'C%1', 'A', 'A', 'MEMBER', 'M%1', 'F', 0, 0)")
                     .arg(member));
            // These rows start at 31 December 2023, so a payment for March shows as a date moved
            // to 31 March 2024, and an untouched row is easy to tell apart.
            for (const char* code : {"D", "H", "I", "X"})
                Exec(QStringLiteral("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, "
                                    "PAID_THRU_DATE) values (%1, '%2', '2024-03-31', '2023-12-31')")
                         .arg(member)
                         .arg(QString::fromLatin1(code)));
        }
    }

public:
    // Changes the member row only and adds no payment. Balance and payments may therefore
    // disagree: a case that leaves the balance at 0 and pays 60 out of a payment of 100 ends at
    // -60.
    void Credit(int member, const char* balance, const char* restricted = "0") {
        Exec(QStringLiteral("update MEMBER set CREDIT_BALANCE = %2, RESTRICTED_CREDIT_BALANCE = %3 where MEMBER_TABLE_ID = %1")
                 .arg(member)
                 .arg(QString::fromLatin1(balance), QString::fromLatin1(restricted)));
    }
    // A transaction `key` of the member in the batch with its payment `key` (amount and credit).
    void Payment(int key, int member, const char* amount, const char* credit, int batch = 50, const char* day = "2024-03-10",
                 const char* restricted = "F", const char* activity = "X") {
        // One key serves both tables, so payment 1 hangs on transaction 1 and the audit row of a
        // payment can be looked up under the same number.
        Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE, "
                            "ACTIVITY_CODE, TRANSACTION_BATCH_TABLE_ID, OFFICIAL_RECEIPT) values (%1, %2, '%3', '%4', %5, 'F')")
                 .arg(key)
                 .arg(member)
                 .arg(QString::fromLatin1(day), QString::fromLatin1(activity))
                 .arg(batch));
        // The member's balance is not raised to match. A test that needs both calls Credit as
        // well.
        Exec(QStringLiteral("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TYPE_CODE, PAYMENT_AMOUNT, "
                            "CREDIT_AMOUNT, APPLIED, RESTRICTED) values (%1, %1, 'CA', %2, %3, 'F', '%4')")
                 .arg(key)
                 .arg(QString::fromLatin1(amount), QString::fromLatin1(credit), QString::fromLatin1(restricted)));
    }
    // Adds an unpaid charge dated 1 March 2024. By default its paid-through date lies in the
    // period of batch 50. Subcode "T" is what the MatchRestricted cases give a restricted charge.
    void Charge(int key, int member, const char* code, const char* amount, const char* paidThru = "2024-03-31",
                int quantity = 1, int flag = 0, const char* subcode = "F") {
        // PAYMENT_TABLE_ID is left out and so is null, which ChargeState shows as 0.
        Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
                            "CHARGE_AMOUNT, PAID_THRU_DATE, APPLIED, CONTROL_FLAG, CHARGE_SUBCODE) values "
                            "(%1, %2, '%3', '2024-03-01', %4, %5, '%6', 'F', %7, '%8')")
                 .arg(key)
                 .arg(member)
                 .arg(QString::fromLatin1(code))
                 .arg(quantity)
                 .arg(QString::fromLatin1(amount), QString::fromLatin1(paidThru))
                 .arg(flag)
                 .arg(QString::fromLatin1(subcode)));
    }

protected:
    // Builds an applier of the given class, aimed at one member and batch 50. Tests change Rules,
    // lists or host between Make and Run. The log hook holds a pointer to the fixture, so the
    // applier must not outlive the test.
    template <class Applier = TCustomPaymentApplier>
    std::unique_ptr<Applier> Make(TApplyMode mode, int member = 7) {
        auto applier = std::make_unique<Applier>(*database_);
        applier->Mode = mode;
        applier->TargetMemberID = member;
        applier->TargetBatchID = QStringLiteral("50");
        // Both periods end with March 2024, the same month as batch 50 and the default
        // paid-through date of a charge.
        applier->BatchPeriod = applier->ChargePeriod = QDate(2024, 3, 31);
        // A fixed day keeps the results independent of the date on which the tests are run.
        applier->Today = [] { return QDate(2024, 3, 15); };
        applier->DebugLog = [this](const QString& line) {
            log_ << line;
            // The charge key must be followed by a space, since toInt gives 0 for text such as
            // "12:". Everything after the first ": " is the reason. A later line for the same
            // charge replaces the earlier one, which is how a second payment's "Already Paid" is
            // seen.
            const QString mark = QStringLiteral("Payment Applier, charge ");
            if (line.startsWith(mark))
                reasons_[line.mid(mark.size()).section(u' ', 0, 0).toInt()] = line.section(QStringLiteral(": "), 1);
        };
        return applier;
    }

    // A null or missing value reads as 0, so a test that needs a row to exist has to check for
    // something other than 0.
    int Count(const QString& sql) { return Scalar(sql).toInt(); }
    QString Text(const QString& sql) { return Scalar(sql).toString(); }
    // APPLIED|PAYMENT_TABLE_ID (0 for none) of a charge.
    QString ChargeState(int key) {
        // An unpaid charge has a null payment key. Without coalesce the concatenation would be
        // null and "F|0" could never match.
        return Text(QStringLiteral("select APPLIED || '|' || coalesce(PAYMENT_TABLE_ID, 0) from CHARGE where CHARGE_TABLE_ID = %1")
                        .arg(key));
    }
    // CREDIT_AMOUNT (in cents)|APPLIED of a payment.
    QString PaymentState(int key) {
        // Whole cents keep the text free of decimals: a credit of 40.00 reads as 4000 and an
        // overdrawn one of -20.00 as -2000.
        return Text(QStringLiteral("select cast(CREDIT_AMOUNT * 100 as integer) || '|' || APPLIED from PAYMENT "
                                   "where PAYMENT_TABLE_ID = %1")
                        .arg(key));
    }
    int CreditCents(int member) {
        return Count(QStringLiteral("select cast(CREDIT_BALANCE * 100 as integer) from MEMBER where MEMBER_TABLE_ID = %1").arg(member));
    }
    // Lets the next case of a table reuse keys such as 1 and 11. MEMBER_PAYMENT_DATE is not reset,
    // so paid-through dates moved by one case are still there in the next; the tests that call
    // Clear do not read them.
    void Clear() {
        for (const char* table : {"CHARGE", "PAYMENT", "MEMBER_TRANSACTION", "AUTO_AUDIT", "MEMBER_HISTORY"})
            Exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
        Exec("update MEMBER set CREDIT_BALANCE = 0, RESTRICTED_CREDIT_BALANCE = 0");
        reasons_.clear();
        log_.clear();
    }

    QStringList log_;
    // Reading a key that was never logged adds an empty text, so a charge without a reason fails
    // the comparison instead of stopping the test.
    std::map<int, QString> reasons_;
};

TEST_F(PaymentApplier, TheChargeTestsDecideEachChargeInOrder) {
    struct TCase {
        const char* name;
        // The applier is passed along with its rules because one case also sets PeriodMode, which
        // is not part of Rules.
        std::function<void(TApplierRules&, TCustomPaymentApplier&)> rules;
        std::function<void(PaymentApplier&)> rows;
        // A text with "|" is the state of a paid charge, and may be followed by a space and the
        // refusal that a later payment met. A text without "|" is the refusal of a charge that
        // must stay unpaid.
        std::vector<std::pair<int, const char*>> charges;  // key, APPLIED|PAYMENT or the refusal
        const char* payment;  // the first payment's CREDIT (cents)|APPLIED
        int creditCents;  // the member's balance after
    } cases[] = {
        {"more than the charge only",
         [](TApplierRules& r, TCustomPaymentApplier&) { r.ShortForChargeOK = false; },
         [](PaymentApplier& t) {
             // 100 less 60 leaves 40, which does not cover the second 60. Payment and balance both
             // stop at 4000 cents.
             t.Credit(7, "100");
             t.Payment(1, 7, "100", "100");
             t.Charge(11, 7, "D", "60");
             t.Charge(12, 7, "D", "60");
         },
         {{11, "T|1"}, {12, "Does not qualify"}},
         "4000|F",
         4000},
        {"less than the charge too", [](TApplierRules&, TCustomPaymentApplier&) {},
         [](PaymentApplier& t) {
             // The same rows with the rule left at its default: 40 less 60 gives -20, the second
             // charge is paid in full, and the overdrawn payment counts as applied.
             t.Credit(7, "100");
             t.Payment(1, 7, "100", "100");
             t.Charge(11, 7, "D", "60");
             t.Charge(12, 7, "D", "60");
         },
         {{11, "T|1"}, {12, "T|1"}},
         "-2000|T",
         -2000},
        {"zero and negative charges", [](TApplierRules&, TCustomPaymentApplier&) {},
         [](PaymentApplier& t) {
             // Each charge is refused for its own amount although 50 is at hand. The balance stays
             // at 0 because Payment does not set it.
             t.Payment(1, 7, "50", "50");
             t.Charge(11, 7, "D", "0");
             t.Charge(12, 7, "D", "-5");
         },
         {{11, "Zero charge"}, {12, "Negative charge"}},
         "5000|F",
         0},
        {"a negative charge that may be paid",
         [](TApplierRules& r, TCustomPaymentApplier&) { r.PayNegativeCharges = true; },
         [](PaymentApplier& t) {
             // Paying -5 gives credit back: 50 becomes 55, and the balance goes from 0 to 5.
             t.Payment(1, 7, "50", "50");
             t.Charge(12, 7, "D", "-5");
         },
         {{12, "T|1"}},
         "5500|F",
         500},
        {"first applicable only after does not qualify",
         [](TApplierRules& r, TCustomPaymentApplier&) {
             r.ShortForChargeOK = false;
             r.FirstApplicableChargeOnly = true;
         },
         [](PaymentApplier& t) {
             // The zero charge does not count as the first applicable one, but the 200 that the
             // payment cannot cover does. The 50 after it is then refused although 100 would pay
             // it.
             t.Payment(1, 7, "100", "100");
             t.Charge(11, 7, "D", "0");
             t.Charge(12, 7, "D", "200");
             t.Charge(13, 7, "H", "50");
         },
         {{11, "Zero charge"}, {12, "Does not qualify"}, {13, "First applicable only"}},
         "10000|F",
         0},
        {"first applicable only after a zero charge pays on",
         [](TApplierRules& r, TCustomPaymentApplier&) { r.FirstApplicableChargeOnly = true; },
         [](PaymentApplier& t) {
             // Only the zero charge comes before the 50, so the 50 is still the first applicable
             // charge. Credit falls from 100 to 50 and the balance from 0 to -50.
             t.Payment(1, 7, "100", "100");
             t.Charge(11, 7, "D", "0");
             t.Charge(13, 7, "H", "50");
         },
         {{11, "Zero charge"}, {13, "T|1"}},
         "5000|F",
         -5000},
        {"first applicable only after the restricted balance",
         [](TApplierRules& r, TCustomPaymentApplier&) {
             r.ShortForChargeOK = false;
             r.FirstApplicableChargeOnly = true;
             r.MatchRestricted = true;
         },
         [](PaymentApplier& t) {
             // The restricted test gives its own reason for 200 against 100, and it too uses up
             // the first applicable charge, so the 50 is refused.
             t.Payment(1, 7, "100", "100", 50, "2024-03-10", "T");
             t.Charge(12, 7, "D", "200", "2024-03-31", 1, 0, "T");
             t.Charge(13, 7, "H", "50", "2024-03-31", 1, 0, "T");
         },
         {{12, "Restricted balance not enough to pay charge"}, {13, "First applicable only"}},
         "10000|F",
         0},
        {"a restricted payment pays restricted charges only",
         [](TApplierRules& r, TCustomPaymentApplier&) { r.MatchRestricted = true; },
         [](PaymentApplier& t) {
             // The 40 would fit in the payment but is not restricted. Only the 30 is paid, leaving
             // 70, and the -3000 shows that a restricted payment moves CREDIT_BALANCE as well.
             t.Payment(1, 7, "100", "100", 50, "2024-03-10", "T");
             t.Charge(12, 7, "D", "40", "2024-03-31", 1, 0, "F");
             t.Charge(13, 7, "H", "30", "2024-03-31", 1, 0, "T");
         },
         {{12, "Restricted payment requires restricted charge"}, {13, "T|1"}},
         "7000|F",
         -3000},
        {"a restricted charge needs a restricted payment",
         [](TApplierRules& r, TCustomPaymentApplier&) { r.MatchRestricted = true; },
         [](PaymentApplier& t) {
             // The reverse mismatch: 100 is enough for the 30, yet the charge is refused and
             // neither amount moves.
             t.Payment(1, 7, "100", "100");
             t.Charge(13, 7, "H", "30", "2024-03-31", 1, 0, "T");
         },
         {{13, "Restricted charge requires restricted payment"}},
         "10000|F",
         0},
        {"a second payment finds the charge paid", [](TApplierRules&, TCustomPaymentApplier&) {},
         [](PaymentApplier& t) {
             // The payment of 10 March comes first and keeps 40 after the 60. The payment of 11
             // March then meets the same charge and logs the refusal, while the charge stays with
             // payment 1.
             t.Payment(1, 7, "100", "100", 50, "2024-03-10");
             t.Payment(2, 7, "100", "100", 50, "2024-03-11");
             t.Charge(11, 7, "D", "60");
         },
         {{11, "T|1 Already Paid"}},
         "4000|F",
         -6000},
        {"periods that must match", [](TApplierRules& r, TCustomPaymentApplier&) { r.MatchPeriod = true; },
         [](PaymentApplier& t) {
             // Both charges fit in the 100. The second is refused because its paid-through date
             // falls in February, not in the March period.
             t.Payment(1, 7, "100", "100");
             t.Charge(11, 7, "D", "60", "2024-03-31");
             t.Charge(12, 7, "D", "10", "2024-02-29");
         },
         {{11, "T|1"}, {12, "Periods do not match"}},
         "4000|F",
         -6000},
        {"payment periods refuse every charge",
         [](TApplierRules& r, TCustomPaymentApplier& a) {
             r.MatchPeriod = true;
             a.PeriodMode = pmPaymentPeriod;
         },
         [](PaymentApplier& t) {
             // The payment and the charge are those that go together in the case above. Only
             // PeriodMode differs, and the charge is now refused.
             t.Payment(1, 7, "100", "100");
             t.Charge(11, 7, "D", "60", "2024-03-31");
         },
         {{11, "Periods do not match"}},
         "10000|F",
         0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the rows are written, because the cases share their keys and their log.
        Clear();
        c.rows(*this);
        auto applier = Make(TApplyMode::OneMember);
        c.rules(applier->Rules, *applier);
        ASSERT_TRUE(applier->Run());
        for (const auto& [key, expected] : c.charges) {
            SCOPED_TRACE(key);
            const QString want = QString::fromLatin1(expected);
            if (want.contains(u'|')) {
                // A paid charge, and the refusal a later payment met, when one is named.
                EXPECT_EQ(ChargeState(key), want.section(u' ', 0, 0));
                // "T|1 Already Paid" splits at its first space: the state is checked above, the
                // rest here.
                if (want.contains(u' '))
                    EXPECT_EQ(reasons_[key], want.section(u' ', 1));
            } else {
                // The exact reason matters as much as the unpaid state, since several tests could
                // refuse the same charge and only their order decides which one is named.
                EXPECT_EQ(ChargeState(key), QStringLiteral("F|0"));
                EXPECT_EQ(reasons_[key], want);
            }
        }
        EXPECT_EQ(PaymentState(1), QString::fromLatin1(c.payment));
        EXPECT_EQ(CreditCents(7), c.creditCents);
    }
}

TEST_F(PaymentApplier, ABalanceChangeIsAuditedOnThePaymentsTransaction) {
    Credit(7, "100");
    Payment(1, 7, "100", "100");
    Charge(11, 7, "D", "60");
    Charge(12, 7, "D", "60");
    Payment(2, 8, "50", "50");  // pays nothing: no balance changes, no audit row
    Charge(21, 8, "D", "0");
    // Batch 50 holds the payments of both members, so one run covers the member who pays and the
    // one who does not.
    ASSERT_TRUE(Make(TApplyMode::OneBatch)->Run());
    // 100 less 60 less 60 is -20. The two charges give one audit row from the first balance to the
    // last, not one row each.
    EXPECT_EQ(Text("select TABLE_NAME || '.' || FIELD_NAME || '|' || OLD_VALUE || '|' || NEW_VALUE from AUTO_AUDIT "
                   "where TRANSACTION_TABLE_ID = 1"),
              "MEMBER.CREDIT_BALANCE|100|-20");
    EXPECT_EQ(Count("select count(*) from AUTO_AUDIT"), 1);
}

TEST_F(PaymentApplier, ModeAllTakesTheMembersOfItsListsAndRefusesListsThePaymentsCannotMeet) {
    // A payment has its member's number and a charge ten times that, so "T|7" on charge 70 means
    // that member 7 paid its own charge.
    for (int member : {7, 8, 9}) {
        Credit(member, "10");
        Payment(member, member, "10", "10");
        Charge(member * 10, member, member == 9 ? "H" : "D", "10");
    }
    Exec("update MEMBER set MEMBER_STATUS_CODE = 'W' where MEMBER_TABLE_ID = 8");
    auto applier = Make(TApplyMode::All);
    applier->MemberStatusList = QStringList{QStringLiteral("A")};
    // Member 9 has only an "H" charge, so this list leaves it out even though its status "A" is
    // listed. A member has to meet both lists.
    applier->PayableChargeList = QStringList{QStringLiteral("D"), QStringLiteral("X")};
    ASSERT_TRUE(applier->Run());
    EXPECT_EQ(ChargeState(70), "T|7");
    EXPECT_EQ(ChargeState(80), "F|0") << "member 8 is not of a listed status";
    EXPECT_EQ(ChargeState(90), "F|0") << "member 9 has no charge of a listed code";

    // No status list is set this time, so member 8's status is no longer a reason to pass it over.
    // Its charge staying unpaid shows that the refusal came before anything was paid.
    auto employers = Make(TApplyMode::All);
    employers->PaymentEmployerList = QStringList{QStringLiteral("E1")};
    EXPECT_THROW(employers->Run(), EDuesError);
    EXPECT_EQ(ChargeState(80), "F|0");
    // The run opens its own transaction, so a run that throws must not leave one open on the
    // shared database.
    EXPECT_FALSE(database_->InTransaction());
}

TEST_F(PaymentApplier, ACreditIsLeftUnappliedFromOneTenthOfACent) {
    // The limit lies between 9 and 10 ticks: 9 is treated as used up, 10 as credit still left.
    // Zero and overdrawn credits count as applied too, as in the "-2000|T" case above.
    struct {
        TMoney credit;
        const char* applied;
    } cases[] = {{TMoney::FromTicks(9), "T"}, {TMoney::FromTicks(10), "F"}, {TMoney(), "T"}, {-TMoney::FromUnits(20), "T"}};
    for (const auto& c : cases)
        EXPECT_EQ(TCustomPaymentApplier::AppliedFlag(c.credit), QString::fromLatin1(c.applied)) << c.credit.ToDouble();
}

TEST_F(PaymentApplier, APartlyPayableChargeIsSplitAndItsHistoryWritten) {
    Credit(7, "30");
    Payment(1, 7, "30", "30");
    // The charge of 50 meets a credit of 30, so 20 must remain. Quantity 3 and flag 1024 are given
    // to show what each half of the split keeps.
    Charge(11, 7, "H", "50", "2024-03-31", 3, 1024);
    // February already has a history row, while January and March have none, so the run has to
    // handle both situations.
    Exec("insert into MEMBER_HISTORY (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, FIELD_CODE, PARAMETER_STRING) "
         "values (7, 'H', '2024-02-29', 'HIST', 'OLD')");
    auto applier = Make(TApplyMode::OneMember);
    applier->Rules.PartialChargeOK = true;
    ASSERT_TRUE(applier->Run());
    // The first charge keeps its key and stays unpaid with 50 - 30 = 20. Its flag is now 132102,
    // which is 131072 + 1024 + 6, so the 1024 it came with is still set.
    EXPECT_EQ(Text("select cast(CHARGE_AMOUNT * 100 as integer) || '|' || APPLIED || '|' || coalesce(PAYMENT_TABLE_ID, 0) "
                   "|| '|' || CONTROL_FLAG from CHARGE where CHARGE_TABLE_ID = 11"),
              "2000|F|0|132102");
    // The paid part is a new charge whose key is drawn, so it is found as the one that is not 11.
    // It has 30, quantity 1 and flag 131072 + 1024, points back to charge 11, and is dated on the
    // payment's day, not on 1 March.
    EXPECT_EQ(Text("select cast(CHARGE_AMOUNT * 100 as integer) || '|' || CHARGE_QUANTITY || '|' || CONTROL_FLAG || '|' || "
                   "PAYMENT_TABLE_ID || '|' || TRANSACTION_TABLE_ID || '|' || MASTER_CHARGE_TABLE_ID || '|' || APPLIED "
                   "|| '|' || CHARGE_DATE from CHARGE where CHARGE_TABLE_ID <> 11"),
              "3000|1|132096|1|1|11|T|10-MAR-2024");
    EXPECT_EQ(Text("select cast(PAID_AMOUNT * 100 as integer) || '|' || PAID_THRU_DATE || '|' || PAYMENT_TABLE_ID "
                   "from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'H'"),
              "3000|31-MAR-2024|1");
    // Paid through December before and through March now, the member gets one row for each of the
    // three months. The months without a row take the payment type "CA"; February's "OLD" becomes
    // "D". The inner order by puts the list in date order.
    EXPECT_EQ(Text("select list(HISTORY_DATE || '=' || PARAMETER_STRING, ' ') from (select HISTORY_DATE, PARAMETER_STRING "
                   "from MEMBER_HISTORY where MEMBER_TABLE_ID = 7 and FIELD_CODE = 'HIST' order by HISTORY_DATE)"),
              "31-JAN-2024=CA 29-FEB-2024=D 31-MAR-2024=CA");
    EXPECT_EQ(PaymentState(1), "0|T");
    // January, February and March make three, the replaced row included.
    EXPECT_EQ(applier->Counters.HistoryDone, 3);
    EXPECT_EQ(applier->Counters.PaidthruDone, 1);
}

TEST_F(PaymentApplier, OnlyTheKindsOfAPeriodMoveThePaidThroughDate) {
    Payment(1, 7, "100", "100");
    Charge(11, 7, "X", "10");
    Charge(12, 7, "D", "10");
    ASSERT_TRUE(Make(TApplyMode::OneMember)->Run());
    // Both charges are for March, yet only "D" moves from 31 December to 31 March.
    EXPECT_EQ(Text("select list(CHARGE_CODE || '=' || PAID_THRU_DATE, ' ') from (select CHARGE_CODE, PAID_THRU_DATE from "
                   "MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE in ('D', 'X') order by CHARGE_CODE)"),
              "D=31-MAR-2024 X=31-DEC-2023");
    // Without this check, an unpaid "X" charge would explain the unmoved date just as well.
    EXPECT_EQ(ChargeState(11), "T|1");
}

TEST_F(PaymentApplier, TheCreditBalancePaysOnlyWhenAPeriodOrEveryMemberIsWorked) {
    struct {
        TApplyMode mode;
        // -2 is the key a charge gets when the balance pays it. It belongs to no row of PAYMENT,
        // so code that joins charges to payments has to allow for it.
        const char* expected;
    } cases[] = {{TApplyMode::OneBatch, "F|0"}, {TApplyMode::OneMember, "F|0"}, {TApplyMode::OnePeriod, "T|-2"}, {TApplyMode::All, "T|-2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Clear();
        Credit(7, "60");
        // An applied payment of the batch puts the member in the batch and in the period.
        Payment(1, 7, "10", "0");
        Exec("update PAYMENT set APPLIED = 'T'");
        // The charge equals the balance, so a paid charge leaves exactly 0 and an unpaid one
        // leaves all 6000 cents.
        Charge(11, 7, "D", "60");
        ASSERT_TRUE(Make(c.mode)->Run());
        EXPECT_EQ(ChargeState(11), QString::fromLatin1(c.expected));
        const bool paid = c.expected[0] == 'T';
        EXPECT_EQ(CreditCents(7), paid ? 0 : 6000);
        EXPECT_EQ(Count("select count(*) from AUTO_AUDIT"), 0) << "no audit row for the placeholder";
    }
}

TEST_F(PaymentApplier, TheEditionKeepsActivityCodesAndOfficialReceipts) {
    Credit(7, "60");
    Payment(1, 7, "0", "0", 50, "2024-03-10", "F", "X");  // a zero payment that pays from the balance
    Payment(2, 7, "20", "20", 50, "2024-03-11", "F", "V");  // read as "V", pays only "X"
    Charge(11, 7, "D", "60");
    Charge(12, 7, "X", "20");
    auto applier = Make<TORVUPaymentApplier>(TApplyMode::OneMember);
    // With short payments refused, payment 1 with its credit of 0 can pay the 60 only because the
    // member's balance of 60 is counted.
    applier->Rules.ShortForChargeOK = false;
    ASSERT_TRUE(applier->Run());
    EXPECT_EQ(ChargeState(11), "T|1");
    EXPECT_EQ(ChargeState(12), "T|2");
    // Each entry is the activity code followed by the receipt flag. Transaction 1 goes from "X" to
    // "V" and gets its receipt; transaction 2 goes from "V" to "X" and stays without one.
    EXPECT_EQ(Text("select list(TRANSACTION_TABLE_ID || '=' || ACTIVITY_CODE || OFFICIAL_RECEIPT, ' ') from (select * "
                   "from MEMBER_TRANSACTION order by TRANSACTION_TABLE_ID)"),
              "1=VT 2=XF");
}

TEST_F(PaymentApplier, ThePaidInitiationChargeSetsItsPaidThroughAmounts) {
    Payment(1, 7, "100", "100");
    Charge(11, 7, "I", "40");
    // The first charge takes 40 of the 100, so 60 is left for these 70 and the charge is split.
    Charge(12, 7, "I", "70", "2024-03-31", 1, 1024);
    Exec("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT) values (11, 1, 25)");
    // The two items differ, so 3500 in the result can only come from this one, the item of the
    // charge handled last.
    Exec("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT) values (12, 1, 35)");
    auto applier = Make<TORVUPaymentApplier>(TApplyMode::OneMember);
    applier->Rules.PartialChargeOK = true;
    ASSERT_TRUE(applier->Run());
    // The second "I" charge was paid in part (60 of 100 were left): its remaining 10 and its item.
    EXPECT_EQ(Text("select cast(PAID_AMOUNT_OTHER1 * 100 as integer) || '|' || cast(PAID_AMOUNT * 100 as integer) "
                   "from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'I'"),
              "3500|1000");
}

// Fails at one member after its first writes.
class FailingApplier : public TCustomPaymentApplier {
public:
    using TCustomPaymentApplier::TCustomPaymentApplier;
    // 0 is the key of no member here, so nothing fails until a test sets it.
    int FailAt = 0;
    void ApplyMemberPayments(int MemberTableID) override {
        // The member's payments are applied first and the throw comes after. The rows are thus
        // already written in the open transaction, and the run has to take them back.
        TCustomPaymentApplier::ApplyMemberPayments(MemberTableID);
        if (MemberTableID == FailAt)
            throw EDuesError(QStringLiteral("injected"));
    }
};

TEST_F(PaymentApplier, AFailureKeepsTheFinishedMembersAndNothingOfItsMember) {
    for (int member : {7, 8, 9}) {
        Credit(member, "10");
        Payment(member, member, "10", "10");
        Charge(member * 10, member, "D", "10");
    }
    auto applier = Make<FailingApplier>(TApplyMode::All);
    applier->FailAt = 8;
    // With 1, a commit is due as soon as member 7 is finished. The last check looks for its line
    // in the log.
    applier->CommitEvery = 1;
    EXPECT_THROW(applier->Run(), EDuesError);
    EXPECT_EQ(ChargeState(70), "T|7");
    EXPECT_EQ(PaymentState(7), "0|T");
    EXPECT_EQ(CreditCents(7), 0);
    // Charge, payment and balance must all be back at their start. One of them left changed would
    // mean that a member can be stored in part.
    EXPECT_EQ(ChargeState(80), "F|0");
    EXPECT_EQ(PaymentState(8), "1000|F");
    EXPECT_EQ(CreditCents(8), 1000);
    // The exception leaves the run, so member 9 is never reached.
    EXPECT_EQ(ChargeState(90), "F|0");
    EXPECT_TRUE(log_.contains("Payment Applier, Committed"));
}

class AnsweringHost : public IPaymentApplierHost {
public:
    // The host says no until a test changes this.
    bool answer = false;
    QString asked;
    // Counts over all runs that share the host.
    int progressed = 0;
    bool ConfirmRun(const QString& question) override {
        asked = question;
        return answer;
    }
    void Progress(int, int, const QString&) override { ++progressed; }
};

TEST_F(PaymentApplier, TheRunRefusesPendingWorkABadBatchKeyAndStopsAtNo) {
    Payment(1, 7, "10", "10");
    Charge(11, 7, "D", "10");
    {
        // The scope holds an open transaction with an unsaved change. It ends without a commit, so
        // the change is gone after the block.
        TTransactionScope caller(*database_);
        TPostingStatements(*database_).Exec(QStringLiteral("update MEMBER set LAST_NAME = 'PENDING' where MEMBER_TABLE_ID = 8"));
        // The run works in its own transaction and refuses to start inside another. Had it
        // committed here, the caller's "PENDING" would have been stored with it.
        EXPECT_THROW(Make(TApplyMode::OneMember)->Run(), EDuesError);
    }
    EXPECT_EQ(Text("select LAST_NAME from MEMBER where MEMBER_TABLE_ID = 8"), "MEMBER") << "the caller's row was not committed";
    EXPECT_EQ(ChargeState(11), "F|0");

    auto bad = Make(TApplyMode::OneBatch);
    // The second character is the letter O, not a zero, so the text is no number and must be
    // refused, not cut down to 5.
    bad->TargetBatchID = QStringLiteral("5O");
    try {
        bad->Run();
        FAIL();
    } catch (const EDuesError& e) {
        EXPECT_EQ(e.Message(), "Missing or illegal batch id");
    }

    AnsweringHost host;
    auto asked = Make(TApplyMode::OneBatch);
    asked->Host = &host;
    // The question comes before any payment, so a no returns false without throwing and leaves
    // charge, payment and transaction state as they were.
    EXPECT_FALSE(asked->Run());
    EXPECT_EQ(host.asked, "Transactions from 1 member(s) may be affected.  Continue?");
    EXPECT_EQ(ChargeState(11), "F|0");
    EXPECT_EQ(PaymentState(1), "1000|F");
    EXPECT_FALSE(database_->InTransaction());
    // The same applier is run again, so a declined run must leave it ready for another start.
    host.answer = true;
    EXPECT_TRUE(asked->Run());
    EXPECT_EQ(ChargeState(11), "T|1");
    EXPECT_GE(host.progressed, 2);
}

TEST_F(PaymentApplier, NoAtTheConfirmationDrawsNoNumbersForANewPaymentBatch) {
    Credit(7, "60");
    Charge(11, 7, "D", "60");
    // A known value makes every number drawn by the run visible afterwards.
    Exec("set generator T_GEN1 to 700");
    AnsweringHost host;
    auto applier = Make<TPaymentApplier>(TApplyMode::All);
    applier->Host = &host;
    applier->Rules.CreatePaymentBatch = true;
    applier->WorkingPeriod = QDate(2024, 3, 31);
    EXPECT_FALSE(applier->Run());
    // gen_id with a step of 0 reads the generator without moving it. Generators are not rolled
    // back with a transaction, so a number drawn before the question would show here even if its
    // rows were gone.
    EXPECT_EQ(Count("select gen_id(T_GEN1, 0) from RDB$DATABASE"), 700);
    EXPECT_EQ(Count("select count(*) from TRANSACTION_BATCH"), 2);
    EXPECT_EQ(ChargeState(11), "F|0");
}

// Another workstation pays the second charge while the run is deciding on it.
class RacedApplier : public TCustomPaymentApplier {
public:
    using TCustomPaymentApplier::TCustomPaymentApplier;
    // Not owned. A test must set it before Run and keep the attachment alive until the run ends.
    SecondAttachment* other = nullptr;
    // Called after the applier has picked a charge and before it pays it. The second question,
    // about charge 12, is answered only after the other attachment has paid that charge, and the
    // answer is still yes, so the applier itself has to notice.
    bool ChargeQualifies(int, QString&, TMoney, TMoney, TMoney, TMoney) override {
        if (++asked == 2)
            other->Rows(QStringLiteral("update CHARGE set APPLIED = 'T', PAYMENT_TABLE_ID = 999 where CHARGE_TABLE_ID = 12"));
        return true;
    }
    int asked = 0;
};

TEST_F(PaymentApplier, AChargePaidAtAnotherWorkstationMeanwhileIsPaidOnce) {
    Credit(7, "100");
    Payment(1, 7, "100", "100");
    // Three equal charges put the raced one in the middle, so the test also sees that the run goes
    // on to charge 13 after it.
    Charge(11, 7, "D", "30");
    Charge(12, 7, "D", "30");
    Charge(13, 7, "D", "30");
    SecondAttachment other(db_->Path());
    auto applier = Make<RacedApplier>(TApplyMode::OneMember);
    applier->other = &other;
    ASSERT_TRUE(applier->Run());
    EXPECT_EQ(ChargeState(11), "T|1");
    EXPECT_EQ(ChargeState(12), "T|999");
    EXPECT_EQ(ChargeState(13), "T|1");
    // The other workstation's payment 999 stays on the charge, and the run logs a refusal instead
    // of failing.
    EXPECT_EQ(reasons_[12], "Already Paid");
    // Charges 11 and 13 cost 30 each, so 100 ends at 40. Counting charge 12 as well would give 10.
    EXPECT_EQ(PaymentState(1), "4000|F");
    EXPECT_EQ(CreditCents(7), 4000);
}

// Another workstation uses part of the payment's credit while the run is paying with it.
class CreditRacedApplier : public TCustomPaymentApplier {
public:
    using TCustomPaymentApplier::TCustomPaymentApplier;
    SecondAttachment* other = nullptr;
    // Member 7 is paid undisturbed. For member 8 the stored credit drops from 100 to 10 after the
    // run has begun work on its payment.
    bool ChargeQualifies(int MemberTableID, QString&, TMoney, TMoney, TMoney, TMoney) override {
        if (MemberTableID == 8)
            other->Rows(QStringLiteral("update PAYMENT set CREDIT_AMOUNT = 10 where PAYMENT_TABLE_ID = 8"));
        return true;
    }
};

TEST_F(PaymentApplier, ACreditUsedAtAnotherWorkstationMeanwhileStopsTheRunAtThatMember) {
    for (int member : {7, 8}) {
        Credit(member, "100");
        Payment(member, member, "100", "100");
        Charge(member * 10, member, "D", "30");
    }
    SecondAttachment other(db_->Path());
    auto applier = Make<CreditRacedApplier>(TApplyMode::All);
    applier->other = &other;
    try {
        applier->Run();
        // Reached only when the run ends without the expected exception.
        FAIL();
    } catch (const EDuesError& e) {
        EXPECT_TRUE(e.Message().contains("changed at another workstation")) << e.Message().toStdString();
    }
    // Member 7 was finished before the clash, so its work stays: 100 less 30 leaves 70.
    EXPECT_EQ(ChargeState(70), "T|7");
    EXPECT_EQ(PaymentState(7), "7000|F");
    EXPECT_EQ(ChargeState(80), "F|0") << "nothing of member 8 stays";
    EXPECT_EQ(PaymentState(8), "1000|F") << "the other workstation's credit stands";
    // The other workstation changed only the payment, so the balance must still be the full 100.
    EXPECT_EQ(CreditCents(8), 10000);
}

TEST_F(PaymentApplier, ANewPaymentBatchPaysFromTheBalanceAndDropsTheZeroPaymentsThatPaidNothing) {
    Credit(7, "60");
    // A balance of 5 does not pay the charge of 60, so the zero payment made for member 8 ends up
    // unused.
    Credit(8, "5");
    Charge(11, 7, "D", "60");
    Charge(21, 8, "D", "60");
    auto applier = Make<TPaymentApplier>(TApplyMode::All);
    applier->Rules.CreatePaymentBatch = true;
    applier->WorkingPeriod = QDate(2024, 3, 31);
    applier->StaffCode = QStringLiteral("TESTER");
    applier->PaymentType = QStringLiteral("CR");
    applier->ActivityCode = QStringLiteral("X");
    // Numbers drawn from here on lie above the keys this test writes itself, such as batches 50
    // and 51.
    Exec("set generator T_GEN1 to 700");
    ASSERT_TRUE(applier->Run());
    // The batch key is drawn during the run, so the batch is found by its code. A missing batch
    // would read as 0.
    const int batch = Count("select TRANSACTION_BATCH_TABLE_ID from TRANSACTION_BATCH where BATCH_CODE = 'AUTO-APPLY PAYMENTS'");
    ASSERT_NE(batch, 0);
    // The joins also prove that the payment and its transaction exist: if either were gone, no row
    // would come back.
    EXPECT_EQ(Text("select C.APPLIED || '|' || P.PAYMENT_AMOUNT || '|' || T.ACTIVITY_CODE from CHARGE C "
                   "join PAYMENT P on P.PAYMENT_TABLE_ID = C.PAYMENT_TABLE_ID "
                   "join MEMBER_TRANSACTION T on T.TRANSACTION_TABLE_ID = P.TRANSACTION_TABLE_ID where C.CHARGE_TABLE_ID = 11"),
              "T|0.00|X");  // stored as "V" by the engine (a zero "X"), read as "V", set back to "X"
    EXPECT_EQ(ChargeState(21), "F|0");
    // The unused zero payment goes together with its transaction; the two checks below look for a
    // payment or a detail row left behind without one.
    EXPECT_EQ(Count("select count(*) from MEMBER_TRANSACTION where MEMBER_TABLE_ID = 8"), 0);
    EXPECT_EQ(Count("select count(*) from PAYMENT P where not exists (select * from MEMBER_TRANSACTION T "
                    "where T.TRANSACTION_TABLE_ID = P.TRANSACTION_TABLE_ID)"),
              0);
    EXPECT_EQ(Count("select count(*) from ACTIVITY_DETAIL_VALUE D where not exists (select * from MEMBER_TRANSACTION T "
                    "where T.TRANSACTION_TABLE_ID = D.TRANSACTION_TABLE_ID)"),
              0);
    // With an empty table the check before this one would pass without proving anything.
    EXPECT_GT(Count("select count(*) from ACTIVITY_DETAIL_VALUE"), 0) << "the used transaction keeps its details";
}

}  // namespace
}  // namespace dues::test
