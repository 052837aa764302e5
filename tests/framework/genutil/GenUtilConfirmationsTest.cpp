// Typed confirmations of destructive actions, answered through the dialog test hook: only "YES" in
// capitals confirms.
#include "framework/genutil/GenUtilConfirmations.h"
#include "platform/dialogs/MessageDialogs.h"

#include <gtest/gtest.h>

namespace {

// Feeds typed answers to the two confirmation functions and compares the result and the dialogs
// shown with a table of cases. Each case runs in a dialog scope of its own: AskAndRecord queues
// the answers, calls the function under test and hands back the record of what was asked. A
// confirmed case shows the question alone, a refused one the question and then a message.
struct ConfirmCase {
    const char* what;
    bool cancel;
    const char* answer;
    bool expected;
    const char* message;  // shown after the question; null when none
};

// Takes the function as a pointer so both confirmations share these steps. The answer goes out
// through `result`, while the return value refers to the hook's own record, to be read inside the
// caller's scope.
const std::vector<TDialogRequest>& AskAndRecord(const ConfirmCase& c, bool (*confirm)(const QString&),
                                                const QString& subject, bool& result) {
    // Cancelling is not the same as entering nothing: both cases carry an empty answer, but they
    // lead to different messages.
    if (c.cancel)
        TDialogTestHook::PushInputCancel();
    else
        TDialogTestHook::PushInput(QString::fromLatin1(c.answer));
    // A refusal raises a second dialog, whose OK has to be queued before the call.
    if (c.message)
        TDialogTestHook::Push(mrOk);
    result = confirm(subject);
    return TDialogTestHook::Shown();
}

TEST(TypedConfirmationTest, OnlyUppercaseYesConfirms) {
    // The word is compared exactly. "YES " with its trailing blank is refused, so the input is not
    // trimmed.
    const ConfirmCase cases[] = {
        {"uppercase", false, "YES", true, nullptr},
        {"small letters", false, "yes", false, "You must type uppercase YES to confirm."},
        {"mixed case", false, "Yes", false, "You must type uppercase YES to confirm."},
        {"with a blank", false, "YES ", false, "You must type uppercase YES to confirm."},
        {"empty", false, "", false, "You must type uppercase YES to confirm."},
        {"cancel", true, "", false, "Action was canceled."},
    };
    for (const ConfirmCase& c : cases) {
        TDialogTestScope scope;
        bool result = false;
        const auto& shown = AskAndRecord(c, &ConfirmWithYes, QStringLiteral("Purge all closed batches"), result);
        EXPECT_EQ(result, c.expected) << c.what;
        ASSERT_EQ(shown.size(), c.message ? 2u : 1u) << c.what;
        EXPECT_EQ(shown[0].kind, TDialogKind::Input);
        EXPECT_EQ(shown[0].caption, QStringLiteral("Confirmation"));
        EXPECT_EQ(shown[0].text, QStringLiteral("Purge all closed batches (YES to confirm)"));
        EXPECT_EQ(shown[0].value, QString()) << "the answer starts empty";
        if (c.message) {
            EXPECT_EQ(shown[1].kind, TDialogKind::Message);
            EXPECT_EQ(shown[1].text, QString::fromLatin1(c.message)) << c.what;
        }
        // Nothing left over means the queued OK was really used by the message.
        EXPECT_EQ(TDialogTestHook::PendingAnswers(), 0) << c.what;
    }
}

TEST(TypedConfirmationTest, DeleteNamesTheThingAndHasItsOwnMessages) {
    const ConfirmCase cases[] = {
        {"uppercase", false, "YES", true, nullptr},
        {"small letters", false, "yes", false, "You must type uppercase YES to delete this record."},
        {"cancel", true, "", false, "Delete was canceled."},
    };
    for (const ConfirmCase& c : cases) {
        TDialogTestScope scope;
        bool result = false;
        const auto& shown = AskAndRecord(c, &ConfirmDeleteWithYes, QStringLiteral("grievance 2024-17"), result);
        EXPECT_EQ(result, c.expected) << c.what;
        ASSERT_EQ(shown.size(), c.message ? 2u : 1u) << c.what;
        EXPECT_EQ(shown[0].caption, QStringLiteral("Confirmation"));
        // The caller passes only the name of the thing; the word "Delete" and the hint about YES
        // are put around it.
        EXPECT_EQ(shown[0].text, QStringLiteral("Delete grievance 2024-17 (YES to confirm)"));
        if (c.message) {
            EXPECT_EQ(shown[1].text, QString::fromLatin1(c.message)) << c.what;
        }
    }
}

}  // namespace
