#pragma once
// The base of the concrete choice screens: the list-choice screen with its layout and nothing more.
#include "framework/forms/CustListChoiceEntry.h"

class TListChoiceEntryForm : public TCustomListChoiceEntryForm {
    Q_OBJECT
public:
    explicit TListChoiceEntryForm(QWidget* owner = nullptr) : TCustomListChoiceEntryForm(owner) {
        setObjectName(QStringLiteral("ListChoiceEntryForm"));
    }
};
