// The calculation data sets: the charge-type items' rows with their components' settings, the list
// view of a case or range component, and the one-row view of a component.
#include "dues/calc/CalcDatasets.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <deque>

namespace dues {
namespace {

// The parse result is dereferenced unchecked, so the text must be a valid amount.
TMoney M(const char* text) { return *TMoney::Parse(QString::fromLatin1(text)); }

// The five item rows name K1, C1, X, R1 and C2, while the owner gets components for four of them:
// X is the row whose name leads to no component. Members are destroyed in reverse order, so items
// goes before the owner it points to, and the owner before the data source its components use.
class CalcDatasets : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        for (const char* row : {"('D', 1, 'K1')", "('D', 2, 'C1')", "('D', 3, 'X')", "('D', 4, 'R1')", "('D', 5, 'C2')"})
            Exec(QStringLiteral("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, CALC_NAME) values %1")
                     .arg(QString::fromLatin1(row)));
        // This dataset stays without records. The tests need its fields, such as the size 2 of
        // MEMBER_TYPE_CODE and the integer type of DUES_COUNT.
        member.SetName("Member");
        member.FieldDefs().Add("MEMBER_TYPE_CODE", TFieldType::ftString, 2);
        member.FieldDefs().Add("DUES_COUNT", TFieldType::ftInteger);
        member.CreateDataSet();
        memberDS.SetName("MemberDS");
        memberDS.SetDataSet(&member);
        // The owner has to know the data source, since the views show and accept it by the name
        // MemberDS.
        owner.AddDataSource(&memberDS);
        auto* k1 = owner.Add<TtvnConstantCalc>("K1");
        k1->ConstantValue = M("25.00");
        k1->Description = "Monthly dues";
        c1 = owner.Add<TtvnCaseCalc>("C1");
        c1->LookupDatasource1 = &memberDS;
        c1->LookupFieldName1 = "MEMBER_TYPE_CODE";
        c1->AddCase("A")->Constant = M("10.00");
        // B gets neither a constant nor a component, which leaves its constant at 0.00.
        c1->AddCase("B");
        c1->AddCase("C")->Constant = M("30.00");
        owner.Add<TtvnRangeCalc>("R1");
        // C2 is not final: one of its entries names another component.
        auto* c2 = owner.Add<TtvnCaseCalc>("C2");
        c2->AddCase("A")->SetCalc(k1);
        items.SetName("Items");
        items.SetDatabaseName(TestDatabaseName());
        items.SetSQLText("select * from CHARGE_TYPE_ITEM order by ITEM_NUMBER");
        // A row finds its component through the name in CALC_NAME, looked up among the components
        // of owner.
        items.CalcObjectFieldName = "CALC_NAME";
        items.CalcForm = &owner;
    }
    // First() rewinds, so the result does not depend on where the cursor stood; afterwards the
    // cursor is at the end.
    QStringList Names() {
        QStringList out;
        for (items.First(); !items.Eof(); items.Next())
            out << items.FieldByName("CALC_NAME")->AsString();
        return out;
    }
    // Reads the entries from the component itself rather than from a view, so a test sees what a
    // post or a delete really changed there. One entry looks like A=10.00.
    QStringList Entries() {
        QStringList out;
        for (int i = 0; i < c1->List().Count(); ++i) {
            auto* item = static_cast<TtvnCaseCalcListItem*>(c1->List().Item(i));
            out << item->CaseValue() + u'=' + item->Constant.ToString();
        }
        return out;
    }

    TClientDataSet member;
    TDataSource memberDS;
    TCalcOwner owner;
    TtvnCaseCalc* c1 = nullptr;
    TtvnCalcDataset items;
};

// With finalOnly the case mode drops C2, whose entry A leads to K1, and keeps C1, whose entries
// hold constants. In cemAll the flag changes nothing: C2 stays, and so does X, which the modes for
// one kind leave out.
TEST_F(CalcDatasets, TheEditModeShowsTheRowsOfItsKind) {
    struct Case {
        TtvnCalcEditMode mode;
        bool finalOnly;
        const char* shown;
    };
    const Case cases[] = {
        {cemCase, false, "C1,C2"}, {cemCase, true, "C1"},   {cemConstant, false, "K1"},
        {cemRange, false, "R1"},   {cemAll, false, "K1,C1,X,R1,C2"}, {cemAll, true, "K1,C1,X,R1,C2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // Closing first means that the rows checked below were chosen under this case's two
        // settings and not under those of the case before.
        items.Close();
        items.CalcEditMode = c.mode;
        items.FinalCalcsOnly = c.finalOnly;
        items.Open();
        EXPECT_EQ(Names().join(',').toStdString(), c.shown);
    }
    // The internal columns show the component of the row.
    items.Close();
    // K1 is the one row of this mode, so the fields can be read straight after Open without a
    // Locate.
    items.CalcEditMode = cemConstant;
    items.Open();
    EXPECT_EQ(items.FieldByName("CalcDescription")->AsString().toStdString(), "Monthly dues");
    EXPECT_EQ(items.FieldByName("ConstantValue")->AsFloat(), 25.0);
    EXPECT_EQ(items.FieldByName("ConstantValue")->DisplayLabel().toStdString(), "Constant Value");
}

TEST_F(CalcDatasets, ANewRowMakesAComponentWithANameNoOtherHas) {
    owner.Add<TtvnConstantCalc>("ConstantRate_7");
    // The new name is a prefix for the insert type plus a drawn number. ConstantRate_7 exists, so
    // both 7s are passed over and 42 is used. The queue holds just these three draws; a further
    // one would read an empty deque.
    std::deque<int> draws{7, 7, 42};
    items.RandomNumber = [&] {
        const int n = draws.front();
        draws.pop_front();
        return n;
    };
    std::vector<TtvnCustomCalc*> told;
    items.OnNewCalc = [&](TtvnCustomCalc* calc) { told.push_back(calc); };
    items.InsertType = itConstant;
    items.Open();
    items.Insert();
    EXPECT_EQ(items.FieldByName("CALC_NAME")->AsString().toStdString(), "ConstantRate_42") << "7 was taken";
    // One insert must report one component, and the callback, the owner and the current row must
    // agree on it. The size is asserted first because told[0] is read next.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], owner.FindCalc("ConstantRate_42"));
    EXPECT_EQ(items.CalcObject(), told[0]);
    items.Cancel();

    // Emptying the function takes the scripted draws away, so the number now comes from the
    // dataset's own source. The prefix CaseLookup_ is 11 characters long, hence mid(11) leaves the
    // digits.
    items.RandomNumber = {};
    const QString name = items.CreateNewCalc(itCase)->Name();
    EXPECT_TRUE(name.startsWith("CaseLookup_"));
    bool digits = false;
    name.mid(11).toLongLong(&digits);
    EXPECT_TRUE(digits) << name.toStdString();
    EXPECT_EQ(items.CreateNewCalc(itNone), nullptr);
}

TEST_F(CalcDatasets, APostedRowWritesTheSettingsBackAndAnUnknownDataSourceIsRefusedByName) {
    items.CalcEditMode = cemAll;
    items.Open();
    ASSERT_TRUE(items.Locate("CALC_NAME", QStringLiteral("K1")));
    items.Edit();
    items.FieldByName("ConstantValue")->SetAsFloat(30);
    // The cap works on the result and not on the setting: ConstantValue becomes 30.00, while
    // Value() gives the smaller of 30 and 28, which is 28.00.
    items.FieldByName("UseMax")->SetAsBoolean(true);
    items.FieldByName("Max")->SetAsFloat(28);
    items.Post();
    auto* k1 = static_cast<TtvnConstantCalc*>(owner.FindCalc("K1"));
    EXPECT_EQ(k1->ConstantValue, M("30.00"));
    EXPECT_EQ(k1->Value(), M("28.00"));

    ASSERT_TRUE(items.Locate("CALC_NAME", QStringLiteral("C1")));
    EXPECT_EQ(items.FieldByName("DatasourceName1")->AsString().toStdString(), "MemberDS");
    items.Edit();
    items.FieldByName("DatasourceName1")->SetAsString("NoSuchSource");
    // The description would be acceptable by itself, but it is posted together with a bad name.
    // The post must write both or neither, so C1 keeps its empty description too.
    items.FieldByName("CalcDescription")->SetAsString("changed");
    try {
        items.Post();
        ADD_FAILURE() << "an unknown data source was taken";
    } catch (const EtvnCalcError& e) {
        EXPECT_TRUE(e.Message().contains("NoSuchSource")) << e.Message().toStdString();
    }
    EXPECT_EQ(c1->LookupDatasource1, &memberDS) << "the component keeps its data source";
    EXPECT_TRUE(c1->Description.isEmpty());
}

TEST_F(CalcDatasets, TheListViewShowsAndChangesTheEntries) {
    TtvnCalcListDataset list;
    // The value column takes the lookup field's own size when the lookup type is unknown.
    c1->LookupType = TtvnLookupType::ftUnknown;
    // The component is set before MakeDataset, which builds the fields and rows from it. The
    // second call is needed for the changed LookupType to show in the column size.
    list.SetCalcObject(c1);
    list.MakeDataset();
    EXPECT_EQ(list.FieldByName("CaseValue")->Size(), 2);
    c1->LookupType = TtvnLookupType::ftString;
    list.MakeDataset();
    EXPECT_EQ(list.FieldByName("CaseValue")->Size(), 20);
    EXPECT_EQ(list.FieldByName("CaseValue")->DisplayLabel().toStdString(), "Lookup Value");
    EXPECT_FALSE(list.FieldByName("ListIndex")->Visible());
    ASSERT_EQ(list.RecordCount(), 3);

    // A constant of 0 shows as an empty cell, and posting the row untouched keeps 0.
    ASSERT_TRUE(list.Locate("CaseValue", QStringLiteral("B")));
    EXPECT_TRUE(list.FieldByName("Constant")->IsNull());
    list.Edit();
    list.Post();
    EXPECT_EQ(Entries().join(' ').toStdString(), "A=10.00 B=0.00 C=30.00");

    // After a delete, a later edit changes the entry it shows.
    ASSERT_TRUE(list.Locate("CaseValue", QStringLiteral("A")));
    // Deleting A moves C from index 2 to index 1. The edit that follows must reach C at its new
    // position, as index 2 now lies past the end of the two remaining entries.
    list.Delete();
    EXPECT_EQ(Entries().join(' ').toStdString(), "B=0.00 C=30.00");
    ASSERT_TRUE(list.Locate("CaseValue", QStringLiteral("C")));
    list.Edit();
    list.FieldByName("Constant")->SetAsFloat(35);
    list.Post();
    EXPECT_EQ(Entries().join(' ').toStdString(), "B=0.00 C=35.00");

}

TEST_F(CalcDatasets, AValueTheLookupFieldRefusesLeavesTheEntryAsItWas) {
    auto* counts = owner.Add<TtvnCaseCalc>("Counts");
    counts->LookupDatasource1 = &memberDS;
    counts->LookupFieldName1 = "DUES_COUNT";
    counts->AddCase("1")->Constant = M("5.00");
    TtvnCalcListDataset list;
    list.SetCalcObject(counts);
    list.MakeDataset();
    ASSERT_EQ(list.RecordCount(), 1);
    list.Edit();
    // DUES_COUNT is an integer field, so x1 cannot be one of its values. The post throws, Cancel
    // gives the edit up, and the entry is then read from the component to show that it still holds
    // 1.
    list.FieldByName("CaseValue")->SetAsString("x1");
    EXPECT_THROW(list.Post(), EtvnCalcError);
    list.Cancel();
    EXPECT_EQ(static_cast<TtvnCaseCalcListItem*>(counts->List().Item(0))->CaseValue().toStdString(), "1");
}

TEST_F(CalcDatasets, AListEntryWithANestedComponentDrivesTheDetailView) {
    auto* range = owner.Add<TtvnRangeCalc>("Years");
    range->LookupType = TtvnLookupType::ftInteger;
    range->AddRange("1", "5")->SetCalc(c1);
    range->AddRange("6", "9")->SetCalc(owner.FindCalc("K1"));
    TtvnCalcListDataset list, detail;
    // The detail view follows the cursor of the list: entry 0 leads to c1, which has entries to
    // show, and entry 1 to K1, which has none, so the detail closes.
    list.DetailDataset = &detail;
    list.SetCalcObject(range);
    list.MakeDataset();
    EXPECT_EQ(list.FieldByName("RangeFrom")->DisplayLabel().toStdString(), "From");
    ASSERT_TRUE(list.Locate("ListIndex", 0));
    EXPECT_TRUE(detail.Active());
    EXPECT_EQ(detail.CalcObject(), c1);
    ASSERT_TRUE(list.Locate("ListIndex", 1));
    EXPECT_FALSE(detail.Active()) << "a constant component has no list";

    // A new row adds an entry with a new component of the insert type.
    std::vector<TtvnCustomCalc*> told;
    list.OnNewCalc = [&](TtvnCustomCalc* calc) { told.push_back(calc); };
    list.InsertType = itCase;
    // Append alone creates the entry and its component, before any Post: the list grows from 2 to
    // 3 and the new row has the zero-based index 2. The component's name starts with that of the
    // range and not with a prefix such as CaseLookup_.
    list.Append();
    ASSERT_EQ(told.size(), 1u);
    ASSERT_NE(told[0], nullptr);
    EXPECT_TRUE(told[0]->Name().startsWith("Years_"));
    EXPECT_EQ(range->List().Count(), 3);
    EXPECT_EQ(list.FieldByName("ListIndex")->AsInteger(), 2);
}

TEST_F(CalcDatasets, TheOneRowViewShowsAndWritesOneComponent) {
    TtvnOneCalcDataset one;
    c1->Description = "By type";
    one.SetCalcObject(c1);
    one.MakeDataset();
    ASSERT_EQ(one.RecordCount(), 1);
    EXPECT_EQ(one.FieldByName("Description")->AsString().toStdString(), "By type");
    EXPECT_EQ(one.FieldByName("DatasourceName1")->AsString().toStdString(), "MemberDS");
    EXPECT_EQ(one.FieldByName("LookupType")->DisplayLabel().toStdString(), "Range/Case Type");
    EXPECT_TRUE(one.FieldByName("Constant")->DisplayLabel().isEmpty() ||
                one.FieldByName("Constant")->DisplayLabel() == "Constant");
    one.Edit();
    one.FieldByName("UseMin")->SetAsBoolean(true);
    one.FieldByName("Min")->SetAsFloat(12);
    // An empty name and an unknown one are different cases: the first is a valid way to detach the
    // data source, the second makes the post further down throw.
    one.FieldByName("DatasourceName1")->SetAsString("");
    one.Post();
    EXPECT_TRUE(c1->UseMin);
    EXPECT_EQ(c1->Min, M("12.00"));
    EXPECT_EQ(c1->LookupDatasource1, nullptr) << "an empty name clears the data source";

    one.Edit();
    one.FieldByName("DatasourceName1")->SetAsString("Nowhere");
    EXPECT_THROW(one.Post(), EtvnCalcError);
    EXPECT_EQ(c1->LookupDatasource1, nullptr);
}

TEST_F(CalcDatasets, TheViewsLetGoOfAComponentThatIsFreedAndOfAnOwnerThatGoes) {
    TtvnCalcListDataset list;
    TtvnOneCalcDataset one;
    list.SetCalcObject(c1);
    list.MakeDataset();
    one.SetCalcObject(c1);
    one.MakeDataset();
    items.CalcEditMode = cemCase;
    items.Open();
    // C1 comes before C2 in item order, so the freshly opened dataset stands on it and all three
    // views hold the component when it is removed.
    ASSERT_EQ(items.CalcObject(), c1);
    owner.Remove(c1);
    // The pointer must not be used after Remove, so the fixture's own copy is cleared along with
    // those the views drop.
    c1 = nullptr;
    EXPECT_EQ(list.CalcObject(), nullptr);
    EXPECT_FALSE(list.Active());
    EXPECT_EQ(one.CalcObject(), nullptr);
    EXPECT_FALSE(one.Active());
    EXPECT_EQ(items.CalcObject(), nullptr);

    // Held on the heap so that this owner can be destroyed while the views live on. The one-row
    // view reaches it through k and items through CalcForm; both links have to be cut by the
    // owner's end, or the views would keep dangling pointers.
    auto other = std::make_unique<TCalcOwner>();
    auto* k = other->Add<TtvnConstantCalc>("K");
    one.SetCalcObject(k);
    one.MakeDataset();
    items.Close();
    items.CalcForm = other.get();
    items.Open();
    other.reset();
    EXPECT_EQ(one.CalcObject(), nullptr);
    EXPECT_EQ(items.CalcForm, nullptr);
}

}  // namespace
}  // namespace dues
