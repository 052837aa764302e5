#pragma once
// The audit history dialog of the screens ("Audit History").
#include "components/audit/CustFieldAuditHistoryDlg.h"

class TFieldAuditHistoryDlg : public TCustFieldAuditHistoryDlg {
    Q_OBJECT
public:
    explicit TFieldAuditHistoryDlg(QWidget* parent = nullptr);
};
