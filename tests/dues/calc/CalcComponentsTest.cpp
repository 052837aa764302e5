/*
 * Checks the components that work out an amount of money from constants, handlers, two-operand
 * operators, and case or range lists. TCalcOwner creates and names them, the tests link them into
 * trees, and Value() on the top one evaluates what lies below it. A list component takes its
 * lookup text from SetLookUpValue or from a field of a linked data source, here one member row,
 * and answers with the matching entry or its fallback. A component that cannot give a value throws
 * EtvnCalcError, which identifies the component that failed.
 */
#include "dues/calc/CalcComponents.h"
#include "dues/calc/CalcLookups.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <gtest/gtest.h>

using namespace dues;

namespace {

// The text must be a valid amount: the result of Parse is dereferenced at once.
TMoney M(const char* text) { return *TMoney::Parse(QString::fromLatin1(text)); }

// One member row whose type code the case components look up through "MemberDS".
class CalcComponents : public ::testing::Test {
protected:
    void SetUp() override {
        member.SetName("Member");
        member.FieldDefs().Add("MEMBER_TYPE_CODE", TFieldType::ftString, 35);
        member.FieldDefs().Add("DUES_COUNT", TFieldType::ftInteger);
        member.CreateDataSet();
        // The lower-case code has to match the entry BA, so tests that read it through the data
        // source also depend on matching that ignores case.
        member.AppendRecord({"ba", 3});
        memberDS.SetName("MemberDS");
        memberDS.SetDataSet(&member);
        owner.AddDataSource(&memberDS);
    }
    TtvnConstantCalc* Constant(const QString& name, const char* value) {
        auto* c = owner.Add<TtvnConstantCalc>(name);
        c->ConstantValue = M(value);
        return c;
    }
    TtvnOperatorCalc* Op(const QString& name, TtvnCustomCalc* a, TtvnOperator op, TtvnCustomCalc* b) {
        auto* c = owner.Add<TtvnOperatorCalc>(name);
        c->Operand1 = a;
        c->Operand2 = b;
        c->Operator = op;
        return c;
    }
    // Later tests pick the entries by position: Item(0) is A at 17.30 and Item(1) is BA at 6.00,
    // the one the member row selects. The field name is in lower case although the field is
    // defined in upper case.
    TtvnCaseCalc* MemberTypeCase(const QString& name) {
        auto* c = owner.Add<TtvnCaseCalc>(name);
        c->LookupDatasource1 = &memberDS;
        c->LookupFieldName1 = "member_type_code";
        c->AddCase("A")->Constant = M("17.30");
        c->AddCase("BA")->Constant = M("6.00");
        return c;
    }
    TtvnRangeCalc* DateRange(const QString& name) {
        auto* c = owner.Add<TtvnRangeCalc>(name);
        c->LookupType = TtvnLookupType::ftDate;
        c->AddRange("1/1/2004", "12/31/2006")->Constant = M("10.00");
        c->AddRange("1/1/2007", "12/31/2008")->Constant = M("11.00");
        return c;
    }
    // Returns a text when nothing is thrown, so a missing refusal fails the comparison. Other
    // exception types are not caught here.
    static QString ErrorOf(TtvnCustomCalc* calc) {
        try {
            calc->Value();
        } catch (const EtvnCalcError& e) {
            return e.Message();
        }
        return "no error";
    }

    // Members are destroyed in reverse order, so the owner goes before the data source and the
    // data set that its components refer to.
    TClientDataSet member;
    TDataSource memberDS;
    TCalcOwner owner;
};

}  // namespace

TEST_F(CalcComponents, EvaluateWithTheirRoundingAndBounds) {
    // Rounded to two places with the half going up: 12.345 becomes 12.35.
    auto* rounded = Constant("Rounded", "12.345");
    auto* capped = Constant("Capped", "2.3456");
    capped->RoundOffMethod = rmNone;
    capped->UseMax = true;
    capped->Max = M("2");
    auto* floored = Constant("Floored", "4.99");
    floored->UseMin = true;
    floored->Min = M("5");
    // A bound counts only when its switch is on: Min is 100 here, but UseMin is not set, so 4.99
    // stays.
    auto* ignoredMin = Constant("IgnoredMin", "4.99");
    ignoredMin->Min = M("100");
    auto* method = owner.Add<TtvnMethodCalc>("Method");
    method->OnGetValue = [](TtvnMethodCalc&, TMoney& v) { v = M("7.5"); };
    auto* two = Constant("Two", "2");
    auto* three = Constant("Three", "3");
    auto* four = Constant("Four", "4");
    auto* ten = Constant("Ten", "10");
    // The tree says the precedence: 2 + (3 x 4) against (2 + 3) x 4.
    auto* plusOfProduct = Op("PlusOfProduct", two, opPlus, Op("Product", three, opMultiply, four));
    auto* productOfPlus = Op("ProductOfPlus", Op("Plus", two, opPlus, three), opMultiply, four);
    auto* third = Op("Third", ten, opDivide, three);
    auto* minus = Op("Minus", rounded, opMinus, method);

    struct Case { TtvnCustomCalc* calc; const char* value; };
    const Case cases[] = {
        {rounded, "12.35"}, {capped, "2"},      {floored, "5"},   {ignoredMin, "4.99"},
        {method, "7.50"},   {plusOfProduct, "14"}, {productOfPlus, "20"}, {third, "3.33"},
        {minus, "4.85"},    {MemberTypeCase("TypeCase"), "6.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.calc->Value(), M(c.value)) << c.calc->Name().toStdString();
}

TEST_F(CalcComponents, CaseMatchesWholeValuesWhateverTheirCase) {
    auto* typeCase = MemberTypeCase("TypeCase");
    typeCase->SetLookUpValue("ba");
    EXPECT_EQ(typeCase->Value(), M("6.00"));
    // B is just the beginning of BA, which is not enough for a match.
    typeCase->SetLookUpValue("B");
    EXPECT_EQ(typeCase->Value(), M("0"));  // no entry, no else component: ListElseConstant
    typeCase->ListElseConstant = M("1.25");
    EXPECT_EQ(typeCase->Value(), M("1.25"));
    typeCase->ListElseCalc = Constant("Else", "9.99");
    // ListElseCalc wins over ListElseConstant when both are set, so 9.99 replaces 1.25.
    EXPECT_EQ(typeCase->Value(), M("9.99"));
    // An entry can answer with another component.
    typeCase->SetLookUpValue("");
    // Item(1) is the BA entry. Once it has a component, that component's 8.00 is used instead of
    // the entry's constant 6.00.
    static_cast<TtvnCaseCalcListItem*>(typeCase->List().Item(1))->SetCalc(Constant("BAValue", "8.00"));
    EXPECT_EQ(typeCase->Value(), M("8.00"));
    EXPECT_FALSE(typeCase->IsFinalCalc());
}

TEST_F(CalcComponents, RangeMatchesBothEndsAndConvertsByType) {
    auto* range = DateRange("DateRange");
    struct Case { const char* lookup; const char* value; };
    // Both ends of a range belong to it. 1/1/2009 lies after the last range and a text that is no
    // date matches nothing; both give 0 rather than an error. The ISO form is converted too, so
    // 2005-06-30 falls in the first range.
    const Case cases[] = {
        {"1/1/2004", "10.00"}, {"12/31/2006", "10.00"}, {"01/01/2007", "11.00"},
        {"1/1/2009", "0"},     {"not a date", "0"},     {"2005-06-30", "10.00"},
    };
    for (const Case& c : cases) {
        range->SetLookUpValue(c.lookup);
        EXPECT_EQ(range->Value(), M(c.value)) << c.lookup;
    }
    auto* counts = owner.Add<TtvnRangeCalc>("CountRange");
    counts->LookupType = TtvnLookupType::ftInteger;
    counts->AddRange("1", "9")->Constant = M("1");
    counts->AddRange("10", "99")->Constant = M("2");
    counts->SetLookUpValue("10");  // as text "10" < "9"; as integers it is in the second range
    EXPECT_EQ(counts->Value(), M("2"));
    auto* flags = owner.Add<TtvnRangeCalc>("BooleanRange");
    flags->LookupType = TtvnLookupType::ftBoolean;  // no order: never matches
    flags->AddRange("FALSE", "TRUE")->Constant = M("1");
    flags->SetLookUpValue("TRUE");
    EXPECT_EQ(flags->Value(), M("0"));
}

TEST_F(CalcComponents, OverlappingRangesListWalkTakesFirstFastLookupTakesLatestStart) {
    auto* range = owner.Add<TtvnRangeCalc>("Overlap");
    range->LookupType = TtvnLookupType::ftDate;
    // 6/30/2005 lies in both ranges. Walking the list stops at the first match and gives 1; the
    // fast lookup goes to the latest start not after the value, 1/1/2005, and gives 2.
    range->AddRange("1/1/2000", "12/31/2010")->Constant = M("1");
    range->AddRange("1/1/2005", "12/31/2006")->Constant = M("2");
    range->SetLookUpValue("6/30/2005");
    EXPECT_EQ(range->Value(), M("1"));
    range->SetFastLookup(true);
    EXPECT_EQ(range->Value(), M("2"));
    // The first range does contain 6/30/2008, but the fast lookup does not go back to it.
    // Switching it on can therefore change results when ranges overlap.
    range->SetLookUpValue("6/30/2008");  // latest start 1/1/2005 ends before: no match in the table
    EXPECT_EQ(range->Value(), M("0"));
    range->SetLookUpValue("6/30/1999");
    EXPECT_EQ(range->Value(), M("0"));

    auto* typeCase = MemberTypeCase("FastCase");
    typeCase->SetFastLookup(true);
    EXPECT_EQ(typeCase->Value(), M("6.00"));
    typeCase->SetLookUpValue("X");
    EXPECT_EQ(typeCase->Value(), M("0"));
}

TEST_F(CalcComponents, ListDatasetFeedsTheFastTable) {
    TClientDataSet rates;
    rates.SetName("Rates");
    rates.FieldDefs().Add("TYPE_CODE", TFieldType::ftString, 10);
    rates.FieldDefs().Add("AMOUNT", TFieldType::ftCurrency);
    rates.CreateDataSet();
    rates.AppendRecord({"A", QVariant::fromValue(M("21.30"))});
    rates.AppendRecord({"BA", QVariant::fromValue(M("10.00"))});
    auto* typeCase = owner.Add<TtvnCaseCalc>("TableCase");
    typeCase->LookupDatasource1 = &memberDS;
    typeCase->LookupFieldName1 = "MEMBER_TYPE_CODE";
    // The field names are set before the data set is attached, because SetListDataset itself
    // throws when they are missing, as the refusals below show.
    typeCase->CaseValueField = "TYPE_CODE";
    typeCase->ConstantResultField = "AMOUNT";
    typeCase->SetListDataset(&rates);
    EXPECT_EQ(typeCase->Value(), M("10.00"));

    auto* missing = owner.Add<TtvnCaseCalc>("NoValueField");
    missing->ConstantResultField = "AMOUNT";
    try {
        missing->SetListDataset(&rates);
        FAIL();
    } catch (const EtvnCalcError& e) {
        EXPECT_EQ(e.Message(), "CaseValueField required to use ListDataset in calc component named NoValueField");
    }
    auto* range = owner.Add<TtvnRangeCalc>("NoRangeFields");
    EXPECT_THROW(range->SetListDataset(&rates), EDuesError);
}

TEST_F(CalcComponents, RefusalsNameTheComponent) {
    auto* method = owner.Add<TtvnMethodCalc>("NoHandler");
    auto* half = owner.Add<TtvnOperatorCalc>("HalfOperator");
    half->Operand1 = Constant("One", "1");
    auto* unset = owner.Add<TtvnCaseCalc>("Unset");
    unset->AddCase("A");
    // This one has a lookup text but no entry, which is reported differently from a missing
    // lookup.
    auto* empty = owner.Add<TtvnCaseCalc>("EmptyList");
    empty->SetLookUpValue("A");
    auto* missingField = owner.Add<TtvnCaseCalc>("MissingField");
    missingField->LookupDatasource1 = &memberDS;
    missingField->LookupFieldName1 = "JOB_CLASS_CODE";  // the member data set has no such field
    missingField->AddCase("A");
    auto* byZero = Op("ByZero", Constant("Five", "5"), opDivide, Constant("Zero", "0"));

    EXPECT_EQ(ErrorOf(method), "OnGetValue method not yet defined in component: NoHandler");
    EXPECT_EQ(ErrorOf(half), "Operand2 in HalfOperator is not defined");
    EXPECT_EQ(ErrorOf(unset),
              "Calc object Unset cannot give a value. LookupValue must be set or one LookupDatasource/LookupFieldName "
              "must be set and active, and datasource must contain indicated LookupFieldName.");
    EXPECT_EQ(ErrorOf(empty), "No Items in EmptyList");
    EXPECT_EQ(ErrorOf(missingField).left(31), "Calc object MissingField cannot");
    try {
        byZero->Value();
        FAIL();
    } catch (const EtvnCalcError& e) {
        // The division error is wrapped: CalcObject points at the operator, and the name of the
        // original exception class is kept.
        EXPECT_EQ(e.CalcObject, byZero);
        EXPECT_EQ(e.OriginalExceptionClass, "EZeroDivide");
    }
    // A failure deep in a tree keeps its first message and the component that raised it.
    auto* outer = Op("Outer", Constant("Six", "6"), opPlus, method);
    try {
        outer->Value();
        FAIL();
    } catch (const EtvnCalcError& e) {
        // The error passes up through Outer with its CalcObject unchanged; wrapping it again would
        // point at the sum instead of the component without a handler.
        EXPECT_EQ(e.CalcObject, method);
    }
}

TEST_F(CalcComponents, RecursionIsRefusedEveryTime) {
    auto* self = owner.Add<TtvnOperatorCalc>("Loop");
    self->Operand1 = self;
    self->Operand2 = Constant("One", "1");
    EXPECT_EQ(ErrorOf(self), "Call TVN.  Recursion in Calc component named Loop");
    // Asked twice, since the first refusal must not leave the component in a state that changes
    // the answer of the next call.
    EXPECT_EQ(ErrorOf(self), "Call TVN.  Recursion in Calc component named Loop");
    // Through a list entry as well.
    auto* typeCase = MemberTypeCase("Cycle");
    // The member row selects BA, Item(1), so evaluating that entry comes straight back to the case
    // component.
    static_cast<TtvnCaseCalcListItem*>(typeCase->List().Item(1))->SetCalc(typeCase);
    EXPECT_EQ(ErrorOf(typeCase), "Call TVN.  Recursion in Calc component named Cycle");
}

TEST_F(CalcComponents, EntryValuesAreCheckedAgainstTheLookupField) {
    auto* counts = owner.Add<TtvnCaseCalc>("DuesCountCase");
    counts->LookupDatasource1 = &memberDS;
    counts->LookupFieldName1 = "DUES_COUNT";
    counts->AddCase("12");
    // The refusal comes when the entry is added, not when the value is asked for. DUES_COUNT is an
    // integer field, so 12 passes and X1 does not.
    try {
        counts->AddCase("X1");
        FAIL();
    } catch (const EtvnCalcError& e) {
        EXPECT_EQ(e.Message(), "Value is not an integer datatype in DuesCountCase: X1");
        EXPECT_EQ(e.CalcObject, counts);
    }
    // Without an active lookup field everything is accepted.
    member.Close();
    EXPECT_NO_THROW(counts->AddCase("X1"));
}

TEST_F(CalcComponents, RequiredFieldsAreListedOnce) {
    auto* first = MemberTypeCase("FirstCase");
    auto* second = MemberTypeCase("SecondCase");
    auto* method = owner.Add<TtvnMethodCalc>("Dues");
    // What a handler reads cannot be found from the tree, so the component declares its fields
    // itself.
    method->RequiredFields = QStringList{"MEMBER.JOB_CLASS_CODE", "MEMBER_HISTORY.GROSS"};
    auto* tree = Op("Tree", Op("Pair", first, opPlus, second), opPlus, method);
    // Both case components need the same field, which is listed once, at its first place; the rest
    // follows the tree from left to right.
    EXPECT_EQ(GetRequiredFields(tree),
              (QStringList{"MEMBER.MEMBER_TYPE_CODE", "MEMBER.JOB_CLASS_CODE", "MEMBER_HISTORY.GROSS"}));
    EXPECT_TRUE(GetRequiredFields(Constant("Plain", "1")).isEmpty());
}

TEST_F(CalcComponents, RemovingAComponentClearsReferencesToIt) {
    auto* one = Constant("One", "1");
    // The same component serves as both operands here, and below as a fallback and a list entry.
    // Remove has to clear all four references, or they would point at a component the owner has
    // given up.
    auto* sum = Op("Sum", one, opPlus, one);
    auto* typeCase = MemberTypeCase("TypeCase");
    typeCase->ListElseCalc = one;
    static_cast<TtvnCaseCalcListItem*>(typeCase->List().Item(0))->SetCalc(one);
    owner.Remove(one);
    EXPECT_EQ(sum->Operand1, nullptr);
    EXPECT_EQ(sum->Operand2, nullptr);
    EXPECT_EQ(typeCase->ListElseCalc, nullptr);
    EXPECT_EQ(typeCase->List().Item(0)->Calc(), nullptr);
    owner.RemoveDataSource(&memberDS);
    EXPECT_EQ(typeCase->LookupDatasource1, nullptr);
    EXPECT_EQ(static_cast<TtvnRangeCalcListItem*>(DateRange("R")->List().Item(0))->DisplayName(),
              "1/1/2004 to 12/31/2006");
}
