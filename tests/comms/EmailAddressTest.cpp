/*
 * Checks how addresses are judged, how lists of them are cleaned, and which mails the component
 * refuses before sending. The cleaning depends on the mail method: the SMTP methods drop bad
 * entries and note why, while the others keep the text unless it holds a line break. The component
 * applies this in its setters, so the method has to be set before the addresses. The later tests
 * cover the order of the checks before sending and the rules on when threads may be used, which
 * rest on a static switch that must be off again at the end.
 */
#include "comms/mail/EmailAddress.h"
#include "comms/mail/MailMsg.h"

#include <gtest/gtest.h>

namespace {

// An address and whether the check should accept it. It is plain text so that line breaks can be
// written into it.
struct TAddressCase {
    const char* address;
    bool valid;
};

class AddressCheck : public ::testing::TestWithParam<TAddressCase> {};

TEST_P(AddressCheck, AcceptsOnlyPlausibleAddresses) {
    EXPECT_EQ(EmailAddressIsValid(QString::fromUtf8(GetParam().address)), GetParam().valid) << GetParam().address;
}

// The refused forms include a quoted local part and a one-letter top-level domain. The row ending
// in a lone \n has its own reason: in a Perl-style pattern, $ also matches before a final line
// feed, so a check built on it could let that address through.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddressCheck,
    ::testing::Values(TAddressCase{"john.smith@example.org", true}, TAddressCase{"JOHN.SMITH@EXAMPLE.ORG", true},
                      TAddressCase{"john.@example.org", false}, TAddressCase{"john..smith@example.org", false},
                      TAddressCase{"john@example.o", false}, TAddressCase{"john@@example.org", false},
                      TAddressCase{"jo@hn@example.org", false}, TAddressCase{"\"john smith\"@example.org", false},
                      TAddressCase{"john smith@example.org", false}, TAddressCase{"john@example.org\r\nBcc: x@y.org", false},
                      TAddressCase{"john@example.org\n", false}, TAddressCase{"", false},
                      TAddressCase{"no-at-sign.example.org", false}, TAddressCase{"a+b@sub.example.co.uk", true}));

TEST(AddressNormalising, SmtpMethodsDropBadEntriesAndSayWhy) {
    QStringList bad;
    EXPECT_EQ(NormaliseAddressList(" a@x.org , b@@x.org, c@x.org", "To", false, MailMethods::SmtpServer, bad),
              "a@x.org,c@x.org");
    EXPECT_EQ(bad, QStringList{"Bad \"To\" address: b@@x.org"});

    // Emptied so that the next comparison sees only the reports of its own call.
    bad.clear();
    EXPECT_EQ(NormaliseAddressList("not an address", "From", true, MailMethods::SmtpServerPerBatch, bad), "");
    // Blanks separate entries as commas do; each is reported, from the last to the first.
    EXPECT_EQ(bad, (QStringList{"Bad \"From\" address: address", "Bad \"From\" address: an", "Bad \"From\" address: not",
                                "Bad \"From\" address: the address is empty"}));

    bad.clear();
    // An empty value is not an error. The report of an empty address above came from a text that
    // had nothing left after its entries were dropped.
    EXPECT_EQ(NormaliseAddressList("", "ReplyTo", true, MailMethods::SmtpServer, bad), "");
    EXPECT_TRUE(bad.isEmpty());
}

TEST(AddressNormalising, OtherMethodsKeepTheValueButNeverALineBreak) {
    QStringList bad;
    // The bad entry and the blank after the comma both stay, and nothing is reported.
    EXPECT_EQ(NormaliseAddressList("a@x.org, b@@x.org", "To", false, MailMethods::PickupFolder, bad), "a@x.org, b@@x.org");
    EXPECT_TRUE(bad.isEmpty());
    // One SMTP method is in the loop too, since the rule on line breaks is the same for it.
    for (int method : {MailMethods::DesktopClientAlt, MailMethods::PickupFolder, MailMethods::Direct, MailMethods::SmtpServer}) {
        bad.clear();
        EXPECT_EQ(NormaliseAddressList("a@x.org\r\nBcc: c@y.org", "To", false, method, bad), "") << method;
        // The whole text is reported as one entry, although blanks separate entries for SMTP, so
        // the line break is caught before any splitting. The report shows the break as visible
        // \r\n characters, so it cannot break a line itself.
        EXPECT_EQ(bad, QStringList{"Bad \"To\" address: a@x.org\\r\\nBcc: c@y.org"}) << method;
    }
}

TEST(MailComponent, SettersNormaliseUnderTheMethodInForce) {
    TtvnMailMsg mail;
    mail.SetMailMethod(MailMethods::SmtpServer);
    mail.SetEmailTo("a@x.org, b@@x.org, c@x.org");
    EXPECT_EQ(mail.EmailTo(), "a@x.org,c@x.org");
    mail.SetFrom("nobody");
    EXPECT_EQ(mail.From(), "");
    // Reports from several setters gather in one list. The single bad sender leaves two: one for
    // the entry and one because nothing remained.
    EXPECT_EQ(mail.BadAddresses(),
              (QStringList{"Bad \"To\" address: b@@x.org", "Bad \"From\" address: nobody", "Bad \"From\" address: the address is empty"}));
    // Host and subject are filled in so that the missing sender is the only thing left to refuse.
    mail.MailHost = "127.0.0.1";
    mail.Subject = "s";
    try {
        mail.MailIt();
        FAIL() << "a mail without sender was sent";
    } catch (const EtvnMailException& e) {
        EXPECT_TRUE(e.Message().contains("Sender is not assigned.")) << e.Message().toStdString();
    }

    TtvnMailMsg desktop;
    desktop.SetMailMethod(MailMethods::DesktopClientAlt);
    desktop.SetEmailTo("a@x.org, b@@x.org");
    EXPECT_EQ(desktop.EmailTo(), "a@x.org, b@@x.org");
}

// The fields of one mail and the text of the first check that must refuse it. The message body is
// not among them, so subject and attachment alone decide whether there is any content.
struct TValidationCase {
    int method;
    const char* to;
    const char* from;
    const char* subject;
    const char* host;
    const char* pickup;
    bool attachment;
    const char* error;  // "" when the checks pass
};

class Validation : public ::testing::TestWithParam<TValidationCase> {};

TEST_P(Validation, RefusesInTheOrderOfTheChecks) {
    const TValidationCase c = GetParam();
    QObject owner;
    // The names of the component and its owner become part of the error text, so both are set.
    owner.setObjectName("EmailForm");
    TtvnMailMsg mail(&owner);
    mail.setObjectName("Mailer");
    // Set before the addresses, because the setters clean them for the method in force.
    mail.SetMailMethod(c.method);
    mail.SetEmailTo(c.to);
    mail.SetFrom(c.from);
    mail.Subject = c.subject;
    mail.MailHost = c.host;
    mail.SetPickupDir(c.pickup);
    if (c.attachment)
        mail.AttachmentFileList << "/tmp/file.pdf";
    if (QString(c.error).isEmpty()) {
        EXPECT_NO_THROW(mail.ValidateMessage());
        return;
    }
    try {
        // Runs the checks alone, without a send, so the hosts and folders in the table need not
        // exist.
        mail.ValidateMessage();
        FAIL() << "passed: " << c.error;
    } catch (const EtvnMailException& e) {
        // The error of the row is framed by carriage returns, with a line that says which
        // component on which owner raised it.
        EXPECT_EQ(e.Message(), QStringLiteral("Email Sending Failure: \r%1\rProgrammer info: Mailer (TtvnMailMsg) on owner EmailForm")
                                   .arg(c.error));
    }
}

// For method 2 each row fills in what the row before it lacked, so the errors show the order:
// recipients, sender, content, host. An attachment alone counts as content. Method 4 passes with
// everything empty, 64 and 16 pass without a host, and 8 wants a pickup directory and then refuses
// attachments.
INSTANTIATE_TEST_SUITE_P(
    PerMethod, Validation,
    ::testing::Values(
        TValidationCase{4, "", "", "", "", "", false, ""},
        TValidationCase{2, "", "f@x.org", "s", "h", "", false, "Recipients is not assigned."},
        TValidationCase{2, "t@x.org", "", "s", "h", "", false, "Sender is not assigned."},
        TValidationCase{2, "t@x.org", "f@x.org", "", "h", "", false, "Message or Subject or Attachments need to be assigned."},
        TValidationCase{2, "t@x.org", "f@x.org", "", "h", "", true, ""},
        TValidationCase{2, "t@x.org", "f@x.org", "s", "", "", false,
                        "For external SMTP (mail server) connection you must assign a host and possibly a username and password."},
        TValidationCase{64, "t@x.org", "f@x.org", "s", "", "", false, ""},
        TValidationCase{8, "t@x.org", "f@x.org", "s", "", "", false,
                        "For IIS connections you must assign a pickup directory in PickupDir."},
        TValidationCase{8, "t@x.org", "f@x.org", "s", "", "/tmp/pickup", true, "IIS email connections cannot send attachments."},
        TValidationCase{16, "t@x.org", "f@x.org", "s", "", "", false, ""}));

TEST(MailComponent, UseThreadNeedsOpenSslAndNeverServesMethods4And8) {
    TtvnMailMsg::SetUseOpenSsl(false);
    TtvnMailMsg mail;
    EXPECT_FALSE(mail.UseThread());
    // While the static switch is off the request has no effect, so it is made again once the
    // switch is on.
    mail.SetUseThread(true);
    EXPECT_FALSE(mail.UseThread());
    TtvnMailMsg::SetUseOpenSsl(true);
    mail.SetMailMethod(MailMethods::SmtpServer);
    mail.SetUseThread(true);
    EXPECT_TRUE(mail.UseThread());
    // Changing the method is enough to end threading; no second call to SetUseThread is needed.
    mail.SetMailMethod(MailMethods::PickupFolder);
    EXPECT_FALSE(mail.UseThread());

    // A new component asks for threads; the desktop client, its default method, refuses them.
    TtvnMailMsg fresh;
    EXPECT_TRUE(fresh.UseThread());
    try {
        // No address is set either, yet the error is about threads, so that check comes before the
        // one for recipients.
        fresh.ValidateMessage();
        FAIL() << "a threaded desktop-client mail passed the checks";
    } catch (const EtvnMailException& e) {
        EXPECT_TRUE(e.Message().contains("Threaded email cannot be sent to Mapi or IIS.")) << e.Message().toStdString();
    }
    // Puts the static switch back for later tests, and shows that it also governs components that
    // already exist.
    TtvnMailMsg::SetUseOpenSsl(false);
    EXPECT_FALSE(fresh.UseThread()) << "the switch going off ends threading too";
}

TEST(MailComponent, DesktopClientIsNotAvailableHere) {
    TtvnMailMsg mail;
    // Nothing but the method is set, so the refusal does not depend on the content of the mail.
    mail.SetMailMethod(MailMethods::DesktopClientAlt);
    try {
        mail.MailItEx();
        FAIL() << "the desktop client path claimed a send";
    } catch (const EtvnMailException& e) {
        EXPECT_TRUE(e.Message().contains("not available on this system")) << e.Message().toStdString();
    }
}

}  // namespace
