// The member screen's SSN edit with SSNs kept enciphered: it shows the masked number, or the full one
// to an authorised user who asks for it, and an SSN is changed through the SSN entry dialog: the new
// number is enciphered into E_MEMBER_ID and MEMBER_ID keeps its masked form.
#include "records/fixtures/MemberScreenFixture.h"

#include "db/connection/tvnDatabase.h"
#include "db/crypto/SSNUtils.h"
#include "records/dialogs/GetMeAnSSN.h"
#include "records/entry/RecordScreenHost.h"
#include "records/options/RecordsOptions.h"
#include "shell/datamodule/data.h"
#include "support/FactorySecrets.h"
#include "support/ModalDialogDriver.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Answers the screen's questions about SSN handling in place of the program. Encryption is always
// on; the other answers start as false, so a test has to grant the right to see full numbers
// explicitly.
class EncipheringHost : public TRecordScreenHost {
public:
    bool authorised = false;
    bool canada = false;
    bool last3 = false;
    bool EncryptedSSN() override { return true; }
    bool FullSSNAuthorized() override { return authorised; }
    bool IsCanada() override { return canada; }
    bool ShowCanadaLast3SIN() override { return last3; }
};

class EncryptedSSNEdit : public MemberScreenFixture {
protected:
    // The order is binding: the secrets come before the fixture, and the SSN helper is initialised
    // before it enciphers the first number. The host is set last, before a test opens its screen.
    void SetUp() override {
        UseFactorySecrets();
        MemberScreenFixture::SetUp();
        LoginAs("clerk1");
        SSNHelper().Initialize(QStringLiteral("IUOE"), QStringLiteral("42"), &DataForm()->Database());
        // Member 11 gets both forms of one number: the masked one in MEMBER_ID and the enciphered
        // full one in E_MEMBER_ID. The two share the last four digits, so a test can tell which
        // one the edit shows.
        db_->Exec("update MEMBER set MEMBER_ID = '000-00-6789', E_MEMBER_ID = ? where MEMBER_TABLE_ID = 11",
                  {SSNHelper().CoderSetSSN(QStringLiteral("123-45-6789"))});
        SetRecordScreenHost(&host);
    }
    void TearDown() override {
        MemberScreenFixture::TearDown();
        // The host is a member of this fixture and is registered by address, so it is withdrawn
        // before the fixture is destroyed, and after the base class has done its own clearing up.
        SetRecordScreenHost(nullptr);
    }
    // The member screen open on member 11.
    TMemberForm* OpenSmith() {
        // Returns null when the screen could not be opened and leaves the check to the caller,
        // because ASSERT macros cannot be used in a function that returns a value.
        TMemberForm* screen = OpenScreen();
        if (screen) {
            screen->show();
            screen->GetMemberRecord(QStringLiteral("11"));
        }
        return screen;
    }
    EncipheringHost host;
};

// Finds an action by its exact caption among those attached to the widget; null when there is
// none, which the callers assert against.
QAction* ActionNamed(QWidget* widget, const QString& text) {
    for (QAction* action : widget->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Follows one number all the way: shown masked, shown in full, replaced through the dialog, and
// found in the row in both forms.
TEST_F(EncryptedSSNEdit, TheNumberIsChangedThroughTheDialogAndStoredEnciphered) {
    host.authorised = true;
    TMemberForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->show();
    screen->GetMemberRecord(QStringLiteral("11"));
    ASSERT_EQ(screen->CurrentMemberTableID(), 11);
    EXPECT_EQ(screen->TargetSSNEdit->text(), "000-00-6789") << "the masked number";
    screen->SetShowFullSSN(true);
    EXPECT_EQ(screen->TargetSSNEdit->text(), "123-45-6789") << "the full number to an authorised user";
    screen->SetShowFullSSN(false);

    TDialogTestScope dialogs;
    // Registered before EditSSN, which does not return until the dialog is closed; the callback
    // does the user's part meanwhile.
    modal_dialogs::WhenModal<TGetMeAnSSNDlg>([](TGetMeAnSSNDlg* dialog) {
        EXPECT_EQ(dialog->Messagelabel->text(), "Enter a valid Social Security Number");
        dialog->SSNEdit->setText(QStringLiteral("222-33-4444"));
        dialog->OKButton->click();
        // If OK was refused the dialog is still open. Rejecting it lets EditSSN return, so the
        // checks below fail instead of the test hanging.
        if (dialog->isVisible())
            dialog->reject();
    });
    screen->EditSSN(false);
    // The row already holds the new number although Save was not clicked: the dialog's way of
    // changing an SSN writes it itself.
    EXPECT_EQ(MemberValue(11, "MEMBER_ID"), "000-00-4444");
    const QString stored = MemberValue(11, "E_MEMBER_ID");
    EXPECT_NE(stored, "222-33-4444") << "never stored in the clear";
    // The stored text is checked by deciphering it, which proves that the full number can be
    // recovered and not merely that the column changed.
    EXPECT_EQ(SSNHelper().CoderGetSSN(stored), "222-33-4444");
    EXPECT_EQ(screen->TargetSSNEdit->text(), "000-00-4444");
}

TEST_F(EncryptedSSNEdit, AnUnauthorisedUserSeesOnlyTheMaskedNumber) {
    TMemberForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->show();
    screen->GetMemberRecord(QStringLiteral("11"));
    // The request for the full number is made but has no effect, because the host says that the
    // user is not authorised.
    screen->SetShowFullSSN(true);
    EXPECT_EQ(screen->TargetSSNEdit->text(), "000-00-6789");
    // "What is this Field?" says that the field holds the partial number only.
    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrOk);
    for (QAction* action : screen->TargetSSNEdit->actions())
        if (action->text() == QLatin1String("What is this Field?"))
            action->trigger();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown().front().text.contains(QStringLiteral("This field contains partial SSN data only.")));
}

// The option is set before the screen opens, since it decides the first state of the menu item.
// After that every trigger flips the item, the displayed number and the stored option together.
TEST_F(EncryptedSSNEdit, ShowFullSSNIsKeptAsTheUsersStandingChoice) {
    host.authorised = true;
    SetRecordsOption(QStringLiteral("UserAlwaysWantsFullSSN"), QStringLiteral("True"));
    TMemberForm* screen = OpenSmith();
    ASSERT_NE(screen, nullptr);
    QAction* full = ActionNamed(screen->TargetSSNEdit, QStringLiteral("Show Full SSN"));
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->isVisible());
    EXPECT_TRUE(full->isChecked()) << "the option ticks it when the screen opens";
    EXPECT_EQ(screen->TargetSSNEdit->text(), "123-45-6789");

    full->trigger();
    EXPECT_EQ(RecordsOption(QStringLiteral("UserAlwaysWantsFullSSN")), "False");
    EXPECT_EQ(screen->TargetSSNEdit->text(), "000-00-6789");
    full->trigger();
    EXPECT_EQ(RecordsOption(QStringLiteral("UserAlwaysWantsFullSSN")), "True");
    EXPECT_EQ(screen->TargetSSNEdit->text(), "123-45-6789");
}

// The same option as in the test before, but without the right. The action still exists and is
// hidden, so its absence from view is tested with isVisible and not with null.
TEST_F(EncryptedSSNEdit, TheOptionRevealsNothingToAnUnauthorisedUser) {
    SetRecordsOption(QStringLiteral("UserAlwaysWantsFullSSN"), QStringLiteral("True"));
    TMemberForm* screen = OpenSmith();
    ASSERT_NE(screen, nullptr);
    QAction* full = ActionNamed(screen->TargetSSNEdit, QStringLiteral("Show Full SSN"));
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(full->isVisible());
    EXPECT_EQ(screen->TargetSSNEdit->text(), "000-00-6789");
}

TEST_F(EncryptedSSNEdit, ACanadianSINIsMaskedAsTheLastDigitsSwitchSays) {
    host.canada = true;
    const struct {
        bool last3;
        const char* stored;
    } cases[] = {
        {true, "000-000-789"},  // the last three digits only
        {false, "000 006 789"}, // the last five characters
    };
    // Each round restores the stored number and opens a new screen, so the second does not start
    // from what the first one saved.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        host.last3 = c.last3;
        db_->Exec("update MEMBER set MEMBER_ID = '000-00-6789', E_MEMBER_ID = ? where MEMBER_TABLE_ID = 11",
                  {SSNHelper().CoderSetSSN(QStringLiteral("111 222 333"))});
        TMemberForm* screen = OpenSmith();
        ASSERT_NE(screen, nullptr);
        TDialogTestScope dialogs;
        modal_dialogs::WhenModal<TGetMeAnSSNDlg>([](TGetMeAnSSNDlg* dialog) {
            dialog->SSNEdit->setText(QStringLiteral("123 456 789"));
            dialog->OKButton->click();
            if (dialog->isVisible())
                dialog->reject();
        });
        screen->EditSSN(true);
        // For 123 456 789 the switch gives 000-000-789 with three digits kept. Without it the last
        // five characters, "6 789" with its space, are kept and the result is 000 006 789. The
        // full number is recoverable in both cases.
        EXPECT_EQ(MemberValue(11, "MEMBER_ID"), c.stored);
        EXPECT_EQ(SSNHelper().CoderGetSSN(MemberValue(11, "E_MEMBER_ID")), "123 456 789");
        EXPECT_EQ(screen->TargetSSNEdit->text(), c.stored);
    }
}

struct SSNDialogCase {
    const char* name;
    bool duplicates;
    const char* typed;
    const char* message;  // the refusal shown, or empty when accepted
};

// Uses the dialog alone, without a member screen, so the host is withdrawn first. The button is
// clicked without running the dialog modally, and its result is read afterwards.
TEST_F(EncryptedSSNEdit, TheSSNDialogRefusesBadAndTakenNumbers) {
    SetRecordScreenHost(nullptr);
    const SSNDialogCase cases[] = {
        {"empty", false, "", "SSN value is required"},
        {"ten characters", false, "123-45-678", "Invalid SSN format"},
        {"taken, duplicates not allowed", false, "234-56-7890",
         "The value entered is already in use by member SMYTH, ANNA .  please enter a different SSN or press cancel."},
        {"free", false, "555-66-7777", ""},
    };
    for (const SSNDialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        TDialogTestScope dialogs;
        // Every message is answered with OK, so a refusal does not stop the loop and its text can
        // be read from the record.
        TDialogTestHook::SetHandler([](const TDialogRequest&) -> std::optional<TDialogAnswer> { return TDialogAnswer{mrOk, {}}; });
        TGetMeAnSSNDlg dialog;
        dialog.DatabaseName = DataForm()->Database().DatabaseName;
        dialog.AllowDupMemberID = c.duplicates;
        dialog.SSNEdit->setText(QString::fromLatin1(c.typed));
        dialog.OKButton->click();
        const QString shown = TDialogTestHook::Shown().empty() ? QString() : TDialogTestHook::Shown().back().text;
        EXPECT_EQ(shown, QString::fromLatin1(c.message));
        // Acceptance and message exclude each other: the dialog must be accepted exactly when no
        // refusal is expected.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, std::string_view(c.message).empty());
    }
}

}  // namespace
