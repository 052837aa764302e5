#pragma once
// "International Job Classifications": the classification-code screen the main window opens.
#include "entry/EntryExport.h"
#include "entry/setup/jobclasses/ORVUIOJobClassCodeForm.h"

class OSTRIVO_ENTRY_EXPORT TIOJobClassCodesForm : public TORVUIOJobClassCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TIOJobClassCodesForm(QWidget* owner = nullptr);
    // Whether every job class has an IO_JOB_CLASS_CODE.
    bool AllClassesHaveIOCode() override;
};
