#pragma once
// The leaf of "Manage Charge Amounts" that the main window opens by class name.
#include "entry/EntryExport.h"
#include "entry/setup/charges/ORVUManageChargeAmountsDlg.h"

class OSTRIVO_ENTRY_EXPORT TManageChargeAmountsDlg : public TORVUManageChargeAmountsDlg {
    Q_OBJECT
public:
    explicit TManageChargeAmountsDlg(QWidget* parent = nullptr) : TORVUManageChargeAmountsDlg(parent) {
        setObjectName(QStringLiteral("ManageChargeAmountsDlg"));
    }
};
