#pragma once
// "Firebird Database Manager": back up the shared database and, for the database administrator, shut
// it down and bring it online, sweep and validate it, and change its sweep interval and forced-writes
// setting, with the results and the database's status shown. The actions run through the services
// manager of the database's server (the backup through gbak); the separate monitor service that an
// office may have configured does not exist on this system.
//
// The application connection is closed while the manager is open and opened again, under the login
// it had, when the manager closes.
#include "shell/ShellExport.h"
#include "framework/forms/tvnScaledForm.h"
#include "db/services/DatabaseServices.h"
#include "shell/users/ConnectionLogin.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TAdministrationContext;

class OSTRIVO_SHELL_EXPORT TFBManagerForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TFBManagerForm(TAdministrationContext& context, QWidget* parent = nullptr);
    ~TFBManagerForm() override;

    int ShowModal() override;

    QGroupBox* BackupGroup() const { return backupGroup_; }
    QGroupBox* AccessGroup() const { return accessGroup_; }
    QGroupBox* CleanupGroup() const { return cleanupGroup_; }
    QGroupBox* DiagnosisGroup() const { return diagnosisGroup_; }
    QGroupBox* OtherGroup() const { return otherGroup_; }
    QPushButton* ShutdownButton() const { return shutdown_; }
    QPushButton* RestartButton() const { return restart_; }
    QPushButton* SweepIntervalButton() const { return changeInterval_; }
    QPushButton* ForcedWritesButton() const { return forcedWrites_; }
    QLineEdit* IntervalEdit() const { return interval_; }
    QComboBox* WriteSetting() const { return writeSetting_; }
    QPlainTextEdit* Results() const { return results_; }
    const TDatabaseServerStatus& Status() const { return status_; }
    bool IsAdministrator() const { return administrator_; }

    void BackupClick();
    void SweepClick();
    void ChangeSweepIntervalClick();
    void ValidateClick();
    void ShutdownClick();
    void RestartClick();
    void ForcedWritesClick();
    void SendBackupClick();
    // Reads the status from the header page and shows it.
    void ShowStatus();
    // False (and the users named) when attachments other than the check's own are open.
    bool ConnectedUsersCheck();
    // Closing: refused (the manager stays) while the database is shut down unless the user ends the
    // program.
    bool CanClose();

protected:
    void FormShow() override;
    void FormClose() override;
    void done(int result) override;

private:
    // Runs a service action after its confirmation; `checkUsers` refuses it while others are attached.
    void RunAction(const QString& sentence, const QString& abortMessage, const std::function<QStringList()>& action);
    void SetupForLogin();

    TAdministrationContext& context_;
    TConnectionLogin login_;
    bool wasOpen_ = false;
    bool administrator_ = false;
    bool reopened_ = false;
    QString connection_;
    std::unique_ptr<TDatabaseServices> services_;
    TDatabaseServerStatus status_;
    QGroupBox* backupGroup_;
    QGroupBox* accessGroup_;
    QGroupBox* cleanupGroup_;
    QGroupBox* diagnosisGroup_;
    QGroupBox* otherGroup_;
    QPushButton* shutdown_;
    QPushButton* restart_;
    QPushButton* changeInterval_;
    QPushButton* forcedWrites_;
    QLineEdit* interval_;
    QComboBox* writeSetting_;
    QPlainTextEdit* results_;
};
