#include "comms/forms/CustOVAutoEmail.h"

#include "db/access/NoBDESession.h"
#include "db/connection/ProgramDatabaseName.h"
#include "framework/controls/RadioGroup.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The method choice's items, in the order of their methods.
const int kChoiceMethods[] = {kMailMethodServer, kMailMethodDesktopClient};

QLabel* Note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

TCustomOVAutoEmailForm::TCustomOVAutoEmailForm(QWidget* parent, TDatabase* database)
    : TScaledLibraryForm(parent), database_(database ? database : Session().FindDatabase(ProgramDatabaseName())) {
    setObjectName(QStringLiteral("CustomOVAutoEmailForm"));
    setWindowTitle(QStringLiteral("Set Auto Email Values"));

    MailMethodGroup = new TRadioGroup(this);
    MailMethodGroup->setObjectName(QStringLiteral("MailMethodGroup"));
    MailMethodGroup->SetCaption(QStringLiteral("Method to send mail."));
    MailMethodGroup->SetItems({QStringLiteral("Server "), QStringLiteral("Desktop Client")});
    ExplanationMemo = new QPlainTextEdit(this);
    ExplanationMemo->setObjectName(QStringLiteral("ExplanationMemo"));
    ExplanationMemo->setReadOnly(true);
    ExplanationMemo->setMinimumHeight(110);

    EmailFromEdit = new QLineEdit(this);
    EmailFromEdit->setObjectName(QStringLiteral("EmailFromEdit"));
    auto* fromRow = new QFormLayout;
    fromRow->addRow(QStringLiteral("Email From:"), EmailFromEdit);

    // The server page.
    auto* serverPage = new QWidget(this);
    serverPage->setObjectName(QStringLiteral("ServerPage"));
    MailServerEdit = new QLineEdit(serverPage);
    MailServerEdit->setObjectName(QStringLiteral("MailServerEdit"));
    PortEdit = new QLineEdit(QStringLiteral("25"), serverPage);
    PortEdit->setObjectName(QStringLiteral("PortEdit"));
    EncryptedCheck = new QCheckBox(QStringLiteral("Encrypted (STARTTLS)"), serverPage);
    EncryptedCheck->setObjectName(QStringLiteral("EncryptedCheck"));
    UserNameEdit = new QLineEdit(serverPage);
    UserNameEdit->setObjectName(QStringLiteral("UserNameEdit"));
    PasswordEdit = new QLineEdit(serverPage);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(PortEdit);
    portRow->addWidget(EncryptedCheck);
    portRow->addStretch();
    auto* server = new QFormLayout(serverPage);
    server->addRow(QStringLiteral("Mail Server"), MailServerEdit);
    server->addRow(QString(), Note(QStringLiteral("(e.g. smtp.yourprovider.com, or the name of your office's mail server)"),
                                   serverPage));
    server->addRow(QStringLiteral("Port #"), portRow);
    server->addRow(QString(), Note(QStringLiteral("(Keep these settings at these defaults if you don't know; GMail needs port "
                                                  "587 and encryption.)"),
                                   serverPage));
    server->addRow(QStringLiteral("User Name"), UserNameEdit);
    server->addRow(QStringLiteral("Password"), PasswordEdit);

    auto* clientPage = new QWidget(this);
    clientPage->setObjectName(QStringLiteral("DesktopClientPage"));
    auto* client = new QVBoxLayout(clientPage);
    client->addWidget(new QLabel(QStringLiteral("(No Additional Settings Needed)"), clientPage));
    client->addStretch();

    MethodPages = new QStackedWidget(this);
    MethodPages->setObjectName(QStringLiteral("MethodPages"));
    MethodPages->addWidget(serverPage);
    MethodPages->addWidget(clientPage);

    TriggerTimeEdit = new QLineEdit(this);
    TriggerTimeEdit->setObjectName(QStringLiteral("TriggerTimeEdit"));
    TriggerTimeEdit->setToolTip(QStringLiteral(
        "Enter times (\"3:00 AM\" or 13:00, separate multiple values with a comma, put quotes around times with AM/PM)"));
    auto* timeRow = new QFormLayout;
    timeRow->addRow(QStringLiteral("Trigger Time(s):"), TriggerTimeEdit);

    OkButton = new QPushButton(QStringLiteral("Ok"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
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
    layout->addLayout(timeRow);
    layout->addLayout(buttons);
    resize(620, 520);

    MailMethodGroup->OnClick = [this](QObject*) {
        const int index = MailMethodGroup->ItemIndex();
        if (index >= 0 && index < int(std::size(kChoiceMethods)))
            MethodChosen(kChoiceMethods[index]);
    };
    connect(OkButton, &QPushButton::clicked, this, [this] {
        if (SaveSettings())
            accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    MailMethodGroup->SetItemIndex(0);
    MethodChosen(kMailMethodServer);
}

void TCustomOVAutoEmailForm::ShowInMemo(const QString& text) { ExplanationMemo->setPlainText(text); }

void TCustomOVAutoEmailForm::MethodChosen(int method) {
    method_ = method;
    MethodPages->setCurrentIndex(method == kMailMethodDesktopClient ? 1 : 0);
    ShowInMemo(MailMethodExplanation(method));
}

void TCustomOVAutoEmailForm::FormShow() {
    TScaledLibraryForm::FormShow();
    LoadSettings();
}

void TCustomOVAutoEmailForm::LoadSettings() {
    if (gotSettings_)
        return;
    try {
        if (!database_)
            throw EAutoEmailOptionsError(QStringLiteral("The program's database is not open."));
        TAutoEmailOptionStore store(*database_);
        settings_ = store.Load();
        gotSettings_ = true;
        SettingsToScreen(settings_);
        if (!store.PasswordProblem().isEmpty())
            ShowInMemo(store.PasswordProblem());
    } catch (const std::exception& e) {
        // The screen still opens; what went wrong is said where the explanation stands.
        ShowInMemo(QStringLiteral("The automatic e-mail settings could not be read: ") + ExceptionMessage(e));
    }
}

void TCustomOVAutoEmailForm::SettingsToScreen(const TAutoEmailSettings& settings) {
    // A method this screen does not offer (the internal engine) stays as it is until one is chosen.
    MailMethodGroup->SetItemIndex(settings.mailMethod == kMailMethodServer          ? 0
                                  : settings.mailMethod == kMailMethodDesktopClient ? 1
                                                                                    : -1);
    MethodChosen(settings.mailMethod);
    UserNameEdit->setText(settings.userName);
    PasswordEdit->setText(settings.password);
    MailServerEdit->setText(settings.mailHost);
    EmailFromEdit->setText(settings.from);
    PortEdit->setText(settings.port == 0 ? QStringLiteral("25") : QString::number(settings.port));
    EncryptedCheck->setChecked(settings.useEncryption);
    TriggerTimeEdit->setText(settings.times);
}

QString TCustomOVAutoEmailForm::CheckScreenSettings() const {
    if (method_ != kMailMethodServer)
        return {};
    if (MailServerEdit->text().trimmed().isEmpty())
        return QStringLiteral("Please enter a Mail Server");
    if (UserNameEdit->text().trimmed().isEmpty())
        return QStringLiteral("Please enter a UserName");
    if (PasswordEdit->text().isEmpty())
        return QStringLiteral("Please enter a Password");
    return {};
}

bool TCustomOVAutoEmailForm::ScreenToSettings(TAutoEmailSettings& settings) {
    const QString portText = PortEdit->text().trimmed();
    bool ok = true;
    const int port = portText.isEmpty() ? 25 : portText.toInt(&ok);
    if (!ok || port < 0) {
        ShowInMemo(QStringLiteral("Please enter a number only for port value."));
        return false;
    }
    settings.mailMethod = method_;
    settings.userName = UserNameEdit->text();
    settings.password = PasswordEdit->text();
    settings.mailHost = MailServerEdit->text();
    settings.from = EmailFromEdit->text();
    settings.port = port;
    settings.useEncryption = EncryptedCheck->isChecked();
    settings.times = TriggerTimeEdit->text();
    return true;
}

bool TCustomOVAutoEmailForm::SaveSettings() {
    const QString missing = CheckScreenSettings();
    if (!missing.isEmpty()) {
        ShowInMemo(missing);
        return false;
    }
    TAutoEmailSettings settings = settings_;
    if (!ScreenToSettings(settings))
        return false;
    try {
        if (!database_)
            throw EAutoEmailOptionsError(QStringLiteral("The program's database is not open."));
        TAutoEmailOptionStore(*database_).Save(settings);
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("The automatic e-mail settings were not saved: ") + ExceptionMessage(e), mtError, mbOK);
        return false;
    }
    settings_ = settings;
    // Read again at the next opening, as another workstation may change them meanwhile.
    gotSettings_ = false;
    return true;
}
