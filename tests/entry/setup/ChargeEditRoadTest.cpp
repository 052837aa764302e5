// "Edit Payment Charges" through its widgets, opened from the main window: a local charge added with
// its rate and saved, then priced at that rate on the payment screen; the save checks and the
// administrator's code 11 seen on the screen.
#include "support/EditKeys.h"
#include "support/entry/PaymentMainWindowFixture.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "entry/payment/DuesActivityForm.h"
#include "entry/setup/charges/ChargeEditForm.h"
#include "framework/registry/Formutil.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Drives the charge set-up screens from the main window's menu and checks the outcome in the
// tables and on the payment screen. SetUp adds a member and a restricted charge with code 11; each
// test then logs in with Start, triggers a menu item by name and fetches the opened form by its
// class name. Settle lets pending events run before the form is looked for. TakeMessages hands
// over the messages shown so far, which the tests use both to check a refusal and to explain a
// failure. Rows a test needs go in before Start.
class ChargeEditRoad : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, CREDIT_BALANCE, INACTIVE_RECORD, "
                  "METAPHONE_LAST_NAME) values (7, 'KANE', 'ANNA', 0, 'F', 'KN')");
        db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, IO_RESTRICTED) values ('X11', 'Special', 'T', 'T')");
        db_->Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, IO_CODE) values "
                  "('X11', 1, 'Special', 'T', '11')");
    }
    // Opens the editor from the Tools menu (a modal screen) and runs `drive` on it; the screen is
    // closed afterwards.
    void OnChargeEditor(const std::function<void(TChargeEditForm*)>& drive) {
        // Set from inside the timer. Without it a menu item that opened nothing would pass,
        // because none of the checks in drive would have run.
        bool reached = false;
        // The timer has to be set before the menu item is triggered: the editor is modal and
        // trigger does not return until it closes, so the timer fires inside the editor's own
        // event loop.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TChargeEditForm*>(TFormUtility::GetForm(QStringLiteral("TChargeEditForm")));
            if (!form) {
                ADD_FAILURE() << "the editor did not open: " << TakeMessages().join(" | ").toStdString();
                return;
            }
            reached = true;
            // A failed ASSERT inside drive leaves drive alone, so the cancel and close below still
            // run and the modal loop still ends.
            drive(form);
            // A failed check leaves the charge in edit, which would keep the screen open.
            if (form->Editing())
                form->CancelCharge();
            form->close();
        });
        Item("ChargeSetup1")->trigger();
        Settle();
        EXPECT_TRUE(reached);
    }
    // Reads the second level of the tree only: the top nodes are the groups, and their own texts
    // are left out of the list.
    static QStringList NodeTexts(QTreeWidget* tree) {
        QStringList texts;
        for (int c = 0; c < tree->topLevelItemCount(); ++c)
            for (int i = 0; i < tree->topLevelItem(c)->childCount(); ++i)
                texts << tree->topLevelItem(c)->child(i)->text(0);
        return texts;
    }
};

TEST_F(ChargeEditRoad, ALocalChargeAddedWithItsRateIsPricedOnThePaymentScreen) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    OnChargeEditor([&](TChargeEditForm* form) {
        // Checked as a plain clerk. The same charge is found in the administrator's tree by the
        // last test, so its absence here is due to the login and not to missing data.
        EXPECT_FALSE(NodeTexts(form->ChargeTree).join(u',').contains("Special")) << "code 11 is the administrator's";
        ASSERT_TRUE(form->SelectCategory(20));
        EXPECT_EQ(form->AddChargeButton->text(), "Add Local Charge");
        // The answer is queued before the click, since the dialog it is meant for comes up while
        // the click is still being handled.
        TDialogTestHook::Push(mrOk);
        form->AddChargeButton->click();
        ASSERT_TRUE(form->Editing());
        EXPECT_EQ(form->Pages->currentWidget(), form->EditPage);
        form->ChargeCodeEdit->setText(QStringLiteral("hall"));
        form->DescriptionEdit->setText(QStringLiteral("Hall Rental"));
        // A reserved receipt code is refused on the screen, nothing written.
        form->IoCodeEdit->setText(QStringLiteral("25"));
        form->ChargeAmountEdit->setText(QStringLiteral("12.50"));
        // Empties the messages gathered so far, so that the check after the save sees only what
        // the save itself reported.
        TakeMessages();
        form->SaveButton->click();
        EXPECT_TRUE(TakeMessages().join(" | ").contains("The Receipt code \"25\" is reserved."));
        EXPECT_TRUE(form->Editing());
        EXPECT_EQ(db_->Scalar("select count(*) from CHARGE_TYPE where CHARGE_CODE = 'HALL'").toInt(), 0);
        // The refused save left the charge in edit with its other fields intact, so changing the
        // code alone is enough for the second save. The typed "hall" is stored as HALL, and the
        // tree shows the description with the receipt code behind it.
        form->IoCodeEdit->setText(QStringLiteral("26"));
        form->SaveButton->click();
        EXPECT_FALSE(form->Editing()) << TakeMessages().join(" | ").toStdString();
        EXPECT_TRUE(NodeTexts(form->ChargeTree).contains("Hall Rental (26)"));
        EXPECT_EQ(form->CurrentCharge().ChargeCode, "HALL");
    });
    // The rate typed on the charge itself ends up as a formula row of item 1 under the lookup
    // value DEFAULT.
    EXPECT_EQ(db_->Scalar("select CONSTANT_AMOUNT from CALC_FORMULA where CHARGE_CODE = 'HALL' and ITEM_NUMBER = 1 and "
                          "FORMULA_LOOKUP_VALUE = 'DEFAULT'")
                  .toDouble(),
              12.5);

    Item("Payments1")->trigger();
    Settle();
    auto* screen = qobject_cast<TDuesActivityForm*>(TFormUtility::GetForm(QStringLiteral("TDuesActivityForm")));
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    // Fixes the date the engine works with before a transaction is made, so the result does not
    // depend on the day the test runs.
    screen->Engine().Today = [] { return QDate(2024, 3, 15); };
    // Prepares the answer to the member search that the New button brings up: "kane" is typed and
    // KANE is taken, the member added in SetUp.
    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    screen->NewTransButton->click();
    Settle();
    ASSERT_TRUE(screen->Engine().TransactionBDS.Active()) << TakeMessages().join(" | ").toStdString();
    screen->ChargeTypeLookup->setFocus();
    TypeKeys(screen->ChargeTypeLookup, QStringLiteral("HALL"));
    PressKey(screen->ChargeTypeLookup, Qt::Key_Return);
    Settle();
    ASSERT_EQ(screen->UnpaidChargeGrid->rowCount(), 1) << TakeMessages().join(" | ").toStdString();
    // The amount comes from the rate saved in the editor; nothing on this screen typed it. The row
    // count is asserted first because the cell is read without a check for null.
    EXPECT_EQ(screen->UnpaidChargeGrid->item(0, 6)->text(), "12.50") << TakeMessages().join(" | ").toStdString();
}

}  // namespace

namespace {

TEST_F(ChargeEditRoad, TheRateGridOffersItsChoicesAndCountsDeathBenefitsOn) {
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, INACTIVE_CLASS) values ('JRN', 'Journeyman', 'F')");
    // An inactive class, there to prove that the choices of the rate grid leave it out.
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, INACTIVE_CLASS) values ('OLD', 'Retired class', 'T')");
    db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, IO_RESTRICTED) values ('DB', 'Death Benefits', 'T', 'F')");
    db_->Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, IO_CODE, USE_FORMULA, "
              "USE_LOOKUP_VALUE) values ('DB', 1, 'Death Benefits', 'T', '50', 'T', 'T')");
    db_->Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, "
              "CONSTANT_AMOUNT) values ('DB', 1, '0200', '12/30/1899', 'C', 4)");
    // PARK starts without a rate, so the row added for it below is row 0, while DB already has one
    // and gets row 1.
    db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, IO_RESTRICTED) values ('PARK', 'Parking', 'T', 'F')");
    db_->Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, IO_CODE, USE_FORMULA, USE_LOOKUP_VALUE) "
              "values ('PARK', 1, 'Parking', 'T', '40', 'T', 'T')");
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    OnChargeEditor([&](TChargeEditForm* form) {
        ASSERT_TRUE(form->SelectCharge(QStringLiteral("DB"), 1));
        ASSERT_EQ(form->RateGrid->rowCount(), 1);
        form->AddRateButton->click();
        ASSERT_EQ(form->RateGrid->rowCount(), 2);
        auto* count = qobject_cast<QSpinBox*>(form->RateGrid->cellWidget(1, 0));
        ASSERT_NE(count, nullptr) << "the count column takes a spin";
        auto* type = qobject_cast<QComboBox*>(form->RateGrid->cellWidget(1, 1));
        ASSERT_NE(type, nullptr);
        // The new row arrives already set to the count type, like the row before it, and is saved
        // without being touched.
        EXPECT_EQ(type->currentText(), "Count (C)");
        form->SaveButton->click();
        EXPECT_FALSE(form->Editing()) << TakeMessages().join(" | ").toStdString();
        // The inner select sorts the values before they are joined. 0200 was there from the start;
        // 0300 was worked out by the editor, which counts on from the last row.
        EXPECT_EQ(db_->Scalar("select list(FORMULA_LOOKUP_VALUE) from (select FORMULA_LOOKUP_VALUE from CALC_FORMULA where "
                              "CHARGE_CODE = 'DB' order by 1)")
                      .toString(),
                  "0200,0300");

        ASSERT_TRUE(form->SelectCharge(QStringLiteral("PARK"), 1));
        form->AddRateButton->click();
        auto* classes = qobject_cast<QComboBox*>(form->RateGrid->cellWidget(0, 0));
        ASSERT_NE(classes, nullptr);
        QStringList offered;
        for (int i = 0; i < classes->count(); ++i)
            offered << classes->itemText(i);
        // JRN is active and offered, OLD is not, and DEFAULT closes the list.
        EXPECT_EQ(offered.join(u','), "JRN,DEFAULT") << "active classes and the default";
        auto* types = qobject_cast<QComboBox*>(form->RateGrid->cellWidget(0, 1));
        ASSERT_NE(types, nullptr);
        // The count type belongs to the count grid seen for DB; a charge priced by job class must
        // not offer it.
        EXPECT_EQ(types->findText(QStringLiteral("Count (C)")), -1);
        // The class is typed into the box instead of picked from its list, so the save has to take
        // the edit text.
        classes->setEditText(QStringLiteral("JRN"));
        form->SaveButton->click();
        EXPECT_FALSE(form->Editing()) << TakeMessages().join(" | ").toStdString();
        // Joins the two columns: JRN from the text typed above and A, the calculation type the new
        // row had without being changed.
        EXPECT_EQ(db_->Scalar("select FORMULA_LOOKUP_VALUE || CALCULATION_TYPE_CODE from CALC_FORMULA where CHARGE_CODE = 'PARK'").toString(),
                  "JRNA");
    });
}

}  // namespace

#include "entry/setup/charges/ChargePropertyManagerDlg.h"
#include "entry/setup/charges/StandardChargeForm.h"
#include "support/ModalDialogDriver.h"

namespace {

TEST_F(ChargeEditRoad, TheStandardChargesAndThePropertyManagerOpenFromTheToolsMenu) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    ASSERT_TRUE(Item("ChargesandRates2")->isEnabled());
    Item("ChargesandRates2")->trigger();
    Settle();
    // This form is not modal: trigger returns at once and the form is fetched afterwards. The
    // property manager below is modal, so its handler is armed before the trigger.
    auto* standard = qobject_cast<TStandardChargeForm*>(TFormUtility::GetForm(QStringLiteral("TStandardChargeForm")));
    ASSERT_NE(standard, nullptr) << TakeMessages().join(" | ").toStdString();
    standard->close();
    Settle();

    bool shown = false;
    modal_dialogs::WhenModal<TChargePropertyManagerDlg>([&](TChargePropertyManagerDlg* dialog) {
        shown = true;
        EXPECT_GT(dialog->TypeGrid->rowCount(), 0) << "the code-11 charge of the fixture";
        // Ends the modal loop, without which the trigger below would not return.
        dialog->reject();
    });
    Item("ChargePropertyManager1")->trigger();
    Settle();
    EXPECT_TRUE(shown) << TakeMessages().join(" | ").toStdString();
}

}  // namespace

#include "entry/setup/charges/ChargeEditChoiceForm.h"
#include "entry/setup/charges/ChargeTypeEditForm.h"
#include "support/FactorySecrets.h"

namespace {

// "Edit Charges" sets up the calculator that prices every charge: only the administrator reaches it,
// through "Advanced Charge Setup".
TEST_F(ChargeEditRoad, TheAdministratorOpensEditChargesFromAdvancedChargeSetup) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    EXPECT_FALSE(Item("AdvancedChargeSetup1")->isVisible());
    // The clerk's main window has to be gone, with its closing events handled, before Start logs
    // in again as somebody else.
    Main().close();
    Settle();

    // Has to come before the administrator's Start; the last line of the test switches back to the
    // factory secrets.
    UseOfficeSecrets(QStringLiteral("masterkey"));
    ASSERT_TRUE(Start(QStringLiteral("SYSDBA"), QStringLiteral("masterkey"))) << TakeMessages().join(" | ").toStdString();
    QAction* advanced = Item("AdvancedChargeSetup1");
    ASSERT_TRUE(advanced->isVisible());
    ASSERT_TRUE(advanced->isEnabled());
    advanced->trigger();
    Settle();
    auto* form = qobject_cast<TChargeEditChoiceForm*>(TFormUtility::GetForm(QStringLiteral("TChargeEditChoiceForm")));
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(form->SelectItem(QStringLiteral("X11"), 1)) << "the administrator's code-11 charge is in its tree";
    // A charge type added there, with its first item.
    modal_dialogs::WhenModal<TChargeTypeEditForm>([](TChargeTypeEditForm* dialog) {
        dialog->CodeEdit->setText(QStringLiteral("HALL"));
        dialog->DescriptionEdit->setText(QStringLiteral("Hall rental"));
        dialog->OKButton->click();
    });
    // Opens the modal dialog for the type, which the handler above fills in and accepts. The type
    // must exist before the next click, which adds an item to it without asking for anything.
    form->NewChargeTypeButton->click();
    form->NewItemButton->click();
    // Reads type and item as one text: T for active, N for the date variable type, then item 1 and
    // its description, taken over from the type. The dialog was given only a code and a
    // description, so the rest are defaults. A null in any of the columns would make the whole
    // text null and fail the check.
    EXPECT_EQ(db_->Scalar("select CT.ACTIVE_CHARGE || CT.DATE_VARIABLE_TYPE || '/' || CTI.ITEM_NUMBER || ' ' || CTI.DESCRIPTION from "
                          "CHARGE_TYPE CT join CHARGE_TYPE_ITEM CTI on CTI.CHARGE_CODE = CT.CHARGE_CODE where CT.CHARGE_CODE = 'HALL'")
                  .toString(),
              "TN/1 Hall rental")
        << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(form->ItemPanel->isVisible()) << "the new item is shown beside the tree";
    form->close();
    Settle();
    UseFactorySecrets();
}

}  // namespace
