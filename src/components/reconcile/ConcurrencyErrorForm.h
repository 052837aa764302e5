#pragma once
// The conflict dialog of an edit that someone else changed meanwhile: the record's fields side by side
// (the user's value, the server's current value, the value when the edit began) and the choice of how
// the record is reconciled. ShowConcurrencyError (db/writing/tvnconcurrency.h) shows it when the data
// set's rules ask for the user; InstallComponentLibrary installs it there.
#include "components/ComponentsExport.h"
#include "components/reconcile/UpdateErrorForm.h"
#include "db/writing/tvnconcurrency.h"

class QLabel;
class QPushButton;

using TConcurrencyFieldData = TUpdateErrorFieldData;

class OSTRIVO_COMPONENTS_EXPORT TConcurrencyErrorForm : public TUpdateErrorForm {
    Q_OBJECT
public:
    explicit TConcurrencyErrorForm(const TConcurrencyConflict& conflict, QWidget* parent = nullptr);
    ~TConcurrencyErrorForm() override;

    // The shared controls under this dialog's own names.
    QLabel* const Label3;
    QPushButton* const OKBtn;
    QPushButton* const CancelBtn;

protected:
    // "Conflicting only" keeps the fields that changed on both sides; "changed only" also those that
    // changed on one side.
    bool Shows(const TUpdateErrorFieldData& data) const override;
    // Refreshing shows the server's current value where it differs from the first one.
    QString OldCellText(TReconcileAction action, const TUpdateErrorFieldData& data) const override;
    // The corrected text becomes the field's text.
    void WriteCorrection(TUpdateErrorFieldData& data) override;

private:
    void FormCreate();
    void BuildLayout();

    TConcurrencyConflict conflict_;
};

// The dialog as ShowConcurrencyError asks it: modal, raAbort unless closed with OK, the corrections
// written for raCorrect.
class OSTRIVO_COMPONENTS_EXPORT TConcurrencyErrorFormDialog : public TConcurrencyErrorDialog {
public:
    TReconcileAction Execute(const TConcurrencyConflict& conflict) override;
};

// Installs the dialog for ShowConcurrencyError (part of InstallComponentLibrary).
OSTRIVO_COMPONENTS_EXPORT void InstallConcurrencyErrorForm();
