// The payment road driven through the engine's face by a caller without any screen or person: start
// a transaction, add a charge of three months, pay all with credit, enter the amount received, save,
// find the transaction again. It leaves the rows the payment screen's road leaves.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "support/dues/PaymentRoadRows.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "platform/data/Field.h"
#include "support/NoBDEFixture.h"

#include <QApplication>
#include <QMap>

namespace {

// Holds an engine that gets its user, date and options from callbacks instead of a screen. The
// fixed date of 15 March 2024 and the single open period keep the resulting rows the same on each
// run.
class DuesPaymentRoad : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        for (const char* sql : payment_road::kStartRows)
            Exec(QString::fromLatin1(sql));
        Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, CREDIT_BALANCE, INACTIVE_RECORD) "
             "values (7, 'KANE', 'ANNA', 0, 'F')");
        engine = std::make_unique<TCustDuesActivityDataForm>();
        // The callbacks are in place before InitializeGlobals, so that whatever it asks for is
        // answered from here.
        engine->CurrentUser = [] { return QStringLiteral("CLERK1"); };
        engine->Today = [] { return QDate(2024, 3, 15); };
        // A name missing from the map yields a null string, as QMap::value does by default.
        engine->OptionValue = [this](const QString& name) { return options.value(name); };
        engine->InitializeGlobals();
        engine->ChargeCalculator().LoadCalcDefinitions(payment_road::kCalcDefinitions);
    }
    void TearDown() override {
        // The engine goes first, while everything the base fixture set up still stands.
        engine.reset();
        NoBDEFixture::TearDown();
    }

    // The options as the road's option rows give them.
    QMap<QString, QString> options{{QStringLiteral("LastBatchID"), QStringLiteral("1")},
                                   {QStringLiteral("FirstOpenPeriod"), QStringLiteral("03/31/2024")},
                                   {QStringLiteral("LastOpenPeriod"), QStringLiteral("03/31/2024")},
                                   {QStringLiteral("PeriodTypeStr"), QStringLiteral("M")}};
    // Declared after the options its callback reads, so it is also destroyed before them.
    std::unique_ptr<TCustDuesActivityDataForm> engine;
};

TEST_F(DuesPaymentRoad, TheRoadThroughTheEngineLeavesTheRowsOfTheScreensRoad) {
    // Neither a screen nor a host is attached; the steps below rest on the engine alone.
    ASSERT_EQ(engine->PaymentScreen, nullptr);
    ASSERT_EQ(engine->Host, nullptr);
    engine->OpenBatchForWork(1);
    ASSERT_TRUE(engine->StartTransaction(7));
    // The key is kept to find the transaction again once it is saved.
    const int trans = engine->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();

    const int charge = engine->AddCharge(QStringLiteral("W"), 3);
    // Three months come to 75, that is 25 a month.
    EXPECT_EQ(engine->Balances().UnpaidTotal, TMoney::FromUnits(75));
    // The member's credit balance is 0, so allowing credit takes nothing off the 75 to be
    // received.
    engine->UseCredit({.UseCredit = true});
    engine->PayAllCharges();
    EXPECT_EQ(engine->UnpaidChargeBDS.RecordCount(), 0);
    ASSERT_TRUE(engine->PaidChargeBDS.Locate("CHARGE_TABLE_ID", charge));
    engine->SetPayment({.CheckNumber = QStringLiteral("1001"), .AmountReceived = TMoney::FromUnits(75)});
    const TPaymentBalances balances = engine->Balances();
    EXPECT_EQ(balances.AppliedAmount, TMoney::FromUnits(75));
    // 75 received less 75 applied leaves 0.
    EXPECT_EQ(balances.TransBalance, TMoney()) << "balanced";
    EXPECT_EQ(balances.NewBalance, TMoney());
    ASSERT_TRUE(engine->SaveTransaction());

    // Read by SQL from the database, so a row left only in the engine's cache would not count.
    EXPECT_EQ(payment_road::StoredRows([this](const QString& sql) { return Scalar(sql); }).join(" | ").toStdString(),
              payment_road::kRowsAfterRoad);

    // Found again, the transaction reads back from the database.
    engine->FindTransaction(trans);
    ASSERT_EQ(engine->PaidChargeBDS.RecordCount(), 1);
    EXPECT_EQ(engine->PaidChargeBDS.FieldByName("CHARGE_CODE")->AsString(), "W");
    EXPECT_EQ(engine->PaidChargeBDS.FieldByName("CHARGE_QUANTITY")->AsInteger(), 3);
    EXPECT_EQ(engine->PaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), TMoney::FromUnits(75));
    EXPECT_EQ(engine->UnpaidChargeBDS.RecordCount(), 0);
    EXPECT_EQ(engine->Balances().AmountReceived, TMoney::FromUnits(75));
    EXPECT_EQ(engine->PaymentBDS.FieldByName("CHECK_NUMBER")->AsString(), "1001");
    ASSERT_TRUE(engine->PaidThruBDS->Locate("CHARGE_CODE", QStringLiteral("W")));
    // Three months ending in May: March, April and May.
    EXPECT_EQ(engine->PaidThruBDS->FieldByName("PAID_THRU_DATE")->AsDate(), QDate(2024, 5, 31));

    EXPECT_TRUE(engine->UntoldMessages.isEmpty()) << engine->UntoldMessages.join(" | ").toStdString();
    // The list takes in hidden windows too, so one created but never shown would fail here.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "no window was made on the road";
}

}  // namespace
