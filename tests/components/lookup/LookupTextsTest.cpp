// The texts of the ticked rows of a lookup table made from a real code table: SQL conditions, IN lists,
// the report and query packs' lists and the comma list, as one table of cases; the refusals; the
// caption and columns the made table brings.
#include "components/lookup/tvnLookupLists.h"
#include "components/lookup/tvnLookupTable.h"

#include "LookupFixture.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>

namespace {

// Makes lookup tables from the fixture's real tables, ticks rows and compares every text derived
// from the ticks, then the refusals and what a made table brings with it. Make returns a table
// that the test owns, while TtvnLookupTexts works on a plain pointer to it, so the table has to
// outlive the texts. TickKeys first clears the ticks and then sets the given ones, which lets
// cases share a table. Both helpers rely on the fixture having created its tables.
class LookupTextsTest : public LookupFixture {
protected:
    std::unique_ptr<TClientDataSet> Make(const QString& table, const QString& key, const QString& description,
                                         QStringList* selected = nullptr) {
        TtvnLookupTableSource source{TestDatabaseName(), table, key, description, ldmKey, QString()};
        QStringList columns;
        // CreateLookupTable needs a list to fill with the columns; a local one serves tests that
        // do not ask for it.
        auto made = CreateLookupTable(source, selected ? *selected : columns);
        EXPECT_TRUE(made);
        return made;
    }
    static void TickKeys(TDataSet& table, const QString& key, const QStringList& keys) {
        // An empty list takes off the ticks of the case before; without this they would add up
        // from case to case.
        SetDatasetFromList(table, IncludeFieldName(), key, QString());
        for (const QString& k : keys) {
            ASSERT_TRUE(table.Locate(key, k)) << k.toStdString();
            table.Edit();
            table.FieldByName(IncludeFieldName())->SetAsBoolean(true);
            table.Post();
        }
    }
};

TEST_F(LookupTextsTest, TickedKeysGiveEachText) {
    // The cases below hold plain pointers to these two tables, so they are made once and live
    // until the test ends.
    auto codes = Make(QStringLiteral("PROBE_CHARGE_CODE"), QStringLiteral("CHARGE_CODE"), QStringLiteral("DESCRIPTION"));
    auto grades = Make(QStringLiteral("PROBE_GRADE"), QStringLiteral("ID"), QString());
    struct Case {
        const char* name;
        TDataSet* table;
        const char* key;
        const char* alias;
        QStringList ticked;
        TtvnConditionPrefix prefix;
        const char* where;
        const char* in;
        const char* report;
        const char* marlox;
        const char* keys;
    };
    // A quote in a key is doubled in the SQL texts but plain in the others. A comma matters only
    // in the comma list, where the key gets quotes. Numeric keys stand bare in the condition and
    // the IN list but quoted in the report list. Without ticks even the prefix is left out, so the
    // empty text can be appended to a query. X,Y is ticked before D and still comes second.
    const Case cases[] = {
        {"text keys", codes.get(), "CHARGE_CODE", "", {"D", "F"}, cpNone, "(CHARGE_CODE in ('D','F'))", "'D','F'",
         "'D','F'", "D|F", "D,F"},
        {"alias with and", codes.get(), "CHARGE_CODE", "M", {"D", "F"}, cpAnd, " and (M.CHARGE_CODE in ('D','F'))",
         "'D','F'", "'D','F'", "D|F", "D,F"},
        {"or", codes.get(), "CHARGE_CODE", "", {"A"}, cpOr, " or (CHARGE_CODE in ('A'))", "'A'", "'A'", "A", "A"},
        {"no ticks", codes.get(), "CHARGE_CODE", "M", {}, cpAnd, "", "", "", "", ""},
        {"a key holding a quote", codes.get(), "CHARGE_CODE", "", {"O'B"}, cpNone, "(CHARGE_CODE in ('O''B'))",
         "'O''B'", "'O''B'", "O'B", "O'B"},
        {"a key holding a comma", codes.get(), "CHARGE_CODE", "", {"X,Y", "D"}, cpNone,
         "(CHARGE_CODE in ('D','X,Y'))", "'D','X,Y'", "'D','X,Y'", "D|X,Y", "D,\"X,Y\""},
        {"numeric keys", grades.get(), "ID", "", {"1", "10"}, cpNone, "(ID in (1,10))", "1,10", "'1','10'", "1|10",
         "1,10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickKeys(*c.table, QString::fromLatin1(c.key), c.ticked);
        TtvnLookupTexts texts{c.table, QString::fromLatin1(c.key), QString::fromLatin1(c.alias)};
        EXPECT_EQ(texts.WhereCondition(c.prefix), QString::fromUtf8(c.where));
        EXPECT_EQ(texts.InParameter(), QString::fromUtf8(c.in));
        EXPECT_EQ(texts.ReportBuilderList(), QString::fromUtf8(c.report));
        EXPECT_EQ(texts.MarloxFilterString(), QString::fromUtf8(c.marlox));
        // Joined with the same bar as the string form, so one expected text checks both.
        EXPECT_EQ(texts.MarloxFilterArray().join(u'|'), QString::fromUtf8(c.marlox));
        EXPECT_EQ(texts.IncludedKeys(), QString::fromUtf8(c.keys));
        EXPECT_EQ(texts.SelectedCount(), c.ticked.size());
        EXPECT_EQ(c.table->RecNo(), 1);  // every pass ends on the first row
    }
}

TEST_F(LookupTextsTest, TheCommaListSplitsBackToTheSameTicks) {
    auto codes = Make(QStringLiteral("PROBE_CHARGE_CODE"), QStringLiteral("CHARGE_CODE"), QString());
    // Quotes protect a comma and are dropped in the split, but a blank after a comma stays part of
    // the next item: " F" would not match the key F.
    EXPECT_EQ(SplitLookupList(QStringLiteral("D,\"X,Y\", F")), (QStringList{"D", "X,Y", " F"}));
    // NOPE is in no row and is passed over without an error.
    SetDatasetFromList(*codes, IncludeFieldName(), QStringLiteral("CHARGE_CODE"), QStringLiteral("D,\"X,Y\",NOPE"));
    TtvnLookupTexts texts{codes.get(), QStringLiteral("CHARGE_CODE"), QString()};
    EXPECT_EQ(texts.IncludedKeys(), QStringLiteral("D,\"X,Y\""));
    // Locating is exact: a key in other letters ticks nothing.
    SetDatasetFromList(*codes, IncludeFieldName(), QStringLiteral("CHARGE_CODE"), QStringLiteral("d"));
    // The zero also shows that the call replaces the ticks: D and X,Y were ticked before it.
    EXPECT_EQ(texts.SelectedCount(), 0);
}

TEST_F(LookupTextsTest, RefusalsNameWhatIsMissing) {
    auto codes = Make(QStringLiteral("PROBE_CHARGE_CODE"), QStringLiteral("CHARGE_CODE"), QString());
    // Turns the exception into its message; an empty text means that nothing was thrown.
    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return ExceptionMessage(e);
        }
        return QString();
    };
    EXPECT_EQ(message([&] { GetListFromDataset(*codes, "Include", "NOPE", false, ","); }),
              QStringLiteral("KeyField \"NOPE\" not found."));
    EXPECT_EQ(message([&] { GetListFromDataset(*codes, "Tick", "CHARGE_CODE", false, ","); }),
              QStringLiteral("SelectField \"Tick\" not found."));
    // The alias becomes part of the SQL text, so one that is not a plain name has to be refused.
    // Only the refusal is checked, not its wording.
    EXPECT_EQ(message([&] { LookupWhereCondition("M; drop table X", "CHARGE_CODE", "'D'", cpAnd); }).isEmpty(),
              false);
    // The field checks above need the table open. From here on the names are valid, so the closed
    // table is the one thing left to refuse.
    codes->Close();
    EXPECT_EQ(message([&] { GetListFromDataset(*codes, "Include", "CHARGE_CODE", false, ","); }),
              QStringLiteral("GetListFromDataset requires an active dataset."));
    EXPECT_EQ(message([&] { GetCountFromDataset(*codes, "Include"); }),
              QStringLiteral("GetCountFromDataset requires an active dataset."));
    EXPECT_EQ(message([&] { SetDatasetFromList(*codes, "Include", "CHARGE_CODE", "D"); }),
              QStringLiteral("SetDatasetFromList requires an active dataset."));

    QStringList selected;
    // Database and key are given but no table name. The double blank in the message belongs to the
    // text compared.
    EXPECT_EQ(message([&] {
                  CreateLookupTable({TestDatabaseName(), QString(), QStringLiteral("CODE"), QString(),
                                     ldmKey, QString()},
                                    selected);
              }),
              QStringLiteral("Programmer Error: You must have a lookup table or  a DatabaseName/TableName/KeyFieldName."));
    // A table name with a condition tacked on is refused, and the message repeats the name so the
    // wrong setting can be found.
    EXPECT_TRUE(message([&] {
                    CreateLookupTable({TestDatabaseName(), QStringLiteral("PROBE_GRADE where 1=1"),
                                       QStringLiteral("ID"), QString(), ldmKey, QString()},
                                      selected);
                }).contains(QStringLiteral("PROBE_GRADE where 1=1")));
    // Only the start is compared; what follows it may vary with the reason.
    EXPECT_TRUE(message([&] {
                    CreateLookupTable({TestDatabaseName(), QStringLiteral("NO_SUCH_TABLE"),
                                       QStringLiteral("ID"), QString(), ldmKey, QString()},
                                      selected);
                }).startsWith(QStringLiteral("Programmer Error: Lookup table not created. ")));
    // With nothing set at all there is no exception, just a null pointer, so a caller must test
    // the result before using it.
    EXPECT_FALSE(CreateLookupTable({}, selected));
}

TEST_F(LookupTextsTest, TheMadeTableBringsItsColumnsOrderAndFilter) {
    QStringList selected;
    TtvnLookupTableSource source{TestDatabaseName(), QStringLiteral("PROBE_CHARGE_CODE"),
                                 QStringLiteral("CHARGE_CODE"), QStringLiteral("DESCRIPTION"), ldmDescription,
                                 QString()};
    auto table = CreateLookupTable(source, selected);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Name(), QStringLiteral("DefaultLookupBDS"));
    // Each entry is one column, its parts separated by tabs, the field name first and the title
    // third. With ldmDescription the description leads, the key follows and the tick comes last.
    EXPECT_EQ(selected, (QStringList{"DESCRIPTION\t30\tDescription\tF", "CHARGE_CODE\t20\tCharge Code\tF",
                                     "Include\t5\tInclude\tF"}));
    // The rows are sorted by the displayed column: Assessment was inserted third but stands first.
    EXPECT_EQ(table->FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), QStringLiteral("Assessment"));
    // In a new table the tick is null, not false, so code reading it must take null as not ticked.
    EXPECT_TRUE(table->FieldByName(IncludeFieldName())->IsNull());
    EXPECT_EQ(LookupCaption(QStringLiteral("MEMBER_STATUS_CODE")), QStringLiteral("Select Member Status Code"));

    source.DisplayMode = ldmKey;
    source.LookupFilter = QStringLiteral("DESCRIPTION = 'Fees' or DESCRIPTION = 'Dues'");
    // Emptied so that the columns of the first table are not still there when the second call
    // fills the list.
    selected.clear();
    // The assignment also destroys the first table, so no pointer into it may be used from here
    // on.
    table = CreateLookupTable(source, selected);
    // The filter leaves two of the five rows, and with ldmKey the code D stands before F.
    EXPECT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(table->FieldByName(QStringLiteral("CHARGE_CODE"))->AsString(), QStringLiteral("D"));
}

}  // namespace
