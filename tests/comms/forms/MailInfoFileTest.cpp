// The plain e-mail form's settings file: what it writes, what it reads back, and the files it refuses.
#include "comms/forms/MailSettings.h"
#include "support/FactorySecrets.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MailInfoFile : public ::testing::Test {
protected:
    // Runs before each test, so the password is protected and read back under the same secrets.
    void SetUp() override { UseFactorySecrets(); }
    QString Write(const QByteArray& text) {
        QFile file(path_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path_;
    }
    QTemporaryDir folder_;
    // Built from folder_, which must stay declared above it. The "settings" subfolder does not
    // exist at the start.
    QString path_ = folder_.filePath(QStringLiteral("settings/tvnMailInfo.ini"));
};

TEST_F(MailInfoFile, RoundTripKeepsEveryValueWithThePasswordProtectedAndTheFileOwnerOnly) {
    TMailSettings settings;
    settings.userName = QStringLiteral("clerk");
    // The equals sign and the semicolon have a meaning in settings files, so a careless write or
    // split would damage this value.
    settings.password = QStringLiteral("Sw0rdfish=;x");
    settings.mailHost = QStringLiteral("smtp.local-1247.example.org");
    settings.heloName = QStringLiteral("office.local-1247.example.org");
    settings.from = QStringLiteral("office@local-1247.example.org");
    settings.port = 587;
    settings.useEncryption = true;
    settings.mailMethod = 2;
    settings.replyToName = QStringLiteral("Local 1247");
    settings.replyToEmail = QStringLiteral("reply@local-1247.example.org");
    settings.useOpenSsl = true;
    // Nobody has made the subfolder yet, so a successful save also shows that Save creates it.
    mail_info_file::Save(path_, settings);

    EXPECT_EQ(mail_info_file::Load(path_), settings);
    // Qt reports the rights of the current user next to those of the owner, so a file of one's own
    // shows both pairs.
    EXPECT_EQ(QFileInfo(path_).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("Sw0rdfish")) << "the password is kept in the protected form";
    QStringList keys;
    // Collects the text before each equals sign; the comparison below fixes the order of the keys
    // as well as their names.
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty())
            keys << QString::fromUtf8(line.left(line.indexOf('=')));
    EXPECT_EQ(keys, (QStringList{"UserName", "Password", "MailHost", "HeloName", "EMailFrom", "Port", "Encrypted",
                                 "MailMethod", "ReplyToName", "ReplyToEmail", "UseOpenSsl"}));
}

TEST_F(MailInfoFile, ReadsWhatAPersonMayHaveWrittenAndRefusesAFileWithoutAMethod) {
    // Opening a QFile for writing does not create missing folders.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // An empty port falls back to 25, and "tRuE" counts as true while "yes" does not.
    Write("MailHost=smtp.example.org\nPort=\nEncrypted=tRuE\nUseOpenSsl=yes\nMailMethod=16\nPassword=not-protected\n");
    const TMailSettings read = mail_info_file::Load(path_);
    EXPECT_EQ(read.port, 25);
    EXPECT_TRUE(read.useEncryption);
    EXPECT_FALSE(read.useOpenSsl) << "only TRUE in any case is true";
    EXPECT_EQ(read.mailMethod, 16);
    EXPECT_TRUE(read.password.isEmpty()) << "a password that cannot be decoded reads as empty";

    // One file lacks the method and the other has a word where a number belongs; both are refused,
    // unlike the bad port and password above, which get a default.
    for (const QByteArray& text : {QByteArray("MailHost=smtp.example.org\n"), QByteArray("MailMethod=two\n")}) {
        Write(text);
        EXPECT_THROW(mail_info_file::Load(path_), EMailSettingsError) << text.constData();
    }
    EXPECT_THROW(mail_info_file::Load(folder_.filePath(QStringLiteral("missing.ini"))), EMailSettingsError);
}

}  // namespace
