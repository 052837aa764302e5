#pragma once
// TORVUEXPDuesActivityDataForm: the union edition's second layer, the one the program runs. It adds
// what the local office's own set-up needs over the first layer.
#include "dues/DuesExport.h"
#include "dues/edition/CustORVUDuesActivityData.h"

class OSTRIVO_DUES_EXPORT TORVUEXPDuesActivityDataForm : public TCustORVUDuesActivityDataForm {
public:
    TORVUEXPDuesActivityDataForm();
    ~TORVUEXPDuesActivityDataForm() override;
};
