// The first login's "New password" prompt, shown after the main window exists as the start-up shows
// it: a window of its own that is visible, active and takes the keys typed, and whose password is
// stored when both entries agree.
#include "shell/administration/AdminFixture.h"
#include "shell/mainwindow/edition/DefaultPasswordChange.h"
#include "shell/users/PasswordPrompt.h"

#include "components/edits/PictureMaskEdit.h"
#include "db/crypto/HashUtils.h"
#include "db/crypto/StaffPasswordDigest.h"
#include "framework/forms/ShellServices.h"

#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

class TMainWindowServices : public TShellServices {
public:
    QWidget* main = nullptr;
    QWidget* MainForm() const override { return main; }
};

class NewPasswordPromptTest : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        main_.resize(800, 600);
        main_.show();
        main_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_));
        services_.main = &main_;
        SetShellServices(&services_);
    }
    void TearDown() override {
        SetShellServices(nullptr);
        AdminFixture::TearDown();
    }
    QMainWindow main_;
    TMainWindowServices services_;
};

// What the person met in the prompt; the prompt is cancelled when the keys could not reach it.
struct TPromptSeen {
    bool found = false, visible = false, active = false, ownWindow = false, okEnabled = false;
};

// Types the password twice into the prompt as a person does (the keys go where the focus is, Tab
// moves on, Enter presses OK).
void TypeIntoThePrompt(const QString& password, TPromptSeen& seen) {
    QTimer::singleShot(0, qApp, [password, &seen] {
        // Looked for among all widgets: a prompt made some window's child is no window of its own.
        auto findPrompt = [] {
            TGetMeAPasswordStringDlg* found = nullptr;
            for (QWidget* w : QApplication::allWidgets())
                if (!found)
                    found = qobject_cast<TGetMeAPasswordStringDlg*>(w);
            return found;
        };
        // The keys come once the prompt is up and active; one that never is fails the test.
        [[maybe_unused]] const bool up = QTest::qWaitFor([&] {
            TGetMeAPasswordStringDlg* shown = findPrompt();
            return shown && shown->isVisible() && QApplication::activeWindow() == shown;
        }, 2000);
        TGetMeAPasswordStringDlg* prompt = findPrompt();
        if (!prompt)
            return;
        QPointer<TGetMeAPasswordStringDlg> guarded(prompt);
        seen.found = true;
        seen.visible = prompt->isVisible();
        seen.active = QApplication::activeWindow() == prompt;
        seen.ownWindow = prompt->parentWidget() == nullptr;
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() == prompt) {
            QTest::keyClicks(focus, password);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), password);
            seen.okEnabled = prompt->OKButton()->isEnabled();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // A prompt hidden behind its modal loop's back is shown first: hiding it ends the loop.
        if (guarded && guarded->result() == 0) {
            if (!guarded->isVisible())
                guarded->show();
            guarded->reject();
        }
    });
}

TEST_F(NewPasswordPromptTest, TheFirstLoginsPromptTakesTheTypedPasswordAndStoresIt) {
    TtvnDatabase& db = Connect();
    if (db_->Scalar(QStringLiteral("select count(*) from STAFF where USERNAME = 'OVEXP'")).toInt() == 0)
        db_->Exec(QStringLiteral("insert into STAFF (STAFF_CODE, USERNAME) values ('OVEXP', 'OVEXP')"));
    TPromptSeen seen;
    TypeIntoThePrompt(QStringLiteral("Harbour-77"), seen);
    // "Password successfully changed." is acknowledged; asked to try again after a cancel, the person
    // gives up.
    TDialogTestHook::SetHandler([](const TDialogRequest& request) {
        return std::optional<TDialogAnswer>(TDialogAnswer{request.buttons.testFlag(mbNo) ? mrNo : mrOk, {}});
    });

    TDefaultPasswordChange change;
    const bool changed = change.Run(db, QStringLiteral("OVEXP"));

    EXPECT_TRUE(seen.found);
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.active);
    EXPECT_TRUE(seen.ownWindow) << "the prompt was made the main window's child";
    EXPECT_TRUE(seen.okEnabled);
    ASSERT_TRUE(changed);
    const QString stored =
        db_->Scalar(QStringLiteral("select LOGIN_PASSWORD from STAFF where USERNAME = 'OVEXP'")).toString();
    EXPECT_TRUE(CheckStaffPassword(QStringLiteral("Harbour-77"), stored).Matches);
}

}  // namespace
