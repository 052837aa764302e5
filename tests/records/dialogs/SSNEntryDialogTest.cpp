// The SSN entry dialog and its routine GetMeAnSSN: the prompt each kind of number gets, the picture the
// caller passes, the questions that keep the dialog open, the holder found for a number whatever it
// holds, and an unchanged number reaching the caller as an error.
#include "records/fixtures/MemberScreenFixture.h"

#include "db/connection/tvnDatabase.h"
#include "db/crypto/SSNUtils.h"
#include "records/dialogs/GetMeAnSSN.h"
#include "shell/datamodule/data.h"
#include "support/FactorySecrets.h"
#include "support/ModalDialogDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string_view>

namespace {

// The messages are compared letter for letter, double blanks included. The holder named here is
// member 13, who has the number the tests call taken.
constexpr const char* kTakenByJones = "The value entered is already in use by member JONES, MARY .  please enter a different SSN or press cancel.";
constexpr const char* kNotUnique = "The value entered is not unique.  Continue anyway?";
constexpr const char* kNotSSNFormat =
    "The SSN entered does not match the expected SSN format.  Please enter a complete value in SSN format";

class SSNEntryDialog : public MemberScreenFixture {
protected:
    // The secrets are set before the base SetUp. The SSN helper comes last, because it is given
    // the data form's connection.
    void SetUp() override {
        UseFactorySecrets();
        MemberScreenFixture::SetUp();
        LoginAs("clerk1");
        SSNHelper().Initialize(QStringLiteral("IUOE"), QStringLiteral("42"), &DataForm()->Database());
    }
    // Answers every question with `question` and every error with OK; records what was shown.
    static void AnswerQuestionsWith(TModalResult question) {
        // A handler instead of queued answers, since the cases show different numbers of messages.
        // Yes/No questions get the chosen answer; other messages get OK, so an error cannot be
        // answered with Yes.
        TDialogTestHook::SetHandler([question](const TDialogRequest& request) -> std::optional<TDialogAnswer> {
            return TDialogAnswer{request.buttons == mbYesNo ? question : mrOk, {}};
        });
    }
    static std::vector<QString> ShownTexts() {
        std::vector<QString> texts;
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            texts.push_back(request.text);
        return texts;
    }
    // GetMeAnSSN with `typed` entered and OK pressed (then Cancel when the dialog stayed open).
    bool EnterThroughTheRoutine(QString& ssn, bool duplicates, const QString& mask, const QString& typed) {
        modal_dialogs::WhenModal<TGetMeAnSSNDlg>([typed](TGetMeAnSSNDlg* dialog) {
            dialog->SSNEdit->setText(typed);
            dialog->OKButton->click();
            // A refused number leaves the dialog open. It must then be closed here, or GetMeAnSSN
            // would wait in its modal loop for good.
            if (dialog->isVisible())
                dialog->reject();
        });
        // `ssn` goes in as the current number and comes out as the new one. The mask is handed on
        // as given, since the picture is what some tests vary.
        return GetMeAnSSN(ssn, duplicates, false, false, mask, false, DataForm()->Database().DatabaseName);
    }
};

TEST_F(SSNEntryDialog, ANumberHoldingAQuoteFindsItsHolder) {
    // The quote would end a text literal if the number were put into the statement as it stands.
    // It takes the place of a digit, so the length is still eleven.
    const QString quoted = QStringLiteral("34'-67-8901");
    for (const bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted ? "enciphered" : "in the clear");
        // In the enciphered case MEMBER_ID holds only the last four digits behind zeros, so the
        // holder can be found only through E_MEMBER_ID.
        if (encrypted)
            db_->Exec("update MEMBER set MEMBER_ID = '000-00-8901', E_MEMBER_ID = ? where MEMBER_TABLE_ID = 13",
                      {SSNHelper().CoderSetSSN(quoted)});
        else
            db_->Exec("update MEMBER set MEMBER_ID = ? where MEMBER_TABLE_ID = 13", {quoted});
        TDialogTestScope dialogs;
        // Yes carries the number past the question about its format, which the quote may raise, on
        // to the search for the holder. That is why the last message is checked and not the first.
        AnswerQuestionsWith(mrYes);
        // The dialog is not shown: the OK button works on it directly, and result() tells whether
        // it was accepted.
        TGetMeAnSSNDlg dialog;
        dialog.DatabaseName = DataForm()->Database().DatabaseName;
        dialog.fEncryptedSSN = encrypted;
        dialog.SSNEdit->setText(quoted);
        dialog.OKButton->click();
        ASSERT_FALSE(TDialogTestHook::Shown().empty());
        EXPECT_EQ(TDialogTestHook::Shown().back().text, QString::fromLatin1(kTakenByJones));
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
}

TEST_F(SSNEntryDialog, TheQuestionsKeepTheDialogOpenUntilAnsweredYes) {
    // `shown` is the complete list of messages in order; an empty list means that none may appear.
    struct Case {
        const char* name;
        bool duplicates;
        const char* typed;
        TModalResult answer;
        std::vector<const char*> shown;
        bool accepted;
    };
    // The same taken number is a question when duplicates are allowed and an error when they are
    // not, so Yes helps only in the first case. 45678-90123 also has eleven characters: it passes
    // the length step and fails on the picture.
    const Case cases[] = {
        {"eleven characters pass the length step", false, "456-78-9012", mrYes, {}, true},
        {"taken, duplicates allowed, Yes", true, "345-67-8901", mrYes, {kNotUnique}, true},
        {"taken, duplicates allowed, No", true, "345-67-8901", mrNo, {kNotUnique}, false},
        {"taken, duplicates not allowed", false, "345-67-8901", mrYes, {kTakenByJones}, false},
        {"off the picture, Yes", false, "45678-90123", mrYes, {kNotSSNFormat}, true},
        {"off the picture, No", false, "45678-90123", mrNo, {kNotSSNFormat}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the list of messages between the cases, which ShownTexts() compares as a whole.
        TDialogTestScope dialogs;
        AnswerQuestionsWith(c.answer);
        TGetMeAnSSNDlg dialog;
        dialog.DatabaseName = DataForm()->Database().DatabaseName;
        dialog.AllowDupMemberID = c.duplicates;
        dialog.SSNEdit->setText(QString::fromLatin1(c.typed));
        dialog.OKButton->click();
        std::vector<QString> expected;
        for (const char* text : c.shown)
            expected.push_back(QString::fromLatin1(text));
        EXPECT_EQ(ShownTexts(), expected);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    }
}

TEST_F(SSNEntryDialog, ThePromptAndTheStartingTextFollowTheKindOfNumber) {
    struct Case {
        bool duplicates;
        bool last3;
        bool canadian;
        const char* prompt;
        const char* prefilled;
    };
    // Zeros are filled in only where duplicates are allowed, as there a few last digits are
    // enough: 000-00- with four digits or 000-000- with three makes eleven characters. Otherwise
    // the field starts empty for a full number.
    const Case cases[] = {
        {true, false, false, "Enter SSN (all but the last 4 digits are optional):", "000-00-"},
        {true, true, true, "Enter SIN (all but the last 3 digits are optional):", "000-000-"},
        {true, false, true, "Enter SIN (all but the last 4 digits are optional):", "000 00"},
        {false, false, false, "Enter a valid Social Security Number", ""},
        {false, true, true, "Enter a valid Social Insurance Number", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        QString prompt, prefilled;
        // Both texts are copied while the dialog exists; after reject() the routine returns and
        // they could no longer be read.
        modal_dialogs::WhenModal<TGetMeAnSSNDlg>([&prompt, &prefilled](TGetMeAnSSNDlg* dialog) {
            prompt = dialog->Messagelabel->text();
            prefilled = dialog->SSNEdit->text();
            dialog->reject();
        });
        QString ssn = QStringLiteral("123-45-6789");
        EXPECT_FALSE(GetMeAnSSN(ssn, c.duplicates, false, c.last3, QString(), c.canadian,
                                DataForm()->Database().DatabaseName))
            << "cancelled";
        // A cancelled entry must leave the caller's number as it was.
        EXPECT_EQ(ssn, "123-45-6789");
        EXPECT_EQ(prompt, QString::fromLatin1(c.prompt));
        EXPECT_EQ(prefilled, QString::fromLatin1(c.prefilled));
    }
}

TEST_F(SSNEntryDialog, TheRoutineGivesANewNumberAndRefusesAnUnchangedOne) {
    TDialogTestScope dialogs;
    AnswerQuestionsWith(mrYes);
    QString ssn = QStringLiteral("123-45-6789");
    // The plain case first: a free number in the right format replaces the caller's.
    EXPECT_TRUE(EnterThroughTheRoutine(ssn, false, QStringLiteral("###-##-####"), QStringLiteral("555-66-7777")));
    EXPECT_EQ(ssn, "555-66-7777");

    ssn = QStringLiteral("555-66-7777");
    // The number is the one the caller already has. Duplicates are allowed here, so the refusal
    // comes from the comparison with that number and not from the search for a holder.
    try {
        EnterThroughTheRoutine(ssn, true, QStringLiteral("###-##-####"), QStringLiteral("555-66-7777"));
        // Reached only when nothing was thrown; without it a silent acceptance would pass.
        ADD_FAILURE() << "an unchanged number must be refused";
    } catch (const std::exception& refusal) {
        EXPECT_STREQ(refusal.what(), "No change was made.");
    }
    EXPECT_EQ(ssn, "555-66-7777");
}

TEST_F(SSNEntryDialog, ThePictureTestIsThePictureTheCallerPasses) {
    // The options' picture takes a SIN-shaped number in an SSN field without a question; a plain SSN
    // picture asks about it.
    struct Case {
        const char* mask;
        bool asked;
    };
    // The first mask lists several pictures, and 456 789 012 fits the second, ### ### ###. The
    // plain mask fails at the fourth character, a blank where it wants a hyphen.
    const Case cases[] = {
        {"{###-##-####,### ### ###, 000-00-####}", false},
        {"###-##-####", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        TDialogTestScope dialogs;
        AnswerQuestionsWith(mrYes);
        QString ssn = QStringLiteral("123-45-6789");
        // Accepted in both cases, because the question is answered with Yes; what differs is
        // whether it was asked.
        EXPECT_TRUE(EnterThroughTheRoutine(ssn, false, QString::fromLatin1(c.mask), QStringLiteral("456 789 012")));
        // The number comes back as typed, with its blanks, not reshaped to the SSN picture.
        EXPECT_EQ(ssn, "456 789 012");
        // The comparison is true when the format question was the one message shown, so a second
        // message would fail the asked case.
        EXPECT_EQ(ShownTexts() == std::vector<QString>{QString::fromLatin1(kNotSSNFormat)}, c.asked);
    }
}

}  // namespace
