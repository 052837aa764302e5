#pragma once
// The edition's "Apply Payments" dialogs: TORVUApplyPaymentsForm runs the edition's applier (activity
// codes, official receipts, the "I" amounts); the leaf TApplyPaymentsForm, which the main window opens
// by class name, runs the leaf applier ("Payment Amount < Charge Amount" off; "D", "PAC" and "GLIM"
// charges only).
#include "entry/EntryExport.h"
#include "entry/applier/CustApplyPayments.h"

class OSTRIVO_ENTRY_EXPORT TORVUApplyPaymentsForm : public TCustomApplyPaymentsForm {
    Q_OBJECT
public:
    using TCustomApplyPaymentsForm::TCustomApplyPaymentsForm;

protected:
    std::unique_ptr<dues::TCustomPaymentApplier> MakeApplier(TDatabase& database) override;
};

class OSTRIVO_ENTRY_EXPORT TApplyPaymentsForm : public TORVUApplyPaymentsForm {
    Q_OBJECT
public:
    explicit TApplyPaymentsForm(QWidget* parent = nullptr, TDatabase* database = nullptr);

protected:
    std::unique_ptr<dues::TCustomPaymentApplier> MakeApplier(TDatabase& database) override;
};
