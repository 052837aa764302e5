#pragma once
// TDuesActivityForm: the payment screen the program shows, registered under this class name.
#include "entry/EntryExport.h"
#include "entry/payment/edition/ORVUEXPDuesActivityForm.h"

#include <QPushButton>

class OSTRIVO_ENTRY_EXPORT TDuesActivityForm : public TORVUEXPDuesActivityForm {
    Q_OBJECT
public:
    explicit TDuesActivityForm(QWidget* parent = nullptr) : TORVUEXPDuesActivityForm(parent) {
        SaveTemplateButton->show();
        RepeatTemplateButton->show();
    }
};
