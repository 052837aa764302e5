#pragma once
// The leaf of "Edit Payment Charges" that the main window opens by class name.
#include "entry/EntryExport.h"
#include "entry/setup/charges/ORVUEXPChargeEditForm.h"

class OSTRIVO_ENTRY_EXPORT TChargeEditForm : public TORVUEXPChargeEditForm {
    Q_OBJECT
public:
    explicit TChargeEditForm(QWidget* owner = nullptr) : TORVUEXPChargeEditForm(owner) {
        setObjectName(QStringLiteral("ChargeEditForm"));
    }
};
