#pragma once
// TDuesActivityForm: the payment screen the program shows, registered under this class name.
#include "entry/payment/CustDuesActivityForm.h"

#include <QPushButton>

class TDuesActivityForm : public TCustDuesActivityForm {
    Q_OBJECT
public:
    explicit TDuesActivityForm(QWidget* parent = nullptr) : TCustDuesActivityForm(parent) {
        SaveTemplateButton->show();
        RepeatTemplateButton->show();
    }
};
