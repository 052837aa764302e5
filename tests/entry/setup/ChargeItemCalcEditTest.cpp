// "Edit Charges"' calculation levels through their widgets: a range over the charge date made for an
// item, its entry given a second calculation (a case over the member's type, with a maximum), the
// refusals that leave the objects as they were, and a calculator made afterwards pricing with them.
#include "support/entry/PaymentMainWindowFixture.h"
#include "dues/calc/CalcComponents.h"
#include "dues/calc/CalcLookups.h"
#include "dues/records/DuesExceptions.h"
#include "dues/setup/charges/CalcChooser.h"
#include "dues/setup/charges/ChargeInfo.h"
#include "entry/setup/charges/CalcLevelPanel.h"
#include "entry/setup/charges/ChargeEditChoiceForm.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

using namespace dues;

namespace {

class ChargeItemCalcEdit : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, USER_INPUTS_COST) values "
                  "('PARK', 'Parking', 'T', 'T', 'F')");
        db_->Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
                  "values ('PARK', 1, 'Parking', 'T', 'NoSuchCalc', 'T')");
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
    static void FillRow(QTableWidget* grid, const QStringList& cells) {
        const int row = grid->rowCount() - 1;
        for (int c = 0; c < cells.size(); ++c)
            grid->item(row, c)->setText(cells[c]);
    }
    static QStringList Captions(QComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
};

TEST_F(ChargeItemCalcEdit, ARangeWithACaseUnderItsEntryIsEditedAndPricesInTheNextCalculator) {
    auto form = std::make_unique<TChargeEditChoiceForm>();
    int next = 11;
    form->RandomNumber = [&] { return next++; };
    // "Change" makes a new range; "Choose" hands the charge date to the same range.
    QList<std::pair<TCalcAction, TNewCalcType>> answers{{TCalcAction::NewCalculation, TNewCalcType::RangeLookup},
                                                         {TCalcAction::ReuseExisting, TNewCalcType::ConstantRate}};
    form->ChooseCalculation = [&](bool allowNil, TtvnCustomCalc*& result) {
        TCalcChooser chooser(form->MyCalcForm.Components(), allowNil);
        chooser.RandomNumber = form->RandomNumber;
        const auto [action, type] = answers.takeFirst();
        result = chooser.Choose(action, type, QStringLiteral("RangeLookup_11"));
        return true;
    };
    form->show();
    ASSERT_TRUE(form->SelectItem(QStringLiteral("PARK"), 1));
    EXPECT_FALSE(form->InitialLevel->isVisible()) << "a name of no object shows no pages";
    EXPECT_FALSE(form->SecondLevel->isVisible());
    form->ChangeButton->click();
    form->ChooseButton->click();
    EXPECT_EQ(db_->Scalar("select CALC_NAME || '/' || DATE_VARIABLE_CALC_NAME from CHARGE_TYPE_ITEM where CHARGE_CODE = 'PARK'")
                  .toString(),
              "RangeLookup_11/RangeLookup_11");

    TCalcLevelPanel* first = form->InitialLevel;
    ASSERT_TRUE(first->isVisible());
    EXPECT_EQ(first->TypeLabel->text(), "Type: Range Lookup");
    EXPECT_EQ(first->CalcPages->currentWidget(), first->ListPage);
    EXPECT_EQ(first->ListCaption->text(), "Ranges");
    EXPECT_TRUE(first->LookupPanel->isVisible());
    EXPECT_FALSE(form->AddSecondButton->isVisible()) << "no entry yet";
    first->DataTypeCombo->setCurrentIndex(first->DataTypeCombo->findText(QStringLiteral("Date")));
    first->AddEntryButton->click();
    FillRow(first->ListGrid, {QStringLiteral("1/1/2024"), QStringLiteral("12/31/2024"), QString(), QString()});

    // The new entry has no second calculation: "Add Second Calculation" makes a case under it.
    ASSERT_TRUE(form->AddSecondButton->isVisible());
    form->AddSecondButton->click();
    EXPECT_EQ(first->ListGrid->item(0, 3)->text(), "CaseLookup_12") << TakeMessages().join(" | ").toStdString();
    TCalcLevelPanel* second = form->SecondLevel;
    ASSERT_TRUE(second->isVisible());
    EXPECT_EQ(second->TypeLabel->text(), "Type: Case Lookup");
    EXPECT_EQ(second->ListCaption->text(), "Case Values");
    EXPECT_FALSE(form->AddSecondButton->isVisible());

    // The lookup field list is the chosen table's columns.
    second->LookupTableCombo->setCurrentIndex(second->LookupTableCombo->findText(QStringLiteral("Member General")));
    EXPECT_TRUE(Captions(second->LookupFieldCombo).contains("MEMBER_TYPE_CODE"));
    second->LookupFieldCombo->setCurrentText(QStringLiteral("MEMBER_TYPE_CODE"));
    second->AddEntryButton->click();
    FillRow(second->ListGrid, {QStringLiteral("A"), QStringLiteral("7.00"), QString()});
    second->AddEntryButton->click();
    FillRow(second->ListGrid, {QStringLiteral("B"), QStringLiteral("abc"), QString()});
    second->UseMaxCheck->setChecked(true);
    second->MaxEdit->setText(QStringLiteral("6.50"));
    // A bad amount is refused with a word; the case keeps no entry and no maximum.
    TakeMessages();
    second->SaveButton->click();
    EXPECT_TRUE(TakeMessages().join(" | ").contains("\"abc\" is not an amount"));
    auto* byType = dynamic_cast<TtvnCaseCalc*>(form->MyCalcForm.FindComponent(QStringLiteral("CaseLookup_12")));
    ASSERT_NE(byType, nullptr);
    EXPECT_EQ(byType->List().Count(), 0);
    EXPECT_FALSE(byType->UseMax);
    second->ListGrid->item(1, 1)->setText(QStringLiteral("3.00"));
    second->SaveButton->click();
    EXPECT_EQ(byType->List().Count(), 2) << TakeMessages().join(" | ").toStdString();

    // Closing keeps the objects as the calculator's document.
    form->close();
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible()) << TakeMessages().join(" | ").toStdString();

    TChargeCalcForm calc;
    auto* range = dynamic_cast<TtvnRangeCalc*>(calc.FindComponent(QStringLiteral("RangeLookup_11")));
    ASSERT_NE(range, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(range->LookupType, TtvnLookupType::ftDate);
    TClientDataSet member;
    member.FieldDefs().Add(QStringLiteral("MEMBER_TYPE_CODE"), TFieldType::ftString, 10);
    member.CreateDataSet();
    member.Append();
    member.FieldByName(QStringLiteral("MEMBER_TYPE_CODE"))->SetAsString(QStringLiteral("A"));
    member.Post();
    calc.MemberDS.SetDataSet(&member);
    struct Case {
        const char* type;
        const char* date;
        const char* amount;
    };
    for (const Case& c : {Case{"A", "3/15/2024", "6.50"},   // 7.00 held to the maximum
                          Case{"B", "3/15/2024", "3.00"},
                          Case{"B", "3/15/2025", "0.00"}}) {  // outside the range
        SCOPED_TRACE(std::string(c.type) + " " + c.date);
        member.Edit();
        member.FieldByName(QStringLiteral("MEMBER_TYPE_CODE"))->SetAsString(QString::fromLatin1(c.type));
        member.Post();
        range->SetLookUpValue(QString::fromLatin1(c.date));
        EXPECT_EQ(range->Value().ToString(2), c.amount);
    }
    calc.MemberDS.SetDataSet(nullptr);
}

TEST_F(ChargeItemCalcEdit, ARowWithoutItsEndOrWithABadSecondCalculationIsRefusedAndTheListKept) {
    TChargeCalcForm calc;
    TCalcChooser chooser(calc.Components());
    auto* range = dynamic_cast<TtvnRangeCalc*>(chooser.Choose(TCalcAction::NewCalculation, TNewCalcType::RangeLookup));
    ASSERT_NE(range, nullptr);
    range->AddRange(QStringLiteral("1"), QStringLiteral("5"))->Constant = *TMoney::Parse(u"2.00");
    TCalcLevelPanel panel(QStringLiteral("Initial Calculation"));
    panel.SetCalc(range);
    ASSERT_EQ(panel.ListGrid->rowCount(), 1);
    EXPECT_EQ(panel.ListGrid->item(0, 2)->text(), "2.00");
    struct Case {
        QStringList row;
        const char* refusal;
    };
    for (const Case& c : {Case{{"6", "", "1.00", ""}, "Please enter the range of row 2."},
                          Case{{"6", "9", "1.00", "NoSuchCalc"}, "There is no calculation named NoSuchCalc."},
                          Case{{"6", "9", "1.00", range->Name()}, "cannot be its own second calculation"}}) {
        SCOPED_TRACE(c.refusal);
        panel.SetCalc(range);
        panel.AddEntryButton->click();
        FillRow(panel.ListGrid, c.row);
        try {
            panel.Save();
            ADD_FAILURE() << "saved";
        } catch (const EDuesError& error) {
            EXPECT_TRUE(error.Message().contains(QString::fromLatin1(c.refusal))) << error.Message().toStdString();
        }
        ASSERT_EQ(range->List().Count(), 1);
        EXPECT_EQ(static_cast<TtvnRangeCalcListItem*>(range->List().Item(0))->RangeTo(), "5");
    }
}

}  // namespace

#include "entry/setup/charges/ChargeEntryForm.h"
#include "entry/arrears/EntryRunScreen.h"
#include "support/ModalDialogDriver.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

TEST_F(ChargeItemCalcEdit, EditChargeSavesTheChargesSettingsAndRefusesATooLongDescription) {
    db_->Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
              "values ('PARK', 2, 'Parking fine', 'F', 'UserConstantCalc', 'N')");
    auto form = std::make_unique<TChargeEditChoiceForm>();
    form->show();
    ASSERT_TRUE(form->SelectItem(QStringLiteral("PARK"), 2));
    bool shown = false;
    modal_dialogs::WhenModal<TChargeEntryForm>([&](TChargeEntryForm* dialog) {
        shown = true;
        EXPECT_EQ(dialog->Pages->tabText(0), "&Charge Info");
        EXPECT_EQ(dialog->Pages->tabText(1), "Charge &Items");
        EXPECT_EQ(dialog->CodeEdit->text(), "PARK");
        ASSERT_EQ(dialog->ItemRoster->rowCount(), 2);
        QStringList headers, second;
        for (int c = 0; c < dialog->ItemRoster->columnCount(); ++c) {
            headers << dialog->ItemRoster->horizontalHeaderItem(c)->text();
            second << dialog->ItemRoster->item(1, c)->text();
        }
        EXPECT_EQ(headers.join(u','), "Code,Item #,Description,Active,Calculator,Date Type");
        EXPECT_EQ(second.join(u','), "PARK,2,Parking fine,F,UserConstantCalc,N");

        dialog->DescriptionEdit->setText(QString(51, u'x'));
        TakeMessages();
        dialog->OKButton->click();
        EXPECT_TRUE(TakeMessages().join(" | ").contains("too long"));
        EXPECT_TRUE(dialog->isVisible()) << "a refusal keeps the dialog open";
        EXPECT_EQ(db_->Scalar("select DESCRIPTION from CHARGE_TYPE where CHARGE_CODE = 'PARK'").toString(), "Parking");

        dialog->DescriptionEdit->setText(QStringLiteral("Parking Lot"));
        dialog->ActiveCheck->setChecked(false);
        dialog->PrioritySpin->setValue(4);
        dialog->RestrictionCombo->setCurrentIndex(dialog->RestrictionCombo->findText(QStringLiteral("Quarterly")));
        dialog->DateTypeCombo->setCurrentIndex(dialog->DateTypeCombo->findText(QStringLiteral("Monthly")));
        dialog->OKButton->click();
        EXPECT_FALSE(dialog->isVisible()) << TakeMessages().join(" | ").toStdString();
    });
    form->EditChargeButton->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(db_->Scalar("select DESCRIPTION || '/' || ACTIVE_CHARGE || '/' || PRIORITY || '/' || RESTRICTION_PERIOD || '/' || "
                          "DATE_VARIABLE_TYPE from CHARGE_TYPE where CHARGE_CODE = 'PARK'")
                  .toString(),
              "Parking Lot/F/4/Q/M");
    EXPECT_EQ(form->ChargeTree->topLevelItem(0)->text(0), "PARK (Parking Lot)");
}

TEST_F(ChargeItemCalcEdit, AChargeDeletedOnAnotherWorkstationIsNotSavedBack) {
    TChargeInfoStore store(RunScreenData().Database());
    TChargeInfo info = store.Read(QStringLiteral("PARK"));
    db_->Exec("delete from CHARGE_TYPE_ITEM where CHARGE_CODE = 'PARK'");
    db_->Exec("delete from CHARGE_TYPE where CHARGE_CODE = 'PARK'");
    info.Description = QStringLiteral("Parking Lot");
    try {
        store.Save(info);
        ADD_FAILURE() << "saved";
    } catch (const EDuesError& error) {
        EXPECT_EQ(error.Message(), "The charge PARK no longer exists.");
    }
    EXPECT_EQ(db_->Scalar("select count(*) from CHARGE_TYPE where CHARGE_CODE = 'PARK'").toInt(), 0) << "not written back";
}

}  // namespace

namespace {

// Items 1 and 3 (2 was deleted): counting the items would give 3 again.
TEST_F(ChargeItemCalcEdit, ANewItemTakesTheNumberAboveTheHighestAndStartsActiveWithoutADateVariable) {
    db_->Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE) values ('PARK', 3, 'Late fee', 'T')");
    auto form = std::make_unique<TChargeEditChoiceForm>();
    form->show();
    ASSERT_TRUE(form->SelectItem(QStringLiteral("PARK"), 3)) << "an item selected: its charge takes the new one";
    form->NewItemButton->click();
    EXPECT_EQ(db_->Scalar("select list(ITEM_NUMBER || ':' || ACTIVE_CHARGE || ':' || DATE_VARIABLE_TYPE || ':' || DESCRIPTION) from "
                          "CHARGE_TYPE_ITEM where CHARGE_CODE = 'PARK' and ITEM_NUMBER = 4")
                  .toString(),
              "4:T:N:Parking")
        << TakeMessages().join(" | ").toStdString();
    ASSERT_NE(form->ChargeTree->currentItem(), nullptr);
    EXPECT_EQ(form->ChargeTree->currentItem()->text(0), "4 Parking") << "the new item is selected";
    EXPECT_FALSE(form->InitialLevel->isVisible()) << "no calculation yet";
}

}  // namespace

namespace {

TEST_F(ChargeItemCalcEdit, AnItemsOwnFieldsAreSavedAndATooLongDescriptionRefused) {
    auto form = std::make_unique<TChargeEditChoiceForm>();
    form->show();
    ASSERT_TRUE(form->SelectItem(QStringLiteral("PARK"), 1));
    EXPECT_EQ(form->ItemDescriptionEdit->text(), "Parking");
    EXPECT_EQ(form->ItemDateTypeCombo->currentText(), "Today's Date");
    form->ItemDescriptionEdit->setText(QString(51, u'y'));
    TakeMessages();
    form->SaveItemButton->click();
    EXPECT_TRUE(TakeMessages().join(" | ").contains("too long"));
    EXPECT_EQ(db_->Scalar("select DESCRIPTION from CHARGE_TYPE_ITEM where CHARGE_CODE = 'PARK'").toString(), "Parking");
    form->ItemDescriptionEdit->setText(QStringLiteral("Monthly parking"));
    form->ItemActiveCheck->setChecked(false);
    form->ItemDateTypeCombo->setCurrentIndex(form->ItemDateTypeCombo->findText(QStringLiteral("Monthly")));
    form->SaveItemButton->click();
    EXPECT_EQ(db_->Scalar("select DESCRIPTION || '/' || ACTIVE_CHARGE || '/' || DATE_VARIABLE_TYPE from CHARGE_TYPE_ITEM where "
                          "CHARGE_CODE = 'PARK'")
                  .toString(),
              "Monthly parking/F/M")
        << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(form->ChargeTree->currentItem()->text(0), "1 Monthly parking");
}

}  // namespace

namespace {

TEST_F(ChargeItemCalcEdit, LeavingAnItemPostsWhatItsListHolds) {
    db_->Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE) values ('PARK', 2, 'Late fee', 'T')");
    auto form = std::make_unique<TChargeEditChoiceForm>();
    form->ChooseCalculation = [&](bool allowNil, TtvnCustomCalc*& result) {
        TCalcChooser chooser(form->MyCalcForm.Components(), allowNil);
        chooser.RandomNumber = [] { return 3; };
        result = chooser.Choose(TCalcAction::NewCalculation, TNewCalcType::CaseLookup);
        return true;
    };
    form->show();
    ASSERT_TRUE(form->SelectItem(QStringLiteral("PARK"), 1));
    form->ChangeButton->click();
    form->InitialLevel->AddEntryButton->click();
    FillRow(form->InitialLevel->ListGrid, {QStringLiteral("A"), QStringLiteral("4.00"), QString()});
    ASSERT_TRUE(form->SelectItem(QStringLiteral("PARK"), 2));
    auto* byType = dynamic_cast<TtvnCaseCalc*>(form->MyCalcForm.FindComponent(QStringLiteral("CaseLookup_3")));
    ASSERT_NE(byType, nullptr);
    ASSERT_EQ(byType->List().Count(), 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(byType->List().Item(0)->Constant.ToString(2), "4.00");
}

}  // namespace

#include "entry/setup/charges/ChargeItemEditForm.h"
#include "entry/setup/charges/ChargeTypeEditForm.h"

namespace {

// "New Charge Type": the code typed on "Edit Charge Type" (refused empty or taken), the new type active
// with no date variable, selected in the tree, and an item added under it.
TEST_F(ChargeItemCalcEdit, ANewChargeTypeIsAddedFromEditChargesAndTakesItsFirstItem) {
    auto form = std::make_unique<TChargeEditChoiceForm>();
    form->show();
    bool shown = false;
    modal_dialogs::WhenModal<TChargeTypeEditForm>([&](TChargeTypeEditForm* dialog) {
        shown = true;
        EXPECT_TRUE(dialog->IsNew());
        EXPECT_FALSE(dialog->CodeEdit->isReadOnly());
        EXPECT_TRUE(dialog->ActiveCheck->isChecked());
        EXPECT_EQ(dialog->DateTypeCombo->currentText(), "None");
        struct Refusal {
            const char* code;
            const char* description;
            const char* message;
        };
        for (const Refusal& r : {Refusal{"", "Library fines", "The Charge code is required."},
                                 Refusal{"park", "Library fines", "Charge code PARK already exists."},
                                 Refusal{"FINES", "", "Please enter a description."}}) {
            SCOPED_TRACE(r.message);
            dialog->CodeEdit->setText(QString::fromLatin1(r.code));
            dialog->DescriptionEdit->setText(QString::fromLatin1(r.description));
            TakeMessages();
            dialog->OKButton->click();
            EXPECT_TRUE(TakeMessages().join(" | ").contains(QString::fromLatin1(r.message)));
            EXPECT_TRUE(dialog->isVisible()) << "a refusal keeps the dialog open";
        }
        EXPECT_EQ(db_->Scalar("select count(*) from CHARGE_TYPE where CHARGE_CODE = 'FINES'").toInt(), 0) << "nothing written";
        dialog->CodeEdit->setText(QStringLiteral("fines"));
        dialog->DescriptionEdit->setText(QStringLiteral("Library fines"));
        dialog->OKButton->click();
        EXPECT_FALSE(dialog->isVisible()) << TakeMessages().join(" | ").toStdString();
    });
    form->NewChargeTypeButton->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(db_->Scalar("select DESCRIPTION || '/' || ACTIVE_CHARGE || '/' || DATE_VARIABLE_TYPE || '/' || IO_RESTRICTED from "
                          "CHARGE_TYPE where CHARGE_CODE = 'FINES'")
                  .toString(),
              "Library fines/T/N/F");
    ASSERT_NE(form->ChargeTree->currentItem(), nullptr);
    EXPECT_EQ(form->ChargeTree->currentItem()->text(0), "FINES (Library fines)");
    EXPECT_FALSE(form->ItemPanel->isVisible()) << "a charge type has no item page";

    form->NewItemButton->click();
    EXPECT_EQ(db_->Scalar("select list(ITEM_NUMBER || ':' || ACTIVE_CHARGE || ':' || DATE_VARIABLE_TYPE || ':' || DESCRIPTION) from "
                          "CHARGE_TYPE_ITEM where CHARGE_CODE = 'FINES'")
                  .toString(),
              "1:T:N:Library fines")
        << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(form->ChargeTree->currentItem()->text(0), "1 Library fines");
}

// "Edit Charge Type" on an existing type: the code stays, every other setting is written, and a paid-thru
// kind the list does not offer is kept as it was rather than replaced by the first choice.
TEST_F(ChargeItemCalcEdit, EditChargeTypeWritesEverySettingAndKeepsAKindTheListDoesNotOffer) {
    db_->Exec("update CHARGE_TYPE set DATE_VARIABLE_TYPE = 'Z' where CHARGE_CODE = 'PARK'");
    auto form = std::make_unique<TChargeEditChoiceForm>();
    form->show();
    ASSERT_TRUE(form->SelectItem(QStringLiteral("PARK"), 1));
    bool shown = false;
    modal_dialogs::WhenModal<TChargeTypeEditForm>([&](TChargeTypeEditForm* dialog) {
        shown = true;
        EXPECT_FALSE(dialog->IsNew());
        EXPECT_TRUE(dialog->CodeEdit->isReadOnly());
        EXPECT_EQ(dialog->DateTypeCombo->currentData().toString(), "Z");
        dialog->DescriptionEdit->setText(QStringLiteral("Parking lot"));
        dialog->FieldCodeEdit->setText(QStringLiteral("MEMBER_TYPE_CODE"));
        dialog->GroupCodeEdit->setText(QStringLiteral("H"));
        dialog->UserInputsCostCheck->setChecked(true);
        dialog->PaidThruFlagsSpin->setValue(5);
        dialog->SplitFlagsSpin->setValue(2);
        dialog->GroupCodeEdit->setText(QString(36, u'G'));
        TakeMessages();
        dialog->OKButton->click();
        EXPECT_TRUE(TakeMessages().join(" | ").contains("too long"));
        dialog->GroupCodeEdit->setText(QStringLiteral("H"));
        dialog->OKButton->click();
        EXPECT_FALSE(dialog->isVisible()) << TakeMessages().join(" | ").toStdString();
    });
    form->EditChargeTypeButton->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(db_->Scalar("select DESCRIPTION || '/' || DATE_VARIABLE_TYPE || '/' || FIELD_CODE || '/' || CHARGE_GROUP_CODE || '/' || "
                          "USER_INPUTS_COST || '/' || PAID_THRU_FLAGS || '/' || SPLIT_CHARGE_FLAGS from CHARGE_TYPE where CHARGE_CODE = 'PARK'")
                  .toString(),
              "Parking lot/Z/MEMBER_TYPE_CODE/H/T/5/2");
    EXPECT_EQ(form->ChargeTree->topLevelItem(0)->text(0), "PARK (Parking lot)");
}

// "Edit Charge Item" on its own: the Part's three pages, the item's fields and initial calculation
// saved from it, and the item beside the tree showing both after it closes.
TEST_F(ChargeItemCalcEdit, EditChargeItemOnItsOwnSavesTheItemAndItsCalculation) {
    auto form = std::make_unique<TChargeEditChoiceForm>();
    form->RandomNumber = [] { return 21; };
    form->ChooseCalculation = [&](bool allowNil, TtvnCustomCalc*& result) {
        EXPECT_FALSE(allowNil) << "the initial calculation is never none";
        TCalcChooser chooser(form->MyCalcForm.Components(), allowNil);
        chooser.RandomNumber = form->RandomNumber;
        result = chooser.Choose(TCalcAction::NewCalculation, TNewCalcType::ConstantRate);
        return true;
    };
    form->show();
    ASSERT_TRUE(form->SelectItem(QStringLiteral("PARK"), 1));
    bool shown = false;
    modal_dialogs::WhenModal<TChargeItemEditForm>([&](TChargeItemEditForm* dialog) {
        shown = true;
        QStringList pages;
        for (int p = 0; p < dialog->Pages->count(); ++p)
            pages << dialog->Pages->tabText(p);
        EXPECT_EQ(pages.join(u','), "Item,Advanced,Rate Calculations");
        EXPECT_EQ(dialog->CalcNameLabel->text(), "NoSuchCalc");
        EXPECT_FALSE(dialog->InitialLevel->isVisible()) << "a name of no object shows no pages";
        dialog->ChangeButton->click();
        EXPECT_EQ(dialog->CalcNameLabel->text(), "ConstantRate_21") << TakeMessages().join(" | ").toStdString();
        EXPECT_EQ(dialog->TypeLabel->text(), "Type: Constant Rate");
        dialog->ConstantValueEdit->setText(QStringLiteral("4.25"));
        dialog->ItemDescriptionEdit->setText(QStringLiteral("Monthly parking"));
        dialog->SaveItemButton->click();
        dialog->CloseButton->click();
        EXPECT_FALSE(dialog->isVisible()) << TakeMessages().join(" | ").toStdString();
    });
    form->EditItemButton->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(db_->Scalar("select DESCRIPTION || '/' || CALC_NAME from CHARGE_TYPE_ITEM where CHARGE_CODE = 'PARK'").toString(),
              "Monthly parking/ConstantRate_21");
    EXPECT_EQ(form->ChargeTree->currentItem()->text(0), "1 Monthly parking");
    EXPECT_EQ(form->TypeLabel->text(), "Type: Constant Rate") << "the item beside the tree follows";
    EXPECT_EQ(form->ConstantValueEdit->text(), "4.25") << "closing wrote the amount into the object";
}

}  // namespace

namespace {

TEST_F(ChargeItemCalcEdit, LeavingACalculationGroupPostsWhatItHolds) {
    auto form = std::make_unique<TChargeEditChoiceForm>();
    form->ChooseCalculation = [&](bool allowNil, TtvnCustomCalc*& result) {
        TCalcChooser chooser(form->MyCalcForm.Components(), allowNil);
        chooser.RandomNumber = [] { return 4; };
        result = chooser.Choose(TCalcAction::NewCalculation, TNewCalcType::CaseLookup);
        return true;
    };
    form->show();
    ASSERT_TRUE(form->SelectItem(QStringLiteral("PARK"), 1));
    form->ChangeButton->click();
    form->InitialLevel->AddEntryButton->click();
    FillRow(form->InitialLevel->ListGrid, {QStringLiteral("A"), QStringLiteral("4.00"), QString()});
    auto* byType = dynamic_cast<TtvnCaseCalc*>(form->MyCalcForm.FindComponent(QStringLiteral("CaseLookup_4")));
    ASSERT_NE(byType, nullptr);
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    form->InitialLevel->ListGrid->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(form->InitialLevel->ListGrid->hasFocus());
    EXPECT_EQ(byType->List().Count(), 0) << "nothing posted while the group has the focus";
    form->ChangeButton->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(byType->List().Count(), 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(byType->List().Item(0)->Constant.ToString(2), "4.00");
}

}  // namespace
