#pragma once
// TCustORVUDuesActivityDataForm: the union edition's first layer over the dues engine. It overrides
// the engine's virtual slots where the international office's rules, its official receipts and edit
// locks, and its card numbers differ from the base engine.
#include "dues/DuesExport.h"
#include "dues/activity/CustDuesActivityDataForm.h"

class OSTRIVO_DUES_EXPORT TCustORVUDuesActivityDataForm : public TCustDuesActivityDataForm {
public:
    TCustORVUDuesActivityDataForm();
    ~TCustORVUDuesActivityDataForm() override;
};
