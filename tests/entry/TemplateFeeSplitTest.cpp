// Charge templates, the convenience fee and paying part of a charge, driven through the screen's
// buttons, keys, menu and the split dialog against the real engine.
#include "support/entry/PaymentScreenFixture.h"
#include "entry/payment/SplitChargeForm.h"
#include "support/ModalDialogDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

namespace entry::test {
namespace {

// Drives the payment screen of member 7 and compares the grids, the data sets and the CHARGE table
// with what each step should leave. A test that needs extra rows adds them before StartOnMember7,
// then AnswerOk agrees to the prompts and the buttons, keys or menu items do the work. Template
// fills the template data set directly, while Stored reads the database and so sees what a save
// has written. The tests run in long sequences in which a later step starts from the state the
// earlier one left, so moving a step changes what the following expectations mean.
class TemplatesFeeSplit : public PaymentScreenFixture {
protected:
    // A prompt that offers Yes is answered mrYes and any other mrOk, so after this call the test
    // agrees to each confirmation. A test that wants a refusal has to reset the hook and push its
    // own answer.
    void AnswerOk() {
        TDialogTestHook::Reset();
        TDialogTestHook::SetHandler([](const TDialogRequest& request) -> std::optional<TDialogAnswer> {
            return TDialogAnswer{request.buttons & mbYes ? mrYes : mrOk, {}};
        });
    }
    // Writes the rows into the data set without going through SaveTemplateButton, so a test can
    // hold a row that saving refuses, such as a quantity of 0. Emptying first makes each call
    // replace the previous template, and SetBtnStates at the end brings RepeatTemplateButton in
    // line with the new rows before the test reads it.
    void Template(std::initializer_list<std::pair<const char*, int>> rows) {
        module->OpenTemplateFile();
        module->TemplateCDS.EmptyDataSet();
        for (const auto& [code, quantity] : rows) {
            module->TemplateCDS.Append();
            module->TemplateCDS.FieldByName("CHARGE_CODE")->SetAsString(QString::fromLatin1(code));
            module->TemplateCDS.FieldByName("ToPayQuantity")->SetAsInteger(quantity);
            module->TemplateCDS.Post();
        }
        form->SetBtnStates();
    }
    // Column 1 holds the charge code. The codes come in the grid's order, not in the order they
    // were paid or stand in the template.
    QStringList PaidCodes() { return Column(*form->PaidChargeGrid, 1); }
    // The condition is appended after "and", so one that contains "or" needs its own parentheses,
    // or it would count charges of other members too.
    int Stored(const QString& where) {
        return Scalar(QStringLiteral("select count(*) from CHARGE where MEMBER_TABLE_ID = 7 and ") + where).toInt();
    }
};

TEST_F(TemplatesFeeSplit, RepeatTemplateStoppedByACodeItCannotReplaceLeavesNothingOfTheRepetition) {
    // FE's unpaid charge may not be deleted, so the template's FE cannot replace it.
    AddUnpaid(301, "FE", nullptr, 1, "10", 0x4);
    module->CurrentUser = [] { return QStringLiteral("CLERK"); };
    StartOnMember7();
    AnswerOk();
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    form->unpaidChargePaySB->click();
    ASSERT_EQ(PaidIds(), QStringList({"101"})) << Messages().toStdString();
    // W stands ahead of FE so that there can be something to take back when FE is refused. With FE
    // first, the test could pass without any undoing.
    Template({{"W", 2}, {"FE", 1}, {"OT", 1}});
    ASSERT_TRUE(form->RepeatTemplateButton->isEnabled()) << form->RepeatTemplateHintLabel->toolTip().toStdString();

    form->RepeatTemplateButton->click();
    EXPECT_EQ(Messages(), "This charge cannot be deleted.  It is required for a current or an earlier activity.  ");
    EXPECT_EQ(PaidIds(), QStringList({"101"})) << "the earlier payment stays, W is not paid";
    EXPECT_EQ(UnpaidIds(), QStringList({"102", "301"}));
    // The 50.00 is 10 for charge 301 plus 40 for charge 102. A W charge left behind unpaid would
    // raise it.
    EXPECT_EQ(form->UnpaidFooterLabel->text(), "50.00");

    // Without the refusal every template charge is made and paid, after the earlier ones were unpaid.
    AnswerOk();
    Template({{"W", 2}, {"OT", 1}, {"CT", 0}});
    form->RepeatTemplateButton->click();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(PaidCodes(), QStringList({"OT", "W"})) << "CT with quantity 0 is not in the template's view";
    // Charge 101, paid by hand at the start, is unpaid again by the repetition. Charge 301 stays
    // as it was because FE is no longer in the template.
    EXPECT_EQ(UnpaidIds(), QStringList({"101", "102", "301"}));
    ASSERT_TRUE(module->PaidChargeBDS.Locate("CHARGE_CODE", "W"));
    // The template's quantity reaches the charge: 2 of W make 50, which is 25 each.
    EXPECT_EQ(module->PaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("50"));
}

TEST_F(TemplatesFeeSplit, SaveAsTemplateRefusesAQuantityOfZeroAndTheButtonsFollowTheirRules) {
    AddUnpaid(301, "OT", nullptr, 0, "0");
    StartOnMember7();
    AnswerOk();
    EXPECT_TRUE(form->SaveTemplateButton->isVisible()) << "the leaf screen shows them";
    EXPECT_FALSE(form->RepeatTemplateButton->isEnabled());
    EXPECT_EQ(form->RepeatTemplateHintLabel->toolTip(), "No template exists");
    EXPECT_TRUE(form->RepeatTemplateHintLabel->isVisible());
    EXPECT_EQ(form->RepeatTemplateHintLabel->geometry(), form->RepeatTemplateButton->geometry());
    form->resize(1000, 700);
    // Lets the pending layout events run, so that both geometries are compared after the resize
    // has taken effect.
    QApplication::processEvents();
    EXPECT_EQ(form->RepeatTemplateHintLabel->geometry(), form->RepeatTemplateButton->geometry()) << "it follows the button";

    form->SaveTemplateButton->click();
    EXPECT_EQ(Messages(), "The template can not include a charge quantity of 0");
    // The refusal covers the whole template: the D charges have a usable quantity, yet they are
    // not saved either.
    EXPECT_EQ(module->TemplateCDS.RecordCount(), 0);
    EXPECT_FALSE(form->RepeatTemplateButton->isEnabled());

    AnswerOk();
    ASSERT_TRUE(form->SelectUnpaidCharge(301));
    // Removing charge 301 takes away the only quantity of 0, so the same button can now succeed.
    form->bbDeleteCharge->click();
    TypeCode("W");
    form->SaveTemplateButton->click();
    EXPECT_EQ(Messages(), "");
    // Two charges with the same code give two template rows; they are not merged into one.
    EXPECT_EQ(module->TemplateCDS.RecordCount(), 3) << "D, D and W";
    EXPECT_TRUE(form->RepeatTemplateButton->isEnabled());
    EXPECT_EQ(form->RepeatTemplateHintLabel->toolTip(), "Pay charges from the saved template");
    EXPECT_FALSE(form->RepeatTemplateHintLabel->isVisible());

    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* hint;
    };
    // The cases build on each other. The second has to lift read only first, otherwise the hint of
    // the first case would still be showing. The template saved above still exists, so "No
    // template exists" cannot be the reason in either case.
    const Case cases[] = {
        {"read only", [&] { form->SetFormReadOnly(true); }, "Form is read only"},
        {"an activity other than a payment",
         [&] {
             form->SetFormReadOnly(false);
             module->TransactionBDS.Edit();
             module->TransactionBDS.FieldByName("ACTIVITY_CODE")->SetAsString("V");
             module->TransactionBDS.Post();
         },
         "Template can only be applied to regular payments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // The arrange step changes only the state; the buttons and the hint are worked out again
        // here.
        form->SetBtnStates();
        EXPECT_FALSE(form->RepeatTemplateButton->isEnabled());
        EXPECT_EQ(form->RepeatTemplateHintLabel->toolTip(), c.hint);
        EXPECT_FALSE(form->SaveTemplateButton->isEnabled());
    }
}

TEST_F(TemplatesFeeSplit, TheConvenienceFeeIsChargedAnewAndPaidWithItsPaymentType) {
    StartOnMember7();
    AnswerOk();
    EXPECT_FALSE(form->bbConvFee->isVisible()) << "only where the fee is charged";
    module->SetDoConvenienceFee(true);
    module->SetConvenienceFeeChargeCode("FE");
    module->SetConvenienceFeePercent(Money("3"));
    module->SetConvenienceFeePaymentTypeCode("CC");
    // The fee settings are changed while the screen is already open, so it is refreshed before the
    // button's visibility is read.
    form->RefreshCharges();
    ASSERT_TRUE(form->bbConvFee->isVisible());
    ASSERT_TRUE(form->bbConvFee->isEnabled());

    // Counts the fee in both grids, so a second fee charge is noticed even if it was left unpaid.
    auto fees = [this] {
        return Column(*form->PaidChargeGrid, 1).count("FE") + Column(*form->UnpaidChargeGrid, 1).count("FE");
    };
    // Conv Fee: Auto Pay, then the fee for the amount received, paid.
    TypeAmount("80.00");
    // The 80.00 pays both D charges of 40, and the fee is 80.00 * 3 / 100 = 2.40. It is reckoned
    // on the amount received, so the fee does not raise its own base.
    form->bbConvFee->click();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(PaidCodes(), QStringList({"D", "D", "FE"}));
    ASSERT_TRUE(module->PaidChargeBDS.Locate("CHARGE_CODE", "FE"));
    EXPECT_EQ(module->PaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("2.40")) << "3 % of 80.00";
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_TYPE_CODE")->AsString(), "CC");
    form->bbConvFee->click();
    EXPECT_EQ(fees(), 1) << "made anew, never twice";

    // Ctrl+F does not Auto Pay: unpaid charges stay unpaid, the fee is paid.
    form->UnpayAllButton->click();
    ASSERT_TRUE(PaidIds().isEmpty());
    // 40.00 would be enough for one D charge, so finding both still unpaid afterwards shows that
    // the key paid nothing but the fee.
    TypeAmount("40.00");
    QTest::keyClick(form->UnpaidChargeGrid, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(PaidCodes(), QStringList({"FE"}));
    EXPECT_EQ(UnpaidCodes(), QStringList({"D", "D"}));
    // The earlier fee of 2.40 was unpaid together with the rest. One fee in both grids means that
    // it was replaced, not joined by a second one.
    EXPECT_EQ(fees(), 1);
    ASSERT_TRUE(module->PaidChargeBDS.Locate("CHARGE_CODE", "FE"));
    EXPECT_EQ(module->PaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("1.20")) << "3 % of 40.00";

    // Without the fee switch Ctrl+F does nothing.
    module->SetDoConvenienceFee(false);
    form->UnpayAllButton->click();
    form->RefreshCharges();
    QTest::keyClick(form->UnpaidChargeGrid, Qt::Key_F, Qt::ControlModifier);
    // The paid list was emptied just before the key press, so a row in it could only come from
    // Ctrl+F.
    EXPECT_TRUE(PaidIds().isEmpty());
}

// These expectations are the generic engine's (its save takes a payment without a payment type, which
// the edition's refuses): they run on the base engine.
class TemplatesFeeSplitOnTheBase : public TemplatesFeeSplit {
public:
    // Set in the constructor because googletest constructs the fixture before it calls SetUp, so
    // the choice of engine is already made when SetUp runs.
    TemplatesFeeSplitOnTheBase() { leafEngine = false; }
};

// Follows one charge of 100 through its life: 40 is paid and saved, the open 60 stays under key
// 301, a cancelled dialog leaves it alone, and closing the remainder brings it to 0.
TEST_F(TemplatesFeeSplitOnTheBase, PayingPartOfAChargeThroughTheDialogSavesBothPartsOnceAndTheRemainderCanBeClosed) {
    AddSplitChargeType();
    AddUnpaid(301, "SP", nullptr, 1, "100", 0x400);
    Exec("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, CHARGE_CODE) "
         "values (301, 1, 100, 7, 'SP')");
    StartOnMember7();
    AnswerOk();
    ASSERT_TRUE(form->SelectUnpaidCharge(301));
    bool detailShown = false;
    // Registered before the menu item is triggered, because the trigger does not return until the
    // dialog has closed.
    modal_dialogs::WhenModal<TSplitchargeForm>([&](TSplitchargeForm* dialog) {
        dialog->ShowDetailCheck->setChecked(true);
        detailShown = dialog->DetailPanel->isVisible();
        EXPECT_EQ(dialog->PastPaymentsGrid->rowCount(), 0) << "nothing paid of it before";
        EXPECT_EQ(dialog->CurrentBalanceLabel->text(), "100.00");
        dialog->PayAmountDBEdit->setText("40.00");
        dialog->OKButton->click();
        // If OK was refused the dialog is still open and the test would hang in it. Cancelling
        // lets the test go on, and the expectations below then report the failure.
        if (dialog->isVisible())
            dialog->CancelButton->click();
    });
    form->PayPartOfChargeItem->trigger();
    // The flag also stays false if the dialog never opened, so this proves that the steps above
    // were run.
    EXPECT_TRUE(detailShown);
    EXPECT_EQ(Messages(), "");
    ASSERT_EQ(PaidCodes(), QStringList({"SP"}));
    ASSERT_TRUE(module->PaidChargeBDS.Locate("CHARGE_CODE", "SP"));
    EXPECT_EQ(module->PaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("40"));
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 301));
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("60"));

    TypeAmount("40.00");
    form->SaveButton->click();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Stored("CHARGE_CODE = 'SP'"), 2);
    // The paid part is a new row that points back to 301 as its master; the original row keeps its
    // key and holds what is still owed.
    EXPECT_EQ(Stored("CHARGE_CODE = 'SP' and CHARGE_AMOUNT = 40 and PAYMENT_TABLE_ID is not null and "
                     "MASTER_CHARGE_TABLE_ID = 301"),
              1);
    EXPECT_EQ(Stored("CHARGE_TABLE_ID = 301 and CHARGE_AMOUNT = 60 and PAYMENT_TABLE_ID is null"), 1);

    // The next transaction of the member: the dialog lists the part paid before.
    form->PriorMemberBtn->click();
    ASSERT_TRUE(form->SelectUnpaidCharge(301)) << Messages().toStdString();
    QStringList past;
    modal_dialogs::WhenModal<TSplitchargeForm>([&](TSplitchargeForm* dialog) {
        // Column 2 of the past payments is the amount. The texts are collected here because the
        // grid belongs to the dialog, and they are compared after it has closed.
        for (int row = 0; row < dialog->PastPaymentsGrid->rowCount(); ++row)
            past << dialog->PastPaymentsGrid->item(row, 2)->text();
        dialog->CancelButton->click();
    });
    form->PayPartButton->click();
    EXPECT_EQ(past, QStringList({"40.00"}));

    // Esc is Cancel: what changed while the dialog was open goes back.
    const int depth = module->SavePointDepth();
    modal_dialogs::WhenModal<TSplitchargeForm>([&](TSplitchargeForm* dialog) {
        module->MovingCharge = true;
        module->UnpaidChargeBDS.Edit();
        // Changes the amount from 60 to 1 behind the open dialog, so there is something for Esc to
        // take back.
        module->UnpaidChargeBDS.FieldByName("CHARGE_AMOUNT")->SetAsCurrency(Money("1"));
        module->UnpaidChargeBDS.Post();
        module->MovingCharge = false;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    form->PayPartButton->click();
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 301));
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("60"));
    // An equal depth shows that the cancelled dialog left no save point of its own open.
    EXPECT_EQ(module->SavePointDepth(), depth);

    // The remainder: the menu offers it for a charge that may be paid in parts; No changes nothing.
    ASSERT_TRUE(form->SelectUnpaidCharge(301));
    form->PreparePaymentPopup(form->UnpaidChargeGrid);
    ASSERT_TRUE(form->RemoveRemainderItem->isVisible());
    TDialogTestHook::Reset();
    // AnswerOk's handler would say Yes, so it is removed before the single No is queued.
    TDialogTestHook::Push(mrNo);
    form->RemoveRemainderItem->trigger();
    EXPECT_TRUE(Messages().startsWith("This action will change the amount current owed on this charge to zero"));
    EXPECT_TRUE(UnpaidIds().contains("301"));
    AnswerOk();
    form->RemoveRemainderItem->trigger();
    EXPECT_FALSE(UnpaidIds().contains("301")) << Messages().toStdString();
    // Closing the remainder does not delete the charge: 301 moves to the paid side with its amount
    // brought from 60 to 0.
    ASSERT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 301));
    EXPECT_EQ(module->PaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("0"));
}

}  // namespace
}  // namespace entry::test
