// The shared lookup data module: every lookup listed and closed at start, a lookup whose table the
// database lacks failing only when opened (naming the table), the payment-type group, attorneys'
// full names, the active job classes with their rate, the worksites that follow the employer, and
// refreshing the open lookups.
#include "shell/lookup/LookupDataModule.h"

#include "support/shell/ShellFixture.h"

namespace {

// Holds a lookup module for each test. The module is built from the fixture's database name, so
// the base set-up runs first, and the module is released before the base tears down.
class LookupModule : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        lookup_ = std::make_unique<TDMLookup>(Db().DatabaseName);
    }
    void TearDown() override {
        lookup_.reset();
        ShellFixture::TearDown();
    }
    std::unique_ptr<TDMLookup> lookup_;
};

TEST_F(LookupModule, EveryLookupIsListedAndNoneIsOpenAtStart) {
    EXPECT_EQ(lookup_->LookupNames().size(), 119);
    EXPECT_EQ(TDMLookup::Instance(), lookup_.get());
    for (const QString& name : lookup_->LookupNames())
        EXPECT_FALSE(lookup_->Lookup(name).Active()) << name.toStdString();
    for (const char* name : {"StatusLookupSDS", "ContractorAndEmployerSDS", "TreeNodeCategorySDS", "SystemCouncilSDS",
                             "PhoneTypeLookupBDS", "WorksiteDetailSDS"})
        EXPECT_TRUE(lookup_->HasLookup(QString::fromLatin1(name))) << name;
    // An unknown name throws at once, unlike a known lookup whose table is missing, which fails
    // only on Open.
    EXPECT_THROW(lookup_->Lookup("NoSuchLookupSDS"), EDatabaseError);
}

TEST_F(LookupModule, ALookupWhoseTableIsMissingSaysSoWhenOpened) {
    // The shift codes are a table no schema script makes yet.
    TLookupDataSet& shifts = lookup_->Lookup("ShiftCodeLookupSDS");
    try {
        shifts.Open();
        ADD_FAILURE() << "opened a lookup without its table";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "The lookup ShiftCodeLookupSDS reads the table SHIFT_CODE, which this database does not have.");
    }
    // The failed Open leaves the lookup closed, so the same object can simply be opened again once
    // the table exists.
    EXPECT_FALSE(shifts.Active());
    Exec("create table SHIFT_CODE (SHIFT_CODE varchar(35) not null primary key, DESCRIPTION varchar(50))");
    // Z goes in before A, so rows returned in insertion order would fail the check on the first
    // one.
    Exec("insert into SHIFT_CODE values ('Z', 'Night')");
    Exec("insert into SHIFT_CODE values ('A', 'Day')");
    shifts.Open();
    ASSERT_EQ(shifts.RecordCount(), 2);
    EXPECT_EQ(shifts.FieldByName("SHIFT_CODE")->AsString(), "A") << "ordered by the code";
}

TEST_F(LookupModule, TheStatusLookupReadsTheStatusesInCodeOrder) {
    TLookupDataSet& status = lookup_->Lookup("StatusLookupSDS");
    Exec("insert into MEMBER_STATUS_CODE (MEMBER_STATUS_CODE, DESCRIPTION) values ('Z', 'New')");
    Exec("insert into MEMBER_STATUS_CODE (MEMBER_STATUS_CODE, DESCRIPTION) values ('A', 'Active')");
    status.Open();
    ASSERT_EQ(status.RecordCount(), 2);
    EXPECT_EQ(status.FieldByName("MEMBER_STATUS_CODE")->AsString(), "A") << "ordered by the code";
}

TEST_F(LookupModule, ThePaymentTypeGroupIsFoundByItsCode) {
    Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION, GROUP_CODE) values ('CHK', 'Check', 'BANK')");
    // A known code gives its GROUP_CODE; a code with no row gives an empty string instead of an
    // exception.
    EXPECT_EQ(lookup_->GetPayTypeGroup("CHK"), "BANK");
    EXPECT_EQ(lookup_->GetPayTypeGroup("NONE"), "");
}

TEST_F(LookupModule, AnAttorneyWithoutAMiddleInitialShowsTwoBlanks) {
    // Each string is the values list of one row. Rows 1 and 2 have the type UA and row 3 has A, so
    // the lookup must leave out Cy Ross.
    for (const char* row : {"1, 'UA', 'Ann', '', 'Lee'", "2, 'UA', 'Bo', 'K', 'Park'", "3, 'A', 'Cy', 'M', 'Ross'"})
        Exec(QStringLiteral("insert into DIRECTORY (DIRECTORY_TABLE_ID, DIRECTORY_TYPE_CODE, FIRST_NAME, MI, LAST_NAME) values (%1)")
                 .arg(QString::fromLatin1(row)));
    TLookupDataSet& attorneys = lookup_->Lookup("UnionAttnyLookupSDS");
    attorneys.Open();
    ASSERT_EQ(attorneys.RecordCount(), 2) << "only union attorneys";
    // Both separating blanks stay when the initial is empty: Ann, nothing, Lee gives two blanks in
    // a row, while Bo, K, Park gives Bo K Park.
    EXPECT_EQ(attorneys.FieldByName("FullName")->AsString(), "Ann  Lee");
    attorneys.Next();
    EXPECT_EQ(attorneys.FieldByName("FullName")->AsString(), "Bo K Park");
}

TEST_F(LookupModule, JobClassesAreTheActiveOnesWithTheirCurrentRate) {
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, INACTIVE_CLASS) values ('JW', 'F')");
    // AP leaves INACTIVE_CLASS null, which has to count as active just like 'F'; only the 'T' of
    // OLD takes a class off the list.
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE) values ('AP')");
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, INACTIVE_CLASS) values ('OLD', 'T')");
    // JW has three rates: 40 from 2020, 42.5 from 2021 and 99 from 2999. The current one is the
    // latest whose date has come, so 42.5 wins; the highest date alone would give 99.
    Exec("insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values ('JW', '2020-01-01', 40)");
    Exec("insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values ('JW', '2021-01-01', 42.5)");
    Exec("insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values ('JW', '2999-01-01', 99)");
    TLookupDataSet& classes = lookup_->Lookup("JobClassLookupSDS");
    classes.Open();
    ASSERT_EQ(classes.RecordCount(), 2);
    EXPECT_EQ(classes.FieldByName("JOB_CLASS_CODE")->AsString(), "AP");
    // AP has no rate row at all. It must still be listed, with a null rate, rather than drop out
    // for lack of one.
    EXPECT_TRUE(classes.FieldByName("RATE")->IsNull());
    classes.Next();
    EXPECT_EQ(classes.FieldByName("RATE")->AsCurrency(), *TMoney::Parse(u"42.5"));
}

TEST_F(LookupModule, WorksitesFollowTheChosenEmployer) {
    Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme')");
    Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('BOLT', 'Bolt')");
    Exec("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE) values ('ACME', 'NORTH')");
    Exec("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE) values ('BOLT', 'EAST')");
    Exec("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE) values ('BOLT', 'WEST')");
    // The buildings of a worksite have no table yet: moving in the worksites says so.
    TLookupDataSet& employers = lookup_->Lookup("EmployerMasterLookupSDS");
    // Opening the employers also opens what hangs below them, so the missing table two levels down
    // already surfaces here.
    EXPECT_THROW(employers.Open(), EDatabaseError);
    Exec("create table BUILDING (EMPLOYER_CODE varchar(35) not null, WORKSITE_CODE varchar(35) not null, "
         "BUILDING_CODE varchar(35) not null, primary key (EMPLOYER_CODE, WORKSITE_CODE, BUILDING_CODE))");
    Exec("insert into BUILDING values ('BOLT', 'EAST', 'B1')");
    // Closing first makes the second Open start afresh, whatever state the failed one left behind.
    employers.Close();
    employers.Open();
    TLookupDataSet& worksites = lookup_->Lookup("WorksiteDetailSDS");
    // The test never opens the worksites itself; opening the employers does it. ACME is the first
    // employer and has only NORTH.
    EXPECT_EQ(worksites.RecordCount(), 1);
    EXPECT_EQ(worksites.FieldByName("WORKSITE_CODE")->AsString(), "NORTH");
    // Moving to BOLT swaps the detail rows to EAST and WEST. EAST is then the current worksite,
    // and the buildings follow it in turn to the single B1.
    employers.Next();
    EXPECT_EQ(worksites.RecordCount(), 2);
    EXPECT_EQ(worksites.FieldByName("WORKSITE_CODE")->AsString(), "EAST");
    EXPECT_EQ(lookup_->Lookup("BuildingDetailSDS").RecordCount(), 1);
}

TEST_F(LookupModule, RefreshingRereadsOnlyTheOpenLookups) {
    lookup_->RefreshOpenTables();  // none open: nothing happens, and no missing table is noticed
    TLookupDataSet& states = lookup_->Lookup("StateLookupSDS");
    states.Open();
    const int before = states.RecordCount();
    Exec("insert into STATE (STATE_CODE) values ('ZZ')");
    // An open lookup keeps the rows it has read, so the new state shows up only after the refresh.
    EXPECT_EQ(states.RecordCount(), before);
    lookup_->RefreshOpenTables();
    EXPECT_TRUE(states.Active());
    EXPECT_EQ(states.RecordCount(), before + 1);
    EXPECT_FALSE(lookup_->Lookup("PayTypeLookupSDS").Active());
}

}  // namespace
