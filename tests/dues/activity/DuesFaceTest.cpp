// The engine's face as a batch caller uses it: payment values entered whole or refused whole, a
// charge's quantity changed and priced again, a part of a charge paid by key, the charge template.
#include "support/dues/DuesPayFixture.h"

namespace dues::test {
namespace {

class DuesFace : public DuesPayFixture {
protected:
    void SetUp() override {
        DuesPayFixture::SetUp();
        module->Host = nullptr;
    }
    QString PaymentText(const char* name) { return module->PaymentBDS.FieldByName(name)->AsString(); }
};

TEST_F(DuesFace, PaymentValuesAreEnteredTrimmedOrRefusedWhole) {
    Open(false);
    module->SetPayment({.CheckNumber = QStringLiteral("  1001 "), .Note = QStringLiteral("March dues")});
    EXPECT_EQ(PaymentText("CHECK_NUMBER"), "1001");
    EXPECT_EQ(PaymentText("PAYMENT_NOTE"), "March dues");

    // A note longer than its 100 characters is refused with a word; the check number given with it
    // is not taken either.
    try {
        module->SetPayment({.CheckNumber = QStringLiteral("2002"), .Note = QString(101, u'x')});
        ADD_FAILURE() << "a note too long was taken";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromLocal8Bit(e.what()).contains("100")) << e.what();
    }
    EXPECT_EQ(PaymentText("CHECK_NUMBER"), "1001");
    EXPECT_EQ(PaymentText("PAYMENT_NOTE"), "March dues");
    EXPECT_FALSE(module->PaymentBDS.IsEditing());

    // An empty text clears its field.
    module->SetPayment({.Note = QString()});
    EXPECT_TRUE(module->PaymentBDS.FieldByName("PAYMENT_NOTE")->IsNull());
}

TEST_F(DuesFace, ChargesAreAddedRepricedAndPaidByKey) {
    Open(false);
    const int w = module->AddCharge(QStringLiteral("W"), 1);
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", w));
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("25"));
    module->SetChargeQuantity(w, 2);
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", w));
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("50"));
    EXPECT_EQ(module->Balances().UnpaidTotal, Money("130")) << "with the two dues charges of 40.00";

    EXPECT_FALSE(module->UnpayChargeByKey(w)) << "not paid yet";
    ASSERT_TRUE(module->PayChargeByKey(w));
    EXPECT_EQ(module->Balances().AppliedAmount, Money("50"));
    EXPECT_FALSE(module->PayChargeByKey(w)) << "paid already";
    ASSERT_TRUE(module->UnpayChargeByKey(w));
    EXPECT_EQ(module->Balances().AppliedAmount, TMoney());

    // An unknown code makes no row.
    const int rows = module->UnpaidChargeBDS.RecordCount();
    EXPECT_ANY_THROW(module->AddCharge(QStringLiteral("ZZ"), 1));
    EXPECT_EQ(module->UnpaidChargeBDS.RecordCount(), rows);
    EXPECT_FALSE(module->UnpaidChargeBDS.IsEditing());
}

// Keys come from the tables' generators in every mode: a random key that was only tested could be
// taken by another workstation before the save, and would stand in the way of a later generator value.
TEST_F(DuesFace, NewRowsTakeTheNextValuesOfTheirTablesGeneratorsOutsideTheNormalisedModeToo) {
    ASSERT_FALSE(module->NormalisesCumulativeCharges());
    const char* generators[] = {"TRANSACTION_TABLE_ID", "PAYMENT_TABLE_ID", "CHARGE_TABLE_ID"};
    for (const char* generator : generators)
        Exec(QStringLiteral("set generator %1 to 70000").arg(QLatin1String(generator)));
    Open(false);
    const int charge = module->AddCharge(QStringLiteral("W"), 1);
    const struct {
        const char* generator;
        int key;
    } cases[] = {{"TRANSACTION_TABLE_ID", module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger()},
                 {"PAYMENT_TABLE_ID", module->PaymentBDS.FieldByName("PAYMENT_TABLE_ID")->AsInteger()},
                 {"CHARGE_TABLE_ID", charge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.generator);
        EXPECT_EQ(c.key, 70001);
        EXPECT_EQ(Scalar(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(QLatin1String(c.generator))).toInt(),
                  70001);
    }
}

// A discontinuous code's charge may be given a later period than the next one: the member's charged-
// through date follows it.
TEST_F(DuesFace, AChargeOfAPeriodTypeTakesTheGivenPeriod) {
    Open(false);
    const int next = module->AddCharge(QStringLiteral("DI"), 1);
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", next));
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("PAID_THRU_DATE")->AsDate(), QDate(2024, 3, 31));
    const int june = module->AddCharge(QStringLiteral("DI"), 1, QDate(2024, 6, 30));
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", june));
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("PAID_THRU_DATE")->AsDate(), QDate(2024, 6, 30));
    EXPECT_FALSE(module->UnpaidChargeBDS.IsEditing());
    ASSERT_TRUE(module->PaidThruBDS->Locate("CHARGE_CODE", QStringLiteral("DI")));
    EXPECT_EQ(module->PaidThruBDS->FieldByName("CHARGE_THRU_DATE")->AsDate(), QDate(2024, 6, 30));
}

TEST_F(DuesFace, APartOfAChargeIsPaidByKey) {
    AddSplitCharge301();
    Open(false);
    module->SplitCharge(301, Money("30"));
    EXPECT_EQ(module->Balances().AppliedAmount, Money("30"));
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 301));
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("70"));
    EXPECT_THROW(module->SplitCharge(999, Money("10")), EDuesError);
}

// The charge template applied without a screen: its charge made and paid; applied again, the earlier
// one is unpaid and removed first, so one paid charge of the code stays.
TEST_F(DuesFace, TheChargeTemplateIsAppliedWithoutAScreen) {
    Open(false);
    module->OpenTemplateFile();
    TClientDataSet& templ = module->TemplateCDS;
    templ.Append();
    templ.FieldByName("CHARGE_CODE")->SetAsString("W");
    templ.FieldByName("ToPayQuantity")->SetAsInteger(2);
    templ.Post();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const std::optional<std::vector<int>> made = module->ApplyChargeTemplate();
        ASSERT_TRUE(made);
        ASSERT_EQ(made->size(), 1u);
        EXPECT_EQ(module->PaidChargeBDS.RecordCount(), 1);
        ASSERT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", made->front()));
        EXPECT_EQ(module->PaidChargeBDS.FieldByName("CHARGE_QUANTITY")->AsInteger(), 2);
        EXPECT_EQ(module->Balances().AppliedAmount, Money("50"));
    }
    EXPECT_TRUE(module->UntoldMessages.isEmpty()) << module->UntoldMessages.join(" | ").toStdString();
}

}  // namespace
}  // namespace dues::test
