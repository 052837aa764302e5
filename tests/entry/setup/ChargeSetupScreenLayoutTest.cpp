// The layout check of the charge set-up screens (see support/screens/ScreenLayoutCheck.h), each on
// the running program with a few charges: the category page and a charge's edit page of "Edit
// Payment Charges".
#include "support/entry/PaymentMainWindowFixture.h"
#include "dues/calc/CalcLookups.h"
#include "dues/setup/charges/CalcChooser.h"
#include "entry/setup/charges/CalcLevelPanel.h"
#include "entry/setup/charges/ChargeEditChoiceForm.h"
#include "entry/setup/charges/ChargeEditForm.h"
#include "entry/setup/charges/ChargeEntryForm.h"
#include "entry/setup/charges/ChargeItemEditForm.h"
#include "entry/setup/charges/ChargeTypeEditForm.h"
#include "entry/arrears/EntryRunScreen.h"
#include "entry/setup/charges/ChargePropertyManagerDlg.h"
#include "entry/setup/charges/ManageChargeAmountsDlg.h"
#include "entry/setup/charges/StandardChargeForm.h"
#include "support/screens/FixtureScreenCase.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

class ChargeSetupScreenStage : public PaymentMainWindowFixture {
public:
    void Exec(const char* sql) { db_->Exec(sql); }

protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, USER_INPUTS_COST, IO_RESTRICTED) values "
                  "('PARK', 'Parking', 'T', 'T', 'F')");
        db_->Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, IO_CODE, USE_FORMULA, "
                  "USE_LOOKUP_VALUE, USE_EFFECTIVE_DATE) values ('PARK', 1, 'Parking', 'T', '40', 'T', 'T', 'T')");
        db_->Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CALCULATION_TYPE_CODE, "
                  "CONSTANT_AMOUNT, MULTIPLIER) values ('PARK', 1, 'JRN', '1/1/2024', 'G', 2.5, 0.015)");
        db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION) values ('JRN', 'Journeyman')");
        db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE) values ('KEY', 'Key deposit', 'T')");
        db_->Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, IO_CODE) values ('KEY', 1, 'Key deposit', '99')");
        db_->Exec("insert into CHARGE_TYPE_ITEM_FORMULA (CHARGE_CODE, ITEM_NUMBER, EFFECTIVE_DATE, FORMULA_CODE, CONSTANT_AMOUNT) "
                  "values ('KEY', 1, '1/1/2024', 'S', 5)");
        db_->Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, FORMULA_CATEGORY_CODE, "
                  "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT, MULTIPLIER) values ('', 0, 'JRN', '1/1/1900', 'BLD', 'A', 35, 1)");
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
};

using TChargeSetupScreenCase = TFixtureScreenCase<ChargeSetupScreenStage>;

const TChargeSetupScreenCase kChargeSetupScreens[] = {
    {"EditPaymentChargesCategory",
     [](ChargeSetupScreenStage&, const TInspectScreen& inspect) {
         TChargeEditForm form;
         form.show();
         form.SelectCategory(20);
         QApplication::processEvents();
         inspect(&form);
     }},
    {"EditPaymentChargesRates",
     [](ChargeSetupScreenStage&, const TInspectScreen& inspect) {
         TChargeEditForm form;
         form.show();
         form.SelectCharge(QStringLiteral("PARK"), 1);
         form.AdvancedButton->click();
         QApplication::processEvents();
         inspect(&form);
     }},
    {"StandardCharges",
     [](ChargeSetupScreenStage&, const TInspectScreen& inspect) {
         TStandardChargeForm form;
         form.show();
         QApplication::processEvents();
         inspect(&form);
     }},
    {"EditChargesRangeWithASecondCase",
     [](ChargeSetupScreenStage& stage, const TInspectScreen& inspect) {
         TChargeEditChoiceForm form;
         dues::TCalcChooser chooser(form.MyCalcForm.Components());
         int next = 5;
         chooser.RandomNumber = [&] { return next++; };
         auto* range = static_cast<dues::TtvnRangeCalc*>(chooser.Choose(dues::TCalcAction::NewCalculation, dues::TNewCalcType::RangeLookup));
         auto* byType = static_cast<dues::TtvnCaseCalc*>(chooser.Choose(dues::TCalcAction::NewCalculation, dues::TNewCalcType::CaseLookup));
         byType->AddCase(QStringLiteral("A"));
         range->AddRange(QStringLiteral("1"), QStringLiteral("10"))->SetCalc(byType);
         stage.Exec("update CHARGE_TYPE_ITEM set CALC_NAME = 'RangeLookup_5' where CHARGE_CODE = 'KEY'");
         form.show();
         form.SelectItem(QStringLiteral("KEY"), 1);
         form.InitialLevel->ListGrid->setCurrentCell(0, 0);
         QApplication::processEvents();
         inspect(&form);
     }},
    {"EditCharge",
     [](ChargeSetupScreenStage&, const TInspectScreen& inspect) {
         TChargeEntryForm dialog(RunScreenData().Database(), QStringLiteral("PARK"));
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
         dialog.reject();
     }},
    {"EditChargeType",
     [](ChargeSetupScreenStage&, const TInspectScreen& inspect) {
         TChargeTypeEditForm dialog(RunScreenData().Database(), QStringLiteral("PARK"));
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
         dialog.reject();
     }},
    {"NewChargeType",
     [](ChargeSetupScreenStage&, const TInspectScreen& inspect) {
         TChargeTypeEditForm dialog(RunScreenData().Database(), QString());
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
         dialog.reject();
     }},
    {"EditChargeItemOnItsOwn",
     [](ChargeSetupScreenStage& stage, const TInspectScreen& inspect) {
         TChargeEditChoiceForm form;
         dues::TCalcChooser chooser(form.MyCalcForm.Components());
         chooser.RandomNumber = [] { return 8; };
         auto* range = static_cast<dues::TtvnRangeCalc*>(chooser.Choose(dues::TCalcAction::NewCalculation, dues::TNewCalcType::RangeLookup));
         range->AddRange(QStringLiteral("1"), QStringLiteral("10"));
         stage.Exec("update CHARGE_TYPE_ITEM set CALC_NAME = 'RangeLookup_8' where CHARGE_CODE = 'KEY'");
         TChargeItemEditForm dialog(form.MyCalcForm.Components(), RunScreenData().Database(), false);
         for (const dues::TChargeItemProps& item : dues::TChargeProperties(RunScreenData().Database()).Items(QStringLiteral("KEY")))
             dialog.SetItem(item);
         dialog.show();
         dialog.InitialLevel->ListGrid->setCurrentCell(0, 0);
         QApplication::processEvents();
         inspect(&dialog);
         for (int page = 0; page < 2; ++page) {
             dialog.Pages->setCurrentIndex(page);
             QApplication::processEvents();
             inspect(&dialog);
         }
         dialog.reject();
     }},
    {"ChargePropertyManager",
     [](ChargeSetupScreenStage&, const TInspectScreen& inspect) {
         TChargePropertyManagerDlg dialog;
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
         dialog.reject();
     }},
    {"ManageChargeAmounts",
     [](ChargeSetupScreenStage&, const TInspectScreen& inspect) {
         TManageChargeAmountsDlg dialog;
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
         dialog.reject();
     }},
};

class ChargeSetupScreens : public ChargeSetupScreenStage, public ::testing::WithParamInterface<TChargeSetupScreenCase> {};

TEST_P(ChargeSetupScreens, FitTheirTextAndRights) { RunFixtureScreenCase<ChargeSetupScreenStage>(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, ChargeSetupScreens, ::testing::ValuesIn(kChargeSetupScreens), ScreenCaseName());

}  // namespace
