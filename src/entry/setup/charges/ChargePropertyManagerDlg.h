#pragma once
// The leaf of the "Charge Property Manager" that the main window opens by class name: it shows the
// formula grid of the current item.
#include "entry/EntryExport.h"
#include "entry/setup/charges/CustChargePropertyManagerDlg.h"

class OSTRIVO_ENTRY_EXPORT TChargePropertyManagerDlg : public TCustChargePropertyManagerDlg {
    Q_OBJECT
public:
    explicit TChargePropertyManagerDlg(QWidget* parent = nullptr) : TCustChargePropertyManagerDlg(parent) {
        setObjectName(QStringLiteral("ChargePropertyManagerDlg"));
        ShowFormulaPanel();
    }
};
