// The payment-charge editor's rules on a fixture database: the list, the save checks, adding dues
// items, saving with the charge type's description, deleting or deactivating, and the rate rows.
#include "dues/setup/charges/ChargeRateRules.h"
#include "dues/setup/charges/ChargeTypeEditor.h"
#include "db/access/TransactionScope.h"
#include "support/NoBDEFixture.h"
#include "support/SecondAttachment.h"

#include <algorithm>

using namespace dues;

namespace {

// Every test starts from the charge types inserted in SetUp, so the counts and item numbers
// expected in the tests depend on those rows.
class ChargeEditorRules : public NoBDEFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the inserts and the editor use the database it
        // provides.
        NoBDEFixture::SetUp();
        // Basic dues D with items 1 to 6 (1 and 2 never listed), working dues W 1 and 2, a local
        // charge PARK, the administrator's code-11 item X11, an initiation fee I.
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, USER_INPUTS_COST, IO_RESTRICTED) values "
             "('D', 'Basic Dues', 'T', 'F', 'T')");
        // The receipt codes come out as 21, 22, 9, 10, 25 and 26 for items 1 to 6. Both uses of %1
        // take the item number and %2 takes the code.
        for (int i = 1; i <= 6; ++i)
            Exec(QStringLiteral("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, IO_CODE) "
                                "values ('D', %1, 'Dues part %1', 'T', '%2')")
                     .arg(i)
                     .arg(i == 3 ? 9 : i == 4 ? 10 : 20 + i));
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, USER_INPUTS_COST, IO_RESTRICTED) values "
             "('W', 'Working Dues', 'T', 'T', 'T')");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, IO_CODE) values ('W', 1, 'Work IO', 'T', '30')");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, IO_CODE) values ('W', 2, 'Work LU', 'T', '31')");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, USER_INPUTS_COST, IO_RESTRICTED) values "
             "('PARK', 'Parking', 'T', 'T', 'F')");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, IO_CODE, LOCAL_CODE) values "
             "('PARK', 1, 'Parking', 'T', '40', 'PARKING')");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, IO_RESTRICTED) values ('X11', 'Special', 'T', 'T')");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, IO_CODE) values ('X11', 1, 'Special', 'T', '11')");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, IO_RESTRICTED) values ('I', 'Initiation', 'T', 'T')");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, IO_CODE) values ('I', 1, 'Initiation', 'T', '1')");
        editor = std::make_unique<TChargeTypeEditor>(*database_);
    }
    TChargeRow Find(const QString& code, int item) {
        // Searches the list as the administrator sees it, so items that are hidden from everyone
        // cannot be found this way. A missing row marks the test as failed and yields an empty
        // row, and the test goes on from there.
        for (const TChargeRow& r : editor->Charges(true))
            if (r.ChargeCode == code && r.ItemNumber == item)
                return r;
        ADD_FAILURE() << "no row " << code.toStdString() << " " << item;
        return {};
    }
    int Count(const QString& sql) { return Scalar(sql).toInt(); }

    std::unique_ptr<TChargeTypeEditor> editor;
};

TEST_F(ChargeEditorRules, TheListHidesTheHiddenItemsAndCodeElevenFromAllButTheAdministrator) {
    // This is a snapshot taken before the extra X11 item is inserted; the check of that item
    // therefore reads the list again.
    const QList<TChargeRow> all = editor->Charges(true);
    auto has = [](const QList<TChargeRow>& rows, const char* code, int item) {
        return std::any_of(rows.begin(), rows.end(), [&](const TChargeRow& r) { return r.ChargeCode == code && r.ItemNumber == item; });
    };
    EXPECT_FALSE(has(all, "D", 1));
    EXPECT_FALSE(has(all, "D", 2));
    EXPECT_TRUE(has(all, "D", 3));
    EXPECT_TRUE(has(all, "D", 5));
    // Receipt code 5 hides the item even from the administrator, whereas code 11 on item 1 is
    // hidden from other users only.
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, IO_CODE) values ('X11', 2, 'Pension', 'T', '5')");
    EXPECT_FALSE(has(editor->Charges(true), "X11", 2)) << "receipt codes 2, 4, 5, 6 and 7 never appear";
    EXPECT_TRUE(has(all, "X11", 1));
    EXPECT_FALSE(has(editor->Charges(false), "X11", 1)) << "code 11 is the administrator's";
    EXPECT_EQ(Find("W", 2).SortGroup, ccWorkingDues);
    EXPECT_EQ(Find("I", 1).SortGroup, ccInitiationFees);
    EXPECT_EQ(Find("X11", 1).SortGroup, ccDifferenceInDues);
    EXPECT_EQ(Find("PARK", 1).SortGroup, ccLocalCharges);
    // The fixture's attachment is SYSDBA's: a program user of another name never sees code 11.
    EXPECT_FALSE(editor->SeesAllReceiptCodes(QStringLiteral("CLERK1")));
    // The user name is compared without regard to case or surrounding blanks.
    EXPECT_TRUE(editor->SeesAllReceiptCodes(QStringLiteral(" sysdba ")));
}

TEST_F(ChargeEditorRules, SaveChecksRefuseInTheirOrderAndWriteNothing) {
    // An empty field means that the row is accepted. Each refused row has one thing wrong, so the
    // field and message can be tied to a single check.
    struct Case {
        const char* name;
        QString code, description, ioCode, restricted;
        std::optional<TChargeField> field;
        QString message;
    };
    const Case cases[] = {
        {"no code", "", "Dues", "26", "F", TChargeField::ChargeCode, "The Charge code is required."},
        {"blank description", "NEW", " ", "26", "F", TChargeField::Description, "The Charge description is required."},
        {"no receipt code", "NEW", "Dues", "", "F", TChargeField::IoCode, "The Receipt code is required."},
        {"reserved 25", "NEW", "Dues", "25", "F", TChargeField::IoCode,
         "The Receipt code \"25\" is reserved. Please enter a different code."},
        {"reserved 1", "NEW", "Dues", "1", "F", TChargeField::IoCode,
         "The Receipt code \"1\" is reserved. Please enter a different code."},
        {"26 is free", "NEW", "Dues", "26", "F", std::nullopt, ""},
        {"8 is free", "NEW", "Dues", "8", "F", std::nullopt, ""},
        {"protected charge keeps 25", "NEW", "Dues", "25", "T", std::nullopt, ""},
        {"receipt code of three", "NEW", "Dues", "261", "F", TChargeField::IoCode, "Receipt Code is too long: at most 2 characters."},
        {"description of 51", "NEW", QString(51, u'x'), "26", "F", TChargeField::Description,
         "Description is too long: at most 50 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh row for each case keeps values from one case out of the next.
        TChargeRow row = TChargeTypeEditor::NewLocalCharge(ccLocalCharges);
        row.ChargeCode = c.code;
        row.Description = c.description;
        row.IoCode = c.ioCode;
        row.IoRestricted = c.restricted;
        // CheckSave is static and judges the row alone, without the database. A restricted charge
        // may keep code 25, which is refused for an unrestricted one.
        const auto refusal = TChargeTypeEditor::CheckSave(row);
        // Both sides must agree before the expected field is read, because c.field is empty for
        // the accepted rows.
        ASSERT_EQ(refusal.has_value(), c.field.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->Field, *c.field);
            EXPECT_EQ(refusal->Message, c.message);
            // Save has to apply the same checks itself and do so before its first write, so no
            // charge type NEW may exist afterwards. Accepted rows are not saved here, which keeps
            // the count at 0 for the whole table.
            EXPECT_THROW(editor->Save(row), EChargeSetupError);
            EXPECT_EQ(Count("select count(*) from CHARGE_TYPE where CHARGE_CODE = 'NEW'"), 0);
        }
    }
}

TEST_F(ChargeEditorRules, ALocalChargeIsSavedWithItsRateInOneGo) {
    TChargeRow row = TChargeTypeEditor::NewLocalCharge(ccLocalCharges);
    row.ChargeCode = QStringLiteral("hall");
    row.Description = QStringLiteral("Hall Rental");
    row.IoCode = QStringLiteral("26");
    TRateChanges rates;
    // No lookup value or effective date is given, so the rate is stored under DEFAULT with a date
    // before 1/1/1950, which the rate filters treat as no date.
    TRateRow rate;
    rate.ConstantAmount = QStringLiteral("12.50");
    rates.Current << rate;
    editor->Save(row, rates);
    // Save changes the caller's row: the code is put in upper case and the row is no longer new,
    // so a further save of it is an update.
    EXPECT_EQ(row.ChargeCode, "HALL");
    EXPECT_FALSE(row.IsNew);
    EXPECT_EQ(db_->Scalar("select DESCRIPTION || '|' || ACTIVE_CHARGE || '|' || DATE_VARIABLE_TYPE || '|' || IO_RESTRICTED "
                          "from CHARGE_TYPE where CHARGE_CODE = 'HALL'")
                  .toString(),
              "Hall Rental|T|T|F");
    EXPECT_EQ(db_->Scalar("select LOCAL_CODE || '|' || IO_CODE || '|' || CALC_NAME || '|' || DATE_VARIABLE_TYPE "
                          "from CHARGE_TYPE_ITEM where CHARGE_CODE = 'HALL' and ITEM_NUMBER = 1")
                  .toString(),
              "Hall Rental|26|GenericChargeItemMethodCalc|T")
        << "an empty local code takes the description";
    // The date condition and the DEFAULT key together identify the undated general rate; 12.50
    // entered as text arrives as the number 12.5.
    EXPECT_EQ(db_->Scalar("select CONSTANT_AMOUNT from CALC_FORMULA where CHARGE_CODE = 'HALL' and FORMULA_LOOKUP_VALUE = 'DEFAULT' "
                          "and EFFECTIVE_DATE < '1/1/1950'")
                  .toDouble(),
              12.5);
    // The same code again is refused.
    TChargeRow again = TChargeTypeEditor::NewLocalCharge(ccLocalCharges);
    again.ChargeCode = QStringLiteral("HALL");
    again.Description = QStringLiteral("Other");
    again.IoCode = QStringLiteral("27");
    // Receipt code 27 is free and the description is filled in, which leaves the existing charge
    // code as the ground for the refusal.
    EXPECT_THROW(editor->Save(again), EChargeSetupError);
}

TEST_F(ChargeEditorRules, ANewBasicDuesItemFollowsTheHighestAndItsProposedReceiptCodeIsChecked) {
    // The item number is the highest existing one plus one, here 6 + 1 = 7, and the digits at the
    // start of the description become the receipt code.
    const TChargeRow added = editor->AddDuesItem(ccBasicDues, QStringLiteral("33 Building fund"));
    EXPECT_EQ(added.ItemNumber, 7);
    EXPECT_EQ(added.IoCode, "33");
    EXPECT_EQ(db_->Scalar("select IO_CODE || '|' || DATE_VARIABLE_TYPE || '|' || DATE_VARIABLE_CALC_NAME || '|' || USE_EFFECTIVE_DATE "
                          "from CHARGE_TYPE_ITEM where CHARGE_CODE = 'D' and ITEM_NUMBER = 7")
                  .toString(),
              "33|M|GenericBasicLocalDuesRangeCalc|T");
    // Item 7 lies in the range of basic-dues items that may be deleted, which starts at 5.
    EXPECT_TRUE(TChargeTypeEditor::MayDelete(added));
    // A description starting "10" would take the local dues' receipt code: refused, nothing written.
    try {
        // The proposed code goes through the same reserved-code check as a typed one. The count
        // below stays at 7: the six items from SetUp and the one added first.
        editor->AddDuesItem(ccBasicDues, QStringLiteral("10 percent fund"));
        ADD_FAILURE() << "a reserved proposed code was accepted";
    } catch (const EChargeSetupError& e) {
        EXPECT_EQ(e.Message(), "The Receipt code \"10\" is reserved. Please enter a different code.");
    }
    EXPECT_EQ(Count("select count(*) from CHARGE_TYPE_ITEM where CHARGE_CODE = 'D'"), 7);
    // Working dues are numbered on their own: W has items 1 and 2, so the new one is 3 whatever
    // number D has reached.
    const TChargeRow work = editor->AddDuesItem(ccWorkingDues, QStringLiteral("44 Work fund"));
    EXPECT_EQ(work.ChargeCode, "W");
    EXPECT_EQ(work.ItemNumber, 3);
}

TEST_F(ChargeEditorRules, WhoMayBeDeleted) {
    struct Case {
        const char* code;
        int item;
        const char* restricted;
        bool may;
    };
    const Case cases[] = {{"PARK", 1, "F", true}, {"D", 4, "T", false}, {"D", 5, "T", true}, {"D", 9, "T", true},
                          {"W", 1, "T", false},   {"W", 2, "T", true},  {"I", 1, "T", false}, {"X", 1, "F", true}};
    for (const Case& c : cases) {
        TChargeRow row;
        row.ChargeCode = QString::fromLatin1(c.code);
        row.ItemNumber = c.item;
        row.IoRestricted = QString::fromLatin1(c.restricted);
        EXPECT_EQ(TChargeTypeEditor::MayDelete(row), c.may) << c.code << " " << c.item;
    }
}

TEST_F(ChargeEditorRules, DeletingRemovesALocalChargeWholeOrDeactivatesOneThatPaymentsUse) {
    TChargeRow park = Find("PARK", 1);
    Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CONSTANT_AMOUNT) values "
         "('PARK', 1, 'DEFAULT', '12/30/1899', 3)");
    // One charge with this code is enough to turn the deletion into a deactivation. The charge
    // type becomes inactive, and the rate stays because the charge type does.
    Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE) values (1, 1, 'PARK', '1/1/2024')");
    TChargeDeleteOutcome used = editor->Delete(park);
    EXPECT_TRUE(used.Deactivated);
    EXPECT_EQ(used.Message, TChargeTypeEditor::kUsedWarning);
    EXPECT_EQ(Scalar("select ACTIVE_CHARGE from CHARGE_TYPE where CHARGE_CODE = 'PARK'").toString(), "F");
    EXPECT_EQ(Count("select count(*) from CALC_FORMULA where CHARGE_CODE = 'PARK'"), 1);

    // With the charge gone the same row can be deleted for real, even though the first attempt has
    // made it inactive.
    Exec("delete from CHARGE");
    TChargeDeleteOutcome gone = editor->Delete(park);
    EXPECT_FALSE(gone.Deactivated);
    EXPECT_EQ(gone.Message, "Charge was deleted.");
    // Counts cannot be negative, so a sum of 0 proves that the charge type, its item and its rate
    // are all gone.
    EXPECT_EQ(Count("select count(*) from CHARGE_TYPE where CHARGE_CODE = 'PARK'") +
                  Count("select count(*) from CHARGE_TYPE_ITEM where CHARGE_CODE = 'PARK'") +
                  Count("select count(*) from CALC_FORMULA where CHARGE_CODE = 'PARK'"),
              0);

    // A dues item goes alone; one that a charge item carries turns inactive.
    TChargeRow extra = editor->AddDuesItem(ccBasicDues, QStringLiteral("33 Fund"));
    // Item 7 is the number the new dues item received after the six from SetUp; use is looked up
    // by charge code and item number together.
    Exec("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, CHARGE_CODE) values (1, 7, 'D')");
    EXPECT_TRUE(editor->Delete(extra).Deactivated);
    // For a dues item the inactive mark goes on the item, not on the charge type that the other
    // items share.
    EXPECT_EQ(Scalar("select ACTIVE_CHARGE from CHARGE_TYPE_ITEM where CHARGE_CODE = 'D' and ITEM_NUMBER = 7").toString(), "F");
    Exec("delete from CHARGE_ITEM");
    EXPECT_EQ(editor->Delete(extra).Message, "Dues charge item was deleted.");
    // The charge type must outlive its deleted item, as items 1 to 6 still belong to it.
    EXPECT_EQ(Count("select count(*) from CHARGE_TYPE where CHARGE_CODE = 'D'"), 1);
}

TEST_F(ChargeEditorRules, TheChargeTypeTakesTheItemsDescriptionInTheSameTransaction) {
    TChargeRow park = Find("PARK", 1);
    park.Description = QStringLiteral("Parking Lot");
    // The flag is set on the item, yet the check reads it from the charge type, to which Save has
    // to carry it.
    park.ActiveChargeItem = QStringLiteral("F");
    editor->Save(park);
    EXPECT_EQ(Scalar("select DESCRIPTION || '|' || ACTIVE_CHARGE from CHARGE_TYPE where CHARGE_CODE = 'PARK'").toString(),
              "Parking Lot|F")
        << "the active flag goes to the charge type for every code but D";

    // A failing item write takes the charge type's new description back with it.
    db_->ExecScript("SET TERM ^ ;\n"
                    "CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'^\n"
                    "CREATE TRIGGER TEST_REFUSE_ITEM FOR CHARGE_TYPE_ITEM BEFORE UPDATE AS BEGIN "
                    "EXCEPTION E_TEST_REFUSED; END^\nSET TERM ; ^\n");
    // The row is read again so that the only difference from the stored one is the new
    // description.
    park = Find("PARK", 1);
    park.Description = QStringLiteral("Parking Garage");
    // The trigger refuses every update of an item, so the save fails partway. The old description
    // below shows that the write to the charge type was undone with it. Any exception type will
    // do, since the error comes from the database.
    EXPECT_ANY_THROW(editor->Save(park));
    EXPECT_EQ(Scalar("select DESCRIPTION from CHARGE_TYPE where CHARGE_CODE = 'PARK'").toString(), "Parking Lot");

    // Dues categories keep their charge type's description.
    db_->ExecScript("DROP TRIGGER TEST_REFUSE_ITEM;");
    // The trigger must be dropped by now, because this save updates an item as well.
    TChargeRow work = Find("W", 2);
    work.Description = QStringLiteral("Work Local");
    editor->Save(work);
    // W holds several items, so the text of one of them must not rename the whole charge type.
    EXPECT_EQ(Scalar("select DESCRIPTION from CHARGE_TYPE where CHARGE_CODE = 'W'").toString(), "Working Dues");
}

TEST_F(ChargeEditorRules, RatesAreRewrittenByTheirKeys) {
    TChargeRow park = Find("PARK", 1);
    // Rates by job class need the lookup option; without it the charge has a single rate under
    // DEFAULT.
    park.UseLookupValue = QStringLiteral("T");
    TRateRow a;
    a.FormulaLookupValue = QStringLiteral("JC1");
    a.ConstantAmount = QStringLiteral("4.00");
    TRateRow b = a;
    b.FormulaLookupValue = QStringLiteral("DEFAULT");
    b.ConstantAmount = QStringLiteral("3.00");
    // The first list holds the rates as they were read and the second as they should be. An empty
    // first list means that both rows are new.
    editor->Save(park, {{}, {a, b}});
    // Another workstation adds a row meanwhile; this one changes its own two.
    Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, CONSTANT_AMOUNT) values "
         "('PARK', 1, 'JC9', '12/30/1899', 9)");
    const QList<TRateRow> read = editor->Rates(QStringLiteral("PARK"), 1);
    ASSERT_EQ(read.size(), 3);
    // Stands for what this workstation had read before JC9 was added. The comparison covers these
    // two rows alone, so JC9 is unknown to the save and must not be touched by it.
    QList<TRateRow> mine{read[0], read[1]};  // DEFAULT, JC1
    QList<TRateRow> now = mine;
    // The amount is changed before the removal because removing DEFAULT moves JC1 from index 1 to
    // index 0.
    now[1].ConstantAmount = QStringLiteral("4.50");
    now.removeAt(0);
    editor->Save(park, {mine, now});
    // Of three rows, DEFAULT was deleted, JC1 now holds 4.50 and JC9 is unchanged, which leaves 2.
    // Deleting and rewriting all rates of the charge would have lost JC9.
    EXPECT_EQ(Count("select count(*) from CALC_FORMULA where CHARGE_CODE = 'PARK'"), 2);
    EXPECT_EQ(Scalar("select CONSTANT_AMOUNT from CALC_FORMULA where FORMULA_LOOKUP_VALUE = 'JC1'").toDouble(), 4.5);
    EXPECT_EQ(Count("select count(*) from CALC_FORMULA where FORMULA_LOOKUP_VALUE = 'JC9'"), 1);
}

// --- the rate grid

TChargeRow Item(const char* code, int number, bool lookups, bool dates, bool formulas) {
    // Options are stored as the texts T and F, as in the database. Fields not set here keep their
    // defaults, so tests that need a restriction or a receipt code add it themselves.
    TChargeRow r;
    r.ChargeCode = QString::fromLatin1(code);
    r.ItemNumber = number;
    r.UseLookupValue = lookups ? QStringLiteral("T") : QStringLiteral("F");
    r.UseEffectiveDate = dates ? QStringLiteral("T") : QStringLiteral("F");
    r.UseFormula = formulas ? QStringLiteral("T") : QStringLiteral("F");
    return r;
}

// Joins the titles in column order, so one comparison checks which columns appear and in what
// sequence. The "~" inside a title is kept.
QString Titles(const TRateDisplay& d) {
    QStringList t;
    for (const TRateColumn& c : d.Columns)
        t << c.Title;
    return t.join(u',');
}

TEST(ChargeRateDisplay, ColumnsFiltersAndCaptionsFollowTheItemsOptions) {
    struct Case {
        const char* code;
        int item;
        bool lookups, dates, formulas, details;
        bool grid, sortPanel;
        const char* titles;
        const char* filter;
        TRateIndex index;
        const char* lookupCaption;
    };
    // When lookups or dates are switched off, the matching filter limits the grid to the general
    // rows. With both switched off the two conditions are joined, and with both on the filter is
    // empty.
    const char* noLookup = "FORMULA_LOOKUP_VALUE = 'DEFAULT'";
    const char* noDate = "((EFFECTIVE_DATE IS NULL) or (EFFECTIVE_DATE < '1/1/1950'))";
    // The table below stores pointers into this string, so it has to stay alive and unchanged
    // until the loop is done.
    const std::string both = std::string(noLookup) + " and " + noDate;
    // The grid appears as soon as one of lookups, dates or formulas is on, and the sort panel
    // needs both lookups and dates. Dates alone sort by date. Details add their columns only
    // together with formulas: with details but no formulas a single Rate remains. The charge code
    // picks the name of the lookup column: Council for D 4, Count for DB and Job Class for PARK.
    const Case cases[] = {
        {"PARK", 1, false, false, false, false, false, false, "Rate", both.c_str(), TRateIndex::ByCategory, "Use Job Classes"},
        {"PARK", 1, true, false, false, false, true, false, "Job Class,Rate", noDate, TRateIndex::ByCategory, "Use Job Classes"},
        {"PARK", 1, false, true, false, false, true, false, "Effective~Date,Rate", noLookup, TRateIndex::ByDate, "Use Job Classes"},
        {"PARK", 1, true, true, false, false, true, true, "Job Class,Effective~Date,Rate", "", TRateIndex::ByCategory, "Use Job Classes"},
        {"PARK", 1, false, false, true, false, true, false, "Type,Multiplier,Constant~Amount", both.c_str(), TRateIndex::ByCategory,
         "Use Job Classes"},
        {"PARK", 1, false, false, true, true, true, false, "Type,Multiplier,Constant~Amount,Minimum,Maximum,Roundoff,Places",
         both.c_str(), TRateIndex::ByCategory, "Use Job Classes"},
        {"PARK", 1, false, false, false, true, false, false, "Rate", both.c_str(), TRateIndex::ByCategory, "Use Job Classes"},
        {"D", 4, true, false, false, false, true, false, "Council,Rate", noDate, TRateIndex::ByCategory, "Use Council #'s"},
        {"DB", 1, false, false, false, false, false, false, "Count,Rate", both.c_str(), TRateIndex::ByCategory, "Use Counts"},
        {"DB", 1, true, true, true, false, true, true, "Count,Effective~Date,Type,Multiplier,Constant~Amount", "",
         TRateIndex::ByCategory, "Use Counts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.titles);
        const TRateDisplay d = TChargeRateRules::ConfigureRateDisplay(Item(c.code, c.item, c.lookups, c.dates, c.formulas), c.details);
        EXPECT_EQ(d.ShowGrid, c.grid);
        EXPECT_EQ(d.ShowSortPanel, c.sortPanel);
        EXPECT_EQ(Titles(d), c.titles);
        EXPECT_EQ(d.Filter, c.filter);
        EXPECT_EQ(d.Index, c.index);
        EXPECT_EQ(d.LookupCaption, c.lookupCaption);
    }
    // The third argument drops the category column even though the item uses lookups, leaving the
    // rate alone.
    EXPECT_EQ(Titles(TChargeRateRules::ConfigureRateDisplay(Item("PARK", 1, true, false, false), false, true)), "Rate")
        << "a layer that hides the job-class column";
}

TEST(ChargeRateDisplay, ProtectionOfTheEditors) {
    // Item 6 is restricted but lies above the fixed basic-dues items, so its code is locked while
    // its description stays open.
    TChargeRow d6 = Item("D", 6, false, true, false);
    d6.IoRestricted = QStringLiteral("T");
    TRateDisplay d = TChargeRateRules::ConfigureRateDisplay(d6, false);
    EXPECT_TRUE(d.CodeReadOnly);
    EXPECT_FALSE(d.DescriptionReadOnly) << "basic-dues items from 5 are the office's";
    EXPECT_TRUE(d.UserInputsCostReadOnly);
    // The dates are in use for this item, yet the option itself cannot be changed.
    EXPECT_FALSE(d.EffectiveDatesEnabled);
    // A restricted charge outside the dues items is locked more tightly: description, receipt code
    // and active flag are all read-only.
    TChargeRow init = Item("I", 1, false, false, false);
    init.IoRestricted = QStringLiteral("T");
    init.IoCode = QStringLiteral("1");
    d = TChargeRateRules::ConfigureRateDisplay(init, false);
    EXPECT_TRUE(d.DescriptionReadOnly);
    EXPECT_TRUE(d.IoCodeReadOnly);
    EXPECT_TRUE(d.ActiveReadOnly);
    EXPECT_FALSE(TChargeRateRules::ConfigureRateDisplay(Item("DB", 1, false, false, false), false).AdvancedOptionsVisible);
    // The charge is unrestricted, so its code, description and active flag can all be edited.
    const TRateDisplay local = TChargeRateRules::ConfigureRateDisplay(Item("PARK", 1, false, false, false), false);
    EXPECT_FALSE(local.CodeReadOnly || local.DescriptionReadOnly || local.ActiveReadOnly);
    EXPECT_FALSE(local.DetailOptionsEnabled) << "detail options need formulas";
}

TEST(ChargeRateRows, NewRowsTakeTheLastPostedValues) {
    const QDate today(2024, 3, 15);
    TLastRate last;
    // Nothing has been posted yet, so the defaults show. With lookups and dates off, the row gets
    // the DEFAULT key and no date.
    TRateRow row = TChargeRateRules::NewRateRow(Item("PARK", 1, false, false, false), last, today);
    EXPECT_EQ(row.FormulaLookupValue, "DEFAULT");
    EXPECT_FALSE(row.EffectiveDate.isValid());
    EXPECT_EQ(row.CalculationTypeCode, "A");
    EXPECT_EQ(row.RoundoffMethod, "N");
    EXPECT_EQ(row.RoundoffDecimalPlaces, 2);
    // With dates on, the first row starts at today. With lookups on, the key is left empty for the
    // user to fill in.
    row = TChargeRateRules::NewRateRow(Item("PARK", 1, true, true, true), last, today);
    EXPECT_EQ(row.EffectiveDate, today);
    EXPECT_EQ(row.FormulaLookupValue, "");

    const TChargeRow park = Item("PARK", 1, true, true, true);
    TRateRow posted = row;
    posted.FormulaLookupValue = QStringLiteral("JC2");
    posted.CalculationTypeCode = QStringLiteral("G");
    posted.EffectiveDate = QDate(2024, 1, 1);
    // Posting is what updates the remembered values; making a new row only reads them. The next
    // row therefore repeats JC2, G and 1/1/2024 instead of today.
    TChargeRateRules::PostRateRow(park, posted, last);
    row = TChargeRateRules::NewRateRow(park, last, today);
    EXPECT_EQ(row.FormulaLookupValue, "JC2");
    EXPECT_EQ(row.CalculationTypeCode, "G");
    EXPECT_EQ(row.EffectiveDate, QDate(2024, 1, 1));
    // The remembered type G applies only while formulas are in use; without them the row falls
    // back to A.
    EXPECT_EQ(TChargeRateRules::NewRateRow(Item("PARK", 1, true, true, false), last, today).CalculationTypeCode, "A");

    TRateRow empty;
    empty.FormulaLookupValue.clear();
    // A key left empty is replaced on posting, so a rate without a key is not stored.
    EXPECT_EQ(TChargeRateRules::PostRateRow(park, empty, last).FormulaLookupValue, "DEFAULT");
}

TEST(ChargeRateRows, DeathBenefitCountsStepByAHundredAndArePadded) {
    const TChargeRow db = Item("DB", 1, false, false, false);
    TLastRate last;
    TRateRow row = TChargeRateRules::NewRateRow(db, last, QDate(2024, 3, 15));
    // Death benefits start with type C even though the item does not use formulas.
    EXPECT_EQ(row.CalculationTypeCode, "C");
    EXPECT_EQ(TChargeRateRules::PostRateRow(db, row, last).FormulaLookupValue, "0000") << "an empty count is 0";
    row.FormulaLookupValue = QStringLiteral("0200");
    // Remembers the count 0200. The next new row proposes 200 + 100 = 300, unpadded, and posting
    // fills it to four digits as 0300.
    TChargeRateRules::PostRateRow(db, row, last);
    row = TChargeRateRules::NewRateRow(db, last, QDate(2024, 3, 15));
    EXPECT_EQ(row.FormulaLookupValue, "300");
    EXPECT_EQ(TChargeRateRules::PostRateRow(db, row, last).FormulaLookupValue, "0300");
    // Five digits are already more than the padded width, so the text is neither cut nor refused.
    row.FormulaLookupValue = QStringLiteral("12345");
    EXPECT_EQ(TChargeRateRules::PostRateRow(db, row, last).FormulaLookupValue, "12345") << "kept when it cannot be filled";

    // "Count (C)" belongs to death benefits alone.
    TRateRow count;
    count.CalculationTypeCode = QStringLiteral("C");
    TLastRate before;
    // A known value is put in first, so the check after the refusal can tell whether the failed
    // post changed it. The type must be validated before anything is remembered.
    before.Type = QStringLiteral("A");
    try {
        TChargeRateRules::PostRateRow(Item("PARK", 1, false, false, true), count, before);
        ADD_FAILURE() << "count accepted outside DB";
    } catch (const EChargeSetupError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign formula \"Count (C)\" to a non-Death Benefits charge");
    }
    EXPECT_EQ(before.Type, "A") << "the refused row is not remembered";
    const auto types = TChargeRateRules::CalculationTypes(QStringLiteral("PARK"));
    // The list offered for other charges leaves the count type out as well, so the refusal above
    // is a second barrier behind the choice list.
    EXPECT_TRUE(std::none_of(types.begin(), types.end(), [](const auto& t) { return t.second == "C"; }));
    EXPECT_EQ(TChargeRateRules::CalculationTypes(QStringLiteral("DB")).back().first, "Count (C)");
}

}  // namespace

namespace {

// A local charge's code changed here while another workstation saves a charge under the old code:
// whichever writes first, the other is refused, and no charge is left under a code no charge type has.
TEST_F(ChargeEditorRules, ACodeChangeAndAChargeUnderTheOldCodeFromAnotherWorkstationNeverBothLand) {
    const QString chargeUnderPark = QStringLiteral(
        "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE) values (7, 1, 'PARK', '3/15/2024')");
    // Reads the row afresh on each call, so the second rename does not reuse the row whose first
    // save was refused.
    auto rename = [this] {
        TChargeRow row = Find(QStringLiteral("PARK"), 1);
        row.ChargeCode = QStringLiteral("LOT");
        editor->Save(row);
    };
    // Opens the same database through a separate connection, because the conflicts tested here
    // arise between two transactions.
    SecondAttachment other(db_->Path());

    // The other workstation's charge is still being saved: the look for charges cannot see it, the
    // database refuses the change.
    other.ExecuteHeld(chargeUnderPark);
    try {
        rename();
        ADD_FAILURE() << "the code changed under a pending charge";
    } catch (const EChargeSetupError& e) {
        // The database's refusal has to reach the user as the ordinary set-up message, not as a
        // raw database error.
        EXPECT_EQ(e.Message(), "The charge code of a charge in use cannot be changed.");
    }
    EXPECT_EQ(Count("select count(*) from CHARGE_TYPE where CHARGE_CODE = 'PARK'"), 1);
    EXPECT_EQ(Count("select count(*) from CHARGE_TYPE_ITEM where CHARGE_CODE = 'PARK'"), 1) << "nothing of the change kept";
    other.CommitHeld();
    // Once committed, the charge is linked to the charge type under its old code. This link is
    // what lets the database protect the code.
    EXPECT_EQ(Scalar("select CHARGE_TYPE_LINK from CHARGE where CHARGE_TABLE_ID = 7").toString(), "PARK");
    Exec("delete from CHARGE");

    // The change is being saved here: the other workstation's charge under the old code is refused.
    {
        // The outer scope keeps the renaming uncommitted while the other connection tries its
        // insert; the commit must come after that attempt, or the two would no longer overlap.
        TTransactionScope pending(*database_);
        rename();
        EXPECT_THROW(other.Rows(chargeUnderPark), std::runtime_error);
        pending.Commit();
    }
    // The refused insert left no charge behind, and the item moved to LOT together with its charge
    // type.
    EXPECT_EQ(Count("select count(*) from CHARGE"), 0);
    EXPECT_EQ(Count("select count(*) from CHARGE_TYPE_ITEM where CHARGE_CODE = 'LOT'"), 1);

    // A charge type with charges keeps its code in the database too, whatever program writes.
    other.Rows(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE) values (8, 1, 'LOT', "
                              "'3/15/2024')"));
    // These statements bypass the editor, so the refusals come from the database itself: charge 8
    // refers to LOT, which blocks both renaming and deleting it.
    EXPECT_THROW(other.Rows(QStringLiteral("update CHARGE_TYPE set CHARGE_CODE = 'LOT2' where CHARGE_CODE = 'LOT'")), std::runtime_error);
    EXPECT_THROW(other.Rows(QStringLiteral("delete from CHARGE_TYPE where CHARGE_CODE = 'LOT'")), std::runtime_error);
    // A charge of a code no charge type has is kept as before, unlinked.
    other.Rows(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE) values (9, 1, 'NONE', "
                              "'3/15/2024')"));
    // The link stays null when no charge type matches, so charges with an unknown code can still
    // be stored.
    EXPECT_TRUE(Scalar("select CHARGE_TYPE_LINK from CHARGE where CHARGE_TABLE_ID = 9").isNull());
}

}  // namespace
