// The rights rows the option form reads: the most specific row wins, missing rows are no rights, menu
// items marked for automatic start are triggered, and the idle shut-down exemption.
#include "OptionFormFixture.h"

#include "shell/options/AutoStart.h"
#include "shell/options/OptionRights.h"

#include <QAction>
#include <QMenu>

using OptionRights = OptionFormFixture;

TEST_F(OptionRights, TheMostSpecificRoleRowWinsAndAMissingRowIsNoRight) {
    AddRight(QStringLiteral("DEFAULT"), QStringLiteral("OPTION"), QStringLiteral("$PERIOD"), 1);
    AddRight(QStringLiteral("OFFICE"), QStringLiteral("OPTION"), QStringLiteral("$PERIOD"), 2);
    AddRight(QStringLiteral("CLERK"), QStringLiteral("OPTION"), QStringLiteral("$PERIOD"), 4);
    AddRight(QStringLiteral("DEFAULT"), QStringLiteral("OPTION"), QStringLiteral("$BATCH"), 8);
    AddRight(QStringLiteral("OFFICE"), QStringLiteral("OPTION"), QStringLiteral("$SHUTDOWN"), 16);
    AddRight(QStringLiteral("CLERK"), QStringLiteral("OTHER"), QStringLiteral("$BATCH"), 32);  // another object
    TtvnDatabase& db = Login(QStringLiteral("JANE"));
    struct Case {
        const char* current;
        const char* master;
        const char* subObject;
        int flags;
    } cases[] = {
        {"CLERK", "OFFICE", "$PERIOD", 4},    // own row over master's and DEFAULT's
        {"TEMP", "OFFICE", "$PERIOD", 2},     // master's over DEFAULT's
        {"TEMP", "", "$PERIOD", 1},           // DEFAULT's
        {"CLERK", "OFFICE", "$BATCH", 8},     // only DEFAULT has one
        {"CLERK", "OFFICE", "$shutdown", 16}, // sub-objects compare without regard to case
        {"CLERK", "", "$SHUTDOWN", 0},        // no row: no rights
    };
    for (const Case& c : cases) {
        TOptionRights rights(db, QString::fromLatin1(c.current), QString::fromLatin1(c.master));
        rights.ReopenOptionRights();
        EXPECT_EQ(rights.OptionFlags(QString::fromLatin1(c.subObject)), c.flags) << c.current << "/" << c.subObject;
    }
}

TEST_F(OptionRights, AutoStartTriggersTheMarkedItemsDepthFirst) {
    const int start = 1 << kAutoStartBit;
    AddRight(QStringLiteral("DEFAULT"), QStringLiteral("TMainForm"), QStringLiteral("Tasks1"), start);
    AddRight(QStringLiteral("DEFAULT"), QStringLiteral("TMainForm"), QStringLiteral("Reminders1"), start);
    AddRight(QStringLiteral("CLERK"), QStringLiteral("TMainForm"), QStringLiteral("Reminders1"), 1);  // own row: no start
    AddRight(QStringLiteral("CLERK"), QStringLiteral("TMAINFORM"), QStringLiteral("Payments1"), start | 1);
    AddRight(QStringLiteral("CLERK"), QStringLiteral("TMainForm"), QStringLiteral("Members1"), start >> 1);
    TtvnDatabase& db = Login(QStringLiteral("JANE"));

    QMenu tools, dues, nested;
    auto item = [](QMenu& menu, const char* name) {
        QAction* action = menu.addAction(QString::fromLatin1(name));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    QStringList triggered;
    for (QAction* action : {item(tools, "Tasks1"), item(tools, "Reminders1"), item(dues, "Members1"),
                            item(nested, "Payments1")})
        QObject::connect(action, &QAction::triggered, [&triggered, action] { triggered << action->objectName(); });
    dues.addSeparator();
    QAction* nestedItem = dues.addMenu(&nested);
    nestedItem->setObjectName(QStringLiteral("Nested1"));
    TOptionRights rights(db, QStringLiteral("CLERK"), QString());
    const QStringList started = AutoStart({tools.menuAction(), dues.menuAction()}, rights);
    EXPECT_EQ(started, (QStringList{"Tasks1", "Payments1"}));
    EXPECT_EQ(triggered, started);
}

TEST_F(OptionRights, TheIdleShutDownIsOffForAdministratorsAndExemptRoles) {
    AddRight(QStringLiteral("DEFAULT"), QStringLiteral("OPTION"), QStringLiteral("$SHUTDOWN"), kNoShutdownFlags);
    AddRight(QStringLiteral("NIGHT"), QStringLiteral("OPTION"), QStringLiteral("$SHUTDOWN"), kNoShutdownFlags | 1);
    AdminRow(QStringLiteral("AutoShutdownMinutes"), QStringLiteral("30"));
    TMainOptionForm& form = OpenForm();
    TOptionRights& rights = form.Rights();
    struct Case {
        bool admin;
        const char* role;
        int minutes;
    } cases[] = {
        {true, "ADM", 0},      // administrators are never shut down
        {false, "CLERK", 0},   // DEFAULT's row has exactly 128
        {false, "NIGHT", 30},  // the role's own row is not exactly 128
    };
    for (const Case& c : cases) {
        Option(QStringLiteral("AutoShutdownMinutes")).LoadValue(QStringLiteral("30"));
        ShutdownSetup(*form.Options, rights, c.admin, QString::fromLatin1(c.role));
        EXPECT_EQ(Option(QStringLiteral("AutoShutdownMinutes")).AsInteger(), c.minutes) << c.role;
    }
    EXPECT_EQ(AdminValue(QStringLiteral("AutoShutdownMinutes")), QStringLiteral("30"));  // for this session only
}

TEST_F(OptionRights, ARoleWithoutAGrantOnTheRightsTableHasNoRightsFromRowsAndStillGetsItsOptions) {
    AddRight(QStringLiteral("CLERK"), QStringLiteral("OPTION"), QStringLiteral("$PERIOD"), 4);
    TtvnDatabase& db = Login(QStringLiteral("JANE"));
    // The rights table is not granted to the login's role: its rows cannot be read.
    db.Close();
    db_->Exec(QStringLiteral("REVOKE ALL ON TVN_ROLE_DATA FROM PUBLIC"));
    db_->CloseAttachment();
    db.Open();
    TOptionRights rights(db, QStringLiteral("CLERK"), QString());
    EXPECT_NO_THROW(rights.ReopenOptionRights());
    EXPECT_NO_THROW(rights.ReopenMenuRights());
    EXPECT_EQ(rights.OptionFlags(QStringLiteral("$PERIOD")), 0) << "rows that cannot be read grant nothing";

    // The user's option screen loads as at start-up, without the permission error.
    TDialogTestScope dialogs;
    form_.reset(CreateGlobalOptionForm(db));
    EXPECT_TRUE(form_->Options->Active());
    for (const TDialogRequest& shown : TDialogTestHook::Shown())
        EXPECT_FALSE(shown.text.contains(QStringLiteral("no permission"))) << shown.text.toStdString();
}
