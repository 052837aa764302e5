#include "platform/dialogs/MessageDialogs.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(MessageDialogs, PushedAnswersAreUsedInOrderAndRecorded) {
    TDialogTestScope scope;
    TDialogTestHook::Push(mrNo);
    TDialogTestHook::Push(mrYes);
    TDialogTestHook::Push(mrOk);
    EXPECT_EQ(MessageDlgDefault("Rebuild Tablelist?", "Wanna rebuild the TableList For Editing?", mtConfirmation, 12,
                                mrNo, mbYesNo),
              mrNo);
    EXPECT_EQ(MessageDlg("Delete this row?", mtWarning, mbYesNoCancel), mrYes);
    ShowMessage("Full SSN's are now available for reports.");
    EXPECT_EQ(TDialogTestHook::PendingAnswers(), 0);

    const std::vector<TDialogRequest>& shown = TDialogTestHook::Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, TDialogKind::Message);
    EXPECT_EQ(shown[0].caption, "Rebuild Tablelist?");
    EXPECT_EQ(shown[0].text, "Wanna rebuild the TableList For Editing?");
    EXPECT_EQ(shown[0].type, mtConfirmation);
    EXPECT_EQ(shown[0].buttons, mbYesNo);
    EXPECT_EQ(shown[0].defaultResult, mrNo);
    EXPECT_EQ(shown[0].helpCtx, 12);
    EXPECT_EQ(shown[1].caption, "Warning");
    EXPECT_EQ(shown[1].defaultResult, mrYes);  // the usual default without OK
    EXPECT_EQ(shown[2].caption, QCoreApplication::applicationName());
    EXPECT_EQ(shown[2].buttons, TMsgDlgButtons(mbOK));
    EXPECT_EQ(shown[2].text, "Full SSN's are now available for reports.");
}

TEST(MessageDialogs, CaptionsAndDefaultsFollowTheType) {
    TDialogTestScope scope;
    TDialogTestHook::SetHandler([](const TDialogRequest& r) { return TDialogAnswer{r.defaultResult, {}}; });
    struct Case { TMsgDlgType type; TMsgDlgButtons buttons; const char* caption; TModalResult result; };
    const Case cases[] = {
        {mtError, mbOKCancel, "Error", mrOk},
        {mtInformation, mbOK, "Information", mrOk},
        {mtConfirmation, mbYesNo, "Confirm", mrYes},
        {mtWarning, mbAbortRetryIgnore, "Warning", mrAbort},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageDlg("text", c.type, c.buttons), c.result) << c.caption;
        EXPECT_EQ(TDialogTestHook::Shown().back().caption, c.caption);
    }
    // A default result that is no button of the dialog falls back to the usual default.
    EXPECT_EQ(MessageDlgDefault("Caption", "text", mtWarning, 0, mrCancel, mbYesNo), mrYes);
}

TEST(MessageDialogs, TheHandlerSeesEachDialogWhenNothingIsQueued) {
    TDialogTestScope scope;
    QStringList seen;
    TDialogTestHook::SetHandler([&](const TDialogRequest& r) -> std::optional<TDialogAnswer> {
        seen << r.text;
        if (r.kind == TDialogKind::Input)
            return TDialogAnswer{mrOk, r.value + "!"};
        return TDialogAnswer{r.text.startsWith("POSSIBLE") ? mrNo : mrYes, {}};
    });
    TDialogTestHook::Push(mrCancel);  // queued answers come first
    EXPECT_EQ(MessageDlg("first", mtConfirmation, mbYesNoCancel), mrCancel);
    EXPECT_EQ(MessageDlg("POSSIBLE SLOW OPERATION AHEAD!\rYou have requested", mtWarning, mbYesNo), mrNo);
    QString value = "abc";
    EXPECT_TRUE(InputQuery("Confirmation", "Type YES", value));
    EXPECT_EQ(value, "abc!");
    EXPECT_EQ(seen, (QStringList{"POSSIBLE SLOW OPERATION AHEAD!\rYou have requested", "Type YES"}));
    EXPECT_EQ(TDialogTestHook::Shown().size(), 3u);
}

TEST(MessageDialogs, InputDialogsTakeTheirAnswers) {
    TDialogTestScope scope;
    TDialogTestHook::PushInput("YES");
    TDialogTestHook::PushInputCancel();
    TDialogTestHook::PushInputCancel();
    QString value = "proposed";
    EXPECT_TRUE(InputQuery("Confirmation", "Delete all rows (YES to confirm)", value));
    EXPECT_EQ(value, "YES");
    value = "kept";
    EXPECT_FALSE(InputQuery("Required information", "Local number", value));
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(InputBox("Required information", "Name", "default"), "default");
    const TDialogRequest& first = TDialogTestHook::Shown().front();
    EXPECT_EQ(first.kind, TDialogKind::Input);
    EXPECT_EQ(first.caption, "Confirmation");
    EXPECT_EQ(first.text, "Delete all rows (YES to confirm)");
    EXPECT_EQ(first.value, "proposed");
}

TEST(MessageDialogs, WrongOrMissingAnswersFailLoudly) {
    TDialogTestScope scope;
    // On the offscreen platform an unanswered dialog raises, naming its text.
    try {
        MessageDlg("Post the batch now?", mtConfirmation, mbYesNo);
        FAIL() << "an unanswered dialog returned";
    } catch (const EDialogError& e) {
        EXPECT_TRUE(e.Message().contains("Post the batch now?")) << e.what();
    }
    QString value = "unchanged";
    try {
        InputQuery("Required information", "Enter the period", value);
        FAIL() << "an unanswered input dialog returned";
    } catch (const EDialogError& e) {
        EXPECT_TRUE(e.Message().contains("Enter the period")) << e.what();
    }
    EXPECT_EQ(value, "unchanged");
    EXPECT_THROW(ShowMessage("Done."), EDialogError);

    // A handler that declines is no answer either.
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(); });
    EXPECT_THROW(MessageDlg("Declined", mtWarning, mbOK), EDialogError);

    // An answer that the dialog cannot give, or one meant for the other kind of dialog.
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrYes);
    EXPECT_THROW(MessageDlg("Only OK here", mtInformation, mbOK), EDialogError);
    TDialogTestHook::PushInput("text");
    EXPECT_THROW(MessageDlg("A message", mtInformation, mbOK), EDialogError);
}

}  // namespace
