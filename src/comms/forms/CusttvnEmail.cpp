#include "comms/forms/CusttvnEmail.h"

#include "comms/forms/MailSettings.h"
#include "comms/mail/MailMsg.h"
#include "framework/controls/RadioGroup.h"
#include "platform/data/DatabaseError.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The method choice's items, in the order of their methods.
const int kChoiceMethods[] = {kMailMethodServer, kMailMethodDesktopClient, kMailMethodInternalEngine};

QLabel* Note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

bool IsDesktopClient(int method) { return method == MailMethods::DesktopClient || method == MailMethods::DesktopClientAlt; }

// How long the test mail waits for the sends it started on workers.
constexpr int kTestMailWaitMilliseconds = 120000;

}  // namespace

TCusttvnEmailForm::TCusttvnEmailForm(QWidget* parent)
    : TScaledLibraryForm(parent), tvnMailMsg(new TtvnMailMsg(this)), host_(std::make_shared<TScreenEmailFormHost>()) {
    setObjectName(QStringLiteral("CusttvnEmailForm"));
    setWindowTitle(QStringLiteral("Set Email Values"));

    MailMethodGroup = Named(new TRadioGroup(this), "MailMethodGroup");
    MailMethodGroup->SetCaption(QStringLiteral("Method to send mail."));
    MailMethodGroup->SetItems(
        {QStringLiteral("&Server "), QStringLiteral("&Desktop Client"), QStringLiteral("&Internal Engine")});
    ExplanationMemo = Named(new QPlainTextEdit(this), "ExplanationMemo");
    ExplanationMemo->setReadOnly(true);
    ExplanationMemo->setMinimumHeight(110);

    EmailFromEdit = Named(new QLineEdit(this), "EmailFromEdit");
    auto* fromRow = new QFormLayout;
    fromRow->addRow(QStringLiteral("Email &From:"), EmailFromEdit);

    // The server page.
    auto* serverPage = Named(new QWidget(this), "ServerPage");
    MailServerEdit = Named(new QLineEdit(serverPage), "MailServerEdit");
    PortEdit = Named(new QLineEdit(QStringLiteral("25"), serverPage), "PortEdit");
    EncryptedCheck = Named(new QCheckBox(QStringLiteral("&Encrypted (STARTTLS)"), serverPage), "EncryptedCheck");
    UserNameEdit = Named(new QLineEdit(serverPage), "UserNameEdit");
    PasswordEdit = Named(new QLineEdit(serverPage), "PasswordEdit");
    PasswordEdit->setEchoMode(QLineEdit::Password);
    ReplyToNameEdit = Named(new QLineEdit(serverPage), "ReplyToNameEdit");
    ReplyToAddressEdit = Named(new QLineEdit(serverPage), "ReplyToAddressEdit");
    UseOpenSslCheck = Named(new QCheckBox(QStringLiteral("Use OpenSSL ?"), serverPage), "UseOpenSslCheck");
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(PortEdit);
    portRow->addWidget(EncryptedCheck);
    portRow->addStretch();
    auto* server = serverLayout_ = new QFormLayout(serverPage);
    server->addRow(QStringLiteral("Mail Ser&ver"), MailServerEdit);
    server->addRow(QString(), Note(QStringLiteral("(e.g. smtp.yourprovider.com, or the name of your office's mail server)"),
                                   serverPage));
    server->addRow(QStringLiteral("&Port #"), portRow);
    if (auto* portLabel = qobject_cast<QLabel*>(server->labelForField(portRow)))
        portLabel->setBuddy(PortEdit);
    server->addRow(QString(), Note(QStringLiteral("(Keep these settings at these defaults if you don't know; GMail needs port "
                                                  "587 and encryption.)"),
                                   serverPage));
    server->addRow(QStringLiteral("&User Name"), UserNameEdit);
    server->addRow(QStringLiteral("Pass&word"), PasswordEdit);
    // Said before the test mail, so that a refusal at the send comes as no surprise.
    server->addRow(QString(), Named(Note(QStringLiteral("(The login travels only encrypted: a server that offers no "
                                                        "STARTTLS is refused, and no mail is sent to it.)"),
                                         serverPage),
                                    "StartTlsNote"));
    server->addRow(QString(), Named(Note(QStringLiteral("(The below settings are for TVN Amazon use only)"), serverPage),
                                    "ReplyToNote"));
    server->addRow(QStringLiteral("Reply-To Name"), ReplyToNameEdit);
    server->addRow(QStringLiteral("Reply-To Address"), ReplyToAddressEdit);
    server->addRow(QString(), UseOpenSslCheck);

    auto* clientPage = Named(new QWidget(this), "DesktopClientPage");
    auto* client = new QVBoxLayout(clientPage);
    client->addWidget(new QLabel(QStringLiteral("(No Additional Settings Needed)"), clientPage));
    client->addStretch();

    // The internal engine's page.
    auto* enginePage = Named(new QWidget(this), "InternalEnginePage");
    InternetAddressEdit = Named(new QLineEdit(enginePage), "InternetAddressEdit");
    LookupButton = Named(new QPushButton(QStringLiteral("Lookup"), enginePage), "LookupButton");
    auto* advice = Named(new QPlainTextEdit(enginePage), "AdviceMemo");
    advice->setReadOnly(true);
    advice->setPlainText(QStringList{QStringLiteral("To reduce the chance of being evaluated as spam,  "),
                                     QStringLiteral("enter your actual, current address on the internet "),
                                     QStringLiteral("here.  If you are using dialup, this will change at each "),
                                     QStringLiteral("logon.  Press Lookup to try to get your current "),
                                     QStringLiteral("address.  ")}
                             .join(u'\n'));
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(InternetAddressEdit, 1);
    addressRow->addWidget(LookupButton);
    auto* engine = new QFormLayout(enginePage);
    engine->addRow(QStringLiteral("Your Internet Address:"), addressRow);
    engine->addRow(advice);

    MethodPages = Named(new QStackedWidget(this), "MethodPages");
    MethodPages->addWidget(serverPage);
    MethodPages->addWidget(clientPage);
    MethodPages->addWidget(enginePage);

    belowPages_ = new QFormLayout;

    TestGroup = Named(new QGroupBox(QStringLiteral("Test Current EMail Settings "), this), "TestGroup");
    TestToEdit = Named(new QLineEdit(TestGroup), "TestToEdit");
    SendTestMailButton = Named(new QPushButton(QStringLiteral("Send &Test Mail"), TestGroup), "SendTestMailButton");
    auto* test = new QHBoxLayout(TestGroup);
    auto* testTo = new QLabel(QStringLiteral("T&o: "), TestGroup);
    testTo->setBuddy(TestToEdit);
    test->addWidget(testTo);
    test->addWidget(TestToEdit, 1);
    test->addWidget(SendTestMailButton);

    OkButton = Named(new QPushButton(QStringLiteral("Ok"), this), "OkButton");
    OkButton->setDefault(true);
    CancelButton = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);

    auto* top = new QHBoxLayout;
    top->addWidget(MailMethodGroup);
    top->addWidget(ExplanationMemo, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fromRow);
    layout->addWidget(MethodPages);
    layout->addLayout(belowPages_);
    layout->addWidget(TestGroup);
    layout->addLayout(buttons);
    resize(640, 640);

    MailMethodGroup->OnClick = [this](QObject*) {
        const int index = MailMethodGroup->ItemIndex();
        if (index >= 0 && index < int(std::size(kChoiceMethods)))
            MethodChosen(kChoiceMethods[index]);
    };
    connect(OkButton, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(SendTestMailButton, &QPushButton::clicked, this, [this] { SendTestMailClick(); });
    connect(LookupButton, &QPushButton::clicked, this, [this] { LookupClick(); });
    MailMethodGroup->SetItemIndex(0);
    MethodChosen(kMailMethodServer);
}

TCusttvnEmailForm::~TCusttvnEmailForm() = default;

void TCusttvnEmailForm::AddRowBelowPages(const QString& label, QWidget* field) { belowPages_->addRow(label, field); }

void TCusttvnEmailForm::LeaveOutReplyToAndOpenSsl() {
    offersOpenSsl_ = false;
    for (QWidget* field : {static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("ReplyToNote"))),
                           static_cast<QWidget*>(ReplyToNameEdit), static_cast<QWidget*>(ReplyToAddressEdit),
                           static_cast<QWidget*>(UseOpenSslCheck)})
        serverLayout_->setRowVisible(field, false);
}

void TCusttvnEmailForm::ShowInMemo(const QString& text) { ExplanationMemo->setPlainText(text); }

void TCusttvnEmailForm::MethodChosen(int method) {
    method_ = method;
    tvnMailMsg->SetMailMethod(method);
    MethodPages->setCurrentIndex(method == kMailMethodInternalEngine ? 2 : IsDesktopClient(method) ? 1 : 0);
    ShowInMemo(MailMethodExplanation(method));
}

// --- the settings store ----------------------------------------------------------------------------

QString TCusttvnEmailForm::GetStoreFileName() const { return mail_info_file::DefaultFileName(); }

void TCusttvnEmailForm::LoadSettings() {
    if (FGotDataFromStore)
        return;
    mail_info_file::Load(GetStoreFileName()).ApplyTo(*tvnMailMsg);
    FGotDataFromStore = true;
}

void TCusttvnEmailForm::SaveSettings() {
    ScreenToSettings();
    mail_info_file::Save(GetStoreFileName(), TMailSettings::From(*tvnMailMsg));
    SettingsChanged();
}

void TCusttvnEmailForm::SettingsToScreen() {
    LoadSettings();
    const int method = tvnMailMsg->MailMethod();
    // A method the choice does not offer stays as it is until one is chosen.
    const auto* chosen = std::find(std::begin(kChoiceMethods), std::end(kChoiceMethods),
                                   method == MailMethods::DesktopClient ? kMailMethodDesktopClient : method);
    MailMethodGroup->SetItemIndex(chosen == std::end(kChoiceMethods) ? -1 : int(chosen - std::begin(kChoiceMethods)));
    MethodChosen(method);
    UserNameEdit->setText(tvnMailMsg->UserName);
    PasswordEdit->setText(tvnMailMsg->Password);
    MailServerEdit->setText(tvnMailMsg->MailHost);
    EmailFromEdit->setText(tvnMailMsg->From());
    InternetAddressEdit->setText(tvnMailMsg->HeloName);
    PortEdit->setText(tvnMailMsg->Port == 0 ? QStringLiteral("25") : QString::number(tvnMailMsg->Port));
    EncryptedCheck->setChecked(tvnMailMsg->UseEncryption);
    ReplyToNameEdit->setText(tvnMailMsg->ReplyToName);
    ReplyToAddressEdit->setText(tvnMailMsg->ReplyToEmail());
    UseOpenSslCheck->setChecked(TtvnMailMsg::UseOpenSsl());
}

void TCusttvnEmailForm::ScreenToSettings() {
    if (!isVisible())
        return;
    const QString portText = PortEdit->text().trimmed();
    bool ok = true;
    const int port = portText.isEmpty() ? 25 : portText.toInt(&ok);
    if (!ok || port < 0)
        throw EMailSettingsError(QStringLiteral("Please enter a number only for port value."));
    tvnMailMsg->SetMailMethod(method_);
    tvnMailMsg->UserName = UserNameEdit->text();
    tvnMailMsg->Password = PasswordEdit->text();
    tvnMailMsg->MailHost = MailServerEdit->text().trimmed();
    tvnMailMsg->HeloName = InternetAddressEdit->text().trimmed();
    tvnMailMsg->SetFrom(EmailFromEdit->text().trimmed());
    tvnMailMsg->Port = port;
    tvnMailMsg->UseEncryption = EncryptedCheck->isChecked();
    tvnMailMsg->ReplyToName = ReplyToNameEdit->text();
    tvnMailMsg->SetReplyToEmail(ReplyToAddressEdit->text().trimmed());
    if (offersOpenSsl_)
        TtvnMailMsg::SetUseOpenSsl(UseOpenSslCheck->isChecked());
}

// --- the screen ------------------------------------------------------------------------------------

void TCusttvnEmailForm::FormShow() {
    TScaledLibraryForm::FormShow();
    try {
        SettingsToScreen();
    } catch (const std::exception& e) {
        // The screen still opens, to set what could not be read; it says why it shows no settings.
        ShowInMemo(LoadFailureText() + ExceptionMessage(e));
    }
}

QString TCusttvnEmailForm::CheckScreenSettings() const {
    if (method_ == kMailMethodServer) {
        if (MailServerEdit->text().trimmed().isEmpty())
            return QStringLiteral("Please enter a Mail Server");
        if (UserNameEdit->text().trimmed().isEmpty())
            return QStringLiteral("Please enter a UserName");
        if (PasswordEdit->text().isEmpty())
            return QStringLiteral("Please enter a Password");
    } else if (method_ == kMailMethodInternalEngine && InternetAddressEdit->text().trimmed().isEmpty()) {
        return QStringLiteral("Please enter your Internet Address");
    }
    return {};
}

bool TCusttvnEmailForm::CheckedScreenToSettings() {
    const QString missing = CheckScreenSettings();
    if (!missing.isEmpty()) {
        ShowInMemo(missing);
        return false;
    }
    try {
        ScreenToSettings();
    } catch (const std::exception& e) {
        ShowInMemo(ExceptionMessage(e));
        return false;
    }
    return true;
}

void TCusttvnEmailForm::OkClick() {
    if (!CheckedScreenToSettings())
        return;
    try {
        SaveSettings();
    } catch (const EAbort&) {
        return;  // the store has said why
    } catch (const std::exception& e) {
        ShowInMemo(ExceptionMessage(e));
        return;
    }
    accept();
}

void TCusttvnEmailForm::SendTestMailClick() {
    if (!CheckedScreenToSettings())
        return;
    // Every failure report of this mail counts, whether it comes now or from a worker later.
    auto failed = std::make_shared<bool>(false);
    const TMailStatusEvent previous = tvnMailMsg->OnMailStatus;
    tvnMailMsg->OnMailStatus = [this, failed](const QString& address, const QString& message, const QString& status,
                                              const QString& name) {
        *failed = true;
        ShowMailStatusError(address, message, status, name);
    };
    tvnMailMsg->SetEmailTo(TestToEdit->text().trimmed());
    tvnMailMsg->SetCC({});
    tvnMailMsg->SetBCC({});
    tvnMailMsg->SetFrom(EmailFromEdit->text().trimmed());
    tvnMailMsg->Subject = QStringLiteral("Test email from TVN Application.");
    tvnMailMsg->SetMessageBodyStream(std::nullopt);
    tvnMailMsg->ContentType = ctText;
    tvnMailMsg->SetMessageBody(QStringLiteral("This message was generated and sent by a TVN Application."));
    ExplanationMemo->clear();
    tvnMailMsg->AttachmentFileList.clear();
    tvnMailMsg->ClearAttachmentStreamList();
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (HandleErrors)
            tvnMailMsg->MailIt();
        else
            tvnMailMsg->MailItEx();
        // The sends on workers report on this thread: they are waited for and their reports taken.
        QElapsedTimer waited;
        waited.start();
        while (!TtvnMailMsg::WaitForMailThreads(50) && waited.elapsed() < kTestMailWaitMilliseconds)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        *failed = true;
        ShowInMemo(ExceptionMessage(e));
    }
    tvnMailMsg->OnMailStatus = previous;
    if (!*failed && ExplanationMemo->toPlainText().isEmpty())
        ShowInMemo(QStringLiteral("MailSent"));
}

void TCusttvnEmailForm::LookupClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString address = tvnMailMsg->GetMyInternetDNS();
    QApplication::restoreOverrideCursor();
    InternetAddressEdit->setText(address);
}

void TCusttvnEmailForm::ShowMailStatusError(const QString& recipientAddress, const QString&, const QString& status,
                                            const QString&) {
    host_->ShowError(QStringLiteral("Problem in sending email to ") + recipientAddress + QStringLiteral(": ") + status);
}

void TCusttvnEmailForm::OfferSettingsDialog(const QString& message) {
    const QString text = QStringLiteral("Email configuration cannot be set.") + u'\n' +
                         QStringLiteral("The exception message is: ") + message + u'\n' + u'\n' +
                         QStringLiteral("Would you like to set the email options now?");
    if (host_->OfferSettings(text))
        exec();
}

// --- sending ---------------------------------------------------------------------------------------

void TCusttvnEmailForm::tvnSendEmail(const QString& SendTo, const QString& SendFrom, const QString& SendSubject,
                                     const QString& SendBody, const QString& SendCC, const QString& SendBCC,
                                     const QStringList* AttachmentList, TMailStatusEvent MailStatusEvent, bool AllowUserEdit,
                                     bool ReadReceipt, bool aDeliveryReceipt, bool HTMLFormat, const QString& SendReplyToName,
                                     const QString& SendReplyToEmail, int aEmailMethod) {
    try {
        LoadSettings();
    } catch (const std::exception& e) {
        OfferSettingsDialog(ExceptionMessage(e));
        Abort();
    }
    if (aEmailMethod != -1)
        tvnMailMsg->SetMailMethod(aEmailMethod);
    // No desktop mail client here: its method (the factory default) sends nothing, so the settings are offered.
    if (IsDesktopClient(tvnMailMsg->MailMethod())) {
        OfferSettingsDialog(DesktopClientUnavailableText());
        Abort();
    }
    TComposedMail mail{SendTo, UseBCCMode, SendFrom, SendCC, SendSubject, SendBody, {}};
    if (AttachmentList)
        mail.attachments = *AttachmentList;
    mail.attachments += AdditionalAttachmentList;
    if (AllowUserEdit && !NoServerPreview) {
        if (mail.from.isEmpty())
            mail.from = tvnMailMsg->From();
        if (!host_->EditMail(mail)) {
            host_->Inform(QStringLiteral("No message was sent."));
            Abort();
        }
    }
    if (!tvnMailMsg->OnMailStatus)
        tvnMailMsg->OnMailStatus = MailStatusEvent ? MailStatusEvent
                                                   : TMailStatusEvent([this](const QString& address, const QString& message,
                                                                             const QString& status, const QString& name) {
                                                         ShowMailStatusError(address, message, status, name);
                                                     });
    if (!mail.from.isEmpty())
        tvnMailMsg->SetFrom(mail.from);
    tvnMailMsg->Subject = mail.subject;
    tvnMailMsg->SetMessageBody(mail.body);
    if (HTMLFormat)
        tvnMailMsg->ContentType = ctHTML;
    LastSendBody = mail.body;
    if (!SendReplyToName.isEmpty())
        tvnMailMsg->ReplyToName = SendReplyToName;
    if (!SendReplyToEmail.isEmpty())
        tvnMailMsg->SetReplyToEmail(SendReplyToEmail);

    // A form that sends again starts without the last mail's attachments.
    tvnMailMsg->ClearAttachmentStreamList();
    tvnMailMsg->AttachmentFileList.clear();
    if (HTMLFormat) {
        for (const QString& path : mail.attachments) {
            if (path.trimmed().isEmpty())
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw EtvnMailException(QStringLiteral("The attachment %1 cannot be read.").arg(path));
            const QByteArray bytes = file.readAll();
            tvnMailMsg->AddStreamAttachment(QFileInfo(path).fileName(), &bytes);
        }
    } else {
        tvnMailMsg->AttachmentFileList = mail.attachments;
    }

    // Callers part addresses with ";" as often as with ","; the lists the component checks take ",". A
    // pickup folder's file keeps the recipients as the caller wrote them.
    const bool asWritten = tvnMailMsg->MailMethod() == MailMethods::PickupFolder;
    const auto commaList = [asWritten](QString list) { return asWritten ? list : list.replace(u';', u','); };
    tvnMailMsg->SetCC(commaList(mail.cc));
    const bool several = mail.to.contains(u',') || mail.to.contains(u';');
    if (!UseBCCMode || !several) {
        tvnMailMsg->SetEmailTo(commaList(mail.to));
        tvnMailMsg->SetBCC(commaList(SendBCC));
    } else {
        tvnMailMsg->SetEmailTo(mail.from.isEmpty() ? tvnMailMsg->From() : mail.from);
        tvnMailMsg->SetBCC(commaList(mail.to));
    }
    tvnMailMsg->ReadRecipient = ReadReceipt ? mail.from : QString();
    tvnMailMsg->DeliveryReceipt = aDeliveryReceipt;
    // An HTML mail leaves the form's later mails as plain text, as their callers expect.
    const auto plainAgain = qScopeGuard([this, HTMLFormat] {
        if (HTMLFormat)
            tvnMailMsg->ContentType = ctText;
    });
    if (HandleErrors)
        tvnMailMsg->MailIt(false);
    else
        tvnMailMsg->MailItEx(false);
}

void TCusttvnEmailForm::tvnEmailHTML(const QString& SendTo, const QString& SendFrom, const QString& SendSubject,
                                     const QString& SendBody, const QString& SendCC, const QString& SendBCC,
                                     const QString& SendBodyStream, const QStringList* AttachmentList,
                                     TMailStatusEvent MailStatusEvent) {
    tvnMailMsg->ContentType = ctHTML;
    tvnMailMsg->SetMessageBodyStream(SendBodyStream);
    // The stream is this mail's body only: the form's next mail has its own.
    const auto plainAgain = qScopeGuard([this] {
        tvnMailMsg->ContentType = ctText;
        tvnMailMsg->SetMessageBodyStream(std::nullopt);
    });
    tvnSendEmail(SendTo, SendFrom, SendSubject, SendBody, SendCC, SendBCC, AttachmentList, std::move(MailStatusEvent), true,
                 false, false, false, {}, {}, -1);
}
