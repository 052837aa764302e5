// The calculation set-up, standard-charge, charge-amount and property screens through their widgets
// on the running program: what each shows and what it writes.
#include "support/EditKeys.h"
#include "support/ModalDialogDriver.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "entry/payment/DuesActivityForm.h"
#include "support/entry/PaymentMainWindowFixture.h"
#include "dues/calc/CalcComponents.h"
#include "entry/setup/charges/CalcChooserDlg.h"
#include "entry/setup/charges/ChargeEditChoiceForm.h"
#include "entry/setup/charges/ChargePropertyManagerDlg.h"
#include "entry/setup/charges/ManageChargeAmountsDlg.h"
#include "entry/setup/charges/StandardChargeForm.h"
#include "framework/registry/Formutil.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

using namespace dues;

namespace {

// Drives the charge set-up dialogs through their widgets and checks the outcome in the tables, in
// the widgets themselves or, for one calculation, on the payment screen. SetUp stores member KANE
// and charge type PARK with one item, then signs on as CLERK1, so the tests share the same
// starting rows. Answers to input prompts are queued in TDialogTestHook before the click that asks
// for them, and refusals are read back through TakeMessages. A test that needs job classes or
// formula rows inserts them before it builds its dialog, because the dialog's choices come from
// those rows.
class ChargeSetupScreens : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, CREDIT_BALANCE, INACTIVE_RECORD, "
                  "METAPHONE_LAST_NAME) values (7, 'KANE', 'ANNA', 0, 'F', 'KN')");
        db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, USER_INPUTS_COST) values "
                  "('PARK', 'Parking', 'T', 'T', 'F')");
        // NoSuchCalc matches no calculator object, so the item starts with a name that leads
        // nowhere. The first test depends on this to see a form without a calculation page.
        db_->Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
                  "values ('PARK', 1, 'Parking', 'T', 'NoSuchCalc', 'T')");
        // The sign-on comes after the inserts, so the running program finds the rows in place. A
        // fatal failure here makes GoogleTest skip the test body.
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
};

TEST_F(ChargeSetupScreens, AnItemsCalculationIsChangedAndTheNewObjectKeptForTheNextCalculator) {
    auto form = std::make_unique<TChargeEditChoiceForm>();
    form->show();
    ASSERT_TRUE(form->SelectItem(QStringLiteral("PARK"), 1));
    EXPECT_EQ(form->FirstLevel().Page, TCalcPage::None) << "a name of no object shows no pages";
    EXPECT_FALSE(form->ConstantPage->isVisible());
    EXPECT_FALSE(form->TypeLabel->isVisible());

    // "Change" asks without "No Calculation"; a new constant is made and named on the item.
    bool offeredNone = true;
    // Starts as true, so the later check for false also proves that the callback ran.
    form->ChooseCalculation = [&](bool allowNil, TtvnCustomCalc*& result) {
        // Takes the place of the interactive choice: the picked object goes back through result,
        // and returning true reports that a choice was made.
        offeredNone = allowNil;
        TCalcChooser chooser(form->MyCalcForm.Components(), allowNil);
        // A fixed number makes the generated name predictable: 7 gives ConstantRate_7, the name
        // that the query and FindComponent below look for.
        chooser.RandomNumber = [] { return 7; };
        result = chooser.Choose(TCalcAction::NewCalculation, TNewCalcType::ConstantRate);
        return true;
    };
    form->ChangeButton->click();
    EXPECT_FALSE(offeredNone);
    // The new name is already in the table here, before SaveConstantButton is clicked; that button
    // is used for the constant's value.
    EXPECT_EQ(db_->Scalar("select CALC_NAME from CHARGE_TYPE_ITEM where CHARGE_CODE = 'PARK'").toString(), "ConstantRate_7");
    EXPECT_EQ(form->TypeLabel->text(), "Type: Constant Rate");
    ASSERT_TRUE(form->ConstantPage->isVisible());
    form->ConstantValueEdit->setText(QStringLiteral("6.25"));
    form->SaveConstantButton->click();
    form->close();
    QApplication::processEvents();

    // A second calculator, built after the form has closed, has to find the object by its stored
    // name. The cast gives null both for a missing object and for one of another class, so the
    // assertion covers the two cases.
    TChargeCalcForm next;
    auto* made = dynamic_cast<TtvnConstantCalc*>(next.FindComponent(QStringLiteral("ConstantRate_7")));
    ASSERT_NE(made, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(made->ConstantValue.ToString(2), "6.25");

    // The payment screen's own calculator prices a charge of the code with it.
    Item("Payments1")->trigger();
    Settle();
    auto* screen = qobject_cast<TDuesActivityForm*>(TFormUtility::GetForm(QStringLiteral("TDuesActivityForm")));
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    // Pins the engine's date, so the charge priced below does not depend on the day the test runs.
    screen->Engine().Today = [] { return QDate(2024, 3, 15); };
    // The answer must be waiting before NewTransButton is clicked, because the click leads into
    // the member search. The lower-case "kane" has to find the stored KANE.
    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    screen->NewTransButton->click();
    Settle();
    ASSERT_TRUE(screen->Engine().TransactionBDS.Active()) << TakeMessages().join(" | ").toStdString();
    screen->ChargeTypeLookup->setFocus();
    TypeKeys(screen->ChargeTypeLookup, QStringLiteral("PARK"));
    PressKey(screen->ChargeTypeLookup, Qt::Key_Return);
    Settle();
    ASSERT_EQ(screen->UnpaidChargeGrid->rowCount(), 1) << TakeMessages().join(" | ").toStdString();
    // The 6.25 typed on the set-up form has now passed through the saved calculation and the
    // payment engine into the grid's amount column.
    EXPECT_EQ(screen->UnpaidChargeGrid->item(0, 6)->text(), "6.25") << TakeMessages().join(" | ").toStdString();
}

TEST_F(ChargeSetupScreens, TheChooserOffersNoCalculationOnlyWhenAllowed) {
    TChargeCalcForm calc;
    // Passing false leaves two actions. The dialog built below without the second argument has
    // three, so the default allows the choice of no calculation.
    TCalcChooserDlg initial(calc.Components(), false);
    QStringList actions;
    for (int i = 0; i < initial.ActionCombo->count(); ++i)
        actions << initial.ActionCombo->itemText(i);
    EXPECT_EQ(actions.join(u','), "New Calculation,Reuse Existing Calculation");
    TCalcChooserDlg any(calc.Components());
    EXPECT_EQ(any.ActionCombo->count(), 3);
    // With index 1 the current row of ExistingGrid decides the result, so a row is made current
    // before OK is clicked.
    any.ActionCombo->setCurrentIndex(1);
    ASSERT_GT(any.ExistingGrid->rowCount(), 0);
    any.ExistingGrid->setCurrentCell(0, 0);
    any.OKButton->click();
    ASSERT_NE(any.ResultCalc, nullptr);
    EXPECT_EQ(any.ResultCalc->Name(), any.ExistingGrid->item(0, 0)->text());
}

TEST_F(ChargeSetupScreens, AStandardChargeIsCreatedThroughTheNewCodePrompt) {
    auto form = std::make_unique<TStandardChargeForm>();
    form->show();
    // Typed codes are put in upper case before they are checked and stored: "park" collides with
    // PARK from SetUp, and "key" becomes KEY.
    TDialogTestHook::PushInput(QStringLiteral("park"));
    form->NewButton->click();
    EXPECT_TRUE(TakeMessages().join(" | ").contains("Charge code PARK already exists.")) << "the code of a charge type";
    TDialogTestHook::PushInput(QStringLiteral("key"));
    form->NewButton->click();
    ASSERT_NE(form->Current(), nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(form->Current()->ChargeCode, "KEY");
    form->AmountEdit->setText(QStringLiteral("5.00"));
    form->DescriptionEdit->setText(QStringLiteral("Key deposit"));
    // QLineEdit::setText does not emit textEdited, so the signal is sent by hand to reach whatever
    // listens for typing.
    Q_EMIT form->AmountEdit->textEdited(form->AmountEdit->text());
    form->SaveButton->click();
    // The coalesce is needed because joining a null to text gives null for the whole value. The
    // "-" in the result therefore means that the new charge has no calculation name.
    EXPECT_EQ(db_->Scalar("select coalesce(CALC_NAME, '-') || '|' || DESCRIPTION from CHARGE_TYPE_ITEM where CHARGE_CODE = 'KEY'").toString(),
              "-|Key deposit");
}

TEST_F(ChargeSetupScreens, ABasicLocalDuesRowWithoutAClassKeepsTheDialogOpen) {
    // The class has to exist before the dialog is built, since the combo box further down must
    // offer it.
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION) values ('JRN', 'Journeyman')");
    TManageChargeAmountsDlg dialog;
    dialog.show();
    dialog.AddButton->click();
    ASSERT_EQ(dialog.AmountsGrid->rowCount(), 1);
    EXPECT_EQ(dialog.AmountsGrid->item(0, 2)->text(), "01/01/1900");
    dialog.AmountsGrid->item(0, 3)->setText(QStringLiteral("30.00"));
    // An amount without a class is refused, yet the row stays in the grid, so the same row can be
    // completed and posted below.
    EXPECT_FALSE(dialog.PostEdits());
    EXPECT_TRUE(TakeMessages().join(" | ").contains("Job Classification code or \"DEFAULT\" is required"));
    // The class cell holds a combo box as a cell widget, so it is reached through cellWidget and
    // not through the item's text.
    auto* classes = qobject_cast<QComboBox*>(dialog.AmountsGrid->cellWidget(0, 0));
    ASSERT_NE(classes, nullptr);
    classes->setCurrentText(QStringLiteral("JRN"));
    // Choosing the code alone fills the description column from the job-class table.
    EXPECT_EQ(dialog.AmountsGrid->item(0, 1)->text(), "Journeyman");
    EXPECT_TRUE(dialog.PostEdits());
    EXPECT_EQ(db_->Scalar("select FORMULA_LOOKUP_VALUE from CALC_FORMULA where FORMULA_CATEGORY_CODE = 'BLD'").toString(), "JRN");
}

TEST_F(ChargeSetupScreens, ThePropertyManagerListsTheCalculatorsNamesAndRepairsStoredOnes) {
    // This spelling differs from the calculator's GenericChargeItemMethodCalc in letter case
    // alone, which is what the repair has to recognise.
    db_->Exec("update CHARGE_TYPE_ITEM set CALC_NAME = 'genericchargeitemmethodcalc'");
    TChargePropertyManagerDlg dialog;
    dialog.show();
    EXPECT_TRUE(dialog.CalcNames().contains("GenericChargeItemMethodCalc"));
    dialog.CalcNamesButton->click();
    // Read while the dialog is still open: the button itself writes the corrected name, without
    // waiting for the dialog to close.
    EXPECT_EQ(db_->Scalar("select CALC_NAME from CHARGE_TYPE_ITEM where CHARGE_CODE = 'PARK'").toString(), "GenericChargeItemMethodCalc");
    dialog.reject();
}

}  // namespace

namespace {

// The leaf's formula grid: the current item's rate rows, a new row's defaults, a bad value refused
// with the rows kept, and the rows written when the dialog closes.
TEST_F(ChargeSetupScreens, ThePropertyManagersFormulaGridWritesTheCurrentItemsRates) {
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION) values ('JRN', 'Journeyman')");
    db_->Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, "
              "CONSTANT_AMOUNT, MULTIPLIER, ROUNDOFF_METHOD, ROUNDOFF_DECIMAL_PLACES) values ('PARK', 1, 'JRN', '1/1/2024', 'G', 2.5, "
              "0.015, 'N', 2)");
    TChargePropertyManagerDlg dialog;
    dialog.show();
    // The test selects nothing first, so the dialog must open with PARK's item already current.
    ASSERT_TRUE(dialog.FormulaPanel->isVisible()) << "the leaf shows the formula grid";
    QTableWidget* grid = dialog.FormulaGrid;
    ASSERT_EQ(grid->rowCount(), 1);
    // Works for the columns that hold combo boxes, used here for 2, 5 and 10; for a plain cell it
    // returns null.
    auto combo = [grid](int r, int c) { return qobject_cast<QComboBox*>(grid->cellWidget(r, c)); };
    EXPECT_EQ(grid->item(0, 0)->text(), "PARK");
    EXPECT_EQ(combo(0, 2)->currentText(), "Percentage of Gross");
    EXPECT_EQ(grid->item(0, 3)->text(), "2.50");
    EXPECT_EQ(grid->item(0, 4)->text(), "1/1/2024");
    EXPECT_EQ(combo(0, 5)->currentText(), "JRN");
    QStringList lookups;
    for (int i = 0; i < combo(0, 5)->count(); ++i)
        lookups << combo(0, 5)->itemText(i);
    // DEFAULT leads the list and the job classes follow it, so one stored class gives two choices.
    EXPECT_EQ(lookups.join(u','), "DEFAULT,JRN");

    dialog.AddFormulaButton->click();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 1)->text(), "1") << "the current item's number";
    EXPECT_EQ(combo(1, 5)->currentText(), "DEFAULT");
    // The combo box carries the stored code as item data beside its wording, so the default is
    // compared by code.
    EXPECT_EQ(combo(1, 10)->currentData().toString(), "N");
    EXPECT_EQ(grid->item(1, 9)->text(), "2");
    grid->item(1, 3)->setText(QStringLiteral("4.00"));
    // Neither 13 and 45 nor 45 and 13 can be a month and a day, so the text fails in either order.
    grid->item(1, 4)->setText(QStringLiteral("13/45/2024"));
    // Takes away earlier messages, so the check below sees what the close produced.
    TakeMessages();
    dialog.CloseButton->click();
    EXPECT_TRUE(TakeMessages().join(" | ").contains("is not a date"));
    EXPECT_TRUE(dialog.isVisible()) << "a refusal keeps the dialog open";
    // The refused close wrote nothing: the table still holds the one row inserted at the start.
    EXPECT_EQ(db_->Scalar("select count(*) from CALC_FORMULA where CHARGE_CODE = 'PARK'").toInt(), 1);

    // An empty date is accepted, so clearing the cell is enough for the second close to succeed
    // with the 4.00 still in the row.
    grid->item(1, 4)->setText(QString());
    dialog.CloseButton->click();
    EXPECT_FALSE(dialog.isVisible()) << TakeMessages().join(" | ").toStdString();
    // Amounts are compared as whole hundredths to stay clear of decimal formatting: 4.00 gives 400
    // and 2.5 gives 250. The inner ordering puts DEFAULT before JRN. Nobody chose a type for the
    // added row, so its A is the default of a new row.
    EXPECT_EQ(db_->Scalar("select list(FORMULA_LOOKUP_VALUE || ':' || CALCULATION_TYPE_CODE || ':' || cast(CONSTANT_AMOUNT * 100 as "
                          "integer) || ':' || ROUNDOFF_METHOD || ':' || ROUNDOFF_DECIMAL_PLACES, ',') from (select * from CALC_FORMULA "
                          "where CHARGE_CODE = 'PARK' order by FORMULA_LOOKUP_VALUE)")
                  .toString(),
              "DEFAULT:A:400:N:2,JRN:G:250:N:2");
}

}  // namespace
