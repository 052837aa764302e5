// The calculation set-up's rules: objects made through the chooser, saved as the calculator's
// document in CUSTOM_FORM and found again by every new calculator; the levels an item's
// calculation shows; the insert type a second calculation gives a list.
#include "dues/calc/CalcDefinitions.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "dues/setup/charges/CalcChooser.h"
#include "dues/setup/charges/CalcDocumentStore.h"
#include "dues/setup/charges/ChargeTypeEditor.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "support/NoBDEFixture.h"

using namespace dues;

namespace {

class CalcSetup : public NoBDEFixture {};

TEST_F(CalcSetup, ObjectsSavedAsTheDocumentExistInTheNextCalculatorAndPrice) {
    {
        // The inner block destroys this calculator before the next one is made, so whatever the
        // next one finds must have come from the database.
        TChargeCalcForm calc;
        TCalcChooser chooser(calc.Components());
        int next = 41;
        // A counter replaces the random number to make the names predictable: the range takes 41
        // and the case calculation after it 42.
        chooser.RandomNumber = [&] { return next++; };
        auto* range = dynamic_cast<TtvnRangeCalc*>(chooser.Choose(TCalcAction::NewCalculation, TNewCalcType::RangeLookup));
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->Name(), "RangeLookup_41");
        range->LookupType = TtvnLookupType::ftDate;
        TtvnRangeCalcListItem* year = range->AddRange(QStringLiteral("1/1/2024"), QStringLiteral("12/31/2024"));
        // The entry's second calculation: a case over the member's type.
        auto* byType = dynamic_cast<TtvnCaseCalc*>(chooser.Choose(TCalcAction::NewCalculation, TNewCalcType::CaseLookup));
        ASSERT_NE(byType, nullptr);
        // The case reads its key from this calculator's own member source. After loading, it has
        // to be bound to the source of the new calculator, which the price check below depends on.
        byType->LookupDatasource1 = &calc.MemberDS;
        byType->LookupFieldName1 = QStringLiteral("MEMBER_TYPE_CODE");
        byType->AddCase(QStringLiteral("A"))->Constant = *TMoney::Parse(u"7.00");
        byType->AddCase(QStringLiteral("B"))->Constant = *TMoney::Parse(u"3.00");
        // From here on, a date within the year is answered by the case calculation instead of by a
        // constant of the range entry.
        year->SetCalc(byType);
        // Serves as the baseline for saving: objects that equal those of this form are left out of
        // the document.
        TORVUEXPChargeCalcForm builtIn;
        TempSaveCustomForm(*database_, ChargeCalcDocumentClass(), calc.Components(), &builtIn.Components());
    }
    const QString document = Scalar("select FORM_RESOURCE from CUSTOM_FORM").toString();
    EXPECT_TRUE(document.contains("RangeLookup_41"));
    EXPECT_FALSE(document.contains("GenericChargeItemMethodCalc")) << "unchanged built-in objects stay out";
    // The single row is filed under the form class, with DEFAULT as both role and user.
    EXPECT_EQ(Scalar("select count(*) from CUSTOM_FORM where FORM_CLASS_NAME = 'TChargeCalcForm' and ROLE_NAME = 'DEFAULT' "
                     "and USER_NAME = 'DEFAULT'")
                  .toInt(),
              1);

    TChargeCalcForm next;
    auto* range = dynamic_cast<TtvnRangeCalc*>(next.FindComponent(QStringLiteral("RangeLookup_41")));
    ASSERT_NE(range, nullptr) << "the next calculator reads the document";
    ASSERT_NE(next.FindComponent(QStringLiteral("CaseLookup_42")), nullptr);
    EXPECT_NE(next.FindComponent(QStringLiteral("GenericChargeItemMethodCalc")), nullptr) << "built-in objects stay";
    TClientDataSet member;
    member.FieldDefs().Add(QStringLiteral("MEMBER_TYPE_CODE"), TFieldType::ftString, 10);
    member.CreateDataSet();
    member.Append();
    member.FieldByName(QStringLiteral("MEMBER_TYPE_CODE"))->SetAsString(QStringLiteral("A"));
    member.Post();
    next.MemberDS.SetDataSet(&member);
    // 3/15/2024 falls in the 2024 entry, which passes the question to the case; the member's type
    // A then selects 7.00. A result of 3.00 would mean case B had been taken.
    range->SetLookUpValue(QStringLiteral("3/15/2024"));
    EXPECT_EQ(range->Value().ToString(2), "7.00");
    // The member set is declared after the calculator and so is destroyed first. Detaching it
    // keeps the source from pointing at a set that is gone.
    next.MemberDS.SetDataSet(nullptr);

    // Saved again, the row is replaced, not doubled.
    TempSaveCustomForm(*database_, ChargeCalcDocumentClass(), next.Components());
    EXPECT_EQ(Scalar("select count(*) from CUSTOM_FORM").toInt(), 1);
}

TEST(CalcChooserRules, NoCalculationIsOfferedOnlyWhereAnItemMayGoWithout) {
    TCalcOwner owner;
    owner.Add<TtvnConstantCalc>(QStringLiteral("LocalCalc"))->Description = QStringLiteral("Local");
    // The second argument withdraws the choice of no calculation. Asking for it anyway is refused
    // with an exception, not answered with null.
    TCalcChooser initial(owner, false);
    EXPECT_EQ(initial.Actions(), (QList<TCalcAction>{TCalcAction::NewCalculation, TCalcAction::ReuseExisting}));
    EXPECT_THROW(initial.Choose(TCalcAction::NoCalculation), EChargeSetupError);
    TCalcChooser any(owner);
    EXPECT_EQ(any.Actions().size(), 3);
    EXPECT_EQ(any.Choose(TCalcAction::NoCalculation), nullptr);
    // An existing calculation is found by name without regard to case.
    EXPECT_EQ(any.Choose(TCalcAction::ReuseExisting, TNewCalcType::ConstantRate, QStringLiteral("localcalc")),
              owner.FindCalc(QStringLiteral("LocalCalc")));
    ASSERT_EQ(any.ExistingCalculations().size(), 1);
    EXPECT_EQ(any.ExistingCalculations()[0].Description, "Local");
}

TEST(CalcChooserRules, TheLevelsAnItemsCalculationShows) {
    TCalcOwner owner;
    auto* range = owner.Add<TtvnRangeCalc>(QStringLiteral("R"));
    auto* kase = owner.Add<TtvnCaseCalc>(QStringLiteral("C"));
    auto* constant = owner.Add<TtvnConstantCalc>(QStringLiteral("K"));
    auto* method = owner.Add<TtvnMethodCalc>(QStringLiteral("M"));
    struct Case {
        TtvnCustomCalc* calc;
        TCalcPage page;
        bool lookup, second;
        const char* label;
    };
    // Range and case calculations are the ones that look something up, so they alone show the
    // lookup panel and can hold a second level. An item without a calculation shows an empty page.
    const Case cases[] = {{nullptr, TCalcPage::None, false, false, ""},
                          {range, TCalcPage::Range, true, true, "Type: Range Lookup"},
                          {kase, TCalcPage::Case, true, true, "Type: Case Lookup"},
                          {constant, TCalcPage::Constant, false, false, "Type: Constant Rate"},
                          {method, TCalcPage::Method, false, false, "Type: Programmed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const TCalcLevel level = FirstCalcLevel(c.calc);
        EXPECT_EQ(level.Page, c.page);
        EXPECT_EQ(level.ShowLookupPanel, c.lookup);
        EXPECT_EQ(level.ShowSecondLevel, c.second);
        EXPECT_EQ(level.TypeLabel, c.label);
    }
    // With no second calculation attached, the second level offers to add one.
    EXPECT_TRUE(SecondCalcLevel(nullptr).OfferAddSecond);
    EXPECT_EQ(SecondCalcLevel(kase).Page, TCalcPage::Case);
    // Constants, like the one below, give itNone because they have no list to insert entries into.
    EXPECT_EQ(InsertTypeFor(kase), itCase);
    EXPECT_EQ(InsertTypeFor(range), itRange);
    EXPECT_EQ(InsertTypeFor(constant), itNone);
}

TEST(CalcChooserRules, ACaseChosenAsSecondCalculationMakesTheEntrysNewSubEntriesCases) {
    TCalcOwner owner;
    auto* range = owner.Add<TtvnRangeCalc>(QStringLiteral("R"));
    range->AddRange(QStringLiteral("1"), QStringLiteral("5"));
    auto* kase = owner.Add<TtvnCaseCalc>(QStringLiteral("C"));
    TtvnCalcListDataset entries;
    entries.SetCalcObject(range);
    entries.MakeDataset();
    ASSERT_TRUE(entries.Active());
    // AttachSecondCalculation works on the current entry of the list, so the cursor is placed on
    // the first range before the call.
    entries.First();
    AttachSecondCalculation(entries, kase);
    EXPECT_EQ(range->List().Item(0)->Calc(), kase);
    EXPECT_EQ(range->List().Item(0)->CalcName(), "C");
    // The next entry of the list gets a case calculation of its own.
    entries.Append();
    // Posting the new entry is what creates its calculation. The type follows the case attached to
    // the first entry, but the object must be a different one: if both entries shared it, changing
    // the cases of one range would change the other.
    entries.FieldByName(QStringLiteral("RangeFrom"))->SetAsString(QStringLiteral("6"));
    entries.FieldByName(QStringLiteral("RangeTo"))->SetAsString(QStringLiteral("9"));
    entries.Post();
    // Stops the test if the entry was not added, because the checks below read the item at index
    // 1.
    ASSERT_EQ(range->List().Count(), 2);
    EXPECT_NE(dynamic_cast<TtvnCaseCalc*>(range->List().Item(1)->Calc()), nullptr);
    EXPECT_NE(range->List().Item(1)->Calc(), kase);
}

}  // namespace
