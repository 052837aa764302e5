#pragma once
// The edition's layers of the repair tool: the working-fee grid under the charges and the caption of
// the paid-thru grid (TCustORVUTransMedicForm); the paid-thru grid read-only, the override grid and the
// "Repair Processes" tab with "Fix Change Member for FPs" (TORVUTransMedicForm, "Trans Medic!").
#include "entry/EntryExport.h"
#include "entry/maintenance/CustTransMedic.h"

class OSTRIVO_ENTRY_EXPORT TCustORVUTransMedicForm : public TCustTransMedicForm {
    Q_OBJECT
public:
    explicit TCustORVUTransMedicForm(QWidget* parent = nullptr);
};

class OSTRIVO_ENTRY_EXPORT TORVUTransMedicForm : public TCustORVUTransMedicForm {
    Q_OBJECT
public:
    explicit TORVUTransMedicForm(QWidget* parent = nullptr);

    QPushButton* FixFPButton;
    void FixFPButtonClick();
};
