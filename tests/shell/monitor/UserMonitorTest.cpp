// The connected-users monitor on a real database with a second attachment playing another program:
// login names, statements, and logging off, which never ends the monitor's own attachment.
#include "shell/administration/AdminFixture.h"
#include "shell/monitor/UserMonitor.h"
#include "shell/monitor/UserMonitorForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Sets up two attachments to one database: the program's own, which the monitor works through, and
// other_, which plays the foreign program. The tests act on the monitor and then ask other_
// whether it still works and Db() whether it is still connected.
class Monitor : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        // The test database's helper attachment is closed first, since it would otherwise add a
        // row to the two attachments the tests count.
        db_->CloseAttachment();
        Connect();
        other_ = std::make_unique<SecondAttachment>(db_->Path());
    }
    // Undoes SetUp in reverse: the second attachment ends before the base fixture's own teardown
    // runs.
    void TearDown() override {
        other_.reset();
        AdminFixture::TearDown();
    }
    qint64 OtherId() { return other_->Id(); }
    bool OtherStillWorks() { return other_->Works(); }
    std::unique_ptr<SecondAttachment> other_;
};

}  // namespace

TEST_F(Monitor, AnAttachmentWithoutALoginRowIsExternal) {
    const qint64 own = AttachmentId();
    const qint64 other = OtherId();
    // Gives a login row to the own attachment alone. The other one has no row with its connection
    // number, which is what makes it EXTERNAL.
    db_->Exec(QStringLiteral("insert into TVN_USER_SESSION (USER_NAME, CONNECTION_ID, CONNECT_TIME, FLAGS) values "
                             "('ANN', ?, current_timestamp, 0)"),
              {own});
    // The insert went through db_, so its attachment is closed again before the monitor counts.
    db_->CloseAttachment();
    TUserMonitor monitor(Db());
    const QList<TAttachmentRow> rows = monitor.Attachments();
    ASSERT_EQ(rows.size(), 2) << "only user attachments are listed";
    // An id that isn't found gives a default row, so the checks below fail on its content instead
    // of reading past the list.
    const auto find = [&](qint64 id) {
        for (const TAttachmentRow& row : rows)
            if (row.connectionId == id)
                return row;
        return TAttachmentRow{};
    };
    EXPECT_EQ(find(own).loginName, QStringLiteral("ANN"));
    EXPECT_TRUE(find(own).own);
    EXPECT_EQ(find(other).loginName, QStringLiteral("EXTERNAL"));
    EXPECT_FALSE(find(other).own);
    // One session row was written, so the history has one entry, although two attachments are
    // connected.
    EXPECT_EQ(monitor.LoginHistory().size(), 1);
}

TEST_F(Monitor, LoggingOffAllUsersKeepsTheOwnAttachment) {
    // The other program is not SYSDBA.
    other_ = std::make_unique<SecondAttachment>(db_->Path(), QStringLiteral("CLERK1"));
    // Proves that the new attachment works now, so that a later false can be put down to the
    // log-off.
    ASSERT_TRUE(OtherStillWorks());
    TUserMonitorForm form;
    form.LogOffSettleMs = 200;
    form.ShowConnectedUsers(Db(), QStringLiteral("ANN"));
    // ANN opens the form in user mode, so the mode is raised by hand. ResetAdminMode has to follow
    // for the form to take up the new mode.
    form.MonitorMode = mmAdmin;
    form.ResetAdminMode();
    EXPECT_EQ(form.Attachments().size(), 2);

    // Refused unless YES is typed in capitals.
    TDialogTestHook::PushInput(QStringLiteral("yes"));
    // The input "yes" answers the question, and this mrOk answers the message that follows the
    // refusal. The accepted run below needs no such second answer.
    TDialogTestHook::Push(mrOk);
    form.LogOffAllUsersClick();
    EXPECT_TRUE(OtherStillWorks());

    TDialogTestHook::PushInput(QStringLiteral("YES"));
    form.LogOffAllUsersClick();
    EXPECT_FALSE(OtherStillWorks());
    // Logging off all users must spare the connection the monitor itself runs on, or the program
    // would lose its database.
    EXPECT_TRUE(Db().Connected());
    EXPECT_EQ(AttachedUser(), QStringLiteral("SYSDBA"));
    // Stops the test if the list is empty, because the next line reads its first element.
    ASSERT_EQ(form.Attachments().size(), 1);
    EXPECT_TRUE(form.Attachments()[0].own);
}

TEST_F(Monitor, OneAttachmentIsLoggedOffAndItsStatementsAreListedAndEnded) {
    // The other program holds an open cursor.
    const qint64 other = OtherId();
    // The open cursor keeps a statement in existence on the other attachment, so there is
    // something to list and to end.
    other_->HoldCursor(QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS"));

    TUserMonitorForm form;
    form.LogOffSettleMs = 200;
    form.ShowConnectedUsers(Db(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(form.MonitorMode, mmSystem);
    // Looks for the other program by connection id, because the order of the attachments isn't
    // fixed. The index found is then used as a grid row, which relies on the grid having the same
    // order as Attachments().
    int row = -1;
    for (int i = 0; i < form.Attachments().size(); ++i)
        if (form.Attachments()[i].connectionId == other)
            row = i;
    // Without this stop, a missing attachment would select row -1.
    ASSERT_GE(row, 0);
    // The current row decides whose statements are listed and, further down, which attachment
    // LogOffUserClick ends.
    form.AttachmentGrid()->setCurrentCell(row, 0);
    // With the filter off, the cursor's statement is listed whether or not it is running at this
    // moment.
    form.ActiveOnly()->setChecked(false);
    bool listed = false;
    for (const TStatementRow& s : form.Statements())
        listed = listed || s.sql.contains(QStringLiteral("RDB$RELATIONS"));
    EXPECT_TRUE(listed);

    TDialogTestHook::PushInput(QStringLiteral("YES"));
    form.TerminateAllQueriesClick();
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith(QStringLiteral("Delete all query operations")));

    TDialogTestHook::PushInput(QStringLiteral("YES"));
    form.LogOffUserClick();
    EXPECT_FALSE(OtherStillWorks());
    EXPECT_TRUE(Db().Connected());
}

TEST_F(Monitor, EachModeShowsWhatItAllows) {
    TUserMonitorForm form;
    // The form must be shown first: Qt reports a child as not visible while its window is hidden.
    // Without this, the checks for hidden controls would pass for the wrong reason and those for
    // visible ones would fail.
    form.show();
    form.ShowConnectedUsers(Db(), QStringLiteral("ANN"));
    // The name passed in chooses the starting mode: ANN gets user mode, while SYSDBA gets system
    // mode in the test above.
    EXPECT_EQ(form.MonitorMode, mmUser);
    EXPECT_TRUE(form.AttachmentGrid()->isColumnHidden(3));
    EXPECT_FALSE(form.LogOffButton()->isVisible());
    EXPECT_FALSE(form.StatementPanel()->isVisible());
    EXPECT_FALSE(form.Pages()->isTabVisible(1));
    form.MonitorMode = mmAdmin;
    form.ResetAdminMode();
    EXPECT_FALSE(form.AttachmentGrid()->isColumnHidden(3));
    EXPECT_TRUE(form.LogOffAllButton()->isVisible());
    // Administrator mode adds the log-off buttons and the hidden column but still no statements;
    // those come with system mode.
    EXPECT_FALSE(form.StatementPanel()->isVisible());
    form.MonitorMode = mmSystem;
    form.ResetAdminMode();
    EXPECT_TRUE(form.StatementPanel()->isVisible());
    EXPECT_TRUE(form.Pages()->isTabVisible(1));
}
