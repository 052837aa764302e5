#pragma once
// The edition's database maintenance: the release's list, the status table OV_DATABASE_MODIFICATIONS,
// the database version option "DBVersion", and the routine the main window calls.
#include "shell/ShellExport.h"
#include "shell/maintenance/CustDBMaintenance.h"

class QCheckBox;

class OSTRIVO_SHELL_EXPORT TDBMaintenanceForm : public TCustDBMaintenanceForm {
    Q_OBJECT
public:
    explicit TDBMaintenanceForm(TAdministrationContext& context, QWidget* parent = nullptr);

    QList<TModificationRecord> ReleaseList() override;
    // Stores the version as the option "DBVersion".
    void SetDatabaseVersion(double version) override;
    // The international office's code tables (which this program does not carry).
    void UpdateIOData() override;
    void bbUpdateIOTablesClick();

private:
    TAdministrationContext& context_;
};

// Shows the maintenance form modally on `database` and updates `existingVersion` and
// DataModelRebuildPending. Callers pass "OV_Database_Modifications" and RequiredDatabaseVersion().
OSTRIVO_SHELL_EXPORT void RunDatabaseMaintenance(TAdministrationContext& context, bool superMode, TDatabase& database,
                            const QString& modTableName, double requiredVersion, double& existingVersion);
