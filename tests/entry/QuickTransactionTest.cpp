// The member screen's quick transaction through the widgets: the member shown, its pending change
// saved, then "Transaction" opens the payment screen on the user's last batch with a transaction of
// that member; pressed again on the same member it starts no second one.
#include "support/entry/PaymentMainWindowFixture.h"

#include "components/search/mtph2.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "framework/registry/Formutil.h"
#include "entry/payment/DuesActivityForm.h"
#include "records/member/MemberForm.h"
#include "support/EditKeys.h"

#include "components/edits/DBPictureEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class QuickTransaction : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        for (const auto& [id, last] : {std::pair{7, "KANE"}, std::pair{8, "LOPEZ"}})
            db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, "
                      "CREDIT_BALANCE, INACTIVE_RECORD, METAPHONE_LAST_NAME, CITY_MIXED) "
                      "values (?, ?, 'ANNA', ?, 'Anna', 0, 'F', ?, 'Denver')",
                      {id, QString::fromLatin1(last), QString::fromLatin1(last).left(1) + QString::fromLatin1(last).mid(1).toLower(),
                       Metaphone(QString::fromLatin1(last), 35)});
        db_->Exec("insert into MEMBER_OTHER (MEMBER_TABLE_ID) values (8)");
        db_->Exec("insert into MEMBER_UNION (MEMBER_TABLE_ID) values (8)");
        for (int id : {7, 8})
            db_->Exec("insert into MEMBER_CUSTOM (MEMBER_TABLE_ID) values (?)", {id});
        // Batch 1 was written by hand: the hidden audit's own batch takes the generator's next key.
        db_->Exec("set generator TRANSACTION_BATCH_TABLE_ID to 10");
    }
    TMemberForm* OpenMember(const QString& typed, const QString& choose) {
        AnswerNextSearch(typed, choose);
        Item("Members1")->trigger();
        Settle();
        return qobject_cast<TMemberForm*>(TFormUtility::GetForm(QStringLiteral("TMemberForm")));
    }
    static TDuesActivityForm* PaymentScreen() {
        return qobject_cast<TDuesActivityForm*>(TFormUtility::GetForm(QStringLiteral("TDuesActivityForm")));
    }
    static int TransactionMember(TDuesActivityForm& screen) {
        TCustDuesActivityDataForm& engine = screen.Engine();
        if (!engine.TransactionBDS.Active() || engine.TransactionBDS.IsEmpty())
            return 0;
        return engine.TransactionBDS.FieldByName("MEMBER_TABLE_ID")->AsInteger();
    }
    QString Messages() { return TakeMessages().join(" | "); }
};

TEST_F(QuickTransaction, TheMemberScreensTransactionButtonOpensPaymentsOnTheMember) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << Messages().toStdString();
    TMemberForm* member = OpenMember(QStringLiteral("kane"), QStringLiteral("KANE"));
    ASSERT_NE(member, nullptr) << Messages().toStdString();
    ASSERT_EQ(member->CurrentMemberTableID(), 7);
    ASSERT_EQ(PaymentScreen(), nullptr);
    ASSERT_TRUE(member->TransButton->isVisible());
    ASSERT_TRUE(member->TransButton->isEnabled());

    // A change not saved yet is saved first, so that the payment screen reads the member as edited.
    member->bbEdit->click();
    auto* city = member->findChild<TDBPictureEdit*>(QStringLiteral("CityEdit"));
    ASSERT_NE(city, nullptr);
    city->setFocus();
    city->selectAll();
    PressKey(city, Qt::Key_Delete);
    TypeKeys(city, QStringLiteral("Boulder"));
    LeaveEdit(city);
    member->TransButton->click();
    Settle();
    EXPECT_EQ(db_->Scalar("select CITY_MIXED from MEMBER where MEMBER_TABLE_ID = 7").toString(), "Boulder")
        << Messages().toStdString();

    TDuesActivityForm* payments = PaymentScreen();
    ASSERT_NE(payments, nullptr) << Messages().toStdString();
    EXPECT_TRUE(payments->isVisible());
    EXPECT_EQ(payments->BatchtvnEdit->text(), "B1") << "the user's last batch";
    ASSERT_EQ(TransactionMember(*payments), 7) << Messages().toStdString();
    EXPECT_TRUE(payments->HeaderLabel->text().startsWith("KANE")) << payments->HeaderLabel->text().toStdString();
    const int trans = payments->Engine().TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();

    // The same member again: the open transaction stays, no second one is started.
    member->TransButton->click();
    Settle();
    EXPECT_EQ(payments->Engine().TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger(), trans);

    // Another member on the member screen: the payment screen moves to a transaction of that member.
    member = OpenMember(QStringLiteral("lopez"), QStringLiteral("LOPEZ"));
    ASSERT_NE(member, nullptr);
    ASSERT_EQ(member->CurrentMemberTableID(), 8) << Messages().toStdString();
    member->TransButton->click();
    Settle();
    EXPECT_EQ(PaymentScreen(), payments) << "the open payment screen is used";
    EXPECT_EQ(TransactionMember(*payments), 8) << Messages().toStdString();
    EXPECT_TRUE(payments->HeaderLabel->text().startsWith("LOPEZ")) << payments->HeaderLabel->text().toStdString();
}

// The engine opens the payment screen itself when a new member's chosen activity needs it: the leaf
// gives it the main window's payments item.
TEST_F(QuickTransaction, TheEngineOpensThePaymentScreenThroughTheMainWindow) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << Messages().toStdString();
    ASSERT_EQ(PaymentScreen(), nullptr);
    TFormUtility::CreateOrReadForm(QStringLiteral("TDuesActivityDataForm"));
    TCustORVUDuesActivityDataForm* engine = TCustORVUDuesActivityDataForm::EditionInstance();
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(engine->OpenPaymentScreen) << "the leaf installs the hook";
    engine->OpenPaymentScreen();
    Settle();
    TDuesActivityForm* payments = PaymentScreen();
    ASSERT_NE(payments, nullptr) << Messages().toStdString();
    EXPECT_TRUE(payments->isVisible());
    EXPECT_EQ(payments->BatchtvnEdit->text(), "B1") << "opened as the payments item opens it, on the user's last batch";
    EXPECT_EQ(&payments->Engine(), engine) << "on the program's one engine";
}

}  // namespace
