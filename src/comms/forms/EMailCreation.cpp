/*
 * Builds the compose dialog and moves a mail in and out of its widgets. The caller fills it with
 * SetMail, runs it modally and, if it was accepted, reads the result back with Mail. The widgets
 * hold the only copy of the mail in between, so whatever the user types, attaches or removes is in
 * the next Mail call without further bookkeeping. Attachments are kept as plain path texts in the
 * list, which the button, the Delete key and a double click work on.
 */
#include "comms/forms/EMailCreation.h"

#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/FileChoice.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TEMailCreationDlg::TEMailCreationDlg(QWidget* parent) : TScaledLibraryForm(parent) {
    setObjectName(QStringLiteral("EMailCreationDlg"));
    setWindowTitle(QStringLiteral("Create EMail"));
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    ToLabel = new QLabel(QStringLiteral("To:"), this);
    ToLabel->setObjectName(QStringLiteral("ToLabel"));
    ToEdit = edit("ToEdit");
    FromEdit = edit("FromEdit");
    CCEdit = edit("CCEdit");
    SubjectEdit = edit("SubjectEdit");
    AttachButton = new QPushButton(QStringLiteral("Attach:"), this);
    AttachButton->setObjectName(QStringLiteral("AttachButton"));
    AttachmentList = new QListWidget(this);
    AttachmentList->setObjectName(QStringLiteral("AttachmentList"));
    AttachmentList->setMaximumHeight(70);
    // The list would otherwise get its key presses directly; the filter lets eventFilter see
    // Delete first.
    AttachmentList->installEventFilter(this);
    BodyMemo = new QPlainTextEdit(this);
    BodyMemo->setObjectName(QStringLiteral("BodyMemo"));
    SendButton = new QPushButton(QStringLiteral("Send"), this);
    SendButton->setObjectName(QStringLiteral("SendButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* fields = new QFormLayout;
    fields->addRow(ToLabel, ToEdit);
    fields->addRow(QStringLiteral("From:"), FromEdit);
    fields->addRow(QStringLiteral("CC:"), CCEdit);
    fields->addRow(QStringLiteral("Subject:"), SubjectEdit);
    fields->addRow(AttachButton, AttachmentList);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SendButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(BodyMemo, 1);
    layout->addLayout(buttons);
    resize(600, 480);

    // The results of accept and reject are what exec returns, and TScreenEmailFormHost::EditMail
    // reads the mail back only after an accept.
    connect(SendButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(AttachButton, &QPushButton::clicked, this, [this] { AttachClick(); });
    connect(AttachmentList, &QListWidget::itemDoubleClicked, this, [this] { OpenAttachment(); });
}

void TEMailCreationDlg::SetMail(const TComposedMail& mail) {
    // The label is also where the Bcc flag is stored: Mail compares its text with "BCC:", so both
    // places must use the same wording.
    ToLabel->setText(mail.toIsBcc ? QStringLiteral("BCC:") : QStringLiteral("To:"));
    ToEdit->setText(mail.to);
    FromEdit->setText(mail.from);
    CCEdit->setText(mail.cc);
    SubjectEdit->setText(mail.subject);
    BodyMemo->setPlainText(mail.body);
    // Cleared first because addItems appends; a second SetMail would otherwise add to the
    // attachments of the first.
    AttachmentList->clear();
    AttachmentList->addItems(mail.attachments);
}

TComposedMail TEMailCreationDlg::Mail() const {
    TComposedMail mail;
    mail.to = ToEdit->text();
    mail.toIsBcc = ToLabel->text() == u"BCC:";
    mail.from = FromEdit->text();
    mail.cc = CCEdit->text();
    mail.subject = SubjectEdit->text();
    mail.body = BodyMemo->toPlainText();
    for (int i = 0; i < AttachmentList->count(); ++i)
        mail.attachments << AttachmentList->item(i)->text();
    return mail;
}

void TEMailCreationDlg::AttachClick() {
    // An empty name means no file was chosen, and the list stays as it is. The same file chosen
    // twice is listed twice.
    const QString file = ChooseOpenFile(this, QStringLiteral("Choose file to attach"), QString(), QString());
    if (!file.isEmpty())
        AttachmentList->addItem(file);
}

void TEMailCreationDlg::OpenAttachment() {
    // A null current item means there is nothing to open, so the method returns quietly.
    QListWidgetItem* item = AttachmentList->currentItem();
    if (!item)
        return;
    const QString path = item->text();
    // The file is looked up at the moment of the double click, since it may have been moved or
    // deleted after it was attached.
    if (QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    else
        MessageDlg(QStringLiteral("The file \"") + path + QStringLiteral("\" does not exist."), mtError, mbOK);
}

bool TEMailCreationDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AttachmentList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Deleting a QListWidgetItem also takes it out of its list. With no current item this
        // deletes a null pointer, which does nothing.
        delete AttachmentList->currentItem();
        // The key counts as handled even when nothing was removed, so it goes no further; other
        // events take the base class's way.
        return true;
    }
    return TScaledLibraryForm::eventFilter(watched, event);
}
