#pragma once
// "Database Maintenance Form": applies the release's schema modifications to the shared database.
// The generic layer TCustDBMaintenanceForm holds the screen and the runs with an empty list; the
// leaf TDBMaintenanceForm (DBMaintenance.h) carries the release's list, the database version option
// and the international office's code tables.
//
// "Auto Update" shows the two versions and the counts and runs every incomplete record ("Update
// Now!"). "Advanced", in super mode only, lists the status rows and runs one or all of them, updates
// the rights and, for developers, keeps the list.
#include "shell/ShellExport.h"
#include "framework/forms/tvnScaledForm.h"
#include "shell/maintenance/DatabaseMaintenance.h"
#include "shell/maintenance/MaintenanceRun.h"

#include <memory>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TAdministrationContext;

class OSTRIVO_SHELL_EXPORT TCustDBMaintenanceForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustDBMaintenanceForm(TAdministrationContext& context, QWidget* parent = nullptr);
    ~TCustDBMaintenanceForm() override;

    bool SuperMode = false;
    TDatabase* TargetDatabase = nullptr;
    QString TargetDBModTableName = QStringLiteral("DATABASE_MODIFICATIONS");

    // Points the form at the target: prepares the status and exception tables and reads the rows.
    void InitializeForDatabase();
    // The release's list (empty here).
    virtual QList<TModificationRecord> ReleaseList() { return {}; }
    virtual void SetDatabaseVersion(double /*version*/) {}
    virtual void UpdateIOData() {}
    bool DataModelRebuildNeeded() const { return engine_ && engine_->DataModelRebuildNeeded; }

    TDatabaseMaintenance& Engine() { return *engine_; }
    TMaintenanceRun& Run() { return *run_; }
    void ShowVersions(double existing, double required);
    void UpdateCaptions();
    TModificationFilter Filter() const;
    void SetFilter(TModificationFilter filter);
    // The status row shown (its identifier), 0 when none.
    int CurrentId() const;
    void SelectId(int id);

    // --- the buttons
    void ExecuteOneButtonClick();
    QString ExecuteAllButtonClick();
    // "Update Now!": every incomplete record without asking, then the form closes.
    void AutoUpdateButtonClick();
    void UpdateRightsButtonClick();
    void bbSpecialClick();
    void SaveButtonClick();
    void SyncButtonClick();
    void EditIDButtonClick();
    void ShowSuperPowerButtons(bool on);
    // A new status row (and list record) after the last; deleting removes both.
    void InsertModification();
    void DeleteModification();
    // The editor's check of an action and entity pair.
    bool ValidateActionEntity(const QString& action, const QString& entity);

    QTabWidget* Pages() const { return pages_; }
    QLabel* StatusLabel() const { return statusLabel_; }
    QLabel* IncompleteCount() const { return incompleteCount_; }
    QLabel* TotalCount() const { return totalCount_; }
    QTableWidget* Rows() const { return rows_; }
    QPlainTextEdit* MessagesView() const { return messages_; }
    QRadioButton* SecureSSNFilter() const { return secureSSN_; }
    QPushButton* SaveToFileButton() const { return saveToFile_; }

protected:
    void FormShow() override;
    void FormClose() override;
    QWidget* AdvancedPage() const { return advanced_; }
    QList<QPushButton*> superButtons_;

private:
    void RefreshRows();
    void ShowCurrent();

    TAdministrationContext& context_;
    std::unique_ptr<TDatabaseMaintenance> engine_;
    std::unique_ptr<TMaintenanceRun> run_;
    QList<TModificationRecord> list_;
    QTabWidget* pages_;
    QWidget* advanced_;
    QLabel* statusLabel_;
    QLabel* existingVersion_;
    QLabel* requiredVersion_;
    QLabel* totalCount_;
    QLabel* incompleteCount_;
    QProgressBar* gauge_;
    QTableWidget* rows_;
    QLabel* details_;
    QPlainTextEdit* messages_;
    QRadioButton* showAll_;
    QRadioButton* showIncomplete_;
    QRadioButton* secureSSN_;
    QPushButton* saveToFile_;
    QMenu* popup_;
    bool captionsNeedUpdating_ = false;
};

// Set by each run to whether the report writer's data model must be rebuilt; the main window
// rebuilds it and clears the flag.
extern OSTRIVO_SHELL_EXPORT bool DataModelRebuildPending;
