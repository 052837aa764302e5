/*
 * Sets the title of the audit history dialog, whose contents and behaviour come from its base
 * class.
 */
#include "components/audit/FieldAuditHistoryDlg.h"

TFieldAuditHistoryDlg::TFieldAuditHistoryDlg(QWidget* parent) : TCustFieldAuditHistoryDlg(parent) {
    setWindowTitle(QStringLiteral("Audit History"));
}
