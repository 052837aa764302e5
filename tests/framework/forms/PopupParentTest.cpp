// A dialog made without a parent and shown once the main window exists: it stays above the main
// window without becoming its child, so that showing it (or running it modally, one inside another)
// leaves it visible, active and taking the keys typed into it.
#include "framework/forms/FormStyle.h"
#include "framework/forms/ShellServices.h"
#include "framework/forms/tvnScaledForm.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

class TMainWindowServices : public TShellServices {
public:
    QWidget* main = nullptr;
    QWidget* MainForm() const override { return main; }
};

class TTypingDialog : public TScaledForm {
public:
    TTypingDialog() {
        setWindowTitle(QStringLiteral("Typing"));
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
    }
    QLineEdit* edit;
};

// What a person meets in a dialog that has just opened.
struct TSeen {
    bool visible = false;
    bool active = false;
    bool enabled = false;
    bool ownWindow = false;
    bool aboveMain = false;
    QString typed;
};

class PopupParentTest : public ::testing::Test {
protected:
    void SetUp() override {
        main_.setWindowTitle(QStringLiteral("Main"));
        main_.resize(800, 600);
        main_.show();
        main_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_));
        services_.main = &main_;
        SetShellServices(&services_);
    }
    void TearDown() override { SetShellServices(nullptr); }

    // Types into whatever has the keyboard focus, as a person's keys arrive. `above`: the window the
    // dialog must stay above (the main window unless told).
    TSeen Look(TTypingDialog& dialog, const QString& keys, QWidget* above = nullptr) {
        TSeen seen;
        // The keys come once the dialog is up and active; a dialog that never is fails below.
        [[maybe_unused]] const bool up =
            QTest::qWaitFor([&] { return dialog.isVisible() && QApplication::activeWindow() == &dialog; }, 2000);
        seen.visible = dialog.isVisible();
        seen.active = QApplication::activeWindow() == &dialog;
        seen.enabled = dialog.isEnabled() && dialog.edit->isEnabled();
        seen.ownWindow = dialog.isWindow() && dialog.parentWidget() == nullptr;
        seen.aboveMain = dialog.windowHandle() &&
                         dialog.windowHandle()->transientParent() == (above ? above : &main_)->windowHandle();
        if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == &dialog)
            QTest::keyClicks(focus, keys);
        seen.typed = dialog.edit->text();
        return seen;
    }
    static void ExpectUsable(const TSeen& seen, const QString& keys) {
        EXPECT_TRUE(seen.visible);
        EXPECT_TRUE(seen.active);
        EXPECT_TRUE(seen.enabled);
        EXPECT_TRUE(seen.ownWindow) << "the dialog was made the main window's child";
        EXPECT_TRUE(seen.aboveMain);
        EXPECT_EQ(seen.typed, keys);
    }
    // Runs `drive` once the dialog's modal loop runs; a dialog still open afterwards is rejected, so
    // that a failing check cannot leave the loop running. A dialog hidden behind the loop's back is
    // shown first: hiding it again is what ends its loop.
    static int ExecDriven(TTypingDialog& dialog, std::function<void()> drive) {
        QPointer<TTypingDialog> guarded(&dialog);
        auto returned = std::make_shared<bool>(false);
        QTimer::singleShot(0, &dialog, [guarded, drive, returned] {
            drive();
            QTimer::singleShot(100, guarded, [guarded, returned] {
                if (*returned || !guarded)
                    return;
                ADD_FAILURE() << "the dialog's modal loop did not end";
                const int result = guarded->result();
                guarded->show();
                guarded->done(result ? result : int(QDialog::Rejected));
            });
        });
        const int result = dialog.exec();
        *returned = true;
        return result;
    }

    QMainWindow main_;
    TMainWindowServices services_;
};

TEST_F(PopupParentTest, AShownDialogStaysShownAndTakesTheKeys) {
    TTypingDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ExpectUsable(Look(dialog, QStringLiteral("abc")), QStringLiteral("abc"));
}

TEST_F(PopupParentTest, ModalDialogsOneInsideAnotherAreUsableAndEndWithTheirResult) {
    TTypingDialog outer;
    TSeen outerSeen, innerSeen, outerAfter;
    int innerResult = -1;
    const int outerResult = ExecDriven(outer, [&] {
        outerSeen = Look(outer, QStringLiteral("outer"));
        TTypingDialog inner;
        innerResult = ExecDriven(inner, [&] {
            innerSeen = Look(inner, QStringLiteral("inner"), &outer);
            inner.accept();
        });
        // Back in the outer dialog (which the window manager, or here the person, activates again).
        outer.activateWindow();
        outerAfter = Look(outer, QStringLiteral("!"));
        outer.accept();
    });
    EXPECT_EQ(outerResult, QDialog::Accepted);
    EXPECT_EQ(innerResult, QDialog::Accepted);
    ExpectUsable(outerSeen, QStringLiteral("outer"));
    ExpectUsable(innerSeen, QStringLiteral("inner"));
    ExpectUsable(outerAfter, QStringLiteral("outer!"));
    EXPECT_EQ(outer.parentWidget(), nullptr);
}

TEST_F(PopupParentTest, AFormWithAParentOrAnMDIChildIsLeftAlone) {
    QWidget owner;
    TTypingDialog child;
    child.setParent(&owner, child.windowFlags());
    SetPopupParentToMainForm(&child);
    EXPECT_EQ(child.parentWidget(), &owner);

    TTypingDialog mdi;
    SetMDIChildForm(&mdi, true);
    SetPopupParentToMainForm(&mdi);
    EXPECT_EQ(mdi.parentWidget(), nullptr);
    EXPECT_TRUE(!mdi.windowHandle() || !mdi.windowHandle()->transientParent());
}

}  // namespace
