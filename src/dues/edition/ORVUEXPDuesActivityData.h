#pragma once
// TORVUEXPDuesActivityDataForm: the union edition's second layer, the one the program runs. It adds
// what the local office's own set-up needs over the first layer, and works in the normalised modes:
// the save writes neither the member's credit balance nor its paid-through rows (the database upkeep
// derives them inside the save's transaction).
#include "dues/DuesExport.h"
#include "dues/edition/CustORVUDuesActivityData.h"

class OSTRIVO_DUES_EXPORT TORVUEXPDuesActivityDataForm : public TCustORVUDuesActivityDataForm {
public:
    TORVUEXPDuesActivityDataForm();
    ~TORVUEXPDuesActivityDataForm() override;

    // The edition payment screen changed the transaction date: an unsaved change.
    bool SpecialChangeMade = false;
    // Option "AlwaysRecordJobClassOnPayments".
    bool RecordJobClassOnCharges = false;
    // Whether the current user may administer users (the right behind the main window's
    // user-administration item). The default asks the application connection's rights layer: the
    // administrator role, or "SYSDBA" after the program's checked login.
    std::function<bool()> UserMayAdministerUsers;

    // --- switches of this layer
    bool UsesWorkingFees() override { return false; }
    bool DoValidateJobDate() override { return false; }
    bool CashOnlyAfterNSF() override { return false; }

    // --- overrides
    bool SysdbaMayOverride() override;
    bool ValidateTransaction() override;
    bool ChangesMadeSomeWhere(bool revert) override;
    void InitializeGlobals() override;

    // Card numbers, social-security numbers and new members (ORVUEXPDuesActivityCardNumbers.cpp)
    QString GetGeneratedCodeHint() override;

};
