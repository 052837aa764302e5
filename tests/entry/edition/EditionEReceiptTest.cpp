// The e-receipt through the edition screen's widgets: the alternative receipt written as a PDF in a
// private folder, handed to the installed mail routine with its subject and text, and the folder gone
// afterwards; without a mail routine, or for a member type outside BA, FP and SR, nothing is sent.
#include "EReceiptFixture.h"
#include "support/entry/RecordingReceiptMailer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace entry::test {
namespace {

class EditionEReceipt : public EReceiptFixture {
protected:
    void SetUp() override {
        EReceiptFixture::SetUp();
        mailer = std::make_shared<RecordingMailer>();
        InstallReceiptMailer(mailer);
    }
    std::shared_ptr<RecordingMailer> mailer;
};

TEST_F(EditionEReceipt, ABAMembersReceiptIsMailedAsAPdfFromAPrivateFolderThatGoesAfterwards) {
    PayDuesAndSendEReceipt();
    ASSERT_EQ(mailer->sent.size(), 1u) << NewMessages().toStdString();
    const TSentMail& mail = mailer->sent[0];
    EXPECT_EQ(mail.to, "kane@members.example.org");
    EXPECT_EQ(mail.from, "office@local-0048.example.org");
    EXPECT_EQ(mail.subject, "Dues Payment Receipt");
    EXPECT_EQ(mail.body, "A payment receipt is attached.");
    EXPECT_EQ(mail.attachmentName, "BA_Receipt.pdf");
    const QString number = StoredNumber();
    ASSERT_NE(number, "<none>");
    EXPECT_TRUE(mail.attachmentText.contains(QStringLiteral("Receipt #: ") + number)) << mail.attachmentText.toStdString();
    EXPECT_TRUE(mail.attachmentText.contains("Local 0048")) << mail.attachmentText.toStdString();
    EXPECT_TRUE(mail.attachmentText.contains("12 Harbour Road Oslo")) << mail.attachmentText.toStdString();
    EXPECT_TRUE(mail.attachmentText.contains("40.00"));
    // Only its owner could open the folder, and it is gone.
    EXPECT_EQ(mail.folderPermissions & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    ASSERT_FALSE(form->LastEReceiptFolder.isEmpty());
    EXPECT_FALSE(QDir(form->LastEReceiptFolder).exists());
}

TEST_F(EditionEReceipt, AFailedSendIsReportedAndTheFolderStillGoes) {
    mailer->failWith = QStringLiteral("550 mailbox unavailable");
    PayDuesAndSendEReceipt();
    EXPECT_TRUE(NewMessages().contains("550 mailbox unavailable"));
    ASSERT_FALSE(form->LastEReceiptFolder.isEmpty());
    EXPECT_FALSE(QDir(form->LastEReceiptFolder).exists());
}

TEST_F(EditionEReceipt, WithoutAMailRoutineNothingIsSentAndTheClerkIsTold) {
    InstallReceiptMailer(nullptr);
    PayDuesAndSendEReceipt();
    EXPECT_TRUE(NewMessages().contains("no mail routine is installed")) << Messages().toStdString();
    EXPECT_TRUE(form->LastEReceiptFolder.isEmpty());
}

TEST_F(EditionEReceipt, WithoutASenderNothingIsSentAndTheClerkIsTold) {
    options.insert(QStringLiteral("ReceiptAltFormat"), QStringLiteral("False"));
    form->InitializeReceipts();
    PayDuesAndSendEReceipt();
    EXPECT_TRUE(NewMessages().contains("No sender is set for e-receipts")) << Messages().toStdString();
    EXPECT_TRUE(mailer->sent.empty());
    EXPECT_TRUE(form->LastEReceiptFolder.isEmpty());
}

}  // namespace
}  // namespace entry::test
