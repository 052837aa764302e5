// Removing unpaid charges (this transaction's or all of a code, old dues charges), closing a split
// remainder, the charge template and the convenience fee.
#include "support/dues/DuesPayFixture.h"
#include "dues/records/DuesFlags.h"

namespace dues::test {
namespace {

class DuesChargeRemoval : public DuesPayFixture {
protected:
    TClientDataSet& Unpaid() { return module->UnpaidChargeBDS; }
    // Charges made during a test get keys that it cannot know beforehand; comparing this key tells
    // them from the fixture's own.
    int TransKey() { return module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger(); }
    // The unpaid charges as "code:amount" (ids for the fixture's own), in list order.
    std::string UnpaidList() {
        // Gives texts such as "101 D:40.00, new W:25.00". The walk leaves the list at its end, so
        // a test has to locate a charge again before calling something that works on the current
        // row.
        QStringList out;
        for (Unpaid().First(); !Unpaid().Eof(); Unpaid().Next()) {
            const bool mine = Unpaid().FieldByName("TRANSACTION_TABLE_ID")->AsInteger() == TransKey();
            out << (mine ? QStringLiteral("new ") : Unpaid().FieldByName("CHARGE_TABLE_ID")->AsString() + u' ') +
                       Unpaid().FieldByName("CHARGE_CODE")->AsString() + u':' +
                       Unpaid().FieldByName("CHARGE_AMOUNT")->AsCurrency().ToString();
        }
        return out.join(", ").toStdString();
    }
    // Reads how far the code has been charged, which runs ahead of how far it has been paid. "-"
    // means that the code has no row.
    std::string ChargeThru(const char* code) {
        TClientDataSet& rows = *module->PaidThruBDS;
        if (!rows.Locate("CHARGE_CODE", QString::fromLatin1(code)))
            return "-";
        return rows.FieldByName("CHARGE_THRU_DATE")->AsDate().toString(Qt::ISODate).toStdString();
    }
};

TEST_F(DuesChargeRemoval, DeleteUnpaidChargesTakesThisTransactionsOnlyUnlessAllAndPassesOverRefusals) {
    // Earlier transactions left W charges for January (may not be deleted) and February.
    Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2023-12-31' where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'W'");
    // The 4 in the last argument is the flag that protects this charge; 220 below has none and can
    // go.
    AddUnpaid(221, "W", "2024-01-31", 1, "25", 4);
    AddUnpaid(220, "W", "2024-02-29", 1, "25");
    Open();
    module->SimplyMakeACharge("W", 1);
    module->SimplyMakeACharge("W", 1);
    // W is paid through December, charges 221 and 220 take January and February, and the two new
    // ones take March and April.
    ASSERT_EQ(ChargeThru("W"), "2024-04-30");

    // With false only the two charges of this transaction go, which brings the date back from
    // April to February.
    module->DeleteUnpaidCharges("W", false);
    EXPECT_EQ(UnpaidList(), "101 D:40.00, 102 D:40.00, 221 W:25.00, 220 W:25.00");
    EXPECT_EQ(ChargeThru("W"), "2024-02-29") << "each deletion took its months off the charged-through date";

    // With true the February charge of the earlier transaction goes as well. The refusal for 221
    // is logged and not thrown, and since January stays charged the date stops there.
    module->DeleteUnpaidCharges("W", true);
    EXPECT_EQ(UnpaidList(), "101 D:40.00, 102 D:40.00, 221 W:25.00") << "the protected charge stays, the walk goes on";
    EXPECT_TRUE(log.join(' ').contains("Unpaid charge W kept: This charge cannot be deleted"));
    EXPECT_EQ(ChargeThru("W"), "2024-01-31");
}

TEST_F(DuesChargeRemoval, DeleteOutstandingDuesChargesKeepsProtectedOnesAndTellsTheChooser) {
    struct Case {
        bool protectJanuary, deleteAll, chooserVisible;
        const char* left;
        bool notice;
    };
    // The W charge is left in each case, as only dues charges are meant. In the first two cases
    // January is protected and February goes. The notice depends on the chooser being visible, not
    // on what was deleted.
    const Case cases[] = {
        {true, false, true, "101 D:40.00, new W:25.00", true},
        {true, false, false, "101 D:40.00, new W:25.00", false},
        {false, true, true, "new W:25.00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        TDialogTestHook::Reset();
        // Written in each round, because the flag from the round before is still stored.
        Exec(QStringLiteral("update CHARGE set CONTROL_FLAG = %1 where CHARGE_TABLE_ID = 101").arg(c.protectJanuary ? 4 : 0));
        Open();
        module->SimplyMakeACharge("W", 1);
        // The function refers to the loop's case, so it must not be called after its round; the
        // next round and the part after the loop install a new one.
        module->ActivityChooserVisible = [&] { return c.chooserVisible; };
        if (c.notice)
            TDialogTestHook::Push(mrOk);
        module->DeleteOutstandingDuesCharges(c.deleteAll);
        EXPECT_EQ(UnpaidList(), c.left);
        // An ASSERT, since the text of the first dialog is read right after it.
        ASSERT_EQ(TDialogTestHook::Shown().size(), c.notice ? 1u : 0u);
        if (c.notice)
            EXPECT_EQ(TDialogTestHook::Shown()[0].text.toStdString(),
                      "Some prior unpaid dues charges were deleted.\rIf you want to keep the past charges, please select "
                      "Payment activity and pay them.");
        // The deletions exist only in the cache. Taking them back leaves no unsaved changes for
        // the next round's Open.
        module->RevertCachedChanges();
    }
    // Nothing to delete: no notice.
    TDialogTestHook::Reset();
    // With both charges protected nothing is deleted, and then even a visible chooser brings no
    // notice.
    Exec("update CHARGE set CONTROL_FLAG = 4 where CHARGE_TABLE_ID in (101, 102)");
    Open();
    module->ActivityChooserVisible = [] { return true; };
    module->DeleteOutstandingDuesCharges(false);
    EXPECT_EQ(UnpaidList(), "101 D:40.00, 102 D:40.00");
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

class DuesSplitRemainder : public DuesChargeRemoval {
protected:
    void SetUp() override {
        DuesChargeRemoval::SetUp();
        // Charge 301 has two items, 60.00 and 40.00, and the tests below work on their sum of
        // 100.00.
        AddSplitCharge301();
    }
    // Looks among the unpaid charges first and then among the paid ones, so the text also tells
    // where the charge is now; "-" means in neither.
    std::string Charge301() {
        TClientDataSet* list = &module->UnpaidChargeBDS;
        if (!list->Locate("CHARGE_TABLE_ID", 301)) {
            list = &module->PaidChargeBDS;
            if (!list->Locate("CHARGE_TABLE_ID", 301))
                return "-";
        }
        TClientDataSet items;
        // A clone has its own index, range and position, so walking the items does not disturb the
        // module's dataset.
        items.CloneCursor(module->AllChargeItemsBDS);
        items.SetIndexFieldNames("CHARGE_TABLE_ID;ITEM_NUMBER");
        // The range sets only the first index field, so it takes in the items of 301 in the order
        // of their numbers.
        items.SetRange({301}, {301});
        QStringList amounts;
        for (items.First(); !items.Eof(); items.Next())
            amounts << items.FieldByName("ITEM_AMOUNT")->AsCurrency().ToString();
        return QStringLiteral("%1 %2 flag %3 items %4")
            .arg(list == &module->UnpaidChargeBDS ? "unpaid" : "paid", list->FieldByName("CHARGE_AMOUNT")->AsCurrency().ToString())
            .arg(list->FieldByName("CONTROL_FLAG")->AsInteger())
            .arg(amounts.join(' '))
            .toStdString();
    }
    void SetAmount301(const char* amount) {
        ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 301));
        // The flag is set just for this edit and put back afterwards, because the tests expect to
        // find it false after the module's own work.
        module->ProgrammerEdit = true;
        Unpaid().Edit();
        Unpaid().FieldByName("CHARGE_AMOUNT")->SetAsCurrency(Money(amount));
        Unpaid().Post();
        module->ProgrammerEdit = false;
    }
};

TEST_F(DuesSplitRemainder, ARemainderIsClosedOnlyWhenItDiffersFromTheUnitCostByMoreThanNineTenthsOfACent) {
    // The unit cost is the amount that the remainder is measured against.
    Exec("update CHARGE set CHARGE_UNIT_COST = 100 where CHARGE_TABLE_ID = 301");
    Open();
    SetAmount301("99.992");
    // 100 less 99.992 is 0.008, not more than 0.009, so neither the charge nor its items change.
    // The text shows 99.99 because it has two decimals.
    module->RemoveRemainderofSplitCharge(true);
    EXPECT_EQ(Charge301(), "unpaid 99.99 flag 1024 items 60.00 40.00") << "within 0.009: left alone";

    SetAmount301("99.99");
    // Now the difference is 0.01 and the remainder is closed: the charge and both items go to
    // zero. With false it stays in the unpaid list, while true in the next test pays it as well.
    module->RemoveRemainderofSplitCharge(false);
    EXPECT_EQ(Charge301(), "unpaid 0.00 flag 1024 items 0.00 0.00");
    EXPECT_FALSE(module->ProgrammerEdit);
}

TEST_F(DuesSplitRemainder, TheRemainderOfASplitIsClosedAndPaidForGood) {
    Open();
    ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 301));
    // Splitting 40 off 100 leaves 60. The 40 comes out of the first item, which drops from 60 to
    // 20, and the second keeps its 40.
    module->CreateSplitCharge(Money("40"));
    ASSERT_EQ(Charge301(), "unpaid 60.00 flag 1030 items 20.00 40.00");
    // RemoveRemainderofSplitCharge is not told which charge to take, so the list is put on 301
    // again first.
    ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 301));
    module->RemoveRemainderofSplitCharge(true);
    EXPECT_EQ(Charge301(), "paid 0.00 flag 1031 items 0.00 0.00") << "it may not be unpaid";
    // The paid charges come to the 40 that was split off; the closed remainder adds nothing to
    // them.
    EXPECT_EQ(TCustDuesActivityDataForm::GetChargeAmount(module->PaidChargeBDS), Money("40"));
    EXPECT_FALSE(module->ProgrammerEdit);
    EXPECT_EQ(module->SavePointDepth(), 0);
}

// A module whose money-charge rule refuses once asked to: a payment failing after the remainder was
// zeroed.
class TRefusingMoneyModule : public TCustDuesActivityDataForm {
public:
    bool Refuse = false;
    // Does nothing until Refuse is set, and then fails only when a charge is being paid.
    void ApplyMoneyCharge(bool paid, const QString&, TMoney) override {
        if (paid && Refuse)
            throw EDuesError(QStringLiteral("refused"));
    }
};

TEST_F(DuesSplitRemainder, ARemainderWhosePaymentFailsIsLeftAsItWas) {
    module.reset();
    auto refusing = std::make_unique<TRefusingMoneyModule>();
    // The reference stays valid after the move, since only the ownership changes hands. It is
    // needed to reach Refuse, which the fixture's module pointer does not offer.
    TRefusingMoneyModule& m = *refusing;
    module = std::move(refusing);
    // The new module starts without the fixture's settings, so user, role, date and options are
    // supplied again before InitializeGlobals, and the calculator definition for the split charge
    // is loaded before Open.
    module->CurrentUser = [] { return QStringLiteral("CASHIER"); };
    module->CurrentRole = [] { return QStringLiteral("CASHIER"); };
    module->Today = [] { return QDate(2024, 3, 15); };
    module->OptionValue = [this](const QString& name) { return options.value(name); };
    module->InitializeGlobals();
    module->ChargeCalculator().LoadCalcDefinitions(R"({ "Format": "OstrivoCalcDefinitions", "Version": 1,
        "Components": [ { "Class": "TtvnConstantCalc", "Name": "SplitCalc", "ConstantValue": "0.00" } ] })");
    Open();
    ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 301));
    module->CreateSplitCharge(Money("40"));
    // Switched on only after the split, so that the split goes through and the refusal hits the
    // payment of the remainder.
    m.Refuse = true;
    ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 301));
    EXPECT_THROW(module->RemoveRemainderofSplitCharge(true), EDuesError);
    // The amounts had already been set to zero when the payment failed, so charge and items must
    // both be restored. The edit flag and the save points have to be put back on this path too.
    EXPECT_EQ(Charge301(), "unpaid 60.00 flag 1030 items 20.00 40.00") << "not zeroed and left unpaid";
    EXPECT_FALSE(module->ProgrammerEdit);
    EXPECT_EQ(module->SavePointDepth(), 0);
}

TEST_F(DuesChargeRemoval, TheTemplateHoldsTheUnpaidChargesAndRefusesAZeroQuantityAfterEmptying) {
    Open();
    module->OpenTemplateFile();
    QStringList fields;
    for (int i = 0; i < module->TemplateCDS.FieldCount(); ++i)
        fields << module->TemplateCDS.Fields()[i]->FieldName();
    // The names are compared in order, so adding or moving a template field changes this text.
    EXPECT_EQ(fields.join(',').toStdString(), "CHARGE_CODE,ToPayQuantity,Gross,Hours,Rate,UnitCost,NewPaidThruDate");

    module->SimplyMakeACharge("W", 2);
    // Saving the template walks the unpaid list; a position in its middle shows whether it is
    // restored afterwards.
    ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 102));
    module->SaveChargeTemplate();
    // Lists code, quantity, new paid-through date and whether Gross is empty, in the order of the
    // template.
    auto rows = [&] {
        QStringList out;
        TClientDataSet& t = module->TemplateCDS;
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName("CHARGE_CODE")->AsString() + u':' + t.FieldByName("ToPayQuantity")->AsString() + u':' +
                       t.FieldByName("NewPaidThruDate")->AsDate().toString(Qt::ISODate) + u':' +
                       (t.FieldByName("Gross")->IsNull() ? QStringLiteral("no gross") : QStringLiteral("gross"));
        return out.join(", ").toStdString();
    };
    // The two dues charges give a row each, while the W charge for two months gives one row with
    // quantity 2 and the date of its last month.
    EXPECT_EQ(rows(), "D:1:2024-01-31:no gross, D:1:2024-02-29:no gross, W:2:2024-04-30:no gross");
    EXPECT_EQ(Unpaid().FieldByName("CHARGE_TABLE_ID")->AsInteger(), 102) << "the list is back where it was";
    module->TemplateCDS.First();
    // An unknown unit cost has to stay null in the template and not turn into 0.
    EXPECT_EQ(module->TemplateCDS.FieldByName("UnitCost")->IsNull(), true) << "the stored charge has no unit cost";

    // A charge of quantity 0 is refused, and the earlier template stays as it was.
    module->ProgrammerEdit = true;
    ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 101));
    Unpaid().Edit();
    // Charge 101 stands before 102 in the list, so the refusal comes up while the list is away
    // from the row it started on; the position is checked again below.
    Unpaid().FieldByName("CHARGE_QUANTITY")->SetAsInteger(0);
    Unpaid().Post();
    module->ProgrammerEdit = false;
    ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 102));
    try {
        module->SaveChargeTemplate();
        ADD_FAILURE() << "a zero quantity was taken";
    } catch (const EDuesError& e) {
        EXPECT_EQ(e.Message().toStdString(), "The template can not include a charge quantity of 0");
    }
    // The filter hides rows without a quantity. It is taken off so that a leftover row of the
    // refused save would show up here.
    module->TemplateCDS.SetFiltered(false);
    EXPECT_EQ(rows(), "D:1:2024-01-31:no gross, D:1:2024-02-29:no gross, W:2:2024-04-30:no gross");
    EXPECT_EQ(Unpaid().FieldByName("CHARGE_TABLE_ID")->AsInteger(), 102);

    // Rows without a quantity never show.
    module->TemplateCDS.EmptyDataSet();
    module->TemplateCDS.SetFiltered(true);
    module->TemplateCDS.Append();
    module->TemplateCDS.FieldByName("CHARGE_CODE")->SetAsString("W");
    module->TemplateCDS.FieldByName("ToPayQuantity")->SetAsInteger(0);
    module->TemplateCDS.Post();
    // The row was posted, but RecordCount goes by the filter and so finds none.
    EXPECT_EQ(module->TemplateCDS.RecordCount(), 0);
}

TEST_F(DuesChargeRemoval, TheConvenienceFeeIsAPercentOfThePaymentAmountAndIsReplacedWhenAdjustedAgain) {
    Open();
    module->SetConvenienceFeeChargeCode("FE");
    module->SetConvenienceFeePercent(Money("3"));
    // Shows a fee as quantity, unit cost and amount. Two fee charges would appear as two entries,
    // so the comparison also proves that there is just one.
    auto fees = [&] {
        QStringList out;
        for (Unpaid().First(); !Unpaid().Eof(); Unpaid().Next())
            if (Unpaid().FieldByName("CHARGE_CODE")->AsString() == "FE")
                out << QStringLiteral("%1 x %2 = %3")
                           .arg(Unpaid().FieldByName("CHARGE_QUANTITY")->AsInteger())
                           .arg(Unpaid().FieldByName("CHARGE_UNIT_COST")->AsCurrency().ToString(),
                                Unpaid().FieldByName("CHARGE_AMOUNT")->AsCurrency().ToString());
        return out.join(", ").toStdString();
    };
    auto pay = [&](const char* amount) {
        module->VerifyEdit(module->PaymentBDS);
        module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(Money(amount));
        module->PaymentBDS.Post();
    };
    // 3 % of 33.33 is 0.9999, which is rounded to 1.00.
    pay("33.33");
    module->AdjustConvenienceFeeCharge(false);
    EXPECT_EQ(fees(), "1 x 1.00 = 1.00") << "3 % of 33.33, in cents; the calculator kept the given unit cost";
    // 3 % of 150 is 4.50. The fee of 1.00 from before has to disappear and not stand beside the
    // new one.
    pay("150");
    module->AdjustConvenienceFeeCharge(true);
    EXPECT_EQ(fees(), "1 x 4.50 = 4.50") << "one fee charge, for the new amount";
    // With nothing received there is no fee to charge, so the existing one is removed and no
    // charge of 0.00 takes its place.
    pay("0");
    module->AdjustConvenienceFeeCharge(false);
    EXPECT_EQ(fees(), "");
}

}  // namespace
}  // namespace dues::test
