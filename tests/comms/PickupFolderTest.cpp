/*
 * Sends mails through the pickup-folder method into a temporary directory and checks the text
 * files that come out: where they land, their exact bytes, whether repeats are held back, and that
 * line breaks in header values are refused. Fill gives each test the same valid mail; the test may
 * then change single fields, calls MailIt and looks at the folder through MailFiles.
 */
#include "comms/mail/MailMsg.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList MailFiles(const QString& folder) { return QDir(folder).entryList({"*.txt"}, QDir::Files); }

void Fill(TtvnMailMsg& mail, const QString& folder) {
    mail.SetMailMethod(MailMethods::PickupFolder);
    mail.SetPickupDir(folder);
    mail.SetFrom("office@local.example.org");
    mail.SetEmailTo("steward@local.example.org");
    mail.Subject = "Meeting";
    mail.SetMessageBody("Seven o'clock.\nBring your card.");
}

TEST(PickupFolder, WritesTheFileInsideAFolderGivenWithoutSeparator) {
    QTemporaryDir dir;
    TtvnMailMsg mail;
    Fill(mail, dir.path());
    EXPECT_EQ(mail.PickupDir(), dir.path() + "/");
    mail.MailIt();
    const QStringList files = MailFiles(dir.path());
    ASSERT_EQ(files.size(), 1);
    QFile file(QDir(dir.path()).filePath(files[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Line ends are CR LF throughout, also in the body, where Fill passed a bare \n.
    EXPECT_EQ(file.readAll(), "to: steward@local.example.org\r\nfrom: office@local.example.org\r\nsubject: Meeting\r\n\r\n"
                              "Seven o'clock.\r\nBring your card.");
}

TEST(PickupFolder, TheSameMailWithinTheWindowIsWrittenOnce) {
    QTemporaryDir dir;
    TtvnMailMsg mail;
    Fill(mail, dir.path());
    mail.SuppressDupes = true;
    mail.MailIt();
    mail.MailIt();
    EXPECT_EQ(MailFiles(dir.path()).size(), 1);
    // A new subject makes it another mail, so it is written although suppression is still on.
    mail.Subject = "Meeting moved";
    mail.MailIt();
    EXPECT_EQ(MailFiles(dir.path()).size(), 2);

    mail.SuppressDupes = false;
    mail.MailIt();
    EXPECT_EQ(MailFiles(dir.path()).size(), 3);
}

TEST(PickupFolder, ALineBreakInAnAddressOrTheSubjectIsRefused) {
    QTemporaryDir dir;
    TtvnMailMsg mail;
    Fill(mail, dir.path());
    // The setter drops the whole address, so MailIt then fails for want of a recipient.
    mail.SetEmailTo("steward@local.example.org\r\nBcc: everyone@example.org");
    EXPECT_EQ(mail.EmailTo(), "");
    EXPECT_EQ(mail.BadAddresses().size(), 1);
    try {
        mail.MailIt();
        FAIL() << "a forged header was written";
    } catch (const EtvnMailException& e) {
        EXPECT_TRUE(e.Message().contains("Recipients is not assigned.")) << e.Message().toStdString();
    }
    mail.SetEmailTo("steward@local.example.org");
    // Subject is assigned directly, so its line break is caught only in MailIt.
    mail.Subject = "Meeting\r\nBcc: everyone@example.org";
    EXPECT_THROW(mail.MailIt(), EtvnMailException);
    EXPECT_TRUE(MailFiles(dir.path()).isEmpty());
}

}  // namespace
