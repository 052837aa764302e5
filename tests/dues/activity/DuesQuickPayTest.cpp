// The payment screen's quick-pay rows: a quantity re-prices and pays the row's charge, removes its
// unpaid charge at 0, or makes and pays a keyboard charge through the screen.
#include "support/dues/DuesPayFixture.h"

#include <optional>

namespace dues::test {
namespace {

// The payment screen's keyboard charge, recorded and made through the module as the screen does.
class RecordingPaymentScreen : public FakePaymentScreen {
public:
    // Borrowed from the fixture, not owned. MakeAKeyboardCharge uses it without a null test, so
    // SetUp fills it in before a test hands this screen to the module.
    TCustDuesActivityDataForm* module = nullptr;
    std::vector<TProgramCharge> asked;
    std::optional<int> MakeAKeyboardCharge(const TProgramCharge& charge) override {
        // Recorded before the charge is made, so the request still counts if MakeProgramCharge
        // throws.
        asked.push_back(charge);
        return module->MakeProgramCharge(charge);
    }
};

class DuesQuickPay : public DuesPayFixture {
protected:
    // Builds a one-row dataset in memory that plays the part of a quick-pay row. The fields must
    // be defined before CreateDataSet, which builds the dataset from them. The row is posted with
    // the code W alone, so both charge keys start out null.
    void SetUp() override {
        DuesPayFixture::SetUp();
        recording.module = module.get();
        row.FieldDefs().Add(QStringLiteral("CHARGE_CODE"), TFieldType::ftString, 35);
        row.FieldDefs().Add(QStringLiteral("CTID_Paid"), TFieldType::ftInteger);
        row.FieldDefs().Add(QStringLiteral("CTID_Unpaid"), TFieldType::ftInteger);
        for (const char* name : {"UnitCost", "Gross", "Rate", "Hours"})
            row.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftFloat);
        row.FieldDefs().Add(QStringLiteral("NewPaidThruDate"), TFieldType::ftDate);
        row.CreateDataSet();
        row.Append();
        row.FieldByName("CHARGE_CODE")->SetAsString("W");
        row.Post();
    }
    // A key of 0 means no charge and is stored as null rather than as the number 0. SetKeys(42, 0)
    // therefore reads back from Keys as "paid:42/unpaid:-".
    void SetKeys(int paid, int unpaid) {
        row.Edit();
        for (auto [name, key] : {std::pair{"CTID_Paid", paid}, std::pair{"CTID_Unpaid", unpaid}}) {
            if (key)
                row.FieldByName(name)->SetAsInteger(key);
            else
                row.FieldByName(name)->Clear();
        }
        row.Post();
    }
    // "paid:<key>/unpaid:<key>" with "-" for an empty key.
    std::string Keys() {
        auto key = [&](const char* name) {
            TField* f = row.FieldByName(name);
            return f->IsNull() ? QStringLiteral("-") : f->AsString();
        };
        return QStringLiteral("paid:%1/unpaid:%2").arg(key("CTID_Paid"), key("CTID_Unpaid")).toStdString();
    }
    // The W charges as "paid|unpaid quantity x amount", in key order.
    std::string WCharges() {
        // Walks the module's own lists, so it moves their current record. Paid charges come before
        // unpaid ones, and three paid units at 25.00 read as "paid 3 x 75.00".
        QStringList out;
        for (auto [list, label] : {std::pair{&module->PaidChargeBDS, "paid"}, std::pair{&module->UnpaidChargeBDS, "unpaid"}})
            for (list->First(); !list->Eof(); list->Next())
                if (list->FieldByName("CHARGE_CODE")->AsString() == "W")
                    out << QStringLiteral("%1 %2 x %3")
                               .arg(QString::fromLatin1(label))
                               .arg(list->FieldByName("CHARGE_QUANTITY")->AsInteger())
                               .arg(list->FieldByName("CHARGE_AMOUNT")->AsCurrency().ToString());
        return out.join(", ").toStdString();
    }

    TClientDataSet row;
    RecordingPaymentScreen recording;
};

TEST_F(DuesQuickPay, AQuantityRepricesRemovesOrMakesTheRowsCharge) {
    // How the row and the module stand before the call. StalePaidKey is a row whose paid key names
    // a charge that has since been unpaid and removed, so neither list holds it.
    enum class Start { PaidW, UnpaidW, NoCharge, StalePaidKey };
    struct Case {
        const char* what;
        Start start;
        int quantity;
        const char* charges;
        bool paidKeyIsTheCharge;  // else: the key of a new charge, or none
        const char* keys;         // with "<new>" for the key of the charge made
        int keyboardAsks;
    };
    const Case cases[] = {
        {"a paid row is unpaid, priced for 3 and paid again", Start::PaidW, 3, "paid 3 x 75.00", true, nullptr, 0},
        {"quantity 0 on an unpaid row deletes its charge", Start::UnpaidW, 0, "", false, "paid:-/unpaid:-", 0},
        {"an unpaid row priced for 2 is paid", Start::UnpaidW, 2, "paid 2 x 50.00", true, nullptr, 0},
        {"quantity 0 on a row without charges does nothing", Start::NoCharge, 0, "", false, "paid:-/unpaid:-", 0},
        {"a row without charges gets a keyboard charge, paid", Start::NoCharge, 2, "paid 2 x 50.00", false, "<new>", 1},
        {"a paid key no longer paid counts as none", Start::StalePaidKey, 1, "paid 1 x 25.00", false, "<new>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recording.asked.clear();
        module->PaymentScreen = &recording;
        module->OpenBatch(1, false);
        ASSERT_TRUE(module->CreateATransaction(7));
        // Stays 0 when the case starts without a charge, and SetKeys then clears both keys.
        int key = 0;
        if (c.start == Start::PaidW || c.start == Start::UnpaidW || c.start == Start::StalePaidKey) {
            key = module->AddCharge("W", 1);
            // The paid and the stale case both pay the charge first. The stale case then undoes it
            // in order: unpay, which brings the charge back to the unpaid list, and then remove.
            if (c.start != Start::UnpaidW)
                ASSERT_TRUE(module->PayChargeByKey(key));
            if (c.start == Start::StalePaidKey)
                ASSERT_TRUE(module->UnpayChargeByKey(key) && module->RemoveChargeByKey(key));
        }
        // At most one key is filled. The stale key goes into the paid column although its charge
        // is gone, which is what the call has to notice.
        SetKeys(c.start == Start::PaidW || c.start == Start::StalePaidKey ? key : 0, c.start == Start::UnpaidW ? key : 0);

        module->CreateOrReplaceCharge(row, c.quantity);

        EXPECT_EQ(WCharges(), c.charges);
        EXPECT_EQ(recording.asked.size(), size_t(c.keyboardAsks));
        // This branch has to come first: its cases carry a null keys pointer, and building a
        // std::string from null in the next condition would be undefined.
        if (c.paidKeyIsTheCharge) {
            EXPECT_EQ(Keys(), QStringLiteral("paid:%1/unpaid:-").arg(key).toStdString());
        } else if (std::string(c.keys) == "<new>") {
            // Stops the test here if nothing was recorded, because the next lines index the first
            // element.
            ASSERT_EQ(recording.asked.size(), 1u);
            EXPECT_EQ(recording.asked[0].Code.toStdString(), "W");
            EXPECT_EQ(recording.asked[0].Quantity, c.quantity);
            EXPECT_TRUE(recording.asked[0].Pay);
            ASSERT_FALSE(row.FieldByName("CTID_Paid")->IsNull());
            const int made = row.FieldByName("CTID_Paid")->AsInteger();
            // In the stale case this shows that a new charge was made instead of the old key being
            // reused. In the case without a charge key is 0, so it shows that a real key was
            // written.
            EXPECT_NE(made, key);
            EXPECT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", made));
            EXPECT_TRUE(row.FieldByName("CTID_Unpaid")->IsNull());
        } else {
            EXPECT_EQ(Keys(), c.keys);
        }
        // The call must post its own edit of the row; a row left in edit state would still hold
        // unposted keys.
        EXPECT_FALSE(row.IsEditing());
        // The cases share one module and nothing is saved, so the cached charges are dropped
        // before the next case creates its transaction.
        module->RevertCachedChanges();
    }
}

// The recording screen is not attached here, so the module has no screen to pass the charge to.
// The row must still end with the key of a charge that is in the paid list.
TEST_F(DuesQuickPay, WithoutAScreenTheModuleMakesTheKeyboardChargeItself) {
    Open(false);
    module->CreateOrReplaceCharge(row, 1);
    EXPECT_EQ(WCharges(), "paid 1 x 25.00");
    ASSERT_FALSE(row.FieldByName("CTID_Paid")->IsNull());
    EXPECT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", row.FieldByName("CTID_Paid")->AsInteger()));
}

// Re-pricing a paid charge means unpaying it first, so a failure in between must put the payment
// back. Quantity 3 would have given 75.00; after the error the list must again show one unit at
// 25.00 under the same key.
TEST_F(DuesQuickPay, AChargeThatCannotBePricedLeavesThePaidChargeAndTheRowAsTheyWere) {
    Open();
    const int key = module->AddCharge("W", 1);
    ASSERT_TRUE(module->PayChargeByKey(key));
    SetKeys(key, 0);
    // The calculator can no longer price W: the re-pricing fails after the unpay.
    Exec("update CHARGE_TYPE_ITEM set CALC_NAME = 'NoSuchCalc' where CHARGE_CODE = 'W'");
    // The update went straight to the database. Reopening the dataset makes the module see the
    // changed calculator name.
    module->ChargeTypeItemBDS.Close();
    module->ChargeTypeItemBDS.Open();
    EXPECT_ANY_THROW(module->CreateOrReplaceCharge(row, 3));
    EXPECT_EQ(WCharges(), "paid 1 x 25.00");
    EXPECT_EQ(Keys(), QStringLiteral("paid:%1/unpaid:-").arg(key).toStdString());
}

}  // namespace
}  // namespace dues::test
