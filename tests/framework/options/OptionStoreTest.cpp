// The option store's three layers over a real options table: factory defaults, administrator rows
// and personal values, in user mode and in administrator set-up mode.
#include "framework/options/OptionStoreFixture.h"

#include "framework/options/OptionDates.h"

#include <optional>

using OptionStore = OptionStoreFixture;

// Each layer has its own letter, F for factory, A for administrator and U for personal, so the
// effective value tells which layer won. For example, OverrideAllowed has all three and flag T and
// must give U, whereas OverrideRefused differs just in flag F and must give A.
TEST_F(OptionStore, EffectiveValueFollowsTypeOverrideFlagAndPersonalEntry) {
    TtvnNoFormOptions* options = MakeContainer();
    struct Case {
        const char* name;
        TtvnOptionType type;
        const char* group;
        // An empty optional means that no row is written at all, which differs from a row with an
        // empty value.
        std::optional<const char*> adminValue;
        // Used only together with adminValue; a row without it gets a NULL flag.
        std::optional<const char*> flag;
        bool personalEntry;
        const char* expected;
        bool canOverride;
    } cases[] = {
        {"PersonalWithEntry", otPersonalOverrideOK, "G", "A", {}, true, "U", true},
        {"PersonalNoEntry", otPersonalOverrideOK, "G", "A", {}, false, "A", true},
        {"PersonalNoGroup", otPersonalOverrideOK, "", "A", {}, true, "A", true},
        {"PersonalFactory", otPersonalOverrideOK, "G", {}, {}, false, "F", true},
        {"TvnOnly", otTVNOnly, "G", "A", {}, true, "A", false},
        {"AdminOnlyNoRow", otAdminOnly, "G", {}, {}, true, "F", false},
        {"AdminOnlyRow", otAdminOnly, "G", "A", {}, true, "A", false},
        {"OverrideAllowed", otAdminCanAllowOverride, "G", "A", "T", true, "U", true},
        {"OverrideRefused", otAdminCanAllowOverride, "G", "A", "F", true, "A", false},
        {"OverrideNoRow", otAdminCanAllowOverride, "G", {}, {}, true, "F", false},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        AddOption(options, name, c.type, QStringLiteral("F"), QString::fromLatin1(c.group));
        // The row's code is upper case here and the lookup below is lower case, while the item
        // keeps its mixed-case name, so the table also proves that case does not matter.
        if (c.adminValue)
            AdminRow(name.toUpper(), QString::fromLatin1(*c.adminValue),
                     c.flag ? QVariant(QString::fromLatin1(*c.flag)) : QVariant());
        // The entry goes to section G even for PersonalNoGroup, whose item has no group. That case
        // expects A, so an entry lying in the file must not reach an item without a group.
        if (c.personalEntry)
            SetPersonal(QStringLiteral("G"), name, QStringLiteral("U"));
    }
    // Items, rows and entries are all in place before activation, so a single load resolves every
    // case.
    options->SetActive(true);
    for (const Case& c : cases) {
        TtvnNoFormOptionItem* item = options->OptionByName(QString::fromLatin1(c.name).toLower());
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->Value(), QString::fromLatin1(c.expected)) << c.name;
        EXPECT_EQ(item->CanOverride(), c.canOverride) << c.name;
    }
}

// Follows one option through a series of writes with the administrator value "Big" in force. An
// entry exists after a write that differs from "Big" and is gone after one that matches it, so a
// later change by the administrator still reaches users who hold no value of their own.
TEST_F(OptionStore, PersonalWritesKeepOnlyValuesThatDifferFromTheAdministratorValue) {
    TtvnNoFormOptions* options = MakeContainer();
    auto* zoom = AddOption(options, QStringLiteral("ZoomLevel"), otPersonalOverrideOK, QStringLiteral("100"));
    auto* adminOnly = AddOption(options, QStringLiteral("AdminThing"), otAdminOnly, QStringLiteral("x"));
    AdminRow(QStringLiteral("ZoomLevel"), QStringLiteral("Big"));
    options->SetActive(true);

    zoom->SetAsString(QStringLiteral("Small"));
    EXPECT_EQ(Personal(QStringLiteral("G"), QStringLiteral("ZoomLevel")), QStringLiteral("Small"));
    zoom->SetAsString(QStringLiteral("BIG"));  // equal to the administrator value, in another case
    EXPECT_EQ(Personal(QStringLiteral("G"), QStringLiteral("ZoomLevel")), QStringLiteral("<none>"));
    zoom->SetAsString(QStringLiteral("Small"));
    // An empty string clears the personal entry instead of storing an empty value.
    zoom->SetAsString(QString());
    EXPECT_EQ(Personal(QStringLiteral("G"), QStringLiteral("ZoomLevel")), QStringLiteral("<none>"));

    adminOnly->SetAsString(QStringLiteral("mine"));  // nowhere to keep it for a user
    EXPECT_EQ(Personal(QStringLiteral("G"), QStringLiteral("AdminThing")), QStringLiteral("<none>"));
    EXPECT_FALSE(RowOf(QStringLiteral("AdminThing")).has_value());
    // The user's writes have left the administrator row as it was.
    EXPECT_EQ(RowOf(QStringLiteral("ZoomLevel"))->first.toString(), QStringLiteral("Big"));
}

// Takes three option types through set-up mode and then edit mode. A row has to carry a value
// other than the factory default or an override flag: Plain loses its row when set back to "F",
// but Flagged keeps one with the same value because of its flag T.
TEST_F(OptionStore, SetupModeWritesAdministratorRowsThatExistOnlyWhileTheyCarrySomething) {
    TtvnNoFormOptions* options = MakeContainer();
    auto* plain = AddOption(options, QStringLiteral("Plain"), otAdminOnly, QStringLiteral("F"));
    auto* flagged = AddOption(options, QStringLiteral("Flagged"), otAdminCanAllowOverride, QStringLiteral("F"));
    auto* tvn = AddOption(options, QStringLiteral("TvnOwned"), otTVNOnly, QStringLiteral("F"));
    AdminRow(QStringLiteral("FLAGGED"), QStringLiteral("A"), QStringLiteral("T"));
    // The personal entry makes the switch of mode visible: the same item shows U for the user and
    // A in set-up mode.
    SetPersonal(QStringLiteral("G"), QStringLiteral("Flagged"), QStringLiteral("U"));
    options->SetActive(true);
    EXPECT_EQ(flagged->Value(), QStringLiteral("U"));
    options->SetAdminSetupMode(true);  // reloads: administrator values only
    EXPECT_EQ(flagged->Value(), QStringLiteral("A"));

    plain->SetAsString(QStringLiteral("Set"));
    EXPECT_EQ(RowOf(QStringLiteral("Plain"))->first.toString(), QStringLiteral("Set"));
    plain->SetAsString(QStringLiteral("F"));  // back to the factory default: the row goes
    EXPECT_FALSE(RowOf(QStringLiteral("Plain")).has_value());

    flagged->SetAsString(QStringLiteral("F"));  // the override flag keeps the row
    ASSERT_TRUE(RowOf(QStringLiteral("FLAGGED")).has_value());
    EXPECT_EQ(RowOf(QStringLiteral("FLAGGED"))->first.toString(), QStringLiteral("F"));

    // For this type the write changes the value in memory but creates no row, even in set-up mode.
    tvn->SetAsString(QStringLiteral("Never"));
    EXPECT_FALSE(RowOf(QStringLiteral("TvnOwned")).has_value());
    EXPECT_EQ(tvn->Value(), QStringLiteral("Never"));
    // The store has ended the transactions of its own writes, so none is left open on the shared
    // connection.
    EXPECT_FALSE(database_->InTransaction());
    // Editing in set-up mode has not touched the user's own entry.
    EXPECT_EQ(Personal(QStringLiteral("G"), QStringLiteral("Flagged")), QStringLiteral("U"));

    // Edit mode writes to the table outside set-up mode, even for options users may not set.
    options->SetAdminSetupMode(false);
    // The same item whose write left no row above now gets one, so edit mode lifts the limit set
    // by the type.
    options->EditMode = true;
    tvn->SetAsString(QStringLiteral("ByCode"));
    EXPECT_EQ(RowOf(QStringLiteral("TvnOwned"))->first.toString(), QStringLiteral("ByCode"));
}

// Changes the permission alone, starting from an empty table. The value column must stay NULL so
// that the new row does not freeze the factory default as an administrator value.
TEST_F(OptionStore, AllowingOverrideWithoutARowInsertsOnlyTheCodeAndTheFlag) {
    TtvnNoFormOptions* options = MakeContainer();
    auto* item = AddOption(options, QStringLiteral("MayOverride"), otAdminCanAllowOverride, QStringLiteral("F"));
    options->SetActive(true);
    item->SetCanOverride(true);
    auto row = RowOf(QStringLiteral("MayOverride"));
    ASSERT_TRUE(row.has_value());
    // A NULL column comes back as an invalid QVariant, which tells it from an empty string.
    EXPECT_FALSE(row->first.isValid());
    EXPECT_EQ(row->second.toString(), QStringLiteral("T"));
    // Withdrawing the permission stores "F" in the row rather than deleting it.
    item->SetCanOverride(false);
    EXPECT_EQ(RowOf(QStringLiteral("MayOverride"))->second.toString(), QStringLiteral("F"));
    EXPECT_FALSE(item->CanOverride());
}

namespace {
// A container whose audit hook fails, so that the administrator write around it must roll back.
class FailingAuditOptions : public TtvnNoFormOptions {
public:
    using TtvnNoFormOptions::TtvnNoFormOptions;
    // Counts each call of the hook, including those that then throw.
    int audits = 0;
    bool fail = false;

protected:
    // Throwing from here makes the write fail part way at a moment the test chooses, with no need
    // to damage the database.
    void AuditOptionChange(const QString&, const QString&, const QDateTime&, const QString&) override {
        ++audits;
        if (fail)
            throw EtvnOptionError(QStringLiteral("audit table refused the row"));
    }
};
}  // namespace

// Three writes run in turn: one that succeeds, one whose hook throws and one that succeeds again.
// After the failure the item, the row and the connection must all be as the first write left them,
// with "Audited" as the value and no open transaction.
TEST_F(OptionStore, AFailedAdministratorWriteIsReportedRolledBackAndNotShownAsSaved) {
    auto* options = MakeContainer<FailingAuditOptions>();
    auto* item = AddOption(options, QStringLiteral("Guarded"), otAdminOnly, QStringLiteral("F"));
    AdminRow(QStringLiteral("Guarded"), QStringLiteral("Before"));
    options->SetActive(true);
    options->SetAdminSetupMode(true);

    item->SetAsString(QStringLiteral("Audited"));
    EXPECT_EQ(options->audits, 1);
    EXPECT_EQ(RowOf(QStringLiteral("Guarded"))->first.toString(), QStringLiteral("Audited"));

    options->fail = true;
    try {
        item->SetAsString(QStringLiteral("Lost"));
        // FAIL records the failure and returns from the test, so the catch below sees just the
        // exception of the store.
        FAIL() << "the failed write must be reported";
    } catch (const EtvnOptionError& e) {
        // The message has to name the option and also carry the text of the original error.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Guarded"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("audit table refused the row")));
    }
    EXPECT_EQ(item->Value(), QStringLiteral("Audited"));
    EXPECT_EQ(RowOf(QStringLiteral("Guarded"))->first.toString(), QStringLiteral("Audited"));
    EXPECT_FALSE(database_->InTransaction());
    // The table in memory shows what the database kept, so the next write starts from it.
    options->fail = false;
    item->SetAsString(QStringLiteral("After"));
    EXPECT_EQ(RowOf(QStringLiteral("Guarded"))->first.toString(), QStringLiteral("After"));
    // The row was updated in place throughout; a count of two would mean that the write after the
    // rollback had inserted a second one.
    EXPECT_EQ(RowCount(), 1);
}

// Here the refusal comes from the database itself, through a trigger, and not from the audit hook.
// The option starts without a row, so a complete rollback must leave none.
TEST_F(OptionStore, AValueTheDatabaseRefusesIsReportedAndLeavesNoRow) {
    // SET TERM makes ^ the end of a statement, so that the semicolons inside the trigger body do
    // not cut it short. The trigger refuses just the exact value REFUSE, which lets the later
    // write to the same option succeed.
    db_->ExecScript(QStringLiteral(
        "CREATE EXCEPTION PROBE_REFUSED 'refused by the probe';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER PROBE_OPTION_REFUSE FOR OPTION_VALUE BEFORE INSERT OR UPDATE AS\n"
        "BEGIN IF (NEW.OPTION_VALUE = 'REFUSE') THEN EXCEPTION PROBE_REFUSED; END^\n"
        "SET TERM ; ^\n"));
    db_->CloseAttachment();
    TtvnNoFormOptions* options = MakeContainer();
    auto* item = AddOption(options, QStringLiteral("Refusable"), otAdminOnly, QStringLiteral("F"));
    options->SetActive(true);
    options->SetAdminSetupMode(true);
    try {
        item->SetAsString(QStringLiteral("REFUSE"));
        FAIL() << "the refused write must be reported";
    } catch (const EtvnOptionError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("refused by the probe"))) << e.Message().toStdString();
    }
    // With no earlier administrator value to return to, the item shows its factory default again.
    EXPECT_EQ(item->Value(), QStringLiteral("F"));
    EXPECT_FALSE(RowOf(QStringLiteral("Refusable")).has_value());
    EXPECT_FALSE(database_->InTransaction());
    // A value with quotes travels as a parameter.
    item->SetAsString(QStringLiteral("O'Brien \"quoted\""));
    EXPECT_EQ(RowOf(QStringLiteral("Refusable"))->first.toString(), QStringLiteral("O'Brien \"quoted\""));
}

// The caller opens the transaction, so the caller must also end it. If the store committed its own
// write here, a batch of changes could no longer be undone as a whole.
TEST_F(OptionStore, InsideACallersTransactionTheStoreNeitherCommitsNorRollsBack) {
    TtvnNoFormOptions* options = MakeContainer();
    auto* item = AddOption(options, QStringLiteral("Batched"), otAdminOnly, QStringLiteral("F"));
    options->SetActive(true);
    options->SetAdminSetupMode(true);
    database_->StartTransaction();
    item->SetAsString(QStringLiteral("Pending"));
    EXPECT_TRUE(database_->InTransaction());
    // RowOf reads through another connection and so cannot see the pending row.
    EXPECT_FALSE(RowOf(QStringLiteral("Batched")).has_value());  // not committed yet
    database_->Commit();
    EXPECT_EQ(RowOf(QStringLiteral("Batched"))->first.toString(), QStringLiteral("Pending"));
}

// Opening is tried twice, first without a table and then with a wrong column name. Each attempt
// must fail with its exact message, and the container must be inactive at the end.
TEST_F(OptionStore, OpeningNeedsATableWithTheConfiguredColumns) {
    TtvnNoFormOptions* options = MakeContainer();
    options->SetOptionTable(nullptr);
    try {
        options->SetActive(true);
        FAIL();
    } catch (const EtvnOptionError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Options table is nil."));
    }
    // The table is bound again before the name is changed, so that the flag column is the one
    // thing missing in the second attempt.
    UseOptionValueTable(*options, *table_);
    options->SetOverRideFieldName(QStringLiteral("MISSING_FLAG"));
    try {
        options->SetActive(true);
        FAIL();
    } catch (const EtvnOptionError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error opening Options table. Override field name \"MISSING_FLAG\" missing."));
    }
    EXPECT_FALSE(options->Active());
    EXPECT_FALSE(options->HasDateValueField());
}

// Covers how a group name is matched, refused, and accepted during loading. While an owner is
// loading, an item may receive its group before the container has its list, so the check has to
// wait.
TEST_F(OptionStore, GroupsAreCheckedAgainstTheContainerUnlessTheOwnerIsLoading) {
    TtvnNoFormOptions* options = MakeContainer({QStringLiteral("Startup")});
    auto* item = AddOption(options, QStringLiteral("Grouped"), otPersonalOverrideOK, QString(), QString());
    item->SetGroup(QStringLiteral("STARTUP"));
    // The match ignores case, and the item takes over the container's spelling: STARTUP becomes
    // Startup.
    EXPECT_EQ(item->Group(), QStringLiteral("Startup"));
    try {
        item->SetGroup(QStringLiteral("Nowhere"));
        FAIL();
    } catch (const EtvnOptionError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("tvnOptions component Options does not contain Group Nowhere"));
    }
    {
        // The scope marks the owner as loading until the block ends; within it an unknown group is
        // accepted without an exception.
        TComponentLoadingScope loading(owner_.get());
        item->SetGroup(QStringLiteral("Later"));
    }
    EXPECT_EQ(item->Group(), QStringLiteral("Later"));
    // The new list omits Later, but an item still uses that group, so the container adds it after
    // the given names.
    options->SetOptionGroups({QStringLiteral("Startup")});
    EXPECT_EQ(options->OptionGroups(), QStringList({"Startup", "Later"}));

    // This call replaces the owner, so the container and item used above no longer exist from here
    // on.
    TtvnNoFormOptions* empty = MakeContainer({});
    auto* loner = AddOption(empty, QStringLiteral("Loner"), otPersonalOverrideOK, QString(), QString());
    // A container with no groups refuses a named group too; an empty list does not mean that any
    // name will do.
    EXPECT_THROW(loner->SetGroup(QStringLiteral("G")), EtvnOptionError);
}

// Compares a reset in the two modes. In set-up mode the grouped item returns to its factory
// default and the loose one is skipped; in user mode the loose item is reached as well and gets
// the administrator value.
TEST_F(OptionStore, ResetInSetupModeLeavesItemsWithoutAGroup) {
    TtvnNoFormOptions* options = MakeContainer();
    auto* grouped = AddOption(options, QStringLiteral("Grouped"), otAdminOnly, QStringLiteral("Factory"));
    auto* loose = AddOption(options, QStringLiteral("Loose"), otAdminOnly, QStringLiteral("Factory"), QString());
    AdminRow(QStringLiteral("Grouped"), QStringLiteral("Admin"));
    AdminRow(QStringLiteral("Loose"), QStringLiteral("Admin"));
    options->SetActive(true);
    options->SetAdminSetupMode(true);
    // LoadValue changes the value in memory alone. The row still reads Admin after it, which lets
    // the test see what the reset does to an edited item.
    grouped->LoadValue(QStringLiteral("edited"));
    loose->LoadValue(QStringLiteral("edited"));
    options->ResetOptionsToDefaults();
    EXPECT_EQ(grouped->Value(), QStringLiteral("Factory"));
    EXPECT_EQ(loose->Value(), QStringLiteral("edited"));
    EXPECT_EQ(RowOf(QStringLiteral("Grouped"))->first.toString(), QStringLiteral("Admin"));  // nothing written
    options->SetAdminSetupMode(false);
    options->ResetOptionsToDefaults();
    EXPECT_EQ(loose->Value(), QStringLiteral("Admin"));
}

// Covers how values are brought to one text form for each data type on loading, and how typed
// writes survive a reload. Day has neither a row nor an entry, so it shows what an empty default
// becomes.
TEST_F(OptionStore, PersonalValuesAreReadByDataType) {
    TtvnNoFormOptions* options = MakeContainer();
    auto* number = AddOption(options, QStringLiteral("Count"), otPersonalOverrideOK, QStringLiteral("5"), QStringLiteral("G"), odtInteger);
    // The boolean default "yes" is normalised on loading and reads back as "True".
    auto* flag = AddOption(options, QStringLiteral("Flag"), otPersonalOverrideOK, QStringLiteral("yes"), QStringLiteral("G"), odtBoolean);
    auto* day = AddOption(options, QStringLiteral("Day"), otPersonalOverrideOK, QString(), QStringLiteral("G"), odtDate);
    auto* since = AddOption(options, QStringLiteral("Since"), otPersonalOverrideOK, QStringLiteral("2024-01-15"), QStringLiteral("G"), odtDate);
    SetPersonal(QStringLiteral("G"), QStringLiteral("Count"), QStringLiteral("9"));
    options->SetActive(true);
    EXPECT_EQ(number->Value(), QStringLiteral("9"));
    EXPECT_EQ(flag->Value(), QStringLiteral("True"));
    EXPECT_EQ(day->Value(), QStringLiteral("12/30/1899"));  // day 0
    // Day 0 stands for no date, so the text form shows 12/30/1899 while the typed accessor returns
    // an invalid date.
    EXPECT_FALSE(day->AsDate().isValid());
    // The ISO default 2024-01-15 is turned into month, day and year.
    EXPECT_EQ(since->Value(), QStringLiteral("01/15/2024"));

    // Typed writes come back as the same values on the next load.
    number->SetAsInteger(11);
    flag->SetAsBoolean(false);
    // The text is read month first, so 03/04/2025 is 4 March and not 3 April.
    day->SetAsString(QStringLiteral("03/04/2025"));
    // Reloads from the stores, so the checks below see what was saved and not what was left in
    // memory.
    options->RefreshOptionsData();
    EXPECT_EQ(number->Value(), QStringLiteral("11"));
    EXPECT_EQ(flag->Value(), QStringLiteral("False"));
    EXPECT_EQ(day->AsDate(), QDate(2025, 3, 4));

    // An administrator value that is not a number cannot be a personal integer's default.
    AdminRow(QStringLiteral("Count"), QStringLiteral("many"));
    // The personal entry 11 is a valid number, yet the load fails, because the administrator value
    // has to be converted first as the default for reading it.
    EXPECT_THROW(options->RefreshOptionsData(), EtvnOptionError);
}

// Loads once with an INI file and an empty registry, then changes both stores so that they
// disagree. A second container with the same settings must take its values from the registry,
// which shows that the move is not repeated.
TEST_F(OptionStore, IniValuesMoveToTheRegistryOnceThenTheRegistryIsRead) {
    TtvnNoFormOptions* options = MakeContainer();
    options->SetStorageType(stpIniFileToRegistry);
    options->SetRegistryKey(QStringLiteral("Software\\TVN\\Ostrivo\\probe\\Options"));
    auto* moved = AddOption(options, QStringLiteral("Moved"), otPersonalOverrideOK, QStringLiteral("F"));
    AddOption(options, QStringLiteral("Same"), otPersonalOverrideOK, QStringLiteral("F"));
    auto* count = AddOption(options, QStringLiteral("Count"), otPersonalOverrideOK, QStringLiteral("1"), QStringLiteral("G"), odtInteger);
    SetPersonal(QStringLiteral("G"), QStringLiteral("Moved"), QStringLiteral("Mine"));
    // Equal to the factory default "F" apart from case, so the move is expected to leave it out of
    // the registry.
    SetPersonal(QStringLiteral("G"), QStringLiteral("Same"), QStringLiteral("f"));
    SetPersonal(QStringLiteral("G"), QStringLiteral("Count"), QStringLiteral("3"));
    options->SetActive(true);
    // The container switches its own storage type once the move is done, so its later writes go to
    // the registry.
    EXPECT_EQ(options->GetStorageType(), stpRegistry);
    EXPECT_EQ(moved->Value(), QStringLiteral("Mine"));

    TRegistry registry;
    // The leading backslash makes the path absolute, counted from the root key and not from a key
    // opened earlier.
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\TVN\\Ostrivo\\probe\\Options"), false));
    // After the move the container's key holds a true value under the container's own object name.
    EXPECT_TRUE(registry.ReadBool(QStringLiteral("Options")));
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\TVN\\Ostrivo\\probe\\Options\\G"), false));
    EXPECT_EQ(registry.ReadString(QStringLiteral("Moved")), QStringLiteral("Mine"));
    // The number is stored as a registry integer, not as text.
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("Count")), 3);
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("Same")));

    // From now on the registry holds the personal values: the INI file is no longer read or written.
    SetPersonal(QStringLiteral("G"), QStringLiteral("Moved"), QStringLiteral("IniOnly"));
    moved->SetAsString(QStringLiteral("RegistryValue"));
    count->SetAsInteger(4);
    // The first container and its items are deleted here, so the second one can learn the values
    // from the stores alone.
    TtvnNoFormOptions* second = MakeContainer();
    second->SetStorageType(stpIniFileToRegistry);
    second->SetRegistryKey(QStringLiteral("Software\\TVN\\Ostrivo\\probe\\Options"));
    auto* again = AddOption(second, QStringLiteral("Moved"), otPersonalOverrideOK, QStringLiteral("F"));
    auto* countAgain = AddOption(second, QStringLiteral("Count"), otPersonalOverrideOK, QStringLiteral("1"), QStringLiteral("G"), odtInteger);
    second->SetActive(true);
    EXPECT_EQ(again->Value(), QStringLiteral("RegistryValue"));
    EXPECT_EQ(countAgain->Value(), QStringLiteral("4"));
    // The INI entry still holds the text the test put there, so the write of "RegistryValue" went
    // past the file.
    EXPECT_EQ(Personal(QStringLiteral("G"), QStringLiteral("Moved")), QStringLiteral("IniOnly"));
}

// Tries three stores that cannot be opened: an empty file name, a file in a folder that does not
// exist, and a malformed registry key. Loads and writes must both throw rather than carry on with
// defaults or drop the value.
TEST_F(OptionStore, APersonalStoreThatCannotBeOpenedFailsTheLoadAndIsReportedOnWrite) {
    TtvnNoFormOptions* options = MakeContainer();
    auto* item = AddOption(options, QStringLiteral("Anything"), otPersonalOverrideOK, QStringLiteral("F"));
    options->SetUserINIFileName(QString());
    try {
        options->SetActive(true);
        FAIL();
    } catch (const EtvnOptionError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Illegal or missing ini filename \"\""));
    }

    // With a usable name the same container can be activated after the failed attempt.
    options->SetUserINIFileName(iniFile_);
    options->SetActive(true);
    item->SetAsString(QStringLiteral("kept"));
    // The container stays active while its file is changed, so the failure comes up in the write
    // and not in a load.
    options->SetUserINIFileName(scratch_.path() + QStringLiteral("/no/such/folder/personal.ini"));
    EXPECT_THROW(item->SetAsString(QStringLiteral("cannot be kept")), EtvnOptionError);
    // The item keeps the last value that was really saved.
    EXPECT_EQ(item->Value(), QStringLiteral("kept"));

    options->SetStorageType(stpRegistry);
    // Registry paths are divided by backslashes, so the forward slash makes this key illegal.
    options->SetRegistryKey(QStringLiteral("bad/key"));
    try {
        options->RefreshOptionsData();
        FAIL();
    } catch (const EtvnOptionError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Illegal registry key \"bad/key\""));
    }
}
