// "Set Auto Email Values" through its widgets: the road from the running main window (Tools › Options,
// "Auto E-mail Options" "Configure") to the rows it saves, its checks, and what it does with a
// database that cannot be read or written.
#include "comms/forms/CustOVAutoEmail.h"
#include "comms/mail/MailMsg.h"
#include "comms/mail/MxResolver.h"
#include "db/crypto/InstallationCipher.h"
#include "framework/controls/RadioGroup.h"
#include "shell/options/MainOption.h"
#include "shell/options/OptionAccessor.h"
#include "OptionScreenRoad.h"
#include "support/LocalResponder.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

// Addresses without a reverse name: Lookup gives the address itself.
class TNoReverseNames : public IMxResolver {
public:
    // Nothing in this test asks for a mail exchanger, so an empty list will do; what matters is
    // the equally empty reverse name below.
    QList<TMxRecord> LookupMx(const QString&, const QString&) override { return {}; }
    QString LookupPtr(const QString&, const QString&) override { return {}; }
};

class AutoEmailFormRoad : public MainWindowFixture {
protected:
    // An ASSERT here leaves this helper and not the calling test, which runs on after a failed
    // start. The messages of the start are taken away so that the later checks count just what the
    // form caused.
    void StartAdministrator() {
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"), {});
        ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"))) << messages_.join(" | ").toStdString();
        TakeMessages();
    }
    // Tools › Options, then "Configure" of "Auto E-mail Options"; `drive` runs on the settings form
    // while it is open and must close it. False when the form never showed.
    bool ThroughTheOptionScreen(const std::function<void(TCustomOVAutoEmailForm&)>& drive) {
        return ThroughOptionScreenButton<TCustomOVAutoEmailForm>(Main(), *Item("Options1"),
            QStringLiteral("AutoEmailConfigureButton"), drive, [] { Settle(); });
    }
    // The code is compared exactly as spelt. A row with an empty value and a row that does not
    // exist both come out as an empty string, so an empty result alone does not tell them apart.
    QString Stored(const char* code) {
        return db_->Scalar(QStringLiteral("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = ?"), {QString::fromLatin1(code)})
            .toString();
    }
};

TEST_F(AutoEmailFormRoad, TheAdministratorSetsTheProcessMailAndItIsBackOnReopening) {
    StartAdministrator();
    // A user's own mail host is put in first, so that the end of the test can show that saving the
    // process's settings leaves it alone.
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE) values ('EMailHost', 'users.mail', 'T')");
    ASSERT_TRUE(ThroughTheOptionScreen([&](TCustomOVAutoEmailForm& form) {
        EXPECT_EQ(form.windowTitle(), "Set Auto Email Values");
        // No AutoEmailPort row exists yet, so this is the default and not a stored value.
        EXPECT_EQ(form.PortEdit->text(), "25");
        EXPECT_EQ(form.PasswordEdit->echoMode(), QLineEdit::Password);
        // The desktop client says it is not there, and its page asks for nothing.
        form.MailMethodGroup->Button(1)->click();
        EXPECT_TRUE(form.ExplanationMemo->toPlainText().contains("not available")) << form.ExplanationMemo->toPlainText().toStdString();
        form.MailMethodGroup->Button(0)->click();
        EXPECT_TRUE(form.ExplanationMemo->toPlainText().startsWith("This method connects to an external mail server"));
        // Everything but the password is filled in with acceptable values, which leaves the first
        // "Ok" a single thing to object to.
        form.MailServerEdit->setText("smtp.union.example");
        form.PortEdit->setText("587");
        form.EncryptedCheck->setChecked(true);
        form.UserNameEdit->setText("autosender");
        form.EmailFromEdit->setText("office@union.example");
        form.TriggerTimeEdit->setText("\"3:00 AM\",13:00");
        form.OkButton->click();
        // A failed check keeps the form open, puts its reason in the memo and comes before any
        // write; a check made halfway through saving would leave rows behind here.
        EXPECT_TRUE(form.isVisible()) << "no password yet";
        EXPECT_EQ(form.ExplanationMemo->toPlainText(), "Please enter a Password");
        EXPECT_TRUE(Stored("AutoEmailHost").isEmpty()) << "nothing saved";
        form.PasswordEdit->setText("Pa55-w0rd");
        // With the password in place the port is the only bad value: "587x" starts with digits, so
        // a conversion that stops at the first other character would wrongly let it pass as 587.
        form.PortEdit->setText("587x");
        form.OkButton->click();
        EXPECT_EQ(form.ExplanationMemo->toPlainText(), "Please enter a number only for port value.");
        form.PortEdit->setText("587");
        form.OkButton->click();
        EXPECT_FALSE(form.isVisible()) << form.ExplanationMemo->toPlainText().toStdString();
    })) << messages_.join(" | ").toStdString();
    EXPECT_EQ(Stored("AutoEmailHost"), "smtp.union.example");
    EXPECT_EQ(Stored("AutoEmailPort"), "587");
    EXPECT_EQ(Stored("AutoEmailUseEncryption"), "True");
    EXPECT_EQ(Stored("AutoEmailTimes"), "\"3:00 AM\",13:00");
    // The stored method is a code and not the index of the button: button 0 is saved as 2 here and
    // button 2 as 16 in the next test. Reopening has to turn 2 back into index 0.
    EXPECT_EQ(Stored("AutoEmailMethod"), "2");
    EXPECT_TRUE(IsSealedText(Stored("AutoEmailPassword")));
    // The search covers each row of the table and not just the password's own, so the typed text
    // would also be found if it had slipped into another option.
    EXPECT_EQ(db_->Scalar("select count(*) from OPTION_VALUE where OPTION_VALUE containing 'Pa55-w0rd'").toInt(), 0);
    EXPECT_EQ(Stored("EMailHost"), "users.mail") << "the users' mail settings are not the process's";

    // The second form can know these values only from the saved rows. The password must therefore
    // be unsealed on loading, since the box holds the typed text again while the row holds the
    // sealed one.
    ASSERT_TRUE(ThroughTheOptionScreen([&](TCustomOVAutoEmailForm& form) {
        EXPECT_EQ(form.MailMethodGroup->ItemIndex(), 0);
        EXPECT_EQ(form.MailServerEdit->text(), "smtp.union.example");
        EXPECT_EQ(form.PortEdit->text(), "587");
        EXPECT_TRUE(form.EncryptedCheck->isChecked());
        EXPECT_EQ(form.UserNameEdit->text(), "autosender");
        EXPECT_EQ(form.PasswordEdit->text(), "Pa55-w0rd");
        EXPECT_EQ(form.EmailFromEdit->text(), "office@union.example");
        EXPECT_EQ(form.TriggerTimeEdit->text(), "\"3:00 AM\",13:00");
        form.CancelButton->click();
    }));
    EXPECT_EQ(TakeMessages(), QStringList());
    Stop();
}

TEST_F(AutoEmailFormRoad, TheInternalEngineKeepsTheLookedUpAddressAsTheHeloName) {
    StartAdministrator();
    TLocalResponder responder;
    // The scripted answer ends in a line break, as a plain text reply often does; the address box
    // and the saved row must hold the address without it.
    responder.Reply(TScriptedReply(200, QStringLiteral("text/plain"), "198.51.100.23\n"));
    // The address service is a static setting shared by every mail object in the process, so it
    // points to the local responder just for this test and is emptied again afterwards.
    TtvnMailMsg::SetWhatIsMyAddressUrl(responder.Root() + QStringLiteral("/ip"));
    ASSERT_TRUE(ThroughTheOptionScreen([&](TCustomOVAutoEmailForm& form) {
        // The internal engine needs an Internet address, which is still empty, so the first "Ok"
        // is turned down and the form remains open for the lookup.
        form.MailMethodGroup->Button(2)->click();
        form.OkButton->click();
        EXPECT_EQ(form.ExplanationMemo->toPlainText(), "Please enter your Internet Address");
        // The resolver has to be in place before "Lookup" is clicked. It belongs to the mail
        // object of this one form, so a form opened later would need it set again.
        form.tvnMailMsg->SetMxResolver(std::make_shared<TNoReverseNames>());
        form.LookupButton->click();
        EXPECT_EQ(form.InternetAddressEdit->text(), "198.51.100.23");
        form.OkButton->click();
        EXPECT_FALSE(form.isVisible()) << form.ExplanationMemo->toPlainText().toStdString();
    }));
    TtvnMailMsg::SetWhatIsMyAddressUrl({});
    EXPECT_EQ(Stored("AutoEmailHeloName"), "198.51.100.23");
    EXPECT_EQ(Stored("AutoEmailMethod"), "16");
    EXPECT_EQ(TakeMessages(), QStringList());
    Stop();
}

TEST_F(AutoEmailFormRoad, AFailedSaveIsShownAndTheFormStaysOpen) {
    StartAdministrator();
    // The trigger makes the database itself refuse the save, after the form's checks have passed.
    // SET TERM moves the end of a statement to "^", so that the semicolons inside the trigger body
    // do not cut it short.
    db_->ExecScript(QStringLiteral(
        "CREATE EXCEPTION E_TEST_REFUSED 'refused by the test';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER T_TEST_REFUSE FOR OPTION_VALUE BEFORE INSERT AS BEGIN\n"
        "  IF (NEW.OPTION_CODE STARTING WITH 'AutoEmail') THEN EXCEPTION E_TEST_REFUSED;\n"
        "END^\n"
        "SET TERM ; ^\n"));
    ASSERT_TRUE(ThroughTheOptionScreen([&](TCustomOVAutoEmailForm& form) {
        // This method's page asks for nothing, so "Ok" gets past the checks and reaches the save.
        // The port must differ from the default 25, because a default value without a row is not
        // inserted and the trigger might never fire.
        form.MailMethodGroup->Button(1)->click();
        form.PortEdit->setText("2525");
        form.OkButton->click();
        EXPECT_TRUE(form.isVisible());
    }));
    // One refused save gives one message, however many options it was going to write.
    const QStringList messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].contains("were not saved")) << messages[0].toStdString();
    EXPECT_EQ(db_->Scalar("select count(*) from OPTION_VALUE where OPTION_CODE starting with 'AutoEmail'").toInt(), 0);
    Stop();
}

}  // namespace

namespace {

// Without the program's database the form still opens and says why it shows no settings.
TEST(AutoEmailForm, ASettingsReadFailureIsShownAndTheFormStillOpens) {
    // No fixture and no open database stand behind this form. The failed read must be caught by
    // the form and put in its memo, since an exception that got out would end the test before the
    // first check.
    TCustomOVAutoEmailForm form;
    form.show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.ExplanationMemo->toPlainText().startsWith("The automatic e-mail settings could not be read"))
        << form.ExplanationMemo->toPlainText().toStdString();
    form.close();
}

}  // namespace
