// The member screen's history opens the maintenance screens by class name: "Transaction Details" of
// an override transaction shows its corrections.
#include "support/entry/PaymentMainWindowFixture.h"

#include "components/search/mtph2.h"
#include "db/datasets/tvnSQLDataset.h"
#include "entry/maintenance/TransHistoryDetails.h"
#include "framework/registry/Formutil.h"
#include "platform/data/Field.h"
#include "records/member/MemberForm.h"
#include "records/member/MemberHistoryPage.h"
#include "support/ModalDialogDriver.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// The fixture seeds one member whose history holds a single override transaction, and the test
// walks the user's road to it: search, member screen, History tab, Transaction Details. Rows go in
// before Start, so the screens find them when they first load.
class MemberHistoryRoad : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        // The phonetic key is computed with Metaphone rather than typed in, so it agrees with that
        // function for KANE.
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, "
                  "CREDIT_BALANCE, INACTIVE_RECORD, METAPHONE_LAST_NAME) values (7, 'KANE', 'ANNA', 'Kane', 'Anna', 0, 'F', ?)",
                  {Metaphone(QStringLiteral("KANE"), 35)});
        db_->Exec("insert into MEMBER_CUSTOM (MEMBER_TABLE_ID) values (7)");
        // With the generator at 10 the next batch number drawn in steps of one is 11, clear of
        // batch 1 that transaction 700 carries.
        db_->Exec("set generator TRANSACTION_BATCH_TABLE_ID to 10");
        db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION) values ('D', 'Dues')");
        db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
                  "TRANSACTION_DATE, ACTIVITY_CODE) values (700, 7, 1, '2024-03-10', 'CN')");
        // This is the one correction the dialog should list: charge D moved from 03/31/2024 to a
        // paid-thru date of 2024-06-30. The old value is stored as month/day/year text, the new
        // one as a date.
        db_->Exec("insert into MEMBER_PAYMENT_DATE_OVERRIDE (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, "
                  "PAID_THRU_DATE, LAST_SAVED_VALUE) values (700, 7, 'D', '2024-06-30', '03/31/2024')");
    }
};

TEST_F(MemberHistoryRoad, TransactionDetailsOfAnOverrideShowItsCorrections) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    // The answer is queued before the menu item is triggered, because the search it answers comes
    // up on the way to the member screen.
    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    Item("Members1")->trigger();
    Settle();
    auto* member = qobject_cast<TMemberForm*>(TFormUtility::GetForm(QStringLiteral("TMemberForm")));
    ASSERT_NE(member, nullptr) << TakeMessages().join(" | ").toStdString();
    member->MainPageControl->setCurrentWidget(member->HistorySheet);
    Settle();
    TtvnSQLDataSet& trans = *member->MemberTransSDS;
    ASSERT_TRUE(trans.Active());
    // Locate leaves transaction 700 as the current row, and the dialog opened further down is
    // expected to carry that row's number.
    ASSERT_TRUE(trans.Locate(QStringLiteral("TRANSACTION_TABLE_ID"), 700)) << TakeMessages().join(" | ").toStdString();
    bool shown = false;
    // The handler is set before the click because a modal dialog holds up the click until it
    // closes. Its last step therefore presses Close.
    modal_dialogs::WhenModal<TTransHistoryDetailsForm>([&shown](TTransHistoryDetailsForm* details) {
        shown = true;
        EXPECT_EQ(details->TransactionTableID(), 700);
        EXPECT_EQ(details->ChargesPanel->title(), "CORRECTIONS MADE");
        EXPECT_EQ(details->CorrectionsGrid->rowCount(), 1);
        EXPECT_EQ(details->CorrectionsGrid->item(0, 3)->text(), "06/30/2024");
        details->CloseButton->click();
    });
    member->HistoryPage->OpenTransactionBtn->click();
    // The expectations on the dialog sit inside the handler, so without this flag the test would
    // pass if no dialog had opened.
    EXPECT_TRUE(shown) << TakeMessages().join(" | ").toStdString();
}

}  // namespace
