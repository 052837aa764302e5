// The notes helper: the type, priority and hot filters, the defaults of new notes, the author rule
// and the note types a role may see (read with the roles as parameters).
#include "components/grid/tvnDBGrid.h"
#include "db/datasets/tvnCustomClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/controls/DBControls.h"
#include "records/notes/tvnNotesHelper.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Notes in memory, in the program's own client data set.
void MakeNotes(TClientDataSet& notes) {
    // The fields have to be added before CreateDataSet, which builds the empty set from them.
    notes.AddField<TIntegerField>(QStringLiteral("NOTE_TABLE_ID"));
    notes.AddField<TStringField>(QStringLiteral("NOTE_TYPE_CODE"))->SetSize(35);
    notes.AddField<TStringField>(QStringLiteral("STAFF_CODE"))->SetSize(35);
    notes.AddField<TDateTimeField>(QStringLiteral("NOTE_DATE"));
    notes.AddField<TDateTimeField>(QStringLiteral("ORIG_DATE"));
    notes.AddField<TStringField>(QStringLiteral("PRIORITY"))->SetSize(1);
    notes.AddField<TStringField>(QStringLiteral("HOT"))->SetSize(1);
    notes.AddField<TMemoField>(QStringLiteral("NOTE"));
    notes.CreateDataSet();
    // Values follow the order of the fields above. ANN wrote 1 and 3, BOB 2 and 4; priority is set
    // on 1 and 3, hot on 2 and 3. The lists expected in the tests follow from this table.
    const QVariantList rows[] = {
        {1, "GEN", "ANN", QVariant(), QVariant(), "T", "F", "call back"},
        {2, "DUES", "BOB", QVariant(), QVariant(), "F", "T", "owes June"},
        {3, "DUES", "ANN", QVariant(), QVariant(), "T", "T", "paid"},
        {4, "GEN", "BOB", QVariant(), QVariant(), "F", "F", "moved"},
    };
    for (const QVariantList& row : rows)
        notes.AppendRecord(row);
    // Appending leaves the cursor on the last row. The author tests start from note 1, so it is
    // moved back.
    notes.First();
}

// With withDescription false the DESCRIPTION field is missing altogether, not just empty, so the
// helper has to cope with a set that lacks it.
void MakeTypes(TClientDataSet& types, bool withDescription) {
    types.AddField<TStringField>(QStringLiteral("NOTE_TYPE_CODE"))->SetSize(35);
    if (withDescription)
        types.AddField<TStringField>(QStringLiteral("DESCRIPTION"))->SetSize(50);
    types.CreateDataSet();
    types.AppendRecord(withDescription ? QVariantList{"DUES", "Dues"} : QVariantList{"DUES"});
    types.AppendRecord(withDescription ? QVariantList{"GEN", "General"} : QVariantList{"GEN"});
}

// Walks the set as it is filtered at the moment and returns the keys in order. It moves the cursor
// and leaves it at the end, so a test that depends on the current note must not call it in
// between.
QList<int> Listed(TDataSet& notes) {
    QList<int> keys;
    for (notes.First(); !notes.Eof(); notes.Next())
        keys << notes.FieldByName(QStringLiteral("NOTE_TABLE_ID"))->AsInteger();
    return keys;
}

// Wires the helper as a screen would: data set, source, grid and memo, with the helper reaching
// the notes through the grid. Each test sets its options first and then calls SetActive, which
// puts them into effect.
class NotesHelper : public ::testing::Test {
protected:
    void SetUp() override {
        MakeNotes(notes);
        MakeTypes(types, true);
        source.SetDataSet(&notes);
        grid.SetDataSource(&source);
        memo.SetDataSource(&source);
        memo.SetDataField(QStringLiteral("NOTE"));
        helper.SetNotesGrid(&grid);
        helper.SetMemoEditor(&memo);
    }
    void TearDown() override {
        // Grid and memo are detached while the source and the notes still exist.
        grid.SetDataSource(nullptr);
        memo.SetDataSource(nullptr);
    }
    // Kept out of SetUp because several tests need a helper without a combo or boxes.
    void WithFilters() {
        helper.SetFilterCombo(&combo);
        helper.SetTypeDataset(&types);
        helper.SetPriorityCheckBox(&priority);
        helper.SetHotCheckBox(&hot);
        // With both flags false the list starts unfiltered: the first test sees 1, 2, 3, 4 until a
        // box is clicked.
        helper.UsePriority = false;
        helper.UseHot = false;
    }

    // The program's own data set type, because the author rule is checked through its AllowUpdates
    // and AllowDeletes; the test with a plain client data set covers the other way of refusing.
    TtvnCustomClientDataset notes;
    TClientDataSet types;
    TDataSource source;
    TtvnDBGrid grid;
    TDBMemo memo;
    QComboBox combo;
    QCheckBox priority;
    QCheckBox hot;
    TtvnNotesHelper helper;
    TDialogTestScope dialogs;
};

TEST_F(NotesHelper, TheBoxesAndTheTypeFilterTheListAndANoteAddedMeanwhileStaysListed) {
    WithFilters();
    helper.SetActive(true);
    // The entry for no type condition comes first, so the types of the data set start at index 1.
    EXPECT_EQ(combo.itemText(0), "(All)");
    EXPECT_EQ(combo.itemText(1), "DUES -- Dues");
    EXPECT_EQ(Listed(notes), (QList<int>{1, 2, 3, 4}));

    priority.click();
    EXPECT_EQ(Listed(notes), (QList<int>{1, 3}));
    notes.Append();
    notes.FieldByName(QStringLiteral("NOTE_TABLE_ID"))->SetAsInteger(5);
    // The new note takes the value of the active filter. Without it, note 5 would fail the
    // priority condition and vanish from the list on Post.
    EXPECT_EQ(notes.FieldByName(QStringLiteral("PRIORITY"))->AsString(), "T") << "a note written while filtered";
    notes.Post();
    EXPECT_EQ(Listed(notes), (QList<int>{1, 3, 5}));

    // The item's data is the bare code, while its text is "DUES -- Dues". DUES leaves 2 and 3,
    // priority leaves 3; note 5 was given no type and drops out.
    combo.setCurrentIndex(combo.findData("DUES"));
    EXPECT_EQ(Listed(notes), (QList<int>{3}));
    hot.click();
    EXPECT_EQ(Listed(notes), (QList<int>{3}));
    // Both boxes are still ticked, so a note needs priority and hot together: 1 and 5 lack hot, 2
    // lacks priority, and 3 remains.
    combo.setCurrentIndex(0);
    EXPECT_EQ(Listed(notes), (QList<int>{3})) << "(All) drops only the type condition";
    // A second click on each box clears it, and with no condition left all five notes return.
    priority.click();
    hot.click();
    EXPECT_EQ(Listed(notes), (QList<int>{1, 2, 3, 4, 5}));
}

TEST_F(NotesHelper, ATypeDatasetWithoutDescriptionsListsBareCodesAndTheInitialTypeIsChosen) {
    TClientDataSet bare;
    MakeTypes(bare, false);
    WithFilters();
    // Replaces the set given by WithFilters, and must do so before SetActive, which fills the
    // combo.
    helper.SetTypeDataset(&bare);
    helper.InitialFilterType = QStringLiteral("GEN");
    helper.SetActive(true);
    EXPECT_EQ(combo.itemText(1), "DUES");
    EXPECT_EQ(combo.currentText(), "GEN");
    // The initial type filters at once, without a choice by the user: GEN is on notes 1 and 4.
    EXPECT_EQ(Listed(notes), (QList<int>{1, 4}));
}

TEST_F(NotesHelper, NewNotesTakeTheDefaults) {
    helper.DefaultType = QStringLiteral("GEN");
    helper.DefaultUser = QStringLiteral("ANN");
    helper.UseTimeStamp = true;
    // Just the hot box is connected, so a new note gets HOT = T while PRIORITY stays null.
    helper.SetHotCheckBox(&hot);
    helper.SetActive(true);
    // One second of slack, so that a time stamp without fractions of a second still passes the
    // comparison below.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    notes.Append();
    EXPECT_EQ(notes.FieldByName(QStringLiteral("NOTE_TYPE_CODE"))->AsString(), "GEN");
    EXPECT_EQ(notes.FieldByName(QStringLiteral("STAFF_CODE"))->AsString(), "ANN");
    EXPECT_GE(notes.FieldByName(QStringLiteral("NOTE_DATE"))->AsDateTime(), before);
    // Both fields must hold the same moment; two separate clock readings could differ.
    EXPECT_EQ(notes.FieldByName(QStringLiteral("ORIG_DATE"))->Value(), notes.FieldByName(QStringLiteral("NOTE_DATE"))->Value());
    EXPECT_EQ(notes.FieldByName(QStringLiteral("HOT"))->AsString(), "T");
    EXPECT_TRUE(notes.FieldByName(QStringLiteral("PRIORITY"))->IsNull()) << "no priority box";
    notes.Cancel();
}

TEST_F(NotesHelper, OnlyTheAuthorMayChangeOrDeleteANote) {
    // Deleting is switched off before the helper starts, to show that the rule can take a
    // permission away but not grant one the screen withheld.
    notes.SetAllowDeletes(false);
    helper.AuthorSecurity = true;
    helper.DefaultUser = QStringLiteral("ANN");
    helper.SetActive(true);
    // The checks below depend on starting at a note by ANN, so the test stops here if the cursor
    // is elsewhere.
    ASSERT_EQ(notes.FieldByName(QStringLiteral("STAFF_CODE"))->AsString(), "ANN");
    EXPECT_TRUE(notes.AllowUpdates());
    EXPECT_FALSE(notes.AllowDeletes()) << "not allowed before the rule: never allowed by it";
    EXPECT_FALSE(memo.ReadOnly());
    // The rule is worked out again for each note the cursor reaches: 2 is BOB's and locks the set
    // and the memo, 3 is ANN's and opens both again.
    notes.Next();
    EXPECT_FALSE(notes.AllowUpdates()) << "BOB's note";
    EXPECT_TRUE(memo.ReadOnly());
    // EAbort ends the action silently, in contrast to the refusal with a message in the next test.
    EXPECT_THROW(notes.Edit(), EAbort);
    notes.Next();
    EXPECT_TRUE(notes.AllowUpdates());
    EXPECT_FALSE(memo.ReadOnly());
    notes.Append();
    EXPECT_FALSE(memo.ReadOnly()) << "the writer of a new note types its text";
    notes.Cancel();
}

TEST_F(NotesHelper, OtherDataSetsRefuseAnotherUsersNoteWithAMessage) {
    TClientDataSet plain;
    MakeNotes(plain);
    TDataSource plainSource(&plain);
    // The helper is not active yet; it will take up whatever data set it finds behind the grid
    // when SetActive runs.
    grid.SetDataSource(&plainSource);
    helper.AuthorSecurity = true;
    helper.DefaultUser = QStringLiteral("ANN");
    helper.SetActive(true);
    plain.Next();
    try {
        plain.Edit();
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "edited";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "You cannot edit a note created by another user");
    }
    try {
        plain.Delete();
        FAIL() << "deleted";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "You cannot delete a note created by another user");
    }
    EXPECT_EQ(plain.RecordCount(), 4);
    // Back to note 1, by ANN: Edit must go through without an exception, and Cancel leaves the
    // note unchanged.
    plain.First();
    plain.Edit();
    plain.Cancel();
    // The plain set and its source are locals that end with this test, while the grid lives on in
    // the fixture.
    grid.SetDataSource(&source);
}

// Three helpers, each lacking one thing: a grid, the type data set for its combo, and the box for
// UsePriority. SetActive has to refuse each one, and the last two messages name the missing part.
TEST_F(NotesHelper, WiringErrorsNameWhatIsMissing) {
    TtvnNotesHelper bare;
    EXPECT_THROW(bare.SetActive(true), ENotesHelperError);
    TtvnNotesHelper noTypes;
    noTypes.SetNotesGrid(&grid);
    noTypes.SetFilterCombo(&combo);
    try {
        noTypes.SetActive(true);
        FAIL();
    } catch (const ENotesHelperError& e) {
        EXPECT_EQ(e.Message(), "Filter must have FilterCombo and TypeDataset");
    }
    TtvnNotesHelper noBox;
    noBox.SetNotesGrid(&grid);
    noBox.UsePriority = true;
    try {
        noBox.SetActive(true);
        FAIL();
    } catch (const ENotesHelperError& e) {
        EXPECT_EQ(e.Message(), "Priority must have PriorityCheckBox");
    }
}

TEST_F(NotesHelper, NoteSecurityWithoutADatabaseIsOneErrorAndListsEveryType) {
    // The answer is queued beforehand, because the message appears inside SetActive.
    TDialogTestHook::Push(mrOk);
    helper.NoteSecurity = true;
    helper.SetActive(true);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "Databasename required. Note type security is off.");
    // The helper clears the flag itself, so the missing name costs one message and the notes are
    // then listed without restriction.
    EXPECT_FALSE(helper.NoteSecurity);
    EXPECT_EQ(Listed(notes).size(), 4);
}

// The same wiring on a real test database, since the permitted types are read from NOTE_TYPE_ROLE.
// The notes themselves stay in memory.
class NoteRoles : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into NOTE_TYPE_ROLE (USER_ROLE, NOTE_TYPE_CODE) values ('CLERKS', 'GEN')");
        // The role name contains a double quote, so a statement that quoted it in its text would
        // break.
        Exec("insert into NOTE_TYPE_ROLE (USER_ROLE, NOTE_TYPE_CODE) values ('O\"BRIEN', 'DUES')");
        MakeNotes(notes);
        source.SetDataSet(&notes);
        grid.SetDataSource(&source);
        helper.SetNotesGrid(&grid);
        helper.NoteSecurity = true;
        helper.DatabaseName = TestDatabaseName();
    }
    void TearDown() override {
        grid.SetDataSource(nullptr);
        NoBDEFixture::TearDown();
    }
    TClientDataSet notes;
    TDataSource source;
    TtvnDBGrid grid;
    TtvnNotesHelper helper;
    TDialogTestScope dialogs;
};

TEST_F(NoteRoles, TheRolesNoteTypesAreTheOnlyOnesListed) {
    helper.UserRole = QStringLiteral("CLERKS");
    // No row has this role, so the result comes from CLERKS alone: GEN, on notes 1 and 4.
    helper.MasterRole = QStringLiteral("NONE");
    helper.SetActive(true);
    EXPECT_EQ(helper.RoleNoteTypes(), QStringList{"GEN"});
    EXPECT_EQ(Listed(notes), (QList<int>{1, 4}));
}

TEST_F(NoteRoles, ARoleIsAValueOfTheStatementNeverPartOfItsText) {
    helper.UserRole = QStringLiteral("O\"BRIEN");
    // Placed between double quotes in the text, this would read "" OR 1=1 OR "" and match every
    // row. As a value it equals no role, so DUES from the user's role is the whole result, on
    // notes 2 and 3.
    helper.MasterRole = QStringLiteral("\" OR 1=1 OR \"");
    helper.SetActive(true);
    EXPECT_TRUE(TDialogTestHook::Shown().empty()) << "no statement error";
    EXPECT_EQ(helper.RoleNoteTypes(), QStringList{"DUES"});
    EXPECT_EQ(Listed(notes), (QList<int>{2, 3}));
}

TEST_F(NoteRoles, AMissingRoleTableTurnsTheRestrictionOffWithItsMessage) {
    helper.NoteRoleTableName = QStringLiteral("NO_SUCH_TABLE");
    TDialogTestHook::Push(mrOk);
    helper.SetActive(true);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    // Just the ending is compared; the front of the text is left open.
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.endsWith(". Note type security is off."));
    EXPECT_FALSE(helper.NoteSecurity);
    EXPECT_EQ(Listed(notes).size(), 4);
}

}  // namespace
