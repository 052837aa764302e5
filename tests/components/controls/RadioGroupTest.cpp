// The keyboard radio group as a real widget: the index and column bounds, Alt and a typed number
// choosing an item (12 on a group of twelve), unavailable items greyed with their side button active
// and refused by the keyboard, and the side buttons' clicks.
#include "components/controls/tvnRadioGroup.h"

#include "components/hooks/ApplicationEvents.h"
#include "components/hooks/tvnSafeHookEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QStringList Numbered(int count) {
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items << QStringLiteral("Item %1").arg(i);
    return items;
}

// Holds Alt, types the digits and releases Alt, as a person does, on the widget that has the focus.
void AltType(QWidget* target, const QString& digits) {
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(target, &altDown);
    for (QChar d : digits) {
        const int key = Qt::Key_0 + (d.unicode() - u'0');
        QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, QString(d));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::AltModifier, QString(d));
        QApplication::sendEvent(target, &release);
    }
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(target, &altUp);
}

TEST(RadioGroupTest, IndexAndColumnsStayWithinTheirBounds) {
    TtvnRadioGroup group;
    group.SetItems(Numbered(3));
    group.SetItemIndex(99);
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_TRUE(group.Button(2)->isChecked());
    group.SetItemIndex(-5);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_FALSE(group.Button(2)->isChecked());
    group.SetColumns(0);
    EXPECT_EQ(group.Columns(), 1);
    group.SetColumns(40);
    EXPECT_EQ(group.Columns(), 14);
    group.SetItemIndex(2);
    group.SetItems(Numbered(2));  // the index follows a shorter list
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(group.ShortCutLabel(1)->text(), QStringLiteral("2"));
    EXPECT_TRUE(group.ShortCutLabel(1)->font().underline());
}

TEST(RadioGroupTest, AltAndANumberChooseTheItemAndADisabledOneIsRefused) {
    QWidget window;
    auto* group = new TtvnRadioGroup(&window);
    group->resize(400, 400);
    group->SetItems(Numbered(12));
    int clicks = 0;
    group->OnClick = [&](QObject*) { ++clicks; };
    window.show();

    AltType(&window, QStringLiteral("12"));
    EXPECT_EQ(group->ItemIndex(), 11);
    EXPECT_TRUE(group->Button(11)->isChecked());
    EXPECT_EQ(clicks, 1);

    AltType(&window, QStringLiteral("3"));
    EXPECT_EQ(group->ItemIndex(), 2);

    group->SetItemUnavailable(4, true);
    AltType(&window, QStringLiteral("5"));
    EXPECT_EQ(group->ItemIndex(), 2);
    AltType(&window, QStringLiteral("13"));  // no such item
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_EQ(clicks, 2);

    // Digits typed without Alt are the focused control's, and choose nothing.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(&window, &press);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(&window, &altUp);
    EXPECT_EQ(group->ItemIndex(), 2);

    // Another window's keys are not this group's.
    QWidget other;
    other.show();
    AltType(&other, QStringLiteral("1"));
    EXPECT_EQ(group->ItemIndex(), 2);
}

// Each group reads the keys from the application's message event through the hook service: groups of
// several windows and a handler hooked before them all get every message, and a group that goes
// takes only its own hook with it.
TEST(RadioGroupTest, GroupsShareTheApplicationsMessageEventWithTheHandlerBeforeThem) {
    TApplicationEvents& application = ApplicationEvents();
    TEventHookMaster& hooks = EventHookMaster();
    auto hookCount = [&] { return hooks.Hooker().HookCount(&application, &application.OnMessage); };
    const int before = hookCount();
    QObject watcher;
    int altReleases = 0;
    hooks.HookProc(&watcher, &application, &application.OnMessage,
                   TMessageEvent([&](QObject* receiver, QEvent* event, bool& handled) {
                       if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
                           ++altReleases;
                       if (auto prior = hooks.PriorHook(&watcher, &application, &application.OnMessage))
                           prior(receiver, event, handled);
                   }));
    QWidget firstWindow, secondWindow;
    auto* first = new TtvnRadioGroup(&firstWindow);
    auto* second = new TtvnRadioGroup(&secondWindow);
    for (TtvnRadioGroup* group : {first, second}) {
        group->resize(300, 300);
        group->SetItems(Numbered(4));
    }
    firstWindow.show();
    secondWindow.show();
    EXPECT_EQ(hookCount(), before + 3);

    AltType(&firstWindow, QStringLiteral("2"));
    AltType(&secondWindow, QStringLiteral("4"));
    EXPECT_EQ(first->ItemIndex(), 1);
    EXPECT_EQ(second->ItemIndex(), 3);
    EXPECT_GE(altReleases, 2);

    // The group hooked first goes: the later one keeps choosing, the watcher keeps seeing.
    delete first;
    EXPECT_EQ(hookCount(), before + 2);
    const int seen = altReleases;
    AltType(&secondWindow, QStringLiteral("1"));
    EXPECT_EQ(second->ItemIndex(), 0);
    EXPECT_GT(altReleases, seen);
    delete second;
    EXPECT_EQ(hookCount(), before + 1);
}

TEST(RadioGroupTest, UnavailableItemsAreGreyedWithTheirSideButtonActive) {
    TtvnRadioGroup group;
    group.SetItems(Numbered(3));
    group.SetItemUnavailable(1, true);
    EXPECT_TRUE(group.Button(0)->isEnabled());
    EXPECT_FALSE(group.SideButton(0)->isEnabled());
    EXPECT_FALSE(group.Button(1)->isEnabled());
    EXPECT_FALSE(group.ShortCutLabel(1)->isEnabled());
    EXPECT_TRUE(group.SideButton(1)->isEnabled());

    int explained = -1;
    group.OnButtonClick = [&](QObject*) { explained = group.ButtonItemIndex(); };
    group.SideButton(1)->click();
    EXPECT_EQ(explained, 1);

    group.setEnabled(false);
    EXPECT_FALSE(group.Button(0)->isEnabled());
    group.setEnabled(true);
    EXPECT_TRUE(group.Button(0)->isEnabled());
    EXPECT_FALSE(group.Button(1)->isEnabled());
}

TEST(RadioGroupTest, ButtonsAreArrangedInColumnsBesideTheirNumbersAndSideButtons) {
    TtvnRadioGroup group;
    group.resize(245, 200);
    group.SetColumns(2);
    group.SetItems(Numbered(5));
    // 3 rows in 2 columns; the second column starts at the first column's width + 43.
    EXPECT_EQ(group.Button(0)->x(), 43);
    EXPECT_EQ(group.Button(3)->x(), (245 - 45) / 2 + 43);
    EXPECT_EQ(group.Button(3)->y(), group.Button(0)->y());
    EXPECT_EQ(group.SideButton(0)->x(), 8);
    EXPECT_EQ(group.ShortCutLabel(0)->x(), 27);
    EXPECT_GT(group.Button(1)->y(), group.Button(0)->y());
}

}  // namespace
