/*
 * Checks the order a client data set gives its rows on its own side, the rows a union data set
 * adds at each open, and some rules for writing, refreshing and inserting under a master. Two ways
 * of sorting are tested apart: a local index that lives from Open to Close, and tvnSQLSort, which
 * on an open data set takes a fitting index, adds a named one or sets the index field names. The
 * first tests read a real table through a query; later ones keep rows in memory, where a test can
 * change them or count fetches.
 */
#include "db/datasets/ClientDatasetRows.h"
#include "support/NoBDEFixture.h"

#include "db/access/LiteQueryRows.h"
#include "db/datasets/tvnSQLDatasetLocalSort.h"
#include "platform/data/TypedFields.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>

namespace {

using QueryRows = TLiteQueryRows;

// The query orders by ID, so another order in the data set can come from the local sort alone. Two
// members are named Smith, which gives a second sort field something to decide. SetUp leaves the
// data set closed: a test sets its sort first and then opens.
class LocalSortOnDatabase : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("create table PROBE_SORT_MEMBER (ID integer not null primary key, LAST_NAME varchar(30), "
             "FIRST_NAME varchar(20))");
        Insert(1, "Smith", "Dora");
        Insert(2, "Adams", "Eve");
        Insert(3, "Smith", "Anna");
        Insert(4, "Brown", "Carl");
        query_.SetDatabaseName(TestDatabaseName());
        query_.SetSQLText("select ID, LAST_NAME, FIRST_NAME from PROBE_SORT_MEMBER order by ID");
        ds_.SetName("MemberSDS");
        ds_.SetProvider(&rows_);
    }
    void TearDown() override {
        // The data set and its query are closed before the base class takes down what they were
        // opened on.
        ds_.Close();
        query_.Close();
        NoBDEFixture::TearDown();
    }
    void Insert(int id, const QString& last, const QString& first) {
        db_->Exec("insert into PROBE_SORT_MEMBER (ID, LAST_NAME, FIRST_NAME) values (?, ?, ?)", {id, last, first});
    }
    // Counts by name, so that 0 shows the index was removed and 2 would show that an open or a
    // rebuild added it twice.
    int LocalIndexCount() {
        int n = 0;
        for (const TIndexDef& def : ds_.IndexDefs())
            n += def.Name == TQuarlinClientDataset::LocalSortIndexName();
        return n;
    }

    // The order of these members matters: rows_ is built on query_, and ds_ holds a pointer to
    // rows_. Destruction runs the other way, so the data set goes before the rows it reads from.
    TLiteQuery query_;
    QueryRows rows_{query_};
    TQuarlinClientDataset ds_;
};

}  // namespace

TEST_F(LocalSortOnDatabase, EachOpenSortsLocallyAndEachCloseRemovesTheIndex) {
    ds_.SetLocalSortFields("LAST_NAME;FIRST_NAME");
    ds_.Open();
    // The name is spelled out here, while LocalIndexCount asks the class for it.
    EXPECT_EQ(ds_.IndexName(), "idxTwoTierCDSDefault");
    EXPECT_EQ(LocalIndexCount(), 1);
    EXPECT_EQ(ds_.RecNo(), 1);
    // The cursor stands on the first record of the sorted order, Adams with ID 2, not on the first
    // row the query gave.
    EXPECT_EQ(ds_.FieldByName("ID")->AsInteger(), 2);
    // Adams (2), Brown (4), then the two Smiths by first name: Anna (3) before Dora (1).
    EXPECT_EQ(Column(ds_, "ID"), (QStringList{"2", "4", "3", "1"}));

    ds_.Close();
    EXPECT_EQ(LocalIndexCount(), 0);
    EXPECT_TRUE(ds_.IndexName().isEmpty());

    // Reopening reads the table again and sorts the new rows in.
    Insert(5, "Baker", "Zoe");
    ds_.Open();
    EXPECT_EQ(LocalIndexCount(), 1);
    // Baker (5) falls between Adams (2) and Brown (4), although the query returns it last.
    EXPECT_EQ(Column(ds_, "ID"), (QStringList{"2", "5", "4", "3", "1"}));

    ds_.Close();
    // Set while closed, so the index of the next open is built with it. Both fields turn round:
    // Smith Dora (1) now comes before Smith Anna (3), and Adams (2) is last.
    ds_.SetLocalSortOptions({ixDescending});
    ds_.Open();
    EXPECT_EQ(Column(ds_, "ID"), (QStringList{"1", "3", "4", "5", "2"}));
    EXPECT_EQ(ds_.FieldByName("ID")->AsInteger(), 1);
}

// Either half missing is enough to leave the rows as the query ordered them: fields with the
// switch off, or the switch on with no fields.
TEST_F(LocalSortOnDatabase, NoLocalIndexWithoutLocalSortOrFields) {
    struct Case {
        bool localSort;
        QString fields;
    };
    for (const Case& c : {Case{false, "LAST_NAME"}, Case{true, ""}}) {
        SCOPED_TRACE(c.fields.toStdString());
        ds_.SetLocalSort(c.localSort);
        ds_.SetLocalSortFields(c.fields);
        ds_.Open();
        EXPECT_EQ(LocalIndexCount(), 0);
        EXPECT_EQ(Column(ds_, "ID"), (QStringList{"1", "2", "3", "4"}));
        ds_.Close();
    }
}

TEST_F(LocalSortOnDatabase, UpdateSortRebuildsTheIndexForNewFields) {
    ds_.SetLocalSortFields("LAST_NAME;FIRST_NAME");
    ds_.Open();
    ds_.SetLocalSortFields("FIRST_NAME");
    // New fields on an open data set are applied by this call, without a close. The count of 1
    // afterwards shows that the old index was replaced and not joined by a second.
    ds_.UpdateSort();
    EXPECT_EQ(LocalIndexCount(), 1);
    EXPECT_EQ(Column(ds_, "FIRST_NAME"), (QStringList{"Anna", "Carl", "Dora", "Eve"}));

    // A field the data set lacks: the error reaches the caller and the controls work again.
    ds_.SetLocalSortFields("NO_SUCH_FIELD");
    EXPECT_THROW(ds_.UpdateSort(), EDatabaseError);
    EXPECT_FALSE(ds_.ControlsDisabled());
    EXPECT_TRUE(ds_.Active());
}

TEST_F(LocalSortOnDatabase, ResetReadsTheRowsAgain) {
    ds_.Open();
    // Written straight to the table, so the open data set still holds four rows until Reset
    // fetches them again.
    Insert(9, "Young", "Fay");
    ds_.Reset();
    EXPECT_TRUE(ds_.Active());
    EXPECT_EQ(ds_.RecordCount(), 5);
}

// --- the rest runs on rows in memory

namespace {

// Five members in memory. The provider is declared before the data set because the data set gets a
// bare pointer to it and must be destroyed first.
struct MemoryMembers {
    std::unique_ptr<TMemoryPacketProvider> rows = MemberRows();
    TQuarlinClientDataset ds;
    MemoryMembers() {
        ds.SetName("Members");
        ds.SetProvider(rows.get());
    }
};

const TIndexDef* IndexNamed(TClientDataSet& ds, const QString& name) { return ds.IndexDefs().FindIndex(name); }

}  // namespace

TEST(LocalSort, ClosingWhileInsertingStillRemovesTheIndex) {
    MemoryMembers m;
    m.ds.SetLocalSortFields("LAST_NAME");
    m.ds.Open();
    m.ds.Insert();
    m.ds.FieldByName("ID")->SetAsInteger(8);
    // The insert with ID 8 was never posted. Close has to drop it and still remove the index; the
    // five records after the next open show that nothing of it was kept.
    m.ds.Close();
    EXPECT_EQ(m.ds.IndexDefs().Count(), 0);
    m.ds.Open();
    EXPECT_EQ(m.ds.RecordCount(), 5);
    // The local index minds case: capital letters sort before small ones, so "jones" comes after
    // both Smiths.
    EXPECT_EQ(Column(m.ds, "LAST_NAME"), (QStringList{"Adams", "Brown", "Smith", "Smith", "jones"}));
}

TEST(LocalSort, DescendingSortAddsANamedIndexOnceAndReusesIt) {
    MemoryMembers m;
    m.ds.Open();
    tvnSQLSort(m.ds, "LAST_NAME", true, "FIRST_NAME", false);
    const TIndexDef* def = IndexNamed(m.ds, "LAST_NAME_FIRST_NAME");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->Fields, "LAST_NAME;FIRST_NAME");
    EXPECT_EQ(def->DescFields, "LAST_NAME");
    EXPECT_EQ(def->CaseInsFields, "LAST_NAME;FIRST_NAME");
    // The option is set although just one of the two fields descends; DescFields tells which.
    EXPECT_TRUE(def->Options.Contains(ixDescending));
    EXPECT_TRUE(def->Options.Contains(ixCaseInsensitive));
    EXPECT_EQ(m.ds.IndexName(), "LAST_NAME_FIRST_NAME");
    // Last names descending, ignoring case; first names ascending within a last name.
    EXPECT_EQ(Column(m.ds, "ID"), (QStringList{"1", "4", "2", "3", "5"}));

    const int count = m.ds.IndexDefs().Count();
    tvnSQLSort(m.ds, "LAST_NAME", true, "FIRST_NAME", false);
    EXPECT_EQ(m.ds.IndexDefs().Count(), count);
    EXPECT_EQ(m.ds.IndexName(), "LAST_NAME_FIRST_NAME");

    // A descending second field joins the descending fields.
    tvnSQLSort(m.ds, "LAST_NAME", true, "FIRST_NAME", true);
    // The same two fields give the same index name, but the index there has the wrong descending
    // fields. It is replaced under its name, so the count does not grow.
    EXPECT_EQ(m.ds.IndexDefs().Count(), count);
    // Looked up again because the definition found earlier described the index before it was
    // replaced.
    const TIndexDef* both = IndexNamed(m.ds, "LAST_NAME_FIRST_NAME");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->DescFields, "LAST_NAME;FIRST_NAME");
    // Just the two Smiths change places, 4 before 1, since the last names already descended.
    EXPECT_EQ(Column(m.ds, "ID"), (QStringList{"4", "1", "2", "3", "5"}));
}

TEST(LocalSort, AscendingSortUsesAFittingIndexOrTheIndexFieldNames) {
    MemoryMembers m;
    m.ds.Open();
    tvnSQLSort(m.ds, "FIRST_NAME", false);
    // With no index to fit, an ascending sort needs no definition of its own: the field names are
    // set directly and the list of indexes stays empty.
    EXPECT_EQ(m.ds.IndexFieldNames(), "FIRST_NAME");
    EXPECT_TRUE(m.ds.IndexName().isEmpty());
    EXPECT_EQ(m.ds.IndexDefs().Count(), 0);

    // Serves the sort below though it differs twice from what is asked: the first name is in small
    // letters and ID follows the two wanted fields.
    m.ds.AddIndex("byName", "last_name;FIRST_NAME;ID");
    tvnSQLSort(m.ds, "LAST_NAME", false, "FIRST_NAME", false);
    EXPECT_EQ(m.ds.IndexName(), "byName");
    // This index was added without the option to ignore case, so jones (2) is last.
    EXPECT_EQ(Column(m.ds, "ID"), (QStringList{"5", "3", "1", "4", "2"}));
}

TEST(LocalSort, SortNamesThatDoNotCount) {
    MemoryMembers m;
    m.ds.Open();
    // A known order to start from: a refused sort must leave it alone, and clearing it would show
    // as well.
    m.ds.SetIndexFieldNames("ID");
    for (const char* first : {"NOTE", "NO_SUCH_FIELD", ""}) {
        SCOPED_TRACE(first);
        // A first name that does not count ends the call. LAST_NAME is a good field but does not
        // move up to take its place.
        tvnSQLSort(m.ds, first, true, "LAST_NAME", true);
        EXPECT_EQ(m.ds.IndexFieldNames(), "ID");
        EXPECT_EQ(m.ds.IndexDefs().Count(), 0);
    }
    // A second name that does not count leaves the first alone.
    tvnSQLSort(m.ds, "LAST_NAME", false, "NOTE", true);
    EXPECT_EQ(m.ds.IndexFieldNames(), "LAST_NAME");
    tvnSQLSort(m.ds, "CODE", true, "NO_SUCH_FIELD", false);
    // The index is named after CODE alone, without a trace of the second name.
    EXPECT_NE(IndexNamed(m.ds, "CODE"), nullptr);
    EXPECT_EQ(IndexNamed(m.ds, "CODE")->DescFields, "CODE");
}

TEST(LocalSort, LongIndexNamesAreCutAndMasterFieldsLead) {
    TQuarlinClientDataset ds;
    ds.FieldDefs().Add("MEMBER_EMPLOYMENT_STATUS_CODE", TFieldType::ftString, 10);
    ds.FieldDefs().Add("MEMBER_EMPLOYMENT_START_DATE", TFieldType::ftDate);
    ds.FieldDefs().Add("CODE", TFieldType::ftString, 5);
    ds.CreateDataSet();
    ds.SetMasterFields("CODE");
    tvnSQLSort(ds, "MEMBER_EMPLOYMENT_STATUS_CODE", false, "MEMBER_EMPLOYMENT_START_DATE", true);
    // The first field name has 29 characters, so the cut at 31 leaves it followed by "_M". The
    // master field CODE leads the index fields but is not part of the name.
    const QString name = QStringLiteral("MEMBER_EMPLOYMENT_STATUS_CODE_MEMBER_EMPLOYMENT_START_DATE").left(31);
    const TIndexDef* def = IndexNamed(ds, name);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->Name.size(), 31);
    EXPECT_EQ(def->Fields, "CODE;MEMBER_EMPLOYMENT_STATUS_CODE;MEMBER_EMPLOYMENT_START_DATE");
    EXPECT_EQ(def->DescFields, "MEMBER_EMPLOYMENT_START_DATE");

    tvnSQLSort(ds, "MEMBER_EMPLOYMENT_STATUS_CODE", false);
    // The index added above begins with these two fields, yet it is not taken for an ascending
    // sort, because it also has a descending field.
    EXPECT_EQ(ds.IndexFieldNames(), "CODE;MEMBER_EMPLOYMENT_STATUS_CODE");
}

// Nothing is opened and no fields are defined: the choice is made from the index definitions
// alone.
TEST(LocalSort, WhichIndexDefinitionServesAnOrder) {
    TClientDataSet ds;
    auto add = [&](const char* name, const char* fields, TIndexOptions options, const char* desc = "") {
        ds.AddIndex(name, fields, options, desc);
    };
    // The two expression indexes come first and name the right field, so a search that did not
    // pass over them would return them for LAST_NAME.
    add("expr", "LAST_NAME", {ixExpression});
    add("descExpr", "LAST_NAME", {ixDescending, ixExpression}, "LAST_NAME");
    add("asc", "LAST_NAME;FIRST_NAME", {ixCaseInsensitive});
    add("desc", "last_name;FIRST_NAME", {ixDescending}, "LAST_NAME;FIRST_NAME");
    add("descFirst", "LAST_NAME;FIRST_NAME", {ixDescending}, "FIRST_NAME");
    // LAST_NAMES starts with the text LAST_NAME but is another field. Names must be compared
    // whole, up to the semicolon.
    add("prefixOnly", "LAST_NAMES", {});
    struct Case {
        const char* fields;
        const char* desc;
        const char* expected;  // nullptr: none serves
    };
    const Case cases[] = {
        {"LAST_NAME", "", "asc"},                      // a longer field list that begins with the fields
        {"last_name;first_name", "", "asc"},           // names ignore case
        {"LAST_NAME;FIRST_NAME;ID", "", nullptr},      // a shorter list does not serve
        {"LAST_NAMES", "", "prefixOnly"},
        {"LAST_NAME", "LAST_NAME", "desc"},            // descending fields may also continue
        {"LAST_NAME;FIRST_NAME", "FIRST_NAME", "descFirst"},
        {"FIRST_NAME", "", nullptr},
        {"LAST_NAME", "ID", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " / " + c.desc);
        const TIndexDef* def = tvnGetIndexForFields(ds, c.fields, c.desc);
        if (!c.expected) {
            EXPECT_EQ(def, nullptr);
            continue;
        }
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->Name, c.expected);
    }
}

TEST(LocalSort, SortTakesUpToThreeFieldsInTurn) {
    MemoryMembers m;
    m.ds.Open();
    TField* last = m.ds.FieldByName("LAST_NAME");
    TField* first = m.ds.FieldByName("FIRST_NAME");
    TField* id = m.ds.FieldByName("ID");
    m.ds.Sort(last, first, id, false, false, false);
    EXPECT_EQ(m.ds.IndexFieldNames(), "LAST_NAME;FIRST_NAME;ID");
    // A null field ends the list, so the ID after it is ignored.
    m.ds.Sort(first, nullptr, id);
    EXPECT_EQ(m.ds.IndexFieldNames(), "FIRST_NAME");
    // Null in first place leaves no fields at all, which clears the order set before.
    m.ds.Sort(nullptr, first);
    EXPECT_TRUE(m.ds.IndexFieldNames().isEmpty());
}

// --- union rows

namespace {

// Notes at each post whether the data set counts itself as inserting union rows, before the base
// class handles the event.
struct UnionWatcher : TQuarlinClientDataset {
    std::vector<bool> insertingAtPost;
    void DoBeforePost() override {
        insertingAtPost.push_back(InternalInserting());
        TQuarlinClientDataset::DoBeforePost();
    }
    bool Inserting() const { return InternalInserting(); }
};

// The first three columns have other names than the members' ID, LAST_NAME and FIRST_NAME, yet
// their values arrive there: union fields are matched by position, not by name.
std::unique_ptr<TClientDataSet> ExtraMembers() {
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add("NUM", TFieldType::ftInteger);
    ds->FieldDefs().Add("SURNAME", TFieldType::ftString, 30);
    ds->FieldDefs().Add("GIVEN", TFieldType::ftString, 20);
    ds->FieldDefs().Add("CODE", TFieldType::ftString, 5);
    ds->FieldDefs().Add("SUB", TFieldType::ftInteger);
    ds->FieldDefs().Add("NOTE", TFieldType::ftMemo);
    ds->CreateDataSet();
    ds->AppendRecord({21, "Union", "One", "U", 1});
    ds->AppendRecord({22, "Union", "Two", "U", 2});
    ds->AppendRecord({QVariant(), "Union", "NoKey", "U", 3});  // ID is required: this one cannot be posted
    ds->AppendRecord({24, "Union", "Four", "U", 4});
    return ds;
}

}  // namespace

TEST(LocalSort, UnionRowsFollowEachOpenExceptOnesThatCannotBePosted) {
    auto rows = MemberRows();
    auto extra = ExtraMembers();
    // Closed on purpose: the open below has to open it, read its rows and close it again.
    extra->Close();
    UnionWatcher ds;
    ds.SetProvider(rows.get());
    ds.SetUnionClientDataset(extra.get());
    ds.SetLocalSortFields("ID");
    ds.Open();

    EXPECT_EQ(Column(ds, "ID"), (QStringList{"1", "2", "3", "4", "5", "21", "22", "24"}));
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 1);
    EXPECT_FALSE(ds.Inserting());
    // Four posts were tried and three succeeded. The row without a key reached this event too, and
    // its failure did not keep 24 from following.
    EXPECT_EQ(ds.insertingAtPost, (std::vector<bool>{true, true, true, true}));
    // A union data set that was closed is closed again; the row it could not give is gone.
    EXPECT_FALSE(extra->Active());
    EXPECT_EQ(ds.RecordCount(), 8);

    // Each open brings the rows again, once.
    extra->Open();
    ds.Reset();
    // Five members and three union rows again; 11 would mean that the union rows of the first open
    // had stayed.
    EXPECT_EQ(ds.RecordCount(), 8);
    EXPECT_TRUE(extra->Active());

    // A union data set that is destroyed is forgotten.
    extra.reset();
    EXPECT_EQ(ds.UnionClientDataset(), nullptr);
    ds.Reset();
    EXPECT_EQ(ds.RecordCount(), 5);
}

TEST(LocalSort, UnionRowsPutTheCursorBackOnTheFirstRecord) {
    MemoryMembers m;
    auto extra = ExtraMembers();
    m.ds.SetUnionClientDataset(extra.get());
    m.ds.Open();
    // Adding the union rows moves the cursor to the end, so it has to be brought back before the
    // caller sees the data set.
    EXPECT_EQ(m.ds.RecNo(), 1);
    EXPECT_TRUE(m.ds.Bof());
    EXPECT_EQ(m.ds.FieldByName("ID")->AsInteger(), 1);
    // Without a local order they follow the rows of the open, in their own order.
    EXPECT_EQ(Column(m.ds, "ID"), (QStringList{"1", "2", "3", "4", "5", "21", "22", "24"}));
}

TEST(LocalSort, AUnionWithFewerFieldsGivesNoRows) {
    MemoryMembers m;
    TClientDataSet narrow;
    narrow.FieldDefs().Add("ID", TFieldType::ftInteger);
    narrow.CreateDataSet();
    narrow.AppendRecord({40});
    m.ds.SetUnionClientDataset(&narrow);
    m.ds.Open();
    EXPECT_EQ(m.ds.RecordCount(), 5);
    // No half-filled insert is left open by the union that was turned away.
    EXPECT_EQ(m.ds.State(), dsBrowse);
}

// --- writing, refreshing, inserting under a master

TEST(LocalSort, ProgramCodeWritesReadOnlyFields) {
    MemoryMembers m;
    m.ds.Open();
    TField* last = m.ds.FieldByName("LAST_NAME");
    last->SetReadOnly(true);
    m.ds.Edit();
    // The write goes through although the field is read-only, and the flag reads true again
    // afterwards.
    last->SetAsString("Written");
    EXPECT_TRUE(last->ReadOnly());
    last->OnValidate = [](TField&) { DatabaseError("not valid"); };
    // The flag must come back on this path too, when the write ends in an exception.
    EXPECT_THROW(last->SetAsString("Refused"), EDatabaseError);
    EXPECT_TRUE(last->ReadOnly());
    last->OnValidate = nullptr;
    m.ds.Post();
    EXPECT_EQ(last->AsString(), "Written");
}

TEST(LocalSort, ADetailRefreshesOnlyWhileItsMasterIsOpen) {
    auto masterRows = MemberRows();
    TClientDataSet master;
    master.SetProvider(masterRows.get());
    TDataSource source(&master);

    MemoryMembers detail;
    detail.ds.SetMasterSource(&source);
    detail.ds.Open();
    const int fetches = detail.rows->FetchCalls;
    int refreshEvents = 0;
    detail.ds.AfterRefresh = [&](TDataSet&) { ++refreshEvents; };

    // Put into the provider behind the data set's back, so it shows up when rows are really
    // fetched.
    detail.rows->Rows.push_back(TRowValues{6, "Late", "Gus", "A", 1, QVariant()});
    detail.ds.Refresh();
    EXPECT_EQ(detail.rows->FetchCalls, fetches);
    EXPECT_EQ(detail.ds.RecordCount(), 5);

    master.Open();
    detail.ds.Refresh();
    EXPECT_GT(detail.rows->FetchCalls, fetches);
    EXPECT_EQ(detail.ds.RecordCount(), 6);
    // Both calls raised the event, including the first one, which fetched nothing because the
    // master was closed.
    EXPECT_EQ(refreshEvents, 2);
}

TEST(LocalSort, InsertingADetailPostsTheInsertingMasterFirst) {
    MemoryMembers masterRows;
    masterRows.ds.Open();
    TDataSource source(&masterRows.ds);
    MemoryMembers detail;
    detail.ds.SetMasterSource(&source);
    detail.ds.Open();

    masterRows.ds.Insert();
    masterRows.ds.FieldByName("ID")->SetAsInteger(50);
    // A detail needs a stored master, so the master's pending insert of 50 is posted before the
    // detail enters its own.
    detail.ds.Insert();
    EXPECT_EQ(detail.ds.State(), dsInsert);
    EXPECT_EQ(masterRows.ds.State(), dsBrowse);
    EXPECT_EQ(masterRows.ds.FieldByName("ID")->AsInteger(), 50);
    EXPECT_EQ(masterRows.ds.RecordCount(), 6);

    // The detail's own switch is still checked after the master is posted.
    detail.ds.Cancel();
    detail.ds.SetAllowInserts(false);
    masterRows.ds.Insert();
    masterRows.ds.FieldByName("ID")->SetAsInteger(51);
    // The refusal does not undo the master: record 51 is already posted when the exception
    // arrives.
    EXPECT_THROW(detail.ds.Insert(), EAbort);
    EXPECT_EQ(masterRows.ds.State(), dsBrowse);
    EXPECT_EQ(detail.ds.State(), dsBrowse);
}
