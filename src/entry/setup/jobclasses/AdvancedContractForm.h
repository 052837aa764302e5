#pragma once
// "Contracts": the contract screen the main window opens; it works on whole contracts and lists every
// job class of the contract.
#include "entry/EntryExport.h"
#include "entry/setup/jobclasses/ORVUAdvancedContractForm.h"

class OSTRIVO_ENTRY_EXPORT TAdvancedContractForm : public TORVUAdvancedContractForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TAdvancedContractForm(QWidget* owner = nullptr);
    void RefreshContractJobClasses() override;
};
