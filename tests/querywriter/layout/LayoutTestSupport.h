#pragma once
// A layout at 96 pixels per inch with its default five sections, shown offscreen, and real mouse
// events sent to its page.
#include "../preview/PreviewTestSupport.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/layout/MrwLayout.h"
#include "querywriter/preview/MrwPaintBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

class LayoutFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDialogs();
        layout_ = std::make_unique<TMrwLayout>();
        layout_->resize(900, 700);
        layout_->ResetLayout(true);
    }
    TMrwLayout& Layout() { return *layout_; }
    // Forgets the messages seen; error boxes are answered with OK, questions by what a test pushes.
    static void ResetDialogs() {
        TDialogTestHook::Reset();
        TDialogTestHook::SetHandler([](const TDialogRequest& r) -> std::optional<TDialogAnswer> {
            if (r.type == mtError) return TDialogAnswer{mrOk, {}};
            return std::nullopt;
        });
    }
    TMrwControl& Object(const QString& name) {
        TMrwControl* o = layout_->ObjectByName(name);
        if (!o) throw std::runtime_error(("no object " + name).toStdString());
        return *o;
    }
    // Messages the layout showed since the test began.
    QStringList Messages() const {
        QStringList out;
        for (const TDialogRequest& r : TDialogTestHook::Shown()) out << r.text;
        return out;
    }
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
        QWidget* page = layout_->PagePaintBox();
        QMouseEvent event(type, QPointF(at), page->mapToGlobal(QPointF(at)), button, buttons, mods);
        QApplication::sendEvent(page, &event);
    }
    void Press(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, mods);
    }
    void MoveTo(QPoint at, bool down = true) {
        Send(QEvent::MouseMove, at, Qt::NoButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    }
    void Release(QPoint at) { Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier); }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Press(from, mods);
        MoveTo(to);
        Release(to);
    }

    TScaling96 scaling_;
    TDialogTestScope dialogs_;
    std::unique_ptr<TMrwLayout> layout_;
};
