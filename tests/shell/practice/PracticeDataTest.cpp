// The practice and standard data: the statement-file loader, the fill of an empty practice database,
// the date shift that keeps month ends, the procedures behind them, and the spare-field captions.
#include "shell/practice/PracticeData.h"

#include "shell/officers/OfficerValidation.h"

#include "support/shell/ShellFixture.h"

#include "framework/periods/Periods.h"

#include <QFile>

namespace {

// The tests here share one database per fixture and check results by direct queries. A test that
// expects a dialog pushes its answer beforehand and reads the text back from TDialogTestHook
// afterwards.
class PracticeData : public ShellFixture {
protected:
    // Writes the text as UTF-8 into the test database's folder, replacing a file of the same name.
    // The QFile goes out of scope on return, which flushes and closes it, so the loader finds the
    // whole text. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    QString WriteFile(const QString& name, const QString& text) {
        const QString path = db_->Folder() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return path;
    }
    // Goes through toDateTime so that DATE and TIMESTAMP columns compare alike with a QDate; the
    // time of day is dropped.
    QDate DateOf(const QString& sql) { return Scalar(sql).toDateTime().date(); }
};

// The file holds four statements: a new employer spread over three lines, a key that is already
// there, an unknown column and a category. No terminator separates them, so the loader has to find
// where a statement ends by itself. Two rows go in, one failure is logged, and the duplicate key
// counts as neither.
TEST_F(PracticeData, TheLoaderRunsMultiLineStatementsIgnoresRowsThatAreThereAndLogsOtherFailures) {
    Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('OLD', 'Already here')");
    const QString path = WriteFile(QString::fromLatin1(kSampleDataFileName),
                                   "INSERT INTO EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME)\n"
                                   "  VALUES ('NEW',\n"
                                   "  'Two lines')\n"
                                   "INSERT INTO EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) VALUES ('OLD', 'Again')\n"
                                   "INSERT INTO EMPLOYER (NO_SUCH_COLUMN) VALUES ('x')\n"
                                   "INSERT INTO CATEGORY_CODE (CATEGORY_CODE, DESCRIPTION) VALUES ('C1', 'One')\n");
    // Without a second argument the loader shows its closing message in a dialog, which needs this
    // answer; the calls that pass false push none.
    TDialogTestHook::Push(mrOk);
    const TInsertCounts counts = TPracticeData(Station()).InsertDataFromFile(path);
    EXPECT_EQ(counts.inserts, 2);
    EXPECT_EQ(counts.errors, 1) << "the key violation is no error";
    EXPECT_EQ(counts.message, "Sample Data creation complete. 2 inserts, 1 errors.");
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, counts.message);

    EXPECT_EQ(Scalar("select EMPLOYER_NAME from EMPLOYER where EMPLOYER_CODE = 'NEW'").toString(), "Two lines");
    // The row that was there first wins: the duplicate insert is skipped and does not update the
    // name to 'Again'.
    EXPECT_EQ(Scalar("select EMPLOYER_NAME from EMPLOYER where EMPLOYER_CODE = 'OLD'").toString(), "Already here");
    EXPECT_EQ(Count("SAMPLE_DATA_INSERT_ERROR"), 1);
    EXPECT_TRUE(Scalar("select ERR_MSG from SAMPLE_DATA_INSERT_ERROR").toString().contains("NO_SUCH_COLUMN"))
        << Scalar("select list(ERR_MSG, ' | ') from SAMPLE_DATA_INSERT_ERROR").toString().toStdString();
    // Loading the practice file also records the tables it filled, EMPLOYER and CATEGORY_CODE, in
    // SAMPLE_TABLES. The clearing procedure later goes by that list.
    EXPECT_EQ(Count("SAMPLE_TABLES where TABLE_NAME in ('EMPLOYER', 'CATEGORY_CODE')"), 2);
    EXPECT_FALSE(Db().InTransaction());
}

// With 0 inserts and 0 errors the message ends after "complete." instead of giving counts. The
// wording follows the file: this one reports "Standard Data", the practice file "Sample Data".
TEST_F(PracticeData, AFileOfRowsThatAreAllThereReportsNoCounts) {
    Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('OLD', 'Already here')");
    const QString path = WriteFile(QString::fromLatin1(kStandardDataFileName),
                                   "INSERT INTO EMPLOYER (EMPLOYER_CODE) VALUES ('OLD')\n");
    const TInsertCounts counts = TPracticeData(Station()).InsertDataFromFile(path, false);
    EXPECT_EQ(counts.message, "Standard Data creation complete.");
    EXPECT_EQ(Count("SAMPLE_TABLES"), 0) << "only the practice file registers its tables";
}

TEST_F(PracticeData, AMissingFileRaisesAndChangesNothing) {
    EXPECT_ANY_THROW(TPracticeData(Station()).InsertDataFromFile(db_->Folder() + "/nothing.txt", false));
}

// Runs the fill on the data files as shipped, so a change to the schema or to those files that no
// longer fit together shows up here, with the first logged error as the failure text.
TEST_F(PracticeData, TheShippedPracticeDataFillsAnEmptyDatabaseWithoutErrors) {
    TPracticeData practice(Station());
    EXPECT_TRUE(practice.DatabaseIsEmpty());
    const TInsertCounts counts = practice.FillPracticeDatabase();
    EXPECT_EQ(counts.errors, 0) << Scalar("select first 1 ERR_MSG from SAMPLE_DATA_INSERT_ERROR").toString().toStdString();
    EXPECT_GE(Count("MEMBER"), 10);
    EXPECT_EQ(Count("OFFICE where IO_REQUIRED = 'T'"), 6);
    EXPECT_GE(Count("STATE"), 1) << "the standard data comes with it";
    EXPECT_EQ(Count("STANDARD_DATA_INSERT_ERROR"), 0);
    EXPECT_FALSE(practice.DatabaseIsEmpty());

    // A second fill starts over: the old rows go, the new ones come, and the staff user stays.
    Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME) values (999, 'EXTRA')");
    // Taken between the two fills, so the comparison below shows that the second fill neither
    // removes the staff rows nor adds to them.
    const int staff = Count("STAFF");
    EXPECT_EQ(practice.FillPracticeDatabase().errors, 0);
    EXPECT_EQ(Count("MEMBER where MEMBER_TABLE_ID = 999"), 0);
    EXPECT_EQ(Count("STAFF"), staff);
    EXPECT_EQ(Scalar("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = 'FirstOpenPeriod'").toString(),
              "06/30/2024")
        << "the period options went with the old data, so the new data's period is the file's";
}

// The fill leaves FirstOpenPeriod at the file's own month, 06/30/2024, and UpdateSampleDates then
// moves the data up to the real clock. The officer check at the end depends on that move, because
// eligibility is judged on the shifted membership and payment dates.
TEST_F(PracticeData, FreshPracticeDataMovedToTodayHasCurrentMembersAndOfficersInGoodStanding) {
    TPracticeData practice(Station());
    practice.FillPracticeDatabase();
    // Read once, so that the shift and the expected values use the same day even if the run passes
    // midnight.
    const QDate today = QDate::currentDate();
    TDialogTestHook::Push(mrOk);
    practice.UpdateSampleDates(true, today);
    EXPECT_EQ(Scalar("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = 'FirstOpenPeriod'").toString(),
              LastDayOfMonth(today.addMonths(-1)).toString("MM/dd/yyyy"))
        << "the first open period is the month before this one";
    EXPECT_EQ(Scalar("select max(PAID_THRU_DATE) from MEMBER_PAYMENT_DATE").toDateTime().date(), LastDayOfMonth(today.addMonths(-1)));
    // The practice officers are eligible, so a practice start shows no officer message.
    TOfficerValidation officers(Station());
    // Stands in for the lookup of the open per capita period and answers with a null date, so the
    // check runs without one.
    officers.OpenPerCapitaPeriod = [] { return QDate(); };
    EXPECT_TRUE(officers.ValidateOfficerInfo(false)) << Scalar("select list(PROBLEM, ' | ') from OFFICER_PROBLEM").toString().toStdString();
}

// The shift brings the first open period to the month before today: from January 2025 to February
// 2026 is 13 months. The rows below are chosen so that month ends, short months and ordinary days
// each meet that shift.
TEST_F(PracticeData, ADateShiftOfThirteenMonthsKeepsMonthEnds) {
    const QDate today(2026, 3, 10);
    // UPDATE OR INSERT with MATCHING replaces the option's row if the new database already has one
    // and adds it otherwise, so the start month is January 2025 in both cases.
    Exec("update or insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('FirstOpenPeriod', '01/31/2025') "
         "matching (OPTION_CODE)");
    // These rows are inserted by hand, so the tables are registered here as the loader would have
    // done it.
    for (const char* table : {"CHARGE", "MEMBER", "MEMBER_TRANSACTION", "MEMBER_PAYMENT_DATE"})
        Exec("insert into SAMPLE_TABLES (TABLE_NAME) values (?)", {QString::fromLatin1(table)});
    Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, BIRTHDATE, INITIATION_DATE) values (1, 'A', '1970-01-31', "
         "'2024-11-15')");
    Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_PERIOD, PAID_THRU_DATE) "
         "values (1, 1, 'D', '2025-01-31', '2025-02-28', '2025-02-28')");
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE, CREATE_DATE) "
         "values (1, 1, '2025-01-20', '2025-01-20')");
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
         "values (1, 'D', '2024-11-30', '2025-02-28')");

    TPracticeData practice(Station());
    EXPECT_EQ(practice.SampleDateShift(today), 13);
    TDialogTestHook::Push(mrOk);
    practice.UpdateSampleDates(true, today);

    // 2025-02-28 plus 13 months is 2026-03-28 by plain arithmetic. As a period's last day it has
    // to become the 31st, or it would no longer match a monthly period.
    EXPECT_EQ(DateOf("select CHARGE_PERIOD from CHARGE"), QDate(2026, 3, 31)) << "a period stays a month end";
    // 2025-01-31 plus 13 months would be 31 February, so the day falls back to the 28th.
    EXPECT_EQ(DateOf("select CHARGE_DATE from CHARGE"), QDate(2026, 2, 28)) << "a plain date is clamped";
    EXPECT_EQ(DateOf("select INITIATION_DATE from MEMBER"), QDate(2025, 12, 15));
    EXPECT_EQ(DateOf("select TRANSACTION_DATE from MEMBER_TRANSACTION"), QDate(2026, 2, 20));
    // The creation date is set to today and not shifted; 13 months on from 2025-01-20 would have
    // been 2026-02-20.
    EXPECT_EQ(DateOf("select CREATE_DATE from MEMBER_TRANSACTION"), today);
    // A month end moving from a 30-day month to a 31-day one: 2024-11-30 gives 2025-12-31, not the
    // 30th.
    EXPECT_EQ(DateOf("select PAID_THRU_DATE from MEMBER_PAYMENT_DATE"), QDate(2025, 12, 31));
    EXPECT_EQ(DateOf("select CHARGE_THRU_DATE from MEMBER_PAYMENT_DATE"), QDate(2026, 3, 31));
    // The three period options end on the same month, 01/31/2025 plus 13 months, so just one
    // period is open afterwards. The codes are compared in upper case because a stored code may
    // differ in case.
    for (const char* option : {"FirstOpenPeriod", "DefaultPeriod", "LastOpenPeriod"})
        EXPECT_EQ(Scalar("select OPTION_VALUE from OPTION_VALUE where UPPER(OPTION_CODE) = UPPER(?)",
                         {QString::fromLatin1(option)})
                      .toString(),
                  "02/28/2026")
            << option;
    EXPECT_EQ(TDialogTestHook::Shown().back().text,
              "Date update complete. Data is now consistent with the current calendar month.");
    EXPECT_FALSE(Db().InTransaction());
}

// The first argument says whether the program runs in practice mode. With false the exception has
// to come before any update, so the registered MEMBER row keeps its date.
TEST_F(PracticeData, TheDateShiftRefusesOutsidePracticeModeAndMovesNothing) {
    Exec("insert into SAMPLE_TABLES (TABLE_NAME) values ('MEMBER')");
    Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, INITIATION_DATE) values (1, 'A', '2024-11-15')");
    EXPECT_THROW(TPracticeData(Station()).UpdateSampleDates(false, QDate(2026, 3, 10)), EPracticeModeOnly);
    EXPECT_EQ(DateOf("select INITIATION_DATE from MEMBER"), QDate(2024, 11, 15));
}

// Compares two ways of adding months. F_ADD_MONTH keeps the day number and only cuts it to the
// length of the target month; TVN_ADD_MONTH also turns a month end into a month end.
TEST_F(PracticeData, TheMonthProceduresMoveDatesAndKeepMonthEnds) {
    struct Case {
        const char* date;
        int months;
        QDate plain;     // F_ADD_MONTH
        QDate keepEnds;  // TVN_ADD_MONTH
    };
    // The two results differ only where a month end moves into a longer month: 2024-02-29 plus 1
    // gives 03-29 against 03-31, and 2024-06-30 plus 2 gives 08-30 against 08-31. Into a shorter
    // month, as from 04-30 back 2 to 02-29, cutting the day already lands on the month end.
    const Case cases[] = {
        {"2024-01-15", 13, QDate(2025, 2, 15), QDate(2025, 2, 15)},
        {"2024-01-31", 1, QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"2024-02-29", 1, QDate(2024, 3, 29), QDate(2024, 3, 31)},
        {"2024-04-30", -2, QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"2023-11-30", 3, QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"2024-06-30", 2, QDate(2024, 8, 30), QDate(2024, 8, 31)},
    };
    for (const Case& c : cases) {
        const QVariant date = QDate::fromString(QString::fromLatin1(c.date), Qt::ISODate);
        // The cast gives the parameter its type, which a bare question mark in a select list does
        // not have. RDB$DATABASE serves as Firebird's one-row table.
        EXPECT_EQ(Scalar("select F_ADD_MONTH(cast(? as date), ?) from RDB$DATABASE", {date, c.months}).toDateTime().date(),
                  c.plain)
            << c.date << " + " << c.months;
        // TVN_ADD_MONTH is a selectable procedure, so it is read from the FROM clause, unlike the
        // function above.
        EXPECT_EQ(Scalar("select OUTDATE from TVN_ADD_MONTH(cast(? as date), ?)", {date, c.months}).toDateTime().date(),
                  c.keepEnds)
            << c.date << " + " << c.months;
    }
    // A null date goes in and no date comes out, without an error.
    EXPECT_FALSE(Scalar("select OUTDATE from TVN_ADD_MONTH(NULL, 1)").isValid());
}

// Loaded rows bring their own keys and leave the generators behind. UPDATE_GENERATOR_VALUES raises
// each generator to its table's highest key, so the next key drawn after 40 is free.
TEST_F(PracticeData, TheGeneratorsMovePastTheLoadedKeys) {
    Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME) values (40, 'A')");
    Exec("insert into MEMBER_OFFICE (MEMBER_OFFICE_TABLE_ID, MEMBER_TABLE_ID) values (7, 40)");
    Exec("EXECUTE PROCEDURE UPDATE_GENERATOR_VALUES");
    // gen_id with a step of 0 reads the generator without moving it.
    EXPECT_EQ(Scalar("select gen_id(MEMBER_TABLE_ID, 0) from RDB$DATABASE").toInt(), 40);
    EXPECT_EQ(Scalar("select gen_id(MEMBER_OFFICE_TABLE_ID, 0) from RDB$DATABASE").toInt(), 7);
    // Moves the generator from 40 to 140, well past the highest stored key, so the second run has
    // a chance to pull it back.
    Scalar("select gen_id(MEMBER_TABLE_ID, 100) from RDB$DATABASE");
    Exec("EXECUTE PROCEDURE UPDATE_GENERATOR_VALUES");
    EXPECT_EQ(Scalar("select gen_id(MEMBER_TABLE_ID, 0) from RDB$DATABASE").toInt(), 140) << "never moved back";
}

// Contrasts two clearings. Called directly, CLEAR_ALL_TABLES('T') empties the tables listed in
// SAMPLE_TABLES, here MEMBER alone. TPracticeData::ClearAllTables also empties EMPLOYER, which is
// not listed, and leaves no ANNIHILATE row behind, so a later direct call is limited to the list
// again.
TEST_F(PracticeData, ClearingWithoutTheMarkerEmptiesOnlyThePracticeTables) {
    Exec("insert into SAMPLE_TABLES (TABLE_NAME) values ('MEMBER')");
    Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME) values (1, 'A')");
    Exec("insert into EMPLOYER (EMPLOYER_CODE) values ('E')");
    Exec("EXECUTE PROCEDURE CLEAR_ALL_TABLES('T')");
    EXPECT_EQ(Count("MEMBER"), 0);
    EXPECT_EQ(Count("EMPLOYER"), 1);
    Exec("insert into CITY_STATE_ZIP (ZIP, CITY) values ('45402', 'DAYTON')");
    TPracticeData(Station()).ClearAllTables();
    EXPECT_EQ(Count("EMPLOYER"), 0);
    EXPECT_EQ(Count("CITY_STATE_ZIP"), 1) << "address reference data is no office data";
    EXPECT_EQ(Count("STANDARD_TABLES where TABLE_NAME = 'ANNIHILATE'"), 0) << "the marker allows one clearing";
}

TEST_F(PracticeData, ASpareFieldCaptionIsWrittenWithItsTextIntact) {
    Exec("ALTER TABLE MEMBER_CUSTOM ADD SPARE_1 VARCHAR(20)");
    Exec("ALTER TABLE MEMBER_CUSTOM ADD SPARE_2 VARCHAR(20)");
    TPracticeData practice(Station());
    EXPECT_EQ(practice.GetCustomFieldDescription("MEMBER_CUSTOM", "SPARE_1"), "SPARE_1") << "no caption yet";
    // The apostrophe is the point of this caption: the text becomes a quoted literal in the
    // statement, where the quote must be doubled to arrive as typed.
    practice.SetCustomFieldDescription("MEMBER_CUSTOM", "SPARE_1", "Spouse's name");
    // Table and column are found whatever their case.
    EXPECT_EQ(practice.GetCustomFieldDescription("member_custom", "spare_1"), "Spouse's name");
    // DDL takes no parameters for names, so a column name becomes part of the statement's text.
    // One that is not a plain identifier has to be refused.
    EXPECT_ANY_THROW(practice.SetCustomFieldDescription("MEMBER_CUSTOM", "SPARE_1 IS 'x'; --", "y"));

    // Positions here count from 1 over the whole table, while RDB$FIELD_POSITION counts from 0, so
    // position 2 is stored as 1. SPARE_2 thereby moves ahead of SPARE_1.
    practice.SetCustomFieldPosition("MEMBER_CUSTOM", "SPARE_2", 2);
    EXPECT_EQ(Scalar("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'MEMBER_CUSTOM' "
                     "and RDB$FIELD_POSITION = 1")
                  .toString(),
              "SPARE_2");
    EXPECT_FALSE(Db().InTransaction());
}

}  // namespace

#include "shell/practice/SpareFields.h"

namespace {

// Adds seven spare columns to MEMBER_CUSTOM, one for each kind of control the plan can choose.
// Their order matters: the tests address the plans by index, from SHIRT at 0 to NOTE at 6.
class SpareFields : public ShellFixture {
protected:
    // The base set-up has to come first, since the ALTER statements need its database.
    void SetUp() override {
        ShellFixture::SetUp();
        for (const char* column : {"SHIRT VARCHAR(10)", "ON_CALL PSEUDO_LOG", "HIRED DATE", "KIDS INTEGER", "BOND NUMERIC(15,2)",
                                   "RATIO DOUBLE PRECISION", "NOTE VARCHAR(20)"})
            Exec(QStringLiteral("ALTER TABLE MEMBER_CUSTOM ADD ") + QLatin1String(column));
        // The column comment carries the caption and the choices: after the DRP: prefix the first
        // item, "Shirt size", is the label, and S, M and L fill the list. The other columns have
        // no comment, so they are labelled with their column names.
        Exec("COMMENT ON COLUMN MEMBER_CUSTOM.SHIRT IS 'DRP:Shirt size,S,M,L'");
    }
};

TEST_F(SpareFields, ThePlanGivesEachColumnItsBoxLabelAndControl) {
    const auto plans = TSpareFields(Station()).Plan("MEMBER_CUSTOM", 3);
    // ASSERT, not EXPECT: the lines below index up to plans[6], which must not be reached with
    // fewer plans.
    ASSERT_EQ(plans.size(), 7u);
    EXPECT_EQ(plans[0].caption, "Shirt size");
    EXPECT_EQ(plans[0].kind, TSpareControlKind::DropDownList);
    EXPECT_EQ(plans[0].items, (QStringList{"S", "M", "L"}));
    EXPECT_EQ(plans[0].labelName, "MEMBER_CUSTOMLabel1");
    EXPECT_EQ(plans[1].kind, TSpareControlKind::YesNoList);
    // What the yes/no list stores, as opposed to what it displays: the database's T and F.
    EXPECT_EQ(plans[1].values, (QStringList{"T", "F"}));
    EXPECT_EQ(plans[2].kind, TSpareControlKind::DateTimePicker);
    EXPECT_EQ(plans[3].kind, TSpareControlKind::SpinEdit);
    EXPECT_EQ(plans[4].kind, TSpareControlKind::CurrencyEdit);
    EXPECT_EQ(plans[5].kind, TSpareControlKind::NumberEdit);
    EXPECT_EQ(plans[6].kind, TSpareControlKind::Edit);
    EXPECT_EQ(plans[6].caption, "NOTE");
    // Three to a box: the first box starts at 23, the next ones at 24, 48 pixels a field.
    EXPECT_EQ((std::vector<int>{plans[0].groupBox, plans[2].groupBox, plans[3].groupBox, plans[6].groupBox}),
              (std::vector<int>{0, 0, 1, 2}));
    // In the first box the second field's label is at 23 + 48 = 71, and a control sits 17 pixels
    // under its label, 23 + 17 = 40. plans[3] opens the second box and so starts at 24.
    EXPECT_EQ(plans[0].labelTop, 23);
    EXPECT_EQ(plans[0].controlTop, 40);
    EXPECT_EQ(plans[1].labelTop, 71);
    EXPECT_EQ(plans[3].labelTop, 24);
    // With one field to a box, the seventh column lands in box 6, counted from 0.
    EXPECT_EQ(TSpareFields(Station()).Plan("MEMBER_CUSTOM", 1).back().groupBox, 6) << "seven boxes at most";
}

// The steps list records the order of events: the switch to the administrator's login comes before
// the prompt, and the switch back after the change.
TEST_F(SpareFields, ThePositionPromptShowsTheCurrentPositionAndMovesTheColumnAsTheAdministrator) {
    TSpareFields spare(Station());
    QStringList steps;
    spare.UserIsSysdba = [] { return false; };
    // The comma operator logs the step and then returns true, meaning that the switch succeeded.
    spare.SwitchToSysdba = [&] { return steps << "to SYSDBA", true; };
    spare.SwitchBack = [&] { steps << "back"; };
    // Answers the input prompt with 3 after noting the value it was opened with, and closes any
    // other dialog with OK. The noted value is the "1" in the expected steps: SHIRT is the first
    // spare column.
    TDialogTestHook::SetHandler([&](const TDialogRequest& request) -> std::optional<TDialogAnswer> {
        if (request.kind == TDialogKind::Input) {
            steps << request.value;
            return TDialogAnswer{mrOk, "3"};
        }
        return TDialogAnswer{mrOk, {}};
    });
    EXPECT_TRUE(spare.ChangeSparePosition("MEMBER_CUSTOM", "SHIRT"));
    EXPECT_EQ(steps, (QStringList{"to SYSDBA", "1", "back"}));
    // Spare positions leave out the key column, so 3 is stored as 3 in the 0-based field position.
    // SetCustomFieldPosition counts the key too, and there 2 is stored as 1.
    EXPECT_EQ(Scalar("select RDB$FIELD_POSITION from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'MEMBER_CUSTOM' "
                     "and RDB$FIELD_NAME = 'SHIRT'")
                  .toInt(),
              3)
        << "spare position 3 is the table's fourth column (0-based 3) behind the key";
}

// Takes one object through three attempts: the switch fails, the change fails after the switch,
// and both succeed. The counter shows that SwitchBack runs once for each switch that succeeded,
// and not otherwise.
TEST_F(SpareFields, TheSwitchBackFollowsAFailingChangeAndNothingRunsWithoutTheSwitch) {
    TSpareFields spare(Station());
    int back = 0;
    bool switched = false;
    spare.UserIsSysdba = [] { return false; };
    // Captures the variable by reference, so setting it to true further down makes the same
    // callback succeed.
    spare.SwitchToSysdba = [&] { return switched; };
    spare.SwitchBack = [&] { ++back; };
    EXPECT_FALSE(spare.ChangeSpareDisplayName("MEMBER_CUSTOM", "NOTE")) << "the switch failed: nothing happens";
    EXPECT_EQ(back, 0);
    switched = true;
    TDialogTestHook::SetHandler([](const TDialogRequest& request) -> std::optional<TDialogAnswer> {
        if (request.kind == TDialogKind::Input)
            return TDialogAnswer{mrOk, "Line\nbreak"};  // refused by the literal rule
        return TDialogAnswer{mrOk, {}};
    });
    EXPECT_ANY_THROW(spare.ChangeSpareDisplayName("MEMBER_CUSTOM", "NOTE"));
    EXPECT_EQ(back, 1) << "back to the user's login after the error";

    TDialogTestHook::SetHandler([](const TDialogRequest& request) -> std::optional<TDialogAnswer> {
        if (request.kind == TDialogKind::Input)
            return TDialogAnswer{mrOk, "Dad's union"};
        return TDialogAnswer{mrOk, {}};
    });
    EXPECT_TRUE(spare.ChangeSpareDisplayName("MEMBER_CUSTOM", "NOTE"));
    // Two successful switches, two returns; the first attempt added none.
    EXPECT_EQ(back, 2);
    // Read through a separate TPracticeData, so the caption comes from the database and not from
    // the object that wrote it.
    EXPECT_EQ(TPracticeData(Station()).GetCustomFieldDescription("MEMBER_CUSTOM", "NOTE"), "Dad's union");
}

}  // namespace
