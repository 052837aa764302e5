/*
 * Builds the dialog that backs up a Firebird database and runs administrative service actions on
 * it, keeping the application's own connection closed meanwhile. Construction remembers the login,
 * closes the connection and creates the services object; FormClose, or failing that the
 * destructor, restores the login, and reopened_ stops a second attempt. The administrator's action
 * buttons lead into RunAction, which confirms, may look for other attachments, runs the action,
 * prints its lines and reads the status anew. That last status, held in status_, decides which
 * buttons are enabled and whether the dialog may close.
 */
#include "shell/server/FBManagerForm.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "platform/StringListValues.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/administration/AdminSql.h"
#include "shell/administration/AdministrationContext.h"
#include "shell/server/ServerBackup.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The parent widget owns the button and the layout just places it, so a caller may drop the
// pointer once the click is connected.
QPushButton* Button(const QString& caption, QWidget* parent, QLayout* layout) {
    auto* button = new QPushButton(caption, parent);
    layout->addWidget(button);
    return button;
}

bool Confirmed(const QString& sentence) {
    return MessageDlg(sentence + QStringLiteral("\n\nContinue?"), mtConfirmation, mbOKCancel) == mrOk;
}

// An empty address is taken as a local attachment. For the others a reverse lookup turns the
// address into a host name; it blocks until the resolver answers, and a failed lookup leaves the
// address itself in the text.
QString ComputerOf(const QString& address) {
    if (address.isEmpty())
        return QStringLiteral("(this computer)");
    const QHostInfo info = QHostInfo::fromName(address);
    return info.error() == QHostInfo::NoError && !info.hostName().isEmpty() ? info.hostName() : address;
}

}  // namespace

TFBManagerForm::TFBManagerForm(TAdministrationContext& context, QWidget* parent) : TScaledForm(parent), context_(context) {
    setObjectName(QStringLiteral("FBManagerForm"));
    setWindowTitle(QStringLiteral("Firebird Database Manager"));
    auto* layout = new QVBoxLayout(this);
    backupGroup_ = new QGroupBox(QStringLiteral("Back up Database: "), this);
    auto* backupLayout = new QHBoxLayout(backupGroup_);
    auto* backup = Button(QStringLiteral("Back up"), backupGroup_, backupLayout);
    auto* send = Button(QStringLiteral("Send Backup to TVN"), backupGroup_, backupLayout);
    layout->addWidget(backupGroup_);

    accessGroup_ = new QGroupBox(QStringLiteral("Database Access:"), this);
    auto* accessLayout = new QHBoxLayout(accessGroup_);
    restart_ = Button(QStringLiteral("Restart"), accessGroup_, accessLayout);
    shutdown_ = Button(QStringLiteral("Shut down"), accessGroup_, accessLayout);
    layout->addWidget(accessGroup_);

    cleanupGroup_ = new QGroupBox(QStringLiteral("Database Cleanup:"), this);
    auto* cleanupLayout = new QHBoxLayout(cleanupGroup_);
    auto* sweep = Button(QStringLiteral("Do Manual Sweep"), cleanupGroup_, cleanupLayout);
    changeInterval_ = Button(QStringLiteral("Change Sweep Interval"), cleanupGroup_, cleanupLayout);
    interval_ = new QLineEdit(QStringLiteral("20000"), cleanupGroup_);
    interval_->setToolTip(QStringLiteral("Increase to sweep more often. Set to Zero to disable automatic sweeping."));
    cleanupLayout->addWidget(interval_);
    layout->addWidget(cleanupGroup_);

    diagnosisGroup_ = new QGroupBox(QStringLiteral("Database Diagnosis and Repair: "), this);
    auto* diagnosisLayout = new QHBoxLayout(diagnosisGroup_);
    auto* validate = Button(QStringLiteral("Validate"), diagnosisGroup_, diagnosisLayout);
    layout->addWidget(diagnosisGroup_);

    otherGroup_ = new QGroupBox(QStringLiteral("Other Actions: "), this);
    auto* otherLayout = new QHBoxLayout(otherGroup_);
    forcedWrites_ = Button(QStringLiteral("Forced Writes"), otherGroup_, otherLayout);
    otherLayout->addWidget(new QLabel(QStringLiteral("Setting:"), otherGroup_));
    writeSetting_ = new QComboBox(otherGroup_);
    writeSetting_->addItems({QStringLiteral("On"), QStringLiteral("Off")});
    // Adding items to an empty combo box selects the first one, so the selection is cleared. Until
    // ShowStatus sets it, ForcedWritesClick finds index -1 and asks for a choice.
    writeSetting_->setCurrentIndex(-1);
    otherLayout->addWidget(writeSetting_);
    layout->addWidget(otherGroup_);

    layout->addWidget(new QLabel(QStringLiteral("Command Results"), this));
    results_ = new QPlainTextEdit(this);
    results_->setReadOnly(true);
    layout->addWidget(results_);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    auto* close = Button(QStringLiteral("Close"), this, closeRow);
    layout->addLayout(closeRow);

    connect(backup, &QPushButton::clicked, this, [this] { BackupClick(); });
    connect(send, &QPushButton::clicked, this, [this] { SendBackupClick(); });
    connect(restart_, &QPushButton::clicked, this, [this] { RestartClick(); });
    connect(shutdown_, &QPushButton::clicked, this, [this] { ShutdownClick(); });
    connect(sweep, &QPushButton::clicked, this, [this] { SweepClick(); });
    connect(changeInterval_, &QPushButton::clicked, this, [this] { ChangeSweepIntervalClick(); });
    connect(validate, &QPushButton::clicked, this, [this] { ValidateClick(); });
    connect(forcedWrites_, &QPushButton::clicked, this, [this] { ForcedWritesClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The button is enabled while the field holds a number other than the current interval. Text
    // that is no number counts as the current value: with 20000 in status_, "5000" enables the
    // button, "abc" and "20000" disable it. A negative number enables it too and is refused in
    // ChangeSweepIntervalClick.
    connect(interval_, &QLineEdit::textChanged, this, [this] {
        bool ok = false;
        const int typed = interval_->text().trimmed().toInt(&ok);
        changeInterval_->setEnabled((ok ? typed : status_.sweepInterval) != status_.sweepInterval);
    });
    // Index 0 is "On", so (index == 0) is the chosen setting. With forced writes on, choosing
    // "Off" gives false != true and enables the button; choosing "On" again disables it.
    connect(writeSetting_, &QComboBox::currentIndexChanged, this, [this](int index) {
        forcedWrites_->setEnabled(index >= 0 && (index == 0) != status_.forcedWrites);
    });

    // With this option on, the constructor leaves before SetupForLogin: the application connection
    // stays as it was, services_ stays null and wasOpen_ false, so nothing is restored later.
    // DontShowModal then makes ShowModal return at once.
    if (context_.OptionIsOn(QStringLiteral("OstrivoMonitorService"))) {
        MessageDlg(MonitorServiceNotAvailableMessage() +
                       QStringLiteral("  The Firebird Manager is not able to continue.\n\nTurn the option "
                                      "\"OstrivoMonitorService\" off to manage the database through its server."),
                   mtError, mbOK);
        DontShowModal = true;
        return;
    }
    SetupForLogin();
}

// Covers a form destroyed without FormClose having run, such as one that was set up but not shown.
// The result is dropped here, whereas FormClose reports a failed login.
TFBManagerForm::~TFBManagerForm() {
    if (wasOpen_ && !reopened_)
        RestoreLogin(context_.Database(), login_);
}

// Takes the login, the open state and the connection string before closing, because Connected()
// would answer false afterwards and the connection would not be reopened.
void TFBManagerForm::SetupForLogin() {
    TtvnDatabase& db = context_.Database();
    login_ = RememberLogin(db);
    wasOpen_ = db.Connected();
    connection_ = ValueOfName(db.Params, QStringLiteral("Database"));
    if (wasOpen_) {
        // A transaction still open on the application connection is taken over and committed, so
        // the work pending in it is kept when the connection closes.
        if (db.InTransaction())
            TTransactionScope(db, TTransactionScope::Mode::TakeOver).Commit();
        db.LoginPrompt = false;
        db.Close();
    }
    administrator_ = IsDatabaseAdminUser(login_.currentUser);
    // The services log in with the user and password from the connection's parameters, while the
    // administrator check above goes by login_.currentUser; the two need not be the same name.
    services_ = std::make_unique<TDatabaseServices>(connection_, login_.userParam, login_.passwordParam);
}

int TFBManagerForm::ShowModal() {
    if (DontShowModal)
        return 0;
    return TScaledForm::ShowModal();
}

// The backup group stays visible for everybody, the other groups just for an administrator, and
// the size is adjusted after hiding so no gap remains. Without administrator rights the status is
// not read here, so status_ keeps its initial values.
void TFBManagerForm::FormShow() {
    TScaledForm::FormShow();
    for (QGroupBox* group : {accessGroup_, cleanupGroup_, diagnosisGroup_, otherGroup_})
        group->setVisible(administrator_);
    adjustSize();
    if (administrator_)
        ShowStatus();
}

// Replaces status_ first, because the edit handlers compare against it. Signals are blocked while
// the fields are filled, so values set by the program are not taken for typing; both change
// buttons are then disabled explicitly, since the fields now equal the status. Shut down and
// Restart exclude each other. Without services_ it does nothing.
void TFBManagerForm::ShowStatus() {
    if (!services_)
        return;
    status_ = services_->Status();
    interval_->blockSignals(true);
    interval_->setText(QString::number(status_.sweepInterval));
    interval_->blockSignals(false);
    changeInterval_->setEnabled(false);
    writeSetting_->blockSignals(true);
    writeSetting_->setCurrentIndex(status_.forcedWrites ? 0 : 1);
    writeSetting_->blockSignals(false);
    forcedWrites_->setEnabled(false);
    shutdown_->setEnabled(!status_.shutdown);
    restart_->setEnabled(status_.shutdown);
}

// Opens a second, short-lived connection under the remembered login to list attachments. This
// relies on SetupForLogin having closed the application connection, which would otherwise appear
// in the list and block the action.
bool TFBManagerForm::ConnectedUsersCheck() {
    TDatabase check;
    check.AliasName = context_.Database().AliasName;
    check.DatabaseName = QStringLiteral("FBManagerDb");
    check.QuickConnectCheck = false;
    SetValueOfName(check.Params, QStringLiteral("User_Name"), login_.userParam);
    SetValueOfName(check.Params, QStringLiteral("Password"), login_.passwordParam);
    check.Open();
    QList<QVariantMap> rows;
    {
        TTransactionScope scope(check);
        // CURRENT_CONNECTION leaves out the check's own attachment and MON$SYSTEM_FLAG the
        // engine's internal ones. The left join keeps attachments that have no TVN_USER_SESSION
        // row, such as other tools; for these COALESCE falls back to the Firebird user name.
        rows = SelectRows(check, QStringLiteral("SELECT\nr.MON$ATTACHMENT_ID,\nCOALESCE(wus.USER_NAME, r.MON$USER) USER_NAME,\n"
                                                "r.MON$REMOTE_ADDRESS MACHINE_NAME,\nr.MON$TIMESTAMP,\n"
                                                "r.MON$REMOTE_PROCESS APP_NAME\nFROM\nMON$ATTACHMENTS r LEFT JOIN\n"
                                                "TVN_USER_SESSION wus on r.MON$ATTACHMENT_ID = WUS.CONNECTION_ID\nWHERE\n"
                                                "r.MON$ATTACHMENT_ID <> CURRENT_CONNECTION\n"
                                                "and COALESCE(r.MON$SYSTEM_FLAG, 0) = 0"));
        scope.Commit();
    }
    check.Close();
    if (rows.isEmpty())
        return true;
    QString message = QStringLiteral("The following active connections have been detected in the %1 database:\n\n")
                          .arg(context_.Database().DatabaseName);
    for (const QVariantMap& row : rows)
        message += QStringLiteral("    User Name\t: %1\n    Computer\t: %2\n    Application\t: %3\n\n")
                       .arg(row.value(QStringLiteral("USER_NAME")).toString().trimmed(),
                            ComputerOf(row.value(QStringLiteral("MACHINE_NAME")).toString().trimmed()),
                            row.value(QStringLiteral("APP_NAME")).toString().trimmed());
    message += rows.size() == 1 ? QStringLiteral("This user must disconnect before you can perform this operation")
                                : QStringLiteral("These users must disconnect before you can perform this operation");
    MessageDlg(message, mtError, mbOK);
    return false;
}

// An empty abortMessage does double duty: it means the action may run while others are attached,
// and ConnectedUsersCheck is skipped. Cancelling leaves the results and status as they were; a
// refusal shows abortMessage and skips the action. An exception from the action passes to the
// caller before the results or the status are refreshed.
void TFBManagerForm::RunAction(const QString& sentence, const QString& abortMessage,
                               const std::function<QStringList()>& action) {
    if (!Confirmed(sentence))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // A local object restores the cursor on every way out, including the early return and an
    // exception from the check or the action.
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restoreCursor;
    if (!abortMessage.isEmpty() && !ConnectedUsersCheck()) {
        results_->setPlainText(abortMessage);
        return;
    }
    // An action without output still needs a visible sign that it ended, hence the fixed sentence
    // for an empty list.
    const QStringList lines = action();
    results_->setPlainText(lines.isEmpty() ? QStringLiteral("Command is complete.") : lines.join(u'\n'));
    // The status is read back rather than assumed, so the buttons and CanClose follow what the
    // database reports after the action.
    ShowStatus();
}

// Goes past RunAction, since RunCommandLineBackup asks for confirmation itself and a backup can
// run while users are attached. An empty result, from a cancelled run or a missing gbak, leaves
// the results box unchanged.
void TFBManagerForm::BackupClick() {
    const TBackupRun run = RunCommandLineBackup(context_, true, true, false);
    if (run.result.isEmpty())
        return;
    QFile log(run.logFile);
    // The log is opened just for a run that did not fail. The last branch is therefore a
    // successful backup whose log cannot be read from here.
    if (run.result != QStringLiteral("FAIL") && log.open(QIODevice::ReadOnly))
        results_->setPlainText(QString::fromUtf8(log.readAll()));
    else if (run.result == QStringLiteral("FAIL"))
        results_->setPlainText(QStringLiteral("FAIL\n") + run.toolOutput);
    else
        results_->setPlainText(QStringLiteral("Database backup process is complete.\nNo log file is available.\n"
                                              "Check admin option for path to backup folder from local workstation."));
}

// Passes no abort message: a sweep can run beside other users, so they are not checked.
void TFBManagerForm::SweepClick() {
    RunAction(QStringLiteral("You are about to perform a database sweep."), {}, [this] { return services_->Sweep(); });
}

// Surrounding blanks are ignored and zero is accepted: " 500 " gives 500, while an empty field,
// "12.5" and "-1" are refused before any confirmation. The parsed number is captured by value, so
// the action uses what was confirmed.
void TFBManagerForm::ChangeSweepIntervalClick() {
    bool ok = false;
    const int interval = interval_->text().trimmed().toInt(&ok);
    if (!ok || interval < 0) {
        MessageDlg(QStringLiteral("The sweep interval requires a number."), mtError, mbOK);
        return;
    }
    RunAction(QStringLiteral("You are about to change the sweep interval."),
              QStringLiteral("Change Sweep Interval aborted.  Please make sure all connected users have logged out."),
              [this, interval] { return services_->SetSweepInterval(interval); });
}

void TFBManagerForm::ValidateClick() {
    RunAction(QStringLiteral("You are about to validate the database."),
              QStringLiteral("Validation aborted.  Please make sure all connected users have logged out."),
              [this] { return services_->Validate(); });
}

// Once the status read afterwards reports the shutdown, Restart becomes the enabled button and
// CanClose starts to hold the dialog open.
void TFBManagerForm::ShutdownClick() {
    RunAction(QStringLiteral("You are about to shut down the database."),
              QStringLiteral("Shutdown aborted.  Please make sure all connected users have logged out."),
              [this] { return services_->Shutdown(5); });
}

// The user check is left out because it opens an ordinary connection, which a database that is
// shut down may refuse; the way back online must not depend on it.
void TFBManagerForm::RestartClick() {
    RunAction(QStringLiteral("You are about to restart the database."), {}, [this] { return services_->BringOnline(); });
}

void TFBManagerForm::ForcedWritesClick() {
    if (writeSetting_->currentIndex() < 0) {
        MessageDlg(QStringLiteral("You must choose a setting."), mtError, mbOK);
        return;
    }
    // Index 0 is "On", matching the order in which the constructor adds the items and the index
    // ShowStatus selects.
    const bool on = writeSetting_->currentIndex() == 0;
    RunAction(on ? QStringLiteral("You are about to enable forced writes.") : QStringLiteral("You are about to disable forced writes."),
              QStringLiteral("Change Forced Writes aborted.  Please make sure all connected users have logged out."),
              [this, on] { return services_->SetForcedWrites(on); });
}

void TFBManagerForm::SendBackupClick() {
    throw EDatabaseError(QStringLiteral("You must be using the Ostrivo Monitor Service to send the database to TVN.  Please "
                                        "contact TVN Support."));
}

// Decides by the status last read, not by a fresh query. Leaving a shut-down database takes two
// Yes answers; No to either falls through to the reminder and keeps the dialog. Setting reopened_
// on the way out keeps FormClose and the destructor from logging in to a database that is offline.
bool TFBManagerForm::CanClose() {
    if (!administrator_ || !status_.shutdown)
        return true;
    const QString name = context_.Database().DatabaseName;
    if (MessageDlg(QStringLiteral("The %1 database is shutdown.  It is not possible to leave this screen and return to the "
                                  "application.  \n\nDo you want to Close the program?  Press \"Yes\" to exit the program, "
                                  "press \"No\" to remain on Firebird Database Manager screen.")
                       .arg(name),
                   mtWarning, mbYesNo) == mrYes &&
        MessageDlg(QStringLiteral("You will not be able to restart the application until you bring the database back online"
                                  "\n\nAre you sure you want to Close the program?  Please call Tessaline, Inc. if you need "
                                  "assistance.\n\nPress \"Yes\" to exit the program, press \"No\" to stay on Firebird "
                                  "Database Manager screen."),
                   mtWarning, mbYesNo) == mrYes) {
        context_.EndProgram();
        reopened_ = true;   // the program ends: nothing to reopen
        return true;
    }
    MessageDlg(QStringLiteral("You must click the \"Restart\" button to bring the database back online."), mtInformation, mbOK);
    return false;
}

// QDialog sends accept, reject, Escape and the window's close button through done, so this one
// test guards them all. Returning without the base call keeps the dialog open.
void TFBManagerForm::done(int result) {
    if (!CanClose())
        return;
    TScaledForm::done(result);
}

void TFBManagerForm::FormClose() {
    TScaledForm::FormClose();
    // The flag is set before the attempt, so a login that fails here is reported once and not
    // tried again by the destructor.
    if (wasOpen_ && !reopened_) {
        reopened_ = true;
        if (!RestoreLogin(context_.Database(), login_))
            MessageDlg(ReLoginMessage(), mtError, mbOK);
    }
}
