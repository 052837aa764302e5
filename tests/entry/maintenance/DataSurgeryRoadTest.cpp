// "Data Surgery" through the widgets, opened from the main window by the checked administrator: a
// query after line breaks fills the grid, a change is kept by Yes when closing, the history is saved
// in its owner-only file, the dump dialog's captions and the native table's message, a text dump,
// the member tab's tables; Find over the table's rows, the member search, type-ahead in the table
// list, Multi-Select, live query results, the database list and a folder; the Member tab's rows
// edited, grid rows inserted and deleted after the question, the count after Submit, the history walked; a clerk
// is refused.
#include "support/entry/PaymentMainWindowFixture.h"
#include "components/search/mtph2.h"
#include "db/access/NoBDEDatabase.h"
#include "db/login/ServiceAccount.h"
#include "entry/maintenance/DataSurgeryFind.h"
#include "entry/maintenance/CustDataSurg.h"
#include "entry/maintenance/DumpDialog.h"
#include "platform/settings/SecretSettings.h"
#include "framework/registry/Formutil.h"
#include "records/RecordsLibrary.h"
#include "records/member/MemberForm.h"
#include "support/FactorySecrets.h"
#include "support/ModalDialogDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Drives the data surgery form through its widgets on a database seeded with member 7, KANE, and
// one note. Some tests reach the form from the main window and act inside a modal callback; the
// others build it themselves and call InitDatabase first. Statements and grid edits gather in the
// form's open transaction, while db_ reads from outside and sees them only after Commit or after
// Yes at closing. A question takes an answer pushed beforehand, or else the fixture's Yes, so the
// order of pushes and clicks matters.
class DataSurgeryRoad : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        // The history lies in the test's home folder, so the numbers of stored statements expected
        // below start from none.
        TCustDataSurgeryForm::SetHistoryPath(home_.filePath(QStringLiteral("settings/DSurg.cds")));
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, MEMBER_ID, METAPHONE_LAST_NAME) values (7, 'KANE', "
                  "'123-45-6789', ?)",
                  {Metaphone(QStringLiteral("KANE"), 35)});
        // This one note is what the row counts of MEMBER_NOTE in the tests start from.
        db_->Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID) values (1, 7)");
    }
    void TearDown() override {
        TCustDataSurgeryForm::SetHistoryPath(QString());
        PaymentMainWindowFixture::TearDown();
    }
    bool StartAsAdministrator() {
        // The secrets have to be in place first, because the password for the login is read from
        // them in the next statement.
        UseOfficeSecrets(QStringLiteral("Office-admin-1"));
        return Start(DatabaseAdminUserName(), TSecretSettings::Value(QStringLiteral("DatabaseAdminPassword")));
    }
    // Compares the header text exactly, letter case included, and gives -1 when no column matches.
    // QTableWidget::item returns null for column -1, so the name passed must be one the grid
    // really shows.
    static int Column(QTableWidget* grid, const char* name) {
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->horizontalHeaderItem(c)->text() == QLatin1String(name))
                return c;
        return -1;
    }
};

TEST_F(DataSurgeryRoad, AQueryAndAChangeKeptByYesWhenClosing) {
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    bool opened = false;
    // The callback is registered before the menu item is triggered, because the form runs modally
    // and the trigger returns only after it has closed.
    modal_dialogs::WhenModal<TDataSurgeryForm>([&](TDataSurgeryForm* surgery) {
        opened = true;
        EXPECT_EQ(surgery->SQLMemo->toPlainText(), "Write SQL HERE !");
        // The line breaks and blanks in front must not keep the text from being taken as a query,
        // which the filled grid shows.
        surgery->SQLMemo->setPlainText(QStringLiteral("\r\n\n   select MEMBER_ID from MEMBER"));
        surgery->SubmitBtn->click();
        EXPECT_EQ(surgery->DataGrid->rowCount(), 1);
        EXPECT_EQ(surgery->DataGrid->item(0, 0)->text(), "123-45-6789");
        // Commit is available after a plain query already; ExecFlag is checked only after the
        // update that follows.
        EXPECT_TRUE(surgery->CommitBtn->isEnabled());
        // The doubled quote is SQL's way of writing one, so the stored name is O'KANE.
        surgery->SQLMemo->setPlainText(QStringLiteral("update MEMBER set LAST_NAME = 'O''KANE'"));
        surgery->SubmitBtn->click();
        EXPECT_TRUE(surgery->SessionOfSQL().ExecFlag());
        // Both the query and the update have been stored by now.
        EXPECT_EQ(surgery->History().SavedCount(), 2);
        surgery->CloseBtn->click();  // the fixture answers Yes
    });
    Item("DataSurgery1")->trigger();
    Settle();
    // Without this check a form that did not open would pass unnoticed, since the expectations
    // inside the callback would not run.
    EXPECT_TRUE(opened);
    const QStringList messages = TakeMessages();
    ASSERT_FALSE(messages.isEmpty());
    // Only the last message is the closing question; the statements submitted before it may have
    // left messages of their own.
    EXPECT_TRUE(messages.last().startsWith("Pending database changes exist; make them permanent?")) << messages.join(" | ").toStdString();
    EXPECT_EQ(db_->Scalar("select LAST_NAME from MEMBER").toString(), "O'KANE");
    const QString history = home_.filePath(QStringLiteral("settings/DSurg.cds"));
    ASSERT_TRUE(QFile::exists(history));
    // The mask keeps just the group and other bits for reading and writing, so 0 means that nobody
    // but the owner has access.
    EXPECT_EQ(QFile::permissions(history) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                             QFileDevice::WriteOther),
              0);
}

TEST_F(DataSurgeryRoad, TheDumpDialogTheTablesAndTheMemberTab) {
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    TDataSurgeryForm surgery;
    surgery.InitDatabase(QStringLiteral("Ostrivo32Q"));
    // Choosing the table is enough to fill the grid and the count; Refresh is not needed for that.
    surgery.TableCombo->setCurrentText(QStringLiteral("MEMBER"));
    EXPECT_EQ(surgery.DataGrid->rowCount(), 1);
    EXPECT_EQ(surgery.CountLabel->text(), "1 Recs");

    TDumpDlg dialog;
    QStringList captions;
    for (QAbstractButton* b : dialog.FormatRG->buttons())
        captions << b->text();
    // The comparison is exact in order, spelling and letter case, so a caption changed in the
    // dialog has to be changed here too.
    EXPECT_EQ(captions, (QStringList{"Text File (Fixed Length)", "Text File (Delimited)", "Paradox Table", "Native Database Table",
                                     "MS Access Table", "Spreadsheet File", "HTML FIle"}));
    EXPECT_EQ(dialog.windowTitle(), "Save as ?");
    EXPECT_EQ(dialog.ChosenType(), dtNative);
    EXPECT_FALSE(dialog.DelimiterGroup->isEnabled());

    // OK is clicked with the type left at its default, dtNative, which leads to the message
    // expected below.
    modal_dialogs::WhenModal<TDumpDlg>([](TDumpDlg* dump) { dump->OKBtn->click(); });
    surgery.DumpBtn->click();
    EXPECT_EQ(TakeMessages(), QStringList{"TBatchMove.Execute not implemented"});

    // The answer for the file dialog must be set before the dump is started.
    fileAnswer_ = home_.filePath(QStringLiteral("Tempwork.txt"));
    modal_dialogs::WhenModal<TDumpDlg>([](TDumpDlg* dump) {
        // The type is chosen before the delimiter, because the delimiter group is disabled while
        // the default type is selected.
        dump->Choose(dtDelimitedText);
        // button(1) goes by the id in the group, not by position; id 1 is the comma, as the start
        // of the dumped text shows.
        dump->DelimiterRG->button(1)->setChecked(true);
        dump->OKBtn->click();
    });
    surgery.DumpBtn->click();
    EXPECT_EQ(TakeMessages(), QStringList{"Dump complete!"});
    QFile dumped(fileAnswer_);
    ASSERT_TRUE(dumped.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(dumped.readAll());
    EXPECT_TRUE(text.contains("123-45-6789")) << text.toStdString();
    // The dump begins with the column names, so the first thing in the file is the first column's
    // name and a delimiter.
    EXPECT_TRUE(text.startsWith("MEMBER_TABLE_ID,")) << text.toStdString();

    surgery.SetupForMember(7);
    EXPECT_EQ(surgery.SSNEdit->text(), "123-45-6789");
    EXPECT_GT(surgery.TableFieldList->count(), 5) << "every table with MEMBER_TABLE_ID while Other is ticked";
    surgery.ShowCountsBtn->click();
    surgery.RecsCB->click();
    QStringList listed;
    // The table name comes from the item's UserRole data, so the comparison does not depend on the
    // text the list displays once counts are shown.
    for (int i = 0; i < surgery.TableFieldList->count(); ++i)
        listed << surgery.TableFieldList->item(i)->data(Qt::UserRole).toString();
    EXPECT_EQ(listed, (QStringList{"MEMBER_NOTE", "MEMBER_OTHER", "MEMBER_PAYMENT_DATE", "MEMBER_UNION"}))
        << "only the tables with the member's rows";
    // Row 0 is MEMBER_NOTE according to the list compared just above.
    surgery.TableFieldList->setCurrentRow(0);
    surgery.RefreshDetailBtn->click();
    EXPECT_EQ(surgery.DetailCaption->text(), "Detail Data: MEMBER_NOTE");
    EXPECT_EQ(surgery.DataGrid->rowCount(), 1);
    surgery.close();
}

TEST_F(DataSurgeryRoad, ATableCellEditedIsWrittenByKeyInTheSessionsTransaction) {
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    TDataSurgeryForm surgery;
    surgery.InitDatabase(QStringLiteral("Ostrivo32Q"));
    surgery.PageControl->setCurrentWidget(surgery.TablesSheet);
    surgery.TableCombo->setCurrentText(QStringLiteral("MEMBER"));
    ASSERT_EQ(surgery.DataGrid->rowCount(), 1);
    int lastName = -1;
    for (int c = 0; c < surgery.DataGrid->columnCount(); ++c)
        if (surgery.DataGrid->horizontalHeaderItem(c)->text() == "LAST_NAME")
            lastName = c;
    ASSERT_GE(lastName, 0);
    // Setting the text makes the grid report a changed item, and the form writes it at once:
    // ExecFlag is already set on the next line, without any Post.
    surgery.DataGrid->item(0, lastName)->setText(QStringLiteral("O'KANE"));
    EXPECT_TRUE(surgery.SessionOfSQL().ExecFlag());
    EXPECT_TRUE(surgery.CommitBtn->isEnabled());
    // db_ still reads the old name, which shows that the change sits in the tool's transaction and
    // not in the table as others see it.
    EXPECT_EQ(db_->Scalar("select LAST_NAME from MEMBER").toString(), "KANE") << "not committed yet";
    surgery.CommitBtn->click();
    EXPECT_EQ(db_->Scalar("select LAST_NAME from MEMBER").toString(), "O'KANE");
    // The button goes off again because nothing is pending after the commit.
    EXPECT_FALSE(surgery.CommitBtn->isEnabled());

    // An edit rolled back by No when closing.
    surgery.DataGrid->item(0, lastName)->setText(QStringLiteral("ZED"));
    // The pushed No is used up by the question that reject() brings up about the pending edit.
    TDialogTestHook::Push(mrNo);
    surgery.reject();
    EXPECT_FALSE(surgery.SessionOfSQL().InTransaction());
    EXPECT_EQ(db_->Scalar("select LAST_NAME from MEMBER").toString(), "O'KANE");
}

TEST_F(DataSurgeryRoad, FindGoesToTheRowsBeginningWithTheTextAndSearchChoosesTheMember) {
    // ABBOT is there as the row to skip: with the order by key it lies between the two names that
    // begin with the searched text.
    db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, MEMBER_ID) values (8, 'ABBOT', '222-22-2222')");
    db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, MEMBER_ID) values (9, 'KANDER', '333-33-3333')");
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    TDataSurgeryForm surgery;
    surgery.InitDatabase(QStringLiteral("Ostrivo32Q"));
    surgery.PageControl->setCurrentWidget(surgery.TablesSheet);
    EXPECT_FALSE(surgery.FindBtn->isEnabled()) << "no table chosen";
    surgery.TableCombo->setCurrentText(QStringLiteral("MEMBER"));
    // Ordering by the key fixes the rows as KANE 0, ABBOT 1 and KANDER 2, on which the row numbers
    // expected from Find rest.
    surgery.OrderByEdit->setText(QStringLiteral("MEMBER_TABLE_ID"));
    surgery.RefreshBtn->click();
    ASSERT_EQ(surgery.DataGrid->rowCount(), 3);
    ASSERT_TRUE(surgery.FindBtn->isEnabled());
    const int lastName = Column(surgery.DataGrid, "LAST_NAME");
    QList<int> found;
    modal_dialogs::WhenModal<TDataSurgeryFindDlg>([&](TDataSurgeryFindDlg* find) {
        find->FieldCombo->setCurrentText(QStringLiteral("LAST_NAME"));
        // Typed in small letters on purpose: it still has to match KANE and KANDER, so letter case
        // does not count.
        find->ValueEdit->setText(QStringLiteral("kan"));
        find->FindFirstBtn->click();
        found << surgery.DataGrid->currentRow();
        find->FindNextBtn->click();
        found << surgery.DataGrid->currentRow();
        // There is no third match, so the current row stays at 2 and the message checked below
        // appears.
        find->FindNextBtn->click();
        found << surgery.DataGrid->currentRow();
        find->CloseBtn->click();
    });
    surgery.FindBtn->click();
    EXPECT_EQ(found, (QList<int>{0, 2, 2})) << "KANE, KANDER, then no more";
    // Find moves to the column searched as well as to the row.
    EXPECT_EQ(surgery.DataGrid->currentColumn(), lastName);
    EXPECT_EQ(TakeMessages(), QStringList{"No more records match \"kan\"."});
    // The first entry of the list stands for no table, so Find has nothing to search and is
    // disabled.
    surgery.TableCombo->setCurrentIndex(0);
    EXPECT_FALSE(surgery.FindBtn->isEnabled());

    surgery.PageControl->setCurrentWidget(surgery.MemberSheet);
    // The answer is prepared before the click, because the search already runs while the click is
    // being handled.
    AnswerNextSearch(QStringLiteral("KANE"), QStringLiteral("KANE"));
    surgery.SearchBtn->click();
    Settle();
    EXPECT_EQ(surgery.SSNEdit->text(), "123-45-6789") << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(surgery.MTID, 7);
    ASSERT_EQ(surgery.MemberGrid->rowCount(), 1);
    EXPECT_EQ(surgery.MemberGrid->item(0, Column(surgery.MemberGrid, "LAST_NAME"))->text(), "KANE");
    surgery.close();
}

TEST_F(DataSurgeryRoad, TypingInTheTableListChoosesTheNearestTableUntilThePauseOrEnter) {
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    TDataSurgeryForm surgery;
    surgery.InitDatabase(QStringLiteral("Ostrivo32Q"));
    surgery.SetupForMember(7);
    const auto current = [&] { return surgery.TableFieldList->currentItem()->data(Qt::UserRole).toString(); };
    // The letters add up to one search text as they are typed, and small letters find the table
    // too.
    QTest::keyClicks(surgery.TableFieldList, QStringLiteral("member_n"));
    EXPECT_EQ(surgery.CurrentSearch, "member_n");
    EXPECT_EQ(current(), "MEMBER_NOTE");
    EXPECT_TRUE(surgery.SearchTimer->isActive());
    // The interval is checked but not waited out: the next step calls the timer's timeout signal
    // directly, so the test does not spend 1.3 seconds.
    EXPECT_EQ(surgery.SearchTimer->interval(), 1300);
    // The pause ends the search: the next key starts a new one.
    QMetaObject::invokeMethod(surgery.SearchTimer, "timeout");
    EXPECT_TRUE(surgery.CurrentSearch.isEmpty());
    // This shows that the search started anew. Had the old letters stayed, the text would now be
    // member_nMEMBER_U, which begins no table name expected here.
    QTest::keyClicks(surgery.TableFieldList, QStringLiteral("MEMBER_U"));
    EXPECT_EQ(current(), "MEMBER_UNION");
    // Enter does two things: it ends the search like the pause does, and it loads the rows of the
    // table found.
    QTest::keyClick(surgery.TableFieldList, Qt::Key_Return);
    EXPECT_TRUE(surgery.CurrentSearch.isEmpty());
    EXPECT_EQ(surgery.DetailCaption->text(), "Detail Data: MEMBER_UNION") << "Enter shows the table's rows";
    surgery.close();
}

TEST_F(DataSurgeryRoad, LiveQueryResultsAreWrittenByKeyAndMultiSelectTogglesTheSelection) {
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    TDataSurgeryForm surgery;
    surgery.InitDatabase(QStringLiteral("Ostrivo32Q"));
    surgery.PageControl->setCurrentWidget(surgery.SQLSheet);
    // Sets the box anew for each statement, because submitting clears it when the results cannot
    // be edited.
    const auto submit = [&](const char* sql, bool live) {
        surgery.LiveCB->setChecked(live);
        surgery.SQLMemo->setPlainText(QString::fromLatin1(sql));
        surgery.SubmitBtn->click();
    };
    // Not asked for, or not possible (the key is not among the results, two tables): not live.
    for (const auto& [sql, live] : {std::pair{"select MEMBER_TABLE_ID, LAST_NAME from MEMBER", false},
                                    std::pair{"select LAST_NAME from MEMBER", true},
                                    std::pair{"select M.MEMBER_TABLE_ID, M.LAST_NAME from MEMBER M join MEMBER_NOTE N on "
                                              "N.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID", true}}) {
        submit(sql, live);
        ASSERT_EQ(surgery.DataGrid->rowCount(), 1) << sql;
        // The box tells the user the outcome: in the second and third case it was ticked before
        // Submit and is off afterwards.
        EXPECT_FALSE(surgery.LiveCB->isChecked()) << sql;
        EXPECT_EQ(surgery.DataGrid->editTriggers(), QAbstractItemView::NoEditTriggers) << sql;
        // Setting the text from code passes by the edit triggers, so this tests that the form
        // itself writes nothing for results that are not live.
        surgery.DataGrid->item(0, Column(surgery.DataGrid, "LAST_NAME"))->setText(QStringLiteral("NOT LIVE"));
    }
    EXPECT_FALSE(surgery.SessionOfSQL().ExecFlag()) << "nothing was written";

    // Ctrl+Enter submits without adding a line break.
    surgery.LiveCB->setChecked(true);
    // The key MEMBER_TABLE_ID is among the columns and just one table is read, so these results
    // can be live. The key may stand in any position; here it comes second.
    surgery.SQLMemo->setPlainText(QStringLiteral("select LAST_NAME, MEMBER_TABLE_ID from MEMBER where MEMBER_TABLE_ID = 7"));
    QTest::keyClick(surgery.SQLMemo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(surgery.SQLMemo->toPlainText(), "select LAST_NAME, MEMBER_TABLE_ID from MEMBER where MEMBER_TABLE_ID = 7");
    EXPECT_TRUE(surgery.LiveCB->isChecked()) << TakeMessages().join(" | ").toStdString();
    EXPECT_NE(surgery.DataGrid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Column 0 is LAST_NAME, by the order of the select list.
    surgery.DataGrid->item(0, 0)->setText(QStringLiteral("O'LIVE"));
    EXPECT_TRUE(surgery.SessionOfSQL().ExecFlag());
    EXPECT_EQ(db_->Scalar("select LAST_NAME from MEMBER").toString(), "KANE") << "in the open transaction";
    surgery.CommitBtn->click();
    EXPECT_EQ(db_->Scalar("select LAST_NAME from MEMBER").toString(), "O'LIVE");

    // The rows count as live because the key is there, although SHOUT is computed; the refusal
    // comes only when that cell is edited.
    submit("select MEMBER_TABLE_ID, LAST_NAME || '!' as SHOUT from MEMBER", true);
    ASSERT_TRUE(surgery.LiveCB->isChecked());
    surgery.DataGrid->item(0, 1)->setText(QStringLiteral("X"));
    EXPECT_TRUE(TakeMessages().join(u'|').contains(QStringLiteral("SHOUT is not a column of MEMBER")));

    EXPECT_EQ(surgery.DataGrid->selectionMode(), QAbstractItemView::SingleSelection);
    surgery.MultiSelectItem->trigger();
    EXPECT_EQ(surgery.DataGrid->selectionMode(), QAbstractItemView::ExtendedSelection);
    surgery.MultiSelectItem->trigger();
    EXPECT_EQ(surgery.DataGrid->selectionMode(), QAbstractItemView::SingleSelection);
    surgery.close();
}

TEST_F(DataSurgeryRoad, TheDatabaseListHoldsTheToolsDatabaseAndAFolderIsNotADatabaseHere) {
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    TDataSurgeryForm surgery;
    surgery.InitDatabase(QStringLiteral("Ostrivo32Q"));
    // Compared in capitals, so the letter case in which the list holds the name does not matter.
    EXPECT_EQ(surgery.DatabaseCombo->currentText().toUpper(), "OSTRIVO32Q");
    // Remembered to show later that the refused folder has left the table list as it was.
    const int tables = surgery.TableCombo->count();
    ASSERT_GT(tables, 10);
    fileAnswer_ = home_.path();
    surgery.FolderBtn->click();
    const QStringList messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("are not available on this system."))) << messages[0].toStdString();
    EXPECT_EQ(surgery.TableCombo->count(), tables) << "the tool stays on its database";
    fileAnswer_.clear();
    surgery.FolderBtn->click();
    EXPECT_TRUE(TakeMessages().isEmpty()) << "cancelled";
    surgery.close();
}

TEST_F(DataSurgeryRoad, ChoosingAnotherDatabaseFirstKeepsOrUndoesTheChangesOfTheOneLeft) {
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    // The second database must be open before InitDatabase, so that the form finds it for its
    // list.
    TDatabase second;
    second.AliasName = QStringLiteral("OVORVU");
    second.DatabaseName = QStringLiteral("SURGERYSECOND");
    second.Open();
    TDataSurgeryForm surgery;
    surgery.InitDatabase(QStringLiteral("Ostrivo32Q"));
    ASSERT_GE(surgery.DatabaseCombo->findText(QStringLiteral("SURGERYSECOND")), 0);
    // QComboBox sends textActivated only for a choice by the user, not for setCurrentIndex, so the
    // lambda emits it to reach the form's handler.
    const auto choose = [&](const QString& name) {
        surgery.DatabaseCombo->setCurrentIndex(surgery.DatabaseCombo->findText(name));
        emit surgery.DatabaseCombo->textActivated(name);
    };
    surgery.PageControl->setCurrentWidget(surgery.SQLSheet);
    // Leaves a change pending on the first database, which is what makes the form ask when another
    // one is chosen.
    surgery.SQLMemo->setPlainText(QStringLiteral("update MEMBER set LAST_NAME = 'MOVED'"));
    surgery.SubmitBtn->click();
    TakeMessages();
    // Cancel stays on the database and its transaction.
    TDialogTestHook::Push(mrCancel);
    choose(QStringLiteral("SURGERYSECOND"));
    // The list had already moved to the second name, so the form has to set it back after Cancel.
    EXPECT_EQ(surgery.DatabaseCombo->currentText().toUpper(), "OSTRIVO32Q");
    EXPECT_TRUE(surgery.CommitBtn->isEnabled());
    EXPECT_EQ(db_->Scalar("select LAST_NAME from MEMBER").toString(), "KANE");
    // Yes keeps the change, then the tabs are on the other database.
    choose(QStringLiteral("SURGERYSECOND"));
    EXPECT_EQ(db_->Scalar("select LAST_NAME from MEMBER").toString(), "MOVED");
    EXPECT_TRUE(TakeMessages().join(u'|').contains(QStringLiteral("Pending database changes exist")));
    // Nothing is pending on the newly chosen database, so Commit starts out disabled there.
    EXPECT_FALSE(surgery.CommitBtn->isEnabled());
    EXPECT_GT(surgery.TableCombo->count(), 10) << "the other database's tables";
    EXPECT_TRUE(surgery.TableCombo->currentText().isEmpty());
    surgery.SQLMemo->setPlainText(QStringLiteral("update MEMBER set LAST_NAME = 'SECOND'"));
    surgery.SubmitBtn->click();
    // Asked of the second TDatabase itself, since the form's own buttons would not tell which
    // database took the statement.
    EXPECT_TRUE(second.InTransaction()) << "the statement ran on the database chosen";
    TDialogTestHook::Push(mrNo);
    surgery.reject();
    EXPECT_FALSE(second.InTransaction());
    EXPECT_EQ(db_->Scalar("select LAST_NAME from MEMBER").toString(), "MOVED") << "No undid it";
}

TEST_F(DataSurgeryRoad, TheMembersRowsAreLiveAndGridRowsAreDeletedOnlyAfterYes) {
    db_->Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, STAFF_CODE) values (2, 7, 'B')");
    db_->Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, STAFF_CODE) values (3, 7, 'C')");
    // A note of member 8 as a control: it must not show among the details of member 7 and must
    // outlive the deletions.
    db_->Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, STAFF_CODE) values (4, 8, 'OTHER MEMBER')");
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    TDataSurgeryForm surgery;
    surgery.InitDatabase(QStringLiteral("Ostrivo32Q"));
    surgery.SetupForMember(7);
    // Counts through db_, so rows deleted in the form's open transaction are still included until
    // Commit.
    const auto notes = [&] { return db_->Scalar("select count(*) from MEMBER_NOTE where MEMBER_TABLE_ID = 7").toInt(); };
    // The selection is cleared first, so a table missing from the list leaves nothing selected
    // instead of the table shown before.
    const auto show = [&](const char* table) {
        surgery.TableFieldList->setCurrentRow(-1);
        for (int i = 0; i < surgery.TableFieldList->count(); ++i)
            if (surgery.TableFieldList->item(i)->data(Qt::UserRole).toString() == QLatin1String(table))
                surgery.TableFieldList->setCurrentRow(i);
        surgery.RefreshDetailBtn->click();
    };
    show("MEMBER_NOTE");
    // Three rows: the note from SetUp and notes 2 and 3; note 4 belongs to the other member.
    ASSERT_EQ(surgery.DataGrid->rowCount(), 3);
    ASSERT_NE(surgery.DataGrid->editTriggers(), QAbstractItemView::NoEditTriggers) << "the detail rows are live";

    // An edit of the detail rows and of the member's row, written by key in the tool's transaction.
    const int staff = Column(surgery.DataGrid, "STAFF_CODE"), key = Column(surgery.DataGrid, "NOTE_TABLE_ID");
    // The row is looked up by its key because the test sets no order for the detail rows.
    int rowOfB = -1;
    for (int r = 0; r < 3; ++r)
        if (surgery.DataGrid->item(r, key)->text() == "2")
            rowOfB = r;
    ASSERT_GE(rowOfB, 0);
    // The quote in the value checks that it reaches the database as data and does not break the
    // statement that writes it.
    surgery.DataGrid->item(rowOfB, staff)->setText(QStringLiteral("O'B"));
    // The second edit goes through the other grid, yet one Commit below keeps both.
    surgery.MemberGrid->item(0, Column(surgery.MemberGrid, "LAST_NAME"))->setText(QStringLiteral("KANE-EDITED"));
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_TRUE(surgery.SessionOfMember().ExecFlag());
    EXPECT_TRUE(surgery.CommitBtn->isEnabled());
    EXPECT_EQ(db_->Scalar("select STAFF_CODE from MEMBER_NOTE where NOTE_TABLE_ID = 2").toString(), "B") << "not committed yet";
    surgery.CommitBtn->click();
    EXPECT_EQ(db_->Scalar("select STAFF_CODE from MEMBER_NOTE where NOTE_TABLE_ID = 2").toString(), "O'B");
    EXPECT_EQ(db_->Scalar("select LAST_NAME from MEMBER where MEMBER_TABLE_ID = 7").toString(), "KANE-EDITED");

    // Update shows the member again with the detail table that was shown.
    surgery.UpdateBtn->click();
    EXPECT_EQ(surgery.DetailCaption->text(), "Detail Data: MEMBER_NOTE");
    ASSERT_EQ(surgery.DataGrid->rowCount(), 3);

    // No keeps the row; Yes deletes it in the open transaction.
    surgery.DataGrid->setCurrentCell(0, staff);
    // This No answers the first question only; the deletion by keyboard further down gets the
    // fixture's Yes.
    TDialogTestHook::Push(mrNo);
    surgery.DeleteBtn->click();
    EXPECT_EQ(surgery.DataGrid->rowCount(), 3);
    // The key is kept before the row leaves the grid, so that the row can still be looked for in
    // the database afterwards.
    const QString first = surgery.DataGrid->item(0, key)->text();
    QTest::keyClick(surgery.DataGrid, Qt::Key_Delete, Qt::ControlModifier);  // the fixture answers Yes
    EXPECT_EQ(TakeMessages(), QStringList{"Delete record?"});
    ASSERT_EQ(surgery.DataGrid->rowCount(), 2);
    EXPECT_EQ(notes(), 3) << "in the open transaction";
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_NOTE where NOTE_TABLE_ID = ?", {first.toInt()}).toInt(), 1);

    // Several rows selected: one question for all of them.
    surgery.MultiSelectItem->trigger();
    // selectAll takes in all the rows because Multi-Select has just switched the grid to extended
    // selection.
    surgery.DataGrid->selectAll();
    surgery.DeleteBtn->click();
    EXPECT_EQ(TakeMessages(), QStringList{"Delete all selected records?"});
    EXPECT_EQ(surgery.DataGrid->rowCount(), 0);
    surgery.CommitBtn->click();
    // The row deleted singly and the two deleted together are committed at once, which takes the
    // count from 3 to 0.
    EXPECT_EQ(notes(), 0);
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_NOTE").toInt(), 1) << "the other member's note stays";

    // Rows that are not live data of one table are not deleted.
    surgery.PageControl->setCurrentWidget(surgery.SQLSheet);
    // The live box is off, so the rows come from one table with its key and still must not be
    // deletable.
    surgery.LiveCB->setChecked(false);
    surgery.SQLMemo->setPlainText(QStringLiteral("select * from MEMBER_NOTE"));
    surgery.SubmitBtn->click();
    ASSERT_EQ(surgery.DataGrid->rowCount(), 1);
    surgery.DataGrid->setCurrentCell(0, 0);
    surgery.DeleteBtn->click();
    EXPECT_TRUE(TakeMessages().join(u'|').contains(QStringLiteral("cannot be deleted here")));
    // The remaining row is the note of member 8, untouched by the refused deletion.
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_NOTE").toInt(), 1);
    surgery.close();
}

TEST_F(DataSurgeryRoad, DeletedRowsAreUndoneByNoAndKeptByYesWhenClosing) {
    db_->Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID) values (2, 7)");
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    TDataSurgeryForm surgery;
    surgery.InitDatabase(QStringLiteral("Ostrivo32Q"));
    surgery.PageControl->setCurrentWidget(surgery.TablesSheet);
    surgery.TableCombo->setCurrentText(QStringLiteral("MEMBER_NOTE"));
    ASSERT_EQ(surgery.DataGrid->rowCount(), 2);
    EXPECT_EQ(surgery.CountLabel->text(), "2 Recs");
    // The second row is made current, as the button deletes the current row while several cannot
    // be selected.
    surgery.DataGrid->setCurrentCell(1, 0);
    surgery.DeleteBtn->click();
    EXPECT_EQ(surgery.DataGrid->rowCount(), 1);
    EXPECT_EQ(surgery.CountLabel->text(), "1 Recs") << "the count shown follows the grid";
    TakeMessages();
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_NOTE").toInt(), 2) << "in the open transaction";
    // Reversed answers for the two questions: the deletion got the fixture's Yes, and closing now
    // gets No, which brings the row back.
    TDialogTestHook::Push(mrNo);
    surgery.reject();
    EXPECT_FALSE(surgery.SessionOfSQL().InTransaction());
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_NOTE").toInt(), 2);

    // Yes keeps the deletion.
    TDataSurgeryForm again;
    again.InitDatabase(QStringLiteral("Ostrivo32Q"));
    again.PageControl->setCurrentWidget(again.TablesSheet);
    again.TableCombo->setCurrentText(QStringLiteral("MEMBER_NOTE"));
    again.DataGrid->setCurrentCell(0, 0);
    again.DeleteBtn->click();
    TakeMessages();
    // No answer is pushed this time, so closing gets Yes and the deletion is committed.
    again.reject();
    EXPECT_TRUE(TakeMessages().join(u'|').contains(QStringLiteral("Pending database changes exist")));
    // Two rows were left by the rollback above, and one of them is now gone for good.
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_NOTE").toInt(), 1);
}

TEST_F(DataSurgeryRoad, ARowInsertedInTheGridIsWrittenByPostAndDroppedByCancel) {
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    TDataSurgeryForm surgery;
    surgery.InitDatabase(QStringLiteral("Ostrivo32Q"));
    surgery.PageControl->setCurrentWidget(surgery.TablesSheet);
    surgery.TableCombo->setCurrentText(QStringLiteral("MEMBER_NOTE"));
    ASSERT_EQ(surgery.DataGrid->rowCount(), 1);
    const int key = Column(surgery.DataGrid, "NOTE_TABLE_ID"), member = Column(surgery.DataGrid, "MEMBER_TABLE_ID"),
              staff = Column(surgery.DataGrid, "STAFF_CODE");
    // Post has nothing to write as long as no new row has been started.
    EXPECT_FALSE(surgery.PostBtn->isEnabled());

    // Cancel drops the new row unwritten.
    surgery.InsertBtn->click();
    // The new row is appended, so its index is the former row count: 1 here, and 2 for the third
    // insert below.
    ASSERT_EQ(surgery.DataGrid->rowCount(), 2);
    surgery.DataGrid->item(1, key)->setText(QStringLiteral("9"));
    EXPECT_FALSE(surgery.SessionOfSQL().ExecFlag()) << "a cell of the new row is not written by itself";
    // Cancel takes away only the row; with nothing written, there is no transaction to undo.
    surgery.CancelBtn->click();
    EXPECT_EQ(surgery.DataGrid->rowCount(), 1);
    EXPECT_FALSE(surgery.CancelBtn->isEnabled());

    // Post writes the cells typed in, in the session's transaction; the row is then edited by its key.
    surgery.InsertBtn->click();
    surgery.DataGrid->item(1, key)->setText(QStringLiteral("5"));
    surgery.DataGrid->item(1, member)->setText(QStringLiteral("7"));
    surgery.DataGrid->item(1, staff)->setText(QStringLiteral("O'NEW"));
    // The three cells are written together by one Post, and only now, unlike the edit of an
    // existing row, which is written cell by cell.
    surgery.PostBtn->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_FALSE(surgery.PostBtn->isEnabled());
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_NOTE").toInt(), 1) << "not committed yet";
    // The posted row now has a key in the database, so this edit is written at once like that of
    // any other row, in the same transaction as the insert.
    surgery.DataGrid->item(1, staff)->setText(QStringLiteral("EDITED"));
    surgery.CommitBtn->click();
    // EDITED shows that the insert and the later edit were both kept by the one Commit.
    EXPECT_EQ(db_->Scalar("select STAFF_CODE from MEMBER_NOTE where NOTE_TABLE_ID = 5").toString(), "EDITED");
    EXPECT_EQ(db_->Scalar("select MEMBER_TABLE_ID from MEMBER_NOTE where NOTE_TABLE_ID = 5").toInt(), 7);

    // A row the database refuses (the key taken) is said and stays to be mended or cancelled.
    surgery.InsertBtn->click();
    // Key 5 was committed above, so the database refuses a second row with it.
    surgery.DataGrid->item(2, key)->setText(QStringLiteral("5"));
    surgery.DataGrid->item(2, member)->setText(QStringLiteral("7"));
    surgery.PostBtn->click();
    EXPECT_FALSE(TakeMessages().isEmpty());
    // Post stays enabled because the refused row is still in the grid, waiting for another key or
    // for Cancel.
    EXPECT_TRUE(surgery.PostBtn->isEnabled());
    surgery.CancelBtn->click();
    EXPECT_EQ(surgery.DataGrid->rowCount(), 2);
    TDialogTestHook::Push(mrNo);
    surgery.reject();
    // The note from SetUp and the one with key 5 remain; the refused row left no trace.
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_NOTE").toInt(), 2);
}

TEST_F(DataSurgeryRoad, SubmitShowsTheCountAndTheHistoryIsWalkedFirstToLastWithInsertAndDelete) {
    db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, MEMBER_ID) values (8, 'ABBOT', '222-22-2222')");
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    // Held by pointer so that the form can be destroyed before a second one reads the history
    // file.
    auto surgery = std::make_unique<TDataSurgeryForm>();
    surgery->InitDatabase(QStringLiteral("Ostrivo32Q"));
    surgery->PageControl->setCurrentWidget(surgery->SQLSheet);
    const auto submit = [&](const QString& sql) {
        surgery->SQLMemo->setPlainText(sql);
        surgery->SubmitBtn->click();
    };
    // The third statement sets each name to itself: it counts as a change for the form without
    // altering any data.
    const QString one = QStringLiteral("select * from MEMBER"), two = QStringLiteral("select * from MEMBER where MEMBER_TABLE_ID = 7"),
                  three = QStringLiteral("update MEMBER set LAST_NAME = LAST_NAME");
    submit(one);
    EXPECT_EQ(surgery->CountLabel->text(), "2 Recs");
    EXPECT_FALSE(surgery->CountLabel->isHidden());
    submit(two);
    EXPECT_EQ(surgery->CountLabel->text(), "1 Recs");
    submit(three);
    EXPECT_TRUE(surgery->CountLabel->isHidden()) << "no rows to count after a statement that is no query";
    EXPECT_EQ(TakeMessages(), QStringList{"SQL statement successfully submitted"});
    // Three statements are stored and the memo stands on a fourth, new place, which the label
    // includes in both numbers.
    EXPECT_EQ(surgery->HistoryLabel->text(), "4 of 4 (New)");

    surgery->FirstBtn->click();
    EXPECT_EQ(surgery->SQLMemo->toPlainText(), one);
    // On a stored statement the new place is not counted, so the total is 3 and not 4.
    EXPECT_EQ(surgery->HistoryLabel->text(), "1 of 3");
    EXPECT_FALSE(surgery->PriorBtn->isEnabled());
    surgery->LastBtn->click();
    EXPECT_EQ(surgery->SQLMemo->toPlainText(), three);
    EXPECT_EQ(surgery->HistoryLabel->text(), "3 of 3");
    // Going on from the last stored statement leads to the new place, where Next ends.
    surgery->NextBtn->click();
    EXPECT_EQ(surgery->HistoryLabel->text(), "4 of 4 (New)");
    EXPECT_FALSE(surgery->NextBtn->isEnabled());
    surgery->InsertSQLBtn->click();
    EXPECT_TRUE(surgery->SQLMemo->toPlainText().isEmpty()) << "a new statement starts empty";
    EXPECT_EQ(surgery->HistoryLabel->text(), "4 of 4 (New)");

    // A stored statement removed after the question; No keeps it.
    surgery->FirstBtn->click();
    // One step on from the first is the second statement, the one to be deleted.
    surgery->NextBtn->click();
    EXPECT_EQ(surgery->SQLMemo->toPlainText(), two);
    TDialogTestHook::Push(mrNo);
    surgery->DeleteSQLBtn->click();
    EXPECT_EQ(surgery->History().SavedCount(), 3);
    // With the pushed No used up, the same click now gets Yes, and the stored statements go from 3
    // to 2.
    surgery->DeleteSQLBtn->click();
    EXPECT_EQ(surgery->History().SavedCount(), 2);
    EXPECT_EQ(surgery->SQLMemo->toPlainText(), three) << "the next statement takes its place";
    // The third statement has moved up to position 2, and since it is a stored one, the total is
    // again without the new place.
    EXPECT_EQ(surgery->HistoryLabel->text(), "2 of 2");
    TakeMessages();

    TDialogTestHook::Push(mrNo);  // the update is undone
    surgery->reject();
    // The first form is gone before the next one is made, so what the new form knows can only come
    // from the file.
    surgery.reset();
    TDataSurgeryForm again;
    std::vector<QString> stored;
    // Rows not marked as saved are left out, so that just the stored statements are compared.
    for (const auto& row : again.History().Rows())
        if (row.Saved)
            stored.push_back(row.Text);
    // Closing with No undid the update, yet its text is still stored: the history is kept apart
    // from the database transaction.
    EXPECT_EQ(stored, (std::vector<QString>{one, three})) << "the history file keeps what is left";
}

TEST_F(DataSurgeryRoad, ADoubleClickOnTheMemberScreensHeaderOpensTheToolOnTheMember) {
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    // Prepared before the menu item is triggered, because opening the member screen starts with a
    // search.
    AnswerNextSearch(QStringLiteral("KANE"), QStringLiteral("KANE"));
    Item("Members1")->trigger();
    Settle();
    // GetForm looks the open form up by its class name, and the cast gives null if it is missing
    // or of another class.
    auto* member = qobject_cast<TMemberForm*>(TFormUtility::GetForm(QStringLiteral("TMemberForm")));
    ASSERT_NE(member, nullptr) << TakeMessages().join(" | ").toStdString();
    bool opened = false;
    // Registered before the double click, since the tool opens modally and the click returns only
    // after it is closed.
    modal_dialogs::WhenModal<TDataSurgeryForm>([&](TDataSurgeryForm* surgery) {
        opened = true;
        // The tool has taken the member over from the screen: nothing in this callback searches
        // for one.
        EXPECT_EQ(surgery->MTID, 7);
        EXPECT_EQ(surgery->PageControl->currentWidget(), surgery->MemberSheet);
        EXPECT_EQ(surgery->SSNEdit->text(), "123-45-6789");
        EXPECT_EQ(surgery->MemberGrid->rowCount(), 1);
        surgery->CloseBtn->click();
    });
    QTest::mouseDClick(member->TopPanel, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(opened) << TakeMessages().join(" | ").toStdString();
}

TEST_F(DataSurgeryRoad, AClerkIsRefused) {
    // The login itself has to succeed, so that the refusal below comes from the tool and not from
    // a missing connection.
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    TDataSurgeryForm surgery;
    // Building the form is allowed; the user is checked when InitDatabase is called.
    EXPECT_ANY_THROW(surgery.InitDatabase(QStringLiteral("Ostrivo32Q")));
}

}  // namespace
