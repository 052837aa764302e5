#pragma once
// The "Tax Statements" dialog the main window's "Tax Statement" opens.
#include "reports/ReportsExport.h"
#include "reports/dialogs/CustTaxStatement.h"

class OSTRIVO_REPORTS_EXPORT TTaxForm : public TCustTaxForm {
    Q_OBJECT
public:
    explicit TTaxForm(QWidget* parent = nullptr);
};
