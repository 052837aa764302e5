// The e-mail form's and the compose dialog's own behaviour offscreen: a settings file that cannot be
// read, the internal engine's check, and the attachment list of "Create EMail".
#include "comms/forms/CusttvnEmail.h"
#include "comms/forms/EMailCreation.h"
#include "framework/controls/RadioGroup.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/FileChoice.h"
#include "support/FactorySecrets.h"
#include "support/OpenedUrls.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The form asks this method where its settings are kept. Overriding it leads reading and writing
// to a file in a temporary folder, and `file` may be set after construction as long as it is set
// before the form is shown.
class FormWithFile : public TCusttvnEmailForm {
public:
    QString file;
    QString GetStoreFileName() const override { return file; }
};

TEST(EmailForm, ASettingsFileThatCannotBeReadIsShownAndTheFormStillOpens) {
    UseFactorySecrets();
    QTemporaryDir folder;
    FormWithFile form;
    // The folder exists but the file does not, and the form treats that as a failed read. The same
    // path later shows whether "Ok" has written anything.
    form.file = folder.filePath(QStringLiteral("tvnMailInfo.ini"));
    form.show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.ExplanationMemo->toPlainText().startsWith("The e-mail settings could not be read: "))
        << form.ExplanationMemo->toPlainText().toStdString();

    // The internal engine asks for the address; with it, "Ok" writes the file.
    form.MailMethodGroup->Button(2)->click();
    // The address is still empty, so the check fails and no file may appear, not even one with the
    // other settings in it.
    form.OkButton->click();
    EXPECT_EQ(form.ExplanationMemo->toPlainText(), "Please enter your Internet Address");
    EXPECT_FALSE(QFile::exists(form.file));
    form.InternetAddressEdit->setText(QStringLiteral("office.local-1247.example.org"));
    form.OkButton->click();
    EXPECT_FALSE(form.isVisible());
    ASSERT_TRUE(QFile::exists(form.file));
    QFile written(form.file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains("HeloName=office.local-1247.example.org\n"));
    // The internal engine, button 2, is written as 16, the same code that the automatic e-mail
    // form stores in its option row.
    EXPECT_TRUE(text.contains("MailMethod=16\n"));
}

TEST(CreateEMail, TheAttachmentListTakesChosenFilesLosesDeletedOnesAndOpensOnlyFilesThatExist) {
    TDialogTestScope dialogs;
    // Each message dialog is answered with "Ok" at once; a real one would wait for a user and hold
    // up the test.
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    QTemporaryDir folder;
    const QString present = folder.filePath(QStringLiteral("statement.pdf"));
    // Opening the file for writing creates it, and the temporary object closes it again at the end
    // of the statement. An empty file is enough, since only its existence counts.
    QFile(present).open(QIODevice::WriteOnly);
    const QString gone = folder.filePath(QStringLiteral("gone.pdf"));
    // The handler holds references to local variables, so it has to be reset before the test
    // returns.
    TFileChoiceTestHook::SetHandler([&](const TFileChoiceRequest& request) {
        EXPECT_EQ(request.Title, "Choose file to attach");
        return present;
    });
    TOpenedUrls opened;

    TEMailCreationDlg dialog;
    // The mail starts with one attachment that does not exist. It takes row 0, and the file chosen
    // through "Attach" is added after it as row 1.
    dialog.SetMail({QStringLiteral("a@members.example.org"), false, {}, {}, {}, {}, {gone}});
    EXPECT_EQ(dialog.ToLabel->text(), "To:");
    dialog.AttachButton->click();
    ASSERT_EQ(dialog.AttachmentList->count(), 2);

    dialog.AttachmentList->setCurrentRow(0);
    // The signal is emitted by hand in place of a mouse double-click. For the missing file a
    // message must come up and nothing may be opened, which the count of one opened address
    // further down confirms.
    emit dialog.AttachmentList->itemDoubleClicked(dialog.AttachmentList->item(0));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "The file \"" + gone + "\" does not exist.");
    dialog.AttachmentList->setCurrentRow(1);
    emit dialog.AttachmentList->itemDoubleClicked(dialog.AttachmentList->item(1));
    ASSERT_EQ(opened.Urls.size(), 1);
    EXPECT_EQ(opened.Urls[0].toLocalFile(), present);

    dialog.AttachmentList->setCurrentRow(0);
    // The key goes straight to the list and is handled before sendEvent returns. Row 0 is the
    // current one, so the missing file is removed and the existing one remains in the mail.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(dialog.AttachmentList, &del);
    EXPECT_EQ(dialog.Mail().attachments, QStringList{present});
    TFileChoiceTestHook::Reset();
}

}  // namespace
