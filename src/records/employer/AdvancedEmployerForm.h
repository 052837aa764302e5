#pragma once
// TAdvancedEmployerForm: the employer screen the main window opens ("Advanced Employer Form").
#include "records/RecordsExport.h"
#include "records/employer/ORVUEXPAdvancedEmployerForm.h"

class OSTRIVO_RECORDS_EXPORT TAdvancedEmployerForm : public TORVUEXPAdvancedEmployerForm {
    Q_OBJECT
public:
    explicit TAdvancedEmployerForm(QWidget* owner = nullptr);
};
