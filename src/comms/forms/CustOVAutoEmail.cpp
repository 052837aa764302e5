#include "comms/forms/CustOVAutoEmail.h"

#include "comms/mail/MailMsg.h"
#include "db/access/NoBDESession.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QLineEdit>
#include <QPlainTextEdit>

TCustomOVAutoEmailForm::TCustomOVAutoEmailForm(QWidget* parent, TDatabase* database)
    : TCusttvnEmailForm(parent), database_(database ? database : Session().FindDatabase(ProgramDatabaseName())) {
    setObjectName(QStringLiteral("CustomOVAutoEmailForm"));
    setWindowTitle(QStringLiteral("Set Auto Email Values"));
    LeaveOutReplyToAndOpenSsl();
    TriggerTimeEdit = new QLineEdit(this);
    TriggerTimeEdit->setObjectName(QStringLiteral("TriggerTimeEdit"));
    TriggerTimeEdit->setToolTip(QStringLiteral(
        "Enter times (\"3:00 AM\" or 13:00, separate multiple values with a comma, put quotes around times with AM/PM)"));
    AddRowBelowPages(QStringLiteral("Trigger Time(s):"), TriggerTimeEdit);
}

void TCustomOVAutoEmailForm::LoadSettings() {
    if (FGotDataFromStore)
        return;
    if (!database_)
        throw EAutoEmailOptionsError(QStringLiteral("The program's database is not open."));
    TAutoEmailOptionStore store(*database_);
    settings_ = store.Load();
    passwordProblem_ = store.PasswordProblem();
    tvnMailMsg->SetMailMethod(settings_.mailMethod);
    tvnMailMsg->UserName = settings_.userName;
    tvnMailMsg->Password = settings_.password;
    tvnMailMsg->MailHost = settings_.mailHost;
    tvnMailMsg->HeloName = settings_.heloName;
    tvnMailMsg->SetFrom(settings_.from);
    tvnMailMsg->Port = settings_.port;
    tvnMailMsg->UseEncryption = settings_.useEncryption;
    TriggerTimeEdit->setText(settings_.times);
    FGotDataFromStore = true;
}

void TCustomOVAutoEmailForm::SettingsToScreen() {
    TCusttvnEmailForm::SettingsToScreen();
    if (!passwordProblem_.isEmpty())
        ShowInMemo(passwordProblem_);
}

void TCustomOVAutoEmailForm::SaveSettings() {
    ScreenToSettings();
    TAutoEmailSettings settings = settings_;
    settings.mailMethod = tvnMailMsg->MailMethod();
    settings.userName = tvnMailMsg->UserName;
    settings.password = tvnMailMsg->Password;
    settings.mailHost = tvnMailMsg->MailHost;
    settings.heloName = tvnMailMsg->HeloName;
    settings.from = tvnMailMsg->From();
    settings.port = tvnMailMsg->Port;
    settings.useEncryption = tvnMailMsg->UseEncryption;
    settings.times = TriggerTimeEdit->text();
    try {
        if (!database_)
            throw EAutoEmailOptionsError(QStringLiteral("The program's database is not open."));
        TAutoEmailOptionStore(*database_).Save(settings);
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("The automatic e-mail settings were not saved: ") + ExceptionMessage(e), mtError, mbOK);
        Abort();
    }
    settings_ = settings;
    // Read again at the next opening, as another workstation may change them meanwhile.
    SettingsChanged();
}
