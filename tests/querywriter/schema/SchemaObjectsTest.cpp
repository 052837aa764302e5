/*
 * Checks the rules a model keeps between its tables, fields and joins: aliases are unique whatever
 * their case, blank names are refused, and joins follow when a table or field is renamed or
 * removed. Tables are created with an empty alias in most places, so the model derives one from
 * the table name, and joins are then made by alias. Deleted joins are only marked, which is why
 * the tests can still reach them by their old index. Broken rules surface as EmpqError, and its
 * message is compared word for word.
 */
#include "querywriter/model/Model.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <gtest/gtest.h>

TEST(SchemaObjects, AliasStems) {
    // An owner in front and a file extension behind are dropped, so owner.LIST.DAT leaves LIST and
    // then List. A dot alone does not mark an extension: dbo.Employees keeps the part after it.
    // Names in one case get a leading capital, and mixed case such as MemberUnion stays as it is.
    const std::pair<const char*, const char*> table[] = {
        {"member.dbf", "Member"}, {"dbo.Employees", "Employees"}, {"MemberUnion", "MemberUnion"},
        {"MEMBER", "Member"},     {"data.txt", "Data"},           {"owner.LIST.DAT", "List"}};
    for (const auto& [name, stem] : table)
        EXPECT_EQ(TableAliasStem(QString::fromLatin1(name)), QString::fromLatin1(stem)) << name;

    TmpqModel model;
    model.CreateTable(QStringLiteral("DB"), QStringLiteral("member.dbf"), QString(), false);
    // The table created above already holds Member, so the next free alias has the suffix _1; both
    // settings of the flag lead there.
    EXPECT_EQ(model.NewTableAlias(QStringLiteral("member.dbf"), false), QStringLiteral("Member_1"));
    EXPECT_EQ(model.NewTableAlias(QStringLiteral("MEMBER"), true), QStringLiteral("Member_1"));
    EXPECT_EQ(model.GetTableAliasIndex(QStringLiteral("mEMBER")), 0);
}

TEST(SchemaObjects, RemovingAndRenamingKeepJoinsInStep) {
    TmpqModel model;
    for (const char* name : {"A", "B", "C"})
        model.CreateTable(QStringLiteral("DB"), QString::fromLatin1(name), QString(), false);
    const int ab = model.AddJoin(QStringLiteral("A"), mpqJoinInner, QStringLiteral("B"), 0, QString(), false);
    const int bc = model.AddJoin(QStringLiteral("B"), mpqJoinInner, QStringLiteral("C"), 0, QString(), false);
    // An unknown alias is answered with -1 and no exception, so callers have to check the index
    // before passing it to Join.
    EXPECT_EQ(model.AddJoin(QStringLiteral("A"), mpqJoinInner, QStringLiteral("Z"), 0, QString(), false), -1);
    model.Join(ab)->AddField(QStringLiteral("ID"), mpqJoinEqual, QStringLiteral("ID"));
    // Each join gets exactly one field pair; the removal of pair 0 further down relies on that to
    // empty the join.
    model.Join(bc)->AddField(QStringLiteral("ID"), mpqJoinEqual, QStringLiteral("ID"));

    EXPECT_EQ(model.GetJoinIndex(QStringLiteral("b"), QStringLiteral("a")), ab) << "either way round, any case";
    // B is the right side of one join and the left side of the other, so this rename has to reach
    // both ends.
    EXPECT_TRUE(model.RenameTable(1, QStringLiteral("Bee")));
    EXPECT_EQ(model.Join(ab)->RightTableAlias, QStringLiteral("Bee"));
    EXPECT_EQ(model.Join(bc)->LeftTableAlias, QStringLiteral("Bee"));
    try {
        // The new name differs from C only in case, which is enough to collide.
        model.RenameTable(1, QStringLiteral("c"));
        FAIL();
    } catch (const EmpqError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error: Table Alias [c] already exists"));
    }

    // The last pair of a join gone: the join is gone, and files never hold it.
    model.Join(bc)->RemoveJoinField(0);
    EXPECT_TRUE(model.Join(bc)->IsDeleted);
    // Only this join had C on its right, so the missing line shows that the deleted join was not
    // written.
    EXPECT_FALSE(model.ToText().contains(QStringLiteral("RightTableAlias = 'C'")));

    // Removing A marks its join as deleted too, and the index ab still finds it because deleted
    // joins keep their slot.
    EXPECT_TRUE(model.RemoveTable(QStringLiteral("a")));
    EXPECT_TRUE(model.Join(ab)->IsDeleted);
    // A second removal finds nothing and returns false instead of throwing.
    EXPECT_FALSE(model.RemoveTable(QStringLiteral("A")));
    EXPECT_EQ(model.ListTables(), (QStringList{QStringLiteral("Bee"), QStringLiteral("C")}));

    // ShowError decides how a failed lookup ends: nullptr when it is off, an exception when it is
    // on.
    model.ShowError = false;
    EXPECT_EQ(model.TableByAlias(QStringLiteral("A")), nullptr);
    model.ShowError = true;
    try {
        model.TableByAlias(QStringLiteral("A"));
        FAIL();
    } catch (const EmpqError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error: Table Alias [A] does not exist"));
    }
}

TEST(SchemaObjects, BlankNamesAreRefused) {
    TmpqModel model;
    model.CreateTable(QStringLiteral("DB"), QStringLiteral("T"), QString(), false);
    TmpqTable* t = model.Table(0);
    // The refused calls must leave the table untouched, because the last case needs its alias to
    // be T still: t then collides with it regardless of case. CreateTable ends that message with a
    // full stop, whereas RenameTable has none.
    const std::pair<std::function<void()>, const char*> table[] = {
        {[&] { t->CreateField(QStringLiteral("F"), QStringLiteral("   "), TFieldType::ftString, 1); },
         "Error: Field Alias cannot be blank."},
        {[&] { t->CreateField(QString(), QStringLiteral("F"), TFieldType::ftString, 1); }, "Error: Field Name cannot be blank."},
        {[&] { t->SetTableAlias(QString()); }, "Error: Table Alias cannot be blank."},
        {[&] { t->SetDatabaseName(QStringLiteral(" ")); }, "Error: Database Name cannot be blank."},
        {[&] { model.CreateTable(QStringLiteral("DB"), QStringLiteral("X"), QStringLiteral("t"), false); },
         "Error: Table Alias [t] already exists."},
    };
    for (const auto& [act, message] : table) {
        try {
            act();
            ADD_FAILURE() << message;
        } catch (const EmpqError& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(message));
        }
    }
    // This comes after the loop because it succeeds and replaces the alias T that the last case
    // collides with.
    t->SetTableAlias(QStringLiteral("  "));
    EXPECT_EQ(t->TableAlias(), QStringLiteral("  ")) << "a table alias of blanks is taken";
}

TEST(SchemaObjects, RenamingAFieldFollowsItsJoins) {
    TmpqModel model;
    model.CreateTable(QStringLiteral("DB"), QStringLiteral("A"), QString(), false);
    model.CreateTable(QStringLiteral("DB"), QStringLiteral("B"), QString(), false);
    for (int i = 0; i < 2; ++i) {
        model.Table(i)->CreateField(QStringLiteral("ZIP"), QStringLiteral("Zip"), TFieldType::ftString, 10);
        // Both tables get a second field so that renaming Zip to Amount has something to collide
        // with.
        model.Table(i)->CreateField(QStringLiteral("AMT"), QStringLiteral("Amount"), TFieldType::ftFloat, 0);
    }
    model.Join(model.AddJoin(QStringLiteral("A"), mpqJoinInner, QStringLiteral("B"), 0, QString(), false))
        ->AddField(QStringLiteral("Zip"), mpqJoinEqual, QStringLiteral("Zip"));
    try {
        model.RenameField(0, 0, QStringLiteral("Amount"));
        FAIL();
    } catch (const EmpqError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error: Field Alias [Amount] already exists"));
    }
    // The arguments are table index, field index and new alias. Both sides of the join call their
    // field Zip, yet only the side of table 1 may change, so the rename has to match the table as
    // well as the field name.
    EXPECT_TRUE(model.RenameField(1, 0, QStringLiteral("Postal")));
    EXPECT_EQ(model.Join(0)->Field(0)->RightFieldAlias, QStringLiteral("Postal"));
    EXPECT_EQ(model.Join(0)->Field(0)->LeftFieldAlias, QStringLiteral("Zip"));
}
