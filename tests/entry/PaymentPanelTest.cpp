// The payment panel: the amount received as it is typed, the space bar's applied amount, the payment's
// type, source and note saved with the transaction, and the credit boxes the engine balances with.
#include "support/entry/PaymentScreenFixture.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/Field.h"
#include "shell/lookup/LookupDataModule.h"
#include "support/SqlTestPrinting.h"
#include "support/screens/ScreenLayoutCheck.h"
#include "support/TestDatabaseName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using namespace entry::test;

namespace {

class PaymentPanel : public PaymentScreenFixture {
protected:
    // A payment field as text ("null" for none).
    std::string Field(const char* name) {
        // Null is told apart from zero: an empty field gives "null", a zero gives "0.00". Other
        // amounts get two decimals, so 40.5 reads "40.50".
        TField* field = module->PaymentBDS.FieldByName(QString::fromLatin1(name));
        return field->IsNull() ? "null" : field->AsCurrency().ToString(2).toStdString();
    }
    // Passes the text through unchanged, so an expected amount has to be written exactly as
    // Field() gives it: "5.00", not "5".
    static std::string Money(const char* text) { return text; }
    // Select comes first because the button pays the selected charge. A failed assertion leaves
    // this helper but not the test that called it, which goes on with the charge unpaid.
    void PayCharge(int id) {
        ASSERT_TRUE(form->SelectUnpaidCharge(id));
        form->unpaidChargePaySB->click();
    }
    // The tests read this before pressing Save, while the dataset stands on the transaction being
    // entered, and use it afterwards to find the saved payment.
    int TransID() { return module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger(); }
};

TEST_F(PaymentPanel, EveryKeystrokeOfTheAmountIsWrittenButALoneMinusIsLeftAlone) {
    StartOnMember7();
    PayCharge(101);
    // The payment has to be in edit state before typing, or the keystrokes could not be written to
    // it.
    ASSERT_TRUE(module->PaymentBDS.IsEditing());
    QLineEdit* edit = form->PaymentAmountEdit;
    edit->clear();
    struct Step {
        const char* keys;  // typed after the text so far
        const char* text;
        const char* amount;
        const char* label;
    };
    // Each step's amount is in the field and balanced before the edit is left.
    const Step steps[] = {
        {"2", "2", "2.00", "(Insufficient Payment)"},
        {"0", "20", "20.00", "(Insufficient Payment)"},
        {"\b\b", "", "0.00", "(Insufficient Payment)"},
        {"-", "-", "0.00", "(Insufficient Payment)"},
        {"5", "-5", "-5.00", "(Insufficient Payment)"},
        {"\b\b40", "40", "40.00", "(Balanced)"},
        {".5", "40.5", "40.50", "(Overpaid)"},
        {"x", "40.5x", "40.50", "(Overpaid)"},
    };
    // The steps build on each other. After "-5", two backspaces and "40" leave 40.00, which equals
    // charge 101 and balances; ".5" then makes 40.50, which is overpaid. The lone "-" leaves the
    // 0.00 of the step before, and "40.5x" leaves the 40.50.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        // The keys go in one at a time, with '\b' in the table meaning the Backspace key.
        // QByteArray makes the pointer something to loop over and leaves out the terminating zero.
        for (const char c : QByteArray(s.keys)) {
            if (c == '\b')
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClicks(edit, QString(QChar::fromLatin1(c)));
        }
        EXPECT_EQ(edit->text().toStdString(), s.text);
        EXPECT_EQ(Field("PAYMENT_AMOUNT"), Money(s.amount));
        EXPECT_EQ(form->BalanceLabel->text().toStdString(), s.label);
    }
    // Neither "-" nor "40.5x" may raise a message while the clerk is still typing; the refusal
    // comes on leaving the box.
    EXPECT_EQ(Messages(), "");
    // Leaving the edit with text that is no amount is refused and changes nothing.
    emit edit->editingFinished();
    EXPECT_EQ(Messages().toStdString(), "'40.5x' is not a valid amount.");
    EXPECT_EQ(Field("PAYMENT_AMOUNT"), Money("40.50"));

    // The box has a length limit that applies to set text as well: of 30 digits 20 remain.
    edit->setText(QString(30, QChar('1')));
    EXPECT_EQ(edit->text().size(), 20);
}

// These expectations are the generic engine's (the edition's payment activity is "X", and its save
// requires a payment type): they run on the base engine.
class PaymentPanelOnTheBase : public PaymentPanel {
public:
    // Set in the constructor because that runs before SetUp, so the choice of engine is already
    // known when the fixture is prepared.
    PaymentPanelOnTheBase() { leafEngine = false; }
};

// 45.00 received for a charge of 40.00 leaves 5.00, which has to be saved as the payment's credit.
TEST_F(PaymentPanelOnTheBase, AnAmountTypedIsSavedWithTheMembersCreditBalance) {
    StartOnMember7();
    PayCharge(101);
    form->PaymentAmountEdit->clear();
    QTest::keyClicks(form->PaymentAmountEdit, "45");
    // Typed keys alone do not send this signal; it is sent by hand to act as leaving the box.
    emit form->PaymentAmountEdit->editingFinished();
    const int trans = TransID();
    form->SaveButton->click();
    // The count shows that there is a single payment row, and max() lets its columns stand beside
    // the count. A null in any column would make the whole joined text null and fail the
    // comparison.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) || ' ' || max(PAYMENT_AMOUNT) || ' ' || max(CREDIT_AMOUNT) from "
                                    "PAYMENT where TRANSACTION_TABLE_ID = %1")
                         .arg(trans))
                  .toString(),
              "1 45.00 5.00")
        << Messages().toStdString();
}

// Saves twice: the first attempt is refused for want of a type and must write no payment, the
// second succeeds on the same transaction once a type is chosen.
TEST_F(PaymentPanel, TheProgramsEngineRequiresAPaymentTypeForAnAmount) {
    TDMLookup lookups(TestDatabaseName());
    Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION, ALLOWED_FOR_MANUAL) values ('CHECK', 'Check', 'T')");
    // Called after the insert, so that the new type is among those the list offers.
    module->InitializeDataSets();
    StartOnMember7();
    EXPECT_EQ(module->GetPaymentTransactionCode(), "X") << "the edition's payment";
    PayCharge(101);
    TypeAmount("40.00");
    const int trans = TransID();
    // Empties the messages so far, so the check after Save sees what the save itself reported.
    NewMessages();
    form->SaveButton->click();
    EXPECT_TRUE(NewMessages().contains("Payment type is required."));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(trans)).toInt(), 0);
    const int check = form->PaymentTypeLookup->findData("CHECK");
    // findData gives -1 for a code that is not listed, and setting that index would clear the
    // choice instead of making one.
    ASSERT_GE(check, 0);
    form->PaymentTypeLookup->setCurrentIndex(check);
    // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so the
    // test sends it itself.
    emit form->PaymentTypeLookup->activated(check);
    form->SaveButton->click();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) || '|' || max(PAYMENT_TYPE_CODE) from PAYMENT where "
                                    "TRANSACTION_TABLE_ID = %1").arg(trans))
                  .toString(),
              "1|CHECK")
        << Messages().toStdString();
}

// The two paid charges come to 80.00. An amount of 5.00 is typed first, so that taking the applied
// amount is a visible change.
TEST_F(PaymentPanel, ReleasingTheSpaceBarTakesTheAppliedAmount) {
    StartOnMember7();
    PayCharge(101);
    PayCharge(102);
    ASSERT_EQ(PaidIds(), QStringList({"101", "102"}));
    TypeAmount("5.00");
    ASSERT_EQ(Field("PAYMENT_AMOUNT"), Money("5.00"));
    // keyClick sends both the press and the release.
    QTest::keyClick(form->PaymentAmountEdit, Qt::Key_Space);
    EXPECT_EQ(Field("PAYMENT_AMOUNT"), Money("80.00"));
    EXPECT_EQ(form->PaymentAmountEdit->text(), "80.00");
    EXPECT_EQ(form->BalanceLabel->text(), "(Balanced)");
    EXPECT_EQ(form->AppliedAmountText->text(), "80.00");

    // Not in a read-only transaction.
    form->SetFormReadOnly(true);
    // Written straight to the dataset, past the locked panel. As 1.00 differs from the applied
    // 80.00, a space bar that still worked would show.
    module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(TMoney::FromDouble(1.0));
    QTest::keyClick(form->PaymentAmountEdit, Qt::Key_Space);
    EXPECT_EQ(Field("PAYMENT_AMOUNT"), Money("1.00"));
}

// Follows the four entries to the database and back: chosen or typed on the panel, read from the
// PAYMENT row, then shown again after the panel has held another transaction.
TEST_F(PaymentPanel, TypeSourceAndNoteAreSavedWithThePaymentAndShownAgain) {
    Exec("insert into PAYMENT_SOURCE (PAYMENT_SOURCE_CODE, DESCRIPTION) values ('MAIL', 'By mail')");
    Exec("insert into PAYMENT_SOURCE (PAYMENT_SOURCE_CODE, DESCRIPTION) values ('DESK', 'At the desk')");
    TDMLookup lookups(TestDatabaseName());
    Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION, ALLOWED_FOR_MANUAL) values ('CHECK', 'Check', 'T')");
    Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION, ALLOWED_FOR_MANUAL) values ('WEB', 'Web', 'F')");
    // Comes after all the inserts, so the lists are filled with the new rows.
    module->InitializeDataSets();
    StartOnMember7();
    PayCharge(101);
    TypeAmount("40.00");

    const int check = form->PaymentTypeLookup->findData("CHECK");
    ASSERT_GE(check, 0) << "the manual payment types are offered";
    EXPECT_EQ(form->PaymentTypeLookup->itemText(check), "Check");
    // 'WEB' is not allowed for manual entry, so it must be absent from the list.
    EXPECT_LT(form->PaymentTypeLookup->findData("WEB"), 0);
    form->PaymentTypeLookup->setCurrentIndex(check);
    emit form->PaymentTypeLookup->activated(check);
    const int mail = form->PaymentSourceLookup->findData("MAIL");
    ASSERT_GE(mail, 0);
    EXPECT_EQ(form->PaymentSourceLookup->itemText(mail), "By mail");
    form->PaymentSourceLookup->setCurrentIndex(mail);
    emit form->PaymentSourceLookup->activated(mail);
    // The apostrophes here and in the note check that such text reaches the table and comes back
    // unchanged. Setting text does not send editingFinished, so the signal is sent by hand.
    form->CheckNoEdit->setText("MO 7'1");
    emit form->CheckNoEdit->editingFinished();
    form->PaymentNoteEdit->setText("LEFT AT O'HARA'S DESK");
    emit form->PaymentNoteEdit->editingFinished();
    const int trans = TransID();
    form->SaveButton->click();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) || '|' || max(PAYMENT_TYPE_CODE) || '|' || max(PAYMENT_SOURCE_CODE) "
                                    "|| '|' || max(CHECK_NUMBER) || '|' || max(PAYMENT_NOTE) from PAYMENT "
                                    "where TRANSACTION_TABLE_ID = %1")
                         .arg(trans))
                  .toString(),
              "1|CHECK|MAIL|MO 7'1|LEFT AT O'HARA'S DESK")
        << Messages().toStdString();

    // Opening -2 is expected to blank the panel. Without this step the values checked after
    // reopening could simply be those left in the widgets.
    form->OpenTransActionAndDetails(-2);
    EXPECT_EQ(form->PaymentNoteEdit->text(), "");
    EXPECT_EQ(form->PaymentTypeLookup->currentData().toString(), "");
    form->OpenTransActionAndDetails(trans);
    EXPECT_EQ(form->PaymentTypeLookup->currentData().toString(), "CHECK");
    EXPECT_EQ(form->PaymentSourceLookup->currentData().toString(), "MAIL");
    EXPECT_EQ(form->CheckNoEdit->text(), "MO 7'1");
    EXPECT_EQ(form->PaymentNoteEdit->text(), "LEFT AT O'HARA'S DESK");
}

// REQUIRES_NUMBER 'T' makes the save ask for a number. The message names the type by its
// description and the box by its caption, so a change to either text changes what is expected
// here.
TEST_F(PaymentPanel, AMissingCheckNumberIsAskedForByTheLabelsCaptionWithTheFocusOnTheBox) {
    TDMLookup lookups(QStringLiteral("Ostrivo32Q"));
    Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION, REQUIRES_NUMBER, ALLOWED_FOR_MANUAL) "
         "values ('CHECK', 'Check', 'T', 'T')");
    module->InitializeDataSets();
    StartOnMember7();
    PayCharge(101);
    TypeAmount("40.00");
    const int check = form->PaymentTypeLookup->findData("CHECK");
    ASSERT_GE(check, 0);
    form->PaymentTypeLookup->setCurrentIndex(check);
    emit form->PaymentTypeLookup->activated(check);
    NewMessages();
    form->SaveButton->click();
    EXPECT_TRUE(NewMessages().contains("The payment type \"Check\" requires a value in the Chk/MO # field."))
        << Messages().toStdString();
    // focusWidget() tells which child of the form has been given the focus, even when the test's
    // window is not the active one.
    EXPECT_EQ(form->focusWidget(), form->CheckNoEdit);
}

// A pasted check number or note longer than its column is refused with a word, never cut: the
// payment keeps what it had, and a text that fits is taken whole.
TEST_F(PaymentPanel, ACheckNumberOrNoteLongerThanItsColumnIsRefusedNotCut) {
    StartOnMember7();
    PayCharge(101);
    TypeAmount("40.00");
    // size is the longest text the column takes, and the loop tries one character more and then
    // exactly that many: 36 and 35 for the check number, 101 and 100 for the note.
    struct Case {
        QLineEdit* edit;
        const char* column;
        int size;
    };
    for (const Case& c : {Case{form->CheckNoEdit, "CHECK_NUMBER", 35}, Case{form->PaymentNoteEdit, "PAYMENT_NOTE", 100}}) {
        SCOPED_TRACE(c.column);
        TField* field = module->PaymentBDS.FieldByName(QString::fromLatin1(c.column));
        // Clears earlier messages, including those of the previous round.
        NewMessages();
        c.edit->setText(QString(c.size + 1, u'7'));
        // A length limit on the box would shorten set text too, so the full size shows that the
        // refusal comes later, when the edit is finished.
        EXPECT_EQ(c.edit->text().size(), c.size + 1) << "the edit itself cuts nothing";
        emit c.edit->editingFinished();
        const QString refused = NewMessages();
        EXPECT_TRUE(refused.contains(QStringLiteral("too long")) && refused.contains(field->DisplayName()))
            << refused.toStdString();
        // Nothing had been entered in this field before, so keeping what it had means staying
        // null.
        EXPECT_TRUE(field->IsNull()) << field->AsString().toStdString();

        // Another digit than in the refused text, so the two cannot be mistaken for each other.
        c.edit->setText(QString(c.size, u'8'));
        emit c.edit->editingFinished();
        EXPECT_EQ(NewMessages(), QString());
        EXPECT_EQ(field->AsString(), QString(c.size, u'8'));
    }
}

// The list may close before it reports the choice: the payment takes the type shown when it closes, so
// the paid charges' history follows the new type.
TEST_F(PaymentPanel, ClosingTheTypeListWritesTheTypeShown) {
    Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION, ALLOWED_FOR_MANUAL) values ('CHECK', 'Check', 'T')");
    module->InitializeDataSets();
    StartOnMember7();
    PayCharge(101);
    PayCharge(102);
    // The first of two charges is selected so that the dataset's place can be checked: going
    // through both and not returning would leave it elsewhere than on 101.
    ASSERT_TRUE(form->SelectPaidCharge(101));
    // Switched on before the type changes, so that the change has to go through the paid charges
    // for their history.
    module->DoMemberHistory = true;
    form->PaymentTypeLookup->showPopup();
    // No activated signal is sent here, so closing the list is what has to write the type.
    form->PaymentTypeLookup->setCurrentIndex(form->PaymentTypeLookup->findData("CHECK"));
    form->PaymentTypeLookup->hidePopup();
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_TYPE_CODE")->AsString(), "CHECK");
    EXPECT_EQ(module->PaidChargeBDS.FieldByName("CHARGE_TABLE_ID")->AsInteger(), 101) << "the paid charges were walked";
    EXPECT_EQ(Messages(), "");
}

// The two credit boxes exclude each other; a click recomputes the payment's credit in use.
TEST_F(PaymentPanel, TheCreditBoxesExcludeEachOtherAndRecalculate) {
    StartOnMember7();
    PayCharge(101);
    // With nothing received, the whole 40.00 of charge 101 is left for credit to cover.
    TypeAmount("0");
    enum Box { kCredit, kUseRestricted, kRestrict };
    // The first three flags are the boxes before the click, the last two the credit boxes after
    // it, and usedCredit is the text shown.
    struct Case {
        const char* name;
        bool credit, useRestricted, restrict_;
        Box click;
        bool creditAfter, useRestrictedAfter;
        const char* usedCredit;
    };
    // Whichever credit box ends up ticked covers the unpaid 40.00. With neither ticked the text is
    // empty, not "0.00".
    const Case cases[] = {
        {"credit on", false, false, false, kCredit, true, false, "40.00"},
        {"credit over use-restricted", false, true, false, kCredit, true, false, "40.00"},
        {"use-restricted over credit", true, false, false, kUseRestricted, false, true, "40.00"},
        {"credit off", true, false, false, kCredit, false, false, ""},
        {"restrict", false, false, false, kRestrict, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // setChecked brings the boxes to the row's starting state without sending clicked, so the
        // one click below is what the row tests.
        form->CreditCheckBox->setChecked(c.credit);
        form->UseRestrictedCB->setChecked(c.useRestricted);
        form->RestrictCB->setChecked(c.restrict_);
        QCheckBox* box = c.click == kCredit ? form->CreditCheckBox
                         : c.click == kUseRestricted ? form->UseRestrictedCB
                                                     : form->RestrictCB;
        box->click();
        EXPECT_EQ(form->CreditCheckBox->isChecked(), c.creditAfter);
        // The restrict row makes no claim about the use-restricted box; its value in the table is
        // not read.
        if (c.click != kRestrict) {
            EXPECT_EQ(form->UseRestrictedCB->isChecked(), c.useRestrictedAfter);
        }
        EXPECT_EQ(form->UsedCreditText->text(), c.usedCredit);
        // Clicking the box must write the mark to the payment itself, as well as changing the
        // tick.
        if (c.click == kRestrict) {
            EXPECT_EQ(module->PaymentBDS.FieldByName("RESTRICTED")->AsString(), "T") << "the box writes the mark";
        }
        form->RestrictCB->setChecked(false);
    }
    EXPECT_EQ(Messages(), "");
}

// The boxes are the engine's credit choices: clicked or set by the payment's mark, the engine has them
// itself and asks the screen for nothing; a closed screen leaves it with none.
TEST_F(PaymentPanel, TheCreditBoxesAreTheEnginesCreditChoices) {
    StartOnMember7();
    PayCharge(101);
    TypeAmount("10.00");
    form->CreditCheckBox->click();
    // The members not named keep their defaults, so this also checks that the other choices are
    // off.
    EXPECT_EQ(module->CreditChoices, (TCreditChoices{.UseCredit = true}));
    // 40.00 charged less 10.00 received leaves 30.00 to come from credit.
    EXPECT_EQ(module->Balances().UsedCredit, TMoney::FromUnits(30)) << "the engine's own recalculation";
    form->RestrictCB->setChecked(true);
    EXPECT_TRUE(module->CreditChoices.Restrict);
    // Destroys the screen while the engine lives on. The engine must then hold neither the old
    // choices nor a pointer to the screen that is gone.
    form.reset();
    EXPECT_EQ(module->CreditChoices, TCreditChoices{});
    EXPECT_EQ(module->PaymentScreen, nullptr);
}

// The box follows two conditions: the payment is restricted, and the amount falls short of the
// charges. 10.00 against 40.00 gives -30.00 and ticks it.
TEST_F(PaymentPanel, ARestrictedPaymentShortOfItsChargesUsesTheRestrictedCredit) {
    StartOnMember7();
    PayCharge(101);
    TypeAmount("10.00");
    EXPECT_FALSE(form->UseRestrictedCB->isChecked());
    form->RestrictCB->setChecked(true);
    form->SetBtnStates();
    EXPECT_TRUE(form->UseRestrictedCB->isChecked()) << "the payment's credit is -30.00";
    EXPECT_TRUE(form->UseRestrictedChecked());
    EXPECT_TRUE(form->RestrictChecked());

    // An overpayment does not.
    form->UseRestrictedCB->setChecked(false);
    // 50.00 against 40.00 is 10.00 over. The payment is still restricted, so the amount alone
    // makes the difference, and the box cleared just before must stay clear.
    TypeAmount("50.00");
    form->SetBtnStates();
    EXPECT_FALSE(form->UseRestrictedCB->isChecked());
}

// Auto Pay fills the amount received; with "Use Credits" it is less the member's available credit, and
// the panel's texts show where the money comes from.
TEST_F(PaymentPanel, UseCreditsPaysFromTheMembersCredit) {
    struct Case {
        bool useCredits;
        const char *amount, *used, *transBalance, *newBalance, *owed, *label;
    };
    // The charges come to 80.00 and the available credit is 50.00. Using credit, 30.00 is received
    // and the new balance is 0.00; without it the full 80.00 is received, the 50.00 remains, and
    // the amount owed shows as -50.00.
    const Case cases[] = {
        {true, "30.00", "50.00", "0.00", "0.00", "0.00", "(Balanced)"},
        {false, "80.00", "", "0.00", "50.00", "-50.00", "(Balanced)"},
    };
    StartOnMember7();
    // With these switches on, Pay All fills in the amount received; the test types none.
    module->AutoPayAmtReceived = module->AnyPayAddsAmountReceived = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useCredits);
        // A click reverses the box, so it is sent when the state differs from the row's: on for
        // the first row, off for the second.
        if (form->CreditCheckBox->isChecked() != c.useCredits)
            form->CreditCheckBox->click();
        form->PayAllButton->click();
        ASSERT_EQ(PaidIds(), QStringList({"101", "102"})) << Messages().toStdString();
        EXPECT_EQ(Field("PAYMENT_AMOUNT"), Money(c.amount));
        EXPECT_EQ(form->PaymentAmountEdit->text(), c.amount);
        EXPECT_EQ(form->AppliedAmountText->text(), "80.00");
        EXPECT_EQ(form->AvailableCreditText->text(), "50.00");
        EXPECT_EQ(form->UsedCreditText->text(), c.used);
        EXPECT_EQ(form->TransBalanceText->text(), c.transBalance);
        EXPECT_EQ(form->NewBalanceText->text(), c.newBalance);
        EXPECT_EQ(form->BalanceOwedText->text(), c.owed);
        EXPECT_EQ(form->NewRestrictedText->text(), "10.00");
        EXPECT_EQ(form->BalanceLabel->text(), c.label);
        // Puts both charges back among the unpaid, so the next row's Pay All has the same two to
        // pay.
        form->UnpayAllButton->click();
    }
    EXPECT_EQ(Messages(), "");
}

TEST_F(PaymentPanel, AClosedBatchLeavesThePanelReadOnly) {
    // The transaction and its payment are written straight to the tables, so there is something
    // with a note to open in batch 2.
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
         "TRANSACTION_NUMBER, ACTIVITY_CODE) values (510, 8, 2, '651', 'P')");
    Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, PAYMENT_NOTE, APPLIED) "
         "values (610, 510, 5, 'OLD NOTE', 'F')");
    form->OpenBatch(2, false);
    form->OpenTransActionAndDetails(510);
    // The list's type is spelled out because the controls are of different classes and a plain
    // braced list could not settle on one pointer type.
    for (QWidget* control : std::initializer_list<QWidget*>{form->PaymentTypeLookup, form->PaymentSourceLookup,
                                                           form->CheckNoEdit, form->CreditCheckBox})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(form->PaymentAmountEdit->isReadOnly());
    EXPECT_TRUE(form->PaymentNoteEdit->isReadOnly());
    EXPECT_EQ(form->PaymentNoteEdit->text(), "OLD NOTE");
    // Read-only stops a user's typing but not setText, so this gets new text into the box and
    // shows that the write to the payment is refused as well.
    form->PaymentNoteEdit->setText("NEW NOTE");
    emit form->PaymentNoteEdit->editingFinished();
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_NOTE")->AsString(), "OLD NOTE");
}

TEST_F(PaymentPanel, NothingIsClippedAt1400By900) {
    StartOnMember7();
    PayCharge(101);
    TypeAmount("40.00");
    form->resize(1400, 900);
    // Lets the resize and the layouts take effect before anything is measured.
    QApplication::processEvents();
    EXPECT_EQ(ScreenLayoutFaults(form.get(), {}).join("\n"), "");
    for (QWidget* control : form->PaymentPanel->findChildren<QWidget*>()) {
        // Hidden widgets are left out, as they take no visible space on the panel.
        if (!control->isVisible())
            continue;
        // A widget's position is relative to its own parent, and findChildren also returns nested
        // ones, so each top left corner is converted to the panel's coordinates before comparing.
        const QRect inPanel(control->mapTo(form->PaymentPanel, QPoint()), control->size());
        EXPECT_TRUE(form->PaymentPanel->rect().contains(inPanel)) << control->objectName().toStdString();
    }
}

}  // namespace
