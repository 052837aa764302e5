#pragma once
// TORVUEXPDuesActivityDataForm: the union edition's second layer, the one the program runs. It adds
// what the local office's own set-up needs over the first layer.
#include "dues/DuesExport.h"
#include "dues/edition/CustORVUDuesActivityData.h"

class OSTRIVO_DUES_EXPORT TORVUEXPDuesActivityDataForm : public TCustORVUDuesActivityDataForm {
public:
    TORVUEXPDuesActivityDataForm();
    ~TORVUEXPDuesActivityDataForm() override;

    // Card numbers, social-security numbers and new members (ORVUEXPDuesActivityCardNumbers.cpp)
    QString GetGeneratedCodeHint() override;

    // Member-side rules (ORVUEXPDuesActivityMemberRules.cpp)
    // The program's own layer does not ask for a new job-class date.
    bool DoValidateJobDate() override;
};
