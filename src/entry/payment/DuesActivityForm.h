#pragma once
// TDuesActivityForm: the payment screen the program shows, registered under this class name.
#include "entry/EntryExport.h"
#include "entry/payment/CustDuesActivityForm.h"

#include <QPushButton>

class OSTRIVO_ENTRY_EXPORT TDuesActivityForm : public TCustDuesActivityForm {
    Q_OBJECT
public:
    explicit TDuesActivityForm(QWidget* parent = nullptr) : TCustDuesActivityForm(parent) {
        SaveTemplateButton->show();
        RepeatTemplateButton->show();
    }
};
