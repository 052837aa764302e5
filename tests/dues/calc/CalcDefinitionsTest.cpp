/*
 * Loads calculation components from a JSON document into an owner, evaluates them, saves them
 * again and checks how bad documents are refused. The fixture registers a data source and a method
 * with the owner before a load, because the document refers to both by name and an unknown name is
 * an error. Evaluation takes two inputs: the date set on the range components and the member type
 * in the current record of the member dataset. A refused load must leave the owner with the
 * components it had, which lets many bad documents be tried on one owner.
 */
#include "dues/calc/CalcClassRegistry.h"
#include "dues/calc/CalcComponents.h"
#include "dues/calc/CalcDefinitions.h"
#include "dues/calc/CalcLookups.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"

#include <gtest/gtest.h>

using namespace dues;

namespace {

// The text must be a valid amount, as the parse result is dereferenced without a check.
TMoney M(const char* text) { return *TMoney::Parse(QString::fromLatin1(text)); }

// Per-capita and pension by date, pension only for some member types, and their sum; the fast range
// table's entries answer with components.
const char* kDuesDefinitions = R"({
  "Format": "OstrivoCalcDefinitions", "Version": 1,
  "Components": [
    { "Class": "TtvnOperatorCalc", "Name": "TotalIOBasicDuesCalc", "Operand1": "PCRangeCalc",
      "Operand2": "PensionCaseCalc", "Operator": "opPlus" },
    { "Class": "TtvnRangeCalc", "Name": "PCRangeCalc", "LookupType": "ftDate",
      "List": [ { "RangeFrom": "1/1/2023", "RangeTo": "6/30/2024", "Constant": "22.00" },
                { "RangeFrom": "7/1/2024", "RangeTo": "6/30/2025", "Constant": 23 },
                { "RangeFrom": "7/1/2025", "RangeTo": "12/31/2099", "Calc": "LatestPCCalc" } ],
      "FastLookup": true },
    { "Class": "TtvnConstantCalc", "Name": "LatestPCCalc", "ConstantValue": "24.00" },
    { "Class": "TtvnRangeCalc", "Name": "PensionRangeCalc", "LookupType": "ftDate",
      "List": [ { "RangeFrom": "1/1/2023", "RangeTo": "12/31/2024", "Constant": "21.00" },
                { "RangeFrom": "1/1/2025", "RangeTo": "12/31/2099", "Constant": "23.00" } ] },
    { "Class": "TtvnCaseCalc", "Name": "PensionCaseCalc", "LookupDatasource1": "MemberDS",
      "LookupFieldName1": "MEMBER_TYPE_CODE",
      "List": [ { "CaseValue": "A", "Calc": "PensionRangeCalc" }, { "CaseValue": "AP", "Calc": "PensionRangeCalc" } ],
      "ListElseConstant": "0" },
    { "Class": "TtvnMethodCalc", "Name": "VisaCalc", "OnGetValue": "VisaGetValue",
      "RequiredFields": ["MEMBER.JOB_CLASS_CODE"], "RoundOffMethod": "rmDown", "RoundOffDecimalPlaces": 1 }
  ] })";

// The members are declared so that the owner, which refers to memberDS, is destroyed before it,
// and memberDS before the dataset it reads.
class CalcDefinitions : public ::testing::Test {
protected:
    void SetUp() override {
        member.FieldDefs().Add("MEMBER_TYPE_CODE", TFieldType::ftString, 35);
        member.CreateDataSet();
        // The one record has type A, which is a case of PensionCaseCalc, so the pension part
        // counts until a test changes the type.
        member.AppendRecord({"A"});
        memberDS.SetName("MemberDS");
        memberDS.SetDataSet(&member);
        Prepare(owner);
    }
    // Must run before a load on any owner, including the second one of the round trip, or MemberDS
    // and VisaGetValue would not be found.
    void Prepare(TCalcOwner& o) {
        o.AddDataSource(&memberDS);
        o.AddMethod("VisaGetValue", [](TtvnMethodCalc&, TMoney& v) { v = M("3.99"); });
    }
    // The date goes to both range components, since each does its own lookup; setting one alone
    // would mix two dates in the sum. The definitions must be loaded first, because the results of
    // FindCalc are used without a null check.
    TMoney Total(TCalcOwner& o, const char* date) {
        static_cast<TtvnCustomLookupCalc*>(o.FindCalc("PCRangeCalc"))->SetLookUpValue(date);
        static_cast<TtvnCustomLookupCalc*>(o.FindCalc("PensionRangeCalc"))->SetLookUpValue(date);
        return o.FindCalc("TotalIOBasicDuesCalc")->Value();
    }
    // Returns the message of the refusal. A document that loads gives the word accepted instead,
    // so the caller's comparison fails and shows what happened. The component count is compared
    // inside the handler, where a partly loaded document would show.
    QString Refusal(const QByteArray& document) {
        const size_t before = owner.Components().size();
        try {
            LoadCalcDefinitions(owner, document);
        } catch (const ECalcDefinitionError& e) {
            EXPECT_EQ(owner.Components().size(), before) << "a refused document leaves nothing behind";
            return e.Message();
        }
        return "accepted";
    }

    TClientDataSet member;
    TDataSource memberDS;
    TCalcOwner owner;
};

// The argument goes between the brackets of the list, so it may be one object, several separated
// by commas, or nothing.
QByteArray Doc(const QString& components) {
    return (R"({"Format": "OstrivoCalcDefinitions", "Version": 1, "Components": [)" + components + "]}").toUtf8();
}

}  // namespace

TEST_F(CalcDefinitions, LoadedTreesEvaluate) {
    const auto loaded = LoadCalcDefinitions(owner, kDuesDefinitions);
    // The sum stands first in the document and names operands defined after it, so a load has to
    // create the components before it resolves the names between them.
    ASSERT_EQ(loaded.size(), 6u);
    EXPECT_EQ(Total(owner, "3/31/2024"), M("43.00"));  // 22 + 21
    EXPECT_EQ(Total(owner, "3/31/2025"), M("46.00"));  // 23 + 23
    // The fast table was built after the entries' components were resolved.
    EXPECT_EQ(Total(owner, "8/31/2025"), M("47.00"));  // 24 + 23
    // BA matches neither A nor AP. The case component falls back to its else constant 0, and 24 +
    // 0 leaves 24.
    member.Edit();
    member.FieldByName("MEMBER_TYPE_CODE")->SetAsString("BA");
    member.Post();
    EXPECT_EQ(Total(owner, "8/31/2025"), M("24.00"));
    // The method yields 3.99; rounding down to one decimal place gives 3.9, where rounding to the
    // nearest would give 4.0.
    EXPECT_EQ(owner.FindCalc("VisaCalc")->Value(), M("3.9"));
}

TEST_F(CalcDefinitions, ADefinitionRoundTripsThroughTheStoredFormat) {
    LoadCalcDefinitions(owner, kDuesDefinitions);
    const QByteArray saved = SaveCalcDefinitions(owner);
    TCalcOwner copy;
    Prepare(copy);
    LoadCalcDefinitions(copy, saved);
    // Equal text alone would not reveal a setting that both saves leave out, so the totals and
    // some single settings are compared as well.
    EXPECT_EQ(SaveCalcDefinitions(copy), saved);
    for (const char* date : {"3/31/2024", "3/31/2025", "8/31/2025"})
        EXPECT_EQ(Total(copy, date), Total(owner, date)) << date;
    // VisaCalc takes no part in the total, so its rounding and required fields are checked one by
    // one.
    auto* visa = copy.FindCalc("VisaCalc");
    EXPECT_EQ(visa->RoundOffMethod, rmDown);
    EXPECT_EQ(visa->RoundOffDecimalPlaces, 1);
    EXPECT_EQ(static_cast<TtvnMethodCalc*>(visa)->RequiredFields, QStringList{"MEMBER.JOB_CLASS_CODE"});
    EXPECT_TRUE(static_cast<TtvnCustomLookupListCalc*>(copy.FindCalc("PCRangeCalc"))->FastLookup());
}

// The cases reuse names such as K and C on the same owner, which works because a refused document
// leaves no component behind. The last case shows that C and c count as the same name.
TEST_F(CalcDefinitions, UnknownNamesAreRefusedWithTheName) {
    struct Case { QString components; QString message; };
    const Case cases[] = {
        {R"({"Class": "TtvnMagicCalc", "Name": "Wand"})", "Unknown calculation class TtvnMagicCalc of component Wand"},
        {R"({"Class": "TtvnConstantCalc", "Name": "C", "ConstantVal": "1"})",
         "Unknown property ConstantVal of calculation component C (TtvnConstantCalc)"},
        {R"({"Class": "TtvnOperatorCalc", "Name": "Op", "Operand1": "Nobody"})",
         "Calculation component Op, property Operand1: no component is named Nobody"},
        {R"({"Class": "TtvnCaseCalc", "Name": "K", "LookupDatasource1": "ChargeDS"})",
         "Calculation component K, property LookupDatasource1: no data source is named ChargeDS"},
        {R"({"Class": "TtvnMethodCalc", "Name": "F", "OnGetValue": "Nowhere"})",
         "Calculation component F, property OnGetValue: no method is named Nowhere"},
        {R"({"Class": "TtvnCaseCalc", "Name": "K", "List": [{"CaseValue": "A", "RangeFrom": "1"}]})",
         "Calculation component K, property List: unknown entry property RangeFrom"},
        {R"({"Class": "TtvnConstantCalc", "Name": "C", "RoundOffMethod": "rmSideways"})",
         "Calculation component C, property RoundOffMethod: unknown value rmSideways"},
        {R"({"Class": "TtvnConstantCalc", "Name": "C", "ConstantValue": "twelve"})",
         "Calculation component C, property ConstantValue: an amount expected"},
        {R"({"Class": "TtvnConstantCalc", "Name": "C"}, {"Class": "TtvnConstantCalc", "Name": "c"})",
         "The calculation component c is defined twice"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(Doc(c.components)), c.message) << c.components.toStdString();
    // The first 40 characters reach up to and including the opening bracket; what follows it is
    // not compared.
    EXPECT_EQ(Refusal(R"({"Format": "Other", "Version": 1, "Components": []})").left(40),
              "Not a calculation definitions document (");
    // The same input must give the same message twice. Just its start is then compared with fixed
    // text, which leaves the parser's details open.
    EXPECT_EQ(Refusal("{ not json"), Refusal("{ not json"));
    EXPECT_TRUE(Refusal("{ not json").startsWith("Calculation definitions are not valid JSON"));
}

TEST_F(CalcDefinitions, ADocumentTunesComponentsTheOwnerHasAndRefusesAnotherClass) {
    auto* existing = owner.Add<TtvnConstantCalc>("UserConstantCalc");
    // The name is found in the owner, so the load changes that object in place: the pointer taken
    // before it sees the new cap. The second document gives the same name another class, which
    // cannot be done to an existing object, so it is refused.
    LoadCalcDefinitions(owner, Doc(R"({"Class": "TtvnConstantCalc", "Name": "UserConstantCalc", "UseMax": true, "Max": "5"})"));
    EXPECT_TRUE(existing->UseMax);
    EXPECT_EQ(existing->Max, M("5"));
    EXPECT_EQ(Refusal(Doc(R"({"Class": "TtvnMethodCalc", "Name": "UserConstantCalc"})")),
              "The component UserConstantCalc exists already as TtvnConstantCalc");
    EXPECT_TRUE(CalcClassRegistry().ClassNames().contains("TtvnRangeCalc"));
}
