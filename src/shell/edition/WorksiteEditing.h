#pragma once
// Editing one worksite of an employer in the worksite dialog. The dialog is a screen of the records
// subsystem, which lies above the shell: it is created by its class name "TEditWorksiteForm" through
// the form registry and must derive from TWorksiteDialog, which holds the one worksite row it edits.
#include "shell/ShellExport.h"
#include "db/datasets/tvnSQLDataset.h"

#include <QDialog>
#include <QString>

class TShellContext;

class OSTRIVO_SHELL_EXPORT TWorksiteDialog : public QDialog {
    Q_OBJECT
public:
    explicit TWorksiteDialog(QWidget* parent = nullptr);

    // "Select W.* , E.EMPLOYER_NAME ..." of one employer and worksite, written back to WORKSITE only.
    TtvnSQLDataSet WorksiteSDS;
};

// Opens the dialog on the employer's worksite; with New a row is inserted first (EMPLOYER_CODE,
// EMPLOYER_NAME, WORKSITE_CODE, INACTIVE_RECORD "F"). OK posts the row and gives its worksite code
// back; otherwise the pending row is cancelled. Raises EFormClassNotFound while no dialog class is
// registered.
OSTRIVO_SHELL_EXPORT bool EditWorksiteDetails(TShellContext& context, const QString& InEmployerCode, const QString& InEmployerName,
                         QString& Worksite, bool New);
