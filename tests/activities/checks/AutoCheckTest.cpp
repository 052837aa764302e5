// Automatic checks without a window: preparing and posting a batch from a definition, and exporting
// the checks to the interchange file (against a golden file) with exactly the written checks marked.
#include "activities/checks/AutoCheckCreation.h"
#include "support/TestPaths.h"
#include "activities/checks/AutoCheckSchedule.h"
#include "activities/checks/AutoCheckScreens.h"
#include "activities/checks/CheckEdits.h"
#include "activities/checks/CheckInterchangeExport.h"
#include "activities/checks/PreparedChecksReport.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/ModalDialogDriver.h"
#include "support/NoBDEFixture.h"
#include "support/SecondAttachment.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace activities::test {

namespace {

// Stands in for the person and the message boxes. It keeps the texts apart by kind, so a test can
// check both the wording and that nothing was asked; setting ConfirmOK to false plays a person who
// declines.
struct RecordingCheckHost : IAutoCheckHost {
    bool ConfirmOK = true;
    QStringList Confirms, Informations, Errors;
    bool Confirm(const QString& text) override {
        Confirms << text;
        return ConfirmOK;
    }
    void ShowInformation(const QString& text) override { Informations << text; }
    void ShowError(const QString& text) override { Errors << text; }
};

// A file that cannot be opened reads as empty.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Gives each test two members and the definition STIPEND, which pays both of them 25. Smith has
// all address fields filled, while Brown lacks a street line, middle initial and suffix.
class AutoCheckFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME, MI, NAME_SUFFIX, "
                                 "ADDRESS_1, ADDRESS_2, CITY, STATE, ZIP, PLUS_4, INACTIVE_RECORD) values (1, 'M1', 'Smith', "
                                 "'John', 'Q', 'Jr', '12 Main St', 'Apt 3', 'Springfield', 'IL', '62701', '1234', 'F')"));
        db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME, ADDRESS_2, CITY, "
                                 "STATE, ZIP, INACTIVE_RECORD) values (2, 'M2', 'Brown', ?, 'PO Box 9', 'Dover', 'DE', "
                                 "'19901', 'F')"),
                  {QStringLiteral("Zo\u00eb")});
        Define("STIPEND", "F", "select MEMBER_TABLE_ID from MEMBER where MEMBER_TABLE_ID in (1, 2)");
    }
    // Adds a definition with the fixed amount 25. Type "F" uses that amount, while "D" takes it
    // from the query column named in field. With useMember "F" the address comes from the query
    // too, instead of from the member.
    void Define(const char* code, const char* type, const char* query, const char* field = "", const char* useMember = "T") {
        db_->Exec(QStringLiteral("insert into AUTO_CHECK (AUTO_CHECK_CODE, DESCRIPTION, CHECK_AMOUNT_TYPE, CHECK_AMOUNT, "
                                 "FIELD_NAME, CHECKING_ACCOUNT, EXPENSE_ACCOUNT, USE_MEMBER_ADDRESS, CHECK_QUERY) values (?, "
                                 "'Committee stipend', ?, 25, ?, 'Checking', 'Committee Stipends', ?, ?)"),
                  {QString::fromLatin1(code), QString::fromLatin1(type), QString::fromLatin1(field),
                   QString::fromLatin1(useMember), QString::fromLatin1(query)});
    }
    // Only sets up the batch. Prepare reads the definition, so a faulty one is not noticed here.
    // The batch reports to the fixture's host, where the tests read the messages.
    std::unique_ptr<TAutoCheckCreation> Make(const char* code = "STIPEND") {
        auto batch = std::make_unique<TAutoCheckCreation>(*database_, host);
        batch->Code = QString::fromLatin1(code);
        batch->BatchDate = QDateTime(QDate(2024, 3, 1), QTime());
        batch->CheckDate = QDateTime(QDate(2024, 3, 15), QTime());
        return batch;
    }
    // The end date counts as a whole day. The type and the exported checks are left at their
    // defaults: checks of any type, and only those not yet exported.
    static TCheckSelection March() {
        TCheckSelection s;
        s.Start = QDate(2024, 3, 1);
        s.End = QDate(2024, 3, 31);
        return s;
    }
    // The text goes into the statement as it is, so it has to be a complete SQL condition; the
    // default one counts all rows.
    int Count(const char* where = "1 = 1") {
        return Scalar(QStringLiteral("select count(*) from MEMBER_CHECK where ") + QString::fromLatin1(where)).toInt();
    }
    RecordingCheckHost host;
    QTemporaryDir folder;
};

TEST_F(AutoCheckFixture, TwoPreparesGiveTwiceTheRowsAndPostWritesThemAll) {
    auto batch = Make();
    ASSERT_TRUE(batch->Prepare());
    EXPECT_EQ(host.Confirms.last(), QStringLiteral("You are about to create 2 check records. Continue?"));
    EXPECT_EQ(batch->State(), TAutoCheckCreation::csPrepared);
    // A second Prepare adds to the pending rows instead of replacing them, and the question
    // changes to warn about that. It names only the 2 new checks, while the later question of Post
    // names all 4.
    ASSERT_TRUE(batch->Prepare());
    EXPECT_EQ(host.Confirms.last(),
              QStringLiteral("Prepared check transactions have not been posted.\r\r Prepare 2 additional checks?"));
    ASSERT_EQ(batch->Pending().size(), 4u);
    EXPECT_EQ(Count(), 0) << "prepared checks stay out of the database until posted";

    // The query has no order, so either member may come first; the first two rows are those of the
    // first Prepare. The reference points into the pending list, which Post empties, so it is used
    // only before that.
    const TMemberCheck& smith = batch->Pending()[0].MemberTableID == 1 ? batch->Pending()[0] : batch->Pending()[1];
    EXPECT_EQ(smith.LastName, QStringLiteral("Smith"));
    EXPECT_EQ(smith.NameSuffix, QStringLiteral("Jr"));
    EXPECT_EQ(smith.Address1, QStringLiteral("12 Main St"));
    EXPECT_EQ(smith.Plus4, QStringLiteral("1234"));
    EXPECT_EQ(smith.CheckAmount, TMoney::FromUnits(25));
    EXPECT_EQ(smith.CheckDate.date(), QDate(2024, 3, 15));

    ASSERT_TRUE(batch->Post());
    EXPECT_EQ(host.Confirms.last(), QStringLiteral("You are about to post 4 check records. Continue?"));
    EXPECT_EQ(host.Informations.last(), QStringLiteral("Check records have been posted."));
    EXPECT_EQ(batch->State(), TAutoCheckCreation::csPosted);
    EXPECT_TRUE(batch->Pending().empty());
    // A second connection sees only committed rows, so this shows that Post really ended its
    // transaction. Counting distinct keys also shows that the two checks of one member did not get
    // the same key.
    SecondAttachment other(db_->Path());
    EXPECT_EQ(other.Scalar(QStringLiteral("select count(distinct CHECK_TABLE_ID) from MEMBER_CHECK where "
                                          "AUTO_CHECK_CODE = 'STIPEND' and EXPORTED = 'F'"))
                  .toInt(),
              4);
}

TEST_F(AutoCheckFixture, AmountFromFieldAndAddressFromTheQuery) {
    // The query supplies a pay column, a mail flag and one address line, but no city. That shows
    // in one row what is taken from the query and what is left empty.
    Define("BYFIELD", "D",
           "select MEMBER_TABLE_ID, 12.5 as PAY, 'T' as MAIL, 'Elsewhere 1' as ADDRESS_1 from MEMBER where "
           "MEMBER_TABLE_ID = 1",
           "PAY", "F");
    auto batch = Make("BYFIELD");
    ASSERT_TRUE(batch->Prepare());
    ASSERT_EQ(batch->Pending().size(), 1u);
    const TMemberCheck& c = batch->Pending()[0];
    // The 12.5 of the query arrives as exactly 1250 cents, and the fixed 25 of the definition
    // plays no part.
    EXPECT_EQ(c.CheckAmount, TMoney::FromCents(1250));
    EXPECT_EQ(c.Mail, QStringLiteral("T"));
    EXPECT_EQ(c.Address1, QStringLiteral("Elsewhere 1"));
    EXPECT_EQ(c.City, QString()) << "a column the query lacks leaves the field empty";
    // The query has no name column either, yet the name is filled: USE_MEMBER_ADDRESS governs the
    // address only.
    EXPECT_EQ(c.LastName, QStringLiteral("Smith")) << "the name is always the member's";
}

TEST_F(AutoCheckFixture, FaultyDefinitionsAreRefusedBeforeAnyRow) {
    // Each row breaks one rule: the member key is missing from the query, the amount field is
    // missing from it, or there is no query at all.
    struct TCase {
        const char* type;
        const char* query;
        const char* field;
        const char* message;
    } cases[] = {
        {"F", "select LAST_NAME from MEMBER", "", "The check query should include the Member_Table_ID field."},
        {"D", "select MEMBER_TABLE_ID from MEMBER", "PAY", "Field 'PAY' not found"},
        {"F", "", "", "This item has no query."},
    };
    int n = 0;
    for (const TCase& c : cases) {
        // Each definition gets its own code, BAD1 to BAD3, because all of them stay in the table
        // for the length of the test.
        const QByteArray code = "BAD" + QByteArray::number(++n);
        Define(code.constData(), c.type, c.query, c.field);
        auto batch = Make(code.constData());
        try {
            batch->Prepare();
            ADD_FAILURE() << c.query << " was accepted";
        } catch (const std::exception& e) {
            // Only the start is compared, as the message may go on after the expected text.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromLatin1(c.message))) << e.what();
        }
        // After a refusal the batch is as it was before: no rows, and a state that does not offer
        // anything to post.
        EXPECT_TRUE(batch->Pending().empty());
        EXPECT_EQ(batch->State(), TAutoCheckCreation::csNothing);
    }
    // The definition is checked before the question is put, so nobody is asked to confirm a batch
    // that cannot be made.
    EXPECT_TRUE(host.Confirms.isEmpty());
}

TEST_F(AutoCheckFixture, CancelAddsNothing) {
    auto batch = Make();
    host.ConfirmOK = false;
    // Declining is reported by the return value, in contrast to a faulty definition, which throws.
    EXPECT_FALSE(batch->Prepare());
    EXPECT_TRUE(batch->Pending().empty());
    EXPECT_EQ(batch->State(), TAutoCheckCreation::csNothing);
}

TEST_F(AutoCheckFixture, AFailedPostKeepsThePendingRowsAndWritesNone) {
    // The trigger refuses member 2 only, so the other check can be inserted before the failure and
    // has to be taken back. The terminator is switched to ^ so that the semicolons inside the
    // trigger body do not end the statement early.
    db_->ExecScript(QStringLiteral(
        "create exception E_NO_CHECK 'no check for member 2';\n"
        "set term ^;\n"
        "create trigger T_NO_CHECK for MEMBER_CHECK before insert as begin if (new.MEMBER_TABLE_ID = 2) then "
        "exception E_NO_CHECK; end^\n"
        "set term ;^\n"));
    auto batch = Make();
    ASSERT_TRUE(batch->Prepare());
    // The error is shown through the host and also thrown on to the caller.
    EXPECT_ANY_THROW(batch->Post());
    EXPECT_EQ(host.Errors, QStringList{QStringLiteral("Check records have not been posted.")});
    // Staying prepared with both rows kept means that Post can be tried again without preparing
    // anew.
    EXPECT_EQ(batch->State(), TAutoCheckCreation::csPrepared);
    EXPECT_EQ(batch->Pending().size(), 2u);
    EXPECT_EQ(Count(), 0) << "the batch is written whole or not at all";
}

TEST(CheckInterchange, NameAndAddressLines) {
    // The expected columns are the list name, with the last name first, followed by the four
    // address lines, which begin with the name in reading order.
    struct TCase {
        const char *last, *first, *mi, *suffix, *a1, *a2, *plus4;
        const char *name, *addr1, *addr2, *addr3, *addr4;
    } cases[] = {
        {"Smith", "John", "Q", "Jr", "1 Main", "Apt 3", "1234", "Smith Jr, John Q", "John Q Smith Jr", "1 Main", "Apt 3",
         "Troy NY 12180-1234"},
        {"Smith", "John", "", "", "1 Main", "", "", "Smith, John", "John Smith", "1 Main", "", "Troy NY 12180-"},
        {"Smith", "John", "", "", "", "PO Box 9", "", "Smith, John", "John Smith", "PO Box 9", "Troy NY 12180-", ""},
    };
    for (const TCase& c : cases) {
        TMemberCheck k;
        k.LastName = QString::fromLatin1(c.last);
        k.FirstName = QString::fromLatin1(c.first);
        k.MI = QString::fromLatin1(c.mi);
        k.NameSuffix = QString::fromLatin1(c.suffix);
        k.Address1 = QString::fromLatin1(c.a1);
        k.Address2 = QString::fromLatin1(c.a2);
        k.City = QStringLiteral("Troy");
        k.State = QStringLiteral("NY");
        k.Zip = QStringLiteral("12180");
        k.Plus4 = QString::fromLatin1(c.plus4);
        EXPECT_EQ(CheckName(k), QString::fromLatin1(c.name));
        // Only an empty first street line is closed up. With just 'PO Box 9' in Address2, that
        // moves to the second line and the city to the third, leaving the fourth empty. An empty
        // Address2 instead keeps its place, and the city stays on the fourth line.
        const auto addr = CheckAddress(k);
        EXPECT_EQ(addr[0], QString::fromLatin1(c.addr1));
        EXPECT_EQ(addr[1], QString::fromLatin1(c.addr2));
        EXPECT_EQ(addr[2], QString::fromLatin1(c.addr3));
        EXPECT_EQ(addr[3], QString::fromLatin1(c.addr4));
    }
}

TEST(CheckInterchange, AmountsCarryOnlyTheDecimalsNeeded) {
    // Trailing zeros go, and the point goes with them when nothing follows: 2500 cents give 25 and
    // 1250 give 12.5. Amounts under one unit keep the leading zero, the sign is kept, and large
    // amounts get no thousands separators.
    struct TCase {
        int64_t cents;
        const char* text;
    } cases[] = {{2500, "25"}, {1250, "12.5"}, {-1250, "-12.5"}, {123456789, "1234567.89"}, {1, "0.01"}, {0, "0"}};
    for (const TCase& c : cases)
        EXPECT_EQ(InterchangeAmount(TMoney::FromCents(c.cents)), QString::fromLatin1(c.text));
}

TEST_F(AutoCheckFixture, ExportWritesTheGoldenFileAndMarksTheChecks) {
    auto batch = Make();
    ASSERT_TRUE(batch->Prepare());
    // The memo is part of the golden file and belongs to Smith. It is set on the pending row,
    // since Post is what carries it into the database. The order of the rows is not assumed here
    // either.
    batch->Pending()[batch->Pending()[0].MemberTableID == 1 ? 0 : 1].Notes = QStringLiteral("March meeting");
    ASSERT_TRUE(batch->Post());

    TCheckSelection march = March();
    march.OneType = true;
    march.Code = QStringLiteral("STIPEND");
    // The list is a snapshot, and the export works from it and not from a new query.
    const auto checks = LoadChecks(*database_, march);
    ASSERT_EQ(checks.size(), 2u);
    const QString file = folder.filePath(QStringLiteral("checks.iif"));
    // Returns the number of checks written.
    EXPECT_EQ(ExportChecks(*database_, checks, file), 2);
    EXPECT_EQ(ReadAll(file), ReadAll(TestDataDir() + QStringLiteral("/checks_export.iif")));
    // The folder is looked at as a whole, so a leftover under any other name would show as well.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("checks.iif")})
        << "no temporary file is left beside it";
    EXPECT_EQ(Count("EXPORTED = 'T'"), 2);
    // The same selection now finds nothing because the marks exclude the checks; asking for
    // exported ones as well brings both back.
    EXPECT_TRUE(LoadChecks(*database_, march).empty()) << "a second export finds nothing";
    march.IncludeExported = true;
    EXPECT_EQ(LoadChecks(*database_, march).size(), 2u);
}

TEST_F(AutoCheckFixture, OnlyTheChecksWrittenAreMarkedAndChecksWithoutADefinitionAreListed) {
    // Dated in the afternoon of the last day. A comparison with midnight of March 31 would lose
    // it, while check 11, at the very start of April 1, must stay out.
    Exec("insert into MEMBER_CHECK (CHECK_TABLE_ID, MEMBER_TABLE_ID, CHECK_DATE, CHECK_AMOUNT, EXPORTED, LAST_NAME) "
         "values (10, 1, '2024-03-31 14:00', 40, 'F', 'Smith')");
    Exec("insert into MEMBER_CHECK (CHECK_TABLE_ID, MEMBER_TABLE_ID, CHECK_DATE, CHECK_AMOUNT, EXPORTED, LAST_NAME) "
         "values (11, 1, '2024-04-01', 40, 'F', 'Smith')");
    const auto checks = LoadChecks(*database_, March());
    // Check 10 names no definition, so finding it shows that a missing definition does not drop
    // the check; its expense account is simply empty.
    ASSERT_EQ(checks.size(), 1u) << "the hand-made check without a definition, the last day included";
    EXPECT_EQ(checks[0].CheckTableID, 10);
    EXPECT_EQ(checks[0].ExpenseAccount, QString());

    // Another workstation adds a check of the range after the list was loaded: it is not in the file
    // and stays unexported.
    SecondAttachment other(db_->Path());
    other.Scalar(QStringLiteral("select 1 from RDB$DATABASE"));
    // Check 12 fits the selection but is not in the list loaded above. An export that marked by
    // date range instead of by key would mark it without having written it.
    Exec("insert into MEMBER_CHECK (CHECK_TABLE_ID, MEMBER_TABLE_ID, CHECK_DATE, CHECK_AMOUNT, EXPORTED) values (12, 2, "
         "'2024-03-10', 5, 'F')");
    ASSERT_EQ(ExportChecks(*database_, checks, folder.filePath(QStringLiteral("a.iif"))), 1);
    // The inner query sorts by key, so the joined text comes out in a fixed order: only 10 carries
    // the T.
    EXPECT_EQ(Scalar("select list(CHECK_TABLE_ID || EXPORTED) from (select CHECK_TABLE_ID, EXPORTED from MEMBER_CHECK "
                     "order by CHECK_TABLE_ID)")
                  .toString(),
              QStringLiteral("10T,11F,12F"));
}

TEST_F(AutoCheckFixture, AFailedExportMarksNothingAndLeavesNoFile) {
    Exec("insert into MEMBER_CHECK (CHECK_TABLE_ID, MEMBER_TABLE_ID, CHECK_DATE, CHECK_AMOUNT, EXPORTED) values (10, 1, "
         "'2024-03-10', 40, 'F')");
    auto checks = LoadChecks(*database_, March());
    ASSERT_EQ(checks.size(), 1u);
    // The folder "gone" is not created, so the file cannot be written there and the failure comes
    // from the file side.
    const QString missingFolder = folder.filePath(QStringLiteral("gone/checks.iif"));
    EXPECT_ANY_THROW(ExportChecks(*database_, checks, missingFolder));
    EXPECT_EQ(Count("EXPORTED = 'T'"), 0);

    // A marking that fails leaves no file of that name.
    Exec("alter table MEMBER_CHECK add constraint CK_NOT_EXPORTED check (EXPORTED <> 'T')");
    // With the constraint in place, setting EXPORTED to 'T' is refused by the database, so this
    // time the failure comes from the marking. The list loaded earlier can be used again, as the
    // first attempt marked nothing.
    const QString file = folder.filePath(QStringLiteral("checks.iif"));
    EXPECT_ANY_THROW(ExportChecks(*database_, checks, file));
    EXPECT_FALSE(QFile::exists(file));
    // Checks the whole folder, so a temporary file left under another name would be found too.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace activities::test

namespace activities::test {

TEST_F(AutoCheckFixture, EachScheduleMovesOnItsOwn) {
    // Both schedules live in the same row: creation on the 15th, export on the last day of the
    // month.
    Exec("update AUTO_CHECK set METHOD = 'R', FREQUENCY = 'M', REMINDER_DAY = '15', NEXT_CHECK_DATE = '2024-03-15', "
         "METHOD_EXPORT = 'A', FREQUENCY_EXPORT = 'M', DAY_EXPORT = 'Last', NEXT_CHECK_DATE_EXPORT = '2024-03-31'");
    const QString code = QStringLiteral("STIPEND");
    const QDate today(2024, 3, 20);
    // A date that has already passed is still proposed: on March 20 the run of March 15 is the one
    // that is due.
    EXPECT_EQ(ProposedCheckDate(*database_, code, TCheckSchedule::Creation, today), QDate(2024, 3, 15));
    EXPECT_EQ(ProposedCheckDate(*database_, code, TCheckSchedule::Export, today), QDate(2024, 3, 31));
    // Moves creation from March 15 to April 15, the first date of the schedule after today, and
    // leaves the export date alone.
    MoveCheckSchedule(*database_, code, TCheckSchedule::Creation, today);
    EXPECT_EQ(Scalar("select NEXT_CHECK_DATE from AUTO_CHECK").toDate(), QDate(2024, 4, 15));
    EXPECT_EQ(Scalar("select NEXT_CHECK_DATE_EXPORT from AUTO_CHECK").toDate(), QDate(2024, 3, 31));
    // The stored March 31 is still ahead of today and moves on all the same, since the run for it
    // is done. 'Last' follows the length of the month, so the result is April 30.
    MoveCheckSchedule(*database_, code, TCheckSchedule::Export, today);
    EXPECT_EQ(Scalar("select NEXT_CHECK_DATE_EXPORT from AUTO_CHECK").toDate(), QDate(2024, 4, 30));

    // Without a reminder, the date stays and a run proposes today.
    Exec("update AUTO_CHECK set METHOD = 'N'");
    // With METHOD 'N' the call changes nothing, and the stored April 15 is no longer proposed
    // either; today is used instead.
    MoveCheckSchedule(*database_, code, TCheckSchedule::Creation, today);
    EXPECT_EQ(Scalar("select NEXT_CHECK_DATE from AUTO_CHECK").toDate(), QDate(2024, 4, 15));
    EXPECT_EQ(ProposedCheckDate(*database_, code, TCheckSchedule::Creation, today), today);
}

}  // namespace activities::test

namespace activities::test {

// The checks listed on "Edit/Export Automatic Checks" are added for a member, edited and deleted
// there, and written by Close in one transaction; a change that cannot be written writes nothing.
TEST_F(AutoCheckFixture, TheExportScreensAdditionsChangesAndDeletionsAreWrittenByClose) {
    Exec("insert into MEMBER_CHECK (CHECK_TABLE_ID, MEMBER_TABLE_ID, AUTO_CHECK_CODE, CHECK_DATE, CHECK_AMOUNT, EXPORTED, "
         "LAST_NAME) values (10, 1, 'STIPEND', '2024-03-15', 25, 'F', 'Smith')");
    Exec("insert into MEMBER_CHECK (CHECK_TABLE_ID, MEMBER_TABLE_ID, AUTO_CHECK_CODE, CHECK_DATE, CHECK_AMOUNT, EXPORTED, "
         "LAST_NAME) values (11, 2, 'STIPEND', '2024-03-15', 25, 'F', 'Brown')");
    // The type and the dates are set first, because PrepareMemberCheckDataset loads the grid by
    // them.
    TAutoCheckExportForm form(*database_);
    form.SetOneType(QStringLiteral("STIPEND"));
    form.SetDates(QDate(2024, 3, 1), QDate(2024, 3, 31));
    form.PrepareMemberCheckDataset();
    ASSERT_EQ(form.Grid->rowCount(), 2);
    // Cancelled search: nothing added.
    form.ChooseMember = [] { return 0; };
    // A member key of 0 stands for a search that was given up.
    form.AddButton->click();
    EXPECT_EQ(form.Grid->rowCount(), 2);
    form.ChooseMember = [] { return 2; };
    form.AddButton->click();
    ASSERT_EQ(form.Grid->rowCount(), 3);
    // The new check takes its type from the screen's selection and its address from the member's
    // record.
    EXPECT_EQ(form.Checks().back().AutoCheckCode, QStringLiteral("STIPEND")) << "the type chosen";
    EXPECT_EQ(form.Checks().back().City, QStringLiteral("Dover"));
    form.Grid->item(2, 1)->setText(QStringLiteral("40.00"));
    // Brown's check (sorted first) is deleted; Smith's amount changed.
    int smith = -1, brown = -1;
    for (int row = 0; row < 2; ++row)
        (form.Checks()[std::size_t(row)].CheckTableID == 10 ? smith : brown) = row;
    form.Grid->item(smith, 1)->setText(QStringLiteral("30.50"));
    // Delete works on the current row, so the cell has to be set first.
    form.Grid->setCurrentCell(brown, 0);
    form.DeleteButton->click();
    // Until Close, the addition, the change and the deletion exist only in the form; the database
    // still has its two original rows.
    EXPECT_EQ(Count(), 2) << "nothing written before Close";
    form.CloseButton->click();
    // The amounts are turned into whole cents to make the text independent of decimals: 30.50
    // gives 3050 and 40.00 gives 4000.
    EXPECT_EQ(Scalar("select list(MEMBER_TABLE_ID || ':' || cast(CHECK_AMOUNT * 100 as integer), ' ') from (select * from "
                     "MEMBER_CHECK order by MEMBER_TABLE_ID)")
                  .toString(),
              QStringLiteral("1:3050 2:4000"));
    // Member 2 still has one check, and this shows that it is the added one and not the deleted
    // check 11.
    EXPECT_EQ(Count("CHECK_TABLE_ID = 11"), 0);
}

TEST_F(AutoCheckFixture, CheckEditsAreWrittenAllOrNothing) {
    Exec("insert into MEMBER_CHECK (CHECK_TABLE_ID, MEMBER_TABLE_ID, CHECK_DATE, CHECK_AMOUNT, EXPORTED) values (10, 1, "
         "'2024-03-15', 25, 'F')");
    TCheckEdits edits;
    // A valid addition and a valid deletion accompany the change that cannot be made, so the test
    // can tell whether either of them slips through.
    edits.Added.push_back(NewCheckForMember(*database_, 1, QString(), QDate(2024, 3, 20)));
    edits.Deleted.push_back(10);
    TMemberCheck gone;
    gone.CheckTableID = 99;  // deleted meanwhile at another workstation
    gone.CheckDate = QDateTime(QDate(2024, 3, 15), QTime());
    edits.Changed.push_back(gone);
    EXPECT_THROW(SaveCheckEdits(*database_, edits), std::runtime_error);
    // One row alone could also mean that the addition had replaced check 10, so the next line asks
    // for the key itself.
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Count("CHECK_TABLE_ID = 10"), 1);
    // Without the impossible change the same edits go through, which shows that the failed attempt
    // left them usable.
    edits.Changed.clear();
    // Returns the keys given to the added checks; one was added, so one comes back.
    const std::vector<int> keys = SaveCheckEdits(*database_, edits);
    ASSERT_EQ(keys.size(), 1u);
    // The name and city come from the member's record, and the new check starts as not exported.
    EXPECT_EQ(Scalar(QStringLiteral("select LAST_NAME || '/' || CITY || '/' || EXPORTED from MEMBER_CHECK where CHECK_TABLE_ID = %1")
                         .arg(keys[0]))
                  .toString(),
              QStringLiteral("Smith/Springfield/F"));
    // One added and one deleted leave a single row.
    EXPECT_EQ(Count(), 1);
    // No member has the key 404; the function throws instead of returning a check without a name.
    EXPECT_THROW(NewCheckForMember(*database_, 404, QString(), QDate(2024, 3, 20)), std::runtime_error);
}

}  // namespace activities::test

namespace activities::test {

// Review previews the "Prepared Checks" report of the pending batch, one row per check.
TEST_F(AutoCheckFixture, ReviewPreviewsThePreparedChecksReport) {
    auto batch = Make();
    ASSERT_TRUE(batch->Prepare());
    TClientDataSet rows;
    // The report rows are filled from the pending list alone, so the batch need not be posted for
    // a review.
    FillPreparedChecks(batch->Pending(), rows);
    ASSERT_EQ(rows.RecordCount(), 2);
    QStringList names;
    for (rows.First(); !rows.Eof(); rows.Next())
        names << rows.FieldByName(QStringLiteral("Name"))->AsString() + u'=' + rows.FieldByName(QStringLiteral("Amount"))->AsString();
    // Sorted here because the order of the members is not fixed by the query; the expected text is
    // in alphabetical order.
    names.sort();
    EXPECT_EQ(names.join(u' '), QStringLiteral("Brown, Zo\u00eb=25 Smith Jr, John Q=25")) << names.join(u' ').toStdString();

    // The form asks through real message dialogs and not through RecordingCheckHost, so the
    // confirmation of PrepareClick is answered here.
    TDialogTestHook::SetHandler([](const TDialogRequest& request) {
        TDialogAnswer answer;
        answer.result = request.buttons.testFlag(mbOK) ? mrOk : mrYes;
        return std::optional<TDialogAnswer>(answer);
    });
    TAutoCheckCreateForm form(*database_);
    form.SetDefinition(QStringLiteral("STIPEND"), QDate(2024, 3, 15));
    form.PrepareClick();
    // Review is available once checks have been prepared.
    ASSERT_TRUE(form.ReviewButton->isEnabled());
    QString shown;
    // Armed before ReviewClick, because the preview is modal and that call returns only after it
    // is closed. The name and title are copied out while the preview still exists, and reject then
    // closes it.
    modal_dialogs::WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
        shown = preview->objectName() + u'/' + preview->windowTitle();
        preview->reject();
    });
    form.ReviewClick();
    EXPECT_EQ(shown, QStringLiteral("PreparedChecksPreview/Prepared Checks"));
    // The handler is shared by the whole program, so it is removed before the next test.
    TDialogTestHook::SetHandler({});
}

}  // namespace activities::test
