#pragma once
// "Connected Users": who is attached to the shared database, what each attachment runs, and the
// login history; administrators log users off, the database administrator also ends statements.
#include "shell/ShellExport.h"
#include "framework/forms/tvnScaledForm.h"
#include "shell/monitor/UserMonitor.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TDatabase;

enum TtvnMonitorMode { mmUser = 0, mmAdmin = 1, mmSystem = 2 };

class OSTRIVO_SHELL_EXPORT TUserMonitorForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TUserMonitorForm(QWidget* parent = nullptr);

    TtvnMonitorMode MonitorMode = mmUser;
    // Milliseconds between a log-off and the refresh that shows it (the server ends the attachment a
    // moment later).
    int LogOffSettleMs = 1000;

    // Points the form at the database, refreshes the attachments, takes the database administrator's
    // mode for SYSDBA, applies the mode and shows the "Active Users" page.
    void ShowConnectedUsers(TDatabase& database, const QString& currentUserId);
    // Shows what the current mode allows.
    void ResetAdminMode();

    void RefreshAttachments();
    void RefreshStatements();
    void LogOffUserClick();
    void LogOffAllUsersClick();
    void TerminateQueryClick();
    void TerminateAllQueriesClick();
    void ShowLoginHistory();

    QTabWidget* Pages() const { return pages_; }
    QTableWidget* AttachmentGrid() const { return attachments_; }
    QTableWidget* StatementGrid() const { return statements_; }
    QTableWidget* HistoryGrid() const { return history_; }
    QCheckBox* ActiveOnly() const { return activeOnly_; }
    QPushButton* LogOffButton() const { return logOff_; }
    QPushButton* LogOffAllButton() const { return logOffAll_; }
    QGroupBox* StatementPanel() const { return statementPanel_; }
    const QList<TAttachmentRow>& Attachments() const { return attachmentRows_; }
    const QList<TStatementRow>& Statements() const { return statementRows_; }

protected:
    void FormClose() override;

private:
    void AttachmentMoved();
    void Settle();

    std::unique_ptr<TUserMonitor> monitor_;
    QTabWidget* pages_;
    QTableWidget* attachments_;
    QTableWidget* statements_;
    QTableWidget* history_;
    QCheckBox* activeOnly_;
    QPushButton* logOff_;
    QPushButton* logOffAll_;
    QGroupBox* statementPanel_;
    QList<TAttachmentRow> attachmentRows_;
    QList<TStatementRow> statementRows_;
};
