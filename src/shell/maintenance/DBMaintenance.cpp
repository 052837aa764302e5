/*
 * Shows the maintenance screen for one database and, when it closes, decides whether the stored
 * database version may be raised. RunDatabaseMaintenance sets the form's target, synchronizes the
 * status rows, runs the dialog and then reads the results from the form's engine and run objects.
 * TDBMaintenanceForm supplies what the generic form asks for through its virtual methods: the
 * list, the version option and the code table update.
 */
#include "shell/maintenance/DBMaintenance.h"

#include "db/access/NoBDE.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/administration/AdministrationContext.h"
#include "shell/maintenance/ModificationList.h"

#include <QLayout>
#include <QPushButton>

TDBMaintenanceForm::TDBMaintenanceForm(TAdministrationContext& context, QWidget* parent)
    : TCustDBMaintenanceForm(context, parent), context_(context) {
    // A default for callers that build the form themselves; RunDatabaseMaintenance overwrites it
    // before InitializeForDatabase uses it.
    TargetDBModTableName = QStringLiteral("OV_Database_Modifications");
    auto* update = new QPushButton(QStringLiteral("Update IO Data"), AdvancedPage());
    // The base constructor must already have given the page a layout, because the pointer is used
    // unchecked.
    AdvancedPage()->layout()->addWidget(update);
    superButtons_ << update;
    connect(update, &QPushButton::clicked, this, [this] { bbUpdateIOTablesClick(); });
}

QList<TModificationRecord> TDBMaintenanceForm::ReleaseList() { return ReleaseModifications(); }

void TDBMaintenanceForm::SetDatabaseVersion(double version) {
    // Two decimals are kept, so 7.1 is stored as "7.10" and a third decimal is lost.
    context_.SetOptionValue(QStringLiteral("DBVersion"), QString::number(version, 'f', 2));
}

void TDBMaintenanceForm::UpdateIOData() {
    GlobalUpdatePhysicalIODataTables(TargetDatabase ? TargetDatabase->DatabaseName : QString(), QStringLiteral("IO_CODES"),
                                     QStringLiteral("IO_JOB_CLASS_CODE"));
}

// Failures end in a message here, so no std::exception leaves the click handler for Qt's event
// loop.
void TDBMaintenanceForm::bbUpdateIOTablesClick() {
    try {
        UpdateIOData();
        ShowMessage(QStringLiteral("IO Data successfully updated"));
    } catch (const std::exception& e) {
        ShowMessage(QStringLiteral("IO Data update failed: ") + ExceptionMessage(e));
    }
}

void RunDatabaseMaintenance(TAdministrationContext& context, bool superMode, TDatabase& database, const QString& modTableName,
                            double requiredVersion, double& existingVersion) {
    TDBMaintenanceForm form(context);
    form.SuperMode = superMode;
    form.TargetDatabase = &database;
    form.TargetDBModTableName = modTableName;
    // The target members above must be set before this call, and Engine() is used only after it.
    form.InitializeForDatabase();
    // Passing false inserts missing rows only, so completed marks from earlier runs stay.
    form.Engine().SynchronizeProcedureData(false);
    form.SetFilter(mfShowIncomplete);
    form.ShowVersions(existingVersion, requiredVersion);
    form.ShowModal();
    // Assigned, not accumulated: a run that needs no rebuild also clears an earlier request.
    DataModelRebuildPending = form.DataModelRebuildNeeded();
    if (DataModelRebuildPending)
        context.RequestDataModelRebuild();
    // Going from 7.10 to 7.20 enters this branch; with equal versions nothing is announced or
    // stored, whatever was run.
    if (requiredVersion > existingVersion) {
        form.UpdateCaptions();
        if (form.Run().AllProceduresCompleted) {
            existingVersion = requiredVersion;
            ShowMessage(QStringLiteral("All upgrade procedures have been completed: Database is now compatible with the "
                                       "current software."));
            form.SetDatabaseVersion(requiredVersion);
        } else {
            ShowMessage(QStringLiteral("All upgrade procedures were NOT completed: Database is NOT compatible with the "
                                       "current software."));
        }
    }
}
