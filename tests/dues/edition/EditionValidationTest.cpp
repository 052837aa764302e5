// The edition's save checks: official receipts from the IO codes of the paid items, the limit of local
// charge types, the card number of reported transactions, the dues a reinstatement needs, the
// effective date of "FP" members, and the payment type the second layer requires.
#include "support/dues/DuesEditionFixture.h"

#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "framework/genutil/GenUtilReceiptCheck.h"

#include <functional>

namespace dues::test {
namespace {

using EditionValidation = DuesEditionFixture;

// One row of the receipt test: the first fields set up the payment, while official, ioCount and
// luCount are what IsOfficialReceipt must answer for it.
struct ReceiptCase {
    const char* name;
    const char* ioAmount;  // the IO charge (items "1" and "3")
    bool withLocal;        // and a local charge (an item without IO code)
    bool replacement;
    bool official;
    int ioCount, luCount;
};

// The counts follow the IO codes and not the outcome: charge 130 has two items with receipt codes,
// so ioCount stays 2 even where the negative amount or the replacement status makes the receipt
// unofficial. The local charge adds its one item to luCount.
const ReceiptCase kReceiptCases[] = {
    {"IO codes 1 and 3 and a local code", "30", true, false, true, 2, 1},
    {"a negative IO charge", "-30", false, false, false, 2, 0},
    {"a replacement", "30", true, true, false, 2, 1},
};

class EditionReceipts : public DuesEditionFixture, public ::testing::WithParamInterface<ReceiptCase> {};

TEST_P(EditionReceipts, CountTheIOCodesOfThePaidItems) {
    const ReceiptCase& c = GetParam();
    AddUnpaid(130, "IA", nullptr, 1, c.ioAmount);
    AddItems(130, "IA", {{1, "10"}, {2, "20"}});
    if (c.withLocal) {
        AddUnpaid(131, "LA", nullptr, 1, "5");
        AddItems(131, "LA", {{1, "5"}});
    }
    // A negative payment is a refund: the period's dues are voided.
    Exec("update MEMBER_TRANSACTION set VOIDED = 'T' where TRANSACTION_TABLE_ID = 500");
    // The rows go into the database first, so the charges exist by the time the transaction is
    // opened and PayId looks for them.
    Open();
    if (c.replacement) {
        // The dataset must be in edit state before a field is set, and Post puts the change into
        // the record. It happens before the checks below, which have to see the replacement
        // status.
        TCustDuesActivityDataForm::VerifyEdit(module->TransactionBDS);
        module->TransactionBDS.FieldByName("STATUS")->SetAsInteger(0x4000);
        module->TransactionBDS.Post();
    }
    // Fatal on failure, since without the paid charges there would be no items to count.
    ASSERT_TRUE(PayId(130));
    if (c.withLocal)
        ASSERT_TRUE(PayId(131));
    // All three are filled by the call; negative is needed for the signature but not compared.
    int io = 0, lu = 0;
    bool negative = false;
    // The decision is tested twice: here as the direct answer, then through ValidateTransaction,
    // which must write the same result to OFFICIAL_RECEIPT as 'T' or 'F'.
    EXPECT_EQ(Edition().IsOfficialReceipt(io, lu, negative), c.official) << c.name;
    EXPECT_EQ(io, c.ioCount) << c.name;
    EXPECT_EQ(lu, c.luCount) << c.name;
    ASSERT_TRUE(module->ValidateTransaction()) << c.name;
    EXPECT_EQ(module->TransactionBDS.FieldByName("OFFICIAL_RECEIPT")->AsString(),
              c.official ? QStringLiteral("T") : QStringLiteral("F"))
        << c.name;
}

// Runs the test once for each row; GoogleTest reports a parameterised suite that is never
// instantiated as a failure.
INSTANTIATE_TEST_SUITE_P(Receipts, EditionReceipts, ::testing::ValuesIn(kReceiptCases));

// Goes on to a real save and reads the flag from the table, where the test above looks only at the
// record in memory. The 30 received equals the charge, items 10 + 20.
TEST_F(EditionValidation, ASavedOfficialReceiptIsStoredAsOne) {
    AddUnpaid(130, "IA", nullptr, 1, "30");
    AddItems(130, "IA", {{1, "10"}, {2, "20"}});
    Open();
    ASSERT_TRUE(PayId(130));
    module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("30")});
    ASSERT_TRUE(module->SaveTransaction());
    // Transaction 500 was there before the test, so leaving it out selects the newly saved one.
    EXPECT_EQ(Scalar("select OFFICIAL_RECEIPT from MEMBER_TRANSACTION where MEMBER_TABLE_ID = 7 and "
                     "TRANSACTION_TABLE_ID <> 500").toString(),
              QStringLiteral("T"));
}

// Pays one charge of each of `types` local charge types (items without a receipt IO code).
void PayLocalChargeTypes(DuesEditionFixture& f, int types, const std::function<void(const QString&)>& exec,
                         const std::function<void()>& open, const std::function<bool(int)>& pay) {
    // Type i gets code L0, L1 and so on, IO code LOC0, LOC1 and so on, and charge 140 + i. Six
    // types therefore use charges 140 to 145, and seven reach 146.
    for (int i = 0; i < types; ++i) {
        const QString code = QStringLiteral("L%1").arg(i);
        exec(QStringLiteral("insert into CHARGE_TYPE (CHARGE_CODE, PRIORITY, ACTIVE_CHARGE) values ('%1', 30, 'T')").arg(code));
        // QString::arg fills the lowest-numbered placeholder left, so the order of the arg calls
        // matters: first the code, then the number of the IO code.
        exec(QStringLiteral("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, IO_CODE) values ('%1', 1, 'LOC%2')")
                 .arg(code).arg(i));
        exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
                            "CHARGE_AMOUNT, APPLIED, CONTROL_FLAG) values (%1, 7, '%2', '2024-03-01', 1, 1, 'F', 0)")
                 .arg(140 + i).arg(code));
        exec(QStringLiteral("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, CHARGE_CODE) "
                            "values (%1, 1, 1, 7, '%2')").arg(140 + i).arg(code));
    }
    (void)f;
    // Opened only after all charges are inserted, then each is paid by its id.
    open();
    // A failed ASSERT leaves only this helper, and the calling test then continues with its own
    // checks.
    for (int i = 0; i < types; ++i)
        ASSERT_TRUE(pay(140 + i));
}

// The same open transaction is validated twice, and only the setting changes in between, so the
// text in SNAP_ATL must come from the switch.
TEST_F(EditionValidation, TheCheckTextIsWrittenOnceUnderATLSecurity) {
    AddUnpaid(130, "IA", nullptr, 1, "30");
    AddItems(130, "IA", {{1, "10"}, {2, "20"}});
    Open();
    ASSERT_TRUE(PayId(130));
    ASSERT_TRUE(module->ValidateTransaction());
    EXPECT_TRUE(module->TransactionBDS.FieldByName("SNAP_ATL")->AsString().isEmpty());  // the setting is off
    Edition().AtlSecurityOn = [] { return true; };
    ASSERT_TRUE(module->ValidateTransaction());
    const QString key = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsString();
    // The expected text is recomputed from the values of this transaction, whose key is passed
    // both as a number and as text.
    EXPECT_EQ(module->TransactionBDS.FieldByName("SNAP_ATL")->AsString(),
              ComputeSnapAtl(key.toInt(), 0, QStringLiteral("ANNA"), TMoney(), QDate(), QDate(2024, 3, 15), QStringLiteral("X"),
                             QString(), 0, key, true));
    // Two empty texts would also be equal, so the comparison above needs this check to show that
    // something was written.
    EXPECT_FALSE(module->TransactionBDS.FieldByName("SNAP_ATL")->AsString().isEmpty());
}

// Together with the next test this fixes the limit from both sides: six types are the last number
// accepted, seven the first refused.
TEST_F(EditionValidation, SixLocalChargeTypesPass) {
    PayLocalChargeTypes(*this, 6, [this](const QString& sql) { Exec(sql); }, [this] { Open(); },
                        [this](int id) { return PayId(id); });
    EXPECT_TRUE(module->ValidateTransaction());
}

TEST_F(EditionValidation, SevenLocalChargeTypesAreRefused) {
    PayLocalChargeTypes(*this, 7, [this](const QString& sql) { Exec(sql); }, [this] { Open(); },
                        [this](int id) { return PayId(id); });
    try {
        // The refusal arrives as an EDuesError and not as a false result. If nothing is thrown,
        // the next line fails the test.
        module->ValidateTransaction();
        ADD_FAILURE() << "seven local types accepted";
    } catch (const EDuesError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("No more than 6 types of Local Charges may be paid in one transaction."));
    }
}

TEST_F(EditionValidation, AReportedTransactionNeedsACardNumber) {
    // Cleared before Open, so the member is loaded without a card number.
    Exec("update MEMBER set CARD_NUMBER = NULL where MEMBER_TABLE_ID = 7");
    AddUnpaid(120, "OT", nullptr, 1, "10");
    Open();
    ASSERT_TRUE(PayId(120));
    EXPECT_TRUE(module->ValidateTransaction());  // nothing reported
    // Only the activity changes here; the same payment, accepted a moment ago, is now refused
    // because it is reported.
    SetActivity(QStringLiteral("X"), QStringLiteral("PAY"));
    try {
        module->ValidateTransaction();
        ADD_FAILURE() << "saved without a card number";
    } catch (const EDuesError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("This member does not have a card number.")));
    }
}

class EditionReinstatement : public DuesEditionFixture {
protected:
    // A reinstatement in batch period May 2024 of the member paid through `paidThru`.
    void OpenReinstatement(const char* paidThru) {
        // The batch period, the only open period and today's date below all lie in May 2024, so
        // May is the current period however it is found.
        Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
             "values (3, 'B3', '2024-05-31', 'F')");
        options[QStringLiteral("FirstOpenPeriod")] = QStringLiteral("05/2024");
        options[QStringLiteral("LastOpenPeriod")] = QStringLiteral("05/2024");
        module->Today = [] { return QDate(2024, 5, 15); };
        Exec(QStringLiteral("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '%1' where MEMBER_TABLE_ID = 7 and "
                            "CHARGE_CODE = 'D'").arg(QString::fromLatin1(paidThru)));
        // The payment is for "OT" and not for dues, so the paid-through date set above is the one
        // the rule judges.
        AddUnpaid(120, "OT", nullptr, 1, "10");
        // These steps stand in for the fixture's Open, because the transaction has to be created
        // in batch 3. The activity is set before the charge is paid; validation is left to the
        // test.
        module->PaymentScreen = &screen;
        module->OpenBatch(3, false);
        ASSERT_TRUE(module->CreateATransaction(7));
        SetActivity(QStringLiteral("R"));
        ASSERT_TRUE(PayId(120));
    }
};

// The boundary that still passes: from March to May is 5 - 3 = 2 months.
TEST_F(EditionReinstatement, DuesThroughMarchAreWithinTwoMonthsOfMay) {
    OpenReinstatement("2024-03-31");
    EXPECT_TRUE(module->ValidateTransaction());
}

// One month earlier gives 5 - 2 = 3 months and is refused. The message names March 2024, the
// earliest month that would do, which is May less two.
TEST_F(EditionReinstatement, DuesThroughFebruaryAreRefused) {
    OpenReinstatement("2024-02-29");
    try {
        module->ValidateTransaction();
        ADD_FAILURE() << "reinstated with dues through February";
    } catch (const EDuesError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Reinstatement Activity requires that dues must be paid up to within two months of "
                                 "\"current period\" (May 2024).  Please add dues which will pay this member at least "
                                 "through March 2024, or cancel the payment."));
    }
}

class EditionFPEffectiveDate : public DuesEditionFixture {
protected:
    // An "FP" member pays three months of dues (January to March); the paid-through date before the
    // transaction is `prior`.
    void PayThreeMonths(const QDate& prior, qint32 status) {
        Exec("update MEMBER set MEMBER_TYPE_CODE = 'FP' where MEMBER_TABLE_ID = 7");
        // Quantity 3 through 31 March covers January, February and March, at 40 a month.
        AddUnpaid(150, "D", "2024-03-31", 3, "120");
        Open();
        TCustDuesActivityDataForm::VerifyEdit(module->TransactionBDS);
        // The starting status is posted before paying, so a test can begin with chosen bits and
        // see what validation makes of them.
        module->TransactionBDS.FieldByName("STATUS")->SetAsInteger(status);
        module->TransactionBDS.Post();
        ASSERT_TRUE(PayId(150));
        // Overrides the prior date after the charge is paid and just before validation, which
        // compares it with the dues paid.
        Edition().FPaidThruPriorToThisTransaction = prior;
        ASSERT_TRUE(module->ValidateTransaction());
    }
    bool DuesOffPaidThruBit() {
        return IsFlagSet(FlagValue(module->TransactionBDS.FieldByName("STATUS")), TransStatus::DuesOffPaidThru);
    }
};

// From 31 December to 31 March the paid-through date moves three months, as many as were paid, so
// the effective date stays at 31 March and DuesOffPaidThru is clear.
TEST_F(EditionFPEffectiveDate, ThreePeriodsMovedKeepTheBatchPeriod) {
    PayThreeMonths(QDate(2023, 12, 31), 0x80000);
    EXPECT_EQ(module->TransactionBDS.FieldByName("EFFECTIVE_DATE")->AsDate(), QDate(2024, 3, 31));
    EXPECT_FALSE(DuesOffPaidThruBit());
}

// From 31 October to 31 March is five months, but only three are paid. Counted from the old date
// they cover November, December and January, hence 31 January. The status starts at 0, so
// validation itself set the bit.
TEST_F(EditionFPEffectiveDate, FivePeriodsMovedStartTheThreeAtThePaidThrough) {
    PayThreeMonths(QDate(2023, 10, 31), 0);
    EXPECT_EQ(module->TransactionBDS.FieldByName("EFFECTIVE_DATE")->AsDate(), QDate(2024, 1, 31));
    EXPECT_TRUE(DuesOffPaidThruBit());
}

TEST_F(EditionValidation, ANegativePaymentIsMarked) {
    // As in the receipt test, the period's dues are voided first because a negative payment is a
    // refund.
    Exec("update MEMBER_TRANSACTION set VOIDED = 'T' where TRANSACTION_TABLE_ID = 500");
    AddUnpaid(120, "OT", nullptr, 1, "-15");
    Open();
    ASSERT_TRUE(PayId(120));
    ASSERT_TRUE(module->ValidateTransaction());
    EXPECT_TRUE(IsFlagSet(FlagValue(module->TransactionBDS.FieldByName("STATUS")), TransStatus::NegativePayment));
}

// The payment screen with its payment-type lookup on view.
class ScreenWithPaymentType : public FakePaymentScreen {
public:
    // Reports the lookup as available, so validation can send the user to it; the counter shows
    // how often it did.
    bool PaymentTypeLookupAvailable() const override { return true; }
    void FocusPaymentType() override { ++focused; }
    int focused = 0;
};

TEST_F(EditionValidation, TheSecondLayerRequiresAPaymentType) {
    ScreenWithPaymentType typed;
    Open();
    module->PaymentScreen = &typed;
    // No payment type is given. This refusal is a false result with a message and the focus moved,
    // unlike the rules above that throw.
    module->SetPayment(TPaymentEntry{.AmountReceived = Money("10")});
    EXPECT_FALSE(module->ValidateTransaction());
    EXPECT_EQ(typed.focused, 1);
    // Fatal, because last() must not be called on an empty list.
    ASSERT_FALSE(module->UntoldMessages.isEmpty());
    EXPECT_EQ(module->UntoldMessages.last(), QStringLiteral("Payment type is required."));
    // The type alone is enough to pass, even though this entry leaves out the amount.
    module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C")});
    EXPECT_TRUE(module->ValidateTransaction());
    // The screen is a local of this test and is destroyed when it ends, while the module belongs
    // to the fixture and lives longer; the pointer must not outlast its target.
    module->PaymentScreen = nullptr;
}

}  // namespace
}  // namespace dues::test
