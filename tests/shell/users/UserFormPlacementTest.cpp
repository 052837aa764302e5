// "Manage Users" as a clerk opens it from the running program's Tools menu: a screen inside the main
// window's work area, below its menu bar, like the program's other screens.
#include "support/shell/MainWindowFixture.h"
#include "shell/users/UserForm.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>

namespace {

class UserFormPlacement : public MainWindowFixture {};

TEST_F(UserFormPlacement, ManageUsersOpensInsideTheMainWindowsWorkArea) {
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("plover-Gate-8"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("plover-Gate-8")));
    TakeMessages();
    Item("ManageUsers1")->trigger();
    Settle();
    EXPECT_EQ(TakeMessages(),
              QStringList{QStringLiteral("You must close all forms before changing users. Close all forms and continue?")});
    auto* form = qobject_cast<TUserForm*>(TFormUtility::GetForm(QStringLiteral("TUserForm")));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    auto* window = qobject_cast<QMdiSubWindow*>(FormWindow(form));
    ASSERT_NE(window, nullptr) << "a window of its own, placed by nobody, opens at the screen's corner over the menu bar";
    QMdiArea* area = Main().findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(window->mdiArea(), area);
    EXPECT_TRUE(area->viewport()->rect().intersects(window->geometry()));
    EXPECT_GE(form->mapTo(&Main(), QPoint(0, 0)).y(), Main().MainMenu->geometry().bottom());
    form->close();
    Settle();
}

}  // namespace
