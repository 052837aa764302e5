/*
 * Checks how a data model is filled from a Firebird database, saved to a model file and read back,
 * and how dialect settings and driver type codes are mapped. The DataModelTest cases load the
 * tables and procedures that the fixture creates, through AutoLoad for the whole database or
 * AddTable for one name, and then look at the resulting fields. The last two cases are plain
 * TESTs: they work on values alone and open no database. Models are local to a case, while the
 * messages window, the dialog hook and the date format lie outside them and are set up or handed
 * back by the case that uses them.
 */
#include "../DateFormatScope.h"
#include "DataModelFixture.h"
#include "db/access/NoBDESession.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/model/ColumnCatalog.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/SystemMessagesForm.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>


using DataModelTest = DataModelFixture;

// The exclusion is given in lower case and still has to match QW_LEFT_OUT, so names are compared
// without regard to case. The expected count comes from the session's own list, less the one
// excluded table, so the test keeps holding when the schema gains tables.
TEST_F(DataModelTest, AutoLoadReadsEveryTableButTheExcludedOnes) {
    TmpqDataModel model;
    model.SetDatabaseType(mpqInterBase);
    std::vector<int> percents;
    ASSERT_TRUE(model.AutoLoad(TestDatabaseName(), false, false, {QStringLiteral("qw_left_out")},
                               [&](int percent) { percents.push_back(percent); }));
    const QStringList names = Session().GetTableNames(TestDatabaseName());
    EXPECT_EQ(model.ListTables().size(), names.size() - 1);
    // Cleared ahead of a lookup that has to come back null.
    model.ShowError = false;
    EXPECT_EQ(model.TableByName(QStringLiteral("QW_LEFT_OUT")), nullptr);
    // Progress comes once for each name in the database, the excluded table included: the count is
    // names.size(), not one less. The percentages may repeat but not fall, and the last one is
    // 100.
    ASSERT_EQ(percents.size(), size_t(names.size()));
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));

    TmpqTable* kinds = model.TableByName(QStringLiteral("QW_KINDS"));
    ASSERT_NE(kinds, nullptr);
    // The alias is made from the name by keeping the first letter and lowering the rest: QW_KINDS
    // gives Qw_kinds.
    EXPECT_EQ(kinds->TableAlias(), QStringLiteral("Qw_kinds"));
    struct Expected {
        const char* name;
        TFieldType type;
        int size;
        TAlignment alignment;
        bool nullable;
    };
    // Rows stand in the column order of the fixture's create table, because the loop pairs them by
    // index and also checks Position. Only the text columns carry their declared length as size:
    // NAME has 30 and CODE 3. AMOUNT, declared numeric(9,2), gets 4, which is neither its
    // precision nor its scale, the blobs get 1, and the rest get 0. Numbers align right; text,
    // blobs and dates align left.
    const Expected table[] = {
        {"ID", TFieldType::ftInteger, 0, taRightJustify, false},
        {"SHORT_NO", TFieldType::ftSmallint, 0, taRightJustify, true},
        {"NAME", TFieldType::ftString, 30, taLeftJustify, true},
        {"CODE", TFieldType::ftString, 3, taLeftJustify, true},
        {"AMOUNT", TFieldType::ftBCD, 4, taRightJustify, true},
        {"RATE", TFieldType::ftFloat, 0, taRightJustify, true},
        {"NOTE", TFieldType::ftMemo, 1, taLeftJustify, true},
        {"PICTURE", TFieldType::ftBlob, 1, taLeftJustify, true},
        {"SEEN", TFieldType::ftDateTime, 0, taLeftJustify, true},  // a dialect-1 DATE holds a time too
    };
    // Asserted rather than expected, since the loop below uses the field index to read the table
    // of expectations and would run past its end if there were more fields.
    ASSERT_EQ(kinds->GetFieldCount(), int(std::size(table)));
    for (int i = 0; i < kinds->GetFieldCount(); ++i) {
        const TmpqField& f = *kinds->FieldAt(i);
        const Expected& e = table[i];
        EXPECT_EQ(f.FieldName(), QString::fromLatin1(e.name));
        EXPECT_EQ(f.FieldAlias(), QString::fromLatin1(e.name));
        EXPECT_EQ(f.DataType, e.type) << e.name;
        EXPECT_EQ(f.DataSize, e.size) << e.name;
        EXPECT_EQ(f.Alignment, e.alignment) << e.name;
        EXPECT_EQ(f.IsNullable, e.nullable) << e.name;
        EXPECT_EQ(f.Position, i);
    }
}

// QW_PROC takes A_ID and A_NAME and returns X. Loaded as a procedure, its fields are the two
// inputs in declared order, and X is not among them. The name is asked for in lower case and kept
// as the database spells it.
TEST_F(DataModelTest, ProceduresBringTheirInputParameters) {
    TmpqDataModel model;
    const int index = model.AddTable(TestDatabaseName(), QStringLiteral("qw_proc"), true);
    ASSERT_GE(index, 0);
    TmpqTable* proc = model.Table(index);
    EXPECT_EQ(proc->TableName(), QStringLiteral("QW_PROC"));
    EXPECT_FALSE(proc->HasParams);
    ASSERT_EQ(proc->GetFieldCount(), 2);
    EXPECT_EQ(proc->FieldAt(0)->FieldName(), QStringLiteral("A_ID"));
    EXPECT_EQ(proc->FieldAt(0)->DataType, TFieldType::ftInteger);
    EXPECT_EQ(proc->FieldAt(1)->FieldName(), QStringLiteral("A_NAME"));
    EXPECT_EQ(proc->FieldAt(1)->DataSize, 10);
}

TEST_F(DataModelTest, WithoutColumnDescriptionsTheColumnsOfAnEmptyResultAreTaken) {
    // A selectable procedure has no table columns: its result's columns stand in for them.
    TmpqDataModel model;
    model.SetDatabaseType(mpqInterBase);
    // The last argument is false here, so QW_LIST is asked for as if it were a table, unlike
    // QW_PROC in the case above.
    const int index = model.AddTable(TestDatabaseName(), QStringLiteral("QW_LIST"), false);
    ASSERT_GE(index, 0) << model.ErrorMessage.toStdString();
    TmpqTable* list = model.Table(index);
    ASSERT_EQ(list->GetFieldCount(), 2);
    EXPECT_EQ(list->FieldAt(0)->FieldName(), QStringLiteral("X"));
    EXPECT_EQ(list->FieldAt(0)->Alignment, taRightJustify);
    EXPECT_EQ(list->FieldAt(1)->FieldName(), QStringLiteral("LABEL"));
    EXPECT_EQ(list->FieldAt(1)->DataType, TFieldType::ftString);
    // The length 12 is that of the declared varchar(12), so it comes from the description of the
    // result and not from the text 'one' that the procedure returns.
    EXPECT_EQ(list->FieldAt(1)->DataSize, 12);
}

TEST_F(DataModelTest, ATableThatCannotBeReadIsNamed) {
    TmpqDataModel model;
    model.SetDatabaseType(mpqInterBase);
    model.ShowError = false;
    // A failed AddTable returns -1 instead of an index, leaves no half-made table in the model and
    // puts the name it could not read into ErrorMessage.
    EXPECT_EQ(model.AddTable(TestDatabaseName(), QStringLiteral("NO_SUCH_TABLE"), false), -1);
    EXPECT_TRUE(model.ErrorMessage.contains(QStringLiteral("NO_SUCH_TABLE"))) << model.ErrorMessage.toStdString();
    EXPECT_EQ(model.GetTableCount(), 0);
}

TEST_F(DataModelTest, NothingLoadedSaysSo) {
    TmpqDataModel model;
    // Every table of the database goes into the exclusion list, so AutoLoad has nothing left to
    // load. It is given an empty progress callback, which it has to accept.
    const QStringList everything = Session().GetTableNames(TestDatabaseName());
    EXPECT_FALSE(model.AutoLoad(TestDatabaseName(), false, false, everything, {}));
    // Asserted first because the window is used through this pointer in the lines that follow.
    ASSERT_NE(SystemMessagesWindow(), nullptr);
    EXPECT_TRUE(SystemMessagesWindow()->isVisible());
    EXPECT_EQ(SystemMessagesWindow()->windowTitle(), QStringLiteral("AutoLoad Messages"));
    EXPECT_EQ(SystemMessagesWindow()->memLines->toPlainText(), QStringLiteral("Error: 0 tables loaded"));
    // The window is reached through a free function and does not belong to the model, so the case
    // ends by passing it an empty list and an empty title.
    QStringList none;
    ShowSystemMessages(none, QString());
}

TEST_F(DataModelTest, TheModelFileRoundTripsAndKeepsTheModelsOwnDisplayAndAbout) {
    TmpqDataModel model;
    model.SetDatabaseType(mpqInterBase);
    ASSERT_TRUE(model.AutoLoad(TestDatabaseName(), false, false, {}, {}));
    model.Display.FormatDate = QStringLiteral("yyyy-mm-dd");
    // SaveToFile gets the name without an extension and writes Model.mdm; LoadFromFile below is
    // given the full name.
    const QString base = db_->Folder() + QStringLiteral("/Model");
    ASSERT_TRUE(model.SaveToFile(base));
    ASSERT_TRUE(QFileInfo::exists(base + QStringLiteral(".mdm")));

    TmpqDataModel read;
    // Set before the load, so that a load which overwrote the reader's own display or program
    // details would show up. The saved model's yyyy-mm-dd must not arrive either: the reader keeps
    // ddddd.
    read.Display.FormatCurrency = QStringLiteral("#.00 EUR");
    read.About.ProgramTitle = QStringLiteral("Ostrivo");
    ASSERT_TRUE(read.LoadFromFile(base + QStringLiteral(".mdm")));
    EXPECT_EQ(read.ListTables(), model.ListTables());
    EXPECT_EQ(read.DatabaseType(), mpqInterBase);
    EXPECT_EQ(read.Display.FormatCurrency, QStringLiteral("#.00 EUR"));
    EXPECT_EQ(read.Display.FormatDate, QStringLiteral("ddddd")) << "the file's display formats are not taken";
    EXPECT_EQ(read.About.ProgramTitle, QStringLiteral("Ostrivo"));
    // Display and About still differ after the load, as the checks above require. They are evened
    // out here so that comparing the whole texts tests everything else the file carries.
    read.Display = model.Display;
    read.About = model.About;
    EXPECT_EQ(read.ToText(), model.ToText());

    TDialogTestScope dialogs;
    // The answer is queued before the load that raises the dialog. Exactly one dialog is expected,
    // and its text carries the full path that was asked for.
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(read.LoadFromFile(base + QStringLiteral(".none")));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown().front().text,
              QStringLiteral("Error: The ") + base + QStringLiteral(".none file does not exist"));
}

TEST(DataModelDialects, DatesFollowTheUsersOrderAndFirebirdReadsIsoDates) {
    struct Case {
        const char* shortDate;
        TmpqDatabase type;
        const char* dateFormat;
        const char* dateTimeFormat;
    };
    // InterBase gets year-month-day whatever the user's order is, while the SQL Server rows keep
    // the user's order and separator. M/d/yyyy becomes mm/dd/yyyy for Access, with both parts
    // padded to two digits. Paradox puts its slashes in quotes, so they stand as literal
    // characters and not as the date separator. In these patterns mm is the month and nn the
    // minutes.
    const Case table[] = {
        {"dd.MM.yyyy", mpqInterBase, "yyyy-mm-dd", "yyyy-mm-dd hh:nn:ss"},
        {"dd/MM/yyyy", mpqInterBase, "yyyy-mm-dd", "yyyy-mm-dd hh:nn:ss"},
        {"dd.MM.yyyy", mpqMSSQL, "dd.mm.yyyy", "dd.mm.yyyy"},
        {"dd/MM/yyyy", mpqMSSQL, "dd/mm/yyyy", "dd/mm/yyyy"},
        {"M/d/yyyy", mpqAccess, "mm/dd/yyyy", "mm/dd/yyyy"},
        {"dd.MM.yyyy", mpqParadox, "mm\"/\"dd\"/\"yyyy", "dd.mm.yyyy"},
        {"yyyy-MM-dd", mpqOracle, "dd-mmm-yyyy", "yyyy-mm-dd"},
    };
    for (const Case& c : table) {
        // The format has to be in force before the model is made and its type set, since the two
        // patterns are derived from it. Both objects live for one turn of the loop, so no case
        // sees the format of another.
        DateFormatScope format(QString::fromLatin1(c.shortDate));
        TmpqModel model;
        model.SetDatabaseType(c.type);
        EXPECT_EQ(model.DateFormat, QString::fromLatin1(c.dateFormat)) << c.shortDate << " " << c.type;
        EXPECT_EQ(model.DateTimeFormat, QString::fromLatin1(c.dateTimeFormat)) << c.shortDate << " " << c.type;
    }
    // These settings come with the database type alone, so no date format is put in force for
    // them.
    TmpqModel firebird;
    firebird.SetDatabaseType(mpqInterBase);
    EXPECT_FALSE(firebird.AliasAs);
    EXPECT_FALSE(firebird.VerifyNames);
    EXPECT_EQ(firebird.StringQuote, mpqQuoteSingle);
    EXPECT_EQ(firebird.NameQuote, mpqQuoteNone);
    EXPECT_EQ(firebird.JoinMethod, mpqJoinFrom);
}

TEST(DataModelCatalog, DriverTypesMapToFieldTypes) {
    struct Case {
        int type, subType, length, scale;
        TFieldType expected;
        int size;
    };
    // The type code alone does not settle the result. Code 261 is a memo with subtype 1 and a blob
    // with subtype 0; code 8 is an integer with scale 0 but ftBCD of size 4 with scale -2. A
    // string with length 4 keeps 4, while the one with length 0 falls back to 50. Code 9 has no
    // mapping here and has to come out as ftUnknown.
    const Case table[] = {
        {37, 0, 0, 0, TFieldType::ftString, 50},   {14, 0, 4, 0, TFieldType::ftString, 4},
        {261, 1, 0, 0, TFieldType::ftMemo, 1},     {261, 0, 0, 0, TFieldType::ftBlob, 1},
        {7, 0, 0, 0, TFieldType::ftSmallint, 0},   {8, 0, 0, 0, TFieldType::ftInteger, 0},
        {8, 0, 0, -2, TFieldType::ftBCD, 4},       {27, 0, 0, 0, TFieldType::ftFloat, 0},
        {35, 0, 0, 0, TFieldType::ftDateTime, 0},  {13, 0, 0, 0, TFieldType::ftTime, 0},
        {16, 0, 0, 0, TFieldType::ftLargeint, 0},  {9, 0, 0, 0, TFieldType::ftUnknown, 0},
    };
    for (const Case& c : table) {
        const TCatalogColumn column = CatalogColumn(QStringLiteral("C"), c.type, c.subType, c.length, c.scale, false);
        EXPECT_EQ(column.DataType, c.expected) << c.type;
        EXPECT_EQ(column.Size, c.size) << c.type;
    }
}
