/*
 * Opens the registered worksite dialog on one row, and either posts the user's work or cancels it.
 * The dialog owns the dataset; EditWorksiteDetails binds it to the database, fills in a new row
 * and decides its end from the dialog's result.
 */
#include "shell/edition/WorksiteEditing.h"

#include "db/connection/tvnDatabase.h"
#include "framework/registry/FormClassRegistry.h"
#include "platform/data/Field.h"
#include "shell/datamodule/ShellContext.h"

#include <memory>

TWorksiteDialog::TWorksiteDialog(QWidget* parent) : QDialog(parent) {
    WorksiteSDS.SetName(QStringLiteral("WorksiteSDS"));
    WorksiteSDS.SetSQLText(QStringLiteral(
        "Select W.* , E.EMPLOYER_NAME\nfrom Worksite W\nLEFT JOIN EMPLOYER E on W.EMPLOYER_CODE = E.EMPLOYER_CODE\n"
        "WHERE (W.Employer_Code = :Employer_Code)\nand (W.Worksite_Code = :Worksite_Code) \nORDER BY Worksite_Code"));
    TTableListItem* worksite = WorksiteSDS.TableList().Add(QStringLiteral("WORKSITE"));
    // The row is identified by its text codes, so no random integer key is wanted.
    worksite->SetRandomIntegerKey(false);
    WorksiteSDS.TableList().Add(QStringLiteral("EMPLOYER"))->IgnoreTable = true;
}

bool EditWorksiteDetails(TShellContext& context, const QString& InEmployerCode, const QString& InEmployerName,
                         QString& Worksite, bool New) {
    // The pointer destroys the dialog and its dataset on every way out, so the worksite code has
    // to be copied before returning.
    std::unique_ptr<QWidget> form(CreateRegisteredForm(QStringLiteral("TEditWorksiteForm")));
    auto* dialog = qobject_cast<TWorksiteDialog*>(form.get());
    if (!dialog)
        throw EDatabaseError(QStringLiteral("The worksite dialog must be a TWorksiteDialog."));
    TtvnSQLDataSet& row = dialog->WorksiteSDS;
    row.SetDatabaseName(context.Database().DatabaseName);
    row.QueryParams().ParamByName(QStringLiteral("Employer_Code")).SetAsString(InEmployerCode);
    row.QueryParams().ParamByName(QStringLiteral("Worksite_Code")).SetAsString(Worksite);
    row.Open();
    // The select has already run with the given codes; a new row is added to whatever it found,
    // and its codes are set here because the insert starts blank.
    if (New) {
        row.Insert();
        row.FieldByName(QStringLiteral("EMPLOYER_CODE"))->SetAsString(InEmployerCode);
        row.FieldByName(QStringLiteral("EMPLOYER_NAME"))->SetAsString(InEmployerName);
        row.FieldByName(QStringLiteral("WORKSITE_CODE"))->SetAsString(Worksite);
        row.FieldByName(QStringLiteral("INACTIVE_RECORD"))->SetAsString(QStringLiteral("F"));
    }
    if (dialog->exec() == QDialog::Accepted) {
        // The row may no longer be pending when the dialog closes, so the state is tested before
        // posting. If Post throws, Worksite keeps the caller's value.
        if (row.State() == dsInsert || row.State() == dsEdit)
            row.Post();
        // Read back from the row because the user may have changed the code in the dialog.
        Worksite = row.FieldByName(QStringLiteral("WORKSITE_CODE"))->AsString();
        return true;
    }
    if (row.State() == dsInsert || row.State() == dsEdit)
        row.Cancel();
    return false;
}
