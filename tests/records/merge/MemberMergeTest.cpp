// Merging a duplicate member into the correct one, on a real database: what moves, what the
// destination keeps, the portal accounts, the credit balance, and that the merge is one transaction
// (a failure changes nothing; another workstation sees it whole or not at all). Then the road from
// the main window's menu through the screen's widgets.
#include "records/fixtures/MemberScreenFixture.h"

#include "db/access/NoBDE.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/merge/MemberMerge.h"
#include "records/merge/MergeMember.h"
#include "shell/mainwindow/MAIN.h"
#include "support/ModalDialogDriver.h"
#include "support/SecondAttachment.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Merges member 12 into member 11 on a fixture database and reads the tables back to see which
// rows moved, changed or went away. SetUp lays down the transactions, payments and charges that
// the later counts and the credit sum rest on. Most tests run the merge through the Merge()
// helper; two build a TMemberMerge themselves and hook OnProgress, so that a second attachment can
// read or write while the merge's transaction is still open. The last test reaches the same merge
// through the main window's menu, with searches and message boxes answered by prepared replies.
constexpr int kSource = 12;       // SMYTH, the duplicate
constexpr int kDestination = 11;  // SMITH, the correct record

class MemberMergeTest : public MemberScreenFixture {
protected:
    // The base set-up runs first, then the login, then the inserts. Batch 1 goes in before the
    // transactions because AddTransaction puts each of its rows in that batch.
    void SetUp() override {
        MemberScreenFixture::SetUp();
        LoginAs(QStringLiteral("CLERK1"));
        // Two transactions of the source, each with a payment, a charge and its item; one of the
        // destination.
        db_->Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
                  "values (1, 'MAR-2024', '2024-03-31', 'F')");
        // The last argument is the payment's credit: 20 and 0 on the source and 5 on the
        // destination, which is where the balance of 25 expected after a merge comes from.
        AddTransaction(101, kSource, 20);
        AddTransaction(102, kSource, 0);
        AddTransaction(103, kDestination, 5);
        // Both stored balances start at 0. Adding or copying the old balances would therefore give
        // 0, and only a sum over the payments can give 25.
        db_->Exec("update MEMBER set CREDIT_BALANCE = 0 where MEMBER_TABLE_ID in (11, 12)");
    }
    // Derives the other keys from the transaction id: 101 gets payment 201, charge 301 and item 1
    // of charge 301. Ids passed here must be unique, or the derived keys collide as well.
    void AddTransaction(int id, int member, int credit) {
        db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
                  "TRANSACTION_DATE, EFFECTIVE_DATE, ACTIVITY_CODE, VOIDED, STATUS) values (?, ?, 1, ?, '2024-03-15', 'X', 'F', 0)",
                  {id, member, QDateTime(QDate(2024, 3, 15), QTime(9, 0))});
        db_->Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, CREDIT_AMOUNT) values (?, ?, 50, ?)",
                  {id + 100, id, credit});
        db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TABLE_ID, CHARGE_CODE, "
                  "CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED) values (?, ?, ?, ?, 'D', '2024-03-15', 1, 30, 'T')",
                  {id + 200, member, id, id + 100});
        // The member id is stored on the item as well as on its charge, so a merge has to change
        // both. That is why the tests count CHARGE_ITEM by member on its own.
        db_->Exec("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, CHARGE_CODE) "
                  "values (?, 1, 30, ?, 'D')",
                  {id + 200, member});
    }
    // Looks up the program's database by name in the session. The result is dereferenced at once,
    // so the database must already be registered there.
    TDatabase& Database() { return *Session().FindDatabase(ProgramDatabaseName()); }
    // DeleteSource is left at its default, with which the source member is deleted. The working
    // period equals the period of batch 1, 2024-03-31, so transactions 101 and 102 count as
    // belonging to it and get the destination's identity.
    TMemberMergeSettings Settings() {
        TMemberMergeSettings settings;
        settings.StaffCode = QStringLiteral("CLERK1");
        settings.WorkingPeriod = QDate(2024, 3, 31);
        return settings;
    }
    // Builds a new TMemberMerge for each call, so a test that merges several times carries nothing
    // over from one merge to the next.
    void Merge(const TMemberMergeSettings& settings) { TMemberMerge(Database(), settings).Merge(kSource, kDestination); }
    // A table name cannot be a bound parameter in SQL, so it is joined into the text; the member
    // id is bound.
    int CountOf(const QString& table, int member) {
        return db_->Scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where MEMBER_TABLE_ID = ?"), {member})
            .toInt();
    }
    // What the source and the destination hold, for comparing before and after a failed merge.
    QString Holdings() {
        // Builds one line with source and destination counts per table, such as
        // "MEMBER_TRANSACTION:2/1" after SetUp. It shows rows that moved, vanished or were added,
        // but not a changed value, so the credit balance has to be compared separately.
        QStringList parts;
        for (const char* table : {"MEMBER", "MEMBER_TRANSACTION", "CHARGE", "CHARGE_ITEM", "MEMBER_NOTE", "MEMBER_PHONE",
                                  "MEMBER_PAYMENT_DATE", "MEMBER_UNION"})
            parts << QStringLiteral("%1:%2/%3").arg(QString::fromLatin1(table)).arg(CountOf(QString::fromLatin1(table), kSource))
                         .arg(CountOf(QString::fromLatin1(table), kDestination));
        return parts.join(u' ');
    }
    void AddWebUser(const QString& name, int member) {
        db_->Exec("insert into WEB_USER (WEB_USER_NAME, MEMBER_TABLE_ID) values (?, ?)", {name, member});
    }
    // A session refers to its account by user name and not by member. When an account is deleted,
    // its sessions can only follow the surviving one by having this name rewritten.
    void AddSession(int id, const QString& name, const QDateTime& when) {
        db_->Exec("insert into WEB_SESSION_HISTORY (WEB_SESSION_TABLE_ID, WEB_USER_NAME, LOGIN_TIME, SESSION_ID) "
                  "values (?, ?, ?, 'S')",
                  {id, name, when});
    }
    // Asks for a fixed list of names and joins those found in list order. A new account name used
    // in a test must be added here, and an expected text with several names must keep this order.
    QString AccountsOf(int member) {
        QStringList names;
        for (const char* name : {"jsmith", "john.smith", "smyth-a", "spare"})
            if (db_->Scalar("select count(*) from WEB_USER where WEB_USER_NAME = ? and MEMBER_TABLE_ID = ?",
                            {QString::fromLatin1(name), member})
                    .toInt() > 0)
                names << QString::fromLatin1(name);
        return names.join(u',');
    }
};

TEST_F(MemberMergeTest, EverythingOfTheSourceMovesTheSourceIsDeletedAndTheDestinationGetsItsNote) {
    db_->Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, NOTE_DATE, NOTE_TYPE_CODE, NOTE) "
              "values (900, ?, '2024-01-02', 'GEN', 'called')",
              {kSource});
    // Gives the destination a card number and a type that the source does not get here, so the
    // snapshot columns checked below show whose identity was written.
    db_->Exec("update MEMBER set CARD_NUMBER = 'C-11', MEMBER_TYPE_CODE = 'A' where MEMBER_TABLE_ID = ?", {kDestination});
    Merge(Settings());
    EXPECT_EQ(CountOf(QStringLiteral("MEMBER"), kSource), 0);
    // Transactions 101 and 102 come over from the source and join the destination's own 103, which
    // makes 3. Charges and items add up the same way.
    EXPECT_EQ(CountOf(QStringLiteral("MEMBER_TRANSACTION"), kDestination), 3);
    EXPECT_EQ(CountOf(QStringLiteral("CHARGE"), kDestination), 3);
    EXPECT_EQ(CountOf(QStringLiteral("CHARGE_ITEM"), kDestination), 3);
    for (const char* table : {"MEMBER_TRANSACTION", "CHARGE", "CHARGE_ITEM", "MEMBER_NOTE", "MEMBER_UNION", "MEMBER_OTHER",
                              "MEMBER_CUSTOM"})
        EXPECT_EQ(CountOf(QString::fromLatin1(table), kSource), 0) << table;
    // The note names the source's member number first and the destination's second. It is not hot
    // here, unlike the note that is put on a source kept as inactive.
    EXPECT_EQ(db_->Scalar("select NOTE from MEMBER_NOTE where MEMBER_TABLE_ID = ? and NOTE_TYPE_CODE = 'SYS' and HOT = 'F'",
                          {kDestination})
                  .toString(),
              "Duplicate record for 234-56-7890 was merged into corrected record 123-45-6789.");
    // The source's own note is moved as it is and stands beside the system note.
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_NOTE where MEMBER_TABLE_ID = ? and NOTE = 'called'", {kDestination}).toInt(), 1);
    // The source's transactions of the working period carry the destination's identity.
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID in (101, 102) "
                          "and SNAP_CARD_NUMBER = 'C-11' and SNAP_MEMBER_ID = '123-45-6789' and SNAP_MEMBER_TYPE = 'A'")
                  .toInt(),
              2);
}

// With DeleteSource off, the source row stays but is marked inactive, and the system note goes on
// the source as a hot one, so that whoever opens the old record is told.
TEST_F(MemberMergeTest, WithoutDeletingTheSourceItIsMadeInactiveWithAHotNote) {
    TMemberMergeSettings settings = Settings();
    settings.DeleteSource = false;
    Merge(settings);
    EXPECT_EQ(MemberValue(kSource, QStringLiteral("INACTIVE_RECORD")), "T");
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_NOTE where MEMBER_TABLE_ID = ? and HOT = 'T' and NOTE_TYPE_CODE = 'SYS'",
                          {kSource})
                  .toInt(),
              1);
}

// Tables of the lists that this database lacks are skipped; one that exists is moved.
TEST_F(MemberMergeTest, ATableThatDoesNotExistIsSkippedAndOneThatDoesIsMoved) {
    // This object is only asked which tables exist. The merge further down uses a new one, built
    // after STUDENT has been created.
    TMemberMerge merge(Database(), Settings());
    // The test stops here if the table is already present, because the create statement below
    // would then fail.
    ASSERT_FALSE(merge.TableExists(QStringLiteral("Student")));
    EXPECT_FALSE(merge.ExistingRowByRowTables().contains(QStringLiteral("STUDENT")));
    EXPECT_FALSE(merge.ExistingOneStatementTables().contains(QStringLiteral("TASK")));
    // The key covers member and school. Both members have DAY, so moving the source's DAY row
    // would break the key, while NIGHT is free to move. The destination must end with one of each,
    // and the source with none, which means the row in conflict is dropped.
    db_->Exec("create table STUDENT (MEMBER_TABLE_ID integer not null, SCHOOL varchar(20) not null, "
              "constraint PK_STUDENT primary key (MEMBER_TABLE_ID, SCHOOL))");
    db_->Exec("insert into STUDENT values (?, 'NIGHT')", {kSource});
    db_->Exec("insert into STUDENT values (?, 'DAY')", {kSource});
    db_->Exec("insert into STUDENT values (?, 'DAY')", {kDestination});
    Merge(Settings());
    EXPECT_EQ(CountOf(QStringLiteral("STUDENT"), kSource), 0);
    // The inner select sorts the rows before list() joins them, so the result can be compared as
    // one text.
    EXPECT_EQ(db_->Scalar("select list(SCHOOL, ',') from (select SCHOOL from STUDENT where MEMBER_TABLE_ID = ? order by SCHOOL)",
                          {kDestination})
                  .toString(),
              "DAY,NIGHT");
}

// Both members hold code D and only the source holds B. The two D dates differ, 2024-06-30 against
// 2023-01-31, so the date read back tells whose row stayed; a row count could not.
TEST_F(MemberMergeTest, TheDestinationsPaidThroughRowWinsAndTheSourcesOtherCodesMove) {
    db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (?, 'D', '2024-06-30')",
              {kDestination});
    db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (?, 'D', '2023-01-31')",
              {kSource});
    db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (?, 'B', '2023-12-31')",
              {kSource});
    Merge(Settings());
    // The source's D row cannot move beside the destination's, yet nothing may remain under the
    // source, so that row has to be removed.
    EXPECT_EQ(CountOf(QStringLiteral("MEMBER_PAYMENT_DATE"), kSource), 0);
    EXPECT_EQ(db_->Scalar("select PAID_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = ? and CHARGE_CODE = 'D'",
                          {kDestination})
                  .toDate(),
              QDate(2024, 6, 30));
    EXPECT_EQ(db_->Scalar("select PAID_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = ? and CHARGE_CODE = 'B'",
                          {kDestination})
                  .toDate(),
              QDate(2023, 12, 31));
}

// The payments under the destination after the merge carry 20, 0 and 5, which makes 25. The
// balance can only be worked out once the source's transactions have moved, since a payment
// reaches its member through its transaction.
TEST_F(MemberMergeTest, TheCreditBalanceIsRecomputedFromThePaymentsNowOnTheDestination) {
    Merge(Settings());
    EXPECT_DOUBLE_EQ(db_->Scalar("select cast(CREDIT_BALANCE as double precision) from MEMBER where MEMBER_TABLE_ID = ?", {kDestination}).toDouble(), 25.0);
}

// The portal accounts of both members: which account survives, where it goes, and where the
// sessions of the others go. No account stays on the deleted source.
TEST_F(MemberMergeTest, PortalAccountsFollowTheLatestLoginAndNoneStaysOnTheSource) {
    const QDateTime march(QDate(2024, 3, 1), QTime(8, 0));
    // Each case has a step that sets up accounts and sessions, the account names expected on the
    // destination, and an optional further check. The lambdas capture by reference, which holds
    // because they run inside this test.
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* destinationAccounts;
        std::function<void()> check;
    } cases[] = {
        {"only the source's account logged in: it survives and moves, the destination's is deleted",
         [&] {
             AddWebUser(QStringLiteral("jsmith"), kDestination);
             AddWebUser(QStringLiteral("smyth-a"), kSource);
             AddSession(1, QStringLiteral("smyth-a"), march);
             // 1899-12-30 at midnight is the zero value of a TDateTime. The case takes a session
             // with that time as no login at all, which leaves the source's account as the only
             // one that has logged in.
             AddSession(2, QStringLiteral("jsmith"), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
         },
         "smyth-a",
         [&] {
             // One session was smyth-a's own and the other was jsmith's, renamed when that account
             // was deleted.
             EXPECT_EQ(db_->Scalar("select count(*) from WEB_SESSION_HISTORY where WEB_USER_NAME = 'smyth-a'").toInt(), 2)
                 << "the deleted account's sessions carry the surviving name";
         }},
        {"the destination's account logged in later: it stays, the source's goes",
         [&] {
             AddWebUser(QStringLiteral("jsmith"), kDestination);
             AddWebUser(QStringLiteral("smyth-a"), kSource);
             AddSession(1, QStringLiteral("smyth-a"), march);
             // Three days after 1 March gives 4 March, later than the login of smyth-a, so the
             // destination's account wins on date.
             AddSession(2, QStringLiteral("jsmith"), march.addDays(3));
         },
         "jsmith", {}},
        {"no login ever: the destination keeps its own, the source's is deleted",
         [&] {
             AddWebUser(QStringLiteral("jsmith"), kDestination);
             AddWebUser(QStringLiteral("smyth-a"), kSource);
         },
         "jsmith", {}},
        {"no login ever and the destination has none: the source's moves",
         [&] {
             // Both accounts sit on the source and neither has a session. One may survive, and
             // smyth-a is the one expected, so spare must be deleted and not moved along.
             AddWebUser(QStringLiteral("smyth-a"), kSource);
             AddWebUser(QStringLiteral("spare"), kSource);
         },
         "smyth-a", {}},
        {"one account: it goes to the destination",
         [&] { AddWebUser(QStringLiteral("smyth-a"), kSource); }, "smyth-a", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a source again and no accounts.
        db_->Exec("delete from WEB_SESSION_HISTORY");
        db_->Exec("delete from WEB_USER");
        // The first case still has the fixture's source member. The merge of each case deletes it,
        // so the next one has to add it again.
        if (CountOf(QStringLiteral("MEMBER"), kSource) == 0)
            AddMember(kSource, "SMYTH", "ANNA", "234-56-7890", "4 Elm Rd", "Boulder");
        c.arrange();
        Merge(Settings());
        EXPECT_EQ(AccountsOf(kDestination).toStdString(), c.destinationAccounts);
        // An account cut loose from its member, with a null member id, counts as left behind too.
        EXPECT_EQ(db_->Scalar("select count(*) from WEB_USER where MEMBER_TABLE_ID = ? or MEMBER_TABLE_ID is null", {kSource}).toInt(), 0);
        // The total must equal the number of expected names, here 1 in each case. This catches
        // accounts that AccountsOf does not ask about or that ended up with some other member.
        EXPECT_EQ(db_->Scalar("select count(*) from WEB_USER").toInt(),
                  int(QString::fromLatin1(c.destinationAccounts).split(u',').size()));
        // Cases without a further check hold an empty std::function, and calling one would throw.
        if (c.check)
            c.check();
    }
}

// A failure that is no key conflict, late in the merge, leaves both records exactly as they were.
TEST_F(MemberMergeTest, AFailureOtherThanAKeyInTheRowByRowPhaseChangesNothing) {
    // The trigger below fires on an update of MEMBER_PHONE, so the source needs a phone row for
    // the merge to fail on.
    db_->Exec("insert into MEMBER_PHONE (MEMBER_TABLE_ID, PHONE_TYPE, PHONE_NUMBER) values (?, 'Home', '555-0101')", {kSource});
    db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (?, 'D', '2023-01-31')",
              {kSource});
    // The exception is created first because the trigger names it.
    db_->Exec("create exception E_TEST_PHONE 'phones may not move'");
    // The trigger raises only when a phone changes its member, so it stops the move and no other
    // update. The error is not a key violation, so the merge may not treat it as a duplicate row
    // to be dropped; it has to give up as a whole.
    db_->Exec("create trigger TEST_PHONE_MOVE for MEMBER_PHONE before update as begin "
              "if (new.MEMBER_TABLE_ID <> old.MEMBER_TABLE_ID) then exception E_TEST_PHONE; end");
    // Taken after the test's own inserts, so the comparison covers the phone and the payment date
    // as well.
    const QString before = Holdings();
    const double creditBefore = db_->Scalar("select cast(CREDIT_BALANCE as double precision) from MEMBER where MEMBER_TABLE_ID = ?", {kDestination}).toDouble();
    try {
        Merge(Settings());
        // Without this the test would say nothing about a merge that raised no error, since the
        // catch block would just be skipped.
        ADD_FAILURE() << "the merge went through";
    } catch (const std::exception& e) {
        // The text proves that the merge stopped at the trigger and not at some earlier error.
        EXPECT_TRUE(ExceptionMessage(e).contains("phones may not move")) << ExceptionMessage(e).toStdString();
    }
    EXPECT_EQ(Holdings().toStdString(), before.toStdString());
    EXPECT_EQ(db_->Scalar("select cast(CREDIT_BALANCE as double precision) from MEMBER where MEMBER_TABLE_ID = ?", {kDestination}).toDouble(), creditBefore);
    // After the failure the connection must not be left inside a transaction, or later work on it
    // would join the abandoned merge.
    EXPECT_FALSE(Database().InTransaction());
}

// Another workstation reading while the merge runs sees the source's rows where they were; once the
// merge commits it sees all of them moved, never a part.
TEST_F(MemberMergeTest, ASecondAttachmentSeesTheMergeWholeOrNotAtAll) {
    SecondAttachment other(db_->Path());
    std::vector<QString> seen;
    TMemberMerge merge(Database(), Settings());
    // The hook runs inside Merge(), before the commit. It reads through the other attachment,
    // which sees only committed rows, so the text it stores is the state before the merge.
    merge.OnProgress = [&](const QString& caption) {
        if (caption == QLatin1String("Creating Notes"))
            seen.push_back(other.Scalar("select count(*) || '/' || (select count(*) from CHARGE where MEMBER_TABLE_ID = 12) || '/' || "
                                        "(select count(*) from MEMBER where MEMBER_TABLE_ID = 12) "
                                        "from MEMBER_TRANSACTION where MEMBER_TABLE_ID = 12")
                               .toString());
    };
    merge.Merge(kSource, kDestination);
    // Shows that the caption came up once. It has to stop the test when it fails, because the next
    // line reads the first element.
    ASSERT_EQ(seen.size(), 1u);
    // Two transactions, two charges and one member row, as SetUp and the fixture left them for
    // member 12.
    EXPECT_EQ(seen[0].toStdString(), "2/2/1") << "nothing of the merge is visible before it commits";
    EXPECT_EQ(other.Scalar("select count(*) || '/' || (select count(*) from CHARGE where MEMBER_TABLE_ID = 12) || '/' || "
                           "(select count(*) from MEMBER where MEMBER_TABLE_ID = 12) "
                           "from MEMBER_TRANSACTION where MEMBER_TABLE_ID = 12")
                  .toString()
                  .toStdString(),
              "0/0/0");
}

// While the merge runs, another workstation cannot write either member row (a dues save would add
// rows to the source behind the merge's back): its write is refused and the merge goes through.
TEST_F(MemberMergeTest, AnotherWorkstationCannotWriteEitherMemberDuringTheMerge) {
    SecondAttachment other(db_->Path());
    std::vector<bool> refused;
    TMemberMerge merge(Database(), Settings());
    // The caption picks a moment in the middle of the merge. The match is on the exact text, so a
    // changed caption leaves the list empty and fails the comparison below.
    merge.OnProgress = [&](const QString& caption) {
        if (caption != QLatin1String("Merging Detail Table CHARGE"))
            return;
        for (const int member : {kSource, kDestination}) {
            try {
                // Each write is tried in its own try block, so a refusal for the source does not
                // keep the destination from being tried. The error is caught here because it would
                // otherwise travel out through the merge.
                other.Rows("update MEMBER set FIRST_NAME = 'X' where MEMBER_TABLE_ID = ?", {member});
                refused.push_back(false);
            } catch (const std::exception&) {
                refused.push_back(true);
            }
        }
    };
    merge.Merge(kSource, kDestination);
    // Two entries, both true: one refusal for each member, and the caption came up once.
    EXPECT_EQ(refused, (std::vector<bool>{true, true}));
    EXPECT_EQ(CountOf(QStringLiteral("MEMBER"), kSource), 0);
    // The name is still JOHN, so the refused write of X was not applied later either.
    EXPECT_EQ(MemberValue(kDestination, QStringLiteral("FIRST_NAME")), "JOHN");
}

// Since a merge ends with the source deleted, merging a record into itself could lose it. The call
// must throw and the row must still be there.
TEST_F(MemberMergeTest, TheSameMemberTwiceIsRefused) {
    EXPECT_THROW(TMemberMerge(Database(), Settings()).Merge(kSource, kSource), std::exception);
    EXPECT_EQ(CountOf(QStringLiteral("MEMBER"), kSource), 1);
}

// The road a clerk takes: Members > Merge..., both searches, Merge, Yes.
TEST_F(MemberMergeTest, TheMergeScreenFromTheMembersMenuMergesTheChosenRecords) {
    TMainForm main;
    FinishFormCreation(&main);
    main.show();
    QApplication::processEvents();
    TDialogTestHook::Reset();
    // Answers Yes wherever a Yes button is offered, which confirms the merge, and OK to any other
    // message.
    TDialogTestHook::SetHandler([](const TDialogRequest& request) -> std::optional<TDialogAnswer> {
        if (request.buttons & mbYes)
            return TDialogAnswer{mrYes, {}};
        return TDialogAnswer{mrOk, {}};
    });
    bool shown = false;
    QObject owner;
    // The steps are registered before the menu item is triggered, because a modal screen holds the
    // caller until it closes. The last step must therefore press Close.
    modal_dialogs::WhenModal<TMergeMemberForm>([&](TMergeMemberForm* screen) {
        shown = true;
        EXPECT_FALSE(screen->MergeButton->isEnabled());
        EXPECT_TRUE(screen->DeleteSourceCheck->isChecked());
        // The reply to the search is prepared before the click, since the search dialog opens
        // within the click.
        AnswerNextMemberSearch(&owner, QStringLiteral("smyth"), QStringLiteral("SMYTH"));
        screen->SourceSearchButton->click();
        EXPECT_EQ(screen->SourceMemberTableID, kSource);
        EXPECT_FALSE(screen->MergeButton->isEnabled());
        // Picks the source a second time as the destination, which must bring the message checked
        // at the end and leave Merge disabled.
        AnswerNextMemberSearch(&owner, QStringLiteral("smyth"), QStringLiteral("SMYTH"));
        screen->DestinationSearchButton->click();
        EXPECT_FALSE(screen->MergeButton->isEnabled()) << "the same record twice";
        AnswerNextMemberSearch(&owner, QStringLiteral("smith"), QStringLiteral("SMITH"));
        screen->DestinationSearchButton->click();
        EXPECT_TRUE(screen->DestinationEdit->toPlainText().contains("SMITH"));
        ASSERT_TRUE(screen->MergeButton->isEnabled());
        screen->MergeButton->click();
        // After a merge the screen goes back to its empty state, so the deleted source cannot be
        // merged again.
        EXPECT_EQ(screen->SourceEdit->toPlainText(), "Not Selected");
        EXPECT_FALSE(screen->MergeButton->isEnabled());
        screen->CloseButton->click();
    });
    main.Item(QStringLiteral("Merge1"))->trigger();
    QApplication::processEvents();
    // The expectations inside the callback count for nothing if it never ran, so this checks that
    // the screen did open.
    EXPECT_TRUE(shown);
    EXPECT_EQ(CountOf(QStringLiteral("MEMBER"), kSource), 0);
    EXPECT_EQ(CountOf(QStringLiteral("MEMBER_TRANSACTION"), kDestination), 3);
    QStringList texts;
    for (const TDialogRequest& request : TDialogTestHook::Shown())
        texts << request.text;
    EXPECT_TRUE(texts.contains("Source and Destination cannot be the same record")) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains("Merge is complete")) << texts.join(u'|').toStdString();
    // The handler belongs to a static hook, so it is cleared here to keep it from answering
    // dialogs in a later test.
    TDialogTestHook::Reset();
}

}  // namespace
