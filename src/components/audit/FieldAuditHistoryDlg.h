#pragma once
// The audit history dialog of the screens ("Audit History").
#include "components/ComponentsExport.h"
#include "components/audit/CustFieldAuditHistoryDlg.h"

class OSTRIVO_COMPONENTS_EXPORT TFieldAuditHistoryDlg : public TCustFieldAuditHistoryDlg {
    Q_OBJECT
public:
    explicit TFieldAuditHistoryDlg(QWidget* parent = nullptr);
};
