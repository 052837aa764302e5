#pragma once
// The express edition's layer of the main window. It finishes the start-up once the user is in: the
// login mode (normal or first use, production or practice), the practice database's fill, the
// first-time choices of an empty production database, the default user's forced password change, the
// version, database-modification and officer gates, and the production, practice or test state in the
// window. It switches between practice and production (with a restart), re-creates the practice data,
// changes the user, and binds the edition's rules to the option store. Its menus and commands (the
// edition's screens, the switch to the database owner around maintenance) are in
// ORVUEXPMainCommands.cpp, its start-up in ORVUEXPMainStartup.cpp.
//
// It is also the administration screens' context (the connection, the options, closing screens).
#include "shell/ShellExport.h"
#include "shell/mainwindow/edition/ORVUMain.h"

#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QTimer;
class TAdministrationContext;
class TFirstTimeForm;
class TIdleShutdownMonitor;
class TTransactionIndicator;
class TPictureMaskEdit;
class TtvnDBGrid;
struct TVersionCheckRequest;
struct TVersionCheckResult;
struct TVersionServiceChoice;

class OSTRIVO_SHELL_EXPORT TORVUEXPMainForm : public TORVUMainForm {
    Q_OBJECT
public:
    explicit TORVUEXPMainForm(QWidget* parent = nullptr);
    ~TORVUEXPMainForm() override;

    // --- fields
    QString LoginMode;
    QString FirstTimeAction = QStringLiteral("NONE");
    bool TestMode = false;
    bool IsTestApp = false;
    bool OVMainDirOverride = false;
    QString StrikeTerm = QStringLiteral("Strike");
    QString FCentralDocsMessage;
    // Settings read from the options (RefreshEditionSettings, RefreshChargeFlags).
    bool IsCanada = false;
    bool QuarterlyBasicDues = false;
    int ReregMethod = 0;
    bool UseJobSlip = false;
    int CurrentDBCount = 0;
    bool DefaultGrossWagesOnNewCharge = false;
    bool DefaultPayrateOnNewCharge = false;
    bool NewStyleReports = false;
    bool DeathBenefitEnabled = false;
    bool WorkingDuesEnabled = false;
    QTimer* UpdateRequestTimer = nullptr;

    // --- hooks a test replaces (each unset: the program's own way)
    // The first-time dialog, shown modally; returns its FirstTimeAction.
    std::function<QString(TFirstTimeForm& dialog)> RunFirstTimeDialog;
    // The default user's new-password prompt.
    std::function<bool(QString& password)> DefaultPasswordPrompt;
    // The version service.
    std::function<TVersionCheckResult(const TVersionCheckRequest& request, const QString& filePath)> VersionService;
    // Ends the program at once, without the normal shut-down questions (default: the window closes
    // and the event loop ends).
    std::function<void()> EndProgramAtOnce;
    // True once the start-up ended the program at once.
    bool EndedAtOnce() const { return endedAtOnce_; }

    // The administration screens' context (this window).
    TAdministrationContext& AdministrationContext();

    // --- the virtual operations of this layer
    virtual bool IsDebugMode();
    virtual void StartupHook(bool /*value*/) {}
    virtual void SetApplicationTitle();
    virtual QString GetLocalINIFileName();
    virtual void RefreshTablesInDataModel(bool spareOnly);
    virtual void GenericOverrideOptionEvent(QObject* sender, QString& stringValue, bool& overridden);
    virtual bool ValidateOfficersEntered(bool showSetupButton, bool showErrorMessage, bool monthEnd);

    // --- overrides
    void SetTitle() override;
    void SetupTBButtons() override;
    bool OKToEditLookups(bool& readOnly) override;
    void GetDocumentDirectory(QString& folder) override;
    void GetOVMainDir(QString& folder) override;
    void StartupGates() override;
    bool IsPracticeFirstLogin() override;
    void AfterMonthEnd(int modalResult) override;
    bool CheckRequiredVersion(QString& message) override;
    void ReSetMonthendMarketingOptions(const QString& prompt, const QString& userName) override;
    int DoMonthendMarketingTickler(const QString& tickleTime) override;
    bool GetFullSSNAuthorized() override;
    void GetDebugLogFolder(QString& folder) override;
    void GetDefaultTVNDirectoryPath(QString& path) override;
    void AfterOptionsLoaded() override;
    void HookDirectoryOverride() override {}
    void AddCustomProceduresToDataModel() override;
    void OptionsClick() override;
    void AppException(std::exception_ptr error) override;
    void SetupShutdownMonitor() override;
    void CheckNightlyBackup() override;
    void StartTransactionCheckTimer() override;
    TIdleShutdownMonitor* IdleMonitor() const { return idleMonitor_; }

    // --- start-up services
    bool DatabaseIsEmpty();
    QString DecideLoginMode();
    // The practice database's alias is the connection's, or the start-up settings say practice.
    bool PracticeModeOn() const;
    bool ForceDefaultPasswordChange();
    void RefreshEditionSettings();
    void RefreshChargeFlags(bool recompute);
    QString GetDatabaseServerName();
    int GetRealLocalNumber();
    void MakeCanadaAdjustments(QLabel* ssnLabel, QLabel* stateLabel, TPictureMaskEdit* ssnEdit, TtvnDBGrid* stateGrid);
    // Debug mode only: the card-number range and generator of the practice data.
    void TVNCardNumSetup();
    bool UserIsAdministrator() override;
    // The version request of this program (program, union, local, engine version and settings).
    TVersionCheckRequest VersionRequest();
    // Which of the version service's roots the check asks: the test root in test mode, the support root
    // while a debugger runs the program, otherwise the production root.
    static TVersionServiceChoice VersionServiceChoice();

    // --- commands of the start-up and practice items
    // `fromFirstTimeDialog`: the first-time dialog's Practice button (no question, only the notice).
    void PracticeMode1Click(bool fromFirstTimeDialog = false);
    void RecreatePracticeData1Click();
    void ChangeUser1Click();
    void CheckForUpdates1Click();
    void ReportBugtoZOR1Click();
    void RunUpdater();
    void UpdatePracticeDataDatesClick();
    // The database owner's switch around a command: the close-all question first (false: refused),
    // then a user other than SYSDBA is switched to SYSDBA, and switched back in every case.
    bool RunAsDatabaseOwner(const std::function<void()>& command);
    void SpareFields1Click();
    void ImportKDQData1Click();
    void Dispatch1Click();
    void Admin1Click();
    void ChargeSetup1Click();
    void ManageUsers1Click();
    void ConnectedUsers1Click();
    void Yearly1Click(bool asScreen);
    void Test1Click();
    // Raises the error "TEST exception", so that the crash reporting can be seen at work.
    void Button1Click();
    // Whether a member of that status may work for the employer in the job class under its contract:
    // this edition has no such rule, every combination is valid.
    virtual bool ContractValid(const QString& MemberStatusCode, const QString& EmployerCode, const QString& JobClassCode);
    void BatchCheckmarks1Click();
    void IOImportClick(const QString& itemName);
    void BulkMessageWizardClick(int wizardType);
    void CloseAllFormsForRoleChange(bool& proceed);

protected:
    void FormCreate() override;
    void FormShow() override;
    void DatabaseMaintenanceClick(bool fromMenu) override;
    void SetupPrinterJobs() override;

private:
    class TAdminContext;
    void BuildExpressMenus();
    void UpdatePositions1Click();
    void FormShowFirstPart();
    void FormShowSecondPart();
    void RunStartupAction();
    void EndAtOnce();
    void ApplyMenuRules();
    void ApplyPracticeItems();
    void ApplyEditionMenuRules();
    void ApplyTestMode();
    void UpdateRequestTimerTimer();
    TVersionCheckResult AskVersionService(const QString& filePath);

    std::unique_ptr<TAdminContext> adminContext_;
    TIdleShutdownMonitor* idleMonitor_ = nullptr;
    TTransactionIndicator* transactionIndicator_ = nullptr;
    bool endedAtOnce_ = false;
};
