#pragma once
// The program's standard answer to a row that a batch apply could not write: a modal dialog titled
// after the data set that shows the error, lists the row's fields with the value the user wanted, the
// value now in the database and the value first read, and lets the user choose a reconcile action,
// optionally correcting values in place. This library installs it as the database layer's reconcile
// dialog (db/writing/ReconcileErrorDialogHook.h) through InstallComponentLibrary.
#include "components/ComponentsExport.h"
#include "components/reconcile/UpdateErrorForm.h"
#include "db/writing/ReconcileErrorDialogHook.h"
#include "platform/data/ChangeRecord.h"

#include <QString>

class QLabel;
class QPushButton;
class TClientDataSet;

using TReconcileFieldData = TUpdateErrorFieldData;

class OSTRIVO_COMPONENTS_EXPORT TtvnDefaultReconcileErrorForm : public TUpdateErrorForm {
    Q_OBJECT
public:
    TtvnDefaultReconcileErrorForm(TClientDataSet* dataSet, TUpdateKind updateKind, const QString& errorMessage,
                                  const QString& errorContext = QString(), QWidget* parent = nullptr);
    ~TtvnDefaultReconcileErrorForm() override;

    // The shared controls under this dialog's own names.
    QLabel* const Label2;
    QPushButton* const BitBtn1;
    QPushButton* const BitBtn2;

    // The text a value is shown with: "<Unchanged>" when not assigned, "(Binary)" for binary fields,
    // else the value as text (a conversion error's message when it does not convert).
    static QString ValueText(const TField& field, const QVariant& value, bool assigned);

protected:
    // The filters drop the fields without a conflicting value, or without a new one.
    bool Shows(const TUpdateErrorFieldData& data) const override;
    // Merging or refreshing shows the conflicting value as the one to start from.
    QString OldCellText(TReconcileAction action, const TUpdateErrorFieldData& data) const override;
    // The corrected text becomes the field's new value to send.
    void WriteCorrection(TUpdateErrorFieldData& data) override;

private:
    void BuildLayout();
    void FormCreate(const QString& errorMessage, const QString& errorContext);

    TClientDataSet* dataSet_;
    TUpdateKind updateKind_;
};

// Shows the dialog modally and returns the action: raAbort unless closed with OK; for raCorrect the
// edited values have become the fields' new values.
OSTRIVO_COMPONENTS_EXPORT TReconcileAction ShowReconcileErrorDialog(TClientDataSet* dataSet, TUpdateKind updateKind,
                                          const EDatabaseError& reconcileError, const QString& context = QString());

// The dialog as the database layer asks it.
class OSTRIVO_COMPONENTS_EXPORT TtvnDefaultReconcileErrorDialog : public TReconcileErrorDialog {
public:
    TReconcileAction Execute(TClientDataSet& dataSet, TUpdateKind updateKind, const EDatabaseError& error,
                             const QString& context) override;
};

// Installs the dialog for the database layer (part of InstallComponentLibrary).
OSTRIVO_COMPONENTS_EXPORT void InstallDefaultReconcileErrorForm();
