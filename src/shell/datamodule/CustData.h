#pragma once
// The generic layer of the one global data module: a form that is never shown, made first at start-up
// and kept for the whole run. It holds the database component through which every screen reaches the
// shared database (made by the leaf, "DatabaseOV"), the program-wide audit form, and the services the
// feature subsystems call: generator keys, the hidden audit, the menu tag marks and the last batch.
//
// It is also the shell's context (TShellContext) for the services of the layers above it.
#include "shell/ShellExport.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/ShellContext.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <memory>

class TDatabase;
class TMasterPropertySaver;
class TOstrivoAuditForm;
class TShellOptions;
class TtvnDatabase;

class OSTRIVO_SHELL_EXPORT TCustDataForm : public QWidget, public TShellContext {
    Q_OBJECT
public:
    explicit TCustDataForm(QWidget* parent = nullptr);
    ~TCustDataForm() override;

    // --- TShellContext
    // Raises "DatabaseOV not found" before the leaf has made its database component.
    TtvnDatabase& Database() override;
    QString CurrentUserID() override;
    TMainFormSettings& MainFormSettings() override { return mainFormSettings_; }
    TShellOptions& Options() override;

    // The database component.
    TtvnDatabase* DatabaseOV() const { return databaseOV_.get(); }

    // --- the connection's settings
    // The database path and the server of the connection's connection string.
    QString OstrivoDatabase();
    QString OstrivoServer();
    // The share the installation came from ("Share Name: ..." goes to the debug log).
    QString OstrivoShare();
    // The default main directory on the server's share, computed once per run ("Connection String:
    // ..." and "Default main dir: ..." go to the debug log).
    QString OVMainDirFromConnectionString();
    // A line of the main window's debug log; nothing while there is no main window.
    void LogDebugMessage(const QString& message);
    // The folder of the per-user settings files: the main directory + "\Users\".
    QString NetworkIniFilePath();
    // Before every connect: the service account's role line.
    void BeforeDatabaseConnect(TDatabase* Sender);

    // --- keys
    int GenerateNextTableID(const QString& GeneratorName, int Increment);

    // --- the hidden audit
    virtual QDateTime HiddenAuditPeriod();
    virtual void SetLastBatchID(int value);
    virtual int GetLastBatchID();
    virtual void PrepareAuditTransaction(int TargetMemberTableID);
    virtual int GetHiddenAuditBatchID();
    virtual void ResetHiddenAudit();
    virtual void SetupHiddenAudit();
    virtual void FinishAuditTransaction();
    virtual void AuditMeThis(const QString& TN, const QString& FN, const QString& OV, const QString& NV, bool Force);
    QString GetAuditHistory(const QString& TargetCode, int TargetID);
    void SetHiddenAuditActivityCode(const QString& NewCode) { FHiddenAuditActivityCode = NewCode; }
    const QString& HiddenAuditBatchType() const { return FHiddenAuditBatchType; }
    const QString& HiddenAuditActivityCode() const { return FHiddenAuditActivityCode; }
    const QDateTime& BatchPeriod() const { return FBatchPeriod; }
    // The program-wide audit form ("Ostrivo Audit Form"), made when first needed.
    TOstrivoAuditForm& AuditForm();

    // --- menus
    void InitializeMenu(QWidget* Menu);
    void InitializeToolbar(QWidget* Toolbar);

    TMasterPropertySaver* MasterPropertySaver = nullptr;

protected:
    // The creation steps of the layers, generic first: the database component's events and quick
    // check, the test copy's alias, the audit form.
    virtual void FormCreate();
    // The database component, named "Ostrivo32Q" from the start; the leaf gives it its settings.
    std::unique_ptr<TtvnDatabase> databaseOV_;
    QString FHiddenAuditBatchType;
    QString FHiddenAuditActivityCode;
    QDateTime FBatchPeriod;

private:
    void SetupHiddenAuditSteps();

    TMainFormSettings mainFormSettings_;
    std::unique_ptr<TShellOptions> options_;
    std::unique_ptr<TOstrivoAuditForm> auditForm_;
    QString mainDirFromConnection_;
};
