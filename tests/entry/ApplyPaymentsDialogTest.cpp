// "Apply Payments" as a person runs it from the main window (its menu entry is hidden in this
// edition, so the test triggers it): One Batch on the batch of a member's payment, OK, Yes; the
// batch's payment pays the member's charge and the counts are shown.
#include "components/search/mtph2.h"
#include "entry/applier/ApplyPayments.h"
#include "support/ModalDialogDriver.h"
#include "support/entry/PaymentMainWindowFixture.h"

#include "framework/periods/tvnDBPeriodSpin.h"

#include <QComboBox>
#include <functional>
#include <QPushButton>
#include <QRadioButton>

namespace entry::test {
namespace {

// Drives the modal Apply Payments dialog through the main window and checks the messages shown and
// the rows left in the database. SetUp leaves one unapplied payment and one unpaid charge of the
// same amount for one member, so each way of choosing payments should pay exactly one charge. A
// test first logs in with Start and then calls RunDialog, whose callback makes the choice while
// the dialog is open. RunDialog presses OK afterwards and hands back the collected messages.
class ApplyPaymentsDialog : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        // The metaphone of the last name is computed with the program's own function, so the
        // stored key agrees with the one the member search works with.
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, "
                  "CREDIT_BALANCE, RESTRICTED_CREDIT_BALANCE, INACTIVE_RECORD, MEMBER_STATUS_CODE, METAPHONE_LAST_NAME) "
                  "values (7, 'KANE', 'ANNA', 'Kane', 'Anna', 25, 0, 'F', 'A', ?)",
                  {Metaphone(QStringLiteral("KANE"), 35)});
        db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, DESCRIPTION) values ('D', 'M', 1, 'Dues')");
        db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
                  "values (7, 'D', '2024-02-29', '2024-03-31')");
        db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE, ACTIVITY_CODE, "
                  "TRANSACTION_BATCH_TABLE_ID, OFFICIAL_RECEIPT) values (41, 7, '2024-03-12', 'X', 1, 'F')");
        // The free credit of 25 equals the charge inserted below, so a full application leaves 0
        // and no part payment.
        db_->Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TYPE_CODE, PAYMENT_AMOUNT, "
                  "CREDIT_AMOUNT, APPLIED, RESTRICTED) values (41, 41, 'CA', 25, 25, 'F', 'F')");
        db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
                  "CHARGE_AMOUNT, PAID_THRU_DATE, APPLIED) values (501, 7, 'D', '2024-03-01', 1, 25, '2024-03-31', 'F')");
    }

    // Opens the dialog through the main window's hidden entry, drives it, presses OK (the
    // confirmation and the summary are answered by the fixture) and returns the messages shown.
    QString RunDialog(const std::function<void(TApplyPaymentsForm*)>& drive) {
        // Set inside the callback and checked at the end; if the dialog never opened, the
        // callback's expectations would not run and nothing else here would report it.
        bool shown = false;
        // Registered before the trigger, because a modal dialog holds up the calling code until it
        // closes.
        modal_dialogs::WhenModal<TApplyPaymentsForm>([&](TApplyPaymentsForm* form) {
            shown = true;
            drive(form);
            // The callback has to leave a complete choice behind, since OK is enabled only then.
            EXPECT_TRUE(form->BitBtn1->isEnabled());
            form->BitBtn1->click();
            // If OK did not close the dialog, it is dismissed here; otherwise its modal loop would
            // keep the test waiting.
            if (form->isVisible())
                form->reject();
        });
        Item("ApplyPayments1")->trigger();
        Settle();
        EXPECT_TRUE(shown);
        return TakeMessages().join(" | ");
    }
};

TEST_F(ApplyPaymentsDialog, OneBatchAppliesTheBatchsPayments) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    QAction* item = Item("ApplyPayments1");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isVisible()) << "hidden in this edition";
    const QString messages = RunDialog([](TApplyPaymentsForm* form) {
        EXPECT_EQ(form->windowTitle(), "Apply Payments");
        EXPECT_FALSE(form->cbShort->isChecked());
        EXPECT_TRUE(form->cbPartialPayment->isChecked());
        form->RadioGroup1[0]->click();
        // The batch is found by its key, 1, the one given to the transaction in SetUp. findData
        // answers -1 when it is absent, and the assertion then leaves only this callback, not the
        // test.
        const int batch = form->BatchLookup->findData(1);
        ASSERT_GE(batch, 0);
        form->BatchLookup->setCurrentIndex(batch);
        // Setting the index from code does not emit activated, which Qt sends for a user's choice,
        // so it is emitted by hand.
        form->BatchLookup->activated(batch);
    });
    EXPECT_TRUE(messages.contains("Transactions from 1 member(s) may be affected.  Continue?")) << messages.toStdString();
    EXPECT_TRUE(messages.contains("Charges Paid: 1")) << messages.toStdString();
    // The charge must be marked paid and also point to the payment that paid it, 41.
    EXPECT_EQ(db_->Scalar("select APPLIED || '|' || PAYMENT_TABLE_ID from CHARGE where CHARGE_TABLE_ID = 501").toString(),
              "T|41");
    EXPECT_EQ(db_->Scalar("select APPLIED || '|' || cast(CREDIT_AMOUNT as integer) from PAYMENT where PAYMENT_TABLE_ID = 41")
                  .toString(),
              "T|0");
    // SetUp stored 'F'; applying the payment also turns its transaction into an official receipt.
    EXPECT_EQ(db_->Scalar("select OFFICIAL_RECEIPT from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = 41").toString(), "T");
}

TEST_F(ApplyPaymentsDialog, OneMemberIsChosenThroughTheMemberSearch) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    const QString messages = RunDialog([this](TApplyPaymentsForm* form) {
        // The answer is prepared before the button is clicked, because the search runs inside that
        // click.
        AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
        form->RadioGroup1[1]->click();
        EXPECT_FALSE(form->BitBtn1->isEnabled()) << "no member chosen yet";
        form->MemberButton->click();
        EXPECT_EQ(form->MemberLookup->text(), "ANNA KANE");
    });
    EXPECT_TRUE(messages.contains("Charges Paid: 1")) << messages.toStdString();
    EXPECT_EQ(db_->Scalar("select APPLIED from CHARGE where CHARGE_TABLE_ID = 501").toString(), "T");
}

TEST_F(ApplyPaymentsDialog, OnePeriodTakesThePeriodOfTheSpinnerWithinTheOpenPeriods) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    const QString messages = RunDialog([](TApplyPaymentsForm* form) {
        // Read before any choice is made, so it is the limit the dialog itself has set.
        EXPECT_EQ(form->ApplyPeriodSpin->MinValue(), "03/2024") << "the first open period";
        form->RadioGroup1[2]->click();
        form->ApplyPeriodSpin->SetPeriodDate(QDate(2024, 3, 31));
    });
    EXPECT_TRUE(messages.contains("Charges Paid: 1")) << messages.toStdString();
    // The period is stored as the last day of its month, the same date that was given to the
    // spinner.
    EXPECT_EQ(db_->Scalar("select APPLIED || '|' || PAID_PERIOD from CHARGE where CHARGE_TABLE_ID = 501").toString(),
              "T|31-MAR-2024");
}

}  // namespace
}  // namespace entry::test
