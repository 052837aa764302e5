#pragma once
// The base of the concrete choice screens: the list-choice screen with its layout and nothing more.
#include "framework/FrameworkExport.h"
#include "framework/forms/CustListChoiceEntry.h"

class OSTRIVO_FRAMEWORK_EXPORT TListChoiceEntryForm : public TCustomListChoiceEntryForm {
    Q_OBJECT
public:
    explicit TListChoiceEntryForm(QWidget* owner = nullptr) : TCustomListChoiceEntryForm(owner) {
        setObjectName(QStringLiteral("ListChoiceEntryForm"));
    }
};
