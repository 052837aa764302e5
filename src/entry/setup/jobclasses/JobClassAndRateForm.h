#pragma once
// "Job Classifications": the job-class screen the main window opens.
#include "entry/EntryExport.h"
#include "entry/setup/jobclasses/ORVUEXPJobClassAndRateForm.h"

class OSTRIVO_ENTRY_EXPORT TJobClassAndRateForm : public TORVUEXPJobClassAndRateForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TJobClassAndRateForm(QWidget* owner = nullptr);
};
