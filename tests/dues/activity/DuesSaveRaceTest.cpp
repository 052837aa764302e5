// Two workstations saving one stored transaction at the same moment, each engine on a connection of
// its own: every save reported as done is stored, and the save that lost the race is refused with the
// conflict message. A batch caller, with nobody to ask, is told of the conflict too.
#include "support/dues/DuesPayFixture.h"

#include "db/access/NoBDESession.h"

#include <utility>

namespace dues::test {
namespace {

// This workstation's engine, whose save hands over to the other workstation at one of its steps.
class PausingModule : public TCustDuesActivityDataForm {
public:
    std::function<void()> beforePayment, beforeCommit;
    void BeforePaymentApplied() override {
        TCustDuesActivityDataForm::BeforePaymentApplied();
        if (beforePayment)
            std::exchange(beforePayment, nullptr)();
    }
    void BeforeCommitTransaction() override {
        if (beforeCommit)
            std::exchange(beforeCommit, nullptr)();
        TCustDuesActivityDataForm::BeforeCommitTransaction();
    }
};

class DuesSaveRace : public DuesPayFixture {
protected:
    std::unique_ptr<TCustDuesActivityDataForm> MakeModule() override { return std::make_unique<PausingModule>(); }
    PausingModule& A() { return static_cast<PausingModule&>(*module); }

    void SetUp() override {
        DuesPayFixture::SetUp();
        otherDb_ = std::make_unique<TDatabase>();
        otherDb_->AliasName = QStringLiteral("OVTEST");
        otherDb_->DatabaseName = TestDatabaseName();
        otherDb_->Open();
        AsOther([this] {
            std::swap(module, other_);
            module = std::make_unique<TCustDuesActivityDataForm>();
            ConfigureModule();
            std::swap(module, other_);
        });
    }
    void TearDown() override {
        other_.reset();
        otherDb_.reset();
        DuesPayFixture::TearDown();
    }

    // The session finds a connection by its name, the first of that name: while `work` runs, the
    // other workstation's connection is the one found.
    void AsOther(const std::function<void()>& work) {
        Session().RemoveDatabase(database_.get());
        struct Back {
            TDatabase* mine;
            TDatabase* other;
            ~Back() {
                Session().AddDatabase(mine);
                Session().RemoveDatabase(other);
                Session().AddDatabase(other);
            }
        } back{database_.get(), otherDb_.get()};
        work();
    }

    // Both workstations have stored transaction 500 open (payment 600 of 25.00 pays charge 103); this
    // one unpays the charge, the other raises the payment to 30.00 and notes why. Each is asked, as
    // the payment screen asks, when its save is refused.
    void PrepareBoth() {
        module->OpenBatch(1, false);
        module->EditTransaction(1, 500);
        module->OfferReloadAfterConflict = [this](const QString& message) {
            mineRefused << message;
            return true;
        };
        UnpayId(103);
        module->Recalc();
        AsOther([this] {
            other_->OpenBatch(1, false);
            other_->EditTransaction(1, 500);
            other_->OfferReloadAfterConflict = [this](const QString& message) {
                otherRefused << message;
                return true;
            };
            other_->VerifyEdit(other_->PaymentBDS);
            other_->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(Money("30"));
            other_->PaymentBDS.FieldByName("PAYMENT_NOTE")->SetAsString(QStringLiteral("raised at the desk"));
            other_->PaymentBDS.Post();
            other_->Recalc();
        });
    }
    void SaveOther() {
        AsOther([this] { EXPECT_NO_THROW(other_->ValidatePayment(true)); });
    }
    // Charge 103's payment and the payment's amount and note, as stored.
    QString Stored() {
        return Scalar("select coalesce(c.PAYMENT_TABLE_ID, 0) || ' ' || c.APPLIED || ' ' || cast(p.PAYMENT_AMOUNT as "
                      "varchar(20)) || ' ' || coalesce(p.PAYMENT_NOTE, '-') from CHARGE c, PAYMENT p where "
                      "c.CHARGE_TABLE_ID = 103 and p.PAYMENT_TABLE_ID = 600")
            .toString();
    }

    std::unique_ptr<TDatabase> otherDb_;
    std::unique_ptr<TCustDuesActivityDataForm> other_;
    QStringList mineRefused, otherRefused;
};

const QString kMineStored = QStringLiteral("0 F 25.00 -");
const QString kOthersStored = QStringLiteral("600 T 30.00 raised at the desk");

// When the other workstation's whole save runs: before this one's starts (it wins), or while this
// one's is on its way, before this one has written its payment or with everything written and the
// commit to come (this one holds the transaction from the start of its save, and wins).
enum class OtherSaves { First, BeforeThisPayment, BeforeThisCommit };

class DuesSaveRaceOrder : public DuesSaveRace, public ::testing::WithParamInterface<OtherSaves> {};

TEST_P(DuesSaveRaceOrder, TheSaveThatLostTheRaceIsRefusedAndTheWinnersTransactionIsStoredWhole) {
    const bool mineWins = GetParam() != OtherSaves::First;
    PrepareBoth();
    if (GetParam() == OtherSaves::First)
        SaveOther();
    else if (GetParam() == OtherSaves::BeforeThisPayment)
        A().beforePayment = [this] { SaveOther(); };
    else
        A().beforeCommit = [this] { SaveOther(); };
    EXPECT_NO_THROW(module->ValidatePayment(true));

    EXPECT_EQ(Stored(), mineWins ? kMineStored : kOthersStored);
    const QStringList& loser = mineWins ? otherRefused : mineRefused;
    const QStringList& winner = mineWins ? mineRefused : otherRefused;
    EXPECT_TRUE(winner.isEmpty()) << winner.join(' ').toStdString();
    ASSERT_EQ(loser.size(), 1);
    EXPECT_TRUE(loser[0].startsWith("Another workstation changed this member's charges or payment")) << loser[0].toStdString();
    // The loser keeps nothing of its refused save: it read the stored transaction again (what the
    // winner saved, once committed).
    TCustDuesActivityDataForm& refused = mineWins ? *other_ : *module;
    EXPECT_EQ(refused.AllChargesCDS->ChangeCount(), 0);
    EXPECT_EQ(refused.PaymentBDS.ChangeCount(), 0);
    if (!mineWins)
        EXPECT_TRUE(refused.PaidChargeBDS.Locate("CHARGE_TABLE_ID", 103)) << "the other's stored transaction";
}

INSTANTIATE_TEST_SUITE_P(Orders, DuesSaveRaceOrder,
                         ::testing::Values(OtherSaves::First, OtherSaves::BeforeThisPayment, OtherSaves::BeforeThisCommit),
                         [](const ::testing::TestParamInfo<OtherSaves>& info) {
                             switch (info.param) {
                             case OtherSaves::First: return std::string("OtherSavesFirst");
                             case OtherSaves::BeforeThisPayment: return std::string("OtherSavesBeforeThisPayment");
                             case OtherSaves::BeforeThisCommit: return std::string("OtherSavesBeforeThisCommit");
                             }
                             return std::string();
                         });

// A batch caller has nobody to ask: the stored transaction is read again, and the conflict reaches it
// as an error that says what was not saved, never as a save that seems done.
TEST_F(DuesSaveRace, ABatchCallerIsToldOfTheConflictAsAnError) {
    const struct {
        const char* name;
        bool firstSave;
    } cases[] = {{"a later save", false}, {"a first save", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        module->OpenBatch(1, false);
        if (c.firstSave) {
            ASSERT_TRUE(module->CreateATransaction(7));
            ASSERT_TRUE(PayId(101));
            module->VerifyEdit(module->PaymentBDS);
            module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(Money("40"));
            module->PaymentBDS.Post();
        } else {
            module->EditTransaction(1, 500);
            UnpayId(103);
        }
        module->Recalc();
        Exec(QStringLiteral("update CHARGE set CHARGE_AMOUNT = CHARGE_AMOUNT + 1 where CHARGE_TABLE_ID = %1")
                 .arg(c.firstSave ? 101 : 103));
        try {
            module->ValidatePayment(true);
            ADD_FAILURE() << "the refused save looked done";
        } catch (const ESaveConflict& e) {
            EXPECT_TRUE(e.Message().startsWith("Another workstation changed this member's charges or payment"))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains("not saved")) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains("?")) << "nobody is asked: " << e.Message().toStdString();
        }
        EXPECT_TRUE(TDialogTestHook::Shown().empty());
        EXPECT_EQ(Scalar("select APPLIED from CHARGE where CHARGE_TABLE_ID = 103").toString(), QStringLiteral("T"));
        EXPECT_EQ(Scalar("select APPLIED from CHARGE where CHARGE_TABLE_ID = 101").toString(), QStringLiteral("F"));
    }
}

}  // namespace
}  // namespace dues::test
