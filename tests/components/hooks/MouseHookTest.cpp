// The mouse button hook on real widgets: releases that reach a form's window are reported with the
// deepest control under the cursor, once per release, and only for forms that have a hooker.
#include "components/hooks/HookMouseUniversal.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct TProbeForm {
    TProbeForm(const QString& name) : form(std::make_unique<QWidget>()) {
        form->setObjectName(name);
        auto* layout = new QVBoxLayout(form.get());
        panel = new QFrame(form.get());
        auto* inner = new QVBoxLayout(panel);
        edit = new QLineEdit(panel);
        inner->addWidget(edit);
        layout->addWidget(panel);
        hidden = new QLineEdit(form.get());  // under the edit's position, but hidden
        hidden->hide();
        form->resize(300, 200);
        form->show();
        QApplication::processEvents();
    }
    // A release of the button over the middle of the control, as the platform delivers it.
    void Release(QWidget* over, Qt::MouseButton button) {
        const QPoint global = over->mapToGlobal(over->rect().center());
        const QPoint local = form->mapFromGlobal(global);
        QMouseEvent event(QEvent::MouseButtonRelease, local, local, global, button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form->windowHandle(), &event);
    }
    std::unique_ptr<QWidget> form;
    QFrame* panel;
    QLineEdit* edit;
    QLineEdit* hidden;
};

struct TCall {
    QWidget* control;
    Qt::MouseButton button;
};

}  // namespace

TEST(MouseHook, AReleaseOverAControlOfAHookedFormReachesItsHandlerOnce) {
    TProbeForm hooked(QStringLiteral("HookedForm"));
    TProbeForm plain(QStringLiteral("PlainForm"));
    std::vector<TCall> calls;
    auto* hooker = new TMouseControlHooker(hooked.form.get(), [&](QWidget* control, Qt::MouseButton button) {
        calls.push_back({control, button});
    });
    EXPECT_EQ(TMouseHookList::GetHookByWinControl(hooked.form.get()), hooker);
    EXPECT_EQ(TMouseHookList::GetHookByWinControl(hooked.edit), nullptr);  // not a form
    EXPECT_TRUE(TMouseHookList::Watching());

    hooked.Release(hooked.edit, Qt::RightButton);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].control, hooked.edit);
    EXPECT_EQ(calls[0].button, Qt::RightButton);

    hooked.Release(hooked.panel, Qt::LeftButton);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].button, Qt::LeftButton);
    EXPECT_TRUE(calls[1].control == hooked.panel || calls[1].control->parentWidget() == hooked.panel);

    hooked.Release(hooked.edit, Qt::MiddleButton);
    plain.Release(plain.edit, Qt::RightButton);
    EXPECT_EQ(calls.size(), 2u);

    hooked.form.reset();  // the hooker goes with its form, and the watch with the last hooker
    EXPECT_EQ(TMouseHookList::Count(), 0);
    EXPECT_FALSE(TMouseHookList::Watching());
}

TEST(MouseHook, ASecondHookerOnOneFormIsRefusedAndTheFirstStays) {
    TProbeForm form(QStringLiteral("OptionForm"));
    int firstCalls = 0;
    auto* first = new TMouseControlHooker(form.form.get(), [&](QWidget*, Qt::MouseButton) { ++firstCalls; });
    try {
        new TMouseControlHooker(form.form.get(), [](QWidget*, Qt::MouseButton) {});
        FAIL() << "no error";
    } catch (const EMouseHookError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("More than one mouse event hook created on OptionForm"));
    }
    EXPECT_EQ(TMouseHookList::Count(), 1);
    EXPECT_EQ(TMouseHookList::GetHookByWinControl(form.form.get()), first);
    form.Release(form.edit, Qt::LeftButton);
    EXPECT_EQ(firstCalls, 1);
    delete first;
    EXPECT_FALSE(TMouseHookList::Watching());
}
