#pragma once
// TNewMemberEnterForm: the new-member entry as the office sees it, "Add New Person Information to
// Database". It adds only the layout of its layers' controls.
#include "records/RecordsExport.h"
#include "records/newmember/ORVUEXPNewMemberEnterForm.h"

class OSTRIVO_RECORDS_EXPORT TNewMemberEnterForm : public TORVUEXPNewMemberEnterForm {
    Q_OBJECT
public:
    explicit TNewMemberEnterForm(TDatabase& database, QWidget* parent = nullptr);

protected:
    void ArrangeLayout() override;
};
