#pragma once
// TORVUMemberHelperForm: the edition leaf of the member helper. The Grievances page follows the
// grievance rights and option, and the worksite display choice of the first page.
#include "records/RecordsExport.h"
#include "records/helper/CustORVUMemberHelperForm.h"

class OSTRIVO_RECORDS_EXPORT TORVUMemberHelperForm : public TCustORVUMemberHelperForm {
    Q_OBJECT
public:
    TORVUMemberHelperForm() = default;

    void IMHFormShow(QObject* Sender) override;
    // The worksite shows its description when that choice is checked.
    bool ShowWorksiteName() override { return showWorksiteName_; }
    void IMHAdjustWorksiteCodeDisplay(QObject* Sender) override;

private:
    bool showWorksiteName_ = false;
};
