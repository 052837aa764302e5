/*
 * Owns the program's database component and hands it, the options, the audit form and the
 * connection's paths to the layers above. The constructor only makes and names the component;
 * FormCreate runs later, once the leaf has set the alias, and hooks up the connect event, the
 * audit form and the property saver's callbacks. The batch type, activity code and period kept
 * here go along with the calls to the audit form, so SetupHiddenAudit must run before
 * PrepareAuditTransaction.
 */
#include "shell/datamodule/CustData.h"
#include "db/connection/ProgramDatabaseName.h"

#include "db/connection/tvnDatabase.h"
#include "framework/login/LoginShellHandlers.h"
#include "framework/properties/MasterPropertySaver.h"
#include "platform/StringListValues.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/ini/IniFile.h"
#include "shell/audit/OVAudit.h"
#include "shell/datamodule/ConnectionSettings.h"
#include "shell/factories/TableKeys.h"
#include "shell/options/ShellOptions.h"
#include "shell/rights/MenuRights.h"

#include <QDir>
#include <QFileInfo>

TCustDataForm::TCustDataForm(QWidget* parent) : QWidget(parent) {
    MasterPropertySaver = new TMasterPropertySaver(this);
    // The layers' services bind to the component's name as they are made; the leaf sets the rest.
    databaseOV_ = std::make_unique<TtvnDatabase>(this);
    databaseOV_->DatabaseName = ProgramDatabaseName();
}

TCustDataForm::~TCustDataForm() {
    // The property saver is program-wide: it must not call back into a data module that is gone.
    MasterPropertySaver->SetOnGetCurrentUserID(nullptr);
    MasterPropertySaver->SetOnGetNetworkIniFilePath(nullptr);
    MasterPropertySaver->SetActive(false);
    // The audit form and the options were built over this module and its database, so both go
    // while the component still exists.
    auditForm_.reset();
    options_.reset();
    databaseOV_.reset();
}

TtvnDatabase& TCustDataForm::Database() {
    if (!databaseOV_)
        throw EDatabaseError(QStringLiteral("DatabaseOV not found"));
    return *databaseOV_;
}

QString TCustDataForm::CurrentUserID() { return databaseOV_ ? databaseOV_->CurrentUserID() : QString(); }

TShellOptions& TCustDataForm::Options() {
    if (!options_)
        options_ = std::make_unique<TShellOptions>(Database());
    return *options_;
}

void TCustDataForm::FormCreate() {
    if (TtvnDatabase* db = databaseOV_.get()) {
        db->BeforeConnect = [this](TDatabase* sender) { BeforeDatabaseConnect(sender); };
        db->QuickConnectCheck = true;
    }
    const QString program = QFileInfo(RunningProgramPath()).fileName();
    // The match is case-sensitive and covers only the start of the file name: TEST_Dues.exe gets
    // the alias TestProgramAlias returns, Dues_TEST.exe keeps its own. An open connection is
    // closed before the alias changes, because it was made through the old one.
    if (databaseOV_ && program.startsWith(QLatin1String("TEST_"))) {
        if (databaseOV_->Connected()) {
            databaseOV_->Close();
            MessageDlg(QStringLiteral("For this test application, you must log in again."), mtInformation, mbOK);
        }
        databaseOV_->AliasName = TestProgramAlias(program, databaseOV_->AliasName);
    }
    AuditForm();
    MasterPropertySaver->SetOnGetCurrentUserID([this](QObject*, QString& userID) { userID = CurrentUserID(); });
    // Both callbacks work out their answer at each call, so settings the main window fills in
    // later count too. If NetworkIniFilePath raises, the message is shown and path stays as the
    // caller passed it.
    MasterPropertySaver->SetOnGetNetworkIniFilePath([this](QObject*, QString& path) {
        try {
            path = NetworkIniFilePath();
        } catch (const std::exception& e) {
            MessageDlg(QStringLiteral("Error in MasterPropertySaverGetNetworkIniFilePath: ") + QString::fromUtf8(e.what()),
                       mtError, mbOK);
        }
    });
    MasterPropertySaver->SetActive(true);
}

void TCustDataForm::BeforeDatabaseConnect(TDatabase* Sender) {
    if (Sender)
        LoginShellHandlers().BeforeDatabaseConnect(*Sender);
}

namespace {

// The connection string the alias names in the data settings files (the user's own first).
QString ConnectionStringOf(TtvnDatabase& db) {
    return TDatabase::AliasConnectionString(db.AliasName);
}

}  // namespace

QString TCustDataForm::OstrivoDatabase() { return DatabasePathOf(ConnectionStringOf(Database())); }

QString TCustDataForm::OstrivoServer() { return ServerOf(ConnectionStringOf(Database())); }

QString TCustDataForm::OstrivoShare() {
    const QString share = OstrivoShareIn(QFileInfo(RunningProgramPath()).absolutePath());
    LogDebugMessage(QStringLiteral("Share Name: ") + share);
    return share;
}

// The first non-empty answer is kept for the run, even if the alias changes, so the alias has to
// be final before the first call. An empty answer is not kept and is worked out again next time.
QString TCustDataForm::OVMainDirFromConnectionString() {
    if (mainDirFromConnection_.isEmpty()) {
        // A connection string names a server and a database path, never a user or a password.
        const QString connection = ConnectionStringOf(Database());
        LogDebugMessage(QStringLiteral("Connection String: ") + connection);
        mainDirFromConnection_ = MainDirOfConnection(connection, OstrivoShare());
        LogDebugMessage(QStringLiteral("Default main dir: ") + mainDirFromConnection_);
    }
    return mainDirFromConnection_;
}

void TCustDataForm::LogDebugMessage(const QString& message) {
    if (mainFormSettings_.LogDebugMessage)
        mainFormSettings_.LogDebugMessage(message);
}

QString TCustDataForm::NetworkIniFilePath() {
    QString main;
    if (mainFormSettings_.UseMainDirOverride)
        main = DeveloperMainDirectory();
    else if (!mainFormSettings_.MainDirectory.isEmpty())
        main = mainFormSettings_.MainDirectory;
    else
        main = OVMainDirFromConnectionString();
    while (main.endsWith(u'\\') || main.endsWith(u'/'))
        main.chop(1);
    // A share of a server keeps its separators; a folder of this system takes its own.
    if (main.startsWith(QLatin1String("\\\\")))
        return main + QStringLiteral("\\Users\\");
    return main + QStringLiteral("/Users/");
}

int TCustDataForm::GenerateNextTableID(const QString& GeneratorName, int Increment) {
    return ::GenerateNextTableID(Database(), GeneratorName, Increment);
}

QDateTime TCustDataForm::HiddenAuditPeriod() {
    return QDateTime(Options().DateValue(QStringLiteral("WorkingPeriod")), QTime(0, 0), Qt::UTC);
}

void TCustDataForm::SetLastBatchID(int value) { Options().SetIntValue(QStringLiteral("LastBatchID"), value); }

int TCustDataForm::GetLastBatchID() { return Options().IntValue(QStringLiteral("LastBatchID")); }

TOstrivoAuditForm& TCustDataForm::AuditForm() {
    if (!auditForm_)
        auditForm_ = std::make_unique<TOstrivoAuditForm>(*this);
    return *auditForm_;
}

// Kept apart from the virtual SetupHiddenAudit so that a reset renews the period without running a
// derived class's setup, which would set the batch type and activity code again. HiddenAuditPeriod
// is virtual, so a derived class decides the date.
void TCustDataForm::SetupHiddenAuditSteps() {
    AuditForm().OVSetupHiddenAudit(true);
    FBatchPeriod = HiddenAuditPeriod();
}

void TCustDataForm::SetupHiddenAudit() { SetupHiddenAuditSteps(); }

void TCustDataForm::ResetHiddenAudit() { SetupHiddenAuditSteps(); }

// Uses the period stored by the last setup or reset, not a fresh reading, so a change of the
// option in between does not move it.
void TCustDataForm::PrepareAuditTransaction(int TargetMemberTableID) {
    AuditForm().OVPrepareAuditTransaction(FHiddenAuditActivityCode, FHiddenAuditBatchType, CurrentUserID(),
                                          TargetMemberTableID, FBatchPeriod);
}

void TCustDataForm::AuditMeThis(const QString& TN, const QString& FN, const QString& OV, const QString& NV, bool Force) {
    AuditForm().OVAuditMeThis(TN, FN, OV, NV, Force);
}

void TCustDataForm::FinishAuditTransaction() { AuditForm().OVFinishAuditTransaction(); }

int TCustDataForm::GetHiddenAuditBatchID() {
    return AuditForm().OVGetHiddenAuditBatchID(FHiddenAuditBatchType, CurrentUserID(), FBatchPeriod, QString(), false);
}

QString TCustDataForm::GetAuditHistory(const QString& TargetCode, int TargetID) {
    return AuditForm().OVGetAuditHistory(TargetCode, TargetID);
}

// The leading :: picks the free function; without it the method would call itself without end. The
// same holds for the toolbar.
void TCustDataForm::InitializeMenu(QWidget* Menu) { ::InitializeMenu(Menu); }

void TCustDataForm::InitializeToolbar(QWidget* Toolbar) { ::InitializeToolbar(Toolbar); }
